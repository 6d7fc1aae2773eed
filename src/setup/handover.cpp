#include "handover.h"

#include "designsize.h"
#include "frmlogin.h"
#include "frmmode.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "startup/module1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace Handover {
namespace {
// The saved-results list as far as it goes for now: its caption, heading and Close button.
class SavedResultsList : public QWidget {
public:
    SavedResultsList() {
        setObjectName(QStringLiteral("frmResBrief"));
        setWindowTitle(QStringLiteral("Saved Results"));
        setFont(QFont(QStringLiteral("Book Antiqua"), 10));
        Windows::makeFixedDialog(this, Twips::size(10185, 5910));
        auto* heading = new QLabel(QStringLiteral("SAVED RESULTS"), this);
        heading->setObjectName(QStringLiteral("Label1"));
        heading->setFont(QFont(QStringLiteral("Book Antiqua"), 14));
        heading->move(Twips::px(3720), Twips::px(240));
        heading->adjustSize();
        auto* close = new QPushButton(QStringLiteral("&Close"), this);
        close->setObjectName(QStringLiteral("cmdBack"));
        close->setFont(QFont(QStringLiteral("Book Antiqua"), 11));
        close->setGeometry(Twips::rect(5520, 5280, 1455, 375));
        QObject::connect(close, &QPushButton::clicked, this, [] { UnloadSavedResults(); });
        SetupWindows::showEveryControl(this);
        Windows::centreOnScreen(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        UnloadSavedResults();
    }
};
}  // namespace

void ShowModeWindow() {
    frmMode* mode = Windows::load<frmMode>();
    mode->show();
}

void ShowLoginWindow() {
    Windows::unload<frmLogin>();
    frmLogin* login = Windows::load<frmLogin>();
    login->show();
}

void ShowSavedResults() {
    SavedResultsList* list = Windows::load<SavedResultsList>();
    Module1::gblnSavedResult = true;
    list->show();
    list->raise();
    list->activateWindow();
}

void UnloadSavedResults() {
    if (!Windows::find<SavedResultsList>()) return;
    Windows::unload<SavedResultsList>();
    Module1::gblnSavedResult = false;
    frmMode* mode = Windows::load<frmMode>();
    mode->optConfig->setVisible(true);
    mode->show();
    mode->raise();
    mode->activateWindow();
    mode->Form_Activate();
}

bool SavedResultsOpen() { return Windows::find<SavedResultsList>() != nullptr; }

}  // namespace Handover

#include "frmmode.h"

#include "frmabout.h"
#include "handover.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "startup/module1.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

frmMode::frmMode() {
    setObjectName(QStringLiteral("frmMode"));
    setWindowTitle(QStringLiteral("LodraneSuite"));
    setFont(QFont(QStringLiteral("Book Antiqua"), 10));
    menu = CommonMenuBar::build(this, QStringLiteral("&Exam Mode"));
    connect(menu.mnuAbout, &QAction::triggered, this, [] { frmAbout::showFrom(false); });
    Windows::makeFixedDialog(this, Twips::size(11910, 8295));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    lblWelcome = new QLabel(central);
    lblWelcome->setObjectName(QStringLiteral("lblWelcome"));
    lblWelcome->setTextFormat(Qt::PlainText);
    lblWelcome->setText(QStringLiteral("Welcome, ") + Module1::gstrCandidateName);
    lblWelcome->setGeometry(40, 40, 600, 30);
    cmdBack = new QPushButton(QStringLiteral("&Back"), central);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdBack->setGeometry(40, 100, 120, 32);
    connect(cmdBack, &QPushButton::clicked, this, [] {
        Handover::ShowLoginWindow();
        Windows::unload<frmMode>();
    });
    Windows::centreOnScreen(this);
}

void frmMode::closeEvent(QCloseEvent* event) {
    event->ignore();
    Handover::ShowLoginWindow();
    Windows::unload<frmMode>();
}

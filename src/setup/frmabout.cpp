#include "frmabout.h"

#include "designsize.h"
#include "db/database.h"
#include "platform/twips.h"
#include "platform/windows.h"

#include <QCoreApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVersionNumber>

frmAbout::frmAbout() {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(QIcon(QStringLiteral(":/images/morvatrainer.svg")));
    Windows::makeFixedDialog(this, Twips::size(7170, 2430));
    const QFont font(QStringLiteral("Book Antiqua"), 11);  // 11.25 pt in the design
    setFont(font);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/images/morvatrainer.svg")).pixmap(40, 40));
    icon->setGeometry(Twips::px(240), Twips::px(240), 40, 40);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->move(Twips::px(1050), Twips::px(240));
    QPalette pal = lblTitle->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    lblTitle->setPalette(pal);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->move(Twips::px(1050), Twips::px(780));

    auto* sep = new QFrame(this);
    sep->setObjectName(QStringLiteral("linSeparator"));
    sep->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
    sep->setGeometry(Twips::px(960), Twips::px(1560), Twips::px(7080 - 960), 1);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::rect(5760, 1800, 1260, 345));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [] { Windows::unload<frmAbout>(); });

    // Load handling: exam name, caption, version, title.
    const QString examName = ReadExamName();
    setWindowTitle(QStringLiteral("About ") + QStringLiteral("LodraneSuite"));
    const QVersionNumber v = QVersionNumber::fromString(QStringLiteral(MORVA_VERSION));
    lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion()));
    lblVersion->adjustSize();
    lblTitle->setText(QStringLiteral("LodraneSuite for ") + examName);
    lblTitle->adjustSize();
    SetupWindows::showEveryControl(this);
    Windows::centreOnScreen(this);
}

QString frmAbout::ReadExamName() {
    return Db::scalar(QStringLiteral("SELECT ExamName FROM AdminConfig ORDER BY \"Index\""), {}, QString()).toString();
}

void frmAbout::showFrom(bool modal) {
    frmAbout* box = Windows::load<frmAbout>();
    if (modal) {
        box->exec();
        return;
    }
    box->show();
    box->raise();
    box->activateWindow();
}

// Escape presses OK.
void frmAbout::reject() { Windows::unload<frmAbout>(); }

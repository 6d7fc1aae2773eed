#include "app/programroot.h"
#include "platform/fonts.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "startup/module1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LodraneSuite"));
    QApplication::setApplicationVersion(QStringLiteral(MORVA_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/morvatrainer.svg")));
    Platform::installFontSubstitutions();
    Platform::installF1Handler(&app);
    ProgramRoot::registerAll();
    ProgramRoot::installChildWindows();
    if (const QStringList missing = ProgramRoot::missingHooks(); !missing.isEmpty()) {
        MsgBox::information(QStringLiteral("The program cannot start: these parts of it were not installed:\n\n") +
                                missing.join(u'\n'),
                            MsgBox::kProgramTitle);
        return 1;
    }
    if (!Module1::Main()) return 1;
    return app.exec();
}

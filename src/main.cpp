#include "app/programroot.h"
#include "platform/fonts.h"
#include "platform/helpviewer.h"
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
    if (!Module1::Main()) return 1;
    return app.exec();
}

/*
 * Builds the shared File, Options and Help menus on a main window and returns a pointer to every
 * menu and action, so the window can enable and wire them. The item and submenu helpers create
 * entries that are disabled and carry an object name. The three top menus, Exit and the Help
 * actions are added directly, so they stay enabled. Exit, Contents and Disclaimer are connected
 * here with the window as context, so those connections end when the window is destroyed.
 */
#include "menubar.h"

#include "helpexit.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
QAction* item(QMenu* menu, const QString& name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(false);
    return a;
}
QMenu* submenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    // The submenu's own action gets the same name and is disabled, so the submenu cannot be opened
    // from its parent until the window enables that action.
    m->menuAction()->setObjectName(name);
    m->menuAction()->setEnabled(false);
    return m;
}
}  // namespace

CommonMenuBar CommonMenuBar::build(QMainWindow* window, const QString& linearCaption) {
    CommonMenuBar b;
    QMenuBar* bar = window->menuBar();

    b.mnuFile = bar->addMenu(QObject::tr("&File"));
    b.mnuFile->setObjectName(QStringLiteral("mnuFile"));
    b.mnuProduct = submenu(b.mnuFile, QStringLiteral("mnuProduct"), QStringLiteral("&LodraneSuite"));
    b.mnuLearnMode = item(b.mnuProduct, QStringLiteral("mnuLearnMode"), QStringLiteral("&Learn Mode"));
    b.mnuLinear = submenu(b.mnuProduct, QStringLiteral("mnuLinear"), linearCaption);
    b.mnuAdaptive = submenu(b.mnuProduct, QStringLiteral("mnuAdaptive"), QStringLiteral("&Cert Mode(Adaptive)"));
    b.mnuFile->addSeparator();
    b.mnuExit = b.mnuFile->addAction(QStringLiteral("&Exit"));
    b.mnuExit->setObjectName(QStringLiteral("mnuExit"));
    // The lambda captures nothing; the window only serves as the connection's context.
    QObject::connect(b.mnuExit, &QAction::triggered, window, [] { HelpExit::ExitProgram(); });

    b.mnuOptions = bar->addMenu(QStringLiteral("&Options"));
    b.mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    b.mnuManage = item(b.mnuOptions, QStringLiteral("mnuManage"), QStringLiteral("&Manage Saved Results"));
    b.mnuUser = item(b.mnuOptions, QStringLiteral("mnuUser"), QStringLiteral("User"));
    // User starts checked; nothing here groups it with Admin.
    b.mnuUser->setCheckable(true);
    b.mnuUser->setChecked(true);
    b.mnuAdmin = item(b.mnuOptions, QStringLiteral("mnuAdmin"), QStringLiteral("Admin"));
    b.mnuTextSize = submenu(b.mnuOptions, QStringLiteral("mnuTextSize"), QStringLiteral("Text Si&ze"));
    b.mnuIncFont = item(b.mnuTextSize, QStringLiteral("mnuIncFont"), QStringLiteral("Increase Font"));
    b.mnuIncFont->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    b.mnuDecFont = item(b.mnuTextSize, QStringLiteral("mnuDecFont"), QStringLiteral("Decrease Font"));
    b.mnuDecFont->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    b.mnuPrintScreen = item(b.mnuOptions, QStringLiteral("mnuPrintScreen"), QStringLiteral("&Print Screen"));

    b.mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    b.mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    b.mnuCont = b.mnuHelp->addAction(QStringLiteral("C&ontents"));
    b.mnuCont->setObjectName(QStringLiteral("mnuCont"));
    b.mnuDisc = b.mnuHelp->addAction(QStringLiteral("&Disclaimer"));
    b.mnuDisc->setObjectName(QStringLiteral("mnuDisc"));
    b.mnuAbout = b.mnuHelp->addAction(QStringLiteral("&About"));
    b.mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    QObject::connect(b.mnuCont, &QAction::triggered, window, [] { HelpExit::mnuCont_Click(); });
    QObject::connect(b.mnuDisc, &QAction::triggered, window, [] { HelpExit::mnuDisc_Click(); });
    return b;
}

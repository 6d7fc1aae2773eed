#pragma once
// The menu bar the main windows share. Every item starts disabled but Exit and
// the Help items; each window enables what it uses.

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;

struct CommonMenuBar {
    QMenu* mnuFile = nullptr;
    QMenu* mnuProduct = nullptr;    // "LodraneSuite" submenu
    QAction* mnuLearnMode = nullptr;
    QMenu* mnuLinear = nullptr;     // "&Exam Mode" / "&Cert Mode(Linear)"
    QMenu* mnuAdaptive = nullptr;   // "&Cert Mode(Adaptive)"
    QAction* mnuExit = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuManage = nullptr;   // "&Manage Saved Results"
    QAction* mnuUser = nullptr;
    QAction* mnuAdmin = nullptr;
    QMenu* mnuTextSize = nullptr;
    QAction* mnuIncFont = nullptr;
    QAction* mnuDecFont = nullptr;
    QAction* mnuPrintScreen = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuCont = nullptr;
    QAction* mnuDisc = nullptr;
    QAction* mnuAbout = nullptr;

    // Builds the bar on the window; linearCaption is the linear exam menu's caption.
    // Exit, Contents and Disclaimer are wired here; About is the window's own.
    static CommonMenuBar build(QMainWindow* window, const QString& linearCaption);
};

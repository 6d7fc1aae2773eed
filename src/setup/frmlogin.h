/*
 * Declares the login window: its public widgets and the menu set up in its constructor, LoginUser
 * for both login paths, and overrides for the key filter and the close box.
 */
#pragma once
#include "startup/menubar.h"

#include <QMainWindow>

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

// The first window: the candidate picks or types a user name.
class frmLogin : public QMainWindow {
    Q_OBJECT
public:
    frmLogin();

    void LoadUserList();
    void ShowLoginGuide();
    void LoginUser();

    QComboBox* cboUname = nullptr;
    QTextEdit* txtGuide = nullptr;
    QLabel* lblSelect = nullptr;
    QPushButton* cmdNewUser = nullptr;
    QPushButton* cmdEnter = nullptr;
    QPushButton* cmdExit = nullptr;
    CommonMenuBar menu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

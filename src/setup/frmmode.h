#pragma once
#include "startup/menubar.h"

#include <QMainWindow>

class QLabel;
class QPushButton;

// The window after login, where the candidate chooses how to practise.
class frmMode : public QMainWindow {
    Q_OBJECT
public:
    frmMode();

    QLabel* lblWelcome = nullptr;
    QPushButton* cmdBack = nullptr;
    CommonMenuBar menu;

protected:
    void closeEvent(QCloseEvent* event) override;
};

#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// Registers a new user; stays open for further users until Close.
class frmSignUp : public QDialog {
    Q_OBJECT
public:
    frmSignUp();

    void AddUser();
    void cmdCancel_Click();

    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdSubmit = nullptr;
    QPushButton* cmdCancel = nullptr;
};

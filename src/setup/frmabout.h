#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// Names the program, its version and the exam it prepares for.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout();

    static QString ReadExamName();
    // Shows the box: modal when the opener is itself shown modally.
    static void showFrom(bool modal);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void reject() override;
};

/*
 * Declares the exam configuration dialog. Its public line edits and check boxes hold the exam's
 * values and its permitted modes and buttons, and three handlers serve the Default, OK and Cancel
 * buttons. Private Fill and Values move data between those widgets and ExamSetup::ConfigValues.
 */
#pragma once
#include "examsetup.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// Shows the exam configuration and stores the allowed modes and permitted buttons.
class frmAdminConfig : public QDialog {
    Q_OBJECT
public:
    frmAdminConfig();

    void cmdDefault_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    // Forwards unchanged to ExamSetup::NumberChk, so the dialog applies the same number rule.
    static bool NumberChk(const QString& strNumToChk) { return ExamSetup::NumberChk(strNumToChk); }

    QLineEdit* txtExamName = nullptr;
    QLineEdit* txtNumOfExams = nullptr;
    QLineEdit* txtNoOfQues = nullptr;
    QLineEdit* txtPassPer = nullptr;
    QLineEdit* txtMaxTime = nullptr;
    QLineEdit* txtMaxScore = nullptr;
    QLineEdit* txtBS = nullptr;
    QLineEdit* txtIS = nullptr;
    QLineEdit* txtES = nullptr;
    QCheckBox* chkLearnMode = nullptr;
    QCheckBox* chkExamMode = nullptr;
    QCheckBox* chkSimulatorMode = nullptr;
    QCheckBox* chkPrevious = nullptr;
    QCheckBox* chkReview = nullptr;
    QPushButton* cmdDefault = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void reject() override;

private:
    void Fill(const ExamSetup::ConfigValues& v);
    ExamSetup::ConfigValues Values() const;
};

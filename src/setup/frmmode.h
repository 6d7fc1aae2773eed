#pragma once
#include "examsetup.h"
#include "startup/menubar.h"

#include <QList>
#include <QMainWindow>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTextEdit;

// The window after login: learn mode, the numbered exams and the Final Exam,
// the saved results or the exam configuration.
class frmMode : public QMainWindow {
    Q_OBJECT
public:
    frmMode();

    // Option handlers, also called by code that selects an option.
    void optLearn_Click();
    void optExam_Click();
    void optResults_Click();
    void cmdnext_Click();
    void cmdBack_Click();
    // Runs when the window becomes active: gives back the choices once the saved results have closed.
    void Form_Activate();

    // The configuration window's OK: allowed modes, menus and exam list as stored.
    void ApplyStoredConfig(const ExamSetup::ModeConfig& config);
    // The configuration window's Cancel.
    void ConfigCancelled();

    // Selects an option button and runs its handler.
    void selectLearn();
    void selectExam(int item);

    int mintExams = 0;

    QGroupBox* fraMode = nullptr;
    QTextEdit* txtGuide = nullptr;
    QRadioButton* optLearn = nullptr;
    QRadioButton* optExam = nullptr;
    QGroupBox* frmExams = nullptr;
    // [0] is the hidden template; then the numbered exams in view and the Final Exam.
    QList<QRadioButton*> optExamNum;
    // Scrolls the numbered exams through their buttons when more exist than fit the frame.
    QScrollBar* vsbExams = nullptr;
    QRadioButton* optResults = nullptr;
    QRadioButton* optConfig = nullptr;
    QButtonGroup* grpMode = nullptr;   // the four choices above, exclusive
    QButtonGroup* grpExams = nullptr;  // the exam list, exclusive
    QProgressBar* prgMode = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdnext = nullptr;
    // [0] is the hidden template; then the exams the list shows without scrolling and the Final Exam.
    QList<QAction*> mnuExamLin;
    QList<QAction*> mnuExamAdap;
    // Present when more exams exist than the menus list: they go to the exam list.
    QAction* mnuExamLinMore = nullptr;
    QAction* mnuExamAdapMore = nullptr;
    CommonMenuBar menu;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RefuseLearnModeUnlessAllowed(const ExamSetup::ModeConfig& config);
    void BuildExamList(int exams);
    void RemoveExamList();
    // The exam item (1 to the Final Exam) that button k of optExamNum stands for.
    int ExamAtButton(int k) const;
    // Binds the numbered buttons to the exams from the scroll position on and marks the chosen one.
    void BindExamButtons();
    int mintListedExams = 0;  // numbered exams in the list
    int mintChosenExam = 0;   // the selected exam item, 1 to the Final Exam
    void SetChoicesEnabled(bool enabled);
    void FillModeGuide();
    void ShowExamNameCaption();
    void StartExam();
};

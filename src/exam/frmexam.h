#pragma once
// The exam window: one exam at a time, one question at a time.

#include "exam/examdata.h"
#include "exam/examshell.h"
#include "grading/examwindows.h"
#include "startup/menubar.h"
#include "ui/modmousescroll.h"

#include <QList>
#include <QMainWindow>
#include <QVector>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

class frmExam : public QMainWindow, public Modmousescroll::WheelTarget {
    Q_OBJECT
public:
    frmExam();
    ~frmExam() override;

    // ---- Members other windows use ----------------------------------------
    QString strQuestType = QStringLiteral("UA");  // type code of the shown question; "UA" while none
    int intAnsLbls = 0;                            // answer controls of the shown choice question
    int intQuestLbls = 0;                          // question labels of the shown question
    int mintCurQuesInd = 0;                        // QuestIds."Index" of the shown question

    void cmdEndExam_Click();
    void DispQuestNOpts(int intCurQId);
    void rev_bookmarkques();
    void rev_unansques();
    void rev_incorrectques();
    void MarkAttempted();
    void MarkBookmarked();
    static QString HtmlExplanationPath(int qid);
    void DeleteSimufile();

    // Removes the shown question's run-time controls by its kind (the review list
    // does this before it shows another question).
    void UnloadTypeControls(const QString& code);

    // Clear operations of the kinds that plug in later; the review list calls them.
    void cleardrdropcontrol();
    void clearDragtype1();
    void clearfilltype1();
    void clearfilltype2();
    void Cleartreelist();
    void cleardragtypects();
    void clearsimletctl();
    void clearsimletoptctl();
    void disblesimletctl();
    void cleartestletoptcontrols();
    void cleartestletctl();
    void disbletestletctl();
    void Setcmdtestletqusbackcolor(int intind, int noqus);
    void PopulateFillType2qus();

    // Wheel routing enters here: the first shown frame under the pointer (Xpos, Ypos
    // in global screen pixels) scrolls by one notch through FrameZoom; a list, text
    // or combo box under it takes the focus; anything else changes nothing.
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;
    // Moves the scroll bar that belongs to frame fram for the shown kind, if any.
    void FrameZoom(QWidget* fram, int MouseKeys, int Rotation, int Xpos, int Ypos);
    // One wheel notch on a shown scroll bar (see ExamShell::wheelScrollValue).
    static void WheelScrollBar(QScrollBar* bar, int Rotation);

    // A frame that the later kinds add to the window hides the Review tooltip when
    // the pointer moves over it, as the window's own frames do.
    void HideReviewTooltipOnMouseMove(QWidget* frame);

    // The one place that opens a modal child window over the exam: it records the
    // window as open for the clock while it is shown.
    void OpenChildWindow(ChildWindows::Kind kind);

    // Shows the window modally (the saved-result view from the score report) and
    // returns when it has closed.
    void ShowModally();

    // ---- Event handlers ----------------------------------------------------
    void tmrExamTime_Timer();  // one clock tick
    void cmdnext_Click();
    void cmdPrev_Click();
    void cmdReview_Click();
    void cmdShowAns_Click();
    void cmdreset_Click();
    void cmdPauseTim_Click();
    void chkBookMark_Click();
    void BookMark_Click();
    void lblAnswers_Click(int index);
    void cmdfont10_Click();
    void cmdfont12_Click();
    void cmdfont14_Click();
    void mnuIncFont_Click();
    void mnuDecFont_Click();
    void cmdFlash_Click();
    void cmdSimulator_Click();
    void lblsendfeedback_Click();

    // ---- Steps of the question display and navigation ----------------------
    void SaveBookmarkBoxes();
    void ShowBookmarkBoxes();
    // Stores the shown question's answer by its kind; false when the database refused.
    bool SaveAnswerByType(const QString& code);

    // ---- Questions answered in their own window ("SIM", "DT1") -------------
    // The question text with the button that opens the kind's window; Show Answer,
    // Reset and Flash Card do not apply while it is shown.
    void ShowSimulatorQuestion();

    // ---- The single-choice and multiple-choice kinds -----------------------
    void ShowSingleChoiceOptions();
    void ShowMultipleChoiceOptions();
    bool SaveSingleChoice();
    bool SaveMultipleChoice();
    void ShowSingleChoiceAnswer();
    void ShowMultipleChoiceAnswer();
    void ResetSingleChoiceAnswer();
    void ResetMultipleChoiceAnswers();
    void MarkCorrectChoiceAnswers();
    void UnloadChoiceControls();
    // After a change of the text size: every font set, the panel laid out from the top.
    void SetChoiceFontSize();
    void RelayChoicePanel();
    // After a resize of the window (nothing while it is minimised).
    void LayoutChoicePanel();

    // ---- State others (and tests) read -------------------------------------
    bool showAnswerOn() const { return m_showAnswerOn; }
    int revPos() const { return mintRevPos; }
    int revCount() const { return mintRevCount; }
    int fontSize() const { return mintFontSize; }
    const QList<int>& answerIndexes() const { return mintAnsIndexes; }
    const QString& exhibitPath() const { return mstrExhibitPath; }
    const QString& htmlPath() const { return mstrHtmlPath; }
    bool startFailed() const { return m_startFailed; }
    bool isChildOpen(ChildWindows::Kind kind) const;
    bool readOnlyMode() const;

    // ---- Controls ----------------------------------------------------------
    CommonMenuBar menu;
    QFrame* Frame2 = nullptr;  // top band
    QFrame* Frame1 = nullptr;  // bottom band
    QFrame* fraQuestion = nullptr;
    QScrollBar* vsbQuestion = nullptr;
    QLabel* picsmques = nullptr;
    QLabel* lblexplninrev = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdnext = nullptr;
    QPushButton* cmdReview = nullptr;
    QPushButton* cmdEndExam = nullptr;
    QPushButton* cmdShowAns = nullptr;
    QPushButton* cmdSimulator = nullptr;
    QPushButton* cmdexhibit = nullptr;
    QLabel* lbldate = nullptr;
    QLabel* lblexamname = nullptr;
    QLabel* lblsendfeedback = nullptr;
    QCheckBox* chkBookMark = nullptr;
    QCheckBox* BookMark = nullptr;
    QPushButton* cmdreset = nullptr;
    QPushButton* cmdPauseTim = nullptr;
    QPushButton* cmdFlash = nullptr;
    QPushButton* cmdfont10 = nullptr;
    QPushButton* cmdfont12 = nullptr;
    QPushButton* cmdfont14 = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblQuestID = nullptr;
    QLabel* lblQId = nullptr;
    QLabel* lblsrno = nullptr;
    QLabel* lblslno = nullptr;
    QLabel* lblansstatusinrevmode = nullptr;
    QLabel* lblgreen = nullptr;
    QLabel* lblcorans = nullptr;
    QLabel* lblred = nullptr;
    QLabel* lblincorans = nullptr;
    QFrame* frarevtooltip = nullptr;
    QLabel* lblrevtooltip = nullptr;
    QTimer* tmrExamTime = nullptr;

    // Run-time controls of the shown question (element i - 1 is number i).
    QVector<QLabel*> lblQuest;
    QVector<QAbstractButton*> answerButtons;  // optAnswer (S) or chkAnswer (M)
    QVector<QLabel*> lblAnswers;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void load();
    void applyProportionalLayout();
    void Form_Resize();
    void wireShell();
    void SaveFontSize();
    ExamShell::TextSize textSize() const;
    void changeTextSize(const ExamShell::TextSize& t);
    void fontDispatch();
    void showReviewTooltip();
    QAbstractButton* accessKeyOwner(const QKeyEvent* event) const;
    void relayChoicePanel(bool resize);
    void ClearReviewFlags();
    void SetReadOnlyLayout();
    void ShowExamDate();
    void HideReviewTooltip();
    void ResetQuestionPanels();
    void LoadUserFontSize();
    void ShowQuestionHeader(int q);
    void ShowExhibitAndFlashCard(const QString& expln);
    void ShowAnsStatus();
    void showPosition();
    void ResetPanelScrolling();
    void ResetScrollingForReview();
    void setShowAnswerButton(bool on);
    void moveQuestion(bool forward);
    void startWalk(ExamData::Walk walk);
    ExamData::Walk walkInForce() const;
    void timeOut();
    bool finishExam(bool reviewIncorrectAllowed);
    void closeWindow();
    void showChoiceOptions(bool multiple);
    void layoutChoicePanel(int scroll, int explanationGap);
    void vsbQuestion_Change(int value);
    QList<int> chosenOnScreen() const;
    int displayPosition(int answerIndex) const;  // 1-based, 0 when not shown
    void colourAnswerLabel(int position, const QColor& colour);
    void scrollToEndWhenBelow(int position);

    ExamData::Clock m_clock;
    int mintLastQuesInd = 0;
    int mintRevCount = 0;
    int mintRevPos = 0;
    int mintFontSize = 12;
    int m_questionCount = 0;
    QList<int> mintAnsIndexes;
    QList<int> mintLabelTops;
    QString mstrExhibitPath;
    QString mstrHtmlPath;
    QString mstrLastWinState;  // the last window state that was not minimised
    bool mblnSimOpen = false;
    bool mblnDragDropOpen = false;
    bool mblnReviewOpen = false;
    bool mblnFlashCardOpen = false;
    bool mblnHtmlFlashOpen = false;
    bool m_showAnswerOn = false;
    bool m_ending = false;     // the end of the exam has begun; nothing else may start it
    bool m_closing = false;    // the window is going away
    bool m_startFailed = false;
    bool m_modal = false;
    bool m_settingBoxes = false;
    int m_explanationGap = 100;
};

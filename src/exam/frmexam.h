#pragma once
// The exam window: one exam at a time, one question at a time.

#include "exam/examdata.h"
#include "exam/examframerules.h"
#include "exam/panelhost.h"
#include "exam/questionpanel.h"
#include "exam/childwindows.h"
#include "startup/menubar.h"
#include "ui/modmousescroll.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QMainWindow>
#include <QVector>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

class frmExam : public QMainWindow, public Modmousescroll::WheelTarget, public PanelHost {
    Q_OBJECT
public:
    frmExam();
    ~frmExam() override;

    // ---- Members other windows use ----------------------------------------
    QString strQuestType = QStringLiteral("UA");  // type code of the shown question; "UA" while none
    int intAnsLbls = 0;                            // answer controls of the shown question (its kind counts them)
    int intQuestLbls = 0;                          // question labels of the shown question
    int mintCurQuesInd = 0;                        // QuestIds."Index" of the shown question

    void cmdEndExam_Click();
    // File > Exit: while an exam runs it asks as End Exam does and No keeps the exam;
    // otherwise the program ends.
    void mnuExit_Click();
    void DispQuestNOpts(int intCurQId);
    void rev_bookmarkques();
    void rev_unansques();
    void rev_incorrectques();
    // False when the database refused (recorded for the action to report).
    bool MarkBookmarked();
    static QString HtmlExplanationPath(int qid);

    // Removes the shown question's run-time controls by its kind (the review list
    // does this before it shows another question).
    void UnloadTypeControls(const QString& code);

    // Wheel routing enters here: the first shown frame under the pointer (Xpos, Ypos
    // in global screen pixels) scrolls by one notch through FrameZoom; a list, text
    // or combo box under it takes the focus; anything else changes nothing.
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;
    // Moves the scroll bar that belongs to frame fram for the shown kind, if any.
    void FrameZoom(QWidget* fram, int MouseKeys, int Rotation, int Xpos, int Ypos);
    // One wheel notch on a shown scroll bar (see ExamFrameRules::wheelScrollValue).
    static void WheelScrollBar(QScrollBar* bar, int Rotation);

    // A frame that the later kinds add to the window hides the Review tooltip when
    // the pointer moves over it, as the window's own frames do.
    void HideReviewTooltipOnMouseMove(QWidget* frame);

    // The one place that opens a modal child window over the exam: it records the
    // window as open for the clock while it is shown.
    void OpenChildWindow(ChildWindows::Kind kind);
    // What a child window opened now is handed: the shown question and the mode.
    ChildWindows::Opening childOpening() const;

    // Shows the window modally (the saved-result view from the score report) and
    // returns when it has closed.
    void ShowModally();
    // The exam's name at the right of the bottom band (a reopened result shows its own).
    void showExamName(const QString& name);
    // The reopened result shown, by the name it was saved under: its child windows
    // show what it keeps (its router sessions).
    void showSavedResult(const QString& fileName) { m_savedResultName = fileName; }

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
    void cmdfont10_Click();
    void cmdfont12_Click();
    void cmdfont14_Click();
    void mnuIncFont_Click();
    void mnuDecFont_Click();
    void cmdFlash_Click();
    void cmdSimulator_Click();
    void lblsendfeedback_Click();

    // ---- Steps of the question display and navigation ----------------------
    // False when a ticked box could not be stored.
    bool SaveBookmarkBoxes();
    void ShowBookmarkBoxes();
    // Puts a bookmark box back as it was before its refused click.
    void restoreBookmarkBox(QCheckBox* box);
    // Stores the shown question's answer by its kind; false when the database refused.
    bool SaveAnswerByType(const QString& code);

    // ---- Question kinds ----------------------------------------------------
    // The panel of a type code, or nullptr when no kind is registered for it.
    QuestionPanel* panel(const QString& code) const;
    template <class P>
    P* panelAs(const QString& code) const {
        return qobject_cast<P*>(panel(code));
    }
    // The panel of the shown question, or nullptr.
    QuestionPanel* shownPanel() const { return panel(strQuestType); }

    // ---- What the panels ask of the window ---------------------------------
    QString shownType() const override { return strQuestType; }
    bool readOnlyMode() const override { return postGradeReview() || savedResultView(); }
    bool postGradeReview() const override;
    bool savedResultView() const override;
    int fontSize() const override { return mintFontSize; }
    bool showAnswerOn() const override { return m_showAnswerOn; }
    void dropShowAnswer() override { setShowAnswerButton(false); }
    bool windowMinimised() const override { return isMinimized(); }
    QWidget* examWindow() override { return this; }
    QFrame* questionFrame() const override { return fraQuestion; }
    QScrollBar* questionBar() const override { return vsbQuestion; }
    const QVector<QLabel*>& questionLabels() const override { return lblQuest; }
    QLabel* exhibitPicture() const override { return picsmques; }
    QLabel* explanationLabel() const override { return lblexplninrev; }

    // ---- State others (and tests) read -------------------------------------
    int revPos() const { return mintRevPos; }
    const QString& exhibitPath() const { return mstrExhibitPath; }
    bool startFailed() const { return m_startFailed; }
    bool isChildOpen(ChildWindows::Kind kind) const;

    // ---- Controls ----------------------------------------------------------
    CommonMenuBar menu;
    QWidget* picHeader = nullptr;  // the banner above the bands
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

    // Question labels of the shown question in the question frame (element i - 1 is
    // number i); the kinds that use the frame lay their options out beneath them.
    QVector<QLabel*> lblQuest;

protected:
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
    bool SaveFontSize();
    ExamFrameRules::TextSize textSize() const;
    void changeTextSize(const ExamFrameRules::TextSize& t);
    void fontDispatch();
    void showReviewTooltip();
    void fitReviewTooltip();
    void buildPanels(QWidget* central);
    void ClearReviewFlags();
    void SetReadOnlyLayout();
    void ShowExamDate();
    void HideReviewTooltip();
    void ResetQuestionPanels();
    void LoadUserFontSize();
    void ShowQuestionHeader(int q);
    void ShowExhibitAndFlashCard(const QString& expln);
    void ShowAnsStatus();
    void showOwnWindowButton(const QString& caption);
    void showPosition();
    void ResetPanelScrolling();
    void ResetScrollingForReview();
    void ShowNavigationState();
    void setShowAnswerButton(bool on);
    void moveQuestion(bool forward);
    void startWalk(ExamData::Walk walk);
    ExamData::Walk walkInForce() const;
    void timeOut();
    bool finishExam(bool reviewIncorrectAllowed);
    void closeWindow();

    ExamData::Clock m_clock;
    int mintLastQuesInd = 0;
    int mintRevCount = 0;
    int mintRevPos = 0;
    int mintFontSize = 12;
    bool m_fontSizeLoaded = false;  // user_font has been read for this exam
    int m_questionCount = 0;
    std::vector<std::unique_ptr<QuestionPanel>> m_panels;
    QHash<QString, QuestionPanel*> m_panelByCode;
    QString mstrExhibitPath;
    QString mstrHtmlPath;
    QString mstrLastWinState;  // the last window state that was not minimised
    QString m_examName;        // the name the bottom band shows
    QString m_savedResultName; // the reopened result shown, if any
    QSet<int> m_openChildren;  // recorded open while shown (see ChildWindows::kBookkeeping)
    bool m_showAnswerOn = false;
    bool m_ending = false;     // the end of the exam has begun; nothing else may start it
    bool m_closing = false;    // the window is going away
    bool m_startFailed = false;
    bool m_modal = false;
    bool m_settingBoxes = false;
    int m_tooltipGrowth = 0;  // pixels the Review tooltip grew beyond its design height
};

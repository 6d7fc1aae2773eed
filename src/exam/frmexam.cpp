#include "frmexam.h"
#include "ui/banner.h"

#include "platform/msgbox.h"
#include "platform/twips.h"
#include "ui/controls.h"
#include "platform/windows.h"
#include "setup/frmabout.h"
#include "startup/helpexit.h"
#include "startup/module1.h"
#include "ui/actionreport.h"
#include "ui/answercolours.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Module1;

namespace {

const QColor kButtonFaceWhite(255, 255, 255);

using Controls::button;

using Controls::label;

QFrame* band(QWidget* parent, const char* name, QRect r) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    f->setGeometry(r);
    return f;
}

// A label that keeps its right edge inside its parent when its text grows.
void fitRight(QLabel* l, int left) {
    l->adjustSize();
    const int margin = Twips::px(120);
    int x = Twips::px(left);
    if (l->parentWidget() && x + l->width() > l->parentWidget()->width() - margin)
        x = std::max(0, l->parentWidget()->width() - margin - l->width());
    l->move(x, l->y());
}

}  // namespace

frmExam::frmExam() {
    setObjectName(QStringLiteral("frmExam"));
    setWindowTitle(QStringLiteral("EXAM"));
    setFont(QFont(QStringLiteral("Book Antiqua"), 10));  // 9.75 pt in the design
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls();
    Windows::centreOnScreen(this);
    load();
}

frmExam::~frmExam() {
    // Unload handling: the clock stops and the wheel routing is released.
    if (tmrExamTime) tmrExamTime->stop();
    Modmousescroll::UnhookWheel(this);
}

void frmExam::buildControls() {
    menu = CommonMenuBar::build(this, QStringLiteral("&Cert Mode(Linear)"));
    connect(menu.mnuAbout, &QAction::triggered, this, [this] { frmAbout::showFrom(m_modal); });
    disconnect(menu.mnuExit, &QAction::triggered, this, nullptr);
    connect(menu.mnuExit, &QAction::triggered, this, &frmExam::mnuExit_Click);
    menu.mnuTextSize->menuAction()->setEnabled(true);
    menu.mnuIncFont->setEnabled(true);
    menu.mnuDecFont->setEnabled(true);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    // The inner area holds the design down to the bottom band's lower edge.
    resize(Twips::px(12135), Twips::px(6960 + 1125) + menuBar()->sizeHint().height());

    picHeader = new Banner(central);
    picHeader->setObjectName(QStringLiteral("picHeader"));
    picHeader->setGeometry(Twips::rect(0, 0, 12135, 1080));

    Frame2 = band(central, "Frame2", Twips::rect(0, 1080, 12135, 1395));
    Frame1 = band(central, "Frame1", Twips::rect(0, 6960, 12135, 1125));

    fraQuestion = new QFrame(central);
    fraQuestion->setObjectName(QStringLiteral("fraQuestion"));
    fraQuestion->setFrameShape(QFrame::NoFrame);
    // The frame is the area its scrolled question is painted in: from 120 twips below
    // the top band to 120 above the bottom one, its bar as tall as it. Scrolled
    // controls are clipped by the frame's own rectangle, so a move repaints them whole.
    fraQuestion->setGeometry(Twips::rect(0, 2520 + kQuestionFrameInset, 12135, 4260));
    fraQuestion->setAutoFillBackground(true);
    fraQuestion->hide();

    vsbQuestion = new QScrollBar(Qt::Vertical, fraQuestion);
    vsbQuestion->setObjectName(QStringLiteral("vsbQuestion"));
    vsbQuestion->setGeometry(Twips::rect(11880, 0, 255, 4260));
    vsbQuestion->setRange(0, 0);
    vsbQuestion->setSingleStep(360);
    vsbQuestion->setPageStep(700);
    vsbQuestion->hide();

    picsmques = new QLabel(fraQuestion);
    picsmques->setObjectName(QStringLiteral("picsmques"));
    picsmques->setGeometry(Twips::rect(360, 3000, 3615, 855));
    picsmques->hide();

    lblexplninrev = new QLabel(QStringLiteral("Explanation"), fraQuestion);
    lblexplninrev->setObjectName(QStringLiteral("lblexplninrev"));
    lblexplninrev->setTextFormat(Qt::PlainText);
    lblexplninrev->setWordWrap(true);
    lblexplninrev->setGeometry(Twips::rect(480, 2400, 1215, 300));
    lblexplninrev->hide();

    // Header of the top band.
    lblQuestID = label(Frame2, "lblQuestID", QStringLiteral("QuestionID:"), 120, 195);
    lblQId = label(Frame2, "lblQId", QStringLiteral("QId"), 1560, 195);
    lblsrno = label(Frame2, "lblsrno", QStringLiteral("Sl.No."), 120, 600);
    lblslno = label(Frame2, "lblslno", QStringLiteral("slno"), 1560, 600);

    chkBookMark = new QCheckBox(QStringLiteral("Bookmark this Question"), Frame2);
    chkBookMark->setObjectName(QStringLiteral("chkBookMark"));
    chkBookMark->setGeometry(Twips::rect(2640, 360, 2820, 330));
    chkBookMark->setFont(QFont(QStringLiteral("Book Antiqua"), 11));
    BookMark = new QCheckBox(QStringLiteral("Bookmark this Question"), Frame2);
    BookMark->setObjectName(QStringLiteral("BookMark"));
    BookMark->setGeometry(Twips::rect(2640, 360, 2820, 330));
    BookMark->setFont(QFont(QStringLiteral("Book Antiqua"), 11));
    // The boxes store their state whenever it changes, by the candidate or by code.
    connect(chkBookMark, &QCheckBox::toggled, this, [this] { chkBookMark_Click(); });
    connect(BookMark, &QCheckBox::toggled, this, [this] { BookMark_Click(); });

    cmdreset = button(Frame2, "cmdreset", QStringLiteral("Rese&t"), Twips::rect(5545, 360, 1455, 375));
    cmdreset->setToolTip(QStringLiteral("Unchecks answer selected by the candidate for this particular question."));
    cmdPauseTim = button(Frame2, "cmdPauseTim", QStringLiteral(" P&ause Timer"), Twips::rect(7130, 360, 1455, 375));
    cmdFlash = button(Frame2, "cmdFlash", QStringLiteral("F&lash Card"), Twips::rect(8725, 360, 1455, 375));
    cmdFlash->hide();

    cmdfont10 = button(Frame2, "cmdfont10", QStringLiteral("A"), Twips::rect(10440, 360, 375, 255));
    cmdfont10->setFont(QFont(QStringLiteral("Book Antiqua"), 10));
    cmdfont10->setToolTip(QStringLiteral("To set the font size 10"));
    cmdfont12 = button(Frame2, "cmdfont12", QStringLiteral("A"), Twips::rect(10800, 360, 375, 255));
    cmdfont12->setFont(QFont(QStringLiteral("Book Antiqua"), 12));
    cmdfont12->setToolTip(QStringLiteral("To set the font size 12"));
    cmdfont14 = button(Frame2, "cmdfont14", QStringLiteral("A"), Twips::rect(11160, 360, 375, 255));
    cmdfont14->setFont(QFont(QStringLiteral("Book Antiqua"), 14));
    cmdfont14->setToolTip(QStringLiteral("To set the font size 14"));

    lblgreen = label(Frame2, "lblgreen", QString(), 7800, 240);
    lblgreen->resize(Twips::size(255, 255));
    lblgreen->setAutoFillBackground(true);
    lblgreen->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(AnswerColours::css(AnswerColours::kRight)));
    lblcorans = label(Frame2, "lblcorans", QStringLiteral("Correct Answer"), 8160, 240);
    lblred = label(Frame2, "lblred", QString(), 7800, 600);
    lblred->resize(Twips::size(255, 255));
    lblred->setAutoFillBackground(true);
    lblred->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(AnswerColours::css(AnswerColours::kWrong)));
    lblincorans = label(Frame2, "lblincorans", QStringLiteral("Incorrect Answer"), 8160, 600);
    lblansstatusinrevmode = label(Frame2, "lblansstatusinrevmode", QStringLiteral(" Correctly answered "), 7800, 960);
    lblansstatusinrevmode->setAutoFillBackground(true);
    for (QWidget* w : {static_cast<QWidget*>(lblgreen), static_cast<QWidget*>(lblcorans), static_cast<QWidget*>(lblred),
                       static_cast<QWidget*>(lblincorans), static_cast<QWidget*>(lblansstatusinrevmode)})
        w->hide();

    lblTime = label(Frame2, "lblTime", QStringLiteral("Time"), 11040, 960);
    lblTime->setFont(QFont(QStringLiteral("Book Antiqua"), 14));
    {
        QPalette p = lblTime->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        lblTime->setPalette(p);
    }
    lblTime->adjustSize();
    fitRight(lblTime, 11040);

    // Bottom band. Every access key of the window is its own letter, shared with no
    // menu and no other button, so Alt and a letter always means one command.
    cmdSimulator = button(Frame1, "cmdSimulator", QStringLiteral(" &Simulator"), Twips::rect(480, 240, 1935, 375));
    cmdSimulator->hide();
    cmdShowAns = button(Frame1, "cmdShowAns", QStringLiteral("Sho&w Ans"), Twips::rect(2880, 240, 1335, 375));
    cmdShowAns->setToolTip(QStringLiteral("Displays correct answer for a question."));
    cmdShowAns->setAutoFillBackground(true);
    cmdPrev = button(Frame1, "cmdPrev", QStringLiteral(" &Previous"), Twips::rect(5160, 240, 1215, 375));
    cmdnext = button(Frame1, "cmdnext", QStringLiteral("&Next"), Twips::rect(6720, 240, 1335, 375));
    cmdReview = button(Frame1, "cmdReview", QStringLiteral("Re&view"), Twips::rect(8400, 240, 1455, 375));
    cmdEndExam = button(Frame1, "cmdEndExam", QStringLiteral("End E&xam"), Twips::rect(10200, 240, 1455, 375));
    cmdexhibit = button(Frame1, "cmdexhibit", QStringLiteral("Exhi&bit"), Twips::rect(2880, 240, 1335, 375));
    cmdexhibit->hide();  // a picture exhibit is shown in the question panel itself

    lblsendfeedback = label(Frame1, "lblsendfeedback", QStringLiteral("Send feedback"), 120, 720);
    {
        QFont f = lblsendfeedback->font();
        f.setUnderline(true);
        lblsendfeedback->setFont(f);
        lblsendfeedback->adjustSize();
    }
    lblsendfeedback->setToolTip(QStringLiteral("Click here to send the question feedback"));
    lbldate = label(Frame1, "lbldate", QStringLiteral("Date"), 6795, 720);
    lbldate->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblexamname = label(Frame1, "lblexamname", QStringLiteral("Exam Name"), 10515, 720);
    lblexamname->setAlignment(Qt::AlignRight | Qt::AlignTop);

    frarevtooltip = new QFrame(central);
    frarevtooltip->setObjectName(QStringLiteral("frarevtooltip"));
    frarevtooltip->setGeometry(Twips::rect(240, 0, 3035, 1935));
    lblrevtooltip = new QLabel(
        QStringLiteral("Lists all the questions for this exam and allows to select a specific question. Also allows retaking "
                       "unanswered, bookmarked, & incorrect questions."),
        frarevtooltip);
    lblrevtooltip->setObjectName(QStringLiteral("lblrevtooltip"));
    lblrevtooltip->setTextFormat(Qt::PlainText);
    lblrevtooltip->setWordWrap(true);
    lblrevtooltip->setFrameShape(QFrame::Box);
    lblrevtooltip->setGeometry(Twips::rect(110, 240, 2820, 1560));
    lblrevtooltip->setAutoFillBackground(true);
    lblrevtooltip->setBackgroundRole(QPalette::ToolTipBase);

    tmrExamTime = new QTimer(this);
    tmrExamTime->setObjectName(QStringLiteral("tmrExamTime"));
    tmrExamTime->setInterval(1000);
    connect(tmrExamTime, &QTimer::timeout, this, &frmExam::tmrExamTime_Timer);

    connect(cmdnext, &QPushButton::clicked, this, &frmExam::cmdnext_Click);
    connect(cmdPrev, &QPushButton::clicked, this, &frmExam::cmdPrev_Click);
    connect(cmdReview, &QPushButton::clicked, this, &frmExam::cmdReview_Click);
    connect(cmdEndExam, &QPushButton::clicked, this, &frmExam::cmdEndExam_Click);
    connect(cmdShowAns, &QPushButton::clicked, this, &frmExam::cmdShowAns_Click);
    connect(cmdreset, &QPushButton::clicked, this, &frmExam::cmdreset_Click);
    connect(cmdPauseTim, &QPushButton::clicked, this, &frmExam::cmdPauseTim_Click);
    wireShell();
    buildPanels(central);
}

// One panel per registered kind, built with the window's own controls so the first
// relayout scales them too.
void frmExam::buildPanels(QWidget* central) {
    for (const auto& [code, factory] : QuestionPanels::all()) {
        std::unique_ptr<QuestionPanel> p = factory(*this, code);
        if (!p) continue;
        p->buildControls(central);
        for (QWidget* f : p->tooltipFrames()) HideReviewTooltipOnMouseMove(f);
        m_panelByCode.insert(code, p.get());
        m_panels.push_back(std::move(p));
    }
}

QuestionPanel* frmExam::panel(const QString& code) const { return m_panelByCode.value(code); }

// ---- Load --------------------------------------------------------------------

void frmExam::load() {
    Modmousescroll::HookWheel(this);
    gstrWinState = QStringLiteral("2");
    applyProportionalLayout();
    ActionReport report(QStringLiteral("the exam"), QStringLiteral("the start of the exam"));

    const ExamData::ExamSwitches sw = ExamData::readSwitches();
    cmdPrev->setEnabled(false);
    cmdReview->setEnabled(sw.review);
    BookMark->hide();

    mintLastQuesInd = 0;
    HideReviewTooltip();
    showExamName(gstrExamName);
    ShowExamDate();

    if (savedResultView()) {
        gintNofQues = ExamData::questionCount();
        m_questionCount = gintNofQues;
        SetReadOnlyLayout();
        if (const auto row = ExamData::first(ExamData::Walk::All)) {
            mintCurQuesInd = row->index;
            DispQuestNOpts(row->qid);
        }
        return;
    }
    if (postGradeReview()) {
        m_questionCount = ExamData::questionCount();
        SetReadOnlyLayout();
        return;
    }

    // A normal exam. Its duration is checked before anything of the last exam is wiped.
    const auto clock = ExamData::clockStart(gintMaxTime);
    if (!clock) {
        MsgBox::information(QStringLiteral("TIME UP"), QStringLiteral("Exam Time"));
        m_startFailed = true;
        return;
    }
    if (!ExamData::resetAnswerState()) {
        m_startFailed = true;
        return;
    }
    m_questionCount = ExamData::questionCount();
    gblnRevUnAns = gblnRevBookmark = gblnRevIncorrect = false;
    if (gblnExamMode) {
        cmdShowAns->hide();
        chkBookMark->hide();
        cmdPauseTim->hide();
        cmdFlash->hide();
        BookMark->show();
    }
    if (const auto row = ExamData::first(ExamData::Walk::All)) {
        mintCurQuesInd = row->index;
        DispQuestNOpts(row->qid);
    }
    m_clock = *clock;
    lblTime->setText(ExamData::format(m_clock));
    lblTime->adjustSize();
    tmrExamTime->start();
}

void frmExam::showExamName(const QString& name) {
    m_examName = name;
    lblexamname->setText(name);
    fitRight(lblexamname, 10515);
}

void frmExam::ShowExamDate() {
    lbldate->setText(QLocale::c().toString(QDate::currentDate(), QStringLiteral("dddd, MMMM dd, yyyy")));
    fitRight(lbldate, 6795);
}

void frmExam::HideReviewTooltip() {
    frarevtooltip->hide();
    lblrevtooltip->hide();
}

// The run state says which mode the window shows; nothing else here reads it.
bool frmExam::postGradeReview() const { return gblnPostGradeReview; }
bool frmExam::savedResultView() const { return gblnSavedResult; }

void frmExam::ClearReviewFlags() {
    gblnRevUnAns = gblnRevIncorrect = gblnRevBookmark = false;
    mintRevCount = 0;
    mintRevPos = 0;
    gblnPostGradeReview = false;
}

void frmExam::SetReadOnlyLayout() {
    cmdReview->setEnabled(false);
    cmdShowAns->setEnabled(false);
    lblTime->hide();
    cmdPauseTim->hide();
    chkBookMark->hide();
    BookMark->hide();
    cmdEndExam->setText(QStringLiteral("&Close"));
    tmrExamTime->stop();
    cmdreset->hide();
    cmdFlash->hide();
}

QString frmExam::HtmlExplanationPath(int qid) { return ExamData::htmlExplanationPath(qid); }

void frmExam::ShowModally() {
    m_modal = true;
    setWindowModality(Qt::ApplicationModal);
    QPointer<frmExam> self(this);
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    if (self) self->m_modal = false;
}

// ---- Window events -----------------------------------------------------------

void frmExam::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    // The close box ends the exam as End Exam does; the window goes through unload.
    event->ignore();
    cmdEndExam_Click();
}

void frmExam::changeEvent(QEvent* event) {
    // A review list that hid itself to start a walk goes once the exam is active again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isChildOpen(ChildWindows::Kind::Review))
        ChildWindows::unload(ChildWindows::Kind::Review);
    QMainWindow::changeEvent(event);
    // Minimising and restoring need not change the size, so they raise no resize.
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void frmExam::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmExam::closeWindow() {
    m_closing = true;
    tmrExamTime->stop();
    Windows::unload<frmExam>();
}

// ---- End of the exam ---------------------------------------------------------

void frmExam::cmdEndExam_Click() {
    if (m_ending || m_closing) return;
    if (readOnlyMode()) {
        ClearReviewFlags();
        ScoreReport::SetWindowState(gstrWinState);
        ChildWindows::unload(ChildWindows::Kind::Simulation);
        closeWindow();
        return;
    }
    QPointer<frmExam> self(this);
    const bool yes = MsgBox::question(QStringLiteral("Do you want to end the exam"), QStringLiteral("End Exam"));
    // The clock may have ended the exam while the question was showing.
    if (!self || m_ending || m_closing || !yes) return;
    finishExam(true);
}

void frmExam::mnuExit_Click() {
    // Quitting at once would lose the running exam: its answers are graded nowhere and
    // the next start wipes them. So Exit ends the exam as the close box does, and the
    // score report that follows offers to save it.
    if (!readOnlyMode() && !m_startFailed) {
        cmdEndExam_Click();
        return;
    }
    HelpExit::ExitProgram();
}

bool frmExam::finishExam(bool reviewIncorrectAllowed) {
    const bool timedOut = !reviewIncorrectAllowed;
    const bool wasRunning = tmrExamTime->isActive();
    m_ending = true;
    tmrExamTime->stop();
    ActionReport report(QStringLiteral("the question"), QStringLiteral("the answer"));
    const bool boxesStored = SaveBookmarkBoxes();
    const bool answerStored = SaveAnswerByType(strQuestType);
    if (answerStored && !boxesStored) report.setWriteSubject(QStringLiteral("the bookmark"));
    if ((!boxesStored || !answerStored) && !timedOut) {
        // Nothing is lost: the exam goes on as it was (a paused clock stays paused,
        // the bookmark box shows its stored state) and the candidate may try again.
        m_ending = false;
        ShowBookmarkBoxes();
        if (wasRunning) tmrExamTime->start();
        return false;
    }
    if (!ExamData::clearEndOfExamBookmarks()) report.setWriteSubject(QStringLiteral("the removal of the bookmarks"));
    // Said before the score report opens, which reports its own.
    report.report();
    ClearReviewFlags();
    ChildWindows::unload(ChildWindows::Kind::Review);
    ChildWindows::unload(ChildWindows::Kind::Simulation);
    QPointer<frmExam> self(this);
    ScoreReport::Open(gstrWinState, reviewIncorrectAllowed);
    if (self) self->closeWindow();
    return true;
}

// ---- Clock -------------------------------------------------------------------

void frmExam::tmrExamTime_Timer() {
    if (m_ending || m_closing) return;
    if (!ExamData::tick(m_clock)) {
        timeOut();
        return;
    }
    lblTime->setText(ExamData::format(m_clock));
    lblTime->adjustSize();
    // The open window first in the clock's order shows the time.
    const ChildWindows::Bookkeeping* first = nullptr;
    for (const ChildWindows::Bookkeeping& b : ChildWindows::kBookkeeping)
        if (b.clockOrder > 0 && m_openChildren.contains(int(b.kind)) && (!first || b.clockOrder < first->clockOrder)) first = &b;
    if (first) ChildWindows::setRemainingTime(first->kind, lblTime->text());
}

void frmExam::timeOut() {
    // Marked as ending first, so no End Exam or confirmation can start a second end.
    m_ending = true;
    tmrExamTime->stop();
    // A drag under way ends without a drop.
    QuestionPanels::runTimeOutSteps();
    // A question left open over the window is moot now: it closes as its No (or OK),
    // and the code waiting on it finds the exam ending and does nothing more.
    MsgBox::closeAll();
    // So is an About box shown modally from a child window (the review list): its
    // opener goes with the exam, so it closes as its OK before anything ends.
    if (QDialog* about = Windows::find<frmAbout>(); about && about->isModal()) about->reject();
    QPointer<frmExam> self(this);
    MsgBox::information(QStringLiteral("Sorry! You have exceeded the given time. The exam will end now"),
                        QStringLiteral("Exam Time..."));
    if (!self) return;
    // The open window first in the close order closes through its own close operation.
    const ChildWindows::Bookkeeping* first = nullptr;
    for (const ChildWindows::Bookkeeping& b : ChildWindows::kBookkeeping)
        if (b.recordedOpen && m_openChildren.contains(int(b.kind)) && (!first || b.closeOrder < first->closeOrder)) first = &b;
    const bool closed = first != nullptr;
    if (first) {
        m_openChildren.remove(int(first->kind));
        ChildWindows::closeAtTimeOut(first->kind);
    }
    if (!self) return;
    if (!closed) {
        cmdnext->setEnabled(false);
        cmdPrev->setEnabled(false);
    }
    finishExam(false);
}

void frmExam::cmdPauseTim_Click() {
    if (tmrExamTime->isActive()) {
        tmrExamTime->stop();
        cmdPauseTim->setText(QStringLiteral("&Restart Timer"));
    } else if (!m_ending) {
        tmrExamTime->start();
        cmdPauseTim->setText(QStringLiteral("P&ause Timer"));
    }
}

// ---- Child windows -----------------------------------------------------------

bool frmExam::isChildOpen(ChildWindows::Kind kind) const { return m_openChildren.contains(int(kind)); }

ChildWindows::Opening frmExam::childOpening() const {
    return {gintCurQId, gblnExamMode, postGradeReview(), savedResultView(), gstrWinState.toInt() == 2, m_examName,
            savedResultView() ? m_savedResultName : QString()};
}

void frmExam::OpenChildWindow(ChildWindows::Kind kind) {
    bool recorded = false;
    for (const ChildWindows::Bookkeeping& b : ChildWindows::kBookkeeping)
        if (b.kind == kind) recorded = b.recordedOpen;
    if (recorded) m_openChildren.insert(int(kind));
    QPointer<frmExam> self(this);
    ChildWindows::show(kind, childOpening());
    if (self && recorded) m_openChildren.remove(int(kind));
}

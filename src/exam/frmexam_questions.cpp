// The exam window's question display, navigation, walks and bookmarks.

#include "frmexam.h"

#include "platform/folders.h"
#include "db/database.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "startup/module1.h"
#include "ui/actionreport.h"
#include "ui/answercolours.h"
#include "ui/readonlytext.h"

#include <QAbstractButton>
#include <optional>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

using namespace Module1;

namespace {
const QColor& kCorrect = AnswerColours::kRight;
const QColor& kWrong = AnswerColours::kWrong;

QString padded(const QString& text) { return QStringLiteral("     ") + text + QStringLiteral("     "); }
}  // namespace

// ---- Display -----------------------------------------------------------------

void frmExam::DispQuestNOpts(int intCurQId) {
    // The new question's frames would be laid over a tooltip left from a visit to
    // Review (the list goes to a question without a move over the bands).
    HideReviewTooltip();
    ResetQuestionPanels();
    LoadUserFontSize();
    ShowQuestionHeader(intCurQId);
    QuestionPanel* kind = shownPanel();
    if (kind) {
        kind->display(intCurQId);
        intAnsLbls = kind->answerControls();
        if (const auto own = kind->ownWindow()) showOwnWindowButton(own->caption);
    }
    if (readOnlyMode()) {
        if (kind) kind->reviewMark();
        ShowAnsStatus();
    }
    lblQId->setText(QString::number(gintCurQId));
    lblQId->adjustSize();
    showPosition();
    ShowBookmarkBoxes();
}

void frmExam::showPosition() {
    if (gblnRevIncorrect || gblnRevUnAns || gblnRevBookmark || postGradeReview())
        lblslno->setText(QStringLiteral("%1 of %2").arg(mintRevPos).arg(mintRevCount));
    else
        lblslno->setText(QStringLiteral("%1 of %2").arg(mintCurQuesInd).arg(m_questionCount));
    lblslno->adjustSize();
}

void frmExam::ResetQuestionPanels() {
    // Controls a caller left behind go too, so no option of one question is ever
    // read as another's.
    for (QLabel* l : std::as_const(lblQuest)) delete l;
    lblQuest.clear();
    for (const auto& p : m_panels) p->hidePanels();
    cmdSimulator->hide();
    cmdSimulator->setText(QStringLiteral(" &Simulator"));
    cmdFlash->setEnabled(true);
    cmdFlash->hide();  // shown again by the question when it has an explanation
    fraQuestion->hide();
    {
        const QSignalBlocker block(vsbQuestion);
        vsbQuestion->setValue(0);
    }
    vsbQuestion->hide();
    cmdexhibit->hide();
    picsmques->hide();
    picsmques->clear();
    lblexplninrev->hide();

    const bool ro = readOnlyMode();
    for (QWidget* w : {static_cast<QWidget*>(lblred), static_cast<QWidget*>(lblgreen), static_cast<QWidget*>(lblcorans),
                       static_cast<QWidget*>(lblincorans), static_cast<QWidget*>(lblansstatusinrevmode)})
        w->setVisible(ro);
    // The status label speaks of the shown question only.
    lblansstatusinrevmode->setText(QString());
    lblansstatusinrevmode->setPalette(palette());

    strQuestType = QStringLiteral("UA");
    intAnsLbls = 0;
    intQuestLbls = 0;
    cmdShowAns->setEnabled(!ro);
    cmdreset->setEnabled(!ro);
    mstrExhibitPath.clear();
    mstrHtmlPath.clear();
}

void frmExam::LoadUserFontSize() {
    // Read once per exam: from then on the window holds the size and stores each change.
    if (m_fontSizeLoaded) return;
    const auto size = ExamData::userFontSize();
    if (!size) return;
    m_fontSizeLoaded = true;
    const ExamFrameRules::TextSize t = ExamFrameRules::afterLoad(textSize(), *size);
    mintFontSize = t.size;
    menu.mnuIncFont->setEnabled(t.increaseEnabled);
    menu.mnuDecFont->setEnabled(t.decreaseEnabled);
}

void frmExam::ShowQuestionHeader(int q) {
    // Set first, so the header labels and the bookmark boxes follow this question
    // even when its row cannot be read.
    gintCurQId = q;
    const ExamData::Header h = ExamData::readHeader(q);
    if (!h.found) return;
    strQuestType = h.qType;
    if (const QuestionPanel* kind = shownPanel(); kind && kind->usesQuestionFrame()) {
        fraQuestion->show();
        auto* l = new QLabel(fraQuestion);
        ++intQuestLbls;
        l->setObjectName(QStringLiteral("lblQuest%1").arg(intQuestLbls));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setText(h.qName);
        QFont f(QStringLiteral("Book Antiqua"));
        f.setPointSize(mintFontSize);
        l->setFont(f);
        l->setEnabled(!readOnlyMode());
        ReadOnlyText::keepReadable(l);
        const int width = Twips::px(fraQuestion->width() * Twips::kPerPixel - 1860);
        l->setGeometry(Twips::px(kQuestionTextLeft), Twips::px(kQuestionTextTop), width, l->heightForWidth(width));
        l->show();
        lblQuest.push_back(l);
    }
    mstrExhibitPath = h.exhibitPath;
    ShowExhibitAndFlashCard(h.expln);
}

void frmExam::ShowExhibitAndFlashCard(const QString& expln) {
    const QString path = mstrExhibitPath;
    if (!path.isEmpty() && path != QLatin1String("NA")) {
        if (ExamData::isMovieExhibit(path)) {
            cmdSimulator->show();  // it opens the movie window
        } else if (!lblQuest.isEmpty()) {
            QPixmap pic(Platform::programFolder() + u'/' + Platform::toNativeSeparators(path));
            if (!pic.isNull()) {
                picsmques->setPixmap(pic);
                const QLabel* q = lblQuest.last();
                picsmques->setGeometry(q->x(), q->geometry().bottom() + 1 + Twips::px(170), pic.width(), pic.height());
                picsmques->show();
            }
        }
    }
    if (readOnlyMode() || gblnExamMode) return;
    if (expln != QLatin1String("NA")) {
        cmdFlash->show();
        return;
    }
    mstrHtmlPath = HtmlExplanationPath(gintCurQId);
    cmdFlash->setVisible(!mstrHtmlPath.isEmpty() && mstrHtmlPath != QLatin1String("NA"));
}

void frmExam::ShowAnsStatus() {
    const ExamData::AnswerStatus s = ExamData::answerStatus(gintCurQId);
    QPalette p = palette();
    if (s.attempted && s.incorrect) {
        lblansstatusinrevmode->setText(padded(QStringLiteral("Incorrectly answered ")));
        p.setColor(QPalette::Window, kWrong);
    } else if (s.attempted) {
        lblansstatusinrevmode->setText(padded(QStringLiteral("Correctly answered")));
        p.setColor(QPalette::Window, kCorrect);
    } else if (s.incorrect) {
        lblansstatusinrevmode->setText(padded(QStringLiteral("Un-answered")));
        p.setColor(QPalette::Window, p.color(QPalette::Button));
    }
    lblansstatusinrevmode->setPalette(p);
    lblansstatusinrevmode->adjustSize();
}

void frmExam::UnloadTypeControls(const QString& code) {
    for (QLabel* l : std::as_const(lblQuest)) delete l;
    lblQuest.clear();
    if (QuestionPanel* kind = panel(code)) {
        kind->clear();
        intAnsLbls = kind->answerControls();
    }
    intQuestLbls = 0;
}

// A kind answered in a window of its own: the Simulator button opens that window,
// and the buttons that would answer here rest.
void frmExam::showOwnWindowButton(const QString& caption) {
    if (!caption.isEmpty()) cmdSimulator->setText(caption);
    cmdSimulator->show();
    cmdShowAns->setEnabled(false);
    cmdreset->setEnabled(false);
    cmdFlash->setEnabled(false);
}

// ---- Show Answer and Reset ---------------------------------------------------

void frmExam::setShowAnswerButton(bool on) {
    m_showAnswerOn = on;
    QPalette p = cmdShowAns->palette();
    p.setColor(QPalette::Button, on ? QColor(255, 255, 255) : palette().color(QPalette::Button));
    cmdShowAns->setPalette(p);
}

void frmExam::cmdShowAns_Click() {
    QuestionPanel* kind = shownPanel();
    if (!m_showAnswerOn) {
        setShowAnswerButton(true);
        if (kind) kind->showAnswerOn();
    } else {
        setShowAnswerButton(false);
        if (kind) kind->showAnswerOff();
    }
}

void frmExam::cmdreset_Click() {
    if (m_showAnswerOn) setShowAnswerButton(false);
    QPointer<frmExam> self(this);
    const bool yes = MsgBox::question(QStringLiteral("Do you want to reset the answers"), QStringLiteral("Reset"));
    if (!self || m_ending || m_closing || !yes) return;
    if (QuestionPanel* kind = shownPanel()) kind->reset();
}

// ---- Saving ------------------------------------------------------------------

bool frmExam::SaveAnswerByType(const QString& code) {
    if (readOnlyMode()) return true;
    QuestionPanel* kind = panel(code);
    return kind ? kind->save(gintCurQId) : true;
}

bool frmExam::MarkBookmarked() { return readOnlyMode() || ExamData::markBookmarked(gblnExamMode, gintCurQId); }

// ---- Navigation --------------------------------------------------------------

void frmExam::ResetPanelScrolling() {
    vsbQuestion->setValue(0);
    const bool wasOn = m_showAnswerOn;
    if (wasOn) setShowAnswerButton(false);
    for (const auto& p : m_panels) p->zeroScrollBars(false, wasOn);
}

void frmExam::ResetScrollingForReview() {
    vsbQuestion->setValue(0);
    for (const auto& p : m_panels) p->zeroScrollBars(true, false);
    if (m_showAnswerOn) setShowAnswerButton(false);
}

ExamData::Walk frmExam::walkInForce() const {
    if (gblnRevBookmark) return ExamData::Walk::Bookmarked;
    if (gblnRevIncorrect) return ExamData::Walk::Incorrect;
    if (gblnRevUnAns) return ExamData::Walk::Unanswered;
    if (postGradeReview()) return ExamData::Walk::Incorrect;
    return ExamData::Walk::All;
}

void frmExam::cmdnext_Click() { moveQuestion(true); }
void frmExam::cmdPrev_Click() { moveQuestion(false); }

void frmExam::moveQuestion(bool forward) {
    if (m_ending || m_closing) return;
    ActionReport report(QStringLiteral("the question"), QStringLiteral("the answer"));
    ResetPanelScrolling();
    (forward ? cmdPrev : cmdnext)->setEnabled(true);
    mintLastQuesInd = mintCurQuesInd;
    if (!readOnlyMode()) {
        // Leaving the question is one commit: its bookmarks, its answer and its marks.
        std::optional<Db::Transaction> leave(std::in_place);
        // A refused save keeps the candidate on the question, with the answer on screen.
        if (!SaveBookmarkBoxes()) {
            report.setWriteSubject(QStringLiteral("the bookmark"));
            leave.reset();
            ShowBookmarkBoxes();
            return;
        }
        if (!SaveAnswerByType(strQuestType)) {
            leave.reset();
            ShowBookmarkBoxes();
            return;
        }
        if (!MarkBookmarked()) report.setWriteSubject(QStringLiteral("the bookmark"));
        if (leave->ok() && !leave->commit()) {
            report.setWriteSubject(QStringLiteral("the answer"));
            leave.reset();
            ShowBookmarkBoxes();
            return;
        }
    }
    const auto row = ExamData::neighbour(walkInForce(), mintCurQuesInd, forward);
    if (row) {
        UnloadTypeControls(strQuestType);
        mintCurQuesInd = row->index;
        mintRevPos += forward ? 1 : -1;
        DispQuestNOpts(row->qid);
        return;
    }
    (forward ? cmdnext : cmdPrev)->setEnabled(false);
    report.report();
    QPointer<frmExam> self(this);
    MsgBox::information(forward ? QStringLiteral("You are at the last question") : QStringLiteral("You are at the first question"));
    if (!self || m_ending || m_closing) return;
    // The same question again, from what has just been stored.
    const int qid = gintCurQId;
    UnloadTypeControls(strQuestType);
    DispQuestNOpts(qid);
}

void frmExam::rev_bookmarkques() { startWalk(ExamData::Walk::Bookmarked); }
void frmExam::rev_unansques() { startWalk(ExamData::Walk::Unanswered); }
void frmExam::rev_incorrectques() { startWalk(ExamData::Walk::Incorrect); }

void frmExam::startWalk(ExamData::Walk walk) {
    ActionReport report(QStringLiteral("the questions to review"));
    mintRevCount = 0;
    mintRevPos = 0;
    mintRevCount = ExamData::walkCount(walk);
    const auto row = ExamData::first(walk);
    if (!row) {
        report.report();
        switch (walk) {
        case ExamData::Walk::Bookmarked:
            MsgBox::plain(QStringLiteral("Bookmarked questions are not available"));
            gblnRevBookmark = false;
            break;
        case ExamData::Walk::Unanswered:
            MsgBox::plain(QStringLiteral("Unanswered questions are not available"));
            gblnRevUnAns = false;
            break;
        default:
            MsgBox::plain(QStringLiteral("Incorrect questions are not available"));
            if (gblnRevIncorrect) gblnRevIncorrect = false;
            else gblnPostGradeReview = false;
            break;
        }
        return;
    }
    if (walk == ExamData::Walk::Incorrect && !gblnRevIncorrect && !postGradeReview()) return;
    mintCurQuesInd = row->index;
    mintRevPos = 1;
    UnloadTypeControls(strQuestType);
    DispQuestNOpts(row->qid);
}

void frmExam::cmdReview_Click() {
    if (m_ending || m_closing) return;
    // The list opens over the tooltip, and the pointer leaves the button for the list
    // without a move over this window that would take the tooltip away.
    HideReviewTooltip();
    ActionReport report(QStringLiteral("the question"), QStringLiteral("the answer"));
    ResetScrollingForReview();
    if (!SaveBookmarkBoxes()) {
        report.setWriteSubject(QStringLiteral("the bookmark"));
        ShowBookmarkBoxes();
        return;
    }
    if (!SaveAnswerByType(strQuestType)) {
        ShowBookmarkBoxes();
        return;
    }
    if (!MarkBookmarked()) report.setWriteSubject(QStringLiteral("the bookmark"));
    // Reported before the list opens: it is an action of its own.
    report.report();
    gblnRevUnAns = gblnRevBookmark = gblnRevIncorrect = false;
    QPointer<frmExam> self(this);
    OpenChildWindow(ChildWindows::Kind::Review);
    if (!self || m_ending || m_closing) return;
    // Storing the boxes cleared them; back without a jump they show the stored state.
    ShowBookmarkBoxes();
    // Opening the list ended any walk: the label gives the shown question's place in
    // the exam (or in the walk the list started).
    showPosition();
    ShowNavigationState();
}

// Back from the review list, at whatever question it left the window on: Previous
// and Next are enabled exactly when the walk in force has a question that way.
void frmExam::ShowNavigationState() {
    const ExamData::Walk walk = walkInForce();
    cmdPrev->setEnabled(ExamData::neighbour(walk, mintCurQuesInd, false).has_value());
    cmdnext->setEnabled(ExamData::neighbour(walk, mintCurQuesInd, true).has_value());
}

// ---- Bookmarks ---------------------------------------------------------------

void frmExam::chkBookMark_Click() {
    if (m_settingBoxes || readOnlyMode()) return;
    ActionReport report(QStringLiteral("the bookmark"), QStringLiteral("the bookmark"));
    if (!ExamData::setBookmark(ExamData::BookmarkTable::Learn, gintCurQId, chkBookMark->isChecked()))
        restoreBookmarkBox(chkBookMark);
}

void frmExam::BookMark_Click() {
    if (m_settingBoxes || readOnlyMode()) return;
    ActionReport report(QStringLiteral("the bookmark"), QStringLiteral("the bookmark"));
    if (!ExamData::setBookmark(ExamData::BookmarkTable::Exam, gintCurQId, BookMark->isChecked())) restoreBookmarkBox(BookMark);
}

void frmExam::restoreBookmarkBox(QCheckBox* box) {
    // The box shows what is stored, so a refused tick (or untick) goes back.
    m_settingBoxes = true;
    box->setChecked(!box->isChecked());
    m_settingBoxes = false;
}

bool frmExam::SaveBookmarkBoxes() {
    // A ticked box leaves exactly one fresh row for its question, then both boxes are
    // cleared for the next question.
    bool stored = true;
    if (!readOnlyMode()) {
        if (chkBookMark->isChecked()) stored = ExamData::renewBookmark(ExamData::BookmarkTable::Learn, gintCurQId);
        if (stored && BookMark->isChecked()) stored = ExamData::renewBookmark(ExamData::BookmarkTable::Exam, gintCurQId);
    }
    m_settingBoxes = true;
    chkBookMark->setChecked(false);
    BookMark->setChecked(false);
    m_settingBoxes = false;
    return stored;
}

void frmExam::ShowBookmarkBoxes() {
    m_settingBoxes = true;
    const auto [exam, learn] = ExamData::bookmarkCounts(gintCurQId);
    BookMark->setChecked(exam == 1);
    chkBookMark->setChecked(learn == 1);
    m_settingBoxes = false;
}

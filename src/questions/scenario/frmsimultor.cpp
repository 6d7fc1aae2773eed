/*
 * Router simulation window. It shows the question text and fixed instructions in frames that
 * scroll by hand, a console the candidate types into, and an optional answer listing in a split
 * pane below the console. The constructor builds the controls, then load() fills them from the
 * Opening. The question id, read-only state and mode flags decide whether the console starts from
 * the question's configuration file or shows a stored session, and which buttons stay enabled. The
 * frames' scroll bars count in twips, and fitBars sets their ranges after every text or size
 * change. Save and Close, Cancel, time-out and the operations registered in install() all end in
 * Windows::unload.
 */
#include "frmsimultor.h"

#include "consolewidget.h"
#include "db/database.h"
#include "exam/childwindows.h"
#include "grading/resultfile.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "questions/scenario/simexplanation.h"
#include "questions/scenario/simrules.h"
#include "startup/module1.h"
#include "ui/actionreport.h"
#include "ui/modresizeform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSqlQuery>

using namespace Module1;

namespace {

// ShowSimInstructions puts this text into lblsimuinstr2. Its wrapped height at the frame's width
// decides whether the instruction scroll bars appear.
const QString kInstructions = QStringLiteral(
    "This task involves router simulations. The functionality of this simulation may not match the functionality of the "
    " actual routers, but you will be able to complete all the tasks with available commands. All necessary commands are "
    "available from privileged mode."
    " Click the configuration button to open the configuration of the particular question. At the top of the window is the "
    "problem statement. The problem statement gives you task to perform "
    "  and information you need to solve the problem. A vertical scrolbar is to the right of the problem statement window. "
    "The problem statement window visble at all times.");

// Given to the console only when the question already has a recorded transcript name.
const QString kRecordedNotice =
    QStringLiteral("A transcript is already saved; only Reset replaces it.");

// white selects the palette's Base colour, otherwise its Window colour; auto-fill makes the frame
// paint that colour.
QFrame* frame(QWidget* parent, const char* name, QRect r, bool white) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(r);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, white ? p.color(QPalette::Base) : p.color(QPalette::Window));
    f->setPalette(p);
    return f;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->move(at);
    l->adjustSize();
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect r) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    return b;
}

// Each bar starts with range 0 to 0 and hidden until fitBars finds overflow. Steps are in twips,
// the unit the valueChanged handlers convert with Twips::px.
QScrollBar* bar(QWidget* parent, const char* name, Qt::Orientation o, QRect r, int small, int large) {
    auto* s = new QScrollBar(o, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(r);
    s->setSingleStep(small);
    s->setPageStep(large);
    s->setRange(0, 0);
    s->hide();
    return s;
}


// The page a frame's text scrolls on: it fills the frame and clips what lies
// beyond it; the frame's own scroll bars move the text on it.
QWidget* page(QFrame* frame, const char* name) {
    // The area's own scroll bars are off. It only clips, while the frame's hand-managed bars move
    // the labels.
    auto* area = new QScrollArea(frame);
    area->setObjectName(QString::fromLatin1(name));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setGeometry(frame->rect());
    auto* inner = new QWidget;
    inner->setAutoFillBackground(true);
    inner->setPalette(frame->palette());
    inner->resize(frame->size());
    area->setWidget(inner);
    return inner;
}

// What the read-only console shows: the session saved in the exam just graded, or the
// one a reopened result keeps (a result saved before results kept sessions has none).
QString storedSessionText(const ChildWindows::Opening& o, int qid) {
    // Without a saved result, the session shown is the one recorded for the question in the exam
    // just graded.
    if (!o.savedResult) {
        const std::optional<SimRules::StoredSession> s = SimRules::recordedSession(qid);
        return s ? SimRules::sessionScreen(*s) : QStringLiteral("No transcript is saved for this question.");
    }
    const QString none = QStringLiteral("This saved result holds no session for this question.");
    // A missing result name and a result without an entry for qid both give the same "none" text.
    if (o.savedResultName.isEmpty()) return none;
    const ResultFile::KeptRecord kept = ResultFile::keptRecord(o.savedResultName);
    // A read fault names the result file, with the extension appended, and the reason given.
    if (kept.fault)
        return QStringLiteral("The session of this question cannot be shown: the saved result %1 could not be read (%2).")
            .arg(o.savedResultName + ResultFile::kExtension, kept.fault->reason);
    const auto bytes = kept.bytes.constFind(qid);
    if (bytes == kept.bytes.cend()) return none;
    return SimRules::sessionScreen(SimRules::readSession(ResultFile::keptFilePath(o.savedResultName, qid), *bytes));
}

// Sized from the area itself: its viewport is laid out only when the area first
// gets its own resize event, which comes after the window's on the first show.
void fitPage(QWidget* inner) {
    // The inner page's parent is the area's viewport, whose parent is the area. Any other nesting
    // leaves the page as it is.
    if (auto* area = qobject_cast<QScrollArea*>(inner->parentWidget() ? inner->parentWidget()->parentWidget() : nullptr))
        inner->resize(area->contentsRect().size());
}

}  // namespace

frmsimultor::frmsimultor(const ChildWindows::Opening& opening) : m_opening(opening) {
    setObjectName(QStringLiteral("frmsimultor"));
    setWindowTitle(QStringLiteral("Simulator"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(QFont(QStringLiteral("Book Antiqua"), 11));
    resize(Twips::size(12135, 7050));
    // Controls must exist before load(), which writes into them.
    buildControls();
    load();
}

// Undoes the wheel hook that load() installs.
frmsimultor::~frmsimultor() { Modmousescroll::UnhookWheel(this); }

void frmsimultor::buildControls() {
    setAutoFillBackground(true);
    fraqid = frame(this, "fraqid", Twips::rect(0, 0, 12135, 735), false);
    lblquestid = label(fraqid, "lblquestid", QStringLiteral("Question Id :"), QPoint(Twips::px(120), Twips::px(240)));
    lblsimuqid = label(fraqid, "lblsimuqid", QStringLiteral("QID"), QPoint(Twips::px(1560), Twips::px(240)));
    lbltime = label(fraqid, "lbltime", QStringLiteral("Time"), QPoint(Twips::px(8880), Twips::px(240)));
    cmdflash = button(fraqid, "cmdflash", QStringLiteral("&Flash Card"), Twips::rect(10440, 240, 1575, 375));
    cmdflash->hide();

    frasimuqus = frame(this, "frasimuqus", Twips::rect(0, 840, 12135, 2295), true);
    QWidget* questionPage = page(frasimuqus, "scrsimuqus");
    lblsimuqus = label(questionPage, "lblsimuqus0", QStringLiteral("Simulator question"), QPoint(Twips::px(120), Twips::px(240)));
    lblsimuqus->setWordWrap(true);
    vscsimuqus = bar(frasimuqus, "vscsimuqus", Qt::Vertical, Twips::rect(11880, 120, 230, 2175), 350, 700);

    Frasimuinstr = frame(this, "Frasimuinstr", Twips::rect(0, 3240, 4455, 3255), true);
    QWidget* instructionPage = page(Frasimuinstr, "scrsimuinstr");
    lblsimuinstr1 = label(instructionPage, "lblsimuinstr1", QStringLiteral("Router Simulation"), QPoint(Twips::px(120), Twips::px(240)));
    QFont bold(QStringLiteral("Book Antiqua"), 12);
    bold.setBold(true);
    lblsimuinstr1->setFont(bold);
    lblsimuinstr1->adjustSize();
    lblsimuinstr2 = label(instructionPage, "lblsimuinstr20", QStringLiteral("Simulator instruction"), QPoint(Twips::px(120), Twips::px(720)));
    lblsimuinstr2->setWordWrap(true);
    // Both instruction bars step 360 twips per click and per page.
    vscsimuinstr = bar(Frasimuinstr, "vscsimuinstr", Qt::Vertical, Twips::rect(4240, 110, 185, 3135), 360, 360);
    hscsimuinstr = bar(Frasimuinstr, "hscsimuinstr", Qt::Horizontal, Twips::rect(0, 3050, 4215, 200), 360, 360);

    frasimuactx = frame(this, "frasimuactx", Twips::rect(4560, 3240, 7575, 3135), true);
    // The listing has a pane of its own below the console, so it never becomes part
    // of a transcript and never hides the ends of the console's lines.
    splconsole = new QSplitter(Qt::Vertical, frasimuactx);
    splconsole->setObjectName(QStringLiteral("splconsole"));
    splconsole->setChildrenCollapsible(false);
    // The splitter holds the console above the listing, inside the action frame.
    splconsole->setGeometry(Twips::rect(60, 60, 7455, 2520));
    m_console = new SimConsole::ConsoleWidget(splconsole);
    txtlisting = new QPlainTextEdit(splconsole);
    txtlisting->setObjectName(QStringLiteral("txtlisting"));
    txtlisting->setReadOnly(true);
    txtlisting->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtlisting->setFont(QFont(QStringLiteral("Courier New"), 10));
    // The listing keeps at least two text lines plus its frame. Together with non-collapsible
    // children, this means the splitter can never squeeze it away.
    txtlisting->setMinimumHeight(txtlisting->fontMetrics().lineSpacing() * 2 + 2 * txtlisting->frameWidth());
    splconsole->addWidget(m_console);
    splconsole->addWidget(txtlisting);
    // When the splitter grows, the console takes two shares of the extra space and the listing
    // one.
    splconsole->setStretchFactor(0, 2);
    splconsole->setStretchFactor(1, 1);
    txtlisting->hide();
    cmdsimuexhibit = button(frasimuactx, "cmdsimuexhibit", QStringLiteral("E&xhibit"), Twips::rect(6240, 2640, 1215, 375));

    cmdShowAns = button(this, "cmdShowAns", QStringLiteral("S&how Answer"), Twips::rect(5880, 6600, 1695, 375));
    cmdShowAns->setAutoFillBackground(true);
    cmdreset = button(this, "cmdreset", QStringLiteral("&Reset"), Twips::rect(7680, 6600, 1215, 375));
    cmdsaveclose = button(this, "cmdsaveclose", QStringLiteral("&Save and Close"), Twips::rect(9000, 6600, 1815, 375));
    cmdcancel = button(this, "cmdcancel", QStringLiteral("&Cancel"), Twips::rect(10920, 6600, 1095, 375));
    // None of these buttons becomes the dialog's default, so Enter never clicks one of them.
    for (QPushButton* b : {cmdShowAns, cmdreset, cmdsaveclose, cmdcancel, cmdflash, cmdsimuexhibit}) b->setAutoDefault(false);

    connect(cmdcancel, &QPushButton::clicked, this, &frmsimultor::cmdcancel_Click);
    connect(cmdsaveclose, &QPushButton::clicked, this, &frmsimultor::cmdsaveclose_Click);
    connect(cmdreset, &QPushButton::clicked, this, &frmsimultor::cmdreset_Click);
    connect(cmdShowAns, &QPushButton::clicked, this, &frmsimultor::cmdShowAns_Click);
    connect(cmdflash, &QPushButton::clicked, this, &frmsimultor::cmdflash_Click);
    // The exhibit stands in the exam window; the button does nothing.
    connect(vscsimuqus, &QScrollBar::valueChanged, this, [this](int v) {
        // Scroll values are in twips. The label moves up from its unscrolled top, for example by
        // Twips::px(350) pixels at value 350.
        lblsimuqus->move(lblsimuqus->x(), m_questionTop - Twips::px(v));
    });
    connect(vscsimuinstr, &QScrollBar::valueChanged, this, [this](int v) {
        // The body text is placed 50 twips below the title each time, so both labels scroll
        // together.
        lblsimuinstr1->move(lblsimuinstr1->x(), m_titleTop - Twips::px(v));
        lblsimuinstr2->move(lblsimuinstr2->x(), lblsimuinstr1->y() + lblsimuinstr1->height() + Twips::px(50));
    });
    // Horizontal scrolling moves only the body text, to a negative x.
    connect(hscsimuinstr, &QScrollBar::valueChanged, this, [this](int v) { lblsimuinstr2->move(-Twips::px(v), lblsimuinstr2->y()); });
}

void frmsimultor::load() {
    // Cleared here, because LoadSimQuestion refills it only in read-only mode.
    mstrStoredTranscript.clear();
    Modmousescroll::HookWheel(this);
    if (m_opening.maximised) Modresizeform::ResizeForm(this);
    m_qid = m_opening.qid;
    m_readOnly = m_opening.readOnly();
    lblsimuqid->setText(QString::number(m_qid));
    lblsimuqid->adjustSize();
    // Bars are reset to 0 and hidden before the texts are measured, so fitBars works from
    // unscrolled positions.
    for (QScrollBar* b : {vscsimuqus, hscsimuinstr, vscsimuinstr}) {
        b->setValue(0);
        b->hide();
    }
    LoadSimQuestion();
    ShowSimInstructions();
    startConsole();
    // A reopened saved result disables editing, and shows the read-only listing only when the
    // question is incomplete.
    if (m_opening.savedResult) {
        DisableSimControls();
        if (SimRules::incomplete(m_qid)) showListing(true);
    }
    // A review after grading always shows the listing.
    if (m_opening.postGradeReview) {
        DisableSimControls();
        showListing(true);
    }
    // Runs after DisableSimControls, which only renames cmdflash. Whether the button shows depends
    // on the question having an explanation.
    SetFlashCardVisibility();
    // In exam mode the answer button is disabled, and the explanation button is hidden even when
    // SetFlashCardVisibility showed it.
    if (m_opening.examMode) {
        cmdShowAns->setEnabled(false);
        cmdflash->hide();
    }
    // Sets the button's normal colour and, outside read-only mode, hides the listing.
    setShowAnswer(false);
}

void frmsimultor::LoadSimQuestion() {
    QSqlQuery q = Db::select(QStringLiteral("SELECT Simuqname FROM Simulator_Confpath WHERE Qid = ?"), {m_qid});
    if (q.next()) lblsimuqus->setText(q.value(0).toString());
    // Filled here so that startConsole, which load() calls next, can show it.
    if (m_readOnly) mstrStoredTranscript = storedSessionText(m_opening, m_qid);
    // The wrap width is the frame's width less 1000 twips, but at least one pixel. heightForWidth
    // then gives the wrapped height that fitBars compares with the frame.
    const int width = std::max(1, Twips::px(Twips::fromPx(frasimuqus->width()) - 1000));
    lblsimuqus->resize(width, lblsimuqus->heightForWidth(width));
    // The unscrolled top is the base that the vertical bar's handler subtracts from.
    m_questionTop = lblsimuqus->y();
    fitBars();
}

void frmsimultor::ShowSimInstructions() {
    lblsimuinstr2->setText(kInstructions);
    const int width = std::max(1, Twips::px(Twips::fromPx(Frasimuinstr->width()) - 600));
    lblsimuinstr2->resize(width, lblsimuinstr2->heightForWidth(width));
    m_titleTop = lblsimuinstr1->y();
    fitBars();
}

void frmsimultor::fitBars() {
    auto fit = [](QScrollBar* b, int overflowPx) {
        if (overflowPx > 0) {
            // The maximum is the overflow in pixels converted to twips, so the bar's range matches
            // the twips its handler converts back.
            b->setMaximum(Twips::fromPx(overflowPx));
            b->show();
        } else {
            b->setValue(0);
            b->hide();
        }
    };
    fit(vscsimuqus, lblsimuqus->y() + lblsimuqus->height() - frasimuqus->height());
    fit(vscsimuinstr, lblsimuinstr2->y() + lblsimuinstr2->height() - Frasimuinstr->height());
    const int over = lblsimuinstr2->x() + lblsimuinstr2->width() - Frasimuinstr->width();
    if (over > 0) {
        // The horizontal maximum is the label's whole right edge in twips, less one page step and
        // one, with a floor of 0. It is not the overflow alone.
        hscsimuinstr->setMaximum(std::max(0, Twips::fromPx(lblsimuinstr2->x() + lblsimuinstr2->width()) - hscsimuinstr->pageStep() - 1));
        hscsimuinstr->show();
    } else {
        hscsimuinstr->setValue(0);
        hscsimuinstr->hide();
    }
}

void frmsimultor::startConsole() {
    // A read-only console shows the stored text and skips the configuration file and the device
    // names.
    if (m_readOnly) {
        m_console->showStored(mstrStoredTranscript);
        return;
    }
    QString startingText, unopened;
    const QString conf = Db::scalar(QStringLiteral("SELECT Exp_Conf FROM Simulator_Confpath WHERE Qid = ?"), {m_qid}).toString();
    // "NA" or an empty path means no starting configuration. A file that cannot be opened is
    // passed to the console with its error string.
    if (!conf.isEmpty() && conf != QLatin1String("NA")) {
        QFile f(Platform::programFolder() + u'/' + Platform::toNativeSeparators(conf));
        if (f.open(QIODevice::ReadOnly)) startingText = QString::fromUtf8(f.readAll());
        else unopened = QStringLiteral("%1 (%2)").arg(conf, f.errorString());
    }
    // Device names keep step order, each listed once. For example, steps on R1, R2, R1 give R1,
    // R2.
    QStringList names;
    for (const SimRules::Step& s : SimRules::steps(m_qid))
        if (!names.contains(s.device)) names << s.device;
    m_console->startConsole(startingText, names, SimRules::recordedName(m_qid).isEmpty() ? QString() : kRecordedNotice, unopened);
    if (m_console->count() > 0) m_console->setCurrentIndex(0);
}

void frmsimultor::DisableSimControls() {
    // Exhibit, Show Answer, Reset and Save are disabled; Cancel and the explanation button stay
    // usable.
    for (QWidget* w : {static_cast<QWidget*>(cmdsimuexhibit), static_cast<QWidget*>(cmdShowAns), static_cast<QWidget*>(cmdreset),
                       static_cast<QWidget*>(cmdsaveclose)})
        w->setEnabled(false);
    lbltime->hide();
    cmdflash->setText(QStringLiteral("Explanation"));
}

void frmsimultor::SetFlashCardVisibility() {
    QSqlQuery q = Db::select(QStringLiteral("SELECT Expln FROM Questions WHERE QId = ?"), {m_qid});
    // No row, a null value, "NA" or an empty text all leave the button hidden.
    if (!q.next() || q.value(0).isNull()) return;
    const QString e = q.value(0).toString();
    if (e != QLatin1String("NA") && !e.isEmpty()) cmdflash->show();
}

void frmsimultor::showListing(bool readOnly) {
    // CRLF line ends become LF before the text reaches the plain-text pane.
    txtlisting->setPlainText(SimRules::listing(m_qid, readOnly).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (txtlisting->isHidden()) {
        txtlisting->show();
        // Only on first show is the listing given a third of the splitter. For example, 300 pixels
        // with a 5-pixel handle leave 295, split into 196 and 99.
        const int h = splconsole->height() - splconsole->handleWidth();
        splconsole->setSizes({h * 2 / 3, h - h * 2 / 3});
    }
}

void frmsimultor::setShowAnswer(bool on) {
    m_showAnswerOn = on;
    QPalette p = cmdShowAns->palette();
    p.setColor(QPalette::Button, on ? QColor(255, 255, 255) : QApplication::palette().color(QPalette::Button));
    cmdShowAns->setPalette(p);
    // In read-only modes the listing stays visible, since load() shows it there on purpose.
    if (!on && !m_readOnly) txtlisting->hide();
}

void frmsimultor::cmdShowAns_Click() {
    // The button toggles, so a second click hides the listing again.
    if (m_showAnswerOn) {
        setShowAnswer(false);
        return;
    }
    setShowAnswer(true);
    showListing(false);
}

void frmsimultor::cmdreset_Click() {
    if (m_showAnswerOn) setShowAnswer(false);
    // The question box runs its own event loop, and the window may be unloaded during it, for
    // example at time-out. self is checked once it returns.
    QPointer<frmsimultor> self(this);
    const bool yes = MsgBox::question(QStringLiteral("Do you want to reset the answers"), QStringLiteral("Reset"));
    if (!self || !yes) return;
    ActionReport report(QStringLiteral("the question"), QStringLiteral("the reset"));
    // A failed reset leaves the console as it was; a successful one restarts it from the
    // configuration.
    if (!SimRules::reset(m_qid)) return;
    startConsole();
}

bool frmsimultor::saveTranscript() {
    ActionReport report(QStringLiteral("the question"), QStringLiteral("the transcript"));
    // An empty message means the save succeeded.
    const QString message = SimRules::saveMessage(SimRules::save(m_qid, m_console->transcript()));
    if (message.isEmpty()) return true;
    report.saidByWindow();
    MsgBox::information(message, QStringLiteral("Simulator"));
    return false;
}

void frmsimultor::cmdsaveclose_Click() {
    QPointer<frmsimultor> self(this);
    // A failed save keeps the window open with the console as it was.
    if (!saveTranscript() || !self) return;
    Windows::unload<frmsimultor>();
}

void frmsimultor::closeAtTimeOut() {
    QPointer<frmsimultor> self(this);
    // A read-only window has nothing to save. If the save fails, its message is shown, and the
    // window still closes.
    if (!m_readOnly) saveTranscript();
    if (self) cmdcancel_Click();
}

void frmsimultor::cmdcancel_Click() { Windows::unload<frmsimultor>(); }

void frmsimultor::cmdflash_Click() { SimExplanation::show(m_opening); }

void frmsimultor::reject() { cmdcancel_Click(); }

void frmsimultor::closeEvent(QCloseEvent* e) {
    // The close box does not close the window directly; it goes through Cancel, like Escape.
    e->ignore();
    cmdcancel_Click();
}

void frmsimultor::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) {
    // The frames decide; over anything else the wheel does nothing (the caption stays).
    for (QWidget* f : {static_cast<QWidget*>(fraqid), static_cast<QWidget*>(frasimuqus), static_cast<QWidget*>(Frasimuinstr),
                       static_cast<QWidget*>(frasimuactx)}) {
        // The first visible frame under the pointer takes the wheel; only the question and
        // instruction frames scroll.
        if (f->isVisible() && Modmousescroll::PointInWindow(f, Xpos, Ypos)) {
            FrameZoom(f, MouseKeys, Rotation, Xpos, Ypos);
            return;
        }
    }
}

void frmsimultor::FrameZoom(QWidget* fram, int, int Rotation, int, int) {
    if (fram == frasimuqus) WheelScrollBar(vscsimuqus, Rotation);
    else if (fram == Frasimuinstr) WheelScrollBar(vscsimuinstr, Rotation);
}

void frmsimultor::WheelScrollBar(QScrollBar* b, int Rotation) {
    if (!b || b->isHidden()) return;
    int v = b->value();
    // A negative rotation moves down 350 twips and stops at the maximum. For example, value 600
    // with maximum 800 becomes 800.
    if (Rotation < 0) v = v + 350 >= b->maximum() ? b->maximum() : v + 350;
    else v = v - 350 <= b->minimum() ? b->minimum() + 10 : v - 350;
    b->setValue(std::clamp(v, b->minimum(), b->maximum()));
}

void frmsimultor::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (!isMinimized()) Form_Resize();
}

void frmsimultor::Form_Resize() {
    // m_resizing blocks re-entry from resizes that this method itself causes. A null lblsimuqus
    // means the controls are not built yet.
    if (m_resizing || !lblsimuqus) return;
    m_resizing = true;
    Modresizeform::ResizeForm(this);
    // Each page is refitted to its scroll area after the relayout has moved the frames.
    fitPage(lblsimuqus->parentWidget());
    fitPage(lblsimuinstr2->parentWidget());
    // Scrolling returns to the top, because label positions are recomputed from their unscrolled
    // tops.
    for (QScrollBar* b : {vscsimuqus, vscsimuinstr, hscsimuinstr}) b->setValue(0);
    lblsimuqid->adjustSize();
    lbltime->adjustSize();
    int width = std::max(1, Twips::px(Twips::fromPx(Frasimuinstr->width()) - 600));
    lblsimuinstr2->resize(width, lblsimuinstr2->heightForWidth(width));
    width = std::max(1, Twips::px(Twips::fromPx(frasimuqus->width()) - 1000));
    lblsimuqus->resize(width, lblsimuqus->heightForWidth(width));
    lblsimuinstr1->adjustSize();
    m_questionTop = lblsimuqus->y();
    m_titleTop = lblsimuinstr1->y();
    fitBars();
    m_resizing = false;
}

void frmsimultor::showFor(const ChildWindows::Opening& opening) {
    // Loading records the window, so the time and time-out operations can find it while exec runs.
    frmsimultor* w = Windows::load<frmsimultor>(opening);
    QPointer<frmsimultor> guard(w);
    if (opening.maximised) w->setWindowState(Qt::WindowMaximized);
    else Windows::centreOnScreen(w);
    w->exec();
    // If the window still exists after exec, for example because it was hidden without an unload,
    // it is unloaded here.
    if (guard) Windows::unload<frmsimultor>();
}

void frmsimultor::install() {
    ChildWindows::Ops ops;
    ops.show = &frmsimultor::showFor;
    ops.setRemainingTime = [](const QString& t) {
        if (frmsimultor* w = Windows::find<frmsimultor>()) {
            w->lbltime->setText(t);
            w->lbltime->adjustSize();
        }
    };
    ops.closeAtTimeOut = [] {
        // An open explanation and any message boxes close first, so nothing stays open over the
        // window when it saves and closes.
        SimExplanation::closeIfOpen();
        MsgBox::closeAll();
        // The commands typed are the candidate's answer: saved and checked before grading.
        if (frmsimultor* w = Windows::find<frmsimultor>()) w->closeAtTimeOut();
    };
    ops.unload = [] { Windows::unload<frmsimultor>(); };
    ChildWindows::install(ChildWindows::Kind::Simulation, ops);
}

#include "frmgrade.h"

#include "db/database.h"
#include "exam/frmexam.h"
#include "exam/childwindows.h"
#include "grading/reportprinting.h"
#include "grading/saving.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "setup/frmabout.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "ui/actionreport.h"
#include "ui/banner.h"
#include "ui/controls.h"
#include "ui/modresizeform.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

using namespace Module1;

namespace {

const QColor kGreen(0, 192, 0);
const QColor kRed(255, 0, 0);
const QColor kGrey(192, 192, 192);
const QColor kPurple(192, 0, 192);

// The grid's headings, padded with the blanks that give each column its width.
const char* const kHeadings[] = {" S.No                ",
                                 "Category                                                                            ",
                                 "Score obtained                 "};

const QString kMissingConfig =
    QStringLiteral("The exam configuration is missing, so the pass mark and the maximum score are not known.");

QFont labelFont() { return QFont(QStringLiteral("Book Antiqua"), 11); }

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(labelFont());
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->move(Twips::px(left), Twips::px(top));
    l->adjustSize();
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect r) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(labelFont());
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

QFrame* frame(QWidget* parent, const char* name, QRect r, QFrame::Shape shape = QFrame::NoFrame) {
    auto* f = new QFrame(parent);
    if (name) f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(shape);
    f->setGeometry(r);
    return f;
}

QFrame* colourBox(QWidget* parent, const char* name, QRect r, const QColor& colour) {
    QFrame* f = frame(parent, name, r);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, colour);
    f->setPalette(p);
    return f;
}

void setBackground(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

void setForeground(QLabel* l, const QColor& colour) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
}

// The percentage ruler under the bar: a tick for every percent and a long one with
// its number every ten, each at the bar's own scale from the ruler's left edge, so
// the bar's end and the pass marker read true against it.
class PercentRuler : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(viewport());
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm(f);
        const int line = fm.ascent();
        auto at = [](int percent) { return Twips::px(Grading::percentTwips(percent, 0)); };
        p.drawLine(0, line, at(100), line);
        for (int i = 0; i <= 100; ++i) {
            const int x = at(i);
            p.drawLine(x, line, x, line - (i % 10 == 0 ? fm.ascent() * 3 / 4 : i % 5 == 0 ? fm.ascent() / 2 : fm.ascent() / 4));
        }
        const int numbers = line + 2;
        for (int i = 0; i <= 100; i += 10) {
            const QString n = QString::number(i);
            const int w = fm.horizontalAdvance(n);
            const int left = std::clamp(at(i) - w / 2, 0, std::max(0, viewport()->width() - w));
            p.drawText(left, numbers + fm.ascent(), n);
        }
        const QString caption = QStringLiteral("Percentage --->");
        p.drawText((at(100) - fm.horizontalAdvance(caption)) / 2, numbers + fm.height() + fm.ascent(), caption);
    }
};

}  // namespace

frmGrade::frmGrade(std::optional<Values> saved) {
    setObjectName(QStringLiteral("frmGrade"));
    setWindowTitle(QStringLiteral("Grade"));
    setFont(QFont(QStringLiteral("Book Antiqua"), 10));  // 9.75 pt in the design
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (saved) {
        m_savedView = true;
        mintScoreObt = saved->scoreObt;
        mintPerObt = saved->perObt;
        mintMaxScore = saved->maxScore;
        mintPassScore = saved->passScore;
        m_savedAs = saved->savedAs;
        m_header = {saved->candidate, saved->exam, saved->date, saved->time};
    } else {
        // The exam just taken: the run state's names and the date and time its start
        // recorded, given the report's forms (the saving names the file by them).
        gvarExDate = Grading::reportDate(gvarExDate);
        gvarExTime = Grading::reportTime(gvarExTime);
        m_header = {gstrCandidateName, gstrExamName, gvarExDate, gvarExTime};
    }
    buildControls();
    Windows::centreOnScreen(this);
    GradeExam();
    m_loading = false;
}

frmGrade::~frmGrade() = default;

void frmGrade::buildControls() {
    menu = CommonMenuBar::build(this, QStringLiteral("&Cert Mode(Linear)"));
    menu.mnuPrintScreen->setObjectName(QStringLiteral("mnuScreen"));
    menu.mnuPrintScreen->setEnabled(true);
    connect(menu.mnuPrintScreen, &QAction::triggered, this, &frmGrade::mnuScreen_Click);
    connect(menu.mnuAbout, &QAction::triggered, this, [] { frmAbout::showFrom(false); });

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    resize(Twips::px(11880), Twips::px(8055) + menuBar()->sizeHint().height());

    // The rectangle around the whole content, behind everything.
    frame(central, "linBorder", Twips::rect(120, 0, 11640, 7920), QFrame::Box);

    Picture1 = new Banner(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Twips::rect(240, 120, 11415, 1095));

    // Header.
    fraRes = frame(central, "fraRes", Twips::rect(240, 1320, 11415, 1095), QFrame::Box);
    lblExamName = label(fraRes, "lblExamName", QStringLiteral(" Exam Name :"), 120, 120);
    lblExamName1 = label(fraRes, "lblExamName1", QStringLiteral("Exam Name"), 1680, 120);
    lblcandname = label(fraRes, "lblcandname", QStringLiteral("Candidate Name :"), 5400, 120);
    lblCandName1 = label(fraRes, "lblCandName1", QStringLiteral("Candidate Name"), 7440, 120);
    lblDate = label(fraRes, "lblDate", QStringLiteral("Date : "), 240, 600);
    lblDate1 = label(fraRes, "lblDate1", QStringLiteral("Date"), 1680, 600);
    lblTime = label(fraRes, "lblTime", QStringLiteral("Time : "), 5400, 600);
    lblTime1 = label(fraRes, "lblTime1", QStringLiteral("Time"), 7560, 600);
    lblResult = label(fraRes, "lblResult", QStringLiteral("Result :"), 9240, 480);
    lblResultDsip = label(fraRes, "lblResultDsip", QStringLiteral(" Pass"), 10200, 480);
    {
        QFont f = labelFont();
        f.setBold(true);
        lblResultDsip->setFont(f);
        lblResultDsip->adjustSize();
    }

    // Score: one box around three frames; the middle one holds the bar, the scale and the values.
    frame(central, "linScore", Twips::rect(240, 2520, 11415, 1935), QFrame::Box);
    Frame4 = frame(central, "Frame4", Twips::rect(255, 2535, 585, 1905));
    Frame1 = frame(central, "Frame1", Twips::rect(840, 2535, 10200, 1905));
    Frame3 = frame(central, "Frame3", Twips::rect(11040, 2535, 600, 1905));

    rtfScale = new PercentRuler(Frame1);
    rtfScale->setObjectName(QStringLiteral("rtfScale"));
    // Wide enough for the "100" centred under the ruler's last tick.
    rtfScale->setGeometry(Twips::rect(300, 960, 6255, 855));
    rtfScale->setReadOnly(true);
    rtfScale->setFrameShape(QFrame::NoFrame);
    rtfScale->setLineWrapMode(QTextEdit::NoWrap);
    rtfScale->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfScale->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfScale->setTextInteractionFlags(Qt::NoTextInteraction);
    rtfScale->setFocusPolicy(Qt::NoFocus);
    rtfScale->document()->setDocumentMargin(0);
    rtfScale->viewport()->setAutoFillBackground(false);
    rtfScale->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));

    rtfPass = colourBox(Frame1, "rtfPass", Twips::rect(240, 620, 195, 345), kGreen);
    rtfFail = colourBox(Frame1, "rtfFail", Twips::rect(855, 620, 195, 345), kGrey);
    RichTextBox1 = colourBox(Frame1, "RichTextBox1", Twips::rect(960, 600, 30, 450), kPurple);
    lblMaxScore = label(Frame1, "lblMaxScore", QStringLiteral("Maximum Score : "), 7080, 120);
    lblPassScore = label(Frame1, "lblPassScore", QStringLiteral("Pass Score : "), 7080, 720);
    lblScoreObt = label(Frame1, "lblScoreObt", QStringLiteral("Score Obtained : "), 7080, 1320);

    // Categories.
    fraScore = new QGroupBox(QStringLiteral("Category Wise Scoring"), central);
    fraScore->setObjectName(QStringLiteral("fraScore"));
    fraScore->setFont(labelFont());
    fraScore->setGeometry(Twips::rect(240, 4560, 11415, 2295));
    msgReview = new QTableWidget(0, 3, fraScore);
    msgReview->setObjectName(QStringLiteral("msgReview"));
    msgReview->setFont(font());
    msgReview->setGeometry(Twips::rect(600, 360, 10215, 1695));
    msgReview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgReview->setSelectionMode(QAbstractItemView::NoSelection);
    msgReview->setFocusPolicy(Qt::NoFocus);
    msgReview->verticalHeader()->hide();
    // Rows as tall as the text, so a whole exam's categories show with little scrolling.
    msgReview->verticalHeader()->setMinimumSectionSize(1);
    msgReview->verticalHeader()->setDefaultSectionSize(msgReview->fontMetrics().height() + 4);
    msgReview->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msgReview->horizontalHeader()->setSectionsClickable(false);
    msgReview->horizontalHeader()->setStretchLastSection(true);
    {
        QStringList headings;
        const QFontMetrics fm(msgReview->horizontalHeader()->font());
        for (int c = 0; c < 3; ++c) {
            const QString padded = QString::fromLatin1(kHeadings[c]);
            headings << padded.trimmed();
            msgReview->setColumnWidth(c, fm.horizontalAdvance(padded) + 12);
        }
        msgReview->setHorizontalHeaderLabels(headings);
    }

    // Buttons.
    Frame5 = frame(central, "Frame5", Twips::rect(240, 6960, 11415, 855), QFrame::Box);
    cmdPrint = button(Frame5, "cmdPrint", QStringLiteral("&Print"), Twips::rect(1680, 240, 1335, 375));
    cmdrevincor = button(Frame5, "cmdrevincor", QStringLiteral("Review Incorrect questions"), Twips::rect(3360, 240, 2895, 375));
    cmdSave = button(Frame5, "cmdSave", QStringLiteral("&Save Results"), Twips::rect(6600, 240, 1935, 375));
    cmdClose = button(Frame5, "cmdClose", QStringLiteral("&Close "), Twips::rect(8880, 240, 1215, 375));
    connect(cmdPrint, &QPushButton::clicked, this, &frmGrade::cmdPrint_Click);
    connect(cmdrevincor, &QPushButton::clicked, this, &frmGrade::cmdrevincor_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmGrade::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmGrade::Unload);
}

// ---- Grading -----------------------------------------------------------------

void frmGrade::GradeExam() {
    gblnPostGradeReview = false;
    if (!m_savedView && gstrWinState.toInt() == 2) Modresizeform::ResizeForm(this);

    // A reopened result is shown as it was saved: nothing of it is written.
    ActionReport report(QStringLiteral("a question of the exam"), QStringLiteral("the result of each question"));
    m_outcome = Grading::GradeExam(!m_savedView);
    fillCategoryTable();
    report.report();

    report.setReadSubject(QStringLiteral("the pass mark"));
    const std::optional<Grading::Config> config = Grading::readConfig();
    // A pass mark that could not be read is reported as such, once.
    if (!config && !report.failed()) MsgBox::information(kMissingConfig, QStringLiteral("Grade"));
    if (!m_savedView) {
        const Grading::Config c = config.value_or(Grading::Config{});
        Grading::Scores s;
        if (gblnExamMode) {
            s = Grading::examModeScores(m_outcome.score, m_outcome.examSize, c);
            gintGradePoints = s.gradePoints;
        } else {
            s = Grading::learnModeScores(m_outcome.score, m_outcome.questions, c);
        }
        mintScoreObt = s.scoreObt;
        mintPerObt = s.perObt;
        mintMaxScore = s.maxScore;
        mintPassScore = s.passScore;
    }
    showScoreLabels();
    showMarkerAndResult(config);
    showScaleAndBar();
    showHeader();
    if (m_savedView) {
        cmdSave->setText(QStringLiteral("&Review Questions"));
        cmdrevincor->hide();
    }
}

void frmGrade::fillCategoryTable() {
    msgReview->setRowCount(int(m_outcome.rows.size()));
    for (int r = 0; r < m_outcome.rows.size(); ++r) {
        const Grading::CategoryRow& row = m_outcome.rows[r];
        const QString cells[] = {QString::number(row.serial), row.name, QString::number(row.percent)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            msgReview->setItem(r, c, item);
        }
    }
}

void frmGrade::showScoreLabels() {
    lblScoreObt->setText(QStringLiteral("Score Obtained : ") + QString::number(mintScoreObt));
    lblPassScore->setText(QStringLiteral("Pass Score : ") + QString::number(mintPassScore));
    lblMaxScore->setText(QStringLiteral("Maximum Score : ") + QString::number(mintMaxScore));
    for (QLabel* l : {lblScoreObt, lblPassScore, lblMaxScore}) l->adjustSize();
}

void frmGrade::showMarkerAndResult(const std::optional<Grading::Config>& config) {
    if (!config) {
        // Without a pass mark there is no result to show.
        mstrResult.clear();
        lblResultDsip->clear();
        return;
    }
    RichTextBox1->move(Twips::px(Grading::markerLeftTwips(config->passPercentage, Twips::fromPx(rtfScale->x()))), RichTextBox1->y());
    if (!Grading::passed(mintPerObt, config->passPercentage)) {
        mstrResult = QStringLiteral("Fail");
        lblResultDsip->setText(QStringLiteral("FAIL"));
        setForeground(lblResultDsip, kRed);
        setBackground(rtfPass, kRed);
    } else {
        mstrResult = QStringLiteral("Pass");
        lblResultDsip->setText(QStringLiteral("PASS"));
        setForeground(lblResultDsip, kGreen);
    }
    lblResultDsip->adjustSize();
}

void frmGrade::showScaleAndBar() {
    rtfScale->clear();
    rtfScale->viewport()->update();
    const Grading::Bar bar = Grading::barGeometry(mintPerObt, Twips::fromPx(rtfScale->x()));
    rtfPass->setVisible(bar.passShown);
    rtfFail->setVisible(bar.failShown);
    if (bar.passShown) rtfPass->setGeometry(Twips::px(bar.passLeft), rtfPass->y(), Twips::px(bar.passWidth), rtfPass->height());
    if (bar.failShown) rtfFail->setGeometry(Twips::px(bar.failLeft), rtfFail->y(), Twips::px(bar.failWidth), rtfFail->height());
    RichTextBox1->raise();
}

void frmGrade::showHeader() {
    lblCandName1->setText(m_header.candidate);
    lblExamName1->setText(m_header.exam);
    lblExamName1->setToolTip(Controls::plainToolTip(m_header.exam));
    lblDate1->setText(Grading::reportDate(m_header.date));
    lblTime1->setText(Grading::reportTime(m_header.time));
    autoSizeLabels();
}

void frmGrade::showResultWord(const QString& word) {
    lblResultDsip->setText(word);
    if (word == QLatin1String("Pass")) setForeground(lblResultDsip, kGreen);
    else if (word == QLatin1String("Fail")) setForeground(lblResultDsip, kRed);
    lblResultDsip->adjustSize();
}

// ---- Layout --------------------------------------------------------------------

void frmGrade::autoSizeLabels() {
    for (QLabel* l : {lblResultDsip, lblScoreObt, lblMaxScore, lblPassScore, lblDate1, lblTime1}) l->adjustSize();
    // The names fill the room up to the next caption; a longer one is cut short, whole in its tooltip.
    const int gap = Twips::px(120);
    auto fit = [&](QLabel* l, int right, const QString& text) {
        const int room = std::max(0, right - gap - l->x());
        const QFontMetrics fm(l->font());
        l->setText(fm.horizontalAdvance(text) <= room ? text : fm.elidedText(text, Qt::ElideRight, room));
        l->adjustSize();
    };
    fit(lblExamName1, lblcandname->x(), m_header.exam);
    fit(lblCandName1, fraRes->width(), m_header.candidate);
    lblCandName1->setToolTip(Controls::plainToolTip(m_header.candidate));
}

void frmGrade::Form_Resize() {
    Modresizeform::ResizeForm(this);
    autoSizeLabels();
    const Qt::WindowStates state = windowState();
    gstrWinState = state.testFlag(Qt::WindowMinimized)                                                  ? QStringLiteral("1")
                   : state.testFlag(Qt::WindowMaximized) || state.testFlag(Qt::WindowFullScreen) ? QStringLiteral("2")
                                                                                                   : QStringLiteral("0");
}

void frmGrade::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!m_closing) Form_Resize();
}

void frmGrade::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising and restoring need not change the size, so they raise no resize.
    if (event->type() == QEvent::WindowStateChange && !m_closing && !m_loading) Form_Resize();
}

void frmGrade::applyWindowState(const QString& state) {
    const Qt::WindowStates keep = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == QLatin1String("2")) setWindowState(keep | Qt::WindowMaximized);
    else if (state == QLatin1String("1")) setWindowState(keep | Qt::WindowMinimized);
    else setWindowState(keep);
}

// ---- Buttons -------------------------------------------------------------------

void frmGrade::cmdrevincor_Click() {
    gblnPostGradeReview = true;
    ActionReport report(QStringLiteral("the incorrect questions"));
    const int incorrect = Db::scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE Incorrect = 1"), {}, 0).toInt();
    if (incorrect == 0) {
        if (report.failed()) {
            report.report();
            gblnPostGradeReview = false;
            return;
        }
        MsgBox::plain(QStringLiteral("Incorrect questions are not available"));
        gblnPostGradeReview = false;
        return;
    }
    showExamReadOnly();
}

void frmGrade::showExamReadOnly() {
    // The window's load reads the mode: read-only, with Close for End Exam and no
    // review list in a saved result.
    frmExam* exam = Windows::load<frmExam>();
    QPointer<frmExam> guard(exam);
    if (m_savedView) {
        // Every question of the saved result, modal over the report and maximised as
        // for an exam, under the saved exam's name.
        exam->showExamName(m_header.exam);
        exam->showSavedResult(m_savedAs);
        const Qt::WindowStates shown = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        exam->setWindowState((exam->windowState() & ~shown) | Qt::WindowMaximized);
        exam->ShowModally();
        return;
    }
    // The incorrect questions, walked from the first, in the report's window state.
    const Qt::WindowStates state = windowState();
    exam->rev_incorrectques();
    if (!guard) return;
    if (state.testFlag(Qt::WindowMaximized)) exam->showMaximized();
    else if (state.testFlag(Qt::WindowMinimized)) exam->showMinimized();
    else exam->showNormal();
    exam->raise();
    exam->activateWindow();
}

void frmGrade::cmdSave_Click() {
    if (m_savedView) showExamReadOnly();
    else m_savedAs = SavedResults::SaveResult({mintScoreObt, mintPassScore, mintMaxScore, mintPerObt, mstrResult}, m_savedAs);
}

QImage frmGrade::clientImage() { return centralWidget()->grab().toImage(); }

// ---- The printout ---------------------------------------------------------------
//
// The report as the window shows it down to the category table, then the table with
// every category row (the window's grid may show only some), closed by the frame
// around the whole; the buttons are left out.

QSize frmGrade::printSize() const {
    const int rows = msgReview->rowCount();
    const int tableBottom = fraScore->y() + msgReview->y() + msgReview->horizontalHeader()->sizeHint().height() +
                            rows * msgReview->verticalHeader()->defaultSectionSize();
    const int below = fraScore->height() - msgReview->y() - msgReview->height();
    const int boxBottom = std::max(fraScore->y() + fraScore->height(), tableBottom + below);
    return {centralWidget()->width(), boxBottom + Twips::px(120)};
}

void frmGrade::paintReport(QPainter& p) {
    // Texts at the size they have on screen, whatever the resolution painted on.
    auto asOnScreen = [](QFont f) {
        f.setPixelSize(QFontInfo(f).pixelSize());
        return f;
    };
    const QSize size = printSize();
    QWidget* border = centralWidget()->findChild<QFrame*>(QStringLiteral("linBorder"));
    const int split = fraScore->y();
    // Down to the table the window itself draws, as a picture sharp at the paper's
    // scale (within reason); its own frame is drawn whole below.
    const double fine = std::clamp(p.worldTransform().m11(), 1.0, 4.0);
    QImage top((QSizeF(size.width(), split) * fine).toSize(), QImage::Format_RGB32);
    top.fill(Qt::white);
    {
        QPainter tp(&top);
        tp.setRenderHint(QPainter::TextAntialiasing);
        tp.scale(fine, fine);
        if (border) border->hide();
        centralWidget()->render(&tp, QPoint(0, 0), QRegion(0, 0, size.width(), split), QWidget::DrawChildren);
        if (border) border->show();
    }
    p.drawImage(QRect(0, 0, size.width(), split), top);

    p.save();
    p.setPen(palette().color(QPalette::WindowText));
    const int boxBottom = size.height() - Twips::px(120);
    // The category box with its caption on the top line.
    p.setFont(asOnScreen(fraScore->font()));
    const QFontMetrics titleFm(fraScore->font());
    const QRect box(fraScore->x(), split + titleFm.height() / 2, fraScore->width() - 1, boxBottom - split - titleFm.height() / 2);
    p.drawRect(box);
    const QString title = fraScore->title();
    const QRect titleRect(box.x() + 8, split, titleFm.horizontalAdvance(title) + 8, titleFm.height());
    p.fillRect(titleRect, Qt::white);
    p.drawText(titleRect, Qt::AlignCenter, title);

    // The table: headings, then every row.
    const int left = fraScore->x() + msgReview->x();
    const int width = msgReview->width();
    const int headHeight = msgReview->horizontalHeader()->sizeHint().height();
    const int rowHeight = msgReview->verticalHeader()->defaultSectionSize();
    int columns[4] = {left, 0, 0, left + width};
    columns[1] = columns[0] + msgReview->columnWidth(0);
    columns[2] = columns[1] + msgReview->columnWidth(1);
    int y = fraScore->y() + msgReview->y();
    auto rowOf = [&](const QStringList& cells, int height, bool heading) {
        const QRect whole(left, y, width, height);
        if (heading) p.fillRect(whole, QColor(235, 235, 235));
        for (int c = 0; c < 3; ++c) {
            const QRect cell(columns[c], y, columns[c + 1] - columns[c], height);
            p.drawRect(cell);
            p.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, cells[c]);
        }
        y += height;
    };
    p.setFont(asOnScreen(msgReview->horizontalHeader()->font()));
    QStringList headings;
    for (int c = 0; c < 3; ++c) headings << msgReview->horizontalHeaderItem(c)->text();
    rowOf(headings, headHeight, true);
    p.setFont(asOnScreen(msgReview->font()));
    for (int r = 0; r < msgReview->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c) cells << (msgReview->item(r, c) ? msgReview->item(r, c)->text() : QString());
        rowOf(cells, rowHeight, false);
    }
    if (border) p.drawRect(border->x(), border->y(), border->width() - 1, size.height() - border->y() - 1);
    p.restore();
}

void frmGrade::cmdPrint_Click() {
    QPointer<frmGrade> self(this);
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinting::proposeFile(printer, SavedResults::resultName(m_savedAs));
    if (!ReportPrinting::choosePrinter(printer, this)) return;
    if (!self) return;
    // Printed once; copies are for Print Screen.
    printer.setCopyCount(1);
    if (!ReportPrinting::printScaled(printer, printSize(), [this](QPainter& p) { paintReport(p); })) {
        MsgBox::plain(QString::number(ReportPrinting::kPrinterErrorNumber) + QLatin1Char('-') +
                      ReportPrinting::kPrinterErrorDescription + QStringLiteral("Please connect the Printer"));
        return;
    }
    Frame5->setVisible(true);
}

void frmGrade::mnuScreen_Click() {
    QPointer<frmGrade> self(this);
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinting::proposeFile(printer, SavedResults::resultName(m_savedAs));
    if (!ReportPrinting::choosePrinter(printer, this) || !self) return;
    const int pages = ReportPrinting::pagesForCopies(printer);
    // Print Screen fails silently.
    ReportPrinting::printImage(printer, clientImage(), pages);
}

// ---- Closing -------------------------------------------------------------------

void frmGrade::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    Unload();
}

void frmGrade::Unload() {
    if (m_closing) return;
    m_closing = true;
    gblnExamMode = false;
    ChildWindows::unload(ChildWindows::Kind::Simulation);
    if (frmExam* exam = Windows::find<frmExam>()) exam->tmrExamTime->stop();
    Windows::unload<frmExam>();
    if (gblnSavedResult) Handover::ShowSavedResults();
    else Handover::ShowLoginWindow();
    Windows::unload<frmGrade>();
}

// ---- The exam window's hand-over ------------------------------------------------

namespace {

frmGrade* loadedReport() {
    frmGrade* g = Windows::find<frmGrade>();
    return g && !g->closing() ? g : nullptr;
}

void openReport(const QString& winState, bool reviewIncorrectAllowed) {
    frmGrade* g = Windows::load<frmGrade>();
    if (!reviewIncorrectAllowed) g->cmdrevincor->setEnabled(false);
    g->applyWindowState(winState);
    g->show();
    g->raise();
    g->activateWindow();
}

}  // namespace

void frmGrade::install() {
    ScoreReport::installHooks({&openReport,
                               [](const QString& winState) {
                                   if (frmGrade* g = loadedReport()) g->applyWindowState(winState);
                               },
                               [] {
                                   if (frmGrade* g = loadedReport()) g->Unload();
                               }});
}

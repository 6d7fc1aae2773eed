#include "frmReview.h"

#include "exam/childwindows.h"
#include "exam/frmexam.h"
#include "grading/reviewrules.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "ui/controls.h"
#include "platform/windows.h"
#include "setup/designsize.h"
#include "setup/frmabout.h"
#include "startup/helpexit.h"
#include "startup/module1.h"
#include "ui/actionreport.h"
#include "ui/banner.h"
#include "ui/answercolours.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QAbstractTableModel>
#include <QHash>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

using namespace Module1;

namespace {

// The grid would scroll itself three rows per notch; its turns up and down go on to
// the window instead, whose wheel handling pages the grid. Sideways turns stay the grid's.
class WheelToWindow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel || static_cast<QWheelEvent*>(event)->angleDelta().y() == 0) return false;
        event->ignore();
        return true;
    }
};

const QColor& kBookmarked = AnswerColours::kWrong;
const QString kBookmarkedEntry = QStringLiteral("Bookmarked Questions only");
const QString kUnansweredEntry = QStringLiteral("Unanswered Questions only");
const QString kIncorrectEntry = QStringLiteral("Incorrect Questions only");
const QString kRowTip = QStringLiteral("Please Double click to go to that question.");
constexpr int kMarkSize = 16;

using Controls::label;

QFrame* box(QWidget* parent, const char* name, QRect r) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(r);
    return f;
}

using Controls::button;

// A text that fits its label's width, the whole text in the tooltip when cut.
void setFitted(QLabel* l, const QString& text, int width) {
    const QString shown = l->fontMetrics().elidedText(text, Qt::ElideRight, width);
    l->setText(shown);
    l->setToolTip(shown == text ? QString() : Controls::plainToolTip(text));
    l->adjustSize();
}

// The mark picture drawn at the grid's size; an empty pixmap when the file is missing or unreadable.
QPixmap markPicture(bool answered) {
    const QString path = frmReview::markPicturePath(answered);
    if (!QFile::exists(path)) return {};
    QSvgRenderer svg(path);
    if (!svg.isValid()) return {};
    QPixmap pm(kMarkSize, kMarkSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}

// The mark stands in the middle of its cell.
class CentredMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->decorationAlignment = Qt::AlignCenter;
    }
};

// The exam's rows as the grid shows them: read once at opening, drawn only where seen
// (a name is read when its row is first drawn), so a long exam costs the rows on screen.
class ReviewModel : public QAbstractTableModel {
public:
    ReviewModel(QVector<ReviewRules::Row> rows, bool examMode, QObject* parent)
        : QAbstractTableModel(parent), m_rows(std::move(rows)), m_examMode(examMode), m_marks{markPicture(false), markPicture(true)} {}

    static const QStringList& headers() {
        static const QStringList h{QStringLiteral(" S.No "), QStringLiteral("QID "), QStringLiteral("Question"),
                                   QStringLiteral("Attempted")};
        return h;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4) return headers()[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= m_rows.size()) return {};
        const ReviewRules::Row& r = m_rows[index.row()];
        const int c = index.column();
        switch (role) {
        case Qt::DisplayRole:
            if (c == 0) return QString::number(r.index);
            if (c == 1) return QString::number(r.qid);
            if (c == 2) {
                if (!r.found) return QString();
                auto name = m_names.constFind(r.qid);
                if (name == m_names.cend())
                    name = m_names.insert(r.qid, ReviewRules::questionName(r.qid).replace(u'\n', u' ').remove(u'\r'));
                return *name;
            }
            return QString();
        case Qt::ToolTipRole:
            return kRowTip;
        case Qt::BackgroundRole:
            if (ReviewRules::shownBookmarked(r, m_examMode)) return QBrush(kBookmarked);
            return {};
        case Qt::DecorationRole:
            if (c == 3 && r.answered && !m_marks[*r.answered ? 1 : 0].isNull()) return m_marks[*r.answered ? 1 : 0];
            return {};
        case frmReview::kAnsweredRole:
            if (c == 3 && r.answered) return *r.answered;
            return {};
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    QVector<ReviewRules::Row> m_rows;
    mutable QHash<int, QString> m_names;  // by question, of the rows drawn so far
    bool m_examMode;
    QPixmap m_marks[2];
};

}  // namespace

frmReview::frmReview() {
    setObjectName(QStringLiteral("frmReview"));
    setWindowTitle(QStringLiteral("Review "));
    setFont(QFont(QStringLiteral("Book Antiqua"), 10));  // 9.75 pt in the design
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls();
    load();
    SetupWindows::showEveryControl(this);
    Windows::centreOnScreen(this);
}

frmReview::~frmReview() {
    Modmousescroll::UnhookWheel(this);
    if (m_loop) m_loop->quit();
}

void frmReview::buildControls() {
    menu = CommonMenuBar::build(this, QStringLiteral("&Cert Mode(Linear)"));
    connect(menu.mnuAbout, &QAction::triggered, this, [] { frmAbout::showFrom(true); });
    // The list belongs to a running exam: Exit asks there first, as End Exam does.
    disconnect(menu.mnuExit, &QAction::triggered, this, nullptr);
    connect(menu.mnuExit, &QAction::triggered, this, [] {
        if (frmExam* exam = Windows::find<frmExam>()) exam->mnuExit_Click();
        else HelpExit::ExitProgram();
    });

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    SetupWindows::fixDesignSize(this, Twips::size(11865, 8265));
    const QFont controls(QStringLiteral("Book Antiqua"), 11);  // 11.25 pt in the design

    auto* frame = box(central, "linFrame", Twips::rect(120, 0, 11640, 7920));
    frame->setFrameShadow(QFrame::Plain);

    auto* picture = new Banner(central);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(Twips::rect(240, 120, 11415, 1095));

    auto* header = box(central, "Frame2", Twips::rect(240, 1200, 11415, 735));
    header->setFont(controls);
    label(header, "lblcandname", QStringLiteral(" Candidate Name :"), 240, 240);
    lblCandName1 = label(header, "lblCandName1", QStringLiteral("Candidate Name"), 2280, 240);
    label(header, "lblExamName", QStringLiteral(" Exam Name :"), 5040, 240);
    lblExamName1 = label(header, "lblExamName1", QStringLiteral("Candidate Name"), 6720, 240);
    lbltime = label(header, "lbltime", QStringLiteral("Time"), 10440, 240);

    fraReview = new QGroupBox(QStringLiteral("Please Click On Questions to Review"), central);
    fraReview->setObjectName(QStringLiteral("fraReview"));
    fraReview->setGeometry(Twips::rect(240, 1920, 11415, 4935));
    fraReview->setFont(controls);
    fraReview->setAutoFillBackground(true);
    QPalette pal = fraReview->palette();
    pal.setColor(QPalette::Window, QColor(212, 208, 200));  // the system's active-border colour
    fraReview->setPalette(pal);

    msgReview = new QTableView(fraReview);
    msgReview->setObjectName(QStringLiteral("msgReview"));
    msgReview->setGeometry(Twips::rect(240, 480, 10695, 3975));
    msgReview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgReview->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgReview->setSelectionMode(QAbstractItemView::SingleSelection);
    msgReview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    msgReview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    msgReview->setWordWrap(false);
    msgReview->verticalHeader()->hide();
    msgReview->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msgReview->horizontalHeader()->setSectionsClickable(false);
    msgReview->setItemDelegateForColumn(3, new CentredMarkDelegate(msgReview));
    msgReview->setIconSize(QSize(kMarkSize, kMarkSize));
    connect(msgReview, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { msgReview_DblClick(index.row()); });
    auto* wheel = new WheelToWindow(msgReview);
    for (QWidget* w : {msgReview->viewport(), static_cast<QWidget*>(msgReview->verticalScrollBar()),
                       static_cast<QWidget*>(msgReview->horizontalScrollBar())})
        w->installEventFilter(wheel);

    lblColor = new QLabel(fraReview);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setGeometry(Twips::rect(7560, 4560, 255, 255));
    lblColor->setAutoFillBackground(true);
    QPalette swatch = lblColor->palette();
    swatch.setColor(QPalette::Window, kBookmarked);
    lblColor->setPalette(swatch);
    label(fraReview, "Label3", QStringLiteral("Indicates BookMarked Questions"), 7920, 4560);

    auto* commands = box(central, "Frame5", Twips::rect(240, 6960, 11415, 855));
    commands->setFont(controls);
    cmdclose = button(commands, "cmdclose", QStringLiteral("&Close"), Twips::rect(960, 240, 1815, 375));
    label(commands, "lblReview", QStringLiteral("Review :"), 4560, 240);
    cmbreview = new QComboBox(commands);
    cmbreview->setObjectName(QStringLiteral("cmbreview"));
    cmbreview->setGeometry(Twips::rect(5520, 240, 3135, 420));
    // The text box shows "[SELECT]"; only picking an entry from the list acts.
    cmbreview->setEditable(true);
    cmbreview->setInsertPolicy(QComboBox::NoInsert);
    cmbreview->setCompleter(nullptr);
    cmbreview->lineEdit()->setReadOnly(true);
    cmdGrade = button(commands, "cmdGrade", QStringLiteral(" &End Exam"), Twips::rect(9240, 240, 1815, 375));

    connect(cmdclose, &QPushButton::clicked, this, &frmReview::cmdclose_Click);
    connect(cmdGrade, &QPushButton::clicked, this, &frmReview::cmdGrade_Click);
    connect(cmbreview, &QComboBox::activated, this, [this](int i) { cmbreview_Click(cmbreview->itemText(i)); });
}

void frmReview::load() {
    FillReviewFilter();
    Modmousescroll::HookWheel(this);
    fillGrid();
    setFitted(lblCandName1, gstrCandidateName, Twips::px(5040 - 2280 - 120));
    setFitted(lblExamName1, gstrExamName, Twips::px(10440 - 6720 - 120));
    gblnRevUnAns = false;
}

void frmReview::FillReviewFilter() {
    cmbreview->addItem(kBookmarkedEntry);
    cmbreview->addItem(kUnansweredEntry);
    if (!gblnExamMode) cmbreview->addItem(kIncorrectEntry);
    cmbreview->setCurrentIndex(-1);
    cmbreview->setEditText(QStringLiteral("[SELECT]"));
}

void frmReview::fillGrid() {
    ActionReport report(QStringLiteral("a question of the exam"), QStringLiteral("the review marks"));
    QVector<ReviewRules::Row> rows = ReviewRules::examRows();
    // The flags first, so the marks below and the walks read the same state. A question
    // that could not be read is not judged: the flags stay as they were, and it is said.
    if (!ReviewRules::writeOpeningFlags(rows, gblnExamMode)) report.report();

    auto* model = new ReviewModel(std::move(rows), gblnExamMode, msgReview);
    QAbstractItemModel* old = msgReview->model();
    msgReview->setModel(model);
    if (old && old->parent() == msgReview) old->deleteLater();

    // The header texts give the columns their widths; the question column is wide.
    const QStringList& headers = ReviewModel::headers();
    const QFontMetrics fm(msgReview->horizontalHeader()->font());
    const int pad = 12;
    msgReview->setColumnWidth(0, fm.horizontalAdvance(headers[0]) + pad);
    msgReview->setColumnWidth(1, fm.horizontalAdvance(headers[1]) + pad);
    msgReview->setColumnWidth(2, fm.horizontalAdvance(headers[2] + QString(114, u' ')) + pad);
    msgReview->setColumnWidth(3, fm.horizontalAdvance(headers[3]) + pad);
}

QString frmReview::markPicturePath(bool answered) {
    return Platform::programFolder() + (answered ? QStringLiteral("/correct.svg") : QStringLiteral("/incorrect.svg"));
}

// ---- Operations ----------------------------------------------------------------

void frmReview::msgReview_DblClick(int row) {
    frmExam* exam = Windows::find<frmExam>();
    ActionReport report(QStringLiteral("the question of this row"));
    const QModelIndex cell = msgReview->model() ? msgReview->model()->index(row, 0) : QModelIndex();
    bool ok = false;
    const int index = cell.isValid() ? cell.data().toInt(&ok) : 0;
    const std::optional<int> qid = ok ? ReviewRules::qidAt(index) : std::nullopt;
    // Read before anything of the shown question is touched: a row that cannot be
    // read leaves the exam window as it was.
    if (!exam || !qid) {
        if (report.failed()) return;
        MsgBox::plain(QStringLiteral("The question of this row cannot be shown: it is no longer part of the exam."));
        return;
    }
    exam->mintCurQuesInd = index;
    exam->UnloadTypeControls(exam->strQuestType);
    // Shows the question with its bookmark boxes as stored; a question answered in a
    // window of its own shows its button, and that window stays closed.
    exam->DispQuestNOpts(*qid);
    Windows::unload<frmReview>();
}

void frmReview::cmbreview_Click(const QString& entry) {
    frmExam* exam = Windows::find<frmExam>();
    if (!exam) return;
    QPointer<frmReview> self(this);
    if (entry == kBookmarkedEntry) {
        gblnRevBookmark = true;
        exam->rev_bookmarkques();
    } else if (entry == kUnansweredEntry) {
        gblnRevUnAns = true;
        exam->rev_unansques();
    } else if (entry == kIncorrectEntry) {
        gblnRevIncorrect = true;
        exam->rev_incorrectques();
    } else {
        return;
    }
    // Hidden, not unloaded: the exam window unloads the list when it is active again.
    if (self) self->hide();
}

void frmReview::cmdGrade_Click() {
    // The exam window asks, and on Yes saves, clears the bookmarks and unloads this list.
    if (frmExam* exam = Windows::find<frmExam>()) exam->cmdEndExam_Click();
}

void frmReview::cmdclose_Click() { Windows::unload<frmReview>(); }

void frmReview::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) {
    for (QTableView* grid : findChildren<QTableView*>()) {
        if (grid->isVisible() && Modmousescroll::PointInWindow(grid, Xpos, Ypos))
            Modmousescroll::ScrollGridByWheel(grid, MouseKeys, Rotation, Xpos, Ypos);
    }
}

// ---- Window events ---------------------------------------------------------------

void frmReview::closeEvent(QCloseEvent* event) {
    event->ignore();
    cmdclose_Click();
}

// Escape closes the list as its Close button does, as it closes the program's other
// modal windows.
void frmReview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdclose_Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmReview::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    if (!event->spontaneous() && m_loop) m_loop->quit();
}

void frmReview::showModally() {
    setWindowModality(Qt::ApplicationModal);
    QPointer<frmReview> self(this);
    QEventLoop loop;
    m_loop = &loop;
    show();
    raise();
    activateWindow();
    if (isVisible()) loop.exec();
    if (self) self->m_loop = nullptr;
}

void frmReview::showFresh() {
    // A list that hid itself for a walk is not reused: every opening reads the database afresh.
    Windows::unload<frmReview>();
    Windows::load<frmReview>()->showModally();
}

void frmReview::install() {
    ChildWindows::Ops ops;
    ops.show = [](const ChildWindows::Opening&) { showFresh(); };
    ops.setRemainingTime = [](const QString& t) {
        if (frmReview* r = Windows::find<frmReview>()) {
            r->lbltime->setText(t);
            r->lbltime->adjustSize();
        }
    };
    ops.closeAtTimeOut = [] {
        if (frmReview* r = Windows::find<frmReview>()) r->cmdGrade_Click();
    };
    ops.unload = [] { Windows::unload<frmReview>(); };
    ChildWindows::install(ChildWindows::Kind::Review, std::move(ops));
}

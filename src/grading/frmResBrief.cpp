/*
 * Shows the current user's saved results in a grid, reopens one into the read-only score report,
 * and deletes one together with its files. LoadResults reads only the user's ResultsBrief indexes.
 * ResultsGridModel keeps one Row per index, reads that row's columns the first time a cell of it
 * is painted, and pads the grid with blank rows. A double-click looks the index up again,
 * restricted to the user, and has the result file read before the values are handed over. Delete
 * removes the database row and the files inside one transaction, and SavedResultsList opens and
 * unloads the window while keeping gblnSavedResult in step with it.
 */
#include "frmResBrief.h"

#include "db/database.h"
#include "grading/resultfile.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "setup/designsize.h"
#include "setup/frmmode.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "ui/actionreport.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

using namespace Module1;

namespace {

const QString kTitle = QStringLiteral("Results");
// The grid's headings, padded with the blanks that give each column its width.
const char* const kHeadings[] = {"Candidate Name                      ", "Exam Name      ", "Date                 ",
                                 "Time         ", "Score      ", "Percentage  ", "Result    "};
// The widest value of the columns whose values are short and always shown whole.
const char* const kWidestCells[] = {"", "", "28 Sep 2026", "88:88:88", "1000", "100", "Pass"};
constexpr int kColumns = ResultsGridModel::kColumns;
// Rows below the heading while the user has few results.
constexpr int kBlankGridRows = 9;

QFont bookAntiqua(double points) {
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPointSizeF(points);
    return f;
}

// Built once; month names come from a fixed English locale, so the grid reads the same whatever
// the system language.
const QLocale& english() {
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

// The number in text[from, from + digits), or -1 when a character there is not a digit.
int digitsAt(const QString& text, int from, int digits) {
    // Callers check the text's length first, so every index read here lies inside the text. For
    // "a12b", from 1 with 2 digits gives 12; from 0 it gives -1.
    int n = 0;
    for (int i = from; i < from + digits; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The list shows thousands of rows, so the stored forms are read by hand rather than
// through a format string per row.
QString dateCell(const QVariant& v) {
    // Stored "yyyy-MM-dd", shown "d MMM yyyy".
    const QString text = v.toString();
    // Text not in the stored form is shown unchanged rather than blank.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return text;
    // A non-digit makes a part -1, which QDate rejects, so such text is also shown as stored.
    const QDate d(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    if (!d.isValid()) return text;
    // The year is copied from the text and the day loses its leading zero, so day "07" of month 3
    // shows as "7 Mar" followed by the year.
    return QString::number(d.day()) + u' ' + english().monthName(d.month(), QLocale::ShortFormat) + u' ' +
           text.left(4);
}

QString timeCell(const QVariant& v) {
    // Stored "hh:mm:ss", shown "h:m:s".
    const QString text = v.toString();
    if (text.size() != 8 || text[2] != u':' || text[5] != u':') return text;
    const int h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2), sec = digitsAt(text, 6, 2);
    // Hours above 23, minutes or seconds above 59, and the -1 of a non-digit all fail
    // QTime::isValid.
    if (!QTime::isValid(h, m, sec)) return text;
    // Leading zeros are dropped: "09:05:00" shows as "9:5:0".
    return QString::number(h) + u':' + QString::number(m) + u':' + QString::number(sec);
}

QString fileLabel(const QString& fileName) { return fileName + ResultFile::kExtension; }

// One summary row by its key, for the current user only.
struct Summary {
    bool found = false;
    QString candidate, exam, result, fileName;
    QDate date;
    QTime time;
    int score = 0, passScore = 0, maxScore = 0, percentage = 0;
};

// Filters by user as well as by index, so an index of another user's row reads as not found; on a
// failed query or no row, found stays false.
Summary readSummary(const QVariant& index) {
    Summary s;
    QSqlQuery q = Db::select(QStringLiteral("SELECT CandidateName, ExamName, ExDate, ExTime, Score, PassScore, MaxScore, "
                                            "Percentage, Result, FileName FROM ResultsBrief "
                                            "WHERE \"Index\" = ? AND UserName = ? COLLATE NOCASE"),
                             {index, gstrUserName});
    if (!q.isActive() || !q.next()) return s;
    s.found = true;
    s.candidate = q.value(0).toString();
    s.exam = q.value(1).toString();
    // A stored date or time in another form becomes an invalid QDate or QTime.
    s.date = QDate::fromString(q.value(2).toString(), QStringLiteral("yyyy-MM-dd"));
    s.time = QTime::fromString(q.value(3).toString(), QStringLiteral("hh:mm:ss"));
    s.score = q.value(4).toInt();
    s.passScore = q.value(5).toInt();
    s.maxScore = q.value(6).toInt();
    s.percentage = q.value(7).toInt();
    s.result = q.value(8).toString();
    s.fileName = q.value(9).toString();
    return s;
}

}  // namespace

frmResBrief::frmResBrief() {
    setObjectName(QStringLiteral("frmResBrief"));
    setWindowTitle(QStringLiteral("Saved Results"));
    setFont(bookAntiqua(9.75));
    buildControls();
    Windows::centreOnScreen(this);
    // Load handling: the saved-result view lasts until the list is unloaded.
    gblnSavedResult = true;
    LoadResults();
}

frmResBrief::~frmResBrief() = default;

void frmResBrief::buildControls() {
    Windows::makeFixedDialog(this, Twips::size(10185, 5910));

    Label1 = new QLabel(QStringLiteral("SAVED RESULTS"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(bookAntiqua(14.25));
    Label1->move(Twips::px(3720), Twips::px(240));
    Label1->adjustSize();

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Twips::rect(240, 720, 9615, 3855));
    Frame1->setAutoFillBackground(true);
    {
        QPalette p = Frame1->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Mid));
        Frame1->setPalette(p);
    }

    msgResults = new QTableView(Frame1);
    gridModel = new ResultsGridModel(msgResults);
    msgResults->setModel(gridModel);
    msgResults->setObjectName(QStringLiteral("msgResults"));
    msgResults->setGeometry(Twips::rect(240, 360, 9255, 3240));
    msgResults->setToolTip(QStringLiteral("Double Click to view the Grade screen"));
    msgResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgResults->setSelectionMode(QAbstractItemView::SingleSelection);
    msgResults->verticalHeader()->hide();
    msgResults->verticalHeader()->setMinimumSectionSize(1);
    msgResults->verticalHeader()->setDefaultSectionSize(msgResults->fontMetrics().height() + 6);
    msgResults->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msgResults->horizontalHeader()->setSectionsClickable(false);
    {
        QStringList headings;
        const QFontMetrics fm(msgResults->horizontalHeader()->font());
        // The headings are trimmed for display; their padded form is used only to measure column
        // widths below.
        for (int c = 0; c < kColumns; ++c) headings << QString::fromLatin1(kHeadings[c]).trimmed();
        gridModel->setHeadings(headings);
        // An empty set still gives the blank rows, so the grid shows its full height before any
        // results are loaded.
        gridModel->setRows({});
        // A column is never narrower than the widest value it shows whole.
        const QFontMetrics cells(msgResults->font());
        for (int c = 0; c < kColumns; ++c)
            msgResults->setColumnWidth(c, std::max(fm.horizontalAdvance(QString::fromLatin1(kHeadings[c])),
                                                   cells.horizontalAdvance(QString::fromLatin1(kWidestCells[c]))) + 8);
    }
    // The model row is passed on; a blank row has no index and ends in "No Results Found".
    connect(msgResults, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { ReopenResult(i.row()); });

    lblNote = new QLabel(QStringLiteral("Note: Please double click on any saved results to view more details."), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setFont(bookAntiqua(11.25));
    lblNote->move(Twips::px(240), Twips::px(4680));
    lblNote->adjustSize();

    auto button = [this](const char* name, const QString& caption, QRect r) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(bookAntiqua(11.25));
        b->setGeometry(r);
        b->setAutoDefault(false);
        return b;
    };
    cmdDelRes = button("cmdDelRes", QStringLiteral("&Delete"), Twips::rect(3720, 5280, 1455, 375));
    cmdBack = button("cmdBack", QStringLiteral("&Close"), Twips::rect(5520, 5280, 1455, 375));
    connect(cmdDelRes, &QPushButton::clicked, this, &frmResBrief::DeleteResult);
    // Close goes through the hand-over, as the window's own close does, so the unload handling
    // runs either way.
    connect(cmdBack, &QPushButton::clicked, this, [] { Handover::UnloadSavedResults(); });
    SetupWindows::showEveryControl(this);
}

void ResultsGridModel::setRows(std::vector<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // One blank row always stays below the last result.
    m_rows.resize(std::max(m_rows.size() + 1, size_t(kBlankGridRows)));
    endResetModel();
}

int ResultsGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int ResultsGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

const ResultsGridModel::Row& ResultsGridModel::filled(size_t row) const {
    // m_rows is mutable, so this const read can store the values it reads into the row.
    Row& r = m_rows[row];
    // Blank rows have no index and are never read; a row is read only once, even when that read
    // fails.
    if (r.filled || !r.index.isValid()) return r;
    r.filled = true;
    // A row that cannot be read shows blank; the list itself was read whole.
    Db::Failures quiet;
    (void)Db::each(QStringLiteral("SELECT CandidateName, ExamName, ExDate, ExTime, Score, Percentage, Result "
                                  "FROM ResultsBrief WHERE \"Index\" = ?"),
                   {r.index}, [&r](const QSqlQuery& q) {
                       r.candidate = q.value(0).toString();
                       r.exam = q.value(1).toString();
                       r.date = q.value(2).toString();
                       r.time = q.value(3).toString();
                       r.score = q.value(4);
                       r.percentage = q.value(5);
                       r.result = q.value(6).toString();
                   });
    quiet.take();
    return r;
}

QVariant ResultsGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= m_rows.size()) return {};
    // Roles other than display never trigger the database read.
    if (role != Qt::DisplayRole) {
        const Row& r = m_rows[size_t(index.row())];
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
        // Only column 0 answers the index role, so callers ask the first cell of a row for it.
        if (role == frmResBrief::kIndexRole && index.column() == 0) return r.index;
        return {};
    }
    const Row& r = filled(size_t(index.row()));
    // A blank row shows empty text in every column.
    if (!r.index.isValid()) return QString();
    switch (index.column()) {
    case 0: return r.candidate;
    case 1: return r.exam;
    case 2: return dateCell(r.date);
    case 3: return timeCell(r.time);
    case 4: return QString::number(r.score.toInt());
    case 5: return QString::number(r.percentage.toInt());
    default: return r.result;
    }
}

QVariant ResultsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headings.size())
        return m_headings[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ResultsGridModel::removeRows(int row, int count, const QModelIndex& parent) {
    // Only the range is checked against the current rows; blank rows count as rows here.
    if (parent.isValid() || row < 0 || count < 1 || size_t(row + count) > m_rows.size()) return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

void frmResBrief::LoadResults() {
    // The list is the user's results in order; their values are read as rows are shown.
    QSqlQuery q = Db::select(QStringLiteral("SELECT \"Index\" FROM ResultsBrief WHERE UserName = ? COLLATE NOCASE ORDER BY \"Index\""),
                             {gstrUserName});
    std::vector<ResultsGridModel::Row> rows;
    rows.reserve(256);
    // A failed query is not active, so it gives an empty list and only blank rows.
    while (q.isActive() && q.next()) {
        ResultsGridModel::Row r;
        r.index = q.value(0);
        rows.push_back(std::move(r));
    }
    // The number of the first blank row, taken before the move empties rows.
    const int row = int(rows.size());
    gridModel->setRows(std::move(rows));
    // The current cell is the first blank row's, so Delete asks for a choice first.
    msgResults->selectionModel()->setCurrentIndex(gridModel->index(row, 0), QItemSelectionModel::NoUpdate);
    msgResults->clearSelection();
}

void frmResBrief::ReopenResult(int row) {
    // A blank row or a row out of range gives an invalid index and ends in "No Results Found".
    const QVariant index = gridModel->index(row, 0).data(kIndexRole);
    const Summary s = index.isValid() ? readSummary(index) : Summary{};
    if (!s.found) {
        MsgBox::information(QStringLiteral("No Results Found"), kTitle);
        return;
    }
    // A file refused anywhere leaves the exam tables as they were.
    const ResultFile::Reopened reopened = ResultFile::reopenFile(s.fileName);
    // The fault gives a reason and, when positive, the file line where reading stopped; both go
    // into one message.
    if (reopened.fault) {
        const QString where = reopened.fault->line > 0 ? QStringLiteral(", line %1").arg(reopened.fault->line) : QString();
        MsgBox::information(QStringLiteral("The saved result %1 cannot be opened%2: %3.")
                                .arg(fileLabel(s.fileName), where, reopened.fault->reason),
                            kTitle);
        return;
    }
    // A result that is not ok and has no fault ends quietly, with no message.
    if (!reopened.ok) return;

    // The hand-over may unload this window, so self is checked before hiding it.
    QPointer<frmResBrief> self(this);
    Handover::ShowReopenedResult(
        {s.score, s.percentage, s.maxScore, s.passScore, s.result, s.candidate, s.exam, s.date, s.time, s.fileName});
    // The list is hidden, not unloaded, so show() can bring it back as it was.
    if (self) hide();
}

void frmResBrief::DeleteResult() {
    // After loading, the current cell is on the first blank row, so Delete finds no index until
    // the user picks a result.
    const int row = msgResults->currentIndex().row();
    // Selecting the current row shows the user which result the question refers to.
    if (row >= 0) msgResults->setCurrentIndex(gridModel->index(row, 0));
    const QVariant index = gridModel->index(row, 0).data(kIndexRole);
    if (!index.isValid()) {
        MsgBox::information(QStringLiteral("Please Select a Row to Delete"), kTitle);
        return;
    }
    QPointer<frmResBrief> self(this);
    const bool yes = MsgBox::question(QStringLiteral("Do You Want to Delete the Selected Result"), QStringLiteral("Resuts"));
    // The window may be gone once the question returns, so self is checked before anything else.
    if (!self || !yes) return;

    ActionReport report(QStringLiteral("the saved result"), QStringLiteral("the deletion of the result"));
    // Read again with the user filter; when the row is already gone from the table, the
    // transaction is skipped and only the grid row goes.
    const Summary s = readSummary(index);
    if (s.found) {
        // The row goes only with its files (the result's own, then the router sessions
        // kept with it); a file already gone does not keep it. Should the process stop
        // part way, the row is still there to delete again, and a result without its own
        // file never shows a session missing. A name that is not plain names no file of
        // ours, so only its row goes.
        Db::Transaction t;
        // Each return before the commit leaves the grid row in place.
        if (!t.ok()) return;
        if (!Db::exec(QStringLiteral("DELETE FROM ResultsBrief WHERE \"Index\" = ?"), {index})) return;
        if (ResultFile::isPlainName(s.fileName)) {
            for (const QString& path : QStringList{ResultFile::filePath(s.fileName)} + ResultFile::keptFilesOf(s.fileName)) {
                QFile file(path);
                // A removal error shows its reason and returns before the commit.
                if (file.exists() && !file.remove()) {
                    MsgBox::information(QStringLiteral("The result could not be deleted: %1").arg(file.errorString()), kTitle);
                    return;
                }
            }
        }
        if (!t.commit()) return;
    }
    // Also reached when no record was found, so a result deleted elsewhere still leaves the grid.
    gridModel->removeRow(row);
}

void frmResBrief::closeEvent(QCloseEvent* event) {
    // The close is ignored and handed over, so closing from the title bar runs the same unload
    // handling as Close.
    event->ignore();
    Handover::UnloadSavedResults();
}

namespace SavedResultsList {

void show() {
    frmResBrief* list = Windows::load<frmResBrief>();
    // Set again here because a list that is already loaded does not run its constructor a second
    // time.
    Module1::gblnSavedResult = true;
    list->show();
    list->raise();
    list->activateWindow();
}

void unload() {
    // When the list is not loaded nothing is done, and the flag is left as it is.
    if (!Windows::find<frmResBrief>()) return;
    Windows::unload<frmResBrief>();
    Module1::gblnSavedResult = false;
    // The mode window is loaded if needed, its config option is made visible, and Form_Activate is
    // called directly after it is shown.
    frmMode* mode = Windows::load<frmMode>();
    mode->optConfig->setVisible(true);
    mode->show();
    mode->raise();
    mode->activateWindow();
    mode->Form_Activate();
}

bool isOpen() { return Windows::find<frmResBrief>() != nullptr; }

}  // namespace SavedResultsList

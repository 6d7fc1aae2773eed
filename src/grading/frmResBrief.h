#pragma once
// The saved-results list: the current user's saved results, one grid row each.
// From it a result is reopened into the score report, read-only, or deleted
// together with its file.

#include <QAbstractTableModel>
#include <QWidget>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QTableView;

// The grid's rows: the results and the blank rows below them. Holding the values as
// read keeps a list of thousands of results as cheap as its query.
class ResultsGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;
    // A result's values as stored; the cells shown are made from them when painted.
    struct Row {
        QString candidate, exam, date, time;
        QVariant score, percentage;
        QString result;
        QVariant index;       // the ResultsBrief "Index"; none on a blank row
        bool filled = false;  // the values above are read the first time a cell asks
    };
    explicit ResultsGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setRows(std::vector<Row> rows);
    void setHeadings(const QStringList& headings) { m_headings = headings; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    const Row& filled(size_t row) const;
    // Rows are read from the database only when a cell of theirs is asked for, so a
    // long list costs what is on screen.
    mutable std::vector<Row> m_rows;
    QStringList m_headings;
};

class frmResBrief : public QWidget {
    Q_OBJECT
public:
    // Loading fills the grid (LoadResults).
    frmResBrief();
    ~frmResBrief() override;

    // Fills the grid from its first row with the current user's results in
    // "Index" order; at least one blank row stays below the last.
    void LoadResults();
    // The double-click on grid row `row` (0 = the first result row).
    void ReopenResult(int row);
    void DeleteResult();

    // Each result row keeps its ResultsBrief "Index" in its first cell, under this role.
    static constexpr int kIndexRole = Qt::UserRole + 1;

    QLabel* Label1 = nullptr;
    QFrame* Frame1 = nullptr;
    QTableView* msgResults = nullptr;
    ResultsGridModel* gridModel = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdDelRes = nullptr;
    QPushButton* cmdBack = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
};

// The saved-results list's hand-over entries (see Handover).
namespace SavedResultsList {
// Opens the list over the mode window (gblnSavedResult is set while it is open); a
// list already loaded, hidden behind a reopened result, is shown again as it was.
void show();
// Unloads the list with its unload handling: gblnSavedResult cleared and the mode
// window loaded when needed and shown again. Does nothing when the list is not open.
void unload();
bool isOpen();
}  // namespace SavedResultsList

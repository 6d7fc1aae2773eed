#pragma once
// The saved-results list: the current user's saved results, one grid row each.
// From it a result is reopened into the score report, read-only, or deleted
// together with its file.

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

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

    // Each result row keeps its ResultsBrief "Index" in its first cell.
    static constexpr int kIndexRole = Qt::UserRole + 1;

    QLabel* Label1 = nullptr;
    QFrame* Frame1 = nullptr;
    QTableWidget* msgResults = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdDelRes = nullptr;
    QPushButton* cmdBack = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setRowCells(int row, const QStringList& cells, const QVariant& index);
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

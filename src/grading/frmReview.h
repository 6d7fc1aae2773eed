#pragma once
// The review list of a running exam: every question with its answered mark and
// bookmark colour, rebuilt from the database at each opening. From it the
// candidate jumps to a question, starts a walk, ends the exam or closes it.

#include "startup/menubar.h"
#include "ui/modmousescroll.h"

#include <QMainWindow>

class QComboBox;
class QEventLoop;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

class frmReview : public QMainWindow, public Modmousescroll::WheelTarget {
    Q_OBJECT
public:
    frmReview();
    ~frmReview() override;

    // Installs the list as the exam window's review window.
    static void install();
    // Opens a fresh list modally and returns when it has closed or hidden itself.
    static void showFresh();

    // The picture files of the two marks, in the program folder.
    static QString markPicturePath(bool answered);

    void cmdGrade_Click();
    void cmdclose_Click();
    void cmbreview_Click(const QString& entry);
    // The double-click on a question row (0 = the first question).
    void msgReview_DblClick(int row);
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

    CommonMenuBar menu;
    QLabel* lblCandName1 = nullptr;
    QLabel* lblExamName1 = nullptr;
    QLabel* lbltime = nullptr;
    QGroupBox* fraReview = nullptr;
    QTableView* msgReview = nullptr;
    QLabel* lblColor = nullptr;
    QPushButton* cmdclose = nullptr;
    QComboBox* cmbreview = nullptr;
    QPushButton* cmdGrade = nullptr;

    // The answered mark of a row's last cell for tests: true, false, or none (no mark).
    static constexpr int kAnsweredRole = Qt::UserRole + 1;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void load();
    void FillReviewFilter();
    void fillGrid();
    void showModally();

    QEventLoop* m_loop = nullptr;
};

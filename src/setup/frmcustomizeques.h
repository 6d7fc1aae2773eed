#pragma once
#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// Which categories a learn-mode test draws its questions from.
class frmcustomizeques : public QDialog {
    Q_OBJECT
public:
    frmcustomizeques();

    void cmdsaveclose_Click();
    void cmdcancel_Click();

    QLabel* lblcust = nullptr;
    QTableWidget* msflexcust = nullptr;
    QList<QCheckBox*> chkcust;  // [0] is the hidden template; box i belongs to grid row i
    QPushButton* cmdcancel = nullptr;
    QPushButton* cmdsaveclose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateCategoryCheckBoxes(int count);
    void PlaceCheckBoxes();
};

/*
 * Lists the question categories from ExamSetup::categoryRows in a read-only grid inside a modal
 * dialog, with one check box per row to the right of the grid. The boxes copy a hidden template
 * held at chkcust[0], so box i stands for grid row i-1, whose S.No is i. PlaceCheckBoxes keeps
 * each box level with its row when the grid scrolls or the dialog is shown. Save and Cancel each
 * call ExamSetup and close the dialog only when that call succeeds.
 */
#include "frmcustomizeques.h"

#include "examsetup.h"
#include "designsize.h"
#include "platform/twips.h"
#include "platform/windows.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

frmcustomizeques::frmcustomizeques() {
    setObjectName(QStringLiteral("frmcustomizeques"));
    setWindowTitle(QStringLiteral("Customize Questions"));
    setModal(true);
    setFont(QFont(QStringLiteral("Book Antiqua"), 10));
    SetupWindows::fixDesignSize(this, Twips::size(9075, 4650));
    const QFont controls(QStringLiteral("Book Antiqua"), 11);  // 11.25 pt in the design

    lblcust = new QLabel(
        QStringLiteral("Customize the question categories for the exam by checking or unchecking the categories"), this);
    lblcust->setObjectName(QStringLiteral("lblcust"));
    lblcust->setFont(controls);
    lblcust->setWordWrap(true);
    lblcust->setGeometry(Twips::rect(120, 240, 8565, 600));

    msflexcust = new QTableWidget(this);
    msflexcust->setObjectName(QStringLiteral("msflexcust"));
    msflexcust->setGeometry(Twips::rect(120, 960, 8415, 2895));
    msflexcust->setColumnCount(3);
    msflexcust->setHorizontalHeaderLabels(
        {QStringLiteral("S.No"), QStringLiteral("Category"), QStringLiteral("No.of Question Available")});
    msflexcust->verticalHeader()->setVisible(false);
    // Rows are 335 twips tall and the check boxes 300, so a box centred on its row fits inside it.
    msflexcust->verticalHeader()->setDefaultSectionSize(Twips::px(335));
    msflexcust->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msflexcust->setSelectionMode(QAbstractItemView::NoSelection);
    msflexcust->setFocusPolicy(Qt::NoFocus);
    msflexcust->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msflexcust->setColumnWidth(0, Twips::px(800));
    msflexcust->setColumnWidth(1, Twips::px(4900));
    msflexcust->horizontalHeader()->setStretchLastSection(true);

    // The template is hidden and skipped by PlaceCheckBoxes; it lends its font, size and left edge
    // to the real boxes.
    auto* tmpl = new QCheckBox(this);
    tmpl->setObjectName(QStringLiteral("chkcust0"));
    tmpl->setFont(controls);
    tmpl->setGeometry(Twips::rect(8640, 1100, 255, 300));
    tmpl->setVisible(false);
    chkcust << tmpl;

    cmdcancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    cmdcancel->setFont(controls);
    cmdcancel->setGeometry(Twips::rect(5040, 4080, 1335, 375));
    cmdsaveclose = new QPushButton(QStringLiteral("Save && Close"), this);
    cmdsaveclose->setObjectName(QStringLiteral("cmdsaveclose"));
    cmdsaveclose->setFont(controls);
    cmdsaveclose->setGeometry(Twips::rect(6600, 4080, 1935, 375));
    cmdsaveclose->setDefault(true);
    connect(cmdsaveclose, &QPushButton::clicked, this, &frmcustomizeques::cmdsaveclose_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &frmcustomizeques::cmdcancel_Click);

    // Load.
    const QList<ExamSetup::CategoryRow> rows = ExamSetup::categoryRows();
    msflexcust->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = {QString::number(i + 1), rows[i].name, QString::number(rows[i].questions)};
        for (int c = 0; c < 3; ++c) msflexcust->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    CreateCategoryCheckBoxes(int(rows.size()));
    // The boxes follow their rows when the grid scrolls.
    connect(msflexcust->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceCheckBoxes(); });
    SetupWindows::showEveryControl(this);
    Windows::centreOnScreen(this);
    cmdsaveclose->setFocus();
}

// Adds boxes chkcust1 to chkcustN, each checked so every category counts until it is unchecked; a
// count of 0 adds none.
void frmcustomizeques::CreateCategoryCheckBoxes(int count) {
    for (int i = 1; i <= count; ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("chkcust%1").arg(i));
        box->setFont(chkcust[0]->font());
        box->resize(chkcust[0]->size());
        box->setChecked(true);
        chkcust << box;
    }
    PlaceCheckBoxes();
}

// Centres box i on the middle of row i-1's first cell, mapped from viewport to dialog coordinates,
// at the template's x. A centre at y 150 and a box 20 high give a top of 140. Only a row lying
// wholly inside the viewport shows its box, so boxes of partly hidden rows are not drawn over the
// header or below the grid.
void frmcustomizeques::PlaceCheckBoxes() {
    QWidget* viewport = msflexcust->viewport();
    const int left = chkcust[0]->x();
    for (int i = 1; i < chkcust.size(); ++i) {
        const QRect cell = msflexcust->visualRect(msflexcust->model()->index(i - 1, 0));
        const bool shown = cell.top() >= 0 && cell.bottom() <= viewport->height();
        const QPoint at = viewport->mapTo(this, QPoint(0, cell.center().y()));
        chkcust[i]->move(left, at.y() - chkcust[i]->height() / 2);
        chkcust[i]->setVisible(shown);
    }
}

// Takes the name from column 1 of each checked box's row; with nothing checked the list is empty.
// A false return keeps the dialog open.
void frmcustomizeques::cmdsaveclose_Click() {
    QStringList names;
    for (int i = 1; i < chkcust.size(); ++i)
        if (chkcust[i]->isChecked()) names << msflexcust->item(i - 1, 1)->text();
    if (!ExamSetup::saveCustomSelection(names)) return;
    accept();
}

// Cancel stores every category through ExamSetup::saveAllCategories and closes only if that
// succeeds.
void frmcustomizeques::cmdcancel_Click() {
    if (!ExamSetup::saveAllCategories()) return;
    reject();
}

// Places the boxes again after the base show handling, so their positions follow the grid as it
// stands once shown.
void frmcustomizeques::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PlaceCheckBoxes();
}

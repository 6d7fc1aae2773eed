#pragma once
// Text drag-and-drop ("DT"): the tile order, the stored blanks, the save and the
// correctness rule. Plain code over the database; the panel shows what it gives.

#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QVector>

namespace DragTextRules {

// At most this many tiles: more offered texts are not shown.
constexpr int kTiles = 12;

struct Answer {
    int number = 0;  // AnsSrNo
    QString text;
};

// The offered rows (AnsCtlVisible = 1), in AnsSrNo order.
QList<Answer> offered(int qid);
// Every answer text of the question by its number.
QMap<int, QString> texts(int qid);

// True when order holds each of numbers exactly once, and nothing else.
bool isPermutation(const QList<int>& order, const QList<int>& numbers);
// The order stored in AnsRnd of the offered rows (0 for none), in AnsSrNo order.
QList<int> storedOrder(int qid);
// The numbers in a fresh order from the program's one generator.
QList<int> shuffled(QList<int> numbers);
// The tile order of the question: the stored one when it permutes the offered
// rows, else a fresh one. Nothing is written: the save stores the order shown.
QList<int> tileOrder(int qid);

// The stored blanks: blank number (AnsSrNo) -> the answer number dropped there,
// for blanks whose answer number names a row of the question.
QMap<int, int> storedBlanks(int qid);
// What each blank expects: blank number -> answer number, in blank order.
QList<QPair<int, int>> expected(int qid);

// The rule on (expected answer number, stored AnsSel) per blank: right when there
// is at least one blank and each holds the number it expects.
bool blanksRight(const QList<QPair<int, QVariant>>& blanks);
bool storedRight(int qid);

// The number the save stores for slot k (from 0) holding answer `number`: when the
// k-th offered row shows the same text, that row's own number (a text offered on
// several rows is one tile, and belongs to each of its blanks); else `number`.
int numberToStore(int k, int number, const QList<Answer>& offeredRows, const QMap<int, QString>& textByNumber);

// Stores the slots (answer number per blank, 0 = empty) of a question in one
// transaction: every stored tile order cleared, then the order shown (when it
// permutes the offered rows) stored for this question, AnsSel of blanks 1..n,
// Attempted set when a blank is filled (never cleared), and the verdict. False
// when refused.
[[nodiscard]] bool save(int qid, const QList<int>& placed, const QList<int>& shownOrder = {});

// Places tiles of the given widths left to right on the grid's columns, row by row:
// a tile takes the first column from the cursor on whose left lies clear of the
// tile before it (by gap) and whose right stays within limit, else the next row.
// No tile covers another.
QVector<QPoint> flowTiles(const QVector<int>& widths, const QVector<int>& columnLefts, int firstTop, int rowPitch, int gap,
                          int limit);

inline const QString kCode = QStringLiteral("DT");

// Registers the kind with the program's rules table.
void registerKind();

}  // namespace DragTextRules

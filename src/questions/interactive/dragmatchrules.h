#pragma once
// The matching drag-and-drop kind ("DT2") without its window: the rows of a
// question, the option order, what each row stores and the kind's one verdict.

#include <QList>
#include <QString>
#include <QVector>
#include <random>

namespace DragMatchRules {

// The panel has ten option and ten slot labels; rows past the tenth are neither
// shown nor stored.
constexpr int kMaxRows = 10;

struct Row {
    int srNo = 0;          // AnsSrNo: numbers the row's option and its slot
    QString option;        // Question: the draggable text
    QString slotText;      // Answer: what the slot shows with nothing on it
    int ansSel = 0;        // AnsSel: the option placed on the slot, 0 = none
    int ansRand = 0;       // AnsRand: stored option order
    bool scored = false;   // AnsCor
    bool optionShown = false;  // Quesctlvisible
    bool slotShown = false;    // AnsCtlVisible
};

// The question's first kMaxRows rows in AnsSrNo order.
QVector<Row> readRows(int qid);

// The AnsSrNo of each option row in display order: the stored order when it is a
// permutation of the option rows, else a fresh shuffle (drawn reports which).
QList<int> optionOrder(const QVector<Row>& rows, std::mt19937& rng, bool* drawn = nullptr);
// Stores an order inside the caller's transaction: the p-th option row's AnsRand
// becomes order[p].
[[nodiscard]] bool storeOrder(int qid, const QVector<Row>& rows, const QList<int>& order);

// What a row stores for its slot: its own number when the slot shows the row's own
// option text (trimmed, exact), else the option placed on the slot; 0 for a row
// whose slot is not shown.
int storedValue(const Row& row, bool slotShown, const QString& slotCaption, int placedOption);

// Right when every scored row holds its own option; a question without a scored
// row is right.
bool right(const QVector<Row>& rows);
bool storedRight(int qid);

// Stores AnsSel per row (AnsSrNo -> value) with the attempt mark and the verdict,
// and a freshly drawn option order when one is given, all or nothing.
[[nodiscard]] bool saveAnswers(int qid, const QList<QPair<int, int>>& values, const QVector<Row>& rows = {},
                               const QList<int>& drawnOrder = {});
// Clears every placement of the question at once.
bool clearPlacements(int qid);

inline const QString kCode = QStringLiteral("DT2");

// Registers the kind with the program's rules table.
void registerKind();

}  // namespace DragMatchRules

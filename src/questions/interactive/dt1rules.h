#pragma once
// Picture drag-and-drop ("DT1"): the question as the window shows it, the answer
// order, the saving of the placements and the kind's one correctness rule. Plain
// code over the database, no windows.
//
// One pairing holds everywhere: placeholder i (from 0, the question's Coordinates
// label rows in rowid order) stands for DragDropType1 row i + 1; its stored answer
// is that row's AnsSel and its correct answer the one numbered by that row's
// Dispcoranssrno (0 = nothing expected). Saving, restoring, the rule, Show Answer
// and the correct-answer panel all go through it, so they agree for any numbering.

#include <QMap>
#include <QRect>
#include <QString>
#include <QVector>
#include <random>

namespace Dt1Rules {

// Twelve placeholders and twelve answer labels at most.
inline constexpr int kMaxSlots = 12;

struct Offered {
    int number = 0;  // AnsSrNo
    QString text;
};

struct Question {
    int qid = 0;
    bool found = false;       // the question has its Type1ImagePath row
    QString text;             // QName
    QString picture;          // ImgPathType1, relative to the program folder
    QString exhibit = QStringLiteral("NA");  // conf_filepath
    QVector<QRect> placeholders;  // twips, relative to the picture; at most kMaxSlots
    QVector<Offered> offered;     // AnsCtlVisible rows in AnsSrNo order; at most kMaxSlots
    QMap<int, QString> texts;     // every row's Answer by AnsSrNo
    QVector<int> expected;        // per placeholder: Dispcoranssrno of its row (0 = none)
    QVector<int> stored;          // per placeholder: AnsSel of its row
    QVector<int> storedOrder;     // AnsRnd of the offered rows, in their order
    bool hasExplanation = false;  // Questions.Expln is not Null
    QString explanation;          // Questions.Expln ("NA" = none)
};

// Reads everything the window shows of a question.
Question read(int qid);

// The text of answer number n, or empty when no row has that number.
QString answerText(const Question& q, int number);

// The order the offered answers are shown in: the stored one when it is a
// permutation of the offered numbers, otherwise a fresh shuffle of them.
// drawn tells whether the result is a fresh shuffle.
QVector<int> answerOrder(const QVector<int>& offered, const QVector<int>& stored, std::mt19937& generator, bool* drawn = nullptr);

// Stores an order drawn for the question: AnsRnd of the offered rows, in their
// order, in one transaction. False when the database refused (reported).
bool storeOrder(int qid, const QVector<Offered>& offered, const QVector<int>& order);

// The kind's rule on plain data: every row expecting an answer (expected != 0)
// holds exactly that answer; a question expecting nothing is wrong.
bool correct(const QVector<int>& expected, const QVector<int>& selected);

// The rule applied to what DragDropType1 holds for the question: the one
// correctness function of the kind (window, review list, grading).
bool IsDt1Correct(int qid);

// Save & Close in one transaction: AnsSel of row i + 1 = placements[i] for every
// shown placeholder and 0 for every other row of the question; QuestIds.Attempted
// set when some placeholder holds an answer (never cleared); AnsRnd cleared on
// every row of the table, so every picture question draws a fresh order at its
// next opening; the verdict written to QuestIds.Incorrect. False (reported, nothing
// changed) when the database refused.
bool save(int qid, const QVector<int>& placements);

inline const QString kCode = QStringLiteral("DT1");

// Registers the kind with the program's rules table.
void registerKind();

}  // namespace Dt1Rules

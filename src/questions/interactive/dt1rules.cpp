/*
 * Reads a picture drag-and-drop question from four tables into one Question, picks the order of
 * the answer tiles, stores an order or the placements, and judges them. read() pairs placeholder i
 * with DragDropType1 row i + 1 through two maps keyed by AnsSrNo, so expected and stored hold
 * exactly one entry per placeholder. save() writes the placements and then KindRules::writeVerdict
 * for the kind code in one transaction. registerKind() sets IsDt1Correct as that kind's verdict,
 * together with its reset, export, replay and validation statements.
 */
#include "dt1rules.h"

#include "db/database.h"
#include "exam/kindrules.h"

#include <QSet>
#include <algorithm>

namespace Dt1Rules {

// Each read runs even when the one before found nothing, so a question without its Type1ImagePath
// row still gets placeholders and answers; found reports that row alone.
Question read(int qid) {
    Question q;
    q.qid = qid;
    {
        // Only the first Type1ImagePath row by rowid counts; a Null conf_filepath becomes "NA",
        // the same as the struct's default.
        QSqlQuery r = Db::select(
            QStringLiteral("SELECT ImgPathType1, QName, conf_filepath FROM Type1ImagePath WHERE Qid = ? ORDER BY rowid LIMIT 1"),
            {qid});
        if (r.next()) {
            q.found = true;
            q.picture = r.value(0).toString();
            q.text = r.value(1).toString();
            q.exhibit = r.value(2).isNull() ? QStringLiteral("NA") : r.value(2).toString();
        }
    }
    {
        // The columns come top first, so the QRect is built from columns 1, 0, 2, 3: x = CtlLeft,
        // y = CtlTop, then width and height.
        QSqlQuery r = Db::select(QStringLiteral("SELECT CtlTop, CtlLeft, CtlWidth, CtlHeight FROM Coordinates "
                                                "WHERE Qid = ? AND Ctltype = 'Label' AND CtlVisible = 1 ORDER BY rowid"),
                                 {qid});
        // next() runs before the size check, and reading stops once kMaxSlots placeholders are
        // held; further label rows are ignored.
        while (r.next() && q.placeholders.size() < kMaxSlots)
            q.placeholders << QRect(r.value(1).toInt(), r.value(0).toInt(), r.value(2).toInt(), r.value(3).toInt());
    }
    // Keyed by AnsSrNo, so placeholder numbers can be looked up below whatever order or gaps the
    // row numbers have.
    QMap<int, int> expectedOf, selectedOf;
    {
        QSqlQuery r = Db::select(QStringLiteral("SELECT AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsSel, AnsRnd "
                                                "FROM DragDropType1 WHERE QID = ? ORDER BY AnsSrNo"),
                                 {qid});
        while (r.next()) {
            const int number = r.value(0).toInt();
            const QString text = r.value(1).toString();
            q.texts.insert(number, text);
            expectedOf.insert(number, r.value(3).toInt());
            selectedOf.insert(number, r.value(4).toInt());
            // Offered rows are those with a nonzero AnsCtlVisible, capped at kMaxSlots; q.texts
            // still gets every row, so an answer number past the cap keeps its text.
            if (r.value(2).toInt() != 0 && q.offered.size() < kMaxSlots) {
                // storedOrder grows only in this branch, so it stays index-parallel with offered.
                q.offered << Offered{number, text};
                q.storedOrder << r.value(5).toInt();  // Null reads as 0: no order
            }
        }
    }
    // Placeholder i looks up row i + 1, and a missing row gives 0 for both; e.g. with three
    // placeholders and rows 1, 2 and 5, the third expects nothing and holds nothing.
    for (int i = 0; i < q.placeholders.size(); ++i) {
        q.expected << expectedOf.value(i + 1, 0);
        q.stored << selectedOf.value(i + 1, 0);
    }
    {
        // Expln is read only when QType is this kind's code; a Null Expln leaves hasExplanation
        // false, while the text "NA" sets it true.
        QSqlQuery r = Db::select(QStringLiteral("SELECT Expln FROM Questions WHERE QId = ? AND QType = ?"), {qid, kCode});
        if (r.next() && !r.value(0).isNull()) {
            q.hasExplanation = true;
            q.explanation = r.value(0).toString();
        }
    }
    return q;
}

// Zero and negative numbers mean an empty slot and give empty text without a lookup; a positive
// number with no row also gives empty text.
QString answerText(const Question& q, int number) { return number > 0 ? q.texts.value(number) : QString(); }

QVector<int> answerOrder(const QVector<int>& offered, const QVector<int>& stored, std::mt19937& generator, bool* drawn) {
    QVector<int> sortedOffered = offered, sortedStored = stored;
    std::sort(sortedOffered.begin(), sortedOffered.end());
    std::sort(sortedStored.begin(), sortedStored.end());
    // Both lists are compared sorted, so the stored order is kept only when it holds the same
    // numbers as offered; e.g. offered {1,2,3} with stored {3,1,2} keeps {3,1,2}, while stored
    // {0,0,0} draws a shuffle. An empty offered list is never kept, so drawn is true and the
    // result is empty.
    const bool keep = !offered.isEmpty() && sortedOffered == sortedStored;
    if (drawn) *drawn = !keep;
    if (keep) return stored;
    // The shuffle starts from the offered order and advances the caller's generator.
    QVector<int> order = offered;
    std::shuffle(order.begin(), order.end(), generator);
    return order;
}

// Writes order[i] to the row numbered offered[i].number, for as many entries as the shorter list
// has; a failed update returns false before commit().
bool storeOrder(int qid, const QVector<Offered>& offered, const QVector<int>& order) {
    Db::Transaction t;
    if (!t.ok()) return false;
    QSqlQuery update = Db::prepare(QStringLiteral("UPDATE DragDropType1 SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ?"));
    for (int i = 0; i < offered.size() && i < order.size(); ++i) {
        update.bindValue(0, order[i]);
        update.bindValue(1, qid);
        update.bindValue(2, offered[i].number);
        if (!Db::execPrepared(update)) return false;
    }
    return t.commit();
}

// Rows expecting 0 are skipped; an expecting row with a missing or different selection fails at
// once. E.g. expected {2,0,5} with selected {2,9,5} is right, while expected {0,0} is wrong
// because nothing is expected.
bool correct(const QVector<int>& expected, const QVector<int>& selected) {
    bool any = false;
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i] == 0) continue;
        any = true;
        if (i >= selected.size() || selected[i] != expected[i]) return false;
    }
    return any;
}

// Only rows with a nonzero Dispcoranssrno are read, in AnsSrNo order, each paired with its own
// AnsSel; a Null AnsSel reads as 0 and fails.
bool IsDt1Correct(int qid) {
    QVector<int> expected, selected;
    QSqlQuery r = Db::select(
        QStringLiteral("SELECT Dispcoranssrno, AnsSel FROM DragDropType1 WHERE QID = ? AND Dispcoranssrno <> 0 ORDER BY AnsSrNo"),
        {qid});
    while (r.next()) {
        expected << r.value(0).toInt();
        selected << r.value(1).toInt();
    }
    return correct(expected, selected);
}

// The question's AnsSel is zeroed first, so rows with no placement, or beyond the length of
// placements, end at 0. Nonzero placements are then written to row i + 1, and the verdict is
// written after them in the same transaction.
bool save(int qid, const QVector<int>& placements) {
    Db::Transaction t;
    if (!t.ok()) return false;
    // The fresh orders: every picture question shows a new order at its next opening. Only
    // the rows that hold an order are written, so a save costs them, not the bank.
    if (!Db::exec(QStringLiteral("UPDATE DragDropType1 SET AnsRnd = 0 WHERE AnsRnd <> 0"))) return false;
    if (!Db::exec(QStringLiteral("UPDATE DragDropType1 SET AnsSel = 0 WHERE QID = ?"), {qid})) return false;
    QSqlQuery update = Db::prepare(QStringLiteral("UPDATE DragDropType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?"));
    bool placed = false;
    for (int i = 0; i < placements.size(); ++i) {
        // Empty slots (0) are skipped because the clear above already zeroed them; placed records
        // whether any slot held an answer.
        if (placements[i] == 0) continue;
        placed = true;
        update.bindValue(0, placements[i]);
        update.bindValue(1, qid);
        update.bindValue(2, i + 1);
        if (!Db::execPrepared(update)) return false;
    }
    // Attempted is only ever set, so emptying every slot leaves the question marked attempted.
    if (placed && !Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid})) return false;
    if (!KindRules::writeVerdict(kCode, qid)) return false;
    return t.commit();
}

void registerKind() {
    KindRules::Descriptor r;
    r.verdict = &IsDt1Correct;
    // A question counts as answered by its number of rows with a nonzero AnsSel.
    r.answered = [](int qid) {
        return KindRules::countNotZero(QStringLiteral("SELECT count(*) FROM DragDropType1 WHERE QID = ? AND AnsSel <> 0"), qid);
    };
    r.rescoredInReview = true;
    // Only the rows that hold something are written (each kept in a partial index of the
    // schema), so an exam start costs what the exam left, not the bank.
    r.resetStatements = {QStringLiteral("UPDATE DragDropType1 SET AnsRnd = 0 WHERE AnsRnd <> 0"),
                         QStringLiteral("UPDATE DragDropType1 SET AnsSel = 0 WHERE AnsSel <> 0")};
    // The export lists the offered rows by AnsSrNo, with rowid breaking ties, under the keys
    // ansid:, ansrand: and anssel:.
    r.resultRows = {{QStringLiteral("SELECT AnsSrNo, AnsRnd, AnsSel FROM DragDropType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo, rowid"),
                     {"ansid:", "ansrand:", "anssel:"}}};
    // Each saved AnsRand or AnsSel entry updates the matching offered row of the question; an
    // entry naming a row that is not offered matches nothing and changes nothing.
    r.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        const int q = saved.qid;
        for (const ResultFile::Answer& a : saved.answers) {
            if (a.key == ResultFile::Key::AnsRand)
                run("UPDATE DragDropType1 SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
                           {a.value, q, a.answerKey});
            if (a.key == ResultFile::Key::AnsSel)
                run("UPDATE DragDropType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
                           {a.value, q, a.answerKey});
        }
    };
    // The question ids arrive as one JSON text that json_each spreads into rows, so one statement
    // reads the rows of many questions.
    r.bankReads = {QStringLiteral("SELECT QID, AnsSrNo, AnsCtlVisible FROM DragDropType1 WHERE QID IN (SELECT value FROM json_each(CAST(? AS TEXT)))")};
    // The file lists the offered rows; a slot holds an offered answer or nothing, and
    // the stored order an answer number in range.
    r.validate = [](const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) {
        const QList<QVariantList>& rows = bank.value(0);
        const QSet<int> offered = ResultFile::columnOf(rows, 0, [](const QVariantList& r) { return r.value(1).toInt() == 1; });
        return ResultFile::checkSlots(q, offered, offered, int(rows.size()));
    };
    KindRules::registerKind(kCode, r);
}

}  // namespace Dt1Rules

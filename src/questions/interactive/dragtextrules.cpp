/*
 * Reads and writes the "DT" kind's rows in dragdroptype: the answer texts, which rows are offered
 * as tiles (AnsCtlVisible = 1), the stored tile order (AnsRnd), each blank's placement (AnsSel)
 * and each blank's expected answer (dispcoranssrno). tileOrder reuses a stored order only when it
 * is a permutation of the offered numbers, and otherwise shuffles. save clears every stored order,
 * writes back the shown one, then writes the slots, the attempt mark and the verdict in one
 * transaction. flowTiles is the geometry the panel uses to place its tiles, and registerKind hands
 * these rules to the program's kind table.
 */
#include "dragtextrules.h"

#include "db/database.h"
#include "exam/kindrules.h"
#include "startup/randomgen.h"

#include <QSet>
#include <algorithm>

namespace DragTextRules {

QList<Answer> offered(int qid) {
    QList<Answer> out;
    QSqlQuery q = Db::select(
        QStringLiteral("SELECT AnsSrNo, Answer FROM dragdroptype WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo"), {qid});
    while (q.next()) out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

// Every row of the question, offered or not, keyed by AnsSrNo.
QMap<int, QString> texts(int qid) {
    QMap<int, QString> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT AnsSrNo, Answer FROM dragdroptype WHERE QID = ? ORDER BY AnsSrNo"), {qid});
    while (q.next()) out.insert(q.value(0).toInt(), q.value(1).toString());
    return out;
}

// True when the order holds exactly the offered numbers, each once. For example, {3,1,2} against
// {1,2,3} is true, {1,1,2} against {1,2,3} is false, and a duplicated number in numbers fails
// adjacent_find. Two empty lists pass.
bool isPermutation(const QList<int>& order, const QList<int>& numbers) {
    if (order.size() != numbers.size()) return false;
    QList<int> a = order, b = numbers;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b && std::adjacent_find(b.begin(), b.end()) == b.end();
}

// One entry per offered row in AnsSrNo order. A NULL reads as 0.
QList<int> storedOrder(int qid) {
    QList<int> out;
    QSqlQuery q = Db::select(
        QStringLiteral("SELECT COALESCE(AnsRnd, 0) FROM dragdroptype WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo"), {qid});
    while (q.next()) out << q.value(0).toInt();
    return out;
}

QList<int> shuffled(QList<int> numbers) {
    std::shuffle(numbers.begin(), numbers.end(), RandomGen::generator());
    return numbers;
}

// Entry p is the answer number shown at position p.
QList<int> tileOrder(int qid) {
    QList<int> numbers;
    for (const Answer& a : offered(qid)) numbers << a.number;
    const QList<int> stored = storedOrder(qid);
    if (isPermutation(stored, numbers)) return stored;
    return shuffled(numbers);
}

// Only nonzero placements that name an existing row of the same question are returned, so a number
// pointing nowhere is dropped.
QMap<int, int> storedBlanks(int qid) {
    QMap<int, int> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT b.AnsSrNo, b.AnsSel FROM dragdroptype b WHERE b.QID = ? AND b.AnsSel <> 0 "
                                            "AND EXISTS (SELECT 1 FROM dragdroptype a WHERE a.QID = b.QID AND a.AnsSrNo = b.AnsSel) "
                                            "ORDER BY b.AnsSrNo"),
                             {qid});
    while (q.next()) out.insert(q.value(0).toInt(), q.value(1).toInt());
    return out;
}

QList<QPair<int, int>> expected(int qid) {
    QList<QPair<int, int>> out;
    QSqlQuery q = Db::select(
        QStringLiteral("SELECT AnsSrNo, dispcoranssrno FROM dragdroptype WHERE QID = ? AND dispcoranssrno <> 0 ORDER BY AnsSrNo"),
        {qid});
    while (q.next()) out.push_back({q.value(0).toInt(), q.value(1).toInt()});
    return out;
}

// A question with no expected blank is never right. A blank counts only when its AnsSel is not
// NULL and equals the expected number.
bool blanksRight(const QList<QPair<int, QVariant>>& blanks) {
    if (blanks.isEmpty()) return false;
    return std::all_of(blanks.begin(), blanks.end(), [](const QPair<int, QVariant>& b) {
        return !b.second.isNull() && b.second.toInt() == b.first;
    });
}

bool storedRight(int qid) {
    QList<QPair<int, QVariant>> blanks;
    QSqlQuery q = Db::select(
        QStringLiteral("SELECT dispcoranssrno, AnsSel FROM dragdroptype WHERE QID = ? AND dispcoranssrno <> 0 ORDER BY AnsSrNo"),
        {qid});
    while (q.next()) blanks.push_back({q.value(0).toInt(), q.value(1)});
    return blanksRight(blanks);
}

// When the placed answer's text equals the text of the k-th offered row, that row's own number is
// stored, so duplicate texts count as right. For example, with offered rows 1 "cat", 2 "dog" and 4
// "cat", placing answer 1 in slot index 2 stores 4.
int numberToStore(int k, int number, const QList<Answer>& offeredRows, const QMap<int, QString>& textByNumber) {
    if (number == 0) return 0;
    if (k >= 0 && k < offeredRows.size() && textByNumber.contains(number) && offeredRows[k].text == textByNumber.value(number))
        return offeredRows[k].number;
    return number;
}

bool save(int qid, const QList<int>& placed, const QList<int>& shownOrder) {
    // Read before the transaction opens; any failing statement inside returns false without
    // committing.
    const QList<Answer> rows = offered(qid);
    const QMap<int, QString> byNumber = texts(qid);
    Db::Transaction t;
    if (!t.ok()) return false;
    // An order is presentation only: every stored one goes, as the kind has always done.
    if (!Db::exec(QStringLiteral("UPDATE dragdroptype SET AnsRnd = 0 WHERE AnsRnd <> 0"))) return false;
    // The question saved keeps the order it shows, so it comes back as it was left.
    QList<int> numbers;
    for (const Answer& a : rows) numbers << a.number;
    // The order is written only when it still matches the offered numbers: the j-th offered row's
    // AnsRnd becomes shownOrder[j].
    if (isPermutation(shownOrder, numbers)) {
        QSqlQuery order = Db::prepare(QStringLiteral("UPDATE dragdroptype SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ?"));
        for (int j = 0; j < numbers.size(); ++j) {
            order.bindValue(0, shownOrder[j]);
            order.bindValue(1, qid);
            order.bindValue(2, numbers[j]);
            if (!Db::execPrepared(order)) return false;
        }
    }
    QSqlQuery update = Db::prepare(QStringLiteral("UPDATE dragdroptype SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?"));
    bool filled = false;
    // Slot k is written to row AnsSrNo k + 1; rows past the slots are left as they are. The
    // attempt mark is set only when some slot holds an answer.
    for (int k = 0; k < placed.size(); ++k) {
        update.bindValue(0, numberToStore(k, placed[k], rows, byNumber));
        update.bindValue(1, qid);
        update.bindValue(2, k + 1);
        if (!Db::execPrepared(update)) return false;
        filled = filled || placed[k] != 0;
    }
    if (filled && !Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid})) return false;
    if (!KindRules::writeVerdict(kCode, qid)) return false;
    return t.commit();
}

// Tiles go left to right through the columns. A tile takes a column only when the column starts at
// least gap past the previous tile's right edge and the tile ends within limit. For example, with
// lefts {100,400,700}, gap 10, limit 900 and widths {350,200,300}, the tiles land at 100 and 700
// on row 0 and at 100 on row 1.
QVector<QPoint> flowTiles(const QVector<int>& widths, const QVector<int>& columnLefts, int firstTop, int rowPitch, int gap,
                          int limit) {
    QVector<QPoint> out;
    if (columnLefts.isEmpty()) return out;
    int row = 0, column = 0;
    int rowRight = -1;  // right edge of the last tile on the row; -1 while the row is empty
    for (int w : widths) {
        for (;;) {
            if (column >= columnLefts.size()) {
                ++row;
                column = 0;
                rowRight = -1;
            }
            const int left = columnLefts[column];
            const bool clear = rowRight < 0 || left >= rowRight + gap;
            // A tile wider than the whole row still takes the row's first column.
            const bool fits = left + w <= limit || (rowRight < 0 && column == 0);
            if (clear && fits) {
                out.push_back({left, firstTop + row * rowPitch});
                rowRight = left + w;
                ++column;
                break;
            }
            if (!clear) ++column;
            else {
                column = columnLefts.size();  // nothing further right fits either
            }
        }
    }
    return out;
}

void registerKind() {
    KindRules::Descriptor r;
    r.verdict = &storedRight;
    // Counts the question's rows holding a nonzero placement.
    r.answered = [](int qid) {
        return KindRules::countNotZero(QStringLiteral("SELECT count(*) FROM dragdroptype WHERE QID = ? AND AnsSel <> 0"), qid);
    };
    // Only the rows that hold something are written (each kept in a partial index of the
    // schema), so an exam start costs what the exam left, not the bank.
    r.resetStatements = {QStringLiteral("UPDATE dragdroptype SET AnsRnd = 0 WHERE AnsRnd <> 0"),
                         QStringLiteral("UPDATE dragdroptype SET AnsSel = 0 WHERE AnsSel <> 0")};
    // Offered rows only, with rowid breaking ties between equal AnsSrNo.
    r.resultRows = {{QStringLiteral("SELECT AnsSrNo, AnsRnd, AnsSel FROM dragdroptype WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo, rowid"),
                     {"ansid : ", "ansrand : ", "anssel : "}}};
    // Writes each saved AnsRand and AnsSel back to its row; answers with other keys are ignored.
    r.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        const int q = saved.qid;
        for (const ResultFile::Answer& a : saved.answers) {
            if (a.key == ResultFile::Key::AnsRand)
                run("UPDATE dragdroptype SET AnsRnd = ? WHERE QID = ? AND AnsSrNo = ?", {a.value, q, a.answerKey});
            if (a.key == ResultFile::Key::AnsSel)
                run("UPDATE dragdroptype SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?", {a.value, q, a.answerKey});
        }
    };
    // The question ids arrive as one JSON text, which SQLite's json_each expands into rows.
    r.bankReads = {QStringLiteral("SELECT QID, AnsSrNo, AnsCtlVisible FROM dragdroptype WHERE QID IN (SELECT value FROM json_each(CAST(? AS TEXT)))")};
    // The file lists the offered rows; a slot holds an offered answer or nothing, and
    // the stored order an answer number in range.
    r.validate = [](const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) {
        const QList<QVariantList>& rows = bank.value(0);
        const QSet<int> offered = ResultFile::columnOf(rows, 0, [](const QVariantList& r) { return r.value(1).toInt() == 1; });
        return ResultFile::checkSlots(q, offered, offered, int(rows.size()));
    };
    KindRules::registerKind(kCode, r);
}

}  // namespace DragTextRules

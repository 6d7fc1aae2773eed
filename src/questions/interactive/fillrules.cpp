#include "fillrules.h"

#include "db/database.h"
#include "exam/kindrules.h"
#include "questions/interactive/blanktext.h"

#include <algorithm>

namespace FillRules {
namespace {

QString table(Kind k) { return k == Kind::InText ? QStringLiteral("FillNBlankType1") : QStringLiteral("FillNBlankType2"); }
QString shown(Kind k) { return k == Kind::InText ? QStringLiteral("AnsCtlVisible") : QStringLiteral("CtlVisible"); }
QString code(Kind k) { return k == Kind::InText ? kTextCode : kPictureCode; }

}  // namespace

QList<Row> shownRows(Kind kind, int qid) {
    QList<Row> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT AnsSrNo, Answer, AnsSel FROM %1 WHERE QID = ? AND %2 = 1 ORDER BY AnsSrNo")
                                 .arg(table(kind), shown(kind)),
                             {qid});
    while (q.next()) out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2)});
    return out;
}

int boxCount(Kind kind, int qid) {
    if (kind == Kind::InText)
        return BlankText::countBlanks(Db::scalar(QStringLiteral("SELECT QName FROM Questions WHERE QId = ?"), {qid}).toString());
    return std::min<int>(kPictureBoxes, int(boxRects(qid).size()));
}

bool textsRight(const QList<Row>& rows, int boxes) {
    const int pairs = std::min<int>(int(rows.size()), boxes);
    if (pairs <= 0) return false;
    for (int k = 0; k < pairs; ++k) {
        const QVariant& typed = rows[k].typed;
        // A blank before or after the text cannot be seen in the box or the review, so it
        // must not fail a right answer; the text stays stored as typed.
        if (typed.isNull() || typed.toString().trimmed().compare(rows[k].answer, Qt::CaseInsensitive) != 0) return false;
    }
    return true;
}

bool storedRight(Kind kind, int qid) { return textsRight(shownRows(kind, qid), boxCount(kind, qid)); }

bool save(Kind kind, int qid, const QStringList& boxes) {
    const QList<Row> rows = shownRows(kind, qid);
    Db::Transaction t;
    if (!t.ok()) return false;
    QSqlQuery update = Db::prepare(QStringLiteral("UPDATE %1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?").arg(table(kind)));
    bool typed = false;
    const int pairs = std::min<int>(int(rows.size()), int(boxes.size()));
    for (int k = 0; k < pairs; ++k) {
        // Bound as text, so an empty box stores the empty text, never Null.
        update.bindValue(0, QVariant(boxes[k].isNull() ? QStringLiteral("") : boxes[k]));
        update.bindValue(1, qid);
        update.bindValue(2, rows[k].number);
        if (!Db::execPrepared(update)) return false;
        typed = typed || !boxes[k].isEmpty();
    }
    if (typed && !Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid})) return false;
    if (!KindRules::writeVerdict(code(kind), qid)) return false;
    return t.commit();
}

QString picturePath(int qid) {
    return Db::scalar(QStringLiteral("SELECT ImgPathType1 FROM Type1ImagePath WHERE Qid = ? ORDER BY rowid LIMIT 1"), {qid})
        .toString();
}

QList<QRect> boxRects(int qid) {
    QList<QRect> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates1 "
                                            "WHERE Qid = ? AND CtlType = 'TextBox' AND CtlVisible = 1 ORDER BY rowid"),
                             {qid});
    while (q.next())
        out.push_back(QRect(qRound(q.value(0).toDouble()), qRound(q.value(1).toDouble()), qRound(q.value(2).toDouble()),
                            qRound(q.value(3).toDouble())));
    return out;
}

std::optional<QSize> pictureSize(int qid) {
    QSqlQuery q = Db::select(QStringLiteral("SELECT CtlWidth, CtlHeight FROM Coordinates1 "
                                            "WHERE Qid = ? AND CtlType = 'PictureBox' AND CtlVisible = 1 ORDER BY rowid LIMIT 1"),
                             {qid});
    if (!q.next()) return std::nullopt;
    return QSize(qRound(q.value(0).toDouble()), qRound(q.value(1).toDouble()));
}

namespace {
// The file lists the shown blanks, each once; what was typed is any text.
std::optional<ResultFile::Refusal> validateBlanks(const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) {
    const QSet<int> blanks = ResultFile::columnOf(bank.value(0), 0);
    ResultFile::RowRepeats repeats;
    for (const ResultFile::Answer& a : q.answers) {
        if (auto r = repeats.check(q.qid, a)) return r;
        if (a.key == ResultFile::Key::AnsId && !blanks.contains(a.value))
            return ResultFile::Refusal{a.line, QStringLiteral("question %1 has no blank %2").arg(q.qid).arg(a.value)};
    }
    return std::nullopt;
}

QByteArray replaySql(Kind k) {
    return QStringLiteral("UPDATE %1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND %2 = 1").arg(table(k), shown(k)).toLatin1();
}

// The kind's descriptor: the two kinds differ only in their table and its shown column.
KindRules::Descriptor descriptor(Kind kind) {
    const QString t = table(kind), v = shown(kind);
    KindRules::Descriptor d;
    d.verdict = [kind](int qid) { return storedRight(kind, qid); };
    d.answered = [sql = QStringLiteral("SELECT AnsSel FROM %1 WHERE QID = ? AND %2 = 1 ORDER BY AnsSrNo LIMIT 1").arg(t, v)](int qid) {
        return KindRules::firstValueFilled(sql, qid);
    };
    // Only the blanks that hold a text are written (each kept in a partial index of the
    // schema), so an exam start costs what the exam left, not the bank.
    d.resetStatements = {QStringLiteral("UPDATE %1 SET AnsSel = NULL WHERE AnsSel IS NOT NULL").arg(t)};
    d.resultRows = {{QStringLiteral("SELECT AnsSrNo, Answer, AnsSel FROM %1 WHERE QID = ? AND %2 = 1 ORDER BY AnsSrNo, rowid").arg(t, v),
                     {"ansid:", "answer:", "anssel:"}}};
    d.typedAnsSel = true;
    // The replay batches its rows by the statement's address, so each kind's stays put.
    static const QByteArray replays[] = {replaySql(Kind::InText), replaySql(Kind::OverPicture)};
    const char* replay = replays[kind == Kind::InText ? 0 : 1].constData();
    d.replay = [replay](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        for (const ResultFile::Answer& a : saved.answers)
            if (a.key == ResultFile::Key::AnsSel) run(replay, {a.text, saved.qid, a.answerKey});
    };
    d.bankReads = {QStringLiteral("SELECT QID, AnsSrNo FROM %1 WHERE %2 = 1 AND QID IN (SELECT value FROM json_each(CAST(? AS TEXT)))").arg(t, v)};
    d.validate = &validateBlanks;
    return d;
}
}  // namespace

void registerKind() {
    KindRules::registerKind(kTextCode, descriptor(Kind::InText));
    KindRules::registerKind(kPictureCode, descriptor(Kind::OverPicture));
}

}  // namespace FillRules

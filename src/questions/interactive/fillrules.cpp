#include "fillrules.h"

#include "db/database.h"
#include "exam/kindrules.h"
#include "questions/interactive/blanktext.h"

#include <algorithm>

namespace FillRules {
namespace {

QString table(Kind k) { return k == Kind::InText ? QStringLiteral("FillNBlankType1") : QStringLiteral("FillNBlankType2"); }
QString shown(Kind k) { return k == Kind::InText ? QStringLiteral("AnsCtlVisible") : QStringLiteral("CtlVisible"); }
QString code(Kind k) { return k == Kind::InText ? QStringLiteral("F1") : QStringLiteral("F2"); }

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
bool storedTextRight(int qid) { return storedRight(Kind::InText, qid); }
bool storedPictureRight(int qid) { return storedRight(Kind::OverPicture, qid); }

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
}  // namespace

void registerKind() {
    KindRules::Descriptor text;
    text.verdict = &storedTextRight;
    text.answered = [](int qid) {
        return KindRules::firstValueFilled(
            QStringLiteral("SELECT AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo LIMIT 1"), qid);
    };
    // Only the blanks that hold a text are written (each kept in a partial index of the
    // schema), so an exam start costs what the exam left, not the bank.
    text.resetStatements = {QStringLiteral("UPDATE FillNBlankType1 SET AnsSel = NULL WHERE AnsSel IS NOT NULL")};
    text.resultRows = {{QStringLiteral("SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo, rowid"),
                        {"ansid:", "answer:", "anssel:"}}};
    text.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        const int q = saved.qid;
        for (const ResultFile::Answer& a : saved.answers) {
            if (a.key != ResultFile::Key::AnsSel) continue;
            run("UPDATE FillNBlankType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND AnsCtlVisible = 1", {a.text, q, a.answerKey});
        }
    };
    text.bankReads = {QStringLiteral("SELECT QID, AnsSrNo FROM FillNBlankType1 WHERE AnsCtlVisible = 1 AND QID IN (SELECT value FROM json_each(CAST(? AS TEXT)))")};
    text.validate = &validateBlanks;
    KindRules::registerKind(kTextCode, text);

    KindRules::Descriptor picture;
    picture.verdict = &storedPictureRight;
    picture.answered = [](int qid) {
        return KindRules::firstValueFilled(
            QStringLiteral("SELECT AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 ORDER BY AnsSrNo LIMIT 1"), qid);
    };
    picture.resetStatements = {QStringLiteral("UPDATE FillNBlankType2 SET AnsSel = NULL WHERE AnsSel IS NOT NULL")};
    picture.resultRows = {{QStringLiteral("SELECT AnsSrNo, Answer, AnsSel FROM FillNBlankType2 WHERE QID = ? AND CtlVisible = 1 ORDER BY AnsSrNo, rowid"),
                           {"ansid:", "answer:", "anssel:"}}};
    picture.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        const int q = saved.qid;
        for (const ResultFile::Answer& a : saved.answers) {
            if (a.key != ResultFile::Key::AnsSel) continue;
            run("UPDATE FillNBlankType2 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ? AND CtlVisible = 1", {a.text, q, a.answerKey});
        }
    };
    picture.bankReads = {QStringLiteral("SELECT QID, AnsSrNo FROM FillNBlankType2 WHERE CtlVisible = 1 AND QID IN (SELECT value FROM json_each(CAST(? AS TEXT)))")};
    picture.validate = &validateBlanks;
    KindRules::registerKind(kPictureCode, picture);
}

}  // namespace FillRules

/*
 * Database rules for testlets and simlets: reading a question's main row, sub-questions and
 * options, scoring sub-questions, and storing, resetting and clearing ticks. Both kinds build
 * every query from the same text, filled with the table and column names of the Tables record that
 * tables() picks. tally reads all of a question's options at once and judges each declared
 * sub-question, and verdict and credit are both derived from it. saveSubQuestion stores ticks,
 * rescores from the stored rows and writes the verdict in one transaction. registerKinds gives
 * each kind a descriptor holding the callbacks, reset statements, result rows, replay and
 * validation used for saved results.
 */
#include "scenariorules.h"

#include "db/database.h"
#include "exam/choicerules.h"
#include "exam/kindrules.h"

#include <QHash>
#include <QMap>

namespace ScenarioRules {
namespace {

// The names of one kind's tables and columns. They are fixed names, never values:
// every value is bound.
struct Tables {
    QString main, mainText, mainCount, mainPicture;
    QString sub, subType, subScore;
    QString ans;
    // The saved-result line that names a sub-question: its key and its key word.
    ResultFile::Key subQidKey;
    // Points at a string literal, so it stays valid for the whole program.
    const char* subQidWord;
    // The replay's statement, kept for the program's run: the replay batches its rows
    // by the statement's address.
    QByteArray replay;
};

// Parameters are bound in the order AnsSel, Qid, SubQid, AnsId, which the replay in descriptor()
// follows.
QByteArray replaySql(const QString& ans) {
    return QStringLiteral("UPDATE %1 SET AnsSel = ? WHERE Qid = ? AND SubQid = ? AND AnsId = ?").arg(ans).toLatin1();
}

// Both records are function statics, built once on first use and never destroyed before exit, so
// references and the replay's data pointer taken from them stay valid.
const Tables& tables(Scenario s) {
    static const Tables testlet{QStringLiteral("Testlet_ScmQus"), QStringLiteral("ScenarioText"), QStringLiteral("NoofQus"),
                                QStringLiteral("Exp_Path"),       QStringLiteral("Testlet_ScSubQus"),
                                QStringLiteral("subqtype"),       QStringLiteral("score"),
                                QStringLiteral("Testlet_ScAns"),  ResultFile::Key::ScSubQid,
                                "scsubqid:",                      replaySql(QStringLiteral("Testlet_ScAns"))};
    static const Tables simlet{QStringLiteral("Simlet_Mqus"),   QStringLiteral("QName"),  QStringLiteral("noofqus"),
                               QStringLiteral("Exp_Conf"),      QStringLiteral("Simlet_SubQus"),
                               QStringLiteral("SQtype"),        QStringLiteral("Score"),
                               QStringLiteral("Simlet_Ans"),    ResultFile::Key::SimSubQid,
                               "simsubqid:",                    replaySql(QStringLiteral("Simlet_Ans"))};
    // Any value other than Testlet gets the simlet tables.
    return s == Scenario::Testlet ? testlet : simlet;
}

bool isAnswerType(const QString& type) { return type == ChoiceRules::kSingleCode || type == ChoiceRules::kMultipleCode; }

// The options (sub-question, answer) and the sub-questions (id, type) of the file's questions.
QStringList bankReads(Scenario s) {
    const Tables& t = tables(s);
    // Each read binds the question ids as one text value that SQLite's json_each expands. The
    // option read comes first and the sub-question read second, matching bank.value(0) and
    // bank.value(1) in validateSaved.
    return {QStringLiteral("SELECT Qid, SubQid, AnsId FROM %1 WHERE Qid IN (SELECT value FROM json_each(CAST(? AS TEXT)))").arg(t.ans),
            QStringLiteral("SELECT Qid, SubQid, %1 FROM %2 WHERE Qid IN (SELECT value FROM json_each(CAST(? AS TEXT)))").arg(t.subType, t.sub)};
}

// What the saver writes: every option of every sub-question, ticked as its own AnsId
// or not at all, each option once, and one tick at most in a single-choice sub-question.
// A block cut short would reopen with the missing answers unticked.
std::optional<ResultFile::Refusal> validateSaved(const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) {
    // options holds (sub-question, AnsId) pairs, answers holds every AnsId of the question, and
    // optionsOf counts each sub-question's options.
    QSet<QPair<int, int>> options;
    QSet<int> answers;
    QMap<int, int> optionsOf;  // by sub-question, in sub-question order
    for (const QVariantList& r : bank.value(0)) {
        options.insert({r.value(0).toInt(), r.value(1).toInt()});
        answers.insert(r.value(1).toInt());
        ++optionsOf[r.value(0).toInt()];
    }
    QHash<int, int> listed;  // options given, by sub-question
    QHash<int, QString> subType;
    for (const QVariantList& r : bank.value(1)) subType.insert(r.value(0).toInt(), r.value(1).toString());
    ResultFile::RowRepeats repeats;
    QHash<int, int> ticks;  // by sub-question
    for (const ResultFile::Answer& a : q.answers) {
        switch (a.key) {
        case ResultFile::Key::AnsId:
            // An "ansid" line is checked against the AnsIds of all sub-questions, not against one
            // sub-question.
            if (!answers.contains(a.value))
                return ResultFile::Refusal{a.line, QStringLiteral("question %1 has no answer %2").arg(q.qid).arg(a.value)};
            break;
        case ResultFile::Key::ScSubQid:
        case ResultFile::Key::SimSubQid:
            if (!subType.contains(a.value))
                return ResultFile::Refusal{a.line, QStringLiteral("question %1 has no sub-question %2").arg(q.qid).arg(a.value)};
            break;
        case ResultFile::Key::AnsSel: {
            if (!options.contains({a.subQid, a.answerKey}))
                return ResultFile::Refusal{a.line, QStringLiteral("sub-question %1 of question %2 has no answer %3")
                                                       .arg(a.subQid).arg(q.qid).arg(a.answerKey)};
            // A repeat is refused before the line is counted, so a duplicate never adds to listed.
            if (auto r = repeats.check(q.qid, a)) return r;
            ++listed[a.subQid];
            if (a.value != 0 && a.value != a.answerKey)
                return ResultFile::Refusal{a.line, QStringLiteral("\"anssel\" is neither 0 nor the answer's own number %1").arg(a.answerKey)};
            // Only nonzero values are counted, and the limit applies only to "S". For example, an
            // "S" sub-question with anssel 1 on option 1 and anssel 2 on option 2 is refused at
            // the second line, while an "M" sub-question may tick both.
            if (a.value != 0 && ++ticks[a.subQid] > 1 && subType.value(a.subQid) == ChoiceRules::kSingleCode)
                return ResultFile::Refusal{a.line, QStringLiteral("single-choice sub-question %1 of question %2 has more than one answer ticked")
                                                       .arg(a.subQid).arg(q.qid)};
            break;
        }
        default:
            break;
        }
    }
    // Each sub-question that has options must list all of them. For example, 3 lines for a
    // sub-question with 4 options gives "lists 3 of its 4 answers", reported at the question's
    // line.
    for (auto it = optionsOf.cbegin(); it != optionsOf.cend(); ++it)
        if (listed.value(it.key()) != it.value())
            return ResultFile::Refusal{q.line, QStringLiteral("sub-question %1 of question %2 lists %3 of its %4 answers")
                                                   .arg(it.key()).arg(q.qid).arg(listed.value(it.key())).arg(it.value())};
    return std::nullopt;
}

}  // namespace

QString code(Scenario s) { return s == Scenario::Testlet ? kTestletCode : kSimletCode; }

MainRow mainRow(Scenario s, int qid) {
    const Tables& t = tables(s);
    MainRow row;
    QSqlQuery q = Db::select(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE Qid = ?")
                                 .arg(t.mainText, t.mainCount, t.mainPicture, t.main),
                             {qid});
    // When the query fails or finds no row, the result has found false, count 0 and picture "NA".
    if (!q.isActive() || !q.next()) return row;
    row.found = true;
    row.text = q.value(0).toString();
    row.count = q.value(1).toInt();
    const QString picture = q.value(2).toString().trimmed();
    // A blank or whitespace-only path becomes "NA", the same marker that cmdsimuexhibit_Click
    // skips.
    row.picture = picture.isEmpty() ? QStringLiteral("NA") : picture;
    return row;
}

QList<SubQuestion> subQuestions(Scenario s, int qid) {
    const Tables& t = tables(s);
    QList<SubQuestion> out;
    QSqlQuery q = Db::select(
        QStringLiteral("SELECT SubQid, SubQname, %1 FROM %2 WHERE Qid = ? ORDER BY SubQid").arg(t.subType, t.sub), {qid});
    while (q.next()) out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

QList<Option> options(Scenario s, int qid, int subQid) {
    QList<Option> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT AnsId, Answer, AnsSel, CorrectAns FROM %1 WHERE Qid = ? AND SubQid = ? "
                                            "ORDER BY AnsId")
                                 .arg(tables(s).ans),
                             {qid, subQid});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0, q.value(3).toInt() != 0});
    return out;
}

bool subQuestionRight(const QString& type, const QList<int>& ticked, const QList<int>& correct) {
    // Without a correct option the sub-question is wrong, even when nothing is ticked.
    if (correct.isEmpty()) return false;
    if (type == ChoiceRules::kSingleCode) return ChoiceRules::singleChoiceRight(ticked, correct);
    if (type == ChoiceRules::kMultipleCode) return ChoiceRules::multipleChoiceRight(ticked, correct);
    return false;
}

Tally tally(Scenario s, int qid) {
    const Tables& t = tables(s);
    Tally out;
    const MainRow main = mainRow(s, qid);
    // A missing row or a count below 1 gives right 0 and count 0, which verdict and credit both
    // treat as wrong.
    if (!main.found || main.count < 1) return out;
    out.count = main.count;

    // Every option of the question in one read, grouped by sub-question.
    struct Ticks {
        QList<int> ticked, correct;
    };
    QHash<int, Ticks> bySub;
    QSqlQuery a = Db::select(
        QStringLiteral("SELECT SubQid, AnsId, AnsSel, CorrectAns FROM %1 WHERE Qid = ? ORDER BY SubQid, AnsId").arg(t.ans), {qid});
    while (a.next()) {
        // operator[] creates the group on the sub-question's first row.
        Ticks& k = bySub[a.value(0).toInt()];
        if (a.value(2).toInt() != 0) k.ticked << a.value(1).toInt();
        if (a.value(3).toInt() != 0) k.correct << a.value(1).toInt();
    }
    for (const SubQuestion& sub : subQuestions(s, qid)) {
        // Only sub-questions numbered 1 to count are judged. With count 3, a stored sub-question 4
        // is ignored, and a missing sub-question 2 simply adds nothing to right.
        if (sub.subQid < 1 || sub.subQid > out.count) continue;
        // A sub-question with no options gets empty lists, which subQuestionRight judges wrong.
        const Ticks k = bySub.value(sub.subQid);
        if (subQuestionRight(sub.type, k.ticked, k.correct)) ++out.right;
    }
    return out;
}

bool verdict(Scenario s, int qid) {
    const Tally t = tally(s, qid);
    // With count 3 and right 2, the verdict is false and credit gives 2/3.
    return t.count >= 1 && t.right == t.count;
}

double credit(Scenario s, int qid) {
    const Tally t = tally(s, qid);
    return t.count >= 1 ? double(t.right) / t.count : 0.0;
}

bool saveSubQuestion(Scenario s, int qid, int subQid, const QString& type, const QList<int>& ticked) {
    const Tables& t = tables(s);
    // Each early return below leaves the transaction uncommitted.
    Db::Transaction tx;
    if (!tx.ok()) return false;
    if (isAnswerType(type)) {
        // Every earlier tick is cleared first, so an option left out of ticked ends up unticked.
        if (!Db::exec(QStringLiteral("UPDATE %1 SET AnsSel = 0 WHERE Qid = ? AND SubQid = ?").arg(t.ans), {qid, subQid}))
            return false;
        for (int ansId : ticked)
            if (!Db::exec(QStringLiteral("UPDATE %1 SET AnsSel = AnsId WHERE Qid = ? AND SubQid = ? AND AnsId = ?").arg(t.ans),
                          {qid, subQid, ansId}))
                return false;
        // Attempted is only ever set here. Saving with nothing ticked leaves it unchanged.
        if (!ticked.isEmpty() && !Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid}))
            return false;
        // Scored from what was just stored.
        QList<int> stored, correct;
        // The score is read back from the stored rows, so an AnsId in ticked that matches no row
        // has no effect on it.
        for (const Option& o : options(s, qid, subQid)) {
            if (o.ticked) stored << o.ansId;
            if (o.correct) correct << o.ansId;
        }
        const int score = subQuestionRight(type, stored, correct) ? 1 : 0;
        if (!Db::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Qid = ? AND SubQid = ?").arg(t.sub, t.subScore),
                      {score, qid, subQid}))
            return false;
    }
    // The verdict is written for every type code, inside the same transaction as the ticks.
    if (!KindRules::writeVerdict(code(s), qid)) return false;
    return tx.commit();
}

bool resetSubQuestion(Scenario s, int qid, int subQid) {
    // A single statement with no transaction. The sub-question's score column and the verdict stay
    // as they were.
    return Db::exec(QStringLiteral("UPDATE %1 SET AnsSel = 0 WHERE Qid = ? AND SubQid = ?").arg(tables(s).ans), {qid, subQid});
}

bool clearQuestion(Scenario s, int qid) {
    const Tables& t = tables(s);
    Db::Transaction tx;
    if (!tx.ok()) return false;
    // Ticks are cleared before scores. QuestIds, including Attempted and the verdict, is not
    // touched.
    if (!Db::exec(QStringLiteral("UPDATE %1 SET AnsSel = 0 WHERE Qid = ?").arg(t.ans), {qid})) return false;
    if (!Db::exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE Qid = ?").arg(t.sub, t.subScore), {qid})) return false;
    return tx.commit();
}

namespace {
// The kind's descriptor: testlets and simlets differ only in their tables.
KindRules::Descriptor descriptor(Scenario s) {
    const Tables& t = tables(s);
    KindRules::Descriptor d;
    // The lambdas capture the kind by value, so each descriptor stays tied to its own tables.
    d.verdict = [s](int qid) { return verdict(s, qid); };
    d.credit = [s](int qid) { return credit(s, qid); };
    // The count query is built once per descriptor. It counts ticked options, not sub-questions.
    d.answered = [sql = QStringLiteral("SELECT count(*) FROM %1 WHERE Qid = ? AND AnsSel <> 0").arg(t.ans)](int qid) {
        return KindRules::countNotZero(sql, qid);
    };
    d.rescoredInReview = true;
    // Only the rows that hold something are written (each kept in a partial index of the
    // schema), so an exam start costs what the exam left, not the bank.
    d.resetStatements = {QStringLiteral("UPDATE %1 SET AnsSel = 0 WHERE AnsSel <> 0").arg(t.ans),
                         QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 <> 0").arg(t.sub, t.subScore)};
    // The columns AnsId, SubQid and AnsSel pair in order with the words "ansid:", the kind's
    // sub-question word and "anssel:".
    d.resultRows = {{QStringLiteral("SELECT AnsId, SubQid, AnsSel FROM %1 WHERE Qid = ? ORDER BY SubQid, AnsId").arg(t.ans),
                     {"ansid:", t.subQidWord, "anssel:"}}};
    d.subQuestionKey = t.subQidKey;
    // The pointer captured here is the static statement's address, which is the same on every
    // call, so the run can batch rows by it.
    d.replay = [sql = t.replay.constData()](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        for (const ResultFile::Answer& a : saved.answers)
            if (a.key == ResultFile::Key::AnsSel) run(sql, {a.value, saved.qid, a.subQid, a.answerKey});
    };
    d.bankReads = bankReads(s);
    // One validator serves both kinds, because the bank reads already name each kind's tables.
    d.validate = &validateSaved;
    return d;
}
}  // namespace

void registerKinds() {
    KindRules::registerKind(kTestletCode, descriptor(Scenario::Testlet));
    KindRules::registerKind(kSimletCode, descriptor(Scenario::Simlet));
}

}  // namespace ScenarioRules

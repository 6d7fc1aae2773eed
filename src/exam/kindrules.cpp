/*
 * Keeps one process-wide map from type code to Descriptor and judges questions through it.
 * verdict, credit and judge copy the rule out of the map, run it, and drop the result when the
 * Db::Failures object made before the call reports a failed read, so an unreadable question yields
 * no value rather than a wrong one. examMarks sorts the exam's questions by the whole-exam judge
 * their code belongs to, runs each judge once and puts its marks back at the questions' positions.
 * writeVerdict stores a verdict as QuestIds.Incorrect.
 */
#include "kindrules.h"

#include "db/database.h"

#include <QMap>
#include <algorithm>

namespace KindRules {
namespace {

// Filled by the program's start-up (and by tests) through add().
QMap<QString, Descriptor>& table() {
    static QMap<QString, Descriptor> t;
    return t;
}

}  // namespace

void registerKind(const QString& code, Descriptor descriptor) { table().insert(code, std::move(descriptor)); }

void add(const QString& code, Rule rule) {
    // operator[] makes an empty descriptor for a new code, so add works on unregistered codes too;
    // the whole-exam judge and its group are cleared because they would still judge by the
    // replaced rule.
    Descriptor& entry = table()[code];
    entry.verdict = std::move(rule.verdict);
    entry.credit = std::move(rule.credit);
    entry.examJudge = nullptr;
    entry.examJudgeGroup.clear();
}
void remove(const QString& code) { table().remove(code); }
bool has(const QString& code) { return table().contains(code); }
Descriptor rule(const QString& code) { return table().value(code); }

const Descriptor* find(const QString& code) {
    const auto it = table().constFind(code);
    return it == table().cend() ? nullptr : &*it;
}

QList<QPair<QString, Descriptor>> all() {
    QList<QPair<QString, Descriptor>> out;
    for (auto it = table().cbegin(); it != table().cend(); ++it) out.append({it.key(), it.value()});
    return out;
}

// A linear search over the bytes seen so far: the first sight of a code appends its decoded text,
// and later calls return that stored QString, so an exam of many "M" questions holds one "M"
// entry.
QString CodeTexts::of(QByteArrayView bytes) {
    for (const auto& [b, code] : std::as_const(m_codes))
        if (b == bytes) return code;
    m_codes.append({bytes.toByteArray(), QString::fromUtf8(bytes)});
    return m_codes.last().second;
}

QString typeOf(int qid) {
    return Db::scalar(QStringLiteral("SELECT QType FROM Questions WHERE QId = ?"), {qid}).toString();
}

std::optional<bool> verdict(const QString& code, int qid) {
    // A copy, so a rule may change the table while it runs.
    const Rule rule = table().value(code);
    // A code without a verdict function, registered or not, gives no verdict.
    if (!rule.verdict) return std::nullopt;
    // A rule that could not read what it judges gives no verdict; the failure stays
    // recorded for the window to report.
    const Db::Failures reads;
    const bool right = rule.verdict(qid);
    if (reads.any()) return std::nullopt;
    return right;
}

std::optional<bool> verdict(int qid) { return verdict(typeOf(qid), qid); }

std::optional<double> credit(const QString& code, int qid) {
    const Rule rule = table().value(code);
    // Without a credit function the verdict decides: right gives 1.0, wrong 0.0, no verdict gives
    // none.
    if (!rule.credit) {
        const std::optional<bool> right = verdict(code, qid);
        if (!right) return std::nullopt;
        return *right ? 1.0 : 0.0;
    }
    const Db::Failures reads;
    // Out-of-range credit is clamped, e.g. 1.3 becomes 1.0 and -0.2 becomes 0.0; the value is
    // still discarded if a read failed during the call.
    const double c = std::clamp(rule.credit(qid), 0.0, 1.0);
    if (reads.any()) return std::nullopt;
    return c;
}

std::optional<Judgement> judge(const QString& code, int qid) {
    const Rule rule = table().value(code);
    if (!rule.credit) {
        const std::optional<bool> right = verdict(code, qid);
        if (!right) return std::nullopt;
        return Judgement{*right, *right ? 1.0 : 0.0};
    }
    const std::optional<double> c = credit(code, qid);
    if (!c) return std::nullopt;
    // Right only at full credit: 0.75 gives right false with credit 0.75, 1.0 gives right true.
    return Judgement{*c >= 1.0, *c};
}

std::optional<ExamMark> ExamMarks::of(int qid) const {
    // indexOf finds the first occurrence of the id; a missing id, or marks shorter than qids,
    // gives none.
    const qsizetype i = qids.indexOf(qid);
    return i < 0 ? std::nullopt : marks.value(i);
}

ExamMarks examMarks(const QList<ExamQuestion>& exam) {
    ExamMarks out;
    // Every mark starts as none; only questions whose judge succeeds get one.
    out.marks.resize(exam.size());
    out.qids.reserve(exam.size());
    for (const ExamQuestion& q : exam) out.qids.append(q.qid);
    // The judges by group (a kind without a group is its own), each with its kinds'
    // questions and where they stand in the exam.
    struct Run {
        ExamJudge judge;
        QList<ExamQuestion> questions;
        QList<qsizetype> positions;
    };
    QMap<QString, Run> runs;
    QHash<QString, QString> groupOf;  // code -> group, for the codes with a judge
    for (auto it = table().cbegin(); it != table().cend(); ++it) {
        if (!it.value().examJudge) continue;
        out.codes.insert(it.key());
        // Codes "X" and "Y" both with group "G" share run "G"; a code with an empty group runs
        // alone under its own code.
        const QString group = it.value().examJudgeGroup.isEmpty() ? it.key() : it.value().examJudgeGroup;
        groupOf.insert(it.key(), group);
        Run& run = runs[group];
        // In code order, the first code of a group to have a judge supplies the group's judge; the
        // others' judges are not run.
        if (!run.judge) run.judge = it.value().examJudge;
    }
    // No code has a judge: every mark stays none and failed stays false.
    if (runs.isEmpty()) return out;
    ByCode<Run*> runOf;
    for (qsizetype i = 0; i < exam.size(); ++i) {
        // Cached per distinct code, including nullptr for codes without a judge, so the group
        // look-up happens once per code; the group is already in runs, so runs[*g] inserts
        // nothing.
        Run* run = runOf.get(exam[i].code, [&](const QString& code) {
            const auto g = groupOf.constFind(code);
            return g == groupOf.cend() ? nullptr : &runs[*g];
        });
        if (!run) continue;
        run->questions.append(exam[i]);
        run->positions.append(i);
    }
    for (const Run& run : std::as_const(runs)) {
        if (run.questions.isEmpty()) continue;
        QList<ExamMark> marks;
        marks.reserve(run.questions.size());
        // A failed judge, or one that returns a different number of marks, leaves its questions at
        // none and sets failed; the other runs still go ahead.
        if (!run.judge(run.questions, &marks) || marks.size() != run.questions.size()) {
            out.failed = true;
            continue;
        }
        // positions[k] is the exam index of the run's k-th question, so each mark lands where its
        // question stands.
        for (qsizetype k = 0; k < marks.size(); ++k) out.marks[run.positions[k]] = marks[k];
    }
    return out;
}

ExamMarks examMarks() {
    QList<ExamQuestion> exam;
    {
        // Only QuestIds rows with a matching Questions row are listed, ordered by "Index".
        Db::Rows r(QStringLiteral("SELECT i.QId, q.QType FROM QuestIds i CROSS JOIN Questions q ON q.QId = i.QId ORDER BY i.\"Index\""));
        while (r.next()) exam.append({int(r.integer(0)), r.text(1)});
        // On a failed read marks stays empty, not one per question, while codes still lists every
        // kind with a judge.
        if (!r.ok()) {
            ExamMarks failed;
            failed.failed = true;
            for (auto it = table().cbegin(); it != table().cend(); ++it)
                if (it.value().examJudge) failed.codes.insert(it.key());
            return failed;
        }
    }
    return examMarks(exam);
}

std::optional<double> credit(int qid) { return credit(typeOf(qid), qid); }

bool countNotZero(const QString& sql, int qid) { return Db::scalar(sql, {qid}, 0).toInt() != 0; }

bool firstValueFilled(const QString& sql, int qid) {
    const QVariant v = Db::scalar(sql, {qid});
    // A null or empty text is false; a numeric 0 reads as "0" and counts as filled.
    return !v.isNull() && !v.toString().isEmpty();
}

bool writeVerdict(const QString& code, int qid) {
    const auto right = verdict(code, qid);
    // A question that could not be read is not judged: nothing is written, and the
    // write it belongs to fails rather than keep a verdict that no longer fits.
    if (!right) return !has(code);
    // Stored inverted: right writes 0, wrong writes 1.
    return Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {*right ? 0 : 1, qid});
}

}  // namespace KindRules

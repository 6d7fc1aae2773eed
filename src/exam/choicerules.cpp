#include "choicerules.h"

#include "db/database.h"
#include "exam/kindrules.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace ChoiceRules {

namespace {

// The rules over ascending runs of option numbers (the chosen may hold repeats).
bool singleRight(const int* chosen, const int* chosenEnd, const int* correct, const int* correctEnd) {
    return chosenEnd - chosen == 1 && std::binary_search(correct, correctEnd, *chosen);
}

bool multipleRight(const int* chosen, const int* chosenEnd, const int* correct, const int* correctEnd) {
    if (correct == correctEnd) return false;
    // The same values, repeats aside.
    while (chosen != chosenEnd && correct != correctEnd) {
        if (*chosen != *correct) return false;
        const int v = *chosen;
        while (chosen != chosenEnd && *chosen == v) ++chosen;
        while (correct != correctEnd && *correct == v) ++correct;
    }
    return chosen == chosenEnd && correct == correctEnd;
}

QList<int> ascending(QList<int> values) {
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace

bool singleChoiceRight(const QList<int>& chosen, const QList<int>& correct) {
    const QList<int> c = ascending(correct);
    return singleRight(chosen.data(), chosen.data() + chosen.size(), c.data(), c.data() + c.size());
}

bool multipleChoiceRight(const QList<int>& chosen, const QList<int>& correct) {
    const QList<int> a = ascending(chosen), c = ascending(correct);
    return multipleRight(a.data(), a.data() + a.size(), c.data(), c.data() + c.size());
}

QList<int> correctAnswers(int qid) {
    QList<int> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT \"Index\" FROM Answers WHERE QId = ? AND CorrectAns = 1 ORDER BY \"Index\""),
                             {qid});
    while (q.next()) out << q.value(0).toInt();
    return out;
}

QList<int> chosenAnswers(int qid) {
    QList<int> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY Answer"), {qid});
    while (q.next()) out << q.value(0).toInt();
    return out;
}

bool storedSingleChoiceRight(int qid) { return singleChoiceRight(chosenAnswers(qid), correctAnswers(qid)); }
bool storedMultipleChoiceRight(int qid) { return multipleChoiceRight(chosenAnswers(qid), correctAnswers(qid)); }

bool judgeExam(const QList<KindRules::ExamQuestion>& questions, QList<KindRules::ExamMark>* marks) {
    // The chosen options and the correct ones, each read once in question order. The
    // choices are the running exam's alone. The keys are those of the exam's questions,
    // sought one question at a time; an exam over much of the bank reads them straight
    // through instead, which costs less than seeking nearly every one.
    constexpr qsizetype kReadThroughFrom = 5000;
    bool readThrough = false;
    if (questions.size() >= kReadThroughFrom) {
        const Db::Lookup bank = Db::lookup(QStringLiteral("SELECT count(*) FROM Questions"));
        if (!bank.ok) return false;
        readThrough = questions.size() * 4 >= bank.value.value_or(0).toLongLong();
    }
    // Question and option side by side, so each question's options are one run.
    struct Options {
        std::vector<int> qid, option;
    };
    auto read = [](const QString& sql, Options* out) {
        Db::Rows r(sql);
        while (r.next()) {
            out->qid.push_back(int(r.integer(0)));
            out->option.push_back(int(r.integer(1)));
        }
        return r.ok();
    };
    Options chosen, correct;
    if (!read(QStringLiteral("SELECT QId, Answer FROM AnsSelected ORDER BY QId, Answer"), &chosen) ||
        !read(readThrough ? QStringLiteral("SELECT QId, \"Index\" FROM Answers WHERE CorrectAns = 1 ORDER BY QId, \"Index\"")
                          : QStringLiteral("SELECT i.QId, a.\"Index\" FROM QuestIds i CROSS JOIN Answers a ON a.QId = i.QId "
                                           "WHERE a.CorrectAns = 1 ORDER BY i.QId, a.\"Index\""),
              &correct))
        return false;
    // The questions in QId order, with where each stands in the list given.
    std::vector<std::pair<int, qsizetype>> order;
    order.reserve(questions.size());
    for (qsizetype i = 0; i < questions.size(); ++i) order.push_back({questions[i].qid, i});
    std::sort(order.begin(), order.end());
    marks->resize(questions.size());
    // Each question's run of both lists, by one walk through the three in question order.
    auto run = [](const Options& o, std::size_t& at, int qid) {
        while (at < o.qid.size() && o.qid[at] < qid) ++at;
        const std::size_t from = at;
        while (at < o.qid.size() && o.qid[at] == qid) ++at;
        return std::pair<const int*, const int*>{o.option.data() + from, o.option.data() + at};
    };
    std::size_t s = 0, c = 0;
    for (const auto& [qid, at] : order) {
        const auto [picked, pickedEnd] = run(chosen, s, qid);
        const auto [keys, keysEnd] = run(correct, c, qid);
        const bool right = questions[at].code == kSingleCode ? singleRight(picked, pickedEnd, keys, keysEnd)
                                                             : multipleRight(picked, pickedEnd, keys, keysEnd);
        (*marks)[at] = {right, picked != pickedEnd};
    }
    return true;
}

bool saveChoice(int qid, bool multiple, const QList<int>& chosen) {
    Db::Transaction t;
    if (!t.ok()) return false;
    if (!Db::exec(QStringLiteral("DELETE FROM AnsSelected WHERE QId = ?"), {qid})) return false;
    QSqlQuery insert = Db::prepare(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)"));
    for (int answer : chosen) {
        insert.bindValue(0, qid);
        insert.bindValue(1, answer);
        if (!Db::execPrepared(insert)) return false;
    }
    if (!chosen.isEmpty() && !Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid})) return false;
    // Judged by the kind's one rule on the rows just written: they are `chosen`, one
    // row each, so they need no second read.
    const Db::Failures reads;
    const QList<int> correct = correctAnswers(qid);
    if (reads.any()) return false;
    const bool right = multiple ? multipleChoiceRight(chosen, correct) : singleChoiceRight(chosen, correct);
    if (!Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {right ? 0 : 1, qid})) return false;
    return t.commit();
}

void registerKind() {
    KindRules::Descriptor r;
    r.answered = [](int qid) { return KindRules::countNotZero(QStringLiteral("SELECT count(*) FROM AnsSelected WHERE QId = ?"), qid); };
    r.examJudge = &judgeExam;
    r.examJudgeGroup = QStringLiteral("choice");
    r.rescoredInReview = true;
    r.resetStatements = {QStringLiteral("DELETE FROM AnsSelected")};
    r.resultRows = {{QStringLiteral("SELECT AnsId FROM AnsIds WHERE Qid = ? ORDER BY \"Index\""), {"ansid : "}},
                    {QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY rowid"), {"selansid : "}}};
    r.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        for (const ResultFile::Answer& a : saved.answers) {
            if (a.key == ResultFile::Key::AnsId)
                run("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (?, ?, ?)", {a.ansIdCount, a.value, saved.qid});
            if (a.key == ResultFile::Key::SelAnsId) run("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {saved.qid, a.value});
        }
    };
    // A question's options as one text: the exam's thousands of options read as few rows.
    r.bankReads = {QStringLiteral("SELECT QId, group_concat(\"Index\") FROM Answers "
                                  "WHERE QId IN (SELECT value FROM json_each(CAST(? AS TEXT))) GROUP BY QId")};
    // The exam lists every option of a question once, in its order, and the candidate
    // chooses among them: one at most for a single choice, each once for a multiple one.
    auto validate = [](bool single) {
        return [single](const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) -> std::optional<ResultFile::Refusal> {
            QSet<int> options;
            if (!bank.value(0).isEmpty())
                for (QStringView n : QStringView(bank[0].first().value(0).toString()).split(u',')) options.insert(n.toInt());
            QSet<int> listed, chosen;
            for (const ResultFile::Answer& a : q.answers) {
                if (!options.contains(a.value))
                    return ResultFile::Refusal{a.line, QStringLiteral("question %1 has no answer %2").arg(q.qid).arg(a.value)};
                QSet<int>& set = a.key == ResultFile::Key::AnsId ? listed : chosen;
                if (set.contains(a.value))
                    return ResultFile::Refusal{a.line, QStringLiteral("question %1 lists answer %2 twice").arg(q.qid).arg(a.value)};
                if (a.key == ResultFile::Key::SelAnsId && single && !chosen.isEmpty())
                    return ResultFile::Refusal{a.line, QStringLiteral("single-choice question %1 has more than one answer chosen").arg(q.qid)};
                set.insert(a.value);
            }
            if (listed.size() != options.size())
                return ResultFile::Refusal{q.line, QStringLiteral("question %1 lists %2 of its %3 answers").arg(q.qid).arg(listed.size()).arg(options.size())};
            return std::nullopt;
        };
    };
    r.validate = validate(true);
    r.verdict = &storedSingleChoiceRight;
    KindRules::registerKind(kSingleCode, r);
    r.verdict = &storedMultipleChoiceRight;
    r.validate = validate(false);
    KindRules::registerKind(kMultipleCode, r);
}

}  // namespace ChoiceRules

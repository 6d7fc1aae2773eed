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
    Descriptor& entry = table()[code];
    entry.verdict = std::move(rule.verdict);
    entry.credit = std::move(rule.credit);
    entry.examVerdictsSql.clear();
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

QString typeOf(int qid) {
    return Db::scalar(QStringLiteral("SELECT QType FROM Questions WHERE QId = ?"), {qid}).toString();
}

std::optional<bool> verdict(const QString& code, int qid) {
    // A copy, so a rule may change the table while it runs.
    const Rule rule = table().value(code);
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
    if (!rule.credit) {
        const std::optional<bool> right = verdict(code, qid);
        if (!right) return std::nullopt;
        return *right ? 1.0 : 0.0;
    }
    const Db::Failures reads;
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
    return Judgement{*c >= 1.0, *c};
}

ExamMarks examMarks() {
    ExamMarks out;
    for (auto it = table().cbegin(); it != table().cend(); ++it) {
        if (it.value().examVerdictsSql.isEmpty()) continue;
        out.codes.insert(it.key());
        QHash<int, ExamMark> kind;
        const bool ok = Db::each(it.value().examVerdictsSql, {it.key()}, [&](const QSqlQuery& q) {
            kind.insert(q.value(0).toInt(), {q.value(1).toInt() != 0, q.value(2).toInt() != 0});
        });
        if (ok) out.byQid.insert(kind);
        else out.failed = true;
    }
    return out;
}

std::optional<double> credit(int qid) { return credit(typeOf(qid), qid); }

bool countNotZero(const QString& sql, int qid) { return Db::scalar(sql, {qid}, 0).toInt() != 0; }

bool firstValueFilled(const QString& sql, int qid) {
    const QVariant v = Db::scalar(sql, {qid});
    return !v.isNull() && !v.toString().isEmpty();
}

bool writeVerdict(const QString& code, int qid) {
    const auto right = verdict(code, qid);
    // A question that could not be read is not judged: nothing is written, and the
    // write it belongs to fails rather than keep a verdict that no longer fits.
    if (!right) return !has(code);
    return Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {*right ? 0 : 1, qid});
}

}  // namespace KindRules

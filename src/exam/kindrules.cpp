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
}
void remove(const QString& code) { table().remove(code); }
bool has(const QString& code) { return table().contains(code); }
Descriptor rule(const QString& code) { return table().value(code); }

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
    return rule.verdict(qid);
}

std::optional<bool> verdict(int qid) { return verdict(typeOf(qid), qid); }

std::optional<double> credit(const QString& code, int qid) {
    const Rule rule = table().value(code);
    if (rule.credit) return std::clamp(rule.credit(qid), 0.0, 1.0);
    if (!rule.verdict) return std::nullopt;
    return rule.verdict(qid) ? 1.0 : 0.0;
}

std::optional<double> credit(int qid) { return credit(typeOf(qid), qid); }

bool countNotZero(const QString& sql, int qid) { return Db::scalar(sql, {qid}, 0).toInt() != 0; }

bool firstValueFilled(const QString& sql, int qid) {
    const QVariant v = Db::scalar(sql, {qid});
    return !v.isNull() && !v.toString().isEmpty();
}

bool writeVerdict(const QString& code, int qid) {
    const auto right = verdict(code, qid);
    if (!right) return true;
    return Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {*right ? 0 : 1, qid});
}

}  // namespace KindRules

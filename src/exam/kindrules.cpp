#include "kindrules.h"

#include "db/database.h"
#include "exam/choicerules.h"
#include "questions/interactive/dragmatchrules.h"
#include "questions/interactive/treerules.h"
#include "grading/matchrule.h"
#include "questions/scenario/testletrules.h"
#include "questions/interactive/dt1rules.h"
#include "questions/interactive/dragtextrules.h"
#include "questions/interactive/fillrules.h"
#include "questions/interactive/hotspotrules.h"
#include "questions/scenario/simrules.h"

#include <QHash>
#include <algorithm>

namespace KindRules {
namespace {

// Each kind's one registration line stands here.
void registerProgramRules(QHash<QString, Rule>& t) {
    t.insert(QStringLiteral("S"), {&ChoiceRules::storedSingleChoiceRight, {}});
    t.insert(QStringLiteral("M"), {&ChoiceRules::storedMultipleChoiceRight, {}});

    // "D": matching kind no window shows.
    t.insert(QStringLiteral("D"), {&MatchRule::storedMatchingRight, {}});

    // "DT", "F1", "F2", "HS": text drag-and-drop, fill-in, hotspot.
    t.insert(QStringLiteral("DT"), {&DragTextRules::storedRight, {}});
    t.insert(QStringLiteral("F1"), {&FillRules::storedTextRight, {}});
    t.insert(QStringLiteral("F2"), {&FillRules::storedPictureRight, {}});
    t.insert(QStringLiteral("HS"), {&HotspotRules::storedRight, {}});

    // "DT2", "TW": matching drag-and-drop, tree.
    t.insert(QStringLiteral("DT2"), {&DragMatchRules::storedRight, {}});
    t.insert(QStringLiteral("TW"), {&TreeRules::storedRight, {}});

    // "DT1": picture drag-and-drop.
    t.insert(QStringLiteral("DT1"), {&Dt1Rules::IsDt1Correct, {}});

    // "TL", "SML": testlets and simlets.
    for (auto s : {ScenarioRules::Scenario::Testlet, ScenarioRules::Scenario::Simlet})
        t.insert(ScenarioRules::code(s), {[s](int qid) { return ScenarioRules::verdict(s, qid); },
                                          [s](int qid) { return ScenarioRules::credit(s, qid); }});

    // "SIM": router simulation.
    t.insert(QStringLiteral("SIM"), {&SimRules::verdict, {}});
}

QHash<QString, Rule>& table() {
    static QHash<QString, Rule> t = [] {
        QHash<QString, Rule> init;
        registerProgramRules(init);
        return init;
    }();
    return t;
}

}  // namespace

void add(const QString& code, Rule rule) { table().insert(code, std::move(rule)); }
void remove(const QString& code) { table().remove(code); }
bool has(const QString& code) { return table().contains(code); }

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

std::optional<double> credit(int qid) { return credit(typeOf(qid), qid); }

bool writeVerdict(const QString& code, int qid) {
    const auto right = verdict(code, qid);
    // A question that could not be read is not judged: nothing is written, and the
    // write it belongs to fails rather than keep a verdict that no longer fits.
    if (!right) return !has(code);
    return Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {*right ? 0 : 1, qid});
}

}  // namespace KindRules

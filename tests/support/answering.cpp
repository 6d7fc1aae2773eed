/*
 * Stores an answer of a chosen shape for each question kind through that kind's own rules module,
 * with no window involved. A static table, built once, maps each type code to a lambda that calls
 * the matching answerX function, and to the Way rows that tests iterate over. kinds(), ways() and
 * answer() are thin lookups into that table. Each answerX reads the question's current layout
 * (display order, slots, nodes or steps) through the rules module or the database. It then builds
 * the placements the shape asks for and passes them to the module's saver, so the stored rows
 * match what the program itself writes.
 */
#include "answering.h"

#include "db/database.h"
#include "exam/choicerules.h"
#include "platform/folders.h"
#include "platform/twips.h"
#include "questions/interactive/dragmatchrules.h"
#include "questions/interactive/dragtextrules.h"
#include "questions/interactive/dt1rules.h"
#include "questions/interactive/fillrules.h"
#include "questions/interactive/hotspotrules.h"
#include "questions/interactive/treerules.h"
#include "router/console/routerconsole.h"
#include "questions/scenario/scenariorules.h"
#include "questions/scenario/simrules.h"

#include <QFile>
#include <QMap>
#include <functional>
#include <random>

namespace Answering {
namespace {

// The n-th element (from 1), or the last when there are fewer.
template <typename T>
T nthOrLast(const QList<T>& list, int n) {
    // n is clamped to the list size, so with {5, 8, 9} n = 2 gives 8 and n = 6 gives 9. The list
    // must be non-empty and n at least 1; the callers here check that the list is not empty first.
    return list.at(std::min<qsizetype>(n, list.size()) - 1);
}

// Single choice: the option at display position `n` (or the last); multiple choice:
// "two" ticks the first two shown, "all" every option, "none" nothing.
bool answerChoice(int qid, bool multiple, const QString& shape, int n) {
    QList<int> shown;
    // Ordering by the Index column gives options in display order, so position n counts options as
    // the candidate sees them.
    QSqlQuery q = Db::select(QStringLiteral("SELECT AnsId FROM AnsIds WHERE Qid = ? ORDER BY \"Index\""), {qid});
    while (q.next()) shown << q.value(0).toInt();
    // A question with no stored options counts as answered rather than failed.
    if (shown.isEmpty()) return true;
    QList<int> chosen;
    // Single choice ignores the shape. For multiple choice, any shape other than two or all leaves
    // chosen empty, which is how none saves no ticks.
    if (!multiple) chosen << nthOrLast(shown, n);
    else if (shape == u"two") chosen = shown.mid(0, 2);
    else if (shape == u"all") chosen = shown;
    return ChoiceRules::saveChoice(qid, multiple, chosen);
}

// "all": every blank holds the tile it expects; "some": odd blanks filled, even ones
// empty; "one tile": one tile in every blank.
bool answerDragText(int qid, const QString& shape) {
    // The second member of each expected pair is the tile a blank wants. placed holds one entry
    // per blank, with 0 meaning empty.
    const QList<QPair<int, int>> expected = DragTextRules::expected(qid);
    const QList<DragTextRules::Answer> offered = DragTextRules::offered(qid);
    QList<int> placed;
    // For some, blanks at even k get their tile, so three blanks give {t1, 0, t3}. Any shape other
    // than all or some puts the last offered tile in every blank.
    for (int k = 0; k < expected.size(); ++k) {
        if (shape == u"all") placed << expected[k].second;
        else if (shape == u"some") placed << (k % 2 == 0 ? expected[k].second : 0);
        else placed << (offered.isEmpty() ? 0 : offered.last().number);
    }
    return DragTextRules::save(qid, placed, DragTextRules::tileOrder(qid));
}

// Takes the same three shapes as the text drag, over the picture's placeholders. Unlike the text
// drag, one tile uses the first offered tile, not the last.
bool answerPictureDrag(int qid, const QString& shape) {
    const Dt1Rules::Question question = Dt1Rules::read(qid);
    QVector<int> placements;
    for (int i = 0; i < question.placeholders.size(); ++i) {
        // A placeholder beyond the expected list is treated as expecting 0, i.e. left empty.
        const int expected = i < question.expected.size() ? question.expected[i] : 0;
        if (shape == u"all") placements << expected;
        else if (shape == u"some") placements << (i % 2 == 0 ? expected : 0);
        else placements << (question.offered.isEmpty() ? 0 : question.offered.first().number);
    }
    return Dt1Rules::save(qid, placements);
}

// Only rows whose option is shown become candidate options, and only rows whose slot is shown
// receive a value.
bool answerMatching(int qid, const QString& shape) {
    const QVector<DragMatchRules::Row> rows = DragMatchRules::readRows(qid);
    QList<int> options;
    for (const DragMatchRules::Row& r : rows)
        if (r.optionShown) options << r.srNo;
    QList<QPair<int, int>> values;
    // k counts shown slots only, so some alternates over those rows and not over all rows.
    int k = 0;
    for (const DragMatchRules::Row& r : rows) {
        int value = 0;
        // A row with a hidden slot, or every row when no option is shown, is saved with 0.
        if (r.slotShown && !options.isEmpty()) {
            if (shape == u"all") value = r.srNo;
            else if (shape == u"some") value = k % 2 == 0 ? r.srNo : 0;
            else value = options.last();
            ++k;
        }
        values << QPair<int, int>{r.srNo, value};
    }
    // The fixed seed makes the option order, and so the saved rows, the same on every run.
    std::mt19937 rng(7);
    return DragMatchRules::saveAnswers(qid, values, rows, DragMatchRules::optionOrder(rows, rng));
}

bool answerFillIn(FillRules::Kind kind, int qid, const QString& text) {
    QStringList boxes;
    const int n = FillRules::boxCount(kind, qid);
    // The box count comes from the kind's rules: three boxes with text x give {x, "", x}, and a
    // single box is never left empty.
    for (int i = 0; i < n; ++i) boxes << (i == 1 ? QString() : text);  // the second box left empty
    return FillRules::save(kind, qid, boxes);
}

// The picture size is read in twips, since last pixel subtracts one pixel's worth of twips. Bottom
// right lands exactly on width and height. A question without a picture fails.
bool answerHotspot(int qid, const QString& shape) {
    const std::optional<HotspotRules::Picture> pic = HotspotRules::picture(qid);
    if (!pic) return false;
    HotspotRules::Marker m;
    if (shape == u"top left") m.left = m.top = 0;
    else if (shape == u"bottom right") {
        m.left = pic->width;
        m.top = pic->height;
    } else {  // the last pixel the picture shows
        m.left = pic->width - Twips::kPerPixel;
        m.top = pic->height - Twips::kPerPixel;
    }
    return HotspotRules::save(qid, m);
}

bool answerTree(int qid, const QString& shape) {
    const TreeRules::Question question = TreeRules::read(qid);
    // The expected node–answer pairs. Extra only adds pairs to them, so the saved set always
    // contains the correct one.
    QList<TreeRules::Pair> attached = question.expected();
    if (shape == u"extra") {
        // Every answer also under the last child node, where it was not already.
        int lastChild = 0;
        // The last node in list order that has a parent wins. If every node is a root, lastChild
        // stays 0.
        for (const TreeRules::Node& n : question.nodes)
            if (n.parent != 0) lastChild = n.id;
        for (const TreeRules::Answer& a : question.answers)
            if (!attached.contains(TreeRules::Pair{lastChild, a.ansId})) attached << TreeRules::Pair{lastChild, a.ansId};
    }
    return TreeRules::saveAttached(qid, attached);
}

// Option `n` (or the last) of every sub-question ticked; "several" ticks every option
// of the multiple-choice sub-questions and the last of the single-choice ones.
bool answerScenario(ScenarioRules::Scenario s, int qid, const QString& shape, int n) {
    // Sub-questions are answered in the order given. The first one the saver refuses stops the
    // loop with false.
    for (const ScenarioRules::SubQuestion& sub : ScenarioRules::subQuestions(s, qid)) {
        QList<int> options;
        for (const ScenarioRules::Option& o : ScenarioRules::options(s, qid, sub.subQid)) options << o.ansId;
        // A sub-question with no options is skipped, not failed.
        if (options.isEmpty()) continue;
        QList<int> ticked;
        if (shape == u"several" && sub.type == u"M") ticked = options;
        else ticked << nthOrLast(options, shape == u"several" ? int(options.size()) : n);
        if (!ScenarioRules::saveSubQuestion(s, qid, sub.subQid, sub.type, ticked)) return false;
    }
    return true;
}

// The expected commands typed in order ("all") or the first half of them, on a console
// built from the task's starting file, saved as Save and Close saves the transcript.
bool answerSimulation(int qid, const QString& shape) {
    const QVector<SimRules::Step> steps = SimRules::steps(qid);
    // An empty path or NA means there is no starting file. A file that will not open also leaves
    // starting empty and falls back to a bare console.
    const QString conf = Db::scalar(QStringLiteral("SELECT Exp_Conf FROM Simulator_Confpath WHERE Qid = ?"), {qid}).toString();
    QString starting;
    if (!conf.isEmpty() && conf != u"NA") {
        QFile f(Platform::programFolder() + u'/' + Platform::toNativeSeparators(conf));
        if (f.open(QIODevice::ReadOnly)) starting = QString::fromUtf8(f.readAll());
    }
    SimConsole::RouterConsole console;
    QString error;
    // A bare console gets one device per distinct device named in the steps, in order of first
    // appearance.
    if (starting.isEmpty()) {
        QStringList devices;
        for (const SimRules::Step& s : steps)
            if (!devices.contains(s.device)) devices << s.device;
        console.startBare(devices);
    } else if (!console.start(starting, &error)) {
        qWarning("question %d: %s", qid, qPrintable(error));
        return false;
    }
    // Half rounds down, so five steps type only the first two.
    const qsizetype typed = shape == u"all" ? steps.size() : steps.size() / 2;
    for (qsizetype i = 0; i < typed; ++i) {
        int d = 0;
        while (d < console.count() && console.deviceName(d) != steps[i].device) ++d;
        if (d == console.count()) return false;
        // Only a session that has not started receives Return before its first command.
        if (!console.session(d).started) console.enter(d);
        console.run(d, SimRules::expectedText(steps[i].command, steps[i].values));
    }
    const SimRules::SaveResult r = SimRules::save(qid, console.transcript());
    // Both Saved and Idle count as success.
    return r == SimRules::SaveResult::Saved || r == SimRules::SaveResult::Idle;
}

// Every kind the helper answers, by its code, with its saver and the shapes it knows;
// the first shape of each stores a partial answer.
struct Kind {
    // Only lambdas built with positions use n; every other kind ignores it.
    std::function<bool(int qid, const QString& shape, int n)> answer;
    QList<Way> ways;
};

// Produces six ways with n from 1 to 6 and an empty shape, named like "option at position 3 or the
// last".
QList<Way> positions(const QString& what) {
    QList<Way> out;
    for (int n = 1; n <= 6; ++n) out << Way{QStringLiteral("%1 %2 or the last").arg(what).arg(n), QString(), n};
    return out;
}
// The shape doubles as the test row name, and n stays 0.
QList<Way> named(const QStringList& shapes) {
    QList<Way> out;
    for (const QString& s : shapes) out << Way{s, s, 0};
    return out;
}

const QMap<QString, Kind>& table() {
    using namespace Qt::StringLiterals;
    // Built on the first call, with thread-safe function-local static initialization; later calls
    // return the same map.
    static const QMap<QString, Kind> t = [] {
        const QStringList drags{u"some"_s, u"all"_s, u"one tile"_s};
        // The texts cover leading, inner and trailing spaces, colons and multi-byte UTF-8.
        const QStringList texts{u"  inner  and outer blanks "_s, u"10:30"_s, QString::fromUtf8("caf\xc3\xa9 \xc3\xbc \xe6\x97\xa5\xe6\x9c\xac"),
                                u"a:b: c"_s};
        QMap<QString, Kind> m;
        m.insert(ChoiceRules::kSingleCode,
                 {[](int qid, const QString& shape, int n) { return answerChoice(qid, false, shape, n); },
                  positions(u"option at position"_s)});
        m.insert(ChoiceRules::kMultipleCode,
                 {[](int qid, const QString& shape, int n) { return answerChoice(qid, true, shape, n); },
                  named({u"two"_s, u"all"_s, u"none"_s})});
        m.insert(DragTextRules::kCode, {[](int qid, const QString& shape, int) { return answerDragText(qid, shape); }, named(drags)});
        m.insert(Dt1Rules::kCode, {[](int qid, const QString& shape, int) { return answerPictureDrag(qid, shape); }, named(drags)});
        m.insert(DragMatchRules::kCode, {[](int qid, const QString& shape, int) { return answerMatching(qid, shape); }, named(drags)});
        m.insert(FillRules::kTextCode,
                 {[](int qid, const QString& shape, int) { return answerFillIn(FillRules::Kind::InText, qid, shape); }, named(texts)});
        m.insert(FillRules::kPictureCode,
                 {[](int qid, const QString& shape, int) { return answerFillIn(FillRules::Kind::OverPicture, qid, shape); },
                  named(texts)});
        m.insert(HotspotRules::kCode, {[](int qid, const QString& shape, int) { return answerHotspot(qid, shape); },
                                       named({u"top left"_s, u"bottom right"_s, u"last pixel"_s})});
        m.insert(TreeRules::kCode,
                 {[](int qid, const QString& shape, int) { return answerTree(qid, shape); }, named({u"extra"_s, u"expected"_s})});
        // Testlet and simlet share one set of ways: the six positions renamed "… of every
        // sub-question", plus several ticks. The lambda captures its scenario by value.
        for (const auto& [code, scenario] : {std::pair{ScenarioRules::kTestletCode, ScenarioRules::Scenario::Testlet},
                                             std::pair{ScenarioRules::kSimletCode, ScenarioRules::Scenario::Simlet}}) {
            QList<Way> ways = positions(u"option"_s);
            for (Way& w : ways) w.name += u" of every sub-question"_s;
            ways << Way{u"several ticks"_s, u"several"_s, 0};
            m.insert(code, {[kind = scenario](int qid, const QString& shape, int n) { return answerScenario(kind, qid, shape, n); },
                            ways});
        }
        m.insert(SimRules::kCode, {[](int qid, const QString& shape, int) { return answerSimulation(qid, shape); },
                                   named({u"half"_s, u"all"_s})});
        return m;
    }();
    return t;
}

}  // namespace

// QMap returns its keys sorted, so kinds come back in code order.
QStringList kinds() { return table().keys(); }

// An unknown kind yields a default Kind, so the list is empty.
QList<Way> ways(const QString& kind) { return table().value(kind).ways; }

bool answer(const QString& kind, const QString& shape, int n, int qid) {
    const auto it = table().constFind(kind);
    // An unknown kind short-circuits to false before any saver is called.
    return it != table().constEnd() && it->answer(qid, shape, n);
}

}  // namespace Answering

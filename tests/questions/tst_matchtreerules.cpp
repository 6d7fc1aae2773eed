// The rules of the matching drag-and-drop and tree kinds without a window: the
// verdicts, what a slot stores, the option order, and the tree's "<<" and ">>".

#include "questions/interactive/dragmatchrules.h"
#include "questions/interactive/treerules.h"

#include <QtTest>

using DragMatchRules::Row;
using TreeRules::Pair;

// Lets the Row vector and the Pair list travel as QTest column types.
Q_DECLARE_METATYPE(QVector<Row>)
Q_DECLARE_METATYPE(QList<Pair>)

namespace {
// "srNo:ansSel:scored" per row.
QVector<Row> rows(const QStringList& spec) {
    QVector<Row> out;
    for (const QString& s : spec) {
        // Splits "srNo:ansSel:scored"; for example "2:1:0" is row 2 holding option 1 on an
        // unscored slot.
        const QStringList f = s.split(u':');
        Row r;
        r.srNo = f[0].toInt();
        r.ansSel = f[1].toInt();
        // Only the text "1" marks a row scored; anything else leaves it unscored.
        r.scored = f[2] == QLatin1String("1");
        // Both shown flags are set, so only the stored option and the scoring vary between cases.
        r.optionShown = r.slotShown = true;
        out << r;
    }
    return out;
}

// Roots 1 and 2; children 12 and 13 under 1, 21 under 2; answers 3 and 4 right
// under 12, 5 under 13.
TreeRules::Question fixture() {
    TreeRules::Question q;
    // Nodes are given as {id, name, parent}, with parent 0 for a root, and answers as {id, text,
    // node}.
    q.nodes = {{1, "Transport", 0}, {12, "TCP", 1}, {13, "UDP", 1}, {2, "Network", 0}, {21, "IP", 2}};
    q.answers = {{3, "HTTP", 12}, {4, "SSH", 12}, {5, "DNS", 13}};
    return q;
}

QString show(const QList<Pair>& pairs) {
    QStringList out;
    // Pairs as "node/answer" joined by spaces, in list order, the shape of the attached column in
    // treeCommands.
    for (const Pair& p : pairs) out << QStringLiteral("%1/%2").arg(p.node).arg(p.ansId);
    return out.join(u' ');
}
}  // namespace

class TestMatchTreeRules : public QObject {
    Q_OBJECT
private slots:
    // Right when every scored row stores its own number; unscored rows are ignored. With no scored
    // row at all the verdict is true, unlike the empty cases of the text and tree kinds.
    void dragMatchVerdict_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("right");
        QTest::newRow("every scored slot holds its own option") << QStringList{"1:1:1", "2:2:1", "3:0:0"} << true;
        QTest::newRow("one scored slot holds another option") << QStringList{"1:1:1", "2:1:1"} << false;
        QTest::newRow("a scored slot empty") << QStringList{"1:1:1", "2:0:1"} << false;
        QTest::newRow("anything on an unscored slot is ignored") << QStringList{"1:1:1", "2:1:0"} << true;
        QTest::newRow("no scored row") << QStringList{"1:0:0", "2:0:0"} << true;
    }
    void dragMatchVerdict() {
        QFETCH(QStringList, rows);
        QFETCH(bool, right);
        QCOMPARE(DragMatchRules::right(::rows(rows)), right);
    }

    // What a row stores for the state of its slot.
    void storedValuePerSlot_data() {
        QTest::addColumn<QString>("rowOption");  // the row's own option text
        QTest::addColumn<bool>("slotShown");
        QTest::addColumn<QString>("caption");    // what the slot shows
        QTest::addColumn<int>("placed");         // the option the slot holds
        QTest::addColumn<int>("stored");
        // Row 2 throughout.
        QTest::newRow("option 3 dropped") << "HTTP" << true << "DNS" << 3 << 3;
        // Option 2 is the row's own, so 2 is stored.
        QTest::newRow("its own option dropped") << "HTTP" << true << "HTTP" << 2 << 2;
        // The caption differs from the row's option and nothing is placed, so 0 is stored.
        QTest::newRow("empty") << "HTTP" << true << "TCP 80" << 0 << 0;
        // The caption " HTTP " trimmed equals the row's own option text, so the row stores its own
        // number 2 although nothing is placed.
        QTest::newRow("own text equal to its option counts as placed") << "HTTP" << true << " HTTP " << 0 << 2;
        // Option 1 is placed but the slot shows HTTP, the row's own text, so the row stores 2.
        QTest::newRow("equal texts: the one option shown stands for both") << "HTTP" << true << "HTTP" << 1 << 2;
        // With the slot not shown nothing is stored, whatever is placed.
        QTest::newRow("row without a shown slot") << "HTTP" << false << "HTTP" << 4 << 0;
    }
    void storedValuePerSlot() {
        QFETCH(QString, rowOption);
        QFETCH(bool, slotShown);
        QFETCH(QString, caption);
        QFETCH(int, placed);
        QFETCH(int, stored);
        Row r;
        r.srNo = 2;
        r.option = rowOption;
        QCOMPARE(DragMatchRules::storedValue(r, slotShown, caption, placed), stored);
    }

    void optionOrder_data() {
        QTest::addColumn<QList<int>>("options");  // AnsSrNo of the option rows
        QTest::addColumn<QList<int>>("stored");   // their AnsRand
        QTest::addColumn<bool>("drawn");
        // A stored order is kept only when it is a permutation of the option numbers. Zeros, a
        // number with no row (7) or a repeat make optionOrder draw a new order and report it
        // through wasDrawn.
        QTest::newRow("a stored permutation is kept") << QList<int>{1, 2, 3} << QList<int>{3, 1, 2} << false;
        QTest::newRow("nothing stored") << QList<int>{1, 2, 3} << QList<int>{0, 0, 0} << true;
        QTest::newRow("numbering above 1") << QList<int>{3, 4, 5} << QList<int>{0, 0, 0} << true;
        QTest::newRow("a stored order naming a missing row") << QList<int>{1, 2} << QList<int>{1, 7} << true;
        QTest::newRow("a stored order with a repeat") << QList<int>{1, 2} << QList<int>{2, 2} << true;
    }
    void optionOrder() {
        QFETCH(QList<int>, options);
        QFETCH(QList<int>, stored);
        QFETCH(bool, drawn);
        QVector<Row> rs;
        for (int i = 0; i < options.size(); ++i) {
            Row r;
            r.srNo = options[i];
            r.ansRand = stored[i];
            r.optionShown = true;
            rs << r;
        }
        Row slotOnly;  // a row that offers no option takes no place in the order
        slotOnly.srNo = 9;
        slotOnly.slotShown = true;
        rs << slotOnly;
        // A fixed seed keeps the drawn order the same on each run.
        std::mt19937 rng(5);
        bool wasDrawn = false;
        QList<int> order = DragMatchRules::optionOrder(rs, rng, &wasDrawn);
        QCOMPARE(wasDrawn, drawn);
        // A drawn order is checked only for being a permutation, not for any particular sequence.
        if (!drawn) QCOMPARE(order, stored);
        std::sort(order.begin(), order.end());
        // Row 9 offers no option, so the sorted order equals the option numbers alone.
        QCOMPARE(order, options);
    }

    void treeVerdict_data() {
        QTest::addColumn<QList<Pair>>("attached");
        QTest::addColumn<QList<Pair>>("expected");
        QTest::addColumn<bool>("right");
        // The expected pairs: answers 3 and 4 under node 12.
        const QList<Pair> expected{{12, 3}, {12, 4}};
        QTest::newRow("exactly the expected pairs, any order") << QList<Pair>{{12, 4}, {12, 3}} << expected << true;
        QTest::newRow("an extra pair") << QList<Pair>{{12, 3}, {12, 4}, {13, 5}} << expected << false;
        QTest::newRow("a pair missing") << QList<Pair>{{12, 3}} << expected << false;
        QTest::newRow("an answer under the wrong node") << QList<Pair>{{12, 3}, {13, 4}} << expected << false;
        QTest::newRow("nothing attached") << QList<Pair>{} << expected << false;
        // With nothing expected and nothing attached the verdict is false, not true by default.
        QTest::newRow("none expected") << QList<Pair>{} << QList<Pair>{} << false;
    }
    void treeVerdict() {
        QFETCH(QList<Pair>, attached);
        QFETCH(QList<Pair>, expected);
        QFETCH(bool, right);
        QCOMPARE(TreeRules::right(expected, attached), right);
    }

    // Steps: "click KEY", "add ANSID" ("<<" with that list entry selected), "add"
    // (none selected), "remove", "show", "hide" (Show Answer on and off).
    void treeCommands_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("attached");  // "node/answer" in the order made
        QTest::addColumn<QString>("key");       // the remembered key at the end
        // Keys name tree items: "RC1" is root 1, "P12" child 12, and "P12CH3" answer 3 attached
        // under 12. "add" attaches the chosen list entry under the child whose key is remembered.
        QTest::newRow("answers one after another under one child") << QStringList{"click P12", "add 3", "add 4"} << "12/3 12/4" << "P12";
        // The same answer may hang under two children, and the remembered key moves with each
        // click.
        QTest::newRow("one answer under two children") << QStringList{"click P12", "add 5", "click P13", "add 5"} << "12/5 13/5" << "P13";
        // A root, an answer node, no key or no list entry each make "<<" do nothing.
        QTest::newRow("<< with a root") << QStringList{"click RC1", "add 3"} << "" << "RC1";
        QTest::newRow("<< with an answer node") << QStringList{"click P12", "add 3", "click P12CH3", "add 4"} << "12/3" << "P12CH3";
        QTest::newRow("<< with nothing clicked") << QStringList{"add 3"} << "" << "";
        QTest::newRow("<< with no list entry") << QStringList{"click P12", "add"} << "" << "P12";
        // A pair already attached is not added twice.
        QTest::newRow("<< repeated") << QStringList{"click P12", "add 3", "add 3"} << "12/3" << "P12";
        // ">>" takes off the selected answer and forgets the key, so the "<<" after it in the next
        // row adds nothing.
        QTest::newRow(">> takes an answer off") << QStringList{"click P12", "add 3", "add 4", "click P12CH3", "remove"} << "12/4" << "";
        QTest::newRow(">> then <<") << QStringList{"click P12", "add 3", "remove", "add 4"} << "12/3" << "";
        // Show Answer replaces what was attached with the expected pairs and forgets the key, so
        // the remove after it does nothing.
        QTest::newRow("stale key after Show Answer") << QStringList{"click P13", "add 5", "click P13CH5", "show", "remove"}
                                                   << "12/3 12/4 13/5" << "";
        // Clicking the key of a pair that Show Answer removed (12/5) remembers nothing, so ">>" is
        // then ignored.
        QTest::newRow("a key Show Answer removed") << QStringList{"click P12", "add 5", "click P12CH5", "show", "click P12CH5", "remove"}
                                                 << "12/3 12/4 13/5" << "";
        // Turning Show Answer off leaves no pair and no key, so the "<<" after it adds nothing.
        QTest::newRow("Show Answer off leaves nothing") << QStringList{"click P12", "add 5", "show", "hide", "add 3"} << "" << "";
        // P77 names no node of this question, so the click remembers nothing.
        QTest::newRow("a key of the last question") << QStringList{"click P77", "add 3", "click P77CH3", "remove"} << "" << "";
    }
    void treeCommands() {
        QFETCH(QStringList, steps);
        QFETCH(QString, attached);
        QFETCH(QString, key);
        TreeRules::Commands c(fixture());
        for (const QString& step : std::as_const(steps)) {
            const QStringList f = step.split(u' ');
            // "add" without an argument passes std::nullopt, standing for no selected list entry.
            if (f[0] == QLatin1String("click")) c.select(f[1]);
            else if (f[0] == QLatin1String("add")) c.attach(f.size() > 1 ? std::optional<int>(f[1].toInt()) : std::nullopt);
            else if (f[0] == QLatin1String("remove")) c.remove();
            else if (f[0] == QLatin1String("show")) c.showAnswer();
            else if (f[0] == QLatin1String("hide")) c.removeAnswers();
        }
        QCOMPARE(show(c.attached()), attached);
        QCOMPARE(c.selectedKey(), key);
    }

    void clickingARootCollapsesIt() {
        TreeRules::Commands c(fixture());
        // select returns true for the root key and false for the child key; here that return marks
        // the root collapsing.
        QVERIFY(c.select(QStringLiteral("RC1")));
        QVERIFY(!c.select(QStringLiteral("P12")));
    }
};

QTEST_MAIN(TestMatchTreeRules)
#include "tst_matchtreerules.moc"

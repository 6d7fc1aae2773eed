// The rules of the text drag-and-drop, fill-in and hotspot kinds as tables: how a
// text is cut and laid out, each kind's verdict, the tile order check and the tile
// flow. Plain code; no window.

#include "questions/interactive/blanktext.h"
#include "questions/interactive/dragtextrules.h"
#include "questions/interactive/fillrules.h"
#include "questions/interactive/hotspotrules.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<int>)

namespace {
// The marker each text below splices in where a blank goes; each occurrence is expected to become
// one blank, which the expected rows show as the four-unit gap.
const QString M = BlankText::kMarker;

// One unit per character, a gap of four units: a layout read off by eye.
BlankText::Metrics units(int wrapAt = 0, int wrapWidth = 0) {
    // Each character is one unit wide and the gap is four underscores, so a blank's x is the
    // number of characters before it on its row: in "a ____ b" it is 2. The defaults of zero are
    // what every non-wrapping case passes.
    BlankText::Metrics m;
    m.width = [](const QString& s) { return int(s.size()); };
    m.gap = QStringLiteral("____");
    m.wrapAt = wrapAt;
    m.wrapWidth = wrapWidth;
    return m;
}

// Rows as "line:text", blanks as "row@x".
QStringList rows(const BlankText::Layout& l) {
    QStringList out;
    // Several rows can carry the same source line number. A wrapped line yields one row per piece,
    // all tagged with that line, as the three "0:" rows of the wrapped case show.
    for (const auto& r : l.rows) out << QStringLiteral("%1:%2").arg(r.line).arg(r.text);
    return out;
}
QStringList blanks(const BlankText::Layout& l) {
    QStringList out;
    for (const auto& b : l.blanks) out << QStringLiteral("%1@%2").arg(b.row).arg(b.x);
    return out;
}
}  // namespace

class TestInteractiveRules : public QObject {
    Q_OBJECT
private slots:
    void cutting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wrapAt");
        QTest::addColumn<int>("wrapWidth");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("blanks");
        // The blank follows "a ", so it starts at x 2; the text around it is kept as given.
        QTest::newRow("one line, no CR LF") << QStringLiteral("a ") + M + QStringLiteral(" b") << 0 << 0
                                            << QStringList{"0:a ____ b"} << QStringList{"0@2"};
        QTest::newRow("blank at a line's end") << QStringLiteral("x ") + M + QStringLiteral("\r\ny") << 0 << 0
                                               << QStringList{"0:x ____", "1:y"} << QStringList{"0@2"};
        // The spaces between two blanks vanish, so the second gap follows the first at x 4, one
        // gap width on.
        QTest::newRow("blanks split by spaces only") << M + QStringLiteral("   ") + M << 0 << 0 << QStringList{"0:________"}
                                                     << QStringList{"0@0", "0@4"};
        // Only the CR LF pair breaks a line. A lone CR or LF is removed, which joins a, b and c on
        // one row.
        QTest::newRow("lone CR and LF dropped") << QStringLiteral("a\rb\nc") << 0 << 0 << QStringList{"0:abc"} << QStringList{};
        // The ampersand counts as one plain character, so the blank after "R&D " lands at x 4.
        QTest::newRow("ampersand kept as it stands") << QStringLiteral("R&D ") + M << 0 << 0 << QStringList{"0:R&D ____"}
                                                     << QStringList{"0@4"};
        // Two CR LF pairs in a row give row 1 with empty text, so each source line keeps its row
        // even when it is empty.
        QTest::newRow("empty line keeps its row") << QStringLiteral("a\r\n\r\nb") << 0 << 0 << QStringList{"0:a", "1:", "2:b"}
                                                  << QStringList{};
        // Wider than wrapAt: wrapped between words at wrapWidth, each gap whole on one row.
        QTest::newRow("wrapped line, gaps whole") << QStringLiteral("aa bb ") + M + QStringLiteral(" cc ") + M + QStringLiteral(" dd") << 10
                                                  << 9 << QStringList{"0:aa bb ", "0:____ cc ", "0:____ dd"}
                                                  << QStringList{"1@0", "2@0"};
        // This line opens like the wrapped case but is 13 units wide. It is below wrapAt 40, so it
        // stays one row even though it is wider than wrapWidth 9: wrapAt alone decides whether a
        // line is cut.
        QTest::newRow("narrower than wrapAt stays whole") << QStringLiteral("aa bb ") + M + QStringLiteral(" cc") << 40 << 9
                                                          << QStringList{"0:aa bb ____ cc"} << QStringList{"0@6"};
        QTest::newRow("next line below a wrapped one") << QStringLiteral("aaaa bbbb cccc\r\n") + M << 10 << 9
                                                       << QStringList{"0:aaaa bbbb ", "0:cccc", "1:____"} << QStringList{"2@0"};
    }
    // Lays the text out with the unit metrics and compares rows and blanks as strings. countBlanks
    // on the raw text must agree with the laid-out count, for example 2 for the blanks split by
    // spaces and 0 for the lone CR and LF.
    void cutting() {
        QFETCH(QString, text);
        QFETCH(int, wrapAt);
        QFETCH(int, wrapWidth);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, blanks);
        const BlankText::Layout l = BlankText::lay(text, units(wrapAt, wrapWidth));
        // The leading :: reaches the helper functions, which the fetched locals rows and blanks
        // would otherwise hide.
        QCOMPARE(::rows(l), rows);
        QCOMPARE(::blanks(l), blanks);
        QCOMPARE(BlankText::countBlanks(text), int(blanks.size()));
    }

    // A verdict over pairs of expected and stored numbers, one pair per blank. Both 0 and a null
    // QVariant stand for an empty blank.
    void dragVerdict_data() {
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<bool>("right");
        QTest::newRow("each blank its answer") << QList<int>{1, 2} << QVariantList{1, 2} << true;
        // Each stored number is right for some blank, but neither is on its own blank, so the
        // whole is wrong.
        QTest::newRow("swapped") << QList<int>{1, 2} << QVariantList{2, 1} << false;
        QTest::newRow("one empty") << QList<int>{1, 2} << QVariantList{1, 0} << false;
        QTest::newRow("Null") << QList<int>{1} << QVariantList{QVariant()} << false;
        // With no blanks at all the verdict is false, not true by default.
        QTest::newRow("no blanks") << QList<int>{} << QVariantList{} << false;
    }
    void dragVerdict() {
        QFETCH(QList<int>, expected);
        QFETCH(QVariantList, stored);
        QFETCH(bool, right);
        QList<QPair<int, QVariant>> b;
        // Pairs each blank's expected number with what was stored for it. Both lists have the same
        // length in every row.
        for (int i = 0; i < expected.size(); ++i) b.push_back({expected[i], stored[i]});
        QCOMPARE(DragTextRules::blanksRight(b), right);
    }

    // A text offered on two rows is one tile; on the blank whose own row shows it,
    // the save stores that row's number, whichever row the tile stands for.
    void numberToStore_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("stored");
        // Tile 1 shows SYN, as row 3 does. Dropped on slot 2 the store is 3, while on slot 1 it
        // stays 1.
        QTest::newRow("duplicate on its own blank") << 2 << 1 << 3;
        QTest::newRow("duplicate elsewhere") << 1 << 1 << 1;
        QTest::newRow("plain") << 1 << 2 << 2;
        // Slot 5 lies past the three offered rows, so tile 2 is stored as its own number.
        QTest::newRow("beyond the offered rows") << 5 << 2 << 2;
        // Nothing placed: 0 in gives 0 out.
        QTest::newRow("empty") << 0 << 0 << 0;
    }
    void numberToStore() {
        QFETCH(int, slot);
        QFETCH(int, number);
        QFETCH(int, stored);
        // offered and texts give rows 1 and 3 the same text, SYN, and every case here turns on
        // that duplicate.
        const QList<DragTextRules::Answer> offered{{1, "SYN"}, {2, "ACK"}, {3, "SYN"}};
        const QMap<int, QString> texts{{1, "SYN"}, {2, "ACK"}, {3, "SYN"}};
        QCOMPARE(DragTextRules::numberToStore(slot, number, offered, texts), stored);
    }

    // Taken together, these rows fix the rule. Case is ignored, and spaces, tabs and newlines are
    // trimmed at both ends, but inner blanks must match one for one.
    void fillVerdict_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QVariantList>("typed");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("right");
        QTest::newRow("same") << QStringList{"Root", "cost"} << QVariantList{"Root", "cost"} << 2 << true;
        QTest::newRow("case aside") << QStringList{"Root"} << QVariantList{"rOOT"} << 1 << true;
        QTest::newRow("leading space") << QStringList{"Root"} << QVariantList{" Root"} << 1 << true;
        QTest::newRow("blanks around") << QStringList{"255.255.255.192"} << QVariantList{" 255.255.255.192 "} << 1 << true;
        QTest::newRow("tab and newline around") << QStringList{"Root"} << QVariantList{"\tRoot\n"} << 1 << true;
        QTest::newRow("inner blank") << QStringList{"255.255.255.192"} << QVariantList{"255.255. 255.192"} << 1 << false;
        QTest::newRow("inner blank doubled") << QStringList{"ip route"} << QVariantList{"ip  route"} << 1 << false;
        QTest::newRow("inner blank kept") << QStringList{"ip route"} << QVariantList{" ip route "} << 1 << true;
        // Blanks alone trim to nothing, which is never right, just like the empty string and a
        // null.
        QTest::newRow("blanks only") << QStringList{"Root"} << QVariantList{"   "} << 1 << false;
        QTest::newRow("trailing letter") << QStringList{"255.255.255.192"} << QVariantList{"255.255.255.192 h"} << 1 << false;
        QTest::newRow("Null") << QStringList{"Root"} << QVariantList{QVariant()} << 1 << false;
        QTest::newRow("empty") << QStringList{"Root"} << QVariantList{""} << 1 << false;
        // No rows with two boxes expected is wrong, and so is a matching row with no boxes at all.
        QTest::newRow("no rows") << QStringList{} << QVariantList{} << 2 << false;
        QTest::newRow("no boxes") << QStringList{"Root"} << QVariantList{"Root"} << 0 << false;
        // With boxes 1 only the first row is judged, so the null typed in the second row does not
        // matter.
        QTest::newRow("only the pairs count") << QStringList{"a", "b"} << QVariantList{"a", QVariant()} << 1 << true;
        QTest::newRow("apostrophe") << QStringList{"it's"} << QVariantList{"IT'S"} << 1 << true;
    }
    void fillVerdict() {
        QFETCH(QStringList, answers);
        QFETCH(QVariantList, typed);
        QFETCH(int, boxes);
        QFETCH(bool, right);
        QList<FillRules::Row> rows;
        // Rows are numbered from 1 in list order. The typed value stays a QVariant, so nulls reach
        // textsRight unchanged.
        for (int i = 0; i < answers.size(); ++i) rows.push_back({i + 1, answers[i], typed[i]});
        QCOMPARE(FillRules::textsRight(rows, boxes), right);
    }

    void hotspotVerdict_data() {
        QTest::addColumn<bool>("marker");
        QTest::addColumn<QPointF>("corner");
        QTest::addColumn<bool>("region");
        QTest::addColumn<bool>("right");
        // Region: left 600, top 300, right edge 1200, bottom edge 900.
        QTest::newRow("inside") << true << QPointF(700, 400) << true << true;
        // The edges count as inside: the exact top-left corner, and x 1200 or y 900, are still
        // right.
        QTest::newRow("top-left corner") << true << QPointF(600, 300) << true << true;
        QTest::newRow("right edge") << true << QPointF(1200, 500) << true << true;
        QTest::newRow("bottom edge") << true << QPointF(800, 900) << true << true;
        // One twip past any edge (1201, 901 or 599) is wrong.
        QTest::newRow("one twip right") << true << QPointF(1201, 500) << true << false;
        QTest::newRow("one twip below") << true << QPointF(800, 901) << true << false;
        QTest::newRow("one twip left") << true << QPointF(599, 500) << true << false;
        // The corner decides, not the marker's body.
        QTest::newRow("body over, corner left") << true << QPointF(400, 500) << true << false;
        // Without a marker, or without the region row, the verdict is false whatever the other
        // holds.
        QTest::newRow("no marker") << false << QPointF() << true << false;
        QTest::newRow("no region row") << true << QPointF(700, 400) << false << false;
    }
    void hotspotVerdict() {
        QFETCH(bool, marker);
        QFETCH(QPointF, corner);
        QFETCH(bool, region);
        QFETCH(bool, right);
        std::optional<HotspotRules::Marker> m;
        // The marker is built with the corner's y before its x, while the region below starts with
        // its left edge and then its top. Keep each order as it stands when changing the rows
        // above.
        if (marker) m = HotspotRules::Marker{corner.y(), corner.x(), 360, 360, HotspotRules::kMarkerFile};
        std::optional<HotspotRules::Region> r;
        if (region) r = HotspotRules::Region{600, 300, 1200, 900};
        QCOMPARE(HotspotRules::judge(m, r), right);
    }

    // isPermutation is true only when order holds each offered number exactly once. Any order and
    // any starting number work, as {6,5} does for {5,6}. Zeros, a repeat, a number not offered or
    // a shorter list each make it false.
    void orderCheck_data() {
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<bool>("used");
        QTest::newRow("a permutation") << QList<int>{3, 1, 2} << QList<int>{1, 2, 3} << true;
        QTest::newRow("none stored") << QList<int>{0, 0, 0} << QList<int>{1, 2, 3} << false;
        QTest::newRow("a number twice") << QList<int>{1, 1, 2} << QList<int>{1, 2, 3} << false;
        QTest::newRow("a number not offered") << QList<int>{4, 1, 2} << QList<int>{1, 2, 3} << false;
        QTest::newRow("numbering above 1") << QList<int>{6, 5} << QList<int>{5, 6} << true;
        QTest::newRow("too short") << QList<int>{1} << QList<int>{1, 2} << false;
    }
    void orderCheck() {
        QFETCH(QList<int>, order);
        QFETCH(QList<int>, numbers);
        QFETCH(bool, used);
        QCOMPARE(DragTextRules::isPermutation(order, numbers), used);
    }

    // Tiles never cover one another, whatever their widths.
    void tilesDoNotOverlap_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("rowsUsed");
        // rowsUsed counts distinct tile tops, that is, rows; six 60-wide tiles on the three
        // columns take 2.
        QTest::newRow("narrow tiles keep the grid") << QList<int>{60, 60, 60, 60, 60, 60} << 2;
        // The overlap check uses the given widths, so a tile wider than its column must be placed
        // clear of its neighbours instead of reaching over them.
        QTest::newRow("one wider than its column") << QList<int>{340, 60, 60, 60} << 2;
        QTest::newRow("one as wide as the row") << QList<int>{700, 60, 60} << 2;
        QTest::newRow("twelve") << QList<int>(12, 90) << 4;
    }
    void tilesDoNotOverlap() {
        QFETCH(QList<int>, widths);
        QFETCH(int, rowsUsed);
        // The three column lefts the tiles flow into; the remaining numbers go to flowTiles as
        // they stand.
        const QVector<int> lefts{96, 344, 552};
        const QVector<QPoint> at = DragTextRules::flowTiles(QVector<int>(widths.begin(), widths.end()), lefts, 16, 24, 8, 745);
        // One position per tile, in tile order.
        QCOMPARE(at.size(), widths.size());
        QSet<int> tops;
        for (int i = 0; i < at.size(); ++i) {
            tops << at[i].y();
            // Each tile is compared with every earlier one as a rectangle of its own width and
            // height 20. Any intersection fails and names both indices.
            for (int j = 0; j < i; ++j)
                QVERIFY2(!QRect(at[i], QSize(widths[i], 20)).intersects(QRect(at[j], QSize(widths[j], 20))),
                         qPrintable(QStringLiteral("tile %1 covers tile %2").arg(i).arg(j)));
        }
        // Twelve 90-wide tiles on the three columns are expected to use four rows.
        QCOMPARE(int(tops.size()), rowsUsed);
    }
};

QTEST_MAIN(TestInteractiveRules)
#include "tst_interactiverules.moc"

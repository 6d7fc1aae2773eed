// Every answer a text drag-and-drop question offers fits the gap of every blank it
// may be dropped on: a dropped slot never covers the text after its blank, and the
// slot stays inside the panel. Measured with the panel's own layout and fonts.

#include "bankrows.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "questions/interactive/blanktext.h"
#include "questions/interactive/dragtextpanel.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

const QString kShipped = QStringLiteral("tilefitbank");

// The panel's text frame, where the lines start and where its scroll bar begins.
const int kFrameWidth = Twips::px(11325);
const int kLineLeft = Twips::px(840);
const int kBarLeft = Twips::px(11040);

const QString kMark = BlankText::kMarker;

// What is wrong with the question's layout when each of `answers` stands in each
// blank, one line per fault; empty when every answer fits every gap.
QStringList fitProblems(const QString& text, const QStringList& answers) {
    const BlankText::Metrics m = DragTextPanel::lineMetrics(kFrameWidth, answers);
    const BlankText::Layout layout = BlankText::lay(text, m);
    QStringList out;
    if (layout.blanks.size() != BlankText::countBlanks(text)) out << QStringLiteral("not every blank has a gap");
    for (int k = 0; k < layout.blanks.size(); ++k) {
        const BlankText::Blank& b = layout.blanks[k];
        const QString& row = layout.rows[b.row].text;
        // The gap standing at the blank's place, and where the text after it starts.
        qsizetype at = row.indexOf(m.gap);
        while (at >= 0 && m.width(row.left(at)) != b.x) at = row.indexOf(m.gap, at + 1);
        if (at < 0) {
            out << QStringLiteral("blank %1 stands on no gap").arg(k + 1);
            continue;
        }
        const int after = m.width(row.left(at + m.gap.size()));
        for (const QString& a : answers) {
            const int right = b.x + DragTextPanel::slotWidth(a);
            if (right > after)
                out << QStringLiteral("'%1' in blank %2 covers %3 pixels of the text after it").arg(a).arg(k + 1).arg(right - after);
            if (kLineLeft + right > kBarLeft)
                out << QStringLiteral("'%1' in blank %2 runs under the scroll bar").arg(a).arg(k + 1);
        }
    }
    for (const BlankText::Row& r : layout.rows)
        if (kLineLeft + m.width(r.text.trimmed()) > kBarLeft) out << QStringLiteral("line '%1' does not fit the panel").arg(r.text.trimmed());
    return out;
}

}  // namespace

class TestBankTileFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        Platform::installFontSubstitutions();
        const QString error = BankCheck::openShipped(kShipped);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { BankCheck::closeShipped(kShipped); }

    void shippedTilesFitTheirGaps() {
        QSqlDatabase db = QSqlDatabase::database(kShipped);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT QId, QName FROM Questions WHERE QType = 'DT' ORDER BY QId")));
        QStringList problems;
        int questions = 0;
        while (q.next()) {
            const int qid = q.value(0).toInt();
            QSqlQuery a(db);
            a.prepare(QStringLiteral("SELECT Answer FROM dragdroptype WHERE QID = ? ORDER BY AnsSrNo"));
            a.addBindValue(qid);
            QVERIFY(a.exec());
            QStringList answers;
            while (a.next()) answers << a.value(0).toString();
            for (const QString& p : fitProblems(q.value(1).toString(), answers))
                problems << QStringLiteral("question %1: ").arg(qid) + p;
            ++questions;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QVERIFY(questions > 0);
    }

    // Texts shaped like the bank's hard cases: a long answer before words, blanks
    // side by side, a blank ending a line that wraps, an answer as long as a phrase.
    void gapsFitAnyAnswer_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("address before words") << "Use the mask " + kMark + "and a /28 network for " + kMark + "hosts."
                                              << QStringList{"255.255.255.192", "255.255.255.240", "14", "30"};
        QTest::newRow("blanks side by side") << "Order: " + kMark + kMark + kMark + " done"
                                             << QStringList{"SYN", "SYN-ACK", "ACK"};
        QTest::newRow("phrase") << "OSPF elects a " + kMark + ", a backup and the rest on every multi-access segment of the area"
                                << QStringList{"designated router", "backup designated router", "DROTHER"};
        QTest::newRow("wrapped line ending in a blank")
            << "A long line of words that keeps going well past the place where the panel wraps its text so that the last "
               "blank lands on a row of its own " + kMark
            << QStringList{"administrative distance", "metric"};
        QTest::newRow("short answers") << "Port " + kMark + " and " + kMark << QStringList{"22", "23"};
    }
    void gapsFitAnyAnswer() {
        QFETCH(QString, text);
        QFETCH(QStringList, answers);
        const QStringList problems = fitProblems(text, answers);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestBankTileFit)
#include "tst_banktilefit.moc"

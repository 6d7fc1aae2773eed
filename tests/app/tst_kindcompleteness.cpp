// Every question kind the program registers is whole: the exam window has its panel,
// the bank format and its tool know its type, the sample bank holds a question of it,
// and the answering helper round-trips its answers through a saved result. A kind
// added without one of them fails here, by name, instead of showing only its question
// header or reopening empty.

#include "answering.h"
#include "app/programroot.h"
#include "bankformat.h"
#include "exam/childwindows.h"
#include "setup/handover.h"
#include "exam/kindrules.h"
#include "exam/questionpanel.h"
#include "questions/interactive/storedmatchrules.h"
#include "testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <optional>

using TestSupport::TempEnvironment;

namespace {

// The one exception: the stored matching kind is judged, listed and kept, but never
// shown. It has no panel, no bank source, no sample question and no place in the
// all-kinds exam, by design: the program only handles its stored answers.
const QStringList kNeverShown = {StoredMatchRules::kCode};

// What a kind needs, one row per part, with the codes that have it.
enum class Part { Panel, FormatDoc, BankTool, SampleQuestion, RoundTrip };

QStringList registeredKinds() {
    QStringList codes;
    for (const auto& [code, descriptor] : KindRules::all()) codes << code;
    return codes;
}

// The types the bank format's table lists, as "| `CODE` | ..." rows.
QStringList formatDocTypes() {
    QFile f(qEnvironmentVariable("MORVA_SOURCE_DIR") + QStringLiteral("/data/bank/FORMAT.md"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList types;
    static const QRegularExpression row(QStringLiteral("^\\| `([A-Za-z0-9]+)` \\|"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (const QRegularExpressionMatch m = row.match(line); m.hasMatch()) types << m.captured(1);
    return types;
}

// The types of the questions the built sample bank holds.
QStringList sampleBankTypes() {
    const QString name = QStringLiteral("samplebank");
    QStringList types;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(qEnvironmentVariable("MORVA_PROGRAM_DIR") + QStringLiteral("/bank/Pelmarith-Lodrane.mdb"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT DISTINCT QType FROM Questions"), db);
            while (q.next()) types << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return types;
}

QStringList codesWith(Part part) {
    QStringList codes;
    switch (part) {
    case Part::Panel:
        for (const auto& [code, factory] : QuestionPanels::all()) codes << code;
        break;
    case Part::FormatDoc: codes = formatDocTypes(); break;
    case Part::BankTool:
        for (const QString& code : registeredKinds())
            if (Bank::readsType(code)) codes << code;
        break;
    case Part::SampleQuestion: codes = sampleBankTypes(); break;
    case Part::RoundTrip: codes = Answering::kinds(); break;
    }
    return codes;
}

// The registered kinds that lack the part, and the exception's kinds that have it.
struct Gaps {
    QStringList missing;
    QStringList exceptionHas;
};
Gaps gaps(Part part) {
    const QStringList have = codesWith(part);
    Gaps g;
    for (const QString& code : registeredKinds()) {
        if (kNeverShown.contains(code)) {
            if (have.contains(code)) g.exceptionHas << code;
        } else if (!have.contains(code)) {
            g.missing << code;
        }
    }
    return g;
}

}  // namespace

Q_DECLARE_METATYPE(Part)

class TestKindCompleteness : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;  // registers the whole program

private slots:
    void initTestCase() {
        env = std::make_unique<TempEnvironment>();
        // Enough kinds registered that an empty table cannot pass for a whole one.
        QVERIFY(registeredKinds().size() > kNeverShown.size());
        for (const QString& code : kNeverShown) QVERIFY2(KindRules::has(code), qPrintable(code));
    }
    void cleanupTestCase() { env.reset(); }

    void parts_data() {
        QTest::addColumn<Part>("part");
        QTest::newRow("panel") << Part::Panel;
        QTest::newRow("bank format line") << Part::FormatDoc;
        QTest::newRow("bank tool") << Part::BankTool;
        QTest::newRow("sample question") << Part::SampleQuestion;
        QTest::newRow("round trip through the savers") << Part::RoundTrip;
    }

    void everyKindHasThePart_data() { parts_data(); }
    void everyKindHasThePart() {
        QFETCH(Part, part);
        const Gaps g = gaps(part);
        QVERIFY2(g.missing.isEmpty(), qPrintable(QStringLiteral("registered kinds without it: ") + g.missing.join(u' ')));
        // When the exception gains the part, it is an exception no longer: take it out above.
        QVERIFY2(g.exceptionHas.isEmpty(), qPrintable(QStringLiteral("no longer an exception: ") + g.exceptionHas.join(u' ')));
    }

    // A kind registered with its rules alone is named for every part it lacks.
    void aKindWithRulesAloneIsNamed_data() { parts_data(); }
    void aKindWithRulesAloneIsNamed() {
        QFETCH(Part, part);
        const QString added = QStringLiteral("NEW");
        KindRules::registerKind(added, KindRules::Descriptor{});
        const Gaps g = gaps(part);
        KindRules::remove(added);
        QCOMPARE(g.missing, QStringList{added});
    }

    // The program's start installs every hand-over, score report and child-window
    // entry; one taken out is named, so it stops the start instead of leaving a button
    // that does nothing.
    void everyHookInstalled() {
        ProgramRoot::installChildWindows();
        QCOMPARE(ProgramRoot::missingHooks(), QStringList());
    }
    void aMissingHookIsNamed_data() {
        QTest::addColumn<int>("kind");  // the child window taken out, or -1: none
        QTest::addColumn<QString>("hooks");  // the tables emptied: "handover", "report"
        QTest::addColumn<QStringList>("named");
        QTest::newRow("movie window") << int(ChildWindows::Kind::Movie) << QString()
                                      << QStringList{QStringLiteral("movie: show"), QStringLiteral("movie: unload"),
                                                     QStringLiteral("movie: closeAtTimeOut")};
        QTest::newRow("feedback form") << int(ChildWindows::Kind::Feedback) << QString()
                                       << QStringList{QStringLiteral("feedback form: show"),
                                                      QStringLiteral("feedback form: unload")};
        QTest::newRow("review list's clock entry") << int(ChildWindows::Kind::Review) << QStringLiteral("clock")
                                                   << QStringList{QStringLiteral("review list: setRemainingTime")};
        QTest::newRow("hand-over") << -1 << QStringLiteral("handover")
                                   << QStringList{QStringLiteral("hand-over: showSavedResults")};
        QTest::newRow("score report") << -1 << QStringLiteral("report")
                                      << QStringList{QStringLiteral("score report: setWindowState")};
    }
    void aMissingHookIsNamed() {
        QFETCH(int, kind);
        QFETCH(QString, hooks);
        QFETCH(QStringList, named);
        ProgramRoot::installChildWindows();
        if (hooks == QLatin1String("clock")) {
            ChildWindows::Ops ops;
            ops.show = [](const ChildWindows::Opening&) {};
            ops.closeAtTimeOut = [] {};
            ops.unload = [] {};
            ChildWindows::install(ChildWindows::Kind(kind), ops);
        } else if (kind >= 0) {
            ChildWindows::uninstall(ChildWindows::Kind(kind));
        }
        std::optional<Handover::Hooks> handover;
        if (hooks == QLatin1String("handover")) {
            Handover::Hooks h = Handover::install({});
            handover = h;
            h.showSavedResults = nullptr;
            Handover::install(h);
        }
        std::optional<ScoreReport::Hooks> report;
        if (hooks == QLatin1String("report")) {
            ScoreReport::Hooks h = ScoreReport::installHooks({});
            report = h;
            h.setWindowState = nullptr;
            ScoreReport::installHooks(h);
        }
        const QStringList missing = ProgramRoot::missingHooks();
        // The program's own entries back, whatever was taken out.
        if (handover) Handover::install(*handover);
        if (report) ScoreReport::installHooks(*report);
        ProgramRoot::installChildWindows();
        QCOMPARE(missing, named);
    }
};

QTEST_MAIN(TestKindCompleteness)
#include "tst_kindcompleteness.moc"

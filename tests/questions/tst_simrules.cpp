// The router-simulation rules: the command check as one table, and Save and Reset
// as one sequence over a temporary data folder.

#include "db/database.h"
#include "platform/wholefile.h"
#include "questions/scenario/simrules.h"
#include "startup/randomgen.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {

QString fixture() {
    return QStringLiteral(R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (57, 'Configure R1', 'SIM', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (58, 'Nothing to type', 'SIM', 1);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 57);
INSERT INTO QuestIds ("Index", QId) VALUES (2, 58);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (57, 'Configure R1', 'NA');
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (58, 'Nothing', 'NA');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName) VALUES (57, 1, 'enable', '>', 'R1');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, CmdVal1, CmdVal2)
  VALUES (57, 2, 'ip route <net> <mask> 10.0.0.2', '(config)#', 'R1', '192.168.2.0', '255.255.255.0');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, Response) VALUES (57, 3, 'NA', '#', 'R1', 'NA');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, Response)
  VALUES (57, 4, 'show running-config', '#', 'R1', 'Building configuration...');
)");
}

int scalar(const QString& sql, Db::Binds binds = {}) { return Db::scalar(sql, binds, -1).toInt(); }

}  // namespace

class TestSimRules : public QObject {
    Q_OBJECT
private slots:
    // One row per case: expected command and values, prompt, typed line, credited?
    void check_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("credited");
        const QStringList none;
        const QStringList route{"10.0.0.0", "255.0.0.0", "NA", "NA"};
        QTest::newRow("abbreviated keywords") << "show running-config" << none << "R1#" << "R1#sh run" << true;
        QTest::newRow("one word short") << "show running-config" << none << "R1#" << "R1#show" << false;
        QTest::newRow("another prompt") << "show running-config" << none << "R1#" << "R1(config)#show running-config" << false;
        QTest::newRow("placeholders") << "ip route <net> <mask>" << route << "R1(config)#" << "R1(config)#ip route 10.0.0.0 255.0.0.0"
                                      << true;
        QTest::newRow("wrong mask") << "ip route <net> <mask>" << route << "R1(config)#"
                                    << "R1(config)#ip route 10.0.0.0 255.255.0.0" << false;
        QTest::newRow("a word too many") << "ip route <net> <mask>" << route << "R1(config)#"
                                         << "R1(config)#ip route 10.0.0.0 255.0.0.0 5" << false;
        QTest::newRow("prompt twice") << "show running-config" << none << "R1#" << "R1#sh run R1#sh ip route" << true;
        QTest::newRow("doubled blank") << "show running-config" << none << "R1#" << "R1#show  running-config" << true;
        QTest::newRow("blanks around") << "show running-config" << none << "R1#" << "R1#  show running-config  " << true;
        QTest::newRow("middle placeholder") << "network <a> <w> area <n>" << QStringList{"10.1.1.0", "0.0.0.255", "0", "NA"}
                                            << "R1(config-router)#" << "R1(config-router)#network 10.1.1.0 0.0.0.255 area 0" << true;
        QTest::newRow("middle placeholder, values last") << "network <a> <w> area <n>" << QStringList{"10.1.1.0", "0.0.0.255", "0", "NA"}
                                                         << "R1(config-router)#" << "R1(config-router)#network area 10.1.1.0 0.0.0.255 0"
                                                         << false;
        QTest::newRow("values after the last placeholder") << "ip route <net>" << QStringList{"10.0.0.0", "255.0.0.0", "192.168.1.1", "NA"}
                                                           << "R1(config)#" << "R1(config)#ip route 10.0.0.0 255.0.0.0 192.168.1.1" << true;
        QTest::newRow("any part of a value is not enough")
            << "ip route <net>" << QStringList{"10.0.0.0", "255.0.0.0", "192.168.1.1", "NA"} << "R1(config)#"
            << "R1(config)#ip route 0 0 1" << false;
        QTest::newRow("interface by prefix") << "interface GigabitEthernet0/0" << none << "R1(config)#" << "R1(config)#int g0/0" << true;
        QTest::newRow("interface of another number") << "interface GigabitEthernet0/0" << none << "R1(config)#"
                                                     << "R1(config)#int g0/1" << false;
        QTest::newRow("another device's prompt") << "enable" << none << "R1>" << "SR1>enable" << false;
        QTest::newRow("case ignored") << "enable" << none << "R1>" << "R1>ENABLE" << true;
        QTest::newRow("shortened value") << "ip route <net> <mask>" << route << "R1(config)#" << "R1(config)#ip route 10.0.0 255.0.0.0"
                                         << false;
        QTest::newRow("fig for configure") << "configure terminal" << none << "R1#" << "R1#fig t" << false;
        QTest::newRow("conf t") << "configure terminal" << none << "R1#" << "R1#conf t" << true;
        QTest::newRow("nothing typed") << "enable" << none << "R1>" << "R1>" << false;
        QTest::newRow("literal address whole") << "network 10.0.0.0 0.0.0.255 area 0" << none << "R1(config-router)#"
                                               << "R1(config-router)#network 10.0.0.0 0.0.0.25 area 0" << false;
    }
    void check() {
        QFETCH(QString, command);
        QFETCH(QStringList, values);
        QFETCH(QString, prompt);
        QFETCH(QString, line);
        QFETCH(bool, credited);
        QCOMPARE(SimRules::lineMatches(line, prompt, SimRules::expectedWords(command, values)), credited);
    }

    void listingText() {
        TempEnvironment env;
        QVERIFY(env.openDatabase(fixture()));
        QCOMPARE(SimRules::listing(57, false),
                 QStringLiteral("Commands\r\nR1>enable\r\nR1(config)#ip route 192.168.2.0 255.255.255.0 10.0.0.2\r\n"
                                "R1#show running-config\r\nBuilding configuration..."));
        QVERIFY(SimRules::listing(57, true).startsWith(QStringLiteral("Correct command for this question is as follows\r\n")));
        QCOMPARE(SimRules::listing(58, false), QStringLiteral("Commands"));
        QVERIFY(SimRules::verdict(58));  // nothing expected: right
    }

    void saveAndReset() {
        TempEnvironment env;
        QVERIFY(env.openDatabase(fixture()));
        MessageRecorder messages;
        RandomGen::seed(7);
        const QString folder = SimRules::resultFolder();
        auto attempted = [] { return scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 57")); };
        auto incorrect = [] { return scalar(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 57")); };
        auto typed = [] { return scalar(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = 57 AND CmdTyped = 1")); };

        // An idle console saves nothing; the verdict is written all the same.
        QCOMPARE(SimRules::save(57, SimRules::kIdleText), SimRules::SaveResult::Idle);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 0);
        QCOMPARE(attempted(), 0);
        QCOMPARE(incorrect(), 1);

        // Every name but one is taken: the free one is drawn and the others stay as they were.
        for (int d = 0; d < 100; ++d) {
            if (d == 42) continue;
            QFile f(SimRules::resultPath(QStringLiteral("57%1").arg(d, 2, 10, QLatin1Char('0'))));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("R1>enable\r\n");
        }
        const QString transcript = QStringLiteral("R1>en\r\nR1#conf t\r\nR1(config)#ip route 192.168.2.0 255.255.255.0 10.0.0.2\r\n"
                                                  "R1(config)#end\r\nR1#sh run\r\nBuilding configuration...\r\nR1#");
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::Saved);
        QCOMPARE(SimRules::recordedName(57), QStringLiteral("5742"));
        QFile saved(SimRules::resultPath(QStringLiteral("5742")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), (transcript + QStringLiteral("\r\n")).toLatin1());
        QFile other(SimRules::resultPath(QStringLiteral("5700")));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("R1>enable\r\n"));
        QCOMPARE(typed(), 3);
        QCOMPARE(attempted(), 1);
        QCOMPARE(incorrect(), 0);
        QCOMPARE(SimRules::storedTranscript(57), QStringLiteral("\r\n") + transcript);

        // A second save changes nothing.
        QCOMPARE(SimRules::save(57, QStringLiteral("R1>something else")), SimRules::SaveResult::AlreadyRecorded);
        QCOMPARE(SimRules::recordedName(57), QStringLiteral("5742"));
        QCOMPARE(typed(), 3);

        // Reset: flags and name cleared, the file gone, Attempted kept.
        QVERIFY(SimRules::reset(57));
        QVERIFY(!QFile::exists(SimRules::resultPath(QStringLiteral("5742"))));
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QCOMPARE(typed(), 0);
        QCOMPARE(attempted(), 1);
        QVERIFY(QFile::exists(SimRules::resultPath(QStringLiteral("5700"))));

        // Every name taken: reported, nothing recorded.
        QFile f(SimRules::resultPath(QStringLiteral("5742")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::NoFreeName);
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QVERIFY(!SimRules::saveMessage(SimRules::SaveResult::NoFreeName).isEmpty());

        // No result folder: reported, nothing recorded.
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::WriteFailed);
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QCOMPARE(typed(), 0);

        // A recorded file that is missing reads as empty; a name that is not the QId and two digits counts as none.
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = '5799' WHERE Qid = 57")));
        QVERIFY(SimRules::checkCommands(57));
        QCOMPARE(SimRules::storedTranscript(57), QString());
        QCOMPARE(typed(), 0);
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = '../57' WHERE Qid = 57")));
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QCOMPARE(messages.shown.size(), 0);
    }

    // The process is killed at each step of Save and Close (a throw stands for the kill:
    // the uncommitted transaction goes as it would), then the program starts again:
    // nothing is recorded, no file is left, and the question is as it was.
    void killedWhileSaving_data() {
        QTest::addColumn<WholeFile::Step>("step");
        QTest::newRow("half written") << WholeFile::Step::Writing;
        QTest::newRow("written, before the transaction") << WholeFile::Step::Written;
        QTest::newRow("recorded, before the name") << WholeFile::Step::Naming;
        QTest::newRow("named, before the commit") << WholeFile::Step::Named;
    }
    void killedWhileSaving() {
        QFETCH(WholeFile::Step, step);
        TempEnvironment env;
        QVERIFY(env.openDatabase(fixture()));
        SimRules::watchResultFolder();
        struct Killed {};
        WholeFile::setStepHook([step](WholeFile::Step s) {
            if (s == step) throw Killed{};
        });
        const QString transcript = QStringLiteral("R1>enable\r\nR1#");
        QVERIFY_THROWS_EXCEPTION(Killed, SimRules::save(57, transcript));
        WholeFile::setStepHook({});

        WholeFile::settleWatched();  // the next start
        QCOMPARE(QDir(SimRules::resultFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 57")), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = 57 AND CmdTyped = 1")), 0);
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::Saved);
    }

    // Transcripts nobody records, left by an earlier run, free their names at the next start.
    void leftoversFreeTheirNames() {
        TempEnvironment env;
        QVERIFY(env.openDatabase(fixture()));
        SimRules::watchResultFolder();
        for (int d = 0; d < 100; ++d) {
            QFile f(SimRules::resultPath(QStringLiteral("57%1").arg(d, 2, 10, QLatin1Char('0'))));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("R1>enable\r\n");
        }
        QCOMPARE(SimRules::save(57, QStringLiteral("R1>enable")), SimRules::SaveResult::NoFreeName);
        WholeFile::settleWatched();
        QCOMPARE(SimRules::save(57, QStringLiteral("R1>enable")), SimRules::SaveResult::Saved);
        QCOMPARE(QDir(SimRules::resultFolder()).entryList(QDir::Files), QStringList{SimRules::recordedName(57) + QStringLiteral(".txt")});
    }
};

QTEST_MAIN(TestSimRules)
#include "tst_simrules.moc"

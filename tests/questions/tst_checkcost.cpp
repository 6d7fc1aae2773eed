// The cost of long pastes into a router task's console: each shape typed on a console
// as the simulation window types it, then judged as Save and Close judges it, at a size
// where a cost that grows with the square of the paste shows plainly (seconds where the
// pasting and the judging take a fraction of one). Times are the process's processor
// time, so that a busy machine does not fail them; under the sanitizers, which slow
// every step severalfold, only the verdicts are held.

#include "pasteshapes.h"

#include <QtTest>
#include <ctime>
#include <functional>

namespace {

double processorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

using Make = std::function<PasteShapes::Shape(int)>;

}  // namespace

Q_DECLARE_METATYPE(Make)

class TestCheckCost : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The grammar is read once per process, by the first console: not part of a paste.
        SimConsole::RouterConsole().startBare({QStringLiteral("R1")});
    }

    // The interfaces a device holds, in the order the console shows them, as they come
    // and go in any order: its physical ports as they stand, each with its
    // subinterfaces by number, then the loopbacks, then the VLAN interfaces by number.
    void shownInOrder_data() {
        QTest::addColumn<bool>("isSwitch");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        using L = QStringList;
        const L ports{"GigabitEthernet0/0", "GigabitEthernet0/1", "GigabitEthernet0/2", "Serial0/0/0", "Serial0/0/1"};
        QTest::newRow("a router's") << false
                                    << L{"interface lo10", "interface g0/1.20", "interface lo2", "interface g0/0.100", "interface g0/0.9",
                                         "interface s0/0/1.5", "interface g0/1.3", "interface lo0"}
                                    << L{"GigabitEthernet0/0", "GigabitEthernet0/0.9", "GigabitEthernet0/0.100", "GigabitEthernet0/1",
                                         "GigabitEthernet0/1.3", "GigabitEthernet0/1.20", "GigabitEthernet0/2", "Serial0/0/0", "Serial0/0/1",
                                         "Serial0/0/1.5", "Loopback0", "Loopback2", "Loopback10"};
        QTest::newRow("removed and made again") << false
                                                << L{"interface lo3", "interface lo1", "interface g0/2.7", "exit", "no interface lo1",
                                                     "no interface g0/2.7", "interface lo2", "interface lo1", "interface g0/2.7"}
                                                << ports.mid(0, 3) + L{"GigabitEthernet0/2.7", "Serial0/0/0", "Serial0/0/1", "Loopback1",
                                                                       "Loopback2", "Loopback3"};
        L switchPorts;
        for (int p = 1; p <= 24; ++p) switchPorts << QStringLiteral("FastEthernet0/%1").arg(p);
        switchPorts << "GigabitEthernet0/1" << "GigabitEthernet0/2";
        QTest::newRow("a switch's") << true << L{"interface vlan 300", "interface lo5", "interface vlan 20", "interface lo1"}
                                    << switchPorts + L{"Loopback1", "Loopback5", "Vlan1", "Vlan20", "Vlan300"};
        // Many loopbacks typed from the last: the order is kept without sorting again.
        L down, up;
        for (int k = 400; k >= 1; --k) down << QStringLiteral("interface lo%1").arg(k);
        for (int k = 1; k <= 400; ++k) up << QStringLiteral("Loopback%1").arg(k);
        QTest::newRow("400 loopbacks typed from the last") << false << down << ports + up;
    }
    void shownInOrder() {
        QFETCH(bool, isSwitch);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        SimConsole::RouterConsole c;
        QVERIFY(c.start(QStringLiteral("device X %1\n").arg(isSwitch ? "switch" : "router"), nullptr));
        QStringList refused;
        QVERIFY(ConsoleScript::play(c, ConsoleScript::on("X", QStringList{"enable", "configure terminal"} + typed), &refused));
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
        QStringList names;
        for (const SimConsole::Interface& i : c.network().devices[0].interfaces) names << i.name;
        QCOMPARE(names, shown);
        // Each found by its name where it stands.
        for (qsizetype k = 0; k < shown.size(); ++k) QCOMPARE(c.network().devices[0].interfaces.indexOf(shown[k]), k);
    }

    // mustBeWrong: the verdict must be wrong; else it is not held. A new interface with
    // an address changes no host's traffic by the walk's reading, but past the walk's
    // bounds the stricter fallback tells the devices apart: whether those shapes stay
    // within the bounds is not theirs to say, so their verdict is not held here.
    void pasted_data() {
        QTest::addColumn<Make>("make");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("mustBeWrong");
        QTest::addColumn<double>("typingMsPerLine");
        QTest::addColumn<double>("judgeMs");

        // Marked by many objects: users who open SSH, mappings the world reaches the LAN
        // by, and beside thousands of routes past the walk's bounds one that takes a LAN
        // host away.
        QTest::newRow("4,000 users") << Make(PasteShapes::users) << 4000 << true << 0.1 << 1000.0;
        QTest::newRow("1,500 static NAT mappings of ports") << Make(PasteShapes::natStatics) << 1500 << true << 0.1 << 1000.0;
        QTest::newRow("12,000 discarded host routes, one of a LAN host") << Make(PasteShapes::nullRoutes) << 12000 << true << 0.1 << 2500.0;
        // Interfaces made one by one.
        QTest::newRow("600 loopbacks") << Make(PasteShapes::loopbacks) << 600 << false << 0.1 << 1000.0;
        QTest::newRow("600 subinterfaces") << Make(PasteShapes::subinterfaces) << 600 << false << 0.1 << 1000.0;
        QTest::newRow("1,000 VLANs with their VLAN interfaces") << Make(PasteShapes::svis) << 1000 << false << 0.1 << 1000.0;
    }
    void pasted() {
        QFETCH(Make, make);
        QFETCH(int, count);
        QFETCH(bool, mustBeWrong);
        QFETCH(double, typingMsPerLine);
        QFETCH(double, judgeMs);
        const PasteShapes::Shape shape = make(count);
        double from = processorMs();
        SimConsole::RouterConsole c;
        QString error;
        if (shape.task.start.isEmpty()) c.startBare({QStringLiteral("R1")});
        else QVERIFY2(c.start(shape.task.start, &error), qPrintable(error));
        QStringList refused;
        QVERIFY(ConsoleScript::play(c, shape.script, &refused));
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
        const QStringList transcript = c.transcript().split(QStringLiteral("\r\n"));
        const double typing = (processorMs() - from) / double(shape.script.size());
        from = processorMs();
        const SimConsole::Judgement j = SimConsole::judge(shape.task.start, {QStringLiteral("R1")}, shape.task.rows, transcript);
        const double judging = processorMs() - from;
        qInfo("%lld lines typed at %.3f ms a line, judged in %.0f ms", qlonglong(shape.script.size()), typing, judging);
        if (mustBeWrong) QVERIFY2(!j.right(), "a change the task does not ask for was let pass");
        if (kSanitized) return;
        QVERIFY2(typing < typingMsPerLine, qPrintable(QStringLiteral("%1 ms a line").arg(typing)));
        QVERIFY2(judging < judgeMs, qPrintable(QStringLiteral("%1 ms").arg(judging)));
    }
};

QTEST_GUILESS_MAIN(TestCheckCost)
#include "tst_checkcost.moc"

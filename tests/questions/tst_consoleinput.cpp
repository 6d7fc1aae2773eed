// Typing on the router console screen: editing inside the line, pasting, characters
// the console cannot take, and a long transcript that a key must not redraw.

#include "questions/scenario/consolewidget.h"
#include "router/console/routerconsole.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextBlock>
#include <QtTest>

using namespace SimConsole;

namespace {

// Plays keys on a screen: plain text is typed key by key; {Name} presses a key:
// Left Right Home End Bsp Del Up Down Enter, ^A ^E ^U ^K ^B ^F ^P ^N ^W ^C (Ctrl+letter).
void keys(QWidget* screen, const QString& script) {
    static const QRegularExpression token(QStringLiteral("\\{([^}]+)\\}|[^{]+"));
    static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named = {
        {QStringLiteral("Left"), {Qt::Key_Left, Qt::NoModifier}},   {QStringLiteral("Right"), {Qt::Key_Right, Qt::NoModifier}},
        {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},   {QStringLiteral("End"), {Qt::Key_End, Qt::NoModifier}},
        {QStringLiteral("Bsp"), {Qt::Key_Backspace, Qt::NoModifier}}, {QStringLiteral("Del"), {Qt::Key_Delete, Qt::NoModifier}},
        {QStringLiteral("Up"), {Qt::Key_Up, Qt::NoModifier}},       {QStringLiteral("Down"), {Qt::Key_Down, Qt::NoModifier}},
        {QStringLiteral("Enter"), {Qt::Key_Return, Qt::NoModifier}}, {QStringLiteral("Esc"), {Qt::Key_Escape, Qt::NoModifier}},
        {QStringLiteral("^A"), {Qt::Key_A, Qt::ControlModifier}},   {QStringLiteral("^E"), {Qt::Key_E, Qt::ControlModifier}},
        {QStringLiteral("^U"), {Qt::Key_U, Qt::ControlModifier}},   {QStringLiteral("^B"), {Qt::Key_B, Qt::ControlModifier}},
        {QStringLiteral("^F"), {Qt::Key_F, Qt::ControlModifier}},   {QStringLiteral("^P"), {Qt::Key_P, Qt::ControlModifier}},
        {QStringLiteral("^N"), {Qt::Key_N, Qt::ControlModifier}},   {QStringLiteral("^W"), {Qt::Key_W, Qt::ControlModifier}},
        {QStringLiteral("^C"), {Qt::Key_C, Qt::ControlModifier}},   {QStringLiteral("^K"), {Qt::Key_K, Qt::ControlModifier}},
    };
    for (auto it = token.globalMatch(script); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).isEmpty()) {
            // A key beyond ASCII arrives with its character as text, as from a keyboard.
            for (QChar c : m.captured(0)) {
                if (c.unicode() < 0x80) QTest::keyClick(screen, char(c.unicode()));
                else QTest::sendKeyEvent(QTest::Click, screen, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            continue;
        }
        QVERIFY2(named.contains(m.captured(1)), qPrintable(m.captured(1)));
        const auto [key, mods] = named.value(m.captured(1));
        QTest::keyClick(screen, key, mods);
    }
}

// A bare router R1, started and enabled: the screen shows "R1#".
struct Fixture {
    ConsoleWidget widget;
    ConsoleScreen* screen = nullptr;
    RouterConsole* console = nullptr;
    explicit Fixture(bool enabled = true) {
        widget.startConsole(QString(), {QStringLiteral("R1")}, QString());
        widget.resize(640, 300);
        widget.show();
        screen = widget.screen(0);
        console = widget.console();
        if (!enabled) return;
        keys(screen, QStringLiteral("{Enter}enable{Enter}"));
    }
    QString lastLine() const { return screen->document()->lastBlock().text(); }
};

// The screen shows what the engine holds, and its text cursor stands where typing goes.
void verifyScreen(const Fixture& f) {
    QCOMPARE(f.screen->toPlainText(), f.console->screenText(0));
    const QTextCursor c = f.screen->textCursor();
    if (f.console->cursorColumn(0) >= 0) {
        QCOMPARE(c.blockNumber(), f.screen->document()->blockCount() - 1);
        QCOMPARE(c.positionInBlock(), f.console->cursorColumn(0));
    }
}

}  // namespace

class TestConsoleInput : public QObject {
    Q_OBJECT
private slots:
    // Keys at the "R1#" prompt; what stays typed and where the cursor stands in it;
    // for a script ending in Enter, the line entered.
    void lineEditing_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("entered");
        QTest::newRow("insert inside the line") << "show route{Left}{Left}{Left}{Left}{Left}ip " << "show ip route" << 8 << "";
        QTest::newRow("Home and End") << "ip route{Home}show {End}" << "show ip route" << 13 << "";
        QTest::newRow("Ctrl+A and Ctrl+E") << "conf{^A}x{^E}y" << "xconfy" << 6 << "";
        QTest::newRow("Backspace inside the line") << "shoow{Left}{Left}{Bsp}" << "show" << 2 << "";
        QTest::newRow("Delete under the cursor") << "sshow{Home}{Del}" << "show" << 0 << "";
        QTest::newRow("Delete at the end does nothing") << "show{Del}" << "show" << 4 << "";
        QTest::newRow("Backspace at the start does nothing") << "show{Home}{Bsp}" << "show" << 0 << "";
        QTest::newRow("Left stops at the prompt") << "ab{Left}{Left}{Left}c" << "cab" << 1 << "";
        QTest::newRow("Right stops at the end") << "ab{Right}c" << "abc" << 3 << "";
        QTest::newRow("Ctrl+U erases left of the cursor") << "junk show{Left}{Left}{Left}{Left}{^U}" << "show" << 0 << "";
        QTest::newRow("Ctrl+K erases from the cursor to the end") << "show junk{Left}{Left}{Left}{Left}{Left}{^K}" << "show" << 4 << "";
        QTest::newRow("Ctrl+K at the end does nothing") << "show{^K}" << "show" << 4 << "";
        QTest::newRow("history recalled, then edited")
            << "show ip route{Enter}{Up}{Left}{Left}{Left}{Left}{Left}{Bsp}{Bsp}{Bsp}" << "show route" << 5 << "R1#show ip route";
        QTest::newRow("Enter takes the whole line wherever the cursor")
            << "disable{Left}{Left}{Left}{Enter}" << "" << 0 << "R1#disable";
        QTest::newRow("a key without a character types nothing") << "en{Esc}d" << "end" << 3 << "";
        QTest::newRow("Ctrl+B and Ctrl+F move the cursor") << "show route{^B}{^B}{^B}{^B}{^B}ip {^F}{^F}" << "show ip route" << 10 << "";
        QTest::newRow("Ctrl+W deletes the word before the cursor") << "show ip route{^W}" << "show ip " << 8 << "";
        QTest::newRow("Ctrl+W over blanks and inside the line")
            << "show ip  route{Left}{Left}{Left}{Left}{Left}{^W}" << "show route" << 5 << "";
        QTest::newRow("Ctrl+P recalls") << "show ip route{Enter}show access-lists{Enter}{^P}{^P}" << "show ip route" << 13 << "R1#show ip route";
        QTest::newRow("Ctrl+N past the end empties the line") << "show ip route{Enter}{^P}{^N}" << "" << 0 << "R1#show ip route";
        QTest::newRow("Ctrl+C abandons the line") << "show ip rou{^C}" << "" << 0 << "R1#show ip rou^C";
    }
    void lineEditing() {
        QFETCH(QString, script);
        QFETCH(QString, typed);
        QFETCH(int, cursor);
        QFETCH(QString, entered);
        Fixture f;
        keys(f.screen, script);
        QCOMPARE(f.console->session(0).input, typed);
        const QString prompt = f.console->prompt(0);
        QCOMPARE(f.lastLine(), prompt + typed);
        QCOMPARE(f.console->cursorColumn(0), int(prompt.size()) + cursor);
        if (!entered.isEmpty()) QVERIFY2(f.console->session(0).lines.contains(entered), qPrintable(f.console->screenText(0)));
        QVERIFY(f.widget.noticeLabel()->text().isEmpty());
        verifyScreen(f);
    }

    // Text pasted as if typed: every full line entered, a last partial line left
    // typed; text holding a character the console cannot take is not typed at all.
    void paste_data() {
        QTest::addColumn<QString>("before");  // keys first
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("how");      // "Ctrl+V", "Shift+Insert" or "menu"
        QTest::addColumn<QStringList>("shows");  // lines of the screen, in order
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice");   // part of the notice; empty: none
        QTest::newRow("a configuration")
            << "" << "configure terminal\ninterface g0/0\n ip address 10.0.0.1 255.255.255.0\n no shutdown\nend\n" << "Ctrl+V"
            << QStringList{"R1#configure terminal", "R1(config)#interface g0/0",
                           "R1(config-if)# ip address 10.0.0.1 255.255.255.0", "R1(config-if)# no shutdown",
                           "R1(config-if)#end", "R1#"}
            << "" << "";
        QTest::newRow("CR LF line ends, through Shift+Insert")
            << "" << "conf t\r\nhostname Edge\r\n" << "Shift+Insert" << QStringList{"R1(config)#hostname Edge", "Edge(config)#"}
            << "" << "";
        QTest::newRow("a last partial line stays typed")
            << "" << "conf t\nhostn" << "menu" << QStringList{"R1#conf t", "R1(config)#hostn"} << "hostn" << "";
        QTest::newRow("pasted at the cursor")
            << "show route{Left}{Left}{Left}{Left}{Left}" << "ip " << "Ctrl+V" << QStringList{"R1#show ip route"}
            << "show ip route" << "";
        QTest::newRow("a character the console cannot take: nothing pasted")
            << "conf t{Enter}" << "hostname Zo\u00eb \u00d8rsted-\u0141ukasz\nend\n" << "Ctrl+V"
            << QStringList{"R1(config)#"} << "" << "\u00eb \u00d8 \u0141";
        QTest::newRow("an invisible character is named by its code")
            << "" << "show\u00a0ip route" << "Ctrl+V" << QStringList{"R1#"} << "" << "U+00A0";
    }
    void paste() {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QString, how);
        QFETCH(QStringList, shows);
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        Fixture f;
        keys(f.screen, before);
        const qsizetype linesBefore = f.console->session(0).lines.size();
        QGuiApplication::clipboard()->setText(text);
        if (how == u"Ctrl+V") QTest::keyClick(f.screen, Qt::Key_V, Qt::ControlModifier);
        else if (how == u"Shift+Insert") QTest::keyClick(f.screen, Qt::Key_Insert, Qt::ShiftModifier);
        else {
            // The screen's context menu offers Paste.
            QTimer::singleShot(0, [&f] {
                QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                QAction* paste = menu->findChild<QAction*>(QStringLiteral("actconsolepaste"));
                QVERIFY(paste && paste->isEnabled());
                paste->trigger();
                menu->close();
            });
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), f.screen->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(f.screen->viewport(), &e);
        }
        const QStringList screen = f.console->screen(0);
        qsizetype at = 0;
        for (const QString& line : shows) {
            const qsizetype found = screen.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing '%1' in:\n%2").arg(line, screen.join(u'\n'))));
            at = found + 1;
        }
        for (const QString& line : screen) QVERIFY2(!line.startsWith(QLatin1String("% ")), qPrintable(line));  // no error
        QCOMPARE(f.console->session(0).input, typed);
        if (notice.isEmpty()) {
            QVERIFY(f.widget.noticeLabel()->text().isEmpty());
        } else {
            QVERIFY2(f.widget.noticeLabel()->text().contains(notice), qPrintable(f.widget.noticeLabel()->text()));
            QCOMPARE(f.console->session(0).lines.size(), linesBefore);
        }
        verifyScreen(f);
    }

    // Typed characters the console cannot take are refused one by one and named
    // until the line is entered.
    void typedCharactersRefused_data() {
        QTest::addColumn<int>("linesBefore");  // the line typed stands at the top, or at the bottom
        QTest::newRow("short screen") << 0;
        QTest::newRow("full screen") << 60;
    }
    void typedCharactersRefused() {
        QFETCH(int, linesBefore);
        Fixture f;
        for (int i = 0; i < linesBefore; ++i) keys(f.screen, QStringLiteral("{Enter}"));
        keys(f.screen, QStringLiteral("hostname Zo\u00eb \u00d8rsted-\u0141ukasz"));
        QCOMPARE(f.console->session(0).input, QStringLiteral("hostname Zo rsted-ukasz"));
        QLabel* notice = f.widget.noticeLabel();
        QVERIFY2(notice->text().contains(QStringLiteral("Not typed: \u00eb \u00d8 \u0141")), qPrintable(notice->text()));
        // Shown clear of the tabs and of the line being typed.
        QVERIFY(notice->isVisible());
        QVERIFY(!notice->geometry().intersects(f.widget.tabBar()->geometry()));
        const QRect cursor = f.screen->cursorRect();
        const QRect line(f.screen->viewport()->mapTo(&f.widget, QPoint(0, cursor.top())),
                         QSize(f.screen->viewport()->width(), cursor.height()));
        QVERIFY(!notice->geometry().intersects(line));
        keys(f.screen, QStringLiteral("{Enter}"));
        QVERIFY(notice->text().isEmpty());
        QVERIFY(!notice->isVisible());
        verifyScreen(f);
    }

    // Ctrl+C with text selected copies it and leaves the line as it was; Ctrl+C with
    // nothing selected leaves configuration as a break does.
    void ctrlCCopiesASelection() {
        Fixture f;
        keys(f.screen, QStringLiteral("conf t{Enter}host"));
        QGuiApplication::clipboard()->clear();
        QTextCursor select(f.screen->document()->firstBlock());
        select.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        f.screen->setTextCursor(select);
        keys(f.screen, QStringLiteral("{^C}"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("R1>enable"));
        QCOMPARE(f.console->session(0).input, QStringLiteral("host"));
        QCOMPARE(f.console->session(0).mode, QStringLiteral("config"));
        keys(f.screen, QStringLiteral("{End}{^C}"));  // a key on the line ends the selection
        QCOMPARE(f.console->session(0).mode, QStringLiteral("priv"));
        QCOMPARE(f.lastLine(), QStringLiteral("R1#"));
        verifyScreen(f);
    }

    // A starting file that cannot be opened: the devices start bare, and the idle
    // screen says which file and why.
    void startingFileNotOpened() {
        ConsoleWidget widget;
        widget.startConsole(QString(), {QStringLiteral("R1")}, QString(),
                            QStringLiteral("simulations/gone.txt (No such file or directory)"));
        const QString idle = widget.console()->screen(0).join(u' ').simplified();  // the notice is broken into lines
        QVERIFY2(idle.contains(QStringLiteral("The starting configuration simulations/gone.txt (No such file or directory) could not be "
                                              "opened; the devices start without it.")),
                 qPrintable(idle));
        QCOMPARE(widget.count(), 1);
        QCOMPARE(widget.tabText(0), QStringLiteral("R1"));
    }

    // A paste on the idle screen starts the session first, as Return would.
    void pasteOnTheIdleScreen() {
        Fixture f(false);
        QVERIFY(!f.console->session(0).started);
        QGuiApplication::clipboard()->setText(QStringLiteral("enable\n"));
        QTest::keyClick(f.screen, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.console->screen(0), (QStringList{QStringLiteral("R1>enable"), QStringLiteral("R1#")}));
        verifyScreen(f);
    }

    // On a long transcript a key changes only the last line of the screen: the
    // document is not set afresh (a mark on its first line survives), and what it
    // shows still matches the engine line for line, through output and a new prompt.
    void longTranscriptKeysAppend() {
        Fixture f;
        for (int i = 0; i < 10000; ++i) f.console->run(0, QString());
        f.screen->refresh();
        QCOMPARE(f.screen->document()->blockCount(), f.console->session(0).lines.size() + 1);
        f.screen->document()->firstBlock().setUserState(7);
        keys(f.screen, QStringLiteral("show ip ?route{Home}{Del}s{End}{Enter}conf t{Enter}int g0/0{Enter}"));
        QCOMPARE(f.screen->document()->firstBlock().userState(), 7);
        verifyScreen(f);
    }

    // A key on a very long line costs what the key does, not the line's length: the
    // cursor stands where typing goes after keys at both ends and in the middle of a
    // 100,000-character line, and all of them together take far less than the seconds
    // one key took when the cursor was walked to its column step by step.
    // What a device reports by itself while another device is typed at (an OSPF
    // neighbour gone) shows on its screen when its tab comes to the front.
    void linesGainedBehind() {
        QString start = QStringLiteral("device R1 router\ndevice R2 router\nlink R1 g0/1 R2 g0/1\n");
        for (int n = 1; n <= 2; ++n)
            for (const QString& line : {QStringLiteral("configure terminal"), QStringLiteral("interface g0/1"),
                                        QStringLiteral("ip address 10.0.12.%1 255.255.255.252").arg(n), QStringLiteral("no shutdown"),
                                        QStringLiteral("router ospf 1"), QStringLiteral("network 10.0.12.0 0.0.0.3 area 0")})
                start += QStringLiteral("config R%1 %2\n").arg(n).arg(line);
        ConsoleWidget widget;
        widget.startConsole(start, {}, QString());
        widget.resize(640, 300);
        widget.show();
        widget.setCurrentIndex(1);
        keys(widget.screen(1), QStringLiteral("{Enter}"));
        widget.setCurrentIndex(0);
        keys(widget.screen(0), QStringLiteral("{Enter}enable{Enter}conf t{Enter}int g0/1{Enter}shutdown{Enter}"));
        const QString gone = QStringLiteral("%OSPF-5-ADJCHG: Process 1, Nbr 10.0.12.1 on GigabitEthernet0/1 from FULL to DOWN, Neighbor Down: "
                                            "Interface down or detached");
        QVERIFY(widget.console()->screenText(1).contains(gone));
        widget.setCurrentIndex(1);
        QCOMPARE(widget.screen(1)->toPlainText(), widget.console()->screenText(1));
        QVERIFY(widget.screen(1)->toPlainText().contains(gone));
    }

    void keysOnAVeryLongLine() {
        Fixture f;
        const QString line(100000, u'x');
        f.screen->pasteText(line);
        QCOMPARE(f.console->session(0).input, line);
        QElapsedTimer clock;
        clock.start();
        keys(f.screen, QStringLiteral("y{Left}{Left}z{Home}a{End}{Bsp}"));
        const qint64 ms = clock.elapsed();
        QCOMPARE(f.console->session(0).input, QStringLiteral("a") + QString(99999, u'x') + QStringLiteral("zx"));
        verifyScreen(f);
        QVERIFY2(ms < 5000, qPrintable(QStringLiteral("eight keys took %1 ms").arg(ms)));
    }
};

QTEST_MAIN(TestConsoleInput)
#include "tst_consoleinput.moc"

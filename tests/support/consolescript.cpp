/*
 * Test helpers that drive a simulated router console from script steps written as "device:line".
 * start() opens the console from a starting file or falls back to bare devices. play() sends each
 * step to its device's session, can first lift each session to privileged or configuration mode,
 * moves a TestClock on "at:" steps, and collects refused lines with the console's reply. typed()
 * and built() wrap start and play, fail the running QTest on setup errors, and return the
 * transcript or the resulting network. checkLines() asserts ordered and forbidden screen lines.
 */
#include "consolescript.h"

#include <QTest>

namespace ConsoleScript {

namespace {

// Types a line holding "?" or tabs key by key, then presses Return.
void keyed(SimConsole::RouterConsole& c, int s, const QString& line) {
    // Text is flushed before each Tab and right after each ?, so completion and help act only on
    // what was typed so far. For example, "sh\tip ?" types "sh", presses Tab, types "ip ?", then
    // types empty text and presses Return.
    QString word;
    for (const QChar ch : line) {
        if (ch == u'\t') {
            c.typeText(s, word);
            c.tab(s);
            word.clear();
        } else {
            word += ch;
            if (ch == u'?') {
                c.typeText(s, word);
                word.clear();
            }
        }
    }
    c.typeText(s, word);
    c.enter(s);
}

// The last line the screen gained past `from`: what the console said to a refused line.
QString answer(const SimConsole::RouterConsole& c, int s, qsizetype from) {
    const QStringList& lines = c.session(s).lines;
    // Only indices above from are searched, newest first: with from 10 and 14 lines it checks 13,
    // 12 and 11. Blank lines are skipped, and an empty result means nothing was said.
    for (qsizetype i = lines.size() - 1; i > from; --i)
        if (!lines[i].trimmed().isEmpty()) return lines[i].trimmed();
    return {};
}

// The failure is reported at this file and line, not the caller's. Execution continues unless the
// caller returns.
void failTest(const QString& why) { QTest::qFail(qPrintable(why), __FILE__, __LINE__); }

}  // namespace

QStringList on(const QString& device, const QStringList& lines) {
    QStringList out;
    // Builds the step format that play() splits at the first colon.
    for (const QString& l : lines) out << device + u':' + l;
    return out;
}

int sessionOf(const SimConsole::RouterConsole& c, const QString& device) {
    for (int s = 0; s < c.count(); ++s)
        if (c.deviceName(s) == device) return s;
    // Returns -1 when no session's device has this name.
    return -1;
}

namespace {

// Takes a session to a mode ("priv" or "config") the way a candidate does.
bool takeTo(SimConsole::RouterConsole& c, int s, const QString& target) {
    // A session that has not started or is waiting for Return gets Return first.
    if (!c.session(s).started || c.session(s).awaitingReturn) c.enter(s);
    // Takes at most four moves: user runs enable (answering the enable secret when asked), priv
    // runs configure terminal, and any other mode runs end. From a sub-mode, reaching config
    // therefore takes end, then configure terminal.
    for (int steps = 0; steps < 4 && c.session(s).mode != target; ++steps) {
        const QString mode = c.session(s).mode;
        if (mode == QLatin1String("user")) {
            c.run(s, QStringLiteral("enable"));
            if (c.session(s).pending == SimConsole::Session::Pending::Secret) c.run(s, c.network().devices[c.session(s).device].enableWord());
        } else if (mode == QLatin1String("priv")) {
            c.run(s, QStringLiteral("configure terminal"));
        } else {
            c.run(s, QStringLiteral("end"));
        }
    }
    return c.session(s).mode == target;
}

}  // namespace

bool toPrivileged(SimConsole::RouterConsole& c, int s) { return takeTo(c, s, QStringLiteral("priv")); }
bool toConfiguration(SimConsole::RouterConsole& c, int s) { return takeTo(c, s, QStringLiteral("config")); }

bool start(SimConsole::RouterConsole& c, const QString& startingFile, const QStringList& bare, QString* error) {
    QString why;
    // A starting file that starts ends here with true.
    if (!startingFile.isEmpty() && c.start(startingFile, &why)) return true;
    // Otherwise bare devices start, with a single Router when none are given. This counts as
    // success only when no starting file was asked for.
    c.startBare(bare.isEmpty() ? QStringList{QStringLiteral("Router")} : bare);
    if (startingFile.isEmpty()) return true;
    if (error) *error = why;
    return false;
}

bool play(SimConsole::RouterConsole& c, const QStringList& script, QStringList* refused, Begin begin, TestClock* clock) {
    bool played = true;
    QList<int> begun;
    for (const QString& step : script) {
        const qsizetype colon = step.indexOf(u':');
        // With a clock, "at:N" moves it to N instead of typing. Without a clock, such a step is
        // looked up as a device named at.
        if (clock && step.left(colon) == QLatin1String("at")) {
            clock->to(step.mid(colon + 1).toInt());
            continue;
        }
        const int s = sessionOf(c, step.left(colon));
        // An unknown device marks the play as failed, but the remaining steps still run.
        if (s < 0) {
            played = false;
            continue;
        }
        // Each session is lifted to its starting mode once, before its first step.
        if (begin != Begin::AtIdle && !begun.contains(s)) {
            begun << s;
            if (!(begin == Begin::InConfiguration ? toConfiguration(c, s) : toPrivileged(c, s))) played = false;
        }
        if (!c.session(s).started || c.session(s).awaitingReturn) c.enter(s);
        const QString line = step.mid(colon + 1);
        const qsizetype shown = c.session(s).lines.size();
        bool ok = true;
        // The text before a trailing ^Z or ^C is typed, then that control key is pressed. These
        // steps are never reported as refused.
        if (line.endsWith(u"^Z") || line.endsWith(u"^C")) {
            c.typeText(s, line.chopped(2));
            if (line.endsWith(u"^Z")) c.ctrlZ(s);
            else c.ctrlC(s);
        } else if (line.contains(u'?') || line.contains(u'\t')) {
            keyed(c, s, line);
            // Lines typed key by key take their outcome from the session's lastFailed flag.
            ok = !c.session(s).lastFailed;
        } else {
            ok = c.run(s, line);
        }
        if (!ok && refused) {
            const QString said = answer(c, s, shown);
            *refused << (said.isEmpty() ? step : step + QStringLiteral(" (") + said + u')');
        }
    }
    return played;
}

void checkLines(const QStringList& screen, const QStringList& shows, const QStringList& never) {
    qsizetype at = 0;
    for (const QString& line : shows) {
        // Each expected line must match a whole screen line found after the previous match, so
        // order is enforced.
        const qsizetype found = screen.indexOf(line, at);
        if (found < 0) return failTest(QStringLiteral("missing '%1' in:\n%2").arg(line, screen.join(u'\n')));
        at = found + 1;
    }
    for (const QString& line : never)
        for (const QString& shown : screen)
            if (line.startsWith(u'=') ? shown == line.mid(1) : shown.contains(line)) return failTest(line + u'\n' + screen.join(u'\n'));
}

QString typed(const QString& startingFile, const QStringList& script, QStringList* refused, const QStringList& bare) {
    SimConsole::RouterConsole c;
    QString error;
    // Setup failures are reported, but the script still plays and the transcript is returned.
    if (!start(c, startingFile, bare, &error)) failTest(QStringLiteral("the starting file does not start: ") + error);
    if (!play(c, script, refused)) failTest(QStringLiteral("a step names no device of the console: ") + script.join(u'|'));
    return c.transcript();
}

SimConsole::Network built(const QString& startingFile, const QStringList& script, QStringList* refused, Begin begin) {
    SimConsole::RouterConsole c;
    QString error;
    if (!start(c, startingFile, {}, &error)) failTest(QStringLiteral("the starting file does not start: ") + error);
    // As the check replays a session: OSPF as the configuration settles, no dead timer
    // running however little time went by.
    c.setQuiet(true);
    if (!play(c, script, refused, begin))
        failTest(QStringLiteral("a step names no device of the console, or one that does not reach configuration: ") + script.join(u'|'));
    // Returns a copy of the network state after the script has run.
    return c.network();
}

}  // namespace ConsoleScript

#pragma once
// Console scripts: what a candidate types on the router console, written for tests as
// steps "DEVICE:line", and played on a console key by key as the simulation window
// would take them. Every suite reads the notation here, the same way:
//
// - The step goes to the session of the device named before its first ':'; the rest
//   is the line. A step naming no device of the console is left out, and play says so.
// - A screen waiting for Return (the idle text before its session starts, "Press
//   RETURN" after the last exit) gets Return first, as a candidate presses it.
// - A line ending in "^Z" or "^C": the text before it is typed, then Ctrl+Z (which runs
//   that text, as Enter would) or Ctrl+C (which abandons it) is pressed.
// - A line holding "?" or a tab ("\t") is typed key by key: "?" asks for help where it
//   stands and a tab completes the word before it, the typing going on after either;
//   then Return.
// - Any other line is typed whole and entered.
// - A line is refused when the console answers it with an error; the refused lines
//   are given as "DEVICE:line (what the console said)". A line ended by ^Z or ^C
//   is never counted refused.
//
// - A step "at:SECONDS", where play is given a TestClock, moves the console's clock to
//   that time (the timers that fall due run at the next line entered).
//
// Where a script begins: at the screens as they are (Begin::AtIdle, as a candidate
// finds them), or with every device the script names first taken to privileged mode
// (Begin::InPrivileged) or to global configuration (Begin::InConfiguration) as a
// candidate would take it there: Return, "enable" with its secret, "end" out of a
// configuration mode, "configure terminal".

#include "router/console/routerconsole.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace ConsoleScript {

enum class Begin { AtIdle, InPrivileged, InConfiguration };

// The console's clock, moved by the test rather than by time.
class TestClock {
public:
    explicit TestClock(SimConsole::RouterConsole& c) {
        c.setClock([at = m_at] { return *at; });
    }
    void to(int seconds) { *m_at = qint64(seconds) * 1000; }
    void step(int seconds) { *m_at += qint64(seconds) * 1000; }

private:
    std::shared_ptr<qint64> m_at = std::make_shared<qint64>(0);
};

// "DEVICE:line" for each line.
QStringList on(const QString& device, const QStringList& lines);

// The session of a device, or -1.
int sessionOf(const SimConsole::RouterConsole& c, const QString& device);

// Brings a session to privileged mode, or to global configuration, as a candidate would
// (see Begin); false when it does not get there.
bool toPrivileged(SimConsole::RouterConsole& c, int s);
bool toConfiguration(SimConsole::RouterConsole& c, int s);

// Starts a console as the simulation window and the check start it: from the
// starting file, else (none given, or one that does not start) a bare router per name
// of `bare` ("Router" when none). False, with the error, when a starting file was
// given and did not start.
bool start(SimConsole::RouterConsole& c, const QString& startingFile, const QStringList& bare = {}, QString* error = nullptr);

// Plays a script on a started console. `refused` gets the lines the console refused.
// False when a step names no device of the console or a device could not be taken
// where `begin` says.
bool play(SimConsole::RouterConsole& c, const QStringList& script, QStringList* refused = nullptr, Begin begin = Begin::AtIdle,
          TestClock* clock = nullptr);

// The lines show those of `shows` in order (others may stand between them) and none
// that contains a line of `never` ("=LINE": none that is that line); else the running
// test fails.
void checkLines(const QStringList& screen, const QStringList& shows, const QStringList& never = {});

// A script played on a console started from `startingFile` (see start): the transcript
// the window saves, or the network it leaves as the check replays it (quiet: OSPF as
// the configuration settles). A starting file that does not start, or
// a step that names no device, is a mistake in the test: it fails the running test.
QString typed(const QString& startingFile, const QStringList& script, QStringList* refused = nullptr, const QStringList& bare = {});
SimConsole::Network built(const QString& startingFile, const QStringList& script, QStringList* refused = nullptr, Begin begin = Begin::AtIdle);

}  // namespace ConsoleScript

/*
 * Simulates a device command line for a set of network devices, with one session per device and
 * session i bound to device i. Keystroke methods such as typeText, paste, backspace, the cursor
 * moves, history, tab and help edit a session's input line. enter either starts an idle session,
 * answers a pending question, or echoes the line and passes it to execute. execute resolves the
 * words against the grammar for the session's mode, sometimes falling back to global
 * configuration, and runCommand dispatches to a handler looked up by name in a static table.
 * Handlers change the session, device and network and append output lines; successful commands can
 * be logged as Ran records. start replays a starting file in privileged mode and then resets every
 * session to idle.
 */
#include "routerconsole.h"

#include "interfacenames.h"
#include "questions/scenario/simrules.h"

#include <QRegularExpression>

#include <QHash>
#include <algorithm>
#include <functional>

namespace SimConsole {
namespace {

// The configuration modes, listed in the order modeSuffixes reports them. Membership in this list
// decides whether Ctrl-Z works, whether "do" is honoured, and whether resolveMode tries the global
// configuration fallback.
const QStringList kConfigModes = {QStringLiteral("config"), QStringLiteral("if"),   QStringLiteral("subif"),
                                  QStringLiteral("router"), QStringLiteral("line"), QStringLiteral("vlan"),
                                  QStringLiteral("dhcp"),   QStringLiteral("stdacl"), QStringLiteral("extacl")};

// Printed on the line below the caret whenever a word is rejected, by invalid, by help and by a
// failing handler.
const QString kInvalid = QStringLiteral("% Invalid input at the '^' marker.");

// Joins the words from index from onward with single spaces. A start past the end yields an empty
// string.
QString joinFrom(const QStringList& args, int from) { return args.mid(from).join(u' '); }

}  // namespace

// One command being run: the session, its words resolved, and where to report.
struct RouterConsole::Call {
    // Index into m_sessions of the session that typed the line.
    int session = 0;
    // Points at the Match local to execute, so a Call is only valid while runCommand runs inside
    // that execute call.
    const Match* match = nullptr;
    // The words of the typed line with their columns relative to the line. column() uses them to
    // place the caret.
    QVector<InputWord> words;
    // Equal to the prompt length plus any offset skipped by "do", so adding a word's line column
    // gives its screen column.
    int column0 = 0;  // column of the first word on the screen line
    // Requires match to be set. The handlers receive these arguments.
    const QStringList& args() const { return match->args; }
    // Returns an empty string for an index past the last argument instead of reading out of range.
    QString arg(int i) const { return i < match->args.size() ? match->args[i] : QString(); }
    // mode is the mode the command resolved in, which may be "config" when typed in a sub-mode.
    // context is the sub-mode's object text from contextOf, or empty outside sub-modes.
    QString mode, context;  // where it runs (see Ran)
    // The screen column of word i (for the caret).
    int column(int i) const { return column0 + (i < words.size() ? words[i].column : 0); }
};

namespace {

using Handler = std::function<void(RouterConsole&, Session&, Device&, Network&, const QStringList&, QStringList& out,
                                   int& failedWord)>;

// Standard access-list source, as the table and the configuration show it.
AclEntry standardEntry(const QStringList& a, int from) {
    // The word before the source is the permit or deny action. Four source shapes follow: "any";
    // "host X"; an address plus a wildcard; or a lone address, treated as a host.
    AclEntry e;
    e.action = a[from - 1];
    // "any" reads the same in the table and in the configuration.
    if (a[from] == QLatin1String("any")) e.text = e.config = QStringLiteral("any");
    else if (a[from] == QLatin1String("host")) {
        e.text = a[from + 1];
        e.config = QStringLiteral("host ") + a[from + 1];
    } else if (a.size() > from + 1) {
        e.text = a[from] + QStringLiteral(", wildcard bits ") + a[from + 1];
        e.config = a[from] + u' ' + a[from + 1];
    } else {
        e.text = a[from];
        e.config = QStringLiteral("host ") + a[from];
    }
    return e;
}

// Extended entries are not parsed. Everything after the action is kept word for word as both the
// table text and the configuration text.
AclEntry extendedEntry(const QStringList& a, int from) {
    AclEntry e;
    e.action = a[from - 1];
    e.text = e.config = joinFrom(a, from);
    return e;
}

// Declared here and defined at the end of the file so the console methods above can dispatch
// through the table.
QHash<QString, Handler>& handlers();

}  // namespace

// Commands typed into a session use this copy of the built-in grammar. The resolve method reads
// Grammar::builtin() directly.
RouterConsole::RouterConsole() : m_grammar(Grammar::builtin()) {}

// Every registered handler name in sorted order, taken from the static table.
QStringList RouterConsole::handlerNames() {
    QStringList out = handlers().keys();
    out.sort();
    return out;
}

// Maps a mode name to the prompt text after the hostname. An unknown mode yields an empty string,
// so the prompt is just the hostname.
QString RouterConsole::modeSuffix(const QString& mode) {
    static const QPair<QString, QString> suffix[] = {
        {QStringLiteral("user"), QStringLiteral(">")},
        {QStringLiteral("priv"), QStringLiteral("#")},
        {QStringLiteral("config"), QStringLiteral("(config)#")},
        {QStringLiteral("if"), QStringLiteral("(config-if)#")},
        {QStringLiteral("subif"), QStringLiteral("(config-subif)#")},
        {QStringLiteral("router"), QStringLiteral("(config-router)#")},
        {QStringLiteral("line"), QStringLiteral("(config-line)#")},
        {QStringLiteral("vlan"), QStringLiteral("(config-vlan)#")},
        {QStringLiteral("dhcp"), QStringLiteral("(dhcp-config)#")},
        {QStringLiteral("stdacl"), QStringLiteral("(config-std-nacl)#")},
        {QStringLiteral("extacl"), QStringLiteral("(config-ext-nacl)#")},
    };
    for (const auto& [m, text] : suffix)
        if (m == mode) return text;
    return {};
}

// Lists user, then priv, then the configuration modes in kConfigModes order.
QStringList RouterConsole::modeSuffixes() {
    QStringList out;
    for (const QString& m : {QStringLiteral("user"), QStringLiteral("priv")}) out << modeSuffix(m);
    for (const QString& m : kConfigModes) out << modeSuffix(m);
    return out;
}

// Follows the session's device index into the network's device list.
QString RouterConsole::deviceName(int s) const { return m_network.devices[m_sessions[s].device].name; }

// Parsing comes first, so a malformed file returns false with the current network and sessions
// untouched.
bool RouterConsole::start(const QString& text, QString* error) {
    StartingFile f;
    if (!parseStartingFile(text, &f, error)) return false;
    m_network = Network();
    m_sessions.clear();
    for (const auto& [name, isSwitch] : std::as_const(f.devices)) {
        m_network.devices.push_back(Network::makeDevice(name, isSwitch));
        Session ss;
        // The session index equals the device index just pushed, which keeps session i bound to
        // device i.
        ss.device = int(m_sessions.size());
        m_sessions.push_back(ss);
    }
    m_network.links = f.links;
    // Commands replay in file order. A session that is not yet started skips the idle screen and
    // the user prompt and starts in privileged mode.
    for (int i = 0; i < f.commands.size(); ++i) {
        const int s = m_network.indexOf(f.commands[i].first);
        Session& ss = m_sessions[s];
        if (!ss.started) {
            ss.started = true;
            ss.awaitingReturn = false;
            ss.mode = QStringLiteral("priv");
        }
        // The error reads "line N: command: reason", with the reason taken from the session's last
        // screen line. The network keeps whatever earlier commands changed.
        if (!run(s, f.commands[i].second)) {
            if (error) {
                QString why = ss.lines.isEmpty() ? QString() : ss.lines.last();
                *error = QStringLiteral("line %1: %2: %3").arg(f.commandLine(i)).arg(f.commands[i].second, why);
            }
            return false;
        }
    }
    // Every session starts afresh at the idle text.
    for (Session& ss : m_sessions) {
        // Only the device binding survives. Screen lines, mode, history and pending state are
        // cleared, while device configuration stays in m_network.
        const int d = ss.device;
        ss = Session();
        ss.device = d;
    }
    return true;
}

// Builds routers with no links and no replayed commands. Each session is idle and bound to the
// device of the same index.
void RouterConsole::startBare(const QStringList& names) {
    m_network = Network();
    m_sessions.clear();
    for (const QString& n : names) {
        m_network.devices.push_back(Network::makeDevice(n, false));
        Session ss;
        ss.device = int(m_sessions.size());
        m_sessions.push_back(ss);
    }
}

QString RouterConsole::prompt(int s) const {
    const Session& ss = m_sessions[s];
    // A pending question replaces the normal prompt until enter answers it.
    switch (ss.pending) {
    case Session::Pending::Secret: return QStringLiteral("Password: ");
    case Session::Pending::CopyDestination: return QStringLiteral("Destination filename [startup-config]? ");
    case Session::Pending::Modulus: return QStringLiteral("How many bits in the modulus [512]: ");
    case Session::Pending::None: break;
    }
    return m_network.devices[ss.device].hostname + modeSuffix(ss.mode);
}

QStringList RouterConsole::screen(int s) const {
    const Session& ss = m_sessions[s];
    // The idle screen is a blank line and the idle text, followed by the notice when one is set.
    if (!ss.started) {
        QStringList idle{QString(), SimRules::kIdleText};
        if (!m_idleNotice.isEmpty()) idle << QString() << m_idleNotice;
        return idle;
    }
    QStringList out = ss.lines;
    // After logging out, the screen ends at the "Press RETURN" text with no input line.
    if (ss.awaitingReturn) return out;
    out << inputLine(s);
    return out;
}

QString RouterConsole::inputLine(int s) const {
    const Session& ss = m_sessions[s];
    // Empty whenever no input line is shown. While a secret is asked, the typed characters are
    // hidden.
    if (!ss.started || ss.awaitingReturn) return QString();
    return prompt(s) + (ss.pending == Session::Pending::Secret ? QString() : ss.input);
}

// Returns -1 when no input line is shown. Example: prompt "R1#" (3), input "show" (4) and
// cursorBack 1 give column 6.
int RouterConsole::cursorColumn(int s) const {
    const Session& ss = m_sessions[s];
    if (!ss.started || ss.awaitingReturn) return -1;
    if (ss.pending == Session::Pending::Secret) return int(prompt(s).size());
    return int(prompt(s).size() + ss.input.size()) - std::clamp(ss.cursorBack, 0, int(ss.input.size()));
}

// Concatenates the screens of started sessions with CRLF line breaks, each ending at its bare
// prompt and leaving out typed input. When no session has started it returns the idle text.
QString RouterConsole::transcript() const {
    QStringList all;
    for (int s = 0; s < m_sessions.size(); ++s) {
        const Session& ss = m_sessions[s];
        if (!ss.started) continue;
        all += ss.lines;
        if (!ss.awaitingReturn) all << prompt(s);
    }
    if (all.isEmpty()) return SimRules::kIdleText;
    return all.join(QStringLiteral("\r\n"));
}

// ---- Keys ------------------------------------------------------------------------

namespace {

// Only printable ASCII from space through tilde counts as typable.
bool typable(char32_t u) { return u >= 0x20 && u <= 0x7e; }

// Where typing goes in the input, kept within it.
qsizetype cursorAt(const Session& ss) { return ss.input.size() - std::clamp(qsizetype(ss.cursorBack), qsizetype(0), ss.input.size()); }

}  // namespace

// Collects each rejected character once, in the order it first appears.
QString RouterConsole::untypable(const QString& text) {
    QString out;
    for (char32_t u : QStringView(text).toUcs4()) {
        if (typable(u)) continue;
        const QString c = QString::fromUcs4(&u, 1);
        if (!out.contains(c)) out += c;
    }
    return out;
}

// Returns the rejected characters. While idle or waiting for Return nothing is typed, yet an empty
// string comes back.
QString RouterConsole::typeText(int s, const QString& text) {
    Session& ss = m_sessions[s];
    QString refused;
    if (!ss.started || ss.awaitingReturn) return refused;
    for (char32_t u : QStringView(text).toUcs4()) {
        if (!typable(u)) {
            refused += QString::fromUcs4(&u, 1);
            continue;
        }
        const QChar c{char16_t(u)};
        // A question mark asks for help instead of being typed, unless a question is pending, such
        // as a password that may contain "?".
        if (c == u'?' && ss.pending == Session::Pending::None) {
            help(s);
            continue;
        }
        // Insertion leaves cursorBack, the distance from the end, unchanged, so the cursor stays
        // just after the inserted character.
        ss.input.insert(cursorAt(ss), c);
    }
    return refused;
}

QString RouterConsole::paste(int s, const QString& text) {
    QString body = text;
    // Line endings are normalised to LF and tabs become spaces before any check.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(u'\t', u' ');
    const QStringList lines = body.split(u'\n');
    const QString refused = untypable(lines.join(QString()));
    // A single untypable character rejects the whole paste, and nothing is typed.
    if (!refused.isEmpty()) return refused;
    Session& ss = m_sessions[s];
    // A paste on the idle screen starts the session, as Return would.
    if (!ss.started || ss.awaitingReturn) enter(s);
    // Every line except the last is followed by Enter. For example, "a\nb" runs "a" and leaves "b"
    // in the input. A "?" inside a pasted line still triggers help through typeText.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        typeText(s, lines[i]);
        if (i + 1 < lines.size()) enter(s);
    }
    return QString();
}

// Deletes the character before the cursor. cursorBack is unchanged because the text after the
// cursor keeps its length.
void RouterConsole::backspace(int s) {
    Session& ss = m_sessions[s];
    const qsizetype at = cursorAt(ss);
    if (at > 0) ss.input.remove(at - 1, 1);
}

// Deletes the character under the cursor. Resetting cursorBack keeps the cursor at the same
// absolute position now that the input is one shorter.
void RouterConsole::deleteChar(int s) {
    Session& ss = m_sessions[s];
    const qsizetype at = cursorAt(ss);
    if (at >= ss.input.size()) return;
    ss.input.remove(at, 1);
    ss.cursorBack = int(ss.input.size() - at);
}

// Moves one place left and stops at the start of the input.
void RouterConsole::cursorLeft(int s) {
    Session& ss = m_sessions[s];
    ss.cursorBack = int(ss.input.size() - std::max<qsizetype>(0, cursorAt(ss) - 1));
}

// Moves one place right and stops at the end of the input.
void RouterConsole::cursorRight(int s) {
    Session& ss = m_sessions[s];
    ss.cursorBack = int(ss.input.size() - std::min(ss.input.size(), cursorAt(ss) + 1));
}

void RouterConsole::cursorHome(int s) {
    Session& ss = m_sessions[s];
    ss.cursorBack = int(ss.input.size());
}

void RouterConsole::cursorEnd(int s) { m_sessions[s].cursorBack = 0; }

// Deletes everything before the cursor and leaves the cursor at the start.
void RouterConsole::eraseToStart(int s) {
    Session& ss = m_sessions[s];
    ss.input.remove(0, cursorAt(ss));
    ss.cursorBack = int(ss.input.size());
}

// historyPos is an index into history, and enter resets it to the history length. The first Up
// therefore shows the newest line, and Up stops at the oldest.
void RouterConsole::historyUp(int s) {
    Session& ss = m_sessions[s];
    if (!ss.started || ss.pending != Session::Pending::None || ss.history.isEmpty() || ss.historyPos <= 0) return;
    ss.input = ss.history[--ss.historyPos];
    ss.cursorBack = 0;
}

// Stepping past the newest entry leaves an empty input, like a fresh line.
void RouterConsole::historyDown(int s) {
    Session& ss = m_sessions[s];
    if (!ss.started || ss.pending != Session::Pending::None) return;
    if (ss.historyPos < ss.history.size()) ++ss.historyPos;
    ss.input = ss.historyPos < ss.history.size() ? ss.history[ss.historyPos] : QString();
    ss.cursorBack = 0;
}

// Completion does nothing while no input line is shown or a question is pending.
void RouterConsole::tab(int s) {
    Session& ss = m_sessions[s];
    if (!ss.started || ss.awaitingReturn || ss.pending != Session::Pending::None) return;
    // Completion works on the word that ends the line, with the cursor after it.
    if (ss.input.isEmpty() || ss.input.endsWith(u' ') || cursorAt(ss) != ss.input.size()) return;
    QVector<InputWord> words = splitWords(ss.input);
    QString mode = ss.mode;
    // After "do" the words are those of privileged mode.
    if (kConfigModes.contains(mode) && words.size() > 1 && QStringLiteral("do").startsWith(words[0].text.toLower())) {
        words.removeFirst();
        mode = QStringLiteral("priv");
    }
    // An empty result means no completion, and the input is left unchanged.
    const QString full = m_grammar.complete(mode, words);
    if (full.isEmpty()) return;
    // Replace the partial last word.
    const qsizetype start = ss.input.lastIndexOf(u' ') + 1;
    ss.input = ss.input.left(start) + full + u' ';
}

// Works only in configuration modes. The line is echoed with ^Z, its text is discarded rather than
// run, and the sub-mode context is cleared.
void RouterConsole::ctrlZ(int s) {
    Session& ss = m_sessions[s];
    if (!ss.started || ss.awaitingReturn || ss.pending != Session::Pending::None || !kConfigModes.contains(ss.mode)) return;
    ss.lines << prompt(s) + ss.input + QStringLiteral("^Z");
    ss.input.clear();
    ss.cursorBack = 0;
    leaveTo(ss, QStringLiteral("priv"));
}

// Echoes the line with "?" but keeps the input, so the user carries on typing after the listing.
void RouterConsole::help(int s) {
    Session& ss = m_sessions[s];
    const QString shown = prompt(s) + ss.input;
    ss.lines << shown + u'?';
    QVector<InputWord> words = splitWords(ss.input);
    // partial means the cursor word is unfinished, so the help lists completions of that word
    // instead of the next word.
    const bool partial = !ss.input.isEmpty() && !ss.input.endsWith(u' ');
    QString mode = ss.mode;
    // Unlike tab, "do" needs at least two letters here. When partial, a word must also follow it,
    // so "do?" lists words starting with "do".
    if (kConfigModes.contains(mode) && words.size() > (partial ? 1 : 0) &&
        words[0].text.size() >= 2 && QStringLiteral("do").startsWith(words[0].text.toLower())) {
        words.removeFirst();
        mode = QStringLiteral("priv");
    }
    int failed = -1;
    const QVector<HelpEntry> entries = m_grammar.help(mode, words, partial, &failed);
    if (failed >= 0) {
        // The failed index refers to the words left after removing "do". Their columns are still
        // relative to the input, so the caret lands under the right word.
        ss.lines << QString(prompt(s).size() + words[failed].column, u' ') + u'^' << kInvalid;
    } else if (entries.isEmpty()) {
        ss.lines << QStringLiteral("% Unrecognized command");
    } else if (partial) {
        QStringList names;
        for (const HelpEntry& e : entries) names << e.name;
        ss.lines << names.join(QStringLiteral("  "));
    } else {
        for (const HelpEntry& e : entries)
            ss.lines << (e.help.isEmpty() ? QStringLiteral("  ") + e.name : QStringLiteral("  ") + e.name.leftJustified(20) + e.help);
    }
    // A trailing blank line separates the help from the redisplayed prompt.
    ss.lines << QString();
}

void RouterConsole::enter(int s) {
    Session& ss = m_sessions[s];
    // The first Enter on an idle or logged-out session starts it at the user prompt and discards
    // any input. Only a logged-out screen gets an extra blank line.
    if (!ss.started || ss.awaitingReturn) {
        // The first Enter starts the session at the user prompt.
        if (ss.started) ss.lines << QString();
        ss.started = true;
        ss.awaitingReturn = false;
        ss.mode = QStringLiteral("user");
        ss.input.clear();
        ss.cursorBack = 0;
        return;
    }
    if (ss.pending != Session::Pending::None) {
        answerPending(s);
        return;
    }
    const QString line = ss.input;
    // The prompt length becomes the base column for carets under this line's words.
    const int column0 = int(prompt(s).size());
    ss.lines << prompt(s) + line;
    ss.input.clear();
    ss.cursorBack = 0;
    // Blank lines are not added to history, but the history position is still reset.
    if (!line.trimmed().isEmpty()) {
        ss.history << line;
    }
    ss.historyPos = int(ss.history.size());
    // Cleared per line, so run reports only the outcome of this command.
    ss.lastFailed = false;
    execute(s, line, column0, ss.mode);
}

// Runs one line as if typed. An idle session first gets the Enter that starts it, which puts it at
// the user prompt. If a question is pending, the line answers it.
bool RouterConsole::run(int s, const QString& line) {
    Session& ss = m_sessions[s];
    if (!ss.started || ss.awaitingReturn) enter(s);
    ss.input = line;
    ss.cursorBack = 0;
    enter(s);
    return !m_sessions[s].lastFailed;
}

void RouterConsole::answerPending(int s) {
    Session& ss = m_sessions[s];
    Device& d = device(s);
    const QString answer = ss.input;
    // pending is cleared before the switch, and each case sets it again if the question must be
    // asked once more.
    const Session::Pending was = ss.pending;
    ss.input.clear();
    ss.cursorBack = 0;
    ss.pending = Session::Pending::None;
    switch (was) {
    case Session::Pending::Secret:
        // The password echo never shows the answer.
        ss.lines << QStringLiteral("Password: ");
        if (answer == d.enableSecret) {
            ss.mode = QStringLiteral("priv");
        } else if (++ss.secretTries < 3) {
            ss.pending = Session::Pending::Secret;
        } else {
            ss.lines << QStringLiteral("% Bad secrets") << QString();
            ss.lastFailed = true;
        }
        break;
    case Session::Pending::CopyDestination:
        ss.lines << QStringLiteral("Destination filename [startup-config]? ") + answer;
        // An empty answer or "startup-config" accepts the default. Any other name fails with a
        // permission error.
        if (!answer.trimmed().isEmpty() && answer.trimmed() != QLatin1String("startup-config")) {
            ss.lines << QStringLiteral("%Error opening %1 (Permission denied)").arg(answer.trimmed());
            ss.lastFailed = true;
            break;
        }
        // Saves the running configuration without its first three lines, the same way the write
        // handler does.
        d.startupConfig = m_network.runningConfig(d).mid(3).join(u'\n');
        ss.lines << QStringLiteral("Building configuration...") << QStringLiteral("[OK]");
        break;
    case Session::Pending::Modulus: {
        ss.lines << QStringLiteral("How many bits in the modulus [512]: ") + answer;
        bool ok = true;
        // An empty answer takes the default 512. For example, "1024" is accepted, while "300" and
        // "abc" fail the 360–4096 range check or the number check.
        const int bits = answer.trimmed().isEmpty() ? 512 : answer.trimmed().toInt(&ok);
        if (!ok || bits < 360 || bits > 4096) {
            ss.lines << QStringLiteral("% Key modulus size must be between 360 and 4096 bits");
            ss.lastFailed = true;
            break;
        }
        d.rsaBits = bits;
        // Extends the held crypto command with the "modulus" keyword and a range token, so the
        // logged command records the chosen size.
        if (m_heldRan.contains(s)) {
            // The answer counts as the modulus given on the command line.
            Ran& held = m_heldRan[s];
            Token modulus;
            modulus.text = QStringLiteral("modulus");
            Token size;
            size.kind = Token::Range;
            size.lo = 360;
            size.hi = 4096;
            held.args << modulus.text << QString::number(bits);
            held.tokens << modulus << size;
        }
        ss.lines << QStringLiteral("% Generating %1 bit RSA keys, keys will be non-exportable...").arg(bits)
                 << QStringLiteral("[OK] (elapsed time was 1 seconds)");
        break;
    }
    case Session::Pending::None: break;
    }
    // Once no question remains, the held command is removed in every case. It is logged only if
    // the answer succeeded and it belongs to this session, so a failed answer drops it.
    if (ss.pending == Session::Pending::None) {
        const Ran held = m_heldRan.take(s);
        if (m_ranLog && !ss.lastFailed && held.session == s) m_ranLog->push_back(held);
    }
}

// column is a screen column. The caret line is padded with spaces up to it.
void RouterConsole::invalid(int s, int column) {
    Session& ss = m_sessions[s];
    ss.lines << QString(column, u' ') + u'^' << kInvalid;
    ss.lastFailed = true;
}

// Clears every sub-mode selector so contextOf and the handlers cannot see a stale interface,
// process, line, VLAN, pool or ACL.
void RouterConsole::leaveTo(Session& ss, const QString& mode) {
    ss.mode = mode;
    ss.interfaceName.clear();
    ss.ospfId = 0;
    ss.lineIndex = -1;
    ss.vlan = 0;
    ss.pool.clear();
    ss.acl.clear();
}

Match RouterConsole::resolveMode(const Grammar& g, const QString& mode, const QVector<InputWord>& words, const QString& line,
                                QString* ranIn) {
    Match m = g.match(mode, words, line);
    *ranIn = mode;
    // user, priv and config are matched as they stand. Only configuration sub-modes get the global
    // fallback.
    if (mode == QLatin1String("config") || !kConfigModes.contains(mode)) return m;
    static const QStringList navigation{QStringLiteral("exit"), QStringLiteral("end"), QStringLiteral("do")};
    // exit, end and do always act on the sub-mode itself, never as global commands.
    if (m.status == Match::Ok && navigation.contains(m.command->handler)) return m;
    // A global command typed in a configuration sub-mode runs in global configuration
    // (also one the sub-mode lists, such as "interface").
    const Match global = g.match(QStringLiteral("config"), words, line);
    // The global match wins when the sub-mode has no match, or when both resolve to the same
    // handler. For example, "hostname R2" typed in interface mode runs in config, and "interface
    // g0/1" listed in both also reports config.
    if (global.status == Match::Ok &&
        (m.status != Match::Ok || global.command->handler == m.command->handler)) {
        *ranIn = QStringLiteral("config");
        return global;
    }
    return m;
}

// Uses the built-in grammar, independent of any session. A "do" line is resolved again in
// privileged mode from its second word, and ranIn reports the final mode.
Match RouterConsole::resolve(const QString& mode, const QString& line, QString* ranIn) {
    const QVector<InputWord> words = splitWords(line);
    const Match m = resolveMode(Grammar::builtin(), mode, words, line, ranIn);
    if (m.status == Match::Ok && m.command->handler == QLatin1String("do") && words.size() > 1)
        return resolve(QStringLiteral("priv"), line.mid(words[1].column), ranIn);
    return m;
}

// Inverse of modeSuffix over user, priv and every configuration mode. An unknown suffix gives an
// empty string.
QString RouterConsole::modeOfSuffix(const QString& suffix) {
    for (const QString& m : QStringList{QStringLiteral("user"), QStringLiteral("priv")} + kConfigModes)
        if (modeSuffix(m) == suffix) return m;
    return {};
}

bool RouterConsole::isSubMode(const QString& mode) { return mode != QLatin1String("config") && kConfigModes.contains(mode); }

// Builds the text naming the object a sub-mode edits, in the same form contextEntered and
// contextRemoved produce. For example, ospfId 1 gives "router ospf 1".
QString RouterConsole::contextOf(int s) const {
    const Session& ss = m_sessions[s];
    const Device& d = m_network.devices[ss.device];
    if (ss.mode == QLatin1String("if") || ss.mode == QLatin1String("subif")) return QStringLiteral("interface ") + ss.interfaceName;
    if (ss.mode == QLatin1String("router")) return QStringLiteral("router ospf %1").arg(ss.ospfId);
    if (ss.mode == QLatin1String("line")) {
        // A line index outside the device's lines falls back to plain "line".
        if (ss.lineIndex < 0 || ss.lineIndex >= d.lines.size()) return QStringLiteral("line");
        const LineConfig& l = d.lines[ss.lineIndex];
        return l.kind == QLatin1String("con") ? QStringLiteral("line con 0") : QStringLiteral("line vty %1 %2").arg(l.first).arg(l.last);
    }
    if (ss.mode == QLatin1String("vlan")) return QStringLiteral("vlan %1").arg(ss.vlan);
    if (ss.mode == QLatin1String("dhcp")) return QStringLiteral("ip dhcp pool ") + ss.pool;
    if (ss.mode == QLatin1String("stdacl") || ss.mode == QLatin1String("extacl")) return QStringLiteral("ip access-list ") + ss.acl;
    return {};
}

// Derives from a handler name and its arguments the context that command enters, so it can be
// compared with contextOf. "line vty 0 4" gives "line vty 0 4", while "line vty 5" reuses the
// first number and gives "line vty 5 5".
QString RouterConsole::contextEntered(const QString& h, const QStringList& a) {
    if (h == QLatin1String("interface")) return QStringLiteral("interface ") + InterfaceNames::canonical(a.last());
    if (h == QLatin1String("router_ospf")) return QStringLiteral("router ospf %1").arg(a[2].toInt());
    if (h == QLatin1String("line_vty")) return QStringLiteral("line vty %1 %2").arg(a[2].toInt()).arg(a.value(3, a[2]).toInt());
    if (h == QLatin1String("line_console")) return QStringLiteral("line con 0");
    if (h == QLatin1String("vlan")) return QStringLiteral("vlan %1").arg(a[1].toInt());
    if (h == QLatin1String("dhcp_pool")) return QStringLiteral("ip dhcp pool ") + a[3];
    if (h == QLatin1String("named_acl")) return QStringLiteral("ip access-list ") + a[3];
    return {};
}

// Derives the context a "no" command deletes. Indices sit one word later than in contextEntered
// because of the leading "no", for example a[4] in "no ip dhcp pool X".
QString RouterConsole::contextRemoved(const QString& h, const QStringList& a) {
    if (h == QLatin1String("no_interface")) return QStringLiteral("interface ") + InterfaceNames::canonical(a[2]);
    if (h == QLatin1String("no_router_ospf")) return QStringLiteral("router ospf %1").arg(a[3].toInt());
    if (h == QLatin1String("no_vlan")) return QStringLiteral("vlan %1").arg(a[2].toInt());
    if (h == QLatin1String("no_dhcp_pool")) return QStringLiteral("ip dhcp pool ") + a[4];
    if (h == QLatin1String("no_named_acl")) return QStringLiteral("ip access-list ") + a[4];
    if (h == QLatin1String("no_acl")) return QStringLiteral("ip access-list ") + a[2];
    return {};
}

void RouterConsole::execute(int s, const QString& line, int column0, const QString& mode) {
    Session& ss = m_sessions[s];
    const QVector<InputWord> words = splitWords(line);
    // A blank line has already been echoed by enter and runs nothing.
    if (words.isEmpty()) return;
    QString ranIn;
    Match m = resolveMode(m_grammar, mode, words, line, &ranIn);
    switch (m.status) {
    case Match::Empty: return;
    // The caret goes under the word the grammar rejected, shifted by column0 to its screen
    // position.
    case Match::Invalid: invalid(s, column0 + words[m.failedWord].column); return;
    case Match::Ambiguous:
        ss.lines << QStringLiteral("% Ambiguous command: \"%1\"").arg(line.trimmed());
        ss.lastFailed = true;
        return;
    case Match::Incomplete:
        ss.lines << QStringLiteral("% Incomplete command.") << QString();
        ss.lastFailed = true;
        return;
    case Match::Ok: break;
    }
    // A global command typed in a sub-mode first leaves that sub-mode. interface is exempt so a
    // failed interface command leaves the session where it was. The ss.mode check stops a "do"
    // recursion from leaving the real mode.
    if (ranIn != mode && ss.mode == mode && m.command->handler != QLatin1String("interface")) leaveTo(ss, ranIn);
    Call c;
    c.session = s;
    c.match = &m;
    c.words = words;
    c.column0 = column0;
    c.mode = ranIn;
    // context is only filled when the command stays in a sub-mode, so it always describes the
    // sub-mode the session is in.
    c.context = isSubMode(ranIn) ? contextOf(s) : QString();
    if (m.command->handler == QLatin1String("do")) {
        // The rest of the line runs as in privileged mode; the mode stays.
        const int restColumn = words.size() > 1 ? words[1].column : int(line.size());
        execute(s, line.mid(restColumn), column0 + restColumn, QStringLiteral("priv"));
        return;
    }
    runCommand(s, c);
}

// Looks up the matched command's handler name. A name missing from the table prints "% Not
// supported here" and counts as a failure.
void RouterConsole::runCommand(int s, Call& c) {
    Session& ss = m_sessions[s];
    const auto it = handlers().constFind(c.match->command->handler);
    if (it == handlers().constEnd()) {
        ss.lines << QStringLiteral("% Not supported here");
        ss.lastFailed = true;
        return;
    }
    // In quiet mode, show commands produce no output and are only logged as run.
    if (m_quiet && c.match->command->handler.startsWith(QLatin1String("show_"))) {
        // A look changes nothing: while replaying, only that it ran matters.
        if (m_ranLog) m_ranLog->push_back({s, c.mode, c.context, c.match->command->handler, c.args(), c.match->tokens});
        return;
    }
    QStringList out;
    int failed = -1;
    (*it)(*this, ss, device(s), m_network, c.args(), out, failed);
    // A handler sets failed to a word index. It is converted to a screen column through the call's
    // words, and the output is discarded.
    if (failed >= 0) {
        invalid(s, c.column(failed));
        return;
    }
    // A first output line equal to the error marker flags the following lines as an error message.
    // The marker is removed and the rest is still shown.
    if (!out.isEmpty() && out.first() == QLatin1String("\x01")) {  // an error message follows
        out.removeFirst();
        ss.lastFailed = true;
    }
    ss.lines += out;
    // Failed commands are never logged. A command that leaves a question open is held until
    // answerPending knows the answer.
    if (m_ranLog && !ss.lastFailed) {
        const Ran ran{s, c.mode, c.context, c.match->command->handler, c.args(), c.match->tokens};
        if (ss.pending == Session::Pending::None) m_ranLog->push_back(ran);
        else m_heldRan.insert(s, ran);  // counts once the question is answered
    }
}

// ---- Handlers -------------------------------------------------------------------

namespace {

// Error marker that handlers put first in their output. runCommand removes it and marks the
// session as failed.
const QString kError = QStringLiteral("\x01");

// Returns null when no interface is selected or the selected one has been removed.
Interface* currentInterface(Session& ss, Device& d) { return d.findInterface(ss.interfaceName); }

// The interface name is always the last argument, so the failure index points at it whatever the
// command length.
void enterInterface(Session& ss, Device& d, const QStringList& a, QStringList& out, int& failed) {
    const int word = int(a.size()) - 1;
    const QString name = InterfaceNames::canonical(a[word]);
    const QString type = InterfaceNames::typeOf(name);
    if (!d.findInterface(name)) {
        const bool sub = InterfaceNames::isSubinterface(name);
        const Interface* parent = sub ? d.findInterface(InterfaceNames::parentOf(name)) : nullptr;
        // Only three kinds of interface can be created: loopbacks on any device, Vlan interfaces
        // on switches, and subinterfaces whose parent exists and is not a switchport. Anything
        // else puts the caret on the name and leaves the mode unchanged.
        const bool creatable = type == QLatin1String("Loopback") || (type == QLatin1String("Vlan") && d.isSwitch) ||
                               (sub && parent && !parent->switchport);
        if (!creatable) {
            failed = word;
            return;
        }
        Interface i;
        i.name = name;
        // A new interface starts up, and the list is kept sorted after inserting it.
        i.shutdown = false;
        d.interfaces.push_back(i);
        d.sortInterfaces();
        if (type == QLatin1String("Loopback"))
            out << QStringLiteral("%LINK-5-CHANGED: Interface %1, changed state to up").arg(name)
                << QStringLiteral("%LINEPROTO-5-UPDOWN: Line protocol on Interface %1, changed state to up").arg(name);
    }
    ss.interfaceName = name;
    // Entering an existing or new interface selects it and chooses subif or if from the name.
    ss.mode = InterfaceNames::isSubinterface(name) ? QStringLiteral("subif") : QStringLiteral("if");
}

// Built once on first use and shared by all consoles. Each handler gets the console, session,
// device, network, the matched arguments by position, the output list and a failed-word index that
// starts at -1.
QHash<QString, Handler>& handlers() {
    static QHash<QString, Handler> h = [] {
        QHash<QString, Handler> t;
        using A = const QStringList&;
        auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

        add("enable", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
            // With no enable secret, enable goes straight to privileged mode. Otherwise it asks
            // for the password and resets the try counter.
            if (d.enableSecret.isEmpty()) ss.mode = QStringLiteral("priv");
            else {
                ss.pending = Session::Pending::Secret;
                ss.secretTries = 0;
            }
        });
        add("disable", [](RouterConsole&, Session& ss, Device&, Network&, A, QStringList&, int&) { ss.mode = QStringLiteral("user"); });
        add("exit", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int&) {
            // From user or privileged mode, exit logs out to the "Press RETURN" screen. The next
            // Enter restarts at the user prompt.
            if (ss.mode == QLatin1String("user") || ss.mode == QLatin1String("priv")) {
                out << QString() << QStringLiteral("%1 con0 is now available").arg(d.hostname) << QString()
                    << QStringLiteral("Press RETURN to get started.");
                ss.awaitingReturn = true;
                ss.mode = QStringLiteral("user");
                return;
            }
            // From config, exit goes to priv. From any sub-mode it goes to config and clears the
            // sub-mode selectors.
            const QString to = ss.mode == QLatin1String("config") ? QStringLiteral("priv") : QStringLiteral("config");
            ss.mode = to;
            ss.interfaceName.clear();
            ss.ospfId = 0;
            ss.lineIndex = -1;
            ss.vlan = 0;
            ss.pool.clear();
            ss.acl.clear();
        });
        // Returns to privileged mode from any configuration mode.
        add("end", [](RouterConsole&, Session& ss, Device&, Network&, A, QStringList&, int&) {
            ss.mode = QStringLiteral("priv");
            ss.interfaceName.clear();
        });
        // Does nothing. execute reruns the rest of a do line in privileged mode itself.
        add("do", [](RouterConsole&, Session&, Device&, Network&, A, QStringList&, int&) {});
        add("configure", [](RouterConsole&, Session& ss, Device&, Network&, A, QStringList& out, int&) {
            out << QStringLiteral("Enter configuration commands, one per line.  End with CNTL/Z.");
            ss.mode = QStringLiteral("config");
        });
        // Only asks for the destination. answerPending does the save.
        add("copy_run_start", [](RouterConsole&, Session& ss, Device&, Network&, A, QStringList&, int&) {
            ss.pending = Session::Pending::CopyDestination;
        });
        // Saves immediately, dropping the first three lines of the running configuration as the
        // copy answer does.
        add("write", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) {
            d.startupConfig = n.runningConfig(d).mid(3).join(u'\n');
            out << QStringLiteral("Building configuration...") << QStringLiteral("[OK]");
        });
        add("show_run", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.runningConfig(d); });
        add("show_start", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList& out, int&) {
            // The size shown is the saved text's character count.
            if (d.startupConfig.isEmpty()) out << QStringLiteral("startup-config is not present");
            else out << QStringLiteral("Using %1 bytes").arg(d.startupConfig.size()) << d.startupConfig.split(u'\n');
        });
        add("show_ip_int_brief", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ipInterfaceBrief(d); });
        add("show_ip_route", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ipRoute(d); });
        add("show_ospf_neighbor", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ospfNeighbourTable(d); });
        add("show_vlan_brief", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int& failed) {
            // On a router, the caret goes under the second word.
            if (!d.isSwitch) failed = 1;
            else out += n.vlanBrief(d);
        });
        add("show_trunk", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.interfacesTrunk(d); });
        add("show_access_lists", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.accessLists(d); });
        add("show_nat", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.natTranslations(d); });
        add("show_dhcp_pool", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.dhcpPools(d); });
        add("show_ssh", [](RouterConsole&, Session&, Device& d, Network& n, A, QStringList& out, int&) { out += n.ipSsh(d); });

        // Global configuration.
        add("hostname", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) { d.hostname = a[1]; });
        // a[1] is "secret" or "password" and a[2] is the value, which is stored as given. The flag
        // records which keyword was used.
        add("enable_secret", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
            d.enableSecret = a[2];
            d.enableIsPassword = a[1] == QLatin1String("password");
        });
        // With the secret cleared, enable no longer asks for a password.
        add("no_enable_secret", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.enableSecret.clear(); });
        add("interface", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
            enterInterface(ss, d, a, out, failed);
        });
        // An unknown name puts the caret on it. Only loopbacks, Vlan interfaces and subinterfaces
        // can be removed; physical ones produce an error.
        add("no_interface", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int& failed) {
            const QString name = InterfaceNames::canonical(a[2]);
            const Interface* i = d.findInterface(name);
            if (!i) {
                failed = 2;
                return;
            }
            const QString type = InterfaceNames::typeOf(name);
            if (type != QLatin1String("Loopback") && type != QLatin1String("Vlan") && !InterfaceNames::isSubinterface(name)) {
                out << kError << QStringLiteral("% Physical interfaces cannot be removed.");
                return;
            }
            d.interfaces.removeIf([&](const Interface& x) { return x.name == name; });
        });
        // Arguments from "from" onward are network, mask, next hop and an optional distance, which
        // defaults to 1. An address hop is kept as typed; any other hop becomes a canonical
        // interface name.
        auto route = [](A a, int from, StaticRoute* r, QStringList& out) {
            r->network = *Ipv4::parse(a[from]);
            r->mask = *Ipv4::parse(a[from + 1]);
            const QString hop = a[from + 2];
            r->nextHop = Ipv4::parse(hop) ? hop : InterfaceNames::canonical(hop);
            r->distance = a.size() > from + 3 ? a[from + 3].toInt() : 1;
            if (r->network.value & ~r->mask.value) {
                out << kError << QStringLiteral("%Inconsistent address and mask");
                return false;
            }
            return true;
        };
        add("ip_route", [route](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int& failed) {
            StaticRoute r;
            if (!route(a, 2, &r, out)) return;
            // A next hop that is not an address must name an existing interface, otherwise the
            // caret goes under it.
            if (!Ipv4::parse(a[4]) && !d.findInterface(r.nextHop)) {
                failed = 4;
                return;
            }
            // Any equal route is removed first, so repeating the command never duplicates it.
            d.routes.removeIf([&](const StaticRoute& x) { return x == r; });
            d.routes.push_back(r);
        });
        add("no_ip_route", [route](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
            StaticRoute r;
            // Arguments sit one word later because of "no". Removing a route that is not
            // configured does nothing.
            if (!route(a, 3, &r, out)) return;
            d.routes.removeIf([&](const StaticRoute& x) { return x == r; });
        });
        add("router_ospf", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
            // Switches refuse OSPF, and the caret goes under the first word.
            if (d.isSwitch) {
                failed = 0;
                return;
            }
            const int id = a[2].toInt();
            // Creates the process on first use. Later commands reopen the same process.
            if (!d.findOspf(id)) d.ospf.push_back({id, std::nullopt, {}, {}, false, false});
            ss.ospfId = id;
            ss.mode = QStringLiteral("router");
        });
        add("no_router_ospf", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
            const int id = a[3].toInt();
            d.ospf.removeIf([&](const OspfProcess& p) { return p.id == id; });
        });
        add("vlan", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
            if (!d.isSwitch) {
                failed = 0;
                return;
            }
            const int id = a[1].toInt();
            // A new VLAN gets a zero-padded default name. For example, 20 becomes "VLAN0020".
            if (!d.vlans.contains(id)) d.vlans.insert(id, QStringLiteral("VLAN%1").arg(id, 4, 10, QLatin1Char('0')));
            ss.vlan = id;
            ss.mode = QStringLiteral("vlan");
        });
        add("no_vlan", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
            const int id = a[2].toInt();
            // VLAN 1 cannot be deleted. Removing an absent VLAN does nothing.
            if (id == 1) {
                out << kError << QStringLiteral("%Default VLAN 1 may not be deleted.");
                return;
            }
            d.vlans.remove(id);
        });
        // Finds or creates a numbered list and leaves the named flag false, which named_acl sets
        // to true. The returned reference points into d.acls and is only good until that list
        // changes.
        auto numberedAcl = [](Device& d, const QString& name, bool extended) -> Acl& {
            if (Acl* a = d.findAcl(name)) return *a;
            d.acls.push_back({name, extended, false, {}});
            return d.acls.last();
        };
        add("acl_standard", [numberedAcl](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
            // The source starts at word 3, after "access-list N action".
            numberedAcl(d, a[1], false).entries.push_back(standardEntry(a, 3));
        });
        add("acl_extended", [numberedAcl](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
            numberedAcl(d, a[1], true).entries.push_back(extendedEntry(a, 3));
        });
        add("no_acl", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
            // Removes every list with that name, numbered or named.
            d.acls.removeIf([&](const Acl& x) { return x.name == a[2]; });
        });
        add("named_acl", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
            const bool extended = a[2] == QLatin1String("extended");
            // Reusing a name with the other kind of list fails. Reopening a list of the same kind
            // keeps its entries.
            if (const Acl* x = d.findAcl(a[3]); x && x->extended != extended) {
                out << kError << QStringLiteral("%% A named %1 IP access list with this name already exists")
                                     .arg(x->extended ? QStringLiteral("extended") : QStringLiteral("standard"));
                return;
            }
            if (!d.findAcl(a[3])) d.acls.push_back({a[3], extended, true, {}});
            ss.acl = a[3];
            ss.mode = extended ? QStringLiteral("extacl") : QStringLiteral("stdacl");
        });
        add("no_named_acl", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
            d.acls.removeIf([&](const Acl& x) { return x.name == a[4]; });
        });
        add("nacl_standard", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            // Inside a named list, the action is word 0 and the source starts at word 1. The entry
            // is added only if the selected list still exists.
            if (Acl* x = d.findAcl(ss.acl)) x->entries.push_back(standardEntry(a, 1));
        });
        add("nacl_extended", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (Acl* x = d.findAcl(ss.acl)) x->entries.push_back(extendedEntry(a, 1));
        });
        // From "from" onward, word 5 is the list, word 7 the interface, and any further word means
        // overload. A missing interface puts the caret on word 7.
        auto natDynamic = [](A a, int from, Device& d, NatRule* r, int* failed) {
            r->list = a[from + 5];
            r->interfaceName = InterfaceNames::canonical(a[from + 7]);
            r->overload = a.size() > from + 8;
            if (!d.findInterface(r->interfaceName)) {
                *failed = from + 7;
                return false;
            }
            return true;
        };
        add("nat_dynamic", [natDynamic](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int& failed) {
            NatRule r;
            if (!natDynamic(a, 0, d, &r, &failed)) return;
            // An equal rule is removed before appending, so repeats never duplicate.
            d.nat.removeIf([&](const NatRule& x) { return x == r; });
            d.nat.push_back(r);
        });
        add("no_nat_dynamic", [natDynamic](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int& failed) {
            NatRule r;
            if (!natDynamic(a, 1, d, &r, &failed)) return;
            // "no" shifts every position by one. The interface must still exist for the rule to be
            // found.
            d.nat.removeIf([&](const NatRule& x) { return x == r; });
        });
        // The local address is word 5 and the global address word 6, counted from "from".
        auto natStatic = [](A a, int from) {
            NatRule r;
            r.isStatic = true;
            r.local = *Ipv4::parse(a[from + 5]);
            r.global = *Ipv4::parse(a[from + 6]);
            return r;
        };
        add("nat_static", [natStatic](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
            const NatRule r = natStatic(a, 0);
            d.nat.removeIf([&](const NatRule& x) { return x == r; });
            d.nat.push_back(r);
        });
        add("no_nat_static", [natStatic](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
            const NatRule r = natStatic(a, 1);
            d.nat.removeIf([&](const NatRule& x) { return x == r; });
        });
        add("dhcp_excluded", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int& failed) {
            const Ipv4 lo = *Ipv4::parse(a[3]);
            const Ipv4 hi = a.size() > 4 ? *Ipv4::parse(a[4]) : lo;
            if (hi.value < lo.value) {
                failed = 4;
                return;
            }
            d.dhcpExcluded.push_back({lo, hi});
        });
        add("dhcp_pool", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            // Creates the pool on first use, then enters its configuration mode.
            if (!d.findPool(a[3])) d.pools.push_back({a[3], std::nullopt, std::nullopt, {}, {}, {}});
            ss.pool = a[3];
            ss.mode = QStringLiteral("dhcp");
        });
        add("no_dhcp_pool", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
            d.pools.removeIf([&](const DhcpPool& p) { return p.name == a[4]; });
        });
        add("domain_name", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) { d.domainName = a[2]; });
        // Only turns lookup off; nothing here turns it back on.
        add("no_domain_lookup", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.domainLookup = false; });
        add("crypto_key", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
            // Key generation requires a domain name, and the key name joins hostname and domain.
            if (d.domainName.isEmpty()) {
                out << kError << QStringLiteral("% Please define a domain-name first.");
                return;
            }
            out << QStringLiteral("The name for the keys will be: %1.%2").arg(d.hostname, d.domainName);
            const qsizetype m = a.indexOf(QStringLiteral("modulus"));
            // Without "modulus" on the line, the size is asked for and handled by answerPending,
            // which also logs the held command.
            if (m < 0) {
                out << QStringLiteral("Choose the size of the key modulus in the range of 360 to 4096 for your")
                    << QStringLiteral("  General Purpose Keys. Choosing a key modulus greater than 512 may take")
                    << QStringLiteral("  a few minutes.") << QString();
                ss.pending = Session::Pending::Modulus;
                return;
            }
            // The size follows the "modulus" keyword directly.
            d.rsaBits = a[m + 1].toInt();
            out << QStringLiteral("% The key modulus size is %1 bits").arg(d.rsaBits)
                << QStringLiteral("% Generating %1 bit RSA keys, keys will be non-exportable...").arg(d.rsaBits)
                << QStringLiteral("[OK] (elapsed time was 1 seconds)");
        });
        // a[1] is the user name and a[3] the value after the password keyword.
        add("username", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) { d.users.insert(a[1], a[3]); });
        add("ssh_version", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) { d.sshVersion = a[3].toInt(); });
        add("line_vty", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
            const int first = a[2].toInt();
            const int last = a.size() > 3 ? a[3].toInt() : first;
            // A range written backwards, such as "line vty 4 0", puts the caret under the last
            // number.
            if (last < first) {
                failed = 3;
                return;
            }
            int found = -1;
            // Only an exact first and last match reuses a line. "0 4" and "0 15" are separate
            // entries.
            for (int i = 0; i < d.lines.size(); ++i)
                if (d.lines[i].kind == QLatin1String("vty") && d.lines[i].first == first && d.lines[i].last == last) found = i;
            if (found < 0) {
                d.lines.push_back({QStringLiteral("vty"), first, last, {}, {}, {}, {}, false});
                found = int(d.lines.size()) - 1;
            }
            ss.lineIndex = found;
            ss.mode = QStringLiteral("line");
        });
        add("line_console", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
            // Selects the last console line. With none, lineIndex keeps its previous value.
            for (int i = 0; i < d.lines.size(); ++i)
                if (d.lines[i].kind == QLatin1String("con")) ss.lineIndex = i;
            ss.mode = QStringLiteral("line");
        });

        // Interfaces.
        add("ip_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
            Interface* i = currentInterface(ss, d);
            // An unselected interface or a switchport refuses addressing, and the caret goes under
            // the first word.
            if (!i || i->switchport) {
                failed = 0;
                return;
            }
            const Ipv4 addr = *Ipv4::parse(a[2]);
            const Ipv4 mask = *Ipv4::parse(a[3]);
            const int len = maskLength(mask.value);
            const quint32 net = addr.value & mask.value;
            if (len == 0 || (len < 31 && (addr.value == net || addr.value == (net | ~mask.value)))) {
                out << kError << QStringLiteral("Bad mask /%1 for address %2").arg(len).arg(addr.text());
                return;
            }
            for (const Interface& o : std::as_const(d.interfaces)) {
                if (&o == i || !o.hasAddress) continue;
                const quint32 m = std::max(o.mask.value, mask.value) == mask.value ? o.mask.value : mask.value;
                if ((o.address.value & m) == (addr.value & m)) {
                    out << kError << QStringLiteral("%% %1 overlaps with %2").arg(Ipv4{net}.text(), o.name);
                    return;
                }
            }
            i->hasAddress = true;
            i->address = addr;
            i->mask = mask;
        });
        // Only the flag is cleared. The old address and mask values stay in the interface.
        add("no_ip_address", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
            if (Interface* i = currentInterface(ss, d)) i->hasAddress = false;
        });
        // Messages appear only when the status reported by the network changes. The line-protocol
        // message appears only when the interface moves into or out of "up".
        auto setShutdown = [](Session& ss, Device& d, Network& n, bool shut, QStringList& out) {
            Interface* i = currentInterface(ss, d);
            if (!i) return;
            const QString before = n.status(d, *i);
            i->shutdown = shut;
            const QString after = n.status(d, *i);
            if (before == after) return;
            out << QStringLiteral("%LINK-5-CHANGED: Interface %1, changed state to %2").arg(i->name, after);
            if ((before == QLatin1String("up")) != (after == QLatin1String("up")))
                out << QStringLiteral("%LINEPROTO-5-UPDOWN: Line protocol on Interface %1, changed state to %2")
                           .arg(i->name, after == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
        };
        add("shutdown", [setShutdown](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
            setShutdown(ss, d, n, true, out);
        });
        add("no_shutdown", [setShutdown](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
            setShutdown(ss, d, n, false, out);
        });
        add("description", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            // Stores only the last argument as the description.
            if (Interface* i = currentInterface(ss, d)) i->description = a.last();
        });
        add("no_description", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
            if (Interface* i = currentInterface(ss, d)) i->description.clear();
        });
        add("nat_side", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (Interface* i = currentInterface(ss, d)) i->natSide = a[2];
        });
        add("no_nat_side", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            // Clears the side only if it matches the side named in the command.
            if (Interface* i = currentInterface(ss, d); i && i->natSide == a[3]) i->natSide.clear();
        });
        add("access_group", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            // The ACL name is word 2. "in" sets the inbound list, and any other direction sets the
            // outbound list.
            if (Interface* i = currentInterface(ss, d)) (a[3] == QLatin1String("in") ? i->aclIn : i->aclOut) = a[2];
        });
        add("no_access_group", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (Interface* i = currentInterface(ss, d)) (a[4] == QLatin1String("in") ? i->aclIn : i->aclOut).clear();
        });
        // Switchport commands require a selected switchport. Otherwise the caret goes under the
        // first word and null is returned.
        auto port = [](Session& ss, Device& d, int& failed) -> Interface* {
            Interface* i = currentInterface(ss, d);
            if (!i || !i->switchport) {
                failed = 0;
                return nullptr;
            }
            return i;
        };
        add("switchport_mode", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
            // "trunk" sets trunk mode, and any other mode word clears it.
            if (Interface* i = port(ss, d, failed)) i->trunk = a[2] == QLatin1String("trunk");
        });
        add("switchport_access", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
            Interface* i = port(ss, d, failed);
            if (!i) return;
            i->accessVlan = a[3].toInt();
            // Assigning a VLAN that does not exist creates it with the default name and prints a
            // notice.
            if (!d.vlans.contains(i->accessVlan)) {
                d.vlans.insert(i->accessVlan, QStringLiteral("VLAN%1").arg(i->accessVlan, 4, 10, QLatin1Char('0')));
                out << QStringLiteral("% Access VLAN does not exist. Creating vlan %1").arg(i->accessVlan);
            }
        });
        add("no_switchport_access", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
            // Removing the access VLAN returns the port to VLAN 1.
            if (Interface* i = port(ss, d, failed)) i->accessVlan = 1;
        });
        add("switchport_allowed", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
            // Accepts comma-separated numbers and ranges such as "10,20-30" and rejects forms like
            // "10,,20". The check runs before the port check, so a bad list reports word 4 even on
            // a routed port.
            static const QRegularExpression list(QStringLiteral("^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$"));
            if (!list.match(a.last()).hasMatch()) {
                failed = 4;
                return;
            }
            if (Interface* i = port(ss, d, failed)) i->allowedVlans = a.last();
        });
        add("switchport_native", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
            // The native VLAN number is word 4.
            if (Interface* i = port(ss, d, failed)) i->nativeVlan = a[4].toInt();
        });
        add("encapsulation", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (Interface* i = currentInterface(ss, d)) {
                // Works on any selected interface. A word after the VLAN number marks it native.
                i->dot1q = a[2].toInt();
                i->nativeDot1q = a.size() > 3;
            }
        });

        // OSPF.
        add("network", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (OspfProcess* p = d.findOspf(ss.ospfId)) {
                // Address, wildcard and area are words 1, 2 and 4, with the area read as an
                // integer. An identical statement is not added twice.
                const OspfNetwork n{*Ipv4::parse(a[1]), *Ipv4::parse(a[2]), a[4].toLongLong()};
                if (!p->networks.contains(n)) p->networks.push_back(n);
            }
        });
        add("no_network", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (OspfProcess* p = d.findOspf(ss.ospfId)) p->networks.removeAll(OspfNetwork{*Ipv4::parse(a[2]), *Ipv4::parse(a[3]), a[5].toLongLong()});
        });
        add("router_id", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            // Stores the parsed router id as returned by Ipv4::parse.
            if (OspfProcess* p = d.findOspf(ss.ospfId)) p->routerId = Ipv4::parse(a[1]);
        });
        add("passive", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
            const QString name = InterfaceNames::canonical(a[1]);
            // The interface must exist on the device and is stored under its canonical name, once.
            if (!d.findInterface(name)) {
                failed = 1;
                return;
            }
            if (OspfProcess* p = d.findOspf(ss.ospfId); p && !p->passive.contains(name)) p->passive << name;
        });
        add("no_passive", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (OspfProcess* p = d.findOspf(ss.ospfId)) p->passive.removeAll(InterfaceNames::canonical(a[2]));
        });
        add("default_originate", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (OspfProcess* p = d.findOspf(ss.ospfId)) {
                p->defaultOriginate = true;
                // A word after "default-information originate" sets the always flag.
                p->defaultAlways = a.size() > 2;
            }
        });

        // Lines.
        auto line = [](Session& ss, Device& d) -> LineConfig* {
            // Returns null when no line is selected or the index is outside the device's lines.
            return ss.lineIndex >= 0 && ss.lineIndex < d.lines.size() ? &d.lines[ss.lineIndex] : nullptr;
        };
        add("line_password", [line](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (LineConfig* l = line(ss, d)) l->password = a.last();
        });
        add("login", [line](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
            LineConfig* l = line(ss, d);
            if (!l) return;
            // A bare "login" with no password set prints a warning but is still stored. The whole
            // command text, such as "login local", is kept.
            if (a.size() == 1 && l->password.isEmpty())
                out << QStringLiteral("% Login disabled on line, until 'password' is set");
            l->login = a.join(u' ');
        });
        add("no_login", [line](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
            if (LineConfig* l = line(ss, d)) l->login.clear();
        });
        add("transport", [line](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (LineConfig* l = line(ss, d)) l->transport = a[2];
        });
        add("exec_timeout", [line](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            // Keeps the values after the keyword as text, for example "5 0".
            if (LineConfig* l = line(ss, d)) l->execTimeout = a.mid(1).join(u' ');
        });
        add("logging_sync", [line](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
            if (LineConfig* l = line(ss, d)) l->loggingSynchronous = true;
        });

        // VLANs and DHCP pools.
        add("vlan_name", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            // Renames only a VLAN that exists.
            if (d.vlans.contains(ss.vlan)) d.vlans[ss.vlan] = a[1];
        });
        add("dhcp_network", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (DhcpPool* p = d.findPool(ss.pool)) {
                // Both values are stored as parsed optionals.
                p->network = Ipv4::parse(a[1]);
                p->mask = Ipv4::parse(a[2]);
            }
        });
        add("dhcp_router", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            // Each command replaces the list with a single entry.
            if (DhcpPool* p = d.findPool(ss.pool)) p->defaultRouters = QStringList{a[1]};
        });
        add("dhcp_dns", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (DhcpPool* p = d.findPool(ss.pool)) p->dnsServers = QStringList{a[1]};
        });
        add("dhcp_domain", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (DhcpPool* p = d.findPool(ss.pool)) p->domain = a[1];
        });
        // The table is complete here and never changes after this initialisation.
        return t;
    }();
    return h;
}

}  // namespace

}  // namespace SimConsole

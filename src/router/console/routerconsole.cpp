/*
 * Simulates the consoles of every device in a Network, one Session per device, and turns
 * keystrokes into commands and screen lines. Key methods (typeText, paste, tab, history, cursor
 * moves) edit a session's input; enter hands the line to execute, which resolves it in the
 * session's mode (falling back to global configuration from a sub-mode, unwrapping "do", "default"
 * and "| filter") and runCommand, which calls the handler from Handlers::table and appends its
 * output. A command that asks a question sets Session::pending, and the next Enter goes to
 * answerPending; its Ran record waits in m_heldRan until the answer. After commands that may touch
 * OSPF, observe compares every device's neighbours and learned routes with the previous look, logs
 * adjacency changes on the screens and stamps upSince; advance repeats that when the next OSPF
 * event falls due. record and m_order keep the order in which sessions produced lines, which
 * transcript writes out.
 */
#include "routerconsole.h"

#include "commandhandlers.h"
#include "idletext.h"
#include "router/network/interfacenames.h"
#include "router/network/startingfile.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <memory>

namespace SimConsole {
namespace {

// The configuration modes: in these Ctrl-Z and Ctrl-C return to privileged mode, the history used
// is configHistory, and a leading "do" runs the rest as a privileged command.
const QStringList kConfigModes = {QStringLiteral("config"), QStringLiteral("if"),     QStringLiteral("ifrange"),
                                  QStringLiteral("subif"),  QStringLiteral("router"), QStringLiteral("line"),
                                  QStringLiteral("vlan"),   QStringLiteral("dhcp"),   QStringLiteral("stdacl"),
                                  QStringLiteral("extacl")};

// The question texts serve both as the prompt and, with the answer appended, as the echoed screen
// line, so the echoed line starts with what prompt() showed.
const QString kConfigureFrom = QStringLiteral("Configuring from terminal, memory, or network [terminal]? ");
const QString kZeroize = QStringLiteral("Do you really want to remove these keys? [yes/no]: ");
const QString kReplace = QStringLiteral("Do you really want to replace them? [yes/no]: ");

QString clearQuestion(int process) {
    // Process 0 stands for every OSPF process of the device, as clearOspf's clears() also reads
    // it.
    return process ? QStringLiteral("Reset OSPF process %1? [no]: ").arg(process) : QStringLiteral("Reset ALL OSPF processes? [no]: ");
}

// Whether a command may change what OSPF finds (neighbours, routes): not a look, nor one
// of the settings that leave addresses, links and OSPF alone. Those are the most of a
// long session, so they are spared the look at every device.
bool mayChangeOspf(const QString& handler, const QString& mode) {
    static const QStringList modes{QStringLiteral("user"), QStringLiteral("priv"), QStringLiteral("line"),
                                   QStringLiteral("dhcp"), QStringLiteral("stdacl"), QStringLiteral("extacl")};
    // Whole modes first: anything typed in them is spared, whatever its handler.
    if (modes.contains(mode)) return false;
    static const QStringList spared{QStringLiteral("exit"),          QStringLiteral("end"),           QStringLiteral("do"),
                                    QStringLiteral("interface"),     QStringLiteral("interface_range"), QStringLiteral("hostname"),
                                    QStringLiteral("no_hostname"),   QStringLiteral("description"),   QStringLiteral("no_description"),
                                    QStringLiteral("access_group"),  QStringLiteral("no_access_group"), QStringLiteral("username"),
                                    QStringLiteral("no_username"),   QStringLiteral("banner"),        QStringLiteral("no_banner"),
                                    QStringLiteral("named_acl"),     QStringLiteral("no_named_acl")};
    static const QStringList sparedKinds{QStringLiteral("show_"),   QStringLiteral("acl_"),      QStringLiteral("no_acl"),
                                         QStringLiteral("logging_"), QStringLiteral("no_logging_"), QStringLiteral("http_"),
                                         QStringLiteral("no_http_"), QStringLiteral("banner_"),  QStringLiteral("no_banner_"),
                                         QStringLiteral("stp_"),     QStringLiteral("no_stp_"),   QStringLiteral("errdisable_"),
                                         QStringLiteral("no_errdisable_"), QStringLiteral("mac_"), QStringLiteral("no_mac_"),
                                         QStringLiteral("storm_"),   QStringLiteral("no_storm_"), QStringLiteral("ip_redirects"),
                                         QStringLiteral("no_ip_redirects"), QStringLiteral("ip_unreachables"), QStringLiteral("no_ip_unreachables"),
                                         QStringLiteral("ip_proxy_arp"), QStringLiteral("no_ip_proxy_arp"), QStringLiteral("ip_directed_broadcast"),
                                         QStringLiteral("no_ip_directed_broadcast"),
                                         QStringLiteral("nacl_"),   QStringLiteral("enable_"),   QStringLiteral("no_enable_"),
                                         QStringLiteral("crypto_"), QStringLiteral("ssh_"),      QStringLiteral("no_ssh_"),
                                         QStringLiteral("domain_"), QStringLiteral("no_domain_"), QStringLiteral("dhcp_"),
                                         QStringLiteral("no_dhcp_"), QStringLiteral("nat_"),     QStringLiteral("no_nat_"),
                                         QStringLiteral("line_"),   QStringLiteral("service_"),  QStringLiteral("no_service_"),
                                         QStringLiteral("ipv6_"),   QStringLiteral("no_ipv6_")};
    // The kinds are prefixes, so "acl_" spares "acl_standard" and "acl_remark", and "no_acl" also
    // spares "no_acl_remark"; a handler listed in neither set counts as able to change OSPF.
    return !spared.contains(handler) &&
           std::none_of(sparedKinds.cbegin(), sparedKinds.cend(), [&](const QString& p) { return handler.startsWith(p); });
}

// Whether an answer to a yes/no question is yes (any beginning of it).
bool saysYes(const QString& answer) {
    const QString yes = answer.trimmed().toLower();
    // Any beginning of "yes" in any case: "y", "Ye" and " YES " are yes; an empty answer and
    // "yess" are not, since "yes" does not start with them.
    return !yes.isEmpty() && QStringLiteral("yes").startsWith(yes);
}

// A banner's text: its lines without the empty ones around them.
QString bannerText(QStringList lines) {
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    // Blank lines inside the text stay; only leading and trailing ones go.
    return lines.join(u'\n');
}

const QString kInvalid = QStringLiteral("% Invalid input at the '^' marker.");

bool isLook(const QString& handler) { return handler.startsWith(QLatin1String("show_")); }

// A line the device logs ("%OSPF-5-ADJCHG: ..."): its severity; -1 for any other line.
int logSeverity(const QString& line) {
    // A facility, a single digit 0 to 7, and a mnemonic, then a colon; the digit is the severity
    // returned.
    static const QRegularExpression logged(QStringLiteral("^%[A-Z0-9_]+-([0-7])-[A-Z0-9_]+:"));
    const QRegularExpressionMatch m = logged.match(line);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Whether the console shows a line: every line but a log message above the severity
// "logging console" sets (none at all when it is off).
bool consoleShows(const Device& d, const QString& line) {
    // With no "logging console" setting every line shows, log messages included.
    if (d.loggingConsole.isEmpty()) return true;
    const int severity = logSeverity(line);
    if (severity < 0) return true;
    // The severity limit is the setting's position in Handlers::kLogLevels; a log line shows when
    // its severity is at or below that position.
    return d.loggingConsole != QLatin1String("off") && severity <= Handlers::kLogLevels.indexOf(d.loggingConsole);
}

QStringList shownOn(const Device& d, QStringList lines) {
    // Works on its own copy of the lines, so the caller's list is left as it was.
    lines.removeIf([&](const QString& l) { return !consoleShows(d, l); });
    return lines;
}

// Whether a command may change which hellos a device takes in: a list applied inbound,
// or an entry of a list that stands inbound on one of its interfaces (a long list typed
// elsewhere is spared the look at every device).
bool mayFilterHellos(const QString& handler, const QStringList& args, const QString& mode, const QString& currentList, const Device& d) {
    // Only an inbound access-group can change what hellos are taken; "out" gives false.
    if (handler == QLatin1String("access_group") || handler == QLatin1String("no_access_group")) return args.last() == QLatin1String("in");
    QString list;
    // Inside a named list's sub-mode, any command edits the session's current list, whatever its
    // handler.
    if (mode == QLatin1String("stdacl") || mode == QLatin1String("extacl")) list = currentList;
    else if (handler == QLatin1String("acl_standard") || handler == QLatin1String("acl_extended")) list = aclName(args.value(1));
    else if (handler == QLatin1String("no_acl")) list = aclName(args.value(2));
    else if (handler == QLatin1String("no_named_acl")) list = aclName(args.value(4));
    else if (handler == QLatin1String("acl_resequence")) return false;
    if (list.isEmpty()) return false;
    // The list matters only when some interface of this device has it as its inbound list; a list
    // applied nowhere, or only outbound, gives false.
    return std::any_of(d.interfaces.cbegin(), d.interfaces.cend(), [&](const Interface& i) { return i.aclIn == list; });
}

// A look's lines through "| include" (the lines that match), "| exclude" (those that
// do not), "| begin" (from the first that matches) or "| section" (the blocks whose
// head matches, and the heads of those with a matching line).
QStringList filtered(const QStringList& lines, const QString& kind, const QString& pattern) {
    QRegularExpression re(pattern);
    // A pattern that is not a valid expression is matched literally instead, so "(" finds lines
    // holding a parenthesis rather than being refused.
    if (!re.isValid()) re.setPattern(QRegularExpression::escape(pattern));
    QStringList out;
    if (kind == QLatin1String("include") || kind == QLatin1String("exclude")) {
        const bool keep = kind == QLatin1String("include");
        for (const QString& l : lines)
            if (re.match(l).hasMatch() == keep) out << l;
        return out;
    }
    if (kind == QLatin1String("begin")) {
        // From the first matching line to the end; with no match, nothing is returned.
        const auto first = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return re.match(l).hasMatch(); });
        return QStringList(first, lines.end());
    }
    // The rest is "section": a block is a line plus the lines after it that start with a space,
    // and the loop moves one whole block at a time.
    for (qsizetype i = 0; i < lines.size();) {
        qsizetype end = i + 1;
        while (end < lines.size() && lines[end].startsWith(u' ')) ++end;
        if (re.match(lines[i]).hasMatch()) {
            // A matching head keeps its whole block, children included.
            out += lines.mid(i, end - i);
        } else {
            QStringList children;
            for (qsizetype k = i + 1; k < end; ++k)
                if (re.match(lines[k]).hasMatch()) children << lines[k];
            // Otherwise the head is kept only with its matching children, so each shown child
            // keeps its context.
            if (!children.isEmpty()) out << lines[i] << children;
        }
        i = end;
    }
    return out;
}

}  // namespace

// One command being run: the session, its words resolved, and where to report.
struct RouterConsole::Call {
    int session = 0;
    // Points at the Match in execute's local variable; a Call lives only for the runCommand call
    // made from there.
    const Match* match = nullptr;
    QVector<InputWord> words;
    int column0 = 0;  // column of the first word on the screen line
    const QStringList& args() const { return match->args; }
    QString arg(int i) const { return i < match->args.size() ? match->args[i] : QString(); }
    QString mode, context;  // where it runs (see Ran)
    // The screen column of word i (for the caret).
    int column(int i) const { return column0 + (i < words.size() ? words[i].column : 0); }
};


// The start time is taken in UTC; device clocks are this time plus the elapsed time.
RouterConsole::RouterConsole() : m_grammar(Grammar::builtin()), m_startedAt(QDateTime::currentDateTimeUtc()) {
    // Shared so every copy of the m_clock lambda reads one timer started here.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    m_clock = [timer] { return timer->elapsed(); };
}

// Example: started at 12:00:00, 5000 ms elapsed and no offset gives 12:00:05; an offset moves only
// that device's clock.
QDateTime RouterConsole::deviceTime(const Device& d) const { return m_startedAt.addMSecs(now() + d.clockOffset.value_or(0)); }

// The offset is the target less the start less the elapsed time, so deviceTime gives back "at"
// right after the call.
void RouterConsole::setDeviceTime(Device& d, const QDateTime& at) const { d.clockOffset = m_startedAt.msecsTo(at) - now(); }

QString RouterConsole::startMode(const Device& d) {
    // The first console line decides: privilege 15 starts a session in privileged mode, anything
    // lower in user mode; no console line at all gives user mode.
    for (const LineConfig& l : d.lines)
        if (l.kind == QLatin1String("con")) return l.privilege >= 15 ? QStringLiteral("priv") : QStringLiteral("user");
    return QStringLiteral("user");
}

QString RouterConsole::loginPassword(const Device& d) {
    // "login" with a password on the console line.
    for (const LineConfig& l : d.lines)
        if (l.kind == QLatin1String("con")) return l.login == QLatin1String("login") ? l.password : QString();
    return {};
}

QStringList RouterConsole::handlerNames() {
    // Sorted, because the handler table is a hash with no order of its own.
    QStringList out = Handlers::table().keys();
    out.sort();
    return out;
}

QString RouterConsole::modeSuffix(const QString& mode) {
    static const QPair<QString, QString> suffix[] = {
        {QStringLiteral("user"), QStringLiteral(">")},
        {QStringLiteral("priv"), QStringLiteral("#")},
        {QStringLiteral("config"), QStringLiteral("(config)#")},
        {QStringLiteral("if"), QStringLiteral("(config-if)#")},
        {QStringLiteral("ifrange"), QStringLiteral("(config-if-range)#")},
        {QStringLiteral("subif"), QStringLiteral("(config-subif)#")},
        {QStringLiteral("router"), QStringLiteral("(config-router)#")},
        {QStringLiteral("line"), QStringLiteral("(config-line)#")},
        {QStringLiteral("vlan"), QStringLiteral("(config-vlan)#")},
        {QStringLiteral("dhcp"), QStringLiteral("(dhcp-config)#")},
        {QStringLiteral("stdacl"), QStringLiteral("(config-std-nacl)#")},
        {QStringLiteral("extacl"), QStringLiteral("(config-ext-nacl)#")},
    };
    // A mode not in the table gives an empty suffix; modeOfSuffix relies on the suffixes being
    // distinct to find the mode back.
    for (const auto& [m, text] : suffix)
        if (m == mode) return text;
    return {};
}

QStringList RouterConsole::modeSuffixes() {
    QStringList out;
    // User and privileged first, then the configuration modes in kConfigModes order.
    for (const QString& m : {QStringLiteral("user"), QStringLiteral("priv")}) out << modeSuffix(m);
    for (const QString& m : kConfigModes) out << modeSuffix(m);
    return out;
}

QString RouterConsole::deviceName(int s) const { return m_network.devices[m_sessions[s].device].name; }

bool RouterConsole::start(const QString& text, QString* error) {
    StartingFile f;
    // On a parse failure the console is left as it was and the parser's message stays in error.
    if (!parseStartingFile(text, &f, error)) return false;
    m_network = Network();
    m_sessions.clear();
    // Sessions are made in device order, so session s and device s have the same index.
    for (const auto& [name, isSwitch] : std::as_const(f.devices)) {
        m_network.devices.push_back(Network::makeDevice(name, isSwitch));
        Session ss;
        ss.device = int(m_sessions.size());
        m_sessions.push_back(ss);
    }
    m_network.links = f.links;
    // A LAN is kept as one "device interface" string.
    for (const auto& [deviceName, interfaceName] : std::as_const(f.lans)) m_network.lans.insert(deviceName + u' ' + interfaceName);
    // While set, advance does nothing and runCommand does no OSPF looks, so the file's commands
    // run without logging adjacencies.
    m_starting = true;
    for (int i = 0; i < f.commands.size(); ++i) {
        const int s = m_network.indexOf(f.commands[i].first);
        Session& ss = m_sessions[s];
        // A device's first command starts its session directly in privileged mode: no Enter, so no
        // banners and no login question.
        if (!ss.started) {
            ss.started = true;
            ss.awaitingReturn = false;
            ss.mode = QStringLiteral("priv");
        }
        // The first command that fails stops the start and returns false, with the devices built
        // so far as they stand.
        if (!run(s, f.commands[i].second)) {
            if (error) {
                // The session's last screen line is the device's own message, such as "% Invalid
                // input at the '^' marker.".
                QString why = ss.lines.isEmpty() ? QString() : ss.lines.last();
                *error = QStringLiteral("line %1: %2: %3").arg(f.commandLine(i)).arg(f.commands[i].second, why);
            }
            m_starting = false;
            return false;
        }
    }
    m_starting = false;
    // Every session starts afresh at the idle text.
    for (Session& ss : m_sessions) {
        const int d = ss.device;
        // Only the device index survives; the configuration stays in m_network while screens,
        // modes and histories start empty.
        ss = Session();
        ss.device = d;
    }
    // Run after the sessions are replaced, so the recorded counts match the fresh, empty screens.
    resetOrder();
    return true;
}

void RouterConsole::resetOrder() {
    m_order.clear();
    // m_recorded[s] is how many of session s's lines are already in m_order; setting it to the
    // current count keeps earlier lines out of the transcript.
    m_recorded.fill(0, m_sessions.size());
    for (int s = 0; s < m_sessions.size(); ++s) m_recorded[s] = m_sessions[s].lines.size();
    // The OSPF memory is emptied, so the next observe starts from nothing and is first taken
    // silently.
    m_adjacencies.clear();
    m_learned.clear();
    m_observed = false;
    m_nextDue.reset();
    m_entriesTyped = false;
    m_network.ospfRun = Network::OspfRun();
}

void RouterConsole::startFrom(const Network& network, const QString& mode) {
    m_network = network;
    m_sessions.clear();
    for (int d = 0; d < m_network.devices.size(); ++d) {
        Session ss;
        ss.device = d;
        // Each session is already on, at the given mode, so no idle screen or Enter comes first.
        ss.started = true;
        ss.awaitingReturn = false;
        ss.mode = mode;
        m_sessions.push_back(ss);
    }
    resetOrder();
}

void RouterConsole::startBare(const QStringList& names) {
    m_network = Network();
    m_sessions.clear();
    for (const QString& n : names) {
        // Every bare device is made with false for the switch flag; the sessions stay idle until
        // Enter.
        m_network.devices.push_back(Network::makeDevice(n, false));
        Session ss;
        ss.device = int(m_sessions.size());
        m_sessions.push_back(ss);
    }
    resetOrder();
}

QString RouterConsole::prompt(int s) const {
    const Session& ss = m_sessions[s];
    // A pending question's text replaces the prompt; only with no question does the hostname and
    // mode suffix show.
    switch (ss.pending) {
    case Session::Pending::Secret: return QStringLiteral("Password: ");
    case Session::Pending::CopyDestination: return QStringLiteral("Destination filename [startup-config]? ");
    case Session::Pending::Modulus: return QStringLiteral("How many bits in the modulus [512]: ");
    case Session::Pending::ConfigureFrom: return kConfigureFrom;
    case Session::Pending::Banner: return QString();  // the banner's lines stand alone
    case Session::Pending::Login: return QStringLiteral("Password: ");
    case Session::Pending::Zeroize: return kZeroize;
    case Session::Pending::Replace: return kReplace;
    case Session::Pending::ClearOspf: return clearQuestion(ss.clearProcess);
    case Session::Pending::None: break;
    }
    // Example: hostname "R1" in mode "if" gives "R1(config-if)#".
    return m_network.devices[ss.device].hostname + modeSuffix(ss.mode);
}

QStringList RouterConsole::screen(int s) const {
    const Session& ss = m_sessions[s];
    if (!ss.started) {
        // An idle screen: a blank line, then the idle text, then the notice if one is set.
        QStringList idle{QString(), kIdleText};
        if (m_idleNotice.isEmpty()) return idle;
        // The notice broken into lines a screen shows whole, at blanks.
        idle << QString();
        QString line;
        for (const QString& word : m_idleNotice.split(u' ', Qt::SkipEmptyParts)) {
            // Words are packed up to 72 characters per line; a single word longer than that stands
            // alone on its line unbroken.
            if (!line.isEmpty() && line.size() + 1 + word.size() > 72) {
                idle << line;
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        idle << line;
        return idle;
    }
    QStringList out = ss.lines;
    // Waiting for Return, the screen shows no input line.
    if (ss.awaitingReturn) return out;
    out << inputLine(s);
    return out;
}

QString RouterConsole::inputLine(int s) const {
    const Session& ss = m_sessions[s];
    if (!ss.started || ss.awaitingReturn) return QString();
    // While a password is asked, what is typed is not echoed.
    return prompt(s) + (ss.pending == Session::Pending::Secret || ss.pending == Session::Pending::Login ? QString() : ss.input);
}

int RouterConsole::cursorColumn(int s) const {
    const Session& ss = m_sessions[s];
    if (!ss.started || ss.awaitingReturn) return -1;
    // For a password the cursor stays right after the prompt, however much is typed.
    if (ss.pending == Session::Pending::Secret || ss.pending == Session::Pending::Login) return int(prompt(s).size());
    // cursorBack counts characters from the end of the input. Example: prompt "R1#" (3), input
    // "show" (4) and cursorBack 1 give column 6.
    return int(prompt(s).size() + ss.input.size()) - std::clamp(ss.cursorBack, 0, int(ss.input.size()));
}

QString RouterConsole::transcript() const {
    QStringList all;
    int last = -1;
    // A device mark goes in only where the lines change from one session to another, never before
    // the first block.
    auto add = [&](int s, const QStringList& lines) {
        if (lines.isEmpty()) return;
        if (last >= 0 && s != last) all << deviceMark(deviceName(s));
        all += lines;
        last = s;
    };
    for (const Block& b : m_order)
        if (m_sessions[b.session].started) add(b.session, m_sessions[b.session].lines.mid(b.from, b.to - b.from));
    for (int s = 0; s < m_sessions.size(); ++s)
        if (m_sessions[s].started && s < m_recorded.size()) add(s, m_sessions[s].lines.mid(m_recorded[s]));
    // The prompts the screens stand at: the last screen's first.
    auto standsAt = [&](int s) {
        const Session& ss = m_sessions[s];
        if (ss.started && !ss.awaitingReturn && ss.pending == Session::Pending::None) add(s, {prompt(s)});
    };
    // The last session written goes first, so its prompt follows its own lines with no mark
    // between.
    if (last >= 0) standsAt(last);
    const int lastActive = last;
    for (int s = 0; s < m_sessions.size(); ++s)
        if (s != lastActive) standsAt(s);
    // With nothing recorded and no session at a prompt, the transcript is just the idle text.
    if (all.isEmpty()) return kIdleText;
    return all.join(QStringLiteral("\r\n"));
}

void RouterConsole::record(int first) {
    // Grows for sessions added since the last reset, so m_recorded[s] is a valid index for each
    // session.
    m_recorded.resize(m_sessions.size());
    auto take = [&](int s) {
        const qsizetype have = m_sessions[s].lines.size();
        // A block is only made when the session has new lines, so a keystroke that changes nothing
        // adds none.
        if (have > m_recorded[s]) m_order.push_back({s, m_recorded[s], have});
        m_recorded[s] = have;
    };
    // The session that acted is taken first, so its lines stand before those its command made on
    // other screens, such as log messages.
    if (first >= 0 && first < m_sessions.size()) take(first);
    for (int s = 0; s < m_sessions.size(); ++s)
        if (s != first) take(s);
}

// ---- Keys ------------------------------------------------------------------------

namespace {

// Printable ASCII only, space to tilde.
bool typable(char32_t u) { return u >= 0x20 && u <= 0x7e; }

// Where typing goes in the input, kept within it.
qsizetype cursorAt(const Session& ss) { return ss.input.size() - std::clamp(qsizetype(ss.cursorBack), qsizetype(0), ss.input.size()); }

}  // namespace

QString RouterConsole::untypable(const QString& text) {
    QString out;
    // Read as code points, so a character outside the basic plane counts once and not as two
    // halves.
    for (char32_t u : QStringView(text).toUcs4()) {
        if (typable(u)) continue;
        const QString c = QString::fromUcs4(&u, 1);
        // Each refused character is named once, however often it occurs.
        if (!out.contains(c)) out += c;
    }
    return out;
}

QString RouterConsole::typeText(int s, const QString& text) {
    Session& ss = m_sessions[s];
    // The guard records the session's lines on every return, including those help adds.
    const auto recorded = qScopeGuard([&] { record(s); });  // what "?" shows
    QString refused;
    // An idle or finished session takes no typing, and nothing is reported as refused.
    if (!ss.started || ss.awaitingReturn) return refused;
    for (char32_t u : QStringView(text).toUcs4()) {
        if (!typable(u)) {
            refused += QString::fromUcs4(&u, 1);
            continue;
        }
        const QChar c{char16_t(u)};
        // With no question pending, "?" shows help at once and is not put in the input; as an
        // answer it is typed like any other character.
        if (c == u'?' && ss.pending == Session::Pending::None) {
            help(s);
            continue;
        }
        // cursorBack is unchanged, so the cursor stays after the inserted character, as it counts
        // from the end.
        ss.input.insert(cursorAt(ss), c);
    }
    return refused;
}

QString RouterConsole::paste(int s, const QString& text) {
    QString body = text;
    // Line ends of every kind become one newline, and tabs become spaces, since a tab is not
    // typable.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(u'\t', u' ');
    const QStringList lines = body.split(u'\n');
    const QString refused = untypable(lines.join(QString()));
    // A single untypable character refuses the whole paste, so nothing of it is typed.
    if (!refused.isEmpty()) return refused;
    Session& ss = m_sessions[s];
    // A paste on the idle screen starts the session, as Return would.
    if (!ss.started || ss.awaitingReturn) enter(s);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        typeText(s, lines[i]);
        // The last piece is typed but not entered: a paste ending with a newline ends with an
        // empty piece, while one without leaves its last line waiting in the input.
        if (i + 1 < lines.size()) enter(s);
    }
    return QString();
}

void RouterConsole::backspace(int s) {
    Session& ss = m_sessions[s];
    const qsizetype at = cursorAt(ss);
    // Removing before the cursor leaves the count from the end as it was, so the cursor stays put.
    if (at > 0) ss.input.remove(at - 1, 1);
}

void RouterConsole::deleteChar(int s) {
    Session& ss = m_sessions[s];
    const qsizetype at = cursorAt(ss);
    if (at >= ss.input.size()) return;
    ss.input.remove(at, 1);
    // After deleting at the cursor, the characters after it are one fewer, so cursorBack is
    // counted again.
    ss.cursorBack = int(ss.input.size() - at);
}

void RouterConsole::cursorLeft(int s) {
    Session& ss = m_sessions[s];
    // At the start of the input the cursor stays where it is.
    ss.cursorBack = int(ss.input.size() - std::max<qsizetype>(0, cursorAt(ss) - 1));
}

void RouterConsole::cursorRight(int s) {
    Session& ss = m_sessions[s];
    // At the end of the input the cursor stays where it is.
    ss.cursorBack = int(ss.input.size() - std::min(ss.input.size(), cursorAt(ss) + 1));
}

void RouterConsole::cursorHome(int s) {
    Session& ss = m_sessions[s];
    ss.cursorBack = int(ss.input.size());
}

void RouterConsole::cursorEnd(int s) { m_sessions[s].cursorBack = 0; }

void RouterConsole::eraseToStart(int s) {
    Session& ss = m_sessions[s];
    // Everything before the cursor goes; the cursor ends at the start of what is left.
    ss.input.remove(0, cursorAt(ss));
    ss.cursorBack = int(ss.input.size());
}

void RouterConsole::eraseToEnd(int s) {
    Session& ss = m_sessions[s];
    // Everything after the cursor goes; the cursor ends at the end.
    ss.input.truncate(cursorAt(ss));
    ss.cursorBack = 0;
}

void RouterConsole::eraseWord(int s) {
    Session& ss = m_sessions[s];
    const qsizetype at = cursorAt(ss);
    qsizetype from = at;
    while (from > 0 && ss.input[from - 1] == u' ') --from;
    while (from > 0 && ss.input[from - 1] != u' ') --from;
    // Spaces before the cursor are skipped first, then the word itself: "show ip " with the cursor
    // at the end becomes "show ".
    ss.input.remove(from, at - from);
}

void RouterConsole::historyUp(int s) {
    Session& ss = m_sessions[s];
    const QStringList& kept = historyOf(ss);
    // Only between commands, and only with something in the mode's history.
    if (!ss.started || ss.pending != Session::Pending::None || kept.isEmpty()) return;
    // The position may lie past the end, for example after a change to the other history list, so
    // it is clamped first.
    ss.historyPos = std::min(ss.historyPos, int(kept.size()));
    if (ss.historyPos <= 0) return;
    // Example: history ["a", "b"] at position 2 shows "b" and moves to 1; at 0 nothing changes.
    ss.input = kept[--ss.historyPos];
    ss.cursorBack = 0;
}

void RouterConsole::historyDown(int s) {
    Session& ss = m_sessions[s];
    if (!ss.started || ss.pending != Session::Pending::None) return;
    const QStringList& kept = historyOf(ss);
    ss.historyPos = std::min(ss.historyPos, int(kept.size()));
    if (ss.historyPos < kept.size()) ++ss.historyPos;
    // Moving down past the newest entry leaves an empty input.
    ss.input = ss.historyPos < kept.size() ? kept[ss.historyPos] : QString();
    ss.cursorBack = 0;
}

void RouterConsole::tab(int s) {
    Session& ss = m_sessions[s];
    if (!ss.started || ss.awaitingReturn || ss.pending != Session::Pending::None) return;
    // Completion works on the word that ends the line, with the cursor after it.
    if (ss.input.isEmpty() || ss.input.endsWith(u' ') || cursorAt(ss) != ss.input.size()) return;
    QVector<InputWord> words = splitWords(ss.input);
    QString mode = ss.mode;
    // After "do" the words are those of privileged mode.
    if (kConfigModes.contains(mode) && words.size() > 1 && QStringLiteral("do").startsWith(words[0].text.toLower())) {
        // Only when a word follows "do", and then the rest is completed as a privileged command.
        words.removeFirst();
        mode = QStringLiteral("priv");
    }
    // The abilities limit completion to commands this device and interface kind accept; an empty
    // result leaves the input untouched.
    const QString full = m_grammar.complete(mode, words, abilities(s, mode));
    if (full.isEmpty()) return;
    // Replace the partial last word.
    const qsizetype start = ss.input.lastIndexOf(u' ') + 1;
    // The last space marks the start of the partial word (0 when there is only one word), and a
    // space is added after the completed word.
    ss.input = ss.input.left(start) + full + u' ';
}

void RouterConsole::ctrlZ(int s) {
    Session& ss = m_sessions[s];
    // Only at a configuration prompt with no question pending.
    if (!ss.started || ss.awaitingReturn || ss.pending != Session::Pending::None || !kConfigModes.contains(ss.mode)) return;
    const auto recorded = qScopeGuard([&] { record(s); });
    // The clock is brought up to date first, so OSPF events due before the keystroke are logged
    // before its line.
    m_network.now = now();
    advance();
    // What is typed runs first, as Enter would run it; then the mode is left.
    const QString line = ss.input;
    // The prompt width, so carets for this line land under the typed words.
    const int column0 = int(prompt(s).size());
    ss.lines << prompt(s) + line + QStringLiteral("^Z");
    ss.input.clear();
    ss.cursorBack = 0;
    ss.lastFailed = false;
    if (!line.trimmed().isEmpty()) {
        QStringList& kept = historyOf(ss);
        kept << line;
        // The history keeps the console line's history size, dropping the oldest first.
        if (kept.size() > historySize(ss)) kept.remove(0, kept.size() - historySize(ss));
        execute(s, line, column0, ss.mode);
    }
    // Taken again after execute, which may have changed the session's mode or raised a question.
    Session& after = m_sessions[s];
    // The mode is left only when the command raised no question, did not end the session and left
    // it in a configuration mode.
    if (after.pending == Session::Pending::None && !after.awaitingReturn && kConfigModes.contains(after.mode)) {
        leaveTo(after, QStringLiteral("priv"));
        // The "configured" log line, shown only as the device's logging console allows.
        after.lines << shownOn(device(s), {Handlers::kConfiguredLog});
    }
    after.historyPos = int(historyOf(after).size());
}

void RouterConsole::ctrlC(int s) {
    Session& ss = m_sessions[s];
    if (!ss.started || ss.awaitingReturn) return;
    const auto recorded = qScopeGuard([&] { record(s); });
    // A password being typed is not echoed with the ^C.
    const bool secret = ss.pending == Session::Pending::Secret || ss.pending == Session::Pending::Login;
    ss.lines << prompt(s) + (secret ? QString() : ss.input) + QStringLiteral("^C");
    ss.input.clear();
    ss.cursorBack = 0;
    if (ss.pending == Session::Pending::Login) return;  // the password is still asked
    if (ss.pending != Session::Pending::None) {
        // The question goes unanswered, and the command that asked it with it.
        ss.pending = Session::Pending::None;
        ss.bannerLines.clear();
        ss.bannerKind.clear();
        // The held record of the command that asked is dropped, so it never counts as ran.
        m_heldRan.remove(s);
        return;
    }
    // In user or privileged mode Ctrl-C only drops the line.
    if (kConfigModes.contains(ss.mode)) leaveTo(ss, QStringLiteral("priv"));
}

void RouterConsole::help(int s) {
    Session& ss = m_sessions[s];
    const QString shown = prompt(s) + ss.input;
    // The line is echoed with the "?" that asked for help.
    ss.lines << shown + u'?';
    QVector<InputWord> words = splitWords(ss.input);
    // A word still being typed asks which words it can become; after a space it asks what may come
    // next.
    const bool partial = !ss.input.isEmpty() && !ss.input.endsWith(u' ');
    QString mode = ss.mode;
    // Here "do" needs at least two letters, and with a partial word something must follow it.
    if (kConfigModes.contains(mode) && words.size() > (partial ? 1 : 0) &&
        words[0].text.size() >= 2 && QStringLiteral("do").startsWith(words[0].text.toLower())) {
        words.removeFirst();
        mode = QStringLiteral("priv");
    }
    int failed = -1;
    const QVector<HelpEntry> entries = m_grammar.help(mode, words, partial, &failed, abilities(s, mode));
    if (failed >= 0) {
        // A word the grammar refuses gets the caret under it, as at Enter.
        ss.lines << QString(prompt(s).size() + words[failed].column, u' ') + u'^' << kInvalid;
    } else if (entries.isEmpty()) {
        ss.lines << QStringLiteral("% Unrecognized command");
    } else if (partial) {
        QStringList names;
        for (const HelpEntry& e : entries) names << e.name;
        ss.lines << names.join(QStringLiteral("  "));
    } else {
        // With help texts, each name is padded to 20 columns before its help.
        for (const HelpEntry& e : entries)
            ss.lines << (e.help.isEmpty() ? QStringLiteral("  ") + e.name : QStringLiteral("  ") + e.name.leftJustified(20) + e.help);
    }
    // A blank line closes every help answer.
    ss.lines << QString();
}

void RouterConsole::enter(int s) {
    Session& ss = m_sessions[s];
    const auto recorded = qScopeGuard([&] { record(s); });
    m_network.now = now();
    advance();
    // An idle or finished session is started by this Enter rather than running anything.
    if (!ss.started || ss.awaitingReturn) {
        // The first Enter starts the session at the user prompt (or privileged, as the
        // console line says), after the message of the day, then, when the console line
        // asks for its password, the login banner and the question; the exec banner
        // once the session is in.
        if (ss.started) ss.lines << QString();
        // Nothing set on the console line: the session starts at user level.
        ss.started = true;
        ss.awaitingReturn = false;
        ss.mode = startMode(device(s));
        ss.input.clear();
        ss.cursorBack = 0;
        const Device& d = device(s);
        // The message of the day comes first and is followed by a blank line.
        if (!d.banner.isEmpty()) ss.lines << d.banner.split(u'\n') << QString();
        if (!loginPassword(d).isEmpty()) {
            if (!d.bannerLogin.isEmpty()) ss.lines << d.bannerLogin.split(u'\n') << QString();
            // With neither banner, one blank line still stands before "User Access Verification".
            if (d.banner.isEmpty() && d.bannerLogin.isEmpty()) ss.lines << QString();
            ss.lines << QStringLiteral("User Access Verification") << QString();
            ss.pending = Session::Pending::Login;
            // The count of wrong passwords starts again with each new session.
            ss.secretTries = 0;
        } else if (!d.bannerExec.isEmpty()) {
            ss.lines << d.bannerExec.split(u'\n') << QString();
        }
        return;
    }
    if (ss.pending != Session::Pending::None) {
        // With a question pending, Enter gives the typed text as its answer.
        answerPending(s);
        return;
    }
    const QString line = ss.input;
    const int column0 = int(prompt(s).size());
    ss.lines << prompt(s) + line;
    ss.input.clear();
    ss.cursorBack = 0;
    // Only lines with something in them go into history.
    if (!line.trimmed().isEmpty()) {
        QStringList& kept = historyOf(ss);
        kept << line;
        if (kept.size() > historySize(ss)) kept.remove(0, kept.size() - historySize(ss));
    }
    // Reset before execute, so lastFailed afterwards tells about this line alone; run reads it.
    ss.lastFailed = false;
    execute(s, line, column0, ss.mode);
    Session& after = m_sessions[s];
    // The history position is set one past the newest entry, so the next up-arrow shows the
    // newest.
    after.historyPos = int(historyOf(after).size());
}

QStringList& RouterConsole::historyOf(Session& ss) {
    // Configuration modes keep a history apart from user and privileged mode.
    return kConfigModes.contains(ss.mode) ? ss.configHistory : ss.history;
}

int RouterConsole::historySize(const Session& ss) const {
    for (const LineConfig& l : m_network.devices[ss.device].lines)
        if (l.kind == QLatin1String("con")) return l.historySize;
    // Ten lines when the device has no console line.
    return 10;
}

bool RouterConsole::run(int s, const QString& line) {
    Session& ss = m_sessions[s];
    // An idle session is started first; when that asks for the login password, the given line
    // becomes the answer.
    if (!ss.started || ss.awaitingReturn) enter(s);
    ss.input = line;
    ss.cursorBack = 0;
    enter(s);
    // False when the line, or the answer it gave, failed.
    return !m_sessions[s].lastFailed;
}

void RouterConsole::answerPending(int s) {
    Session& ss = m_sessions[s];
    Device& d = device(s);
    const QString answer = ss.input;
    const Session::Pending was = ss.pending;
    ss.input.clear();
    ss.cursorBack = 0;
    // The question is cleared first; a branch that must ask again sets it back.
    ss.pending = Session::Pending::None;
    switch (was) {
    case Session::Pending::Secret:
        // The password prompt is echoed without what was typed.
        ss.lines << QStringLiteral("Password: ");
        if (d.opensPrivileged(answer)) {
            ss.mode = QStringLiteral("priv");
        } else if (++ss.secretTries < 3) {
            ss.pending = Session::Pending::Secret;
        } else {
            ss.lines << QStringLiteral("% Bad secrets") << QString();
            ss.lastFailed = true;
        }
        break;
    case Session::Pending::Login:
        // A wrong password three times ends the session.
        ss.lines << QStringLiteral("Password: ");
        // The answer must equal the console line's password exactly.
        if (answer == loginPassword(d)) {
            if (!d.bannerExec.isEmpty()) ss.lines << QString() << d.bannerExec.split(u'\n') << QString();
            break;
        }
        if (++ss.secretTries < 3) {
            ss.pending = Session::Pending::Login;
            break;
        }
        ss.lines << QStringLiteral("% Bad passwords") << QString() << QStringLiteral("Press RETURN to get started.");
        // The session ends and the next Enter starts a new one.
        ss.awaitingReturn = true;
        break;
    case Session::Pending::CopyDestination:
        ss.lines << QStringLiteral("Destination filename [startup-config]? ") + answer;
        // An empty answer or "startup-config" is accepted; any other name is refused.
        if (!answer.trimmed().isEmpty() && answer.trimmed() != QLatin1String("startup-config")) {
            ss.lines << QStringLiteral("%Error opening %1 (Permission denied)").arg(answer.trimmed());
            ss.lastFailed = true;
            break;
        }
        // The first three lines of the running configuration text are left out of what is saved.
        d.startupConfig = m_network.runningConfig(d).mid(3).join(u'\n');
        ss.lines << QStringLiteral("Building configuration...") << QStringLiteral("[OK]");
        break;
    case Session::Pending::ConfigureFrom: {
        ss.lines << kConfigureFrom + answer;
        const QString from = answer.trimmed().toLower();
        // An empty answer or any beginning of "terminal" is accepted.
        if (!from.isEmpty() && !QStringLiteral("terminal").startsWith(from)) {
            ss.lines << QStringLiteral("% Configuring from \"%1\" is not possible here; answer \"terminal\" or press Enter.")
                            .arg(answer.trimmed());
            ss.lastFailed = true;
            break;
        }
        ss.lines << QStringLiteral("Enter configuration commands, one per line.  End with CNTL/Z.");
        ss.mode = QStringLiteral("config");
        if (m_heldRan.contains(s)) {
            // The answer counts as "terminal" given on the command line.
            Token terminal;
            // The held record is completed with "terminal", so it reads as if typed in full on the
            // command line.
            terminal.text = QStringLiteral("terminal");
            m_heldRan[s].args << terminal.text;
            m_heldRan[s].tokens << terminal;
        }
        break;
    }
    case Session::Pending::Banner: {
        ss.lines << answer;
        // The delimiter ends the banner; anything after it on the line is dropped.
        const qsizetype end = answer.indexOf(ss.bannerDelimiter);
        if (end < 0) {
            ss.bannerLines << answer;
            ss.pending = Session::Pending::Banner;
            break;
        }
        // The part of the line before the delimiter still belongs to the text.
        ss.bannerLines << answer.left(end);
        (ss.bannerKind == QLatin1String("login") ? d.bannerLogin : ss.bannerKind == QLatin1String("exec") ? d.bannerExec : d.banner) =
            bannerText(ss.bannerLines);
        ss.bannerLines.clear();
        ss.bannerKind.clear();
        break;
    }
    case Session::Pending::Modulus: {
        ss.lines << QStringLiteral("How many bits in the modulus [512]: ") + answer;
        bool ok = true;
        // Enter alone takes 512; text that is not a number fails below.
        const int bits = answer.trimmed().isEmpty() ? 512 : answer.trimmed().toInt(&ok);
        // Accepted sizes run from 360 to 4096 bits.
        if (!ok || bits < 360 || bits > 4096) {
            ss.lines << QStringLiteral("% Key modulus size must be between 360 and 4096 bits");
            ss.lastFailed = true;
            break;
        }
        d.rsaBits = bits;
        if (m_heldRan.contains(s)) {
            // The answer counts as the modulus given on the command line.
            Ran& held = m_heldRan[s];
            // The held record is completed with "modulus" and the size, and a range token of 360
            // to 4096 for the size.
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
    case Session::Pending::Zeroize: {
        ss.lines << kZeroize + answer;
        if (!saysYes(answer)) {
            // Declined: the keys stay, and the command counts for nothing.
            ss.lastFailed = true;
            // A declined question counts as a failed command.
            break;
        }
        // No key bits left: the keys are gone.
        d.rsaBits = 0;
        break;
    }
    case Session::Pending::Replace: {
        ss.lines << kReplace + answer;
        if (!saysYes(answer)) {
            ss.lastFailed = true;  // the keys stay as they were
            break;
        }
        QStringList out;
        // The key size is the one the command gave before the question.
        Handlers::generateKey(ss, d, ss.keyBits, out);
        ss.lines << out;
        break;
    }
    case Session::Pending::ClearOspf:
        clearOspf(s, answer);
        break;
    case Session::Pending::None: break;
    }
    // Once nothing more is asked, the held record is logged if the answer did not fail; the
    // session check passes only for a record held for this session.
    if (ss.pending == Session::Pending::None) {
        const Ran held = m_heldRan.take(s);
        if (m_ranLog && !ss.lastFailed && held.session == s) m_ranLog->push_back(held);
    }
}

namespace {

// The lines a router logs when a neighbour's adjacency changes, as its process's
// "log-adjacency-changes" asks: none, or the change, or with "detail" every step of
// an adjacency coming up. The key is neighbourKey's ("DEVICE|neighbour|INTERFACE|ID|ADDRESS").
QStringList adjacencyLog(const Device& d, const QString& key, int process, bool up, const QString& reason = QString()) {
    // The setting of the matching process; an empty setting logs the change alone, "none" logs
    // nothing.
    QString setting;
    for (const OspfProcess& p : d.ospf)
        if (p.id == process) setting = p.adjacencyLog;
    if (setting == QLatin1String("none")) return {};
    // In the key, part 2 is the interface, part 3 the neighbour's id and part 4 its address.
    const QStringList k = key.split(u'|');
    auto line = [&](const QString& change) {
        return QStringLiteral("%OSPF-5-ADJCHG: Process %1, Nbr %2 on %3 from %4").arg(process).arg(k.value(3), k.value(2), change);
    };
    // Going down is always a single line with the reason.
    if (!up) return {line(QStringLiteral("FULL to DOWN, Neighbor Down: ") + reason)};
    QStringList out;
    if (setting == QLatin1String("detail"))
        out << line(QStringLiteral("DOWN to INIT, Received Hello")) << line(QStringLiteral("INIT to 2WAY, 2-Way Received"))
            << line(QStringLiteral("2WAY to EXSTART, AdjOK?")) << line(QStringLiteral("EXSTART to EXCHANGE, Negotiation Done"))
            << line(QStringLiteral("EXCHANGE to LOADING, Exchange Done"));
    // Coming up is the LOADING to FULL line, after the five earlier steps when "detail" is set.
    return out << line(QStringLiteral("LOADING to FULL, Loading Done"));
}

const QString kDetached = QStringLiteral("Interface down or detached");

}  // namespace

void RouterConsole::logOn(int device, const QStringList& messages) {
    // Read through const access, so the device list is not copied away.
    const QStringList shown = shownOn(std::as_const(m_network).devices[device], messages);
    if (shown.isEmpty()) return;
    // On the router's own screen, while it waits for no answer.
    for (Session& ss : m_sessions)
        if (ss.device == device && ss.started && !ss.awaitingReturn && ss.pending == Session::Pending::None) ss.lines << shown;
}

void RouterConsole::advance() {
    // No looks while quiet (a replay), while the starting file runs, or before the first look has
    // been taken.
    if (m_quiet || m_starting || !m_observed) return;
    // m_nextDue is the next OSPF event from the last look; with none, nothing is due.
    if (!m_nextDue || now() < *m_nextDue) return;
    if (m_entriesTyped) observe(true, m_entriesAt);  // list entries put off come first
    // Then the network at the present moment.
    observe(true);
}

void RouterConsole::clearOspf(int s, const QString& answer) {
    Session& ss = m_sessions[s];
    ss.lines << clearQuestion(ss.clearProcess) + answer;
    if (!saysYes(answer)) {
        // A declined question changes nothing and counts as a failed command.
        ss.lastFailed = true;  // declined: nothing starts again
        return;
    }
    // In quiet mode only the router ids are reset below; no adjacency, route or log is touched and
    // OSPF is not restarted.
    const bool watch = !m_quiet;
    // A silent first look, so what the clear drops is measured against something.
    if (watch && !m_observed) observe(false);
    const int k = ss.device;
    const int cleared = ss.clearProcess;
    auto clears = [&](int process) { return cleared == 0 || process == cleared; };
    // The adjacencies of the processes cleared, at both ends, with the ids they had: the
    // router drops its own; each neighbour, whose hellos then name it no more, resets
    // its side at once.
    QVector<QPair<int, QString>> otherEnds;
    // The other ends are found before the ids are reset, while this router still has its old id.
    if (watch) {
        const Device& d = device(s);
        const QString id = m_network.ospfRouterId(d).text();
        for (const Network::Neighbour& nb : m_network.ospfNeighbours(d)) {
            const Interface* mine = d.findInterface(nb.interfaceName);
            if (!clears(nb.process) || !mine) continue;
            const Device& od = m_network.devices[nb.device];
            // The key is built as the neighbour sees this router, in neighbourKey's form: the
            // neighbour's name, "neighbour", its interface, this router's id and this interface's
            // address.
            otherEnds.push_back({nb.device, od.name + QStringLiteral("|neighbour|") + nb.otherInterface + u'|' + id + u'|' + mine->address.text()});
        }
    }
    for (OspfProcess& p : device(s).ospf)
        if (clears(p.id)) p.idInUse.reset();
    if (!watch) return;
    QHash<QString, Seen>& seen = m_adjacencies[k];
    for (auto it = seen.begin(); it != seen.end();) {
        if (!clears(it->process)) {
            ++it;
            continue;
        }
        // Only full adjacencies are logged as going down.
        if (it->full) logOn(k, adjacencyLog(device(s), it.key(), it->process, false, kDetached));
        // The adjacency's age is forgotten, so it counts again once it returns.
        m_network.upSince.remove(it.key());
        it = seen.erase(it);
    }
    for (const auto& [other, key] : std::as_const(otherEnds)) {
        const auto it = m_adjacencies[other].constFind(key);
        if (it == m_adjacencies[other].cend()) continue;
        if (it->full) logOn(other, adjacencyLog(m_network.devices[other], key, it->process, false, QStringLiteral("Adjacency forced to reset")));
        m_network.upSince.remove(key);
        m_adjacencies[other].remove(key);
        // What it learned through the router it learns again.
        const QString via = key.section(u'|', 4, 4);
        // Routes whose fourth part is this router's address were learned through it; they are
        // forgotten with their ages.
        m_learned[other].removeIf([&](const QString& route) {
            const bool through = route.section(u'|', 3, 3) == via;
            if (through) m_network.upSince.remove(route);
            return through;
        });
    }
    // This router forgets every route it learned, whatever process.
    for (const QString& route : std::as_const(m_learned[k])) m_network.upSince.remove(route);
    m_learned[k].clear();
    // OSPF restarts on the processes cleared, and the look after it logs the adjacencies as they
    // come back.
    m_network.ospfRestart(k, cleared);
    observe(true);
}

void RouterConsole::observe(bool log, std::optional<qint64> at) {
    Network& n = m_network;
    // "at" is the time pending list entries were typed; without it, now.
    n.now = at.value_or(now());
    // The devices stand still while they are looked at: what OSPF works out per device is
    // worked out once for the look. They are read through const access only, so that no
    // device is copied away from what the look keeps.
    const Network::Look look(n);
    // OSPF is moved on to n.now before anything is compared.
    n.ospfStep();
    // Any list entries put off are taken in by this look.
    m_entriesTyped = false;
    const int count = int(n.devices.size());
    m_adjacencies.resize(count);
    m_learned.resize(count);
    for (int k = 0; k < count; ++k) {
        const Device& d = std::as_const(n).devices[k];
        QHash<QString, Seen> seen;
        // Each neighbour is kept by its key with whether it is full and its process.
        for (const Network::Neighbour& nb : n.ospfNeighbours(d)) seen.insert(n.neighbourKey(d, nb), {nb.full(), nb.process});
        QStringList messages;
        const QHash<QString, Seen>& before = m_adjacencies[k];
        // A neighbour logged as gone when it goes; one that stays, in another state, is not.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // A full neighbour that has vanished is logged down; one that was never full vanishes
            // without a line.
            if (it->full && !seen.contains(it.key())) {
                // Its own interface no longer runs OSPF there, or the hellos stopped coming
                // and its dead timer ran out.
                const Interface* i = d.findInterface(it.key().section(u'|', 2, 2));
                const OspfProcess* p = nullptr;
                // The reason depends on whether OSPF still runs on the interface: then the dead
                // timer ran out, else the interface is down or detached.
                const bool running = i && n.lineUp(d, *i) && n.ospfEnabled(d, *i, nullptr, &p) && !p->isPassive(i->name);
                messages << adjacencyLog(d, it.key(), it->process, false, running ? QStringLiteral("Dead timer expired") : kDetached);
            }
            if (!seen.contains(it.key())) n.upSince.remove(it.key());
        }
        // What was there when first looked at has been there since the devices started.
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            if (log && !before.contains(it.key())) n.upSince.insert(it.key(), n.now);
            // An up line when a neighbour is newly full, whether it is new or was there in a
            // lesser state.
            if (it->full && !before.value(it.key()).full) messages << adjacencyLog(d, it.key(), it->process, true);
        }
        m_adjacencies[k] = seen;
        // Routes are learned over full neighbours only.
        QSet<QString> learned;
        // With no full neighbour, no route counts as learned.
        if (std::any_of(seen.cbegin(), seen.cend(), [](const Seen& x) { return x.full; }))
            for (const Route& r : n.ospfRoutes(d)) learned.insert(Network::routeKey(d, r));
        for (const QString& key : std::as_const(m_learned[k]))
            if (!learned.contains(key)) n.upSince.remove(key);
        for (const QString& key : std::as_const(learned))
            if (log && !m_learned[k].contains(key)) n.upSince.insert(key, n.now);
        m_learned[k] = learned;
        // The messages appear only after the device's state is fully updated, and only when
        // logging.
        if (log) logOn(k, messages);
    }
    m_observed = true;
    // The next time advance should look again.
    m_nextDue = n.ospfNextEvent();
}

void RouterConsole::invalid(int s, int column) {
    Session& ss = m_sessions[s];
    // The caret is written at the given screen column, and the command fails.
    ss.lines << QString(column, u' ') + u'^' << kInvalid;
    ss.lastFailed = true;
}

void RouterConsole::leaveTo(Session& ss, const QString& mode) {
    ss.mode = mode;
    // Every sub-mode's context is cleared, whatever mode is entered, so no old interface, process,
    // line, VLAN, pool or list carries over.
    ss.interfaceName.clear();
    ss.range.clear();
    ss.ospfId = 0;
    ss.lineKind.clear();
    ss.vlans.clear();
    ss.pool.clear();
    ss.acl.clear();
}

Match RouterConsole::resolveMode(const Grammar& g, const QString& mode, const QVector<InputWord>& words, const QString& line,
                                QString* ranIn, quint32 have) {
    Match m = g.match(mode, words, line, have);
    *ranIn = mode;
    // Global configuration and user or privileged mode have no other mode to fall back to.
    if (mode == QLatin1String("config") || !kConfigModes.contains(mode)) return m;
    static const QStringList navigation{QStringLiteral("exit"), QStringLiteral("end"), QStringLiteral("do")};
    // "exit", "end" and "do" always run in the sub-mode they were typed in.
    if (m.status == Match::Ok && navigation.contains(m.command->handler)) return m;
    // A global command typed in a configuration sub-mode runs in global configuration
    // (also one the sub-mode lists, such as "interface").
    const Match global = g.match(QStringLiteral("config"), words, line, have);
    // Global wins when the sub-mode cannot take the line, or when both give the same handler:
    // "interface g0/1" typed in interface mode runs as a global command.
    if (global.status == Match::Ok && (m.status != Match::Ok || global.command->handler == m.command->handler)) {
        *ranIn = QStringLiteral("config");
        return global;
    }
    return m;
}

Match RouterConsole::resolve(const QString& mode, const QString& line, QString* ranIn) {
    const QVector<InputWord> words = splitWords(line);
    // With every ability, so no command is hidden by the kind of device or interface.
    const Match m = resolveMode(Grammar::builtin(), mode, words, line, ranIn, Needs::kAll);
    // A "do" line is resolved again as a privileged command from the word after "do".
    if (m.status == Match::Ok && m.command->handler == QLatin1String("do") && words.size() > 1)
        return resolve(QStringLiteral("priv"), line.mid(words[1].column), ranIn);
    return m;
}

QString RouterConsole::modeOfSuffix(const QString& suffix) {
    // The reverse of modeSuffix over the user, privileged and configuration modes; an unknown
    // suffix gives an empty mode.
    for (const QString& m : QStringList{QStringLiteral("user"), QStringLiteral("priv")} + kConfigModes)
        if (modeSuffix(m) == suffix) return m;
    return {};
}

bool RouterConsole::isSubMode(const QString& mode) { return mode != QLatin1String("config") && kConfigModes.contains(mode); }

quint32 RouterConsole::abilities(int s, const QString& mode) const {
    const Session& ss = m_sessions[s];
    const Device& d = m_network.devices[ss.device];
    // A bit for the device kind, plus in interface modes a bit for each kind of interface
    // concerned.
    quint32 have = d.isSwitch ? Needs::Switch : Needs::Router;
    auto kindOf = [&](const QString& name) -> quint32 {
        const Interface* i = d.findInterface(name);
        return i && i->switchport ? Needs::Port : Needs::Routed;
    };
    if (mode == QLatin1String("if")) have |= kindOf(ss.interfaceName);
    else if (mode == QLatin1String("subif")) have |= Needs::Routed;
    else if (mode == QLatin1String("ifrange"))
        for (const QString& name : ss.range) have |= kindOf(name);
    return have;
}

QString RouterConsole::contextOf(int s) const {
    const Session& ss = m_sessions[s];
    // contextEntered and contextRemoved build the same texts from a command's arguments, so a
    // context can be compared with the command that made or removed it.
    if (ss.mode == QLatin1String("if") || ss.mode == QLatin1String("subif")) return QStringLiteral("interface ") + ss.interfaceName;
    if (ss.mode == QLatin1String("ifrange")) return QStringLiteral("interface range ") + ss.range.join(u',');
    if (ss.mode == QLatin1String("router")) return QStringLiteral("router ospf %1").arg(ss.ospfId);
    if (ss.mode == QLatin1String("line")) {
        return ss.lineKind == QLatin1String("con") ? QStringLiteral("line con 0")
                                                   : QStringLiteral("line vty %1 %2").arg(ss.lineFirst).arg(ss.lineLast);
    }
    if (ss.mode == QLatin1String("vlan")) return QStringLiteral("vlan ") + vlanListText(ss.vlans);
    if (ss.mode == QLatin1String("dhcp")) return QStringLiteral("ip dhcp pool ") + ss.pool;
    if (ss.mode == QLatin1String("stdacl") || ss.mode == QLatin1String("extacl")) return QStringLiteral("ip access-list ") + ss.acl;
    return {};
}

QString RouterConsole::contextEntered(const QString& h, const QStringList& a) {
    if (h == QLatin1String("interface")) return QStringLiteral("interface ") + InterfaceNames::canonical(a.last());
    if (h == QLatin1String("interface_range")) return QStringLiteral("interface range ") + InterfaceNames::expandRange(a.last()).join(u',');
    if (h == QLatin1String("router_ospf")) return QStringLiteral("router ospf %1").arg(a[2].toInt());
    // With one number the range is that line alone: "line vty 0" gives "line vty 0 0".
    if (h == QLatin1String("line_vty")) return QStringLiteral("line vty %1 %2").arg(a[2].toInt()).arg(a.value(3, a[2]).toInt());
    if (h == QLatin1String("line_console")) return QStringLiteral("line con 0");
    // An unreadable VLAN list gives "vlan " with nothing after it.
    if (h == QLatin1String("vlan")) return QStringLiteral("vlan ") + vlanListText(parseVlanList(a[1]).value_or(QVector<int>{}));
    if (h == QLatin1String("dhcp_pool")) return QStringLiteral("ip dhcp pool ") + a[3];
    if (h == QLatin1String("named_acl")) return QStringLiteral("ip access-list ") + aclName(a[3]);
    return {};
}

QString RouterConsole::contextRemoved(const QString& h, const QStringList& a) {
    if (h == QLatin1String("no_interface")) return QStringLiteral("interface ") + InterfaceNames::canonical(a[2]);
    if (h == QLatin1String("no_router_ospf")) return QStringLiteral("router ospf %1").arg(a[3].toInt());
    if (h == QLatin1String("no_vlan")) return QStringLiteral("vlan ") + vlanListText(parseVlanList(a[2]).value_or(QVector<int>{}));
    if (h == QLatin1String("no_dhcp_pool")) return QStringLiteral("ip dhcp pool ") + a[4];
    if (h == QLatin1String("no_named_acl")) return QStringLiteral("ip access-list ") + aclName(a[4]);
    // Removing a numbered list removes its context, as its name is the number.
    if (h == QLatin1String("no_acl")) return QStringLiteral("ip access-list ") + aclName(a[2]);
    return {};
}

void RouterConsole::execute(int s, const QString& line, int column0, const QString& mode) {
    Session& ss = m_sessions[s];
    // Only a look takes a filter; for anything else the line with its bar goes on to the grammar
    // unchanged.
    if (const qsizetype bar = line.indexOf(u'|'); bar >= 0 && m_filterKind.isEmpty()) {
        // A look's output through a filter: the look runs with the filter set.
        QString lookIn;
        const Match look = resolve(mode, line.left(bar), &lookIn);
        if (look.status == Match::Ok && isLook(look.command->handler)) {
            const QVector<InputWord> f = splitWords(line.mid(bar + 1));
            const int at = column0 + int(bar) + 1;
            QString kind;
            for (const QString& k : {QStringLiteral("include"), QStringLiteral("exclude"), QStringLiteral("begin"), QStringLiteral("section")})
                if (!f.isEmpty() && k.startsWith(f[0].text.toLower())) kind = kind.isEmpty() ? k : QStringLiteral("?");
            if (f.isEmpty() || kind.isEmpty() || kind == u"?") {
                // The caret goes under the filter word, or past the end of the line when nothing
                // follows the bar.
                invalid(s, f.isEmpty() ? at + int(line.size() - bar - 1) : at + f[0].column);
                return;
            }
            // A kind with no pattern is incomplete.
            if (f.size() < 2) {
                ss.lines << QStringLiteral("% Incomplete command.") << QString();
                ss.lastFailed = true;
                return;
            }
            m_filterKind = kind;
            // The pattern is everything after the kind word, spaces inside it included.
            m_filterPattern = line.mid(bar + 1 + f[1].column).trimmed();
            // The look runs without the bar, and runCommand's run applies the filter to its
            // output.
            execute(s, line.left(bar), column0, mode);
            m_filterKind.clear();
            m_filterPattern.clear();
            return;
        }
    }
    const QVector<InputWord> words = splitWords(line);
    if (words.isEmpty()) return;
    QString ranIn;
    Match m = resolveMode(m_grammar, mode, words, line, &ranIn, abilities(s, mode));
    switch (m.status) {
    // A line of only spaces does nothing.
    case Match::Empty: return;
    // The caret stands under the word the grammar refused.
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
    // A global command leaves the sub-mode; entering an interface leaves it only once
    // the interface is there.
    if (ranIn != mode && ss.mode == mode && m.command->handler != QLatin1String("interface") &&
        m.command->handler != QLatin1String("interface_range"))
        leaveTo(ss, ranIn);
    Call c;
    c.session = s;
    c.match = &m;
    c.words = words;
    c.column0 = column0;
    c.mode = ranIn;
    // The context is taken before the command runs, so it is where the command was typed.
    c.context = isSubMode(ranIn) ? contextOf(s) : QString();
    if (m.command->handler == QLatin1String("do")) {
        // The rest of the line runs as in privileged mode; the mode stays.
        const int restColumn = words.size() > 1 ? words[1].column : int(line.size());
        execute(s, line.mid(restColumn), column0 + restColumn, QStringLiteral("priv"));
        return;
    }
    if (m.command->handler == QLatin1String("default_setting")) {
        // An interface setting back to its default is its "no" form, typed where it stands.
        const int restColumn = words[1].column;
        // The column moves back by the three characters of "no ", so carets land under the words
        // as typed. Example: "default shutdown" at column0 10 gives restColumn 8 and column0 15,
        // and "shutdown" still sits at 18.
        execute(s, QStringLiteral("no ") + line.mid(restColumn), column0 + restColumn - 3, mode);
        return;
    }
    runCommand(s, c);
}

void RouterConsole::logRan(int s, const Ran& ran) {
    // A failed command is not logged; one that asked a question is held.
    if (!m_ranLog || m_sessions[s].lastFailed) return;
    if (m_sessions[s].pending == Session::Pending::None) m_ranLog->push_back(ran);
    else m_heldRan.insert(s, ran);  // counts once the question is answered
}

void RouterConsole::runCommand(int s, Call& c) {
    Session& ss = m_sessions[s];
    const QString& handler = c.match->command->handler;
    const auto it = Handlers::table().constFind(handler);
    // A grammar command with no handler in the table fails with a message.
    if (it == Handlers::table().constEnd()) {
        ss.lines << QStringLiteral("% Not supported here");
        ss.lastFailed = true;
        return;
    }
    // While quiet, looks, pings and traceroutes are logged as ran without running.
    if (m_quiet && (isLook(handler) || handler == QLatin1String("ping") || handler == QLatin1String("traceroute"))) {
        // A look changes nothing: while replaying, only that it ran matters.
        if (m_ranLog) m_ranLog->push_back({s, c.mode, c.context, handler, c.args(), c.match->tokens});
        return;
    }
    // A mask that is not ones then zeros is refused where it stands; an interface's
    // address answers with the router's own message instead.
    if (handler != QLatin1String("ip_address"))
        for (qsizetype k = 0; k < c.match->tokens.size() && k < c.args().size(); ++k)
            if (c.match->tokens[k].kind == Token::Mask && !isContiguousMask(maskValue(c.args()[k]).value_or(0))) {
                // The caret stands under the bad mask, and the handler does not run.
                invalid(s, c.column(int(k)));
                return;
            }
    auto run = [&](const QString& mode, const QString& context) {
        QStringList out;
        int failed = -1;
        (*it)(*this, ss, device(s), m_network, c.args(), out, failed);
        // The handler reports a bad word by its index; the caret goes under that word.
        if (failed >= 0) {
            invalid(s, c.column(failed));
            return false;
        }
        // kError as the first line marks the rest as an error message and the command as failed.
        if (!out.isEmpty() && out.first() == Handlers::kError) {  // an error message follows
            out.removeFirst();
            ss.lastFailed = true;
        }
        // The look's filter is applied first, then the console's logging level.
        if (!m_filterKind.isEmpty()) out = filtered(out, m_filterKind, m_filterPattern);
        ss.lines += shownOn(device(s), out);
        // logRan itself drops failed commands.
        logRan(s, {s, mode, context, handler, c.args(), c.match->tokens});
        return !ss.lastFailed;
    };
    // What the command changes of the devices' OSPF shows on their screens. A static
    // route reaches OSPF only where static routes or a default are passed on (a static
    // route that hides a learned one leaves the learned one's age alone).
    auto passesStatics = [&] {
        // Any device with default-originate or static redistribution makes a static route matter
        // to OSPF.
        for (const Device& d : m_network.devices)
            for (const OspfProcess& p : d.ospf)
                if (p.defaultOriginate || p.redistribute.contains(QStringLiteral("static"))) return true;
        return false;
    };
    const bool staticRoute = handler == QLatin1String("ip_route") || handler == QLatin1String("no_ip_route");
    // No looks while quiet or while the starting file runs.
    const bool looking = !m_quiet && !m_starting;
    const bool applied = handler == QLatin1String("access_group") || handler == QLatin1String("no_access_group");
    const bool filters = looking && mayFilterHellos(handler, c.args(), c.mode, ss.acl, device(s));
    // A look follows a command that may change OSPF (a static route only when some device passes
    // statics on) or one that applies a list inbound.
    const bool watch = looking && ((mayChangeOspf(handler, c.mode) && (!staticRoute || passesStatics())) || (filters && applied));
    // The entries of a list that stands inbound somewhere on the device are looked at
    // once the list is typed (before the next other command, as of when they were
    // typed), not at every entry of a long paste.
    const bool entry = filters && !applied;
    // A different command first takes in the entries put off, as of when they were typed, then
    // moves on to now.
    if (looking && m_entriesTyped && !entry) {
        // As the devices were when the entries were typed, then on to now.
        observe(true, m_entriesAt);
        advance();
        m_network.now = now();
    }
    // A silent first look gives the later one something to compare against.
    if ((watch || entry) && !m_observed) observe(false);
    // A network statement that takes in none of the device's addresses enables OSPF
    // nowhere and moves no interface to another area: OSPF reads nothing it changed. The
    // look after it finds what the last one found, unless a timer ran out since (OSPF
    // moves on then) or the last look left an election still moving; else it is spared.
    const bool statement = handler == QLatin1String("network") || handler == QLatin1String("no_network");
    const bool reachesNone = watch && statement && Handlers::statementTakesNone(device(s), c.args(), handler != QLatin1String("network"));
    const auto observed = qScopeGuard([&] {
        // Spared only when nothing else is waiting: no entries put off, OSPF settled after the
        // last look and no event due yet; then only the time moves.
        if (watch && reachesNone && m_observed && !m_entriesTyped && m_network.ospfRun.settled && (!m_nextDue || now() < *m_nextDue)) {
            m_network.now = now();
        } else if (watch) {
            observe(true);
        } else if (entry && !m_entriesTyped) {
            // Only the first entry's time is kept, so a long paste is looked at as of its start.
            m_entriesTyped = true;
            m_entriesAt = now();
        }
    });
    static const QStringList navigation{QStringLiteral("exit"), QStringLiteral("end"), QStringLiteral("interface"),
                                        QStringLiteral("interface_range")};
    // Navigation commands run once for the range rather than on each member.
    if (c.mode == QLatin1String("ifrange") && !navigation.contains(handler)) {
        // A range runs the command on each of its interfaces, as if typed at each.
        const QStringList range = ss.range;
        // Each interface runs as if typed at "interface NAME" in interface mode.
        for (const QString& name : range) {
            ss.interfaceName = name;
            // The first failure stops the range; the interfaces after it are left unchanged.
            if (!run(QStringLiteral("if"), QStringLiteral("interface ") + name)) break;
        }
        // The single interface name is cleared again after the range.
        ss.interfaceName.clear();
        return;
    }
    // Only a successful interface range goes on to log its members.
    if (!run(c.mode, c.context) || handler != QLatin1String("interface_range")) return;
    // The range enters each of its interfaces.
    Token keyword;
    // One "interface NAME" record per member, so the log reads as if each interface were entered
    // in turn.
    keyword.text = QStringLiteral("interface");
    Token name;
    name.kind = Token::Interface;
    for (const QString& i : std::as_const(ss.range)) logRan(s, {s, c.mode, c.context, keyword.text, {keyword.text, i}, {keyword, name}});
}

}  // namespace SimConsole

#pragma once
// The router console: one session per device over a shared network, taking keys
// and printable ASCII, answering from the grammar and the devices' state, and
// keeping what each screen showed for the transcript. No windows.

#include "grammar.h"
#include "router/network/network.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace SimConsole {

struct Session {
    int device = -1;
    bool started = false;
    bool awaitingReturn = true;  // the idle text, or "Press RETURN" after the last exit
    QStringList lines;           // what the screen showed, line by line; only ever appended to
    QString mode = QStringLiteral("user");
    QString input;
    int cursorBack = 0;          // characters between the typing cursor and the end of the input
    QStringList history;
    int historyPos = 0;
    // What a configuration mode works on.
    QString interfaceName;
    QStringList range;           // "interface range": the interfaces, by full name
    int ospfId = 0;
    QString lineKind;            // "con" or "vty", with the first and last line
    int lineFirst = 0, lineLast = 0;
    QVector<int> vlans;          // the VLANs configured together
    QString pool;
    QString acl;
    // A question the device asked (the enable secret, a file name, key bits, where to
    // configure from), or the lines of a banner being typed.
    // Login: the console line's password, asked as a session starts.
    // Zeroize: whether the RSA keys really go; Replace: whether new keys replace them.
    // ClearOspf: whether the OSPF processes start again (clearProcess: the one, 0: all).
    enum class Pending { None, Secret, CopyDestination, Modulus, ConfigureFrom, Banner, Login, Zeroize, Replace, ClearOspf };
    Pending pending = Pending::None;
    int clearProcess = 0;
    int keyBits = 0;             // Replace: the key size given with the command; 0: asked after
    int secretTries = 0;
    QChar bannerDelimiter;
    QStringList bannerLines;
    bool lastFailed = false;     // the last line entered gave an error
    // A router keeps the lines typed per kind of mode: `history` those of EXEC (user and
    // privileged), this one those of configuration; each as long as the line's history size.
    QStringList configHistory;
    QString bannerKind;          // the banner being typed: "motd", "login" or "exec"
};

class RouterConsole {
public:
    RouterConsole();

    // The devices of a starting file, linked, each with its starting configuration
    // replayed; false with "line N: what" when the file is malformed or a command fails.
    bool start(const QString& startingFile, QString* error);
    // A bare router per name (no starting file).
    void startBare(const QStringList& names);
    // A console over a copy of a network, every session started in a mode (without
    // a context: privileged or global configuration).
    void startFrom(const Network& network, const QString& mode = QStringLiteral("priv"));

    int count() const { return int(m_sessions.size()); }
    QString deviceName(int s) const;
    const Session& session(int s) const { return m_sessions[s]; }
    Network& network() { return m_network; }
    const Network& network() const { return m_network; }

    // A line shown under the idle text (a transcript is already recorded).
    void setIdleNotice(const QString& notice) { m_idleNotice = notice; }

    // The clock the devices run by, in milliseconds: by default real time since the
    // console was made; a test gives its own and moves it on. Ages and timers follow it.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }
    qint64 now() const { return m_clock(); }
    // The date and time a device keeps: the console's start moved on, or as "clock set" put it.
    QDateTime deviceTime(const Device& d) const;
    void setDeviceTime(Device& d, const QDateTime& at) const;

    // Keys. Typing goes in at the cursor; text returns what it could not type
    // (anything but printable ASCII), so the screen can say so.
    QString typeText(int s, const QString& text);  // "?" asks for help
    void enter(int s);
    void backspace(int s);
    void deleteChar(int s);   // the character under the cursor
    void cursorLeft(int s);
    void cursorRight(int s);
    void cursorHome(int s);
    void cursorEnd(int s);
    void eraseToStart(int s);  // everything left of the cursor
    void eraseToEnd(int s);    // the cursor's character and everything right of it
    void eraseWord(int s);     // the word left of the cursor
    void tab(int s);
    void historyUp(int s);
    void historyDown(int s);
    // Ctrl+Z runs what is typed, then leaves configuration for privileged mode.
    void ctrlZ(int s);
    // Ctrl+C abandons the line (or the device's question) as a break does, and leaves
    // configuration for privileged mode.
    void ctrlC(int s);
    // Types text as if keyed: every full line entered, a last partial line left
    // typed. Text holding a character the console cannot take is not typed at
    // all; those characters are returned.
    QString paste(int s, const QString& text);
    // The characters of text the console cannot take, each once.
    static QString untypable(const QString& text);

    // Types a line and enters it; true when it gave no error.
    bool run(int s, const QString& line);

    // The full prompt of the session now ("R1(config)#"), or the pending question.
    QString prompt(int s) const;
    static QString modeSuffix(const QString& mode);
    static QStringList modeSuffixes();
    // The screen: its lines and the line being typed (the idle text before the start).
    QStringList screen(int s) const;
    QString screenText(int s) const { return screen(s).join(u'\n'); }
    // The last line of a started screen: the prompt and what is typed (empty while
    // waiting for Return), and the column the typing cursor stands at (-1: none).
    // With Session::lines it is all a screen needs to follow a session by appending.
    QString inputLine(int s) const;
    int cursorColumn(int s) const;
    // What the screens showed, in the order it was shown across the devices, CR LF
    // between lines: where the lines pass to another device's screen, a line names it
    // (deviceMark). Then each started screen's prompt, unless it waits for an answer;
    // the idle text when no session was started. Text typed but not entered is not part of it.
    QString transcript() const;
    static QString deviceMark(const QString& deviceName) { return QStringLiteral("--- ") + deviceName + QStringLiteral(" ---"); }

    // The password a session asks for as it starts (the console line's, with "login");
    // empty when none is asked.
    static QString loginPassword(const Device& d);
    // The mode a session starts in: privileged when the console line says level 15.
    static QString startMode(const Device& d);

    // Handler names the console runs; a grammar naming others is refused.
    static QStringList handlerNames();

    // A command the console ran without error (after the answer, when the device
    // asked a question): the session, the mode it ran in (a global command typed in a
    // sub-mode ran in "config", a command after "do" in "priv"), the context of a
    // sub-mode (contextOf), its handler and its words in full.
    struct Ran {
        int session = -1;
        QString mode, context, handler;
        QStringList args;
        QVector<Token> tokens;
    };
    // While set, every command run is appended to the log.
    void setRanLog(QVector<Ran>* log) { m_ranLog = log; }
    // While set, look commands ("show ...") are logged but not answered.
    // Quiet, nothing is looked at: the next timer is asked again when it ends.
    void setQuiet(bool quiet) {
        m_quiet = quiet;
        if (!quiet && m_observed) m_nextDue = m_network.ospfNextEvent();
    }

    // What the session's sub-mode works on: "interface GigabitEthernet0/0",
    // "router ospf 1", "line vty 0 4", "line con 0", "vlan 10", "ip dhcp pool LAN",
    // "ip access-list WEB"; empty in the other modes.
    QString contextOf(int s) const;
    // The context a command enters, or the one a "no" command removes; empty for others.
    static QString contextEntered(const QString& handler, const QStringList& args);
    static QString contextRemoved(const QString& handler, const QStringList& args);
    // A line typed in a mode, resolved as the console runs it: the match and the mode
    // it runs in ("do" followed through to privileged mode).
    static Match resolve(const QString& mode, const QString& line, QString* ranIn);
    // The mode of a prompt suffix ("(config-if)#" gives "if"); empty when unknown.
    static QString modeOfSuffix(const QString& suffix);
    static bool isSubMode(const QString& mode);
    // What the session's device and interface offer the grammar (Needs bits) in a mode.
    quint32 abilities(int s, const QString& mode) const;
    // Moves a session to a mode, leaving every configuration context behind.
    static void leaveTo(Session& ss, const QString& mode);

private:
    struct Call;
    void execute(int s, const QString& line, int column0, const QString& mode);
    void runCommand(int s, Call& c);
    void invalid(int s, int column);
    void help(int s);
    void answerPending(int s);
    Device& device(int s) { return m_network.devices[m_sessions[s].device]; }
    static Match resolveMode(const Grammar& g, const QString& mode, const QVector<InputWord>& words, const QString& line,
                             QString* ranIn, quint32 have);
    void logRan(int s, const Ran& ran);
    void clearOspf(int s, const QString& answer);
    // Looks at every device's OSPF after a command that may change it: the neighbours
    // that came up or went down are logged on their router's screen (with `log`), and
    // when each neighbour and learned route came up is kept for their ages. At the
    // console's time now, or at an earlier moment when a look was put off.
    void observe(bool log, std::optional<qint64> at = std::nullopt);
    // Before a line is taken: what OSPF's timers did since the last look (a dead timer
    // run out, a wait over) happens, and is logged, first.
    void advance();
    // Log lines on a device's console screens, as far as its "logging console" lets them.
    void logOn(int device, const QStringList& messages);
    // The history the session's mode keeps, and its size.
    QStringList& historyOf(Session& ss);
    int historySize(const Session& ss) const;
    // Records the lines the screens gained, the session that acted first.
    void record(int first);
    void resetOrder();

    const Grammar& m_grammar;
    Network m_network;
    QVector<Session> m_sessions;
    QString m_idleNotice;
    QVector<Ran>* m_ranLog = nullptr;
    bool m_quiet = false;
    QHash<int, Ran> m_heldRan;  // a command waiting for the answer to the device's question
    Clock m_clock;
    QDateTime m_startedAt;
    // Per device: its neighbours by neighbourKey, full or not, and its learned routes
    // by routeKey, as observe last saw them.
    struct Seen {
        bool full = false;
        int process = 0;
    };
    QVector<QHash<QString, Seen>> m_adjacencies;
    QVector<QSet<QString>> m_learned;
    bool m_observed = false;  // the devices were looked at since they started
    // When the next of OSPF's timers runs out, as of the last look (none: none runs):
    // OSPF changes only at a look, so every Enter asks this, not OSPF.
    std::optional<qint64> m_nextDue;
    bool m_entriesTyped = false;  // entries of a list applied inbound were typed since the last look
    qint64 m_entriesAt = 0;       // when the first of them was
    bool m_starting = false;  // the starting file is typed: nothing is observed
    // The screens' lines in the order shown: per block the session and its lines [from, to).
    struct Block {
        int session;
        qsizetype from, to;
    };
    QVector<Block> m_order;
    QVector<qsizetype> m_recorded;  // per session, its lines recorded so far
    // The filter a look's output goes through ("| include WORD", "| section WORD"), while it runs.
    QString m_filterKind, m_filterPattern;
};

}  // namespace SimConsole

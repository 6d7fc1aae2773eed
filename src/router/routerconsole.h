#pragma once
// The router console: one session per device over a shared network, taking keys
// and printable ASCII, answering from the grammar and the devices' state, and
// keeping what each screen showed for the transcript. No windows.

#include "grammar.h"
#include "network.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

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
    enum class Pending { None, Secret, CopyDestination, Modulus, ConfigureFrom, Banner, Login, Zeroize, Replace };
    Pending pending = Pending::None;
    int keyBits = 0;             // Replace: the key size given with the command; 0: asked after
    int secretTries = 0;
    QChar bannerDelimiter;
    QStringList bannerLines;
    bool lastFailed = false;     // the last line entered gave an error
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
    // What the screens showed, in tab order, CR LF between lines; the idle text when
    // no session was started. Text typed but not entered is not part of it.
    QString transcript() const;

    // The password a session asks for as it starts (the console line's, with "login");
    // empty when none is asked.
    static QString loginPassword(const Device& d);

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
    void setQuiet(bool quiet) { m_quiet = quiet; }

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

    const Grammar& m_grammar;
    Network m_network;
    QVector<Session> m_sessions;
    QString m_idleNotice;
    QVector<Ran>* m_ranLog = nullptr;
    bool m_quiet = false;
    QHash<int, Ran> m_heldRan;  // a command waiting for the answer to the device's question
    // The filter a look's output goes through ("| include WORD", "| section WORD"), while it runs.
    QString m_filterKind, m_filterPattern;
};

}  // namespace SimConsole

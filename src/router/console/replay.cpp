#include "replay.h"

namespace SimConsole {

Replay replay(const QString& startingFile, const QStringList& bareNames, const QStringList& transcript) {
    RouterConsole c;
    QString error;
    if (startingFile.isEmpty() || !c.start(startingFile, &error))
        c.startBare(bareNames.isEmpty() ? QStringList{QStringLiteral("Router")} : bareNames);
    Replay r;
    for (int s = 0; s < c.count(); ++s) r.devices << c.deviceName(s);
    c.setRanLog(&r.ran);
    c.setQuiet(true);

    // A session that starts again gives its console line's password, as the candidate
    // did to get on (the transcript does not show it).
    auto startSession = [&](int s) {
        c.enter(s);
        if (c.session(s).pending == Session::Pending::Login) c.run(s, RouterConsole::loginPassword(c.network().devices[c.session(s).device]));
    };

    // The prompt each session shows before its next line (a session that logged out
    // starts again at the prompt of a new session); kept up to date after each line it takes.
    QStringList prompts;
    auto promptOf = [&](int s) {
        const Session& ss = c.session(s);
        const Device& d = c.network().devices[ss.device];
        return ss.awaitingReturn ? d.hostname + RouterConsole::modeSuffix(RouterConsole::startMode(d)) : c.prompt(s);
    };
    for (int s = 0; s < c.count(); ++s) {
        startSession(s);
        prompts << promptOf(s);
    }
    auto shown = [&](int s) -> const QString& { return prompts[s]; };

    // Where the lines pass from one device's screen to another's, a line names the device
    // (the console writes it so); then every line up to the next such line is that
    // device's. A transcript without those lines (each device's lines together, as
    // earlier consoles wrote it) is read by the prompts.
    QStringList marks;
    for (int s = 0; s < c.count(); ++s) marks << RouterConsole::deviceMark(c.deviceName(s));
    auto marked = [&](const QString& line) { return line.startsWith(QLatin1String("--- ")) ? int(marks.indexOf(line)) : -1; };
    bool byMarks = false;
    for (const QString& line : transcript) byMarks = byMarks || marked(line) >= 0;
    auto ownerOf = [&](const QString& line, int current) {
        // A banner's lines have no prompt: a line with another device's prompt is that device's.
        if (current >= 0 && line.startsWith(shown(current)) && !shown(current).isEmpty()) return current;
        int best = -1;
        qsizetype length = 0;
        for (int s = 0; s < c.count(); ++s) {
            const QString& p = shown(s);
            if (s != current && !p.isEmpty() && line.startsWith(p) && p.size() > length) {
                best = s;
                length = p.size();
            }
        }
        return best < 0 && current >= 0 && shown(current).isEmpty() ? current : best;
    };
    auto anotherPrompt = [&](const QString& line, int s) {
        for (int o = 0; o < c.count(); ++o)
            if (o != s && line.startsWith(shown(o))) return true;
        return false;
    };
    // The next line of a session's screen after line i; empty at the end.
    auto nextOf = [&](qsizetype i, int s) -> QString {
        int owner = s;
        for (qsizetype j = i + 1; j < transcript.size(); ++j) {
            if (const int m = marked(transcript[j]); m >= 0) {
                owner = m;
                continue;
            }
            if (owner == s) return transcript[j];
        }
        return {};
    };

    // A banner begun: the device's request for its text comes before the lines typed.
    QVector<bool> bannerAsked(c.count(), false);
    int current = -1;
    for (qsizetype i = 0; i < transcript.size(); ++i) {
        const QString& line = transcript[i];
        if (const int m = marked(line); m >= 0) {
            current = m;
            continue;
        }
        // Within a device's lines, only those that start with its prompt are typed (or,
        // while it takes a banner, every line).
        int s = current;
        if (!byMarks || s < 0) s = ownerOf(line, current);
        else if (!shown(s).isEmpty() && !line.startsWith(shown(s))) s = -1;
        if (s < 0) continue;  // the devices' answers
        current = s;
        if (c.session(s).awaitingReturn) startSession(s);
        const Session& ss = c.session(s);
        if (bannerAsked[s]) {
            bannerAsked[s] = !line.startsWith(QStringLiteral("Enter TEXT message."));
            continue;
        }
        const QString mode = ss.mode;
        const bool inBanner = ss.pending == Session::Pending::Banner;
        const QString context = c.contextOf(s);
        const QString typed = line.mid(shown(s).size());
        if (typed.endsWith(QStringLiteral("^C"))) {
            c.ctrlC(s);  // the line, or the question, abandoned
        } else if (ss.pending != Session::Pending::None) {
            // A question left unanswered is the last line of its device's screen (a
            // transcript with device marks leaves it out).
            if (i + 1 >= transcript.size() || (!byMarks && anotherPrompt(transcript[i + 1], s))) continue;
            QString answer = typed;
            if (ss.pending == Session::Pending::Secret) {
                // The secret is not shown: the device's next line tells whether it was right.
                const QString next = nextOf(i, s);
                const QString secret = c.network().devices[ss.device].enableWord();
                const bool wrong = next.startsWith(QStringLiteral("Password:")) || next.startsWith(QStringLiteral("% Bad secrets")) ||
                                   (byMarks && next.isEmpty());
                answer = wrong ? secret + u'~' : secret;
            }
            c.run(s, answer);
        } else if (typed.endsWith(QStringLiteral("^Z"))) {
            // What stood typed ran before the mode was left.
            c.typeText(s, typed.chopped(2));
            c.ctrlZ(s);
        } else if (typed.contains(u'?')) {
            continue;  // a request for help; the line typed on goes on below it
        } else {
            c.run(s, typed);
        }
        bannerAsked[s] = !inBanner && c.session(s).pending == Session::Pending::Banner;
        if (c.session(s).mode != mode || c.contextOf(s) != context) r.left.push_back({s, mode, context});
        // Its prompt may have changed (another mode, a new hostname).
        prompts[s] = promptOf(s);
    }
    c.setRanLog(nullptr);
    r.network = c.network();
    return r;
}

}  // namespace SimConsole

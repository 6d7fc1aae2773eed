#include "simrules.h"

#include "router/console/routerconsole.h"
#include "router/check/transcriptcheck.h"
#include "db/database.h"
#include "exam/kindrules.h"
#include "platform/folders.h"
#include "platform/wholefile.h"
#include "startup/module1.h"
#include "startup/randomgen.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace SimRules {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNA = QStringLiteral("NA");

bool isPlaceholder(const QString& word) { return word.startsWith(u'<'); }

QStringList splitBlanks(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

QString nameOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

QVector<Step> steps(int qid) {
    QVector<Step> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT \"Index\", Command, CmdPmt, DevName, Response, CmdVal1, CmdVal2, CmdVal3, "
                                            "CmdVal4 FROM Simulator_commands WHERE QId = ? AND Command <> 'NA' "
                                            "ORDER BY \"Index\""),
                             {qid});
    while (q.next()) {
        Step s;
        s.index = q.value(0).toInt();
        s.command = q.value(1).toString();
        s.prompt = q.value(2).toString();
        s.device = q.value(3).toString();
        s.response = q.value(4).isNull() ? kNA : q.value(4).toString();
        for (int i = 5; i <= 8; ++i) s.values << (q.value(i).isNull() ? kNA : q.value(i).toString());
        out.push_back(s);
    }
    return out;
}

QVector<Word> expectedWords(const QString& command, const QStringList& values) {
    const QStringList words = splitBlanks(command);
    qsizetype lastPlaceholder = -1;
    for (qsizetype i = 0; i < words.size(); ++i)
        if (isPlaceholder(words[i])) lastPlaceholder = i;
    QVector<Word> out;
    auto addValue = [&](qsizetype v) {
        if (v < values.size() && values[v] != kNA && !values[v].trimmed().isEmpty())
            for (const QString& part : splitBlanks(values[v])) out.push_back({part, true});
    };
    qsizetype next = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!isPlaceholder(words[i])) {
            out.push_back({words[i], false});
            continue;
        }
        addValue(next++);
        if (i == lastPlaceholder)
            while (next < values.size()) addValue(next++);
    }
    return out;
}

QString expectedText(const QString& command, const QStringList& values) {
    QStringList parts;
    for (const Word& w : expectedWords(command, values)) parts << w.text;
    return parts.join(u' ');
}

QString recordedName(int qid) {
    const QString name = nameOf(Db::scalar(QStringLiteral("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = ?"), {qid}));
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    const QString id = QString::number(qid);
    if (name.size() != id.size() + 2 || !name.startsWith(id) || !twoDigits.match(name.mid(id.size())).hasMatch()) return {};
    return name;
}

QString resultFolder() { return Module1::DataFolderPath() + QStringLiteral("/Simures"); }
QString resultPath(const QString& baseName) { return resultFolder() + u'/' + baseName + QStringLiteral(".txt"); }

QStringList readResultFile(const QString& baseName) {
    if (baseName.isEmpty()) return {};
    QFile f(resultPath(baseName));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromLatin1(f.readAll());
    text.replace(kCrLf, QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the closing CR LF
    return lines;
}

bool checkCommands(int qid) {
    const QStringList lines = readResultFile(recordedName(qid));
    if (lines.isEmpty()) return true;
    // The transcript's network against the one the question's own rows make, both
    // from the question's starting file: a row keeps its mark when it is met and no
    // difference between the two networks is laid on it.
    const QVector<Step> all = steps(qid);
    QString startingText;
    const QString conf = nameOf(Db::scalar(QStringLiteral("SELECT Exp_Conf FROM Simulator_Confpath WHERE Qid = ?"), {qid}));
    if (!conf.isEmpty() && conf != kNA) {
        QFile f(Platform::programFolder() + u'/' + Platform::toNativeSeparators(conf));
        if (f.open(QIODevice::ReadOnly)) startingText = QString::fromUtf8(f.readAll());
    }
    QStringList devices;
    QVector<SimConsole::ExpectedRow> rows;
    for (const Step& s : all) {
        if (!devices.contains(s.device)) devices << s.device;
        rows.push_back({s.device, s.prompt, expectedText(s.command, s.values)});
    }
    const QVector<bool> typed = SimConsole::judge(startingText, devices, rows, lines).marks;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (!typed[i]) continue;
        if (!Db::exec(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = ? AND \"Index\" = ?"),
                      {qid, all[i].index}))
            return false;
    }
    return true;
}

bool markAttempted(int qid) {
    QSqlQuery q = Db::select(QStringLiteral("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = ?"), {qid});
    if (!q.isActive()) return false;
    if (!q.next()) return Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 0 WHERE QId = ?"), {qid});
    if (recordedName(qid).isEmpty()) return true;
    return Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid});
}

bool verdict(int qid) {
    const int all = Db::scalar(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND Command <> 'NA'"), {qid}, 0).toInt();
    const int typed = Db::scalar(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND Command <> 'NA' "
                                                "AND CmdTyped = 1"),
                                 {qid}, 0).toInt();
    return typed == all;
}

bool incomplete(int qid) { return !verdict(qid); }

namespace {

bool applyFlags(int qid) {
    return markAttempted(qid) && KindRules::writeVerdict(kCode, qid);
}

}  // namespace

SaveResult save(int qid, const QString& transcript) {
    auto flagsOnly = [&](SaveResult r) {
        Db::Transaction t;
        if (!t.ok() || !applyFlags(qid) || !t.commit()) return SaveResult::DatabaseFailed;
        return r;
    };
    if (!recordedName(qid).isEmpty()) return flagsOnly(SaveResult::AlreadyRecorded);
    const QString text = transcript.trimmed();
    if (text.isEmpty() || text == kIdleText) return flagsOnly(SaveResult::Idle);

    // Never an existing file: the name is drawn among the free ones.
    QStringList free;
    for (int d = 0; d < 100; ++d) {
        const QString name = QString::number(qid) + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        if (!QFile::exists(resultPath(name))) free << name;
    }
    if (free.isEmpty()) return SaveResult::NoFreeName;
    std::uniform_int_distribution<qsizetype> pick(0, free.size() - 1);
    const QString name = free[pick(RandomGen::generator())];

    // Written whole under a pending name first. It takes its name inside the transaction
    // (the command check reads it there), so a kill before the commit leaves a file no
    // row lists, which the next start removes.
    const QString path = resultPath(name);
    if (!QDir(resultFolder()).exists() || !WholeFile::savePending(path, (transcript + kCrLf).toLatin1(), nullptr))
        return SaveResult::WriteFailed;

    bool recorded = false;
    bool named = false;
    {
        Db::Transaction t;
        recorded = t.ok() &&
                   Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = ? WHERE Qid = ?"), {name, qid});
        named = recorded && WholeFile::publish(path, nullptr);
        if (named && checkCommands(qid) && applyFlags(qid) && t.commit()) return SaveResult::Saved;
    }
    if (named) QFile::remove(path);
    else WholeFile::discard(path);
    return recorded && !named ? SaveResult::WriteFailed : SaveResult::DatabaseFailed;
}

void watchResultFolder() {
    auto listed = [](const QString& fileName) -> std::optional<bool> {
        if (!fileName.endsWith(QStringLiteral(".txt"))) return false;
        QSqlQuery q = Db::prepare(QStringLiteral("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename = ?"));
        q.bindValue(0, fileName.chopped(4));
        if (!q.exec() || !q.next()) return std::nullopt;
        return q.value(0).toInt() > 0;
    };
    // The QId and two digits.
    auto owned = [](const QString& fileName) {
        static const QRegularExpression transcript(QStringLiteral("^[0-9]{3,}\\.txt$"));
        return transcript.match(fileName).hasMatch();
    };
    WholeFile::watch(QStringLiteral("transcripts"), &resultFolder, listed, owned);
}

QString saveMessage(SaveResult r) {
    switch (r) {
    case SaveResult::NoFreeName:
        return QStringLiteral("The transcript was not saved: every result file name of this question is in use. "
                              "Use Reset to remove the recorded one.");
    case SaveResult::WriteFailed:
        return QStringLiteral("The transcript could not be written to the folder %1. Nothing was saved.")
            .arg(QDir::toNativeSeparators(resultFolder()));
    case SaveResult::DatabaseFailed:
        return QStringLiteral("The transcript could not be recorded. Nothing was saved.");
    default: return {};
    }
}

bool reset(int qid) {
    const QString name = recordedName(qid);
    {
        Db::Transaction t;
        if (!t.ok() || !Db::exec(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 0 WHERE QId = ?"), {qid}) ||
            !Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = NULL WHERE Qid = ?"), {qid}) ||
            !markAttempted(qid) || !t.commit())
            return false;
    }
    if (!name.isEmpty()) QFile::remove(resultPath(name));
    return true;
}

QString storedTranscript(int qid) {
    QString out;
    for (const QString& line : readResultFile(recordedName(qid))) out += kCrLf + line;
    return out;
}

// ---- Sessions as stored -------------------------------------------------------------

namespace {

// The first bytes of a line looked at for a prompt: a device's name and its mode.
constexpr qsizetype kPromptScan = 256;

// A line at a device's prompt: a name (no blanks) followed by the ending of one of
// the console's modes ("R1>", "Edge(config-if)#"), or the console's password question.
bool atPrompt(QByteArrayView line) {
    if (line.startsWith("Password:")) return true;
    static const QList<QByteArray> endings = [] {
        QList<QByteArray> out;
        for (const QString& e : SimConsole::RouterConsole::modeSuffixes()) out << e.toLatin1();
        return out;
    }();
    for (qsizetype p = 1; p < line.size() && line[p - 1] != ' ' && line[p - 1] != '\t'; ++p)
        for (const QByteArray& e : endings)
            if (line.sliced(p).startsWith(e)) return true;
    return false;
}

const QLocale& english() {
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}
QString number(qint64 n) { return english().toString(n); }
QString sizeText(qint64 bytes) {
    if (bytes >= 1024 * 1024) return english().toString(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
    if (bytes >= 1024) return number(bytes / 1024) + QStringLiteral(" KB");
    return number(bytes) + (bytes == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
}

// Reads a session's bytes in order and stops at the first the console never writes:
// a control character, or a line end other than CR LF.
struct SessionScan {
    qint64 offset = 0;  // bytes read
    qint64 lineEnds = 0;
    bool crLast = false;  // the last byte read was a CR
    QByteArray lineStart;
    bool prompt = false;
    QString junk;

    bool feed(QByteArrayView chunk) {
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            const uchar c = uchar(chunk[i]);
            ++offset;  // this byte's number, counted from 1
            if (crLast && c != '\n') return fail(QStringLiteral("a line ends at byte %1 in a CR alone").arg(number(offset - 1)));
            if (c == '\n') {
                if (!crLast) return fail(QStringLiteral("a line ends at byte %1 in an LF alone, not in CR LF").arg(number(offset)));
                crLast = false;
                ++lineEnds;
                prompt = prompt || atPrompt(lineStart);
                lineStart.clear();
            } else if (c == '\r') {
                crLast = true;
            } else if (c == 0) {
                return fail(QStringLiteral("byte %1 is a NUL byte").arg(number(offset)));
            } else if (c < 0x20 && c != '\t') {
                return fail(QStringLiteral("byte %1 is the control character U+%2").arg(number(offset), QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()));
            } else if (lineStart.size() < kPromptScan) {
                lineStart += char(c);
            }
        }
        return true;
    }
    // The last line, when no line end closes it.
    void finish() { prompt = prompt || atPrompt(lineStart); }

private:
    bool fail(const QString& why) {
        junk = why;
        return false;
    }
};

QString moreThanSaved(qint64 bytes, qint64 saved) {
    return QStringLiteral("it holds %1 bytes, more than the %2 saved with the result").arg(number(bytes), number(saved));
}

// What stands at a session's path in place of a regular file, by its type.
QString notARegularFile(mode_t mode) {
    if (S_ISLNK(mode)) return QStringLiteral("it is a symbolic link, and only a file lying in its folder itself is read");
    if (S_ISDIR(mode)) return QStringLiteral("it is a folder, not a regular file");
    if (S_ISFIFO(mode)) return QStringLiteral("it is a named pipe, not a regular file");
    if (S_ISSOCK(mode)) return QStringLiteral("it is a socket, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("it is a device, not a regular file");
    return QStringLiteral("it is not a regular file");
}

// Lines as the screen shows them: CR LF read as one line break.
QString screenLines(const QByteArray& bytes) {
    QString text = QString::fromLatin1(bytes);
    text.replace(kCrLf, QStringLiteral("\n"));
    return text;
}

// A note broken at blanks into lines of at most 72 characters, which a screen shows
// whole; a longer word (a file's path) stands on a line of its own.
QString wrapped(const QString& note) {
    static const QRegularExpression line(QStringLiteral("(.{1,72}|\\S{73,}) *(?: |$)"));
    QString out = QString(note).replace(line, QStringLiteral("\\1\n"));
    if (out.endsWith(u'\n')) out.chop(1);
    return out;
}

}  // namespace

StoredSession readSession(const QString& path, std::optional<qint64> savedBytes) {
    using State = StoredSession::State;
    StoredSession out;
    out.path = path;
    auto as = [&out](State state, const QString& why = QString()) {
        out.state = state;
        out.why = why;
        if (state != State::Whole && state != State::CutShort) {
            out.head.clear();
            out.tail.clear();
        }
        return out;
    };
    // Only a regular file of the folder itself is read: a link is not followed (it may
    // lead anywhere), and a pipe or a device is never opened (it would wait for a writer
    // that never comes). What the path is, is looked at first, without following a link.
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? as(State::Missing) : as(State::Unreadable, qt_error_string(errno));
    if (!S_ISREG(st.st_mode)) return as(State::Unreadable, notARegularFile(st.st_mode));
    // Opened the same way, should it have been replaced since.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return as(State::Unreadable, errno == ELOOP ? notARegularFile(S_IFLNK) : qt_error_string(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const QString why = S_ISREG(st.st_mode) ? qt_error_string(errno) : notARegularFile(st.st_mode);
        ::close(fd);
        return as(State::Unreadable, why);
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return as(State::Unreadable, f.errorString());
    }
    // A file longer than the result saved is refused by its size, unread.
    out.bytes = st.st_size;
    if (savedBytes && out.bytes > *savedBytes) return as(State::NotASession, moreThanSaved(out.bytes, *savedBytes));
    if (out.bytes == 0) return as(State::Empty);

    // Read whole when it shows whole; else its first half-share kept as it passes, and
    // its last read again at the end.
    const bool whole = out.bytes <= kShownBytes;
    const qint64 half = kShownBytes / 2;
    QByteArray head, tail;
    SessionScan scan;
    // Never past one byte more than was saved, should the file grow while it is read.
    const qint64 readLimit = savedBytes ? *savedBytes + 1 : std::numeric_limits<qint64>::max();
    while (!f.atEnd() && scan.offset < readLimit) {
        const QByteArray chunk = f.read(std::min<qint64>(1024 * 1024, readLimit - scan.offset));
        if (f.error() != QFileDevice::NoError) return as(State::Unreadable, f.errorString());
        if (chunk.isEmpty()) break;
        if (whole || head.size() < half) head += chunk.first(whole ? chunk.size() : std::min<qsizetype>(chunk.size(), half - head.size()));
        if (!scan.feed(chunk)) return as(State::NotASession, scan.junk);
    }
    scan.finish();
    out.bytes = scan.offset;  // what was read, should the file have changed meanwhile
    if (out.bytes == 0) return as(State::Empty);
    if (!whole) {
        if (!f.seek(std::max<qint64>(0, out.bytes - half))) return as(State::Unreadable, f.errorString());
        tail = f.read(half);
        if (f.error() != QFileDevice::NoError) return as(State::Unreadable, f.errorString());
        // Both cuts at line ends where the lines allow.
        const qsizetype headEnd = head.lastIndexOf('\n');
        const qsizetype tailStart = tail.indexOf('\n') + 1;
        const bool tailCut = tailStart > 0 && tailStart < tail.size();
        if (headEnd >= 0) head.truncate(headEnd + 1);
        if (tailCut) tail.remove(0, tailStart);
        out.bytesLeftOut = out.bytes - head.size() - tail.size();
        if (headEnd >= 0 && tailCut) out.linesLeftOut = scan.lineEnds - head.count('\n') - tail.count('\n');
    }
    // The file's closing line end (or the half of it a cut left) closes no line on screen.
    QByteArray& last = whole ? head : tail;
    if (last.endsWith(kCrLf.toLatin1())) last.chop(2);
    else if (last.endsWith('\r')) last.chop(1);
    if (!whole && head.endsWith('\n')) head.chop(head.endsWith(kCrLf.toLatin1()) ? 2 : 1);
    out.head = screenLines(head);
    out.tail = screenLines(tail);

    if (savedBytes && out.bytes > *savedBytes) return as(State::NotASession, moreThanSaved(out.bytes, *savedBytes));
    if (!scan.prompt) return as(State::NotASession, QStringLiteral("no line of it stands at a device's prompt"));
    if (scan.crLast) return as(State::CutShort, QStringLiteral("it ends between the CR and the LF of a line end"));
    if (!scan.lineStart.isEmpty()) return as(State::CutShort, QStringLiteral("it ends inside a line"));
    if (savedBytes && out.bytes < *savedBytes)
        return as(State::CutShort, QStringLiteral("it holds %1 of the %2 bytes saved with the result").arg(number(out.bytes), number(*savedBytes)));
    return as(State::Whole);
}

QString sessionScreen(const StoredSession& session) {
    using State = StoredSession::State;
    const QString file = QDir::toNativeSeparators(session.path);
    switch (session.state) {
    case State::Missing: return wrapped(QStringLiteral("The session saved for this question is missing: there is no file %1.").arg(file));
    case State::Unreadable:
        return wrapped(QStringLiteral("The session saved for this question cannot be read from the file %1: %2.").arg(file, session.why));
    case State::Empty: return wrapped(QStringLiteral("The session saved for this question is empty: the file %1 holds nothing.").arg(file));
    case State::NotASession:
        return wrapped(QStringLiteral("The file %1 does not hold the session saved for this question (%2), so nothing of it is shown.")
                           .arg(file, session.why));
    case State::Whole:
    case State::CutShort: break;
    }
    QStringList notes;
    if (session.state == State::CutShort)
        notes << QStringLiteral("The session saved for this question is cut short (%1): its end is missing. What the file %2 holds "
                                "is shown below.").arg(session.why, file);
    QString text = session.head;
    if (session.bytesLeftOut > 0) {
        const QString leftOut = session.linesLeftOut >= 0
                                    ? QStringLiteral("%1 lines (%2)").arg(number(session.linesLeftOut), sizeText(session.bytesLeftOut))
                                    : sizeText(session.bytesLeftOut);
        notes << QStringLiteral("This session is %1 long, too long to show at once: its first and its last %2 are shown, and "
                                "the %3 between them are left out here. The whole session is in the file %4.")
                     .arg(sizeText(session.bytes), sizeText(kShownBytes / 2), leftOut, file);
        text += QStringLiteral("\n[... %1 left out here ...]\n").arg(leftOut) + session.tail;
    }
    QStringList parts;
    for (const QString& n : notes) parts << wrapped(n);
    parts << text;
    return parts.join(QStringLiteral("\n\n"));
}

std::optional<StoredSession> recordedSession(int qid) {
    const QString name = recordedName(qid);
    if (name.isEmpty()) return std::nullopt;
    return readSession(resultPath(name));
}

QString listing(int qid, bool readOnly) {
    QString out = readOnly ? QStringLiteral("Correct command for this question is as follows") : QStringLiteral("Commands");
    for (const Step& s : steps(qid)) {
        out += kCrLf + s.fullPrompt() + expectedText(s.command, s.values);
        if (s.response != kNA && !s.response.isEmpty()) out += kCrLf + s.response;
    }
    return out;
}

void registerKind() {
    KindRules::Descriptor r;
    r.verdict = &verdict;
    r.answered = [](int qid) {
        return KindRules::countNotZero(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1"), qid);
    };
    r.rescoredInReview = true;
    // Only the rows that hold something are written (each kept in a partial index of the
    // schema), so an exam start costs what the exam left, not the bank.
    r.resetStatements = {QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 0 WHERE CmdTyped <> 0")};
    // The transcripts of the last exam go at an exam start (and with Reset); a reopened
    // result keeps them. A saved result keeps a copy of each.
    r.answerFiles = KindRules::Descriptor::AnswerFiles{
        [] {
            QStringList paths;
            QSqlQuery q = Db::select(QStringLiteral("SELECT Simuresfilename FROM Simulator_Confpath "
                                                    "WHERE Simuresfilename IS NOT NULL ORDER BY Qid"));
            while (q.next())
                if (const QString name = q.value(0).toString(); !name.isEmpty()) paths << resultPath(name);
            return paths;
        },
        QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = NULL WHERE Simuresfilename IS NOT NULL"),
        [](int qid) {
            const QString name = recordedName(qid);
            return name.isEmpty() ? QString() : resultPath(name);
        }};
    r.resultRows = {{QStringLiteral("SELECT \"Index\" FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1 ORDER BY \"Index\""), {"ansid : "}}};
    r.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        const int q = saved.qid;
        for (const ResultFile::Answer& a : saved.answers) {
            if (a.key != ResultFile::Key::AnsId) continue;
            run("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = ? AND \"Index\" = ?", {q, a.value});
        }
    };
    r.bankReads = {QStringLiteral("SELECT QId, \"Index\" FROM Simulator_commands WHERE QId IN (SELECT value FROM json_each(CAST(? AS TEXT)))")};
    r.validate = [](const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) -> std::optional<ResultFile::Refusal> {
        const QSet<int> commands = ResultFile::columnOf(bank.value(0), 0);
        ResultFile::RowRepeats repeats;
        for (const ResultFile::Answer& a : q.answers) {
            if (auto r = repeats.check(q.qid, a)) return r;
            if (!commands.contains(a.value))
                return ResultFile::Refusal{a.line, QStringLiteral("question %1 has no command %2").arg(q.qid).arg(a.value)};
        }
        return std::nullopt;
    };
    KindRules::registerKind(kCode, r);
}

}  // namespace SimRules

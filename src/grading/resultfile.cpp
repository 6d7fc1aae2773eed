#include "resultfile.h"

#include "db/database.h"
#include "exam/examdata.h"
#include "exam/kindrules.h"
#include "platform/twips.h"
#include "startup/module1.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>
#include <vector>

namespace ResultFile {
namespace {

// ---- Names -------------------------------------------------------------------

bool isNameChar(QChar c) {
    if (c.isSurrogate()) return false;
    return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

// ---- Writing -----------------------------------------------------------------

QString valueText(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    QString text = v.toString();
    // A line holds one value: a line break typed into an answer becomes a blank.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString flagText(const QVariant& v) { return v.toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False"); }

// ---- Reading -----------------------------------------------------------------

struct KeyWord {
    const char* word;
    Key key;
};
const KeyWord kKeyWords[] = {
    {"qid", Key::QId},           {"qtype", Key::QType},     {"attempted", Key::Attempted}, {"incorrect", Key::Incorrect},
    {"ansid", Key::AnsId},       {"selansid", Key::SelAnsId}, {"ansrand", Key::AnsRand},   {"simsubqid", Key::SimSubQid},
    {"scsubqid", Key::ScSubQid}, {"anssel", Key::AnsSel},   {"linknodeid", Key::LinkNodeId}, {"Name", Key::Name},
    {"Type", Key::Type},         {"Top", Key::Top},         {"Left", Key::Left},           {"Width", Key::Width},
    {"Height", Key::Height},     {"Path", Key::Path},       {"session", Key::Session},
};

std::optional<Key> keyOf(QByteArrayView word) {
    for (const KeyWord& k : kKeyWords)
        if (word == k.word) return k.key;
    return std::nullopt;
}

QString wordOf(Key key) {
    for (const KeyWord& k : kKeyWords)
        if (k.key == key) return QString::fromLatin1(k.word);
    return {};
}

QString quoted(const QString& s) { return u'"' + s + u'"'; }

// A decimal integer in int range, blanks around it ignored.
std::optional<int> parseInt(QByteArrayView value) {
    const QByteArrayView t = value.trimmed();
    if (t.isEmpty() || t.size() > 12) return std::nullopt;
    qlonglong v = 0;
    for (qsizetype i = (t[0] == '-' || t[0] == '+') ? 1 : 0; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        v = v * 10 + (t[i] - '0');
    }
    if (t.size() == 1 && (t[0] == '-' || t[0] == '+')) return std::nullopt;
    if (t[0] == '-') v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return int(v);
}

// Windows-1252: Latin-1 but for the printable characters it puts in 0x80 to 0x9F.
QString fromWindows1252(QByteArrayView bytes) {
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(high[b - 0x80]) : QChar(b);
    }
    return out;
}

Fault fault(int line, const QString& reason) { return Fault{line, reason}; }

QString tooLarge(qint64 limit) {
    return QStringLiteral("the file is larger than %1, the most a saved result may hold with this question bank").arg(limitText(limit));
}

Answer answerAt(Key key, int line) {
    Answer a;
    a.key = key;
    a.line = line;
    return a;
}

// Some editors put this mark before the first line of a UTF-8 file; it carries nothing.
constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// Text written by an editor in UTF-16: a byte-order mark, or the ASCII of the key words
// with a zero byte beside each character (the NUL bytes are then no fault of a line).
bool looksUtf16(QByteArrayView head) {
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) return true;
    const qsizetype pairs = head.size() / 2;
    qsizetype little = 0, big = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        const char a = head[2 * i], b = head[2 * i + 1];
        little += a != 0 && b == 0;
        big += a == 0 && b != 0;
    }
    return pairs >= 2 && std::max(little, big) * 4 >= pairs * 3;
}

// The reader of a file's lines, fed one line at a time: the blocks it completes are
// taken a piece at a time, so a large file is never held whole.
class LineParser {
public:
    explicit LineParser(bool utf8) : utf8(utf8) {}

    std::optional<Fault> fault;
    int lineNo = 0;

    // One line without its "\n"; false at the first fault.
    bool feed(QByteArrayView line) {
        ++lineNo;
        if (line.endsWith('\r')) line.chop(1);
        // The writer never puts a CR into a value: this one ended a line on another system.
        if (line.contains('\r'))
            return fail(lineNo, QStringLiteral("the line holds a CR alone, a line end of another system; a saved result's "
                                               "lines end in CR LF"));
        qsizetype start = 0;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        if (start == line.size()) return true;  // a blank line carries nothing
        const qsizetype colon = line.indexOf(':', start);
        if (colon < 0) return fail(lineNo, QStringLiteral("the line has no colon"));
        const std::optional<Key> key = keyOf(line.sliced(start, colon - start).trimmed());
        if (!key) return true;  // "answer:" and other words carry nothing to put back
        // Key words and numbers are ASCII in both encodings; only texts are decoded.
        const QByteArrayView value = line.sliced(colon + 1);
        auto text = [&value, this] { return utf8 ? QString::fromUtf8(value) : fromWindows1252(value); };
        // Built only for a fault: most lines need neither.
        auto word = [&key] { return quoted(wordOf(*key)); };

        if (!inBlock && *key != Key::QId) return fail(lineNo, word() + QStringLiteral(" comes before the first \"qid\""));
        if (headerStep < 3 && *key != header[headerStep])
            return fail(lineNo, quoted(wordOf(header[headerStep])) + QStringLiteral(" expected, not ") + word());

        auto number = [&](int* v) {
            const std::optional<int> n = parseInt(value);
            if (n) *v = *n;
            return n.has_value();
        };
        auto numberOrZero = [&](int* v) {
            if (value.trimmed().isEmpty()) {
                *v = 0;
                return true;
            }
            return number(v);
        };
        auto notNumber = [&word] { return word() + QStringLiteral(" is not a whole number in range"); };

        switch (*key) {
        case Key::QId: {
            if (markerFields) return fail(lineNo, QStringLiteral("the marker of question %1 has no \"Path\"").arg(current().qid));
            int qid = 0;
            if (!number(&qid)) return fail(lineNo, notNumber());
            if (seenQids.contains(qid))
                return fail(lineNo, QStringLiteral("question %1 appears twice (first on line %2)").arg(qid).arg(seenQids.value(qid)));
            seenQids.insert(qid, lineNo);
            blocks.append(Block{});
            inBlock = true;
            current().line = lineNo;
            current().qid = qid;
            headerStep = 0;
            hasAnswerKey = hasSubQid = false;
            blockKind = nullptr;
            marker = Marker{};
            return true;
        }
        case Key::QType:
            current().qtype = text().trimmed();
            current().qtypeLine = lineNo;
            if (current().qtype.isEmpty()) return fail(lineNo, QStringLiteral("the question type is empty"));
            blockKind = KindRules::find(current().qtype);
            ++headerStep;
            return true;
        case Key::Attempted:
        case Key::Incorrect: {
            const QByteArrayView flag = value.trimmed();
            if (flag != "True" && flag != "False") return fail(lineNo, word() + QStringLiteral(" is neither True nor False"));
            (*key == Key::Attempted ? current().attempted : current().incorrect) = flag == "True";
            ++headerStep;
            return true;
        }
        case Key::AnsId: {
            Answer a = answerAt(*key, lineNo);
            if (!number(&a.value)) return fail(lineNo, notNumber());
            answerKey = a.value;
            hasAnswerKey = true;
            a.answerKey = a.value;
            a.ansIdCount = ++ansIdCount;
            current().answers.append(a);
            return true;
        }
        case Key::SelAnsId: {
            Answer a = answerAt(*key, lineNo);
            if (!number(&a.value)) return fail(lineNo, notNumber());
            current().answers.append(a);
            return true;
        }
        case Key::ScSubQid:
        case Key::SimSubQid: {
            int s = 0;
            if (!number(&s)) return fail(lineNo, notNumber());
            subQid = s;
            hasSubQid = true;
            Answer a = answerAt(*key, lineNo);
            a.value = a.subQid = s;
            current().answers.append(a);
            return true;
        }
        case Key::AnsRand:
        case Key::AnsSel:
        case Key::LinkNodeId: {
            if (!hasAnswerKey) return fail(lineNo, word() + QStringLiteral(" comes before its \"ansid\""));
            Answer a = answerAt(*key, lineNo);
            a.answerKey = answerKey;
            const KindRules::Descriptor* kind = *key == Key::AnsSel ? blockKind : nullptr;
            if (kind && kind->typedAnsSel) a.text = text();
            else if (!(*key == Key::LinkNodeId ? number(&a.value) : numberOrZero(&a.value))) return fail(lineNo, notNumber());
            if (kind && kind->subQuestionKey) {
                if (!hasSubQid) return fail(lineNo, word() + QStringLiteral(" comes before its ") + quoted(wordOf(*kind->subQuestionKey)));
                a.subQid = subQid;
            }
            current().answers.append(a);
            return true;
        }
        case Key::Name: marker.name = text(); markerFields |= kNameSeen; return true;
        case Key::Type: marker.type = text(); markerFields |= kTypeSeen; return true;
        case Key::Top:
        case Key::Left:
        case Key::Width:
        case Key::Height: {
            std::optional<double> measure;
            const QString t = text().trimmed();
            if (!t.isEmpty()) {
                bool ok = false;
                const double d = QLocale::c().toDouble(t, &ok);
                if (!ok || !std::isfinite(d)) return fail(lineNo, word() + QStringLiteral(" is not a number"));
                if (std::abs(d) > Twips::kLimit)
                    return fail(lineNo, word() + QStringLiteral(" is out of range (%1 to %2)").arg(-Twips::kLimit).arg(Twips::kLimit));
                measure = d;
            }
            const int bit = *key == Key::Top ? kTopSeen : *key == Key::Left ? kLeftSeen : *key == Key::Width ? kWidthSeen : kHeightSeen;
            (*key == Key::Top ? marker.top : *key == Key::Left ? marker.left : *key == Key::Width ? marker.width : marker.height) = measure;
            (*key == Key::Top ? marker.topLine : *key == Key::Left ? marker.leftLine : *key == Key::Width ? marker.widthLine : marker.heightLine) = lineNo;
            markerFields |= bit;
            return true;
        }
        case Key::Session: {
            // A number of bytes, which may pass the range of a whole number in the file.
            const QByteArrayView t = value.trimmed();
            bool digits = !t.isEmpty() && t.size() <= 15;
            qint64 bytes = 0;
            for (qsizetype i = 0; digits && i < t.size(); ++i) {
                digits = t[i] >= '0' && t[i] <= '9';
                bytes = bytes * 10 + (t[i] - '0');
            }
            if (!digits) return fail(lineNo, word() + QStringLiteral(" is not a number of bytes"));
            if (current().keptBytes) return fail(lineNo, QStringLiteral("question %1 has a second \"session\" line").arg(current().qid));
            current().keptBytes = bytes;
            current().keptLine = lineNo;
            return true;
        }
        case Key::Path:
            if (markerFields != allMarkerFields)
                return fail(lineNo, QStringLiteral("\"Path\" comes before the marker's Name, Type, Top, Left, Width and Height"));
            if (current().marker) return fail(lineNo, QStringLiteral("question %1 has a second marker").arg(current().qid));
            marker.path = text();
            marker.line = lineNo;
            current().marker = marker;
            marker = Marker{};
            markerFields = 0;
            return true;
        }
        return true;
    }

    // The end of the file: false when it ends inside a block or holds none.
    bool finish() {
        if (!inBlock) return fail(1, QStringLiteral("the file holds no question"));
        if (headerStep < 3)
            return fail(lineNo, QStringLiteral("the file ends inside the block of question %1").arg(current().qid));
        if (markerFields) return fail(lineNo, QStringLiteral("the file ends inside the marker of question %1").arg(current().qid));
        return true;
    }

    // The blocks read so far that no later line can add to: all after finish(), else
    // all but the last.
    QList<Block> takeComplete(bool finished) {
        QList<Block> done;
        if (finished || blocks.size() <= 1) {
            if (finished) done.swap(blocks);
            return done;
        }
        Block last = std::move(blocks.last());
        blocks.removeLast();
        done.swap(blocks);
        blocks.append(std::move(last));
        return done;
    }

private:
    Block& current() { return blocks.last(); }
    bool fail(int line, const QString& reason) {
        blocks.clear();
        fault = Fault{line, reason};
        return false;
    }

    // One bit per Name, Type, Top, Left, Width, Height seen since the last Path.
    enum MarkerField : int {
        kNameSeen = 0x01,
        kTypeSeen = 0x02,
        kTopSeen = 0x04,
        kLeftSeen = 0x08,
        kWidthSeen = 0x10,
        kHeightSeen = 0x20,
    };
    static constexpr int allMarkerFields = kNameSeen | kTypeSeen | kTopSeen | kLeftSeen | kWidthSeen | kHeightSeen;
    static constexpr Key header[] = {Key::QType, Key::Attempted, Key::Incorrect};

    const bool utf8;
    QList<Block> blocks;  // the last one still open to more lines
    bool inBlock = false;
    QHash<int, int> seenQids;  // question -> its "qid" line
    int headerStep = 3;        // the next header line expected; 3 once the header is complete
    int ansIdCount = 0;
    int answerKey = 0, subQid = 0;
    bool hasAnswerKey = false, hasSubQid = false;  // within the current block
    // The block's kind, for what its "anssel" lines hold; none for a type no kind has,
    // which the check against the bank refuses.
    const KindRules::Descriptor* blockKind = nullptr;
    Marker marker;
    int markerFields = 0;
};


}  // namespace

// ---- Names -------------------------------------------------------------------

QString safeUserPart(const QString& userName) {
    QString out;
    bool kept = false;
    for (QChar c : userName) {
        if (out.size() >= 40) break;
        const bool ok = isNameChar(c);
        out += ok ? c : QChar(u'_');
        kept = kept || (ok && c.isLetterOrNumber());
    }
    // Separators alone ("..", "/") name nobody.
    return kept ? out : QStringLiteral("user");
}

QString baseName(const QString& userName, const QDate& date, const QTime& time) {
    const QString datePart = QString::number(date.month()) + QString::number(date.day()) +
                             QStringLiteral("%1").arg(((date.year() % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
    const QString timePart = QStringLiteral("%1%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
    return safeUserPart(userName) + u'_' + datePart + u'_' + timePart;
}

QString resultsFolder() { return Module1::DataFolderPath() + QStringLiteral("/results"); }

bool isPlainName(const QString& fileName) {
    if (fileName.isEmpty() || fileName.size() > 200 || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    for (QChar c : fileName)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

QString filePath(const QString& fileName) { return resultsFolder() + u'/' + fileName + kExtension; }

QString uniqueName(const QString& base, const QList<int>& keptQids) {
    QSqlQuery q = Db::prepare(QStringLiteral("SELECT count(*) FROM ResultsBrief WHERE FileName = ? COLLATE NOCASE"));
    for (int n = 1; n <= 10000; ++n) {
        const QString name = n == 1 ? base : base + u'_' + QString::number(n);
        q.bindValue(0, name);
        if (!Db::execPrepared(q) || !q.next()) return {};
        const bool rowHolds = q.value(0).toInt() != 0;
        q.finish();
        if (rowHolds || QFileInfo::exists(filePath(name))) continue;
        if (std::none_of(keptQids.cbegin(), keptQids.cend(), [&name](int qid) { return QFileInfo::exists(keptFilePath(name, qid)); }))
            return name;
    }
    return {};
}

// ---- Answer files kept with a result -------------------------------------------

namespace {
const QString kKeptInfix = QStringLiteral(".session");
const QString kKeptExtension = QStringLiteral(".txt");
}  // namespace

QString keptFilePath(const QString& resultName, int qid) {
    return resultsFolder() + u'/' + resultName + kKeptInfix + QString::number(qid) + kKeptExtension;
}

std::optional<QString> keptFileOwner(const QString& fileName) {
    // The question as keptFilePath writes it: no sign, no leading zero.
    static const QRegularExpression kept(QStringLiteral("^(.+)\\.session(0|[1-9][0-9]{0,9})\\.txt$"));
    const QRegularExpressionMatch m = kept.match(fileName);
    if (!m.hasMatch() || m.captured(2).toLongLong() > std::numeric_limits<int>::max() || !isPlainName(m.captured(1)))
        return std::nullopt;
    return m.captured(1);
}

QStringList keptFilesOf(const QString& resultName) {
    QStringList out;
    const QDir folder(resultsFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*") + kKeptExtension}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (keptFileOwner(name) == resultName) out << folder.filePath(name);
    return out;
}

bool answerFilesNow(QList<KeptFile>* files, QString* error) {
    files->clear();
    QSqlQuery q = Db::select(QStringLiteral("SELECT q.QId, Questions.QType FROM QuestIds q "
                                            "INNER JOIN Questions ON q.QId = Questions.QId ORDER BY q.\"Index\""));
    if (!q.isActive()) {
        *error = QStringLiteral("the exam could not be read.");
        return false;
    }
    while (q.next()) {
        const KindRules::Descriptor* kind = KindRules::find(q.value(1).toString());
        if (!kind || !kind->answerFiles || !kind->answerFiles->of) continue;
        const int qid = q.value(0).toInt();
        const QString path = kind->answerFiles->of(qid);
        if (path.isEmpty() || !QFileInfo::exists(path)) continue;
        QFile f(path);
        auto unreadable = [&](const QString& why) {
            *error = QStringLiteral("the file %1 of question %2 could not be read (%3).").arg(QDir::toNativeSeparators(path)).arg(qid).arg(why);
            return false;
        };
        // Opening a pipe or a device would wait for a writer that never comes.
        if (!QFileInfo(path).isFile()) return unreadable(QStringLiteral("it is not a regular file"));
        if (!f.open(QIODevice::ReadOnly)) return unreadable(f.errorString());
        KeptFile kept{qid, f.readAll()};
        if (f.error() != QFileDevice::NoError) return unreadable(f.errorString());
        files->append(std::move(kept));
    }
    return true;
}

// ---- Writing -----------------------------------------------------------------

QByteArray write(bool* ok, const QHash<int, qint64>& kept) {
    if (ok) *ok = false;
    QString out;
    auto line = [&out](const char* key, const QString& value) {
        out += QLatin1String(key);
        out += value;
        out += QLatin1String("\r\n");
    };

    QSqlQuery blocks = Db::select(QStringLiteral(
        "SELECT q.QId, Questions.QType, q.Attempted, q.Incorrect FROM QuestIds q "
        "INNER JOIN Questions ON q.QId = Questions.QId ORDER BY q.\"Index\""));
    if (!blocks.isActive()) return {};
    QHash<QString, QSqlQuery> rowReads;  // by statement, prepared once

    while (blocks.next()) {
        const QVariant qid = blocks.value(0);
        const QString qtype = blocks.value(1).toString();
        line("qid : ", valueText(qid));
        line("qtype : ", qtype);
        line("attempted : ", flagText(blocks.value(2)));
        line("incorrect : ", flagText(blocks.value(3)));

        const KindRules::Descriptor* kind = KindRules::find(qtype);
        if (!kind) continue;
        for (const KindRules::Descriptor::ResultRows& rows : kind->resultRows) {
            auto read = rowReads.find(rows.sql);
            if (read == rowReads.end()) read = rowReads.insert(rows.sql, Db::prepare(rows.sql));
            read->bindValue(0, qid);
            if (!Db::execPrepared(*read)) return {};
            while (read->next())
                for (int c = 0; c < rows.keys.size(); ++c) line(rows.keys[c], valueText(read->value(c)));
            read->finish();
        }
        if (const auto bytes = kept.constFind(qid.toInt()); bytes != kept.cend()) line("session : ", QString::number(*bytes));
    }
    if (ok) *ok = true;
    return out.toUtf8();
}

// ---- Reading -----------------------------------------------------------------

qint64 byteLimit(qint64 bankQuestions, qint64 typedBlanks) {
    return 4 * 1024 * 1024 + 4 * 1024 * std::max<qint64>(bankQuestions, 0) + 100 * 1024 * std::max<qint64>(typedBlanks, 0);
}

std::optional<qint64> byteLimit() {
    QSqlQuery q = Db::select(QStringLiteral(
        "SELECT (SELECT count(*) FROM Questions), (SELECT count(*) FROM FillNBlankType1 WHERE AnsCtlVisible = 1) + "
        "(SELECT count(*) FROM FillNBlankType2 WHERE CtlVisible = 1)"));
    if (!q.next()) return std::nullopt;
    return byteLimit(q.value(0).toLongLong(), q.value(1).toLongLong());
}

std::optional<qint64> byteLimitFor(qint64 size) {
    const qint64 least = byteLimit(0, 0);
    return size <= least ? std::optional<qint64>(least) : byteLimit();
}

QString limitText(qint64 bytes) {
    return QLocale::c().toString(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

namespace {

struct Streamed {
    std::optional<Fault> fault;
    bool stopped = false;  // `take` refused a piece
};

// Reads a result file from `in` a piece at a time, so a large file never stands whole in
// memory: it is scanned once first for what decides the whole of it (its size against
// `limit`, empty, a NUL byte, its encoding), then its lines are parsed and each piece's
// complete blocks are checked against the bank (when asked) and handed to `take` in file
// order, until the first fault. The one reader of saved results: the check of a file
// about to be saved and its reopening read it alike.
Streamed readStream(QIODevice& in, qint64 limit, qint64 pieceBytes, bool againstBank,
                    const std::function<bool(const QList<Block>&)>& take) {
    Streamed out;
    auto fail = [&out](int line, const QString& reason) {
        out.fault = fault(line, reason);
        return out;
    };
    auto failed = [&in] {
        const auto* file = qobject_cast<const QFileDevice*>(&in);
        return file && file->error() != QFileDevice::NoError;
    };

    // The scan, never past the limit (a file may have grown since its size was read).
    bool blank = true, utf8 = true, cr = false;
    qint64 nulLine = 0, lines = 1, total = 0;
    QByteArray head;  // the first bytes, enough to tell UTF-16
    QStringDecoder decoder(QStringConverter::Utf8);  // its state carries a character cut by a piece
    QByteArray tail;                                  // the last bytes read
    while (!in.atEnd() && total <= limit) {
        // One byte past the limit is enough to know it is passed (and no limit overflows).
        const QByteArray chunk = in.read(limit - total < pieceBytes ? limit - total + 1 : pieceBytes);
        if (failed()) return fail(0, in.errorString());
        if (chunk.isEmpty()) break;
        total += chunk.size();
        if (!nulLine)
            if (const qsizetype nul = chunk.indexOf('\0'); nul >= 0) nulLine = lines + chunk.first(nul).count('\n');
        lines += chunk.count('\n');
        cr = cr || chunk.contains('\r');
        if (head.size() < 512) head += chunk.first(std::min<qsizetype>(chunk.size(), 512 - head.size()));
        if (blank)
            blank = std::all_of(chunk.cbegin(), chunk.cend(),
                                [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; });
        if (utf8) {
            const QString decoded = decoder.decode(chunk);  // converted only when taken as a text
            utf8 = !decoder.hasError();
        }
        tail = (tail + chunk.right(4)).right(4);
    }
    if (total > limit) return fail(0, tooLarge(limit));
    if (blank) return fail(1, QStringLiteral("the file is empty"));
    if (looksUtf16(head)) return fail(0, QStringLiteral("the file is in UTF-16; a saved result is UTF-8 text"));
    if (nulLine) return fail(int(nulLine), QStringLiteral("the line holds a NUL byte"));
    if (cr && lines == 1) return fail(0, QStringLiteral("its lines end in a CR alone; a saved result's lines end in CR LF"));
    // A character cut at the very end is no UTF-8 either.
    if (utf8) {
        qsizetype lead = tail.size() - 1;
        while (lead >= 0 && (uchar(tail[lead]) & 0xC0) == 0x80) --lead;
        if (lead >= 0) {
            const uchar b = uchar(tail[lead]);
            const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            utf8 = tail.size() - lead >= length;
        }
    }

    LineParser parser(utf8);
    auto hand = [&](bool finished) {
        const QList<Block> blocks = parser.takeComplete(finished);
        if (blocks.isEmpty()) return true;
        if (againstBank)
            if (const std::optional<Fault> contradiction = checkBank(blocks)) {
                out.fault = contradiction;
                return false;
            }
        out.stopped = !take(blocks);
        return !out.stopped;
    };
    if (!in.seek(0)) return fail(0, in.errorString());
    QByteArray buffer;  // the lines of one piece, and the start of a line it cut
    bool first = true;
    for (qint64 read = 0; read < total;) {
        const QByteArray chunk = in.read(std::min(pieceBytes, total - read));
        if (failed() || chunk.isEmpty()) return fail(0, in.errorString());
        read += chunk.size();
        // The cut line held no line break: the search goes on from the new bytes, so a
        // line running over many pieces is searched once.
        const qsizetype searched = buffer.size();
        buffer += chunk;
        qsizetype pos = 0;
        if (first && buffer.startsWith(kByteOrderMark)) pos = kByteOrderMark.size();
        first = false;
        const bool last = read >= total;
        for (qsizetype end; (end = buffer.indexOf('\n', std::max(pos, searched))) >= 0 || (last && pos < buffer.size());
             pos = end + 1) {
            if (end < 0) end = buffer.size();
            if (!parser.feed(QByteArrayView(buffer).sliced(pos, end - pos))) return fail(parser.fault->line, parser.fault->reason);
        }
        buffer.remove(0, std::min(pos, buffer.size()));
        if (!hand(false)) return out;
    }
    if (!parser.finish()) return fail(parser.fault->line, parser.fault->reason);
    hand(true);
    return out;
}

}  // namespace

Parsed parse(const QByteArray& bytes, qint64 limit) {
    QBuffer in;
    in.setData(bytes);  // shared, not copied
    in.open(QIODevice::ReadOnly);
    Parsed out;
    const Streamed s = readStream(in, limit, kPieceBytes, false, [&out](const QList<Block>& blocks) {
        out.blocks += blocks;
        return true;
    });
    if (s.fault) out = Parsed{{}, s.fault};
    return out;
}

std::optional<Fault> checkBank(const QList<Block>& blocks) {
    const QString unreadable = QStringLiteral("the question bank could not be read");
    // One snapshot of the bank for the whole file.
    Db::Transaction snapshot;
    if (!snapshot.ok()) return fault(0, unreadable);

    // Reads rows for a set of questions: the JSON array of their ids is bound to the
    // statement's one parameter; rows come grouped by their first column, the id.
    auto readFor = [](const QString& sql, const QList<int>& qids, QHash<int, QList<QVariantList>>* byQid) {
        QStringList ids;
        ids.reserve(qids.size());
        for (int q : qids) ids << QString::number(q);
        QSqlQuery q = Db::prepare(sql);
        q.setForwardOnly(true);
        q.bindValue(0, u'[' + ids.join(u',') + u']');
        if (!Db::execPrepared(q)) return false;
        const int columns = q.record().count();
        while (q.next()) {
            QVariantList row;
            row.reserve(columns - 1);
            for (int c = 1; c < columns; ++c) row << q.value(c);
            (*byQid)[q.value(0).toInt()].append(row);
        }
        return true;
    };

    QList<int> allQids;
    allQids.reserve(blocks.size());
    for (const Block& b : blocks) allQids << b.qid;
    QHash<int, QList<QVariantList>> bankTypes;
    if (!readFor(QStringLiteral("SELECT QId, QType FROM Questions WHERE QId IN (SELECT value FROM json_each(CAST(? AS TEXT)))"),
                 allQids, &bankTypes))
        return fault(0, unreadable);

    // Each kind's reads, once for all its questions in the file.
    struct KindFacts {
        KindRules::Descriptor descriptor;
        QSet<Key> keys;  // the lines its rows carry
        QList<QHash<int, QList<QVariantList>>> reads;
    };
    QHash<QString, KindFacts> kinds;
    QHash<QString, QList<int>> qidsOfKind;
    for (const Block& b : blocks) {
        const QList<QVariantList> type = bankTypes.value(b.qid);
        if (!type.isEmpty() && type.first().value(0).toString() == b.qtype) qidsOfKind[b.qtype] << b.qid;
    }
    for (auto it = qidsOfKind.cbegin(); it != qidsOfKind.cend(); ++it) {
        KindFacts& k = kinds[it.key()];
        k.descriptor = KindRules::rule(it.key());
        for (const KindRules::Descriptor::ResultRows& rows : k.descriptor.resultRows)
            for (const char* key : rows.keys) {
                const QByteArrayView word(key);
                if (const std::optional<Key> line = keyOf(word.first(std::max<qsizetype>(word.indexOf(':'), 0)).trimmed()))
                    k.keys.insert(*line);
            }
        for (const QString& sql : k.descriptor.bankReads) {
            k.reads.emplaceBack();
            if (!readFor(sql, it.value(), &k.reads.last())) return fault(0, unreadable);
        }
    }

    for (const Block& b : blocks) {
        const QList<QVariantList> type = bankTypes.value(b.qid);
        if (type.isEmpty()) return fault(b.line, QStringLiteral("question %1 is not in the question bank").arg(b.qid));
        const QString bankType = type.first().value(0).toString();
        if (bankType != b.qtype)
            return fault(b.qtypeLine, QStringLiteral("question %1 is of type %2 in the question bank, not %3")
                                          .arg(b.qid)
                                          .arg(quoted(bankType), quoted(b.qtype)));

        // A line the kind never writes carries nothing the bank could hold.
        const KindFacts& kind = kinds[b.qtype];
        auto foreign = [&](Key key) {
            return QStringLiteral("a question of type %1 has no %2 line").arg(quoted(b.qtype), quoted(wordOf(key)));
        };
        for (const Answer& a : b.answers)
            if (!kind.keys.contains(a.key)) return fault(a.line, foreign(a.key));
        if (b.marker && !kind.keys.contains(Key::Path)) return fault(b.marker->line, foreign(Key::Path));
        if (b.keptBytes && !kind.descriptor.answerFiles) return fault(b.keptLine, foreign(Key::Session));

        if (!kind.descriptor.validate) continue;
        BankRows bank;
        bank.reserve(kind.reads.size());
        for (const QHash<int, QList<QVariantList>>& read : kind.reads) bank << read.value(b.qid);
        if (const std::optional<Refusal> r = kind.descriptor.validate(SavedQuestion{b.qid, b.line, b.answers, b.marker}, bank))
            return fault(r->line, r->reason);
    }
    return std::nullopt;
}

namespace {

// Reads the file of a stored name as readStream does, its blocks checked against the
// bank when asked; the name, the file's kind and its size are checked before it is
// opened.
Streamed readPieces(const QString& fileName, qint64 pieceBytes, const std::function<bool(const QList<Block>&)>& take,
                    bool againstBank = true) {
    auto fail = [](const QString& reason) { return Streamed{fault(0, reason), false}; };
    if (!isPlainName(fileName)) return fail(QStringLiteral("the stored name is not a plain file name"));
    const QString path = filePath(fileName);
    const QFileInfo info(path);
    if (!info.exists()) return fail(QStringLiteral("the file is missing"));
    // Opening a pipe or a device would wait for a writer that never comes.
    if (!info.isFile()) return fail(QStringLiteral("it is not a regular file"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return fail(f.errorString());
    const std::optional<qint64> limit = byteLimitFor(f.size());
    if (!limit) return fail(QStringLiteral("the question bank could not be read"));
    if (f.size() > *limit) return fail(tooLarge(*limit));
    return readStream(f, *limit, pieceBytes, againstBank, take);
}

// The exam tables emptied and every per-exam answer state reset, as before a replay.
bool clearForReplay() {
    return Db::exec(QStringLiteral("DELETE FROM QuestIds")) && Db::exec(QStringLiteral("DELETE FROM AnsIds")) &&
           ExamData::resetAnswerRows(true);
}

// Puts the blocks back into the emptied tables, at the exam positions after *position.
bool replay(const QList<Block>& blocks, int* position) {
    // The rows of every statement, kept in the order added, each statement then run for
    // all its rows at once.
    struct Batch {
        QString sql;
        int columns = 0;
        QVariantList values;  // the rows one after another
    };
    std::vector<Batch> batches;
    QHash<const char*, std::size_t> batchOf;
    const KindRules::Descriptor::Run add = [&](const char* sql, std::initializer_list<QVariant> row) {
        auto it = batchOf.find(sql);
        if (it == batchOf.end()) {
            it = batchOf.insert(sql, batches.size());
            batches.push_back({QString::fromLatin1(sql), int(row.size()), {}});
        }
        Batch& batch = batches[*it];
        Q_ASSERT(int(row.size()) == batch.columns);  // a statement takes one row shape
        for (const QVariant& v : row) batch.values.append(v);
    };
    for (const Block& b : blocks) {
        add("INSERT INTO QuestIds (\"Index\", QId, Attempted, Incorrect) VALUES (?, ?, ?, ?)",
            {++*position, b.qid, b.attempted ? 1 : 0, b.incorrect ? 1 : 0});
        const KindRules::Descriptor* rule = KindRules::find(b.qtype);
        if (rule && rule->replay) rule->replay(SavedQuestion{b.qid, b.line, b.answers, b.marker}, add);
    }
    for (const Batch& batch : batches)
        if (!Db::execRows(batch.sql, batch.columns, batch.values)) return false;
    return true;
}

}  // namespace

Parsed readFile(const QString& fileName) {
    Parsed out;
    const Streamed s = readPieces(fileName, kPieceBytes, [&out](const QList<Block>& blocks) {
        out.blocks += blocks;
        return true;
    });
    if (s.fault) out = Parsed{{}, s.fault};
    return out;
}

KeptRecord keptRecord(const QString& resultName) {
    KeptRecord out;
    // What the file says is all that is needed: the bank has no part in it.
    const Streamed s = readPieces(resultName, kPieceBytes, [&out](const QList<Block>& blocks) {
        for (const Block& b : blocks)
            if (b.keptBytes) out.bytes.insert(b.qid, *b.keptBytes);
        return true;
    }, false);
    if (s.fault) out = KeptRecord{{}, s.fault};
    return out;
}

// ---- Replay ------------------------------------------------------------------

bool reopen(const QList<Block>& blocks) {
    Db::Transaction t;
    int position = 0;
    return t.ok() && clearForReplay() && replay(blocks, &position) && t.commit();
}

Reopened reopenFile(const QString& fileName, qint64 pieceBytes) {
    // One transaction over the whole file: a fault in a later piece rolls back what the
    // earlier pieces put back, so the tables are as they were. They are emptied (and
    // every kind's answers reset, which costs what the bank holds) only when the first
    // questions are to be put back, so a file refused at its scan or its first
    // questions changes nothing at all.
    Db::Transaction t;
    if (!t.ok()) return {};
    bool cleared = false;
    int position = 0;
    const Streamed s = readPieces(fileName, std::max<qint64>(pieceBytes, 1), [&](const QList<Block>& blocks) {
        if (!cleared && !(cleared = clearForReplay())) return false;
        return replay(blocks, &position);
    });
    if (s.fault) return {s.fault, false};
    if (s.stopped || (!cleared && !clearForReplay()) || !t.commit()) return {};
    return {std::nullopt, true};
}

}  // namespace ResultFile

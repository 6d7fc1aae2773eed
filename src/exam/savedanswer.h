#pragma once
// The answer lines of a saved result as the reader resolves them, for the kinds
// that put them back into their own tables.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>

namespace ResultFile {

// What a line carries; the order of the list is the file's key words. Session: the
// bytes of the question's answer file that the result keeps beside its own file.
enum class Key {
    QId, QType, Attempted, Incorrect, AnsId, SelAnsId, AnsRand, SimSubQid, ScSubQid, AnsSel, LinkNodeId,
    Name, Type, Top, Left, Width, Height, Path, Session
};

// One answer line that the replay acts on, with the values it names resolved.
struct Answer {
    Key key = Key::AnsId;
    int line = 0;
    int value = 0;     // the line's number (ansid, selansid, ansrand, anssel, linknodeid)
    int answerKey = 0; // the block's last "ansid"
    int ansIdCount = 0;  // "ansid" lines of the whole file so far, this one included
    int subQid = 0;    // the block's last "scsubqid" or "simsubqid"
    QString text;      // an "anssel" value as typed (fill-in kinds)
};

// The hotspot marker, complete when its "Path" line came.
struct Marker {
    QString name, type, path;
    std::optional<double> top, left, width, height;
    // The lines of the measures and of "Path", for a refusal to name.
    int topLine = 0, leftLine = 0, widthLine = 0, heightLine = 0, line = 0;
};

// Why a line of a saved result is refused.
struct Refusal {
    int line = 0;
    QString reason;
};

// One question's block as its kind's check sees it.
struct SavedQuestion {
    int qid = 0;
    int line = 0;  // the "qid" line
    QList<Answer> answers;
    std::optional<Marker> marker;
};

// A kind's bank rows for one question: one list per read, each row without its id column.
using BankRows = QList<QList<QVariantList>>;

// The whole numbers of one column of a question's bank rows, where keep accepts the row.
template <typename Keep>
QSet<int> columnOf(const QList<QVariantList>& rows, int column, Keep keep) {
    QSet<int> out;
    for (const QVariantList& r : rows)
        if (column < r.size() && keep(r)) out.insert(r[column].toInt());
    return out;
}
inline QSet<int> columnOf(const QList<QVariantList>& rows, int column) {
    return columnOf(rows, column, [](const QVariantList&) { return true; });
}

// Refuses an answer line that names a row an earlier line of its key named (an
// "ansid" its own value, an "anssel" or "ansrand" the row of its "ansid", within the
// sub-question for testlets and simlets): no saver writes a row twice.
class RowRepeats {
public:
    std::optional<Refusal> check(int qid, const Answer& a) {
        const int row = a.key == Key::AnsId ? a.value : a.answerKey;
        const qint64 where = (qint64(a.subQid) << 32) | quint32(row);
        if (m_seen[int(a.key)].contains(where)) {
            const QString sub = a.subQid ? QStringLiteral("sub-question %1 of ").arg(a.subQid) : QString();
            return Refusal{a.line, QStringLiteral("%1question %2 gives answer %3 twice").arg(sub).arg(qid).arg(row)};
        }
        m_seen[int(a.key)].insert(where);
        return std::nullopt;
    }

private:
    QHash<int, QSet<qint64>> m_seen;
};

// The check shared by the kinds whose rows are slots filled with answers: no row given
// twice, every "ansid" a slot, every "anssel" 0 or an answer, and, where the kind
// stores an order, every "ansrand" within 0..orderLimit.
inline std::optional<Refusal> checkSlots(const SavedQuestion& q, const QSet<int>& slotRows, const QSet<int>& answers,
                                         std::optional<int> orderLimit) {
    RowRepeats repeats;
    for (const Answer& a : q.answers) {
        if (auto r = repeats.check(q.qid, a)) return r;
        if (a.key == Key::AnsId && !slotRows.contains(a.value))
            return Refusal{a.line, QStringLiteral("question %1 has no slot %2").arg(q.qid).arg(a.value)};
        if (a.key == Key::AnsSel && a.value != 0 && !answers.contains(a.value))
            return Refusal{a.line, QStringLiteral("question %1 has no answer %2").arg(q.qid).arg(a.value)};
        if (orderLimit && a.key == Key::AnsRand && (a.value < 0 || a.value > *orderLimit))
            return Refusal{a.line, QStringLiteral("\"ansrand\" is out of range (0 to %1)").arg(*orderLimit)};
    }
    return std::nullopt;
}

}  // namespace ResultFile

/*
 * Builds the bank formats of text drag-and-drop, text fill-in, picture fill-in and hotspot
 * questions as KindFormat values, each pairing a check lambda that gathers error strings with a
 * write lambda that adds the kind's rows for one question. The text kinds run the question text
 * through blanked, which lifts out the [[...]] answers in order and leaves kMarker in each place;
 * their writes then store that marked text as QName. The picture kinds read their picture, size
 * and box or region lines from kindLines through values and numbers. Each write takes check's
 * empty result as given: it calls first() and indexes parsed numbers without testing them.
 */
#include "kinds/dragfill.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace Bank {
namespace {

// Stands for each blank in the stored text; blankChecks refuses its first three characters in the
// source text.
const QString kMarker = QStringLiteral("***************");

// Binds the values by position from 0 and executes; on failure the driver's message goes into
// *error and false is returned, so every caller stops at the first failing statement.
bool run(QSqlDatabase db, const QString& sql, const QVariantList& values, QString* error) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    if (q.exec()) return true;
    *error = q.lastError().text();
    return false;
}

// Values of every kind line with this key, in written order; two "tile" lines give two entries,
// none gives an empty list.
QStringList values(const Question& q, const char* key) {
    QStringList out;
    for (const KindLine& l : q.kindLines)
        if (l.key == QLatin1String(key)) out << l.value;
    return out;
}

// Whole numbers split by blanks; empty when one is not a number or too few.
QList<int> numbers(const QString& value, int count, QString* rest = nullptr) {
    // Only the first count parts must parse; rest gets the parts after them joined by single
    // blanks, e.g. "10 20 30 40 New  York" with count 4 gives 10, 20, 30, 40 and rest "New York",
    // while "10 x" or a lone "10" with count 2 gives an empty list.
    const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
    QList<int> out;
    for (int i = 0; i < count && i < parts.size(); ++i) {
        bool ok = false;
        const int n = parts[i].toInt(&ok);
        if (!ok) return {};
        out << n;
    }
    // Too few parts leave out shorter than count, which counts as a failure.
    if (out.size() != count) return {};
    if (rest) *rest = parts.mid(count).join(u' ');
    return out;
}

// Rules shared by all four kinds: no '*' or '-' options, the exhibit left at its "NA" default, and
// no plain verify lines.
QStringList common(const Question& q) {
    QStringList e;
    if (!q.options.isEmpty()) e << QStringLiteral("options belong to single and multiple choice");
    if (q.exhibit != QLatin1String("NA")) e << QStringLiteral("this kind cannot show an exhibit picture");
    if (!q.verifies.isEmpty()) e << QStringLiteral("use verify-blank on this kind");
    return e;
}

QStringList blankChecks(const Question& q, const BlankedText& b) {
    QStringList e = common(q);
    if (b.answers.isEmpty()) e << QStringLiteral("the text has no blank [[...]]");
    if (q.text.contains(kMarker.left(3))) e << QStringLiteral("the text holds '***' outside a blank");
    // A toInt that fails gives 0, which k < 1 refuses; with two blanks, "2 equals x" passes, while
    // "3 equals x" or a bare "2" fails.
    for (const QString& v : values(q, "verify-blank")) {
        const int k = v.section(u' ', 0, 0).toInt();
        if (k < 1 || k > b.answers.size() || v.section(u' ', 1).trimmed().isEmpty())
            e << QStringLiteral("verify-blank %1: expected <blank number> <check> <argument>").arg(v);
    }
    return e;
}

// Overwrites the Questions row's QName with the marked text, so the stored question never shows
// the [[...]] answers.
bool setText(QSqlDatabase db, const Question& q, const QString& text, QString* error) {
    return run(db, QStringLiteral("UPDATE Questions SET QName = ? WHERE QId = ?"), {text, q.qid}, error);
}

// The size line and the picture: both needed by the picture kinds.
QStringList pictureChecks(const Question& q, QList<int>* size) {
    QStringList e = common(q);
    if (values(q, "picture").size() != 1) e << QStringLiteral("needs one 'picture' line");
    const QStringList s = values(q, "size");
    *size = s.size() == 1 ? numbers(s.first(), 2) : QList<int>();
    if (size->isEmpty() || size->at(0) <= 0 || size->at(1) <= 0) e << QStringLiteral("needs one 'size <width> <height>' line in twips");
    return e;
}

}  // namespace

// The lazy .*? keeps "[[a]] or [[b]]" as two answers "a" and "b" rather than one; "The [[ cat ]]
// sat" gives answers ["cat"] and text "The " + kMarker + " sat", the answer trimmed but the text
// around it kept.
BlankedText blanked(const QString& source) {
    static const QRegularExpression blank(QStringLiteral("\\[\\[(.*?)\\]\\]"));
    BlankedText out;
    out.text = source;
    auto it = blank.globalMatch(source);
    while (it.hasNext()) out.answers << it.next().captured(1).trimmed();
    // Replacing with the same pattern puts the k-th marker where answers[k - 1] was, so marker
    // order and answer order agree.
    out.text.replace(blank, kMarker);
    return out;
}

KindFormat dragTextFormat() {
    KindFormat f;
    f.keywords = {QStringLiteral("tile"), QStringLiteral("verify-blank")};
    f.check = [](const Question& q) {
        const BlankedText b = blanked(q.text);
        QStringList e = blankChecks(q, b);
        // Offered tiles are the blank answers followed by the extra tile lines; with 3 blanks and
        // 10 tiles there are 13, one over the limit, and a tile equal to a blank's answer counts
        // as a repeat.
        const QStringList offered = b.answers + values(q, "tile");
        if (offered.size() > 12) e << QStringLiteral("%1 tiles offered, twelve at most").arg(offered.size());
        if (QSet<QString>(offered.begin(), offered.end()).size() != offered.size()) e << QStringLiteral("a tile text is offered twice");
        return e;
    };
    // Blank k expects its own row k; the further tiles follow.
    f.write = [](QSqlDatabase db, const Question& q, QString* error) {
        const BlankedText b = blanked(q.text);
        if (!setText(db, q, b.text, error)) return false;
        const QStringList offered = b.answers + values(q, "tile");
        for (int i = 0; i < offered.size(); ++i) {
            const int n = i + 1;
            // With two blanks and one extra tile, rows get AnsSrNo 1, 2, 3 and dispcoranssrno 1,
            // 2, 0.
            if (!run(db,
                     QStringLiteral("INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsSel, AnsRnd, dispcoranssrno, AnsCtlVisible) "
                                    "VALUES (?, ?, ?, 0, 0, ?, 1)"),
                     {q.qid, n, offered[i], i < b.answers.size() ? n : 0}, error))
                return false;
        }
        return true;
    };
    return f;
}

KindFormat fillTextFormat() {
    KindFormat f;
    f.keywords = {QStringLiteral("verify-blank")};
    f.check = [](const Question& q) { return blankChecks(q, blanked(q.text)); };
    f.write = [](QSqlDatabase db, const Question& q, QString* error) {
        const BlankedText b = blanked(q.text);
        if (!setText(db, q, b.text, error)) return false;
        // One FillNBlankType1 row per blank, AnsSrNo counting from 1 in text order.
        for (int i = 0; i < b.answers.size(); ++i)
            if (!run(db, QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (?, ?, ?, 1)"),
                     {q.qid, i + 1, b.answers[i]}, error))
                return false;
        return true;
    };
    return f;
}

KindFormat fillPictureFormat() {
    KindFormat f;
    f.keywords = {QStringLiteral("picture"), QStringLiteral("size"), QStringLiteral("box")};
    f.check = [](const Question& q) {
        QList<int> size;
        QStringList e = pictureChecks(q, &size);
        const QStringList boxes = values(q, "box");
        if (boxes.isEmpty() || boxes.size() > 12) e << QStringLiteral("%1 boxes, one to twelve are shown").arg(boxes.size());
        for (const QString& b : boxes) {
            QString answer;
            // The answer is all that follows the four numbers, so it may hold blanks; with size
            // 3000 2000, box "2500 0 600 300 x" fails because 2500 + 600 exceeds 3000.
            const QList<int> r = numbers(b, 4, &answer);
            if (r.isEmpty() || answer.isEmpty()) e << QStringLiteral("box %1: expected <left> <top> <width> <height> <answer>").arg(b);
            else if (size.size() == 2 && (r[0] < 0 || r[1] < 0 || r[0] + r[2] > size[0] || r[1] + r[3] > size[1]))
                e << QStringLiteral("box %1 does not lie inside the picture").arg(b);
        }
        return e;
    };
    f.write = [](QSqlDatabase db, const Question& q, QString* error) {
        const QList<int> size = numbers(values(q, "size").first(), 2);
        if (!run(db, QStringLiteral("INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (?, ?)"), {q.qid, values(q, "picture").first()}, error))
            return false;
        // A PictureBox row at 0, 0 covering the whole size comes first, then one TextBox row per
        // box.
        if (!run(db, QStringLiteral("INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) "
                                    "VALUES (?, 'PictureBox', 1, 0, 0, ?, ?)"),
                 {q.qid, size[0], size[1]}, error))
            return false;
        const QStringList boxes = values(q, "box");
        for (int i = 0; i < boxes.size(); ++i) {
            QString answer;
            const QList<int> r = numbers(boxes[i], 4, &answer);
            // The columns take top before left, hence r[1] before r[0]; the box's Coordinates1 row
            // and its FillNBlankType2 answer row share the box's place in written order, AnsSrNo i
            // + 1.
            if (!run(db, QStringLiteral("INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) "
                                        "VALUES (?, 'TextBox', 1, ?, ?, ?, ?)"),
                     {q.qid, r[1], r[0], r[2], r[3]}, error) ||
                !run(db, QStringLiteral("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (?, ?, ?, 1)"),
                     {q.qid, i + 1, answer}, error))
                return false;
        }
        return true;
    };
    return f;
}

KindFormat hotspotFormat() {
    KindFormat f;
    f.keywords = {QStringLiteral("picture"), QStringLiteral("size"), QStringLiteral("region")};
    f.check = [](const Question& q) {
        QList<int> size;
        QStringList e = pictureChecks(q, &size);
        const QStringList region = values(q, "region");
        // The region is written as left, top, right, bottom; with size 4000 3000, "100 200 100
        // 500" fails because left is not below right.
        const QList<int> r = region.size() == 1 ? numbers(region.first(), 4) : QList<int>();
        if (r.isEmpty()) e << QStringLiteral("needs one 'region <left> <top> <right> <bottom>' line in twips");
        else if (size.size() == 2 && (r[0] < 0 || r[1] < 0 || r[0] >= r[2] || r[1] >= r[3] || r[2] > size[0] || r[3] > size[1]))
            e << QStringLiteral("the region does not lie inside the picture");
        return e;
    };
    f.write = [](QSqlDatabase db, const Question& q, QString* error) {
        const QList<int> size = numbers(values(q, "size").first(), 2);
        const QList<int> r = numbers(values(q, "region").first(), 4);
        // The PictureBox row carries the picture path and size, the Image row the region with path
        // 'NA'; && skips the second insert once the first fails, leaving its message in *error.
        return run(db, QStringLiteral("INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) "
                                      "VALUES (?, 'PictureBox', ?, 0, 0, ?, ?)"),
                   {q.qid, values(q, "picture").first(), size[0], size[1]}, error) &&
               run(db, QStringLiteral("INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) "
                                      "VALUES (?, 'Image', 'NA', ?, ?, ?, ?)"),
                   {q.qid, r[1], r[0], r[2], r[3]}, error);
    };
    return f;
}

}  // namespace Bank

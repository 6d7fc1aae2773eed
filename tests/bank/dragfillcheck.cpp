// The check of the text drag-and-drop, fill-in and hotspot questions of a bank:
// what the kinds' display and rules rely on, measured with the kinds' own layout.

#include "bankcheck.h"
#include "bankrows.h"

#include "platform/fonts.h"
#include "platform/twips.h"
#include "questions/interactive/blanktext.h"
#include "questions/interactive/dragtextpanel.h"
#include "questions/interactive/filltextpanel.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace BankCheck {
namespace {

QString who(int qid) { return QStringLiteral("question %1: ").arg(qid); }

// Rows of (number, text, expected or shown flag) per question of a table.
struct Row {
    int number = 0;
    QString text;
    int expects = 0;
    bool shown = false;
};

QMap<int, QList<Row>> rowsOf(QSqlDatabase db, const QString& sql, QStringList* out) {
    QMap<int, QList<Row>> rows;
    each(db, sql, out, [&](const QSqlQuery& q) {
        rows[q.value(0).toInt()].push_back({q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt(), q.value(4).toInt() == 1});
    });
    return rows;
}

// The picture must exist at the size its row declares, so twips keep their meaning.
void checkPicture(const QString& programDir, int qid, const QString& path, double width, double height, QStringList* out) {
    const QImageReader reader(programDir + u'/' + path);
    const QSize size = reader.size();
    if (!QFileInfo::exists(programDir + u'/' + path) || !size.isValid())
        *out << who(qid) + QStringLiteral("picture '%1' cannot be read").arg(path);
    else if (size != Twips::size(int(width), int(height)))
        *out << who(qid) + QStringLiteral("picture '%1' is %2 x %3 pixels, its row declares %4 x %5")
                               .arg(path).arg(size.width()).arg(size.height()).arg(Twips::px(int(width))).arg(Twips::px(int(height)));
}

}  // namespace

QStringList dragFillProblems(QSqlDatabase db, const QString& programDir) {
    Platform::installFontSubstitutions();
    QStringList out;
    QMap<int, QString> texts;
    QMap<int, QString> types;
    each(db,
         QStringLiteral("SELECT QId, QType, QName, ExhibitPath FROM Questions WHERE QType IN ('DT', 'F1', 'F2', 'HS') ORDER BY QId"),
         &out, [&](const QSqlQuery& q) {
             const int qid = q.value(0).toInt();
             types.insert(qid, q.value(1).toString());
             texts.insert(qid, q.value(2).toString());
             if (q.value(3).toString() != QLatin1String("NA")) out << who(qid) + QStringLiteral("has an exhibit picture, which its kind cannot show");
         });

    // "DT": blanks 1..B each expecting its own number, offered rows 1..n (n <= 12),
    // distinct texts; the lines fit the panel and the tiles four rows.
    const auto drag = rowsOf(db, QStringLiteral("SELECT QID, AnsSrNo, Answer, dispcoranssrno, AnsCtlVisible FROM dragdroptype "
                                                "ORDER BY QID, AnsSrNo"),
                             &out);
    const QSize tileFrame = Twips::size(11295, 2415);
    const int dragFrame = Twips::px(11325);
    for (auto it = types.cbegin(); it != types.cend(); ++it) {
        const int qid = it.key();
        const QString& text = texts[qid];
        const int blanks = BlankText::countBlanks(text);
        if (it.value() == QLatin1String("DT")) {
            const QList<Row> rows = drag.value(qid);
            QList<int> expecting, offered;
            QStringList captions;
            for (const Row& r : rows) {
                if (r.expects != 0) {
                    expecting << r.number;
                    if (r.expects != r.number) out << who(qid) + QStringLiteral("blank %1 expects answer %2, not its own").arg(r.number).arg(r.expects);
                }
                if (r.shown) {
                    offered << r.number;
                    captions << QStringLiteral("  ") + r.text + QStringLiteral("  ");
                }
            }
            QList<int> oneToB, oneToN;
            for (int k = 1; k <= blanks; ++k) oneToB << k;
            for (int k = 1; k <= offered.size(); ++k) oneToN << k;
            if (blanks == 0) out << who(qid) + QStringLiteral("has no blank");
            if (expecting != oneToB) out << who(qid) + QStringLiteral("the blank rows are not 1 to %1").arg(blanks);
            if (offered != oneToN) out << who(qid) + QStringLiteral("the offered rows are not numbered 1 to n");
            if (offered.size() > 12) out << who(qid) + QStringLiteral("offers %1 texts, twelve at most").arg(offered.size());
            if (QSet<QString>(captions.begin(), captions.end()).size() != captions.size()) out << who(qid) + QStringLiteral("offers a text twice");
            const BlankText::Layout l = BlankText::lay(text, DragTextPanel::lineMetrics(dragFrame));
            const BlankText::Metrics m = DragTextPanel::lineMetrics(dragFrame);
            for (const BlankText::Row& r : l.rows)
                if (Twips::px(840) + m.width(r.text.trimmed()) > Twips::px(11040))
                    out << who(qid) + QStringLiteral("line '%1' does not fit the panel").arg(r.text.trimmed());
            int tileHeight = 0;
            const QVector<QPoint> tiles = DragTextPanel::tilePlaces(captions, tileFrame, &tileHeight);
            for (const QPoint& p : tiles)
                if (p.y() + tileHeight > Twips::px(1800)) out << who(qid) + QStringLiteral("the tiles need more than four rows");
        } else if (it.value() == QLatin1String("F1")) {
            const BlankText::Metrics m = FillTextPanel::lineMetrics();
            for (const BlankText::Row& r : BlankText::lay(text, m).rows)
                if (Twips::px(1560) + m.width(r.text.trimmed()) > Twips::px(10920))
                    out << who(qid) + QStringLiteral("line '%1' does not fit the panel").arg(r.text.trimmed());
        }
    }

    // "F1": one shown row per marker, numbered 1..B.
    const auto fill1 = rowsOf(db, QStringLiteral("SELECT QID, AnsSrNo, Answer, 0, AnsCtlVisible FROM FillNBlankType1 ORDER BY QID, AnsSrNo"),
                              &out);
    // "F2": at most twelve boxes, one per shown row, inside the picture, the picture at its size.
    const auto fill2 = rowsOf(db, QStringLiteral("SELECT QID, AnsSrNo, Answer, 0, CtlVisible FROM FillNBlankType2 ORDER BY QID, AnsSrNo"),
                              &out);
    for (auto it = types.cbegin(); it != types.cend(); ++it) {
        const int qid = it.key();
        if (it.value() == QLatin1String("F1")) {
            QList<int> shown, oneToB;
            for (const Row& r : fill1.value(qid))
                if (r.shown) shown << r.number;
            for (int k = 1; k <= BlankText::countBlanks(texts[qid]); ++k) oneToB << k;
            if (oneToB.isEmpty()) out << who(qid) + QStringLiteral("has no blank");
            if (shown != oneToB) out << who(qid) + QStringLiteral("has %1 shown rows for %2 blanks").arg(shown.size()).arg(oneToB.size());
        } else if (it.value() == QLatin1String("F2")) {
            int shown = 0;
            for (const Row& r : fill2.value(qid)) shown += r.shown ? 1 : 0;
            QList<QRectF> boxes;
            QSizeF size;
            int sizes = 0;
            each(db, QStringLiteral("SELECT CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates1 WHERE Qid = ? AND CtlVisible = 1 ORDER BY rowid"),
                 {qid}, &out, [&](const QSqlQuery& q) {
                     const QRectF r(q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble());
                     if (q.value(0).toString() == QLatin1String("TextBox")) boxes << r;
                     else if (q.value(0).toString() == QLatin1String("PictureBox") && sizes++ == 0) size = r.size();
                 });
            if (boxes.size() > 12) out << who(qid) + QStringLiteral("has %1 boxes, twelve at most").arg(boxes.size());
            if (boxes.size() != shown) out << who(qid) + QStringLiteral("has %1 boxes for %2 shown rows").arg(boxes.size()).arg(shown);
            if (sizes == 0) out << who(qid) + QStringLiteral("has no picture size row");
            for (const QRectF& b : boxes)
                if (!QRectF(QPointF(0, 0), size).contains(b)) out << who(qid) + QStringLiteral("a box lies outside the picture");
            std::optional<QString> path;
            each(db, QStringLiteral("SELECT ImgPathType1 FROM Type1ImagePath WHERE Qid = ? ORDER BY rowid"), {qid}, &out,
                 [&](const QSqlQuery& q) {
                     if (!path) path = q.value(0).toString();
                 });
            if (path) checkPicture(programDir, qid, *path, size.width(), size.height(), &out);
            else out << who(qid) + QStringLiteral("has no picture row");
        } else if (it.value() == QLatin1String("HS")) {
            // Both rows; the region, right and bottom as edges, inside the picture.
            std::optional<QRectF> picture, region;
            QString path;
            each(db, QStringLiteral("SELECT CtlType, CtlPath, CtlLeft, CtlTop, CtlWidth, CtlHeight FROM ImgCoord WHERE Qid = ? ORDER BY rowid"),
                 {qid}, &out, [&](const QSqlQuery& q) {
                     const double l = q.value(2).toDouble(), t = q.value(3).toDouble(), w = q.value(4).toDouble(), h = q.value(5).toDouble();
                     if (q.value(0).toString() == QLatin1String("PictureBox") && !picture) {
                         picture = QRectF(0, 0, w, h);
                         path = q.value(1).toString();
                     } else if (q.value(0).toString() == QLatin1String("Image") && !region) {
                         region = QRectF(QPointF(l, t), QPointF(w, h));
                     }
                 });
            if (!picture || !region) {
                out << who(qid) + QStringLiteral("needs a \"PictureBox\" and an \"Image\" row");
                continue;
            }
            if (region->width() <= 0 || region->height() <= 0 || !picture->contains(*region))
                out << who(qid) + QStringLiteral("the region does not lie inside the picture");
            checkPicture(programDir, qid, path, picture->width(), picture->height(), &out);
        }
    }
    return out;
}

}  // namespace BankCheck

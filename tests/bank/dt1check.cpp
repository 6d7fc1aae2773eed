#include "dt1check.h"

#include "bankrows.h"

#include <QImageReader>
#include <QRect>
#include <QSet>
#include <QSqlQuery>
#include <QVector>

namespace BankCheck {
namespace {

constexpr int kMaxSlots = 12;
constexpr int kTwipsPerPixel = 15;

}  // namespace

QStringList pictureDragProblems(QSqlDatabase db, const QString& programDir) {
    QStringList out;
    QVector<int> qids;
    each(db, QStringLiteral("SELECT QId FROM Questions WHERE QType = 'DT1' ORDER BY QId"), &out,
         [&](const QSqlQuery& q) { qids << q.value(0).toInt(); });
    for (int qid : qids) {
        const QString p = QStringLiteral("question %1: ").arg(qid);
        QSize picture;
        int pictureRows = 0;
        each(db, QStringLiteral("SELECT ImgPathType1, conf_filepath FROM Type1ImagePath WHERE Qid = ? ORDER BY rowid"), {qid}, &out,
             [&](const QSqlQuery& q) {
                 if (++pictureRows > 1) return;
                 const QString path = q.value(0).toString();
                 picture = QImageReader(programDir + u'/' + path).size();
                 if (!picture.isValid()) out << p + QStringLiteral("picture '%1' cannot be read").arg(path);
                 if (q.value(1).toString() != QLatin1String("NA")) out << p + QStringLiteral("exhibit is not NA");
             });
        if (pictureRows != 1) out << p + QStringLiteral("has %1 picture rows").arg(pictureRows);
        QVector<int> expected;
        QSet<QString> texts;
        each(db, QStringLiteral("SELECT AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno FROM DragDropType1 WHERE QID = ? ORDER BY AnsSrNo"),
             {qid}, &out, [&](const QSqlQuery& q) {
                 const int k = int(expected.size()) + 1;
                 if (q.value(0).toInt() != k) out << p + QStringLiteral("answer %1 where %2 belongs").arg(q.value(0).toInt()).arg(k);
                 const QString text = q.value(1).toString().trimmed();
                 if (text.isEmpty() || text == QLatin1String("NA")) out << p + QStringLiteral("answer %1: no text").arg(k);
                 else if (texts.contains(text)) out << p + QStringLiteral("answer '%1' appears twice").arg(text);
                 texts.insert(text);
                 if (q.value(2).toInt() != 1) out << p + QStringLiteral("answer %1 is not offered").arg(k);
                 expected << q.value(3).toInt();
             });
        const int n = int(expected.size());
        if (n == 0) out << p + QStringLiteral("has no answer");
        if (n > kMaxSlots) out << p + QStringLiteral("has %1 answers, at most %2 fit").arg(n).arg(kMaxSlots);
        QVector<QRect> places;
        each(db, QStringLiteral("SELECT CtlLeft, CtlTop, CtlWidth, CtlHeight FROM Coordinates "
                                "WHERE Qid = ? AND Ctltype = 'Label' AND CtlVisible = 1 ORDER BY rowid"),
             {qid}, &out, [&](const QSqlQuery& q) {
                 places << QRect(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt());
             });
        const int count = int(places.size());
        if (count == 0) out << p + QStringLiteral("has no placeholder");
        if (count > n) out << p + QStringLiteral("has %1 placeholders for %2 answers").arg(count).arg(n);
        for (int k = 1; k <= n; ++k) {
            const int belongs = expected[k - 1];
            if (k <= count && (belongs < 1 || belongs > n))
                out << p + QStringLiteral("placeholder %1 names answer %2, which does not exist").arg(k).arg(belongs);
            if (k > count && belongs != 0) out << p + QStringLiteral("answer row %1 has no placeholder but names answer %2").arg(k).arg(belongs);
        }
        const QRect area(QPoint(0, 0), picture * kTwipsPerPixel);
        for (int i = 0; i < count; ++i) {
            if (places[i].isEmpty()) out << p + QStringLiteral("placeholder %1 has no size").arg(i + 1);
            else if (picture.isValid() && !area.contains(places[i])) out << p + QStringLiteral("placeholder %1 lies outside the picture").arg(i + 1);
            for (int j = 0; j < i; ++j)
                if (places[i].intersects(places[j])) out << p + QStringLiteral("placeholders %1 and %2 overlap").arg(j + 1).arg(i + 1);
        }
    }
    return out;
}

}  // namespace BankCheck

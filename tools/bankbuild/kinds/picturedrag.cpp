// Picture drag-and-drop ("DT1") in the bank source: the picture, the numbered
// answers, and per placeholder its rectangle on the picture and its answer.
//
//   picture exhibits/NAME.png
//   answer 1 <text>                          numbered 1, 2, 3 ... in the order written
//   place <answer> <left> <top> <width> <height>   picture pixels; placeholders 1, 2, 3 ... in order

#include "bankformat.h"
#include "kinds/picturedrag.h"

#include <QRect>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace Bank {
namespace {

// checkQuestion reports more answer lines than this.
constexpr int kMaxAnswers = 12;
// Place rectangles are written in picture pixels and stored in twips; "place 1 10 20 100 40" is
// stored as top 300, left 150, width 1500, height 600.
constexpr int kTwipsPerPixel = 15;

struct Place {
    int answer = 0;
    QRect rect;
};

struct Parsed {
    QString picture;
    QStringList answers;  // answer k is element k - 1
    QVector<Place> places;
    // Parse errors land here and checkQuestion appends its own.
    QStringList errors;
};

Parsed parse(const Question& q) {
    Parsed p;
    for (const KindLine& l : q.kindLines) {
        const QStringList f = l.value.split(u' ', Qt::SkipEmptyParts);
        if (l.key == QLatin1String("picture")) {
            // A second picture line is reported, but the last one read is kept.
            if (!p.picture.isEmpty()) p.errors << QStringLiteral("%1: a second picture").arg(l.where);
            p.picture = l.value;
        } else if (l.key == QLatin1String("answer")) {
            bool ok = false;
            const int n = f.value(0).toInt(&ok);
            const QString text = l.value.section(u' ', 1).trimmed();
            // A misnumbered answer is reported yet still appended, so answer k stays element k - 1
            // by position.
            if (!ok || n != p.answers.size() + 1)
                p.errors << QStringLiteral("%1: answers are numbered 1, 2, 3 ... in order").arg(l.where);
            if (text.isEmpty() || text == QLatin1String("NA")) p.errors << QStringLiteral("%1: answer without text").arg(l.where);
            p.answers << text;
        } else if (l.key == QLatin1String("place")) {
            QVector<int> v;
            for (const QString& s : f) {
                bool ok = false;
                v << s.toInt(&ok);
                // A non-numeric field becomes -1 so the range test below refuses it; the answer
                // number itself is left to checkQuestion.
                if (!ok) v.back() = -1;
            }
            if (v.size() != 5 || v[1] < 0 || v[2] < 0 || v[3] <= 0 || v[4] <= 0) {
                p.errors << QStringLiteral("%1: expected: place <answer> <left> <top> <width> <height>").arg(l.where);
                continue;
            }
            p.places.push_back({v[0], QRect(v[1], v[2], v[3], v[4])});
        }
    }
    return p;
}

QStringList checkQuestion(const Question& q) {
    Parsed p = parse(q);
    QStringList& e = p.errors;
    if (!q.options.isEmpty()) e << QStringLiteral("a picture question has answers and places, not options");
    if (p.picture.isEmpty()) e << QStringLiteral("picture missing");
    if (p.answers.isEmpty()) e << QStringLiteral("no answer");
    if (p.answers.size() > kMaxAnswers) e << QStringLiteral("more than %1 answers").arg(kMaxAnswers);
    if (QSet<QString>(p.answers.begin(), p.answers.end()).size() != p.answers.size()) e << QStringLiteral("an answer text appears twice");
    if (p.places.isEmpty()) e << QStringLiteral("no place");
    // Places may be fewer than answers; answers beyond the last place are written with no
    // placeholder.
    if (p.places.size() > p.answers.size()) e << QStringLiteral("more places than answers");
    for (int i = 0; i < p.places.size(); ++i) {
        if (p.places[i].answer < 1 || p.places[i].answer > p.answers.size())
            e << QStringLiteral("place %1 names answer %2, which does not exist").arg(i + 1).arg(p.places[i].answer);
        // QRect edges are inclusive, so places at left 0 width 10 and left 10 do not overlap,
        // while one at left 9 does.
        for (int j = 0; j < i; ++j)
            if (p.places[i].rect.intersects(p.places[j].rect)) e << QStringLiteral("places %1 and %2 overlap").arg(j + 1).arg(i + 1);
    }
    return e;
}

bool writeRows(QSqlDatabase db, const Question& q, QString* error) {
    const Parsed p = parse(q);
    auto run = [&](const QString& sql, const QVariantList& values) {
        QSqlQuery s(db);
        s.prepare(sql);
        for (int i = 0; i < values.size(); ++i) s.bindValue(i, values[i]);
        if (s.exec()) return true;
        *error = s.lastError().text();
        return false;
    };
    // The question text goes with the picture path into Type1ImagePath.
    if (!run(QStringLiteral("INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (?, ?, ?, 'NA')"),
             {q.qid, p.picture, q.text}))
        return false;
    // Row k is answer k and stands for placeholder k.
    for (int k = 1; k <= p.answers.size(); ++k) {
        // With three answers and places naming answers 2 then 1, rows 1, 2, 3 get Dispcoranssrno
        // 2, 1, 0.
        const int belongs = k <= p.places.size() ? p.places[k - 1].answer : 0;
        if (!run(QStringLiteral("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsSel, AnsRnd) "
                                "VALUES (?, ?, ?, 1, ?, 0, 0)"),
                 {q.qid, k, p.answers[k - 1], belongs}))
            return false;
    }
    for (const Place& place : p.places) {
        const QRect& r = place.rect;
        // One Label row per place in written order, top before left as the columns run.
        if (!run(QStringLiteral("INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) "
                                "VALUES (?, 'Label', 1, ?, ?, ?, ?)"),
                 {q.qid, r.top() * kTwipsPerPixel, r.left() * kTwipsPerPixel, r.width() * kTwipsPerPixel,
                  r.height() * kTwipsPerPixel}))
            return false;
    }
    return true;
}

}  // namespace

KindFormat pictureDragFormat() {
    return {{QStringLiteral("picture"), QStringLiteral("answer"), QStringLiteral("place")}, &checkQuestion, &writeRows};
}

}  // namespace Bank

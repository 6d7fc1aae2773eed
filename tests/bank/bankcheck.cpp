#include "bankcheck.h"

#include "bankformat.h"
#include "bankrows.h"
#include "dt1check.h"
#include "exam/examdata.h"
#include "setup/examsetup.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <numeric>
#include <utility>

namespace BankCheck {
namespace {

bool blank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A path named in the bank must be relative, written with "/", and lead to a file
// inside the program folder.
QString pathProblem(const QString& programDir, const QString& path) {
    if (path.contains(u'\\')) return QStringLiteral("path '%1' is written with '\\'").arg(path);
    if (QDir::isAbsolutePath(path)) return QStringLiteral("path '%1' is not relative to the program folder").arg(path);
    const QString root = QFileInfo(programDir).canonicalFilePath();
    const QFileInfo file(programDir + u'/' + path);
    if (!file.isFile()) return QStringLiteral("file '%1' does not exist in the program folder").arg(path);
    if (!file.canonicalFilePath().startsWith(root + u'/'))
        return QStringLiteral("path '%1' leads outside the program folder").arg(path);
    return {};
}

// The number of ways to pick k of n options.
qint64 choose(int n, int k) {
    qint64 r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// More than `percent` of `total`, and more than the least that spreading `total`
// questions over `places` positions or sets would leave on one of them.
bool tooMany(int count, int total, int percent, qint64 places) {
    const qint64 least = (total + places - 1) / places;
    return qint64(count) * 100 > qint64(percent) * total && count > least;
}

// "1", "1 and 2", "1, 3 and 5".
QString positionList(const QList<int>& positions) {
    QStringList parts;
    for (int p : positions) parts << QString::number(p);
    const QString last = parts.takeLast();
    return parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

}  // namespace

QStringList problems(QSqlDatabase db, const QString& programDir, Stats* stats) {
    QStringList out;
    Stats s;
    auto qid = [](const QSqlQuery& q) { return QStringLiteral("question %1: ").arg(q.value(0).toInt()); };

    // Question rows: codes, texts, category, exhibit.
    each(db,
         QStringLiteral("SELECT q.QId, q.QName, q.DiffLevel, q.QType, q.ExhibitPath, q.Expln, q.CatInd, c.\"Index\" "
                        "FROM Questions q LEFT JOIN Categories c ON c.\"Index\" = q.CatInd ORDER BY q.QId"),
         &out, [&](const QSqlQuery& q) {
             const QString p = qid(q);
             ++s.questions;
             const QString type = q.value(3).toString();
             const QString level = q.value(2).toString();
             if (type == QLatin1String("S")) ++s.single;
             else if (type == QLatin1String("M")) ++s.multi;
             else if (Bank::kindFormat(type)) ++s.otherKinds[type];
             else out << p + QStringLiteral("type '%1' is neither S nor M").arg(type);
             if (level != QLatin1String("B") && level != QLatin1String("I") && level != QLatin1String("E"))
                 out << p + QStringLiteral("level '%1' is not B, I or E").arg(level);
             if (blank(q.value(1)) || q.value(1).toString() == QLatin1String("NA")) out << p + QStringLiteral("no question text");
             if (blank(q.value(5))) out << p + QStringLiteral("explanation is empty (NA when there is none)");
             if (q.value(7).isNull()) out << p + QStringLiteral("category %1 does not exist").arg(q.value(6).toInt());
             else s.levelsByCategory[q.value(6).toInt()].insert(level);
             const QString exhibit = q.value(4).toString();
             if (blank(q.value(4))) {
                 out << p + QStringLiteral("exhibit path is empty (NA when there is none)");
             } else if (exhibit != QLatin1String("NA")) {
                 const QString why = pathProblem(programDir, exhibit);
                 if (!why.isEmpty()) out << p + why;
                 if (!ExamData::isMovieExhibit(exhibit)) {
                     ++s.withExhibit;
                 } else {
                     ++s.withMovie;
                     // The one movie format the bank ships, played wherever the program runs.
                     if (QFileInfo(exhibit).suffix() != QLatin1String("webm"))
                         out << p + QStringLiteral("movie '%1' is not a WebM file (.webm)").arg(exhibit);
                 }
             }
         });
    s.categoriesInUse = int(s.levelsByCategory.size());

    // Options per question: how many, how many correct.
    each(db,
         QStringLiteral("SELECT q.QId, q.QType, COUNT(a.QId), "
                        "COALESCE(SUM(CASE WHEN a.CorrectAns = 1 THEN 1 ELSE 0 END), 0) "
                        "FROM Questions q LEFT JOIN Answers a ON a.QId = q.QId GROUP BY q.QId ORDER BY q.QId"),
         &out, [&](const QSqlQuery& q) {
             const QString p = qid(q);
             const QString type = q.value(1).toString();
             if (Bank::kindFormat(type)) return;  // kinds with their own rows keep no options
             const int options = q.value(2).toInt();
             const int correct = q.value(3).toInt();
             // The other kinds keep their answers in tables of their own, checked by their own checks.
             if (Bank::kindFormat(type)) {
                 if (options > 0) out << p + QStringLiteral("has options, which its kind does not use");
                 return;
             }
             if (options < 2) out << p + QStringLiteral("has %1 option(s), at least two are needed").arg(options);
             if (type == QLatin1String("S") && correct != 1)
                 out << p + QStringLiteral("single choice with %1 correct options").arg(correct);
             if (type == QLatin1String("M") && correct < 2)
                 out << p + QStringLiteral("multiple choice with %1 correct option(s)").arg(correct);
             if (correct > 0 && correct == options) out << p + QStringLiteral("every option is correct");
         });

    // Option rows themselves.
    each(db,
         QStringLiteral("SELECT a.QId, a.\"Index\", a.Answer, a.CorrectAns, q.QId FROM Answers a "
                        "LEFT JOIN Questions q ON q.QId = a.QId ORDER BY a.QId, a.\"Index\""),
         &out, [&](const QSqlQuery& q) {
             const QString p = qid(q) + QStringLiteral("option %1: ").arg(q.value(1).toInt());
             if (q.value(4).isNull()) out << p + QStringLiteral("belongs to no question");
             if (blank(q.value(2)) || q.value(2).toString() == QLatin1String("NA")) out << p + QStringLiteral("no text");
             const QVariant flag = q.value(3);
             if (flag.isNull() || (flag.toInt() != 0 && flag.toInt() != 1))
                 out << p + QStringLiteral("CorrectAns is '%1', not 0 or 1").arg(flag.toString());
         });
    each(db,
         QStringLiteral("SELECT QId, \"Index\", COUNT(*) FROM Answers GROUP BY QId, \"Index\" HAVING COUNT(*) > 1 "
                        "ORDER BY QId, \"Index\""),
         &out, [&](const QSqlQuery& q) {
             out << qid(q) + QStringLiteral("option index %1 is used %2 times").arg(q.value(1).toInt()).arg(q.value(2).toInt());
         });
    each(db,
         QStringLiteral("SELECT QId, Answer FROM Answers GROUP BY QId, Answer HAVING COUNT(*) > 1 ORDER BY QId, Answer"),
         &out, [&](const QSqlQuery& q) { out << qid(q) + QStringLiteral("option '%1' appears twice").arg(q.value(1).toString()); });

    // Explanation: the text, or "NA" and exactly one HTML page.
    each(db,
         QStringLiteral("SELECT q.QId, q.Expln, (SELECT COUNT(*) FROM tblhtmlfilepath h WHERE h.Qid = q.QId) "
                        "FROM Questions q ORDER BY q.QId"),
         &out, [&](const QSqlQuery& q) {
             const QString p = qid(q);
             const bool na = q.value(1).toString() == QLatin1String("NA");
             const int pages = q.value(2).toInt();
             if (pages > 0) ++s.withHtml;
             if (na && pages == 0) out << p + QStringLiteral("has no explanation (Expln is NA and there is no HTML page)");
             if (!na && pages > 0) out << p + QStringLiteral("has both an explanation text and an HTML page (Expln must be NA)");
             if (pages > 1) out << p + QStringLiteral("has %1 HTML pages, the program shows only one").arg(pages);
         });
    each(db,
         QStringLiteral("SELECT h.Qid, h.HtmlPath, q.QId FROM tblhtmlfilepath h LEFT JOIN Questions q ON q.QId = h.Qid "
                        "ORDER BY h.Qid, h.rowid"),
         &out, [&](const QSqlQuery& q) {
             const QString p = qid(q);
             if (q.value(2).isNull()) out << p + QStringLiteral("HTML page row belongs to no question");
             const QString path = q.value(1).toString();
             if (blank(q.value(1)) || path == QLatin1String("NA")) {
                 out << p + QStringLiteral("HTML page row names no page");
             } else {
                 const QString why = pathProblem(programDir, path);
                 if (!why.isEmpty()) out << p + why;
             }
         });

    each(db, QStringLiteral("SELECT \"Index\", CatName FROM Categories ORDER BY \"Index\""), &out, [&](const QSqlQuery& q) {
        if (blank(q.value(1)) || q.value(1).toString() == QLatin1String("NA"))
            out << QStringLiteral("category %1: no name").arg(q.value(0).toInt());
    });

    // The kinds beyond single and multiple choice.
    out << pictureDragProblems(db, programDir);

    if (stats) *stats = s;
    return out;
}

QStringList spreadProblems(QSqlDatabase db) {
    QStringList out;
    struct Choice {
        QString type;
        int category = 0;
        int options = 0;
        QList<int> correct;  // 1-based places in the order shown
    };
    QList<Choice> questions;
    int current = 0;
    each(db,
         QStringLiteral("SELECT q.QId, q.QType, q.CatInd, a.CorrectAns FROM Questions q JOIN Answers a ON a.QId = q.QId "
                        "ORDER BY q.QId, a.\"Index\""),
         &out, [&](const QSqlQuery& q) {
             if (questions.isEmpty() || q.value(0).toInt() != current) {
                 current = q.value(0).toInt();
                 questions.append({q.value(1).toString(), q.value(2).toInt(), 0, {}});
             }
             Choice& c = questions.last();
             ++c.options;
             if (q.value(3).toInt() == 1) c.correct << c.options;
         });

    // Questions whose correct count is wrong anyway are left to problems().
    using Key = QPair<int, int>;
    QMap<int, QMap<int, int>> single;     // options -> place -> questions
    QMap<Key, QMap<int, int>> byCategory; // (category, options) -> place -> questions
    QMap<Key, QMap<QList<int>, int>> multi;  // (options, correct) -> correct places -> questions
    for (const Choice& c : std::as_const(questions)) {
        if (c.type == QLatin1String("S") && c.correct.size() == 1) {
            ++single[c.options][c.correct.first()];
            ++byCategory[{c.category, c.options}][c.correct.first()];
        } else if (c.type == QLatin1String("M") && c.correct.size() >= 2 && c.correct.size() < c.options) {
            ++multi[{c.options, int(c.correct.size())}][c.correct];
        }
    }
    auto total = [](const auto& counts) {
        int n = 0;
        for (int v : counts) n += v;
        return n;
    };
    for (auto g = single.cbegin(); g != single.cend(); ++g) {
        const int n = total(g.value());
        for (auto p = g.value().cbegin(); p != g.value().cend(); ++p)
            if (tooMany(p.value(), n, kMaxPositionShare, g.key()))
                out << QStringLiteral("single choice with %1 options: option %2 is the correct one in %3 of %4 questions "
                                      "(more than %5 %)")
                           .arg(g.key()).arg(p.key()).arg(p.value()).arg(n).arg(kMaxPositionShare);
    }
    for (auto g = byCategory.cbegin(); g != byCategory.cend(); ++g) {
        const int n = total(g.value());
        for (auto p = g.value().cbegin(); p != g.value().cend(); ++p)
            if (tooMany(p.value(), n, kMaxCategoryPositionShare, g.key().second))
                out << QStringLiteral("category %1, single choice with %2 options: option %3 is the correct one in %4 of %5 "
                                      "questions (more than %6 %)")
                           .arg(g.key().first).arg(g.key().second).arg(p.key()).arg(p.value()).arg(n)
                           .arg(kMaxCategoryPositionShare);
    }
    for (auto g = multi.cbegin(); g != multi.cend(); ++g) {
        const int n = total(g.value());
        for (auto s = g.value().cbegin(); s != g.value().cend(); ++s)
            if (tooMany(s.value(), n, kMaxCorrectSetShare, choose(g.key().first, g.key().second)))
                out << QStringLiteral("multiple choice with %1 options and %2 correct: options %3 are the correct ones in %4 of "
                                      "%5 questions (more than %6 %)")
                           .arg(g.key().first).arg(g.key().second).arg(positionList(s.key())).arg(s.value()).arg(n)
                           .arg(kMaxCorrectSetShare);
    }
    return out;
}

QStringList lengthProblems(QSqlDatabase db) {
    QStringList out;
    struct Choice {
        int qid = 0;
        QString type;
        QList<qsizetype> right, wrong;  // option lengths
    };
    QList<Choice> questions;
    each(db,
         QStringLiteral("SELECT q.QId, q.QType, a.Answer, a.CorrectAns FROM Questions q JOIN Answers a ON a.QId = q.QId "
                        "WHERE q.QType IN ('S', 'M') ORDER BY q.QId, a.\"Index\""),
         &out, [&](const QSqlQuery& q) {
             if (questions.isEmpty() || q.value(0).toInt() != questions.last().qid)
                 questions.append({q.value(0).toInt(), q.value(1).toString(), {}, {}});
             Choice& c = questions.last();
             (q.value(3).toInt() == 1 ? c.right : c.wrong) << q.value(2).toString().trimmed().size();
         });

    struct Tally {
        int total = 0;
        QList<int> longest, clearly;
    };
    QMap<QString, Tally> tallies;  // by type
    auto sum = [](const QList<qsizetype>& v) { return std::accumulate(v.cbegin(), v.cend(), qsizetype(0)); };
    for (const Choice& c : std::as_const(questions)) {
        if (c.right.isEmpty() || c.wrong.isEmpty()) continue;  // left to problems()
        if (c.type == QLatin1String("S") && c.right.size() != 1) continue;
        if (c.type == QLatin1String("M") && c.right.size() < 2) continue;
        Tally& t = tallies[c.type];
        ++t.total;
        const qsizetype longestWrong = *std::max_element(c.wrong.cbegin(), c.wrong.cend());
        if (*std::min_element(c.right.cbegin(), c.right.cend()) > longestWrong) t.longest << c.qid;
        // Single choice: against the longest other option; multiple: the averages, cross-multiplied.
        const bool clearly = c.type == QLatin1String("S")
                                 ? c.right.first() * 100 >= longestWrong * (100 + kClearlyLonger)
                                 : sum(c.right) * c.wrong.size() * 100 >= sum(c.wrong) * c.right.size() * (100 + kClearlyLonger);
        if (clearly) t.clearly << c.qid;
    }
    auto ids = [](const QList<int>& qids) {
        QStringList parts;
        for (int id : qids) parts << QString::number(id);
        return parts.join(QStringLiteral(", "));
    };
    for (auto t = tallies.cbegin(); t != tallies.cend(); ++t) {
        const bool single = t.key() == QLatin1String("S");
        const QString kind = single ? QStringLiteral("single choice") : QStringLiteral("multiple choice");
        const QString what = single ? QStringLiteral("the correct option is longer than every other")
                                    : QStringLiteral("the correct options are longer than every wrong one");
        const QString plainly = single ? QStringLiteral("the correct option is at least %1 % longer than every other")
                                             .arg(kClearlyLonger)
                                       : QStringLiteral("the correct options are on average at least %1 % longer than the "
                                                        "wrong ones")
                                             .arg(kClearlyLonger);
        const int n = t.value().total;
        if (qint64(t.value().longest.size()) * 100 > qint64(kMaxLongestShare) * n)
            out << QStringLiteral("%1: %2 in %3 of %4 questions (more than %5 %): %6")
                       .arg(kind, what).arg(t.value().longest.size()).arg(n).arg(kMaxLongestShare).arg(ids(t.value().longest));
        if (qint64(t.value().clearly.size()) * 100 > qint64(kMaxClearlyLongerShare) * n)
            out << QStringLiteral("%1: %2 in %3 of %4 questions (more than %5 %): %6")
                       .arg(kind, plainly).arg(t.value().clearly.size()).arg(n).arg(kMaxClearlyLongerShare)
                       .arg(ids(t.value().clearly));
    }
    return out;
}

QStringList configProblems(QSqlDatabase db) {
    QStringList out;
    int questions = 0;
    each(db, QStringLiteral("SELECT COUNT(*) FROM Questions"), &out, [&](const QSqlQuery& q) { questions = q.value(0).toInt(); });

    // The default row mirrors the row in force column by column ("Def" appended).
    const QStringList columns = {QStringLiteral("ExamName"),  QStringLiteral("Etype"),      QStringLiteral("NofQues"),
                                 QStringLiteral("PassPercentage"), QStringLiteral("MaxScore"), QStringLiteral("MaxTime"),
                                 QStringLiteral("LearnMode"), QStringLiteral("ExamMode"),   QStringLiteral("SimulatorMode"),
                                 QStringLiteral("BeginScore"), QStringLiteral("IntScore"),  QStringLiteral("ExpScore"),
                                 QStringLiteral("Previous"),  QStringLiteral("Review"),     QStringLiteral("Exams")};
    for (const QString& table : {QStringLiteral("AdminConfig"), QStringLiteral("AdminDef")}) {
        const QString suffix = table == QLatin1String("AdminDef") ? QStringLiteral("Def") : QString();
        int rows = 0;
        each(db, QStringLiteral("SELECT \"Index\", %1 FROM %2 ORDER BY \"Index\"").arg(columns.join(suffix + u',') + suffix, table),
             &out, [&](const QSqlQuery& q) {
                 ++rows;
                 const QString p = table + u' ';
                 auto value = [&](const QString& c) { return q.value(int(columns.indexOf(c)) + 1); };
                 auto range = [&](const QString& c, int lo, int hi) {
                     const QVariant v = value(c);
                     if (v.isNull() || v.toInt() < lo || v.toInt() > hi)
                         out << p + QStringLiteral("%1%2 is '%3', not %4 to %5").arg(c, suffix, v.toString()).arg(lo).arg(hi);
                 };
                 if (q.value(0).toInt() != 1) out << p + QStringLiteral("row has Index %1, not 1").arg(q.value(0).toInt());
                 if (blank(value(QStringLiteral("ExamName"))) || value(QStringLiteral("ExamName")).toString() == QLatin1String("NA"))
                     out << p + QStringLiteral("has no exam name");
                 if (value(QStringLiteral("Etype")).toString() != QLatin1String("B"))
                     out << p + QStringLiteral("Etype is '%1', not B").arg(value(QStringLiteral("Etype")).toString());
                 range(QStringLiteral("NofQues"), 60, 60);
                 range(QStringLiteral("PassPercentage"), 1, 100);
                 range(QStringLiteral("MaxScore"), 1, 1000);
                 range(QStringLiteral("MaxTime"), 1, 999);
                 for (const char* flag : {"LearnMode", "ExamMode", "SimulatorMode", "Previous", "Review"})
                     range(QString::fromLatin1(flag), 0, 1);
                 for (const char* weight : {"BeginScore", "IntScore", "ExpScore"}) range(QString::fromLatin1(weight), 0, 1000);
                 if (value(QStringLiteral("LearnMode")).toInt() != 1 && value(QStringLiteral("ExamMode")).toInt() != 1)
                     out << p + QStringLiteral("allows neither learn mode nor exam mode");
                 // The mode window recomputes this at every load; shipping the same value keeps both rows honest.
                 range(QStringLiteral("Exams"), questions / 60, questions / 60);
             });
        if (rows != 1) out << QStringLiteral("%1 holds %2 rows, not one").arg(table).arg(rows);
    }
    int same = 0;
    each(db,
         QStringLiteral("SELECT COUNT(*) FROM AdminConfig c JOIN AdminDef d ON d.\"Index\" = c.\"Index\" WHERE %1")
             .arg([&] {
                 QStringList eq;
                 for (const QString& c : columns) eq << QStringLiteral("c.%1 IS d.%1Def").arg(c);
                 return eq.join(QStringLiteral(" AND "));
             }()),
         &out, [&](const QSqlQuery& q) { same = q.value(0).toInt(); });
    if (same != 1) out << QStringLiteral("AdminDef does not hold the same values as AdminConfig");

    int fonts = 0;
    each(db, QStringLiteral("SELECT font_size FROM user_font ORDER BY rowid"), &out, [&](const QSqlQuery& q) {
        ++fonts;
        if (q.value(0).toInt() < 6 || q.value(0).toInt() > 72)
            out << QStringLiteral("user_font holds the size %1").arg(q.value(0).toString());
    });
    if (fonts != 1) out << QStringLiteral("user_font holds %1 rows, not one").arg(fonts);
    return out;
}

QStringList examMixProblems(QSqlDatabase db) {
    QStringList out;
    int perExam = 0, exams = 0;
    each(db, QStringLiteral("SELECT NofQues, Exams FROM AdminConfig WHERE \"Index\" = 1"), &out, [&](const QSqlQuery& q) {
        perExam = q.value(0).toInt();
        exams = q.value(1).toInt();
    });
    if (perExam < 1) return out << QStringLiteral("AdminConfig gives no exam size");
    QStringList kinds;
    each(db, QStringLiteral("SELECT DISTINCT QType FROM Questions ORDER BY QType"), &out,
         [&](const QSqlQuery& q) { kinds << q.value(0).toString(); });
    // The same block the mode window takes: from the exam's first place, NofQues questions in QId order.
    for (int k = 1; k <= exams; ++k) {
        const int start = ExamSetup::examChoice(k, exams, perExam).start;
        QSet<QString> held;
        int first = 0, last = 0;
        each(db, QStringLiteral("SELECT QId, QType FROM Questions ORDER BY QId LIMIT ? OFFSET ?"), {perExam, start - 1}, &out,
             [&](const QSqlQuery& q) {
                 if (!first) first = q.value(0).toInt();
                 last = q.value(0).toInt();
                 held.insert(q.value(1).toString());
             });
        if (held.isEmpty()) {
            out << QStringLiteral("exam %1 holds no question").arg(k);
            continue;
        }
        QStringList missing;
        for (const QString& kind : std::as_const(kinds))
            if (!held.contains(kind)) missing << kind;
        if (!missing.isEmpty())
            out << QStringLiteral("exam %1 (QIds %2 to %3) lacks %4").arg(k).arg(first).arg(last).arg(missing.join(QStringLiteral(", ")));
    }
    return out;
}

}  // namespace BankCheck

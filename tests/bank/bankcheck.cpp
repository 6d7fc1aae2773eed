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
#include <tuple>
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

namespace {

// A choice as the candidate meets it, its options in the order written: a single- or
// multiple-choice question, or a sub-question of a testlet or simlet.
struct Choice {
    QString id;  // "1030", or "1030 sub 1"
    bool several = false;
    int category = 0;
    QList<qsizetype> lengths;  // of the options, in characters
    QList<int> correct;        // 1-based places of the correct options
    int options() const { return int(lengths.size()); }
};

// What the reports call the choices of one source.
struct Words {
    QString one, several, unit;
};

const Words kQuestionWords{QStringLiteral("single choice"), QStringLiteral("multiple choice"), QStringLiteral("questions")};
const Words kSubWords{QStringLiteral("one-answer sub-questions"), QStringLiteral("several-answer sub-questions"),
                      QStringLiteral("sub-questions")};

// Rows of (id, type, category, option text, correct flag) in shown order, one choice per id.
QList<Choice> readChoices(QSqlDatabase db, const QString& sql, QStringList* out) {
    QList<Choice> choices;
    each(db, sql, out, [&](const QSqlQuery& q) {
        if (choices.isEmpty() || choices.last().id != q.value(0).toString())
            choices.append({q.value(0).toString(), q.value(1).toString() == QLatin1String("M"), q.value(2).toInt(), {}, {}});
        Choice& c = choices.last();
        c.lengths << q.value(3).toString().trimmed().size();
        if (q.value(4).toInt() == 1) c.correct << c.options();
    });
    return choices;
}

QList<Choice> questionChoices(QSqlDatabase db, QStringList* out) {
    return readChoices(db,
                       QStringLiteral("SELECT q.QId, q.QType, q.CatInd, a.Answer, a.CorrectAns FROM Questions q "
                                      "JOIN Answers a ON a.QId = q.QId WHERE q.QType IN ('S', 'M') ORDER BY q.QId, a.\"Index\""),
                       out);
}

// The sub-questions show their options by AnsId, as the panels of both kinds read them.
QList<Choice> subQuestionChoices(QSqlDatabase db, QStringList* out) {
    QString sql;
    for (const auto& [sub, type, ans] : {std::tuple{"Testlet_ScSubQus", "subqtype", "Testlet_ScAns"},
                                         std::tuple{"Simlet_SubQus", "SQtype", "Simlet_Ans"}})
        sql += QStringLiteral("%1SELECT s.Qid AS qid, s.SubQid AS sub, a.AnsId AS ans, s.Qid || ' sub ' || s.SubQid AS id, "
                              "s.%2 AS type, q.CatInd AS category, a.Answer AS answer, a.CorrectAns AS correct FROM %3 s "
                              "JOIN Questions q ON q.QId = s.Qid JOIN %4 a ON a.Qid = s.Qid AND a.SubQid = s.SubQid")
                   .arg(sql.isEmpty() ? QString() : QStringLiteral(" UNION ALL "), QString::fromLatin1(type),
                        QString::fromLatin1(sub), QString::fromLatin1(ans));
    return readChoices(db, QStringLiteral("SELECT id, type, category, answer, correct FROM (%1) ORDER BY qid, sub, ans").arg(sql),
                       out);
}

QStringList spreadOf(const QList<Choice>& choices, const Words& w) {
    QStringList out;
    // Choices whose correct count is wrong anyway are left to the structural checks.
    using Key = QPair<int, int>;
    QMap<int, QMap<int, int>> single;     // options -> place -> choices
    QMap<Key, QMap<int, int>> byCategory; // (category, options) -> place -> choices
    QMap<Key, QMap<QList<int>, int>> multi;  // (options, correct) -> correct places -> choices
    for (const Choice& c : choices) {
        if (!c.several && c.correct.size() == 1) {
            ++single[c.options()][c.correct.first()];
            ++byCategory[{c.category, c.options()}][c.correct.first()];
        } else if (c.several && c.correct.size() >= 2 && c.correct.size() < c.options()) {
            ++multi[{c.options(), int(c.correct.size())}][c.correct];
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
                out << QStringLiteral("%1 with %2 options: option %3 is the correct one in %4 of %5 %6 (more than %7 %)")
                           .arg(w.one).arg(g.key()).arg(p.key()).arg(p.value()).arg(n).arg(w.unit).arg(kMaxPositionShare);
    }
    for (auto g = byCategory.cbegin(); g != byCategory.cend(); ++g) {
        const int n = total(g.value());
        for (auto p = g.value().cbegin(); p != g.value().cend(); ++p)
            if (tooMany(p.value(), n, kMaxCategoryPositionShare, g.key().second))
                out << QStringLiteral("category %1, %2 with %3 options: option %4 is the correct one in %5 of %6 %7 (more than %8 %)")
                           .arg(g.key().first).arg(w.one).arg(g.key().second).arg(p.key()).arg(p.value()).arg(n).arg(w.unit)
                           .arg(kMaxCategoryPositionShare);
    }
    for (auto g = multi.cbegin(); g != multi.cend(); ++g) {
        const int n = total(g.value());
        for (auto s = g.value().cbegin(); s != g.value().cend(); ++s)
            if (tooMany(s.value(), n, kMaxCorrectSetShare, choose(g.key().first, g.key().second)))
                out << QStringLiteral("%1 with %2 options and %3 correct: options %4 are the correct ones in %5 of %6 %7 (more than %8 %)")
                           .arg(w.several).arg(g.key().first).arg(g.key().second).arg(positionList(s.key())).arg(s.value()).arg(n)
                           .arg(w.unit).arg(kMaxCorrectSetShare);
    }
    return out;
}

QStringList lengthOf(const QList<Choice>& choices, const Words& w) {
    QStringList out;
    struct Tally {
        int total = 0;
        QStringList longest, clearly;
    };
    Tally tallies[2];  // one answer, several
    auto sum = [](const QList<qsizetype>& v) { return std::accumulate(v.cbegin(), v.cend(), qsizetype(0)); };
    for (const Choice& c : choices) {
        QList<qsizetype> right, wrong;
        for (int i = 0; i < c.options(); ++i) (c.correct.contains(i + 1) ? right : wrong) << c.lengths[i];
        if (right.isEmpty() || wrong.isEmpty()) continue;  // left to the structural checks
        if (!c.several && right.size() != 1) continue;
        if (c.several && right.size() < 2) continue;
        Tally& t = tallies[c.several ? 1 : 0];
        ++t.total;
        const qsizetype longestWrong = *std::max_element(wrong.cbegin(), wrong.cend());
        if (*std::min_element(right.cbegin(), right.cend()) > longestWrong) t.longest << c.id;
        // One answer: against the longest other option; several: the averages, cross-multiplied.
        const bool clearly = !c.several ? right.first() * 100 >= longestWrong * (100 + kClearlyLonger)
                                        : sum(right) * wrong.size() * 100 >= sum(wrong) * right.size() * (100 + kClearlyLonger);
        if (clearly) t.clearly << c.id;
    }
    for (const bool several : {false, true}) {
        const Tally& t = tallies[several ? 1 : 0];
        if (t.total == 0) continue;
        const QString kind = several ? w.several : w.one;
        const QString what = several ? QStringLiteral("the correct options are longer than every wrong one")
                                     : QStringLiteral("the correct option is longer than every other");
        const QString plainly = several ? QStringLiteral("the correct options are on average at least %1 % longer than the "
                                                         "wrong ones")
                                              .arg(kClearlyLonger)
                                        : QStringLiteral("the correct option is at least %1 % longer than every other")
                                              .arg(kClearlyLonger);
        if (qint64(t.longest.size()) * 100 > qint64(kMaxLongestShare) * t.total)
            out << QStringLiteral("%1: %2 in %3 of %4 %5 (more than %6 %): %7")
                       .arg(kind, what).arg(t.longest.size()).arg(t.total).arg(w.unit).arg(kMaxLongestShare)
                       .arg(t.longest.join(QStringLiteral(", ")));
        if (qint64(t.clearly.size()) * 100 > qint64(kMaxClearlyLongerShare) * t.total)
            out << QStringLiteral("%1: %2 in %3 of %4 %5 (more than %6 %): %7")
                       .arg(kind, plainly).arg(t.clearly.size()).arg(t.total).arg(w.unit).arg(kMaxClearlyLongerShare)
                       .arg(t.clearly.join(QStringLiteral(", ")));
    }
    return out;
}

}  // namespace

QStringList spreadProblems(QSqlDatabase db) {
    QStringList out;
    out << spreadOf(questionChoices(db, &out), kQuestionWords);
    out << spreadOf(subQuestionChoices(db, &out), kSubWords);
    return out;
}

QStringList lengthProblems(QSqlDatabase db) {
    QStringList out;
    out << lengthOf(questionChoices(db, &out), kQuestionWords);
    out << lengthOf(subQuestionChoices(db, &out), kSubWords);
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

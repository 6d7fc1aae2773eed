/*
 * Backs the exam window's database reads and writes through Db, with no window involved. It resets
 * each exam's answer state from the statements and file lists that every kind registers in
 * KindRules, and runs the countdown clock. It walks QuestIds by position under a filter, reads a
 * question's header, options and explanation, and keeps the two bookmark tables and
 * QuestIds.Bookmarked in step. Functions that change several rows open a Db::Transaction and
 * return false at the first refused statement. Each walk filter is an SQL fragment ending in " AND
 * ", so one builder serves neighbour, first and walkCount.
 */
#include "examdata.h"

#include "db/database.h"
#include "exam/kindrules.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <limits>

namespace ExamData {
namespace {

// Each fragment is placed right before the "Index" comparison, so it must end with " AND "; All
// adds no condition and gives the empty text.
QString walkCondition(Walk walk) {
    switch (walk) {
    case Walk::Bookmarked: return QStringLiteral("Bookmarked = 1 AND ");
    case Walk::Unanswered: return QStringLiteral("Attempted = 0 AND ");
    case Walk::Incorrect: return QStringLiteral("Incorrect = 1 AND ");
    case Walk::All: break;
    }
    return {};
}

// Table names cannot be bound as parameters, so they are spliced into the SQL text; only these two
// fixed names can ever reach it.
QString bookmarkTableName(BookmarkTable t) {
    return t == BookmarkTable::Exam ? QStringLiteral("BookMarkExam") : QStringLiteral("BookMark");
}

// The files every kind keeps answers in, as their rows name them now.
QStringList answerFilePaths() {
    QStringList paths;
    // A kind without answer files, or whose file list has no paths function, adds nothing.
    for (const auto& [code, rule] : KindRules::all())
        if (rule.answerFiles && rule.answerFiles->paths) paths += rule.answerFiles->paths();
    return paths;
}

// A missing file is skipped.
void deleteFiles(const QStringList& paths) {
    for (const QString& path : paths)
        if (QFileInfo(path).isFile()) QFile::remove(path);
}

// The statements that forget the names of those files.
QStringList forgetStatements() {
    QStringList statements;
    for (const auto& [code, rule] : KindRules::all())
        if (rule.answerFiles && !rule.answerFiles->forget.isEmpty()) statements.append(rule.answerFiles->forget);
    return statements;
}

}  // namespace

bool resetAnswerRows(bool keepMatchingOrder) {
    // Kinds that share a table name the same statement: it runs once.
    QStringList statements;
    for (const auto& [code, rule] : KindRules::all()) {
        // With keepMatchingOrder, a kind that registered no replay statements falls back to its
        // ordinary reset statements.
        const QStringList& own =
            keepMatchingOrder && !rule.replayResetStatements.isEmpty() ? rule.replayResetStatements : rule.resetStatements;
        for (const QString& s : own)
            if (!statements.contains(s)) statements.append(s);
    }
    // A saved result put back keeps the answer files of the last exam taken.
    if (!keepMatchingOrder)
        for (const QString& s : forgetStatements())
            if (!statements.contains(s)) statements.append(s);
    // Statements run in collection order and the first refusal stops the rest; any rollback is
    // left to the caller's transaction.
    for (const QString& s : std::as_const(statements))
        if (!Db::exec(s)) return false;
    return true;
}

bool resetAnswerState() {
    // The paths are read before the reset, because the forget statements erase the names they are
    // built from.
    const QStringList files = answerFilePaths();
    {
        Db::Transaction t;
        if (!t.ok()) return false;
        if (!resetAnswerRows(false)) return false;
        if (!t.commit()) return false;
    }
    // Files are removed only after the commit succeeded, so a refused reset leaves both the rows
    // and the files in place.
    deleteFiles(files);
    return true;
}

ExamSwitches readSwitches() {
    ExamSwitches s;
    QSqlQuery q = Db::select(QStringLiteral("SELECT Previous, Review FROM AdminConfig WHERE \"Index\" = 1"));
    // Without an AdminConfig row at "Index" 1, both switches keep their default of true.
    if (q.next()) {
        s.previous = q.value(0).toInt() != 0;
        s.review = q.value(1).toInt() != 0;
    }
    return s;
}

int questionCount() { return Db::scalar(QStringLiteral("SELECT count(*) FROM QuestIds"), {}, 0).toInt(); }

std::optional<Clock> clockStart(int minutes) {
    if (minutes < 1) return std::nullopt;
    Clock c;
    c.hours = minutes / 60;
    // The clock starts one second short: for 90 minutes this gives hours 1 and minutes 29, so
    // 01:29:59.
    c.minutes = minutes % 60 - 1;
    c.seconds = 59;
    // This happens only at a whole number of hours: 60 gives hours 1 and minutes -1, which becomes
    // 00:59:59.
    if (c.minutes < 0) {
        c.hours -= 1;
        c.minutes = 59;
    }
    return c;
}

bool tick(Clock& c) {
    // Seconds count down first, then borrow a minute, then an hour; at 00:00:00 nothing changes
    // and the result is false.
    if (c.seconds > 0) {
        --c.seconds;
        return true;
    }
    if (c.minutes > 0) {
        --c.minutes;
        c.seconds = 59;
        return true;
    }
    if (c.hours > 0) {
        --c.hours;
        c.minutes = 59;
        c.seconds = 59;
        return true;
    }
    return false;
}

QString format(const Clock& c) {
    // A width of 2 is only a minimum, so 100 hours or more prints three digits.
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(c.hours) + u':' + two(c.minutes) + u':' + two(c.seconds);
}

std::optional<Row> neighbour(Walk walk, int index, bool forward) {
    // Backward walks use < with DESC, so LIMIT 1 picks the nearest earlier position, not the first
    // one.
    const QString sql = QStringLiteral("SELECT \"Index\", QId FROM QuestIds WHERE %1\"Index\" %2 ? ORDER BY \"Index\" %3 LIMIT 1")
                            .arg(walkCondition(walk), forward ? QStringLiteral(">") : QStringLiteral("<"),
                                 forward ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    QSqlQuery q = Db::select(sql, {index});
    if (!q.next()) return std::nullopt;
    return Row{q.value(0).toInt(), q.value(1).toInt()};
}

// No "Index" lies below INT_MIN, so the forward walk returns the lowest position that matches the
// filter.
std::optional<Row> first(Walk walk) { return neighbour(walk, std::numeric_limits<int>::min(), true); }

int walkCount(Walk walk) {
    QString cond = walkCondition(walk);
    // chopped(5) removes the trailing " AND ", so "Bookmarked = 1 AND " becomes the complete
    // condition "Bookmarked = 1".
    if (!cond.isEmpty()) cond = QStringLiteral(" WHERE ") + cond.chopped(5);
    return Db::scalar(QStringLiteral("SELECT count(*) FROM QuestIds") + cond, {}, 0).toInt();
}

Header readHeader(int qid) {
    Header h;
    QSqlQuery q = Db::select(QStringLiteral("SELECT Categories.CatName, Questions.QName, Questions.DiffLevel, Questions.QType, "
                                            "Questions.ExhibitPath, Questions.Expln FROM Categories INNER JOIN Questions "
                                            "ON Categories.\"Index\" = Questions.CatInd WHERE Questions.QId = ?"),
                             {qid});
    // The inner join yields no row when either the question or its category is missing; found then
    // stays false and every field stays empty.
    if (!q.next()) return h;
    h.found = true;
    h.catName = q.value(0).toString();
    h.qName = q.value(1).toString();
    h.diffLevel = q.value(2).toString();
    h.qType = q.value(3).toString();
    h.exhibitPath = q.value(4).toString();
    h.expln = q.value(5).toString();
    return h;
}

QVector<Option> displayOptions(int qid) {
    QVector<Option> out;
    // Matching on both QId and "Index" ties each display slot in AnsIds to that question's own
    // answer text.
    QSqlQuery q = Db::select(QStringLiteral("SELECT Answers.\"Index\", Answers.Answer FROM AnsIds INNER JOIN Answers "
                                            "ON Answers.QId = AnsIds.Qid AND Answers.\"Index\" = AnsIds.AnsId "
                                            "WHERE AnsIds.Qid = ? ORDER BY AnsIds.\"Index\""),
                             {qid});
    while (q.next()) out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QString htmlExplanationPath(int qid) {
    // With several rows for one question, the earliest inserted one wins.
    QSqlQuery q = Db::select(QStringLiteral("SELECT HtmlPath FROM tblhtmlfilepath WHERE Qid = ? ORDER BY rowid LIMIT 1"), {qid});
    return q.next() ? q.value(0).toString() : QString();
}

bool isMovieExhibit(const QString& path) {
    // The last dot counts even inside a directory name, so "a.b/c" yields the extension "b/c" and
    // is not a movie.
    const int dot = path.lastIndexOf(u'.');
    if (dot < 0) return false;
    static const QStringList movies = {QStringLiteral("swf"), QStringLiteral("mp4"),  QStringLiteral("m4v"),
                                       QStringLiteral("mov"), QStringLiteral("avi"),  QStringLiteral("wmv"),
                                       QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("mkv"),
                                       QStringLiteral("webm"), QStringLiteral("ogv"), QStringLiteral("flv")};
    return movies.contains(path.mid(dot + 1).toLower());
}

QString explanationText(int qid) {
    const QString e = Db::scalar(QStringLiteral("SELECT Expln FROM Questions WHERE QId = ?"), {qid}, QString()).toString();
    // The stored text "NA" means no explanation, just like an empty field.
    if (e.isEmpty() || e == QStringLiteral("NA")) return {};
    return QStringLiteral("Explanation\r\n") + e;
}

AnswerStatus answerStatus(int qid) {
    AnswerStatus s;
    QSqlQuery q = Db::select(QStringLiteral("SELECT Attempted, Incorrect FROM QuestIds WHERE QId = ?"), {qid});
    if (q.next()) {
        s.attempted = q.value(0).toInt() != 0;
        s.incorrect = q.value(1).toInt() != 0;
    }
    return s;
}

std::optional<int> userFontSize() {
    QSqlQuery q = Db::select(QStringLiteral("SELECT font_size FROM user_font ORDER BY rowid LIMIT 1"));
    if (!q.next()) return std::nullopt;
    return q.value(0).toInt();
}

bool saveUserFontSize(int size) { return Db::exec(QStringLiteral("UPDATE user_font SET font_size = ?"), {size}); }

int bookmarkCount(BookmarkTable table, int qid) {
    return Db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE QId = ?").arg(bookmarkTableName(table)), {qid}, 0).toInt();
}

std::pair<int, int> bookmarkCounts(int qid) {
    // The order of the two subqueries fixes the pair's order: exam-mode count first, then
    // learn-mode count.
    QSqlQuery q = Db::select(QStringLiteral("SELECT (SELECT count(*) FROM BookMarkExam WHERE QId = ?), "
                                            "(SELECT count(*) FROM BookMark WHERE QId = ?)"),
                             {qid, qid});
    if (!q.next()) return {0, 0};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

bool setBookmark(BookmarkTable table, int qid, bool ticked) {
    const QString name = bookmarkTableName(table);
    if (!ticked) return Db::exec(QStringLiteral("DELETE FROM %1 WHERE QId = ?").arg(name), {qid});
    // Checking first keeps a ticked box from adding a second row for the same question.
    if (bookmarkCount(table, qid) != 0) return true;
    return Db::exec(QStringLiteral("INSERT INTO %1 (QId) VALUES (?)").arg(name), {qid});
}

bool renewBookmark(BookmarkTable table, int qid) {
    const QString name = bookmarkTableName(table);
    Db::Transaction t;
    if (!t.ok()) return false;
    // Delete and insert share the transaction, so a refused insert cannot leave the question
    // without its row.
    if (!Db::exec(QStringLiteral("DELETE FROM %1 WHERE QId = ?").arg(name), {qid})) return false;
    if (!Db::exec(QStringLiteral("INSERT INTO %1 (QId) VALUES (?)").arg(name), {qid})) return false;
    return t.commit();
}

bool markBookmarked(bool examMode, int qid) {
    const QString name = bookmarkTableName(examMode ? BookmarkTable::Exam : BookmarkTable::Learn);
    // EXISTS gives 1 or 0, so Bookmarked is set in both directions from the mode's table.
    return Db::exec(
        QStringLiteral("UPDATE QuestIds SET Bookmarked = EXISTS (SELECT 1 FROM %1 WHERE QId = ?) WHERE QId = ?").arg(name), {qid, qid});
}

bool clearEndOfExamBookmarks() {
    Db::Transaction t;
    if (!t.ok()) return false;
    // Learn-mode rows not marked Deleted survive the end of the exam; exam-mode bookmarks are all
    // dropped.
    if (!Db::exec(QStringLiteral("DELETE FROM BookMark WHERE Deleted = 1"))) return false;
    if (!Db::exec(QStringLiteral("DELETE FROM BookMarkExam"))) return false;
    return t.commit();
}

}  // namespace ExamData

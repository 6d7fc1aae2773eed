/*
 * Keeps one named SQLite connection, opened through Qt SQL, and runs every statement of the
 * program through the helpers below. openConnection checks the file, its tables, its write access
 * and its journal mode, then hooks SQLite's commit and row-update callbacks, which feed
 * commitCount and tableVersion. exec, lookup, scalar and each share a cache of prepared statements
 * keyed by SQL text through Use; execRows and Rows skip the driver and work on the raw sqlite3
 * handle. Each failure goes through recordFailure to the innermost Failures scope or to the
 * unclaimed handler, and the test predicate can refuse any statement before it runs.
 */
#include "database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QHash>
#include <QSqlDriver>
#include <QUrl>
#include <charconv>
#include <memory>
#include <sqlite3.h>

#include <algorithm>
#include <vector>
#include <utility>

namespace Db {
namespace {

// Every refusal in openConnection builds its message here: a fixed heading, the path in the
// platform's separators, then the reason.
QString openFailure(const QString& path, const QString& reason) {
    return QStringLiteral("The question database could not be opened.\n\n%1\n\n%2").arg(QDir::toNativeSeparators(path), reason);
}

// Top of the stack of Failures scopes; each scope keeps the one that was innermost when it was
// made, so the stack lives in the scopes themselves.
Failures* g_innermost = nullptr;
UnclaimedHandler g_unclaimed;
FailWhen g_failWhen;

// An empty FailWhen converts to false, so without a test predicate no statement is refused.
bool refusedByTest(const QString& sql) { return g_failWhen && g_failWhen(sql); }

// A statement is a read when it starts with SELECT or WITH (a prepared statement
// may be either).
Error::Kind kindOf(const QString& sql) {
    const QString t = sql.trimmed();
    const bool read = t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || t.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
    return read ? Error::Kind::Read : Error::Kind::Write;
}

const QString kRefusedByTest = QStringLiteral("refused by the test seam");

// Unlike Use, this makes a new query on every call and binds by position in order, because select
// hands the query to its caller, who may keep it. On refusal the query is returned unprepared with
// ok false.
QSqlQuery bound(const QString& sql, Binds binds, bool* ok, QString* error) {
    QSqlQuery q(gcnnDB());
    q.setForwardOnly(true);
    if (refusedByTest(sql)) {
        *ok = false;
        *error = kRefusedByTest;
        return q;
    }
    *ok = q.prepare(sql);
    if (*ok) {
        for (const QVariant& v : binds) q.addBindValue(v);
        *ok = q.exec();
    }
    if (!*ok) *error = q.lastError().text();
    return q;
}

// Prepared statements of the open connection by their text. A lookup or a write runs
// to its end before anything else can run, so one statement per text serves them all;
// only a read that calls back (each) can meet its own text again, and then gets a fresh one.
struct CachedStatement {
    QSqlQuery query;
    bool inUse = false;
};
// Shared pointers let a Use keep its entry alive after the hash drops it, through
// clearStatementCache or the size bound.
QHash<QString, std::shared_ptr<CachedStatement>> g_statements;
// The texts are the program's own, so the cache stays small; the bound only guards.
constexpr int kMaxCachedStatements = 512;

// Counted by countCommit; closeConnection sets it back to zero.
qint64 g_commits = 0;

// Returning nonzero from a SQLite commit hook turns the commit into a rollback, so this must
// return zero.
int countCommit(void*) {
    ++g_commits;
    return 0;  // let it commit
}

// Rows written to the watched tables through the connection, counted as SQLite writes them.
struct WatchedTable {
    QByteArray name;
    qint64 writes = 0;
};
// A table joins this list the first time tableVersion asks for it; writes made before that are not
// counted, so its count starts at zero.
std::vector<WatchedTable> g_watched;
// Never reset, so a version taken on an earlier connection can never equal one taken after a
// reopen.
qint64 g_connections = 0;  // connections opened, so a version never outlives its connection
// Rollbacks of this connection: one may undo rows counted as written, and a table put
// back as it was must not look unchanged to what was read from it in between.
qint64 g_rollbacks = 0;

// SQLite calls this once per row inserted, updated or deleted; the table name is compared without
// regard to case.
void countWrite(void*, int, const char*, const char* table, sqlite3_int64) {
    for (WatchedTable& w : g_watched)
        if (qstricmp(w.name.constData(), table) == 0) ++w.writes;
}

// One use of a statement: prepared once and reused, bound, run; finished when the use ends.
class Use {
public:
    // Three cases: a cached, idle statement is reused; an unknown text is prepared and cached; a
    // cached text already in use (a read inside each running the same text) gets a private
    // statement that is not cached and goes when this Use ends.
    Use(const QString& sql, Binds binds) {
        if (refusedByTest(sql)) {
            m_error = kRefusedByTest;
            return;
        }
        auto it = g_statements.find(sql);
        if (it != g_statements.end() && !it.value()->inUse) {
            m_entry = it.value();
        } else if (it == g_statements.end()) {
            auto entry = std::make_shared<CachedStatement>();
            entry->query = QSqlQuery(gcnnDB());
            entry->query.setForwardOnly(true);
            // On a failed prepare nothing is cached and m_entry stays empty, so the destructor has
            // nothing to finish.
            if (!entry->query.prepare(sql)) {
                m_error = entry->query.lastError().text();
                return;
            }
            // Reaching the bound empties the whole cache; a statement in use survives through its
            // Use's shared pointer.
            if (g_statements.size() >= kMaxCachedStatements) clearStatementCache();
            g_statements.insert(sql, entry);
            m_entry = entry;
        } else {
            m_entry = std::make_shared<CachedStatement>();
            m_entry->query = QSqlQuery(gcnnDB());
            m_entry->query.setForwardOnly(true);
            if (!m_entry->query.prepare(sql)) {
                m_error = m_entry->query.lastError().text();
                m_entry.reset();
                return;
            }
        }
        m_entry->inUse = true;
        QSqlQuery& q = m_entry->query;
        int i = 0;
        // Positions count from zero, so binds fill the placeholders in order and replace the
        // values of the previous use of this statement.
        for (const QVariant& v : binds) q.bindValue(i++, v);
        m_ok = q.exec();
        if (!m_ok) m_error = q.lastError().text();
    }
    // finish resets the statement so it holds no pending rows; clearing inUse lets the next Use of
    // this text take it.
    ~Use() {
        if (!m_entry) return;
        m_entry->query.finish();
        m_entry->inUse = false;
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }
    // Reached only after ok(), which is true only once m_entry is set and its exec succeeded.
    QSqlQuery& query() { return m_entry->query; }

private:
    std::shared_ptr<CachedStatement> m_entry;
    bool m_ok = false;
    QString m_error;
};

}  // namespace

// false: no opening here, so before openConnection this is an invalid database.
QSqlDatabase gcnnDB() { return QSqlDatabase::database(kConnectionName, false); }

OpenResult openConnection(const QString& path) {
    const QFileInfo info(path);
    // Checked before SQLite is involved so the user gets a precise reason.
    if (path.isEmpty() || !info.exists()) return {false, openFailure(path, QStringLiteral("The file does not exist."))};
    if (!info.isFile() || !info.isReadable()) return {false, openFailure(path, QStringLiteral("The file cannot be read."))};

    // A reopen first closes the old connection, which also empties the statement cache and the
    // commit count.
    if (QSqlDatabase::contains(kConnectionName)) closeConnection();
    {
        // The block ends this copy of the handle before any closeConnection, since Qt's
        // removeDatabase warns while copies still exist.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
        // mode=rw: SQLite opens the file read-write and never creates it.
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(QStringLiteral("mode=rw"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        // QSQLITE_OPEN_URI makes SQLite read the name as a file URL, so its mode=rw query takes
        // effect.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (!db.open()) {
            const QString err = db.lastError().text();
            closeConnection();
            return {false, openFailure(path, QStringLiteral("The file cannot be read (%1).").arg(err))};
        }
    }

    QSet<QString> present;
    {
        QSqlQuery q(gcnnDB());
        // A file that is not an SQLite database fails at this first read. Names are lowercased so
        // the check below ignores case.
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
            const QString err = q.lastError().text();
            // The query lets go of the connection before it is removed.
            q = QSqlQuery();
            closeConnection();
            return {false, openFailure(path, QStringLiteral("The file is not a readable database (%1).").arg(err))};
        }
        while (q.next()) present.insert(q.value(0).toString().toLower());
    }
    QStringList missing;
    // If the schema names tables Answers and Exams and the file holds only "answers", the message
    // names Exams.
    for (const QString& t : schemaTableNames())
        if (!present.contains(t.toLower())) missing << t;
    if (!missing.isEmpty()) {
        closeConnection();
        return {false, openFailure(path, QStringLiteral("The file is not a question database: the table(s) %1 are missing.")
                                             .arg(missing.join(QStringLiteral(", "))))};
    }

    // Every answer is written here: a file or folder that cannot be written is refused
    // now rather than losing the candidate's work later.
    bool writable = info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
    // BEGIN IMMEDIATE takes the write lock without changing anything, so a file SQLite cannot
    // write fails here before any answer is lost.
    if (writable) {
        QSqlQuery q(gcnnDB());
        writable = q.exec(QStringLiteral("BEGIN IMMEDIATE")) && q.exec(QStringLiteral("ROLLBACK"));
    }
    if (!writable) {
        closeConnection();
        return {false, openFailure(path, QStringLiteral("The file or its folder cannot be written, so no answer could be saved."))};
    }
    // The rollback journal exists only while a transaction is open, so after every commit, and
    // so whenever the program ends by itself, the file alone holds everything committed: a copy
    // of it is a full backup. A kill in the middle of a change leaves the journal: the next open
    // plays it back when part of the change had reached the file, else (its header zeroed) it
    // stays until the next change. A file left in write-ahead mode by an earlier version gets
    // its log folded back here.
    QString journalError;
    {
        QSqlQuery q(gcnnDB());
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")))
            journalError = q.lastError().text();
        else if (!q.next() || q.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            journalError = QStringLiteral("journal mode %1").arg(q.value(0).toString());
        q.finish();
        // FULL makes SQLite sync the file at every commit.
        if (journalError.isEmpty() && !q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
            journalError = q.lastError().text();
    }
    if (!journalError.isEmpty()) {
        closeConnection();
        return {false, openFailure(path, QStringLiteral("The file could not be set to keep all its data in itself (%1).").arg(journalError))};
    }
    // The hooks are set only when the driver hands out a sqlite3 handle; otherwise commitCount and
    // every table's writes stay at zero.
    const QVariant handle = gcnnDB().driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        if (auto* sqlite = *static_cast<sqlite3* const*>(handle.data())) {
            sqlite3_commit_hook(sqlite, &countCommit, nullptr);
            sqlite3_update_hook(sqlite, &countWrite, nullptr);
        }
    // Counted only once every check has passed.
    ++g_connections;
    // The kept statements belong to the driver: they go while the application still
    // runs, not after it, when nothing is left to free them.
    if (auto* app = QCoreApplication::instance()) {
        // Static, so repeated opens connect the quit signal only once.
        static QMetaObject::Connection atQuit;
        if (!atQuit) atQuit = QObject::connect(app, &QCoreApplication::aboutToQuit, app, &clearStatementCache);
    }
    return {true, {}};
}

// The cache goes before the close so no kept statement outlives its connection; g_connections and
// g_rollbacks are not reset here.
void closeConnection() {
    clearStatementCache();
    g_commits = 0;
    if (!QSqlDatabase::contains(kConnectionName)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnectionName, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(kConnectionName);
}

QString schemaSql() {
    // Read from the Qt resources; if the resource cannot be opened the schema is empty, so no
    // statements and no table names follow.
    QFile f(QStringLiteral(":/db/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QStringList schemaStatements() { return splitStatements(schemaSql()); }

// "CREATE TABLE a(\n x INT\n);\n-- note\nCREATE TABLE b(y);" gives two statements; the comment
// line is dropped, and trailing text with no ";" becomes a last statement.
QStringList splitStatements(const QString& sql) {
    QStringList out;
    QString current;
    for (const QString& line : sql.split(u'\n')) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QStringLiteral("--"))) continue;
        current += line + u'\n';
        if (t.endsWith(u';')) {
            out << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

QStringList schemaTableNames() {
    // The statements are trimmed, so ^ meets CREATE; "CREATE TABLE IF NOT EXISTS \"Answers\""
    // captures Answers. Other statements give no name.
    static const QRegularExpression re(QStringLiteral(R"(^CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?["`\[]?(\w+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& s : schemaStatements()) {
        const auto m = re.match(s);
        if (m.hasMatch()) names << m.captured(1);
    }
    return names;
}

// Stops at the first statement that fails; those before it stay applied, since no transaction
// wraps them. The error holds the driver's text, then the statement.
bool applySchema(QSqlDatabase db, QString* error) {
    QSqlQuery q(db);
    for (const QString& s : schemaStatements()) {
        if (!q.exec(s)) {
            if (error) *error = q.lastError().text() + QStringLiteral("\n") + s;
            return false;
        }
    }
    return true;
}

// Each new scope becomes the innermost and remembers the one it covers.
Failures::Failures() : m_outer(g_innermost) { g_innermost = this; }

// Scopes must close in the reverse order of opening, as objects on the stack do. What is left goes
// outward, or to the handler at the outermost scope, or is dropped when neither exists.
Failures::~Failures() {
    g_innermost = m_outer;
    if (m_errors.isEmpty()) return;
    if (m_outer) m_outer->m_errors += m_errors;
    else if (g_unclaimed) g_unclaimed(m_errors);
}

// Emptied here, so the destructor passes nothing on.
QList<Error> Failures::take() { return std::exchange(m_errors, {}); }

void recordFailure(Error error) {
    if (g_innermost) g_innermost->m_errors.append(std::move(error));
    else if (g_unclaimed) g_unclaimed({std::move(error)});
}

void setUnclaimedHandler(UnclaimedHandler handler) { g_unclaimed = std::move(handler); }
void setFailWhen(FailWhen predicate) { g_failWhen = std::move(predicate); }

// Uses bound rather than the cache because the query is returned and may outlive the call.
QSqlQuery select(const QString& sql, Binds binds) {
    bool ok = false;
    QString error;
    QSqlQuery q = bound(sql, binds, &ok, &error);
    if (!ok) {
        recordFailure({Error::Kind::Read, error, sql});
        // Inactive, so the caller reads no row of a failed statement.
        q = QSqlQuery(gcnnDB());
    }
    return q;
}

int cachedStatementCount() { return int(g_statements.size()); }

void clearStatementCache() {
    // A statement still in use keeps its query until that use ends.
    g_statements.clear();
}

qint64 commitCount() { return g_commits; }

// The data_version read goes through lookup, so a failed read is recorded and yields an invalid
// version, which equals no other version.
TableVersion tableVersion(const QByteArray& table) {
    auto w = std::find_if(g_watched.begin(), g_watched.end(), [&](const WatchedTable& t) { return t.name == table; });
    if (w == g_watched.end()) w = g_watched.insert(g_watched.end(), {table, 0});
    const QVariant data = scalar(QStringLiteral("PRAGMA data_version"));
    if (!data.isValid()) return {};
    return {true, g_connections, data.toLongLong(), w->writes, g_rollbacks};
}

// The callback may run further statements; one with this same text gets its own statement through
// Use. The cached one is finished when this returns.
bool each(const QString& sql, Binds binds, const std::function<void(const QSqlQuery&)>& row) {
    Use use(sql, binds);
    if (!use.ok()) {
        recordFailure({Error::Kind::Read, use.error(), sql});
        return false;
    }
    while (use.query().next()) row(use.query());
    return true;
}

// A failed read and a missing row both give fallback; use lookup to tell them apart.
QVariant scalar(const QString& sql, Binds binds, const QVariant& fallback) {
    const Lookup l = lookup(sql, binds);
    return l.value.value_or(fallback);
}

Lookup lookup(const QString& sql, Binds binds) {
    Use use(sql, binds);
    if (!use.ok()) {
        recordFailure({Error::Kind::Read, use.error(), sql});
        return {};
    }
    // Only the first row is read; finishing in ~Use discards the rest.
    if (use.query().next()) return {true, use.query().value(0)};
    return {true, std::nullopt};
}

// A failure is recorded as a read or write by the statement's leading word.
bool exec(const QString& sql, Binds binds) {
    Use use(sql, binds);
    if (!use.ok()) recordFailure({kindOf(sql), use.error(), sql});
    return use.ok();
}

namespace {
// Null when no connection is open or the driver is not SQLite.
sqlite3* rawHandle() {
    const QVariant handle = gcnnDB().driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(handle.data());
    return nullptr;
}

// A null QVariant binds NULL whatever its type. Booleans bind as 0 or 1. Strings go as UTF-16 with
// their byte length. SQLITE_TRANSIENT makes SQLite copy bytes and text, since b and s are locals.
void bindValue(sqlite3_stmt* statement, int position, const QVariant& v) {
    if (v.isNull()) {
        sqlite3_bind_null(statement, position);
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, position, v.toLongLong());
        return;
    case QMetaType::Float:
    case QMetaType::Double:
        sqlite3_bind_double(statement, position, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        // Bytes go in as bytes, as the driver binds them.
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(statement, position, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QString s = v.toString();
        sqlite3_bind_text16(statement, position, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
        return;
    }
    }
}
}  // namespace

bool execRows(const QString& sql, int columns, const QVariantList& values) {
    if (refusedByTest(sql)) {
        recordFailure({kindOf(sql), kRefusedByTest, sql});
        return false;
    }
    // No rows is success; nothing is prepared and the column count is not checked.
    if (values.isEmpty()) return true;
    sqlite3* db = rawHandle();
    // The values must fill whole rows: 7 values for 3 columns are refused.
    if (!db || columns < 1 || values.size() % columns != 0) {
        recordFailure({kindOf(sql), QStringLiteral("the rows could not be written"), sql});
        return false;
    }
    const qsizetype rows = values.size() / columns;
    // An insert of one row of values takes many rows a statement: each statement run
    // costs more than the rows it writes.
    constexpr qsizetype kRowsPerInsert = 64;
    // For 3 columns the group is "(?, ?, ?)"; rows are joined into one insert only when sql starts
    // with INSERT, ends with exactly that group and has more than one row.
    const QString group = u'(' + QStringLiteral("?, ").repeated(columns - 1) + QStringLiteral("?)");
    const bool multiRow = sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) && sql.endsWith(group) && rows > 1;
    bool ok = true;
    for (qsizetype done = 0; ok && done < rows;) {
        // With 150 rows the first pass takes 64 and runs twice (128 rows); the next pass takes 22
        // and runs once, so at most two statements are prepared. A single-row text takes 1 and
        // runs once per row.
        const qsizetype take = multiRow ? std::min(kRowsPerInsert, rows - done) : 1;
        QString text = sql;
        for (qsizetype i = 1; i < take; ++i) text += u',' + group;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare16_v2(db, text.utf16(), int(text.size() * sizeof(char16_t)), &statement, nullptr) != SQLITE_OK ||
            sqlite3_bind_parameter_count(statement) != columns * take) {
            recordFailure({kindOf(sql), QString::fromUtf8(sqlite3_errmsg(db)), sql});
            sqlite3_finalize(statement);
            return false;
        }
        // The same statement for every run of this size.
        const qsizetype runs = multiRow ? (rows - done) / take : rows;
        for (qsizetype r = 0; ok && r < runs; ++r, done += take) {
            // Placeholders count from 1; done counts rows already written.
            for (qsizetype i = 0; i < take * columns; ++i) bindValue(statement, int(i + 1), values[done * columns + i]);
            ok = sqlite3_step(statement) == SQLITE_DONE;
            if (!ok) recordFailure({kindOf(sql), QString::fromUtf8(sqlite3_errmsg(db)), sql});
            // Reset lets the same statement run again; its values are overwritten by the next
            // binding.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }
    return ok;
}

// Unlike Use, the number of binds must match the placeholders exactly, or the read is refused and
// recorded.
Rows::Rows(const QString& sql, Binds binds) : m_sql(sql) {
    if (refusedByTest(sql)) {
        recordFailure({Error::Kind::Read, kRefusedByTest, sql});
        return;
    }
    sqlite3* db = rawHandle();
    if (!db) {
        recordFailure({Error::Kind::Read, QStringLiteral("the database is not open"), sql});
        return;
    }
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &m_statement, nullptr) != SQLITE_OK ||
        sqlite3_bind_parameter_count(m_statement) != int(binds.size())) {
        recordFailure({Error::Kind::Read, QString::fromUtf8(sqlite3_errmsg(db)), sql});
        return;
    }
    int i = 0;
    for (const QVariant& v : binds) bindValue(m_statement, ++i, v);
    m_ok = true;
}

// Finalizing a null statement does nothing in SQLite, so a refused construction is covered.
Rows::~Rows() { sqlite3_finalize(m_statement); }

bool Rows::next() {
    if (!m_ok) return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        m_ok = false;
        recordFailure({Error::Kind::Read, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement))), m_sql});
    }
    return false;
}

bool Rows::isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
qint64 Rows::integer(int column) const { return sqlite3_column_int64(m_statement, column); }

// The view points into SQLite's memory, valid only until the next step; a NULL column gives an
// empty view.
QByteArrayView Rows::bytes(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(m_statement, column) : 0);
}

QString Rows::text(int column) const { return QString::fromUtf8(bytes(column)); }

namespace {
// 24 bytes hold any 64-bit integer with its sign. {3, -1, 42} becomes "[3,-1,42]"; an empty list
// gives "[]".
template <class T>
QByteArray jsonArrayOf(const QList<T>& values) {
    QByteArray out;
    out.reserve(values.size() * 12 + 2);
    out += '[';
    char buf[24];
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        const auto r = std::to_chars(buf, buf + sizeof buf, values[i]);
        out.append(buf, r.ptr - buf);
    }
    out += ']';
    return out;
}
}  // namespace

QByteArray jsonArray(const QList<int>& values) { return jsonArrayOf(values); }
QByteArray jsonArray(const QList<qint64>& values) { return jsonArrayOf(values); }

// Not cached: a statement the caller keeps and runs itself. On failure the query comes back
// unprepared.
QSqlQuery prepare(const QString& sql) {
    QSqlQuery q(gcnnDB());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) recordFailure({kindOf(sql), q.lastError().text(), sql});
    return q;
}

// The test predicate sees the text the query was prepared with.
bool execPrepared(QSqlQuery& q) {
    const QString sql = q.lastQuery();
    if (refusedByTest(sql)) {
        recordFailure({kindOf(sql), kRefusedByTest, sql});
        return false;
    }
    if (q.exec()) return true;
    recordFailure({kindOf(sql), q.lastError().text(), sql});
    return false;
}

namespace {
// Active Transactions now alive; a new one takes this count as its depth.
int g_openTransactions = 0;

// Depth 2 gives "nested2"; only one transaction per depth is alive at a time, so names do not
// clash.
QString savepointName(int depth) { return QStringLiteral("nested%1").arg(depth); }

// A savepoint statement on the connection; false (recorded) when refused.
bool savepointStep(const QString& sql) {
    const bool refused = refusedByTest(sql);
    QSqlQuery q(gcnnDB());
    if (!refused && q.exec(sql)) return true;
    recordFailure({Error::Kind::Write, refused ? kRefusedByTest : q.lastError().text(), sql});
    return false;
}
}  // namespace

// Only a started transaction raises the count, so one that fails to start leaves the depths of
// later ones as they were.
Transaction::Transaction() : m_depth(g_openTransactions) {
    if (m_depth > 0) {
        m_active = savepointStep(QStringLiteral("SAVEPOINT ") + savepointName(m_depth));
    } else {
        const bool refused = refusedByTest(QStringLiteral("BEGIN"));
        m_active = !refused && gcnnDB().transaction();
        if (!m_active)
            recordFailure({Error::Kind::Write, refused ? kRefusedByTest : gcnnDB().lastError().text(), QStringLiteral("BEGIN")});
    }
    if (m_active) ++g_openTransactions;
}

// One left uncommitted is undone when it goes out of scope.
Transaction::~Transaction() {
    if (m_active) rollback();
}

// Counted for tableVersion. For a savepoint, ROLLBACK TO undoes its changes but leaves it open,
// and RELEASE then removes it; failures of either are not recorded.
void Transaction::rollback() {
    m_active = false;
    --g_openTransactions;
    ++g_rollbacks;
    if (m_depth == 0) {
        gcnnDB().rollback();
        return;
    }
    const QString name = savepointName(m_depth);
    QSqlQuery q(gcnnDB());
    q.exec(QStringLiteral("ROLLBACK TO ") + name);
    q.exec(QStringLiteral("RELEASE ") + name);
}

// Releasing a savepoint keeps its changes for the outer transaction to commit. The outer level
// drops the count before COMMIT, so a failed commit does not lower it twice on its way to the
// explicit rollback.
bool Transaction::commit() {
    if (!m_active) return false;
    if (m_depth > 0) {
        if (savepointStep(QStringLiteral("RELEASE ") + savepointName(m_depth))) {
            m_active = false;
            --g_openTransactions;
            return true;
        }
        rollback();
        return false;
    }
    m_active = false;
    --g_openTransactions;
    const bool refused = refusedByTest(QStringLiteral("COMMIT"));
    if (!refused && gcnnDB().commit()) return true;
    recordFailure({Error::Kind::Write, refused ? kRefusedByTest : gcnnDB().lastError().text(), QStringLiteral("COMMIT")});
    gcnnDB().rollback();
    ++g_rollbacks;
    return false;
}

}  // namespace Db

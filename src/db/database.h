#pragma once
// The one database connection and the statement helpers every window uses.
// Values are always bound, never pasted into SQL.

#include <QByteArray>
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>

struct sqlite3_stmt;

namespace Db {

inline const QString kConnectionName = QStringLiteral("Connection1");

// The open connection (invalid before openConnection succeeded).
QSqlDatabase gcnnDB();

struct OpenResult {
    bool ok = false;
    QString message;  // for the user when !ok; names the path
};

// Opens the database file read-write without ever creating it, then checks
// that it holds every table of the schema and can be written.
OpenResult openConnection(const QString& path);
void closeConnection();

// The schema the program expects, as shipped in data/schema.sql.
QString schemaSql();
QStringList schemaStatements();
// Splits an SQL script into statements: each ends with ";" at the end of a line;
// lines starting with "--" are comments.
QStringList splitStatements(const QString& sql);
QStringList schemaTableNames();
// Creates every table on an open database (used by tools and tests, never at start).
bool applySchema(QSqlDatabase db, QString* error = nullptr);

using Binds = std::initializer_list<QVariant>;

// What failed: a read or a write, the driver's own text and the statement.
// The layer shows nothing itself; the window where the user acted reports it.
struct Error {
    enum class Kind { Read, Write };
    Kind kind = Kind::Read;
    QString text;       // the driver's message
    QString statement;  // the SQL, without its values
};

// Collects the failures of this layer while it is open: a window opens one around
// one user action and reports what it holds once. Scopes nest; a failure goes to the
// innermost, and what a scope has not taken passes to the one around it when it
// closes, so a part of an action may look at its own failures without hiding them.
class Failures {
public:
    Failures();
    ~Failures();
    Failures(const Failures&) = delete;
    Failures& operator=(const Failures&) = delete;
    bool any() const { return !m_errors.isEmpty(); }
    const QList<Error>& errors() const { return m_errors; }
    // Hands the failures over to the caller, who reports them; the scope is empty after.
    QList<Error> take();

private:
    friend void recordFailure(Error error);
    QList<Error> m_errors;
    Failures* m_outer = nullptr;
};

// Records a failure as the layer records its own: for a caller that finds what it
// read unusable.
void recordFailure(Error error);

// Failures outside every scope, or left untaken by the outermost one, go to this
// handler (the program installs its reporter at start; without one they are dropped).
using UnclaimedHandler = std::function<void(const QList<Error>&)>;
void setUnclaimedHandler(UnclaimedHandler handler);

// Test seam: a statement whose SQL the predicate accepts fails as if the driver had
// refused it, before it runs. An empty predicate lets every statement run.
using FailWhen = std::function<bool(const QString& sql)>;
void setFailWhen(FailWhen predicate);

// A read; on failure the error is recorded and the returned query is inactive.
[[nodiscard]] QSqlQuery select(const QString& sql, Binds binds = {});
// The first column of the first row, or fallback when there is none or the read failed.
QVariant scalar(const QString& sql, Binds binds = {}, const QVariant& fallback = {});
// The first column of the first row, telling "no row" (ok, no value) from "failed" (!ok).
struct Lookup {
    bool ok = false;
    std::optional<QVariant> value;
};
[[nodiscard]] Lookup lookup(const QString& sql, Binds binds = {});
// A checked write; a failure is recorded and false returned.
[[nodiscard]] bool exec(const QString& sql, Binds binds = {});
// A checked write run once for each row of `values` (rows of `columns` values one after
// another) on one statement, without the per-value costs of the driver's own binding:
// for writes of many thousand rows. Stops at the first row refused (recorded).
[[nodiscard]] bool execRows(const QString& sql, int columns, const QVariantList& values);
// A read of many thousand rows taken straight from the database, without the driver's
// per-value costs: the current row's values are read as they are asked for. Forward
// only; prepared afresh for each read, so it is for reads over a whole exam, not for
// one question. A failure is recorded and ends the rows.
class Rows {
public:
    explicit Rows(const QString& sql, Binds binds = {});
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    // False once the read failed (recorded).
    bool ok() const { return m_ok; }
    // The next row; false at the end and after a failure.
    bool next();
    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    // The column as its UTF-8 bytes, valid until the next row.
    QByteArrayView bytes(int column) const;

private:
    sqlite3_stmt* m_statement = nullptr;
    bool m_ok = false;
    QString m_sql;
};

// Whole numbers as one JSON array, to be bound as a single value (read with
// json_each(CAST(? AS TEXT))), so that one statement takes a whole set of them. It is
// bound as bytes: a QString would be bound as UTF-16 and converted back by SQLite.
QByteArray jsonArray(const QList<int>& values);
QByteArray jsonArray(const QList<qint64>& values);

// Runs a read and calls row for each row it gives, on a statement kept prepared
// by its text (see cached statements below). False when the read failed.
[[nodiscard]] bool each(const QString& sql, Binds binds, const std::function<void(const QSqlQuery&)>& row);
// Prepares a statement for repeated execution on the connection (a failure is recorded).
QSqlQuery prepare(const QString& sql);
// Executes a prepared statement, recording failure (as a read for a SELECT).
[[nodiscard]] bool execPrepared(QSqlQuery& q);

// Cached statements: exec, lookup, scalar and each prepare a statement once per open
// connection and reuse it by its SQL text, finishing it after every use; a statement
// in use (a read inside each of the same text) gets a fresh one. Closing the
// connection drops them.
int cachedStatementCount();
void clearStatementCache();

// Commits of the open connection since it opened, counting every transaction and every
// write outside one: what a step of the program costs in syncs.
qint64 commitCount();

// What a table's rows may have been changed by, read without reading the table: the
// connection, commits of other connections, rows this connection wrote into the table,
// and its rollbacks, which may undo such rows. A statement that empties the whole
// table at once is not counted: keep a cheap check of the table's ends beside it. Two
// equal versions mean no change came between them; an invalid one equals nothing.
struct TableVersion {
    bool valid = false;
    qint64 connection = 0, dataVersion = 0, writes = 0, rollbacks = 0;
    friend bool operator==(const TableVersion& a, const TableVersion& b) {
        return a.valid && b.valid && a.connection == b.connection && a.dataVersion == b.dataVersion &&
               a.writes == b.writes && a.rollbacks == b.rollbacks;
    }
};
TableVersion tableVersion(const QByteArray& table);

// All writes between construction and commit() happen together or not at all.
// Transactions nest: one opened inside another is a savepoint of it, so its commit
// keeps its writes for the outer one to commit, and its rollback undoes only its own.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return m_active; }
    [[nodiscard]] bool commit();

private:
    void rollback();
    bool m_active = false;
    int m_depth = 0;  // 0: the outermost, a real transaction
};

}  // namespace Db

#pragma once
// The one database connection and the statement helpers every window uses.
// Values are always bound, never pasted into SQL.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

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

// A read; on failure the error is reported and the returned query is inactive.
QSqlQuery select(const QString& sql, Binds binds = {});
// The first column of the first row, or fallback when there is none.
QVariant scalar(const QString& sql, Binds binds = {}, const QVariant& fallback = {});
// A checked write; a failure is reported to the user and false returned.
bool exec(const QString& sql, Binds binds = {});
// Prepares a statement for repeated execution on the connection.
QSqlQuery prepare(const QString& sql);
// Executes a prepared statement, reporting failure.
bool execPrepared(QSqlQuery& q);

// Reports a database failure to the user.
void reportError(const QString& what);

// All writes between construction and commit() happen together or not at all.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return m_active; }
    bool commit();

private:
    bool m_active = false;
};

}  // namespace Db

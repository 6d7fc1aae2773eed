#pragma once
// Reading a bank row by row, the one way every bank check does it.

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace BankCheck {

// Runs a read with `binds` bound in order and hands every row to `row`. A failing
// statement is itself a problem of the bank, added to `out`; then no row is handed on.
template <typename F>
void each(QSqlDatabase db, const QString& sql, const QVariantList& binds, QStringList* out, F&& row) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool ran = q.prepare(sql) && [&] {
        for (int i = 0; i < binds.size(); ++i) q.bindValue(i, binds[i]);
        return q.exec();
    }();
    if (!ran) {
        *out << QStringLiteral("cannot read the bank: %1 (%2)").arg(q.lastError().text(), sql);
        return;
    }
    while (q.next()) row(q);
}

template <typename F>
void each(QSqlDatabase db, const QString& sql, QStringList* out, F&& row) {
    each(db, sql, QVariantList(), out, std::forward<F>(row));
}

// Opens the bank the build ships, read-only, under its own connection name; empty when
// it is open, else why not.
inline QString openShipped(const QString& connection) {
    const QString path = qEnvironmentVariable("MORVA_PROGRAM_DIR") + QStringLiteral("/bank/Pelmarith-Lodrane.mdb");
    if (!QFile::exists(path)) return path + QStringLiteral(" is missing; is MORVA_PROGRAM_DIR set?");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return db.open() ? QString() : db.lastError().text();
}

inline void closeShipped(const QString& connection) {
    QSqlDatabase::database(connection).close();
    QSqlDatabase::removeDatabase(connection);
}

}  // namespace BankCheck

#pragma once
// Reading a bank row by row, the one way every bank check does it.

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

}  // namespace BankCheck

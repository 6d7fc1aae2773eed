#pragma once
// Builds a fixture bank the way the bank tool builds the shipped one: a source text
// read by its reader and written by its writer into the program's open database.

#include "bankformat.h"
#include "db/database.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace BankCheck {

// Empty when the source was read and written, else why not.
inline QString writeSource(const QString& text) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("fixture.bank")));
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) return QStringLiteral("cannot write the fixture source");
    f.close();
    Bank::Source source;
    QStringList errors;
    if (!Bank::parse({f.fileName()}, &source, &errors)) return errors.join(u'\n');
    QString error;
    return Bank::write(Db::gcnnDB(), source, &error) ? QString() : error;
}

}  // namespace BankCheck

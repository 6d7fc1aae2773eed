// Build-time tool: turns the bank source into the database file, writes
// synthetic banks for benchmarks, and renders SVG pictures to PNG.
//
//   bankbuild build     --config CONFIG.sql --out FILE.mdb BANKFILE...
//   bankbuild synthetic --config CONFIG.sql --out FILE.mdb --count N
//   bankbuild render-svg IN.svg OUT.png|OUT.jpg

#include "bankformat.h"
#include "svgpicture.h"
#include "db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSqlDatabase>
#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "bankbuild: %s\n", qPrintable(message));
    return 1;
}

QString option(QStringList& args, const QString& name) {
    const qsizetype i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size()) return {};
    const QString v = args[i + 1];
    args.remove(i, 2);
    return v;
}

// Removes the journal and log files beside a database file: left beside an earlier file,
// they would be replayed into a new one when it is opened, bringing back old rows or
// corrupting it. Returns the first that could not be removed.
QString removeSideFiles(const QString& file) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString side = file + QLatin1String(suffix);
        if (QFile::exists(side) && !QFile::remove(side)) return side;
    }
    return {};
}

// Creates the database next to its final name and moves it there only when complete.
int buildDatabase(const QString& out, const QString& configPath, const std::function<bool(QSqlDatabase, QString*)>& fill) {
    if (out.isEmpty() || configPath.isEmpty()) return fail(QStringLiteral("--out and --config are required"));
    QFile config(configPath);
    if (!config.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1").arg(configPath));
    QDir().mkpath(QFileInfo(out).absolutePath());
    const QString temp = out + QStringLiteral(".part");
    QFile::remove(temp);
    if (const QString stale = removeSideFiles(temp); !stale.isEmpty()) return fail(QStringLiteral("cannot remove %1").arg(stale));
    QString error;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bankbuild"));
        db.setDatabaseName(temp);
        ok = db.open() && Db::applySchema(db, &error) &&
             Bank::runScript(db, QString::fromUtf8(config.readAll()), &error) && fill(db, &error);
        if (!ok && error.isEmpty()) error = QStringLiteral("cannot create %1").arg(temp);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bankbuild"));
    if (!ok) {
        QFile::remove(temp);
        return fail(error);
    }
    if (const QString stale = removeSideFiles(out); !stale.isEmpty()) {
        QFile::remove(temp);
        return fail(QStringLiteral("cannot remove %1").arg(stale));
    }
    QFile::remove(out);
    if (!QFile::rename(temp, out)) return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}

int renderSvg(const QString& in, const QString& out) {
    QFile file(in);
    const QImage image = file.open(QIODevice::ReadOnly) ? Bank::drawSvgPicture(file.readAll()) : QImage();
    if (image.isNull()) return fail(QStringLiteral("not a valid SVG picture: %1").arg(in));
    QDir().mkpath(QFileInfo(out).absolutePath());
    // The format follows the file name (the hotspot marker is a JPEG).
    return image.save(out) ? 0 : fail(QStringLiteral("cannot write %1").arg(out));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return fail(QStringLiteral("usage: bankbuild build|synthetic|render-svg ..."));
    const QString command = args.takeFirst();

    if (command == QLatin1String("render-svg")) {
        if (args.size() != 2) return fail(QStringLiteral("usage: bankbuild render-svg IN.svg OUT.png"));
        return renderSvg(args[0], args[1]);
    }
    const QString out = option(args, QStringLiteral("--out"));
    const QString config = option(args, QStringLiteral("--config"));
    if (command == QLatin1String("build")) {
        Bank::Source source;
        QStringList errors;
        if (!Bank::parse(args, &source, &errors)) return fail(errors.join(QStringLiteral("\n")));
        return buildDatabase(out, config, [&](QSqlDatabase db, QString* error) { return Bank::write(db, source, error); });
    }
    if (command == QLatin1String("synthetic")) {
        bool ok = false;
        const int count = option(args, QStringLiteral("--count")).toInt(&ok);
        if (!ok || count < 1) return fail(QStringLiteral("--count N is required"));
        return buildDatabase(out, config, [&](QSqlDatabase db, QString* error) {
            return Bank::writeSynthetic(db, count, 9, 20261212u, error);
        });
    }
    return fail(QStringLiteral("unknown command %1").arg(command));
}

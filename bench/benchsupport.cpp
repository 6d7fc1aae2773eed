#include "benchsupport.h"

#include "bankformat.h"
#include "db/database.h"
#include "platform/msgbox.h"
#include "startup/module1.h"

#include <QCoreApplication>
#include <QUrl>
#include <map>
#include <memory>
#include <vector>

namespace BenchSupport {
namespace {
std::vector<std::function<void()>>& releases() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void atExit(std::function<void()> release) { releases().push_back(std::move(release)); }

void runAtExit() {
    for (auto& r : releases()) r();
    releases().clear();
}

bool useDatabase(const TestSupport::TempEnvironment& env) {
    // The bank's own folders too: result and transcript files go beside its database.
    env.makeCurrent();
    const QUrl open(Db::gcnnDB().databaseName());
    if (Db::gcnnDB().isOpen() && open.toLocalFile() == env.databasePath()) return true;
    return Db::openConnection(env.databasePath()).ok;
}

bool syntheticBank(const QString& name, int size, const std::function<bool(QSqlDatabase)>& fill,
                   const std::function<bool(const TestSupport::TempEnvironment&)>& prepare) {
    struct Bank {
        std::unique_ptr<TestSupport::TempEnvironment> env;
        bool ok = false;
    };
    static std::map<QString, Bank> banks;
    if (auto it = banks.find(name); it != banks.end()) return it->second.ok && useDatabase(*it->second.env);
    Bank& bank = banks[name];
    bank.env = std::make_unique<TestSupport::TempEnvironment>();
    atExit([name] { banks.erase(name); });
    if (!bank.env->createDatabase()) return false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(bank.env->databasePath());
        QString error;
        bank.ok = db.open() && ::Bank::writeSynthetic(db, size, 12, 7, &error) && (!fill || fill(db));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    bank.ok = bank.ok && (!prepare || prepare(*bank.env));
    bank.ok = bank.ok && Db::openConnection(bank.env->databasePath()).ok;
    return bank.ok;
}

void quietExamState() {
    MsgBox::setHandler([](const MsgBox::Shown&) { return true; });
    Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
    Module1::gblnExamMode = false;
    Module1::gintMaxTime = 90;
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace BenchSupport

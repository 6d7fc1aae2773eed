#include "benchsupport.h"

#include "db/database.h"

#include <QUrl>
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
    const QUrl open(Db::gcnnDB().databaseName());
    if (Db::gcnnDB().isOpen() && open.toLocalFile() == env.databasePath()) return true;
    return Db::openConnection(env.databasePath()).ok;
}
}  // namespace BenchSupport

// Sign-up over 100,000 registered users, one in ten with a name beyond plain ASCII:
// Submit of a new name (the look-alike search, the insert and its commit) and of a
// name that looks like a registered one, each timed until the sign-up window is painted.

#include "benchsupport.h"
#include "db/database.h"
#include "platform/windows.h"
#include "setup/frmsignup.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

int users() { return BenchSupport::scaled(100000); }

bool setUp() {
    return BenchSupport::bank(QStringLiteral("users"), [](TestSupport::TempEnvironment& env) {
        return env.openDatabase() &&
               Db::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                       "INSERT INTO User (Uname, Name) SELECT CASE WHEN i % 10 = 0 "
                                       "THEN 'Zoë Ørsted ' || i ELSE 'candidate' || i END, 'Full Name' FROM n"),
                        {users()});
    });
}

// Submits the user name in the sign-up window; true when the message says `expected`.
bool submit(frmSignUp* w, const QString& user, const QString& expected) {
    TestSupport::MessageRecorder messages;
    w->txtUserName->setText(user);
    w->txtName->setText(QStringLiteral("Anna Bell"));
    QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
    BenchSupport::painted(w);
    return messages.lastText().startsWith(expected);
}

void signUp(benchmark::State& state, bool lookAlike) {
    if (!setUp()) return BenchSupport::skip(state, QStringLiteral("users could not be added"));
    frmSignUp* w = Windows::load<frmSignUp>();
    BenchSupport::painted(w);
    BenchSupport::CommitCounter commits;
    static qint64 added = 0;  // new names stay new over every repetition
    qint64 k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString user = lookAlike ? QStringLiteral("ZOE\u0308 ØRSTED %1").arg(10 * (++k % 1000 + 1))
                                       : QStringLiteral("newcomer%1").arg(++added);
        commits.start();
        state.ResumeTiming();
        const bool ok = submit(w, user, lookAlike ? QStringLiteral("UserName alreay exists") : QStringLiteral("UserName newcomer"));
        state.PauseTiming();
        commits.stop();
        state.ResumeTiming();
        if (!ok) return BenchSupport::skip(state, QStringLiteral("the sign-up answered otherwise"));
    }
    commits.report(state);
    Windows::unload<frmSignUp>();
    BenchSupport::settle();
}

void BM_SignUpNew100kUsers(benchmark::State& state) { signUp(state, false); }
void BM_SignUpLookAlike100kUsers(benchmark::State& state) { signUp(state, true); }

}  // namespace

BENCHMARK(BM_SignUpNew100kUsers)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
BENCHMARK(BM_SignUpLookAlike100kUsers)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);

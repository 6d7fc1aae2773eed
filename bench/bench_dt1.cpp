// The picture drag-and-drop window with twelve answers and twelve placeholders:
// opening it (load, picture, first layout) and Save & Close.

#include "db/database.h"
#include "platform/folders.h"
#include "platform/windows.h"
#include "questions/interactive/frmsimudragdrop.h"
#include "startup/module1.h"
#include "benchsupport.h"
#include "testsupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <memory>

namespace {

constexpr int kQid = 700;

// Between measured steps, the events a step posted are handled outside the timing.
void flush() { BenchSupport::settle(); }

// One question for the whole process, in its own temporary data folder.
bool setUp() {
    static std::unique_ptr<TestSupport::TempEnvironment> env;
    static bool ok = false;
    if (env) return ok && BenchSupport::useDatabase(*env);
    env = std::make_unique<TestSupport::TempEnvironment>();
    BenchSupport::atExit([] {
        Platform::setProgramFolder({});
        env.reset();
    });
    QString sql = QStringLiteral(
        "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Headers');\n"
        "INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (700, 'Drag each field onto the header.', 'DT1', 1, 'Because.');\n"
        "INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (700, 'exhibits/bench.png', "
        "'Drag each field onto the header.', 'NA');\n"
        "INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 700);\n");
    for (int k = 1; k <= 12; ++k) {
        sql += QStringLiteral("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) "
                              "VALUES (700, %1, 'Field number %1', 1, %2);\n")
                   .arg(k)
                   .arg(13 - k);
        sql += QStringLiteral("INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) "
                              "VALUES (700, 'Label', 1, %1, %2, 2400, 360);\n")
                   .arg(((k - 1) / 3) * 540 + 150)
                   .arg(((k - 1) % 3) * 4500 + 150);
    }
    ok = env->openDatabase(sql);
    QDir().mkpath(env->root() + QStringLiteral("/exhibits"));
    QImage image(900, 225, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    ok = ok && image.save(env->root() + QStringLiteral("/exhibits/bench.png"));
    Platform::setProgramFolder(env->root());
    Module1::gintCurQId = kQid;
    Module1::gblnExamMode = Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
    Module1::gstrWinState = QStringLiteral("0");
    return ok;
}

frmsimudragdrop* openWindow() {
    auto* w = Windows::load<frmsimudragdrop>();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void BM_Dt1Open(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("question could not be built");
        return;
    }
    for (auto _ : state) {
        frmsimudragdrop* w = openWindow();
        benchmark::DoNotOptimize(w);
        state.PauseTiming();
        Windows::unload<frmsimudragdrop>();
        flush();
        state.ResumeTiming();
    }
}

void BM_Dt1SaveAndClose(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("question could not be built");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        frmsimudragdrop* w = openWindow();
        // Every placeholder filled, as the candidate would leave it.
        w->cmdShowAns_Click();
        state.ResumeTiming();
        w->cmdsaveandclose_Click();
        state.PauseTiming();
        flush();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Dt1Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dt1SaveAndClose)->Unit(benchmark::kMillisecond);

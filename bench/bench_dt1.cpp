// The picture drag-and-drop window with twelve answers and twelve placeholders:
// opening it (load, picture, first layout) and Save & Close until the window is gone,
// with one picture question in the bank and with 100,000.

#include "db/database.h"
#include "platform/folders.h"
#include "platform/windows.h"
#include "questions/interactive/frmsimudragdrop.h"
#include "startup/module1.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace {

using BenchSupport::skip;

// QId of the measured question. The SQL in setUp writes 700 literally, so the two must agree;
// openWindow and Module1::gintCurQId take it from here.
constexpr int kQid = 700;

// The measured question, and `others` picture questions of twelve answers besides it,
// in a bank of its own.
bool setUp(int others) {
    // The bank is named after `others`, so each count gets a bank of its own. The lambda builds it
    // and returns false as soon as one step fails.
    const bool ok = BenchSupport::bank(QStringLiteral("dt1-%1").arg(others), [others](TestSupport::TempEnvironment& env) {
        QString sql = QStringLiteral(
            "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Headers');\n"
            "INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (700, 'Drag each field onto the header.', 'DT1', 1, 'Because.');\n"
            "INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (700, 'exhibits/bench.png', "
            "'Drag each field onto the header.', 'NA');\n"
            "INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 700);\n");
        // Twelve answers, each shown against placeholder 13 - k, so answer 1 goes with placeholder
        // 12 and answer 12 with placeholder 1.
        for (int k = 1; k <= 12; ++k) {
            sql += QStringLiteral("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) "
                                  "VALUES (700, %1, 'Field number %1', 1, %2);\n")
                       .arg(k)
                       .arg(13 - k);
            // Placeholders lie three to a row, 540 apart vertically and 4500 horizontally, from
            // 150. For k = 5: row (4 / 3) = 1 gives top 690, and column (4 % 3) = 1 gives left
            // 4650.
            sql += QStringLiteral("INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) "
                                  "VALUES (700, 'Label', 1, %1, %2, 2400, 360);\n")
                       .arg(((k - 1) / 3) * 540 + 150)
                       .arg(((k - 1) % 3) * 4500 + 150);
        }
        if (!env.openDatabase(sql)) return false;
        if (others > 0) {
            Db::Transaction t;
            // The recursive CTE yields i = 1..others from the bound parameter, so each table is
            // filled by one statement rather than a loop. QIds start at 1001 and never meet 700.
            const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
            if (!t.ok() ||
                !Db::exec(numbers + QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, Expln) "
                                                   "SELECT 1000 + i, 'Drag each field onto the picture.', 'DT1', 1, 'Because.' FROM n"),
                          {others}) ||
                !Db::exec(numbers + QStringLiteral(", k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 12) "
                                                   "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) "
                                                   "SELECT 1000 + i, j, 'Field number ' || j, 1, 13 - j FROM n, k ORDER BY i, j"),
                          {others}) ||
                !t.commit())
                return false;
        }
        // The picture is written where the question's relative path exhibits/bench.png points,
        // under the bank root that becomes the program folder.
        QDir().mkpath(env.root() + QStringLiteral("/exhibits"));
        QImage image(900, 225, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        Platform::setProgramFolder(env.root());
        return image.save(env.root() + QStringLiteral("/exhibits/bench.png"));
    });
    // These globals are set even when the bank failed; the caller then skips before opening any
    // window.
    Module1::gintCurQId = kQid;
    Module1::gblnExamMode = Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
    Module1::gstrWinState = QStringLiteral("0");
    return ok;
}

// Waiting for the paint makes the first layout part of what is measured.
frmsimudragdrop* openWindow() {
    auto* w = Windows::load<frmsimudragdrop>(ChildWindows::Opening{kQid});
    BenchSupport::painted(w);
    return w;
}

// Only load and paint are timed. Unload and settle run paused, so each iteration starts with no
// window.
void BM_Dt1Open(benchmark::State& state) {
    if (!setUp(0)) return skip(state, QStringLiteral("question could not be built"));
    for (auto _ : state) {
        frmsimudragdrop* w = openWindow();
        benchmark::DoNotOptimize(w);
        state.PauseTiming();
        Windows::unload<frmsimudragdrop>();
        BenchSupport::settle();
        state.ResumeTiming();
    }
}

// Save & Close with every placeholder filled, as the candidate would leave it, until
// the window is gone and the exam window is back.
void saveAndClose(benchmark::State& state, int others) {
    // The extra count goes through BenchSupport::scaled before the bank is built.
    if (!setUp(BenchSupport::scaled(others))) return skip(state, QStringLiteral("question could not be built"));
    for (auto _ : state) {
        state.PauseTiming();
        frmsimudragdrop* w = openWindow();
        // Opening and filling every placeholder run paused. Only Save & Close and the settle after
        // it are timed.
        w->cmdShowAns_Click();
        state.ResumeTiming();
        w->cmdsaveandclose_Click();
        BenchSupport::settle();
    }
    // A window still found after the loop means the close never completed, and the run is reported
    // as skipped.
    if (Windows::find<frmsimudragdrop>()) skip(state, QStringLiteral("the window stayed open"));
}

void BM_Dt1SaveAndClose(benchmark::State& state) { saveAndClose(state, 0); }
void BM_Dt1SaveAndClose100k(benchmark::State& state) { saveAndClose(state, 100000); }

}  // namespace

BENCHMARK(BM_Dt1Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dt1SaveAndClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dt1SaveAndClose100k)->Unit(benchmark::kMillisecond);

// Start-up of the main program over a laid-out installation: the window built, the splash at
// 0 seconds, the one user logged in, the taxpayer window accepted, the period opened, the window
// shown and the event loop idle; beside it an empty main window with its window area, shown and
// idle, in the same process.

#include "apps/modules/Modules.h"
#include "bench/RawFloor.h"
#include "bench/ShellBench.h"

#include <QMainWindow>
#include <QMdiArea>

#include <benchmark/benchmark.h>

namespace {

// One start to the idle main window and out again; false when the start-up ended early.
bool startAndQuit(benchmark::State* state)
{
    // A new process: no connection left idle by an earlier start.
    vt::db::closeIdleConnections();
    const auto before = vt::db::statistics();
    {
        MdiMain main;
        main.splashSeconds = 0;
        if (!main.start())
            return false;
        main.show();
        bench::settle();
        if (state) {
            state->PauseTiming();
            const auto after = vt::db::statistics();
            state->counters["statements"] = static_cast<double>(after.statements - before.statements);
            state->counters["commits"] = static_cast<double>(after.commits - before.commits);
        }
        main.Unload();
    }
    vt::session::reset();
    vt::shell::resetState();
    return true;
}

void BM_Startup(benchmark::State& state)
{
    bench::Installation install;
    // The first starts of a freshly laid-out month widen its files once; every later start finds
    // them done. The daily start is the one measured.
    for (int i = 0; i < 2; ++i)
        if (!startAndQuit(nullptr)) {
            state.SkipWithError("the start-up ended");
            return;
        }
    double raw = 0;
    for (auto _ : state) {
        if (!startAndQuit(&state)) {
            state.SkipWithError("the start-up ended");
            break;
        }
        // The floor: an empty main window with its window area, shown and idle.
        const double start = bench::threadCpuMs();
        {
            QMainWindow empty;
            empty.setCentralWidget(new QMdiArea(&empty));
            empty.show();
            bench::settle();
        }
        raw += bench::threadCpuMs() - start;
        state.ResumeTiming();
    }
    bench::reportFloor(state, raw);
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every module installed, as the program starts.
    vt::app::registerModules();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

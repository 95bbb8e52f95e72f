// Start-up of the main program over a laid-out installation: the window built, the splash at
// 0 seconds, the one user logged in, the taxpayer window accepted, the period opened, the window
// shown and the event loop idle.

#include "apps/modules/Modules.h"
#include "bench/ShellBench.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Startup(benchmark::State& state)
{
    bench::Installation install;
    for (auto _ : state) {
        {
            MdiMain main;
            main.splashSeconds = 0;
            if (!main.start()) {
                state.SkipWithError("the start-up ended");
                break;
            }
            main.show();
            bench::settle();
            state.PauseTiming();
            main.Unload();
        }
        vt::session::reset();
        vt::shell::resetState();
        state.ResumeTiming();
    }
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

#pragma once
// The measures of the book windows: a window to its first painted list, a tab brought forward,
// and the main of their benchmarks.

#include "bench/BooksTaxpayer.h"
#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "platform/folders/Folders.h"
#include "session/Session.h"

#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace bench {

// A book window made, shown and its list painted, as the user opens it, beside the statements it
// ran; outside the timing the list is read to its end, checked to hold `rows` rows, and the window
// closed.
template <class Window>
void firstPaintedList(benchmark::State& state, bool laidOut, const QString& grid, int rows,
                      const std::function<void(Window&)>& prepare = {})
{
    if (!laidOut) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    double raw = 0;
    for (auto _ : state) {
        std::unique_ptr<Window> w;
        QTableView* g = nullptr;
        runWithFloor(state, booksConnection(), raw, [&] {
            w = std::make_unique<Window>();
            if (prepare)
                prepare(*w);
            w->show();
            g = w->template findChild<QTableView*>(grid);
            benchmark::DoNotOptimize(g->grab());
        });
        state.PauseTiming();
        while (g->model()->canFetchMore({}))
            g->model()->fetchMore({});
        if (g->model()->rowCount() != rows) {
            state.SkipWithError(("the list holds " + std::to_string(g->model()->rowCount()) + " rows").c_str());
            break;
        }
        w.reset();
        state.ResumeTiming();
    }
    reportFloor(state, raw);
}

// A book window's list scrolled through to its last row, every page read: the time, and the
// process's peak memory (run it alone to read the window's).
template <class Window>
void listScrolledThrough(benchmark::State& state, bool laidOut, const QString& grid, int column,
                         const std::function<void(Window&)>& prepare = {})
{
    if (!laidOut) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    for (auto _ : state) {
        Window w;
        if (prepare)
            prepare(w);
        w.show();
        scrollThrough(w.template findChild<QTableView*>(grid)->model(), column);
    }
    reportPeakMemory(state);
}

// A tab of a shown window brought forward and the grid `painted` gives painted, beside the
// statements it ran; `back` puts the window back outside the timing.
inline void tabShown(benchmark::State& state, const std::function<void()>& show,
                     const std::function<QWidget*()>& painted, const std::function<void()>& back)
{
    double raw = 0;
    for (auto _ : state) {
        runWithFloor(state, booksConnection(), raw, [&] {
            show();
            benchmark::DoNotOptimize(painted()->grab());
        });
        state.PauseTiming();
        back();
        state.ResumeTiming();
    }
    reportFloor(state, raw);
}

// The main of a month benchmark with windows: `documents` from the command line.
inline int runMonthBenchmarks(int argc, char** argv, int& documents)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    documents = monthSize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The month record and the alias managers go before the folders they live in.
    vt::session::reset();
    vt::folders::setProgramFolder(QString());
    return 0;
}

} // namespace bench

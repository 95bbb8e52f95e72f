#pragma once
// The measures of the book windows: a window to its first painted list, a tab brought forward,
// and the main of their benchmarks.

#include "bench/BooksTaxpayer.h"
#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "platform/folders/Folders.h"
#include "session/Session.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <clocale>
#include <functional>
#include <memory>
#include <string>

namespace bench {

// The floor of a first painted list: a plain table view of the same first screen of texts (its
// headers and the rows the grid shows), made, shown and painted at the grid's size.
inline double plainTableOfFirstScreen(QTableView& grid)
{
    QAbstractItemModel* m = grid.model();
    int rows = grid.rowAt(grid.viewport()->height() - 1);
    rows = rows < 0 ? m->rowCount() : rows + 1;
    const int columns = m->columnCount();
    QStringList headers;
    std::vector<QString> texts;
    for (int c = 0; c < columns; ++c)
        headers << m->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            texts.push_back(m->index(r, c).data().toString());
    const double start = threadCpuMs();
    {
        QStandardItemModel plain(rows, columns);
        plain.setHorizontalHeaderLabels(headers);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                plain.setItem(r, c, new QStandardItem(texts[size_t(r * columns + c)]));
        QTableView view;
        view.setModel(&plain);
        view.resize(grid.size());
        view.show();
        benchmark::DoNotOptimize(view.grab());
    }
    return threadCpuMs() - start;
}

// A book window made, shown and its list painted, as the user opens it, beside the statements it
// ran and (the measure `first_paint_<book>`) a plain table view of its first screen; outside the
// timing the list is read to its end, checked to hold `rows` rows, and the window closed.
template <class Window>
void firstPaintedList(benchmark::State& state, bool laidOut, const char* book, const QString& grid, int rows,
                      int documents, const std::function<void(Window&)>& prepare = {})
{
    if (!laidOut) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    Measure measure(std::string("first_paint_") + book, documents);
    double raw = 0;
    for (auto _ : state) {
        std::unique_ptr<Window> w;
        QTableView* g = nullptr;
        const double ms = runWithFloor(state, booksConnection(), raw, [&] {
            w = std::make_unique<Window>();
            if (prepare)
                prepare(*w);
            w->show();
            g = w->template findChild<QTableView*>(grid);
            benchmark::DoNotOptimize(g->grab());
        });
        state.PauseTiming();
        measure.add(ms, plainTableOfFirstScreen(*g));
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

// A book window's list scrolled through to its last row, every page read (the measure
// `scroll_<book>`, beside the statements it ran, run alone), and the process's peak memory (run it
// alone to read the window's).
template <class Window>
void listScrolledThrough(benchmark::State& state, bool laidOut, const char* book, const QString& grid, int column,
                         int documents, const std::function<void(Window&)>& prepare = {})
{
    if (!laidOut) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    Measure measure(std::string("scroll_") + book, documents);
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        if (prepare)
            prepare(w);
        w.show();
        state.ResumeTiming();
        double raw = 0;
        runWithFloor(
            state, booksConnection(), raw,
            [&] { scrollThrough(w.template findChild<QTableView*>(grid)->model(), column); }, &measure);
    }
    reportPeakMemory(state);
}

// A tab of a shown window brought forward and the grid `painted` gives painted, beside the
// statements it ran (the measure `name`); `back` puts the window back outside the timing.
inline void tabShown(benchmark::State& state, const char* name, int documents, const std::function<void()>& show,
                     const std::function<QWidget*()>& painted, const std::function<void()>& back)
{
    Measure measure(name, documents);
    double raw = 0;
    for (auto _ : state) {
        runWithFloor(
            state, booksConnection(), raw,
            [&] {
                show();
                benchmark::DoNotOptimize(painted()->grab());
            },
            &measure);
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
    std::setlocale(LC_NUMERIC, "C"); // the figures printed keep their decimal point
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

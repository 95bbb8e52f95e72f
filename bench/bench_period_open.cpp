// Opening a period whose purchases book holds 50,000 documents of the month: from the accept of
// the taxpayer window to the window idle again, beside every statement it ran, run again on each
// file it opened, opened anew for each of its openings (inside a transaction rolled back).

#include "apps/modules/Modules.h"
#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "bench/ShellBench.h"
#include "platform/db/internal/DbInternal.h"
#include "shell/OpeningFigures.h"

#include <benchmark/benchmark.h>
#include <clocale>
#include <optional>

namespace {

int kDocuments = 50000; // set from the command line

void fillPurchases(const QString& path)
{
    vt::db::Database db;
    vt::db::Error err;
    db.open(path, err);
    vt::db::Transaction tx(db, err);
    for (int i = 0; i < kDocuments; ++i)
        db.execute(QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, "
                                  "nlNumDoc, sRut, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES "
                                  "(1, 12, 1, 30, ?, ?, '2021-12-15 00:00:00', 0, ?, ?, ?)"),
                   {i + 1, QString::number(10000000 + i % 3000).rightJustified(9, u'0'), 1000.0 + i, 190.0 + i,
                    1190.0 + 2 * i},
                   err);
    tx.commit(err);
}

void BM_PeriodOpen(benchmark::State& state)
{
    bench::Installation install;
    MdiMain main;
    main.splashSeconds = 0;
    if (!main.start()) {
        state.SkipWithError("the start-up ended");
        return;
    }
    main.Unload(); // frees the books database for the documents
    vt::session::reset();
    vt::shell::resetState();
    fillPurchases(vt::fs::findFile(install.taxpayerFile(QStringLiteral("Nol2021.mdb"))));
    MdiMain again;
    again.splashSeconds = 0;
    if (!again.start()) {
        state.SkipWithError("the start-up ended");
        return;
    }
    again.show();
    bench::settle();
    // VT_NO_KEPT_CONNECTIONS=1: each opening finds nothing kept, as the first of a process: no
    // connection, and no digest of its sources.
    const bool asFirst = qEnvironmentVariableIsSet("VT_NO_KEPT_CONNECTIONS");
    if (asFirst)
        vt::db::keepIdleConnections(false);
    double raw = 0;
    // The connections the last opening left idle serve this one, as in the program; the floor
    // still opens each file anew for each opening of it.
    bench::Measure measure("period_open", kDocuments);
    for (auto _ : state) {
        const auto before = vt::db::statistics();
        std::optional<bench::OpenedConnectionsLog> log(std::in_place, true);
        vt::db::detail::observeOpenings(&bench::OpenedConnectionsLog::opening, &*log);
        if (asFirst)
            vt::shell::forgetKeptSources();
        const double start = bench::threadCpuMs();
        again.menAbrir_Click();
        bench::settle();
        const double ms = bench::threadCpuMs() - start;
        const auto after = vt::db::statistics();
        state.PauseTiming();
        size_t reads = 0;
        // A file opened anew gets what the program gives each connection: the Jet functions and
        // the text comparison.
        const double floor = log->replayAnew(
            [](sqlite3* db) {
                vt::db::detail::registerJetFunctions(db);
                vt::db::detail::registerCollation(db);
            },
            reads);
        raw += floor;
        measure.add(ms, floor);
        vt::db::detail::observeOpenings(nullptr, nullptr);
        log.reset();
        state.counters["statements"] = static_cast<double>(after.statements - before.statements);
        state.counters["commits"] = static_cast<double>(after.commits - before.commits);
        state.counters["replayed"] = static_cast<double>(reads);
        state.ResumeTiming();
    }
    bench::reportFloor(state, raw);
    again.Unload();
}
BENCHMARK(BM_PeriodOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures printed keep their decimal point
    // Every module installed, as the program starts.
    vt::app::registerModules();
    benchmark::Initialize(&argc, argv);
    kDocuments = bench::monthSize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

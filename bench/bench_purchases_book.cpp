// The purchases book window on a month of 50,000 documents: opening LibCom to its first painted
// grid, the book tab, and the month totals with their posting, each beside the reading statements
// it ran, run alone. Goal: under 30 ms to the grid at any month's size.

#include "bench/BookWindows.h"
#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "books/purchases/LibroCompras.h"
#include "books/purchases/ui/LibCom.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/Session.h"
#include "session/UserSession.h"

#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

int Documents = 50000; // set from the command line

bool fill(vt::db::Database& db)
{
    vt::db::Error err;
    vt::db::Transaction tx(db, err);
    for (int i = 0; err.ok() && i < Documents; ++i) {
        const double neto = 1000 + i % 97;
        db.execute(QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, "
                                  "sRut, nlNumDocTXT, dtFechaDoc, ndTotNeto, ndNetoGastos, ndIVA, ndTotDocumen) "
                                  "VALUES (1, 3, ?, ?, 0, ?, ?, '2021-03-10 00:00:00', ?, ?, ?, ?)"),
                   {i % 13 == 0 ? 31 : 30, i % 10 == 0 ? 2 : 0,
                    QStringLiteral("%1").arg(10000000 + i % 500, 9, 10, QLatin1Char('0')), QString::number(i), neto,
                    neto, neto * 0.19, neto * 1.19},
                   err);
    }
    return err.ok() && tx.commit(err);
}

// Laid out once for all the benchmarks of the run.
bool layOut()
{
    static QTemporaryDir dir;
    static const bool ok = bench::layOutBooksTaxpayer(dir.path() + QStringLiteral("/BV"), fill);
    return ok;
}

void BM_OpenLibCom(benchmark::State& state)
{
    // Every thirteenth purchase is of type 31, which the national list leaves out.
    bench::firstPaintedList<LibCom>(state, layOut(), "purchases", QStringLiteral("grdComNac"),
                                    Documents - (Documents + 12) / 13, Documents);
}

void BM_BookTab(benchmark::State& state)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    LibCom w;
    w.show();
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("TabCompras"));
    bench::tabShown(
        state, "book_tab_purchases", Documents,
        [&] {
            emit tabs->tabBarClicked(2);
            tabs->setCurrentIndex(2);
        },
        [&] { return w.findChild<QTableView*>(QStringLiteral("grdComLib")); }, [&] { tabs->setCurrentIndex(0); });
}

void BM_MonthTotals(benchmark::State& state)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    bench::Measure measure("month_totals_purchases", Documents);
    double raw = 0;
    for (auto _ : state)
        bench::runWithFloor(
            state, bench::booksConnection(), raw,
            [] {
                ResumenCompras r;
                CalcularTotalesCompras(1, 3, 1, r);
                benchmark::DoNotOptimize(r.ndTotIva);
            },
            &measure);
    bench::reportFloor(state, raw);
}

BENCHMARK(BM_OpenLibCom)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BookTab)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MonthTotals)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return bench::runMonthBenchmarks(argc, argv, Documents); }

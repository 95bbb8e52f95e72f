// The remunerations book window on a month of 50,000 employee-months with their employees:
// opening LibRem to its first painted list and the book tab with its sums line, each beside the
// reading statements it ran, run alone; the list scrolled through with the process's peak memory.
// Goals: under 30 ms to the list at any month's size, under 100 MB at 200,000.

#include "bench/BookWindows.h"
#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "books/remunerations/ui/LibRem.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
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
    if (!err.ok())
        return false;
    for (int i = 0; i < Documents; ++i) {
        const QString rut = QStringLiteral("%1K").arg(10000000 + i, 8, 10, QLatin1Char('0'));
        if (!db.execute(QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES (?, ?)"),
                        {rut, QStringLiteral("Trabajador %1").arg(i)}, err))
            return false;
        const double haber = 500000 + i % 997;
        if (!db.execute(QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, sCodDatoUsuario, "
                                       "ndSueldoBase, ndTotalHaber, ndTotalHaberTrib, ndTotalHaberNoTrib, "
                                       "ndImponiblePrev, ndCotizPension, ndCotizSalud, ndBaseImponible, ndImptoUnico, "
                                       "ndOtrosDescuentos, ndLiquido, ndDepositoAPV, ndCotizacVol, ndSeguroDesPer, "
                                       "ndPrestamo) VALUES (?, 3, 1, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, ?, 0, 0, ?, 0)"),
                        {rut, QStringLiteral("D%1").arg(i % 7), haber, haber, haber, haber, haber * 0.1, haber * 0.07,
                         haber * 0.83, haber * 0.02, haber * 0.78, haber * 0.006},
                        err))
            return false;
    }
    return tx.commit(err);
}

// Laid out once for all the benchmarks of the run.
bool layOut()
{
    static QTemporaryDir dir;
    static const bool ok = bench::layOutBooksTaxpayer(dir.path() + QStringLiteral("/BV"), fill);
    return ok;
}

void BM_OpenLibRem(benchmark::State& state)
{
    bench::firstPaintedList<LibRem>(state, layOut(), "remunerations", QStringLiteral("grdRem"), Documents, Documents);
}

void BM_ListScrolledThrough(benchmark::State& state)
{
    bench::listScrolledThrough<LibRem>(state, layOut(), "remunerations", QStringLiteral("grdRem"), 2, Documents);
}

void BM_BookTab(benchmark::State& state)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    LibRem w;
    w.show();
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabRem"));
    bench::tabShown(
        state, "book_tab_remunerations", Documents, [&] { tabs->setCurrentIndex(1); },
        [&] { return w.findChild<QTableView*>(QStringLiteral("grdRemLib")); }, [&] { tabs->setCurrentIndex(0); });
}

BENCHMARK(BM_OpenLibRem)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListScrolledThrough)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BookTab)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return bench::runMonthBenchmarks(argc, argv, Documents); }

// The withholdings book window on a month of 50,000 rows (nine in ten of the Form 29 part, with
// their payees, the rest of the Form 50 part with their references): opening LibRet to its first
// painted list, the Form 50 tab and the book tab with its sums line, each beside the reading
// statements it ran, run alone; the Form 29 list scrolled through with the process's peak memory.
// Goals: under 30 ms to the list at any month's size, under 100 MB at 200,000.

#include "bench/BookWindows.h"
#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "books/withholdings/ui/RetencionesUi.h"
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
    for (int i = 0; i < 500; ++i)
        if (!db.execute(QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, sDireccion) VALUES (?, ?, ?)"),
                        {QStringLiteral("%1").arg(10000000 + i, 9, 10, QLatin1Char('0')),
                         QStringLiteral("Prestador %1").arg(i), QStringLiteral("Calle %1").arg(i)},
                        err))
            return false;
    for (int i = 0; i < 100; ++i)
        if (!db.execute(QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre, bLibroReten) VALUES (?, ?, -1)"),
                        {QStringLiteral("TAX%1").arg(i), QStringLiteral("Foreign %1").arg(i)}, err))
            return false;
    static const int kF29Types[] = {1, 2, 4, 30, 35, 96};
    for (int i = 0; i < Documents; ++i) {
        const bool f50 = i % 10 == 9;
        const double bruto = 100000 + i % 97;
        const double impto = bruto * 0.1;
        if (!db.execute(QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, nbTipo, nlNumDocTxt, "
                                       "dtFechaDoc, ndBruto, ndIncremento, ndImpto, ndCredito, ndNeto, ndPrestamo, "
                                       "nlNumItemRefExp, sCodDatoUsuario) VALUES (?, 3, 1, ?, ?, ?, ?, 0, ?, 0, ?, 0, "
                                       "?, ?)"),
                        {f50 ? QString() : QStringLiteral("%1").arg(10000000 + i % 500, 9, 10, QLatin1Char('0')),
                         f50 ? 51 : kF29Types[i % 6], QString::number(i + 1),
                         QStringLiteral("2021-03-%1 00:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')), bruto, impto,
                         bruto - impto, f50 ? 1 + i % 100 : 0, QStringLiteral("D%1").arg(i % 7)},
                        err))
            return false;
    }
    return tx.commit(err);
}

// Laid out once for all the benchmarks of the run.
bool layOut()
{
    static QTemporaryDir dir;
    static const bool ok = bench::layOutBooksTaxpayer(dir.path() + QStringLiteral("/BV"), fill, {.parameters = true});
    return ok;
}

void showTab(LibRet& w, int tab)
{
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabRet"));
    emit tabs->tabBarClicked(tab);
    tabs->setCurrentIndex(tab);
}

void BM_OpenLibRet(benchmark::State& state)
{
    // Every tenth withholding is of the Form 50 part.
    bench::firstPaintedList<LibRet>(state, layOut(), "withholdings", QStringLiteral("grdRet"),
                                    Documents - Documents / 10, Documents);
}

void BM_ListScrolledThrough(benchmark::State& state)
{
    bench::listScrolledThrough<LibRet>(state, layOut(), "withholdings", QStringLiteral("grdRet"), 2, Documents);
}

// A tab of the window shown, from the Form 29 list.
void tabBenchmark(benchmark::State& state, const char* name, int tab, const char* grid)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    LibRet w;
    w.show();
    bench::tabShown(
        state, name, Documents, [&] { showTab(w, tab); }, [&] { return w.findChild<QTableView*>(QLatin1String(grid)); },
        [&] { showTab(w, 0); });
}

void BM_Form50Tab(benchmark::State& state) { tabBenchmark(state, "form50_tab_withholdings", 1, "grdRetF50"); }
void BM_BookTab(benchmark::State& state) { tabBenchmark(state, "book_tab_withholdings", 2, "grdRetLib"); }

BENCHMARK(BM_OpenLibRet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListScrolledThrough)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Form50Tab)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BookTab)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return bench::runMonthBenchmarks(argc, argv, Documents); }

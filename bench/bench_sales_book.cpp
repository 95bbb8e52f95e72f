// The sales book window over a month of 50,000 national documents with their customers, kept in
// detail: the time to the first painted national list (goal under 30 ms at any month's size) and
// to the invoice book tab with its sums line, each beside the reading statements it ran, run alone;
// the list scrolled through with the process's peak memory (goal under 100 MB at 200,000).

#include "bench/BookWindows.h"
#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "books/sales/ui/LibVta.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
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
    if (!err.ok())
        return false;
    for (int i = 0; i < Documents; ++i) {
        const QString rut = QStringLiteral("%1K").arg(10000000 + i, 8, 10, QLatin1Char('0'));
        if (!db.execute(QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES (?, ?)"),
                        {rut, QStringLiteral("Cliente %1").arg(i)}, err))
            return false;
        const double neto = 1000 + i % 97;
        if (!db.execute(QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, "
                                       "sRut, dtFechaDoc, bNula, bDocE, DELGIRO, nEstadoFact, nlNumDocTxt, ndTotNeto, "
                                       "ndTotExento, ndIVA, ndIVARetenido, ndTotDocumen) VALUES (1, 3, ?, ?, ?, "
                                       "'2021-03-10 00:00:00', 0, -1, 0, 2, ?, ?, 0, ?, 0, ?)"),
                        {i % 10 == 0 ? 2 : 0, i % 4, rut, QString::number(i + 1), neto, neto * 0.19, neto * 1.19}, err))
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

// The window opened on its national list, as the main window opens it.
void onNationals(LibVta& w)
{
    w.nIdTabIni = 40;
    w.cargar();
}

void BM_FirstPaintedNationalList(benchmark::State& state)
{
    bench::firstPaintedList<LibVta>(state, layOut(), "sales", QStringLiteral("grdVtaNac"), Documents, Documents,
                                    onNationals);
}

void BM_NationalListScrolledThrough(benchmark::State& state)
{
    bench::listScrolledThrough<LibVta>(state, layOut(), "sales", QStringLiteral("grdVtaNac"), 1, Documents,
                                       onNationals);
}

void BM_InvoiceBookTab(benchmark::State& state)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    LibVta w;
    w.cargar();
    w.show();
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabVentas"));
    bench::tabShown(
        state, "book_tab_sales", Documents, [&] { tabs->setCurrentIndex(4); },
        [&] { return w.findChild<QTableView*>(QStringLiteral("grdLibFac")); }, [&] { tabs->setCurrentIndex(1); });
}

BENCHMARK(BM_FirstPaintedNationalList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NationalListScrolledThrough)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InvoiceBookTab)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return bench::runMonthBenchmarks(argc, argv, Documents); }

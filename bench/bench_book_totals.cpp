// GrabaIniLibros for a month of 50,000 purchase and 50,000 sales documents in one establishment
// kept in detail: every count, sum and section of the book-totals file, beside the reading
// statements it ran, run alone. Goal: under 250 ms.

#include "bench/BooksTaxpayer.h"
#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/PurchaseFigures.h"
#include "form29/feed/SalesFigures.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/Session.h"
#include "session/UserSession.h"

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
        const int tipo = i % 10 == 0 ? 2 : (i % 7 == 0 ? 1 : 0);
        const double neto = 1000 + i % 97;
        if (!db.execute(QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, "
                                       "bNula, bDocE, bDocSuper, bINMUEBLE, ndTotNeto, ndNetoOtros, ndIVA, ndIvaOtros, "
                                       "ndIVAIrrecuperable, ndTotExento, ndIvaRetTot, ndIvaRetPar, ndImpto_c544, "
                                       "dtFechaDoc) VALUES (1, 3, ?, ?, 0, ?, 0, 0, ?, ?, ?, ?, 0, ?, 0, 0, 0, "
                                       "'2021-03-10 00:00:00')"),
                        {i % 13 == 0 ? 31 : 30, tipo, i % 2 == 0 ? -1 : 0, neto, neto, neto * 0.19, neto * 0.19,
                         i % 11 == 0 ? 50.0 : 0.0},
                        err))
            return false;
        if (!db.execute(QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, "
                                       "bNula, DELGIRO, bINMUEBLE, nEstadoFact, ndTotNeto, ndTotExento, ndIVA, "
                                       "ndIVARetenido, ndIVARetPar, ndIVARetTotal) VALUES (1, 3, ?, ?, 0, ?, 0, 2, ?, "
                                       "?, ?, 0, 0, 0)"),
                        {tipo == 0 && i % 9 == 0 ? 5 : tipo, i % 4, i % 17 == 0 ? 1 : 0, neto, i % 11 == 0 ? 50.0 : 0.0,
                         neto * 0.19},
                        err))
            return false;
    }
    return tx.commit(err);
}

bool doLayOut()
{
    static QTemporaryDir dir;
    gTasaIva = 19;
    return bench::layOutBooksTaxpayer(dir.path() + QStringLiteral("/BV"), fill, {.definitions = false});
}

// The taxpayer is laid out once for every benchmark of the run.
bool layOut()
{
    static const bool ok = doLayOut();
    return ok;
}

// Each run beside its raw floor: the reading statements it ran, through the C API alone.
template <class Run>
void measure(benchmark::State& state, const char* name, Run run)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    bench::Measure line(name, Documents);
    double raw = 0;
    for (auto _ : state)
        bench::runWithFloor(state, vt::books::booksDatabase().nativeHandle(), raw, run, &line);
    bench::reportFloor(state, raw);
}

void BM_GrabaIniLibros(benchmark::State& state)
{
    measure(state, "book_totals_file", [] { GrabaIniLibros(3, 2021); });
}
void BM_TotalesComprasF29(benchmark::State& state)
{
    measure(state, "book_totals_purchases", [] { TotalesComprasF29(0, 3, 0); });
}
void BM_CalculaVentasF29(benchmark::State& state)
{
    measure(state, "book_totals_sales", [] { CalculaVentasF29(0, 3, 0); });
}
BENCHMARK(BM_GrabaIniLibros)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TotalesComprasF29)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CalculaVentasF29)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Documents = bench::monthSize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The month record and the alias managers go before the folders they live in.
    vt::session::reset();
    vt::folders::setProgramFolder(QString());
    return 0;
}

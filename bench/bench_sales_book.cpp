// The sales book window over a month of 50,000 national documents with their customers, kept in
// detail: the time to the first painted national list (goal under 30 ms at any month's size) and
// to the invoice book tab with its sums line, each beside the reading statements it ran, run alone;
// the list scrolled through with the process's peak memory (goal under 100 MB at 200,000).

#include "bench/BooksTaxpayer.h"
#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "books/sales/ui/LibVta.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/Session.h"
#include "session/UserSession.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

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

bool doLayOut()
{
    static QTemporaryDir dir;
    gCarpetaRut = QStringLiteral("12345678");
    gAnoTrabajo = 2021;
    gMesTrabajo = 3;
    gSesionLibros.sRut = QStringLiteral("12.345.678-5");
    gSesionLibros.nAno = 2021;
    gSesionLibros.nMes = 3;
    gSesionLibros.sRutaLibros = dir.path() + QStringLiteral("/Nol2021.mdb");
    gSesionLibros.sRutaDefinicion = dir.path() + QStringLiteral("/DefL2021.mdb");
    vt::db::Error err;
    return vt::books::createBooksDatabase(gSesionLibros.sRutaLibros)
           && vt::books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion)
           && vt::books::booksAliasManager().openAlias(gSesionLibros.sRutaLibros, QStringLiteral("Nol"), err, true)
           && vt::books::booksAliasManager().openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, true)
           && fill(vt::books::aliasDatabase(QStringLiteral("Nol")));
}

bool layOut()
{
    static const bool ok = doLayOut();
    return ok;
}

void* books() { return vt::books::aliasDatabase(QStringLiteral("Nol")).nativeHandle(); }

void BM_FirstPaintedNationalList(benchmark::State& state)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    double raw = 0;
    for (auto _ : state) {
        std::unique_ptr<LibVta> w;
        QTableView* grid = nullptr;
        bench::runWithFloor(state, books(), raw, [&] {
            w = std::make_unique<LibVta>();
            w->nIdTabIni = 40;
            w->cargar();
            w->show();
            grid = w->findChild<QTableView*>(QStringLiteral("grdVtaNac"));
            benchmark::DoNotOptimize(grid->grab());
        });
        state.PauseTiming();
        // The rest of the month is read when the view scrolls past the first page.
        while (grid->model()->canFetchMore({}))
            grid->model()->fetchMore({});
        if (grid->model()->rowCount() != Documents)
            state.SkipWithError("the list is not complete");
        state.ResumeTiming();
    }
    bench::reportFloor(state, raw);
}

// The national list scrolled through to its last row, every page read: the time, and the
// process's peak memory (run it alone to read the window's).
void BM_NationalListScrolledThrough(benchmark::State& state)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    for (auto _ : state) {
        LibVta w;
        w.nIdTabIni = 40;
        w.cargar();
        w.show();
        auto* grid = w.findChild<QTableView*>(QStringLiteral("grdVtaNac"));
        auto* model = grid->model();
        bench::scrollThrough(model, 1);
    }
    bench::reportPeakMemory(state);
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
    double raw = 0;
    for (auto _ : state) {
        bench::runWithFloor(state, books(), raw, [&] {
            tabs->setCurrentIndex(4);
            benchmark::DoNotOptimize(w.findChild<QTableView*>(QStringLiteral("grdLibFac"))->grab());
        });
        state.PauseTiming();
        tabs->setCurrentIndex(1);
        state.ResumeTiming();
    }
    bench::reportFloor(state, raw);
}

BENCHMARK(BM_FirstPaintedNationalList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NationalListScrolledThrough)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InvoiceBookTab)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Documents = bench::monthSize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vt::session::reset();
    return 0;
}

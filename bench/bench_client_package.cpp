// A client data package of 50,000 documents (or the number given) of national sales, six lines
// each, loaded into template-built books beside its statements replayed, and as many national sales
// documents through the sales loader with its duplicate look-up on every one.

#include "bench/MonthSize.h"
#include "bench/RawFloor.h"
#include "books/sales/CargaVentas.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "exchange/loading/internal/ClientPackage.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/text/Cp1252.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/Session.h"
#include "session/UserSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <clocale>

namespace {

int Documents = 50000; // set from the command line: the package's documents and the loader's

// Empty until doLayOut fills it. It keeps its trailing slash, so file names are appended to it
// directly.
QString carpeta;

bool doLayOut()
{
    // Static because the databases opened below stay in use after this function returns; the
    // folder is removed only when the program exits.
    static QTemporaryDir dir;
    vt::folders::setProgramFolder(dir.path() + QStringLiteral("/PROG"));
    carpeta = dir.path() + QStringLiteral("/RUTS/12345678/");
    // mkpath creates the parents as well, so this also makes the folder in which the two databases
    // are created next.
    QDir().mkpath(carpeta + QStringLiteral("RECECONT"));
    // Year 2021, month 3 and number 12345678 must agree with the package's file name, its document
    // dates and the SucDetalles row inserted below.
    gCarpetaRut = QStringLiteral("12345678");
    gAnoTrabajo = 2021;
    gMesTrabajo = 3;
    gSesionLibros.sRut = QStringLiteral("12.345.678-5");
    gSesionLibros.nAno = 2021;
    gSesionLibros.nMes = 3;
    gSesionLibros.sRutaLibros = carpeta + QStringLiteral("Nol2021.mdb");
    gSesionLibros.sRutaDefinicion = carpeta + QStringLiteral("DefL2021.mdb");
    vt::db::Error err;
    // The order matters: each file is created before its alias is opened, and the first failure
    // ends the chain.
    if (!vt::books::createBooksDatabase(gSesionLibros.sRutaLibros)
        || !vt::books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion)
        || !vt::books::booksAliasManager().openAlias(gSesionLibros.sRutaLibros, QStringLiteral("Nol"), err, true)
        || !vt::books::booksAliasManager().openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, true))
        return false;
    vt::db::Database& def = vt::books::aliasDatabase(QStringLiteral("DefL"));
    // SucDetalles is emptied first, so the inserted row, establishment 1 in month 3, is the only
    // one.
    return def.execute(QStringLiteral("DELETE FROM Parametros WHERE sCampo = 'Version'"), err)
           && def.execute(QStringLiteral("DELETE FROM SucDetalles"), err)
           && def.execute(QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nOriVenNac) VALUES "
                                         "(1, 3, 1, 1)"),
                          err);
}

// Both benchmarks share one layout, so rows left by one are still there for the other. A failed
// layout is remembered too and not tried again.
bool layOut()
{
    static const bool ok = doLayOut();
    return ok;
}

// Pads on the left to 15 characters, so "190" becomes twelve spaces and 190; longer text is not
// cut. The index is ignored and only shows the field's position at the call.
QString campo(int, const QString& texto) { return texto.rightJustified(15); }

// Documents of six lines (1, 0, 2, 5, 6, 7) up to the line count.
void escribePaquete()
{
    // WriteOnly truncates, so each call leaves one full package however often it is written.
    QFile f(carpeta + QStringLiteral("RECECONT/CLIENTE12345678ABC2021_03_000001_VNA_000.TXT"));
    if (!f.open(QIODevice::WriteOnly))
        return;
    QString texto;
    for (int i = 0; i < Documents; ++i) {
        QString uno = QStringLiteral("1") + QString(15, QLatin1Char(' '));
        // The document's number is i + 1, so no two documents in the package share one; the date
        // is 10 March 2021, written day first.
        const QString valores[] = {QStringLiteral("3"),    QStringLiteral("1"),    QStringLiteral("0"),
                                   QStringLiteral("0"),    QString::number(i + 1), QStringLiteral("10032021"),
                                   QString::number(i + 1), QStringLiteral("0"),    QStringLiteral("1000"),
                                   QStringLiteral("0"),    QStringLiteral("190"),  QStringLiteral("0")};
        for (int k = 0; k < 12; ++k)
            uno += campo(k, valores[k]);
        // Zeros fill the record up to 32 fields: 1 + 15 + 32 × 15 = 496 characters before the line
        // end.
        for (int k = 12; k < 32; ++k)
            uno += campo(k, QStringLiteral("0"));
        texto += uno + QStringLiteral("\r\n");
        // Clients repeat every 500 documents: documents 0 and 500 both carry "Cliente 0" and
        // 10000000.
        texto += QStringLiteral("0") + QStringLiteral("Cliente %1").arg(i % 500).leftJustified(60)
                 + QStringLiteral("%1").arg(10000000 + i % 500).leftJustified(10) + QStringLiteral("\r\n");
        texto += QStringLiteral("2U\r\n");
        texto += QStringLiteral("5") + QString(15, QLatin1Char(' ')) + campo(0, QStringLiteral("0"))
                 + campo(1, QStringLiteral("0")) + campo(2, QStringLiteral("0")) + campo(3, QStringLiteral("1"))
                 + campo(4, QStringLiteral("1000")) + campo(5, QStringLiteral("1000")) + QStringLiteral("\r\n");
        texto += QStringLiteral("6COD\r\n7Venta\r\n");
    }
    f.write(vt::text::toCp1252(texto));
}

void BM_ClientPackage(benchmark::State& state)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    // Beside each load, the statements of a load on the same state, caught outside the timing
    // (catching them costs the library a text per statement), replayed on the books it started
    // from.
    void* nol = vt::books::aliasDatabase(QStringLiteral("Nol")).nativeHandle();
    bench::Measure measure("client_package", Documents);
    // The two flags are fresh locals in each call, so nothing a load leaves in them reaches the
    // next one.
    const auto carga = [] {
        bool automatico = true, avisado = false;
        return CargaPaqueteCliente(carpeta + QStringLiteral("RECECONT"), nullptr, automatico, avisado) == 0;
    };
    for (bool warmUp = true; auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> statements;
        escribePaquete();
        {
            // The log lives only in this block, so it is gone before the timed load; its
            // statements are copied out first.
            const bench::StatementLog log(nol, true);
            if (!carga()) {
                state.SkipWithError("the package did not load");
                break;
            }
            statements = log.reads();
        }
        // Written again so that the timed load reads the same package as the logged one.
        escribePaquete();
        const double floor = bench::runCommitted(nol, statements);
        state.ResumeTiming();
        double ms = 0;
        {
            // The clock is read after this object is built and again before it is destroyed, which
            // keeps its own cost out of ms.
            const bench::Counted counted("measure");
            const double start = bench::threadCpuMs();
            if (!carga()) {
                state.SkipWithError("the package did not load");
                break;
            }
            ms = bench::threadCpuMs() - start;
        }
        // The first pass is left out of the measure: of the four iterations registered below,
        // three are recorded. The library's own time still counts all four.
        if (!warmUp)
            measure.add(ms, floor);
        warmUp = false;
    }
}

void BM_SalesLoaderDuplicateCheck(benchmark::State& state)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    vt::db::Database& nol = vt::books::aliasDatabase(QStringLiteral("Nol"));
    for (auto _ : state) {
        state.PauseTiming();
        vt::db::Error err;
        // Each pass inserts the same numbers, 1 to Documents, so both tables are emptied first,
        // outside the timing. This also clears what the package benchmark left there.
        nol.execute(QStringLiteral("DELETE FROM VentasFacturaNac"), err);
        nol.execute(QStringLiteral("DELETE FROM DetFisNac"), err);
        state.ResumeTiming();
        // One transaction spans all the documents, and its commit is timed with them.
        vt::db::Transaction tx(vt::books::booksAliasManager(), err);
        for (int i = 0; i < Documents; ++i) {
            // A new object for each document, so no field carries over from the one before.
            clsVtaNac v;
            v.Cn = &vt::books::booksAliasManager();
            v.dbCn = &nol;
            v.nlNumItemSuc = 1;
            v.nMeswrk = 3;
            v.cRut = QStringLiteral("%1").arg(10000000 + i % 500);
            v.nbTipoDoc = 0;
            v.dtFechaDoc = QDate(2021, 3, 10);
            // Clients repeat but numbers do not, so each look-up is for a document not yet in the
            // books.
            v.nlNumDoc = QString::number(i + 1);
            v.ndTotNeto = 1000;
            v.ndIVA = 190;
            v.ndTotDocumen = 1190;
            // dbcValidar returning true counts as a refusal and dbcAgregar is then not called; 0
            // from dbcAgregar means the document was added.
            if (v.dbcValidar() || v.dbcAgregar() != 0) {
                state.SkipWithError("a document was refused");
                break;
            }
        }
        tx.commit(err);
    }
}

BENCHMARK(BM_ClientPackage)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SalesLoaderDuplicateCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures printed keep their decimal point
    // Initialize takes the library's own flags out of argv before monthSize reads what remains.
    // Documents must be set before the benchmarks run, since they read it.
    benchmark::Initialize(&argc, argv);
    Documents = bench::monthSize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The session is reset while the temporary folder still exists; the static that owns it is
    // destroyed after main returns.
    vt::session::reset();
    return 0;
}

// The direct print of a purchases book ("Libro", one establishment, draft) of a month of 50,000
// documents into a PDF file through the desktop printers' real surface. Goals: under 10 s and under
// 300 MB of peak memory; both are printed.

#include "admin/AdminSchema.h"
#include "bench/BooksTaxpayer.h"
#include "books/store/BooksTemplates.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/print/ui/QtPrinters.h"
#include "printing/ImprimeLibros.h"
#include "printing/LibroDirecto.h"
#include "printing/PrtWin.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/UserSession.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int Documents = 50000;

class PdfPrinters : public vt::print::QtPrinters {
public:
    QString file;

protected:
    QString choosePdfFile(const QString&) override { return file; }
};

bool run(vt::db::Database& db, const QString& sql, const QVariantList& p = {})
{
    vt::db::Error err;
    return db.execute(sql, p, err);
}

bool fill(vt::db::Database& db)
{
    vt::db::Error err;
    vt::db::Transaction tx(db, err);
    for (int i = 0; err.ok() && i < Documents; ++i) {
        const double neto = 1000 + i % 97;
        db.execute(QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, "
                                  "sRut, nlNumDocTXT, dtFechaDoc, ndTotNeto, ndIVA, ndTotDocumen) "
                                  "VALUES (1, 3, 30, ?, 0, ?, ?, '2021-03-10 00:00:00', ?, ?, ?)"),
                   {i % 10 == 0 ? 2 : 0, QStringLiteral("%1").arg(10000000 + i % 500, 9, 10, QLatin1Char('0')),
                    QString::number(i), neto, neto * 0.19, neto * 1.19},
                   err);
    }
    return err.ok() && tx.commit(err);
}

QString gRaiz;

bool doLayOut()
{
    static QTemporaryDir dir;
    gRaiz = dir.path() + QStringLiteral("/BV");
    for (const char* sub : {"IVA", "NEW", "PAR", "CONFIG", "SYS", "WIN", "RUTS/12345678"})
        QDir().mkpath(gRaiz + QLatin1Char('/') + QLatin1String(sub));
    vt::folders::setProgramFolder(gRaiz + QStringLiteral("/IVA"));
    vt::folders::setSystemFolder(gRaiz + QStringLiteral("/SYS"));
    vt::folders::setWindowsFolder(gRaiz + QStringLiteral("/WIN"));
    QFile locator(gRaiz + QStringLiteral("/SYS/Tolvane.ini"));
    if (!locator.open(QIODevice::WriteOnly))
        return false;
    locator.write("[Key]\r\nKey1=" + gRaiz.toLocal8Bit() + "\r\n");
    locator.close();
    const QString admin = gRaiz + QStringLiteral("/PAR/BD_BV_ADMIN.mdb");
    if (!vt::admin::createAdminDatabase(admin))
        return false;
    {
        vt::db::Database db;
        vt::db::Error err;
        if (!db.open(admin, err)
            || !run(db,
                    QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_CONTRIB, NC_RUT, NC_NOMCORTO, NC_ESTADO, NC_NOMBRE, "
                                   "NC_PATERNO, NC_MATERNO, NC_CALLE, NC_NRO, NC_DEPTO, ID_COMUNA, ID_TIPOCONTRIB, "
                                   "ID_ACTIV, ID_REGION, ID_REGION_POSTAL, ID_COMUNA_POSTAL) VALUES (41, '12345678-5', "
                                   "'A', 1, 'ANA', 'SOTO', 'ROJAS', 'Prat', '120', '', 0, 0, 0, 0, 0, 0)")))
            return false;
    }
    gIdContribuyente = 41;
    return bench::layOutBooksTaxpayer(gRaiz, fill);
}

bool layOut()
{
    static const bool ok = doLayOut();
    return ok;
}

void BM_PurchasesBookToPdf(benchmark::State& state)
{
    if (!layOut()) {
        state.SkipWithError("cannot lay out the taxpayer");
        return;
    }
    auto owned = std::make_unique<PdfPrinters>();
    PdfPrinters* printers = owned.get();
    auto previous = vt::print::install(std::move(owned));
    vt::printing::registerBookEngine();
    printers->file = gRaiz + QStringLiteral("/compras.pdf");
    printers->select(vt::print::kPdfPrinter);
    printers->setOrientation(2);
    gTipoImpresion = 1;
    gImprimeLibrosAux = true;
    gLibroAImprimir = 2;
    gImpresionOficial = false;
    gImprimeParteLibro = true;
    gImprimeResumenF29 = gImprimeParteCentraliza = false;
    gTodasSucursales = false;
    gSucursalImpresion = 1;
    gMesImpresion = 3;
    for (auto _ : state) {
        QString nombre = printers->currentPrinter();
        ConfiguraPagina(nombre, {});
        AreaPaginaPorDefecto();
        printers->runJob({QStringLiteral("Libro de Compras"), printers->file}, [] { ImprimeLibroElegido(); });
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["peak_MB"] = double(uso.ru_maxrss) / 1024.0;
    state.counters["pages"] = gTotalPaginas;
    state.counters["pdf_MB"] = double(QFileInfo(printers->file).size()) / (1024.0 * 1024.0);
    vt::print::install(std::move(previous));
}

BENCHMARK(BM_PurchasesBookToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

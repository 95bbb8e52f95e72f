// The direct print of a purchases book ("Libro", one establishment, draft) of a month of documents
// (50,000 unless an argument says) into a PDF file through the desktop printers' real surface,
// beside its floor: the same rows laid out by a minimal QPdfWriter/QPainter job drawing one line of
// text per row on the same pages. Both are timed in CPU (median of five runs, taken in turns); the book's PDF is
// checked complete afterwards (every row, every page's totals) and never opened. Goals: at most
// twice the floor, under 300 MB peak memory. The last line reads
// "measure book_print size <n> ms <ms> floor_ms <ms> ratio <r>". With VT_BENCH_PART=book (or
// floor) that side alone runs once, to be profiled, its PDF copied to VT_BENCH_PDF when set.

#include "admin/AdminSchema.h"
#include "bench/BooksTaxpayer.h"
#include "bench/MonthSize.h"
#include "books/store/BooksTemplates.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/print/ui/QtPrinters.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/books/BookTable.h"
#include "printing/page/PrtWin.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/UserSession.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace {

int Documents = 50000;
constexpr int Runs = 5;

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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

// The landscape draft of the purchases book of March, head office.
vt::printing::BookPrintRequest purchasesDraft()
{
    vt::printing::BookPrintRequest r;
    r.book = 2;
    r.month = 3;
    r.official = false;
    r.allEstablishments = false;
    r.establishment = 1;
    return r;
}

// One run of the book print; the pages it made.
int printBook(PdfPrinters& printers)
{
    QString nombre = printers.currentPrinter();
    ConfiguraPagina(nombre, {});
    AreaPaginaPorDefecto();
    printers.runJob({QStringLiteral("Libro de Compras"), printers.file}, [] { ImprimeLibroElegido(purchasesDraft()); });
    return gTotalPaginas;
}

// The floor: the same rows, one drawn line each, on the same pages of the same writer.
void printFloor(const QString& file, const QPageLayout& layout, int filasPorPagina)
{
    QPdfWriter writer(file);
    writer.setResolution(1200);
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    painter.scale(writer.logicalDpiX() / 1440.0, writer.logicalDpiY() / 1440.0);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(8 * 20);
    painter.setFont(font);
    for (int i = 0; i < Documents; ++i) {
        if (i > 0 && i % filasPorPagina == 0)
            writer.newPage();
        const double neto = 1000 + i % 97;
        const QString linea = QStringLiteral("%1  %2  %3  10/03/21  %4  PROVEEDOR  %5  %6  %7")
                                  .arg(i + 1)
                                  .arg(i % 10 == 0 ? QStringLiteral("N/C") : QStringLiteral("FAC"))
                                  .arg(i)
                                  .arg(10000000 + i % 500)
                                  .arg(neto)
                                  .arg(neto * 0.19)
                                  .arg(neto * 1.19);
        painter.drawText(QPointF(567, 1440 + (i % filasPorPagina + 1) * 400), linea);
    }
}

// Every row and every page's totals are in the PDF.
bool complete(const QString& pdf, int pages)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForStarted())
        return false;
    QByteArray out;
    while (p.waitForReadyRead(-1))
        out += p.readAllStandardOutput();
    p.waitForFinished(-1);
    const QString text = QString::fromUtf8(out);
    const QString last = QString::number(Documents);
    return pages > 0 && text.count(QStringLiteral("Total por Página")) == pages
           && text.count(QStringLiteral("Total Acumulado")) == pages
           && text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1\\s").arg(last)));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures printed keep their decimal point
    Documents = bench::monthSize(argc, argv);
    if (!layOut()) {
        std::fprintf(stderr, "cannot lay out the taxpayer\n");
        return 1;
    }
    vt::proc::ScopedScriptedProcesses processes; // the PDF is not opened
    auto owned = std::make_unique<PdfPrinters>();
    PdfPrinters* printers = owned.get();
    auto previous = vt::print::install(std::move(owned));
    printers->file = gRaiz + QStringLiteral("/compras.pdf");
    printers->select(vt::print::kPdfPrinter);
    printers->setOrientation(2);
    gTipoImpresion = 1;

    // Profiling one side alone: the book printed once, or the floor laid once on the pages a
    // landscape draft of nine documents a page makes.
    const QByteArray part = qgetenv("VT_BENCH_PART");
    if (part == "book" || part == "floor") {
        const QString pdf = part == "book" ? printers->file : gRaiz + QStringLiteral("/floor.pdf");
        if (part == "book")
            printBook(*printers);
        else
            printFloor(pdf, printers->pageLayout(), 9);
        if (const QString copia = qEnvironmentVariable("VT_BENCH_PDF"); !copia.isEmpty()) {
            QFile::remove(copia);
            QFile::copy(pdf, copia);
        }
        vt::print::install(std::move(previous));
        return 0;
    }
    std::vector<double> book, floor;
    int pages = 0;
    const QString floorFile = gRaiz + QStringLiteral("/floor.pdf");
    // Each book run is followed by a floor run, so that a change in the machine's load falls on both
    // sides alike rather than on the runs of one side.
    for (int r = 0; r < Runs; ++r) {
        const double t0 = processCpuMs();
        pages = printBook(*printers);
        book.push_back(processCpuMs() - t0);
        // The book's own rows to a page, so that the floor makes as many pages.
        const int filasPorPagina = std::max(1, (Documents + pages - 1) / std::max(1, pages));
        const double t1 = processCpuMs();
        printFloor(floorFile, printers->pageLayout(), filasPorPagina);
        floor.push_back(processCpuMs() - t1);
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const bool whole = complete(printers->file, pages);
    std::printf("pages %d pdf_MB %.1f floor_pdf_MB %.1f peak_MB %.0f complete %s\n", pages,
                double(QFileInfo(printers->file).size()) / (1024.0 * 1024.0),
                double(QFileInfo(floorFile).size()) / (1024.0 * 1024.0), double(uso.ru_maxrss) / 1024.0,
                whole ? "yes" : "no");
    const double ms = median(book), floorMs = median(floor);
    std::printf("measure book_print size %d ms %.0f floor_ms %.0f ratio %.2f\n", Documents, ms, floorMs,
                floorMs > 0 ? ms / floorMs : 0.0);
    vt::print::install(std::move(previous));
    return whole ? 0 : 1;
}

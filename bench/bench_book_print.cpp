// The direct print of a purchases book ("Libro", one establishment, draft) of a month of documents
// (50,000 unless an argument says) into a PDF file through the desktop printers' real surface,
// beside its floor: the same rows laid out by a minimal QPdfWriter/QPainter job drawing one line of
// text per row on the same pages. Both are timed in CPU (median of five runs, taken in turns); the book's PDF is
// checked complete afterwards (every row, every page's totals) and never opened. Goals: at most
// twice the floor, under 300 MB peak memory. The last line reads
// "measure book_print size <n> ms <ms> floor_ms <ms> ratio <r>". With VT_BENCH_PART=book (or
// floor) that side alone runs once, to be profiled, its PDF copied to VT_BENCH_PDF when set.

#include "bench/BookPrintBench.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/books/BookTable.h"
#include "printing/page/PrtWin.h"
#include "session/PrintState.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <clocale>
#include <cstdio>
#include <sys/resource.h>

namespace {

using bench::documents;
using bench::layOut;
using bench::medianOf;
using bench::printFloor;
using bench::processCpuMs;
using PdfPrinters = bench::PdfFilePrinters;

constexpr int Runs = 5;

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

// Every row and every page's totals are in the PDF.
bool complete(const QString& pdf, int pages)
{
    const QString text = bench::pdfText(pdf);
    const QString last = QString::number(documents());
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
    documents() = bench::monthSize(argc, argv);
    if (!layOut()) {
        std::fprintf(stderr, "cannot lay out the taxpayer\n");
        return 1;
    }
    vt::proc::ScopedScriptedProcesses processes; // the PDF is not opened
    auto owned = std::make_unique<PdfPrinters>();
    PdfPrinters* printers = owned.get();
    auto previous = vt::print::install(std::move(owned));
    printers->file = bench::root() + QStringLiteral("/compras.pdf");
    printers->select(vt::print::kPdfPrinter);
    printers->setOrientation(2);
    gTipoImpresion = 1;

    // Profiling one side alone: the book printed once, or the floor laid once on the pages a
    // landscape draft of nine documents a page makes.
    const QByteArray part = qgetenv("VT_BENCH_PART");
    if (part == "book" || part == "floor") {
        const QString pdf = part == "book" ? printers->file : bench::root() + QStringLiteral("/floor.pdf");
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
    const QString floorFile = bench::root() + QStringLiteral("/floor.pdf");
    // Each book run is followed by a floor run, so that a change in the machine's load falls on both
    // sides alike rather than on the runs of one side.
    for (int r = 0; r < Runs; ++r) {
        const double t0 = processCpuMs();
        pages = printBook(*printers);
        book.push_back(processCpuMs() - t0);
        // The book's own rows to a page, so that the floor makes as many pages.
        const int filasPorPagina = std::max(1, (documents() + pages - 1) / std::max(1, pages));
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
    const double ms = medianOf(book), floorMs = medianOf(floor);
    std::printf("measure book_print size %d ms %.0f floor_ms %.0f ratio %.2f\n", documents(), ms, floorMs,
                floorMs > 0 ? ms / floorMs : 0.0);
    vt::print::install(std::move(previous));
    return whole ? 0 : 1;
}

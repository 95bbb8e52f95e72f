// The book print as the book print window prints it: the report route ("Vista previa"), the preview
// opened with its first page shown, then printed into a PDF file, for the purchases and the sales
// book of a month of documents (50,000 unless an argument says), "Libro" alone and with "Resumen
// F.29" and "Centralización", beside the floor of bench_book_print (one drawn line per row on as many
// pages of the same writer). CPU time, median of five runs, each followed by a floor run. Each PDF is
// checked afterwards: every "Pág. n de N" in order, the last document, a "Total Acumulado" a detail
// page. Goals: at most twice the floor, under 300 MB peak. One line each:
// "measure book_report_<book> size <n> ms <ms> floor_ms <ms> ratio <r> peak_mb <m>", the book
// "purchases" or "sales", with "_summaries" when the summary and the centralisation print too. With
// VT_BENCH_PDF each last PDF is kept as VT_BENCH_PDF_<measure>.pdf.

#include "bench/BookPrintBench.h"
#include "bench/RawFloor.h"
#include "platform/msg/ScriptedMessages.h"
#include "platform/process/ScriptedProcess.h"
#include "printing/BookPrintRequest.h"
#include "printing/reports/BookReports.h"
#include "printing/reports/PurchasesSalesReports.h"
#include "session/BooksState.h"
#include "session/PrintState.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <clocale>
#include <cstdio>

namespace {

using bench::documents;

// The pages of the PDF, from pdfinfo; 0 when it cannot be read.
int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(-1);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Every "Pág. n de N" in order from 1 to N, as many "Total Acumulado" as detail pages, the last
// document printed.
bool complete(const QString& pdf, int16_t libro)
{
    const QString text = bench::pdfText(pdf);
    static const QRegularExpression pagina(QStringLiteral("Pág\\.\\s+(\\d+)\\s+de\\s+(\\d+)"));
    int esperada = 1, total = -1;
    for (auto it = pagina.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toInt() != esperada++ || (total >= 0 && m.captured(2).toInt() != total))
            return false;
        total = m.captured(2).toInt();
    }
    // The sales book pads its numbers to eleven digits.
    const QString last =
        libro == 2 ? QString::number(documents() - 1) : QStringLiteral("%1").arg(documents(), 11, 10, QLatin1Char('0'));
    return total == esperada - 1 && total > 0 && text.count(QStringLiteral("Total Acumulado")) >= total
           && text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1\\s").arg(last)));
}

struct Variant {
    const char* name;
    int16_t book;
    bool summaries;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures printed keep their decimal point
    documents() = bench::monthSize(argc, argv);
    bench::withSales() = true;
    if (!bench::layOut()) {
        std::fprintf(stderr, "cannot lay out the taxpayer\n");
        return 1;
    }
    gTasaIva = 19;
    vt::printing::registerBookReports();
    if (!CargaEncabezadoReporte()) {
        std::fprintf(stderr, "cannot read the taxpayer's heading\n");
        return 1;
    }
    vt::proc::ScopedScriptedProcesses processes; // no PDF is opened
    auto ownedMessages = std::make_unique<vt::msg::ScriptedMessages>();
    vt::msg::ScriptedMessages* messages = ownedMessages.get();
    auto previousMessages = vt::msg::install(std::move(ownedMessages));
    auto owned = std::make_unique<bench::PdfFilePrinters>();
    bench::PdfFilePrinters* printers = owned.get();
    auto previous = vt::print::install(std::move(owned));
    printers->select(vt::print::kPdfPrinter);
    printers->setOrientation(2);
    gTipoImpresion = 1;

    const QString pdf = bench::root() + QStringLiteral("/vista.pdf");
    bool shown = false;
    // The user's part: the preview shown with its first page, then printed into the file.
    messages->onModal([&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        shown = d.isVisible();
        QPrinter destino(QPrinter::HighResolution);
        destino.setOutputFormat(QPrinter::PdfFormat);
        destino.setOutputFileName(pdf);
        destino.setFullPage(true);
        QMetaObject::invokeMethod(&d, "paintRequested", Qt::DirectConnection, Q_ARG(QPrinter*, &destino));
        d.close();
    });
    const QString floorFile = bench::root() + QStringLiteral("/floor.pdf");
    bool whole = true;
    const Variant variants[] = {{"book_report_purchases", 2, false},
                                {"book_report_sales", 3, false},
                                {"book_report_purchases_summaries", 2, true},
                                {"book_report_sales_summaries", 3, true}};
    const QByteArray solo = qgetenv("VT_BENCH_ONLY");
    for (const Variant& v : variants) {
        if (!solo.isEmpty() && solo != v.name)
            continue;
        vt::printing::BookPrintRequest pedido;
        pedido.book = v.book;
        pedido.month = 3;
        pedido.official = false;
        pedido.allEstablishments = false;
        pedido.establishment = 1;
        pedido.summaryPart = pedido.centralisationPart = v.summaries;
        vt::printing::keepInSession(pedido);
        bench::resetPeakMemory();
        std::vector<double> route, floor;
        int pages = 0;
        for (int r = 0; r < 5; ++r) {
            QFile::remove(pdf);
            shown = false;
            const double t0 = bench::processCpuMs();
            ImprimeLibrosReporte(pedido);
            route.push_back(bench::processCpuMs() - t0);
            if (r == 0)
                pages = pdfPages(pdf);
            const int filasPorPagina = std::max(1, (documents() + pages - 1) / std::max(1, pages));
            const double t1 = bench::processCpuMs();
            bench::printFloor(floorFile, printers->pageLayout(), filasPorPagina);
            floor.push_back(bench::processCpuMs() - t1);
        }
        const double peak = bench::peakMemoryMb();
        if (const QString copia = qEnvironmentVariable("VT_BENCH_PDF"); !copia.isEmpty()) {
            const QString destino = copia + QLatin1Char('_') + QLatin1String(v.name) + QStringLiteral(".pdf");
            QFile::remove(destino);
            QFile::copy(pdf, destino);
        }
        const bool ok = shown && complete(pdf, v.book);
        whole = whole && ok;
        const double ms = bench::medianOf(route), floorMs = bench::medianOf(floor);
        std::printf("pages %d complete %s boxes %s\n", pages, ok ? "yes" : "no",
                    qPrintable(messages->boxTexts().join(QLatin1Char('|'))));
        std::printf("measure %s size %d ms %.0f floor_ms %.0f ratio %.2f peak_mb %.0f\n", v.name, documents(), ms,
                    floorMs, floorMs > 0 ? ms / floorMs : 0.0, peak);
        std::fflush(stdout);
    }
    vt::print::install(std::move(previous));
    vt::msg::install(std::move(previousMessages));
    return whole ? 0 : 1;
}

// The print request reaches the page by both routes, whatever the print switches hold: the report
// route's detail pages and the direct print show the request's book, month and establishment, and
// the PDF proposed carries the month printed, not the month in work.

#include "books/store/BooksSession.h"
#include "printing/BookPrintRequest.h"
#include "printing/Despacha.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/page/PrtWin.h"
#include "printing/reports/BookReports.h"
#include "printing/reports/PurchasesSalesReports.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "tests/printing/BookPrintFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class BookPrintRequestRoutes : public BookPrintFixture {
protected:
    void SetUp() override
    {
        BookPrintFixture::SetUp();
        gTipoImpresion = 1;
        // Two establishments, each with withholdings in March and in October (the month in work).
        exec(defl(), QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES (2, "
                                    "'S2', 'Bodega Norte', 'Calle')"));
        for (int mes : {3, 10})
            exec(defl(), QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (2, ?, 1)"),
                 {mes});
        addWithholding(3, 1, 1, 31000, 3100);
        addWithholding(3, 2, 1, 32000, 3200);
        addWithholding(10, 1, 1, 101000, 10100);
        // The switches hold another print: October, every establishment, purchases, official, no book part.
        gMesImpresion = 10;
        gTodasSucursales = true;
        gSucursalImpresion = 0;
        gLibroAImprimir = 2;
        gImprimeParteLibro = false;
        gImprimeResumenF29 = gImprimeParteCentraliza = true;
        pedido.book = 1;
        pedido.month = 3;
        pedido.allEstablishments = false;
        pedido.establishment = 2;
    }
    vt::printing::BookPrintRequest pedido;
};

TEST_F(BookPrintRequestRoutes, TheRequestReachesThePageByBothRoutes)
{
    const struct {
        const char* ruta;
        void (*imprime)(const vt::printing::BookPrintRequest&);
    } rutas[] = {{"report", ImprimeLibrosReporte},
                 {"direct", [](const vt::printing::BookPrintRequest& p) {
                      QString impresora = vt::print::service().currentPrinter();
                      ConfiguraPagina(impresora, {});
                      AreaPaginaPorDefecto();
                      vt::print::run({QStringLiteral("Libro"), QString()}, [&p] { ImprimeLibroElegido(p); });
                  }}};
    for (const auto& r : rutas) {
        SCOPED_TRACE(r.ruta);
        printers->fake.reset();
        r.imprime(pedido);
        const QStringList textos = printers->fake.texts();
        EXPECT_TRUE(textos.contains(QStringLiteral("32.000"))) << textos.join('|').toStdString();
        EXPECT_FALSE(textos.contains(QStringLiteral("31.000"))) << "another establishment";
        EXPECT_FALSE(textos.contains(QStringLiteral("101.000"))) << "the month in the switches";
        EXPECT_TRUE(textos.join(QLatin1Char(' ')).contains(QStringLiteral("Bodega Norte")));
    }
}

// The official or draft choice sizes the direct print's pages whatever the switches hold: nine
// withholdings fill a draft page (nine rows), so their summary of withheld taxes takes a page of its
// own; an official page holds ten rows and the summary below them.
TEST_F(BookPrintRequestRoutes, TheDraftChoiceSizesTheDirectPages)
{
    for (int i = 0; i < 8; ++i)
        addWithholding(3, 2, 1, 1000, 100);
    for (bool oficial : {true, false}) {
        SCOPED_TRACE(oficial);
        gImpresionOficial = !oficial;
        gImpresionBorrador = oficial;
        pedido.official = oficial;
        QString impresora = vt::print::service().currentPrinter();
        ConfiguraPagina(impresora, {});
        AreaPaginaPorDefecto();
        printers->fake.reset();
        vt::print::run({QStringLiteral("Libro"), QString()}, [this] { ImprimeLibroElegido(pedido); });
        EXPECT_EQ(gTotalPaginas, oficial ? 1 : 2);
        int paginas = 0;
        for (const auto& op : printers->fake.ops)
            paginas = std::max(paginas, op.page);
        EXPECT_EQ(paginas, gTotalPaginas);
    }
}

// The month in work is October; a print of March proposes March's PDF, by the report route and by
// the shared print dialog's dispatch of a listing.
TEST_F(BookPrintRequestRoutes, ThePdfProposedCarriesTheMonthPrinted)
{
    ASSERT_EQ(gMesTrabajo, 10);
    ImprimeLibrosReporte(pedido);
    ASSERT_FALSE(printers->jobs.empty());
    EXPECT_TRUE(printers->jobs.back().pdfProposal.endsWith(QStringLiteral("Impresion_202103.pdf")))
        << printers->jobs.back().pdfProposal.toStdString();

    vt::printing::BookPrintRequest listado = pedido;
    listado.isBook = false;
    listado.book = 1; // charge accounts, with the month's amounts
    vt::printing::keepInSession(listado);
    printers->jobs.clear();
    int32_t salida = 0;
    DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
    ASSERT_FALSE(printers->jobs.empty());
    EXPECT_TRUE(printers->jobs.back().pdfProposal.endsWith(QStringLiteral("Impresion_202103.pdf")))
        << printers->jobs.back().pdfProposal.toStdString();

    // The sales book's Form 29 summary printed alone is a report of its own.
    vt::printing::registerBookReports();
    exec(nol(), QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, "
                               "bDocE, nEstadoFact, DelGiro, bINMUEBLE, sRut, nlNumDoc, nlNumDocTxt, dtFechaDoc, "
                               "ndTotNeto, ndIVA, ndTotDocumen) VALUES (2, 3, 0, 1, 0, 0, 2, 0, 0, '111111111', 501, "
                               "'501', '2021-03-05', 1000, 190, 1190)"));
    vt::printing::BookPrintRequest resumen = pedido;
    resumen.book = 3;
    resumen.bookPart = false;
    resumen.summaryPart = true;
    printers->jobs.clear();
    ImprimeLibrosReporte(resumen);
    ASSERT_FALSE(printers->jobs.empty()) << messages->boxTexts().join('|').toStdString();
    for (const auto& job : printers->jobs)
        EXPECT_TRUE(job.pdfProposal.endsWith(QStringLiteral("Impresion_202103.pdf"))) << job.pdfProposal.toStdString();
}

} // namespace
} // namespace vt::test

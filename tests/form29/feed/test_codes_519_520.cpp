// Codes 519 and 520 (invoices of the business line and purchase invoices) of one month of
// purchases, March 2018 and March 2019, in each place that works them out: the book's Form 29
// figures, the purchases window's summary, the consolidation, the book's printed summary (a real
// PDF read back), the book report's parameters and work table, the feed into the month record and the recalculation from the month's purchase
// summary row. Each place keeps its own rule; the figures below are worked by hand from the
// documents.

#include "books/purchases/ResumenF29Compras.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/BookTotalsReader.h"
#include "form29/feed/FeedSteps.h"
#include "form29/feed/PurchaseFigures.h"
#include "form29/recalc/TaxSteps.h"
#include "printing/books/BookSummaries.h"
#include "printing/page/PrtWin.h"
#include "printing/reports/BookReportControls.h"
#include "printing/reports/ReportControl.h"
#include "printing/reports/ReportParameters.h"
#include "printing/reports/ReportWorkTables.h"
#include "session/FeedState.h"
#include "shell/Consolidation.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/form29/feed/PurchaseSummaryColumns.h"
#include "tests/support/PdfOutput.h"

namespace {

class Codes519And520 : public vt::test::FeedFixture {
protected:
    // The month's documents: of the business line an invoice (1.900 VAT) and a fixed-asset invoice,
    // a purchase invoice with its VAT withheld (380), a debit note (190) and a credit note (95) on
    // purchase invoices, and a debit and a credit note received of each kind.
    void documents()
    {
        compra({{"ndNetoOtros", 10000}, {"ndTotNeto", 10000}, {"ndIvaOtros", 1900}, {"ndIVA", 1900}});
        compra({{"ndNetoActFijo", 5000}, {"ndTotNeto", 5000}, {"ndIvaActFijo", 950}, {"ndIVA", 950}});
        compra({{"nbTipoDoc", 3},
                {"ndNetoOtros", 2000},
                {"ndTotNeto", 2000},
                {"ndIvaOtros", 380},
                {"ndIVA", 380},
                {"ndIvaRetTot", 380}});
        compra({{"nbTipoDoc", 7}, {"ndNetoOtros", 1000}, {"ndTotNeto", 1000}, {"ndIvaOtros", 190}, {"ndIVA", 190}});
        compra({{"nbTipoDoc", 6}, {"ndNetoOtros", 500}, {"ndTotNeto", 500}, {"ndIvaOtros", 95}, {"ndIVA", 95}});
        for (const int tipo : {1, 2}) {
            compra({{"nbTipoDoc", tipo}, {"ndNetoOtros", 300}, {"ndTotNeto", 300}, {"ndIvaOtros", 57}, {"ndIVA", 57}});
            compra(
                {{"nbTipoDoc", tipo}, {"ndNetoActFijo", 400}, {"ndTotNeto", 400}, {"ndIvaActFijo", 76}, {"ndIVA", 76}});
        }
    }
};

struct Figures {
    double c519, c520;
};

// The line of the printed purchases summary that holds codes 519 and 520, spaces joined.
QString printedLine(const QString& pdf)
{
    vt::test::ScopedPdfPrinters<> printers;
    printers->file = pdf;
    EXPECT_TRUE(printers->select(vt::print::kPdfPrinter));
    QString impresora = printers->currentPrinter();
    EXPECT_EQ(ConfiguraPagina(impresora, {}), 0);
    AreaPaginaPorDefecto();
    EXPECT_TRUE(vt::print::service().runJob({QStringLiteral("Resumen"), pdf}, [] {
        ImprimeResumenF29Compras(2, 3, 0);
        TerminaDocumento(true);
    }));
    for (const QString& linea : vt::test::pdfText(pdf).split(QLatin1Char('\n')))
        if (linea.contains(QStringLiteral("Fac.Compra")))
            return linea.simplified();
    return {};
}

// The value a report parameter of the control was given ("519;4;true" gives "4").
QString parameter(const vt::report::ReportControl& control, const char* codigo)
{
    QString valor = QStringLiteral("<none>");
    for (const auto& a : control.settings())
        if (a.name == QLatin1String("ParameterFields") && a.value.startsWith(QLatin1String(codigo) + QLatin1Char(';')))
            valor = a.value.section(QLatin1Char(';'), 1, 1);
    return valor;
}

TEST_F(Codes519And520, EachPlaceByItsOwnRuleBeforeAndFrom2019)
{
    documents();
    struct Case {
        int year;
        // The book's figures: ndFac_Cant 1, ndFac_Impto 1.900, ndFco_Cant 1, ndFco_Impto 380, one note
        // of each kind on purchase invoices (190 and 95). Before 2019 the notes join the withheld
        // invoices' totals: DocTotAfe 3, ImptoTotAfe 380 + 190 - 95 = 475; from 2019 they go to their
        // own lines: DocTotAfe 1, ImptoTotAfe 380.
        double docTotAfe, imptoTotAfe;
        // Window (count: purchase and business invoices, plus the notes on purchase invoices before
        // 2019, while the credit ndFac_Impto + ImptoTotAfe is above 0; amount that credit):
        // 2018: 1 + 1 + 1 + 1 = 4 and 1.900 + 475 = 2.375; 2019: 1 + 1 = 2 and 1.900 + 380 = 2.280.
        Figures window;
        // Consolidation, the book report's parameters and its work table (ndFac_Cant + DocTotAfe,
        // ndFac_Impto + ImptoTotAfe): 1 + 3 = 4 and 2.375; 1 + 1 = 2 and 2.280.
        Figures consolidation;
        const char* report519;
        const char* report520;
        // Feed (ndFac_Cant plus DocTotAfe while ndFco_Impto is above 0; ndFac_Impto + ImptoTotAfe):
        // 4 and 2.375; 2 and 2.280.
        Figures feed;
        // Recalculation from the summary row, with the credit 1.900 + 380 + 190 - 95 = 2.375 above 0:
        // before 2019 all four counts and that credit, 4 and 2.375; from 2019 the invoices alone,
        // 1 + 1 = 2 and 1.900 + 380 = 2.280.
        Figures recalculation;
    };
    const Case cases[] = {
        {2018, 3, 475, {4, 2375}, {4, 2375}, "4", "2.375", {4, 2375}, {4, 2375}},
        {2019, 1, 380, {2, 2280}, {2, 2280}, "2", "2.280", {2, 2280}, {2, 2280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        gRsF29.close();
        setPeriod(c.year, 3);
        ASSERT_TRUE(vt::f29::copyTaxpayerTemplates(c.year));
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();

        gF29Compras = F29Compras{};
        TotalesComprasF29(0, 3, 0);
        const F29Compras f = gF29Compras;
        EXPECT_EQ(f.ndFac_Cant, 1);
        EXPECT_EQ(f.ndFac_Impto, 1900);
        EXPECT_EQ(f.ndFaa_Impto, 950); // the fixed-asset invoice is line 524/525's
        EXPECT_EQ(f.DocTotAfe, c.docTotAfe);
        EXPECT_EQ(f.ImptoTotAfe, c.imptoTotAfe);

        const auto filas = vt::books::purchases::f29FrontRows(f, PeriodoActual(), 0, 0);
        const auto fila =
            std::find_if(filas.begin(), filas.end(), [](const auto& r) { return r.codigo2 == QLatin1String("520"); });
        ASSERT_NE(fila, filas.end());
        EXPECT_EQ(fila->monto1, c.window.c519);
        EXPECT_EQ(fila->monto2, c.window.c520);

        const vt::shell::TabFigures consolidada = vt::shell::CargarComprasF29Anverso(0);
        EXPECT_EQ(consolidada.valores.at(QStringLiteral("tnoMonto(4)")), c.consolidation.c519);
        EXPECT_EQ(consolidada.valores.at(QStringLiteral("tnoMonto(14)")), c.consolidation.c520);

        // The printed summary of the book (from 2006: ndFac_Cant + DocTotAfe, ndFac_Impto +
        // ImptoTotAfe), as the consolidation.
        EXPECT_EQ(printedLine(folder + QStringLiteral("/resumen%1.pdf").arg(c.year)),
                  QStringLiteral("L18. Facturas recibidas del giro y Fac.Compra 519 %1 520 %2")
                      .arg(QLatin1String(c.report519), QLatin1String(c.report520)));

        Cryst().Reset();
        gIndiceParametroReporte = 0;
        ParametrosF29Compras(3);
        EXPECT_EQ(parameter(Cryst(), "519"), QLatin1String(c.report519));
        EXPECT_EQ(parameter(Cryst(), "520"), QLatin1String(c.report520));
        // The book report's work table, by the same rule.
        ASSERT_TRUE(CreaTablaResumenF29Compras(err)) << err.text.toStdString();
        LlenaResumenF29Compras(1, 3, false);
        EXPECT_EQ(nol().scalar(QStringLiteral("SELECT COD519 FROM IMP_COMPRAS_RESUMEN_F29"), {}, err).toDouble(),
                  c.consolidation.c519);
        EXPECT_EQ(nol().scalar(QStringLiteral("SELECT COD520 FROM IMP_COMPRAS_RESUMEN_F29"), {}, err).toDouble(),
                  c.consolidation.c520);

        // The feed of the book totals the purchases book writes.
        vt::test::widenPurchaseSummary();
        gF29Compras = f;
        ASSERT_TRUE(GrabaIniCompras(folder, 3, int16_t(c.year)));
        LeeIniTotalesLibros();
        ASSERT_TRUE(gValoresIniCargados);
        TraspasaTotalesLibrosF29();
        EXPECT_EQ(monthRecord("ndc519"), c.feed.c519);
        EXPECT_EQ(monthRecord("ndc520"), c.feed.c520);

        // The recalculation from the summary row the feed wrote.
        ASSERT_TRUE(TraspasaComprasCOMDATA(err)) << err.text.toStdString();
        EXPECT_EQ(monthRecord("ndc519"), c.recalculation.c519);
        EXPECT_EQ(monthRecord("ndc520"), c.recalculation.c520);
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

} // namespace

// Codes 519 and 520 (invoices of the business line and purchase invoices) of one month of
// purchases, March 2018 and March 2019, in each place that works them out: the book's Form 29
// figures, the purchases window's summary, the consolidation, the book's printed summary (a real
// PDF read back), the book report's parameters and work table, the feed into the month record and the recalculation from the month's purchase
// summary row. Each place keeps its own rule; the figures below are worked by hand from the
// documents.

#include "books/purchases/ResumenF29Compras.h"
#include "form29/PurchaseSummaryRows.h"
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
#include "tests/form29/feed/SummaryRoutes.h"
#include "tests/support/PdfOutput.h"

namespace {

struct Routes;

class Codes519And520 : public vt::test::FeedFixture {
protected:
    Routes everyRoute(int year, int16_t mes);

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

// The printed purchases summary read back, its lines with spaces joined.
QStringList printedLines(const QString& pdf, int16_t mes = 3)
{
    QStringList lineas;
    for (const QString& linea :
         vt::test::printedSummary(pdf, [mes] { ImprimeResumenF29Compras(2, mes, 0); }).split(QLatin1Char('\n')))
        lineas << linea.simplified();
    return lineas;
}

// The line of the printed purchases summary that holds codes 519 and 520.
QString printedLine(const QString& pdf)
{
    for (const QString& linea : printedLines(pdf))
        if (linea.contains(QStringLiteral("Fac.Compra")))
            return linea;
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

using vt::test::Shown;
constexpr auto number = &vt::test::shownNumber;

using vt::f29::PurchaseSummaryRow;

// The month's summary by every route that shows it, each route's codes and figures.
struct Routes {
    Shown window, print, report, workTable, consolidation, feed, recalculation;
};

Routes Codes519And520::everyRoute(int year, int16_t mes)
{
    Routes r;
    gF29Compras = F29Compras{};
    TotalesComprasF29(0, mes, 0);
    const F29Compras f = gF29Compras;
    auto filas = vt::books::purchases::f29FrontRows(f, PeriodoActual(), 0, 0);
    for (const auto& b : vt::books::purchases::f29BackRows(f, PeriodoActual()))
        filas.push_back(b);
    for (const auto& fila : filas)
        if (fila.enabled && fila.visible) {
            if (!fila.codigo1.isEmpty())
                r.window[fila.codigo1] = fila.monto1;
            r.window[fila.codigo2] = fila.monto2;
        }

    vt::shell::TabFigures tabs = vt::shell::CargarComprasF29Anverso(0);
    tabs.valores.merge(vt::shell::CargarComprasF29Reverso().valores);
    for (const PurchaseSummaryRow& row : vt::f29::purchaseSummaryRows())
        for (const auto& [codigo, caja] :
             {std::pair{row.codigoCuenta, row.cajaCuenta}, {row.codigoMonto, row.cajaMonto}})
            if (codigo && tabs.valores.count(QStringLiteral("tnoMonto(%1)").arg(caja)))
                r.consolidation[QLatin1String(codigo)] = tabs.valores.at(QStringLiteral("tnoMonto(%1)").arg(caja));

    // Each printed line: "L<line>. <caption> <code> <figure> [<code> <figure>]".
    const QStringList impresas = printedLines(folder + QStringLiteral("/rows%1.pdf").arg(year), mes);
    for (const PurchaseSummaryRow& row : vt::f29::purchaseSummaryRows()) {
        if (!row.impreso.grupo)
            continue;
        const QString rotulo = QStringLiteral("L%1. ").arg(row.impreso.linea) + QString::fromUtf8(row.impreso.glosa);
        for (const QString& linea : impresas)
            if (linea.startsWith(rotulo + QLatin1Char(' ')) && linea.contains(QLatin1String(row.codigoMonto))) {
                const QStringList celdas = linea.mid(rotulo.size() + 1).split(QLatin1Char(' '));
                for (int i = 0; i + 1 < celdas.size(); i += 2)
                    r.print[celdas[i]] = number(celdas[i + 1]);
            }
    }

    Cryst().Reset();
    gIndiceParametroReporte = 0;
    ParametrosF29Compras(mes);
    for (const auto& a : Cryst().settings())
        if (a.name == QLatin1String("ParameterFields")) {
            QString codigo = a.value.section(QLatin1Char(';'), 0, 0);
            r.report[codigo.remove(QStringLiteral("Cod"))] = number(a.value.section(QLatin1Char(';'), 1, 1));
        }

    vt::db::Error err;
    EXPECT_TRUE(CreaTablaResumenF29Compras(err)) << err.text.toStdString();
    LlenaResumenF29Compras(1, mes, false);
    for (const PurchaseSummaryRow& row : vt::f29::purchaseSummaryRows())
        for (const char* codigo : {row.codigoCuenta, row.codigoMonto}) {
            if (!codigo)
                continue;
            const QVariant v = nol().scalar(
                QStringLiteral("SELECT COD%1 FROM IMP_COMPRAS_RESUMEN_F29").arg(QLatin1String(codigo)), {}, err);
            if (err.ok() && !v.isNull())
                r.workTable[QLatin1String(codigo)] = v.toDouble();
            err = {};
        }

    vt::test::widenPurchaseSummary();
    gF29Compras = f;
    EXPECT_TRUE(GrabaIniCompras(folder, mes, int16_t(year)));
    LeeIniTotalesLibros();
    TraspasaTotalesLibrosF29();
    auto registro = [](Shown& s) {
        for (const PurchaseSummaryRow& row : vt::f29::purchaseSummaryRows())
            for (const char* codigo : {row.codigoCuenta, row.codigoMonto})
                if (codigo)
                    s[QLatin1String(codigo)] = monthRecord(("ndc" + QByteArray(codigo)).constData());
    };
    registro(r.feed);
    EXPECT_TRUE(TraspasaComprasCOMDATA(err)) << err.text.toStdString();
    registro(r.recalculation);
    gF29Compras = f;
    return r;
}

// Every summary line by every route that shows it: the routes of one rule agree, each route gives
// its rule's figure, and codes 519 and 520 part as the rules say, each route's worked by hand.
// March: the documents above; April 2018 a business invoice (1.900 VAT) and a debit note on
// purchase invoices (190), no withheld invoice, so the feed leaves the note out of 519; May 2018 a
// business invoice (1.900) and a credit note on purchase invoices (95), whose withheld totals are
// below 0 and so 0 in the book, where the window, the books and the recalculation part.
TEST_F(Codes519And520, EveryLineByEveryRoute)
{
    documents();
    compra({{"nMesWrk", 4}, {"ndNetoOtros", 10000}, {"ndTotNeto", 10000}, {"ndIvaOtros", 1900}, {"ndIVA", 1900}});
    compra({{"nMesWrk", 4},
            {"nbTipoDoc", 7},
            {"ndNetoOtros", 1000},
            {"ndTotNeto", 1000},
            {"ndIvaOtros", 190},
            {"ndIVA", 190}});
    compra({{"nMesWrk", 5}, {"ndNetoOtros", 10000}, {"ndTotNeto", 10000}, {"ndIvaOtros", 1900}, {"ndIVA", 1900}});
    compra({{"nMesWrk", 5},
            {"nbTipoDoc", 6},
            {"ndNetoOtros", 500},
            {"ndTotNeto", 500},
            {"ndIvaOtros", 95},
            {"ndIVA", 95}});
    struct Case {
        int year;
        int16_t mes;
        // 519 and 520 by each route, worked by hand; the books are the report, its work table and
        // the consolidation.
        Figures window, print, books, feed, recalculation;
    };
    const Case cases[] = {
        {2018, 3, {4, 2375}, {4, 2375}, {4, 2375}, {4, 2375}, {4, 2375}},
        {2019, 3, {2, 2280}, {2, 2280}, {2, 2280}, {2, 2280}, {2, 2280}},
        {2018, 4, {2, 2090}, {2, 2090}, {2, 2090}, {1, 2090}, {2, 2090}},
        // The withheld totals 0 - 95 are below 0, so the book keeps 0 documents and 0: the window
        // counts the invoice and the note (the credit 1.900 is above 0), the print, the books and
        // the feed the invoice alone; the recalculation counts both with the note's VAT taken off,
        // 1.900 - 95 = 1.805.
        {2018, 5, {2, 1900}, {1, 1900}, {1, 1900}, {1, 1900}, {2, 1805}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.year).arg(c.mes).toStdString());
        gRsF29.close();
        setPeriod(c.year, c.mes);
        ASSERT_TRUE(vt::f29::copyTaxpayerTemplates(c.year));
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
        const Routes r = everyRoute(c.year, c.mes);
        const F29Compras f = gF29Compras;
        const QString periodo = PeriodoActual();
        using Place = vt::test::SummaryPlace<PurchaseSummaryRow>;
        using R = vt::f29::SummaryRule;
        vt::test::expectEveryPlace(
            vt::f29::purchaseSummaryRows(),
            {Place{"window", &PurchaseSummaryRow::enVentana, r.window, true},
             Place{"print", &PurchaseSummaryRow::enImpreso, r.print, true},
             Place{"report", &PurchaseSummaryRow::enReporte, r.report, true},
             Place{"work table", &PurchaseSummaryRow::enTablaTrabajo, r.workTable, false},
             Place{"consolidation", &PurchaseSummaryRow::enConsolidacion, r.consolidation, true},
             Place{"feed", &PurchaseSummaryRow::enAlimentacion, r.feed, false},
             Place{"recalculation", &PurchaseSummaryRow::enRecalculo, r.recalculation, false}},
            periodo, [&](const PurchaseSummaryRow& row, R regla) -> std::optional<vt::f29::SummaryFigures> {
                // Codes 519 and 520 are held against the figures worked by hand below.
                for (const R invoices :
                     {R::InvoicesWindow, R::InvoicesPrint, R::InvoicesBooks, R::InvoicesFeed, R::InvoicesRecalc})
                    if (regla == invoices)
                        return std::nullopt;
                return vt::f29::purchaseSummaryFigures(row, regla, f, periodo);
            });
        const std::pair<const char*, const Shown*> cifras[] = {{"window", &r.window},
                                                               {"print", &r.print},
                                                               {"report", &r.report},
                                                               {"work table", &r.workTable},
                                                               {"consolidation", &r.consolidation},
                                                               {"feed", &r.feed},
                                                               {"recalculation", &r.recalculation}};
        for (const auto& [lugar, shown] : cifras) {
            SCOPED_TRACE(lugar);
            const std::string_view l(lugar);
            const Figures& esperado = l == "window"          ? c.window
                                      : l == "print"         ? c.print
                                      : l == "feed"          ? c.feed
                                      : l == "recalculation" ? c.recalculation
                                                             : c.books;
            EXPECT_EQ(vt::test::shownAt(*shown, "519"), esperado.c519);
            EXPECT_EQ(vt::test::shownAt(*shown, "520"), esperado.c520);
        }
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

// The purchase rules that no month of the books above tells apart, worked by hand on the figures
// alone: before and from 2006, before and from 2019, a note that the withheld totals leave out, and
// the stored fuel tax.
TEST(PurchaseSummaryRules, EachRuleWorkedByHand)
{
    using R = vt::f29::SummaryRule;
    const PurchaseSummaryRow* facturas = vt::f29::purchaseSummaryRow(QStringLiteral("520"));
    const PurchaseSummaryRow* retenido = vt::f29::purchaseSummaryRow(QStringLiteral("39"));
    const PurchaseSummaryRow* petroleo = vt::f29::purchaseSummaryRow(QStringLiteral("544"));
    ASSERT_TRUE(facturas && retenido && petroleo);
    // A business invoice (1.900), a withheld purchase invoice (380), a debit (190) and a credit
    // note (95) on purchase invoices: the withheld totals 3 documents and 475.
    F29Compras mes;
    mes.ndFac_Cant = 1;
    mes.ndFac_Impto = 1900;
    mes.ndFco_Cant = 1;
    mes.ndFco_Impto = 380;
    mes.ndNDFC_Cant = 1;
    mes.ndNDFC_Impto = 190;
    mes.ndNCFC_Cant = 1;
    mes.ndNCFC_Impto = 95;
    mes.DocTotAfe = 3;
    mes.ImptoTotAfe = 475;
    // A business invoice and a credit note on purchase invoices: the withheld totals are 0.
    F29Compras nota;
    nota.ndFac_Cant = 1;
    nota.ndFac_Impto = 1900;
    nota.ndNCFC_Cant = 1;
    nota.ndNCFC_Impto = 95;
    F29Compras negativo;
    negativo.ndc39 = -50;
    F29Compras combustible;
    combustible.ndc544 = 3000;
    combustible.ndc544A = 7000;
    const struct {
        const PurchaseSummaryRow* fila;
        R regla;
        const F29Compras* cifras;
        const char* periodo;
        double cuenta, monto;
    } casos[] = {
        // Before 2006 the print takes the withheld invoices alone, without their notes.
        {facturas, R::InvoicesPrint, &mes, "200503", 2, 2280},
        {facturas, R::InvoicesPrint, &mes, "200603", 4, 2375},
        {facturas, R::InvoicesBooks, &mes, "200503", 4, 2375},
        // The window counts the notes before 2019 only; its amount is the credit either way.
        {facturas, R::InvoicesWindow, &mes, "201812", 4, 2375},
        {facturas, R::InvoicesWindow, &mes, "201901", 2, 2375},
        {facturas, R::InvoicesWindow, &nota, "201805", 2, 1900},
        {facturas, R::InvoicesWindow, &nota, "201905", 1, 1900},
        {facturas, R::InvoicesBooks, &nota, "201805", 1, 1900},
        {facturas, R::InvoicesPrint, &nota, "201805", 1, 1900},
        // Below 0 stands before 2006 and is 0 from then on.
        {retenido, R::NotNegativeFrom2006, &negativo, "200512", 0, -50},
        {retenido, R::NotNegativeFrom2006, &negativo, "200601", 0, 0},
        {retenido, R::NotNegative, &negativo, "200512", 0, 0},
        // The stored fuel tax is the figure kept for the month, not the one worked out.
        {petroleo, R::StoredFuelTax, &combustible, "202103", 0, 7000},
        {petroleo, R::Fields, &combustible, "202103", 0, 3000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.fila->codigoMonto << " " << int(c.regla) << " " << c.periodo);
        const auto cifras = vt::f29::purchaseSummaryFigures(*c.fila, c.regla, *c.cifras, QLatin1String(c.periodo));
        ASSERT_TRUE(cifras);
        EXPECT_EQ(cifras->cuenta, c.cuenta);
        EXPECT_EQ(cifras->monto, c.monto);
    }
}

} // namespace

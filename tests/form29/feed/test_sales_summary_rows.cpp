// Every sales line of the Form 29 summary read back by every route that shows it from the month's
// sales figures alone: the window's two pages, the printed book summary (a real PDF read back), the
// book report's parameters and its work table. Each route must give the figure its rule in the
// table names; the month's figures are all above 0 in one case and all below 0 in the other, where
// the places part.

#include "books/sales/ResumenF29Ventas.h"
#include "form29/SalesSummaryRows.h"
#include "printing/books/BookSummaries.h"
#include "printing/page/PrtWin.h"
#include "printing/reports/BookReportControls.h"
#include "printing/reports/ReportControl.h"
#include "printing/reports/ReportParameters.h"
#include "printing/reports/ReportWorkTables.h"
#include "session/FeedState.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/form29/feed/SummaryRoutes.h"
#include "tests/support/PdfOutput.h"

#include <algorithm>
#include <map>

namespace {

using vt::f29::SalesSummaryRow;
using R = vt::f29::SummaryRule;
using vt::test::Shown;
constexpr auto number = &vt::test::shownNumber;

class SalesSummaryRows : public vt::test::FeedFixture {};

// Every member of every line's fields a figure of its own, times `signo`.
F29Ventas figures(double signo)
{
    F29Ventas f;
    double n = 1;
    for (const SalesSummaryRow& r : vt::f29::salesSummaryRows())
        for (const vt::f29::SalesField* c : {&r.cuenta, &r.monto})
            for (double F29Ventas::*p : c->partes)
                if (p)
                    f.*p = signo * 1000 * n++;
    return f;
}

Shown windowBoxes(const F29Ventas& f)
{
    Shown s;
    const auto linea = [](int) { return 0; };
    const vt::books::sales::PaginaF29 paginas[] = {
        vt::books::sales::resumenF29Anverso(f, PeriodoActual(), 0, {}, linea),
        vt::books::sales::resumenF29Reverso(f, PeriodoActual(), linea)};
    const std::vector<vt::books::sales::FilaPaginaF29>* tablas[] = {&vt::books::sales::filasAnversoF29(),
                                                                    &vt::books::sales::filasReversoF29()};
    for (int k = 0; k < 2; ++k)
        for (const auto& t : *tablas[k])
            for (const auto& [codigo, caja] :
                 {std::pair{t.codigoCantidad, t.cajaCantidad}, {t.codigoMonto, t.cajaMonto}})
                if (caja >= 0 && paginas[k].cajas.count(caja))
                    s[QString::number(codigo)] = paginas[k].cajas.at(caja);
    return s;
}

// Each printed line: "<caption> <code> <figure> [<code> <figure>]".
Shown printed(const QString& pdf)
{
    Shown s;
    const QStringList lineas =
        vt::test::printedSummary(pdf, [] { ImprimeTablasResumenF29Ventas(2, 3, 0); }).split(QLatin1Char('\n'));
    for (const SalesSummaryRow& row : vt::f29::salesSummaryRows()) {
        if (!row.impreso.grupo)
            continue;
        const QString rotulo = QString::fromUtf8(row.impreso.glosa) + QLatin1Char(' ');
        for (const QString& l : lineas) {
            const QString linea = l.simplified();
            if (!linea.startsWith(rotulo))
                continue;
            const QStringList celdas = linea.mid(rotulo.size()).split(QLatin1Char(' '));
            for (int i = 0; i + 1 < celdas.size(); i += 2)
                s[celdas[i]] = number(celdas[i + 1]);
        }
    }
    return s;
}

Shown parameters()
{
    Cryst4().Reset();
    gIndiceParametroReporte = 0;
    ParametrosF29Ventas(3);
    Shown s;
    for (const auto& a : Cryst4().settings())
        if (a.name == QLatin1String("ParameterFields")) {
            QString codigo = a.value.section(QLatin1Char(';'), 0, 0);
            codigo.remove(QStringLiteral("Cod")).remove(QStringLiteral("ndvariable"));
            s[codigo] = number(a.value.section(QLatin1Char(';'), 1, 1));
        }
    return s;
}

Shown workTable()
{
    vt::db::Error err;
    EXPECT_TRUE(CreaTablaResumenF29Ventas(err)) << err.text.toStdString();
    EXPECT_TRUE(LlenaResumenF29Ventas(1, 3, false, err)) << err.text.toStdString();
    Shown s;
    for (const SalesSummaryRow& row : vt::f29::salesSummaryRows())
        for (const char* codigo : {row.codigoCuenta, row.codigoMonto}) {
            if (!codigo)
                continue;
            err = {};
            const QVariant v =
                vt::books::aliasDatabase(QStringLiteral("Nol"))
                    .scalar(QStringLiteral("SELECT COD%1 FROM IMP_VENTA_RESUMEN_F29").arg(QLatin1String(codigo)), {},
                            err);
            if (err.ok() && !v.isNull())
                s[QLatin1String(codigo)] = v.toDouble();
        }
    return s;
}

// Without notes with withheld VAT the window's rules for those lines come to the shared ones.
R withoutNotes(R r)
{
    switch (r) {
    case R::FullWithholdingWindow:
    case R::PartialWithholdingWindow:
    case R::CreditNotesWindow: return R::WithVatOnly;
    case R::DebitNotesWindow: return R::CountWithAmountOnly;
    default: return r;
    }
}

TEST_F(SalesSummaryRows, EveryLineByEveryRoute)
{
    struct Case {
        int year, month;
        double signo;
    };
    // April 2015: the lines of later forms in part; March 2021: all of them.
    const Case cases[] = {{2021, 3, 1}, {2021, 3, -1}, {2015, 4, 1}, {2015, 4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2 %3").arg(c.year).arg(c.month).arg(c.signo).toStdString());
        gRsF29.close();
        setPeriod(c.year, c.month);
        ASSERT_TRUE(vt::f29::copyTaxpayerTemplates(c.year));
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
        const F29Ventas f = figures(c.signo);
        gF29Ventas = f;
        const QString periodo = PeriodoActual();
        using Place = vt::test::SummaryPlace<SalesSummaryRow>;
        const QString pdf = folder + QStringLiteral("/ventas%1.pdf").arg(c.year);
        // A code read from the month record has no figure here: it is tested with its place.
        vt::test::expectEveryPlace(vt::f29::salesSummaryRows(),
                                   {Place{"window", &SalesSummaryRow::enVentana, windowBoxes(f), true},
                                    Place{"print", &SalesSummaryRow::enImpreso, printed(pdf), true},
                                    Place{"report", &SalesSummaryRow::enReporte, parameters(), true},
                                    Place{"work table", &SalesSummaryRow::enTablaTrabajo, workTable(), false}},
                                   periodo, [&](const SalesSummaryRow& row, vt::f29::SummaryRule regla) {
                                       return vt::f29::salesSummaryFigures(row, withoutNotes(regla), f, periodo);
                                   });
    }
}

// Each sales rule worked by hand on one line's two figures; amounts with cents tell the rounding
// rules from the others, and 0 and below 0 tell where a place drops the count or both.
TEST(SalesSummaryRules, EachRuleWorkedByHand)
{
    const auto fila = std::find_if(
        vt::f29::salesSummaryRows().begin(), vt::f29::salesSummaryRows().end(), [](const SalesSummaryRow& r) {
            return r.cuenta.partes[0] && !r.cuenta.partes[1] && r.monto.partes[0] && !r.monto.partes[1];
        });
    ASSERT_NE(fila, vt::f29::salesSummaryRows().end());
    const struct {
        R regla;
        double cuenta, monto;
        double cuentaEsperada, montoEsperado;
    } casos[] = {
        {R::Fields, 3, 1234.6, 3, 1234.6},
        {R::HiddenWithoutAmount, 3, 0, 3, 0},
        {R::WithVatOnly, 3, 10, 3, 10},
        {R::WithVatOnly, 3, 0, 0, 0},
        {R::NotBelowZero, 3, 0, 3, 0},
        {R::NotBelowZero, 3, -50, 0, 0},
        {R::AmountNotNegative, 3, -50, 3, 0},
        {R::CountWithAmountOnly, 3, 0, 0, 0},
        {R::CountWithAmountOnly, 3, -50, 0, -50},
        {R::CountWithRoundedAmount, 3, 1234.6, 3, 1235},
        {R::CountWithRoundedAmount, 3, 0.4, 0, 0},
        {R::RoundedNotBelowZero, 3, 1234.6, 3, 1235},
        {R::RoundedNotBelowZero, 3, -0.4, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.regla) << " " << c.cuenta << " " << c.monto);
        F29Ventas f;
        f.*fila->cuenta.partes[0] = c.cuenta;
        f.*fila->monto.partes[0] = c.monto;
        const auto cifras = vt::f29::salesSummaryFigures(*fila, c.regla, f, QStringLiteral("202103"));
        ASSERT_TRUE(cifras);
        EXPECT_EQ(cifras->cuenta, c.cuentaEsperada);
        EXPECT_DOUBLE_EQ(cifras->monto, c.montoEsperado);
    }
    F29Ventas f;
    EXPECT_FALSE(vt::f29::salesSummaryFigures(*fila, R::Absent, f, QStringLiteral("202103")));
}

} // namespace

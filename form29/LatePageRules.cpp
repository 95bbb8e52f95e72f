// Rules of the Form 29 pages from the withholdings and PPM page on (withholdings, Article 37, Article 42,
// advances and remainders): line numbers by period, cell states by period, regime and taxpayer type, the
// loss exclusions, the choice of the net PPM dialog, the cap between codes 557 and 558, and the copy of the
// PPM rates into the month-close record.

#include "form29/LatePageRules.h"

#include "common/Conversions.h"
#include "form29/DbfRegistry.h"
#include "platform/dbf/Dbf.h"
#include "platform/locale/Locale.h"

#include <algorithm>
#include <iterator>

namespace vt::f29 {

// Turns the period, month, regime and amounts it is handed into line numbers, cell states, dialog
// names and notice texts. Periods are compared as text in year-month form such as "201507", where
// text order is also date order, so a period in another form would take the wrong branch. The
// functions keep no state between calls and can be called in any order. What varies by period or
// cell sits in constant tables at the top, searched from the first row down. Amounts come back as
// proposals for the caller to apply; the month-close copy is the one that passes values on to be
// written.
int lineBaseFor(const QString& periodo, const LineBaseStep* steps, int count, int earlier)
{
    // Steps must run from newest to oldest because the first one reached wins. For "201510" the
    // Article 42 table skips 202001 and 201601 and stops at 201507, giving 75; in ascending order
    // it would stop at 201503 and give 74.
    for (int i = 0; i < count; ++i)
        if (periodo >= QLatin1String(steps[i].from))
            return steps[i].base;
    return earlier;
}

namespace {

constexpr LineBaseStep kArticle37[] = {{"202001", 68}, {"201601", 66}, {"201507", 64}, {"201503", 63}};
// At each threshold this base is 11 above the Article 37 one (79 and 68, 77 and 66), the room
// taken by that page's rows 0 to 10. A line added ahead of both pages has to move both tables.
constexpr LineBaseStep kArticle42[] = {{"202001", 79}, {"201601", 77}, {"201507", 75}, {"201503", 74}};
constexpr LineBaseStep kAdvances[] = {{"201601", 98}, {"201507", 96}, {"201503", 95}};

// Each row gives loss cell, rate cell, credit cell, notice number and text: a loss in cell 8
// excludes the rate in cell 10 and the credit in cell 11. The third row has notice 0, so its text
// is reached through lossExclusionFor and not through noticeText.
constexpr LossExclusion kLossExclusions[] = {
    {8, 10, 11, 2,
     "Para ingresar datos en el Código 30 Monto Pérdida Art. 90 y suspender el pago de PPM, debe dejar en CERO la "
     "tasa de los PPM que se ingresó en el Código 115 y/o el crédito ingresado en el código 68."},
    {13, 15, 16, 7,
     "Para ingresar datos en el Código 565 Monto Pérdida Art. 90 y suspender el pago de PPM, debe dejar en CERO la "
     "tasa de los PPM que se ingresó en el Código 542 y/o el crédito ingresado en el código 122."},
    {18, 20, 21, 0,
     "Para ingresar datos en el Código 700 Monto Pérdida Art. 90 y suspender el pago de PPM, debe dejar en CERO la "
     "tasa de los PPM que se ingresó en el Código 702 y/o el crédito ingresado en el código 711."},
};

} // namespace

int article37LineBase(const QString& periodo)
{
    return lineBaseFor(periodo, kArticle37, int(std::size(kArticle37)), 61);
}

QString article37Line3Caption(const QString& periodo)
{
    return periodo >= QLatin1String("201410") ? QStringLiteral("Letras e), h), i), l) (Tasa 15%)")
                                              : QStringLiteral("Letras e), i), l)  (Tasa 15%)");
}

int article42LineBase(const QString& periodo)
{
    return lineBaseFor(periodo, kArticle42, int(std::size(kArticle42)), 71);
}

int advancesLineBase(const QString& periodo) { return lineBaseFor(periodo, kAdvances, int(std::size(kAdvances)), 92); }

namespace {

// The decimals a rate has, counted up to `most`: the cell must show them all, or leaving it without
// a change would write back the rate rounded.
int decimalsOf(double tasa, int most)
{
    // Both sides are rounded, so binary noise beyond `most` decimals does not count as a decimal.
    // With 0.25 and `most` 2, zero and one decimals both differ from 0.25 and the answer is 2.
    for (int n = 0; n < most; ++n)
        if (Redondear(tasa, int16_t(n)) == Redondear(tasa, int16_t(most)))
            return n;
    return most;
}

} // namespace

int rateDecimals(double tasa)
{
    const QString t = vt::locale::CStr(tasa);
    // The length test comes first and keeps at(2) inside the text. "12,5" has its comma third and
    // gives 1, while "0,25" has a digit there and gives 2.
    const int porTexto = t.size() <= 3 || t.at(2) == QLatin1Char(',') ? 1 : 2;
    return std::max(porTexto, decimalsOf(tasa, 2));
}

// There is no comma test here, so "12,5", with four characters, shows 3 decimals, whereas
// rateDecimals gives it 1.
int rateDecimalsOld(double tasa) { return std::max(vt::locale::CStr(tasa).size() <= 3 ? 1 : 3, decimalsOf(tasa, 3)); }

const LossExclusion* lossExclusionFor(int cell)
{
    // The pointer leads into the constant table: the caller must not free it and it stays valid.
    // Cells other than 8, 13 and 18 give nullptr.
    for (const auto& e : kLossExclusions)
        if (e.lossCell == cell)
            return &e;
    return nullptr;
}

QString noticeText(int numero)
{
    switch (numero) {
    case 2:
    case 7:
        // Notices 2 and 7 take their text from the exclusion table, so the wording exists once.
        for (const auto& e : kLossExclusions)
            if (e.notice == numero)
                return QString::fromUtf8(e.text);
        return {};
    case 5:
        return QStringLiteral("Para poder ingresar datos en los Códigos 563 ó 115 ó 68 de la línea 52, debe dejar el "
                              "valor del Monto Pérdida Art. 90 (Código 30) en CERO.");
    case 8:
        return QStringLiteral("Para poder ingresar datos en los Códigos 542 ó 122 de la línea 53, debe dejar el valor "
                              "del Monto Pérdida Art. 90 (Código 565) en CERO.");
    default: return {};
    }
}

QString netPpmDialog(const QString& periodo, int16_t regimen14Bis, const QString& ppmAjuste, const QString& ppmIngreA)
{
    // The order of the tests decides: from 201701 the regime and both switches are ignored, and
    // before that regime -1 wins over the switches.
    if (periodo >= QLatin1String("201701"))
        return QStringLiteral("Dbx26");
    if (regimen14Bis == -1)
        return QStringLiteral("Dbx25");
    auto flag = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed(); };
    const QString a = flag(ppmAjuste);
    const QString i = flag(ppmIngreA);
    const QLatin1String cero("0"), uno("1");
    if (a == cero && i == cero)
        return QStringLiteral("Dbx26");
    if (a == uno && i == cero)
        return QStringLiteral("Dbx26_aju");
    if (a == cero && i == uno)
        return QStringLiteral("Dbx26_des");
    if (a == uno && i == uno)
        return QStringLiteral("Dbx26_ajudes");
    // A switch holding something other than "0" or "1" after trimming ends here, and the caller
    // gets no dialog name.
    return {};
}

bool ppmCellsEnabled(const QString& periodo, int16_t regimen14Bis)
{
    // False exactly where netPpmDialog answers "Dbx25": before 201701 with regime -1.
    return periodo >= QLatin1String("201701") || regimen14Bis != -1;
}

bool code776Enabled(const QString& periodo, int mes, int regimen)
{
    return regimen == 1 && periodo >= QLatin1String("202101") && (mes == 4 || mes == 7 || mes == 10);
}

bool box750Enabled(int anio, int mes) { return anio > 2013 || mes >= 5; }

SenceStates senceStates(int anio, int mes)
{
    if (anio < 2009)
        return {0, 0};
    // January leaves cell 31 as it is and turns 32 off. February 2009 gives 1 and 0, March 2009
    // gives 1 and 1.
    SenceStates s = mes == 1 ? SenceStates{-1, 0} : SenceStates{1, 1};
    if (anio == 2009 && mes == 2)
        s.cell32 = 0;
    return s;
}

bool code721DialogOpens(int anio, int mes) { return anio > 2009 || (anio == 2009 && mes >= 6); }

LoanCells loanCells(const QString& periodo, int tipoContribuyente)
{
    if (periodo < QLatin1String("202109"))
        return {false, false, true, true, true};
    const bool tipo7 = tipoContribuyente == 7;
    // The values are positional, in the field order of LoanCells; reordering that struct would
    // silently swap flags of the same type.
    return {true, tipo7, false, !tipo7, false};
}

bool copyRatesToMonthClose(double tasa115, double tasa542, double tasa702)
{
    return writePeriodClose({{QStringLiteral("Valor4"), tasa115},
                             {QStringLiteral("Valor6"), tasa542},
                             {QStringLiteral("Valor15"), tasa542},
                             {QStringLiteral("Valor11"), tasa702}});
}

RefundCap refundCap(int cellLeft, double remanente557, double devolucion558)
{
    RefundCap r;
    // Equal amounts need no adjustment.
    if ((cellLeft != 1 && cellLeft != 2) || !(devolucion558 > remanente557))
        return r;
    r.adjust = true;
    r.message = QStringLiteral("El valor de la Línea 89 Código 558 Devolución del mes anterior, debe ser MENOR O IGUAL "
                               "al valor de la Línea 78 Código 557 Remanente del mes anterior.\n");
    // The cell just left is the one that gives way. With 557 at 1000 and 558 at 1500, leaving cell
    // 1 raises 557 to 1500, while leaving cell 2 lowers 558 to 1000.
    if (cellLeft == 1) {
        r.message += QStringLiteral("Se ajustará el valor de la Línea 88 Código 557 al tope máximo permitido.");
        r.value = devolucion558;
    } else {
        r.message += QStringLiteral("Se ajustará el valor de la Línea 89 Código 558 al tope máximo permitido.");
        r.value = remanente557;
    }
    return r;
}

AdvancesJanuary advancesJanuaryStates(int anio, int mes) { return {mes != 1, !(anio >= 2018 && mes == 1)}; }

Advances2008States advances2008States(const QString& periodo, int mes)
{
    const bool desde201008 = periodo >= QLatin1String("201008");
    // The third flag is inverted: true means cell 31 is off. Period 201005 gives off, off, true,
    // on; 201101 gives on, off, false, on.
    return {desde201008, desde201008 && mes != 1, !desde201008, periodo >= QLatin1String("201002")};
}

} // namespace vt::f29

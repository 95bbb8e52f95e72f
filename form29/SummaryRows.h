#pragma once
// What the purchase and the sales lines of the Form 29 summary share: the rules by which a place
// gets a line's figures, a place's rule with its first period, and a figure as a place gives it.
// Each side's lines are in PurchaseSummaryRows and SalesSummaryRows.

#include "form29/CodeStore.h"
#include "platform/db/DbError.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vt::f29 {

// How a place gets a line's two figures (count, amount).
enum class SummaryRule : uint8_t {
    Absent,              // the place does not show the line
    Fields,              // the line's count and amount fields as they stand
    NotNegative,         // the fields, each 0 when below 0
    NotNegativeFrom2006, // the fields, each 0 when below 0 from 2006 on
    WithVatOnly,         // the fields while the amount is above 0, else both 0
    // Codes 519 and 520, one rule a place:
    // count ndFac_Cant, or while the credit ndFac_Impto + ImptoTotAfe is above 0 ndFac_Cant +
    // ndFco_Cant, and before 2019 + ndNDFC_Cant + ndNCFC_Cant; amount that credit.
    InvoicesWindow,
    // ndFac_Cant + DocTotAfe, ndFac_Impto + ImptoTotAfe; before 2006 ndFco_Cant, ndFco_Impto in
    // place of the withheld totals.
    InvoicesPrint,
    // ndFac_Cant + DocTotAfe, ndFac_Impto + ImptoTotAfe.
    InvoicesBooks,
    // ndFac_Cant + DocTotAfe only while ndFco_Impto is above 0; ndFac_Impto + ImptoTotAfe (from the
    // book totals file).
    InvoicesFeed,
    // From the month's purchase summary row: with the credit ndFac_Impto + ndFco_Impto +
    // ndNDFC_Impto - ndNCFC_Impto above 0, before 2019 ndFac_Cant + ndFco_Cant + ndNDFC_Cant +
    // ndNCFC_Cant and that credit, from 2019 ndFac_Cant + ndFco_Cant and ndFac_Impto + ndFco_Impto;
    // else 0 and 0.
    InvoicesRecalc,
    // The fields, from 2019 plus the notes on purchase invoices (ndNDFC_Cant, ndNDFC_Impto).
    WithInvoiceNotesFrom2019,
    AdvanceVat,      // ndImpHarina + ndImpCarne
    StoredFuelTax,   // ndc544A
    MonthRecordCode, // from 2016 the code's value in the month record, the parameters named "Cod<code>"
    CodeUpdate,      // written through the code update of the month, not the month record's columns
    Own,             // the place's own routine, beside it
    // Sales lines:
    NotBelowZero,           // the fields while the amount is not below 0, else both 0
    AmountNotNegative,      // the count as it stands, the amount 0 when below 0
    CountWithAmountOnly,    // the amount as it stands, the count 0 unless the amount is above 0
    CountWithRoundedAmount, // the amount rounded to units, the count 0 when that is 0
    RoundedNotBelowZero,    // both 0 when the amount is below 0, else the count and the amount rounded to units
    HiddenWithoutAmount,    // the fields; the count's parameter is hidden when the amount is 0
    MonthRecordColumn,      // the month record's column of the code ("ndc<code>")
    MonthRecordVariable,    // the code's value in the month record, the parameter named "ndvariable<code>"
    // The sales window's lines that take the month's notes with withheld VAT (NotasRetenidasF29):
    FullWithholdingWindow,    // count + notes withheld in full (detailed entry), amount + their net
    PartialWithholdingWindow, // amount + the net of notes withheld in part, no count
    DebitNotesWindow,  // amount - partial withheld VAT of debit notes; count (less those withheld in full) only above 0
    CreditNotesWindow, // as the debit notes, both 0 unless the amount is above 0
};

// A place's rule for a line and, where it differs from the line's, the first period it shows it.
struct PlaceRule {
    SummaryRule rule = SummaryRule::Absent;
    const char* desde = nullptr; // "yyyymm"; nullptr: the line's own
};

enum class SummaryTab : uint8_t { Front, Back };

struct SummaryFigures {
    double cuenta = 0;
    double monto = 0;
};

// A code and its figure as a place gives it.
struct CodedFigure {
    QString codigo;
    double valor = 0;
    bool deRegistro = false; // a MonthRecordCode line's: the code's value in the month record
};

// Whether a place shows a line in the period: from the place's own first period, else the line's
// (`desdeLinea`, nullptr always). periodo "yyyymm".
inline bool shownFrom(const char* desdeLinea, const PlaceRule& place, const QString& periodo)
{
    if (place.rule == SummaryRule::Absent)
        return false;
    const char* desde = place.desde ? place.desde : desdeLinea;
    return !desde || periodo >= QLatin1String(desde);
}

// The codes a place (the member naming its rule) gives in the period with their figures, count
// before amount, in the rows' order: a MonthRecordCode line's from month `mes`'s record, the others
// by `figuras(row, rule)`, left out where that gives none. A record code that could not be read
// stops it with err set: the figures are then not to be used.
template <class Row, class Figuras>
std::vector<CodedFigure> codeFigures(std::span<const Row> filas, PlaceRule Row::*lugar, const QString& periodo, int mes,
                                     Figuras&& figuras, vt::db::Error& err)
{
    std::vector<CodedFigure> r;
    for (const Row& fila : filas) {
        const PlaceRule& l = fila.*lugar;
        if (!shownFrom(fila.desde, l, periodo))
            continue;
        if (l.rule == SummaryRule::MonthRecordCode) {
            for (const char* c : {fila.codigoCuenta, fila.codigoMonto}) {
                double valor = 0;
                if (!readCodeOfMonth(QLatin1String(c), mes, valor, err))
                    return {};
                r.push_back({QLatin1String(c), valor, true});
            }
            continue;
        }
        const std::optional<SummaryFigures> f = figuras(fila, l.rule);
        if (!f)
            continue;
        if (fila.codigoCuenta)
            r.push_back({QLatin1String(fila.codigoCuenta), f->cuenta});
        r.push_back({QLatin1String(fila.codigoMonto), f->monto});
    }
    return r;
}

} // namespace vt::f29

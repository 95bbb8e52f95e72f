// The sales lines of the Form 29 summary, once, and the rules the places share to work out their
// figures.

#include "form29/SalesSummaryRows.h"

#include "common/Conversions.h"
#include "form29/CodeStore.h"

namespace vt::f29 {

namespace {

// Keeps one constant table of sales lines and turns a month's F29Ventas into a count and an amount
// for each line. The macros write the table's fields as member pointers with matching names,
// salesField adds up the members of a field, and salesSummaryFigures bends the two sums to the
// rule of the place that asks. salesCodeFigures runs this over the whole table through
// codeFigures, for the column of rules it is given. Nothing here changes after start-up, so
// results depend on the arguments and on what codeFigures reads.
#define VT_GRUPO_SUF(stem, suf)                                                                                        \
    &F29Ventas::stem##CP##suf, &F29Ventas::stem##SP##suf, &F29Ventas::stem##TA##suf, &F29Ventas::stem##AM##suf
// The names must keep the order of the pointers above, so that slot i of both lists means the same
// member. ndDocFac with _NG starts with ndDocFacCP_NG, and with an empty suffix with ndDocFacCP.
#define VT_NOMBRES_SUF(stem, suf) #stem "CP" #suf, #stem "SP" #suf, #stem "TA" #suf, #stem "AM" #suf
// One group of four: VT_GRUPO(ndDocExp) fills the first four slots with ndDocExpCP, ndDocExpSP,
// ndDocExpTA and ndDocExpAM, and salesField skips the slots left null.
#define VT_GRUPO(stem)                                                                                                 \
    SalesField                                                                                                         \
    {                                                                                                                  \
        {VT_GRUPO_SUF(stem, )}, { VT_NOMBRES_SUF(stem, ) }                                                             \
    }
#define VT_GRUPO_NG(stem)                                                                                              \
    SalesField                                                                                                         \
    {                                                                                                                  \
        {VT_GRUPO_SUF(stem, _NG)}, { VT_NOMBRES_SUF(stem, _NG) }                                                       \
    }
// Two groups side by side, a in slots 0 to 3 and b in 4 to 7. salesField tells them apart by i /
// 4, so a has to fill exactly four slots.
#define VT_GRUPOS(a, b)                                                                                                \
    SalesField                                                                                                         \
    {                                                                                                                  \
        {VT_GRUPO_SUF(a, ), VT_GRUPO_SUF(b, )}, { VT_NOMBRES_SUF(a, ), VT_NOMBRES_SUF(b, ) }                           \
    }
// A single member in slot 0. The same word makes both the pointer and the text, so the two cannot
// drift apart when a member is renamed.
#define VT_CAMPO(x)                                                                                                    \
    SalesField                                                                                                         \
    {                                                                                                                  \
        {&F29Ventas::x}, { #x }                                                                                        \
    }
// For lines without a count code. With no member set, salesField gives 0, so the rules can use
// cuenta without testing whether the line has one.
constexpr SalesField kNinguno{};

using enum SummaryRule;
using enum SummaryTab;

// clang-format off
// Columns: codes, fields, first period; window (page, row); print (table, empty line before,
// caption); consolidation boxes; the rule of the window, print, report parameters, report work
// table, consolidation and feed.
constexpr SalesSummaryRow kRows[] = {
    {"585", "20", VT_GRUPO(ndDocExp), VT_GRUPO(ndMonExp), nullptr, {Front, 0},
     {1, false, "L1. Exportaciones"}, 37, 36,
     {RoundedNotBelowZero}, {Fields}, {AmountNotNegative}, {WithVatOnly}, {Fields}, {WithVatOnly}},
    {"586", "142", VT_GRUPOS(ndDocBEx, ndDocFEx), VT_GRUPOS(ndMonBEx, ndMonFEx), nullptr, {Front, 1},
     {1, false, "L2. Exentos y/o no gravados"}, 39, 38,
     {WithVatOnly}, {Fields}, {Fields}, {Fields}, {Fields}, {NotBelowZero}},
    {"714", "715", VT_GRUPO_NG(ndDocFEx), VT_GRUPO_NG(ndMonFEx), nullptr, {Front, 3},
     {0, false, nullptr}, 65, 66,
     {WithVatOnly, "200804"}, {Absent}, {HiddenWithoutAmount}, {CountWithRoundedAmount}, {Fields},
     {NotBelowZero, "200804"}},
    // Full withholding: the window and the feed add the notes withheld in full.
    {"515", "587", VT_GRUPO(ndDocFCT), VT_GRUPO(ndMonFCT), nullptr, {Front, 4},
     {1, false, "L3. Factura de compra total"}, 41, 40,
     {FullWithholdingWindow}, {Fields}, {Fields}, {Fields}, {Fields}, {Own}},
    {nullptr, "720", kNinguno, VT_GRUPO(ndMonFCP), nullptr, {Front, 5},
     {0, false, nullptr}, -1, 67,
     {PartialWithholdingWindow, "200804"}, {Absent}, {Fields}, {Fields}, {Fields}, {Absent}},
    {"503", "502", VT_GRUPO(ndDocFac), VT_GRUPO(ndImpFac), nullptr, {Front, 6},
     {2, false, "L4. Facturas emitidas"}, 43, 42,
     {WithVatOnly}, {Fields}, {Fields}, {Fields}, {Fields}, {CountWithAmountOnly}},
    {"716", "717", VT_GRUPO_NG(ndDocFac), VT_GRUPO_NG(ndImpFac), nullptr, {Front, 8},
     {0, false, nullptr}, 68, 69,
     {WithVatOnly, "200804"}, {Absent}, {Fields}, {Fields}, {Fields}, {WithVatOnly}},
    {"110", "111", VT_GRUPO(ndDocBol), VT_GRUPO(ndImpBol), nullptr, {Front, 9},
     {2, false, "L5. Boletas emitidas"}, 45, 44,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    // Debit and credit notes: the window and the feed take out those with withheld VAT.
    {"512", "513", VT_GRUPO(ndDocNDe), VT_GRUPO(ndImpNDe), nullptr, {Front, 11},
     {2, false, "L6. Notas de Débito emitidas"}, 47, 46,
     {DebitNotesWindow}, {Fields}, {Fields}, {Fields}, {Fields}, {Own}},
    {"509", "510", VT_GRUPO(ndDocNCr), VT_GRUPO(ndImpNCr), nullptr, {Front, 12},
     {2, false, "L7. Notas de Crédito emitidas"}, 49, 48,
     {CreditNotesWindow}, {Fields}, {WithVatOnly}, {WithVatOnly}, {Fields}, {Own}},
    {"708", "709", VT_GRUPO(ndDocNCv), VT_GRUPO(ndImpNCv), nullptr, {Front, 13},
     {2, false, "L8. Notas de Crédito emitidas por Vales de máquinas"}, 73, 72,
     {Fields}, {Fields}, {MonthRecordColumn}, {Fields}, {Fields}, {Absent}},
    {"516", "517", VT_GRUPO(ndDocFCP), VT_GRUPO(ndImpFCP), nullptr, {Front, 15},
     {2, false, "L9. Factura de compra con retención parcial"}, 51, 50,
     {WithVatOnly}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {"500", "501", VT_GRUPO(ndDocOtr), VT_GRUPO(ndImpOtr), nullptr, {Front, 16},
     {2, false, "L10. Liquidación Factura"}, 53, 52,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {nullptr, "522", kNinguno, VT_CAMPO(ndImpCod522), nullptr, {Back, 0},
     {3, false, "53. Impto. Adicional Art.37 letras e), h), i), l)"}, -1, 54,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {nullptr, "526", kNinguno, VT_CAMPO(ndImpCod526), nullptr, {Back, 1},
     {3, false, "54. Impto. Adicional Art.37 letra j)"}, -1, 55,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {nullptr, "113", kNinguno, VT_CAMPO(ndImpCod113), nullptr, {Back, 2},
     {3, false, "55. Impto. Adicional Art.37 letras a), b) y c)"}, -1, 56,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {nullptr, "577", kNinguno, VT_CAMPO(ndImpCod577), nullptr, {Back, 3},
     {3, true, "L61. Piscos, Licores, Whisky y Aguardiente"}, -1, 57,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {nullptr, "32", kNinguno, VT_CAMPO(ndImpCod32), nullptr, {Back, 4},
     {3, false, "L62. Vinos, Champaña, Chichas"}, -1, 58,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {nullptr, "150", kNinguno, VT_CAMPO(ndImpCod150), nullptr, {Back, 5},
     {3, false, "L63. Cervezas"}, -1, 59,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {nullptr, "146", kNinguno, VT_CAMPO(ndImpCod146), nullptr, {Back, 6},
     {3, false, "L64. Bebidas analcohólicas"}, -1, 60,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {nullptr, "545", kNinguno, VT_CAMPO(ndImpCod545), nullptr, {Back, 8},
     {3, false, "L65. Notas de débito emitidas"}, -1, 61,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {nullptr, "546", kNinguno, VT_CAMPO(ndImpCod546), nullptr, {Back, 9},
     {3, false, "L66. Notas de crédito emitidas"}, -1, 62,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    // The feed also keeps the meat and flour parts apart (VtaCar, VtaHar).
    {nullptr, "555", kNinguno, SalesField{{&F29Ventas::ndImpCarne, &F29Ventas::ndImpHarina}, {"ndImpCarne", "ndImpHarina"}},
     nullptr, {Back, 11},
     {3, true, "L85. Retención Anticipo de Cambio de Sujeto"}, -1, 63,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Own}},
    {nullptr, "126", kNinguno, VT_CAMPO(ndImpCod126), nullptr, {Back, 12},
     {3, true, "L87. Crédito especial empresas constructoras"}, -1, 64,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    // Lines not printed.
    {"731", "732", VT_GRUPO(ndDocRMC), VT_GRUPO(ndMonRMC), nullptr, {Front, 2},
     {0, false, nullptr}, 71, 70,
     {WithVatOnly}, {Absent}, {Fields}, {Fields}, {Fields}, {Absent}},
    {"733", "734", VT_GRUPO_NG(ndDocNCr), VT_GRUPO_NG(ndImpNCr), nullptr, {Front, 14},
     {0, false, nullptr}, 75, 74,
     {WithVatOnly}, {Absent}, {Fields}, {WithVatOnly}, {Fields}, {WithVatOnly}},
    // The lines of later forms.
    {nullptr, "752", kNinguno, VT_CAMPO(ndImpCod752), "201410", {Back, 7},
     {0, false, nullptr}, -1, 78,
     {Fields}, {Absent}, {MonthRecordVariable}, {MonthRecordVariable}, {Fields}, {CodeUpdate}},
    // Real-estate invoices: the window fills the boxes from March 2015, its row shows from 2016; the
    // feed writes the codes with the month's concept row.
    {"763", "764", VT_CAMPO(ndcCanINMUEBLE), VT_CAMPO(ndcImpINMUEBLE), "201601", {Front, 7},
     {0, false, nullptr}, 84, 83,
     {Fields, "201503"}, {Absent}, {MonthRecordCode}, {MonthRecordCode}, {Fields}, {Own}},
    // Electronic payment vouchers: the consolidation shows the boxes and leaves them empty.
    {"758", "759", VT_GRUPO(ndDocVcpme), VT_GRUPO(ndImpVcpme), "201503", {Front, 10},
     {0, false, nullptr}, 86, 85,
     {Fields}, {Absent}, {MonthRecordCode, "201601"}, {MonthRecordCode, "201601"}, {Absent}, {Own}},
    {nullptr, "710", kNinguno, VT_CAMPO(ndImpCod710), nullptr, {Back, 10},
     {0, false, nullptr}, -1, -1,
     {Fields}, {Absent}, {Absent}, {Absent}, {Absent}, {Absent}},
};
// clang-format on

#undef VT_CAMPO
#undef VT_GRUPOS
#undef VT_GRUPO_NG
#undef VT_GRUPO
#undef VT_NOMBRES_SUF
#undef VT_GRUPO_SUF

} // namespace

// The table has static storage, so the span stays valid for as long as a caller keeps it.
std::span<const SalesSummaryRow> salesSummaryRows() { return kRows; }

// A field's figure: its first group's members, and its second group's added when it has one.
double salesField(const F29Ventas& f, const SalesField& c)
{
    // One subtotal for each group of four slots; a ninth slot in partes would index past these
    // arrays.
    double grupos[2] = {0, 0};
    bool hay[2] = {false, false};
    for (size_t i = 0; i < c.partes.size(); ++i)
        if (c.partes[i]) {
            const double v = f.*c.partes[i];
            double& g = grupos[i / 4];
            // The first member found sets the subtotal and later ones add to it. Code 555 has
            // ndImpCarne and ndImpHarina in slots 0 and 1, so both land in the first group: 300
            // and 200 give 500.
            g = hay[i / 4] ? g + v : v;
            hay[i / 4] = true;
        }
    // Each group is summed by itself before the two are added, which fixes the order of the
    // floating-point additions. For code 142, 100 from the ndMonBEx group and 50 from the ndMonFEx
    // group give 150.
    return hay[1] ? grupos[0] + grupos[1] : grupos[0];
}

// nullopt means that the rule is not worked here, which is not the same as a line whose figures
// are zero. The period has no part in the result; whether a line shows in a month is for shownIn
// to answer.
std::optional<SummaryFigures> salesSummaryFigures(const SalesSummaryRow& r, SummaryRule rule, const F29Ventas& f,
                                                  const QString& /*periodo*/)
{
    const SummaryFigures campos{salesField(f, r.cuenta), salesField(f, r.monto)};
    switch (rule) {
    case Fields:
    case HiddenWithoutAmount: return campos;
    // Count and amount stand or fall together: 3 documents with -500, or with 0, become 0 and 0.
    case WithVatOnly: return campos.monto > 0 ? campos : SummaryFigures{};
    // Differs from WithVatOnly at exactly 0: 2 documents with 0 stay 2 and 0, while 2 with -500
    // become 0 and 0.
    case NotBelowZero: return campos.monto >= 0 ? campos : SummaryFigures{};
    // The count survives a negative amount: 3 with -500 gives 3 and 0.
    case AmountNotNegative: return SummaryFigures{campos.cuenta, campos.monto > 0 ? campos.monto : 0};
    // Here the negative amount is passed on and the count is cleared: 3 with -500 gives 0 and
    // -500.
    case CountWithAmountOnly: return SummaryFigures{campos.monto > 0 ? campos.cuenta : 0, campos.monto};
    case CountWithRoundedAmount: {
        // Rounding comes before the test, so an amount that rounds to 0 loses its count as well. A
        // negative amount keeps it: 3 with -500 stays 3 and -500.
        const double monto = Redondear(campos.monto, 0);
        return SummaryFigures{monto == 0 ? 0 : campos.cuenta, monto};
    }
    case RoundedNotBelowZero:
        // The test comes before the rounding: -0.3 clears both figures, while 0.3 keeps the count
        // even if the amount rounds to 0.
        if (campos.monto < 0)
            return SummaryFigures{};
        return SummaryFigures{campos.cuenta, Redondear(campos.monto, 0)};
    // Own, FullWithholdingWindow, MonthRecordCode, Absent and the other rules without a case end
    // in nullopt. A newly added rule would do so too, and because of this default the compiler
    // will not point it out.
    default: break;
    }
    return std::nullopt;
}

bool shownIn(const SalesSummaryRow& r, const PlaceRule& place, const QString& periodo)
{
    // Both starting periods are handed on because they can differ: code 763 has 201601 for the
    // line and 201503 in its window rule.
    return shownFrom(r.desde, place, periodo);
}

std::vector<CodedFigure> salesCodeFigures(PlaceRule SalesSummaryRow::*lugar, const F29Ventas& f, const QString& periodo,
                                          int mes, vt::db::Error& err)
{
    // lugar selects which column of rules applies, and the lambda supplies the figures for one
    // line and rule, or nullopt where F29Ventas alone is not enough. mes and err pass straight
    // through to codeFigures, so a caller has to look at err as well as at the vector.
    return codeFigures(
        salesSummaryRows(), lugar, periodo, mes,
        [&](const SalesSummaryRow& fila, SummaryRule regla) { return salesSummaryFigures(fila, regla, f, periodo); },
        err);
}

} // namespace vt::f29

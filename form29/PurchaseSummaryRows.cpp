// The purchase lines of the Form 29 summary, once, and the rules the places share to work out their
// figures.

#include "form29/PurchaseSummaryRows.h"

#include "form29/CodeStore.h"

namespace vt::f29 {

namespace {

// Writes a member's name once and gets both its text and its pointer-to-member, so a row's field
// name cannot drift from the field it reads. The argument has to be a member of F29Compras, or the
// table does not compile.
#define VT_CAMPO(x)                                                                                                    \
    PurchaseField { #x, &F29Compras::x }
// The field of a line that has no count code, such as 127 or 39. Its pointer is null, and campo()
// turns that into 0.
constexpr PurchaseField kNinguno{};

using enum SummaryRule;
using enum SummaryTab;

// clang-format off
// Columns: codes, fields, first period; window (tab, position, lines, line code, captions);
// print (table, empty line before, lines from and before 2006, caption); consolidation boxes; the
// rule of the window, print, report parameters, report work table, consolidation, feed and
// recalculation.
constexpr PurchaseSummaryRow kRows[] = {
    {"511", "514", VT_CAMPO(ndc511), VT_CAMPO(ndc514), nullptr,
     {Front, 0, "21", nullptr, "514", " IVA por documentos electrónicos recibidos", nullptr, nullptr},
     {1, false, 14, 13, "Iva por Documentos electrónicos recibidos"}, 0, 10,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {"564", "521", VT_CAMPO(ndc564), VT_CAMPO(ndc521), nullptr,
     {Front, 1, "22", nullptr, "521", " Internas afectas", nullptr, nullptr},
     {2, false, 15, 14, "Internas Afectas"}, 1, 11,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {"566", "560", VT_CAMPO(ndc566), VT_CAMPO(ndc560), nullptr,
     {Front, 2, "23", nullptr, "560", " Importaciones", nullptr, nullptr},
     {2, false, 16, 15, "Importaciones"}, 2, 12,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {"584", "562", VT_CAMPO(ndc584), VT_CAMPO(ndc562), nullptr,
     {Front, 3, "24", nullptr, "562", " Internas exentas, o no gravadas", nullptr, nullptr},
     {2, false, 17, 16, "Internas exentas o no gravadas"}, 3, 13,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {"519", "520", VT_CAMPO(ndFac_Cant), VT_CAMPO(ndFac_Impto), nullptr,
     {Front, 4, "25", nullptr, "520", " Facturas recibidas del giro y Facturas de compra emitidas", nullptr, nullptr},
     {3, false, 18, 17, "Facturas recibidas del giro y Fac.Compra"}, 4, 14,
     {InvoicesWindow}, {InvoicesPrint}, {InvoicesBooks}, {InvoicesBooks}, {InvoicesBooks}, {InvoicesFeed},
     {InvoicesRecalc}},
    {"524", "525", VT_CAMPO(ndFaa_Cant), VT_CAMPO(ndFaa_Impto), nullptr,
     {Front, 7, "27", nullptr, "525", " Facturas activo fijo", nullptr, nullptr},
     {3, false, 19, 18, "Facturas Activo Fijo"}, 5, 15,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {"527", "528", VT_CAMPO(ndNCr_Cant), VT_CAMPO(ndNCr_Impto), nullptr,
     {Front, 8, "28", nullptr, "528", " Notas de Crédito recibidas",
      "Notas de Crédito Recibidas y Notas de Crédito emitidas por retención de cambio de sujeto.", "201809"},
     {3, false, 20, 19, "Notas de Crédito recibidas"}, 6, 16,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {WithVatOnly}},
    {"531", "532", VT_CAMPO(ndNDe_Cant), VT_CAMPO(ndNDe_Impto), nullptr,
     {Front, 9, "29", nullptr, "532", " Notas de Débito recibidas",
      "Notas de Débito recibidas y Notas de Débito emitidas por retención de cambio de sujeto.", "201809"},
     {3, false, 21, 20, "Notas de Débito recibidas"}, 7, 17,
     {WithVatOnly}, {Fields}, {Fields}, {WithVatOnly}, {WithVatOnly}, {WithInvoiceNotesFrom2019}, {WithVatOnly}},
    {"534", "535", VT_CAMPO(ndFig_Cant), VT_CAMPO(ndFig_Impto), nullptr,
     {Front, 10, "30", nullptr, "535", " Formulario de pago de importaciones del giro", nullptr, nullptr},
     {3, false, 22, 21, "Form. pago importac. del giro"}, 8, 18,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {"536", "553", VT_CAMPO(ndFia_Cant), VT_CAMPO(ndFia_Impto), nullptr,
     {Front, 11, "38", nullptr, "553", " Formulario de pago de importaciones de activo fijo", nullptr, nullptr},
     {3, false, 23, 22, "Form. pago importac. act.fijo"}, 9, 19,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}},
    {nullptr, "127", kNinguno, VT_CAMPO(ndc127), nullptr,
     {Front, 12, "39", nullptr, "127", " Recuperación de Impto. Específico al Petróleo Diesel", nullptr, nullptr},
     {4, false, 30, 29, "Rec. Impto. específico al petroleo"}, -1, 20,
     {NotNegative}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    // The fuel tax of carriers: each place by period and entry type, in its own routine.
    {nullptr, "544", kNinguno, VT_CAMPO(ndc544), nullptr,
     {Front, 13, "39", nullptr, "544",
      " Recuperación de Impto. Específico al Petróleo Diesel soportado por Transportistas de Carga", nullptr, nullptr},
     {4, false, 31, 30, "Rec. Impto. espec. al petroleo trans."}, -1, 21,
     {Own}, {Fields}, {StoredFuelTax}, {StoredFuelTax}, {Own}, {Own}, {Absent}},
    {nullptr, "28", kNinguno, VT_CAMPO(ndc28), nullptr,
     {Back, 0, "66", "80", "28", " Crédito del período Impuesto Adicional Art.37 letras a), b) y c) D.L.825/74",
      nullptr, nullptr},
     {4, true, 56, 54, "Crédito del periodo Impto. Art.37"}, -1, 22,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {"575", "576", VT_CAMPO(ndc575), VT_CAMPO(ndc576), nullptr,
     {Back, 1, "79", "81", "575", " Piscos, Licores, Whisky y Aguardiente (tasa 27%)",
      "Pisco, Licores, Whisky y Aguardiente (tasa 31,5%)", "201410"},
     {5, false, 69, 66, "Piscos, Licores, Whisky y Aguardiente"}, 23, 24,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {"574", "33", VT_CAMPO(ndc574), VT_CAMPO(ndc33), nullptr,
     {Back, 2, "80", "82", "574", " Vinos, Champaña, Chichas (tasa 15%)", "Vinos, Champaña, Chichas (tasa 20,5%)",
      "201410"},
     {5, false, 70, 67, "Vinos, Champaña, Chichas"}, 25, 26,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {"580", "149", VT_CAMPO(ndc580), VT_CAMPO(ndc149), nullptr,
     {Back, 3, "81", "83", "580", " Cervezas (tasa 15%)", "Cervezas (tasa 20,5%)", "201410"},
     {5, false, 71, 68, "Cervezas"}, 27, 28,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {"582", "85", VT_CAMPO(ndc582), VT_CAMPO(ndc85), nullptr,
     {Back, 4, "82", "85", "582", " Bebidas analcohólicas (tasa 13%)", "Bebidas analcohólicas (tasa 10%)", "201410"},
     {5, false, 72, 69, "Bebidas analcohólicas"}, 29, 30,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {nullptr, "551", kNinguno, VT_CAMPO(ndc551), nullptr,
     {Back, 6, "83", "86", "551", " Notas Débito recibidas", nullptr, nullptr},
     {6, false, 73, 70, "Notas de débito recibidas"}, -1, 31,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {nullptr, "559", kNinguno, VT_CAMPO(ndc559), nullptr,
     {Back, 7, "84", "92", "559", " Notas Crédito recibidas", nullptr, nullptr},
     {6, false, 74, 71, "Notas de crédito recibidas"}, -1, 32,
     {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Fields}, {Absent}},
    {nullptr, "556", kNinguno, VT_CAMPO(ndc556), nullptr,
     {Back, 8, "90", "97", "556", " IVA Anticipado del período", nullptr, nullptr},
     {6, true, 80, 77, "Iva Anticipado del período"}, -1, 33,
     {Fields}, {Fields}, {AdvanceVat}, {AdvanceVat}, {AdvanceVat}, {AdvanceVat}, {Absent}},
    // The recalculation takes the withheld VAT from the month's withholding sums.
    {nullptr, "39", kNinguno, VT_CAMPO(ndc39), nullptr,
     {Back, 9, "95", "98", "39", " IVA total retenido a terceros (tasa Art.14 DL 825/74)", nullptr, nullptr},
     {6, true, 85, 82, "Iva total retenido a terceros"}, -1, 34,
     {NotNegative}, {NotNegativeFrom2006}, {NotNegative}, {NotNegative}, {NotNegative}, {Fields}, {Own}},
    {nullptr, "554", kNinguno, VT_CAMPO(ndc554), nullptr,
     {Back, 10, "96", "99", "554", " IVA parcial retenido a terceros (según tasa)", nullptr, nullptr},
     {6, false, 86, 83, "Iva parcial retenido a terceros"}, -1, 35,
     {NotNegative}, {NotNegativeFrom2006}, {NotNegative}, {NotNegative}, {NotNegative}, {Fields}, {Own}},
    {nullptr, "736", kNinguno, VT_CAMPO(ndc736), nullptr,
     {Back, 11, "100", "100", "736", "IVA Retenido por notas de crédito emitidas", nullptr, nullptr},
     {0, false, 0, 0, nullptr}, -1, -1,
     {NotNegative}, {Absent}, {NotNegative}, {NotNegative}, {Absent}, {Absent}, {Own}},
    // The lines of later forms.
    {"753", "754", VT_CAMPO(ndc753), VT_CAMPO(ndc754), "201410",
     {Back, 5, "84", "84", "753", "Bebidas analcohólicas elevado contenido azúcares (tasa 18%)", nullptr, nullptr},
     {0, false, 0, 0, nullptr}, 77, 76,
     {Fields}, {Absent}, {MonthRecordCode, "201601"}, {NotNegative}, {Fields}, {CodeUpdate}, {Absent}},
    // The feed writes the supermarket and real-estate invoices to the month's purchase summary row.
    {"761", "762", VT_CAMPO(ndc761), VT_CAMPO(ndc762), "201507",
     {Front, 5, "26", nullptr, "762", " Facturas recibidas Supermercados y Comercios similares", nullptr, nullptr},
     {0, false, 0, 0, nullptr}, 80, 79,
     {Fields}, {Absent}, {MonthRecordCode, "201601"}, {MonthRecordCode, "201601"}, {Fields}, {Own}, {Absent}},
    {"765", "766", VT_CAMPO(ndc765), VT_CAMPO(ndc766), "201601",
     {Front, 6, "26", nullptr, "765", " Facturas recibidas Adquisición/ Construcción Bienes Inmuebles", nullptr,
      nullptr},
     {0, false, 0, 0, nullptr}, 82, 81,
     {Fields}, {Absent}, {MonthRecordCode}, {MonthRecordCode}, {Fields, "201507"}, {Own}, {Absent}},
};
// clang-format on

#undef VT_CAMPO

double campo(const F29Compras& f, const PurchaseField& c) { return c.field ? f.*(c.field) : 0; }

// Each figure is floored separately: a count of 3 with an amount of -500 becomes 3 and 0, not 0
// and 0.
double noNegativo(double v) { return v < 0 ? 0 : v; }

} // namespace

// The span views the constant table itself, so it stays valid for the whole run and nobody frees
// it. Its order is the order in which the rows are written above.
std::span<const PurchaseSummaryRow> purchaseSummaryRows() { return kRows; }

// Finds a line by either of its two codes: "519" and "520" both give the invoices row. The pointer
// leads into the constant table, so callers neither free it nor change the row, and it is null for
// a code that no row carries.
const PurchaseSummaryRow* purchaseSummaryRow(const QString& codigo)
{
    // Only codigoCuenta may be null, in lines that have just an amount, so it is tested before a
    // string is built from it; codigoMonto is filled in all rows. No code appears twice in the
    // table, so the first match is the only one.
    for (const PurchaseSummaryRow& r : kRows)
        if ((r.codigoCuenta && codigo == QLatin1String(r.codigoCuenta)) || codigo == QLatin1String(r.codigoMonto))
            return &r;
    return nullptr;
}

// Works out the count and amount of a line under one place's rule, from the purchases alone. An
// empty optional means that the rule has no figures here, which differs from a pair of zeros. The
// invoice, AdvanceVat and StoredFuelTax rules read fixed members and ignore the row, so they make
// sense only on the rows that name them. The period, YYYYMM, matters to three rules only:
// NotNegativeFrom2006, InvoicesWindow and InvoicesPrint.
std::optional<SummaryFigures> purchaseSummaryFigures(const PurchaseSummaryRow& r, SummaryRule rule, const F29Compras& f,
                                                     const QString& periodo)
{
    const SummaryFigures campos{campo(f, r.cuenta), campo(f, r.monto)};
    switch (rule) {
    // The stored figures go out as they are, with their sign.
    case Fields: return campos;
    case NotNegative: return SummaryFigures{noNegativo(campos.cuenta), noNegativo(campos.monto)};
    case NotNegativeFrom2006:
        // Only the year decides: "200512" keeps a negative figure and "200601" turns it into 0. A
        // period whose first four characters are not a number reads as year 0 and so takes the
        // older branch.
        if (periodo.left(4).toInt() < 2006)
            return campos;
        return SummaryFigures{noNegativo(campos.cuenta), noNegativo(campos.monto)};
    // The count depends on the amount: 3 notes with an amount of 0, or a negative one, give 0 and
    // 0, so no count appears without its VAT.
    case WithVatOnly: return campos.monto > 0 ? campos : SummaryFigures{};
    case InvoicesWindow: {
        // The amount does not depend on the period; only the count below does. It is returned with
        // its sign, even when it is zero or negative.
        const double credito = f.ndFac_Impto + f.ImptoTotAfe;
        double cuenta = f.ndFac_Cant;
        // Without a positive credit the count stays at ndFac_Cant alone. With ndFac_Cant 10,
        // ndFco_Cant 2 and one each in ndNDFC_Cant and ndNCFC_Cant, a positive credit gives 14 in
        // "201812" and 12 in "201901"; a credit of 0 gives 10 in both.
        if (credito > 0) {
            cuenta = f.ndFco_Cant + f.ndFac_Cant;
            // Comparing text works as comparing dates because the period is six digits with the
            // year first.
            if (periodo < QLatin1String("201901"))
                cuenta += f.ndNDFC_Cant + f.ndNCFC_Cant;
        }
        return SummaryFigures{cuenta, credito};
    }
    case InvoicesPrint:
        // Up to 2005 the second addend comes from the ndFco pair, and from 2006 on from DocTotAfe
        // and ImptoTotAfe. Count and amount switch together, so both describe the same documents.
        if (periodo.left(4).toInt() < 2006)
            return SummaryFigures{f.ndFac_Cant + f.ndFco_Cant, f.ndFac_Impto + f.ndFco_Impto};
        return SummaryFigures{f.ndFac_Cant + f.DocTotAfe, f.ndFac_Impto + f.ImptoTotAfe};
    // The same sums as the printed form from 2006 on, but for any period: a 2005 month can
    // therefore differ between these places and the print.
    case InvoicesBooks: return SummaryFigures{f.ndFac_Cant + f.DocTotAfe, f.ndFac_Impto + f.ImptoTotAfe};
    case AdvanceVat: return SummaryFigures{0, f.ndImpHarina + f.ndImpCarne};
    case StoredFuelTax: return SummaryFigures{0, f.ndc544A};
    // These rules need more than the purchases passed in, or give no figure at all, so they fall
    // through to the empty result. Because of the default, a rule newly added to the enum also
    // ends here, without a compiler warning, until it gets a case of its own.
    case Absent:
    case InvoicesFeed:
    case InvoicesRecalc:
    case WithInvoiceNotesFrom2019:
    case MonthRecordCode:
    case CodeUpdate:
    case Own:
    default: break;
    }
    // Empty rather than zeros, so that the caller can tell a line without figures here from one
    // whose figures are 0.
    return std::nullopt;
}

bool shownIn(const PurchaseSummaryRow& r, const PlaceRule& place, const QString& periodo)
{
    return shownFrom(r.desde, place, periodo);
}

// The caller picks the place by passing a pointer to one of the row's PlaceRule members, so one
// routine serves any rule column of the table. The month and the error go straight on to
// codeFigures and play no part in the rules above.
std::vector<CodedFigure> purchaseCodeFigures(PlaceRule PurchaseSummaryRow::*lugar, const F29Compras& f,
                                             const QString& periodo, int mes, vt::db::Error& err)
{
    return codeFigures(
        purchaseSummaryRows(), lugar, periodo, mes,
        [&](const PurchaseSummaryRow& fila, SummaryRule regla) {
            // Handles the rules that depend on the purchases alone; for the others, such as
            // MonthRecordCode, it hands codeFigures an empty optional.
            return purchaseSummaryFigures(fila, regla, f, periodo);
        },
        err);
}

} // namespace vt::f29

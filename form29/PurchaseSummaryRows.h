#pragma once
// The purchase lines of the Form 29 summary, once: for each line its codes, the month's purchase
// figures (F29Compras) it shows, its captions and line numbers in the book window and in the
// printed book summary, its consolidation boxes, and how each place that shows or works out the
// line gets its figures. Where the places part (codes 519 and 520 above all) each keeps its own
// rule, named in its column here.

#include "session/FeedState.h"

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
};

// A field of the month's purchase figures, by name (as the book totals file and the month's
// purchase summary row name it) and as a member.
struct PurchaseField {
    const char* name = nullptr; // nullptr: none
    double F29Compras::*field = nullptr;
};

// A place's rule for a line and, where it differs from the line's, the first period it shows it.
struct PlaceRule {
    SummaryRule rule = SummaryRule::Absent;
    const char* desde = nullptr; // "yyyymm"; nullptr: the line's own
};

enum class SummaryTab : uint8_t { Front, Back };

struct PurchaseSummaryRow {
    const char* codigoCuenta; // nullptr: a single-code line
    const char* codigoMonto;
    PurchaseField cuenta;
    PurchaseField monto;
    const char* desde; // first period of the line, nullptr: always
    // The purchases window's summary tabs: a line of a later form is blanked (front) or hidden
    // (back) before `desde`.
    struct {
        SummaryTab tab;
        int posicion;
        const char* linea;       // before the July 2015 form (back: before October 2014)
        const char* linea2014;   // back, October 2014 to June 2015; nullptr: `linea`
        const char* codigoLinea; // from July 2015 the line of this code
        const char* glosa;
        const char* glosaNueva; // nullptr: `glosa` always
        const char* glosaNuevaDesde;
    } ventana;
    // The printed book summary and the book report's code captions ("L<line>. <caption>").
    struct {
        int grupo;         // the summary's table, 0 not printed
        bool blancoAntes;  // an empty line before it
        int linea;         // from 2006
        int lineaAnterior; // before 2006
        const char* glosa;
    } impreso;
    // The consolidation window's boxes (tnoMonto index), -1 none.
    int cajaCuenta, cajaMonto;
    PlaceRule enVentana, enImpreso, enReporte, enTablaTrabajo, enConsolidacion, enAlimentacion, enRecalculo;
};

// Every line, in the order of the printed summary and the book report's parameters; the lines of
// later forms last.
std::span<const PurchaseSummaryRow> purchaseSummaryRows();

// The line of a code (count or amount), nullptr when none has it.
const PurchaseSummaryRow* purchaseSummaryRow(const QString& codigo);

struct SummaryFigures {
    double cuenta = 0;
    double monto = 0;
};

// The line's figures by a rule worked on the month's figures alone; nullopt for the rules the place
// works itself (InvoicesFeed, InvoicesRecalc, WithInvoiceNotesFrom2019, MonthRecordCode,
// CodeUpdate, Own, Absent). periodo "yyyymm".
std::optional<SummaryFigures> purchaseSummaryFigures(const PurchaseSummaryRow& r, SummaryRule rule, const F29Compras& f,
                                                     const QString& periodo);

// Whether a place shows the line in the period (its own first period or the line's).
bool shownIn(const PurchaseSummaryRow& r, const PlaceRule& place, const QString& periodo);

// A code and its figure as a place gives it.
struct CodedFigure {
    QString codigo;
    double valor = 0;
    bool deRegistro = false; // a MonthRecordCode line's: the code's value in the month record
};

// The codes a place (the member naming its rule) gives in the period with their figures, count
// before amount, in the table's order; lines of the rules the place works itself are left out.
// mes: the month whose record MonthRecordCode lines read.
std::vector<CodedFigure> purchaseCodeFigures(PlaceRule PurchaseSummaryRow::*lugar, const F29Compras& f,
                                             const QString& periodo, int mes);

} // namespace vt::f29

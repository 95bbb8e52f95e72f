#pragma once
// The purchase lines of the Form 29 summary, once: for each line its codes, the month's purchase
// figures (F29Compras) it shows, its captions and line numbers in the book window and in the
// printed book summary, its consolidation boxes, and how each place that shows or works out the
// line gets its figures. Where the places part (codes 519 and 520 above all) each keeps its own
// rule, named in its column here.

#include "form29/SummaryRows.h"
#include "session/FeedState.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vt::f29 {

// A field of the month's purchase figures, by name (as the book totals file and the month's
// purchase summary row name it) and as a member.
struct PurchaseField {
    const char* name = nullptr; // nullptr: none
    double F29Compras::*field = nullptr;
};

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
        const char* linea2014;   // back, October 2014 to June 2015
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

// The line's figures by a rule worked on the month's figures alone; nullopt for the rules the place
// works itself (InvoicesFeed, InvoicesRecalc, WithInvoiceNotesFrom2019, MonthRecordCode,
// CodeUpdate, Own, Absent). periodo "yyyymm".
std::optional<SummaryFigures> purchaseSummaryFigures(const PurchaseSummaryRow& r, SummaryRule rule, const F29Compras& f,
                                                     const QString& periodo);

// Whether a place shows the line in the period (its own first period or the line's).
bool shownIn(const PurchaseSummaryRow& r, const PlaceRule& place, const QString& periodo);

// The codes a place (the member naming its rule) gives in the period with their figures, count
// before amount, in the table's order; lines of the rules the place works itself are left out.
// mes: the month whose record MonthRecordCode lines read; a read that failed gives err (codeFigures).
std::vector<CodedFigure> purchaseCodeFigures(PlaceRule PurchaseSummaryRow::*lugar, const F29Compras& f,
                                             const QString& periodo, int mes, vt::db::Error& err);

} // namespace vt::f29

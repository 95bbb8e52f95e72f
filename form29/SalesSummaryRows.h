#pragma once
// The sales lines of the Form 29 summary, once: for each line its codes, the month's sales figures
// (F29Ventas) it shows, its place among the sales window's summary rows, its caption in the printed
// book summary, its consolidation boxes, and how each place that shows or works out the line gets
// its figures. Where the places part each keeps its own rule, named in its column here.

#include "form29/SummaryRows.h"
#include "session/FeedState.h"

#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace vt::f29 {

// A figure of the month's sales: its members summed in order, the first four (an activity-class
// group, CP SP TA AM) apart from the next four; each member by name too, as the book totals file
// names it.
struct SalesField {
    std::array<double F29Ventas::*, 8> partes{};
    std::array<const char*, 8> nombres{};
};

struct SalesSummaryRow {
    const char* codigoCuenta; // nullptr: a single-code line
    const char* codigoMonto;
    SalesField cuenta;
    SalesField monto;
    const char* desde; // first period of the line, nullptr: always
    // The sales window's summary pages: the row of the page's row table.
    struct {
        SummaryTab tab;
        int fila;
    } ventana;
    // The printed book summary: its table (0 not printed), an empty line before, the caption.
    struct {
        int grupo;
        bool blancoAntes;
        const char* glosa;
    } impreso;
    // The consolidation window's boxes (tnoMonto index), -1 none.
    int cajaCuenta, cajaMonto;
    PlaceRule enVentana, enImpreso, enReporte, enTablaTrabajo, enConsolidacion, enAlimentacion;
};

// Every line, in the order of the book report's parameters (and so of the printed summary); the
// lines of later forms last.
std::span<const SalesSummaryRow> salesSummaryRows();

// A field's figure of the month.
double salesField(const F29Ventas& f, const SalesField& c);

// The line's figures by a rule worked on the month's figures alone; nullopt for the rules the place
// works itself. periodo "yyyymm".
std::optional<SummaryFigures> salesSummaryFigures(const SalesSummaryRow& r, SummaryRule rule, const F29Ventas& f,
                                                  const QString& periodo);

// Whether a place shows the line in the period (its own first period or the line's).
bool shownIn(const SalesSummaryRow& r, const PlaceRule& place, const QString& periodo);

// The codes a place (the member naming its rule) gives in the period with their figures, count
// before amount, in the table's order; lines of the rules the place works itself are left out.
// mes: the month whose record MonthRecordCode lines read; a read that failed gives err (codeFigures).
std::vector<CodedFigure> salesCodeFigures(PlaceRule SalesSummaryRow::*lugar, const F29Ventas& f, const QString& periodo,
                                          int mes, vt::db::Error& err);

} // namespace vt::f29

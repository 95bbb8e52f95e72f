#pragma once
// The parameter fields of the purchases and sales book reports: headings, Form 29 codes, totals and
// posting summaries, receipts summary. Each step puts its fields on the dialog's report control
// from gIndiceParametroReporte.

#include "books/purchases/LibroCompras.h"
#include "books/sales/TotalesVentas.h"

#include <QString>
#include <cstdint>

namespace vt::report {
class ReportControl;
}
namespace vt::db {
struct Error;
}
namespace vt::printing {
struct BookPrintRequest;
}

// The purchase totals of one establishment (0: all) into gTotalesComprasImpresion.
void TotalesComprasReporte(int16_t mes, int32_t sucursal);
// The 58 posting-summary parameters on Cryst from gIndiceParametroReporte, which it advances.
void ParametrosTotalesCompras(const ResumenCompras& t);
// The 37 Form 29 code parameters (and from 201601 the six store codes of month `mes`) on Cryst.
void ParametrosF29Compras(int16_t mes);
// The sales month summary of one establishment (0: all), which also rebuilds gTotalesVentas.
void TotalesVentasReporte(int16_t mes, int32_t sucursal, ResumenVentasMes& resumen);
// The 25 receipt-summary parameters on Cryst2 from gIndiceParametroReporte (left as it was) and,
// when omite is 0, the "RESUMENBOLETA" switch after them.
void ParametrosResumenBoletas(const SumasBoletasDevol& s, uint8_t omite);
// The Form 29 code parameters of the sales on Cryst4 (40, 41 or 45 by period); advances the index.
void ParametrosF29Ventas(int16_t mes);
// The 44 sales posting-summary parameters on Cryst4; advances the index by 44.
void ParametrosCentralizacionVentas(const ResumenVentasMes& r);
// Month `mes`'s value of a store code for a report on control c; a read that failed makes the run
// fail with its text (failRead) instead of printing a 0, and gives 0.
double codigoDelMesEnReporte(vt::report::ReportControl& c, const QString& codigo, int mes);
// The run on control c fails with the text of a failed read of the Form 29 database.
void fallaLecturaF29(vt::report::ReportControl& c, const vt::db::Error& err);
// Whether a summary parameter is a total, printed with "$" before its amount.
bool EsParametroTotal(const QString& nombre);
// Positions 0 to 7 of a sales book report and its print-setup button.
void ParametrosEncabezadoReporte(const vt::printing::BookPrintRequest& pedido, vt::report::ReportControl& control);

namespace vt::printing {

// The heading texts of the book reports: name, RUT and address lines and the title of the month.
struct ReportHeading {
    QString nombre, rut, direccion, titulo;
};
ReportHeading reportHeading(int16_t mes);

// The parameter texts through which a book report hands its template the print request, each as
// name;value;true: "MES" the month, "CODSUC" the establishment (0 all), "BORRADOR" a draft, and the
// switches of the parts "LIBRO", "F29" and "CENTRA". The book templates declare "F29" with the value
// in upper case, the consolidated purchases template in lower case.
struct RequestParameters {
    QString month, establishment, draft, bookPart, summaryPart, summaryPartLower, centralisationPart;
};
RequestParameters requestParameters(const BookPrintRequest& pedido);

} // namespace vt::printing

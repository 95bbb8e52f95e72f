#pragma once
// The report route of the book print dialog: the heading of the taxpayer, the check that the book
// has rows, and the withholdings and remunerations books through their report templates (drawn by
// code here) on the report control Cryst. The purchases and sales books go to their report module
// (printing/reports/PurchasesSalesReports.h).

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace vt::db {
class Recordset;
}
namespace vt::printing {
struct BookPrintRequest;
}
namespace vt::report {
class ReportControl;
}

// The route's entry, with what the book print dialog asks to print.
void ImprimeLibrosReporte(const vt::printing::BookPrintRequest& pedido);
void DespachaImpresionReporte(const vt::printing::BookPrintRequest& pedido);
void ImprimeLibroElegidoReporte(const vt::printing::BookPrintRequest& pedido);
// Runs the report of the request's book when it has rows; `impreso` tells whether it did.
void EjecutaReporteLibro(const vt::printing::BookPrintRequest& pedido, bool& impreso);
// Fills gEncabezadoImpresion from the open taxpayer; false after the error message.
bool CargaEncabezadoReporte();
bool CuentaVentasSeccion(int16_t seccion, double& cuenta, int16_t mes, int32_t sucursal);

// The withholdings book (Retenciones_2011.rpt) and the remunerations book (Remuneraciones.rpt).
void ImprimeLibroRetencionesReporte(const vt::printing::BookPrintRequest& pedido);
void ImprimeLibroRemuneracionesReporte(const vt::printing::BookPrintRequest& pedido);
void TextosResumenF29Retenciones(int16_t mes, int32_t sucursal);
void TextosResumenF29Remuneraciones(int16_t mes, int32_t sucursal);
void CalculaCentralizacionRetenciones(int16_t mes, int32_t sucursal, std::array<double, 15>& totales);
void CalculaCentralizacionRemuneraciones(int16_t mes, int32_t sucursal, std::array<double, 25>& totales);

namespace vt::printing {

// The Form 29 texts of the last withholdings and remunerations prints that had the summary.
std::array<QString, 10>& textosF29Retenciones();
std::array<QString, 4>& textosF29Remuneraciones();

// The parameter lists the two book reports pass, by index (0 to 35 and 0 to 41).
QStringList withholdingsReportParameters(const BookPrintRequest& pedido, const std::array<double, 15>& centra);
QStringList remunerationsReportParameters(const BookPrintRequest& pedido, const std::array<double, 25>& centra);

// Draws the two templates into the report engine's table.
void registerBookTemplates();

} // namespace vt::printing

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
namespace vt::report {
class ReportControl;
}

// The route's entry: `sucursalElegida` is the establishment of the dialog's list (its nlNumItem),
// taken when "Todas" is not chosen.
void ImprimeLibrosReporte(int32_t sucursalElegida);
void DespachaImpresionReporte(int32_t sucursalElegida);
void ImprimeLibroElegidoReporte(int32_t sucursalElegida);
void EjecutaReporteLibro(int16_t libro, int16_t mes, bool& impreso, int32_t sucursalElegida);
// Fills gEncabezadoImpresion from the open taxpayer; false after the error message.
bool CargaEncabezadoReporte();
bool CuentaVentasSeccion(int16_t seccion, double& cuenta, int16_t mes, int32_t sucursal);

// The withholdings book (Retenciones_2011.rpt) and the remunerations book (Remuneraciones.rpt).
void ImprimeLibroRetencionesReporte(int16_t& mes, int32_t& sucursal);
void ImprimeLibroRemuneracionesReporte(int16_t& mes, int32_t& sucursal);
void TextosResumenF29Retenciones(int16_t& mes, int32_t& sucursal);
void TextosResumenF29Remuneraciones(int16_t mes, int32_t sucursal);
void CalculaCentralizacionRetenciones(int16_t& mes, int32_t& sucursal, std::array<double, 15>& totales);
void CalculaCentralizacionRemuneraciones(int16_t mes, int32_t sucursal, std::array<double, 25>& totales);

namespace vt::printing {

// The Form 29 texts of the last withholdings and remunerations prints that had the summary.
std::array<QString, 10>& textosF29Retenciones();
std::array<QString, 4>& textosF29Remuneraciones();

// The parameter lists the two book reports pass, by index (0 to 35 and 0 to 41).
QStringList withholdingsReportParameters(int16_t mes, int32_t sucursal, const std::array<double, 15>& centra);
QStringList remunerationsReportParameters(int16_t mes, int32_t sucursal, const std::array<double, 25>& centra);

// Draws the two templates into the report engine's table.
void registerBookTemplates();

} // namespace vt::printing

#pragma once
// The report route of the book print dialog: the heading of the taxpayer, the establishment line,
// the check that the book has rows, and the withholdings and remunerations books through their
// report templates (drawn by code here) on the report control Cryst. The purchases and sales
// books go to the routines of their report module (routines().ImprimeLibroComprasReporte...).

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

// The book print dialog's report controls; Cryst runs the withholdings and remunerations books
// and, with Cryst1, Cryst2 and Cryst4, the purchases and sales books.
vt::report::ReportControl& Cryst();
vt::report::ReportControl& Cryst1();
vt::report::ReportControl& Cryst2();
vt::report::ReportControl& Cryst4();

// The route's entry: `sucursalElegida` is the establishment of the dialog's list (its nlNumItem),
// taken when "Todas" is not chosen.
void ImprimeLibrosReporte(int32_t sucursalElegida);
void DespachaImpresionReporte(int32_t sucursalElegida);
void ImprimeLibroElegidoReporte(int32_t sucursalElegida);
void EjecutaReporteLibro(int16_t libro, int16_t mes, bool& impreso, int32_t sucursalElegida);
// Fills gEncabezadoImpresion from the open taxpayer; false after the error message.
bool CargaEncabezadoReporte();
// "Establecimiento : " + name + five blanks + "Dirección : " + address of the current row;
// empty unless a book is printed.
QString TextoSucursalReporte(vt::db::Recordset& rs);
// Registers the print order of the purchases (2) or sales (3) document kinds.
void CargaTiposDocImpresion(int16_t libro);
bool CuentaVentasSeccion(int16_t seccion, double& cuenta, int16_t mes, int32_t sucursal);
// The establishments to print: those active in the month with "Todas", else the one chosen.
bool AbreSucursalesImpresion(int16_t libro, int16_t mes, vt::db::Recordset& rs, int32_t sucursalElegida);

// The withholdings book (Retenciones_2011.rpt) and the remunerations book (Remuneraciones.rpt).
void ImprimeLibroRetencionesReporte(int16_t& mes, int32_t& sucursal);
void ImprimeLibroRemuneracionesReporte(int16_t& mes, int32_t& sucursal);
void TextosResumenF29Retenciones(int16_t& mes, int32_t& sucursal);
void TextosResumenF29Remuneraciones(int16_t mes, int32_t sucursal);
void CalculaCentralizacionRetenciones(int16_t& mes, int32_t& sucursal, std::array<double, 15>& totales);
void CalculaCentralizacionRemuneraciones(int16_t mes, int32_t sucursal, std::array<double, 25>& totales);

namespace vt::printing {

// The establishment number of a row of AbrirSucursalesMes (nlNumItemSuc) or of Sucursales.
int32_t establishmentNumber(const vt::db::Recordset& rs);

// The Form 29 texts of the last withholdings and remunerations prints that had the summary.
std::array<QString, 10>& textosF29Retenciones();
std::array<QString, 4>& textosF29Remuneraciones();

// The parameter lists the two book reports pass, by index (0 to 35 and 0 to 41).
QStringList withholdingsReportParameters(int16_t mes, int32_t sucursal, const std::array<double, 15>& centra);
QStringList remunerationsReportParameters(int16_t mes, int32_t sucursal, const std::array<double, 25>& centra);

// Draws the two templates into the report engine's table.
void registerBookTemplates();

} // namespace vt::printing

#pragma once
// The purchases and sales books through their report templates: the work tables the templates
// read (the Form 29 summaries of both books, the purchases by account, the receipts summary), the
// stored print queries, the parameter fields of each report, the two report drivers, the sales
// Form 29 summary report and the templates themselves, drawn by code.
//
// Every store code a report shows is read for the month printed, never for the working month: a
// print of March while June is worked shows March's figures. Template editions follow the
// working period.

#include "books/purchases/LibroCompras.h"
#include "books/sales/TotalesVentas.h"
#include "printing/books/BookSummaries.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <utility>

namespace vt::db {
struct Error;
}
namespace vt::report {
class ReportControl;
}

namespace vt::printing {
// The state of the report being prepared; the drivers set it, the parameter steps read it.
struct ReportRunState {
    // Next free parameter-field index of the report being prepared.
    int16_t gIndiceParametroReporte = 0;
    // Purchase totals of the scope printed last (TotalesComprasReporte).
    ResumenCompras gTotalesComprasImpresion;
    // Sales month summary of the scope printed last (TotalesVentasReporte).
    ResumenVentasMes gResumenVentasReporte;
};
extern ReportRunState reportRun;
} // namespace vt::printing

inline int16_t& gIndiceParametroReporte = vt::printing::reportRun.gIndiceParametroReporte;
inline ResumenCompras& gTotalesComprasImpresion = vt::printing::reportRun.gTotalesComprasImpresion;
inline ResumenVentasMes& gResumenVentasReporte = vt::printing::reportRun.gResumenVentasReporte;

// --- stored print queries and the document-number column of the national sales

// Drops and creates QFacCompras / QFacVentasNac; a failed creation says "Error Creación Vistas
// Impresión " + number + ": " + description and the run goes on.
void CreaVistaFacCompras();
void CreaVistaFacVentasNac();
// Whether nlNumDocTxt is the last column of VentasFacturaNac.
bool NumDocTxtAlFinal();
// Makes nlNumDocTxt a trimmed CHAR(20) column placed last. 0 nothing to do, 3 rebuilt and
// committed, 2 a statement or the commit failed and everything was rolled back, -1 the
// transaction could not begin or roll back. numErr gets each call's error number.
int16_t NormalizaNumDocTxtVentas(double& numErr);

// --- work tables. Each Crea... drops the table when present and creates it, in one
// transaction: false with err (and the table as it was) when either step fails.

bool CreaTablaResumenF29Compras(vt::db::Error& err);
// The one row of IMP_COMPRAS_RESUMEN_F29 from gF29Compras and, with "Centralización",
// gTotalesComprasImpresion and gTotalesCompras; establishment 99 is all of them (Suc 1). The
// store codes are month `mes`'s. A failure shows gMensaje and leaves the table as it was.
void LlenaResumenF29Compras(int16_t sucursal, int16_t mes);
bool CreaTablaCuentasCompras(vt::db::Error& err);
// Appends the rows 1..cuentas of a purchase kind and, when there are any, its two total rows
// (cuentas then grows by 2). A failure shows gMensaje and adds no row of the kind.
void LlenaCuentasCompras(const QString& tipo, int32_t sucursal, int32_t& cuentas,
                         const QVector<FilaCuentaCompras>& filas);
bool HayCuentasCompras();
bool CreaTablaResumenBoletas(vt::db::Error& err);
// Appends the establishment's receipts summary row; false with err when it could not.
bool LlenaResumenBoletas(int16_t filtro, int16_t mes, int32_t sucursal, vt::db::Error& err);
bool CreaTablaResumenF29Ventas(vt::db::Error& err);
// Appends one row from gF29Ventas, gResumenVentasReporte and gTotalesVentas (establishment or 99);
// the store codes are month `mes`'s. False with err when the row could not be written.
bool LlenaResumenF29Ventas(int16_t sucursal, int16_t mes, vt::db::Error& err);

// --- totals and parameter fields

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
// Whether a summary parameter is a total, printed with "$" before its amount.
bool EsParametroTotal(const QString& nombre);
// Positions 0 to 7 of a sales book report and its print-setup button.
void ParametrosEncabezadoReporte(int16_t mes, int32_t sucursal, vt::report::ReportControl& control);

// --- the reports

void ImprimeLibroComprasReporte(int16_t& mes, int32_t& sucursal);
void ImprimeLibroVentasReporte(int16_t& mes, int32_t& sucursal);
// The sales Form 29 summary and posting summary on Cryst4.
void ImprimeResumenF29VentasReporte(int16_t mes, int32_t sucursal);

namespace vt::printing {

// The heading texts of the book reports: name, RUT and address lines and the title of the month.
struct ReportHeading {
    QString nombre, rut, direccion, titulo;
};
ReportHeading reportHeading(int16_t mes);

// The seven lines of the sales posting of gTotalesVentas (customers, 65 % credit, non-recoverable
// VAT, revenue, VAT debit, other taxes, withholding or surcharge): debit and credit.
std::array<std::pair<double, double>, 7> salesPostingLines();

// Template names by working period ("YYYYMM"). A portrait purchases month before 201601, for
// which no portrait template exists, takes the landscape one.
QString purchasesTemplate(const QString& periodo, bool horizontal, bool todas);
QString purchasesConsolidatedTemplate(const QString& periodo);
// seccion 0 national, 1 exports, 2 receipts, 3 receipt returns.
QString salesSectionTemplate(int seccion, const QString& periodo, bool horizontal, bool todas);
QString salesSummaryTemplate(const QString& periodo, bool todas);

// The receipts and returns sums of the receipts summary: SumaBoletasDevol's, with the
// non-recoverable VAT of the returns over three months, which the book's own sums leave at 0.
SumasBoletasDevol receiptSums(int16_t filtro, int16_t mes, int32_t sucursal);

// The report templates of both books, then the two drivers into the routine table.
void registerBookReports();

} // namespace vt::printing

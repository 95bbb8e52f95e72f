#pragma once
// The work tables and stored queries the purchases and sales book report templates read: the Form 29
// summaries of both books, the purchases by account, the receipts summary, the print queries and
// the document-number column of the national sales; and the state of the report being prepared.
//
// Every store code a report shows is read for the month printed, never for the working month: a
// print of March while June is worked shows March's figures.

#include "books/purchases/LibroCompras.h"
#include "books/sales/TotalesVentas.h"
#include "printing/books/BookSummaries.h"

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <utility>

namespace vt::db {
struct Error;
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

// Stored print queries and the document-number column of the national sales.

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
// store codes are month `mes`'s. A failure (a store code that could not be read, the row not
// written) is shown, leaves the table as it was and gives false.
bool LlenaResumenF29Compras(int16_t sucursal, int16_t mes, bool centralizacion);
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
bool LlenaResumenF29Ventas(int16_t sucursal, int16_t mes, bool centralizacion, vt::db::Error& err);

namespace vt::printing {

// The seven lines of the sales posting of gTotalesVentas (customers, 65 % credit, non-recoverable
// VAT, revenue, VAT debit, other taxes, withholding or surcharge): debit and credit.
std::array<std::pair<double, double>, 7> salesPostingLines();

// The receipts and returns sums of the receipts summary: SumaBoletasDevol's, with the
// non-recoverable VAT of the returns over three months, which the book's own sums leave at 0.
SumasBoletasDevol receiptSums(int16_t filtro, int16_t mes, int32_t sucursal);

} // namespace vt::printing

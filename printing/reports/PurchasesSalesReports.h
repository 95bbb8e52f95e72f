#pragma once
// The purchases and sales books through their report templates: the two report drivers, the sales
// Form 29 summary report and the templates themselves, drawn by code (their work tables:
// ReportWorkTables.h; their parameter fields: ReportParameters.h). Template editions follow the
// working period.

#include <QString>
#include <cstdint>

namespace vt::printing {
struct BookPrintRequest;
}

// The request's month and establishment (0 all) of the purchases or sales book.
void ImprimeLibroComprasReporte(const vt::printing::BookPrintRequest& pedido);
void ImprimeLibroVentasReporte(const vt::printing::BookPrintRequest& pedido);
// The sales Form 29 summary and posting summary on Cryst4.
void ImprimeResumenF29VentasReporte(const vt::printing::BookPrintRequest& pedido);

namespace vt::printing {

// Template names by working period ("YYYYMM"). A portrait purchases month before 201601, for
// which no portrait template exists, takes the landscape one.
QString purchasesTemplate(const QString& periodo, bool horizontal, bool todas);
QString purchasesConsolidatedTemplate(const QString& periodo);
// seccion 0 national, 1 exports, 2 receipts, 3 receipt returns.
QString salesSectionTemplate(int seccion, const QString& periodo, bool horizontal, bool todas);
QString salesSummaryTemplate(const QString& periodo, bool todas);

// The report templates of both books, then the two drivers into the routine table.
void registerBookReports();

} // namespace vt::printing

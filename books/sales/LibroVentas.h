#pragma once
// The statements behind the sales book window: the lists of its document tabs, the invoice,
// receipts and dispatch-guide book views with their sums lines, and the deletions of one
// document's lines or of a month of one sales book for one establishment.

#include <QString>
#include <QVariantList>
#include <cstdint>

namespace vt::db {
class Recordset;
}

namespace vt::books::sales {

// One statement with its bound values, for a grid model or a recordset.
struct Consulta {
    QString sql;
    QVariantList params;
    // Sort terms over the rows of `sql` seen as "L" (see vt::books::sortedRows).
    QString orden;
    // The rows in their order.
    QString ordenada() const;
};

Consulta nationalDetailed(int16_t mes, int32_t sucursal, int16_t orden);
Consulta nationalTotalized(int16_t mes, int32_t sucursal);
Consulta exportDetailed(int16_t mes, int32_t sucursal, int16_t orden);
Consulta exportTotalized(int16_t mes, int32_t sucursal);
Consulta receiptsMonth(int16_t mes, int32_t sucursal);
Consulta returnsMonth(int16_t mes, int32_t sucursal);
// The invoice book: national rows then export rows, each half in the form of its entry mode.
Consulta invoiceBook(int16_t mes, int32_t sucursal, int16_t modoNac, int16_t modoExp);
// T1..T8 and T3b; Null sums when the month has nothing to count.
Consulta invoiceBookSums(int16_t mes, int32_t sucursal);
Consulta receiptsBook(int16_t mes, int32_t sucursal);
Consulta receiptsBookSums(int16_t mes, int32_t sucursal);
Consulta guideList(int16_t mes, int32_t sucursal, int16_t orden);
Consulta guideBook(int16_t mes, int32_t sucursal);
Consulta guideBookSums(int16_t mes, int32_t sucursal);

// Old rows with an empty withheld VAT read as 0 in the invoice book; the rows are written only
// when one exists. False after the error was shown.
bool fillEmptyWithheldVat();

// The receipt and return figures of the receipts tab's totals panel, unrounded.
struct TotalesBolDev {
    double ventas = 0, ventasExe = 0;   // sale type 0, not void
    double menores = 0, menoresExe = 0; // sale type 1, not void
    double devPost = 0, devPostExe = 0; // returns of documents dated up to three months before the month
    double devAnt = 0, devAntExe = 0;   // returns of documents of the three months before
    double devMes = 0, devMesExe = 0;   // returns of documents of the month itself
};
// The month's figures of an establishment (the year gives the document dates' limits); void
// returns do not count. All zero when the sums cannot be read.
TotalesBolDev receiptTotals(int16_t mes, int16_t anio, int32_t sucursal);

// "Error <n>: <text>" with the critical icon, the error kept in gNumErrBD / gDesErrBD.
void showError(double numero, const QString& texto);

} // namespace vt::books::sales

// Each opens its statement into rs; false, with no rows, after the critical "Error " message.
bool AbrirVtaNacDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t orden);
bool AbrirVtaNacTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool AbrirVtaExpDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t orden);
bool AbrirVtaExpTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool AbrirVtaBolMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool AbrirVtaDevMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool AbrirLibroVentas(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t modoNac, int16_t modoExp);
bool AbrirSumasLibroVentas(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool AbrirLibroBoletas(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool AbrirSumasLibroBoletas(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool AbrirListaGuiaDesp(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t orden);
bool AbrirLibroGuiaDesp(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool AbrirTotalLibroGuiaDesp(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);

// One document's account lines; a failure is shown. Amount type 0 or 1 deletes only those lines
// of a national document, any other value every line.
bool EliminarDetVtaNac(int32_t item, int16_t tipoMonto);
bool EliminarDetVtaExp(int32_t item);
bool EliminarDetVtaBol(int32_t item);
bool EliminarDetVtaDev(int32_t item);

// A month of one book for one establishment: lines, documents and the book's monthly values of
// that month and establishment, all or nothing. The first failure is shown; false then.
bool EliminarMesVtaNac(int16_t mes, int32_t sucursal);
bool EliminarMesVtaExp(int16_t mes, int32_t sucursal);
bool EliminarMesVtaBoletas(int16_t mes, int32_t sucursal);
bool EliminarMesVtaDevolucion(int16_t mes, int32_t sucursal);
bool EliminarMesGuiaDesp(int16_t mes, int32_t sucursal);

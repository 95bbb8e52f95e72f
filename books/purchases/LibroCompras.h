#pragma once
// The purchases book of a month and establishment: the lists of the window's tabs, the book view
// with its row of sums, the counts other modules ask for, the month totals with their posting,
// and the document and month deletions. Each listing is a statement with its bound values, so a
// grid loads it as it stands and a print or export walks it as a recordset.

#include <QString>
#include <QVariantList>
#include <cstdint>

namespace vt::db {
class Recordset;
}

namespace vt::books::purchases {

struct BookQuery {
    QString sql;
    QVariantList params;
    // Sort terms over the rows of `sql` seen as "L" (see vt::books::sortedRows).
    QString orderBy;
    // The rows in their order.
    QString ordered() const;
};

// One kind (30 national, any other the imported kind 31) of a detailed month, with the
// supplier's or the reference's name in sRazon, in the order of the sort code.
BookQuery detailedList(int16_t mes, int32_t sucursal, int16_t tipoCompra, int16_t orden);
// Exactly the kind passed of a totalized month, named after the establishment.
BookQuery totalizedList(int16_t mes, int32_t sucursal, int16_t tipoCompra, bool rutEnBlanco);
// Both kinds of the month with the amounts of credit notes (types 2 and 6) negated; the
// acknowledgement column only from 2014 on.
BookQuery bookView(int16_t mes, int32_t sucursal, int16_t tipoIngreso, int16_t orden, int16_t anio);
// The one row of sums under the book view (signed), and the sums of the printed book (unsigned);
// voided documents left out.
BookQuery bookSums(int16_t mes, int32_t sucursal);
BookQuery printedSums(int16_t mes, int32_t sucursal);

// The text a grid shows for a document type; the book grid spells types 5 to 8 its own way.
QString documentTypeText(int tipoDoc, bool libro = false);

} // namespace vt::books::purchases

bool AbrirComprasDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoCompra);
bool AbrirComprasTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoCompra,
                            int16_t rutEnBlanco);
bool AbrirLibroCompras(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoIngreso, int16_t orden);
bool AbrirSumasLibroCompras(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
bool AbrirSumasImpresionCompras(vt::db::Recordset& rs, int16_t mes, int32_t sucursal);
// All documents of the month, voided and of both kinds; every establishment when sucursal <= 0.
bool ContarComprasMes(double& cuenta, int16_t mes, int32_t sucursal);
// Non-voided rows of the session's month and the establishment, national or imported, reach
// the limit.
bool AlcanzaTopeComprasMes(int32_t sucursal, const QString& tabla, int16_t limite, int16_t nacional);

// Month totals of the purchases book and the posting they produce.
struct ResumenCompras {
    double ndRealNac = 0, ndActFNac = 0, ndGtosNac = 0, ndOtroNac = 0;
    double ndRealNCNac = 0, ndActFNCNac = 0, ndGtosNCNac = 0, ndOtroNCNac = 0;
    double ndRealImp = 0, ndActFImp = 0, ndGtosImp = 0, ndOtroImp = 0;
    double ndRealNCImp = 0, ndActFNCImp = 0, ndGtosNCImp = 0, ndOtroNCImp = 0;
    double ndTotIvaIrrec = 0, ndTotRetTot = 0, ndTotRetPar = 0, ndTotRetNC = 0;
    double ndTotImptoC127 = 0, ndTotImptoC544 = 0, ndc544A = 0, ndTotImptoC28 = 0, ndTotImptoC576 = 0;
    double ndTotImptoC33 = 0, ndTotImptoC149 = 0, ndTotImptoC85 = 0, sumImpto754 = 0;
    double ndL46Harina = 0, ndL46Carne = 0, ndTotIva = 0, ndTotCompras = 0, ndTotNC = 0;
    double ndTotOtrosImpto = 0, ndTotIvaRetenido = 0, ndTotAnticipos = 0;
};

struct LineaCentralizacion {
    double ndDebe = 0;
    double ndHaber = 0;
};

// Lines 1 Realizable, 2 Activo Fijo, 3 Gastos, 4 Otros, 5 IVA Crédito Fiscal, 6 IVA Irrecuperable,
// 7 Otros Imptos., 8 Anticipos, 9 Proveedores (the balance), and the withheld VAT, a credit.
struct CentralizacionCompras {
    LineaCentralizacion lineas[9];
    double ndIvaRetenido = 0;
};

namespace vt::books::purchases {
struct TotalsState {
    ResumenCompras gResumenCompras;
    CentralizacionCompras gTotalesCompras;
    int16_t gModoCentraCompras = 0;
};
extern TotalsState totals;
} // namespace vt::books::purchases

inline ResumenCompras& gResumenCompras = vt::books::purchases::totals.gResumenCompras;
inline CentralizacionCompras& gTotalesCompras = vt::books::purchases::totals.gTotalesCompras;
inline int16_t& gModoCentraCompras = vt::books::purchases::totals.gModoCentraCompras;

// nFiltroSuc 1: the establishment only; any other value: all of them. The record is cleared first,
// so a failed query (shown, and kept in gMensaje) leaves zeros rather than a mix of runs.
void CalcularTotalesCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, ResumenCompras& r);
bool SumarTotalesMesCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, ResumenCompras& r);
void CalcularCentralizacionCompras(const ResumenCompras& r);

// Deletes one document with its account lines in one transaction, resetting first the month's
// supermarket and real-estate counts it took part in (its book, establishment and month only).
// False after a message; nothing is deleted then.
bool EliminarDocumentoCompra(int32_t nlNumItem);
// Resets the supermarket and real-estate counts of the document (book 1 purchases, 2 sales) in its
// own book, establishment and month, and their Form 29 codes.
void ReiniciarValoresSuperInmueble(int32_t nlNumItem, int16_t libro);
// Deletes one kind of a month of an establishment with its account lines and resets the month's
// purchase counts of that establishment; the books steps stand or fall together. False after a
// message.
bool EliminarMesCompras(int16_t mes, int32_t sucursal, int16_t tipoCompra);

// ---- month sums by account (nFiltroSuc 1: the establishment only). Documents count with the book's
// sign (SignoCompras.h); voided documents never count. Failures are shown and give false.
bool SumarMontoCtaCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, int32_t nlNumItemCta,
                          int16_t nbTipoMonto, int16_t nbTipoCta, double& ndTotal);
// Every line of the account in the month, of every establishment, amount type and purchase kind.
bool SumarMontoCuentaCompras(int16_t nMes, int32_t nlNumItemCta, double& ndTotal);
bool SumarMontoConCtaCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, int16_t nbTipoCta, double& ndNeto,
                             double& ndExento);
// The kind's amounts without an account: the documents' own amounts of the kind less their lines with
// an account, whether a line without account was stored or not.
bool SumarMontoSinCtaCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, int16_t nbTipoCta, double& ndNeto,
                             double& ndExento);
// The signed month sum of one FacturaCompras column; 0 after any failure, nothing shown.
void SumarColumnaCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, const QString& sColumna,
                         double& ndTotal);

struct RegCom;
// The check of a purchase document loaded from a client data package before it is stored:
// completes the document's totals and returns whether it may be stored. nCodError: 0 it may,
// 1 the books database could not be read, 2 a document with the same key is stored (voided ones
// too), 3 its total is negative (then set to 0; replaces code 2). Shows nothing.
bool ValidarDocCompraCarga(RegCom& doc, int32_t& nCodError);

namespace vt::books::purchases {
// The accounts of a purchase kind with lines in the month's non-voided documents, with their number
// and name from the chart of accounts (nlNumItemCta, cNumCta, cDescripcion); false after a message.
bool accountsWithMovement(int16_t alcance, int16_t mes, int32_t sucursal, int16_t tipoCta, BookQuery& q);
} // namespace vt::books::purchases
bool AbrirCtasConMovCompras(int16_t alcance, vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoCta);

// The captions of the total columns the printed book of the month needs ("Neto", "Exento"...),
// into gColumnasTotalesVta; the count of captions, 3 after a failure.
int16_t ColumnasTotalesCompras(int16_t nMes, int32_t nlNumItemSuc);
// Deletes the figures typed directly in the purchases Form 29 summary of the month and
// establishment (flour and meat, adjustments of lines 12 to 20); with mostrarAviso, lists them.
void EliminaResumenF29Com(int16_t nMes, int32_t nlNumItemSuc, bool mostrarAviso);

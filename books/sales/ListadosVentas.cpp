// Sales listings for printing and for the export VAT refund statement.

#include "books/sales/ListadosVentas.h"

#include "books/sales/ColumnasLibroVentas.h"
#include "books/sales/internal/SalesCommon.h"
#include "books/store/BasesLibros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/SalesState.h"

#include <vector>

using namespace vt::books::sales;

// Reads the sales tables of the books for one month and leaves out void documents. One function
// hands the caller an open set of export invoices. The other adds up the national book once to
// learn which total columns have something to print, and leaves their captions in the global
// gColumnasTotalesVta. Both report a failed query through their result, each in its own way.
bool ExportacionesMesDeclaracion(vt::db::Recordset& rs, int16_t mes, double& numErr, QString& desErr)
{
    rs.close();
    vt::db::Error err;
    auto abierto = vt::books::booksDatabase().openRecordset(
        QStringLiteral(
            "SELECT sNumConocExp AS emb, dtConocExp AS Fecha1, ndTipoCambio AS Tipo, ndMontoMonExt AS "
            "usFob, nbTipoDoc, ndMontoPesos AS Fob, sNumDeclaExp AS decL, dtDeclaExp AS Fecha2 FROM "
            "VentasFacturaExp WHERE nMesWrk = ? AND nbTipoDoc = 0 AND bNula = 0 ORDER BY nbTipoDoc, nlNumItem"),
        {mes}, err);
    if (failed(err)) {
        numErr = err.number;
        desErr = err.text;
        return true;
    }
    rs = std::move(abierto);
    return false;
}

int16_t ColumnasTotalesVtaNac(int16_t mes, int32_t sucursal)
{
    // The total columns are the table's rows with a caption of the listing, in its order.
    std::vector<const ColumnaLibroVentas*> columnas;
    // The sums are asked for in the order of this list, so result column i belongs to columnas[i];
    // a filter added later to only one of the two would give captions to the wrong sums.
    for (const ColumnaLibroVentas& c : kColumnasNacionales)
        if (c.tituloListado)
            columnas.push_back(&c);
    // Reset before the query, so that a failure leaves no captions of an earlier month.
    gColumnasTotalesVta = {};
    for (int i = 0; i <= 7; ++i)
        gColumnasTotalesVta[i] = QStringLiteral("*");
    QStringList sumas;
    for (const ColumnaLibroVentas* c : columnas)
        sumas << QStringLiteral("Sum(") + QLatin1String(c->campo) + QLatin1Char(')');
    // Void documents print no amounts, so they ask for no column either.
    QString sql = QStringLiteral("SELECT ") + sumas.join(QStringLiteral(", "))
                  + QStringLiteral(" FROM VentasFacturaNac WHERE nMesWrk = ? AND nEstadoFact = 2 AND bNula = 0");
    QVariantList params{mes};
    if (sucursal != 0) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        params << sucursal;
    }
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(sql, params, err);
    if (failed(err)) {
        showListError(err);
        return 3;
    }
    // Captions are packed from the front: if only the first and fourth sums are above 0, they take
    // entries 0 and 1 and the result is 2.
    int16_t n = 0;
    if (!rs.eof())
        for (std::size_t i = 0; i < columnas.size(); ++i)
            if (amountOf(rs.value(int(i))) > 0)
                gColumnasTotalesVta[n++] = QString::fromUtf8(columnas[i]->tituloListado);
    return n;
}

// The work table ImprimeCom of the printed purchases book: the month's documents in three blocks by date
// (the working month and later, the two months before, earlier), each in the print order of the document
// types, numbered in print order.

#include "books/purchases/ImprimeCompras.h"

#include "books/purchases/ColumnasLibroCompras.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/DefinitionsDb.h"
#include "common/Conversions.h"
#include "common/Rut.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QStringList>

using vt::books::booksDatabase;

namespace vt::books::purchases {

QDate monthsBack(int16_t mes, int16_t anio, int meses) { return QDate(anio, mes, 1).addMonths(-meses); }

} // namespace vt::books::purchases

namespace {

using vt::books::purchases::kColumnasCompras;

bool fail(vt::db::Recordset& rs, const vt::db::Error& err)
{
    rs.close();
    vt::books::dbCallFailed(err);
    vt::books::showDbError(err.number, err.text);
    return false;
}

QString isoDay(const QDate& d) { return d.toString(Qt::ISODate); }

bool build(bool detallado, vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
           vt::db::Recordset& rs2, int16_t& anio)
{
    auto& db = booksDatabase();
    // The results of an earlier build still read the table being replaced.
    rs.close();
    rs2.close();
    vt::db::Error err;
    if (db.tableExists(QStringLiteral("ImprimeCom")) && !db.execute(QStringLiteral("DROP TABLE ImprimeCom"), err))
        return fail(rs, err);
    QString amountCols;
    for (const auto& c : kColumnasCompras)
        amountCols += QStringLiteral(", ") + QLatin1String(c.campo) + QStringLiteral(" DOUBLE");
    const QString crear =
        detallado ? QStringLiteral("CREATE TABLE ImprimeCom (nCorrelativo DOUBLE, nbTipoDoc BYTE, cDocE TEXT(1), "
                                   "nbTipoCompra BYTE, sTipoDoc TEXT(20), nlNumDoc TEXT(20), dtFechaDoc DATETIME, "
                                   "sRut TEXT(17), sNombre TEXT(30)")
                        + amountCols + QStringLiteral(", nbOrdenImp BYTE)")
                  : QStringLiteral("CREATE TABLE ImprimeCom (nCorrelativo DOUBLE, nbTipoDoc BYTE, nbTipoCompra BYTE, "
                                   "sTipoDoc TEXT(6), sNumDoc TEXT(12), dtFechaDoc DATETIME, sNombre TEXT(30)")
                        + amountCols + QStringLiteral(", nbOrdenImp BYTE)");
    if (!db.execute(crear, err))
        return fail(rs, err);
    if (anio == 0)
        anio = gSesionLibros.nAno;
    if (detallado)
        AgregarOrdenImpCompras();

    // The print order of the purchases book lies in the definitions file: its rows enter as values.
    auto orden = vt::books::definitionsDatabase().openRecordset(
        QStringLiteral("SELECT nbTipoDoc, nbTipoOrigen, nbOrdenImp, sDescripImpre FROM OrdenImpresion WHERE "
                       "nbLibro = 2"),
        err);
    if (!err.ok())
        return fail(rs, err);
    QStringList filas;
    QVariantList p;
    for (; !orden.eof(); orden.moveNext()) {
        filas << QStringLiteral("(?, ?, ?, ?)");
        p << orden.value(0) << orden.value(1) << orden.value(2) << orden.value(3);
    }
    // The three date blocks as rows of their own, joined to each document last: the documents are
    // read once, and a document is printed in every block whose dates hold it.
    const QString ordenCte = QStringLiteral("WITH O(nbTipoDoc, nbTipoOrigen, nbOrdenImp, sDescripImpre) AS (")
                             + (filas.isEmpty() ? QStringLiteral("SELECT NULL, NULL, NULL, NULL WHERE 0")
                                                : QStringLiteral("VALUES ") + filas.join(QLatin1Char(',')))
                             + QStringLiteral("), B(nBloque) AS (VALUES (1), (2), (3)) ");

    QString montos;
    for (const auto& c : kColumnasCompras)
        // A void document prints with its mark and counts nothing, as the book's totals leave it out.
        montos += QStringLiteral(", CASE WHEN F.bNula <> 0 THEN 0 WHEN F.nbTipoCompra = 30 AND F.nbTipoDoc IN (2, 6) "
                                 "THEN -1 ELSE 1 END * F.")
                  + QLatin1String(c.campo) + QStringLiteral(" AS ") + QLatin1String(c.campo);
    const QString cDocE = QStringLiteral("CASE WHEN F.bDocE <> 0 THEN 'E' ELSE ' ' END");
    const QString rutMasked = vt::rutPrintedSql(QStringLiteral("F.sRut"));
    QString select;
    if (detallado)
        select = QStringLiteral("SELECT F.nbTipoDoc, ") + cDocE + QStringLiteral(" AS cDocE, F.nbTipoCompra, ")
                 + QStringLiteral("O.sDescripImpre || '.' || ") + cDocE
                 + QStringLiteral(" AS sTipoDoc, F.nlNumDocTXT AS nlNumDoc, F.dtFechaDoc, CASE WHEN F.bNula <> 0 "
                                  "THEN 'NULA' WHEN F.nbTipoCompra = 30 THEN ")
                 + rutMasked
                 + QStringLiteral(" ELSE E.sNumRef END AS sRut, CASE WHEN F.bNula <> 0 THEN ' ' WHEN F.nbTipoCompra "
                                  "= 30 THEN P.sNombre ELSE E.sNombre END AS sNombre")
                 + montos
                 + QStringLiteral(", O.nbOrdenImp, B.nBloque, F.rowid AS nFila FROM FacturaCompras AS F LEFT JOIN "
                                  "mPersonas AS P ON F.sRut = P.sRut LEFT JOIN ReferenciaExp AS E ON "
                                  "F.nlNumItemRefExp = E.nlNumItem ");
    else
        select = QStringLiteral("SELECT F.nbTipoDoc, F.nbTipoCompra, O.sDescripImpre AS sTipoDoc, 'Totalizado' AS "
                                "sNumDoc, F.dtFechaDoc, ' ' AS sNombre")
                 + montos + QStringLiteral(", O.nbOrdenImp, B.nBloque, F.rowid AS nFila FROM FacturaCompras AS F ");
    // Later dates print with the working month rather than not at all; a document without a date has
    // none to compare: it prints with the earliest ones.
    select += QStringLiteral("INNER JOIN O ON F.nbTipoDoc = O.nbTipoDoc AND F.nbTipoCompra = O.nbTipoOrigen "
                             "CROSS JOIN B WHERE F.nMesWrk = ? AND F.nlNumItemSuc = ? AND F.nbTipoCompra IN (30, 31) "
                             "AND CASE B.nBloque WHEN 1 THEN F.dtFechaDoc >= ? "
                             "WHEN 2 THEN F.dtFechaDoc >= ? AND F.dtFechaDoc < ? "
                             "ELSE F.dtFechaDoc < ? OR F.dtFechaDoc IS NULL END");
    const QDate inicio = QDate(anio, mes, 1);
    const QDate dosAtras = vt::books::purchases::monthsBack(mes, gSesionLibros.nAno, 2);
    // The month's block by print order and date; the earlier ones by month, latest first, then print
    // order and day; within those, by number (the detailed book) and as entered.
    const QString porBloque =
        QStringLiteral("nBloque, CASE WHEN nBloque = 1 THEN NULL ELSE substr(dtFechaDoc, 1, 4) END DESC, "
                       "CASE WHEN nBloque = 1 THEN NULL ELSE substr(dtFechaDoc, 6, 2) END DESC, nbOrdenImp, "
                       "CASE WHEN nBloque = 1 THEN dtFechaDoc ELSE substr(dtFechaDoc, 9, 2) END")
        + (detallado ? QStringLiteral(", nlNumDoc") : QString()) + QStringLiteral(", nFila");

    QStringList columnas =
        detallado ? QStringList{QStringLiteral("nbTipoDoc"), QStringLiteral("cDocE"),    QStringLiteral("nbTipoCompra"),
                                QStringLiteral("sTipoDoc"),  QStringLiteral("nlNumDoc"), QStringLiteral("dtFechaDoc"),
                                QStringLiteral("sRut"),      QStringLiteral("sNombre")}
                  : QStringList{QStringLiteral("nbTipoDoc"), QStringLiteral("nbTipoCompra"), QStringLiteral("sTipoDoc"),
                                QStringLiteral("sNumDoc"),   QStringLiteral("dtFechaDoc"),   QStringLiteral("sNombre")};
    for (const auto& c : kColumnasCompras)
        columnas << QLatin1String(c.campo);
    columnas << QStringLiteral("nbOrdenImp");
    {
        // One statement, in print order: a fresh table takes the rows as they come, and each is
        // numbered by its place in that order.
        vt::db::Transaction tx(db, err);
        const QString lista = columnas.join(QStringLiteral(", "));
        QVariantList valores = p;
        valores << mes << sucursal << isoDay(inicio) << isoDay(dosAtras)
                << isoDay(vt::books::purchases::monthsBack(mes, gSesionLibros.nAno, 0)) << isoDay(dosAtras);
        if (err.ok())
            db.execute(QStringLiteral("INSERT INTO ImprimeCom (nCorrelativo, ") + lista + QStringLiteral(") ")
                           + ordenCte + QStringLiteral("SELECT row_number() OVER (ORDER BY ") + porBloque
                           + QStringLiteral("), ") + lista + QStringLiteral(" FROM (") + select
                           + QStringLiteral(") ORDER BY ") + porBloque,
                       valores, err);
        if (err.ok())
            tx.commit(err);
    }
    if (!err.ok())
        return fail(rs, err);
    // In the rows' own order, which their numbers follow: read without sorting them.
    rs = db.openRecordset(QStringLiteral("SELECT * FROM ImprimeCom ORDER BY rowid"), err);
    if (!err.ok())
        return fail(rs, err);
    if (tipoLayout > 1) {
        vt::db::Error e2;
        rs2 = db.openRecordset(QStringLiteral("SELECT * FROM ImprimeCom ORDER BY rowid"), e2);
    }
    // The table stays until the next build: the caller still reads its rows.
    return true;
}

} // namespace

bool ArmarImprimeComDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                              vt::db::Recordset& rs2, int16_t& anio)
{
    return build(true, rs, mes, sucursal, tipoLayout, rs2, anio);
}

bool ArmarImprimeComTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                               vt::db::Recordset& rs2, int16_t& anio)
{
    return build(false, rs, mes, sucursal, tipoLayout, rs2, anio);
}

// The statements behind the sales book window: the lists of its document tabs, the invoice, receipts and
// dispatch-guide book views with their sums lines, and the deletions of one document's lines or of a month
// of one sales book for one establishment.

#include "books/sales/LibroVentas.h"

#include "books/sales/SignoVentas.h"

#include "books/store/BasesLibros.h"
#include "books/store/BookWindowRules.h"
#include "books/store/Establecimientos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "session/Period.h"

#include <QDate>
#include <QStringList>

namespace vt::books::sales {

namespace {

// An empty alias leaves the column bare, for statements that read one table without an alias, as
// the sums do: "V" and "ndTotNeto" go on as "V.ndTotNeto", "" and "ndTotNeto" as "ndTotNeto". The
// trailing underscore in the name is needed because `signed` is a C++ keyword.
QString signed_(const QString& alias, const QString& campo)
{
    return montoConSignoVenta(alias, alias.isEmpty() ? campo : alias + QLatin1Char('.') + campo);
}

// The plain nine-character RUT in its dotted form, filled from the right: 12.345.678-K.
QString dottedRut(const QString& columna)
{
    // The trim comes first because the pieces are cut by length and from the right, so padding
    // would shift them. 12345678K has length 9, so the first piece is 9 - 7 = 2 characters: 12,
    // 345, 678, K. With eight characters, 1234567K, the first piece is one character and the
    // result is 1.234.567-K. A Null RUT gives Null, since joining with Null yields Null.
    const QString r = QStringLiteral("Trim(") + columna + QStringLiteral(")");
    return QStringLiteral("(substr(") + r + QStringLiteral(", 1, length(") + r
           + QStringLiteral(") - 7) || '.' || substr(") + r + QStringLiteral(", -7, 3) || '.' || substr(") + r
           + QStringLiteral(", -4, 3) || '-' || substr(") + r + QStringLiteral(", -1, 1))");
}

// Builds the sort terms of a list: the column chosen by `orden`, then `resto` as tie-breakers. The
// terms name the alias "L", which is how Consulta::orden sees the rows of its statement.
QString orderBy(int16_t orden, const QString& tipoClave, const QString& resto)
{
    const QString campos = CampoOrden(orden, tipoClave, QStringLiteral("L")).trimmed();
    // `resto` starts with a comma, so it may only follow a real first term. With no chosen column
    // the whole order is dropped, tie-breakers included.
    return campos.isEmpty() ? QString() : campos + resto;
}

// Shared by the Abrir functions: runs the statement in its sorted form and reports a failure
// itself, so callers only pass the result on.
bool open(vt::db::Recordset& rs, const Consulta& c)
{
    vt::db::Error err;
    rs = booksDatabase().openRecordset(c.ordenada(), c.params, err);
    if (dbCallFailed(err)) {
        // The recordset is emptied before the message appears, so a caller that ignores the false
        // result finds no rows from a failed opening.
        rs = vt::db::Recordset();
        showError(err.number, err.text);
        return false;
    }
    return true;
}

// The steps of a month deletion run as one; the first failure is shown and undoes the others.
bool runAll(const std::vector<Consulta>& pasos)
{
    vt::db::Error err;
    vt::db::Transaction tx(booksDatabase(), err);
    // When the transaction cannot begin, no step is run; without it the deletions would no longer
    // be all or nothing.
    if (!err.ok()) {
        dbCallFailed(err);
        showError(err.number, err.text);
        return false;
    }
    // The steps run in the order given, and that order matters: the step that deletes lines finds
    // them through their documents, so it must stand before the step that deletes the documents.
    for (const Consulta& paso : pasos)
        if (!booksDatabase().execute(paso.sql, paso.params, err)) {
            // Returning here leaves `tx` without its commit, and that is what undoes the steps
            // already run.
            dbCallFailed(err);
            showError(err.number, err.text);
            return false;
        }
    // The deletions count only once the commit has succeeded, so a failed commit is shown and
    // answered like a failed step.
    if (!tx.commit(err)) {
        dbCallFailed(err);
        showError(err.number, err.text);
        return false;
    }
    return true;
}

// Deletes the account lines of a month's documents. The lines are reached through `enlace`, the
// column holding the item number of their document, while month and establishment are read from
// the document table `tabla`. Run after deleteDocuments, the inner SELECT would find no documents
// and the lines would stay behind without an owner.
Consulta deleteMonth(const QString& tabla, const QString& lineas, const QString& enlace, int16_t mes, int32_t sucursal)
{
    Q_UNUSED(tabla);
    return {QStringLiteral("DELETE FROM ") + lineas + QStringLiteral(" WHERE ") + enlace
                + QStringLiteral(" IN (SELECT nlNumItem FROM ") + tabla
                + QStringLiteral(" WHERE nMesWrk = ? AND nlNumItemSuc = ?)"),
            {mes, sucursal}};
}

// Deletes the documents themselves. For a book with account lines this goes after deleteMonth,
// which still needs these rows to find the lines.
Consulta deleteDocuments(const QString& tabla, int16_t mes, int32_t sucursal)
{
    return {QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE nMesWrk = ? AND nlNumItemSuc = ?"),
            {mes, sucursal}};
}

// Removes the 'UltimoDia' value kept for the month. `libro` is the key in nbLibro: the callers
// here pass 41 for export documents, 42 for receipts, 43 for returns and 44 for dispatch guides.
Consulta deleteLastDay(int16_t libro, int16_t mes, int32_t sucursal)
{
    return {QStringLiteral("DELETE FROM tbValoresMensuales WHERE nbLibro = ? AND nMesWrk = ? AND nlNumItemSuc = ? "
                           "AND sCampo = 'UltimoDia'"),
            {libro, mes, sucursal}};
}

// Turns names into a quoted SQL list: a and b become ('a', 'b'). The names go into the statement
// text unescaped and are not bound, so this is only for fixed column names such as the constant
// lists of the two callers.
QString inList(const QStringList& campos)
{
    return QStringLiteral("('") + campos.join(QStringLiteral("', '")) + QStringLiteral("')");
}

// Runs one deletion on its own, outside the transaction of runAll. The result tells whether the
// statement ran, not whether it found rows to delete.
bool deleteLines(const QString& sql, const QVariantList& params)
{
    vt::db::Error err;
    if (booksDatabase().execute(sql, params, err))
        return true;
    dbCallFailed(err);
    showError(err.number, err.text);
    return false;
}

} // namespace

void showError(double numero, const QString& texto) { showDbError(numero, texto); }

QString Consulta::ordenada() const { return vt::books::sortedRows(sql, orden); }

// The left join keeps a document whose RUT is not in mPersonas; its sNombre is then Null. Only
// rows with nEstadoFact = 2 are listed. Equal sort values are ordered by document type.
Consulta nationalDetailed(int16_t mes, int32_t sucursal, int16_t orden)
{
    return {QStringLiteral("SELECT V.*, P.sNombre FROM VentasFacturaNac AS V LEFT JOIN mPersonas AS P "
                           "ON V.sRut = P.sRut WHERE V.nMesWrk = ? AND V.nlNumItemSuc = ? AND V.nEstadoFact = 2"),
            {mes, sucursal},
            orderBy(orden, QStringLiteral("RUT"), QStringLiteral(", nbTipoDoc"))};
}

Consulta nationalTotalized(int16_t mes, int32_t sucursal)
{
    // The establishment's name fills sNombre, where the detailed list has the person's name, so
    // both forms offer that column. Its placeholder stands in the SELECT list, ahead of those in
    // WHERE, so the name must be the first bound value.
    return {QStringLiteral("SELECT V.*, ? AS sNombre FROM VentasFacturaNac AS V WHERE V.nMesWrk = ? "
                           "AND V.nlNumItemSuc = ?"),
            {NombreSucursal(sucursal), mes, sucursal}};
}

// A reference number starting with F, in either case, is shown as an empty description: F12 and
// f12 both give '', while A12 is shown as it is. The left join keeps documents without a matching
// reference.
Consulta exportDetailed(int16_t mes, int32_t sucursal, int16_t orden)
{
    return {QStringLiteral("SELECT V.*, R.sNombre, CASE WHEN Left(R.sNumRef, 1) = 'F' COLLATE NOCASE THEN '' "
                           "ELSE R.sNumRef END AS sDescRef FROM VentasFacturaExp AS V LEFT JOIN ReferenciaExp AS R "
                           "ON V.nlNumItemRefExp = R.nlNumItem WHERE V.nMesWrk = ? AND V.nlNumItemSuc = ?"),
            {mes, sucursal},
            orderBy(orden, QStringLiteral("REF"), QStringLiteral(", nbTipoDoc, nlNumDoctxt"))};
}

Consulta exportTotalized(int16_t mes, int32_t sucursal)
{
    // The blank sDescRef keeps the column of the detailed list present although no reference is
    // joined. As in the national totalized list, the name is bound first.
    return {QStringLiteral("SELECT V.*, ? AS sNombre, ' ' AS sDescRef FROM VentasFacturaExp AS V "
                           "WHERE V.nMesWrk = ? AND V.nlNumItemSuc = ?"),
            {NombreSucursal(sucursal), mes, sucursal}};
}

// The gross is net plus other taxes, with the exempt amount left out. Nz is needed because a sum
// with Null is Null: a net of 1000 with empty other taxes gives 1000 rather than nothing. The Null
// sCodDatoUsuario supplies a column of that name for the list.
Consulta receiptsMonth(int16_t mes, int32_t sucursal)
{
    return {QStringLiteral(
                "SELECT B.*, NULL AS sCodDatoUsuario, Nz(B.ndTotNeto, 0) + Nz(B.ndTotOtrosImpto, 0) AS ndTotBruto "
                "FROM VentasBoletas AS B WHERE B.nMesWrk = ? AND B.nlNumItemSuc = ?"),
            {mes, sucursal}};
}

// Uses the same gross as the receipts list. Amounts keep their stored sign here; it is
// receiptsBook that turns returns negative.
Consulta returnsMonth(int16_t mes, int32_t sucursal)
{
    return {QStringLiteral("SELECT D.*, Nz(D.ndTotNeto, 0) + Nz(D.ndTotOtrosImpto, 0) AS ndTotBruto "
                           "FROM VentasDevolucion AS D WHERE D.nMesWrk = ? AND D.nlNumItemSuc = ?"),
            {mes, sucursal}};
}

// Joins both document tables into one column layout. Mode 0 is the detailed form and any other
// value the totalized one, chosen separately for each half. The halves are joined by position and
// the column names come from the national SELECT, so a column added, removed or moved in one half
// must be changed in the other as well.
Consulta invoiceBook(int16_t mes, int32_t sucursal, int16_t modoNac, int16_t modoExp)
{
    const QString nombre = NombreSucursal(sucursal);
    QVariantList params;
    const bool nacDetallado = modoNac == 0;
    const bool expDetallado = modoExp == 0;
    QString nac = QStringLiteral("SELECT V.nlNumItem AS nlnumItem, V.dtFechaDoc, V.bDocE, V.nbTipoDoc, V.nlNumDoctxt, "
                                 "V.bNula, 'Nacionales' AS Origen, ");
    if (nacDetallado) {
        nac += dottedRut(QStringLiteral("V.sRut")) + QStringLiteral(" AS sRutRef, Nz(P.sNombre, '') AS sNombre, ");
    } else {
        nac += QStringLiteral("' ' AS sRutRef, ? AS sNombre, ");
        // Values are bound in the order of their placeholders, so each is appended as its piece of
        // text is built. With a totalized national half and a detailed export half the list is
        // name, month, establishment, month, establishment.
        params << nombre;
    }
    // VAT is shown without its withheld part, which has its own column: a VAT of 190 with 40
    // withheld gives 150 and 40. An empty withheld amount would make the difference Null, which is
    // why AbrirLibroVentas fills those first.
    nac += signed_(QStringLiteral("V"), QStringLiteral("ndTotExento")) + QStringLiteral(" AS ndTotExento, ")
           + signed_(QStringLiteral("V"), QStringLiteral("ndTotNeto")) + QStringLiteral(" AS ndTotNeto, ")
           + montoConSignoVenta(QStringLiteral("V"), QStringLiteral("(V.ndIVA - V.ndIvaRetenido)"))
           + QStringLiteral(" AS ndIVA, ") + signed_(QStringLiteral("V"), QStringLiteral("ndIvaRetenido"))
           + QStringLiteral(" AS ndIvaRetenido, ") + signed_(QStringLiteral("V"), QStringLiteral("ndTotOtrosImpto"))
           + QStringLiteral(" AS ndTotOtrosImpto, ") + signed_(QStringLiteral("V"), QStringLiteral("ndTotRecargo"))
           + QStringLiteral(" AS ndTotRecargo, ") + signed_(QStringLiteral("V"), QStringLiteral("ndRebaja65"))
           + QStringLiteral(" AS ndRebaja65, ") + signed_(QStringLiteral("V"), QStringLiteral("ndIvaIrrecuperable"))
           + QStringLiteral(" AS ndIvaIrrecuperable, ") + signed_(QStringLiteral("V"), QStringLiteral("ndTotDocumen"))
           + QStringLiteral(" AS ndTotDocumen, ")
           + (nacDetallado ? QStringLiteral("V.sCodDatoUsuario") : QStringLiteral("' '"))
           // A key for both parts: item numbers of the two tables can meet.
           + QStringLiteral(" AS sCodDatoUsuario, V.nlNumItem AS nlClave FROM VentasFacturaNac AS V");
    // The join is added only in the detailed form, the one that reads P.sNombre; the totalized
    // form shows the establishment's name instead.
    if (nacDetallado)
        nac += QStringLiteral(" LEFT JOIN mPersonas AS P ON V.sRut = P.sRut");
    nac += QStringLiteral(" WHERE V.nMesWrk = ? AND V.nlNumItemSuc = ?");
    params << mes << sucursal;
    if (nacDetallado)
        nac += QStringLiteral(" AND V.nEstadoFact = 2");

    // Export documents carry their electronic flag from July 2017 on.
    const QString docE = PeriodoActual() > QLatin1String("201706") ? QStringLiteral("E.bDocE") : QStringLiteral("0");
    QString exp = QStringLiteral("SELECT E.nlNumItem, E.dtFechaDoc, ") + docE
                  + QStringLiteral(", E.nbTipoDoc, E.nlNumDoctxt, E.bNula, 'Exportación', ");
    if (expDetallado) {
        exp += QStringLiteral("CASE WHEN Left(R.sNumRef, 1) = 'F' COLLATE NOCASE THEN '' ELSE R.sNumRef END, "
                              "Nz(R.sNombre, ''), ");
    } else {
        exp += QStringLiteral("' ', ?, ");
        params << nombre;
    }
    const QString pesos = signed_(QStringLiteral("E"), QStringLiteral("ndMontoPesos"));
    // An export document has a single amount in pesos. It fills the exempt column and the document
    // total, and the seven zeros between stand for net, VAT, withheld VAT, other taxes, surcharge,
    // rebate and non-recoverable VAT. The key is the negated item number, so national item 15 and
    // export item 15 become 15 and -15.
    exp += pesos + QStringLiteral(", 0, 0, 0, 0, 0, 0, 0, ") + pesos + QStringLiteral(", ")
           + (expDetallado ? QStringLiteral("E.sCodDatoUsuario") : QStringLiteral("' '"))
           + QStringLiteral(", -E.nlNumItem FROM VentasFacturaExp AS E");
    if (expDetallado)
        exp += QStringLiteral(" LEFT JOIN ReferenciaExp AS R ON E.nlNumItemRefExp = R.nlNumItem");
    exp += QStringLiteral(" WHERE E.nMesWrk = ? AND E.nlNumItemSuc = ?");
    params << mes << sucursal;
    // Descending order on Origen puts 'Nacionales' before 'Exportación', as N sorts after E;
    // changing either text can swap the halves. Within a half only the document type decides the
    // order.
    return {QStringLiteral("SELECT * FROM (") + nac + QStringLiteral(" UNION ALL ") + exp
                + QStringLiteral(") ORDER BY Origen DESC, nbTipoDoc"),
            params};
}

// Adds up the invoice book in one row: T1 exempt, T2 net, T3 VAT less withheld, T3b withheld, T4
// other taxes, T5 surcharge, T6 rebate with its sign turned, T7 non-recoverable VAT and T8 the
// document total. Void documents are left out. Each half yields its own sums, and the outer SELECT
// adds the two, skipping Nulls.
Consulta invoiceBookSums(int16_t mes, int32_t sucursal)
{
    auto s = [](const QString& campo) {
        return QStringLiteral("Sum(") + signed_(QString(), campo) + QStringLiteral(")");
    };
    const QString nac =
        QStringLiteral("SELECT ") + s(QStringLiteral("ndTotExento")) + QStringLiteral(" AS T1, ")
        + s(QStringLiteral("ndTotNeto")) + QStringLiteral(" AS T2, ") + QStringLiteral("Sum(")
        + montoConSignoVenta(QString(), QStringLiteral("(ndIVA - ndIvaRetenido)")) + QStringLiteral(") AS T3, ")
        + s(QStringLiteral("ndIvaRetenido")) + QStringLiteral(" AS T3b, ") + s(QStringLiteral("ndTotOtrosImpto"))
        + QStringLiteral(" AS T4, ") + s(QStringLiteral("ndTotRecargo")) + QStringLiteral(" AS T5, -Sum(")
        + montoConSignoVenta(QString(), QStringLiteral("ndRebaja65")) + QStringLiteral(") AS T6, ")
        + s(QStringLiteral("ndIvaIrrecuperable")) + QStringLiteral(" AS T7, ") + s(QStringLiteral("ndTotDocumen"))
        + QStringLiteral(" AS T8 FROM VentasFacturaNac WHERE nMesWrk = ? AND nlNumItemSuc = ? AND bNula = 0 "
                         "AND nEstadoFact = 2");
    // The HAVING drops the export row when the month has no export documents. A sum without GROUP
    // BY otherwise returns one row even over nothing, and its literal zeros would turn the Null
    // sums T2 to T7 of an empty month into 0. With export documents only, those columns are 0 and
    // T1 and T8 hold the pesos.
    const QString exp = QStringLiteral("SELECT ") + s(QStringLiteral("ndMontoPesos"))
                        + QStringLiteral(", 0, 0, 0, 0, 0, 0, 0, ") + s(QStringLiteral("ndMontoPesos"))
                        + QStringLiteral(" FROM VentasFacturaExp WHERE nMesWrk = ? AND nlNumItemSuc = ? AND bNula = 0 "
                                         "HAVING Count(*) > 0");
    return {QStringLiteral("WITH Partes AS (") + nac + QStringLiteral(" UNION ALL ") + exp
                + QStringLiteral(") SELECT Sum(T1) AS T1, Sum(T2) AS T2, Sum(T3) AS T3, Sum(T3b) AS T3b, "
                                 "Sum(T4) AS T4, Sum(T5) AS T5, Sum(T6) AS T6, Sum(T7) AS T7, Sum(T8) AS T8 "
                                 "FROM Partes"),
            {mes, sucursal, mes, sucursal}};
}

// Receipts and returns in one layout, with returns negated so that they subtract. A return has one
// receipt number, which fills both ends of the range. MesDev is -1 on receipts and TipoVta is -1
// on returns, marking the column that does not apply. sBolDev sorts as text: B0 for sale type 0,
// B1 for other receipts, D0 for returns with niMesDev 0, then D1.
Consulta receiptsBook(int16_t mes, int32_t sucursal)
{
    return {
        QStringLiteral("SELECT * FROM (SELECT nlNumItem, dtFechaDoc, sCaja AS caja, nlBoletaIni AS nlBolIni, "
                       "nlBoletaFin AS nlBolFin, nbActiv, nbTipoVta AS TipoVta, bDocE, bNula AS Nula, -1 AS MesDev, "
                       "Nz(ndTotNeto, 0) + Nz(ndTotOtrosImpto, 0) AS ndTotBruto, ndTotExento, NULL AS sCodDatoUsuario, "
                       "CASE WHEN nbTipoVta = 0 THEN 'B0' ELSE 'B1' END AS sBolDev FROM VentasBoletas "
                       "WHERE nMesWrk = ? AND nlNumItemSuc = ? "
                       "UNION ALL SELECT nlNumItem, dtFechaDoc, ' ', nlNumBoleta, nlNumBoleta, nbActiv, -1, bDocE, 0, "
                       "niMesDev, -(Nz(ndTotNeto, 0) + Nz(ndTotOtrosImpto, 0)), -ndTotExento, sCodDatoUsuario, "
                       "CASE WHEN niMesDev = 0 THEN 'D0' ELSE 'D1' END FROM VentasDevolucion "
                       "WHERE nMesWrk = ? AND nlNumItemSuc = ?) ORDER BY sBolDev, dtFechaDoc"),
        {mes, sucursal, mes, sucursal}};
}

Consulta receiptsBookSums(int16_t mes, int32_t sucursal)
{
    // A void return counts no more than a void receipt does.
    return {QStringLiteral(
                "WITH Partes AS (SELECT Sum(ndTotExento) AS T1Bol, Sum(Nz(ndTotNeto, 0) + Nz(ndTotOtrosImpto, 0)) "
                "AS T2Bol FROM VentasBoletas WHERE nMesWrk = ? AND nlNumItemSuc = ? AND bNula = 0 "
                "UNION ALL SELECT -Sum(ndTotExento), -Sum(Nz(ndTotNeto, 0) + Nz(ndTotOtrosImpto, 0)) "
                "FROM VentasDevolucion WHERE nMesWrk = ? AND nlNumItemSuc = ? AND Nz(bNula, 0) = 0) "
                "SELECT Sum(T1Bol) AS T1, Sum(T2Bol) AS T2 FROM Partes"),
            {mes, sucursal, mes, sucursal}};
}

// Lists the month's guides, void ones included, and keeps those whose RUT has no row in mPersonas.
// Guides that tie on the chosen column are ordered by date.
Consulta guideList(int16_t mes, int32_t sucursal, int16_t orden)
{
    return {QStringLiteral("SELECT V.*, P.sNombre FROM VentasGuiaDespacho AS V LEFT JOIN mPersonas AS P "
                           "ON V.sRut = P.sRut WHERE V.nMesWrk = ? AND V.nlNumItemSuc = ?"),
            {mes, sucursal},
            orderBy(orden, QStringLiteral("RUT"), QStringLiteral(", dtFechaDoc"))};
}

// Void guides are returned with their bNula mark and their stored net, while guideBookSums leaves
// them out, so adding up these rows can differ from that total.
Consulta guideBook(int16_t mes, int32_t sucursal)
{
    return {QStringLiteral("SELECT V.nlNumItem AS nlnumItem, V.dtFechaDoc, V.bDocE, V.nlNumDoctxt, V.bNula, ")
                + dottedRut(QStringLiteral("V.sRut"))
                + QStringLiteral(" AS sRutRef, P.sNombre, V.ndTotNeto AS ndTotNeto, V.sCodDatoUsuario AS "
                                 "sCodDatoUsuario FROM VentasGuiaDespacho AS V LEFT JOIN mPersonas AS P "
                                 "ON V.sRut = P.sRut WHERE V.nMesWrk = ? AND V.nlNumItemSuc = ?"),
            {mes, sucursal}};
}

// Returns one row in every case; SUMNeto is Null when the month has no guide that counts.
Consulta guideBookSums(int16_t mes, int32_t sucursal)
{
    return {QStringLiteral("SELECT Sum(ndTotNeto) AS SUMNeto FROM VENTASGUIADESPACHO WHERE nMesWrk = ? "
                           "AND bNula = 0 AND nlNumItemSuc = ?"),
            {mes, sucursal}};
}

TotalesBolDev receiptTotals(int16_t mes, int16_t anio, int32_t sucursal)
{
    TotalesBolDev t;
    // A month or year that forms no date, such as month 13, ends here with every figure 0 and no
    // query made.
    const QDate primero(anio, mes, 1);
    if (!primero.isValid())
        return t;
    // A document dated on or before the day three months back is an old one; after it and before
    // the month, a recent one.
    const QDate limite = primero.addMonths(-3);
    vt::db::Error err;
    // Both halves are sums without GROUP BY, so each gives exactly one row of ten columns: a to d
    // are filled by the receipts, e to j by the returns, and the rest are Null. The upper bounds
    // exclude their own day, hence the day after `limite` and the first day of the next month
    // among the values. The bound list follows the placeholders pair by pair, net and then exempt.
    auto rs = booksDatabase().openRecordset(
        QStringLiteral(
            "SELECT Sum(CASE WHEN nbTipoVta = 0 THEN ndTotNeto END) AS a, Sum(CASE WHEN nbTipoVta = 0 THEN ndTotExento "
            "END) AS b, Sum(CASE WHEN nbTipoVta = 1 THEN ndTotNeto END) AS c, Sum(CASE WHEN nbTipoVta = 1 THEN "
            "ndTotExento END) AS d, NULL AS e, NULL AS f, NULL AS g, NULL AS h, NULL AS i, NULL AS j "
            "FROM VentasBoletas WHERE nMesWrk = ? AND nlNumItemSuc = ? AND bNula = 0 "
            "UNION ALL SELECT NULL, NULL, NULL, NULL, Sum(CASE WHEN dtFechaDoc < ? THEN ndTotNeto END), "
            "Sum(CASE WHEN dtFechaDoc < ? THEN ndTotExento END), Sum(CASE WHEN dtFechaDoc >= ? AND dtFechaDoc < ? "
            "THEN ndTotNeto END), Sum(CASE WHEN dtFechaDoc >= ? AND dtFechaDoc < ? THEN ndTotExento END), "
            "Sum(CASE WHEN dtFechaDoc >= ? AND dtFechaDoc < ? THEN ndTotNeto END), Sum(CASE WHEN dtFechaDoc >= ? "
            "AND dtFechaDoc < ? THEN ndTotExento END) FROM VentasDevolucion WHERE nMesWrk = ? AND nlNumItemSuc = ? "
            "AND Nz(bNula, 0) = 0"),
        {mes, sucursal, limite.addDays(1), limite.addDays(1), limite.addDays(1), primero, limite.addDays(1), primero,
         primero, primero.addMonths(1), primero, primero.addMonths(1), mes, sucursal},
        err);
    // A failed read returns the zeros without calling showError, unlike the openings in this file.
    if (dbCallFailed(err))
        return t;
    // Maps each column of each row to its figure, receipts first and returns second, matching the
    // halves of the UNION ALL. A null pointer marks a column the row does not fill. Changing the
    // order of the halves or of the columns requires the same change here.
    double* campos[2][10] = {
        {&t.ventas, &t.ventasExe, &t.menores, &t.menoresExe, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr, &t.devPost, &t.devPostExe, &t.devAnt, &t.devAntExe, &t.devMes,
         &t.devMesExe}};
    for (int fila = 0; fila < 2 && !rs.eof(); ++fila, rs.moveNext())
        for (int i = 0; i < 10; ++i)
            if (campos[fila][i]) {
                // The sum of no matching rows is Null; whatever does not convert to a number is
                // stored as 0.
                bool ok = false;
                const double v = rs.value(i).toDouble(&ok);
                *campos[fila][i] = ok ? v : 0;
            }
    return t;
}

// Covers the whole table, not just the month or establishment being opened, so once it has run,
// later calls find nothing to write until another empty value appears.
bool fillEmptyWithheldVat()
{
    vt::db::Error err;
    auto rs = booksDatabase().openRecordset(
        QStringLiteral("SELECT 1 FROM VentasFacturaNac WHERE ndIVARetenido IS NULL LIMIT 1"), err);
    // The update shares `err` with the look-up and is skipped when that failed, so the single
    // check below reports whichever of the two went wrong.
    if (!dbCallFailed(err) && !rs.eof())
        booksDatabase().execute(
            QStringLiteral("UPDATE VentasFacturaNac SET ndIVARetenido = 0 WHERE ndIVARetenido IS NULL"), err);
    if (dbCallFailed(err)) {
        showError(err.number, err.text);
        return false;
    }
    return true;
}

} // namespace vt::books::sales

using namespace vt::books::sales;

bool AbrirVtaNacDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t orden)
{
    return open(rs, nationalDetailed(mes, sucursal, orden));
}
bool AbrirVtaNacTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return open(rs, nationalTotalized(mes, sucursal));
}
bool AbrirVtaExpDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t orden)
{
    return open(rs, exportDetailed(mes, sucursal, orden));
}
bool AbrirVtaExpTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return open(rs, exportTotalized(mes, sucursal));
}
bool AbrirVtaBolMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return open(rs, receiptsMonth(mes, sucursal));
}
bool AbrirVtaDevMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return open(rs, returnsMonth(mes, sucursal));
}
bool AbrirLibroVentas(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t modoNac, int16_t modoExp)
{
    // The fill must come before the book, whose VAT column subtracts the withheld VAT. If it
    // fails, its error has already been shown and the book is not opened, so the user sees one
    // message.
    return fillEmptyWithheldVat() && open(rs, invoiceBook(mes, sucursal, modoNac, modoExp));
}
bool AbrirSumasLibroVentas(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return open(rs, invoiceBookSums(mes, sucursal));
}
bool AbrirLibroBoletas(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return open(rs, receiptsBook(mes, sucursal));
}
bool AbrirSumasLibroBoletas(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return open(rs, receiptsBookSums(mes, sucursal));
}
bool AbrirListaGuiaDesp(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t orden)
{
    return open(rs, guideList(mes, sucursal, orden));
}
bool AbrirLibroGuiaDesp(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return open(rs, guideBook(mes, sucursal));
}
bool AbrirTotalLibroGuiaDesp(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return open(rs, guideBookSums(mes, sucursal));
}

bool EliminarDetVtaNac(int32_t item, int16_t tipoMonto)
{
    // Types 0 and 1 are matched against nbTipoMonto, so the other lines of the document stay. The
    // document row itself is not touched in either case.
    if (tipoMonto == 0 || tipoMonto == 1)
        return deleteLines(QStringLiteral("DELETE FROM DetFisNac WHERE nlNumItemDoc = ? AND nbTipoMonto = ?"),
                           {item, tipoMonto});
    return deleteLines(QStringLiteral("DELETE FROM DetFisNac WHERE nlNumItemDoc = ?"), {item});
}
bool EliminarDetVtaExp(int32_t item)
{
    return deleteLines(QStringLiteral("DELETE FROM VentasFacExpDetalle WHERE nlNumItemFacExp = ?"), {item});
}
bool EliminarDetVtaBol(int32_t item)
{
    return deleteLines(QStringLiteral("DELETE FROM VtaBolDetalle WHERE nlNumItemVtaBol = ?"), {item});
}
bool EliminarDetVtaDev(int32_t item)
{
    // In VtaDevDetalle the link column is also called nlNumItemVtaBol, but it holds the item
    // number of the return, as the month deletion of returns shows by matching it against
    // VentasDevolucion.
    return deleteLines(QStringLiteral("DELETE FROM VtaDevDetalle WHERE nlNumItemVtaBol = ?"), {item});
}

bool EliminarMesVtaNac(int16_t mes, int32_t sucursal)
{
    // The national counts and the receipt counts share book 4 in tbValoresMensuales, and only the
    // field name tells them apart. This list keeps the deletion of national documents away from
    // the counts that EliminarMesVtaBoletas removes, so a new national count must be added here to
    // be deleted with its month.
    static const QStringList cuentas{
        QStringLiteral("ndNumDocFExCP"),    QStringLiteral("ndNumDocFExSP"),    QStringLiteral("ndNumDocFExTA"),
        QStringLiteral("ndNumDocFExAM"),    QStringLiteral("ndNumDocFExCP_NG"), QStringLiteral("ndNumDocFExSP_NG"),
        QStringLiteral("ndNumDocFExTA_NG"), QStringLiteral("ndNumDocFExAM_NG"), QStringLiteral("ndNumDocFCTCP"),
        QStringLiteral("ndNumDocFCTSP"),    QStringLiteral("ndNumDocFCTTA"),    QStringLiteral("ndNumDocFCTAM"),
        QStringLiteral("ndNumDocFCPCP"),    QStringLiteral("ndNumDocFCPSP"),    QStringLiteral("ndNumDocFCPTA"),
        QStringLiteral("ndNumDocFCPAM"),    QStringLiteral("ndNumDocFacCP"),    QStringLiteral("ndNumDocFacSP"),
        QStringLiteral("ndNumDocFacTA"),    QStringLiteral("ndNumDocFacAM"),    QStringLiteral("ndNumDocFacCP_NG"),
        QStringLiteral("ndNumDocFacSP_NG"), QStringLiteral("ndNumDocFacTA_NG"), QStringLiteral("ndNumDocFacAM_NG"),
        QStringLiteral("ndNumDocNDeCP"),    QStringLiteral("ndNumDocNDeSP"),    QStringLiteral("ndNumDocNDeTA"),
        QStringLiteral("ndNumDocNDeAM")};
    // A count whose stored sum is above 0 goes; one of 0 or below stays.
    const QString valores = QStringLiteral("DELETE FROM tbValoresMensuales WHERE nbLibro = 4 AND nMesWrk = ? "
                                           "AND nlNumItemSuc = ? AND sCampo IN ")
                            + inList(cuentas)
                            + QStringLiteral(" AND sCampo IN (SELECT sCampo FROM tbValoresMensuales WHERE nbLibro = 4 "
                                             "AND nMesWrk = ? AND nlNumItemSuc = ? GROUP BY sCampo "
                                             "HAVING Sum(ndValor) > 0)");
    // Lines go first, then documents, then counts, all in one transaction, so counts and documents
    // cannot drift apart when a step fails.
    return runAll({deleteMonth(QStringLiteral("VentasFacturaNac"), QStringLiteral("DetFisNac"),
                               QStringLiteral("nlNumItemDoc"), mes, sucursal),
                   deleteDocuments(QStringLiteral("VentasFacturaNac"), mes, sucursal),
                   {valores, {mes, sucursal, mes, sucursal}}});
}

// Export documents have no count list here; the only monthly value removed is the last day, kept
// under book 41.
bool EliminarMesVtaExp(int16_t mes, int32_t sucursal)
{
    return runAll({deleteMonth(QStringLiteral("VentasFacturaExp"), QStringLiteral("VentasFacExpDetalle"),
                               QStringLiteral("nlNumItemFacExp"), mes, sucursal),
                   deleteDocuments(QStringLiteral("VentasFacturaExp"), mes, sucursal),
                   deleteLastDay(41, mes, sucursal)});
}

bool EliminarMesVtaBoletas(int16_t mes, int32_t sucursal)
{
    // Receipt counts kept under book 4 beside the national ones. They are deleted whatever their
    // value, without the sum condition of the national deletion. The last day of the receipts is
    // under book 42, so it takes a step of its own.
    static const QStringList cuentas{QStringLiteral("ndNumDocBExCP"), QStringLiteral("ndNumDocBExSP"),
                                     QStringLiteral("ndNumDocBExTA"), QStringLiteral("ndNumDocBExAM"),
                                     QStringLiteral("ndNumDocBolCP"), QStringLiteral("ndNumDocBolSP"),
                                     QStringLiteral("ndNumDocBolTA"), QStringLiteral("ndNumDocBolAM")};
    return runAll({deleteMonth(QStringLiteral("VentasBoletas"), QStringLiteral("VtaBolDetalle"),
                               QStringLiteral("nlNumItemVtaBol"), mes, sucursal),
                   deleteDocuments(QStringLiteral("VentasBoletas"), mes, sucursal),
                   deleteLastDay(42, mes, sucursal),
                   {QStringLiteral("DELETE FROM tbValoresMensuales WHERE nbLibro = 4 AND nMesWrk = ? "
                                   "AND nlNumItemSuc = ? AND sCampo IN ")
                        + inList(cuentas),
                    {mes, sucursal}}});
}

// Removes the returns only; the receipts of the same month and their counts are left as they are.
bool EliminarMesVtaDevolucion(int16_t mes, int32_t sucursal)
{
    return runAll({deleteMonth(QStringLiteral("VentasDevolucion"), QStringLiteral("VtaDevDetalle"),
                               QStringLiteral("nlNumItemVtaBol"), mes, sucursal),
                   deleteDocuments(QStringLiteral("VentasDevolucion"), mes, sucursal),
                   deleteLastDay(43, mes, sucursal)});
}

// No step for account lines is needed before the documents here, so the order of these two steps
// does not matter; the transaction still keeps them together.
bool EliminarMesGuiaDesp(int16_t mes, int32_t sucursal)
{
    return runAll(
        {deleteDocuments(QStringLiteral("VENTASGUIADESPACHO"), mes, sucursal), deleteLastDay(44, mes, sucursal)});
}

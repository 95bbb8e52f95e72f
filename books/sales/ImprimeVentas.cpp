// What the printed sales book reads from the books: the month sums that decide which amount columns a
// section prints, the document counts of the page count, and the rows of each section in print order
// (national 31, export 32, receipts 33, returns 34), each a single statement whose result stays readable
// while it is printed.

#include "books/sales/ImprimeVentas.h"

#include "books/sales/ColumnasLibroVentas.h"
#include "books/sales/SignoVentas.h"
#include "books/sales/internal/SalesCommon.h"
#include "books/store/BasesLibros.h"
#include "books/store/Referencias.h"
#include "common/Rut.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <string_view>

using vt::books::booksDatabase;

namespace {

// A column's value with Null as 0, so a row's sum never goes Null.
QString z(const char* columna) { return QStringLiteral("Coalesce(%1, 0)").arg(QLatin1String(columna)); }

// Opens a statement on the books database and shows its failure to the user, so callers just pass
// the false on. On failure rs is closed, which keeps a caller from reading rows of an earlier
// result.
bool openShown(vt::db::Recordset& rs, const QString& sql, const QVariantList& p)
{
    vt::db::Error err;
    rs = booksDatabase().openRecordset(sql, p, err);
    if (vt::books::sales::failed(err)) {
        rs.close();
        vt::books::sales::showListError(err);
        return false;
    }
    return true;
}

// Counts a table's rows for the month. An establishment of 0 or less means all of them: month 5
// with establishment 3 binds (5, 3) to two conditions, with establishment 0 just (5). Voided
// documents are counted too, since they still take up a printed line.
bool count(const char* tabla, const char* extra, double& cuenta, int16_t mes, int32_t sucursal)
{
    QString sql = QStringLiteral("SELECT Count(*) AS tVenta FROM %1 WHERE nMesWrk = ?").arg(QLatin1String(tabla));
    QVariantList p{mes};
    if (sucursal > 0) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        p << sucursal;
    }
    // The extra condition must begin with a space and " AND" and hold no placeholder, because no
    // value is bound for it.
    sql += QLatin1String(extra);
    vt::db::Recordset rs;
    if (!openShown(rs, sql, p))
        return false;
    cuenta = rs.eof() ? 0 : vt::books::sales::amountOf(rs.value(0));
    return true;
}

// The print order of a print book (3 national, 4 export, 5 receipts, 6 returns) lies in the
// definitions file: its rows enter the statement as values, as the CTE "O".
bool ordenCte(int16_t libro, QString& cte, QVariantList& p)
{
    // The definitions are read through another database object than the books, so the rows travel
    // as bound values: two rows give "VALUES (?, ?, ?),(?, ?, ?)" and six parameters, in the
    // column order of O.
    vt::db::Error err;
    auto rs = vt::books::definitionsDatabase().openRecordset(
        QStringLiteral("SELECT nbTipoDoc, nbOrdenImp, sDescripImpre FROM OrdenImpresion WHERE nbLibro = ?"), {libro},
        err);
    if (vt::books::sales::failed(err)) {
        vt::books::sales::showListError(err);
        return false;
    }
    QStringList filas;
    for (; !rs.eof(); rs.moveNext()) {
        filas << QStringLiteral("(?, ?, ?)");
        p << rs.value(0) << rs.value(1) << rs.value(2);
    }
    // VALUES without a row is not valid SQL, so an empty print order becomes a SELECT that returns
    // nothing. Sections that LEFT JOIN O still give their rows then, while those that INNER JOIN
    // it come out empty. The text ends after the closing parenthesis, so a body may go on with ",
    // V AS (...)" or directly with SELECT.
    cte = QStringLiteral("WITH O(nbTipoDoc, nbOrdenImp, sDescripImpre) AS (")
          + (filas.isEmpty() ? QStringLiteral("SELECT NULL, NULL, NULL WHERE 0")
                             : QStringLiteral("VALUES ") + filas.join(QLatin1Char(',')))
          + QStringLiteral(") ");
    return true;
}

// Opens a section's statement, and a second time for the second part of a two-part layout.
bool openSection(vt::db::Recordset& rs, int16_t libro, const QString& cuerpo, QVariantList p, int16_t tipoLayout,
                 vt::db::Recordset* rs2)
{
    QString cte;
    QVariantList todos;
    if (!ordenCte(libro, cte, todos)) {
        rs.close();
        return false;
    }
    // The print-order values go before the section's own because the CTE stands first in the text
    // and the placeholders are filled by position.
    todos += p;
    if (!openShown(rs, cte + cuerpo, todos))
        return false;
    // The second part gets its own recordset over the same text and values, so each part moves
    // through the rows independently. With tipoLayout 1, or without rs2, nothing is opened here.
    if (rs2 && tipoLayout > 1) {
        vt::db::Error err;
        *rs2 = booksDatabase().openRecordset(cte + cuerpo, todos, err);
    }
    return true;
}

// A Null flag falls to the ELSE and prints as a blank. The column name is bare: statements that
// use a table alias replace "bDocE" with the qualified name in a copy of this text.
const QString kDocE = QStringLiteral("CASE WHEN bDocE <> 0 THEN 'E' ELSE ' ' END");
// Gives day, month and two-digit year: 2024-03-05 becomes "05/03/24", the "24" being cut from
// "2024". QString::arg fills both %1 marks and leaves %d, %m and %Y alone, as they are not
// numbered. A Null date gives Null.
const QString kFecha = QStringLiteral("strftime('%d/%m/', %1) || substr(strftime('%Y', %1), 3, 2)");
// A number text padded to eleven digits; any other text, and a number of eleven digits or more, as it
// is. The padding is done on the text: read as an integer, a reference of twenty digits would overflow.
// ("@" stands for the column.)
const QString kOnce = QStringLiteral("CASE WHEN Trim(@) = '' OR Trim(@) GLOB '*[^0-9]*' THEN @ "
                                     "ELSE substr('00000000000' || Trim(@), -max(11, length(Trim(@)))) END");
// For "1234" the padded text is "000000000001234" and its last eleven characters are
// "00000001234". For "123456789012" the length 12 wins over 11, so no digit is cut off. "N-12"
// contains a non-digit and stays unchanged.
QString once(const char* columna) { return QString(kOnce).replace(QLatin1Char('@'), QLatin1String(columna)); }

// The national amounts with the sign of the document; the VAT less the withheld one, and the
// rebate the other way.
QString montosNacionales()
{
    // Builds one signed expression per entry of kColumnasNacionales, each named after its column,
    // so that the outer statements can pick them up by looping over the same list. A column added
    // to that list therefore reaches the sums and both national layouts together. The sign
    // expression refers to nbTipoDoc without an alias; a statement that joins another table has to
    // qualify it.
    QStringList s;
    for (const vt::books::sales::ColumnaLibroVentas& c : vt::books::sales::kColumnasNacionales) {
        // Wrapped in a string_view so that the comparisons below look at the characters, not at
        // pointers.
        const std::string_view campo = c.campo;
        // The difference is bracketed so that the sign applies to it as one amount: VAT 190 with
        // 57 withheld gives 133 before the sign. A Null withheld amount counts as 0 and leaves the
        // 190.
        if (campo == "ndIVA")
            s << vt::books::sales::montoConSignoVenta(QString(), QStringLiteral("(") + z("ndIVA")
                                                                     + QStringLiteral(" - ") + z("ndIVARetenido")
                                                                     + QStringLiteral(")"))
                     + QStringLiteral(" AS ndIVA");
        else if (campo == "ndRebaja65")
            s << QStringLiteral("-") + vt::books::sales::montoConSignoVenta(QString(), z(c.campo))
                     + QStringLiteral(" AS ndRebaja65");
        else
            s << vt::books::sales::montoConSignoVenta(QString(), z(c.campo)) + QStringLiteral(" AS ")
                     + QLatin1String(c.campo);
    }
    return s.join(QStringLiteral(", "));
}

// A national kind without a print-order row prints after the registered ones under its own name.
const QString kOrdenNac = QStringLiteral("Coalesce(O.nbOrdenImp, 100 + V.nbTipoDoc)");
// The built-in name serves both when O has no row for the kind and when the row's text is Null. A
// kind outside the list, such as 7, gets an empty text rather than Null, which matters because the
// detailed statement appends to it and a Null would wipe out the whole result.
const QString kNombreNac = QStringLiteral(
    "Coalesce(O.sDescripImpre, CASE V.nbTipoDoc WHEN 0 THEN 'Fact' WHEN 1 THEN 'Nota Déb' WHEN 2 THEN 'Nota Créd' "
    "WHEN 3 THEN 'Fact. Exen' WHEN 4 THEN 'Otros' WHEN 5 THEN 'Fact. Comp' WHEN 6 THEN 'Nota Créd. Vale' WHEN 8 "
    "THEN 'Fact. Inicio' ELSE '' END)");

} // namespace

// Returns a single row with one sum per national column, under the sumaMes names. Total gives 0
// where Sum would give Null, so a month without documents needs no special case. The amounts are
// added as stored, without the document's sign: an invoice and a credit note of 100 each, both
// stored as positive, make 200, so a column in use does not look empty because its documents
// offset each other.
bool SumarVtaNacMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    QStringList sumas;
    for (const vt::books::sales::ColumnaLibroVentas& c : vt::books::sales::kColumnasNacionales)
        sumas << QStringLiteral("Total(%1) AS %2").arg(QLatin1String(c.campo), QLatin1String(c.sumaMes));
    return openShown(rs,
                     QStringLiteral("SELECT ") + sumas.join(QStringLiteral(", "))
                         + QStringLiteral(" FROM VentasFacturaNac WHERE nMesWrk = ? AND bNula = 0 AND nlNumItemSuc = "
                                          "? AND nEstadoFact = 2"),
                     {mes, sucursal});
}

namespace {

// The month sums of the receipts' and returns' printed columns: gross, exempt and total.
QString sumaBoletas(int indice) { return QLatin1String(vt::books::sales::columnaDirectaBoletas(indice)->sumaMes); }

// The work table's column of a printed one.
QString campoBoletas(int indice, bool devoluciones)
{
    // The index has the same meaning as in sumaBoletas: 0 is the total, 1 the net plus other
    // taxes, 2 the exempt amount. The result is dereferenced unchecked, so pass no index that
    // columnaDirectaBoletas does not know.
    const auto* c = vt::books::sales::columnaDirectaBoletas(indice);
    return QLatin1String(devoluciones ? c->campoDevoluciones : c->campoBoletas);
}

} // namespace

// Each term of a row's sum is made non-Null first, since Total skips a Null row: net 1000, exempt
// 200 and Null other taxes give 1000 and a total of 1200, where a plain addition would lose the
// row. The single arg call fills in all six texts at once; %4 to %6 are result names, %1 to %3
// amounts.
bool SumarVtaBolMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return openShown(rs,
                     QStringLiteral("SELECT Total(ndTotExento) AS %4, Total(%1 + %2) AS %5, Total(ndIVA) AS "
                                    "ndTIVA, Total(%1 + %3 + %2) AS %6 FROM VentasBoletas WHERE nMesWrk = ? "
                                    "AND bNula = 0 AND nlNumItemSuc = ?")
                         .arg(z("ndTotNeto"), z("ndTotOtrosImpto"), z("ndTotExento"), sumaBoletas(2), sumaBoletas(1),
                              sumaBoletas(0)),
                     {mes, sucursal});
}

// A Null bNula counts as not voided, the same test that returns() applies to its rows. The total
// here also includes ndIVA and ndIvaIrrecuperable, which the row total of returns() leaves out, so
// the two figures are not interchangeable.
bool SumarVtaDevMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    // A voided return prints at zero, so it switches on no column either.
    return openShown(rs,
                     QStringLiteral("SELECT Total(ndTotExento) AS %6, Total(%1 + %2) AS %7, Total(ndIVA) AS "
                                    "ndTIVA, Total(ndIvaIrrecuperable) AS ndTIVAIrrecuperable, Total(%3 + %1 + %4 + "
                                    "%5 + %2) AS %8 FROM VentasDevolucion WHERE nMesWrk = ? AND "
                                    "Coalesce(bNula, 0) = 0 AND nlNumItemSuc = ?")
                         .arg(z("ndTotNeto"), z("ndTotOtrosImpto"), z("ndTotExento"), z("ndIVA"),
                              z("ndIvaIrrecuperable"), sumaBoletas(2), sumaBoletas(1), sumaBoletas(0)),
                     {mes, sucursal});
}

// Uses the same nEstadoFact condition as SumarVtaNacMes and the detailed national rows, so that
// the page count rests on the documents that section prints. Changing the condition in one place
// means changing it in all three.
bool ContarVtaNacMes(double& cuenta, int16_t mes, int32_t sucursal)
{
    return count("VentasFacturaNac", " AND nEstadoFact = 2", cuenta, mes, sucursal);
}
bool ContarVtaExpMes(double& cuenta, int16_t mes, int32_t sucursal)
{
    return count("VentasFacturaExp", "", cuenta, mes, sucursal);
}
bool ContarVtaBolMes(double& cuenta, int16_t mes, int32_t sucursal)
{
    return count("VentasBoletas", "", cuenta, mes, sucursal);
}
bool ContarVtaDevMes(double& cuenta, int16_t mes, int32_t sucursal)
{
    return count("VentasDevolucion", "", cuenta, mes, sucursal);
}

// Takes the section numbers 31 to 34. Any other number returns false without touching cuenta and
// without a message, unlike a failed query, which has already been shown.
bool ContarVtaSeccionMes(int16_t seccion, double& cuenta, int16_t mes, int32_t sucursal)
{
    switch (seccion) {
    case 31: return ContarVtaNacMes(cuenta, mes, sucursal);
    case 32: return ContarVtaExpMes(cuenta, mes, sucursal);
    case 33: return ContarVtaBolMes(cuenta, mes, sucursal);
    case 34: return ContarVtaDevMes(cuenta, mes, sucursal);
    default: return false;
    }
}

// Works in two steps: V computes the signed amounts and the printed RUT for each document of the
// month, and the outer statement blanks the voided ones and adds the print order. A document whose
// RUT is not in mPersonas is kept with an empty name, thanks to the LEFT JOIN.
bool ArmarImpVentaNacDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                               vt::db::Recordset& rs2)
{
    const QString rut = vt::rutPrintedSql(QStringLiteral("N.sRut"));
    // A voided document keeps its line, with number and date, but its amounts become 0, its RUT
    // "NULA" and its name a blank.
    QString nulos;
    for (const auto& c : vt::books::sales::kColumnasNacionales)
        nulos += QStringLiteral(", CASE WHEN V.bNula <> 0 THEN 0 ELSE V.%1 END AS %1").arg(QLatin1String(c.campo));
    // Begins with a comma because the O definition comes before it in the same WITH. The bare
    // nbOrdenImp in the ORDER BY is the result's alias, so kinds without a print-order row sort by
    // their substitute: kind 3 by 103. Within a day, numbers sort by value, 9 before 10; the text
    // then settles ties such as "10" and "010".
    const QString cuerpo =
        QStringLiteral(", V AS (SELECT N.nbTipoDoc, ")
        + QString(kDocE).replace(QStringLiteral("bDocE"), QStringLiteral("N.bDocE"))
        + QStringLiteral(" AS cDocE, N.nlNumDocTxt AS nlNumDoc, N.dtFechaDoc, N.bNula, Coalesce(P.sNombre, '') AS "
                         "sNombre, ")
        + rut + QStringLiteral(" AS sRutFmt, ")
        + QString(montosNacionales()).replace(QStringLiteral("nbTipoDoc"), QStringLiteral("N.nbTipoDoc"))
        + QStringLiteral(" FROM VentasFacturaNac AS N LEFT JOIN mPersonas AS P ON N.sRut = P.sRut WHERE N.nMesWrk = "
                         "? AND N.nlNumItemSuc = ? AND N.nEstadoFact = 2) "
                         "SELECT V.nbTipoDoc, V.cDocE, V.nlNumDoc, V.dtFechaDoc, CASE WHEN V.bNula <> 0 THEN 'NULA' "
                         "ELSE V.sRutFmt END AS sRut, CASE WHEN V.bNula <> 0 THEN ' ' ELSE V.sNombre END AS sNombre")
        + nulos + QStringLiteral(", ") + kOrdenNac + QStringLiteral(" AS nbOrdenImp, ") + kNombreNac
        + QStringLiteral(" || '.' || V.cDocE AS sTipoDoc FROM V LEFT JOIN O ON V.nbTipoDoc = O.nbTipoDoc ORDER BY "
                         "nbOrdenImp, V.dtFechaDoc, CAST(V.nlNumDoc AS INTEGER), V.nlNumDoc");
    return openSection(rs, 3, cuerpo, {mes, sucursal}, tipoLayout, &rs2);
}

// Unlike the detailed rows, these carry bNula as a column and keep the amounts of V as they are,
// and the number column is called nlNumDoctxt instead of nlNumDoc. There is also no nEstadoFact
// condition here.
bool ArmarImpVentaNacTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                                vt::db::Recordset& rs2)
{
    QString montos;
    for (const auto& c : vt::books::sales::kColumnasNacionales)
        montos += QStringLiteral(", V.") + QLatin1String(c.campo);
    // A stored number of "0" marks an entry without a document number of its own and is printed as
    // "Totalizado". V reads from one table, so the bare nbTipoDoc inside the amounts needs no
    // alias.
    const QString cuerpo =
        QStringLiteral(", V AS (SELECT nbTipoDoc, CASE WHEN Trim(nlNumDocTxt) = '0' THEN 'Totalizado' ELSE "
                       "nlNumDocTxt END AS nlNumDoctxt, dtFechaDoc, bNula, ' ' AS sNombre, ")
        + montosNacionales()
        + QStringLiteral(" FROM VentasFacturaNac WHERE nMesWrk = ? AND nlNumItemSuc = ?) SELECT V.nbTipoDoc, "
                         "V.nlNumDoctxt, V.dtFechaDoc, V.bNula, V.sNombre")
        + montos + QStringLiteral(", ") + kOrdenNac + QStringLiteral(" AS nbOrdenImp, ") + kNombreNac
        + QStringLiteral(" AS sTipoDoc FROM V LEFT JOIN O ON V.nbTipoDoc = O.nbTipoDoc ORDER BY nbOrdenImp, "
                         "V.dtFechaDoc");
    return openSection(rs, 3, cuerpo, {mes, sucursal}, tipoLayout, &rs2);
}

namespace {

// The export's amount the direct print shows, signed, as its work table's column.
QString montoExportacion()
{
    // The expression refers to X, so a statement using it must give VentasFacturaExp that alias.
    // The amount is read under one name (columna) and returned under another (campoDirecto).
    const auto& c = vt::books::sales::columnaDirectaExportacion();
    return vt::books::sales::montoConSignoVenta(QStringLiteral("X"),
                                                QStringLiteral("Coalesce(X.%1, 0)").arg(QLatin1String(c.columna)))
           + QStringLiteral(" AS ") + QLatin1String(c.campoDirecto);
}

} // namespace

// Same two steps as the national detail, with the reference data joined in. O is an INNER JOIN
// here, so an export kind without a print-order row is not returned at all, whereas a national one
// is.
bool ArmarImpVentaExpDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    // Kinds 1 and 2 get a blank in the shipping and declaration columns, whatever is stored in
    // them.
    auto nota = [](const QString& valor) {
        return QStringLiteral("CASE WHEN X.nbTipoDoc IN (1, 2) THEN ' ' ELSE ") + valor + QStringLiteral(" END");
    };
    // Applied in the outer statement, on top of the result of nota, so a voided document shows
    // blanks in these columns for every kind. Its "NULA" mark goes into sRefExp, as this section
    // has no RUT column.
    auto nula = [](const char* columna) {
        return QStringLiteral("CASE WHEN V.bNula <> 0 THEN ' ' ELSE V.%1 END AS %1").arg(QLatin1String(columna));
    };
    // A reference number that meets the sqlNumRefGenerado condition is returned as an empty text,
    // so it does not appear on paper. The order matches the national detail: print order, date,
    // number by value, then number as text.
    const QString cuerpo =
        QStringLiteral(", V AS (SELECT X.nbTipoDoc, X.nlNumDocTxt AS nlNumDoc, X.dtFechaDoc, X.bNula, R.sNombre, ")
        + nota(once("X.sNumConocExp")) + QStringLiteral(" AS sNumConocExp, ")
        + nota(QString(kFecha).arg(QStringLiteral("X.dtConocExp"))) + QStringLiteral(" AS sConocExp, ")
        + nota(QString(kFecha).arg(QStringLiteral("X.dtCumplido"))) + QStringLiteral(" AS sCumplido, ")
        + nota(once("X.sNumDeclaExp")) + QStringLiteral(" AS sNumDeclaExp, ")
        + nota(QString(kFecha).arg(QStringLiteral("X.dtDeclaExp"))) + QStringLiteral(" AS sDeclaExp, CASE WHEN ")
        + sqlNumRefGenerado(QStringLiteral("R.sNumRef")) + QStringLiteral(" THEN '' ELSE R.sNumRef END AS sRefExp, ")
        + montoExportacion()
        + QStringLiteral(" FROM VentasFacturaExp AS X LEFT JOIN ReferenciaExp AS R ON "
                         "X.nlNumItemRefExp = R.nlNumItem WHERE X.nMesWrk = ? AND X.nlNumItemSuc = ?) SELECT "
                         "V.nbTipoDoc, V.nlNumDoc, V.dtFechaDoc, CASE WHEN V.bNula <> 0 THEN 'NULA' ELSE V.sRefExp END "
                         "AS sRefExp, ")
        + QStringList{nula("sNombre"),   nula("sNumConocExp"), nula("sConocExp"),
                      nula("sCumplido"), nula("sNumDeclaExp"), nula("sDeclaExp")}
              .join(QStringLiteral(", "))
        + QStringLiteral(", CASE WHEN V.bNula <> 0 THEN 0 ELSE V.%1 END AS %1, O.nbOrdenImp, ")
              .arg(QLatin1String(vt::books::sales::columnaDirectaExportacion().campoDirecto))
        + QStringLiteral("O.sDescripImpre AS sTipoDoc FROM V INNER JOIN O ON V.nbTipoDoc = O.nbTipoDoc ORDER BY "
                         "O.nbOrdenImp, V.dtFechaDoc, CAST(V.nlNumDoc AS INTEGER), V.nlNumDoc");
    // The export section has a single part, hence layout 1 and no second recordset.
    return openSection(rs, 4, cuerpo, {mes, sucursal}, 1, nullptr);
}

bool ArmarImpVentaExpTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    // Begins with SELECT, not a comma, as O is the only CTE it needs. The blank columns repeat
    // names of the detailed rows, so code that reads those names finds them in both results;
    // sRefExp is not among them.
    const QString cuerpo =
        QStringLiteral("SELECT X.nbTipoDoc, CASE WHEN Trim(X.nlNumDocTxt) = '0' THEN 'Totalizado' ELSE X.nlNumDocTxt "
                       "END AS nlNumDoc, X.dtFechaDoc, X.bNula, ' ' AS sNombre, ' ' AS sNumConocExp, ' ' AS "
                       "sConocExp, ' ' AS sCumplido, ' ' AS sNumDeclaExp, ' ' AS sDeclaExp, ")
        + montoExportacion()
        + QStringLiteral(", O.nbOrdenImp, O.sDescripImpre AS sTipoDoc FROM VentasFacturaExp AS X "
                         "INNER JOIN O ON X.nbTipoDoc = O.nbTipoDoc WHERE X.nMesWrk = ? AND X.nlNumItemSuc = ? ORDER "
                         "BY O.nbOrdenImp, X.dtFechaDoc");
    return openSection(rs, 4, cuerpo, {mes, sucursal}, 1, nullptr);
}

namespace {

// The receipts of the month; detailed rows carry their range, totalized ones "Totalizado".
bool receipts(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout, vt::db::Recordset& rs2,
              bool detallado)
{
    // Wraps the whole sum in the CASE, so a voided receipt keeps its line with every amount at 0.
    auto monto = [](const QString& valor, const QString& nombre) {
        return QStringLiteral("CASE WHEN B.bNula <> 0 THEN 0 ELSE %1 END AS %2").arg(valor, nombre);
    };
    // With net 1000, exempt 200 and other taxes 50, the columns are 1050, 200 and a total of 1250.
    // The VAT has its own column and is not added to the total.
    const QString montos =
        QStringList{monto(z("B.ndTotNeto") + QStringLiteral(" + ") + z("B.ndTotOtrosImpto"), campoBoletas(1, false)),
                    monto(z("B.ndTotExento"), campoBoletas(2, false)), monto(z("B.ndIVA"), QStringLiteral("ndTIVA")),
                    monto(z("B.ndTotNeto") + QStringLiteral(" + ") + z("B.ndTotExento") + QStringLiteral(" + ")
                              + z("B.ndTotOtrosImpto"),
                          campoBoletas(0, false))}
            .join(QStringLiteral(", "));
    // The detailed variant has bNula as an extra column in front, so the columns after it stand
    // one position later than in the totalized one. Reading by name works for both.
    const QString rango = detallado ? QStringLiteral("B.bNula, B.sCaja, B.nlBoletaIni AS sDesde, B.nlBoletaFin AS "
                                                     "sHasta")
                                    : QStringLiteral("B.sCaja, 'Totalizado' AS sDesde, '' AS sHasta");
    // A detailed receipt of a sale type without a print-order row still prints, without a type text.
    const QString cuerpo =
        QStringLiteral("SELECT B.nbTipoVta, B.dtFechaDoc, ") + rango + QStringLiteral(", ")
        + QString(kDocE).replace(QStringLiteral("bDocE"), QStringLiteral("B.bDocE")) + QStringLiteral(" AS cDocE, ")
        + montos
        + (detallado ? QStringLiteral(", O.nbOrdenImp, Coalesce(O.sDescripImpre, '') AS sTipoBol FROM VentasBoletas "
                                      "AS B LEFT JOIN O ON B.nbTipoVta = O.nbTipoDoc")
                     : QStringLiteral(", O.nbOrdenImp, O.sDescripImpre AS sTipoBol FROM VentasBoletas AS B INNER "
                                      "JOIN O ON B.nbTipoVta = O.nbTipoDoc"))
        + QStringLiteral(" WHERE B.nMesWrk = ? AND B.nlNumItemSuc = ? ORDER BY B.dtFechaDoc, B.sCaja, O.nbOrdenImp")
        + (detallado ? QStringLiteral(", B.nlBoletaIni") : QString());
    // Receipts sort by date and register first and by print order after that, unlike the other
    // sections, where the print order leads. In the detail, a sale type without a print-order row
    // has a Null order, which SQLite places before the others of the same date and register.
    return openSection(rs, 5, cuerpo, {mes, sucursal}, tipoLayout, &rs2);
}

// The returns of the month by age class; a voided one prints at zero.
bool returns(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout, vt::db::Recordset& rs2,
             bool detallado)
{
    // bNula may be Null in the returns; it is taken as 0, so such a row keeps its amounts.
    auto monto = [](const QString& valor, const QString& nombre) {
        return QStringLiteral("CASE WHEN Coalesce(D.bNula, 0) <> 0 THEN 0 ELSE %1 END AS %2").arg(valor, nombre);
    };
    // The other taxes appear twice: within the net column and alone as ndILA. Net 1000 with other
    // taxes 100 gives 1100, 100 and a total of 1100, so adding up the printed columns does not
    // give the total.
    const QString montos =
        QStringList{monto(z("D.ndTotExento"), campoBoletas(2, true)),
                    monto(z("D.ndTotNeto") + QStringLiteral(" + ") + z("D.ndTotOtrosImpto"), campoBoletas(1, true)),
                    monto(z("D.ndIVA"), QStringLiteral("ndIVA")),
                    monto(z("D.ndTotOtrosImpto"), QStringLiteral("ndILA")),
                    monto(z("D.ndIvaIrrecuperable"), QStringLiteral("ndIvaIrrecuperable")),
                    monto(z("D.ndTotNeto") + QStringLiteral(" + ") + z("D.ndTotExento") + QStringLiteral(" + ")
                              + z("D.ndTotOtrosImpto"),
                          campoBoletas(0, true))}
            .join(QStringLiteral(", "));
    // A return refers to one receipt, so its number serves as both ends of the range that the
    // receipts section prints.
    const QString rango = detallado ? QStringLiteral("'' AS sCaja, D.nlNumBoleta AS sDesde, D.nlNumBoleta AS sHasta")
                                    : QStringLiteral("' ' AS sCaja, 'Totalizado' AS sDesde, '' AS sHasta");
    // For this book the nbTipoDoc of O holds the value compared with niMesDev, not with the sale
    // type. As it is an INNER JOIN, a return whose niMesDev has no print-order row is left out.
    const QString cuerpo =
        QStringLiteral("SELECT D.nbTipoVta, D.dtFechaDoc, D.niMesDev, ") + rango + QStringLiteral(", ")
        + QString(kDocE).replace(QStringLiteral("bDocE"), QStringLiteral("D.bDocE")) + QStringLiteral(" AS cDocE, ")
        + montos
        + QStringLiteral(", O.nbOrdenImp, O.sDescripImpre AS sTipoBol FROM VentasDevolucion AS D INNER JOIN O ON "
                         "D.niMesDev = O.nbTipoDoc WHERE D.nMesWrk = ? AND D.nlNumItemSuc = ? ORDER BY O.nbOrdenImp, "
                         "D.dtFechaDoc")
        + (detallado ? QStringLiteral(", D.nlNumBoleta") : QString());
    return openSection(rs, 6, cuerpo, {mes, sucursal}, tipoLayout, &rs2);
}

} // namespace

// The detailed and totalized entry points differ just in the last argument, so a change to
// receipts() affects both layouts.
bool ArmarImpVentaBolDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                               vt::db::Recordset& rs2)
{
    return receipts(rs, mes, sucursal, tipoLayout, rs2, true);
}
bool ArmarImpVentaBolTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                                vt::db::Recordset& rs2)
{
    return receipts(rs, mes, sucursal, tipoLayout, rs2, false);
}
// Shares returns() with the totalized variant below; the flag selects the receipt number instead
// of "Totalizado" and adds that number as the last sort key.
bool ArmarImpVentaDevDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                               vt::db::Recordset& rs2)
{
    return returns(rs, mes, sucursal, tipoLayout, rs2, true);
}
bool ArmarImpVentaDevTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoLayout,
                                vt::db::Recordset& rs2)
{
    return returns(rs, mes, sucursal, tipoLayout, rs2, false);
}

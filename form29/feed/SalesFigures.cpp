// The sales figures of a month (gF29Ventas, session/FeedState.h) from the sales books: receipts and
// returns, national invoices and notes by activity class, exempt sales, sales with withheld VAT, exports,
// the margin-concept sales typed into the Form 29, the other taxes, and the withheld-VAT counts and sums of
// national documents.

#include "form29/feed/SalesFigures.h"

#include "books/store/BasesLibros.h"
#include "books/store/Establecimientos.h"
#include "books/store/ValoresMensuales.h"
#include "form29/F29Base.h"
#include "form29/feed/internal/FeedDb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/BooksState.h"
#include "session/FeedState.h"
#include "session/Period.h"

#include <array>
#include <cmath>
#include <map>
#include <vector>

using vt::feed::num;
using vt::feed::sqlInt;

namespace {

using Field = double F29Ventas::*;
using ClassFields = std::array<Field, 4>;

// Pastes the four class suffixes onto a field stem, so VT_CLASSES(ndDocBol) yields ndDocBolCP,
// ndDocBolSP, ndDocBolTA and ndDocBolAM. The position in the array is the nbActiv value of the
// books, 0 to 3; changing the order here would move amounts from one class to another.
#define VT_CLASSES(f)                                                                                                  \
    ClassFields { &F29Ventas::f##CP, &F29Ventas::f##SP, &F29Ventas::f##TA, &F29Ventas::f##AM }
// Here the class suffix comes before _NG, as in ndDocFacCP_NG. Class order is that of VT_CLASSES.
#define VT_CLASSES_NG(f)                                                                                               \
    ClassFields { &F29Ventas::f##CP_NG, &F29Ventas::f##SP_NG, &F29Ventas::f##TA_NG, &F29Ventas::f##AM_NG }

// Must keep the order of VT_CLASSES: the same index picks both the figure and the stored monthly
// value, as in ndNumDocBol + TA for class 2.
const char* const kSuffix[] = {"CP", "SP", "TA", "AM"};

// Gives a reference into the shared gF29Ventas, so callers assign, add or pass it as an output
// argument. The index is not checked; it must be 0 to 3, which validClass ensures for values read
// from a query.
double& at(const ClassFields& fields, int clase) { return gF29Ventas.*fields[size_t(clase)]; }

// Zeroes whole groups before a sum. The grouped queries touch just the classes that return a row,
// so without this a class with no documents would keep the amount of the previous run.
void clear(std::initializer_list<ClassFields> groups)
{
    for (const ClassFields& g : groups)
        for (int c = 0; c < 4; ++c)
            at(g, c) = 0;
}

// Accepts a value that converts to an integer from 0 to 3. Anything else drops its row, because
// the class is then used as an array index. clase is overwritten even when the answer is false.
bool validClass(const QVariant& v, int& clase)
{
    bool ok = false;
    clase = v.toInt(&ok);
    return ok && clase >= 0 && clase <= 3;
}

// The part of a figure kept as a monthly value instead of as book rows. The result is whatever
// SumaValorMensual leaves in a total that starts at 0; no failure is reported to the caller.
double stored(int16_t alcance, int16_t nMes, int32_t suc, const QString& campo)
{
    double total = 0;
    SumaValorMensual(alcance, 4, nMes, suc, campo, total, 0);
    return total;
}

// A count joined to the month's establishment details; false after a failure (shown).
bool detailCount(int16_t nMes, const QString& sql, double& cantidad)
{
    vt::db::Error err;
    // The view for nMes is set up before the query that joins TbDetSucVta. Being declared before
    // the recordset, it is also destroyed after it, so keep this order of declarations.
    vt::feed::DetailsView vista(nMes, err);
    if (!vista.ok()) {
        vt::feed::showInfoError(err);
        return false;
    }
    vt::db::Recordset rs;
    if (!vt::feed::openBooks(rs, sql, err)) {
        vt::feed::showInfoError(err);
        return false;
    }
    // An empty result counts as 0. On the failure paths above cantidad is not written, which is
    // why callers set it to 0 before calling.
    cantidad = rs.eof() ? 0 : num(rs.value(QStringLiteral("nCantidad")));
    return true;
}

// The same count for the four classes at once (a query grouped by nbActiv, class in column 0).
bool detailCountByClass(int16_t nMes, const QString& sql, std::array<double, 4>& cantidades)
{
    // Filled before anything can fail, so after an error the caller holds four zeros and not old
    // counts. Classes without a row also stay at 0.
    cantidades.fill(0);
    vt::db::Error err;
    vt::feed::DetailsView vista(nMes, err);
    if (!vista.ok()) {
        vt::feed::showInfoError(err);
        return false;
    }
    vt::db::Recordset rs;
    if (!vt::feed::openBooks(rs, sql, err)) {
        vt::feed::showInfoError(err);
        return false;
    }
    for (; !rs.eof(); rs.moveNext()) {
        int clase = 0;
        if (validClass(rs.value(0), clase))
            cantidades[size_t(clase)] = num(rs.value(QStringLiteral("nCantidad")));
    }
    return true;
}

// A grouped query by nbActiv; `fila` receives the class and the recordset of each valid row.
// False after a failure (shown in an information box).
template <class Row>
bool byClass(const QString& sql, Row&& fila)
{
    vt::db::Error err;
    vt::db::Recordset rs;
    if (!vt::feed::openBooks(rs, sql, err)) {
        vt::feed::showInfoError(err);
        return false;
    }
    // A failed query has already returned, so fila runs for rows of a successful one alone and the
    // figures it would write stay as they were. Callers use the false result to stop, since their
    // later steps build on these amounts.
    for (; !rs.eof(); rs.moveNext()) {
        int clase = 0;
        if (validClass(rs.value(QStringLiteral("nbActiv")), clase))
            fila(clase, rs);
    }
    return true;
}

// --- receipts ---------------------------------------------------------------------------------

const QString B = QStringLiteral("VentasBoletas.");
const QString D = QStringLiteral("VentasDevolucion.");

} // namespace

// Counts receipts of one class, or of all with nbActiv -1. The count is a sum of niCantidad,
// because one row can stand for several receipts; type 3 sums ndCantVCPME instead. Stored monthly
// counts take part for types 0 and 2. After a failed query cantidad is 0.
void CuentaBoletas(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t nbActiv, double& cantidad,
                   int16_t nbTipoVta)
{
    cantidad = 0;
    // The entry mode is that of the establishment and month open in the books session, not of the
    // arguments nlNumItemSuc and nMes.
    const int16_t modo = TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 42);
    QString sql = QStringLiteral("SELECT SUM(") + B
                  + (nbTipoVta == 3 ? QStringLiteral("ndCantVCPME") : QStringLiteral("niCantidad"))
                  + QStringLiteral(") AS nCantidad FROM VentasBoletas INNER JOIN TbDetSucVta ON ") + B
                  + QStringLiteral("nlNumItemSuc = TbDetSucVta.nlNumItemSuc WHERE ") + B + QStringLiteral("nMesWrk = ")
                  + sqlInt(nMes) + QStringLiteral(" AND ") + B + QStringLiteral("bNula = 0");
    // Type 2 is not looked up in nbTipoVta: it takes the rows with an exempt amount, whatever
    // their type. A type 0 row that also has an exempt amount therefore enters both the type 0 and
    // the type 2 count.
    sql += nbTipoVta == 2 ? QStringLiteral(" AND ") + B + QStringLiteral("ndTotExento > 0")
                          : QStringLiteral(" AND ") + B + QStringLiteral("nbTipoVta = ") + sqlInt(nbTipoVta);
    sql += vt::feed::scopeCondition(alcance, B + QStringLiteral("nlNumItemSuc"), nlNumItemSuc);
    if (nbActiv != -1)
        sql += QStringLiteral(" AND ") + B + QStringLiteral("nbActiv = ") + sqlInt(nbActiv);
    if (!detailCount(nMes, sql, cantidad))
        return;
    // Types 1 and 3 have no stored counts, so the sum over the rows is final.
    if (nbTipoVta != 0 && nbTipoVta != 2)
        return;
    const QString nombre = nbTipoVta == 0 ? QStringLiteral("ndNumDocBol") : QStringLiteral("ndNumDocBEx");
    auto sumaCuatro = [&] {
        double s = 0;
        for (const char* suf : kSuffix)
            s += stored(alcance, nMes, nlNumItemSuc, nombre + QLatin1String(suf));
        return s;
    };
    if (nbActiv == -1) {
        if (modo != 1)
            cantidad += sumaCuatro();
    } else if (modo == 1) {
        // In this mode the stored count replaces the rows' count and is not added to it, unless it
        // is 0 while rows exist. Rows 5 and stored 8 give 8; rows 5 and stored 0 give 5; rows 0
        // and stored 0 give 0. The mask keeps the suffix index within 0 to 3.
        const double s = stored(alcance, nMes, nlNumItemSuc, nombre + QLatin1String(kSuffix[nbActiv & 3]));
        if (cantidad <= 0 || s != 0)
            cantidad = s;
    } else {
        cantidad += sumaCuatro();
    }
}

// Counts rows, one per return, unlike receipts, where a row carries its own quantity. Void returns
// are left out and no stored count is added. With nbActiv -1 all classes count, and a failure
// leaves 0.
void CuentaDevoluciones(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t nbActiv, double& cantidad,
                        int16_t nbTipoVta)
{
    cantidad = 0;
    QString sql = QStringLiteral("SELECT count(") + D
                  + QStringLiteral("nlNumItem) AS nCantidad FROM VentasDevolucion INNER JOIN TbDetSucVta ON ") + D
                  + QStringLiteral("nlNumItemSuc = TbDetSucVta.nlNumItemSuc WHERE ") + D + QStringLiteral("nMesWrk = ")
                  + sqlInt(nMes) + QStringLiteral(" AND ") + D + QStringLiteral("bNula = 0 AND ") + D
                  + QStringLiteral("nbTipoVta = ") + sqlInt(nbTipoVta)
                  + vt::feed::scopeCondition(alcance, D + QStringLiteral("nlNumItemSuc"), nlNumItemSuc);
    if (nbActiv != -1)
        sql += QStringLiteral(" AND ") + D + QStringLiteral("nbActiv = ") + sqlInt(nbActiv);
    detailCount(nMes, sql, cantidad);
}

// Works in a fixed order: counts, receipt amounts, type 3 amounts, returns subtracted from the
// receipts, then the conversion to net and the clearing of counts without an amount. Each query
// depends on the one before it, so a failure ends the method and leaves what was written so far.
void VentasBoletasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    const auto docBol = VT_CLASSES(ndDocBol), monBol = VT_CLASSES(ndMonBol), impBol = VT_CLASSES(ndImpBol);
    const auto docV = VT_CLASSES(ndDocVcpme), monV = VT_CLASSES(ndMonVcpme), impV = VT_CLASSES(ndImpVcpme);
    for (int16_t c = 0; c < 4; ++c) {
        double boletas = 0, menores = 0, vales = 0;
        CuentaBoletas(alcance, nMes, nlNumItemSuc, c, boletas, 0);
        CuentaBoletas(alcance, nMes, nlNumItemSuc, c, menores, 1);
        // The receipts count joins types 0 and 1, while type 3 has its own figures. The amounts
        // below are split the same way, by nbTipoVta <> 3 and nbTipoVta = 3.
        at(docBol, c) = boletas + menores;
        CuentaBoletas(alcance, nMes, nlNumItemSuc, c, vales, 3);
        at(docV, c) = vales;
        if (c == 0) {
            double devoluciones = 0;
            CuentaDevoluciones(alcance, nMes, nlNumItemSuc, 0, devoluciones, 0);
            // Returns lower the count in class 0 alone, and the result does not go below 1: 10
            // receipts less 3 returns give 7, and 3 less 5 give 1. With no receipts at all this
            // also gives 1, which the last loop sets back to 0 when the class has no amount.
            const double n = at(docBol, 0) - devoluciones;
            at(docBol, 0) = n < 1 ? 1 : n;
        }
    }
    const QString scope = vt::feed::scopeCondition(alcance, QStringLiteral("nlNumItemSuc"), nlNumItemSuc);
    const QString ventas = QStringLiteral("SELECT nbActiv, SUM(ndTotNeto) AS ndMonAfe, SUM(ndIVA) AS ndMonIva FROM "
                                          "VentasBoletas WHERE nMesWrk = ")
                           + sqlInt(nMes) + QStringLiteral(" AND bNula = 0");
    const QString grupo = QStringLiteral(" GROUP BY nbActiv HAVING SUM(ndIVA) > 0");
    if (!byClass(ventas + QStringLiteral(" AND nbTipoVta <> 3 AND ndIVA > 0") + scope + grupo,
                 [&](int c, const vt::db::Recordset& rs) {
                     at(monBol, c) = num(rs.value(QStringLiteral("ndMonAfe")));
                     at(impBol, c) = num(rs.value(QStringLiteral("ndMonIva")));
                 }))
        return;
    if (!byClass(ventas + QStringLiteral(" AND nbTipoVta = 3 AND ndIVA > 0") + scope + grupo,
                 [&](int c, const vt::db::Recordset& rs) {
                     at(monV, c) = num(rs.value(QStringLiteral("ndMonAfe")));
                     at(impV, c) = num(rs.value(QStringLiteral("ndMonIva")));
                 }))
        return;
    double ivaDevCP = 0;
    if (!byClass(QStringLiteral("SELECT nbActiv, SUM(ndTotNeto) AS ndMonAfe, SUM(ndIVA) AS ndMonIva FROM "
                                "VentasDevolucion WHERE nMesWrk = ")
                     + sqlInt(nMes) + QStringLiteral(" AND bNula = 0 AND (ndIVA > 0 OR ndIvaIrrecuperable > 0)") + scope
                     + QStringLiteral(" GROUP BY nbActiv"),
                 [&](int c, const vt::db::Recordset& rs) {
                     const double iva = num(rs.value(QStringLiteral("ndMonIva")));
                     // Runs after the receipts query because that one assigns and this one
                     // subtracts; the other way round the returns would be overwritten. A class
                     // with returns but no receipts becomes negative here.
                     at(monBol, c) -= num(rs.value(QStringLiteral("ndMonAfe")));
                     at(impBol, c) -= iva;
                     // Remembers whether class 0 had returns with VAT, which decides below how its
                     // net amount is worked out.
                     if (c == 0)
                         ivaDevCP = iva;
                 }))
        return;
    for (int c = 0; c < 4; ++c) {
        // Up to here monBol holds an amount that includes VAT. Class 0 without VAT on its returns
        // is divided by 1.19, so 11900 becomes 10000; in the other cases the VAT sum is
        // subtracted, so 11900 with VAT 1900 also becomes 10000. The VAT must already be net of
        // returns.
        if (c == 0 && ivaDevCP <= 0)
            at(monBol, 0) = std::fabs(at(monBol, 0)) / 1.19;
        else
            at(monBol, c) = std::fabs(at(monBol, c)) - std::fabs(at(impBol, c));
        at(monV, c) = std::fabs(at(monV, c) - at(impV, c));
    }
    // Has to come last: the net amount is final only now, and the lower limit of 1 above can leave
    // a count in a class that sold nothing.
    for (int c = 0; c < 4; ++c)
        if (at(monBol, c) == 0)
            at(docBol, c) = 0;
}

void VentasBoletasExentasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    const auto doc = VT_CLASSES(ndDocBEx), mon = VT_CLASSES(ndMonBEx);
    clear({doc, mon});
    // The count goes straight into the figure by reference. Type 2 makes CuentaBoletas select by
    // the exempt amount, which matches the sums below.
    for (int16_t c = 0; c < 4; ++c)
        CuentaBoletas(alcance, nMes, nlNumItemSuc, c, at(doc, c), 2);
    // The same condition serves both tables, so its columns carry no table prefix. HAVING keeps
    // out classes whose exempt amounts do not add up above 0, separately for receipts and for
    // returns.
    const QString cond = QStringLiteral(" WHERE nMesWrk = ") + sqlInt(nMes) + QStringLiteral(" AND bNula = 0")
                         + vt::feed::scopeCondition(alcance, QStringLiteral("nlNumItemSuc"), nlNumItemSuc)
                         + QStringLiteral(" GROUP BY nbActiv HAVING SUM(ndTotExento) > 0");
    if (!byClass(QStringLiteral("SELECT nbActiv, SUM(ndTotExento) AS ndTotalDoc FROM VentasBoletas") + cond,
                 [&](int c, const vt::db::Recordset& rs) { at(mon, c) = num(rs.value(QStringLiteral("ndTotalDoc"))); }))
        return;
    if (!byClass(
            QStringLiteral("SELECT nbActiv, SUM(ndTotExento) AS dMonExento FROM VentasDevolucion") + cond,
            [&](int c, const vt::db::Recordset& rs) { at(mon, c) -= num(rs.value(QStringLiteral("dMonExento"))); }))
        return;
    // When returns cancel the receipts, for example 5000 against 5000, the amount is exactly 0 and
    // the count is cleared with it.
    for (int c = 0; c < 4; ++c)
        if (at(mon, c) == 0)
            at(doc, c) = 0;
}

// --- national documents -------------------------------------------------------------------------

namespace {

const QString N = QStringLiteral("VentasFacturaNac.");

// The stored count names of a type, flag and switch, one per class; empty for none.
QString storedName(int16_t tipo, uint8_t flag, bool inmueble, int clase)
{
    const QString suf = QLatin1String(kSuffix[clase]);
    const QString ng = flag == 1 ? QStringLiteral("_NG") : QString();
    switch (tipo) {
    // Type 0 has one stored real-estate count, kept under class 0; the other classes get an empty
    // name, which callers read as nothing to add. The remaining types ignore the real-estate
    // switch, so type 3 gives ndNumDocFExCP with or without it.
    case 0:
        if (inmueble)
            return clase == 0 ? QStringLiteral("ndNumDocInmueble") : QString();
        return QStringLiteral("ndNumDocFac") + suf + ng;
    case 1: return QStringLiteral("ndNumDocNDe") + suf;
    case 2: return QStringLiteral("ndNumDocNCr") + suf + ng;
    case 3: return QStringLiteral("ndNumDocFEx") + suf + ng;
    case 4: return QStringLiteral("ndNumDocOtr") + suf;
    // Type 6 ends here: its count comes from the rows alone.
    default: return {};
    }
}

// The conditions of a national-sales count on the document itself.
QString nationalCountConditions(int16_t tipo, uint8_t flag, bool inmueble)
{
    QString sql;
    // Applied to each type and in every period, unlike in the sums, where DelGiro is tested from
    // April 2008 on. Each piece of the result starts with " AND ", and NationalPassScope relies on
    // that when it cuts the first five characters.
    const QString giro = QStringLiteral(" AND ") + N + QStringLiteral("DelGiro = ") + sqlInt(flag);
    // Type 3 stands for documents with an exempt amount, not for a value of nbTipoDoc. An invoice
    // with both a taxed and an exempt part is therefore counted under its own type and here as
    // well.
    if (tipo == 3) {
        sql += QStringLiteral(" AND ") + N + QStringLiteral("ndTotExento > 0") + giro;
    } else {
        sql += giro;
        if (flag == 1 && tipo == 2)
            sql += QStringLiteral(" AND ") + N + QStringLiteral("nbTipoDoc = 2");
        else if (flag == 1 && tipo == 0)
            sql += QStringLiteral(" AND ") + N + QStringLiteral("nbTipoDoc IN (0, 1) AND ") + N
                   + QStringLiteral("ndIva > 0");
        else if (flag == 0) {
            sql += QStringLiteral(" AND ") + N + QStringLiteral("nbTipoDoc = ") + sqlInt(tipo);
            // Before January 2019 debit and credit notes with withheld VAT belong to the
            // withheld-VAT counts (see withheldCountConditions), so they are kept out here and no
            // note is counted on both sides. Periods are compared as text, which works because
            // year and month have a fixed width.
            if ((tipo == 1 || tipo == 2) && PeriodoActual() < QLatin1String("201901"))
                sql += QStringLiteral(" AND ") + N + QStringLiteral("ndIva > 0 AND ") + N
                       + QStringLiteral("ndIVARetenido = 0");
        }
    }
    // IS NOT also accepts a null bINMUEBLE, which <> would drop, so documents without the mark
    // count as ordinary ones.
    return sql + QStringLiteral(" AND ") + N
           + (inmueble ? QStringLiteral("bINMUEBLE = -1") : QStringLiteral("bINMUEBLE IS NOT -1"));
}

// FROM and WHERE of a national-sales count, without the class.
QString nationalCountTail(int16_t alcance, int16_t nMes, int32_t suc, int16_t tipo, uint8_t flag, bool inmueble)
{
    // The inner join with nIngVenNac = 0 limits the count to establishments whose national sales
    // are entered document by document; what the others declare comes from the stored counts.
    // Callers append the class condition or a GROUP BY.
    return QStringLiteral(" FROM VentasFacturaNac INNER JOIN TbDetSucVta ON ") + N
           + QStringLiteral("nlNumItemSuc = TbDetSucVta.nlNumItemSuc WHERE ") + N + QStringLiteral("nMesWrk = ")
           + sqlInt(nMes) + QStringLiteral(" AND ") + N
           + QStringLiteral("bNula = 0 AND TbDetSucVta.nIngVenNac = 0 AND ") + N + QStringLiteral("nEstadoFact = 2")
           + vt::feed::scopeCondition(alcance, N + QStringLiteral("nlNumItemSuc"), suc)
           + nationalCountConditions(tipo, flag, inmueble);
}

// The conditions of the sums of one document type of the line of business.
QString nationalSumConditions(int16_t tipo, bool inmueble)
{
    QString sql = QStringLiteral(" AND ") + N + QStringLiteral("nbTipoDoc = ") + sqlInt(tipo);
    if (tipo == 1 || tipo == 2) {
        // The withheld-VAT test ends with 2018, but a note whose VAT is wholly withheld stays out
        // in every period, through the comparison that follows.
        if (PeriodoActual() < QLatin1String("201901"))
            sql += QStringLiteral(" AND ") + N + QStringLiteral("ndIVARetenido = 0");
        sql += QStringLiteral(" AND ") + N + QStringLiteral("ndIva <> ") + N + QStringLiteral("ndIVARetenido");
    }
    sql += QStringLiteral(" AND ") + N
           + (inmueble ? QStringLiteral("bINMUEBLE = -1") : QStringLiteral("bINMUEBLE IS NOT -1"));
    // Type 4 is summed whether or not it belongs to the line of business. For the other types the
    // DelGiro mark is read from April 2008 on; before that every document of the type is taken.
    if (tipo != 4 && vt::feed::fromApril2008())
        sql += QStringLiteral(" AND ") + N + QStringLiteral("DelGiro = 0");
    return sql;
}

// Invoices of types 0 and 1 marked outside the line of business and with VAT: the rule by which
// nationalCountConditions counts them, so counts and amounts describe the same kind of document.
QString foreignSumConditions()
{
    return QStringLiteral(" AND ") + N + QStringLiteral("nbTipoDoc IN (0, 1) AND ") + N
           + QStringLiteral("DelGiro = 1 AND ") + N + QStringLiteral("ndIva > 0");
}

// The conditions of a withheld-VAT count on the document itself: all (0) or part (1) withheld.
QString withheldCountConditions(int16_t tipoRetencion)
{
    // Up to December 2018 notes with withheld VAT count here together with types 5 and 8; from
    // 2019 on they stay with the ordinary notes. Requiring a withheld amount above 0 keeps
    // documents without VAT, where both columns are 0 and therefore equal, out of the wholly
    // withheld count.
    return (PeriodoActual() < QLatin1String("201901")
                ? QStringLiteral(" AND ") + N + QStringLiteral("nbTipoDoc IN (5, 8, 1, 2)")
                : QStringLiteral(" AND ") + N + QStringLiteral("nbTipoDoc IN (5, 8)"))
           + QStringLiteral(" AND ") + N
           + (tipoRetencion == 0 ? QStringLiteral("ndIVA = ") : QStringLiteral("ndIVA > ")) + N
           + QStringLiteral("ndIVARetenido AND ") + N + QStringLiteral("ndIVARetenido > 0");
}

// Credit notes outside the line of business are those marked so, in every period: before April 2008
// no note carries the mark, so none is summed here, as none is counted, and an ordinary note stays on
// the line-of-business side alone.
QString foreignCreditSumConditions()
{
    return QStringLiteral(" AND ") + N + QStringLiteral("nbTipoDoc IN (2) AND ") + N + QStringLiteral("DelGiro = 1");
}

// The national families of a sales run, taken in one pass over the month's documents: each row is
// grouped by the families whose sum and count conditions it meets (a bit each), its class and
// whether its establishment enters national sales in detail.
struct Family {
    int16_t tipo;
    uint8_t flag;
    bool inmueble;
    // filas counts documents of establishments kept in detail, while neto and iva sum those of all
    // establishments in scope. They follow different conditions, so one may be 0 while the other
    // is not.
    std::array<double, 4> filas{}, neto{}, iva{};
};

// Further sums the pass takes by class: the exempt amounts of the line of business (0) and
// outside it (1), of charges and of credit notes, then the documents with all and with part of
// their VAT withheld.
enum PassExtra { ExentoGiro, ExentoGiroCredito, ExentoFuera, ExentoFueraCredito, RetencionTotal, RetencionParcial };
// Must equal the number of PassExtra values: loops cast 0 to 5 to the enum, and the bit positions
// of the withheld-VAT counts start after these.
constexpr int kPassExtras = 6;

// presente tells a class without rows from one whose sums are 0. VentasRetencionF29 leaves the
// figures of an absent class untouched, as its grouped query does when no row comes back.
struct ExtraSums {
    std::array<bool, 4> presente{};
    std::array<double, 4> neto{}, iva{}, exento{}, retenido{};
};

// The other taxes of national documents by step: other documents (0), debit notes (1) and credit
// notes (2); credit notes of purchase invoices (type 6) and rows without a type stay out.
constexpr const char* kOtherTaxNames[] = {"SumImptoc522",  "SumImptoc526",   "SumImptoc113", "SumImptoc577",
                                          "SumImptoc32",   "SumImptoc150",   "SumImptoc146", "SumImptoc752",
                                          "SumImptoCarne", "SumImptoHarina", "SumImptoc126"};
constexpr const char* kOtherTaxColumns[] = {"ndImpto_c522", "ndImpto_c526", "ndImpto_c113", "ndImpto_c577",
                                            "ndImpto_c32",  "ndImpto_c150", "ndImpto_c146", "ndvariable752",
                                            "nd5Carne",     "nd12Harina",   "ndRebaja65"};
constexpr int kOtherTaxCount = int(std::size(kOtherTaxNames));
// This checks the lengths alone. The order has to be kept by hand: sum i is read from column i and
// later looked up under name i, so a swapped pair would credit one tax to another.
static_assert(std::size(kOtherTaxColumns) == kOtherTaxCount);
using OtherTaxSums = std::array<std::array<double, kOtherTaxCount>, 3>;

// The step of a document, its columns prefixed by `tabla`.
QString otherTaxStep(const QString& tabla)
{
    // A null nbTipoDoc fails every comparison, <> 6 included, and so falls to -1 like type 6.
    // Types 1 and 2 must be tested before <> 6, which would otherwise take them as well.
    return QStringLiteral("CASE WHEN %1nbTipoDoc = 1 THEN 1 WHEN %1nbTipoDoc = 2 THEN 2 WHEN %1nbTipoDoc <> 6 THEN 0 "
                          "ELSE -1 END")
        .arg(tabla);
}

// The other taxes' columns, prefixed by `tabla`.
QStringList otherTaxValues(const QString& tabla)
{
    QStringList c;
    for (const char* columna : kOtherTaxColumns)
        c << tabla + QLatin1String(columna);
    return c;
}

// Adds a group's other taxes, the value columns from `primera` on, to its step.
void addOtherTaxes(OtherTaxSums& sumas, qint64 paso, const vt::feed::SummedRows& rs, int primera)
{
    // Drops step -1. primera skips value columns that come before the taxes: 4 in the national
    // pass, 0 in the query that reads the taxes alone.
    if (paso < 0 || paso > 2)
        return;
    for (int i = 0; i < kOtherTaxCount; ++i)
        sumas[size_t(paso)][size_t(i)] += rs.sum(primera + i);
}

// Results held for one exact combination of scope, month and establishment. Callers ask covers()
// and run their own query when it says no. activa is set after a complete read, so a half-filled
// pass is not used.
struct NationalPass {
    bool activa = false;
    int16_t alcance = 0, mes = 0;
    int32_t sucursal = 0;
    bool covers(int16_t a, int16_t m, int32_t s) const { return activa && a == alcance && m == mes && s == sucursal; }
    std::vector<Family> familias;
    std::array<ExtraSums, kPassExtras> extras;
    // The documents with all (0) and with part (1) of their VAT withheld of the establishments
    // entered in detail, by class, void ones included (CuentaDocRetencion).
    std::array<std::array<double, 4>, 2> retenidas{};
    // Over the month's documents that are not void, whatever their state.
    OtherTaxSums otrosImpuestos{};
    Family* find(int16_t tipo, uint8_t flag, bool inmueble)
    {
        for (Family& f : familias)
            if (f.tipo == tipo && f.flag == flag && f.inmueble == inmueble)
                return activa ? &f : nullptr;
        return nullptr;
    }
    const ExtraSums* extra(PassExtra e) const { return activa ? &extras[size_t(e)] : nullptr; }
    const OtherTaxSums* otherTaxes(int16_t a, int16_t m, int32_t s) const
    {
        return covers(a, m, s) ? &otrosImpuestos : nullptr;
    }
};

NationalPass& nationalPass()
{
    // One instance shared by the whole module. NationalPassScope fills and resets it, which lets
    // the summing functions find the results without an extra parameter.
    static NationalPass pasada;
    return pasada;
}

QString sumConditionsOf(const Family& f)
{
    // A condition that is never true, so the sum bit of a type 3 family stays 0. The exempt
    // amounts are taken through the Exento extras instead.
    if (f.tipo == 3)
        return QStringLiteral(" AND 0"); // counted only
    if (f.flag == 0)
        return nationalSumConditions(f.tipo, f.inmueble);
    return f.tipo == 2 ? foreignCreditSumConditions() : foreignSumConditions();
}

QString extraConditions(PassExtra e)
{
    switch (e) {
    case ExentoGiro:
    case ExentoGiroCredito:
    case ExentoFuera:
    case ExentoFueraCredito: {
        const bool fuera = e == ExentoFuera || e == ExentoFueraCredito;
        const bool credito = e == ExentoGiroCredito || e == ExentoFueraCredito;
        QString c = QStringLiteral(" AND ") + N
                    + (credito ? QStringLiteral("nbTipoDoc = 2") : QStringLiteral("nbTipoDoc <> 2"));
        // Before April 2008 the mark is not read, so ExentoGiro and ExentoFuera match the same
        // documents. TotalesVentasF29 asks for the figures outside the line of business from that
        // month on, which keeps the amounts from appearing twice.
        if (vt::feed::fromApril2008())
            c += QStringLiteral(" AND ") + N + QStringLiteral("DelGiro = ") + sqlInt(fuera ? 1 : 0);
        return c;
    }
    case RetencionTotal:
    case RetencionParcial:
        // The parentheses are needed: AND binds tighter than OR, so without them the VAT
        // comparison would apply to type 8 alone. Unlike the count, the sums take no notes in any
        // period.
        return QStringLiteral(" AND (") + N + QStringLiteral("nbTipoDoc = 5 OR ") + N
               + QStringLiteral("nbTipoDoc = 8) AND ") + N
               + (e == RetencionTotal ? QStringLiteral("ndIVA = ") : QStringLiteral("ndIVA > ")) + N
               + QStringLiteral("ndIVARetenido");
    }
    return {};
}

// Builds the national pass on entry and drops it on exit. One query assigns each document a bit
// mask of the conditions it meets; the loop then spreads each group's sums and rows over the
// families and extras whose bits are set. If the build fails, no pass is active and the figures
// are obtained by separate queries, which report their own errors.
class NationalPassScope {
public:
    // A scope inside another over the same documents (the other taxes after the figures) takes
    // the running pass.
    NationalPassScope(int16_t alcance, int16_t nMes, int32_t suc)
    {
        NationalPass& pasada = nationalPass();
        // owner_ stays false here, so the inner scope's destructor leaves the pass to the outer
        // one. In CalculaVentasF29 this keeps the results alive for the other taxes after
        // TotalesVentasF29 has returned.
        if (pasada.covers(alcance, nMes, suc))
            return;
        // Set before the build, so a pass that fails halfway is also reset on exit. As such a pass
        // covers nothing, a later nested scope tries to build it again.
        owner_ = true;
        pasada = NationalPass{};
        // The position in this list is the bit number. With 11 families, bits 0 to 10 mark the
        // sums, 11 to 21 the counts, 22 to 27 the extras and 28 to 29 the withheld-VAT counts. A
        // family missing here makes find() return null, and its caller goes to the database.
        pasada.familias = {{0, 0, false}, {0, 0, true},  {1, 0, false}, {2, 0, false}, {6, 0, false}, {4, 0, false},
                           {0, 1, false}, {2, 1, false}, {3, 0, false}, {3, 1, false}, {3, 0, true}};
        vt::db::Error err;
        vt::feed::DetailsView vista(nMes, err);
        if (!vista.ok())
            return;
        const int n = int(pasada.familias.size());
        QString mascara;
        for (int i = 0; i < n; ++i) {
            const Family& f = pasada.familias[size_t(i)];
            // mid(5) removes the leading " AND ", so that the rest can stand after CASE WHEN.
            // Adding works as a bitwise OR because each term contributes its own power of two or
            // 0. From April 2008 an ordinary type 0 invoice without exempt amount gets 1 + 2048 +
            // 4194304: its sum, its count and ExentoGiro.
            mascara += (i ? QStringLiteral(" + ") : QString()) + QStringLiteral("(CASE WHEN ")
                       + sumConditionsOf(f).mid(5) + QStringLiteral(" THEN ") + sqlInt(1LL << i)
                       + QStringLiteral(" ELSE 0 END) + (CASE WHEN ")
                       + nationalCountConditions(f.tipo, f.flag, f.inmueble).mid(5) + QStringLiteral(" THEN ")
                       + sqlInt(1LL << (n + i)) + QStringLiteral(" ELSE 0 END)");
        }
        for (int e = 0; e < kPassExtras; ++e)
            mascara += QStringLiteral(" + (CASE WHEN ") + extraConditions(PassExtra(e)).mid(5)
                       + QStringLiteral(" THEN ") + sqlInt(1LL << (2 * n + e)) + QStringLiteral(" ELSE 0 END)");
        const int bitRetenidas = 2 * n + kPassExtras;
        for (int t = 0; t < 2; ++t)
            mascara += QStringLiteral(" + (CASE WHEN ") + withheldCountConditions(int16_t(t)).mid(5)
                       + QStringLiteral(" THEN ") + sqlInt(1LL << (bitRetenidas + t)) + QStringLiteral(" ELSE 0 END)");
        // Summed in one pass without sorting the month's rows (SummedRows). The figures are of the
        // documents in state 2; the other taxes, of every document that is not void. Void documents
        // enter only the withheld-VAT counts.
        // Keys: the mask, the class, whether kept in detail, in state 2, the other-taxes step, void.
        const QStringList claves = {mascara,
                                    N + QStringLiteral("nbActiv"),
                                    QStringLiteral("CASE WHEN Detalle.nlNumItemSuc IS NULL THEN 0 ELSE 1 END"),
                                    QStringLiteral("CASE WHEN ") + N
                                        + QStringLiteral("nEstadoFact = 2 THEN 1 ELSE 0 END"),
                                    otherTaxStep(N),
                                    QStringLiteral("CASE WHEN ") + N + QStringLiteral("bNula = 0 THEN 0 ELSE 1 END")};
        // The order is fixed by the indexes used in the loop: 0 net, 1 VAT, 2 exempt, 3 withheld,
        // and the other taxes from 4 on.
        const QStringList valores = QStringList{N + QStringLiteral("ndTotNeto"), N + QStringLiteral("ndIva"),
                                                N + QStringLiteral("ndTotExento"), N + QStringLiteral("ndIVARetenido")}
                                    + otherTaxValues(N);
        // A left join, because amounts are summed for every establishment in scope while counts
        // need one kept in detail. DISTINCT stops an establishment with several detail rows from
        // multiplying its documents. The conditions on void and state are keys and not part of
        // WHERE, since the results need different subsets.
        const QString desde =
            QStringLiteral("FROM VentasFacturaNac LEFT JOIN (SELECT DISTINCT nlNumItemSuc FROM TbDetSucVta WHERE "
                           "nIngVenNac = 0) AS Detalle ON ")
            + N + QStringLiteral("nlNumItemSuc = Detalle.nlNumItemSuc WHERE ") + N + QStringLiteral("nMesWrk = ")
            + sqlInt(nMes) + vt::feed::scopeCondition(alcance, N + QStringLiteral("nlNumItemSuc"), suc);
        // The mask is a function of these: worked out once per kind of document, not per row.
        vt::feed::SummedRows::RowKinds clases;
        clases.table = QStringLiteral("VentasFacturaNac");
        for (const char* c : {"nbTipoDoc", "bINMUEBLE", "DelGiro"})
            clases.exact << N + QLatin1String(c);
        // The mask compares these amounts with 0 or with each other and does not use their size,
        // so sign and comparison are enough to tell kinds apart. A new condition on another column
        // has to be added to clases too, or documents with different masks would share one.
        clases.signs << N + QStringLiteral("ndIva") << N + QStringLiteral("ndTotExento")
                     << N + QStringLiteral("ndIVARetenido")
                     << vt::feed::comparison(N + QStringLiteral("ndIva"), N + QStringLiteral("ndIVARetenido"));
        vt::feed::SummedRows rs;
        if (!rs.openGrouped(claves, valores, desde, clases, err))
            return;
        for (; !rs.eof(); rs.moveNext()) {
            const bool nula = rs.key(5) != 0;
            // Stands before the tests of state and class, because the other taxes cover documents
            // in any state and are not split by class.
            if (!nula)
                addOtherTaxes(pasada.otrosImpuestos, rs.key(4), rs, 4);
            if (rs.key(3) != 1)
                continue;
            const qint64 c = rs.key(1);
            if (c < 0 || c > 3)
                continue;
            const size_t k = size_t(c);
            const qint64 bits = rs.key(0);
            const bool detalle = rs.key(2) == 1;
            // Comes before the void test below, since the withheld-VAT counts include void
            // documents. Moving that test up would lower the counts.
            for (int t = 0; t < 2; ++t)
                if (detalle && (bits & (1LL << (bitRetenidas + t))))
                    pasada.retenidas[size_t(t)][k] += rs.rows();
            if (nula)
                continue;
            for (int i = 0; i < n; ++i) {
                Family& f = pasada.familias[size_t(i)];
                // The bits are independent: one document can feed several families, such as an
                // invoice and its exempt part. Sums ignore whether the establishment is kept in
                // detail; counts require it, as the inner join of nationalCountTail does.
                if (bits & (1LL << i)) {
                    f.neto[k] += rs.sum(0);
                    f.iva[k] += rs.sum(1);
                }
                if (detalle && (bits & (1LL << (n + i))))
                    f.filas[k] += rs.rows();
            }
            for (int e = 0; e < kPassExtras; ++e) {
                if (!(bits & (1LL << (2 * n + e))))
                    continue;
                ExtraSums& x = pasada.extras[size_t(e)];
                x.presente[k] = true;
                x.neto[k] += rs.sum(0);
                x.iva[k] += rs.sum(1);
                x.exento[k] += rs.sum(2);
                x.retenido[k] += rs.sum(3);
            }
        }
        // Written last, after all rows have been read. Until activa is true, covers(), find() and
        // extra() give nothing.
        pasada.alcance = alcance;
        pasada.mes = nMes;
        pasada.sucursal = suc;
        pasada.activa = true;
    }
    ~NationalPassScope()
    {
        // Ends the validity of the results, so that a later run reads the books again and does not
        // reuse amounts from before an edit.
        if (owner_)
            nationalPass() = NationalPass{};
    }
    // A copy with owner_ set would reset the shared pass when destroyed, while the first scope
    // still needs it.
    NationalPassScope(const NationalPassScope&) = delete;
    NationalPassScope& operator=(const NationalPassScope&) = delete;

private:
    bool owner_ = false;
};

// A family from the pass: the counts with their stored part, net and VAT of the classes whose
// VAT adds up above 0. False when no pass is running.
bool familyFromPass(int16_t alcance, int16_t nMes, int32_t suc, int16_t tipo, uint8_t flag, bool inmueble,
                    std::array<double, 4>& cuenta, std::array<double, 4>& neto, std::array<double, 4>& iva)
{
    const Family* f = nationalPass().find(tipo, flag, inmueble);
    if (!f)
        return false;
    for (int c = 0; c < 4; ++c) {
        const size_t k = size_t(c);
        cuenta[k] = f->filas[k];
        const QString nombre = storedName(tipo, flag, inmueble, c);
        if (!nombre.isEmpty())
            cuenta[k] += stored(alcance, nMes, suc, nombre);
        // Same rule as HAVING SUM(ndIva) > 0 in the separate query: a class with net 1000 and VAT
        // 0 reports 0 for both. The count is not affected; type 4 alone clears it, later on.
        const bool pasa = f->iva[k] > 0;
        neto[k] = pasa ? f->neto[k] : 0;
        iva[k] = pasa ? f->iva[k] : 0;
    }
    return true;
}

bool countNationalRows(int16_t alcance, int16_t nMes, int32_t suc, int16_t clase, int16_t tipo, uint8_t flag,
                       bool inmueble, double& filas)
{
    // The documents found as rows, without the stored counts; callers that need those add them. A
    // class outside 0 to 3 gives 0 from the pass. False means that the query failed.
    filas = 0;
    if (const Family* f =
            nationalPass().covers(alcance, nMes, suc) ? nationalPass().find(tipo, flag, inmueble) : nullptr) {
        filas = clase >= 0 && clase <= 3 ? f->filas[size_t(clase)] : 0;
        return true;
    }
    return detailCount(nMes,
                       QStringLiteral("SELECT COUNT(*) AS nCantidad")
                           + nationalCountTail(alcance, nMes, suc, tipo, flag, inmueble) + QStringLiteral(" AND ") + N
                           + QStringLiteral("nbActiv = ") + sqlInt(clase),
                       filas);
}

// CuentaDocVtaNac of the four classes with one grouped count: the drivers ask for all four.
void countNationalByClass(int16_t alcance, int16_t nMes, int32_t suc, int16_t tipo, uint8_t flag,
                          std::array<double, 4>& cuenta)
{
    // Covers documents without the real-estate mark. If the query fails the method returns before
    // adding stored counts, so all four classes stay at 0.
    if (const Family* f = nationalPass().covers(alcance, nMes, suc) ? nationalPass().find(tipo, flag, false) : nullptr)
        cuenta = f->filas;
    else if (!detailCountByClass(nMes,
                                 QStringLiteral("SELECT ") + N + QStringLiteral("nbActiv, COUNT(*) AS nCantidad")
                                     + nationalCountTail(alcance, nMes, suc, tipo, flag, false)
                                     + QStringLiteral(" GROUP BY ") + N + QStringLiteral("nbActiv"),
                                 cuenta))
        return;
    for (int c = 0; c < 4; ++c) {
        const QString nombre = storedName(tipo, flag, false, c);
        if (!nombre.isEmpty())
            cuenta[size_t(c)] += stored(alcance, nMes, suc, nombre);
    }
}

// Net and VAT by class of a grouped national-sales query; false after a failure (shown).
bool nationalSums(const QString& sql, std::array<double, 4>& neto, std::array<double, 4>& iva)
{
    // Cleared first because classes whose VAT does not add up above 0 return no row, and the
    // caller stores all four values.
    neto.fill(0);
    iva.fill(0);
    return byClass(sql, [&](int c, const vt::db::Recordset& rs) {
        neto[size_t(c)] = num(rs.value(QStringLiteral("ndAfe")));
        iva[size_t(c)] = num(rs.value(QStringLiteral("ndMonIva")));
    });
}

QString nationalSelect(int16_t nMes)
{
    // Ends inside the WHERE clause, so callers append conditions starting with AND, then the
    // scope, then GROUP BY. The aliases ndAfe and ndMonIva are read by nationalSums. The table has
    // no alias, so conditions prefixed with its name also fit.
    return QStringLiteral("SELECT nbActiv, SUM(ndTotNeto) as ndAfe, SUM(ndIva) as ndMonIva FROM VentasFacturaNac "
                          "WHERE nMesWrk = ")
           + sqlInt(nMes) + QStringLiteral(" AND bNula = 0 AND nEstadoFact = 2");
}

void store(const std::array<double, 4>& cuenta, const std::array<double, 4>& neto, const std::array<double, 4>& iva,
           const ClassFields& doc, const ClassFields& mon, const ClassFields& imp)
{
    // Writes all four classes, zeros included, so a class without documents loses any earlier
    // amount.
    for (int c = 0; c < 4; ++c) {
        at(doc, c) = cuenta[size_t(c)];
        at(mon, c) = neto[size_t(c)];
        at(imp, c) = iva[size_t(c)];
    }
}

} // namespace

void CuentaDocVtaNac(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t clase, double& resultado,
                     int16_t tipoDoc, uint8_t delGiro, bool inmueble)
{
    resultado = 0;
    if (!countNationalRows(alcance, nMes, nlNumItemSuc, clase, tipoDoc, delGiro, inmueble, resultado))
        return;
    // Protects the suffix lookup in storedName, which would read beyond its table for another
    // class. The count of the rows is kept in that case.
    if (clase < 0 || clase > 3)
        return;
    const QString nombre = storedName(tipoDoc, delGiro, inmueble, clase);
    if (!nombre.isEmpty())
        resultado += stored(alcance, nMes, nlNumItemSuc, nombre);
}

// Takes counts, net and VAT from the running pass when there is one, otherwise from a count and a
// grouped sum, and then sends them to the fields of the type. If the sum fails nothing is stored,
// so the figures keep the zeros or values they had before the call.
void SumaVtaNacTipoDoc(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t tipoDoc, bool inmueble)
{
    std::array<double, 4> cuenta{}, neto{}, iva{};
    if (!familyFromPass(alcance, nMes, nlNumItemSuc, tipoDoc, 0, inmueble, cuenta, neto, iva)) {
        // With the real-estate switch only the CP count is kept.
        if (inmueble)
            CuentaDocVtaNac(alcance, nMes, nlNumItemSuc, 0, cuenta[0], tipoDoc, 0, true);
        else
            countNationalByClass(alcance, nMes, nlNumItemSuc, tipoDoc, 0, cuenta);
        const QString sql = nationalSelect(nMes) + nationalSumConditions(tipoDoc, inmueble)
                            + vt::feed::scopeCondition(alcance, QStringLiteral("nlNumItemSuc"), nlNumItemSuc)
                            + QStringLiteral(" GROUP BY nbActiv HAVING SUM(ndIva) > 0");
        if (!nationalSums(sql, neto, iva))
            return;
    }
    F29Ventas& v = gF29Ventas;
    switch (tipoDoc) {
    case 0:
        // Both variants of type 0 reset the real-estate figures. Ordinary invoices must therefore
        // be summed first and the real-estate ones afterwards; in the opposite order the second
        // call would erase the first one's result.
        v.ndcCanINMUEBLE = v.ndcMonINMUEBLE = v.ndcImpINMUEBLE = 0;
        if (inmueble) {
            v.ndcCanINMUEBLE = cuenta[0];
            v.ndcMonINMUEBLE = neto[0];
            v.ndcImpINMUEBLE = iva[0];
        } else {
            store(cuenta, neto, iva, VT_CLASSES(ndDocFac), VT_CLASSES(ndMonFac), VT_CLASSES(ndImpFac));
        }
        break;
    case 1: store(cuenta, neto, iva, VT_CLASSES(ndDocNDe), VT_CLASSES(ndMonNDe), VT_CLASSES(ndImpNDe)); break;
    case 2: store(cuenta, neto, iva, VT_CLASSES(ndDocNCr), VT_CLASSES(ndMonNCr), VT_CLASSES(ndImpNCr)); break;
    case 6: store(cuenta, neto, iva, VT_CLASSES(ndDocNCv), VT_CLASSES(ndMonNCv), VT_CLASSES(ndImpNCv)); break;
    case 4:
        // For type 4 a count is shown only together with VAT. The other types keep their count
        // even when net and VAT are 0.
        for (size_t c = 0; c < 4; ++c)
            if (iva[c] == 0)
                cuenta[c] = 0;
        store(cuenta, neto, iva, VT_CLASSES(ndDocOtr), VT_CLASSES(ndMonOtr), VT_CLASSES(ndImpOtr));
        break;
    default: break;
    }
}

void SumaVtaNacFueraGiro(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t tipoDoc)
{
    std::array<double, 4> cuenta{}, neto{}, iva{};
    // The pass holds this family for type 0 alone. tipoDoc affects just the count; the sums and
    // the fields written are those of invoices in either case.
    if (tipoDoc != 0 || !familyFromPass(alcance, nMes, nlNumItemSuc, 0, 1, false, cuenta, neto, iva)) {
        countNationalByClass(alcance, nMes, nlNumItemSuc, tipoDoc, 1, cuenta);
        const QString sql = nationalSelect(nMes) + foreignSumConditions()
                            + vt::feed::scopeCondition(alcance, QStringLiteral("nlNumItemSuc"), nlNumItemSuc)
                            + QStringLiteral(" GROUP BY nbActiv HAVING SUM(ndIva) > 0");
        if (!nationalSums(sql, neto, iva))
            return;
    }
    store(cuenta, neto, iva, VT_CLASSES_NG(ndDocFac), VT_CLASSES_NG(ndMonFac), VT_CLASSES_NG(ndImpFac));
}

void SumaNotasCreditoFueraGiro(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t tipoDoc)
{
    std::array<double, 4> cuenta{}, neto{}, iva{};
    if (tipoDoc != 2 || !familyFromPass(alcance, nMes, nlNumItemSuc, 2, 1, false, cuenta, neto, iva)) {
        countNationalByClass(alcance, nMes, nlNumItemSuc, tipoDoc, 1, cuenta);
        const QString sql = nationalSelect(nMes) + foreignCreditSumConditions()
                            + vt::feed::scopeCondition(alcance, QStringLiteral("nlNumItemSuc"), nlNumItemSuc)
                            + QStringLiteral(" GROUP BY nbActiv HAVING SUM(ndIva) > 0");
        if (!nationalSums(sql, neto, iva))
            return;
    }
    // Only type 2 has fields for its results; with another type the figures are left as they were.
    if (tipoDoc == 2)
        store(cuenta, neto, iva, VT_CLASSES_NG(ndDocNCr), VT_CLASSES_NG(ndMonNCr), VT_CLASSES_NG(ndImpNCr));
}

namespace {

void exemptNational(int16_t alcance, int16_t nMes, int32_t suc, uint8_t flag)
{
    const ClassFields doc = flag == 0 ? VT_CLASSES(ndDocFEx) : VT_CLASSES_NG(ndDocFEx);
    const ClassFields mon = flag == 0 ? VT_CLASSES(ndMonFEx) : VT_CLASSES_NG(ndMonFEx);
    clear({doc, mon});
    std::array<double, 4> cuenta{};
    countNationalByClass(alcance, nMes, suc, 3, flag, cuenta);
    for (int c = 0; c < 4; ++c)
        at(doc, c) = cuenta[size_t(c)];
    // The type 3 count above leaves real-estate documents out, so they are added here to class 0
    // and to the side inside the line of business. countNationalRows is used because
    // CuentaDocVtaNac would add the stored ndNumDocFExCP, which the count above already includes.
    if (flag == 0 && gSesionLibros.nTipoIngreso == 0) {
        double inmuebles = 0;
        if (countNationalRows(alcance, nMes, suc, 0, 3, 0, true, inmuebles))
            at(doc, 0) += inmuebles;
    }
    if (nationalPass().covers(alcance, nMes, suc)) {
        const NationalPass& p = nationalPass();
        // Each part counts only where its class adds up above 0.
        const ExtraSums* cargos = p.extra(flag == 0 ? ExentoGiro : ExentoFuera);
        const ExtraSums* notas = p.extra(flag == 0 ? ExentoGiroCredito : ExentoFueraCredito);
        for (int c = 0; c < 4; ++c) {
            const size_t k = size_t(c);
            // Stands in for HAVING SUM(ndTotExento) > 0, applied to charges and credit notes
            // separately. Charges of 5000 and notes of 1200 give 3800; notes without charges give
            // -1200, since the amount starts at 0.
            if (cargos->presente[k] && cargos->exento[k] > 0)
                at(mon, c) = cargos->exento[k];
            if (notas->presente[k] && notas->exento[k] > 0)
                at(mon, c) -= notas->exento[k];
        }
        return;
    }
    QString base =
        QStringLiteral("SELECT nbActiv, SUM(ndTotExento) as ndTotalDoc FROM VentasFacturaNac WHERE nMesWrk = ")
        + sqlInt(nMes) + QStringLiteral(" AND bNula = 0 AND nEstadoFact = 2");
    QString resto;
    if (vt::feed::fromApril2008())
        resto += QStringLiteral(" AND DelGiro = ") + sqlInt(flag);
    resto += vt::feed::scopeCondition(alcance, QStringLiteral("nlNumItemSuc"), suc)
             + QStringLiteral(" GROUP BY nbActiv HAVING SUM(ndTotExento) > 0");
    // Charges are assigned and credit notes subtracted afterwards, so this query must run first.
    // If it fails the notes are not subtracted from an amount that was never read.
    if (!byClass(base + QStringLiteral(" AND nbTipoDoc <> 2") + resto,
                 [&](int c, const vt::db::Recordset& rs) { at(mon, c) = num(rs.value(QStringLiteral("ndTotalDoc"))); }))
        return;
    byClass(base + QStringLiteral(" AND nbTipoDoc = 2") + resto,
            [&](int c, const vt::db::Recordset& rs) { at(mon, c) -= num(rs.value(QStringLiteral("ndTotalDoc"))); });
}

} // namespace

void SumaExentoVtaNac(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    exemptNational(alcance, nMes, nlNumItemSuc, 0);
}

void SumaExentoVtaNacFueraGiro(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    exemptNational(alcance, nMes, nlNumItemSuc, 1);
}

// --- withheld VAT -------------------------------------------------------------------------------

namespace {

// FROM and WHERE of a withheld-VAT count, without the class; establishments entered as the one
// in work (gTipoIngresoVtaNac).
QString withheldCountTail(int16_t alcance, int16_t nMes, int32_t suc, int16_t tipoRetencion)
{
    // Reads gTipoIngresoVtaNac, so callers must set it first; a value left from another
    // establishment would select the wrong ones in the join.
    QString sql = QStringLiteral(" FROM VentasFacturaNac INNER JOIN TbDetSucVta ON ") + N
                  + QStringLiteral("nlNumItemSuc = TbDetSucVta.nlNumItemSuc WHERE ") + N + QStringLiteral("nMesWrk = ")
                  + sqlInt(nMes) + QStringLiteral(" AND TbDetSucVta.nIngVenNac = ") + sqlInt(gTipoIngresoVtaNac);
    // Void documents are counted too: the count is of the month's documents, the sums of the valid ones.
    sql += QStringLiteral(" AND ") + N + QStringLiteral("nEstadoFact = 2") + withheldCountConditions(tipoRetencion);
    return sql + vt::feed::scopeCondition(alcance, N + QStringLiteral("nlNumItemSuc"), suc);
}

QString withheldStoredName(int16_t tipoRetencion, int clase)
{
    return (tipoRetencion == 0 ? QStringLiteral("ndNumDocFCT") : QStringLiteral("ndNumDocFCP"))
           + QLatin1String(kSuffix[clase]);
}

} // namespace

void CuentaDocRetencion(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t nbActiv, double& cantidad,
                        int16_t tipoRetencion)
{
    // Taken from the establishment and month of the books session, not from the arguments, and
    // kept in a global that withheldCountTail reads next.
    gTipoIngresoVtaNac = TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 40);
    cantidad = 0;
    QString sql =
        QStringLiteral("SELECT COUNT(*) AS nCantidad") + withheldCountTail(alcance, nMes, nlNumItemSuc, tipoRetencion);
    if (nbActiv != -1)
        sql += QStringLiteral(" AND ") + N + QStringLiteral("nbActiv = ") + sqlInt(nbActiv);
    if (!detailCount(nMes, sql, cantidad))
        return;
    // For all classes together the stored counts are added to the rows. For a single class they
    // replace the rows when the entry type is not 0: with 4 rows and 9 stored the result is 9, and
    // with entry type 0 it is 4.
    if (nbActiv == -1) {
        for (int c = 0; c < 4; ++c)
            cantidad += stored(alcance, nMes, nlNumItemSuc, withheldStoredName(tipoRetencion, c));
    } else if (nbActiv >= 0 && nbActiv <= 3) {
        const double s = stored(alcance, nMes, nlNumItemSuc, withheldStoredName(tipoRetencion, nbActiv));
        if (gTipoIngresoVtaNac != 0)
            cantidad = s;
    }
}

// Fills the figures of documents with all (0) or part of their VAT withheld. The counts and the
// amounts come from separate sources, each with its own fallback query, and classes without rows
// are not written. The groups therefore have to be cleared before the call, as TotalesVentasF29
// does.
void VentasRetencionF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t tipoRetencion)
{
    const bool total = tipoRetencion == 0;
    const ClassFields doc = total ? VT_CLASSES(ndDocFCT) : VT_CLASSES(ndDocFCP);
    const ClassFields mon = total ? VT_CLASSES(ndMonFCT) : VT_CLASSES(ndMonFCP);
    const ClassFields ret = total ? VT_CLASSES(ndRetFCT) : VT_CLASSES(ndRetFCP);
    // Used just for partly withheld documents; when all VAT is withheld there is no remainder to
    // report.
    const ClassFields imp = VT_CLASSES(ndImpFCP);
    // CuentaDocRetencion of the four classes with one grouped count.
    gTipoIngresoVtaNac = TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 40);
    std::array<double, 4> cuenta{};
    // The pass counted the documents of the establishments entered in detail.
    if (gTipoIngresoVtaNac == 0 && nationalPass().covers(alcance, nMes, nlNumItemSuc)) {
        for (int c = 0; c < 4; ++c)
            at(doc, c) = nationalPass().retenidas[size_t(total ? 0 : 1)][size_t(c)];
    } else if (detailCountByClass(nMes,
                                  QStringLiteral("SELECT ") + N + QStringLiteral("nbActiv, COUNT(*) AS nCantidad")
                                      + withheldCountTail(alcance, nMes, nlNumItemSuc, tipoRetencion)
                                      + QStringLiteral(" GROUP BY ") + N + QStringLiteral("nbActiv"),
                                  cuenta))
        for (int c = 0; c < 4; ++c) {
            const double s = stored(alcance, nMes, nlNumItemSuc, withheldStoredName(tipoRetencion, c));
            at(doc, c) = gTipoIngresoVtaNac != 0 ? s : cuenta[size_t(c)];
        }
    if (nationalPass().covers(alcance, nMes, nlNumItemSuc)) {
        const ExtraSums* x = nationalPass().extra(total ? RetencionTotal : RetencionParcial);
        for (int c = 0; c < 4; ++c) {
            const size_t k = size_t(c);
            if (!x->presente[k])
                continue;
            at(mon, c) = x->neto[k];
            at(ret, c) = x->retenido[k];
            // The VAT that was not withheld: with VAT 190 and 120 withheld it is 70. Above 0 for
            // the partial case, whose condition requires ndIVA > ndIVARetenido on each document.
            if (!total)
                at(imp, c) = x->iva[k] - x->retenido[k];
        }
        return;
    }
    const QString sql =
        QStringLiteral("SELECT nbActiv, SUM(ndTotNeto) AS ndMonNeto, SUM(ndIVARetenido) AS ndIvaRet, "
                       "(SUM(ndIVA)-SUM(ndIVARetenido)) AS ndIvaNoRet FROM VentasFacturaNac WHERE nMesWrk = ")
        + sqlInt(nMes) + QStringLiteral(" AND bNula = 0 AND nEstadoFact = 2 AND (nbTipoDoc = 5 OR nbTipoDoc = 8)")
        + (total ? QStringLiteral(" AND ndIVA = ndIVARetenido") : QStringLiteral(" AND ndIVA > ndIVARetenido"))
        + vt::feed::scopeCondition(alcance, QStringLiteral("nlNumItemSuc"), nlNumItemSuc)
        + QStringLiteral(" GROUP BY nbActiv");
    byClass(sql, [&](int c, const vt::db::Recordset& rs) {
        at(mon, c) = num(rs.value(QStringLiteral("ndMonNeto")));
        at(ret, c) = num(rs.value(QStringLiteral("ndIvaRet")));
        if (!total)
            at(imp, c) = num(rs.value(QStringLiteral("ndIvaNoRet")));
    });
}

// --- exports and margin-concept sales -----------------------------------------------------------

void CuentaDocExportacion(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, int16_t nbActiv, double& cantidad,
                          int16_t nbTipoDoc)
{
    cantidad = 0;
    const QString E = QStringLiteral("VentasFacturaExp.");
    const QString sql = QStringLiteral("SELECT COUNT(*) AS nCantidad FROM VentasFacturaExp INNER JOIN TbDetSucVta ON ")
                        + E + QStringLiteral("nlNumItemSuc = TbDetSucVta.nlNumItemSuc WHERE ") + E
                        + QStringLiteral("nMesWrk = ") + sqlInt(nMes) + QStringLiteral(" AND ") + E
                        + QStringLiteral("bNula = 0 AND TbDetSucVta.nIngVenExp = 0 AND ") + E
                        + QStringLiteral("nbTipoDoc = ") + sqlInt(nbTipoDoc)
                        + vt::feed::scopeCondition(alcance, E + QStringLiteral("nlNumItemSuc"), nlNumItemSuc)
                        + QStringLiteral(" AND ") + E + QStringLiteral("nbActiv = ") + sqlInt(nbActiv);
    if (!detailCount(nMes, sql, cantidad))
        return;
    // The stored count belongs to type 0 alone. VentasExportacionF29 calls this for three types
    // and adds the results, so without this test the stored count would enter three times.
    if (nbTipoDoc == 0 && nbActiv >= 0 && nbActiv <= 3)
        cantidad +=
            stored(alcance, nMes, nlNumItemSuc, QStringLiteral("ndNumDocExp") + QLatin1String(kSuffix[nbActiv]));
}

void VentasExportacionF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    const auto doc = VT_CLASSES(ndDocExp), mon = VT_CLASSES(ndMonExp);
    clear({doc, mon});
    // The count adds types 0, 1 and 2, credit notes included, while in the amounts below type 2 is
    // subtracted.
    for (int16_t c = 0; c < 4; ++c)
        for (int16_t tipo = 0; tipo <= 2; ++tipo) {
            double n = 0;
            CuentaDocExportacion(alcance, nMes, nlNumItemSuc, c, n, tipo);
            at(doc, c) += n;
        }
    const QString base = QStringLiteral("SELECT nbActiv, SUM(ndMontoPesos) AS ndTotalDoc FROM VentasFacturaExp WHERE "
                                        "nMesWrk = ")
                         + sqlInt(nMes) + QStringLiteral(" AND bNula = 0");
    const QString resto = vt::feed::scopeCondition(alcance, QStringLiteral("nlNumItemSuc"), nlNumItemSuc)
                          + QStringLiteral(" GROUP BY nbActiv");
    // Assigns, so it must precede the credit notes, which subtract from the same field. There is
    // no HAVING here: negative and zero sums are taken as they come.
    if (!byClass(base + QStringLiteral(" AND nbTipoDoc <> 2") + resto,
                 [&](int c, const vt::db::Recordset& rs) { at(mon, c) = num(rs.value(QStringLiteral("ndTotalDoc"))); }))
        return;
    byClass(base + QStringLiteral(" AND nbTipoDoc = 2") + resto,
            [&](int c, const vt::db::Recordset& rs) { at(mon, c) -= num(rs.value(QStringLiteral("ndTotalDoc"))); });
}

void LeeVentasRMC()
{
    // Reads the row VTARMC of the table of gMesTrabajo; the working month decides, not a
    // parameter. When the query fails or the row is missing the method returns silently, and the
    // figures keep the zeros set by TotalesVentasF29.
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openRecordset(QStringLiteral("SELECT * FROM VTADATA_")
                                                       + vt::f29::twoDigitMonth(gMesTrabajo)
                                                       + QStringLiteral(" WHERE CONCEPTO = 'VTARMC'"),
                                                   err);
    if (!err.ok() || rs.eof())
        return;
    F29Ventas& v = gF29Ventas;
    // The order matters because reading stops at the first unusable value: a bad MONTOTAFE still
    // leaves the four counts loaded, while a bad DOCTOTAFE leaves nothing.
    const std::pair<const char*, double*> campos[] = {{"DOCTOTAFE", &v.ndDocRMCCP}, {"DOCTOTNOA", &v.ndDocRMCSP},
                                                      {"DOCTOTTAR", &v.ndDocRMCTA}, {"DOCTOTMIN", &v.ndDocRMCAM},
                                                      {"MONTOTAFE", &v.ndMonRMCCP}, {"MONTOTNOA", &v.ndMonRMCSP},
                                                      {"MONTOTTAR", &v.ndMonRMCTA}, {"MONTOTMIN", &v.ndMonRMCAM}};
    for (const auto& [campo, destino] : campos) {
        // A Null or a text that is no number ends the reading: the later figures stay as they were.
        bool ok = false;
        const QVariant valor = rs.value(QLatin1String(campo));
        const double d = valor.isNull() ? 0 : valor.toDouble(&ok);
        if (!ok)
            return;
        *destino = d;
    }
}

// --- other taxes --------------------------------------------------------------------------------

void OtrosImptosVtaNacF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    // Other documents (0), debit notes (1) and credit notes (2) in one pass; credit notes of
    // purchase invoices (type 6) and rows without a type stay out.
    const bool d201410 = PeriodoActual() >= QLatin1String("201410");
    F29Ventas& v = gF29Ventas;
    OtherTaxSums pasos{};
    // A sales run's pass over the month took them already.
    if (const OtherTaxSums* tomadas = nationalPass().otherTaxes(alcance, nMes, nlNumItemSuc)) {
        pasos = *tomadas;
    } else {
        // Void documents are left out and the state is not tested, which is also how the national
        // pass gathers these taxes.
        const QString desde = QStringLiteral("FROM VentasFacturaNac WHERE nMesWrk = ") + sqlInt(nMes)
                              + QStringLiteral(" AND bNula = 0")
                              + vt::feed::scopeCondition(alcance, QStringLiteral("nlNumItemSuc"), nlNumItemSuc);
        vt::db::Error err;
        vt::feed::SummedRows rs;
        if (!rs.openGrouped({otherTaxStep(QString())}, otherTaxValues(QString()), desde, err)) {
            // Recorded by noteError, without the information box of the counts. No figure has been
            // written yet, so the earlier values remain.
            vt::feed::noteError(err);
            return;
        }
        for (; !rs.eof(); rs.moveNext())
            addOtherTaxes(pasos, rs.key(0), rs, 0);
    }
    // Step 0 assigns and steps 1 and 2 adjust what it wrote, so the order must stay. All three
    // steps run even without documents, and the zero sums then overwrite the figures of a previous
    // run.
    for (int paso = 0; paso < 3; ++paso) {
        const auto& sumas = pasos[size_t(paso)];
        // Looks a sum up by name so that the assignments do not depend on array positions. A name
        // that is not in kOtherTaxNames silently gives 0.
        auto s = [&sumas](const char* name) {
            for (size_t i = 0; i < std::size(kOtherTaxNames); ++i)
                if (qstrcmp(kOtherTaxNames[i], name) == 0)
                    return sumas[i];
            return 0.0;
        };
        // In notes these five taxes are not charged against their own fields: their total goes to
        // ndImpCod545 for debit notes and to ndImpCod546 for credit notes. Just the remaining
        // taxes are corrected field by field.
        const double bebidas =
            s("SumImptoc577") + s("SumImptoc32") + s("SumImptoc150") + s("SumImptoc146") + s("SumImptoc752");
        if (paso == 0) {
            v.ndImpCod522 = s("SumImptoc522");
            v.ndImpCod526 = s("SumImptoc526");
            v.ndImpCod113 = s("SumImptoc113");
            v.ndImpCod577 = s("SumImptoc577");
            v.ndImpCod32 = s("SumImptoc32");
            v.ndImpCod150 = s("SumImptoc150");
            v.ndImpCod146 = s("SumImptoc146");
            // For periods before October 2014 the field is not written and keeps its value,
            // although the sum still enters the combined amount of the notes.
            if (d201410)
                v.ndImpCod752 = s("SumImptoc752");
            v.ndImpCarne = s("SumImptoCarne");
            v.ndImpHarina = s("SumImptoHarina");
            v.ndImpCod126 = s("SumImptoc126");
        } else {
            // Debit notes raise a tax and credit notes lower it: 1000 in documents, 200 in debit
            // notes and 50 in credit notes give 1150.
            const double signo = paso == 1 ? 1 : -1;
            v.ndImpCod522 += signo * s("SumImptoc522");
            v.ndImpCod526 += signo * s("SumImptoc526");
            v.ndImpCod113 += signo * s("SumImptoc113");
            (paso == 1 ? v.ndImpCod545 : v.ndImpCod546) = bebidas;
            v.ndImpCarne += signo * s("SumImptoCarne");
            v.ndImpHarina += signo * s("SumImptoHarina");
            v.ndImpCod126 += signo * s("SumImptoc126");
        }
    }
    // Computed after the loop, when both parts already include the notes.
    v.ndImpCarneHarina = v.ndImpHarina + v.ndImpCarne;
}

void OtrosImptosBoletasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    const bool d201410 = PeriodoActual() >= QLatin1String("201410");
    const QString scope = vt::feed::scopeCondition(alcance, QStringLiteral("nlNumItemSuc"), nlNumItemSuc);
    const QString columnas = QStringLiteral("SELECT Sum(ndImpto_c113) AS SumImptoc113, Sum(ndImpto_c577) AS "
                                            "SumImptoc577, Sum(ndImpto_c32) AS SumImptoc32, Sum(ndImpto_c150) AS "
                                            "SumImptoc150, Sum(ndImpto_c146) AS SumImptoc146");
    const char* const nombres[] = {"SumImptoc113", "SumImptoc577", "SumImptoc32",
                                   "SumImptoc150", "SumImptoc146", "SumImptoc752"};
    // Positions follow nombres, and the additions at the end use the same order; index 5 is the
    // tax that applies from October 2014.
    double sumas[6] = {};
    vt::db::Error err;
    vt::db::Recordset rs;
    if (!vt::feed::openBooks(rs,
                             columnas
                                 + QStringLiteral(", Sum(ndvariable752) AS SumImptoc752 FROM VentasBoletas WHERE "
                                                  "nMesWrk = ")
                                 + sqlInt(nMes) + QStringLiteral(" AND bNula = 0") + scope,
                             err)) {
        vt::feed::noteError(err);
        return;
    }
    if (!rs.eof())
        for (int i = 0; i < 6; ++i)
            sumas[i] = num(rs.value(QLatin1String(nombres[i])));
    // Void returns stay out, as void receipts do.
    if (!vt::feed::openBooks(rs,
                             columnas + (d201410 ? QStringLiteral(", Sum(ndvariable752) AS SumImptoc752") : QString())
                                 + QStringLiteral(" FROM VentasDevolucion WHERE nMesWrk = ") + sqlInt(nMes)
                                 + QStringLiteral(" AND bNula = 0") + scope,
                             err)) {
        // Both queries finish before any figure changes, so a failure here does not leave receipts
        // added without their returns.
        vt::feed::noteError(err);
        return;
    }
    // Before October 2014 the returns query does not select SumImptoc752, so the loop stops at
    // five and does not ask for a column that is not in the result.
    if (!rs.eof())
        for (int i = 0; i < (d201410 ? 6 : 5); ++i)
            sumas[i] -= num(rs.value(QLatin1String(nombres[i])));
    F29Ventas& v = gF29Ventas;
    // Adds to the figures of the national documents and does not replace them. It must run once,
    // after OtrosImptosVtaNacF29 has assigned its values; a second run would count the receipts
    // twice.
    v.ndImpCod113 += sumas[0];
    v.ndImpCod577 += sumas[1];
    v.ndImpCod32 += sumas[2];
    v.ndImpCod150 += sumas[3];
    v.ndImpCod146 += sumas[4];
    if (d201410)
        v.ndImpCod752 += sumas[5];
}

void OtrosImptosVentasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    // The national documents come first because they assign the fields to which the receipts then
    // add.
    OtrosImptosVtaNacF29(alcance, nMes, nlNumItemSuc);
    OtrosImptosBoletasF29(alcance, nMes, nlNumItemSuc);
}

// --- driver -------------------------------------------------------------------------------------

void TotalesVentasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    F29Ventas& v = gF29Ventas;
    // The national documents' figures from one pass over the month's documents.
    const NationalPassScope pasada(alcance, nMes, nlNumItemSuc);
    // The steps below follow one pattern: clear a group, then fill it. Most of the summing
    // functions leave their fields alone after a failure or for classes without rows, so clearing
    // makes these read 0 and not the amounts of the month calculated before.
    VentasExportacionF29(alcance, nMes, nlNumItemSuc);
    SumaExentoVtaNac(alcance, nMes, nlNumItemSuc);
    VentasBoletasExentasF29(alcance, nMes, nlNumItemSuc);
    // The DelGiro mark is read from April 2008 on. In earlier periods the exempt sums would not
    // tell the two sides apart, and the same documents would appear again outside the line of
    // business.
    if (vt::feed::fromApril2008())
        SumaExentoVtaNacFueraGiro(alcance, nMes, nlNumItemSuc);
    clear({VT_CLASSES(ndDocRMC), VT_CLASSES(ndMonRMC)});
    LeeVentasRMC();
    clear({VT_CLASSES(ndDocFCT), VT_CLASSES(ndMonFCT), VT_CLASSES(ndRetFCT)});
    VentasRetencionF29(alcance, nMes, nlNumItemSuc, 0);
    clear({VT_CLASSES(ndDocFac), VT_CLASSES(ndMonFac), VT_CLASSES(ndImpFac)});
    SumaVtaNacTipoDoc(alcance, nMes, nlNumItemSuc, 0, false);
    // SumaVtaNacTipoDoc resets these too, but after its queries; if one fails it returns earlier,
    // and this line is what leaves them at 0.
    v.ndcCanINMUEBLE = v.ndcMonINMUEBLE = v.ndcImpINMUEBLE = 0;
    SumaVtaNacTipoDoc(alcance, nMes, nlNumItemSuc, 0, true);
    clear({VT_CLASSES_NG(ndDocFac), VT_CLASSES_NG(ndMonFac), VT_CLASSES_NG(ndImpFac)});
    SumaVtaNacFueraGiro(alcance, nMes, nlNumItemSuc, 0);
    clear({VT_CLASSES(ndDocBol), VT_CLASSES(ndMonBol), VT_CLASSES(ndImpBol), VT_CLASSES(ndDocVcpme),
           VT_CLASSES(ndMonVcpme), VT_CLASSES(ndImpVcpme)});
    VentasBoletasF29(alcance, nMes, nlNumItemSuc);
    // Count, net and VAT of class 0 are reported together or not at all. A count of 1 left by the
    // lower limit in VentasBoletasF29, with no VAT behind it, is cleared here.
    if (v.ndDocBolCP > 0 && !(v.ndMonBolCP > 0 && v.ndImpBolCP > 0))
        v.ndDocBolCP = v.ndMonBolCP = v.ndImpBolCP = 0;
    clear({VT_CLASSES(ndDocNDe), VT_CLASSES(ndMonNDe), VT_CLASSES(ndImpNDe)});
    SumaVtaNacTipoDoc(alcance, nMes, nlNumItemSuc, 1, false);
    clear({VT_CLASSES(ndDocNCr), VT_CLASSES(ndMonNCr), VT_CLASSES(ndImpNCr)});
    SumaVtaNacTipoDoc(alcance, nMes, nlNumItemSuc, 2, false);
    clear({VT_CLASSES(ndDocNCv), VT_CLASSES(ndMonNCv), VT_CLASSES(ndImpNCv)});
    SumaVtaNacTipoDoc(alcance, nMes, nlNumItemSuc, 6, false);
    clear({VT_CLASSES(ndDocFCP), VT_CLASSES(ndMonFCP), VT_CLASSES(ndRetFCP), VT_CLASSES(ndImpFCP)});
    VentasRetencionF29(alcance, nMes, nlNumItemSuc, 1);
    clear({VT_CLASSES(ndDocOtr), VT_CLASSES(ndMonOtr), VT_CLASSES(ndImpOtr)});
    SumaVtaNacTipoDoc(alcance, nMes, nlNumItemSuc, 4, false);
    clear({VT_CLASSES_NG(ndDocNCr), VT_CLASSES_NG(ndMonNCr), VT_CLASSES_NG(ndImpNCr)});
    SumaNotasCreditoFueraGiro(alcance, nMes, nlNumItemSuc, 2);
}

void CalculaVentasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    // One pass over the month's national documents feeds the figures and the other taxes.
    const NationalPassScope pasada(alcance, nMes, nlNumItemSuc);
    // The scope opened above has to enclose both calls: TotalesVentasF29 opens its own, finds the
    // same arguments covered and leaves the pass in place, so the other taxes of national
    // documents need no second read of the month.
    TotalesVentasF29(alcance, nMes, nlNumItemSuc);
    OtrosImptosVentasF29(alcance, nMes, nlNumItemSuc);
}

// The remunerations book's recordsets (the month's list, detailed or totalized, its footer sums, the
// per-establishment print table, the other discounts by catalogue discount and of one employee-month), its
// row count and its deletions.

#include "books/remunerations/RemListas.h"

#include "books/remunerations/ColumnasLibroRemuneraciones.h"
#include "books/store/BasesLibros.h"
#include "books/store/BookWindowRules.h"
#include "books/store/BooksSession.h"
#include "books/store/ValoresMensuales.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <QVariantList>

using vt::books::booksDatabase;

namespace {

// The failure exit shared by these functions: it passes the error on, shows it, and returns false
// so that a caller can write return report(err). Callers must not show the error again.
bool report(const vt::db::Error& err)
{
    vt::books::dbCallFailed(err);
    vt::books::showDbError(err.number, err.text);
    return false;
}

// Replaces whatever rs held, even when the query fails. After a failure rs is closed, so a caller
// cannot go on reading the previous list by mistake.
bool openList(vt::db::Recordset& rs, const QString& sql, const QVariantList& params, bool editable)
{
    vt::db::Error err;
    rs = editable ? booksDatabase().openEditable(sql, params, err) : booksDatabase().openRecordset(sql, params, err);
    if (!err.ok()) {
        rs.close();
        return report(err);
    }
    return true;
}

// Rows of a definitions table as a common table expression of bound values, so that a query of
// the books database can join them. An empty table gives a CTE with no rows.
bool definitionsCte(const QString& name, const QString& sql, int columns, QString& cte, QVariantList& params)
{
    vt::db::Error err;
    auto rs = vt::books::definitionsDatabase().openRecordset(sql, err);
    if (!err.ok())
        return report(err);
    QStringList rows;
    // One placeholder group per row, for instance (?,?,?) for three columns.
    const QString row =
        QStringLiteral("(") + QStringList(columns, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    // The names come from the recordset while the placeholders come from the columns argument, so
    // the SELECT passed in must return exactly that many fields.
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldName(i);
    // Values are appended row by row in placeholder order. As this text opens the final query,
    // callers must add their own parameters after these.
    for (; !rs.eof(); rs.moveNext()) {
        rows << row;
        for (int i = 0; i < columns; ++i)
            params << rs.value(i);
    }
    // VALUES needs at least one row. For an empty table, a SELECT of NULLs with WHERE 0 keeps the
    // declared number of columns and yields nothing, so joins against it simply find no match.
    const QString body = rows.isEmpty() ? QStringLiteral("SELECT ")
                                              + QStringList(columns, QStringLiteral("NULL")).join(QLatin1Char(','))
                                              + QStringLiteral(" WHERE 0")
                                        : QStringLiteral("VALUES ") + rows.join(QLatin1Char(','));
    // The text ends after the closing parenthesis, so a caller can continue with a comma and
    // another table expression or go straight to its SELECT.
    cte = QStringLiteral("WITH ") + name + QLatin1Char('(') + names.join(QLatin1Char(',')) + QStringLiteral(") AS (")
          + body + QStringLiteral(") ");
    return true;
}

// Failures are already reported here; callers only have to stop and return false.
bool execute(vt::db::Database& db, const QString& sql, const QVariantList& params)
{
    vt::db::Error err;
    if (!db.execute(sql, params, err))
        return report(err);
    return true;
}

} // namespace

// Removes every discount line of one employee-month, those with code -1 included, and leaves the
// Remuneraciones row in place. A failure is shown but not returned.
void EliminaDescuentosRem(int32_t nlNumItemRemun)
{
    execute(booksDatabase(), QStringLiteral("DELETE FROM Rem_Desc WHERE nlNumItemRemun = ?"), {nlNumItemRemun});
}

// Empties one month of one establishment: discount lines, employee-months and, when there is one,
// the monthly ndCotizacMutual value. The three deletions share a transaction, so the month is not
// left half deleted.
bool EliminaMesRemuneraciones(int16_t nMes, int32_t nlNumItemSuc)
{
    vt::db::Database& db = booksDatabase();
    double global = 0;
    // Read before anything is deleted; the amount decides further down whether tbValoresMensuales
    // is touched at all.
    SumaValorMensual(1, 1, nMes, nlNumItemSuc, QStringLiteral("ndCotizacMutual"), global, 0);
    vt::db::Error err;
    // Nothing is final until the commit at the end; every earlier return leaves without it.
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return report(err);
    // Shared by all three statements, so each must keep the month as its first placeholder and the
    // establishment as its second.
    const QVariantList params{nMes, nlNumItemSuc};
    // Discounts go first because the subquery finds them through their Remuneraciones rows. In the
    // opposite order it would match nothing and the discount lines would be left without an owner.
    if (!execute(db,
                 QStringLiteral("DELETE FROM Rem_Desc WHERE nlNumItemRemun IN (SELECT nlNumItem FROM Remuneraciones "
                                "WHERE nMesWrk = ? AND nlNumItemSuc = ?)"),
                 params)
        || !execute(db, QStringLiteral("DELETE FROM Remuneraciones WHERE nMesWrk = ? AND nlNumItemSuc = ?"), params))
        return false;
    // Skipped when the monthly amount is 0.
    if (global > 0
        && !execute(db,
                    QStringLiteral("DELETE FROM tbValoresMensuales WHERE nbLibro = 1 AND nMesWrk = ? AND "
                                   "nlNumItemSuc = ? AND sCampo = 'ndCotizacMutual'"),
                    params))
        return false;
    if (!tx.commit(err))
        return report(err);
    return true;
}

namespace vt::books {

// Only builds the text and its parameters; ListaRemunDetallado opens it. Nz turns a null loan into
// 0, so discounts of 10000 without a loan still show 10000 in ndOtrosDesc2021 and not null.
RemQuery remDetailedListQuery(int16_t nMes, int32_t nlNumItemSuc)
{
    // A left join: an employee-month whose RUT is missing from the register still belongs to the
    // book and its totals.
    QString sql =
        QStringLiteral("SELECT R.*, (R.ndDepositoAPV+R.ndCotizacVol) as ndDepoyCotizac, "
                       "(R.ndCotizSalud+R.ndCotizPension+R.ndDepositoAPV+R.ndCotizacVol+R.ndSeguroDesPer) as ndDctos , "
                       "P.sNombre, (R.ndOtrosDescuentos + Nz(R.ndPrestamo, 0)) as ndOtrosDesc2021 "
                       "FROM Remuneraciones AS R LEFT JOIN mPersonas AS P ON R.sRut = P.sRut "
                       "WHERE R.nMeswrk = ? and R.nlNumItemSuc = ?");
    // Trimmed so that the comparison with R.nlNumItem below is exact and that column is not named
    // twice in the ORDER BY.
    const QString orden = CampoOrden(gSesionLibros.nOrden, QStringLiteral("RUT"), QStringLiteral("R")).trimmed();
    // Entry order among equals, so that the list read a page at a time keeps one order.
    if (!orden.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orden
               + (orden == QLatin1String("R.nlNumItem") ? QString() : QStringLiteral(", R.nlNumItem"));
    return {sql, {nMes, nlNumItemSuc}};
}

// Uses a constant sNombre in place of the join with mPersonas, so the list keeps the name column
// of the detailed one. Any nonzero nConRutReg adds an empty cRutReg column. Rows come in entry
// order, whatever order the session has chosen.
RemQuery remTotalizedListQuery(int16_t nMes, int32_t nlNumItemSuc, int16_t nConRutReg)
{
    const QString sql =
        QStringLiteral("SELECT R.*, (R.ndDepositoAPV+R.ndCotizacVol) as ndDepoyCotizac, "
                       "(R.ndCotizSalud+R.ndCotizPension+R.ndDepositoAPV+R.ndCotizacVol+R.ndSeguroDesPer) as ndDctos, "
                       "'Totalizado' AS sNombre")
        + (nConRutReg != 0 ? QStringLiteral(", '' AS cRutReg") : QString())
        + QStringLiteral(" FROM Remuneraciones AS R WHERE nMeswrk = ? and nlNumItemSuc = ? ORDER BY nlNumItem");
    return {sql, {nMes, nlNumItemSuc}};
}

// An aggregate without GROUP BY returns one row even for a month with no entries, and its sums are
// then null, so readers must accept nulls.
RemQuery remFooterQuery(int16_t nMes, int32_t nlNumItemSuc)
{
    QString sql = QStringLiteral(
        "SELECT SUM(ndTotalHaber) AS ndSUMTotalHaber, SUM(ndTotalHaberTrib) AS ndSUMTotalHaberTrib, "
        "SUM(ndTotalHaberNoTrib) AS ndSUMTotalHaberNoTrib, SUM(ndImponiblePrev) AS ndSUMImponiblePrev, "
        "SUM(ndCotizSalud) AS ndSUMCotizSalud, SUM(ndCotizPension) AS ndSUMCotizPension, "
        "SUM(ndDepositoAPV) + SUM(ndCotizacVol) AS ndSUMDepoyCotiza, SUM(ndSeguroDesPer) AS ndSUMSeguroDesPer, "
        "SUM(ndSeguroDesEmp) AS ndSUMSeguroDesEmp, SUM(ndGratificacionZF) AS ndSUMGratificacionZF, "
        "SUM(ndBaseImponible) AS ndSUMBaseImponible, SUM(ndImptoUnico) AS ndSUMImptoUnico, "
        "SUM(ndMayRetSolicitada) AS ndSUMMayRetSolicitada, "
        "SUM(ndOtrosDescuentos) + Nz(SUM(ndPrestamo), 0) AS ndSUMOtrosDescuentos, SUM(ndLiquido) AS ndSUMLiquido, "
        "SUM(ndCotizacAdicio) AS ndSUMCotizacAdicio, SUM(ndCotizacMutual) AS ndSUMCotizacMutual");
    // The session's period chooses which optional sums are added, while nMes only filters the
    // rows.
    const int16_t ano = gSesionLibros.nAno;
    const int16_t mes = gSesionLibros.nMes;
    // From May 2010 on: 2010 with month 4 leaves these two sums out, 2010 with month 5 and any
    // month of 2011 include them. Before that the fields are absent from the result, not zero.
    if (ano > 2010 || (ano == 2010 && mes >= 5))
        sql += QStringLiteral(", SUM(impuni_BASE) AS ndSUMimpBASE, SUM(impuni_CRED) AS ndSUMimpCRED");
    // The loan is already inside ndSUMOtrosDescuentos; this gives it separately from September
    // 2021, and adding the two would count it twice.
    if (ano > 2021 || (ano == 2021 && mes >= 9))
        sql += QStringLiteral(", SUM(ndPrestamo) AS ndSUMPrestamo");
    sql += QStringLiteral(" FROM Remuneraciones WHERE nMeswrk = ? AND nlNumItemSuc = ?");
    return {sql, {nMes, nlNumItemSuc}};
}

} // namespace vt::books

bool ListaRemunDetallado(vt::db::Recordset& rs, int16_t nMes, int32_t nlNumItemSuc)
{
    const auto q = vt::books::remDetailedListQuery(nMes, nlNumItemSuc);
    return openList(rs, q.sql, q.params, false);
}

// Opened editable, unlike the detailed list, which is read-only.
bool ListaRemunTotalizado(vt::db::Recordset& rs, int16_t nMes, int32_t nlNumItemSuc, int16_t nConRutReg)
{
    const auto q = vt::books::remTotalizedListQuery(nMes, nlNumItemSuc, nConRutReg);
    return openList(rs, q.sql, q.params, true);
}

bool SumasPieLibroRem(vt::db::Recordset& rs, int16_t nMes, int32_t nlNumItemSuc)
{
    const auto q = vt::books::remFooterQuery(nMes, nlNumItemSuc);
    return openList(rs, q.sql, q.params, false);
}

// Sums the month by establishment in ImpRemun, then attaches the names from the definitions
// database, which reach the query as bound values in ImpRemSuc.
bool TotalesRemunPorSucursal(vt::db::Recordset& rs, int16_t nMes)
{
    QString cte;
    QVariantList params;
    if (!definitionsCte(QStringLiteral("ImpRemSuc"), QStringLiteral("SELECT nlNumItem, sNomSuc FROM Sucursales"), 2,
                        cte, params)) {
        // openList closes rs on its own failures, but it is not reached here.
        rs.close();
        return false;
    }
    // Goes last, since the month's placeholder comes after those of the establishment rows.
    params << nMes;
    QString sumas;
    // Each piece ends in a comma, so the list must be followed by another expression; the MIN
    // below closes it.
    for (const auto& c : vt::books::remunerations::kColumnasRemuneraciones)
        sumas += QStringLiteral("%1 AS %2, ").arg(QLatin1String(c.expresionSuma), QLatin1String(c.sumaSucursal));
    // The employer's unemployment insurance is summed for the branch too, though no column prints it.
    sumas += QStringLiteral("SUM(ndSeguroDesEmp) AS ndSUMSeguroDesEmp, ");
    // MIN over the grouped column just returns the group's own establishment number. The inner
    // join drops establishments with no rows in the month as well as numbers that are not in
    // Sucursales.
    const QString sql = cte + QStringLiteral(", ImpRemun AS (SELECT ") + sumas
                        + QStringLiteral("MIN(nlNumItemSuc) AS NumItem FROM Remuneraciones WHERE nMeswrk = ? "
                                         "GROUP BY nlNumItemSuc) "
                                         "SELECT ImpRemun.*, UCase(ImpRemSuc.sNomSuc) AS sNomSuc FROM ImpRemun "
                                         "INNER JOIN ImpRemSuc ON (ImpRemun.NumItem = ImpRemSuc.nlNumItem) "
                                         "ORDER BY ImpRemun.NumItem");
    return openList(rs, sql, params, false);
}

namespace vt::books {

// Fills q only on success; on failure the error has been shown and q is as the caller passed it.
// Tmp1 adds up the amounts by discount code and Tmp2 supplies code and description.
bool remDiscountSummaryQuery(int16_t nMes, int32_t nlNumItemSuc, RemQuery& q)
{
    QString cte;
    QVariantList params;
    if (!definitionsCte(QStringLiteral("Tmp2"),
                        QStringLiteral("SELECT nlNumItem, nlCodigo, sDescripcion FROM Descuentos"), 3, cte, params))
        return false;
    QString tmp1 = QStringLiteral(
        ", Tmp1 AS (SELECT Rem_Desc.nlNumItemCodigo AS nlNumItemDescto, SUM(Rem_Desc.ndMonto) AS ndMonTotal "
        "FROM Rem_Desc INNER JOIN Remuneraciones ON Rem_Desc.nlNumItemRemun = Remuneraciones.nlNumItem "
        "WHERE Remuneraciones.nMesWrk = ?");
    params << nMes;
    // Zero means all establishments. Text and parameter are added together, which keeps
    // placeholders and values in step.
    if (nlNumItemSuc != 0) {
        tmp1 += QStringLiteral(" AND Remuneraciones.nlNumItemSuc = ?");
        params << nlNumItemSuc;
    }
    tmp1 += QStringLiteral(" GROUP BY Rem_Desc.nlNumItemCodigo) ");
    // The inner join leaves out amounts whose nlNumItemCodigo has no entry in Descuentos, so these
    // totals can add up to less than the month's Rem_Desc lines.
    q.sql = cte + tmp1
            + QStringLiteral("SELECT T2.nlCodigo AS CodigoDescto, T2.sDescripcion AS cDescripDescto, "
                             "T1.nlNumItemDescto, T1.ndMonTotal FROM Tmp2 AS T2 INNER JOIN Tmp1 AS T1 "
                             "ON T2.nlNumItem = T1.nlNumItemDescto");
    q.params = params;
    return true;
}

} // namespace vt::books

bool TotalesPorDescuentoRem(vt::db::Recordset& rs, int16_t nMes, int32_t nlNumItemSuc)
{
    vt::books::RemQuery q;
    if (!vt::books::remDiscountSummaryQuery(nMes, nlNumItemSuc, q)) {
        rs.close();
        return false;
    }
    return openList(rs, q.sql, q.params, false);
}

// nFiltro 0 gives all lines, -1 only those with code -1, and any other value, such as 1, all
// except code -1. The recordset is editable, so changes made through it reach Rem_Desc.
bool AbrirDescuentosRemun(int32_t nlNumItemRemun, int16_t nFiltro, vt::db::Recordset& rs)
{
    QString sql = QStringLiteral("SELECT * FROM Rem_Desc WHERE nlNumItemRemun = ?");
    if (nFiltro == 0)
        sql += QStringLiteral(" ORDER BY nlNumItemCodigo");
    else if (nFiltro == -1)
        sql += QStringLiteral(" AND nlNumItemCodigo = -1");
    else
        sql += QStringLiteral(" AND nlNumItemCodigo <> -1 ORDER BY nlNumItemCodigo");
    return openList(rs, sql, {nlNumItemRemun}, true);
}

bool ContarRemun(double& nTotal, int16_t nMes, int32_t nlNumItemSuc)
{
    // Set first, so that a failed query leaves 0 and not the caller's old value.
    nTotal = 0;
    QString sql = QStringLiteral("SELECT COUNT(*) AS tRemun FROM Remuneraciones WHERE nMeswrk = ?");
    QVariantList params{nMes};
    // Zero or a negative number counts the whole month, whereas remDiscountSummaryQuery treats
    // only 0 that way.
    if (nlNumItemSuc > 0) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        params << nlNumItemSuc;
    }
    vt::db::Recordset rs;
    if (!openList(rs, sql, params, false))
        return false;
    if (!rs.eof())
        nTotal = rs.value(QStringLiteral("tRemun")).toDouble();
    return true;
}

namespace vt::books {

// Deletes one employee-month with its discount lines in a single transaction, so neither goes
// without the other. The monthly values are not touched, unlike in EliminaMesRemuneraciones.
bool deleteRemunerationRow(int32_t nlNumItem)
{
    vt::db::Database& db = booksDatabase();
    vt::db::Error err;
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return report(err);
    // The discount lines go first, and if that fails the second statement does not run.
    if (!execute(db, QStringLiteral("DELETE FROM Rem_Desc WHERE nlNumItemRemun = ?"), {nlNumItem})
        || !execute(db, QStringLiteral("DELETE FROM Remuneraciones WHERE nlNumItem = ?"), {nlNumItem}))
        return false;
    if (!tx.commit(err))
        return report(err);
    return true;
}

} // namespace vt::books

// The withholdings book's listings of a month and establishment: the Form 29 part, the Form 50 part and the
// whole book, in detailed or totalized entry.

#include "books/withholdings/ListadosRet.h"

#include "books/store/BasesLibros.h"
#include "books/store/BookWindowRules.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/withholdings/Retenciones.h"
#include "books/withholdings/internal/WithholdingsDb.h"
#include "common/Rut.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

using namespace vt::books::ret;

namespace {

// The reference a Form 50 row shows: its number, empty for a generated one ("F...").
const QString kRefShown =
    QStringLiteral("IIf(E.sNumRef IS NULL OR Left(E.sNumRef, 1) = 'F' COLLATE NOCASE, '', RTrim(E.sNumRef))");
// The dotted RUT 01.234.567-8 of a nine-character RUT.
const QString kRutDotted = QStringLiteral("Cat(Mid(R.sRut, 1, 2), '.', Mid(R.sRut, 3, 3), '.', Mid(R.sRut, 6, 3), "
                                          "'-', Mid(R.sRut, 9, 1))");
// The print's: the RUT as the office reads it, whatever its stored form.
const QString kRutPrinted = vt::rutPrintedSql(QStringLiteral("R.sRut"));
// Both joins are LEFT joins, so a row whose RUT is not in mPersonas, or whose type is not in the
// parameter table, is still listed, with nulls in the joined columns. The `par.` prefix resolves
// only while the parameter database is attached to this connection, which is why openListing
// attaches it before running the statement.
const QString kF29Joins = QStringLiteral(" FROM Retenciones AS R LEFT JOIN mPersonas AS P ON R.sRut = P.sRut "
                                         "LEFT JOIN par.ParRetenciones_v32 AS Par ON R.nbTipo = Par.lId ");
// Here the payee comes from ReferenciaExp through the row's reference item, not from mPersonas
// through the RUT. The aliases R, E and Par are used by the select lists and by kRefShown, so they
// must stay as they are.
const QString kF50Joins = QStringLiteral(" FROM Retenciones AS R LEFT JOIN ReferenciaExp AS E "
                                         "ON R.nlNumItemRefExp = E.nlNumItem "
                                         "LEFT JOIN par.ParRetenciones_v32 AS Par ON R.nbTipo = Par.lId ");
// Its two placeholders are bound by position, month first and establishment second. A statement
// that uses this text twice must bind the pair twice, and any placeholder written before it must
// be bound before the pair.
const QString kMonth = QStringLiteral("WHERE R.nMesWrk = ? AND R.nlNumItemSuc = ? ");

// An unknown form, a failed attach and a failed open all meet in one exit, which closes `rs`,
// shows the error and returns false. A caller may walk `rs` only after true.
bool openListing(vt::db::Recordset& rs, const vt::books::ListingQuery& q)
{
    vt::db::Error err;
    if (!q.valid) {
        err.set(5, QStringLiteral("Llamada a procedimiento o argumento no válido"));
    } else if (attachParam(nol(), err)) {
        rs = nol().openRecordset(q.sql, q.params, err);
    }
    if (!err.ok()) {
        rs.close();
        vt::books::dbCallFailed(err);
        vt::books::showWithholdingsError(err.number, err.text);
        return false;
    }
    return true;
}

} // namespace

namespace vt::books {

ListingQuery detailedListing(int16_t mes, int32_t sucursal, int32_t forma)
{
    ListingQuery q;
    q.valid = true;
    switch (forma) {
    case 1: {
        q.sql = QStringLiteral("SELECT R.*, ' ' AS cRefExp, P.sNombre AS sNombre, P.sDireccion AS sDireccion, "
                               "Par.cGlosa AS cTipoRet")
                + kF29Joins + kMonth + QStringLiteral("AND R.nbTipo IN (1, 2, 4, 30, 35, 96)");
        q.params = {mes, sucursal};
        // CampoOrden turns the session's order into a sort column of alias R. An empty answer
        // leaves the statement without ORDER BY; otherwise the item number breaks ties, so rows
        // with equal sort values keep a fixed order.
        const QString orden = CampoOrden(gSesionLibros.nOrden, QStringLiteral("RUT"), QStringLiteral("R"));
        if (!orden.isEmpty())
            q.sql += QStringLiteral(" ORDER BY ") + orden + QStringLiteral(", R.nlNumItem");
        break;
    }
    case 2:
        q.sql = QStringLiteral("SELECT R.*, ") + kRefShown
                + QStringLiteral(" AS cRefExp, E.sNombre AS sNombre, ' ' AS sDireccion, Par.cGlosa AS cTipoRet")
                + kF50Joins + kMonth + QStringLiteral("AND R.nbTipo NOT IN (1, 2, 4, 30, 35) ORDER BY R.nlNumItem");
        q.params = {mes, sucursal};
        break;
    case 3:
    case 4: {
        // The two parts split the types, so they share no row: put together in entry order (the
        // order the de-duplicating union gave, sorting by item first), the first rows come without
        // building the whole month.
        const QString rutF29 = forma == 3 ? QStringLiteral("Cat(") + kRutDotted + QStringLiteral(", ' ')")
                                          : QStringLiteral("Cat(") + kRutPrinted + QStringLiteral(", ' ', P.sNombre)");
        // Form 3 shows the bare reference and form 4 adds the name after a comma, so reference 451
        // becomes "451,NAME".
        const QString refF50 =
            forma == 3 ? kRefShown : QStringLiteral("Cat(") + kRefShown + QStringLiteral(", ',', E.sNombre)");
        // UNION ALL pairs columns by position, so both halves must list the same ones in the same
        // order: the row, nDia, cRefExp, sNombre, cRutRef, sDireccion, cTipoRet. The final ORDER
        // BY sorts the joined result, hence nlNumItem without an alias.
        q.sql = QStringLiteral("SELECT R.*, Day(R.dtFechaDoc) AS nDia, ' ' AS cRefExp, P.sNombre AS sNombre, ") + rutF29
                + QStringLiteral(" AS cRutRef, P.sDireccion AS sDireccion, Par.cGlosa AS cTipoRet") + kF29Joins + kMonth
                + QStringLiteral("AND R.nbTipo IN (1, 2, 4, 30, 35) UNION ALL SELECT R.*, ")
                + QStringLiteral("Day(R.dtFechaDoc) AS nDia, ") + kRefShown
                + QStringLiteral(" AS cRefExp, E.sNombre AS sNombre, ") + refF50
                + QStringLiteral(" AS cRutRef, ' ' AS sDireccion, Par.cGlosaImpre AS cTipoRet") + kF50Joins + kMonth
                + QStringLiteral("AND R.nbTipo NOT IN (1, 2, 4, 30, 35) ORDER BY nlNumItem");
        q.params = {mes, sucursal, mes, sucursal};
        break;
    }
    // The statement stays empty, and openListing answers `valid` false with error 5 before it
    // touches the database.
    default: q.valid = false;
    }
    return q;
}

// No payee table is joined, because the name and address columns are bound constants of the
// establishment. Any `parte` other than 1 or 2 adds no type filter, so `valid` is true in every
// case.
ListingQuery totalizedListing(int16_t mes, int32_t sucursal, int32_t parte)
{
    ListingQuery q;
    q.valid = true;
    q.sql = QStringLiteral("SELECT R.*, ? AS sNombre, ? AS sDireccion, Par.cGlosa AS cTipoRet FROM Retenciones AS R "
                           "LEFT JOIN par.ParRetenciones_v32 AS Par ON R.nbTipo = Par.lId ")
            + kMonth;
    if (parte == 1)
        q.sql += QStringLiteral("AND R.nbTipo IN (1, 2, 30, 35) ");
    else if (parte == 2)
        q.sql += QStringLiteral("AND R.nbTipo NOT IN (1, 2, 30, 35) ");
    q.sql += QStringLiteral("ORDER BY R.nlNumItem");
    // The name and address come first because their placeholders stand in the select list, ahead
    // of the pair in kMonth.
    q.params = {NombreSucursal(sucursal), DireccionSucursal(sucursal), mes, sucursal};
    return q;
}

// Meant for a caller that runs a ListingQuery itself; openListing does its own attach.
bool prepareListing()
{
    vt::db::Error err;
    if (attachParam(nol(), err))
        return true;
    dbCallFailed(err);
    showWithholdingsError(err.number, err.text);
    return false;
}

} // namespace vt::books

bool AbrirRetencionesMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int32_t forma)
{
    return openListing(rs, vt::books::detailedListing(mes, sucursal, forma));
}

bool AbrirRetencionesMesTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int32_t parte)
{
    return openListing(rs, vt::books::totalizedListing(mes, sucursal, parte));
}

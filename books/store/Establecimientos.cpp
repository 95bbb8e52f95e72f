// Establishments of the open taxpayer and their month settings (Sucursales and SucDetalles of the
// definitions database, alias "DefL"): availability, entry type and origin of each book.

#include "books/store/Establecimientos.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/Definiciones.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"

using vt::books::dbCallFailed;
using vt::books::definitionsDatabase;
using vt::books::establishmentBookColumn;
using vt::books::showDbError;

namespace {

// Answers questions about the establishments and their month rows, mostly on the shared
// definitions connection; the entry type is read on a connection opened for that one call. Lookups
// for one establishment and month share the statement below, which binds the month first and the
// establishment second and matches active rows only (nEstado = 1). An inactive month row therefore
// counts the same as a missing one. The lookups answer with a neutral value (empty text, 0, -1 or
// false) both when nothing is found and when the read fails, so the result alone does not tell the
// two apart.
const QString kFilaMes =
    QStringLiteral("SELECT * FROM SucDetalles WHERE nMesWrk = ? AND nEstado = 1 AND nlNumItemSuc = ?");

// The column name is joined into the SQL because a ? can bind a value but not an identifier, so
// callers must pass fixed column names. Empty text means no such establishment, an empty column,
// or a failure already shown.
QString columnaSucursal(const QString& columna, int32_t sucursal)
{
    vt::db::Error err;
    auto rs = definitionsDatabase().openRecordset(
        QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM Sucursales WHERE nlNumItem = ?"), {sucursal}, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        return {};
    }
    return rs.eof() ? QString() : rs.value(0).toString();
}

} // namespace

bool HaySucursales()
{
    vt::db::Error err;
    auto rs = definitionsDatabase().openRecordset(QStringLiteral("SELECT * FROM Sucursales"), err);
    dbCallFailed(err);
    if (err.ok() && !rs.eof())
        return true;
    // The message is for a query that worked and found no rows; after a failed query the function
    // returns false without showing anything here.
    if (err.ok()) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("No se ha definido ningún tipo de sucursal. Recuerde que al menos debe tener "
                                       "creada la casa matriz."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
    }
    return false;
}

QString NombreSucursal(int32_t sucursal) { return columnaSucursal(QStringLiteral("sNomSuc"), sucursal); }

QString DireccionSucursal(int32_t sucursal) { return columnaSucursal(QStringLiteral("sDireccion"), sucursal); }

bool AbrirSucursal(vt::db::Recordset& rs, int32_t sucursal)
{
    return vt::books::openEditableDefinitions(rs, QStringLiteral("SELECT * FROM Sucursales WHERE nlNumItem = ?"),
                                              {sucursal});
}

bool AbrirSucursalesMes(vt::db::Recordset& rs, int16_t mes)
{
    // The inner join leaves out month rows whose establishment is no longer in Sucursales. Rows
    // come in ascending establishment number.
    return vt::books::openEditableDefinitions(
        rs,
        QStringLiteral("SELECT SucDetalles.*, Sucursales.nlNumItem, Sucursales.sCodSuc, Sucursales.sNomSuc, "
                       "Sucursales.sDireccion "
                       "FROM SucDetalles INNER JOIN Sucursales "
                       "ON SucDetalles.nlNumItemSuc = Sucursales.nlNumItem "
                       "WHERE SucDetalles.nMesWrk = ? AND SucDetalles.nEstado = 1 ORDER BY SucDetalles.nlNumItemSuc"),
        {mes});
}

// A result of 0 is ambiguous: it is the detailed entry type, but also the answer when
// ExisteDefinicionAnio is false, the month has no active row, the book has no nIng column, or the
// read failed.
int16_t TipoIngresoLibro(int32_t sucursal, int16_t mes, int16_t libro)
{
    if (!ExisteDefinicionAnio())
        return 0;
    // A connection of its own, so the answer does not depend on the shared "DefL" alias.
    vt::db::AliasManager gestor;
    vt::db::Error err;
    gestor.closeAlias(QStringLiteral("DefNol"), err);
    gestor.openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefNol"), err, false);
    vt::books::recordDefinitionsError(err);
    int16_t tipo = 0;
    if (err.ok()) {
        auto rs = gestor.database(QStringLiteral("DefNol"))->openRecordset(kFilaMes, {mes, sucursal}, err);
        vt::books::recordDefinitionsError(err);
        const QString columna = establishmentBookColumn(QStringLiteral("nIng"), libro);
        if (err.ok() && !rs.eof() && !columna.isEmpty())
            tipo = static_cast<int16_t>(rs.value(columna).toInt());
        // Closed here, and out of scope at the brace, so no recordset is open on the connection
        // when the alias is closed below.
        rs.close();
    }
    if (gNumErrDef != 0) {
        if (gNumErrDef == 5)
            vt::msg::MsgBox(
                QStringLiteral("Error 5:  Por favor Ingrese al Asistente contador y configure el ingreso del IVA"),
                vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        else
            showDbError(gNumErrDef, gDesErrDef);
        tipo = 0;
    }
    // The close gets its own error object, which is not examined: a failing close does not change
    // the answer already read.
    vt::db::Error cierre;
    gestor.closeAlias(QStringLiteral("DefNol"), cierre);
    return tipo;
}

namespace {

// The origin code of the book in the establishment's active month row; `sinFila` when there is
// none or the book has no column. False after a reported failure.
bool leeOrigen(int32_t sucursal, int16_t mes, int16_t libro, int16_t sinFila, int16_t& origen)
{
    // Set before the query so that the caller gets a defined value on every path, including the
    // failed one.
    origen = sinFila;
    vt::db::Error err;
    auto rs = definitionsDatabase().openRecordset(kFilaMes, {mes, sucursal}, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        return false;
    }
    const QString columna = establishmentBookColumn(QStringLiteral("nOri"), libro);
    if (!rs.eof() && !columna.isEmpty())
        origen = static_cast<int16_t>(rs.value(columna).toInt());
    return true;
}

} // namespace

// Gives -1 for a missing active row, a book without an nOri column and a failed read alike.
int16_t OrigenLibroSucursal(int32_t sucursal, int16_t mes, int16_t libro)
{
    int16_t origen = -1;
    return leeOrigen(sucursal, mes, libro, -1, origen) ? origen : -1;
}

int16_t LibroDeOtroOrigen(int32_t sucursal, int16_t mes, int16_t libro)
{
    int16_t origen = 0;
    // The 0 passed for a missing row equals this program's own origin, so an establishment without
    // an active row gives 0 here; with -1, as in OrigenLibroSucursal, it would compare as
    // different and give 1. A stored origin of 9 gives 1.
    if (!leeOrigen(sucursal, mes, libro, 0, origen))
        return 0;
    // gSesionLibros.nModoLibros (always 0) is this program's own origin.
    return origen != gSesionLibros.nModoLibros ? 1 : 0;
}

bool HayOrigenExternoMes(int16_t mes, int16_t libro)
{
    QStringList columnas;
    switch (libro) {
    case 1: columnas << QStringLiteral("nOriRem"); break;
    case 2: columnas << QStringLiteral("nOriRet"); break;
    case 3: columnas << QStringLiteral("nOriCom"); break;
    case 4:
        columnas << QStringLiteral("nOriVenNac") << QStringLiteral("nOriVenExp") << QStringLiteral("nOriVenBol");
        break;
    default: return false;
    }
    double total = 0;
    // Each column has its own query because the filter on 9 applies per column: a row with 9 in
    // nOriVenNac must still count for nOriVenExp. With origins 0, 1 and 9 the sum is 1 and the
    // answer true; with only 0 and 9 it is 0 and false. A failure in any column ends with false,
    // even if an earlier one had a positive sum.
    for (const QString& c : columnas) {
        vt::db::Error err;
        auto rs = definitionsDatabase().openRecordset(QStringLiteral("SELECT Sum(") + c
                                                          + QStringLiteral(") AS nTot FROM SucDetalles "
                                                                           "WHERE nMesWrk = ? AND nEstado = 1 AND ")
                                                          + c + QStringLiteral(" <> 9"),
                                                      {mes}, err);
        if (dbCallFailed(err)) {
            showDbError(err.number, err.text);
            return false;
        }
        if (!rs.eof()) {
            bool numerico = false;
            // Sum over no matching rows yields one row holding Null, not an empty result, so the
            // value is checked and counts as 0.
            const double v = rs.value(QStringLiteral("nTot")).toDouble(&numerico);
            total += numerico ? v : 0;
        }
    }
    return total > 0;
}

// The receipt sales (VentasBoletas, book 42) and receipt returns (VentasDevolucion, book 43) store with
// their account lines (VtaBolDetalle, VtaDevDetalle), on the books database of the year (alias "Nol").

#include "books/sales/BoletasDevoluciones.h"

#include "books/sales/VentasNac.h"
#include "books/sales/internal/SalesCommon.h"
#include "books/sales/internal/StoreCommon.h"
#include "books/store/BasesLibros.h"
#include "books/store/WholeRows.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"

using namespace vt::books::sales;

namespace {

// Loads and saves receipt and return records by their nlNumItem, and keeps their account lines in
// a detail table chosen by book number. The Read functions copy a row into the caller's record,
// and the Update functions pass their columns to writeRow, which decides between insert and edit
// and hands the key back. A new record therefore has to be updated first, because its account
// lines are filed under that key. Failures come back as false, with the text left in gMensaje by
// the record functions and the line update, while the query helpers show it themselves.
vt::db::Database& nol() { return vt::books::booksDatabase(); }

// Only 42 selects the receipt lines; 43, or any other number, falls to the return lines. The
// callers join this name into their SQL, since a table name cannot be a bound parameter, so it
// must keep coming from these two constants.
QString detailTable(int16_t libro)
{
    return libro == 42 ? QStringLiteral("VtaBolDetalle") : QStringLiteral("VtaDevDetalle");
}

// The other-tax amounts shared by both records, in column order.
template <class Reg>
void readTaxes(const vt::db::Recordset& rs, Reg& r)
{
    // The columns here and in writeTaxes must stay the same list. One present only here would be
    // loaded but not saved; one present only there would be saved from a field that was never
    // loaded.
    r.ndTotOtrosImpto = amountOf(rs.value(QStringLiteral("ndTotOtrosImpto")));
    r.ndImpto_c113 = amountOf(rs.value(QStringLiteral("ndImpto_c113")));
    r.ndImpto_c577 = amountOf(rs.value(QStringLiteral("ndImpto_c577")));
    r.ndImpto_c32 = amountOf(rs.value(QStringLiteral("ndImpto_c32")));
    r.ndImpto_c150 = amountOf(rs.value(QStringLiteral("ndImpto_c150")));
    r.ndImpto_c146 = amountOf(rs.value(QStringLiteral("ndImpto_c146")));
}

// Works through the `set` callback it is given and returns nothing: a column that fails is
// remembered by the callback's owner, writeRow, which then refuses to save the row.
template <class Reg, class Set>
void writeTaxes(const Reg& r, Set&& set)
{
    set("ndTotOtrosImpto", r.ndTotOtrosImpto);
    set("ndImpto_c113", r.ndImpto_c113);
    set("ndImpto_c577", r.ndImpto_c577);
    set("ndImpto_c32", r.ndImpto_c32);
    set("ndImpto_c150", r.ndImpto_c150);
    set("ndImpto_c146", r.ndImpto_c146);
}

// Opens the row of the key for editing, adds or edits it, lets `fill` set the columns and saves;
// the key comes back in `item`.
template <class Fill>
bool writeRow(const QString& tabla, const char* rutina, int32_t& item, int32_t sucursal, int16_t mes, Fill&& fill)
{
    vt::db::Error err;
    // The key alone decides what happens next: a row found is edited, and no row, as with the key
    // of a record not yet saved, means an insert.
    auto rs = nol().openEditable(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE nlNumItem = ?"),
                                 {item}, err);
    if (failed(err)) {
        gMensaje = routineError(rutina, err);
        return false;
    }
    // Holds the outcome of the whole chain. Once a step fails, `set` stops writing further columns
    // and the update is skipped, so the recordset's last error still belongs to the step that
    // failed.
    bool ok = true;
    // Receipt tables of some layouts lack the user code column: it is written where it exists.
    auto set = [&](const char* c, const QVariant& v) {
        // The user code is the only column that may be absent without harm. Any other column that
        // cannot be set makes the whole write fail.
        if (qstrcmp(c, "sCodDatoUsuario") == 0 && !rs.hasField(QLatin1String(c)))
            return;
        ok = ok && rs.setValue(QLatin1String(c), v);
    };
    const bool nueva = rs.eof();
    // Month and establishment are written only on insert. Editing an existing row leaves both as
    // stored, even if the caller's record now holds other values.
    if (nueva) {
        ok = rs.addNew();
        set("nlNumItemSuc", sucursal);
        set("nMesWrk", mes);
    } else {
        ok = rs.edit();
    }
    // Runs for both cases, after addNew or edit has opened the row, because columns can be set
    // only on an open row.
    fill(set);
    // A new row's empty figures are 0 in its own insert: a second write could fail after it.
    if (ok && nueva && !vt::books::zeroEmptyFigures(nol(), tabla, QStringLiteral("nlNumItem"), rs, err)) {
        failed(err);
        gMensaje = routineError(rutina, err);
        // Drops the half-filled new row, so that nothing of it is saved.
        rs.cancelUpdate();
        return false;
    }
    // Nothing reaches the table until this call. If an earlier step failed it is not made, and the
    // branch below discards the pending changes.
    ok = ok && rs.update();
    if (!ok) {
        // The error is taken from the recordset and not from `err`, because addNew, edit, setValue
        // and update leave theirs there.
        failed(rs.lastError());
        gMensaje = routineError(rutina, rs.lastError());
        rs.cancelUpdate();
        return false;
    }
    // Read only after a successful update, when an inserted row has its number; the insert itself
    // never sets nlNumItem. On failure the caller's key is left as it was.
    item = static_cast<int32_t>(rs.value(QStringLiteral("nlNumItem")).toLongLong());
    return true;
}

} // namespace

// A key without a row is not an error: the record comes back blank and the result is true, so
// callers cannot tell a found row from a missing one by the return value. False means that the
// query failed, and then the record is untouched.
bool gBARegVtaBol_Read(RegVtaBol& r)
{
    vt::db::Error err;
    auto rs =
        nol().openRecordset(QStringLiteral("SELECT * FROM VentasBoletas WHERE nlNumItem = ?"), {r.nlNumItem}, err);
    if (failed(err)) {
        gMensaje = routineError("gBARegVtaBol_Read", err);
        return false;
    }
    if (rs.eof()) {
        // The month and establishment are put aside because the reset below clears the whole
        // record, and a new entry still needs them when it is inserted. The key is reset too.
        const int16_t mes = r.nMesWrk;
        const int32_t suc = r.nlNumItemSuc;
        r = RegVtaBol{};
        r.nMesWrk = mes;
        r.nlNumItemSuc = suc;
        r.dtFechaDoc = fechaCero();
        return true;
    }
    auto val = [&](const char* c) { return rs.value(QLatin1String(c)); };
    r.nMesWrk = static_cast<int16_t>(val("nMesWrk").toInt());
    r.nlNumItemSuc = val("nlNumItemSuc").toInt();
    r.dtFechaDoc = dateOf(val("dtFechaDoc"));
    r.nbActiv = static_cast<uint8_t>(val("nbActiv").toInt());
    r.nbTipoVta = static_cast<uint8_t>(val("nbTipoVta").toInt());
    // True only for a stored -1, the same form ExisteVtaBolTipoMes uses when it searches on bDocE.
    // bDetallado below is looser and takes any nonzero value as true.
    r.bNula = val("bNula").toLongLong() == -1;
    r.nbrangoFecha = static_cast<uint8_t>(val("nbRangoFecha").toInt());
    r.sCaja = val("sCaja").toString();
    r.sDescBolIni = val("sDescBolIni").toString();
    r.sDescBolFin = val("sDescBolFin").toString();
    r.nlBoletaIni = val("nlBoletaIni").toInt();
    r.nlBoletaFin = val("nlBoletaFin").toInt();
    r.niCantidad = val("niCantidad").toInt();
    r.ndTotNeto = amountOf(val("ndTotNeto"));
    r.ndTotExento = amountOf(val("ndTotExento"));
    r.ndIVA = amountOf(val("ndIVA"));
    readTaxes(rs, r);
    r.bDetallado = val("bDetallado").toLongLong() != 0;
    r.sCodDatoUsuario = val("sCodDatoUsuario").toString();
    r.bDocE = val("bDocE").toLongLong() == -1;
    // These columns are read only from the given period on. In earlier periods the fields are not
    // touched and keep whatever the caller's record already held, because a found row does not
    // reset the record first.
    if (fromPeriod("201410"))
        r.ndvariable752 = amountOf(val("ndvariable752"));
    if (fromPeriod("201502")) {
        r.sMaqVCPME = val("sMaqVCPME").toString();
        r.ndCantVCPME = amountOf(val("ndCantVCPME"));
    }
    return true;
}

// Saves the record as a new row or over the one with its key, and changes nothing in the record
// except nlNumItem. The two receipt descriptions are cut to 10 characters on the way out, so a
// 12-character text is stored without its last two while the record in memory keeps all of it.
bool gBARegVtaBol_Update(RegVtaBol& r)
{
    return writeRow(QStringLiteral("VentasBoletas"), "gBARegVtaBol_Update", r.nlNumItem, r.nlNumItemSuc, r.nMesWrk,
                    [&](auto&& set) {
                        set("dtFechaDoc", r.dtFechaDoc);
                        set("nbActiv", r.nbActiv);
                        set("nbTipoVta", r.nbTipoVta);
                        set("bNula", r.bNula);
                        set("bDocE", r.bDocE);
                        set("nbRangoFecha", r.nbrangoFecha);
                        set("sCaja", r.sCaja);
                        set("sDescBolIni", r.sDescBolIni.left(10));
                        set("sDescBolFin", r.sDescBolFin.left(10));
                        set("nlBoletaIni", r.nlBoletaIni);
                        set("nlBoletaFin", r.nlBoletaFin);
                        set("niCantidad", r.niCantidad);
                        set("ndTotNeto", r.ndTotNeto);
                        set("ndTotExento", r.ndTotExento);
                        set("ndIVA", r.ndIVA);
                        set("bDetallado", r.bDetallado);
                        set("sCodDatoUsuario", r.sCodDatoUsuario);
                        // Passes on the same `set`, so a failure among the taxes blocks the save
                        // just like one in the columns above.
                        writeTaxes(r, set);
                        // The same period limits as in gBARegVtaBol_Read, so that a column is not
                        // written in a period in which it is not read.
                        if (fromPeriod("201410"))
                            set("ndvariable752", r.ndvariable752);
                        // Has to stay after the plain sCaja write above, because the last value
                        // set wins. For type 3 with cash desk "2" and machine "A15", the row ends
                        // up with "A15" in both columns; for other types sCaja keeps "2".
                        if (fromPeriod("201502")) {
                            set("sMaqVCPME", r.sMaqVCPME);
                            set("ndCantVCPME", r.ndCantVCPME);
                            // A voucher entry's cash-desk column holds its machine.
                            if (r.nbTipoVta == 3)
                                set("sCaja", r.sMaqVCPME);
                        }
                    });
}

// Follows the same pattern as the receipt read, with one difference for callers: a failed query is
// also shown in a message box here, besides leaving its text in gMensaje. Showing gMensaje again
// would repeat the message.
bool gBARegVtaDev_Read(RegVtaDev& r)
{
    vt::db::Error err;
    auto rs =
        nol().openRecordset(QStringLiteral("SELECT * FROM VentasDevolucion WHERE nlNumItem = ?"), {r.nlNumItem}, err);
    if (failed(err)) {
        gMensaje = routineError("gBARegVtaDev_Read", err);
        vt::msg::MsgBox(gMensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Information);
        return false;
    }
    if (rs.eof()) {
        // As with receipts, only month and establishment survive the reset, and the blank record
        // is returned with true and the zero date.
        const int16_t mes = r.nMesWrk;
        const int32_t suc = r.nlNumItemSuc;
        r = RegVtaDev{};
        r.nMesWrk = mes;
        r.nlNumItemSuc = suc;
        r.dtFechaDoc = fechaCero();
        return true;
    }
    auto val = [&](const char* c) { return rs.value(QLatin1String(c)); };
    r.nMesWrk = static_cast<int16_t>(val("nMesWrk").toInt());
    r.nlNumItemSuc = val("nlNumItemSuc").toInt();
    r.dtFechaDoc = dateOf(val("dtFechaDoc"));
    r.nbActiv = static_cast<uint8_t>(val("nbActiv").toInt());
    r.nbTipoVta = static_cast<uint8_t>(val("nbTipoVta").toInt());
    // Any nonzero value marks the return as void, whereas bDocE further down needs exactly -1.
    r.bNula = val("bNula").toLongLong() != 0;
    r.sDescBol = val("sDescBol").toString();
    r.nlNumBoleta = val("nlNumBoleta").toInt();
    r.ndTotNeto = amountOf(val("ndTotNeto"));
    r.ndTotExento = amountOf(val("ndTotExento"));
    r.ndIVA = amountOf(val("ndIVA"));
    r.ndIvaIrrecuperable = amountOf(val("ndIvaIrrecuperable"));
    readTaxes(rs, r);
    r.niMesDev = static_cast<int16_t>(val("niMesDev").toInt());
    r.bDetallado = val("bDetallado").toLongLong() != 0;
    r.sCodDatoUsuario = val("sCodDatoUsuario").toString();
    r.bDocE = val("bDocE").toLongLong() == -1;
    // Before this period the field keeps the caller's value.
    if (fromPeriod("201410"))
        r.ndvariable752 = amountOf(val("ndvariable752"));
    return true;
}

// Goes through writeRow like the receipts, so a new return gets its key back in nlNumItem, and an
// existing one keeps its stored month and establishment. niMesDev is a separate column from the
// working month nMesWrk, and it is rewritten on edits too.
bool gBARegVtaDev_Update(RegVtaDev& r)
{
    return writeRow(QStringLiteral("VentasDevolucion"), "gBARegVtaDev_Update", r.nlNumItem, r.nlNumItemSuc, r.nMesWrk,
                    [&](auto&& set) {
                        set("dtFechaDoc", r.dtFechaDoc);
                        set("nbActiv", r.nbActiv);
                        set("nbTipoVta", r.nbTipoVta);
                        set("niMesDev", r.niMesDev);
                        set("bNula", r.bNula);
                        set("sDescBol", r.sDescBol);
                        set("nlNumBoleta", r.nlNumBoleta);
                        set("ndTotNeto", r.ndTotNeto);
                        set("ndTotExento", r.ndTotExento);
                        set("ndIVA", r.ndIVA);
                        set("ndIvaIrrecuperable", r.ndIvaIrrecuperable);
                        set("bDetallado", r.bDetallado);
                        set("sCodDatoUsuario", r.sCodDatoUsuario);
                        writeTaxes(r, set);
                        set("ndvariable752", r.ndvariable752);
                        set("bDocE", r.bDocE);
                    });
}

// Makes the stored line match the amount given, with document, account and amount type together as
// the key. If a line of 5000 exists, an amount of 8000 replaces it and 0 deletes it. If none
// exists, 8000 adds one, while 0 writes nothing and still returns true. Only an amount above 0
// creates a line. The amount replaces the stored one and is not added to it.
bool gBARegVtaBolDev_UpdateDetalle(int16_t libro, const RegVtaBolDevDetalle& d)
{
    vt::db::Error err;
    auto rs =
        nol().openEditable(QStringLiteral("SELECT * FROM ") + detailTable(libro)
                               + QStringLiteral(" WHERE nlNumItemVtaBol = ? AND nlNumItemCta = ? AND nbTipoMonto = ?"),
                           {d.nlNumItemVtaBol, d.nlNumItemCta, d.nbTipoMonto}, err);
    bool ok = !failed(err);
    if (ok) {
        if (!rs.eof())
            ok = d.ndTotalMonto != 0
                     ? rs.edit() && rs.setValue(QStringLiteral("ndTotalMonto"), d.ndTotalMonto) && rs.update()
                     : rs.deleteCurrent();
        else if (d.ndTotalMonto > 0)
            ok = rs.addNew() && rs.setValue(QStringLiteral("nlNumItemVtaBol"), d.nlNumItemVtaBol)
                 && rs.setValue(QStringLiteral("nlNumItemCta"), d.nlNumItemCta)
                 && rs.setValue(QStringLiteral("nbTipoMonto"), d.nbTipoMonto)
                 && rs.setValue(QStringLiteral("ndTotalMonto"), d.ndTotalMonto) && rs.update();
        // The recordset's error is copied into `err` so that the message below serves both a
        // failed opening and a failed write. The pending edit or insert is then dropped.
        if (!ok) {
            err = rs.lastError();
            failed(err);
            rs.cancelUpdate();
        }
    }
    if (!ok)
        gMensaje = routineError("gBARegVtaBolDev_UpdateDetalle", err);
    return ok;
}

// False can also mean that the query failed, in which case the error has already been shown.
// Callers should not take it as proof that the line is absent.
bool ExisteCtaDetVtaBolDev(int16_t libro, int32_t nlNumItemVtaBol, int32_t nlNumItemCta, int16_t nbTipoMonto)
{
    vt::db::Error err;
    const QVariant n = nol().scalar(QStringLiteral("SELECT Count(*) FROM ") + detailTable(libro)
                                        + QStringLiteral(" WHERE nlNumItemVtaBol = ? AND nlNumItemCta = ? AND "
                                                         "nbTipoMonto = ?"),
                                    {nlNumItemVtaBol, nlNumItemCta, nbTipoMonto}, err);
    if (failed(err)) {
        showListError(err);
        return false;
    }
    return n.toLongLong() > 0;
}

// Hands the caller an editable recordset over the lines of one document and amount type. The
// previous contents of `rs` are closed first, so after a failure it holds no lines of an earlier
// document.
bool AbrirDetVtaBolDev(int32_t nlNumItemVtaBol, int16_t nbTipoMonto, int16_t libro, int16_t nFiltroCta,
                       vt::db::Recordset& rs)
{
    rs.close();
    // Only two parameters are bound, so the text from accountFilter must carry its own values and
    // bring no placeholders. It also has to fit directly after the condition, before any ORDER BY.
    QString sql = QStringLiteral("SELECT * FROM ") + detailTable(libro)
                  + QStringLiteral(" WHERE nlNumItemVtaBol = ? AND nbTipoMonto = ?") + accountFilter(nFiltroCta);
    // Filter -1 leaves the lines in whatever order the database returns them; with any other
    // filter they come sorted by account.
    if (nFiltroCta != -1)
        sql += QStringLiteral(" ORDER BY nlNumItemCta");
    vt::db::Error err;
    auto abierto = nol().openEditable(sql, {nlNumItemVtaBol, nbTipoMonto}, err);
    if (failed(err)) {
        showListError(err);
        return false;
    }
    // The new recordset is moved into the caller's only once it has opened without error.
    rs = std::move(abierto);
    return true;
}

// Uses the same filter as AbrirDetVtaBolDev, so with equal arguments the total covers the same
// lines that function opens. The total is set to 0 before the query, and a failure, once shown,
// leaves it at 0; a caller cannot tell that from a true zero.
void SumarMontoDetVtaBolDev(int16_t libro, int32_t nlNumItemVtaBol, int16_t nbTipoMonto, int16_t nFiltroCta,
                            double& ndTotal)
{
    ndTotal = 0;
    vt::db::Error err;
    const QVariant s =
        nol().scalar(QStringLiteral("SELECT Sum(ndTotalMonto) FROM ") + detailTable(libro)
                         + QStringLiteral(" WHERE nlNumItemVtaBol = ? AND nbTipoMonto = ?") + accountFilter(nFiltroCta),
                     {nlNumItemVtaBol, nbTipoMonto}, err);
    if (failed(err)) {
        showListError(err);
        return;
    }
    // Sum over no rows gives null in SQL, not 0, so the result goes through amountOf instead of
    // being used directly.
    ndTotal = amountOf(s);
}

namespace {

// Expects a Count query with its parameters in the order of the placeholders. An error is shown at
// once, without touching gMensaje, and then counts as "not present".
bool presence(const QString& sql, const QVariantList& params)
{
    vt::db::Error err;
    const QVariant n = nol().scalar(sql, params, err);
    if (failed(err)) {
        vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QLatin1Char(':') + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information);
        return false;
    }
    return n.toLongLong() > 0;
}

} // namespace

// Tells whether the establishment has at least one receipt row for that month, activity, sale type
// and electronic flag. The flag is bound as -1 or 0, the form in which the column is compared, so
// a plain 1 would not match a stored -1.
bool ExisteVtaBolTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t nbTipoVta, bool bDocE)
{
    return presence(QStringLiteral("SELECT Count(*) FROM VentasBoletas WHERE nlNumItemSuc = ? AND nMesWrk = ? AND "
                                   "nbActiv = ? AND nbTipoVta = ? AND bDocE = ?"),
                    {nlNumItemSuc, nMes, nbActiv, nbTipoVta, bDocE ? -1 : 0});
}

// The same check for returns, but with niMesDev in place of the sale type: two returns entered in
// the same month with different niMesDev values do not count as a match for each other.
bool ExisteVtaDevActivMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t niMesDev)
{
    return presence(QStringLiteral("SELECT Count(*) FROM VentasDevolucion WHERE nlNumItemSuc = ? AND nMesWrk = ? AND "
                                   "nbActiv = ? AND niMesDev = ?"),
                    {nlNumItemSuc, nMes, nbActiv, niMesDev});
}

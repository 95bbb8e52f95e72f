// The dispatch guide store (VENTASGUIADESPACHO of the books database, alias "Nol"): one row per guide or
// per totalized entry of a month.

#include "books/sales/GuiasDespacho.h"

#include "books/sales/internal/SalesCommon.h"
#include "books/sales/internal/StoreCommon.h"
#include "books/store/AniosAnteriores.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksUpgrade.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/BooksState.h"

using namespace vt::books::sales;

namespace {

const QString kGuias = QStringLiteral("VENTASGUIADESPACHO");

vt::db::Database& nol() { return vt::books::booksDatabase(); }

// Answers by the count of a Count(*) statement. A failed query also gives false, after noteError
// has received the error, so false alone does not prove that there is no such row.
bool exists(const QString& sql, const QVariantList& params)
{
    vt::db::Error err;
    const QVariant n = nol().scalar(sql, params, err);
    if (failed(err)) {
        noteError(err);
        return false;
    }
    return n.toLongLong() > 0;
}

} // namespace

// Looks the row up by r.nlNumItem, which the caller sets beforehand. The fields are assigned after
// the error and end-of-rows checks, and sNombre is not among them: it stays as the caller had it.
bool gBARegVtaGUIADESP_Read(RegVtaGuiaDesp& r)
{
    vt::db::Error err;
    auto rs =
        nol().openRecordset(QStringLiteral("SELECT * FROM VENTASGUIADESPACHO WHERE nlNumItem = ?"), {r.nlNumItem}, err);
    if (failed(err)) {
        gMensaje = routineError("gBARegVtaGUIADESP_Read", err);
        return false;
    }
    if (rs.eof())
        return false;
    auto val = [&](const char* c) { return rs.value(QLatin1String(c)); };
    r.nlNumItemSuc = val("nlNumItemSuc").toInt();
    r.nMesWrk = static_cast<int16_t>(val("nMesWrk").toInt());
    r.sRut = val("sRut").toString();
    r.nbTipoDoc = static_cast<int16_t>(val("nbTipoDoc").toInt());
    r.nlNumDoctxt = val("nlNumDoctxt").toString().trimmed();
    r.dtFechaDoc = dateOf(val("dtFechaDoc"));
    // Any non-zero value reads as true, so flags stored as -1 and as 1 give the same result.
    r.bNula = val("bNula").toLongLong() != 0;
    r.bDocE = val("bDocE").toLongLong() != 0;
    r.sCodDatoUsuario = sixCharacters(val("sCodDatoUsuario").toString());
    r.ndTotNeto = amountOf(val("ndTotNeto"));
    return true;
}

// Edits the row with r.nlNumItem, or adds one when no row has that number. Establishment and month
// are written when the row is added; for an existing row the record's values of both are ignored,
// so an edit cannot move an entry to another month.
bool gBARegVtaGUIADESP_Update(RegVtaGuiaDesp& r)
{
    vt::db::Error err;
    auto rs =
        nol().openEditable(QStringLiteral("SELECT * FROM VENTASGUIADESPACHO WHERE nlNumItem = ?"), {r.nlNumItem}, err);
    if (failed(err)) {
        gMensaje = routineError("gBARegVtaGUIADESP_Update", err);
        return false;
    }
    bool ok = true;
    // Once a value is refused, the remaining ones and the final update are skipped, so no further
    // write runs before lastError is read.
    auto set = [&](const char* c, const QVariant& v) { ok = ok && rs.setValue(QLatin1String(c), v); };
    if (rs.eof()) {
        ok = rs.addNew();
        set("nlNumItemSuc", r.nlNumItemSuc);
        set("nMesWrk", r.nMesWrk);
    } else {
        ok = rs.edit();
    }
    set("nbTipoDoc", r.nbTipoDoc);
    set("nlNumDoctxt", r.nlNumDoctxt);
    set("sRut", r.sRut);
    set("dtFechaDoc", r.dtFechaDoc);
    set("bNula", r.bNula);
    set("bDocE", r.bDocE);
    set("sCodDatoUsuario", sixCharacters(r.sCodDatoUsuario));
    set("ndTotNeto", r.ndTotNeto);
    ok = ok && rs.update();
    if (!ok) {
        failed(rs.lastError());
        gMensaje = routineError("gBARegVtaGUIADESP_Update", rs.lastError());
        rs.cancelUpdate();
        return false;
    }
    // Read back from the saved row, so that after an addition the record carries its number and a
    // second call edits that row instead of adding another.
    r.nlNumItem = static_cast<int32_t>(rs.value(QStringLiteral("nlNumItem")).toLongLong());
    return true;
}

bool ExisteDocGuiaDesp(int16_t nbTipoDoc, const QString& sNumDoc, bool bDocE, const QString&)
{
    // Numbers are compared as text, ignoring outer spaces and the case of ASCII letters: " a12"
    // finds "A12", but "12" does not find "0012". A true flag is matched as exactly -1.
    return exists(QStringLiteral("SELECT Count(*) FROM VENTASGUIADESPACHO WHERE nbTipoDoc = ? AND "
                                 "trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE AND bDocE = ?"),
                  {nbTipoDoc, sNumDoc.trimmed(), bDocE ? -1 : 0});
}

void MaxNumDocGuiaDesp(int32_t nlNumItemSuc, int16_t nbTipoDoc, double& ndMaxNumDoc, bool bDocE)
{
    ndMaxNumDoc = highestNumber(nol(), kGuias, nlNumItemSuc, nbTipoDoc, bDocE).value_or(0);
}

double NumeroLibreGuiaDesp(int16_t nbTipoDoc, bool bDocE)
{
    // With no number found the base is 0, so the first number offered is 1.
    return highestNumberOfCompany(nol(), kGuias, nbTipoDoc, bDocE).value_or(0) + 1;
}

void MaxNumDocGuiaDespAnterior(int32_t nlNumItemSuc, int16_t nbTipoDoc, double& ndMaxNumDoc, bool bDocE)
{
    // Set first, so that each early return leaves 0. The "NolAntes" alias is dereferenced at once,
    // which is why AbrirBaseAnioAnterior must have succeeded before it is looked up.
    ndMaxNumDoc = 0;
    if (!AbrirBaseAnioAnterior())
        return;
    vt::db::Database& antes = *gGestorBDAnterior->database(QStringLiteral("NolAntes"));
    // An older year may lack the guides table: no suggestion, nothing to report.
    if (!antes.tableExists(kGuias))
        return;
    ndMaxNumDoc = highestNumber(antes, kGuias, nlNumItemSuc, nbTipoDoc, bDocE).value_or(0);
}

bool ExisteGuiaDespTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t, int16_t nbTipoDoc, int16_t bDocE)
{
    // The flag arrives as a number and is reduced to the two values compared: 1, 2 or -1 all
    // become -1, and 0 stays 0.
    return exists(QStringLiteral("SELECT Count(*) FROM VENTASGUIADESPACHO WHERE nlNumItemSuc = ? AND nMesWrk = ? AND "
                                 "nbTipoDoc = ? AND bDocE = ?"),
                  {nlNumItemSuc, nMes, nbTipoDoc, bDocE != 0 ? -1 : 0});
}

bool ContarGuiaDespMes(double& ndCantidad, int16_t nMes, int32_t nlNumItemSuc)
{
    ndCantidad = 0;
    const QString sql =
        QStringLiteral("SELECT Count(*) AS tGuiaDesp FROM VENTASGUIADESPACHO WHERE nMesWrk = ? AND nlNumItemSuc = ?");
    vt::db::Error err;
    QVariant n = nol().scalar(sql, {nMes, nlNumItemSuc}, err);
    // Any error on the first attempt leads to creating the table and a single retry. What gets
    // shown is the error held after the retry, and ndCantidad then stays at 0.
    if (err.number > 0) {
        CrearTablaGuiaDesp();
        n = nol().scalar(sql, {nMes, nlNumItemSuc}, err);
    }
    if (failed(err)) {
        showListError(err);
        return false;
    }
    ndCantidad = n.toDouble();
    return true;
}

void CrearTablaGuiaDesp()
{
    // The creation keeps its own error pair: the caller's stays as it was.
    const double numero = gNumErrBD;
    const QString texto = gDesErrBD;
    CreaGuiaDespacho();
    gNumErrBD = numero;
    gDesErrBD = texto;
}

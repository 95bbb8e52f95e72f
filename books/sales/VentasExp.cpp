// The export sales document store: one VentasFacturaExp row per export document and its account lines in
// VentasFacExpDetalle, on the books database of the year (alias "Nol").

#include "books/sales/VentasExp.h"

#include "books/sales/VentasNac.h"
#include "books/sales/internal/SalesCommon.h"
#include "books/sales/internal/StoreCommon.h"
#include "books/store/BasesLibros.h"
#include "common/Conversions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"

#include <vector>

using namespace vt::books::sales;

namespace {

// Loads, saves and queries export documents and their account lines, each routine running its own
// SQL through this accessor. The key nlNumItem ties the two tables: gBARegVtaExp_Update hands it
// back for a new document, so the header row must be saved before lines can carry it as
// nlNumItemFacExp. The line amounts are then written, re-priced, listed or summed per document,
// and no total is copied back into the header here. Errors go to gMensaje, to showListError or to
// noteError depending on the routine, and the existence checks answer false both for "none" and
// for a failed query.
vt::db::Database& nol() { return vt::books::booksDatabase(); }

// The three fields that place the record are saved before the whole struct is reset, so a member
// added to RegVtaExp later is cleared without touching this routine. Dates become fechaCero(),
// 1899-12-30, not the null QDate that a fresh record holds.
void clearRecord(RegVtaExp& r)
{
    const int32_t item = r.nlNumItem;
    const int16_t mes = r.nMesWrk;
    const int32_t suc = r.nlNumItemSuc;
    r = RegVtaExp{};
    r.nlNumItem = item;
    r.nMesWrk = mes;
    r.nlNumItemSuc = suc;
    r.nlNumDoctxt = QStringLiteral("0");
    r.dtFechaDoc = r.dtConocExp = r.dtCumplido = r.dtDeclaExp = fechaCero();
    r.sCodDatoUsuario = sixCharacters(QString());
}

} // namespace

bool gBARegVtaExp_Read(RegVtaExp& r)
{
    vt::db::Error err;
    auto rs =
        nol().openRecordset(QStringLiteral("SELECT * FROM VentasFacturaExp WHERE nlNumItem = ?"), {r.nlNumItem}, err);
    if (failed(err)) {
        gMensaje = routineError("gBARegVtaExp_Read", err);
        return false;
    }
    // A missing row counts as success, so the caller can't tell from the result whether the
    // document exists.
    if (rs.eof()) {
        clearRecord(r);
        return true;
    }
    auto val = [&](const char* c) { return rs.value(QLatin1String(c)); };
    r.nMesWrk = static_cast<int16_t>(val("nMesWrk").toInt());
    r.nlNumItemSuc = val("nlNumItemSuc").toInt();
    r.nlNumItemRefExp = val("nlNumItemRefExp").toInt();
    r.nbActiv = static_cast<int16_t>(val("nbActiv").toInt());
    r.nbTipoDoc = static_cast<int16_t>(val("nbTipoDoc").toInt());
    r.nlNumDoctxt = val("nlNumDoctxt").toString();
    r.nlNumDocRef = val("nlNumDocRef").toInt();
    r.dtFechaDoc = dateOf(val("dtFechaDoc"));
    // Any value other than 0 reads as true, which covers flags stored as -1 as well as 1.
    r.bNula = val("bNula").toLongLong() != 0;
    r.sCodDatoUsuario = sixCharacters(val("sCodDatoUsuario").toString());
    r.sNumConocExp = val("sNumConocExp").toString();
    r.dtConocExp = dateOf(val("dtConocExp"));
    r.dtCumplido = dateOf(val("dtCumplido"));
    r.sNumDeclaExp = val("sNumDeclaExp").toString();
    r.dtDeclaExp = dateOf(val("dtDeclaExp"));
    r.sNombreMoneda = val("sNombreMoneda").toString();
    r.ndTipoCambio = amountOf(val("ndTipoCambio"));
    r.ndMontoMonExt = amountOf(val("ndMontoMonExt"));
    r.ndMontoPesos = amountOf(val("ndMontoPesos"));
    r.bDocE = val("bDocE").toLongLong() != 0;
    return true;
}

// The row is looked up by key and the outcome decides between add and edit, so a key that matches
// no row also leads to an add. The key itself is never set on the row.
bool gBARegVtaExp_Update(RegVtaExp& r)
{
    vt::db::Error err;
    auto rs =
        nol().openEditable(QStringLiteral("SELECT * FROM VentasFacturaExp WHERE nlNumItem = ?"), {r.nlNumItem}, err);
    if (failed(err)) {
        gMensaje = routineError("gBARegVtaExp_Update", err);
        return false;
    }
    bool ok = true;
    // The first failure turns ok false and the later calls are skipped, so one test after the last
    // field covers them all and update() isn't reached with a half-filled row.
    auto set = [&](const char* c, const QVariant& v) { ok = ok && rs.setValue(QLatin1String(c), v); };
    if (rs.eof()) {
        ok = rs.addNew();
        set("nlNumItemSuc", r.nlNumItemSuc);
        set("nMesWrk", r.nMesWrk);
    } else {
        // An existing row keeps its stored establishment and month, even when the record holds
        // others.
        ok = rs.edit();
    }
    set("nlNumItemRefExp", r.nlNumItemRefExp);
    set("nbActiv", r.nbActiv);
    set("nbTipoDoc", r.nbTipoDoc);
    set("nlNumDoctxt", r.nlNumDoctxt.trimmed());
    set("nlNumDocRef", r.nlNumDocRef);
    set("dtFechaDoc", r.dtFechaDoc);
    set("bNula", r.bNula);
    set("sCodDatoUsuario", sixCharacters(r.sCodDatoUsuario));
    set("sNumConocExp", r.sNumConocExp);
    set("dtConocExp", r.dtConocExp);
    set("dtCumplido", r.dtCumplido);
    set("sNumDeclaExp", r.sNumDeclaExp);
    set("dtDeclaExp", r.dtDeclaExp);
    set("sNombreMoneda", r.sNombreMoneda);
    set("ndTipoCambio", r.ndTipoCambio);
    set("ndMontoMonExt", r.ndMontoMonExt);
    set("ndMontoPesos", r.ndMontoPesos);
    // For an earlier period the flag is left out of the write, just as ExisteVtaExpTipoMes leaves
    // it out of its search.
    if (fromPeriod("201707"))
        set("bDocE", r.bDocE);
    ok = ok && rs.update();
    // The message is built before cancelUpdate, while the recordset still holds the error of the
    // step that failed.
    if (!ok) {
        failed(rs.lastError());
        gMensaje = routineError("gBARegVtaExp_Update", rs.lastError());
        rs.cancelUpdate();
        return false;
    }
    // Read back from the row after the update, which gives the caller the key of a document just
    // added.
    r.nlNumItem = static_cast<int32_t>(rs.value(QStringLiteral("nlNumItem")).toLongLong());
    return true;
}

// Keeps at most the lines that carry an amount: an existing line is edited, or deleted when both
// amounts are 0, and a missing one is added only when there is something to store. A missing line
// with both amounts 0 succeeds without a write.
bool gBARegVtaExp_UpdateDetalle(const RegVtaExpDetalle& d)
{
    vt::db::Error err;
    auto rs = nol().openEditable(
        QStringLiteral("SELECT * FROM VentasFacExpDetalle WHERE nlNumItemFacExp = ? AND nlNumItemCta = ?"),
        {d.nlNumItemFacExp, d.nlNumItemCta}, err);
    bool ok = !failed(err);
    // Both must be 0: a line with 0 in foreign currency and 500 pesos is still stored.
    const bool ceros = d.ndMontoMonExt == 0 && d.ndMontoPesos == 0;
    if (ok) {
        if (!rs.eof())
            ok = ceros ? rs.deleteCurrent()
                       : rs.edit() && rs.setValue(QStringLiteral("ndMontoMonExt"), d.ndMontoMonExt)
                             && rs.setValue(QStringLiteral("ndMontoPesos"), d.ndMontoPesos) && rs.update();
        else if (!ceros)
            ok = rs.addNew() && rs.setValue(QStringLiteral("nlNumItemFacExp"), d.nlNumItemFacExp)
                 && rs.setValue(QStringLiteral("nlNumItemCta"), d.nlNumItemCta)
                 && rs.setValue(QStringLiteral("ndMontoMonExt"), d.ndMontoMonExt)
                 && rs.setValue(QStringLiteral("ndMontoPesos"), d.ndMontoPesos) && rs.update();
        if (!ok) {
            // Copied into err because the message below serves a failed open and a failed write
            // alike.
            err = rs.lastError();
            failed(err);
            rs.cancelUpdate();
        }
    }
    if (ok)
        return true;
    gMensaje = routineError("gBARegVtaExp_UpdateDetalle", err);
    vt::msg::MsgBox(QString::number(err.number) + QLatin1Char(':') + err.text, vt::msg::Buttons::Ok,
                    vt::msg::Icon::Information);
    return false;
}

// Reads the foreign amounts, prices them here and writes them back through one CASE keyed by
// account. The foreign amounts stay as they are, so a later call with another rate starts from
// them and not from rounded pesos.
bool RecalcularPesosDetVtaExp(int32_t nlNumItemFacExp, double ndTipoCambio)
{
    // Re-priced pesos round an exact half to the even peso, as the database's own ROUND did; all
    // lines in one statement.
    vt::db::Error err;
    auto rs = nol().openRecordset(
        QStringLiteral("SELECT nlNumItemCta, ndMontoMonExt FROM VentasFacExpDetalle WHERE nlNumItemFacExp = ?"),
        {nlNumItemFacExp}, err);
    // Without lines the CASE would have no WHEN branch, which is not valid SQL, so the update is
    // skipped and the routine returns true.
    if (!failed(err) && !rs.eof()) {
        QString casos;
        QVariantList params;
        for (; !rs.eof(); rs.moveNext()) {
            casos += QStringLiteral(" WHEN ? THEN ?");
            // Account and price go in pairs, in the order of the placeholders. At rate 0.5, an
            // amount of 5 gives 2.5 and is stored as 2, while 7 gives 3.5 and is stored as 4.
            params << rs.value(0) << vt::locale::roundHalfEven(amountOf(rs.value(1)) * ndTipoCambio);
        }
        // The document key must come last, since its placeholder is in the WHERE after all the
        // pairs.
        params << nlNumItemFacExp;
        nol().execute(QStringLiteral("UPDATE VentasFacExpDetalle SET ndMontoPesos = CASE nlNumItemCta") + casos
                          + QStringLiteral(" ELSE ndMontoPesos END WHERE nlNumItemFacExp = ?"),
                      params, err);
        failed(err);
    }
    // Tests err itself, so it catches a failure of the read as well as one of the update.
    if (!err.ok()) {
        showListError(err);
        return false;
    }
    return true;
}

bool AbrirDetVtaExp(int32_t nlNumItemFacExp, int16_t nFiltroCta, vt::db::Recordset& rs)
{
    // Closed before the query, so after a failure the caller isn't left with the lines of the
    // previous document.
    rs.close();
    QString sql =
        QStringLiteral("SELECT * FROM VentasFacExpDetalle WHERE nlNumItemFacExp = ?") + accountFilter(nFiltroCta);
    if (nFiltroCta != -1)
        sql += QStringLiteral(" ORDER BY nlNumItemCta");
    vt::db::Error err;
    auto abierto = nol().openEditable(sql, {nlNumItemFacExp}, err);
    if (failed(err)) {
        showListError(err);
        return false;
    }
    rs = std::move(abierto);
    return true;
}

void SumarMontoDetVtaExp(int32_t nlNumItemFacExp, int16_t nFiltroCta, double& ndTotMonExt, double& ndTotPesos)
{
    // Zeroed first: after a failure the caller has 0 in both totals and no result to test, only
    // the error shown.
    ndTotMonExt = ndTotPesos = 0;
    vt::db::Error err;
    auto rs = nol().openRecordset(
        QStringLiteral(
            "SELECT Sum(ndMontoMonExt), Sum(ndMontoPesos) FROM VentasFacExpDetalle WHERE nlNumItemFacExp = ?")
            + accountFilter(nFiltroCta),
        {nlNumItemFacExp}, err);
    if (failed(err)) {
        showListError(err);
        return;
    }
    // An aggregate without GROUP BY returns one row even for a document without lines, with NULL
    // sums, so amountOf is what turns that case into figures.
    if (!rs.eof()) {
        ndTotMonExt = amountOf(rs.value(0));
        ndTotPesos = amountOf(rs.value(1));
    }
}

bool ExisteCtaDetVtaExp(int32_t nlNumItemFacExp, int32_t nlNumItemCta)
{
    vt::db::Error err;
    const QVariant n = nol().scalar(
        QStringLiteral("SELECT Count(*) FROM VentasFacExpDetalle WHERE nlNumItemFacExp = ? AND nlNumItemCta = ?"),
        {nlNumItemFacExp, nlNumItemCta}, err);
    if (failed(err)) {
        showListError(err);
        return false;
    }
    return n.toLongLong() > 0;
}

bool MaxNumDocVtaExp(int16_t nbTipoDoc, double& ndMaxNumDoc)
{
    ndMaxNumDoc = 0;
    vt::db::Error err;
    // The text numbers are compared as values: as text, "99" would rank above "100". The digits
    // filter keeps out texts that the CAST would turn into 0 or cut short.
    const QVariant m =
        nol().scalar(QStringLiteral("SELECT Max(CAST(trim(nlNumDoctxt, ' ') AS REAL)) FROM VentasFacturaExp "
                                    "WHERE nbTipoDoc = ?")
                         + digitsOnly(QStringLiteral("nlNumDoctxt")),
                     {nbTipoDoc}, err);
    if (failed(err)) {
        noteError(err);
        return false;
    }
    ndMaxNumDoc = amountOf(m);
    return true;
}

// The number is matched trimmed and without regard to case, but the other two texts must equal the
// stored ones exactly, so the same number under another bill of lading isn't a match.
bool ExisteDocVtaExp(int16_t nbTipoDoc, const QString& sNumDoc, const QString& sNumConocExp,
                     const QString& sNumDeclaExp)
{
    vt::db::Error err;
    const QVariant n = nol().scalar(
        QStringLiteral("SELECT Count(*) FROM VentasFacturaExp WHERE nbTipoDoc = ? AND "
                       "trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE AND sNumConocExp = ? AND sNumDeclaExp = ?"),
        {nbTipoDoc, sNumDoc.trimmed(), sNumConocExp, sNumDeclaExp}, err);
    if (failed(err)) {
        noteError(err);
        return false;
    }
    return n.toLongLong() > 0;
}

bool ExisteVtaExpTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t nbTipoDoc, bool bDocE)
{
    QString sql = QStringLiteral("SELECT Count(*) FROM VentasFacturaExp WHERE nlNumItemSuc = ? AND nMesWrk = ? AND "
                                 "nbActiv = ? AND nbTipoDoc = ?");
    QVariantList params{nlNumItemSuc, nMes, nbActiv, nbTipoDoc};
    if (fromPeriod("201707")) {
        sql += QStringLiteral(" AND bDocE = ?");
        // True is searched as -1, the stored form of a yes, because the SQL compares for equality
        // and a 1 would not match it.
        params << (bDocE ? -1 : 0);
    }
    vt::db::Error err;
    const QVariant n = nol().scalar(sql, params, err);
    if (failed(err)) {
        noteError(err);
        return false;
    }
    return n.toLongLong() > 0;
}

// Code 1 covers an empty or non-numeric number and also a failed query, so the caller can't tell
// them apart by the code.
bool ValidarDocVtaExpCarga(const RegVtaExp& reg, int32_t& nCodError)
{
    nCodError = 0;
    const QString numero = reg.nlNumDoctxt.trimmed();
    bool numerico = false;
    const double valor = numero.toDouble(&numerico);
    if (!numerico) {
        nCodError = 1;
        return false;
    }
    // Rows written by the store keep only the text number: compare both, each half by its index.
    vt::db::Error err;
    // The type is bound once for each half. With "0012" the first half looks for the value 12 in
    // nlNumDoc and the second for the text "0012", so either form of a stored number is enough for
    // code 2.
    const QVariant n = nol().scalar(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM VentasFacturaExp WHERE nbTipoDoc = ? AND nlNumDoc = ?) OR EXISTS "
                       "(SELECT 1 FROM VentasFacturaExp WHERE nbTipoDoc = ? AND trim(nlNumDoctxt, ' ') = ? COLLATE "
                       "NOCASE)"),
        {reg.nbTipoDoc, valor, reg.nbTipoDoc, numero}, err);
    if (failed(err)) {
        nCodError = 1;
        return false;
    }
    if (n.toLongLong() > 0) {
        nCodError = 2;
        return false;
    }
    return true;
}

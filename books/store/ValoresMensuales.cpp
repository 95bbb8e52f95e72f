// The monthly values store (tbValoresMensuales of the books database, alias "Nol"): named numbers per book,
// month and establishment.

#include "books/store/ValoresMensuales.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"

using vt::books::booksDatabase;
using vt::books::dbCallFailed;
using vt::books::showDbError;

namespace vt::books {

// Finds the row by book, month, name and establishment, then deletes, edits or adds it through the
// same editable recordset. A zero for a missing row succeeds with nothing written, because the
// readers take a missing row as 0.
bool escribeValorMensual(int16_t libro, int16_t mes, int32_t sucursal, const QString& campo, double valor,
                         vt::db::Error& err)
{
    // Trimmed here as in every reader below, so that a name typed with outer blanks still meets
    // its own row.
    const QString nombre = campo.trimmed();
    // The establishment is always part of the selection: establishment 0 is a value of its own,
    // never "the first row of any establishment".
    auto rs = booksDatabase().openEditable(
        QStringLiteral("SELECT * FROM tbValoresMensuales WHERE nbLibro = ? AND nMesWrk = ? AND sCampo = ? "
                       "AND nlNumItemSuc = ?"),
        {libro, mes, nombre, sucursal}, err);
    if (!err.ok())
        return false;
    bool ok = true;
    if (rs.eof()) {
        if (valor == 0)
            return true;
        ok = rs.addNew();
    } else {
        if (valor == 0) {
            if (rs.deleteCurrent())
                return true;
            err = rs.lastError();
            return false;
        }
        ok = rs.edit();
    }
    // The chain stops at the first call that fails, so update() never runs on a partly filled row.
    // On an edit the key columns receive the same values that selected the row.
    ok = ok && rs.setValue(QStringLiteral("nbLibro"), libro) && rs.setValue(QStringLiteral("nMesWrk"), mes)
         && rs.setValue(QStringLiteral("nlNumItemSuc"), sucursal) && rs.setValue(QStringLiteral("sCampo"), nombre)
         && rs.setValue(QStringLiteral("ndValor"), valor) && rs.update();
    if (ok)
        return true;
    err = rs.lastError();
    rs.close();
    return false;
}

} // namespace vt::books

// The caller gets no result: a failure is recorded as the last error and shown here. Code that
// must react to it, or roll back, calls escribeValorMensual instead.
void GrabaValorMensual(int16_t libro, int16_t mes, int32_t sucursal, const QString& campo, double valor)
{
    vt::db::Error err;
    if (!vt::books::escribeValorMensual(libro, mes, sucursal, campo, valor, err)) {
        dbCallFailed(err);
        showDbError(err.number, err.text);
    }
}

void LeeValorMensual(int16_t libro, int16_t mes, int32_t sucursal, const QString& campo, double& valor)
{
    // Set first, so that a failed query or a missing row leaves 0 and not the caller's former
    // value.
    valor = 0;
    QString sql =
        QStringLiteral("SELECT ndValor FROM tbValoresMensuales WHERE nbLibro = ? AND nMesWrk = ? AND sCampo = ?");
    QVariantList params{libro, mes, campo.trimmed()};
    // Establishment 0 drops the condition here, whereas the write and TieneValorMensual match 0 as
    // a key like any other.
    if (sucursal != 0) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        params << sucursal;
    }
    vt::db::Error err;
    auto rs = booksDatabase().openRecordset(sql, params, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        return;
    }
    if (!rs.eof()) {
        bool numerico = false;
        const double v = rs.value(0).toDouble(&numerico);
        valor = numerico ? v : 0;
    }
}

void SumaValorMensual(int16_t alcance, int16_t libro, int16_t mes, int32_t sucursal, const QString& campo, double& suma,
                      int16_t tipoDoc)
{
    suma = 0;
    QString sql =
        QStringLiteral("SELECT Sum(ndValor) FROM tbValoresMensuales WHERE nbLibro = ? AND nMesWrk = ? AND sCampo = ?");
    QVariantList params{libro, mes, campo.trimmed()};
    // With any scope but 1, sucursal is ignored.
    if (alcance == 1) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        params << sucursal;
    }
    // Type 0 adds no condition, so rows count whatever their nTipoDoc, Null included.
    if (tipoDoc != 0) {
        sql += QStringLiteral(" AND nTipoDoc = ?");
        params << tipoDoc;
    }
    vt::db::Error err;
    const QVariant v = booksDatabase().scalar(sql, params, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        return;
    }
    // Sum over no rows is Null in SQL, which ends as 0 here.
    bool numerico = false;
    const double s = v.toDouble(&numerico);
    suma = numerico ? s : 0;
}

bool TieneValorMensual(int16_t libro, int16_t mes, int32_t sucursal, const QString& campo)
{
    vt::db::Error err;
    auto rs = booksDatabase().openRecordset(
        QStringLiteral("SELECT ndValor FROM tbValoresMensuales WHERE nbLibro = ? AND sCampo = ? AND nMesWrk = ? "
                       "AND nlNumItemSuc = ?"),
        {libro, campo.trimmed(), mes, sucursal}, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        return false;
    }
    if (rs.eof())
        return false;
    bool numerico = false;
    const double v = rs.value(0).toDouble(&numerico);
    // The value counts when it shows as a whole amount above zero.
    const double redondo =
        numerico ? vt::locale::CDbl(vt::locale::Format(v, QStringLiteral("#,##0;(#,##0)"))).value_or(0) : 0;
    // The test is on the rounded figure: 0.4 formats as "0" and does not count, 0.6 formats as "1"
    // and does.
    return redondo > 0;
}

// Deletes by condition without reading first, so a missing row is no error. Establishment 0
// removes only the rows stored under 0, not those of the other establishments.
void BorraValorMensual(int16_t libro, int16_t mes, int32_t sucursal, const QString& campo)
{
    vt::db::Error err;
    booksDatabase().execute(
        QStringLiteral("DELETE FROM tbValoresMensuales WHERE nbLibro = ? AND nMesWrk = ? AND sCampo = ? "
                       "AND nlNumItemSuc = ?"),
        {libro, mes, campo.trimmed(), sucursal}, err);
    if (dbCallFailed(err))
        showDbError(err.number, err.text);
}

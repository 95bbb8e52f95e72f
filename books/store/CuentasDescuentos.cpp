// Charge and credit accounts and payroll discounts of the definitions database ("DefL"), and the older
// credit accounts of the books database ("Nol").

#include "books/store/CuentasDescuentos.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"

using vt::books::dbCallFailed;
using vt::books::definitionsDatabase;
using vt::books::showDbError;

namespace {

// Appends the WHERE shared by the account look-ups and its parameters in the order of their
// placeholders. It ends in a condition, so callers may add " AND ..." or an ORDER BY. Type 1, kind
// 3, origin 2 gives nTipoCuenta = ?, nEstado = 1, nTipoCargo = ? and bImportado = 1, with
// parameters 1 and 3.
void seleccionCuentas(QString& sql, QVariantList& params, int16_t tipo, int16_t tipoCargo, int16_t origen)
{
    sql += QStringLiteral(" WHERE nTipoCuenta = ? AND nEstado = 1");
    params << tipo;
    // The purchase kind counts for charge accounts alone; for type 2 the argument is ignored,
    // whatever its value.
    if (tipo == 1 && tipoCargo != 0) {
        sql += QStringLiteral(" AND nTipoCargo = ?");
        params << tipoCargo;
    }
    switch (origen) {
    case 1: sql += QStringLiteral(" AND bNacional = 1"); break;
    case 2: sql += QStringLiteral(" AND bImportado = 1"); break;
    case 3: sql += QStringLiteral(" AND bBoletasDev = 1"); break;
    default: break;
    }
}

// Shows the failure as an information box, unlike the other look-ups here, which report through
// showDbError.
void muestraInformacion(const vt::db::Error& err)
{
    vt::msg::MsgBox(vt::books::dbErrorText(err.number, err.text), vt::msg::Buttons::Ok, vt::msg::Icon::Information);
}

// The first row's first column of a look-up on "DefL"; `hay` false when there is no row. False
// after a reported failure.
bool consulta(const QString& sql, const QVariantList& params, QVariant& valor, bool& hay)
{
    // Cleared first, so that a failed read also leaves it false.
    hay = false;
    vt::db::Error err;
    auto rs = definitionsDatabase().openRecordset(sql, params, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        return false;
    }
    if (!rs.eof()) {
        hay = true;
        // The column may be null although the row exists; callers that need a value test it
        // themselves.
        valor = rs.value(0);
    }
    return true;
}

} // namespace

// Returns 1 when an active account matches and -1 otherwise, never 0 or a count. A failed read
// gives -1 too, after its message.
int16_t HayCuentasTipo(int16_t tipo, int16_t tipoCargo, int16_t origen)
{
    QString sql = QStringLiteral("SELECT nlNumItem FROM Cuentas");
    QVariantList params;
    seleccionCuentas(sql, params, tipo, tipoCargo, origen);
    vt::db::Error err;
    auto rs = definitionsDatabase().openRecordset(sql, params, err);
    if (dbCallFailed(err)) {
        muestraInformacion(err);
        return -1;
    }
    return rs.eof() ? -1 : 1;
}

// Hands over the matching accounts in item order. On failure the recordset is closed, the text is
// left in `error` and the same text is shown, so the caller need not show it again.
bool AbrirCuentas(vt::db::Recordset& rs, int16_t tipo, int16_t tipoCargo, int16_t origen, QString& error)
{
    error.clear();
    QString sql = QStringLiteral("SELECT * FROM Cuentas");
    QVariantList params;
    seleccionCuentas(sql, params, tipo, tipoCargo, origen);
    sql += QStringLiteral(" ORDER BY nlNumItem");
    vt::db::Error err;
    rs = definitionsDatabase().openEditable(sql, params, err);
    if (dbCallFailed(err)) {
        rs.close();
        error = vt::books::dbErrorText(err.number, err.text);
        muestraInformacion(err);
        return false;
    }
    return true;
}

bool ExisteCuentaTipo(const QString& numero, int16_t tipo, int16_t tipoCargo, int16_t origen)
{
    QString sql = QStringLiteral("SELECT nlNumItem FROM Cuentas");
    QVariantList params;
    seleccionCuentas(sql, params, tipo, tipoCargo, origen);
    // Added after the shared selection, so its parameter must also be appended last.
    sql += QStringLiteral(" AND sNumero = ?");
    params << numero.trimmed();
    QVariant v;
    bool hay = false;
    return consulta(sql, params, v, hay) && hay;
}

// Account number by item key. "0" stands for both an unknown key and a failed read.
QString NumeroCuenta(int32_t clave)
{
    QVariant v;
    bool hay = false;
    if (!consulta(QStringLiteral("SELECT sNumero FROM Cuentas WHERE nlNumItem = ?"), {clave}, v, hay) || !hay)
        return QStringLiteral("0");
    return v.toString();
}

// Account name by item key, empty when there is no such account or the read failed.
QString NombreCuenta(int32_t clave)
{
    QVariant v;
    bool hay = false;
    if (!consulta(QStringLiteral("SELECT sNombre AS sDescripcion FROM Cuentas WHERE nlNumItem = ?"), {clave}, v, hay)
        || !hay)
        return {};
    return v.toString();
}

// Reverse look-up of NumeroCuenta: the number is trimmed before the comparison, and 0 means not
// found, not readable or not numeric. Inactive accounts are found too, since nEstado is not
// tested.
int32_t NumItemCuenta(const QString& numero)
{
    QVariant v;
    bool hay = false;
    if (!consulta(QStringLiteral("SELECT nlNumItem FROM Cuentas WHERE sNumero = ?"), {numero.trimmed()}, v, hay)
        || !hay)
        return 0;
    bool numerico = false;
    const qlonglong k = v.toLongLong(&numerico);
    return numerico ? static_cast<int32_t>(k) : 0;
}

// Any row counts, including those AbrirDescuentos leaves out for having nEstado 0.
bool HayDescuentos()
{
    QVariant v;
    bool hay = false;
    return consulta(QStringLiteral("SELECT nlNumItem FROM Descuentos"), {}, v, hay) && hay;
}

bool HayCodigoDescuento(int32_t codigo)
{
    QVariant v;
    bool hay = false;
    return consulta(QStringLiteral("SELECT nlNumItem FROM Descuentos WHERE nlCodigo = ?"), {codigo}, v, hay) && hay;
}

namespace {

// A discount column that must hold a number: an empty one is a failure, reported like any other.
int32_t enteroDescuento(const QString& sql, int32_t argumento)
{
    QVariant v;
    bool hay = false;
    if (!consulta(sql, {argumento}, v, hay) || !hay)
        return 0;
    bool numerico = false;
    const qlonglong n = v.toLongLong(&numerico);
    // A null column fails the conversion as well. It is shown as error 13 and answered with 0, the
    // same value as a missing row, which gives no message.
    if (!numerico) {
        showDbError(13, QStringLiteral("No coinciden los tipos"));
        return 0;
    }
    return static_cast<int32_t>(n);
}

} // namespace

// Code of a discount by item key; NumItemDescuento goes the other way. Both return 0 when there is
// no result.
int32_t CodigoDescuento(int32_t clave)
{
    return enteroDescuento(QStringLiteral("SELECT nlCodigo FROM Descuentos WHERE nlNumItem = ?"), clave);
}

QString DescripcionDescuento(int32_t clave)
{
    QVariant v;
    bool hay = false;
    if (!consulta(QStringLiteral("SELECT sDescripcion FROM Descuentos WHERE nlNumItem = ?"), {clave}, v, hay) || !hay)
        return {};
    // A null description is reported as error 94 instead of passing for an empty one.
    if (v.isNull()) {
        showDbError(94, QStringLiteral("Uso no válido de Null"));
        return {};
    }
    return v.toString();
}

int32_t NumItemDescuento(int32_t codigo)
{
    return enteroDescuento(QStringLiteral("SELECT nlNumItem FROM Descuentos WHERE nlCodigo = ?"), codigo);
}

bool AbrirDescuentos(vt::db::Recordset& rs)
{
    return vt::books::openEditableDefinitions(
        rs, QStringLiteral("SELECT * FROM Descuentos WHERE nEstado <> 0 ORDER BY nlCodigo"), {});
}

// Looks in the books database, not in the definitions. The number is compared as given, without
// trimming, and a failed read answers false without a message.
bool ExisteCuentaAbono(const QString& numero)
{
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT nlNumItem FROM CuentasAbono WHERE sNumero = ?"), {numero}, err);
    if (dbCallFailed(err))
        return false;
    return !rs.eof();
}

bool VerificaCuentaAbono(int32_t& clave, const QString& numero, int16_t tipoVenta)
{
    // No column ties an account to national or export sales: any account serves them; receipts and
    // returns take the accounts marked for them, as their account list does.
    QString sql = QStringLiteral("SELECT nlNumItem FROM CuentasAbono WHERE sNumero = ?");
    if (tipoVenta == 2)
        sql += QStringLiteral(" AND bBoletasDev <> 0");
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(sql, {numero}, err);
    if (dbCallFailed(err) || rs.eof())
        return false;
    // Written only on success: a refused account or a failed read leaves the caller's key as it
    // was.
    clave = rs.value(0).toInt();
    return true;
}

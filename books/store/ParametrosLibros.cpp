// Books parameters (Parametros of the books database) and the row counts the book windows ask: rows of a
// month, a RUT used in a book, and the optional national-documents log.

#include "books/store/ParametrosLibros.h"

#include "admin/TaxValues.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/RutKeys.h"
#include "common/SystemFiles.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"

#include <QDir>
#include <QRegularExpression>

using vt::books::booksDatabase;
using vt::books::dbCallFailed;
using vt::books::showDbError;

namespace {

// Table and column names are pasted into statements: only plain identifiers of the open
// database pass.
bool nombreValido(const QString& nombre)
{
    // The first character can't be a digit and an empty name fails, so "FacturaCompras" passes
    // while "sNombre, sRut" or a name with a space is refused. The pattern is static, so it is
    // compiled once.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nombre).hasMatch();
}

// Count of a statement, shown style: nullopt-like -1 on failure.
qlonglong cuenta(const QString& sql, const QVariantList& params)
{
    vt::db::Error err;
    // The caller's text must have one placeholder for each value in params, in the same order.
    const QVariant n = booksDatabase().scalar(sql, params, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        // Count(*) can't be negative, so callers tell a failure from zero rows by the sign alone
        // and need no error object; the box has already been shown by then.
        return -1;
    }
    return n.toLongLong();
}

// The parentheses let the same text follow both IN and NOT IN in HayRegistrosMes, which keeps the
// two forms complementary: a withholding of type 2 counts for RetencionesF29, one of type 5 for
// RetencionesF50, and a row whose nbTipo is Null for neither.
const QString kTiposF29 = QStringLiteral("(1, 2, 30, 35)");

} // namespace

QString LeeParametroLibros(const QString& nombre)
{
    vt::db::Error err;
    auto rs =
        booksDatabase().openRecordset(QStringLiteral("SELECT sValor FROM Parametros WHERE sNombre = ?"), {nombre}, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        return {};
    }
    // A missing parameter, a Null sValor and a failed read look the same to the caller: an empty
    // text. Only the failure shows a box.
    return rs.eof() ? QString() : rs.value(0).toString();
}

void GrabaParametroLibros(const QString& nombre, const QString& valor, const QString& descripcion)
{
    vt::db::Error err;
    auto rs = booksDatabase().openEditable(QStringLiteral("SELECT * FROM Parametros WHERE sNombre = ?"), {nombre}, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        return;
    }
    // The first step that fails stops the chain, so update() runs only when the row was opened for
    // adding or editing and the three values were accepted. An existing row gets its own name
    // again, which lets one chain serve both cases.
    const bool ok = (rs.eof() ? rs.addNew() : rs.edit()) && rs.setValue(QStringLiteral("sNombre"), nombre)
                    && rs.setValue(QStringLiteral("sValor"), valor)
                    && rs.setValue(QStringLiteral("sDescripcion"), descripcion) && rs.update();
    if (!ok) {
        // The error is copied before the recordset is closed, because the recordset is what holds
        // it.
        const vt::db::Error fallo = rs.lastError();
        rs.close();
        dbCallFailed(fallo);
        showDbError(fallo.number, fallo.text);
    }
}

int32_t BuscaNumItem(const QString& valor, const QString& campo, const QString& tabla)
{
    if (!nombreValido(campo) || !nombreValido(tabla)) {
        // No statement has run at this point, so the error globals are filled by hand; callers
        // find a refused name in the same place as a database failure.
        gNumErrBD = vt::db::jet::InvalidArgument;
        gDesErrBD = QStringLiteral("Nombre no válido");
        return 0;
    }
    vt::db::Error err;
    // Only the names are pasted into the text, which is why they were checked above; the value
    // travels as a bound parameter and may hold any characters.
    const QVariant k = booksDatabase().scalar(QStringLiteral("SELECT nlNumItem FROM ") + tabla
                                                  + QStringLiteral(" WHERE ") + campo + QStringLiteral(" = ?"),
                                              {valor}, err);
    // Called for its record of the error, not its answer. Without a row or after a failure k
    // converts to 0, so a caller that must tell them apart looks at gNumErrBD.
    dbCallFailed(err);
    return static_cast<int32_t>(k.toLongLong());
}

bool HayRegistrosMes(const QString& tabla, int16_t minimo)
{
    QString sql;
    // These two names are tested before nombreValido because they are valid identifiers themselves
    // and would otherwise be used as tables; both read Retenciones, split by kTiposF29.
    if (tabla.compare(QLatin1String("RetencionesF29"), Qt::CaseInsensitive) == 0)
        sql = QStringLiteral("SELECT Count(*) FROM Retenciones WHERE nlNumItemSuc = ? AND nMesWrk = ? AND nbTipo IN ")
              + kTiposF29;
    else if (tabla.compare(QLatin1String("RetencionesF50"), Qt::CaseInsensitive) == 0)
        sql =
            QStringLiteral("SELECT Count(*) FROM Retenciones WHERE nlNumItemSuc = ? AND nMesWrk = ? AND nbTipo NOT IN ")
            + kTiposF29;
    else if (nombreValido(tabla))
        sql =
            QStringLiteral("SELECT Count(*) FROM ") + tabla + QStringLiteral(" WHERE nlNumItemSuc = ? AND nMesWrk = ?");
    else {
        showDbError(vt::db::jet::TableNotFound, tabla);
        return false;
    }
    const qlonglong n = cuenta(sql, {gSesionLibros.nlNumItemSuc, gSesionLibros.nMes});
    // The test for n >= 0 matters when minimo is zero or negative: a failed count of -1 must not
    // pass as enough rows.
    return n >= 0 && n >= minimo;
}

bool HayRegistrosSucursalMes(int32_t sucursal, const QString& tabla, int16_t minimo)
{
    if (!nombreValido(tabla)) {
        showDbError(vt::db::jet::TableNotFound, tabla);
        return false;
    }
    // The establishment comes from the caller but the month is still the session's. RetencionesF29
    // and RetencionesF50 are not translated here, so tabla has to be a real table.
    const qlonglong n = cuenta(QStringLiteral("SELECT Count(*) FROM ") + tabla
                                   + QStringLiteral(" WHERE nlNumItemSuc = ? AND nMesWrk = ?"),
                               {sucursal, gSesionLibros.nMes});
    return n >= 0 && n >= minimo;
}

bool RutUsadoEnLibro(const QString& rut, int16_t libro)
{
    bool usado = false;
    vt::books::rutUsadoEnLibro(rut, libro, usado); // a failed count has been shown and answers False
    return usado;
}

namespace vt::books {

bool rutUsadoEnLibro(const QString& rut, int16_t libro, bool& usado)
{
    usado = false;
    QString tabla;
    switch (libro) {
    case 1: tabla = QStringLiteral("Remuneraciones"); break;
    case 2: tabla = QStringLiteral("Retenciones"); break;
    case 3: tabla = QStringLiteral("FacturaCompras"); break;
    case 4: tabla = QStringLiteral("VentasFacturaNac"); break;
    // A book outside 1 to 4 has no table to search: the look-up counts as answered, with usado
    // left False.
    default: return true;
    }
    // A short key the rewrite did not reach is this person's document too.
    const QString clave = rut.trimmed();
    // The condition and the values are built from the same trimmed key, so the placeholders and
    // the bound values agree in number.
    const qlonglong n = cuenta(QStringLiteral("SELECT Count(*) FROM ") + tabla + QStringLiteral(" WHERE ")
                                   + rutFormsIn(QStringLiteral("sRut"), clave),
                               rutFormsValues(clave));
    if (n < 0)
        return false;
    usado = n > 0;
    // The log is consulted only for national sales, and only when the table itself has no row for
    // the RUT.
    if (usado || libro != 4)
        return true;
    // CuentaDocsNacLog returns 0 both for no rows and for a log it could not open; the latter
    // leaves a text in gMensaje. Clearing it first keeps an older message from being taken for a
    // failure of this look-up.
    gMensaje.clear();
    usado = CuentaDocsNacLog(rut) > 0;
    return gMensaje.isEmpty();
}

QString nationalDocsLogPath()
{
    // cleanPath resolves the "..", so the log hangs from the parent of the program folder: with
    // the program in C:/App/Bin and year 2015, the file is DVta2015.mdb under C:/App/Ruts and the
    // taxpayer's folder.
    const QString raiz = QDir::cleanPath(vt::fs::nativePath(vt::folders::programFolder() + QStringLiteral("/..")));
    return vt::fs::nativePath(raiz + QStringLiteral("\\Ruts") + QStringLiteral("\\")
                              + LimpiaRut(gSesionLibros.sRut.left(10)) + QStringLiteral("\\DVta")
                              + QString::number(gSesionLibros.nAno) + QStringLiteral(".mdb"));
}

} // namespace vt::books

double CuentaDocsNacLog(const QString& rut)
{
    const QString ruta = vt::books::nationalDocsLogPath();
    // The folder is spelt "Ruts" here and "RUTS" on disk: find the file as Windows would.
    const QString real = vt::fs::findFile(ruta);
    // The log is optional, so its absence is an ordinary zero and leaves no message.
    if (real.isEmpty() || !ExisteArchivo(real, 32))
        return 0;
    auto& gestor = vt::books::booksAliasManager();
    vt::db::Error err;
    if (!gestor.openAlias(real, QStringLiteral("detvtas"), err, true)) {
        dbCallFailed(err);
        // This text is how rutUsadoEnLibro learns that the log gave no answer; the 0 returned
        // below can't say it.
        gMensaje = vt::books::cannotOpenDatabaseText(ruta);
        return 0;
    }
    const QVariant n =
        gestor.database(QStringLiteral("detvtas"))
            ->scalar(QStringLiteral("SELECT Count(*) FROM DocsNacLog WHERE sRUT = ?"), {rut.trimmed()}, err);
    dbCallFailed(err);
    bool numerico = false;
    const double cuentaLog = err.ok() ? n.toDouble(&numerico) : 0;
    vt::db::Error cierre;
    // The alias is closed whether or not the count succeeded, so the next call can open "detvtas"
    // again, perhaps on another taxpayer's or year's file. The count is already copied, and the
    // close has its own error variable.
    gestor.closeAlias(QStringLiteral("detvtas"), cierre);
    return numerico ? cuentaLog : 0;
}

// The "UltimoDia" value of a book, the layout version of a definitions database and the small services of
// the old credit-account dialogs.

#include "books/store/MesesLibros.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

using vt::books::booksDatabase;
using vt::books::dbCallFailed;
using vt::books::showDbError;

// Keeps one day value per book, month and establishment in the books database, reads the layout
// number of a definitions database, and serves sums and account texts to the credit-account
// dialogs. The day routines take month and establishment from gSesionLibros, which must be set
// before they are called. Mind the opposite return senses: writing the day returns true on
// failure, while reading the version returns true on success.
bool GrabaUltimoDia(int16_t libro, int16_t dia)
{
    vt::db::Error err;
    auto rs = booksDatabase().openEditable(
        QStringLiteral("SELECT * FROM tbValoresMensuales WHERE nbLibro = ? AND nMesWrk = ? AND nlNumItemSuc = ? "
                       "AND sCampo = 'UltimoDia'"),
        {libro, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc}, err);
    if (dbCallFailed(err))
        return true;
    // Updates the row if the key already has one, otherwise adds it; the key fields are set on
    // both paths. The chain stops at the first failing step, so update() runs only when every
    // field was accepted.
    const bool ok = (rs.eof() ? rs.addNew() : rs.edit()) && rs.setValue(QStringLiteral("nbLibro"), libro)
                    && rs.setValue(QStringLiteral("nMesWrk"), gSesionLibros.nMes)
                    && rs.setValue(QStringLiteral("nlNumItemSuc"), gSesionLibros.nlNumItemSuc)
                    && rs.setValue(QStringLiteral("sCampo"), QStringLiteral("UltimoDia"))
                    && rs.setValue(QStringLiteral("ndValor"), dia) && rs.update();
    if (!ok)
        dbCallFailed(rs.lastError());
    rs.close();
    return !ok;
}

// Uses the same key as GrabaUltimoDia. Deleting when there is no row is not an error, and the
// caller gets no result.
void BorraUltimoDia(int16_t libro)
{
    vt::db::Error err;
    booksDatabase().execute(QStringLiteral("DELETE FROM tbValoresMensuales WHERE nbLibro = ? AND sCampo = 'UltimoDia' "
                                           "AND nMesWrk = ? AND nlNumItemSuc = ?"),
                            {libro, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc}, err);
    dbCallFailed(err);
}

bool VersionDefinicion(vt::db::Database& db, int16_t& version)
{
    version = 0;
    vt::db::Error err;
    auto rs = db.openRecordset(QStringLiteral("SELECT sValor FROM Parametros WHERE sCampo = 'Version'"), err);
    vt::books::recordDefinitionsError(err);
    if (!err.ok())
        return false;
    // No row is a success with version 0, distinct from the false of a failed read.
    if (rs.eof())
        return true;
    bool numerico = false;
    const int v = rs.value(0).toString().trimmed().toInt(&numerico);
    // The range check comes before the narrowing cast: "40000" is refused, where the cast would
    // turn it into -25536. Empty text fails the conversion and is refused too.
    if (!numerico || v < -32768 || v > 32767) {
        gNumErrDef = 13;
        gDesErrDef = QStringLiteral("No coinciden los tipos");
        return false;
    }
    version = static_cast<int16_t>(v);
    return true;
}

int16_t OpcionDatoImpresion() { return 0; }

double SumaCampoRecordset(vt::db::Recordset& rs, int16_t campo)
{
    // An editable recordset holds its rows: walk them and go back to where the caller was.
    if (!rs.isOpen() || !rs.isEditable() || rs.recordCount() == 0)
        return 0;
    const int posicion = rs.currentRow();
    double suma = 0;
    bool ok = true;
    for (int fila = 0; fila < rs.recordCount() && ok; ++fila) {
        ok = rs.moveTo(fila);
        const QVariant v = rs.value(campo);
        bool numerico = false;
        const double d = v.toDouble(&numerico);
        // A null or non-numeric value ends the walk and makes the whole result 0, not a partial
        // sum: 10, 20, null gives 0.
        ok = ok && !v.isNull() && numerico;
        suma += d;
    }
    // A negative position means there was no current row; moving past the last one leaves the
    // recordset without one again.
    if (posicion >= 0)
        rs.moveTo(posicion);
    else
        rs.moveLast(), rs.moveNext();
    return ok ? suma : 0;
}

namespace {

// Empty text stands for a missing account and for a failed read; no message is shown here.
QString columnaCuentaAbono(const QString& columna, int32_t clave)
{
    vt::db::Error err;
    auto rs = booksDatabase().openRecordset(
        QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM CuentasAbono WHERE nlNumItem = ?"), {clave}, err);
    if (dbCallFailed(err) || rs.eof())
        return {};
    return rs.value(0).toString();
}

} // namespace

void NombreCuentaAbono(QString& nombre, int32_t clave)
{
    // The caller's text is replaced in every case, so it ends up empty when the account is not
    // found.
    nombre = columnaCuentaAbono(QStringLiteral("sNombre"), clave);
}

void NumeroCuentaAbono(QString& numero, int32_t clave)
{
    numero = columnaCuentaAbono(QStringLiteral("sNumero"), clave);
}

bool ValidaDetalleCtaNac(const QVariant&) { return false; }

bool ValidaDetalleCtaExp(const QVariant&) { return false; }

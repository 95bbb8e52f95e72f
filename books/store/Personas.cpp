// The persons register (mPersonas of the books database, alias "Nol"; the previous year's register under
// "NolAntes").

#include "books/store/Personas.h"

#include "admin/TaxValues.h"
#include "books/store/AniosAnteriores.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

using vt::books::booksDatabase;
using vt::books::dbCallFailed;

bool GrabaPersona(const QString& rut, const QString& nombre, const QString& direccion, int16_t rol)
{
    // Looked up under the cleaned RUT the row is stored with, so a dotted RUT finds its row.
    const QString clave = LimpiaRut(rut);
    if (clave.isEmpty()) {
        gMensaje = QStringLiteral("Error : DEBE INGRESAR RUT ");
        return true;
    }
    vt::db::Error err;
    auto rs = booksDatabase().openEditable(QStringLiteral("SELECT * FROM mPersonas WHERE sRut = ?"), {clave}, err);
    if (dbCallFailed(err)) {
        vt::books::noteDbMessage(err.number, err.text);
        return true;
    }
    const bool nuevo = rs.eof();
    // A person already stored with this very name, address and role is left as it is: the write
    // would store the same values.
    if (!nuevo) {
        const auto igual = [&rs](const char* columna, const QString& texto) {
            const QVariant v = rs.value(QLatin1String(columna));
            return !v.isNull() && v.typeId() == QMetaType::QString && v.toString() == texto;
        };
        const auto marcado = [&rs](const char* columna) {
            const QVariant v = rs.value(QLatin1String(columna));
            return !v.isNull() && v.toLongLong() == -1;
        };
        static constexpr const char* kRoles[] = {nullptr, "bRemunerac", "bRetenciones", "bProveedor", "bCliente"};
        const char* marca = rol >= 1 && rol <= 4 ? kRoles[rol] : nullptr;
        const bool conDireccion = !direccion.isEmpty() || rol == 2;
        if (igual("sNombre", nombre) && (!conDireccion || igual("sDireccion", direccion))
            && (!marca || marcado(marca))) {
            rs.close();
            return false;
        }
    }
    bool ok = nuevo ? (rs.addNew() && rs.setValue(QStringLiteral("sRut"), clave)) : rs.edit();
    // Yes/No columns are never Null in Jet: a new person starts with every role off.
    if (nuevo)
        for (const char* flag : {"bProveedor", "bCliente", "bRemunerac", "bRetenciones"})
            ok = ok && rs.setValue(QString::fromLatin1(flag), false);
    ok = ok && rs.setValue(QStringLiteral("sNombre"), nombre);
    if (ok && !direccion.isEmpty())
        ok = rs.setValue(QStringLiteral("sDireccion"), direccion);
    if (ok) {
        switch (rol) {
        case 1: ok = rs.setValue(QStringLiteral("bRemunerac"), true); break;
        case 2:
            ok = rs.setValue(QStringLiteral("bRetenciones"), true)
                 && rs.setValue(QStringLiteral("sDireccion"), direccion);
            break;
        case 3: ok = rs.setValue(QStringLiteral("bProveedor"), true); break;
        case 4: ok = rs.setValue(QStringLiteral("bCliente"), true); break;
        default: break;
        }
    }
    ok = ok && rs.update();
    if (!ok) {
        const vt::db::Error fallo = rs.lastError();
        rs.close();
        vt::books::recordBooksError(fallo);
        vt::books::noteDbMessage(fallo.number, fallo.text);
        return true;
    }
    rs.close();
    return false;
}

namespace {

QString columnaPersona(vt::db::Database& db, const QString& columna, const QString& rut)
{
    vt::db::Error err;
    auto rs = db.openRecordset(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM mPersonas WHERE sRut = ?"),
                               {rut}, err);
    if (dbCallFailed(err) || rs.eof())
        return {};
    return rs.value(0).toString();
}

} // namespace

QString NombrePersona(const QString& rut) { return columnaPersona(booksDatabase(), QStringLiteral("sNombre"), rut); }

QString DireccionPersona(const QString& rut)
{
    return columnaPersona(booksDatabase(), QStringLiteral("sDireccion"), rut);
}

QString NombrePersonaAnterior(const QString& rut)
{
    if (!AbrirBaseAnioAnterior())
        return {};
    return columnaPersona(*gGestorBDAnterior->database(QStringLiteral("NolAntes")), QStringLiteral("sNombre"), rut);
}

QString DireccionPersonaAnterior(const QString& rut)
{
    if (!AbrirBaseAnioAnterior())
        return {};
    return columnaPersona(*gGestorBDAnterior->database(QStringLiteral("NolAntes")), QStringLiteral("sDireccion"), rut);
}

bool HayPersonasRol(const QString& campoRol)
{
    static const QStringList roles{QStringLiteral("bProveedor"), QStringLiteral("bCliente"),
                                   QStringLiteral("bRemunerac"), QStringLiteral("bRetenciones")};
    if (!roles.contains(campoRol, Qt::CaseInsensitive)) {
        vt::books::showDbError(vt::db::jet::ItemNotFound, campoRol);
        return false;
    }
    vt::db::Error err;
    const QVariant n = booksDatabase().scalar(
        QStringLiteral("SELECT Count(*) FROM mPersonas WHERE ") + campoRol + QStringLiteral(" <> 0"), {}, err);
    if (dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        return false;
    }
    return n.toLongLong() > 0;
}

bool EnlazaPersonas(vt::db::Recordset& control, const QString& orden)
{
    // The ordering becomes part of the statement, so only the window's own orderings pass.
    static const QStringList ordenes{QStringLiteral("sRut"),
                                     QStringLiteral("sNombre"),
                                     QStringLiteral("bRemunerac, sRut"),
                                     QStringLiteral("bProveedor, sRut"),
                                     QStringLiteral("bCliente, sRut"),
                                     QStringLiteral("bRetenciones, sRut")};
    if (control.isOpen())
        control.close();
    if (!ordenes.contains(orden)) {
        gNumErrBD = vt::db::jet::InvalidArgument;
        gDesErrBD = QStringLiteral("Orden no válido: ") + orden;
        return false;
    }
    vt::db::Error err;
    control = booksDatabase().openEditable(QStringLiteral("SELECT * FROM mPersonas ORDER BY ") + orden, err);
    return !dbCallFailed(err);
}

QString SqlMaxRutGenerado()
{
    return QStringLiteral("Select Max(right(sRut,7)) as cRut from mpersonas where sRut like 'R*'");
}

namespace vt::books {

QString nextGeneratedRut()
{
    vt::db::Error err;
    auto rs = booksDatabase().openEditable(SqlMaxRutGenerado(), err);
    if (dbCallFailed(err))
        return {};
    qlonglong ultimo = 0;
    if (!rs.eof()) {
        const QString c = rs.value(QStringLiteral("cRut")).toString().trimmed();
        // Leading digits only, as the engine's Val reads them.
        int fin = 0;
        while (fin < c.size() && c.at(fin).isDigit())
            ++fin;
        ultimo = c.left(fin).toLongLong();
    }
    return QStringLiteral("R") + QStringLiteral("%1").arg(ultimo + 1, 7, 10, QLatin1Char('0'));
}

} // namespace vt::books

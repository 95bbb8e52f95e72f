// The persons register's rules (mPersonas of the books database, alias "Nol"): the list's orders, the roles
// with the book each one is used in, and the checks and save of the entry window.

#include "shell/PersonsRegister.h"

#include "books/store/BasesLibros.h"
#include "books/store/ParametrosLibros.h"
#include "books/store/RutKeys.h"
#include "platform/db/Database.h"
#include "session/BooksState.h"
#include "shell/RegisterDelete.h"
#include "shell/SetupAssistant.h"

namespace vt::shell::personas {

const std::array<Rol, 4> kRoles = {{
    {"bRemunerac", 1, "No puede Desactivar la casilla de Empleados, el RUT esta en uso en Libro de Remuneraciones."},
    {"bProveedor", 3,
     "No puede Desactivar la casilla de Proveedor, el RUT esta en uso en Libro de Compras Nacionales."},
    {"bRetenciones", 2,
     "No puede Desactivar la casilla de Otras Personas, el RUT esta en uso en Libro de Retenciones."},
    {"bCliente", 4, "No puede Desactivar la casilla de Cliente, el RUT esta en uso en Libro de Ventas Nacionales."},
}};

bool eliminable(const QString& rut, QString& mensaje)
{
    mensaje.clear();
    bool usado = false;
    bool fallo = false;
    // All four books are asked, as the register's users expect every failure to show.
    for (int16_t libro : {4, 3, 2, 1}) {
        bool este = false;
        if (!vt::books::rutUsadoEnLibro(rut, libro, este))
            fallo = true;
        usado = usado || este;
    }
    if (usado) {
        mensaje = QStringLiteral("El Rut no puede ser eliminado, está registrado en algún libro.");
        return false;
    }
    if (fallo && !gMensaje.isEmpty())
        mensaje = gMensaje;
    return !fallo;
}

int rolRechazado(const QString& rut, const std::array<bool, 4>& cargados, const std::array<bool, 4>& actuales,
                 bool& fallo)
{
    fallo = false;
    for (int i : kOrdenPrueba) {
        if (!cargados[size_t(i)] || actuales[size_t(i)])
            continue;
        bool usado = false;
        if (!vt::books::rutUsadoEnLibro(rut, kRoles[size_t(i)].libro, usado)) {
            fallo = true;
            return i;
        }
        if (usado)
            return i;
    }
    return -1;
}

QString Validar_PC(const QString& textoRut, const Persona& p, int& campo)
{
    campo = -1;
    if (textoRut.trimmed().isEmpty()) {
        campo = 0;
        return QStringLiteral("Debe ingresar el Rut.");
    }
    if (p.nombre.trimmed().isEmpty()) {
        campo = 1;
        return QStringLiteral("Debe ingresar Razón Social y/o Nombre.");
    }
    if (p.roles == std::array<bool, 4>{}) {
        campo = 2;
        return QStringLiteral("Debe asociar al menos un tipo de relación comercial a esta Persona y/o Empresa.");
    }
    return {};
}

bool ExistenDatosGrabados_PC(const QString& rut, const QString& rutEnEdicion, bool& fallo)
{
    vt::db::Error err;
    // A short key of before (its file not rewritten) is the typed RUT's person too.
    QVariantList params = vt::books::rutFormsValues(rut);
    params << rutEnEdicion.trimmed();
    const QVariant n = vt::books::booksDatabase().scalar(QStringLiteral("SELECT Count(*) FROM mPersonas WHERE ")
                                                             + vt::books::rutFormsIn(QStringLiteral("sRut"), rut)
                                                             + QStringLiteral(" AND sRut <> ?"),
                                                         params, err);
    fallo = !err.ok();
    if (fallo)
        vt::books::showDbError(err.number, err.text);
    return !fallo && n.toInt() > 0;
}

bool grabar(const Persona& p, const QString& rutEnEdicion)
{
    auto si = [&p](int i) { return p.roles[size_t(i)] ? -1 : 0; };
    vt::db::Error err;
    auto& db = vt::books::booksDatabase();
    const bool nuevo = rutEnEdicion.trimmed().isEmpty();
    bool ok =
        nuevo ? db.execute(QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, bRemunerac, bProveedor, bRetenciones, "
                                          "bCliente) VALUES (?, ?, ?, ?, ?, ?)"),
                           {p.rut, p.nombre.trimmed(), si(0), si(1), si(2), si(3)}, err)
              : db.execute(QStringLiteral("UPDATE mPersonas SET sNombre = ?, bRemunerac = ?, bProveedor = ?, "
                                          "bRetenciones = ?, bCliente = ? WHERE sRut = ?"),
                           {p.nombre.trimmed(), si(0), si(1), si(2), si(3), rutEnEdicion.trimmed()}, err);
    // Another workstation may have deleted the person since the window read it: no row, no save.
    if (ok && !nuevo && db.rowsAffected() == 0) {
        err.set(vt::db::jet::NoCurrentRecord, QStringLiteral("No hay ningún registro activo."));
        ok = false;
    }
    if (!ok)
        gMensaje = vt::shell::setup::textoError(err.number, err.text);
    return ok;
}

bool eliminar(const QString& rut, QString& mensaje)
{
    return vt::shell::deleteUnlessUsed([&rut](QString& m) { return eliminable(rut, m); },
                                       QStringLiteral("DELETE FROM mPersonas WHERE sRut = ?"), {rut}, mensaje);
}

} // namespace vt::shell::personas

// The foreign references register's rules (ReferenciaExp of the books database, alias "Nol"): the roles
// with the book each one is used in, and the checks and save of the entry window.

#include "shell/ReferencesRegister.h"

#include "books/store/BasesLibros.h"
#include "platform/db/Database.h"
#include "session/BooksState.h"
#include "shell/RegisterDelete.h"
#include "shell/SetupAssistant.h"

namespace vt::shell::referencias {

// Guards the foreign references so that a role or a row still used by a book cannot be taken away.
// usadaEnLibro is the one look-up into the books; rolRechazado runs it for roles being cleared,
// and eliminable runs it over the three books before a delete. The position in this table is also
// the index into Referencia::roles and into the arrays given to rolRechazado, so the order must
// stay the same in all of them. Look-ups show their own database error, while grabar and eliminar
// leave theirs in gMensaje.
const std::array<Rol, 3> kRoles = {{
    {"bLibroCompra", 3,
     "No puede Desactivar la casilla de Proveedor, la Referencia esta en uso en Libro de Compras Importación."},
    {"bLibroVenta", 4,
     "No puede Desactivar la casilla de Cliente, la Referencia esta en uso en Libro de Ventas Exportación."},
    {"bLibroReten", 2, "No puede Desactivar la casilla de Otros, la Referencia esta en uso en Libro de Retenciones."},
}};

bool usadaEnLibro(int32_t clave, int16_t libro, bool& usada)
{
    usada = false;
    QString tabla;
    switch (libro) {
    case 2: tabla = QStringLiteral("Retenciones"); break;
    case 3: tabla = QStringLiteral("FacturaCompras"); break;
    case 4: tabla = QStringLiteral("VentasFacturaExp"); break;
    // An unknown book number counts as not used, and is not a failure.
    default: return true;
    }
    vt::db::Error err;
    // A table name cannot be a bound parameter, so it is joined in from the fixed literals above;
    // the key is bound.
    const QVariant n = vt::books::booksDatabase().scalar(
        QStringLiteral("SELECT Count(*) FROM ") + tabla + QStringLiteral(" WHERE nlNumItemRefExp = ?"), {clave}, err);
    if (!err.ok()) {
        vt::books::showDbError(err.number, err.text);
        return false;
    }
    usada = n.toLongLong() > 0;
    return true;
}

bool eliminable(int32_t clave, QString& mensaje)
{
    mensaje.clear();
    bool usada = false;
    bool fallo = false;
    // The loop goes on after a use or a failure, so a use found in one book still gives its
    // message when the look-up in another failed.
    for (int16_t libro : {4, 3, 2}) {
        bool esta = false;
        if (!usadaEnLibro(clave, libro, esta))
            fallo = true;
        usada = usada || esta;
    }
    if (usada)
        mensaje = QStringLiteral("El dato esta en uso, por lo cual no puede ser borrado.");
    return !usada && !fallo;
}

// With cargados {true, true, false} and actuales {true, false, false}, role 0 is skipped as still
// set, role 1 is looked up in book 4, and 1 is returned if a row there has the key.
int rolRechazado(int32_t clave, const std::array<bool, 3>& cargados, const std::array<bool, 3>& actuales, bool& fallo)
{
    fallo = false;
    for (int i = 0; i < 3; ++i) {
        if (!cargados[size_t(i)] || actuales[size_t(i)])
            continue;
        bool usada = false;
        if (!usadaEnLibro(clave, kRoles[size_t(i)].libro, usada)) {
            fallo = true;
            return i;
        }
        if (usada)
            return i;
    }
    return -1;
}

QString Validar_RE(const Referencia& r, int& campo)
{
    campo = -1;
    if (r.numero.trimmed().isEmpty()) {
        campo = 0;
        return QStringLiteral("Debe ingresar la Referencia.");
    }
    if (r.nombre.trimmed().isEmpty()) {
        campo = 1;
        return QStringLiteral("Debe ingresar el Nombre.");
    }
    if (r.roles == std::array<bool, 3>{}) {
        campo = 2;
        return QStringLiteral("Debe asociar al menos un tipo de relación comercial a esta Persona y/o Empresa.");
    }
    return {};
}

bool ExistenDatosGrabados_RE(const QString& numero, int32_t clave, bool& fallo)
{
    vt::db::Error err;
    // Excluding the row's own key lets an unchanged reference be saved again. The text is trimmed
    // as grabar stores it, so outer blanks do not hide a duplicate.
    const QVariant n = vt::books::booksDatabase().scalar(
        QStringLiteral("SELECT Count(*) FROM ReferenciaExp WHERE sNumRef = ? AND nlNumItem <> ?"),
        {numero.trimmed(), clave}, err);
    fallo = !err.ok();
    if (fallo)
        vt::books::showDbError(err.number, err.text);
    // A failed query also gives false, so fallo must be read before taking the number as free.
    return !fallo && n.toInt() > 0;
}

bool grabar(const Referencia& r, int32_t clave)
{
    // True is written as -1, the Jet value for a Yes/No column.
    auto si = [&r](int i) { return r.roles[size_t(i)] ? -1 : 0; };
    vt::db::Error err;
    auto& db = vt::books::booksDatabase();
    bool ok = clave == 0
                  ? db.execute(QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre, bLibroCompra, bLibroVenta, "
                                              "bLibroReten) VALUES (?, ?, ?, ?, ?)"),
                               {r.numero.trimmed(), r.nombre.trimmed(), si(0), si(1), si(2)}, err)
                  : db.execute(QStringLiteral("UPDATE ReferenciaExp SET sNumRef = ?, sNombre = ?, bLibroCompra = ?, "
                                              "bLibroVenta = ?, bLibroReten = ? WHERE nlNumItem = ?"),
                               {r.numero.trimmed(), r.nombre.trimmed(), si(0), si(1), si(2), clave}, err);
    // Another workstation may have deleted the reference since the window read it: no row, no save.
    if (ok && clave != 0 && db.rowsAffected() == 0) {
        // The UPDATE itself succeeded, so err is still empty and must be filled here for
        // textoError to have something to report.
        err.set(vt::db::jet::NoCurrentRecord, QStringLiteral("No hay ningún registro activo."));
        ok = false;
    }
    if (!ok)
        gMensaje = vt::shell::setup::textoError(err.number, err.text);
    return ok;
}

bool eliminar(int32_t clave, QString& mensaje)
{
    // eliminable queries the same booksDatabase() connection that holds the delete's transaction,
    // so its answer still holds when the DELETE runs.
    return vt::shell::deleteUnlessUsed([clave](QString& m) { return eliminable(clave, m); },
                                       QStringLiteral("DELETE FROM ReferenciaExp WHERE nlNumItem = ?"), {clave},
                                       mensaje);
}

} // namespace vt::shell::referencias

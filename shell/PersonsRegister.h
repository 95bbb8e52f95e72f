#pragma once
// The persons register's rules (mPersonas of the books database, alias "Nol"): the list's orders,
// the roles with the book each one is used in, and the checks and save of the entry window.

#include <QString>
#include <array>
#include <cstdint>

namespace vt::shell::personas {

// The list's orders, in the order of its combo.
struct Orden {
    const char* texto;
    const char* sort;
};
inline constexpr std::array<Orden, 6> kOrdenes = {{{"RUT", "sRut"},
                                                   {"Nombre o Razón Social", "sNombre"},
                                                   {"Empleado/RUT", "bRemunerac, sRut"},
                                                   {"Proveedor/RUT", "bProveedor, sRut"},
                                                   {"Cliente/RUT", "bCliente, sRut"},
                                                   {"Otros/RUT", "bRetenciones, sRut"}}};

// The roles by the index of their box (0 employee, 1 supplier, 2 other person, 3 customer).
struct Rol {
    const char* columna;
    int16_t libro;       // of RutUsadoEnLibro
    const char* mensaje; // clearing it refused while the book uses the RUT
};
extern const std::array<Rol, 4> kRoles;
// The order in which cleared roles are tested: employee, other person, supplier, customer.
inline constexpr std::array<int, 4> kOrdenPrueba = {0, 2, 1, 3};

struct Persona {
    QString rut; // key form
    QString nombre;
    std::array<bool, 4> roles{}; // by box index
};

// Whether the person may be deleted: false with the message to show (information) when a book
// uses the RUT, or with an empty message when a look-up failed (its error already shown).
bool eliminable(const QString& rut, QString& mensaje);
// The first role (box index) set at load and cleared now that its book still uses; -1 when none.
// `fallo` true when a look-up failed (the change is then refused as well, on that role).
int rolRechazado(const QString& rut, const std::array<bool, 4>& cargados, const std::array<bool, 4>& actuales,
                 bool& fallo);
// Validar_PC: the message of the first missing datum and the field it belongs to (0 RUT, 1 name,
// 2 the first role box); empty when complete.
QString Validar_PC(const QString& textoRut, const Persona& p, int& campo);
// Another row has the RUT; false with `fallo` when the query failed (its error shown).
bool ExistenDatosGrabados_PC(const QString& rut, const QString& rutEnEdicion, bool& fallo);
// Inserts (rutEnEdicion empty) or updates the person with bound values; the name stored trimmed.
// False with the error text in gMensaje.
bool grabar(const Persona& p, const QString& rutEnEdicion);
// Deletes the row unless a book uses the person, asked again in the delete's transaction: false
// with `mensaje` as eliminable gives it (used, or a look-up failed), or with `mensaje` empty and
// the error text in gMensaje when the delete itself failed.
bool eliminar(const QString& rut, QString& mensaje);

} // namespace vt::shell::personas

#pragma once
// The foreign references register's rules (ReferenciaExp of the books database, alias "Nol"):
// the roles with the book each one is used in, and the checks and save of the entry window.

#include <QString>
#include <array>
#include <cstdint>

namespace vt::shell::referencias {

// The roles by the index of their box (0 supplier, 1 customer, 2 other party), in test order.
struct Rol {
    const char* columna;
    int16_t libro; // of ReferenciaUsadaEnLibro
    const char* mensaje;
};
extern const std::array<Rol, 3> kRoles;

struct Referencia {
    QString numero; // sNumRef
    QString nombre;
    std::array<bool, 3> roles{};
};

// Whether a book (2, 3 or 4) points to the reference; false when the look-up failed (shown).
bool usadaEnLibro(int32_t clave, int16_t libro, bool& usada);
// Whether the reference may be deleted: false with the message to show (information) when a book
// uses it, or with an empty message when a look-up failed (its error already shown).
bool eliminable(int32_t clave, QString& mensaje);
// The first role set at load and cleared now that its book still uses; -1 when none. A failed
// look-up refuses on that role too (`fallo`).
int rolRechazado(int32_t clave, const std::array<bool, 3>& cargados, const std::array<bool, 3>& actuales, bool& fallo);
// Validar_RE: the first missing datum's message and field (0 reference, 1 name, 2 the first box).
QString Validar_RE(const Referencia& r, int& campo);
// Another row has the reference text; false with `fallo` when the query failed (shown).
bool ExistenDatosGrabados_RE(const QString& numero, int32_t clave, bool& fallo);
// Inserts (clave 0) or updates the reference with bound values, texts trimmed; false with the
// error text in gMensaje.
bool grabar(const Referencia& r, int32_t clave);
// Deletes the row unless a book uses the reference, asked again in the delete's transaction: false
// with `mensaje` as eliminable gives it, or with `mensaje` empty and the error text in gMensaje
// when the delete itself failed.
bool eliminar(int32_t clave, QString& mensaje);

} // namespace vt::shell::referencias

#pragma once
// Opening the legacy DBF tables with the program's paths, aliases and failure policy, the
// taxpayer lock (the registry table MSATB03.DBF held exclusively while the taxpayer is open),
// user rights per product and two small helpers.
//
// "Ends the program" goes through vt::msg::endProgram; the helper returns right after it with
// its failure value, since a scripted message service records the end and comes back.

#include <QString>

#include <chrono>
#include <cstdint>

// Work area of the taxpayer's registry table; -1 while it is closed.
extern int16_t gAreaRegistroContrib;

// A table of PAR (<program folder>/../PAR/<nombre>.dbf) under the alias nombre + "A"; while another
// program holds it, tried again after a short pause until vt::admin::parTableWait() has passed. The
// handle (>= 1) or the last failure value.
int16_t AbrirDbfPar(const QString& nombre, int16_t modo);
// An index of PAR for the current table; -1 when the file is missing.
int16_t AbrirIndicePar(const QString& nombre);
// A table of the open taxpayer's folder (RUTS/<gCarpetaRut>), exclusive; below 1 on failure.
int16_t AbrirDbfContrib(const QString& nombre);
// Opens RUTS/<carpetaRut>/MSATB03.DBF exclusively once and keeps it open; -1 when another
// program holds it.
int16_t AbrirDbfMaestroContrib(const QString& carpetaRut, int16_t producto);
void CerrarDbfMaestroContrib(const QString& carpetaRut, int16_t producto);
void CerrarTodasDbf();
// Rights of a login for a product index in PAR/PROPUSUA (index PROPU_01).
bool UsuarioHabilitado(const QString& login, int16_t producto);
// True when the character at 0-based posicion is "1".
bool MarcaEnPosicion(const QString& marcas, int16_t posicion);
// 0 company, 1 natural person, 2 the generic RUT "55.555.555-5".
int16_t TipoRut(QString rut);

namespace vt::admin {

// How long AbrirDbfPar waits out another program's hold of a PAR table: another workstation takes
// the annex table exclusively for a moment when it opens a taxpayer or closes a month, and a save
// waits as long for its turn in a database.
inline constexpr std::chrono::milliseconds kParTableWait{5000};
std::chrono::milliseconds parTableWait();

// Another wait for the time of a scope (a test of a held table), the earlier one back at its end.
class ScopedParTableWait {
public:
    explicit ScopedParTableWait(std::chrono::milliseconds wait);
    ~ScopedParTableWait();
    ScopedParTableWait(const ScopedParTableWait&) = delete;
    ScopedParTableWait& operator=(const ScopedParTableWait&) = delete;

private:
    std::chrono::milliseconds before_;
};

} // namespace vt::admin

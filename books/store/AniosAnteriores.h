#pragma once
// Earlier years' books databases of the open taxpayer, reached under "NolAntes" on
// gGestorBDAnterior: the duplicate look-ups of the entry dialogs and the transfer of the
// previous year's persons.

#include <QString>
#include <cstdint>

namespace vt::db {
class AliasManager;
}

// The previous year's books database open under "NolAntes" of gGestorBDAnterior.
bool AbrirBaseAnioAnterior();
// The books database of the year open under "NolAntes" of the given manager.
bool AbrirBaseAnio(int16_t anio, vt::db::AliasManager& gestor);
// VentasFacturaNac rows of "NolAntes" of the establishment, electronic flag and document type.
// Failures are left in gNumErrBD / gDesErrBD (the result is then 0).
double CuentaVentasNacAnterior(int32_t sucursal, int16_t tipoDoc, bool electronico, vt::db::AliasManager& gestor);
// Whether the table of "NolAntes" has the column (names without regard to case).
bool ExisteCampoAnterior(const QString& tabla, const QString& campo, vt::db::AliasManager& gestor);
// Whether an earlier year (2008 up to the year before the working one) holds the national
// sales document; delGiro 3 means any.
bool ExisteVentaNacAnterior(int16_t tipoDoc, const QString& numero, bool electronico, const QString& sinUso,
                            uint8_t delGiro);
bool ExisteRetencionAnterior(int32_t numItem, const QString& rut, int16_t tipo, const QString& numero);
bool ExisteCompraAnterior(int16_t tipoCompra, int16_t tipoDoc, const QString& numero, const QString& rut,
                          bool electronico);
// Copies the persons of the year before `anio` that this year's register lacks.
void TraspasaPersonasAnioAnterior(int16_t anio);

namespace vt::books {
// File of a year's books database in the open taxpayer's folder.
QString yearBooksPath(int anio);
} // namespace vt::books

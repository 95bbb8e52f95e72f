#pragma once
// The upkeep of the administration database at each start, before anyone logs in: clean-up of
// the "REPRESENTANTE" settings, the tables of later releases, and the release notice (or, in an
// edition of another year, the yearly rollover).

#include <QString>

#include <cstdint>

namespace vt::admin {
// The program's major version; the rollover path runs only in an edition of another year.
inline constexpr int ProgramMajorVersion = 2021;

// The upkeep for a given major version (ActualizaBaseAdministracion passes this release's).
bool upgradeAdminDatabase(int majorVersion);
} // namespace vt::admin

// Runs the upkeep. False when the database could not be opened or read at its first steps;
// the database's error text has then been shown (critical icon) and the start-up should stop.
bool ActualizaBaseAdministracion();

// Deletes the "REPRESENTANTE" settings of product 0. False (with the error text in errorText)
// when the database failed.
bool EliminaRepresentantesSinProducto(QString* errorText = nullptr);
// Keeps, for each taxpayer and product row of the edition year, only the "REPRESENTANTE" row
// with the lowest key.
bool DepuraRepresentantesRepetidos(QString* errorText = nullptr);
// Creates CONFIG_CORREO (without RUT_EMP); an existing table is left as it is, silently.
void CreaTablaConfigCorreo();
// Writes key clave of section "BVACT" of Config.ini; non-zero when written.
int32_t EscribeMarcaBVACT(const QString& clave, const QString& valor);
// Numbers of "REPRESENTANTE" settings of a taxpayer for a product, and for any product.
int32_t CuentaRepresentanteContribProd(double idContrib, int32_t idProd);
int32_t CuentaRepresentanteContrib(double idContrib);

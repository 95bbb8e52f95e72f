#pragma once
// Loading of a received package for the open taxpayer: a client data package is copied into the
// taxpayer's RECECONT folder, unpacked with the package password and loaded by the client-package
// load; a definition package is unpacked in TEMP and its definitions database of the working
// year put in place of the taxpayer's own. Both answer false when the package was loaded, true
// otherwise, and show their own messages.

#include <QString>
#include <cstdint>

// fromServer: the package came straight from the exchange server; the load log is then offered.
bool CargaPaqueteDatos(const QString& path, const QString& name, bool fromServer);
bool CargaPaqueteDefinicion(const QString& path, const QString& name);
// Leaves the folder existing and without files; errors are ignored.
void PreparaCarpetaVacia(const QString& carpeta);

namespace vt::exchange {
// The 53-letter text the package password ends with, shared with the client installations: a
// setting of Config.ini (section "WebBuffQV", key "CLAVEPAQUETE") kept encrypted. Empty while it
// is not set.
QString packageKeyText();
bool storePackageKeyText(const QString& texto);
// The password of the open taxpayer's packages: its exchange code and the shared text.
QString packagePassword();
// True when a file is a sound definitions database of the expected layout with a usable version,
// in rollback-journal mode; it is opened as a file from outside.
bool isReceivedDefinition(const QString& path);
// What a killed load leaves in a taxpayer folder: the unpacked packages of RECECONT and TEMP
// (decrypted data among them) and a definitions database not yet put in place
// (DEFL<year>.MDB.nuevo). Removed when the taxpayer is next opened, once its registry is held.
void removeLoadLeftovers(const QString& carpetaContribuyente);
} // namespace vt::exchange

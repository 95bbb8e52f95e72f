#pragma once
// Access to the shared administration database (PAR/BD_BV_ADMIN.mdb under the installation
// root): where the installation lies, the connection text every caller opens it with, the
// null-to-default rule for column values, and the pieces of the entity-operation pattern.
//
// Nothing here is cached: the locator INI and Config.ini are read at each call, so an
// installation moved or reconfigured while the program runs is seen at the next operation.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

// The installation root followed by one "\" (backslash rule applied); empty when the locator
// INI names none.
QString RaizInstalacion();

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<root>\PAR\BD_BV_ADMIN.mdb;Jet OLEDB:Database
// Password=<password>;" with the backslash rule applied. The password comes from the
// installation's settings (vt::admin::adminDatabasePassword), never from the code.
QString CadenaConexionAdmin();

// True when the administration database holds a table named exactly tabla (letter case
// included). A failure to open the database or read its tables gives false and, when
// errorText is given, the database's error text there (the caller decides what to do).
bool ExisteTablaAdmin(const QString& tabla, QString* errorText = nullptr);

// valor unchanged, or the default of tipo when valor is Null: the 16-bit 0 for tipo 2, the
// empty text for every other tipo.
QVariant NuloAValor(const QVariant& valor, int16_t tipo);

// Key "CFG" of section "CFGREG" of the installation's Config.ini ("ENG": numbers with a decimal
// point; anything else, the empty text by default: with a decimal comma).
QString LeeConfigRegional();
// Writes key "CFG"; non-zero when the file was written, 0 when the write failed.
int32_t GrabaConfigRegional(const QString& valor);

namespace vt::admin {

// The root value of the locator INI (section "Key", key "Key1" of Tolvane.ini in the system
// folder), at most 99 characters, NUL characters removed; no backslash rule.
QString installationRootValue();
// The programs' folder: IVA under the root the locator names (PAR, NEW and RUTS lie beside it);
// left as it is while the locator names none.
void useInstallationProgramFolder();

// Each pair of consecutive "\" becomes one, scanning from the left ("\\\\" gives "\\").
QString applyBackslashRule(const QString& text);

// The connection text for a root value and a password (pure; CadenaConexionAdmin uses it).
QString buildAdminConnectionText(const QString& rootValue, const QString& password);

// The "Data Source=" value of a connection text (up to the next ";"), empty when absent.
QString dataSourceOf(const QString& connectionText);

// The installation's Config.ini: root value + "\CONFIG\Config.ini", backslash rule applied,
// as a native path.
QString configIniPath();

// Where the administration database password is kept: section "BDADMIN", key "CLAVE" of the
// installation's Config.ini. Empty when absent (the value of our own installations); SQLite
// cannot enforce it, the installation folder's permissions protect the data.
inline constexpr const char* PasswordSection = "BDADMIN";
inline constexpr const char* PasswordKey = "CLAVE";
QString adminDatabasePassword();
// The connection text every caller opens the administration database with.
QString adminConnectionText();

// Opens one connection to the administration database from CadenaConexionAdmin (the Data
// Source turned into a native path). Null on failure, with the database's error in err.
std::unique_ptr<db::Database> openAdminConnection(db::Error& err);
// The file the connection text names, as it is found on disk (or as it would be laid out).
QString adminDatabaseFile();
std::unique_ptr<db::Database> openAdminConnection(const QString& connectionText, db::Error& err);

// The error path of an entity operation: the database's error text in a message box with the
// critical icon, an OK button and the program's title. Always returns false.
bool failAdminOperation(const QString& errorText);
bool failAdminOperation(const db::Error& err);

// Message box with the description, an OK button and no icon (the access routines' own error
// path).
void showPlainError(const QString& errorText);

} // namespace vt::admin

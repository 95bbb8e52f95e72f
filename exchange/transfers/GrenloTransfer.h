#pragma once
// The transfer of a month from the accounting product: its staging database in the taxpayer's
// ImpConta folder is read book by book and type by type, every document summed into the totals
// slots (exchange/transfers/internal/GrenloSlots.h), and the slots written into the four books as
// month-total rows, after which the Form 29 follows. The month's zeroing, deletions, entry-type
// switch, rows and counts stand or fall together.

#include "platform/db/DbError.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vt::db {
class AliasManager;
class Database;
} // namespace vt::db

// The whole transfer for the open taxpayer and period (start-up and "Traspaso Grenlo").
void TraspasaDesdeContabilidad();

// Its steps, in the order the driver runs them.
bool ExistenDocumentosPeriodo();
void ReconstruyeTablasGrenlo();
bool CopiaTipoMovAF29();
bool InicializaTablaMes(const QString& prefijo);
bool InicializaCodigosF29Mes();
bool LeeDocumentosContabilidad();
void LimpiaTablasTraspaso();
// The last day of the month of a date (the date plus one month less one day).
QDate UltimoDiaMes(const QDate& fecha);

namespace vt::exchange {

// The staging file of a period: <taxpayer folder>/ImpConta/F29_<MM><YY>.MDB.
QString archivoTraspaso(const QString& carpetaContribuyente, int mes, int anio);

// The staging database's manager (alias "Grenlo"); null while no transfer holds it open.
vt::db::AliasManager* gestorGrenlo();

// Statements that zero a month table: one per batch, the first of 50 columns and each later one
// of up to 51 (columns from the second for "VTADATA_"). Each entry is the batch's column names.
std::vector<QStringList> lotesInicializacion(const QString& prefijo, const QStringList& columnas);

// The movement map template of the installation (NEW/GrenloRF29.mdb): an empty TipoMovAF29.
bool createGrenloTemplate(const QString& path);

// Creates an empty staging database of the accounting product's layout (Documento, Detalle,
// Otros), for installations and tests that stand in for the product.
bool createStagingDatabase(const QString& path, vt::db::Error& err);

} // namespace vt::exchange

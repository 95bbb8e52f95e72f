#pragma once
// The month record of Form 29: the ordered list of the 228 columns of a blank month record, the
// blank record itself, the Null clean-up run before a recalculation, and the current amount of a
// line handed to its detail dialog.

#include "session/F29State.h"

#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
struct Error;
} // namespace vt::db

void CargaNombresCamposF29();
// Adds the blank month record to gRsF29 (AddNew ... Update). False when the row could not be
// written; the database error is left in vt::f29::lastRecordError().
bool AgregaRegistroF29Mes();
// Sets the Null figures of the working month's row to their blank value and has gRsF29 read the
// row again; 0, or -1 when the row could not be read, written or read again.
int16_t NulosACeroF29Mes();
void TomaMontoActual(const QString& columna);
void TomaMontoActualCodigo(const QString& codigo);

namespace vt::f29 {
// NulosACeroF29Mes with its failure in err: a recalculation must not go on over Nulls left
// because another program held the file.
bool nullsToZero(vt::db::Error& err);
// Number of positions of the blank record and the kind of blank value of a position.
inline constexpr int kF29FieldCount = 228;
inline bool isF29TextField(int posicion) { return posicion >= 193 && posicion <= 203; }
QString lastRecordError();
// Lays the blank month record of month `mes` (1..12) on the row just added to rs (after addNew):
// every figure of the list 0, its texts one blank, the month's UTM and the filing month's,
// TotRetiros -1 and ESTADO "0". The period opening's new month and the month close's next month
// both start from it.
void layBlankMonthRecord(vt::db::Recordset& rs, int mes);
} // namespace vt::f29

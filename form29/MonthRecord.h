#pragma once
// The month record of Form 29: the ordered list of the 228 columns of a blank month record, the
// blank record itself, the Null clean-up run before a recalculation, and the current amount of a
// line handed to its detail dialog.

#include "session/F29State.h"

#include <QString>
#include <cstdint>

void CargaNombresCamposF29();
// Adds the blank month record to gRsF29 (AddNew ... Update). False when the row could not be
// written; the database error is left in vt::f29::lastRecordError().
bool AgregaRegistroF29Mes();
int16_t NulosACeroF29Mes();
void TomaMontoActual(const QString& columna);
void TomaMontoActualCodigo(const QString& codigo);

namespace vt::f29 {
// Number of positions of the blank record and the kind of blank value of a position.
inline constexpr int kF29FieldCount = 228;
inline bool isF29TextField(int posicion) { return posicion >= 193 && posicion <= 203; }
QString lastRecordError();
} // namespace vt::f29

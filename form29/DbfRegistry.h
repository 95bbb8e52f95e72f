#pragma once
// The registry of the taxpayer's legacy DBF tables: six table slots and eleven index slots,
// opened on first use and selected afterwards, and the opener of parameter-folder tables with
// its retries.
//
// A missing taxpayer folder, table or index is reported and fails only the operation that
// needed it: AbrirBaseDbf and AbrirIndiceDbf return false, and the caller stops before any
// further engine call, so nothing acts on another table.

#include "platform/db/DbError.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

void IniciaRegistroDbf();
bool AbrirBaseDbf(int16_t n);
void CerrarBaseDbf(int16_t n);
bool AbrirIndiceDbf(int16_t i);
int16_t AbrirDbfReintentos(const QString& nombre, int16_t modo);
int16_t IntentaAbrirDbf(const QString& nombre, int16_t modo);

namespace vt::f29 {
// The registered name of a table slot (0..5) or an index slot (101..111).
QString dbfTableName(int16_t n);
QString dbfIndexName(int16_t i);
int16_t dbfTableHandle(int16_t n);
int16_t dbfIndexHandle(int16_t i);
void registerDbfTable(int16_t n, const QString& nombre);
void registerDbfIndex(int16_t i, const QString& nombre);
// Opens table 1 (month close) with index 103 and seeks the working period; false when the
// table could not be used. found tells whether the period's record is current.
bool openPeriodClose(bool& encontrado);
// Puts values into the working period's month-close record and closes the table; nothing is
// written when the period has no record. False when the table could not be used.
bool writePeriodClose(const std::vector<std::pair<QString, double>>& valores);
// The same for a store that must not be reported done when the record was not written: false with
// err when the table was opened but the values could not be put (a read-only or damaged table),
// the record as it was. A table that cannot be opened has shown its own message and counts as
// written, as above. The values replaced come back in `anteriores`, to put back when the rest of
// the store fails after this.
bool writePeriodClose(const std::vector<std::pair<QString, double>>& valores, vt::db::Error& err,
                      std::vector<std::pair<QString, double>>& anteriores);
// The number of attempts made by the last AbrirDbfReintentos.
int lastOpenAttempts();
} // namespace vt::f29

#pragma once
// What the yearly parameter dialogs (DbxFact, DbxUTM, DbxVIPC, DbxRgos) compute apart from their
// windows: the year an opener gives and whether the monthly parameter table holds its months, and
// the split of the last range of the VAT-rate range table.

#include "session/Parameters.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vt::f29 {

// The year at the start of a year text (rounded), 0 when none.
int16_t parameterYear(const QString& texto);
// Whether the monthly parameter table holds the months a dialog reads for the year: the twelve
// months, and with `previousNovember` also November and December of the year before.
bool parameterYearInTable(int anio, bool previousNovember);
// The refusal of a year outside the table.
QString parameterYearRefusal(const QString& texto);

// The UTM of the twelve months of a year (0 for a month without one).
vt::IndexedArray<double, 1, 12> utmOfYear(int anio);

// The end months a range may take in `anio`: from the range's start month in its start year, all
// twelve otherwise (names as NombreMes).
QStringList rangeEndMonths(const RangoTasaIVA& ultimo, int anio);
// Ends the last range in month `mes` of `anio` and appends one from the month after to December
// 2021 with the same value. 2 when nothing changed (the end is already December 2021, or the table
// is full), 1 when a range was added.
int16_t splitLastRange(vt::IndexedArray<RangoTasaIVA, 1, 5>& rangos, int16_t& cuenta, int anio, int mes);

} // namespace vt::f29

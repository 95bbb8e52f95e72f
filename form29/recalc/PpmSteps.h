#pragma once
// The PPM lines of the recalculation: the month's PPM row (PPM_mm) with the gross sales subject to
// PPM, the base and rate (codes 563 and 115), the mining rates without base, the net PPM (code 62),
// the PPM of artisan workshops (code 70) and the checks of the PPM and payment lines.
//
// Every step takes the failure of its databases in err (see RecalcRecord.h). Steps without a
// result return false on failure; steps with a Boolean answer return it, False on failure too,
// and the caller tells the two apart by err.

#include <cstdint>

namespace vt::db {
struct Error;
}

bool CalculaVentasPPM(vt::db::Error& err);
bool CalculaBasePPM(vt::db::Error& err);
bool CalculaTasaPPM(vt::db::Error& err);
bool LimpiaTasasSinBase(vt::db::Error& err);
// False (after the warning) when code 62 is above the form's limit; the value stays stored.
bool CalculaPPMNeto(vt::db::Error& err);
// False when there are artisan-workshop sales and no percentage (warned when mostrar is not 0).
bool CalculaPPMTallerArtesanal(int16_t& mostrar, vt::db::Error& err);
// The older layout's artisan-workshop base and PPM (TIDU81, TIDU82) on a FORM29_mm record.
bool CalculaPPMTallerArtesanalTidu(int16_t& mostrar, vt::db::Error& err);
// Checks of the PPM lines; every failing check warns when mostrar is not 0.
bool ValidaPPMF29(int16_t& mostrar, vt::db::Error& err);
// Writes code 94 and checks the payment lines 91 to 94; stops at the first failing check.
bool ValidaLineasPago(int16_t& mostrar, vt::db::Error& err);

namespace vt::f29 {
// The form's limit of code 62.
inline constexpr double kCode62Limit = 9999999999999.0;
// The code-62 limit message of a line.
void warnCode62Limit();
} // namespace vt::f29

#pragma once
// Steps of the older Form 29 layout, over a month record (gRsF29) opened on the older month table
// FORM29_mm with its numbered TIDU fields, and over the month's work tables SINPPM_mm, TOLMAR_mm
// and AJUSTES_mm: the activity carry into the family totals (and its locked-detail variant with
// deductions), the tax lines, the PPM lines and the difference, conversion and total lines.
//
// Each step reads the record's current row, then writes its fields in one edit of the first
// row. Failures as in PpmSteps.h: false with err set; an edit is never left pending.

#include <cstdint>

namespace vt::db {
struct Error;
}

// False when the Article 14 bis notice was shown (the family totals then stay unsaved).
bool TraspasaTablasActividadF29(int16_t& mostrarAviso, vt::db::Error& err);
// The locked-detail variant: AJUSTES_mm deductions instead of the line adjustments; saves on the
// notice path too.
bool TraspasaTablasActividadAjustes(int16_t& mostrarAviso, vt::db::Error& err);
void SinAccionSalida();
bool CalculaTidu19(vt::db::Error& err);

bool CalculaTidu11(int16_t& mostrar, vt::db::Error& err);
bool TraspasaLineas12a19(vt::db::Error& err);
bool CalculaTidu40(int16_t& mostrar, vt::db::Error& err);
bool CalculaTidu41(int16_t& mostrar, vt::db::Error& err);
bool CalculaTidu42(vt::db::Error& err);
bool CalculaTidu43(vt::db::Error& err);
bool TraspasaLinea25(vt::db::Error& err);

bool ValidaTasaMinera(int16_t& mostrar, vt::db::Error& err);
bool ValidaCodigo152(vt::db::Error& err);
bool CalculaTidu75(vt::db::Error& err);
// False (after the warning) when the amount is above the code-62 limit; it stays stored.
bool CalculaTidu78(vt::db::Error& err);
bool CalculaTidu85Tidu86(vt::db::Error& err);

bool CalculaTidu88(vt::db::Error& err);
bool CalculaTidu91(vt::db::Error& err);
bool CalculaTidu94(vt::db::Error& err);
bool CalculaTidu98(vt::db::Error& err);
// False (after the warning) when the amount of code 91 is above its limit; it stays stored and
// is shown as the amount to pay.
bool CalculaTidu102(vt::db::Error& err);
bool CalculaTidu101(vt::db::Error& err);
bool CalculaTidu104(vt::db::Error& err);
bool CalculaTidu107(vt::db::Error& err);

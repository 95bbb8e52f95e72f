#pragma once
// The invoice counts of Form 29 line 7, code 131, by activity kind (LibVtaF29Det): eight monthly
// values of the sales book for the month and establishment in work.

#include <QString>
#include <array>

namespace vt::db {
struct Error;
}

// The stored names by position: the four exempt counts (CP, SP, TA, MI), then the four affected.
const std::array<QString, 8>& nombresConteosL7();

// Reads the eight counts (0 when not stored; a failure is shown and gives 0).
std::array<double, 8> LeeConteosL7();
// Writes the eight counts in one transaction (a count of 0 removes its value). False with err on a
// failure: nothing is written then.
bool GrabaConteosL7(const std::array<double, 8>& conteos, vt::db::Error& err);

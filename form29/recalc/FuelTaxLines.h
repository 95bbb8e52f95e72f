#pragma once
// The recoverable specific tax on fuel: code 127A (with 743) of the general tax and 544A (with
// 745) of the carriers' diesel tax, by period. Failures as in RecalcRecord.h.

#include <cstdint>

namespace vt::db {
struct Error;
}

// False after the warning of a negative code 127 (127A then 0) or, before 2011-02, of code 730.
bool CalculaCodigo127A(int16_t& mensajes, vt::db::Error& err);
bool CalculaCodigo544A(vt::db::Error& err);

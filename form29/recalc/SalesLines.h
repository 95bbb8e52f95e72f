#pragma once
// The sales lines the recalculation takes from the month's sales work table and the books: the
// withholding lines (517, 516, 510, 513, 515, 509, 512 and 720 before 2019, 720 alone after),
// the total-withholding pass, and the mining base (120) with its rated lines (123, 703).
//
// Failures as in RecalcRecord.h: false with err set, nothing shown for them.

namespace vt::db {
struct Error;
}

bool CalculaVentasRetencionTotal(vt::db::Error& err);
bool CalculaVentasRetencionParcial(vt::db::Error& err);
bool CalculaCodigo720(vt::db::Error& err);
bool CalculaVentasMineras(vt::db::Error& err);
bool CalculaCodigos123y703(vt::db::Error& err);

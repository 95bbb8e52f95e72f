#pragma once
// Lines of the recalculation outside the PPM: the reading of one code of the code-value store,
// code 156 (the 2020 loan repayment) and the subtotal of taxes (code 595), the additional-tax
// totals (602, 603), the VAT determined (89, 77) with the code-750 box, the purchase codes from
// the month's purchase work table COMDATA_mm, and the code-712 warning.
//
// Failures as in PpmSteps.h: false with err set, nothing shown for them.

#include <QString>

namespace vt::db {
struct Error;
}

bool CalculaCodigo156(vt::db::Error& err);
bool CalculaSubtotalImpuestos(vt::db::Error& err);
bool CalculaCodigo602(vt::db::Error& err);
bool CalculaCodigo603(vt::db::Error& err);
bool CalculaIVADeterminado(vt::db::Error& err);
bool NormalizaMarca750(vt::db::Error& err);
// A failed query of the books database fails the step (its error in gNumErrBD and gMensaje) and
// leaves the purchase table and codes as they were.
bool TraspasaComprasCOMDATA(vt::db::Error& err);
// Only warns; the record and the consistency answer stay as they were.
bool ValidaTopeCodigo712(vt::db::Error& err);

namespace vt::f29 {
// Code 156 before its adjustments: 3 % of the PPM base, halves to the even neighbour.
double loanRepaymentBase(double base563);
} // namespace vt::f29

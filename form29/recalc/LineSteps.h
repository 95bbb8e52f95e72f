#pragma once
// The sum and balance lines of the recalculation: the debit and credit totals (538, 537), the
// carried remainders restated through the UTM, the sum lines (506/507, 556, 555, 543, 727, 706,
// 570), code 547, code 89 with the split of the advance of 543 (598, 573), and the balances
// 549/550, 596, 571, 590 with the total to pay (91 and the pools imputed to it).
//
// Failures as in RecalcRecord.h: false with err set, nothing shown for them. A Null among the
// codes a step adds fails it, except where a comment says it counts as 0.

namespace vt::db {
struct Error;
}

// 538; the stored 759 and 764 count 0 when Null.
bool CalculaTotalDebitos(vt::db::Error& err);
// 537 (and 544A to 0 for a totalized entry without 544); Null store codes count 0.
bool CalculaTotalCreditos(vt::db::Error& err);

bool TraspasaRemanente504(vt::db::Error& err);
bool TraspasaRemanente540(vt::db::Error& err);
bool TraspasaRemanente508(vt::db::Error& err);
bool TraspasaRemanente557(vt::db::Error& err);
bool TraspasaRemanente737(vt::db::Error& err);
bool TraspasaRemanente705(vt::db::Error& err);
bool TraspasaRemanente161(vt::db::Error& err);
bool TraspasaRemanente128(vt::db::Error& err);
bool TraspasaRemanente568(vt::db::Error& err);

bool CalculaCodigos506y507(vt::db::Error& err);
bool CalculaCodigo556(vt::db::Error& err);
bool CalculaCodigo555(vt::db::Error& err);
bool CalculaCodigo543(vt::db::Error& err);
bool CalculaCodigo727(vt::db::Error& err);
bool CalculaCodigo706(vt::db::Error& err);
bool CalculaCodigo570(vt::db::Error& err);

bool CalculaCodigo547(vt::db::Error& err);
// Code 89 less the store's 779 (refused with a warning when 89 would go negative) and the split
// of 543 into 598 and 573.
bool CalculaCodigo89(vt::db::Error& err);

bool CalculaCodigos549y550(vt::db::Error& err);
bool CalculaCodigo596(vt::db::Error& err);
bool CalculaCodigo571(vt::db::Error& err);
bool CalculaCodigo590(vt::db::Error& err);
// 91 and the pools 591, 130, 73, 707, 728 imputed to a negative 547; shows the amount to pay.
bool CalculaTotalAPagar(vt::db::Error& err);

namespace vt::f29 {
// A remainder in pesos restated from the UTM of one month to that of the next: to UTM with two
// decimals, back to whole pesos; 0 when either UTM is 0.
double restateRemainder(double pesos, double utmMes, double utmSiguiente);
} // namespace vt::f29

#pragma once
// The older fuel specific tax detail (Dbx62): codes 127 and 544 with their adjustments and litres,
// all kept in the month record. The twelve figures are the dialog's fields by element: 0 general
// tax, 1 transport operators' tax [A], 2 positive and 3 negative adjustment, 4 code 127, 5 the
// credit (code 544), 6 to 9 the litres of 0 to 3 in that order (6 general, 7 transport, 8
// positive, 9 negative), 10 code 730 and 11 code 729 in thousands of litres.

#include <QString>
#include <array>

namespace vt::db {
struct Error;
}

namespace vt::f29 {

using FuelFigures = std::array<double, 12>;

// The credit row's suffix for a period yyyymm: " (20% de [A])" before 200607, 25% to 200806, 80% to
// 200906, none from 200907.
QString fuelCreditSuffix(int periodo);

// The computed fields (4, 10, 11) and the credit by the entry mode (`modo`, 0 detailed): with
// totalized entry the credit is 0 while `ndc544` stored is 0; detailed entry shows `ndc544A`
// stored whatever was typed.
void recomputeFuelFigures(FuelFigures& t, int modo, double ndc544, double ndc544A);

struct FuelRefusal {
    QString message; // empty: accepted
    bool beep = false;
    bool information = false; // the information icon, otherwise the exclamation
    bool focusCredit = false; // the focus goes to the credit after the message
};
// The checks of accepting, in order, for the period yyyymm and the entry mode.
FuelRefusal checkFuelFigures(const FuelFigures& t, int modo, int periodo);

// The stored figures the dialog reads (the litres Null as 0), with the record's ndc544 and
// ndc544A. False with err when the record or a column is missing.
struct StoredFuel {
    FuelFigures t{};
    double ndc544 = 0, ndc544A = 0;
};
bool readFuelFigures(StoredFuel& stored, vt::db::Error& err);
// The amounts and litres in one edit of the month record; false with err, the record read again.
bool writeFuelFigures(const FuelFigures& t, vt::db::Error& err);

} // namespace vt::f29

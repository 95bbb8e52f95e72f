#pragma once
// Codes 738 to 741 with their check, the code-721 credit against the PPM lines (722 restated by
// the IPC, 723 imputed, 724 carried) with its check, and code 775, the month's instalment of 772.
//
// Failures as in RecalcRecord.h: err set and false (for the checks, the caller tells a failure
// from a False answer by err).

namespace vt::db {
struct Error;
}

// Restates 741 = |740 - 739|; False (mostly with a warning) when 738 to 740 do not go together.
bool ValidaCodigos738a741(vt::db::Error& err);

bool CalculaCodigo722(vt::db::Error& err);
bool CalculaCodigo723(vt::db::Error& err);
bool CalculaCodigo724(vt::db::Error& err);
// False after its notice when the 20.351 credit is more than the PPM lines took.
bool ValidaCreditoLey20351(vt::db::Error& err);

// The month's instalment of an amount paid over the months left in the year (the open one
// counts), whole pesos; 0 for an amount of 0 or less.
double CuotaMensualRestante(double monto);
// Code 775 of February 2020 from the store's 772.
bool CalculaCodigo775(vt::db::Error& err);

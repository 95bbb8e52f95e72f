#pragma once
// State of the withholdings book read outside its folder: the month's Form 50 lines (the book
// window, the consolidation and the printed Form 50 draft read them) and the record of the
// Form 29 withholding totals that the book-totals feed receives.

#include <QString>
#include <array>
#include <cstdint>

// One Form 50 line of the month.
struct LineaF50 {
    int16_t nSeccion = 0;
    int16_t nTipo = 1;
    QString cDescripc;
    int16_t nLinea = 1;
    QString cCod1;
    QString cTasa;
    double ndBase = 0;
    QString Cod2;
    double ndImptoRet = 0;
    QString Cod3;
    double ndCredito63 = 0;
    QString Cod4;
    double ndImpuesto = 0;
};

// The month's Form 29 withholding figures; the caller passes it cleared and owns it.
struct TotRetF29 {
    double BIL30C50 = 0, MRL30C50 = 0;                                    // types 30 and 96, code 50
    double BIL32C151 = 0, MRL32C151 = 0;                                  // fees, code 151
    double BIL33C153 = 0, MRL33C153 = 0;                                  // directors, types 2 and 4, code 153
    double BIL35C56 = 0, MRL35C56 = 0;                                    // miners, code 56
    double BIL37C135 = 0, MRL37C135 = 0, CL37C135 = 0, ArcasFiscales = 0; // not filled
    double BIL38C157 = 0, MRL38C157 = 0;                                  // not filled
    double TotalBI = 0, TotalMR = 0, TotalC = 0;
    double Prestamo155 = 0; // loan withholding of the fees, from period 202109
};

namespace vt::session {
struct WithholdingsState {
    // Entries 1 to 47 (0 unused): the lines of the last Form 50 computation.
    std::array<LineaF50, 48> gLineasF50{};
};
extern WithholdingsState withholdings;
} // namespace vt::session

inline auto& gLineasF50 = vt::session::withholdings.gLineasF50;

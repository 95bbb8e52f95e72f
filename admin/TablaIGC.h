#pragma once
// The income-tax (global complementario) bracket tables of the parameter control: limits and
// rebates in UTA, rates as fractions. Up to 2019 they come from GlobalComp.ini in the BIN
// folder beside the program folder; from 2020 on they are built in.

#include "common/MonthArray.h"

#include <QString>

struct TasasGlobal_t {
    double Rango[10] = {};
    double Factor[10] = {};
    double Rebaja[10] = {};
};

// Process-wide; each keeps its last content until loaded again (a bracket value that cannot be
// read keeps its previous value).
extern TasasGlobal_t gTablaIGC;
extern TasasGlobal_t gTablaIGCEspecial;

namespace vt::param {

// <program folder>/../BIN/GlobalComp.ini, found without regard to letter case.
QString globalCompIniPath();

// Loads gTablaIGC for a year (8 brackets; 7 for 2017 to 2019). A missing or non-numeric value
// shows its message and keeps the previous value.
void loadIgcTable(int anio);
// Loads gTablaIGCEspecial for 2017 to 2020 (nothing for other years).
void loadSpecialIgcTable(int anio);

// The texts of one bracket row of the IGC tab.
struct IgcRowTexts {
    QString from, to, rate, deduction;
};
// Rows 0..n of a table in pesos for a UTA.
vt::IndexedArray<IgcRowTexts, 0, 7> igcTableTexts(const TasasGlobal_t& tabla, int n, double uta, bool ingles);

} // namespace vt::param

#pragma once
// State of the main window that only this folder reads: the caption text the taxpayer window
// builds, the month-close table names, the legacy DBF product number, the section chosen at
// start and the hold this run keeps on the open taxpayer.

#include "admin/TaxpayerTake.h"

#include <QString>
#include <cstdint>

namespace vt::shell {

struct ShellState {
    QString gTituloPrincipal;
    QString gArchivoCierre = QStringLiteral("TolCier");
    QString gIndiceCierre = QStringLiteral("TolCi_01");
    int16_t gProductoDbf = 6;
    double gValorCalculadora = 0;
    int16_t gSeccionInicialF29 = 0;
    // The taxpayer mark this run holds in the administration database.
    vt::admin::TaxpayerHold hold;
    // The opening found the period's books and definitions in place: their month totals go to
    // the period's Form 29 once its database is open.
    bool bookTotalsDue = false;
    // The opening could not make sure of the month's rows of codes 751-754: its figures make them first.
    bool codes751Due = false;
    // The opening's books steps met another program's hold on a books file: told, and the opening refused.
    bool booksHeld = false;
};

ShellState& state();
// Back to the values at program start.
void resetState();

// The program version as major.minor.revision ("21.0.0").
QString programVersion();

} // namespace vt::shell

#pragma once
// Rules of the Form 29 pages of the layouts before April 2008 that need no window: the month-close
// rates of the withholdings and PPM page, its artisan-workshop rate choice, the advance remainder
// and return check of the advances page, and the check of the non-business sales split of lines
// 4, 6 and 7.

#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <optional>

namespace vt::f29 {

// Writes the PPM rates into the working period's month-close record (Valor4, Valor6 and, when
// given, Valor11). A period without a record, or a table that cannot be opened (the registry
// reports it), writes nothing.
void carryPpmRatesToMonthClose(double valor4, double valor6, std::optional<double> valor11);

// The list index of the rate box for the month record's Porcentaje: "0" 1.5 %, "1" 3 %, "2" no
// choice (-1); nullopt for any other content, which leaves the box as it was.
std::optional<int> porcentajeListIndex(const QVariant& porcentaje);

// The previous month's return (code 558) may not exceed the previous month's remainder (code
// 557). `celdaDejada` is 1 (remainder) or 2 (return); when the return is larger, the cell left
// takes the other cell's amount and `mensaje` is the warning to show.
struct AdvanceReturnAdjustment {
    bool ajusta = false;
    double monto = 0;
    QString mensaje;
};
AdvanceReturnAdjustment adjustAdvanceReturn(int celdaDejada, double remanente, double devolucion);

// The three non-business VAT figures (invoices + debit notes - credit notes) against the printed
// value of code 717. Refused with `mensaje` when they differ (exactly) or when the print values
// have not been collected yet.
struct NonBusinessSplitCheck {
    bool valido = false;
    QString mensaje;
};
NonBusinessSplitCheck checkNonBusinessSplit(const std::array<std::array<double, 3>, 3>& figuras,
                                            const QVector<QString>& valoresImpresos);

} // namespace vt::f29

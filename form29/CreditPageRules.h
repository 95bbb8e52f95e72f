#pragma once
// The rules of the purchases and credits page (page 2) of the layouts from April 2008 to December
// 2019 and of the sales page (page 1) from April 2008 to December 2015 that need no window: which
// cells a period opens, and the postponed VAT (code 755) that the postponement box computes.

#include <QString>

namespace vt::f29 {

// The page-2 layouts these rules tell apart, oldest first.
enum class CreditLayout { L2008, L2015, L2015_1, L2015_2, L2016 };

// Codes 538 (debits), 537 (credits) and 543 (the advance to apply) of the month record.
struct PostponementInputs {
    double debits = 0;
    double credits = 0;
    double advance = 0;
};

struct Postponement {
    double amount = 0;    // what the code-755 cell shows
    bool refused = false; // nothing left to postpone: the box is cleared and the user told
};

// The amount the ticked postponement box puts into the code-755 cell of a layout in a period
// (YYYYMM). The advance is capped at the difference of debits and credits and taken off it from
// September 2015; before that, and in the 2015_1 layout's periods, the difference stands alone.
// A zero result is refused only where the layout refuses it (2015_2 from 201509, 2016 always).
// Not meant for L2008 (no box) nor L2015 (the amount is typed).
Postponement postponedVat(CreditLayout layout, int periodo, const PostponementInputs& in);

// The message of a refused postponement.
QString postponementRefusedMessage();

// Page 1 from April 2008 to December 2015: the retained-margin and non-business credit-note
// cells (codes 731 to 734) open from August 2010, the fuel-tax additions (738 to 740) from
// February 2011.
bool retainedMarginCellsOpen(int anio, int mes);
bool fuelAdditionCellsOpen(int anio, int mes);
// Page 2: from February 2011 the base and variable components of the diesel recovery are typed
// and the two recovery amounts are read-only; before, the reverse.
bool fuelComponentsTyped(int periodo);

} // namespace vt::f29

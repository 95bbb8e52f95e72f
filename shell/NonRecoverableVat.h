#pragma once
// The rules of the proportional non-recoverable VAT of one kind of received document: the credit
// that remains, and the cap of the amount at the kind's total VAT.

namespace vt::shell {

// The credit left: total - amount, 0 when that is negative.
double remainingCredit(double total, double irrecuperable);
// The amount as it may stand: capped at the total (capped true when it had to be).
struct CappedAmount {
    double monto = 0;
    bool capped = false;
};
CappedAmount capNonRecoverable(double total, double irrecuperable);

} // namespace vt::shell

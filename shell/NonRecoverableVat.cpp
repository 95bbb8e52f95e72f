// The rules of the proportional non-recoverable VAT of one kind of received document: the credit that
// remains, and the cap of the amount at the kind's total VAT.

#include "shell/NonRecoverableVat.h"

namespace vt::shell {

double remainingCredit(double total, double irrecuperable)
{
    const double r = total - irrecuperable;
    return r >= 0 ? r : 0;
}

CappedAmount capNonRecoverable(double total, double irrecuperable)
{
    if (irrecuperable > total)
        return {total, true};
    return {irrecuperable, false};
}

} // namespace vt::shell

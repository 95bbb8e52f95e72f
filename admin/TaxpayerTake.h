#pragma once
// The taking of a taxpayer when the user confirms it in the taxpayer window: the release of the
// mark the run held, and the test-and-take of the chosen taxpayer for the user in this program.
// The window keeps the session's values (gIdContribuyente, gIdSesionUCP) in a TaxpayerHold and
// goes on with the opening only on Opened or SameTaxpayer.

#include <QString>

#include <cstdint>

namespace vt::admin {

struct TaxpayerHold {
    int32_t taxpayerId = 0; // the taxpayer chosen last (gIdContribuyente)
    double heldMarkId = 0;  // the open mark this run holds on it (gIdSesionUCP); 0: none
};

enum class ChoiceResult {
    Opened,       // the chosen taxpayer is now taken by the user (held by nothing when the
                  // product or the user is 0: no mark can be kept then)
    SameTaxpayer, // the run already holds it (another period of it): nothing released or taken
    Refused,      // another user holds it: the message was shown, nothing is held
    Failed        // the database failed: its message was shown, nothing is held
};

// The text shown to a user refused a taxpayer that holderName has open.
QString takenByOtherText(const QString& holderName);

// Releases the held mark unless the chosen taxpayer is the one held, then tests and takes the
// chosen one in one step. A refusal or a failure leaves nothing held, so confirming the same
// taxpayer again tests again.
ChoiceResult takeChosenTaxpayer(int32_t idProducto, int32_t idUsuario, int32_t chosen, TaxpayerHold& hold);

} // namespace vt::admin

#pragma once
// The taking of a taxpayer when the user confirms it in the taxpayer window: the release of the
// mark the run held, and the test-and-take of the chosen taxpayer for the user in this program.
// The window keeps the session's values (gIdContribuyente, gIdSesionUCP) in a TaxpayerHold and
// goes on with the opening only on Opened or SameTaxpayer; an opening refused after that gives the
// mark back.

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
    Refused,      // another user holds it: the message was shown, the hold is as it was
    Failed        // the database failed: its message was shown, the hold is as it was
};

// The text shown to a user refused a taxpayer that holderName has open.
QString takenByOtherText(const QString& holderName);

// Tests and takes the chosen taxpayer in one step, then releases the mark held on the one before
// (none when the chosen one is the one held). A refusal or a failure leaves the hold and every
// mark as they were: the run is still on the taxpayer it had open, and still holds it.
ChoiceResult takeChosenTaxpayer(int32_t idProducto, int32_t idUsuario, int32_t chosen, TaxpayerHold& hold);

// Releases the held mark, if any, and empties the hold: the taxpayer it was taken for was not
// opened after all, or is no longer open.
void giveBackTaxpayer(TaxpayerHold& hold);

} // namespace vt::admin

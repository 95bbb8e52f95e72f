// The Form 29 code detail dialogs (Dbx01, Dbx52...), installed by name in the session's table of windows.

#include "form29/dialogs/DetailDialogs.h"
#include "form29/dialogs/DialogParts.h"

#include "form29/dialogs/ActivityDialogs.h"
#include "form29/dialogs/AmountDialogs.h"
#include "form29/dialogs/CreditDetailDialogs.h"
#include "form29/dialogs/Dbx09.h"
#include "form29/dialogs/Dbx29.h"
#include "form29/dialogs/Dbx36.h"
#include "form29/dialogs/Dbx62.h"
#include "form29/dialogs/DetailListDialog.h"
#include "form29/dialogs/FuelTaxDialogs.h"
#include "form29/dialogs/LineDetailDialogs.h"
#include "form29/dialogs/OlderSalesDialogs.h"
#include "form29/dialogs/ParameterDialogs.h"
#include "form29/dialogs/PpmDialogs.h"
#include "form29/dialogs/SalesDetailDialogs.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/Routines.h"

namespace vt::dialogs {

// Fills the session's table of windows by calling each family's registration and then adding Dbx09
// and Dbx29 here. Only functions are stored: a dialog is built when its entry is called and
// destroyed when that call ends. An entry assigned twice under one name keeps the later function.
void registerDetailDialogs()
{
    auto& ventanas = vt::session::routines().windows;
    registerDetailListDialogs();
    registerAmountDialogs();
    registerFuelTaxDialogs();
    registerPpmDialogs();
    registerSalesDetailDialogs();
    registerCreditDetailDialogs();
    registerOlderSalesDialogs();
    registerActivityDialogs();
    registerLineDetailDialogs();
    registerDbx62();
    registerDbx36();
    registerParameterDialogs();
    // The watch is created before the dialog, so it covers both construction and load(). The
    // window is shown only if load() succeeds and the watch still reports it as loaded.
    ventanas[QStringLiteral("Dbx09")] = [] {
        LoadWatch carga;
        Dbx09 d(vt::session::dialogProperties(QStringLiteral("Dbx09")));
        if (d.load() && carga.loaded())
            vt::msg::runModal(d);
    };
    ventanas[QStringLiteral("Dbx29")] = [] {
        LoadWatch carga;
        Dbx29 d;
        // This load() returns nothing, so the watch alone decides here.
        d.load();
        if (carga.loaded())
            vt::msg::runModal(d);
    };
}

} // namespace vt::dialogs

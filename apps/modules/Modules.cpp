// Every module's registration, in the order the program's start runs them.

#include "apps/modules/Modules.h"

#include "books/purchases/ui/LibCom.h"
#include "books/remunerations/ui/LibRem.h"
#include "books/sales/ui/LibVtaDetF29.h"
#include "books/withholdings/ui/RetencionesUi.h"
#include "exchange/ui/RegisterExchange.h"
#include "form29/dialogs/DetailDialogs.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/output/ui/IntVav.h"
#include "form29/output/ui/MsgImpFORM29.h"
#include "form29/pages/PageWindows.h"
#include "form29/recalc/Recalculation.h"
#include "printing/ui/RegisterPrinting.h"
#include "shell/ui/SmallWindows.h"

namespace vt::app {

// The main program calls this once, after the message, process and printer services are installed
// and before MdiMain is built, so the tables are filled when its start() runs. No call's result is
// looked at here, and a module missing from the list stays out of the shell's reach without any
// report.
void registerModules()
{
    vt::shell::registerShellWindows();
    vt::output::registerUploadWindows();
    vt::pages::registerPageWindows();
    vt::dialogs::registerDetailDialogs();
    vt::f29::registerLeftBookRecalculation();
    vt::books::registerWithholdingsWindows();
    vt::books::registerRemunerationsWindows();
    vt::books::registerSalesWindows();
    vt::books::registerPurchasesWindows();
    // main has already handed over its QtPrinters object, so the printing registrations from here
    // on run with a printer service in place.
    vt::printing::registerPrinting();
    vt::output::registerForm29Printing();
    vt::exchange::registerExchangePrinters();
}

} // namespace vt::app

// The Form 29 page windows, installed by name in the session's table of page windows.

#include "form29/pages/PageWindows.h"

#include "form29/pages/Calcul.h"
#include "form29/pages/LatePages.h"
#include "form29/pages/OldPages.h"
#include "form29/pages/Pages2008to2019.h"
#include "form29/pages/frmF29_1_2016.h"
#include "form29/pages/frmF29_2New_2020.h"
#include "form29/pages/frmF29_2_2020.h"
#include "form29/pages/frmF29_6_2020.h"
#include "platform/msg/Messages.h"
#include "session/Routines.h"

namespace vt::pages {

// Must run before a window is opened by name: PageWindow::openWindow looks names up in the
// session's table and returns false for one not installed.
void registerPageWindows()
{
    installPage<frmF29_1_2016>(QStringLiteral("frmF29_1_2016"));
    installPage<frmF29_2_2020>(QStringLiteral("frmF29_2_2020"));
    installPage<frmF29_2New_2020>(QStringLiteral("frmF29_2New_2020"));
    installPage<frmF29_6_2020>(QStringLiteral("frmF29_6_2020"));
    registerPages2008to2019();
    registerLatePages();
    // Stored directly as a callable instead of through installPage. Each call builds a new Calcul
    // on the stack, destroyed when the lambda returns, so no member state carries over to the next
    // opening.
    vt::session::routines().windows[QStringLiteral("Calcul")] = [] {
        Calcul calculadora;
        vt::msg::runModal(calculadora);
    };
    registerOldPages();
}

} // namespace vt::pages

// Registration of the page-1 windows of April 2008 to December 2015 and the page-2 windows of April 2008 to
// December 2019.

#include "form29/pages/Pages2008to2019.h"

#include "form29/pages/CreditPageWindow.h"
#include "form29/pages/PageWindows.h"
#include "form29/pages/SalesPageWindow.h"

namespace vt::pages {

void registerPages2008to2019()
{
    installPage<frmF29_1_2008>(QStringLiteral("frmF29_1_2008"));
    installPage<frmF29_1_2015>(QStringLiteral("frmF29_1_2015"));
    installPage<frmF29_1_2015_1>(QStringLiteral("frmF29_1_2015_1"));
    installPage<frmF29_2_2008>(QStringLiteral("frmF29_2_2008"));
    installPage<frmF29_2_2015>(QStringLiteral("frmF29_2_2015"));
    installPage<frmF29_2_2015_1>(QStringLiteral("frmF29_2_2015_1"));
    installPage<frmF29_2_2015_2>(QStringLiteral("frmF29_2_2015_2"));
    installPage<frmF29_2_2016>(QStringLiteral("frmF29_2_2016"));
}

} // namespace vt::pages

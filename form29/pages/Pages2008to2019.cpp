#include "form29/pages/Pages2008to2019.h"

#include "form29/CreditPageLayouts.h"
#include "form29/pages/CreditPageWindow.h"
#include "form29/pages/SalesPageWindow.h"
#include "session/Routines.h"

namespace vt::pages {

void registerPages2008to2019()
{
    auto& ventanas = vt::session::routines().pageWindows;
    using vt::f29::CreditLayout;
    for (CreditLayout l :
         {CreditLayout::L2008, CreditLayout::L2015, CreditLayout::L2015_1, CreditLayout::L2015_2, CreditLayout::L2016})
        ventanas[vt::f29::creditPageWindow(l)] = [l] {
            auto* w = new CreditPageWindow(l);
            w->load();
            return static_cast<QWidget*>(w);
        };
    using vt::f29::SalesLayout;
    for (SalesLayout l : {SalesLayout::L2008, SalesLayout::L2015, SalesLayout::L2015_1})
        ventanas[vt::f29::salesPageWindow(l)] = [l] {
            auto* w = new SalesPageWindow(l);
            w->load();
            return static_cast<QWidget*>(w);
        };
}

} // namespace vt::pages

#include "form29/pages/PageWindows.h"

#include "session/Routines.h"

namespace vt::pages {

void registerPageWindows()
{
    auto& r = vt::session::routines();
    (void)r;
}

} // namespace vt::pages

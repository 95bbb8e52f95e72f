#include "form29/dialogs/DetailDialogs.h"

#include "session/Routines.h"

namespace vt::dialogs {

void registerDetailDialogs()
{
    // Each dialog family adds its windows here as it arrives.
}

} // namespace vt::dialogs

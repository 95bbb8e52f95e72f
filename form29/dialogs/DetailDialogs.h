#pragma once
// The Form 29 code detail dialogs (Dbx01, Dbx52...), installed by name in the session's table of
// windows. A page opens one by name after setting its properties (session/DialogProperties.h).

namespace vt::dialogs {

// Puts every detail dialog in routines().windows under its name.
void registerDetailDialogs();

} // namespace vt::dialogs

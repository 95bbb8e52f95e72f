#pragma once
// The Form 29 page windows, installed by name in the session's table of page windows.

namespace vt::pages {

// Puts every page window (under the names vt::f29::pageWindowName gives) and the calculator in
// the session's tables.
void registerPageWindows();

} // namespace vt::pages

#pragma once
// The one place that links every module into a program: their windows, printers, book months
// and routines put into the session's tables at start.

namespace vt::app {

// Puts every module's windows and routines in the session's tables, as the program's start does;
// the shell reaches the modules only through those tables.
void registerModules();

} // namespace vt::app

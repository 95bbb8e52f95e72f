#pragma once

namespace vt::app {

// Puts every module's windows and routines in the session's tables, as the program's start does;
// the shell reaches the modules only through those tables.
void registerModules();

} // namespace vt::app

#pragma once
// The whole process-wide state at once.

namespace vt::session {

// Puts every shared variable back to its value at program start, closes the month record and
// releases the alias managers, empties the routine table and restores the default shell.
void reset();

} // namespace vt::session

#pragma once
// A notice to reach the user once in the program's run: a lost right to write, found by any thread
// and met again by every save after it.

#include <QString>

namespace vt::msg {

// From now on the first notice (a box with Ok alone) or box whose text carries text shows text
// instead (with what follows it in that box, without the routine and number before it); every later
// one is not shown and answers as if cancelled. Questions that do not carry it are still asked.
// Empty: none (a session begun again, in tests).
void tellOnce(const QString& text);

} // namespace vt::msg

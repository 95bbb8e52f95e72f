#pragma once
// How much the program has put before the user, for a step that must know whether it said
// anything.

#include <QtGlobal>

namespace vt::msg {

// The boxes, input boxes, modal windows and file choosers asked through Messages.h since the
// program started: a step that asked nothing shows it by an unchanged count.
quint64 questionsAsked();

} // namespace vt::msg

#pragma once
// The process service of the desktop: documents open through the desktop services and keystrokes
// go to the widget with the focus. The program installs it at start.

#include "platform/process/Process.h"

namespace vt::proc {
void installGuiProcesses();
}

#pragma once
// The message service that shows real message boxes, input boxes and modal dialogs. The program
// installs it at start; until then the service answers unattended (platform/msg/Messages.h).

#include "platform/msg/Messages.h"

namespace vt::msg {
void installGuiMessages();
}

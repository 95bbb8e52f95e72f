// Every library handed to outside programs carries its own copy of the platform services, hidden
// inside it; no program of ours installs the desktop's message boxes and modal runs into that copy,
// so the library does so as it loads. Without this the overwrite question and the error boxes would
// be answered unattended.

#include "platform/msg/ui/GuiMessages.h"

namespace {

const bool desktopServices = (vt::msg::installGuiMessages(), true);

} // namespace

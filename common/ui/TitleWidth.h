#pragma once
// The width a window needs for its whole caption in the title bar a desktop draws.

class QWidget;

namespace vt::ui {

// Pixels for the window's title in the title-bar font, with room for the frame's buttons and icon.
int titleBarWidth(const QWidget& w);

} // namespace vt::ui

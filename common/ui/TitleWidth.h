#pragma once
// The width a window needs for its whole caption in the title bar a desktop draws.

class QBoxLayout;
class QWidget;

namespace vt::ui {

// Pixels for the window's title in the title-bar font, with room for the frame's buttons and icon.
int titleBarWidth(const QWidget& w);

// Keeps the window whose top layout is `raiz` at least titleBarWidth wide for the title it has now
// (a strut: the contents may still make it wider). Call once the title is set.
void widenForTitle(QBoxLayout& raiz, const QWidget& w);

} // namespace vt::ui

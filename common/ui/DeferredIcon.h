#pragma once
// A picture made the first time it is drawn or measured: the style and the desktop theme read
// their pictures from files, and a window that makes dozens of buttons or fields should not read
// them for those it never shows.

#include <QIcon>
#include <functional>

namespace vt::ui {

// An icon that stands for `make()`, called once, when the icon is first drawn or asked its sizes.
// Never null, whatever `make` will give.
QIcon deferredIcon(std::function<QIcon()> make);

} // namespace vt::ui

#pragma once
// Where a window goes on its screen: the placement rules of the windows over plain numbers (any
// unit).

#include <QPointF>
#include <QSizeF>
#include <cstdint>

namespace vt {
// The new top-left corner: modo 2 centres the window; whatever the mode it is then kept on the
// screen.
QPointF placeOnScreen(QPointF topLeft, QSizeF window, QSizeF screen, int16_t modo);
// The splash window: centred, 2.5 % of the screen height below the middle.
QPointF splashPosition(QSizeF window, QSizeF screen);
} // namespace vt

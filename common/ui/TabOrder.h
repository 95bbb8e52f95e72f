#pragma once
// Tab order that follows what the user sees: top to bottom, left to right, a framed group or
// column taken whole before the next. The entry dialogs build and hide fields by document type,
// so an order written by hand drifts from the screen; this one is recomputed as the window lays
// itself out again.

#include <QList>

class QKeyEvent;
class QWidget;

namespace vt::ui {

// Chains the focusable controls of `window` in visual order now, and again whenever the window
// is shown or its layout changes.
void tabInVisualOrder(QWidget* window);

// The shown focusable controls of `window` in visual order (what tabInVisualOrder chains); a
// control hidden now takes its place when it shows again (its window lays out anew).
QList<QWidget*> visualFocusOrder(QWidget* window);

// A key that a field's own key handler sees: one that types a character. Tab and Shift+Tab move
// between the fields before any handler, and a modifier pressed alone types nothing.
bool typesCharacter(const QKeyEvent& key);

} // namespace vt::ui

#pragma once
// The stops Tab makes in a shown window: from its first control round the focus chain, keeping
// the controls a user can reach (shown, enabled, taking Tab).

#include <QList>
#include <QWidget>

namespace vt::test {

inline QList<QWidget*> tabChain(QWidget& window)
{
    QList<QWidget*> stops;
    QWidget* w = &window;
    for (int guard = 0; guard < 2000; ++guard) {
        w = w->nextInFocusChain();
        if (w == &window)
            break;
        if (w->isVisibleTo(&window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && !w->focusProxy())
            stops << w;
    }
    return stops;
}

} // namespace vt::test

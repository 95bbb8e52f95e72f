// The width a window needs for its whole caption in the title bar a desktop draws.

#include "common/ui/TitleWidth.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

namespace vt::ui {

int titleBarWidth(const QWidget& w)
{
    // Desktops draw the caption in a bold font of their own: measured bold, with room for the
    // window's icon and its three buttons.
    QFont titulo = QApplication::font("QMdiSubWindowTitleBar");
    titulo.setBold(true);
    const int botones = 4 * w.style()->pixelMetric(QStyle::PM_TitleBarButtonSize) + 64;
    return QFontMetrics(titulo).horizontalAdvance(w.windowTitle()) + botones;
}

void widenForTitle(QBoxLayout& raiz, const QWidget& w)
{
    const QMargins m = raiz.contentsMargins();
    raiz.addStrut(titleBarWidth(w) - m.left() - m.right());
}

} // namespace vt::ui

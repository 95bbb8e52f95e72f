#pragma once
// A window rendered to a PNG for a look at it as an office user sees it: only when VT_SAVE_PNG
// names a folder, so that ordinary test runs write nothing.

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWidget>

namespace vt::test {

inline void snapshot(QWidget& w, const QString& name)
{
    const QString folder = qEnvironmentVariable("VT_SAVE_PNG");
    if (folder.isEmpty())
        return;
    // As the user sees it: the layouts a resize has asked for are done before the window is painted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace vt::test

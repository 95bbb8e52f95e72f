#pragma once
// A window rendered to a PNG for a look at it as an office user sees it: only when VT_SAVE_PNG
// names a folder, so that ordinary test runs write nothing.

#include <QString>
#include <QWidget>

namespace vt::test {

inline void snapshot(QWidget& w, const QString& name)
{
    const QString folder = qEnvironmentVariable("VT_SAVE_PNG");
    if (!folder.isEmpty())
        w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace vt::test

// Stand-ins for the Windows system folder, the Windows folder and the program folder.

#include "platform/folders/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace vt::folders {
namespace {

// In these three, an empty string means no override is set, and the getters then work out the
// default afresh on each call.
QString g_system;
QString g_windows;
QString g_program;

QString clean(const QString& path)
{
    QString p = QDir::cleanPath(path);
    // The size test keeps the root "/" whole; chopped to nothing, it would read as no override
    // once a setter stored it.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

QString underConfig(const QString& leaf)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return clean(base + QStringLiteral("/Vantorel/") + leaf);
}

} // namespace

QString systemFolder() { return g_system.isEmpty() ? underConfig(QStringLiteral("system")) : g_system; }
QString windowsFolder() { return g_windows.isEmpty() ? underConfig(QStringLiteral("windows")) : g_windows; }

QString programFolder()
{
    if (!g_program.isEmpty())
        return g_program;
    // applicationDirPath() needs an application object, so before one exists the current directory
    // stands in, and the result can change once it is created.
    if (QCoreApplication::instance())
        return clean(QCoreApplication::applicationDirPath());
    return clean(QDir::currentPath());
}

void setSystemFolder(const QString& path) { g_system = path.isEmpty() ? QString() : clean(path); }
void setWindowsFolder(const QString& path) { g_windows = path.isEmpty() ? QString() : clean(path); }
void setProgramFolder(const QString& path) { g_program = path.isEmpty() ? QString() : clean(path); }

QString taxpayerFolder(const QString& carpeta, const QString& programa)
{
    // Not passed through clean(), so the ".." stays: "/opt/v/bin" and "123" give
    // "/opt/v/bin/../RUTS/123".
    return (programa.isEmpty() ? programFolder() : programa) + QStringLiteral("/../RUTS/") + carpeta;
}

} // namespace vt::folders

// A temporary installation for one test: the installation root with its folders, a system folder holding
// the locator INI that points at the root, a Windows folder, the program folder inside the root, a scripted
// message service and a recording shell, over a session reset to its start.

#include "tests/support/TempInstall.h"

#include "platform/folders/Folders.h"
#include "platform/text/Cp1252.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace vt::test {

TempInstall::TempInstall(const QString& rootName)
{
    session::reset();
    session::setShell(&shell_);
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    base_ = dir_.path();
    root_ = base_ + QLatin1Char('/') + rootName;
    QDir d;
    for (const char* sub : {"PAR", "NEW", "CONFIG", "RUTS", "LOG", "ENVIOSII", "HELP", "bin", "Recepcion", "IVA"})
        d.mkpath(root_ + QLatin1Char('/') + QLatin1String(sub));
    d.mkpath(systemFolder());
    d.mkpath(windowsFolder());
    folders::setSystemFolder(systemFolder());
    folders::setWindowsFolder(windowsFolder());
    folders::setProgramFolder(programFolder());

    QFile locator(systemFolder() + QStringLiteral("/Tolvane.ini"));
    if (!locator.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the locator INI");
    locator.write("[Key]\r\nKey1=" + text::toCp1252(root_) + "\r\n");
}

TempInstall::~TempInstall()
{
    session::reset();
    folders::setSystemFolder(QString());
    folders::setWindowsFolder(QString());
    folders::setProgramFolder(QString());
}

QString TempInstall::path(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }

QString TempInstall::taxpayerFolder(const QString& eightDigits) const
{
    const QString p = path(QStringLiteral("RUTS/") + eightDigits);
    QDir().mkpath(p);
    return p;
}

void TempInstall::writeFile(const QString& relative, const QByteArray& content) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        throw std::runtime_error("cannot write a fixture file");
}

} // namespace vt::test

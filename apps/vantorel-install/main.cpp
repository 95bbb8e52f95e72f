// Lays out the default installation under the user's data location on first use; a later run
// finds everything in place and changes nothing.

#include "apps/vantorel-install/Installer.h"
#include "platform/process/Process.h"
#include "shell/Installation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantorel"));
    QFile ini(QStringLiteral(":/GlobalComp.ini"));
    if (!ini.open(QIODevice::ReadOnly))
        return 2;
    const QString root = vt::shell::defaultInstallationRoot();
    // The administration console the main program starts from BIN, built beside this program.
    const QString consola = QCoreApplication::applicationDirPath() + QStringLiteral("/../BVAdmCtr21EXT/BVAdmCtr21EXT")
                            + QLatin1String(vt::proc::kProgramSuffix);
    const vt::install::InstallerRun run = vt::install::runInstaller(root, ini.readAll(), consola);
    QTextStream err(stderr);
    if (!run.ok) {
        err << "vantorel-install: " << run.error << "\n";
        return 1;
    }
    if (run.laidOut)
        err << "vantorel-install: installation laid out in " << root << "\n";
    return 0;
}

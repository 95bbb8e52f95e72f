// Lays out the default installation under the user's data location on first use; a later run
// finds everything in place and changes nothing.

#include "admin/SharedInstallation.h"
#include "apps/vantorel-install/Installer.h"
#include "platform/process/Process.h"
#include "shell/Installation.h"

#include <QCoreApplication>
#include <QDir>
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
    QTextStream err(stderr);
    // Adding to an installation in use: the same check and write gate as every program of it.
    if (QDir(root + QStringLiteral("/PAR")).exists()) {
        const vt::admin::SharedInstallationCheck check = vt::admin::checkSharedInstallation(root);
        if (!check.allowed) {
            err << "vantorel-install: " << check.message << "\n";
            return 1;
        }
    }
    const vt::install::InstallerRun run = vt::install::runInstaller(root, ini.readAll(), consola);
    if (!run.ok) {
        err << "vantorel-install: " << run.error << "\n";
        return 1;
    }
    if (run.laidOut)
        err << "vantorel-install: installation laid out in " << root << "\n";
    return 0;
}

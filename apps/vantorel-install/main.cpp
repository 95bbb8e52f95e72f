// Lays out the default installation under the user's data location on first use; a later run
// finds everything in place and changes nothing. A workstation whose locator names an installation
// elsewhere (a second workstation of a shared one) gets nothing laid out.

#include "admin/AdminDb.h"
#include "admin/SharedInstallation.h"
#include "apps/vantorel-install/Installer.h"
#include "platform/folders/Folders.h"
#include "platform/process/Process.h"
#include "shell/Installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <clocale>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The application object took the C library's locale from the environment; its numbers stay "C"
    // ("0.7", never "0,7") for what libraries write and read through it.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantorel"));
    QFile ini(QStringLiteral(":/GlobalComp.ini"));
    if (!ini.open(QIODevice::ReadOnly))
        return 2;
    QTextStream err(stderr);
    const QString locator = vt::folders::systemFolder() + QStringLiteral("/Tolvane.ini");
    const vt::install::InstallationChoice eleccion =
        vt::install::chooseInstallation(vt::admin::installationRootValue(), vt::shell::defaultInstallationRoot());
    // An installation this installer did not lay out is another workstation's: it is neither
    // completed nor brought up to date from here, and none is laid out beside it.
    if (eleccion.kind == vt::install::InstallationChoice::UseOther) {
        err << "vantorel-install: using the installation at " << eleccion.root << " (named by " << locator
            << "); nothing laid out on this workstation\n";
        return 0;
    }
    if (eleccion.kind == vt::install::InstallationChoice::NotOne) {
        err << "vantorel-install: " << locator << " names " << eleccion.root
            << ", which holds no installation (no PAR/BD_BV_ADMIN.mdb there); nothing laid out. Mount that "
               "folder, or correct Key1 in the file, or remove the file to lay out an installation on this "
               "workstation\n";
        return 1;
    }
    if (eleccion.kind == vt::install::InstallationChoice::Unfinished) {
        err << "vantorel-install: " << locator << " names " << eleccion.root
            << ", whose installation is not finished (its layout stopped before the end); nothing laid out. "
               "Complete it by running the installer on the workstation whose installation it is, then run it "
               "here again\n";
        return 1;
    }
    const QString root = eleccion.root;
    // The administration console the main program starts from BIN, built beside this program.
    const QString consola = QCoreApplication::applicationDirPath() + QStringLiteral("/../BVAdmCtr21EXT/BVAdmCtr21EXT")
                            + QLatin1String(vt::proc::kProgramSuffix);
    // Adding to an installation in use: the same check and write gate as every program of it.
    if (QDir(root + QStringLiteral("/PAR")).exists()) {
        const vt::admin::SharedInstallationCheck check = vt::admin::checkSharedInstallation(root);
        if (!check.allowed) {
            err << "vantorel-install: " << check.message << "\n";
            return 1;
        }
    }
    const vt::install::InstallerRun run = vt::install::runInstaller(root, ini.readAll(), consola);
    QString error = run.error;
    // Told once, here only: nothing keeps the password but its hash. Marked told before it is
    // printed, so that no rerun replaces a password someone saw: a run stopped in between leaves one
    // nobody saw, which the console sets while contador is the only user. Not printed when the mark
    // failed: the next run gives a new one. Told even when a later step failed, as the user stays.
    if (!vt::install::markPasswordTold(root, run, error)) {
        err << "vantorel-install: " << error << "\n";
        return 1;
    }
    if (!run.firstPassword.isEmpty()) {
        err << "vantorel-install: the user contador has the password " << run.firstPassword
            << " (shown only this once). Before adding another user, give contador a password of your own "
               "in the administration console's users: once there are two users every start asks for one.\n";
        err.flush();
    }
    if (!vt::install::finishInstallation(root, run, error) || !run.ok) {
        err << "vantorel-install: " << error << "\n";
        return 1;
    }
    if (run.laidOut)
        err << "vantorel-install: installation laid out in " << root << "\n";
    return 0;
}

// Lays out the default installation under the user's data location on first use; a later run
// finds everything in place and changes nothing.

#include "import_assistant/Stores.h"
#include "libraries/Pellion/Ayuda.h"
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
    const vt::shell::InstallReport report = vt::shell::layOutInstallation(root, ini.readAll());
    QTextStream err(stderr);
    if (!report.ok) {
        err << "vantorel-install: " << report.error << "\n";
        return 1;
    }
    // The administration console the main program starts from BIN, built beside this program.
    const QString consola = QStringLiteral("BVAdmCtr21EXT") + QLatin1String(vt::proc::kProgramSuffix);
    vt::shell::InstallReport programas;
    if (!vt::shell::installProgram(
            root, QCoreApplication::applicationDirPath() + QStringLiteral("/../BVAdmCtr21EXT/") + consola, consola,
            programas)) {
        err << "vantorel-install: " << programas.error << "\n";
        return 1;
    }
    // The import assistant's stores: its templates, registry and parameter databases.
    const vt::ia::StoresReport stores = vt::ia::layOutImportStores(root);
    if (!stores.ok) {
        err << "vantorel-install: " << stores.error << "\n";
        return 1;
    }
    // The help topics' database, empty until the help pages are installed.
    const QString ayuda = root + QStringLiteral("/PAR/Help.mdb");
    const bool ayudaNueva = !QFile::exists(ayuda);
    if (ayudaNueva && !Pellion::creaBaseAyuda(ayuda)) {
        err << "vantorel-install: cannot create " << ayuda << "\n";
        return 1;
    }
    if (!report.created.isEmpty() || !programas.created.isEmpty() || !stores.created.isEmpty() || ayudaNueva)
        err << "vantorel-install: installation laid out in " << root << "\n";
    return 0;
}

// The installer's run: the installation's layout, the administration console beside it, the import
// assistant's stores and the help topics' database.

#include "apps/vantorel-install/Installer.h"

#include "import_assistant/SampleWorkbooks.h"
#include "import_assistant/Stores.h"
#include "libraries/Pellion/Ayuda.h"
#include "shell/Installation.h"

#include "platform/fs/Files.h"

#include <QDir>
#include <QFileInfo>

namespace vt::install {

InstallerRun runInstaller(const QString& root, const QByteArray& globalCompIni, const QString& console)
{
    InstallerRun run;
    const auto fail = [&run](const QString& error) {
        run.ok = false;
        run.error = error;
        return run;
    };
    const vt::shell::InstallReport report = vt::shell::layOutInstallation(root, globalCompIni);
    // Told whatever fails after: the user stays, and no later run makes it again.
    run.firstPassword = report.firstPassword;
    if (!report.ok)
        return fail(report.error);
    vt::shell::InstallReport programas;
    if (!vt::shell::installProgram(root, console, QFileInfo(console).fileName(), programas))
        return fail(programas.error);
    const vt::ia::StoresReport stores = vt::ia::layOutImportStores(root);
    if (!stores.ok)
        return fail(stores.error);
    const vt::ia::StoresReport muestras = vt::ia::layOutSampleWorkbooks(root);
    if (!muestras.ok)
        return fail(muestras.error);
    // The help topics' database, empty until the help pages are installed; one left without its
    // table by an earlier installer gets it.
    vt::shell::InstallReport ayuda;
    if (!vt::shell::layOutFile(root, QStringLiteral("PAR/Help.mdb"), Pellion::creaBaseAyuda, ayuda)
        || !Pellion::creaBaseAyuda(root + QStringLiteral("/PAR/Help.mdb")))
        return fail(ayuda.error.isEmpty() ? QStringLiteral("cannot create ") + root + QStringLiteral("/PAR/Help.mdb")
                                          : ayuda.error);
    run.laidOut = !report.created.isEmpty() || !programas.created.isEmpty() || !stores.created.isEmpty()
                  || !muestras.created.isEmpty() || !ayuda.created.isEmpty();
    return run;
}

bool markPasswordTold(const QString& root, const InstallerRun& run, QString& error)
{
    vt::shell::InstallReport marca;
    if (!run.firstPassword.isEmpty() && !vt::shell::writeMark(root, vt::shell::kPasswordToldMark, marca)) {
        error = marca.error;
        return false;
    }
    return true;
}

bool finishInstallation(const QString& root, const InstallerRun& run, QString& error)
{
    vt::shell::InstallReport marca;
    if (run.ok && !vt::shell::writeMark(root, vt::shell::kCompleteMark, marca)) {
        error = marca.error;
        return false;
    }
    return true;
}

namespace {

// One folder named two ways (a trailing separator, a link) is the same folder.
QString sameFolderKey(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

InstallationChoice chooseInstallation(const QString& locatorRoot, const QString& ownRoot)
{
    const QString nombrada = locatorRoot.trimmed();
    if (nombrada.isEmpty() || sameFolderKey(nombrada) == sameFolderKey(ownRoot))
        return {InstallationChoice::LayOut, QDir::cleanPath(ownRoot)};
    const QString raiz = QDir::cleanPath(nombrada);
    // An installation is known by its administration database, which every program opens first.
    if (vt::fs::findFile(raiz + QStringLiteral("/PAR/BD_BV_ADMIN.mdb")).isEmpty())
        return {InstallationChoice::NotOne, raiz};
    // A layout stopped before its end: its own installer's next run may make that database again,
    // and what this workstation wrote into it would go with it.
    const auto hay = [&raiz](const char* marca) {
        return !vt::fs::findFile(raiz + QLatin1Char('/') + QLatin1String(marca)).isEmpty();
    };
    if (!hay(vt::shell::kCompleteMark) || hay(vt::shell::kSeedingMark))
        return {InstallationChoice::Unfinished, raiz};
    return {InstallationChoice::UseOther, raiz};
}

} // namespace vt::install

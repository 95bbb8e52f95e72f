// Whether the installation folder may be written from this workstation.

#include "admin/SharedInstallation.h"

#include "admin/AdminDb.h"
#include "platform/db/WriteLockProbe.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"
#include "session/Shell.h"

#include <QDir>

#include <memory>

namespace vt::admin {
namespace {

std::unique_ptr<fs::Presence>& presence()
{
    static std::unique_ptr<fs::Presence> held;
    return held;
}

QString refusal(const QString& folder, const QString& why) { return fs::sharedFolderMessage(folder, why); }

// A local file system always carries SQLite's locks; a share may refuse its lock upgrade.
SharedInstallationCheck writeLockRefused(const fs::FileSystemKind& kind, const QString& shown, const QString& where)
{
    if (kind.local())
        return {};
    QString detail;
    if (db::probeWriteLock(where, &detail) != db::WriteLockProbe::Refused)
        return {};
    return {
        false,
        refusal(shown,
                QStringLiteral("la base de datos no puede tomar su bloqueo de escritura en ella (%1)").arg(detail))};
}

} // namespace

SharedInstallationCheck checkSharedInstallation()
{
    QString root = installationRootValue();
    if (root.isEmpty())
        return {};
    return checkSharedInstallation(fs::nativePath(root));
}

SharedInstallationCheck checkSharedInstallation(const QString& root) { return checkSharedInstallation(root, {}); }

SharedInstallationCheck checkSharedInstallation(const QString& root, const fs::PresenceTiming& timing)
{
    endPresence();
    const fs::FileSystemKind kind = fs::fileSystemOf(root);
    fs::keepInstallationFileSystem(kind);
    const QString par = fs::findFile(root + QStringLiteral("/PAR"));
    if (par.isEmpty())
        return {}; // nothing laid out yet: the start's own checks speak of it

    fs::PresenceCheck check = fs::announcePresence(par, root, timing);
    if (check.watchPending()) {
        // Copies that were killed left their files: one watch for all of them, said on the splash.
        session::shell().showSplashNotice(QStringLiteral("Comprobando las otras estaciones de trabajo…"));
        fs::watchOthers(check, timing);
        session::shell().showSplashNotice(QString());
    }
    switch (check.outcome) {
    case fs::PresenceCheck::Outcome::NotCarried:
        return {false, refusal(root, QStringLiteral("otra estación de trabajo (%1) la está usando y su bloqueo no "
                                                    "llega a esta estación")
                                         .arg(check.detail))};
    case fs::PresenceCheck::Outcome::NoLocks:
        return {false, refusal(root, QStringLiteral("la unidad no permite bloquear archivos (%1)").arg(check.detail))};
    case fs::PresenceCheck::Outcome::Unreadable: return {false, refusal(root, check.detail)};
    case fs::PresenceCheck::Outcome::Unwritable:
    case fs::PresenceCheck::Outcome::Carried: break;
    }
    if (auto refused = writeLockRefused(kind, root, par); !refused.allowed)
        return refused;
    presence() = std::move(check.presence);
    return {};
}

SharedInstallationCheck checkTaxpayerFolder(const QString& folder)
{
    const QString found = fs::findFile(folder);
    if (found.isEmpty())
        return {};
    const fs::FileSystemKind kind = fs::fileSystemOf(found);
    if (kind.known && kind.device == fs::installationFileSystem().device)
        return {}; // the installation's own file system, checked at the start
    return writeLockRefused(kind, found, found);
}

bool installationMayBeWritten(const QString& title)
{
    const SharedInstallationCheck check = checkSharedInstallation();
    if (check.allowed)
        return true;
    msg::beep();
    msg::MsgBox(check.message, msg::Buttons::Ok, msg::Icon::Critical, title);
    return false;
}

void endPresence() { presence().reset(); }

} // namespace vt::admin

// Whether the installation folder may be written from this workstation.

#include "admin/SharedInstallation.h"

#include "admin/AdminDb.h"
#include "platform/db/WriteLockProbe.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"

#include <QDir>
#include <QStringList>

#include <memory>

namespace vt::admin {
namespace {

// Holds this copy's presence for the whole process, since it has to outlast the check that
// announced it. checkSharedInstallation fills it once every test has passed and endPresence
// empties it; the reference lets both change the same holder.
std::unique_ptr<fs::Presence>& presence()
{
    static std::unique_ptr<fs::Presence> held;
    return held;
}

QString refusal(const QString& folder, const QString& why) { return fs::sharedFolderMessage(folder, why); }

// A local file system always carries SQLite's locks; on a share, a probe that fails in any way
// refuses: the stricter reading wins.
SharedInstallationCheck writeLockRefused(const fs::FileSystemKind& kind, const QString& shown, const QString& where)
{
    // The folder named in the message and the folder probed may differ: the installation check
    // shows its root but probes PAR, where the presence file goes.
    if (kind.locks == fs::Locks::Local)
        return {};
    QString detail;
    // Only Granted passes; any other answer refuses, with the probe's detail in the message.
    if (db::probeWriteLock(where, &detail) == db::WriteLockProbe::Granted)
        return {};
    return {false,
            refusal(shown,
                    QStringLiteral("la base de datos no puede tomar su bloqueo de escritura en ella (%1)").arg(detail)),
            {},
            false};
}

QString describedCopy(const fs::OtherCopy& o)
{
    QString text = QStringLiteral("«%1»").arg(o.host);
    // The user and the start time are added only when known; the host and the last change are
    // always told.
    if (!o.user.isEmpty())
        text += QStringLiteral(", usuario %1").arg(o.user);
    if (!o.started.isEmpty())
        text += QStringLiteral(", con el programa abierto desde el %1").arg(o.started);
    text += QStringLiteral(", cuyo archivo de presencia cambió por última vez el %1").arg(o.lastBeat);
    return text;
}

QString hostsOf(const QVector<fs::OtherCopy>& others)
{
    QStringList hosts;
    for (const fs::OtherCopy& o : others)
        if (!hosts.contains(o.host))
            hosts << QStringLiteral("«%1»").arg(o.host);
    return hosts.join(QStringLiteral(", "));
}

SharedInstallationCheck othersFound(const QString& root, const fs::FileSystemKind& kind, const fs::PresenceCheck& check)
{
    QStringList described;
    bool here = false;
    for (const fs::OtherCopy& o : check.others) {
        described << describedCopy(o);
        // One running copy is enough to choose the same-workstation message for the whole list.
        here = here || o.running;
    }
    // Whether a person may confirm comes from the presence check, while the flag above only picks
    // the wording. The two have to agree, because only the second message ends in a question.
    SharedInstallationCheck result{false, {}, check.others, check.confirmable()};
    const QString why = kind.why.isEmpty() ? QString() : QStringLiteral(", y %1").arg(kind.why);
    if (here) {
        result.message = refusal(
            root, QStringLiteral("otra copia del programa de esta misma estación de trabajo la está usando por otra "
                                 "ruta de la carpeta (%1)%2")
                      .arg(described.join(QStringLiteral("; ")), why));
        return result;
    }
    // Built on the lead alone, since this message brings its own advice and question after it.
    result.message =
        fs::sharedFolderLead(root, QStringLiteral("otra estación de trabajo la está usando (%1)%2")
                                       .arg(described.join(QStringLiteral("; ")), why))
        + QStringLiteral("Cierre el programa en esa estación y vuelva a abrirlo en esta. Solo si esa estación está "
                         "apagada o su programa seguramente cerrado, puede continuar de todos modos.\n\n¿Desea "
                         "continuar de todos modos?");
    return result;
}

} // namespace

SharedInstallationCheck checkSharedInstallation()
{
    QString root = installationRootValue();
    // An empty result means allowed, because that field starts as true; with no installation root
    // there is nothing to check.
    if (root.isEmpty())
        return {};
    return checkSharedInstallation(fs::nativePath(root));
}

SharedInstallationCheck checkSharedInstallation(const QString& root, const fs::PresenceTiming& timing)
{
    // The presence of an earlier call goes first, so that it is not still there when this copy
    // announces itself again.
    endPresence();
    const fs::FileSystemKind kind = fs::fileSystemOf(root);
    // Kept before any return, refusals included, because checkTaxpayerFolder compares devices
    // against it.
    fs::keepInstallationFileSystem(kind);
    const QString par = fs::findFile(root + QStringLiteral("/PAR"));
    if (par.isEmpty())
        return {}; // nothing laid out yet: the start's own checks speak of it
    if (kind.locks == fs::Locks::Refused)
        return {false, refusal(root, kind.why), {}, false}; // before anything is written there

    fs::PresenceCheck check = fs::announcePresence(par, root, timing);
    switch (check.outcome) {
    case fs::PresenceCheck::Outcome::Others: return othersFound(root, kind, check);
    case fs::PresenceCheck::Outcome::NoLocks:
        return {false,
                refusal(root, QStringLiteral("la unidad no permite bloquear archivos (%1)").arg(check.detail)),
                {},
                false};
    case fs::PresenceCheck::Outcome::Unreadable: return {false, refusal(root, check.detail), {}, false};
    // Being unable to write the presence file does not refuse by itself: it goes on, like Carried,
    // to the write-lock test, which passes at once on a local file system.
    case fs::PresenceCheck::Outcome::Unwritable:
    case fs::PresenceCheck::Outcome::Carried: break;
    }
    // Comes before the presence is handed over, so a refusal leaves it in the local check, which
    // is destroyed on return.
    if (auto refused = writeLockRefused(kind, root, par); !refused.allowed)
        return refused;
    presence() = std::move(check.presence);
    return {};
}

QString forgetCopiesQuestion(const QVector<fs::OtherCopy>& others)
{
    const QString hosts = hostsOf(others);
    // The one arg call fills both places marked %1 with the same hosts.
    return QStringLiteral("Si el programa de %1 sigue abierto, aunque esa estación esté suspendida o con la tapa "
                          "cerrada, los documentos que guarden las dos estaciones pueden perderse sin aviso.\n\n"
                          "¿Confirma que el programa de %1 está cerrado y desea continuar?")
        .arg(hosts);
}

QString runningNowMessage(const QString& root, const QVector<fs::OtherCopy>& running)
{
    return fs::sharedFolderLead(
               fs::nativePath(root),
               QStringLiteral("el programa de %1 está abierto ahora: su archivo de presencia cambió mientras se "
                              "respondía, o volvió a aparecer")
                   .arg(hostsOf(running)))
           + QStringLiteral("Cierre el programa en esa estación y vuelva a abrirlo en esta. El programa se cerrará sin "
                            "escribir nada.");
}

bool installationMayBeWritten(const QString& title, const QString& root, const fs::PresenceTiming& timing)
{
    // Each round forgets only what the person was shown; a copy that appears meanwhile is asked about.
    for (;;) {
        // An empty root stands for the configured installation, which is checked with the default
        // timing; the timing given here then serves only forgetCopies.
        const SharedInstallationCheck check =
            root.isEmpty() ? checkSharedInstallation() : checkSharedInstallation(root, timing);
        if (check.allowed)
            return true;
        msg::beep();
        // Nothing a person could answer would change this result, so it is only shown and the
        // program must end.
        if (!check.confirmable) {
            msg::MsgBox(check.message, msg::Buttons::Ok, msg::Icon::Critical, title);
            return false;
        }
        // Any answer but Yes ends the attempt, here and at the second question, before any copy is
        // forgotten.
        if (msg::MsgBox(check.message, msg::Buttons::YesNo, msg::Icon::Exclamation, title, 2) != msg::Answer::Yes)
            return false;
        if (msg::MsgBox(forgetCopiesQuestion(check.others), msg::Buttons::YesNo, msg::Icon::Critical, title, 2)
            != msg::Answer::Yes)
            return false;
        QVector<fs::OtherCopy> running;
        {
            msg::BusyCursor espera; // the copies let go get their lease's time to stop writing
            running = fs::forgetCopies(check.others, timing);
        }
        // Copies still running stop the start in spite of both answers. With none left the loop
        // checks again, and it is that new check which announces this copy: if A was forgotten and
        // B has appeared, the person is asked about B.
        if (!running.isEmpty()) {
            msg::beep();
            msg::MsgBox(runningNowMessage(root.isEmpty() ? installationRootValue() : root, running), msg::Buttons::Ok,
                        msg::Icon::Critical, title);
            return false;
        }
    }
}

bool installationMayBeWritten(const QString& title) { return installationMayBeWritten(title, QString()); }

SharedInstallationCheck checkTaxpayerFolder(const QString& folder)
{
    const QString found = fs::findFile(folder);
    // A folder that does not exist yet is allowed, as there is nothing to probe.
    if (found.isEmpty())
        return {};
    const fs::FileSystemKind kind = fs::fileSystemOf(found);
    // Devices are compared only when this one is known; an unknown file system goes through the
    // tests below. It relies on checkSharedInstallation having run first to keep the
    // installation's own.
    if (kind.known && kind.device == fs::installationFileSystem().device)
        return {}; // the installation's own file system, checked at the start
    if (kind.locks == fs::Locks::Refused)
        return {false, refusal(found, kind.why), {}, false};
    return writeLockRefused(kind, found, found);
}

// Does nothing when no presence is held, so it may be called more than once.
void endPresence() { presence().reset(); }

} // namespace vt::admin

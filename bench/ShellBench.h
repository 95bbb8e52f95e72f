#pragma once
// A laid-out installation in a temporary folder with a scripted message service that plays the
// start-up's windows: the splash closes at once, the taxpayer window accepts December 2021.

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/ScriptedMessages.h"
#include "platform/process/ScriptedProcess.h"
#include "session/Session.h"
#include "shell/Installation.h"
#include "shell/ShellState.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/frmContrib.h"
#include "shell/ui/frmPresenta.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

namespace bench {

struct Installation {
    QTemporaryDir dir;
    QString root;
    vt::msg::ScopedScriptedMessages messages;
    vt::proc::ScopedScriptedProcesses processes;

    Installation()
    {
        root = dir.path() + QStringLiteral("/BV");
        vt::folders::setSystemFolder(dir.path() + QStringLiteral("/system"));
        vt::folders::setWindowsFolder(dir.path() + QStringLiteral("/windows"));
        vt::fs::ensureFolder(dir.path() + QStringLiteral("/windows"));
        vt::shell::layOutInstallation(root, QByteArrayLiteral("[RANGO]\nR0=0\n"));
        playStartWindows(*messages);
    }
    // The splash closed at once, December 2021 accepted in the taxpayer window.
    static void playStartWindows(vt::msg::ScriptedMessages& messages)
    {
        messages.onModal([](QDialog& d) {
            if (auto* s = qobject_cast<frmPresenta*>(&d))
                s->tmrPresenta_Timer();
            else if (auto* c = qobject_cast<frmContrib*>(&d)) {
                c->findChild<QComboBox*>(QStringLiteral("Meses"))->setCurrentIndex(11);
                auto* a = c->findChild<QComboBox*>(QStringLiteral("Anio"));
                a->setCurrentIndex(a->findText(QStringLiteral("2021")));
                c->Ok_Click();
            }
        });
    }
    QString taxpayerFile(const QString& name) const
    {
        return root + QStringLiteral("/RUTS/") + QLatin1String(vt::shell::kSampleRutNumber) + QLatin1Char('/') + name;
    }
};

// Lets the event loop run what the start-up posted.
inline void settle()
{
    QApplication::processEvents(QEventLoop::AllEvents);
    QApplication::sendPostedEvents();
}

} // namespace bench

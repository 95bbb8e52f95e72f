// The administration console: started by the main program with "user|taxpayer|product", it
// works for that user while the main program waits for it to end.

#include "admin/AdminDb.h"
#include "admin/SharedInstallation.h"
#include "admin_console/ConsoleRegister.h"
#include "admin_console/ui/AdminConsole.h"
#include "common/ui/StoredText.h"
#include "platform/fs/SharedFolder.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/msg/ui/GuiMessages.h"
#include "platform/process/ui/GuiProcesses.h"
#include "session/Period.h"

#include <QApplication>

#include <clocale>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The application object took the C library's locale from the environment; its numbers stay "C"
    // ("0.7", never "0,7") for what libraries write and read through it.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setOrganizationName(QStringLiteral("Vantorel"));
    vt::locale::useSpanishQt();
    vt::admin::useInstallationProgramFolder();
    vt::msg::installGuiMessages();
    vt::ui::guardStoredText(app);
    vt::msg::setProgramTitle(QStringLiteral("Administrador"));
    vt::proc::installGuiProcesses();
    gAnoPrograma = 2021;
    // It works under the program that started it and waits for it: together with it on this
    // workstation, and refusing every write once that program may no longer write.
    vt::fs::setPresenceProgram(QStringLiteral("BVAdmCtr21EXT"), ::getppid());
    if (!vt::admin::installationMayBeWritten(QStringLiteral("Administrador")))
        return 1;
    const auto argumento = vt::console::parseArgument(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    const auto acceso = argumento.ok ? vt::console::accessOf(argumento.idUsuario, argumento.codigoProducto)
                                     : vt::console::Access::Refused;
    if (acceso == vt::console::Access::Refused) {
        vt::msg::MsgBox(QStringLiteral("El Administrador se abre desde el programa, con la sesión de un usuario "
                                       "activo (Contribuyente › Datos del Contribuyente… › Actualizar)."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        return 1;
    }
    vt::console::AdminConsole ventana(argumento.idUsuario, argumento.idContribuyente, acceso);
    ventana.show();
    return QApplication::exec();
}

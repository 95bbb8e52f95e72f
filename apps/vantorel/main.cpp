// The main program: the desktop services, then the main window's start-up.

#include "admin/AdminDb.h"
#include "apps/modules/Modules.h"
#include "common/ui/StoredText.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ui/GuiMessages.h"
#include "platform/print/ui/QtPrinters.h"
#include "platform/process/ui/GuiProcesses.h"
#include "shell/ui/MdiMain.h"

#include <QApplication>

#include <clocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The application object took the C library's locale from the environment; its numbers stay "C"
    // ("0.7", never "0,7") for what libraries write and read through it.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setOrganizationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationVersion(QStringLiteral(VANTOREL_VERSION));
    vt::locale::useSpanishQt();
    vt::admin::useInstallationProgramFolder();
    vt::msg::installGuiMessages();
    vt::ui::guardStoredText(app);
    vt::proc::installGuiProcesses();
    vt::print::install(std::make_unique<vt::print::QtPrinters>());
    vt::app::registerModules();
    MdiMain ventana;
    if (!ventana.start())
        return 0;
    ventana.show();
    return QApplication::exec();
}

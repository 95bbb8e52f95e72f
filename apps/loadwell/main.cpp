// The import assistant: the desktop services, then its one window's start-up.

#include "admin/AdminDb.h"
#include "common/ui/StoredText.h"
#include "import_assistant/ui/ImportWizard.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ui/GuiMessages.h"
#include "platform/process/ui/GuiProcesses.h"

#include <QApplication>

#include <clocale>

using vt::ia::frmWizard;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The application object took the C library's locale from the environment; its numbers stay "C"
    // ("0.7", never "0,7") for what libraries write and read through it.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Loadwell"));
    QApplication::setOrganizationName(QStringLiteral("Vantorel"));
    vt::locale::useSpanishQt();
    vt::admin::useInstallationProgramFolder();
    vt::msg::installGuiMessages();
    vt::ui::guardStoredText(app);
    vt::msg::setProgramTitle(QStringLiteral("Wizard"));
    vt::proc::installGuiProcesses();
    frmWizard ventana;
    if (!ventana.start())
        return 0;
    ventana.show();
    return QApplication::exec();
}

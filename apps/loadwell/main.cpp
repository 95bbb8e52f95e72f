// The import assistant: the desktop services, then its one window's start-up.

#include "admin/AdminDb.h"
#include "import_assistant/ui/frmWizard.h"
#include "platform/folders/Folders.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ui/GuiMessages.h"
#include "platform/process/ui/GuiProcesses.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Loadwell"));
    QApplication::setOrganizationName(QStringLiteral("Vantorel"));
    QLocale::setDefault(vt::locale::numberLocale());
    QTranslator qtEspanol;
    if (qtEspanol.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtEspanol);
    // The program folder lies under the installation root the locator names, beside PAR and RUTS.
    const QString raiz = vt::admin::installationRootValue();
    if (!raiz.isEmpty())
        vt::folders::setProgramFolder(raiz + QStringLiteral("/IVA"));
    vt::msg::installGuiMessages();
    vt::msg::setProgramTitle(QStringLiteral("Wizard"));
    vt::proc::installGuiProcesses();
    frmWizard ventana;
    if (!ventana.start())
        return 0;
    ventana.show();
    return QApplication::exec();
}

// The main program: the desktop services, then the main window's start-up.

#include "admin/AdminDb.h"
#include "apps/modules/Modules.h"
#include "platform/folders/Folders.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ui/GuiMessages.h"
#include "platform/print/ui/QtPrinters.h"
#include "platform/process/ui/GuiProcesses.h"
#include "shell/ui/MdiMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setOrganizationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationVersion(QStringLiteral(VANTOREL_VERSION));
    // Qt's own texts (standard buttons, context menus, file choosers) in Spanish, and its widgets
    // writing numbers and dates as the program does.
    QLocale::setDefault(vt::locale::numberLocale());
    QTranslator qtEspanol;
    if (qtEspanol.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtEspanol);
    // The program folder of the installation the locator names (PAR, NEW and RUTS lie beside it).
    const QString raiz = vt::admin::installationRootValue();
    if (!raiz.isEmpty())
        vt::folders::setProgramFolder(raiz + QStringLiteral("/IVA"));
    vt::msg::installGuiMessages();
    vt::proc::installGuiProcesses();
    vt::print::install(std::make_unique<vt::print::QtPrinters>());
    vt::app::registerModules();
    MdiMain ventana;
    if (!ventana.start())
        return 0;
    ventana.show();
    return QApplication::exec();
}

// The main program: the desktop services, then the main window's start-up.

#include "admin/AdminDb.h"
#include "books/purchases/ui/LibCom.h"
#include "books/remunerations/ui/LibRem.h"
#include "books/sales/ui/LibVtaDetF29.h"
#include "books/withholdings/ui/RetencionesUi.h"
#include "form29/dialogs/DetailDialogs.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/output/ui/IntVav.h"
#include "form29/output/ui/MsgImpFORM29.h"
#include "form29/pages/PageWindows.h"
#include "form29/recalc/MonthQueries.h"
#include "platform/folders/Folders.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ui/GuiMessages.h"
#include "platform/print/ui/QtPrinters.h"
#include "platform/process/ui/GuiProcesses.h"
#include "printing/ui/RegisterPrinting.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SmallWindows.h"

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
    // Each module puts its windows and routines in the session's tables.
    vt::shell::registerShellWindows();
    vt::f29::registerRecalcRoutines();
    vt::feed::registerBookTotalsRoutines();
    vt::feed::registerFeedRoutines();
    vt::output::registerUploadWindows();
    vt::pages::registerPageWindows();
    vt::dialogs::registerDetailDialogs();
    vt::books::registerWithholdingsWindows();
    vt::books::registerRemunerationsWindows();
    vt::books::registerSalesWindows();
    vt::books::registerPurchasesWindows();
    vt::printing::registerPrinting();
    vt::output::registerForm29Printing();
    MdiMain ventana;
    if (!ventana.start())
        return 0;
    ventana.show();
    return QApplication::exec();
}

// The main window: start-up, the opening and closing of a taxpayer's period, the Form 29 section panel, the
// menus and the toolbar. Its rules are in shell/PeriodOpen.h, MonthClose.h and Sections.h.

#include "shell/ui/MdiMain.h"

#include "admin/ActualizaBase.h"
#include "admin/AdminOperation.h"
#include "admin/Constante_CP.h"
#include "admin/DbfHelpers.h"
#include "admin/ListParametro.h"
#include "admin/SessionStart.h"
#include "admin/SharedInstallation.h"
#include "admin/TaxValues.h"
#include "admin/TaxpayerRules.h"
#include "admin/ValorPeriodo.h"
#include "books/store/AniosAnteriores.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/MesesLibros.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/SystemFiles.h"
#include "common/ui/DeferredIcon.h"
#include "common/ui/InputControls.h"
#include "exchange/internet/OnlineParameters.h"
#include "exchange/internet/SendFileRules.h"
#include "exchange/internet/WebBuff.h"
#include "exchange/loading/ImportDriver.h"
#include "exchange/loading/ReceivedPackages.h"
#include "exchange/transfers/CertificatesTransfer.h"
#include "exchange/transfers/GrenloTransfer.h"
#include "exchange/ui/Dbx14.h"
#include "exchange/ui/IntEmpaq.h"
#include "exchange/ui/RegisterExchange.h"
#include "exchange/ui/frmConfServ.h"
#include "exchange/ui/frmImportacion.h"
#include "form29/Checks.h"
#include "form29/DbfRegistry.h"
#include "form29/EntryMode.h"
#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "form29/F29Services.h"
#include "form29/FocusedCell.h"
#include "form29/GeneratedFigures.h"
#include "form29/MonthRecord.h"
#include "form29/PageVersions.h"
#include "form29/feed/FeedSteps.h"
#include "form29/feed/StoredFigures.h"
#include "form29/output/SubmissionFolders.h"
#include "form29/output/UploadFile.h"
#include "form29/recalc/CodeDetails.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/AliasManager.h"
#include "platform/db/HeldFile.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "printing/form29/HtmlCopy.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/ExchangeState.h"
#include "session/F29State.h"
#include "session/InjectionState.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/SetupState.h"
#include "session/UserSession.h"
#include "shell/Form29Print.h"
#include "shell/MonthClose.h"
#include "shell/PeriodOpen.h"
#include "shell/Sections.h"
#include "shell/ShellState.h"
#include "shell/WebPages.h"
#include "shell/ui/SmallWindows.h"
#include "shell/ui/frmContrib.h"
#include "shell/ui/frmEmpresas.h"
#include "shell/ui/frmIVAProc.h"
#include "shell/ui/frmPersonas.h"
#include "shell/ui/frmPresenta.h"
#include "shell/ui/frmRefExp.h"
#include "shell/ui/frmUsuario.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

const QString kTitulo = QStringLiteral("Vantorel");

} // namespace

// The menus and the toolbar as rows, each with the handler that runs its command: a new command is
// one row. Nested in the window so that the handlers reach its private members.
struct MdiMain::Commands {
    enum class Design { Normal, Hidden, Disabled, Checked };
    // The handler gets the id of the row it was chosen from.
    using Run = void (*)(MdiMain& w, const QString& id);

    // What a command needs before it can be chosen: nothing ("", built here or linked with the
    // shell), a window of the windows table ("w:LibCom"), or nothing to run ("-").
    struct MenuItem {
        const char* id;
        const char* parent; // nullptr: a menu of the bar
        const char* caption;
        Design design;
        const char* needs;
        Run run; // nullptr: a menu, a separator or an item that runs nothing
    };

    struct ToolButton {
        const char* key; // empty: placeholder or separator
        const char* tip;
        bool separator;
        bool shown;
        const char* same;            // the menu command whose need it shares, or its own need
        const char* theme;           // the desktop theme's picture for the command
        QStyle::StandardPixmap icon; // the style's picture where the theme has none
        Run run;
    };

    template <class Ventana>
    static void show(MdiMain&, const QString&)
    {
        vt::msg::showModal<Ventana>();
    }
    static void certificateExport(MdiMain&, const QString&) { ExportaACertificados(); }

    static void declarationState(MdiMain& w, const QString& id)
    {
        w.menestado_Click(static_cast<int16_t>(id.mid(10, 1).toInt()));
    }
    static void entryMode(MdiMain&, const QString& id)
    {
        vt::f29::requestEntryMode(static_cast<int16_t>(id.mid(11, 1).toInt()));
    }
    static void book(MdiMain& w, const QString& id) { w.bookCommand(id); }
    static void exchange(MdiMain& w, const QString& id) { w.exchangeCommand(id); }
    static void recalculateShown(MdiMain& w, const QString&)
    {
        w.recalculate(true);
        w.refreshSection();
    }
    static void generateUpload(MdiMain& w, const QString&) { w.Generar_Click(); }
    static void parameters(MdiMain& w, const QString&) { w.memParam_Click(); }
    static void showHtml(MdiMain&, const QString&) { vt::shell::showMonthHtml(); }
    static void notice(MdiMain& w, const QString& id)
    {
        w.toggleNotice(id, id == QLatin1String("menMsg1") ? QStringLiteral("Msg1") : QStringLiteral("Msg2"));
    }
    static void autoRecalculation(MdiMain& w, const QString& id)
    {
        gRecalculoAutomatico = !gRecalculoAutomatico;
        w.command(id)->setChecked(gRecalculoAutomatico);
    }
    static void internetConnection(MdiMain& w, const QString& id)
    {
        // The item is checkable: the click itself turned its mark over.
        QAction* a = w.command(id);
        vt::ini::writeString(vt::folders::programFolder().trimmed() + QStringLiteral("/../CONFIG/CONFIG.INI"),
                             QStringLiteral("WebBuffQV"), QStringLiteral("USA"),
                             a->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO"));
    }
    static void onlineParameters(MdiMain&, const QString&)
    {
        const vt::msg::BusyCursor busy;
        ActualizaParamOnline();
    }
    static void accountingTransfer(MdiMain&, const QString&) { TraspasaDesdeContabilidad(); }
    static void openHelp(const QString& page) { vt::openHelpDocument(vt::folders::programFolder() + page); }
    // The Form 29 help pages of "&Contenido": under the program folder, where a folder named "Iva"
    // and the major version (a release's own folder) stands for the shared "BIN".
    static void openHelpContents(MdiMain&, const QString&)
    {
        QString carpeta = vt::folders::programFolder();
        carpeta.replace(QStringLiteral("Iva") + vt::shell::programVersion().section(QLatin1Char('.'), 0, 0),
                        QStringLiteral("BIN"));
        vt::openHelpDocument(carpeta + QStringLiteral("/AyudaF29/index.htm"));
    }
    static void taxpayerData(MdiMain& w, const QString&)
    {
        vt::msg::showModal<frmEmpresas>();
        if (gPaginaF29 == 3)
            w.refreshSection();
    }
    static void calculator(MdiMain& w, const QString&)
    {
        w.openWindow(QStringLiteral("Calcul"));
        if (auto* campo = qobject_cast<QWidget*>(gCajaNumeroActiva.data()))
            campo->setFocus();
    }
    static void checkVersion(MdiMain&, const QString&)
    {
        QString carpeta = vt::folders::programFolder();
        carpeta.replace(QStringLiteral("Vantorel Avanzado_2021"), QStringLiteral("BIN"));
        const QString updater = vt::fs::findFile(carpeta + QStringLiteral("/Actualizaciones Brelvant.exe"));
        if (updater.isEmpty()) {
            vt::msg::beep();
            return;
        }
        vt::proc::start(updater, {QStringLiteral("IVA"), QStringLiteral("2021"), QStringLiteral("1.4"), kTitulo},
                        vt::proc::ShowStyle::MinimizedFocus);
    }
    static void previousYearRuts(MdiMain&, const QString&)
    {
        const vt::msg::BusyCursor busy;
        AbreDefinicionAnio(true);
        if (gSesionLibros.bDefinicionAbierta != 0) {
            TraspasaPersonasAnioAnterior(gAnoTrabajo);
            ActualizaF29DesdeLibros(false);
        }
    }
    static void printForm(MdiMain& w, const QString&);
    static void printBooks(MdiMain& w, const QString&);
    static void exporterRefund(MdiMain&, const QString&);
    static void mailFiles(MdiMain& w, const QString&);

    static constexpr MenuItem menus[] = {
        {"menContribuyente", nullptr, "&Contribuyente", Design::Normal, "", nullptr},
        {"menAbrir", "menContribuyente", "&Abrir...", Design::Normal, "",
         [](MdiMain& w, const QString&) { w.menAbrir_Click(); }},
        {"menAsistente", "menContribuyente", "As&istente de Definición Cliente/Contador...", Design::Normal,
         "w:frmWizard",
         [](MdiMain& w, const QString&) {
             w.menAsistente1();
             w.refreshSection();
         }},
        {"menSep1", "menContribuyente", "-", Design::Normal, "-", nullptr},
        {"menEstados", "menContribuyente", "&Estado de la declaración", Design::Normal, "", nullptr},
        {"menestado(0)", "menEstados", "En Proceso", Design::Normal, "", &declarationState},
        {"menestado(1)", "menEstados", "Terminado", Design::Normal, "", &declarationState},
        {"menestado(2)", "menEstados", "Impreso y/o Generado Upload", Design::Normal, "", &declarationState},
        {"menRelacion", "menContribuyente", "Relación &datos con parámetros", Design::Hidden, "", nullptr},
        {"menConsistente", "menRelacion", "Consistente", Design::Normal, "-", nullptr},
        {"menEntDir", "menContribuyente", "Ingreso detallado", Design::Hidden, "", nullptr},
        {"menTipoEnt(0)", "menEntDir", "No Permitido", Design::Normal, "", &entryMode},
        {"menTipoEnt(1)", "menEntDir", "Permitido", Design::Normal, "", &entryMode},
        {"menSep2", "menContribuyente", "-", Design::Normal, "-", nullptr},
        {"menRecParcial", "menContribuyente", "&Recálculo", Design::Normal, "", &recalculateShown},
        {"menRecVert", "menContribuyente", "Recálculo &Total", Design::Hidden, "", &recalculateShown},
        {"menSep4", "menContribuyente", "-", Design::Normal, "-", nullptr},
        {"menDatosContrib", "menContribuyente", "&Datos del Contribuyente...", Design::Normal, "", &taxpayerData},
        {"menRay01", "menContribuyente", "-", Design::Normal, "-", nullptr},
        {"menhtml", "menContribuyente", "Ver Declaración en Formato HTML...", Design::Normal, "", &showHtml},
        {"menSep6", "menContribuyente", "-", Design::Normal, "-", nullptr},
        {"menIndexar", "menContribuyente", "&Reparar Base de Datos", Design::Normal, "",
         [](MdiMain& w, const QString&) { w.menIndexar_Click(); }},
        {"menSep7", "menContribuyente", "-", Design::Normal, "-", nullptr},
        {"menCierre", "menContribuyente", "&Cierre de Mes", Design::Normal, "",
         [](MdiMain&, const QString&) { EjecutaCierreMes(); }},
        {"menSep8", "menContribuyente", "-", Design::Normal, "-", nullptr},
        {"mnuGetRutAnioAnterior", "menContribuyente", "Obtener Rut's, Año Anterior", Design::Normal, "",
         &previousYearRuts},
        {"sep16bits", "menContribuyente", "-", Design::Normal, "-", nullptr},
        {"menExit", "menContribuyente", "&Salir                                     Alt-F4", Design::Normal, "",
         [](MdiMain& w, const QString&) { w.close(); }},
        {"menNOL", nullptr, "&Libros Auxiliares", Design::Normal, "", nullptr},
        {"menCom", "menNOL", "Libro de Compras...", Design::Normal, "w:LibCom", &book},
        {"menVta", "menNOL", "Libro de Ventas...", Design::Normal, "w:LibVta", &book},
        {"menRem", "menNOL", "Libro de Remuneraciones...", Design::Normal, "w:LibRem", &book},
        {"menRet", "menNOL", "Libro de Retenciones...", Design::Normal, "w:LibRet", &book},
        {"menRay1", "menNOL", "-", Design::Normal, "-", nullptr},
        {"menPersonas", "menNOL", "&Mantención de Ruts...", Design::Normal, "", &show<frmPersonas>},
        {"menRefExp", "menNOL", "&Referencias Exportación e Importación...", Design::Normal, "", &show<frmRefExp>},
        {"menImprimirIVAYOTROS", nullptr, "&Imprimir", Design::Normal, "", nullptr},
        {"menPrinter", "menImprimirIVAYOTROS", "Im&presión Form 29 y Generación en Formato HTML...", Design::Normal,
         "w:PrtMenu", &printForm},
        {"menPrinterNOL", "menImprimirIVAYOTROS", "Imprimir &Libros Auxiliares...", Design::Normal, "w:FrmImpresion",
         &printBooks},
        {"menIVAExp", "menImprimirIVAYOTROS", "De&volución IVA Exportadores...", Design::Normal, "", &exporterRefund},
        {"menSep18", "menImprimirIVAYOTROS", "-", Design::Normal, "-", nullptr},
        {"mnuDecProc", "menImprimirIVAYOTROS", "Declaraciones Procesadas...", Design::Normal, "", &show<frmIVAProc>},
        {"menenvio", nullptr, "&Proceso de Envío de Achivos", Design::Normal, "", nullptr},
        {"Generar", "menenvio", "&Generación archivo para SII y Form 29 en formato HTML...", Design::Normal, "w:IntVav",
         &generateUpload},
        {"menEnvioEmail", "menenvio", "&Envío por email...", Design::Normal, "", &mailFiles},
        {"menInternet", nullptr, "&Vuz Ezoduz-QV", Design::Hidden, "", nullptr},
        {"menConfServ", "menInternet", "C&onfigurar Servidor Proxy...", Design::Disabled, "", &show<frmConfServ>},
        {"mensepint", "menInternet", "-", Design::Normal, "-", nullptr},
        {"menConfig", "menInternet", "&Enviar Definición Cliente/Contador...", Design::Normal, "", &exchange},
        {"menRecep", "menInternet", "&Cargar Archivos de Datos...", Design::Normal, "", &exchange},
        {"menSep12", "menInternet", "-", Design::Normal, "-", nullptr},
        {"menConInt", "menInternet", "&Conexión con Internet", Design::Normal, "", &internetConnection},
        {"menrevisar", nullptr, "&Información Online", Design::Normal, "", nullptr},
        {"menGetVersion", "menrevisar", "&Revisar Versión del Producto Vía Internet...", Design::Normal, "",
         &checkVersion},
        {"goweb", "menrevisar", "Ir a sitio de actualizaciones", Design::Normal, "",
         [](MdiMain&, const QString&) { vt::shell::openWebPage(vt::shell::makerDetails().updatesPage); }},
        {"ParamWS", "menrevisar", "Obtener Parametros Online.", Design::Normal, "", &onlineParameters},
        {"menOption", nullptr, "&Opciones", Design::Normal, "", nullptr},
        {"menReCalc", "menOption", "&Recálculo automático", Design::Normal, "", &autoRecalculation},
        {"menSep9", "menOption", "-", Design::Normal, "-", nullptr},
        {"menMsg1", "menOption", "Elimina Mensaje de &Detalle de Vtas.", Design::Checked, "", &notice},
        {"menMsg2", "menOption", "Elimina Mensaje en &Exp. Decl. Jurada.", Design::Checked, "", &notice},
        {"menSep10", "menOption", "-", Design::Normal, "-", nullptr},
        {"op_CFGREG", "menOption", "Configuración Regional", Design::Normal, "", &show<CFGREG>},
        {"memParam", "menOption", "&Parámetros", Design::Normal, "", &parameters},
        {"TGrenlo", "menOption", "Traspaso Grenlo", Design::Normal, "", &accountingTransfer},
        {"MnuTraspaso", nullptr, "&Traspaso", Design::Disabled, "", nullptr},
        {"MnuExpCert", "MnuTraspaso", "Exportar a Certificado", Design::Normal, "", &certificateExport},
        {"menAyuda", nullptr, "&Ayuda", Design::Normal, "", nullptr},
        {"menContenidoNol", "menAyuda", "&Guía de Libros Auxiliares...", Design::Hidden, "", nullptr},
        {"menHelpTolmar", "menAyuda", "&Contenido", Design::Normal, "", &openHelpContents},
        {"menSep11", "menAyuda", "-", Design::Normal, "-", nullptr},
        {"menAbout", "menAyuda", "&Acerca de Vantorel", Design::Normal, "", &show<frmAcerca>},
        {"menVesko", nullptr, "Carga VESKO", Design::Hidden, "", nullptr},
    };

    static constexpr ToolButton toolbar[] = {
        {"", "", false, true, "-", "", QStyle::SP_CustomBase, nullptr},
        {"Empresa", "Datos del Contribuyente", false, true, "menDatosContrib", "x-office-address-book",
         QStyle::SP_FileDialogDetailedView, &taxpayerData},
        {"Parametros", "Parámetros", false, true, "memParam", "preferences-system", QStyle::SP_FileDialogListView,
         &parameters},
        {"", "", true, true, "-", "", QStyle::SP_CustomBase, nullptr},
        {"Si", "Con Ingreso Detallado", false, false, "-", "", QStyle::SP_DialogYesButton,
         [](MdiMain&, const QString&) { vt::f29::requestEntryMode(1); }},
        {"No", "Sin Ingreso Detallado", false, false, "-", "", QStyle::SP_DialogNoButton,
         [](MdiMain&, const QString&) { vt::f29::requestEntryMode(0); }},
        {"ReCalc", "Recálculo", false, true, "menRecParcial", "view-refresh", QStyle::SP_BrowserReload,
         &recalculateShown},
        {"Guia", "Guía de Usuario", false, true, "", "help-contents", QStyle::SP_MessageBoxQuestion,
         [](MdiMain&, const QString&) { openHelp(QStringLiteral("/AyudaF29/index.htm")); }},
        {"Calculadora", "Calculadora", false, true, "w:Calcul", "accessories-calculator", QStyle::SP_CustomBase,
         &calculator},
        {"", "", true, true, "-", "", QStyle::SP_CustomBase, nullptr},
        {"VavUpload", "Generación Upload y Form 29 en HTML", false, true, "Generar", "document-save",
         QStyle::SP_DialogSaveButton, &generateUpload},
        {"VerHTML", "Ver Declaración en Formato HTML", false, true, "menhtml", "text-html",
         QStyle::SP_FileDialogContentsView, &showHtml},
        {"SendEmail", "Envío por Correo de Upload y F29 en Formato HTML", false, true, "menEnvioEmail", "mail-send",
         QStyle::SP_ArrowForward, &mailFiles},
        {"", "", true, true, "-", "", QStyle::SP_CustomBase, nullptr},
        {"Version", "Obtener Versión Oficial del Producto", false, true, "menGetVersion", "system-software-update",
         QStyle::SP_ArrowDown, &checkVersion},
    };
};

namespace {

using Design = MdiMain::Commands::Design;
using MenuItem = MdiMain::Commands::MenuItem;
using ToolButton = MdiMain::Commands::ToolButton;
constexpr const auto& kMenus = MdiMain::Commands::menus;
constexpr const auto& kToolbar = MdiMain::Commands::toolbar;

// The styles have no calculator among their pictures: a small one of our own.
QIcon calculatorIcon()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 1.5));
    g.setBrush(QColor(230, 230, 230));
    g.drawRoundedRect(QRectF(5.5, 2.5, 21, 27), 3, 3);
    g.setBrush(QColor(170, 200, 170));
    g.drawRect(QRectF(8.5, 5.5, 15, 6));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(60, 60, 60));
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 0; col < 3; ++col)
            g.drawRect(QRectF(9 + col * 5.5, 15 + fila * 4.5, 3.5, 3));
    return QIcon(p);
}

// Drawn when the toolbar first shows: the theme is searched and the style reads its files then.
QIcon toolIcon(const ToolButton& b)
{
    return vt::ui::deferredIcon([&b] {
        const QIcon respaldo =
            b.icon == QStyle::SP_CustomBase ? calculatorIcon() : QApplication::style()->standardIcon(b.icon);
        return *b.theme ? QIcon::fromTheme(QString::fromLatin1(b.theme), respaldo) : respaldo;
    });
}

const MenuItem* menuItem(const QString& id)
{
    for (const MenuItem& m : kMenus)
        if (id == QLatin1String(m.id))
            return &m;
    return nullptr;
}

// Whether what a command needs is installed.
bool needMet(const QString& needs)
{
    if (needs == QLatin1String("-"))
        return false;
    if (needs.startsWith(QLatin1String("w:"))) {
        const auto& w = vt::session::routines().windows;
        const auto it = w.find(needs.mid(2));
        return it != w.end() && bool(it->second);
    }
    if (const MenuItem* m = menuItem(needs))
        return needMet(QString::fromLatin1(m->needs));
    return true;
}

QString toolId(const char* key) { return QStringLiteral("tlbMenuIva:") + QString::fromLatin1(key); }

} // namespace

namespace vt::shell {
QStringList commandIds()
{
    QStringList ids;
    for (const MenuItem& m : kMenus)
        if (QLatin1String(m.needs) != QLatin1String("-"))
            ids << QString::fromLatin1(m.id);
    for (const ToolButton& b : kToolbar)
        if (*b.key)
            ids << toolId(b.key);
    return ids;
}
} // namespace vt::shell

MdiMain::MdiMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MdiMain"));
    setWindowTitle(kTitulo);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);
    buildMenus();
    buildToolbar();
    buildPanel();
    vt::session::setShell(this);
    for (const QString& id : vt::shell::commandIds())
        applyAvailability(id);
}

MdiMain::~MdiMain()
{
    if (&vt::session::shell() == this)
        vt::session::setShell(nullptr);
}

void MdiMain::buildMenus()
{
    std::map<QString, QMenu*> menus;
    std::set<std::string_view> parents;
    for (const MenuItem& m : kMenus)
        if (m.parent)
            parents.insert(m.parent);
    for (const MenuItem& m : kMenus) {
        const QString id = QString::fromLatin1(m.id);
        const QString caption = QString::fromUtf8(m.caption);
        const bool isMenu = !m.parent || parents.count(m.id) > 0;
        QAction* action = nullptr;
        if (isMenu) {
            QMenu* menu =
                m.parent ? menus.at(QString::fromLatin1(m.parent))->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(id);
            menus[id] = menu;
            action = menu->menuAction();
        } else if (caption == QLatin1String("-")) {
            action = menus.at(QString::fromLatin1(m.parent))->addSeparator();
        } else {
            action = menus.at(QString::fromLatin1(m.parent))->addAction(caption);
            connect(action, &QAction::triggered, this, [this, id, run = m.run] { commandTriggered(id, run); });
        }
        action->setObjectName(id);
        if (m.design == Design::Hidden) {
            action->setVisible(false);
            action->setEnabled(false);
        }
        if (m.design == Design::Disabled)
            action->setEnabled(false);
        if (m.design == Design::Checked || id.startsWith(QLatin1String("menestado")) || id == QLatin1String("menReCalc")
            || id == QLatin1String("menConInt") || id.startsWith(QLatin1String("menTipoEnt"))) {
            action->setCheckable(true);
            action->setChecked(m.design == Design::Checked);
        }
        actions_[id] = action;
    }
}

void MdiMain::buildToolbar()
{
    tlbMenuIva_ = addToolBar(QStringLiteral("tlbMenuIva"));
    tlbMenuIva_->setObjectName(QStringLiteral("tlbMenuIva"));
    tlbMenuIva_->setMovable(false);
    tlbMenuIva_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButton& b : kToolbar) {
        if (b.separator) {
            tlbMenuIva_->addSeparator();
            continue;
        }
        if (!*b.key)
            continue; // the placeholder only pushes the buttons right
        const QString key = QString::fromLatin1(b.key);
        QAction* a = tlbMenuIva_->addAction(toolIcon(b), QString::fromUtf8(b.tip));
        a->setObjectName(toolId(b.key));
        a->setToolTip(QString::fromUtf8(b.tip));
        a->setData(key);
        if (!b.shown) {
            a->setVisible(false);
            a->setEnabled(false);
        }
        connect(a, &QAction::triggered, this, [this, id = toolId(b.key), run = b.run] { commandTriggered(id, run); });
        actions_[toolId(b.key)] = a;
    }
}

void MdiMain::buildPanel()
{
    auto* panel = new QToolBar(QStringLiteral("fraIVA"), this);
    panel->setObjectName(QStringLiteral("fraIVA"));
    panel->setMovable(false);
    auto* contenido = new QWidget(panel);
    auto* layout = new QHBoxLayout(contenido);
    layout->setContentsMargins(6, 2, 6, 2);
    auto* label = new QLabel(QStringLiteral("Sección :"), contenido);
    label->setObjectName(QStringLiteral("Label1"));
    cmbForm29_ = new QComboBox(contenido);
    cmbForm29_->setObjectName(QStringLiteral("cmbForm29"));
    cmbForm29_->setToolTip(QStringLiteral("Secciones del Formulario 29"));
    cmbForm29_->setMinimumContentsLength(36);
    label->setBuddy(cmbForm29_);
    // Empty until the Form 29 services write the month's amount.
    lblPagoImp_ = new QLabel(contenido);
    lblPagoImp_->setObjectName(QStringLiteral("lblPagoImp"));
    lblPagoImp_->setToolTip(QStringLiteral("Impuesto a Pagar"));
    // The page in sight may show figures of before: it says so until the month is fed.
    lblAtrasado_ = new QLabel(QStringLiteral("Cifras no al día con los libros"), contenido);
    lblAtrasado_->setObjectName(QStringLiteral("lblAtrasado"));
    lblAtrasado_->setToolTip(
        QStringLiteral("Las cifras del mes no incluyen los últimos cambios de los libros: se actualizan al volver a "
                       "la página"));
    lblAtrasado_->hide();
    layout->addWidget(label);
    layout->addWidget(cmbForm29_);
    layout->addStretch();
    layout->addWidget(lblAtrasado_);
    layout->addSpacing(16);
    layout->addWidget(lblPagoImp_);
    panel->addWidget(contenido);
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, panel);
    connect(cmbForm29_, &QComboBox::activated, this, [this](int) { cmbForm29_Click(); });
}

QAction* MdiMain::command(const QString& control, const QString& key) const
{
    const QString id = key.isEmpty() ? control : control + QLatin1Char(':') + key;
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MdiMain::applyAvailability(const QString& id)
{
    QAction* a = command(id);
    if (!a)
        return;
    QString needs;
    bool designOn = true;
    const QLatin1String toolbar("tlbMenuIva:");
    if (id.startsWith(toolbar)) {
        const QStringView key = QStringView(id).mid(toolbar.size());
        for (const ToolButton& b : kToolbar)
            if (*b.key && key == QLatin1String(b.key)) {
                needs = QString::fromLatin1(b.same);
                designOn = b.shown;
                break;
            }
    } else if (const MenuItem* m = menuItem(id)) {
        needs = QString::fromLatin1(m->needs);
        designOn = m->design == Design::Normal || m->design == Design::Checked;
    }
    const auto rule = ruleEnabled_.find(id);
    const bool ruleOn = rule == ruleEnabled_.end() || rule->second;
    a->setEnabled(designOn && ruleOn && needMet(needs));
}

// --- Shell -----------------------------------------------------------------------------------

void MdiMain::setAmountToPay(const QString& text) { lblPagoImp_->setText(text); }

void MdiMain::showFiguresBehind()
{
    lblAtrasado_->setVisible(gRsF29.isOpen() && (vt::feed::openMonthBehindBooks() || vt::f29::recalculationPending()));
}

void MdiMain::setPageWindowEnabled(const QString& window, bool enabled)
{
    if (curFrm_ && curFrm_->objectName() == window)
        curFrm_->setEnabled(enabled);
}

void MdiMain::unloadPageWindow(const QString& window)
{
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == window)
            delete sub;
}

void MdiMain::setF29CommandsEnabled(bool enabled)
{
    for (const auto& c : vt::f29::kUtmSwitchedCommands)
        setCommandEnabled(QString::fromLatin1(c.control), QString::fromLatin1(c.key), enabled);
}

void MdiMain::setCommandEnabled(const QString& control, const QString& key, bool enabled)
{
    const QString id = key.isEmpty() ? control : control + QLatin1Char(':') + key;
    ruleEnabled_[id] = enabled;
    applyAvailability(id);
}

void MdiMain::markEntryMode(int16_t mode)
{
    if (QAction* a = command(QStringLiteral("menTipoEnt(0)")))
        a->setChecked(mode == 0);
    if (QAction* a = command(QStringLiteral("menTipoEnt(1)")))
        a->setChecked(mode == 1);
}

void MdiMain::showTaxpayerData() { vt::msg::showModal<frmEmpresas>(); }

void MdiMain::showLogin()
{
    frmUsuario login(this);
    vt::msg::runModal(login);
}

void MdiMain::unloadMainWindow()
{
    Unload();
    hide();
}

QString MdiMain::checkDeclarationState(int index)
{
    QString caption;
    for (int i = 0; i <= 2; ++i) {
        QAction* a = command(QStringLiteral("menestado(%1)").arg(i));
        a->setChecked(i == index);
        if (i == index)
            caption = a->text();
    }
    return caption;
}

void MdiMain::showChosenSection() { cmbForm29_Click(); }

void MdiMain::showFirstPage()
{
    cmbForm29_->setCurrentIndex(0);
    cmbForm29_Click();
    // Page 1 may have been open already: it shows the reloaded sales again.
    refreshSection();
}

QWidget* MdiMain::loadedPage(const QString& name) const
{
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name)
            return sub->widget();
    return nullptr;
}

void MdiMain::setFieldDetailed(const QString& window, int16_t field, bool detailed)
{
    if (QWidget* pagina = loadedPage(window))
        if (auto* campo = pagina->findChild<TextNumero*>(QStringLiteral("tnoMonto(%1)").arg(field)))
            campo->setNavegar(detailed);
}

namespace {
// The PPM rate cell of the page-3 windows.
void applyRateDecimals(QWidget* pagina, int decimals)
{
    if (auto* tasa = pagina->findChild<TextNumero*>(QStringLiteral("tnoMonto(10)")))
        tasa->setDecimales(decimals);
}
} // namespace

void MdiMain::setRateDecimals(const QString& window, int decimals)
{
    if (QWidget* pagina = loadedPage(window))
        applyRateDecimals(pagina, decimals);
    else
        pendingRateDecimals_[window] = decimals;
}

// --- sections --------------------------------------------------------------------------------

void MdiMain::LlenaSeccionesF29()
{
    cmbForm29_->clear();
    cmbForm29_->addItems(vt::shell::sectionNames(gMesTrabajo, gAnoTrabajo));
}

void MdiMain::cmbForm29_Click()
{
    const int seccion = cmbForm29_->currentIndex() + 1;
    // The page in sight of a month behind its books, chosen again, is built again on the month fed.
    if (seccion == gPaginaF29 && curFrm_ && !lblAtrasado_->isHidden())
        gPaginaF29 = -1;
    if (seccion < 1 || seccion == gPaginaF29)
        return;
    // The choice is one act with the page it shows: a hold met as the page in sight lets its cell go is
    // told once, not again by the next cell that lets the focus go.
    const vt::db::HeldFileAct eleccion;
    CierraPaginaF29();
    gPaginaF29 = static_cast<int16_t>(seccion);
    const QString nombre = vt::f29::pageWindowName(seccion, gMesTrabajo, gAnoTrabajo);
    const auto& paginas = vt::session::routines().pageWindows;
    const auto it = paginas.find(nombre);
    if (it == paginas.end() || !it->second)
        return;
    QWidget* ventana = it->second();
    if (!ventana)
        return;
    ventana->setObjectName(nombre);
    if (const auto pendiente = pendingRateDecimals_.find(nombre); pendiente != pendingRateDecimals_.end()) {
        applyRateDecimals(ventana, pendiente->second);
        pendingRateDecimals_.erase(pendiente);
    }
    QMdiSubWindow* sub = mdi_->addSubWindow(ventana);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    curFrm_ = ventana;
    sub->showMaximized();
    fitToPage();
}

// Some layouts hold more amount columns or lines than the period's window size shows at a readable
// font: the main window grows to the page as far as the screen allows, and the page scrolls beyond
// that. The menu bar is measured here too: the page's window controls join it once it is shown.
// Measured on the screen only: a hidden window's work area has no size yet.
void MdiMain::fitToPage()
{
    if (!isVisible())
        return;
    const QSize vista = mdi_->viewport()->size();
    const QSize pagina = curFrm_ ? curFrm_->sizeHint() : vista;
    const int ancho = std::max(width() + std::max(pagina.width() - vista.width(), 0), menuBar()->sizeHint().width());
    // Its lines are counted at the width the page is given.
    const int porAncho = curFrm_ ? curFrm_->heightForWidth(vista.width() + ancho - width()) : -1;
    const int alto = porAncho >= 0 ? porAncho : pagina.height();
    resizeOnScreen(ancho, height() + std::max(alto - vista.height(), 0));
}

namespace {

// A desktop's window manager frames top-level windows; the offscreen and minimal platforms do not.
bool windowsHaveFrames()
{
    const QString plataforma = QGuiApplication::platformName();
    return plataforma == QLatin1String("xcb") || plataforma.startsWith(QLatin1String("wayland"));
}
// The usual frame: a title bar and thin borders (width: both sides; height: title bar and bottom).
const QSize kUsualFrame(10, 30);

} // namespace

// The window never runs past the screen's available area (a laptop's 1366 x 768 holds every
// page): it is no larger than that area and moves left and up as far as needed to stay inside,
// which keeps the page's last column in view. Its size is otherwise the period's and the page's.
void MdiMain::resizeOnScreen(int ancho, int alto)
{
    const QRect marco = frameGeometry();
    QSize bordes = marco.size() - size();
    // Before the window manager has framed the window its frame reads as none: the usual title
    // bar and borders are kept free, so that the title bar (the taxpayer, its RUT and the period)
    // is on the screen from the first show; the frame is measured again once known.
    if (bordes.isNull() && !marcoMedido_ && windowsHaveFrames())
        bordes = kUsualFrame;
    const QRect pantalla = screen()->availableGeometry();
    ancho = std::min(ancho, pantalla.width() - bordes.width());
    alto = std::min(alto, pantalla.height() - bordes.height());
    resize(ancho, alto);
    const int x = std::clamp(marco.left(), pantalla.left(), pantalla.right() + 1 - ancho - bordes.width());
    const int y = std::clamp(marco.top(), pantalla.top(), pantalla.bottom() + 1 - alto - bordes.height());
    // Until the frame is known the place is always asked for, so that the window manager puts the
    // frame, not the client area, there.
    if (x != marco.left() || y != marco.top() || (!marcoMedido_ && windowsHaveFrames()))
        move(x, y);
}

// The frame's size and the work area's are known once the window is on the screen: the period's
// size and the page's are measured against the screen again with them.
void MdiMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] { fitToPage(); });
    // The window manager frames the window a moment after it is mapped, later on a busy desktop.
    if (!marcoMedido_ && windowsHaveFrames())
        for (const int ms : {50, 250, 1000, 3000})
            QTimer::singleShot(ms, this, [this] { measureFrame(); });
}

// The window manager moves the window when it frames it.
void MdiMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    measureFrame();
}

// Once the frame is known the window is fitted to the screen with it, once. It is fitted to the
// page again, not only kept at its size: a busy window manager may frame it at the size it had
// when it was mapped, the period's, undoing the page's growth of the first show.
void MdiMain::measureFrame()
{
    if (marcoMedido_ || !isVisible() || frameGeometry().size() == size())
        return;
    marcoMedido_ = true;
    QTimer::singleShot(0, this, [this] { fitToPage(); });
}

void MdiMain::fitToPeriod()
{
    const QSize t = vt::shell::mainWindowTwips(gMesTrabajo, gAnoTrabajo);
    // A larger desktop font would push the last menus into the bar's overflow button.
    resizeOnScreen(std::max(vt::shell::twipsToPixels(t.width()), menuBar()->sizeHint().width()),
                   vt::shell::twipsToPixels(t.height()));
    fitToPage();
}

// --- start-up --------------------------------------------------------------------------------

bool MdiMain::start()
{
    // 1. Another copy of the program: refused before any database is touched.
    if (vt::proc::service().anotherInstanceRunning(QStringLiteral("vantorel"))) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Atención : Ya hay otra instancia cargada de este producto."), Buttons::Ok,
                        Icon::Exclamation, kTitulo);
        unloadMainWindow();
        vt::msg::endProgram();
        return false;
    }
    // Before anything is written: a share that does not carry the locks between workstations
    // would lose saved rows without a word.
    if (!vt::admin::installationMayBeWritten(kTitulo)) {
        unloadMainWindow();
        vt::msg::endProgram();
        return false;
    }
    // Another program holding the administration database ends the start at the first wait.
    std::optional<vt::admin::AdminHoldStop> parada(std::in_place);
    const auto retenida = [&] {
        if (!parada->met())
            return false;
        vt::msg::beep();
        vt::msg::MsgBox(parada->text(), Buttons::Ok, Icon::Exclamation, kTitulo);
        unloadMainWindow();
        vt::msg::endProgram();
        return true;
    };
    // 3, 4.
    gAnoTrabajo = 2021;
    gAnoPrograma = 2021;
    ActualizaBaseAdministracion();
    // 5. InicializaVentanaPrincipal.
    gGestorBDF29 = std::make_unique<vt::db::AliasManager>();
    gGestorBDPPM = std::make_unique<vt::db::AliasManager>();
    resize(vt::shell::twipsToPixels(9600), vt::shell::twipsToPixels(7230));
    CargaTramosImptoUnico(static_cast<int16_t>(QDate::currentDate().year()));
    CargaNombresCamposF29();
    auto& estado = vt::shell::state();
    estado.gProductoDbf = 6;
    gPrefijoBDF29 = QStringLiteral("TOLF29");
    estado.gArchivoCierre = QStringLiteral("TolCier");
    estado.gIndiceCierre = QStringLiteral("TolCi_01");
    gBloqueoDetalleF29 = 0;
    gAliasF29 = QStringLiteral("FORM29");
    IniciaRegistroDbf();
    FijaArchivoAyuda();
    CerrarTodasDbf();
    LlenaSeccionesF29();
    gRecalculoAutomatico = false;
    estado.gValorCalculadora = 0;
    gCarpetaRut.clear();
    gRutContribuyenteFmt.clear();
    gLoginUsuario.clear();
    estado.gSeccionInicialF29 = 0;
    // 6. The sibling books client must not run alongside.
    if (vt::proc::isRunning(QStringLiteral("bvla_20.exe"))) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Debe cerrar la aplicación BV-NOL Cliente antes de continuar."), Buttons::Ok,
                        Icon::Critical, kTitulo);
        vt::msg::endProgram();
        return false;
    }
    // 7. Regional settings.
    if (!SeparadoresDistintos()) {
        vt::msg::beep();
        vt::msg::MsgBox(
            QStringLiteral("Se ha detectado una inconsistencia en la definición de su configuración regional.")
                + QLatin1Char('\n')
                + QStringLiteral("Por favor, revise desde el Panel de Control que definición está usando para el "
                                 "símbolo decimal y el separador de miles.")
                + QLatin1Char('\n') + QStringLiteral("Corrija esta incosistencia antes de ejecutar esta aplicación."),
            Buttons::Ok, Icon::Critical, kTitulo);
        unloadMainWindow();
        vt::msg::endProgram();
        return false;
    }
    // 8. The splash, which seeds the built-in parameter values when its time is up.
    {
        frmPresenta presenta(splashSeconds, this);
        vt::msg::runModal(presenta);
    }
    // 9. Login.
    IniciaSesion();
    if (retenida() || gIdUsuario < 1)
        return false;
    parada.reset();
    // 10. The exchange configuration.
    if (!vt::exchange::readExchangeConfiguration()) {
        vt::msg::MsgBox(QStringLiteral("El archivo de configuración para conectar con el web buffer de Tessaline , se "
                                       "encuentra corrupto.")
                            + QLatin1Char('\n') + QStringLiteral("Consulte a su proveedor."),
                        Buttons::Ok, Icon::Critical, kTitulo);
        unloadMainWindow();
        vt::msg::endProgram();
        return false;
    }
    // 11-13. The taxpayer and the period.
    menAbrir_Click();
    if (unloaded_)
        return false;
    CargaListaCamposF29();
    if (lastSelection_ == 2 || gRutContribuyenteFmt.isEmpty()) {
        unloadMainWindow();
        vt::msg::endProgram();
        return false;
    }
    // 14-20.
    if (cmbForm29_->count() > estado.gSeccionInicialF29)
        cmbForm29_->setCurrentIndex(estado.gSeccionInicialF29);
    gPaginaF29 = static_cast<int16_t>(estado.gSeccionInicialF29 + 1);
    CentrarForm(*this);
    CargaTasasPrimeraCategoria();
    {
        const vt::msg::BusyCursor busy;
        ActualizaParamOnline();
    }
    TraspasaDesdeContabilidad();
    return true;
}

// --- opening a period ------------------------------------------------------------------------

void MdiMain::endWithFailedRepair(int numero, const QString& texto)
{
    vt::msg::beep();
    vt::msg::MsgBox(QStringLiteral("Se ha detectado el Error ") + QString::number(numero) + QStringLiteral(" : '")
                        + texto + QStringLiteral("'") + QLatin1Char('\n')
                        + QStringLiteral("Reporte este problema directamente en el Departamento de Soporte.")
                        + QLatin1Char('\n') + QStringLiteral("Se cerrará la aplicación."),
                    Buttons::Ok, Icon::Critical, kTitulo);
    unloadMainWindow();
    CerrarTodasDbf();
    vt::msg::endProgram();
}

void MdiMain::giveUpRefusedOpening(const QString& carpetaAbierta)
{
    // Kept, the mark would refuse that taxpayer to its own workstation until this one left it.
    auto& estado = vt::shell::state();
    vt::admin::giveBackTaxpayer(estado.hold);
    estado.gTituloPrincipal.clear();
    setWindowTitle(kTitulo);
    showFiguresBehind();
    // The taxpayer window takes its folder for the taxpayer open: the refused one would be opened
    // again by its "Cerrar" over and over.
    gCarpetaRut = carpetaAbierta;
}

void MdiMain::menAbrir_Click()
{
    auto& estado = vt::shell::state();
    // What "Cerrar" goes back to once a choice is refused: the taxpayer open before it, or none.
    const QString carpetaAbierta = gRutContribuyenteFmt.isEmpty() ? QString() : gCarpetaRut;
    const int16_t mesAbierto = carpetaAbierta.isEmpty() ? 0 : gMesTrabajo;
    const int16_t anioAbierto = carpetaAbierta.isEmpty() ? 0 : gAnoTrabajo;
    // After a refused choice the row's stored period is that choice's, not the one that was open.
    bool rehusadaAntes = false;
    for (;;) {
        // Whether the choice is the way out's, back to the period that was open.
        bool regreso = false;
        // Another program holding the administration database stops the opening at its first wait.
        std::optional<vt::admin::AdminHoldStop> parada;
        // A refused opening goes back to the window, but the way out's leads out, without a period:
        // the window would try the same files again; so does one the administration database refused,
        // as the window cannot list without it. True when the window is to be shown again.
        const auto rehusada = [&] {
            const bool retenida = parada && parada->met();
            if (retenida) {
                vt::msg::beep();
                vt::msg::MsgBox(parada->text(), Buttons::Ok, Icon::Exclamation, kTitulo);
            }
            const bool otraVez = !regreso && !retenida;
            giveUpRefusedOpening(otraVez ? carpetaAbierta : QString());
            rehusadaAntes = true;
            return otraVez;
        };
        // 1. The taxpayer window.
        {
            frmContrib ventana(this);
            ventana.bSeleccion = 1;
            if (rehusadaAntes) {
                ventana.mesAbierto = mesAbierto;
                ventana.anioAbierto = anioAbierto;
            }
            // Nothing of the period open was touched yet: it stays open.
            if (!ventana.listaRetenida.isEmpty()) {
                vt::msg::beep();
                vt::msg::MsgBox(ventana.listaRetenida, Buttons::Ok, Icon::Exclamation, kTitulo);
                lastSelection_ = 2;
                return;
            }
            vt::msg::runModal(ventana);
            lastSelection_ = ventana.bSeleccion;
            regreso = ventana.regreso;
            if (ventana.nReturn == -1 || ventana.bSeleccion == 2) {
                // The way out refused once the period that was open had been closed.
                if (regreso && gRutContribuyenteFmt.isEmpty())
                    rehusada();
                return;
            }
        }
        parada.emplace();
        // The opening is one act to its end, with the page it shows: a hold it met is told once.
        const vt::db::HeldFileAct apertura;
        // 2-7.
        gFichaContribuyente.Rut = gRutContribuyenteFmt.leftJustified(12, QLatin1Char(' '), true);
        const QString carpeta = vt::session::taxpayerFolder();
        // gArchivoCierre and gIndiceCierre, each laid out when missing: a table left without its
        // index gets it here. A failure is passed over, as in every step before the period's.
        vt::f29::ensureMonthCloseFiles(carpeta);
        const QString ruta = vt::shell::periodF29Path();
        CerrarTodasDbf();
        IniciaRegistroDbf();
        // The period's UTM and rates from the administration database: a read that failed is no
        // period's figure, nor a change of parameters to store.
        if (!CargaValoresTributarios() || parada->met()) {
            if (!parada->met()) {
                vt::msg::beep();
                vt::msg::MsgBox(QStringLiteral("No se pudieron leer los valores de la UTM del período: no se abrió el "
                                               "período."),
                                Buttons::Ok, Icon::Exclamation, kTitulo);
            }
            gRutContribuyenteFmt.clear();
            if (rehusada())
                continue;
            return;
        }
        setWindowTitle(vt::shell::mainCaption(estado.gTituloPrincipal, gMesTrabajo, gAnoTrabajo, gUtmMesSiguiente));
        // 8.
        if (vtlInitVarNOL()) {
            CerrarTodasDbf();
            unloadMainWindow();
            vt::msg::endProgram();
            return;
        }
        // 9. The registry table held for the whole period keeps other programs out.
        int16_t numErr = 0;
        if (AbrirDbfMaestroContrib(gCarpetaRut, 0) < 1) {
            if (EvaluaErrorApertura(ruta, true, numErr) == vt::shell::kBackToWindow && rehusada())
                continue;
            return;
        }
        // What a killed package load left here goes before anything is read.
        vt::exchange::removeLoadLeftovers(carpeta);
        // 10, 11.
        if (AbreBasesPeriodo()) {
            // Another program holds a file of the books: told, nothing of the month shown, and the window
            // shown again.
            if (estado.booksHeld) {
                CerrarDbfMaestroContrib(gCarpetaRut, 0);
                gRutContribuyenteFmt.clear();
                if (rehusada())
                    continue;
                return;
            }
            CerrarTodasDbf();
            unloadMainWindow();
            vt::msg::endProgram();
            return;
        }
        if (!vt::exchange::prepareSenderIdentity(2)) {
            vt::msg::MsgBox(
                QStringLiteral("El archivo de configuración para envíos por Internet se encuentra corrupto.")
                    + QLatin1Char('\n') + QStringLiteral("Consulte a su proveedor."),
                Buttons::Ok, Icon::Critical, kTitulo);
            unloadMainWindow();
            vt::msg::endProgram();
            return;
        }
        // 12, 13. One repair per opening; a second failure ends as a failed repair.
        bool reparada = false;
        int16_t modo = 0;
        for (;;) {
            double numero = 0;
            int16_t resultado = 0;
            PreparaBasesPeriodo(ruta, numero, resultado);
            if (resultado != -1) {
                modo = 0;
                break;
            }
            numErr = static_cast<int16_t>(numero);
            if (reparada && numErr != 3000 && numErr != 3051 && numErr != 3078 && !vt::shell::openingHeld(numErr)
                && !vt::shell::layoutRefused()) {
                endWithFailedRepair(numErr, QStringLiteral("No fue posible abrir la base de datos del Formulario 29."));
                return;
            }
            modo = EvaluaErrorApertura(ruta, false, numErr);
            if (modo != vt::shell::kPrepareAgain)
                break;
            reparada = true;
        }
        if (modo == vt::shell::kBackToWindow) {
            CerrarDbfMaestroContrib(gCarpetaRut, 0);
            if (rehusada())
                continue;
            return;
        }
        if (modo != 0)
            return;
        // 14, 15.
        LlenaSeccionesF29();
        cmbForm29_->setCurrentIndex(0);
        // The driver may already show section 1 of this period: it is not built twice.
        const QString primera = vt::f29::pageWindowName(1, gMesTrabajo, gAnoTrabajo);
        if (!(gPaginaF29 == 1 && curFrm_ && curFrm_->objectName() == primera)) {
            CierraPaginaF29();
            gPaginaF29 = -1;
            cmbForm29_Click();
        }
        fitToPeriod();
        // Opened on a read the hold refused: the period is not the month's; it is closed again.
        if (parada->met()) {
            CierraPaginaF29();
            gRsF29.close();
            vt::db::Error ignorado;
            vt::f29::f29AliasManager().closeAlias(gAliasF29, ignorado);
            CerrarDbfMaestroContrib(gCarpetaRut, 0);
            gRutContribuyenteFmt.clear();
            if (rehusada())
                continue;
            return;
        }
        parada.reset();
        showFiguresBehind();
        // Figures the opening could not store never wrote the month's UTM: they are no change of
        // parameters, and the next opening that stores them compares them.
        if (!vt::feed::openMonthBehindBooks() && !vt::f29::recalculationPending())
            vt::shell::checkUtmChange();
        // 16-18. Files the import assistant left ready.
        if (!RevisaArchivosImportador(gCarpetaRut, 3, gAnoTrabajo))
            return;
        if (!vt::fs::isFile(gSesionLibros.sRutaDefinicion)) {
            vt::msg::MsgBox(QStringLiteral("Antes de importar debe configurar el asistente contador, luego vuela a "
                                           "seleccionar el contribuyente"),
                            Buttons::Ok, Icon::Exclamation, kTitulo);
            return;
        }
        vt::exchange::showImportProgress();
        // The month's book totals were taken before the injection: taken again, so the form
        // carries the injected documents.
        if (gTipoUltimoArchivoInyectado != 0) {
            AbreDefinicionAnio(true);
            ActualizaF29DesdeLibros(true);
        }
        openInjectedBook();
        return;
    }
}

void MdiMain::openInjectedBook()
{
    // The book of the last kind injected since the program started, then the whole form.
    struct LibroInyectado {
        int16_t tipo;
        const char* comando;
    };
    static constexpr LibroInyectado kLibros[] = {{9, "menVta"},  {10, "menRem"}, {11, "menRet"}, {12, "menCom"},
                                                 {13, "menVta"}, {14, "menVta"}, {15, "menVta"}, {16, "menVta"}};
    bool avisado = false;
    for (const LibroInyectado& l : kLibros)
        if (l.tipo == gTipoUltimoArchivoInyectado)
            avisado = bookCommand(QString::fromLatin1(l.comando));
    // The book command has just recalculated with the warnings: with them again, each would show twice.
    recalculate(!avisado);
}

// --- closing ---------------------------------------------------------------------------------

void MdiMain::Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    CierraPaginaF29();
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        delete sub;
    vt::shell::closeSession();
}

void MdiMain::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
}

// --- commands --------------------------------------------------------------------------------

bool MdiMain::openWindow(const QString& name)
{
    const auto& w = vt::session::routines().windows;
    const auto it = w.find(name);
    if (it == w.end() || !it->second)
        return false;
    it->second();
    return true;
}

vt::session::ImportProgress* MdiMain::importProgress() { return &frmImportacion::instancia(); }

bool MdiMain::recalculate(bool mensajes) { return RecalculaF29(0, -1, mensajes ? -1 : 0); }

void MdiMain::refreshSection()
{
    if (!curFrm_)
        return;
    // Through the property, so that the page's own label hears the change.
    if (auto* reca = curFrm_->findChild<QLabel*>(QStringLiteral("ReCa")))
        reca->setProperty("text", reca->text().isEmpty() ? QStringLiteral(" ") : QString());
}

void MdiMain::menestado_Click(int16_t index)
{
    if (gRsF29.isOpen() && gRsF29.moveFirst() && gRsF29.edit()) {
        gRsF29.setValue(QStringLiteral("ESTADO"), QString::number(index));
        gRsF29.update();
    }
    // What is printed or filed from now on is what the month holds.
    vt::f29::keepDeclarationFigures();
    FijaEstadoDeclaracion(index);
}

bool MdiMain::bookCommand(const QString& id)
{
    AbreDefinicionAnio(true);
    if (gSesionLibros.bDefinicionAbierta == 0)
        return false;
    if (gRegimen14Bis == 1) {
        AvisoRegimen14Bis(1);
        return false;
    }
    double uf = 0;
    if (id == QLatin1String("menRem") && (!UFPeriodo(gAnoTrabajo, gMesTrabajo, uf) || uf == 0)) {
        vt::msg::beep();
        vt::msg::MsgBox(
            QStringLiteral("El valor de la 'U.F. último día' para el mes al cual está ingresando NO puede "
                           "ser igual a CERO. Seleccione 'Parámetros' desde el menú 'Opciones' e ingrese el "
                           "valor de la U.F."),
            Buttons::Ok, Icon::Exclamation, kTitulo);
        return false;
    }
    const vt::msg::BusyCursor busy;
    // The menu opens a book on its first tab, the sales book offering every activity: start values
    // a Form 29 dialog left for an opening of its own that did not happen must not reach this one.
    if (id == QLatin1String("menCom"))
        vt::session::dialogProperties(QStringLiteral("LibCom"))[QStringLiteral("nIdTabIni")] = 30;
    else if (id == QLatin1String("menVta"))
        vt::feed::setSalesBookStart();
    // One hold stops the whole work: the step that met it has told it, naming the file, and left the
    // month marked; the steps after it would only meet it again.
    const quint64 rechazadas = vt::feed::refusedWorks();
    const auto rechazado = [rechazadas] { return vt::feed::refusedWorks() != rechazadas; };
    // A book not shown, its list unread, has told it once: nothing of it goes to the month.
    const quint64 librosNoMostrados = vt::books::bookOpeningsRefused();
    openWindow(QString::fromLatin1(menuItem(id)->needs).mid(2));
    if (rechazado() || vt::books::bookOpeningsRefused() != librosNoMostrados)
        return true;
    // After the purchases or sales book the sales detail is reloaded and the form recalculated
    // once more with its warnings; warning here as well would show each of them twice.
    const bool recargaVentas = id == QLatin1String("menCom") || id == QLatin1String("menVta");
    // A month behind its books is fed from every book, as the recalculation alone would feed it.
    vt::f29::feedAndRecalculate(vt::feed::openMonthBehindBooks(), -1, recargaVentas ? 0 : -1);
    if (rechazado())
        return true;
    refreshSection();
    if (recargaVentas && !vt::f29::recalculationPending() && !vt::feed::openMonthBehindBooks())
        RecargaVentasF29();
    return true;
}

void MdiMain::HabilitaMenus(bool enabled)
{
    tlbMenuIva_->setEnabled(enabled);
    for (const char* id : {"menAbrir", "menAsistente", "menEstados", "menRelacion", "menEntDir", "menRecParcial",
                           "menRecVert", "menDatosContrib", "menIndexar", "menCierre", "menNOL", "menImprimirIVAYOTROS",
                           "menOption", "menInternet", "menAyuda"}) {
        const QString name = QString::fromLatin1(id);
        ruleEnabled_[name] = enabled;
        applyAvailability(name);
    }
}

void MdiMain::toggleNotice(const QString& id, const QString& setting)
{
    const int16_t valor = LeeConstanteContribProd(setting);
    QAction* a = command(id);
    const bool marcar = valor != 1 && valor != 99;
    a->setChecked(marcar);
    Constante_CP().Actualizar(gIdContribuyente, gIdProducto, setting,
                              marcar ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("INTEGER"));
}

void MdiMain::menIndexar_Click()
{
    if (QAction* calc = command(QStringLiteral("tlbMenuIva:Calculadora")))
        calc->setEnabled(false);
    {
        // The progress window: modeless, painted once before the work starts.
        QDialog repair(this);
        repair.setObjectName(QStringLiteral("Repair"));
        repair.setWindowTitle(QStringLiteral("Base de Datos Vantorel"));
        auto* texto1 = new QLabel(QStringLiteral("   Reparando Base de Datos Vantorel..."), &repair);
        auto* texto2 = new QLabel(QStringLiteral("   Espere un momento por favor, este proceso puede demorar algunos "
                                                 "segundos..."),
                                  &repair);
        texto2->setWordWrap(true);
        auto* prsRepair = new QProgressBar(&repair);
        prsRepair->setObjectName(QStringLiteral("prsRepair"));
        prsRepair->setRange(0, 100);
        auto* capas = new QVBoxLayout(&repair);
        capas->addWidget(texto1);
        capas->addWidget(texto2);
        capas->addWidget(prsRepair);
        repair.show();
        QApplication::processEvents();
        const vt::msg::BusyCursor busy;
        prsRepair->setValue(0);
        const QString ruta = vt::shell::periodF29Path();
        gRsF29.close();
        gGestorBDF29.reset();
        prsRepair->setValue(2);
        vt::db::Error err;
        QString informe;
        const bool ok = vt::shell::repairF29File(ruta, err, &informe);
        // The period comes back whatever the repair did.
        gGestorBDF29 = std::make_unique<vt::db::AliasManager>();
        vt::db::Error abre;
        const QString existente = vt::fs::findFile(ruta);
        gGestorBDF29->openAlias(existente.isEmpty() ? vt::fs::nativePath(ruta) : existente, gAliasF29, abre, true);
        abre.clear();
        gRsF29 = vt::f29::f29Database().openEditable(
            QStringLiteral("SELECT * FROM F29_") + vt::f29::workingMonthTwoDigits(), abre);
        if (gRsF29.isOpen() && gRsF29.eof()) {
            AgregaRegistroF29Mes();
            gRsF29.moveFirst();
        }
        if (!ok)
            vt::msg::MsgBox(QStringLiteral("Se ha detectado el Error ") + QString::number(err.number)
                                + QStringLiteral(" : '") + err.text + QStringLiteral("'"),
                            Buttons::Ok, Icon::Critical, kTitulo);
        else if (!informe.isEmpty())
            vt::msg::MsgBox(informe, Buttons::Ok, Icon::Information, kTitulo);
        if (!gRutContribuyenteFmt.isEmpty() && gRsF29.isOpen() && !gRsF29.eof()) {
            prsRepair->setValue(10);
            recalculate(true);
            prsRepair->setValue(100);
            repair.hide();
            gRsF29.moveFirst();
            FijaEstadoDeclaracion(static_cast<int16_t>(gRsF29.value(QStringLiteral("ESTADO")).toDouble()));
            MuestraMontoAPagar(gRsF29.value(QStringLiteral("ndc91")).toDouble());
            const int16_t actual = gPaginaF29;
            gPaginaF29 = -1;
            if (actual > 0)
                cmbForm29_->setCurrentIndex(actual - 1);
            cmbForm29_Click();
        }
    }
    applyAvailability(QStringLiteral("tlbMenuIva:Calculadora"));
}

void MdiMain::memParam_Click()
{
    vt::msg::showModal<frmParamNew>();
    CargaValoresTributarios();
    HabilitaSegunUTM();
    // The same comparison as at the opening: a changed UTM of the month or the next one warns,
    // recalculates and stores the new values.
    if (vt::shell::checkUtmChange())
        refreshSection();
}

void MdiMain::menAsistente1()
{
    // The assistant rewrites the definitions database: it must not be open under "DefL" meanwhile.
    vt::db::Error err;
    if (gGestorBD)
        gGestorBD->closeAlias(QStringLiteral("DefL"), err);
    gNumErrBD = err.number;
    gDesErrBD = err.text;
    gSesionLibros.bDefinicionAbierta = 0;
    vt::session::fillSetupContext();
    // By its name, as the period opening below this window opens it: the assistant has one way in.
    openWindow(QStringLiteral("frmWizard"));
    // Without the notice: the request that found the year's definitions missing has shown it and
    // brought the user here. With True, a definitions file still missing after the assistant
    // (not installed, or cancelled) would warn and run the assistant again without end.
    AbreDefinicionAnio(false);
    const vt::msg::BusyCursor busy;
    // The period's tax values first: the month is then fed and recalculated in one work.
    CargaValoresTributarios();
    vt::f29::feedAndRecalculate(true, -1, -1);
    if (QAction* a = command(QStringLiteral("menConsistente")))
        a->setText(QStringLiteral("Consistente"));
}

bool MdiMain::showAviso14Bis() { return openWindow(QStringLiteral("Dbx29")); }

void MdiMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The window keeps the size of the period's form; only minimising is left alone.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        setWindowState(Qt::WindowNoState);
        fitToPeriod();
    }
}

void MdiMain::exchangeCommand(const QString& id)
{
    if (!UsaWebBuff()) {
        vt::msg::beep();
        vt::msg::MsgBox(
            QStringLiteral("Usted dispone de la aplicación BV-NOL Cliente, por lo tanto no debería requerir "
                           "conexión a través de Internet. Si a pesar de lo anterior desea establecer "
                           "conexión con Internet, basta con que marque la opción 'Conexión con Internet' "
                           "dentro del Menú 'Vuz Ezoduz-QV'."),
            Buttons::Ok, Icon::Exclamation, kTitulo);
        return;
    }
    AbreDefinicionAnio(true);
    if (gSesionLibros.bDefinicionAbierta == 0)
        return;
    // The version of the definitions just opened names the packages.
    int16_t version = 0;
    if (VersionDefinicion(vt::books::aliasDatabase(QStringLiteral("DefL")), version))
        gVersionDefinicion = (QStringLiteral("000") + QString::number(version)).right(3);
    if (id == QLatin1String("menConfig")) {
        vt::msg::showModal<IntEmpaq>();
        return;
    }
    // Only the data packages of the open taxpayer and period are offered.
    const QString filtro = QStringLiteral("Zip Brelvant (*.zbv)|") + gRutContador + QLatin1Char('.') + gRutEmpresaWeb
                           + QLatin1Char('.') + QString::number(gAnoTrabajo) + QLatin1Char('.')
                           + QStringLiteral("%1").arg(gMesTrabajo, 2, 10, QLatin1Char('0')) + QStringLiteral("*.zbv");
    HabilitaMenus(false);
    vt::exchange::showReceivedFiles(filtro, QStringLiteral("Seleccionar Archivo de Datos"), 45, QStringLiteral("IVA"));
    vt::f29::feedAndRecalculate(true, -1, -1);
    refreshSection();
    HabilitaMenus(true);
}

void MdiMain::Generar_Click()
{
    vt::output::makeSubmissionFolders();
    gEstadoGeneraF29 = 1;
    // The dialog files the upload file it generated before it names it.
    openWindow(QStringLiteral("IntVav"));
}

namespace {
// Commands before which the amount being typed on the page is stored, and those after which the
// page gets the focus back.
bool commitsTypedAmount(const QString& id)
{
    static const QStringList ids{
        QStringLiteral("menCierre"),     QStringLiteral("menDatosContrib"),    QStringLiteral("tlbMenuIva:Empresa"),
        QStringLiteral("menhtml"),       QStringLiteral("tlbMenuIva:VerHTML"), QStringLiteral("menIndexar"),
        QStringLiteral("menRecParcial"), QStringLiteral("menRecVert"),         QStringLiteral("tlbMenuIva:ReCalc")};
    return ids.contains(id);
}
bool recalculatesMonth(const QString& id)
{
    static const QStringList ids{QStringLiteral("menCierre"), QStringLiteral("menRecParcial"),
                                 QStringLiteral("menRecVert"), QStringLiteral("tlbMenuIva:ReCalc")};
    return ids.contains(id);
}
bool givesFocusBack(const QString& id)
{
    static const QStringList ids{QStringLiteral("memParam"),        QStringLiteral("menCierre"),
                                 QStringLiteral("menDatosContrib"), QStringLiteral("menIndexar"),
                                 QStringLiteral("menPrinter"),      QStringLiteral("menRecParcial"),
                                 QStringLiteral("menRecVert")};
    return ids.contains(id)
           || (id.startsWith(QLatin1String("tlbMenuIva:")) && id != QLatin1String("tlbMenuIva:Calculadora"));
}
// Commands that show, print, file or carry the open month's figures without recalculating it first
// (the recalculation feeds a month behind its books itself).
bool readsMonthFigures(const QString& id)
{
    static const QStringList ids{QStringLiteral("menPrinter"), QStringLiteral("menPrinterNOL"),
                                 QStringLiteral("menIVAExp"),  QStringLiteral("mnuDecProc"),
                                 QStringLiteral("Generar"),    QStringLiteral("tlbMenuIva:VavUpload"),
                                 QStringLiteral("menRecep"),   QStringLiteral("TGrenlo")};
    return ids.contains(id);
}
} // namespace

void MdiMain::commandTriggered(const QString& id, void (*run)(MdiMain&, const QString&))
{
    auto recalculoActivo = [this] {
        QAction* a = command(QStringLiteral("tlbMenuIva:ReCalc"));
        return a && a->isEnabled();
    };
    // A leave the page refused (the month could not be fed from its books) has told why: a command
    // that feeds or recalculates the month would meet the same refusal.
    if (commitsTypedAmount(id) && recalculoActivo() && !ConfirmaCampoF29(gPaginaF29) && recalculatesMonth(id))
        return;
    // A month behind its books is fed from them before anything of it is read, or the command does
    // not run: the feed's box has told why, and nothing is shown, stored or filed from stale figures.
    if (readsMonthFigures(id) && !vt::f29::monthFiguresCurrent())
        return;
    if (run)
        run(*this, id);
    if (givesFocusBack(id) && recalculoActivo())
        DevuelveFocoF29(gPaginaF29, id == QLatin1String("memParam") || id == QLatin1String("tlbMenuIva:Parametros"));
}

bool MdiMain::ConfirmaCampoF29(int16_t seccion)
{
    if (!curFrm_ || !vt::f29::commitsBeforeCommand(seccion, gCampoF29.Indice, gMesTrabajo, gAnoTrabajo))
        return true;
    QMetaObject::invokeMethod(curFrm_, "tnoMonto_LostFocus", Q_ARG(int, gCampoF29.Indice));
    // The leave feeds a month behind its books (or half recalculated) first: still behind, it refused.
    return !vt::feed::openMonthBehindBooks() && !vt::f29::recalculationPending();
}

void MdiMain::DevuelveFocoF29(int16_t seccion, bool trasParametros)
{
    if (!curFrm_)
        return;
    auto celda = [this](int i) { return curFrm_->findChild<TextNumero*>(QStringLiteral("tnoMonto(%1)").arg(i)); };
    int destino = gCampoF29.Indice;
    if (trasParametros && seccion == 7) {
        if (!curFrm_->isEnabled())
            return;
        destino = 0;
    } else {
        TextNumero* actual = celda(destino);
        destino = vt::f29::refocusCell(seccion, destino, actual && actual->isEnabled(), gMesTrabajo, gAnoTrabajo);
    }
    // A cell that cannot take the focus is passed over.
    if (TextNumero* c = destino >= 0 ? celda(destino) : nullptr; c && c->isEnabled())
        c->setFocus();
}

void MdiMain::Commands::printForm(MdiMain& w, const QString&)
{
    // The print menu and the dispatcher read the kind and section of the last print command: a
    // book or Form 50 print before must not decide what this one prints.
    gSeccionImpresora = QStringLiteral("F29");
    gTipoImpresion = 0;
    if (!vt::shell::form29PrintChecks())
        return;
    // A recalculation that failed has shown its own messages.
    if (!w.recalculate(true))
        return;
    w.refreshSection();
    w.openWindow(QStringLiteral("PrtMenu"));
}

void MdiMain::Commands::exporterRefund(MdiMain&, const QString&)
{
    if (!ValidaDatosContribuyente())
        return;
    // The statement prints on the printer as it stands.
    gTipoImpresion = 0;
    gPapelCarta = false;
    gOmiteOrientacion = true;
    vt::msg::beep();
    vt::msg::MsgBox(
        QStringLiteral("IMPORTANTE : A través de esta opción, el producto genera una Solicitud de Devolución de IVA "
                       "Exportadores, en términos sugeridos, es decir, es responsabilidad del Usuario depurar "
                       "algunas cifras de la Declaración Jurada. Tal es el caso de los Remanentes provenientes de "
                       "períodos en que no hayan existido ventas internas ni exportaciones. Además, para ciertas "
                       "solicitudes de devolución de IVA Exportadores, como por ejemplo, cuando existan ventas "
                       "internas y externas de Licores, Vinos, etc., junto a otros productos, la Solicitud sugerida "
                       "no le servirá, por lo que deberá confeccionarla manualmente."),
        Buttons::Ok, Icon::Exclamation);
    vt::msg::showModal<Dbx14>();
}

void MdiMain::Commands::printBooks(MdiMain& w, const QString&)
{
    if (!vt::fs::isFile(gSesionLibros.sRutaDefinicion)) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("No se ha encontrado la Definición Cliente/Contador del año ")
                            + QString::number(gAnoTrabajo)
                            + QStringLiteral(" necesaria para poder ingresar al módulo solicitado. Recuerde que "
                                             "este proceso puede ser realizado seleccionando la opción 'Asistente "
                                             "de Definición Cliente/Contador...' desde el menú 'Contribuyente'."),
                        Buttons::Ok, Icon::Exclamation, kTitulo);
        return;
    }
    gSeccionImpresora = QStringLiteral("NOL");
    gTipoImpresion = 1;
    w.openWindow(QStringLiteral("FrmImpresion"));
}

void MdiMain::Commands::mailFiles(MdiMain&, const QString&)
{
    // The mailing window's properties for the open taxpayer and working period.
    const QString mes = QStringLiteral("%1").arg(gMesTrabajo, 2, 10, QLatin1Char('0'));
    const QString anio = QString::number(gAnoTrabajo);
    vt::exchange::SendFileProperties p;
    p.cArchivosGenerados = 0;
    p.cCaption = QStringLiteral("Envío por Email de Archivo de Upload y Form 29 en formato HTML");
    p.cForm = QStringLiteral("Form 29");
    p.cDirEnvio = QStringLiteral("BVFORM29/") + anio + QLatin1Char('/') + mes;
    // Where the generation command leaves the upload copy and the HTML output its page.
    p.cPathFileNameUpload = vt::output::submissionCopyPath();
    p.cPathFileNameHTML = vt::printing::f29HtmlPath();
    p.cNameFileHTML = QStringLiteral(".F29.") + mes + QLatin1Char('.') + anio + QStringLiteral(".htm");
    vt::exchange::showFileSending(p);
}

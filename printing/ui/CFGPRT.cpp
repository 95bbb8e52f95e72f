// The print layout window of the pre-printed Form 29 pages (1 front, 2 back): the page's stored layout (the
// taxpayer's, else the general one, else the initial positions) in the layout preview, buttons that reload
// each of them, and on closing after a print the question of how to store the layout. Its rules are in
// printing/form29/FormLayouts.h.

#include "printing/ui/CFGPRT.h"

#include "form29/feed/ActivitySales.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/Database.h"
#include "platform/folders/Folders.h"
#include "platform/msg/Messages.h"
#include "platform/print/Printers.h"
#include "printing/form29/FormLayouts.h"
#include "printing/form29/ItemLists.h"
#include "printing/page/PrintJob.h"
#include "printing/page/PrinterSettings.h"
#include "printing/page/PrtWin.h"
#include "printing/page/Prtwin32.h"
#include "printing/ui/PreviewCFG.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Divisor from the design units of the window to pixels; the integer division drops the remainder,
// so 10100 / 15 gives 673.
constexpr int kTwip = 15;
// The window built last, handed out by current(). It is not an owning pointer.
CFGPRT* abierta = nullptr;

QString titulo(const char* cual)
{
    return QStringLiteral("Impresion Formulario 29 / Configuración : ") + QString::fromUtf8(cual) + QLatin1Char(' ');
}

void errorCritico(int numero, const QString& texto)
{
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(numero) + QStringLiteral(": ") + texto,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

} // namespace

// Builds the controls but loads no page. Carga_Cfgprt has to follow: it chooses the page and
// installs the code list that the buttons and GrabarDatREP work on.
CFGPRT::CFGPRT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CFGPRT"));
    setWindowTitle(QStringLiteral("Configuración de Impresión"));
    CFG1 = new PreviewCFG(this);
    CFG1->move(0, 0);
    CFG1->resize(CFG1->minimumSize());
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->move(4, 10100 / kTwip);
    Label1 = new QLabel(QStringLiteral("Cargar Configuración"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 14, 140, 20);
    // The three load buttons are children of Frame1, so their rectangles count from the frame's
    // corner, not the window's.
    auto boton = [this](const char* nombre, const QString& texto, QRect r) {
        auto* b = new QPushButton(texto, Frame1);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(r);
        return b;
    };
    CmdPersonal = boton("CmdPersonal", QStringLiteral("Configuración Personalizada."), QRect(150, 10, 200, 28));
    CmdGeneral = boton("CmdGeneral", QStringLiteral("Configuración General."), QRect(356, 10, 170, 28));
    CmdInicial = boton("CmdInicial", QStringLiteral("Configuración por Defecto"), QRect(532, 10, 190, 28));
    Frame1->resize(730, 46);
    CmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    // Works out to x = 670 + 120 = 790 and y = 673 + 12 = 685, to the right of the frame, which
    // ends at 4 + 730 = 734.
    CmdCerrar->setGeometry(QRect(10050 / kTwip + 120, 10100 / kTwip + 12, 110, 30));
    // The height is 673 + 56 = 729, which leaves 10 pixels under the frame (673 + 46 = 719).
    // Moving the frame means changing this sum too.
    setFixedSize(CFG1->minimumSize().width(), 10100 / kTwip + 56);
    connect(CmdPersonal, &QPushButton::clicked, this, [this] { cargaGuardada(true); });
    connect(CmdGeneral, &QPushButton::clicked, this, [this] { cargaGuardada(false); });
    connect(CmdInicial, &QPushButton::clicked, this, [this] { CmdInicial_Click(); });
    // reject() ends in done(), so this button also goes through the question about storing the
    // layout.
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { reject(); });
    connect(CFG1, &PreviewCFG::printRequested, this, [this] { imprime(); });
    abierta = this;
}

CFGPRT::~CFGPRT()
{
    // A window built later may have taken the pointer over; destroying the older one must not
    // clear it.
    if (abierta == this)
        abierta = nullptr;
}

CFGPRT* CFGPRT::current() { return abierta; }

// Depends on Pagina and on the working year and month, so Pagina must be set before any lookup,
// load or save.
QString CFGPRT::plantilla() const { return vt::printing::plantillaPaginaF29(Pagina, gAnoTrabajo, gMesTrabajo); }

// Makes the preview load again from ReportPath, SectionIndex and Formu; these are filled in first,
// since changing them alone does not call the load. A failure is shown here, so callers need not
// report it.
bool CFGPRT::recarga()
{
    vt::report::ReportError error;
    if (CFG1->carga(error))
        return true;
    errorCritico(error.number, error.description);
    return false;
}

// Starts from a new code list filled with the items of the page, and takes nothing from the
// database.
void CFGPRT::cargaInicial()
{
    CFG1->ReportPath = vt::folders::programFolder() + QStringLiteral("/../PAR/") + plantilla();
    CFG1->SectionIndex = 2;
    CFG1->Formu.Codigos = std::make_shared<ListCod>();
    if (Pagina == 1)
        CargaItemsAnversoF29(*CFG1->Formu.Codigos);
    else
        CargaItemsReversoF29(*CFG1->Formu.Codigos);
    recarga();
}

void CFGPRT::Carga_Cfgprt(int16_t pagina)
{
    // True when HTML is the only output asked for, in which case the layout may not be needed.
    const bool soloHtml = gSalidaPrtMenu.chkImprimir != 1 && gSalidaPrtMenu.chkGeneraHTML == 1;
    if (pagina == 1) {
        Pagina = 1;
        if (TipoIngresoLibroSesion(40) == 0) {
            // Comes before the HTML-only return, so that output gets the refreshed sales as well.
            vt::feed::refreshActivitySales();
            if (soloHtml)
                return;
        }
    } else {
        if (soloHtml)
            return;
        Pagina = 2;
    }
    // A new list, so no code of a page loaded earlier stays among those of this one.
    CFG1->Formu.Codigos = std::make_shared<ListCod>();
    vt::db::Database db;
    vt::db::Error err;
    // A database that can't be opened is not reported here: the page falls back to the initial
    // positions. cargaGuardada, in contrast, shows the error.
    if (!AbreFormImp(db, err)) {
        cargaInicial();
        return;
    }
    const QString archivo = plantilla();
    // An empty result with err ok means there is no such layout; a set err means the search
    // failed. The general layout is looked up only in the first case.
    auto fila = vt::printing::findLayout(db, gRutContribuyenteFmt, archivo, err);
    if (err.ok() && fila) {
        setWindowTitle(titulo("PERSONALIZADA"));
    } else if (err.ok()) {
        fila = vt::printing::findLayout(db, vt::printing::kDuenoGeneral, archivo, err);
        if (err.ok() && fila)
            setWindowTitle(titulo("GENERAL"));
    }
    // A failed search stops here and is not taken for a missing layout, which would show the
    // initial positions as if nothing were stored.
    if (!err.ok())
        return errorCritico(err.number, err.text);
    if (!fila) {
        setWindowTitle(titulo("INICIAL"));
        cargaInicial();
        return;
    }
    // Only the front page's loader takes the working year and month.
    const bool ok = Pagina == 1
                        ? CargaConfigCodigosANV(db, fila->id, *CFG1->Formu.Codigos, gAnoTrabajo, gMesTrabajo, err)
                        : CargaConfigCodigosREV(db, fila->id, *CFG1->Formu.Codigos, err);
    if (!ok)
        return errorCritico(err.number, err.text);
    // The row's settings (CargaConfigGeneralREP).
    CFG1->ReportPath = vt::folders::programFolder() + QStringLiteral("/../PAR/") + fila->archivo;
    CFG1->SectionIndex = 2;
    CFG1->Formu.FontSize = fila->tamano;
    CFG1->Formu.Fuente = fila->fuente;
    CFG1->Formu.MargenDer = fila->mrgDer;
    CFG1->Formu.MargenIzq = fila->mrgIzq;
    recarga();
}

// Loads exactly the layout asked for, with no fallback from personal to general. Unlike
// Carga_Cfgprt it keeps the current code list and has the stored positions loaded into it.
void CFGPRT::cargaGuardada(bool personal)
{
    vt::db::Database db;
    vt::db::Error err;
    if (!AbreFormImp(db, err))
        return errorCritico(err.number, err.text);
    const auto fila =
        vt::printing::findLayout(db, personal ? gRutContribuyenteFmt : vt::printing::kDuenoGeneral, plantilla(), err);
    if (!err.ok())
        return errorCritico(err.number, err.text);
    // Nothing has been changed yet, so the layout on screen stays as it is after the message.
    if (!fila) {
        vt::msg::MsgBox(personal ? QStringLiteral("No existe configuración Personalizada para ser cargada")
                                 : QStringLiteral("No existe configuración General para ser cargada"),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        return;
    }
    if (!vt::printing::loadStoredPositions(db, fila->id, Pagina, *CFG1->Formu.Codigos, err))
        return errorCritico(err.number, err.text);
    // Title, font and margins change only once the positions have loaded; an earlier return leaves
    // those of the previous layout.
    setWindowTitle(titulo(personal ? "Personalizada" : "GENERAL"));
    CFG1->ReportPath = vt::folders::programFolder() + QStringLiteral("/../PAR/") + fila->archivo;
    CFG1->SectionIndex = 2;
    CFG1->Formu.FontSize = fila->tamano;
    CFG1->Formu.Fuente = fila->fuente;
    CFG1->Formu.MargenDer = fila->mrgDer;
    CFG1->Formu.MargenIzq = fila->mrgIzq;
    recarga();
}

void CFGPRT::CmdInicial_Click()
{
    setWindowTitle(titulo("INICIAL"));
    // The entries are changed in place: the list keeps its codes and only their positions are
    // overwritten.
    for (const auto& c : *CFG1->Formu.Codigos) {
        c->Izq = -1;
        c->Arriba = -1;
    }
    // Of the page settings only the margins are reset; font, size and report path remain those
    // loaded before.
    CFG1->Formu.MargenDer = 500;
    CFG1->Formu.MargenIzq = 500;
    recarga();
}

void CFGPRT::GrabarDatREP(int16_t tipo)
{
    vt::db::Database db;
    vt::db::Error err;
    if (!AbreFormImp(db, err)) {
        vt::msg::MsgBox(QString::number(err.number) + QStringLiteral(" , ") + err.text);
        return;
    }
    // Must precede saveLayout, which is given Formu and so stores what the code list holds at that
    // moment.
    CFG1->ActualizaCodigos();
    if (!vt::printing::saveLayout(db, tipo, gRutContribuyenteFmt, plantilla(), CFG1->Formu, err))
        errorCritico(err.number, err.text);
}

void CFGPRT::imprime()
{
    // The page as shown, moved by the calibration measured for the printer; only a page that came
    // out marks the declaration printed.
    // The sheet is legal size: shrunk onto letter its figures would miss their boxes.
    auto& servicio = vt::print::service();
    // The size in use is remembered because the next call changes it merely to learn whether the
    // printer accepts the sheet; it is put back before printing.
    const int16_t papel = servicio.info().paperSize;
    if (!servicio.setPaperSize(5)) {
        int16_t codigo = -8;
        MensajeEstadoImpresora(codigo);
        return;
    }
    servicio.setPaperSize(papel);
    CalibracionImpresora calibracion;
    LeeCalibracion(servicio.currentPrinter(), calibracion);
    const QString titulo =
        Pagina == 1 ? QStringLiteral("Formulario 29 Anverso") : QStringLiteral("Formulario 29 Reverso");
    // The flag is set only when this returns true, so a failed print leaves it as it was.
    if (CFG1->core().imprime(titulo, CmATwips(calibracion.DeltaX), CmATwips(calibracion.DeltaY))) {
        gImpresoOGenerado = true;
        return;
    }
    // With no reason recorded, the print ends without a message.
    if (const QString motivo = servicio.lastFailure(); !motivo.isEmpty())
        vt::printing::reportPrintFailure(motivo);
}

void CFGPRT::done(int r)
{
    // After a print the layout may be stored; the save dialog calls GrabarDatREP.
    if (gSalidaPrtMenu.chkImprimir == 1) {
        // The handler is looked up by name; when it is not registered, or is empty, the window
        // closes without asking.
        const auto& ventanas = vt::session::routines().windows;
        if (const auto it = ventanas.find(QStringLiteral("MsgImpFORM29")); it != ventanas.end() && it->second)
            it->second();
    }
    // Comes last so that the window is still open while the question runs, and current() can reach
    // it and its preview for saving.
    QDialog::done(r);
}

// The small windows of the main window: the regional notation (CFGREG), the host of the parameter control
// (frmParamNew), the about box, the fixed notices and the error and warning windows. Its rules are in
// shell/Notices.h and ProcessedDeclarations.h.

#include "shell/ui/SmallWindows.h"

#include "admin/AdminDb.h"
#include "admin/TaxValues.h"
#include "admin/ui/ParamControl2018.h"
#include "common/SystemFiles.h"
#include "platform/folders/Folders.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "printing/FormPrinters.h"
#include "session/F29State.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "shell/Notices.h"
#include "shell/ProcessedDeclarations.h"
#include "shell/ShellState.h"
#include "shell/WebPages.h"
#include "shell/ui/SetupWizard.h"
#include "shell/ui/frmConsolidacion.h"
#include "shell/ui/frmIvaProIrre.h"

#include <QCheckBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QStyle>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds a set of small dialogs in code: each constructor creates its widgets, gives them object
// names and wires its buttons. Notice texts and the maker's details are read from the shell
// functions, while choices leave through stored settings and session globals. Two kinds of window
// keep an open flag for the rest of the program: a notice raises its flag when built, the error
// window when muestra() fills it, and their destructors lower it again. registerShellWindows()
// puts the openers in the session's window table, so it has to run before any code looks those
// names up.
CFGREG::CFGREG(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CFGREG"));
    setWindowTitle(QStringLiteral("Configuración Regional"));
    auto* titulo = new QLabel(QStringLiteral("Configuración Regional"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    auto* texto = new QLabel(
        QStringLiteral("Seleccione la forma de notación decimal que utiliza su sistema para trabajar."), this);
    texto->setObjectName(QStringLiteral("Label3"));
    // The labels contain accented letters and are decoded as UTF-8; the examples below are plain
    // ASCII, for which Latin-1 is enough.
    const char* const rotulos[2] = {"Configuración con \".\" como separador de miles y \",\" como separador decimal.",
                                    "Configuración con \",\" como separador de miles y \".\" como separador decimal. "};
    const char* const ejemplos[2] = {" Ejemplo 15.000.000,00", " Ejemplo 15,000,000.00"};
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(texto);
    // Index 0 is the notation with the point for thousands, index 1 the one with the comma; the
    // initial tick and Command1_Click both rely on this order. The two buttons share the dialog as
    // parent, so Qt lets only one be ticked at a time.
    for (int i = 0; i < 2; ++i) {
        opciones_[i] = new QRadioButton(QString::fromUtf8(rotulos[i]), this);
        opciones_[i]->setObjectName(QStringLiteral("RBCFGREG(%1)").arg(i));
        auto* ejemplo = new QLabel(QString::fromLatin1(ejemplos[i]), this);
        ejemplo->setIndent(24);
        layout->addWidget(opciones_[i]);
        layout->addWidget(ejemplo);
    }
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("Command1"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Command2"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    layout->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, &CFGREG::Command1_Click);
    connect(cancelar, &QPushButton::clicked, this, &CFGREG::Command2_Click);
    // Only "ENG" ticks the second option. Any other stored value falls to the first, so the window
    // opens with one option ticked and Command1_Click needs no test for "nothing chosen".
    opciones_[LeeConfigRegional() == QLatin1String("ENG") ? 1 : 0]->setChecked(true);
}

void CFGREG::Command1_Click()
{
    // The notation is written only after a Yes. With any other answer the stored value stays as it
    // was, and the window closes in both cases.
    if (vt::msg::MsgBox(QStringLiteral("¿Esta seguro de grabar la configuración regional seleccionada?"),
                        vt::msg::Buttons::YesNo, vt::msg::Icon::None, QStringLiteral(" "))
        == vt::msg::Answer::Yes)
        GrabaConfigRegional(opciones_[1]->isChecked() ? QStringLiteral("ENG") : QString());
    accept();
}

// Leaves without asking and without touching the stored notation.
void CFGREG::Command2_Click() { reject(); }

// Hosts the parameter control, which does the editing itself; this window adds the help buttons
// and the close button that triggers the reload of the tax values.
frmParamNew::frmParamNew(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmParamNew"));
    setWindowTitle(QStringLiteral("Parametros"));
    control_ = new ParamControl2018(this);
    control_->setObjectName(QStringLiteral("ParamControl21"));
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    auto* libro = new QPushButton(QStringLiteral("Guía de Usuario"), this);
    libro->setObjectName(QStringLiteral("cmdLibro"));
    auto* ayuda = new QPushButton(QStringLiteral("Ayuda en Línea"), this);
    ayuda->setObjectName(QStringLiteral("cmdHelp"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(libro);
    botones->addWidget(ayuda);
    botones->addStretch();
    botones->addWidget(cerrar);
    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives the control all the extra height when the window grows, while the
    // button row keeps its own.
    layout->addWidget(control_, 1);
    layout->addLayout(botones);
    connect(cerrar, &QPushButton::clicked, this, &frmParamNew::cmdCerrar_Click);
    // Help is the installation's HTML pages; there is no help viewer to take a context number.
    const auto abreAyuda = [] {
        // The HELP folder is looked for beside the program folder, not inside it, hence the step
        // up with "..".
        vt::openHelpDocument(vt::folders::programFolder() + QStringLiteral("/../HELP/index.htm"));
    };
    // The user guide and the online help open the same page, so they share one lambda.
    connect(libro, &QPushButton::clicked, this, abreAyuda);
    connect(ayuda, &QPushButton::clicked, this, abreAyuda);
    // The product code and the taxpayer are set before ActivarControl(), so that the control
    // already has them when it is activated.
    control_->Codigo_Producto = 2;
    control_->IdContribuyenteSesion = gIdContribuyente;
    control_->ActivarControl();
}

void frmParamNew::cmdCerrar_Click()
{
    // accept() hides the window and returns here, so the reload below still runs as part of the
    // same click.
    accept();
    CargaValoresTributarios();
}

frmAcerca::frmAcerca(QWidget* parent) : QDialog(parent)
{
    const auto& d = vt::shell::makerDetails();
    setObjectName(QStringLiteral("frmAcerca"));
    setWindowTitle(QStringLiteral("Acerca de ") + QStringLiteral("Vantorel "));
    // Creates a label and gives it an object name. The name matters beyond the layout:
    // eventFilter() tells the mail label from the web labels by it.
    const auto etiqueta = [this](const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    auto* producto = etiqueta("lblProducto", QStringLiteral("Vantorel "));
    QFont grande = producto->font();
    grande.setPointSize(18);
    grande.setBold(true);
    producto->setFont(grande);
    auto* correo = etiqueta("lblCasilla", QStringLiteral("Email: ") + d.supportMail);
    auto* web = etiqueta("lblWeb", d.web);
    auto* web2 = etiqueta("lblWeb2", d.web);
    // The hand cursor and the underline only make these labels look like links; the click itself
    // is handled by the event filter installed at the end of the constructor.
    for (QLabel* l : {correo, web, web2}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: #1d4e89; text-decoration: underline;"));
    }
    auto* consultas = new QPushButton(QStringLiteral("Comentarios y Sugerencias"), this);
    consultas->setObjectName(QStringLiteral("Consultas"));
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(producto);
    layout->addWidget(etiqueta("lblVersion", QStringLiteral("Versión: ") + vt::shell::programVersion()));
    layout->addWidget(etiqueta("lblBits", QStringLiteral("[64 Bits]")));
    layout->addWidget(etiqueta("lblDireccion", QStringLiteral("Dirección: ") + d.address));
    layout->addWidget(correo);
    layout->addWidget(etiqueta("lblFono", QStringLiteral("Fono: ") + d.phone));
    layout->addWidget(web);
    layout->addWidget(web2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(consultas);
    botones->addStretch();
    botones->addWidget(aceptar);
    layout->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(consultas, &QPushButton::clicked, this, [] { vt::shell::writeToSupport(); });
    // QLabel has no clicked signal, so the dialog watches the events of these three labels. A
    // label added here without its own branch in eventFilter() would open the web page.
    correo->installEventFilter(this);
    web->installEventFilter(this);
    web2->installEventFilter(this);
}

bool frmAcerca::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of the button, whichever mouse button it is, so that one click opens one
    // mail or page and the press before it does nothing.
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only the mail label is tested by name; the other watched labels both lead to the maker's
        // web address.
        if (watched->objectName() == QLatin1String("lblCasilla"))
            vt::shell::writeToSupport();
        else
            vt::shell::openWebPage(vt::shell::makerDetails().web);
        // Returning true ends the event here, so the label does not handle the release as well.
        return true;
    }
    // Everything that is not a release goes on to the base class, which keeps painting, hovering
    // and the like working for the watched labels.
    return QDialog::eventFilter(watched, event);
}

// One class serves all the fixed notices: the name selects the text, the caption, the optional
// tick and the open flag, and is kept in name_ because the button and the destructor need it
// again.
NoticeWindow::NoticeWindow(const QString& name, QWidget* parent) : QDialog(parent), name_(name)
{
    const vt::shell::Notice n = vt::shell::notice(name);
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(n.caption));
    auto* icono = new QLabel(this);
    icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* texto = new QLabel(n.text, this);
    texto->setObjectName(QStringLiteral("Label1"));
    texto->setWordWrap(true);
    texto->setMinimumWidth(380);
    auto* fila = new QHBoxLayout;
    fila->addWidget(icono, 0, Qt::AlignTop);
    fila->addWidget(texto, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fila);
    // Without a tick in the notice's definition tick_ stays null, and YES_Click() then has nothing
    // to store.
    if (n.tick) {
        tick_ = new QCheckBox(QStringLiteral("¿ Desea que este mensaje no aparezca nuevamente ?"), this);
        // The object names differ from notice to notice: "Msg1" calls its tick chkMsg, the others
        // Mensaje. In the same way the button below is cmdAceptar in "frmMsg14" and YES elsewhere.
        tick_->setObjectName(name == QLatin1String("Msg1") ? QStringLiteral("chkMsg") : QStringLiteral("Mensaje"));
        layout->addWidget(tick_);
    }
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(name == QLatin1String("frmMsg14") ? QStringLiteral("cmdAceptar") : QStringLiteral("YES"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    layout->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, &NoticeWindow::YES_Click);
    // A notice may have no open flag, in which case the pointer is null. Where there is one, it
    // stays true for as long as this object exists, not just while the window is on screen.
    if (bool* abierto = vt::shell::noticeOpenFlag(name))
        *abierto = true;
}

NoticeWindow::~NoticeWindow()
{
    // Lowers the flag the constructor raised, found again by the same name. Doing it in the
    // destructor covers every way of closing the window, not only the button.
    if (bool* abierto = vt::shell::noticeOpenFlag(name_))
        *abierto = false;
}

void NoticeWindow::YES_Click()
{
    // An unticked box writes nothing, so it does not undo a tick stored earlier. Closing the
    // window by other means than the button does not store the tick either.
    if (tick_ && tick_->isChecked())
        vt::shell::storeNoticeTick(name_);
    accept();
}

// Builds the window with placeholder text, no icon and the detail folded; muestra() has to be
// called before it says anything useful.
frmMsg32::frmMsg32(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsg32"));
    setWindowTitle(QStringLiteral("Mensaje de Error"));
    // The order of the icons is the one muestra() selects by: 0 critical, 1 warning, 2
    // information.
    const QStyle::StandardPixmap iconos[3] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxWarning,
                                              QStyle::SP_MessageBoxInformation};
    auto* fila = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        imgIcon_[i] = new QLabel(this);
        imgIcon_[i]->setObjectName(QStringLiteral("imgIcon(%1)").arg(i));
        imgIcon_[i]->setPixmap(style()->standardIcon(iconos[i]).pixmap(32, 32));
        // All three icons are created hidden and share the row; muestra() shows the one that fits
        // the severity.
        imgIcon_[i]->setVisible(false);
        fila->addWidget(imgIcon_[i], 0, Qt::AlignTop);
    }
    txtDescrip_ = new QLabel(QStringLiteral("Descripción del Mensaje de Error, Advertencia o Información."), this);
    txtDescrip_->setObjectName(QStringLiteral("txtDescrip"));
    txtDescrip_->setWordWrap(true);
    txtDescrip_->setMinimumWidth(360);
    // Lets the user select the message with the mouse and copy it.
    txtDescrip_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fila->addWidget(txtDescrip_, 1);
    auto* cmdOK = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAdv_ = new QPushButton(QStringLiteral("&Detalle>>"), this);
    cmdAdv_->setObjectName(QStringLiteral("cmdAdv"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdOK);
    botones->addWidget(cmdAdv_);
    txtAdv_ = new QPlainTextEdit(this);
    txtAdv_->setObjectName(QStringLiteral("txtAdv"));
    txtAdv_->setReadOnly(true);
    txtAdv_->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fila);
    layout->addLayout(botones);
    layout->addWidget(txtAdv_);
    // The fixed size constraint ties the window to its layout's size hint, so it grows when the
    // detail is shown and shrinks back when it is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAdv_, &QPushButton::clicked, this, &frmMsg32::cmdAdv_Click);
}

// Lowers the flag even if muestra() was never called, in which case it was not raised by this
// window.
frmMsg32::~frmMsg32() { gMsgErrorAbierto = false; }

// Can be called again on the same window: texts, icon and the state of the detail button are all
// set anew. The detail part itself stays open or closed as it was.
void frmMsg32::muestra(const QString& descripcion, const QString& detalle, int severidad)
{
    setWindowTitle(vt::msg::programTitle());
    // 16 gives icon 0 and 48 gives icon 1; 64 and every other value fall to icon 2, so an unknown
    // severity still shows an icon.
    const int icono = severidad == 16 ? 0 : severidad == 48 ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        imgIcon_[i]->setVisible(i == icono);
    // Only severity 16 gets the "Error: " prefix; warnings and information show the description as
    // it came.
    txtDescrip_->setText(severidad == 16 ? QStringLiteral("Error: ") + descripcion : descripcion);
    txtAdv_->setPlainText(detalle);
    // With no detail text the button is disabled, so the user cannot unfold an empty box.
    cmdAdv_->setEnabled(!detalle.isEmpty());
    gMsgErrorAbierto = true;
}

// Asks isHidden() and not isVisible(): a child of a window not yet shown is never visible, while
// isHidden() tells what was explicitly set for the box itself.
bool frmMsg32::detalleAbierto() const { return !txtAdv_->isHidden(); }

void frmMsg32::cmdAdv_Click()
{
    // The state is read from the box before it changes, so no separate flag can drift from what is
    // shown. The button's text then names the next action: "<<" folds, ">>" unfolds.
    const bool abrir = !detalleAbierto();
    txtAdv_->setVisible(abrir);
    cmdAdv_->setText(abrir ? QStringLiteral("<<&Detalle") : QStringLiteral("&Detalle>>"));
}

frmMsgRet::frmMsgRet(const QString& cMsgRet, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsgRet"));
    setWindowTitle(QStringLiteral("Vantorel Avanzado"));
    auto* icono = new QLabel(this);
    icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* texto = new QLabel(cMsgRet, this);
    texto->setObjectName(QStringLiteral("LblMsg"));
    texto->setWordWrap(true);
    texto->setMinimumWidth(380);
    auto* fila = new QHBoxLayout;
    fila->addWidget(icono, 0, Qt::AlignTop);
    fila->addWidget(texto, 1);
    auto* cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    auto* cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    // The print dialog and the message's printer belong to the printing, which installs them:
    // without the printer the dialog would hand the job to nothing.
    cmdImprimir->setEnabled(vt::session::routines().windows.count(QStringLiteral("prtImpre")) > 0
                            && vt::printing::formPrinters().has(vt::printing::FormPrint::WithholdingAdvance));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdCerrar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fila);
    layout->addLayout(botones);
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMsgRet::cmdImprimir_Click);
}

void frmMsgRet::cmdImprimir_Click()
{
    // The kind is set before the dialog opens, since the opener takes no arguments and the choice
    // travels in this global.
    gTipoImpresion = 3;
    const auto& ventanas = vt::session::routines().windows;
    // Looks the opener up at the click and checks that it is neither absent nor an empty function,
    // as calling an empty std::function would throw.
    if (const auto it = ventanas.find(QStringLiteral("prtImpre")); it != ventanas.end() && it->second)
        it->second();
}

namespace vt::shell {

void registerShellWindows()
{
    auto& w = vt::session::routines().windows;
    // Each name is both the key in the window table and the name NoticeWindow looks its text up
    // by. The lambda keeps only the pointer, which stays valid because string literals last as
    // long as the program.
    for (const char* nombre : {"Msg1", "Msg2", "Msg3", "Msg4", "Msg5", "Msg6", "Msg7", "Msg8", "frmMsg14"}) {
        w[QString::fromLatin1(nombre)] = [nombre] {
            // The window lives on the stack of the call, so its destructor lowers the open flag as
            // soon as the modal run returns.
            NoticeWindow ventana(QString::fromLatin1(nombre));
            vt::msg::runModal(ventana);
        };
    }
    w[QStringLiteral("frmIvaProIrre")] = [] { showNonRecoverableVat(); };
    registerConsolidationWindows();
    registerDeclarationsTemplate();
    // The period opening, below the windows, runs the assistant when the year's definitions are
    // missing; the main window's command takes the same door.
    w[QStringLiteral("frmWizard")] = [] {
        frmWizard ventana;
        // The assistant is shown only when its loading succeeds; otherwise the call returns
        // without opening a window.
        if (ventana.cargar())
            vt::msg::runModal(ventana);
    };
}

} // namespace vt::shell

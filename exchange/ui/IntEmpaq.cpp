// Sending the client/accountant definition package to the open taxpayer, with the history of the month's
// sendings from its sending log (open under "EnvioCont" while the window is open). Its rules are in
// exchange/internet/SendFileRules.h and exchange/loading/DefinitionPackage.h.

#include "exchange/ui/IntEmpaq.h"

#include "books/store/BooksSession.h"
#include "common/ErrorRecord.h"
#include "common/ui/GridModels.h"
#include "common/ui/PictureButtons.h"
#include "exchange/internet/SendFileRules.h"
#include "exchange/loading/DefinitionPackage.h"
#include "exchange/ui/SendFile.h"
#include "platform/db/AliasManager.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/ExchangeState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using vt::ui::CellFormat;
using vt::ui::GridColumn;

namespace {
// Opening the window opens the month's sending log under one alias, copying it from a template
// when it does not exist yet, and fills the grid from its ENVIOS table. The send button checks
// that the accountant's R.U.T. is known, locks the controls, hands the open log to
// sendDefinitionPackage and reads the grid again. The alias is the state the methods share: the
// constructor opens it, refresca and the sending look it up by name, and the destructor closes it
// once the grid has let go. The mail-server fields run on the helpers of the mailing window and
// are stored only by the "Cerrar" button.
const QString kAlias = QStringLiteral("EnvioCont");
}

// Builds the controls first and opens the log last, because refresca fills a grid and model that
// must already exist. A log that cannot be opened or read does not stop the window: it shows a
// message and leaves the sending button disabled.
IntEmpaq::IntEmpaq(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IntEmpaq"));
    setWindowTitle(QStringLiteral("Envíos al Cliente de Archivos de Definición"));

    lblTitulo = new QLabel(QStringLiteral("Histórico de Envíos al Cliente :"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    // Both sending columns carry the title "Envío"; the two labels placed above the grid tell the
    // date from the time.
    datEmpaque = new vt::ui::QueryGridModel(
        {GridColumn{QStringLiteral("Estado"), QStringLiteral("Estado"), CellFormat::Text, 0, 130, false},
         GridColumn{QStringLiteral("Envío"), QStringLiteral("FechaEnvio"), CellFormat::Text, 0, 100, false},
         GridColumn{QStringLiteral("Envío"), QStringLiteral("HoraEnvio"), CellFormat::Text, 0, 90, false}},
        this);
    grdEmpaque = new QTableView(this);
    grdEmpaque->setObjectName(QStringLiteral("grdEmpaque"));
    grdEmpaque->setModel(datEmpaque);
    // The column widths have to be in place before the layout code below reads them with
    // columnWidth.
    vt::ui::applyColumns(grdEmpaque, datEmpaque->columns());
    grdEmpaque->verticalHeader()->setDefaultSectionSize(22);
    grdEmpaque->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEmpaque->setMinimumHeight(180);
    lblEnvios[0] = new QLabel(QStringLiteral("Fecha de"), this);
    lblEnvios[0]->setObjectName(QStringLiteral("lblEnvios(0)"));
    lblEnvios[1] = new QLabel(QStringLiteral("Hora de"), this);
    lblEnvios[1]->setObjectName(QStringLiteral("lblEnvios(1)"));

    chkServidor = new QCheckBox(QStringLiteral("¿Tiene Servidor de Correo?"), this);
    chkServidor->setObjectName(QStringLiteral("chkServidor"));
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtClave = new QLineEdit(this);
    txtClave->setObjectName(QStringLiteral("txtClave"));
    txtClave->setEchoMode(QLineEdit::Password);
    // Runs on a tick by the user. The initial load further down blocks this signal and sets the
    // fields itself.
    connect(chkServidor, &QCheckBox::toggled, this,
            [this](bool marcado) { vt::exchange::mailServerToggled(marcado, txtUserName, txtClave); });

    cmdGenera = new BtnTR(this);
    cmdGenera->setObjectName(QStringLiteral("cmdGenera"));
    // The wider picture: the caption does not fit the usual one.
    cmdGenera->loadStoredProperties(QStringLiteral("&Enviar Definición..."), true, 3);
    cmdGenera->setFixedSize(cmdGenera->size());
    cmdAyuda = new BtnTR(this);
    cmdAyuda->setObjectName(QStringLiteral("cmdAyuda"));
    cmdAyuda->setCaption(QStringLiteral("Ver..."));
    cmdAyuda->setFixedSize(cmdAyuda->size());
    CmdSalir = new BtnTR(this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setCaption(QStringLiteral("&Cerrar"));
    CmdSalir->setFixedSize(CmdSalir->size());
    connect(cmdGenera, &BtnTR::Click, this, &IntEmpaq::cmdGenera_Click);
    connect(cmdAyuda, &BtnTR::Click, this, &IntEmpaq::cmdAyuda_Click);
    connect(CmdSalir, &BtnTR::Click, this, &IntEmpaq::CmdSalir_Click);

    // "Fecha de" and "Hora de" stand over their "Envío" columns.
    auto* encabezados = new QHBoxLayout;
    encabezados->setSpacing(0);
    // Skips the "Estado" column so that each label starts over its own column. With a first column
    // of 130 the labels begin at 132.
    encabezados->addSpacing(grdEmpaque->columnWidth(0) + 2);
    lblEnvios[0]->setFixedWidth(grdEmpaque->columnWidth(1));
    lblEnvios[1]->setFixedWidth(grdEmpaque->columnWidth(2));
    encabezados->addWidget(lblEnvios[0]);
    encabezados->addWidget(lblEnvios[1]);
    encabezados->addStretch(1);
    // Fixes the grid to its three columns plus 24, so stretching the window does not pull the
    // columns away from the labels above them.
    grdEmpaque->setFixedWidth(grdEmpaque->columnWidth(0) + grdEmpaque->columnWidth(1) + grdEmpaque->columnWidth(2)
                              + 24);
    auto* opciones = new QGridLayout;
    opciones->addWidget(chkServidor, 0, 0, 1, 2);
    auto* lblUsuario = new QLabel(QStringLiteral("Nombre de Usuario :"), this);
    lblUsuario->setBuddy(txtUserName);
    auto* lblClave = new QLabel(QStringLiteral("Clave :"), this);
    lblClave->setBuddy(txtClave);
    opciones->addWidget(lblUsuario, 1, 0);
    opciones->addWidget(txtUserName, 1, 1);
    opciones->addWidget(lblClave, 2, 0);
    opciones->addWidget(txtClave, 2, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAyuda);
    botones->addStretch(1);
    botones->addWidget(cmdGenera);
    botones->addWidget(CmdSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lblTitulo);
    todo->addLayout(encabezados);
    todo->addWidget(grdEmpaque);
    todo->addLayout(opciones);
    todo->addLayout(botones);
    QWidget::setTabOrder(grdEmpaque, chkServidor);
    QWidget::setTabOrder(chkServidor, txtUserName);
    QWidget::setTabOrder(txtUserName, txtClave);

    // The month's log, made from the template on first use.
    const QString log = vt::exchange::sendingLogPath();
    // Carries the result from step to step: copy, open, first read. Each step runs only if the one
    // before it worked, and one message covers a failure in any of them.
    bool abierto = true;
    if (vt::fs::findFile(log).isEmpty())
        abierto = bool(vt::fs::copyFile(
            vt::fs::nativePath(vt::folders::programFolder() + QStringLiteral("/../NEW/ENVCO2CL.MDB")), log, false));
    vt::db::Error err;
    // The path is looked up again here because the file may have been created by the copy just
    // above.
    if (abierto)
        abierto = vt::books::booksAliasManager().openAlias(vt::fs::findFile(log), kAlias, err, false);
    if (abierto) {
        // Set as soon as the alias is open and before the first read, so the destructor closes the
        // alias even when that read fails.
        logAbierto = true;
        abierto = refresca();
    }
    if (!abierto) {
        PreparaMensaje(QStringLiteral("No se pudo abrir la Base de Datos de Envíos de Definición Cliente/Contador por "
                                      "Internet."));
        MuestraMensaje(48);
        // Without a readable log there is nowhere to record a sending, so the button stays off;
        // the rest of the window can still be used.
        cmdGenera->setEnabled(false);
    }
    {
        // Setting the check box would emit toggled and run mailServerToggled in the middle of the
        // load. The block ends with these braces, so later ticks by the user work normally.
        const QSignalBlocker bloqueo(chkServidor);
        vt::exchange::loadMailServerOptions(chkServidor, txtUserName, txtClave);
    }
}

// This body runs before QDialog deletes its child objects, so the model still exists and can be
// cleared. A log that was never opened leaves nothing to close.
IntEmpaq::~IntEmpaq()
{
    if (logAbierto) {
        // The grid lets go of the log before it is closed.
        datEmpaque->clear();
        vt::db::Error err;
        vt::books::booksAliasManager().closeAlias(kAlias, err);
    }
}

// Reloads the whole grid from the log. Returns false when the alias is not open or the query
// fails, which the constructor treats as a log that could not be opened.
bool IntEmpaq::refresca()
{
    vt::db::Database* db = vt::books::booksAliasManager().database(kAlias);
    vt::db::Error err;
    if (!db || !datEmpaque->load(*db, QStringLiteral("SELECT * FROM ENVIOS"), {}, err))
        return false;
    // Brings in the remaining rows before scrolling, so the bottom reached is the last row of the
    // log and not of a first batch.
    datEmpaque->fetchAll();
    if (datEmpaque->rowCount() > 0)
        grdEmpaque->scrollToBottom();
    return true;
}

// Locks or frees the grid, its labels and the sending button together. The mail-server fields and
// "Cerrar" are not touched.
void IntEmpaq::HabilitaControlesEnvio(bool bHabilitar)
{
    grdEmpaque->setEnabled(bHabilitar);
    lblEnvios[0]->setEnabled(bHabilitar);
    lblEnvios[1]->setEnabled(bHabilitar);
    cmdGenera->setEnabled(bHabilitar);
}

// Returns true on failure, the reverse of refresca, and also when the log is not open, in which
// case nothing is sent.
bool IntEmpaq::EnviaDefinicionPorCorreo()
{
    if (!vt::books::booksAliasManager().isOpen(kAlias))
        return true;
    vt::db::Database* db = vt::books::booksAliasManager().database(kAlias);
    // The user name and password count only while the box is ticked; otherwise two empty texts are
    // passed.
    const bool logon = chkServidor->isChecked();
    const bool fallo = vt::exchange::sendDefinitionPackage(logon ? txtUserName->text().trimmed() : QString(),
                                                           logon ? txtClave->text().trimmed() : QString(), this, *db);
    // Read again whatever the result, so that what the sending wrote to the log shows in the grid.
    refresca();
    HabilitaControlesEnvio(true);
    return fallo;
}

// Does nothing beyond a message when the accountant's R.U.T. is missing. The result of the sending
// is not used here.
void IntEmpaq::cmdGenera_Click()
{
    if (gRutContador.isEmpty()) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Antes de enviar el archivo de Definición Cliente/Contador, debe ingresar el "
                                       "R.U.T. del Contador [Código 313]. Para realizar esta operación seleccione la "
                                       "opción 'Datos del Contribuyente...' desde el menú 'Contribuyente'."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, QStringLiteral("Vantorel"));
        return;
    }
    // Keeps a second sending from being started while this one is running.
    HabilitaControlesEnvio(false);
    {
        const vt::msg::BusyCursor reloj;
        EnviaDefinicionPorCorreo();
    }
    // Needed when EnviaDefinicionPorCorreo returns early because the log is not open: on that path
    // it does not free the controls itself.
    HabilitaControlesEnvio(true);
    refresca();
}

void IntEmpaq::cmdAyuda_Click()
{
    vt::msg::beep();
    vt::msg::MsgBox(vt::exchange::mailServerHelp(), vt::msg::Buttons::Ok, vt::msg::Icon::Information);
}

// The only place where the mail-server options are stored; closing by the window frame leaves the
// stored ones as they were. The password is not passed on to be saved.
void IntEmpaq::CmdSalir_Click()
{
    vt::exchange::saveMailServerOptions(chkServidor, txtUserName);
    accept();
}

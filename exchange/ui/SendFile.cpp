// The mailing of the month's Form 29 files: the upload-file copy and the HTML copy of the declaration, sent
// to the address the accountant types, with an optional mail-server logon. Its rules are in
// exchange/internet/MailSending.h.

#include "exchange/ui/SendFile.h"

#include "common/Rut.h"
#include "common/ui/PictureButtons.h"
#include "exchange/internet/MailSending.h"
#include "platform/msg/Messages.h"
#include "session/UserSession.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using vt::exchange::SendFileFocus;

namespace {

// Composes and sends one mail with the month's files, and holds the mail-server helpers that the
// definition package window uses too. The dialog fills its fields from the stored mail settings,
// checks them with checkSendFile on sending, and passes address, subject, body, attachments and
// optional logon to EnviaCorreoMapi. Closing with its button writes the settings back, with the
// last address kept per taxpayer and the sender name kept once for all. Callers that load the
// options must block the check box's signal, since setting it would otherwise trigger the toggle
// handler as well.
class EnterFilter : public QObject {
public:
    using QObject::QObject;
    // Returning true ends the key press here, so neither the field nor the dialog's default button
    // sees it. Other events go on as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Qt reports the main Enter key as Key_Return and the one on the numeric keypad as
            // Key_Enter, so both are tested.
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(o, e);
    }
};

// Enables or disables a field and paints its background to match: white when active, the button
// colour when not.
void aspecto(QLineEdit* campo, bool activo)
{
    // Comes before the palette is read, because a widget's palette gives its colours for the
    // current state, so a disabled field takes the disabled button colour.
    campo->setEnabled(activo);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, activo ? QColor(255, 255, 255) : campo->palette().color(QPalette::Button));
    campo->setPalette(p);
}

} // namespace

// The field owns its filter, which is deleted with it. Each call adds another filter, so one call
// per field is enough.
void vt::exchange::discardEnter(QLineEdit* campo) { campo->installEventFilter(new EnterFilter(campo)); }

// Sets the box and the look of both fields from the stored options. It does not fill in a
// password, because none is stored.
void vt::exchange::loadMailServerOptions(QCheckBox* servidor, QLineEdit* usuario, QLineEdit* clave)
{
    // Blanks and letter case do not matter: " si " counts as yes. A missing entry or other text,
    // such as "NO", counts as no.
    const bool tiene = mailSetting(QStringLiteral("SERVIDORCORREO"), QStringLiteral("TIENE")).trimmed().toUpper()
                       == QLatin1String("SI");
    servidor->setChecked(tiene);
    aspecto(clave, tiene);
    aspecto(usuario, tiene);
    if (!tiene) {
        clave->clear();
        usuario->clear();
    }
    usuario->setText(mailSetting(QStringLiteral("USERNAME"), QStringLiteral("NOMBRE")));
}

// The user's own tick or untick. Unticking empties both fields, and ticking again reads the stored
// user name back, so a name typed but not yet saved is lost on the way. The password has to be
// typed again.
void vt::exchange::mailServerToggled(bool marcado, QLineEdit* usuario, QLineEdit* clave)
{
    aspecto(clave, marcado);
    aspecto(usuario, marcado);
    if (marcado) {
        usuario->setText(mailSetting(QStringLiteral("USERNAME"), QStringLiteral("NOMBRE")));
    } else {
        usuario->clear();
        clave->clear();
    }
}

// Writes the box as "SI" or "NO", the form loadMailServerOptions tests for, and the user name
// without outer blanks.
void vt::exchange::saveMailServerOptions(QCheckBox* servidor, QLineEdit* usuario)
{
    storeMailSetting(QStringLiteral("SERVIDORCORREO"), QStringLiteral("TIENE"),
                     servidor->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO"));
    storeMailSetting(QStringLiteral("USERNAME"), QStringLiteral("NOMBRE"), usuario->text().trimmed());
}

// Takes its own copy of the properties, so the caller's object need not outlive the window. The
// settings are read at the end, once all the fields exist.
SendFile::SendFile(const vt::exchange::SendFileProperties& p, QWidget* parent) : QDialog(parent), propiedades(p)
{
    setObjectName(QStringLiteral("SendFile"));
    setWindowTitle(propiedades.cCaption);

    const auto campo = [this](const char* nombre) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMinimumWidth(440);
        return e;
    };
    txtCorreoElectronico = campo("txtCorreoElectronico");
    txtNombre = campo("txtNombre");
    txtSubject = campo("txtSubject");
    chkServidor = new QCheckBox(QStringLiteral("¿Tiene Servidor de Correo?"), this);
    chkServidor->setObjectName(QStringLiteral("chkServidor"));
    txtUserName = campo("txtUserName");
    txtClave = campo("txtClave");
    txtClave->setEchoMode(QLineEdit::Password);
    vt::exchange::discardEnter(txtCorreoElectronico);
    vt::exchange::discardEnter(txtSubject);

    // Labels, fields and rows share one index, so the two arrays must keep the same order. Index 3
    // is the check box, which carries its own caption.
    static const char* const kEtiquetas[] = {"Correo electrónico del destinatario :",
                                             "Nombre del remitente :",
                                             "Título del email :",
                                             "",
                                             "Nombre de Usuario :",
                                             "Clave :"};
    QWidget* campos[] = {txtCorreoElectronico, txtNombre, txtSubject, chkServidor, txtUserName, txtClave};
    auto* grilla = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        // No label is made for the check box, so lblSendFile[3] stays null and must not be used
        // without a test.
        if (i != 3) {
            // The captions contain accented letters in UTF-8, which fromLatin1 would turn into
            // wrong characters.
            lblSendFile[i] = new QLabel(QString::fromUtf8(kEtiquetas[i]), this);
            lblSendFile[i]->setObjectName(QStringLiteral("lblSendFile(%1)").arg(i));
            lblSendFile[i]->setBuddy(campos[i]);
            grilla->addWidget(lblSendFile[i], i, 0);
        }
        grilla->addWidget(campos[i], i, 1);
    }

    cmdEnviar = new BtnTR(this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    // The wider picture: the caption does not fit the usual one.
    cmdEnviar->loadStoredProperties(QStringLiteral("Enviar datos >>"), true, 3);
    // The size is taken after the picture and caption are set, then fixed so that the layout
    // cannot stretch the button.
    cmdEnviar->setFixedSize(cmdEnviar->size());
    cmdCerrar = new BtnTR(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setCaption(QStringLiteral("Cerrar"));
    cmdCerrar->setFixedSize(cmdCerrar->size());
    cmdAyuda = new BtnTR(this);
    cmdAyuda->setObjectName(QStringLiteral("cmdAyuda"));
    cmdAyuda->setCaption(QStringLiteral("Ver"));
    cmdAyuda->setFixedSize(cmdAyuda->size());
    connect(cmdEnviar, &BtnTR::Click, this, &SendFile::cmdEnviar_Click);
    connect(cmdCerrar, &BtnTR::Click, this, &SendFile::cmdCerrar_Click);
    connect(cmdAyuda, &BtnTR::Click, this, &SendFile::cmdAyuda_Click);
    connect(chkServidor, &QCheckBox::toggled, this,
            [this](bool marcado) { vt::exchange::mailServerToggled(marcado, txtUserName, txtClave); });

    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAyuda);
    botones->addStretch(1);
    botones->addWidget(cmdEnviar);
    botones->addWidget(cmdCerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(grilla);
    todo->addLayout(botones);
    QWidget::setTabOrder(txtCorreoElectronico, txtNombre);
    QWidget::setTabOrder(txtNombre, txtSubject);
    QWidget::setTabOrder(txtSubject, chkServidor);
    QWidget::setTabOrder(chkServidor, txtUserName);
    QWidget::setTabOrder(txtUserName, txtClave);

    // Opening.
    txtCorreoElectronico->setText(vt::exchange::mailSetting(QStringLiteral("ULTIMOEMAIL"), claveContribuyente()));
    txtSubject->setText(QStringLiteral("RUT : ") + gRutContribuyenteFmt + QStringLiteral(" Archivo Upload/")
                        + propiedades.cForm + QStringLiteral(" en Formato HTML"));
    txtNombre->setText(vt::exchange::mailSetting(QStringLiteral("REMITENTE"), QStringLiteral("NOMBRE")));
    {
        // Keeps mailServerToggled out of the load, which sets the fields itself.
        const QSignalBlocker bloqueo(chkServidor);
        vt::exchange::loadMailServerOptions(chkServidor, txtUserName, txtClave);
    }
    txtCorreoElectronico->setFocus();
}

// The settings key of the open taxpayer: at most the first 8 characters of the R.U.T. as
// RutConSinPuntos returns it. A result of 12345678-9 would give 12345678. Changing it would orphan
// the addresses already stored.
QString SendFile::claveContribuyente() const { return RutConSinPuntos(gRutContribuyenteFmt).left(8); }

void SendFile::cmdAyuda_Click()
{
    vt::msg::beep();
    vt::msg::MsgBox(vt::exchange::mailServerHelp(), vt::msg::Buttons::Ok, vt::msg::Icon::Information);
}

// Sends only when the check returns no message. The window stays open whether the sending works or
// not, so the user can correct a field and try again.
void SendFile::cmdEnviar_Click()
{
    const vt::exchange::SendFileFields campos{txtCorreoElectronico->text(), txtNombre->text(),   txtSubject->text(),
                                              chkServidor->isChecked(),     txtUserName->text(), txtClave->text()};
    const vt::exchange::SendFileCheck check = vt::exchange::checkSendFile(campos, propiedades);
    if (!check.message.isEmpty()) {
        vt::msg::beep();
        vt::msg::MsgBox(check.message, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        // Indexed by the focus value of the check, so this order must follow that of
        // SendFileFocus. Position 0 is null and leaves the focus where it is.
        QLineEdit* foco[] = {nullptr, txtSubject, txtNombre, txtCorreoElectronico, txtUserName};
        if (QLineEdit* f = foco[static_cast<int>(check.focus)])
            f->setFocus();
        return;
    }
    int32_t resultado = 0;
    {
        // The inner braces end the busy cursor before the message box below appears.
        const vt::msg::BusyCursor reloj;
        // Text in the logon fields is used only while the box is ticked.
        const bool logon = chkServidor->isChecked();
        resultado = EnviaCorreoMapi(txtCorreoElectronico->text().trimmed(), txtSubject->text().trimmed(),
                                    vt::exchange::sendFileBody(propiedades, gRutContribuyenteFmt, txtNombre->text()),
                                    vt::exchange::sendFileAttachments(propiedades),
                                    logon ? txtUserName->text().trimmed() : QString(),
                                    logon ? txtClave->text().trimmed() : QString(), this);
    }
    // Zero is the only result announced here; with other values the click ends without a message
    // from this window.
    if (resultado == 0) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("La información fue dejada exitosamente en su bandeja de salida."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information);
    }
}

// Stores what the constructor reads on the next opening. The title is not stored, because it is
// built afresh from the taxpayer and the form.
void SendFile::cmdCerrar_Click()
{
    vt::exchange::storeMailSetting(QStringLiteral("ULTIMOEMAIL"), claveContribuyente(),
                                   txtCorreoElectronico->text().trimmed());
    vt::exchange::storeMailSetting(QStringLiteral("REMITENTE"), QStringLiteral("NOMBRE"), txtNombre->text().trimmed());
    vt::exchange::saveMailServerOptions(chkServidor, txtUserName);
    accept();
}

// The login window: login name and password of a user of the administration database, three attempts. Its
// rules are in admin/Usuario.h.

#include "shell/ui/frmUsuario.h"
#include "admin/AdminOperation.h"

#include "admin/Usuario.h"
#include "common/ui/PictureButtons.h"
#include "platform/msg/Messages.h"
#include "session/UserSession.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Builds the window in code: the widgets and their object names first, then the signal
// connections, then the layouts. The widgets and the outer layout have this window as parent, so
// Qt deletes them with it.
frmUsuario::frmUsuario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUsuario"));
    setWindowTitle(QStringLiteral("Usuario de Brelvant"));
    setModal(true);

    auto* mensaje =
        new QLabel(QStringLiteral("Ingrese el Nombre de Usuario y la Clave para tener acceso al producto."), this);
    mensaje->setObjectName(QStringLiteral("lblMensaje"));
    mensaje->setWordWrap(true);

    auto* lblUsuario = new QLabel(QStringLiteral("Usuario:"), this);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    txtUsuario_ = new QLineEdit(this);
    txtUsuario_->setObjectName(QStringLiteral("txtUsuario"));
    lblUsuario->setBuddy(txtUsuario_);
    auto* lblClave = new QLabel(QStringLiteral("Clave:"), this);
    lblClave->setObjectName(QStringLiteral("lblClave"));
    txtClave_ = new QLineEdit(this);
    txtClave_->setObjectName(QStringLiteral("txtClave"));
    txtClave_->setEchoMode(QLineEdit::Password);
    lblClave->setBuddy(txtClave_);

    auto* aceptar = new BtnTR(this);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    aceptar->loadStoredProperties(QStringLiteral("Aceptar"), true, 0);
    // Fixes the button at the size it has after its stored properties are loaded, so the layouts
    // below cannot stretch it. The load has to come first.
    aceptar->setFixedSize(aceptar->size());
    auto* cerrar = new BtnTR(this);
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cerrar->loadStoredProperties(QStringLiteral("Cerrar"), true, 0);
    cerrar->setFixedSize(cerrar->size());
    connect(aceptar, &BtnTR::Click, this, &frmUsuario::cmdAceptar_Click);
    connect(cerrar, &BtnTR::Click, this, &frmUsuario::cmdCerrar_Click);
    // Enter in the password field runs the same handler as the Aceptar button, so it uses up an
    // attempt too.
    connect(txtClave_, &QLineEdit::returnPressed, this, &frmUsuario::cmdAceptar_Click);

    auto* campos = new QGridLayout;
    campos->addWidget(lblUsuario, 0, 0);
    campos->addWidget(txtUsuario_, 0, 1);
    campos->addWidget(lblClave, 1, 0);
    campos->addWidget(txtClave_, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cerrar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mensaje);
    layout->addLayout(campos);
    layout->addLayout(botones);
    setTabOrder(txtUsuario_, txtClave_);
    setMinimumWidth(360);
}

void frmUsuario::cmdAceptar_Click()
{
    // Counted before the login is judged, so the third refusal sees 3 in the test at the end.
    ++intentos_;
    Usuario usuario;
    // Passed exactly as typed: the login operation decides what blanks mean.
    if (usuario.Login(txtUsuario_->text(), txtClave_->text(), gIdProducto)) {
        gIdSesion = usuario.Id_Sesion_Asignado;
        gIdUsuario = usuario.Id_Usuario;
        // The user and session ids come straight from Login. USR_LOGIN is read only after Traer,
        // so the global name is the one the object holds and not the text typed in the window.
        usuario.Traer();
        gLoginUsuario = usuario.USR_LOGIN;
        accept();
        return;
    }
    // Another program holds the administration database: nothing was judged, and the start says so.
    if (vt::admin::administrationHeld()) {
        // Tested before the message box, so that a held database is not reported as a wrong
        // password. gLoginUsuario is left as it was.
        reject();
        return;
    }
    vt::msg::MsgBox(QStringLiteral("Su usuario y clave NO son válidos, está inactivo o no tiene privilegios para "
                                   "utilizar este Producto."),
                    vt::msg::Buttons::Ok, vt::msg::Icon::Information, QStringLiteral("Vantorel"));
    // Refusals 1 and 2 leave the window open with the typed text still in it. At the third, 3 > 2
    // holds: the window closes as rejected and the program is then ended.
    if (intentos_ > 2) {
        reject();
        vt::msg::endProgram();
    }
}

void frmUsuario::cmdCerrar_Click()
{
    // Closing by the button empties the login name, which the two rejections in cmdAceptar_Click
    // do not do.
    gLoginUsuario.clear();
    reject();
}

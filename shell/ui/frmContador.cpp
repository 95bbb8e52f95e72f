// The accountant's identity in CONFIG.INI [NOLCONTADOR], which the data exchange reads. Its rules are in
// exchange/internet/AccountantIdentity.h.

#include "shell/ui/frmContador.h"

#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "exchange/internet/AccountantIdentity.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"
#include "session/ExchangeState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

// Section shared by the constructor's reads and the writes in cmdAceptar_Click: both must name the
// same section and keys, or the window would open without what it saved the last time.
const QString kSeccion = QStringLiteral("NOLCONTADOR");
const QString kTitulo = QStringLiteral("BV-NOL Cliente");

} // namespace

// The path is built from the program folder by stepping up one level, so a program folder
// C:/App/BIN gives C:/App/BIN/../CONFIG/CONFIG.INI before nativePath puts it in the platform's
// form. The folder is trimmed first because a trailing blank would end up in the middle of the
// path.
QString archivoConfigContador()
{
    return vt::fs::nativePath(vt::folders::programFolder().trimmed() + QStringLiteral("/../CONFIG/CONFIG.INI"));
}

// Builds the form, wires its buttons, then fills the fields from CONFIG.INI. Nothing is written
// back until cmdAceptar_Click has passed its checks, so leaving through Cancelar keeps the file as
// it was.
frmContador::frmContador(bool mbCancelar, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmContador"));
    setWindowTitle(QStringLiteral("Datos del Contador"));
    auto* titulo = new QLabel(QStringLiteral(" Registre la Identificación del Contador  "), this);
    titulo->setObjectName(QStringLiteral("lblDatos"));
    trtRutCont = new TextRut(this);
    trtRutCont->setObjectName(QStringLiteral("trtRutCont"));
    trtRutCont->setAceptaficticio(true);
    auto texto = [this](const char* nombre) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        // Qt applies this limit to setText as well as to typing, so these three fields hold at
        // most 60 characters even though the reads below ask for up to 100.
        e->setMaxLength(60);
        e->setMinimumWidth(320);
        return e;
    };
    TglNombres = texto("TglNombres");
    TglApellidos = texto("TglApellidos");
    tglEmail = texto("tglEmail");
    auto* rejilla = new QGridLayout;
    const std::pair<const char*, QWidget*> filas[] = {{"R.U.T. :", trtRutCont},
                                                      {"Nombre Contador ó Razón Soc. :", TglNombres},
                                                      {"Apellidos del Contador :", TglApellidos},
                                                      {"Correo Electrónico :", tglEmail}};
    int fila = 0;
    for (const auto& [caption, campo] : filas) {
        rejilla->addWidget(new QLabel(QString::fromUtf8(caption), this), fila, 0);
        // The row number moves on here, after the label and its field have both used it, which
        // keeps the two on the same grid row.
        rejilla->addWidget(campo, fila++, 1, Qt::AlignLeft);
    }
    auto* cmdAceptar = new BtnTR(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->loadStoredProperties(QStringLiteral("Aceptar"), true, 0);
    // Pins the button at the size it has once its properties are loaded, so that the layout cannot
    // stretch it.
    cmdAceptar->setFixedSize(cmdAceptar->size());
    auto* cmdCancelar = new BtnTR(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->loadStoredProperties(QStringLiteral("Cancelar"), mbCancelar, 0);
    cmdCancelar->setFixedSize(cmdCancelar->size());
    cmdCancelar->setVisible(mbCancelar);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    botones->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(rejilla);
    layout->addLayout(botones);
    connect(cmdAceptar, &BtnTR::Click, this, &frmContador::cmdAceptar_Click);
    connect(cmdCancelar, &BtnTR::Click, this, &QDialog::reject);
    connect(trtRutCont, &TextRut::Error, this, [this](int32_t codigo, bool& manejado) {
        // Each error code of the control is marked as handled, but only kRutInvalido tells the
        // user and empties the field. Emptied, the field then fails the mandatory check of
        // cmdAceptar_Click until another R.U.T. is typed.
        manejado = true;
        if (codigo == TextRut::kRutInvalido) {
            vt::msg::MsgBox(QStringLiteral("El RUT ingresado no es válido."), Buttons::Ok, Icon::Information);
            trtRutCont->clear();
        }
    });

    const QString ini = archivoConfigContador();
    trtRutCont->setValue(vt::ini::readString(ini, kSeccion, QStringLiteral("RUT"), {}, 100));
    TglNombres->setText(vt::ini::readString(ini, kSeccion, QStringLiteral("NOMBRES"), {}, 100));
    TglApellidos->setText(vt::ini::readString(ini, kSeccion, QStringLiteral("APELLIDOS"), {}, 100));
    tglEmail->setText(vt::ini::readString(ini, kSeccion, QStringLiteral("EMAIL"), {}, 100));
}

void frmContador::cmdAceptar_Click()
{
    const QString rut = trtRutCont->value().trimmed();
    const QString nombres = TglNombres->text().trimmed();
    const QString apellidos = TglApellidos->text().trimmed();
    const QString email = tglEmail->text().trimmed();
    // The texts are already trimmed, so a name made only of blanks counts as missing. Surnames may
    // stay empty, since a firm is entered by its name alone; the e-mail may too, and its format is
    // checked only when there is one.
    if (nombres.isEmpty() || rut.isEmpty()) {
        vt::msg::beep();
        vt::msg::MsgBox(
            QStringLiteral("Es obligatorio el ingreso del R.U.T., Nombre completo del Contador ó Razón Social."),
            Buttons::Ok, Icon::Exclamation, kTitulo);
        return;
    }
    if (!email.isEmpty() && !ValidaEmail(email)) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("El Formato de la dirección de correo electrónico es inválido."), Buttons::Ok,
                        Icon::Exclamation, kTitulo);
        return;
    }
    const std::pair<QString, QString> valores[] = {{QStringLiteral("RUT"), rut},
                                                   {QStringLiteral("NOMBRES"), nombres},
                                                   {QStringLiteral("APELLIDOS"), apellidos},
                                                   {QStringLiteral("EMAIL"), email}};
    // Writes the four keys in this order and stops at the first one that returns 0. The window
    // then stays open with what was typed, and neither gRutContador nor the dialog's result
    // changes.
    for (const auto& [clave, valor] : valores)
        if (vt::ini::writeString(archivoConfigContador(), kSeccion, clave, valor) == 0) {
            // Not saved: the exchange would go on with another identity than the one shown.
            vt::msg::MsgBox(QStringLiteral("Error 75: No se pudo escribir ") + archivoConfigContador(), Buttons::Ok,
                            Icon::Critical);
            return;
        }
    QString codigo;
    // The identity in memory changes only after the four keys are in the file, and only when
    // CodificaRut returns 0. With another result gRutContador keeps its earlier value and the
    // window still closes as accepted.
    if (CodificaRut(rut.left(8), codigo) == 0)
        gRutContador = codigo;
    accept();
}

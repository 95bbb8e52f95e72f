// Small pieces the sales entry dialogs share: a whole-amount field with its limits, and the answer to a
// field's input error (beep, the message of MsgErrorTextNumero and "0").

#include "books/sales/ui/internal/SalesEntryFields.h"

#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace vt::books::sales {

// The field belongs to `parent` and starts at "0". No error handling is attached here;
// `atenderErrorNumero` adds it.
TextNumero* campoMonto(QWidget* parent, const QString& nombre, double maximo)
{
    auto* f = new TextNumero(parent);
    f->setObjectName(nombre);
    f->setDecimales(0);
    f->setMinimo(0);
    f->setMaximo(maximo);
    f->setMinimumWidth(150);
    f->setAlignment(Qt::AlignRight);
    f->setText(QStringLiteral("0"));
    return f;
}

// Call it once per field, because a second call would connect the handlers again and repeat the
// message. The limits are read when the error occurs, so later changes to them show in the text.
void atenderErrorNumero(TextNumero* campo, bool conMensaje)
{
    QObject::connect(campo, &TextNumero::Error, campo, [campo, conMensaje](int32_t codigo) {
        QString mensaje;
        // A true result means there is nothing to report, and the typed text stays.
        if (MsgErrorTextNumero(codigo, campo->minimo(), campo->maximo(), campo->decimales(), mensaje))
            return;
        if (conMensaje) {
            vt::msg::beep();
            vt::msg::MsgBox(mensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Information);
        }
        campo->setText(QStringLiteral("0"));
    });
    // Leaving the field or pressing Enter turns an entry such as "000" into a single "0".
    QObject::connect(campo, &QLineEdit::editingFinished, campo, [campo] {
        if (campo->value() == 0)
            campo->setText(QStringLiteral("0"));
    });
}

// Both buttons are children of `dialogo` and come back through the reference parameters. Their
// clicks are not connected here, so the caller does that afterwards.
void botonesCierre(QDialog* dialogo, QBoxLayout* layout, QPushButton*& aceptar, const QString& nombreAceptar,
                   const QString& textoAceptar, QPushButton*& cancelar, const QString& nombreCancelar)
{
    aceptar = new QPushButton(textoAceptar, dialogo);
    aceptar->setObjectName(nombreAceptar);
    cancelar = new QPushButton(QStringLiteral("&Cancelar"), dialogo);
    cancelar->setObjectName(nombreCancelar);
    auto* fila = new QHBoxLayout;
    // The stretch comes first to take the spare width and push the buttons right.
    fila->addStretch();
    fila->addWidget(aceptar);
    fila->addWidget(cancelar);
    layout->addLayout(fila);
}

} // namespace vt::books::sales

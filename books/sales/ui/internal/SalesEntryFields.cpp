#include "books/sales/ui/internal/SalesEntryFields.h"

#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"

namespace vt::books::sales {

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

void atenderErrorNumero(TextNumero* campo, bool conMensaje)
{
    QObject::connect(campo, &TextNumero::Error, campo, [campo, conMensaje](int32_t codigo) {
        QString mensaje;
        if (MsgErrorTextNumero(codigo, campo->minimo(), campo->maximo(), campo->decimales(), mensaje))
            return;
        if (conMensaje) {
            vt::msg::beep();
            vt::msg::MsgBox(mensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Information);
        }
        campo->setText(QStringLiteral("0"));
    });
}

} // namespace vt::books::sales

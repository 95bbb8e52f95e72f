#pragma once
// Small pieces the sales entry dialogs share: a whole-amount field with its limits, and the
// answer to a field's input error (beep, the message of MsgErrorTextNumero and "0").

#include <QString>

class QWidget;
class TextNumero;

class QBoxLayout;
class QDialog;
class QPushButton;

namespace vt::books::sales {

// A whole-units amount field from 0 to `maximo`, named `nombre`.
TextNumero* campoMonto(QWidget* parent, const QString& nombre, double maximo);
// On an input error of the field: with `conMensaje` a beep and the message (information icon);
// then the field shows "0". An error that MsgErrorTextNumero does not report is left alone. A
// field left at 0 (or unreadable) shows "0".
void atenderErrorNumero(TextNumero* campo, bool conMensaje);

// The dialog's two closing buttons, right-aligned at the end of `layout`, named and captioned.
void botonesCierre(QDialog* dialogo, QBoxLayout* layout, QPushButton*& aceptar, const QString& nombreAceptar,
                   const QString& textoAceptar, QPushButton*& cancelar, const QString& nombreCancelar);

} // namespace vt::books::sales

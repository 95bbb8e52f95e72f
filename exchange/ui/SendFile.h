#pragma once
// The mailing of the month's Form 29 files: the upload-file copy and the HTML copy of the declaration, sent
// to the address the accountant types, with an optional mail-server logon. Settings are saved only when the
// window is closed with "Cerrar". Its rules are in exchange/internet/MailSending.h.

#include "exchange/internet/SendFileRules.h"

#include <QDialog>

class BtnTR;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace vt::exchange {
// The mail-server options shared with the definition package window: the check box and the user
// name and password fields with their looks (settings "SERVIDORCORREO" and "USERNAME").
void loadMailServerOptions(QCheckBox* servidor, QLineEdit* usuario, QLineEdit* clave);
void mailServerToggled(bool marcado, QLineEdit* usuario, QLineEdit* clave);
void saveMailServerOptions(QCheckBox* servidor, QLineEdit* usuario);
// Enter typed into a field inserts nothing and presses no button.
void discardEnter(QLineEdit* campo);
} // namespace vt::exchange

class SendFile : public QDialog {
    Q_OBJECT
public:
    explicit SendFile(const vt::exchange::SendFileProperties& propiedades, QWidget* parent = nullptr);

    vt::exchange::SendFileProperties propiedades;

    QLineEdit* txtCorreoElectronico;
    QLineEdit* txtNombre;
    QLineEdit* txtSubject;
    QCheckBox* chkServidor;
    QLineEdit* txtUserName;
    QLineEdit* txtClave;
    BtnTR* cmdEnviar;
    BtnTR* cmdCerrar;
    BtnTR* cmdAyuda;
    QLabel* lblSendFile[6]{};

    void cmdEnviar_Click();
    void cmdCerrar_Click();
    void cmdAyuda_Click();

private:
    QString claveContribuyente() const;
};

#pragma once
// The rules of the Form 29 files mailing window: the checks before sending, the body of the
// message and its attachments, and the mail-server settings it shares with the definition
// package window (Config.ini, values of at most 69 characters).

#include <QString>
#include <cstdint>

namespace vt::exchange {

// What the opener hands the mailing window.
struct SendFileProperties {
    QString cCaption;
    QString cDirEnvio;
    QString cPathFileNameUpload;
    QString cPathFileNameHTML;
    QString cNameFileHTML;
    QString cForm;
    int16_t cArchivosGenerados = 0; // 0 the upload copy and the HTML copy, 1 the HTML copy only
};

// The fields as typed.
struct SendFileFields {
    QString correo, nombre, asunto;
    bool servidor = false;
    QString usuario, clave;
};

enum class SendFileFocus { None, Asunto, Nombre, Correo, Usuario };
struct SendFileCheck {
    QString message; // empty: the fields pass
    SendFileFocus focus = SendFileFocus::None;
};
// The first check that fails; an address is tested as one text, however many it lists.
SendFileCheck checkSendFile(const SendFileFields& campos, const SendFileProperties& p);
// The recipient address check alone (checks 3 to 6).
SendFileCheck checkRecipient(const QString& correo);

// The body of the message for the open taxpayer (rut: its RUT as shown), and the attachment list.
QString sendFileBody(const SendFileProperties& p, const QString& rut, const QString& remitente);
QString sendFileAttachments(const SendFileProperties& p);

// The mail-server settings of Config.ini.
QString mailSetting(const QString& seccion, const QString& clave);
void storeMailSetting(const QString& seccion, const QString& clave, const QString& valor);
// The help text of the mail-server options.
QString mailServerHelp();

} // namespace vt::exchange

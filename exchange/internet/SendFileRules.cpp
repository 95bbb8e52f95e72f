// The rules of the Form 29 files mailing window: the checks before sending, the body of the message and its
// attachments, and the mail-server settings it shares with the definition package window (Config.ini,
// values of at most 69 characters).

#include "exchange/internet/SendFileRules.h"

#include "common/Rut.h"
#include "exchange/internet/WebBuff.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"

#include <QFileInfo>

namespace vt::exchange {
namespace {

// The tax authority's Internet login page named in the body.
const QString kSitioSii = QStringLiteral("https://www.sii.cl");

// An empty result of nativePath counts as missing, and so does a folder of that name: only a
// regular file can be attached.
bool existe(const QString& ruta)
{
    const QString hallado = vt::fs::nativePath(ruta);
    return !hallado.isEmpty() && QFileInfo(hallado).isFile();
}

} // namespace

// An empty message in the result means the address passed. The trimming serves the test alone; the
// caller's text keeps its blanks.
SendFileCheck checkRecipient(const QString& correo)
{
    const QString invalida = QStringLiteral("La dirección electrónica del destinatario, no es una dirección válida. ");
    const QString a = correo.trimmed();
    if (a.isEmpty())
        return {QStringLiteral("Debe ingresar la dirección electrónica del destinatario."), SendFileFocus::Correo};
    const qsizetype arroba = a.indexOf(QLatin1Char('@'));
    if (arroba < 0)
        return {invalida, SendFileFocus::Correo};
    // The search starts at the at sign, so a dot in the part before it does not count:
    // "juan.perez@correo" is refused.
    const qsizetype punto = a.indexOf(QLatin1Char('.'), arroba);
    if (punto < 0 || punto == a.size() - 1)
        return {invalida, SendFileFocus::Correo};
    return {};
}

// The checks run in a fixed order and the first failure is returned, so the user sees one message
// at a time. The typed fields come before the files, which means the disk is looked at only once
// the fields pass. A missing file gives focus None, since no field of the window can correct it.
SendFileCheck checkSendFile(const SendFileFields& c, const SendFileProperties& p)
{
    if (c.asunto.trimmed().isEmpty())
        return {QStringLiteral("Debe ingresar el título del email."), SendFileFocus::Asunto};
    if (c.nombre.trimmed().isEmpty())
        return {QStringLiteral("Debe ingresar el Nombre del Remitente."), SendFileFocus::Nombre};
    // The result is handed on whole, with the message and focus that checkRecipient chose; an
    // empty message lets the later checks run.
    if (const SendFileCheck r = checkRecipient(c.correo); !r.message.isEmpty())
        return r;
    // The message asks for both: a logon without its password is refused as well.
    if (c.servidor && (c.usuario.trimmed().isEmpty() || c.clave.trimmed().isEmpty()))
        return {QStringLiteral("Si Usted tiene Servidor de Correo, DEBE especificar su nombre de usuario y su clave."),
                SendFileFocus::Usuario};
    // Shared ending of both missing-file messages, telling the user where the files are generated.
    const QString m = QStringLiteral("El archivo puede ser generado usando este mismo menú, pero seleccionando la "
                                     "opción 'Generación archivo para SII y Form 29 en formato HTML...'");
    // The upload copy is required only when cArchivosGenerados is 0; the HTML copy below is
    // required for every value. sendFileBody and sendFileAttachments branch on the same test, and
    // the three must change together, or the text would announce a file that was neither checked
    // nor attached.
    if (p.cArchivosGenerados == 0 && !existe(p.cPathFileNameUpload))
        return {QStringLiteral("No se ha podido encontrar el archivo de upload (SII) que se desea adjuntar.")
                    + QLatin1Char('\n') + m,
                SendFileFocus::None};
    if (!existe(p.cPathFileNameHTML))
        return {QStringLiteral("No se ha podido encontrar el Form 29 como archivo en formato HTML.") + QLatin1Char('\n')
                    + m,
                SendFileFocus::None};
    return {};
}

// The file names in the text are put together from the RUT, not taken from the attached paths, so
// a change in how the files are named has to be repeated here. The RUT itself appears in the
// sentence just as the caller passed it.
QString sendFileBody(const SendFileProperties& p, const QString& rut, const QString& remitente)
{
    const QChar lf = QLatin1Char('\n');
    // left(8) keeps at most eight characters of each converted RUT; a shorter one stays whole.
    // This form precedes cNameFileHTML, the next one precedes ".txt".
    const QString k = RutConSinPuntos(rut).left(8);
    const QString u = FormatoRut(rut, 0).left(8);
    const QString n = remitente.trimmed();
    if (p.cArchivosGenerados == 0)
        return QStringLiteral("Estimado Cliente : ") + lf + lf
               + QStringLiteral("Este email contiene dos archivos adjuntos y asociados al RUT : ") + rut
               + QStringLiteral(", necesarios para realizar su declaración de IVA por Internet.") + lf + lf
               + QStringLiteral("[1] ") + k + p.cNameFileHTML
               + QStringLiteral(" : Este archivo es la imagen de la declaración del contribuyente cuyo RUT se indica y "
                                "en formato HTML. Al dar doble clic sobre él verá en patalla el Formulario 29 y su "
                                "resultado.")
               + lf + QStringLiteral("[2] ") + u
               + QStringLiteral(".txt : Este es el archivo de upload (archivo que se debe envíar al S.I.I.). Antes de "
                                "ir al sitio web del SII, debe guardar este archivo en su disco duro, en una carpeta "
                                "fácil de recordar, ya que posteriormente cuando presente su declaración por Internet, "
                                "deberá adjuntar dicho archivo.")
               + lf + lf
               + QStringLiteral("El proceso de envío debe realizarse a través del sitio del S.I.I., en la siguiente "
                                "dirección :")
               + lf + kSitioSii + lf + lf + QStringLiteral("Atte.,") + lf + n;
    // Reached for any value other than 0: the text speaks of one attachment and leaves out the
    // upload steps and the site address.
    return QStringLiteral("Estimado Cliente : ") + lf + lf
           + QStringLiteral("Este email contiene un archivo adjunto y asociados al RUT : ") + rut
           + QStringLiteral(", necesario para realizar su declaración por Internet.") + lf + lf + QStringLiteral("[1] ")
           + k + p.cNameFileHTML
           + QStringLiteral(" : Este archivo es la imagen de la declaración del contribuyente cuyo RUT se indica y en "
                            "formato HTML. Al dar doble clic sobre él verá en pantalla el Formulario y su resultado.")
           + lf + lf + QStringLiteral("Atte.,") + lf + n;
}

// The result is in the ";"-separated form that splitMailList takes apart, giving two items for 0
// and one otherwise. The upload copy comes first here, while the body numbers the HTML copy [1].
QString sendFileAttachments(const SendFileProperties& p)
{
    return p.cArchivosGenerados == 0 ? p.cPathFileNameUpload + QLatin1Char(';') + p.cPathFileNameHTML
                                     : p.cPathFileNameHTML;
}

QString mailSetting(const QString& seccion, const QString& clave)
{
    // The size 70 yields at most 69 characters; a setting that is absent reads as empty text.
    return vt::ini::readString(exchangeConfigIni(), seccion, clave, QString(), 70);
}

// Writes to the same file mailSetting reads, so a value is found again under the same section and
// key. No length is checked here, though reading gives back no more than 69 characters.
void storeMailSetting(const QString& seccion, const QString& clave, const QString& valor)
{
    vt::ini::writeString(exchangeConfigIni(), seccion, clave, valor);
}

// The text mirrors the rule in checkSendFile: user name and password are looked at only when the
// mail server option is on. If that rule changes, this wording has to follow.
QString mailServerHelp()
{
    const QString dos = QStringLiteral("\n\n");
    return QStringLiteral("Las opciones Nombre de Usuario y Clave son importantes, sólo si el computador se encuentra "
                          "conectado dentro de una red con un servidor, por lo tanto, esta información se debe "
                          "ingresar después de haber seleccionado la opción ¿Tiene Servidor de Correo?.")
           + dos
           + QStringLiteral(
               "Nombre de Usuario : En este campo, usted debe ingresar su nombre de usuario con el cual se "
               "encuentra identificado dentro de la red de su empresa.")
           + dos
           + QStringLiteral("Clave : Se debe ingresar la clave de usuario que se encuentra identificado el usuario "
                            "dentro de la red de su empresa.");
}

} // namespace vt::exchange

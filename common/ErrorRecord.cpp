// The process-wide record of the last error or notice, and its warning message.

#include "common/ErrorRecord.h"

#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QDateTime>

// Shared by the whole process and holding one message at a time: PreparaMensaje overwrites what
// was there, and MuestraMensaje shows whatever it holds at that moment.
RegistroError gRegistroError;

namespace vt {

QString runtimeErrorText(int number)
{
    switch (number) {
    case 3: return QStringLiteral("Return sin GoSub");
    case 5: return QStringLiteral("Llamada a procedimiento o argumento no válidos");
    case 6: return QStringLiteral("Desbordamiento");
    case 7: return QStringLiteral("Memoria insuficiente");
    case 9: return QStringLiteral("Subíndice fuera del intervalo");
    case 11: return QStringLiteral("División por cero");
    case 13: return QStringLiteral("No coinciden los tipos");
    case 52: return QStringLiteral("Nombre o número de archivo incorrecto");
    case 53: return QStringLiteral("No se encontró el archivo");
    case 55: return QStringLiteral("El archivo ya está abierto");
    case 57: return QStringLiteral("Error de E/S de dispositivo");
    case 58: return QStringLiteral("El archivo ya existe");
    case 61: return QStringLiteral("Disco lleno");
    case 62: return QStringLiteral("La entrada sobrepasó el final del archivo");
    case 67: return QStringLiteral("Demasiados archivos");
    case 68: return QStringLiteral("Dispositivo no disponible");
    case 70: return QStringLiteral("Permiso denegado");
    case 71: return QStringLiteral("El disco no está listo");
    case 74: return QStringLiteral("No se puede cambiar el nombre con una unidad de disco diferente");
    case 75: return QStringLiteral("Error de acceso a la ruta o el archivo");
    case 76: return QStringLiteral("No se encontró la ruta de acceso");
    case 91: return QStringLiteral("Variable de tipo Object o la variable de bloque With no está establecida");
    // Any number without its own case, 0 included, gets this general text, so the result is not
    // empty.
    default: return QStringLiteral("Error definido por la aplicación o el objeto");
    }
}

} // namespace vt

void PreparaMensaje(const QString& texto)
{
    gRegistroError.Origen = vt::msg::programTitle();
    // Zero marks the text as the program's own. A number left from an earlier error would make
    // MuestraMensaje replace the description set on the next line.
    gRegistroError.NumeroError = 0;
    gRegistroError.Descripcion = texto;
    gRegistroError.Detalle.clear();
    gRegistroError.NombreUsuario.clear();
    const QDateTime now = QDateTime::currentDateTime();
    // The date follows the regional short format, while the time is fixed to 24 hours with
    // seconds.
    gRegistroError.FechaHora =
        vt::locale::shortDate(now.date()) + QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss"));
}

void MuestraMensaje(int32_t tipo)
{
    // A nonzero number wins over any description already set, and the replacement is written into
    // the record, so later readers of Descripcion see the standard text too.
    if (gRegistroError.NumeroError != 0)
        gRegistroError.Descripcion = vt::runtimeErrorText(gRegistroError.NumeroError);
    // The prefix is added only to the text shown; Descripcion stays without it, and showing the
    // record twice does not repeat it. Other values of tipo give a box with no icon.
    if (tipo == 48)
        vt::msg::MsgBox(QStringLiteral("Advertencia: ") + gRegistroError.Descripcion, vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation, vt::msg::programTitle());
    else
        vt::msg::MsgBox(gRegistroError.Descripcion, vt::msg::Buttons::Ok, vt::msg::Icon::None, vt::msg::programTitle());
}

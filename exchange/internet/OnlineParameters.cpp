// The monthly parameters brought up to date from the parameters web service, up to the clock's month, with
// the outcome told to the user and each success logged in LOG/ActParam.txt.

#include "exchange/internet/OnlineParameters.h"

#include "admin/WSLstParametro.h"
#include "platform/folders/Folders.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"
#include "session/UserSession.h"

#include <QFile>

namespace {

std::function<QDate()>& reloj()
{
    static std::function<QDate()> r;
    return r;
}

QDate hoy() { return reloj() ? reloj()() : QDate::currentDate(); }

// A log that cannot be written loses its line; the parameters are stored all the same.
void anotaActualizacion(const QDate& fecha)
{
    QFile log(vt::folders::programFolder().trimmed() + QStringLiteral("/../LOG/ActParam.txt"));
    if (!vt::fs::writeAllowed() || !log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    log.write(vt::exchange::parametersLogLine(fecha, gCodigoProducto, gIdUsuario).toLatin1() + "\r\n");
}

} // namespace

void vt::exchange::setParametersClock(std::function<QDate()> clock) { reloj() = std::move(clock); }

QString vt::exchange::parametersLogLine(const QDate& fecha, int producto, int usuario)
{
    return fecha.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(';') + QString::number(producto) + QLatin1Char(';')
           + QString::number(usuario);
}

void ActualizaParamOnline()
{
    const QDate fecha = hoy();
    WSLstParametro parametros;
    int16_t mes = static_cast<int16_t>(fecha.month());
    int16_t anio = static_cast<int16_t>(fecha.year());
    if (parametros.TraerHasta(mes, anio)) {
        anotaActualizacion(hoy());
        vt::msg::MsgBox(QStringLiteral("Se han actualizado los parámetros."));
    } else {
        vt::msg::MsgBox(QStringLiteral("Ha ocurrido un error al intertar actualizar los parámetros en línea."));
    }
}

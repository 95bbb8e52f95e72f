// Where the parameters web service lies, and the process-wide client of that service.

#include "admin/ServiciosWeb.h"

#include "admin/AdminDb.h"
#include "platform/ini/Ini.h"

QString gUrlWSParametros;
std::unique_ptr<vt::admin::ParametersSoapClient> gClienteWSParametros;

void CargaUrlServiciosWeb()
{
    QString host =
        vt::ini::readString(vt::admin::configIniPath(), QString::fromLatin1(vt::admin::ParametersServiceSection),
                            QString::fromLatin1(vt::admin::ParametersServiceHostKey))
            .trimmed();
    if (host.isEmpty())
        host = QString::fromLatin1(vt::admin::ParametersServiceDefaultHost);
    // Only the host is configurable; the scheme and path of the service are fixed.
    if (host.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive))
        host = host.mid(7);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    gUrlWSParametros = QStringLiteral("http://") + host + QStringLiteral("/webservice/wsparametros/service.asmx?wsdl");
}

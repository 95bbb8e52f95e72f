#pragma once
// Where the parameters web service lies, and the process-wide client of that service.
//
// The address is "http://" + host + "/webservice/wsparametros/service.asmx?wsdl"; the host
// (optionally with ":port") is a setting of the installation: section "WSPARAMETROS", key
// "HOST" of the installation's Config.ini, "parametros.brelvant.cl" when absent.

#include <QString>

#include <memory>

namespace vt::admin {

inline constexpr const char* ParametersServiceSection = "WSPARAMETROS";
inline constexpr const char* ParametersServiceHostKey = "HOST";
inline constexpr const char* ParametersServiceDefaultHost = "parametros.brelvant.cl";

// The SOAP client of the parameters service: the endpoint it posts to and its time-out.
struct ParametersSoapClient {
    QString endpoint; // the service address without the "?wsdl" query
    QString ns = QStringLiteral("http://tempuri.org/");
    int timeoutMs = 30000;
    QString proxy; // "host:port", empty for a direct connection
};

} // namespace vt::admin

// The service-description (WSDL) address of the parameters web service; empty until
// CargaUrlServiciosWeb sets it.
extern QString gUrlWSParametros;
// The client of the parameters web service, created on first use and replaced at each fetch.
extern std::unique_ptr<vt::admin::ParametersSoapClient> gClienteWSParametros;

// Sets gUrlWSParametros from the installation's setting.
void CargaUrlServiciosWeb();

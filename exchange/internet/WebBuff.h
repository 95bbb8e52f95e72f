#pragma once
// The client side of the exchange server protocol: the exchange identity of the open taxpayer,
// the endpoint set the server maintains (44 keys of Config.ini section "INTERNET", the eleven
// _PASSW values stored encrypted), the status check, the transferred-file notice, the texts of
// the result codes and the switch that says whether the installation uses the server.
//
// The operations report failure through their answer and gUltimoErrorTransferencia
// (session/ExchangeState.h); they show nothing.

#include <QString>
#include <QStringList>
#include <cstdint>

class clsKeshTrComp;

// The 44 key names in the order they are read and written.
const QStringList& ClavesServicioWeb();

// Sets gRutEmpresaWeb and gRutContador for the open taxpayer (mode 1: the accountant RUT of
// Config.ini "NOLCONTADOR", else the taxpayer's NC_RUTCONT) and, with leeVersion, the
// definitions version of "DefL". resultado is set to 0.
void PreparaIdentificacionEnvio(int16_t modo, int16_t& resultado, bool leeVersion);

// 1 ready, 91 in maintenance, -1 failure (gUltimoErrorTransferencia then set). Follows at most
// three new endpoint sets (92 answers).
int16_t ConsultaEstadoServidor(clsKeshTrComp* instancia);
// 0 when the server registered the file as transferred, else the server's code, 91 or -1.
int16_t SolicitaTransferenciaArchivo(const QString& fileName, clsKeshTrComp* instancia);

// The value of the first occurrence of clave in the answer: from the second character after the
// key up to the next ";" or the end.
QString ExtraeValorClave(const QString& respuesta, const QString& clave);
QString ConvierteBarras(const QString& texto);
// The user text of a result code; empty for a code without one.
QString MensajeTransferencia(int16_t codigo);
// True only when Config.ini "WebBuffQV" "USA" is exactly "SI".
bool UsaWebBuff();

namespace vt::exchange {
// The installation's Config.ini (CONFIG/CONFIG.INI beside the program folder).
QString exchangeConfigIni();
// Reads the endpoint set of Config.ini into the session (the _ASP values in their "/" form, the
// _PASSW values decrypted) and the proxy values of BVREEL.INI.
void loadExchangeSettings();
// Writes one endpoint value into Config.ini (a _PASSW value encrypted); false when the file
// could not be written.
bool storeEndpointValue(const QString& clave, const QString& valor);
// A new transfer instance with the exchange server's site open (REQUESTCLIENTESDATOS_URL).
void openExchangeSite(clsKeshTrComp& instancia);
// The start's reading of the exchange configuration: the endpoint set and the connection settings
// kept from earlier runs, then the four version endpoints; false when any of those is blank.
bool readExchangeConfiguration();
// The exchange identity of the period's taxpayer prepared anew (modo as PreparaIdentificacionEnvio);
// false when it could not be.
bool prepareSenderIdentity(int16_t modo);
} // namespace vt::exchange

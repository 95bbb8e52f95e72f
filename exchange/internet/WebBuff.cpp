// The client side of the exchange server protocol: the exchange identity of the open taxpayer, the endpoint
// set the server maintains (44 keys of Config.ini section "INTERNET", the eleven _PASSW values stored
// encrypted), the status check, the transferred-file notice, the texts of the result codes and the switch
// that says whether the installation uses the server.

#include "exchange/internet/WebBuff.h"

#include "admin/Contribuyente.h"
#include "books/store/BooksSession.h"
#include "books/store/Definiciones.h"
#include "books/store/MesesLibros.h"
#include "common/Conversions.h"
#include "common/Rut.h"
#include "exchange/internal/ProtectedSetting.h"
#include "exchange/internet/AccountantIdentity.h"
#include "exchange/internet/ConfigVersion.h"
#include "exchange/internet/KeshTrComp.h"
#include "platform/db/AliasManager.h"
#include "platform/folders/Folders.h"
#include "platform/ini/Ini.h"
#include "session/BooksState.h"
#include "session/ExchangeState.h"
#include "session/UserSession.h"

#include <QUrl>

namespace {

// One section name serves two files: the endpoint keys in Config.ini and the proxy values that
// loadExchangeSettings reads from BVREEL.INI. Changing it moves both.
const QString kSeccion = QStringLiteral("INTERNET");

// A group stands for four keys: its prefix joined to _URL, _USER, _PASSW and its own fourth
// suffix. That suffix also decides the later treatment: _ASP values get their slashes turned for
// the session, _PATH values stay as they were read.
struct GrupoServicio {
    const char* prefijo;
    const char* cuarta; // "_PATH" or "_ASP"
};
// Five client groups, then six accountant groups.
constexpr GrupoServicio kGrupos[] = {
    {"ENVIOSCLIENTES", "_PATH"},
    {"RECEPCIONCLIENTES", "_PATH"},
    {"REQUESTCLIENTESDATOS", "_ASP"},
    {"REQUESTCLIENTESPARAM", "_ASP"},
    {"REQUESTCLIENTESVERSION", "_ASP"},
    {"ENVIOSCONTADOR", "_PATH"},
    {"RECEPCIONCONTADOR", "_PATH"},
    {"REQUESTCONTADORPARAM", "_ASP"},
    {"REQUESTCONTADORARCDISPONIBLES", "_ASP"},
    {"REQUESTCONTADORARCLISTA", "_ASP"},
    {"REQUESTCONTADORARCTRANSF", "_ASP"},
};

// A server that keeps sending new endpoint sets is not followed for ever.
constexpr int kMaxNuevosConjuntos = 3;

// The suffix alone decides whether a value is encrypted, so a new key that holds a password must
// end in _PASSW or storeEndpointValue would write it in clear.
bool esClave(const QString& clave) { return clave.endsWith(QLatin1String("_PASSW")); }

// Answers from the session, not from Config.ini, so it gives what loadExchangeSettings or the
// latest 92 answer left there, and an empty text for a key that neither has put in.
QString endpoint(const char* clave) { return vt::session::exchange.endpoints.value(QString::fromLatin1(clave)); }

// The two-digit code at the head of an answer; a head that is not a number gives 0.
int16_t codigoRespuesta(const QString& respuesta) { return static_cast<int16_t>(TextoAReal(respuesta.left(2))); }

void guardaUltimoError(clsKeshTrComp* instancia)
{
    // Without an instance the text stays as it stands, so the one ConsultaEstadoServidor sets for
    // a missing connection survives a later call made with the same null pointer.
    if (!instancia)
        return;
    int32_t numero = 0;
    QString texto;
    instancia->ktcGetLastErr(numero, texto);
    gUltimoErrorTransferencia = texto;
}

} // namespace

const QStringList& ClavesServicioWeb()
{
    // Built on the first call and shared from then on, so the returned reference stays valid.
    // Eleven groups of four suffixes make the 44 names, starting with ENVIOSCLIENTES_URL,
    // ENVIOSCLIENTES_USER, ENVIOSCLIENTES_PASSW, ENVIOSCLIENTES_PATH, RECEPCIONCLIENTES_URL.
    static const QStringList claves = [] {
        QStringList l;
        for (const auto& g : kGrupos)
            for (const char* sufijo : {"_URL", "_USER", "_PASSW", g.cuarta})
                l << QString::fromLatin1(g.prefijo) + QString::fromLatin1(sufijo);
        return l;
    }();
    return claves;
}

QString vt::exchange::exchangeConfigIni()
{
    // The folder is trimmed before the relative part is joined, since trailing blanks would
    // otherwise end up inside the path.
    return vt::folders::programFolder().trimmed() + QStringLiteral("/../CONFIG/CONFIG.INI");
}

bool vt::exchange::storeEndpointValue(const QString& clave, const QString& valor)
{
    QString guardado = valor;
    // An empty password skips the encryption and is written empty. That leaves an empty result of
    // protectSecret with one meaning, a failure, in which case the old value in the file is left
    // alone.
    if (esClave(clave) && !valor.isEmpty()) {
        guardado = protectSecret(valor);
        // Never in clear: without the key nothing is written.
        if (guardado.isEmpty())
            return false;
    }
    return vt::ini::writeString(exchangeConfigIni(), kSeccion, clave, guardado) != 0;
}

void vt::exchange::loadExchangeSettings()
{
    auto& e = vt::session::exchange;
    const QString ini = exchangeConfigIni();
    for (const QString& clave : ClavesServicioWeb()) {
        QString valor = vt::ini::readString(ini, kSeccion, clave);
        if (esClave(clave)) {
            // A value typed into the file by hand is taken, and kept from now on protected.
            if (!valor.isEmpty() && !isProtectedSecret(valor))
                storeEndpointValue(clave, valor);
            // A password that cannot be decrypted becomes an empty one in the session; the loop
            // goes on with the other keys.
            valor = unprotectSecret(valor).value_or(QString());
        } else if (clave.endsWith(QLatin1String("_ASP")))
            valor = ConvierteBarras(valor);
        e.endpoints.insert(clave, valor);
    }
    const QString bvreel = QStringLiteral("BVREEL.INI");
    gProxyDireccion = vt::ini::readString(bvreel, kSeccion, QStringLiteral("PROXY"));
    gProxyPuerto = vt::ini::readString(bvreel, kSeccion, QStringLiteral("PUERTO"));
    gProxyTiempo = vt::ini::readString(bvreel, kSeccion, QStringLiteral("TIMEOUT"));
}

void vt::exchange::openExchangeSite(clsKeshTrComp& instancia)
{
    instancia.ktcHTTPOpenSite(endpoint("REQUESTCLIENTESDATOS_URL"));
}

void PreparaIdentificacionEnvio(int16_t modo, int16_t& resultado, bool leeVersion)
{
    // No path below changes this again; a missing accountant RUT shows only as an empty
    // gRutContador.
    resultado = 0;
    const QString rutEmpresa = FormatoRut(gRutContribuyenteFmt, 0).trimmed();
    // CodificaRut receives only the first eight characters of the formatted and trimmed RUT; the
    // accountant's RUT is cut the same way further down.
    CodificaRut(rutEmpresa.left(8), gRutEmpresaWeb);

    QString rutContador;
    if (modo == 1) {
        rutContador = vt::ini::readString(vt::exchange::exchangeConfigIni(), QStringLiteral("NOLCONTADOR"),
                                          QStringLiteral("RUT"), QString(), 100)
                          .trimmed();
    } else {
        Contribuyente c;
        c.ID_CONTRIB = gIdContribuyente;
        // The row's texts are read before the year's regime and type, which play no part here.
        c.Traer();
        rutContador = c.NC_RUTCONT.trimmed();
        if (!rutContador.isEmpty())
            rutContador = FormatoRut(rutContador, 0).trimmed();
    }
    // Cleared when no accountant is known, so the code of a taxpayer handled earlier cannot go out
    // with this one.
    if (!rutContador.isEmpty())
        CodificaRut(rutContador.left(8), gRutContador);
    else
        gRutContador.clear();

    if (leeVersion && ExisteDefinicionAnio()) {
        vt::db::Database* db = vt::books::booksAliasManager().database(QStringLiteral("DefL"));
        int16_t version = 0;
        // Pads to three digits by taking the right end of "000" plus the number: version 7 gives
        // "0007" and so "007", version 12 gives "00012" and so "012". When the version cannot be
        // read, the former text stays.
        if (db && VersionDefinicion(*db, version))
            gVersionDefinicion = (QStringLiteral("000") + QString::number(version)).right(3);
    }
}

// Asks the status page until the answer is something other than a new endpoint set. A 92 answer
// carries the 44 values; they replace those in the session and in Config.ini, and the question is
// then put again at the new address.
int16_t ConsultaEstadoServidor(clsKeshTrComp* instancia)
{
    auto& e = vt::session::exchange;
    // Every way out but an answer sets the text the caller shows.
    const auto falla = [](const QString& texto) {
        gUltimoErrorTransferencia = texto;
        return int16_t(-1);
    };
    if (!instancia)
        return falla(QStringLiteral("No hay conexión con el servidor de intercambio."));
    // The counter holds the sets already taken. Three 92 answers are followed with conjuntos at 0,
    // 1 and 2; a fourth arrives with conjuntos at 3 and ends in the failure below.
    for (int conjuntos = 0;; ++conjuntos) {
        const QString asp = e.endpoints.value(QStringLiteral("REQUESTCLIENTESDATOS_ASP"));
        // The status page lies in the same directory as the data page, so only the last part is
        // exchanged: "a/b/x.asp" becomes "a/b/wbChkSt.asp". An address without any "/" has no
        // directory to keep and is refused.
        const qsizetype barra = asp.lastIndexOf(QLatin1Char('/'));
        if (barra < 0)
            return falla(QStringLiteral("La dirección de consulta del servidor de intercambio no es válida: '") + asp
                         + QStringLiteral("'."));
        QString respuesta;
        // This is the one way to the end of the function, where the instance's own error text is
        // fetched; the other failures set their text through falla.
        if (!instancia->ktcHTTPRequest(asp.left(barra + 1) + QStringLiteral("wbChkSt.asp"), respuesta))
            break;
        const int16_t codigo = codigoRespuesta(respuesta);
        if (codigo == 1 || codigo == 91)
            return codigo;
        if (codigo == 92 && conjuntos >= kMaxNuevosConjuntos)
            return falla(QStringLiteral("El servidor de intercambio cambió sus direcciones más de %1 veces seguidas; "
                                        "intente más tarde.")
                             .arg(kMaxNuevosConjuntos));
        if (codigo != 92) {
            // The answer may be a whole page or binary data, so the message quotes at most 40
            // characters, with "?" in place of the unprintable ones.
            QString visible = respuesta.left(40);
            for (QChar& c : visible)
                if (!c.isPrint())
                    c = QLatin1Char('?');
            return falla(QStringLiteral("El servidor de intercambio respondió con un estado desconocido: '") + visible
                         + QStringLiteral("'."));
        }
        const QStringList& claves = ClavesServicioWeb();
        // The values go into the file as the server sent them, and a key that the answer does not
        // name becomes empty in both places.
        for (int i = 0; i < claves.size(); ++i) {
            const QString valor = ExtraeValorClave(respuesta, claves.at(i));
            e.endpoints.insert(claves.at(i), valor);
            vt::exchange::storeEndpointValue(claves.at(i), valor);
        }
        // Done before the loop turns, because the next round looks for the last "/" in
        // REQUESTCLIENTESDATOS_ASP and would find none in an address written with backslashes.
        // Config.ini can keep the raw form, since loadExchangeSettings converts again when it
        // reads.
        for (const QString& clave : claves)
            if (clave.endsWith(QLatin1String("_ASP")))
                e.endpoints.insert(clave, ConvierteBarras(e.endpoints.value(clave)));
    }
    guardaUltimoError(instancia);
    return -1;
}

int16_t SolicitaTransferenciaArchivo(const QString& fileName, clsKeshTrComp* instancia)
{
    int16_t resultado = -1;
    // The notice is sent only after status 1, which also guarantees that instancia is not null
    // further down. Status 91 goes back to the caller unchanged.
    const int16_t estado = ConsultaEstadoServidor(instancia);
    if (estado != 1) {
        resultado = estado;
    } else {
        // Codes and file names are values of the query, never a part of its form.
        const auto valor = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
        // Without the encoding a file named "A&B.txt" would end the FILE value at "A" and open
        // another parameter; encoded it travels as "A%26B.txt".
        const QString pagina = endpoint("REQUESTCONTADORARCTRANSF_ASP") + QStringLiteral("?RUTC=") + valor(gRutContador)
                               + QStringLiteral("&RUTL=") + valor(gRutEmpresaWeb) + QStringLiteral("&FILE=")
                               + valor(fileName);
        QString respuesta;
        if (instancia->ktcHTTPRequest(pagina, respuesta)) {
            // Only a code registers the file: an answer of another kind (an error page) is no
            // registration, though it reads as 0.
            const bool conCodigo = respuesta.size() >= 1 && respuesta.at(0).isDigit();
            const int16_t codigo = codigoRespuesta(respuesta);
            if (codigo == 0 && conCodigo)
                return 0;
            // An answer that does not begin with a digit leaves resultado at -1, so a page of text
            // counts as a transmission failure and not as a server code.
            if (conCodigo)
                resultado = codigo;
        }
    }
    if (resultado == -1)
        guardaUltimoError(instancia);
    return resultado;
}

QString ExtraeValorClave(const QString& respuesta, const QString& clave)
{
    const qsizetype en = respuesta.indexOf(clave, 0, Qt::CaseSensitive);
    // An empty key would be found at position 0 of any answer, so it is turned away here together
    // with a key that is not there.
    if (en < 0 || clave.isEmpty())
        return QString();
    // Skips the key and one separator, whichever character that is. In "X_URL=abc;Y=1" the key
    // X_URL ends after position 4, the value starts at 6, the next ";" is at 9, and "abc" is
    // returned.
    const qsizetype inicio = en + clave.size() + 1;
    // A key that ends the answer, with or without its separator, has an empty value.
    if (inicio >= respuesta.size())
        return QString();
    const qsizetype fin = respuesta.indexOf(QLatin1Char(';'), inicio);
    return fin < 0 ? respuesta.mid(inicio) : respuesta.mid(inicio, fin - inicio);
}

QString ConvierteBarras(const QString& texto)
{
    QString s = texto;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

QString MensajeTransferencia(int16_t codigo)
{
    struct Texto {
        int16_t codigo;
        const char* texto;
    };
    static constexpr Texto kTextos[] = {
        {0, "El proceso de envío de los datos ha terminado exitosamente."},
        {1, "Faltan parámetros."},
        {2, "Parámetros inválidos."},
        {3, "El archivo a procesar no se ha podido encontrar."},
        {5, "Ha fallado la conexión con el Servidor de Datos."},
        {7, "La versión de Definición Cliente/Contador es incorrecta."},
        {8, "La versión de Definición Cliente/Contador es menor a la actual."},
        {9, "No existe una versión de Definición Cliente/Contador registrada para esta empresa."},
        {10, "No hay archivos de datos para la empresa ingresada."},
        {12, "Transferencia momentáneamente bloqueada."},
        {15, "Versión de Customización en uso."},
        {91, "El Servidor de Recepción de Archivos se encuentra en mantención. Por favor intente más tarde."},
        {99, "Error desconocido. La transferencia no terminó exitosamente"},
        {-1, "Error durante la transmisión de datos ó el Servidor de Recepción ha rechazado el archivo enviado."},
        {-2, "La transferencia ha sido abortada."},
        {-3, "La versión de Definición Cliente/Contador que Usted posee es incorrecta. Seleecione la opción "
             "'Recepcionar Definición Cliente/Contador' dentro del menú 'Internet' para obtener la nueva versión."},
        {-4, "Existen archivos de datos disponibles que aún no han sido bajados. Para poder enviar el archivo de "
             "definición Cliente/Contador, debe primero bajar todos los archivos de datos enviados por el Cliente."},
    };
    // The codes have gaps, 4 and 6 for instance, and a code outside the table falls through to the
    // empty text, so a caller has to be ready for one.
    for (const auto& t : kTextos)
        if (t.codigo == codigo)
            return QString::fromUtf8(t.texto);
    return QString();
}

bool UsaWebBuff()
{
    // A missing entry counts as "NO", and the comparison is exact: "si" or "SI" followed by other
    // characters leaves the server unused.
    return vt::ini::readString(vt::exchange::exchangeConfigIni(), QStringLiteral("WebBuffQV"), QStringLiteral("USA"),
                               QStringLiteral("NO"), 250)
           == QLatin1String("SI");
}

bool vt::exchange::readExchangeConfiguration()
{
    // The stored endpoints and proxy values go into the session first, so they are already in
    // place when LeeConfigVersion runs.
    loadExchangeSettings();
    bool incompleta = false;
    ::LeeConfigVersion(incompleta);
    return !incompleta;
}

bool vt::exchange::prepareSenderIdentity(int16_t modo)
{
    // Both codes are emptied before they are prepared, so nothing of the previous taxpayer
    // remains. The definitions version is left as it was, because leeVersion is passed as false.
    gRutContador.clear();
    gRutEmpresaWeb.clear();
    int16_t resultado = 0;
    ::PreparaIdentificacionEnvio(modo, resultado, false);
    return resultado == 0;
}

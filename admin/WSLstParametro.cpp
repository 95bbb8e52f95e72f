// The client of the parameters web service: asks TraerLstTipoParam for a span of months and stores every
// value received as a parameter of its type, year and month (ADM_PARAMETRO).

#include "admin/WSLstParametro.h"

#include "admin/AdminOperation.h"
#include "admin/Parametro.h"
#include "admin/ServiciosWeb.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/http/Http.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"

#include <QLocale>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace {

// Fetches monthly parameter values from a web service and stores them in the database. trae sets
// up the client from the service address and the INI settings, posts the envelope, has
// leeRespuesta turn the answer into records and hands them to guarda, which writes them in one
// transaction. Records read before a bad one are kept, so guarda runs even when the reading
// failed. The outcome is the returned bool with lastError_ and stored_. The collection behind Add,
// Item and Remove stands apart: a fetch does not fill it.
int16_t tipoDeCodigo(const QString& codigo)
{
    const QString c = codigo.trimmed().toUpper();
    // The codes of the parameter-type table; any other code is skipped, never stored as type 0.
    if (c == QLatin1String("UF"))
        return 1;
    if (c == QLatin1String("UTM"))
        return 2;
    if (c == QLatin1String("IPC"))
        return 3;
    return 0;
}

// Reads with a decimal point whatever the regional settings of the machine, so "27000.5" is the
// same number everywhere. Infinity and NaN parse as doubles but are refused, since they cannot be
// stored as values.
std::optional<double> numeroInvariante(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Goes through a double, so "2024.0" is accepted as 2024; under the default rounding mode a half
// goes to the even number, "2.5" giving 2.
std::optional<int16_t> enteroInvariante(const QString& text)
{
    const std::optional<double> v = numeroInvariante(text);
    if (!v)
        return std::nullopt;
    const double r = std::nearbyint(*v);
    // Checked before the cast, because converting a double outside the 16-bit range is undefined;
    // "40000" gives no value.
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

QString xmlEscape(const QString& s)
{
    QString out = s;
    // The ampersand goes first: done later, it would escape again the ampersands that the other
    // replacements bring in.
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return out;
}

int timeoutConfigurado()
{
    const int seconds =
        vt::ini::readInt(QStringLiteral("BVREEL.INI"), QStringLiteral("INTERNET"), QStringLiteral("TIMEOUT"), 0);
    // The setting is in seconds and the result in milliseconds: 45 gives 45000, while 0, a
    // negative number or no setting gives 30000.
    return seconds > 0 ? seconds * 1000 : 30000;
}

QString proxyConfigurado()
{
    const QString host =
        vt::ini::readString(QStringLiteral("BVREEL.INI"), QStringLiteral("INTERNET"), QStringLiteral("PROXY"))
            .trimmed();
    // Without a host the port is ignored and the result is empty. Host "proxy1" with port "8080"
    // gives "proxy1:8080", and without a port the host stands alone.
    if (host.isEmpty())
        return QString();
    const QString port =
        vt::ini::readString(QStringLiteral("BVREEL.INI"), QStringLiteral("INTERNET"), QStringLiteral("PUERTO"))
            .trimmed();
    return port.isEmpty() ? host : host + QLatin1Char(':') + port;
}

} // namespace

QByteArray WSLstParametro::envelope(const QString& ns, int16_t mesIni, int16_t anioIni, int16_t mesFin, int16_t anioFin,
                                    const QString& tipo)
{
    QString s = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
        "<soap:Body>\n"
        "<TraerLstTipoParam xmlns=\"%1\">"
        "<MesIni>%2</MesIni><AnioIni>%3</AnioIni><MesFin>%4</MesFin><AnioFin>%5</AnioFin><Tipo>%6</Tipo>"
        "</TraerLstTipoParam>\n"
        "</soap:Body>\n"
        "</soap:Envelope>\n");
    // The arguments fill %1 to %6 in turn, so their order must follow the template. Only the two
    // texts need escaping.
    s = s.arg(xmlEscape(ns)).arg(mesIni).arg(anioIni).arg(mesFin).arg(anioFin).arg(xmlEscape(tipo));
    return s.toUtf8();
}

// Appends to registros, which must come in empty. A refused answer leaves it empty; an unreadable
// record gives False too, but with the earlier records still in it for trae to store.
bool WSLstParametro::leeRespuesta(const QByteArray& xml, std::vector<Registro>& registros, QString& error)
{
    // One streaming pass, no tree: an answer nested without end cannot exhaust the stack, and the
    // limits below stop it early. What is read is judged as before: XML that is not well formed
    // or a SOAP fault anywhere stores nothing; a record that cannot be read ends the records,
    // those before it kept.
    const auto refuse = [&](const QString& why) {
        registros.clear();
        error = why;
        return false;
    };
    if (xml.size() > MaxAnswerBytes)
        return refuse(QStringLiteral("La respuesta del servicio de parámetros es demasiado grande (más de %1 bytes).")
                          .arg(MaxAnswerBytes));

    int depth = 0;       // elements open
    // Positions are counted from here: with "Items" at level 4, records are at 5, their fields at
    // 6 and the content of a field at 7.
    int itemsLevel = -1; // path index of the "Items" whose records are being read, -1 outside one
    bool anyNode = false;

    // The record being read: its fields in order, each with its own text and, for "Tipo", the
    // text of its second child node.
    struct Field {
        // For a "Tipo" whose first child holds 1 and whose second holds UF, childNodes ends at 2,
        // text is "1UF" and secondChildText is "UF", the part that gives the code.
        QString local;
        QString text;
        QString secondChildText;
        int childNodes = 0;
    };
    std::vector<Field> fields;
    QString recordError;

    // The first fault of the answer and its first faultstring.
    int faultLevel = -1;
    bool faultFound = false;
    QString faultText;
    int faultStringLevel = -1;
    bool faultStringFound = false;
    QString faultString;

    const auto closeRecord = [&] {
        // After the first bad record no more are collected, but the pass goes on, since a later
        // syntax error or fault must still discard the whole answer.
        if (!recordError.isEmpty())
            return;
        Registro r;
        bool conTipo = false;
        // Fields are judged in document order, so the first unreadable one gives the message, and
        // a repeated field overwrites the earlier value. A bad year, month or value ends the
        // records even when the type code is unknown.
        for (const Field& field : fields) {
            if (field.local == QLatin1String("Tipo")) {
                if (field.childNodes < 2) {
                    recordError = QStringLiteral("La respuesta del servicio de parámetros trae un «Tipo» sin código.");
                    return;
                }
                r.idTpa = tipoDeCodigo(field.secondChildText);
                conTipo = true;
            } else if (field.local == QLatin1String("Anio") || field.local == QLatin1String("Mes")) {
                const auto v = enteroInvariante(field.text);
                if (!v) {
                    recordError =
                        (field.local == QLatin1String("Anio")
                             ? QStringLiteral("Año no válido en la respuesta del servicio de parámetros: «%1».")
                             : QStringLiteral("Mes no válido en la respuesta del servicio de parámetros: «%1»."))
                            .arg(field.text);
                    return;
                }
                (field.local == QLatin1String("Anio") ? r.anio : r.mes) = *v;
            } else if (field.local == QLatin1String("Valor")) {
                const auto v = numeroInvariante(field.text);
                if (!v) {
                    recordError = QStringLiteral("Valor no válido en la respuesta del servicio de parámetros: «%1».")
                                      .arg(field.text);
                    return;
                }
                r.valor = *v;
            }
        }
        // Codes outside the type table are not stored under a made-up type.
        if (conTipo && r.idTpa != 0)
            registros.push_back(r);
    };

    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        const bool start = reader.isStartElement();
        // Blank text is left out, or the indentation between elements would count as a child node
        // and shift which one is the second.
        const bool text = reader.isCharacters() && !reader.isWhitespace();
        if (start || text) {
            anyNode = true;
            // A start tag takes the depth before it is raised and an end tag the depth after it is
            // lowered, so both ends of an element see the same level; the root is 0.
            const int level = depth; // of the new node
            const QString value = text ? reader.text().toString() : QString();
            // Inside a record: the node belongs to a field (level record + 1) or to its content.
            if (itemsLevel >= 0 && level >= itemsLevel + 2 && recordError.isEmpty()) {
                // Only elements open a field; loose text directly inside a record is ignored.
                if (level == itemsLevel + 2) {
                    if (start)
                        fields.push_back({reader.name().toString(), QString(), QString(), 0});
                } else {
                    // Content this deep lies inside an element one or more levels up that has
                    // already added its field, so the list is not empty.
                    Field& field = fields.back();
                    // Only direct children are counted, while text at any depth below the field is
                    // added to it.
                    if (level == itemsLevel + 3)
                        ++field.childNodes;
                    if (text) {
                        field.text += value;
                        if (field.childNodes == 2)
                            field.secondChildText += value;
                    }
                }
            }
            // The whole text of the fault is gathered as well as its faultstring, to have a
            // message when the fault carries no faultstring.
            if (faultFound && text) {
                if (faultLevel >= 0)
                    faultText += value;
                if (faultStringLevel >= 0)
                    faultString += value;
            }
            if (start) {
                // Tested before the level is opened, so at most MaxAnswerDepth elements are ever
                // open.
                if (depth >= MaxAnswerDepth)
                    return refuse(
                        QStringLiteral("La respuesta del servicio de parámetros anida más de %1 niveles de elementos.")
                            .arg(MaxAnswerDepth));
                const QString local = reader.name().toString();
                // An "Items" nested in another is treated as ordinary content; one that comes
                // after the first has closed is read in turn.
                if (itemsLevel < 0 && local == QLatin1String("Items"))
                    itemsLevel = level;
                else if (itemsLevel >= 0 && level == itemsLevel + 1)
                    fields.clear();
                // faultLevel goes back to -1 when the element closes, but faultFound stays set, so
                // the fault is still known after the loop.
                if (!faultFound && local == QLatin1String("Fault")) {
                    faultFound = true;
                    faultLevel = level;
                } else if (faultLevel >= 0 && !faultStringFound && local == QLatin1String("faultstring")) {
                    faultStringFound = true;
                    faultStringLevel = level;
                }
                ++depth;
            }
        } else if (reader.isEndElement()) {
            const int level = --depth;
            // The record is judged at its end tag, when its fields are complete.
            if (itemsLevel >= 0 && level == itemsLevel + 1)
                closeRecord();
            // Levels start at 0, so the value -1 for "not inside one" does not match here or in
            // the two tests below.
            if (level == itemsLevel)
                itemsLevel = -1;
            if (level == faultLevel)
                faultLevel = -1;
            if (level == faultStringLevel)
                faultStringLevel = -1;
        }
    }
    // The loop also ends on a syntax error, so an answer cut short is caught here. This comes
    // before the fault and record checks: a malformed answer is discarded whatever was read from
    // it.
    if (reader.hasError())
        return refuse(QStringLiteral("La respuesta del servicio de parámetros no es XML válido: %1 (línea %2).")
                          .arg(reader.errorString())
                          .arg(reader.lineNumber()));
    if (!anyNode) {
        error = QStringLiteral("La respuesta del servicio de parámetros está vacía.");
        return false;
    }
    if (faultFound) {
        // Records may have been read before the fault appeared; they are dropped, unlike those
        // before an unreadable record.
        registros.clear();
        error = QStringLiteral("El servicio de parámetros respondió con un error: %1")
                    .arg((faultStringFound ? faultString : faultText).trimmed());
        return false;
    }
    if (!recordError.isEmpty()) {
        error = recordError;
        return false;
    }
    return true;
}

// The span is taken from MesIni, AnioIni, MesFin and AnioFin as the caller left them.
bool WSLstParametro::TraerPorPeriodo()
{
    vt::msg::BusyCursor busy;
    return trae();
}

// Asks from January 2014 up to the given month, overwriting the span held in the object.
bool WSLstParametro::TraerHasta(int16_t Mes, int16_t Anio)
{
    MesIni = 1;
    AnioIni = 2014;
    MesFin = Mes;
    AnioFin = Anio;
    return trae();
}

bool WSLstParametro::trae()
{
    lastError_.clear();
    stored_ = 0;

    gClienteWSParametros.reset();
    CargaUrlServiciosWeb();
    auto client = std::make_unique<vt::admin::ParametersSoapClient>();
    // Drops the query part: "servicio.asmx?WSDL" becomes "servicio.asmx", the address to post to.
    client->endpoint = gUrlWSParametros.section(QLatin1Char('?'), 0, 0);
    // A timeout set on the object goes before the one in the INI file.
    client->timeoutMs = timeoutMs_ > 0 ? timeoutMs_ : timeoutConfigurado();
    client->proxy = proxyConfigurado();
    gClienteWSParametros = std::move(client);
    const vt::admin::ParametersSoapClient& soap = *gClienteWSParametros;

    vt::http::Options options;
    options.timeoutMs = soap.timeoutMs;
    // Connecting gets at most 10 seconds and no more than the whole call: a total of 45000 gives
    // 10000, one of 5000 gives 5000.
    options.connectTimeoutMs = std::min(soap.timeoutMs, 10000);
    options.proxy = soap.proxy;
    options.maxBodyBytes = MaxAnswerBytes;
    const vt::http::Response response = vt::http::post(
        soap.endpoint, envelope(soap.ns, MesIni, AnioIni, MesFin, AnioFin, QStringLiteral("ALL")),
        {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", "\"" + soap.ns.toUtf8() + "TraerLstTipoParam\""}},
        options);
    if (!response.ok()) {
        lastError_ = response.timedOut
                         ? QStringLiteral("El servicio de parámetros no respondió a tiempo (%1 segundos).")
                               .arg(soap.timeoutMs / 1000.0)
                         : QStringLiteral("No se pudo consultar el servicio de parámetros: %1").arg(response.error);
        return false;
    }
    // Only a 200 answer reaches leeRespuesta; with another status the body is not read, even if it
    // holds a SOAP fault.
    if (response.status != 200) {
        lastError_ = QStringLiteral("El servicio de parámetros respondió con el estado %1.").arg(response.status);
        return false;
    }

    // A record that cannot be read ends the fetch with False; the records before it are
    // stored all the same.
    std::vector<Registro> registros;
    QString errorLectura;
    const bool leida = leeRespuesta(response.body, registros, errorLectura);
    // Stored before leida is looked at, so the good records are kept. If storing fails as well,
    // its error is the one left in lastError_. A refused answer brings no records, and guarda then
    // returns True at once.
    if (!guarda(registros))
        return false;
    if (!leida) {
        lastError_ = errorLectura;
        return false;
    }
    return true;
}

bool WSLstParametro::guarda(const std::vector<Registro>& registros)
{
    if (registros.empty())
        return true;
    // The values in one transaction: a database failure leaves the table as it was.
    vt::admin::AdminOperation op;
    vt::db::Error& err = op.err;
    if (!op.open()) {
        lastError_ = err.text;
        return false;
    }
    vt::db::Transaction tx(op.db(), err);
    if (!err.ok()) {
        lastError_ = err.text;
        return false;
    }
    for (const Registro& r : registros) {
        Parametro p;
        // Lends the connection that holds the transaction; writes made through another one would
        // not be undone with it.
        p.useConnection(&op.db());
        p.ID_TPA = r.idTpa;
        p.PAR_ANIO = r.anio;
        p.PAR_MES = r.mes;
        p.PAR_Valor = r.valor;
        p.PAR_REAL = 1;
        if (!p.Actualizar()) {
            lastError_ = p.lastError().text;
            // The earlier records of this loop are not committed either, so the count goes back to
            // 0.
            stored_ = 0;
            return false;
        }
        // Counts only the records that mesSeGraba accepts, so stored_ can be lower than the number
        // received.
        if (Parametro::mesSeGraba(r.idTpa, r.mes))
            ++stored_;
    }
    if (!tx.commit(err)) {
        lastError_ = err.text;
        stored_ = 0;
        return false;
    }
    return true;
}

// Adds to the collection in memory only, not to the database; the result is null when the
// collection does not take the entry under sKey.
std::shared_ptr<WSParametro> WSLstParametro::Add(int16_t Anio, int16_t Mes, double Valor, const QString& tipo,
                                                 const QString& sKey)
{
    auto p = std::make_shared<WSParametro>();
    p->Anio = Anio;
    p->Mes = Mes;
    p->Valor = Valor;
    p->Tipo = tipo;
    if (!col_.add(p, sKey))
        return nullptr;
    return p;
}

std::shared_ptr<WSParametro> WSLstParametro::Item(const QVariant& vntIndexKey) const
{
    return col_.itemByIndexOrKey(vntIndexKey);
}

bool WSLstParametro::Remove(const QVariant& vntIndexKey) { return col_.removeByIndexOrKey(vntIndexKey); }

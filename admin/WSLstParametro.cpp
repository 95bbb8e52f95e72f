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

// A node of the answer as the SOAP toolkit's node lists show it: elements and text nodes,
// blank text left out.
struct XNode {
    QString local;
    bool isText = false;
    QString value; // text of a text node
    std::vector<XNode> kids;

    QString text() const
    {
        if (isText)
            return value;
        QString out;
        for (const XNode& k : kids)
            out += k.text();
        return out;
    }
};

bool parseTree(const QByteArray& xml, XNode& root, QString& error)
{
    QXmlStreamReader reader(xml);
    std::vector<XNode*> stack{&root};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            XNode node;
            node.local = reader.name().toString();
            stack.back()->kids.push_back(std::move(node));
            stack.push_back(&stack.back()->kids.back());
        } else if (reader.isEndElement()) {
            stack.pop_back();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            XNode node;
            node.isText = true;
            node.value = reader.text().toString();
            stack.back()->kids.push_back(std::move(node));
        }
    }
    if (reader.hasError()) {
        error = QStringLiteral("La respuesta del servicio de parámetros no es XML válido: %1 (línea %2).")
                    .arg(reader.errorString())
                    .arg(reader.lineNumber());
        return false;
    }
    if (root.kids.empty()) {
        error = QStringLiteral("La respuesta del servicio de parámetros está vacía.");
        return false;
    }
    return true;
}

const XNode* findElement(const XNode& node, const QString& local)
{
    for (const XNode& k : node.kids) {
        if (k.isText)
            continue;
        if (k.local == local)
            return &k;
        if (const XNode* found = findElement(k, local))
            return found;
    }
    return nullptr;
}

void collectItems(const XNode& node, std::vector<const XNode*>& out)
{
    for (const XNode& k : node.kids) {
        if (k.isText)
            continue;
        if (k.local == QLatin1String("Items"))
            out.push_back(&k);
        else
            collectItems(k, out);
    }
}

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

std::optional<double> numeroInvariante(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int16_t> enteroInvariante(const QString& text)
{
    const std::optional<double> v = numeroInvariante(text);
    if (!v)
        return std::nullopt;
    const double r = std::nearbyint(*v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

QString xmlEscape(const QString& s)
{
    QString out = s;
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
    return seconds > 0 ? seconds * 1000 : 30000;
}

QString proxyConfigurado()
{
    const QString host =
        vt::ini::readString(QStringLiteral("BVREEL.INI"), QStringLiteral("INTERNET"), QStringLiteral("PROXY"))
            .trimmed();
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
    s = s.arg(xmlEscape(ns)).arg(mesIni).arg(anioIni).arg(mesFin).arg(anioFin).arg(xmlEscape(tipo));
    return s.toUtf8();
}

bool WSLstParametro::leeRespuesta(const QByteArray& xml, std::vector<Registro>& registros, QString& error)
{
    XNode root;
    if (!parseTree(xml, root, error))
        return false;
    if (const XNode* fault = findElement(root, QStringLiteral("Fault"))) {
        const XNode* text = findElement(*fault, QStringLiteral("faultstring"));
        error = QStringLiteral("El servicio de parámetros respondió con un error: %1")
                    .arg((text ? text->text() : fault->text()).trimmed());
        return false;
    }
    std::vector<const XNode*> items;
    collectItems(root, items);
    for (const XNode* item : items) {
        for (const XNode& record : item->kids) {
            Registro r;
            bool conTipo = false;
            for (const XNode& field : record.kids) {
                if (field.isText)
                    continue;
                if (field.local == QLatin1String("Tipo")) {
                    if (field.kids.size() < 2) {
                        error = QStringLiteral("La respuesta del servicio de parámetros trae un «Tipo» sin código.");
                        return false;
                    }
                    r.idTpa = tipoDeCodigo(field.kids[1].text());
                    conTipo = true;
                } else if (field.local == QLatin1String("Anio")) {
                    const auto v = enteroInvariante(field.text());
                    if (!v) {
                        error = QStringLiteral("Año no válido en la respuesta del servicio de parámetros: «%1».")
                                    .arg(field.text());
                        return false;
                    }
                    r.anio = *v;
                } else if (field.local == QLatin1String("Mes")) {
                    const auto v = enteroInvariante(field.text());
                    if (!v) {
                        error = QStringLiteral("Mes no válido en la respuesta del servicio de parámetros: «%1».")
                                    .arg(field.text());
                        return false;
                    }
                    r.mes = *v;
                } else if (field.local == QLatin1String("Valor")) {
                    const auto v = numeroInvariante(field.text());
                    if (!v) {
                        error = QStringLiteral("Valor no válido en la respuesta del servicio de parámetros: «%1».")
                                    .arg(field.text());
                        return false;
                    }
                    r.valor = *v;
                }
            }
            // Codes outside the type table are not stored under a made-up type.
            if (conTipo && r.idTpa != 0)
                registros.push_back(r);
        }
    }
    return true;
}

bool WSLstParametro::TraerPorPeriodo()
{
    vt::msg::BusyCursor busy;
    return trae();
}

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
    client->endpoint = gUrlWSParametros.section(QLatin1Char('?'), 0, 0);
    client->timeoutMs = timeoutMs_ > 0 ? timeoutMs_ : timeoutConfigurado();
    client->proxy = proxyConfigurado();
    gClienteWSParametros = std::move(client);
    const vt::admin::ParametersSoapClient& soap = *gClienteWSParametros;

    vt::http::Options options;
    options.timeoutMs = soap.timeoutMs;
    options.connectTimeoutMs = std::min(soap.timeoutMs, 10000);
    options.proxy = soap.proxy;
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
    if (response.status != 200) {
        lastError_ = QStringLiteral("El servicio de parámetros respondió con el estado %1.").arg(response.status);
        return false;
    }

    // A record that cannot be read ends the fetch with False; the records before it are
    // stored all the same.
    std::vector<Registro> registros;
    QString errorLectura;
    const bool leida = leeRespuesta(response.body, registros, errorLectura);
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
        p.useConnection(&op.db());
        p.ID_TPA = r.idTpa;
        p.PAR_ANIO = r.anio;
        p.PAR_MES = r.mes;
        p.PAR_Valor = r.valor;
        p.PAR_REAL = 1;
        if (!p.Actualizar()) {
            lastError_ = p.lastError().text;
            stored_ = 0;
            return false;
        }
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

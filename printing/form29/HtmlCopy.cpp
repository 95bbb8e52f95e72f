// The HTML copy of the open month's Form 29: the period's template of the PAR folder with every "$name$"
// placeholder (any letter case) replaced by the month's printed value, written in Windows-1252 with CRLF
// line ends into the taxpayer's F29_HTML folder.

#include "printing/form29/HtmlCopy.h"

#include "common/Rut.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/text/Cp1252.h"
#include "printing/form29/HtmlTemplates.h"
#include "printing/form29/PrintStore.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr const char* kIdentificacion[] = {
    "Mes",    "Agno",  "Rut",    "Paterno", "Materno",     "Nombres",          "Calle",
    "No",     "Depto", "fono",   "Comuna",  "RutContador", "RutRepresentante", "DomicilioPostal",
    "Correo", "fax",   "Region", "movil",   "Codigo",      "ComunaPostal",     "villa"};
constexpr int kIdentificacionSiempre = 6;

QString marca(const QString& nombre) { return QLatin1Char('$') + nombre + QLatin1Char('$'); }

// The placeholder of a field-list name: TASAMIN prints as code 542, the "A" columns as their code.
QString marcaCampo(const QString& nombre)
{
    if (nombre == QLatin1String("TASAMIN"))
        return marca(QStringLiteral("ndc542"));
    if (nombre == QLatin1String("ndc127A") || nombre == QLatin1String("ndc544A"))
        return marca(nombre.left(nombre.size() - 1));
    return marca(nombre);
}

QString existente(const QString& ruta)
{
    const QString hallado = vt::fs::findFile(ruta);
    return hallado.isEmpty() ? vt::fs::nativePath(ruta) : hallado;
}

QString claveRut() { return RutConSinPuntos(gRutContribuyenteFmt).left(8); }

bool esCasilla(const QString& marcaFila)
{
    return marcaFila.compare(QLatin1String("$b750$"), Qt::CaseInsensitive) == 0
           || marcaFila.compare(QLatin1String("$b756$"), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace vt::printing {

QString f29HtmlFolder()
{
    // Each step found without regard to case, so an existing "RUTS" folder is used, not doubled.
    const QString ruts = existente(vt::folders::programFolder() + QStringLiteral("/../Ruts"));
    const QString rut = existente(ruts + QLatin1Char('/') + claveRut());
    return existente(rut + QStringLiteral("/F29_HTML"));
}

QString f29HtmlFileName()
{
    return claveRut() + QStringLiteral(".F29.") + vt::f29::twoDigitMonth(gMesTrabajo) + QLatin1Char('.')
           + QString::number(gAnoTrabajo) + QStringLiteral(".htm");
}

QString f29HtmlPath() { return f29HtmlFolder() + QLatin1Char('/') + f29HtmlFileName(); }

QString htmlEscape(const QString& value) { return value.toHtmlEscaped(); }

} // namespace vt::printing

bool ReemplazaMarcasArchivo(const QString& origen, const QString& destino, const vt::printing::HtmlReplacements& marcas,
                            int n)
{
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly)) {
        vt::msg::MsgBox(origen);
        return false;
    }
    QSaveFile salida(destino);
    if (!vt::fs::writeAllowed() || !salida.open(QIODevice::WriteOnly)) {
        vt::msg::MsgBox(destino);
        return false;
    }
    const QChar marcador =
        marcas.empty() || marcas.front().first.isEmpty() ? QLatin1Char('$') : marcas.front().first.at(0);
    const int ultima = std::min<int>(n, int(marcas.size()) - 1);
    QByteArray bytes = entrada.readAll();
    QList<QByteArray> lineas = bytes.split('\n');
    if (!lineas.isEmpty() && lineas.back().isEmpty())
        lineas.removeLast();
    for (QByteArray crudo : lineas) {
        if (crudo.endsWith('\r'))
            crudo.chop(1);
        QString linea = vt::text::fromCp1252(crudo);
        for (int i = 0; i <= ultima; ++i) {
            const auto& [marcaFila, valor] = marcas[size_t(i)];
            if (marcaFila.isEmpty())
                continue;
            if (!linea.contains(marcador))
                break;
            const QString puesto =
                esCasilla(marcaFila) && valor == QLatin1String("1") ? QStringLiteral("1 checked=checked") : valor;
            linea.replace(marcaFila, puesto, Qt::CaseInsensitive);
        }
        salida.write(vt::text::toCp1252(linea));
        salida.write("\r\n");
    }
    return vt::fs::commitWhole(salida) || (vt::msg::MsgBox(destino), false);
}

namespace {

// A store code's value; false, told, when the store could not be read: the copy would show a 0.
bool leeCodigo(const QString& codigo, double& valor)
{
    vt::db::Error err;
    if (LeeCodigoChild(codigo, valor, err))
        return true;
    vt::msg::MsgBox(QStringLiteral("No se puede recuperar el codigo") + codigo
                    + QStringLiteral(", para generar archivos de envío"));
    return false;
}

// The Renta codes of the 2021 form, which no template holds: a row each, where it has a value, at the
// end of the copy's table. False, told as the copy's other failures are, when the working copy could
// not be read or written again: a copy without them would be short of what the form declares.
bool agregaCodigosRenta2021(const QString& copia)
{
    if (gAnoTrabajo * 100 + gMesTrabajo < vt::f29::kDesdeCodigosRenta2021)
        return true;
    QStringList filas;
    for (const int16_t codigo : vt::f29::kCodigosRenta2021) {
        double valor = 0;
        if (!leeCodigo(QString::number(codigo), valor))
            return false;
        if (valor != 0)
            filas << vt::printing::htmlCodeRow(codigo, vt::locale::Format(valor, QStringLiteral("#,##0;(#,##0)")));
    }
    if (filas.isEmpty() || !vt::fs::writeAllowed())
        return true; // a refused write is told by the copy's own write
    QFile f(copia);
    if (!f.open(QIODevice::ReadOnly)) {
        vt::msg::MsgBox(copia);
        return false;
    }
    QString texto = vt::text::fromCp1252(f.readAll());
    f.close();
    const int fin = texto.lastIndexOf(QStringLiteral("</table>"), -1, Qt::CaseInsensitive);
    const QString agregado = filas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (fin < 0)
        texto += agregado;
    else
        texto.insert(fin, agregado);
    QSaveFile salida(copia);
    if (!salida.open(QIODevice::WriteOnly) || !vt::fs::saveWhole(salida, vt::text::toCp1252(texto))) {
        vt::msg::MsgBox(copia);
        return false;
    }
    return true;
}

} // namespace

void GeneraHtmlF29()
{
    // A read another program's hold refused, even one answered as 0, leaves the older copy.
    const vt::db::HeldFileWatch retenidos;
    const QString carpeta = vt::printing::f29HtmlFolder();
    vt::fs::ensureFolder(carpeta);
    const QString plantilla = existente(vt::folders::programFolder() + QStringLiteral("/../PAR/")
                                        + vt::printing::htmlTemplateName(gAnoTrabajo, gMesTrabajo));
    const QString copiaTrabajo = carpeta + QLatin1Char('/') + claveRut() + QStringLiteral(".f29.htm");
    vt::fs::copyFile(plantilla, copiaTrabajo, true);
    // Rows that could not be added leave the older copy, as a code that cannot be read does.
    bool copiaFallida = !agregaCodigosRenta2021(copiaTrabajo);

    vt::printing::HtmlReplacements marcas;
    // A: the printed columns of the month record, by their position in the field list.
    if (gCamposF29[0].isEmpty())
        CargaListaCamposF29();
    for (int i = gCamposF29.first; i <= gCamposF29.last; ++i) {
        const QString& nombre = gCamposF29[i];
        if (nombre.isEmpty())
            continue;
        QString valor = i < gNombresImpresionF29.size() ? gNombresImpresionF29.at(i).trimmed() : QString();
        static const QStringList kSinNegativo = {QStringLiteral("ndc721"), QStringLiteral("ndc722"),
                                                 QStringLiteral("ndc723"), QStringLiteral("ndc724")};
        if (kSinNegativo.contains(nombre) && valor.startsWith(QLatin1Char('(')))
            valor.clear();
        marcas.emplace_back(marcaCampo(nombre), vt::printing::htmlEscape(valor));
    }
    // B: the identification; the address data only when they are declared as changed.
    int orden = 0;
    for (const char* nombre : kIdentificacion) {
        const QString n = QString::fromLatin1(nombre);
        const QString valor =
            gModificaAntecedentes || orden < kIdentificacionSiempre ? LeeVar(gImpresionF29, n) : QString();
        marcas.emplace_back(marca(n), vt::printing::htmlEscape(valor.trimmed()));
        ++orden;
    }
    // C: the changed-data mark of code 583.
    marcas.emplace_back(QStringLiteral("$ndc583$"), gModificaAntecedentes ? QStringLiteral("X") : QString());
    // D: the store's codes of the later layouts. A code that cannot be read leaves the older copy.
    for (const QString& codigo : vt::printing::htmlCodesOfPeriod(gAnoTrabajo, gMesTrabajo)) {
        double numErr = 0;
        TraerCodigosF29(QLatin1Char('\'') + codigo + QLatin1Char('\''), numErr);
        double valor = 0;
        if (numErr != 0) {
            vt::msg::MsgBox(QStringLiteral("No se puede recuperar el codigo") + codigo
                            + QStringLiteral(", para generar archivos de envío"));
            copiaFallida = true;
            continue;
        }
        if (!leeCodigo(codigo, valor)) {
            copiaFallida = true;
            continue;
        }
        if (codigo == QLatin1String("756"))
            marcas.emplace_back(QStringLiteral("$b756$"), QString::number(qint64(valor)));
        else
            marcas.emplace_back(marca(QStringLiteral("ndc") + codigo),
                                vt::locale::Format(valor, QStringLiteral("#,##0;(#,##0)")));
    }
    if (retenidos.met() && !copiaFallida) {
        vt::msg::MsgBox(retenidos.text());
        copiaFallida = true;
    }
    if (!copiaFallida)
        ReemplazaMarcasArchivo(copiaTrabajo, vt::printing::f29HtmlPath(), marcas, 221);
    vt::fs::deleteFile(copiaTrabajo);
}

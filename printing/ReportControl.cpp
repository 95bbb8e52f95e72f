#include "printing/ReportControl.h"

#include "platform/locale/Locale.h"
#include "platform/print/Printers.h"
#include "printing/Despacha.h"
#include "printing/ReportTemplates.h"

#include <algorithm>

namespace vt::report {
namespace {

// A later entry of the same index replaces the earlier one, as the control's lists do.
void pon(std::vector<std::pair<int, QString>>& lista, int n, const QString& texto)
{
    const auto it = std::find_if(lista.begin(), lista.end(), [n](const auto& e) { return e.first == n; });
    if (it != lista.end())
        it->second = texto;
    else
        lista.emplace_back(n, texto);
}

// "Nombre;valor;true": the value may itself hold ";".
std::pair<QString, QString> parametro(const QString& texto)
{
    const qsizetype punto = texto.indexOf(QLatin1Char(';'));
    if (punto < 0)
        return {texto, QString()};
    QString valor = texto.mid(punto + 1);
    if (valor.endsWith(QLatin1String(";true"), Qt::CaseInsensitive))
        valor.chop(5);
    return {texto.left(punto), valor};
}

bool tomado(const QString& parte) { return !parte.trimmed().isEmpty() && parte.trimmed() != QLatin1String("X"); }

void dibuja(ReportDocument& doc)
{
    vt::print::Surface& s = vt::print::service().surface();
    const int ml = doc.leftMargin, mt = doc.topMargin;
    for (const TemplateLine& l : doc.plantilla().lines)
        s.line(l.x1 + ml, l.y1 + mt, l.x2 + ml, l.y2 + mt);
    s.setFont({QStringLiteral("Arial"), 9});
    for (const TemplateText& t : doc.plantilla().texts) {
        s.setCurrentX(t.left + ml);
        s.setCurrentY(t.top + mt);
        s.print(t.text);
    }
    for (const FieldObject& f : doc.section(2)) {
        const QString valor = doc.parameter(f.parameter);
        if (valor.isEmpty())
            continue;
        s.setFont({f.fontName, f.fontSize});
        const double ancho = s.textWidth(valor);
        double x = f.left;
        if (f.alignment == 2)
            x = f.left + f.width - ancho;
        else if (f.alignment == 3)
            x = f.left + (f.width - ancho) / 2;
        s.setCurrentX(x + ml);
        s.setCurrentY(f.top + mt);
        s.print(valor);
    }
    s.endDocument();
}

} // namespace

void ReportControl::Reset() { *this = ReportControl(); }

void ReportControl::anota(const char* nombre, int indice, const QString& valor)
{
    ajustes_.push_back({QString::fromLatin1(nombre), indice, valor});
}

void ReportControl::setReportFileName(const QString& path)
{
    anota("ReportFileName", -1, path);
    archivo_ = path;
}

void ReportControl::setDataFiles(int n, const QString& path) { anota("DataFiles", n, path); }

void ReportControl::setParameterFields(int n, const QString& texto)
{
    anota("ParameterFields", n, texto);
    pon(parametros_, n, texto);
}

void ReportControl::setSortFields(int n, const QString& campo) { anota("SortFields", n, campo); }

void ReportControl::setSubreportToChange(const QString& nombre) { anota("SubreportToChange", -1, nombre); }

QString ReportControl::GetNthSubreportName(int) const { return QString(); }

void ReportControl::setWindowTitle(const QString& titulo)
{
    anota("WindowTitle", -1, titulo);
    titulo_ = titulo;
}

void ReportControl::setWindowState(int estado) { anota("WindowState", -1, QString::number(estado)); }

void ReportControl::setWindowShowPrintSetupBtn(bool mostrar)
{
    anota("WindowShowPrintSetupBtn", -1, mostrar ? QStringLiteral("True") : QStringLiteral("False"));
}

void ReportControl::setMarginLeft(int twips)
{
    anota("MarginLeft", -1, QString::number(twips));
    margenIzq_ = twips;
}

void ReportControl::setMarginTop(int twips)
{
    anota("MarginTop", -1, QString::number(twips));
    margenSup_ = twips;
}

void ReportControl::setSectionFont(int n, const QString& texto)
{
    anota("SectionFont", n, texto);
    pon(fuentes_, n, texto);
}

void ReportControl::setDestination(int destino)
{
    anota("Destination", -1, QString::number(destino));
    destino_ = destino;
}

int ReportControl::setAction(int accion)
{
    anota("Action", -1, QString::number(accion));
    return accion == 1 ? ejecuta() : 0;
}

int ReportControl::PrintReport()
{
    anota("PrintReport", -1, QString());
    return ejecuta();
}

int ReportControl::falla(int numero, const QString& texto)
{
    LastErrorNumber = numero;
    LastErrorString = texto;
    return numero;
}

int ReportControl::ejecuta()
{
    LastErrorNumber = 0;
    LastErrorString.clear();
    ReportError error;
    auto doc = ReportDocument::open(archivo_, error);
    if (!doc)
        return falla(error.number, error.description);
    for (const auto& [n, texto] : parametros_) {
        const auto [nombre, valor] = parametro(texto);
        doc->setParameter(nombre, valor); // a parameter the template lacks is left out
    }
    doc->leftMargin = margenIzq_;
    doc->topMargin = margenSup_;
    for (const auto& [n, texto] : fuentes_) {
        const QStringList partes = texto.split(QLatin1Char(';'));
        if (partes.size() < 2 || partes[0].trimmed().compare(doc->plantilla().fieldSection, Qt::CaseInsensitive))
            continue;
        for (FieldObject& f : doc->section(2)) {
            if (tomado(partes[1]))
                f.fontName = partes[1].trimmed();
            if (partes.size() > 2 && tomado(partes[2]))
                f.fontSize = int(vt::locale::Val(partes[2].trimmed()));
        }
    }

    auto& servicio = vt::print::service();
    const bool vista = destino_ != kDestinoImpresora;
    const QString anterior = servicio.currentPrinter();
    // The preview is a printer of the service; the program's printer is current again after it.
    if (vista && !servicio.select(vt::print::kPreviewPrinter))
        return falla(kErrorImpresion, QStringLiteral("No está disponible la vista previa del reporte."));
    const QString titulo = titulo_.isEmpty() ? doc->plantilla().file : titulo_;
    const bool hecho = servicio.runJob({titulo, vt::printing::pdfProposal()}, [&doc] { dibuja(*doc); });
    if (vista && !anterior.isEmpty())
        servicio.select(anterior);
    if (!hecho)
        return falla(kErrorImpresion, QStringLiteral("No se pudo imprimir el reporte ") + titulo + QLatin1Char('.'));
    return 0;
}

} // namespace vt::report

vt::report::ReportControl& Cry()
{
    static vt::report::ReportControl control;
    return control;
}

// The report templates, drawn by code and registered by file name in one table, and the open report the
// layout preview works on: parameter values, field positions, fonts, highlight colours and page margins,
// all in twips.

#include "printing/reports/ReportTemplates.h"

#include <QFileInfo>
#include <algorithm>
#include <map>
#include <vector>

namespace vt::report {
namespace {

std::vector<std::function<void()>>& fuentes()
{
    static std::vector<std::function<void()>> pendientes;
    return pendientes;
}

std::map<QString, ReportTemplate>& tabla()
{
    static std::map<QString, ReportTemplate> plantillas;
    // A template given later replaces one of a source given earlier: the sources run first, one
    // after the other (what they register comes back here).
    static bool llenando = false;
    if (!llenando) {
        llenando = true;
        while (!fuentes().empty()) {
            const std::function<void()> fuente = std::move(fuentes().front());
            fuentes().erase(fuentes().begin());
            fuente();
        }
        llenando = false;
    }
    return plantillas;
}

} // namespace

TemplateField establishmentField(int left, int width)
{
    // At 1480 twips, its two lines clear of the header's rule.
    TemplateField f{QStringLiteral("PARAM1"), left, 1480, width, 1};
    f.fitsBox = true;
    f.lines = 2;
    f.height = kReglaCabecera - 30 - f.top;
    return f;
}

TemplateField companyNameField(int left, int width)
{
    // Its line ends where the RUT's starts: a long name takes a smaller size, whole within the width.
    TemplateField f{QStringLiteral("Nombre"), left, 700, width, 1};
    f.fitsBox = true;
    return f;
}

void registerTemplate(const ReportTemplate& plantilla) { tabla()[plantilla.file.toLower()] = plantilla; }

void registerTemplateSource(std::function<void()> fill) { fuentes().push_back(std::move(fill)); }

const ReportTemplate* findTemplate(const QString& fileName)
{
    const auto it = tabla().find(fileName.toLower());
    return it == tabla().end() ? nullptr : &it->second;
}

std::optional<ReportDocument> ReportDocument::open(const QString& path, ReportError& error)
{
    QString nombre = path;
    nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const ReportTemplate* plantilla = findTemplate(QFileInfo(nombre).fileName());
    if (!plantilla) {
        error = {20507, QStringLiteral("No se encuentra el archivo ") + path};
        return std::nullopt;
    }
    ReportDocument doc;
    doc.plantilla_ = *plantilla;
    for (const TemplateField& f : plantilla->fields) {
        FieldObject o;
        o.parameter = f.parameter;
        o.left = f.left;
        o.top = f.top;
        o.width = f.width;
        o.alignment = f.alignment;
        o.fitsBox = f.fitsBox;
        o.lines = f.lines;
        o.height = f.height;
        doc.campos_.push_back(o);
    }
    error = {};
    return doc;
}

bool ReportDocument::setParameter(const QString& nombre, const QString& valor)
{
    auto declara = [&](const QVector<TemplateField>& campos) {
        return std::any_of(campos.begin(), campos.end(), [&](const TemplateField& f) { return f.parameter == nombre; });
    };
    const QString marca = QLatin1Char('{') + nombre + QLatin1Char('}');
    bool declarado = declara(plantilla_.fields);
    if (const auto& r = plantilla_.rows) {
        declarado = declarado || r->shownBy == nombre || r->where.contains(marca) || declara(r->captionFields)
                    || std::any_of(r->columns.begin(), r->columns.end(),
                                   [&](const TemplateColumn& c) { return c.field == marca; });
    }
    for (const TemplateText& t : plantilla_.texts)
        declarado = declarado || t.shownBy == nombre;
    for (const TemplatePage& p : plantilla_.closingPages)
        declarado = declarado || p.shownBy == nombre || declara(p.fields);
    if (declarado)
        valores_[nombre] = valor;
    return declarado;
}

bool ReportDocument::isOn(const QString& nombre) const
{
    return valores_.value(nombre).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

FieldObject* ReportDocument::firstField(const QString& parametro)
{
    for (FieldObject& o : campos_) {
        if (o.parameter == parametro)
            return &o;
    }
    return nullptr;
}

} // namespace vt::report

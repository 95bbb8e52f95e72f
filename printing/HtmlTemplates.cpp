// The installed HTML pages of the Form 29 layouts: one table of every placeholder the period's
// copy fills, the two check boxes as inputs.

#include "form29/recalc/Recalculation.h"
#include "platform/text/Cp1252.h"
#include "printing/HtmlF29.h"
#include "session/F29State.h"

#include <QSaveFile>
#include <algorithm>
#include <iterator>

namespace {

// One installed page and the first month it serves. writeHtmlTemplate uses that month to ask for
// the placeholders, so the period decides which codes the page gets.
struct Layout {
    int16_t anio, mes; // first period of the layout
    const char* nombre;
};
constexpr Layout kLayouts[] = {
    {2005, 12, "f29D.htm"}, {2006, 1, "f29E.htm"}, {2008, 4, "f29G.htm"},      {2010, 8, "f29H.htm"},
    {2011, 2, "f29I.htm"},  {2013, 5, "f29J.htm"}, {2014, 10, "f29K.htm"},     {2014, 11, "f29L.htm"},
    {2015, 3, "f29M.htm"},  {2015, 7, "f29N.htm"}, {2016, 1, "f292016_0.htm"},
};

QString fila(const QString& marca)
{
    // Drops the dollar sign at both ends for the label: "$b756$" is shown as b756 while the marker
    // stays whole in the value cell. The lower-case b at the start is what turns a row into a
    // check box, and the test is case-sensitive.
    const QString nombre = marca.mid(1, marca.size() - 2);
    if (nombre.startsWith(QLatin1Char('b')))
        return QStringLiteral("<tr><td>%1</td><td><input type=\"checkbox\" value=%2 disabled></td></tr>")
            .arg(nombre, marca);
    return QStringLiteral("<tr><td>%1</td><td class=\"v\">%2</td></tr>").arg(nombre, marca);
}

} // namespace

QStringList vt::printing::htmlPlaceholdersOfPeriod(int16_t anio, int16_t mes)
{
    // The field list is loaded on demand, so the templates can be written before anything else has
    // needed it.
    if (gCamposF29[0].isEmpty())
        CargaListaCamposF29();
    QStringList marcas;
    for (int i = gCamposF29.first; i <= gCamposF29.last; ++i) {
        QString n = gCamposF29[i];
        // An empty entry would otherwise give the marker "$$".
        if (n.isEmpty())
            continue;
        // These entries go by another placeholder name in the page: TASAMIN becomes $ndc542$, and
        // ndc127A loses its last letter to become $ndc127$.
        if (n == QLatin1String("TASAMIN"))
            n = QStringLiteral("ndc542");
        else if (n == QLatin1String("ndc127A") || n == QLatin1String("ndc544A"))
            n.chop(1);
        marcas << QLatin1Char('$') + n + QLatin1Char('$');
    }
    for (const char* n : {"Mes",    "Agno",  "Rut",    "Paterno", "Materno",     "Nombres",          "Calle",
                          "No",     "Depto", "fono",   "Comuna",  "RutContador", "RutRepresentante", "DomicilioPostal",
                          "Correo", "fax",   "Region", "movil",   "Codigo",      "ComunaPostal",     "villa"})
        marcas << QLatin1Char('$') + QString::fromLatin1(n) + QLatin1Char('$');
    marcas << QStringLiteral("$ndc583$");
    // Code 756 gets the b prefix that fila draws as a check box; another code, say 089, becomes
    // $ndc089$.
    for (const QString& c : htmlCodesOfPeriod(anio, mes))
        marcas << (c == QLatin1String("756") ? QStringLiteral("$b756$")
                                             : QStringLiteral("$ndc") + c + QLatin1Char('$'));
    return marcas;
}

QStringList vt::printing::htmlTemplateNames()
{
    QStringList nombres;
    for (const Layout& l : kLayouts)
        nombres << QString::fromLatin1(l.nombre);
    return nombres;
}

bool vt::printing::writeHtmlTemplate(const QString& name, const QString& path)
{
    // The name has to match exactly, case included. An unknown one returns false before any file
    // is opened.
    const auto it = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                 [&](const Layout& l) { return name == QLatin1String(l.nombre); });
    if (it == std::end(kLayouts))
        return false;
    QStringList lineas;
    lineas << QStringLiteral("<html><head><meta charset=\"windows-1252\"><title>Formulario 29 $Mes$/$Agno$</title>")
           << QStringLiteral("<style>td{font-family:Arial;font-size:9pt}td.v{text-align:right}</style></head><body>")
           << QStringLiteral("<h3>Formulario 29 &mdash; Declaración mensual de IVA</h3>")
           << QStringLiteral("<p>Período $Mes$/$Agno$ &nbsp; RUT $Rut$ &nbsp; $Paterno$ $Materno$ $Nombres$</p>")
           << QStringLiteral("<table border=1 cellspacing=0>");
    for (const QString& m : htmlPlaceholdersOfPeriod(it->anio, it->mes))
        lineas << fila(m);
    lineas << QStringLiteral("</table></body></html>");
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier page as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The bytes must be in the encoding that the page's meta charset declares, or accented letters
    // such as the one in "Período" would show wrongly. Changing one means changing the other.
    f.write(vt::text::toCp1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return f.commit();
}

bool vt::printing::writeHtmlTemplates(const QString& folder)
{
    // Stops at the first page that fails; those already written stay. The folder must exist, since
    // QSaveFile does not create it.
    for (const QString& n : htmlTemplateNames())
        if (!writeHtmlTemplate(n, folder + QLatin1Char('/') + n))
            return false;
    return true;
}

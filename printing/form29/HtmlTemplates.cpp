// The installed HTML pages of the Form 29 layouts: one table of every placeholder the period's copy fills,
// each under the caption of its line of the form and its code, the two check boxes as inputs.

#include "printing/form29/HtmlTemplates.h"

#include "form29/CurrentPageLayouts.h"
#include "form29/LatePageLayouts.h"
#include "form29/recalc/Recalculation.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/text/Cp1252.h"
#include "session/F29State.h"

#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <iterator>

namespace {

// Builds the HTML pages of the form as tables whose value cells still hold "$name$" marks, and
// saves them as Windows-1252 text. A page is written from its layout's first period:
// htmlPlaceholdersOfPeriod gives the marks in row order, lineCaptions the captions by field name,
// and fila joins the two into rows. htmlTemplateName picks the page of a period, and htmlCodeRow
// uses the same row builder for a single code with its value already filled in. Both choices by
// period search a constant table and depend on its order.
struct Layout {
    int16_t anio, mes; // first period of the layout
    const char* nombre;
};
// Must stay in ascending order, since htmlTemplateName searches from the end. Each period that
// starts a group in kCodigos also starts a layout here, so the codes of group D do not change
// within the life of one page.
constexpr Layout kLayouts[] = {
    {2005, 12, "f29D.htm"}, {2006, 1, "f29E.htm"}, {2008, 4, "f29G.htm"},      {2010, 8, "f29H.htm"},
    {2011, 2, "f29I.htm"},  {2013, 5, "f29J.htm"}, {2014, 10, "f29K.htm"},     {2014, 11, "f29L.htm"},
    {2015, 3, "f29M.htm"},  {2015, 7, "f29N.htm"}, {2016, 1, "f292016_0.htm"},
};

// The codes of group D from a period on: the first so many of 751 to 766.
struct CodesFrom {
    int periodo; // yyyymm
    int cantidad;
};
// Newest first: htmlCodesOfPeriod takes the first entry the period has reached. In ascending order
// every period from 201410 on would stop at the entry of 4 codes.
constexpr CodesFrom kCodigos[] = {{201601, 16}, {201507, 12}, {201503, 10}, {201411, 6}, {201410, 4}};

// Puts year and month in one number that sorts as the calendar does: 2014 and 11 give 201411.
int periodo(int anio, int mes) { return anio * 100 + mes; }

// What the copy's reader sees beside each value: the caption of the value's line on the form's
// pages (with the label beside the cell where a line holds several), by its field name. The
// newest layouts first; the older pages add the codes they alone have.
QHash<QString, QString> lineCaptions()
{
    // Keys are field names in lower case, without the "$" signs, so look-ups do not depend on how
    // a layout or a mark spells them.
    QHash<QString, QString> textos;
    const auto agrega = [&](const vt::f29::PageLayout& p) {
        for (const vt::f29::PageRow& r : p.rows) {
            if (r.heading)
                continue;
            QString etiqueta;
            for (const vt::f29::RowItem& item : r.items) {
                // A label holds for the cells after it in the same row, until the next label. It
                // starts empty in each row, so it does not pass to the row below.
                if (!item.label.isEmpty()) {
                    etiqueta = item.labelText.simplified();
                    continue;
                }
                const vt::f29::PageCell* c = p.cellNamed(item.cell);
                if (!c || c->code == 0)
                    continue;
                // The key must match the mark's name: the cell's column name if it has one, else
                // "b" or "ndc" and the code. A check box of code 756 without a column gives
                // "b756", as in "$b756$".
                const QString nombre = !c->column.isEmpty() ? c->column
                                       : c->checkBox        ? QStringLiteral("b%1").arg(c->code)
                                                            : QStringLiteral("ndc%1").arg(c->code);
                QString texto = r.caption.simplified();
                // Only items with a negative column take the label. A caption "A" with label "B"
                // becomes "A, B"; without a caption the label stands alone.
                if (!etiqueta.isEmpty() && item.column < 0)
                    texto = texto.isEmpty() ? etiqueta : texto + QStringLiteral(", ") + etiqueta;
                // The first caption found for a name wins, so the order of the calls below decides
                // between layouts that share a code.
                if (!texto.isEmpty() && !textos.contains(nombre.toLower()))
                    textos.insert(nombre.toLower(), texto);
            }
        }
    };
    using namespace vt::f29;
    // The credits page first: the remainder line it ends with names its own cells (756, 755).
    agrega(layoutF29_2_2020());
    agrega(layoutF29_1_2016());
    agrega(layoutF29_2New_2020());
    agrega(withholdingsLayout(WithholdingsVersion::v2020).frame);
    agrega(article37Layout().frame);
    agrega(article42Layout(true).frame);
    agrega(layoutF29_6_2020());
    agrega(advancesLayout(AdvancesVersion::v2014).frame);
    agrega(withholdingsLayout(WithholdingsVersion::v2008).frame);
    agrega(article42Layout(false).frame);
    agrega(advancesLayout(AdvancesVersion::old).frame);
    return textos;
}

// The identification entries and the mark of changed data, which no page line holds.
QString identificacion(const QString& nombre)
{
    // Keys must be in lower case, because the look-up lowers the name. A name not held here gives
    // an empty text, which sends fila on to the page captions.
    static const QHash<QString, QString> kTextos = {
        {QStringLiteral("mes"), QStringLiteral("Mes")},
        {QStringLiteral("agno"), QStringLiteral("Año")},
        {QStringLiteral("rut"), QStringLiteral("RUT")},
        {QStringLiteral("paterno"), QStringLiteral("Apellido paterno o razón social")},
        {QStringLiteral("materno"), QStringLiteral("Apellido materno")},
        {QStringLiteral("nombres"), QStringLiteral("Nombres")},
        {QStringLiteral("calle"), QStringLiteral("Calle")},
        {QStringLiteral("no"), QStringLiteral("Número")},
        {QStringLiteral("depto"), QStringLiteral("Oficina o departamento")},
        {QStringLiteral("fono"), QStringLiteral("Teléfono")},
        {QStringLiteral("comuna"), QStringLiteral("Comuna")},
        {QStringLiteral("rutcontador"), QStringLiteral("RUT del contador")},
        {QStringLiteral("rutrepresentante"), QStringLiteral("RUT del representante legal")},
        {QStringLiteral("domiciliopostal"), QStringLiteral("Domicilio postal")},
        {QStringLiteral("correo"), QStringLiteral("Correo electrónico")},
        {QStringLiteral("fax"), QStringLiteral("Fax")},
        {QStringLiteral("region"), QStringLiteral("Región")},
        {QStringLiteral("movil"), QStringLiteral("Teléfono móvil")},
        {QStringLiteral("codigo"), QStringLiteral("Código de área")},
        {QStringLiteral("comunapostal"), QStringLiteral("Comuna postal")},
        {QStringLiteral("villa"), QStringLiteral("Villa o población")},
        {QStringLiteral("ndc583"), QStringLiteral("Modificación de antecedentes")},
    };
    return kTextos.value(nombre.toLower());
}

// Makes one table row from a mark: "$ndc511$" gives the name "ndc511" and the number "511". The
// caption comes from identificacion, then from textos, then from the fallback "Código 511". The
// mark itself stays in the row for a later replacement.
QString fila(const QString& marca, const QHash<QString, QString>& textos)
{
    const QString nombre = marca.mid(1, marca.size() - 2);
    // Case matters here: only a lower-case "ndc" or "b" makes the name a code. Other names, such
    // as "Comuna", leave the code column empty.
    const bool codigo = nombre.startsWith(QLatin1String("ndc")) || nombre.startsWith(QLatin1Char('b'));
    QString texto = identificacion(nombre);
    // The placeholders of TASAMIN and of the "A" columns carry the code the page shows them under.
    for (const QString& clave :
         {nombre.toLower(), nombre.toLower() + QLatin1Char('a'),
          nombre.compare(QLatin1String("ndc542"), Qt::CaseInsensitive) == 0 ? QStringLiteral("tasamin") : QString()})
        if (texto.isEmpty() && !clave.isEmpty())
            texto = textos.value(clave);
    const QString numero = codigo ? nombre.mid(nombre.startsWith(QLatin1Char('b')) ? 1 : 3) : QString();
    if (texto.isEmpty())
        texto = QStringLiteral("Código ") + numero;
    // Both texts go in with a single arg call, so a caption that happened to contain "%2" would
    // not be filled in by the second argument.
    const QString celdas = QStringLiteral("<tr><td>%1</td><td class=\"c\">%2</td>").arg(texto.toHtmlEscaped(), numero);
    // The mark stands inside the input tag, so what replaces it becomes part of the tag and not
    // cell text.
    if (nombre.startsWith(QLatin1Char('b')))
        return celdas + QStringLiteral("<td><input type=\"checkbox\" value=%1 disabled></td></tr>").arg(marca);
    return celdas + QStringLiteral("<td class=\"v\">%1</td></tr>").arg(marca);
}

} // namespace

// Gives the page in force in a period: 2009-05 is 200905, past 200804 but before 201008, so it
// gets "f29G.htm". A period before 200512 finds nothing and gets the first page, "f29D.htm".
QString vt::printing::htmlTemplateName(int16_t anio, int16_t mes)
{
    // The last layout begun by the period; the first one before it.
    const auto desde = std::find_if(std::rbegin(kLayouts), std::rend(kLayouts),
                                    [&](const Layout& l) { return periodo(anio, mes) >= periodo(l.anio, l.mes); });
    return QString::fromLatin1(desde == std::rend(kLayouts) ? kLayouts[0].nombre : desde->nombre);
}

QStringList vt::printing::htmlCodesOfPeriod(int16_t anio, int16_t mes)
{
    // The codes lie end to end, three digits each, so code i starts at i * 3. For 201412 the count
    // is 6, and the last one, i = 5, reads "756" at position 15. A count above 16 would add empty
    // codes.
    static const QString kTodos = QStringLiteral("751752753754755756757758759760761762763764765766");
    for (const CodesFrom& c : kCodigos)
        if (periodo(anio, mes) >= c.periodo) {
            QStringList codigos;
            for (int i = 0; i < c.cantidad; ++i)
                codigos << kTodos.mid(i * 3, 3);
            return codigos;
        }
    return {};
}

QStringList vt::printing::htmlPlaceholdersOfPeriod(int16_t anio, int16_t mes)
{
    // An empty entry 0 is taken to mean that the field list has not been loaded yet.
    if (gCamposF29[0].isEmpty())
        CargaListaCamposF29();
    QStringList marcas;
    for (int i = gCamposF29.first; i <= gCamposF29.last; ++i) {
        QString n = gCamposF29[i];
        if (n.isEmpty())
            continue;
        // These fields are marked by their plain code: "ndc127A" becomes "$ndc127$". Fila undoes
        // this when it looks for the caption, trying the name with an "a" added, and "tasamin" for
        // ndc542, so the two places must change together.
        if (n == QLatin1String("TASAMIN"))
            n = QStringLiteral("ndc542");
        else if (n == QLatin1String("ndc127A") || n == QLatin1String("ndc544A"))
            n.chop(1);
        marcas << QLatin1Char('$') + n + QLatin1Char('$');
    }
    // Each of these names has its caption in identificacion. One added here alone, and unknown to
    // the layouts, would show just "Código" with no number.
    for (const char* n : {"Mes",    "Agno",  "Rut",    "Paterno", "Materno",     "Nombres",          "Calle",
                          "No",     "Depto", "fono",   "Comuna",  "RutContador", "RutRepresentante", "DomicilioPostal",
                          "Correo", "fax",   "Region", "movil",   "Codigo",      "ComunaPostal",     "villa"})
        marcas << QLatin1Char('$') + QString::fromLatin1(n) + QLatin1Char('$');
    marcas << QStringLiteral("$ndc583$");
    // 756 gets a "b" mark, which makes fila write a check box instead of a text cell.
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

// The name must match a kLayouts entry exactly, case included; any other returns false before the
// path is touched.
bool vt::printing::writeHtmlTemplate(const QString& name, const QString& path)
{
    const auto it = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                 [&](const Layout& l) { return name == QLatin1String(l.nombre); });
    if (it == std::end(kLayouts))
        return false;
    QStringList lineas;
    // The title and the period line hold marks too, so a mark can occur more than once in a page.
    lineas << QStringLiteral("<html><head><meta charset=\"windows-1252\"><title>Formulario 29 $Mes$/$Agno$</title>")
           << QStringLiteral("<style>td{font-family:Arial;font-size:9pt}td.v{text-align:right}"
                             "td.c{text-align:center}</style></head><body>")
           << QStringLiteral("<h3>Formulario 29 &mdash; Declaración mensual de IVA</h3>")
           << QStringLiteral("<p>Período $Mes$/$Agno$ &nbsp; RUT $Rut$ &nbsp; $Paterno$ $Materno$ $Nombres$</p>")
           << QStringLiteral("<table border=1 cellspacing=0>")
           << QStringLiteral("<tr><th>Concepto</th><th>Código</th><th>Valor</th></tr>");
    const QHash<QString, QString> textos = lineCaptions();
    for (const QString& m : htmlPlaceholdersOfPeriod(it->anio, it->mes))
        lineas << fila(m, textos);
    lineas << QStringLiteral("</table></body></html>");
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write does not leave half a page over an existing one.
    QSaveFile f(path);
    // Permission is asked before opening, so a refusal creates no file.
    if (!vt::fs::writeAllowed() || !f.open(QIODevice::WriteOnly))
        return false;
    // The encoding must agree with the charset declared in the page head, or accented captions
    // would show wrongly.
    return vt::fs::saveWhole(f, vt::text::toCp1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// Builds the row with a mark and then puts the escaped value in its place, so the markup is the
// same as in the pages. The value always goes in a text cell, as the mark begins with "ndc". Each
// call builds the whole caption table again.
QString vt::printing::htmlCodeRow(int16_t code, const QString& value)
{
    const QString marca = QStringLiteral("$ndc%1$").arg(code);
    return fila(marca, lineCaptions()).replace(marca, value.toHtmlEscaped());
}

// Stops at the first page that fails; those already written stay in the folder.
bool vt::printing::writeHtmlTemplates(const QString& folder)
{
    for (const QString& n : htmlTemplateNames())
        if (!writeHtmlTemplate(n, folder + QLatin1Char('/') + n))
            return false;
    return true;
}

// The Form 29 HTML copy: template by period, the four groups of values, escaping, check boxes,
// Windows-1252 with CRLF, a failed code read, and the main window finding the file.
#include "form29/CodeStore.h"
#include "form29/recalc/Recalculation.h"
#include "platform/locale/Locale.h"
#include "platform/text/Cp1252.h"
#include "printing/form29/HtmlCopy.h"
#include "printing/form29/HtmlTemplates.h"
#include "printing/form29/PrintStore.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/PrintState.h"
#include "shell/Installation.h"
#include "shell/WebPages.h"
#include "tests/form29/F29Fixture.h"

#include <QFile>

namespace vt::test {
namespace {

// A file that cannot be opened reads as empty bytes, so a copy that was never written fails the
// comparison in the test instead of stopping it.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Searches the loaded field list between its own bounds, so CargaListaCamposF29 must have run.
// Callers use the result directly as an index into gNombresImpresionF29, so they may pass only
// names the list holds; -1 means not found.
int fieldPosition(const QString& name)
{
    for (int i = gCamposF29.first; i <= gCamposF29.last; ++i)
        if (gCamposF29[i] == name)
            return i;
    return -1;
}

// The constructor sets up the taxpayer and the values to print, but no period and no template: the
// template's name follows from the period, so each test opens its period first and then puts pages
// into PAR.
class HtmlCopy : public ::testing::Test {
protected:
    HtmlCopy()
    {
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        CargaListaCamposF29();
        // Runs parallel to gCamposF29, one value per field position. A fresh vector also drops the
        // values an earlier test left in this global.
        gNombresImpresionF29 = QVector<QString>(190);
        // Each value exercises one rule: TASAMIN is printed where the page asks for code 542, the
        // bracketed amount is blanked for 722 but kept for 725, b750 at 1 ticks its box, and the
        // spaces around 700 are trimmed.
        const std::pair<const char*, const char*> valores[] = {
            {"TASAMIN", "1,25"}, {"ndc722", "(5.000)"}, {"ndc725", "(3.000)"}, {"b750", "1"}, {"ndc127A", " 700 "}};
        for (const auto& [n, v] : valores)
            gNombresImpresionF29[fieldPosition(QString::fromLatin1(n))] = QString::fromUtf8(v);
        // The ampersand and angle brackets would break the page if they were not escaped; the
        // accents show whether the encoding survives.
        GuardaVar(gImpresionF29, QStringLiteral("Paterno"), QStringLiteral("Pérez & Hijos <Ltda>"));
        GuardaVar(gImpresionF29, QStringLiteral("Calle"), QStringLiteral("Av. Ñuñoa"));
        tx.taxpayerFolder(QStringLiteral("12345678"));
        QDir().mkpath(tx.path(QStringLiteral("PAR")));
    }
    // Templates are stored in Windows-1252, the same encoding in which output() decodes the
    // finished copy.
    void writeTemplate(const QString& name, const QString& text)
    {
        tx.writeFile(QStringLiteral("PAR/") + name, vt::text::toCp1252(text));
    }
    QString output() { return vt::text::fromCp1252(readAll(vt::printing::f29HtmlPath())); }

    F29Taxpayer tx;
};

TEST(HtmlTemplates, ChosenByPeriod)
{
    struct Case {
        int16_t year, month;
        const char* name;
        int codes;
    };
    const Case cases[] = {{2005, 12, "f29D.htm", 0},  {2006, 1, "f29E.htm", 0},      {2008, 3, "f29E.htm", 0},
                          {2008, 4, "f29G.htm", 0},   {2009, 1, "f29G.htm", 0},      {2013, 4, "f29I.htm", 0},
                          {2013, 5, "f29J.htm", 0},   {2014, 1, "f29J.htm", 0},      {2014, 9, "f29J.htm", 0},
                          {2014, 10, "f29K.htm", 4},  {2014, 12, "f29L.htm", 6},     {2015, 3, "f29M.htm", 10},
                          {2015, 12, "f29N.htm", 12}, {2016, 1, "f292016_0.htm", 16}};
    for (const Case& c : cases) {
        EXPECT_EQ(vt::printing::htmlTemplateName(c.year, c.month), QString::fromLatin1(c.name)) << c.year << c.month;
        EXPECT_EQ(vt::printing::htmlCodesOfPeriod(c.year, c.month).size(), c.codes) << c.year << c.month;
    }
}

TEST_F(HtmlCopy, GroupsReplacedAnyCaseEscapedInWindows1252)
{
    tx.openPeriod(9, 2014);
    // Mixed case in the placeholders must make no difference. The last one, 751, stays in the
    // output as written, because September 2014 has no codes to take from the store. The lines end
    // in a bare line feed here and in CRLF in the copy.
    writeTemplate(QStringLiteral("f29J.htm"), QStringLiteral("<p>$NDC542$|$ndc722$|$ndc725$|$Paterno$|$Calle$|"
                                                             "$ndc583$|<input $b750$>|$NDC127$\n"
                                                             "sin marcas ñ\n$ndc751$\n"));
    // While this is off, the stored street and mark 583 both print as nothing, which gives the two
    // empty places after the surname in the expected text.
    gModificaAntecedentes = false;
    GeneraHtmlF29();
    const QByteArray bytes = readAll(vt::printing::f29HtmlPath());
    // Checked on the raw bytes, since decoding would hide the encoding: ñ is the single byte F1 in
    // Windows-1252 but two bytes in UTF-8.
    EXPECT_TRUE(bytes.contains("sin marcas \xf1\r\n")); // Windows-1252 with CRLF, line unchanged
    EXPECT_EQ(output(), QStringLiteral("<p>1,25||(3.000)|Pérez &amp; Hijos &lt;Ltda&gt;|||<input 1 checked=checked>|"
                                       "700\r\nsin marcas ñ\r\n$ndc751$\r\n"));
    // The identification declared as changed: address and mark 583.
    gModificaAntecedentes = true;
    GeneraHtmlF29();
    EXPECT_TRUE(output().contains(QStringLiteral("|Av. Ñuñoa|X|")));
    // Found by the main window's command; the working copy is gone.
    EXPECT_EQ(vt::shell::monthHtmlPath(), vt::printing::f29HtmlPath());
    EXPECT_TRUE(vt::shell::monthHtmlExists());
    EXPECT_FALSE(QFile::exists(vt::printing::f29HtmlFolder() + QStringLiteral("/12345678.f29.htm")));
}

TEST_F(HtmlCopy, StoreCodesFromTheLaterLayoutsAndAFailedRead)
{
    tx.openPeriod(1, 2016);
    ASSERT_TRUE(vt::printing::writeHtmlTemplates(tx.path(QStringLiteral("PAR"))));
    double numErr = 0;
    GrabarCodigoF29(QStringLiteral("751"), 1234567, numErr);
    GrabarCodigoF29(QStringLiteral("756"), 1, numErr);
    ASSERT_EQ(numErr, 0);
    GeneraHtmlF29();
    const QString html = output();
    EXPECT_TRUE(html.contains(vt::locale::formatAmount(1234567)));
    EXPECT_TRUE(html.contains(QStringLiteral("value=1 checked=checked")));
    // Nothing is stored for 766 here, so its placeholder must be emptied and not left standing in
    // the page.
    EXPECT_FALSE(html.contains(QStringLiteral("$ndc766$"), Qt::CaseInsensitive));
    // Every placeholder of the installed page is filled.
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("\\$[A-Za-z0-9]+\\$"))));

    // A code that cannot be read leaves the older copy as it was.
    tx.exec(QStringLiteral("DROP TABLE F29_child_1"));
    // Forgets the boxes shown so far, so that the message checked below can come only from the
    // second run.
    tx.messages().clear();
    GeneraHtmlF29();
    // Equality with the page of the first run shows that the older copy is neither emptied nor
    // half rewritten when a code fails to read.
    EXPECT_EQ(output(), html);
    EXPECT_TRUE(tx.messages().boxTexts().contains(
        QStringLiteral("No se puede recuperar el codigo751, para generar archivos de envío")));
}

// The installed page labels each value with its line's caption and code, not with the field name.
TEST_F(HtmlCopy, InstalledPageShowsTheLineCaptionsBesideTheValues)
{
    tx.openPeriod(12, 2021);
    ASSERT_TRUE(vt::printing::writeHtmlTemplates(tx.path(QStringLiteral("PAR"))));
    gNombresImpresionF29[fieldPosition(QStringLiteral("ndc502"))] = QStringLiteral("114.000");
    gNombresImpresionF29[fieldPosition(QStringLiteral("ndc91"))] = QStringLiteral("1.234.567");
    double numErr = 0;
    GrabarCodigoF29(QStringLiteral("751"), 2500000, numErr);
    // The loan withholding of the 2021 form, which no template holds; 156 has no value.
    GrabarCodigoF29(QStringLiteral("155"), 15000, numErr);
    ASSERT_EQ(numErr, 0);
    GeneraHtmlF29();
    const QString html = output();
    // A code without a value gets no line at all, not a line with an empty cell.
    EXPECT_FALSE(html.contains(QStringLiteral("<td class=\"c\">156</td>")));
    const std::pair<const char*, const char*> filas[] = {
        {"<td class=\"c\">155</td>", "15.000"},
        {"Facturas emitidas por ventas y servicios del giro</td><td class=\"c\">502</td>", "114.000"},
        {"TOTAL A PAGAR DENTRO DEL PLAZO LEGAL</td><td class=\"c\">91</td>", "1.234.567"},
        {"<td class=\"c\">751</td>", "2.500.000"},
        {"Apellido paterno o razón social</td><td class=\"c\"></td>", "Pérez &amp; Hijos &lt;Ltda&gt;"},
    };
    // Caption cell, code cell and value cell are searched as one unbroken string, so a right value
    // beside a wrong caption fails.
    for (const auto& [texto, valor] : filas)
        EXPECT_TRUE(html.contains(QString::fromUtf8(texto) + QStringLiteral("<td class=\"v\">")
                                  + QString::fromUtf8(valor) + QStringLiteral("</td>")))
            << texto;
    // No value is labelled with its field name.
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("<td>(ndc|b)[0-9]+</td>"))));
    // A caption made up from the word and the number, such as "Código 155", may not stand in for
    // the line's own caption either.
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("<td>Código [0-9]"))));
}

TEST(HtmlTemplates, LaidIntoParByTheInstaller)
{
    TempInstall install;
    const auto report = vt::shell::layOutInstallation(install.root(), QByteArrayLiteral("[RANGO]\nR0=0\n"));
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    for (const QString& nombre : vt::printing::htmlTemplateNames()) {
        const QString pagina = vt::text::fromCp1252(readAll(install.path(QStringLiteral("PAR/") + nombre)));
        EXPECT_TRUE(pagina.contains(QStringLiteral("$ndc91$"))) << nombre.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral("value=$b750$"))) << nombre.toStdString();
    }
    // The period table above meets ten different names, so this count also covers a page which
    // none of its rows selects.
    EXPECT_EQ(vt::printing::htmlTemplateNames().size(), 11);
}

} // namespace
} // namespace vt::test

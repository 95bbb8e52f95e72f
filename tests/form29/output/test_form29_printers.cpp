// The Form 29 printed through the report templates: the parameter lists, the template by period,
// the draft to the preview and the official page to the printer, the item lists of the layout
// editor, the print preparation and the save-layout dialog.

#include "form29/output/F29Templates.h"
#include "form29/output/PrintPreparationF29.h"
#include "form29/output/ReportPrinters.h"
#include "form29/output/ui/MsgImpFORM29.h"
#include "platform/locale/Locale.h"
#include "platform/print/ScriptedPrinters.h"
#include "printing/form29/ItemLists.h"
#include "printing/form29/PrintStore.h"
#include "printing/page/PrintLayout.h"
#include "printing/reports/ReportControl.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Calls the print routines against scripted printers and reads back the settings recorded by the
// report control, so a job is checked from both ends: the entries passed to the report and the
// text that was drawn. The routines take their input from global variables. The constructor
// therefore gives each test fresh values, one taxpayer and July 2021, and a test changes what it
// needs before the call. Entries have the form name;value;true and are checked by position, so
// their order matters as much as their content.
class Form29Printers : public ::testing::Test {
protected:
    // Declared before the printers, so it is built first and destroyed last.
    vt::test::TempInstall install;
    vt::print::ScopedScriptedPrinters printers;

    Form29Printers()
    {
        // HP stands for the real printer: the tests expect it to be current after an official
        // print and still current after a preview.
        printers->add(QStringLiteral("HP"));
        printers->add(vt::print::kPreviewPrinter);
        vt::f29out::registerForm29Templates();
        // Form codes index this vector directly, so 1001 strings cover codes 0 to 1000. Assigning
        // a new vector also drops the values of the previous test, since the global outlives the
        // fixture.
        gValoresImpresionF29 = QVector<QString>(1001);
        gImpresionF29 = {};
        GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("07"));
        GuardaVar(gImpresionF29, QStringLiteral("Agno"), QStringLiteral("2021"));
        // The dots and hyphen are dropped when the front's entries are built: this RUT becomes the
        // eight digits 0 7 6 5 4 3 2 1 and the check digit K, one entry each.
        GuardaVar(gImpresionF29, QStringLiteral("Rut"), QStringLiteral("07.654.321-K"));
        GuardaVar(gImpresionF29, QStringLiteral("Paterno"), QStringLiteral("EMPRESA SPA"));
        GuardaVar(gImpresionF29, QStringLiteral("Materno"), QStringLiteral("SOTO"));
        GuardaVar(gImpresionF29, QStringLiteral("Nombres"), QStringLiteral("ANA"));
        // The print routines choose the template by this year and month, while the entry builders
        // take the month and year they print from the stored Mes and Agno.
        gAnoTrabajo = 2021;
        gMesTrabajo = 7;
    }
    // One test registers a window routine that captures a local variable by reference. Clearing
    // the table here keeps a later test from calling it after that variable is gone.
    ~Form29Printers() override { vt::session::routines() = {}; }
    // Returns the list shared with settingValues, so take a copy if another setting is to be read
    // while this one is in use.
    static const QStringList& params() { return settingValues("ParameterFields"); }
    // The values the report control was given under one setting, in order.
    static const QStringList& settingValues(const char* name)
    {
        // One static list serves all calls, and the reference returned earlier shows the new
        // values after the next call. A setting that was not given yields an empty list, which the
        // tests use to prove its absence.
        static QStringList p;
        p.clear();
        for (const auto& a : Cry().settings())
            if (a.name == QLatin1String(name))
                p << a.value;
        return p;
    }
};

// Checks positions as well as text: 12 digit entries, codes from index 12 to 93, the
// identification at 94 to 98, then the remaining codes up to index 109, which makes 110.
TEST_F(Form29Printers, FrontEntriesForACompanyAndAPerson)
{
    gValoresImpresionF29[585] = QStringLiteral("1.000");
    // Parentheses mark a negative amount. Some builders empty negative amounts; this one has to
    // pass it on unchanged.
    gValoresImpresionF29[111] = QStringLiteral("(50)");
    struct Case {
        int16_t tipo;
        bool modifica;
        QStringList identificacion;
    };
    // Type 0 is the company: TipoEmp is 1 and the second surname and names stay empty although the
    // store holds SOTO and ANA. Types 1 and 2 both print as a person with TipoEmp 0. Cod_583 gets
    // its X from the modifica flag, not from the type.
    for (const Case& c :
         {Case{
              0, true, {"TipoEmp;1;true", "Cod_01;EMPRESA SPA;true", "Cod_02;;true", "Cod_05;;true", "Cod_583;X;true"}},
          Case{1,
               false,
               {"TipoEmp;0;true", "Cod_01;EMPRESA SPA;true", "Cod_02;SOTO;true", "Cod_05;ANA;true", "Cod_583;;true"}},
          Case{
              2,
              false,
              {"TipoEmp;0;true", "Cod_01;EMPRESA SPA;true", "Cod_02;SOTO;true", "Cod_05;ANA;true", "Cod_583;;true"}}}) {
        SCOPED_TRACE(c.tipo);
        const QStringList e = vt::f29out::frontParameters(gImpresionF29, gValoresImpresionF29, {c.tipo, c.modifica});
        // Fatal on purpose, because the indexes below would run past the end of a shorter list.
        ASSERT_EQ(e.size(), 110);
        // Month 07 is split into the digits 0 and 7, while the year stays whole.
        EXPECT_EQ(e.mid(0, 12),
                  (QStringList{"Cod_15_Mes1;0;true", "Cod_15_mes2;7;true", "Cod_15_anio;2021;true", "Cod_03_n1;0;true",
                               "Cod_03_n2;7;true", "Cod_03_n3;6;true", "Cod_03_n4;5;true", "Cod_03_n5;4;true",
                               "Cod_03_n6;3;true", "Cod_03_n7;2;true", "Cod_03_n8;1;true", "Cod_03_dv;K;true"}));
        EXPECT_EQ(e[12], QStringLiteral("Cod_585;1.000;true"));
        EXPECT_EQ(e[21], QStringLiteral("Cod_111;(50);true")) << "the front empties nothing";
        // A code without a value still gets its entry, with an empty middle field, so the
        // positions after it do not shift.
        EXPECT_EQ(e[93], QStringLiteral("Cod_595;;true"));
        EXPECT_EQ(e.mid(94, 5), c.identificacion);
        EXPECT_EQ(e[109], QStringLiteral("Cod_712;;true"));
    }
}

TEST_F(Form29Printers, OfficialFrontGoesToThePrinterWithMarginsAndHeaderFont)
{
    gFuenteImpresionF29 = QStringLiteral("Courier New");
    gTamanoFuenteF29 = 10;
    gValoresImpresionF29[502] = QStringLiteral("95.000");
    // The second argument picks the variant: 0 is the official page, 1 the draft.
    ImprimeF29Reporte(gImpresionF29, 0);
    EXPECT_TRUE(settingValues("ReportFileName").value(0).endsWith(QStringLiteral("/../PAR/Form29.rpt")));
    EXPECT_EQ(settingValues("MarginLeft"), QStringList{QStringLiteral("550")});
    EXPECT_EQ(settingValues("MarginTop"), QStringList{QStringLiteral("550")});
    // The font setting is compared as one string, including the blank after the size, so a change
    // in how the number is formatted shows up here.
    EXPECT_EQ(settingValues("SectionFont"), QStringList{QStringLiteral("HEADER;Courier New;10 ;X;X;X;X")});
    EXPECT_EQ(settingValues("Destination"), QStringList{QStringLiteral("1")});
    ASSERT_EQ(printers->jobs.size(), 1u);
    EXPECT_EQ(printers->currentPrinter(), QStringLiteral("HP"));
    // The pre-printed sheet gets values only, in the Form 29 font.
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("95.000")));
    // A code in brackets would be a caption, and the sheet already carries its captions in print.
    EXPECT_FALSE(printers->fake.texts().contains(QStringLiteral("[502]")));
    // Only text operations are compared.
    for (const auto& op : printers->fake.ops) {
        if (op.kind == vt::print::FakeSurface::Op::Text) {
            EXPECT_EQ(op.font.name, QStringLiteral("Courier New"));
        }
    }
}

TEST_F(Form29Printers, DraftFrontGoesToThePreviewAndAFailureShowsTheError)
{
    // A year before the period templates start, so the plain draft template is expected.
    gAnoTrabajo = 2007;
    ImprimeF29Reporte(gImpresionF29, 1);
    EXPECT_TRUE(settingValues("ReportFileName").value(0).endsWith(QStringLiteral("/Form29Borr.rpt")));
    // Font and margins belong to the official page alone; the draft must leave both unset.
    EXPECT_TRUE(settingValues("SectionFont").isEmpty());
    EXPECT_TRUE(settingValues("MarginLeft").isEmpty());
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("FORMULARIO 29 ANVERSO BORRADOR")));
    EXPECT_EQ(printers->currentPrinter(), QStringLiteral("HP")) << "the preview leaves the chosen printer";

    Cry().Reset();
    // No such template exists. The failure comes back as a nonzero result and an error number, so
    // a caller that ignores the result would not notice it.
    Cry().setReportFileName(QStringLiteral("/x/PAR/Nada.rpt"));
    EXPECT_NE(Cry().setAction(1), 0);
    EXPECT_EQ(Cry().LastErrorNumber, 20507);
}

TEST_F(Form29Printers, PeriodDraftTemplatesAndLastEntries)
{
    struct Case {
        int16_t ano, mes;
        const char* plantilla;
        int ultima;
        const char* ultimoNombre;
    };
    // Template and entry list change on their own dates: April and May 2013 share a template, yet
    // May adds Cod_750 and its last index moves from 129 to 130.
    for (const Case& c :
         {Case{2008, 4, "\\Form29Borr09.rpt", 116, "Cod_729;"}, Case{2010, 8, "\\Form29Borr2010.rpt", 121, "Cod_735;"},
          Case{2011, 2, "\\Form29Borr2011.rpt", 129, "Cod_745;"},
          Case{2013, 4, "\\Form29Borr2013.rpt", 129, "Cod_745;"},
          Case{2013, 5, "\\Form29Borr2013.rpt", 130, "Cod_750;"},
          Case{2014, 10, "\\Form29Borr2014.rpt", 131, "Cod_751;"},
          Case{2015, 2, "\\Form29Borr201501.rpt", 133, "Cod_756;"},
          Case{2015, 6, "\\Form29Borr201502.rpt", 137, "Cod_760;"},
          Case{2015, 7, "\\Form29Borr201503.rpt", 139, "Cod_762;"},
          Case{2021, 3, "\\Form29Borr2016.rpt", 143, "Cod_766;"}}) {
        SCOPED_TRACE(QStringLiteral("%1%2").arg(c.ano).arg(c.mes).toStdString());
        // The template name starts with a backslash, while the file name finally given to the
        // control is checked with a forward slash.
        EXPECT_EQ(vt::f29out::periodDraftTemplate(c.ano, c.mes), QString::fromLatin1(c.plantilla));
        QVector<QString> valores(1001);
        const QStringList e = vt::f29out::periodDraftParameters(gImpresionF29, valores, {}, c.ano, c.mes);
        // The table holds the index of the last entry, so the size is one more: 143 for March 2021
        // means 144 entries.
        ASSERT_EQ(e.size(), c.ultima + 1);
        EXPECT_TRUE(e.last().startsWith(QString::fromLatin1(c.ultimoNombre)));
    }
}

TEST_F(Form29Printers, PeriodDraftBlankingRulesKeepTheSharedValues)
{
    struct Case {
        const char* c715;
        const char* c111;
        const char* cod714;
        const char* cod110;
    };
    // Code 714 is emptied when 715 is zero or empty and kept when 715 has an amount. Code 110
    // depends on the sign of 111: with 500 its (20) prints, with (5) it is emptied.
    for (const Case& c :
         {Case{"0", "500", "Cod_714;;true", "Cod_110;(20);true"}, Case{"", "500", "Cod_714;;true", "Cod_110;(20);true"},
          Case{"1.000", "(5)", "Cod_714;300;true", "Cod_110;;true"}}) {
        SCOPED_TRACE(c.c715);
        gValoresImpresionF29[714] = QStringLiteral("300");
        gValoresImpresionF29[715] = QString::fromLatin1(c.c715);
        gValoresImpresionF29[110] = QStringLiteral("(20)");
        gValoresImpresionF29[111] = QString::fromLatin1(c.c111);
        gValoresImpresionF29[721] = QStringLiteral("(7)");
        gValoresImpresionF29[743] = QStringLiteral("(9)");
        ImprimeF29ReportePeriodo(gImpresionF29, 1);
        // Copied out of the shared list before anything else is read.
        const QStringList e = params();
        ASSERT_EQ(e.size(), 144);
        EXPECT_EQ(e[103], QString::fromLatin1(c.cod714));
        EXPECT_EQ(e[20], QString::fromLatin1(c.cod110));
        EXPECT_EQ(e[108], QStringLiteral("Cod_713;;true"));
        // Being negative does not empty every code: 721 loses its (7) while 743 keeps its (9).
        EXPECT_EQ(e[111], QStringLiteral("Cod_721;;true"));
        EXPECT_EQ(e[127], QStringLiteral("Cod_743;(9);true"));
        // Blanking has to work on a copy, because the shared values are read again after the
        // print.
        EXPECT_EQ(gValoresImpresionF29[714], QStringLiteral("300")) << "the HTML copy keeps 714";
    }
}

TEST_F(Form29Printers, ItemListsEndWithTheLastCodeOfThePeriod)
{
    struct Case {
        int periodo;
        int16_t frente, reverso;
    };
    // Periods are year times 100 plus month, so July 2010 is 201007. The pair 201007 and 201008
    // pins the month in which both lists grow.
    for (const Case& c : {Case{200912, 729, 314}, Case{201007, 729, 314}, Case{201008, 735, 728},
                          Case{201304, 750, 728}, Case{201410, 751, 754}, Case{201601, 766, 754}}) {
        SCOPED_TRACE(c.periodo);
        EXPECT_EQ(vt::printing::frontItemCodes(c.periodo).back(), c.frente);
        EXPECT_EQ(vt::printing::backItemCodes(c.periodo).back(), c.reverso);
    }
    gAnoTrabajo = 2016;
    gMesTrabajo = 1;
    gTipoRutContribuyente = 0;
    ListCod frente;
    CargaItemsAnversoF29(frente);
    // Twelve digit items, 131 codes and the closing TipoEmp make 144. Items count from 1, so the
    // first code is item 13 and the last item is at Count().
    ASSERT_EQ(frente.Count(), 12 + 131 + 1);
    EXPECT_EQ(frente.Item(1)->Nombre, QStringLiteral("caracter1_Mes"));
    EXPECT_EQ(frente.Item(1)->Valor, QStringLiteral("0"));
    EXPECT_EQ(frente.Item(12)->Valor, QStringLiteral("K"));
    EXPECT_EQ(frente.Item(13)->NomParam, QStringLiteral("Cod_585"));
    EXPECT_EQ(frente.Item(13)->Izq, -1);
    EXPECT_EQ(frente.Item(frente.Count())->NomParam, QStringLiteral("TipoEmp"));
    EXPECT_EQ(frente.Item(frente.Count())->Valor, QStringLiteral("1"));
    // TipoEmp is carried in the list without being shown; its value 1 follows from taxpayer type 0
    // set above.
    EXPECT_FALSE(frente.Item(frente.Count())->Visible);
    ListCod reverso;
    CargaItemsReversoF29(reverso);
    // The same number of entries as the draft back has from October 2014.
    EXPECT_EQ(reverso.Count(), 87);
}

TEST_F(Form29Printers, PrintedTextOfACode)
{
    GuardaVar(gImpresionF29, QStringLiteral("Calle"), QStringLiteral("Moneda 1"));
    gValoresImpresionF29[722] = QStringLiteral("(1.234)");
    gValoresImpresionF29[585] = QStringLiteral("(1.234)");
    struct Case {
        int16_t tipo;
        bool modifica;
        int16_t codigo;
        const char* texto;
    };
    // Codes 2 and 5 give text for a person, and code 2 is empty for a company. The street, code 6,
    // needs the modified-data flag. A negative amount is emptied for 722 but kept for 585.
    for (const Case& c : {Case{0, false, 1, "EMPRESA SPA"}, Case{0, false, 2, ""}, Case{1, false, 2, "SOTO"},
                          Case{1, false, 5, "ANA"}, Case{0, false, 6, ""}, Case{0, true, 6, "Moneda 1"},
                          Case{0, false, 722, ""}, Case{0, false, 585, "(1.234)"}}) {
        SCOPED_TRACE(c.codigo);
        // The fixture does not reset these two globals, so a test that depends on them sets them
        // itself.
        gTipoRutContribuyente = c.tipo;
        gModificaAntecedentes = c.modifica;
        EXPECT_EQ(TextoCodigoImpresion(c.codigo), QString::fromUtf8(c.texto));
    }
}

TEST_F(Form29Printers, NoOutputTickedPrintsNothing)
{
    gSalidaPrtMenu.chkImprimir = 0;
    gSalidaPrtMenu.chkGeneraHTML = 0;
    PreparaImpresionF29(5);
    // The subtype is stored even though the missing output stops the print.
    EXPECT_EQ(gSubtipoImpresion, 5);
    EXPECT_EQ(install.messages().boxTexts(), QStringList{QStringLiteral("Debe definir una opción de Salida.")});
    EXPECT_TRUE(printers->jobs.empty());
}

TEST_F(Form29Printers, PreparationOpensThePrintDialogBefore2006AndForTheSwornStatement)
{
    int abiertos = 0;
    // Stands in for the print dialog and counts its openings. The reference to the local counter
    // is valid only until the test ends.
    vt::session::routines().windows[QStringLiteral("prtImpre")] = [&] { ++abiertos; };
    gAnoTrabajo = 2005;
    PreparaImpresionF29(5);
    EXPECT_TRUE(gHabilitaHTML);
    gAnoTrabajo = 2021;
    // Subtype 3 opens the dialog even in 2021, but with HTML switched off, unlike the 2005 call
    // before it.
    PreparaImpresionF29(3);
    EXPECT_FALSE(gHabilitaHTML);
    EXPECT_EQ(abiertos, 2);
}

TEST_F(Form29Printers, SaveLayoutDialog)
{
    QList<int16_t> grabados;
    // The dialog saves nothing itself: it hands the chosen kind to this callback, so the list
    // shows whether and with what it was called.
    MsgImpFORM29 d([&](int16_t t) { grabados << t; });
    vt::test::snapshot(d, QStringLiteral("MsgImpFORM29"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Grabar Configuracion del Reporte como:"));
    // Accepting without a choice must show the message and leave the callback uncalled.
    d.cmdAceptar_Click();
    EXPECT_EQ(install.messages().boxTexts(), QStringList{QStringLiteral("Seleccione una opción")});
    EXPECT_TRUE(grabados.isEmpty());
    auto* check = d.findChild<QCheckBox*>(QStringLiteral("Check1"));
    EXPECT_FALSE(check->isEnabled());
    QTest::mouseClick(d.Option1[1], Qt::LeftButton);
    ASSERT_TRUE(check->isEnabled());
    check->setChecked(true);
    // Moving to the first option both disables and clears the check box, so a hidden tick cannot
    // change what is saved.
    QTest::mouseClick(d.Option1[0], Qt::LeftButton);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(check->isChecked());
    // Coming back does not restore the earlier tick, which is why the accept below saves kind 2
    // and not 3.
    QTest::mouseClick(d.Option1[1], Qt::LeftButton);
    EXPECT_FALSE(check->isChecked());
    d.cmdAceptar_Click();
    EXPECT_EQ(grabados, QList<int16_t>{2});

    struct Case {
        bool personal, general, reemplaza;
        int16_t tipo;
    };
    // The replace flag counts only together with general: both give 3, while replace alone gives
    // 0, the value for no choice.
    for (const Case& c : {Case{true, false, false, 1}, Case{false, true, false, 2}, Case{false, true, true, 3},
                          Case{false, false, true, 0}}) {
        EXPECT_EQ(vt::output::layoutSaveKind(c.personal, c.general, c.reemplaza), c.tipo);
    }
}

} // namespace

namespace {

// Adds the back page's helpers to the same seeded fixture. The entries are looked up by name here,
// because their number varies with period and variant.
class Form29Back : public Form29Printers {
protected:
    // Filled by backParameters through its last argument; holds the length warning of the latest
    // call that back made.
    QString aviso;
    QStringList back(bool oficial, int ano, int mes, bool modifica = true)
    {
        return vt::f29out::backParameters(gImpresionF29, gValoresImpresionF29, modifica, oficial, int16_t(ano),
                                          int16_t(mes), aviso);
    }
    // The semicolon is part of the match: without it a search for Cod_55 would also accept
    // Cod_550. From Cod_547;850;true it returns 850.
    static QString at(const QStringList& e, const QString& parametro)
    {
        for (const QString& x : e)
            if (x.startsWith(parametro + QLatin1Char(';')))
                return x.section(QLatin1Char(';'), 1, 1);
        // A marker rather than an empty string, so a missing entry cannot pass for one that prints
        // empty.
        return QStringLiteral("<absent>");
    }
};

TEST_F(Form29Back, TemplatesAndEntriesByPeriodAndVariant)
{
    struct Case {
        bool oficial;
        int ano, mes;
        const char* plantilla;
        int entradas;
    };
    // Rows sit on both sides of each change: the official back changes in October 2014, the drafts
    // in April 2008, August 2010 and October 2014.
    const Case cases[] = {
        {true, 2014, 9, "\\Form29Rev.rpt", 79},
        {true, 2014, 10, "\\Form29Rev2014.rpt", 79},
        // The drafts pass no period nor RUT: those belong to the front.
        {false, 2008, 3, "\\Form29RevBorr.rpt", 79},
        {false, 2008, 4, "\\Form29RevBorr08.rpt", 79},
        {false, 2010, 7, "\\Form29RevBorr08.rpt", 79},
        {false, 2010, 8, "\\Form29RevBorr2010.rpt", 84},
        {false, 2014, 9, "\\Form29RevBorr2010.rpt", 84},
        {false, 2014, 10, "\\Form29RevBorr2014.rpt", 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2%3").arg(c.oficial).arg(c.ano).arg(c.mes).toStdString());
        EXPECT_EQ(vt::f29out::backTemplate(int16_t(c.ano), int16_t(c.mes), c.oficial), QLatin1String(c.plantilla));
        const QStringList e = back(c.oficial, c.ano, c.mes);
        EXPECT_EQ(e.size(), c.entradas);
        // These positions hold in every variant. Cod_314 at index 78 closes the list of 79, and
        // the longer drafts add their codes after it.
        EXPECT_EQ(e[59].section(';', 0, 0), QStringLiteral("Cod_547"));
        EXPECT_EQ(e[64].section(';', 0, 0), QStringLiteral("Cod_06"));
        EXPECT_EQ(e[78].section(';', 0, 0), QStringLiteral("Cod_314"));
        EXPECT_TRUE(e.filter(QStringLiteral("Cod_15_")).isEmpty());
        EXPECT_TRUE(e.filter(QStringLiteral("Cod_03_")).isEmpty());
    }
}

TEST_F(Form29Back, NegativeAmountsAndTheComputed547)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> valores;
        bool oficial;
        std::vector<std::pair<const char*, const char*>> esperado;
    };
    // Code 547 is computed on the official back only: 1,000 less 200 plus 50 gives 850, and 100
    // less a negative 50 gives 150. A result of zero prints empty. A negative 550 also empties
    // 549, though 549 alone may stay negative.
    const Case cases[] = {
        {"550 negative empties both", {{549, "1,000"}, {550, "(20)"}}, true, {{"Cod_549", ""}, {"Cod_550", ""}}},
        {"549 negative stays when 550 is positive",
         {{549, "(1,000)"}, {550, "20"}},
         true,
         {{"Cod_549", "(1,000)"}, {"Cod_550", "20"}}},
        {"596 keeps its negative amount",
         {{596, "(300)"}, {529, "(5)"}},
         true,
         {{"Cod_596", "(300)"}, {"Cod_529", ""}}},
        {"547 less 713 and 718 plus 712", {{547, "1,000"}, {713, "200"}, {712, "50"}}, true, {{"Cod_547", "850"}}},
        {"a nil remainder is empty", {{547, "100"}, {713, "100"}}, true, {{"Cod_547", ""}}},
        {"a negative 713 is added", {{547, "100"}, {713, "(50)"}}, true, {{"Cod_547", "150"}}},
        {"the draft passes 547 as it is", {{547, "(100)"}, {713, "100"}}, false, {{"Cod_547", "(100)"}}},
        {"draft's later codes empty when negative",
         {{736, "(1)"}, {752, "7"}},
         false,
         {{"Cod_736", ""}, {"Cod_752", "7"}}},
    };
    // The amounts in the table use the comma for thousands, so the separators are fixed for this
    // scope; otherwise 1,000 could be read as one.
    vt::locale::ScopedRegionalSettings regional(
        {QStringLiteral("."), QStringLiteral(","), QStringLiteral("dd-MM-yyyy")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new vector for each row, so an amount from the row before cannot enter the next
        // calculation.
        gValoresImpresionF29 = QVector<QString>(1001);
        for (const auto& [codigo, texto] : c.valores)
            gValoresImpresionF29[codigo] = QString::fromLatin1(texto);
        const QStringList e = back(c.oficial, 2021, 7);
        for (const auto& [parametro, valor] : c.esperado)
            EXPECT_EQ(at(e, QString::fromLatin1(parametro)), QString::fromLatin1(valor)) << parametro;
    }
}

TEST_F(Form29Back, IdentificationBlockAndItsLengthWarnings)
{
    struct Case {
        const char* name;
        bool modifica;
        const char* correo;
        const char* postal;
        const char* correoImpreso;
        const char* postalImpreso;
        const char* aviso;
    };
    // The limit is 15 characters: the postal address of exactly 15 prints, the e-mail of 16 is
    // left out. Each field is judged alone, and two failures give one joint warning. With
    // unchanged data nothing prints, so nothing is warned about either.
    const Case cases[] = {
        {"unchanged data print nothing", false, "muy.largo@correo.cl", "CASILLA 1234567890", "", "", ""},
        {"15 characters print", true, "abc@correo.cll", "CASILLA 1234567", "abc@correo.cll", "CASILLA 1234567", ""},
        {"a long e-mail", true, "abcd@correo.cl.x", "CASILLA 12", "", "CASILLA 12",
         "AVISO: El correo electronico exede el largo permitido para ser impreso, por lo tanto será omitido"},
        {"a long postal address", true, "a@b.cl", "CASILLA 1234567890", "a@b.cl", "",
         "AVISO: La Direccion Postal exede el largo permitido para ser impreso, por lo tanto será omitido"},
        {"both", true, "abcd@correo.cl.x", "CASILLA 1234567890", "", "",
         "El correo electronico y la Direccion Postal exede el largo permitido para ser impreso, por lo tanto será "
         "omitido"},
    };
    GuardaVar(gImpresionF29, QStringLiteral("Calle"), QStringLiteral("LOS AROMOS"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardaVar(gImpresionF29, QStringLiteral("Correo"), QString::fromLatin1(c.correo));
        GuardaVar(gImpresionF29, QStringLiteral("DomicilioPostal"), QString::fromLatin1(c.postal));
        const QStringList e = back(true, 2021, 7, c.modifica);
        EXPECT_EQ(at(e, "Cod_55"), QString::fromLatin1(c.correoImpreso));
        EXPECT_EQ(at(e, "Cod_44"), QString::fromLatin1(c.postalImpreso));
        EXPECT_EQ(at(e, "Cod_06"), c.modifica ? QStringLiteral("LOS AROMOS") : QString());
        EXPECT_EQ(at(e, "Cod_313"), QString()) << "a name the store lacks prints empty";
        // Read as UTF-8 because the warning contains an accented letter.
        EXPECT_EQ(aviso, QString::fromUtf8(c.aviso));
    }
}

TEST_F(Form29Back, OfficialBackPrintsAfterTheWarningAndTheDraftGoesToThePreview)
{
    gFuenteImpresionF29 = QStringLiteral("Courier New");
    gTamanoFuenteF29 = 9;
    // Without this flag the e-mail would not be passed at all and no warning would appear.
    gModificaAntecedentes = true;
    // At 23 characters it is over the limit, yet the page must still print, only without it.
    GuardaVar(gImpresionF29, QStringLiteral("Correo"), QStringLiteral("contabilidad@empresa.cl"));
    gValoresImpresionF29[529] = QStringLiteral("4.321");
    ImprimeF29Reverso(gImpresionF29, 0);
    EXPECT_TRUE(settingValues("ReportFileName").value(0).endsWith(QStringLiteral("/../PAR/Form29Rev2014.rpt")));
    EXPECT_EQ(settingValues("MarginLeft"), QStringList{QStringLiteral("550")});
    EXPECT_EQ(settingValues("SectionFont"), QStringList{QStringLiteral("HEADER;Courier New;9 ;X;X;X;X")});
    // Compares the first 30 characters, enough to tell the e-mail warning from the other two.
    EXPECT_EQ(install.messages().boxTexts().value(0).left(30), QStringLiteral("AVISO: El correo electronico e"));
    ASSERT_EQ(printers->jobs.size(), 1u);
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("4.321")));

    // July 2009 falls between the draft changes of April 2008 and August 2010.
    gAnoTrabajo = 2009;
    ImprimeF29Reverso(gImpresionF29, 1);
    EXPECT_TRUE(settingValues("ReportFileName").value(0).endsWith(QStringLiteral("/Form29RevBorr08.rpt")));
    // The test does not reset the control between the two prints, so this shows that the margin
    // and font of the official page do not carry over into the draft.
    EXPECT_TRUE(settingValues("MarginLeft").isEmpty());
    EXPECT_TRUE(settingValues("SectionFont").isEmpty());
    EXPECT_TRUE(printers->fake.texts().contains(QStringLiteral("FORMULARIO 29 REVERSO BORRADOR")));
}

} // namespace

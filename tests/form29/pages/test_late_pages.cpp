// The withholdings, Article 37, Article 42 and advances pages on a real month record, store and
// month-close table, offscreen.

#include "tests/form29/pages/PageFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/Wait.h"

#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/DbfRegistry.h"
#include "form29/EntryMode.h"
#include "form29/LatePageRules.h"
#include "form29/pages/LatePages.h"
#include "form29/recalc/Recalculation.h"
#include "platform/locale/Locale.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "session/Routines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <cmath>
#include <memory>

namespace {

// Checks the later Form 29 pages against a real month record, code store and month-close table. A
// test prepares columns or store codes, builds a page for a period, types into cells or navigates
// from them, then looks at what was stored, which windows opened and which messages appeared.
// Cells show what the last display read, so a value changed behind a loaded page needs another
// display to be seen. Period, regime and window handlers are session globals: the fixture comes
// first, then the test's own settings, then the page.
struct PageFixture : vt::test::PageMonth {
    PageFixture(int month, int year) : PageMonth(month, year)
    {
        IniciaRegistroDbf();
        AseguraCodigos751a754();
        // The base fixture turned this on. It is off here so that the columns a test reads are
        // what the page itself wrote; tests about recalculated totals turn it on again.
        gRecalculoAutomatico = false;
    }

    // Builds the page by its class and loads it directly, giving access to its own type. The
    // inherited open() goes through the registered names instead and returns the base window type.
    template <typename W>
    std::unique_ptr<W> page()
    {
        auto w = std::make_unique<W>();
        w->load();
        return w;
    }

    double column(const char* name) { return num(name); }
    void setColumn(const char* name, double v) { set({{name, v}}); }
    QVariant store(const char* code) { return storeValue(code); }
    void setStore(const char* code, double v) { storeCode(code, v); }
};

// Types an amount into a cell and leaves it.
void typeAndLeave(vt::pages::PageWindow& w, int cell, const QString& text)
{
    // A failed assertion leaves this helper but not the calling test, which goes on with its next
    // line.
    TextNumero* c = w.tnoMonto(cell);
    ASSERT_NE(c, nullptr) << cell;
    // The text is set and the page's handler called directly, with no focus events. Tests that
    // depend on the cell's own entry and exit use typeInto or real key clicks.
    c->setText(text);
    w.tnoMonto_LostFocus(cell);
}

// Records the windows opened by name.
struct OpenedWindows {
    QStringList names;
    void watch(std::initializer_list<const char*> windows)
    {
        // The handlers hold a pointer to this recorder, so it has to be alive whenever a page
        // opens a watched window. Watching a name replaces the handler it had before.
        for (const char* n : windows)
            vt::session::routines().windows[QString::fromLatin1(n)] = [this, n] { names << QString::fromLatin1(n); };
    }
};

} // namespace

// --- registration -------------------------------------------------------------------------------

TEST(LatePages, WithholdingsWindowsTheRateWindowLoadsAreRegistered)
{
    // The page chooser never shows these; the PPM rate window loads them by name.
    PageFixture t(5, 2015);
    struct Case {
        const char* window;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"frmF29_3_2015", {"tnoMonto(38)", "Chec750", "Porc", "lbllinea(20)", "lblCod(37)", "ReCa"}},
        {"frmF29_3_2014", {"tnoMonto(36)", "Chec750", "Porc", "lbllinea(19)", "ReCa"}},
        {"frmF29_3_2008", {"tnoMonto(35)", "Chec750", "Porc", "lbllinea(19)", "ReCa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        auto w = t.open(QString::fromLatin1(c.window));
        // open() gives null for an unregistered name, so the case has to stop here before the
        // window is used.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), c.window);
        EXPECT_EQ(gCampoF29.Pagina, 3);
        for (const char* n : c.names)
            EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(n)), nullptr) << n;
        w->resize(1300, 1000);
        vt::test::snapshot(*w, QString::fromLatin1(c.window));
    }
    // Loading the three layouts must not raise a message, such as one for a column or code that
    // cannot be read.
    EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('\n').toStdString();
}

// --- withholdings and PPM, 2020 layout -----------------------------------------------------------

TEST(WithholdingsPage, LossExcludesTheRateAndCreditOfItsLine)
{
    struct Case {
        int lossCell;
        const char* lossColumn;
        int otherCell;
        const char* otherColumn;
        const char* notice; // the notice window, or empty for a box
    };
    // Three lines of the page, each with its loss cell tried against the rate and then against the
    // credit. An empty notice means that the line answers with a message box instead of a notice
    // window.
    const Case cases[] = {
        {8, "ndc30", 10, "ndc115", "Msg2"},   {8, "ndc30", 11, "ndc68", "Msg2"}, {13, "ndc565", 15, "TASAMIN", "Msg7"},
        {13, "ndc565", 16, "ndc122", "Msg7"}, {18, "ndc700", 20, "ndc702", ""},  {18, "ndc700", 21, "ndc711", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lossColumn) + " against " + c.otherColumn);
        PageFixture t(5, 2021);
        OpenedWindows opened;
        opened.watch({"Msg2", "Msg7"});
        // Set before the page loads, so the other cell already shows 1 when the loss is typed.
        t.setColumn(c.otherColumn, 1);
        auto w = t.page<vt::pages::frmF29_3_2020>();
        typeAndLeave(*w, c.lossCell, "500");
        // The refusal clears both sides: nothing reaches the column and the typed 500 goes back to
        // 0 in the cell.
        EXPECT_EQ(t.column(c.lossColumn), 0);
        EXPECT_EQ(w->tnoMonto(c.lossCell)->value(), 0);
        if (*c.notice) {
            EXPECT_EQ(opened.names, QStringList{QString::fromLatin1(c.notice)});
        } else {
            ASSERT_EQ(t.messages().boxTexts().size(), 1);
            EXPECT_TRUE(t.messages().boxTexts()[0].startsWith("Para ingresar datos en el Código 700"));
        }
        // With the other cell at zero the loss is stored.
        w->tnoMonto(c.otherCell)->setText("0");
        w->tnoMonto_LostFocus(c.otherCell);
        typeAndLeave(*w, c.lossCell, "500");
        EXPECT_EQ(t.column(c.lossColumn), 500);
    }
}

TEST(WithholdingsPage, NoticeWithoutItsWindowIsABoxAndItsFlagIsSetWhileShown)
{
    PageFixture t(5, 2021);
    t.setColumn("ndc115", 1);
    auto w = t.page<vt::pages::frmF29_3_2020>();
    // Navigating on the rate with a loss stored shows Msg5 and opens no rate dialog.
    OpenedWindows opened;
    bool abierto = false;
    // The flag is read from inside the notice, because it is already false again when the
    // navigation returns.
    vt::session::routines().windows["Msg5"] = [&] { abierto = gMsg5Abierto; };
    opened.watch({"Dbx19_2014"});
    // The 700 is only put in the cell, without leaving it, so the navigation has to find the loss
    // without the lost-focus handler having run.
    w->tnoMonto(8)->setText("700");
    w->tnoMonto_Navegar(10);
    EXPECT_TRUE(abierto);
    EXPECT_FALSE(gMsg5Abierto);
    EXPECT_TRUE(opened.names.isEmpty());
    // Line and code of the rate cell are set even though its dialog is not opened.
    EXPECT_EQ(gLineaF29, 52);
    EXPECT_EQ(gCodigoF29, 115);
    // Msg2 not installed: its text in an information box.
    vt::session::routines().windows.erase("Msg2");
    typeAndLeave(*w, 8, "700");
    EXPECT_EQ(t.column("ndc30"), 0);
    EXPECT_TRUE(t.messages().boxTexts().contains(vt::f29::noticeText(2)));
}

namespace {
// Adds a month-close record holding just its period. The table is opened exclusively for writing
// and closed again, since the page and closeRow open it themselves through the same shared engine.
void addClose(vt::test::F29Taxpayer& t, int year, int month)
{
    auto& e = vt::dbf::engine();
    ASSERT_GE(e.use(t.folder() + "TolCier.dbf", "W", vt::dbf::kModeExclusive), 1);
    e.appendBlank();
    e.put("ANIO", QString::number(year));
    // The month is stored with two digits, May as "05"; closeRow compares it in the same form.
    e.put("MES", vt::f29::twoDigitMonth(month));
    e.close();
}
// Reads the four rate fields of a period's record. The map stays empty when the period has no
// record, which is how a test sees that none was added.
std::map<QString, double> closeRow(vt::test::F29Taxpayer& t, int year, int month)
{
    std::map<QString, double> out;
    auto& e = vt::dbf::engine();
    EXPECT_GE(e.use(t.folder() + "TolCier.dbf", "R", vt::dbf::kModeShared), 1);
    for (e.goTop(); !e.eof(); e.skip())
        if (e.getString("ANIO").trimmed() == QString::number(year)
            && e.getString("MES").trimmed() == vt::f29::twoDigitMonth(month))
            for (const char* f : {"Valor4", "Valor6", "Valor15", "Valor11"})
                out[f] = e.getDouble(f);
    e.close();
    return out;
}
} // namespace

TEST(WithholdingsPage, RatesGoIntoThePeriodsMonthCloseRecord)
{
    // Makes the comma the decimal sign for the amounts typed below, "1,5" being 1.5. It is set
    // before the page is built, as the cells' decimals depend on it.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    PageFixture t(5, 2021);
    addClose(t, 2021, 5);
    auto w = t.page<vt::pages::frmF29_3_2020>();
    // These two rates are only put in their cells. Leaving cell 10 is what writes the record, so
    // one exit has to carry the rates of all three cells.
    w->tnoMonto(15)->setText("2");
    w->tnoMonto(20)->setText("0,5");
    typeAndLeave(*w, 10, "1,5");
    const auto row = closeRow(t, 2021, 5);
    EXPECT_EQ(row.at("Valor4"), 1.5);
    // The 2 typed in cell 15 goes to two fields, Valor6 and Valor15.
    EXPECT_EQ(row.at("Valor6"), 2);
    EXPECT_EQ(row.at("Valor15"), 2);
    EXPECT_EQ(row.at("Valor11"), 0.5);
    EXPECT_EQ(t.column("ndc115"), 1.5);

    // A period without its record: nothing is added, the cell is still stored.
    PageFixture s(6, 2021);
    auto w2 = s.page<vt::pages::frmF29_3_2020>();
    typeAndLeave(*w2, 10, "2,5");
    EXPECT_TRUE(closeRow(s, 2021, 6).empty());
    EXPECT_EQ(s.column("ndc115"), 2.5);
}

TEST(WithholdingsPage, Code776ByRegimeMonthAndYear)
{
    struct Case {
        int month, year, regime;
        bool enabled;
    };
    // The cell is open for regime 1 in April and October 2021 and in July 2022. Changing just the
    // regime, the month to May, or the year to 2020 closes it.
    const Case cases[] = {{4, 2021, 1, true},  {7, 2022, 1, true},  {10, 2021, 1, true},
                          {4, 2021, 2, false}, {5, 2021, 1, false}, {10, 2020, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        PageFixture t(c.month, c.year);
        gIdTipoRegimen = static_cast<int16_t>(c.regime);
        // Stored before the page loads, so that a closed cell has something to clear: it shows 0
        // in place of 123.
        t.setStore("776", 123);
        auto w = t.page<vt::pages::frmF29_3_2020>();
        EXPECT_EQ(w->tnoMonto(36)->isEnabled(), c.enabled);
        EXPECT_EQ(w->tnoMonto(36)->value(), c.enabled ? 123 : 0);
        // Leaving an unrelated cell is enough to write the store codes. With code 776 closed, its
        // row drops from 123 to 0.
        typeAndLeave(*w, 0, "10");
        EXPECT_EQ(t.store("776").toDouble(), c.enabled ? 123 : 0);
    }
}

TEST(WithholdingsPage, LoanRowsByPeriodAndTaxpayerType)
{
    struct Case {
        int month, year, type;
        bool c39, c41;
        double s49, s156, s157;
    };
    // In August 2021 the four cells are closed and their codes cleared. From September cells 39
    // and 40 are open for both types tried, but 41 and 42 only for type 7; for type 1 code 156 is
    // cleared while 157 keeps its 5.
    const Case cases[] = {
        {8, 2021, 7, false, false, 0, 0, 0},
        {9, 2021, 7, true, true, 5, 5, 5},
        {9, 2021, 1, true, false, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year * 100 + c.month << " type " << c.type);
        PageFixture t(c.month, c.year);
        for (const char* code : {"49", "155", "156", "157"})
            t.setStore(code, 5);
        // The type is read while the page loads, so it has to be in place before the page is
        // built.
        gFichaContribuyente.TipoContrib = static_cast<int16_t>(c.type);
        auto w = t.page<vt::pages::frmF29_3_2020>();
        EXPECT_EQ(w->tnoMonto(39)->isEnabled(), c.c39);
        EXPECT_EQ(w->tnoMonto(40)->isEnabled(), c.c39);
        EXPECT_EQ(w->tnoMonto(41)->isEnabled(), c.c41);
        EXPECT_EQ(w->tnoMonto(42)->isEnabled(), c.c41);
        // No cell has been left at this point: loading the page is what clears the codes of closed
        // rows. Code 155 is expected to follow 49.
        EXPECT_EQ(t.store("49").toDouble(), c.s49);
        EXPECT_EQ(t.store("155").toDouble(), c.s49);
        EXPECT_EQ(t.store("156").toDouble(), c.s156);
        EXPECT_EQ(t.store("157").toDouble(), c.s157);
        if (c.c41) {
            EXPECT_EQ(w->tnoMonto(41)->value(), 5);
        }
    }
}

TEST(WithholdingsPage, RateDecimalsFollowTheRegionalSettings)
{
    for (bool chile : {true, false}) {
        SCOPED_TRACE(chile ? "Chile" : "English");
        vt::locale::ScopedRegionalSettings s(chile ? vt::locale::RegionalSettings::chile()
                                                   : vt::locale::RegionalSettings::english());
        PageFixture t(5, 2021);
        t.setColumn("ndc115", 12.5);
        auto w = t.page<vt::pages::frmF29_3_2020>();
        // The number of decimals changes with the settings, one under the Chilean and two under
        // the English, but the rate itself must be 12.5 under both.
        EXPECT_EQ(w->tnoMonto(10)->decimales(), chile ? 1 : 2);
        EXPECT_EQ(w->tnoMonto(10)->value(), 12.5);
    }
}

// A rate typed in code 115 is shown with the decimals it has, so that passing through the cell
// writes the same rate again; and it is the month's rate, as one typed in the rate dialog, capped
// by the dialog's rules: the recalculation keeps it and works code 62 out of it.
TEST(WithholdingsPage, ATypedRateIsKeptByAVisitAndIsTheMonthsRate)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    // The first two rates lie within the limits and stay as typed. The last two are moved to a
    // limit: 30 comes down to 27 and 0,01 goes up to 0.04, and the cell shows the adjusted rate.
    const struct {
        const char* typed;
        double rate;
        const char* shown;
    } kCases[] = {{"0,25", 0.25, "0,25"}, {"12,25", 12.25, "12,25"}, {"30", 27, "27"}, {"0,01", 0.04, "0,04"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        PageFixture t(3, 2021);
        t.setColumn("ndc115", 0);
        // The month had the system's rate.
        t.ppm({{"TotVta", 1000000}, {"TasaPPM", 0.5}, {"CalcTasaPPM", 1.2}, {"INGUSR", 1}});
        // The sales that code 62 is worked out on: 0.25% of 1,000,000 is 2500, and 27% is 270,000.
        t.salesConcept("VTAEXP", {{"MONTOTAFE", 1000000}});
        auto w = t.page<vt::pages::frmF29_3_2020>();
        TextNumero* cell = w->tnoMonto(10);
        // The cell starts with one decimal, so showing "0,25" in full means that it widened to fit
        // the typed rate.
        ASSERT_EQ(cell->decimales(), 1);
        vt::test::typeInto(cell, QString::fromLatin1(c.typed));
        EXPECT_EQ(cell->text(), QString::fromLatin1(c.shown));
        EXPECT_DOUBLE_EQ(t.column("ndc115"), c.rate);

        // A visit without typing writes back the text on display. Were 0,25 shown with one
        // decimal, this would store a rounded rate.
        vt::test::enter(cell);
        vt::test::leave(cell);
        EXPECT_EQ(cell->text(), QString::fromLatin1(c.shown));
        EXPECT_DOUBLE_EQ(t.column("ndc115"), c.rate);

        EXPECT_DOUBLE_EQ(t.scalar("SELECT TasaPPM FROM " + t.table("PPM")).toDouble(), c.rate);
        // The flag began at 1; typing the rate on the page sets it to 0 along with the new
        // TasaPPM.
        EXPECT_EQ(t.scalar("SELECT INGUSR FROM " + t.table("PPM")).toInt(), 0);
        // Automatic recalculation is off in this fixture, so it is run by hand, and the record is
        // queried again before its columns are compared.
        ASSERT_TRUE(RecalculaF29(0, -1, -1));
        ASSERT_TRUE(gRsF29.requery());
        EXPECT_DOUBLE_EQ(t.column("ndc115"), c.rate);
        EXPECT_DOUBLE_EQ(t.column("ndc62"), double(std::llround(c.rate * 1000000 / 100)));
    }
}

TEST(WithholdingsPage, NetPpmDialogByPeriodAndRegime)
{
    struct Case {
        int month, year;
        int16_t regime;
        const char* dialog;
    };
    // For regime -1 the dialog changes between December 2016 and January 2017; with regime 0 it is
    // already Dbx26 in 2016.
    const Case cases[] = {{12, 2016, 0, "Dbx26"}, {12, 2016, -1, "Dbx25"}, {1, 2017, -1, "Dbx26"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        PageFixture t(c.month, c.year);
        // The base fixture sets the regime to 0, so this has to come after it, and before the
        // page, which closes cells by it.
        gRegimen14Bis = c.regime;
        OpenedWindows opened;
        // The variants are watched too, so that opening one of them, or a second dialog, would
        // break the exact list below.
        opened.watch({"Dbx25", "Dbx26", "Dbx26_aju", "Dbx26_des", "Dbx26_ajudes"});
        auto w = t.page<vt::pages::frmF29_3_2020>();
        w->tnoMonto_Navegar(12);
        EXPECT_EQ(opened.names, QStringList{QString::fromLatin1(c.dialog)});
        EXPECT_EQ(gLineaF29, 52);
        EXPECT_EQ(gCodigoF29, 62);
        // Under 14 bis before 2017 the first-category PPM cells are closed.
        const bool abiertas = !(c.regime == -1 && c.year < 2017);
        EXPECT_EQ(w->tnoMonto(8)->isEnabled(), abiertas);
        // The rate cell is checked by whether it can be navigated from, the loss cell by whether
        // it is enabled.
        EXPECT_EQ(w->tnoMonto(10)->navegar(), abiertas);
    }
}

TEST(WithholdingsPage, NetPpmVariantFollowsTheMonthsPpmRow)
{
    PageFixture t(12, 2016);
    OpenedWindows opened;
    opened.watch({"Dbx26", "Dbx26_aju", "Dbx26_des", "Dbx26_ajudes"});
    auto w = t.page<vt::pages::frmF29_3_2020>();
    // The pair of ppmAjuste and ppmIngreA picks the variant: 1 and 1 open Dbx26_ajudes, 1 and 0
    // open Dbx26_aju. Each change is followed by a display so that the page works with the new
    // row.
    t.ppm({{"ppmAjuste", 1}, {"ppmIngreA", 1}});
    w->frmDisplay();
    w->tnoMonto_Navegar(12);
    t.ppm({{"ppmAjuste", 2}, {"ppmIngreA", 0}});
    w->frmDisplay();
    w->tnoMonto_Navegar(12); // no variant of that pair: nothing opens
    t.ppm({{"ppmAjuste", 1}, {"ppmIngreA", 0}});
    w->frmDisplay();
    w->tnoMonto_Navegar(12);
    // Three navigations but two names: the pair 2 and 0 falls back neither to the plain dialog nor
    // to the previous variant.
    EXPECT_EQ(opened.names, (QStringList{"Dbx26_ajudes", "Dbx26_aju"}));
}

TEST(WithholdingsPage, BoxAndRateListAreStoredWithoutRecalculation)
{
    PageFixture t(5, 2021);
    // A value in code 30 is what brings up the message when the box is marked.
    t.setColumn("ndc30", 100);
    auto w = t.page<vt::pages::frmF29_3_2020>();
    QCheckBox* b = w->findChild<QCheckBox*>("Chec750");
    ASSERT_NE(b, nullptr);
    b->click();
    // The message does not take the mark back: b750 is stored as 1 with code 30 at 100.
    EXPECT_EQ(t.column("b750"), 1);
    EXPECT_EQ(t.messages().boxTexts(), QStringList{"Para marcar codigo 750 el codigo 30 no debe tener valor"});
    QComboBox* porc = w->findChild<QComboBox*>("Porc");
    ASSERT_NE(porc, nullptr);
    ASSERT_EQ(porc->count(), 2);
    porc->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    emit porc->activated(1);
    EXPECT_EQ(t.stored("Porcentaje").toString(), "1");
}

TEST(WithholdingsPage, AFailedStoreReadIsNotWrittenBack)
{
    PageFixture t(4, 2021);
    gIdTipoRegimen = 1; // code 776 open in April
    t.setStore("776", 100);
    t.setStore("751", 200);
    t.setStore("760", 300);
    auto w = t.page<vt::pages::frmF29_3_2020>();
    ASSERT_EQ(w->tnoMonto(36)->value(), 100);
    // The store becomes unreadable at the next display; the cells keep what they showed.
    t.exec("DROP TABLE F29_child_1");
    // This display fails to read the three codes and reports each one in a message of its own.
    w->frmDisplay();
    for (const char* code : {"776", "751", "760"})
        EXPECT_TRUE(t.messages().boxTexts().contains(QStringLiteral("No se puede recuperar el codigo ") + code))
            << code;
    // The table is created again so that a write would now succeed; otherwise the rows could stay
    // unchanged merely because there was nowhere to write.
    double numErr = 0;
    CreaTablaF29Child(numErr);
    ASSERT_EQ(numErr, 0);
    // The 7 differs from the 100, 200 and 300 the cells still show, so writing a stale cell back
    // would be noticed.
    for (const char* code : {"776", "751", "760"})
        t.setStore(code, 7);
    // The month's own column is still stored; just the codes that could not be read are held back.
    typeAndLeave(*w, 0, "10");
    EXPECT_EQ(t.column("ndc50"), 10);
    for (const char* code : {"776", "751", "760"})
        EXPECT_EQ(t.store(code).toDouble(), 7) << code;
    // A display that reads the store again lets them be written.
    w->frmDisplay();
    typeAndLeave(*w, 37, "55");
    EXPECT_EQ(t.store("751").toDouble(), 55);
    EXPECT_EQ(t.store("776").toDouble(), 7);
}

TEST(WithholdingsPage, LineNumbersCaptionsAndPageNumberByPeriod)
{
    struct Case {
        int month, year;
        bool fromLineTable;
        bool rate115;
    };
    // Two changes are bracketed: line numbers come from the table from July 2015 on, and the
    // captions change from 10% to 11.5% in January 2020.
    const Case cases[] = {{6, 2015, false, false},
                          {7, 2015, true, false},
                          {12, 2019, true, false},
                          {1, 2020, true, true},
                          {9, 2021, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        PageFixture t(c.month, c.year);
        // Lines of our own for three of the page's codes; the others have none.
        t.exec("CREATE TABLE IF NOT EXISTS F29_Linea_Codigo (f29LcLinea integer, f29LcCodigo varchar(10))");
        // Rows already in the table would give other codes a line, and the "0" expected below for
        // a code without one would not hold.
        t.exec("DELETE FROM F29_Linea_Codigo");
        for (const auto& [line, code] : {std::pair{501, "760"}, {503, "50"}, {522, "94"}})
            t.exec("INSERT INTO F29_Linea_Codigo (f29LcLinea, f29LcCodigo) VALUES (?, ?)", {line, code});
        auto w = t.page<vt::pages::frmF29_3_2020>();
        EXPECT_EQ(gCampoF29.Pagina, 3);
        auto line = [&w](int i) { return w->label(vt::f29::arrayName("lbllinea", i))->text(); };
        if (c.fromLineTable) {
            EXPECT_EQ(line(0), "501");
            EXPECT_EQ(line(2), "503");
            EXPECT_EQ(line(21), "522");
            EXPECT_EQ(line(16), "0");
        } else {
            EXPECT_EQ(line(0), "46");
            EXPECT_EQ(line(2), "48");
            EXPECT_EQ(line(16), "62");
        }
        // The rows of codes 151 and 152.
        for (const char* caption : {"lblfrm(4)", "lblfrm(15)"}) {
            const QString text = w->label(caption)->text();
            EXPECT_EQ(text.contains("11.5%"), c.rate115) << caption;
            EXPECT_EQ(text.contains("10%"), !c.rate115) << caption;
        }
    }
}

TEST(WithholdingsPage, Code767AndTheRateChoiceAreStoredWithoutRecalculation)
{
    PageFixture t(5, 2021);
    // Turned on so that the test means something: with it off, nothing would be recalculated in
    // any case.
    gRecalculoAutomatico = true;
    // Debits a recalculation would total.
    t.setColumn("ndc502", 1000);
    // A recalculation would replace this 7 with a total that takes in the 1000 of debits, so
    // finding 7 at the end shows that none ran.
    t.setColumn("ndc538", 7);
    auto w = t.page<vt::pages::frmF29_3_2020>();
    // This cell is reached by name and has no index to pass to the lost-focus handler, so it is
    // typed into with real focus events.
    vt::test::typeInto(w->cell("tnoLin51_c767"), "450");
    EXPECT_EQ(t.store("767").toDouble(), 450);
    QComboBox* porc = w->findChild<QComboBox*>("Porc");
    ASSERT_NE(porc, nullptr);
    porc->setCurrentIndex(1);
    emit porc->activated(1);
    EXPECT_EQ(t.stored("Porcentaje").toString(), "1");
    EXPECT_EQ(t.column("ndc538"), 7);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
}

// The code-767 row is on the form from 2020; an earlier period shows no row with a line "0".
TEST(WithholdingsPage, Code767RowIsShownFromPeriod202001)
{
    const std::pair<int, bool> cases[] = {{201803, false}, {201912, false}, {202001, true}, {202105, true}};
    for (const auto& [periodo, visible] : cases) {
        SCOPED_TRACE(periodo);
        // The period is split into month and year: 201803 gives month 3 of 2018.
        PageFixture t(periodo % 100, periodo / 100);
        auto w = t.page<vt::pages::frmF29_3_2020>();
        for (QWidget* parte : std::initializer_list<QWidget*>{w->label("lblfrm(1)"), w->label("lbllinea(1)"),
                                                              w->label("lblSigno(1)"), w->cell("tnoLin51_c767")}) {
            ASSERT_NE(parte, nullptr);
            // The page is not shown in this test, so isVisible() would be false for every widget.
            // isVisibleTo() tells whether the widget would appear if the page were.
            EXPECT_EQ(parte->isVisibleTo(w.get()), visible) << parte->objectName().toStdString();
        }
        // The rows above and below stay, so hiding the row must not take its neighbours along.
        EXPECT_TRUE(w->label("lblfrm(0)")->isVisibleTo(w.get()));
        EXPECT_TRUE(w->label("lblfrm(2)")->isVisibleTo(w.get()));
        if (periodo == 201803) {
            w->resize(w->sizeHint().width(), 420);
            vt::test::snapshot(*w, QStringLiteral("renta-2018"));
        }
    }
}

TEST(WithholdingsPage, BookCellsOpenNothingWhenTheirTotalsSayNone)
{
    PageFixture t(5, 2021);
    // Built after the fixture because it uses the working year and month to prepare the
    // definitions database and the month's UF.
    vt::test::BookWindows libros(t.folder());
    auto w = t.page<vt::pages::frmF29_3_2020>();
    gValoresIni[189] = "NONE";
    gValoresIni[190] = "NONE";
    w->tnoMonto_Navegar(0);
    EXPECT_TRUE(libros.opened.empty());
    // One of the two totals is enough: with slot 189 still at "NONE", the 15 in slot 190 opens the
    // withholdings book.
    gValoresIni[190] = "15";
    w->tnoMonto_Navegar(0);
    EXPECT_EQ(libros.opened, std::vector<int16_t>{2});
    EXPECT_EQ(gLineaF29, 43);
    EXPECT_EQ(gCodigoF29, 50);
    w->tnoMonto_Navegar(37); // code 751 opens the remunerations book
    EXPECT_EQ(libros.opened.back(), 1);
    EXPECT_EQ(gCodigoF29, 48);
}

// --- Article 37 ---------------------------------------------------------------------------------

TEST(Article37Page, LineNumbersAndCaptionByPeriod)
{
    struct Case {
        int month, year;
        int first;
    };
    // The first line number moves on at March 2015, July 2015, January 2016 and January 2020. The
    // other rows follow from it: in 2020 the first is 68 and label 10 shows 78.
    const Case cases[] = {{9, 2014, 61}, {2, 2015, 61}, {3, 2015, 63}, {7, 2015, 64}, {1, 2016, 66}, {1, 2020, 68}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        PageFixture t(c.month, c.year);
        auto w = t.page<vt::pages::frmF29_4_2008>();
        EXPECT_EQ(w->findChild<QLabel*>("lbllinea(0)")->text(), QString::number(c.first));
        EXPECT_EQ(w->findChild<QLabel*>("lbllinea(10)")->text(), QString::number(c.first + 10));
        EXPECT_EQ(gCampoF29.Pagina, 4);
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        // September 2014 is 201409, below 201410, so it is the one case here with the older
        // caption.
        EXPECT_EQ(w->findChild<QLabel*>("lblfrm(13)")->text(), c.year * 100 + c.month >= 201410
                                                                   ? "Letras e), h), i), l) (Tasa 15%)"
                                                                   : "Letras e), i), l)  (Tasa 15%)");
    }
}

TEST(Article37Page, CellsWriteTheirColumnsAndRemaindersOpenTheirDialogs)
{
    PageFixture t(5, 2021);
    t.setColumn("ndc548", -5);
    OpenedWindows opened;
    opened.watch({"Dbx54", "Dbx55"});
    auto w = t.page<vt::pages::frmF29_4_2008>();
    // A negative amount is shown as 0 on this layout; the -5 in the column does not reach the
    // cell.
    EXPECT_EQ(w->tnoMonto(7)->value(), 0);
    typeAndLeave(*w, 9, "2500");
    EXPECT_EQ(t.column("ndc541"), 2500);
    w->tnoMonto_Navegar(8);
    EXPECT_EQ(gLineaF29, 66);
    EXPECT_EQ(gCodigoF29, 540);
    // The dialog learns which column to work on from its properties, which the page fills in
    // before opening it.
    EXPECT_EQ(vt::session::dialogProperties("Dbx54").value("cFieldTr").toString(), "ndc540Tr");
    t.setColumn("ndc549", 1234);
    // The column was changed behind the page, so it is displayed again before the dialog is handed
    // the 1234.
    w->frmDisplay();
    w->tnoMonto_Navegar(10);
    EXPECT_EQ(vt::session::dialogProperties("Dbx55").value("fRemMesSig").toDouble(), 1234);
    EXPECT_EQ(opened.names, (QStringList{"Dbx54", "Dbx55"}));
}

// --- Article 42, 2014 layout --------------------------------------------------------------------

TEST(Article42Page, SugarDrinkCodesLiveInTheStore)
{
    PageFixture t(5, 2021);
    t.exec("DELETE FROM F29_child_1 WHERE f29Codigo = '752'");
    t.setStore("753", 30);
    auto w = t.page<vt::pages::frmF29_5_2014>();
    EXPECT_EQ(w->tnoMonto(25)->value(), 30);
    typeAndLeave(*w, 24, "1000");
    EXPECT_EQ(t.store("752").toDouble(), 1000); // the missing row is written too
    // Leaving the cell of code 752 must not disturb the row of its neighbour 753.
    EXPECT_EQ(t.store("753").toDouble(), 30);
    EXPECT_EQ(gCampoF29.Pagina, 5);
}

TEST(Article42Page, TypedSugarDrinkDebitReachesTheRecalculatedTotal)
{
    PageFixture t(5, 2021);
    gRecalculoAutomatico = true;
    // The recalculated total adds the debit already in the month to the typed one: 200 + 1000 =
    // 1200.
    t.setColumn("ndc577", 200);
    auto w = t.page<vt::pages::frmF29_5_2014>();
    vt::test::typeInto(w->tnoMonto(24), "1000");
    EXPECT_EQ(t.store("752").toDouble(), 1000);
    EXPECT_EQ(t.column("ndc602"), 1200);
    // The page shows the new total without the test asking for a display.
    EXPECT_EQ(w->tnoMonto(7)->value(), 1200);
}

TEST(Article42Page, AFailedStoreReadIsNotWrittenBack)
{
    PageFixture t(5, 2021);
    t.setStore("752", 100);
    t.setStore("753", 200);
    t.setStore("754", 300);
    auto w = t.page<vt::pages::frmF29_5_2014>();
    // The store becomes unreadable at the next display; the cells keep what they showed.
    t.exec("DROP TABLE F29_child_1");
    w->frmDisplay();
    // Unlike the withholdings page, this one reports its three codes in a single message.
    EXPECT_TRUE(t.messages().boxTexts().contains("No se puede recuperar los codigos 752, 753, 754"));
    double numErr = 0;
    CreaTablaF29Child(numErr);
    ASSERT_EQ(numErr, 0);
    for (const char* code : {"752", "753", "754"})
        t.setStore(code, 7);
    // Cell 0 belongs to none of the three codes, yet leaving it would also write them if their
    // last read had succeeded.
    typeAndLeave(*w, 0, "10");
    for (const char* code : {"752", "753", "754"})
        EXPECT_EQ(t.store(code).toDouble(), 7) << code;
    // A display that reads the store again lets them be written.
    w->frmDisplay();
    typeAndLeave(*w, 24, "55");
    EXPECT_EQ(t.store("752").toDouble(), 55);
}

TEST(Article42Page, LineBaseByPeriod)
{
    struct Case {
        int month, year, base;
    };
    // The base moves in the same months as on the Article 37 page. Label 20 follows it: a base of
    // 79 gives 99.
    const Case cases[] = {{10, 2014, 71}, {3, 2015, 74}, {7, 2015, 75}, {1, 2016, 77}, {1, 2020, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        PageFixture t(c.month, c.year);
        auto w = t.page<vt::pages::frmF29_5_2014>();
        EXPECT_EQ(w->findChild<QLabel*>("lbllinea(0)")->text(), QString::number(c.base));
        EXPECT_EQ(w->findChild<QLabel*>("lbllinea(20)")->text(), QString::number(c.base + 20));
    }
}

// --- advances and remainders, 2014 layout -------------------------------------------------------

TEST(AdvancesPage, RefundIsCappedByTheRemainderBothWays)
{
    PageFixture t(5, 2016);
    auto w = t.page<vt::pages::frmF29_6_2014>();
    typeAndLeave(*w, 1, "1000");
    // Code 558 may not exceed code 557: with 1000 in cell 1, the 1500 typed here is cut to 1000 in
    // both column and cell.
    typeAndLeave(*w, 2, "1500");
    EXPECT_EQ(t.column("ndc558"), 1000);
    EXPECT_EQ(w->tnoMonto(2)->value(), 1000);
    ASSERT_EQ(t.messages().boxTexts().size(), 1);
    EXPECT_TRUE(t.messages().boxTexts()[0].endsWith("Línea 89 Código 558 al tope máximo permitido."));

    t.messages().clear();
    t.setColumn("ndc558", 1500);
    w->frmDisplay();
    // The other direction: with 1500 already in code 558, a 1000 typed in code 557 is raised to
    // 1500 instead of code 558 being lowered.
    typeAndLeave(*w, 1, "1000");
    EXPECT_EQ(t.column("ndc557"), 1500);
    EXPECT_TRUE(t.messages().boxTexts()[0].endsWith("Línea 88 Código 557 al tope máximo permitido."));

    t.messages().clear();
    // Equal amounts are allowed: 1500 against 1500 brings no message.
    typeAndLeave(*w, 2, "1500");
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());
    EXPECT_EQ(gCampoF29.Pagina, 6);
}

TEST(AdvancesPage, FocusGoesBackToTheAdjustedCell)
{
    struct Case {
        const char* window;
        int month, year;
        int cell;
        const char* typed;
        const char* column;
        double stored;
    };
    const Case cases[] = {
        {"frmF29_6_2014", 5, 2016, 2, "1500", "ndc558", 1000},
        {"frmF29_6_2014", 5, 2016, 1, "1000", "ndc557", 1500},
        {"frmF29_6_2020", 10, 2021, 2, "1500", "ndc558", 1000},
        {"frmF29_6_2020", 10, 2021, 1, "1000", "ndc557", 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " cell " << c.cell);
        PageFixture t(c.month, c.year);
        t.setColumn("ndc557", 1000);
        // To adjust cell 1, code 558 must already be above the 1000 to be typed. For cell 2 it
        // starts at 0, so the typed 1500 is what goes over the limit.
        t.setColumn("ndc558", c.cell == 1 ? 1500 : 0);
        auto w = t.open(QString::fromLatin1(c.window));
        ASSERT_TRUE(w);
        w->show();
        w->activateWindow();
        // Keyboard focus needs an active window, so the test stops here if the page does not
        // become one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        TextNumero* cell = w->tnoMonto(c.cell);
        cell->setFocus();
        ASSERT_TRUE(vt::test::waitUntil([&] { return QApplication::focusWidget() == cell; }));
        cell->selectAll();
        QTest::keyClicks(cell, QString::fromLatin1(c.typed));
        // The user moves on to the next cell.
        QTest::keyClick(cell, Qt::Key_Tab);
        // Exactly one message: sending the focus back must not set off a second adjustment.
        EXPECT_EQ(t.messages().boxTexts().size(), 1);
        EXPECT_EQ(t.column(c.column), c.stored);
        // The focus is waited for rather than read once, so a return that needs the event loop to
        // run still counts.
        EXPECT_TRUE(vt::test::waitUntil([&] { return QApplication::focusWidget() == cell; }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
}

TEST(AdvancesPage, JanuaryCellsByYear)
{
    struct Case {
        int month, year;
        bool c18, c30;
    };
    // January 2017 closes cell 30 alone among those compared, January 2018 closes 18 and 21 as
    // well, and February 2018 has them all open.
    const Case cases[] = {{1, 2017, true, false}, {1, 2018, false, false}, {2, 2018, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        PageFixture t(c.month, c.year);
        auto w = t.page<vt::pages::frmF29_6_2014>();
        EXPECT_EQ(w->tnoMonto(18)->isEnabled(), c.c18);
        EXPECT_EQ(w->tnoMonto(21)->isEnabled(), c.c18);
        EXPECT_EQ(w->tnoMonto(30)->isEnabled(), c.c30);
        // These four cells are closed in the three periods alike, whatever the month.
        for (int i : {14, 15, 16, 25})
            EXPECT_FALSE(w->tnoMonto(i)->isEnabled()) << i;
    }
}

TEST(AdvancesPage, SalesBookOfCode126UnlessTheTotalsSayNone)
{
    PageFixture t(5, 2016);
    vt::test::BookWindows libros(t.folder());
    auto w = t.page<vt::pages::frmF29_6_2014>();
    gValoresIni[vt::f29::kSlotSales126] = "NONE";
    w->tnoMonto_Navegar(17);
    EXPECT_TRUE(libros.opened.empty());
    // A total of "0" still counts as a total; it is "NONE" that keeps the book from opening.
    gValoresIni[vt::f29::kSlotSales126] = "0";
    // A book not shown (the 14 bis regime pending) ends the navigation: no redisplay of a changed
    // record.
    t.setColumn("ndc126", 44);
    vt::test::BookWindows::refuse(true);
    w->tnoMonto_Navegar(17);
    EXPECT_TRUE(libros.opened.empty());
    EXPECT_EQ(w->tnoMonto(17)->value(), 0);
    vt::test::BookWindows::refuse(false);
    // The same navigation with the regime settled opens the sales book and then displays the
    // record again, so the 44 set earlier appears at last.
    w->tnoMonto_Navegar(17);
    EXPECT_EQ(libros.opened, std::vector<int16_t>{4});
    EXPECT_EQ(w->tnoMonto(17)->value(), 44);
}

// --- the withholdings layouts the PPM rate window loads -----------------------------------------

TEST(OlderWithholdingsPages, Code751IsWrittenEvenWhenItsRowIsMissing)
{
    PageFixture t(12, 2014);
    t.exec("DELETE FROM F29_child_1 WHERE f29Codigo = '751'");
    // This layout gives the rate cell three decimals for a rate of 0.25.
    t.setColumn("ndc115", 0.25);
    auto w = t.page<vt::pages::frmF29_3_2014>();
    EXPECT_EQ(w->tnoMonto(10)->decimales(), 3);
    // Cell 36 is the one for code 751 here. With its row deleted, leaving the cell has to create
    // it, and without a message.
    typeAndLeave(*w, 36, "500");
    EXPECT_EQ(t.store("751").toDouble(), 500);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());
}

TEST(OlderWithholdingsPages, The2008LayoutFollowsTheBookEntryTypeAndAlwaysOpensThePlainNetPpm)
{
    PageFixture t(5, 2010);
    OpenedWindows opened;
    opened.watch({"Dbx25", "Dbx26", "Dbx26_aju", "Dbx19", "Dbx19_2014"});
    gSesionLibros.nTipoIngreso = 1;
    auto w = t.page<vt::pages::frmF29_3_2008>();
    EXPECT_TRUE(w->tnoMonto(35)->isEnabled());
    gSesionLibros.nTipoIngreso = 0;
    // The entry type is looked at when the page is displayed, so changing it takes effect on cell
    // 35 at the next display.
    w->frmDisplay();
    EXPECT_FALSE(w->tnoMonto(35)->isEnabled());
    w->tnoMonto_Navegar(12);
    w->tnoMonto_Navegar(9);
    // The exact list shows that neither the variants nor Dbx19_2014, also watched, were opened.
    EXPECT_EQ(opened.names, (QStringList{"Dbx26", "Dbx19"}));
    // Leaving a cell copies the rates but keeps no store row of its own.
    typeAndLeave(*w, 0, "10");
    EXPECT_EQ(t.column("ndc50"), 10);
}

TEST(AdvancesPage, The2008LayoutEnablesItsCellsBy2010Periods)
{
    struct Case {
        int month, year;
        bool c28, c30, c31, c32;
    };
    // Cell 32 is open from July 2010, 28 and 29 from August, while cell 30 is open in August but
    // closed in January 2011. Cell 31 is closed in the four periods.
    const Case cases[] = {{12, 2009, false, false, false, false},
                          {7, 2010, false, false, false, true},
                          {8, 2010, true, true, false, true},
                          {1, 2011, true, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        PageFixture t(c.month, c.year);
        auto w = t.page<vt::pages::frmF29_6_2008>();
        EXPECT_EQ(w->tnoMonto(28)->isEnabled(), c.c28);
        EXPECT_EQ(w->tnoMonto(29)->isEnabled(), c.c28);
        EXPECT_EQ(w->tnoMonto(30)->isEnabled(), c.c30);
        EXPECT_EQ(w->tnoMonto(31)->isEnabled(), c.c31);
        EXPECT_EQ(w->tnoMonto(32)->isEnabled(), c.c32);
        EXPECT_EQ(w->findChild<QLabel*>("lbllinea(0)")->text(), "90");
    }
}

TEST(LatePages, NegativeAmountsShowTheirSignOnlyWhereTheLayoutSays)
{
    struct Case {
        const char* window;
        int month, year;
        const char* column;
        int cell;
        bool signed_;
    };
    // The sign depends on layout and column together: -5 in ndc596 is shown as -5 by the 2014
    // layout and as 0 by frmF29_6Old, which does show the sign of ndc547.
    const Case cases[] = {
        {"frmF29_5_2008", 5, 2010, "ndc602", 7, true},  {"frmF29_5_2008", 5, 2010, "ndc506", 23, false},
        {"frmF29_5_2014", 5, 2016, "ndc603", 21, true}, {"frmF29_6_2014", 5, 2016, "ndc596", 10, true},
        {"frmF29_6_2014", 5, 2016, "ndc543", 3, false}, {"frmF29_6Old", 5, 2005, "ndc596", 10, false},
        {"frmF29_6Old", 5, 2005, "ndc547", 20, true},   {"frmF29_4_2008", 5, 2016, "ndc548", 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.column);
        PageFixture t(c.month, c.year);
        t.setColumn(c.column, -5);
        auto w = t.open(QString::fromLatin1(c.window));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->tnoMonto(c.cell)->value(), c.signed_ ? -5 : 0);
    }
}

TEST(AdvancesPage, TheOlderLayoutKeepsLaw18566Open)
{
    PageFixture t(5, 2005);
    OpenedWindows opened;
    opened.watch({"Dbx55"});
    auto w = t.open(QStringLiteral("frmF29_6Old"));
    ASSERT_TRUE(w);
    for (int i : {11, 12, 21})
        EXPECT_TRUE(w->tnoMonto(i)->isEnabled()) << i;
    t.setColumn("ndc73", 321);
    // The page was loaded before the column was set, so it is displayed again for the 321 to reach
    // the dialog.
    w->frmDisplay();
    w->tnoMonto_Navegar(21);
    EXPECT_EQ(opened.names, QStringList{"Dbx55"});
    EXPECT_EQ(gLineaF29, 90);
    EXPECT_EQ(gCodigoF29, 73);
    // Dbx55 also serves the Article 37 page, so the page has to pass both the amount and the
    // caption that says which remainder it is.
    EXPECT_EQ(vt::session::dialogProperties("Dbx55").value("fRemMesSig").toDouble(), 321);
    EXPECT_EQ(vt::session::dialogProperties("Dbx55").value("cCaption").toString(),
              "Remanente Cotización Adicional Ley 18.566");
}

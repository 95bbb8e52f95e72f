// The window that stands for each Form 29 page by period, and the page routines through it.

#include "admin/TaxValues.h"
#include "form29/F29Base.h"
#include "form29/PageVersions.h"
#include "session/Period.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

using vt::f29::pageWindowName;

TEST(PageVersions, WindowOfEachPageByPeriod)
{
    struct Case {
        int period;
        // Entry 0 holds page 1. An empty name means that the period has no such page.
        const char* pages[7];
    };
    // Most periods stand at a switch, such as 200803 and 200804 or 201410 and 201411. From 202001
    // a new page 3 comes in, so the former pages 3 to 6 become 4 to 7; before that, page 7 is
    // empty.
    const Case cases[] = {
        {200512, {"frmF29_1Old", "frmF29_2Old", "frmF29_3Old", "frmF29_4Old", "frmF29_5Old", "frmF29_6Old", ""}},
        {200803, {"frmF29_1", "frmF29_2", "frmF29_3", "frmF29_4", "frmF29_5", "frmF29_6", ""}},
        {200804,
         {"frmF29_1_2008", "frmF29_2_2008", "frmF29_3_2020", "frmF29_4_2008", "frmF29_5_2008", "frmF29_6_2008", ""}},
        {201410,
         {"frmF29_1_2008", "frmF29_2_2008", "frmF29_3_2020", "frmF29_4_2008", "frmF29_5_2014", "frmF29_6_2014", ""}},
        {201411,
         {"frmF29_1_2015", "frmF29_2_2015", "frmF29_3_2020", "frmF29_4_2008", "frmF29_5_2014", "frmF29_6_2014", ""}},
        {201503,
         {"frmF29_1_2015_1", "frmF29_2_2015_1", "frmF29_3_2020", "frmF29_4_2008", "frmF29_5_2014", "frmF29_6_2014",
          ""}},
        {201507,
         {"frmF29_1_2015_1", "frmF29_2_2015_2", "frmF29_3_2020", "frmF29_4_2008", "frmF29_5_2014", "frmF29_6_2014",
          ""}},
        {201605,
         {"frmF29_1_2016", "frmF29_2_2016", "frmF29_3_2020", "frmF29_4_2008", "frmF29_5_2014", "frmF29_6_2014", ""}},
        {201912,
         {"frmF29_1_2016", "frmF29_2_2016", "frmF29_3_2020", "frmF29_4_2008", "frmF29_5_2014", "frmF29_6_2014", ""}},
        {202001,
         {"frmF29_1_2016", "frmF29_2_2020", "frmF29_2New_2020", "frmF29_3_2020", "frmF29_4_2008", "frmF29_5_2014",
          "frmF29_6_2020"}},
    };
    // A period is year × 100 + month, so 201503 splits into month 3 and year 2015.
    for (const Case& c : cases)
        for (int page = 1; page <= 7; ++page)
            EXPECT_EQ(pageWindowName(page, c.period % 100, c.period / 100), QString::fromLatin1(c.pages[page - 1]))
                << c.period << " page " << page;
    // Page numbers outside 1 to 7 give an empty name, as does page 7 in a year of six pages.
    EXPECT_TRUE(pageWindowName(0, 1, 2021).isEmpty());
    EXPECT_TRUE(pageWindowName(8, 1, 2021).isEmpty());
    EXPECT_TRUE(pageWindowName(7, 3, 2007).isEmpty());
}

TEST(PageVersions, EntryModeWindowByPeriod)
{
    using vt::f29::entryModeWindowName;
    // The switches are tested in pairs, the month before and the month itself: page 5 changes in
    // October 2014, page 1 one month later.
    EXPECT_EQ(entryModeWindowName(5, 10, 2014), "frmF29_5_2014");
    EXPECT_EQ(entryModeWindowName(5, 9, 2014), "frmF29_5_2008");
    EXPECT_EQ(entryModeWindowName(1, 10, 2014), "frmF29_1_2008");
    EXPECT_EQ(entryModeWindowName(1, 11, 2014), "frmF29_1_2015");
    EXPECT_EQ(entryModeWindowName(1, 3, 2015), "frmF29_1_2015_1");
    EXPECT_EQ(entryModeWindowName(1, 1, 2016), "frmF29_1_2016");
    EXPECT_EQ(entryModeWindowName(4, 3, 2008), "frmF29_4");
    EXPECT_EQ(entryModeWindowName(4, 4, 2008), "frmF29_4_2008");
    EXPECT_EQ(entryModeWindowName(5, 6, 2005), "frmF29_5Old");
}

TEST(PageVersions, EnablingByTheFilingMonthUtmAndClosing)
{
    vt::test::TempInstall install;
    auto& shell = install.shell();
    // Gathers the shell calls grouped by kind, not in the order they were made, and empties the
    // log so that the next check sees only newer calls. Other calls must therefore be checked
    // before this runs.
    auto pages = [&] {
        QStringList log = shell.callsOf("setPageWindowEnabled") + shell.callsOf("setF29CommandsEnabled");
        for (const QString& w : shell.callsOf("unloadPageWindow"))
            log << "unload " + w;
        shell.calls.clear();
        return log;
    };
    // In January 2020 page 3 is the inserted page, so the window expected below is
    // frmF29_2New_2020.
    gMesTrabajo = 1;
    gAnoTrabajo = 2020;
    gPaginaF29 = 3;
    gUtmMesSiguiente = 0;
    HabilitaSegunUTM();
    // Each of the eight menus and five toolbar buttons, one by one.
    EXPECT_EQ(
        shell.callsOf("setCommandEnabled"),
        QStringList({"menRecParcial: 0", "menPrinter: 0", "menIVAExp: 0", "menCierre: 0", "menReCalc: 0", "Generar: 0",
                     "menEnvioEmail: 0", "menhtml: 0", "tlbMenuIva:ReCalc 0", "tlbMenuIva:VerHTML 0",
                     "tlbMenuIva:VavUpload 0", "tlbMenuIva:Calculadora 0", "tlbMenuIva:SendEmail 0"}));
    EXPECT_EQ(pages(), QStringList({"frmF29_2New_2020 0", "0"}));
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_TRUE(install.messages().boxTexts().front().startsWith(
        "El valor UTM del mes en que declara NO puede ser igual a CERO.\nSeleccione 'Parámetros'"));
    // Only a UTM of exactly 0 disables the commands. A negative one enables them and adds no
    // second box.
    gUtmMesSiguiente = -5;
    HabilitaSegunUTM();
    EXPECT_EQ(pages(), QStringList({"frmF29_2New_2020 1", "1"}));
    EXPECT_EQ(install.messages().boxTexts().size(), 1);

    // 2019 has six pages, so page 7 has no window to unload, yet the current page is still reset
    // to -1.
    gAnoTrabajo = 2019;
    gPaginaF29 = 7;
    CierraPaginaF29();
    EXPECT_TRUE(pages().isEmpty());
    EXPECT_EQ(gPaginaF29, -1);
    gPaginaF29 = 4;
    CierraPaginaF29();
    EXPECT_EQ(pages(), QStringList({"unload frmF29_4_2008"}));
}

// The rules behind the PPM dialogs: the rate typed (caps, minimum, rounding, the voluntary
// adjustment), the base, the version of the sales dialog, the sales lines and totals of each
// version and of the summary on small VTADATA months, the net PPM shown, the special regime's caps,
// the minimum rate's decimals reminder, and the solidarity loan with its stored row and code.

#include "form29/CodeStore.h"
#include "form29/F29Schema.h"
#include "form29/PpmRate.h"
#include "form29/recalc/PpmDetails.h"
#include "tests/form29/recalc/RecalcFixture.h"

#include <gtest/gtest.h>

using vt::f29::SalesPpmView;

// The typed rate goes through a cap that depends on the period, a floor and a rounding to two
// decimals. A typed 30 shows the cap; 2.345 becomes 2.35, and 23 in 201701 passes untouched under
// the 25.5 of that period.
TEST(PpmRateDialogRules, TypedRateCappedRaisedAndRounded)
{
    struct Caso {
        // Year and month as one number, yyyymm.
        int periodo;
        // The floor of 0.04 applies to rates above 0: 0.01 is raised to 0.04, but a typed 0 stays
        // 0.
        double tecleada, queda;
    } casos[] = {
        {201412, 30, 21},     {201506, 30, 22.5},   {201603, 30, 24},      {201701, 30, 25.5},
        {201801, 30, 27},     {202103, 30, 27},     {201701, 0.01, 0.04},  {201701, 0, 0},
        {201701, 0.05, 0.05}, {201701, 0.04, 0.04}, {201701, 2.345, 2.35}, {201701, 23, 23},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.periodo << " " << c.tecleada);
        EXPECT_DOUBLE_EQ(vt::f29::AjustaTasaPPM(c.tecleada, c.periodo), c.queda);
    }
    // January 2015's voluntary adjustment: 2 x 1.071 = 2.142, then 2.14.
    EXPECT_DOUBLE_EQ(vt::f29::AjustaTasaPPM(2 * vt::f29::voluntaryAdjustmentFactor("201501"), 201501), 2.14);
    // The factor changes from one January to the next and is 1.05 in December 2014. The caller
    // multiplies it in before AjustaTasaPPM, so the adjusted rate is the one that gets capped and
    // rounded.
    EXPECT_DOUBLE_EQ(vt::f29::voluntaryAdjustmentFactor("201412"), 1.05);
    EXPECT_DOUBLE_EQ(vt::f29::voluntaryAdjustmentFactor("201601"), 1.067);
}

TEST(PpmRateDialogRules, BaseWindowsAndVersion)
{
    // The first two amounts are added and the third taken off: 1000 + 200 - 1500 = -300 is held at
    // 0, and with 100 it gives 1100.
    EXPECT_EQ(vt::f29::CalculaTotalAfecto(1000, 200, 1500), 0);
    EXPECT_EQ(vt::f29::CalculaTotalAfecto(1000, 200, 100), 1100);
    // Two separate windows, October 2014 to March 2015 and January to March 2016, both ends
    // included. The second list holds the months just outside them.
    for (const char* p : {"201410", "201503", "201601", "201603"})
        EXPECT_TRUE(vt::f29::inAdjustmentWindow(p)) << p;
    for (const char* p : {"201409", "201504", "201512", "201604"})
        EXPECT_FALSE(vt::f29::inAdjustmentWindow(p)) << p;
    // The first version lasts until February 2015, the 2015 one from March to December, and the
    // 2016 one starts in January; the months on either side of each change are tested.
    EXPECT_EQ(vt::f29::salesPpmVersion("201502"), SalesPpmView::First);
    EXPECT_EQ(vt::f29::salesPpmVersion("201503"), SalesPpmView::V2015);
    EXPECT_EQ(vt::f29::salesPpmVersion("201512"), SalesPpmView::V2015);
    EXPECT_EQ(vt::f29::salesPpmVersion("201601"), SalesPpmView::V2016);
    EXPECT_EQ(vt::f29::salesPpmDialog(vt::f29::salesPpmVersion("201601")), "Dbx27_2016");
}

TEST(SalesPpmLines, EachVersionOnOneMonth)
{
    // The view is passed in by hand, so all three versions can run on one month whatever the
    // taxpayer's year.
    vt::test::RecalcTaxpayer t(3, 2016);
    t.salesConcept("VTAEXP", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 1000}, {"MONTOTNOA", 70}});
    t.salesConcept("VTAFAC", {{"DOCTOTAFE", 2}, {"MONTOTAFE", 5000}, {"IRETOTAFE", 950}});
    // A negative invoice row: the version dialogs show its amounts as 0, so the -200 does not
    // lower the taxable total. The summary test below keeps it.
    t.salesConcept("VTAFAC_NG", {{"DOCTOTAFE", 1}, {"MONTOTAFE", -200}, {"IRETOTAFE", -38}});
    t.salesConcept("VTADEB", {{"DOCTOTAFE", 3}, {"MONTOTAFE", 0}, {"IRETOTAFE", 19}});
    t.salesConcept("VTACRE", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 400}, {"IRETOTAFE", 76}});
    t.salesConcept("VCPME", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 300}, {"IRETOTAFE", 57}});
    t.salesConcept("IVAINMB", {{"DOCTOTAFE", 1}, {"MONTOTAFE", 800}, {"IRETOTAFE", 152}});
    t.salesConcept("VTARET", {{"DOCTOTAFE", 4},
                              {"MONTOTAFE", 600},
                              {"DOCPARAFE", 5},
                              {"MONPARAFE", 250},
                              {"INRPARAFE", 20},
                              {"MONTOTNOA", 10}});
    // Codes 515 and 587 differ from the VTARET row on purpose, 7 and 650 against 4 and 600, so the
    // result shows which source a version read.
    t.set({{"ndc515", 7}, {"ndc587", 650}, {"ndc516", 8}, {"ndc517", 33}});

    // Exempt total in 2016 is 1000 + 650 = 1650, in the other two 1000 + 600 = 1600. Credit notes
    // (400) are taken off the taxable total; VCPME adds 300 from 2015 on, and the real-estate 800
    // joins in 2016 alone.
    struct Caso {
        SalesPpmView vista;
        double retCuenta, retMonto, debCuenta, vcpme, inmb, parcial, totExe, totAfe;
    } casos[] = {
        // 2016: the withholding lines from the month record (partial amount from the book: none), the
        // debit notes' count 0 with an amount of 0, VCPME and the real-estate invoices counted.
        {SalesPpmView::V2016, 7, 650, 0, 300, 800, 0, 1650, 5000 - 400 + 300 + 800},
        // 2015: the withholding lines from the VTARET row, the notes as stored, no real-estate line.
        {SalesPpmView::V2015, 4, 600, 3, 300, 0, 250, 1600, 5000 - 400 + 300 + 250},
        {SalesPpmView::First, 4, 600, 3, 0, 0, 250, 1600, 5000 - 400 + 250},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(vt::f29::salesPpmDialog(c.vista).toStdString());
        const auto f = vt::f29::CargaVentasAfectasPPM(c.vista);
        EXPECT_EQ(f.v[0], 1);
        EXPECT_EQ(f.v[1], 1000); // AFE only
        EXPECT_EQ(f.v[4], c.retCuenta);
        EXPECT_EQ(f.v[5], c.retMonto);
        EXPECT_EQ(f.v[22], c.parcial);
        EXPECT_EQ(f.v[29], 1); // VTAFAC_NG: each figure by itself, 0 when negative
        EXPECT_EQ(f.v[30], 0);
        EXPECT_EQ(f.v[31], 0);
        EXPECT_EQ(f.v[12], c.debCuenta);
        EXPECT_EQ(f.v[14], 19);
        EXPECT_EQ(f.v[38], c.vcpme);
        EXPECT_EQ(f.v[41], c.inmb);
        EXPECT_EQ(f.totExe, c.totExe);
        EXPECT_EQ(f.totAfe, c.totAfe);
        // For 2016 this is 1650 + 5700 = 7350. Here the taxable part is positive in each version;
        // the summary test covers a negative one.
        EXPECT_EQ(f.afePpm, c.totExe + c.totAfe);
    }
}

// The summary adds the AFE, NOA, TAR and MIN figures where the version dialogs read AFE alone:
// 1000 + 70 + 20 + 10 = 1100 for exports, and 600 + 100 = 700 for withholdings.
TEST(SalesPpmLines, SummarySumsTheFourClassesAndSplitsWithholdings)
{
    vt::test::RecalcTaxpayer t(3, 2016);
    t.salesConcept("VTAEXP", {{"DOCTOTAFE", 1},
                              {"DOCTOTMIN", 2},
                              {"MONTOTAFE", 1000},
                              {"MONTOTNOA", 70},
                              {"MONTOTTAR", 20},
                              {"MONTOTMIN", 10}});
    t.salesConcept("VTARET", {{"DOCTOTAFE", 4},
                              {"MONTOTAFE", 600},
                              {"MONTOTNOA", 100},
                              {"DOCPARAFE", 5},
                              {"MONPARAFE", 250},
                              {"INRPARTAR", 9}});
    t.salesConcept("VTAFAC_NG", {{"MONTOTAFE", -200}});
    t.salesConcept("VTACRE", {{"MONTOTAFE", 5000}});
    t.salesConcept("VCPME", {{"MONTOTAFE", 300}});
    const auto f = vt::f29::CargaVentasAfectasPPM(SalesPpmView::Summary);
    EXPECT_EQ(f.v[0], 3);
    EXPECT_EQ(f.v[1], 1100);
    EXPECT_EQ(f.v[5], 700);
    EXPECT_EQ(f.v[21], 5);
    EXPECT_EQ(f.v[22], 250);
    EXPECT_EQ(f.v[23], 9);
    EXPECT_EQ(f.v[30], -200); // the summary shows the row as it stands
    EXPECT_EQ(f.v[38], 0);    // no VCPME line
    // 1100 + 700; the VCPME amount of 300 is in neither total.
    EXPECT_EQ(f.totExe, 1800);
    EXPECT_EQ(f.totAfe, 250 - 200 - 5000);
    // 1800 - 4950 would be -3150, and the base is 0 instead.
    EXPECT_EQ(f.afePpm, 0);
}

// Concepts without a row count as 0, so an empty month gives zero totals. The closing limit
// refuses a total from 1000000000000 on and lets one less through.
TEST(SalesPpmLines, NoRowsAndTheClosingLimit)
{
    vt::test::RecalcTaxpayer t(3, 2016);
    const auto f = vt::f29::CargaVentasAfectasPPM(SalesPpmView::V2016);
    EXPECT_EQ(f.afePpm, 0);
    EXPECT_EQ(f.totExe, 0);
    EXPECT_FALSE(vt::f29::salesTotalTooLarge(999999999999.0));
    EXPECT_TRUE(vt::f29::salesTotalTooLarge(1000000000000.0));
    EXPECT_STREQ(vt::f29::salesPpmTarget(SalesPpmView::V2016, 28).dialog, nullptr);
    EXPECT_STREQ(vt::f29::salesPpmTarget(SalesPpmView::V2016, 41).cantidad, "ndc765");
    EXPECT_STREQ(vt::f29::salesPpmTarget(SalesPpmView::V2015, 41).dialog, nullptr);
}

// The credit comes off and the other amount is added: 10000 - 1000 + 500 = 9500. A credit above
// the payment gives 0, and the discount takes 15 %, 10000 to 8500. Rounding is half up for these
// amounts: 5000.5 gives 5001.
TEST(NetPpm, ShownByTheRecalculationsRule)
{
    struct Caso {
        double tasa, base, credito, otros;
        bool descuento;
        double neto;
    } casos[] = {
        {1.5, 1000001, 0, 0, false, 15000}, {1.5, 1000033, 0, 0, false, 15000}, {0.5, 1000100, 0, 0, false, 5001},
        {1, 1000000, 20000, 0, false, 0},   {1, 1000000, 0, 0, true, 8500},     {1, 1000000, 1000, 500, false, 9500},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tasa << " on " << c.base);
        EXPECT_EQ(vt::f29::netPpm(c.tasa, c.base, c.credito, c.otros, c.descuento), c.neto);
    }
    EXPECT_EQ(vt::f29::netPpmOnWithdrawals(20, 1000050, 100), 199910);
    EXPECT_EQ(vt::f29::netPpmOnWithdrawals(17, 1000001, 0), 170000);
    EXPECT_FALSE(vt::f29::netPpmDiscount("201409", 1));
    EXPECT_TRUE(vt::f29::netPpmDiscount("201410", 1));

    // Dbx26_des at rate 1 on 1,000,000 shows what the recalculation stores: 8,500.
    vt::test::RecalcTaxpayer t(2, 2015);
    t.ppm({{"TotVta", 1000000}, {"INGUSR", 0}, {"TasaPPM", 1}, {"ppmIngreA", 1}});
    vt::f29::NetPpmFigures f;
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::CargaPPMNeto(f, err)) << err.text.toStdString();
    EXPECT_EQ(f.neto, 8500);
}

// The cap does not simply rise with time: it goes from 20 in December 2010 to 17 in May 2012 and
// back to 20 by September, and from 22.5 in February 2015 to 21 in April. Replacing the lookup
// with one ordered threshold list would break it.
TEST(SpecialRegime, RateCapsByPeriod)
{
    struct Caso {
        int periodo;
        double tope;
    } casos[] = {{201412, 21}, {201504, 21}, {201502, 22.5}, {201601, 24}, {201209, 20}, {201205, 17}, {201012, 20}};
    for (const Caso& c : casos)
        EXPECT_EQ(vt::f29::specialRegimeRateCap(c.periodo), c.tope) << c.periodo;
}

// The second decimal decides: the 5 in 1.25 asks for the reminder, the 4 in 1.24 does not. 0.5 has
// no second decimal, so its 5 does not count.
TEST(MinimumRate, SecondDecimalReminder)
{
    EXPECT_TRUE(vt::f29::needsSecondDecimalRounding(1.25));
    EXPECT_FALSE(vt::f29::needsSecondDecimalRounding(1.24));
    EXPECT_FALSE(vt::f29::needsSecondDecimalRounding(0.5));
    EXPECT_FALSE(vt::f29::needsSecondDecimalRounding(15)); // no decimals, nothing to round
}

TEST(SolidarityLoan, LoanTotalAndStore)
{
    // The loan is 3 % of the base, with halves going to the even number: 4.5 gives 4, 7.5 gives 8
    // and 1.5 gives 2. This differs from the net PPM above, so the two roundings can't share a
    // helper. The total is loan plus positive less negative, held at 0: 30000 + 500 - 40000 gives
    // 0. Unticked, it is 0 even with a positive of 5000.
    struct Caso {
        double base;
        bool marcado;
        double positivo, negativo, prestamo, total;
    } casos[] = {
        {1000000, true, 0, 0, 30000, 30000},
        {150, true, 0, 0, 4, 4},
        {250, true, 0, 0, 8, 8},
        {50, true, 0, 0, 2, 2},
        {1000000, true, 500, 40000, 30000, 0},
        {1000000, false, 5000, 0, 0, 0},
        {0, true, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.base << (c.marcado ? " ticked" : " unticked"));
        vt::f29::Cod156 x;
        x.base = c.base;
        x.chkPrestamo = c.marcado;
        x.positivo = c.positivo;
        x.negativo = c.negativo;
        vt::f29::CalcPrestamo20(x);
        EXPECT_EQ(x.prestamo, c.prestamo);
        EXPECT_EQ(x.total, c.total);
    }

    vt::test::RecalcTaxpayer t(3, 2021);
    double numErr = 0;
    // Both tables must be in place before the row is inserted and code 563 is set.
    CreaTablaF29Child(numErr);
    AseguraTablaCOD156();
    t.set({{"ndc563", 2000000}});
    // The stored loan of 25000 is out of date on purpose. The tick and the positive amount are
    // taken from the row, while the loan becomes 3 % of the 2000000 in code 563.
    t.insert("COD156", {{"AGNO", 2021}, {"MES", 3}, {"ndChkPrestamo", 1}, {"ndPrestamo", 25000}, {"POSITIVO", 100}});
    vt::f29::Cod156 c;
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::TVDbx64(c, err));
    EXPECT_TRUE(c.chkPrestamo);
    EXPECT_EQ(c.prestamo, 60000); // computed again from today's base
    EXPECT_EQ(c.total, 60100);
    // Saving replaces the row of this year and month, so the count stays 1, and it also writes the
    // total into code 156 of the form.
    ASSERT_TRUE(vt::f29::GrDbx64(c, err)) << err.text.toStdString();
    EXPECT_EQ(t.scalar("SELECT Count(*) FROM COD156").toInt(), 1);
    EXPECT_EQ(t.scalar("SELECT ndPrestamo FROM COD156").toDouble(), 60000);
    EXPECT_EQ(t.scalar("SELECT TOTAL156 FROM COD156").toDouble(), 60100);
    EXPECT_EQ(TraerValorCodigoF29("156"), 60100);
}

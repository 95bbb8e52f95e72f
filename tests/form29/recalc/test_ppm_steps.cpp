// The PPM lines: sales subject to PPM into the month's PPM row, base and rate (563, 115), the net
// PPM (62) with its reduction, 14 bis rule and limit, the mining rates without base, and the
// PPM of artisan workshops (70).

#include "tests/form29/recalc/RecalcFixture.h"

#include "form29/recalc/PpmSteps.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <vector>

using vt::test::RecalcTaxpayer;

namespace {

// One sales row for a case. The tests pick the column that montot goes to: the net PPM test stores
// it as MONTOTAFE and the workshop test as MONTOTTAR, so the same struct serves both.
struct ConceptRow {
    const char* concepto;
    double montot;
};

// Runs the PPM steps in the recalculation's order; false when one failed.
bool runPpm(bool& neto)
{
    // One error object is passed through the whole chain. The && stops at the first step that
    // fails, so its error is the one printed below.
    vt::db::Error err;
    const bool ok = CalculaVentasPPM(err) && CalculaBasePPM(err) && CalculaTasaPPM(err);
    // The verdict of the net PPM goes out through neto and is not part of the return value. A code
    // 62 above its limit gives neto false while the function still returns true and err stays ok,
    // so callers can tell a refusal from a failed step.
    neto = ok && CalculaPPMNeto(err);
    EXPECT_TRUE(err.ok()) << err.number << " " << err.text.toStdString();
    return ok;
}

} // namespace

// Each case stores sales and a PPM row, runs the four steps and compares the sales total, base,
// rate and net PPM. In the plain month, 1000000 at 1.5 % gives 15000.
TEST(PpmLines, SalesBaseRateAndNetByPeriod)
{
    struct Case {
        const char* name;
        // The month and year decide which rules apply. With ingreA at 1, a net of 10000 stays
        // whole in 201409 and becomes 8500 in 201410. A regime of -1 puts the taxpayer under 14
        // bis.
        int month, year, regime;
        // The case with all the concepts uses powers of two, so a concept left out or given the
        // wrong sign changes the total in its own way. The added ones sum to 29183, the credit
        // notes VTACRE, VTACRE_NG and VTANCV to 3584, and the result is 25599.
        std::vector<ConceptRow> sales;
        // Inputs of the PPM row. An ingusr of 0 takes tasa, 1 takes calcTasa (100000 at 1.2 % is
        // 1200) and 2 leaves the rate at 0. In the negative income case, 1000 + 200 - 1500 is
        // -300, and both base and rate are stored as 0.
        double oTotAfe, ajuste, tasa, calcTasa, ingusr, otros, ingreA;
        // Code 30 is the loss and retiros the withdrawals. In 201612 under 14 bis the base is the
        // withdrawals, 200000, and not the sales of 50000. A retiros of -1 means not entered: it
        // reaches code 563 as -1, but code 62 stays at 0.
        double c30, retiros;
        // Expected figures after the run. They are compared exactly, so the steps must store whole
        // amounts where the case gives whole amounts: 50000 at 0.25 % must be 125.
        double totVta, c563, c115, c62;
        // False just for the case above the limit of code 62. 9999999999999 itself still passes;
        // one unit more is refused, yet the amount is stored in code 62 all the same.
        bool netoOk;
    } cases[] = {
        {"plain month",
         3,
         2021,
         0,
         {{"VTAFAC", 1000000}},
         0,
         0,
         1.5,
         0,
         0,
         0,
         0,
         0,
         0,
         1000000,
         1000000,
         1.5,
         15000,
         true},
        {"negative income gives 0",
         3,
         2021,
         0,
         {{"VTAFAC", 1000}},
         200,
         1500,
         1,
         0,
         0,
         0,
         0,
         0,
         0,
         1000,
         0,
         0,
         0,
         true},
        {"user rate", 3, 2021, 0, {{"VTAFAC", 100000}}, 0, 0, 0.5, 1.2, 1, 0, 0, 0, 0, 100000, 100000, 1.2, 1200, true},
        {"INGUSR 2 gives no rate",
         3,
         2021,
         0,
         {{"VTAFAC", 100000}},
         0,
         0,
         0.5,
         1.2,
         2,
         0,
         0,
         0,
         0,
         100000,
         100000,
         0,
         0,
         true},
        {"no reduction in 201409",
         9,
         2014,
         0,
         {{"VTAFAC", 1000000}},
         0,
         0,
         1,
         0,
         0,
         0,
         1,
         0,
         0,
         1000000,
         1000000,
         1,
         10000,
         true},
        {"15 % reduction from 201410",
         10,
         2014,
         0,
         {{"VTAFAC", 1000000}},
         0,
         0,
         1,
         0,
         0,
         0,
         1,
         0,
         0,
         1000000,
         1000000,
         1,
         8500,
         true},
        {"14 bis takes the withdrawals in 201612",
         12,
         2016,
         -1,
         {{"VTAFAC", 50000}},
         0,
         0,
         1,
         0,
         0,
         0,
         0,
         500,
         200000,
         50000,
         200000,
         1,
         2000,
         true},
        {"14 bis not entered counts no withdrawals",
         12,
         2016,
         -1,
         {{"VTAFAC", 50000}},
         0,
         0,
         1,
         0,
         0,
         0,
         0,
         0,
         -1,
         50000,
         -1,
         1,
         0,
         true},
        {"201701 under 14 bis: a loss without rate suspends the base",
         1,
         2017,
         -1,
         {{"VTAFAC", 50000}},
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         500,
         200000,
         50000,
         0,
         0,
         0,
         true},
        {"a loss with a rate keeps the base",
         1,
         2017,
         0,
         {{"VTAFAC", 50000}},
         0,
         0,
         0.25,
         0,
         0,
         0,
         0,
         500,
         0,
         50000,
         50000,
         0.25,
         125,
         true},
        {"credit 68 and other PPM",
         3,
         2021,
         0,
         {{"VTAFAC", 100000}},
         0,
         0,
         1,
         0,
         0,
         300,
         0,
         0,
         0,
         100000,
         100000,
         1,
         1100,
         true},
        {"a negative VTAFAC_NG is ignored",
         3,
         2021,
         0,
         {{"VTAFAC", 1000}, {"VTAFAC_NG", -300}},
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         1000,
         1000,
         0,
         0,
         true},
        {"credit notes above the sales store 0",
         3,
         2021,
         0,
         {{"VTAFAC", 1000}, {"VTACRE", 5000}, {"VTANCV", 10}},
         0,
         0,
         1,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         true},
        {"every concept",
         3,
         2021,
         0,
         {{"VTAEXP", 1},
          {"VTAINT", 2},
          {"VTARMC", 4},
          {"VTAINT_NG", 8},
          {"VTARET", 16},
          {"VTAFAC", 32},
          {"VTAFAC_NG", 64},
          {"VTABOL", 128},
          {"VTADEB", 256},
          {"VTACRE", 512},
          {"VTACRE_NG", 1024},
          {"VTANCV", 2048},
          {"LIQFAC", 4096},
          {"VCPME", 8192},
          {"IVAINMB", 16384}},
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         25599,
         25599,
         0,
         0,
         true},
        {"the limit of code 62",
         3,
         2021,
         0,
         {{"VTAFAC", 9999999999999}},
         0,
         0,
         100,
         0,
         0,
         0,
         0,
         0,
         0,
         9999999999999,
         9999999999999,
         100,
         9999999999999,
         true},
        {"one unit above the limit",
         3,
         2021,
         0,
         {{"VTAFAC", 10000000000000}},
         0,
         0,
         100,
         0,
         0,
         0,
         0,
         0,
         0,
         10000000000000,
         10000000000000,
         100,
         10000000000000,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new taxpayer for each case, so no sales row or stored code is carried over from the
        // case before.
        RecalcTaxpayer t(c.month, c.year);
        // The regime is a global that the steps read, not a column of the record, so every case
        // sets it, also those with 0.
        gRegimen14Bis = static_cast<int16_t>(c.regime);
        // The column is added when the month's table lacks it. Adding it twice would be an SQL
        // error, hence the question first.
        if (!vt::f29::f29Database().columnExists(t.table("PPM"), "ppmIngreA"))
            t.exec("ALTER TABLE " + t.table("PPM") + " ADD COLUMN ppmIngreA INTEGER");
        // MONPARAFE is 0, so the sales total of a case comes from MONTOTAFE alone.
        for (const ConceptRow& s : c.sales)
            t.salesConcept(s.concepto, {{"MONTOTAFE", s.montot}, {"MONPARAFE", 0}});
        // TotVta starts at 0, so the total read after the run can only be what the sales step
        // stored, except in the case that expects 0.
        t.ppm({{"TotVta", 0},
               {"oTotAfe", c.oTotAfe},
               {"Ajuste", c.ajuste},
               {"TasaPPM", c.tasa},
               {"CalcTasaPPM", c.calcTasa},
               {"INGUSR", c.ingusr},
               {"OtrosPPM", c.otros},
               {"ppmIngreA", c.ingreA}});
        // The credit is tied to the start of the case's name, so renaming that case changes its
        // figures: 1000 of PPM plus 300 of other PPM less 200 of credit is 1100.
        const double c68 = QString(c.name).startsWith("credit 68") ? 200 : 0;
        t.set({{"ndc30", c.c30}, {"ndc68", c68}, {"ndc62", 0}, {"TotRetiros", c.retiros}});

        bool neto = false;
        // An assertion and not an expectation: after a failed step the figures below would be
        // those of the setup and mean nothing.
        ASSERT_TRUE(runPpm(neto));
        EXPECT_EQ(t.scalar("SELECT TotVta FROM " + t.table("PPM")).toDouble(), c.totVta);
        EXPECT_EQ(t.num("ndc563"), c.c563);
        EXPECT_EQ(t.num("ndc115"), c.c115);
        EXPECT_EQ(t.num("ndc62"), c.c62);
        EXPECT_EQ(neto, c.netoOk);
        // A case that passes shows no box at all, and the refused one shows exactly one.
        EXPECT_EQ(t.messages().boxTexts().size(), c.netoOk ? 0u : 1u);
        if (!c.netoOk) {
            const auto* box = t.messages().lastBox();
            EXPECT_EQ(box->icon, vt::msg::Icon::Exclamation);
            // Just the end of the text is compared, which leaves what comes before "Código 62"
            // open.
            EXPECT_TRUE(box->text.endsWith(QString::fromUtf8(
                " Código 62 no puede ser superior a : $ 9.999.999.999.999.\nSi el valor es cero, confírmelo pinchando "
                "el botón Aceptar en dicha pantalla.")))
                << box->text.toStdString();
        }

        // A second run stores the same figures.
        ASSERT_TRUE(runPpm(neto));
        // The sales step must replace the total and not add to it: a second run that added would
        // give 2000000 in the plain month.
        EXPECT_EQ(t.scalar("SELECT TotVta FROM " + t.table("PPM")).toDouble(), c.totVta);
        EXPECT_EQ(t.num("ndc62"), c.c62);
        // The steps update the row of the month. A second row would make the one-value queries
        // above ambiguous.
        EXPECT_EQ(t.scalar("SELECT count(*) FROM " + t.table("PPM")).toInt(), 1);
    }
}

// Notes whose VAT was withheld are also part of the withheld sales, so they are moved from there
// to the debit and credit notes, but only when the withheld sales agree with codes 587 and 720 of
// the form.
TEST(PpmLines, NotesWithWithheldVatCorrectTheMatchingWithheldSales)
{
    RecalcTaxpayer t(3, 2021);
    t.books();
    // Debit and credit notes withheld in part and in full, and a sale whose VAT is not withheld.
    for (const char* fila :
         {"1, 100, 19, 5, 5, 0", "1, 40, 8, 8, 0, 8", "2, 30, 6, 1, 1, 0", "2, 10, 2, 2, 0, 2", "0, 100, 19, 0, 0, 0"})
        t.booksExec(
            QStringLiteral("INSERT INTO VentasFacturaNac (nMesWrk, bNula, DELGIRO, nbTipoDoc, ndTotNeto, ndIVA, "
                           "ndIVARetenido, ndIVARetPar, ndIVARetTotal) VALUES (3, 0, 0, %1)")
                .arg(QLatin1String(fila)));
    // The withheld sales are split between the total and the partial column, 600 and 400, so the
    // expected 1000 also shows that both are added.
    t.salesConcept("VTARET", {{"MONTOTAFE", 600}, {"MONPARAFE", 400}});
    t.salesConcept("VTADEB", {{"MONTOTAFE", 50}});
    t.salesConcept("VTACRE", {{"MONTOTAFE", 20}});
    // With no row in the table, the sales step has to add one itself; the checks after the loop
    // look at that row.
    t.exec("DELETE FROM PPM_03");

    // The first case totals 1000 - 100 + 90 - 30 = 960, the second 1000 + 90 - 30 = 1060. Only the
    // notes withheld in full, 40 and 10, join the debit and credit notes.
    struct Case {
        double c720, totVta;
    } cases[] = {
        // K = (100 - 30) + (40 - 10) = 100 off the withheld sales; Td and Tc with their notes.
        {300, 1000 - 100 + 50 + 40 - (20 + 10)},
        // Sales that differ from the form's lines by a fraction keep their amounts.
        {300.5, 1000 + 50 + 40 - (20 + 10)},
    };
    for (const Case& c : cases) {
        // 700 + 300 equals the withheld sales of 1000, so K is taken off. 700 + 300.5 does not,
        // and K stays in. No rounding closes the gap of half a unit.
        t.set({{"ndc587", 700}, {"ndc720", c.c720}});
        vt::db::Error err;
        ASSERT_TRUE(CalculaVentasPPM(err)) << err.text.toStdString();
        EXPECT_EQ(t.scalar("SELECT TotVta FROM PPM_03").toDouble(), c.totVta) << c.c720;
    }
    // The row the first run added starts at 0 but for the sales.
    EXPECT_EQ(t.scalar("SELECT count(*) FROM PPM_03").toInt(), 1);
    // INGUSR and the calculated rate must be 0 and not empty in an added row, because an INGUSR of
    // 0 is what selects the ordinary rate.
    EXPECT_EQ(t.scalar("SELECT INGUSR FROM PPM_03").toDouble(), 0);
    EXPECT_EQ(t.scalar("SELECT CalcTasaPPM FROM PPM_03").toDouble(), 0);
}

TEST(PpmLines, FailuresStopTheStepAndKeepWhatWasStored)
{
    RecalcTaxpayer t(3, 2021);
    t.ppm({{"TotVta", 777}, {"INGUSR", 0}, {"TasaPPM", 1}});
    vt::db::Error err;

    // No sales table at all.
    t.exec("DROP TABLE VTADATA_03");
    // The same error object is used for both failures, so it is cleared before each call;
    // otherwise the number of the first could be taken for the second.
    err.clear();
    EXPECT_FALSE(CalculaVentasPPM(err));
    EXPECT_EQ(err.number, vt::db::jet::TableNotFound);

    // An empty rate in the month record stops the net PPM before code 62 is written; no edit is
    // left pending on the shared record.
    t.set({{"ndc115", QVariant()}, {"ndc62", 55}});
    err.clear();
    EXPECT_FALSE(CalculaPPMNeto(err));
    EXPECT_EQ(err.number, vt::f29::kInvalidUseOfNull);
    // 55 was stored before the call, so finding it again shows that the failure came ahead of the
    // write.
    EXPECT_EQ(t.num("ndc62"), 55);
    // The record is shared through a global. An edit left open here would be picked up by whatever
    // routine uses it next.
    EXPECT_FALSE(gRsF29.editPending());
}

TEST(PpmLines, NetPpmWaitsForThe14BisIndicationBefore2017)
{
    RecalcTaxpayer t(12, 2016);
    t.ppm({{"TotVta", 1000}, {"INGUSR", 0}, {"TasaPPM", 1}});
    t.set({{"ndc115", 1}, {"ndc68", 0}, {"ndc62", 55}});
    // In 201612 a regime of 1 stands for an indication not given yet. The step answers true but
    // leaves code 62 at 55; once the regime is 0 it stores 1 % of 1000, which is 10.
    gRegimen14Bis = 1;
    vt::db::Error err;
    EXPECT_TRUE(CalculaPPMNeto(err));
    EXPECT_EQ(t.num("ndc62"), 55);
    gRegimen14Bis = 0;
    EXPECT_TRUE(CalculaPPMNeto(err));
    EXPECT_EQ(t.num("ndc62"), 10);
}

// A base of exactly 0 clears its rate: code 120 goes with TASAMIN, and from 2006 code 701 goes
// with code 702. An empty base is not a zero and leaves both rates as they were.
TEST(PpmLines, MiningRatesWithoutBase)
{
    struct Case {
        int year;
        QVariant c120, c701;
        double tasaMin, c702;
    } cases[] = {
        {2005, 0.0, 0.0, 0, 3},
        {2006, 0.0, 0.0, 0, 0},
        {2006, 10.0, 5.0, 2, 3},
        {2021, QVariant(), QVariant(), 2, 3},
    };
    for (const Case& c : cases) {
        RecalcTaxpayer t(3, c.year);
        t.set({{"ndc120", c.c120}, {"ndc701", c.c701}, {"TASAMIN", 2}, {"ndc702", 3}});
        vt::db::Error err;
        ASSERT_TRUE(LimpiaTasasSinBase(err));
        EXPECT_EQ(t.num("TASAMIN"), c.tasaMin) << c.year;
        EXPECT_EQ(t.num("ndc702"), c.c702) << c.year;
    }
}

// Code 70 is the workshop sales times the chosen percentage. The percentage is asked for only when
// there are sales: with none, or with credit notes above them, the result is 0 and the step passes
// without it.
TEST(PpmLines, ArtisanWorkshops)
{
    struct Case {
        const char* name;
        std::vector<ConceptRow> sales;
        // Stored as a choice and not as a rate: "0" is 1.5 %, "1" is 3 % and "2" is none. Both an
        // empty value and a blank count as not chosen.
        QVariant porcentaje;
        // Whether the missing percentage is told to the user. The step answers false either way.
        int16_t mostrar;
        // 99 is the amount stored beforehand, so a case that expects 99 is one where code 70 must
        // not be written.
        double c70;
        bool ok;
        bool warned;
    } cases[] = {
        {"no sales, no percentage", {}, QVariant(), 1, 0, true, false},
        {"1.5 %", {{"VTAFAC", 1000000}}, "0", 1, 15000, true, false},
        {"3 %", {{"VTAFAC", 1000000}}, "1", 1, 30000, true, false},
        {"none chosen", {{"VTAFAC", 1000000}}, "2", 1, 0, true, false},
        {"no percentage, silent", {{"VTAFAC", 1000000}}, QVariant(), 0, 99, false, false},
        {"blank percentage, told", {{"VTAFAC", 1000000}}, " ", 1, 99, false, true},
        {"a negative VTAFAC_NG lowers the sales",
         {{"VTAFAC", 1000000}, {"VTAFAC_NG", -200000}},
         "1",
         1,
         24000,
         true,
         false},
        {"credit notes above the sales", {{"VTAFAC", 1000}, {"VTACRE", 5000}}, QVariant(), 1, 0, true, false},
        {"credit notes of the page do not count", {{"VTAFAC", 1000}, {"VTANCV", 1000}}, "1", 1, 30, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecalcTaxpayer t(3, 2021);
        // The signs differ from the PPM lines above: a negative VTAFAC_NG does count here, 800000
        // at 3 % being 24000, and VTANCV is not subtracted, so 1000 at 3 % stays 30.
        for (const ConceptRow& s : c.sales)
            t.salesConcept(s.concepto, {{"MONTOTTAR", s.montot}, {"MONPARTAR", 0}});
        t.set({{"Porcentaje", c.porcentaje}, {"ndc70", 99}});
        int16_t mostrar = c.mostrar;
        vt::db::Error err;
        EXPECT_EQ(CalculaPPMTallerArtesanal(mostrar, err), c.ok);
        // A percentage not chosen is an answer for the user and not an error, so err stays ok even
        // when the step returns false.
        EXPECT_TRUE(err.ok());
        EXPECT_EQ(t.num("ndc70"), c.c70);
        // This has to be an assertion, since front() and lastBox() below need a box to read.
        ASSERT_EQ(t.messages().boxTexts().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_TRUE(t.messages().boxTexts().front().startsWith(
                QString::fromUtf8("Por favor ingrese el % a utilizar en la Línea ")));
            EXPECT_TRUE(t.messages().boxTexts().front().endsWith(" PPM de Taller Artesanal Art. 84, c)"));
            EXPECT_EQ(t.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
        }
    }

    // A concept row left with its partial amounts empty (the VCPME row of an older month) adds
    // them as 0: the step goes through with the sales it has.
    RecalcTaxpayer t(6, 2010);
    t.salesConcept("VTAFAC", {{"MONTOTTAR", 1000000}, {"MONPARTAR", 0}});
    // MONPARTAR is left out on purpose, so the row holds an empty partial amount. Added as it is,
    // an empty value would make the whole sum empty; the expected 30000 is 3 % of the 1000000 of
    // VTAFAC.
    t.salesConcept("VCPME", {{"DOCTOTTAR", 0}, {"MONTOTTAR", 0}, {"IRETOTTAR", 0}});
    t.set({{"Porcentaje", "1"}});
    int16_t mostrar = 1;
    vt::db::Error err;
    EXPECT_TRUE(CalculaPPMTallerArtesanal(mostrar, err));
    EXPECT_TRUE(err.ok()) << err.text.toStdString();
    EXPECT_EQ(t.num("ndc70"), 30000);
}

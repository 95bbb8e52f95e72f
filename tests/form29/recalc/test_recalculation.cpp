// The recalculation driver and its gates: early exits, the consistency answer, and a failed step
// undoing the whole run.

#include "tests/form29/recalc/RecalcFixture.h"

#include "form29/Form29Steps.h"
#include "form29/recalc/Recalculation.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/Parameters.h"
#include "session/UserSession.h"

using vt::test::RecalcTaxpayer;

namespace {

struct Month : RecalcTaxpayer {
    Month(int month = 9, int year = 2021) : RecalcTaxpayer(month, year)
    {
        gRegimen14Bis = 0;
        gUtmMes[month] = 50000;
        gUtmMesSiguiente = 50400;
        books();
        // The code-750 box, as the database upgrade adds it.
        exec("ALTER TABLE " + table("F29") + " ADD COLUMN b750 SHORT");
        set({{"b750", 0}});
    }
};

} // namespace

TEST(Recalculation, ForceZeroWithAutomaticOffTouchesNothing)
{
    Month t;
    t.set({{"ndc504Tr", 1000000.0}, {"ndc504", 5.0}});
    gRecalculoAutomatico = false;
    EXPECT_FALSE(RecalculaF29(0, 0, -1));
    EXPECT_EQ(t.num("ndc504"), 5);
    EXPECT_TRUE(t.messages().calls().empty());

    gRecalculoAutomatico = true;
    EXPECT_TRUE(RecalculaF29(0, 0, -1)) << t.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(t.num("ndc504"), 1008000);
}

TEST(Recalculation, UnsetFourteenBisMovesOnlyCode722)
{
    Month t(3, 2021);
    gRegimen14Bis = 1;
    t.set({{"ndc724_ANT", 1000.0}, {"ndc504Tr", 1000000.0}, {"ndc504", 5.0}});
    EXPECT_FALSE(RecalculaF29(0, -1, -1));
    EXPECT_EQ(t.num("ndc722"), 1000);
    EXPECT_EQ(t.num("ndc504"), 5);
    EXPECT_EQ(t.messages().busyMaxDepth(), 0);
}

TEST(Recalculation, FailingGateRecomputesNothing)
{
    Month t;
    t.set({{"ndc20", 1500.0}, {"ndc585", 0.0}, {"ndc504Tr", 1000000.0}, {"ndc504", 5.0}});
    EXPECT_FALSE(RecalculaF29(0, -1, -1));
    EXPECT_EQ(t.messages().boxTexts(), QStringList{"El código 585 debe ser mayor que cero"});
    EXPECT_EQ(t.num("ndc504"), 5);
    EXPECT_EQ(t.messages().busyDepth(), 0);
}

TEST(Recalculation, AFailingStepRollsTheWholeRunBack)
{
    Month t;
    // An empty figure of the month record is read as 0 (the blank record it stands for); a column
    // that a step writes and the month table lacks stops the run.
    t.set({{"ndc504Tr", 1000000.0}, {"ndc504", 5.0}, {"ndc558", QVariant()}});
    t.exec("ALTER TABLE F29_09 DROP COLUMN ndc595");
    EXPECT_FALSE(RecalculaF29(0, -1, -1));
    EXPECT_EQ(t.num("ndc504"), 5);
    EXPECT_EQ(gRsF29.value("ndc504").toDouble(), 5);
    ASSERT_EQ(t.messages().boxTexts().size(), 1);
    EXPECT_TRUE(t.messages().boxTexts()[0].startsWith("Error ")) << t.messages().boxTexts()[0].toStdString();
    EXPECT_EQ(t.messages().lastBox()->icon, vt::msg::Icon::Critical);
    EXPECT_EQ(t.messages().busyDepth(), 0);
    // The month is usable again: a later run goes through.
    t.exec("ALTER TABLE F29_09 ADD COLUMN ndc595 DOUBLE");
    EXPECT_TRUE(RecalculaF29(0, -1, -1));
    EXPECT_EQ(t.num("ndc504"), 1008000);
    EXPECT_EQ(t.num("ndc558"), 0);
}

TEST(Recalculation, CreditCheckNeverClearsAnEarlierFailure)
{
    Month t;
    // 738 without 739 and 740 fails its check; the 721 credit is fully used, so its check passes.
    t.set({{"ndc738", 10.0}, {"A20351", 5.0}, {"ndc721", 0.0}});
    EXPECT_FALSE(RecalculaF29(0, -1, 0));
    EXPECT_EQ(t.messages().boxTexts(),
              QStringList{"Si cod 738 es mayor que cero implica que cod 739, cod 740 y cod 741 deben ser mayo a cero"});
}

TEST(Recalculation, ASilentRunShowsTheFuelWarningsAndAnswersFalse)
{
    // Code 742 with no litres (730): the messages switch does not hold the pair's warning back.
    Month t(3, 2021);
    t.set({{"ndc742", 15000.0}, {"ndc730", 0.0}});
    EXPECT_FALSE(RecalculaF29(0, -1, 0));
    EXPECT_TRUE(t.messages().boxTexts().contains(
        QString::fromUtf8("Si el Código 127 es mayor a 0, el código 730 no puede ser igual 0")))
        << t.messages().boxTexts().join('|').toStdString();
}

namespace {

struct MonthRow {
    const char* name;
    int month, year;
    double utm, utmNext;
    std::vector<std::pair<const char*, QVariant>> record;
    std::vector<std::pair<const char*, double>> store;
    std::vector<std::pair<const char*, double>> expected; // month-record columns after the run
    const char* label;                                    // the amount-to-pay caption
};

} // namespace

TEST(Recalculation, MonthsWorkedByHand)
{
    const MonthRow rows[] = {
        // 2021-09: 504 restated (1,000,000 / 50,000 = 20.00 UTM x 50,400); 790 lowers 537, 791 raises 538;
        // 89 = 538 - 537; 595 adds the store's 780; 547 and 91 follow.
        {"202109",
         9,
         2021,
         50000,
         50400,
         {{"ndc502", 1000000.0}, {"ndc503", 10.0}, {"ndc504Tr", 1000000.0}},
         {{"790", 8000}, {"791", 5000}, {"780", 1000}},
         {{"ndc504", 1008000},
          {"ndc538", 1005000},
          {"ndc537", 1000000},
          {"ndc89", 5000},
          {"ndc598", 0},
          {"ndc573", 0},
          {"ndc595", 6000},
          {"ndc547", 6000},
          {"ndc91", 6000}},
         "A pagar: $6.000"},
        // 2021-09 with more credit than debit: 547 negative is imputed to the pools in order.
        {"202109 pools",
         9,
         2021,
         50000,
         50400,
         {{"ndc502", 100000.0}, {"ndc503", 2.0}, {"ndc504Tr", 1000000.0}, {"ndc160", 500.0}, {"ndc126", 300.0}},
         {},
         {{"ndc504", 1008000},
          {"ndc538", 100000},
          {"ndc537", 1008000},
          {"ndc89", 0},
          {"ndc77", 908000},
          {"ndc570", 500},
          {"ndc571", 300},
          {"ndc547", -800},
          {"ndc91", 0},
          {"ndc591", 0},
          {"ndc130", 300},
          {"ndc73", 500}},
         "A pagar: $0"},
        // 2015-08: 757 and 762 in 537, 759 in 538; 755 postponed out of 89 (538 - 537 - 755); the
        // advance 543 above 89 splits into 598 = 89 and 573 = the rest, and 598 still leaves 547
        // before 2015-09; 752 and 754 enter 602 and 603, their difference lands in 507.
        {"201508",
         8,
         2015,
         43000,
         43200,
         {{"ndc502", 500000.0}, {"ndc503", 5.0}, {"COMHAR", 600000.0}},
         {{"755", 6000}, {"757", 2000}, {"759", 1000}, {"762", 3000}, {"752", 400}, {"754", 1000}},
         {{"ndc538", 501000},
          {"ndc537", 5000},
          {"ndc89", 490000},
          {"ndc556", 600000},
          {"ndc543", 600000},
          {"ndc598", 490000},
          {"ndc573", 110000},
          {"ndc602", 400},
          {"ndc603", 1000},
          {"ndc506", 0},
          {"ndc507", 600},
          {"ndc595", 490000},
          {"ndc547", 0},
          {"ndc91", 0}},
         "A pagar: $0"},
        // 2005-12: 544A = Redondear(1,001 x 0.2), in 537 of the same run (89 = 10,000 - 200);
        // 709 is not subtracted from 538; 705 and 703 are 0 and 706 and 727 keep what they hold, out
        // of 547 by year.
        {"200512",
         12,
         2005,
         30000,
         30100,
         {{"ndc502", 10000.0},
          {"ndc503", 1.0},
          {"ndc709", 100.0},
          {"ndc708", 1.0},
          {"ndc544", 1001.0},
          {"ndc705Tr", 500.0},
          {"ndc705", 7.0},
          {"ndc706", 55.0},
          {"ndc727", 99.0},
          {"ndc703", 3.0}},
         {},
         {{"ndc544A", 200},
          {"ndc538", 10000},
          {"ndc537", 200},
          {"ndc89", 9800},
          {"ndc705", 0},
          {"ndc706", 55},
          {"ndc727", 99},
          {"ndc703", 0},
          {"ndc547", 9800},
          {"ndc91", 9800}},
         "A pagar: $9.800"},
        // 2005-12, an invoice and an ordinary credit note: the note lowers the debit and leaves the
        // codes of notes outside the line of business (733, 734) at 0, which the sales gate accepts.
        {"200512 credit note",
         12,
         2005,
         30000,
         30100,
         {{"ndc502", 19000.0}, {"ndc503", 1.0}, {"ndc509", 1.0}, {"ndc510", 1900.0}, {"ndc733", 0.0}, {"ndc734", 0.0}},
         {},
         {{"ndc538", 17100}, {"ndc89", 17100}, {"ndc547", 17100}, {"ndc91", 17100}},
         "A pagar: $17.100"},
        // 2017-07, a late return: interest (92) and fines (93) on top of 91 give 94 in the same run.
        {"201707 late",
         7,
         2017,
         46000,
         46100,
         {{"ndc502", 1536269.0}, {"ndc503", 3.0}, {"ndc92", 150000.0}, {"ndc93", 74400.0}},
         {},
         {{"ndc538", 1536269}, {"ndc89", 1536269}, {"ndc547", 1536269}, {"ndc91", 1536269}, {"ndc94", 1760669}},
         "A pagar: $1.536.269"},
    };
    for (const MonthRow& r : rows) {
        SCOPED_TRACE(r.name);
        Month t(r.month, r.year);
        gUtmMes[r.month] = r.utm;
        gUtmMesSiguiente = r.utmNext;
        for (const auto& [column, value] : r.record)
            t.set({{column, value}});
        if (r.year < 2015)
            gSesionLibros.nTipoIngreso = 0;
        for (const auto& [code, value] : r.store)
            t.storeCode(code, value);
        EXPECT_TRUE(RecalculaF29(0, -1, 0)) << t.messages().boxTexts().join('|').toStdString();
        for (const auto& [column, value] : r.expected)
            EXPECT_EQ(t.num(column), value) << column;
        // One run is enough: a second one finds every figure in place.
        const QVariantList first = t.record();
        EXPECT_TRUE(RecalculaF29(0, -1, 0)) << t.messages().boxTexts().join('|').toStdString();
        const QVariantList second = t.record();
        ASSERT_EQ(first.size(), second.size());
        for (int i = 0; i < first.size(); ++i)
            EXPECT_EQ(first[i], second[i]) << t.column(i).toStdString();
        ASSERT_FALSE(t.shell().callsOf("setAmountToPay").isEmpty());
        EXPECT_TRUE(t.shell().callsOf("setAmountToPay").last().contains(QString::fromUtf8(r.label)))
            << t.shell().callsOf("setAmountToPay").last().toStdString();
    }
}

TEST(Recalculation, CompanionColumnsLeftEmptyCountAsZero)
{
    Month t;
    t.set({{"ndc127A", QVariant()},
           {"ndc544A", QVariant()},
           {"AJPOSndc127", QVariant()},
           {"AJNEGndc127", QVariant()},
           {"ndc502", 1000.0},
           {"ndc503", 1.0}});
    EXPECT_TRUE(RecalculaF29(0, -1, 0)) << t.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(t.num("ndc538"), 1000);
    EXPECT_EQ(t.stored("AJPOSndc127"), QVariant(0.0));
}

// A purchase summary row that another workstation or an earlier release left with only some of its
// figures: the empty ones count as 0 and the run stores the row's own figures.
TEST(Recalculation, APurchaseSummaryRowLeftHalfEmptyCountsItsEmptyFiguresAsZero)
{
    Month t;
    double numErr = 0;
    int estado = 0;
    AgregaCamposFcoComdata(numErr, estado);
    dbcUpdateTblComData_NCFC(numErr, estado);
    dbcUpdateTblComData_NDFC(numErr, estado);
    t.booksExec("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, bNula) VALUES (1, 9, 0)");
    t.exec("DELETE FROM COMDATA_09");
    t.insert("COMDATA_09", {{"ndFco_Cant", 0}, {"ndFac_Cant", 1}, {"ndFac_Impto", 95000}});
    t.set({{"ndc519", 2.0}, {"ndc520", 190000.0}});
    EXPECT_TRUE(RecalculaF29(0, -1, -1)) << t.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(t.messages().boxTexts(), QStringList());
    EXPECT_EQ(t.num("ndc519"), 1);
    EXPECT_EQ(t.num("ndc520"), 95000);
    EXPECT_EQ(t.num("ndc537"), 95000);
    for (const char* c : {"ndc524", "ndc525", "ndc534", "ndc535", "ndc536", "ndc553"})
        EXPECT_EQ(t.stored(c), QVariant(0.0)) << c;
}

// Codes of the code-value store, code 156 and the subtotal 595, the additional-tax totals 602
// and 603, the VAT determined (89, 77) and the code-750 box, and the purchase codes of COMDATA.

#include "tests/form29/recalc/RecalcFixture.h"

#include "form29/CodeStore.h"
#include "form29/Form29Steps.h"
#include "form29/recalc/LineSteps.h"
#include "form29/recalc/TaxSteps.h"
#include "session/FeedState.h"
#include "tests/support/StatementHoldSweep.h"

#include <memory>

using vt::test::RecalcTaxpayer;

// The working month is 03. Each read must pick the row by code and by month, and a code with no
// row for that month reads 0 without any box.
TEST(StoreCodes, LeeCodigoChildReadsTheWorkingMonth)
{
    RecalcTaxpayer t(3, 2021);
    t.storeCode("780", -250);
    // A second 780 row for the same month: the read answers the -250 stored first, neither 999 nor
    // the sum 749.
    t.exec("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('03', '780', 999)");
    t.storeCode("49", 0);
    // Code 155 exists only in month 04, so reading it in month 03 gives 0, just like 157, which
    // has no row at all.
    t.exec("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('04', '155', 10)");
    EXPECT_EQ(LeeCodigoChild("780"), -250);
    EXPECT_EQ(LeeCodigoChild("49"), 0);
    EXPECT_EQ(LeeCodigoChild("155"), 0);
    EXPECT_EQ(LeeCodigoChild("157"), 0);
    EXPECT_TRUE(t.messages().calls().empty());

    // A missing table also answers 0, so the value alone does not tell a failed read from a stored
    // 0. The box, plain and with only an OK button, is what marks the failure.
    t.exec("DROP TABLE F29_child_1");
    EXPECT_EQ(LeeCodigoChild("780"), 0);
    ASSERT_EQ(t.messages().boxTexts(), QStringList{"No se puede recuperar el codigo 780"});
    EXPECT_EQ(t.messages().lastBox()->icon, vt::msg::Icon::None);
    EXPECT_EQ(t.messages().lastBox()->buttons, vt::msg::Buttons::Ok);
}

// The rows work out as 3% of code 563, rounded, plus POSITIVO, less NEGATIVO. 1050 gives 31.5 and
// goes up to 32, while 1150 gives 34.5 and goes down to 34. 2000 gives 60 + 20 - 5 = 75, and 1000
// with 100 negative gives -70. With 563 at 0, or the box of the row unchecked, the result is 0
// even when POSITIVO is 500.
TEST(StoreCodes, Code156RoundsHalvesToEven)
{
    struct Case {
        int month, year;
        bool row;
        double chk, positivo, negativo, c563;
        QVariant stored; // Null: not written
    } cases[] = {
        {8, 2021, true, 1, 0, 0, 1050, QVariant()}, {9, 2021, false, 0, 0, 0, 1050, 0.0},
        {9, 2021, true, 1, 0, 0, 1050, 32.0},       {9, 2021, true, 1, 0, 0, 1150, 34.0},
        {9, 2021, true, 1, 500, 0, 0, 0.0},         {9, 2021, true, 1, 0, 100, 1000, -70.0},
        {9, 2021, true, 0, 500, 0, 1000, 0.0},      {1, 2022, true, 1, 20, 5, 2000, 75.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c563);
        RecalcTaxpayer t(c.month, c.year);
        if (!vt::f29::f29Database().tableExists("COD156"))
            t.exec("CREATE TABLE COD156 (AGNO INTEGER, MES INTEGER, ndChkPrestamo DOUBLE, ndPrestamo DOUBLE, "
                   "POSITIVO DOUBLE, NEGATIVO DOUBLE, TOTAL156 DOUBLE)");
        // Another month's row never counts.
        t.insert("COD156", {{"AGNO", c.year}, {"MES", c.month == 1 ? 2 : 1}, {"ndChkPrestamo", 1}, {"POSITIVO", 9}});
        // Without this row the table holds only the other month's figures, so the 0 expected for
        // 2021-09 shows that they were not picked up.
        if (c.row)
            t.insert("COD156", {{"AGNO", c.year},
                                {"MES", c.month},
                                {"ndChkPrestamo", c.chk},
                                {"POSITIVO", c.positivo},
                                {"NEGATIVO", c.negativo}});
        t.set({{"ndc563", c.c563}});
        vt::db::Error err;
        ASSERT_TRUE(CalculaCodigo156(err));
        // The raw value is compared, not a number, because August 2021 must leave no row at all,
        // while the other cases without a result must store a 0.
        EXPECT_EQ(t.scalar("SELECT f29Valor FROM F29_child_1 WHERE f29Codigo = '156' AND f29Mes = ?",
                           {vt::f29::workingMonthTwoDigits()}),
                  c.stored);
    }
}

// 703 is added and 723 is subtracted. For 2008 the sum is 1000 + 100 + 10 = 1110, and for 2019 it
// is 1000 + 100 - 50 + 10 = 1060. The last row comes to 0 + 100 - 200 + 10 = -90 and is stored as
// 0. The empty ndc50 counts as 0 in each of them.
TEST(StoreCodes, SubtotalOfTaxesByYear)
{
    struct Case {
        int year;
        double c89, c723, c595;
    } cases[] = {
        {2005, 1000, 50, 1010}, // neither 703 nor 723
        {2008, 1000, 50, 1110}, // 703 from 2006
        {2019, 1000, 50, 1060}, // 723 from 2009; no store codes
        {2020, 1000, 50, 1060 + 1 + 2 - 4 + 8},
        {2021, 1000, 50, 1067 + 16 + 32},
        {2019, 0, 200, 0}, // below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        RecalcTaxpayer t(6, c.year);
        // The codes are stored for 2019 too, although that year must not read them; its 1060 would
        // change if it did. The doubling values keep the terms apart: 2020 adds 1 + 2 - 4 + 8 = 7,
        // and 2021 adds 16 and 32 more.
        if (c.year >= 2019)
            for (const auto& [code, value] :
                 {std::pair{"780", 1.0}, {"775", 2.0}, {"767", 4.0}, {"783", 8.0}, {"49", 16.0}, {"156", 32.0}})
                t.storeCode(code, value);
        t.set({{"ndc89", c.c89}, {"ndc703", 100}, {"ndc723", c.c723}, {"ndc70", 10}, {"ndc50", QVariant()}});
        vt::db::Error err;
        ASSERT_TRUE(CalculaSubtotalImpuestos(err)) << err.text.toStdString();
        EXPECT_EQ(t.num("ndc595"), c.c595);
        EXPECT_TRUE(t.messages().calls().empty());
    }

    // Store codes that cannot be read count as 0, each told once; the subtotal is still written.
    RecalcTaxpayer t(6, 2020);
    // A table that is gone does not stop the step: it answers true and writes 500, the bare ndc89.
    // A file held by another program is another matter, covered by the sweep at the end.
    t.exec("DROP TABLE F29_child_1");
    t.set({{"ndc89", 500}});
    vt::db::Error err;
    ASSERT_TRUE(CalculaSubtotalImpuestos(err));
    EXPECT_EQ(t.num("ndc595"), 500);
    EXPECT_EQ(t.messages().boxTexts().size(), 7);
    EXPECT_TRUE(t.messages().boxTexts().contains("No se puede recuperar el codigo 767"));
}

// The four added columns of 602 sum to 100 and those of 603 to 60. From 602 come off 546 and, from
// 2006, 710; from 603 comes off 533. The last row gives 100 - 500 - 7 = -407 and 60 - 100 = -40,
// and neither is raised to 0.
TEST(StoreCodes, AdditionalTaxTotals)
{
    struct Case {
        int month, year;
        double c546, c710, c533, c602, c603;
    } cases[] = {
        {9, 2014, 0, 7, 0, 100 - 7, 60},            // 752 and 754 not read yet
        {10, 2014, 0, 7, 0, 100 - 7 + 5, 60 + 3},   // read from 201410
        {3, 2005, 0, 7, 0, 100, 60},                // 710 only from 2006
        {3, 2006, 500, 7, 100, 100 - 500 - 7, -40}, // negative totals written as they come
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        RecalcTaxpayer t(c.month, c.year);
        // Not every month's database need have the store table, so the codes go in only where it
        // exists. They are stored whatever the month, which lets the rows before 201410 show that
        // the totals leave them out.
        if (vt::f29::f29Database().tableExists("F29_child_1")) {
            t.storeCode("752", 5);
            t.storeCode("754", 3);
        }
        t.set({{"ndc577", 40}, {"ndc32", 30}, {"ndc150", 20}, {"ndc146", 10}, {"ndc546", c.c546}, {"ndc710", c.c710}});
        t.set({{"ndc576", 10}, {"ndc33", 10}, {"ndc85", 10}, {"ndc508", 30}, {"ndc533", c.c533}});
        vt::db::Error err;
        ASSERT_TRUE(CalculaCodigo602(err) && CalculaCodigo603(err)) << err.text.toStdString();
        EXPECT_EQ(t.num("ndc602"), c.c602);
        EXPECT_EQ(t.num("ndc603"), c.c603);
    }

    {
        // Codes stored empty count as 0 and stop nothing.
        RecalcTaxpayer t(10, 2014);
        t.storeCode("752", 0);
        t.storeCode("754", 0);
        // The rows are created first and emptied afterwards, so the steps meet a row whose value
        // is Null, which is not the same case as a code without a row.
        t.exec("UPDATE F29_child_1 SET f29Valor = NULL");
        t.set({{"ndc577", 40}, {"ndc32", 30}, {"ndc150", 20}, {"ndc146", 10}, {"ndc546", 0}, {"ndc710", 7}});
        t.set({{"ndc576", 10}, {"ndc33", 10}, {"ndc85", 10}, {"ndc508", 30}, {"ndc533", 0}});
        vt::db::Error err;
        ASSERT_TRUE(CalculaCodigo602(err) && CalculaCodigo603(err)) << err.text.toStdString();
        EXPECT_EQ(t.num("ndc602"), 100 - 7);
        EXPECT_EQ(t.num("ndc603"), 60);
    }

    RecalcTaxpayer t(10, 2014);
    t.exec("DROP TABLE F29_child_1");
    vt::db::Error err;
    ASSERT_TRUE(CalculaCodigo602(err) && CalculaCodigo603(err));
    // Comparing the whole list fixes the order, 602 before 603, and one box for each code. The
    // wording ends in "en recalculo", unlike the text LeeCodigoChild shows.
    EXPECT_EQ(t.messages().boxTexts(), QStringList({"No se puede recuperar el codigo 752 en recalculo",
                                                    "No se puede recuperar el codigo 754 en recalculo"}));
}

// The balance is 538 - 537, less the postponed 755 from 2015 on. A positive balance goes to 89 and
// a negative one, with its sign turned, to 77: 1000 - 400 - 700 = -100 gives 89 = 0 and 77 = 100.
// With 756 at 1, from 201509, both become 0.
TEST(VatDetermined, BalanceSplitsInto89And77)
{
    struct Case {
        int month, year;
        double c538, c537;
        QVariant c755, c756;
        double c89, c77;
    } cases[] = {
        {10, 2014, 1000, 400, 700.0, QVariant(), 600, 0}, // the store is not read yet
        {1, 2015, 1000, 1200, 0.0, QVariant(), 0, 200},
        {1, 2015, 1000, 400, 700.0, QVariant(), 0, 100},
        {1, 2015, 0, 0, 500.0, QVariant(), 0, 0}, // postponed VAT alone makes no remainder
        {9, 2015, 1000, 400, QVariant(), 1.0, 0, 0},
        {8, 2015, 1000, 400, QVariant(), 1.0, 600, 0}, // the box counts from 201509
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        RecalcTaxpayer t(c.month, c.year);
        // A Null in the case means that the code has no row, which the step must read as 0 without
        // showing a box.
        if (!c.c755.isNull())
            t.storeCode("755", c.c755.toDouble());
        if (!c.c756.isNull())
            t.storeCode("756", c.c756.toDouble());
        // Both results start at 9, so an expected 0 proves that the step wrote it.
        t.set({{"ndc538", c.c538}, {"ndc537", c.c537}, {"ndc89", 9}, {"ndc77", 9}});
        vt::db::Error err;
        ASSERT_TRUE(CalculaIVADeterminado(err));
        EXPECT_EQ(t.num("ndc89"), c.c89);
        EXPECT_EQ(t.num("ndc77"), c.c77);
        EXPECT_TRUE(t.messages().calls().empty());
    }
}

// Where the step applies, any value other than 0 becomes 1 (-1 and 5 alike) and an empty box
// becomes 0. The rows for March 2014 and June 2012 expect the stored -1 to stay as it is.
TEST(VatDetermined, Box750IsOneOrZeroFromMayOf2013)
{
    struct Case {
        int month, year;
        QVariant before, after;
    } cases[] = {
        {6, 2014, -1, 1}, {3, 2014, -1, -1}, {6, 2014, QVariant(), 0},
        {5, 2013, 5, 1},  {6, 2012, -1, -1}, {12, 2021, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        RecalcTaxpayer t(c.month, c.year);
        t.exec("ALTER TABLE " + t.table("F29") + " ADD COLUMN b750 SHORT");
        t.set({{"b750", c.before}});
        vt::db::Error err;
        ASSERT_TRUE(NormalizaMarca750(err));
        EXPECT_EQ(t.stored("b750"), c.after);
    }
}

namespace {

// The purchase-summary columns the layout upgrades add.
void widenComdata()
{
    // This has to run before a test inserts a row that names the ndFco, ndNCFC or ndNDFC columns.
    double numErr = 0;
    int estado = 0;
    AgregaCamposFcoComdata(numErr, estado);
    dbcUpdateTblComData_NCFC(numErr, estado);
    dbcUpdateTblComData_NDFC(numErr, estado);
}

// The columns of the month's purchase summary rows that hold Null.
QStringList emptyComdataFigures(RecalcTaxpayer& t, const QString& tabla)
{
    QStringList vacias;
    vt::db::Error err;
    // One count per column, so a column is listed once however many rows leave it empty. The names
    // come from the table itself and are put into the text because SQL cannot bind an identifier
    // as a parameter.
    for (const vt::db::ColumnInfo& c : vt::f29::f29Database().columns(tabla, err))
        if (t.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(tabla, c.name)).toInt() > 0)
            vacias << c.name;
    return vacias;
}

const char* const kPurchaseCodes[] = {"ndc519", "ndc520", "ndc736", "ndc39",  "ndc554", "ndc524", "ndc525", "ndc527",
                                      "ndc528", "ndc531", "ndc532", "ndc534", "ndc535", "ndc536", "ndc553"};

} // namespace

// In 2018-12 the credit notes are netted: 519 = 2 + 1 = 3 and 520 = 100 - 30 = 70. In 2019-01 the
// same row gives 2 and 100. In the last case the 200 of credit notes exceeds the 100 invoiced, so
// 519 and 520 are 0, and received notes with no VAT leave their count, 527, at 0 too. 39 adds the
// two total retentions, 5 + 1, and 554 the partial ones, 3 plus an empty figure.
TEST(Purchases, CodesFromThePurchaseTable)
{
    struct Case {
        int month, year;
        double ncfcImpto, ncrImpto;
        double c519, c520, c527, c528;
    } cases[] = {
        {12, 2018, 30, 40, 3, 70, 4, 40},
        {1, 2019, 30, 40, 2, 100, 4, 40},
        {1, 2019, 200, 0, 0, 0, 0, 0}, // credit notes above the invoices; notes received without VAT
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        RecalcTaxpayer t(c.month, c.year);
        widenComdata();
        t.books();
        // The step first asks the books whether the month has purchase documents. Without this one
        // it would take the month as empty and blank the summary row inserted below.
        t.booksExec("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, bNula) VALUES (3, ?, 0)", {c.month});
        t.insert(t.table("COMDATA"), {{"ndFac_Cant", 2},          {"ndFac_Impto", 100},
                                      {"ndFco_Cant", 0},          {"ndFco_Impto", 0},
                                      {"ndNDFC_CANT", 0},         {"ndNDFC_IMPTO", 0},
                                      {"ndNCFC_CANT", 1},         {"ndNCFC_IMPTO", c.ncfcImpto},
                                      {"ndFCO_RETTOT", 5},        {"ndNDFC_RETTOT", 1},
                                      {"ndFCO_RETPAR", 3},        {"ndNDFC_RETPAR", QVariant()},
                                      {"ndFaa_Cant", 1},          {"ndFaa_Impto", 19},
                                      {"ndNCr_Cant", 4},          {"ndNCr_Impto", c.ncrImpto},
                                      {"ndNDe_Cant", 6},          {"ndNDe_Impto", QVariant()},
                                      {"ndFig_Cant", 7},          {"ndFig_Impto", 8},
                                      {"ndFia_Cant", QVariant()}, {"ndFia_Impto", 10}});
        // 736 comes from this shared variable and not from the COMDATA row, so it must be set
        // before the step runs.
        gF29Compras.ndc736 = 77; // as the feed summed it
        vt::db::Error err;
        ASSERT_TRUE(TraspasaComprasCOMDATA(err)) << err.text.toStdString();
        EXPECT_EQ(t.num("ndc519"), c.c519);
        EXPECT_EQ(t.num("ndc520"), c.c520);
        EXPECT_EQ(t.num("ndc736"), 77);
        EXPECT_EQ(t.num("ndc39"), 6);
        EXPECT_EQ(t.num("ndc554"), 3);
        EXPECT_EQ(t.num("ndc524"), 1);
        EXPECT_EQ(t.num("ndc525"), 19);
        EXPECT_EQ(t.num("ndc527"), c.c527);
        EXPECT_EQ(t.num("ndc528"), c.c528);
        EXPECT_EQ(t.stored("ndc531"), 0.0); // an empty ndNDe_Impto is not greater than 0
        EXPECT_EQ(t.num("ndc534"), 7);
        EXPECT_EQ(t.num("ndc535"), 8);
        EXPECT_EQ(t.stored("ndc536"), 0.0); // an empty figure of the row reads as 0
        EXPECT_EQ(t.num("ndc553"), 10);
    }
}

TEST(Purchases, AMonthWithoutPurchasesEmptiesTheTableAndAFailedQueryTouchesNothing)
{
    RecalcTaxpayer t(5, 2021);
    widenComdata();
    // Three rows, so that the counts below tell a table left alone (3) from one reduced to a
    // single blank row (1).
    for (int i = 0; i < 3; ++i)
        t.insert("COMDATA_05", {{"ndFac_Cant", 9}, {"ndFco_Cant", 9}});
    QVariantList before;
    for (const char* code : kPurchaseCodes) {
        t.set({{code, 5}});
        before << 5.0;
    }

    // No books database: the query fails and is no empty month.
    vt::db::Error err;
    // This must come before books() is called: the missing database is the failure under test.
    EXPECT_FALSE(TraspasaComprasCOMDATA(err));
    EXPECT_EQ(err.number, vt::db::jet::NotOpen);
    EXPECT_TRUE(gMensaje.startsWith("Error 3420: "));
    EXPECT_EQ(t.scalar("SELECT count(*) FROM COMDATA_05").toInt(), 3);
    for (const char* code : kPurchaseCodes)
        EXPECT_EQ(t.num(code), 5) << code;

    // A books month without purchase documents (another month has some).
    t.books();
    // The document belongs to month 4 while the working month is 5, so the step must filter by
    // month to find the books empty.
    t.booksExec("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, bNula) VALUES (1, 4, 0)");
    // The error still holds the NotOpen of the failed call and would otherwise be carried into the
    // next one.
    err.clear();
    ASSERT_TRUE(TraspasaComprasCOMDATA(err)) << err.text.toStdString();
    EXPECT_EQ(t.scalar("SELECT count(*) FROM COMDATA_05").toInt(), 1);
    EXPECT_EQ(t.scalar("SELECT ndFco_Cant FROM COMDATA_05"), 0.0);
    // The blank row must hold zeros and no Null in any column, so that later readers find a figure
    // everywhere.
    EXPECT_EQ(emptyComdataFigures(t, "COMDATA_05"), QStringList());
    for (const char* code : kPurchaseCodes)
        EXPECT_EQ(t.num(code), 0) << code;
}

// The steps the pages run outside the recalculation (after a postponement or a typed 791, 779 or
// 772), with another program holding the Form 29 file during each of their statements: a store code
// they could not read stops them before they write, so the month keeps its figures or takes the
// unheld run's, never a total counting a code as 0.
TEST(StoreCodes, AStepThatCannotReadACodeStoresNothing)
{
    struct Step {
        const char* name;
        bool (*run)(vt::db::Error&);
    };
    const Step steps[] = {{"CalculaIVADeterminado", CalculaIVADeterminado},
                          {"CalculaSubtotalImpuestos", CalculaSubtotalImpuestos},
                          {"CalculaTotalDebitos", CalculaTotalDebitos},
                          {"CalculaTotalCreditos", CalculaTotalCreditos},
                          {"CalculaCodigo89", CalculaCodigo89}};
    // A fresh month for every run, so no run starts from figures another one wrote. 89 starts at
    // 900 because CalculaIVADeterminado must turn it into 0 (756 is 1), which keeps its "before"
    // and "after" records different.
    const auto month = [] {
        auto t = std::make_unique<RecalcTaxpayer>(9, 2021);
        for (const auto& [code, value] : {std::pair{"755", 300.0},
                                          {"756", 1.0},
                                          {"757", 40.0},
                                          {"764", 50.0},
                                          {"779", 20.0},
                                          {"780", 60.0},
                                          {"791", 70.0},
                                          {"49", 80.0},
                                          {"767", 5.0}})
            t->storeCode(code, value);
        t->set({{"ndc538", 5000}, {"ndc537", 1000}, {"ndc543", 100}, {"ndc89", 900}, {"ndc77", 0}, {"ndc504", 10}});
        return t;
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        QVariantList before, unheld;
        int statements = 0;
        {
            auto t = month();
            before = t->record();
            // The loop below counts statements from 1, so a hold on number 0 blocks none and only
            // records how many the step issues.
            vt::test::StatementHold trace(vt::f29::f29Database(), 0);
            vt::db::Error err;
            ASSERT_TRUE(s.run(err)) << err.text.toStdString();
            statements = int(trace.statements().size());
            unheld = t->record();
        }
        // With no statements recorded, the loop below would not run once and the test would pass
        // without checking anything.
        ASSERT_GT(statements, 0);
        for (int k = 1; k <= statements; ++k) {
            SCOPED_TRACE(k);
            auto t = month();
            vt::db::Error err;
            // A blocked statement now gives up after one millisecond instead of waiting for the
            // lock. It is set before the hold exists, so it does not shift the statement numbers.
            ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 1", err));
            bool ok = false;
            {
                // The hold ends with this block, before the record is reloaded, so the check
                // itself does not run into the lock.
                vt::test::StatementHold hold(vt::f29::f29Database(), k);
                ok = s.run(err);
            }
            t->reload();
            // A step may get past a held statement, but then it must store exactly what the unheld
            // run stored; if it fails, nothing may have changed. A 756 silently read as 0, for
            // instance, would give 89 = 5000 - 1000 - 300 = 3700, which matches neither record.
            EXPECT_EQ(t->record(), ok ? unheld : before);
        }
    }
}

// The monthly economic parameter table, the UTM of a year, the IPC update factors and the
// variation table.

#include "admin/EconomicParameters.h"
#include "common/Conversions.h"
#include "platform/db/Database.h"
#include "session/Period.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The tests fill ADM_PARAMETRO or gTablaParametros with values computed from the month's serial,
// run the loaders and compare the results row by row. Serial 1 is January 2010 and serial 144
// December 2021, the same number as the table row. Each month and type gets its own value, so a
// shifted or swapped one shows: serial 133 gives IPC 233, UF 20133 and UTM 37330. The globals
// outlive a test, so tests that fill the table by hand empty it first.
double ipcOf(int serial) { return 100 + serial; }
double ufOf(int serial) { return 20000 + serial; }
double utmOf(int serial) { return 36000 + serial * 10; }

// One value per month of 2010 to 2021 for UF, UTM and IPC, except where skip says so.
void seed(vt::test::AdminInstall& admin, const std::function<bool(int tipo, int anio, int mes)>& skip = {})
{
    vt::db::Error err;
    admin.exec("DELETE FROM ADM_PARAMETRO"); // the template's seeded values
    // One transaction holds up to 432 inserts. A failed ASSERT here leaves only this helper, not
    // the test that called it.
    ASSERT_TRUE(admin.db().beginTrans(err));
    for (int anio = 2010; anio <= 2021; ++anio)
        for (int mes = 1; mes <= 12; ++mes)
            for (int tipo = 1; tipo <= 3; ++tipo) {
                // The default skip is empty, and calling an empty std::function throws, so it is
                // tested before use.
                if (skip && skip(tipo, anio, mes))
                    continue;
                const int serial = (anio - 2010) * 12 + mes;
                // Type 1 is the UF, 2 the UTM and 3 the IPC.
                const double valor = tipo == 1 ? ufOf(serial) : tipo == 2 ? utmOf(serial) : ipcOf(serial);
                admin.exec(
                    "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?,?,?,?,1)",
                    {tipo, anio, mes, valor});
            }
    ASSERT_TRUE(admin.db().commitTrans(err));
}

double utmRow(int row) { return gTablaParametros[row].UTMMes; }

} // namespace

TEST(MonthlyParameters, CompleteTableLandsEveryValueInItsMonth)
{
    vt::test::AdminInstall admin;
    seed(admin);
    CargaParametrosMensuales();
    // The values are whole numbers, which a double holds exactly, so plain equality is enough.
    for (int row = 1; row <= 144; ++row) {
        ASSERT_EQ(gTablaParametros[row].IPCMes, ipcOf(row)) << row;
        ASSERT_EQ(gTablaParametros[row].UFMes, ufOf(row)) << row;
        // The parameter list gives the UTM of January and February 2013 as 40005 whatever is stored.
        ASSERT_EQ(utmRow(row), row == 37 || row == 38 ? 40005 : utmOf(row)) << row;
    }
    EXPECT_EQ(utmRow(133), utmOf(133)); // January 2021
    // January 2022 projected from December 2021 by the IPC of October and November 2021:
    // 243 / 242 = 1.004 (3 decimals), 1.004 * 37440 = 37589.76 -> 37590.
    EXPECT_EQ(utmRow(145), 37590);
    // Only one month is projected; the rows after January 2022 stay at zero.
    for (int row = 146; row <= 300; ++row)
        ASSERT_EQ(utmRow(row), 0) << row;

    vt::IndexedArray<double, 0, 13> u;
    // The working month decides whether the following January is given: with 11, u[13] stays 0,
    // and with 12 it takes the projected 37590.
    gMesTrabajo = 11;
    UTMMesesAnio(u, 2021);
    // Index 0 is December of the year before, here row 132, and 1 to 12 are the year's own months.
    EXPECT_EQ(u[0], utmOf(132));
    EXPECT_EQ(u[1], utmOf(133));
    EXPECT_EQ(u[12], utmOf(144));
    EXPECT_EQ(u[13], 0);
    EXPECT_EQ(gFilasMesParametro[0], 132);
    gMesTrabajo = 12;
    UTMMesesAnio(u, 2021);
    EXPECT_EQ(u[13], 37590);
    UTMMesesAnio(u, 2010);
    // December 2009 lies before the first row, so it gives 0, while u[13] is January 2011 from row
    // 13.
    EXPECT_EQ(u[0], 0);
    EXPECT_EQ(u[13], utmOf(13));
    // The UTA is twelve times December's UTM: 12 * 37440 = 449280. The rows of 2023 exist but hold
    // zero, hence the 0 below.
    EXPECT_EQ(UTAAnio(2021), 12 * utmOf(144));
    EXPECT_EQ(UTAAnio(2023), 0);
}

TEST(MonthlyParameters, MissingMonthDoesNotShiftLaterValues)
{
    vt::test::AdminInstall admin;
    // Only the UTM of May 2015, row 65, is left out. Values are placed by their own year and month
    // and not by the order of reading, so rows 64 and 66 keep theirs.
    seed(admin, [](int tipo, int anio, int mes) { return tipo == 2 && anio == 2015 && mes == 5; });
    // A parameter with month 0 goes nowhere.
    admin.exec(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (2, 2016, 0, 999, 1)");
    CargaParametrosMensuales();
    const int may2015 = (2015 - 2010) * 12 + 5;
    EXPECT_EQ(utmRow(may2015), 0);
    EXPECT_EQ(utmRow(may2015 - 1), utmOf(may2015 - 1));
    EXPECT_EQ(utmRow(may2015 + 1), utmOf(may2015 + 1));
    EXPECT_EQ(utmRow(144), utmOf(144));
    EXPECT_EQ(utmRow(145), 37590);
    // Put through the row formula, month 0 of 2016 would land on (2016 - 2010) * 12 + 0 = 72, over
    // December 2015. No row may show the 999.
    for (int row = 1; row <= 145; ++row)
        ASSERT_NE(utmRow(row), 999) << row;
}

TEST(MonthlyParameters, ARowThatDoesNotConvertEndsTheRead)
{
    vt::test::AdminInstall admin;
    seed(admin);
    // Rows come by type, year and month: UF whole, UTM up to April 2015, no IPC at all.
    admin.exec("UPDATE ADM_PARAMETRO SET PAR_REAL = NULL WHERE ID_TPA = 2 AND PAR_ANIO = 2015 AND PAR_MES = 5");
    CargaParametrosMensuales();
    const int may2015 = (2015 - 2010) * 12 + 5;
    for (int row = 1; row <= 145; ++row) {
        ASSERT_EQ(gTablaParametros[row].UFMes, row <= 144 ? ufOf(row) : 0) << row;
        ASSERT_EQ(gTablaParametros[row].IPCMes, 0) << row;
        // Row 64 is the last UTM read. The projected row 145 is zero as well, since neither
        // December's UTM nor any IPC was reached.
        const double utm = row >= may2015 ? 0 : row == 37 || row == 38 ? 40005 : utmOf(row);
        ASSERT_EQ(utmRow(row), utm) << row;
    }
}

TEST(MonthlyParameters, ProjectionIsZeroWhenTheIpcDivisorIsZero)
{
    vt::test::AdminInstall admin;
    // October 2021 is the divisor of the projection, 243 / 242 in the full table. With it missing
    // the result has to be 0 and not an infinite value.
    seed(admin, [](int tipo, int anio, int mes) { return tipo == 3 && anio == 2021 && mes == 10; });
    CargaParametrosMensuales();
    EXPECT_EQ(utmRow(145), 0);
}

TEST(MonthlyParameters, TheSharedKeyIsLeftAsItIs)
{
    vt::test::AdminInstall admin;
    admin.exec("DELETE FROM ADM_PARAMETRO");
    admin.exec("INSERT INTO ADM_PARAMETRO (ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
               "VALUES (32000, 2, 2021, 1, 51000, 1)");
    CargaParametrosMensuales();
    // The load only reads: a row stored under a key of its own choosing is still there afterwards,
    // and its value has reached row 133.
    EXPECT_EQ(admin.scalar("SELECT count(*) FROM ADM_PARAMETRO WHERE ID_PAR = 32000").toInt(), 1);
    EXPECT_EQ(utmRow(133), 51000);
    // An empty table is no reason to touch it either.
    admin.exec("DELETE FROM ADM_PARAMETRO");
    CargaParametrosMensuales();
    EXPECT_TRUE(admin.db().columnExists("ADM_PARAMETRO", "ID_PAR"));
}

TEST(MonthlyParameters, VatRateAndRanges)
{
    vt::test::TempInstall install;
    EXPECT_EQ(TasaIVAPeriodo(1996, 7), 18);
    EXPECT_EQ(TasaIVAPeriodo(2021, 5), 19);
    // Starts from an empty table, since values loaded by earlier tests would still be in it.
    gTablaParametros = {};
    for (int row = 1; row <= 300; ++row)
        gTablaParametros[row].TasaIVAMes = 19;
    CargaRangosTasaIVA();
    EXPECT_EQ(gNumRangosTasaIVA, 1);
    // The first range starts in October 2003, before the table's first month, so its start does
    // not come from the rows.
    EXPECT_EQ(gRangosTasaIVA[1].MesIni, 10);
    EXPECT_EQ(gRangosTasaIVA[1].AnioIni, 2003);
    EXPECT_EQ(gRangosTasaIVA[1].AnioFin, 2021);
    // A change of rate in March 2015 closes the range in February.
    for (int row = (2015 - 2010) * 12 + 3; row <= 300; ++row)
        gTablaParametros[row].TasaIVAMes = 20;
    CargaRangosTasaIVA();
    // The ranges are built afresh on each load: the count is 2, not the earlier 1 plus 2. March
    // 2015 is row 63, so the first range ends with row 62.
    ASSERT_EQ(gNumRangosTasaIVA, 2);
    EXPECT_EQ(gRangosTasaIVA[1].MesFin, 2);
    EXPECT_EQ(gRangosTasaIVA[1].AnioFin, 2015);
    EXPECT_EQ(gRangosTasaIVA[2].MesIni, 3);
    EXPECT_EQ(gRangosTasaIVA[2].TasaRango, 20);
}

namespace {

// Writes straight to the row of the month, for years from 2010 on: November 2019 goes to 9 * 12 +
// 11 = 119.
void setIpc(int anio, int mes, double v) { gTablaParametros[(anio - 2010) * 12 + mes].IPCMes = v; }

} // namespace

TEST(IpcFactors, UpdateFactorsOfAYear)
{
    vt::test::TempInstall install;
    gTablaParametros = {};
    for (int mes = 1; mes <= 12; ++mes)
        setIpc(2020, mes, 100);
    setIpc(2019, 11, 80);
    setIpc(2019, 12, 90);
    setIpc(2020, 3, 100);
    setIpc(2020, 5, 120); // above November: no lowering
    setIpc(2020, 6, 0);   // missing
    setIpc(2020, 11, 110);
    FactoresIPC f;
    // Each factor is November's IPC over the month's own, to three decimals and not under 1. Index
    // -1 is the previous November, 110 / 80 = 1.375, and index 0 the previous December, 110 / 90 =
    // 1.222. May would give 110 / 120 and is raised to 1. December is 1 although 110 / 100 would
    // be more.
    FactoresActualizacionAnio(f, 2020);
    EXPECT_DOUBLE_EQ(f[3], 1.1);
    EXPECT_DOUBLE_EQ(f[5], 1);
    EXPECT_DOUBLE_EQ(f[6], 1);
    EXPECT_DOUBLE_EQ(f[-1], 1.375);
    EXPECT_DOUBLE_EQ(f[0], 1.222);
    EXPECT_DOUBLE_EQ(f[11], 1);
    EXPECT_DOUBLE_EQ(f[12], 1);
    EXPECT_EQ(gFilasMesParametro[-1], (2019 - 2010) * 12 + 11);

    setIpc(2020, 11, 0); // no November: every factor 1
    FactoresActualizacionAnio(f, 2020);
    for (int k = -1; k <= 12; ++k)
        EXPECT_EQ(f[k], 1) << k;

    gTablaParametros = {};
    // The months of 2007 would fall on negative rows, so the year gets factors of 1 throughout.
    FactoresActualizacionAnio(f, 2007);
    for (int k = -1; k <= 12; ++k)
        EXPECT_EQ(f[k], 1) << k;

    setIpc(2010, 11, 73.726);
    FactoresActualizacionAnio(f, 2010);
    // November and December 2009 have no rows, yet the factor is not 1: for 2010 the divisor comes
    // from outside the table, and 73.726 is twice that figure.
    EXPECT_DOUBLE_EQ(f[-1], 2);
    EXPECT_DOUBLE_EQ(f[0], 2);
}

TEST(IpcFactors, VariationTable)
{
    vt::test::TempInstall install;
    // A zero divisor gives 0 instead of a division; the other results are rounded to three
    // decimals.
    EXPECT_EQ(FactorVariacion(5, 0), 0);
    EXPECT_DOUBLE_EQ(FactorVariacion(2, 3), 0.667);
    EXPECT_DOUBLE_EQ(FactorVariacion(1, 8), 0.125);

    gTablaParametros = {};
    setIpc(2020, 11, 100);
    setIpc(2020, 12, 101);
    for (int mes = 1; mes <= 11; ++mes)
        setIpc(2021, mes, 101 + mes);
    setIpc(2021, 6, 0);
    TablaVariacion t;
    TablaVariacionIPC(t, 2021);
    // Rows and columns run from November of the year before at 0, through December at 1, to
    // November of the year at 12. Each cell is the row's IPC over the column's: t[12][0] is 112 /
    // 100 = 1.12. The diagonal is 1, and a column later than its row stays 0.
    EXPECT_DOUBLE_EQ(t[1][1], 1);
    EXPECT_EQ(t[1][2], 0);
    EXPECT_DOUBLE_EQ(t[12][0], Redondear(112.0 / 100, 3));
    // June has no value: it repeats May.
    for (int j = 0; j <= 6; ++j)
        EXPECT_EQ(t[7][j], t[6][j]) << j;
    EXPECT_DOUBLE_EQ(t[12][12], 1);
}

// A read another program's hold refused is no table of values: the one loaded last stays, and the
// load says it failed.
TEST(MonthlyParameters, AReadThatFailsKeepsTheTableLoadedLast)
{
    vt::test::AdminInstall admin;
    seed(admin);
    ASSERT_TRUE(CargaParametrosMensuales());
    const auto cargada = gTablaParametros;
    // Every stored value changes after the first load, so a table even partly read again would
    // show ones.
    admin.exec("UPDATE ADM_PARAMETRO SET PAR_VALOR = 1");
    {
        vt::test::HeldByAnotherProcess otra(admin.adminDatabasePath(), "BEGIN EXCLUSIVE");
        // Without the other process's hold the load would succeed and the test would prove
        // nothing.
        ASSERT_TRUE(otra.held());
        EXPECT_FALSE(CargaParametrosMensuales());
    }
    for (int row = 1; row <= kFilasParametros; ++row) {
        ASSERT_EQ(gTablaParametros[row].UTMMes, cargada[row].UTMMes) << row;
        ASSERT_EQ(gTablaParametros[row].UFMes, cargada[row].UFMes) << row;
        ASSERT_EQ(gTablaParametros[row].IPCMes, cargada[row].IPCMes) << row;
    }
    // Compares with the seeded value as well, since the loop above would also pass if both tables
    // were empty.
    EXPECT_EQ(utmRow(133), utmOf(133));
}

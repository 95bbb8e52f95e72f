// Tax values of the period: brackets and the single tax, taxable caps, first-category rates,
// the UTM and VAT of the working period, the PPM rate normalisation and the RUT cleaning.

#include "admin/EconomicParameters.h"
#include "admin/TaxValues.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

namespace {

// These globals outlive a test, so a test that depends on the working period sets it before
// loading anything. The casts narrow to the 16-bit type the globals are given.
void period(int month, int year)
{
    gMesTrabajo = static_cast<int16_t>(month);
    gAnoTrabajo = static_cast<int16_t>(year);
}

} // namespace

TEST(TaxValues, ValuesOfSeveralPeriods)
{
    vt::test::TempInstall install;
    struct Case {
        int month, year;
        double prev, seguro, firstCategory;
        int regime;
        double regimeRate;
    };
    const Case cases[] = {
        {1, 2009, 60, 0, 0.17, 1, 0},
        {6, 2011, 66, 0, 0.2, 1, 0},
        {6, 2012, 67.4, 101.1, 0.2, 1, 0},
        {5, 2016, 74.3, 111.4, 0.24, 2, 0},
        {3, 2018, 78.3, 117.5, 0.255, 2, 0.255},
        {4, 2018, 78.3, 117.5, 0.27, 2, 0.27},
        {1, 2019, 79.3, 119, 0.27, 1, 0.25},
        {2, 2019, 79.2, 118.9, 0.27, 2, 0.27},
        {1, 2020, 80.2, 120.3, 0, 1, 0.25},
        {2, 2020, 80.2, 120.4, 0, 1, 0.25},
        {1, 2021, 81.7, 122.7, 0, 5, 0.25},
        {7, 2021, 81.6, 122.6, 0, 2, 0.27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        period(c.month, c.year);
        gIdTipoRegimen = static_cast<int16_t>(c.regime);
        // Loaded again for each row, after the period and the regime are set, so that no row is
        // checked against the rates of the row before it.
        CargaTasasPrimeraCategoria();
        EXPECT_DOUBLE_EQ(TopeImponiblePrevUF(), c.prev);
        EXPECT_DOUBLE_EQ(TopeImponibleSeguroUF(), c.seguro);
        EXPECT_DOUBLE_EQ(TasaPrimeraCategoriaAnio(), c.firstCategory);
        // Only the year is passed; the regime comes from gIdTipoRegimen. The two 2021 rows show
        // it: regime 5 gives 0.25 and regime 2 gives 0.27.
        EXPECT_DOUBLE_EQ(TasaPrimeraCategoriaRegimen(static_cast<int16_t>(c.year)), c.regimeRate);
    }
}

TEST(TaxValues, SingleTaxByBrackets)
{
    vt::test::TempInstall install;
    period(5, 2021);
    CargaTramosImptoUnico(2021);
    // The tax is worked out in UTM and turned back into pesos: 2000000 / 50000 = 40 UTM, and 73000
    // is 1.46 UTM.
    EXPECT_DOUBLE_EQ(ImptoUnicoTramos(2000000, 50000), 73000); // 40 UTM, bracket 2
    EXPECT_DOUBLE_EQ(ImptoUnicoTramos(13.5 * 50000, 50000), 0);
    // The brackets meet without a jump: at 310 UTM, 310 * 0.40 - 38.82 and 310 * 0.35 - 23.32 both
    // give 85.18 UTM.
    EXPECT_DOUBLE_EQ(ImptoUnicoTramos(310 * 1000.0, 1000), (310 * 0.40 - 38.82) * 1000);
    EXPECT_DOUBLE_EQ(ImptoUnicoTramos(309.99 * 1000.0, 1000), (309.99 * 0.35 - 23.32) * 1000);
    // A UTM of zero gives no tax instead of a division by zero, and a negative base gives none
    // either.
    EXPECT_EQ(ImptoUnicoTramos(1e9, 0), 0);
    EXPECT_EQ(ImptoUnicoTramos(-5000, 50000), 0);

    // 2017 to 2019 use seven brackets whatever index 7 holds from an earlier load.
    period(5, 2018);
    CargaTramosImptoUnico(2018);
    EXPECT_EQ(gTramoLimite[7], 310);
    EXPECT_DOUBLE_EQ(ImptoUnicoTramos(400 * 1000.0, 1000), (400 * 0.35 - 23.32) * 1000);
}

TEST(TaxValues, PeriodLoadGivesUtmAndVat)
{
    vt::test::AdminInstall admin;
    admin.exec("DELETE FROM ADM_PARAMETRO");
    // The month can be read from the value: 51006 is June, so a wrong index shows in the failure.
    for (int mes = 1; mes <= 12; ++mes)
        admin.exec(
            "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (2, 2021, ?, ?, 1)",
            {mes, 51000 + mes});
    // December of the year before fills index 0 of gUtmMes.
    admin.exec(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (2, 2020, 12, 50999, 1)");
    period(6, 2021);
    CargaValoresTributarios();
    EXPECT_EQ(gUtmMes[0], 50999);
    EXPECT_EQ(gUtmMes[6], 51006);
    EXPECT_EQ(gUtmMesSiguiente, 51007);
    EXPECT_EQ(gTasaIvaF29, 19);
    // December: the filing month is January of the next year, missing here.
    period(12, 2021);
    CargaValoresTributarios();
    EXPECT_EQ(gUtmMesSiguiente, gUtmMes[13]);
    EXPECT_EQ(gUtmMesSiguiente, 0); // no IPC: nothing projected
}

TEST(TaxValues, NormalisedPpmRateAndCleanRut)
{
    struct Case {
        double in, out;
    };
    // A positive rate under 0.04 is raised to 0.04, while zero and negative rates become 0. The
    // rest is rounded to two decimals: 0.125 gives 0.13.
    for (const Case& c :
         {Case{0.01, 0.04}, Case{0.125, 0.13}, Case{-1, 0}, Case{0, 0}, Case{0.04, 0.04}, Case{27.444, 27.44}}) {
        double r = c.in;
        NormalizaTasaPPM(r);
        EXPECT_DOUBLE_EQ(r, c.out) << c.in;
    }
    EXPECT_EQ(LimpiaRut(QString("12.345.678-k")), "12345678K");
    EXPECT_EQ(LimpiaRut(QString("")), "");
    // A Null value is cleaned to an empty text like an empty RUT, and a number is cleaned through
    // its digits.
    EXPECT_EQ(LimpiaRut(QVariant()), "");
    EXPECT_EQ(LimpiaRut(123456785), "123456785");
}

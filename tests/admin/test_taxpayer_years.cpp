// The taxpayer's relations kept per year: loading a year, the yearly upserts and their guards,
// the two "all relations" saves, the spreading of the regime and the count of active taxpayers.
#include "admin/Contribuyente.h"
#include "tests/admin/TaxpayerTestRows.h"

namespace {

// Checks how the values that a taxpayer has per year travel between a Contribuyente object and
// their tables. One taxpayer is registered before each test, and its key is put into ID_CONTRIB of
// a fresh object before a load or save is called for a year. Load tests write the tables directly
// and read the fields; save tests set the fields and read the tables. The year decides which
// relations take part, with 2018, 2019 and the program year 2021 as the borders.
class Years : public vt::test::TaxpayerRegister {
protected:
    int id = 0;

    void SetUp() override
    {
        // The regions 13 and 14 and the type 2 of the row differ from every value stored per year,
        // so a loaded field shows which of the two sources it came from.
        id = addTaxpayer(QStringLiteral("12345678-5"), QStringLiteral("ANUAL"),
                         {{QStringLiteral("ID_REGION"), 13},
                          {QStringLiteral("ID_REGION_POSTAL"), 14},
                          {QStringLiteral("ID_TIPOCONTRIB"), 2}});
    }
    // Writes the five relations whose year column is ANIO. Address and postal values share a
    // column name and differ by table alone, so the order of the arguments matters. Regime and
    // type have helpers of their own.
    void relationsOf(int anio, int activ, int comuna, int comunaP, int region, int regionP)
    {
        relation(QStringLiteral("ADM_ACTIVIDAD_CONTRIB"), QStringLiteral("ID_ACTIV"), QStringLiteral("ANIO"), id, activ,
                 anio);
        relation(QStringLiteral("ADM_COMUNA_CONTRIB"), QStringLiteral("ID_COMUNA"), QStringLiteral("ANIO"), id, comuna,
                 anio);
        relation(QStringLiteral("ADM_COMUNAP_CONTRIB"), QStringLiteral("ID_COMUNA"), QStringLiteral("ANIO"), id,
                 comunaP, anio);
        relation(QStringLiteral("ADM_REGION_CONTRIB"), QStringLiteral("ID_REGION"), QStringLiteral("ANIO"), id, region,
                 anio);
        relation(QStringLiteral("ADM_REGIONP_CONTRIB"), QStringLiteral("ID_REGION"), QStringLiteral("ANIO"), id,
                 regionP, anio);
    }
    // The result is null when the year has no row, which a caller must test before toInt(), since
    // that turns both a missing row and a stored 0 into 0. The year column is a parameter because
    // the regime table calls it RN_ANIO.
    QVariant stored(const QString& table, const QString& column, const QString& yearColumn, int anio)
    {
        return install.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE ID_CONTRIB = ? AND %3 = ?").arg(column, table, yearColumn),
            {id, anio});
    }
};

TEST_F(Years, TraerXAnioChoosesTheRelationsByYear)
{
    // Each value tells its year and kind: 182 is the postal commune of 2018, 194 the postal region
    // of 2019.
    relationsOf(2018, 180, 181, 182, 183, 184);
    relationsOf(2019, 190, 191, 192, 193, 194);
    relationsOf(2021, 210, 211, 212, 213, 214);
    // Regimes exist for 2018 and 2021 only, so 2019 has to load as 0.
    regime(id, 8, 2018);
    regime(id, 9, 2021);
    type(id, 5, 2021);

    struct Case {
        int anio;
        double activ;
        int comuna, comunaP, region, regionP, regimen;
    } cases[] = {
        // Before 2018: no activity or communes of that year, regime kept, regions of the row.
        {2017, 0, 0, 0, 13, 14, 77},
        // 2018: regime and region of 2018, the postal region still from the row.
        {2018, 180, 181, 182, 183, 14, 8},
        // From 2019: both regions of the year.
        {2019, 190, 191, 192, 193, 194, 0},
        {2021, 210, 211, 212, 213, 214, 9},
    };
    for (const Case& k : cases) {
        Contribuyente c;
        c.ID_CONTRIB = id;
        // A value found in no table: if 77 is still there after the load, the regime was not
        // touched, as for 2017; a year that is read without finding a row gives 0.
        c.ID_TIPOREGIM = 77;
        ASSERT_TRUE(c.TraerXAnio(static_cast<int16_t>(k.anio))) << k.anio;
        EXPECT_DOUBLE_EQ(c.ID_ACTIV, k.activ) << k.anio;
        EXPECT_EQ(c.ID_COMUNA, k.comuna) << k.anio;
        EXPECT_EQ(c.ID_COMUNA_POSTAL, k.comunaP) << k.anio;
        EXPECT_EQ(c.ID_REGION, k.region) << k.anio;
        EXPECT_EQ(c.ID_REGION_POSTAL, k.regionP) << k.anio;
        EXPECT_EQ(c.ID_TIPOREGIM, k.regimen) << k.anio;
        // The type is always that of the program year in the 2021 edition.
        EXPECT_EQ(c.ID_TIPOCONTRIB, 5) << k.anio;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Years, TraerXAnioWithoutKeyOrRow)
{
    Contribuyente zero;
    zero.NC_RUT = QStringLiteral("x");
    // Without a key the load is refused.
    EXPECT_FALSE(zero.TraerXAnio(2021));
    Contribuyente missing;
    missing.ID_CONTRIB = 999;
    missing.NC_RUT = QStringLiteral("x");
    // A key without a row is no failure: the call gives true and leaves the fields as they were,
    // so the result does not tell whether data was found.
    EXPECT_TRUE(missing.TraerXAnio(2021));
    EXPECT_EQ(missing.NC_RUT, QStringLiteral("x"));
}

TEST_F(Years, GuardarRegimenInsertsThenUpdatesAndSkipsZero)
{
    Contribuyente c;
    c.ID_CONTRIB = id;
    c.ID_TIPOREGIM = 3;
    ASSERT_TRUE(c.GuardarRegimen(2020));
    c.ID_TIPOREGIM = 4;
    ASSERT_TRUE(c.GuardarRegimen(2020));
    // Two saves for one year leave one row holding the later value, so the second was an update.
    EXPECT_EQ(count(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_CONTRIB = ? AND RN_ANIO = 2020"), {id}), 1);
    EXPECT_EQ(
        stored(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_TIPOREGIM"), QStringLiteral("RN_ANIO"), 2020)
            .toInt(),
        4);
    // Regime 0 is not stored, and the call still gives true: the 4 saved before must survive.
    c.ID_TIPOREGIM = 0;
    EXPECT_TRUE(c.GuardarRegimen(2020));
    EXPECT_EQ(
        stored(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_TIPOREGIM"), QStringLiteral("RN_ANIO"), 2020)
            .toInt(),
        4);
}

TEST_F(Years, PostalValuesAreStoredBesideTheAddressOrOnTheirOwn)
{
    const auto postalCommune = [&](int anio) {
        return stored(QStringLiteral("ADM_COMUNAP_CONTRIB"), QStringLiteral("ID_COMUNA"), QStringLiteral("ANIO"), anio);
    };
    const auto postalRegion = [&](int anio) {
        return stored(QStringLiteral("ADM_REGIONP_CONTRIB"), QStringLiteral("ID_REGION"), QStringLiteral("ANIO"), anio);
    };

    // A postal address without an address commune or region is kept.
    Contribuyente p;
    p.ID_CONTRIB = id;
    p.ID_COMUNA_POSTAL = 8;
    p.ID_REGION_POSTAL = 3;
    // Writes the 8 and the 3 that the next save has to replace with 0.
    p.GuardarRelacionesAnio(2021);
    EXPECT_EQ(postalCommune(2021).toInt(), 8);
    EXPECT_EQ(postalRegion(2021).toInt(), 3);
    EXPECT_EQ(count(QStringLiteral("ADM_COMUNA_CONTRIB")), 0);

    // The postal commune cleared in the register beside an address: the year's 0 is stored.
    Contribuyente c;
    c.ID_CONTRIB = id;
    c.ID_COMUNA = 7;
    c.ID_REGION = 2;
    c.GuardarRelacionesAnio(2021);
    EXPECT_EQ(postalCommune(2021).toInt(), 0);
    EXPECT_EQ(postalRegion(2021).toInt(), 0);
    // Still one row: the 0 went into the existing row and not into a second one.
    EXPECT_EQ(count(QStringLiteral("ADM_COMUNAP_CONTRIB")), 1);

    // Neither an address nor a postal value: nothing is written for that year.
    Contribuyente none;
    none.ID_CONTRIB = id;
    none.GuardarRelacionesAnio(2020);
    // Tested for null and not for 0, because a stored 0 would mean that a row had been written.
    EXPECT_TRUE(postalCommune(2020).isNull());
    EXPECT_TRUE(postalRegion(2020).isNull());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Years, GuardarRelacionesAnioStoresRegionsOnlyFrom2019)
{
    Contribuyente c;
    // Each field gets its own number, so a value written to the wrong table would be noticed.
    c.ID_CONTRIB = id;
    c.ID_ACTIV = 40;
    c.ID_COMUNA = 41;
    c.ID_COMUNA_POSTAL = 42;
    c.ID_REGION = 43;
    c.ID_REGION_POSTAL = 44;
    c.ID_TIPOREGIM = 45;
    c.ID_TIPOCONTRIB = 46;
    c.GuardarRelacionesAnio(2018);
    for (const char* t : {"ADM_ACTIVIDAD_CONTRIB", "ADM_COMUNA_CONTRIB", "ADM_COMUNAP_CONTRIB"})
        EXPECT_EQ(count(QString::fromLatin1(t), QStringLiteral("ANIO = 2018")), 1) << t;
    EXPECT_EQ(count(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("RN_ANIO = 2018")), 1);
    EXPECT_EQ(count(QStringLiteral("ADM_TIPOCONTRIB_NCONTRIB"), QStringLiteral("RN_ANIO = 2018")), 1);
    // Both region values are set on the object, so it is the year 2018 that keeps them out.
    EXPECT_EQ(count(QStringLiteral("ADM_REGION_CONTRIB")), 0);
    EXPECT_EQ(count(QStringLiteral("ADM_REGIONP_CONTRIB")), 0);

    // The same object saved one year later stores both regions.
    c.GuardarRelacionesAnio(2019);
    EXPECT_EQ(
        stored(QStringLiteral("ADM_REGION_CONTRIB"), QStringLiteral("ID_REGION"), QStringLiteral("ANIO"), 2019).toInt(),
        43);
    EXPECT_EQ(stored(QStringLiteral("ADM_REGIONP_CONTRIB"), QStringLiteral("ID_REGION"), QStringLiteral("ANIO"), 2019)
                  .toInt(),
              44);
}

TEST_F(Years, ReplaceModeSpreadsTheRegimeToOtherYearsButNotTheProgramYear)
{
    // Supplies regime rows for 2019 and 2020. The taxpayer under test has none for these years,
    // only the 2021 one.
    const int otro = addTaxpayer(QStringLiteral("1-9"), QStringLiteral("OTRO"));
    regime(otro, 1, 2019);
    regime(otro, 1, 2020);
    regime(id, 2, 2021);

    Contribuyente c;
    c.ID_CONTRIB = id;
    c.ID_COMUNA = 5;
    c.ID_TIPOREGIM = 7;
    // Saving 2018 in this mode writes no regime: the one row counted is that of 2021.
    c.GuardarRelacionesAnioreemplazo(2018);
    EXPECT_EQ(count(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_CONTRIB = ?"), {id}), 1);

    // Saving 2019 sets regime 7 for 2019 and also for 2020, a year that was not named in the call.
    c.GuardarRelacionesAnioreemplazo(2019);
    EXPECT_EQ(
        stored(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_TIPOREGIM"), QStringLiteral("RN_ANIO"), 2019)
            .toInt(),
        7);
    EXPECT_EQ(
        stored(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_TIPOREGIM"), QStringLiteral("RN_ANIO"), 2020)
            .toInt(),
        7);
    // The program year keeps its own regime 2; spreading must not overwrite it.
    EXPECT_EQ(
        stored(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_TIPOREGIM"), QStringLiteral("RN_ANIO"), 2021)
            .toInt(),
        2);
    // ID_TIPOCONTRIB was left unset, and no type row results.
    EXPECT_EQ(count(QStringLiteral("ADM_TIPOCONTRIB_NCONTRIB")), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Years, NumContriActivosCountsStateOneReservedIncluded)
{
    addTaxpayer(QStringLiteral("2-7"), QStringLiteral("BORRADO"), {{QStringLiteral("NC_ESTADO"), 2}});
    addTaxpayer(QStringLiteral("3-5"), QStringLiteral("CERO"), {{QStringLiteral("NC_ESTADO"), 0}});
    addTaxpayer(QStringLiteral("4-3"), QStringLiteral("RESERVADO"), {}, vt::admin::ReservedTaxpayerId);
    Contribuyente c;
    // The taxpayer of SetUp and the reserved one give 2; the states 2 and 0 do not count.
    EXPECT_DOUBLE_EQ(c.NumContriActivos(), 2);
}

} // namespace

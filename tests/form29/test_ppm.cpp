// The PPM rate: the suggested rate and caps, the windows' saving, the January carry of the
// previous year's rate, and the inputs fetched from earlier declarations.

#include "tests/form29/F29Fixture.h"
#include "tests/support/HeldByAnotherProcess.h"

#include "admin/EconomicParameters.h"
#include "admin/TaxValues.h"
#include "form29/PpmInputs.h"
#include "form29/PpmRate.h"
#include "form29/PpmTables.h"
#include "form29/ui/PpmWindows.h"
#include "platform/locale/Locale.h"
#include "platform/zip/Zip.h"
#include "session/UserSession.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using vt::f29::PpmRateData;
using vt::test::F29Taxpayer;

namespace {

// Ten months of PPM that update to A with factor 1, at rate b.
PpmRateData fixture(double a, double b, double dMinusE, double rate)
{
    // Each of the ten months pays a tenth of a, so the updated total is a and the average rate is
    // b. Months 11 and 12 stay at 0.
    PpmRateData d;
    for (size_t i = 1; i <= 10; ++i) {
        d.paid[i] = a / 10;
        d.factor[i] = 1;
        d.rate[i] = b;
    }
    // The base is worked backwards from the tax: multiplied by the same rate, and with no
    // contributions, it gives dMinusE again.
    d.base = dMinusE / rate;
    return d;
}

// Sets only the working month and year; it opens no database, unlike openPeriod.
void period(int month, int year)
{
    gMesTrabajo = static_cast<int16_t>(month);
    gAnoTrabajo = static_cast<int16_t>(year);
}

} // namespace

TEST(PpmRate, SuggestedRateFromKnownInputs)
{
    struct Case {
        double a, b, dMinusE;
        int period;
        double F, G, result;
        int decimals;
    };
    // 24,000,000 is 20 % above 20,000,000, so 1.5 × 1.2 gives 1.8. 16,000,000 is 20 % below, so
    // 1.5 × 0.8 gives 1.2. Equal amounts leave the rate at 2.0.
    const Case cases[] = {
        {20000000, 1.5, 24000000, 202104, 20, 1, 1.8, 1},
        {20000000, 1.5, 16000000, 202104, 20, -1, 1.2, 1},
        {12000000, 2.0, 12000000, 201605, 0, 1, 2.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        // The base is built with the first category rate of the same period, so the cases stay
        // right whatever rate that period has.
        auto d = fixture(c.a, c.b, c.dMinusE, vt::f29::ppmFirstCategoryRate(c.period));
        const auto r = vt::f29::computePpmRate(d, c.period);
        EXPECT_DOUBLE_EQ(r.A, c.a);
        EXPECT_DOUBLE_EQ(r.B, c.b);
        EXPECT_DOUBLE_EQ(r.F, c.F);
        EXPECT_EQ(r.G, c.G);
        EXPECT_DOUBLE_EQ(r.result, c.result);
        EXPECT_EQ(r.decimals, c.decimals);
    }
    // Minimum rate: with D - E = 4,000,000 the suggestion is 0.2; with nothing it is 0.
    auto d = fixture(20000000, 1.0, 4000000, 0.24);
    auto m = vt::f29::computeMinPpmRate(d, 202104);
    EXPECT_DOUBLE_EQ(m.F, 80);
    EXPECT_EQ(m.G, -1);
    EXPECT_DOUBLE_EQ(m.result, 0.2);
    d = fixture(20000000, 1.0, 0, 0.24);
    EXPECT_EQ(vt::f29::computeMinPpmRate(d, 202104).result, 0);

    // Months without PPM do not count for the average, but their rates add up.
    PpmRateData e;
    // One month paid, two months with rates: (2 + 1) / 1 = 3, not 1.5.
    e.paid[1] = 1000;
    e.factor[1] = 1;
    e.rate[1] = 2;
    e.rate[2] = 1;
    EXPECT_DOUBLE_EQ(vt::f29::computePpmRate(e, 202104).B, 3);
    PpmRateData empty;
    // With no month paid the divisor is 12 instead of 0: 1.2 / 12 = 0.1.
    empty.rate[5] = 1.2;
    const auto z = vt::f29::computePpmRate(empty, 202104);
    EXPECT_DOUBLE_EQ(z.B, 0.1);
    // Negative base with contributions: the rule stops the computation.
    PpmRateData neg;
    neg.base = -5000000;
    // The computation changes the data it is given: the contributions come back as 0, and the
    // result is fixed at 1.
    neg.contributions = 100;
    const auto n = vt::f29::computePpmRate(neg, 202104);
    EXPECT_TRUE(n.negativeBase);
    EXPECT_EQ(neg.contributions, 0);
    EXPECT_EQ(n.result, 1);
}

TEST(PpmRate, CapsByPeriod)
{
    vt::test::TempInstall install;
    // The later caps depend on the taxpayer's regime, so it is set before the cases run.
    gIdTipoRegimen = 2;
    period(4, 2021);
    struct Case {
        int period;
        // The first figure is the rate asked for, the second the one left after the cap. The flag
        // picks the minimum-rate check, whose caps and wording differ: 202104 allows 27 on one
        // side and 25.5 on the other.
        double t, kept;
        bool minimum;
        const char* message;
    };
    const Case cases[] = {
        {202104, 30, 27, false, "La tasa máxima es 27% se modificara la tasa sugerida a : 27"},
        {202104, 27, 27, false, ""},
        {201507, 25, 22.5, false, "La tasa máxima es 22,5% se modificara la tasa sugerida a : 22,5"},
        {201605, 30, 24, false, "La tasa máxima es 24% se modificara la tasa sugerida a : 24"},
        {201105, 21, 20, false, "La tasa máxima es 20%. se modificara la tasa sugerida a : 20"},
        {202104, 26, 25.5, true, "La tasa máxima es 25,5 %. se modificara la tasa sugerida a : 25,5"},
        {202104, 25, 25, true, ""},
        {201605, 30, 24, true, "La tasa máxima es 24 %. se modificara la tasa sugerida a : 24"},
        // The edges of the ranges: the regime's rate of the period's year from 201804 on, the
        // 2012 split between 18.5 and 20, and no cap but 100 in 201201 to 201203 and before 2011.
        {201803, 26, 25.5, false, "La tasa máxima es 25,5% se modificara la tasa sugerida a : 25,5"},
        {201804, 26, 26, false, ""},
        {201208, 19, 18.5, false, "La tasa máxima es 18.5% se modificara la tasa sugerida a : 18,5"},
        {201209, 21, 20, false, "La tasa máxima es 20%. se modificara la tasa sugerida a : 20"},
        {201203, 30, 30, false, ""},
        {201012, 120, 100, false, "La tasa máxima es 100%. se modificara la tasa sugerida a : 100"},
        {201504, 23, 22.5, true, "La tasa máxima es 22,5 %. se modificara la tasa sugerida a : 22,5"},
        {201212, 19, 18.5, true, "La tasa máxima es 18.5%. se modificara la tasa sugerida a : 18,5"},
        {201203, 30, 30, true, ""},
    };
    // The rates in the messages follow the regional settings, so 22.5 reads "22,5". Some fixed
    // texts keep "18.5%" with a point, which is why both forms occur.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        const auto r = c.minimum ? vt::f29::capMinPpmRate(c.period, c.t) : vt::f29::capPpmRate(c.period, c.t);
        EXPECT_DOUBLE_EQ(r.rate, c.kept);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_FALSE(r.refused);
    }
    // A rate of 0.05 is refused by both checks instead of being raised to some minimum.
    EXPECT_TRUE(vt::f29::capPpmRate(200905, 0.05).refused);
    EXPECT_TRUE(vt::f29::capMinPpmRate(201203, 0.05).refused);
    // Only the PPM rate from 201804 on is recomputed before its check.
    EXPECT_TRUE(vt::f29::capPpmRate(201804, 1).recomputeFirst);
    EXPECT_FALSE(vt::f29::capPpmRate(201803, 1).recomputeFirst);
    EXPECT_FALSE(vt::f29::capMinPpmRate(202104, 1).recomputeFirst);
}

TEST(PpmRate, WindowSavesTheYearAndTheMonth)
{
    F29Taxpayer t;
    // Without economic parameters the months are updated by a factor of 1, which keeps the sums
    // below easy to follow.
    gTablaParametros = {};
    t.openPeriod(4, 2021);
    // The detail window opens as a modal dialog, so its handler is set beforehand. It has the
    // dialog show the figures left in gDetalleTasaPPM.
    t.messages().onModal([](QDialog& d) {
        if (auto* det = qobject_cast<Detppm*>(&d))
            det->MuestraDetallePPM();
    });
    gCodigoF29 = 115;
    {
        ppm w;
        // Working in April 2021, the window collects the months of the year before.
        EXPECT_EQ(w.findChild<QLabel*>("ATC")->text(), "2020");
        EXPECT_EQ(w.findChild<QLabel*>("lblPeriodo")->text(), "Tasa PPM Sugerida desde Abril 2021 hasta Marzo 2022");
        EXPECT_FALSE(w.findChild<QWidget*>("Frame1")->isVisibleTo(&w));
        // No row and no inputs: the suggestion is 0 with 2 decimals and the indicator is stored False.
        EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_PPM0 WHERE f29PPMAnio = '2021'").toInt(), 1);
        EXPECT_EQ(t.scalar("SELECT f29PPMIndica FROM F29_PPM0").toInt(), 0);
        // Twelve months of 1,000,000 at rate 1 give a total of 12,000,000 and an average rate of
        // 1.
        for (int i = 1; i <= 12; ++i) {
            w.findChild<QLineEdit*>(QString("PPMHist(%1)").arg(i))->setText("1000000");
            w.findChild<QLineEdit*>(QString("Tasa(%1)").arg(i))->setText("1");
        }
        w.findChild<QLineEdit*>("Base")->setText("100000000"); // tax 27,000,000
        // The half in 2.25 goes up to 2.3 here, whereas the amounts fetched from earlier
        // declarations send an exact half to the even neighbour.
        w.CalculaTasaSugerida();
        // A = 12,000,000 (factors 1 without IPC), B = 1, F = 125, G = 1: 1 + 1.25 = 2.25 -> 2.3
        EXPECT_DOUBLE_EQ(w.valor(w.findChild<QLineEdit*>("TasaSugerida")), 2.3);
        // Opens the detail view, which the modal handler answers, and leaves the figures of the
        // computation in the global record.
        w.navegarTasaSugerida();
        EXPECT_EQ(gDetalleTasaPPM.Impuesto, 27000000);
        EXPECT_EQ(gDetalleTasaPPM.Factor, 1);
        ASSERT_TRUE(w.aceptar());
    }
    vt::db::Error err;
    // The row of the year is read back from the PPM database, not from the window. It is stored
    // under 2020, the year of the amounts, while the month's rate goes to PPM_04.
    auto rs = vt::f29::ppmDatabase().openRecordset("SELECT * FROM TASVARPPM", err);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("ANIO").toInt(), 2020);
    EXPECT_EQ(rs.value("PPMMAR").toDouble(), 1000000);
    EXPECT_DOUBLE_EQ(rs.value("TASAFINAL").toDouble(), 2.3);
    EXPECT_EQ(rs.value("Base").toDouble(), 100000000);
    rs.close();
    EXPECT_EQ(t.scalar("SELECT INGUSR FROM PPM_04").toInt(), 1);
    EXPECT_DOUBLE_EQ(t.scalar("SELECT CalcTasaPPM FROM PPM_04").toDouble(), 2.3);

    // The minimum-rate window reads the shared row and writes TM_SUG of the month record.
    {
        gCodigoF29 = 542;
        ppmMin w;
        w.cTasaOK = "1,5";
        // The base was typed in the other window, so finding it here shows that both use the same
        // stored row.
        EXPECT_EQ(w.valor(w.findChild<QLineEdit*>("Base")), 100000000);
        // 30 is above the cap, so accepting stores the capped rate and not the typed one.
        w.findChild<QLineEdit*>("TasaSugerida")->setText("30");
        ASSERT_TRUE(w.aceptar());
    }
    EXPECT_EQ(t.scalar("SELECT TM_SUG FROM F29_04").toDouble(), 25); // regime 0: 0.25 of 2017
}

TEST(PpmTables, JanuaryCarryReadsThePreviousYearWithoutChangingIt)
{
    F29Taxpayer t;
    // The 2020 database with a December table that lacks CalcTasaPPM.
    t.openPeriod(12, 2020);
    // The three decimals are deliberate: the carry stores 0.257 as 0.26.
    t.exec("INSERT INTO PPM_12 (TasaPPM) VALUES (0.257)");
    const QString previous = t.folder() + "TOLF2920.mdb";
    // Recordset and aliases are closed first, so that the file can be altered through a separate
    // connection.
    gRsF29.close();
    vt::db::Error err;
    vt::f29::f29AliasManager().closeAll();
    {
        vt::db::Database db;
        ASSERT_TRUE(db.open(previous, err));
        // December now has a table without CalcTasaPPM, so the carry has to manage with the column
        // missing.
        ASSERT_TRUE(db.execute("ALTER TABLE PPM_12 DROP COLUMN CalcTasaPPM", err)) << err.text.toStdString();
    }
    // With the file read-only, an attempt to add the column to it would fail.
    QFile::setPermissions(previous, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    t.openPeriod(1, 2021);
    EXPECT_DOUBLE_EQ(t.scalar("SELECT tasaPPM FROM PPM_00").toDouble(), 0.26);
    // The missing column counts as 0.
    EXPECT_DOUBLE_EQ(t.scalar("SELECT CalcTasaPPM FROM PPM_00").toDouble(), 0);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join("|").toStdString();
    {
        vt::db::Database db;
        ASSERT_TRUE(db.open(previous, err, vt::db::OpenOptions{true, 5000}));
        // The column is still absent, so the carry read the table as it was.
        EXPECT_FALSE(db.columnExists("PPM_12", "CalcTasaPPM"));
    }
    // Opening another month leaves PPM_00 alone; a second January opening updates it.
    QFile::setPermissions(previous, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A figure the carry would not produce shows whether the row was touched.
    t.exec("UPDATE PPM_00 SET tasaPPM = 5");
    // Only the working month changes; the same 2021 database stays open.
    gMesTrabajo = 2;
    EXPECT_EQ(fncModTablaPPM(), 0);
    EXPECT_EQ(t.scalar("SELECT tasaPPM FROM PPM_00").toDouble(), 5);
    gMesTrabajo = 1;
    EXPECT_EQ(fncModTablaPPM(), 0);
    // January takes the rate from December again, so a change made by hand in PPM_00 does not
    // last. The row is updated, not added a second time.
    EXPECT_DOUBLE_EQ(t.scalar("SELECT tasaPPM FROM PPM_00").toDouble(), 0.26);
    EXPECT_EQ(t.scalar("SELECT count(*) FROM PPM_00").toInt(), 1);

    // Without the previous year's file an existing row goes to 0.
    gRsF29.close();
    // The previous year's file may still be open under an alias, so the aliases are closed before
    // it is removed.
    vt::f29::f29AliasManager().closeAll();
    QFile::remove(previous);
    t.openPeriod(1, 2021);
    EXPECT_EQ(t.scalar("SELECT tasaPPM FROM PPM_00").toDouble(), 0);
}

TEST(PpmTables, AdjustmentColumnsAndIndicator)
{
    F29Taxpayer t;
    t.openPeriod(9, 2014);
    // The adjustment columns begin with October 2014; September is the last month without them.
    EXPECT_FALSE(ExisteCampoTablaF29("PPM_09", "ppmAjuste"));
    gRsF29.close();
    t.openPeriod(10, 2014);
    EXPECT_TRUE(ExisteCampoTablaF29("PPM_10", "ppmAjuste"));
    EXPECT_FALSE(ExisteCampoTablaF29("PPM_10", "PPMAJUSTE")); // exact names
    double numErr = 0;
    auto rs = TraerAjustePPM(numErr);
    EXPECT_EQ(numErr, 0);
    EXPECT_TRUE(rs.isOpen());
    // Storing the same year twice leaves one row, and the later value replaces the earlier.
    GrabarIndicadorPPM0("2014", true);
    GrabarIndicadorPPM0("2014", false);
    EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_PPM0").toInt(), 1);
    auto ind = TraerIndicadorPPM0("2014", numErr);
    ASSERT_FALSE(ind.eof());
    EXPECT_EQ(ind.value("f29PPMIndica").toInt(), 0);
}

// The PPM-zero indicator stored while another program writes the year's Form 29 file: the year's first
// indicator and one there already are each refused with one box naming the file, and the indicator
// stays as it was.
TEST(PpmTables, AnIndicatorAnotherProgramRefusedNamesTheFileOnce)
{
    F29Taxpayer t;
    t.openPeriod(10, 2021);
    struct Case {
        const char* name;
        bool there; // a row of the year stored before
    };
    for (const Case c : {Case{"the year's first", false}, Case{"one there already", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same database, so the table is emptied before each one.
        t.exec("DELETE FROM F29_PPM0");
        if (c.there)
            t.exec("INSERT INTO F29_PPM0 (f29PPMAnio, f29PPMIndica) VALUES ('2021', 0)");
        t.messages().clear();
        {
            // The other process takes the write lock, which makes the indicator's write fail. It
            // is released at the end of the block, before the rows are counted.
            vt::test::HeldByAnotherProcess other(vt::f29::f29Database().path(), "BEGIN IMMEDIATE");
            ASSERT_TRUE(other.held());
            GrabarIndicadorPPM0("2021", true);
        }
        // The whole list is compared, so a second box about the same refusal would fail the test
        // too.
        EXPECT_EQ(t.messages().boxTexts(),
                  QStringList{QStringLiteral("No se pudo grabar TOLF2921.mdb: otro programa lo tiene en uso.")});
        EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_PPM0").toInt(), c.there ? 1 : 0);
        // The refused value was true, so no row may hold anything but 0.
        EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_PPM0 WHERE f29PPMIndica <> 0").toInt(), 0);
    }
}

TEST(PpmInputs, FetchFromEarlierFormsAndTheForm22Archive)
{
    F29Taxpayer t;
    gTablaParametros = {};
    // The commercial year 2020 of working period 202104: its Form 29 database and Form 22 of 2021.
    t.openPeriod(6, 2020);
    for (int m = 1; m <= 12; ++m) {
        t.exec(QString("DELETE FROM F29_%1").arg(vt::f29::twoDigitMonth(m)));
        // July has a table but no row, and its amount must come out as 0 rather than repeat
        // June's.
        if (m == 7)
            continue; // a month without its row
        // At rate 1 the base gives 1000.5 in January and 1001.5 in February, stored as 1000 and
        // 1002. March adds 300 from ndc68: 1300.5 becomes 1300. The 999 in ndc62 takes no part
        // from 2016 on, so it would show if it were added.
        t.exec(
            QString("INSERT INTO F29_%1 (ndc115, ndc563, ndc68, ndc62, ndc123, TASAMIN) VALUES (1, ?, ?, 999, ?, 0.5)")
                .arg(vt::f29::twoDigitMonth(m)),
            {m == 1   ? 100050.0
             : m == 2 ? 100150.0
                      : 100050.0,
             m == 3 ? 300.0 : 0.0, 10.0 * m});
    }
    gRsF29.close();
    vt::f29::f29AliasManager().closeAll();

    // Form 22 is filed a year later, so the figures of 2020 are in the folder of 2021.
    const QString f22 = t.folder() + "FORM2221";
    QDir().mkpath(f22);
    ASSERT_EQ(vt::dbf::Engine::createTable(f22 + "/FORM22.DBF",
                                           {{"TIDU34", 'N', 15, 0}, {"contrib34", 'N', 15, 0}, {"TIDU35", 'N', 15, 0}}),
              vt::dbf::Status::Ok);
    {
        auto& e = vt::dbf::engine();
        const int16_t h = e.use(f22 + "/FORM22.DBF", "X", vt::dbf::kModeExclusive);
        ASSERT_GE(h, 1);
        e.appendBlank();
        e.put("TIDU34", 50000000);
        e.put("contrib34", 1000);
        e.put("TIDU35", 2000);
        e.close();
    }
    period(4, 2021);
    ObtenerDatosPPM();
    EXPECT_EQ(gDatosPPM[1].MontoPPM, 1000); // 1000.5 to the even neighbour
    EXPECT_EQ(gDatosPPM[2].MontoPPM, 1002);
    EXPECT_EQ(gDatosPPM[3].MontoPPM, 1300); // 1300.5 to the even neighbour
    EXPECT_EQ(gDatosPPM[7].MontoPPM, 0);
    EXPECT_EQ(gDatosPPM[5].TasaMes, 1);
    // The Form 22 figures belong to the year and are kept in the first month's entry only; the
    // second stays at 0.
    EXPECT_EQ(gDatosPPM[1].BaseF22, 50000000);
    EXPECT_EQ(gDatosPPM[1].ContribucionesF22, 1000);
    EXPECT_EQ(gDatosPPM[2].BaseF22, 0);

    ObtenerDatosPPMMin();
    // The minimum rate has sources of its own: ndc123 for the amount, 40 in April, TASAMIN for the
    // rate and TIDU35 for the contributions.
    EXPECT_EQ(gDatosPPMMin[4].MontoPPM, 40);
    EXPECT_EQ(gDatosPPMMin[4].TasaMes, 0.5);
    EXPECT_EQ(gDatosPPMMin[1].ContribucionesF22, 2000);

    // Before 201601 the amount is ndc62 + ndc68.
    period(12, 2015);
    gAnoTrabajo = 2021;
    gMesTrabajo = 4;
    // The Form 22 folder kept packed: read through its archive, then packed back.
    ASSERT_EQ(vt::zip::packFolder(f22, f22 + ".TAR"), 0);
    // With the folder gone, the figures can come only from the archive.
    QDir(f22).removeRecursively();
    ObtenerDatosPPM();
    EXPECT_EQ(gDatosPPM[1].BaseF22, 50000000);
    EXPECT_TRUE(QFile::exists(f22 + ".TAR"));

    // No database of the commercial year: a message, the months 0, Form 22 still read.
    period(4, 2023);
    ObtenerDatosPPM();
    ASSERT_FALSE(t.messages().boxTexts().isEmpty());
    EXPECT_EQ(t.messages().boxTexts().back(), "No extiste esta información para el año 2022 ");
    EXPECT_EQ(gDatosPPM[1].MontoPPM, 0);
    // The boxes shown so far are counted, because the minimum-rate fetch must not add one for the
    // same missing year.
    const int before = static_cast<int>(t.messages().boxTexts().size());
    ObtenerDatosPPMMin();
    EXPECT_EQ(t.messages().boxTexts().size(), before); // silent
}

TEST(PpmRate, DetailViewShowsTheStoredFigures)
{
    F29Taxpayer t;
    t.openPeriod(4, 2021);
    // The figures are set by hand, so the view is tested without a computation.
    gDetalleTasaPPM = {20000000, 50000000, 1.5, 13500000, 0, 20, -1, 1.2};
    gCodigoF29 = 115;
    Detppm d;
    d.cTasaOK = "1.2";
    // The labels and formulas keep their accents.
    QStringList texts;
    // Labels and group titles go into one list, since the texts looked for may stand in either.
    for (auto* l : d.findChildren<QLabel*>())
        texts << l->text();
    for (auto* g : d.findChildren<QGroupBox*>())
        texts << g->title();
    for (const char* text : {"Variación Porcentual de Aumento o Disminución :", "Factor (de Aumento o Disminución) :",
                             "Determinación de Factor de Aumento o Disminución", "([D] - [E]) - [A]",
                             "Si [A] > [D] - [E], entonces Factor = (1)", "[G] * [F] * [B]"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    {
        // English settings write a decimal point, so the rate reads "1.2" instead of "1,2".
        vt::locale::ScopedRegionalSettings english(vt::locale::RegionalSettings::english());
        d.MuestraDetallePPM();
        // The percentage in the label fits the stored figures: 13,500,000 is 27 % of 50,000,000.
        EXPECT_EQ(d.findChild<QLabel*>("lblDetPPM(10)")->text(), "27% de [C]");
        EXPECT_EQ(d.texto("Factor"), "-1");
        EXPECT_EQ(d.texto("TasaSugerida"), "1.2");
        EXPECT_EQ(d.texto("TotLin"), "1.2"); // the opener's text of the same rate
        EXPECT_EQ(d.findChild<QLabel*>("Linea")->text(), QString::fromUtf8("Estamos en la línea 60"));
    }
    // With another code the line total is the caller's text, shown unchanged down to its trailing
    // blank.
    gCodigoF29 = 100;
    gMontoLineaF29 = "5 ";
    d.MuestraDetallePPM();
    EXPECT_EQ(d.texto("TotLin"), "5 ");
}

TEST(PpmInputs, CommercialYear2004ReadsBothGenerations)
{
    F29Taxpayer t;
    gTablaParametros = {};
    vt::db::Error err;
    {
        vt::db::Database older;
        ASSERT_TRUE(vt::db::Database::createFile(t.folder() + "TOLAF2904.MDB", err));
        ASSERT_TRUE(older.open(t.folder() + "TOLAF2904.MDB", err));
        // The older database holds January to August and the newer one September to December, so
        // the fetch has to join two sets of tables and column names.
        for (int m = 1; m <= 8; ++m) {
            ASSERT_TRUE(vt::f29::createOldForm29Table(older, m, err)) << err.text.toStdString();
            // The amounts grow with the month, 100 × m and 7 × m, so a month read from the wrong
            // table shows.
            ASSERT_TRUE(
                older.execute(QString("INSERT INTO FORM29_%1 (TIDU78, TIDU75, TIDU88, TASAL44) VALUES (?, 1, ?, 0.3)")
                                  .arg(vt::f29::twoDigitMonth(m)),
                              {100.0 * m, 7.0 * m}, err));
        }
        ASSERT_TRUE(vt::f29::createF29Template(t.folder() + "TOLF2904.mdb", err));
        vt::db::Database newer;
        ASSERT_TRUE(newer.open(t.folder() + "TOLF2904.mdb", err));
        for (int m = 9; m <= 12; ++m)
            ASSERT_TRUE(newer.execute(
                QString("INSERT INTO F29_%1 (ndc62, ndc68, ndc115, ndc123, TASAMIN) VALUES (10, 1, 2, 5, 0.4)")
                    .arg(vt::f29::twoDigitMonth(m)),
                err));
    }
    // Working in 2005 makes 2004 the year that is read.
    period(4, 2005);
    ObtenerDatosPPM();
    EXPECT_EQ(gDatosPPM[1].MontoPPM, 100);
    EXPECT_EQ(gDatosPPM[8].MontoPPM, 800);
    EXPECT_EQ(gDatosPPM[8].TasaMes, 1);
    // Before 2016 the amount is the sum of ndc62 and ndc68, 10 + 1.
    EXPECT_EQ(gDatosPPM[9].MontoPPM, 11);
    EXPECT_EQ(gDatosPPM[12].TasaMes, 2);
    ObtenerDatosPPMMin();
    // For the minimum rate the older tables give TIDU88, 7 × 3 = 21 in March, and the rate in
    // TASAL44.
    EXPECT_EQ(gDatosPPMMin[3].MontoPPM, 21);
    EXPECT_DOUBLE_EQ(gDatosPPMMin[3].TasaMes, 0.3);
    EXPECT_EQ(gDatosPPMMin[10].MontoPPM, 5);
    // Commercial year 2003: nothing read, no message.
    period(4, 2004);
    ObtenerDatosPPM();
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(gDatosPPM[m].MontoPPM, 0);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());
}

TEST(PpmRate, WindowFieldsRefuseBadInput)
{
    F29Taxpayer t;
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    t.openPeriod(4, 2021);
    ppm w;
    auto* hist = w.findChild<QLineEdit*>("PPMHist(1)");
    auto* contrib = w.findChild<QLineEdit*>("Contribuciones");
    struct Case {
        QLineEdit* field;
        QString text;
        QString message;
        int decimals;
        double min;
    };
    // The cases run through the separate refusals: decimals where none are allowed, text, too many
    // digits, and a negative amount where the minimum is 0.
    const Case cases[] = {
        {hist, "1,5", "El ingreso debe ser número entero........?", 0, -999999999999.0},
        {hist, "abc", "El ingreso debe ser numérico.", 0, -999999999999.0},
        {hist, "9999999999999", "El ingreso supera el máximo permitido.", 0, -999999999999.0},
        {contrib, "-5", "El Monto debe ser Positivo.", 0, 0},
        // A point that groups nothing is no thousands point: never a rate of 25.
        {w.findChild<QLineEdit*>("Tasa(1)"), "0.25", "El ingreso debe ser numérico.", 2, -999999999999.0},
    };
    // A refused text leaves one message and puts the field back to "0", so bad input cannot reach
    // the computation.
    for (const Case& c : cases) {
        c.field->setText(c.text);
        EXPECT_FALSE(
            w.revisaCampo(c.field, c.decimals, c.min, 999999999999.0,
                          c.field == hist ? QString("El ingreso debe ser número entero........?") : QString()));
        EXPECT_EQ(t.messages().boxTexts().back(), c.message);
        EXPECT_EQ(c.field->text(), "0");
    }
    // A point before three digits is a thousands point in Chilean settings, so this is 1500 and
    // not one and a half.
    hist->setText("1.500");
    EXPECT_TRUE(w.revisaCampo(hist, 0, -1, 999999999999.0));
    EXPECT_EQ(w.valor(hist), 1500);

    // Leaving a month's PPM with decimals: each window words the message its own way.
    hist->setText("1,5");
    // Setting the text from code does not emit editingFinished, so the signal is sent by hand.
    emit hist->editingFinished();
    EXPECT_EQ(t.messages().boxTexts().back(), "El ingreso debe ser número entero........?");
    ppmMin m;
    auto* histMin = m.findChild<QLineEdit*>("PPMHist(1)");
    histMin->setText("1,5");
    emit histMin->editingFinished();
    EXPECT_EQ(t.messages().boxTexts().back(), "El ingreso debe ser número entero.");
    EXPECT_EQ(histMin->text(), "0");
}

namespace {

// "Obtener" while another program holds the earlier year's Form 29 file reads nothing: one box names
// the file and the boxes keep what they showed, so "Aceptar" stores no 0 read from a hold. Free,
// the same fetch brings the declarations' figures.
TEST(PpmInputs, AFetchAnotherProgramHeldKeepsTheBoxes)
{
    F29Taxpayer t;
    gTablaParametros = {};
    t.openPeriod(6, 2020);
    t.exec("DELETE FROM F29_01");
    // Free, the fetch would give 1 % of 100,000 for January, so 777 in the box can only be the old
    // text.
    t.exec("INSERT INTO F29_01 (ndc115, ndc563, ndc68, ndc62, ndc123, TASAMIN) VALUES (1, 100000, 0, 999, 10, 0.5)");
    // The test's own connections must be closed, or the other process could not take its exclusive
    // hold.
    gRsF29.close();
    vt::f29::f29AliasManager().closeAll();
    period(4, 2021);
    gCodigoF29 = 115;
    ppm w;
    auto* enero = w.findChild<QLineEdit*>("PPMHist(1)");
    enero->setText("777");
    t.messages().clear();
    {
        vt::test::HeldByAnotherProcess other(t.folder() + "TOLF2920.mdb", "BEGIN EXCLUSIVE");
        ASSERT_TRUE(other.held());
        // Fetching asks a question first, so the answer is queued before the call.
        t.messages().queueAnswer(vt::msg::Answer::Yes);
        w.obtenerDatos();
    }
    EXPECT_EQ(enero->text(), "777");
    EXPECT_EQ(t.messages().boxTexts().back(), "No se pudo leer TOLF2920.mdb: otro programa lo tiene en uso.")
        << t.messages().boxTexts().join('|').toStdString();
    // The first answer was used up by the held fetch, so the second needs its own.
    t.messages().queueAnswer(vt::msg::Answer::Yes);
    w.obtenerDatos();
    EXPECT_NE(enero->text(), "777");
}

} // namespace

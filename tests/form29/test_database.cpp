// The yearly Form 29 database: creation from the template, the table-ensuring steps of each
// opening (idempotent), the blank month record and its Null clean-up.

#include "tests/form29/F29Fixture.h"

#include "admin/TaxValues.h"
#include "books/store/BooksSession.h"
#include "form29/CodeStore.h"
#include "form29/MonthExtras.h"
#include "form29/MonthRecord.h"
#include "platform/db/Recordset.h"
#include "platform/fs/Files.h"
#include "platform/locale/Locale.h"

#include <QFile>
#include <QSet>

#include <map>

using vt::test::F29Taxpayer;

namespace {

// QVariant::toInt answers 0 for a Null, so an expected 0 does not by itself show that a value was
// there.
int count(F29Taxpayer& t, const QString& sql, const QVariantList& params = {}) { return t.scalar(sql, params).toInt(); }

} // namespace

TEST(Form29Database, TemplateHoldsEveryMonthTableAndEachDetailIndexNameOnce)
{
    F29Taxpayer t;
    t.openPeriod(3, 2021);
    EXPECT_TRUE(QFile::exists(t.path("NEW/TOLF29.mdb")));
    EXPECT_TRUE(vt::fs::isFile(t.folder() + "TolCier.dbf"));
    EXPECT_TRUE(vt::fs::isFile(t.folder() + "TolCi_01.idx"));
    EXPECT_TRUE(vt::fs::isFile(t.folder() + "PPM_MIN.MDB"));

    vt::db::Error err;
    const QStringList tables = vt::f29::f29Database().tables(err);
    int deta = 0;
    for (const QString& name : tables)
        if (name.startsWith("DETA"))
            ++deta;
    EXPECT_EQ(deta, 108);
    for (int m = 1; m <= 12; ++m)
        for (const char* base : {"F29_", "PPM_", "COMDATA_"})
            EXPECT_TRUE(tables.contains(QLatin1String(base) + vt::f29::twoDigitMonth(m))) << base << m;

    QSet<QString> indexNames;
    auto rs = vt::f29::f29Database().openRecordset(
        "SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND tbl_name LIKE 'DETA%'", err);
    // The set drops repeated names while the counter takes every index. With 168 indexes counted
    // and DETA1 to DETA168 all found in the set, no number is used twice and none is missing.
    int indexes = 0;
    while (!rs.eof()) {
        // Index names are stored as table.index.
        indexNames.insert(rs.value(0).toString().section('.', 1).toUpper());
        ++indexes;
        rs.moveNext();
    }
    EXPECT_EQ(indexes, 168);
    for (int i = 1; i <= 168; ++i)
        EXPECT_TRUE(indexNames.contains(QString("DETA%1").arg(i))) << i;
    // Month 10 of the employees' detail: TIPO is DETA166, COR is DETA55.
    EXPECT_EQ(vt::f29::detailIndexNumber(2, "TIPO", 10), 166);
    EXPECT_EQ(vt::f29::detailIndexNumber(2, "COR", 10), 55);
    EXPECT_EQ(t.scalar("SELECT tbl_name FROM sqlite_master WHERE name LIKE '%.DETA166'").toString(), "DETA2_10");
    // March was opened, so finding the column in April's table shows that it does not depend on
    // opening the month.
    EXPECT_TRUE(vt::f29::f29Database().columnExists("DETA9_04", "EmbExtra"));
}

TEST(Form29Database, ReopeningTheSamePeriodChangesNothing)
{
    F29Taxpayer t;
    t.openPeriod(9, 2021);
    // Values unlike those of a fresh opening go in first. If a later opening put its defaults
    // back, code 752 would lose its 12 and ndc504 its 777.
    t.exec("UPDATE F29_child_1 SET f29Valor = 12 WHERE f29Mes = '09' AND f29Codigo = '752'");
    t.exec("UPDATE F29_09 SET ndc504 = 777");
    // The yearly file is never replaced.
    ASSERT_TRUE(vt::f29::copyTaxpayerTemplates(2021));
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::openF29Period(err));
    // The second call runs on a database the first has just completed, so a step that adds rows
    // without looking would show in the counts below.
    ASSERT_TRUE(vt::f29::openF29Period(err));

    EXPECT_EQ(count(t, "SELECT count(*) FROM F29_09"), 1);
    EXPECT_EQ(t.scalar("SELECT ndc504 FROM F29_09").toDouble(), 777);
    EXPECT_EQ(count(t, "SELECT count(*) FROM F29_child_1 WHERE f29Mes = '09'"), 4);
    EXPECT_EQ(t.scalar("SELECT f29Valor FROM F29_child_1 WHERE f29Codigo = '752'").toDouble(), 12);
    EXPECT_EQ(count(t, "SELECT count(*) FROM F29_Linea_Codigo"), 207);
    EXPECT_EQ(count(t, "SELECT count(*) FROM F29_PPM0"), 0);
    EXPECT_TRUE(vt::f29::f29Database().tableExists("COD156"));
    for (int k = 5; k <= 9; ++k)
        EXPECT_TRUE(vt::f29::f29Database().columnExists("L36COD544", QString("TRAMO%1").arg(k)));
    // The five ALTERs of a full table fail; the last-error pair keeps the TRAMO9 one.
    EXPECT_NE(gNumErrBD, 0);
    // Both openings answered true with this error left behind, so a non-zero gNumErrBD here does
    // not mean that the opening failed.
    EXPECT_TRUE(gDesErrBD.contains("TRAMO9", Qt::CaseInsensitive)) << gDesErrBD.toStdString();
    EXPECT_TRUE(vt::f29::f29Database().columnExists("PPM_09", "ppmAjuste"));
    EXPECT_EQ(t.scalar("SELECT ppmAjuste FROM PPM_09").isNull(), true); // no PPM row yet
}

TEST(Form29Database, YearlyTablesFollowThePeriod)
{
    struct Case {
        int month, year;
        bool cod156, l36, child;
    };
    // Neighbouring periods stand on both sides of a limit: L36COD544 appears from 200907 (June
    // 2009 no, July yes) and F29_child_1 from 201410. January 2022 has a lower month number than
    // June 2021 and still gets COD156, so year and month must be compared together.
    const Case cases[] = {
        {6, 2021, false, true, true},   {9, 2021, true, true, true},   {1, 2022, true, true, true},
        {6, 2009, false, false, false}, {7, 2009, false, true, false}, {9, 2014, false, true, false},
        {10, 2014, false, true, true},
    };
    for (const Case& c : cases) {
        F29Taxpayer t;
        t.openPeriod(c.month, c.year);
        SCOPED_TRACE(QString("%1/%2").arg(c.month).arg(c.year).toStdString());
        EXPECT_EQ(vt::f29::f29Database().tableExists("COD156"), c.cod156);
        EXPECT_EQ(vt::f29::f29Database().tableExists("L36COD544"), c.l36);
        EXPECT_EQ(ExisteTablaF29("F29_child_1"), c.child);
        EXPECT_TRUE(vt::f29::f29Database().tableExists("F29_PPM0"));
    }
}

TEST(Form29Database, OlderBracketTableIsWidenedKeepingItsRows)
{
    F29Taxpayer t;
    t.openPeriod(6, 2009); // before 200907: the table is not made
    t.exec("CREATE TABLE L36COD544 (AGNO INTEGER, MES INTEGER, TRAMO1 DOUBLE, TRAMO2 DOUBLE ,TRAMO3 DOUBLE,TRAMO4 "
           "DOUBLE,SUMA DOUBLE, MUESTRA544A DOUBLE)");
    t.exec("INSERT INTO L36COD544 (AGNO, MES, TRAMO1) VALUES (2009, 6, 55)");
    // Moving the month to 200907, the first period that uses the table, and calling the step
    // directly leaves the rest of the opening out of this check.
    gMesTrabajo = 7;
    AseguraTablaL36COD544();
    EXPECT_EQ(t.scalar("SELECT TRAMO1 FROM L36COD544").toDouble(), 55);
    EXPECT_TRUE(t.scalar("SELECT TRAMO9 FROM L36COD544").isNull());
}

// Every column of the blank record's list holds its blank value; the UTM columns the given ones.
void expectBlankRecord(const vt::db::Recordset& rs, double utmMes, double utmSiguiente,
                       const std::map<QString, double>& salvo = {})
{
    CargaNombresCamposF29();
    for (int i = 1; i <= vt::f29::kF29FieldCount; ++i) {
        const QString name = gNombresCamposF29[i];
        const QVariant v = rs.value(name);
        // The branches go from the particular to the general: a caller's exception wins, then the
        // columns with a blank value of their own, and the rest follow the text or number rule.
        // TotRetiros starts at -1 and ESTADO at the text 0, while the other text columns hold one
        // space, not empty text.
        if (salvo.count(name))
            EXPECT_EQ(v.toDouble(), salvo.at(name)) << name.toStdString();
        else if (name == "UtmAnt_gmesdeclara")
            EXPECT_EQ(v.toDouble(), utmMes);
        else if (name == "UtmAct_gmesdeclaraMASuno")
            EXPECT_EQ(v.toDouble(), utmSiguiente);
        else if (name == "TotRetiros")
            EXPECT_EQ(v.toDouble(), -1);
        else if (name == "ESTADO")
            EXPECT_EQ(v.toString(), "0");
        else if (vt::f29::isF29TextField(i))
            EXPECT_EQ(v.toString(), " ") << name.toStdString();
        else
            EXPECT_EQ(v, QVariant(0.0)) << name.toStdString();
    }
}

TEST(Form29Database, NewMonthGetsTheBlankRecord)
{
    F29Taxpayer t;
    // Only April's entry is filled, and before the opening, which writes the record. The next
    // month's 51200 must then come from gUtmMesSiguiente, as gUtmMes[5] is 0.
    gUtmMes.fill(0);
    gUtmMes[4] = 51000;
    gUtmMesSiguiente = 51200;
    t.openPeriod(4, 2021);
    ASSERT_FALSE(gRsF29.eof());
    expectBlankRecord(gRsF29, 51000, 51200);
    // Columns outside the list keep the table default.
    EXPECT_TRUE(gRsF29.value("TM_ING").isNull());
}

// The row the month close adds for the next month (the code-724 carry) is that month's whole
// blank record with the carry in it, and the next opening takes it as it is.
TEST(Form29Database, TheCloseAddsTheNextMonthAsAWholeBlankRecord)
{
    F29Taxpayer t;
    gUtmMes.fill(0);
    gUtmMes[5] = 51000;
    gUtmMes[6] = 51200;
    gUtmMes[7] = 51400;
    // While May is closed, gUtmMesSiguiente is June's value. June's record needs June and July, so
    // 51200 and 51400 have to come from entries 6 and 7 of gUtmMes; reusing the May pair would
    // give 51000 and 51200.
    gUtmMesSiguiente = 51200;
    t.openPeriod(5, 2021);
    GrabaCod724Anterior(5500, 5);
    ASSERT_EQ(t.scalar("SELECT count(*) FROM F29_06").toInt(), 1);
    vt::db::Error err;
    auto junio = vt::f29::f29Database().openRecordset("SELECT * FROM F29_06", err);
    ASSERT_FALSE(junio.eof());
    // The exception compares ndc722 as a number, where a Null also reads as 0. ndc724_ANT is not
    // in the blank record's list, so its 5500 is checked on its own.
    expectBlankRecord(junio, 51200, 51400, {{"ndc722", 0}});
    EXPECT_EQ(junio.value("ndc724_ANT").toDouble(), 5500);
    junio.close();

    gUtmMesSiguiente = 51400;
    t.openPeriod(6, 2021);
    // The count stays at 1 only if this opening finds the row left by the close instead of adding
    // another.
    EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_06").toInt(), 1);
    EXPECT_EQ(gRsF29.value("ndc724_ANT").toDouble(), 5500);
}

TEST(Form29Database, NullCleanUpTouchesOnlyNullColumns)
{
    F29Taxpayer t;
    t.openPeriod(5, 2021);
    t.exec("UPDATE F29_05 SET TM_SUG = 5, TM_ING = NULL, AJPOSndc127 = NULL");
    EXPECT_EQ(NulosACeroF29Mes(), 0);
    EXPECT_EQ(t.scalar("SELECT TM_SUG FROM F29_05").toDouble(), 5);
    EXPECT_EQ(t.scalar("SELECT TM_ING FROM F29_05").toDouble(), 0);
    EXPECT_FALSE(t.scalar("SELECT AJPOSndc127 FROM F29_05").isNull());
    EXPECT_EQ(gRsF29.value("TM_ING").toDouble(), 0);
    // A row an earlier release's month close left half empty reads as the blank record it stands
    // for; a figure that holds a value keeps it.
    t.exec("UPDATE F29_05 SET ndc538 = NULL, ndc709 = NULL, TotRetiros = NULL, ndc127 = NULL, ndc502 = 7");
    EXPECT_EQ(NulosACeroF29Mes(), 0);
    // A Null becomes the column's own blank value, not simply 0: TotRetiros goes to -1, the other
    // three to 0, and ndc502 keeps its 7.
    EXPECT_EQ(
        t.scalar("SELECT Cat(ndc538, '/', ndc709, '/', TotRetiros, '/', ndc127, '/', ndc502) FROM F29_05").toString(),
        "0/0/-1/0/7");
    // A month table without rows stays empty.
    gMesTrabajo = 6;
    // June is selected through gMesTrabajo without an opening, so F29_06 has no row; the clean-up
    // fills existing rows and does not add one.
    EXPECT_EQ(NulosACeroF29Mes(), 0);
    EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_06").toInt(), 0);
}

TEST(Form29Database, CurrentAmountOfALine)
{
    F29Taxpayer t;
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    t.openPeriod(5, 2021);
    struct Case {
        QVariant stored;
        QString text;
    };
    // A column's amount is rounded to a whole number, with points between thousands and one
    // trailing space: 1234567.6 gives 1.234.568. A negative and a Null both read as 0.
    const Case cases[] = {{1234567.6, "1.234.568 "}, {-10.0, "0 "}, {QVariant(), "0 "}, {0.0, "0 "}};
    for (const Case& c : cases) {
        t.exec("UPDATE F29_05 SET ndc62 = ?", {c.stored});
        vt::db::Error err;
        gRsF29 = vt::f29::f29Database().openEditable("SELECT * FROM F29_05", err);
        TomaMontoActual("ndc62");
        EXPECT_EQ(gMontoLineaF29, c.text);
    }
    double numErr = 0;
    // A code without a row reads as 0. Amounts from the code store are formatted unlike the column
    // amounts above: -2500 keeps its sign and has no thousands point, and 12.5 keeps its decimal,
    // with a comma.
    TomaMontoActualCodigo("758");
    EXPECT_EQ(gMontoLineaF29, "0 ");
    GrabarCodigoF29("758", -2500, numErr);
    TomaMontoActualCodigo("758");
    EXPECT_EQ(gMontoLineaF29, "-2500 ");
    GrabarCodigoF29("759", 12.5, numErr);
    TomaMontoActualCodigo("759");
    EXPECT_EQ(gMontoLineaF29, "12,5 ");
}

// Widening of the Form 29 database at the period open, on a small Form 29 database of one month.

#include "form29/F29Base.h"
#include "form29/Form29Steps.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"
#include "tests/books/QtPrinting.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a Form 29 database with March as the working month and one row in each March
// table, and points the steps at it through useF29StepsDatabase. The steps then work on this
// manager and alias instead of the period's own Form 29 connection.
class Form29StepsTest : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    vt::db::AliasManager manager;
    int ppmCalls = 0;

    void SetUp() override
    {
        const QString path = install.taxpayerFolder(QStringLiteral("12345678")) + QStringLiteral("/TOLF2921.MDB");
        vt::db::Error err;
        ASSERT_TRUE(vt::db::Database::createFile(path, err));
        ASSERT_TRUE(manager.openAlias(path, QStringLiteral("FORM29"), err));
        // F29_04 is there to show that a neighbouring month is left alone. The March tables get a
        // row so that filling a new column can be told from just adding it.
        for (const char* sql : {"CREATE TABLE F29_03 (ndc91 DOUBLE, ESTADO TEXT(1))",
                                "INSERT INTO F29_03 VALUES (7, '0')", "CREATE TABLE F29_04 (ndc91 DOUBLE)",
                                "CREATE TABLE COMDATA_03 (DOCTOTAFE DOUBLE)", "INSERT INTO COMDATA_03 VALUES (2)",
                                "CREATE TABLE PPM_03 (tasaPPM DOUBLE)", "INSERT INTO PPM_03 VALUES (1.5)",
                                "CREATE TABLE VTADATA_03 (Concepto SHORT)", "INSERT INTO VTADATA_03 VALUES (1)"})
            exec(QString::fromLatin1(sql));
        // Month 3 selects the tables ending in _03. The callback answers 0 and counts its calls in
        // ppmCalls.
        vt::f29::useF29StepsDatabase({&manager, QStringLiteral("FORM29"), 3, [this] {
                                          ++ppmCalls;
                                          return 0;
                                      }});
    }
    // The base holds a pointer to manager and a callback that captures this, so it is taken back
    // before the test object is gone.
    void TearDown() override { vt::f29::useF29StepsDatabase({}); }

    vt::db::Database& db() { return *manager.database(QStringLiteral("FORM29")); }

    void exec(const QString& sql)
    {
        vt::db::Error err;
        ASSERT_TRUE(db().execute(sql, err)) << sql.toStdString() << ": " << err.text.toStdString();
    }

    QString value(const QString& sql)
    {
        vt::db::Error err;
        const QVariant v = db().scalar(sql, {}, err);
        EXPECT_TRUE(err.ok()) << sql.toStdString() << ": " << err.text.toStdString();
        // Null gets a word of its own, so that it cannot be taken for 0 or empty text.
        return v.isNull() ? QStringLiteral("null") : v.toString();
    }

    // The steps in the order the period open runs them.
    std::vector<int> runAll()
    {
        // Collects 23 answers of two kinds. The estado steps and the two Compras steps give 3 when
        // they laid something out and 2 when it was already there. The bool steps give false,
        // stored as 0, when they added columns and true when they found them.
        std::vector<int> out;
        double numErr = 0;
        int estado = 0;
        for (auto step : {CreaTablaIEPD, CreaTablaIVAExport, AgregaCamposRetencionComdata, dbcUpdateTblComData_NCFC,
                          dbcUpdateTblComData_NDFC, AgregaCamposFcoComdata, CreaTablaDETc511Mes}) {
            step(numErr, estado);
            out.push_back(estado);
        }
        for (auto step : {dbcAgregaCamposTasaMin, dbcAgregaCamposCod127, dbcAgregaCamposCod127_LT,
                          dbcNulosACeroCamposF29, dbcAgregaCodigos700a711, dbcAgregaCodigos712a720,
                          dbcAgregaCodigos721a724, dbcAgregaCamposA20326, dbcAgregaCodigos729y730,
                          dbcAgregaCodigos725a737, dbcAgregaCodigos738a745, dbcAgregaCampoB750, dbcAgregaCamposIEPD})
            out.push_back(step() ? 1 : 0);
        out.push_back(dbcAgregaComprasSuper(numErr));
        out.push_back(dbcAgregaComprasInmueble(numErr));
        out.push_back(dbcAgregaCamposPPM() ? 1 : 0);
        return out;
    }
};

TEST_F(Form29StepsTest, OpeningWidensTheMonthOnceAndZeroesTheNewColumns)
{
    // The single 2 of the first run is AgregaCamposFcoComdata: a step before it in the list has
    // already laid out its columns in COMDATA_03.
    const std::vector<int> first = runAll();
    EXPECT_EQ(first, (std::vector<int>{3,           3, 3,        3, 3, 2, 3, /*F29*/ 0, 0, 0,
                                       0,           0, 0,        0, 0, 0, 0, 0,         0, /*IEPD*/ 0,
                                       /*super*/ 3, 3, /*PPM*/ 0}));

    EXPECT_EQ(
        value(QStringLiteral("SELECT Cat(ndc91, '/', TM_SUG, '/', ndc708, '/', ndc721, '/', A20351, '/', b750, '/', "
                             "ndc745) FROM F29_03")),
        QStringLiteral("7/0/0/0/0/0/0"));
    // These four columns are added without a value, unlike the ones above, so code that reads them
    // must expect Null.
    for (const char* stillNull : {"ndc724_ANT", "A20326", "ndc729", "ndc730"})
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM F29_03").arg(QLatin1String(stillNull))), QStringLiteral("null"))
            << stillNull;
    EXPECT_FALSE(db().columnExists(QStringLiteral("F29_04"), QStringLiteral("ndc708")));
    EXPECT_TRUE(db().columnExists(QStringLiteral("COMDATA_03"), QStringLiteral("ndNDFC_CANT")));
    EXPECT_TRUE(db().columnExists(QStringLiteral("COMDATA_03"), QStringLiteral("C_IMP_INMUEBLE")));
    EXPECT_TRUE(db().tableExists(QStringLiteral("DETc511_03")));
    EXPECT_EQ(value(QStringLiteral(
                  "SELECT Cat(tasaPPM, '/', CalcTasaPPM, '/', INGUSR, '/', ppmAjuste, '/', ppmIngreA) FROM PPM_03")),
              QStringLiteral("1.5/0/0/0/0"));
    EXPECT_EQ(ppmCalls, 1);

    // IEPD came without rows: its new columns were added and nothing else happened.
    EXPECT_TRUE(db().columnExists(QStringLiteral("IEPD"), QStringLiteral("VARIABLEPOR")));

    // The next opening of the same month changes nothing.
    exec(QStringLiteral("UPDATE F29_03 SET ndc708 = 12"));
    // Every answer turns to already there, except that of dbcNulosACeroCamposF29, the fourth bool
    // step, which is false in both runs and so does not tell whether anything changed.
    const std::vector<int> second = runAll();
    EXPECT_EQ(second, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1}));
    EXPECT_EQ(value(QStringLiteral("SELECT ndc708 FROM F29_03")), QStringLiteral("12"));
}

TEST_F(Form29StepsTest, StepsCutShortAreCompleted)
{
    // Each group starts with some of its columns in place, as after an opening that stopped
    // halfway. ndc708 and ndc127A then get values, while TM_SUG stays Null.
    exec(QStringLiteral("ALTER TABLE COMDATA_03 ADD COLUMN ndFCO_NORET DOUBLE"));
    exec(QStringLiteral("ALTER TABLE F29_03 ADD COLUMN ndc708 DOUBLE"));
    exec(QStringLiteral("ALTER TABLE F29_03 ADD COLUMN TM_SUG DOUBLE"));
    exec(QStringLiteral("ALTER TABLE F29_03 ADD COLUMN ndc127A DOUBLE"));
    exec(QStringLiteral("UPDATE F29_03 SET ndc708 = 5, ndc127A = 15"));

    double numErr = 0;
    int estado = 0;
    dbcUpdateTblComData_NCFC(numErr, estado);
    EXPECT_EQ(estado, 3);
    EXPECT_TRUE(db().columnExists(QStringLiteral("COMDATA_03"), QStringLiteral("ndNCFC_CANT")));
    // False means that columns were added. Only the new ones are set to 0: ndc708 keeps its 5
    // while ndc709 and ndc707 start at 0.
    EXPECT_FALSE(dbcAgregaCodigos700a711());
    EXPECT_EQ(value(QStringLiteral("SELECT Cat(ndc708, '/', ndc709, '/', ndc707) FROM F29_03")),
              QStringLiteral("5/0/0"));

    // Companion columns that were there with Null become 0; values stay.
    dbcNulosACeroCamposF29();
    EXPECT_EQ(value(QStringLiteral("SELECT Cat(TM_SUG, '/', ndc127A) FROM F29_03")), QStringLiteral("0/15"));
}

TEST_F(Form29StepsTest, OlderMembersLayOutTheirTablesOnce)
{
    exec(QStringLiteral("CREATE TABLE FORM29_03 (TIDU02 DOUBLE)"));
    exec(QStringLiteral("CREATE TABLE DETA9_03 (COR LONG, Emb CHAR(20))"));
    struct Case {
        void (*member)(double&, int&);
        const char* table;
        const char* column;
    };
    // In this order: the AJUSTES_ table is created with oTotAfe, so its own step finds it there.
    const Case cases[] = {
        {CreaTablaTOLMARMes, "TOLMAR_03", "L25C42VTA"},  {CreaTablaAjustesMes, "AJUSTES_03", "oTotAfe"},
        {CreaTablaSinPPMMes, "SINPPM_03", "FACMON_7"},   {AgregaCamposTiduForm29, "FORM29_03", "BOLMON_6"},
        {AgregaCamposDetTotF29, "F29_03", "DetTotc122"}, {dbcAlteraCampoDeta09_old, "DETA9_03", "EmbExtra"}};
    // Each member runs twice on the same database: it answers 3 when it lays out its table or
    // columns, then 2 when it finds them. The column of the case is one sample of that work.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        double numErr = 0;
        int estado = 0;
        c.member(numErr, estado);
        EXPECT_EQ(estado, 3);
        EXPECT_TRUE(db().columnExists(QString::fromLatin1(c.table), QString::fromLatin1(c.column)));
        c.member(numErr, estado);
        EXPECT_EQ(estado, 2);
    }
    double numErr = 0;
    int estado = 0;
    // This is the step's first call and it already answers 2, because CreaTablaAjustesMes made
    // AJUSTES_03 with oTotAfe in it.
    dbcAgregaOtrosTotalAfectos_old(numErr, estado);
    EXPECT_EQ(estado, 2);

    // One row for each rule of the patch: a Null EmbExtra is filled from Emb (AB1), stays Null
    // when Emb is only spaces, and a value already there is kept (XY, not CD).
    exec(QStringLiteral(
        "INSERT INTO DETA9_03 (COR, Emb, EmbExtra) VALUES (1, 'AB1', NULL), (2, '  ', NULL), (3, 'CD', 'XY')"));
    Parche_EmbExtra_Old();
    vt::db::Error err;
    QStringList extra;
    auto rs = db().openRecordset(QStringLiteral("SELECT EmbExtra FROM DETA9_03 ORDER BY COR"), err);
    for (; !rs.eof(); rs.moveNext())
        extra << (rs.value(0).isNull() ? QStringLiteral("null") : rs.value(0).toString());
    EXPECT_EQ(extra, (QStringList{QStringLiteral("AB1"), QStringLiteral("null"), QStringLiteral("XY")}));
}

TEST_F(Form29StepsTest, OldWithholdingLinesAreClearedWithANotice)
{
    for (const char* c : {"TIDU54", "TIDU55", "TIDU68", "TIDU70", "TIDU72", "TIDU73", "TIDU74", "TIDU89", "TIDU90"})
        exec(QStringLiteral("ALTER TABLE F29_03 ADD COLUMN %1 DOUBLE").arg(QLatin1String(c)));
    // Two of the nine columns hold amounts, 10 and 4, and two notices are expected, so columns at
    // zero raise none.
    exec(QStringLiteral("UPDATE F29_03 SET TIDU54 = 0, TIDU55 = 10, TIDU68 = 0, TIDU70 = 0, TIDU72 = 0, TIDU73 = 0, "
                        "TIDU74 = 4, TIDU89 = 0, TIDU90 = 0"));
    vt::db::Error err;
    // DeleteRetenciones_old takes no arguments and works through gRsF29, so the month's row must
    // be open for editing before the call.
    gRsF29 = db().openEditable(QStringLiteral("SELECT * FROM F29_03"), err);
    ASSERT_TRUE(err.ok());

    DeleteRetenciones_old();
    gRsF29.close();

    const QString tail = QStringLiteral("\nLos valores actuales serán inicializados en CERO.");
    EXPECT_EQ(install.messages().boxTexts(),
              (QStringList{
                  QStringLiteral("Se ha detectado que la línea 29 tiene valores distintos de CERO. Actualmente estos "
                                 "valores debe ser ingresados en el formulario 50 (línea 50).")
                      + tail,
                  QStringLiteral("Se ha detectado que la línea 39 tiene valores distintos de CERO. Actualmente estos "
                                 "valores debe ser ingresados en el formulario 50 (línea 46).")
                      + tail}));
    EXPECT_EQ(value(QStringLiteral("SELECT Cat(TIDU55, '/', TIDU74, '/', ndc91) FROM F29_03")),
              QStringLiteral("0/0/7"));
}

TEST_F(Form29StepsTest, WithoutABaseThePeriodsFormDatabaseIsWidened)
{
    // With an empty base the steps fall back to the period's Form 29 alias and to gMesTrabajo,
    // which the lines below set up in its place.
    vt::f29::useF29StepsDatabase({});
    vt::db::Error err;
    vt::f29::f29AliasManager().closeAlias(gAliasF29, err);
    // The same file is opened a second time, under gAliasF29 in the shared manager; whatever was
    // open under that alias is closed first.
    ASSERT_TRUE(vt::f29::f29AliasManager().openAlias(db().path(), gAliasF29, err)) << err.text.toStdString();
    gMesTrabajo = 3;

    EXPECT_FALSE(dbcAgregaCampoB750());
    // db() is the fixture's own connection, so the column seen here reached the file through the
    // other one.
    EXPECT_TRUE(db().columnExists(QStringLiteral("F29_03"), QStringLiteral("b750")));
    // The shared manager is not a member of the fixture, so the alias has to be closed by hand.
    vt::f29::f29AliasManager().closeAlias(gAliasF29, err);
}

} // namespace

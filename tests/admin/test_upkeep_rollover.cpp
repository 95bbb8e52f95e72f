// The upkeep at start and the yearly rollover, on small databases.

#include "admin/ActualizaBase.h"
#include "admin/AdminDb.h"
#include "admin/AdminSchema.h"
#include "admin/TraspasoAnio.h"

#include "platform/db/Database.h"
#include "platform/ini/Ini.h"
#include "session/Period.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

using vt::test::AdminInstall;

namespace {

// Runs the upkeep of the administration database and the steps that carry one year's data into the
// next, and checks the rows, the message boxes and the BVACT marks they leave. Upkeep gives each
// test a fresh installation for program year 2021, and Rollover adds a small year 2020 on top. The
// rollover steps are called one by one or through the upkeep of the 2020 edition, where the
// per-year relations follow the catalogue chain because they need its results. Tests often close
// the database before a start, so that the upkeep works from the file.
struct Upkeep : ::testing::Test {
    AdminInstall in;
    void SetUp() override
    {
        gAnoPrograma = 2021;
        // The release notice contains the program title, so noticeText() can match only with this
        // title set.
        vt::msg::setProgramTitle(QStringLiteral("Vantorel"));
    }
    // Gives the first value of any query as a number, so it serves for reading ids as well as for
    // counting. A query without a row gives 0.
    int count(const QString& sql, const QVariantList& params = {}) { return in.scalar(sql, params).toInt(); }
    // An id of 0 is passed as null, which lets the database assign the key. Fixed ids are for
    // tests that ask which of several rows survives. The type is INTEGER for every row, even where
    // the value is a word.
    void setting(int id, int taxpayer, int product, const char* name, const char* value)
    {
        in.exec(
            QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONST_CP, ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                           "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, ?, ?, ?, 'INTEGER')"),
            {id > 0 ? QVariant(id) : QVariant(), taxpayer, product, QString::fromLatin1(name),
             QString::fromLatin1(value)});
    }
    QString noticeText() const
    {
        return QStringLiteral("Antes de ingresar por primera vez al Vantorel 2021, debe ingresar a BV-Administrador y "
                              "verificar asignación Tipo Regimen y Actividades.");
    }
    // Counts all notices since the test began, so the expected numbers are running totals. The
    // cast is there because the message record is reached through a non-const call.
    int notices() const
    {
        return static_cast<int>(const_cast<AdminInstall&>(in).messages().boxTexts().count(noticeText()));
    }
};

} // namespace

TEST_F(Upkeep, RepresentativeCleanUp)
{
    const int p12 = in.addProduct(9, 2021, QStringLiteral("X"), 12);
    const int old = in.addProduct(9, 2020);
    // Three representatives for one taxpayer and product, with known keys, to show which is kept.
    setting(40, 7, p12, "REPRESENTANTE", "3");
    setting(41, 7, p12, "REPRESENTANTE", "4");
    setting(55, 7, p12, "REPRESENTANTE", "5");
    setting(0, 7, old, "REPRESENTANTE", "3");
    setting(0, 7, old, "REPRESENTANTE", "4");
    // A representative under product 0 is to be removed, while another setting under product 0 has
    // to stay.
    setting(0, 8, 0, "REPRESENTANTE", "1");
    setting(0, 8, 0, "14BIS", "1");
    EXPECT_EQ(CuentaRepresentanteContribProd(7, p12), 3);
    // The three of the 2021 product and the two of the 2020 one.
    EXPECT_EQ(CuentaRepresentanteContrib(7), 5);
    EXPECT_EQ(CuentaRepresentanteContrib(99), 0);

    ASSERT_TRUE(ActualizaBaseAdministracion());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = ?"), {p12}), 1);
    // Of 40, 41 and 55 the lowest key is kept.
    EXPECT_EQ(count(QStringLiteral("SELECT ID_CONST_CP FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = ?"), {p12}), 40);
    EXPECT_EQ(CuentaRepresentanteContribProd(7, old), 2); // another year: untouched
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = 0")), 1);
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT CONST_CP_NOMBRE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = 0"))
                  .toString(),
              QStringLiteral("14BIS"));
}

TEST_F(Upkeep, TablesOfLaterReleasesAndTheReleaseNotice)
{
    // Puts the database into the state of an earlier release, which did not have these tables.
    for (const QString& table : vt::admin::laterReleaseTables())
        in.exec(QStringLiteral("DROP TABLE [%1]").arg(table));
    in.db().close();

    // First start: every table created, CONFIG_CORREO without RUT_EMP, the notice shown.
    ASSERT_TRUE(ActualizaBaseAdministracion());
    for (const QString& table : vt::admin::laterReleaseTables())
        EXPECT_TRUE(ExisteTablaAdmin(table)) << table.toStdString();
    EXPECT_FALSE(in.db().columnExists(QStringLiteral("CONFIG_CORREO"), QStringLiteral("RUT_EMP")));
    EXPECT_EQ(notices(), 1);
    ASSERT_NE(in.messages().lastBox(), nullptr);
    EXPECT_EQ(in.messages().lastBox()->icon, vt::msg::Icon::Information);
    // The relation tables take rows.
    in.exec(QStringLiteral("INSERT INTO ADM_COMUNA_CONTRIB (ID_CONTRIB, ID_COMUNA, ANIO) VALUES (1, 2, 2021)"));
    // The insert gave no key, so 1 shows that the created table numbers its own rows.
    EXPECT_EQ(in.lastId(), 1);
    in.db().close();

    // Second start adds RUT_EMP and shows the notice again; from the third on the upkeep ends
    // at the mail table.
    ASSERT_TRUE(ActualizaBaseAdministracion());
    EXPECT_TRUE(in.db().columnExists(QStringLiteral("CONFIG_CORREO"), QStringLiteral("RUT_EMP")));
    in.db().close();
    EXPECT_EQ(notices(), 2);
    ASSERT_TRUE(ActualizaBaseAdministracion());
    // Still the total of the second start: the third added no notice.
    EXPECT_EQ(notices(), 2);
}

TEST_F(Upkeep, ReleaseMarkIsExactText)
{
    // A start with RUT_EMP present ends at the mail table, before the notice. Removing the column
    // makes the start get as far as looking at the mark.
    in.exec(QStringLiteral("ALTER TABLE CONFIG_CORREO DROP COLUMN RUT_EMP"));
    in.db().close();
    // Lower case does not count as the mark, so the notice appears.
    in.setConfig(QStringLiteral("BVACT"), QStringLiteral("BV21R001"), QStringLiteral("si"));
    ASSERT_TRUE(ActualizaBaseAdministracion());
    EXPECT_EQ(notices(), 1);
    in.exec(QStringLiteral("ALTER TABLE CONFIG_CORREO DROP COLUMN RUT_EMP"));
    in.db().close();
    in.setConfig(QStringLiteral("BVACT"), QStringLiteral("BV21R001"), QStringLiteral("SI"));
    ASSERT_TRUE(ActualizaBaseAdministracion());
    // With the exact "SI" no further notice comes, so the total stays at 1.
    EXPECT_EQ(notices(), 1);
    // A key that is not in the section reads as an empty text and is no error.
    EXPECT_EQ(LeeMarcaBVACT(QStringLiteral("NOKEY")), QString());
}

TEST_F(Upkeep, UnreadableDatabaseStopsTheStart)
{
    // The open connection has to go first; the upkeep must then open a file that no longer exists.
    in.db().close();
    QFile::remove(in.adminDatabasePath());
    EXPECT_FALSE(ActualizaBaseAdministracion());
    ASSERT_NE(in.messages().lastBox(), nullptr);
    EXPECT_EQ(in.messages().lastBox()->icon, vt::msg::Icon::Critical);
}

namespace {

// Year 2020 with communes, an activity, products of codes 2 and 5, two taxpayers, a user.
struct Rollover : Upkeep {
    // Keys of the 2020 rows: the products of codes 2 and 5, two communes, one activity and two
    // taxpayers.
    int p2 = 0, p5 = 0, talca = 0, curico = 0, act = 0, t1 = 0, t2 = 0;
    void SetUp() override
    {
        // This override replaces the base version, so the year and the title are set by calling it
        // here.
        Upkeep::SetUp();
        // Removes the products the installation came with. The rollover depends on which years
        // have products, so each test has to know them all.
        in.exec(QStringLiteral("DELETE FROM ADM_PRODUCTO"));
        p2 = in.addProduct(2, 2020, QStringLiteral("IVA"));
        p5 = in.addProduct(5, 2020, QStringLiteral("Regimen"));
        in.exec(QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                               "VALUES (8, '07101', 'Talca', 2020, 1)"));
        talca = static_cast<int>(in.lastId());
        in.exec(QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                               "VALUES (8, '07301', 'Curicó', 2020, 0)"));
        curico = static_cast<int>(in.lastId());
        in.exec(QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                               "VALUES ('011', 2020, 'Cultivo', 1)"));
        act = static_cast<int>(in.lastId());
        // The two taxpayers have the communes crosswise, the address of one being the postal
        // address of the other, so mixing up the two tables would show. The second one has state
        // 2.
        in.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_COMUNA, ID_COMUNA_POSTAL, ID_ACTIV, NC_ESTADO, NC_RUT) "
                               "VALUES (?, ?, ?, 1, '1-9')"),
                {talca, curico, act});
        t1 = static_cast<int>(in.lastId());
        in.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_COMUNA, ID_COMUNA_POSTAL, ID_ACTIV, NC_ESTADO, NC_RUT) "
                               "VALUES (?, ?, ?, 2, '2-7')"),
                {curico, talca, act});
        t2 = static_cast<int>(in.lastId());
        // Both taxpayers have the product of code 2 alone, while user 3 below gets both products.
        for (int t : {t1, t2})
            in.exec(QStringLiteral(
                        "INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, 2020)"),
                    {t, p2});
        in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (3, ?)"), {p2});
        in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (3, ?)"), {p5});
        setting(0, t1, p2, "ESTADO", "TERMINADO");
        setting(0, t1, p2, "REPRESENTANTE", "4");
        setting(0, t2, p2, "REPRESENTANTE", "6");
    }
    // Gives 0 when 2021 has no product of that code.
    int newId(int code)
    {
        return count(QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_ANIO = 2021 AND PROD_CODIGO = ?"),
                     {code});
    }
    // Row counts of the nine tables the rollover writes to. Comparing two snapshots shows added or
    // removed rows but not changed values.
    QStringList snapshot()
    {
        QStringList s;
        for (const char* t :
             {"ADM_PRODUCTO", "ADM_COMUNA", "ADM_ACTIVIDAD", "ADM_PROD_POR_NCONTRIB", "ADM_PROD_POR_USUARIO",
              "ADM_CONSTANTE_CONTRIB_PROD", "ADM_COMUNA_CONTRIB", "ADM_COMUNAP_CONTRIB", "ADM_ACTIVIDAD_CONTRIB"})
            s << QString::number(count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)));
        return s;
    }
};

} // namespace

TEST_F(Rollover, ChainCarriesCataloguesLinksAndEveryTaxpayersSettings)
{
    // The new product already holds a setting of taxpayer 2 only: taxpayer 1's settings still
    // follow.
    const int n2 = in.addProduct(2, 2021, QStringLiteral("IVA"));
    setting(0, t2, n2, "REPRESENTANTE", "6");

    ASSERT_TRUE(TraspasaAnioAdministracion(2021));
    EXPECT_EQ(newId(2), n2); // the year already had products: none copied
    // Product 5 of 2020 is not added, since a single product in the new year is enough to stop the
    // copying of products.
    EXPECT_EQ(newId(5), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = 2021")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_ANIO = 2021")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB WHERE PPNC_ANIO = 2021 AND ID_PROD = ?"),
                    {n2}),
              2);
    // User 3 had two products in 2020, but only code 2 has a counterpart in 2021.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_USUARIO WHERE ID_PROD = ?"), {n2}), 1);
    // ESTADO and REPRESENTANTE both came over.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = ? AND ID_CONTRIB = ?"),
              {n2, t1}),
        2);
    // The representative this taxpayer already had in the new product was not doubled.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = ? AND ID_CONTRIB = ?"),
              {n2, t2}),
        1);

    // Has to follow the chain: it looks for the catalogue rows of 2021, which the chain has just
    // copied.
    ASSERT_TRUE(TraspasaRelacionesContribAnio(2021));
    // The copied commune has a new key, and the relations must point to that one and not to the
    // row of 2020.
    const int talca21 =
        count(QStringLiteral("SELECT ID_COMUNA FROM ADM_COMUNA WHERE COM_ANIO = 2021 AND COM_NOMBRE = 'Talca'"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT ID_COMUNA FROM ADM_COMUNA_CONTRIB WHERE ID_CONTRIB = ? AND ANIO = 2021"), {t1}),
        talca21);
    EXPECT_EQ(
        count(QStringLiteral("SELECT ID_COMUNA FROM ADM_COMUNAP_CONTRIB WHERE ID_CONTRIB = ? AND ANIO = 2021"), {t2}),
        talca21);
    // One for each taxpayer, the one with state 2 included.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD_CONTRIB WHERE ANIO = 2021")), 2);

    // Walking the year again adds nothing.
    TraspasaRepresentantesAnio(2021);
    const QStringList once = snapshot();
    ASSERT_TRUE(TraspasaAnioAdministracion(2021));
    ASSERT_TRUE(TraspasaRelacionesContribAnio(2021));
    TraspasaRepresentantesAnio(2021);
    EXPECT_EQ(snapshot(), once);
}

TEST_F(Rollover, EmptyYearProductsCopiedAndUnmatchedCommuneSkipped)
{
    // Taxpayer 1's commune has no row of that name in 2021; its postal commune and activity do.
    in.exec(QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                           "VALUES (8, '07301', 'Curicó', 2021, 1)"));
    ASSERT_TRUE(TraspasaComunasAnio(2021)); // the year has communes: none copied, still True
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = 2021")), 1);

    ASSERT_TRUE(TraspasaAnioAdministracion(2021));
    ASSERT_GT(newId(2), 0);
    ASSERT_GT(newId(5), 0);
    // Two links to the products of 2020 and two to their copies.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = 3")), 4);
    ASSERT_TRUE(TraspasaRelacionesContribAnio(2021));
    // The address, Talca, finds no match and leaves no row; the postal commune and the activity
    // are stored all the same.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA_CONTRIB WHERE ID_CONTRIB = ?"), {t1}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNAP_CONTRIB WHERE ID_CONTRIB = ?"), {t1}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD_CONTRIB WHERE ID_CONTRIB = ?"), {t1}), 1);

    // An empty previous year copies nothing, and the link steps find no product to walk.
    const QStringList before = snapshot();
    // Nothing exists for 2030. The chain still gives true, because having nothing to copy is no
    // failure.
    EXPECT_TRUE(TraspasaAnioAdministracion(2031));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Rollover, RepresentativeCarriedOnlyWhenAbsent)
{
    const int n2 = in.addProduct(2, 2021, QStringLiteral("IVA"));
    // A number without a taxpayer row: the step under test is fed with links and settings alone.
    const int t3 = t2 + 1;
    in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, 2020)"),
            {t3, p2});
    // t1 linked to the new row; t2 linked and already holding one; t3 still linked to the old
    // row in 2021, with a representative of another product only.
    in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, 2021)"),
            {t1, n2});
    in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, 2021)"),
            {t2, n2});
    in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, 2021)"),
            {t3, p2});
    setting(0, t2, n2, "REPRESENTANTE", "9");
    setting(0, t3, p5, "REPRESENTANTE", "2");

    TraspasaRepresentantesAnio(2021);
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                       "AND ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE'"),
                        {t1, n2})
                  .toString(),
              QStringLiteral("4"));
    EXPECT_EQ(CuentaRepresentanteContribProd(t2, n2), 1);
    // The 9 set for the new product wins over the 6 of the old one.
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                       "AND ID_PROD = ?"),
                        {t2, n2})
                  .toString(),
              QStringLiteral("9"));
    EXPECT_EQ(CuentaRepresentanteContribProd(t3, n2), 0); // no representative of the old row
}

namespace {

// Refuses, on every connection opened while armed, the first count of a table's rows: that read
// fails as a read of a file gone bad would, inside a step that holds the database.
struct FirstCountRefused {
    // Static, because SQLite calls the hooks without an object. The state is therefore shared, and
    // one instance at a time may be alive.
    static inline const char* table = nullptr;
    // refused makes the refusal happen once; the other two collect what is known about the
    // statement being prepared.
    static inline bool refused = false, pendingCount = false, readTable = false;

    // SQLite asks this for each action while it prepares a statement, and a denial makes the
    // preparation fail. For a function call the second text is the function's name; for a read the
    // first text is the table.
    static int authorize(void*, int action, const char* a, const char* b, const char*, const char*)
    {
        // Lets everything pass after the one refusal, and also when nothing is armed.
        if (!table || refused)
            return SQLITE_OK;
        // A new SELECT starts afresh, so a count in one statement and a read of the table in
        // another are not taken together.
        if (action == SQLITE_SELECT)
            pendingCount = readTable = false;
        if (action == SQLITE_FUNCTION && b && std::strcmp(b, "count") == 0)
            pendingCount = true;
        if (action == SQLITE_READ && a && std::strcmp(a, table) == 0)
            readTable = true;
        // Both facts are needed, in whichever order they arrive: counting other tables or plainly
        // reading this one goes through.
        if (pendingCount && readTable) {
            refused = true;
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    }
    // Called by SQLite for each connection it opens, which is how the authorizer reaches
    // connections the test never holds.
    static int onOpen(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        sqlite3_set_authorizer(db, &authorize, nullptr);
        return SQLITE_OK;
    }
    explicit FirstCountRefused(const char* t)
    {
        table = t;
        refused = false;
        // Covers connections opened from now on, not those already open. The cast is needed
        // because SQLite takes the entry point as a function without parameters.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&onOpen));
    }
    ~FirstCountRefused()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&onOpen));
        // A connection opened meanwhile may live on with the authorizer set; with no table name it
        // lets everything pass.
        table = nullptr;
    }
};

} // namespace

// A taxpayer's link to the new product that could not be counted is not taken for no link: the
// step stores nothing and says so, and the next walk carries the setting.
TEST_F(Rollover, ALinkNotCountedCarriesNoVerdict)
{
    const int n2 = in.addProduct(2, 2021, QStringLiteral("IVA"));
    // With this link and the representative of 2020 the step has something to carry, so storing
    // nothing can only come from the refused count.
    in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, 2021)"),
            {t1, n2});
    const QString representative =
        QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                       "AND ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE'");
    const QStringList before = snapshot();
    {
        FirstCountRefused refuse("ADM_PROD_POR_NCONTRIB");
        EXPECT_FALSE(TraspasaRepresentantesAnio(2021));
        // Makes sure the refusal really took place; otherwise the false above could have another
        // cause.
        ASSERT_TRUE(FirstCountRefused::refused);
    }
    EXPECT_EQ(snapshot(), before);
    // The same call without the refusal now does the work, so the failure left nothing behind that
    // blocks a repeat.
    EXPECT_TRUE(TraspasaRepresentantesAnio(2021));
    EXPECT_EQ(count(representative, {t1, n2}), 1);
}

TEST_F(Rollover, UpkeepOfAnotherEditionWalksTheYearsOnce)
{
    // A year before the prepared one, so the walk covers more than a single step.
    in.addProduct(2, 2019, QStringLiteral("IVA"));
    // A start that widens the mail table.
    in.exec(QStringLiteral("ALTER TABLE CONFIG_CORREO DROP COLUMN RUT_EMP"));
    // The argument is the edition's year. Unlike the 2021 edition, this one rolls the years over
    // during its upkeep.
    ASSERT_TRUE(vt::admin::upgradeAdminDatabase(2020));
    EXPECT_EQ(LeeMarcaBVACT(QStringLiteral("BV20R001")), QStringLiteral("SI"));
    EXPECT_GT(newId(2), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA_CONTRIB WHERE ANIO = 2021")), 2);
    // The representatives 4 and 6 of the two taxpayers, now under the copied product.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = ? "
                                   "AND CONST_CP_NOMBRE = 'REPRESENTANTE'"),
                    {newId(2)}),
              2);
    // The notice of the 2021 edition is not shown by this one.
    EXPECT_TRUE(in.messages().boxTexts().isEmpty());
    // With the mark at "SI" a later start walks nothing; this release never rolls over.
    const QStringList before = snapshot();
    // Gives the second start the same mail table to widen as the first, so it is the mark that
    // holds it back.
    in.exec(QStringLiteral("ALTER TABLE CONFIG_CORREO DROP COLUMN RUT_EMP"));
    ASSERT_TRUE(vt::admin::upgradeAdminDatabase(2020));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Rollover, FailedChainMarksNoAndSkipsTheFollowUps)
{
    in.addProduct(2, 2021, QStringLiteral("IVA"));
    // The user-product step fails (its table is gone): the chain gives False for every year.
    in.exec(QStringLiteral("DROP TABLE ADM_PROD_POR_USUARIO"));
    in.exec(QStringLiteral("ALTER TABLE CONFIG_CORREO DROP COLUMN RUT_EMP"));
    // Lower case is not the done mark, so the chain is walked, and its failure has to replace this
    // value with NO.
    in.setConfig(QStringLiteral("BVACT"), QStringLiteral("BV20R001"), QStringLiteral("si"));
    // The upkeep itself still succeeds: a failed rollover is reported through the mark and does
    // not stop the start.
    ASSERT_TRUE(vt::admin::upgradeAdminDatabase(2020));
    EXPECT_EQ(LeeMarcaBVACT(QStringLiteral("BV20R001")), QStringLiteral("NO"));
    // The chain's other steps ran; the per-year relations did not.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB WHERE PPNC_ANIO = 2021")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA_CONTRIB")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD_CONTRIB")), 0);
    EXPECT_TRUE(in.messages().boxTexts().isEmpty());
}

TEST_F(Rollover, NoRolloverBefore2008OrWithoutProducts)
{
    in.exec(QStringLiteral("DELETE FROM ADM_PRODUCTO"));
    in.exec(QStringLiteral("ALTER TABLE CONFIG_CORREO DROP COLUMN RUT_EMP"));
    ASSERT_TRUE(vt::admin::upgradeAdminDatabase(2020));
    // Without products no rollover is tried, and no mark is written, neither SI nor NO.
    EXPECT_EQ(LeeMarcaBVACT(QStringLiteral("BV20R001")), QString());
    // The only product is of 2007, which is too early to start from: the count stays at 1.
    in.addProduct(2, 2007);
    in.exec(QStringLiteral("ALTER TABLE CONFIG_CORREO DROP COLUMN RUT_EMP"));
    ASSERT_TRUE(vt::admin::upgradeAdminDatabase(2020));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_PRODUCTO")), 1);
}

TEST_F(Rollover, StartCutShortRollsOverAgainUntilEveryStepHasCommitted)
{
    // Each case leaves the state a start cut short between the rollover's steps leaves: the
    // mail column already added, and a follow-up step failing (a trigger stands in for the kill).
    // The next start must still roll over, and mark it done only when everything committed.
    struct Case {
        const char* name;
        const char* failingTable; // inserts into it fail during the first start; none: no failure
    };
    const Case cases[] = {
        {"killed after the mail column was added", nullptr},
        {"per-year relations failed", "ADM_COMUNA_CONTRIB"},
        {"representatives failed", "ADM_CONSTANTE_CONTRIB_PROD"},
    };
    // With the new product and the link of t1 in place, the representative step has a taxpayer to
    // work on in every case.
    const int n2 = in.addProduct(2, 2021, QStringLiteral("IVA"));
    in.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, 2021)"),
            {t1, n2});
    // Closed before the copy, so that the file holds all the rows inserted above.
    in.db().close();
    const QString config = in.path(QStringLiteral("CONFIG/Config.ini"));
    const QString clean = in.path(QStringLiteral("PAR/clean.mdb"));
    ASSERT_TRUE(QFile::copy(in.adminDatabasePath(), clean));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.db().close();
        // QFile::copy does not overwrite, so the used database has to be removed before the clean
        // one is put back.
        QFile::remove(in.adminDatabasePath());
        ASSERT_TRUE(QFile::copy(clean, in.adminDatabasePath()));
        // The mark is in the ini file and not in the database, so restoring the database would
        // leave the mark of the previous case.
        vt::ini::deleteKey(config, QStringLiteral("BVACT"), QStringLiteral("BV20R001"));
        // The column is present in each case, so a start that took it for a sign of a finished
        // rollover would fail here.
        ASSERT_TRUE(in.db().columnExists(QStringLiteral("CONFIG_CORREO"), QStringLiteral("RUT_EMP")));
        // RAISE(ABORT) makes each insert into the table fail, which breaks the step that fills it.
        if (c.failingTable)
            in.exec(QStringLiteral("CREATE TRIGGER cut BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'cut'); END")
                        .arg(QLatin1String(c.failingTable)));
        in.db().close();

        ASSERT_TRUE(vt::admin::upgradeAdminDatabase(2020));
        if (c.failingTable) {
            // The first start returned true but must not claim the work as done. Whether the mark
            // is missing or NO is left open.
            EXPECT_NE(LeeMarcaBVACT(QStringLiteral("BV20R001")), QStringLiteral("SI"));
            in.exec(QStringLiteral("DROP TRIGGER cut"));
            in.db().close();
            // With the trigger gone, the repeated start has to complete the rest on top of what
            // the first one committed.
            ASSERT_TRUE(vt::admin::upgradeAdminDatabase(2020));
        }
        EXPECT_EQ(LeeMarcaBVACT(QStringLiteral("BV20R001")), QStringLiteral("SI"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA_CONTRIB WHERE ANIO = 2021")), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD_CONTRIB WHERE ANIO = 2021")), 2);
        // Exactly one, so the repeated walk did not store the representative twice.
        EXPECT_EQ(CuentaRepresentanteContribProd(t1, n2), 1);

        // Done: a later start walks nothing.
        const QStringList before = snapshot();
        ASSERT_TRUE(vt::admin::upgradeAdminDatabase(2020));
        EXPECT_EQ(snapshot(), before);
    }
}

// The code-value store F29_child_1 and the line-and-code table.

#include "tests/form29/F29Fixture.h"

#include "books/store/BasesLibros.h"
#include "form29/CodeStore.h"
#include "form29/LineCode.h"
#include "platform/db/HeldFile.h"
#include "platform/locale/Locale.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/StatementHoldSweep.h"

using vt::test::F29Taxpayer;

namespace {

int rows(F29Taxpayer& t, const QString& mes, const QString& codigo)
{
    return t.scalar("SELECT count(*) FROM F29_child_1 WHERE f29Mes = ? AND f29Codigo = ?", {mes, codigo}).toInt();
}

double stored(F29Taxpayer& t, const QString& mes, const QString& codigo)
{
    return t.scalar("SELECT f29Valor FROM F29_child_1 WHERE f29Mes = ? AND f29Codigo = ?", {mes, codigo}).toDouble();
}

} // namespace

TEST(CodeStore, WritesUpdateOrInsertAndCarryIntoTheNextMonth)
{
    F29Taxpayer t;
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    t.openPeriod(3, 2021);
    double numErr = -1;
    GrabarCodigoF29("760", 100, numErr);
    EXPECT_EQ(numErr, 0);
    GrabarCodigoF29("760", 250.75, numErr);
    EXPECT_EQ(rows(t, "03", "760"), 1);
    EXPECT_EQ(stored(t, "03", "760"), 250.75); // decimals kept under a decimal-comma locale
    EXPECT_EQ(TraerValorCodigoF29("760"), 250.75);
    EXPECT_EQ(TraerValorCodigoF29("999"), 0);

    // The month close carries code 772 into the next month's row.
    GrabarCodigoF29("772", 5000, numErr, 0, true);
    EXPECT_EQ(stored(t, "04", "772"), 5000);
    EXPECT_EQ(rows(t, "03", "772"), 0);

    // Opening April reads what March's close carried.
    gRsF29.close();
    t.openPeriod(4, 2021);
    EXPECT_EQ(TraerValorCodigoF29("772"), 5000);

    // In December the carry lands in January of the same yearly database.
    gMesTrabajo = 12;
    GrabarCodigoF29("772", 7, numErr, 0, true);
    EXPECT_EQ(stored(t, "01", "772"), 7);
}

TEST(CodeStore, UpdatesTouchOnlyExistingRows)
{
    F29Taxpayer t;
    t.openPeriod(5, 2021);
    double numErr = 0;
    ActualizarCodigoF29("555", 10, numErr);
    EXPECT_EQ(rows(t, "05", "555"), 0);

    // Rows 751 to 754 exist from the opening; a list sets the first one it meets only.
    ActualizarCodigoListaF29("'751','752','753'", 9, numErr);
    EXPECT_EQ(numErr, 0);
    EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_child_1 WHERE f29Mes = '05' AND f29Valor = 9").toInt(), 1);

    auto rs = TraerCodigosF29("'751','754'", numErr);
    EXPECT_EQ(numErr, 0);
    EXPECT_EQ(rs.recordCount(), 2);
    auto none = TraerCodigosF29("'1'", numErr);
    EXPECT_TRUE(none.eof());
    // A list that is not made of quoted codes does not reach the statement.
    auto bad = TraerCodigosF29("'751') OR (1=1", numErr);
    EXPECT_NE(numErr, 0);
    EXPECT_FALSE(bad.isOpen());
}

TEST(CodeStore, TableTestIsCaseSensitiveAndTheWriteGoesOn)
{
    F29Taxpayer t;
    t.openPeriod(9, 2014); // before 201410 the store is not made by the opening
    EXPECT_FALSE(ExisteTablaF29("F29_child_1"));
    t.exec("Create Table F29_CHILD_1 (f29Mes CHAR(6), f29Codigo TEXT,  f29Valor DOUBLE)");
    EXPECT_FALSE(ExisteTablaF29("F29_child_1"));
    double numErr = 0;
    EXPECT_EQ(CreaTablaF29Child(numErr), 0); // refused and rolled back
    GrabarCodigoF29("758", 3, numErr);
    EXPECT_EQ(stored(t, "09", "758"), 3);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());
}

TEST(CodeStore, AFailedLookUpIsReportedNotLost)
{
    F29Taxpayer t;
    t.openPeriod(3, 2021);
    vt::db::Error err;
    gRsF29.close();
    vt::f29::f29AliasManager().closeAlias(gAliasF29, err);
    double numErr = 0;
    GrabarCodigoF29("760", 1, numErr);
    EXPECT_NE(numErr, 0);
    ASSERT_EQ(t.messages().boxTexts().size(), 1);
    EXPECT_EQ(t.messages().boxTexts().front(), "No se puede grabar el codigo : 760");
}

// A code another program's hold refuses names the file and that another program has it; inside a work
// that tells its holds once (a page's load, a feed) it adds no box of its own.
TEST(CodeStore, AWriteRefusedByAHoldNamesTheFile)
{
    F29Taxpayer t;
    t.openPeriod(3, 2021);
    double numErr = 0;
    GrabarCodigoF29("760", 1, numErr);
    t.messages().clear();
    vt::test::HeldByAnotherProcess otro(vt::f29::f29Database().path(), "BEGIN EXCLUSIVE");
    ASSERT_TRUE(otro.held());
    GrabarCodigoF29("760", 2, numErr);
    EXPECT_TRUE(vt::db::heldByAnotherProgram(vt::db::Error{static_cast<int>(numErr), {}}));
    EXPECT_EQ(t.messages().boxTexts(),
              QStringList{QStringLiteral("No se pudo grabar TOLF2921.mdb: otro programa lo tiene en uso.")});
    t.messages().clear();
    {
        vt::books::HeldFilesToldByCaller dichoAlFinal;
        GrabarCodigoF29("760", 3, numErr);
    }
    EXPECT_NE(numErr, 0);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
    otro.release();
    EXPECT_EQ(stored(t, "03", "760"), 1);
}

TEST(CodeStore, OpeningsGuaranteeCodes751To754Once)
{
    F29Taxpayer t;
    t.openPeriod(10, 2014);
    double numErr = 0;
    GrabarCodigoF29("753", 42, numErr);
    EXPECT_EQ(AseguraCodigos751a754(), 0);
    EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_child_1").toInt(), 4);
    EXPECT_EQ(stored(t, "10", "753"), 42);
}

// Another program holds the year's Form 29 file during one statement of the guarantee, for each
// statement it runs, and from that statement on: a code whose look-up failed gets no row (never a
// second one), the failure is answered, and the guarantee once the file is free leaves one row each,
// the values kept.
TEST(CodeStore, ALookUpHeldByAnotherProgramInsertsNothing)
{
    const auto prepare = [](F29Taxpayer& t) {
        t.openPeriod(10, 2014);
        t.exec("DELETE FROM F29_child_1 WHERE f29Codigo IN ('752', '754')");
        t.exec("UPDATE F29_child_1 SET f29Valor = 42 WHERE f29Codigo = '753'");
    };
    const auto rowsEach = [](F29Taxpayer& t) {
        QStringList out;
        vt::db::Error err;
        vt::f29::f29Database().forEachRow(
            "SELECT f29Codigo, count(*), max(f29Valor) FROM F29_child_1 WHERE f29Mes = '10' GROUP BY f29Codigo", {},
            [&](const vt::db::Database::RowView& r) {
                out << r.value(0).toString() + ":" + r.value(1).toString() + ":" + r.value(2).toString();
            },
            err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        return out;
    };
    const QStringList whole{"751:1:0", "752:1:0", "753:1:42", "754:1:0"};
    std::vector<std::string> statements;
    {
        F29Taxpayer t;
        prepare(t);
        vt::test::StatementHold trace(vt::f29::f29Database(), 0);
        ASSERT_EQ(AseguraCodigos751a754(), 0);
        statements = trace.statements();
        EXPECT_EQ(rowsEach(t), whole);
    }
    ASSERT_GE(statements.size(), 6u); // four look-ups, two inserts
    int failed = 0;
    for (const auto span : {vt::test::StatementHold::Span::OneStatement, vt::test::StatementHold::Span::ToTheEnd})
        for (int k = 1; k <= int(statements.size()); ++k) {
            SCOPED_TRACE(std::to_string(k) + ": " + statements[size_t(k - 1)]);
            F29Taxpayer t;
            prepare(t);
            t.exec("PRAGMA busy_timeout = 100");
            vt::db::Error err;
            bool told = true;
            {
                vt::test::StatementHold hold(vt::f29::f29Database(), k, span);
                told = AseguraCodigos751a754(err);
                ASSERT_TRUE(hold.held());
            }
            EXPECT_FALSE(told);
            EXPECT_TRUE(vt::db::heldByAnotherProgram(err)) << err.number;
            failed += !told;
            for (const QString& r : rowsEach(t))
                EXPECT_TRUE(r.contains(":1:")) << r.toStdString();
            EXPECT_EQ(AseguraCodigos751a754(), 0);
            EXPECT_EQ(rowsEach(t), whole);
            EXPECT_TRUE(t.messages().boxTexts().isEmpty());
        }
    EXPECT_EQ(failed, 2 * int(statements.size()));
}

TEST(LineCode, LayoutOfThePeriod)
{
    struct Case {
        int month, year, codes, lastLine;
        std::vector<std::pair<const char*, int>> lines;
    };
    const Case cases[] = {
        {1, 2020, 207, 126, {{"730", 42}, {"742", 42}, {"127", 42}, {"743", 42}, {"772", 49}, {"94", 126}}},
        {12, 2019, 198, 122, {{"538", 22}, {"94", 122}, {"760", 49}, {"772", 0}}},
        {7, 2015, 195, 120, {{"543", 99}, {"756", 46}, {"702", 58}, {"595", 63}, {"507", 95}, {"506", 95}}},
        {3, 2015, 191, 119, {{"595", 62}, {"94", 119}, {"596", 0}}},
        {12, 2014, 187, 116, {{"595", 59}, {"591", 112}, {"94", 116}, {"756", 43}}},
        {11, 2014, 185, 116, {{"595", 59}, {"89", 43}, {"756", 0}, {"598", 96}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        F29Taxpayer t;
        t.openPeriod(c.month, c.year);
        EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_Linea_Codigo").toInt(), c.codes);
        EXPECT_EQ(t.scalar("SELECT max(f29LcLinea) FROM F29_Linea_Codigo").toInt(), c.lastLine);
        for (const auto& [code, line] : c.lines)
            EXPECT_EQ(TraerLineaCodigoF29(code), line) << code;
    }
}

TEST(LineCode, ReopeningAnotherLayoutRewritesTheTable)
{
    F29Taxpayer t;
    t.openPeriod(3, 2015);
    double numErr = 0;
    EXPECT_EQ(CargaLineasCodigosF29(numErr), 0);
    gMesTrabajo = 8;
    EXPECT_EQ(CargaLineasCodigosF29(numErr), 0);
    EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_Linea_Codigo").toInt(), 195);
    EXPECT_EQ(t.scalar("SELECT count(DISTINCT f29LcCodigo) FROM F29_Linea_Codigo").toInt(), 195);
    EXPECT_EQ(TraerLineaCodigoF29("543"), 99);

    // The same layout again: the table already holds it, nothing is written.
    const auto before = vt::db::statistics();
    EXPECT_EQ(CargaLineasCodigosF29(numErr), 0);
    EXPECT_EQ(vt::db::statistics().commits, before.commits);
    EXPECT_LT(vt::db::statistics().statements - before.statements, 5u);
    // A changed row is put right.
    t.exec("UPDATE F29_Linea_Codigo SET f29LcLinea = 1 WHERE f29LcCodigo = '543'");
    EXPECT_EQ(CargaLineasCodigosF29(numErr), 0);
    EXPECT_EQ(TraerLineaCodigoF29("543"), 99);
    EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_Linea_Codigo").toInt(), 195);
}

// The line of a code while another program holds the Form 29 file: the period's layout answers it (0
// for a code outside it), with no box of its own: the work that met the hold tells it, once.
TEST(LineCode, AHeldTableAnswersFromThePeriodsLayout)
{
    F29Taxpayer t;
    t.openPeriod(8, 2015);
    double numErr = 0;
    ASSERT_EQ(CargaLineasCodigosF29(numErr), 0);
    ASSERT_EQ(TraerLineaCodigoF29("543"), 99);
    t.messages().clear();
    vt::test::HeldByAnotherProcess otro(vt::f29::f29Database().path(), "BEGIN EXCLUSIVE");
    ASSERT_TRUE(otro.held());
    struct Case {
        const char* codigo;
        int16_t linea;
        const char* cajas; // every box, joined by '|'
    };
    const Case kCases[] = {
        {"543", 99, ""},
        {"9999", 0, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.codigo);
        t.messages().clear();
        EXPECT_EQ(TraerLineaCodigoF29(QLatin1String(c.codigo)), c.linea);
        EXPECT_EQ(t.messages().boxTexts().join('|').toStdString(), c.cajas);
    }
}

// The legacy DBF registry and the month-close carry-in.

#include "tests/form29/F29Fixture.h"

#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "form29/CierreMes.h"
#include "form29/DbfRegistry.h"
#include "form29/EntryMode.h"
#include "form29/Iepd.h"
#include "session/F29State.h"

#include <QFile>

using vt::test::F29Taxpayer;

namespace {

// Appends a month-close record for a period with the given Valor fields.
void addClose(F29Taxpayer& t, int year, int month, const std::map<int, double>& valores, bool deleted = false)
{
    // Calls on the engine that name no area act on the current one, so the new table must stay
    // current from use to close. The file has to exist already; the tests get it by building
    // Opened first.
    auto& e = vt::dbf::engine();
    const int16_t h = e.use(t.folder() + "TolCier.dbf", "W", vt::dbf::kModeExclusive);
    // A fatal assertion leaves only this helper, not the calling test, which then runs on without
    // the record and fails again further down.
    ASSERT_GE(h, 1);
    // The new blank record becomes the current one, and the puts below fill that record.
    e.appendBlank();
    e.put("ANIO", QString::number(year));
    // The month is stored as two digits, so March is "03" and the index key of a 2021 record reads
    // "202103".
    e.put("MES", vt::f29::twoDigitMonth(month));
    for (const auto& [k, v] : valores)
        ASSERT_EQ(e.put(QString("Valor%1").arg(k), v), vt::dbf::Status::Ok) << k;
    // The deletion only marks the record. It stays in the file until the registry's next opening
    // packs the table.
    if (deleted)
        e.deleteRecord();
    // The exclusive hold has to end here, otherwise the registry could not open the same table in
    // the test proper.
    e.close();
}

double f29(F29Taxpayer& t, const QString& column)
{
    return t.scalar("SELECT " + column + " FROM F29_" + vt::f29::workingMonthTwoDigits()).toDouble();
}

// A taxpayer with an open period and registered DBF names, the state the registry tests start
// from. Mind the argument order: month first here, year first in addClose.
struct Opened : F29Taxpayer {
    Opened(int month, int year)
    {
        // The period comes first because the registration picks its table names by what stands in
        // the taxpayer's folder.
        openPeriod(month, year);
        IniciaRegistroDbf();
    }
};

} // namespace

TEST(DbfRegistry, SlotsOpenOnceAndCloseWithTheirIndexes)
{
    Opened t(3, 2021);
    EXPECT_EQ(vt::f29::dbfTableName(0), "MSATB03");
    EXPECT_EQ(vt::f29::dbfTableName(1), "TolCier");
    EXPECT_EQ(vt::f29::dbfIndexName(103), "Tolci_01");
    // February is marked deleted and March is live, so two records on disk must become one after
    // the opening.
    addClose(t, 2021, 2, {{1, 5}}, true);
    addClose(t, 2021, 3, {{1, 6}});
    ASSERT_TRUE(AbrirBaseDbf(1));
    const int16_t h = vt::f29::dbfTableHandle(1);
    EXPECT_EQ(vt::dbf::engine().recCount(), 1); // the deleted record was packed away
    // A second opening of an open slot gives back the same area instead of taking another one.
    ASSERT_TRUE(AbrirBaseDbf(1));
    EXPECT_EQ(vt::f29::dbfTableHandle(1), h);
    ASSERT_TRUE(AbrirIndiceDbf(103));
    // The key is the year followed by the two-digit month, and finding it shows that the index was
    // opened on the table's own records.
    EXPECT_TRUE(vt::dbf::engine().seek("202103"));
    // Index 103 belongs to table 1: closing the table must reset the index handle too, or a later
    // opening would take a dead handle for a live one.
    CerrarBaseDbf(1);
    EXPECT_EQ(vt::f29::dbfTableHandle(1), -1);
    EXPECT_EQ(vt::f29::dbfIndexHandle(103), -1);
    // Closing a slot that is already closed does nothing and shows no box.
    CerrarBaseDbf(1);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());

    // A taxpayer folder still holding the standard edition's table registers it.
    QFile::copy(t.folder() + "TolCier.dbf", t.folder() + "StdCier.dbf");
    // The folder is looked at again on this call. TolCier.dbf is still there, yet the standard
    // edition's table wins, and its index name follows.
    IniciaRegistroDbf();
    EXPECT_EQ(vt::f29::dbfTableName(1), "StdCier");
    EXPECT_EQ(vt::f29::dbfIndexName(103), "StdCi_01");
}

TEST(DbfRegistry, AreaClosedElsewhereIsNotMistakenForAnotherTable)
{
    Opened t(3, 2021);
    addClose(t, 2021, 3, {{1, 6}});
    ASSERT_TRUE(AbrirBaseDbf(1));
    const int16_t h = vt::f29::dbfTableHandle(1);
    auto& e = vt::dbf::engine();
    // The registry is not told, so slot 1 still holds its old number, and the engine may hand that
    // number to the next table opened.
    e.closeAll(); // a close-all outside the registry
    ASSERT_EQ(vt::dbf::Engine::createTable(t.folder() + "OTRA.dbf", {{"Valor1", 'N', 10, 0}}), vt::dbf::Status::Ok);
    const int16_t other = e.use(t.folder() + "OTRA.dbf", "OTRA", vt::dbf::kModeShared);
    ASSERT_GE(other, 1);
    // Whether the number is reused is up to the engine. The trace prints both handles so that a
    // failure tells which case occurred.
    SCOPED_TRACE(QString("registry handle %1, other table %2").arg(h).arg(other).toStdString());

    // The slot's number alone proves nothing here; the opening has to end on its own table, under
    // the alias of slot 1.
    ASSERT_TRUE(AbrirBaseDbf(1));
    EXPECT_EQ(e.alias(), "ALIAS1");
    // OTRA has no records and the month-close table has one, so the count tells the two apart.
    EXPECT_EQ(e.recCount(), 1); // the month-close table, not the other one
    // Closing the slot must close its own area only. With a stale number it would take OTRA down
    // instead.
    CerrarBaseDbf(1);
    EXPECT_EQ(e.select(other), vt::dbf::Status::Ok); // the other table stays open
    EXPECT_EQ(e.alias(), "OTRA");
    e.close();
}

TEST(DbfRegistry, MissingFilesFailOnlyTheOperation)
{
    Opened t(3, 2021);
    // Another table is current when the month-close table turns out to be missing.
    auto& e = vt::dbf::engine();
    ASSERT_EQ(vt::dbf::Engine::createTable(t.folder() + "OTRA.dbf", {{"Valor1", 'N', 10, 0}}), vt::dbf::Status::Ok);
    // OTRA has a Valor1 field and, after the append, a record to hold it. If the carry went on
    // after its failed opening, it would find a plausible table to work on.
    const int16_t other = e.use(t.folder() + "OTRA.dbf", "OTRA", vt::dbf::kModeShared);
    e.appendBlank();
    // The registry keeps the name it registered earlier, so the missing file is noticed only when
    // the carry tries to open it.
    QFile::remove(t.folder() + "TolCier.dbf");

    EXPECT_FALSE(TraspasaCierreMesAnterior());
    // A missing file costs the user this operation and a message, not the whole program.
    EXPECT_FALSE(t.messages().ended());
    ASSERT_FALSE(t.messages().boxTexts().isEmpty());
    EXPECT_TRUE(t.messages().boxTexts().front().startsWith("Error: Archivo '"));
    EXPECT_TRUE(t.messages().boxTexts().front().endsWith("/12345678/TolCier.dbf' no encontrado."));
    // The failed opening may have changed the current area, so OTRA is selected again before its
    // field is read.
    e.select(other);
    EXPECT_EQ(e.getDouble("Valor1"), 0); // nothing written into the other table
    e.close();

    // A missing index is reported without a final period and the table stays usable.
    t.messages().clear();
    // Registering other names in slots 103 and 1 sets up a table that exists with an index that
    // does not.
    vt::f29::registerDbfIndex(103, "NoExiste");
    vt::f29::registerDbfTable(1, "OTRA");
    ASSERT_TRUE(AbrirBaseDbf(1));
    EXPECT_FALSE(AbrirIndiceDbf(103));
    // The table's message ends with a period and the index's does not, so the exact endings are
    // compared.
    EXPECT_TRUE(t.messages().boxTexts().front().endsWith("/NoExiste.idx' no encontrado"));
    EXPECT_TRUE(t.messages().boxTexts().front().startsWith("Error: Archivo '"));
    CerrarBaseDbf(1);
    EXPECT_FALSE(t.messages().ended());

    // Without a taxpayer nothing opens.
    gCarpetaRut.clear();
    EXPECT_FALSE(AbrirBaseDbf(1));
    // The box about the index is still first in the list, hence the last one is read here.
    EXPECT_EQ(t.messages().boxTexts().back(), "Elija al contribuyente antes de seguir.");
}

TEST(DbfRegistry, ParameterTableRetries)
{
    F29Taxpayer t;
    const QString par = t.path("PAR/IvaArg.dbf");
    ASSERT_EQ(vt::dbf::Engine::createTable(par, {{"gOMesDec", 'N', 2, 0}}), vt::dbf::Status::Ok);
    // An exclusive hold makes the openings below fail with a busy table, the case that is worth
    // retrying.
    const int16_t holder = vt::dbf::engine().use(par, "H", vt::dbf::kModeExclusive);
    ASSERT_GE(holder, 1);
    // A handle below 1 stands for failure; open areas are numbered from 1.
    EXPECT_LT(AbrirDbfReintentos("IvaArg", vt::dbf::kModeExclusive), 1);
    // A busy table is tried 50 times before the routine gives up. The counter tells about the
    // latest call only, as the 1 further down shows.
    EXPECT_EQ(vt::f29::lastOpenAttempts(), 50);
    // The close acts on the current area, so the holder is selected first.
    vt::dbf::engine().select(holder);
    vt::dbf::engine().close();
    EXPECT_GE(AbrirDbfReintentos("IvaArg", vt::dbf::kModeExclusive), 1);
    EXPECT_EQ(vt::f29::lastOpenAttempts(), 1);
    // A missing table is reported once, not retried, and does not end the program.
    EXPECT_LT(AbrirDbfReintentos("NoHay", 1), 1);
    EXPECT_EQ(vt::f29::lastOpenAttempts(), 1);
    EXPECT_FALSE(t.messages().ended());
}

TEST(MonthClose, JanuaryRateAdjustment)
{
    struct Case {
        double r, b;
        int year;
        double out;
    };
    // In 2011 the second figure makes no difference: 2.5 gives 2.9 with either 2.5 or 3. In 2012
    // and 2013 the year decides, 1.5 with 2 giving 3.9 and 2.2. From 2014 the rate stays as it
    // was, a rate of 0 stays 0, and a second figure of 0 leaves 1.5 alone.
    const Case cases[] = {{2.5, 2.5, 2011, 2.9}, {0.5, 0.5, 2011, 0.588}, {2.5, 3, 2011, 2.9}, {1.5, 2, 2013, 2.2},
                          {1.5, 2, 2012, 3.9},   {1.5, 2, 2014, 1.5},     {0, 2, 2013, 0},     {1.5, 0, 2013, 1.5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vt::f29::januaryRateAdjustment(c.r, c.b, c.year), c.out) << c.r << " " << c.b << " " << c.year;
}

TEST(MonthClose, CarryIntoAnOrdinaryMonthAndApril)
{
    // April takes the amounts but not the rates; March stands for the ordinary month that takes
    // both. A new taxpayer per pass keeps March's rows out of April's checks.
    for (int month : {3, 4}) {
        Opened t(month, 2021);
        // The record is stored under the month being opened. Each value differs from the others,
        // so an amount that lands in the wrong column shows: Valor1 goes to ndc504Tr, Valor10 to
        // ndc568Tr, Valor12 to ndc705Tr.
        addClose(t, 2021, month,
                 {{1, 101},
                  {2, 102},
                  {3, 103},
                  {4, 1.7},
                  {6, 0.4},
                  {7, 107},
                  {8, 108},
                  {9, 109},
                  {10, 110},
                  {12, 112},
                  {13, 113},
                  {14, 1}});
        EXPECT_TRUE(TraspasaCierreMesAnterior());
        SCOPED_TRACE(month);
        EXPECT_EQ(f29(t, "ndc504Tr"), 101);
        EXPECT_EQ(f29(t, "ndc161Tr"), 102);
        EXPECT_EQ(f29(t, "ndc128Tr"), 103);
        EXPECT_EQ(f29(t, "ndc568Tr"), 110);
        EXPECT_EQ(f29(t, "ndc705Tr"), 112);
        EXPECT_EQ(f29(t, "ndc737Tr"), 113);
        if (month == 4) {
            EXPECT_EQ(f29(t, "ndc115"), 0);
            // f29 would read a NULL as 0, so the test asks the cell directly whether anything was
            // written.
            EXPECT_TRUE(t.scalar("SELECT TM_ING FROM F29_04").isNull());
            EXPECT_EQ(t.scalar("SELECT count(*) FROM PPM_04").toInt(), 0);
        } else {
            EXPECT_DOUBLE_EQ(f29(t, "ndc115"), 1.7);
            EXPECT_DOUBLE_EQ(f29(t, "TM_ING"), 0.4);
            EXPECT_DOUBLE_EQ(f29(t, "TasaMin"), 0.4);
            // No PPM row existed, so the carry also adds one with the rate of Valor4.
            EXPECT_DOUBLE_EQ(t.scalar("SELECT TasaPPM FROM PPM_03").toDouble(), 1.7);
        }
        EXPECT_EQ(gPorcentajeCod544, 0.7); // "70", the second of 2021's list
        EXPECT_EQ(vt::f29::dbfTableName(1), "TolCier");
        // Passes when no area is current or when slot 1 is closed; it fails only if the carry
        // leaves its table both open and current.
        EXPECT_FALSE(vt::dbf::engine().current() > 0 && vt::f29::dbfTableHandle(1) != -1);
    }
}

// The carried list position is one of the opened period's list: "80", "70", "52,5", "31" from 2011-12
// to 2022-12, "63", "39", "29,65" before and after; a position that list has not gives none, as the
// list shows none.
TEST(MonthClose, TheCarriedPositionTakesThePercentageOfTheOpenedPeriodsList)
{
    struct Case {
        int month, year, position;
        double percentage;
    };
    // This value is in neither list, so a percentage left over from before the call cannot pass
    // for a result, least of all where 0 is expected.
    constexpr double kHeld = 0.123;
    // The periods sit on both sides of each switch: 2011-11 and 2011-12, 2022-12 and 2023-01.
    // Position 3 gives 0.31 from the four-item list but 0 from the three-item one, and position 4
    // is past the end of both.
    const Case cases[] = {{12, 2020, 0, 0.8},  {12, 2020, 1, 0.7},    {12, 2020, 2, 0.525}, {12, 2020, 3, 0.31},
                          {1, 2021, 0, 0.8},   {12, 2011, 0, 0.8},    {12, 2022, 3, 0.31},  {11, 2011, 0, 0.63},
                          {11, 2011, 1, 0.39}, {11, 2011, 2, 0.2965}, {11, 2011, 3, 0},     {1, 2023, 0, 0.63},
                          {1, 2023, 3, 0},     {12, 2020, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " position " << c.position);
        Opened t(c.month, c.year);
        addClose(t, c.year, c.month, {{14, double(c.position)}});
        gPorcentajeCod544 = kHeld;
        ASSERT_TRUE(TraspasaCierreMesAnterior());
        EXPECT_DOUBLE_EQ(gPorcentajeCod544, c.percentage);
        // The position is kept as carried even when the list lacks it: 3 in 2011-11 gives
        // percentage 0 and position 3.
        EXPECT_EQ(vt::session::f29.posicionCmbPor544, c.position);
    }
}

TEST(MonthClose, JanuaryAndAnExistingPpmRow)
{
    Opened t(1, 2021);
    addClose(t, 2021, 1, {{1, 5}, {2, 6}, {4, 1.2}, {13, 99}});
    // The row starts with values of its own. 44 and 45 must be cleared although Valor13 holds 99,
    // and 7 must survive although Valor2 holds 6.
    t.exec("UPDATE F29_01 SET ndc737 = 44, ndc737Tr = 45, ndc161Tr = 7");
    // With a row already there, the carry must neither replace its 3.3 with the 1.2 of Valor4 nor
    // add a second row.
    t.exec("INSERT INTO PPM_01 (TasaPPM, INGUSR) VALUES (3.3, 0)");
    vt::db::Error err;
    // The global recordset is opened again after the direct updates so that it starts from the
    // values just stored.
    gRsF29 = vt::f29::f29Database().openEditable("SELECT * FROM F29_01", err);
    EXPECT_TRUE(TraspasaCierreMesAnterior());
    EXPECT_EQ(f29(t, "ndc504Tr"), 5);
    EXPECT_EQ(f29(t, "ndc737"), 0);
    EXPECT_EQ(f29(t, "ndc737Tr"), 0);
    EXPECT_EQ(f29(t, "ndc161Tr"), 7); // not carried in January
    EXPECT_DOUBLE_EQ(f29(t, "ndc115"), 1.2);
    EXPECT_DOUBLE_EQ(t.scalar("SELECT TasaPPM FROM PPM_01").toDouble(), 3.3);
    EXPECT_EQ(t.scalar("SELECT count(*) FROM PPM_01").toInt(), 1);
}

TEST(MonthClose, SeptemberRuleAndNoRecord)
{
    {
        // The inner block ends this taxpayer before the second one is opened.
        Opened t(9, 2012);
        gSesionLibros.nAno = 2012;
        gSesionLibros.nMes = 9;
        // Valor4 alone would give 1.5. With Valor15 at 2 and gRegimen14Bis at -1, September 2012
        // stores 20 instead.
        addClose(t, 2012, 9, {{4, 1.5}, {15, 2}});
        gRegimen14Bis = -1;
        ASSERT_TRUE(TraspasaCierreMesAnterior());
        EXPECT_EQ(f29(t, "ndc115"), 20);
    }
    // No record of the period: nothing carried, the code 544 percentage from the brackets.
    Opened u(5, 2021);
    // Only TRAMO6 is filled. The sixth bracket takes the second percentage of the 2021 list, which
    // is the 0.7 expected below.
    u.exec("INSERT INTO L36COD544 (AGNO, MES, TRAMO6) VALUES (2021, 5, 3)");
    u.exec(
        "Create Table IEPD(MES DOUBLE, IMP127A DOUBLE, IMP544A DOUBLE, BASE1 DOUBLE, VARIABLE1 DOUBLE, BASE4 DOUBLE, "
        "VARIABLE4 DOUBLE, BASEPOR DOUBLE, VARIABLEPOR DOUBLE)");
    // Cleared so that the 0.7 can come only from the call.
    gPorcentajeCod544 = 0;
    ASSERT_TRUE(TraspasaCierreMesAnterior());
    EXPECT_EQ(f29(u, "ndc115"), 0);
    EXPECT_DOUBLE_EQ(gPorcentajeCod544, 0.7);
}

TEST(FuelTax, BracketPercentageAndCopyIntoTheMonthRecord)
{
    // Bracket 5 takes the first percentage of the period's list and bracket 6 the second. The
    // checks at 201111 and 202212 fix the outer edges of the higher list.
    EXPECT_EQ(vt::f29::bracketPercentage(5, 201506), 0.8);
    EXPECT_EQ(vt::f29::bracketPercentage(5, 202301), 0.63);
    EXPECT_EQ(vt::f29::bracketPercentage(5, 201111), 0.63);
    EXPECT_EQ(vt::f29::bracketPercentage(5, 202212), 0.8);
    EXPECT_EQ(vt::f29::bracketPercentage(6, 202301), 0.39);

    Opened t(6, 2015);
    // The year's books, where a June purchase with code 544 tax may be dated in May.
    const QString libros = t.folder() + QStringLiteral("Nol2015.mdb");
    ASSERT_TRUE(vt::books::createBooksDatabase(libros));
    vt::db::Error err;
    ASSERT_TRUE(vt::books::booksAliasManager().openAlias(libros, QStringLiteral("Nol"), err, true))
        << err.text.toStdString();
    // No row for the month yet, so there is no bracket and the percentage is 0.
    EXPECT_EQ(PorcentajeTramo544(), 0);
    // Two brackets are marked with the same value; the sixth is taken, hence 0.7.
    t.exec("INSERT INTO L36COD544 (AGNO, MES, TRAMO6, TRAMO8) VALUES (2015, 6, 1, 1)");
    EXPECT_EQ(PorcentajeTramo544(), 0.7);
    t.exec("Create Table IEPD(MES DOUBLE, Imp127 DOUBLE, IMP544 DOUBLE, IMP544_LT DOUBLE, IMP544A DOUBLE, IMP127A "
           "DOUBLE, IMP127A_LT DOUBLE, BASE1 DOUBLE, VARIABLE1 DOUBLE, BASE4 DOUBLE, VARIABLE4 DOUBLE, BASEPOR DOUBLE, "
           "VARIABLEPOR DOUBLE)");
    EXPECT_TRUE(CopiaIEPDRegistroF29(0.63)); // no row: nothing changes
    EXPECT_EQ(f29(t, "ndc744"), 0);
    t.exec(
        "INSERT INTO IEPD (MES, IMP127A, IMP127A_LT, IMP544_LT, IMP544A, BASE1, VARIABLE1, BASE4, VARIABLE4, BASEPOR, "
        "VARIABLEPOR) VALUES (6, 900, 30, 29, 500, 11, 12, 1000, 101, 7, 8)");
    // Codes 730 and 729 read the IMP127A_LT and IMP544_LT columns. Code 127 gives 0 although
    // IMP127A holds 900.
    EXPECT_EQ(ValorIEPDCodigo(730), 30);
    EXPECT_EQ(ValorIEPDCodigo(729), 29);
    EXPECT_EQ(ValorIEPDCodigo(127), 0);
    EXPECT_TRUE(CopiaIEPDRegistroF29(0.63));
    EXPECT_EQ(f29(t, "ndc127"), 900);
    EXPECT_EQ(f29(t, "ndc544"), 500);
    // 1000 × 0.63 is 630, and 101 × 0.63 is 63.63, stored as 64.
    EXPECT_EQ(f29(t, "ndc744"), 630);
    EXPECT_EQ(f29(t, "ndc745"), 64);
    // An exact half goes to the even neighbour, as the fuel tax dialog and the feed round the credit:
    // 29,65 % of 205.000 is 60.782,5, of 10.500 3.113,25.
    t.exec("UPDATE IEPD SET BASE4 = 205000, VARIABLE4 = 10500");
    EXPECT_TRUE(CopiaIEPDRegistroF29(0.2965));
    EXPECT_EQ(f29(t, "ndc744"), 60782);
    EXPECT_EQ(f29(t, "ndc745"), 3113);
    t.exec("UPDATE IEPD SET BASE4 = 1000, VARIABLE4 = 101");
    // The purchase is worked in June but dated 29 May. Its code 544 tax makes the copy take
    // BASEPOR and VARIABLEPOR, 7 and 8, in place of the bases multiplied by the percentage.
    ASSERT_TRUE(
        vt::books::aliasDatabase(QStringLiteral("Nol"))
            .execute(QStringLiteral(
                         "INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nbTipoCompra, ndImpto_c544, dtFechaDoc) "
                         "VALUES (6, 1, 30, 10, '2015-05-29 00:00:00')"),
                     QVariantList{}, err))
        << err.text.toStdString();
    EXPECT_TRUE(CopiaIEPDRegistroF29(0.63));
    EXPECT_EQ(f29(t, "ndc744"), 7);
    EXPECT_EQ(f29(t, "ndc745"), 8);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
    // The alias manager is shared, so the books alias must not stay open for the tests that
    // follow.
    vt::books::booksAliasManager().closeAll();
}

TEST(DbfRegistry, TableHeldByAnotherIsLeftClosedAndNothingIsWritten)
{
    Opened t(3, 2021);
    addClose(t, 2021, 3, {{1, 6}});
    auto& e = vt::dbf::engine();
    // A shared hold is enough to make the registry's opening fail.
    const int16_t holder = e.use(t.folder() + "TolCier.dbf", "HOLD", vt::dbf::kModeShared);
    ASSERT_GE(holder, 1);
    EXPECT_FALSE(AbrirBaseDbf(1));
    EXPECT_EQ(vt::f29::dbfTableHandle(1), -1);
    // The table cannot be opened, so the value has to be dropped. The area still open is a view of
    // the same table with a March record in it, where a stray write would show.
    GrabaCheckEntero("Check21", 1);
    EXPECT_EQ(e.select(holder), vt::dbf::Status::Ok);
    e.goTop();
    EXPECT_EQ(e.getInteger("Check21"), 0);
    EXPECT_FALSE(TraspasaCierreMesAnterior());
    EXPECT_EQ(f29(t, "ndc504Tr"), 0);
    e.close();
}

TEST(MonthClose, StandardEditionTableIsRetiredOnlyOnceItWasRead)
{
    Opened t(3, 2021);
    ASSERT_TRUE(QFile::copy(t.folder() + "TolCier.dbf", t.folder() + "StdCier.dbf"));
    // The index is copied with the table, since retiring the one has to remove the other.
    ASSERT_TRUE(QFile::copy(t.folder() + "TolCi_01.idx", t.folder() + "StdCi_01.idx"));
    IniciaRegistroDbf();
    ASSERT_EQ(vt::f29::dbfTableName(1), "StdCier");

    // Held by another program: the table and its records stay for a later opening.
    auto& e = vt::dbf::engine();
    const int16_t holder = e.use(t.folder() + "StdCier.dbf", "HOLD", vt::dbf::kModeShared);
    ASSERT_GE(holder, 1);
    // The carry could not read the old table, so deleting it now would lose its records. Files and
    // registered name stay as they were.
    EXPECT_FALSE(TraspasaCierreMesAnterior());
    EXPECT_TRUE(QFile::exists(t.folder() + "StdCier.dbf"));
    EXPECT_EQ(vt::f29::dbfTableName(1), "StdCier");
    e.select(holder);
    e.close();

    // Read: the advanced edition's table takes its place, and the retired one goes with its index.
    TraspasaCierreMesAnterior();
    EXPECT_FALSE(QFile::exists(t.folder() + "StdCier.dbf"));
    EXPECT_FALSE(QFile::exists(t.folder() + "StdCi_01.idx"));
    // The slot changes name within the same call, without another IniciaRegistroDbf.
    EXPECT_EQ(vt::f29::dbfTableName(1), "TolCier");
    EXPECT_EQ(vt::f29::dbfIndexName(103), "Tolci_01");

    // An index left by a retirement cut short after the table went goes at the next opening.
    ASSERT_TRUE(QFile::copy(t.folder() + "TolCi_01.idx", t.folder() + "StdCi_01.idx"));
    IniciaRegistroDbf();
    TraspasaCierreMesAnterior();
    EXPECT_FALSE(QFile::exists(t.folder() + "StdCi_01.idx"));
    // The advanced edition's index stands next to the stray one and must not go with it.
    EXPECT_TRUE(QFile::exists(t.folder() + "TolCi_01.idx"));
}

// The seeding of built-in indicators, constants and parameter types at start.

#include "admin/Constante.h"
#include "admin/SiembraParametros.h"

#include "platform/db/Database.h"
#include "platform/ini/Ini.h"
#include "platform/locale/Locale.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <map>
#include <set>
#include <tuple>

using vt::test::AdminInstall;

// Checks that start-up seeding brings an administration database to its expected figures,
// constants and names, and that a repeated start leaves it alone. Two plain tests cover the
// decimal conversion and the shape of the built-in table. The others use a fixture that owns its
// own installation: they damage or remove rows, run the seeding, then read the result back with
// SQL. The commit counter of the database layer tells a start that wrote nothing from one that
// wrote the same values again. The last part compares the stored figures with the CSV data file,
// then separates official index figures from derived ones.
TEST(Seeding, FraccionDecimal)
{
    // The digits stand after a decimal point, so leading zeros count: "005" is 0.005 while " 5 "
    // is 0.5. Surrounding spaces are not digits, and empty text gives 0.
    const std::pair<const char*, double> cases[] = {
        {"96", 0.96}, {"08", 0.08}, {" 5 ", 0.5}, {"0", 0.0}, {"", 0.0}, {"9", 0.9}, {"005", 0.005}, {"824", 0.824},
    };
    for (const auto& [digits, expected] : cases)
        EXPECT_DOUBLE_EQ(FraccionDecimal(QString::fromLatin1(digits)), expected) << digits;
}

TEST(Seeding, TableShapeAndOrder)
{
    const auto slots_ = vt::admin::seedTableSlots();
    ASSERT_EQ(slots_.size(), 455u);
    // Indexed directly by the type code, so codes must stay within 0 to 6.
    int perType[7] = {};
    for (const auto& s : slots_)
        ++perType[s.type];
    EXPECT_EQ(perType[1], 153);
    EXPECT_EQ(perType[2], 144);
    EXPECT_EQ(perType[3], 133);
    EXPECT_EQ(perType[4], 13);
    EXPECT_EQ(perType[6], 12);
    // The five counts above already add up to 455 (153 + 144 + 133 + 13 + 12), so no slot can
    // carry another type code.
    EXPECT_EQ(perType[5], 0);

    // The carried entries follow the table's order: ascending period, types 1, 3, 2, 4, 6.
    size_t at = 0;
    for (const auto& e : vt::admin::seedTable()) {
        // The position is kept from one entry to the next, so an entry that stands earlier in the
        // slots than its predecessor runs to the end and fails. Slots without an entry are simply
        // stepped over.
        while (at < slots_.size()
               && !(slots_[at].month == e.month && slots_[at].year == e.year && slots_[at].type == e.type))
            ++at;
        ASSERT_LT(at, slots_.size()) << e.month << "/" << e.year << " type " << e.type;
    }
    // Gives the order of types inside one period, which is not numeric: type 3 comes between 1 and
    // 2.
    const auto rank = [](int type) { return type == 1 ? 0 : type == 3 ? 1 : type == 2 ? 2 : type == 4 ? 3 : 4; };
    for (size_t i = 1; i < slots_.size(); ++i) {
        // Year and month become one sortable number: November 2007 is 200711 and January 2008 is
        // 200801. Month 0, used by yearly rows, sorts before January of its year (200900 <
        // 200901).
        const int a = slots_[i - 1].year * 100 + slots_[i - 1].month, b = slots_[i].year * 100 + slots_[i].month;
        // Both comparisons are strict, so a repeated slot fails as well as one out of order.
        EXPECT_TRUE(a < b || (a == b && rank(slots_[i - 1].type) < rank(slots_[i].type))) << i;
    }
}

namespace {

// GoogleTest builds a new fixture object for each test, so rows damaged in one test do not reach
// the next.
struct Seed : ::testing::Test {
    AdminInstall in;
    // A Null value also reads as 0 here, and with duplicated rows the query does not say which one
    // answers. That is why the checks pair it with rows().
    double value(int type, int year, int month)
    {
        return in
            .scalar(
                QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?"),
                {type, year, month})
            .toDouble();
    }
    int rows(int type, int year, int month)
    {
        return in
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?"),
                {type, year, month})
            .toInt();
    }
    // The caller chooses the id, which lets a test tell later which copy of a duplicated month
    // survived or whether a row was updated in place.
    void param(int id, int type, int year, int month, double v, int real)
    {
        in.exec(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {id, type, year, month, v, real});
    }
    QVariant constant(const char* name)
    {
        return in.scalar(QStringLiteral("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE CONST_NOMBRE = ?"),
                         {QString::fromLatin1(name)});
    }
};

} // namespace

TEST_F(Seed, IndicatorsWrittenDuplicatesCleanedOthersKept)
{
    param(10, 2, 2009, 1, 99999, 0); // another value: rewritten, PAR_REAL kept
    // Both copies carry PAR_REAL 0, while the check further down expects 1 on the remaining row.
    // This shows that the month was inserted anew and not merely reduced to one copy.
    param(11, 1, 2007, 10, 1, 0);    // a duplicated seeded month: both go, one comes back
    param(12, 1, 2007, 10, 2, 0);
    // Here the two copies are equal in value, so only the id can show which one is kept: 13, the
    // lower.
    param(13, 1, 2021, 3, 29581.51, 1); // a duplicated month the table does not restore
    param(14, 1, 2021, 3, 29581.51, 1);
    param(15, 2, 2021, 5, 52000, 1); // outside the table: untouched
    in.exec(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                           "VALUES (16, 2, 2010, 1, NULL, 0)")); // no value: written

    ASSERT_TRUE(SiembraParametrosAdmin());
    for (const auto& e : vt::admin::seedTable()) {
        EXPECT_EQ(rows(e.type, e.year, e.month), 1);
        // The table holds a figure as a whole part and decimal digits. For 1.005 the digits must
        // keep their zeros, since "5" would give 1.5.
        EXPECT_DOUBLE_EQ(value(e.type, e.year, e.month),
                         e.integerPart + FraccionDecimal(QString::fromLatin1(e.decimals)));
    }
    EXPECT_DOUBLE_EQ(value(1, 2007, 10), 19391.96);
    // Type 4 is stored under month 0 of its year, not under a calendar month.
    EXPECT_DOUBLE_EQ(value(4, 2009, 0), 1.0);
    EXPECT_DOUBLE_EQ(value(6, 2009, 9), 1.005);
    EXPECT_DOUBLE_EQ(value(2, 2009, 1), 37614);
    // Row 10 still exists under its own id with its old flag, so the wrong 99999 was corrected by
    // an update of the value alone.
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT PAR_REAL FROM ADM_PARAMETRO WHERE ID_PAR = 10")).toInt(), 0);
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT PAR_REAL FROM ADM_PARAMETRO WHERE ID_TPA = 1 AND PAR_ANIO = 2007 "
                                       "AND PAR_MES = 10"))
                  .toInt(),
              1);
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT ID_PAR FROM ADM_PARAMETRO WHERE ID_TPA = 1 AND PAR_ANIO = 2021 "
                                       "AND PAR_MES = 3"))
                  .toInt(),
              13);
    EXPECT_EQ(rows(1, 2021, 3), 1);
    EXPECT_DOUBLE_EQ(value(2, 2021, 5), 52000);
    EXPECT_DOUBLE_EQ(in.scalar(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_PAR = 16")).toDouble(),
                     36679);

    // A second start changes nothing, and writes nothing.
    const int total = in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO")).toInt();
    // The value "si" under 2020 holds the fix-ups back, so they cannot add commits to the count
    // taken next.
    in.setConfig(QStringLiteral("PARACT"), QStringLiteral("2020"), QStringLiteral("si"));
    // This is a copy taken before the second start. Comparing commits catches rewrites of
    // identical values, which the row count below could not show.
    const auto before = vt::db::statistics();
    ASSERT_TRUE(SiembraParametrosAdmin());
    EXPECT_EQ(vt::db::statistics().commits, before.commits);
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO")).toInt(), total);
}

TEST_F(Seed, ConstantsAndParameterTypes)
{
    // Kept as a named object so that the settings stay in force for the whole test, and the texts
    // written do not depend on the machine's own.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    in.exec(QStringLiteral("UPDATE ADM_TIPO_PARAMETRO SET TPA_DESCRIPCION = 'ipc' WHERE ID_TPA = 3"));
    in.exec(QStringLiteral("DELETE FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = 5"));
    in.exec(QStringLiteral("UPDATE ADM_TIPO_PARAMETRO SET TPA_DESCRIPCION = 'UF' WHERE ID_TPA = 1"));
    // An existing constant with a wrong value: the seeding must replace the 4 with 1, not leave it
    // because the name is already there.
    in.exec(QStringLiteral(
        "INSERT INTO ADM_CONSTANTE (CONST_NOMBRE, CONST_VALOR, CONST_TIPO) VALUES ('MESINI_ACT', '4', 'INTEGER')"));
    ASSERT_TRUE(SiembraParametrosAdmin());

    // Passes when the constant has no row or a Null value. A start does not give REAPAG a value by
    // itself; the end of the test shows it being reset once a row exists.
    EXPECT_FALSE(constant("REAPAG").isValid() && !constant("REAPAG").isNull());
    EXPECT_EQ(constant("MESINI_ACT").toString(), QStringLiteral("1"));
    EXPECT_EQ(constant("MESFIN_ACT").toString(), QStringLiteral("12"));
    EXPECT_EQ(
        in.scalar(QStringLiteral("SELECT CONST_TIPO FROM ADM_CONSTANTE WHERE CONST_NOMBRE = 'MESFIN_ACT'")).toString(),
        QStringLiteral("INTEGER"));
    // Compared as text, so the comma is part of the expected value.
    EXPECT_EQ(constant("UTA").toString(), QStringLiteral("451,824"));
    EXPECT_EQ(constant("ANIO_TRIBUTARIO").toString(), QStringLiteral("2009"));
    EXPECT_EQ(constant("REBAVALIN4").toString(), QStringLiteral("20086180"));
    // The expected month comes from the clock, as a fixed number would hold for one month of the
    // year.
    EXPECT_EQ(constant("MES_ACTUAL").toInt(), QDate::currentDate().month());
    // "ipc" is not exactly "IPC": written again in upper case; the missing VARIPC is created.
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT TPA_DESCRIPCION FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = 3")).toString(),
              QStringLiteral("IPC"));
    // Looked up by description, so the test does not depend on the id the new row receives.
    EXPECT_EQ(
        in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_TIPO_PARAMETRO WHERE TPA_DESCRIPCION = 'VARIPC'")).toInt(),
        1);

    in.exec(QStringLiteral("UPDATE ADM_CONSTANTE SET CONST_VALOR = '5' WHERE CONST_NOMBRE = 'MESINI_ACT'"));
    in.exec(QStringLiteral(
        "INSERT INTO ADM_CONSTANTE (CONST_NOMBRE, CONST_VALOR, CONST_TIPO) VALUES ('REAPAG', '5', 'DOUBLE')"));
    // Seeds the constants alone, without the indicators and types. Both rows now hold 5, and both
    // must return to their fixed values.
    SiembraConstantesAdmin();
    EXPECT_EQ(constant("REAPAG").toString(), QStringLiteral("0"));
    EXPECT_EQ(constant("MESINI_ACT").toString(), QStringLiteral("1"));
}

TEST_F(Seed, FixUpsGuardedByTheMarkOfThePreviousYear)
{
    // Puts two wrong names in place, so that each phase can tell from the region whether the
    // fix-ups ran.
    const auto breakRows = [&] {
        in.exec(QStringLiteral("UPDATE ADM_REGION SET REG_NOMBRE = 'VII' WHERE ID_REGION = 8"));
        in.exec(QStringLiteral("UPDATE ADM_TIPO_CONTRIB SET TC_DESCRIPCION = 'EIRL' WHERE ID_TIPOCONTRIB = 6"));
    };
    const auto region = [&] {
        return in.scalar(QStringLiteral("SELECT REG_NOMBRE FROM ADM_REGION WHERE ID_REGION = 8")).toString();
    };
    const QString config = in.path(QStringLiteral("CONFIG/Config.ini"));

    breakRows();
    // A mark under 2021 does not hold the fix-ups back: both names are repaired on this start.
    in.setConfig(QStringLiteral("PARACT"), QStringLiteral("2021"), QStringLiteral("si"));
    ASSERT_TRUE(SiembraParametrosAdmin());
    EXPECT_EQ(region(), QStringLiteral("7 Maule"));
    EXPECT_EQ(
        in.scalar(QStringLiteral("SELECT TC_DESCRIPCION FROM ADM_TIPO_CONTRIB WHERE ID_TIPOCONTRIB = 6")).toString(),
        QStringLiteral("Emp. Ind. Responsabilidad ltda. (EIRL)"));

    breakRows();
    // The key has to go before the next start, otherwise its absence afterwards would not prove
    // that a skipped run leaves no mark.
    vt::ini::deleteKey(config, QStringLiteral("PARACT"), QStringLiteral("2021"));
    in.setConfig(QStringLiteral("PARACT"), QStringLiteral("2020"), QStringLiteral("si"));
    ASSERT_TRUE(SiembraParametrosAdmin());
    EXPECT_EQ(region(), QStringLiteral("VII"));
    EXPECT_FALSE(vt::ini::hasKey(config, QStringLiteral("PARACT"), QStringLiteral("2021")));

    // A database without the fax column gets it.
    in.exec(QStringLiteral("ALTER TABLE ADM_NCONTRIB DROP COLUMN NC_CODAREAFAX"));
    // The mark is compared with its letter case: "SI" is not "si", so the fix-ups run. The region
    // still holds VII from the skipped start, which makes the repair below visible.
    in.setConfig(QStringLiteral("PARACT"), QStringLiteral("2020"), QStringLiteral("SI"));
    ASSERT_TRUE(SiembraParametrosAdmin());
    EXPECT_TRUE(in.db().columnExists(QStringLiteral("ADM_NCONTRIB"), QStringLiteral("NC_CODAREAFAX")));
    EXPECT_EQ(region(), QStringLiteral("7 Maule"));
    // The mark of this release is written in lower case under the year 2021.
    EXPECT_EQ(vt::ini::readString(config, QStringLiteral("PARACT"), QStringLiteral("2021")), QStringLiteral("si"));

    // A name that differs only in letter case is written again.
    in.exec(QStringLiteral("UPDATE ADM_REGION SET REG_NOMBRE = '7 MAULE' WHERE ID_REGION = 8"));
    // The 2020 mark is still "SI", so the fix-ups run again even though 2021 is now marked.
    ASSERT_TRUE(SiembraParametrosAdmin());
    EXPECT_EQ(region(), QStringLiteral("7 Maule"));
}

namespace {

// The rows of the data file the table is built from: year, month, type code, value text.
struct FileRow {
    int year, month;
    // The value stays as text because an empty field means that the file has no figure, which a
    // number could not tell from 0.
    QString code, value;
};

// Returns an empty list when the file cannot be opened; the caller's check for 455 rows turns that
// into a failure.
std::vector<FileRow> dataFileRows()
{
    const QString path = (QStringLiteral(QT_TESTCASE_SOURCEDIR) + QStringLiteral("/admin"))
                         + QStringLiteral("/../../admin/data/monthly-indicators-2007-2020.csv");
    QFile f(path);
    std::vector<FileRow> rows;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    f.readLine(); // header
    while (!f.atEnd()) {
        // The line read still ends in its newline, which stays on the last field. The value is
        // therefore clean, and can be empty, as long as another column follows it.
        const QStringList fields = QString::fromUtf8(f.readLine()).split(QLatin1Char(','));
        // Guards the access to the fourth field and drops blank or short lines.
        if (fields.size() >= 4)
            rows.push_back({fields[0].toInt(), fields[1].toInt(), fields[2], fields[3]});
    }
    return rows;
}

} // namespace

TEST_F(Seed, EveryFigureOfTheDataFileIsSeeded)
{
    // Starting from an empty table lets the total at the end be compared exactly with the number
    // of figures in the file.
    in.exec(QStringLiteral("DELETE FROM ADM_PARAMETRO"));
    ASSERT_TRUE(SiembraParametrosAdmin());

    // A few slots of each type, as the file gives them; the IPC of November 2007 is a derived point.
    struct Slot {
        int type, year, month;
        double value;
    };
    const Slot spots[] = {
        {1, 2020, 6, 28696.42}, {1, 2007, 11, 19494.48}, {2, 2009, 1, 37614},  {2, 2020, 12, 51029},
        {3, 2016, 7, 113.53},   {3, 2008, 1, 133.9},     {6, 2009, 9, 1.005},  {3, 2007, 11, 133.34},
        {3, 2011, 10, 106.03},  {3, 2019, 10, 103.59},   {3, 2020, 6, 104.95},
    };
    for (const Slot& s : spots) {
        SCOPED_TRACE(testing::Message() << s.type << " " << s.year << "-" << s.month);
        EXPECT_EQ(rows(s.type, s.year, s.month), 1);
        EXPECT_DOUBLE_EQ(value(s.type, s.year, s.month), s.value);
    }

    // Every slot of the file: its figure stored once, or nothing where the file has none.
    const std::vector<FileRow> file = dataFileRows();
    ASSERT_EQ(file.size(), 455u);
    const std::map<QString, int> types = {
        {"UF", 1}, {"UTM", 2}, {"IPC", 3}, {"FACTOR", 4}, {"FACTORFUT", 6},
    };
    int filled = 0;
    for (const FileRow& r : file) {
        SCOPED_TRACE(testing::Message() << r.code.toStdString() << " " << r.year << "-" << r.month);
        // Must stop the test here, since at() throws for a code that is not in the map.
        ASSERT_TRUE(types.count(r.code));
        const int type = types.at(r.code);
        if (r.value.isEmpty()) {
            EXPECT_EQ(rows(type, r.year, r.month), 0);
            continue;
        }
        ++filled;
        EXPECT_EQ(rows(type, r.year, r.month), 1);
        EXPECT_DOUBLE_EQ(value(type, r.year, r.month), r.value.toDouble());
    }
    // The loop proves that the expected rows exist; this total proves that there are no others.
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO")).toInt(), filled);
    // The IPC of every month the table covers, official or derived.
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ID_TPA = 3")).toInt(), 133);
}

// A derived IPC point is no official figure: it fills a slot without a value (no row, Null or 0)
// and gives way to any value typed in the parameter control or given by the service, at every
// start; a duplicated derived month keeps its first copy. Official figures are written again.
TEST_F(Seed, DerivedIpcPointsFillOnlySlotsWithoutAValue)
{
    // A derived month, so the typed 106.4 outlives the table's own 106.03.
    param(20, 3, 2011, 10, 106.4, 0); // typed: kept
    param(21, 3, 2008, 3, 0, 0);      // 0: written
    in.exec(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                           "VALUES (22, 3, 2019, 5, NULL, 0)")); // Null: written
    param(23, 3, 2013, 4, 108.9, 0);                             // duplicated: the first copy stays
    param(24, 3, 2013, 4, 108.7, 0);
    // PAR_REAL is 0 as in the typed row above, yet this one is overwritten. What decides is
    // whether the table's point is official, not the flag of the stored row.
    param(25, 3, 2016, 7, 120, 0); // an official point of another value: rewritten
    in.exec(QStringLiteral("DELETE FROM ADM_PARAMETRO WHERE ID_TPA = 3 AND PAR_ANIO = 2015 AND PAR_MES = 8")); // absent

    ASSERT_TRUE(SiembraParametrosAdmin());
    struct Expected {
        int year, month;
        double value;
    };
    const Expected expected[] = {
        {2011, 10, 106.4}, {2008, 3, 135.50}, {2019, 5, 102.36}, {2013, 4, 108.9}, {2016, 7, 113.53}, {2015, 8, 109.90},
    };
    // Run after both starts, so the typed points are shown to survive a repeated seeding too.
    const auto check = [&] {
        for (const Expected& e : expected) {
            SCOPED_TRACE(testing::Message() << e.year << "-" << e.month);
            EXPECT_EQ(rows(3, e.year, e.month), 1);
            EXPECT_DOUBLE_EQ(value(3, e.year, e.month), e.value);
        }
    };
    check();
    // The two copies differ in value, 108.9 and 108.7; keeping id 23 means that the first value
    // stays as well.
    EXPECT_EQ(in.scalar(QStringLiteral("SELECT ID_PAR FROM ADM_PARAMETRO WHERE ID_TPA = 3 AND PAR_ANIO = 2013 "
                                       "AND PAR_MES = 4"))
                  .toInt(),
              23);
    EXPECT_EQ(
        in.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ID_TPA = 3 AND PAR_ANIO <= 2020")).toInt(),
        133);

    // The next start keeps the typed point and writes nothing.
    in.setConfig(QStringLiteral("PARACT"), QStringLiteral("2020"), QStringLiteral("si"));
    const auto before = vt::db::statistics();
    ASSERT_TRUE(SiembraParametrosAdmin());
    // Typed points still differ from the table at this start, and even so they must not cause a
    // write.
    EXPECT_EQ(vt::db::statistics().commits, before.commits);
    check();
}

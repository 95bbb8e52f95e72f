// The older layout's steps over a FORM29_mm month record: the activity carry and its locked
// variant, and the tax, PPM, difference, conversion and total lines.

#include "tests/form29/recalc/RecalcFixture.h"

#include "form29/F29Schema.h"
#include "form29/recalc/OlderLayout.h"
#include "form29/recalc/PpmSteps.h"
#include "session/UserSession.h"

#include <functional>
#include <map>
#include <vector>

using vt::test::RecalcTaxpayer;
using Fields = std::vector<std::pair<const char*, QVariant>>;

namespace {

// An older month record of zeros, and one zero row in each work table.
struct OlderTaxpayer : RecalcTaxpayer {
    // The month is fixed at 3, which is why the table names in this file end in _03. FORM29_03 is
    // created here on top of the fixture's database, and it must exist before reset() fills it.
    explicit OlderTaxpayer(int year = 2021) : RecalcTaxpayer(3, year)
    {
        vt::db::Error err;
        EXPECT_TRUE(vt::f29::createOldForm29Table(vt::f29::f29Database(), 3, err)) << err.text.toStdString();
        reset();
    }
    // The record and the work tables back to one row of zeros, nothing shown yet.
    void reset()
    {
        // Each table is emptied first so that it ends with exactly one row; the updates and reads
        // of this class have no WHERE and rely on that.
        for (const char* table : {"FORM29_03", "SINPPM_03", "AJUSTES_03", "TOLMAR_03"})
            exec(QStringLiteral("DELETE FROM ") + table);
        // Boxes and shell calls are counted per case, so those of the previous case must go.
        messages().clear();
        shell().calls.clear();
        vt::db::Error err;
        zeroRow("FORM29_03");
        zeroRow("SINPPM_03");
        zeroRow("AJUSTES_03");
        // The class counts are read with a guard and stay empty; the line columns are not.
        exec("INSERT INTO TOLMAR_03 DEFAULT VALUES");
        // The columns are taken from the database, so a new line column is zeroed without a change
        // here. Names starting with Tidu are skipped.
        QStringList lines;
        for (const auto& c : vt::f29::f29Database().columns("TOLMAR_03", err))
            if (!c.name.startsWith("Tidu"))
                lines << c.name + " = 0";
        exec("UPDATE TOLMAR_03 SET " + lines.join(", "));
        // Opened last, so that gRsF29 stands on the new row and not on the one just deleted.
        open();
    }
    // Inserts one row and sets its Double columns to 0; columns of other types keep their default.
    // Without this the steps would read empty figures, which is a case tested by itself.
    void zeroRow(const QString& table)
    {
        exec("INSERT INTO " + table + " DEFAULT VALUES");
        vt::db::Error err;
        QStringList zeros;
        for (const auto& c : vt::f29::f29Database().columns(table, err))
            if (c.type == vt::db::JetType::Double)
                zeros << c.name + " = 0";
        exec("UPDATE " + table + " SET " + zeros.join(", "));
    }
    // Replaces the shared gRsF29, through which the steps reach the month record. The ASSERT
    // leaves this helper only; the calling test runs on after a failed open.
    void open()
    {
        vt::db::Error err;
        gRsF29 = vt::f29::f29Database().openEditable("SELECT * FROM FORM29_03", err);
        ASSERT_TRUE(err.ok());
    }
    // Runs one UPDATE per column with the value bound, so a null QVariant empties the column. It
    // reopens the record even when the list is empty or another table was changed, so the step
    // under test starts from what is stored.
    void setIn(const QString& table, const Fields& values)
    {
        for (const auto& [column, value] : values)
            exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, QLatin1String(column)), {value});
        open();
    }
    // Reads the table and not gRsF29, so a value that a step set but did not save does not show.
    QVariant old(const char* column) { return scalar(QStringLiteral("SELECT %1 FROM FORM29_03").arg(column)); }
};

using Step = std::function<bool(int16_t&, vt::db::Error&)>;

} // namespace

// Runs the two carries on the same inputs. The plain one adds the line adjustments of TOLMAR_03
// and leaves the deductions of AJUSTES_03 aside; the locked one does the reverse. The case with
// both shows it: TIDU13 is 200 + 500 + 1000 + 1 = 1701 plain, and 200 + 500 - 100 = 600 locked.
TEST(OlderLayout, ActivityCarryAndItsLockedVariant)
{
    // The negative case sets how totals are held: -300 + 100 = -200 becomes 0 in TIDU02 for both
    // variants, but FACMON keeps -200 in the plain carry and is 0 in the locked one. A deduction
    // above the total also ends at 0: 700 - 800 gives 0 when locked.
    struct Case {
        const char* name;
        // In the case by class, the _F and _NumF counts join TIDU12, 2 + 5 + 3 + 1 = 11, and the
        // _NumB count joins TIDU14, 4 + 6 = 10. The 50 in TIDU12_8 is not deducted in either
        // variant, unlike the _8 figures of TIDU13 and TIDU15.
        Fields record, sinppm, tolmar, ajustes;
        // Two sets of expected fields, one per variant. Only the fields named are checked, so a
        // field left out of a case says nothing about its value.
        std::map<const char*, double> plain, locked;
    } cases[] = {
        {"all parts 0",
         {},
         {},
         {},
         {},
         {{"TIDU02", 0}, {"TIDU12", 0}, {"TIDU14", 0}, {"FACMON", 0}},
         {{"TIDU02", 0}, {"TIDU12", 0}, {"TIDU14", 0}, {"FACMON", 0}}},
        {"held at 0 or not",
         {{"TIDU02_0", -300}, {"FACMON_0", -300}},
         {{"TIDU02_7", 100}, {"FACMON_7", 100}},
         {},
         {{"FACMON_8", QVariant()}},
         {{"TIDU02", 0}, {"FACMON", -200}},
         {{"TIDU02", 0}, {"FACMON", 0}}},
        {"documents by class",
         {{"TIDU12_6", 0}, {"TIDU14_5", 4}},
         {{"TIDU12_7", 2}},
         {{"Tidu02CP_F", 5}, {"Tidu02M_F", 3}, {"Tidu04T_NumF", 1}, {"Tidu04SP_NumB", 6}},
         {{"TIDU12_8", 50}},
         {{"TIDU12", 11}, {"TIDU14", 10}},
         {{"TIDU12", 11}, {"TIDU14", 10}}},
        {"line adjustments against deductions",
         {{"TIDU13_0", 200}, {"TIDU15_1", 10}, {"TIDU17_4", 1}},
         {{"TIDU13_7", 500}},
         {{"L7AJUSTEL8", 1000}, {"L7C108COM", 1}, {"L8AJUSTEL12", 20}, {"L9AJUSTEL7", 2}},
         {{"TIDU13_8", 100}, {"TIDU15_8", 50}},
         {{"TIDU13", 1701}, {"TIDU15", 30}, {"TIDU17", 3}},
         {{"TIDU13", 600}, {"TIDU15", 0}, {"TIDU17", 1}}},
        {"deduction above the total",
         {{"TIDU13_0", 200}},
         {{"TIDU13_7", 500}},
         {},
         {{"TIDU13_8", 800}},
         {{"TIDU13", 700}},
         {{"TIDU13", 0}}},
    };
    for (const Case& c : cases)
        for (bool locked : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (locked ? " locked" : ""));
            // A fresh taxpayer for each run, because the carry writes its totals into the same
            // record that holds its inputs.
            OlderTaxpayer t;
            // The regime is a global that outlives a test, so it is set before each carry.
            gRegimen14Bis = 0;
            t.setIn("SINPPM_03", c.sinppm);
            t.setIn("TOLMAR_03", c.tolmar);
            t.setIn("AJUSTES_03", c.ajustes);
            t.setIn("FORM29_03", c.record);
            int16_t aviso = -1;
            vt::db::Error err;
            EXPECT_TRUE(locked ? TraspasaTablasActividadAjustes(aviso, err) : TraspasaTablasActividadF29(aviso, err));
            EXPECT_TRUE(err.ok()) << err.text.toStdString();
            for (const auto& [field, value] : locked ? c.locked : c.plain)
                EXPECT_EQ(t.old(field).toDouble(), value) << field;
        }
}

// Shows how regime, loaded flag and year decide TIDU75, TOTVTA and TOTRETIROS. Under regime -1 the
// sales total and TIDU78 are cleared, and TIDU75 depends on withdrawals; under 0 and 1 the sales
// are carried and TIDU75 stays as it was.
TEST(OlderLayout, CarryRegimeRules)
{
    struct Case {
        // With withdrawals of 1000 under regime -1, the plain carry sets TIDU75 to 15 in 2001 but
        // leaves 7 in 2002 and 2021. The locked one leaves 7 with loaded = -1 and sets 15 with
        // loaded = 0.
        int regime, loaded, year;
        // Withdrawals of 0 under regime -1 bring TIDU75 to 0. Under the other regimes withdrawals
        // of 500 are cleared to 0, while -1 is kept as it stands.
        double retiros, ventas0;
        // TOTRETIROS has one expected value for both variants. The sales total differs when
        // negative: -50 becomes 0 in the plain carry and stays -50 in the locked one.
        double plain75, plainVta, plainRetiros, locked75, lockedVta;
    } cases[] = {
        {-1, -1, 2001, 1000, 10, 15, 0, 1000, 7, 0}, {-1, -1, 2002, 1000, 10, 7, 0, 1000, 7, 0},
        {-1, 0, 2021, 1000, 10, 7, 0, 1000, 15, 0},  {-1, -1, 2021, 0, 10, 0, 0, 0, 0, 0},
        {0, -1, 2021, -1, -50, 7, 0, -1, 7, -50},    {0, -1, 2021, 500, 300, 7, 300, 0, 7, 300},
        {1, 0, 2021, 500, 300, 7, 300, 0, 7, 300},
    };
    for (const Case& c : cases)
        for (bool locked : {false, true}) {
            SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.regime).arg(c.loaded).arg(c.year).arg(locked).toStdString());
            OlderTaxpayer t(c.year);
            gRegimen14Bis = static_cast<int16_t>(c.regime);
            gContribCargado = static_cast<int16_t>(c.loaded);
            // The 7 and the two 99s are marks: a 7 or 99 found afterwards means the step left the
            // field alone, a 0 or 15 that it wrote there.
            t.setIn("FORM29_03", {{"TOTRETIROS", c.retiros},
                                  {"TIDU75", 7},
                                  {"TOTVTA", 99},
                                  {"TIDU78", 99},
                                  {"TIDU02_0", c.ventas0},
                                  {"FACMON_0", 0}});
            int16_t aviso = -1;
            vt::db::Error err;
            EXPECT_TRUE(locked ? TraspasaTablasActividadAjustes(aviso, err) : TraspasaTablasActividadF29(aviso, err));
            EXPECT_EQ(t.old("TIDU75").toDouble(), locked ? c.locked75 : c.plain75);
            EXPECT_EQ(t.old("TOTVTA").toDouble(), locked ? c.lockedVta : c.plainVta);
            EXPECT_EQ(t.old("TOTRETIROS").toDouble(), c.plainRetiros);
            // TIDU78 is checked under regime -1 alone, where the carry has to clear the 99.
            if (c.regime == -1) {
                EXPECT_EQ(t.old("TIDU78").toDouble(), 0);
            }
        }
}

// A carry can return false in two ways: for the notice, with err clear, and for a database
// failure, with err set. Callers need both to tell them apart.
TEST(OlderLayout, CarryNoticeAndFailuresLeaveNoEditBehind)
{
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        OlderTaxpayer t;
        // Regime 1 with the taxpayer loaded (-1) and aviso = -1 raises the notice. The regime
        // cases above pass with the same aviso when loaded is 0.
        gRegimen14Bis = 1;
        gContribCargado = -1;
        t.setIn("FORM29_03", {{"TIDU02_0", 40}});
        int16_t aviso = -1;
        vt::db::Error err;
        EXPECT_FALSE(locked ? TraspasaTablasActividadAjustes(aviso, err) : TraspasaTablasActividadF29(aviso, err));
        EXPECT_TRUE(err.ok());
        // gRsF29 is shared, so an edit left open here would be saved by whichever step writes
        // next.
        EXPECT_FALSE(gRsF29.editPending());
        // By the time of the notice the locked variant has already stored its total of 40; the
        // plain one has stored nothing.
        EXPECT_EQ(t.old("TIDU02").toDouble(), locked ? 40 : 0);
        // A later save of the shared record does not bring the carry's values in.
        ASSERT_TRUE(vt::f29::writeMonthRecord({{"TIDU01", 1}}, err));
        EXPECT_EQ(t.old("TIDU02").toDouble(), locked ? 40 : 0);

        // With the flag at 0 the same data go through without the notice, and both variants end at
        // 40.
        aviso = 0;
        EXPECT_TRUE(locked ? TraspasaTablasActividadAjustes(aviso, err) : TraspasaTablasActividadF29(aviso, err));
        EXPECT_EQ(t.old("TIDU02").toDouble(), 40);
    }

    // An empty figure of a work table or of the month record is read as 0.
    struct Empty {
        const char* table;
        const char* column;
    } empties[] = {
        {"SINPPM_03", "TIDU13_7"},   {"TOLMAR_03", "L8AJUSTEL9"}, {"FORM29_03", "BolMon_6"},
        {"TOLMAR_03", "Tidu02SP_F"}, {"AJUSTES_03", "FACMON_8"},  {"SINPPM_03", "TIDU02_7"},
    };
    for (const Empty& f : empties)
        for (bool locked : {false, true}) {
            SCOPED_TRACE(std::string(f.column) + (locked ? " locked" : ""));
            OlderTaxpayer t;
            gRegimen14Bis = 0;
            t.setIn("FORM29_03", {{"TIDU02_1", 5}});
            // Done after the month record is filled, so that the empty column is the last change
            // before the carry. TIDU02 must still come to 5 from TIDU02_1, even when TIDU02_7,
            // another part of the same sum, is the empty one.
            t.setIn(f.table, {{f.column, QVariant()}});
            int16_t aviso = -1;
            vt::db::Error err;
            EXPECT_TRUE(locked ? TraspasaTablasActividadAjustes(aviso, err) : TraspasaTablasActividadF29(aviso, err));
            EXPECT_TRUE(err.ok()) << err.text.toStdString();
            EXPECT_FALSE(gRsF29.editPending());
            EXPECT_EQ(t.old("TIDU02").toDouble(), 5);
        }

    OlderTaxpayer t;
    // A missing row is not the same as an empty figure: it is not read as 0 but ends the carry
    // with NoCurrentRecord.
    t.exec("DELETE FROM SINPPM_03");
    int16_t aviso = -1;
    vt::db::Error err;
    EXPECT_FALSE(TraspasaTablasActividadF29(aviso, err));
    EXPECT_EQ(err.number, vt::db::jet::NoCurrentRecord);
}

TEST(OlderLayout, LineFormulas)
{
    // Takes 05, 07 and 09 from 03: 100 - 50 - 30 - 20 = 0 passes quietly, while 99 gives -1, which
    // is stored as 0. The step still returns true, and the box appears only if the flag is 1.
    const Step tidu11 = [](int16_t& m, vt::db::Error& e) { return CalculaTidu11(m, e); };
    // Adds up the lines from TIDU19 on: 5 + 2 = 7. With -5 + 2 = -3 it stores 0 and tells the
    // user, but does not fail.
    const Step tidu40 = [](int16_t& m, vt::db::Error& e) { return CalculaTidu40(m, e); };
    const Step tidu41 = [](int16_t& m, vt::db::Error& e) { return CalculaTidu41(m, e); };
    // A mining figure in _3 without a rate makes the step return false, with a box only when asked
    // for. The two parts are added before the test, so 5 and -5 make 0 and no rate is needed.
    const Step mineral = [](int16_t& m, vt::db::Error& e) { return ValidaTasaMinera(m, e); };
    // TIDU81 is the sum of the _2 figures, 900 + 100 = 1000, and PORCENTAJE "1" gives 3 %, so 30.
    // With "2" or an empty percentage TIDU81 is still stored, TIDU82 is 0 and the step returns
    // false. Without sales an empty percentage is accepted.
    const Step workshop = [](int16_t& m, vt::db::Error& e) { return CalculaPPMTallerArtesanalTidu(m, e); };
    // Wraps a step that has no notice flag; for those the case's mostrar has no effect.
    auto plain = [](bool (*f)(vt::db::Error&)) { return Step([f](int16_t&, vt::db::Error& e) { return f(e); }); };
    // Products round to whole numbers with halves away from zero: 3.5 x 1001 = 3503.5 gives 3504,
    // -2 x 0.25 = -0.5 gives -1, and 2.5 x 3 = 7.5 gives 8. Quotients keep two decimals: 1000 / 3
    // = 333.33.
    struct Case {
        const char* name;
        Step step;
        int16_t mostrar;
        // The factor TIDU01 is treated differently by line: at -1, TIDU43 is 0 without dividing,
        // while TIDU101 does divide by -4 and gives -2.5. A factor of 0 gives 0 in TIDU94 and
        // TIDU104.
        Fields record, tolmar, ajustes;
        // Differences are held at 0, so 5 - 9 in TIDU88 gives 0, and 9 - 5 in TIDU91 gives 4.
        // TIDU107 is 0 while 105 and 106 are both 0, whatever TIDU102 holds; with 106 = 1 it is 50
        // + 1 = 51.
        std::map<const char*, double> expected;
        // False here is a refused value, not a database error. For code 152 it means that just one
        // of TIDU79 and TIDU80 is set: -1 with 2 passes, 5 with 0 does not, and an empty one
        // passes. TIDU102 is refused from 100000000000 on, yet the amount is stored.
        bool result;
        int boxes;
    } cases[] = {
        {"19 rounds halves away from zero",
         plain(CalculaTidu19),
         0,
         {{"TIDU01", 3.5}, {"TIDU11", 1001}},
         {},
         {},
         {{"TIDU19", 3504}},
         true,
         0},
        {"19 negative half",
         plain(CalculaTidu19),
         0,
         {{"TIDU01", -2}, {"TIDU11", 0.25}},
         {},
         {},
         {{"TIDU19", -1}},
         true,
         0},
        {"78 at zero",
         tidu11,
         1,
         {{"TIDU03", 100}, {"TIDU05", 50}, {"TIDU07", 30}, {"TIDU09", 20}},
         {},
         {},
         {{"TIDU11", 0}},
         true,
         0},
        {"78 negative, shown",
         tidu11,
         1,
         {{"TIDU03", 99}, {"TIDU05", 50}, {"TIDU07", 30}, {"TIDU09", 20}},
         {},
         {},
         {{"TIDU11", 0}},
         true,
         1},
        {"78 negative, silent",
         tidu11,
         0,
         {{"TIDU03", 99}, {"TIDU05", 50}, {"TIDU07", 30}, {"TIDU09", 20}},
         {},
         {},
         {{"TIDU11", 0}},
         true,
         0},
        {"lines 12 to 19",
         plain(TraspasaLineas12a19),
         0,
         {},
         {{"L12C109COM", 1}, {"L12C109VTA", 2}, {"L19C31VTA", 7}},
         {},
         {{"TIDU21", 3}, {"TIDU35", 7}, {"TIDU22", 0}},
         true,
         0},
        {"lines 12 to 19, an empty column as 0",
         plain(TraspasaLineas12a19),
         0,
         {},
         {{"L12C109COM", QVariant()}, {"L12C109VTA", 2}},
         {},
         {{"TIDU21", 2}},
         true,
         0},
        {"212 negative", tidu40, 1, {{"TIDU19", -5}, {"TIDU39", 2}}, {}, {}, {{"TIDU40", 0}}, true, 1},
        {"212", tidu40, 1, {{"TIDU19", 5}, {"TIDU36", 2}}, {}, {}, {{"TIDU40", 7}}, true, 0},
        {"114 negative", tidu41, 1, {{"TIDU13", -5}}, {}, {}, {{"TIDU41", 0}}, true, 1},
        {"42 equal", plain(CalculaTidu42), 0, {{"TIDU40", 50}, {"TIDU41", 50}}, {}, {}, {{"TIDU42", 0}}, true, 0},
        {"42", plain(CalculaTidu42), 0, {{"TIDU40", 100}, {"TIDU41", 30}}, {}, {}, {{"TIDU42", 70}}, true, 0},
        {"43", plain(CalculaTidu43), 0, {{"TIDU42", 1000}, {"TIDU01", 3}}, {}, {}, {{"TIDU43", 333.33}}, true, 0},
        {"43 without factor",
         plain(CalculaTidu43),
         0,
         {{"TIDU42", 1000}, {"TIDU01", -1}},
         {},
         {},
         {{"TIDU43", 0}},
         true,
         0},
        {"line 25",
         plain(TraspasaLinea25),
         0,
         {},
         {{"L25COM", 1}, {"L25VTA", 2}, {"L25C42COM", 3}, {"L25C42VTA", 4}},
         {},
         {{"TIDU47", 3}, {"TIDU48", 7}},
         true,
         0},
        {"line 25, empty columns as 0",
         plain(TraspasaLinea25),
         0,
         {},
         {{"L25COM", QVariant()}, {"L25VTA", 2}, {"L25C42COM", 3}, {"L25C42VTA", QVariant()}},
         {},
         {{"TIDU47", 2}, {"TIDU48", 3}},
         true,
         0},
        {"mining without rate, silent", mineral, 0, {{"FACMON_3", 5}}, {}, {}, {}, false, 0},
        {"mining without rate, shown", mineral, 1, {{"FACMON_3", 5}}, {}, {}, {}, false, 1},
        {"mining at 0", mineral, 1, {{"FACMON_3", 5}, {"BOLMON_3", -5}}, {}, {}, {}, true, 0},
        {"workshop at 3 %",
         workshop,
         1,
         {{"PORCENTAJE", "1"}, {"FacMon_2", 900}, {"Tidu16_2", 100}},
         {},
         {},
         {{"TIDU81", 1000}, {"TIDU82", 30}},
         true,
         0},
        {"workshop without a rate chosen",
         workshop,
         1,
         {{"PORCENTAJE", "2"}, {"FacMon_2", 1000}},
         {},
         {},
         {{"TIDU81", 1000}, {"TIDU82", 0}},
         false,
         1},
        {"workshop without percentage, silent",
         workshop,
         0,
         {{"PORCENTAJE", QVariant()}, {"BolMon_2", 1000}},
         {},
         {},
         {{"TIDU81", 1000}, {"TIDU82", 0}},
         false,
         0},
        {"workshop without sales", workshop, 1, {{"PORCENTAJE", QVariant()}}, {}, {}, {{"TIDU81", 0}}, true, 0},
        {"152 both zero", plain(ValidaCodigo152), 0, {}, {}, {}, {}, true, 0},
        {"152 both set", plain(ValidaCodigo152), 0, {{"TIDU79", -1}, {"TIDU80", 2}}, {}, {}, {}, true, 0},
        {"152 base alone", plain(ValidaCodigo152), 0, {{"TIDU79", 5}}, {}, {}, {}, false, 1},
        {"152 code alone", plain(ValidaCodigo152), 0, {{"TIDU80", 3}}, {}, {}, {}, false, 1},
        {"152 empty", plain(ValidaCodigo152), 0, {{"TIDU79", QVariant()}, {"TIDU80", 3}}, {}, {}, {}, true, 0},
        {"86",
         plain(CalculaTidu85Tidu86),
         0,
         {{"TASAL44", 1.5}, {"TIDU02_3", 1000001}},
         {},
         {},
         {{"TIDU85", 1000001}, {"TIDU86", 15000}},
         true,
         0},
        {"86 negative base",
         plain(CalculaTidu85Tidu86),
         0,
         {{"TASAL44", 1.5}, {"TIDU02_3", -10}},
         {},
         {},
         {{"TIDU85", 0}, {"TIDU86", 0}},
         true,
         0},
        {"88", plain(CalculaTidu88), 0, {{"TIDU86", 5}, {"TIDU87", 9}}, {}, {}, {{"TIDU88", 0}}, true, 0},
        {"91", plain(CalculaTidu91), 0, {{"TIDU89", 9}, {"TIDU90", 5}}, {}, {}, {{"TIDU91", 4}}, true, 0},
        {"94 and 98 without factor",
         plain(CalculaTidu94),
         0,
         {{"TIDU01", 0}, {"TIDU93", 50}},
         {},
         {},
         {{"TIDU94", 0}},
         true,
         0},
        {"98", plain(CalculaTidu98), 0, {{"TIDU01", 2.5}, {"TIDU97", 3}}, {}, {}, {{"TIDU98", 8}}, true, 0},
        {"101", plain(CalculaTidu101), 0, {{"TIDU01", 3}, {"TIDU100", 100}}, {}, {}, {{"TIDU101", 33.33}}, true, 0},
        {"101 negative factor",
         plain(CalculaTidu101),
         0,
         {{"TIDU01", -4}, {"TIDU100", 10}},
         {},
         {},
         {{"TIDU101", -2.5}},
         true,
         0},
        {"104 without factor",
         plain(CalculaTidu104),
         0,
         {{"TIDU01", 0}, {"TIDU103", 10}},
         {},
         {},
         {{"TIDU104", 0}},
         true,
         0},
        {"102 negative", plain(CalculaTidu102), 0, {{"TIDU99", -5}}, {}, {}, {{"TIDU102", 0}}, true, 0},
        {"102 at the limit",
         plain(CalculaTidu102),
         0,
         {{"TIDU99", 99999999999.0}},
         {},
         {},
         {{"TIDU102", 99999999999.0}},
         true,
         0},
        {"102 above the limit",
         plain(CalculaTidu102),
         0,
         {{"TIDU99", 100000000000.0}},
         {},
         {},
         {{"TIDU102", 100000000000.0}},
         false,
         1},
        {"107 without 105 and 106", plain(CalculaTidu107), 0, {{"TIDU102", 50}}, {}, {}, {{"TIDU107", 0}}, true, 0},
        {"107", plain(CalculaTidu107), 0, {{"TIDU102", 50}, {"TIDU106", 1}}, {}, {}, {{"TIDU107", 51}}, true, 0},
    };
    // One taxpayer serves the whole table, since reset() makes each case independent of the ones
    // before it.
    OlderTaxpayer t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the setIn calls, as it wipes the rows they write to.
        t.reset();
        t.setIn("TOLMAR_03", c.tolmar);
        t.setIn("AJUSTES_03", c.ajustes);
        t.setIn("FORM29_03", c.record);
        int16_t mostrar = c.mostrar;
        vt::db::Error err;
        EXPECT_EQ(c.step(mostrar, err), c.result);
        // Checked in the refused cases as well: a step that returns false over a value must leave
        // err clear.
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        for (const auto& [field, value] : c.expected)
            EXPECT_DOUBLE_EQ(t.old(field).toDouble(), value) << field;
        EXPECT_EQ(t.messages().boxTexts().size(), size_t(c.boxes));
        // The case name decides this check: cases starting with "102" expect one shell call, be
        // the total negative, at the limit or above it. Renaming such a case would drop the check
        // silently.
        if (QString(c.name).startsWith("102")) {
            EXPECT_EQ(t.shell().calls.size(), 1);
        }
    }
}

// Runs CalculaTidu75 and then CalculaTidu78 on the same record. Under regime -1 the base is
// TOTRETIROS, under 0 it is TOTVTA, and under 1 the stored TIDU78 is left as it is, here 42.
TEST(OlderLayout, PpmOfCode62)
{
    struct Case {
        // The year matters for the rate: in 2001 TIDU75 becomes 15, so 1000 gives 150; in 2002 the
        // 7 is kept and gives 70. Withdrawals of 0 or -1 bring both the rate and the payment to 0.
        int regime, loaded, year;
        Fields record, ajustes;
        double tidu75, tidu78;
        // The amount 10000000000000 is refused with a box when loaded is 0 and accepted when it is
        // -1. It is stored in both cases.
        bool result;
        int boxes;
    } cases[] = {
        {-1, -1, 2001, {{"TOTRETIROS", 1000}, {"TIDU75", 7}}, {}, 15, 150, true, 0},
        {-1, -1, 2002, {{"TOTRETIROS", 1000}, {"TIDU75", 7}}, {}, 7, 70, true, 0},
        {-1, -1, 2002, {{"TOTRETIROS", 0}, {"TIDU75", 7}}, {}, 0, 0, true, 0},
        {-1, -1, 2021, {{"TOTRETIROS", -1}, {"TIDU75", 7}, {"TIDU77", 5}}, {}, 0, 0, true, 0},
        {0,
         -1,
         2021,
         {{"TOTVTA", 100}, {"TIDU75", 10}, {"TIDU77", 100}},
         {{"TIDU108", 500}, {"oTotAfe", 300}},
         10,
         200,
         true,
         0},
        {0, -1, 2021, {{"TOTVTA", 5}, {"TIDU75", 10}}, {}, 10, 1, true, 0}, // 0.5 goes away from zero
        {0, -1, 2021, {{"TOTVTA", 4}, {"TIDU75", 10}}, {}, 10, 0, true, 0},
        {0, 0, 2021, {{"TOTVTA", 10000000000000.0}, {"TIDU75", 100}}, {}, 100, 10000000000000.0, false, 1},
        {0, -1, 2021, {{"TOTVTA", 10000000000000.0}, {"TIDU75", 100}}, {}, 100, 10000000000000.0, true, 0},
        {1, -1, 2021, {{"TOTVTA", 100}, {"TIDU75", 10}, {"TIDU78", 42}}, {}, 10, 42, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.regime).arg(c.loaded).arg(c.year).toStdString());
        OlderTaxpayer t(c.year);
        gRegimen14Bis = static_cast<int16_t>(c.regime);
        gContribCargado = static_cast<int16_t>(c.loaded);
        t.setIn("AJUSTES_03", c.ajustes);
        t.setIn("FORM29_03", c.record);
        vt::db::Error err;
        // Must run first, because CalculaTidu78 multiplies by the TIDU75 that this step may have
        // just changed.
        ASSERT_TRUE(CalculaTidu75(err));
        EXPECT_EQ(CalculaTidu78(err), c.result);
        EXPECT_TRUE(err.ok());
        EXPECT_EQ(t.old("TIDU75").toDouble(), c.tidu75);
        EXPECT_EQ(t.old("TIDU78").toDouble(), c.tidu78);
        EXPECT_EQ(t.messages().boxTexts().size(), size_t(c.boxes));
    }
}

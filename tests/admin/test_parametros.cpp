// Parameter values and types over a real administration database.
#include "admin/ListParametro.h"
#include "admin/ListTipoParametro.h"
#include "admin/Parametro.h"
#include "admin/TipoParametro.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the parameter and parameter type classes, and their lists, against an installed
// administration database. GoogleTest builds a new fixture, and with it a new install, for each
// test, so rows and recorded messages do not carry over. Rows come in through the objects or by
// direct SQL, and results are mostly read back by SQL, so that an object's own fields cannot hide
// a write that did not happen. An empty message list is part of what is checked: a refused call is
// expected to be silent, and a failed conversion to show a box.
class Parametros : public ::testing::Test {
protected:
    vt::test::AdminInstall install;

    // The condition is pasted into the statement as it stands, so values that vary belong in
    // params, matched to ? marks. With no arguments it counts the whole table.
    qlonglong rowCount(const QString& where = QStringLiteral("1=1"), const QVariantList& params = {})
    {
        return install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ") + where, params).toLongLong();
    }
    // Inserts directly, past the month rule and the insert-or-update logic of Parametro, so a test
    // can set up states those methods would not produce.
    void addRow(int tipo, int anio, int mes, double valor, int real = 1)
    {
        install.exec(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {tipo, anio, mes, valor, real});
    }
    // Reduces a list to type, year and month in collection order, so a comparison checks both
    // which rows were loaded and how they were sorted, without depending on generated ids.
    static std::vector<std::tuple<int, int, int>> periods(const ListParametro& l)
    {
        std::vector<std::tuple<int, int, int>> out;
        for (const auto& p : l.mCol)
            out.emplace_back(p->ID_TPA, p->PAR_ANIO, p->PAR_MES);
        return out;
    }
};

TEST_F(Parametros, ActualizarInsertsThenUpdatesTheSameTypeYearAndMonth)
{
    Parametro p;
    p.ID_TPA = 1;
    p.PAR_ANIO = 2021;
    p.PAR_MES = 3;
    p.PAR_Valor = 29000.12;
    p.PAR_REAL = 1;
    ASSERT_TRUE(p.Actualizar());
    const double first = p.ID_PAR;
    EXPECT_GT(first, 0);

    Parametro q;
    q.ID_TPA = 1;
    q.PAR_ANIO = 2021;
    q.PAR_MES = 3;
    q.PAR_Valor = 29100.5;
    q.PAR_REAL = 0;
    ASSERT_TRUE(q.Actualizar());
    // The second object starts without an id. It finds the row by type, year and month and takes
    // over its id, so the caller can go on using it as a loaded row.
    EXPECT_EQ(q.ID_PAR, first);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_DOUBLE_EQ(install.scalar(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO")).toDouble(), 29100.5);
    // Actualizar overwrites the origin flag too, unlike GuardarUTMFACTOR and
    // GuardarParametroTipoMesAnio, which leave it alone on an existing row.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT PAR_REAL FROM ADM_PARAMETRO")).toInt(), 0);
    EXPECT_TRUE(install.messages().calls().empty());
}

TEST_F(Parametros, MonthRuleDecidesWhatGuardarAndActualizarWrite)
{
    struct Case {
        int tipo;
        int mes;
        bool written;
    };
    // Month 0 is accepted for types 4 and 6 and refused for 1 and 3, while months from 1 on pass.
    const Case cases[] = {{1, 0, false}, {3, 0, false}, {4, 0, true}, {6, 0, true}, {6, 5, true}, {2, 12, true}};
    for (const Case& c : cases) {
        for (bool actualizar : {false, true}) {
            // The table is emptied for each pass, so a count of 1 can only come from the call
            // under test.
            install.exec(QStringLiteral("DELETE FROM ADM_PARAMETRO"));
            Parametro p;
            p.ID_TPA = static_cast<int16_t>(c.tipo);
            p.PAR_ANIO = 2020;
            p.PAR_MES = static_cast<int16_t>(c.mes);
            p.PAR_Valor = 1.5;
            // A write refused by the month rule still returns true. The return value does not tell
            // a caller whether a row was stored; only the count does.
            EXPECT_TRUE(actualizar ? p.Actualizar() : p.Guardar());
            EXPECT_EQ(rowCount() == 1, c.written) << "type " << c.tipo << " month " << c.mes;
        }
    }
}

TEST_F(Parametros, GuardarUpdatesByKeyAndReloads)
{
    Parametro p;
    p.ID_TPA = 2;
    p.PAR_ANIO = 2021;
    p.PAR_MES = 1;
    p.PAR_Valor = 51000;
    // Without an id Guardar inserts and sets ID_PAR. The next call finds that id and updates the
    // same row, which is why the count stays at 1.
    ASSERT_TRUE(p.Guardar());
    ASSERT_GT(p.ID_PAR, 0);
    p.PAR_Valor = 51500;
    ASSERT_TRUE(p.Guardar());
    EXPECT_EQ(rowCount(), 1);

    Parametro again;
    again.ID_PAR = p.ID_PAR;
    ASSERT_TRUE(again.Traer());
    EXPECT_DOUBLE_EQ(again.PAR_Valor, 51500);
    EXPECT_EQ(again.PAR_MES, 1);

    // Outside the month rule nothing is written, yet the object is reloaded from its row.
    again.PAR_MES = 0;
    again.PAR_Valor = 1;
    ASSERT_TRUE(again.Guardar());
    EXPECT_EQ(again.PAR_MES, 1);
    EXPECT_DOUBLE_EQ(again.PAR_Valor, 51500);
    EXPECT_DOUBLE_EQ(install.scalar(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO")).toDouble(), 51500);
}

TEST_F(Parametros, GuardarUTMFACTORWritesTheYearAndKeepsTheOriginFlag)
{
    vt::IndexedArray<double, 0, 12> valores;
    // Each month gets its own value, from 1.00 to 1.12, with slot 0 for month 0.
    for (int m = 0; m <= 12; ++m)
        valores[m] = 1 + m / 100.0;
    Parametro p;
    ASSERT_TRUE(p.GuardarUTMFACTOR(2021, 4, valores));
    // The month rule applies here as well: type 4 stores month 0 and gets 13 rows, while type 2
    // skips it and gets 12 without failing.
    EXPECT_EQ(rowCount(QStringLiteral("ID_TPA = 4")), 13);
    ASSERT_TRUE(p.GuardarUTMFACTOR(2021, 2, valores));
    EXPECT_EQ(rowCount(QStringLiteral("ID_TPA = 2")), 12);
    EXPECT_EQ(rowCount(QStringLiteral("ID_TPA = 2 AND PAR_MES = 0")), 0);

    // The flag is turned to 0 behind the object's back. The next save must change month 5 to 2.5
    // and leave the flag at 0, which a delete and insert of the year would lose.
    install.exec(QStringLiteral("UPDATE ADM_PARAMETRO SET PAR_REAL = 0 WHERE ID_TPA = 4 AND PAR_MES = 5"));
    valores[5] = 2.5;
    ASSERT_TRUE(p.GuardarUTMFACTOR(2021, 4, valores));
    EXPECT_EQ(rowCount(QStringLiteral("ID_TPA = 4")), 13);
    EXPECT_DOUBLE_EQ(
        install.scalar(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 4 AND PAR_MES = 5"))
            .toDouble(),
        2.5);
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT PAR_REAL FROM ADM_PARAMETRO WHERE ID_TPA = 4 AND PAR_MES = 5")).toInt(),
        0);

    // Months without a value are left as stored.
    vt::IndexedArray<std::optional<double>, 0, 12> parcial;
    parcial[1] = 9.0;
    ASSERT_TRUE(p.GuardarUTMFACTOR(2021, 4, parcial));
    EXPECT_DOUBLE_EQ(
        install.scalar(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 4 AND PAR_MES = 1"))
            .toDouble(),
        9.0);
    EXPECT_DOUBLE_EQ(
        install.scalar(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 4 AND PAR_MES = 5"))
            .toDouble(),
        2.5);
}

TEST_F(Parametros, GuardarParametroTipoMesAnioUpdatesOnlyTheValueOrInserts)
{
    addRow(1, 2020, 6, 28000, 0);
    Parametro p;
    // The order is year, type, month, value, while addRow takes type, year, month. All are plain
    // integers, so swapped arguments compile.
    ASSERT_TRUE(p.GuardarParametroTipoMesAnio(2020, 1, 6, 28700.5));
    ASSERT_TRUE(p.GuardarParametroTipoMesAnio(2020, 1, 7, 28800));
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT PAR_REAL FROM ADM_PARAMETRO WHERE PAR_MES = 6")).toInt(), 0);
    EXPECT_DOUBLE_EQ(install.scalar(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE PAR_MES = 6")).toDouble(),
                     28700.5);
    // A row created by this call gets flag 1; the existing June row above kept its 0.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT PAR_REAL FROM ADM_PARAMETRO WHERE PAR_MES = 7")).toInt(), 1);
    // The object only carries the call: its own id is not filled, so it cannot be used afterwards
    // as the saved row.
    EXPECT_EQ(p.ID_PAR, 0);
}

TEST_F(Parametros, KeysBelowOneAndNullColumns)
{
    Parametro p;
    // An id of 0 means "no row": both calls return false without showing anything to the user.
    EXPECT_FALSE(p.Traer());
    EXPECT_FALSE(p.Eliminar(0));
    EXPECT_TRUE(install.messages().calls().empty());

    install.exec(QStringLiteral(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (1, 2021, 1, 5, NULL)"));
    p.ID_PAR = static_cast<double>(install.lastId());
    // A Null flag is a failed conversion, not a missing row, so this false comes with one critical
    // box.
    EXPECT_FALSE(p.Traer());
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);

    // Deleting works by key alone, so a row that cannot be loaded can still be removed.
    EXPECT_TRUE(p.Eliminar(static_cast<int32_t>(p.ID_PAR)));
    EXPECT_EQ(rowCount(), 0);

    // Texts that only look like numbers fail as a type mismatch instead of loading a NaN.
    for (const char* column : {"PAR_VALOR", "PAR_REAL"}) {
        install.exec(QStringLiteral(
            "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (1, 2021, 1, 5, 1)"));
        const qlonglong id = install.lastId();
        // A column name cannot be a bound value, so it goes in through arg() while the id stays a
        // parameter. The row of the first pass remains in the table, hence the lookup by lastId
        // and not by period.
        install.exec(QStringLiteral("UPDATE ADM_PARAMETRO SET %1 = 'nan' WHERE ID_PAR = ?").arg(column), {id});
        Parametro q;
        q.ID_PAR = static_cast<double>(id);
        EXPECT_FALSE(q.Traer()) << column;
    }
}

TEST_F(Parametros, PeriodFillsAroundAYear)
{
    // Fills 108 rows: three full years of three types. With full years on both sides of 2021, a
    // query that reaches one month too far returns an extra row and fails the comparison.
    for (int anio : {2020, 2021, 2022})
        for (int mes = 1; mes <= 12; ++mes)
            for (int tipo : {1, 2, 3})
                addRow(tipo, anio, mes, anio * 100 + mes);
    using T = std::vector<std::tuple<int, int, int>>;

    ListParametro a;
    a.ParIPCOCTNOVDICAnt(2021, 3);
    EXPECT_EQ(periods(a), (T{{3, 2020, 10}, {3, 2020, 11}, {3, 2020, 12}}));

    ListParametro b;
    b.ParUTMDICAnt(2021, 2);
    EXPECT_EQ(periods(b), (T{{2, 2020, 12}}));
    ListParametro c;
    c.ParUTMDIC(2021, 2);
    EXPECT_EQ(periods(c), (T{{2, 2021, 12}}));
    ListParametro d;
    // Type 0 lifts the type filter: one December row for each of the three types.
    d.ParUTMDICAnt(2021, 0);
    EXPECT_EQ(d.Count(), 3);

    ListParametro e;
    e.ParXAnioTipoy2Ant(2021, 1);
    // The last two months of 2020 come first, then the twelve of 2021, so January sits at index 2.
    // Code that reads this list by position depends on that order.
    ASSERT_EQ(e.Count(), 14);
    EXPECT_EQ(periods(e).front(), (std::tuple<int, int, int>{1, 2020, 11}));
    EXPECT_EQ(periods(e)[2], (std::tuple<int, int, int>{1, 2021, 1}));

    ListParametro f;
    f.ParXAnioTipoy1Pos(2021, 2);
    // Twelve months of the year plus January of the next, which must come last.
    ASSERT_EQ(f.Count(), 13);
    EXPECT_EQ(periods(f).back(), (std::tuple<int, int, int>{2, 2022, 1}));

    ListParametro g;
    // Year 0 and type 0 together load nothing, but year 0 with a type means every year: 3 × 12 =
    // 36 rows.
    g.ParametrosAnioTipo(0, 0);
    EXPECT_EQ(g.Count(), 0);
    g.ParametrosAnioTipo(0, 3);
    EXPECT_EQ(g.Count(), 36);
    // A second fill adds nothing: every key is there already.
    g.ParametrosAnioTipo(0, 3);
    EXPECT_EQ(g.Count(), 36);
    EXPECT_TRUE(install.messages().calls().empty());
    // Keys are the ids in plain digits.
    const auto first = g.Item(1);
    ASSERT_TRUE(first);
    // The id is held as a double. Without the cast QString::number would switch to exponent form
    // for large ids, for example 1e+06, and the key would not be found.
    EXPECT_EQ(g.Item(QString::number(static_cast<qlonglong>(first->ID_PAR))), first);
}

TEST_F(Parametros, AddHoldsTheFixedUtmOfEarly2013)
{
    ListParametro l;
    // The passed 39000 is replaced by 40005 for type 2 in January and February of 2013. March and
    // type 1 keep the value they were given.
    EXPECT_DOUBLE_EQ(l.Add(1, 2, 2013, 1, 39000, 1, QStringLiteral("1"))->PAR_Valor, 40005);
    EXPECT_DOUBLE_EQ(l.Add(2, 2, 2013, 2, 39000, 1, QStringLiteral("2"))->PAR_Valor, 40005);
    EXPECT_DOUBLE_EQ(l.Add(3, 2, 2013, 3, 39000, 1, QStringLiteral("3"))->PAR_Valor, 39000);
    EXPECT_DOUBLE_EQ(l.Add(4, 1, 2013, 1, 22800, 1, QStringLiteral("4"))->PAR_Valor, 22800);
    // The key decides, not the id: "4" is taken, so nothing is added and the result is null, which
    // a caller must check before using it.
    EXPECT_EQ(l.Add(5, 1, 2013, 1, 22800, 1, QStringLiteral("4")), nullptr);
    EXPECT_EQ(l.Count(), 4);
}

TEST_F(Parametros, TypesInNameOrderAndTheirUpkeep)
{
    ListTipoParametro l;
    l.TiposParam();
    QStringList names;
    for (const auto& t : l.mCol)
        names << t->TPA_DESCRIPCION;
    // The order is by name, not by id, while the keys are the ids: "3" finds IPC.
    EXPECT_EQ(names, (QStringList{"FACTOR", "FACTORFUT", "IPC", "UF", "UTM", "VARIPC"}));
    EXPECT_EQ(l.Item(QStringLiteral("3"))->TPA_DESCRIPCION, QStringLiteral("IPC"));

    // A second fill on the same list stops at the first key with the collection's message.
    l.TiposParam();
    EXPECT_EQ(l.Count(), 6);
    EXPECT_EQ(install.messages().boxTexts().size(), 1);

    TipoParametro t;
    // The text is stored in upper case.
    EXPECT_TRUE(t.Actualizar(QStringLiteral("ipc"), 3));
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT TPA_DESCRIPCION FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = 3")).toString(),
        QStringLiteral("IPC"));
    // Id 40 has no row, so this inserts, and the new row gets the next id, 7, not 40. The leading
    // space is kept.
    EXPECT_TRUE(t.Actualizar(QStringLiteral(" dolar"), 40));
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT TPA_DESCRIPCION FROM ADM_TIPO_PARAMETRO WHERE ID_TPA = 7")).toString(),
        QStringLiteral(" DOLAR"));
    // Spaces alone count as an empty name and are refused, as is id 0.
    EXPECT_FALSE(t.Actualizar(QStringLiteral("   "), 3));
    EXPECT_FALSE(t.Actualizar(QStringLiteral("UF"), 0));

    TipoParametro leido;
    EXPECT_FALSE(leido.Traer());
    install.exec(QStringLiteral("UPDATE ADM_TIPO_PARAMETRO SET TPA_DESCRIPCION = NULL WHERE ID_TPA = 5"));
    leido.ID_TPA = 5;
    // A Null description loads as an empty text, whereas a Null flag makes Parametro::Traer fail.
    ASSERT_TRUE(leido.Traer());
    EXPECT_EQ(leido.TPA_DESCRIPCION, QString());
}

} // namespace

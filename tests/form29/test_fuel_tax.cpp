// The fuel specific tax grid: what is derived from it, the carriers' credit by bracket, the close's
// checks, the month row and bracket row it writes, and the two code 544 bracket dialogs' figures.
#include "form29/FuelTax.h"
#include "form29/Iepd.h"
#include "session/F29State.h"
#include "tests/form29/FuelFixture.h"

#include <initializer_list>
#include <utility>

namespace {

using vt::f29::GrillaIEPD;
using vt::test::FuelMonth;

// Builds a grid from pairs of field number and value, so a case lists just the fields it cares
// about and the others stay at 0. The number becomes the index as it stands, so it must be a field
// the grid has; a number given twice keeps its last value.
GrillaIEPD grid(std::initializer_list<std::pair<int, double>> values)
{
    GrillaIEPD g;
    for (const auto& [n, v] : values)
        g.v[size_t(n)] = v;
    return g;
}

// Splits the period: 201601 gives anio 2016 and mes 1. The defaults are income answer 1, no manual
// credit, and -1 for no percentage chosen.
vt::f29::ContextoIEPD at(int periodo, int16_t ingreso = 1, bool selPor = false, int posicion = -1)
{
    vt::f29::ContextoIEPD c;
    c.periodo = periodo;
    c.anio = periodo / 100;
    c.mes = periodo % 100;
    c.ingreso = ingreso;
    c.selPor = selPor;
    c.posicion = posicion;
    return c;
}

} // namespace

TEST(FuelTaxGrid, DerivedFields)
{
    struct Case {
        const char* name;
        int periodo;
        int16_t ingreso;
        std::initializer_list<std::pair<int, double>> typed;
        std::initializer_list<std::pair<int, double>> expected;
    };
    // The first row is 1235 / 1000 = 1.235, kept at two decimals as 1.24. In the code 127 row the
    // total is 500 + 100 - 50 = 550 although fields 12 and 13 are 0: it uses field 0 as it stood,
    // before that field is derived again, so after one pass over new components the total is still
    // a step behind.
    const Case cases[] = {
        {"litres in thousands", 201601, 1, {{6, 1235}}, {{10, 1.24}}},
        {"more negative litres than litres", 201601, 1, {{6, 500}, {9, 700}}, {{10, 0}}},
        {"carriers' litres", 201601, 1, {{7, 2500}}, {{11, 2.5}}},
        {"general components below 0", 201601, 1, {{12, 100000}, {13, -150000}}, {{0, 0}}},
        {"carriers' components below 0", 201601, 1, {{18, 100000}, {19, -150000}, {5, 77}}, {{1, 0}, {5, 0}}},
        {"negative credit variable", 201601, 1, {{20, 4000}, {21, -500}}, {{5, 3500}}},
        // The close stores the base's credit then: the grid shows it as loaded.
        {"negative credit variable, income answer 0",
         201111,
         0,
         {{20, 129150}, {21, -5985}, {5, 129150}},
         {{5, 129150}}},
        {"income answer 0: base alone", 201601, 0, {{12, 1000}, {13, 300}, {18, 700}, {19, 50}}, {{0, 1000}, {1, 700}}},
        {"no answer: base and variable", 201601, 99, {{12, 1000}, {13, 300}}, {{0, 1300}}},
        {"code 127 total from the amounts as they stood", 201601, 1, {{0, 500}, {2, 100}, {3, 50}}, {{4, 550}}},
        {"before 2011-02 the amounts are typed",
         201012,
         1,
         {{0, 500}, {12, 9000}, {18, 800}, {1, 3}},
         {{0, 500}, {1, 3}}},
        {"total below 0 is 0", 201012, 1, {{0, 100}, {3, 150}}, {{4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrillaIEPD g = grid(c.typed);
        vt::f29::CalculaIEPD(g, at(c.periodo, c.ingreso));
        // Just the fields listed in `expected` are compared; a change in another field does not
        // fail the case.
        for (const auto& [n, v] : c.expected)
            EXPECT_DOUBLE_EQ(g.v[size_t(n)], v) << "field " << n;
    }
}

// Calcula_Tramos runs here without CalculaIEPD before it, so field 1, the carriers' tax, has to be
// typed in. While it is 0 the routine leaves fields 20, 21 and 5 as they were; the other rows set
// it to 1 to get past that condition.
TEST(FuelTaxGrid, CarriersCreditByBracket)
{
    struct Case {
        const char* name;
        int periodo;
        int16_t ingreso;
        bool selPor;
        int posicion;
        std::initializer_list<std::pair<int, double>> typed;
        double f20, f21, f5;
    };
    // posicion indexes the period's own percentage list. First row: 1000 x 0.63 = 630, 500 x 0.63
    // = 315, sum 945. With income answer 0, field 21 still gets its 400 but field 5 takes field 20
    // alone. In manual mode fields 20 and 21 stay as typed; their sum reaches field 5 in 201601,
    // but not in 202301.
    const Case cases[] = {
        {"201111, 63 %", 201111, 1, false, 0, {{1, 1}, {18, 1000}, {19, 500}}, 630, 315, 945},
        {"201112, 80 %", 201112, 1, false, 0, {{1, 1}, {18, 1000}, {19, 500}}, 800, 400, 1200},
        {"202212, 80 %", 202212, 1, false, 0, {{1, 1}, {18, 1000}, {19, 500}}, 800, 400, 1200},
        {"202301, 63 %", 202301, 1, false, 0, {{1, 1}, {18, 1000}, {19, 500}}, 630, 315, 945},
        {"income answer 0", 201112, 0, false, 0, {{1, 1}, {18, 1000}, {19, 500}}, 800, 400, 800},
        {"10.5 to the even 10", 201601, 1, false, 1, {{1, 1}, {18, 15}}, 10, 0, 10},
        {"17.5 to the even 18", 201601, 1, false, 1, {{1, 1}, {18, 25}}, 18, 0, 18},
        {"no carriers' tax: nothing", 201601, 1, false, 0, {{18, 1000}, {20, 7}, {5, 9}}, 7, 0, 9},
        {"manual credit, no percentage", 201601, 1, true, -1, {{1, 1}, {20, 300}, {21, 100}}, 300, 100, 400},
        {"manual credit after 2022", 202301, 1, true, -1, {{1, 1}, {20, 300}, {21, 100}, {5, 5}}, 300, 100, 5},
        {"no position in normal mode", 201601, 1, false, -1, {{1, 1}, {18, 1000}, {5, 5}}, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrillaIEPD g = grid(c.typed);
        vt::f29::Calcula_Tramos(g, at(c.periodo, c.ingreso, c.selPor, c.posicion));
        EXPECT_EQ(g.v[20], c.f20);
        EXPECT_EQ(g.v[21], c.f21);
        EXPECT_EQ(g.v[5], c.f5);
    }
}

TEST(FuelTaxGrid, PercentageListByPeriod)
{
    // The four periods stand on both sides of the two changes, 201112 and 202301. The lists differ
    // in length and in what an index means: 0 is 63 % in one and 80 % in the other. A position
    // therefore has no meaning without its period.
    EXPECT_EQ(vt::f29::porcentajesIEPD(201111), (QStringList{"63", "39", "29,65"}));
    EXPECT_EQ(vt::f29::porcentajesIEPD(201112), (QStringList{"80", "70", "52,5", "31"}));
    EXPECT_EQ(vt::f29::porcentajesIEPD(202212), (QStringList{"80", "70", "52,5", "31"}));
    EXPECT_EQ(vt::f29::porcentajesIEPD(202301), (QStringList{"63", "39", "29,65"}));
    const struct {
        double pct;
        int periodo;
        bool selPor;
        int posicion;
    } cases[] = {{0.63, 201111, false, 0}, {0.2965, 202301, false, 2}, {0.8, 201601, false, 0},
                 {0.31, 201601, false, 3}, {0.8, 201601, true, -1},    {0.25, 201601, false, -1},
                 {0, 201601, false, -1},   {0.63, 201601, false, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(vt::f29::posicionPorcentajeIEPD(c.pct, c.periodo, c.selPor), c.posicion) << c.pct << " " << c.periodo;

    // The month's percentage and the list's position, one rule for every road: the month's own
    // bracket, so a month opened again keeps its choice over the previous month's carried one; the
    // carried one, in the period's list, where the month has none; no position in manual-credit mode.
    const struct {
        double tramo;
        int periodo;
        bool selPor;
        // Position carried from the previous month. 99, or 3 in a three-entry list, is outside the
        // list and gives percentage 0 and position -1 when the month has no bracket of its own.
        int llevada;
        double porcentaje;
        int posicion;
    } meses[] = {{0.7, 202012, false, 0, 0.7, 1}, {0, 202012, false, 0, 0.8, 0},   {0.7, 202012, false, 99, 0.7, 1},
                 {0, 202012, false, 99, 0, -1},   {0, 201111, false, 3, 0, -1},    {0.25, 202012, false, 2, 0.25, -1},
                 {0, 201111, false, 0, 0.63, 0},  {0, 201112, false, 0, 0.8, 0},   {0, 202301, false, 3, 0, -1},
                 {0, 201112, true, 0, 0.8, -1},   {0.7, 201112, true, 0, 0.7, -1}, {0, 201111, true, 0, 0.63, -1},
                 {0.39, 201111, true, 0, 0.39, 1}};
    // Two rows are easy to break. An own bracket of 0.25 is in neither list, yet it stays as the
    // percentage, with position -1, and the carried position 2 does not replace it. The last row
    // gets position 1 with manual credit on: in 201111 an own bracket of 0.39 is still looked up,
    // whereas in 201112 an own 0.7 gives -1.
    for (const auto& c : meses) {
        SCOPED_TRACE(testing::Message() << c.tramo << " " << c.periodo << " " << c.selPor << " " << c.llevada);
        const vt::f29::Porcentaje544 r = vt::f29::porcentaje544DelMes(c.tramo, c.periodo, c.selPor, c.llevada);
        EXPECT_DOUBLE_EQ(r.porcentaje, c.porcentaje);
        EXPECT_EQ(r.posicion, c.posicion);
    }
}

// revisaCierreIEPD answers with the first check that fails, so the order decides the message. A
// credit of 1000 on a tax of 1000 is also above 80 % and 63 %, but the equality message comes
// first; 801 breaks both limits and gets the 80 % one; 700 gets the 63 % one; 630 is exactly at
// the limit and passes.
TEST(FuelTaxGrid, CloseChecksInOrder)
{
    struct Case {
        const char* name;
        int periodo;
        bool selPor;
        std::initializer_list<std::pair<int, double>> grid;
        const char* message; // nullptr: the close goes on
        // Grid field the answer points to: 5, the credit, or -1 for none. The 63 % message gives
        // -1 although it concerns the credit too.
        int foco;
    };
    // The first row leaves field 4 at 0, so the check has to work from the amounts, 100 - 150 =
    // -50. The total would not show the problem, because CalculaIEPD holds it at 0 when the sum is
    // negative.
    const Case cases[] = {
        {"code 127 below 0",
         200512,
         false,
         {{0, 100}, {3, 150}},
         "El Impuesto específico general (Línea 29 Código 127), no puede ser MENOR que CERO.",
         -1},
        {"200807, credit equal to the tax",
         200807,
         false,
         {{1, 1000}, {5, 1000}},
         "El valor del crédito no puede ser mayor o igual que el Impuesto específico por transportista",
         5},
        {"200807, credit above 80 %",
         200807,
         false,
         {{1, 1000}, {5, 801}},
         "El valor del crédito no puede ser mayor al 80%",
         5},
        {"200807, credit above 63 %",
         200807,
         false,
         {{1, 1000}, {5, 700}},
         "El crédito de Impuesto especifico por transportista, no puede ser mayor al impuesto especifico, Ley 20.456",
         -1},
        {"200807, credit at 63 %", 200807, false, {{1, 1000}, {5, 630}}, nullptr, -1},
        {"200807, tax without credit",
         200807,
         false,
         {{1, 1000}},
         "Si usted tiene derecho al crédito por IEPD, deberá ingresar directamente el monto",
         5},
        {"200310, before the credit checks", 200310, false, {{1, 1000}}, nullptr, -1},
        {"200311, no percentage", 200311, false, {{1, 1000}}, "Ingrese el Porcentaje IEPD", -1},
        {"200311, manual credit",
         200311,
         true,
         {{1, 1000}},
         "Ingrese valores de el crédito de Impuesto especifico por transportista",
         -1},
        {"201001, tax without litres",
         201001,
         false,
         {{4, 10}},
         "Si existen valores de impuestos implica que registre los litros",
         -1},
        {"201001, litres without tax",
         201001,
         false,
         {{10, 1.5}},
         "Si existen valores de impuestos implica que registre los litros y viceversa",
         -1},
        {"201601, credit litres without credit",
         201601,
         false,
         {{11, 1.5}},
         "El valor del Cred. Impto. Especifico por transportista debe ser mayor o igual a cero",
         -1},
        {"201601, litres without code 127",
         201601,
         false,
         {{10, 1.5}},
         "Si existen valores de impuestos implica que registre los litros y viceversa",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid reaches the checks as written, with no CalculaIEPD before it. A row can
        // therefore set a derived field such as 10 or 11 directly and leave the litres it comes
        // from at 0.
        const vt::f29::ChequeoIEPD r = vt::f29::revisaCierreIEPD(grid(c.grid), at(c.periodo, 1, c.selPor));
        EXPECT_EQ(r.refusa, c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(r.mensaje, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(r.foco, c.foco);
    }
}

TEST(FuelTaxBrackets, Dbx61CreditsSumsAndGroups)
{
    vt::f29::Tramos544 t;
    t.monto[0] = 1;
    t.monto[2] = 3;
    vt::f29::CalculaTramos544(t);
    EXPECT_EQ(t.credito[0], 1);
    EXPECT_EQ(t.credito[2], 2); // 1.5 to the even 2
    EXPECT_EQ(t.suma, 4);
    // Rounded once, from the exact credits: 2.5 goes to the even 2. Adding the rounded credits
    // would give 1 + 2 = 3.
    EXPECT_EQ(t.total, 2); // rounded(1.5 + 1)

    t = {};
    t.monto[6] = 1000;
    vt::f29::CalculaTramos544(t);
    EXPECT_EQ(t.credito[6], 296); // 296.5 to the even neighbour

    // A second amount in a group is dropped when its field is left; another group is free.
    t = {};
    t.monto[1] = 500;
    t.monto[2] = 700;
    // The second argument counts brackets from 1, so 3 means monto[2], the field being left. That
    // one is cleared because monto[1], in the same group, already holds 500; the earlier amount
    // stays.
    vt::f29::reglaGrupoTramos544(t, 3);
    EXPECT_EQ(t.monto[2], 0);
    EXPECT_EQ(t.monto[1], 500);
    t.monto[4] = 700;
    vt::f29::reglaGrupoTramos544(t, 5);
    EXPECT_EQ(t.monto[4], 700);
    vt::f29::CalculaTramos544(t);
    EXPECT_EQ(t.suma, 1200);
    // 500 at 80 % is 400 and 700 at 63 % is 441.
    EXPECT_EQ(t.total, 400 + 441);
}

TEST(FuelTaxBrackets, Dbx63Credit)
{
    EXPECT_EQ(vt::f29::creditoDbx63(1000, 2), 296);
    EXPECT_EQ(vt::f29::creditoDbx63(1000, 0), 630);
    EXPECT_EQ(vt::f29::creditoDbx63(1000, 1), 390);
}

// A month without its IEPD row: the carriers' row is the book's tax (slots 269 and 270, a negative
// variable component with it), never the credit the feed left in the POR slots and the record (here
// at 63 %), and the credit is that tax at the chosen percentage, once.
TEST(FuelTaxGrid, WithoutTheMonthsRowTheCarriersRowIsTheBooksTax)
{
    // por744 and por745 are the book's tax already at 63 %: 205000 x 0.63 = 129150 and -9500 x
    // 0.63 = -5985. Read as the tax, they would have a percentage applied twice, and the 80 % row
    // would show 103320 instead of 164000.
    struct Case {
        const char* name;
        double held; // the percentage in force
        double por744, por745;
        int posicion;
        double f20, f21, f5;
    };
    // Each component is rounded before the sum. At 52,5 %, -4987.5 goes to -4988 and field 5 is
    // 107625 - 4988 = 102637; rounding the exact sum, 102637.5, would give 102638.
    const Case cases[] = {
        {"80", 0.63, 129150, -5985, 0, 164000, -7600, 156400},   {"70", 0.63, 129150, -5985, 1, 143500, -6650, 136850},
        {"52,5", 0.63, 129150, -5985, 2, 107625, -4988, 102637}, {"31", 0.63, 129150, -5985, 3, 63550, -2945, 60605},
        {"no percentage held or chosen", 0, 0, 0, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FuelMonth t(12, 2020);
        gValoresIni[269] = QStringLiteral("205000");
        gValoresIni[270] = QStringLiteral("-9500");
        gValoresIni[272] = QString::number(c.por744);
        gValoresIni[273] = QString::number(c.por745);
        t.set({{"ndc544", c.por744 + c.por745}, {"ndc744", c.por744}, {"ndc745", c.por745}});
        gPorcentajeCod544 = c.held;
        GrillaIEPD g;
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::CargaIEPD(g, t.context(1, false, c.posicion), err)) << err.text.toStdString();
        EXPECT_EQ(g.v[18], 205000);
        EXPECT_EQ(g.v[19], -9500);
        EXPECT_EQ(g.v[1], 195500);
        EXPECT_EQ(g.v[20], c.f20);
        EXPECT_EQ(g.v[21], c.f21);
        EXPECT_EQ(g.v[5], c.f5);
    }
}

TEST(FuelTaxStores, BracketRowByPosition)
{
    FuelMonth t(1, 2016);
    GrillaIEPD g = grid({{5, 800}});
    vt::db::Error err;
    // Position 3 goes to column TRAMO8 and position 0 to TRAMO5, five more than the position. The
    // value stored is the credit itself, field 5, not the tax it was computed from.
    ASSERT_TRUE(vt::f29::GrabaL36COD544(g, t.context(1, false, 3), err)) << err.text.toStdString();
    EXPECT_EQ(t.bracket("TRAMO8").toDouble(), 800);
    EXPECT_EQ(t.bracket("TRAMO5").toDouble(), 0);
    EXPECT_EQ(PorcentajeTramo544(), 0.31);
    // Same month, new position: the existing row is rewritten and its former bracket emptied. With
    // 800 left in TRAMO8 the month would hold two brackets and its percentage could not be told.
    ASSERT_TRUE(vt::f29::GrabaL36COD544(g, t.context(1, false, 0), err));
    EXPECT_EQ(t.bracket("TRAMO8").toDouble(), 0);
    EXPECT_EQ(t.bracket("TRAMO5").toDouble(), 800);
    EXPECT_EQ(t.bracket("SUMA").toDouble(), 800);
    EXPECT_EQ(t.scalar("SELECT Count(*) FROM L36COD544").toInt(), 1);
    // Manual credit with no position on the existing row: no bracket of its own (under TRAMO8 it
    // would read back as "31").
    ASSERT_TRUE(vt::f29::GrabaL36COD544(grid({{5, 90}}), t.context(1, true, -1), err));
    for (const char* tramo : {"TRAMO5", "TRAMO6", "TRAMO7", "TRAMO8", "TRAMO9"})
        EXPECT_EQ(t.bracket(tramo).toDouble(), 0) << tramo;
    // The amount stays in SUMA though no bracket holds it. A percentage of 0 then means the month
    // has no bracket of its own.
    EXPECT_EQ(t.bracket("SUMA").toDouble(), 90);
    EXPECT_EQ(PorcentajeTramo544(), 0);
}

TEST(FuelTaxStores, TheCloseWritesTheRecordTheMonthRowAndTheBracketTogether)
{
    FuelMonth t(1, 2016);
    GrillaIEPD g = grid({{12, 1000}, {13, 200}, {6, 1500}, {18, 1000}, {19, -100}, {7, 2000}});
    vt::f29::ContextoIEPD c = t.context(1, false, 0);
    // As the dialog runs it: on leaving the fields, then once more at the close.
    vt::f29::CalculaIEPD(g, c);
    // The second pass matters: the first derives field 0 as 1200 but still totals the old 0, and
    // this one turns the 1200 into the code 127 total expected below. Calcula_Tramos has to
    // follow, since it needs field 1, which is derived here from 18 and 19.
    vt::f29::CalculaIEPD(g, c);
    vt::f29::Calcula_Tramos(g, c);
    ASSERT_FALSE(vt::f29::revisaCierreIEPD(g, c).refusa) << vt::f29::revisaCierreIEPD(g, c).mensaje.toStdString();
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::GrabaF29IEPD(g, c, err)) << err.text.toStdString();
    EXPECT_EQ(t.num("ndc127"), 1200);
    EXPECT_EQ(t.num("ndc742"), 1000);
    EXPECT_EQ(t.num("ndc743"), 200);
    EXPECT_EQ(t.num("ndc744"), 800);
    EXPECT_EQ(t.num("ndc745"), -80);
    EXPECT_EQ(t.num("ndc544"), 720); // 744 + 745 when the variable component is below 0
    EXPECT_EQ(t.num("ndc730"), 1.5);
    EXPECT_EQ(t.iepd("Base4").toDouble(), 1000);
    EXPECT_EQ(t.iepd("imp127").toDouble(), 1200);
    EXPECT_EQ(t.bracket("TRAMO5").toDouble(), 720);
    EXPECT_EQ(gValoresIni[272], QStringLiteral("800"));
    // A second close keeps one row per month.
    ASSERT_TRUE(vt::f29::GrabaF29IEPD(g, c, err));
    EXPECT_EQ(t.scalar("SELECT Count(*) FROM IEPD").toInt(), 1);

    // A write that fails leaves the month record, the month row and the bracket row as they were.
    t.exec("CREATE TRIGGER stop BEFORE UPDATE ON L36COD544 BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
    // The trigger blocks the bracket update. These changed amounts make a partial write visible:
    // ndc742 or Base1 would read 5 instead of 1000.
    g.v[0] = 5;
    g.v[12] = 5;
    EXPECT_FALSE(vt::f29::GrabaF29IEPD(g, c, err));
    EXPECT_EQ(t.num("ndc742"), 1000);
    EXPECT_EQ(t.iepd("Base1").toDouble(), 1000);
    // gRsF29 is shared state outside the database, so undoing the database write would not by
    // itself restore it; it is checked separately.
    EXPECT_EQ(gRsF29.value("ndc742").toDouble(), 1000);
}

// The income answer "No" leaves the variable component out: a carrier's close stores the credit of
// the base alone, 745 as 0, whatever the sign of the variable component, as the feed stores them.
TEST(FuelTaxStores, WithoutTheVariableComponentTheCloseStoresTheBasesCredit)
{
    struct Case {
        int posicion;
        double variable, credito;
    };
    const Case cases[] = {{0, -9500, 164000}, {3, -9500, 63550}, {0, 9500, 164000}, {1, 0, 143500}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.posicion) + " " + std::to_string(k.variable));
        FuelMonth t(12, 2020);
        GrillaIEPD g = grid({{18, 205000}, {19, k.variable}, {7, 2000}});
        const vt::f29::ContextoIEPD c = t.context(0, false, k.posicion);
        // This has to precede Calcula_Tramos, which does nothing while field 1 is 0. One pass is
        // enough, as nothing below looks at the code 127 total.
        vt::f29::CalculaIEPD(g, c);
        vt::f29::Calcula_Tramos(g, c);
        ASSERT_FALSE(vt::f29::revisaCierreIEPD(g, c).refusa) << vt::f29::revisaCierreIEPD(g, c).mensaje.toStdString();
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::GrabaF29IEPD(g, c, err)) << err.text.toStdString();
        EXPECT_EQ(t.num("ndc544A"), k.credito);
        EXPECT_EQ(t.num("ndc544"), k.credito);
        EXPECT_EQ(t.num("ndc744"), k.credito);
        EXPECT_EQ(t.num("ndc745"), 0);
    }
}

TEST(FuelTaxStores, BracketDialogsRowsAndRecord)
{
    // The fixture takes month then year; the bracket functions below take year then month.
    FuelMonth t(5, 2010);
    vt::f29::Tramos544 tramos;
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::CargaTramos544(tramos, 2010, 5, err));
    EXPECT_EQ(tramos.total, 0);
    tramos.monto[0] = 1;
    tramos.monto[2] = 3;
    vt::f29::CalculaTramos544(tramos);
    ASSERT_TRUE(vt::f29::GrabaTramos544(tramos, 2010, 5, err)) << err.text.toStdString();
    EXPECT_EQ(t.bracket("TRAMO3").toDouble(), 3);
    EXPECT_EQ(t.bracket("SUMA").toDouble(), 4);
    EXPECT_EQ(t.num("ndc544A"), 2);
    vt::f29::Tramos544 otra;
    ASSERT_TRUE(vt::f29::CargaTramos544(otra, 2010, 5, err));
    EXPECT_EQ(otra.monto[2], 3);

    // This dialog stores the amount in the bracket, TRAMO7 for position 2, and the credit, 296,
    // apart in MUESTRA544A and the record. GrabaL36COD544 differs: it puts the credit in the
    // bracket.
    ASSERT_TRUE(vt::f29::GrabaDbx63(1000, 2, 296, 2010, 5, err));
    EXPECT_EQ(t.bracket("TRAMO7").toDouble(), 1000);
    EXPECT_EQ(t.bracket("TRAMO5").toDouble(), 0);
    EXPECT_EQ(t.bracket("TRAMO3").toDouble(), 3); // brackets 1 to 4 are not its
    EXPECT_EQ(t.bracket("MUESTRA544A").toDouble(), 296);
    EXPECT_EQ(t.num("ndc544A"), 296);
    EXPECT_EQ(vt::f29::posicionDbx63(2010, 5, err), 2);
}

// The purchases book's deletion of the month leaves the month's percentage of the rule: the carried
// position's while the month has no bracket of its own, its own bracket's once it has one; never
// what was held before.
TEST(FuelTaxStores, ADeletionLeavesTheMonthsPercentageOfTheRule)
{
    FuelMonth t(12, 2020);
    vt::session::f29.posicionCmbPor544 = 0; // "80" carried in
    // A held value that matches neither expected result, so a deletion that left it in place would
    // fail.
    gPorcentajeCod544 = 0.31;
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::clearFuelTaxFigures(err)) << err.text.toStdString();
    EXPECT_EQ(gPorcentajeCod544, 0.8);
    // Position 1 of the 202012 list is 70 %. The carried position is still 0, so the 0.7 expected
    // next shows the month's own bracket winning over it.
    ASSERT_TRUE(vt::f29::GrabaL36COD544(grid({{5, 700}}), t.context(1, false, 1), err)) << err.text.toStdString();
    ASSERT_TRUE(vt::f29::clearFuelTaxFigures(err)) << err.text.toStdString();
    EXPECT_EQ(gPorcentajeCod544, 0.7);
}

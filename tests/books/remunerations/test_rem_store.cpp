// The remunerations store, its month totals and Form 29 figures, its lists and its deletions,
// over real books, definitions and Form 29 databases.

#include "books/remunerations/RemListas.h"
#include "books/remunerations/RemStore.h"
#include "books/remunerations/RemTotales.h"
#include "books/store/ValoresMensuales.h"
#include "tests/books/remunerations/RemFixture.h"

#include <cmath>

namespace {

// Covers the record store and the month queries built on it, with rows placed straight into the
// tables so that each figure can be worked out by hand. Reads and writes go through RegRem, whose
// key decides between adding and editing. The totals combine those rows with monthly values stored
// separately, and some of them also write Form 29 codes. The working period decides which columns
// exist for the code, so tests that depend on it set it first. Several tests drop a table or add a
// trigger to force a failure.
class RemStoreTest : public vt::test::RemFixture {
protected:
    double code(const QString& c)
    {
        return install
            .scalar(QStringLiteral("SELECT f29Valor FROM F29_child_1 WHERE f29Mes = '10' AND f29Codigo = ?"), {c})
            .toDouble();
    }
    // Counts rows instead of reading the value, which tells an absent code from one stored as
    // zero.
    bool hasCode(const QString& c)
    {
        return install
                   .scalar(QStringLiteral("SELECT Count(*) FROM F29_child_1 WHERE f29Mes = '10' AND f29Codigo = ?"),
                           {c})
                   .toInt()
               > 0;
    }
};

TEST_F(RemStoreTest, ReadKeyZeroClearsTheRecordAndWritingAddsThenEdits)
{
    RegRem reg;
    reg.sRut = QStringLiteral("x");
    reg.sNombre = QStringLiteral("Juan");
    reg.ndBaseSeguro = 77;
    reg.ndDepositoAPV = 5;
    reg.ndPrestamo = 9;
    // Key zero reads no row and succeeds with a cleared record, but the name and ndBaseSeguro
    // survive. A caller reusing a record must not expect those two to be reset.
    ASSERT_TRUE(gBARegRem_Read(reg));
    EXPECT_TRUE(reg.sRut.isEmpty());
    EXPECT_EQ(reg.sNombre, QStringLiteral("Juan"));
    EXPECT_EQ(reg.ndBaseSeguro, 77);
    EXPECT_EQ(reg.ndDepoyCotizac, 0);
    EXPECT_EQ(reg.ndPrestamo, 0);

    reg.sRut = QStringLiteral("123456785");
    reg.nMesWrk = 10;
    reg.nlNumItemSuc = 1;
    reg.ndTotalHaber = 500000;
    reg.ndDepositoAPV = 1000;
    reg.ndCotizacVol = 500;
    reg.TipoServ = QStringLiteral("C");
    reg.bAcogido = true;
    // The result is inverted compared with the read: the update returns true on failure. On an add
    // it also puts the new key into the record, and the second update relies on that to edit the
    // same row.
    ASSERT_FALSE(gBARegRem_Update(reg)) << gMensaje.toStdString();
    const int key = reg.nlNumItem;
    ASSERT_GT(key, 0);
    reg.ndTotalHaber = 600000;
    ASSERT_FALSE(gBARegRem_Update(reg));
    EXPECT_EQ(reg.nlNumItem, key);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), 1);

    RegRem back;
    back.nlNumItem = key;
    ASSERT_TRUE(gBARegRem_Read(back));
    EXPECT_EQ(back.ndTotalHaber, 600000);
    // Derived from the two APV amounts, 1000 + 500.
    EXPECT_EQ(back.ndDepoyCotizac, 1500);
    EXPECT_TRUE(back.bAcogido);
    EXPECT_EQ(back.TipoServ, QStringLiteral("C"));
}

// Each column is tried in the month before it starts and in its first month. Outside its period a
// column must be neither read nor overwritten, even though the table already has it.
TEST_F(RemStoreTest, LaterColumnsAreWrittenAndReadOnlyFromTheirPeriods)
{
    struct Case {
        int year, month;
        const char* column;
        bool open;
    } cases[] = {
        {2010, 4, "ImpUni_BASE", false},   {2010, 5, "ImpUni_BASE", true}, {2014, 9, "ndvariable751", false},
        {2014, 10, "ndvariable751", true}, {2021, 8, "ndPrestamo", false}, {2021, 9, "ndPrestamo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.year) + "/" + std::to_string(c.month));
        setPeriod(c.year, c.month);
        // The row gets 11 directly, bypassing the store's period rules. The record then starts at
        // 33, so a result of 33 proves the read skipped the column and 11 proves it was read.
        const int key = addRow(QStringLiteral("1"), c.month, 1, {{QLatin1String(c.column), 11}});
        RegRem reg;
        reg.nlNumItem = key;
        reg.ImpUni_BASE = reg.ndvariable751 = reg.ndPrestamo = 33;
        reg.ndChkPrestamo = 0;
        ASSERT_TRUE(gBARegRem_Read(reg));
        const double leido = QLatin1String(c.column) == QLatin1String("ImpUni_BASE")     ? reg.ImpUni_BASE
                             : QLatin1String(c.column) == QLatin1String("ndvariable751") ? reg.ndvariable751
                                                                                         : reg.ndPrestamo;
        EXPECT_EQ(leido, c.open ? 11 : 33);
        if (QLatin1String(c.column) == QLatin1String("ndPrestamo")) {
            // The flag follows the period too: it is set only when the loan column is read.
            EXPECT_EQ(reg.ndChkPrestamo, c.open ? 1 : 0);
        }

        reg.ImpUni_BASE = reg.ndvariable751 = reg.ndPrestamo = 44;
        ASSERT_FALSE(gBARegRem_Update(reg));
        // After an update with 44, a closed column still holds 11, so saving in an old period does
        // not damage later data.
        EXPECT_EQ(
            scalar(nol(), QStringLiteral("SELECT %1 FROM Remuneraciones WHERE nlNumItem = ?").arg(c.column), {key})
                .toDouble(),
            c.open ? 44 : 11);
    }
}

TEST_F(RemStoreTest, ImportCheckComputesTotalsAndTellsDuplicates)
{
    RegRem reg;
    reg.sRut = QStringLiteral("111111111");
    reg.nMesWrk = 10;
    reg.nlNumItemSuc = 1;
    reg.ndSueldoBase = 600;
    reg.ndColacion = 400;
    reg.ndCotizSalud = 700;
    reg.ndOtrosDescuentos = 500;
    int32_t estado = -1;
    // Totals are computed into the record as part of the check: 600 + 400 earned, 700 + 500
    // discounted, and a net below zero is stored as 0. State 0 means the row can be imported.
    EXPECT_TRUE(ValidaRemunImportada(reg, estado));
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(reg.ndTotalHaber, 1000);
    EXPECT_EQ(reg.ndLiquido, 0); // 1,000 earned, 1,200 discounted

    addRow(reg.sRut, 10, 1);
    reg.ndSueldoBase = 2000;
    // State 2 marks a duplicate, and the totals are still refreshed: taxable earnings leave out
    // the 400 of ndColacion, and the net is 2400 - 1200 = 1200.
    EXPECT_FALSE(ValidaRemunImportada(reg, estado));
    EXPECT_EQ(estado, 2);
    EXPECT_EQ(reg.ndTotalHaberTrib, 2000);
    EXPECT_EQ(reg.ndLiquido, 1200);

    exec(nol(), QStringLiteral("DROP TABLE Remuneraciones"));
    EXPECT_FALSE(ValidaRemunImportada(reg, estado));
    // State 1 is a check that could not run, kept apart from a duplicate although both return
    // false.
    EXPECT_EQ(estado, 1);
}

TEST_F(RemStoreTest, DiscountRowIsEditedInPlaceAndDuplicateTestReportsFailures)
{
    const RegRemDetalle a{7, 3, 0, 100};
    const RegRemDetalle b{7, 3, 0, 250};
    ASSERT_FALSE(gBARegRem_UpdateDetalle(a));
    // The second write replaces the amount, giving 250 and not 350, and adds no second row.
    ASSERT_FALSE(gBARegRem_UpdateDetalle(b));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc")), 1);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndMonto FROM Rem_Desc")).toDouble(), 250);

    addRow(QStringLiteral("123456785"), 10, 1);
    // Starts as true to show that a successful test clears it.
    bool fallo = true;
    EXPECT_TRUE(ExisteRutRemunMes(QStringLiteral("123456785"), 10, 1, &fallo));
    EXPECT_FALSE(fallo);
    EXPECT_FALSE(ExisteRutRemunMes(QStringLiteral("123456785"), 10, 2, &fallo));
    exec(nol(), QStringLiteral("DROP TABLE Remuneraciones"));
    // On a failed query the answer is false, the same as "not registered", so a caller must look
    // at fallo before trusting it.
    EXPECT_FALSE(ExisteRutRemunMes(QStringLiteral("123456785"), 10, 1, &fallo));
    EXPECT_TRUE(fallo);
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("Error ")));
}

TEST_F(RemStoreTest, CentralizationBalancesOnEveryDataSet)
{
    // Each set: rows as column maps; the stored global employer contribution of the month.
    struct Set {
        const char* name;
        std::vector<QVariantMap> rows;
        double global;
    };
    const std::vector<Set> sets = {
        {"empty month", {}, 0},
        {"plain",
         {{{"ndTotalHaber", 1000000},
           {"ndCotizSalud", 70000},
           {"ndCotizPension", 100000},
           {"ndImptoUnico", 12000},
           {"ndOtrosDescuentos", 5000},
           {"ndPrestamo", 3000},
           {"ndSeguroDesEmp", 24000},
           {"ndCotizacAdicio", 800},
           {"ndCotizacMutual", 800}}},
         0},
        {"nulls, negatives and a global amount",
         {{{"ndTotalHaber", 500000}, {"ndDepositoAPV", 20000}, {"ndOtrosDescuentos", 1000}},
          {{"ndTotalHaber", -1000}, {"ndCotizSalud", 35000}, {"ndMayRetSolicitada", 2000}, {"ndSeguroDesPer", 3000}}},
         15000},
    };
    for (const Set& s : sets) {
        SCOPED_TRACE(s.name);
        exec(nol(), QStringLiteral("DELETE FROM Remuneraciones"));
        for (const QVariantMap& row : s.rows)
            addRow(QStringLiteral("1"), 10, 1, row);
        // Written for each set, zero included, so that no set inherits the amount of the one
        // before.
        GrabaValorMensual(1, 10, 1, QStringLiteral("ndCotizacMutual"), s.global);
        TotalesCentraRem t;
        TotalesCentralizacionRem(1, 10, 1, t);
        // The sums are floating point, hence the tolerance. Negative earnings and missing columns
        // must still leave debit equal to credit.
        EXPECT_NEAR(t.SumaDebe, t.SumaHaber, 1e-6);
        // The stored amount comes on top of the rows' own employer contributions, so it is a lower
        // limit.
        EXPECT_GE(t.AporteEmpleador, s.global);
    }
    TotalesCentraRem plain;
    exec(nol(), QStringLiteral("DELETE FROM Remuneraciones"));
    // A row saved before the loan existed keeps its other discounts in the totals.
    addRow(QStringLiteral("1"), 10, 1, {{"ndTotalHaber", 100}, {"ndOtrosDescuentos", 40}});
    TotalesCentralizacionRem(0, 10, 0, plain);
    EXPECT_EQ(plain.OtrosDescuentos, 40);
    // With no loan given, the net is 100 - 40. A missing loan must count as zero and not wipe out
    // the other discounts.
    EXPECT_EQ(plain.Liquido, 60);
}

TEST_F(RemStoreTest, FormFiguresWriteCodes751And49OnlyForTheWholeWorkingMonth)
{
    addRow(QStringLiteral("1"), 10, 1, {{"ndImptoUnico", 1000}, {"ndvariable751", 70}, {"ndPrestamo", 300}});
    addRow(QStringLiteral("2"), 10, 2, {{"ndImptoUnico", 500}, {"ndMayRetSolicitada", 50}, {"ndPrestamo", 200}});
    addRow(QStringLiteral("3"), 9, 1, {{"ndvariable751", 9}, {"ndPrestamo", 9}});

    TotalesRemF29 una;
    // One branch only: 500 + 50 is withheld. No code may be written here, since a branch's loan
    // would replace the figure of the whole month.
    TotalesRemuneracionesF29(1, 10, 2, una);
    EXPECT_EQ(una.TotalRetenido, 550);
    EXPECT_EQ(una.Prestamo, 200);
    EXPECT_FALSE(hasCode(QStringLiteral("49")));
    TotalesRemF29 otroMes;
    // Branch 0 covers all branches, but September is not the working month, so Form 29 stays
    // untouched again.
    TotalesRemuneracionesF29(0, 9, 0, otroMes);
    EXPECT_FALSE(hasCode(QStringLiteral("49")));

    TotalesRemF29 todas;
    // Both October rows count: 1000 + 500 + 50 withheld, and loans of 300 + 200 for code 49. The
    // 70 goes to code 751 without entering the withheld total.
    TotalesRemuneracionesF29(-1, 10, 0, todas);
    EXPECT_EQ(todas.TotalRetenido, 1550);
    EXPECT_EQ(code(QStringLiteral("751")), 70);
    EXPECT_EQ(code(QStringLiteral("49")), 500);
}

TEST_F(RemStoreTest, BookTotalsAddTheLoanAndTheStoredEmployerContributions)
{
    addRow(QStringLiteral("1"), 10, 1, {{"ndOtrosDescuentos", 100}, {"ndPrestamo", 30}, {"ndCotizacMutual", 5}});
    addRow(QStringLiteral("2"), 10, 2, {{"ndOtrosDescuentos", 1}, {"ndCotizacMutual", 1}});
    GrabaValorMensual(1, 10, 1, QStringLiteral("ndCotizacMutual"), 1000);
    TotalesRem t;
    TotalesRemuneraciones(1, 10, 1, t);
    // The loan is shown inside the other discounts, 100 + 30. The mutual figure is the row's 5
    // plus the stored 1000.
    EXPECT_EQ(t.OtrosDescuentos, 130);
    EXPECT_EQ(t.CotizacMutual, 1005);
    TotalesRem todas;
    TotalesRemuneraciones(0, 10, 0, todas);
    // Branch 0 adds the second branch's 1 to the 130.
    EXPECT_EQ(todas.OtrosDescuentos, 131);
    EXPECT_TRUE(HayMutualPorEmpleado(10, 2));
    EXPECT_FALSE(HayMutualPorEmpleado(9, 1));
}

TEST_F(RemStoreTest, ListsKeepEmployeesMissingFromTheRegister)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Ana')"));
    addRow(QStringLiteral("111111111"), 10, 1, {{"ndOtrosDescuentos", 10}});
    addRow(QStringLiteral("222222222"), 10, 1, {{"ndOtrosDescuentos", 20}, {"ndPrestamo", 5}});
    addRow(QStringLiteral("333333333"), 10, 2);
    vt::db::Recordset rs;
    ASSERT_TRUE(ListaRemunDetallado(rs, 10, 1));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(QStringLiteral("sNombre")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(rs.value(QStringLiteral("ndOtrosDesc2021")).toDouble(), 10);
    rs.moveNext();
    // An employee without a register entry stays in the list with an empty name; dropping the row
    // would make the list disagree with the totals.
    EXPECT_TRUE(rs.value(QStringLiteral("sNombre")).toString().isEmpty());
    // The combined column is 20 + 5 here, and the plain 10 for the row without a loan.
    EXPECT_EQ(rs.value(QStringLiteral("ndOtrosDesc2021")).toDouble(), 25);

    ASSERT_TRUE(ListaRemunTotalizado(rs, 10, 1, 1));
    EXPECT_EQ(rs.value(QStringLiteral("sNombre")).toString(), QStringLiteral("Totalizado"));
    EXPECT_TRUE(rs.hasField(QStringLiteral("cRutReg")));

    double n = -1;
    ASSERT_TRUE(ContarRemun(n, 10, 0));
    EXPECT_EQ(n, 3);
    ASSERT_TRUE(ContarRemun(n, 10, 2));
    EXPECT_EQ(n, 1);
    // A negative branch counts like 0, over all branches.
    ASSERT_TRUE(ContarRemun(n, 10, -5));
    EXPECT_EQ(n, 3);
}

TEST_F(RemStoreTest, FooterColumnsFollowThePeriod)
{
    struct Case {
        int year, month;
        bool credit, loan;
    } cases[] = {{2010, 4, false, false}, {2010, 5, true, false}, {2021, 8, true, false}, {2021, 9, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
        setPeriod(c.year, c.month);
        vt::db::Recordset rs;
        ASSERT_TRUE(SumasPieLibroRem(rs, 10, 1));
        // The credit and loan sums are missing from the recordset before their periods, so readers
        // must test for the field first.
        EXPECT_EQ(rs.hasField(QStringLiteral("ndSUMimpBASE")), c.credit);
        EXPECT_EQ(rs.hasField(QStringLiteral("ndSUMPrestamo")), c.loan);
        // A sum over no rows is null, not zero.
        EXPECT_TRUE(rs.value(QStringLiteral("ndSUMTotalHaber")).isNull());
    }
}

TEST_F(RemStoreTest, PerBranchAndPerDiscountSummariesJoinTheDefinitionsWithoutStoredQueries)
{
    exec(defl(),
         QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc) VALUES (2, 'S2', 'Sucursal Sur')"));
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (5, 15, 'Anticipo', 0)"));
    const int a = addRow(QStringLiteral("1"), 10, 1, {{"ndTotalHaber", 100}});
    const int b = addRow(QStringLiteral("2"), 10, 2, {{"ndTotalHaber", 200}, {"ndSeguroDesEmp", 24}});
    // Branch 7 has no definition, so its 400 appears in no branch line and the summary has two
    // rows, not three.
    addRow(QStringLiteral("3"), 10, 7, {{"ndTotalHaber", 400}}); // a branch no longer defined
    addDiscount(a, 5, 10);
    addDiscount(b, 5, 20);
    addDiscount(b, -1, 99);
    addDiscount(b, 8, 1); // a discount no longer in the catalogue

    vt::db::Recordset rs;
    ASSERT_TRUE(TotalesRemunPorSucursal(rs, 10));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(QStringLiteral("sNomSuc")).toString(), QStringLiteral("CASA MATRIZ"));
    rs.moveNext();
    EXPECT_EQ(rs.value(QStringLiteral("sNomSuc")).toString(), QStringLiteral("SUCURSAL SUR"));
    EXPECT_EQ(rs.value(QStringLiteral("ndSUMTotalHaber")).toDouble(), 200);
    EXPECT_EQ(rs.value(QStringLiteral("ndSUMSeguroDesEmp")).toDouble(), 24);

    ASSERT_TRUE(TotalesPorDescuentoRem(rs, 10, 0));
    // Codes -1 and 8 have no catalogue entry and drop out, leaving code 5 with 10 + 20 = 30. Its
    // line shows the catalogue's own code, 15, not the key 5.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("CodigoDescto")).toInt(), 15);
    EXPECT_EQ(rs.value(QStringLiteral("cDescripDescto")).toString(), QStringLiteral("Anticipo"));
    EXPECT_EQ(rs.value(QStringLiteral("ndMonTotal")).toDouble(), 30);
    ASSERT_TRUE(TotalesPorDescuentoRem(rs, 10, 2));
    EXPECT_EQ(rs.value(QStringLiteral("ndMonTotal")).toDouble(), 20);

    vt::db::Error err;
    // The summaries need data from two databases, and must leave no query saved in the books.
    EXPECT_TRUE(nol().queries(err).isEmpty());

    double s = 0;
    SumaDescuentosMesRem(10, 0, -1, s);
    EXPECT_EQ(s, 99);
    // For the month, filter 0 leaves out the uncoded row: 10 + 20 + 1 = 31, including the code
    // missing from the catalogue. Filter -1 takes only the uncoded 99.
    SumaDescuentosMesRem(10, 0, 0, s);
    EXPECT_EQ(s, 31);
    // For a single employee-month, 0 covers every row, uncoded included: 20 + 99 + 1 = 120. The
    // same value thus means something different from the month's sum.
    SumaDescuentosRem(b, 0, s);
    EXPECT_EQ(s, 120);
    EXPECT_TRUE(ExisteDescuentoRem(b, 8));

    // Here 0 lists all rows, -1 the uncoded one and 1 the coded ones. The codes come back in
    // ascending order, not in the order they were added.
    struct Filtro {
        int16_t filtro;
        std::vector<int> codigos;
    } filtros[] = {{0, {-1, 5, 8}}, {-1, {-1}}, {1, {5, 8}}};
    for (const Filtro& f : filtros) {
        SCOPED_TRACE(f.filtro);
        ASSERT_TRUE(AbrirDescuentosRemun(b, f.filtro, rs));
        std::vector<int> got;
        for (; !rs.eof(); rs.moveNext())
            got.push_back(rs.value(QStringLiteral("nlNumItemCodigo")).toInt());
        EXPECT_EQ(got, f.codigos);
    }
}

TEST_F(RemStoreTest, MonthDeleteIsAllOrNothing)
{
    const int a = addRow(QStringLiteral("1"), 10, 1);
    const int other = addRow(QStringLiteral("1"), 9, 1);
    const int b = addRow(QStringLiteral("2"), 10, 2);
    addDiscount(a, -1, 10);
    addDiscount(other, -1, 10);
    addDiscount(b, -1, 10);
    GrabaValorMensual(1, 10, 1, QStringLiteral("ndCotizacMutual"), 500);

    // Blocks only the deletion of the main rows. Comparing the whole contents then shows that
    // discounts and monthly values were kept or restored as well.
    exec(nol(), QStringLiteral("CREATE TRIGGER NoDelete BEFORE DELETE ON Remuneraciones BEGIN "
                               "SELECT RAISE(ABORT, 'locked'); END"));
    const std::string before = contentsOf(nol());
    EXPECT_FALSE(EliminaMesRemuneraciones(10, 1));
    EXPECT_EQ(contentsOf(nol()), before);
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("Error ")));
    EXPECT_FALSE(vt::books::deleteRemunerationRow(a));
    EXPECT_EQ(contentsOf(nol()), before);

    exec(nol(), QStringLiteral("DROP TRIGGER NoDelete"));
    EXPECT_TRUE(EliminaMesRemuneraciones(10, 1));
    // What remains is the September row and the one from branch 2, each with its discount.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc")), 2);
    EXPECT_FALSE(TieneValorMensual(1, 10, 1, QStringLiteral("ndCotizacMutual")));
    // Deleting a single row takes its discount with it, leaving only September's.
    EXPECT_TRUE(vt::books::deleteRemunerationRow(b));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc")), 1);
}

} // namespace

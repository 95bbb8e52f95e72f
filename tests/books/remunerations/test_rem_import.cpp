// The import classes: each employee-month with its uncoded discount row in one transaction.

#include "books/remunerations/ClsRemuneracion.h"
#include "tests/books/remunerations/RemFixture.h"

namespace {

// Drives one import object through its check and its add, against a real books database. SetUp
// lends the object its connections and sets the RUT, month and branch; each test then fills in
// amounts. The check answers true when the row exists or when it cannot tell, and the add returns
// zero on success. Errors are left in the object's own fields.
class RemImportTest : public vt::test::RemFixture {
protected:
    clsRemuneracion cls;
    void SetUp() override
    {
        RemFixture::SetUp();
        cls.Cn = &vt::books::booksAliasManager();
        cls.dbCn = &nol();
        cls.cRut = QStringLiteral("123456785");
        cls.nMeswrk = 10;
        cls.nlNumItemSuc = 1;
    }
};

TEST_F(RemImportTest, AddsTheRowWithDerivedColumnsAndItsDiscount)
{
    cls.ndSueldoBase = 1000000;
    cls.ndColacion = 50000;
    cls.ndCotizSalud = 70000;
    cls.ndCotizPension = 100000;
    cls.ndImptoUnico = 20000;
    cls.ndImpCRED = 5000;
    cls.ndImpCRED751 = 700;
    cls.ndOtrosDescuentos = 3000;
    EXPECT_FALSE(cls.dbcValidar());
    ASSERT_EQ(cls.dbcAgregar(), 0) << cls.mcDesErr.toStdString();
    EXPECT_TRUE(cls.dbcValidar());
    vt::db::Error err;
    auto rs =
        nol().openRecordset(QStringLiteral("SELECT * FROM Remuneraciones WHERE nlNumItem = ?"), {cls.nlNumItem}, err);
    ASSERT_FALSE(rs.eof());
    // Earnings are 1,000,000 + 50,000. The taxable base leaves out the 50,000 of ndColacion and
    // takes off both contributions: 1,000,000 - 70,000 - 100,000 = 830,000.
    EXPECT_EQ(rs.value(QStringLiteral("ndTotalHaber")).toDouble(), 1050000);
    EXPECT_EQ(rs.value(QStringLiteral("ndBaseImponible")).toDouble(), 830000);
    // The credit reduces the stored tax, 20,000 - 5,000, while ImpUni_BASE keeps the amount before
    // it. The 700 is stored apart and does not change the net pay.
    EXPECT_EQ(rs.value(QStringLiteral("ndImptoUnico")).toDouble(), 15000);
    EXPECT_EQ(rs.value(QStringLiteral("ImpUni_BASE")).toDouble(), 20000);
    EXPECT_EQ(rs.value(QStringLiteral("ndvariable751")).toDouble(), 700);
    // Net pay after the definitive tax: 1,050,000 - 170,000 - 15,000 - 3,000.
    EXPECT_EQ(rs.value(QStringLiteral("ndLiquido")).toDouble(), 862000);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndMonto FROM Rem_Desc WHERE nlNumItemCodigo = -1")).toDouble(),
              3000);

    cls.cRut = QStringLiteral("222222222");
    cls.ndOtrosDescuentos = 0;
    cls.ndCotizSalud = 2000000; // deductions above the earnings
    ASSERT_EQ(cls.dbcAgregar(), 0);
    // A zero discount writes no row, so only the first employee's remains.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc")), 1);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndLiquido FROM Remuneraciones WHERE nlNumItem = ?"), {cls.nlNumItem})
                  .toDouble(),
              0);
}

TEST_F(RemImportTest, AFailedDiscountRowLeavesNothing)
{
    exec(nol(), QStringLiteral("CREATE TRIGGER NoDesc BEFORE INSERT ON Rem_Desc BEGIN SELECT RAISE(ABORT, 'no'); END"));
    cls.ndSueldoBase = 1000;
    cls.ndOtrosDescuentos = 10;
    EXPECT_EQ(cls.dbcAgregar(), 6);
    EXPECT_NE(cls.mdNumErr, 0);
    // The trigger rejects only the discount insert, so an empty Remuneraciones shows that both
    // rows stand or fall together.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc")), 0);
}

TEST_F(RemImportTest, AFailedCheckCountsAsAnExistingRowAndIsRecorded)
{
    exec(nol(), QStringLiteral("DROP TABLE Remuneraciones"));
    // Answering true on a failed query keeps a caller that checks first from adding a possible
    // duplicate.
    EXPECT_TRUE(cls.dbcValidar());
    EXPECT_NE(cls.mdNumErr, 0);
    EXPECT_FALSE(cls.mcDesErr.isEmpty());
}

} // namespace

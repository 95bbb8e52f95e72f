// Saving an employee-month: the refusals, the row with its uncoded discount row, the person and
// Form 29 code 49 of a totalized month.

#include "books/remunerations/RemCalculo.h"
#include "books/store/Personas.h"
#include "tests/books/remunerations/RemFixture.h"

namespace {

// Saves form fields through GrabaRemuneracion and checks what reaches the books, the register of
// persons and Form 29. The fields, the record and the session context travel together: the record
// carries the key from one save to the next, and the context says whether the month is totalized.
// A refused save must show a box, name the field to focus where there is one, and write nothing.
class RemSaveTest : public vt::test::RemFixture {
protected:
    ContextoRem ctx;
    void SetUp() override
    {
        RemFixture::SetUp();
        ctx = vt::books::remContextFromSession();
    }
    // A form that passes the checks. The RUT is given both formatted and plain, and the name has
    // outer spaces so that the save can be seen to trim it. Service choice 2 is stored as "C".
    CamposRem filled()
    {
        CamposRem c;
        c.trtRutEmp = QStringLiteral("12.345.678-5");
        c.rutPlano = QStringLiteral("123456785");
        c.tglNombre = QStringLiteral(" Ana Pérez ");
        c.TnoTotHaber = 500000;
        c.TnoOtrosDctos = 1500;
        c.CmbServicio = 2;
        return c;
    }
};

TEST_F(RemSaveTest, SavesTheRowThePersonAndTheUncodedDiscount)
{
    CamposRem c = filled();
    RegRem reg;
    QString foco;
    ASSERT_TRUE(GrabaRemuneracion(c, reg, ctx, foco)) << boxes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gIdRegistro, reg.nlNumItem);
    EXPECT_TRUE(c.rutBloqueado);
    EXPECT_EQ(NombrePersona(QStringLiteral("123456785")), QStringLiteral("Ana Pérez"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT TipoServ FROM Remuneraciones")).toString(), QStringLiteral("C"));
    EXPECT_EQ(scalar(nol(),
                     QStringLiteral("SELECT ndMonto FROM Rem_Desc WHERE nlNumItemCodigo = -1 AND "
                                    "nlNumItemRemun = ?"),
                     {reg.nlNumItem})
                  .toDouble(),
              1500);
    // A second save edits the same row.
    c.TnoTotHaber = 600000;
    // reg still holds the key from the first save, which makes this an edit and not a duplicate
    // RUT.
    ASSERT_TRUE(GrabaRemuneracion(c, reg, ctx, foco));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), 1);
}

TEST_F(RemSaveTest, Refusals)
{
    struct Case {
        const char* name;
        double adicio, mutual;
        bool duplicate, brokenTable;
        const char* box;
        const char* foco;
    } cases[] = {
        {"overcontribution", 5000, 0, false, false,
         "La sobrecotización es igual para el trabajador y el empleador, modifique los datos para poder continuar.",
         "TnoCotizAdicio"},
        {"duplicate RUT", 0, 0, true, false, "Error: El RUT 12.345.678-5 ya tiene datos registrados en este mes.", ""},
        {"duplicate test failed", 0, 0, false, true, "Error ", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        install.messages().clear();
        exec(nol(), QStringLiteral("DELETE FROM Remuneraciones"));
        if (k.duplicate)
            addRow(QStringLiteral("123456785"), 10, 1);
        if (k.brokenTable)
            exec(nol(), QStringLiteral("DROP TABLE Remuneraciones")); // last case: the test itself fails
        CamposRem c = filled();
        // The additional and mutual contributions must match: 5000 against 0 is refused, while the
        // 0 and 0 of the other cases let the save go on to the duplicate test.
        c.TnoCotizAdicio = k.adicio;
        c.TnoCotizMutual = k.mutual;
        RegRem reg;
        QString foco;
        EXPECT_FALSE(GrabaRemuneracion(c, reg, ctx, foco));
        ASSERT_FALSE(boxes().isEmpty());
        // Only the start is compared, because a database error adds its own text after "Error ".
        EXPECT_TRUE(boxes().last().startsWith(QString::fromUtf8(k.box))) << boxes().last().toStdString();
        EXPECT_EQ(foco, QLatin1String(k.foco));
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc")), 0);
        if (!k.brokenTable) {
            // The one row left in the duplicate case is the one added beforehand.
            EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), k.duplicate ? 1 : 0);
        }
    }
}

TEST_F(RemSaveTest, TotalizedMonthWritesItsLoanAsCode49)
{
    ctx.totalizado = true;
    // Starts from empty fields, not filled(): a totalized month needs no RUT or name, and its row
    // is stored under kRutTotalizado.
    CamposRem c;
    c.TnoTotHaber = 900000;
    c.TnoPrestamo = 2700;
    RegRem reg;
    QString foco;
    ASSERT_TRUE(GrabaRemuneracion(c, reg, ctx, foco));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sRut FROM Remuneraciones")).toString(), kRutTotalizado);
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT f29Valor FROM F29_child_1 WHERE f29Codigo = '49'")).toDouble(),
              2700);
}

} // namespace

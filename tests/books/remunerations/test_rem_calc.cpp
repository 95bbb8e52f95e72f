// The employee-month arithmetic: caps by year, the recalculation, the loan proposal, the field
// checks and the checks before accept.

#include "admin/TaxValues.h"
#include "books/remunerations/RemCalculo.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

namespace {

using vt::msg::Answer;

// Works on plain structs without a database: ctx holds the month and its values, reg the stored
// row, and CamposRem the boxes of the panel. ctx and reg persist within a test, so a change made
// for one step still holds in the next.
class RemCalcTest : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    ContextoRem ctx;
    RegRem reg;

    void SetUp() override
    {
        gAnoTrabajo = 2021;
        gMesTrabajo = 10;
        CargaTramosImptoUnico(2021);
        // ctx repeats the period of the globals above; tests that move the year or period change
        // ctx alone.
        ctx.anio = 2021;
        ctx.mes = 10;
        ctx.periodo = QStringLiteral("202110");
        ctx.uf = 30000;
        ctx.utm = 52000;
        ctx.topePrevUF = 81.6;
        ctx.topeSeguroUF = 122.6;
    }

    // A detailed row whose earnings were already seen, so that the typed base stands.
    CamposRem seen(double total, double imponible)
    {
        CamposRem c;
        c.TnoTotHaber = c.TnoTotHabTrib = total;
        c.ndUltTotalHaber = c.ndUltTotalHaberTrib = total;
        c.TnoImponiblePrev = imponible;
        return c;
    }
    QStringList boxes() { return install.messages().boxTexts(); }
};

// Up to 2011 the caps follow the year and not the UF figures in ctx: 2009 expects 60 x 30,000 =
// 1,800,000 although ctx says 81.6. From 2012 ctx rules: 67.4 x 30,000 = 2,022,000.
TEST_F(RemCalcTest, CapsByYear)
{
    struct Case {
        int year;
        double imponible, seguro, salud;
        const char* texto;
        double deduccionSalud;
    } cases[] = {
        {2009, 1800000, 2700000, 126000, "4,2", 126000},   {2010, 1941000, 2913000, 126000, "4,2", 135870},
        {2011, 1980000, 2970000, 135870, "4,529", 138600}, {2012, 2022000, 3030000, 141540, "4,718", 141540},
        {2021, 2448000, 3678000, 141540, "4,718", 171360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        ctx.anio = static_cast<int16_t>(c.year);
        ctx.topePrevUF = c.year == 2012 ? 67.4 : 81.6;
        ctx.topeSeguroUF = c.year == 2012 ? 101 : 122.6;
        const TopesRem t = vt::books::remCaps(ctx);
        EXPECT_EQ(t.TopeImponibleMes, c.imponible);
        EXPECT_EQ(t.TopeSeguroMes, c.seguro);
        EXPECT_EQ(t.TopeSaludMes, c.salud);
        EXPECT_EQ(t.TopeSaludTexto, QLatin1String(c.texto));
        // The deduction is 7% of the base cap, and can differ from the health cap: in 2010, 7% of
        // 1,941,000 is 135,870 while the health cap is 4.2 x 30,000 = 126,000.
        EXPECT_EQ(t.topeDeduccionSalud, c.deduccionSalud);
        // 50 UF at 30,000, the same in the years listed.
        EXPECT_EQ(t.topeDeduccionAPV, 1500000);
    }
    // Without a UF the caps are zero.
    ctx.uf = 0;
    const TopesRem cero = vt::books::remCaps(ctx);
    EXPECT_EQ(cero.TopeImponibleMes + cero.TopeSeguroMes + cero.TopeSaludMes + cero.topeDeduccionAPV, 0);
}

// 9,000 on a base of 100,000 is over 7% and still stands. Above the base, the lower of base and
// monthly cap applies: 150,000 falls to 100,000, but 2,100,000 falls to 141,540. A base of zero
// leaves no health amount.
TEST_F(RemCalcTest, HealthIsCutOnlyAboveTheBase)
{
    struct Case {
        double base, salud, esperado;
    } cases[] = {{100000, 9000, 9000}, {100000, 150000, 100000}, {2000000, 2100000, 141540}, {0, 5000, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.salud);
        CamposRem c = seen(2500000, k.base);
        c.TnoCotizSalud = k.salud;
        CalculaMontos(c, reg, ctx);
        EXPECT_EQ(c.TnoCotizSalud, k.esperado);
    }
}

TEST_F(RemCalcTest, ChangedEarningsResetTheBaseAndTheInsuranceBaseIsCapped)
{
    CamposRem c = seen(1000000, 700000);
    CalculaMontos(c, reg, ctx);
    EXPECT_EQ(c.TnoImponiblePrev, 700000); // unchanged totals keep the typed base
    // The new totals differ from the last ones seen, so the typed 700,000 is replaced by the total
    // cut at the cap, 81.6 x 30,000 = 2,448,000; the insurance base stops at 122.6 x 30,000 =
    // 3,678,000.
    c.TnoTotHaber = c.TnoTotHabTrib = 5000000;
    CalculaMontos(c, reg, ctx);
    EXPECT_EQ(c.TnoImponiblePrev, 2448000);
    EXPECT_EQ(reg.ndBaseSeguro, 3678000);
    // A totalized row sums several employees, so the cap of one person does not apply to its
    // insurance base.
    ctx.totalizado = true;
    CalculaMontos(c, reg, ctx);
    EXPECT_EQ(reg.ndBaseSeguro, 5000000);
}

TEST_F(RemCalcTest, InsuranceAndDepositLimits)
{
    CamposRem c = seen(1000000, 1000000);
    c.tnoSeguroDesPer = 6000;
    c.tnoSeguroDesEmp = 24000;
    CalculaMontos(c, reg, ctx);
    EXPECT_EQ(c.tnoSeguroDesPer, 0); // not covered
    EXPECT_EQ(c.tnoSeguroDesEmp, 0);

    // reg now counts as covered, and the two deposits add up to the 1,100,000 of the box.
    reg.bAcogido = true;
    reg.ndDepositoAPV = 900000;
    reg.ndCotizacVol = 200000;
    c.tnoDepoyCotiza = 1100000;
    c.TnoCotizSalud = 70000;
    CalculaMontos(c, reg, ctx);
    // A fatal check, because last() on an empty list is undefined. The limit in the text is the
    // earnings less health: 1,000,000 - 70,000 = 930,000.
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().last(), QStringLiteral("Los depósitos APV y Cotización Voluntaria, no puede ser superior a: "
                                             "930.000. Se dejarán los valores en cero, para que los reingrese."));
    EXPECT_EQ(c.tnoDepoyCotiza, 0);
    // The excess is not trimmed: the box and its parts in reg go to zero together, so they cannot
    // disagree.
    EXPECT_EQ(reg.ndDepositoAPV + reg.ndCotizacVol + reg.ndDepoyCotizac, 0);
}

TEST_F(RemCalcTest, SingleTaxFollowsTheBaseOnlyWhenTheBaseChanges)
{
    CamposRem c = seen(1000000, 0);
    c.TnoImponiblePrev = 0;
    // Makes the totals look changed, which forces the calculation that seen() would prevent.
    c.ndUltTotalHaber = 0; // new earnings: base and tax are computed
    CalculaMontos(c, reg, ctx);
    EXPECT_EQ(c.TnoBaseImponible, 1000000);
    // With the UTM at 52,000 the exempt part is 13.5 UTM = 702,000, and 4% of the other 298,000 is
    // 11,920.
    EXPECT_EQ(c.TnoImptoUnico, 11920);
    EXPECT_EQ(c.TxtImpSug, QStringLiteral("11920"));

    c.TnoImptoUnico = 5000; // typed by the user, base unchanged
    CalculaMontos(c, reg, ctx);
    // A tax typed by hand survives a recalculation as long as the base is the same, and the net
    // pay follows it: 1,000,000 - 5,000.
    EXPECT_EQ(c.TnoImptoUnico, 5000);
    EXPECT_EQ(c.TnoLiquido, 995000);
}

// The withholding is 3% of the tax base, with halves rounded to the even number: 150 gives 4.5 and
// then 4, 250 gives 7.5 and then 8.
TEST_F(RemCalcTest, LoanWithholdingFromSeptember2021)
{
    CamposRem c;
    c.ChkPrestamo = true;
    c.TnoBaseImponible = 150;
    CalcPrestamo20(c, ctx);
    EXPECT_EQ(c.TnoPrestamo, 4); // 4.5 to even
    c.TnoBaseImponible = 250;
    CalcPrestamo20(c, ctx);
    EXPECT_EQ(c.TnoPrestamo, 8); // 7.5 to even

    for (const char* periodo : {"202108", "202109"}) {
        SCOPED_TRACE(periodo);
        ctx.periodo = QLatin1String(periodo);
        CamposRem d = seen(100000, 0);
        d.TnoPrestamo = 1000;
        CalculaMontos(d, reg, ctx);
        // In 202108 the 1,000 is ignored and the net pay stays at 100,000; from 202109 it is taken
        // off, leaving 99,000.
        EXPECT_EQ(d.TnoLiquido, ctx.periodo == QLatin1String("202109") ? 99000 : 100000);
    }
}

// campo picks the box checked: 1 base, 2 health, 5 tax, 7 other discounts. A value over its limit
// returns false and is cut to the limit, except other discounts that come from their dialog, which
// are refused but kept at 1,200,000.
TEST_F(RemCalcTest, FieldChecks)
{
    struct Case {
        const char* name;
        int16_t campo;
        double imponible, salud, impto, otros;
        bool navegar;
        std::vector<Answer> answers;
        bool preguntar;
        bool ok;
        double campoDespues;
        int questions;
    } cases[] = {
        {"base above the taxable earnings", 1, 1200000, 0, 0, 0, false, {}, true, false, 1000000, 0},
        {"health 9% asked, kept", 2, 500000, 45000, 0, 0, false, {Answer::No}, true, true, 45000, 1},
        {"health 9% asked, adjusted", 2, 500000, 45000, 0, 0, false, {Answer::Yes}, true, true, 35000, 1},
        {"health 9% at accept", 2, 500000, 45000, 0, 0, false, {}, false, true, 45000, 0},
        {"health above the base", 2, 500000, 600000, 0, 0, false, {Answer::No}, true, false, 500000, 1},
        {"tax above the base", 5, 500000, 0, 900000, 0, false, {}, false, false, 500000, 0},
        {"other discounts typed", 7, 500000, 0, 0, 1200000, false, {}, true, false, 1000000, 0},
        {"other discounts from the dialog", 7, 500000, 0, 0, 1200000, true, {}, true, false, 1200000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        install.messages().clear();
        // Answers are queued before the call that asks. For health at 9% of 500,000, Yes lowers it
        // to 7%, 35,000, and No keeps 45,000; with preguntar false nothing is asked.
        for (Answer a : k.answers)
            install.messages().queueAnswer(a);
        CamposRem c = seen(1000000, k.imponible);
        c.TnoCotizSalud = k.salud;
        c.TnoBaseImponible = 500000;
        c.TnoImptoUnico = k.impto;
        c.TnoOtrosDctos = k.otros;
        c.navegarOtrosDctos = k.navegar;
        EXPECT_EQ(ValidaMontoCampo(c, ctx, k.campo, k.preguntar), k.ok) << gMensaje.toStdString();
        const double despues = k.campo == 1   ? c.TnoImponiblePrev
                               : k.campo == 2 ? c.TnoCotizSalud
                               : k.campo == 5 ? c.TnoImptoUnico
                                              : c.TnoOtrosDctos;
        EXPECT_EQ(despues, k.campoDespues);
        // Counts the calls to the message layer. Refusals without a question leave their text in
        // gMensaje, so they count as 0.
        EXPECT_EQ(static_cast<int>(install.messages().calls().size()), k.questions);
    }
}

// The tax is under its base of 900,000 but over what is left to pay: 1,000,000 - 500,000 of other
// discounts = 500,000. The tax and the panel's base take that value, and both credits are cleared
// because they belonged to the old tax.
TEST_F(RemCalcTest, TaxAboveTheRemainingPayResetsThePanel)
{
    CamposRem c = seen(1000000, 1000000);
    c.TnoBaseImponible = 900000;
    c.TnoOtrosDctos = 500000;
    c.TnoImptoUnico = 600000;
    c.tnoCred = c.tnoCred751 = 10;
    EXPECT_FALSE(ValidaMontoCampo(c, ctx, 5, false));
    EXPECT_EQ(c.TnoImptoUnico, 500000);
    EXPECT_EQ(c.tnoBase, 500000);
    EXPECT_EQ(c.tnoCred + c.tnoCred751, 0);
}

// credito names the credit just edited, and that one is cut. With a tax of 100,000 and credits of
// 60,000 and 50,000, editing the second leaves it at 40,000, the room the first allows.
TEST_F(RemCalcTest, SingleTaxPanelCredits)
{
    struct Case {
        const char* periodo;
        int credito;
        double cred, cred751;
        const char* aviso;
        double credDespues, cred751Despues, def;
    } cases[] = {
        {"201409", 1, 150000, 0, "El valor del crédito no puede ser mayor que el Impuesto unico", 100000, 0, 0},
        {"201410", 2, 60000, 50000, "El valor de la suma de los créditos no puede ser mayor que el Impuesto unico",
         60000, 40000, 0},
        {"201410", 1, 30000, 50000, "", 30000, 50000, 20000},
        {"201409", 1, 30000, 50000, "", 30000, 50000, 70000}, // the Art. 8 credit counts from 201410
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.periodo) + " " + std::to_string(k.credito));
        ctx.periodo = QLatin1String(k.periodo);
        CamposRem c;
        c.tnoBase = 100000;
        c.tnoCred = k.cred;
        c.tnoCred751 = k.cred751;
        QString aviso;
        validaCreditoImpUnico(c, reg, ctx, k.credito, aviso);
        EXPECT_EQ(aviso, QString::fromUtf8(k.aviso));
        EXPECT_EQ(c.tnoCred, k.credDespues);
        EXPECT_EQ(c.tnoCred751, k.cred751Despues);
        // The final tax is the base less the credits that count: 100,000 - 30,000 - 50,000 =
        // 20,000 in 201410, but 70,000 in 201409, where the second credit keeps its value without
        // being deducted.
        EXPECT_EQ(c.tnoDef, k.def);
    }

    // Cancel in 201410 with credits above the tax: the first becomes the tax, the second 0.
    ctx.periodo = QStringLiteral("201410");
    CamposRem c;
    // The cents show that the credit takes the tax rounded to whole pesos, 100,000. Cancelling
    // also clears the stored second credit in reg, not just the box.
    c.tnoBase = 100000.4;
    c.tnoCred = 80000;
    c.tnoCred751 = 30000;
    QString aviso;
    cancelaPanelImpUnico(c, reg, ctx, aviso);
    EXPECT_FALSE(aviso.isEmpty());
    EXPECT_EQ(c.tnoCred, 100000);
    EXPECT_EQ(c.tnoCred751, 0);
    EXPECT_EQ(reg.ndvariable751, 0);

    // Opening after the tax changed in the dialog: the new tax is the tax before credits.
    reg.ImpUni_BASE = 50000;
    reg.ndImptoUnico = 50000;
    reg.ImpUni_CRED = 10000;
    reg.ndvariable751 = 0;
    CamposRem d;
    // The box no longer matches the 50,000 kept in reg, so the panel starts from 70,000; the
    // stored credit of 10,000 still applies and leaves 60,000.
    d.TnoImptoUnico = 70000;
    abrePanelImpUnico(d, reg, ctx);
    EXPECT_EQ(d.tnoBase, 70000);
    EXPECT_EQ(d.tnoDef, 60000);
}

// Each failing row breaks one rule and names the box to focus; the loan row names none. A name of
// blanks counts as missing, and a contract type of -1 means nothing selected, refused from 2010
// on. A totalized row passes with these fields empty.
TEST_F(RemCalcTest, AcceptChecks)
{
    struct Case {
        const char* name;
        int year;
        bool totalizado;
        QString rut, nombre;
        double total, otros, prestamo;
        bool navegar;
        int servicio;
        bool ok;
        QString mensaje, foco;
    } cases[] = {
        {"no RUT", 2021, false, "", "Ana", 1000, 0, 0, false, 0, false, "El Rut no debe quedar en blanco", "trtRutEmp"},
        {"no name", 2021, false, "1-9", " ", 1000, 0, 0, false, 0, false, "Debe ingresar el Nombre", "tglNombre"},
        {"loan above 3%", 2021, false, "1-9", "Ana", 1000, 0, 31, false, 0, false,
         "El valor de Retencion Adicional 3% Prestamo 2020, no puede ser mayo a :30", ""},
        {"no earnings", 2021, false, "1-9", "Ana", 0, 0, 0, false, 0, false,
         "Ingrese el Total de Haberes antes de Aceptar", "TnoTotHaber"},
        {"discounts from the dialog too high", 2021, false, "1-9", "Ana", 1000, 5000, 0, true, 0, false,
         "El Total de Descuentos no deben superar el Total Haberes", "TnoOtrosDctos"},
        {"contract type from 2010", 2010, false, "1-9", "Ana", 1000, 0, 0, false, -1, false,
         "Seleccione el Tipo Contrato", "CmbServicio"},
        {"no contract type in 2009", 2009, false, "1-9", "Ana", 1000, 0, 0, false, -1, true, "", ""},
        {"totalized", 2021, true, "", "", 0, 0, 0, false, -1, true, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // gMensaje is global and would otherwise still hold the previous row's text.
        gMensaje.clear();
        ctx.anio = static_cast<int16_t>(k.year);
        ctx.totalizado = k.totalizado;
        CamposRem c = seen(k.total, k.total);
        c.trtRutEmp = k.rut;
        c.tglNombre = k.nombre;
        // Sets the loan limit: 3% of 1,000 is 30, so 31 is the first whole amount refused.
        c.TnoBaseImponible = 1000;
        c.TnoPrestamo = k.prestamo;
        c.TnoOtrosDctos = k.otros;
        c.navegarOtrosDctos = k.navegar;
        c.CmbServicio = k.servicio;
        QString foco;
        EXPECT_EQ(ValidaAceptar(c, ctx, foco), k.ok);
        if (!k.ok) {
            EXPECT_EQ(gMensaje.toStdString(), k.mensaje.toStdString());
        }
        EXPECT_EQ(foco.toStdString(), k.foco.toStdString());
    }
}

} // namespace

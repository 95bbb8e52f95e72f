// The rules of the national sales entry without its window: the recalculation of the amounts with
// its questions (answered by the scripted message service), the document total, the field state
// by type and column, and the numbering and duplicate checks on real books files.

#include "books/sales/IngresoVtaNac.h"
#include "books/sales/LibroVentas.h"
#include "books/sales/OtrosImptosVenta.h"
#include "books/sales/VentasNac.h"
#include "platform/locale/Locale.h"
#include "tests/books/sales/SalesFixture.h"

#include <gtest/gtest.h>

using vt::books::sales::CamposMonto;
using vt::books::sales::RecalculoVtaNac;
using vt::msg::Answer;

namespace vt::test {
namespace {

// Each test calls leave as if the user had just left one amount field, then checks the returned
// fields, the record and the message boxes. Fields are indexed: 0 net, 1 exempt, 2 VAT, 3 other
// taxes, 5 non-recoverable VAT, 6 rebate, 7 total and 8 withheld VAT. The record holds the last
// accepted amounts and is updated by the call, so a test sets it to choose whether a field counts
// as changed.
class NationalEntryRules : public SalesFixture {
protected:
    // The messages print amounts in the regional format, so 19.000 and 0,65 in the expected texts
    // need these settings.
    vt::locale::ScopedRegionalSettings chile{vt::locale::RegionalSettings::chile()};
    RegVtaNac reg;

    // Leaves field `indice` with the fields `f` of a document of `tipo`.
    RecalculoVtaNac leave(int indice, CamposMonto f, int16_t tipo, const QString& periodo = QStringLiteral("202110"),
                          bool avisado = false)
    {
        // avisoSinAfecto goes in and comes back in the result; the caller has to hand it to the
        // next call for the question to be asked only once.
        RecalculoVtaNac r;
        r.campos = f;
        r.avisoSinAfecto = avisado;
        vt::books::sales::RecalcularMontos(indice, r, reg, tipo, 19, periodo);
        return r;
    }
    // Has to be called before the leave that asks. Answers are used in the order they were queued,
    // so where a notice comes before a question it gets its own Ok first.
    void answer(Answer a) { install.messages().queueAnswer(a); }
};

TEST_F(NationalEntryRules, NetAmountSetsTheVatAndClearsWhatDependsOnIt)
{
    struct Caso {
        int16_t tipo;
        double exento;
        double iva, retenido, total;
    };
    const Caso casos[] = {
        {0, 0, 19000, 0, 119000},
        {0, 5000, 19000, 0, 124000},
        {8, 0, 19000, 19000, 100000}, // a start-of-activity invoice withholds its own VAT
    };
    for (const Caso& c : casos) {
        // With the 100000 of the previous case still in the record, the net would count as
        // unchanged and the VAT would not be recalculated.
        reg = RegVtaNac{};
        // The typed VAT of 7 is replaced by 19000, and the 300 and -50 are cleared. The withheld
        // 40 goes to 0 in type 0 but to the whole VAT in type 8, whose total is 100000 + 19000 -
        // 19000.
        const auto r = leave(0, {100000, c.exento, 7, 0, 0, 300, -50, 0, 40}, c.tipo);
        EXPECT_EQ(r.campos[2], c.iva) << c.tipo;
        EXPECT_EQ(r.campos[5], 0);
        EXPECT_EQ(r.campos[6], 0);
        EXPECT_EQ(r.campos[8], c.retenido);
        EXPECT_EQ(r.campos[7], c.total) << c.tipo << "/" << c.exento;
        EXPECT_EQ(reg.ndTotNeto, 100000);
        EXPECT_EQ(reg.ndIVA, c.iva);
    }
    // Leaving it unchanged recalculates nothing but the total.
    const auto r = leave(0, {100000, 0, 18000, 0, 0, 1000, 0, 0, 0}, 0);
    // The record still holds the 100000 of the last case, so a VAT below the rate stays as typed
    // and the total is 100000 + 18000 + 1000.
    EXPECT_EQ(r.campos[2], 18000);
    EXPECT_EQ(r.campos[5], 1000);
    EXPECT_EQ(r.campos[7], 119000);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(NationalEntryRules, VatAboveTheRateAsksToAdjust)
{
    for (Answer a : {Answer::Yes, Answer::No}) {
        install.messages().clear();
        reg = RegVtaNac{};
        // Only the net is in the record, so the 20000 of VAT counts as a change and is checked
        // against 19 % of 100000.
        reg.ndTotNeto = 100000;
        answer(a);
        const auto r = leave(2, {100000, 0, 20000, 0, 0, 0, 0, 0, 0}, 0);
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0], QStringLiteral("El Monto por recargo de IVA es superior al 19% sobre el Monto Afecto.\n"
                                             "Para este caso el valor equivale a 19.000.\n¿Desea ajustar el valor "
                                             "ingresado a dicho monto?"));
        EXPECT_EQ(r.campos[2], a == Answer::Yes ? 19000 : 20000);
        EXPECT_EQ(reg.ndIVA, r.campos[2]);
    }
    // On a debit note the affected amount does not cap the VAT.
    install.messages().clear();
    reg = RegVtaNac{};
    reg.ndTotNeto = 100000;
    answer(Answer::No);
    const auto r = leave(2, {100000, 0, 150000, 0, 0, 0, 0, 0, 0}, 1);
    EXPECT_EQ(r.campos[2], 150000);
    EXPECT_EQ(boxes().size(), 1);
}

TEST_F(NationalEntryRules, NonRecoverableVatShareTheRateWithTheVat)
{
    reg = RegVtaNac{};
    reg.ndTotNeto = 100000;
    // What the rate leaves for field 5 is 19000 - 15000 = 4000, the value offered in the question.
    reg.ndIVA = 15000;
    answer(Answer::Yes);
    auto r = leave(5, {100000, 0, 15000, 0, 0, 10000, 0, 0, 0}, 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("IVA más IVA Irrecuperable es superior")));
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("equivale a 4.000.")));
    EXPECT_EQ(r.campos[5], 4000);

    // With a net amount of 20,000 nothing is left for it; declined, the net amount still caps.
    install.messages().clear();
    reg = RegVtaNac{};
    reg.ndTotNeto = 20000;
    // At 19 % this net gives 3800, already less than the 15000 of VAT, so the question offers 0.
    // The refusal then meets the second limit, net less VAT: 20000 - 15000 = 5000.
    reg.ndIVA = 15000;
    answer(Answer::No);
    r = leave(5, {20000, 0, 15000, 0, 0, 10000, 0, 0, 0}, 0);
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("equivale a 0.")));
    EXPECT_EQ(boxes()[1], QStringLiteral("El Monto por Recargo de IVA más IVA Irrecuperable no debe superar el Monto "
                                         "Afecto. Se ajustará su valor."));
    EXPECT_EQ(r.campos[5], 5000);
    EXPECT_EQ(reg.ndIVAIrrecuperable, 5000);
}

TEST_F(NationalEntryRules, WithheldVatIsCappedByTheVatThenByTheNetOfAPurchaseInvoice)
{
    reg = RegVtaNac{};
    reg.ndTotNeto = 100000;
    reg.ndIVA = 19000;
    auto r = leave(8, {100000, 0, 19000, 0, 0, 0, 0, 0, 25000}, 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("equivale a 19.000. Se ajustará valor ingresado.")));
    EXPECT_EQ(r.campos[8], 19000);
    EXPECT_EQ(r.campos[7], 100000);

    install.messages().clear();
    reg = RegVtaNac{};
    reg.ndTotNeto = 10000;
    reg.ndIVA = 19000;
    // Both limits apply in turn: 25000 comes down to the VAT of 19000, then to the net of 10000,
    // with a notice for each and no question to answer.
    r = leave(8, {10000, 0, 19000, 0, 0, 0, 0, 0, 25000}, 5);
    EXPECT_EQ(boxes().size(), 2);
    EXPECT_EQ(r.campos[8], 10000);
}

TEST_F(NationalEntryRules, VatWithoutNetAmountAsksOncePerOpening)
{
    reg = RegVtaNac{};
    answer(Answer::No);
    auto r = leave(2, {0, 0, 5000, 0, 0, 0, 0, 0, 0}, 0);
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_TRUE(r.avisoSinAfecto);
    // Declined: the typed amounts are their own measure, so nothing is capped.
    EXPECT_EQ(r.campos[2], 5000);
    r = leave(2, {0, 0, 6000, 0, 0, 0, 0, 0, 0}, 0, QStringLiteral("202110"), r.avisoSinAfecto);
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(r.campos[2], 6000);

    install.messages().clear();
    reg = RegVtaNac{};
    answer(Answer::Yes);
    r = leave(2, {0, 0, 5000, 0, 0, 700, 0, 0, 0}, 0);
    EXPECT_EQ(r.foco, 0);
    EXPECT_EQ(r.campos[2], 0);
    EXPECT_EQ(r.campos[5], 0);
    EXPECT_EQ(reg.ndIVA, 0);
    EXPECT_EQ(boxes().size(), 1);
}

TEST_F(NationalEntryRules, RebateCapsByPeriod)
{
    // Before 2019: 65 % of the VAT.
    reg = RegVtaNac{};
    reg.ndTotNeto = 100000;
    reg.ndIVA = 19000;
    answer(Answer::Yes);
    // The rebate is typed positive and comes back negative in the field, while the record keeps it
    // positive. The cap is 19000 x 0.65 = 12350.
    auto r = leave(6, {100000, 0, 19000, 0, 0, 0, 15000, 0, 0}, 0, QStringLiteral("201812"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("La 'Rebaja del 65%' supera el 0,65 del Monto del IVA.  El valor "
                                                     "máximo es de : 12350\n")));
    EXPECT_EQ(r.campos[6], -12350);
    EXPECT_EQ(reg.ndRebaja65, 12350);
    EXPECT_EQ(r.campos[7], 100000 + 19000 - 12350);

    // From 2019: 12.35 % of net plus exempt, a notice then the question.
    install.messages().clear();
    reg = RegVtaNac{};
    // With no exempt amount, 12.35 % of the net equals 65 % of a 19 % VAT, so the cap is 12350
    // under both rules. RebateAfterAVatChangeFollowsThePeriodsCap uses amounts that tell them
    // apart.
    reg.ndTotNeto = 100000;
    reg.ndIVA = 19000;
    answer(Answer::Ok);
    answer(Answer::Yes);
    r = leave(6, {100000, 0, 19000, 0, 0, 0, -15000, 0, 0}, 0, QStringLiteral("201901"));
    EXPECT_EQ(boxes().size(), 2);
    EXPECT_EQ(r.campos[6], -12350);

    // An exempt invoice's credit stays positive and out of the total.
    install.messages().clear();
    reg = RegVtaNac{};
    answer(Answer::Ok);
    answer(Answer::Yes);
    r = leave(6, {0, 100000, 0, 0, 0, 0, 20000, 0, 0}, 3, QStringLiteral("201901"));
    EXPECT_EQ(r.campos[6], 12350);
    EXPECT_EQ(reg.ndRebaja65, 12350);
    EXPECT_EQ(r.campos[7], 100000);
}

TEST_F(NationalEntryRules, RebateAfterAVatChangeFollowsThePeriodsCap)
{
    struct Caso {
        const char* periodo;
        double tope;
    };
    // 201812: 65 % of 10,000 of VAT; 201901: 12.35 % of 100,000 + 20,000.
    for (const Caso& c : {Caso{"201812", 6500}, Caso{"201901", 14820}}) {
        install.messages().clear();
        reg = RegVtaNac{};
        reg.ndTotNeto = 100000;
        reg.ndIVA = 19000;
        answer(Answer::Yes);
        // The field left is the VAT, not the rebate. A VAT lowered from 19000 to 10000 is below
        // the rate and asks nothing itself, so the one box is the rebate's. The 16000 is above
        // both caps.
        const auto r = leave(2, {100000, 20000, 10000, 0, 0, 0, -16000, 0, 0}, 0, QString::fromLatin1(c.periodo));
        ASSERT_EQ(boxes().size(), 1) << c.periodo;
        EXPECT_TRUE(boxes()[0].contains(QStringLiteral("0,65 del Monto del IVA")));
        EXPECT_EQ(r.campos[6], -c.tope) << c.periodo;
    }
}

TEST_F(NationalEntryRules, OtherTaxesAboveTheNetKeepOnlyTheirAdditionalTaxes)
{
    reg = RegVtaNac{};
    reg.ndTotNeto = 30000;
    reg.ndBase_c522 = 10000;
    reg.ndImpto_c522 = 1500;
    reg.ndBase_c526 = 20000;
    reg.ndImpto_c526 = 3000;
    // With the 1500 and 3000 above, this makes the 50000 in field 3, more than the net of 30000.
    // It is dropped together with ndvariable752, while the 522 and 526 taxes stay with their 4500.
    reg.ndImpto_c113 = 45500;
    reg.ndvariable752 = 1;
    const auto r = leave(3, {30000, 0, 5700, 50000, 0, 0, 0, 0, 0}, 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(
        boxes()[0].startsWith(QStringLiteral("El Monto por Otros Impuestos no puede superar el Monto Afecto.")));
    EXPECT_EQ(reg.ndImpto_c113, 0);
    EXPECT_EQ(reg.ndvariable752, 0);
    EXPECT_EQ(reg.ndImpto_c522, 1500);
    EXPECT_EQ(reg.ndImpto_c526, 3000);
    // The field shows what the save will total: both kept taxes.
    EXPECT_EQ(r.campos[3], 4500);
    EXPECT_EQ(r.campos[7], 30000 + 5700 + 4500);
}

TEST_F(NationalEntryRules, DocumentTotal)
{
    // The total adds fields 0 to 6 and subtracts field 8: 1000 + 200 + 190 + 50 + 30 + 10 - 100 -
    // 90 = 1290. Type 3 leaves out the rebate of -100, which gives 1390.
    const CamposMonto f{1000, 200, 190, 50, 30, 10, -100, 0, 90};
    struct Caso {
        int16_t tipo;
        CamposMonto campos;
        double total;
    };
    const Caso casos[] = {
        {0, f, 1290},
        {3, f, 1390}, // the exempt invoice's credit is not part of its total
        {2, f, 1290},
        {2, {0, 0, 0, 0, 0, 0, 0, 0, 500}, 500}, // notes show the sum as a positive amount
        {6, {0, 0, 0, 0, 0, 0, 0, 0, 500}, 500},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 500}, -500},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(vt::books::sales::totalDocumentoVtaNac(c.campos, c.tipo), c.total) << c.tipo;
}

TEST_F(NationalEntryRules, SubDialogsThatNeedAnAmountFirstStayClosed)
{
    struct Caso {
        int indice;
        int16_t tipo;
        CamposMonto campos;
        const char* aviso;
        int foco;
    };
    // Withheld VAT needs a VAT amount and sends the focus to field 2. Fields 3 and 4 need a net
    // amount, which the exempt 500 does not replace, and their focus comes back as -1.
    const Caso casos[] = {
        {8, 0, {1000, 0, 0, 0, 0, 0, 0, 0, 0}, "Para ingresar detalle de IVA RETENIDO", 2},
        {3,
         0,
         {0, 500, 0, 0, 0, 0, 0, 0, 0},
         "Para ingresar detalle de Otros Impuestos debe ingresar Monto Afecto.",
         -1},
        {4,
         5,
         {0, 500, 0, 0, 0, 0, 0, 0, 0},
         "Para ingresar detalle de Otros Impuestos debe ingresar Monto Afecto.",
         -1},
    };
    for (const Caso& c : casos) {
        install.messages().clear();
        reg = RegVtaNac{};
        int foco = 0;
        EXPECT_FALSE(
            vt::books::sales::prepararDetalleMonto(c.indice, c.campos, reg, c.tipo, QStringLiteral("202110"), foco))
            << c.indice;
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes()[0].startsWith(QString::fromUtf8(c.aviso))) << c.indice;
        EXPECT_EQ(foco, c.foco);
    }
    // Notes carry other taxes without a net amount.
    int foco = 0;
    EXPECT_TRUE(
        vt::books::sales::prepararDetalleMonto(3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, reg, 2, QStringLiteral("202110"), foco));
}

TEST_F(NationalEntryRules, OtherTaxesGoToTheirDialogAndComeBack)
{
    reg = RegVtaNac{};
    reg.nlNumItem = 9;
    reg.nbTipoDoc = 0;
    reg.ndImpto_c113 = 300;
    reg.ndvariable752 = 40;
    reg.ndTotOtrosImpto = 340;
    int foco = 0;
    for (const char* periodo : {"201409", "202110"}) {
        // gOtrosImptosVenta is shared between the entry and the dialog: prepararDetalleMonto fills
        // it, the dialog changes it and leerDetalleMonto copies it back. It is emptied here so
        // that values of the previous period cannot satisfy the checks.
        gOtrosImptosVenta = {};
        ASSERT_TRUE(vt::books::sales::prepararDetalleMonto(3, {1000, 0, 190, 340, 0, 0, 0, 0, 0}, reg, 0,
                                                           QString::fromLatin1(periodo), foco));
        EXPECT_EQ(gOtrosImptosVenta.nLibro, 40);
        EXPECT_EQ(gOtrosImptosVenta.ndMontoAfecto, 1000);
        EXPECT_EQ(gOtrosImptosVenta.ndMonto[4], 300);
        // ndvariable752 reaches the dialog in 202110 but not in 201409, while the total stays 340
        // in both.
        EXPECT_EQ(gOtrosImptosVenta.ndMonto[9], QLatin1String(periodo) == QLatin1String("201409") ? 0 : 40) << periodo;
        EXPECT_EQ(gOtrosImptosVenta.ndTotal, 340);
    }
    gOtrosImptosVenta.ndMonto[1] = 150; // code 522 tax typed in the dialog
    gOtrosImptosVenta.ndTotal = 490;
    CamposMonto f{1000, 0, 190, 340, 0, 0, 0, 0, 0};
    // False: other taxes coming back do not ask for the recalculation that a changed net amount
    // does.
    EXPECT_FALSE(vt::books::sales::leerDetalleMonto(3, f, reg, QStringLiteral("202110")));
    EXPECT_EQ(f[3], 490);
    EXPECT_EQ(reg.ndImpto_c522, 150);
    EXPECT_EQ(reg.ndImpto_c113, 300);

    // An empty other-taxes field starts the dialog from nothing.
    ASSERT_TRUE(vt::books::sales::prepararDetalleMonto(3, {1000, 0, 190, 0, 0, 0, 0, 0, 0}, reg, 0,
                                                       QStringLiteral("202110"), foco));
    // The record still had the 150 and 300 read back above; the 0 in field 3 wins over them.
    EXPECT_EQ(gOtrosImptosVenta.ndMonto[1], 0);
    EXPECT_EQ(reg.ndImpto_c113, 0);
}

TEST_F(NationalEntryRules, AComposedNetAmountComesBackForRecalculation)
{
    reg = RegVtaNac{};
    int foco = 0;
    CamposMonto f{1000, 200, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(vt::books::sales::prepararDetalleMonto(0, f, reg, 0, QStringLiteral("202110"), foco));
    EXPECT_EQ(gDocVtaNac.ndTotNeto, 1000);
    EXPECT_EQ(gDocVtaNac.ndTotExento, 200);
    // Read back as it was sent, the net is unchanged and no recalculation is asked for. The 2500
    // below returns true, and the caller then has to run one.
    EXPECT_FALSE(vt::books::sales::leerDetalleMonto(0, f, reg, QStringLiteral("202110")));
    gDocVtaNac.ndTotNeto = 2500;
    EXPECT_TRUE(vt::books::sales::leerDetalleMonto(0, f, reg, QStringLiteral("202110")));
    EXPECT_EQ(f[0], 2500);
}

// ---- field state ---------------------------------------------------------------------------

class NationalFieldState : public SalesFixture {
protected:
    // Holds which fields are open, whether voiding is offered and which labels are on. Like the
    // amounts, the record and the columns below, it is shared by the calls of a test, so what one
    // call changes is there for the next.
    vt::books::sales::EstadoVtaNac e;
    CamposMonto f{};
    RegVtaNac reg;
    ColumnasVenta cols;

    void SetUp() override
    {
        SalesFixture::SetUp();
        // Columns count from 1 to 16. All start switched on, so a test closes just the ones it is
        // about: 1 is the affected amount, 13 the rebate and 14 the withheld VAT.
        for (int16_t s = 1; s <= 16; ++s)
            cols[s].habilitado = 1;
    }
    // Applies a document type. The amounts, the record and the columns can change as well as the
    // state: type 3 clears taxes, and a stored amount switches its column on.
    void tipo(int16_t t, const QString& periodo = QStringLiteral("202110"))
    {
        vt::books::sales::AjustarPorTipo(e, f, reg, cols, t, true, periodo);
    }
    // Returns the indexes of the open fields in ascending order. Field 7 is left out because the
    // total is calculated, not typed.
    std::vector<int> habilitados() const
    {
        std::vector<int> out;
        for (int i = 0; i < 9; ++i)
            if (i != 7 && e.campo[static_cast<size_t>(i)].habilitado)
                out.push_back(i);
        return out;
    }
};

TEST_F(NationalFieldState, WithoutAnAffectedColumnOnlyTheExemptFieldIsOpen)
{
    cols[1].habilitado = 0;
    for (int16_t t : {0, 1, 2, 4, 5, 8}) {
        tipo(t);
        EXPECT_EQ(habilitados(), std::vector<int>{1}) << t;
    }
    // The exempt invoice's credit does not hang on the affected column.
    tipo(3);
    EXPECT_EQ(habilitados(), (std::vector<int>{1, 6}));
}

TEST_F(NationalFieldState, FieldsOpenedByType)
{
    struct Caso {
        int16_t tipo;
        const char* periodo;
        std::vector<int> abiertos;
    };
    // With the columns all on, type 0 leaves out non-recoverable and withheld VAT (5 and 8), type
    // 1 opens all nine but the total, type 5 drops field 4 and the rebate, and type 8 drops field
    // 5 as well.
    const Caso casos[] = {
        {0, "202110", {0, 1, 2, 3, 4, 6}},
        {1, "202110", {0, 1, 2, 3, 4, 5, 6, 8}},
        {5, "202110", {0, 1, 2, 3, 5, 8}},
        {8, "202110", {0, 1, 2, 3, 8}}, // start-of-activity: withheld VAT yes, withholding no
        {3, "202110", {1, 6}},
        {3, "201812", {1}}, // the exempt invoice's credit counts from 2019
    };
    for (const Caso& c : casos) {
        e = {};
        tipo(c.tipo, QString::fromLatin1(c.periodo));
        EXPECT_EQ(habilitados(), c.abiertos) << c.tipo << " " << c.periodo;
    }
    tipo(8);
    // Type 8 does not offer voiding, and its labels follow its fields: 5 is closed and 8 is open.
    EXPECT_FALSE(e.nulaHabilitada);
    EXPECT_FALSE(e.etiquetaIrrecuperable);
    EXPECT_TRUE(e.etiquetaIvaRetenido);
}

TEST_F(NationalFieldState, AStoredAmountSwitchesItsColumnOn)
{
    cols[14].habilitado = 0;
    tipo(5);
    EXPECT_FALSE(e.campo[8].habilitado);
    // An amount already in the record has to stay reachable, so the next call opens the field and
    // also writes 1 into the caller's columns.
    reg.ndIVARetenido = 500;
    tipo(5);
    EXPECT_TRUE(e.campo[8].habilitado);
    EXPECT_EQ(cols[14].habilitado, 1);
}

TEST_F(NationalFieldState, AnExemptInvoiceDropsItsTaxesAndItsNetLines)
{
    RegVtaNac doc;
    doc.nlNumItemSuc = 1;
    doc.nMesWrk = 10;
    doc.nbTipoDoc = 0;
    doc.nlNumDoctxt = QStringLiteral("5");
    doc.dtFechaDoc = QDate(2021, 10, 1);
    doc.sCodDatoUsuario = QStringLiteral("      ");
    // Saved first, because the lines and the record under test take their item number from doc.
    ASSERT_TRUE(gBARegVtaNac_Update(doc)) << gMensaje.toStdString();
    // Stores one net line (0) and one exempt line (1), to show that only the first is deleted.
    for (int16_t tipoMonto : {0, 1}) {
        RegVtaNacDetalle det;
        det.nlNumItemDoc = doc.nlNumItem;
        det.nbTipoMonto = tipoMonto;
        det.ndTotalMonto = 1000;
        det.ndCantidad = 1;
        ASSERT_TRUE(gBARegVtaNac_UpdateDetalle(det));
    }
    reg = doc;
    reg.ndTotNeto = 1000;
    reg.ndIVA = 190;
    reg.ndBase_c522 = 100;
    reg.ndImpto_c522 = 15;
    reg.ndImpto_c526 = 7;
    f = {1000, 1000, 190, 22, 0, 0, 0, 0, 0};
    tipo(3);
    EXPECT_EQ(reg.ndTotNeto, 0);
    EXPECT_EQ(reg.ndIVA, 0);
    // The 522 tax would otherwise still count in the saved total.
    EXPECT_EQ(reg.ndImpto_c522, 0);
    EXPECT_EQ(reg.ndBase_c522, 0);
    EXPECT_EQ(reg.ndImpto_c526, 0);
    EXPECT_EQ(f[0], 0);
    EXPECT_EQ(f[3], 0);
    EXPECT_EQ(f[7], 1000);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM DetFisNac WHERE nbTipoMonto = 0")).toInt(), 0);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM DetFisNac WHERE nbTipoMonto = 1")).toInt(), 1);
}

TEST_F(NationalFieldState, VoidingClosesTheFieldsAndUnvoidingReopensOnlyTheColumnsSet)
{
    cols[13].habilitado = 0; // no rebate column
    tipo(2);
    const auto antes = habilitados();
    vt::books::sales::HabilitarEntrada(e, false, 2);
    EXPECT_EQ(habilitados(), std::vector<int>{}) << "a voided note keeps no field open";
    vt::books::sales::HabilitarEntrada(e, true, 2);
    EXPECT_EQ(habilitados(), antes);
    // Reopening has to go by the columns set up earlier and not open every field: the rebate
    // column is off.
    EXPECT_FALSE(e.campo[6].habilitado);
}

// ---- numbering and duplicates -------------------------------------------------------------

class NationalNumbering : public SalesFixture {
protected:
    // Builds the key to look up. Branch 1, month 10 and activity 1 match the defaults that
    // nacional stores; with others the rows of these tests would not conflict.
    vt::books::sales::ClaveVtaNac clave(int16_t tipo, const QString& numero, bool e = false)
    {
        vt::books::sales::ClaveVtaNac c;
        c.sucursal = 1;
        c.mes = 10;
        c.actividad = 1;
        c.tipo = tipo;
        c.numero = numero;
        c.bDocE = e;
        c.rut = QStringLiteral("111111111");
        return c;
    }
    // reg is the document as it was loaded, by default one that was never saved. renumerado
    // returns the proposed number, or -1 when there is none.
    bool validar(const vt::books::sales::ClaveVtaNac& c, double& renumerado, RegVtaNac reg = nuevo())
    {
        return vt::books::sales::ValidarNumeroDocumento(c, reg, renumerado);
    }
    // Type -1 differs from the types used in the keys, so the check is not skipped as it is for a
    // stored document left unchanged.
    static RegVtaNac nuevo()
    {
        RegVtaNac r;
        r.nbTipoDoc = -1;
        r.nlNumDoctxt = QStringLiteral("0");
        return r;
    }
};

TEST_F(NationalNumbering, ADuplicateIsRenumberedAfterTheHighestOfItsKind)
{
    nacional({{QStringLiteral("nlNumDocTxt"), QStringLiteral("40")}});
    nacional({{QStringLiteral("nlNumDocTxt"), QStringLiteral("41")}});
    double renumerado = 0;
    // 40 is taken and 41 is the highest stored, so the number offered is 42. The call still
    // returns false, and it is the caller that has to use the new number.
    EXPECT_FALSE(validar(clave(0, QStringLiteral("40")), renumerado));
    EXPECT_EQ(renumerado, 42);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], QStringLiteral("El número de documento asignado al RUT, ya se encuentra registrado para el "
                                         "documento seleccionado.\nSe le asignará un nuevo número de documento."));
    // Another flag or another type is another document.
    EXPECT_TRUE(validar(clave(0, QStringLiteral("40"), true), renumerado));
    EXPECT_TRUE(validar(clave(1, QStringLiteral("40")), renumerado));
    EXPECT_EQ(renumerado, -1);
    // A stored document that keeps its type, number and flag is not checked against itself.
    RegVtaNac guardado;
    guardado.nlNumItem = 1;
    guardado.nbTipoDoc = 0;
    guardado.nlNumDoctxt = QStringLiteral("40");
    EXPECT_TRUE(validar(clave(0, QStringLiteral(" 40 ")), renumerado, guardado));
    // ...but changing only its flag runs the check again.
    nacional({{QStringLiteral("nlNumDocTxt"), QStringLiteral("40")}, {QStringLiteral("bDocE"), -1}});
    EXPECT_FALSE(validar(clave(0, QStringLiteral("40"), true), renumerado, guardado));
}

TEST_F(NationalNumbering, TotalizedRowsOfAMonth)
{
    nacional({{QStringLiteral("nbTipoDoc"), 0}, {QStringLiteral("nlNumDocTxt"), QStringLiteral("0")}});
    nacional({{QStringLiteral("nbTipoDoc"), 4}, {QStringLiteral("nlNumDocTxt"), QStringLiteral("0")}});
    double renumerado = 0;
    auto c = clave(0, QStringLiteral("0"));
    // A totalized row is looked up by its month and type, its number being 0, so finding one leads
    // to a question instead of a new number.
    c.totalizado = true;
    for (Answer a : {Answer::Yes, Answer::No}) {
        install.messages().queueAnswer(a);
        EXPECT_EQ(validar(c, renumerado), a == Answer::Yes);
    }
    EXPECT_TRUE(boxes().last().endsWith(QStringLiteral("¿ Desea modificarlo ?")));
    // Written in this opening already: the row found is the document itself.
    c.escrito = true;
    const auto antes = boxes().size();
    EXPECT_TRUE(validar(c, renumerado));
    EXPECT_EQ(boxes().size(), antes);
    // "Otros" rows are never refused.
    c = clave(4, QStringLiteral("0"));
    c.totalizado = true;
    EXPECT_TRUE(validar(c, renumerado));
    EXPECT_EQ(boxes().size(), antes);
    // Before April 2008 a second row of the type is refused outright.
    c = clave(0, QStringLiteral("0"));
    c.totalizado = true;
    c.desdeAbril = false;
    EXPECT_FALSE(validar(c, renumerado));
    EXPECT_TRUE(boxes().last().endsWith(QStringLiteral("Seleccione otro Tipo de Documento.")));
}

TEST_F(NationalNumbering, AFailedLookUpRefusesTheSave)
{
    exec(nol(), QStringLiteral("DROP TABLE VentasFacturaNac"));
    double renumerado = 0;
    EXPECT_FALSE(validar(clave(0, QStringLiteral("40")), renumerado));
    auto c = clave(0, QStringLiteral("0"));
    // Covers the other path too: numbered and totalized documents each make their own look-up and
    // report its failure in a box.
    c.totalizado = true;
    EXPECT_FALSE(validar(c, renumerado));
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("Error ")));
    EXPECT_EQ(renumerado, -1);
}

TEST_F(NationalNumbering, PurchaseInvoicesConflictByWithholdingKind)
{
    // A purchase invoice of the month with its VAT withheld in full.
    nacional({{QStringLiteral("nbTipoDoc"), 5},
              {QStringLiteral("nlNumDocTxt"), QStringLiteral("0")},
              {QStringLiteral("ndIVA"), 190},
              {QStringLiteral("ndIVARetenido"), 190},
              {QStringLiteral("ndIVARetTotal"), 190}});
    auto c = clave(5, QStringLiteral("0"));
    c.totalizado = true;
    // The kind is judged on the amounts on screen: partial withholding is another row.
    c.iva = 190;
    c.ivaRetenido = 100;
    // 100 of 190 is partial, which does not clash with the full withholding stored, and the answer
    // is 1. With 190 of 190 the kinds match and the answer is 0.
    EXPECT_EQ(vt::books::sales::Busca_Dctos_AT_2008(c), 1);
    c.ivaRetenido = 190;
    EXPECT_EQ(vt::books::sales::Busca_Dctos_AT_2008(c), 0);
}

} // namespace
} // namespace vt::test

// The rules behind the other-taxes, withholding and withheld-VAT sub-dialogs of a sales document.

#include "books/sales/DetalleImpuestosVtaNac.h"
#include "books/sales/OtrosImptosVenta.h"
#include "books/store/IvaRetenido.h"
#include "platform/locale/Locale.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

using namespace vt::books::sales;

// Feeds small tables of typed amounts to the rule functions behind three sub-dialogs and compares
// the corrected amounts, messages and questions that come back. The functions take plain values,
// so no dialog or database is opened here. Corrections arrive in two ways: some functions write
// through reference arguments, others return a struct with a message and a proposed value. The
// expected texts are compared as UTF-8 literals, so changing the wording of a message breaks these
// tests as surely as changing a rule.
TEST(OtherTaxRules, TopeImptoAdicionalByKind)
{
    // The caps are a share of the base rounded to whole units: kind 0 takes 15%, so 10 gives 1.5
    // and then 2, and kind 12 takes 5%, so 1234 gives 61.7 and then 62. A negative base caps at 0
    // instead of going below it.
    struct Case {
        int16_t tipo;
        double base, tope;
    } const cases[] = {
        {13, 20000, 13000}, {13, 0, 0},      {13, -500, 0}, {0, 10, 2},    {0, 1000, 150},
        {10, 3, 2},         {10, 1000, 500}, {4, 100, 27},  {8, 100, 13},  {11, 1234, 148},
        {12, 1234, 62},     {1, 1000, 0},    {2, 1000, 0},  {99, 1000, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a kind without a rate, such as 99, passes only if the function
        // really writes 0 to the output.
        double tope = -1;
        TopeImptoAdicional(c.tipo, c.base, tope);
        EXPECT_EQ(tope, c.tope) << "kind " << c.tipo << " base " << c.base;
    }
}

TEST(OtherTaxRules, FieldsOfTheCallAndTheirEnabling)
{
    ColumnasVenta columnas;
    // Enabling accumulates, because nothing in this test switches a column off again. The order of
    // the checks matters: a negative check holds only for the codes enabled above it.
    const auto habilitar = [&](int16_t codigo) { columnas[IndiceColumnaVenta(codigo)].habilitado = 1; };
    // Field 5 follows any one of three codes.
    habilitar(47);
    EXPECT_TRUE(campoImptoHabilitado(5, 42, true, columnas));
    EXPECT_FALSE(campoImptoHabilitado(4, 40, true, columnas));
    // Bases and their taxes: national book and code 48 only.
    habilitar(48);
    EXPECT_TRUE(campoImptoHabilitado(2, 40, true, columnas));
    // The columns are the same as in the check above, so the book alone turns the field off.
    EXPECT_FALSE(campoImptoHabilitado(2, 42, true, columnas));
    EXPECT_FALSE(campoImptoDeLlamada(0, 43, true));
    // Whether the call offers a field is asked without the columns. Field 3 is offered with the
    // period flag off, whereas field 9 below is not.
    EXPECT_TRUE(campoImptoDeLlamada(3, 40, false));
    // The sugar drinks from 201410 only.
    habilitar(49);
    EXPECT_TRUE(campoImptoHabilitado(9, 40, true, columnas));
    EXPECT_FALSE(campoImptoHabilitado(9, 40, false, columnas));
    EXPECT_FALSE(campoImptoDeLlamada(9, 40, false));
    // Field 10 has its own code: enabling 49 opens field 9 but not its neighbour.
    EXPECT_FALSE(campoImptoHabilitado(10, 40, true, columnas));
}

// Slots 0 and 2 hold the bases of codes 522 and 526, slots 1 and 3 their taxes, slots 4 to 9 the
// remaining taxes and slot 10 the total. The total adds taxes only: in the last case 150 + 90 +
// 100 gives 340, and the base of 1000 stays out.
TEST(OtherTaxRules, LeavingAField)
{
    struct Case {
        const char* name;
        int16_t tipoDoc;
        double afecto;
        // Values from before the edit. A base equal to its earlier value does not recompute the
        // tax, which is why 90 survives on a base of 1000 whose 15% would be 150.
        CamposImpto pasados;
        int campo;
        CamposImpto tecleados;
        CamposImpto esperados;
        const char* aviso;
        const char* pregunta;
        // The amount to use if the user accepts the question. Until then the typed value stands:
        // 200 remains in the field and in the total while 150 is only proposed.
        double siSi;
    } const cases[] = {
        {"base above the affected amount is cut and its tax set",
         0,
         800,
         {},
         0,
         {1000},
         {800, 120, 0, 0, 0, 0, 0, 0, 0, 0, 120},
         "La Base imponible, no puede superar el total del Monto Afecto. Se ajustará valor al máximo permitido.",
         "",
         0},
        {"unchanged base keeps its tax",
         0,
         5000,
         {1000, 90},
         0,
         {1000, 90},
         {1000, 90, 0, 0, 0, 0, 0, 0, 0, 0, 90},
         "",
         "",
         0},
        {"base of 3 gives a 526 tax of 2", 0, 5000, {}, 2, {0, 0, 3}, {0, 0, 3, 2, 0, 0, 0, 0, 0, 0, 2}, "", "", 0},
        {"522 above its cap asks",
         0,
         5000,
         {1000, 0},
         1,
         {1000, 200},
         {1000, 200, 0, 0, 0, 0, 0, 0, 0, 0, 200},
         "",
         "'Impuesto Adicional Código 522' supera el 0.15 del monto de Base Imponible.  El valor máximo es de "
         "150\n¿Desea ajustar el valor ingresado a dicho monto?",
         150},
        {"526 above its cap asks",
         0,
         5000,
         {},
         3,
         {0, 0, 100, 60},
         {0, 0, 100, 60, 0, 0, 0, 0, 0, 0, 60},
         "",
         "'Impuesto Adicional Código 526' supera el 0.5 del monto de Base Imponible.  El valor máximo es de "
         "50\n¿Desea ajustar el valor ingresado a dicho monto?",
         50},
        {"other taxes above the affected amount keep the rest",
         0,
         100,
         {},
         6,
         {0, 0, 0, 0, 0, 80, 50},
         {0, 0, 0, 0, 0, 80, 20, 0, 0, 0, 100},
         "El Total de Otros Imptos. no puede superar el monto afecto ingresado. Se ajustará valor.",
         "",
         0},
        {"others already above leave the field at 0",
         0,
         100,
         {},
         6,
         {0, 0, 0, 0, 0, 120, 30},
         {0, 0, 0, 0, 0, 120, 0, 0, 0, 0, 120},
         "El Total de Otros Imptos. no puede superar el monto afecto ingresado. Se ajustará valor.",
         "",
         0},
        {"credit notes are not capped",
         2,
         100,
         {},
         6,
         {0, 0, 0, 0, 0, 80, 50},
         {0, 0, 0, 0, 0, 80, 50, 0, 0, 0, 130},
         "",
         "",
         0},
        {"the 522 and 526 taxes do not count against the affected amount",
         0,
         100,
         {},
         4,
         {1000, 150, 0, 90, 100},
         {1000, 150, 0, 90, 100, 0, 0, 0, 0, 0, 340},
         "",
         "",
         0},
    };
    for (const Case& c : cases) {
        OtrosImptosVenta pasados;
        pasados.nLibro = 40;
        pasados.nTipoDoc = c.tipoDoc;
        pasados.ndMontoAfecto = c.afecto;
        // Copies the ten input slots and leaves out slot 10, which is a computed total.
        std::copy_n(c.pasados.begin(), 10, pasados.ndMonto.begin());
        // A copy is needed because leaving a field rewrites the amounts in place. The room for a
        // capped tax is the affected amount less the other counted taxes, never below 0: with 100
        // affected and 80 elsewhere, a typed 50 becomes 20.
        CamposImpto campos = c.tecleados;
        const SalidaImpto s = salirCampoImpto(c.campo, campos, pasados);
        EXPECT_EQ(campos, c.esperados) << c.name;
        // An empty expected text matches a null QString as well, since Qt compares both as equal.
        EXPECT_EQ(s.aviso, QString::fromUtf8(c.aviso)) << c.name;
        EXPECT_EQ(s.pregunta, QString::fromUtf8(c.pregunta)) << c.name;
        EXPECT_EQ(s.valorSiSi, c.siSi) << c.name;
    }
}

TEST(WithholdingRules, SuggestionsAndCaps)
{
    EXPECT_EQ(sugerenciaRetencion(0, 100000), 12000);
    EXPECT_EQ(sugerenciaRetencion(1, 100000), 5000);
    EXPECT_EQ(sugerenciaRetencion(0, 1234), 148);
    EXPECT_EQ(sugerenciaRetencion(1, 1234), 62);

    // A changed base replaces the typed withholding with the suggestion; an unchanged one keeps
    // it, but cuts it to the base for document type 0. Types 1 and 2 skip the cut, so 800 on a
    // base of 500 stays.
    struct Case {
        const char* name;
        int linea;
        double base, baseAnterior, retencion;
        int16_t tipoDoc;
        double retencionEsperada;
        bool aviso;
    } const cases[] = {
        {"unchanged base keeps a typed withholding", 0, 100000, 100000, 7000, 0, 7000, false},
        {"changed base takes the suggestion", 1, 1234, 100000, 7000, 0, 62, false},
        {"lowered base takes its suggestion", 0, 10, 100000, 12000, 0, 1, false},
        {"withholding above an unchanged base is cut", 0, 500, 500, 800, 0, 500, true},
        {"debit notes keep it", 0, 500, 500, 800, 1, 800, false},
        {"credit notes keep it", 1, 500, 500, 800, 2, 800, false},
    };
    for (const Case& c : cases) {
        double anterior = c.baseAnterior;
        double retencion = c.retencion;
        const QString m = salirBaseRetencion(c.linea, c.base, anterior, retencion, c.tipoDoc);
        EXPECT_EQ(retencion, c.retencionEsperada) << c.name;
        // The earlier base must be brought up to the current one, or leaving the field again would
        // count as a change and overwrite a withholding typed since.
        EXPECT_EQ(anterior, c.base) << c.name;
        EXPECT_EQ(!m.isEmpty(), c.aviso) << c.name;
    }

    double retencion = 900;
    EXPECT_EQ(salirMontoRetencion(retencion, 800, 0),
              QStringLiteral("La Retención ingresada debe ser igual o inferior a la base ingresada. Se ajustará "
                             "monto de Retención."));
    EXPECT_EQ(retencion, 800);
    retencion = 900;
    // The same 900 over 800 that was cut for type 0 passes silently for type 2, and the amount
    // must stay untouched.
    EXPECT_TRUE(salirMontoRetencion(retencion, 800, 2).isEmpty());
    EXPECT_EQ(retencion, 900);
}

TEST(WithheldVatRules, AcceptingChecks)
{
    // The base is 1000 in all rows. A total must match it exactly, while a partial amount must
    // stay strictly below it, so 1000 is accepted as a total and refused as a partial. The row
    // with 600 twice breaks more than one rule and fixes which message wins.
    struct Case {
        const char* name;
        double total, parcial;
        bool totalizado;
        const char* mensaje; // without the base that follows it
        bool exclamacion;
    } const cases[] = {
        {"total equal to the base", 1000, 0, false, "", false},
        {"partial below the base", 0, 100, false, "", false},
        {"nothing withheld", 0, 0, false, "", false},
        {"both above 0", 1000, 100, false, "Solo debe haber un valor ", true},
        {"both above 0 totalized comes first too", 600, 600, true, "Solo debe haber un valor ", true},
        {"total below the base", 500, 0, true, "El IVA Retenido Total NO debe ser distinto al monto de IVA ingresado.",
         false},
        {"totalized sum above the base", 1200, 0, true,
         "El total a ingresar por IVA Retenido no debe ser superior al monto de IVA ingresado.", false},
        {"partial equal to the base", 0, 1000, false,
         "El IVA Retenido Parcial debe ser menor al monto de IVA ingresado.", false},
    };
    for (const Case& c : cases) {
        const RechazoIvaRetenido r = validarIvaRetenido(1000, c.total, c.parcial, c.totalizado);
        const QString esperado = QString::fromUtf8(c.mensaje);
        // The empty case needs its own check, because startsWith with an empty prefix is true for
        // any message and would hide an unexpected refusal.
        if (esperado.isEmpty())
            EXPECT_TRUE(r.mensaje.isEmpty()) << c.name << ": " << r.mensaje.toStdString();
        else
            EXPECT_TRUE(r.mensaje.startsWith(esperado)) << c.name << ": " << r.mensaje.toStdString();
        EXPECT_EQ(r.exclamacion, c.exclamacion) << c.name;
    }
    // The base follows the refusals in the amount format.
    EXPECT_TRUE(validarIvaRetenido(1234567, 5, 0, false).mensaje.endsWith(vt::locale::formatAmount(1234567)));
}

TEST(WithheldVatRules, LeavingAnAmountInDetailedEntry)
{
    // Field 0 is the total and field 1 the partial amount. An option of 1 moves the entry to
    // partial, 0 moves it to total, and -1 leaves the choice as it is.
    struct Case {
        const char* name;
        int16_t campo;
        double total, parcial;
        bool mensaje;
        int opcion;
        // Carries an amount only when the total is set back, as when 5000 becomes 1000. The other
        // rows expect 0 even where a valid 1000 was typed, so 0 here is not a new total.
        double totalNuevo;
    } const cases[] = {
        {"total equal to the base", 0, 1000, 0, false, -1, 0},
        {"total below the base goes partial", 0, 400, 0, true, 1, 0},
        {"total above the base is set back", 0, 5000, 0, true, -1, 1000},
        {"partial below the base stays", 1, 0, 300, false, -1, 0},
        {"partial reaching the base goes total", 1, 0, 1000, true, 0, 0},
    };
    for (const Case& c : cases) {
        const vt::books::SalidaIvaRetenido s = vt::books::salirIvaRetenido(1000, c.campo, c.total, c.parcial);
        EXPECT_EQ(!s.mensaje.isEmpty(), c.mensaje) << c.name;
        EXPECT_EQ(s.opcion, c.opcion) << c.name;
        EXPECT_EQ(s.total, c.totalNuevo) << c.name;
    }
}

} // namespace
} // namespace vt::test

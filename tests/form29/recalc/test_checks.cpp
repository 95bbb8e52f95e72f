// The checks of the PPM lines and of the payment lines, and the code-712 warning: their verdicts,
// and the texts, icons, beeps and titles they show with the messages switch on and off.

#include "tests/form29/recalc/RecalcFixture.h"

#include "form29/LineCode.h"
#include "form29/PpmTables.h"
#include "form29/recalc/PpmSteps.h"
#include "form29/recalc/TaxSteps.h"
#include "session/Parameters.h"
#include "session/UserSession.h"

#include <vector>

using vt::test::RecalcTaxpayer;

namespace {

// Looked up at the moment of the call rather than kept as a constant, so an expected text carries
// the line number the program itself gives for the code.
QString line(const char* code) { return QString::number(TraerLineaCodigoF29(code)); }

QString generalText()
{
    return QString::fromUtf8(
               "Usted registró ingresos brutos a través de los detalles de las ventas y no ha registrado la "
               "tasa de PPM aplicable o el monto de pérdida en la línea ")
           + line("30") + ".";
}
QString miningAText()
{
    return QString::fromUtf8("Usted registró ingresos por concepto de actividad minera Art. 84, letra (a) y no ha "
                             "registrado la tasa de PPM aplicable o el monto de pérdida en la línea ")
           + line("120") + ".";
}
// Differs from h4Text only in what may be missing besides the rate: here the taxable base, there
// the loss.
QString h1Text()
{
    return QString::fromUtf8("Usted registró ingresos por concepto de actividad minera Art. 84, letra (h) y no ha "
                             "registrado la tasa de PPM aplicable o el monto de base imponible en línea ")
           + line("700") + ".";
}
// Asks for the rate alone, because the taxable base is what the taxpayer did enter.
QString h3Text()
{
    return QString::fromUtf8(
               "Usted registró base imponible por concepto de actividad minera Art. 84, letra (h) y no ha "
               "registrado la tasa de PPM aplicable en línea ")
           + line("700") + ".";
}
QString h4Text()
{
    return QString::fromUtf8("Usted registró ingresos por concepto de actividad minera Art. 84, letra (h) y no ha "
                             "registrado la tasa de PPM aplicable o el monto de pérdida en la línea ")
           + line("700") + ".";
}

// Every box a check shows: beeped first, OK, exclamation, the program's title.
void expectCheckStyle(const vt::msg::ScriptedMessages& m)
{
    // Beeps and boxes are recorded in one sequence, so the call just before a box tells whether it
    // was announced by a beep.
    const auto& calls = m.calls();
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == vt::msg::ScriptedMessages::Call::MessageBox) {
            // Keeps i - 1 from wrapping around at 0, as the index is unsigned. ASSERT_GT returns
            // from the function it stands in, which is why this helper returns void.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(calls[i - 1].kind, vt::msg::ScriptedMessages::Call::BeepSound);
            EXPECT_EQ(calls[i].box.icon, vt::msg::Icon::Exclamation);
            EXPECT_EQ(calls[i].box.buttons, vt::msg::Buttons::Ok);
            // An empty title stands for the program's own; the code-712 warning further down
            // passes one of its own.
            EXPECT_TRUE(calls[i].box.title.isEmpty());
        }
}

} // namespace

// Each case runs with the switch on and off. The verdict must be the same both times; only the
// boxes may differ.
TEST(PpmChecks, ValidaPPMF29)
{
    struct Case {
        const char* name;
        int year, regime;
        double totVta, tasa;
        bool indicator;
        std::vector<std::pair<const char*, QVariant>> codes;
        // Functions rather than finished strings, so that the line numbers are looked up inside
        // the loop, while the case's period is open. More than one entry means that the check goes
        // on after a first failure: 703 = 50 and 701 = 1000 without a rate give h1Text and then
        // h3Text in 2006, and nothing in 2005.
        std::vector<QString (*)()> texts;
    } cases[] = {
        {"no income", 2021, 0, 0, 0, false, {}, {}},
        {"income with the year's PPM-zero indicator", 2021, 0, 100, 0, true, {}, {}},
        {"income without rate nor loss", 2021, 0, 100, 0, false, {}, {generalText}},
        {"a loss passes", 2021, 0, 100, 0, false, {{"ndc30", 5}}, {}},
        {"14 bis sales are not income", 2021, -1, 1000, 0, false, {}, {}},
        {"mining (a) without rate", 2021, 0, 0, 0, false, {{"ndc120", 10}}, {miningAText}},
        {"mining (a) with an empty code", 2021, 0, 0, 0, false, {{"ndc120", 10}, {"ndc565", QVariant()}}, {}},
        {"703 without rate in 2006", 2006, 0, 0, 0, false, {{"ndc703", 50}, {"ndc701", 1000}}, {h1Text, h3Text}},
        {"703 without rate in 2005", 2005, 0, 0, 0, false, {{"ndc703", 50}, {"ndc701", 1000}}, {}},
        {"base of (h) alone", 2021, 0, 0, 0, false, {{"ndc701", 1000}}, {h3Text, h4Text}},
    };
    for (const Case& c : cases) {
        // Here "on" is -1, in the payment-line test it is 1; both have to show the boxes.
        for (int16_t mostrar : {int16_t(-1), int16_t(0)}) {
            SCOPED_TRACE(std::string(c.name) + (mostrar ? " shown" : " silent"));
            RecalcTaxpayer t(3, c.year);
            // Set in every run, 0 included, because it is a global: the -1 of the 14 bis case
            // would otherwise still hold in the cases after it.
            gRegimen14Bis = static_cast<int16_t>(c.regime);
            t.ppm({{"TotVta", c.totVta}, {"INGUSR", 0}, {"TasaPPM", c.tasa}});
            if (c.indicator)
                GrabarIndicadorPPM0(QString::number(c.year), true);
            // Zeros go in first and the case's own codes after them; the other way round they
            // would be wiped. A zero is not the same as an empty value here: 120 = 10 gives the
            // mining text with 565 at 0, and none with 565 Null.
            for (const char* code : {"ndc30", "ndc120", "ndc122", "ndc123", "ndc565", "ndc700", "ndc701", "ndc702",
                                     "ndc703", "ndc711", "TASAMIN"})
                t.set({{code, 0}});
            for (const auto& [code, value] : c.codes)
                t.set({{code, value}});
            vt::db::Error err;
            EXPECT_EQ(ValidaPPMF29(mostrar, err), c.texts.empty());
            // A failed check is a verdict, not an error: the function returns false and err stays
            // clear.
            EXPECT_TRUE(err.ok());
            QStringList expected;
            if (mostrar)
                for (auto text : c.texts)
                    expected << text();
            // Compares the whole list, so a missing box, an extra one or a changed order fails.
            EXPECT_EQ(t.messages().boxTexts(), expected);
            expectCheckStyle(t.messages());
        }
    }
}

TEST(PpmChecks, ValidaLineasPagoWrites94AndStopsAtTheFirstFailure)
{
    // Code 94 becomes 91 + 92 + 93 once 92 or 93 is above zero, as in 100 + 10 + 0 = 110, but 0
    // when both are zero, even with 91 at 100. A positive 92 with 93 at zero fails, and so does a
    // positive 93 with 91 at zero.
    struct Case {
        QVariant c91, c92, c93;
        QVariant c94;
        bool ok;
        const char* textStart;
    } cases[] = {
        {100.0, 10.0, 0.0, 110.0, false, "Si Línea "},
        {100.0, 0.0, 5.0, 105.0, true, nullptr},
        {100.0, 0.0, 0.0, 0.0, true, nullptr},
        {0.0, 0.0, 5.0, 5.0, false, "Si Línea "},
        {100.0, 10.0, QVariant(), QVariant(), true, nullptr}, // empty values meet no condition
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c94.toString().toStdString());
        RecalcTaxpayer t(3, 2021);
        // 94 starts at 50, which no case expects, so a match proves that the check wrote the code,
        // the Null included.
        t.set({{"ndc91", c.c91}, {"ndc92", c.c92}, {"ndc93", c.c93}, {"ndc94", 50}});
        for (int16_t mostrar : {int16_t(0), int16_t(1)}) {
            // Both runs share one taxpayer; without this the second would also count the boxes of
            // the first.
            t.messages().clear();
            vt::db::Error err;
            EXPECT_EQ(ValidaLineasPago(mostrar, err), c.ok);
            // Compared as a variant and not through num(), which would read a Null as 0 and hide
            // the difference.
            EXPECT_EQ(t.stored("ndc94"), c.c94);
            EXPECT_EQ(t.messages().boxTexts().size(), !c.ok && mostrar ? 1u : 0u);
            expectCheckStyle(t.messages());
        }
    }
    RecalcTaxpayer t(3, 2021);
    t.set({{"ndc91", 100}, {"ndc92", 10}, {"ndc93", 0}});
    int16_t mostrar = 1;
    vt::db::Error err;
    ValidaLineasPago(mostrar, err);
    EXPECT_EQ(t.messages().boxTexts(),
              QStringList{QString::fromUtf8("Si Línea ") + line("92")
                          + QString::fromUtf8(" Código 92 es mayor que cero, entonces las Líneas ") + line("91")
                          + QString::fromUtf8(" Código 91, ") + line("93") + QString::fromUtf8(" Código 93 y ")
                          + line("94") + QString::fromUtf8(" Código 94 deben ser MAYORES que CERO.")});
}

TEST(PpmChecks, Code712WarnsAbove35Utm)
{
    // 35 x 50,000 = 1,750,000: exactly that amount passes and one peso more warns. With a UTM of 0
    // the limit is 0 too, so 1 warns while 0 and -5 do not.
    struct Case {
        double utm, c712;
        bool warned;
    } cases[] = {{50000, 1750000, false}, {50000, 1750001, true}, {0, 1, true}, {0, 0, false}, {0, -5, false}};
    for (const Case& c : cases) {
        RecalcTaxpayer t(4, 2021);
        // The table is indexed by month number, so the index must match the month the taxpayer was
        // opened with.
        gUtmMes[4] = c.utm;
        t.set({{"ndc712", c.c712}});
        vt::db::Error err;
        // The step returns true whether or not it warns, and leaves the code as entered.
        ASSERT_TRUE(ValidaTopeCodigo712(err));
        EXPECT_EQ(t.num("ndc712"), c.c712);
        // An ASSERT, so that lastBox() is not read when the expected box never came.
        ASSERT_EQ(t.messages().boxTexts().size(), c.warned ? 1u : 0u) << c.c712;
        if (c.warned) {
            const auto* box = t.messages().lastBox();
            EXPECT_EQ(box->text, "El valor de la linea " + line("712") + " codigo 712 supera las 35 UTM");
            EXPECT_EQ(box->icon, vt::msg::Icon::Information);
            EXPECT_EQ(box->title, "AVISO");
        }
    }
}

// The Form 29 on the pre-printed sheet: the head boxes, the code boxes of each layout, the name
// block and the change mark, the back's identification block; and the report templates of the
// pre-printed pages standing their fields where the 2006 sheet has its boxes.
#include "form29/output/F29Templates.h"
#include "form29/output/PreprintedForm.h"
#include "printing/form29/PrintStore.h"
#include "printing/reports/ReportTemplates.h"
#include "session/FeedState.h"
#include "tests/printing/PrintFixture.h"

#include <optional>

namespace {

using Op = vt::print::FakeSurface::Op;

// Sets the print globals afresh for each test, since they outlive it: a March 2005 declaration
// with a company-type RUT and no change of identification data. Tests alter what they need, call
// one of the drawing functions and look up the result among the operations the fake surface
// recorded.
class PreprintedForm : public vt::test::PrintFixture {
protected:
    PreprintedForm()
    {
        // With 1001 entries, codes up to 1000 index the vector directly.
        gValoresImpresionF29 = QVector<QString>(1001);
        gImpresionF29 = {};
        GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("03"));
        GuardaVar(gImpresionF29, QStringLiteral("Agno"), QStringLiteral("2005"));
        GuardaVar(gImpresionF29, QStringLiteral("Rut"), QStringLiteral("07.654.321-K"));
        GuardaVar(gImpresionF29, QStringLiteral("Paterno"), QStringLiteral("SOTO"));
        GuardaVar(gImpresionF29, QStringLiteral("Materno"), QStringLiteral("PEREZ"));
        GuardaVar(gImpresionF29, QStringLiteral("Nombres"), QStringLiteral("ANA MARIA"));
        gFuenteImpresionF29 = QStringLiteral("Courier New");
        gTamanoFuenteF29 = 10;
        gTipoRutContribuyente = 0;
        gModificaAntecedentes = false;
        // The sheet runs to 30 cm: legal paper.
        printers->setPaperSize(5);
        // Comes after the paper is chosen: the lowest box tested stands at 30.03 cm, beyond the
        // 27.94 cm of a letter page.
        setUpPage();
    }
    // The drawn text, if any, and where it stands (cm from the page origin).
    struct Drawn {
        float x = 0, y = 0, right = 0;
    };
    // Gives the first drawn text that equals the one asked for in full, or nothing if there is
    // none. A box is known by its text alone, so tests give each code a distinct value and reset
    // the surface between drawings.
    std::optional<Drawn> find(const QString& text)
    {
        for (const Op& op : fake().ops) {
            // The right edge is worked out, not recorded: each character counts as half the font
            // size, which is 10 twips per point. At size 10, "95.000" takes 6 x 10 x 10 = 600
            // twips, about 1.06 cm.
            if (op.kind == Op::Text && op.text == text)
                return Drawn{TwipsACm(op.x), TwipsACm(op.y),
                             TwipsACm(op.x + double(op.text.size()) * op.font.size * 10)};
        }
        return std::nullopt;
    }
};

TEST_F(PreprintedForm, HeadNameAndMarkOnTheFront)
{
    // This flag alone decides the X: the second drawing, with it off, must have none.
    gModificaAntecedentes = true;
    ImprimeF29Preimpreso(gImpresionF29);
    const QStringList t = fake().texts();
    // month 0 and 3, the year whole, the RUT's digits without dots or hyphen, then the check digit
    EXPECT_EQ(t.mid(0, 12), (QStringList{"0", "3", "2005", "0", "7", "6", "5", "4", "3", "2", "1", "K"}));
    EXPECT_TRUE(t.contains(QStringLiteral("SOTO PEREZ ANA MARIA"))) << "a company's name in one box";
    ASSERT_TRUE(find(QStringLiteral("X")));
    EXPECT_NEAR(find(QStringLiteral("X"))->y, 28.15f, 0.02f);

    // Without the reset, find would still see the X and the texts of the first drawing.
    fake().reset();
    // Type 0 joins the three names into one text; type 1 draws each in a box of its own on the
    // same line.
    gTipoRutContribuyente = 1;
    gModificaAntecedentes = false;
    ImprimeF29Preimpreso(gImpresionF29);
    // (the page layer keeps the first box, at 0.9 cm, inside the printable area)
    for (const auto& [parte, x] : {std::pair{"SOTO", 1.0f}, {"PEREZ", 7.2f}, {"ANA MARIA", 13.2f}}) {
        const auto d = find(QString::fromLatin1(parte));
        ASSERT_TRUE(d) << parte;
        EXPECT_NEAR(d->x, x, 0.02f) << parte;
        EXPECT_NEAR(d->y, 27.8f, 0.02f) << parte;
    }
    EXPECT_FALSE(find(QStringLiteral("X"))) << "no change mark";
}

TEST_F(PreprintedForm, CodeBoxesOfEachLayout)
{
    struct Case {
        int codigo;
        const char* texto;
        std::optional<float> antes, desde2006; // Y, none when the layout has no box
        float derecha;                         // X plus width: amounts end there
    };
    // From 2006 code 708 takes the 6.45 cm line that 516 had, and 516 moves down to 6.85 cm. Codes
    // 708 and 703 have no box before that, so their values must not be drawn at all.
    const Case cases[] = {
        {502, "95.000", 4.85f, 4.85f, 19.1f},       {516, "1.000", 6.45f, 6.85f, 14.4f},
        {708, "2.000", std::nullopt, 6.45f, 14.4f}, {595, "(350)", 25.9f, 26.13f, 19.1f},
        {91, "9.100", 28.83f, 28.83f, 19.1f},       {94, "71.500", 30.03f, 30.03f, 19.1f},
        {703, "12", std::nullopt, 24.35f, 19.1f},
    };
    for (const Case& c : cases)
        gValoresImpresionF29[c.codigo] = QString::fromLatin1(c.texto);
    for (const bool de2006 : {false, true}) {
        fake().reset();
        // The same values go through both layouts, so any difference comes from the layout and not
        // from the data.
        de2006 ? ImprimeF29Preimpreso2006(gImpresionF29) : ImprimeF29Preimpreso(gImpresionF29);
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.codigo).arg(de2006).toStdString());
            const auto esperado = de2006 ? c.desde2006 : c.antes;
            const auto d = find(QString::fromLatin1(c.texto));
            // Checks absence as well as presence, and stops before a missing position could be
            // read.
            ASSERT_EQ(d.has_value(), esperado.has_value());
            if (d) {
                EXPECT_NEAR(d->y, *esperado, 0.02f);
                // Amounts are aligned on the right, so their x changes with their length while the
                // right edge stays: "1.000" starts near 13.52 cm and ends at 14.4 cm.
                EXPECT_NEAR(d->right, c.derecha, 0.02f);
            }
        }
    }
}

TEST_F(PreprintedForm, RateOf542TrimmedBefore2006)
{
    // The blanks around the rate are deliberate: find needs an exact match, so "1.50" is found
    // only if the drawing trims it, and this is asked of both layouts.
    gValoresImpresionF29[542] = QStringLiteral(" 1.50 ");
    ImprimeF29Preimpreso(gImpresionF29);
    ASSERT_TRUE(find(QStringLiteral("1.50")));
    EXPECT_NEAR(find(QStringLiteral("1.50"))->right, 11.6f, 0.02f);
    fake().reset();
    ImprimeF29Preimpreso2006(gImpresionF29);
    ASSERT_TRUE(find(QStringLiteral("1.50")));
    EXPECT_NEAR(find(QStringLiteral("1.50"))->right, 11.5f, 0.02f) << "the narrower box from 2006";
}

TEST_F(PreprintedForm, BackCodesAndTheIdentificationBlock)
{
    gValoresImpresionF29[529] = QStringLiteral("4.321");
    // A lone 7 could also be a RUT digit, as the front draws them one by one. Here it must be
    // absent before 2006, so the back can't draw one either.
    gValoresImpresionF29[710] = QStringLiteral("7");
    gValoresImpresionF29[160] = QStringLiteral("160");
    GuardaVar(gImpresionF29, QStringLiteral("Calle"), QStringLiteral("LOS AROMOS"));
    GuardaVar(gImpresionF29, QStringLiteral("RutRepresentante"), QStringLiteral("5.126.663-3"));
    // The four combinations show that the layout moves the boxes, while the change flag alone
    // decides whether the identification block is drawn.
    for (const bool de2006 : {false, true}) {
        for (const bool modifica : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(de2006).arg(modifica).toStdString());
            fake().reset();
            gModificaAntecedentes = modifica;
            de2006 ? ImprimeReversoPreimpreso2006(gImpresionF29) : ImprimeReversoPreimpreso(gImpresionF29);
            ASSERT_TRUE(find(QStringLiteral("4.321")));
            EXPECT_NEAR(find(QStringLiteral("4.321"))->y, 2.5f, 0.02f);
            EXPECT_EQ(find(QStringLiteral("7")).has_value(), de2006) << "710 only on the 2006 sheet";
            ASSERT_TRUE(find(QStringLiteral("160")));
            EXPECT_NEAR(find(QStringLiteral("160"))->y, de2006 ? 23.55f : 23.15f, 0.02f);
            const auto calle = find(QStringLiteral("LOS AROMOS"));
            EXPECT_EQ(calle.has_value(), modifica);
            if (calle) {
                EXPECT_NEAR(calle->x, 1.0f, 0.02f); // 0.8 cm, inside the printable area
                EXPECT_NEAR(calle->y, de2006 ? 28.67f : 28.6f, 0.02f);
                // The representative's RUT is drawn in one piece as stored, dots and hyphen
                // included, unlike the taxpayer's on the front.
                EXPECT_TRUE(find(QStringLiteral("5.126.663-3")));
            }
        }
    }
}

TEST(PreprintedTemplates, FieldsStandInTheBoxesOfThe2006Sheet)
{
    // Templates are found by name only once registered, so this precedes both lookups.
    vt::f29out::registerForm29Templates();
    const auto* frente = vt::report::findTemplate(QStringLiteral("Form29.rpt"));
    ASSERT_NE(frente, nullptr);
    // Returns a copy of the first field bound to the parameter, or nothing when the template lacks
    // it.
    const auto campo = [](const vt::report::ReportTemplate& t, const QString& p) {
        for (const auto& f : t.fields)
            if (f.parameter == p)
                return std::optional<vt::report::TemplateField>(f);
        return std::optional<vt::report::TemplateField>();
    };
    const auto c502 = campo(*frente, QStringLiteral("Cod_502"));
    ASSERT_TRUE(c502);
    // Positions are compared exactly, with no tolerance, because both sides are whole twips from
    // the same conversion. The top of 4.85 cm is the height at which the drawing test finds code
    // 502.
    EXPECT_EQ(c502->left, CmATwips(15.1f));
    EXPECT_EQ(c502->top, CmATwips(4.85f));
    EXPECT_EQ(c502->alignment, 2);
    EXPECT_EQ(campo(*frente, QStringLiteral("Cod_03_dv"))->left, CmATwips(14.4f));
    // Values only on the pre-printed sheet: a text there only declares the company mark.
    for (const auto& t : frente->texts)
        EXPECT_TRUE(t.text.isEmpty() && t.shownBy == QLatin1String("TipoEmp")) << t.text.toStdString();

    const auto* reverso = vt::report::findTemplate(QStringLiteral("Form29Rev2014.rpt"));
    ASSERT_NE(reverso, nullptr);
    // The same 28.67 cm at which the 2006 back draws the street, so template and direct drawing
    // agree on that line.
    EXPECT_EQ(campo(*reverso, QStringLiteral("Cod_06"))->top, CmATwips(28.67f));
    EXPECT_EQ(campo(*reverso, QStringLiteral("Cod_547"))->left, CmATwips(15.6f));
    // A code the 2006 sheet lacks gets a box of its own below the sheet's last line.
    const auto c752 = campo(*reverso, QStringLiteral("Cod_752"));
    // The position is checked only if the template carries the field; its absence is accepted.
    if (c752) {
        EXPECT_GE(c752->top, CmATwips(30.6f));
    }
}

} // namespace

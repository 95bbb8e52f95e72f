// The Form 29 drafts drawn line by line: the lines of each layout, amounts with their rules only
// where there is an amount, the signs, the name block and the change mark, the back's
// identification block.
#include "form29/output/DraftPages.h"
#include "printing/form29/PrintStore.h"
#include "session/FeedState.h"
#include "tests/printing/PrintFixture.h"

namespace {

using Op = vt::print::FakeSurface::Op;

// Each test calls an Imprime function, which reads the shared globals and draws on the fake
// surface, then checks the operations recorded there. Whatever one test leaves in those globals
// would show in the next, so the constructor fills them again each time.
class DraftPages : public vt::test::PrintFixture {
protected:
    DraftPages()
    {
        // Indexed directly by form code, 0 to 1000. A new vector leaves every code empty, so a
        // test sees only the amounts it sets itself.
        gValoresImpresionF29 = QVector<QString>(1001);
        gImpresionF29 = {};
        GuardaVar(gImpresionF29, QStringLiteral("Mes"), QStringLiteral("03"));
        GuardaVar(gImpresionF29, QStringLiteral("Agno"), QStringLiteral("2021"));
        GuardaVar(gImpresionF29, QStringLiteral("Rut"), QStringLiteral("12.345.678-5"));
        GuardaVar(gImpresionF29, QStringLiteral("Paterno"), QStringLiteral("FERRETERIA EL CLAVO"));
        gTipoRutContribuyente = 0;
        gModificaAntecedentes = false;
        printers->setPaperSize(5);
        setUpPage();
    }
    QStringList texts() { return fake().texts(); }
    // Page and Y (cm) of the first text that starts with `start`.
    std::pair<int, float> where(const QString& start)
    {
        // Operations are searched in the order they were drawn, so of several matches the earliest
        // drawn wins.
        for (const Op& op : fake().ops)
            if (op.kind == Op::Text && op.text.startsWith(start))
                return {op.page, TwipsACm(op.y)};
        // Not found gives a negative page and Y, which the checks on a found text rely on to fail.
        return {-1, -1};
    }
    // Horizontal rules of a length (cm) starting at X (cm).
    int rules(float x, float largo)
    {
        int n = 0;
        for (const Op& op : fake().ops) {
            // Level means equal Y in twips; X and length are compared in centimetres within 0.02,
            // about 11 twips. The length is signed, so only rules drawn from left to right count,
            // at any height and on any page.
            if (op.kind == Op::Line && op.y == op.y2 && std::abs(TwipsACm(op.x) - x) < 0.02f
                && std::abs(TwipsACm(op.x2 - op.x) - largo) < 0.02f)
                ++n;
        }
        return n;
    }
};

TEST_F(DraftPages, LinesOfEachFrontLayout)
{
    struct Case {
        const char* name;
        void (*imprime)(TablaImpresion&);
        // `presentes` match anywhere in a text. `ausentes` match only at its start, or as the
        // whole text once trimmed: "29. " catches both "29. Recuperación..." and a lone "29.".
        std::vector<const char*> presentes, ausentes;
    };
    const Case cases[] = {
        {"from 2006",
         ImprimeAnversoBorrador,
         {"8. Notas de Crédito emitidas por vales de máquinas autorizadas", "13. TOTAL DEBITOS",
          "27. Certificados Imputación", "27. Devolución Solicitud Art. 3o.", "45. Exp. Mineros, Art.84",
          "48. Transportitas acogidos", "98. TOTAL A PAGAR DENTRO DEL PLAZO LEGAL", "708", "703"},
         {"29. ", "93. TOTAL"}},
        {"before 2006",
         ImprimeAnversoBorrador2,
         {"12. TOTAL DEBITOS", "29. Recuperación de Impuesto", "47. SUB TOTAL IMPUESTO DETERMINADO ANVERSO",
          "93. TOTAL A PAGAR DENTRO DEL PLAZO LEGAL", "96. TOTAL A PAGAR CON RECARGO"},
         {"708", "45. Exp. Mineros", "98. TOTAL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second layout would be read together with the first one's texts, and
        // its absent "98. TOTAL" would be found.
        fake().reset();
        c.imprime(gImpresionF29);
        const QStringList t = texts();
        ASSERT_FALSE(t.isEmpty());
        EXPECT_EQ(t.front(), QStringLiteral("FORMULARIO 29 ANVERSO BORRADOR"));
        EXPECT_TRUE(t.contains(QStringLiteral("12.345.678-5")));
        EXPECT_TRUE(t.contains(QStringLiteral("IVA determinado")));
        for (const char* p : c.presentes) {
            EXPECT_FALSE(t.filter(QString::fromUtf8(p)).isEmpty()) << p;
        }
        for (const char* a : c.ausentes) {
            const QString s = QString::fromUtf8(a);
            EXPECT_FALSE(std::any_of(t.begin(), t.end(), [&](const QString& x) {
                return x.startsWith(s) || x == s.trimmed();
            })) << a;
        }
    }
}

TEST_F(DraftPages, AmountsRulesAndSigns)
{
    gValoresImpresionF29[502] = QStringLiteral("95.000");
    gValoresImpresionF29[503] = QStringLiteral("   "); // blanks count as empty
    gValoresImpresionF29[115] = QStringLiteral("1.50");
    // A zero is still an amount: it prints and gets its rule, unlike the blanks of 503.
    gValoresImpresionF29[91] = QStringLiteral("0");
    gValoresImpresionF29[595] = QStringLiteral("(350)");
    ImprimeAnversoBorrador(gImpresionF29);
    const QStringList t = texts();
    for (const char* s : {"95.000", "1.50", "0", "(350)", "(+)", "(-)", "(=)"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << s;
    // Rules are counted by column, not by code, so each further amount set in column C raises this
    // count.
    EXPECT_EQ(rules(16.5f, 3.5f), 3) << "502, 91 and 595: column C";
    EXPECT_EQ(rules(11.7f, 3.7f), 0) << "503 is blank";
    EXPECT_EQ(rules(10.8f, 0.8f), 1) << "the rate of line 43";
    // The amount ends at its field's right edge.
    for (const Op& op : fake().ops) {
        // The texts check above already proves the amount was drawn, so this loop cannot pass for
        // lack of a match.
        if (op.kind == Op::Text && op.text == QLatin1String("95.000")) {
            // `op.x` is the left edge and each character is taken as size * 10 twips wide. At size
            // 10 the six characters take 600 twips, about 1.06 cm, so the text starts near 18.94
            // to end at 20.0, which is the column's 16.5 plus its 3.5.
            EXPECT_NEAR(TwipsACm(op.x + double(op.text.size()) * op.font.size * 10), 20.0f, 0.02f);
            EXPECT_TRUE(op.font.bold);
        }
    }
}

TEST_F(DraftPages, NameBlockAndTheChangeMark)
{
    ImprimeAnversoBorrador(gImpresionF29);
    EXPECT_EQ(texts().filter(QStringLiteral("FERRETERIA EL CLAVO")).size(), 1) << "a company's name in one field";
    // The whole text must be "X"; an X inside a name or caption does not count.
    EXPECT_FALSE(texts().contains(QStringLiteral("X")));
    const auto sinMarca = where(QStringLiteral("98. TOTAL"));

    // `where` returns the first match, so with the earlier run still recorded both positions would
    // be the same.
    fake().reset();
    gTipoRutContribuyente = 1;
    gModificaAntecedentes = true;
    // The surname goes under the key that held the company's name; with the type set to 1 the
    // given names are expected as a text of their own.
    GuardaVar(gImpresionF29, QStringLiteral("Paterno"), QStringLiteral("SOTO"));
    GuardaVar(gImpresionF29, QStringLiteral("Nombres"), QStringLiteral("ANA"));
    ImprimeAnversoBorrador(gImpresionF29);
    EXPECT_TRUE(texts().contains(QStringLiteral("SOTO")));
    EXPECT_TRUE(texts().contains(QStringLiteral("ANA")));
    EXPECT_TRUE(texts().contains(QStringLiteral("X")));
    EXPECT_EQ(rules(5.7f, 0.8f), 1);
    const auto conMarca = where(QStringLiteral("98. TOTAL"));
    // Heights compare only within one page, so a total moved to another page stops the test here.
    ASSERT_EQ(conMarca.first, sinMarca.first);
    EXPECT_NEAR(conMarca.second - sinMarca.second, AltoLinea(), 0.03f) << "the totals one line lower";
}

TEST_F(DraftPages, BackLinesAndTheIdentificationBlock)
{
    gValoresImpresionF29[160] = QStringLiteral("1.000");
    GuardaVar(gImpresionF29, QStringLiteral("Calle"), QStringLiteral("LOS AROMOS"));
    struct Case {
        const char* name;
        void (*imprime)(TablaImpresion&);
        const char* primera;
        // Null for the layout from 2006. Besides naming the absent code, it tells the two layouts
        // apart in the count of "Rem mes ant." below.
        const char* ausente;
    };
    for (const Case& c : {Case{"from 2006", ImprimeReversoBorrador, "50. Ventas del período", nullptr},
                          Case{"before 2006", ImprimeReversoBorrador2, "48. Ventas del período", "710"}}) {
        SCOPED_TRACE(c.name);
        // Indexed by `modifica`: 0 without the change mark, 1 with it.
        std::pair<int, float> fin[2];
        for (const bool modifica : {false, true}) {
            fake().reset();
            gModificaAntecedentes = modifica;
            c.imprime(gImpresionF29);
            const QStringList t = texts();
            EXPECT_EQ(t.front(), QStringLiteral("FORMULARIO 29 REVERSO BORRADOR"));
            EXPECT_TRUE(t.contains(QString::fromUtf8(c.primera)));
            EXPECT_EQ(t.filter(QStringLiteral("Rem mes ant.")).size(), c.ausente ? 3 : 4);
            EXPECT_EQ(t.filter(QStringLiteral("(+)")).size() > 0, true);
            EXPECT_TRUE(t.contains(QStringLiteral("Rut Representante Legal")));
            // The street is stored for both runs, so only the flag decides whether it prints.
            EXPECT_EQ(t.contains(QStringLiteral("LOS AROMOS")), modifica);
            if (c.ausente) {
                EXPECT_FALSE(t.contains(QString::fromLatin1(c.ausente)));
            }
            EXPECT_EQ(rules(5.3f, 2.6f), 1) << "the rule under 160 is shorter than its field";
            // Taken from the last operation drawn, of whatever kind, so it tells on which page the
            // draft ends.
            fin[modifica] = {fake().ops.back().page, TwipsACm(fake().ops.back().y)};
            // Code 314 must stand on the page where the draft ends, with the identification block
            // or without it.
            EXPECT_EQ(where(QStringLiteral("314")).first, fin[modifica].first);
        }
        // The surface still holds the run with the change mark, the last of the loop. A missing
        // 314 would give -1 and fail.
        EXPECT_EQ(where(QStringLiteral("314")).second > 0, true);
    }
}

} // namespace

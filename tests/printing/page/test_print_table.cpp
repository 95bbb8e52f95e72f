// Tables of the direct print on the fake surface: heading fit, row breaks with the heading
// repeated, placement, the credit-note texts.
#include "printing/page/PrintTable.h"
#include "session/PrintState.h"
#include "tests/printing/PrintFixture.h"

namespace vt::test {
namespace {

using vt::printing::TableLayout;
using vt::printing::TableRow;

class PrintTable : public PrintFixture {
protected:
    // Two heading rows: "Documento" over both columns, then "Tipo" 3 cm and "Número" 2 cm.
    void defineTable(TableLayout& t, int16_t placement, int16_t framed)
    {
        vt::printing::FontRecord encabezado, fila;
        DefineFuente(encabezado, QStringLiteral("Arial"), 10, -1);
        DefineFuente(fila, QStringLiteral("Arial"), 10);
        IniciaTabla(t, 2, 2, placement, framed, encabezado, fila);
        DefineColumnaTabla(t, 1, 1, QStringLiteral("Documento"), 5, 3, 0);
        DefineColumnaTabla(t, 2, 1, QStringLiteral("Tipo"), 3, 1, 0);
        DefineColumnaTabla(t, 2, 2, QStringLiteral("Número"), 2, 2, 0);
    }
};

TEST_F(PrintTable, HeadingMovesToANewPageWhenItDoesNotFit)
{
    setUpPage();
    TableLayout t;
    defineTable(t, 1, -1);
    // Two heading rows need 2 x 1.5 x 0.35 + 2 = 3.05 cm.
    MueveY(1 + 25.8f - 3.05f);
    ImprimeEncabezadoTabla(t);
    EXPECT_EQ(fake().page, 2);
    EXPECT_EQ(fake().textsOnPage(2), (QStringList{"Documento", "Tipo", "Número"}));
    setUpPage();
    MueveY(1 + 25.8f - 3.1f);
    ImprimeEncabezadoTabla(t);
    EXPECT_EQ(fake().page, 1);
    EXPECT_FALSE(DefineColumnaTabla(t, 8, 1, QStringLiteral("x"), 1, 1, 0));
    EXPECT_FALSE(DefineColumnaTabla(t, 1, 33, QStringLiteral("x"), 1, 1, 0));
}

TEST_F(PrintTable, FiguresPrintWholeAndAColumnWithoutWidthNothing)
{
    setUpPage();
    TableLayout t;
    vt::printing::FontRecord f;
    DefineFuente(f, QStringLiteral("Arial"), 10);
    IniciaTabla(t, 1, 3, 1, -1, f, f);
    // The fake surface measures 100 twips a character: "10001" needs 0.88 cm, the column 0.9.
    DefineColumnaTabla(t, 1, 1, QStringLiteral("N"), 0.9f, 2, 0);
    DefineColumnaTabla(t, 1, 2, QStringLiteral("Nombre"), 0.9f, 1, 0);
    DefineColumnaTabla(t, 1, 3, QString(), 0, 2, 0);
    ImprimeEncabezadoTabla(t);
    TableRow fila;
    QString numero = QStringLiteral("10001"), nombre = QStringLiteral("ABCDE"), oculto = QStringLiteral("0");
    AsignaCelda(fila, 1, numero, 0, 0);
    AsignaCelda(fila, 2, nombre, 0, 0);
    AsignaCelda(fila, 3, oculto, 0, 0);
    ImprimeFilaTabla(t, fila);
    const QStringList textos = fake().texts();
    EXPECT_TRUE(textos.contains(QStringLiteral("10001"))) << textos.join('|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("ABCDE"))) << "a text is still cut to its field";
    EXPECT_FALSE(textos.contains(QStringLiteral("0")));
}

TEST_F(PrintTable, RowsBreakWithTheHeadingRepeated)
{
    setUpPage();
    TableLayout t;
    defineTable(t, 1, -1);
    ImprimeEncabezadoTabla(t);
    TableRow fila;
    int filas = 0;
    while (fake().page == 1) {
        QString tipo = QStringLiteral("Factura");
        QString numero = QString::number(++filas);
        AsignaCelda(fila, 1, tipo, 0, 0);
        AsignaCelda(fila, 2, numero, 0, -1);
        ImprimeFilaTabla(t, fila);
        ASSERT_LT(filas, 100);
    }
    const QStringList segunda = fake().textsOnPage(2);
    EXPECT_EQ(segunda.mid(0, 3), (QStringList{"Documento", "Tipo", "Número"}));
    EXPECT_EQ(segunda.mid(3), (QStringList{"Factura", QString::number(filas)}));
    // The row array is emptied; a row of 0.525 cm needs 0.735 cm of room.
    EXPECT_TRUE(fila[1].Texto.isEmpty());
    EXPECT_EQ(filas, 1 + int((25.8f - 1.05f - 0.735f) / 0.525f) + 1);
    // Unframed: no rule at all.
    setUpPage();
    defineTable(t, 1, 0);
    ImprimeEncabezadoTabla(t);
    QString x = QStringLiteral("x");
    AsignaCelda(fila, 1, x, 0, -1);
    ImprimeFilaTabla(t, fila);
    CierraTabla(t);
    for (const auto& op : fake().ops)
        EXPECT_NE(op.kind, vt::print::FakeSurface::Op::Line);
}

TEST_F(PrintTable, PlacementAndColumnAlignment)
{
    setUpPage();
    TableLayout t;
    defineTable(t, 2, -1);
    ImprimeEncabezadoTabla(t);
    // Against the right edge: W - (L - L0) - S - 0.2 = 19.6 - 0 - 5 - 0.2.
    EXPECT_NEAR(t.X, 14.4f, 1e-4);
    defineTable(t, 3, -1);
    ImprimeEncabezadoTabla(t);
    EXPECT_NEAR(t.X, 1 + (19.6f - 5) / 2, 1e-4);
    fake().reset();
    TableRow fila;
    QString n = QStringLiteral("12");
    AsignaCelda(fila, 2, n, 0, 0); // alignment 0: the column's (right)
    ImprimeFilaTabla(t, fila);
    ASSERT_EQ(fake().texts(), QStringList{"12"});
    const double derecha = CmATwips(t.X + 3 + 0.1f + 1.8f);
    const auto texto = std::find_if(fake().ops.begin(), fake().ops.end(),
                                    [](const auto& o) { return o.kind == vt::print::FakeSurface::Op::Text; });
    EXPECT_NEAR(texto->x, derecha - 200, 2); // two characters of 100 twips end at the right edge
}

TEST_F(PrintTable, CreditNoteTextsAndTheirReset)
{
    setUpPage();
    TableLayout t;
    defineTable(t, 1, 0);
    TableRow fila;
    struct Step {
        int16_t column;
        QString text, stored;
    };
    const Step pasos[] = {
        {1, "Nota Créd. F Comp.E", "Nota Créd."}, {2, "Factura", "Fact. Comp E"}, {2, "Factura", "Factura"},
        {1, "Nota Créd. F Comp.", "Nota Créd."},  {2, "Factura", "Fact. Comp"},
    };
    for (const Step& p : pasos) {
        QString texto = p.text;
        AsignaCelda(fila, p.column, texto, 0, 0);
        EXPECT_EQ(fila[size_t(p.column)].Texto, p.stored) << p.text.toStdString();
    }
    // A credit note left pending at the end of one table does not reach the next one.
    QString nota = QStringLiteral("Nota Créd. F Comp.");
    AsignaCelda(fila, 1, nota, 0, 0);
    defineTable(t, 1, 0);
    QString factura = QStringLiteral("Factura");
    AsignaCelda(fila, 2, factura, 0, 0);
    EXPECT_EQ(fila[2].Texto, QStringLiteral("Factura"));
}

} // namespace
} // namespace vt::test

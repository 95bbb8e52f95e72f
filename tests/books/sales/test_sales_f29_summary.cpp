// The sales part of the Form 29 on the sales book's two summary pages: figures and zero rules on
// given feed figures, and rows and line numbers by period.

#include "books/sales/ResumenF29Ventas.h"
#include "session/FeedState.h"

#include <gtest/gtest.h>

#include <array>

namespace vt::test {
namespace {

using namespace vt::books::sales;

// Line numbers as a stand-in layout: code + 1000, so a test can tell which code was asked.
int fakeLine(int codigo) { return codigo + 1000; }

// Fills a set of sales figures, builds the front or back page of the form summary from it, and
// checks the boxes and rows of the page returned. Boxes are looked up by number in a map, where a
// missing box differs from one holding 0; rows carry a line number, a description and visibility
// flags. The period decides which rows exist, and line numbers come from a callback that the tests
// replace with a recognisable one. Helper functions read the boxes so that a missing one fails a
// comparison instead of crashing.
double box(const PaginaF29& p, int caja)
{
    auto it = p.cajas.find(caja);
    // An absent box yields a value that no case expects, so it cannot pass for a box holding 0.
    return it == p.cajas.end() ? -12345 : it->second;
}
bool filled(const PaginaF29& p, int caja) { return p.cajas.count(caja) != 0; }

TEST(SalesF29Front, FiguresAndZeroRules)
{
    struct Case {
        const char* what;
        // Sets only the figures its case needs, on a fresh struct, so nothing carries over from
        // the row before.
        void (*set)(F29Ventas&);
        int countBox, amountBox;
        double count, amount;
    };
    // The zero rules differ by row. A negative export net clears count and amount, yet an exact 0
    // keeps its count, while the exempt row drops its count at 0 too. The sign is judged before
    // rounding: -0.5 would round to 0, but it still clears the count. Receipts and machine-voucher
    // notes show negatives with their counts.
    const Case cases[] = {
        {"exports net negative", [](F29Ventas& f) { f.ndDocExpCP = 3, f.ndMonExpCP = 100, f.ndMonExpSP = -150; }, 0, 9,
         0, 0},
        {"exports exactly 0 keep the count", [](F29Ventas& f) { f.ndDocExpCP = 2, f.ndMonExpCP = 0; }, 0, 9, 2, 0},
        {"exports rounded half up", [](F29Ventas& f) { f.ndDocExpAM = 1, f.ndMonExpAM = 1234.5; }, 0, 9, 1, 1235},
        {"exports -0.5", [](F29Ventas& f) { f.ndDocExpAM = 1, f.ndMonExpAM = -0.5; }, 0, 9, 0, 0},
        {"exempt sum over receipts and invoices",
         [](F29Ventas& f) { f.ndDocBExCP = 1, f.ndDocFExTA = 2, f.ndMonBExCP = 10.4, f.ndMonFExTA = 5; }, 1, 10, 3,
         15.4},
        {"exempt exactly 0", [](F29Ventas& f) { f.ndDocFExCP = 4; }, 1, 10, 0, 0},
        {"invoices", [](F29Ventas& f) { f.ndDocFacCP = 2, f.ndDocFacSP = 1, f.ndImpFacCP = 190, f.ndImpFacSP = 19; }, 3,
         12, 3, 209},
        {"invoices without tax", [](F29Ventas& f) { f.ndDocFacCP = 2; }, 3, 12, 0, 0},
        {"receipts negative shown as they are", [](F29Ventas& f) { f.ndDocBolCP = 5, f.ndImpBolCP = -7; }, 4, 13, 5,
         -7},
        {"debit notes below their withheld VAT keep the amount",
         [](F29Ventas& f) { f.ndDocNDeCP = 2, f.ndImpNDeCP = 30; }, 5, 14, 0, -20},
        {"machine-voucher notes no rule", [](F29Ventas& f) { f.ndDocNCvSP = 1, f.ndImpNCvSP = -3; }, 7, 16, 1, -3},
        {"settlements no rule", [](F29Ventas& f) { f.ndDocOtrCP = 1; }, 30, 29, 1, 0},
        {"partial withholding invoices", [](F29Ventas& f) { f.ndDocFCPCP = 1, f.ndImpFCPCP = 0; }, 8, 17, 0, 0},
        {"notes outside the business line", [](F29Ventas& f) { f.ndDocNCrCP_NG = 2, f.ndImpNCrSP_NG = 38; }, 40, 39, 2,
         38},
    };
    NotasRetenidasF29 n;
    // Comes off the debit notes' tax: 30 - 50 gives the -20 expected there, with the count cleared
    // but the amount kept.
    n.retParcialDebito = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        F29Ventas f;
        c.set(f);
        const PaginaF29 p = resumenF29Anverso(f, QStringLiteral("202401"), 1, n, fakeLine);
        EXPECT_EQ(box(p, c.countBox), c.count);
        EXPECT_EQ(box(p, c.amountBox), c.amount);
    }
}

// The entry mode changes the counts but not the amounts. In mode 0 the two withheld notes move
// from code 509 to 515, so the counts are 1 + 2 = 3 and 5 - 2 = 3; in mode 1 they stay at 1 and 5.
TEST(SalesF29Front, WithheldNotesByEntryMode)
{
    F29Ventas f;
    f.ndDocFCTCP = 1;
    f.ndMonFCTCP = 1000;
    f.ndDocNCrCP = 5;
    f.ndImpNCrCP = 500;
    f.ndMonFCPCP = 300;
    NotasRetenidasF29 n;
    n.notasRetTotal = 2;
    n.creditosRetTotal = 2;
    n.ajusteTotal = -400;
    n.ajusteParcial = -300;
    n.retParcialCredito = 100;
    struct Case {
        int tipoIngreso;
        double count515, count509;
    };
    for (const Case& c : {Case{0, 3, 3}, Case{1, 1, 5}}) {
        SCOPED_TRACE(c.tipoIngreso);
        const PaginaF29 p = resumenF29Anverso(f, QStringLiteral("202401"), c.tipoIngreso, n, fakeLine);
        EXPECT_EQ(box(p, 2), c.count515);
        // The total adjustment applies in both modes: 1000 - 400.
        EXPECT_EQ(box(p, 11), 600);
        EXPECT_EQ(box(p, 6), c.count509);
        // The tax withheld on partial credit notes comes off in both modes: 500 - 100.
        EXPECT_EQ(box(p, 15), 400);
        // The partial adjustment takes the net of code 720 to 0, which shows 0.
        EXPECT_EQ(box(p, 34), 0);
    }
}

// The same figures are used for all periods, so any difference between pages comes from the period
// alone. Pairs such as 200803 and 200804, or 201808 and 201809, sit on both sides of a change.
TEST(SalesF29Front, RowsAndLinesByPeriod)
{
    F29Ventas f;
    f.ndDocFExCP_NG = 1, f.ndMonFExCP_NG = 10; // 714/715
    f.ndMonFCPCP = 20;                         // 720
    f.ndDocFacCP_NG = 1, f.ndImpFacCP_NG = 3;  // 716/717
    f.ndDocVcpmeCP = 4, f.ndImpVcpmeCP = 40;   // 758/759
    f.ndcCanINMUEBLE = 1, f.ndcImpINMUEBLE = 19;
    struct Case {
        const char* periodo;
        bool abril2008;   // rows 3, 5, 8 filled
        bool electronico; // row 10 shown and filled, row 7 filled
        bool inmueble;    // row 7 with its captions
        bool textos2018;
    };
    const Case cases[] = {
        {"200803", false, false, false, false}, {"200804", true, false, false, false},
        {"201412", true, false, false, false},  {"201503", true, true, false, false},
        {"201601", true, true, true, false},    {"201808", true, true, true, false},
        {"201809", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periodo);
        const PaginaF29 p = resumenF29Anverso(f, QLatin1String(c.periodo), 0, {}, fakeLine);
        // These five boxes belong to codes 714, 715, 720, 716 and 717, and must be absent, not 0,
        // before April 2008.
        for (int caja : {32, 33, 34, 35, 36})
            EXPECT_EQ(filled(p, caja), c.abril2008) << caja;
        EXPECT_EQ(p.filas[10].visible, c.electronico);
        EXPECT_EQ(filled(p, 45), c.electronico);
        EXPECT_EQ(filled(p, 43), c.electronico);
        if (c.electronico) {
            EXPECT_EQ(box(p, 42), 19);
        }
        // Row 7 gets its figures earlier than its captions: in 201503 the boxes are filled while
        // the row is still marked blank.
        EXPECT_EQ(p.filas[7].enBlanco, !c.inmueble);
        // The callback adds 1000 to the code, so 1763 proves that the line was requested for code
        // 763.
        EXPECT_EQ(p.filas[7].linea, c.inmueble ? QStringLiteral("1763") : QString());
        EXPECT_EQ(p.filas[0].linea, QStringLiteral("1585"));
        EXPECT_EQ(p.filas[16].linea, QStringLiteral("1500"));
        EXPECT_EQ(p.filas[11].descripcion.startsWith(QString::fromUtf8("Notas de Débito emitidas asociadas")),
                  c.textos2018);
        EXPECT_EQ(p.filas[5].descripcion.isEmpty(), !c.textos2018);
    }
}

TEST(SalesF29Front, NavigationAndTitle)
{
    struct Case {
        int caja;
        bool navega;
        int codigo, glosa;
    };
    // The count box and the amount box of a row lead to the same place, as with 0 for code 585 and
    // 9 for code 20, both with text 0. The text number is not the row index: code 763 stands on
    // row 7 but uses text 16.
    const Case cases[] = {{9, true, 20, 0},    {0, true, 585, 0},   {34, true, 720, 5},
                          {43, true, 763, 16}, {44, true, 759, 17}, {29, true, 501, 14},
                          {7, false, 0, 0},    {16, false, 0, 0},   {18, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caja);
        int codigo = 0, glosa = 0;
        EXPECT_EQ(navegacionF29(c.caja, codigo, glosa), c.navega);
        // The output arguments are compared only when the box navigates; for the others just the
        // refusal is fixed.
        if (c.navega) {
            EXPECT_EQ(codigo, c.codigo);
            EXPECT_EQ(glosa, c.glosa);
        }
    }
    // The leading blank of the description is kept, hence the two spaces after the colon.
    EXPECT_EQ(tituloLineaF29(1, 20, QStringLiteral(" Exportaciones")),
              QString::fromUtf8("Línea 1, cód.20:  Exportaciones"));
}

TEST(SalesF29Back, LinesAndRowsByPeriod)
{
    F29Ventas f;
    f.ndImpCod522 = -5;
    f.ndImpCod752 = 18;
    f.ndImpCarne = 5;
    f.ndImpHarina = 12;
    struct Case {
        const char* periodo;
        bool fila752;
        std::array<const char*, 13> lineas;
    };
    // Up to 201503 the lines are fixed numbers, and the callback supplies them in 201507. Row 7
    // gains a number in 201410 and pushes the later rows up by one, so 75 becomes 76; by 201503
    // all of them have moved up by three.
    const Case cases[] = {
        {"201409", false, {"63", "64", "65", "71", "72", "73", "74", "", "75", "76", "77", "100", "104"}},
        {"201410", true, {"63", "64", "65", "71", "72", "73", "74", "75", "76", "77", "78", "101", "105"}},
        {"201503", true, {"66", "67", "68", "74", "75", "76", "77", "78", "79", "80", "81", "104", "108"}},
        {"201507",
         true,
         {"1522", "1526", "1113", "1577", "1032", "1150", "1146", "1752", "1545", "1546", "1710", "1555", "1126"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periodo);
        const PaginaF29 p = resumenF29Reverso(f, QLatin1String(c.periodo), fakeLine);
        for (size_t i = 0; i < 13; ++i)
            EXPECT_EQ(p.filas[i].linea, QLatin1String(c.lineas[i])) << i;
        EXPECT_EQ(p.filas[7].visible, c.fila752);
        // Before 201410 the box must be missing even though the figure of 18 is set, so a hidden
        // row leaves no amount behind.
        EXPECT_EQ(filled(p, 41), c.fila752);
        if (c.fila752) {
            EXPECT_EQ(box(p, 41), 18);
        }
        // The captions of rows 3 and 6 start with the same period as the row for code 752 and are
        // empty before it.
        EXPECT_EQ(p.filas[3].descripcion,
                  c.fila752 ? QStringLiteral("Pisco, Licores, Whisky y Aguardiente (tasa 31,5%)") : QString());
        EXPECT_EQ(p.filas[6].descripcion,
                  c.fila752 ? QString::fromUtf8("Bebidas analcohólicas (tasa 10%)") : QString());
        // The back page shows a negative figure as it is, without clearing it.
        EXPECT_EQ(box(p, 18), -5);
        // One box adds the meat and flour figures: 5 + 12.
        EXPECT_EQ(box(p, 27), 17);
    }
}

} // namespace
} // namespace vt::test

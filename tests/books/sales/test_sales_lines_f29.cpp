// The Form 29 sales-lines rules: layout per code and period, cells that take input, the fill from
// given figures, the count check and the monthly values stored.

#include "books/sales/LineasVentasF29.h"
#include "session/Period.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

namespace {

// Checks how a form code and the work period decide the layout of the sales-lines window, which
// cells accept typing, what is filled into them and which monthly values are stored. The period is
// not passed as an argument: it lives in global variables that must be set before the rules are
// called. The cell grid is addressed by column and row, with rows 0 to 3 for the first panel, 4
// for its total, 5 to 8 for the second panel and 9 for its total. The layout feeds the choice of
// input cells, and the names of stored values point back to the same grid.
class SalesLinesTest : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    // The globals keep their value after a test ends, so a test that depends on the period has to
    // set its own.
    static void setPeriod(int anio, int mes)
    {
        gAnoTrabajo = static_cast<int16_t>(anio);
        gMesTrabajo = static_cast<int16_t>(mes);
    }
};

TEST_F(SalesLinesTest, LayoutPerCodeAndPeriod)
{
    struct Caso {
        const char* codigo;
        int linea;
        int anio, mes;
        int formato;
        bool dosPaneles;
        double ancho;
        const char* titulo1;
        const char* tercero;
    };
    const Caso casos[] = {
        {"585", 1, 2021, 10, 1, false, 5880, "Del Giro", ""},
        {"586", 2, 2021, 10, 2, true, 8437.5, "Del Giro", ""},
        {"586", 2, 2008, 3, 2, false, 8437.5, "Del Giro", ""},
        {"731", 3, 2021, 10, 3, false, 5880, "Del Giro", ""},
        {"714", 9, 2021, 10, 0, false, 7485, "Del Giro", "IVA Débito"}, // a line outside 1 to 5
        {"515", 7, 2008, 3, 4, false, 9180, "Retención Total", ""},
        {"515", 7, 2008, 4, 4, true, 9180, "Retención Total", ""},
        {"502", 7, 2021, 10, 4, true, 9180, "Del Giro", ""},
        {"509", 8, 2021, 10, 5, false, 7485, "", "IVA Crédito"},
        {"512", 5, 2021, 10, 5, false, 7485, "", "IVA Débito"},
        {"110", 6, 2005, 6, 4, false, 9180, "Del Giro", ""},
        {"110", 6, 2006, 1, 0, false, 7485, "Del Giro", "IVA Débito"},
        {"516", 7, 2019, 1, 4, true, 9180, "Retención Total", ""},
        {"733", 8, 2021, 10, 4, true, 9180, "Del Giro", ""},
        {"708", 13, 2021, 10, 3, false, 5880, "Del Giro", ""},
        {"708", 13, 2005, 1, 0, false, 7485, "No es Del Giro", "Impuesto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.anio * 100 + c.mes));
        setPeriod(c.anio, c.mes);
        const FormatoLineaVentas f = FormatoCodigo(QString::fromLatin1(c.codigo), static_cast<int16_t>(c.linea));
        EXPECT_EQ(f.formato, c.formato);
        EXPECT_EQ(f.dosPaneles, c.dosPaneles);
        EXPECT_EQ(f.anchoTwips, c.ancho);
        // The height depends only on the number of panels, whatever the layout.
        EXPECT_EQ(f.altoTwips, c.dosPaneles ? 7080 : 4065);
        EXPECT_EQ(f.tituloPanel1, QString::fromUtf8(c.titulo1));
        EXPECT_EQ(f.tercerTitulo, QString::fromUtf8(c.tercero));
    }
}

TEST_F(SalesLinesTest, CellsThatTakeInput)
{
    setPeriod(2021, 10);
    // Lists the cells as column.row in the order returned, so the comparisons below fix the order
    // as well as the set. Column 0 holds counts; a layout 2 line also takes counts in column 2.
    auto entrada = [](const char* codigo, int linea, int16_t nMode, IngresoLibrosVenta ingreso) {
        const QString c = QString::fromLatin1(codigo);
        QStringList celdas;
        for (const auto& [col, fila] : CeldasConEntrada(FormatoCodigo(c, static_cast<int16_t>(linea)), c,
                                                        static_cast<int16_t>(linea), nMode, ingreso))
            celdas << QStringLiteral("%1.%2").arg(col).arg(fila);
        return celdas.join(QLatin1Char(' '));
    };
    // A flag of 1 means that the book is entered as monthly totals, which is what opens its cells.
    // The second flag governs the export book, and the others are cleared one at a time below.
    const IngresoLibrosVenta todos{1, 1, 1};
    EXPECT_EQ(entrada("585", 1, 1, todos), QStringLiteral("0.0 0.1 0.2 0.3"));
    EXPECT_EQ(entrada("585", 1, 0, todos), QString());     // view only
    EXPECT_EQ(entrada("585", 1, 1, {1, 0, 1}), QString()); // export book detailed
    EXPECT_EQ(entrada("731", 3, 1, todos), QString());     // line 3 is never typed
    EXPECT_EQ(entrada("708", 13, 1, todos), QString());    // no monthly value takes it
    // Layout 2: the second panel's receipt counts are stored nowhere.
    EXPECT_EQ(entrada("586", 2, 1, todos), QStringLiteral("0.0 0.1 0.2 0.3 2.0 2.1 2.2 2.3 0.5 0.6 0.7 0.8"));
    EXPECT_EQ(entrada("502", 7, 1, todos), QStringLiteral("0.0 0.1 0.2 0.3 0.5 0.6 0.7 0.8"));
    // 516 keeps only its second panel from April 2008.
    EXPECT_EQ(entrada("516", 7, 1, todos), QStringLiteral("0.5 0.6 0.7 0.8"));
    // Clearing the first flag closes the cells of the credit notes, even though the other two
    // remain set.
    EXPECT_EQ(entrada("509", 8, 1, {0, 1, 1}), QString());
}

TEST_F(SalesLinesTest, FillFromGivenFigures)
{
    FigurasF29Ventas f;
    f.gF29Ventas = {
        {QStringLiteral("ndDocFCTCP"), 2},   {QStringLiteral("ndMonFCTCP"), 1000}, {QStringLiteral("ndRetFCTCP"), 190},
        {QStringLiteral("ndDocFCTSP"), 1},   {QStringLiteral("ndMonFCTSP"), -50},  {QStringLiteral("ndDocFCPCP"), 7},
        {QStringLiteral("ndMonFCPCP"), 500}, {QStringLiteral("ndRetFCPCP"), 40},   {QStringLiteral("ndImpFCPCP"), 55},
        {QStringLiteral("ndDocFCPSP"), 3},   {QStringLiteral("ndMonFCPSP"), -20}};
    f.existenVentasConRetencion = true;
    f.notasDebito.netoTotal = 100;
    f.notasDebito.ivaTotal = 19;
    // Makes the first panel's amount negative: 1000 + 100 - 1500 = -400. That is shown as 0 and
    // takes the count of 2 with it, while the withheld tax is still filled as 190 + 19 - 10 = 199.
    f.notasCredito.netoTotal = 1500; // more than the debit notes and the invoices together
    f.notasCredito.ivaTotal = 10;
    f.notasDebito.netoParcial = 60;
    f.notasDebito.ivaParcial = 11;
    // Added to the withheld column and taken off the remaining VAT. For December 2018 the second
    // panel gets 40 + 5 = 45 and 55 + 11 - 5 = 61.
    f.notasDebito.retenidoParcial = 5;
    f.notasDebito.cantidadParcial = 2;
    f.notasCredito.cantidadParcial = 1;
    // Used from January 2019 in place of the sums of invoices and notes. The last column is VAT
    // less the withheld part: 152 - 100 = 52.
    f.parcialNeto = 800;
    f.parcialIva = 152;
    f.parcialRetenido = 100;

    // Prints a row as count, amount, withheld tax and remaining VAT, so one string compares four
    // cells.
    auto fila = [](const CeldasLineaVentas& c, int r) {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(c.valor[0][r])
            .arg(c.valor[1][r])
            .arg(c.valor[2][r])
            .arg(c.valor[3][r]);
    };
    struct Caso {
        int anio, mes;
        int16_t ingreso;
        const char* cp1;
        const char* sp1;
        const char* cp2;
        const char* sp2;
        const char* total2;
    };
    // A negative SP amount is treated differently by panel: the first keeps its count of 1 beside
    // -50, while the second drops its count of 3 beside -20. The total row adds the amounts as
    // shown, 560 - 20 = 540. In 2019 the count is 2 + 1 notes in detailed entry, or the stored 7
    // in totalized entry.
    const Caso casos[] = {
        // December 2018: both panels as 515; the notes take the CP amount below 0, so count and amount are 0.
        {2018, 12, 0, "0/0/199/0", "1/-50/0/0", "7/560/45/61", "0/-20/0/0", "7/540/45/61"},
        // January 2019: only the second panel; CP from the partial figures, the count from the notes.
        {2019, 1, 0, "0/0/0/0", "0/0/0/0", "3/800/100/52", "0/-20/0/0", "3/780/100/52"},
        // ... or from the totalized count.
        {2019, 1, 1, "0/0/0/0", "0/0/0/0", "7/800/100/52", "0/-20/0/0", "7/780/100/52"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.anio * 100 + c.mes);
        setPeriod(c.anio, c.mes);
        // New cells for each period, because the fill may leave cells unwritten and old values
        // would then look like results.
        CeldasLineaVentas celdas;
        CargaValoresCodigo(QStringLiteral("516"), f, c.ingreso, celdas);
        EXPECT_EQ(fila(celdas, 0), QString::fromLatin1(c.cp1));
        EXPECT_EQ(fila(celdas, 1), QString::fromLatin1(c.sp1));
        EXPECT_EQ(fila(celdas, 5), QString::fromLatin1(c.cp2));
        EXPECT_EQ(fila(celdas, 6), QString::fromLatin1(c.sp2));
        EXPECT_EQ(fila(celdas, 9), QString::fromLatin1(c.total2));
    }

    // Receipts: the CP amount is rounded with halves away from zero, the others are not.
    setPeriod(2021, 10);
    // Both signs are needed to tell halves away from zero from halves up: -1234.5 must become
    // -1235, not -1234.
    for (double monto : {1234.5, -1234.5}) {
        FigurasF29Ventas b;
        b.gF29Ventas = {{QStringLiteral("ndDocBolCP"), 4},
                        {QStringLiteral("ndMonBolCP"), monto},
                        {QStringLiteral("ndMonBolSP"), monto},
                        {QStringLiteral("ndImpBolCP"), 9}};
        CeldasLineaVentas celdas;
        CargaValoresCodigo(QStringLiteral("110"), b, 0, celdas);
        EXPECT_EQ(celdas.valor[1][0], monto > 0 ? 1235 : -1235);
        EXPECT_EQ(celdas.valor[1][1], monto);
        // The count of 4 is dropped once the amount is negative.
        EXPECT_EQ(celdas.valor[0][0], monto > 0 ? 4 : 0);
    }

    // Credit notes: the CP count shows with a tax and no amount; other classes need the amount.
    FigurasF29Ventas n;
    n.gF29Ventas = {{QStringLiteral("ndDocNCrCP"), 2},    {QStringLiteral("ndImpNCrCP"), 19},
                    {QStringLiteral("ndDocNCrSP"), 5},    {QStringLiteral("ndImpNCrSP"), 19},
                    {QStringLiteral("ndDocNCrCP_NG"), 1}, {QStringLiteral("ndMonNCrCP_NG"), 70}};
    setPeriod(2008, 2); // the second panel of notes in any period
    CeldasLineaVentas celdas;
    CargaValoresCodigo(QStringLiteral("509"), n, 0, celdas);
    EXPECT_EQ(fila(celdas, 0), QStringLiteral("2/0/19/0"));
    // The SP tax of 19 stays although its count of 5 is cleared, since this class has no amount.
    EXPECT_EQ(fila(celdas, 1), QStringLiteral("0/0/19/0"));
    EXPECT_EQ(fila(celdas, 5), QStringLiteral("1/70/0/0"));

    // A code in no group writes nothing, but the totals are still sums.
    CeldasLineaVentas otras;
    // Typed in by hand before the fill, so the test shows that an unknown code keeps existing
    // values and still sums them into row 4.
    otras.valor[1][2] = 5;
    CargaValoresCodigo(QStringLiteral("708"), n, 0, otras);
    EXPECT_EQ(otras.valor[1][4], 5);
    // The written flags are separate from the values: recomputing the total must not mark its cell
    // as filled.
    for (const auto& col : otras.escrito)
        for (bool e : col)
            EXPECT_FALSE(e);
}

TEST_F(SalesLinesTest, CountCheckAndStoredValues)
{
    // A count without an amount in the same row is cleared, as with the 4 in row 1 and the 2 in
    // row 6. The 3 in row 2 has 100 beside it and stays.
    CeldasLineaVentas c;
    c.valor[0][1] = 4;
    c.valor[0][2] = 3;
    c.valor[1][2] = 100;
    c.valor[0][6] = 2;
    c.valor[0][9] = 8; // the second total is not checked
    EXPECT_TRUE(ValidaCantidades(c));
    EXPECT_EQ(c.valor[0][1], 0);
    EXPECT_EQ(c.valor[0][2], 3);
    EXPECT_EQ(c.valor[0][6], 0);
    EXPECT_EQ(c.valor[0][9], 8);
    // The result reports whether something was cleared, so a second pass over the corrected cells
    // returns false.
    EXPECT_FALSE(ValidaCantidades(c));

    auto nombres = [](const char* codigo, IngresoLibrosVenta ingreso) {
        QStringList n;
        for (const auto& [nombre, celda] : ValoresMensualesLinea(QString::fromLatin1(codigo), ingreso))
            n << QStringLiteral("%1@%2.%3").arg(nombre).arg(celda.first).arg(celda.second);
        return n.join(QLatin1Char(' '));
    };
    setPeriod(2008, 3);
    EXPECT_EQ(nombres("509", {1, 0, 0}).count(QStringLiteral("_NG")), 4); // notes: second panel in any period
    // In the same month, code 502 has no second-panel values, unlike the notes of code 509.
    EXPECT_EQ(nombres("502", {1, 0, 0}).count(QStringLiteral("_NG")), 0);
    EXPECT_EQ(nombres("516", {1, 0, 0}), QStringLiteral("ndNumDocFCPCP@0.0 ndNumDocFCPSP@0.1 ndNumDocFCPTA@0.2 "
                                                        "ndNumDocFCPAM@0.3"));
    setPeriod(2008, 4);
    // The names are those of the month before, but the cells move from rows 0 to 3 down to rows 5
    // to 8. Reading the old cells would store the first panel's counts under these names.
    EXPECT_EQ(nombres("516", {1, 0, 0}), QStringLiteral("ndNumDocFCPCP@0.5 ndNumDocFCPSP@0.6 ndNumDocFCPTA@0.7 "
                                                        "ndNumDocFCPAM@0.8"));
    // With only the third flag set, just the receipt counts of column 2 are stored; the invoice
    // counts of column 0 need the first flag.
    EXPECT_EQ(nombres("586", {0, 0, 1}), QStringLiteral("ndNumDocBExCP@2.0 ndNumDocBExSP@2.1 ndNumDocBExTA@2.2 "
                                                        "ndNumDocBExAM@2.3"));
    // This code stores a single value, without a split into four classes.
    EXPECT_EQ(nombres("764", {1, 0, 0}), QStringLiteral("ndNumDocInmueble@0.0"));
    EXPECT_EQ(nombres("585", {1, 0, 1}), QString()); // the export book is detailed
    // With all three flags set the list is still empty, so the cause is the code and not the entry
    // mode.
    EXPECT_EQ(nombres("708", {1, 1, 1}), QString());
}

} // namespace

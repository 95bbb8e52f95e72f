// The sales book's print as data: the section layouts (one or two tables), the rows of each
// section in print order, the page count of a job and the summary pages.

#include "books/sales/ImprimeVentas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/books/ImpNolVen.h"
#include "session/PrintState.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/printing/ScriptedPage.h"

namespace vt::test {
namespace {

// Gives the tests a sales database with the document types loaded, and helpers that turn a
// section's layout and its recordsets into plain string lists, so a whole table or result set is
// compared in one expectation.
class SalesPrint : public SalesFixture {
protected:
    // The base fixture has to run first, since the type load needs what it sets up. The assertion
    // is fatal, so a failed load stops the test before its body runs.
    void SetUp() override
    {
        SalesFixture::SetUp();
        ASSERT_TRUE(CargarTiposDocImpVen());
    }
    // The row-1 headings of one table of a section, as the engine builds it: headings, fields,
    // totals geometry.
    static QStringList table(int16_t seccion, ColumnasLibro& c, QStringList* campos = nullptr)
    {
        // The order matters: TituloLibroVen gives the design its sizes, dimensiona sizes the
        // matrices from them, and the section's builders then fill them. A builder called earlier
        // would write into matrices that have no room yet.
        DisenoLibro d;
        QString titulo, subtitulo;
        TituloLibroVen(seccion, titulo, d, subtitulo, false);
        MatricesLibro m;
        m.dimensiona(d);
        // The national section has builders of its own; any other number takes the receipts
        // builders, which get the section number to tell receipts (33) from returns (34). The
        // caller's `c` goes in by reference and carries progress: for a two-table layout a second
        // call with the same object yields the second table.
        if (seccion == 31) {
            TitulosColImpVenNac(m.titulos, c, d.ColumnasTitulo);
            CamposDetImpVenNac(m.campos, c, true, d.ColumnasDetalle);
            GeometriaTotImpVenNac(m.titulosTotales, d.FilasTotal, c, d.ColumnasTotal);
        } else {
            TitulosColImpVenBol(seccion, m.titulos, c, d.ColumnasTitulo);
            CamposDetImpVenBol(seccion, m.campos, c, d.ColumnasDetalle);
            GeometriaTotImpVenBol(m.titulosTotales, d.FilasTotal, c, d.ColumnasTotal);
        }
        // Matrix rows and columns count from 1 while the returned lists count from 0, so column 5
        // of the matrix is index 4 in the list. Columns the layout leaves unused come out as empty
        // strings, which is why the expected lists end in blanks.
        QStringList out;
        for (int col = 1; col <= d.ColumnasTitulo; ++col) {
            out << m.titulos[1][col].Texto;
            if (campos)
                *campos << m.campos[1][col].Campo;
        }
        return out;
    }
    // Joins the named columns of each row with a bar. Reading starts at the current row and ends
    // at eof, so the recordset is used up and has to be opened again before another read. An empty
    // text shows as nothing between two bars, which differs from a printed single space.
    static QStringList rows(vt::db::Recordset& rs, std::initializer_list<const char*> columnas)
    {
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (const char* c : columnas)
                f << rs.value(QLatin1String(c)).toString();
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    // Adds one receipt range, 1001 to 1500, with VAT at 19% of `neto`: 100 stores 19. No document
    // total is passed; the detail rows expect 100 for that receipt, so the VAT is not added on top
    // of the amount.
    void receipt(double neto, double exento, int tipo = 0)
    {
        month(QStringLiteral("VentasBoletas"), {{QStringLiteral("nbTipoVta"), tipo},
                                                {QStringLiteral("dtFechaDoc"), QStringLiteral("2021-10-04")},
                                                {QStringLiteral("nlBoletaIni"), 1001},
                                                {QStringLiteral("nlBoletaFin"), 1500},
                                                {QStringLiteral("ndTotNeto"), neto},
                                                {QStringLiteral("ndTotExento"), exento},
                                                {QStringLiteral("ndIVA"), neto * 0.19}});
    }
};

// Decodes as UTF-8 because the captions hold characters outside ASCII, such as the ordinal sign in
// the number heading; read as Latin-1 they would not match.
QStringList texts(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l)
        out << QString::fromUtf8(s);
    return out;
}

// Four fixed columns come first, then the amounts in use, then the total. One table has room for
// four amounts, so the six of the last case split into four and two, and the total is repeated at
// the end of both tables.
TEST_F(SalesPrint, NationalTablesByColumnsInUse)
{
    struct Case {
        const char* what;
        QVariantMap montos;
        int16_t tipo;
        QStringList primero, segundo;
    };
    const Case cases[] = {
        {"net only",
         {{QStringLiteral("ndTotNeto"), 100}, {QStringLiteral("ndTotDocumen"), 119}},
         1,
         texts({"Tipo", "Nº Doc.", "Fecha", "Rut", "Neto", "Total Docum.", "", "", ""}),
         {}},
        {"all zero", {}, 1, texts({"Tipo", "Nº Doc.", "Fecha", "Rut", "Total Docum.", "", "", "", ""}), {}},
        {"six columns: two tables",
         {{QStringLiteral("ndTotNeto"), 100},
          {QStringLiteral("ndTotExento"), 5},
          {QStringLiteral("ndIVA"), 19},
          {QStringLiteral("ndIVAIrrecuperable"), 1},
          {QStringLiteral("ndTotOtrosImpto"), 2},
          {QStringLiteral("ndRebaja65"), 3},
          {QStringLiteral("ndTotDocumen"), 130}},
         2,
         texts({"Tipo", "Nº Doc.", "Fecha", "Rut", "Neto", "Exento", "IVA", "IVA Irrecuperable", "Total Docum."}),
         texts({"Tipo", "Nº Doc.", "Fecha", "Rut", "Otros Imptos.", "Rebaja 65%", "Total Docum.", "", ""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The column check looks at the whole month, so a document left from the previous case
        // would switch its columns on in this one.
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        nacional(c.montos);
        ColumnasLibro col;
        int16_t limite = 0, letra = 0;
        // The check fills `col`, TipoFormatoImpVen derives the number of tables from it, and
        // table() then lays out from the same object. The three steps only work in this order.
        MarcarColumnasConDatosVen(31, 10, 1, col, limite, letra);
        int16_t tipo = 0;
        TipoFormatoImpVen(tipo, col, 31);
        EXPECT_EQ(tipo, c.tipo);
        QStringList campos;
        EXPECT_EQ(table(31, col, &campos), c.primero);
        // The total moves left as amounts drop out: index 5 with net only, 4 with no amounts, 8
        // with a full first table. Looking it up by caption checks that heading and field moved
        // together.
        EXPECT_EQ(campos[c.primero.indexOf(QStringLiteral("Total Docum."))], QStringLiteral("ndTotDocumen"));
        if (c.tipo == 2) {
            // This must be the same `col` as in the call above; a fresh one would start again at
            // the first table.
            EXPECT_EQ(table(31, col), c.segundo);
        }
    }
}

// Rows per page depend on section, orientation and draft mode together: portrait receipts take 27
// as a draft and 26 otherwise, landscape returns 15 and 16, while portrait national sales take 16
// either way. The second half checks when a month's total is too wide for its column.
TEST_F(SalesPrint, PageSizesAndWideTotal)
{
    struct Case {
        int16_t seccion, orientacion;
        bool borrador;
        int16_t filas;
        const char* subtitulo;
    };
    const Case cases[] = {{31, 1, false, 16, "VENTAS NACIONALES"},    {31, 1, true, 16, "VENTAS NACIONALES"},
                          {32, 1, true, 18, "VENTAS DE EXPORTACION"}, {32, 2, false, 10, "VENTAS DE EXPORTACION"},
                          {33, 1, true, 27, "VENTAS CON BOLETAS"},    {33, 1, false, 26, "VENTAS CON BOLETAS"},
                          {34, 2, true, 15, "DEVOLUCION DE BOLETAS"}, {34, 2, false, 16, "DEVOLUCION DE BOLETAS"}};
    for (const Case& c : cases) {
        // The orientation is a global and not an argument, so it has to be set before the title
        // call.
        gOrientacionImpresora = c.orientacion;
        DisenoLibro d;
        QString titulo, subtitulo;
        TituloLibroVen(c.seccion, titulo, d, subtitulo, c.borrador);
        EXPECT_EQ(d.FilasPorPagina, c.filas) << c.seccion << c.orientacion << c.borrador;
        EXPECT_EQ(subtitulo, QLatin1String(c.subtitulo));
        EXPECT_EQ(titulo, QStringLiteral("LIBRO DE VENTAS"));
    }

    // "1,190": 5 characters of 400 twips, 3.53 + 0.2 cm: exactly a column of 3.73 is too narrow.
    nacional({{QStringLiteral("ndTotNeto"), 1000}, {QStringLiteral("ndTotDocumen"), 1190}});
    vt::print::ScopedScriptedPrinters printers;
    printers->fake.setFont({QStringLiteral("Arial"), 40}); // 400 twips a character
    ColumnasLibro c;
    // `letra` starts at 5, which is neither expected result, so a call that left it untouched
    // would fail the first comparison. It becomes -1 when the total does not fit and 0 when it
    // does.
    int16_t limite = 0, letra = 5;
    for (const auto& [ancho, esperada] : {std::pair{3.73f, -1}, std::pair{3.74f, 0}}) {
        gAnchoColMontoVen = ancho;
        MarcarColumnasConDatosVen(31, 10, 1, c, limite, letra);
        EXPECT_EQ(letra, esperada) << ancho;
    }
    // The export section leaves the switch as the national one set it.
    MarcarColumnasConDatosVen(32, 10, 1, c, limite, letra);
    // The 0 is left from the last national call, made with the 3.74 column. The count is
    // different: the export call does write it, and sets it to zero.
    EXPECT_EQ(letra, 0);
    EXPECT_EQ(c.Cantidad, 0);
}

// Receipts have only two amounts, gross and exempt. Either one alone fits a single table, but
// together they take two, one amount in each, both closing with the total.
TEST_F(SalesPrint, ReceiptsWithGrossAndExemptTakeTwoTables)
{
    struct Case {
        const char* what;
        double neto, exento;
        int16_t tipo;
        QStringList primero, segundo;
    };
    const Case cases[] = {
        {"gross only",
         100,
         0,
         1,
         texts({"Tipo Vta.", "Fecha", "Caja", " ", "Nº Boleta", "Bruto", "Total Docum.", ""}),
         {}},
        {"exempt only",
         0,
         50,
         1,
         texts({"Tipo Vta.", "Fecha", "Caja", " ", "Nº Boleta", "Exento", "Total Docum.", ""}),
         {}},
        {"both", 100, 50, 2, texts({"Tipo Vta.", "Fecha", "Caja", " ", "Nº Boleta", "Bruto", "Total Docum.", ""}),
         texts({"Tipo Vta.", "Fecha", "Caja", " ", "Nº Boleta", "Exento", "Total Docum.", ""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(nol(), QStringLiteral("DELETE FROM VentasBoletas"));
        receipt(c.neto, c.exento);
        ColumnasLibro col;
        int16_t limite = 0, letra = 0;
        MarcarColumnasConDatosVen(33, 10, 1, col, limite, letra);
        int16_t tipo = 0;
        TipoFormatoImpVen(tipo, col, 33);
        EXPECT_EQ(tipo, c.tipo);
        QStringList campos;
        EXPECT_EQ(table(33, col, &campos), c.primero);
        // In this section the fields run one position ahead of the captions: the amount's caption
        // is at index 5 and its field at 6, and the total's caption is at 6 and its field at 7. In
        // the national section both share one index.
        EXPECT_EQ(campos[6],
                  c.primero[5] == QStringLiteral("Bruto") ? QStringLiteral("ndTNeto") : QStringLiteral("ndTExento"));
        EXPECT_EQ(campos[7], QStringLiteral("ndTotDocumen"));
        if (c.tipo == 2) {
            EXPECT_EQ(table(33, col), c.segundo);
            // The page count prints the two tables' pages.
            double paginas = 0, filas = 0;
            std::vector<bool> marcas;
            // One receipt would fill one page; the two tables make it 2. The 26 is the rows per
            // page that portrait receipts have outside draft mode.
            ContarPaginasSucursalVen(paginas, filas, 33, 10, 1, 26, true, col, marcas);
            EXPECT_EQ(paginas, 2);
        }
    }
    // The returns section has no type captions.
    ColumnasLibro col;
    // A new `col` with no column marked is enough here, since the first caption does not depend on
    // the amounts.
    EXPECT_EQ(table(34, col)[0], QString());
}

// Receipts and returns that carry only a gross amount (every other amount column Null): their
// month sums count the Null columns as 0 and the gross column alone is printed.
TEST_F(SalesPrint, NullAmountsOfReceiptsAndReturnsCountZero)
{
    struct Case {
        int16_t seccion;
        const char* tabla;
        const char* clase; // sale type or return class
    };
    // Both tables are emptied on each pass, so the month holds just the one row inserted below.
    // The class column differs by table, and its value 0 is given explicitly so that only amounts
    // are left Null.
    for (const Case& c : {Case{33, "VentasBoletas", "nbTipoVta"}, Case{34, "VentasDevolucion", "niMesDev"}}) {
        SCOPED_TRACE(c.tabla);
        exec(nol(), QStringLiteral("DELETE FROM VentasBoletas"));
        exec(nol(), QStringLiteral("DELETE FROM VentasDevolucion"));
        month(QLatin1String(c.tabla), {{QLatin1String(c.clase), 0},
                                       {QStringLiteral("dtFechaDoc"), QStringLiteral("2021-10-04")},
                                       {QStringLiteral("ndTotNeto"), 100}});
        vt::db::Recordset rs;
        ASSERT_TRUE(c.seccion == 33 ? SumarVtaBolMes(rs, 10, 1) : SumarVtaDevMes(rs, 10, 1));
        ASSERT_FALSE(rs.eof());
        for (const auto& [campo, valor] :
             {std::pair{"ndTNeto", 100.0}, std::pair{"ndTExento", 0.0}, std::pair{"ndTDocumen", 100.0}}) {
            const QVariant v = rs.value(QLatin1String(campo));
            // The Null check is needed beside the value check: a Null variant also converts to 0,
            // so the exempt sum would pass the comparison below even if the query returned Null.
            EXPECT_FALSE(v.isNull()) << campo;
            EXPECT_EQ(v.toDouble(), valor) << campo;
        }
        ColumnasLibro col;
        int16_t limite = 0, letra = 0;
        MarcarColumnasConDatosVen(c.seccion, 10, 1, col, limite, letra);
        EXPECT_EQ(col.Cantidad, 1);
        // Position 1 marks the gross column and position 2 the exempt one. With only the first
        // set, the format is a single table and its first amount caption is the gross one.
        EXPECT_TRUE(col.ConDatos[1]);
        EXPECT_FALSE(col.ConDatos[2]);
        int16_t tipo = 0;
        TipoFormatoImpVen(tipo, col, c.seccion);
        EXPECT_EQ(tipo, 1);
        EXPECT_EQ(table(c.seccion, col)[5], QStringLiteral("Bruto"));
    }
}

// Rows are ordered by the type's print order, then date, then number. Credit notes turn the sign
// of their amounts, the rebate has the opposite sign to the document, and a voided document prints
// zeros with a marker in place of the tax number.
TEST_F(SalesPrint, NationalRowsInPrintOrder)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Cliente Uno')"));
    // Machine-voucher credit notes (type 6) registered by no print order.
    exec(*def, QStringLiteral("DELETE FROM OrdenImpresion WHERE nbLibro = 3 AND nbTipoDoc = 6"));
    // The VAT stored is a fifth of the net, and 1 of it is withheld. The print shows the
    // difference: a net of 200 stores 40 and prints 39, and the credit note of 50 stores 10 and
    // prints -9.
    auto doc = [&](int tipo, const char* numero, const char* fecha, bool nula, double neto) {
        nacional({{QStringLiteral("nbTipoDoc"), tipo},
                  {QStringLiteral("nlNumDocTxt"), QLatin1String(numero)},
                  {QStringLiteral("dtFechaDoc"), QLatin1String(fecha)},
                  {QStringLiteral("sRut"), QStringLiteral("111111111")},
                  {QStringLiteral("bNula"), nula ? -1 : 0},
                  {QStringLiteral("ndTotNeto"), neto},
                  {QStringLiteral("ndIVA"), neto / 5},
                  {QStringLiteral("ndIVARetenido"), 1},
                  {QStringLiteral("ndRebaja65"), 10},
                  {QStringLiteral("ndTotDocumen"), neto}});
    };
    // Its date is the earliest of all, so its last place in the result can only come from the
    // absent print-order row.
    doc(6, "7", "2021-10-01", false, 40); // without a print-order row: printed last, signed as a credit note
    doc(0, "12", "2021-10-05", false, 100);
    // Numbers are held as text but compared as numbers: 9 comes before 12, where a text comparison
    // would put 12 first.
    doc(0, "9", "2021-10-05", false, 200); // same day: by number
    doc(2, "3", "2021-10-02", false, 50);  // credit note: negative, rebate positive
    doc(0, "10", "2021-10-03", true, 300); // voided
    // This client is not in mPersonas, so the row must still be listed, with an empty name. It
    // also carries no VAT or rebate, which print as 0.
    nacional({{QStringLiteral("nbTipoDoc"), 0},
              {QStringLiteral("nlNumDocTxt"), QStringLiteral("11")},
              {QStringLiteral("dtFechaDoc"), QStringLiteral("2021-10-04")},
              {QStringLiteral("sRut"), QStringLiteral("222222222")},
              {QStringLiteral("ndTotNeto"), 1}});
    vt::db::Recordset rs, rs2;
    // The 2 asks for the two-table format, for which a second recordset is opened as well. Each
    // table reads its own, because printing the first runs its recordset to the end.
    ASSERT_TRUE(ArmarImpVentaNacDetallado(rs, 10, 1, 2, rs2));
    const auto campos = {"sTipoDoc", "nlNumDoc", "sRut", "sNombre", "ndTotNeto", "ndIVA", "ndRebaja65"};
    EXPECT_EQ(rows(rs, campos),
              texts({"Fact. |10|NULA| |0|0|0", "Fact. |11|22.222.222-2||1|0|0",
                     "Fact. |9|11.111.111-1|Cliente Uno|200|39|-10", "Fact. |12|11.111.111-1|Cliente Uno|100|19|-10",
                     "Nota Créd. |3|11.111.111-1|Cliente Uno|-50|-9|10",
                     "Nota Créd. Vale. |7|11.111.111-1|Cliente Uno|-40|-7|10"}));
    // The second part reads the same rows.
    EXPECT_EQ(rows(rs2, {"nlNumDoc"}).size(), 6);

    // A totalized month: a row numbered 0 prints "Totalizado"; voided rows keep their amounts.
    exec(nol(), QStringLiteral("UPDATE VentasFacturaNac SET nlNumDocTxt = '0' WHERE nlNumDocTxt = '11'"));
    ASSERT_TRUE(ArmarImpVentaNacTotalizado(rs, 10, 1, 1, rs2));
    const QStringList totalizadas = rows(rs, {"nlNumDoctxt", "sTipoDoc", "ndTotNeto"});
    // Document 10 is the voided one: it printed 0 in the detailed listing and keeps its 300 here.
    // It comes first as the earliest dated invoice.
    EXPECT_EQ(totalizadas.first(), QStringLiteral("10|Fact|300"));
    EXPECT_TRUE(totalizadas.contains(QStringLiteral("Totalizado|Fact|1")));
}

TEST_F(SalesPrint, ExportRowsAndTotalWidth)
{
    exec(nol(), QStringLiteral("INSERT INTO ReferenciaExp (nlNumItem, sNumRef, sNombre) VALUES (1, 'F0001', 'Sin "
                               "Rut'), (2, '76543210', 'Importador')"));
    // Gives each document the same shipping number, shipping date and amount, so differences
    // between the printed rows come only from type, reference and voiding.
    auto exp = [&](int tipo, int ref, const char* numero, bool nula) {
        month(QStringLiteral("VentasFacturaExp"), {{QStringLiteral("nbTipoDoc"), tipo},
                                                   {QStringLiteral("nlNumItemRefExp"), ref},
                                                   {QStringLiteral("nlNumDocTxt"), QLatin1String(numero)},
                                                   {QStringLiteral("dtFechaDoc"), QStringLiteral("2021-10-08")},
                                                   {QStringLiteral("bNula"), nula ? -1 : 0},
                                                   {QStringLiteral("sNumConocExp"), QStringLiteral("123")},
                                                   {QStringLiteral("dtConocExp"), QStringLiteral("2021-10-07")},
                                                   {QStringLiteral("ndMontoPesos"), 1000}});
    };
    exp(0, 1, "1", false);
    exp(2, 2, "2", false);
    exp(0, 2, "3", true);
    vt::db::Recordset rs;
    ASSERT_TRUE(ArmarImpVentaExpDetallado(rs, 10, 1));
    // Reference F0001 prints an empty tax number but keeps its name. The shipping number is padded
    // to 11 digits for the invoice and left blank for the credit note, whose amount turns
    // negative. The voided invoice keeps its place among the invoices, ahead of the credit note.
    EXPECT_EQ(rows(rs, {"nlNumDoc", "sRefExp", "sNombre", "sNumConocExp", "sConocExp", "ndTotDocumen"}),
              texts({"1||Sin Rut|00000000123|07/10/21|1000", "3|NULA| | | |0", "2|76543210|Importador| | |-1000"}));

    struct Case {
        float w, total;
    };
    for (const Case& c : {Case{3.0f, 2.7f}, Case{2.7f, 2.4f}}) {
        gAnchoColMontoVen = c.w;
        // Row and column 0 are spare, so 11 columns are needed to reach index 10, where the totals
        // geometry puts the total's width; the headings have it at index 8. In both cases the
        // total is 0.3 narrower than the amount column: 3.0 gives 2.7.
        MatrizLibro<CeldaTituloLibro> m(3, std::vector<CeldaTituloLibro>(11));
        TitulosColImpVenExp(m);
        EXPECT_FLOAT_EQ(m[1][8].Ancho, c.total);
        EXPECT_EQ(m[1][8].Texto, QStringLiteral("Total Docum."));
        GeometriaTotImpVenExp(m, 1);
        EXPECT_FLOAT_EQ(m[1][10].Ancho, c.total);
    }
}

TEST_F(SalesPrint, ReceiptAndReturnRows)
{
    receipt(100, 0);
    // Sale type 9 has no caption. The row has to stay in the listing with a blank type, not
    // disappear from it.
    month(QStringLiteral("VentasBoletas"), {{QStringLiteral("nbTipoVta"), 9},
                                            {QStringLiteral("dtFechaDoc"), QStringLiteral("2021-10-05")},
                                            {QStringLiteral("nlBoletaIni"), 1},
                                            {QStringLiteral("nlBoletaFin"), 2},
                                            {QStringLiteral("ndTotNeto"), 5}});
    vt::db::Recordset rs, rs2;
    ASSERT_TRUE(ArmarImpVentaBolDetallado(rs, 10, 1, 1, rs2));
    EXPECT_EQ(rows(rs, {"sTipoBol", "sDesde", "sHasta", "ndTotDocumen"}), texts({"Afectas|1001|1500|100", "|1|2|5"}));
    // With the one-table format the second recordset is not opened, so callers must not read it.
    EXPECT_FALSE(rs2.isOpen());

    // The flag also shifts the number: the valid return is 77 and the voided one 77 - 1 = 76. The
    // voided row is inserted second but listed first, by number, with its amounts at 0.
    for (int nula : {0, -1})
        month(QStringLiteral("VentasDevolucion"), {{QStringLiteral("niMesDev"), 1},
                                                   {QStringLiteral("bNula"), nula},
                                                   {QStringLiteral("dtFechaDoc"), QStringLiteral("2021-10-06")},
                                                   {QStringLiteral("nlNumBoleta"), 77 + nula},
                                                   {QStringLiteral("ndTotNeto"), 30},
                                                   {QStringLiteral("ndIVA"), 5.7}});
    ASSERT_TRUE(ArmarImpVentaDevDetallado(rs, 10, 1, 1, rs2));
    EXPECT_EQ(rows(rs, {"sTipoBol", "sDesde", "sHasta", "ndTNeto", "ndIVA"}),
              texts({"Superior 3 mes.|76|76|0|0", "Superior 3 mes.|77|77|30|5.7"}));
    // A voided return switches on no column.
    ASSERT_TRUE(SumarVtaDevMes(rs, 10, 1));
    // Two returns of 30 are stored, so a sum that took in the voided one would give 60.
    EXPECT_EQ(rs.value(QStringLiteral("ndTNeto")).toDouble(), 30);
}

TEST_F(SalesPrint, PagesOfTheBook)
{
    // 35 national documents with five amount columns: 3 pages of 17, twice over.
    for (int i = 0; i < 35; ++i)
        nacional({{QStringLiteral("ndTotNeto"), 100},
                  {QStringLiteral("ndTotExento"), 1},
                  {QStringLiteral("ndIVA"), 19},
                  {QStringLiteral("ndTotOtrosImpto"), 1},
                  {QStringLiteral("ndTotRecargo"), 1},
                  {QStringLiteral("ndTotDocumen"), 122}});
    receipt(100, 0);
    vt::db::Error err;
    auto suc = def->openRecordset(QStringLiteral("SELECT nlNumItem FROM Sucursales"), err);
    ASSERT_TRUE(err.ok());
    DisenoLibro d;
    ColumnasLibro c;
    std::vector<bool> marcas;
    double paginas = 0, filas = 0, sucursales = 0;
    ContarPaginasLibroVen(paginas, filas, sucursales, d, suc, 10, true, false, false, false, c, marcas);
    EXPECT_EQ(paginas, 6 + 1);
    EXPECT_EQ(sucursales, 1);
    // Rows are counted once each, 35 documents and 1 receipt, although the national ones are
    // printed in two tables and so count double in the pages.
    EXPECT_EQ(filas, 36);

    // A draft of several establishments adds the consolidated summaries; an official print has none.
    struct Case {
        double sucursales;
        int16_t paginasF29;
        bool borrador;
        double paginas;
    };
    // One establishment takes three pages plus those of gPaginasResumenF29: 3 + 2 = 5, or 3 + 1 =
    // 4. Three establishments take 15, and the draft adds one more set of 5 for the consolidated
    // summary, giving 20. With a single establishment the draft adds nothing.
    for (const Case& k : {Case{3, 2, true, 20}, Case{3, 2, false, 15}, Case{1, 2, true, 5}, Case{1, 1, true, 4}}) {
        gPaginasResumenF29 = k.paginasF29;
        double p = 0;
        PaginasResumenVen(p, k.sucursales, true, true, k.borrador);
        EXPECT_EQ(p, k.paginas) << k.sucursales << " " << k.paginasF29 << " " << k.borrador;
    }
}

TEST_F(SalesPrint, DriverBreaksPagesOnlyBeforeMore)
{
    nacional({{QStringLiteral("ndTotNeto"), 100}, {QStringLiteral("ndTotDocumen"), 119}});
    vt::print::ScopedScriptedPrinters printers;
    printers->add(QStringLiteral("HP"));
    vt::db::Error err;
    auto suc = def->openRecordset(QStringLiteral("SELECT nlNumItem FROM Sucursales"), err);
    // The print works on the establishment at the recordset's current row, so there has to be one.
    // Both passes below use the same recordset without rewinding it.
    ASSERT_FALSE(suc.eof());
    for (bool mas : {true, false}) {
        // The page is set up again on each pass so that the break recorded in the first is not
        // counted in the second, which expects none.
        setUpScriptedPage(*printers);
        int16_t impreso = 0, letra = 0;
        ColumnasLibro c;
        ImprimirLibroVentas(impreso, 10, suc, c, false, QStringLiteral("LIBRO DE VENTAS"), letra, mas, false);
        // `impreso` starts at 0 and turns to -1 once something has been printed.
        EXPECT_EQ(impreso, -1);
        // Only the national section has rows: a page break follows it only when more comes after.
        EXPECT_EQ(newPages(printers->fake), mas ? 1 : 0);
        // One flag for each section in the order 31 to 34; the national section is the first.
        EXPECT_EQ(gSeccionesConDatosVen, (std::array<bool, 4>{true, false, false, false}));
    }
}

} // namespace
} // namespace vt::test

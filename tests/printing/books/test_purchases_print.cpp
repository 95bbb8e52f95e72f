// The purchases book's print layout as data: the amount columns an establishment's month uses, the
// cells of one or two sets of pages, the page count of a job and the print order of the kinds.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/ScriptedPrinters.h"
#include "printing/books/ImpNolCom.h"
#include "session/PrintState.h"
#include "tests/books/purchases/PurchasesBookFixture.h"

namespace vt::test {
namespace {

// Checks how the purchases book is laid out and how many pages a print job takes, by running the
// layout functions directly and reading the cells, counts and rows they leave. Most tests store
// documents and accounts through the fixture, then call functions that hand results back through
// reference arguments. A ColumnasLibro carries state between those calls: the columns in use,
// their count and how far the first set of pages got. The globals gOrientacionImpresora and
// gAnchoColMonto are inputs too, so a test that depends on a particular value sets it before the
// call that reads it.
class PurchasesPrint : public PurchasesBookFixture {
protected:
    // The row-1 texts of one set of pages as the engine builds it: headings, then the detail
    // fields, then the totals layout (widths of the amount cells).
    struct Juego {
        // The lists count from 0 while the matrices count from 1, so matrix column 6, the first
        // amount, is position 5 here.
        QStringList titulos, campos;
        QList<float> anchos;
    };
    // Changes c: when the columns need two sets of pages, a second call with the same c returns
    // the second set. Only row 1 of each matrix is read.
    static Juego juego(ColumnasLibro& c, bool detallado = true)
    {
        DisenoLibro d;
        QString titulo;
        // Comes before dimensiona, which takes d, the layout that this call fills in.
        TituloLibroCom(titulo, d, false);
        MatricesLibro m;
        m.dimensiona(d);
        TitulosColImpCom(m.titulos, c, d.ColumnasTitulo);
        CamposDetImpCom(m.campos, c, detallado, d.ColumnasDetalle);
        SubtitulosColImpCom(m.titulosTotales, d.FilasTotal, c, d.ColumnasTotal);
        Juego j;
        for (int col = 1; col <= 10; ++col) {
            j.titulos << m.titulos[1][col].Texto;
            j.campos << m.campos[1][col].Campo;
            j.anchos << m.titulosTotales[1][col].Ancho;
        }
        return j;
    }
    // Builds the column state by hand, without documents: con({1, 3, 4, 5, 7}) raises those five
    // flags and sets Cantidad to 5. Cantidad is the length of the list, so an index given twice
    // would count twice.
    static ColumnasLibro con(std::initializer_list<int> indices)
    {
        ColumnasLibro c;
        for (int i : indices)
            c.ConDatos[static_cast<std::size_t>(i)] = true;
        c.Cantidad = static_cast<int16_t>(indices.size());
        return c;
    }
    // The keys of montos are column names of the stored document. A test that needs a voided
    // document or the new document's key calls addDoc itself.
    void doc(int sucursal, std::map<QString, double> montos, int tipoDoc = 0)
    {
        Doc d;
        d.sucursal = sucursal;
        d.tipoDoc = tipoDoc;
        d.montos = std::move(montos);
        addDoc(d);
    }
};

// The literals hold characters such as "º" and "é", which take two bytes in UTF-8; read as
// Latin-1, each would become two characters and no comparison would match.
QStringList texts(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l)
        out << QString::fromUtf8(s);
    return out;
}

// Four optional columns fit beside "Total Doc." in the ten cells, after five fixed ones. A fifth
// opens a second set that repeats the fixed cells and the total: with {1, 3, 4, 5, 7}, "Anticipos"
// moves there.
TEST_F(PurchasesPrint, SetsOfPagesByColumnsInUse)
{
    struct Case {
        const char* what;
        // Refers to the array behind its braces, which lives as long as cases because Case is an
        // aggregate. With a constructor taking the list, it would dangle.
        std::initializer_list<int> columnas;
        int16_t tipo;
        QStringList primero, segundo;
    };
    const Case cases[] = {
        {"none", {}, 1, texts({"Nº", "Tipo", "Nº Doc", "Fecha", "Rut", "Total Doc.", "", "", "", ""}), {}},
        {"four",
         {1, 2, 3, 4},
         1,
         texts({"Nº", "Tipo", "Nº Doc", "Fecha", "Rut", "Neto", "Exento", "IVA", "IVA Irrecuperable", "Total Doc."}),
         {}},
        {"five",
         {1, 3, 4, 5, 7},
         2,
         texts({"Nº", "Tipo", "Nº Doc", "Fecha", "Rut", "Neto", "IVA", "IVA Irrecuperable", "IVA Retenido",
                "Total Doc."}),
         texts({"Nº", "Tipo", "Nº Doc", "Fecha", "Rut", "Anticipos", "Total Doc.", "", "", ""})},
        {"six",
         {1, 2, 3, 4, 5, 6},
         2,
         texts({"Nº", "Tipo", "Nº Doc", "Fecha", "Rut", "Neto", "Exento", "IVA", "IVA Irrecuperable", "Total Doc."}),
         texts({"Nº", "Tipo", "Nº Doc", "Fecha", "Rut", "IVA Retenido", "Otros Imptos.", "Total Doc.", "", ""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnasLibro col = con(c.columnas);
        int16_t tipo = 0;
        // The format follows from the count alone: 0 and 4 columns give 1, while 5 and 6 give 2.
        TipoFormatoImpCom(tipo, col.Cantidad);
        EXPECT_EQ(tipo, c.tipo);
        const Juego uno = juego(col);
        EXPECT_EQ(uno.titulos, c.primero);
        // Fields follow the headings; the totals row gives each amount cell the column width.
        const int montos = static_cast<int>(c.primero.indexOf(QStringLiteral("Total Doc.")));
        EXPECT_EQ(uno.campos[montos], QStringLiteral("ndTotDocumen"));
        // With no optional column the total sits at position 5, so that cell alone has a width and
        // 6 to 9 must be 0; with four it sits at 9 and all five have one.
        for (int k = 5; k < 10; ++k)
            EXPECT_EQ(uno.anchos[k], k <= montos ? gAnchoColMonto : 0.0f) << k;
        if (c.tipo == 2) {
            // Must reuse col after the first call, since a fresh state would give the first set
            // again.
            const Juego dos = juego(col);
            EXPECT_EQ(dos.titulos, c.segundo);
            EXPECT_EQ(dos.campos[5], c.segundo[5] == QStringLiteral("Anticipos") ? QStringLiteral("ndTotAnticipos")
                                                                                 : QStringLiteral("ndTotIVARetenido"));
            // A count of columns, not an index: in the "five" case the fourth column printed has
            // index 5.
            EXPECT_EQ(col.PrimerJuego, 4);
        }
    }
}

TEST_F(PurchasesPrint, DetailCellsByEntryModeAndPageSize)
{
    ColumnasLibro c = con({1});
    DisenoLibro d;
    QString titulo;
    TituloLibroCom(titulo, d, false);
    MatricesLibro m;
    m.dimensiona(d);
    CamposDetImpCom(m.campos, c, true, 10);
    EXPECT_EQ(m.campos[1][3].Campo, QStringLiteral("nlNumDoc"));
    EXPECT_EQ(m.campos[1][3].Formato, QStringLiteral("00000000000"));
    EXPECT_EQ(m.campos[1][4].Formato, QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(m.campos[2][5].Campo, QStringLiteral("sNombre"));
    EXPECT_EQ(m.campos[1][6].Suma, -1);
    // The state is built anew, but m still holds the cells of the call above. The name found in
    // row 2 there must be gone afterwards, so the call has to clear cells it no longer uses.
    c = con({1});
    CamposDetImpCom(m.campos, c, false, 10);
    EXPECT_EQ(m.campos[1][3].Campo, QStringLiteral("sNumDoc"));
    EXPECT_EQ(m.campos[1][3].Alineacion, 3);
    EXPECT_EQ(m.campos[1][5].Campo, QStringLiteral("sNombre"));
    EXPECT_TRUE(m.campos[2][5].Campo.isEmpty());

    struct Case {
        int16_t orientacion;
        bool borrador;
        int16_t filas;
    };
    // A draft gains a row in orientation 1 (17 to 18) and loses one in orientation 2 (10 to 9), so
    // no single offset links the two prints.
    for (const Case& k : {Case{1, false, 17}, Case{1, true, 18}, Case{2, false, 10}, Case{2, true, 9}}) {
        gOrientacionImpresora = k.orientacion;
        TituloLibroCom(titulo, d, k.borrador);
        EXPECT_EQ(d.FilasPorPagina, k.filas) << k.orientacion << k.borrador;
    }
    EXPECT_EQ(titulo, QStringLiteral("LIBRO DE COMPRAS"));
}

TEST_F(PurchasesPrint, ColumnsOfTheMonthAndWideTotal)
{
    establishment(1, QStringLiteral("EMP"), 0);
    doc(1, {{QStringLiteral("ndIVAIrrecuperable"), 19}, {QStringLiteral("ndTotDocumen"), 19}});
    doc(1, {{QStringLiteral("ndTotIvaRetenido"), 5}, {QStringLiteral("ndTotDocumen"), 123456}});
    // A voided document counts in no sum.
    Doc nula;
    // If it were counted, column 1 would be switched on and the total would be 124,475.
    nula.nula = true;
    nula.montos = {{QStringLiteral("ndTotNeto"), 1000}, {QStringLiteral("ndTotDocumen"), 1000}};
    addDoc(nula);
    vt::print::ScopedScriptedPrinters printers;
    printers->fake.setFont({QStringLiteral("Arial"), 15}); // 150 twips a character
    // Both arguments start with values the call must overwrite: columns 1 and 2 have no amounts
    // this month, and 7 is neither of the switch's expected results. Cantidad is 2 before and
    // after, so the flags are what show the change.
    ColumnasLibro c = con({1, 2});
    int16_t letraChica = 7;
    ImprimirTotalesCom(10, 1, c, letraChica); // "123,475": 1050 twips, 2.05 cm
    EXPECT_EQ(c.Cantidad, 2);
    EXPECT_FALSE(c.ConDatos[1]);
    EXPECT_TRUE(c.ConDatos[4]);
    EXPECT_TRUE(c.ConDatos[5]);
    EXPECT_EQ(letraChica, 0);
    // Just under the 2.05 cm the total needs, so the same month now turns the small type on.
    gAnchoColMonto = 2.0f;
    ImprimirTotalesCom(10, 1, c, letraChica);
    EXPECT_EQ(letraChica, -1);
    // An establishment without documents: nothing switched on, the switch as it was.
    ImprimirTotalesCom(10, 2, c, letraChica);
    // The state still held two columns from the call before, so the count is reset even when there
    // is nothing to add up.
    EXPECT_EQ(c.Cantidad, 0);
    EXPECT_EQ(letraChica, -1);
}

TEST_F(PurchasesPrint, PagesOfAJob)
{
    establishment(1, QStringLiteral("EMP"), 0);
    establishment(3, QStringLiteral("S3"), 0);
    establishment(4, QStringLiteral("S4"), 0);
    // One document more than the 19 passed to the count below, so establishment 3 takes 2 pages.
    // Establishment 1 takes 2 for its single document, one in each set, which makes the 4
    // expected. Establishment 4 has no documents and adds nothing.
    for (int i = 0; i < 20; ++i)
        doc(3, {{QStringLiteral("ndTotNeto"), 100}, {QStringLiteral("ndTotDocumen"), 100}});
    // Five columns in establishment 1: its book prints on two sets of pages.
    doc(1, {{QStringLiteral("ndTotNeto"), 1},
            {QStringLiteral("ndTotExento"), 1},
            {QStringLiteral("ndIVA"), 1},
            {QStringLiteral("ndIVAIrrecuperable"), 1},
            {QStringLiteral("ndTotAnticipos"), 1},
            {QStringLiteral("ndTotDocumen"), 5}});
    struct Case {
        const char* what;
        bool libro, resumen, centra, borrador;
        double paginas;
    };
    const Case cases[] = {
        {"book: 2 pages of 20, 1 twice over", true, false, false, true, 4},
        {"summaries: one each and the consolidated", false, true, false, true, 3},
        {"posting: its heading page, each and the consolidated", false, false, true, true, 3},
        {"an official print has no consolidated pages, as it prints none", false, true, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vt::db::Error err;
        // Opened again for each case, so that every count starts from the first establishment.
        auto suc =
            defl().openRecordset(QStringLiteral("SELECT nlNumItem FROM Sucursales ORDER BY nlNumItem DESC"), err);
        ASSERT_TRUE(err.ok());
        // Marks are indexed by establishment number, and two entries are too few for number 4,
        // which comes first. The vector must grow to five, and the smaller numbers that follow
        // must neither shrink it nor clear a mark.
        std::vector<bool> marcas{true, true};
        double paginas = 0, documentos = 0, sucursales = 0;
        ColumnasLibro col;
        ImprimirTotalesSucursalesCom(paginas, documentos, sucursales, suc, 10, 19, c.libro, c.resumen, c.centra,
                                     c.borrador, col, marcas);
        EXPECT_EQ(paginas, c.paginas);
        // Documents are counted only when the book itself is printed; summaries and posting pages
        // leave the figure at 0.
        EXPECT_EQ(documentos, c.libro ? 21 : 0);
        EXPECT_EQ(sucursales, 2);
        // Establishments come 4, 3, 1: every one keeps its mark.
        EXPECT_EQ(marcas, (std::vector<bool>{true, true, false, true, false}));
    }
}

// With purchase accounts (type 1) in the chart, the lines of each establishment's and of the
// consolidation's accounts with movement are N + 7 per purchase kind; the posting pages print no
// accounts, so they add no pages for them.
TEST_F(PurchasesPrint, AccountLinesAndTheirPostingPages)
{
    establishment(1, QStringLiteral("EMP"), 0);
    establishment(3, QStringLiteral("S3"), 0);
    // Twelve accounts of kind 1 and one of kind 3.
    QList<int> cuentas;
    for (int i = 0; i < 13; ++i) {
        // The numbers run from 6100 to 6112. Positions 0 to 11 of cuentas are of kind 1 and
        // position 12 is of kind 3, which the lines below rely on.
        exec(defl(),
             QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, bImportado, "
                            "bBoletasDev, nEstado) VALUES (?, ?, 1, ?, 1, 0, 0, 1)"),
             {QStringLiteral("61%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Cuenta %1").arg(i),
              i < 12 ? 1 : 3});
        // Reads back the key of the row just inserted, so it has to stay directly after the
        // insert.
        cuentas << scalar(defl(), QStringLiteral("SELECT Max(nlNumItem) FROM Cuentas")).toInt();
    }
    auto linea = [this](int documento, int cuenta, int tipoCta) {
        exec(nol(),
             QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, nbTipoMonto, nbTipoCta, "
                            "ndMonto) VALUES (?, ?, 0, ?, 10)"),
             {documento, cuenta, tipoCta});
    };
    // Establishment 1: ten kind-1 accounts and the kind-3 one; establishment 3: the other two
    // kind-1 accounts, and a voided document whose account does not count.
    Doc d1;
    const int doc1 = addDoc(d1);
    for (int i = 0; i < 10; ++i)
        linea(doc1, cuentas[i], 1);
    linea(doc1, cuentas[12], 3);
    // Counted as an account, it would add 1 + 7 lines for kind 2 and make establishment 1 come to
    // 33 instead of 25.
    linea(doc1, -1, 2); // an amount without account
    Doc d3;
    d3.sucursal = 3;
    const int doc3 = addDoc(d3);
    linea(doc3, cuentas[10], 1);
    // Copied once the establishment is set, so it belongs to 3 as well; its account would
    // otherwise turn that count from 8 into 9.
    Doc nula = d3;
    nula.nula = true;
    linea(addDoc(nula), cuentas[11], 1);

    struct Lineas {
        int16_t alcance;
        int32_t sucursal;
        double lineas;
    };
    // The consolidation is not the sum of the establishments: the 7 extra lines come once per
    // kind, giving 26 rather than 25 + 8. An establishment without movement gives 0, not 7.
    for (const Lineas& c :
         {Lineas{1, 1, (10 + 7) + (1 + 7)}, Lineas{1, 3, 1 + 7}, Lineas{0, 0, (11 + 7) + (1 + 7)}, Lineas{1, 4, 0}}) {
        double lineas = -1;
        ContarLineasCtasImpCom(lineas, c.alcance, 10, c.sucursal);
        EXPECT_EQ(lineas, c.lineas) << c.alcance << "/" << c.sucursal;
    }

    struct Case {
        const char* what;
        bool conSucursal3;
        double paginas, sucursales;
    };
    // Three is one page for each establishment plus the consolidation. Establishment 1's 25 lines
    // would fill a page of their own under PaginasCtasImpCom, so counting them would exceed it.
    const Case cases[] = {
        {"two establishments and the consolidation", true, 3, 2},
        {"one establishment adds no consolidated pages", false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The deletion lasts for the rest of the test, so the case without establishment 3 must
        // stay last.
        if (!c.conSucursal3)
            exec(nol(), QStringLiteral("DELETE FROM FacturaCompras WHERE nlNumItemSuc = 3"));
        vt::db::Error err;
        auto suc = defl().openRecordset(QStringLiteral("SELECT nlNumItem FROM Sucursales ORDER BY nlNumItem"), err);
        ASSERT_TRUE(err.ok());
        std::vector<bool> marcas;
        double paginas = 0, documentos = 0, sucursales = 0;
        ColumnasLibro col;
        ImprimirTotalesSucursalesCom(paginas, documentos, sucursales, suc, 10, 19, false, false, true, true, col,
                                     marcas);
        EXPECT_EQ(paginas, c.paginas);
        EXPECT_EQ(sucursales, c.sucursales);
    }
}

TEST(PurchasesPrintRules, AccountPagesAndMonthsBack)
{
    // The first 8 lines need no extra page, and each further 23, even if incomplete, take one: 31
    // lines leave 23 over, hence 1 page, and 32 leave 24, hence 2.
    const std::pair<double, double> paginas[] = {{0, 0}, {8, 0}, {9, 1}, {31, 1}, {32, 2}, {54, 2}, {55, 3}};
    for (const auto& [lineas, esperadas] : paginas) {
        double p = -1;
        PaginasCtasImpCom(p, lineas);
        EXPECT_EQ(p, esperadas) << lineas;
    }
    struct Case {
        int16_t mes, anio, atras, mesEsperado, anioEsperado;
    };
    // Going back 3 from February gives -1, which becomes month 11 of the year before; 12 back from
    // December gives 0, which becomes month 12. Steps of 0 and 13 are out of range and leave both
    // results as they were, so a caller must set them beforehand.
    for (const Case& c : {Case{2, 2021, 3, 11, 2020}, Case{5, 2021, 4, 1, 2021}, Case{12, 2021, 12, 12, 2020},
                          Case{2, 2021, 0, -1, -1}, Case{2, 2021, 13, -1, -1}}) {
        int16_t mes = -1, anio = -1;
        RestarMesesImpCom(mes, anio, c.mes, c.anio, c.atras);
        EXPECT_EQ(mes, c.mesEsperado) << c.mes << "-" << c.atras;
        EXPECT_EQ(anio, c.anioEsperado) << c.mes << "-" << c.atras;
    }
}

TEST_F(PurchasesPrint, PrintOrderOfTheKinds)
{
    // Empties the book's rows, so that what is read below is the stale row inserted next and
    // whatever the two loads write.
    exec(defl(), QStringLiteral("DELETE FROM OrdenImpresion WHERE nbLibro = 2"));
    // A stale text of its own key is replaced, not duplicated.
    exec(defl(), QStringLiteral("INSERT INTO OrdenImpresion (nbLibro, nbTipoDoc, nbOrdenImp, nbTipoOrigen, "
                                "sDescripImpre) VALUES (2, 6, 1, 30, 'x')"));
    ASSERT_TRUE(CargarTiposDocImpCom());
    // The second load must find its own rows and add none, leaving 11 in all.
    ASSERT_TRUE(CargarTiposDocImpCom());
    vt::db::Error err;
    auto rs = defl().openRecordset(QStringLiteral("SELECT nbTipoDoc, nbTipoOrigen, sDescripImpre FROM OrdenImpresion "
                                                  "WHERE nbLibro = 2 ORDER BY nbOrdenImp"),
                                   err);
    QStringList filas;
    for (; !rs.eof(); rs.moveNext())
        filas
            << QStringLiteral("%1/%2/%3").arg(rs.value(0).toInt()).arg(rs.value(1).toInt()).arg(rs.value(2).toString());
    // Kind and origin together identify a row, as kinds 0 and 4 appear under both 30 and 31. The
    // stale 6/30 row had order 1 and now comes ninth, so its order was replaced along with its
    // text.
    EXPECT_EQ(filas, texts({"0/30/Fact", "3/30/Fact. Comp", "4/30/Otros", "0/31/Fact", "4/31/Otros", "1/30/Nota Déb",
                            "2/30/Nota Créd", "5/30/Fact. Exen", "6/30/Nota Créd. F Comp", "7/30/Nota Déb. F Comp",
                            "9/30/Fact. Inicio"}));
}

} // namespace
} // namespace vt::test

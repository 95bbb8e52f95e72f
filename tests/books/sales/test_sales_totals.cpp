// Sums of a month of the sales book: both national sides, exports, receipts and returns, the
// row counts and the month summary with its posting amounts, over one fixture month.

#include "books/sales/ListadosVentas.h"
#include "books/sales/TotalesVentas.h"
#include "platform/db/Recordset.h"
#include "session/SalesState.h"
#include "shell/BookMonths.h"
#include "tests/books/sales/SalesFixture.h"

namespace {

// Seeds four sales tables with rows whose amounts can be told apart in a total, then checks the
// summing functions against figures worked out by hand. SetUp writes one set of rows through the
// brace-list helpers. Each test picks a period with setPeriod where the period matters, calls the
// functions and compares their results. Because the tests share these rows, changing one amount
// moves the expected figures in several of them. The month summary also leaves its posting amounts
// in the global gTotalesVentas, which is read after the call.
class SalesTotalsTest : public vt::test::SalesFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below go through the fixture it
        // prepares.
        SalesFixture::SetUp();
        // Charge side: an invoice with every column, a debit note of activity 2 fully withheld.
        nacional({{"ndTotNeto", 1000},
                  {"ndTotExento", 200},
                  {"ndIVA", 190},
                  {"ndIVARetenido", 0},
                  {"ndImpto_c113", 10},
                  {"ndBase_c522", 100},
                  {"ndImpto_c522", 15},
                  {"ndvariable752", 7},
                  {"ndTotOtrosImpto", 32},
                  {"nd12Harina", 12},
                  {"nd5Carne", 5},
                  {"ndTotRecargo", 17},
                  {"ndRebaja65", 30},
                  {"ndIVAIrrecuperable", 0},
                  {"nlNumDocTxt", "1"}});
        // The withheld VAT equals the VAT, so this note adds 100 to the net but 19 - 19 = 0 to the
        // VAT of the charge side.
        nacional({{"nbTipoDoc", 1}, {"nbActiv", 2}, {"ndTotNeto", 100}, {"ndIVA", 19}, {"ndIVARetenido", 19}});
        // Credit side: a credit note and a credit note against vouchers (type 6).
        nacional({{"nbTipoDoc", 2},
                  {"ndTotNeto", 300},
                  {"ndTotExento", 50},
                  {"ndIVA", 57},
                  {"ndImpto_c113", 3},
                  {"ndvariable752", 2},
                  {"ndTotOtrosImpto", 5},
                  {"nd12Harina", 4},
                  {"ndTotRecargo", 4},
                  {"ndRebaja65", 10},
                  {"ndIVAIrrecuperable", 5}});
        nacional({{"nbTipoDoc", 6}, {"ndTotNeto", 100}, {"ndIVA", 19}});
        // In no side: a void invoice, one of state 3; another establishment's invoice.
        nacional({{"bNula", -1}, {"ndTotNeto", 5000}, {"ndIVA", 950}});
        nacional({{"nEstadoFact", 3}, {"ndTotNeto", 7000}, {"ndIVA", 1330}});
        // Counted only when the scope is the whole company, where it lifts the charge net from
        // 1100 to 3100.
        nacional({{"nlNumItemSuc", 2}, {"ndTotNeto", 2000}, {"ndIVA", 380}});

        const QString b = QStringLiteral("VentasBoletas");
        // In receipts ndTotNeto holds the gross amount: the net expected from this row is 1190 -
        // 190 = 1000. The rows of types 1 and 3 add 500 and 200 in the same way, giving the 1700
        // of the tests.
        month(b, {{"nbTipoVta", 0},
                  {"ndTotNeto", 1190},
                  {"ndIVA", 190},
                  {"ndImpto_c146", 8},
                  {"ndvariable752", 4},
                  {"ndTotOtrosImpto", 12}});
        month(b, {{"nbTipoVta", 1}, {"ndTotNeto", 595}, {"ndIVA", 95}});
        month(b, {{"nbTipoVta", 2}, {"ndTotExento", 300}});
        // The only receipt of type 3. Its net of 200 and VAT of 38 are what the voucher sums pick
        // out from the rest.
        month(b, {{"nbTipoVta", 3}, {"ndTotNeto", 238}, {"ndIVA", 38}});
        // The void receipt carries amounts ten times larger or more, so a sum that let it in would
        // miss its expected figure by a wide margin.
        month(b, {{"nbTipoVta", 0},
                  {"bNula", -1},
                  {"ndTotNeto", 11900},
                  {"ndIVA", 1900},
                  {"ndImpto_c146", 100},
                  {"ndTotOtrosImpto", 100}});
        // An exempt 1000 at establishment 2 separates the two scopes: 300 for establishment 1,
        // 1300 for the company.
        month(b, {{"nlNumItemSuc", 2}, {"nbTipoVta", 2}, {"ndTotExento", 1000}});

        const QString d = QStringLiteral("VentasDevolucion");
        // Returns are gross like receipts, so this one has a net of 119 - 19 = 100. niMesDev is
        // the class by which SumaDevolucionesTipo filters.
        month(d, {{"niMesDev", 0}, {"ndTotNeto", 119}, {"ndIVA", 19}, {"ndImpto_c146", 2}, {"ndTotOtrosImpto", 2}});
        // Here the VAT sits in the irrecoverable column with ndIVA at 0, and it still comes off
        // the gross: 119 - 0 - 19 = 100.
        month(d, {{"niMesDev", 1}, {"ndTotNeto", 119}, {"ndIVA", 0}, {"ndIvaIrrecuperable", 19}});
        month(d, {{"niMesDev", 2}, {"ndTotExento", 60}});
        month(d, {{"niMesDev", 0},
                  {"bNula", -1},
                  {"ndTotNeto", 1190},
                  {"ndIVA", 190},
                  {"ndImpto_c146", 50},
                  {"ndTotOtrosImpto", 50}});

        const QString x = QStringLiteral("VentasFacturaExp");
        // Types 0 and 1 add up to 5000 + 700 = 5700, while type 2 is totalled apart as 800. The
        // activities differ so that a filter on activity 2 leaves just the 700.
        month(x, {{"nbTipoDoc", 0}, {"nbActiv", 1}, {"ndMontoPesos", 5000}});
        month(x, {{"nbTipoDoc", 1}, {"nbActiv", 2}, {"ndMontoPesos", 700}});
        month(x, {{"nbTipoDoc", 2}, {"nbActiv", 1}, {"ndMontoPesos", 800}});
        month(x, {{"nbTipoDoc", 0}, {"bNula", -1}, {"ndMontoPesos", 9999}});
    }

    // Brace lists of pairs from char literals.
    qlonglong nacional(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        // The qualified name is needed: this overload hides the base one, so an unqualified call
        // would not find the version that takes a map.
        return SalesFixture::nacional(map(values));
    }
    qlonglong month(const QString& table, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        return SalesFixture::month(table, map(values));
    }
    // Keys must be the column names exactly as spelled in each table. A name given twice keeps its
    // last value, and the map sorts by key, so the order in the braces is lost.
    static QVariantMap map(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        QVariantMap m;
        for (const auto& [k, v] : values)
            m.insert(QString::fromLatin1(k), v);
        return m;
    }
};

TEST_F(SalesTotalsTest, MonthSummaryAndPostingByPeriod)
{
    // The other 22 figures and all the postings are the same in the three periods. Only the 752
    // tax depends on the period: 0 in 201409, then 7 + 4 - 2 = 9 from invoices, receipts, credit
    // note.
    struct Caso {
        int periodo;
        double impto752;
    };
    for (const Caso& c : {Caso{201409, 0}, Caso{201410, 9}, Caso{201502, 9}}) {
        SCOPED_TRACE(c.periodo);
        setPeriod(c.periodo / 100, c.periodo % 100);
        ResumenVentasMes s;
        s.ndNetoFacturas = 12345; // whatever the caller held is replaced
        // A leftover amount in the global must not survive: the posting list below expects 0 in
        // this column.
        gTotalesVentas.ndIvaIrrecHaber = 77;
        // False means success here, the reverse of the Suma functions, which return true when they
        // succeed.
        EXPECT_FALSE(TotalesLibroVentas(1, 10, 1, s));
        const double figuras[] = {s.ndNetoFacturas,
                                  s.ndNetoBoletas,
                                  s.ndExento,
                                  s.ndExportaciones,
                                  s.ndNetoNotasCredito,
                                  s.ndNetoDevoluciones,
                                  s.ndExentoDevoluciones,
                                  s.ndExportNotasCredito,
                                  s.ndIvaFacturas,
                                  s.ndIvaBoletas,
                                  s.ndImpto522,
                                  s.ndImpto526,
                                  s.ndImpto113,
                                  s.ndImpto577,
                                  s.ndImpto32,
                                  s.ndImpto150,
                                  s.ndImpto146,
                                  s.ndHarina12,
                                  s.ndCarne5,
                                  s.ndCredito65,
                                  s.ndIvaIrrecFacturas,
                                  s.ndIvaIrrecBoletas,
                                  s.ndImpto752};
        // Taxes are charges less credits, in the order of the list above. Invoice VAT is 190 + 19
        // - 19 - 57 - 19 = 114 and receipt VAT is 323 - 19 = 304. The 65 credit is reversed, 10 -
        // 30 = -20, and irrecoverable VAT is negative because it comes only from the credit note
        // and the return.
        const double esperadas[] = {1100, 1700, 500, 5700, 400, 200, 110, 800, 114, 304, 15,        0,
                                    7,    0,    0,   0,    6,   8,   5,   -20, -5,  -19, c.impto752};
        for (size_t i = 0; i < std::size(esperadas); ++i)
            EXPECT_EQ(figuras[i], esperadas[i]) << "field " << i + 1;

        const CentralizacionVentas& t = gTotalesVentas;
        EXPECT_EQ(t.nFiltroSuc, 1);
        const double asientos[] = {
            t.ndClientesDebe,     t.ndClientesHaber,   t.ndCredEspDebe,     t.ndCredEspHaber,      t.ndIvaIrrecDebe,
            t.ndIvaIrrecHaber,    t.ndIngresosHaber,   t.ndIngresosDebe,    t.ndIvaDebFiscalHaber, t.ndIvaDebFiscalDebe,
            t.ndOtrosImptosHaber, t.ndOtrosImptosDebe, t.ndRetRecargoHaber, t.ndRetRecargoDebe};
        // Each pair puts its amount on one side and 0 on the other. Income is 1100 + 1700 + 500 +
        // 5700 - 400 - 200 - 110 - 800 = 7490, VAT is 114 + 304 = 418, and the negative
        // irrecoverable VAT of 5 + 19 becomes a debit of 24.
        const double esperados[] = {7914, 0, 20, 0, 24, 0, 7490, 0, 418, 0, 28, 0, 13, 0};
        for (size_t i = 0; i < std::size(esperados); ++i)
            EXPECT_EQ(asientos[i], esperados[i]) << "posting " << i + 1;
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SalesTotalsTest, SidesScopesAndActivities)
{
    setPeriod(2014, 10);
    RegVtaNac a;
    // The sums fill amounts only, so a text field already in the caller's record must come through
    // unchanged.
    a.sRut = QStringLiteral("kept");
    ASSERT_TRUE(SumaVtaNacCargos(1, 10, 1, -1, a));
    EXPECT_EQ(a.sRut, QStringLiteral("kept"));
    EXPECT_EQ(a.ndTotNeto, 1100);
    EXPECT_EQ(a.ndIVA, 190); // VAT less withheld VAT
    EXPECT_EQ(a.ndImpto_c146, 8);
    // 7 from the invoice plus 4 from the receipts: the charge side also takes in the receipts'
    // other taxes.
    EXPECT_EQ(a.ndvariable752, 11);
    // Activity filters the documents, never the receipts' other taxes.
    ASSERT_TRUE(SumaVtaNacCargos(1, 10, 1, 2, a));
    // The same record is reused without clearing. Getting 100 rather than 1200 shows that each
    // call replaces the earlier totals.
    EXPECT_EQ(a.ndTotNeto, 100);
    EXPECT_EQ(a.ndImpto_c146, 8);
    // Scope 0 is the company; any other value filters.
    ASSERT_TRUE(SumaVtaNacCargos(0, 10, 99, -1, a));
    EXPECT_EQ(a.ndTotNeto, 3100);
    ASSERT_TRUE(SumaVtaNacCargos(-1, 10, 1, -1, a));
    EXPECT_EQ(a.ndTotNeto, 1100);

    // Type 6 sits on the credit side alone; void returns add nothing.
    RegVtaNac b;
    ASSERT_TRUE(SumaVtaNacAbonos(1, 10, 1, -1, b));
    EXPECT_EQ(b.ndTotNeto, 400);
    EXPECT_EQ(b.ndIVA, 76);
    EXPECT_EQ(b.ndImpto_c146, 2);

    double x = -1, nc = -1, facturas = -1;
    ASSERT_TRUE(SumaVtaExpMes(1, 10, 1, -1, x, nc, facturas));
    EXPECT_EQ(x, 5700);
    EXPECT_EQ(nc, 800);
    // The third result counts documents and is not an amount: the debit note, the credit note and
    // the void invoice are left out, leaving one.
    EXPECT_EQ(facturas, 1);
    ASSERT_TRUE(SumaVtaExpMes(1, 10, 1, 2, x, nc, facturas));
    EXPECT_EQ(x, 700);
    EXPECT_EQ(nc, 0);
    ASSERT_TRUE(SumaVtaExpMes(1, 9, 1, -1, x, nc, facturas));
    EXPECT_EQ(x + nc + facturas, 0);
}

TEST_F(SalesTotalsTest, ReceiptsAndReturnsByPeriod)
{
    struct Caso {
        int periodo;
        bool sinVcpme;
        double fila[17];
    };
    // The voucher receipt appears apart, as 200 and 38, only in 201502. The variant without
    // vouchers then drops it from the receipt totals, 1700 - 200 = 1500 and 323 - 38 = 285. In the
    // earlier periods shown it stays inside them.
    const Caso casos[] = {
        {201409, false, {300, 1700, 323, 12, 0, 100, 19, 2, 0, 100, 0, 0, 60, 0, 0, 0, 0}},
        {201409, true, {300, 1700, 323, 12, 0, 100, 19, 2, 0, 100, 0, 0, 60, 0, 0, 0, 0}},
        {201410, false, {300, 1700, 323, 12, 0, 100, 19, 2, 0, 100, 0, 0, 60, 4, 0, 0, 0}},
        {201502, false, {300, 1700, 323, 12, 0, 100, 19, 2, 0, 100, 0, 0, 60, 4, 200, 38, 0}},
        {201502, true, {300, 1500, 285, 12, 0, 100, 19, 2, 0, 100, 0, 0, 60, 4, 200, 38, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.periodo) + (c.sinVcpme ? " without vouchers" : ""));
        setPeriod(c.periodo / 100, c.periodo % 100);
        SumasBoletasDevol s;
        ASSERT_TRUE(c.sinVcpme ? SumaBoletasDevolSinVCPME(1, 10, 1, s) : SumaBoletasDevol(1, 10, 1, s));
        // The rows of casos follow the declaration order of SumasBoletasDevol starting at
        // ndBolMonExe. Moving or inserting a field there means reordering these numbers too.
        const double* f = &s.ndBolMonExe;
        for (int i = 0; i < 17; ++i)
            EXPECT_EQ(f[i], c.fila[i]) << "field " << i + 1;
    }
    // Only scope 1 filters these two; the smaller sums filter on any scope but 0.
    SumasBoletasDevol todas;
    ASSERT_TRUE(SumaBoletasDevol(-1, 10, 1, todas));
    EXPECT_EQ(todas.ndBolMonExe, 1300);
    SumasBoletas r;
    ASSERT_TRUE(SumaBoletasMes(-1, 10, 1, r));
    EXPECT_EQ(r.ndSumExento, 300);
    EXPECT_EQ(r.ndSumNeto, 1700);

    // Vouchers alone from 201410; every receipt before.
    setPeriod(2014, 10);
    SumasBoletas v;
    ASSERT_TRUE(SumaBoletasVCPME(1, 10, 1, v));
    EXPECT_EQ(v.ndSumIva, 38);
    setPeriod(2014, 9);
    ASSERT_TRUE(SumaBoletasVCPME(1, 10, 1, v));
    // Before 201410 the same call covers types 0, 1 and 3 together: 190 + 95 + 38 = 323.
    EXPECT_EQ(v.ndSumIva, 323);

    struct Clase {
        int16_t clase;
        double exento, neto, iva, irrec, afecto;
    };
    // Class -1 takes in the three others, so its row is their sum: net 100 + 100 + 0 = 200 and
    // ndSumAfecto 81 + 100 + 0 = 181.
    for (const Clase& k : {Clase{-1, 60, 200, 19, 19, 181}, Clase{0, 0, 100, 19, 0, 81}, Clase{1, 0, 100, 0, 19, 100},
                           Clase{2, 60, 0, 0, 0, 0}}) {
        SumasBoletas d;
        d.ndSumOtrosImptos = 5; // not touched by the returns
        ASSERT_TRUE(SumaDevolucionesTipo(1, 10, 1, k.clase, d));
        EXPECT_EQ(d.ndSumExento, k.exento) << k.clase;
        EXPECT_EQ(d.ndSumNeto, k.neto) << k.clase;
        EXPECT_EQ(d.ndSumIva, k.iva) << k.clase;
        EXPECT_EQ(d.ndSumIvaIrrec, k.irrec) << k.clase;
        EXPECT_EQ(d.ndSumAfecto, k.afecto) << k.clase;
        EXPECT_EQ(d.ndSumOtrosImptos, 5);
    }
}

TEST_F(SalesTotalsTest, CountsRegisteredForTheMonthTotals)
{
    struct Caso {
        int16_t libro;
        double filas;
    };
    // Void rows and rows of another state count; the other establishment does not.
    for (const Caso& c : {Caso{40, 6}, Caso{41, 4}, Caso{43, 5 + 4}})
        EXPECT_EQ(TotalMesLibros(1, 10, c.libro), c.filas) << c.libro;
    // Starting from -1 shows that a month without rows writes 0 and still reports success.
    double n = -1;
    EXPECT_TRUE(ContarVtaBol(n, 9, 1));
    EXPECT_EQ(n, 0);
}

TEST_F(SalesTotalsTest, FailuresAreShownAndReported)
{
    // Only the returns table goes, so the invoice figures can still be read and the failure shows
    // up partway through the summary.
    exec(nol(), QStringLiteral("DROP TABLE VentasDevolucion"));
    ResumenVentasMes s;
    EXPECT_TRUE(TotalesLibroVentas(1, 10, 1, s)); // true: the calculation failed
    EXPECT_EQ(s.ndNetoFacturas, 1100);            // what was read still stands
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes().front().startsWith(QStringLiteral("Error : 3078 "))) << boxes().front().toStdString();

    double n = -1;
    // The counting functions signal failure with false, whereas the summary just above signals it
    // with true. The two also word their error boxes differently.
    EXPECT_FALSE(ContarVtaDev(n, 10, 1));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(boxes().back().startsWith(QStringLiteral("Error 3078: ")));
}

TEST_F(SalesTotalsTest, EmptyMonthGivesZeros)
{
    ResumenVentasMes s;
    EXPECT_FALSE(TotalesLibroVentas(0, 11, 0, s));
    // Reads the 23 figures by position from ndNetoFacturas on, so it depends on the summary's
    // fields staying adjacent doubles.
    const double* f = &s.ndNetoFacturas;
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(f[i], 0) << i + 1;
    // With a customers' total of exactly 0 both amounts go to the credit column.
    EXPECT_EQ(gTotalesVentas.ndClientesHaber, 0);
    EXPECT_EQ(gTotalesVentas.ndClientesDebe, 0);
    EXPECT_EQ(gTotalesVentas.nFiltroSuc, 0);
}

} // namespace

namespace {

using ListingsTest = vt::test::SalesFixture;

TEST_F(ListingsTest, TotalColumnsOfTheNationalBook)
{
    // Joins the global headings into one string. The bar at the end of the expected texts comes
    // from a last, empty entry after the eight columns.
    auto columnas = [] {
        QStringList l;
        for (const QString& c : gColumnasTotalesVta)
            l << c;
        return l.join(QLatin1Char('|'));
    };
    EXPECT_EQ(ColumnasTotalesVtaNac(10, 0), 0);
    EXPECT_EQ(columnas(), QStringLiteral("*|*|*|*|*|*|*|*|"));

    nacional({{QStringLiteral("ndTotNeto"), 100}, {QStringLiteral("ndIVA"), 19}, {QStringLiteral("ndRebaja65"), -5}});
    // A void document, one of another state and one of another establishment ask for nothing here.
    nacional({{QStringLiteral("bNula"), -1}, {QStringLiteral("ndTotExento"), 50}});
    nacional({{QStringLiteral("nEstadoFact"), 3}, {QStringLiteral("ndTotRecargo"), 8}});
    nacional({{QStringLiteral("nlNumItemSuc"), 2}, {QStringLiteral("ndTotOtrosImpto"), 7}});
    // A second argument of 1 limits the search to that establishment, and 0 takes them all, which
    // brings in the other taxes of establishment 2 as a third column. The -5 in ndRebaja65 gives
    // no heading.
    EXPECT_EQ(ColumnasTotalesVtaNac(10, 1), 2);
    EXPECT_EQ(columnas(), QStringLiteral("Neto|IVA|*|*|*|*|*|*|"));
    EXPECT_EQ(ColumnasTotalesVtaNac(10, 0), 3);
    EXPECT_EQ(columnas(), QStringLiteral("Neto|IVA|Otros Imptos.|*|*|*|*|*|"));

    exec(nol(), QStringLiteral("DROP TABLE VentasFacturaNac"));
    // On failure the headings go back to asterisks, while the returned count is still the 3 of the
    // previous call. The single box is what reports the error.
    EXPECT_EQ(ColumnasTotalesVtaNac(10, 0), 3);
    EXPECT_EQ(columnas(), QStringLiteral("*|*|*|*|*|*|*|*|"));
    ASSERT_EQ(boxes().size(), 1);
}

TEST_F(ListingsTest, ExportInvoicesForTheRefundStatement)
{
    month(QStringLiteral("VentasFacturaExp"), {{QStringLiteral("nbTipoDoc"), 0},
                                               {QStringLiteral("sNumConocExp"), QStringLiteral("BL-7")},
                                               {QStringLiteral("ndMontoPesos"), 8006}});
    // A credit note and a void invoice, both of which the statement must leave out, so one record
    // is expected.
    month(QStringLiteral("VentasFacturaExp"), {{QStringLiteral("nbTipoDoc"), 2}, {QStringLiteral("ndMontoPesos"), 1}});
    month(QStringLiteral("VentasFacturaExp"), {{QStringLiteral("nbTipoDoc"), 0}, {QStringLiteral("bNula"), -1}});
    vt::db::Recordset rs;
    double numero = -1;
    QString texto = QStringLiteral("kept");
    // False means the query opened. The number and text are for error details, so on success the
    // caller's text stays as it was.
    EXPECT_FALSE(ExportacionesMesDeclaracion(rs, 10, numero, texto));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("emb")).toString(), QStringLiteral("BL-7"));
    EXPECT_EQ(rs.value(QStringLiteral("Fob")).toDouble(), 8006);
    EXPECT_EQ(texto, QStringLiteral("kept"));
    // Reuses the recordset that is still open: a month without exports succeeds and leaves it at
    // its end.
    EXPECT_FALSE(ExportacionesMesDeclaracion(rs, 9, numero, texto));
    EXPECT_TRUE(rs.eof());

    exec(nol(), QStringLiteral("DROP TABLE VentasFacturaExp"));
    EXPECT_TRUE(ExportacionesMesDeclaracion(rs, 10, numero, texto));
    EXPECT_EQ(numero, 3078);
    // After a failure the recordset is closed, so the rows of the earlier query cannot be read by
    // mistake.
    EXPECT_FALSE(rs.isOpen());
}

} // namespace

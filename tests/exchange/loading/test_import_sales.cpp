// Sales documents injected from the import assistant's canonical records: national invoices,
// dispatch guides, export documents, receipts and returns. For each loader a table of canonical
// values and periods to the stored row, then its rejections and the order of its steps.

#include "exchange/loading/internal/SalesLoaders.h"
#include "tests/exchange/InjectionFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

using Values = std::map<QString, QVariant>;

// Runs the five sales loaders against one canonical table and checks three things: the code the
// loader returns, the mark left on each canonical record, and the rows written to the books.
// Values that convert cleanly go through runCases(); rejections, run errors and step order are
// tested by hand with add(), runLoader() and marks(). A test that runs a second scenario calls
// clear() first, because records and stored rows otherwise stay and would change the next result.
class ImportedSales : public InjectionFixture {
protected:
    const QString tabla = QStringLiteral("VENTAS_TXT");

    // Establishment S4 is switched to totalized receipts here for every test. The guide and
    // receipt tests rely on it to show that those loaders accept such an establishment, and
    // Returns relies on it to get code 22.
    void SetUp() override
    {
        // The base goes first because the steps below already write to the canonical and defaults
        // databases.
        InjectionFixture::SetUp();
        // One canonical table with every column the five loaders read; each reads its own.
        createSalesCanonical(canonica, tabla);
        // S4 enters receipts totalized as well.
        exec(defl(), QStringLiteral("UPDATE SucDetalles SET nIngVenBol = 1 WHERE nlNumItemSuc = 4"));
        // Default period of each test. A test needing another month must call setPeriod() before
        // add(), which reads the working year and month at the moment it is called.
        setPeriod(2021, 10);
    }

    // A record of October 2021 for CASMAT: national invoice 100 of a named customer, a receipt
    // range, an export invoice to reference R1; values override.
    void add(const Values& valores)
    {
        // The defaults fill the columns of all the loaders at once, so a test names only what
        // differs. Overriding nMesWrk alone gives a record whose month is not the one being
        // loaded, as the 711 record in NationalRejections does.
        addRecord(canonica, tabla,
                  {{QStringLiteral("nAno"), gAnoTrabajo},
                   {QStringLiteral("nMesWrk"), gMesTrabajo},
                   {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                   {QStringLiteral("cRut"), QStringLiteral("11.111.111-1")},
                   {QStringLiteral("cNombre"), QStringLiteral("Cliente Uno")},
                   {QStringLiteral("cNumRef"), QStringLiteral("R1")},
                   {QStringLiteral("nActiv"), QStringLiteral("cp")},
                   {QStringLiteral("nTipoDoc"), QStringLiteral("fa")},
                   {QStringLiteral("lNumDoc"), QStringLiteral("100")},
                   {QStringLiteral("nDia"), 5},
                   {QStringLiteral("dTotNeto"), 1000.0},
                   {QStringLiteral("dIva"), 190.0},
                   {QStringLiteral("lBoletaIni"), 1},
                   {QStringLiteral("lBoletaFin"), 10},
                   {QStringLiteral("lNumBoleta"), 7},
                   {QStringLiteral("nMesDev"), 0},
                   {QStringLiteral("dMontoMonExt"), 100.0},
                   {QStringLiteral("dMontoMonNac"), 80000.0}},
                  valores);
    }

    // Empties the canonical records as well as the books. mPersonas and ReferenciaExp must be in
    // the list: a customer or reference left by an earlier scenario would already be known, and
    // the rejections for a new one without a name (709, 714) depend on it being new.
    void clear()
    {
        clearTables(tabla, {"VentasFacturaNac", "DetFisNac", "VENTASGUIADESPACHO", "VentasFacturaExp",
                            "VentasFacExpDetalle", "VentasBoletas", "VtaBolDetalle", "VentasDevolucion",
                            "VtaDevDetalle", "ReferenciaExp", "mPersonas"});
    }

    // Evaluates an SQL expression on the row with the highest nlNumItem, that is, the one stored
    // last. Both arguments are pasted into the statement as they are, so the table needs an
    // nlNumItem column. The result is text, so numbers and flags are compared as strings such as
    // "33" or "-1".
    QString last(const char* table, const char* expr)
    {
        return scalar(nol(), QStringLiteral("SELECT ") + QString::fromLatin1(expr) + QStringLiteral(" FROM ")
                                 + QString::fromLatin1(table) + QStringLiteral(" ORDER BY nlNumItem DESC LIMIT 1"))
            .toString();
    }
    // Counts the whole table with no filter on month, so rows a test inserted directly for another
    // month are included.
    int count(const char* table)
    {
        return scalar(nol(), QStringLiteral("SELECT Count(*) FROM ") + QString::fromLatin1(table)).toInt();
    }

    // One row of a value table: the period to load, the fields that differ from add()'s defaults,
    // and what the stored row must then give.
    struct Case {
        const char* nombre;
        // Period set before the record is added. Cases outside October 2021 also repeat it in nAno
        // and nMesWrk.
        int anio, mes;
        Values valores;
        // SQL evaluated by last() on the stored row; Cat joins several columns so that one string
        // checks them together.
        const char* expresion;
        // Expected text of that expression. A set flag reads -1, not 1.
        const char* esperado;
    };
    // Each case alone in the file: injected, and the stored row's expression as expected.
    void runCases(Loader loader, const char* table, std::initializer_list<Case> cases)
    {
        // The checks are EXPECT, so a failing case does not stop the ones after it, and the trace
        // names the case that failed.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nombre);
            // Order matters: clear() leaves the new record alone in the file, so exactly one mark
            // is expected, and the period is set before add() reads it.
            clear();
            setPeriod(c.anio, c.mes);
            add(c.valores);
            EXPECT_EQ(runLoader(loader, tabla), 0);
            // An accepted record is marked with code 0 and a blank; a rejected one carries its
            // code and an X, as in "713/X".
            EXPECT_EQ(marks(canonica, tabla), QStringList{QStringLiteral("0/ ")});
            EXPECT_EQ(last(table, c.expresion), QString::fromLatin1(c.esperado));
        }
    }
};

// The cases come in pairs around each rule's edge: the first month a column is stored and a month
// before it, or Null against blank, empty and a letter. Null and empty are not the same: bINMUEBLE
// stores 0 for Null but -1 for an empty string. DELGIRO runs the other way from the other marks,
// since "n" stores 1 while blank and Null store 0.
TEST_F(ImportedSales, NationalValuesAndPeriods)
{
    // In the first case 11.111.111-1 loses its punctuation, SP gives activity 1 and fc gives type
    // 5, hence "111111111/1/5/100/2". The void case shows that a voided invoice keeps its net
    // amount of 1000.
    runCases(
        &CargaVentasNacionalesImportadas, "VentasFacturaNac",
        {
            {"customer, activity and type",
             2021,
             10,
             {{QStringLiteral("nActiv"), QStringLiteral("SP")}, {QStringLiteral("nTipoDoc"), QStringLiteral("fc")}},
             "Cat(sRut, '/', nbActiv, '/', nbTipoDoc, '/', Trim(nlNumDocTxt), '/', nEstadoFact)",
             "111111111/1/5/100/2"},
            {"the record's day in the file's month",
             2021,
             10,
             {{QStringLiteral("nDia"), 9}, {QStringLiteral("nMesWrk"), 10}},
             "Format(dtFechaDoc, 'dd/mm/yyyy')",
             "09/10/2021"},
            {"an unknown type is 0", 2021, 10, {{QStringLiteral("nTipoDoc"), QStringLiteral("zz")}}, "nbTipoDoc", "0"},
            {"void 's'",
             2021,
             10,
             {{QStringLiteral("bNula"), QStringLiteral("S")}},
             "Cat(bNula, '/', ndTotNeto)",
             "-1/1000"},
            {"business line blank", 2021, 10, {{QStringLiteral("delGiro"), QStringLiteral(" ")}}, "DELGIRO", "0"},
            {"business line Null", 2021, 10, {}, "DELGIRO", "0"},
            {"business line 'n'", 2021, 10, {{QStringLiteral("delGiro"), QStringLiteral("n")}}, "DELGIRO", "1"},
            {"electronic 'Si'", 2021, 10, {{QStringLiteral("bDocE"), QStringLiteral("Si")}}, "bDocE", "-1"},
            {"electronic Null", 2021, 10, {}, "bDocE", "0"},
            {"real estate Null", 2021, 10, {}, "bINMUEBLE", "0"},
            {"real estate 'N'", 2021, 10, {{QStringLiteral("bINMUEBLE"), QStringLiteral("N")}}, "bINMUEBLE", "0"},
            {"real estate empty", 2021, 10, {{QStringLiteral("bINMUEBLE"), QString()}}, "bINMUEBLE", "-1"},
            {"real estate before 201601",
             2015,
             12,
             {{QStringLiteral("nAno"), 2015},
              {QStringLiteral("nMesWrk"), 12},
              {QStringLiteral("bINMUEBLE"), QStringLiteral("s")}},
             "bINMUEBLE",
             "0"},
            {"sugared drinks from 201410",
             2014,
             10,
             {{QStringLiteral("nAno"), 2014}, {QStringLiteral("nMesWrk"), 10}, {QStringLiteral("dBebAAzu"), 33.0}},
             "Nz(ndvariable752, 0)",
             "33"},
            {"not before",
             2014,
             9,
             {{QStringLiteral("nAno"), 2014}, {QStringLiteral("nMesWrk"), 9}, {QStringLiteral("dBebAAzu"), 33.0}},
             "ndvariable752",
             "0"},
            // What the store does not write is no amount and no mark, not an empty one.
            {"amounts and marks a period leaves out",
             2010,
             7,
             {{QStringLiteral("nAno"), 2010}, {QStringLiteral("nMesWrk"), 7}},
             "Cat(bINMUEBLE, '/', ndvariable752, '/', ndIVARetPar, '/', ndIVARetTotal)",
             "0/0/0/0"},
        });
}

// Each record is built to meet one outcome only, with its own number or customer, so that its mark
// can come from a single check.
TEST_F(ImportedSales, NationalRejections)
{
    // Another month's document with the same type, number and electronic mark: 713. A day the
    // record's own month lacks: 711, its customer still registered. A nameless new customer: 709.
    exec(nol(), QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, "
                               "nlNumDocTxt, bDocE) VALUES (1, 3, 0, 100, '100', 0)"));
    // Number 100 with type fa (0) and no electronic mark matches the March row on all three,
    // though the month differs.
    add({});
    // Day 31 is valid in October, the month being loaded, but not in the record's own September;
    // the date is therefore checked against the record's month.
    add({{QStringLiteral("nDia"), 31},
         {QStringLiteral("nMesWrk"), 9},
         {QStringLiteral("lNumDoc"), QStringLiteral("101")},
         {QStringLiteral("cRut"), QStringLiteral("33.333.333-3")},
         {QStringLiteral("cNombre"), QStringLiteral("Tres")}});
    add({{QStringLiteral("lNumDoc"), QStringLiteral("102")},
         {QStringLiteral("cRut"), QStringLiteral("44.444.444-4")},
         {QStringLiteral("cNombre"), QString()}});
    // Same type and number as the March row but electronic, so it is a different document and is
    // accepted.
    add({{QStringLiteral("lNumDoc"), QStringLiteral("100")}, {QStringLiteral("bDocE"), QStringLiteral("s")}});
    // A rejection does not stop the file: the fourth record is still stored. The value returned is
    // the last rejection's code, 709, not the first one's 713 nor the 0 of the final record.
    EXPECT_EQ(runLoader(&CargaVentasNacionalesImportadas, tabla), 709);
    EXPECT_EQ(marks(canonica, tabla), (QStringList{QStringLiteral("713/X"), QStringLiteral("711/X"),
                                                   QStringLiteral("709/X"), QStringLiteral("0/ ")}));
    // Shows that the customer is registered before the date is checked: the 711 record stored no
    // invoice, yet its customer exists.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT bCliente FROM mPersonas WHERE sRut = '333333333'")).toInt(), -1);
    EXPECT_EQ(count("VentasFacturaNac"), 2); // the March one and the electronic 100

    // A Null activity is a run error.
    clear();
    // An explicit Null, unlike an unknown type, has no fallback value here.
    add({{QStringLiteral("nActiv"), QVariant()}});
    vt::db::Error err;
    runLoader(&CargaVentasNacionalesImportadas, tabla, err);
    EXPECT_FALSE(err.ok());
    // A run error leaves the record with "-", neither accepted nor rejected, so the failure must
    // be read from err and not from the marks.
    EXPECT_EQ(marks(canonica, tabla), QStringList{QStringLiteral("-")});
}

// The two records are identical. The second is refused against the first, so the duplicate check
// sees rows stored earlier in the same run.
TEST_F(ImportedSales, GuidesAreTypeSevenAndNeedNoDetailedEntry)
{
    add({{QStringLiteral("cSucursal"), QStringLiteral("S4")}, {QStringLiteral("bDocE"), QStringLiteral("s")}});
    add({{QStringLiteral("cSucursal"), QStringLiteral("S4")}, {QStringLiteral("bDocE"), QStringLiteral("s")}});
    EXPECT_EQ(runLoader(&CargaGuiasDespachoImportadas, tabla), 713);
    EXPECT_EQ(marks(canonica, tabla), (QStringList{QStringLiteral("0/ "), QStringLiteral("713/X")}));
    // The type is 7 although the record says fa: the guide loader does not take it from the file.
    EXPECT_EQ(last("VENTASGUIADESPACHO", "Cat(nbTipoDoc, '/', nlNumItemSuc, '/', sRUT, '/', bDocE, '/', ndTotNeto)"),
              QStringLiteral("7/4/111111111/-1/1000"));
    // A day the file's month lacks ends the run.
    clear();
    // Moves the period to a 30-day month before adding, so the record takes September and day 31
    // does not exist. National invoices mark such a record 711 and go on; guides end with an
    // error.
    setPeriod(2021, 9);
    add({{QStringLiteral("nDia"), 31}});
    vt::db::Error err;
    runLoader(&CargaGuiasDespachoImportadas, tabla, err);
    EXPECT_FALSE(err.ok());
}

// Export documents accept dates the other loaders refuse. Day 31 of September is still marked 0
// and stored as 1899-12-30, and a shipping date that is not a date reads back with the year 1899.
TEST_F(ImportedSales, ExportValuesAndPeriods)
{
    // The leading 1 in the first case is the result of the comparison nlNumItemRefExp > 0, meaning
    // the document was linked to a reference; it is not an identifier. The record gives no
    // currency name, and "Sin Inform." is stored for it.
    runCases(&CargaVentasExportacionImportadas, "VentasFacturaExp",
             {
                 {"reference, currency and amounts",
                  2021,
                  10,
                  {{QStringLiteral("dTipoCambio"), 800.0}},
                  "Cat(nlNumItemRefExp > 0, '/', sNombreMoneda, '/', ndTipoCambio, '/', ndMontoMonExt, '/', "
                  "ndMontoPesos)",
                  "1/Sin Inform./800/100/80000"},
                 {"shipping data of an invoice",
                  2021,
                  10,
                  {{QStringLiteral("cNumConocExp"), QStringLiteral("BL1")},
                   {QStringLiteral("dConocExp"), QStringLiteral("03/10/2021")},
                   {QStringLiteral("dCumplido"), QStringLiteral("no es fecha")}},
                  "Cat(sNumConocExp, '/', Format(dtConocExp, 'dd/mm/yyyy'), '/', Format(Nz(dtCumplido, 0), 'yyyy'))",
                  "BL1/03/10/2021/1899"},
                 {"a note keeps no shipping data",
                  2021,
                  10,
                  {{QStringLiteral("nTipoDoc"), QStringLiteral("nc")},
                   {QStringLiteral("cNumConocExp"), QStringLiteral("BL1")}},
                  "Cat(nbTipoDoc, '/', Nz(sNumConocExp, ''))",
                  "2/"},
                 {"31 September is the zero date",
                  2021,
                  9,
                  {{QStringLiteral("nAno"), 2021}, {QStringLiteral("nMesWrk"), 9}, {QStringLiteral("nDia"), 31}},
                  "Format(dtFechaDoc, 'yyyy-mm-dd')",
                  "1899-12-30"},
                 {"electronic not read in 201706",
                  2017,
                  6,
                  {{QStringLiteral("nAno"), 2017},
                   {QStringLiteral("nMesWrk"), 6},
                   {QStringLiteral("bDocE"), QStringLiteral("s")}},
                  "Nz(bDocE, 0)",
                  "0"},
                 {"electronic read in 201707",
                  2017,
                  7,
                  {{QStringLiteral("nAno"), 2017},
                   {QStringLiteral("nMesWrk"), 7},
                   {QStringLiteral("bDocE"), QStringLiteral("s")}},
                  "bDocE",
                  "-1"},
             });
}

TEST_F(ImportedSales, ExportReferences)
{
    // Two documents share R1, the second's name replacing the first's; a new number without a
    // name is 714 and adds nothing; an empty number gets a generated reference that carries the sales switch.
    add({{QStringLiteral("cNombre"), QStringLiteral("Primero")}});
    // R1 already exists from the first record, so no second reference is needed and only its name
    // changes.
    add({{QStringLiteral("cNombre"), QStringLiteral("Segundo")}, {QStringLiteral("lNumDoc"), QStringLiteral("101")}});
    // The name is empty and R9 is unknown, so there is nothing to register the reference with.
    add({{QStringLiteral("cNumRef"), QStringLiteral("R9")},
         {QStringLiteral("cNombre"), QString()},
         {QStringLiteral("lNumDoc"), QStringLiteral("102")}});
    add({{QStringLiteral("cNumRef"), QString()},
         {QStringLiteral("cNombre"), QStringLiteral("Sin numero")},
         {QStringLiteral("lNumDoc"), QStringLiteral("103")}});
    // As with national invoices, the rejected record does not stop the one after it, and its code
    // is what the run returns.
    EXPECT_EQ(runLoader(&CargaVentasExportacionImportadas, tabla), 714);
    EXPECT_EQ(marks(canonica, tabla), (QStringList{QStringLiteral("0/ "), QStringLiteral("0/ "),
                                                   QStringLiteral("714/X"), QStringLiteral("0/ ")}));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(sNombre, '/', bLibroVenta) FROM ReferenciaExp WHERE sNumRef "
                                           "= 'R1'"))
                  .toString(),
              QStringLiteral("Segundo/-1"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM ReferenciaExp WHERE sNumRef = 'R9'")).toInt(), 0);
    // Searched by name because the generated number is not known beforehand; only its first
    // letter, F, is checked.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(Left(sNumRef, 1), '/', bLibroVenta) FROM ReferenciaExp WHERE "
                                           "sNombre = 'Sin numero'"))
                  .toString(),
              QStringLiteral("F/-1"));
    // Four records less the one refused with 714.
    EXPECT_EQ(count("VentasFacturaExp"), 3);

    // The reference is registered before the establishment stops the file.
    clear();
    add({{QStringLiteral("cSucursal"), QStringLiteral("S3")}, {QStringLiteral("cNumRef"), QStringLiteral("R5")}});
    // Code 22 concerns the establishment and stops the file, unlike 714, which refuses a single
    // record.
    EXPECT_EQ(runLoader(&CargaVentasExportacionImportadas, tabla), 22);
    // Fixes the order of the steps: if the establishment were checked first, R5 would not be
    // there.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM ReferenciaExp WHERE sNumRef = 'R5'")).toInt(), 1);
}

// The range 1 to 10 gives a quantity of 10, both ends counted, and the cash desk keeps its leading
// space. "si" does not make a receipt electronic, while "Si" does for a national invoice. The
// unknown type comes right after the EX case and still gives 0, so a type is not carried from one
// run to the next.
TEST_F(ImportedSales, ReceiptValuesAndPeriods)
{
    runCases(
        &CargaBoletasImportadas, "VentasBoletas",
        {
            {"range, cash desk, date",
             2021,
             10,
             {{QStringLiteral("cCaja"), QStringLiteral(" C1")}},
             "Cat(sCaja, '/', niCantidad, '/', Format(dtFechaDoc, 'dd/mm/yyyy'), '/', nbTipoVta)",
             " C1/10/05/10/2021/0"},
            {"minor sales 'R'", 2021, 10, {{QStringLiteral("nTipoVta"), QStringLiteral("R")}}, "nbTipoVta", "1"},
            {"exempt 'EX'", 2021, 10, {{QStringLiteral("nTipoVta"), QStringLiteral("EX")}}, "nbTipoVta", "2"},
            {"unknown first is 0", 2021, 10, {{QStringLiteral("nTipoVta"), QStringLiteral("zz")}}, "nbTipoVta", "0"},
            {"electronic 'si' is not", 2021, 10, {{QStringLiteral("bDocE"), QStringLiteral("si")}}, "bDocE", "0"},
            {"electronic 'S'", 2021, 10, {{QStringLiteral("bDocE"), QStringLiteral("S")}}, "bDocE", "-1"},
            {"machine vouchers from 201502",
             2015,
             2,
             {{QStringLiteral("nAno"), 2015},
              {QStringLiteral("nMesWrk"), 2},
              {QStringLiteral("sMaqVCPME"), QStringLiteral("M1")},
              {QStringLiteral("ndCantVCPME"), 4.0}},
             "Cat(sMaqVCPME, '/', ndCantVCPME)",
             "M1/4"},
            {"not before",
             2015,
             1,
             {{QStringLiteral("nAno"), 2015},
              {QStringLiteral("nMesWrk"), 1},
              {QStringLiteral("sMaqVCPME"), QStringLiteral("M1")},
              {QStringLiteral("ndCantVCPME"), 4.0}},
             "Cat(Nz(sMaqVCPME, ''), '/', Nz(ndCantVCPME, 0))",
             "/0"},
            {"a totalized establishment still loads receipts",
             2021,
             10,
             {{QStringLiteral("cSucursal"), QStringLiteral("S4")}},
             "nlNumItemSuc",
             "4"},
        });
}

TEST_F(ImportedSales, ReceiptSaleTypeCarriesAndRangesRepeat)
{
    add({{QStringLiteral("nTipoVta"), QStringLiteral("pe")}});
    add({{QStringLiteral("nTipoVta"), QStringLiteral("??")}});
    add({{QStringLiteral("nTipoVta"), QStringLiteral("??")}});
    EXPECT_EQ(runLoader(&CargaBoletasImportadas, tabla), 0);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM VentasBoletas WHERE nbTipoVta = 3")).toInt(), 3);
    // Injected again, the month is replaced, not added to.
    EXPECT_EQ(runLoader(&CargaBoletasImportadas, tabla), 0);
    // Would be 6 if the second run added to the first.
    EXPECT_EQ(count("VentasBoletas"), 3);
    // 30 February ends the run.
    clear();
    // February is set before the record is added, so that day 30 falls in a month without it.
    setPeriod(2021, 2);
    add({{QStringLiteral("nDia"), 30}});
    vt::db::Error err;
    runLoader(&CargaBoletasImportadas, tabla, err);
    EXPECT_FALSE(err.ok());
}

// The record's ta gives kind 2, and the receipt number 7 comes from lNumBoleta, not from lNumDoc.
TEST_F(ImportedSales, Returns)
{
    runCases(&CargaDevolucionesImportadas, "VentasDevolucion",
             {
                 {"receipt, kind and date",
                  2021,
                  10,
                  {{QStringLiteral("nMesDev"), 1}, {QStringLiteral("nActiv"), QStringLiteral("ta")}},
                  "Cat(nlNumBoleta, '/', niMesDev, '/', nbActiv, '/', Format(dtFechaDoc, 'dd/mm/yyyy'))",
                  "7/1/2/05/10/2021"},
                 {"electronic 'si' is not", 2021, 10, {{QStringLiteral("bDocE"), QStringLiteral("si")}}, "bDocE", "0"},
             });
    // Returns need receipts entered in detail.
    clear();
    // The same establishment that the guide and receipt loaders accept is refused here.
    add({{QStringLiteral("cSucursal"), QStringLiteral("S4")}});
    EXPECT_EQ(runLoader(&CargaDevolucionesImportadas, tabla), 22);
    // The refusal comes before anything is written to the returns table.
    EXPECT_EQ(count("VentasDevolucion"), 0);
}

} // namespace
} // namespace vt::test

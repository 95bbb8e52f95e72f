// The work tables and stored queries of the purchases and sales book reports: their columns, the
// rounding and gates of their rows, the accounts of a purchase kind, the receipts summary, and the
// rebuild of the national sales' document-number column.

#include "common/Conversions.h"
#include "platform/db/Database.h"
#include "session/FeedState.h"
#include "tests/printing/BookReportFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vt::test {
namespace {

// The helpers read the tables back through SQL, so an expectation sees what the fills stored and
// not what they were given.
class BookReportTables : public BookReportFixture {
protected:
    // No WHERE clause: the value stands for the summary as long as the table holds a single row,
    // which the purchases test checks after its fills.
    QVariant f29Compras(const char* columna)
    {
        return cell(QStringLiteral("SELECT %1 FROM IMP_COMPRAS_RESUMEN_F29").arg(QLatin1String(columna)));
    }
    int rows(const char* tabla)
    {
        return cell(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(tabla))).toInt();
    }
    // An entry is the column's name, a space and its declared type, as in "TIPO TEXT(20)", in the
    // order columns() gives them.
    QStringList columnTypes(const QString& tabla)
    {
        vt::db::Error err;
        QStringList r;
        for (const auto& c : nol().columns(tabla, err))
            r << c.name + QLatin1Char(' ') + c.declaredType;
        return r;
    }
};

TEST_F(BookReportTables, TablesAreCreatedWithTheirColumnsAndReplaced)
{
    vt::db::Error err;
    ASSERT_TRUE(CreaTablaResumenF29Compras(err)) << err.text.toStdString();
    // A row goes in between the two creations, so the zero count afterwards shows that the second
    // one emptied the table, and not that it was never filled.
    LlenaResumenF29Compras(1, 3, pedido.centralisationPart);
    ASSERT_TRUE(CreaTablaResumenF29Compras(err)) << err.text.toStdString();
    EXPECT_EQ(rows("IMP_COMPRAS_RESUMEN_F29"), 0);
    // The number of columns together with the first and last names pins a layout at both ends
    // without repeating all its columns.
    const struct {
        const char* tabla;
        int columnas;
        const char* primera;
        const char* ultima;
    } casos[] = {{"IMP_COMPRAS_RESUMEN_F29", 103, "nlNumItemSuc", "IVA_IRRE"},
                 {"IMP_CUENTAS_COMPRAS", 7, "nlNumItemSuc", "EXENTO"},
                 {"IMP_RESUMENBOLETAS", 18, "nlNumItemSuc", "TotalILA"},
                 {"IMP_VENTA_RESUMEN_F29", 94, "nlNumItemSuc", "COD759"}};
    ASSERT_TRUE(CreaTablaCuentasCompras(err));
    ASSERT_TRUE(CreaTablaResumenBoletas(err));
    ASSERT_TRUE(CreaTablaResumenF29Ventas(err));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        const QStringList t = columnTypes(QString::fromLatin1(c.tabla));
        // Asserted and not merely expected, because first() and last() below need a list that is
        // not empty.
        ASSERT_EQ(t.size(), c.columnas) << t.join(QLatin1Char(',')).toStdString();
        // The blank closes the name: "COD759 " does not match a column called COD7590, which a
        // bare prefix would accept.
        EXPECT_TRUE(t.first().startsWith(QLatin1String(c.primera) + QLatin1Char(' ')));
        EXPECT_TRUE(t.last().startsWith(QLatin1String(c.ultima) + QLatin1Char(' ')));
    }
    EXPECT_TRUE(columnTypes(QStringLiteral("IMP_CUENTAS_COMPRAS")).contains(QStringLiteral("TIPO TEXT(20)")))
        << columnTypes(QStringLiteral("IMP_CUENTAS_COMPRAS")).join(QLatin1Char(',')).toStdString();
    // One receipts row per establishment: the key refuses a second.
    ASSERT_TRUE(LlenaResumenBoletas(1, 3, 1, err));
    EXPECT_FALSE(LlenaResumenBoletas(1, 3, 1, err));
}

// Refuses creating any table.
int refusesCreate(void*, int accion, const char*, const char*, const char*, const char*)
{
    // SQLite asks the authorizer while it compiles a statement; SQLITE_DENY makes the compilation
    // fail, so the CREATE TABLE never runs.
    return accion == SQLITE_CREATE_TABLE ? SQLITE_DENY : SQLITE_OK;
}

// Creating replaces an existing table, so a refused creation has to leave the old table with its
// rows. The table is therefore filled before the refusal is set, and counted after it is lifted.
TEST_F(BookReportTables, CreationThatFailsLeavesTheTableAsItWas)
{
    vt::db::Error err;
    ASSERT_TRUE(CreaTablaCuentasCompras(err));
    int32_t n = 1;
    // Entry 0 is a blank that is not stored. The accounts run from 1 to n and the two totals
    // follow them, so n = 1 takes four entries and stores three rows.
    const QVector<FilaCuentaCompras> filas{{},
                                           {"1101", "Caja", 0, 500},
                                           {"", "Total de Montos C/Ctas. Asociadas", 0, 500},
                                           {"", "Total de Montos S/Ctas. Asociadas", 0, 0}};
    LlenaCuentasCompras(QStringLiteral("Gastos"), 1, n, filas);
    auto* h = static_cast<sqlite3*>(nol().nativeHandle());
    // The authorizer belongs to the connection, so it has to be set on the handle behind nol(),
    // where the table is created.
    sqlite3_set_authorizer(h, refusesCreate, nullptr);
    EXPECT_FALSE(CreaTablaCuentasCompras(err));
    sqlite3_set_authorizer(h, nullptr, nullptr);
    // Nothing since the refused creation has been handed err, so this is still that failure's
    // number.
    EXPECT_NE(err.number, 0);
    EXPECT_EQ(rows("IMP_CUENTAS_COMPRAS"), 3);
    // A name a stored query holds cannot be created either.
    exec(nol(), QStringLiteral("CREATE VIEW IMP_VENTA_RESUMEN_F29 AS SELECT 1 AS uno"));
    // SQLite keeps tables and views under one set of names, and DROP TABLE does not remove a view,
    // so the name stays taken.
    EXPECT_FALSE(CreaTablaResumenF29Ventas(err));
}

TEST_F(BookReportTables, PurchasesSummaryRoundsThePostingAndGatesTheCodesByPeriod)
{
    // The figures are global and outlive a test; clearing them first keeps another test's amounts
    // out of the row.
    gF29Compras = {};
    gF29Compras.ndc511 = 1234.4;
    gF29Compras.ndc39 = -5;
    gF29Compras.ndc554 = 7;
    // A count whose amount, ndNDe_Impto, is still zero. COD531 stays 0 until the amount becomes 57
    // further down; then the row shows 3 and 57.
    gF29Compras.ndNDe_Cant = 3;
    gF29Compras.ndc753 = -1;
    gF29Compras.ndc754 = 4;
    // One code stored for two months with different amounts, so the value read back tells which
    // month the fill looked up.
    storeCode(3, "761", 61);
    storeCode(10, "761", 99);
    // The negative case tells rounding by size from a cut toward zero: -1234.6 plus 0.5 is
    // -1234.1, which would be cut to -1234 and not give -1235.
    const struct {
        double neto;
        double esperado;
    } redondeos[] = {{1234.6, 1235}, {-1234.6, -1235}, {1234.4, 1234}};
    vt::db::Error err;
    ASSERT_TRUE(CreaTablaResumenF29Compras(err));
    for (const auto& r : redondeos) {
        SCOPED_TRACE(r.neto);
        gTotalesComprasImpresion = {};
        gTotalesComprasImpresion.ndRealNac = r.neto;
        // This small second part separates the two ways to total. With 1234.4 the sum is 1234.7
        // and rounds to 1235, while the parts rounded first would give 1234 + 0 = 1234.
        gTotalesComprasImpresion.ndRealImp = 0.3;
        LlenaResumenF29Compras(4, 3, pedido.centralisationPart);
        // The table is not created again between rounds, so a count of one means that a fill
        // replaces the row before it.
        EXPECT_EQ(rows("IMP_COMPRAS_RESUMEN_F29"), 1);
        EXPECT_EQ(f29Compras("CNVN_AR").toDouble(), r.esperado);
        // The total rounds the sum, not the rounded parts.
        EXPECT_EQ(f29Compras("TOT_COMPRAS").toDouble(), Redondear(r.neto + 0.3, 0));
    }
    EXPECT_EQ(f29Compras("nlNumItemSuc").toInt(), 4);
    EXPECT_EQ(f29Compras("Suc").toInt(), 4);
    EXPECT_EQ(f29Compras("COD511").toDouble(), 1234.4); // codes are not rounded
    // The -5 given in ndc39 is stored as 0, while the positive 7 of ndc554 passes unchanged.
    EXPECT_EQ(f29Compras("COD39").toDouble(), 0);
    EXPECT_EQ(f29Compras("COD554").toDouble(), 7);
    EXPECT_EQ(f29Compras("COD531").toDouble(), 0);
    EXPECT_EQ(f29Compras("COD532").toDouble(), 0);
    EXPECT_EQ(f29Compras("DEBE9").toDouble(), 0);
    gF29Compras.ndNDe_Impto = 57;
    // Establishment 99 keeps its number in nlNumItemSuc but puts 1 in Suc, whereas establishment 4
    // above went into both columns.
    LlenaResumenF29Compras(99, 3, pedido.centralisationPart);
    EXPECT_EQ(f29Compras("nlNumItemSuc").toInt(), 99);
    EXPECT_EQ(f29Compras("Suc").toInt(), 1);
    EXPECT_EQ(f29Compras("COD531").toDouble(), 3);
    EXPECT_EQ(f29Compras("COD532").toDouble(), 57);

    // The periods lie on both sides of the gates: COD753 is closed in September 2014 and open in
    // October, when COD761 is still closed; by January 2016 both are open.
    const struct {
        int anio, mes;
        bool c753, c761;
    } gates[] = {{2014, 9, false, false}, {2014, 10, true, false}, {2016, 1, true, true}};
    // Turned off only now, since the rounding checks above read the posting columns.
    pedido.centralisationPart = false;
    for (const auto& g : gates) {
        SCOPED_TRACE(g.anio * 100 + g.mes);
        // The gates follow this period and not the month 3 passed to the fill, which is the same
        // in all three rounds.
        setPeriod(g.anio, g.mes);
        LlenaResumenF29Compras(1, 3, pedido.centralisationPart);
        // A closed gate leaves NULL and not 0. An open one stores a number, even for the -1 in
        // ndc753, which becomes 0.
        EXPECT_EQ(f29Compras("COD753").isNull(), !g.c753);
        EXPECT_EQ(f29Compras("COD761").isNull(), !g.c761);
        EXPECT_TRUE(f29Compras("CNVN_AR").isNull()); // no posting without "Centralización"
        if (g.c753) {
            EXPECT_EQ(f29Compras("COD753").toDouble(), 0);
            EXPECT_EQ(f29Compras("COD754").toDouble(), 4);
        }
        if (g.c761) { // the month printed, not the one worked
            EXPECT_EQ(f29Compras("COD761").toDouble(), 61);
        }
    }
}

// Covers the three outcomes of a fill: a kind without accounts stores nothing, a complete list
// stores its accounts and two totals, and a list that is too short is refused whole.
TEST_F(BookReportTables, AccountsOfAKind)
{
    vt::db::Error err;
    ASSERT_TRUE(CreaTablaCuentasCompras(err));
    int32_t cero = 0;
    // With a count of zero the two total rows are left out too, so the table stays empty and the
    // count stays 0.
    LlenaCuentasCompras(QStringLiteral("Realizable"), 1, cero, {{}});
    EXPECT_EQ(cero, 0);
    EXPECT_FALSE(HayCuentasCompras());
    int32_t n = 3;
    // The codes try the conversion to a number: "11A" is not one and is stored as 0, " 2305 "
    // loses its blanks, and the empty code of a total gives 0. The third member ends in the last
    // column, EXENTO, so 10 and 100 read back as 100/10.
    const QVector<FilaCuentaCompras> filas{{},
                                           {"1101", "Caja", 10, 100},
                                           {"11A", "Banco", 0, 200},
                                           {" 2305 ", "Arriendo", 0, 300},
                                           {"", "Total de Montos C/Ctas. Asociadas", 10, 600},
                                           {"", "Total de Montos S/Ctas. Asociadas", 5, 50}};
    LlenaCuentasCompras(QStringLiteral("Gastos"), 99, n, filas);
    // The count is passed by reference and comes back with the two totals added: 3 + 2 = 5.
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(HayCuentasCompras());
    QStringList leido;
    vt::db::Error e;
    // There is no ORDER BY, so the comparison below relies on the rows coming back in the order
    // they were stored.
    auto rs = nol().openRecordset(QStringLiteral("SELECT * FROM IMP_CUENTAS_COMPRAS"), e);
    for (; !rs.eof(); rs.moveNext())
        leido << QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                     .arg(rs.value(0).toInt())
                     .arg(rs.value(1).toInt())
                     .arg(rs.value(2).toString())
                     .arg(rs.value(3).toDouble())
                     .arg(rs.value(4).toString())
                     .arg(rs.value(5).toDouble())
                     .arg(rs.value(6).toDouble());
    // The leading 99/1 is the rule of the purchases summary again: the first column keeps
    // establishment 99 and the second takes 1.
    EXPECT_EQ(leido,
              (QStringList{"99/1/Gastos/1101/Caja/100/10", "99/1/Gastos/0/Banco/200/0",
                           "99/1/Gastos/2305/Arriendo/300/0", "99/1/Gastos/0/Total de Montos C/Ctas. Asociadas/600/10",
                           "99/1/Gastos/0/Total de Montos S/Ctas. Asociadas/50/5"}));
    // A list shorter than the count adds nothing and says so.
    int32_t corto = 4;
    // Four accounts need entries 0 to 4 plus two totals, seven in all, and the list holds six. The
    // refusal comes before anything is stored, so the count stays at 5.
    LlenaCuentasCompras(QStringLiteral("Otros"), 4, corto, filas);
    EXPECT_EQ(rows("IMP_CUENTAS_COMPRAS"), 5);
    EXPECT_FALSE(messages->boxTexts().isEmpty());
}

TEST_F(BookReportTables, ReceiptsSummaryRow)
{
    // The amount includes its VAT: 11900.4 - 1900 = 10000.4, which the row shows as 10000.
    receipt(3, 1, 11900.4, 1900);
    // The net of 1190 includes the 190 of VAT that is not recoverable, so the taxed part of this
    // return is 1190 - 190 = 1000.
    exec(nol(), QStringLiteral("INSERT INTO VentasDevolucion (nlNumItemSuc, nMesWrk, dtFechaDoc, niMesDev, bNula, "
                               "ndTotNeto, ndTotExento, ndIVA, ndIvaIrrecuperable) VALUES (1, 3, '2021-03-10', 1, 0, "
                               "1190, 100, 0, 190)"));
    vt::db::Error err;
    ASSERT_TRUE(CreaTablaResumenBoletas(err));
    ASSERT_TRUE(LlenaResumenBoletas(1, 3, 1, err)) << err.text.toStdString();
    ASSERT_TRUE(LlenaResumenBoletas(1, 3, 2, err)) << err.text.toStdString();
    // Selects by establishment, as this table keeps one row for each of them.
    auto v = [this](const char* c, int suc) {
        return cell(QStringLiteral("SELECT %1 FROM IMP_RESUMENBOLETAS WHERE nlNumItemSuc = ?").arg(QLatin1String(c)),
                    {suc})
            .toDouble();
    };
    EXPECT_EQ(v("NdBolMonAFE", 1), 10000);
    EXPECT_EQ(v("NdBolMonIVA", 1), 1900);
    // Returns over three months: their VAT is not recoverable and leaves the VAT total alone.
    EXPECT_EQ(v("NdDevSupExe", 1), -100);
    EXPECT_EQ(v("NdDevSupAFE", 1), -1000);
    EXPECT_EQ(v("NdDevSupIVA", 1), -190);
    // 1900 is the receipts' VAT alone; taking off the return's 190 would give 1710.
    EXPECT_EQ(v("TotalIVA", 1), 1900);
    EXPECT_EQ(v("TotalExento", 1), -100);
    // Receipts less returns: 10000 - 1000 = 9000.
    EXPECT_EQ(v("TotalAfecto", 1), 9000);
    EXPECT_EQ(v("NdBolMonAFE", 2), 0); // an establishment without receipts: zeros
    // The count shows that establishment 2 has a stored row, so the zero above is that row's
    // amount.
    EXPECT_EQ(rows("IMP_RESUMENBOLETAS"), 2);
}

TEST_F(BookReportTables, SalesSummaryRowRules)
{
    vt::db::Error err;
    ASSERT_TRUE(CreaTablaResumenF29Ventas(err));
    // The two stored codes differ in rounding: 752.4 is shown as 752, while 10.25 keeps its
    // decimals.
    storeCode(3, "752", 752.4);
    storeCode(3, "763", 10.25);
    // The amount is rounded first, and the count follows the rounded figure: 0.4 becomes 0 and
    // drops its count of 2, while -0.6 becomes -1 and keeps it. COD585 needs a positive export
    // amount: -5 gives 0 and 800 shows the count of 4.
    const struct {
        double monto715, c714, c715;
        double exportado, c585;
    } casos[] = {{0.4, 0, 0, 0, 0}, {-0.6, 2, -1, -5, 0}, {3, 2, 3, 800, 4}};
    int16_t suc = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.monto715);
        gF29Ventas = {};
        gF29Ventas.ndDocFExCP_NG = 2;
        gF29Ventas.ndMonFExCP_NG = c.monto715;
        gF29Ventas.ndDocExpCP = 4;
        gF29Ventas.ndMonExpTA = c.exportado;
        gF29Ventas.ndImpNCrCP = -1;
        gF29Ventas.ndDocNCrCP = 3;
        ASSERT_TRUE(LlenaResumenF29Ventas(suc, 3, pedido.centralisationPart, err)) << err.text.toStdString();
        auto v = [&](const char* col) {
            return cell(
                QStringLiteral("SELECT %1 FROM IMP_VENTA_RESUMEN_F29 WHERE nlNumItemSuc = ?").arg(QLatin1String(col)),
                {suc});
        };
        EXPECT_EQ(v("COD714").toDouble(), c.c714);
        EXPECT_EQ(v("COD715").toDouble(), c.c715);
        EXPECT_EQ(v("COD585").toDouble(), c.c585);
        EXPECT_EQ(v("COD20").toDouble(), std::max(c.exportado, 0.0));
        EXPECT_EQ(v("COD509").toDouble(), 0);
        EXPECT_EQ(v("ndvariable752").toDouble(), 752);
        EXPECT_EQ(v("COD763").toDouble(), 10.25);
        // No 154 was stored in this test, and the column is left NULL rather than 0.
        EXPECT_TRUE(v("COD154").isNull());
        EXPECT_EQ(v("C14").toDouble(), 0);
        // A new establishment for the next case: unlike the purchases summary, this table keeps
        // the earlier rows, and three are counted at the end.
        ++suc;
    }
    EXPECT_EQ(rows("IMP_VENTA_RESUMEN_F29"), 3);
    // Before 201410 neither 752 nor the store codes; without "Centralización" no posting column.
    setPeriod(2014, 9);
    pedido.centralisationPart = false;
    ASSERT_TRUE(LlenaResumenF29Ventas(99, 3, pedido.centralisationPart, err));
    // Nz turns a NULL into the letter n and Cat joins the pieces, so one string tells for four
    // columns at once whether they were left out.
    const QVariant fila = cell(QStringLiteral("SELECT Cat(Nz(ndvariable752, 'n'), Nz(COD763, 'n'), Nz(C1, 'n'), "
                                              "Nz(C14, 'n')) FROM IMP_VENTA_RESUMEN_F29 WHERE nlNumItemSuc = 99"));
    EXPECT_EQ(fila.toString(), QStringLiteral("nnnn"));
    setPeriod(2014, 10);
    // Created again so that the row for 99 is alone and the next query needs no WHERE clause.
    ASSERT_TRUE(CreaTablaResumenF29Ventas(err));
    ASSERT_TRUE(LlenaResumenF29Ventas(99, 3, pedido.centralisationPart, err));
    // The two gates differ: in October 2014 the 752 column is filled while COD763 is still NULL,
    // hence "752n".
    EXPECT_EQ(cell(QStringLiteral("SELECT Cat(Nz(ndvariable752, 'n'), Nz(COD763, 'n')) FROM IMP_VENTA_RESUMEN_F29"))
                  .toString(),
              QStringLiteral("752n"));
}

TEST_F(BookReportTables, StoredQueriesAreReplaced)
{
    // Dropped first so that the two calls below cover both cases: a name that is free and a name
    // already taken by the query itself.
    exec(nol(), QStringLiteral("DROP VIEW IF EXISTS QFacCompras"));
    purchase(3, 1, 1000);
    CreaVistaFacCompras();
    CreaVistaFacCompras();
    // The calls give no result to check, so an empty list of message boxes is the sign that both
    // succeeded.
    EXPECT_TRUE(messages->boxTexts().isEmpty()) << messages->boxTexts().join('|').toStdString();
    EXPECT_EQ(cell(QStringLiteral("SELECT ndTotNeto FROM QFacCompras WHERE nMesWrk = 3")).toDouble(), 1000);
    CreaVistaFacVentasNac();
    vt::db::Error err;
    EXPECT_EQ(nol().columns(QStringLiteral("QFacVentasNac"), err).size(), 24u);
    EXPECT_EQ(nol().columns(QStringLiteral("QFacCompras"), err).size(), 22u);
}

// Refuses the n-th ALTER TABLE of VentasFacturaNac, so a chosen step of the rebuild fails.
int refusesAlter(void* contador, int accion, const char*, const char* tabla, const char*, const char*)
{
    // For an ALTER TABLE, SQLite passes the database name first and the table name second. Other
    // actions may pass null there, so the pointer is tested before it is compared.
    if (accion != SQLITE_ALTER_TABLE || !tabla || QLatin1String(tabla) != QLatin1String("VentasFacturaNac"))
        return SQLITE_OK;
    // Starting from 3, the matching calls bring the counter to 2, 1 and 0, and the third is
    // refused. After that it is negative, so later ones pass.
    return --*static_cast<int*>(contador) == 0 ? SQLITE_DENY : SQLITE_OK;
}

TEST_F(BookReportTables, DocumentNumberColumnIsRebuiltOnceAndAllOrNothing)
{
    // A column after nlNumDocTxt, as an older layout leaves it.
    exec(nol(), QStringLiteral("ALTER TABLE VentasFacturaNac ADD COLUMN extra DOUBLE"));
    // Blanks on both sides and leading zeros: the rebuild trims the blanks but must keep the
    // zeros, which a numeric conversion would lose.
    exec(nol(), QStringLiteral("INSERT INTO VentasFacturaNac (nMesWrk, nlNumItemSuc, nbTipoDoc, bNula, nlNumDocTxt) "
                               "VALUES (3, 1, 0, 0, '  0045 ')"));
    auto* h = static_cast<sqlite3*>(nol().nativeHandle());
    // The third ALTER is the second addition of nlNumDocTxt: statement 4.
    int contador = 3;
    // SQLite keeps the address of contador, so the variable has to live until the authorizer is
    // cleared.
    sqlite3_set_authorizer(h, refusesAlter, &contador);
    double numErr = 0;
    // The results seen here are 2 for a rebuild that failed, 3 for one that was done and 0 when
    // there was nothing to do.
    EXPECT_EQ(NormalizaNumDocTxtVentas(numErr), 2);
    sqlite3_set_authorizer(h, nullptr, nullptr);
    EXPECT_NE(numErr, 0);
    vt::db::Error err;
    // No helper column is left and the text still has its blanks, so the steps done before the
    // refusal were undone.
    EXPECT_FALSE(nol().columnExists(QStringLiteral("VentasFacturaNac"), QStringLiteral("NumDoc_AUX")));
    EXPECT_EQ(cell(QStringLiteral("SELECT nlNumDocTxt FROM VentasFacturaNac")).toString(), QStringLiteral("  0045 "));
    EXPECT_FALSE(NumDocTxtAlFinal());

    // The same call, no longer refused, starts from the restored table and also sets numErr back
    // to 0.
    EXPECT_EQ(NormalizaNumDocTxtVentas(numErr), 3);
    EXPECT_EQ(numErr, 0);
    EXPECT_EQ(cell(QStringLiteral("SELECT nlNumDocTxt FROM VentasFacturaNac")).toString(), QStringLiteral("0045"));
    EXPECT_TRUE(NumDocTxtAlFinal());
    EXPECT_FALSE(nol().columnExists(QStringLiteral("VentasFacturaNac"), QStringLiteral("NumDoc_AUX")));
    // The column is now the last one, which is how a second call knows that there is nothing to
    // rebuild.
    EXPECT_EQ(NormalizaNumDocTxtVentas(numErr), 0);
}

} // namespace
} // namespace vt::test

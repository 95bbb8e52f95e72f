// The purchases book's month totals, posting, queries, counts and deletions on real databases.
#include "books/purchases/ExportaCompras.h"
#include "books/purchases/LibroCompras.h"
#include "books/store/MesesLibros.h"
#include "books/store/ValoresMensuales.h"
#include "form29/Iepd.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/FeedState.h"
#include "session/SalesState.h"
#include "tests/books/purchases/PurchasesBookFixture.h"

#include <QFile>

namespace vt::test {
namespace {

using Montos = std::map<QString, double>;

// Stores purchase rows through addDoc or plain SQL, calls the book's functions and reads the
// outcome from return values, from SQL or from globals. Most tests work on month 10 of
// establishment 1, so rows of another establishment or month act as controls that must not show
// up. The totals leave their posting in gTotalesCompras, which means the checks on its lines have
// to follow a call to totals() and describe the latest one. The deletion tests make a write fail
// with a trigger, look for the old rows, then drop the trigger and repeat the call.
class PurchasesBook : public PurchasesBookFixture {
protected:
    // The month is fixed at 10 here, whatever the session period says; a test that needs another
    // month calls CalcularTotalesCompras directly. Besides the returned struct, the call renews
    // gTotalesCompras, which expectBalanced and the case checks read.
    ResumenCompras totals(int16_t filtro = 1)
    {
        ResumenCompras r;
        CalcularTotalesCompras(filtro, 10, 1, r);
        return r;
    }
    // Debits and credits of the posting, the withheld VAT among the credits.
    static void expectBalanced()
    {
        // Withheld VAT is kept in its own field and not in lineas, so the credit sum has to start
        // from it or months with withholding would not balance.
        double debe = 0, haber = gTotalesCompras.ndIvaRetenido;
        for (const auto& l : gTotalesCompras.lineas) {
            EXPECT_GE(l.ndDebe, 0);
            EXPECT_GE(l.ndHaber, 0);
            EXPECT_TRUE(l.ndDebe == 0 || l.ndHaber == 0);
            debe += l.ndDebe;
            haber += l.ndHaber;
        }
        EXPECT_DOUBLE_EQ(debe, haber);
    }
    // Returns one field of all rows in query order, so the comparisons check order as well as
    // content. A NULL becomes a null QString, which compares equal to an empty one; these lists
    // therefore cannot tell NULL from empty text.
    QStringList column(const vt::books::purchases::BookQuery& q, const char* campo)
    {
        vt::db::Error err;
        auto rs = nol().openRecordset(q.ordered(), q.params, err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(QLatin1String(campo)).toString();
        return out;
    }
};

TEST_F(PurchasesBook, MonthTotalsAndPosting)
{
    struct Case {
        const char* name;
        // A Doc lists kind of purchase, document type, amounts by column name, the voided flag and
        // the establishment; the last two may be left out.
        std::vector<Doc> docs;
        std::function<void(const ResumenCompras&)> check;
    };
    const std::vector<Case> cases = {
        {"type 2 credit note of 100 in Gastos",
         {{30, 2, Montos{{"ndNetoGastos", 100}, {"ndIVA", 19}}}},
         [](const ResumenCompras& r) {
             // Credit notes are stored with positive amounts. The net goes to a separate credit
             // note total, while VAT is netted with its sign: 0 - 19 = -19.
             EXPECT_EQ(r.ndGtosNCNac, 100);
             EXPECT_EQ(r.ndTotNC, 100);
             EXPECT_EQ(r.ndTotIva, -19);
             EXPECT_EQ(gTotalesCompras.lineas[2].ndHaber, 100);
             EXPECT_EQ(gTotalesCompras.lineas[4].ndHaber, 19);
             EXPECT_EQ(gTotalesCompras.lineas[8].ndDebe, 119);
         }},
        {"type 6 reduces VAT and gives withheld notes only",
         {{30, 0, Montos{{"ndNetoRealizable", 1000}, {"ndIVA", 190}, {"ndIvaRetTot", 50}}},
          {30, 6,
           Montos{{"ndNetoRealizable", 200},
                  {"ndIVA", 38},
                  {"ndIvaRetTot", 80},
                  {"ndImpto_c28", 9},
                  {"ndIVAIrrecuperable", 7}}}},
         [](const ResumenCompras& r) {
             EXPECT_EQ(r.ndRealNac, 1000);
             EXPECT_EQ(r.ndRealNCNac, 200);
             // 190 on the purchase less 38 on the type 6 document gives 152.
             EXPECT_EQ(r.ndTotIva, 152);
             // Withheld amounts are not netted in the totals: the 80 of the type 6 document stays
             // apart from the 50 of the purchase.
             EXPECT_EQ(r.ndTotRetNC, 80);
             EXPECT_EQ(r.ndTotRetTot, 50);
             // The 9 and the 7 were given on the type 6 row only, and that type adds nothing to
             // these two totals, neither plus nor minus.
             EXPECT_EQ(r.ndTotImptoC28, 0);
             EXPECT_EQ(r.ndTotIvaIrrec, 0);
             // The posting, unlike the totals, does net the withheld amounts: 80 - 50 = 30.
             EXPECT_EQ(gTotalesCompras.ndIvaRetenido, 30);
         }},
        {"voided row changes nothing",
         {{30, 0, Montos{{"ndNetoGastos", 500}, {"ndIVA", 95}}, true}},
         [](const ResumenCompras& r) {
             EXPECT_EQ(r.ndGtosNac, 0);
             EXPECT_EQ(r.ndTotIva, 0);
             EXPECT_EQ(gTotalesCompras.lineas[8].ndHaber, 0);
         }},
        {"imported and other establishment",
         {{31, 0, Montos{{"ndExenActFijo", 300}, {"ndNetoActFijo", 700}, {"nd12Harina", 12}, {"nd4Carne", 4}}},
          {30, 0, Montos{{"ndNetoOtros", 999}}, false, 2}},
         [](const ResumenCompras& r) {
             // Exempt and net fixed assets share one total: 300 + 700 = 1000, under imports
             // because the kind is 31.
             EXPECT_EQ(r.ndActFImp, 1000);
             // The 999 belongs to establishment 2, so it must stay out of this establishment's
             // total.
             EXPECT_EQ(r.ndOtroNac, 0);
             EXPECT_EQ(r.ndTotAnticipos, 16);
             // The advances, 12 + 4 = 16, have their own total and are not part of the purchases,
             // which remain 1000.
             EXPECT_EQ(r.ndTotCompras, 1000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, so rows of the case before would add to this one's totals.
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        for (const auto& d : c.docs)
            addDoc(d);
        const auto r = totals();
        c.check(r);
        expectBalanced();
    }
}

TEST_F(PurchasesBook, Code754FromOctober2014AndProportionalVat)
{
    // Code 754 is netted like VAT: 50 on the invoice less 20 on the credit note is the 30 expected
    // from October 2014, and 0 the month before.
    addDoc({30, 0, Montos{{"ndNetoGastos", 1000}, {"ndIVA", 190}, {"ndvariable754", 50}}});
    addDoc({30, 2, Montos{{"ndvariable754", 20}}});
    for (const auto& [periodo, suma] : std::vector<std::pair<int, double>>{{201409, 0}, {201410, 30}}) {
        setPeriod(periodo / 100, periodo % 100);
        // The rows are stored in month 10, so the session month goes back to 10 after setPeriod.
        // Both rounds then read the same documents, and the difference comes from the period
        // alone.
        gSesionLibros.nMes = 10;
        const auto r = totals();
        EXPECT_EQ(r.sumImpto754, suma) << periodo;
        EXPECT_EQ(r.ndTotOtrosImpto, suma) << periodo;
    }
    setPeriod(2021, 10);
    // A negative proportional amount is taken as nothing; a positive one moves VAT to irrecoverable.
    exec(nol(), QStringLiteral("INSERT INTO tbValoresMensuales (nbLibro, nMesWrk, nlNumItemSuc, sCampo, ndValor) "
                               "VALUES (3, 10, 1, 'IPFACREC', -40)"));
    EXPECT_EQ(totals().ndTotIva, 190);
    exec(nol(), QStringLiteral("UPDATE tbValoresMensuales SET ndValor = 40"));
    const auto r = totals();
    // The 40 changes place without changing the sum: 190 - 40 = 150 recoverable and 40
    // irrecoverable, which is why the posting still balances.
    EXPECT_EQ(r.ndTotIva, 150);
    EXPECT_EQ(r.ndTotIvaIrrec, 40);
    expectBalanced();
}

TEST_F(PurchasesBook, Code544AOfTheAskedMonth)
{
    // The tables are one per month, with the month in the name. Distinct amounts in F29_10 and
    // F29_09 show which table was read.
    install.exec(QStringLiteral("UPDATE F29_10 SET ndc544A = 77"));
    install.exec(QStringLiteral("INSERT INTO F29_09 (ndc544A) VALUES (5)"));
    EXPECT_EQ(totals().ndc544A, 77);
    // The amount is also added to the other taxes; with no documents stored, it is the whole of
    // that total.
    EXPECT_EQ(totals().ndTotOtrosImpto, 77);
    ResumenCompras r;
    // Month 9 is asked for while the test otherwise works on month 10, so the table must follow
    // the argument.
    CalcularTotalesCompras(1, 9, 1, r);
    EXPECT_EQ(r.ndc544A, 5);
}

TEST_F(PurchasesBook, SignsOfViewSumsAndPrintedSums)
{
    addDoc({30, 0, Montos{{"ndTotNeto", 1000}, {"ndTotDocumen", 1190}}});
    addDoc({30, 6, Montos{{"ndTotNeto", 100}, {"ndTotDocumen", 119}}});
    addDoc({31, 2, Montos{{"ndTotNeto", 10}, {"ndTotDocumen", 10}}, true});
    using namespace vt::books::purchases;
    // The view lists the voided row too and turns the sign of types 6 and 2, hence -100 and -10.
    EXPECT_EQ(column(bookView(10, 1, 0, 0, 2021), "ndTotNeto"),
              (QStringList{QStringLiteral("1000"), QStringLiteral("-100"), QStringLiteral("-10")}));
    EXPECT_EQ(column(bookView(10, 1, 1, 0, 2021), "ndTotNeto").size(), 3);
    // The sums skip the voided row and keep the sign: 1000 - 100 = 900. Counting the voided one
    // would give 890.
    EXPECT_EQ(column(bookSums(10, 1), "ndTotNeto"), QStringList{QStringLiteral("900")});
    // The printed sums add the credit note instead of subtracting it: 1190 + 119 = 1309, again
    // without the voided row.
    EXPECT_EQ(column(printedSums(10, 1), "ndTotDocumen"), QStringList{QStringLiteral("1309")});
    // A sum over no rows still returns one row holding NULL, so the result is a list with one
    // empty text and not an empty list.
    EXPECT_EQ(column(bookSums(11, 1), "ndTotNeto"), QStringList{QString()});
}

TEST_F(PurchasesBook, BookViewColumnsAndOrders)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('12345678K', 'Zeta')"));
    exec(nol(), QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre) VALUES ('F001', 'Sin rut')"));
    // The key is assigned by the database on insert; the highest one is that of the reference just
    // added, and the purchase below points to it.
    const int ref = count(QStringLiteral("SELECT Max(nlNumItem) FROM ReferenciaExp"));
    Doc a{30, 0, {}};
    a.rut = QStringLiteral("12345678K");
    // The codes are stored padded to six characters, and the comparison further down expects the
    // padding to come back untouched.
    a.dato = QStringLiteral("BBB   ");
    Doc b{30, 0, {}};
    b.rut = QStringLiteral("99999999");
    b.dato = QStringLiteral("AAA   ");
    addDoc(a);
    addDoc(b);
    // This row is written directly because it needs nlNumItemRefExp, the link to the reference, in
    // place of a supplier's RUT.
    exec(nol(),
         QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, "
                        "nlNumItemRefExp, sCodDatoUsuario) VALUES (1, 10, 31, 0, ?, 'CCC   ')"),
         {ref});
    using namespace vt::books::purchases;
    // The RUT mask fills from the right; a supplier missing from the register is listed with no name;
    // a reference without RUT shows empty.
    EXPECT_EQ(column(bookView(10, 1, 0, 0, 2021), "RutRef"),
              (QStringList{QStringLiteral("12.345.678-K"), QStringLiteral("9.999.999-9"), QString()}));
    EXPECT_EQ(column(bookView(10, 1, 0, 0, 2021), "sRazon"),
              (QStringList{QStringLiteral("Zeta"), QString(), QStringLiteral("Sin rut")}));
    // Order 5 sorts by the user code. The rows went in as BBB, AAA, CCC, so insertion order could
    // not pass for the sorted one.
    EXPECT_EQ(column(bookView(10, 1, 0, 5, 2021), "sCodDatoUsuario").join(QLatin1Char('|')),
              QStringLiteral("AAA   |BBB   |CCC   "));
    vt::db::Error err;
    // Only the field list matters here: the last argument is the year, and the ARECIBO column is
    // present for 2014 but not for 2013.
    auto rs13 = nol().openRecordset(bookView(10, 1, 0, 0, 2013).sql, bookView(10, 1, 0, 0, 2013).params, err);
    auto rs14 = nol().openRecordset(bookView(10, 1, 0, 0, 2014).sql, bookView(10, 1, 0, 0, 2014).params, err);
    EXPECT_FALSE(rs13.hasField(QStringLiteral("ARECIBO")));
    EXPECT_TRUE(rs14.hasField(QStringLiteral("ARECIBO")));
    // Detailed lists: a kind other than 30 lists the imported documents; totalized lists the kind.
    EXPECT_EQ(column(detailedList(10, 1, 0, 0), "cRefExp"), QStringList{QString()});
    // No stored row has kind 0, so the totalized list is empty, while the detailed list above
    // takes the same 0 as a request for imports.
    EXPECT_EQ(column(totalizedList(10, 1, 0, false), "nlNumItem").size(), 0);
}

TEST_F(PurchasesBook, CountsAndChecks)
{
    addDoc({30, 0, {}});
    addDoc({31, 2, {}, true});
    addDoc({30, 0, {}, false, 2});
    double n = -1;
    // Voided rows count, so establishment 1 has 2. Both 0 and -1 stand for all establishments and
    // give 3.
    for (const auto& [suc, esperado] : std::vector<std::pair<int, double>>{{1, 2}, {0, 3}, {-1, 3}, {2, 1}}) {
        EXPECT_TRUE(ContarComprasMes(n, 10, suc));
        EXPECT_EQ(n, esperado) << suc;
    }
    EXPECT_TRUE(AlcanzaTopeComprasMes(1, QStringLiteral("FacturaCompras"), 1, 1));
    EXPECT_FALSE(AlcanzaTopeComprasMes(1, QStringLiteral("FacturaCompras"), 1, 0)); // the voided one
    // The same arguments with the bare table name gave true above; a text that is more than a
    // table name gives false.
    EXPECT_FALSE(AlcanzaTopeComprasMes(1, QStringLiteral("FacturaCompras; DROP TABLE x"), 1, 1));

    // A document dated in February but entered in the book of March, with an amount in code 544,
    // is what the function looks for.
    Doc feb{30, 0, Montos{{"ndImpto_c544", 10}}};
    feb.mes = 3;
    feb.fecha = QStringLiteral("2021-02-10");
    EXPECT_FALSE(ExistenComprasC544OtroMes(3));
    addDoc(feb);
    EXPECT_TRUE(ExistenComprasC544OtroMes(3));
    exec(nol(), QStringLiteral("UPDATE FacturaCompras SET ndImpto_c544 = 0 WHERE nMesWrk = 3"));
    EXPECT_FALSE(ExistenComprasC544OtroMes(3));
    // The amount is back above zero, but the date is now in March of another year: the month
    // number equals the book month, and the document does not count.
    exec(nol(), QStringLiteral("UPDATE FacturaCompras SET ndImpto_c544 = 5, dtFechaDoc = '2020-03-10' WHERE "
                               "nMesWrk = 3"));
    EXPECT_FALSE(ExistenComprasC544OtroMes(3));
}

TEST_F(PurchasesBook, DeletionsTakeTheirLinesAndRollBack)
{
    const int a = addDoc({30, 0, {}});
    const int b = addDoc({30, 0, {}});
    const int imp = addDoc({31, 0, {}});
    Doc super{30, 0, {}};
    const int s = addDoc(super);
    // Flags are stored as -1 for true. This mark ties the document to the monthly ndNumDocFcSuper
    // count inserted below.
    exec(nol(), QStringLiteral("UPDATE FacturaCompras SET bDocSuper = -1 WHERE nlNumItem = ?"), {s});
    // One line per document makes four in all, so the later counts show exactly whose lines went.
    for (int item : {a, b, imp, s})
        exec(nol(),
             QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, nbTipoMonto, "
                            "nbTipoCta, ndMonto) VALUES (?, -1, 0, 3, 10)"),
             {item});
    for (int suc : {1, 2})
        exec(nol(),
             QStringLiteral("INSERT INTO tbValoresMensuales (nbLibro, nMesWrk, nlNumItemSuc, sCampo, ndValor) "
                            "VALUES (3, 10, ?, 'ndNumDocFcSuper', 4)"),
             {suc});

    // A document whose row cannot go keeps its lines too.
    exec(nol(), QStringLiteral("CREATE TRIGGER stop BEFORE DELETE ON FacturaCompras BEGIN SELECT "
                               "RAISE(ABORT, 'locked'); END"));
    EXPECT_FALSE(EliminarDocumentoCompra(a));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM FacCompraDetalle WHERE nlNumItemFacCom = ?"), {a}), 1);
    EXPECT_FALSE(EliminarMesCompras(10, 1, 30));
    // All four lines are still there, which shows that the failed month deletion was undone as a
    // whole.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM FacCompraDetalle")), 4);
    exec(nol(), QStringLiteral("DROP TRIGGER stop"));

    EXPECT_TRUE(EliminarDocumentoCompra(s));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM FacCompraDetalle WHERE nlNumItemFacCom = ?"), {s}), 0);
    // Deleting the marked document clears the count of its own establishment, from 4 to 0;
    // establishment 2 keeps its 4.
    EXPECT_EQ(count(QStringLiteral("SELECT ndValor FROM tbValoresMensuales WHERE nlNumItemSuc = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT ndValor FROM tbValoresMensuales WHERE nlNumItemSuc = 2")), 4);

    EXPECT_TRUE(EliminarMesCompras(10, 1, 30));
    // The month deletion is limited to kind 30: a and b go, s was already gone, and the import
    // stays with its single line.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM FacturaCompras")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM FacCompraDetalle")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ndValor FROM tbValoresMensuales WHERE nlNumItemSuc = 2")), 4);
}

// The month's Form 29 purchases summary is replaced as a whole: when its new row cannot be
// written, the old one stays.
TEST_F(PurchasesBook, MonthDeletionNeverLeavesTheSummaryEmpty)
{
    // The summary lives in the Form 29 database, separate from the one holding the documents, so a
    // failure here has to be handled on this connection as well.
    auto& f29 = vt::f29::f29Database();
    ASSERT_TRUE(f29.isOpen());
    vt::db::Error err;
    auto first = [&](const char* sql) { return f29.scalar(QLatin1String(sql), err).toInt(); };
    exec(f29, QStringLiteral("DELETE FROM COMDATA_10"));
    // A recognisable 7 in the single row tells the old summary from a newly written one, whose
    // figures are 0.
    exec(f29, QStringLiteral("INSERT INTO COMDATA_10 (ndFco_Cant) VALUES (7)"));
    // Blocking the insert hits the replacement after the old row has been removed, the moment at
    // which the table could be left empty.
    exec(f29, QStringLiteral("CREATE TRIGGER stop BEFORE INSERT ON COMDATA_10 BEGIN SELECT RAISE(ABORT, 'full'); END"));
    EXPECT_FALSE(EliminarMesCompras(10, 1, 30));
    EXPECT_EQ(first("SELECT ndFco_Cant FROM COMDATA_10"), 7);
    EXPECT_EQ(first("SELECT Count(*) FROM COMDATA_10"), 1);

    exec(f29, QStringLiteral("DROP TRIGGER stop"));
    EXPECT_TRUE(EliminarMesCompras(10, 1, 30));
    EXPECT_EQ(first("SELECT Count(*) FROM COMDATA_10"), 1);
    // The new row is whole: an empty figure would stop the next recalculation that copies it.
    for (const vt::db::ColumnInfo& c : f29.columns(QStringLiteral("COMDATA_10"), err)) {
        const QVariant v = f29.scalar(QStringLiteral("SELECT [%1] FROM COMDATA_10").arg(c.name), err);
        // The null check is needed beside the next one, because a null QVariant also converts to
        // 0.
        EXPECT_FALSE(v.isNull()) << c.name.toStdString();
        EXPECT_EQ(v.toDouble(), 0) << c.name.toStdString();
    }
}

// A month entered in totals loses its last-day mark and the totalized Form 29 figures of lines 13,
// 17a, 17x and 19; a month entered in detail keeps them.
TEST_F(PurchasesBook, MonthDeletionResetsTheTotalizedFiguresOnlyInTotals)
{
    for (int modo : {0, 1}) {
        SCOPED_TRACE(modo == 1 ? "totalized" : "detailed");
        // The establishment of the round before has to go first, as the same number is registered
        // again with the other entry mode.
        exec(defl(), QStringLiteral("DELETE FROM Sucursales"));
        exec(defl(), QStringLiteral("DELETE FROM SucDetalles"));
        establishment(1, QStringLiteral("EMP"), modo);
        // An impossible mode is set so that the check after the deletion proves it was read again
        // from the establishment.
        gSesionLibros.nTipoIngreso = -1;
        ASSERT_FALSE(GrabaUltimoDia(3, 17));
        gF29Compras = {};
        // Pointers to members let the same loops fill and check the fields. These ten are cleared
        // in a totalized month.
        double F29Compras::*const borrados[] = {
            &F29Compras::ndDocElec,   &F29Compras::ndMonElec,   &F29Compras::ndc511,     &F29Compras::ndFac_Cant,
            &F29Compras::ndFac_Base,  &F29Compras::ndFac_Impto, &F29Compras::ndFco_Cant, &F29Compras::ndFco_Base,
            &F29Compras::ndFco_Impto, &F29Compras::ndNCr_Cant};
        // These stay in both modes. Of the ndNCr_ fields only the count is cleared; the base and
        // the tax are kept.
        double F29Compras::*const guardados[] = {&F29Compras::ndc514, &F29Compras::ndNCr_Base, &F29Compras::ndNCr_Impto,
                                                 &F29Compras::ndFaa_Cant, &F29Compras::ndNDe_Cant};
        // Any value but 0 would do: it makes a cleared field differ from an untouched one.
        for (auto c : borrados)
            gF29Compras.*c = 5;
        for (auto c : guardados)
            gF29Compras.*c = 5;

        EXPECT_TRUE(EliminarMesCompras(10, 1, 30));
        EXPECT_EQ(gSesionLibros.nTipoIngreso, modo);
        EXPECT_EQ(TieneValorMensual(3, 10, 1, QStringLiteral("UltimoDia")), modo == 0);
        for (auto c : borrados)
            EXPECT_EQ(gF29Compras.*c, modo == 1 ? 0 : 5);
        for (auto c : guardados)
            EXPECT_EQ(gF29Compras.*c, 5);
    }
}

TEST_F(PurchasesBook, TotalColumnsAndSummaryFigures)
{
    EXPECT_EQ(ColumnasTotalesCompras(10, 0), 0);
    // An asterisk marks the end of the heading list, so with no columns it stands in the first
    // slot.
    EXPECT_EQ(gColumnasTotalesVta[0], QStringLiteral("*"));
    addDoc({30, 0, Montos{{"ndTotNeto", 1000}, {"ndIVA", 190}, {"ndTotDocumen", 1190}}});
    // The -50 in ndTotExento produces no heading, which leaves three columns: net, VAT and
    // document total.
    addDoc({30, 2, Montos{{"ndTotExento", -50}}});
    EXPECT_EQ(ColumnasTotalesCompras(10, 1), 3);
    // The asterisk sits at the index equal to the returned count, 3, and slots beyond it, such as
    // 7, are empty.
    EXPECT_EQ(QStringList({gColumnasTotalesVta[0], gColumnasTotalesVta[1], gColumnasTotalesVta[2],
                           gColumnasTotalesVta[3], gColumnasTotalesVta[7]}),
              (QStringList{QStringLiteral("Neto"), QStringLiteral("IVA"), QStringLiteral("Total Doc."),
                           QStringLiteral("*"), QString()}));

    // December's carried UTM lives in month 13 too; a negative adjustment is not a figure to delete.
    for (int mes : {12, 13})
        GrabaValorMensual(3, static_cast<int16_t>(mes), 1, QStringLiteral("NumUTMHarinaCOM"), 4);
    GrabaValorMensual(3, 12, 1, QStringLiteral("ndDevHarinaCOM"), 100000);
    GrabaValorMensual(3, 12, 1, QStringLiteral("ndImptoL15COM"), -30000);
    // The same figure in establishment 2 is a control: the deletion for establishment 1 must leave
    // it alone.
    GrabaValorMensual(3, 12, 2, QStringLiteral("ndDevHarinaCOM"), 500);
    EliminaResumenF29Com(12, 1, true);
    EXPECT_FALSE(TieneValorMensual(3, 12, 1, QStringLiteral("NumUTMHarinaCOM")));
    EXPECT_FALSE(TieneValorMensual(3, 13, 1, QStringLiteral("NumUTMHarinaCOM")));
    EXPECT_FALSE(TieneValorMensual(3, 12, 1, QStringLiteral("ndDevHarinaCOM")));
    EXPECT_TRUE(TieneValorMensual(3, 12, 2, QStringLiteral("ndDevHarinaCOM")));
    double ajuste = 0;
    // The value is read back, not just looked up, to show that -30000 was neither removed nor
    // changed.
    LeeValorMensual(3, 12, 1, QStringLiteral("ndImptoL15COM"), ajuste);
    EXPECT_EQ(ajuste, -30000);
    // The notice names the figures that were deleted, so the surviving L15 adjustment must not
    // appear in it.
    const QString aviso = install.messages().boxTexts().last();
    EXPECT_TRUE(aviso.contains(QStringLiteral("- Nro. de UTM's, remanente mes anterior para Harina.")));
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("- Devolución solicitada para Harina.")));
    EXPECT_FALSE(aviso.contains(QStringLiteral("L15")));
}

TEST_F(PurchasesBook, ExportRowLimit)
{
    vt::books::purchases::setExportFolder(folder);
    {
        vt::db::Error err;
        // One transaction for all the inserts spares a commit per row. The block ends it before
        // the loop below adds a row and reads the book.
        vt::db::Transaction tx(nol(), err);
        for (int i = 0; i < 34999; ++i)
            exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, "
                                       "ndTotNeto) VALUES (1, 10, 30, 0, 1)"));
        ASSERT_TRUE(tx.commit(err));
    }
    const auto q = vt::books::purchases::bookView(10, 1, 0, 0, 2021);
    // The limit lies between the two rounds: 34999 rows are written, and one more, 35000, is
    // refused without leaving a file.
    for (const auto& [extra, escrito] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}}) {
        if (extra)
            addDoc({30, 0, {}});
        vt::db::Error err;
        auto rs = nol().openRecordset(q.sql, q.params, err);
        // Each round has its own file name; otherwise the file of the first round would make the
        // second look as if it had been written.
        const QString path = folder + QStringLiteral("/libro%1.xlsx").arg(extra);
        QString error;
        EXPECT_EQ(vt::books::purchases::writePurchasesBook(rs, path, error), escrito) << error.toStdString();
        EXPECT_EQ(QFile::exists(path), escrito);
    }
    EXPECT_TRUE(
        install.messages().boxTexts().contains(QStringLiteral("Supera la capidad de registros para ser exportado")));
}

} // namespace
} // namespace vt::test

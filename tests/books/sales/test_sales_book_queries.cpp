// The sales book window's statements on a real books database: the invoice and receipts book
// views with their sums, the dispatch-guide views, and the deletions of lines and of a month.

#include "books/sales/LibroVentas.h"
#include "books/sales/TotalesVentas.h"
#include "books/store/Establecimientos.h"
#include "platform/db/Recordset.h"
#include "session/Routines.h"
#include "shell/BookMonths.h"
#include "tests/books/sales/SalesFixture.h"

#include <QDate>

namespace vt::test {
namespace {

// Rows are put straight into the tables, and the book functions then open views and sums on them
// or delete from them. The views are read into maps so that signs, order and formatting can be
// compared, and the deletions are judged by counting what remains among documents, lines and
// monthly values. Unless a test says otherwise, rows belong to month 10 of 2021 and establishment
// 1. Rows of another month or establishment are added as bystanders that must not be counted or
// deleted.
class SalesBookQueries : public SalesFixture {
protected:
    // Reads from the current row to the end and leaves the recordset there, so open it again
    // before reading it a second time.
    std::vector<QVariantMap> rows(vt::db::Recordset& rs)
    {
        std::vector<QVariantMap> out;
        for (; !rs.eof(); rs.moveNext()) {
            QVariantMap m;
            // Tests must look fields up with exactly this spelling. QVariantMap keys are
            // case-sensitive, and on these const maps a wrong key yields an invalid QVariant,
            // which converts to 0 or empty text and could let a check for 0 pass.
            for (const char* f : {"nlnumItem", "Origen", "nbTipoDoc", "sRutRef", "sNombre", "ndTotNeto", "ndIVA",
                                  "ndRebaja65", "ndTotExento", "ndTotDocumen", "bDocE", "sBolDev", "ndTotBruto"})
                m.insert(QLatin1String(f), rs.value(QLatin1String(f)));
            out.push_back(m);
        }
        return out;
    }
    // Returns the first column of the first row, or -1 when there is no row, a result that
    // Count(*) cannot give.
    qlonglong count(const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        auto rs = nol().openRecordset(sql, params, err);
        return rs.eof() ? -1 : rs.value(0).toLongLong();
    }
    // Adds one monthly value for month 10 under a book, an establishment and a field name.
    void value(int libro, int suc, const QString& campo, double v)
    {
        exec(nol(),
             QStringLiteral("INSERT INTO tbValoresMensuales (nbLibro, nMesWrk, nlNumItemSuc, sCampo, ndValor) "
                            "VALUES (?, 10, ?, ?, ?)"),
             {libro, suc, campo, v});
    }
    // Counts matching rows and does not return their value: 1 means that the entry survived a
    // deletion, 0 that it is gone.
    qlonglong values(int libro, int suc, const QString& campo)
    {
        return count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales WHERE nbLibro = ? AND nMesWrk = 10 "
                                    "AND nlNumItemSuc = ? AND sCampo = ?"),
                     {libro, suc, campo});
    }
    // An invoice-book month: an invoice, a credit note, a credit note issued for a voucher (type 6), a
    // void invoice, a state-3 invoice, and an export invoice of a reference whose number begins with "F".
    void invoiceMonth()
    {
        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('12345678K', 'Cliente Uno')"));
        exec(nol(),
             QStringLiteral("INSERT INTO ReferenciaExp (nlNumItem, sNumRef, sNombre) VALUES (7, 'F123', 'Foreign')"));
        // Tax and total follow from the net amount, with 10 exempt and a rebate of 5 on each
        // document. A net of 1000 gives 190 of tax and a total of 1200. Credit notes are stored
        // with positive amounts too, so any minus sign seen later comes from the queries.
        auto doc = [&](int tipo, double neto, int nula, int estado) {
            nacional({{"nbTipoDoc", tipo},
                      {"sRut", "12345678K"},
                      {"dtFechaDoc", QDate(2021, 10, 5)},
                      {"ndTotNeto", neto},
                      {"ndTotExento", 10},
                      {"ndIVA", neto * 0.19},
                      {"ndIVARetenido", 0},
                      {"ndRebaja65", 5},
                      {"ndTotOtrosImpto", 0},
                      {"ndTotRecargo", 0},
                      {"ndIvaIrrecuperable", 0},
                      {"ndTotDocumen", neto * 1.19 + 10},
                      {"bNula", nula},
                      {"nEstadoFact", estado}});
        };
        doc(0, 1000, 0, 2);
        doc(2, 100, 0, 2);
        doc(6, 50, 0, 2);
        // The void and the state-3 invoices have large amounts, so that either one slipping into a
        // sum is obvious.
        doc(0, 5000, -1, 2);
        doc(0, 7000, 0, 3);
        month(QStringLiteral("VentasFacturaExp"), {{"nbTipoDoc", 0},
                                                   {"nlNumItemRefExp", 7},
                                                   {"ndMontoPesos", 300},
                                                   {"bDocE", -1},
                                                   {"dtFechaDoc", QDate(2021, 10, 6)}});
    }
};

TEST_F(SalesBookQueries, InvoiceBookRowsBySignVoidAndState)
{
    invoiceMonth();
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirLibroVentas(rs, 10, 1, 0, 0));
    const auto r = rows(rs);
    // Detailed: state 3 left out; national rows before the export row, by type.
    ASSERT_EQ(r.size(), 5u);
    // In order, the rows are the two type-0 invoices, the credit note, the type-6 note and the
    // export invoice. The void invoice is listed here although the sums leave it out.
    EXPECT_EQ(r[0]["Origen"].toString(), QStringLiteral("Nacionales"));
    // The RUT is stored without punctuation, and the view adds the dots and the dash.
    EXPECT_EQ(r[0]["sRutRef"].toString(), QStringLiteral("12.345.678-K"));
    EXPECT_EQ(r[0]["sNombre"].toString(), QStringLiteral("Cliente Uno"));
    EXPECT_EQ(r[2]["nbTipoDoc"].toInt(), 2);
    EXPECT_DOUBLE_EQ(r[2]["ndTotNeto"].toDouble(), -100);
    EXPECT_DOUBLE_EQ(r[2]["ndRebaja65"].toDouble(), -5);
    EXPECT_DOUBLE_EQ(r[2]["ndIVA"].toDouble(), -19);
    // The note for a voucher lowers the month as the credit note does.
    EXPECT_EQ(r[3]["nbTipoDoc"].toInt(), 6);
    EXPECT_DOUBLE_EQ(r[3]["ndTotNeto"].toDouble(), -50);
    EXPECT_DOUBLE_EQ(r[3]["ndIVA"].toDouble(), -9.5);
    // The whole document changes sign, the exempt part included: 50 * 1.19 + 10 = 69.5 is shown as
    // -69.5.
    EXPECT_DOUBLE_EQ(r[3]["ndTotDocumen"].toDouble(), -69.5);
    EXPECT_EQ(r[4]["Origen"].toString(), QString::fromUtf8("Exportación"));
    // The reference number F123 begins with F, so the RUT column stays empty for it.
    EXPECT_EQ(r[4]["sRutRef"].toString(), QString());
    // An export document has a single peso amount, which the book shows as exempt, with a net of
    // 0.
    EXPECT_DOUBLE_EQ(r[4]["ndTotExento"].toDouble(), 300);
    EXPECT_DOUBLE_EQ(r[4]["ndTotNeto"].toDouble(), 0);
    EXPECT_NE(r[4]["bDocE"].toInt(), 0); // period 202110

    // Totalized national half: every state, the establishment's name, no RUT.
    ASSERT_TRUE(AbrirLibroVentas(rs, 10, 1, 1, 0));
    const auto t = rows(rs);
    // The state-3 invoice is back, which makes five national rows plus the export row.
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0]["sRutRef"].toString(), QStringLiteral(" "));
    EXPECT_EQ(t[0]["sNombre"].toString(), NombreSucursal(1));
}

TEST_F(SalesBookQueries, ExportElectronicFlagFromJuly2017)
{
    invoiceMonth();
    const std::pair<int, int> periodos[] = {{6, 0}, {7, -1}};
    for (const auto& [mes, esperado] : periodos) {
        // The row keeps its stored -1 and the month asked for stays 10. Changing just the working
        // period shows that the query itself hides the flag before 201707.
        gAnoTrabajo = 2017;
        gMesTrabajo = static_cast<int16_t>(mes);
        vt::db::Recordset rs;
        ASSERT_TRUE(AbrirLibroVentas(rs, 10, 1, 0, 0));
        const auto r = rows(rs);
        // The export row comes last in the book, so back() picks it.
        EXPECT_EQ(r.back()["bDocE"].toInt(), esperado) << mes;
    }
}

TEST_F(SalesBookQueries, InvoiceBookSums)
{
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirSumasLibroVentas(rs, 10, 1));
    EXPECT_TRUE(rs.value("T1").isNull()) << "an empty month sums to no value";
    invoiceMonth();
    // The same documents as in the listing test, now reduced to a single row of totals.
    ASSERT_TRUE(AbrirSumasLibroVentas(rs, 10, 1));
    // Invoice 1000 less the credit notes of 100 and 50; the void and the state-3 invoices do not count.
    EXPECT_DOUBLE_EQ(rs.value("T1").toDouble(), 10 - 10 - 10 + 300);
    EXPECT_DOUBLE_EQ(rs.value("T2").toDouble(), 850);
    EXPECT_DOUBLE_EQ(rs.value("T3").toDouble(), 190 - 19 - 9.5);
    // The rebate runs against the other columns: it is subtracted for the invoice and added back
    // for each of the two credit notes, -5 + 5 + 5 = 5.
    EXPECT_DOUBLE_EQ(rs.value("T6").toDouble(), -5 + 5 + 5);
    // The totals are 1200 for the invoice, 129 and 69.5 for the notes taken off, and 300 for the
    // export: 1301.5.
    EXPECT_DOUBLE_EQ(rs.value("T8").toDouble(), 1200 - 129 - 69.5 + 300);
}

TEST_F(SalesBookQueries, EmptyWithheldVatFilledOnlyWhenOneExists)
{
    const auto item = nacional({{"nMesWrk", 3}, {"ndIVA", 19}});
    // The empty value sits in month 3, while the book opened below is that of month 10. Opening a
    // book therefore writes to the table, and the fill is not confined to the month being shown.
    exec(nol(), QStringLiteral("UPDATE VentasFacturaNac SET ndIVARetenido = NULL"));
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirLibroVentas(rs, 10, 1, 0, 0));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacturaNac WHERE nlNumItem = ? AND ndIVARetenido = 0"),
                    {item}),
              1);
}

TEST_F(SalesBookQueries, ReceiptsBookOrderAndSums)
{
    // The type-1 receipt is added first and has the earliest date, so it would lead the list if
    // entry order or date came before type.
    month(QStringLiteral("VentasBoletas"), {{"nbTipoVta", 1}, {"dtFechaDoc", QDate(2021, 10, 1)}, {"ndTotNeto", 50}});
    month(QStringLiteral("VentasBoletas"), {{"nbTipoVta", 0},
                                            {"dtFechaDoc", QDate(2021, 10, 20)},
                                            {"ndTotNeto", 100},
                                            {"ndTotOtrosImpto", 5},
                                            {"ndTotExento", 7}});
    month(QStringLiteral("VentasBoletas"),
          {{"nbTipoVta", 0}, {"dtFechaDoc", QDate(2021, 10, 2)}, {"ndTotNeto", 900}, {"bNula", -1}});
    month(QStringLiteral("VentasDevolucion"), {{"niMesDev", 0}, {"dtFechaDoc", QDate(2021, 10, 3)}, {"ndTotNeto", 20}});
    month(QStringLiteral("VentasDevolucion"),
          {{"niMesDev", 1}, {"dtFechaDoc", QDate(2021, 10, 3)}, {"ndTotNeto", 400}, {"bNula", -1}});
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirLibroBoletas(rs, 10, 1));
    QStringList orden;
    // sBolDev joins B and the sale type for receipts, or D and niMesDev for returns. The list puts
    // receipts before returns, each by type, and keeps the void ones.
    for (const auto& r : rows(rs))
        orden << r["sBolDev"].toString();
    EXPECT_EQ(orden, (QStringList{"B0", "B0", "B1", "D0", "D1"}));
    ASSERT_TRUE(AbrirSumasLibroBoletas(rs, 10, 1));
    // The void receipt and the void return both stay out.
    EXPECT_DOUBLE_EQ(rs.value("T2").toDouble(), 105 + 50 - 20);
    EXPECT_DOUBLE_EQ(rs.value("T1").toDouble(), 7);
}

TEST_F(SalesBookQueries, GuideViews)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('01234567K', 'Cliente')"));
    month(QStringLiteral("VENTASGUIADESPACHO"), {{"sRut", "01234567K"}, {"ndTotNeto", 100}, {"nbTipoDoc", 7}});
    // No person has this RUT, yet the guide must still be listed, with an empty name. It is also
    // void, so its 70 must stay out of the total.
    month(QStringLiteral("VENTASGUIADESPACHO"), {{"sRut", "099999999"}, {"ndTotNeto", 70}, {"bNula", -1}});
    month(QStringLiteral("VENTASGUIADESPACHO"), {{"nlNumItemSuc", 2}, {"ndTotNeto", 5}});
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirLibroGuiaDesp(rs, 10, 1));
    const auto r = rows(rs);
    ASSERT_EQ(r.size(), 2u);
    // The leading zero of the stored RUT is kept.
    EXPECT_EQ(r[0]["sRutRef"].toString(), QStringLiteral("01.234.567-K"));
    EXPECT_TRUE(r[1]["sNombre"].toString().isEmpty());
    ASSERT_TRUE(AbrirTotalLibroGuiaDesp(rs, 10, 1));
    EXPECT_DOUBLE_EQ(rs.value("SUMNeto").toDouble(), 100);
    ASSERT_TRUE(AbrirTotalLibroGuiaDesp(rs, 11, 1));
    // A month without guides sums to null, not to 0, so a caller has to allow for that.
    EXPECT_TRUE(rs.value("SUMNeto").isNull());
    // A sort code without fields leaves the list unsorted rather than failing.
    ASSERT_TRUE(AbrirListaGuiaDesp(rs, 10, 1, 2));
}

TEST_F(SalesBookQueries, NationalLinesByAmountType)
{
    // 0 and 1 delete the lines of that amount type and leave the other two. -1 and 2 match no
    // single type here and delete all four lines of the document.
    const std::pair<int, int> casos[] = {{0, 2}, {1, 2}, {-1, 0}, {2, 0}};
    for (const auto& [tipo, quedan] : casos) {
        exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
        for (int t : {0, 0, 1, 1})
            insert(QStringLiteral("DetFisNac"), {{"nlNumItemDoc", 5}, {"nbTipoMonto", t}});
        // A line of another document with a deletable type, which must survive each case.
        insert(QStringLiteral("DetFisNac"), {{"nlNumItemDoc", 6}, {"nbTipoMonto", 0}});
        EXPECT_TRUE(EliminarDetVtaNac(5, static_cast<int16_t>(tipo)));
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM DetFisNac WHERE nlNumItemDoc = 5")), quedan) << tipo;
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM DetFisNac WHERE nlNumItemDoc = 6")), 1) << tipo;
    }
}

TEST_F(SalesBookQueries, ReturnLinesNeverTouchReceiptLines)
{
    insert(QStringLiteral("VtaBolDetalle"), {{"nlNumItemVtaBol", 3}});
    // Both tables name their key column nlNumItemVtaBol and both hold a line for document 3, so a
    // deletion aimed at the wrong table would take the receipt's line.
    insert(QStringLiteral("VtaDevDetalle"), {{"nlNumItemVtaBol", 3}});
    EXPECT_TRUE(EliminarDetVtaDev(3));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VtaBolDetalle")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VtaDevDetalle")), 0);
}

TEST_F(SalesBookQueries, NationalMonthOfOneEstablishment)
{
    // Of these three documents, just the first matches both the month and the establishment
    // deleted below. The second differs in establishment and the third in month.
    const auto a = nacional({});
    const auto b = nacional({{"nlNumItemSuc", 2}});
    nacional({{"nMesWrk", 11}});
    insert(QStringLiteral("DetFisNac"), {{"nlNumItemDoc", a}});
    insert(QStringLiteral("DetFisNac"), {{"nlNumItemDoc", b}});
    value(4, 1, QStringLiteral("ndNumDocFacCP"), 3);
    value(4, 1, QStringLiteral("ndNumDocFacSP"), 0);
    value(4, 1, QStringLiteral("ndNumDocNCrCP"), 2);
    value(4, 2, QStringLiteral("ndNumDocFacCP"), 4);
    gSesionLibros.nlNumItemSuc = 2; // the session's establishment is not the one deleted
    EXPECT_TRUE(EliminarMesVtaNac(10, 1));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacturaNac")), 2);
    // Lines go together with their document: the line of the first document is gone and that of
    // the second stays.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM DetFisNac")), 1);
    EXPECT_EQ(values(4, 1, QStringLiteral("ndNumDocFacCP")), 0);
    EXPECT_EQ(values(4, 1, QStringLiteral("ndNumDocNCrCP")), 1) << "credit-note counts stay";
    EXPECT_EQ(values(4, 2, QStringLiteral("ndNumDocFacCP")), 1);
}

TEST_F(SalesBookQueries, MonthDeletionsClearTheirOwnLastDay)
{
    struct Caso {
        const char* tabla;
        int libro;
        // The month comes first and the establishment second, so borra(10, 2) clears month 10 of
        // establishment 2.
        bool (*borra)(int16_t, int32_t);
    };
    // Each table is paired with the book number under which its UltimoDia value is kept.
    const Caso casos[] = {{"VentasFacturaExp", 41, EliminarMesVtaExp},
                          {"VentasBoletas", 42, EliminarMesVtaBoletas},
                          {"VentasDevolucion", 43, EliminarMesVtaDevolucion},
                          {"VENTASGUIADESPACHO", 44, EliminarMesGuiaDesp}};
    for (const Caso& c : casos) {
        month(QLatin1String(c.tabla), {});
        month(QLatin1String(c.tabla), {{"nlNumItemSuc", 2}});
        value(c.libro, 1, QStringLiteral("UltimoDia"), 20);
        value(c.libro, 2, QStringLiteral("UltimoDia"), 21);
        // The session stays on establishment 1 while 2 is deleted. A deletion that relied on the
        // session would remove the wrong UltimoDia and fail the last two checks.
        gSesionLibros.nlNumItemSuc = 1;
        EXPECT_TRUE(c.borra(10, 2)) << c.tabla;
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(c.tabla)), 1) << c.tabla;
        EXPECT_EQ(values(c.libro, 2, QStringLiteral("UltimoDia")), 0) << c.tabla;
        EXPECT_EQ(values(c.libro, 1, QStringLiteral("UltimoDia")), 1) << c.tabla;
    }
    // Deleting receipts also clears their document count, which is kept under book 4 and not under
    // the 42 that holds UltimoDia.
    value(4, 2, QStringLiteral("ndNumDocBolCP"), 5);
    month(QStringLiteral("VentasBoletas"), {{"nlNumItemSuc", 2}});
    EXPECT_TRUE(EliminarMesVtaBoletas(10, 2));
    EXPECT_EQ(values(4, 2, QStringLiteral("ndNumDocBolCP")), 0);
}

TEST_F(SalesBookQueries, FailedMonthDeletionChangesNothingAndSaysSo)
{
    nacional({});
    value(4, 1, QStringLiteral("ndNumDocFacCP"), 3);
    // Without the lines table the deletion cannot finish. The documents and the monthly counts
    // must then both be intact, since a half-deleted month would leave them out of step.
    exec(nol(), QStringLiteral("DROP TABLE DetFisNac"));
    EXPECT_FALSE(EliminarMesVtaNac(10, 1));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacturaNac")), 1);
    EXPECT_EQ(values(4, 1, QStringLiteral("ndNumDocFacCP")), 1);
    // Checked with ASSERT because last() must not be called on an empty list.
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("Error ")));
}

TEST_F(SalesBookQueries, RegisteredAsTheMonthDeletions)
{
    nacional({});
    // Here the establishment comes first, then the month, then the book: the reverse of the month
    // and establishment order of the direct deletions. Book 40 must lead to the deletion of the
    // national invoices.
    EXPECT_TRUE(BorraMesLibros(1, 10, 40));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacturaNac")), 0);
}

} // namespace
} // namespace vt::test

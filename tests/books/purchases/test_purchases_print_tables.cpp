// The work table of the printed purchases book: blocks by date, print order, signs and numbering.
#include "books/purchases/ImprimeCompras.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/ScriptedMessages.h"
#include "tests/books/purchases/PurchasesBookFixture.h"

namespace vt::test {
namespace {

// Builds the printed purchases book from stored documents and checks the rows that come out. doc()
// stores a document in a working month with a date of its own, the ArmarImprime functions fill the
// recordsets, and rows() turns each printed row into a short text that can be compared. The date
// decides the block, while the working month decides whether the document is in the book at all.
class PurchasesPrintTables : public PurchasesBookFixture {
protected:
    // "correlativo:type:date:name:net" of each printed row.
    static QStringList rows(vt::db::Recordset& rs, bool detallado = true)
    {
        // Reads on from the current row and leaves the recordset at its end, so a second call on
        // it would give nothing. Just the first ten characters of the date are kept, dropping any
        // time.
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(rs.value(QStringLiteral("nCorrelativo")).toInt())
                       .arg(rs.value(QStringLiteral("nbTipoDoc")).toInt())
                       .arg(rs.value(QStringLiteral("dtFechaDoc")).toString().left(10))
                       .arg(detallado ? rs.value(QStringLiteral("sNombre")).toString().trimmed()
                                      : rs.value(QStringLiteral("sNumDoc")).toString())
                       .arg(rs.value(QStringLiteral("ndTotNeto")).toDouble());
        return out;
    }
    void doc(int tipoDoc, const char* fecha, double neto, int tipoCompra = 30, int mes = 1)
    {
        // Month and date are set apart on purpose: a document of working month 1 may be dated in
        // the previous year or in February.
        Doc d{tipoCompra, tipoDoc, {{QStringLiteral("ndTotNeto"), neto}}};
        d.mes = mes;
        d.fecha = QLatin1String(fecha);
        addDoc(d);
    }
};

TEST_F(PurchasesPrintTables, BlocksAcrossJanuaryAndEveryDocumentPrinted)
{
    setPeriod(2022, 1);
    // The order row for import credit notes is removed before it is added again, so that exactly
    // one stands for type 2 and origin 31.
    exec(defl(),
         QStringLiteral("DELETE FROM OrdenImpresion WHERE nbLibro = 2 AND nbTipoDoc = 2 AND nbTipoOrigen = 31"));
    exec(defl(), QStringLiteral("INSERT INTO OrdenImpresion (nbLibro, nbTipoDoc, nbOrdenImp, nbTipoOrigen, "
                                "sDescripImpre) VALUES (2, 2, 9, 31, 'N/C Imp')"));
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Proveedor')"));
    doc(0, "2021-10-20", 10); // before November: third block
    doc(0, "2021-12-03", 20); // December: second block, after November's
    doc(0, "2021-11-15", 30); // November
    doc(2, "2022-01-09", 40); // a credit note of the month prints negative
    doc(0, "2022-01-05", 50); // the month
    doc(0, "2022-02-02", 60); // dated after the month: printed with the month
    // Its supplier has no row in mPersonas. The document must still be printed, with an empty
    // name, and not be lost in the lookup.
    Doc sinRegistro{30, 0, {{QStringLiteral("ndTotNeto"), 70}}};
    sinRegistro.mes = 1;
    sinRegistro.rut = QStringLiteral("999999999");
    sinRegistro.fecha = QStringLiteral("2022-01-07");
    addDoc(sinRegistro);
    doc(2, "2022-01-10", 80, 31); // an import credit note keeps its sign
    vt::db::Recordset rs, rs2;
    int16_t anio = 0;
    ASSERT_TRUE(ArmarImprimeComDetallado(rs, 1, 1, 2, rs2, anio));
    EXPECT_EQ(anio, 2022);
    // Kept in a list because reading uses up rs; the list is needed again for rs2.
    const QStringList impresas = rows(rs);
    // Eight documents stored, eight rows printed. It has to stop here on failure, as the positions
    // below count on five rows for the month.
    ASSERT_EQ(impresas.size(), 8) << impresas.join(QLatin1Char('\n')).toStdString();
    // The month's block first, then December, November, and the earlier months.
    EXPECT_EQ(impresas.mid(5),
              (QStringList{QStringLiteral("6:0:2021-12-03:Proveedor:20"), QStringLiteral("7:0:2021-11-15:Proveedor:30"),
                           QStringLiteral("8:0:2021-10-20:Proveedor:10")}));
    // Within the month's block only presence is checked, with no number or order. Numbering runs
    // on across blocks, which is why December starts at 6.
    const QString mes = impresas.mid(0, 5).join(QLatin1Char('|'));
    EXPECT_TRUE(mes.contains(QStringLiteral(":2022-02-02:Proveedor:60"))) << mes.toStdString();
    EXPECT_TRUE(mes.contains(QStringLiteral(":2022-01-07::70"))) << mes.toStdString();
    EXPECT_TRUE(mes.contains(QStringLiteral(":2022-01-09:Proveedor:-40"))) << mes.toStdString();
    // The import credit note prints as +80, and without a name although its supplier is in
    // mPersonas.
    EXPECT_TRUE(mes.contains(QStringLiteral(":2022-01-10::80"))) << mes.toStdString();
    // The second recordset holds the same rows, in the same order and with the same numbers.
    EXPECT_EQ(rows(rs2), impresas);
}

TEST_F(PurchasesPrintTables, TotalizedRowsAndEmptyMonth)
{
    vt::db::Recordset rs, rs2;
    int16_t anio = 0;
    // A month without documents is not an error: the answer is true, rs is open and already at its
    // end, and rs2 is not opened.
    ASSERT_TRUE(ArmarImprimeComTotalizado(rs, 10, 1, 1, rs2, anio))
        << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs2.isOpen());
    doc(0, "2021-10-31", 100, 30, 10);
    // Equal in every printed field but the number. Merging equal rows would lose 100 from the
    // book.
    doc(0, "2021-10-31", 100, 30, 10); // two equal total rows both print
    ASSERT_TRUE(ArmarImprimeComTotalizado(rs, 10, 1, 1, rs2, anio));
    // With detallado false the fourth part is the document number column, which holds "Totalizado"
    // in these rows.
    EXPECT_EQ(rows(rs, false), (QStringList{QStringLiteral("1:0:2021-10-31:Totalizado:100"),
                                            QStringLiteral("2:0:2021-10-31:Totalizado:100")}));
}

} // namespace
} // namespace vt::test

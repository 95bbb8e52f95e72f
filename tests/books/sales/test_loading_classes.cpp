// The sales loading classes: one transaction per document on the lent manager, derived
// columns, detail lines, codes of a failed add and the duplicate look-ups.

#include "books/sales/CargaVentas.h"
#include "platform/db/AliasManager.h"
#include "tests/books/sales/SalesFixture.h"

namespace {

// Each test lends a loading object the fixture's database and alias manager, fills its fields,
// calls dbcAgregar or dbcValidar and then checks the stored rows with SQL. dbcAgregar returns 0 on
// success and a code otherwise, with the cause in mdNumErr. What gets stored depends on the
// working period, so tests that check period-bound columns call setPeriod before adding.
class LoadingTest : public vt::test::SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        // Receipts and returns work their VAT out of the gross amount with this rate: 1190 gross
        // holds 190.
        gTasaIva = 19;
    }
    template <class T>
    T lent()
    {
        T o;
        o.Cn = &vt::books::booksAliasManager();
        o.dbCn = &nol();
        return o;
    }
    int count(const char* tabla)
    {
        return scalar(nol(), QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(tabla)).toInt();
    }
    // Reads one value as text; several columns are checked at once by joining them with Cat. A
    // query without a WHERE relies on the table holding a single row, hence the DELETEs before
    // each case.
    QString row(const QString& sql) { return scalar(nol(), sql).toString(); }
};

TEST_F(LoadingTest, NationalDocumentColumnsAndLines)
{
    struct Caso {
        int periodo;
        int tipo;
        double iva, retenido;
        // What the object holds after the add: type 0 drops the withheld 50, and type 5 keeps at
        // most the VAT, so 200 becomes 190 while 150 stays.
        double retenidoGuardado;
        // nlNumDoc/txt/otros/752/total/inmueble/delgiro: a tax or mark of a later layout is 0, not Null
        const char* esperado;
        int lineas;
    };
    // The total is net, VAT, other taxes and nd12Harina, less ndRebaja65 and the withheld VAT that
    // was kept. For 201409 that is 1000 + 190 + 15 + 4 - 1 = 1208, with ndvariable752 not counted;
    // for 201410 it is 1000 + 190 + 22 + 4 - 1 - 190 = 1025. bINMUEBLE is stored only in the
    // 201601 cases.
    const Caso casos[] = {
        {201409, 0, 190, 50, 0, "123/123/15/0/1208/0/0", 1},
        {201410, 5, 190, 200, 190, "123/123/22/7/1025/0/0", 0},
        {201601, 5, 190, 150, 150, "123/123/22/7/1065/-1/0", 0},
        {201601, 3, 190, 0, 0, "123/123/22/7/1215/-1/0", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.periodo) + "/" + std::to_string(c.tipo));
        setPeriod(c.periodo / 100, c.periodo % 100);
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
        auto o = lent<clsVtaNac>();
        o.nbTipoDoc = static_cast<int16_t>(c.tipo);
        o.nlNumDoc = QStringLiteral("123");
        o.ndTotNeto = 1000;
        o.ndIVA = c.iva;
        o.ndIVARetenido = c.retenido;
        o.ndImpto_c113 = 10;
        o.ndImpto_c522 = 5;
        o.ndvariable752 = 7;
        o.ndTotOtrosImpto = 999; // derived, not read
        o.nd12Harina = 4;
        o.ndRebaja65 = 1;
        o.NOGiro = true;
        o.bINMUEBLE = true;
        o.nEstadoFact = 2;
        ASSERT_EQ(o.dbcAgregar(), 0) << o.mcDesErr.toStdString();
        EXPECT_GT(o.nlNumItem, 0);
        EXPECT_EQ(o.ndIVARetenido, c.retenidoGuardado);
        EXPECT_EQ(
            row(QStringLiteral("SELECT Cat(nlNumDoc, '/', nlNumDocTxt, '/', ndTotOtrosImpto, '/', Nz(ndvariable752, "
                               "'<null>'), '/', ndTotDocumen, '/', Nz(bINMUEBLE, '<null>'), '/', DELGIRO) FROM "
                               "VentasFacturaNac")),
            QString::fromLatin1(c.esperado));
        EXPECT_EQ(count("DetFisNac"), c.lineas);
    }
    // A type-3 document with net and exempt: one exempt line.
    auto o = lent<clsVtaNac>();
    o.nbTipoDoc = 3;
    // Eleven digits: the numeric column keeps the first ten and the text column the whole number.
    o.nlNumDoc = QStringLiteral("12345678901");
    o.ndTotNeto = 1000;
    o.ndTotExento = 500;
    ASSERT_EQ(o.dbcAgregar(), 0);
    EXPECT_EQ(row(QStringLiteral("SELECT Cat(nlNumDoc, '/', nlNumDocTxt) FROM VentasFacturaNac WHERE nlNumItem = ")
                  + QString::number(o.nlNumItem)),
              QStringLiteral("1234567890/12345678901"));
    EXPECT_EQ(row(QStringLiteral("SELECT Cat(nbTipoMonto, '/', ndTotalMonto) FROM DetFisNac WHERE nlNumItemDoc = ")
                  + QString::number(o.nlNumItem)),
              QStringLiteral("1/500"));
}

TEST_F(LoadingTest, AFailedAddLeavesNothingOfTheDocument)
{
    auto o = lent<clsVtaNac>();
    o.nlNumDoc = QStringLiteral("12A");
    o.ndTotNeto = 100;
    EXPECT_EQ(o.dbcAgregar(), 15);
    EXPECT_EQ(o.mdNumErr, 13);
    EXPECT_EQ(count("VentasFacturaNac"), 0);

    // A failing detail line takes its saved row with it, inside an open transaction too.
    vt::db::Error err;
    // This transaction stays open over both adds, so each document's own transaction is nested in
    // it and a failed one must undo only its own level.
    ASSERT_TRUE(vt::books::booksAliasManager().beginTrans(err));
    o.nlNumDoc = QStringLiteral("1");
    ASSERT_EQ(o.dbcAgregar(), 0);
    exec(nol(), QStringLiteral("DROP TABLE DetFisNac"));
    // ndTotNeto is still 100, so this add has a net line to write and meets the dropped table.
    o.nlNumDoc = QStringLiteral("2");
    EXPECT_EQ(o.dbcAgregar(), 15);
    EXPECT_NE(o.mdNumErr, 0);
    ASSERT_TRUE(vt::books::booksAliasManager().commitTrans(err));
    // One row, numbered 1: document 2 is gone although its row was saved before the line failed,
    // and document 1 came through that rollback.
    EXPECT_EQ(row(QStringLiteral("SELECT Cat(Count(*), '/', Max(nlNumDocTxt)) FROM VentasFacturaNac")),
              QStringLiteral("1/1"));
    // A level left open by the failed add would still be counted here after the single commit.
    EXPECT_EQ(vt::books::booksAliasManager().transactionDepth(), 0);

    // Without a lent database nothing is tried.
    clsVtaBol sinBase;
    EXPECT_EQ(sinBase.dbcAgregar(), 18);
    EXPECT_EQ(sinBase.mdNumErr, 3420);
}

TEST_F(LoadingTest, DuplicateLookUps)
{
    nacional({{QStringLiteral("nbTipoDoc"), 0}, {QStringLiteral("nlNumDocTxt"), QStringLiteral(" 44 ")}});
    auto o = lent<clsVtaNac>();
    o.nlNumDoc = QStringLiteral("44");
    EXPECT_TRUE(o.dbcValidar());
    o.bDocE = true;
    EXPECT_FALSE(o.dbcValidar());

    auto x = lent<clsVtaExp>();
    x.nbTipoDoc = 1;
    x.nlNumDoc = QStringLiteral("9");
    x.cNumConocExp = QStringLiteral("BL");
    x.cNumDeclaExp = QStringLiteral("DE");
    x.dtConocExp = QDate(2021, 10, 1);
    ASSERT_EQ(x.dbcAgregar(), 0);
    // A note of type 1 is stored without the shipping numbers and date given above, and with a
    // default currency name.
    EXPECT_EQ(row(QStringLiteral("SELECT Cat('|', sNumConocExp, '|', sNumDeclaExp, '|', Nz(dtConocExp, 'none'), '|', "
                                 "sNombreMoneda) FROM VentasFacturaExp")),
              QStringLiteral("|||none|Sin Inform."));
    EXPECT_EQ(count("VentasFacExpDetalle"), 0); // no pesos, no line
    EXPECT_TRUE(x.dbcValidar());                // a note is found whatever shipping data it carries
    x.nbTipoDoc = 0;
    EXPECT_FALSE(x.dbcValidar());

    auto g = lent<clsGuiaDesp>();
    // Type 0 is stored as 7, so the look-up has to translate the type in the same way or it would
    // miss the row just added.
    g.nbTipoDoc = 0;
    g.nlNumDoc = QStringLiteral("15");
    ASSERT_EQ(g.dbcAgregar(), 0);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT nbTipoDoc FROM VENTASGUIADESPACHO")).toInt(), 7);
    EXPECT_TRUE(g.dbcValidar()); // looked up as the type it is stored with
    g.bDocE = true;
    EXPECT_FALSE(g.dbcValidar());

    // A look-up that cannot be made answers "stored" and says why.
    exec(nol(), QStringLiteral("DROP TABLE VentasFacturaNac"));
    // The same object answered false above with its flag set, so this true can only come from the
    // failed query.
    EXPECT_TRUE(o.dbcValidar());
    EXPECT_EQ(o.mdNumErr, 3078);
    EXPECT_FALSE(o.mcDesErr.isEmpty());
}

TEST_F(LoadingTest, ReceiptsAndReturns)
{
    struct Caso {
        int periodo;
        int tipoVta;
        double neto;
        const char* esperado; // IVA/cantidad/c146/otros/752/maq
        const char* lineas;
    };
    // VAT is taken out of the gross: 1190 x 19 / 119 = 190, and 1000 gives 159.66, rounded to 160.
    // The count is 150 - 101 + 1 = 50. Type 2 drops ndImpto_c146, ndvariable752 counts in the
    // cases from 201410 on (8 + 4 = 12 for type 3), and sMaqVCPME is stored in 201502 but Null in
    // 201501. Types 2 and 3 write only the exempt line.
    const Caso casos[] = {
        {201409, 0, 1190, "190/50/8/8/0/<null>", "0:1190;1:300"},
        {201409, 1, 1000, "160/50/8/8/0/<null>", "0:1000;1:300"},
        {201409, 2, 1190, "190/50/0/0/0/<null>", "1:300"},
        {201410, 2, 1190, "190/50/0/4/4/<null>", "1:300"},
        {201501, 3, 1190, "190/50/8/12/4/<null>", "1:300"},
        {201502, 3, 1190, "190/50/8/12/4/M1", "1:300"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.periodo) + "/" + std::to_string(c.tipoVta));
        setPeriod(c.periodo / 100, c.periodo % 100);
        exec(nol(), QStringLiteral("DELETE FROM VentasBoletas"));
        exec(nol(), QStringLiteral("DELETE FROM VtaBolDetalle"));
        auto b = lent<clsVtaBol>();
        b.nbTipoVta = static_cast<uint8_t>(c.tipoVta);
        b.nlBoletaIni = 101;
        b.nlBoletaFin = 150;
        b.ndTotNeto = c.neto;
        b.ndTotExento = 300;
        b.ndIVA = 5; // derived, not read
        b.ndImpto_c146 = 8;
        b.ndvariable752 = 4;
        b.sMaqVCPME = QStringLiteral("M1");
        ASSERT_EQ(b.dbcAgregar(), 0) << b.mcDesErr.toStdString();
        EXPECT_EQ(row(QStringLiteral("SELECT Cat(ndIVA, '/', niCantidad, '/', ndImpto_c146, '/', ndTotOtrosImpto, '/', "
                                     "Nz(ndvariable752, '<null>'), '/', Nz(sMaqVCPME, '<null>')) FROM VentasBoletas")),
                  QString::fromLatin1(c.esperado));
        QStringList lineas;
        vt::db::Error err;
        auto rs = nol().openRecordset(
            QStringLiteral("SELECT nbTipoMonto, ndTotalMonto FROM VtaBolDetalle ORDER BY nbTipoMonto"), err);
        for (; !rs.eof(); rs.moveNext())
            lineas << rs.value(0).toString() + QLatin1Char(':') + rs.value(1).toString();
        EXPECT_EQ(lineas.join(QLatin1Char(';')), QString::fromLatin1(c.lineas));
    }

    setPeriod(2014, 10);
    struct Devolucion {
        int16_t plazo;
        const char* esperado; // IVA/irrecuperable/otros/L19
        int lineas;
    };
    // Class 0 keeps the 190 as VAT; classes 1 and 2 move it to the non-recoverable column. Class 2
    // also drops the other taxes, 6 + 4 = 10 in the first two, and writes no line.
    for (const Devolucion& d :
         {Devolucion{0, "190/0/10/0", 1}, Devolucion{1, "0/190/10/0", 1}, Devolucion{2, "0/190/0/0", 0}}) {
        SCOPED_TRACE(d.plazo);
        exec(nol(), QStringLiteral("DELETE FROM VentasDevolucion"));
        exec(nol(), QStringLiteral("DELETE FROM VtaDevDetalle"));
        auto o = lent<clsVtaDev>();
        o.niMesDev = d.plazo;
        o.ndTotNeto = 1190;
        o.ndImpto_c113 = 6;
        o.ndvariable752 = 4;
        ASSERT_EQ(o.dbcAgregar(), 0);
        EXPECT_EQ(
            row(QStringLiteral("SELECT Cat(ndIVA, '/', ndIvaIrrecuperable, '/', ndTotOtrosImpto, '/', Nz(ndL19C31, "
                               "'<null>')) FROM VentasDevolucion")),
            QString::fromLatin1(d.esperado));
        EXPECT_EQ(count("VtaDevDetalle"), d.lineas);
    }
}

} // namespace

// The export, dispatch guide, receipt and return stores on a real books database.

#include "books/sales/BoletasDevoluciones.h"
#include "books/sales/GuiasDespacho.h"
#include "books/sales/VentasExp.h"
#include "books/sales/VentasNac.h"
#include "platform/db/Recordset.h"
#include "tests/books/sales/SalesFixture.h"

namespace {

using StoresTest = vt::test::SalesFixture;

// The tests write records through the stores, or put rows straight into the tables when a
// particular shape is needed, then read them back through the stores or with plain SQL. Writing
// with a key of 0 adds a row and leaves its new key in the record, which later reads and edits
// use. What is stored or read also depends on the working period, so several tests repeat the same
// steps on both sides of a period boundary. Failures show as a false result, with text in gMensaje
// and, for some calls, a message box that boxes() collects.
TEST_F(StoresTest, ExportDocumentRoundTripAndElectronicGate)
{
    RegVtaExp r;
    r.nlNumItem = 42;
    r.nMesWrk = 6;
    r.nlNumItemSuc = 3;
    ASSERT_TRUE(gBARegVtaExp_Read(r)); // no row: cleared, key and place kept
    EXPECT_EQ(r.nlNumItem, 42);
    EXPECT_EQ(r.nMesWrk, 6);
    EXPECT_EQ(r.nlNumDoctxt, QStringLiteral("0"));
    EXPECT_EQ(r.sCodDatoUsuario, QStringLiteral("      "));
    EXPECT_EQ(r.dtDeclaExp, fechaCero());

    // Each case is one working period, written as year * 100 + month.
    struct Caso {
        int periodo;
        int guardado; // bDocE stored after writing a new row, then an edit to false
        int editado;
    };
    for (const Caso& c : {Caso{201706, 0, 0}, Caso{201707, -1, 0}}) {
        SCOPED_TRACE(c.periodo);
        // 201706 splits into year 2017 and month 6.
        setPeriod(c.periodo / 100, c.periodo % 100);
        RegVtaExp x;
        x.nMesWrk = 6;
        x.nlNumItemSuc = 2;
        x.nbTipoDoc = 0;
        // The spaces on both sides are dropped on the way through the store: the number reads back
        // as 123.
        x.nlNumDoctxt = QStringLiteral(" 123 ");
        x.sNumConocExp = QStringLiteral("BL-1");
        x.sNumDeclaExp = QStringLiteral("D-1");
        x.ndTipoCambio = 800.6;
        x.ndMontoMonExt = 10;
        x.ndMontoPesos = 8006;
        x.bDocE = true;
        ASSERT_TRUE(gBARegVtaExp_Update(x)) << gMensaje.toStdString();
        // Nz turns a null into 0, so this check accepts either an unset flag or a stored 0 for
        // 201706. From 201707 a true flag is stored as -1.
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Nz(bDocE, 0) FROM VentasFacturaExp WHERE nlNumItem = ?"),
                         {x.nlNumItem})
                      .toInt(),
                  c.guardado);
        x.bDocE = false;
        x.nMesWrk = 9; // an edit never moves the row
        ASSERT_TRUE(gBARegVtaExp_Update(x));
        RegVtaExp back;
        back.nlNumItem = x.nlNumItem;
        ASSERT_TRUE(gBARegVtaExp_Read(back));
        EXPECT_EQ(back.nlNumDoctxt, QStringLiteral("123"));
        EXPECT_EQ(back.nMesWrk, 6);
        // editado is 0 in both cases, so the flag must read back false. In 201707 this shows that
        // the edit replaced the -1 written by the insert.
        EXPECT_EQ(back.bDocE, c.guardado == -1 && c.editado == -1);
        EXPECT_EQ(back.ndMontoPesos, 8006);
        // The presence test of a totalized entry uses the flag only after 201706.
        EXPECT_EQ(ExisteVtaExpTipoMes(2, 6, 0, 0, true), c.periodo == 201706);
    }
    // A document counts as present when its type, its number and both export numbers agree. The
    // trailing space in the number does not matter, but another BL number or another type makes it
    // a different document.
    EXPECT_TRUE(ExisteDocVtaExp(0, QStringLiteral("123 "), QStringLiteral("BL-1"), QStringLiteral("D-1")));
    EXPECT_FALSE(ExisteDocVtaExp(0, QStringLiteral("123"), QStringLiteral("BL-2"), QStringLiteral("D-1")));
    EXPECT_FALSE(ExisteDocVtaExp(1, QStringLiteral("123"), QStringLiteral("BL-1"), QStringLiteral("D-1")));
}

TEST_F(StoresTest, ExportLinesAndRepricing)
{
    // Builds a line of document 7 from an account, an amount in foreign currency and an amount in
    // pesos.
    auto line = [](int32_t cta, double ext, double pesos) { return RegVtaExpDetalle{7, cta, ext, pesos}; };
    // Starting at -1 proves that the sum of a document without lines is written as 0 and not just
    // left alone.
    double ext = -1, pesos = -1;
    SumarMontoDetVtaExp(7, 0, ext, pesos);
    EXPECT_EQ(ext + pesos, 0);
    ASSERT_TRUE(gBARegVtaExp_UpdateDetalle(line(-1, 10.25, 1)));
    ASSERT_TRUE(gBARegVtaExp_UpdateDetalle(line(5, 2.5, 1)));
    ASSERT_TRUE(gBARegVtaExp_UpdateDetalle(line(6, 0, 0))); // both 0 and missing: nothing
    EXPECT_TRUE(ExisteCtaDetVtaExp(7, 5));
    EXPECT_FALSE(ExisteCtaDetVtaExp(7, 6));

    // Both lines were stored with 1 peso. Repricing replaces that with foreign amount times rate:
    // 10.25 * 800.6 = 8206.15 and 2.5 * 800.6 = 2001.5, each rounded to whole pesos.
    ASSERT_TRUE(RecalcularPesosDetVtaExp(7, 800.6));
    // The second argument selects lines by the sign of their account: -1 takes the line of account
    // -1, and 1 takes the line of account 5. It is not an account number.
    SumarMontoDetVtaExp(7, -1, ext, pesos);
    EXPECT_EQ(pesos, 8206); // 8206.15
    SumarMontoDetVtaExp(7, 1, ext, pesos);
    EXPECT_EQ(pesos, 2002); // 2001.5: an exact half goes to the even peso
    // 2001.5 becomes 2002 under either rounding rule, so these two rates are what pin down
    // half-to-even: rounding halves up would give 3 and 5 instead of 2 and 4. They also show that
    // each repricing starts from the foreign amount, not from the pesos of the previous one.
    ASSERT_TRUE(RecalcularPesosDetVtaExp(7, 1));
    SumarMontoDetVtaExp(7, 1, ext, pesos);
    EXPECT_EQ(pesos, 2); // 2.5 too
    ASSERT_TRUE(RecalcularPesosDetVtaExp(7, 1.8));
    SumarMontoDetVtaExp(7, 1, ext, pesos);
    EXPECT_EQ(pesos, 4); // 4.5

    // Writing zeros over an existing line deletes it, so the line of account -1 is the one left
    // for the count below.
    ASSERT_TRUE(gBARegVtaExp_UpdateDetalle(line(5, 0, 0)));
    EXPECT_FALSE(ExisteCtaDetVtaExp(7, 5));
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirDetVtaExp(7, 0, rs));
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(StoresTest, ExportNumberingAndLoadedCheck)
{
    for (const auto& [suc, numero, tipo] :
         {std::tuple{1, "8", 0}, std::tuple{2, "30", 0}, std::tuple{1, "X-99", 0}, std::tuple{1, "50", 2}})
        month(QStringLiteral("VentasFacturaExp"), {{QStringLiteral("nlNumItemSuc"), suc},
                                                   {QStringLiteral("nbTipoDoc"), tipo},
                                                   {QStringLiteral("nlNumDocTxt"), QString::fromLatin1(numero)}});
    // This row gets its number in nlNumDoc, not in the text column. The maximum below ignores it
    // and stays at 30, yet the load check further down does find 70 taken.
    month(QStringLiteral("VentasFacturaExp"), {{QStringLiteral("nbTipoDoc"), 0}, {QStringLiteral("nlNumDoc"), 70}});
    double m = -1;
    ASSERT_TRUE(MaxNumDocVtaExp(0, m));
    EXPECT_EQ(m, 30); // company-wide; "X-99" takes no part
    // A type without documents gives 0, so the -1 or 30 held before must be overwritten.
    ASSERT_TRUE(MaxNumDocVtaExp(1, m));
    EXPECT_EQ(m, 0);

    struct Caso {
        const char* numero;
        // 0 accepts the number, 1 rejects 7a because it is not a plain number, and 2 means that
        // the number is already in use. The function returns true for 0 alone.
        int codigo;
    };
    // The 8 is found despite its leading space, and 30 is found although it belongs to
    // establishment 2 and the record names no establishment.
    for (const Caso& c : {Caso{"30", 2}, Caso{" 8", 2}, Caso{"70", 2}, Caso{"71", 0}, Caso{"7a", 1}}) {
        RegVtaExp r;
        r.nlNumDoctxt = QString::fromLatin1(c.numero);
        int32_t codigo = -1;
        EXPECT_EQ(ValidarDocVtaExpCarga(r, codigo), c.codigo == 0) << c.numero;
        EXPECT_EQ(codigo, c.codigo) << c.numero;
    }
}

TEST_F(StoresTest, DispatchGuides)
{
    RegVtaGuiaDesp g;
    g.nlNumItem = 5;
    g.sRut = QStringLiteral("kept");
    // Unlike the export read, a missing guide returns false and leaves the record as it was.
    EXPECT_FALSE(gBARegVtaGUIADESP_Read(g));
    EXPECT_EQ(g.sRut, QStringLiteral("kept"));

    // A key of 0 turns the next update into an insert; with the 5 still in place it would be taken
    // as an edit.
    g.nlNumItem = 0;
    g.nlNumItemSuc = 1;
    g.nMesWrk = 10;
    g.sRut = QStringLiteral("111111111");
    g.nlNumDoctxt = QStringLiteral(" 15");
    g.ndTotNeto = 900;
    ASSERT_TRUE(gBARegVtaGUIADESP_Update(g));
    // The bars make the leading space visible: the guide is stored with it, and the space is
    // dropped when the row is read.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat('|', nlNumDocTxt, '|') FROM VENTASGUIADESPACHO")).toString(),
              QStringLiteral("| 15|"));
    RegVtaGuiaDesp back;
    back.nlNumItem = g.nlNumItem;
    ASSERT_TRUE(gBARegVtaGUIADESP_Read(back));
    EXPECT_EQ(back.nlNumDoctxt, QStringLiteral("15"));
    // The test never sets the type, so 7 is what a guide gets by default.
    EXPECT_EQ(back.nbTipoDoc, 7);
    // The search for 15 matches the stored text with its leading space. The third argument asks
    // for electronic guides or for the others, and the two are told apart even when the number is
    // the same.
    EXPECT_TRUE(ExisteDocGuiaDesp(7, QStringLiteral("15"), false, QString()));
    EXPECT_FALSE(ExisteDocGuiaDesp(7, QStringLiteral("15"), true, QString()));
    month(QStringLiteral("VENTASGUIADESPACHO"),
          {{QStringLiteral("nbTipoDoc"), 7}, {QStringLiteral("bDocE"), 0}, {QStringLiteral("nlNumDocTxt"), "G-3"}});
    // Letter case does not matter when numbers are compared.
    EXPECT_TRUE(ExisteDocGuiaDesp(7, QStringLiteral("g-3"), false, QString()));

    for (int n : {20, 40})
        month(QStringLiteral("VENTASGUIADESPACHO"),
              {{QStringLiteral("nbTipoDoc"), 7}, {QStringLiteral("bDocE"), 0}, {QStringLiteral("nlNumDocTxt"), n}});
    month(QStringLiteral("VENTASGUIADESPACHO"), {{QStringLiteral("nlNumItemSuc"), 2},
                                                 {QStringLiteral("nbTipoDoc"), 7},
                                                 {QStringLiteral("bDocE"), -1},
                                                 {QStringLiteral("nlNumDocTxt"), 75}});
    month(QStringLiteral("VENTASGUIADESPACHO"), {{QStringLiteral("nlNumItemSuc"), 2},
                                                 {QStringLiteral("nbTipoDoc"), 7},
                                                 {QStringLiteral("bDocE"), 0},
                                                 {QStringLiteral("nlNumDocTxt"), 75}});
    double m = -1;
    // Establishment 1 goes no higher than 40 itself, yet the answer is the 75 of establishment 2.
    // An establishment with no guide of the kind asked for gets 0 instead: 3 has no guides, and 1
    // has no electronic ones even though 2 does.
    MaxNumDocGuiaDesp(1, 7, m, false);
    EXPECT_EQ(m, 75);
    MaxNumDocGuiaDesp(3, 7, m, false);
    EXPECT_EQ(m, 0);
    MaxNumDocGuiaDesp(1, 7, m, true);
    EXPECT_EQ(m, 0);

    // A flag of 1, like -1, asks for electronic guides.
    EXPECT_TRUE(ExisteGuiaDespTipoMes(2, 10, 0, 7, 1));
    EXPECT_TRUE(ExisteGuiaDespTipoMes(2, 10, 0, 7, -1));
    EXPECT_FALSE(ExisteGuiaDespTipoMes(1, 10, 0, 7, 1));
    EXPECT_TRUE(ExisteGuiaDespTipoMes(1, 10, 0, 7, 0));
    // None of the lookups above may leave a database error number behind.
    EXPECT_EQ(gNumErrBD, 0);
}

TEST_F(StoresTest, GuidesOnOlderDatabases)
{
    // The previous year without a file, then with a file that lacks the guides table: 0, silently.
    gMensaje = QStringLiteral("antes");
    double m = -1;
    MaxNumDocGuiaDespAnterior(1, 7, m, false);
    EXPECT_EQ(m, 0);
    // 2020 is the year before the fixture's working year, which is where the Anterior function
    // looks.
    const QString y2020 = makeYear(2020);
    execFile(y2020, {QStringLiteral("DROP TABLE VENTASGUIADESPACHO")});
    MaxNumDocGuiaDespAnterior(1, 7, m, false);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(gMensaje, QStringLiteral("antes"));

    // The month count creates the missing table.
    exec(nol(), QStringLiteral("DROP TABLE VENTASGUIADESPACHO"));
    double n = -1;
    // A database without the table must behave like a month without guides: the call succeeds with
    // 0 and shows no message.
    EXPECT_TRUE(ContarGuiaDespMes(n, 10, 1));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(nol().tableExists(QStringLiteral("VENTASGUIADESPACHO")));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(StoresTest, ReceiptPeriodGates)
{
    struct Caso {
        int periodo;
        // Before 201410 the read skips this column and the 99 set beforehand survives; from then
        // on the stored 7 comes back.
        double leido752;
        // The machine and the voucher count are read from 201502 on. Until then the record keeps
        // what it held.
        const char* maquina;
        double vales;
        const char* caja; // read back for sale type 3
    };
    // The record read into holds 99 / "prev" / 88 before the read.
    const Caso casos[] = {
        {201409, 99, "prev", 88, "CAJA1"},
        {201410, 7, "prev", 88, "CAJA1"},
        {201501, 7, "prev", 88, "CAJA1"},
        {201502, 7, "MAQ9", 3, "MAQ9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo);
        setPeriod(c.periodo / 100, c.periodo % 100);
        RegVtaBol b;
        b.nMesWrk = 10;
        b.nlNumItemSuc = 1;
        // The sale type matters for the register: for type 3 the machine is read back in sCaja
        // from 201502, so CAJA1 becomes MAQ9.
        b.nbTipoVta = 3;
        b.sCaja = QStringLiteral("CAJA1");
        b.sDescBolIni = QStringLiteral("12345678901234");
        b.ndvariable752 = 7;
        b.sMaqVCPME = QStringLiteral("MAQ9");
        b.ndCantVCPME = 3;
        b.bDocE = true;
        ASSERT_TRUE(gBARegVtaBol_Update(b)) << gMensaje.toStdString();
        RegVtaBol back;
        back.nlNumItem = b.nlNumItem;
        // Fields outside their period are left untouched, not cleared. The values set here tell a
        // skipped column from one that was read as empty.
        back.ndvariable752 = 99;
        back.sMaqVCPME = QStringLiteral("prev");
        back.ndCantVCPME = 88;
        ASSERT_TRUE(gBARegVtaBol_Read(back));
        EXPECT_EQ(back.ndvariable752, c.leido752);
        EXPECT_EQ(back.sMaqVCPME, QString::fromLatin1(c.maquina));
        EXPECT_EQ(back.ndCantVCPME, c.vales);
        EXPECT_EQ(back.sCaja, QString::fromLatin1(c.caja));
        // A receipt description is cut to 10 characters, while the 14 characters of a return's
        // description below come back whole.
        EXPECT_EQ(back.sDescBolIni, QStringLiteral("1234567890"));
        // The receipt's electronic flag is kept in all four periods, with no gate like the one on
        // export documents.
        EXPECT_TRUE(back.bDocE);

        RegVtaDev d;
        d.nMesWrk = 10;
        d.nlNumItemSuc = 1;
        d.sDescBol = QStringLiteral("12345678901234");
        d.ndvariable752 = 7;
        ASSERT_TRUE(gBARegVtaDev_Update(d));
        // Asks the table directly, because before 201410 the store's own read does not show this
        // column.
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndvariable752 FROM VentasDevolucion WHERE nlNumItem = ?"),
                         {d.nlNumItem})
                      .toDouble(),
                  7); // written in every period
        RegVtaDev dback;
        dback.nlNumItem = d.nlNumItem;
        dback.ndvariable752 = 99;
        ASSERT_TRUE(gBARegVtaDev_Read(dback));
        EXPECT_EQ(dback.ndvariable752, c.periodo >= 201410 ? 7 : 99);
        EXPECT_EQ(dback.sDescBol, QStringLiteral("12345678901234"));
    }
    // An edit keeps the month and establishment first stored; a missing key reads cleared.
    RegVtaBol b;
    b.nMesWrk = 3;
    ASSERT_TRUE(gBARegVtaBol_Update(b));
    b.nMesWrk = 4;
    b.nlNumItemSuc = 9;
    ASSERT_TRUE(gBARegVtaBol_Update(b));
    EXPECT_EQ(scalar(nol(),
                     QStringLiteral("SELECT Cat(nMesWrk, '/', nlNumItemSuc) FROM VentasBoletas WHERE nlNumItem = ?"),
                     {b.nlNumItem})
                  .toString(),
              QStringLiteral("3/0"));
    RegVtaDev vacio;
    vacio.nlNumItem = 999;
    vacio.nMesWrk = 5;
    vacio.ndTotNeto = 4;
    ASSERT_TRUE(gBARegVtaDev_Read(vacio));
    // A missing return loses its key but keeps its month, while the export read above keeps the
    // key as well.
    EXPECT_EQ(vacio.nlNumItem, 0);
    EXPECT_EQ(vacio.nMesWrk, 5);
    EXPECT_EQ(vacio.ndTotNeto, 0);
}

TEST_F(StoresTest, ReceiptAndReturnLinesAndPresence)
{
    // Book 42 keeps its lines in the receipts table and 43 in the returns table. The same calls
    // must give the same results on both.
    for (int16_t libro : {42, 43}) {
        SCOPED_TRACE(libro);
        const QString tabla = libro == 42 ? QStringLiteral("VtaBolDetalle") : QStringLiteral("VtaDevDetalle");
        auto line = [](int32_t cta, double monto) { return RegVtaBolDevDetalle{3, cta, 0, monto}; };
        ASSERT_TRUE(gBARegVtaBolDev_UpdateDetalle(libro, line(-1, 100)));
        ASSERT_TRUE(gBARegVtaBolDev_UpdateDetalle(libro, line(4, 50)));
        ASSERT_TRUE(gBARegVtaBolDev_UpdateDetalle(libro, line(5, -5))); // missing and negative: nothing
        ASSERT_TRUE(gBARegVtaBolDev_UpdateDetalle(libro, line(4, -8))); // existing: replaced
        double t = -1;
        // The last argument selects by sign, as in the export sums. Account 5 has no line, yet 5
        // returns the -8 of account 4, because any positive value here means lines with a real
        // account.
        SumarMontoDetVtaBolDev(libro, 3, 0, 5, t);
        EXPECT_EQ(t, -8);
        // 0 takes all lines: 100 - 8 = 92.
        SumarMontoDetVtaBolDev(libro, 3, 0, 0, t);
        EXPECT_EQ(t, 92);
        EXPECT_TRUE(ExisteCtaDetVtaBolDev(libro, 3, 4, 0));
        // An amount of 0 deletes an existing line, whereas the negative amount above replaced its
        // value.
        ASSERT_TRUE(gBARegVtaBolDev_UpdateDetalle(libro, line(4, 0)));
        EXPECT_FALSE(ExisteCtaDetVtaBolDev(libro, 3, 4, 0));
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM ") + tabla).toInt(), 1);
        vt::db::Recordset rs;
        ASSERT_TRUE(AbrirDetVtaBolDev(3, 0, libro, -1, rs));
        EXPECT_EQ(rs.value(QStringLiteral("ndTotalMonto")).toDouble(), 100);
    }
    month(QStringLiteral("VentasBoletas"),
          {{QStringLiteral("nbActiv"), 1}, {QStringLiteral("nbTipoVta"), 1}, {QStringLiteral("bDocE"), 0}});
    EXPECT_TRUE(ExisteVtaBolTipoMes(1, 10, 1, 1, false));
    EXPECT_FALSE(ExisteVtaBolTipoMes(1, 10, 1, 1, true));
    month(QStringLiteral("VentasDevolucion"), {{QStringLiteral("nbActiv"), 1}, {QStringLiteral("niMesDev"), 2}});
    // The last argument is matched against niMesDev, so the return stored with 2 is not found
    // under 0.
    EXPECT_TRUE(ExisteVtaDevActivMes(1, 10, 1, 2));
    EXPECT_FALSE(ExisteVtaDevActivMes(1, 10, 1, 0));

    exec(nol(), QStringLiteral("DROP TABLE VtaDevDetalle"));
    // With its table gone, the line update returns false and leaves its text in gMensaje without
    // opening a box.
    EXPECT_FALSE(gBARegVtaBolDev_UpdateDetalle(43, RegVtaBolDevDetalle{3, -1, 0, 10}));
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error gBARegVtaBolDev_UpdateDetalle :3078:")));
    exec(nol(), QStringLiteral("DROP TABLE VentasDevolucion"));
    RegVtaDev d;
    EXPECT_FALSE(gBARegVtaDev_Read(d));
    // Exactly one box, from the failed read, confirms that the failed line update before it showed
    // none.
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().startsWith(QStringLiteral("Error gBARegVtaDev_Read :3078:")));
}

} // namespace

// The purchase and credit detail dialogs: the 519/520 and period rules of the documents with right
// to credit, the withholding-agent totals, the electronic documents' derived VAT and the documents
// without right to credit, on a real month; Dbx47_2 opened by F2 on the credit page; a store that
// fails leaves the row and the month record as they were and the dialog open.

#include "form29/Form29Steps.h"
#include "form29/MonthExtras.h"
#include "form29/PageVersions.h"
#include "form29/dialogs/CreditDetailDialogs.h"
#include "form29/recalc/CreditDetails.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/support/StatementHoldSweep.h"

using vt::test::click;
using vt::test::DialogMonth;
using vt::test::typeInto;
namespace f29 = vt::f29;

namespace {

// Checks the credit rules as plain functions fed with cell arrays, and through dialogs typed into
// as a user would, then reads back what was stored. Every test starts from this fixture, which
// adds the summary columns first and asks for the month's COMDATA row after them, so that there is
// a row to update. Results land in three places: the ndc columns of the month record, the columns
// of COMDATA, and the table of codes kept by number. The VAT rate and the current code are
// globals, set or read around a dialog's run.
struct CreditMonth : DialogMonth {
    CreditMonth(int month, int year) : DialogMonth(month, year)
    {
        gTasaIvaF29 = 19;
        // The columns the month's layout upgrades add to the purchase summary.
        double numErr = 0;
        int estado = 0;
        for (auto paso : {AgregaCamposRetencionComdata, dbcUpdateTblComData_NCFC, dbcUpdateTblComData_NDFC})
            paso(numErr, estado);
        dbcAgregaComprasInmueble(numErr);
        vt::db::Error err;
        EXPECT_TRUE(CreaFilaComdataMes(err)) << err.text.toStdString();
    }
    void comdata(vt::test::Values values)
    {
        // The UPDATE has no WHERE and needs the row to exist already: on an empty table it would
        // succeed and change nothing. The column name is spliced in because SQL cannot bind an
        // identifier; the value is bound.
        for (const auto& [column, value] : values)
            exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table("COMDATA"), QLatin1String(column)), {value});
    }
    double purchases(const char* column)
    {
        // A NULL column reads as 0 here, so an expected 0 covers both a stored zero and a column
        // never written.
        return scalar(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(column), table("COMDATA"))).toDouble();
    }
};

} // namespace

TEST(CreditDocumentsRules, Codes519And520ByPeriodAndEdition)
{
    // The two line counts are 2 and 3 in every case, so 519 is 5 where it is written with VAT
    // present. In the third case the VAT of the lines, 190 and -50, gives 520 its 140.
    struct Case {
        f29::CreditEdition edition;
        const char* period;
        double t1, t2;
        double c519, c520, c527; // -1: left as it was (7)
    } cases[] = {
        {f29::CreditEdition::E2016, "201812", 0, 100, 5, -1, 3},
        {f29::CreditEdition::E2016, "201901", 0, 100, -1, -1, -1},
        {f29::CreditEdition::E2016, "201901", 190, -50, 5, 140, -1},
        {f29::CreditEdition::E2015, "201901", 0, 100, 5, -1, 3},
        {f29::CreditEdition::Early, "201401", 0, 0, 0, 0, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.period);
        // The fixture is January 2019 for all the cases; the period rule follows the string given
        // to the store, not the month that is open.
        CreditMonth t(1, 2019);
        t.set({{"ndc519", 7}, {"ndc520", 7}, {"ndc527", 7}});
        f29::CreditCells c{};
        c[0] = 2, c[1] = 3, c[14] = k.t1, c[15] = k.t2, c[3] = 3, c[17] = 57;
        vt::db::Error err;
        ASSERT_TRUE(f29::GrabaDocumentos(k.edition, c, QString::fromLatin1(k.period), err)) << err.text.toStdString();
        EXPECT_EQ(t.num("ndc519"), k.c519 < 0 ? 7 : k.c519);
        EXPECT_EQ(t.num("ndc520"), k.c520 < 0 ? 7 : k.c520);
        EXPECT_EQ(t.num("ndc527"), k.c527 < 0 ? 7 : k.c527);
        EXPECT_EQ(t.purchases("DOCRET_B"), 3);
    }
    // Bases of 100 and -300: count and base totals 0, the VAT judged alone.
    f29::CreditCells c{};
    // The bases add up to -200, which is taken as 0 and brings the count of 4 down to 0 with it.
    // The VAT is still 19 - 5 = 14.
    c[0] = 4, c[7] = 100, c[8] = -300, c[14] = 19, c[15] = -5;
    const f29::CreditLineTotal tot = f29::CalculaTotalLinea(c);
    EXPECT_EQ(tot.cant, 0);
    EXPECT_EQ(tot.base, 0);
    EXPECT_EQ(tot.imp, 14);
    // 19% of 1050 is 199.5, which rounds to 200: 199 draws the warning and 200 does not.
    c[7] = 1050, c[14] = 199;
    EXPECT_FALSE(f29::creditVatWarning(c, 14, 19).isEmpty());
    c[14] = 200;
    EXPECT_TRUE(f29::creditVatWarning(c, 14, 19).isEmpty());
}

TEST(CreditDocumentsDialog, FromCode519In201901)
{
    CreditMonth t(1, 2019);
    t.comdata({{"ndFco_Cant", 1}, {"ndFco_Impto", 19}, {"ndFco_Base", 100}, {"ndFaa_Cant", 0}});
    t.set({{"ndc519", 11}, {"ndc520", 22}});
    int codigo = 0;
    // The page's recalculation would set lines 25 to 30 again from the books: left off here.
    gRecalculoAutomatico = false;
    const QString abierto = t.navigate(f29::pageWindowName(2, 1, 2019).toLatin1().constData(), 4, [&](QDialog& d) {
        // The code is read while the dialog is open, as the page's F2 has just set it.
        codigo = gCodigoF29;
        // The cast to a reference throws if another dialog was opened, so the typing below cannot
        // go to the wrong window.
        auto& w = dynamic_cast<vt::dialogs::CreditDocumentsDialog&>(d);
        EXPECT_EQ(w.tnoMonto(15)->value(), 19);
        typeInto(w.tnoMonto(2), QStringLiteral("2"));
        typeInto(w.tnoMonto(9), QStringLiteral("1000"));
        // 19% of 1000 is 190, so 191 draws the warning. It only warns: the 191 is what code 525
        // holds after Ok.
        typeInto(w.tnoMonto(16), QStringLiteral("191"));
        EXPECT_TRUE(t.messages().boxTexts().last().startsWith(
            QStringLiteral("ADVERTENCIA : Para Facturas de activo fijo, el monto del IVA es distinto al 19%")));
        typeInto(w.tnoMonto(23), QStringLiteral("4"));
        typeInto(w.tnoMonto(22), QStringLiteral("76"));
        typeInto(w.tnoMonto(26), QStringLiteral("1"));
        typeInto(w.tnoMonto(25), QStringLiteral("950"));
        vt::test::snapshot(w, QStringLiteral("dbx47_2"));
        click(w, "cmdAceptar");
    });
    EXPECT_EQ(abierto, QStringLiteral("Dbx47_2"));
    EXPECT_EQ(codigo, 519);
    EXPECT_EQ(t.num("ndc519"), 11);
    EXPECT_EQ(t.num("ndc520"), 22);
    EXPECT_EQ(t.num("ndc524"), 2);
    EXPECT_EQ(t.num("ndc525"), 191);
    EXPECT_EQ(t.purchases("ndFaa_Base"), 1000);
    EXPECT_EQ(t.purchases("C_CANT_SUPER"), 4);
    // The codes do not follow the order of the cells: cell 23 goes to 761, 22 to 762, 26 to 765
    // and 25 to 766. The 4 of cell 23 is also kept in C_CANT_SUPER.
    const double codigos[4][2] = {{761, 4}, {762, 76}, {765, 1}, {766, 950}};
    for (const auto& [c, v] : codigos)
        EXPECT_EQ(t.storeValue(QByteArray::number(int(c)).constData()).toDouble(), v) << c;
}

TEST(CreditDocumentsDialog, FailedStoreLeavesRowAndRecordAndTheDialogOpen)
{
    CreditMonth t(1, 2019);
    t.set({{"ndc524", 8}});
    // A store table that refuses the write of a code.
    t.exec("DROP TABLE F29_child_1");
    // The table is back under its own name but with no column for the value, so SQLite refuses the
    // statement that writes one.
    t.exec("CREATE TABLE F29_child_1 (f29Mes TEXT, f29Codigo TEXT)");
    vt::dialogs::CreditDocumentsDialog w(f29::CreditEdition::E2016, {});
    w.show();
    typeInto(w.tnoMonto(2), QStringLiteral("2"));
    typeInto(w.tnoMonto(16), QStringLiteral("190"));
    w.cmdAceptar_Click();
    EXPECT_TRUE(w.isVisible());
    // A result of 0 is also what a dialog that has not finished returns; with the visible window
    // it shows that Ok did not accept.
    EXPECT_EQ(w.result(), 0);
    EXPECT_EQ(t.messages().boxTexts().last(), QStringLiteral("No se pudo grabar el codigo 761"));
    // The failure comes at code 761, yet neither 524 nor the summary's count keeps the typed 2:
    // the store is all or nothing.
    EXPECT_EQ(t.num("ndc524"), 8);
    EXPECT_EQ(t.purchases("ndFaa_Cant"), 0);
    EXPECT_EQ(gRsF29.value("ndc524").toDouble(), 8); // the open record shows what is stored
}

TEST(AgentPurchases, TotalsCheckAndCodes)
{
    CreditMonth t(3, 2012);
    t.comdata({{"ndFco_Cant", 10},
               {"ndNDFC_Cant", 2},
               {"ndNCFC_Cant", 3},
               {"ndFco_Base", 1000},
               {"ndNDFC_Base", 200},
               {"ndNCFC_Base", 300}});
    const f29::AgentPurchases a = f29::loadAgentPurchases();
    // Credit notes add to the count but subtract from the base: 10 + 2 + 3 = 15 documents, and
    // 1000 + 200 - 300 = 900.
    EXPECT_EQ(a.totales[0], 15);
    EXPECT_EQ(a.totales[1], 900);

    struct Check {
        double count, noRet, vat;
        bool refused;
    } checks[] = {{0, 50, 190, true}, {0, 50, 0, false}, {1, 50, 190, false}};
    for (const Check& k : checks) {
        f29::AgentPurchases p;
        // Only three of the totals matter here: the count at 0, the VAT at 2 and the amount
        // without withholding at 5. VAT with no documents is refused; the 50 alone is not.
        p.totales = {k.count, 0, k.vat, 0, 0, k.noRet};
        EXPECT_EQ(!f29::agentCheck(p).isEmpty(), k.refused) << k.count << " " << k.vat;
    }
    f29::AgentPurchases p;
    // Invoices and debit notes are joined and credit notes go apart: 39 is 100 + 20, 554 is 7 + 1,
    // and 736 takes both credit note figures, 30 + 5.
    p.facturas[3] = 100, p.notasDebito[3] = 20, p.notasCredito[3] = 30, p.notasCredito[4] = 5;
    p.facturas[4] = 7, p.notasDebito[4] = 1;
    vt::db::Error err;
    ASSERT_TRUE(f29::storeAgentPurchases(
        {QStringLiteral("ndFco_Cant"), QStringLiteral("ndFco_Base"), QStringLiteral("ndFco_Impto")}, p, err))
        << err.text.toStdString();
    EXPECT_EQ(t.num("ndc39"), 120);
    EXPECT_EQ(t.num("ndc736"), 35);
    EXPECT_EQ(t.num("ndc554"), 8);

    // A column whose book-totals key reads "NONE" opens nothing.
    gValoresIni[156] = QStringLiteral("NONE");
    vt::test::BookWindows libros(t.folder());
    vt::dialogs::Dbx48 w({});
    emit w.campo(5, 1)->Navegar();
    EXPECT_TRUE(libros.opened.empty());
    emit w.campo(0, 3)->Navegar();
    // The list gathers every book asked for since it was made, so a single 3 also shows that the
    // first signal added nothing.
    EXPECT_EQ(libros.opened, std::vector<int16_t>{3});
    vt::test::snapshot(w, QStringLiteral("dbx48"));
}

TEST(ElectronicDocuments, DerivedNonRecoverableVatAndWarning)
{
    // 19% of 2,000,000 is 380,000, and what the 300,000 leaves uncovered is 80,000. A VAT above
    // the 380,000 gives 0, not a negative figure.
    EXPECT_EQ(f29::derivedNonRecoverable(2000000, 300000, 19), 80000);
    EXPECT_EQ(f29::derivedNonRecoverable(2000000, 400000, 19), 0);
    f29::ElectronicDocs d;
    // 19% of 1,000,005 rounds to 190,001. The 190,000 falls short by 1 until the non-recoverable
    // cell supplies it.
    d.v = {1, 1000005, 190000, 0};
    EXPECT_FALSE(f29::electronicDocsWarning(d, 19).isEmpty());
    d.v[3] = 1;
    EXPECT_TRUE(f29::electronicDocsWarning(d, 19).isEmpty());

    CreditMonth t(3, 2021);
    t.comdata({{"ndc511_Cant", 3}, {"ndc511_Base", 1000000}, {"ndc511_Impto", 190000}});
    vt::dialogs::Dbx42 w;
    w.show();
    typeInto(w.tnoMonto(2), QStringLiteral("300000")); // the base unchanged: nothing derived
    EXPECT_EQ(w.tnoMonto(3)->value(), 0);
    // The base has to move from its loaded 1,000,000 before the VAT is typed again; only then is
    // the non-recoverable part worked out.
    typeInto(w.tnoMonto(1), QStringLiteral("2000000"));
    typeInto(w.tnoMonto(2), QStringLiteral("300000"));
    EXPECT_EQ(w.tnoMonto(3)->value(), 80000);
    vt::test::snapshot(w, QStringLiteral("dbx42"));
    w.cmdAceptar_Click();
    EXPECT_EQ(t.num("ndc511"), 300000);
    EXPECT_EQ(t.num("ndc514"), 80000);
    EXPECT_EQ(t.purchases("ndc511_Base"), 2000000);
}

TEST(NoCreditDocuments, ChecksAndStore)
{
    CreditMonth t(3, 2021);
    vt::dialogs::Dbx43 w({});
    w.show();
    // Cells 2 and 3 make a full pair of count and amount. Cell 0 has a count of 3 while its
    // amount, cell 5, is still empty, which is what the first Ok is refused for.
    for (auto [i, v] : {std::pair{0, "3"}, {2, "2"}, {3, "1500"}})
        typeInto(w.tnoMonto(i), QString::fromLatin1(v));
    EXPECT_EQ(w.tnoTotCant->value(), 5);
    w.cmdAceptar_Click();
    EXPECT_TRUE(t.messages().boxTexts().last().startsWith(QStringLiteral("Para Compras Internas o no Gravadas, si el "
                                                                         "número de documentos")));
    EXPECT_EQ(t.num("ndc564"), 0);
    typeInto(w.tnoMonto(5), QStringLiteral("700"));
    vt::test::snapshot(w, QStringLiteral("dbx43"));
    w.cmdAceptar_Click();
    EXPECT_EQ(t.num("ndc564"), 3);
    EXPECT_EQ(t.num("ndc521"), 1500);
    EXPECT_EQ(t.num("ndc562"), 700);
}

// The purchase summary's read at a dialog's opening, refused by another real process's hold, answers
// the dialog's load as empty figures: the dialog is not shown, so that its Ok cannot store them.
TEST(CreditDetailsHeld, ASummaryReadAHoldRefusedShowsNoDialog)
{
    struct Case {
        int cell;
        const char* dialog;
    } cases[] = {{0, "Dbx42"}, {4, "Dbx47_2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        CreditMonth t(9, 2021);
        t.comdata({{"ndc511_Cant", 3}, {"ndc511_Base", 1000000}, {"ndFac_Cant", 2}, {"ndFac_Base", 5000}});
        auto page = t.open(f29::pageWindowName(2, 9, 2021));
        ASSERT_TRUE(page);
        page->show();
        // Boxes shown while the page opened must not count in the exact list compared below.
        t.messages().clear();
        QString abierto;
        // Should a dialog open after all, this presses its Ok, so that empty figures would
        // overwrite the summary and fail the last two checks.
        t.messages().onModal([&](QDialog& d) {
            abierto = d.objectName();
            d.show();
            click(d, "cmdAceptar");
        });
        {
            vt::db::Error err;
            // SQLite gives up after one millisecond on a locked file, so the refusal comes at
            // once.
            ASSERT_TRUE(f29::f29Database().execute("PRAGMA busy_timeout = 1", err));
            vt::test::StatementHold hold(f29::f29Database(), [](int, std::string_view sql) {
                return sql.find("COMDATA") != std::string_view::npos;
            });
            QTest::keyClick(page->tnoMonto(c.cell), Qt::Key_F2);
            // Without this check the test could pass with no statement ever held.
            EXPECT_TRUE(hold.held());
        }
        // The handler refers to locals of this pass of the loop, so it is taken off before they
        // go. The reads below come after the hold's block has ended.
        t.messages().onModal({});
        EXPECT_EQ(abierto, QString());
        // One box, naming the file.
        EXPECT_EQ(t.messages().boxTexts(),
                  QStringList{QStringLiteral("No se pudo leer TOLF2921.mdb: otro programa lo tiene en uso.")});
        EXPECT_EQ(t.purchases("ndc511_Base"), 1000000);
        EXPECT_EQ(t.purchases("ndFac_Base"), 5000);
    }
}

// Page 1 from 2016: typing stores the month record and recalculates, the follow-ups of the
// credit-note and 791 cells, the error messages, the detail requests and the 14 bis refusal.

#include "common/InputHelpers.h"
#include "form29/pages/frmF29_1_2016.h"
#include "form29/recalc/Recalculation.h"
#include "session/DialogProperties.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/support/StatementHoldSweep.h"

#include <QLabel>
#include <QRegularExpression>

using vt::test::PageMonth;
using vt::test::typeInto;

namespace {

struct Page1 : PageMonth {
    explicit Page1(int month = 9, int year = 2021) : PageMonth(month, year) {}
    std::unique_ptr<vt::pages::PageWindow> page = nullptr;
    vt::pages::PageWindow& load()
    {
        page = open(QStringLiteral("frmF29_1_2016"));
        return *page;
    }
    TextNumero* cell(int i) { return page->tnoMonto(i); }
};

} // namespace

TEST(Page1_2016, TypedDebitIsStoredAndTheTotalShown)
{
    Page1 t;
    t.set({{"ndc503", 3.0}});
    t.load();
    typeInto(t.cell(13), QStringLiteral("1500000"));
    EXPECT_EQ(t.num("ndc502"), 1500000);
    EXPECT_EQ(t.num("ndc538"), 1500000);
    EXPECT_EQ(t.cell(22)->value(), 1500000);
    EXPECT_TRUE(t.messages().boxTexts().isEmpty()) << t.messages().boxTexts().join('|').toStdString();
}

TEST(Page1_2016, LeavingWithoutChangeOrWithAutomaticOffStoresWithoutRecalculating)
{
    for (const bool automatico : {true, false}) {
        SCOPED_TRACE(automatico);
        Page1 t;
        t.set({{"ndc503", 3.0}, {"ndc502", 1000.0}, {"ndc538", 7.0}});
        t.load();
        gRecalculoAutomatico = automatico;
        if (automatico) {
            // Entered and left as it was: stored again, not recalculated.
            vt::test::enter(t.cell(13));
            vt::test::leave(t.cell(13));
            EXPECT_EQ(t.num("ndc502"), 1000);
        } else {
            typeInto(t.cell(13), QStringLiteral("2000"));
            EXPECT_EQ(t.num("ndc502"), 2000);
        }
        EXPECT_EQ(t.num("ndc538"), 7);
        EXPECT_EQ(t.cell(22)->value(), 7);
    }
}

TEST(Page1_2016, DisplayShowsOnlyPositiveValuesExceptTheSignedCells)
{
    Page1 t;
    t.set({{"ndc502", -50.0}, {"ndc20", QVariant()}, {"ndc538", -120.0}, {"ndc77", -3.0}, {"ndc89", 44.0}});
    gRecalculoAutomatico = false;
    auto& p = t.load();
    EXPECT_EQ(t.cell(13)->value(), 0);
    EXPECT_EQ(t.cell(10)->value(), 0);
    EXPECT_EQ(t.cell(22)->value(), -120);
    EXPECT_EQ(p.cell(QStringLiteral("tnoLin33_c77"))->value(), -3);
    EXPECT_EQ(p.cell(QStringLiteral("tnoLin33_c89"))->value(), 44);
}

TEST(Page1_2016, InputErrorsShowTheirMessageAndPutZero)
{
    struct Case {
        int32_t number;
        const char* message;
    };
    const Case cases[] = {
        {vt::kTextNumeroNotNumeric, "El ingreso debe ser numérico."},
        {vt::kTextNumeroHasDecimals, "El ingreso debe ser número entero."},
        {vt::kTextNumeroAboveMaximum, "El ingreso supera el máximo permitido."},
        {vt::kTextNumeroBelowMinimum, "El Monto debe ser Positivo."},
        {-1, ""},
    };
    Page1 t;
    t.load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        t.messages().clear();
        t.cell(13)->setText(QStringLiteral("123"));
        emit t.cell(13)->Error(c.number);
        ASSERT_EQ(t.messages().boxTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(t.messages().lastBox()->icon, vt::msg::Icon::Information);
        EXPECT_EQ(t.cell(13)->text(), "0");
    }
    t.messages().clear();
    t.cell(13)->setText(QStringLiteral("123"));
    emit t.cell(13)->Error(0);
    EXPECT_TRUE(t.messages().calls().empty());
    EXPECT_EQ(t.cell(13)->text(), "123");
    // Digits past the cell's maximum are refused as they are typed: the cell, and what is stored,
    // never hold more than the maximum.
    t.messages().clear();
    typeInto(t.cell(13), QStringLiteral("99999999999999"));
    EXPECT_FALSE(t.messages().boxTexts().contains("El ingreso supera el máximo permitido."));
    EXPECT_GT(t.num("ndc502"), 0);
    EXPECT_LE(t.num("ndc502"), t.cell(13)->maximo());
}

TEST(Page1_2016, Code791IsReadAndStoredOnlyFromSeptember2020)
{
    {
        Page1 t(8, 2020);
        t.storeCode("791", 900);
        t.load();
        EXPECT_FALSE(t.cell(42)->isEnabled());
        EXPECT_EQ(t.cell(42)->value(), 0);
    }
    Page1 t(9, 2020);
    t.storeCode("791", 900);
    t.set({{"ndc503", 1.0}, {"ndc502", 1000.0}});
    gRecalculoAutomatico = false;
    t.load();
    EXPECT_TRUE(t.cell(42)->isEnabled());
    EXPECT_EQ(t.cell(42)->value(), 900);
    // Stored, and the debits total counts it even with automatic recalculation off.
    typeInto(t.cell(42), QStringLiteral("250"));
    EXPECT_EQ(t.storeValue("791").toDouble(), 250);
    EXPECT_EQ(t.num("ndc538"), 1250);
    EXPECT_EQ(t.cell(22)->value(), 1250);
}

TEST(Page1_2016, CreditNotesOfMachineVouchersRewriteTheirSalesConcept)
{
    Page1 t;
    t.set({{"ndc708", 4.0}, {"ndc709", 1900.0}});
    gRecalculoAutomatico = false;
    t.load();
    // Only the count is left, unchanged: the concept is written from both cells.
    vt::test::enter(t.cell(7));
    vt::test::leave(t.cell(7));
    const QString sql =
        QStringLiteral("SELECT %1 FROM ") + t.table("VTADATA") + QStringLiteral(" WHERE CONCEPTO = 'VTANCV'");
    EXPECT_EQ(t.scalar(sql.arg("DOCTOTAFE")).toDouble(), 4);
    EXPECT_EQ(t.scalar(sql.arg("IRETOTAFE")).toDouble(), 1900);
    EXPECT_EQ(t.scalar(sql.arg("MONTOTAFE")).toDouble(), 10000);
    typeInto(t.cell(17), QStringLiteral("3800"));
    EXPECT_EQ(t.scalar(sql.arg("IRETOTAFE")).toDouble(), 3800);
    EXPECT_EQ(t.scalar(sql.arg("MONTOTAFE")).toDouble(), 20000);
}

TEST(Page1_2016, DetailOpensItsDialogByNameWithTheRowsProperties)
{
    Page1 t;
    t.set({{"ndc503", 2.0}, {"ndc502", 1234567.0}});
    std::vector<QString> opened;
    QVariantMap seen;
    int16_t code = 0, line = 0;
    QString amount;
    vt::session::routines().windows[QStringLiteral("Dbx40")] = [&] {
        opened.push_back(QStringLiteral("Dbx40"));
        seen = vt::session::dialogProperties(QStringLiteral("Dbx40"));
        code = gCodigoF29;
        line = gLineaF29;
        amount = gMontoLineaF29;
    };
    auto& p = t.load();
    p.tnoMonto_Navegar(13);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(code, 502);
    EXPECT_EQ(line, 7);
    EXPECT_EQ(amount.trimmed().remove(QRegularExpression("[.,]")), "1234567");
    EXPECT_EQ(seen.value("cConcepto").toString(), "VTAFAC");
    EXPECT_EQ(seen.value("cCampoCantidadDoc").toString(), "ndc503");
    EXPECT_EQ(seen.value("cCampoImpuesto_NG").toString(), "ndc717");
    EXPECT_EQ(seen.value("cDescripción").toString(), "Detalle de Ventas con Facturas");
    EXPECT_TRUE(seen.value("bValida").toBool());

    // A dialog keeps what a later opening does not set: Dbx46 of line 16 after that of line 5.
    vt::session::routines().windows[QStringLiteral("Dbx46")] = [] {};
    p.tnoMonto_Navegar(2);
    p.tnoMonto_Navegar(18);
    const QVariantMap& dbx46 = vt::session::dialogProperties(QStringLiteral("Dbx46"));
    EXPECT_EQ(dbx46.value("nLinea").toInt(), 8);
    EXPECT_EQ(dbx46.value("cCampoMontoNetoPARCIAL").toString(), "ndc720");
    EXPECT_TRUE(dbx46.value("bValida").toBool());
}

TEST(Page1_2016, FourteenBisNotIndicatedStopsTheDetailAfterTheAmount)
{
    Page1 t;
    t.set({{"ndc503", 2.0}, {"ndc502", 5000.0}});
    bool opened = false;
    vt::session::routines().windows[QStringLiteral("Dbx40")] = [&] { opened = true; };
    auto& p = t.load();
    gRegimen14Bis = 1;
    gContribCargado = 1;
    gCodigoF29 = -1;
    gLineaF29 = 1;
    p.tnoMonto_Navegar(13);
    EXPECT_FALSE(opened);
    EXPECT_EQ(gCodigoF29, -1);
    EXPECT_EQ(gLineaF29, 1);
    EXPECT_FALSE(gMontoLineaF29.isEmpty());
    EXPECT_EQ(t.messages().boxTexts().size(), 1);
}

TEST(Page1_2016, AFailedWriteKeepsTheStoredValueAndSaysSo)
{
    Page1 t;
    t.set({{"ndc503", 2.0}, {"ndc502", 5000.0}});
    auto& p = t.load();
    // The month record gone (the database closed under the page).
    gRsF29.close();
    typeInto(t.cell(13), QStringLiteral("7000"));
    ASSERT_EQ(t.messages().boxTexts().size(), 1);
    EXPECT_TRUE(t.messages().boxTexts()[0].startsWith("No se pudo grabar"));
    EXPECT_EQ(t.num("ndc502"), 5000);
    (void)p;
}

TEST(Page1_2016, ARefusedRecordWriteIsReportedAndTheCellShowsTheStoredValueAgain)
{
    Page1 t;
    t.set({{"ndc503", 2.0}, {"ndc502", 5000.0}});
    t.load();
    t.exec("CREATE TRIGGER refuse_f29 BEFORE UPDATE ON " + t.table("F29")
           + " BEGIN SELECT RAISE(ABORT, 'locked'); END");
    typeInto(t.cell(13), QStringLiteral("7000"));
    ASSERT_EQ(t.messages().boxTexts().size(), 1) << t.messages().boxTexts().join('|').toStdString();
    EXPECT_TRUE(t.messages().boxTexts()[0].startsWith("No se pudo grabar el valor de ndc502"));
    EXPECT_EQ(t.num("ndc502"), 5000);
    EXPECT_EQ(t.cell(13)->value(), 5000);
}

TEST(Page1_2016, RedisplayRequestAndStoreOnlyCells)
{
    Page1 t;
    gRecalculoAutomatico = false;
    auto& p = t.load();
    // What the main window does to have the page shown again.
    t.set({{"ndc502", 4200.0}});
    QLabel* reca = p.label(QStringLiteral("ReCa"));
    reca->setProperty("text", reca->text().isEmpty() ? QStringLiteral(" ") : QString());
    EXPECT_EQ(t.cell(13)->value(), 4200);
    // The store rows of lines 8 and 11 change only through their dialog.
    t.storeCode("758", 3);
    for (int i = 38; i <= 41; ++i)
        EXPECT_TRUE(t.cell(i)->isReadOnly()) << i;
    reca->setProperty("text", reca->text().isEmpty() ? QStringLiteral(" ") : QString());
    EXPECT_EQ(t.cell(38)->value(), 3);
    EXPECT_EQ(p.label(QStringLiteral("lbllinea(0)"))->text(), "1");
    EXPECT_EQ(p.label(QStringLiteral("lbllinea(21)"))->text(), "22");
    EXPECT_EQ(p.label(QStringLiteral("lblfrm(27)"))->text(), "Adiciones al Débito por IEPD. Ley 20.765");
}

// A figure stored, then its recalculation refused by another program's hold: the totals are brought
// up to date, with the file free, at the page's next leave of any cell or at its next opening.
TEST(Page1_2016, TotalsARefusedRecalculationLeftBehindAreRecomputedAfterward)
{
    for (const bool reabre : {false, true}) {
        SCOPED_TRACE(reabre ? "page opened again" : "another cell left");
        Page1 t(9, 2016);
        t.set({{"ndc503", 3.0}, {"ndc538", 0.0}});
        t.load();
        t.exec("PRAGMA busy_timeout = 1");
        {
            // The recalculation's transaction, after the cell's write.
            vt::test::StatementHold hold(vt::f29::f29Database(),
                                         [](int, std::string_view sql) { return sql.rfind("BEGIN", 0) == 0; });
            typeInto(t.cell(13), QStringLiteral("1500000"));
            ASSERT_TRUE(hold.held());
        }
        ASSERT_EQ(t.messages().boxTexts().size(), 1);
        EXPECT_EQ(t.num("ndc502"), 1500000);
        EXPECT_EQ(t.num("ndc538"), 0);
        if (reabre) {
            t.page.reset();
            t.load();
        } else {
            vt::test::enter(t.cell(10));
            vt::test::leave(t.cell(10));
        }
        EXPECT_EQ(t.num("ndc538"), 1500000);
        EXPECT_EQ(t.cell(22)->value(), 1500000);
        EXPECT_EQ(t.messages().boxTexts().size(), 1) << t.messages().boxTexts().join('|').toStdString();
        // Once up to date, a leave without a change recalculates nothing.
        t.set({{"ndc538", 7.0}});
        vt::test::enter(t.cell(10));
        vt::test::leave(t.cell(10));
        EXPECT_EQ(t.num("ndc538"), 7);
    }
}

namespace {

// The main window's "Recálculo" refused by another real process's hold on the recalculation's
// transaction: its totals are left behind, the page as it was read.
void recalculationRefused(Page1& t)
{
    t.exec("PRAGMA busy_timeout = 1");
    vt::test::StatementHold hold(vt::f29::f29Database(),
                                 [](int, std::string_view sql) { return sql.rfind("BEGIN", 0) == 0; });
    RecalculaF29(0, -1, -1);
    ASSERT_TRUE(hold.held());
    ASSERT_TRUE(vt::f29::recalculationPending());
}

} // namespace

// A figure stored by another window whose recalculation a hold refused: the page, read before and
// still as it was read, brings the totals up to date at its next leave of a cell left unchanged.
TEST(Page1_2016, TotalsAnotherWindowLeftBehindAreRecomputedAtTheNextLeave)
{
    Page1 t(9, 2016);
    t.set({{"ndc503", 3.0}, {"ndc538", 0.0}});
    t.load();
    t.set({{"ndc502", 1500000.0}});
    ASSERT_NO_FATAL_FAILURE(recalculationRefused(t));
    ASSERT_EQ(t.messages().boxTexts().size(), 1);
    ASSERT_EQ(t.num("ndc538"), 0);
    vt::test::enter(t.cell(10));
    vt::test::leave(t.cell(10));
    EXPECT_EQ(t.num("ndc538"), 1500000);
    EXPECT_EQ(t.cell(22)->value(), 1500000);
    EXPECT_FALSE(vt::f29::recalculationPending());
    EXPECT_EQ(t.messages().boxTexts().size(), 1) << t.messages().boxTexts().join('|').toStdString();
}

// 502 typed without its quantity 503 while a refused recalculation waits: the form's own check is
// told once, as when nothing was held, not again at each cell left on the way to 503.
TEST(Page1_2016, TheFormsCheckWhileARecalculationWaitsIsToldOnce)
{
    for (const bool retenido : {false, true}) {
        SCOPED_TRACE(retenido ? "a recalculation waits" : "none waits");
        Page1 t(9, 2016);
        t.set({{"ndc503", 0.0}, {"ndc538", 0.0}});
        t.load();
        if (retenido)
            ASSERT_NO_FATAL_FAILURE(recalculationRefused(t));
        t.messages().clear();
        typeInto(t.cell(13), QStringLiteral("1500000"));
        for (int i : {14, 15, 16, 17, 18})
            if (t.cell(i) && t.cell(i)->isEnabled()) {
                vt::test::enter(t.cell(i));
                vt::test::leave(t.cell(i));
            }
        EXPECT_EQ(t.messages().boxTexts().count(QStringLiteral("El código 503 debe ser mayor que cero")), 1)
            << t.messages().boxTexts().join('|').toStdString();
        typeInto(t.cell(3), QStringLiteral("3"));
        EXPECT_EQ(t.num("ndc503"), 3);
        EXPECT_EQ(t.num("ndc538"), 1500000);
    }
}

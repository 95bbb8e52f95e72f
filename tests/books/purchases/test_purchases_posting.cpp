// The account sums of the month and the posting summary windows.
#include "books/purchases/LibroCompras.h"
#include "books/purchases/ui/LibComTotCentra.h"
#include "common/ui/InputControls.h"
#include "platform/msg/ScriptedMessages.h"
#include "tests/books/purchases/PurchasesBookFixture.h"
#include "tests/support/Snapshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace vt::test {
namespace {

using Montos = std::map<QString, double>;

// Checks how the month's purchases are split by account and shown in the posting windows. addDoc()
// stores a document with its amounts by kind, and line() stores the part of a kind given to an
// account. The sum functions combine the two, and the windows LibComTotCentra and
// LibComTotCentraCtas must show the same figures. SetUp leaves account 7 as the one account of the
// chart, so account rows can be counted exactly. The windows are filled while being built, so
// documents and gModoCentraCompras have to be in place before that.
class PurchasesPosting : public PurchasesBookFixture {
protected:
    void SetUp() override
    {
        PurchasesBookFixture::SetUp();
        // Accounts that came with the installation would otherwise stand beside 1101.
        exec(defl(), QStringLiteral("DELETE FROM Cuentas"));
        exec(defl(), QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nTipoCargo, "
                                    "bNacional, bImportado, bBoletasDev, nEstado) VALUES (7, '1101', 'Mercaderías', 1, "
                                    "1, 1, 1, 0, 1)"));
    }
    // An account of -1 marks a line without account. Amount type 0 is net and 1 is exempt; kind 1
    // is Realizable.
    void line(int doc, int cuenta, int tipoMonto, int tipoCta, double monto)
    {
        exec(nol(),
             QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, nbTipoMonto, "
                            "nbTipoCta, ndMonto) VALUES (?, ?, ?, ?, ?)"),
             {doc, cuenta, tipoMonto, tipoCta, monto});
    }
};

TEST_F(PurchasesPosting, AccountSumsSignAndVoid)
{
    line(addDoc({30, 0, Montos{{"ndNetoRealizable", 500}}}), 7, 0, 1, 500);
    line(addDoc({30, 2, Montos{{"ndNetoRealizable", 100}}}), 7, 0, 1, 100);
    line(addDoc({30, 6, Montos{{"ndNetoRealizable", 40}}}), 7, 0, 1, 40);
    // A voided document: its 1000 must not show up in any sum below.
    line(addDoc({30, 0, Montos{{"ndNetoRealizable", 1000}}, true}), 7, 0, 1, 1000);
    // Belongs to establishment 2, so its exempt 30 is seen with filter 0 and not with filter 1.
    line(addDoc({30, 0, Montos{{"ndExenRealizable", 30}}, false, 2}), 7, 1, 1, 30);
    // Exempt 25 without account: it belongs to the sum without account and not to the one with
    // accounts.
    line(addDoc({30, 0, Montos{{"ndExenRealizable", 25}}}), -1, 1, 1, 25);
    double total = 0, neto = 0, exento = 0;
    // Both kinds of credit note subtract, as in the book's view and sums: 500 - 100 - 40.
    EXPECT_TRUE(SumarMontoCtaCompras(1, 10, 1, 7, 0, 1, total));
    EXPECT_EQ(total, 360);
    EXPECT_TRUE(SumarMontoConCtaCompras(0, 10, 1, 1, neto, exento));
    EXPECT_EQ(neto, 360);
    EXPECT_EQ(exento, 30);
    EXPECT_TRUE(SumarMontoSinCtaCompras(1, 10, 1, 1, neto, exento));
    // neto still held 360 from the call before, so 0 shows that the results are overwritten and
    // not added to.
    EXPECT_EQ(neto, 0);
    EXPECT_EQ(exento, 25);
    // Starts at -1 so that the 0 below is known to come from the call.
    double harina = -1;
    // Text that is more than a column name gives a sum of 0, and Cuentas is still there to be read
    // below.
    SumarColumnaCompras(1, 10, 1, QStringLiteral("nd12Harina; DROP TABLE Cuentas"), harina);
    EXPECT_EQ(harina, 0);

    vt::db::Recordset rs;
    // Account 7 has several lines in the month but comes back as one row.
    ASSERT_TRUE(AbrirCtasConMovCompras(1, rs, 10, 1, 1));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(QStringLiteral("cNumCta")).toString(), QStringLiteral("1101"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof()); // the lines without account are not an account
    ASSERT_TRUE(AbrirCtasConMovCompras(1, rs, 10, 1, 2));
    EXPECT_TRUE(rs.eof());
}

TEST_F(PurchasesPosting, SummaryAndAccountDetail)
{
    line(addDoc({30, 0, Montos{{"ndNetoRealizable", 1000}, {"ndIVA", 190}}}), 7, 0, 1, 1000);
    // A credit note of Gastos with no detail line: an amount whose account is unknown, which the
    // window has to show without offering a detail button.
    addDoc({30, 2, Montos{{"ndNetoGastos", 100}, {"ndIVA", 19}}});
    ResumenCompras r;
    CalcularTotalesCompras(1, 10, 1, r);
    // Set before the window is built, since the constructor takes no argument for it.
    gModoCentraCompras = 1;
    LibComTotCentra w;
    auto text = [&w](const char* n) { return w.findChild<QLabel*>(QLatin1String(n))->text(); };
    EXPECT_EQ(text("lblRealNeto"), QStringLiteral("1.000 "));
    EXPECT_EQ(text("lblGastosHaber"), QStringLiteral("100 "));
    // 1000 + 190 of the invoice less 100 + 19 of the credit note.
    EXPECT_EQ(text("lblProveedores"), QStringLiteral("1.071 "));
    EXPECT_EQ(text("lblTotalesNeto"), text("lblTotalesExen"));
    // Realizable has an account and amounts; Gastos has amounts but no account; Otros neither.
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("cmdRealizable"))->isVisibleTo(&w));
    EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("cmdGastos"))->isVisibleTo(&w));
    vt::test::snapshot(w, QStringLiteral("totcentra"));

    LibComTotCentraCtas d(1, 1);
    EXPECT_EQ(d.windowTitle(), QStringLiteral(" Detalle Cuentas para Compras tipo Realizables"));
    auto* g = d.findChild<QTableView*>(QStringLiteral("grdTotalCtaCargo"));
    // One row, for account 7; the Gastos credit note is of another kind.
    ASSERT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(g->model()->data(g->model()->index(0, 3)).toString(), QStringLiteral("1.000"));
    EXPECT_EQ(d.findChild<TextNumero*>(QStringLiteral("TnoNetos2"))->value(), 1000);
    vt::test::snapshot(d, QStringLiteral("totcentractas"));
}

// The month's purchases of a kind split by account add up to the book's purchases of that kind, whichever
// way each amount was typed: broken down by account, straight into the kind (no line stored), an
// import, a credit note that subtracts, a breakdown that left its remainder on the line without account.
TEST_F(PurchasesPosting, TheAccountsAddUpToTheKindWhicheverWayItWasTyped)
{
    exec(defl(), QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nTipoCargo, "
                                "bNacional, bImportado, bBoletasDev, nEstado) VALUES (8, '1102', 'Insumos', 1, 1, 1, "
                                "1, 0, 1)"));
    // 1300000 + 700000 covers the whole net, so nothing of this document is left for the sum
    // without account.
    const int desglosada = addDoc({30, 0, Montos{{"ndNetoRealizable", 2000000}, {"ndTotNeto", 2000000}}});
    line(desglosada, 7, 0, 1, 1300000);
    line(desglosada, 8, 0, 1, 700000);
    // No line is stored for this one, so its full 10000000 has to be taken from the document row.
    addDoc({30, 0, Montos{{"ndNetoRealizable", 10000000}, {"ndTotNeto", 10000000}}});
    addDoc({31, 0, Montos{{"ndNetoRealizable", 3000000}, {"ndTotNeto", 3000000}}});
    addDoc({30, 2, Montos{{"ndNetoRealizable", 950000}, {"ndTotNeto", 950000}}});
    // 300000 has an account and 200000 sits on the -1 line. That remainder must be counted once,
    // not from both the line and the document.
    const int conResto = addDoc({30, 0, Montos{{"ndNetoRealizable", 500000}, {"ndTotNeto", 500000}}});
    line(conResto, 7, 0, 1, 300000);
    line(conResto, -1, 0, 1, 200000);
    // One document feeding two kinds: exempt 100000 to Realizable, net 40000 to Gastos.
    addDoc(
        {30, 0,
         Montos{{"ndExenRealizable", 100000}, {"ndNetoGastos", 40000}, {"ndTotExento", 100000}, {"ndTotNeto", 40000}}});
    addDoc({30, 0, Montos{{"ndNetoRealizable", 9999999}, {"ndTotNeto", 9999999}}, true});
    addDoc({30, 0, Montos{{"ndNetoRealizable", 70000}, {"ndTotNeto", 70000}}, false, 2});

    struct Caso {
        int16_t filtro;
        int16_t tipoCta;
        double conNeto, sinNeto, conExento, sinExento;
    };
    // With account: 1300000 + 700000 + 300000 = 2300000. Without: 10000000 + 3000000 - 950000 +
    // 200000 = 12250000. Filter 0 adds the 70000 of establishment 2, giving 12320000; the voided
    // 9999999 is in neither.
    const Caso casos[] = {
        {1, 1, 2300000, 12250000, 0, 100000},
        {0, 1, 2300000, 12320000, 0, 100000}, // the other establishment's straight amount too
        {1, 3, 0, 40000, 0, 0},
        {1, 2, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "filtro " << c.filtro << " tipo " << c.tipoCta);
        // -1 is no expected result, so a kind without movement, as kind 2, must really be answered
        // with 0.
        double neto = -1, exento = -1;
        ASSERT_TRUE(SumarMontoConCtaCompras(c.filtro, 10, 1, c.tipoCta, neto, exento));
        EXPECT_EQ(neto, c.conNeto);
        EXPECT_EQ(exento, c.conExento);
        ASSERT_TRUE(SumarMontoSinCtaCompras(c.filtro, 10, 1, c.tipoCta, neto, exento));
        EXPECT_EQ(neto, c.sinNeto);
        EXPECT_EQ(exento, c.sinExento);
    }

    // The posting window: the book's Realizable (net and exempt) beside the account detail's totals.
    ResumenCompras r;
    CalcularTotalesCompras(1, 10, 1, r);
    gModoCentraCompras = 1;
    LibComTotCentra w;
    // The label joins net and exempt: 14550000 + 100000.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblRealNeto"))->text(), QStringLiteral("14.650.000 "));
    LibComTotCentraCtas d(1, 1);
    auto valor = [&d](const char* n) { return d.findChild<TextNumero*>(QLatin1String(n))->value(); };
    // Field 0 holds the part with account, field 1 the part without and field 2 their sum.
    EXPECT_EQ(valor("TnoNetos0"), 2300000);
    EXPECT_EQ(valor("TnoNetos1"), 12250000);
    EXPECT_EQ(valor("TnoNetos2"), 14550000);
    EXPECT_EQ(valor("TnoExentos1"), 100000);
    EXPECT_EQ(valor("TnoNetos2") + valor("TnoExentos2"), 14650000);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join(u'|').toStdString();
}

} // namespace
} // namespace vt::test

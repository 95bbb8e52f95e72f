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

class PurchasesPosting : public PurchasesBookFixture {
protected:
    void SetUp() override
    {
        PurchasesBookFixture::SetUp();
        exec(defl(), QStringLiteral("DELETE FROM Cuentas"));
        exec(defl(), QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nTipoCargo, "
                                    "bNacional, bImportado, bBoletasDev, nEstado) VALUES (7, '1101', 'Mercaderías', 1, "
                                    "1, 1, 1, 0, 1)"));
    }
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
    line(addDoc({30, 0, {}}), 7, 0, 1, 500);
    line(addDoc({30, 2, {}}), 7, 0, 1, 100);
    line(addDoc({30, 6, {}}), 7, 0, 1, 40);
    line(addDoc({30, 0, {}, true}), 7, 0, 1, 1000);
    line(addDoc({30, 0, {}, false, 2}), 7, 1, 1, 30);
    line(addDoc({30, 0, {}}), -1, 1, 1, 25);
    double total = 0, neto = 0, exento = 0;
    // Both kinds of credit note subtract, as in the book's view and sums: 500 - 100 - 40.
    EXPECT_TRUE(SumarMontoCtaCompras(1, 10, 1, 7, 0, 1, total));
    EXPECT_EQ(total, 360);
    EXPECT_TRUE(SumarMontoConCtaCompras(0, 10, 1, 1, neto, exento));
    EXPECT_EQ(neto, 360);
    EXPECT_EQ(exento, 30);
    EXPECT_TRUE(SumarMontoSinCtaCompras(1, 10, 1, 1, neto, exento));
    EXPECT_EQ(neto, 0);
    EXPECT_EQ(exento, 25);
    double harina = -1;
    SumarColumnaCompras(1, 10, 1, QStringLiteral("nd12Harina; DROP TABLE Cuentas"), harina);
    EXPECT_EQ(harina, 0);

    vt::db::Recordset rs;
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
    addDoc({30, 2, Montos{{"ndNetoGastos", 100}, {"ndIVA", 19}}});
    ResumenCompras r;
    CalcularTotalesCompras(1, 10, 1, r);
    gModoCentraCompras = 1;
    LibComTotCentra w;
    auto text = [&w](const char* n) { return w.findChild<QLabel*>(QLatin1String(n))->text(); };
    EXPECT_EQ(text("lblRealNeto"), QStringLiteral("1.000 "));
    EXPECT_EQ(text("lblGastosHaber"), QStringLiteral("100 "));
    EXPECT_EQ(text("lblProveedores"), QStringLiteral("1.071 "));
    EXPECT_EQ(text("lblTotalesNeto"), text("lblTotalesExen"));
    // Realizable has an account and amounts; Gastos has amounts but no account; Otros neither.
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("cmdRealizable"))->isVisibleTo(&w));
    EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("cmdGastos"))->isVisibleTo(&w));
    vt::test::snapshot(w, QStringLiteral("totcentra"));

    LibComTotCentraCtas d(1, 1);
    EXPECT_EQ(d.windowTitle(), QStringLiteral(" Detalle Cuentas para Compras tipo Realizables"));
    auto* g = d.findChild<QTableView*>(QStringLiteral("grdTotalCtaCargo"));
    ASSERT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(g->model()->data(g->model()->index(0, 3)).toString(), QStringLiteral("1.000"));
    EXPECT_EQ(d.findChild<TextNumero*>(QStringLiteral("TnoNetos2"))->value(), 1000);
    vt::test::snapshot(d, QStringLiteral("totcentractas"));
}

} // namespace
} // namespace vt::test

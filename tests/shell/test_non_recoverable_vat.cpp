// The proportional non-recoverable VAT dialog over a real books database: what it stores, what it
// hands back, and its opening from the VAT boxes of the purchases book's totalized documents.

#include "books/purchases/ui/LibComIngTot.h"
#include "books/store/ValoresMensuales.h"
#include "common/ui/InputControls.h"
#include "session/DialogProperties.h"
#include "session/FeedState.h"
#include "session/Routines.h"
#include "shell/ui/SmallWindows.h"
#include "shell/ui/frmIvaProIrre.h"
#include "tests/books/purchases/PurchasesBookFixture.h"
#include "tests/support/Snapshot.h"

#include <QLabel>
#include <QPushButton>

namespace vt::test {
namespace {

// The dialog's boxes go by index: 0 is the total VAT, 1 the non-recoverable part and 2 what is
// left, so 1000 with 300 stored shows 700.
class NonRecoverableVat : public PurchasesBookFixture {
protected:
    static TextNumero* monto(QWidget& d, int i) { return d.findChild<TextNumero*>(QString("tnoMonto(%1)").arg(i)); }
    // A deleted amount reads as 0 here, the same as a stored zero; ask TieneValorMensual to tell
    // them apart.
    double stored()
    {
        double v = 0;
        LeeValorMensual(3, 10, 1, QStringLiteral("IPFACREC"), v);
        return v;
    }
    // The default 555 matches no computed result below, so finding it after the dialog closes
    // proves the final value was left alone.
    frmIvaProIrre::Valores valores(double fin = 555)
    {
        return {QStringLiteral("Factura recibidas del giro"), QStringLiteral("IPFACREC"), 1000, fin};
    }
};

TEST_F(NonRecoverableVat, ResultStoreAndHandBack)
{
    establishment(1, QStringLiteral("CASMAT"), 0);
    struct Case {
        const char* what;
        double typed; // -1: nothing typed
        bool accept;
        // shown is box 2 before a button is pressed, fin the value handed back, kept the amount
        // left in the store.
        double shown, fin, kept;
        bool warned;
    };
    // Typing 1500 against a total of 1000 is cut to 1000, which leaves 0 and stores 1000.
    // Cancelling after 800 shows 200, yet 555 and the stored 300 both survive.
    const Case cases[] = {
        {"stored amount", -1, true, 700, 700, 300, false},
        {"above the total", 1500, true, 0, 0, 1000, true},
        {"zero deletes", 0, true, 1000, 1000, 0, false},
        {"cancelled", 800, false, 200, 555, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeded again on each pass, since the rows before may have stored 1000 or deleted the
        // amount, and before the dialog is built, which already shows it.
        GrabaValorMensual(3, 10, 1, QStringLiteral("IPFACREC"), 300);
        install.messages().clear();
        frmIvaProIrre d(valores());
        EXPECT_EQ(d.findChild<QLabel*>("LblDetalle(0)")->text(), "Factura recibidas del giro ");
        EXPECT_EQ(monto(d, 0)->value(), 1000);
        EXPECT_EQ(monto(d, 1)->value(), 300);
        EXPECT_TRUE(monto(d, 1)->isEnabled());
        if (c.typed >= 0) {
            monto(d, 1)->setValue(c.typed);
            // The dialog is never shown, so no focus moves and the handler has to be called
            // directly.
            d.tnoMonto_LostFocus();
        }
        EXPECT_EQ(monto(d, 2)->value(), c.shown);
        if (c.warned) {
            EXPECT_EQ(monto(d, 1)->value(), 1000);
            ASSERT_EQ(install.messages().boxTexts().size(), 1);
            EXPECT_TRUE(
                install.messages().boxTexts().front().endsWith("Se ajustará su valor al TOPE MAXIMO permitido."));
        } else {
            EXPECT_TRUE(install.messages().boxTexts().isEmpty());
        }
        d.findChild<QPushButton*>(c.accept ? "cmdAceptar" : "cmdCancelar")->click();
        EXPECT_EQ(d.valores().dValueFin, c.fin);
        EXPECT_EQ(stored(), c.kept);
        EXPECT_EQ(TieneValorMensual(3, 10, 1, QStringLiteral("IPFACREC")), c.kept != 0);
    }
}

TEST_F(NonRecoverableVat, TotalizedPurchasesKeepTheAmountShut)
{
    // With 1 as the last argument, not 0, the part cannot be typed, but the stored 250 still
    // counts: 1000 - 250 = 750.
    establishment(1, QStringLiteral("CASMAT"), 1);
    GrabaValorMensual(3, 10, 1, QStringLiteral("IPFACREC"), 250);
    frmIvaProIrre d(valores());
    snapshot(d, QStringLiteral("frmIvaProIrre"));
    EXPECT_FALSE(monto(d, 1)->isEnabled());
    EXPECT_EQ(monto(d, 1)->value(), 250);
    EXPECT_EQ(monto(d, 2)->value(), 750);
}

TEST_F(NonRecoverableVat, OpenedFromTheVatBoxOfTotalizedDocuments)
{
    establishment(1, QStringLiteral("CASMAT"), 1);
    vt::shell::registerShellWindows();
    GrabaValorMensual(3, 10, 1, QStringLiteral("IPFACREC"), 300);
    gF29Compras = {};
    // Box 0 takes its total from here: it must still read 1000 when ndFac_Impto is 650.
    gF29Compras.ndFac_ImptoIni = 1000;
    gF29Compras.ndFac_Impto = 1000;
    gF29Compras.ndFco_Impto = 40;
    int shown = 0;
    bool cancel = false;
    // cancel is captured by reference, so setting it before an emit picks the button for that
    // opening.
    install.messages().onModal([&](QDialog& d) {
        ++shown;
        EXPECT_EQ(monto(d, 0)->value(), 1000);
        d.findChild<QPushButton*>(cancel ? "cmdCancelar" : "cmdAceptar")->click();
    });
    for (const char* periodo : {"201506", "201512", "202110"}) {
        SCOPED_TRACE(periodo);
        // The pass before left 650 in this shared record.
        gF29Compras.ndFac_Impto = 1000;
        LibComIngTot w(QLatin1String(periodo), 1);
        auto* iva = w.findChild<TextNumero*>("tnoMonIVA(4)");
        cancel = false;
        emit iva->Navegar();
        EXPECT_EQ(gF29Compras.ndFac_Impto, 700);
        EXPECT_EQ(iva->value(), 700);
        cancel = true;
        // A recalculation would give 700, so 650 surviving shows that cancelling writes nothing.
        gF29Compras.ndFac_Impto = 650;
        emit iva->Navegar();
        EXPECT_EQ(gF29Compras.ndFac_Impto, 650);
        // A row without a non-recoverable part opens nothing.
        const int antes = shown;
        emit w.findChild<TextNumero*>("tnoMonIVA(6)")->Navegar();
        EXPECT_EQ(shown, antes);
        EXPECT_EQ(gF29Compras.ndFco_Impto, 40);
    }
    // Three periods with one accepted and one cancelled opening each.
    EXPECT_EQ(shown, 6);
}

} // namespace
} // namespace vt::test

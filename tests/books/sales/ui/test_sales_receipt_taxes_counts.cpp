// The receipt's other taxes (LibVtaDetBolImptos) with their cap and exchange, and the line 7 counts
// by activity kind (LibVtaF29Det) stored as monthly values in one transaction, offscreen on real
// books files.

#include "books/sales/ColumnasVenta.h"
#include "books/sales/ConteosL7.h"
#include "books/sales/ui/LibVtaDetBolImptos.h"
#include "books/sales/ui/LibVtaF29Det.h"
#include "books/store/ValoresMensuales.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "session/BooksState.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/Snapshot.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>
#include <memory>

namespace vt::test {
namespace {

// Drives two sales dialogs through their own controls and checks what they hand back. An amount is
// set and then followed by a focus-out event, so the field's leaving logic runs as it would for a
// user, and buttons get real mouse clicks. The receipt dialog exchanges its figures through a
// QVariantMap, while the counts dialog loads and stores monthly values. Both depend on global
// column and session state, which is set before the dialog under test is built.
void leave(TextNumero* f, double value)
{
    f->setValue(value);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f, &out);
}

void click(BtnTR* b)
{
    // The click is sent to the child named Label1, so the point (5, 5) is relative to that child
    // and not to the button.
    QTest::mouseClick(b->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(5, 5));
}

class ReceiptTaxes : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        // Slots 3 to 9 become "Impuesto 41" to "Impuesto 47". Dialog index i stands for slot i +
        // 3, so index 3 is slot 6, code 44.
        for (int slot = 3; slot <= 9; ++slot)
            gColumnasVenta[slot] = {QStringLiteral("Impuesto %1").arg(38 + slot), 1, -1};
    }
};

TEST_F(ReceiptTaxes, CapOfTheTotalAndTheExchange)
{
    QVariantMap ex{{"gMontoAfectoBoleta", 1000}, {"gImptoBoleta1", 600}, {"gImptoBoleta2", 0}};
    LibVtaDetBolImptos d(ex);
    d.show();
    EXPECT_EQ(d.LblDescripc[0]->text(), QStringLiteral(" Impuesto 41"));
    // Codes 42 and 43 have nowhere to go back to: they take no amount.
    EXPECT_FALSE(d.TnoMonImpto[1]->isEnabled());
    EXPECT_FALSE(d.TnoMonImpto[2]->isEnabled());
    EXPECT_TRUE(d.TnoMonImpto[3]->isEnabled());
    // With 600 already present, 700 would bring the total to 1300 against a cap of 1000, so the
    // entry is cut to 1000 - 600 = 400 and index 7 shows 1000.
    leave(d.TnoMonImpto[3], 700);
    EXPECT_EQ(boxes(),
              QStringList{QStringLiteral(
                  "El Total de Otros Imptos. no puede superar el monto afecto ingresado. Se ajustará valor.")});
    EXPECT_EQ(d.TnoMonImpto[3]->value(), 400);
    EXPECT_EQ(d.TnoMonImpto[7]->value(), 1000);
    snapshot(d, QStringLiteral("LibVtaDetBolImptos"));
    click(d.cmdAceptar);
    EXPECT_EQ(ex.value("gImptoBoleta1").toDouble(), 600);
    EXPECT_EQ(ex.value("gImptoBoleta3").toDouble(), 400);
    EXPECT_EQ(ex.value("gTotalImptosBoleta").toDouble(), 1000);
}

TEST_F(ReceiptTaxes, LockedBookAndDisabledSlots)
{
    gColumnasVenta[6].habilitado = 0; // code 44
    QVariantMap ex{{"gMontoAfectoBoleta", 1000}};
    {
        // The block destroys this dialog before the session flag changes, so the next one is built
        // under the locked state.
        LibVtaDetBolImptos d(ex);
        EXPECT_FALSE(d.TnoMonImpto[3]->isEnabled()); // not enabled and empty
        EXPECT_TRUE(d.TnoMonImpto[4]->isEnabled());
    }
    gSesionLibros.nLibroOtroOrigen = 1;
    LibVtaDetBolImptos d(ex);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(d.TnoMonImpto[size_t(i)]->isEnabled()) << i;
    click(d.cmdCancelar);
    // Cancelling must leave the caller's map without the total that accepting adds.
    EXPECT_FALSE(ex.contains("gTotalImptosBoleta"));
}

class LineSevenCounts : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        gSesionLibros.nMes = 10;
        gSesionLibros.nlNumItemSuc = 1;
    }
    double stored(const char* campo, int32_t sucursal = 1)
    {
        // Starting at -1 tells a read that left the variable alone from the 0 expected for a value
        // that is not stored.
        double v = -1;
        LeeValorMensual(4, 10, sucursal, QString::fromLatin1(campo), v);
        return v;
    }
};

TEST_F(LineSevenCounts, TotalsStoreAndEstablishment)
{
    GrabaValorMensual(4, 10, 2, QStringLiteral("ndCantFacL7C131CP"), 9); // another establishment
    GrabaValorMensual(4, 10, 1, QStringLiteral("ndCantFacL7C131TA"), 5);
    LibVtaF29Det d;
    d.show();
    EXPECT_EQ(d.campos[6]->value(), 5);
    // Index 0 gives the exempt 4; indexes 4, 5 and 7 give 3 + 2 + 1 = 6, for 10 in all. The 0 at
    // index 6 replaces the 5 loaded from the store.
    const double valores[8] = {4, 0, 0, 0, 3, 2, 0, 1};
    for (size_t i = 0; i < 8; ++i)
        leave(d.campos[i], valores[i]);
    EXPECT_EQ(d.lblTotalAfe->text(), QStringLiteral("6 "));
    EXPECT_EQ(d.lblTotalExe->text(), QStringLiteral("4 "));
    EXPECT_EQ(d.lblTotalL7->text(), QStringLiteral("10 "));
    snapshot(d, QStringLiteral("LibVtaF29Det"));
    click(d.cmdAceptar);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.ndTotal, 10);
    EXPECT_EQ(stored("ndCantFacL7C131CP"), 3);
    EXPECT_EQ(stored("ndCantFacExeL2CP"), 4);
    EXPECT_EQ(stored("ndCantFacL7C131TA"), 0); // set to 0: removed
    EXPECT_EQ(stored("ndCantFacL7C131CP", 2), 9);
}

TEST_F(LineSevenCounts, AFailedValueKeepsTheDialogAndStoresNothing)
{
    // In SQLite, ABORT undoes the failing statement but keeps earlier ones in the transaction, so
    // the 4 from index 0 is gone only if the dialog rolls back.
    exec(nol(), QStringLiteral("CREATE TRIGGER niega BEFORE INSERT ON tbValoresMensuales WHEN NEW.sCampo = "
                               "'ndCantFacL7C131MI' BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    LibVtaF29Det d;
    d.show();
    leave(d.campos[0], 4);
    leave(d.campos[7], 1);
    click(d.cmdAceptar);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(stored("ndCantFacExeL2CP"), 0);
}

TEST_F(LineSevenCounts, RefusedEntriesAndTheLockedBook)
{
    LibVtaF29Det d;
    struct Case {
        int32_t code;
        const char* message; // empty: nothing shown
    };
    for (const Case& c :
         {Case{vt::kTextNumeroHasDecimals, "El ingreso debe ser numérico, sin Decimales"},
          Case{vt::kTextNumeroAboveMaximum, "La Cantidad no puede superar : 999999999999999"}, Case{0, ""}}) {
        SCOPED_TRACE(c.code);
        install.messages().clear();
        d.campos[0]->setText(QStringLiteral("7"));
        emit d.campos[0]->Error(c.code);
        // Joining all box texts gives an empty string when none was shown, and also exposes an
        // unexpected second box.
        EXPECT_EQ(boxes().join(QString()), QString::fromUtf8(c.message));
        EXPECT_EQ(d.campos[0]->text(), *c.message ? QStringLiteral("0") : QStringLiteral("7"));
    }
    gSesionLibros.nLibroOtroOrigen = 1;
    LibVtaF29Det bloqueado;
    EXPECT_FALSE(bloqueado.campos[4]->isEnabled());
}

} // namespace
} // namespace vt::test

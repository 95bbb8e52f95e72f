// The non-business split of lines 4, 6 and 7: loaded from the printing's figures, stored on
// accept, closed only when the VAT amounts add up to code 717.

#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/pages/L4L6L7_NG.h"
#include "session/PrintState.h"

#include <gtest/gtest.h>

namespace {

struct Split : vt::test::TempInstall {
    Split()
    {
        gValoresImpresionF29 = QVector<QString>(1001);
        gValoresImpresionF29[717] = "1500";
        gVentasActividadF29[0] = {3, 10000, 1200};
        gVentasActividadF29[1] = {1, 2000, 400};
        gVentasActividadF29[2] = {2, 500, 100};
    }
};

} // namespace

TEST(L4L6L7, LoadsTheCountsAndVatOfTheThreeLines)
{
    Split t;
    L4L6L7_NG w;
    w.show();
    vt::test::snapshot(w, "L4L6L7_NG");
    const double docs[] = {3, 1, 2};
    const double iva[] = {1200, 400, 100};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.findChild<TextNumero*>(QString("tnoDoc(%1)").arg(i))->value(), docs[i]);
        EXPECT_EQ(w.findChild<TextNumero*>(QString("tnoIva(%1)").arg(i))->value(), iva[i]);
    }
    EXPECT_EQ(w.windowTitle(), "Ingreso de Datos que no son del Giro");

    // Refused typing gets the amount cells' message and goes back to 0.
    w.tnoIva[1]->setText("12x");
    EXPECT_FALSE(w.tnoIva[1]->Validate());
    EXPECT_EQ(t.messages().boxTexts(), QStringList{"El ingreso debe ser numérico."});
    EXPECT_EQ(w.tnoIva[1]->text(), "0");
}

TEST(L4L6L7, AcceptStoresTheFiguresAndClosesOnlyWhenTheyAddUp)
{
    Split t;
    L4L6L7_NG w;
    w.show();
    w.tnoDoc[0]->setText("7");
    w.tnoIva[2]->setText("101");
    emit w.Aceptar->Click();
    // Refused: the warning shows, the dialog stays open and the figures are stored anyway.
    ASSERT_EQ(t.messages().boxTexts().size(), 1);
    EXPECT_EQ(t.messages().boxTexts().front(), "La suma de montos  no es igual a la ingresada en el código 717 (1500)");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(gVentasActividadF29[0][0], 7);
    EXPECT_EQ(gVentasActividadF29[2][2], 101);
    EXPECT_EQ(gVentasActividadF29[0][1], 10000); // the net amounts are not the dialog's

    emit w.cmdCerrar->Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(gVentasActividadF29[2][2], 101);

    L4L6L7_NG again;
    again.show();
    again.tnoIva[2]->setText("");
    again.tnoIva[0]->setText("1100"); // 1100 + 400 - 0
    emit again.Aceptar->Click();
    EXPECT_EQ(t.messages().boxTexts().size(), 1);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(gVentasActividadF29[2][2], 0);
}

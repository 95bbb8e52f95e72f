// The Form 29 sales-lines dialog offscreen: layout of a code, typing counts, the count check and
// what "&Cerrar" stores.

#include "books/sales/ui/LibVtaDetF29.h"
#include "books/store/ValoresMensuales.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "session/DialogProperties.h"
#include "session/FeedState.h"
#include "session/Routines.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {

// Most tests hand figuras to a dialog they build themselves. The last one goes through the window
// table, so its figures come from the global gF29Ventas instead.
class SalesLinesDialogTest : public vt::test::SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        // Month 10 and item 1 must match the UPDATE below and the keys read in stored(); changing
        // one alone makes the checks look at another record.
        gSesionLibros.nMes = 10;
        gSesionLibros.nlNumItemSuc = 1;
        gCodigoF29Ventas = QStringLiteral("585");
        gLineaF29Ventas = 1;
        gTituloF29Ventas = QStringLiteral("Línea 1, cód.585: Exportaciones");
        // The export book entered totalized this month.
        exec(*def, QStringLiteral("UPDATE SucDetalles SET nIngVenExp = 1 WHERE nlNumItemSuc = 1 AND nMesWrk = 10"));
        // Two classes have figures and two have none, so the totals start at 2 + 1 = 3 documents
        // and 5000 + 700 = 5700.
        figuras.gF29Ventas = {{QStringLiteral("ndDocExpCP"), 2},
                              {QStringLiteral("ndMonExpCP"), 5000},
                              {QStringLiteral("ndDocExpSP"), 1},
                              {QStringLiteral("ndMonExpSP"), 700}};
    }

    // Cells are found by object name, for example "tnoVtaDoc(0)". A name that does not exist gives
    // a null pointer, which the callers dereference unchecked.
    static TextNumero* cell(QWidget& w, const char* nombre, int fila)
    {
        return w.findChild<TextNumero*>(QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(fila));
    }
    // Selecting everything first makes the keys replace the old count instead of adding digits to
    // it. The focus stays in the cell, so the check made on leaving is still pending when this
    // returns.
    static void type(TextNumero* t, const QString& texto)
    {
        t->setFocus();
        t->selectAll();
        QTest::keyClicks(t, texto);
    }
    double stored(const QString& nombre)
    {
        // Starting at -1 keeps a read that leaves v untouched from passing as a stored 0.
        double v = -1;
        LeeValorMensual(4, 10, 1, nombre, v);
        return v;
    }

    FigurasF29Ventas figuras;
};

TEST_F(SalesLinesDialogTest, ExportLineTypedAndClosed)
{
    LibVtaDetF29 d;
    d.nMode = 1;
    d.cargar(figuras);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Línea 1, cód.585: Exportaciones"));
    EXPECT_EQ(d.width(), 5880 / 15);
    EXPECT_FALSE(d.findChild<QGroupBox*>(QStringLiteral("Frame2"))->isVisible());
    EXPECT_FALSE(cell(d, "tnoVtaImpto", 0)->isVisible());
    // Row 4 holds the totals of rows 0 to 3.
    EXPECT_EQ(cell(d, "tnoVtaMon", 4)->value(), 5700);
    EXPECT_EQ(cell(d, "tnoVtaDoc", 4)->value(), 3);
    for (int fila = 0; fila < 4; ++fila)
        EXPECT_TRUE(cell(d, "tnoVtaDoc", fila)->isEnabled()) << fila;
    // Only the counts can be typed here; the amounts stay as loaded.
    EXPECT_FALSE(cell(d, "tnoVtaMon", 0)->isEnabled());
    vt::test::snapshot(d, QStringLiteral("LibVtaDetF29_585"));

    type(cell(d, "tnoVtaDoc", 0), QStringLiteral("3"));
    cell(d, "tnoVtaDoc", 1)->setFocus(); // leaving the cell re-totals
    EXPECT_EQ(cell(d, "tnoVtaDoc", 4)->value(), 4);
    EXPECT_TRUE(boxes().isEmpty());

    // The click is sent to the label inside cmdCerrar, because an event sent to the outer widget
    // would not reach its child.
    QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("cmdCerrar"))->findChild<QWidget*>(QStringLiteral("Label1")),
                      Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("ndNumDocExpCP")), 3);
    EXPECT_EQ(stored(QStringLiteral("ndNumDocExpSP")), 1);
    // A class with no figures is stored too, as 0.
    EXPECT_EQ(stored(QStringLiteral("ndNumDocExpTA")), 0);
}

TEST_F(SalesLinesDialogTest, CountWithoutAmountIsResetWithOneMessage)
{
    LibVtaDetF29 d;
    d.nMode = 1;
    d.cargar(figuras);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Counts put in two classes without an amount (TA, AM), then any cell is left.
    cell(d, "tnoVtaDoc", 2)->setText(QStringLiteral("4"));
    // setText changes the cells without giving them focus, so both bad counts stand together until
    // another cell is left. Without the reset the total would be 2 + 1 + 4 + 5 = 12 instead of 3.
    cell(d, "tnoVtaDoc", 3)->setText(QStringLiteral("5"));
    cell(d, "tnoVtaDoc", 0)->setFocus();
    cell(d, "tnoVtaDoc", 1)->setFocus();
    EXPECT_EQ(cell(d, "tnoVtaDoc", 2)->value(), 0);
    EXPECT_EQ(cell(d, "tnoVtaDoc", 3)->value(), 0);
    EXPECT_EQ(cell(d, "tnoVtaDoc", 4)->value(), 3);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().front(),
              QStringLiteral("No Cantidad de documentos no puede ser mayor que cero, si el Monto es igual a cero"));
    // A typed count where the amount is 0 goes back to 0 when it is left.
    type(cell(d, "tnoVtaDoc", 2), QStringLiteral("4"));
    cell(d, "tnoVtaDoc", 0)->setFocus();
    EXPECT_EQ(cell(d, "tnoVtaDoc", 2)->value(), 0);
    // The list of boxes still holds the first message, so 2 means exactly one more.
    EXPECT_EQ(boxes().size(), 2);
}

// A refused count, then a click on "Cerrar", under the program's real boxes from its running loop: that
// one box, the dialog open with nothing stored; mended, the next click stores and closes.
TEST_F(SalesLinesDialogTest, ARefusedCountHoldsCerrarOnceAndTheNextClickStores)
{
    // Row 0 has an amount of 5000, so these counts are refused for their decimals and not for a
    // zero amount.
    for (const char* typed : {"1.5", "12.34"}) {
        SCOPED_TRACE(typed);
        // 9 is neither the loaded count 2 nor the typed 3, so it shows whether anything was
        // written. It is set again on each pass because the first pass ends with 3 stored.
        GrabaValorMensual(4, 10, 1, QStringLiteral("ndNumDocExpCP"), 9);
        LibVtaDetF29 d;
        d.nMode = 1;
        d.cargar(figuras);
        d.show();
        // The window has to be active for focus to move between its widgets, and that move is what
        // sets off the count check.
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        vt::test::ModalBoxes cajas(install.messages());
        TextNumero* cantidad = cell(d, "tnoVtaDoc", 0);
        QWidget* cerrar =
            d.findChild<QWidget*>(QStringLiteral("cmdCerrar"))->findChild<QWidget*>(QStringLiteral("Label1"));
        vt::test::fromEventLoop([&] {
            type(cantidad, QString::fromLatin1(typed));
            vt::test::realClick(cerrar, QPoint(5, 5));
            // The wait keeps events running after the click, so a late second box or a late close
            // would show before the checks.
            QTest::qWait(60);
        });
        ASSERT_EQ(cajas.texts().size(), 1) << cajas.texts().join('|').toStdString();
        EXPECT_TRUE(cajas.allTookFocus());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(stored(QStringLiteral("ndNumDocExpCP")), 9);
        vt::test::fromEventLoop([&] {
            type(cantidad, QStringLiteral("3"));
            vt::test::realClick(cerrar, QPoint(5, 5));
            QTest::qWait(60);
        });
        // Still 1 in total: the corrected count brings no new box.
        EXPECT_EQ(cajas.texts().size(), 1) << cajas.texts().join('|').toStdString();
        EXPECT_EQ(d.result(), QDialog::Accepted) << "the click after the refusal";
        EXPECT_EQ(stored(QStringLiteral("ndNumDocExpCP")), 3);
    }
}

TEST_F(SalesLinesDialogTest, ViewOnlyAndOtherClosesStoreNothing)
{
    GrabaValorMensual(4, 10, 1, QStringLiteral("ndNumDocExpCP"), 9);
    {
        LibVtaDetF29 d;
        d.nMode = 0;
        d.cargar(figuras);
        // The cells are already disabled after cargar, before the dialog is shown, which is why
        // nMode is set first.
        for (int fila = 0; fila < 10; ++fila)
            EXPECT_FALSE(cell(d, "tnoVtaDoc", fila)->isEnabled());
        d.show();
        QTest::mouseClick(
            d.findChild<QWidget*>(QStringLiteral("cmdCerrar"))->findChild<QWidget*>(QStringLiteral("Label1")),
            Qt::LeftButton, {}, QPoint(5, 5));
    }
    EXPECT_EQ(stored(QStringLiteral("ndNumDocExpCP")), 9);
    {
        LibVtaDetF29 d;
        d.nMode = 1;
        d.cargar(figuras);
        d.reject(); // closed without the button
    }
    EXPECT_EQ(stored(QStringLiteral("ndNumDocExpCP")), 9);
}

TEST_F(SalesLinesDialogTest, OpenedFromTheWindowTableWithTheFeedsFigures)
{
    gCodigoF29Ventas = QStringLiteral("502");
    gLineaF29Ventas = 7;
    exec(*def, QStringLiteral("UPDATE SucDetalles SET nIngVenNac = 1 WHERE nlNumItemSuc = 1 AND nMesWrk = 10"));
    vt::books::registerSalesWindows();
    // The feed's figures of the month, as the book windows leave them.
    gF29Ventas = {};
    gF29Ventas.ndDocFacCP = 6;
    gF29Ventas.ndMonFacCP = 1000;
    gF29Ventas.ndImpFacCP = 190;
    gF29Ventas.ndDocFacSP_NG = 2;
    gF29Ventas.ndMonFacSP_NG = 300;
    bool abierto = false;
    // The handler runs while the opener is showing its dialog, and its click on cmdCerrar closes
    // it. If it never ran, its checks would be skipped silently, hence abierto.
    install.messages().onModal([&](QDialog& dialogo) {
        abierto = true;
        dialogo.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
        EXPECT_EQ(dialogo.height(), 7080 / 15);
        EXPECT_TRUE(dialogo.findChild<QGroupBox*>(QStringLiteral("Frame2"))->isVisible());
        EXPECT_EQ(cell(dialogo, "tnoVtaImpto", 4)->value(), 190);
        // Row 9 totals the second group, apart from row 4, so the 2 documents here do not join the
        // 6 above.
        EXPECT_EQ(cell(dialogo, "tnoVtaDoc", 9)->value(), 2);
        vt::test::snapshot(dialogo, QStringLiteral("LibVtaDetF29_502"));
        QTest::mouseClick(
            dialogo.findChild<QWidget*>(QStringLiteral("cmdCerrar"))->findChild<QWidget*>(QStringLiteral("Label1")),
            Qt::LeftButton, {}, QPoint(5, 5));
    });
    // Checked before the call because indexing a missing name would insert an empty entry.
    ASSERT_TRUE(vt::session::routines().windows.count(QStringLiteral("LibVtaDetF29")));
    vt::session::routines().windows[QStringLiteral("LibVtaDetF29")]();
    EXPECT_TRUE(abierto);
    EXPECT_EQ(stored(QStringLiteral("ndNumDocFacCP")), 6);
    EXPECT_EQ(stored(QStringLiteral("ndNumDocFacSP_NG")), 2);

    // An opener's mode and caption hold for its opening only; the next one is the default again.
    int modo = -1;
    QString titulo;
    // This handler serves both openings below and captures by reference, so modo and titulo must
    // outlive them. The cast holds only because this table entry opens a LibVtaDetF29.
    install.messages().onModal([&](QDialog& dialogo) {
        modo = static_cast<LibVtaDetF29&>(dialogo).nMode;
        titulo = dialogo.windowTitle();
    });
    auto& propiedades = vt::session::dialogProperties(QStringLiteral("LibVtaDetF29"));
    propiedades[QStringLiteral("nMode")] = 0;
    propiedades[QStringLiteral("Caption")] = QStringLiteral("Línea 7, cód.502: Facturas");
    vt::session::routines().windows[QStringLiteral("LibVtaDetF29")]();
    EXPECT_EQ(modo, 0);
    EXPECT_EQ(titulo, QStringLiteral("Línea 7, cód.502: Facturas"));
    // No properties are set before this opening, so modo going from 0 back to 1 shows that the
    // earlier ones were used up.
    vt::session::routines().windows[QStringLiteral("LibVtaDetF29")]();
    EXPECT_EQ(modo, 1);
}

} // namespace

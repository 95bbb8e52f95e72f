// The flour and meat withholding items of a purchases month: the month's withholding, the carried
// remainder in UTM, the refund cap and what "Aceptar" stores for this month and the next.

#include "books/purchases/RetencionesCompras.h"
#include "books/purchases/ui/LibComF29Ret.h"
#include "books/store/ValoresMensuales.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "session/BooksState.h"
#include "session/Parameters.h"
#include "tests/books/purchases/PurchasesFixture.h"
#include "tests/support/Snapshot.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// First half of the refund notice; the expected text is this line, with its line break, followed
// by the ending listed for each case.
const QString kLargo =
    QString::fromUtf8("La devolución solicitada no puede ser superior al valor de las imputaciones al IVA a pagar.\n");

// Each test writes purchases and monthly values first and builds LibComF29Ret afterwards, since
// the dialog reads the month, the UTM and the stored values on construction. In LibComF29Ret(a,
// b), a = 1 works on the current establishment and a = 0 gives the view-only sum; b = 0 is flour
// and b = 1 is meat.
class PurchasesWithholdingItems : public PurchasesFixture {
protected:
    void SetUp() override
    {
        PurchasesFixture::SetUp();
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.nLibroOtroOrigen = 0;
        // These are globals that outlive a test, so the whole UTM table is emptied and no value
        // set by an earlier test can leak in.
        gUtmImptoUnico = {};
        // The table is read one place past the month: October (10) uses index 11, and December
        // uses 13.
        gUtmImptoUnico[11] = 50000;
        // Boxes raised during the set-up are dropped, so a later check for an empty list speaks of
        // the dialog alone.
        install.messages().clear();
    }

    // A purchase of the month with a flour and a meat withholding; type 2 counts negative.
    void purchase(const QString& numero, int tipoDoc, double harina, double carne, int32_t sucursal = 1,
                  int16_t mes = 10)
    {
        RegCom doc = invoice(numero);
        doc.nbTipoDoc = static_cast<int16_t>(tipoDoc);
        doc.nlNumItemSuc = sucursal;
        doc.nMesWrk = mes;
        doc.dtFechaDoc = QDate(2021, mes, 5);
        doc.nd12Harina = harina;
        doc.nd4Carne = carne;
        store(doc);
    }

    // findChild matches both object name and type and gives null when either differs, so a renamed
    // box makes the calling test crash instead of failing an expectation.
    static TextNumero* box(QWidget& d, const char* nombre) { return d.findChild<TextNumero*>(QLatin1String(nombre)); }
    static QPushButton* button(QWidget& d, const char* nombre)
    {
        return d.findChild<QPushButton*>(QLatin1String(nombre));
    }
    // Sends the focus-out event straight to the box, which runs its leaving checks and the
    // recalculation at once, without a shown or active window.
    static void leave(TextNumero* f)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f, &out);
    }
    // Reads establishment 1 only. A stored zero and a value that was not found can look alike
    // here, so tests that need absence ask TieneValorMensual instead.
    static double stored(int16_t mes, const char* clave)
    {
        double v = 0;
        LeeValorMensual(3, mes, 1, QLatin1String(clave), v);
        return v;
    }
};

// The sum in pesos is withholding + previous remainder - refund, and the carried count is that sum
// divided by the UTM.
TEST_F(PurchasesWithholdingItems, LoadsComputesAndCarriesTheRemainder)
{
    purchase(QStringLiteral("1"), 0, 700000, 0);
    purchase(QStringLiteral("2"), 2, 100000, 0); // credit note
    // The September purchase and the next one, of establishment 2, must stay out of the sum:
    // 700,000 - 100,000 = 600,000.
    purchase(QStringLiteral("3"), 0, 50000, 0, 1, 9);
    purchase(QStringLiteral("4"), 0, 90000, 0, 2);
    GrabaValorMensual(3, 10, 1, QStringLiteral("NumUTMHarinaCOM"), 8);
    GrabaValorMensual(3, 10, 1, QStringLiteral("ndDevHarinaCOM"), 400000);

    LibComF29Ret d(1, 0);
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Retención o Recargo del Tipo 12% Harina"));
    EXPECT_EQ(box(d, "tnoRetencion")->value(), 600000);
    EXPECT_EQ(box(d, "TnoRemAntNro")->value(), 8);
    EXPECT_EQ(box(d, "tnoRemAntValor")->value(), 50000);
    // 8 UTM at 50,000 are 400,000; with the 600,000 withheld the imputations are 1,000,000, and
    // after the 400,000 refund 600,000 remain, or 12 UTM.
    EXPECT_EQ(box(d, "tnoRemAnt")->value(), 400000);
    EXPECT_EQ(box(d, "tnoImputaciones")->value(), 1000000);
    EXPECT_EQ(box(d, "tnoDevolucion")->value(), 400000);
    EXPECT_EQ(box(d, "tnoRemSig")->value(), 600000);
    EXPECT_EQ(box(d, "tnoRemSigNro")->value(), 12);
    EXPECT_EQ(d.ndImputa, 1000000);
    EXPECT_TRUE(box(d, "TnoRemAntNro")->isEnabled());
    EXPECT_TRUE(box(d, "tnoDevolucion")->isEnabled());
    EXPECT_FALSE(box(d, "tnoRemSigNro")->isEnabled());
    // isHidden tells whether the button itself was hidden; isVisible would be false for both
    // buttons because the dialog has not been shown.
    EXPECT_FALSE(button(d, "cmdAceptar")->isHidden());
    EXPECT_TRUE(button(d, "cmdCerrar")->isHidden());
    d.resize(d.sizeHint());
    vt::test::snapshot(d, QStringLiteral("libcomf29ret"));

    // A new count of the previous remainder reaches the imputations and the carried count.
    box(d, "TnoRemAntNro")->setValue(4.5);
    leave(box(d, "TnoRemAntNro"));
    // 4.5 x 50,000 = 225,000, so the imputations are 825,000; less the 400,000 refund, 425,000 /
    // 50,000 = 8.5 UTM.
    EXPECT_EQ(box(d, "tnoRemAnt")->value(), 225000);
    EXPECT_EQ(box(d, "tnoImputaciones")->value(), 825000);
    EXPECT_EQ(box(d, "tnoRemSigNro")->value(), 8.5);
    button(d, "cmdAceptar")->click();
    EXPECT_EQ(d.ndImputa, 825000);
    EXPECT_EQ(stored(10, "NumUTMHarinaCOM"), 4.5);
    EXPECT_EQ(stored(10, "ndDevHarinaCOM"), 400000);
    // One click writes to two months: the edited count and the refund to October, the carried
    // count to November.
    EXPECT_EQ(stored(11, "NumUTMHarinaCOM"), 8.5);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());

    // The next month shows the carried count as its previous remainder.
    gSesionLibros.nMes = 11;
    // Month and UTM change before the second dialog is built. The remainder travels as a count,
    // not as pesos, so it is revalued: 8.5 x 60,000 = 510,000.
    gUtmImptoUnico[12] = 60000;
    LibComF29Ret siguiente(1, 0);
    EXPECT_EQ(box(siguiente, "TnoRemAntNro")->value(), 8.5);
    EXPECT_EQ(box(siguiente, "tnoRemAnt")->value(), 510000);
}

// The count of UTM takes nine characters typed, the withholding borne eleven: the decimal mark
// counts as one.
TEST_F(PurchasesWithholdingItems, BoxesTakeTheirLengths)
{
    LibComF29Ret d(1, 0);
    d.show();
    // The mark comes from the locale in use, so the cases hold whether it is a comma or a point.
    const QString coma = vt::locale::decimalSymbol();
    struct Case {
        const char* name;
        QString typed;
        QString kept; // the text while the box is being edited
    };
    const Case cases[] = {
        {"TnoRemAntNro", QStringLiteral("1234567890123"), QStringLiteral("123456789")},
        {"TnoRemAntNro", QStringLiteral("1234") + coma + QStringLiteral("56789"),
         QStringLiteral("1234") + coma + QStringLiteral("5678")},
        {"tnoRetencion", QStringLiteral("1234567890123"), QStringLiteral("12345678901")},
        {"tnoRetencion", QStringLiteral("123456789") + coma + QStringLiteral("12"),
         QStringLiteral("123456789") + coma + QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.typed.toStdString()));
        TextNumero* f = box(d, c.name);
        // A disabled widget takes neither focus nor keys, so the box is enabled first, whatever
        // state the dialog gave it.
        f->setEnabled(true);
        f->setFocus();
        f->clear();
        QTest::keyClicks(f, c.typed);
        // The text is compared while the box still has the focus, before leaving it can reformat
        // the number.
        EXPECT_EQ(f->text(), c.kept);
    }
}

// The cap is the imputations, or zero when these are negative, and the notice has a different
// ending for each case. A refund equal to the cap passes without a box.
TEST_F(PurchasesWithholdingItems, RefundIsHeldToTheImputations)
{
    struct Case {
        double carne; // the month's meat withholding, negative through a credit note
        double devolucion;
        double esperada;
        const char* aviso; // empty: no box
    };
    const Case cases[] = {
        {300000, 500000, 300000, "Se ajustará su valor al tope máximo."},
        {300000, 300000, 300000, ""},
        {-20000, 1, 0, "Se ajustará su valor al tope."},
        {-20000, 0, 0, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The previous case's purchase is removed, since the dialog sums the month and the table
        // would otherwise hold both.
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        // The sign comes from the document type, so a negative case is stored as a type 2 document
        // with a positive amount.
        purchase(QString::number(++n), c.carne < 0 ? 2 : 0, 0, std::abs(c.carne));
        install.messages().clear();
        LibComF29Ret d(1, 1);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Retención o Recargo del Tipo 5% Carne"));
        // With no UTM count stored for meat, the imputations equal the month's withholding; the
        // cap checks below mean nothing if this differs.
        ASSERT_EQ(box(d, "tnoImputaciones")->value(), c.carne);
        box(d, "tnoDevolucion")->setValue(c.devolucion);
        leave(box(d, "tnoDevolucion"));
        EXPECT_EQ(box(d, "tnoDevolucion")->value(), c.esperada);
        // The carried remainder does not go below zero: with -20,000 of imputations and a refund
        // of 0 it is 0, not -20,000.
        EXPECT_EQ(box(d, "tnoRemSig")->value(), std::max(0.0, c.carne - c.esperada));
        if (*c.aviso) {
            ASSERT_NE(install.messages().lastBox(), nullptr);
            EXPECT_EQ(install.messages().lastBox()->text, kLargo + QString::fromUtf8(c.aviso));
            EXPECT_EQ(install.messages().lastBox()->title, QStringLiteral("Retención o Recargo"));
        } else {
            EXPECT_TRUE(install.messages().boxTexts().isEmpty());
        }
        button(d, "cmdAceptar")->click();
        // What is stored is the adjusted refund, not the amount first put in the box.
        EXPECT_EQ(stored(10, "ndDevCarneCOM"), c.esperada);
    }
}

TEST_F(PurchasesWithholdingItems, ViewOnlySumsEveryEstablishmentAndStoresNothing)
{
    purchase(QStringLiteral("1"), 0, 0, 1000);
    purchase(QStringLiteral("2"), 0, 0, 2000, 2);
    // The count is stored under establishment 2, so it appears in the sum of establishments but
    // not in the dialog opened for establishment 1 at the end.
    GrabaValorMensual(3, 10, 2, QStringLiteral("NumUTMCarneCOM"), 1);
    {
        LibComF29Ret d(0, 1);
        EXPECT_EQ(box(d, "tnoRetencion")->value(), 3000);
        EXPECT_EQ(box(d, "TnoRemAntNro")->value(), 1);
        // 1,000 + 2,000 withheld plus 1 UTM at 50,000 gives 53,000.
        EXPECT_EQ(box(d, "tnoImputaciones")->value(), 53000);
        EXPECT_FALSE(box(d, "TnoRemAntNro")->isEnabled());
        EXPECT_FALSE(box(d, "tnoDevolucion")->isEnabled());
        EXPECT_TRUE(button(d, "cmdAceptar")->isHidden());
        EXPECT_TRUE(button(d, "cmdCancelar")->isHidden());
        EXPECT_FALSE(button(d, "cmdCerrar")->isHidden());
        d.resize(d.sizeHint());
        vt::test::snapshot(d, QStringLiteral("libcomf29ret_view"));
        button(d, "cmdCerrar")->click();
    }
    // Closing the view must leave no carried count in November.
    EXPECT_FALSE(TieneValorMensual(3, 11, 1, QStringLiteral("NumUTMCarneCOM")));
    // The establishment in work alone.
    LibComF29Ret d(1, 1);
    EXPECT_EQ(box(d, "tnoRetencion")->value(), 1000);
    EXPECT_EQ(box(d, "TnoRemAntNro")->value(), 0);
}

TEST_F(PurchasesWithholdingItems, OtherOriginStoresTheLoadedValues)
{
    purchase(QStringLiteral("1"), 0, 100000, 0);
    GrabaValorMensual(3, 10, 1, QStringLiteral("NumUTMHarinaCOM"), 2);
    GrabaValorMensual(3, 10, 1, QStringLiteral("ndDevHarinaCOM"), 50000);
    // Set before the dialog is built, this flag locks both entry boxes, yet "Aceptar" stays in use
    // and still works out the next month's count.
    gSesionLibros.nLibroOtroOrigen = 1;
    LibComF29Ret d(1, 0);
    EXPECT_FALSE(box(d, "TnoRemAntNro")->isEnabled());
    EXPECT_FALSE(box(d, "tnoDevolucion")->isEnabled());
    button(d, "cmdAceptar")->click();
    EXPECT_EQ(stored(10, "NumUTMHarinaCOM"), 2);
    EXPECT_EQ(stored(10, "ndDevHarinaCOM"), 50000);
    EXPECT_EQ(stored(11, "NumUTMHarinaCOM"), 3); // (100,000 + 100,000 - 50,000) / 50,000
}

TEST_F(PurchasesWithholdingItems, DecemberCarriesIntoMonth13AndNoUtmGivesNoCount)
{
    // The period changes before the dialog is built; the carried count then goes to month 13 of
    // the same year, not to month 1.
    setPeriod(2021, 12);
    purchase(QStringLiteral("1"), 0, 100000, 0, 1, 12);
    gUtmImptoUnico[13] = 40000;
    {
        LibComF29Ret d(1, 0);
        EXPECT_EQ(box(d, "tnoRemSigValor")->value(), 40000);
        button(d, "cmdAceptar")->click();
    }
    // 100,000 / 40,000 = 2.5 UTM.
    EXPECT_EQ(stored(13, "NumUTMHarinaCOM"), 2.5);
    // Without a UTM there is nothing to divide by: the pesos are still shown, but the count is 0.
    gUtmImptoUnico[13] = 0;
    LibComF29Ret d(1, 0);
    EXPECT_EQ(box(d, "tnoRemSig")->value(), 100000);
    EXPECT_EQ(box(d, "tnoRemSigNro")->text(), QStringLiteral("0"));
    button(d, "cmdAceptar")->click();
    // The first "Aceptar" had stored 2.5 here, so the second one must remove the old value, not
    // just skip writing.
    EXPECT_FALSE(TieneValorMensual(3, 13, 1, QStringLiteral("NumUTMHarinaCOM")));
}

TEST_F(PurchasesWithholdingItems, LeavingABoxEmptyOrWrongPutsZero)
{
    purchase(QStringLiteral("1"), 0, 100000, 0);
    GrabaValorMensual(3, 10, 1, QStringLiteral("NumUTMHarinaCOM"), 2);
    LibComF29Ret d(1, 0);
    ASSERT_EQ(box(d, "tnoRemAnt")->value(), 100000);
    // An empty box counts as zero without a notice, and the 2 UTM loaded leave the imputations:
    // 200,000 becomes 100,000.
    box(d, "TnoRemAntNro")->setText(QString());
    leave(box(d, "TnoRemAntNro"));
    EXPECT_EQ(box(d, "TnoRemAntNro")->text(), QStringLiteral("0"));
    EXPECT_EQ(box(d, "tnoRemAnt")->value(), 0);
    EXPECT_EQ(box(d, "tnoImputaciones")->value(), 100000);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());

    struct Case {
        const char* campo;
        const char* texto;
        QString mensaje;
    };
    const Case cases[] = {
        {"TnoRemAntNro", "-3", QStringLiteral("El Monto debe ser Positivo")},
        {"tnoDevolucion", "x1", QString::fromUtf8("El ingreso debe ser numérico")},
        {"tnoDevolucion", "9999999999999999",
         QString::fromUtf8("Ud. a ingresado un monto correspondiente a Devolución Solicitada Superior al permitido.")},
        {"TnoRemAntNro", "9999999999999999",
         QString::fromUtf8("Ud. a ingresado una cantidad por Nº de UTM correspondiente a Remanente del mes anterior "
                           "superior al permitido.")},
    };
    // The cases share one dialog, so the messages are cleared before each; exactly one box must
    // appear and the value must end at zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        install.messages().clear();
        box(d, c.campo)->setText(QLatin1String(c.texto));
        leave(box(d, c.campo));
        EXPECT_EQ(install.messages().boxTexts(), QStringList{c.mensaje});
        EXPECT_EQ(box(d, c.campo)->value(), 0);
    }
}

// The same rules without a dialog or database. A refund above the imputations leaves 0 pesos, and
// 1,000 / 3 shows that the count is rounded to five decimals.
TEST(WithholdingItemRules, RemainderAndCap)
{
    using namespace vt::books::purchases;
    EXPECT_EQ(remanenteSiguiente(1000000, 400000, 50000).numUtm, 12);
    EXPECT_EQ(remanenteSiguiente(100, 400, 50000).pesos, 0);
    EXPECT_EQ(remanenteSiguiente(1000, 0, 3).numUtm, 333.33333);
    // Negative imputations alone give no notice; it takes a refund above zero to raise one.
    EXPECT_EQ(ajustarDevolucion(-5, 0).aviso, 0);
    EXPECT_EQ(mesSiguienteRetencion(12), 13);
}

} // namespace
} // namespace vt::test

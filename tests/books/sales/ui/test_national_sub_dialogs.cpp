// The sub-dialogs of a national sales document, offscreen on real books files: the composition by
// account (lines written inside the caller's transaction), withheld VAT, withholding and other
// taxes, each exchanging its values through gDocVtaNac or gOtrosImptosVenta.

#include "books/sales/ColumnasVenta.h"
#include "books/sales/OtrosImptosVenta.h"
#include "books/sales/VentasNac.h"
#include "books/sales/ui/LibVtaDetImptos.h"
#include "books/sales/ui/LibVtaDetIvaRet.h"
#include "books/sales/ui/LibVtaDetNacCtas.h"
#include "books/sales/ui/LibVtaDetRetencion.h"
#include "books/store/CuentasDescuentos.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/Snapshot.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace vt::test {
namespace {

// Base of the four dialog fixtures below. The dialogs exchange values through global records that
// outlive a test, so SetUp resets them and a test sees only what it put there itself.
class NationalSubDialogs : public SalesFixture {
protected:
    void SetUp() override
    {
        // The base fixture runs first, because the assignments after it adjust state that must
        // already be set up.
        SalesFixture::SetUp();
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.nTipoIngreso = 0;
        gDocVtaNac = RegVtaNac{};
        gOtrosImptosVenta = OtrosImptosVenta{};
        // Clearing the whole table turns every tax code off, so a test states with enable()
        // exactly which codes its dialog may use.
        for (ColumnaVenta& c : gColumnasVenta)
            c = ColumnaVenta{};
    }

    // Stands in for typing a value and tabbing out. setValue() alone would not deliver the focus
    // loss that the fields' checks hang on. sendEvent() is synchronous, so corrections and boxes
    // are already there when it returns, and the event can live on the stack.
    static void leave(TextNumero* f, double value)
    {
        f->setValue(value);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f, &out);
    }
    // Must be called before the dialog is opened. The description is optional and feeds the row's
    // label, as the withholding test checks with code 51.
    static void enable(int16_t codigo, const QString& descripcion = {})
    {
        ColumnaVenta& c = gColumnasVenta[IndiceColumnaVenta(codigo)];
        c.habilitado = 1;
        c.descripcion = descripcion;
    }
    QString joined() { return boxes().join(QLatin1Char('|')); }
};

// ---- composition by account -------------------------------------------------------------------

class Composition : public NationalSubDialogs {
protected:
    // Kept as a member so the helpers can reach it, and so a test can still read the fields after
    // the dialog has been hidden.
    std::unique_ptr<LibVtaDetNacCtas> dlg;

    void SetUp() override
    {
        NationalSubDialogs::SetUp();
        // Only 4101 and 4102 are meant to be usable. Each other account differs in what should
        // exclude it: 4103 has nEstado 0, 1101 has another nTipoCuenta and nTipoCargo, and 4190
        // has bNacional 0.
        exec(*def, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                                  "bImportado, nEstado) VALUES ('4101', 'Ventas Nacionales', 2, 0, 1, 0, 1), "
                                  "('4102', 'Servicios', 2, 0, 1, 0, 1), ('4103', 'Antigua', 2, 0, 1, 0, 0), "
                                  "('1101', 'Mercaderías', 1, 1, 1, 0, 1), ('4190', 'Exportación', 2, 0, 0, 1, 1)"));
        // The composition lines hang from a stored document, so its number has to be in the global
        // record before a dialog opens or a query below runs.
        gDocVtaNac.nlNumItem = static_cast<int32_t>(nacional({{QStringLiteral("ndTotNeto"), 0}}));
    }
    // The amount type is set before Cargar() so that loading works on the right lines. Type 0
    // hands its total back in ndTotNeto and type 1 in ndTotExento.
    void open(int16_t tipoMonto)
    {
        dlg = std::make_unique<LibVtaDetNacCtas>();
        dlg->mnTipoMonto = tipoMonto;
        dlg->Cargar();
        dlg->show();
    }
    // Fills the account (column 0) and then the amount (column 2), since an amount without an
    // account is cleared. The result of the second setData() is ignored on purpose: a refused
    // amount shows up as acceptRow() returning false.
    bool typeRow(int row, const QString& cuenta, const QVariant& monto)
    {
        auto* m = dlg->datMonCtasGRD;
        if (!m->setData(m->index(row, 0), cuenta, Qt::EditRole))
            return false;
        m->setData(m->index(row, 2), monto, Qt::EditRole);
        return m->acceptRow(row);
    }
    QVariant lineAmount(const QString& cuenta, int tipo = 0)
    {
        return scalar(nol(),
                      QStringLiteral("SELECT ndTotalMonto FROM DetFisNac WHERE nlNumItemDoc = ? AND nlNumItemCta = ? "
                                     "AND nbTipoMonto = ?"),
                      {gDocVtaNac.nlNumItem, cuenta.isEmpty() ? -1 : NumItemCuenta(cuenta), tipo});
    }
    // Counts the document's lines of both amount types, including the one without account.
    int lines()
    {
        return scalar(nol(), QStringLiteral("SELECT Count(*) FROM DetFisNac WHERE nlNumItemDoc = ?"),
                      {gDocVtaNac.nlNumItem})
            .toInt();
    }
};

TEST_F(Composition, TwoLinesAndARefusedDuplicateAreUndoneWithTheCallersTransaction)
{
    {
        vt::db::Error err;
        // Opened before the dialog, so the lines it writes belong to this transaction. Nothing
        // commits it, and the inner braces decide when it ends.
        vt::db::Transaction tx(books::booksAliasManager(), err);
        ASSERT_TRUE(err.ok());
        open(0);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Composición Monto Afecto "));
        EXPECT_EQ(dlg->LblDescripc[2]->text(), QStringLiteral("Total Monto Afecto : "));
        // Amounts are stored in whole units: 1234.5 becomes 1235, which the sums below depend on.
        EXPECT_TRUE(typeRow(0, QStringLiteral("4101"), 1234.5));
        EXPECT_TRUE(typeRow(1, QStringLiteral("4102"), 2000));
        EXPECT_EQ(dlg->datMonCtasGRD->index(0, 1).data().toString(), QStringLiteral("Ventas Nacionales"));
        // A second line of an account already in the composition.
        install.messages().clear();
        EXPECT_FALSE(typeRow(2, QStringLiteral("4101"), 10));
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("La Cuenta ya se encuentra ingresada.")});
        EXPECT_EQ(lineAmount(QStringLiteral("4101")).toDouble(), 1235);
        // 1235 + 2000 = 3235. The refused 10 must not leak into the total.
        EXPECT_EQ(dlg->TnoConCta->value(), 3235);
        leave(dlg->TnoSinCta, 500);
        // The amount without account joins the total once its field is left: 3235 + 500 = 3735.
        EXPECT_EQ(dlg->TnoTotalMonto->value(), 3735);
        snapshot(*dlg, QStringLiteral("LibVtaDetNacCtas"));
        dlg->cmdCerrar->click();
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(gDocVtaNac.ndTotNeto, 3735);
        EXPECT_EQ(lineAmount({}).toDouble(), 500);
        // Two account lines plus the one without account. The count sees them although they are
        // not committed yet.
        EXPECT_EQ(lines(), 3);
        // The parent is cancelled: the transaction rolls back.
    }
    // Queried after the scope has closed. A line still here would mean the dialog had written
    // outside the caller's transaction.
    EXPECT_EQ(lines(), 0);
}

TEST_F(Composition, AmountsOfALine)
{
    // The limit is inclusive: twelve nines are accepted, and one unit more is refused. Negative,
    // zero and non-numeric input each have their own message, and an empty message marks the
    // accepted case.
    struct Case {
        QVariant monto;
        bool written;
        const char* message;
    } const cases[] = {
        {999999999999.0, true, ""},
        {1000000000000.0, false, "El monto máximo de ingreso es : "},
        {-1234.5, false, "El Monto debe ser Positivo."},
        {0, false, "El Monto debe ser distinto de cero."},
        {QStringLiteral("abc"), false, "El Monto debe ser numérico."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monto.toString().toStdString());
        // Every case reuses row 0 and account 4101 on the same document, so a line left by the
        // previous case would make the account a duplicate.
        exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
        install.messages().clear();
        open(1);
        EXPECT_EQ(typeRow(0, QStringLiteral("4101"), c.monto), c.written);
        EXPECT_EQ(lineAmount(QStringLiteral("4101"), 1).isNull(), !c.written);
        // Compared by prefix because a message may continue after the fixed text, as the maximum
        // one does.
        if (*c.message)
            EXPECT_TRUE(joined().startsWith(QString::fromUtf8(c.message))) << joined().toStdString();
        else
            EXPECT_EQ(dlg->TnoConCta->value(), c.monto.toDouble());
    }
}

// An amount typed the Chilean way through the cell's own editor, opened with F2 or by its first digit
// and left with Enter, Tab or a click, is stored as the amount fields read it, with no box.
TEST_F(Composition, AnAmountTypedThroughTheCellEditor)
{
    // Stays in force for the whole test, so that the typed text, its reading and the expected
    // formatAmount() text share the same separators.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    // Runs the body for the combinations of text, way of opening and way of leaving. The parameter
    // named leave hides the fixture's leave() inside the lambda.
    forEachTypedAmount([&](const TypedAmount& a, EditStart start, EditLeave leave) {
        dlg.reset(); // its editor left open by Tab is closed before the next case counts the boxes
        exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
        install.messages().clear();
        open(0);
        auto* m = dlg->datMonCtasGRD;
        // The account goes in first, otherwise the amount typed next would be cleared with a box.
        ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("4101"), Qt::EditRole));
        typeThroughEditor(dlg->grdMonCtas, 0, 2, QString::fromLatin1(a.text), start, leave);
        EXPECT_TRUE(m->acceptRow(0)); // after Tab the line is written as the row is left
        EXPECT_EQ(lineAmount(QStringLiteral("4101")).toDouble(), a.amount);
        EXPECT_EQ(m->index(0, 2).data().toString(), vt::locale::formatAmount(a.amount));
        EXPECT_TRUE(boxes().isEmpty()) << joined().toStdString();
    });
}

TEST_F(Composition, AccountsOutsideTheSalesChartAreRefused)
{
    open(0);
    // In order: inactive by nEstado, wrong account type, not national, and never inserted. All
    // four get the same message, and setData() itself refuses them, before the row is accepted.
    for (const char* cuenta : {"4103", "1101", "4190", "9999"}) {
        install.messages().clear();
        EXPECT_FALSE(
            dlg->datMonCtasGRD->setData(dlg->datMonCtasGRD->index(0, 0), QString::fromLatin1(cuenta), Qt::EditRole))
            << cuenta;
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("La Cuenta Ingresada no existe.")}) << cuenta;
    }
}

TEST_F(Composition, TheAmountWithoutAccountIsAddedEditedAndDeleted)
{
    // The steps build on each other over one document: 700 inserts the line, 900 replaces it
    // instead of adding up to 1600, and 0 removes it.
    struct Step {
        double sinCuenta;
        bool stored;
    } const steps[] = {{700, true}, {900, true}, {0, false}};
    for (const Step& s : steps) {
        // A new dialog per step makes it load what the previous one stored.
        open(1);
        leave(dlg->TnoSinCta, s.sinCuenta);
        dlg->cmdCerrar->click();
        EXPECT_EQ(gDocVtaNac.ndTotExento, s.sinCuenta);
        const QVariant v = lineAmount({}, 1);
        EXPECT_EQ(v.isNull(), !s.stored) << s.sinCuenta;
        if (s.stored) {
            EXPECT_EQ(v.toDouble(), s.sinCuenta);
        }
    }
    EXPECT_EQ(lines(), 0);
}

TEST_F(Composition, AnAmountWithoutItsAccountIsCleared)
{
    open(0);
    auto* m = dlg->datMonCtasGRD;
    // setData() reports true even though the amount is reset to 0, so the box and the zero are the
    // signs of the refusal, not the return value.
    EXPECT_TRUE(m->setData(m->index(0, 2), 500, Qt::EditRole));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Debe ingresar número de cuenta.")});
    EXPECT_EQ(m->index(0, 2).data(Qt::EditRole).toDouble(), 0);
    EXPECT_FALSE(m->acceptRow(0));
    EXPECT_EQ(lines(), 0);
}

TEST_F(Composition, EscapeStillHandsTheTotalBack)
{
    open(1);
    ASSERT_TRUE(typeRow(0, QStringLiteral("4101"), 300));
    leave(dlg->TnoSinCta, 200);
    // QDialog turns Escape into reject(), a different way out from the close button. The total
    // must still reach the record: 300 + 200 = 500.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(gDocVtaNac.ndTotExento, 500);
    EXPECT_EQ(lineAmount({}, 1).toDouble(), 200);
}

TEST_F(Composition, DeletingAndCancellingALine)
{
    open(0);
    ASSERT_TRUE(typeRow(0, QStringLiteral("4101"), 100));
    ASSERT_TRUE(typeRow(1, QStringLiteral("4102"), 200));
    // An edit cancelled on a stored line comes back from the book.
    dlg->datMonCtasGRD->setData(dlg->datMonCtasGRD->index(1, 2), 999, Qt::EditRole);
    // While a line has a pending edit, the cancel button takes the place of the close button, and
    // the swap is undone once the edit is dropped.
    EXPECT_TRUE(dlg->cmdCancelar->isVisible());
    EXPECT_FALSE(dlg->cmdCerrar->isVisible());
    // The buttons act on the grid's current line, so it has to be selected before each click.
    dlg->grdMonCtas->setCurrentIndex(dlg->datMonCtasGRD->index(1, 2));
    // The answer is queued before the click because the question is asked while click() is still
    // running.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    dlg->cmdCancelar->click();
    EXPECT_EQ(dlg->datMonCtasGRD->index(1, 2).data(Qt::EditRole).toDouble(), 200);
    EXPECT_TRUE(dlg->cmdCerrar->isVisible());
    // Deleting asks, and No keeps the line.
    dlg->grdMonCtas->setCurrentIndex(dlg->datMonCtasGRD->index(0, 2));
    install.messages().queueAnswer(vt::msg::Answer::No);
    dlg->CmdEliminar->click();
    EXPECT_EQ(lines(), 2);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    dlg->CmdEliminar->click();
    EXPECT_EQ(lines(), 1);
    // Only 4102 remains, with the 200 restored by the cancelled edit. Had the 999 survived, it
    // would show here.
    EXPECT_EQ(dlg->TnoConCta->value(), 200);
}

// ---- withheld VAT -------------------------------------------------------------------------------

class WithheldVat : public NationalSubDialogs {
protected:
    std::unique_ptr<LibVtaDetIvaRet> dlg;
    // Fills the record and opens the dialog on it. The base is the sum of three amounts, 800 + 150
    // + 50 = 1000. Calling it again overwrites whatever an earlier dialog left in the record.
    void open(double total, double parcial)
    {
        gDocVtaNac.ndIVA = 800;
        gDocVtaNac.ndIVAIrrecuperable = 150;
        gDocVtaNac.ndTotOtrosImpto = 50; // base 1,000
        gDocVtaNac.ndIVARetTotal = total;
        gDocVtaNac.ndIVARetPar = parcial;
        gDocVtaNac.ndIVARetenido = total + parcial;
        dlg = std::make_unique<LibVtaDetIvaRet>();
        dlg->Cargar();
        dlg->show();
    }
    // Checks both parts and also that ndIVARetenido remains their sum.
    void expectStored(double total, double parcial)
    {
        EXPECT_EQ(gDocVtaNac.ndIVARetTotal, total);
        EXPECT_EQ(gDocVtaNac.ndIVARetPar, parcial);
        EXPECT_EQ(gDocVtaNac.ndIVARetenido, total + parcial);
    }
};

// With both stored amounts at zero, the total option is preselected with the full 1000, so
// accepting untouched writes 1000 and not 0.
TEST_F(WithheldVat, NothingStoredOpensWithTheWholeBase)
{
    open(0, 0);
    EXPECT_TRUE(dlg->OptIva[0]->isChecked());
    EXPECT_FALSE(dlg->TnoIvaRet[1]->isEnabled());
    snapshot(*dlg, QStringLiteral("LibVtaDetIvaRet"));
    dlg->cmdAceptar->click();
    expectStored(1000, 0);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(WithheldVat, TypedAmountsSwitchOptions)
{
    open(0, 0);
    // A total below the base goes to the partial option.
    leave(dlg->TnoIvaRet[0], 400);
    EXPECT_TRUE(dlg->OptIva[1]->isChecked());
    EXPECT_EQ(dlg->TnoIvaRet[0]->value(), 0);
    EXPECT_FALSE(dlg->TnoIvaRet[0]->isEnabled());
    // A partial amount reaching the base goes back to the total.
    leave(dlg->TnoIvaRet[1], 1000);
    EXPECT_TRUE(dlg->OptIva[0]->isChecked());
    EXPECT_EQ(dlg->TnoIvaRet[0]->value(), 1000);
    EXPECT_EQ(dlg->TnoIvaRet[2]->value(), 1000);
    // A total above the base is set back to it.
    leave(dlg->TnoIvaRet[0], 5000);
    EXPECT_TRUE(dlg->OptIva[0]->isChecked());
    EXPECT_EQ(dlg->TnoIvaRet[0]->value(), 1000);
    // One for each of the three corrections: 400 below the base, 1000 reaching it, and 5000 above
    // it.
    EXPECT_EQ(boxes().size(), 3);
}

TEST_F(WithheldVat, StoredPartialAndCancel)
{
    open(0, 100);
    EXPECT_TRUE(dlg->OptIva[1]->isChecked());
    EXPECT_FALSE(dlg->TnoIvaRet[0]->isEnabled());
    EXPECT_EQ(dlg->TnoIvaRet[1]->value(), 100);
    // The 300 lives only in the field, so after Cancel the record still holds 100.
    leave(dlg->TnoIvaRet[1], 300);
    dlg->cmdCancelar->click();
    expectStored(0, 100);
    open(0, 100);
    dlg->cmdAceptar->click();
    expectStored(0, 100);
}

TEST_F(WithheldVat, TotalizedEntryChecksOnAccept)
{
    // Set before open(), as the entry mode shapes the dialog: the options are hidden, both fields
    // can hold a value, and the checks wait for Accept.
    gSesionLibros.nTipoIngreso = 1;
    open(0, 100);
    EXPECT_FALSE(dlg->OptIva[0]->isVisible());
    leave(dlg->TnoIvaRet[0], 500);
    dlg->cmdAceptar->click();
    // 500 as total and 100 as partial are both filled in, so Accept refuses and leaves the dialog
    // open.
    EXPECT_EQ(joined(), QStringLiteral("Solo debe haber un valor "));
    EXPECT_TRUE(dlg->isVisible());
    // Leaves 500 alone as the total, which differs from the base of 1000 and meets the second
    // check.
    dlg->TnoIvaRet[1]->setValue(0);
    install.messages().clear();
    dlg->cmdAceptar->click();
    EXPECT_TRUE(
        joined().startsWith(QStringLiteral("El IVA Retenido Total NO debe ser distinto al monto de IVA ingresado.")))
        << joined().toStdString();
    expectStored(0, 100);
    // A partial amount on its own passes even though it is below the base. Plain setValue() is
    // enough here, since Accept reads the fields itself.
    dlg->TnoIvaRet[0]->setValue(0);
    dlg->TnoIvaRet[1]->setValue(100);
    dlg->cmdAceptar->click();
    EXPECT_FALSE(dlg->isVisible());
    expectStored(0, 100);
}

// ---- withholding -------------------------------------------------------------------------------

class Withholding : public NationalSubDialogs {
protected:
    std::unique_ptr<LibVtaDetRetencion> dlg;
    // Base 1000 with 120 withheld gives a rate of 12%, the one the suggestions use. The document
    // type decides whether a withholding may exceed its base.
    void open(int16_t tipoDoc)
    {
        gDocVtaNac.nbTipoDoc = tipoDoc;
        gDocVtaNac.ndBaseHarina = 1000;
        gDocVtaNac.nd12Harina = 120;
        dlg = std::make_unique<LibVtaDetRetencion>();
        dlg->Cargar();
        dlg->show();
    }
};

TEST_F(Withholding, LinesFollowTheirCodesAndSuggestions)
{
    enable(51, QStringLiteral("Retención Harina"));
    open(0);
    EXPECT_EQ(dlg->LblDescripc[0]->text(), QStringLiteral("Retención Harina "));
    // Code 51 governs the first row. The second row's code is off, so both its fields stay locked.
    EXPECT_TRUE(dlg->tnoBase[0]->isEnabled());
    EXPECT_FALSE(dlg->tnoBase[1]->isEnabled());
    EXPECT_FALSE(dlg->TnoMonRet[1]->isEnabled());
    snapshot(*dlg, QStringLiteral("LibVtaDetRetencion"));
    // Same base keeps the typed withholding; a new base takes the suggestion.
    leave(dlg->TnoMonRet[0], 100);
    leave(dlg->tnoBase[0], 1000);
    EXPECT_EQ(dlg->TnoMonRet[0]->value(), 100);
    // The base changed, so the typed 100 gives way to 12% of 100000, which is 12000.
    leave(dlg->tnoBase[0], 100000);
    EXPECT_EQ(dlg->TnoMonRet[0]->value(), 12000);
    // Above the base: cut to it.
    leave(dlg->TnoMonRet[0], 200000);
    EXPECT_EQ(dlg->TnoMonRet[0]->value(), 100000);
    EXPECT_EQ(boxes().size(), 1);
    // The total is the sum whatever is typed in it.
    leave(dlg->TnoMonRet[2], 5);
    EXPECT_EQ(dlg->TnoMonRet[2]->value(), 100000);
    dlg->cmdAceptar->click();
    EXPECT_EQ(gDocVtaNac.ndBaseHarina, 100000);
    EXPECT_EQ(gDocVtaNac.nd12Harina, 100000);
    // The record's surcharge total comes from the dialog's total, here the single active row's
    // 100000.
    EXPECT_EQ(gDocVtaNac.ndTotRecargo, 100000);
}

TEST_F(Withholding, NotesKeepAWithholdingAboveItsBaseAndCancelKeepsTheRecord)
{
    enable(51);
    // With type 2 the cap is not applied: 5000 stands over a base of 1000, where type 0 would cut
    // it and show a box.
    open(2);
    leave(dlg->TnoMonRet[0], 5000);
    EXPECT_EQ(dlg->TnoMonRet[0]->value(), 5000);
    EXPECT_TRUE(boxes().isEmpty());
    dlg->cmdCancelar->click();
    EXPECT_EQ(gDocVtaNac.nd12Harina, 120);
    // open() does not set this total, so zero is the value left by SetUp and proves that Cancel
    // wrote nothing.
    EXPECT_EQ(gDocVtaNac.ndTotRecargo, 0);
}

// ---- other taxes -------------------------------------------------------------------------------

class OtherTaxes : public NationalSubDialogs {
protected:
    std::unique_ptr<LibVtaDetImptos> dlg;
    // Takes no values: a test fills gOtrosImptosVenta and sets the period first, since the dialog
    // is built from both.
    void open()
    {
        dlg = std::make_unique<LibVtaDetImptos>();
        dlg->Cargar();
        dlg->show();
    }
};

TEST_F(OtherTaxes, PeriodsBooksAndCodes)
{
    // The first two cases straddle a change between September and October 2014, when the row at
    // index 9 appears and a label changes. The third switches the book to 42, where the 10 and 20
    // drop out, leaving 40 + 90 = 130.
    struct Case {
        int year, month;
        int16_t libro;
        bool row752, later;
        double total;
    } const cases[] = {
        {2014, 9, 40, false, false, 10 + 20 + 40},
        {2014, 10, 40, true, true, 10 + 20 + 40 + 90},
        {2021, 10, 42, true, true, 40 + 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        setPeriod(c.year, c.month);
        enable(49);
        gOtrosImptosVenta = OtrosImptosVenta{};
        gOtrosImptosVenta.nLibro = c.libro;
        gOtrosImptosVenta.ndMontoAfecto = 100000;
        // Entries 0 and 2 (1000 and 500) are bases and stay out of the total. The amounts are at
        // 1, 3, 5 and 9, so September adds 10 + 20 + 40 = 70 and October 160.
        gOtrosImptosVenta.ndMonto = {1000, 10, 500, 20, 0, 40, 0, 0, 0, 90};
        open();
        EXPECT_EQ(dlg->TnoMonImpto[9]->isVisible(), c.row752);
        EXPECT_EQ(dlg->LblDescripc[7]->text(), c.later ? QStringLiteral("L69. Letras e), h), i), l) (tasa 15%)")
                                                       : QStringLiteral(" L69. letras e), h), i), l) (tasa 15%)"));
        // Code 48 is off: the bases show what was passed and count, but cannot be typed.
        EXPECT_FALSE(dlg->TnoMonImpto[0]->isEnabled());
        EXPECT_EQ(dlg->TnoMonImpto[10]->value(), c.total);
        EXPECT_EQ(dlg->TnoMonImpto[0]->value(), c.libro == 40 ? 1000 : 0);
        dlg->cmdAceptar->click();
        EXPECT_EQ(gOtrosImptosVenta.ndTotal, c.total);
        // A field that is not the call's is not written back.
        EXPECT_EQ(gOtrosImptosVenta.ndMonto[9], 90);
        EXPECT_EQ(gOtrosImptosVenta.ndMonto[1], 10);
    }
    snapshot(*dlg, QStringLiteral("LibVtaDetImptos"));
}

TEST_F(OtherTaxes, BasesCapsAndCancel)
{
    enable(48);
    enable(44);
    gOtrosImptosVenta.nLibro = 40;
    gOtrosImptosVenta.ndMontoAfecto = 800;
    open();
    // A base cannot exceed the affected amount, so 1000 is cut to 800, and the tax beside it is
    // suggested at 15%: 120.
    leave(dlg->TnoMonImpto[0], 1000);
    EXPECT_EQ(dlg->TnoMonImpto[0]->value(), 800);
    EXPECT_EQ(dlg->TnoMonImpto[1]->value(), 120);
    // A tax that differs from the suggestion raises a question. No keeps the typed 200, while Yes,
    // given next for the same amount, goes back to 120.
    install.messages().queueAnswer(vt::msg::Answer::No);
    leave(dlg->TnoMonImpto[1], 200);
    EXPECT_EQ(dlg->TnoMonImpto[1]->value(), 200);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    leave(dlg->TnoMonImpto[1], 200);
    EXPECT_EQ(dlg->TnoMonImpto[1]->value(), 120);
    leave(dlg->TnoMonImpto[6], 5000);
    EXPECT_EQ(dlg->TnoMonImpto[6]->value(), 800);
    // The tax of 120 plus the 800 capped in row 6. The base in row 0 is also 800 but is not added.
    EXPECT_EQ(dlg->TnoMonImpto[10]->value(), 920);
    dlg->cmdCancelar->click();
    EXPECT_EQ(gOtrosImptosVenta.ndTotal, 0);
    EXPECT_EQ(gOtrosImptosVenta.ndMonto[0], 0);
}

} // namespace
} // namespace vt::test

// The receipt and receipt-return entry dialogs and their composition by account, offscreen on a
// real books and definitions database: what OK stores, the VAT by return class, the duplicate and
// required-field checks, the sale-type layouts, and Cancel undoing every write of the opening.

#include "books/sales/ReceiptExportRules.h"
#include "books/sales/ui/LibVta.h"
#include "books/sales/ui/LibVtaDetBol.h"
#include "books/sales/ui/LibVtaDetBolDevCtas.h"
#include "books/sales/ui/LibVtaDetDev.h"
#include "books/sales/ui/LibVtaDetExp.h"
#include "books/sales/ui/LibVtaDetImptos.h"
#include "books/sales/ui/LibVtaDetNac.h"
#include "books/sales/ui/LibVtaDetNacCtas.h"
#include "books/sales/ui/LibVtaTotCentra.h"
#include "books/sales/ui/ReceiptEntryDialog.h"
#include "books/store/ui/AccountBreakdown.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/Monkey.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace vt::test {
namespace {

// The VAT inside a gross amount is gross × rate / (100 + rate), taken to a whole number: 119 at 19
// gives 19, and 100 gives 15.97, expected as 16. The return class decides where it goes: class 0
// to ndIVA, class 1 to ndIvaIrrecuperable, class 2 to neither.
TEST(ReceiptRules, VatContainedByReturnClass)
{
    struct Case {
        int16_t clase;
        double bruto;
        double iva, irrecuperable;
    };
    // Each entry reads class, gross, recoverable VAT, unrecoverable VAT; the field not used by a
    // class has to be exactly 0, not merely ignored.
    const Case cases[] = {{0, 119, 19, 0}, {0, 100, 16, 0}, {1, 119, 0, 19}, {1, 100, 0, 16}, {2, 119, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.clase << " gross " << c.bruto);
        const auto r = books::sales::ivaDevolucion(c.clase, c.bruto, 19);
        EXPECT_EQ(r.ndIVA, c.iva);
        EXPECT_EQ(r.ndIvaIrrecuperable, c.irrecuperable);
    }
    // A second rate, so that the rule is seen to take it from its parameter: 118 × 18 / 118 = 18.
    EXPECT_EQ(books::sales::ivaContenido(118, 18), 18);
}

// revisarMontoFila answers in two ways: an empty message with the rounded amount written to monto,
// or a message saying why the cell is refused.
TEST(ReceiptRules, AccountRowAmounts)
{
    struct Case {
        QVariant celda;
        const char* mensaje;
        double monto;
    };
    // The cases sit on the edges. 1500.5 rounds up to 1501; twelve nines pass and one more is over
    // the limit; 0.4 is positive but rounds to 0, so it is refused as zero. Text, a lone blank and
    // an empty QVariant all count as not numeric.
    const Case cases[] = {
        {QVariant(1500.5), "", 1501},
        {QVariant(999999999999.0), "", 999999999999.0},
        {QVariant(1000000000000.0), "El monto máximo de ingreso es : ", 0},
        {QVariant(-3), "El Monto debe ser Positivo.", 0},
        {QVariant(0.4), "El Monto debe ser distinto de cero.", 0},
        {QVariant(QStringLiteral("x")), "El Monto debe ser Numérico.", 0},
        {QVariant(QStringLiteral(" ")), "El Monto debe ser Numérico.", 0},
        {QVariant(), "El Monto debe ser Numérico.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.celda.toString().toStdString());
        double monto = 0;
        const QString m = books::revisarMontoFila(c.celda, monto);
        // An empty mensaje in the table marks a cell that has to be accepted, so both sides of the
        // comparison say "accepted".
        EXPECT_EQ(m.isEmpty(), *c.mensaje == 0) << m.toStdString();
        if (*c.mensaje) {
            // Compared by its start, which leaves room for text after it, as in the limit message
            // that ends in a colon.
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.mensaje))) << m.toStdString();
        }
        // The amount is compared for accepted cells alone; what a refused cell leaves in monto is
        // not part of what is checked here.
        if (m.isEmpty()) {
            EXPECT_EQ(monto, c.monto);
        }
    }
}

// Shared ground for the dialog tests: detailed entry, a 19 percent rate and a new row to begin
// with. A test that needs totalized mode or a stored row changes the global before it builds the
// dialog, because Cargar is expected to show the result at once.
class ReceiptEntry : public SalesFixture {
protected:
    // An lvalue that outlives the dialogs a test builds with it; -1 is its starting value in every
    // test.
    int16_t actividad = -1;

    // The base set-up goes first because enable() runs its SQL through def. The globals outlive a
    // fixture, so they are set again here; otherwise a test that left nModoIngreso at 1 or
    // gIdRegistro on a stored row would change the next one.
    void SetUp() override
    {
        SalesFixture::SetUp();
        gTasaIva = 19;
        gSesionLibros.nModoIngreso = 0;
        // 0 opens the entry dialogs on a new row; tests of a stored row put its nlNumItem here
        // before building the dialog.
        gIdRegistro = 0;
        enable(10, true);
        enable(20, true);
    }

    // Switches one amount code of branch 1 in the definitions database. It is an UPDATE, so a code
    // with no row in ParamVenta stays without one.
    void enable(int codigo, bool on)
    {
        exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = ? WHERE nlNumItemSuc = 1 AND nCodMonto = ?"),
             {on ? 1 : 0, codigo});
    }
    // Three credit accounts that differ in what they serve: 4101 and 4102 have bBoletasDev set and
    // can take receipts, while 4201 has bImportado instead and serves as the account a receipt
    // breakdown has to refuse. Tests call this before they build the dialog.
    void accounts()
    {
        exec(*def,
             QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                            "bImportado, bBoletasDev, nEstado) VALUES ('4101', 'Ventas local', 2, 0, 0, 0, 1, 1), "
                            "('4102', 'Ventas web', 2, 0, 0, 0, 1, 1), ('4201', 'Exportadas', 2, 0, 0, 1, 0, 1)"));
    }
    // Puts a value in a field and emits editingFinished by hand, as if the user had typed it and
    // moved on. The dialog's reactions, such as the quantity computed from the range or the
    // running total, are expected right after this call.
    static void leave(TextNumero* f, double v)
    {
        f->setValue(v);
        emit f->editingFinished();
    }
    // Reads one value of the books database as a whole number. It serves for sums and stored
    // figures as well as for Count(*).
    qlonglong count(const QString& sql, const QVariantList& params = {})
    {
        return scalar(nol(), sql, params).toLongLong();
    }
    // Looks through all the boxes kept since the last clear(), by the start of their text. A test
    // that checks several steps clears the boxes between them, or a box from an earlier step could
    // satisfy a later check.
    bool shown(const char* start)
    {
        for (const QString& m : boxes())
            if (m.startsWith(QString::fromUtf8(start)))
                return true;
        return false;
    }
    // A detailed receipt row ready for OK: cash desk 1, range 10 to 19.
    static void fillRange(LibVtaDetBol& d)
    {
        d.txtCaja->setText(QStringLiteral("1"));
        leave(d.tnoDesde, 10);
        // Both ends belong to the range, so 10 to 19 is 19 - 10 + 1 = 10 receipts, the quantity
        // that the tests expect.
        leave(d.tnoHasta, 19);
    }
};

// Follows one plain receipt through OK: the row, its VAT and quantity, the lines under it, and the
// day remembered for the next entry.
TEST_F(ReceiptEntry, NewReceiptStoresVatItsLineWithoutAccountAndTheDay)
{
    LibVtaDetBol d(actividad);
    ASSERT_TRUE(d.Cargar());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Ingreso de Ventas con Boletas del Mes de Octubre de 2021"));
    fillRange(d);
    EXPECT_EQ(d.tnoCantidad->value(), 10) << "the quantity follows the range";
    // The day is typed into the combo's edit field, not picked from its list.
    d.cmbDia->setEditText(QStringLiteral("07"));
    leave(d.TnoMonTotal[0], 119);
    leave(d.TnoMonTotal[1], 50);
    // Index 0 is the gross, 1 the exempt amount and 3 the total: 119 + 50 = 169.
    EXPECT_EQ(d.TnoMonTotal[3]->value(), 169);
    snapshot(d, QStringLiteral("LibVtaDetBol"));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted) << boxes().join(QLatin1Char('|')).toStdString();
    const int32_t item = d.registro().nlNumItem;
    // The VAT comes from the gross alone: 119 holds 19, and the exempt 50 adds nothing to it.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndIVA FROM VentasBoletas WHERE nlNumItem = ?"), {item}).toDouble(),
              19);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT niCantidad FROM VentasBoletas WHERE nlNumItem = ?"), {item}).toInt(),
              10);
    // nlNumItemCta = -1 marks a line without account. With no accounts defined both amounts go
    // there, so the sum is 119 + 50 = 169.
    EXPECT_EQ(count(QStringLiteral("SELECT Sum(ndTotalMonto) FROM VtaBolDetalle WHERE nlNumItemVtaBol = ? AND "
                                   "nlNumItemCta = -1"),
                    {item}),
              169);
    // Saving also keeps the day of the month under book 42; it is the value that the second dialog
    // below starts from.
    EXPECT_EQ(count(QStringLiteral("SELECT ndValor FROM tbValoresMensuales WHERE nbLibro = 42 AND sCampo = "
                                   "'UltimoDia'")),
              7);

    LibVtaDetBol next(actividad);
    ASSERT_TRUE(next.Cargar());
    EXPECT_EQ(next.cmbDia->currentText(), QStringLiteral("07")) << "the next new row starts on the last day";
}

// Escape on a new row with data typed asks what "Cancelar" asks; No keeps the entry.
TEST_F(ReceiptEntry, EscapeOnANewRowAsksAsCancelarDoes)
{
    LibVtaDetBol d(actividad);
    ASSERT_TRUE(d.Cargar());
    d.show();
    // The keys below go to QApplication::focusWidget(), which is null unless a window of the
    // application has the focus, so the dialog has to be active first.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    fillRange(d);
    // With the focus in an amount field, Escape has to get from that field to the dialog, as it
    // does for a user in the middle of typing.
    d.TnoMonTotal[0]->setFocus();
    // The answer is queued before the key is sent, because the question is asked and answered
    // inside the key's own handling.
    install.messages().queueAnswer(vt::msg::Answer::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    // Exactly one box: Escape must not ask twice on its way through the field and the dialog.
    ASSERT_EQ(boxes().size(), 1) << boxes().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("¿Está seguro que desea cancelar el ingreso")));
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// OK stops at the first thing missing, in the order amount, cash desk, range, quantity. Each step
// supplies what the last message asked for and expects the next one, so a change in the order of
// the checks shows up here.
TEST_F(ReceiptEntry, RequiredFieldsAndCancelOfANewRow)
{
    LibVtaDetBol d(actividad);
    ASSERT_TRUE(d.Cargar());
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(shown("El monto Bruto o el monto Exento debe ser mayor a 0"));
    leave(d.TnoMonTotal[0], 1000);
    install.messages().clear();
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(shown("Debe ingresar la identificación de la Caja"));
    // Two blanks are enough to pass the cash desk check: the next message is already the one about
    // the range.
    d.txtCaja->setText(QStringLiteral("  "));
    install.messages().clear();
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(shown("En el rango el valor de Desde debe ser mayor que 0 (cero)."));
    // Desde is filled and Hasta is not, so there is still no positive quantity and the last check
    // is the one that answers.
    leave(d.tnoDesde, 5);
    install.messages().clear();
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(shown("La cantidad de Boletas debe ser mayor que 0 (cero)."));
    // Four refused clicks on OK have stored nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasBoletas")), 0);

    // The signal is counted because result() can't tell the two cases apart: a QDialog that has
    // not finished yet already reports 0, which is Rejected.
    QSignalSpy cerrada(&d, &QDialog::finished);
    install.messages().queueAnswer(vt::msg::Answer::No);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(cerrada.count(), 0) << "No keeps the window";
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(cerrada.count(), 1);
}

// In totalized mode an activity and a sale type can have one row in the month. The row stored here
// takes activity 0 with sale type 0, and the dialog then tries the same pair.
TEST_F(ReceiptEntry, TotalizedDuplicateIsRefused)
{
    // Set before the dialog is built, since its layout is checked right after Cargar.
    gSesionLibros.nModoIngreso = 1;
    month(QStringLiteral("VentasBoletas"), {{QStringLiteral("nbActiv"), 0},
                                            {QStringLiteral("nbTipoVta"), 0},
                                            {QStringLiteral("bDocE"), 0},
                                            {QStringLiteral("ndTotNeto"), 1190}});
    LibVtaDetBol d(actividad);
    ASSERT_TRUE(d.Cargar());
    // isVisibleTo tells whether the field would show if the dialog did; the dialog itself is not
    // shown here, so isVisible would be false for every field.
    EXPECT_FALSE(d.tnoDesde->isVisibleTo(&d));
    EXPECT_EQ(d.FrmDatos->title(), QStringLiteral("Ingreso Totalizado de Boletas"));
    snapshot(d, QStringLiteral("LibVtaDetBol-totalizado"));
    // Choices are made by the code stored with the entry, not by its position in the list, which
    // can change with what is offered.
    d.cmbAct->setCurrentIndex(d.cmbAct->findData(0));
    d.txtCaja->setText(QStringLiteral("1"));
    leave(d.TnoMonTotal[0], 500);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(shown("Ya existe información registrada para este tipo de Actividad y Tipo de Venta."));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasBoletas")), 1);

    // Another sale type of the same activity is a row of its own.
    d.cmbTipoVenta->setCurrentIndex(d.cmbTipoVenta->findData(1));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // bDetallado = 0 tells a totalized row from a detailed one, so this checks both the new sale
    // type and the mode it was saved in.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasBoletas WHERE nbTipoVta = 1 AND bDetallado = 0")), 1);
}

// Goes through sale types 3 (vouchers), 2 (exempt) and 0 in one dialog, because the risk is in the
// changes: what one type hides or disables, the next has to bring back. The voiding checks depend
// on the type as well.
TEST_F(ReceiptEntry, SaleTypeLayoutsAndVoiding)
{
    // The list of sale types depends on the period, so the period is set before the dialog loads.
    setPeriod(2021, 10);
    LibVtaDetBol d(actividad);
    ASSERT_TRUE(d.Cargar());
    ASSERT_GE(d.cmbTipoVenta->findData(3), 0) << "vouchers are offered from 201502";
    d.cmbTipoVenta->setCurrentIndex(d.cmbTipoVenta->findData(3));
    EXPECT_FALSE(d.txtCaja->isVisibleTo(&d));
    EXPECT_TRUE(d.txtMaquinaVCPME->isVisibleTo(&d));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Cantidad vales"));
    snapshot(d, QStringLiteral("LibVtaDetBol-vales"));

    // A voucher row is voided on its voucher count, not on its hidden range.
    d.chkFacNula->setChecked(true);
    // With no voucher count the void is refused, and the box has to uncheck itself so that it
    // doesn't show a state the row is not in.
    EXPECT_FALSE(d.chkFacNula->isChecked());
    leave(d.tnoCantVCPME, 4);
    d.chkFacNula->setChecked(true);
    EXPECT_TRUE(d.chkFacNula->isChecked()) << boxes().join(QLatin1Char('|')).toStdString();
    // The sale type is locked while the row is void, which is why the mark is taken off again
    // before the type changes below.
    EXPECT_FALSE(d.cmbTipoVenta->isEnabled());
    d.chkFacNula->setChecked(false);

    // Exempt sales after vouchers get back the cash desk and range that their checks ask for.
    d.cmbTipoVenta->setCurrentIndex(d.cmbTipoVenta->findData(2));
    EXPECT_TRUE(d.txtCaja->isVisibleTo(&d));
    EXPECT_TRUE(d.tnoDesde->isVisibleTo(&d));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Caja"));
    // An exempt sale has no gross amount, so that field is closed to typing.
    EXPECT_FALSE(d.TnoMonTotal[0]->isEnabled());

    d.cmbTipoVenta->setCurrentIndex(d.cmbTipoVenta->findData(0));
    fillRange(d);
    // One more than the range holds: 10 to 19 gives 10 receipts, so 11 is refused and 10 is
    // accepted a few lines below.
    leave(d.tnoCantidad, 11);
    // Drops the box left by the refused voucher void, so that the message found next belongs to
    // this attempt.
    install.messages().clear();
    d.chkFacNula->setChecked(true);
    EXPECT_FALSE(d.chkFacNula->isChecked());
    EXPECT_TRUE(shown("La cantidad de Boletas debe ser mayor que 0 (cero) y no debe superar"));
    leave(d.tnoCantidad, 10);
    d.chkFacNula->setChecked(true);
    EXPECT_TRUE(d.lblNula->isVisibleTo(&d));
    // No amount has been typed in this dialog. An ordinary row would be stopped by the amount
    // check at this point; a void one goes through.
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted) << "a void row needs no amount";
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasBoletas WHERE bNula <> 0")), 1);
}

// January 2015 is the last month before vouchers are offered. findData gives -1 for a code that is
// not in the list.
TEST_F(ReceiptEntry, VouchersBeforeFebruary2015AreNotOffered)
{
    setPeriod(2015, 1);
    LibVtaDetBol d(actividad);
    ASSERT_TRUE(d.Cargar());
    EXPECT_EQ(d.cmbTipoVenta->findData(3), -1);
}

// An amount typed the Chilean way through the composition cell's own editor, opened with F2 or by its
// first digit and left with Enter, Tab or a click, is stored as the amount fields read it, with no box.
TEST_F(ReceiptEntry, CompositionAmountTypedThroughTheCellEditor)
{
    // The Chilean settings hold until the end of the test; the typed texts are read under them,
    // with the point separating thousands.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    accounts();
    forEachTypedAmount([&](const TypedAmount& a, EditStart start, EditLeave leave) {
        // The lines of the round before are removed, so each amount and each way of opening and
        // leaving the editor starts from an empty composition.
        exec(nol(), QStringLiteral("DELETE FROM VtaBolDetalle"));
        LibVtaDetBol d(actividad);
        ASSERT_TRUE(d.Cargar());
        fillRange(d);
        install.messages().clear();
        // The handler plays the user inside the modal composition window. It has to be in place
        // before Navegar is emitted, since the signal doesn't return until that window has closed.
        install.messages().onModal([&](QDialog& w) {
            // A cast to a reference throws if some other dialog opens, so the test can't go on
            // typing into the wrong window.
            auto& c = dynamic_cast<LibVtaDetBolDevCtas&>(w);
            c.show();
            auto* m = c.modelo;
            ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("4101"), Qt::EditRole));
            // Column 0 holds the account and column 2 its amount. The account goes straight into
            // the model because the editor of the amount is what is being tried here.
            typeThroughEditor(c.grdMonCtas, 0, 2, QString::fromLatin1(a.text), start, leave);
            EXPECT_TRUE(m->acceptRow(0));
            QTest::mouseClick(c.cmdCerrar, Qt::LeftButton); // after Tab, from the next line's open editor
        });
        emit d.TnoMonTotal[0]->Navegar();
        // The handler is taken out once the composition is done, so that it doesn't act on a
        // window opened later.
        install.messages().onModal({});
        EXPECT_TRUE(boxes().isEmpty()) << QStringList(boxes()).join(QLatin1Char('|')).toStdString();
        // On closing, the composition hands its sum back to the field that opened it.
        EXPECT_EQ(d.TnoMonTotal[0]->value(), a.amount);
        // Cancel on a new row asks first; the Yes lets the dialog go before the next round.
        install.messages().queueAnswer(vt::msg::Answer::Yes);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
}

// A breakdown writes to the database while the receipt is still being entered: its lines need a
// parent row, so that row is stored before OK. Cancel therefore has to remove the row and the
// lines alike.
TEST_F(ReceiptEntry, CompositionWithTwoAccountsThenCancelLeavesNothing)
{
    accounts();
    LibVtaDetBol d(actividad);
    ASSERT_TRUE(d.Cargar());
    fillRange(d);
    // navegar() tells whether the field offers a breakdown, here because there are accounts that
    // can take receipts.
    ASSERT_TRUE(d.TnoMonTotal[0]->navegar());
    QStringList refused;
    install.messages().onModal([&](QDialog& w) {
        auto& c = dynamic_cast<LibVtaDetBolDevCtas&>(w);
        EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Composición Monto Afecto "));
        auto* m = c.modelo;
        // 4201 exists but has bBoletasDev at 0, and the grid answers as it does for an unknown
        // number: "La Cuenta Ingresada no existe."
        EXPECT_FALSE(m->setData(m->index(0, 0), QStringLiteral("4201"), Qt::EditRole)) << "not a receipts account";
        EXPECT_TRUE(m->setData(m->index(0, 0), QStringLiteral("4101"), Qt::EditRole));
        // Rounded to 1000 when the row is accepted, which is what makes the total come out at
        // exactly 1200.
        m->setData(m->index(0, 2), 1000.4, Qt::EditRole);
        EXPECT_TRUE(m->acceptRow(0));
        EXPECT_FALSE(m->setData(m->index(1, 0), QStringLiteral("4101"), Qt::EditRole)) << "second line, same account";
        EXPECT_TRUE(m->setData(m->index(1, 0), QStringLiteral("4102"), Qt::EditRole));
        m->setData(m->index(1, 2), 190, Qt::EditRole);
        EXPECT_TRUE(m->acceptRow(1));
        // The part that belongs to no account; it becomes a third line beside those of the two
        // accounts.
        c.TnoSinCta->setValue(10);
        snapshot(c, QStringLiteral("LibVtaDetBolDevCtas"));
        // Copied while the composition is still open, so that the checks further down look at the
        // refusals of this window.
        refused = QStringList(boxes());
        QTest::mouseClick(c.cmdCerrar, Qt::LeftButton);
    });
    emit d.TnoMonTotal[0]->Navegar();
    install.messages().onModal({});
    EXPECT_TRUE(refused.contains(QStringLiteral("La Cuenta ya se encuentra ingresada.")))
        << refused.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("La Cuenta Ingresada no existe.")));
    // 1000 + 190 + 10 = 1200.
    EXPECT_EQ(d.TnoMonTotal[0]->value(), 1200);
    const int32_t item = d.registro().nlNumItem;
    ASSERT_NE(item, 0) << "the row was stored so that its lines have a parent";
    // One line for 4101, one for 4102 and one without account.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VtaBolDetalle WHERE nlNumItemVtaBol = ?"), {item}), 3);

    // The Yes answers the question about dropping the entry; both counts then have to be back at
    // 0.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasBoletas")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VtaBolDetalle")), 0);
}

// The same VAT rule as in ivaDevolucion, this time through the dialog and down to the stored
// columns.
TEST_F(ReceiptEntry, ReturnStoresVatByClass)
{
    struct Case {
        int16_t clase;
        double iva, irrecuperable, bruto;
    };
    for (const Case& c : {Case{0, 19, 0, 119}, Case{1, 0, 19, 119}, Case{2, 0, 0, 0}}) {
        SCOPED_TRACE(c.clase);
        // With the table empty at the start of each round, the query below can read the row just
        // saved without a WHERE.
        exec(nol(), QStringLiteral("DELETE FROM VentasDevolucion"));
        LibVtaDetDev d(actividad);
        ASSERT_TRUE(d.Cargar());
        // The class comes before the amounts because choosing it changes them: class 2 closes the
        // gross field.
        d.cmbMesDev->setCurrentIndex(d.cmbMesDev->findData(c.clase));
        leave(d.TnoMonTotal[0], 119);
        // An exempt amount in every round, so that a class 2 return has an amount of its own to be
        // saved with.
        leave(d.TnoMonTotal[1], 10);
        leave(d.tnoNumBol, 555);
        if (c.clase == 2) {
            EXPECT_FALSE(d.TnoMonTotal[0]->isEnabled()) << "exempt returns have no gross amount";
        }
        if (c.clase == 0)
            snapshot(d, QStringLiteral("LibVtaDetDev"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join(QLatin1Char('|')).toStdString();
        vt::db::Error err;
        auto rs = nol().openRecordset(QStringLiteral("SELECT ndIVA, ndIvaIrrecuperable, nlNumBoleta FROM "
                                                     "VentasDevolucion"),
                                      err);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.value(0).toDouble(), c.iva);
        EXPECT_EQ(rs.value(1).toDouble(), c.irrecuperable);
        EXPECT_EQ(rs.value(2).toInt(), 555);
    }
}

// Two modes, two rules: a detailed return needs its receipt number, while a totalized one has no
// such field and is held to one row for each activity and return class.
TEST_F(ReceiptEntry, ReturnChecks)
{
    {
        LibVtaDetDev d(actividad);
        ASSERT_TRUE(d.Cargar());
        // The amount is there, so the missing receipt number is what stops OK.
        leave(d.TnoMonTotal[0], 119);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(shown("El número de boleta debe se mayor a 0 (cero)."));
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    // The first dialog has gone out of scope by now; the mode changes between dialogs, not under
    // an open one.
    gSesionLibros.nModoIngreso = 1;
    month(QStringLiteral("VentasDevolucion"), {{QStringLiteral("nbActiv"), 0}, {QStringLiteral("niMesDev"), 1}});
    LibVtaDetDev d(actividad);
    ASSERT_TRUE(d.Cargar());
    EXPECT_FALSE(d.tnoNumBol->isVisibleTo(&d));
    d.cmbAct->setCurrentIndex(d.cmbAct->findData(0));
    d.cmbMesDev->setCurrentIndex(d.cmbMesDev->findData(1));
    leave(d.TnoMonTotal[0], 119);
    install.messages().clear();
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(shown("Ya existe información registrada para este tipo de Actividad y Mes de Devolución."));
    // Class 0 has no row yet, so the same entry is accepted, and without a receipt number.
    d.cmbMesDev->setCurrentIndex(d.cmbMesDev->findData(0));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// A stored row shows its own day, sale type and gross, not the starting values of a new row.
// Cancel on it, with nothing changed, asks nothing.
TEST_F(ReceiptEntry, AStoredRowOpensOnItsOwnDayAndAsksNothingOnCancel)
{
    const qlonglong item =
        month(QStringLiteral("VentasBoletas"), {{QStringLiteral("nbActiv"), 0},
                                                {QStringLiteral("nbTipoVta"), 1},
                                                {QStringLiteral("dtFechaDoc"), QStringLiteral("2021-10-23 00:00:00")},
                                                {QStringLiteral("sCaja"), QStringLiteral("2")},
                                                {QStringLiteral("ndTotNeto"), 595}});
    // The id returned for the inserted row selects it: with gIdRegistro different from 0, Cargar
    // reads that row.
    gIdRegistro = static_cast<int32_t>(item);
    LibVtaDetBol d(actividad);
    ASSERT_TRUE(d.Cargar());
    EXPECT_EQ(d.cmbDia->currentText(), QStringLiteral("23"));
    EXPECT_EQ(d.cmbTipoVenta->currentData().toInt(), 1);
    EXPECT_EQ(d.TnoMonTotal[0]->value(), 595);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty());
}

// Turning a stored return into an exempt one clears its gross and deletes the matching line at
// once, before OK. Cancel then has to bring the line back, or looking at another class would lose
// stored data.
TEST_F(ReceiptEntry, ExemptClassOnAStoredReturnDropsItsLinesUntilCancel)
{
    const qlonglong item = month(QStringLiteral("VentasDevolucion"), {{QStringLiteral("nbActiv"), 0},
                                                                      {QStringLiteral("niMesDev"), 0},
                                                                      {QStringLiteral("ndTotNeto"), 119},
                                                                      {QStringLiteral("ndIVA"), 19},
                                                                      {QStringLiteral("nlNumBoleta"), 9}});
    // The gross's line without account, which an exempt return can't keep.
    exec(nol(),
         QStringLiteral("INSERT INTO VtaDevDetalle (nlNumItemVtaBol, nlNumItemCta, nbTipoMonto, ndTotalMonto) "
                        "VALUES (?, -1, 0, 119)"),
         {item});
    gIdRegistro = static_cast<int32_t>(item);
    LibVtaDetDev d(actividad);
    ASSERT_TRUE(d.Cargar());
    EXPECT_EQ(d.TnoMonTotal[0]->value(), 119);
    d.cmbMesDev->setCurrentIndex(d.cmbMesDev->findData(2));
    EXPECT_EQ(d.TnoMonTotal[0]->value(), 0);
    // Read while the dialog is still open: the line is already gone from the table.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VtaDevDetalle")), 0);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(boxes().isEmpty()) << "a stored row is left without a question";
    // Back to one line after Cancel, and with no question asked.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VtaDevDetalle")), 1);
}

// A refused figure typed over a stored row's amount, then "Aceptar" at once: one box, the window stays
// and the row and its line keep their figure; the next click, with a figure mended, stores it.
TEST_F(ReceiptEntry, ARefusedFigureOverAStoredRowStopsAceptarOnce)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    using books::sales::ReceiptEntryDialog;
    // What the receipt and return dialogs have in common for this test: their tables, and
    // functions that hide which of the two classes is behind the base pointer.
    struct Book {
        const char* table;
        const char* lines;
        std::function<std::unique_ptr<ReceiptEntryDialog>(int16_t&)> make;
        std::function<void(ReceiptEntryDialog&)> fill; // what a new row needs besides its amounts
        std::function<int32_t(ReceiptEntryDialog&)> item;
    };
    // The static_casts hold because fill and item are given dialogs made by the make of the same
    // Book.
    const Book receipts{
        "VentasBoletas", "VtaBolDetalle",
        [](int16_t& a) -> std::unique_ptr<ReceiptEntryDialog> { return std::make_unique<LibVtaDetBol>(a); },
        [](ReceiptEntryDialog& d) { fillRange(static_cast<LibVtaDetBol&>(d)); },
        [](ReceiptEntryDialog& d) { return static_cast<LibVtaDetBol&>(d).registro().nlNumItem; }};
    const Book returns{
        "VentasDevolucion", "VtaDevDetalle",
        [](int16_t& a) -> std::unique_ptr<ReceiptEntryDialog> { return std::make_unique<LibVtaDetDev>(a); },
        [](ReceiptEntryDialog& d) { leave(static_cast<LibVtaDetDev&>(d).tnoNumBol, 555); },
        [](ReceiptEntryDialog& d) { return static_cast<LibVtaDetDev&>(d).registro().nlNumItem; }};
    struct Case {
        const char* name;
        // A reference to one of the two Books above, which live as long as the table of cases
        // does.
        const Book& book;
        int amount; // 0 gross, 1 exempt
        const char* column;
        const char* mended;
        double want;
    };
    // The mended figures come with and without the thousands point; both have to be read as whole
    // amounts.
    const Case cases[] = {
        {"receipt's gross", receipts, 0, "ndTotNeto", "120.000", 120000},
        {"receipt's exempt", receipts, 1, "ndTotExento", "60000", 60000},
        {"return's gross", returns, 0, "ndTotNeto", "120.000", 120000},
    };
    // Under the Chilean settings the point separates thousands, so one followed by two digits or
    // by one makes no valid amount, and both texts are refused.
    for (const Case& c : cases)
        for (const char* typed : {"150.00", "1.5"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + typed);
            exec(nol(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.book.table)));
            exec(nol(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.book.lines)));
            // The round before left the id of its stored row here; 0 makes the next dialog open on
            // a new one.
            gIdRegistro = 0;
            int32_t item = 0;
            {
                // This first dialog creates the row to be edited and is destroyed at the end of
                // the block, before the second one opens on it.
                const auto d = c.book.make(actividad);
                ASSERT_TRUE(d->Cargar());
                c.book.fill(*d);
                leave(d->TnoMonTotal[0], 119000);
                leave(d->TnoMonTotal[1], 50000);
                QTest::mouseClick(d->cmdOK, Qt::LeftButton);
                ASSERT_EQ(d->result(), QDialog::Accepted) << boxes().join(QLatin1Char('|')).toStdString();
                item = c.book.item(*d);
            }
            // Both lambdas query again at each call, so they show what is in the database at that
            // moment and not what the dialog holds.
            const auto stored = [&] {
                return scalar(nol(),
                              QStringLiteral("SELECT %1 FROM %2 WHERE nlNumItem = ?")
                                  .arg(QLatin1String(c.column), QLatin1String(c.book.table)),
                              {item})
                    .toDouble();
            };
            // Lines carry the kind of amount in nbTipoMonto, with the same 0 for gross and 1 for
            // exempt as the amount of the case.
            const auto line = [&] {
                return scalar(nol(),
                              QStringLiteral("SELECT ndTotalMonto FROM %1 WHERE nlNumItemVtaBol = ? AND nlNumItemCta = "
                                             "-1 AND nbTipoMonto = ?")
                                  .arg(QLatin1String(c.book.lines)),
                              {item, c.amount})
                    .toDouble();
            };
            const double antes = c.amount == 0 ? 119000 : 50000;
            ASSERT_EQ(stored(), antes);
            install.messages().clear();
            gIdRegistro = item;
            const auto d = c.book.make(actividad);
            ASSERT_TRUE(d->Cargar());
            d->show();
            QApplication::setActiveWindow(d.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
            TextNumero* f = d->TnoMonTotal[static_cast<size_t>(c.amount)];
            ASSERT_EQ(f->value(), antes);
            // Real focus and key strokes are used instead of leave(): the figure has to be still
            // unfinished in the field when the click on OK arrives, so that the refusal and the
            // click meet.
            f->setFocus();
            // Selecting first makes the typed text replace the old figure instead of joining it.
            f->selectAll();
            QTest::keyClicks(f, QString::fromLatin1(typed));
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            // Lets queued events run, so that a second box or a late close would show before the
            // checks.
            QCoreApplication::processEvents();
            EXPECT_EQ(boxes().size(), 1) << boxes().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(d->isVisible()) << "Aceptar went through";
            EXPECT_EQ(stored(), antes);
            // The line is checked beside the row because the two are separate writes and could
            // come apart.
            EXPECT_EQ(line(), antes);

            // Cleared so that the check for no boxes covers the second click alone.
            install.messages().clear();
            f->selectAll();
            QTest::keyClicks(f, QString::fromLatin1(c.mended));
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_FALSE(d->isVisible()) << "the next click: " << boxes().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(stored(), c.want);
            EXPECT_EQ(line(), c.want);
        }
}

// Other taxes are entered by code in a window of their own. The code's amount and the total both
// have to reach the row.
TEST_F(ReceiptEntry, OtherTaxesByCodeAreKeptWithTheRow)
{
    enable(41, true); // code 113
    LibVtaDetBol d(actividad);
    ASSERT_TRUE(d.Cargar());
    ASSERT_TRUE(d.TnoMonTotal[2]->navegar());
    fillRange(d);
    // Given before the tax window opens, because the gross is the amount handed to it.
    leave(d.TnoMonTotal[0], 1190);
    install.messages().onModal([](QDialog& w) {
        auto& imptos = dynamic_cast<LibVtaDetImptos&>(w);
        // The receipt dialog passes the book and the taxable amount to the tax window through this
        // global, so it has to be filled before the window runs.
        EXPECT_EQ(gOtrosImptosVenta.nLibro, 42);
        EXPECT_EQ(gOtrosImptosVenta.ndMontoAfecto, 1190);
        ASSERT_TRUE(imptos.TnoMonImpto[4]->isEnabled());
        imptos.TnoMonImpto[4]->setValue(120);
        QTest::mouseClick(imptos.cmdAceptar, Qt::LeftButton);
    });
    emit d.TnoMonTotal[2]->Navegar();
    install.messages().onModal({});
    EXPECT_EQ(d.TnoMonTotal[2]->value(), 120);
    // 1190 gross + 120 of other taxes = 1310.
    EXPECT_EQ(d.TnoMonTotal[3]->value(), 1310);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join(QLatin1Char('|')).toStdString();
    // One query for two columns: 120 under code 113 and 120 in the total of other taxes add up to
    // 240.
    EXPECT_EQ(count(QStringLiteral("SELECT ndImpto_c113 + ndTotOtrosImpto FROM VentasBoletas")), 240);
}

// Without the table the dialog still opens on a new row; the failure comes with the write on OK,
// which has to show the error and leave the dialog open with its figures.
TEST_F(ReceiptEntry, ARefusedWriteIsShownAndNothingCloses)
{
    exec(nol(), QStringLiteral("DROP TABLE VentasBoletas"));
    LibVtaDetBol d(actividad);
    ASSERT_TRUE(d.Cargar());
    fillRange(d);
    leave(d.TnoMonTotal[0], 1190);
    QSignalSpy cerrada(&d, &QDialog::finished);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(cerrada.count(), 0);
    EXPECT_TRUE(shown("Error gBARegVtaBol_Update :")) << boxes().join(QLatin1Char('|')).toStdString();
}

// The table can be read but refuses every insert and update. OK has to show the error once tried,
// and Cancel has to leave the database as it was before the dialog opened.
TEST_F(ReceiptEntry, ARefusedReturnWriteIsShownKeepsTheDialogAndCancelLeavesNothing)
{
    for (const char* hecho : {"INSERT", "UPDATE"})
        exec(nol(), QStringLiteral("CREATE TRIGGER stop_%1 BEFORE %1 ON VentasDevolucion BEGIN SELECT "
                                   "RAISE(ABORT, 'bloqueada'); END")
                        .arg(QLatin1String(hecho)));
    // Taken after the triggers are created and before the dialog exists, so that a difference at
    // the end comes from the dialog.
    const std::string antes = contentsOf(nol());
    LibVtaDetDev d(actividad);
    ASSERT_TRUE(d.Cargar());
    leave(d.TnoMonTotal[0], 119);
    leave(d.tnoNumBol, 555);
    QSignalSpy cerrada(&d, &QDialog::finished);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(cerrada.count(), 0);
    ASSERT_NE(install.messages().lastBox(), nullptr);
    // The box shows the same text that the failed save left in gMensaje.
    EXPECT_EQ(install.messages().lastBox()->text, gMensaje);
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error gBARegVtaDev_Update :"))) << gMensaje.toStdString();

    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(cerrada.count(), 1);
    EXPECT_EQ(contentsOf(nol()), antes);
}

// A receipt or a return whose save is refused once, at its insert or at a later write of its row:
// OK says it was not saved and keeps the dialog, and the next OK stores it once, whole.
TEST_F(ReceiptEntry, AnOkAfterARefusedSaveStoresTheRowOnce)
{
    struct Case {
        const char* tabla;
        std::function<std::unique_ptr<books::sales::ReceiptEntryDialog>(int16_t&)> abre;
    };
    // Each lambda returns a dialog already filled in and ready for OK. The result is converted to
    // the base pointer explicitly, so that both fit the same function type.
    const Case cases[] = {
        {"VentasBoletas",
         [](int16_t& act) {
             auto d = std::make_unique<LibVtaDetBol>(act);
             // EXPECT and not ASSERT: a fatal check returns without a value, which a lambda that
             // returns a pointer can't do.
             EXPECT_TRUE(d->Cargar());
             fillRange(*d);
             leave(d->TnoMonTotal[0], 1190);
             return std::unique_ptr<books::sales::ReceiptEntryDialog>(std::move(d));
         }},
        {"VentasDevolucion",
         [](int16_t& act) {
             auto d = std::make_unique<LibVtaDetDev>(act);
             EXPECT_TRUE(d->Cargar());
             leave(d->TnoMonTotal[0], 119);
             leave(d->tnoNumBol, 555);
             return std::unique_ptr<books::sales::ReceiptEntryDialog>(std::move(d));
         }},
    };
    // A switch for the triggers below: they refuse writes while this table has a row, and emptying
    // it lets the next write through with the trigger still in place.
    exec(nol(), QStringLiteral("CREATE TABLE Rehusa (n INTEGER)"));
    for (const Case& c : cases) {
        for (const char* hecho : {"INSERT", "UPDATE"}) {
            SCOPED_TRACE(std::string(c.tabla) + " " + hecho);
            const QString tabla = QLatin1String(c.tabla);
            exec(nol(), QStringLiteral("INSERT INTO Rehusa VALUES (1)"));
            exec(nol(), QStringLiteral("CREATE TRIGGER rehusa BEFORE %1 ON %2 WHEN (SELECT Count(*) FROM Rehusa) > 0 "
                                       "BEGIN SELECT RAISE(ABORT, 'rehusada'); END")
                            .arg(QLatin1String(hecho), tabla));
            install.messages().clear();
            auto d = c.abre(actividad);
            QSignalSpy cerrada(d.get(), &QDialog::finished);
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            // If the first OK closes the dialog, there is no refusal to recover from and the
            // second click is left out.
            if (cerrada.count() == 0) {
                EXPECT_TRUE(shown("Error gBARegVta")) << boxes().join(QLatin1Char('|')).toStdString();
                exec(nol(), QStringLiteral("DELETE FROM Rehusa"));
                QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            }
            EXPECT_EQ(cerrada.count(), 1) << boxes().join(QLatin1Char('|')).toStdString();
            // Destroyed before the counts, so that they also cover whatever the dialog does as it
            // goes.
            d.reset();
            // One row and not two: the refused attempt must leave nothing that the second OK would
            // then duplicate.
            EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM ") + tabla), 1);
            // No NULL in these columns shows that the row was stored complete, not just inserted.
            EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM ") + tabla
                            + QStringLiteral(" WHERE ndTotExento IS NULL OR ndTotOtrosImpto IS NULL OR ndImpto_c113 IS "
                                             "NULL OR ndvariable752 IS NULL")),
                      0);
            // The trigger's name is used again in the next round, so it has to go first; the row
            // and the switch are cleared for the same reason.
            exec(nol(), QStringLiteral("DROP TRIGGER rehusa"));
            exec(nol(), QStringLiteral("DELETE FROM ") + tabla);
            exec(nol(), QStringLiteral("DELETE FROM Rehusa"));
        }
    }
}

// One "Agregar" button serves all the tabs and opens the dialog of the current one: receipts
// first, then exports on tab 1.
TEST_F(ReceiptEntry, SalesBookTabsOpenTheirEntryDialogs)
{
    LibVta w;
    // The starting tab is set before cargar(), which is what loads the window.
    w.nIdTabIni = 42;
    w.cargar();
    QStringList abiertos;
    // Notes the name of each dialog that opens. A receipt is filled in and saved; for the export
    // dialog the name is enough, so nothing is done in it.
    install.messages().onModal([&](QDialog& d) {
        abiertos << d.objectName();
        if (auto* bol = dynamic_cast<LibVtaDetBol*>(&d)) {
            bol->txtCaja->setText(QStringLiteral("1"));
            leave(bol->tnoDesde, 1);
            leave(bol->tnoHasta, 5);
            leave(bol->TnoMonTotal[0], 1190);
            QTest::mouseClick(bol->cmdOK, Qt::LeftButton);
        }
    });
    auto* add = w.findChild<QPushButton*>(QStringLiteral("cmdAdd"));
    ASSERT_TRUE(add->isEnabled());
    add->click();
    w.findChild<QTabWidget*>(QStringLiteral("tabVentas"))->setCurrentIndex(1);
    ASSERT_TRUE(add->isEnabled());
    add->click();
    install.messages().onModal({});
    EXPECT_EQ(abiertos, QStringList({QStringLiteral("LibVtaDetBol"), QStringLiteral("LibVtaDetExp")}));
    EXPECT_EQ(w.findChild<QTableView*>(QStringLiteral("grdVtaBol"))->model()->rowCount(), 1)
        << "the list shows the row saved";
}

// The general total under the two lists follows an entry at once, a receipt and a return alike,
// without leaving the tab.
TEST_F(ReceiptEntry, TheGeneralTotalFollowsAnEntry)
{
    LibVta w;
    w.nIdTabIni = 42;
    w.cargar();
    w.show();
    install.messages().onModal([&](QDialog& d) {
        if (auto* bol = dynamic_cast<LibVtaDetBol*>(&d)) {
            fillRange(*bol);
            leave(bol->TnoMonTotal[0], 1190);
            QTest::mouseClick(bol->cmdOK, Qt::LeftButton);
        } else if (auto* dev = dynamic_cast<LibVtaDetDev*>(&d)) {
            dev->cmbMesDev->setCurrentIndex(dev->cmbMesDev->findData(0));
            leave(dev->TnoMonTotal[0], 238);
            leave(dev->tnoNumBol, 12);
            QTest::mouseClick(dev->cmdOK, Qt::LeftButton);
        }
    });
    // Removes points and commas so that the comparison doesn't depend on the thousands separator.
    // The trailing blank is part of the label's text.
    const auto label = [&](const char* nombre) {
        return w.findChild<QLabel*>(QLatin1String(nombre))->text().remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    };
    auto* add = w.findChild<QPushButton*>(QStringLiteral("cmdAdd"));
    ASSERT_EQ(label("lblTotales"), QStringLiteral("0 "));
    add->click();
    EXPECT_EQ(label("lblVentasConBoletas"), QStringLiteral("1190 "));
    EXPECT_EQ(label("lblTotales"), QStringLiteral("1190 "));
    // The returns list entered last: "Agregar" adds a return.
    QFocusEvent entra(QEvent::FocusIn);
    // The focus event is sent straight to the list, so this doesn't depend on the window being
    // active. sendEvent works at once and takes no ownership, so an event on the stack is enough.
    QApplication::sendEvent(w.findChild<QTableView*>(QStringLiteral("grdVtaDev")), &entra);
    add->click();
    install.messages().onModal({});
    EXPECT_EQ(w.findChild<QTableView*>(QStringLiteral("grdVtaDev"))->model()->rowCount(), 1)
        << boxes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(label("lblDevMes"), QStringLiteral("(238) "));
    // The return is subtracted: 1190 - 238 = 952.
    EXPECT_EQ(label("lblTotales"), QStringLiteral("952 "));
    snapshot(w, QStringLiteral("libvta_tab2_after_entry"));
}

// With credit accounts defined, a receipt row, a return and a national invoice typed straight into
// their amounts (their fields offer the breakdown, which is not opened) store no line without
// account; a receipt row and an invoice broken down store their accounts' lines. "Cuentas en
// Centralización" gives each account its own and what is on none as without account, so that its
// totals are the month's income; a line without account stored by an older entry counts once.
TEST_F(ReceiptEntry, AmountsTypedWithoutTheirBreakdownAddUpToTheIncome)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    accounts();
    // A fourth account, for national invoices: bNacional is 1 and bBoletasDev 0, so it belongs to
    // the invoice breakdown and not to the receipts one.
    exec(*def, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, bImportado, "
                              "bBoletasDev, nEstado) VALUES ('4103', 'Ventas nacionales', 2, 0, 1, 0, 0, 1)"));
    exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1 WHERE nlNumItemSuc = 1"));
    exec(*def, QStringLiteral("UPDATE ParamActividad SET nHabilitado = 1 WHERE nlNumItemSuc = 1"));
    // The customer that the invoices name by this number.
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Cliente Uno')"));
    const auto cuenta = [this](const char* numero) {
        return scalar(*def, QStringLiteral("SELECT nlNumItem FROM Cuentas WHERE sNumero = ?"),
                      {QString::fromLatin1(numero)})
            .toInt();
    };
    // Receipts: 238.000 typed straight (200.000 net), 119.000 broken down onto 4101 (100.000 net).
    for (const bool desglose : {false, true}) {
        LibVtaDetBol d(actividad);
        ASSERT_TRUE(d.Cargar());
        d.show();
        // The two receipts use the same range, so they are given different cash desks.
        d.txtCaja->setText(desglose ? QStringLiteral("2") : QStringLiteral("1"));
        leave(d.tnoDesde, 10);
        leave(d.tnoHasta, 19);
        d.cmbDia->setEditText(QStringLiteral("07"));
        // Checked in both rounds: the amount typed straight is one that could have been broken
        // down.
        ASSERT_TRUE(d.TnoMonTotal[0]->navegar()) << "the amount offers its breakdown";
        if (desglose) {
            install.messages().onModal([](QDialog& w) {
                auto& c = dynamic_cast<LibVtaDetBolDevCtas&>(w);
                auto* m = c.modelo;
                ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("4101"), Qt::EditRole));
                m->setData(m->index(0, 2), 119000, Qt::EditRole);
                EXPECT_TRUE(m->acceptRow(0));
                QTest::mouseClick(c.cmdCerrar, Qt::LeftButton);
            });
            emit d.TnoMonTotal[0]->Navegar();
            install.messages().onModal({});
        } else {
            leave(d.TnoMonTotal[0], 238000);
        }
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join(QLatin1Char('|')).toStdString();
    }
    // National invoices: 1.000.000 net and 50.000 exempt typed straight; 480.000 broken down onto 4103.
    for (const bool desglose : {false, true}) {
        // Both invoices are new rows, whatever the dialogs before them left in the global.
        gIdRegistro = 0;
        int16_t act = -1;
        LibVtaDetNac v(act);
        ASSERT_TRUE(v.Cargar());
        v.show();
        v.trtClie->setValue(QStringLiteral("111111111"));
        v.tglRazSoc->setText(QStringLiteral("Cliente Uno"));
        ASSERT_TRUE(v.TnoMonTotal[0]->navegar()) << "the net offers its breakdown";
        if (desglose) {
            install.messages().onModal([](QDialog& w) {
                auto* ctas = dynamic_cast<LibVtaDetNacCtas*>(&w);
                ASSERT_NE(ctas, nullptr);
                auto* m = ctas->datMonCtasGRD;
                ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("4103"), Qt::EditRole));
                m->setData(m->index(0, 2), 480000, Qt::EditRole);
                EXPECT_TRUE(m->acceptRow(0));
                ctas->cmdCerrar->click();
            });
            emit v.TnoMonTotal[0]->Navegar();
            install.messages().onModal({});
        } else {
            for (auto [campo, valor] : {std::pair{v.TnoMonTotal[0], 1000000.0}, std::pair{v.TnoMonTotal[1], 50000.0}})
                leave(campo, valor);
        }
        QTest::mouseClick(v.cmdOK, Qt::LeftButton);
        ASSERT_FALSE(v.isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
    }
    // Lines at zero are let through; what must not exist is an amount recorded as without account.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM DetFisNac WHERE nlNumItemCta = -1 AND ndTotalMonto <> 0")), 0)
        << "the typed amounts left no line without account";
    // The receipt that was broken down has the one line on 4101; the one typed straight has none.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VtaBolDetalle WHERE nlNumItemCta = ?"), {cuenta("4101")}), 1);

    // Opens a new totals window at each call, so the figures are read again from the database. The
    // list holds net and exempt for three rows: with account, without account, and their sum, as
    // in 580.000 + 1.200.000 = 1.780.000.
    const auto totales = [] {
        LibVtaTotCentraCtas c(1);
        QList<double> v;
        for (int i = 0; i < 3; ++i)
            for (const char* n : {"TnoNetos(%1)", "TnoExentos(%1)"})
                v << c.findChild<TextNumero*>(QString::fromLatin1(n).arg(i))->value();
        return v;
    };
    // With account 480.000 + 100.000; without 1.000.000 + 200.000 and the exempt 50.000.
    EXPECT_EQ(totales(), (QList<double>{580000, 0, 1200000, 50000, 1780000, 50000}));

    // An older entry's line without account, as a typed-straight amount stored it once, counts once.
    const qlonglong boleta = count(QStringLiteral("SELECT Min(nlNumItem) FROM VentasBoletas"));
    exec(nol(),
         QStringLiteral("INSERT INTO VtaBolDetalle (nlNumItemVtaBol, nlNumItemCta, nbTipoMonto, ndTotalMonto) VALUES "
                        "(?, -1, 0, 238000)"),
         {boleta});
    // Unchanged: the new line's 200.000 net was already in the part without account. Counted
    // twice, it would make that part 1.400.000.
    EXPECT_EQ(totales(), (QList<double>{580000, 0, 1200000, 50000, 1780000, 50000}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('|')).toStdString();
}

// Seeded random clicks, keys and texts on a new receipts line: its range, quantity and amounts, their
// breakdowns by F2 (closed by the user as they open), Aceptar and Cancelar.
TEST_F(ReceiptEntry, UnderRandomActsNeitherDiesNorGivesATrainOfBoxes)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    accounts();
    vt::test::MonkeyWindow m;
    m.name = "LibVtaDetBol";
    m.acts = 1500;
    // Gives a new window on a new row each time it is called. A dialog that fails to load is
    // deleted here, since the null returned leaves nobody else to do it.
    m.open = [this]() -> QWidget* {
        gIdRegistro = 0;
        auto* d = new LibVtaDetBol(actividad);
        if (!d->Cargar()) {
            delete d;
            return nullptr;
        }
        d->show();
        return d;
    };
    // The two buttons of the dialog that the random clicks may use, by object name.
    m.buttons = {QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")};
    vt::test::runMonkey(install.messages(), m);
}

} // namespace
} // namespace vt::test

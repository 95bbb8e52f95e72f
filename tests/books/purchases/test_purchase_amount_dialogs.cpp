// The amount dialogs behind the purchase entry dialog: amounts by kind, the account breakdown,
// withheld VAT and advances, exchanging their values through gDocCompra.

#include "books/purchases/ComprasColumnas.h"
#include "books/purchases/ComprasStore.h"
#include "books/purchases/ui/LibCom.h"
#include "books/purchases/ui/LibComDetAnticipos.h"
#include "books/purchases/ui/LibComDetImptos.h"
#include "books/purchases/ui/LibComDetIvaRet.h"
#include "books/purchases/ui/LibComDetNetoyExento.h"
#include "books/purchases/ui/LibComMonCtas.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/DefinitionsDb.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "session/DialogProperties.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/books/purchases/PurchasesFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/Monkey.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vt::test {
namespace {

// Opens the purchase amount dialogs over temporary databases, types into them and checks the
// fields, the message boxes, the detail lines and the shared document gDocCompra. SetUp stores one
// invoice and leaves it in gDocCompra; a dialog takes its values from there in Cargar and hands
// them back when it is accepted, or for the account breakdown when it is closed. Period, document
// kind and column settings are therefore put in place before Cargar runs. Answers to message boxes
// are queued before the act that raises them. AccountBreakdown and OtherTaxes build on this
// fixture and add their own opening steps and settings.
class PurchaseAmountDialogs : public PurchasesFixture {
protected:
    // The base SetUp has to come first, because the definitions database is created in the folder
    // it provides. A failed ASSERT here ends the setup, and the test body is then not run.
    void SetUp() override
    {
        PurchasesFixture::SetUp();
        // Branch 1 is the one created below with CrearSucursalDef and the one whose ParamCompra
        // rows the tests update, so the three must keep the same number.
        gSesionLibros.nlNumItemSuc = 1;
        // With a rate of 19, the net of 1,000 used throughout gives the 190 of VAT the tests
        // expect.
        gTasaIva = 19;
        const QString path = folder + QStringLiteral("/DefL2021.mdb");
        ASSERT_TRUE(books::layout::createDefinitionsDatabase(path, books::layout::Generation::Current));
        vt::db::Error err;
        // The alias name must match the one defl() looks up.
        ASSERT_TRUE(books::booksAliasManager().openAlias(path, QStringLiteral("DefL"), err, true));
        CrearSucursalDef(defl(), 1, 1);
        // 1101 and 1102 are national accounts of charge kind 1, so the default breakdown accepts
        // them. 2101 differs in its charge kind (2) and 1190 in its origin (imported), so each can
        // be refused for a single reason.
        exec(defl(), QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                                    "bImportado, nEstado) VALUES ('1101', 'Mercaderías', 1, 1, 1, 0, 1), "
                                    "('1102', 'Insumos', 1, 1, 1, 0, 1), ('2101', 'Maquinaria', 1, 2, 1, 0, 1), "
                                    "('1190', 'Importadas', 1, 1, 0, 1, 1)"));
        // The settings are read into gColumnasCompra once the branch exists. A test that changes
        // ParamCompra has to call this again, or the dialogs go on using the values loaded here.
        CargarColumnasCompra(1);
        gDocCompra = invoice();
        // The number given by the store is kept in the document, since detail lines are written
        // and looked up under it.
        gDocCompra.nlNumItem = store(gDocCompra);
        // These figures start at zero so that what the tests later read in them comes from the
        // amounts they enter.
        gDocCompra.ndNetoGastos = gDocCompra.ndIvaGastos = gDocCompra.ndIVA = 0;
    }

    // Looks the database up by its alias at each call, so it works only after SetUp has opened
    // DefL.
    vt::db::Database& defl() { return books::aliasDatabase(QStringLiteral("DefL")); }

    // Puts a value in a field and sends it the focus-out event that Tab would cause, so the
    // field's leaving checks run even when the dialog is not shown. sendEvent is synchronous: any
    // box raised is answered before this returns. Tests call setValue alone when they want the
    // figure without those checks.
    static void leave(TextNumero* f, double value)
    {
        f->setValue(value);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f, &out);
    }
    // Compares only the start of each text, so a message can be recognised without spelling out
    // its whole length. It searches every box recorded since the last clear, so a test repeating
    // an act clears the record first, or an earlier box could satisfy it.
    bool shown(const QString& start)
    {
        for (const QString& m : install.messages().boxTexts())
            if (m.startsWith(start))
                return true;
        return false;
    }
    // Joins the recorded boxes into one line, mostly to explain a failed expectation.
    QString boxes() { return install.messages().boxTexts().join(QLatin1Char('|')); }
};

// Realizable, no accounts: net 1,000 (VAT due 190) then VAT and irrecoverable VAT.
TEST_F(PurchaseAmountDialogs, VatOfAKindAgainstItsNet)
{
    // One typed VAT and its outcome: tipo is the document kind, irre the irrecoverable VAT already
    // present, wantIva the figure left in the field. An empty message means that no box may
    // appear.
    struct Case {
        const char* name;
        int16_t tipo;
        double irre, iva;
        vt::msg::Answer answer;
        double wantIva;
        const char* message;
    };
    using A = vt::msg::Answer;
    // The net is 1,000 in each case, so 190 is due. 250 is over it and becomes 190. With 100
    // irrecoverable, 250 + 100 is over it too and the proposal is 190 - 100 = 90. 1,500 passes the
    // net itself and is cut to 1,000, not to 190. Document kind 1 keeps the 1,500 without a box.
    const Case cases[] = {
        {"above the rate, adjusted", 0, 0, 250, A::Yes, 190,
         "El Monto por recargo de IVA es superior al 19% sobre el Monto Afecto.\r\nPara este caso el valor equivale a "
         "190."},
        {"with irrecoverable VAT the proposal leaves room for it", 0, 100, 250, A::Yes, 90,
         "El Monto por recargo de IVA más IVA Irrecuperable es superior "},
        {"above the net: the ceiling", 0, 0, 1500, A::Yes, 1000,
         "El Monto por Recargo de IVA no debe superar el Monto Afecto."},
        {"a debit note has no ceiling", 1, 0, 1500, A::Yes, 1500, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gDocCompra.nbTipoDoc = c.tipo;
        LibComDetNetoyExento dlg;
        dlg.Cargar();
        leave(dlg.TnoMonNeto[0], 1000);
        EXPECT_EQ(dlg.TnoMonIva[0]->value(), 190) << "the VAT due is proposed for a new net";
        // Set without leaving the field, so that the check under test is the one made on the VAT
        // field and not one of this field's own.
        dlg.TnoMonIvaIrre[0]->setValue(c.irre);
        // Forgets whatever appeared while the net was entered; the last case requires an empty
        // record.
        install.messages().clear();
        install.messages().queueAnswer(c.answer);
        leave(dlg.TnoMonIva[0], c.iva);
        EXPECT_EQ(dlg.TnoMonIva[0]->value(), c.wantIva) << boxes().toStdString();
        if (*c.message)
            EXPECT_TRUE(shown(QString::fromUtf8(c.message))) << boxes().toStdString();
        else
            EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << boxes().toStdString();
        // Only the first kind holds an amount, so the total in the fifth field must equal it. This
        // shows that the total follows the adjusted figure and not the typed one.
        EXPECT_EQ(dlg.TnoMonIva[4]->value(), c.wantIva);
    }
}

// Runs the same entry on both sides of the boundary. In June the reason list stays disabled and
// the first Aceptar goes through; in July the list is enabled and Aceptar is refused until a
// reason is chosen.
TEST_F(PurchaseAmountDialogs, IrrecoverableVatNeedsItsReasonAfterJune2017)
{
    for (int month : {6, 7}) {
        SCOPED_TRACE(month);
        // Set before the dialog is built, because the period decides whether the reason is asked
        // for.
        setPeriod(2017, month);
        install.messages().clear();
        LibComDetNetoyExento dlg;
        dlg.Cargar();
        leave(dlg.TnoMonNeto[0], 1000);
        // The 190 proposed for the net is taken out first, leaving the 100 of irrecoverable VAT as
        // the only VAT of the line.
        leave(dlg.TnoMonIva[0], 0);
        // Answers a question raised on leaving the field so that the typed 100 stays; the last
        // expectation of the loop relies on it.
        install.messages().queueAnswer(vt::msg::Answer::No);
        leave(dlg.TnoMonIvaIrre[0], 100);
        EXPECT_EQ(dlg.cmbTipoIvaIrrecuperable[0]->isEnabled(), month == 7);
        install.messages().clear();
        QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
        EXPECT_EQ(shown(QStringLiteral("Falta definir el Tipo de IVA Irrecuperable")), month == 7);
        if (month == 7) {
            // Picks the entry by its stored data and not by its position, so reordering the list
            // does not change what is tested.
            dlg.cmbTipoIvaIrrecuperable[0]->setCurrentIndex(dlg.cmbTipoIvaIrrecuperable[0]->findData(3));
            QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
            EXPECT_EQ(gDocCompra.ndIvairreTipoRealizable, 3);
        }
        // Checked in both months: the June document got the amount at the first click, the July
        // one at the second.
        EXPECT_EQ(gDocCompra.ndIvaIrreRealizable, 100);
    }
}

// Covers the three things accepting does to detail lines: it writes a line for a net, writes one
// for an exempt amount and removes one whose amount is now zero. The document's totals must agree
// with them.
TEST_F(PurchaseAmountDialogs, AcceptWritesTheLinesWithoutAccountAndTheDocument)
{
    exec(defl(), QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto IN (11, "
                                "21, 23)"));
    CargarColumnasCompra(1);
    // These entries belong to the columns just enabled. A count of -1 makes the dialog keep the
    // amount in a line of its own, which appears under account -1 in the expectation below.
    for (int s : {1, 6, 8})
        gColumnasCompra[static_cast<size_t>(s)].nCuentas = -1;
    // An exempt line of 70 for kind 3 is there beforehand. The zero put in TnoMonExen[2] must
    // delete it, otherwise a third line would show up in the final list.
    RegComDetalle viejo{gDocCompra.nlNumItem, -1, 1, 3, 70};
    gBARegCom_UpdateDetalle(viejo);
    LibComDetNetoyExento dlg;
    dlg.Cargar();
    leave(dlg.TnoMonNeto[0], 1000);
    dlg.TnoMonExen[0]->setValue(50);
    dlg.TnoMonExen[2]->setValue(0);
    QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Each line reads account/amount type/charge kind=amount, so "-1/1/1=50" is 50 exempt for kind
    // 1 with no account.
    EXPECT_EQ(lines(gDocCompra.nlNumItem), (QStringList{QStringLiteral("-1/0/1=1000"), QStringLiteral("-1/1/1=50")}));
    EXPECT_EQ(gDocCompra.ndNetoRealizable, 1000);
    EXPECT_EQ(gDocCompra.ndTotNeto, 1000);
    // Nobody typed this VAT: it is the 19% of 1,000 proposed when the net field was left.
    EXPECT_EQ(gDocCompra.ndIVA, 190);
    EXPECT_EQ(gDocCompra.ndTotExento, 50);
}

// Checks that accepting stores the lines before it touches the document, so a failed write leaves
// gDocCompra as it was.
TEST_F(PurchaseAmountDialogs, AFailedLineWriteIsShownAndTheDialogStaysOpen)
{
    exec(defl(), QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto = 11"));
    CargarColumnasCompra(1);
    gColumnasCompra[1].nCuentas = -1;
    LibComDetNetoyExento dlg;
    dlg.Cargar();
    // The dialog has to be shown, since isVisible is what later tells an open dialog from a closed
    // one.
    dlg.show();
    leave(dlg.TnoMonNeto[0], 1000);
    // The table is dropped after loading and typing, so the write made by Aceptar is the first
    // thing to fail.
    exec(nol(), QStringLiteral("DROP TABLE FacCompraDetalle"));
    install.messages().clear();
    QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(shown(QStringLiteral("Error gBARegCom_UpdateDetalle :"))) << boxes().toStdString();
    EXPECT_EQ(gDocCompra.ndNetoRealizable, 0) << "the document is not told of amounts not stored";
}

// Adds the account breakdown dialog, held in a pointer so that a test can close it and open it
// again over the same stored lines. The defaults open the net amount of kind 1, whose sum ends in
// gDocCompra.ndNetoRealizable.
class AccountBreakdown : public PurchaseAmountDialogs {
protected:
    std::unique_ptr<LibComMonCtas> dlg;

    // The two kinds must be set before Cargar, which loads the stored lines belonging to that
    // pair. Calling this again replaces the previous dialog, so pointers to it or to its model are
    // dead afterwards.
    void open(int16_t tipoMonto = 0, int16_t cargo = 1)
    {
        dlg = std::make_unique<LibComMonCtas>();
        dlg->mnTipoMonto = tipoMonto;
        dlg->mnTipoCargo = cargo;
        dlg->Cargar();
        dlg->show();
    }
    // Types an account and an amount into a grid row and leaves the row.
    bool typeRow(int row, const QString& cuenta, double monto)
    {
        auto* m = dlg->modelo;
        // A refused account ends the attempt here, before any amount is typed.
        if (!m->setData(m->index(row, 0), cuenta, Qt::EditRole))
            return false;
        // The result is not looked at: a refused amount shows up in acceptRow, which then returns
        // false as well.
        m->setData(m->index(row, 2), monto, Qt::EditRole);
        // Leaving the row is what writes the line, so true means the line is in the database.
        return m->acceptRow(row);
    }
    StoredRowWindow storedLineWindow();
};

// Seeded random clicks, keys and texts on the purchases account breakdown over a stored line.
TEST_F(AccountBreakdown, UnderRandomActsNeitherDiesNorGivesATrainOfBoxes)
{
    // The Chilean settings last as long as this object, so the test that follows gets the former
    // ones back.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    open();
    ASSERT_TRUE(typeRow(0, QStringLiteral("1101"), 1000));
    // Closes the dialog with one line of 1,000 stored, so each window the random run opens has a
    // row to change or delete.
    dlg->accept();
    vt::test::MonkeyWindow m;
    m.name = "LibComMonCtas";
    m.open = [this] {
        open();
        // Ownership passes to the runner. The fixture's pointer is empty afterwards, and the next
        // open() does not destroy a window the runner still holds.
        return static_cast<QDialog*>(dlg.release());
    };
    m.buttons = {QStringLiteral("CmdEliminar"), QStringLiteral("cmdCerrar"), QStringLiteral("cmdCancelar")};
    vt::test::runMonkey(install.messages(), m);
}

// Walks an amount through its limits and checks the grid's verdict, the stored line and the total
// together.
TEST_F(AccountBreakdown, AmountsOfARow)
{
    struct Case {
        double monto;
        bool written;
        double stored;
        const char* message;
    };
    // 1234.5 is rounded up to 1,235. The maximum of 999,999,999,999 is itself accepted and one
    // more is refused. A negative amount and a zero are both refused, each with its own message.
    const Case cases[] = {
        {1234.5, true, 1235, ""},
        {999999999999, true, 999999999999, ""},
        {1000000000000, false, 0, "El monto máximo de ingreso es : 999.999.999.999"},
        {-3, false, 0, "El Monto debe ser Positivo."},
        {0, false, 0, "El Monto debe ser distinto de cero."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monto);
        // Every case uses account 1101, so the line of the previous case has to go before the
        // dialog loads again.
        exec(nol(), QStringLiteral("DELETE FROM FacCompraDetalle"));
        install.messages().clear();
        open();
        EXPECT_EQ(typeRow(0, QStringLiteral("1101"), c.monto), c.written);
        const QVariant v = scalar(nol(), QStringLiteral("SELECT ndMonto FROM FacCompraDetalle WHERE nlNumItemCta = ?"),
                                  {NumItemCuenta(QStringLiteral("1101"))});
        // A refused row leaves no line, the query gives null and that counts as the expected 0.
        EXPECT_EQ(v.isNull() ? 0 : v.toDouble(), c.stored);
        if (*c.message)
            EXPECT_TRUE(shown(QString::fromUtf8(c.message))) << boxes().toStdString();
        else
            EXPECT_EQ(dlg->TnoConCta->value(), c.stored);
    }
}

// An amount typed the Chilean way through the cell's own editor, opened with F2 or by its first digit
// and left with Enter, Tab or a click, is stored as the amount fields read it, with no box.
TEST_F(AccountBreakdown, AnAmountTypedThroughTheCellEditor)
{
    // Amount texts depend on these settings: the point groups thousands, so they must be active
    // before the dialog shows or reads one.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    forEachTypedAmount([&](const TypedAmount& a, EditStart start, EditLeave leave) {
        dlg.reset(); // its editor left open by Tab is closed before the next case counts the boxes
        exec(nol(), QStringLiteral("DELETE FROM FacCompraDetalle"));
        install.messages().clear();
        open();
        auto* m = dlg->modelo;
        // The account goes in through the model, leaving the amount as the one value that passes
        // through the cell editor.
        ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("1101"), Qt::EditRole));
        typeThroughEditor(dlg->grdMonCtas, 0, 2, QString::fromLatin1(a.text), start, leave);
        EXPECT_TRUE(m->acceptRow(0)); // after Tab the line is written as the row is left
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndMonto FROM FacCompraDetalle WHERE nlNumItemCta = ?"),
                         {NumItemCuenta(QStringLiteral("1101"))})
                      .toDouble(),
                  a.amount);
        // The cell must show the amount in the program's own format, whatever way it was typed.
        EXPECT_EQ(m->index(0, 2).data().toString(), vt::locale::formatAmount(a.amount));
        EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << boxes().toStdString();
    });
}

// The breakdown over a stored line of 1.000 on account 1101, as the shared corrections drive it.
StoredRowWindow AccountBreakdown::storedLineWindow()
{
    // Reads the amount from the database and not from the grid, so a figure that is displayed but
    // was not written is noticed. It gives 0 when there is no line. The functions gathered here
    // capture the fixture, so the result may not outlive the test.
    const auto linea = [this] {
        return scalar(nol(), QStringLiteral("SELECT ndMonto FROM FacCompraDetalle WHERE nlNumItemCta = ?"),
                      {NumItemCuenta(QStringLiteral("1101"))})
            .toDouble();
    };
    StoredRowWindow w;
    // Returns to a known state: no dialog, one line of 1,000, the document's net brought up to
    // date by closing with cmdCerrar, and no boxes on record. Old lines are deleted before
    // opening, otherwise the dialog would load them and refuse 1101 as repeated.
    w.storeLine = [this] {
        dlg.reset();
        exec(nol(), QStringLiteral("DELETE FROM FacCompraDetalle"));
        open();
        ASSERT_TRUE(typeRow(0, QStringLiteral("1101"), 1000));
        dlg->cmdCerrar->click();
        dlg.reset();
        install.messages().clear();
    };
    // The fixture keeps ownership, so the pointer is good until the next open or reset.
    w.open = [this]() -> QDialog* {
        open();
        return dlg.get();
    };
    w.grid = QStringLiteral("grdMonCtas");
    w.column = 2;
    w.elsewhere = QStringLiteral("TnoSinCta");
    w.closeButton = QStringLiteral("cmdCerrar");
    w.shortcut = QKeySequence(Qt::ALT | Qt::Key_C);
    w.stored = linea;
    // Reads the live dialog, so it can be called only between open and the next reset.
    w.total = [this] { return dlg->TnoTotalMonto->value(); };
    w.document = [] { return gDocCompra.ndNetoRealizable; };
    w.boxes = [this] { return install.messages().boxTexts(); };
    w.messages = &install.messages();
    // The text expected when a figure such as "1.5" is typed: with the point as thousands
    // separator it makes no number.
    w.refusal = QStringLiteral("El Monto debe ser Numérico.");
    return w;
}

// A stored line corrected through its amount's editor is stored as shown, however the editor is left:
// in the line, the window's total, the document's net and the window opened again.
TEST_F(AccountBreakdown, AStoredLineCorrectedIsStoredWhicheverWayItIsLeft)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    // "5.000" is five thousand here, which is why the text and the number are passed side by side.
    correctStoredLine(storedLineWindow(), QStringLiteral("5.000"), 5000);
}

// Escape with the focus on the amount without account closes as "Cerrar" does: the purchase's net
// follows the lines stored.
TEST_F(AccountBreakdown, EscapeClosesAsCerrarDoes)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    escapeClosesAsItsButton(storedLineWindow(), QStringLiteral("5.000"), 5000);
}

TEST_F(AccountBreakdown, EnterInAStoredLinesAmountStoresItAndMovesOn)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    vt::test::typeThenLeave(storedLineWindow(), QStringLiteral("5.000"), 5000, vt::test::ThenBy::Enter);
}

// A figure typed over the stored line and a click on "Cerrar" with the editor still open, its release a
// moment after its press as a hand gives it, or at once: the buttons change under the press as the row is
// changed and written, and that one click still closes, the line written and the purchase's net following it.
TEST_F(AccountBreakdown, CerrarOverAnOpenEditorClosesAtTheFirstClick)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    // With 40 ms the row's changes can be processed between press and release; with 0 both arrive
    // together. The click has to close the dialog in either case.
    for (const int pausa : {40, 0}) {
        SCOPED_TRACE(pausa ? "released 40 ms after its press" : "released at once");
        const StoredRowWindow w = storedLineWindow();
        w.storeLine();
        QDialog* d = w.open();
        // Without an active window the grid cannot take the keyboard focus, and the keys below
        // would not reach it.
        QApplication::setActiveWindow(d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        ModalBoxes cajas(*w.messages);
        fromEventLoop([&] {
            dlg->grdMonCtas->setFocus();
            dlg->grdMonCtas->setCurrentIndex(dlg->modelo->index(0, 2));
            QCoreApplication::processEvents();
            realKey(Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // An ASSERT inside this lambda leaves the lambda and not the test, so the expectations
            // after it still run.
            ASSERT_TRUE(editor);
            // Selecting the old text makes the typed figure replace the stored 1.000 instead of
            // being added to it.
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("5.000"));
            if (pausa == 0) {
                realClick(dlg->cmdCerrar);
            } else {
                // The press and release go to the window and not to the button, so Qt itself finds
                // what lies under the point when each arrives. The button's centre must therefore
                // be given in the dialog's coordinates.
                const QPoint punto = dlg->cmdCerrar->mapTo(d, dlg->cmdCerrar->rect().center());
                QTest::mousePress(d->windowHandle(), Qt::LeftButton, {}, punto);
                QTest::qWait(pausa);
                QTest::mouseRelease(d->windowHandle(), Qt::LeftButton, {}, punto);
            }
            QTest::qWait(40);
        });
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(QLatin1Char('|')).toStdString();
        // The fixture still owns the closed dialog, so d can be asked whether it is visible.
        EXPECT_EQ(w.stored(), 5000);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(w.document(), 5000);
    }
}

TEST_F(AccountBreakdown, ARefusedFigureOverAStoredLineUnderARealBox)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    // The second and third arguments are the valid figure that belongs to this run, as text and as
    // the amount it must store.
    refuseOverStoredLine(storedLineWindow(), QStringLiteral("5.000"), 5000);
}

// After the refusal the line changed holds a text that makes no number, and Aceptar is put away: every
// other road out of the row refuses it again or drops it, and the line, the total, the cell shown and
// the document's net keep the stored 1.000.
TEST_F(AccountBreakdown, ARefusedFigureReachesNoFigureWhicheverWayItIsLeft)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    StoredRowWindow w = storedLineWindow();
    // The values index names above the loop, so both must keep the same order.
    enum Road { Enter, Tab, OtherRow, FrameClose, Cancel };
    const char* names[] = {"Enter with no editor open", "Tab", "a click on another row", "frame close", "Cancelar"};
    for (const Road road : {Enter, Tab, OtherRow, FrameClose, Cancel}) {
        SCOPED_TRACE(names[road]);
        // Each road starts again from the stored 1,000; what the previous one did to the row is
        // gone.
        w.storeLine();
        QDialog* d = w.open();
        QApplication::setActiveWindow(d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        auto* grid = dlg->grdMonCtas;
        const QModelIndex celda = grid->model()->index(0, 2);
        ModalBoxes cajas(*w.messages);
        fromEventLoop([&] {
            grid->setFocus();
            grid->setCurrentIndex(celda);
            QCoreApplication::processEvents();
            realKey(Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // The focus widget must be an editor inside the grid. A plain line edit elsewhere in
            // the dialog would take the keys and make the test pass or fail for the wrong reason.
            ASSERT_TRUE(editor && grid->viewport()->isAncestorOf(editor));
            editor->selectAll();
            // A point followed by one digit does not group thousands, so the text is refused on
            // Enter.
            QTest::keyClicks(editor, QStringLiteral("1.5"));
            realKey(Qt::Key_Return);
            QTest::qWait(60);
        });
        ASSERT_EQ(cajas.texts().size(), 1);
        // While the row holds the refused text, the closing button is hidden and the dialog cannot
        // be closed through it.
        EXPECT_FALSE(dlg->cmdCerrar->isVisible());
        // Cancelar asks for confirmation. The answer has to be waiting before the click, because
        // the box is raised within it.
        if (road == Cancel)
            w.messages->queueAnswer(vt::msg::Answer::Yes);
        fromEventLoop([&] {
            switch (road) {
            case Enter: realKey(Qt::Key_Return); break;
            case Tab: realKey(Qt::Key_Tab); break;
            case OtherRow: realClick(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center()); break;
            case FrameClose: d->close(); break;
            case Cancel: realClick(dlg->cmdCancelar); break;
            }
            QTest::qWait(60);
        });
        ASSERT_TRUE(d->isVisible());
        // One box from the first refusal and one from the road taken: the same refusal again, or
        // the question Cancelar asks.
        EXPECT_EQ(cajas.texts().size(), 2);
        EXPECT_EQ(w.stored(), 1000);
        EXPECT_EQ(w.total(), 1000);
        EXPECT_EQ(celda.data().toString(), QStringLiteral("1.000"));
        // The four other roads leave the row still changed. It is dropped here through Cancelar,
        // so that cmdCerrar is available for the closing step all the roads share.
        if (road != Cancel) {
            EXPECT_EQ(cajas.texts().last(), w.refusal);
            w.messages->queueAnswer(vt::msg::Answer::Yes);
            fromEventLoop([&] {
                realClick(dlg->cmdCancelar);
                QTest::qWait(60);
            });
        }
        // Opening the line already left 1,000 in the document. This impossible value makes sure
        // that the 1,000 read at the end was written by this closing.
        gDocCompra.ndNetoRealizable = -1;
        fromEventLoop([&] {
            realClick(dlg->cmdCerrar);
            QTest::qWait(60);
        });
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(w.stored(), 1000);
        EXPECT_EQ(gDocCompra.ndNetoRealizable, 1000);
    }
}

// Checks the three refusals of an account and that none of them disturbs the rows already written.
TEST_F(AccountBreakdown, AccountsOfAnotherKindOrOriginOrRepeatedAreRefused)
{
    open();
    // The dialog is open for charge kind 1. Account 2101 has kind 2 and 1190 is imported, and both
    // are answered as if they did not exist.
    EXPECT_FALSE(dlg->modelo->setData(dlg->modelo->index(0, 0), QStringLiteral("2101"), Qt::EditRole));
    EXPECT_FALSE(dlg->modelo->setData(dlg->modelo->index(0, 0), QStringLiteral("1190"), Qt::EditRole));
    EXPECT_EQ(install.messages().boxTexts(), (QStringList{QStringLiteral("La Cuenta Ingresada no existe."),
                                                          QStringLiteral("La Cuenta Ingresada no existe.")}));
    ASSERT_TRUE(typeRow(0, QStringLiteral("1101"), 10));
    // The name in the second column is filled in from the account; typeRow writes only columns 0
    // and 2.
    EXPECT_EQ(dlg->modelo->rows()[0].values[1].toString(), QStringLiteral("Mercaderías"));
    ASSERT_TRUE(typeRow(1, QStringLiteral("1102"), 20));
    install.messages().clear();
    EXPECT_FALSE(dlg->modelo->setData(dlg->modelo->index(1, 0), QStringLiteral("1101"), Qt::EditRole));
    EXPECT_TRUE(shown(QStringLiteral("La Cuenta ya se encuentra ingresada.")));
    // The refused number must not stay in the row, which keeps the account it had.
    EXPECT_EQ(dlg->modelo->rows()[1].values[0].toString(), QStringLiteral("1102"));
    // The search for repeats has to leave out the row being edited, or retyping its own account
    // would be refused.
    EXPECT_TRUE(dlg->modelo->setData(dlg->modelo->index(1, 0), QStringLiteral("1102"), Qt::EditRole))
        << "a row may keep its own account";
    EXPECT_EQ(dlg->TnoConCta->value(), 30);
}

// A line the database refuses to delete stays in the grid and in the total handed back.
TEST_F(AccountBreakdown, ALineThatCannotBeDeletedStays)
{
    open();
    ASSERT_TRUE(typeRow(0, QStringLiteral("1101"), 100));
    ASSERT_TRUE(typeRow(1, QStringLiteral("1102"), 20));
    // The trigger makes SQLite abort every delete on the table with the text 'bloqueado', so the
    // failure comes from the database while reading and inserting still work.
    exec(nol(), QStringLiteral("CREATE TRIGGER NoBorrar BEFORE DELETE ON FacCompraDetalle "
                               "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    // CmdEliminar acts on the current row, so the row to delete is chosen first.
    dlg->grdMonCtas->setCurrentIndex(dlg->modelo->index(0, 2));
    install.messages().clear();
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::mouseClick(dlg->CmdEliminar, Qt::LeftButton);
    EXPECT_TRUE(boxes().contains(QStringLiteral("bloqueado"))) << boxes().toStdString();
    EXPECT_EQ(dlg->modelo->rows()[0].values[0].toString(), QStringLiteral("1101"));
    // 100 + 20: the amount of the row that could not be deleted still counts.
    EXPECT_EQ(dlg->TnoConCta->value(), 120);

    // The same steps without the trigger must succeed, which shows that the failed attempt left
    // the row usable. The total falls from 120 to 20.
    exec(nol(), QStringLiteral("DROP TRIGGER NoBorrar"));
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    dlg->grdMonCtas->setCurrentIndex(dlg->modelo->index(0, 2));
    QTest::mouseClick(dlg->CmdEliminar, Qt::LeftButton);
    EXPECT_EQ(dlg->TnoConCta->value(), 20);
    EXPECT_EQ(lines(gDocCompra.nlNumItem).size(), 1);
}

// The part without account has no grid row. It is stored as a line under account -1 when the
// dialog closes, whether through the button or through close().
TEST_F(AccountBreakdown, ClosingWritesOrDeletesThePartWithoutAccount)
{
    // Amount type 1 with charge kind 2, whose sum is handed back in ndExenActFijo. Account 2101
    // has that charge kind.
    open(1, 2);
    ASSERT_TRUE(typeRow(0, QStringLiteral("2101"), 100));
    dlg->TnoSinCta->setValue(40);
    QTest::mouseClick(dlg->cmdCerrar, Qt::LeftButton);
    EXPECT_EQ(lines(gDocCompra.nlNumItem).join(QLatin1Char(' ')),
              QStringLiteral("-1/1/2=40 %1/1/2=100").arg(NumItemCuenta(QStringLiteral("2101"))));
    // 40 without account plus the 100 of account 2101.
    EXPECT_EQ(gDocCompra.ndExenActFijo, 140);

    open(1, 2);
    EXPECT_EQ(dlg->TnoSinCta->value(), 40);
    // A zero must remove the line and not store it with no amount: one line remains and the
    // document falls from 140 to 100.
    dlg->TnoSinCta->setValue(0);
    dlg->close();
    EXPECT_EQ(lines(gDocCompra.nlNumItem).size(), 1);
    EXPECT_EQ(gDocCompra.ndExenActFijo, 100);
}

// LibVtaMonCtas, opened by name with the opener's values: the accounts of the opener's origin,
// the amount without account loaded and kept, nothing handed back for a kind outside 1 to 4.
TEST_F(AccountBreakdown, SalesNamedBreakdownByTheOpenersOrigin)
{
    // Registers the windows by name; the calls through routines().windows below depend on it.
    vt::books::registerPurchasesWindows();
    exec(nol(),
         QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, nbTipoMonto, nbTipoCta, "
                        "ndMonto) VALUES (?, -1, 0, 1, 250)"),
         {gDocCompra.nlNumItem});
    // These values must be in place before the window is opened, since it takes its origin and
    // kinds from them. Origin 2 is what lets the imported account 1190 in.
    vt::session::dialogProperties(QStringLiteral("LibVtaMonCtas")) = {
        {QStringLiteral("mnOrigen"), 2}, {QStringLiteral("mnTipoMonto"), 0}, {QStringLiteral("mnTipoCargo"), 1}};
    // The expectations inside the handler run only if the window opens. Counting the openings
    // keeps the test from passing when it does not.
    int abiertos = 0;
    install.messages().onModal([&](QDialog& d) {
        ++abiertos;
        // A cast to a reference throws if another class of window opens, so the handler cannot go
        // on with the wrong one.
        auto& w = dynamic_cast<LibComMonCtas&>(d);
        EXPECT_EQ(w.objectName(), QStringLiteral("LibVtaMonCtas"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Detalle Monto Neto por Realizable "));
        EXPECT_EQ(w.TnoSinCta->value(), 250);
        auto* m = w.modelo;
        // An imported account, for the opener's origin 2.
        EXPECT_TRUE(m->setData(m->index(0, 0), QStringLiteral("1190"), Qt::EditRole));
        m->setData(m->index(0, 2), 100, Qt::EditRole);
        EXPECT_TRUE(m->acceptRow(0));
        w.close();
    });
    vt::session::routines().windows[QStringLiteral("LibVtaMonCtas")]();
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(lines(gDocCompra.nlNumItem).join(QLatin1Char(' ')),
              QStringLiteral("-1/0/1=250 %1/0/1=100").arg(NumItemCuenta(QStringLiteral("1190"))));
    // The 250 loaded without account plus the 100 typed on 1190.
    EXPECT_EQ(gDocCompra.ndNetoRealizable, 350);

    // Charge kind 0 has no name, so the title ends after "por ". It has no field in the document
    // either, so the 7 set next must still be there after closing.
    vt::session::dialogProperties(QStringLiteral("LibVtaMonCtas"))[QStringLiteral("mnTipoCargo")] = 0;
    gDocCompra.ndNetoRealizable = 7;
    install.messages().onModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalle Monto Neto por "));
        d.close();
    });
    vt::session::routines().windows[QStringLiteral("LibVtaMonCtas")]();
    // Removes the handler so that it does not close a dialog opened later.
    install.messages().onModal({});
    EXPECT_EQ(gDocCompra.ndNetoRealizable, 7);
}

// Follows the switch between withholding all the VAT and part of it, first as the fields are left
// and then at Aceptar when both amounts are filled in.
TEST_F(PurchaseAmountDialogs, WithheldVatTotalAndPartial)
{
    gDocCompra.ndIVA = 1000;
    gDocCompra.ndIVAIrrecuperable = 0;
    gDocCompra.ndTotOtrosImpto = 0;
    gDocCompra.ndIvaRetTot = gDocCompra.ndIvaRetPar = 0;
    // A value that no step below would produce, so that Cancel can be seen to leave it alone.
    gDocCompra.ndTotIvaRetenido = 7;
    LibComDetIvaRet dlg;
    dlg.Cargar();
    EXPECT_TRUE(dlg.OptIva[0]->isChecked());
    // With nothing withheld so far, the dialog opens on the total option and proposes the whole
    // VAT of 1,000, with the partial field closed.
    EXPECT_EQ(dlg.TnoIvaRet[0]->value(), 1000);
    EXPECT_FALSE(dlg.TnoIvaRet[1]->isEnabled());
    EXPECT_EQ(dlg.TnoIvaRet[2]->value(), 1000);

    // 600 is less than the whole VAT, so it is no longer a total: the option moves to partial and
    // the total field is emptied.
    leave(dlg.TnoIvaRet[0], 600);
    EXPECT_TRUE(shown(QStringLiteral("Si modifica el monto del IVA Total Retenido por un monto menor")));
    EXPECT_TRUE(dlg.OptIva[1]->isChecked());
    EXPECT_EQ(dlg.TnoIvaRet[0]->value(), 0);
    leave(dlg.TnoIvaRet[1], 300);
    EXPECT_EQ(dlg.TnoIvaRet[2]->value(), 300);
    // 1,000 equals the whole VAT, which makes it a total again; reaching the VAT is enough, it
    // need not be exceeded.
    leave(dlg.TnoIvaRet[1], 1000);
    EXPECT_TRUE(shown(QStringLiteral("Si modifica el monto del IVA Parcial Retenido por un monto mayor")));
    EXPECT_TRUE(dlg.OptIva[0]->isChecked());
    EXPECT_EQ(dlg.TnoIvaRet[0]->value(), 1000);
    // More than the VAT cannot be withheld, so 1,200 goes back to 1,000.
    leave(dlg.TnoIvaRet[0], 1200);
    EXPECT_EQ(dlg.TnoIvaRet[0]->value(), 1000);

    QTest::mouseClick(dlg.cmdCancelar, Qt::LeftButton);
    EXPECT_EQ(gDocCompra.ndTotIvaRetenido, 7) << "Cancel writes nothing";

    // In this entry mode both amounts may stand together, and what is limited is their sum.
    gSesionLibros.nTipoIngreso = 1;
    LibComDetIvaRet tot;
    tot.Cargar();
    // 800 + 300 = 1,100 is over the VAT of 1,000 and is refused. With 200 the sum is exactly 1,000
    // and is accepted, so the limit itself is allowed.
    tot.TnoIvaRet[0]->setValue(800);
    tot.TnoIvaRet[1]->setValue(300);
    install.messages().clear();
    QTest::mouseClick(tot.cmdAceptar, Qt::LeftButton);
    EXPECT_TRUE(shown(QStringLiteral("El total a ingresar por IVA Retenido no debe ser superior al monto de IVA "
                                     "ingresado.1.000")));
    tot.TnoIvaRet[1]->setValue(200);
    QTest::mouseClick(tot.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(gDocCompra.ndTotIvaRetenido, 1000);
    EXPECT_EQ(gDocCompra.ndIvaRetPar, 200);
}

// The amount dialogs open with the focus in a field showing "0": one click into it, anywhere, and the
// typed amount replaces the "0", grouped or not, with no box.
TEST_F(PurchaseAmountDialogs, TheFieldADialogOpensInTakesTheTypedAmountAtTheFirstClick)
{
    // How to build a dialog and find the field it should open in. Both are functions, because each
    // combination below needs a new dialog.
    struct Opening {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        std::function<TextNumero*(QDialog&)> field;
        bool vat = false; // leaving the field proposes its VAT
    };
    // Gives back a function and not a dialog, so the dialog is loaded inside the loop, after the
    // document has been reset. The kind is set before Cargar because it decides the opening field:
    // 0 for the net, 1 for the exempt amount.
    const auto classification = [](bool totalized, int16_t kind) {
        return [=]() -> std::unique_ptr<QDialog> {
            auto d = totalized ? std::make_unique<LibComDetNetoyExentoTot>() : std::make_unique<LibComDetNetoyExento>();
            d->mTipoAfeExe = kind;
            d->Cargar();
            return d;
        };
    };
    const auto net = [](QDialog& d) { return static_cast<LibComDetNetoyExento&>(d).TnoMonNeto[0]; };
    const Opening openings[] = {
        {"the net's arrow", classification(false, 0), net, true},
        {"the exempt amount's arrow", classification(false, 1),
         [](QDialog& d) { return static_cast<LibComDetNetoyExento&>(d).TnoMonExen[0]; }},
        {"totalized", classification(true, 0), net, true},
        {"advances",
         [] {
             auto d = std::make_unique<LibComDetAnticipos>();
             d->Cargar();
             return std::unique_ptr<QDialog>(std::move(d));
         },
         [](QDialog& d) { return static_cast<LibComDetAnticipos&>(d).TnoMonAnt[0]; }},
    };
    // The same amount style is tried bare and with its thousands grouped, since both must be read
    // as whole numbers.
    const std::pair<const char*, double> typings[] = {{"1000000", 1000000}, {"1.500.000", 1500000}};
    for (const Opening& o : openings)
        for (const auto& [typed, amount] : typings)
            for (const bool middle : {false, true}) {
                SCOPED_TRACE(std::string(o.name) + " / " + typed + (middle ? " / middle" : " / left"));
                // The fields show what the document holds, so these must be zero for each dialog
                // to open with "0".
                gDocCompra.ndNetoRealizable = gDocCompra.ndExenRealizable = 0;
                gDocCompra.nd12Harina = gDocCompra.nd4Carne = gDocCompra.ndTotAnticipos = 0;
                const std::unique_ptr<QDialog> d = o.open();
                TextNumero* field = o.field(*d);
                d->show();
                QApplication::setActiveWindow(d.get());
                ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
                ASSERT_TRUE(field->hasFocus()) << "the dialog opens in the field";
                ASSERT_EQ(field->text(), QStringLiteral("0"));
                install.messages().clear();
                // Four pixels from the left falls at the edge of the field and half its width well
                // away from the figure's start. Wherever the click lands, the "0" must be replaced
                // and not added to.
                QTest::mouseClick(field, Qt::LeftButton, {},
                                  QPoint(middle ? field->width() / 2 : 4, field->height() / 2));
                QTest::keyClicks(field, QString::fromLatin1(typed));
                // Tab leaves the field, which is when the figure is settled and the VAT proposed.
                QTest::keyClick(field, Qt::Key_Tab);
                EXPECT_EQ(field->value(), amount);
                EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << boxes().toStdString();
                // One picture per dialog is enough, so it is taken for a single combination.
                if (middle && amount == 1500000)
                    vt::test::snapshot(*d, QString::fromLatin1(d->objectName().toLatin1() + "-" + o.name));
                // 1,000,000 gives 190,000 and 1,500,000 gives 285,000.
                if (o.vat)
                    EXPECT_EQ(static_cast<LibComDetNetoyExento&>(*d).TnoMonIva[0]->value(), amount * 0.19) << "its VAT";
                d->close();
            }
}

// A refused figure typed over a stored one, then "Aceptar" at once: one box, the window stays with
// the figure stored as it was; the next click closes it with the 0 the field then shows.
TEST_F(PurchaseAmountDialogs, ARefusedFigureStopsAceptarOnceAndKeepsTheStoredFigure)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    // The steps that differ between the dialogs under test: how to build one, where to type, what
    // to press and which figure of the document to read.
    struct Entry {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        std::function<TextNumero*(QDialog&)> field;
        std::function<QPushButton*(QDialog&)> aceptar;
        std::function<double()> stored;
        const char* note = ""; // what the window says of the 0 accepted at the next click
    };
    const auto classification = [](int16_t kind) {
        return [=]() -> std::unique_ptr<QDialog> {
            auto d = std::make_unique<LibComDetNetoyExento>();
            d->mTipoAfeExe = kind;
            d->Cargar();
            return d;
        };
    };
    const auto aceptarClase = [](QDialog& d) { return static_cast<LibComDetNetoyExento&>(d).cmdAceptar; };
    const Entry entries[] = {
        {"net", classification(0), [](QDialog& d) { return static_cast<LibComDetNetoyExento&>(d).TnoMonNeto[0]; },
         aceptarClase, [] { return gDocCompra.ndNetoRealizable; },
         "El monto Afecto ha sido modificado por lo tanto se recalculara el monto de IVA."},
        {"exempt", classification(1), [](QDialog& d) { return static_cast<LibComDetNetoyExento&>(d).TnoMonExen[0]; },
         aceptarClase, [] { return gDocCompra.ndExenRealizable; }},
        {"advances",
         [] {
             auto d = std::make_unique<LibComDetAnticipos>();
             d->Cargar();
             return std::unique_ptr<QDialog>(std::move(d));
         },
         [](QDialog& d) { return static_cast<LibComDetAnticipos&>(d).TnoMonAnt[0]; },
         [](QDialog& d) { return static_cast<LibComDetAnticipos&>(d).cmdAceptar; },
         [] { return gDocCompra.ndTotAnticipos; }},
    };
    // Types over the whole field and presses Aceptar with no other step between, so the refusal
    // and the click meet in the same act. A failed ASSERT leaves only this lambda, so the caller
    // checks the result for itself.
    const auto typeAndAccept = [](QDialog& d, TextNumero* field, QPushButton* aceptar, const QString& typed) {
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::mouseClick(aceptar, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    for (const Entry& e : entries)
        for (const char* typed : {"150.00", "1.5"}) {
            SCOPED_TRACE(std::string(e.name) + ", " + typed);
            // The first dialog of each round must start from zero, as the previous round may have
            // stopped early.
            gDocCompra.ndNetoRealizable = gDocCompra.ndExenRealizable = gDocCompra.ndTotAnticipos = 0;
            {
                // This first dialog stores a valid 150,000 and is destroyed at the end of the
                // block, so the second one loads its figure from the document.
                const std::unique_ptr<QDialog> d = e.open();
                typeAndAccept(*d, e.field(*d), e.aceptar(*d), QStringLiteral("150.000"));
                ASSERT_FALSE(d->isVisible()) << boxes().toStdString();
                ASSERT_EQ(e.stored(), 150000);
            }
            install.messages().clear();
            const std::unique_ptr<QDialog> d = e.open();
            ASSERT_EQ(e.field(*d)->value(), 150000);
            typeAndAccept(*d, e.field(*d), e.aceptar(*d), QString::fromLatin1(typed));
            // In "150.00" and "1.5" the point is not followed by three digits, so neither is a
            // number. Leaving the field and pressing Aceptar must not each complain: one box in
            // all.
            EXPECT_EQ(install.messages().boxTexts().size(), 1) << boxes().toStdString();
            EXPECT_TRUE(d->isVisible()) << "Aceptar went through";
            EXPECT_EQ(e.stored(), 150000);
            // After the refusal the field shows 0, which is a valid amount, so this click stores
            // it and closes.
            QTest::mouseClick(e.aceptar(*d), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_FALSE(d->isVisible()) << "the next click";
            EXPECT_EQ(e.stored(), 0);
            // For the net, going from 150,000 to 0 also brings the notice that the VAT is
            // recalculated, so the count is 1 + 1 = 2. The other two entries stay at 1.
            EXPECT_EQ(install.messages().boxTexts().size(), *e.note ? 2 : 1) << boxes().toStdString();
            if (*e.note) {
                EXPECT_EQ(install.messages().boxTexts().last(), QString::fromUtf8(e.note));
            }
        }
}

// Cancel must leave the document alone and Aceptar must write the changed advance together with
// the new total.
TEST_F(PurchaseAmountDialogs, Advances)
{
    gDocCompra.nd12Harina = 5;
    gDocCompra.nd4Carne = 0;
    gDocCompra.ndTotAnticipos = 5;
    LibComDetAnticipos dlg;
    dlg.Cargar();
    EXPECT_EQ(dlg.TnoMonAnt[2]->value(), 5);
    dlg.TnoMonAnt[1]->setValue(7);
    QTest::mouseClick(dlg.cmdCancelar, Qt::LeftButton);
    EXPECT_EQ(gDocCompra.nd4Carne, 0);
    // A new dialog is loaded from the unchanged document, so the 7 dropped by Cancel is not
    // carried over.
    LibComDetAnticipos otra;
    otra.Cargar();
    otra.TnoMonAnt[1]->setValue(7);
    QTest::mouseClick(otra.cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(gDocCompra.nd4Carne, 7);
    // The 5 already in nd12Harina plus the 7 typed for nd4Carne: advances that were not touched
    // still count.
    EXPECT_EQ(gDocCompra.ndTotAnticipos, 12);
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// Prepares the dialog of other taxes: its columns enabled, a document of kind 0 and a net of 500,
// which acts as the ceiling in the test of the imputable total.
class OtherTaxes : public PurchaseAmountDialogs {
protected:
    void SetUp() override
    {
        PurchaseAmountDialogs::SetUp();
        gIdContribuyente = 7;
        gIdProducto = 2;
        // The base SetUp has already created this branch's rows; before that the update would find
        // nothing to change. The reload that follows brings the new settings into gColumnasCompra.
        exec(defl(), QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto IN "
                                    "(41, 42, 44, 45, 46, 48)"));
        CargarColumnasCompra(1);
        gDocCompra.nbTipoDoc = 0;
        gDocCompra.ndTotNeto = 500;
    }
};

// Checks which fields the period brings in and how the document's total is made up in each
// variant.
TEST_F(OtherTaxes, PeriodVariants)
{
    // What the period should bring: the base fields, the sugar field, and the question about last
    // year's income.
    struct Case {
        int year, month;
        bool bases, azucar, asked;
    };
    // The base fields and the question are absent in January 2011 and present in February. By
    // October 2014 the sugar field has been added and the question is gone.
    const Case cases[] = {{2011, 1, false, false, false}, {2011, 2, true, false, true}, {2014, 10, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        setPeriod(c.year, c.month);
        install.messages().clear();
        install.messages().queueAnswer(vt::msg::Answer::Yes);
        // This 11 enters the total only in the variant with the sugar field. The 3 set after it
        // must come out unchanged in all three variants.
        gDocCompra.ndvariable753 = 11;
        gDocCompra.ndvariable754 = 3;
        LibComDetImptos dlg;
        dlg.Cargar();
        // A child widget counts as visible only while its window is shown.
        dlg.show();
        EXPECT_EQ(dlg.tnoMonto[1]->isVisible(), c.bases);
        EXPECT_EQ(dlg.TnoImptoImp[8]->isVisible(), c.azucar);
        EXPECT_EQ(shown(QStringLiteral("¿Los ingresos anuales del año anterior del giro son Superior a ")), c.asked)
            << boxes().toStdString();
        if (c.bases) {
            // With base fields the specific tax is their sum, 1000 - 1200 = -200, so it may be
            // negative. Without them the 40 is typed directly.
            dlg.tnoMonto[1]->setValue(1000);
            dlg.tnoMonto[2]->setValue(-1200);
        } else {
            dlg.TnoImptoImp[0]->setValue(40);
        }
        dlg.TnoImptoPag[3]->setValue(100);
        // Kept below the 100 paid in the same row, because a larger imputable amount would stop
        // Aceptar.
        dlg.TnoImptoImp[3]->setValue(60);
        QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        const double especifico = c.bases ? -200 : 40;
        EXPECT_EQ(gDocCompra.ndImpto_c127, especifico);
        // January 2011 gives 100 + 40 = 140, February 100 - 200 = -100 and October 2014 100 - 200
        // + 11 = -89. The beverage row enters with the 100 paid and not with its imputable 60.
        EXPECT_EQ(gDocCompra.ndTotOtrosImpto, 100 + especifico + (c.azucar ? 11 : 0));
        EXPECT_EQ(gDocCompra.ndvariable754, 3) << "untouched, or written back as it stood";
    }
}

TEST_F(OtherTaxes, ImputableBeverageTaxCannotExceedItsPaidTax)
{
    setPeriod(2010, 12);
    LibComDetImptos dlg;
    dlg.Cargar();
    dlg.TnoImptoPag[3]->setValue(100);
    dlg.TnoImptoImp[3]->setValue(150);
    // Taken before the click, so the check holds whatever the stored document contained.
    const double antes = gDocCompra.ndImpto_c575;
    QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
    EXPECT_TRUE(shown(QStringLiteral("Por concepto de : Piscos, Licores, Whisky y Aguardiente, el monto total del ILA "
                                     "Imputable, NO puede ser MAYOR que el monto total del ILA Pagado.")));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(gDocCompra.ndImpto_c575, antes);
}

// The ceiling is the 500 of net set by the fixture. 400 fits, then 300 would make 700, so the
// second field is cut to the 100 still free. Document kind 2 has no such ceiling and keeps the 300
// without a message.
TEST_F(OtherTaxes, ImputableTotalIsCappedAtTheNetOfAnInvoice)
{
    setPeriod(2010, 12);
    for (int16_t tipo : {0, 2}) {
        SCOPED_TRACE(tipo);
        gDocCompra.nbTipoDoc = tipo;
        install.messages().clear();
        LibComDetImptos dlg;
        dlg.Cargar();
        leave(dlg.TnoImptoImp[0], 400);
        leave(dlg.TnoImptoImp[2], 300);
        EXPECT_EQ(dlg.TnoImptoImp[2]->value(), tipo == 0 ? 100 : 300);
        EXPECT_EQ(shown(QStringLiteral("El Total de Otros Impuestos Imputables no puede superar el monto afecto")),
                  tipo == 0);
    }
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// Each dialog laid out at its natural size: no field narrower than an amount needs.
TEST_F(OtherTaxes, DialogsRenderReadably)
{
    setPeriod(2021, 10);
    LibComDetNetoyExento netos;
    netos.Cargar();
    LibComMonCtas cuentas;
    cuentas.Cargar();
    LibComDetIvaRet retenido;
    retenido.Cargar();
    LibComDetAnticipos anticipos;
    anticipos.Cargar();
    LibComDetImptos impuestos;
    impuestos.Cargar();
    // The element type is written out because the five addresses are of different classes and none
    // could be deduced.
    for (QDialog* d : std::initializer_list<QDialog*>{&netos, &cuentas, &retenido, &anticipos, &impuestos}) {
        d->show();
        d->adjustSize();
        vt::test::snapshot(*d, d->objectName());
        for (TextNumero* f : d->findChildren<TextNumero*>()) {
            // Hidden fields are skipped, as the layout gives them no width of their own.
            if (f->isVisible()) {
                EXPECT_GE(f->width(), 120) << d->objectName().toStdString() << " " << f->objectName().toStdString();
            }
        }
    }
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// In the totalized dialog a net stands for several documents, so Aceptar asks how many. The
// refusal must come before anything reaches the document.
TEST_F(PurchaseAmountDialogs, TotalizedAmountsNeedTheirDocumentCount)
{
    exec(defl(), QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto IN (11, "
                                "21)"));
    CargarColumnasCompra(1);
    // Both amounts are kept in lines without account, which is how they can be read back at the
    // end.
    gColumnasCompra[1].nCuentas = gColumnasCompra[6].nCuentas = -1;
    // The kind is set before loading, since it decides which fields are open to typing.
    gDocCompra.nbTipoDoc = 9;
    LibComDetNetoyExentoTot dlg;
    dlg.Cargar();
    dlg.show();
    EXPECT_TRUE(dlg.TnoMonExen[0]->isEnabled()) << "a start-up invoice keeps its exempt amounts when totalized";
    EXPECT_TRUE(dlg.TnoMonIvaIrre[0]->isEnabled());
    leave(dlg.TnoMonNeto[0], 1000);
    // The exempt amount is entered without a count on purpose: once the net has its count, Aceptar
    // must not ask for another.
    dlg.TnoMonExen[0]->setValue(40);
    QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
    EXPECT_TRUE(shown(QStringLiteral("Debe ingresar la cantidad de documentos para el ítem con valores en neto o "
                                     "afecto")));
    EXPECT_TRUE(dlg.isVisible());
    // Still zero after the refused click, so nothing was handed back halfway.
    EXPECT_EQ(gDocCompra.ndNetoRealizable, 0);
    dlg.TnoMonCantidad[0]->setValue(3);
    QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(gDocCompra.ndNetoRealizable, 1000);
    EXPECT_EQ(gDocCompra.ndCantNetoRealizable, 3);
    EXPECT_EQ(gDocCompra.ndCantExenRealizable, 0) << "exempt amounts need no count";
    EXPECT_EQ(lines(gDocCompra.nlNumItem), (QStringList{QStringLiteral("-1/0/1=1000"), QStringLiteral("-1/1/1=40")}));
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// Follows a written row whose account is emptied: the change is taken into the row but cannot be
// stored, and Escape puts the stored values back.
TEST_F(AccountBreakdown, AClearedAccountLeavesARowThatCannotBeWrittenAndEscTakesItBack)
{
    open();
    ASSERT_TRUE(typeRow(0, QStringLiteral("1101"), 10));
    install.messages().clear();
    auto* m = dlg->modelo;
    // Accepted in spite of the message: the cell is really emptied, and the amount goes to 0 with
    // it.
    EXPECT_TRUE(m->setData(m->index(0, 0), QString(), Qt::EditRole));
    EXPECT_TRUE(shown(QStringLiteral("Debe ingresar número de cuenta.")));
    EXPECT_EQ(m->rows()[0].values[2].toDouble(), 0);
    EXPECT_FALSE(m->acceptRow(0));
    EXPECT_TRUE(shown(QStringLiteral("Se debe completar ingreso de cuenta asociada.")));

    // Escape asks before dropping the changes, so the answer is queued ahead of the key.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    dlg->grdMonCtas->setCurrentIndex(m->index(0, 2));
    QTest::keyClick(dlg->grdMonCtas, Qt::Key_Escape);
    EXPECT_TRUE(shown(QStringLiteral("¿Está seguro de abortar el ingreso")));
    // Both values return, although the account was cleared by hand and the amount by the dialog.
    EXPECT_EQ(m->rows()[0].values[0].toString(), QStringLiteral("1101"));
    EXPECT_EQ(m->rows()[0].values[2].toDouble(), 10);
}

} // namespace
// Sends the keys to the grid itself with no editor open, to see which of them are refused before
// an edit can begin.
TEST_F(AccountBreakdown, KeysThatWouldStartAnEditInTheGrid)
{
    open();
    auto* grid = dlg->grdMonCtas;
    auto* m = dlg->modelo;
    // The checks on the focus widget need an active window.
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    grid->setFocus();
    // An amount before its account: refused with its message, the cursor to the account.
    grid->setCurrentIndex(m->index(0, 2));
    QTest::keyClick(grid, Qt::Key_5);
    EXPECT_TRUE(shown(QStringLiteral("Debe ingresar el Numero de Cuenta antes del Monto")));
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_EQ(QApplication::focusWidget(), grid) << "no cell editor opened";

    // With its account in place, the row can now take an amount, and the keys below are judged on
    // their own.
    ASSERT_TRUE(typeRow(0, QStringLiteral("1101"), 10));
    install.messages().clear();
    grid->setCurrentIndex(m->index(0, 2));
    QTest::keyClick(grid, Qt::Key_Period); // never starts an edit
    QTest::keyClick(grid, Qt::Key_A);      // not a digit: refused with its message
    // Exactly one message for two keys: the point is ignored in silence and the letter is the one
    // that is answered.
    EXPECT_EQ(install.messages().boxTexts(), QStringList{QStringLiteral("El ingreso debe ser numérico")});
    EXPECT_EQ(QApplication::focusWidget(), grid) << "no cell editor opened";

    // Enter on the amount moves on to the part without account.
    QTest::keyClick(grid, Qt::Key_Return);
    // A disabled field cannot take the focus, so either state is accepted.
    EXPECT_TRUE(dlg->TnoSinCta->hasFocus() || !dlg->TnoSinCta->isEnabled());
}

} // namespace vt::test

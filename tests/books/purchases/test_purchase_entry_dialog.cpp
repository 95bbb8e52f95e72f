// The purchase entry dialog offscreen: its transaction, its checks around the save and the
// amount rules of its fields, with scripted answers.

#include "books/purchases/ComprasStore.h"
#include "books/purchases/ui/LibComDet.h"
#include "books/purchases/ui/LibComDetNetoyExento.h"
#include "books/store/BooksTemplates.h"
#include "books/store/DefinitionsDb.h"
#include "books/store/Referencias.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "session/UserSession.h"
#include "tests/books/purchases/PurchasesFixture.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Monkey.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TabChain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vt::test {
namespace {

// Drives the entry dialog through its own widgets against the fixture's books and compares the
// boxes it raises, the figures it shows and the rows it writes. A test sets the session globals,
// calls open(), types through the helpers and then reads messages() or the tables. The dialog
// takes its record number and mode from globals, so these must be set before it is built. Answers
// and modal hooks go to the shared message recorder before the act that raises the box. The dialog
// works inside a transaction of its own, so rows read while it is open may still be rolled back.
class PurchaseEntryDialog : public PurchasesFixture {
protected:
    // Owned by the fixture and replaced by open(). The new dialog is built before the assignment
    // destroys the old one, so a test that opens several closes or resets the earlier one first.
    std::unique_ptr<LibComDet> dlg;

    void SetUp() override
    {
        // The inherited set-up runs first, because the lines below use folder and nol(), which
        // this class does not define.
        PurchasesFixture::SetUp();
        gSesionLibros.nlNumItemSuc = 1;
        // Globals outlive a test: the totalized entry test leaves 1 here, and without this line
        // the next test would start in that mode.
        gSesionLibros.nTipoIngreso = 0;
        // The rate is a percentage: 19 turns a net of 1000 into a VAT of 190, the figure many
        // tests expect.
        gTasaIva = 19;
        const QString path = folder + QStringLiteral("/DefL2021.mdb");
        // A fatal failure in SetUp makes the test body be skipped, so no test runs on missing
        // definitions.
        ASSERT_TRUE(books::layout::createDefinitionsDatabase(path, books::layout::Generation::Current));
        vt::db::Error err;
        ASSERT_TRUE(books::booksAliasManager().openAlias(path, QStringLiteral("DefL"), err, true));
        // Several tests switch codes on with an UPDATE of ParamCompra, which touches existing rows
        // only, so the definitions of branch 1 are made here.
        CrearSucursalDef(books::aliasDatabase(QStringLiteral("DefL")), 1, 1);
        // The same RUT and name that typeHeader() types, so a header typed by it agrees with the
        // stored person.
        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Proveedor Uno')"));
    }

    // Builds, loads and shows the dialog on a purchase tab (30 national, 31 import). Item 0 means
    // a new document; another number loads that stored row.
    LibComDet& open(int16_t tab, int32_t item = 0)
    {
        // Must come before the constructor and Cargar(): the record number reaches the dialog
        // through this global and not as an argument.
        gIdRegistro = item;
        dlg = std::make_unique<LibComDet>(tab);
        // EXPECT and not ASSERT, because the fatal macro needs a function returning void. A failed
        // load is reported and the test goes on.
        EXPECT_TRUE(dlg->Cargar());
        dlg->show();
        return *dlg;
    }

    // A type that is not offered gives findData() = -1, and index -1 clears the selection without
    // an error. A test on an optional type checks findData() first, as OkAfterASaveCommits does
    // for type 8.
    void selectType(int16_t tipo) { dlg->cmbTipDoc->setCurrentIndex(dlg->cmbTipDoc->findData(tipo)); }

    // A national document typed in: type, number, supplier.
    void typeHeader(int16_t tipo, const QString& numero)
    {
        // The type goes first: an accepted change of type empties the document number, so a number
        // set earlier could be lost.
        selectType(tipo);
        dlg->TnoNumDoc->setText(numero);
        dlg->TrtRutProv->setValue(QStringLiteral("111111111"));
        dlg->tglRazSoc->setText(QStringLiteral("Proveedor Uno"));
    }

    // Leaves an amount field after typing into it, as the user does.
    void leave(int index, double value)
    {
        // Positions in the array as the tests use them: 0 affected amount, 1 exempt, 2 VAT, 3
        // irrecoverable VAT, 7 document total.
        TextNumero* f = dlg->TnoMonTotal[static_cast<size_t>(index)];
        f->setValue(value);
        // setValue() alone does not count as leaving the field. The event is sent by hand so that
        // the field's rules run whether or not the window is active, and the pending events are
        // then handled before the caller looks at the figures.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f, &out);
        QCoreApplication::processEvents();
    }

    void setDate(const QDate& d)
    {
        // Year and month are found by their item data, the day is typed as text padded to two
        // digits: the 1st of July 2021 gives 2021, 7 and "01".
        dlg->cmbAno->setCurrentIndex(dlg->cmbAno->findData(d.year()));
        dlg->cmbMes->setCurrentIndex(dlg->cmbMes->findData(d.month()));
        dlg->cmbDia->setEditText(QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')));
    }

    // The affected amount's classification: a net of expenses typed there and accepted.
    void classifyExpenses(double neto)
    {
        // The hook is set before Navegar is emitted, because the emit runs the whole
        // classification dialog and comes back once it has closed.
        install.messages().onModal([neto](QDialog& d) {
            // The cast to a reference throws if some other dialog opens, so the test fails there
            // and does not type into the wrong window.
            auto& montos = dynamic_cast<LibComDetNetoyExento&>(d);
            montos.TnoMonNeto[2]->setValue(neto);
            // The amount has to be left for the classification to work out its VAT; the click on
            // Aceptar comes after that.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(montos.TnoMonNeto[2], &out);
            QTest::mouseClick(montos.cmdAceptar, Qt::LeftButton);
        });
        emit dlg->TnoMonTotal[0]->Navegar();
        // An empty hook takes the scripted one out, so a later dialog in the same test does not
        // get this amount typed into it.
        install.messages().onModal({});
    }

    // The affected amount's classification, its net of expenses typed key by key; then `cierra`
    // closes the dialog (Enter, a click on Aceptar...).
    void typeExpensesNet(const QString& texto, const std::function<void(LibComDetNetoyExento&, TextNumero*)>& cierra)
    {
        // The hook captures the parameters by reference. It is therefore valid during this call
        // only and is removed before the function returns.
        install.messages().onModal([&](QDialog& d) {
            auto& montos = dynamic_cast<LibComDetNetoyExento&>(d);
            d.show();
            d.activateWindow();
            TextNumero* neto = montos.TnoMonNeto[2];
            neto->setFocus();
            // Selects the stored figure so that the typed text replaces it; without this the keys
            // would be added to what the field already holds.
            QTest::keyClick(neto, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(neto, texto);
            cierra(montos, neto);
        });
        emit dlg->TnoMonTotal[0]->Navegar();
        install.messages().onModal({});
    }

    // The books as one text. Taken before and after an entry, two equal texts show that nothing
    // the dialog wrote was left behind.
    std::string snapshot() { return contentsOf(nol()); }
    // The cast lets a const helper reach the recorder, from which it only reads the texts.
    QStringList messages() const { return const_cast<PurchaseEntryDialog*>(this)->install.messages().boxTexts(); }
    // Compares beginnings, so a test can quote the start of a long message. It looks at all boxes
    // since the last clear(); a test with several steps clears in between, or an old box would
    // answer for a new one.
    bool shown(const QString& start) const
    {
        for (const QString& m : messages())
            if (m.startsWith(start))
                return true;
        return false;
    }
};

TEST_F(PurchaseEntryDialog, CancelOnANewDocumentUndoesWhatWasWrittenMeanwhile)
{
    const std::string before = snapshot();
    open(30);
    typeHeader(0, QStringLiteral("321"));
    // Opening an amount detail saves the new document first.
    emit dlg->TnoMonTotal[0]->Navegar();
    // A number other than 0 shows that the row was already written, which is what gives Cancel
    // something to undo.
    ASSERT_NE(dlg->documento().nlNumItem, 0);
    RegComDetalle line{dlg->documento().nlNumItem, -1, 0, 3, 500};
    // Written directly and not through the dialog, which therefore knows nothing of this line.
    // Cancel can remove it only by rolling back the transaction, not by undoing its own steps.
    gBARegCom_UpdateDetalle(line);
    // Queued before the click, since the question is asked and answered while the click is being
    // handled.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(shown(QStringLiteral("¿Está seguro que desea cancelar")));
    EXPECT_EQ(snapshot(), before);
}

// A refused document number (the field has no answer of its own) under the program's real boxes:
// "Aceptar" is told why once and does nothing; "Cancelar" (a click, Alt+C) always cancels, asking its
// own question only, and so does Escape, which does what "Cancelar" does.
TEST_F(PurchaseEntryDialog, ARefusedDocumentNumberIsToldOnceAndCancelAlwaysCancels)
{
    enum class Road { Aceptar, CancelarClick, CancelarShortcut, Escape };
    // Both texts look like numbers but are refused, so each way out of the dialog is tried with
    // two kinds of refused text.
    for (const char* numero : {"12.34", "1.5"})
        for (const auto& [road, name] : {std::pair{Road::Aceptar, "Aceptar"},
                                         {Road::CancelarClick, "a click on Cancelar"},
                                         {Road::CancelarShortcut, "Alt+C"},
                                         {Road::Escape, "Escape"}}) {
            SCOPED_TRACE(std::string(numero) + ", " + name);
            const std::string before = snapshot();
            install.messages().clear();
            vt::test::ModalBoxes cajas(install.messages());
            open(30);
            // The header starts with an empty number; the refused text is put in later, while the
            // field has the focus, so that it is judged when the user tries to leave.
            typeHeader(0, QString());
            QApplication::setActiveWindow(dlg.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
            // The acts run from inside a running event loop, as a user's would, so that boxes,
            // focus changes and the shortcut take their usual course.
            vt::test::fromEventLoop([&] {
                dlg->TnoNumDoc->setFocus();
                QCoreApplication::processEvents();
                dlg->TnoNumDoc->setText(QString::fromLatin1(numero));
                switch (road) {
                case Road::Aceptar: vt::test::realClick(dlg->cmdOK); break;
                case Road::CancelarClick: vt::test::realClick(dlg->cmdCancel); break;
                case Road::CancelarShortcut: vt::test::realKey(Qt::Key_C, Qt::AltModifier); break;
                case Road::Escape: vt::test::realKey(Qt::Key_Escape); break;
                }
                // A shortcut clicks its button once it has shown it pressed.
                QTest::qWait(250);
            });
            // One box exactly, whatever the road. It is fatal because front() below needs a
            // message to exist.
            ASSERT_EQ(messages().size(), 1) << messages().join('|').toStdString();
            if (road == Road::Aceptar) {
                EXPECT_TRUE(dlg->isVisible());
                EXPECT_EQ(messages().front(), QStringLiteral("El ingreso debe ser numérico"));
                EXPECT_EQ(QApplication::focusWidget(), dlg->TnoNumDoc);
                // The refused text is emptied before reject(), so that putting the dialog away
                // does not meet it again.
                dlg->TnoNumDoc->setText(QString());
                dlg->reject();
            } else {
                EXPECT_TRUE(messages().front().startsWith(QStringLiteral("¿Está seguro que desea cancelar")));
                EXPECT_FALSE(dlg->isVisible());
            }
            EXPECT_TRUE(cajas.allTookFocus());
            // Holds on all four roads: a refused Aceptar writes nothing, and a cancelled entry
            // leaves the books as they were.
            EXPECT_EQ(snapshot(), before);
        }
}

TEST_F(PurchaseEntryDialog, APostSaveCheckKeepsTheDialogOpenAndTheCloseBoxUndoesTheSave)
{
    const std::string before = snapshot();
    open(30);
    typeHeader(0, QStringLiteral("322"));
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(shown(QStringLiteral("Total del Documento ingresado debe ser distinto de Cero.")));
    // The zero total is checked after the write, so the row exists although the dialog refused to
    // close. The count of 1 is read inside the transaction that is still open.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt(), 1);
    // Closing the window must roll that row back, just as Cancel does; otherwise a document with
    // total 0 would stay in the books.
    dlg->close();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PurchaseEntryDialog, OkAfterASaveCommits)
{
    // Enabled before the dialog opens, so that type 8 is in its list of types from the start.
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nCodMonto = 63"));
    open(30);
    ASSERT_NE(dlg->cmbTipDoc->findData(8), -1) << "the stamp-tax credit is offered once its code is enabled";
    selectType(8);
    dlg->TnoNumDoc->setText(QStringLiteral("9"));
    // For type 8 the credit is typed in the VAT field, and the document total stored below equals
    // that one amount, 500.
    dlg->TnoMonTotal[2]->setValue(500);
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible()) << messages().join(QLatin1Char('|')).toStdString();
    dlg.reset();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndTotDocumen FROM FacturaCompras")).toDouble(), 500);
    // Depth 0 shows that the transaction begun by the dialog was ended. A level left open would
    // keep the saved row from being final and would pass to whatever runs next.
    EXPECT_EQ(books::booksAliasManager().transactionDepth(), 0);
}

// A save refused once, at the document's insert or at a later write of its row: OK says it was not
// saved and keeps the dialog, and the next OK stores the document once.
TEST_F(PurchaseEntryDialog, AnOkAfterARefusedSaveStoresTheDocumentOnce)
{
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nCodMonto = 63"));
    // The table works as a switch for the trigger: with a row in it the write is refused, and
    // deleting the row lets the next one through without touching the trigger while the dialog is
    // open.
    exec(nol(), QStringLiteral("CREATE TABLE Rehusa (n INTEGER)"));
    // INSERT refuses the creation of the row. UPDATE lets the row be created and refuses a later
    // write to it, so the failed save has a half-made document to clear away.
    for (const char* hecho : {"INSERT", "UPDATE"}) {
        SCOPED_TRACE(hecho);
        exec(nol(), QStringLiteral("INSERT INTO Rehusa VALUES (1)"));
        exec(nol(), QStringLiteral("CREATE TRIGGER rehusa BEFORE %1 ON FacturaCompras WHEN (SELECT Count(*) FROM "
                                   "Rehusa) > 0 BEGIN SELECT RAISE(ABORT, 'rehusada'); END")
                        .arg(QLatin1String(hecho)));
        install.messages().clear();
        open(30);
        selectType(8);
        dlg->TnoNumDoc->setText(QStringLiteral("9"));
        dlg->TnoMonTotal[2]->setValue(500);
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        // A save that makes no UPDATE would not meet the second trigger and would close at the
        // first OK. The checks after this block hold for both courses.
        if (dlg->isVisible()) {
            EXPECT_TRUE(shown(QStringLiteral("Error gBARegCom_Update"))) << messages().join('|').toStdString();
            exec(nol(), QStringLiteral("DELETE FROM Rehusa"));
            QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        }
        EXPECT_FALSE(dlg->isVisible()) << messages().join('|').toStdString();
        dlg.reset();
        // A first try that left its row behind would make this 2.
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt(), 1);
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndTotDocumen FROM FacturaCompras")).toDouble(), 500);
        // The trigger is dropped before the next pass, which creates another of the same name; the
        // document goes too, so that the number 9 is free again.
        exec(nol(), QStringLiteral("DROP TRIGGER rehusa"));
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        exec(nol(), QStringLiteral("DELETE FROM Rehusa"));
    }
}

// The supplier's name not read: the name field is not filled, and OK refuses to write what was
// typed there over the stored name. (The dialog's own transaction keeps
// other programs from holding the books, so the register is taken away for the read.)
TEST_F(PurchaseEntryDialog, ANameNotReadIsNotWrittenOverThePerson)
{
    open(30);
    typeHeader(0, QStringLiteral("401"));
    // The name is emptied so that leaving the RUT has to fetch it from the register.
    dlg->tglRazSoc->clear();
    const auto leaveRut = [this] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(dlg->TrtRutProv, &out);
    };
    // The table is away just while the RUT is left, so this one read fails and the writes that
    // follow find the register in place.
    withTableGone(nol(), "mPersonas", leaveRut);
    EXPECT_EQ(messages().size(), 1) << messages().join('|').toStdString();
    EXPECT_TRUE(dlg->tglRazSoc->text().isEmpty());
    dlg->tglRazSoc->setText(QStringLiteral("Otra Persona"));
    // Cleared so that the count after OK speaks of OK's own box and not of the one raised when the
    // RUT was left.
    install.messages().clear();
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(messages().size(), 1) << "the read's failure told again";
    // OK had "Otra Persona" in the name field. The stored name must still be the old one, and the
    // next check shows that no document was written either.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sNombre FROM mPersonas WHERE sRut = '111111111'")).toString(),
              QStringLiteral("Proveedor Uno"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt(), 0);

    // The same steps with the table back: an earlier failed read must not stop a later one from
    // filling the name.
    dlg->tglRazSoc->clear();
    leaveRut();
    EXPECT_EQ(dlg->tglRazSoc->text(), QStringLiteral("Proveedor Uno")) << "read again, the register back";
}

TEST_F(PurchaseEntryDialog, DuplicatesOfThisYearAndLastYearAreRefused)
{
    RegCom doc = invoice(QStringLiteral("77"));
    doc.nMesWrk = 2;
    store(doc);
    // Last year's books of the taxpayer hold number 78 of the same supplier.
    gCarpetaRut = QStringLiteral("12345678");
    const QString anterior = folder + QStringLiteral("/Nol2020.mdb");
    ASSERT_TRUE(books::createBooksDatabase(anterior));
    {
        // The block ends the life of this connection before the dialog goes to look into last
        // year's books.
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(anterior, err));
        // Same branch, purchase kind, document type, RUT and electronic mark as the document typed
        // below, so the number is what decides. It is stored as text, '78'.
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, "
                                              "nbTipoDoc, sRut, bDocE, nlNumDocTxt) VALUES (1, 12, 30, 0, '111111111', "
                                              "0, '78')"),
                               err));
    }
    // 77 is met in this year's books and 78 in the file of the year before.
    for (const char* numero : {"77", "78"}) {
        SCOPED_TRACE(numero);
        install.messages().clear();
        open(30);
        typeHeader(0, QString::fromLatin1(numero));
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_TRUE(shown(QStringLiteral("Error : Ya se encuentra registrado el mismo tipo de documento")));
        EXPECT_TRUE(shown(QStringLiteral("Debe ingresar número al Documento seleccionado")));
        // The 1 is the stored number 77. Neither refused entry added a row, and 78 does not count
        // here because it lives in the other file.
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt(), 1);
        dlg->close();
    }
}

TEST_F(PurchaseEntryDialog, TheDateWindow)
{
    // Warning and storing are separate columns because a national document out of its window gets
    // a box and is still written, while an import with a box is not.
    struct Case {
        const char* name;
        int16_t tab;
        int year, month;
        QDate fecha;
        bool warned, stored;
    };
    // The three imports are all dated one month before the working month. June 2019 and February
    // 2021 are refused and May 2021 passes, so February keeps the refusal even after March 2020.
    const Case cases[] = {
        {"national three months back: warned, stored", 30, 2021, 10, QDate(2021, 7, 1), true, true},
        {"import of last month before March 2020: refused", 31, 2019, 6, QDate(2019, 5, 1), true, false},
        {"import of last month in February: refused", 31, 2021, 2, QDate(2021, 1, 1), true, false},
        {"import of last month from March 2020: accepted", 31, 2021, 5, QDate(2021, 4, 1), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count at the end is 0 or 1 and tells whether this
        // case wrote its row.
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        install.messages().clear();
        // Set before open(), so that the dialog is loaded with the working month of the case.
        setPeriod(c.year, c.month);
        open(c.tab);
        if (c.tab == 30) {
            typeHeader(0, QStringLiteral("5"));
        } else {
            // An import is typed with a reference and a name, without a RUT or a choice of type.
            dlg->TnoNumDoc->setText(QStringLiteral("5"));
            dlg->TglRefExp->setText(QStringLiteral("REF1"));
            dlg->tglRazSoc->setText(QStringLiteral("Aduana"));
        }
        setDate(c.fecha);
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        const bool warned = shown(QStringLiteral("De acuerdo a lo dispuesto en el Artículo 24º"))
                            || shown(QStringLiteral("En el caso de las importaciones"));
        EXPECT_EQ(warned, c.warned) << messages().join(QLatin1Char('|')).toStdString();
        // Read before close(). No amount is typed, so a national document meets the zero-total
        // check after its write and stays uncommitted; "stored" means that the date checks let the
        // write happen, and closing would undo it.
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt() == 1, c.stored);
        dlg->close();
    }
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

TEST_F(PurchaseEntryDialog, RendersReadably)
{
    open(30);
    typeHeader(0, QStringLiteral("1234"));
    // Takes the size the layout asks for, so the widths measured below are the ones the dialog has
    // by itself.
    dlg->adjustSize();
    vt::test::snapshot(*dlg, QStringLiteral("LibComDet"));
    // All eight amounts, the total at position 7 included, must be at least 140 pixels wide.
    for (int i = 0; i < 8; ++i)
        EXPECT_GE(dlg->TnoMonTotal[static_cast<size_t>(i)]->width(), 140);
    EXPECT_GE(dlg->tglRazSoc->width(), 300);
}

// Tab goes down the screen: from the company name on to the amounts, never back up.
TEST_F(PurchaseEntryDialog, TabFollowsTheScreen)
{
    open(30);
    typeHeader(0, QStringLiteral("1234"));
    // Lets the pending layout work finish, since the test compares positions on the screen.
    QApplication::processEvents();
    const QList<QWidget*> stops = tabChain(*dlg);
    ASSERT_GT(stops.size(), 10);
    // Positions are mapped to the dialog, because y() of a widget inside a group is relative to
    // its parent and could not be compared across groups.
    auto top = [this](const QWidget* w) { return w->mapTo(dlg.get(), QPoint(0, 0)).y(); };
    const qsizetype razon = stops.indexOf(dlg->tglRazSoc);
    // indexOf() gives -1 for a widget that is not in the chain; this check makes sure that the
    // next stop is looked up from a real position.
    ASSERT_GE(razon, 0);
    EXPECT_GE(top(stops[razon + 1]), top(dlg->tglRazSoc)) << stops[razon + 1]->objectName().toStdString();
    EXPECT_LT(stops.indexOf(dlg->cmbTipDoc), stops.indexOf(dlg->TnoNumDoc));
    EXPECT_LT(stops.indexOf(dlg->TnoNumDoc), stops.indexOf(dlg->tglRazSoc));
    EXPECT_LT(stops.indexOf(dlg->tglRazSoc), stops.indexOf(dlg->TnoMonTotal[0]));
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// The VAT rules when the taxable amount, then the VAT field is left (rate 19 %).
TEST_F(PurchaseEntryDialog, AmountRules)
{
    // iva = -1 means that the VAT field is not touched, so what stands there is the proposal made
    // when the net was left. The answers are given in the order in which the boxes appear.
    struct Case {
        const char* name;
        int16_t tab, tipo;
        double afecto, iva, irre;
        std::vector<vt::msg::Answer> answers;
        double wantIva, wantIrre;
        const char* message; // one of the boxes shown begins so; "" for none
    };
    using A = vt::msg::Answer;
    // With net 1000 the rate allows 190. A VAT of 300 is cut to 190 on Yes and kept on No; 150
    // with 100 irrecoverable makes 250, and Yes leaves 190 - 100 = 90. With net 100 an invoice's
    // 150 is lowered to the net, 100, without a question, while a credit note keeps 150. With no
    // net, No leaves 190 to that same ceiling, which is 0 on an invoice and does not apply to a
    // debit note; Yes empties both boxes.
    const Case cases[] = {
        {"VAT due proposed for the net", 30, 0, 1000, -1, 0, {}, 190, 0, ""},
        {"VAT over the rate, adjusted",
         30,
         0,
         1000,
         300,
         0,
         {A::Yes},
         190,
         0,
         "El Monto por recargo de IVA es superior al 19% sobre el Monto Afecto."},
        {"VAT over the rate, kept", 30, 0, 1000, 300, 0, {A::No}, 300, 0, "El Monto por recargo de IVA es superior"},
        {"VAT and irrecoverable over the rate",
         30,
         0,
         1000,
         150,
         100,
         {A::Yes},
         90,
         100,
         "El Monto por recargo de IVA más IVA Irrecuperable es superior"},
        {"VAT above the net of an invoice: the ceiling",
         30,
         0,
         100,
         150,
         0,
         {},
         100,
         0,
         "El Monto por Recargo de IVA no debe superar el Monto Afecto."},
        {"a credit note has no ceiling", 30, 2, 100, 150, 0, {}, 150, 0, ""},
        {"no net, declined: the ceiling empties the VAT",
         30,
         0,
         0,
         190,
         0,
         {A::No},
         0,
         0,
         "Ud. no ha ingresado Monto Afecto para este documento."},
        {"no net on a debit note, declined: kept", 30, 1, 0, 190, 0, {A::No}, 190, 0, "Ud. no ha ingresado Monto"},
        {"no net, accepted: both emptied", 30, 0, 0, 190, 40, {A::Yes}, 0, 0, "Ud. no ha ingresado Monto Afecto"},
        {"import: the taxable base",
         31,
         0,
         0,
         190,
         0,
         {A::No},
         0,
         0,
         "Ud. no ha ingresado Base Imponible para este documento."},
        {"import: a changed base is a reminder",
         31,
         0,
         1000,
         -1,
         0,
         {},
         190,
         0,
         "Recuerde hacer el ajuste que proceda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install.messages().clear();
        open(c.tab);
        selectType(c.tipo);
        if (c.afecto != 0)
            leave(0, c.afecto);
        // Set after the net was left and before the VAT is, so that the check made on leaving the
        // VAT sees both amounts. The field itself is not left.
        dlg->TnoMonTotal[3]->setValue(c.irre);
        // Queued after the net step, so a box raised there cannot use up an answer meant for the
        // VAT.
        for (A a : c.answers)
            install.messages().queueAnswer(a);
        if (c.iva >= 0)
            leave(2, c.iva);
        EXPECT_EQ(dlg->TnoMonTotal[2]->value(), c.wantIva);
        EXPECT_EQ(dlg->TnoMonTotal[3]->value(), c.wantIrre);
        // An empty text means that no box at all may appear; otherwise one of the boxes must begin
        // with it.
        if (*c.message)
            EXPECT_TRUE(shown(QString::fromUtf8(c.message))) << messages().join(QLatin1Char('|')).toStdString();
        else
            EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
        // The total must follow whatever the rules changed: in the case adjusted to 90 it is 1000
        // + 90 + 100 = 1190.
        EXPECT_EQ(dlg->TnoMonTotal[7]->value(),
                  dlg->TnoMonTotal[0]->value() + dlg->TnoMonTotal[2]->value() + dlg->TnoMonTotal[3]->value());
        dlg->close();
    }
}

TEST_F(PurchaseEntryDialog, TheMissingNetQuestionIsAskedOncePerOpening)
{
    open(30);
    selectType(0);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    leave(2, 190);
    EXPECT_EQ(dlg->TnoMonTotal[2]->value(), 0);
    // The record behind the boxes is emptied too, not just the field on the screen.
    EXPECT_EQ(dlg->documento().ndIVA, 0);
    install.messages().clear();
    // The second VAT without a net gets no question. The ceiling still works: 100 is over a net of
    // 0, so its own message appears.
    leave(2, 100);
    EXPECT_FALSE(shown(QStringLiteral("Ud. no ha ingresado")));
    EXPECT_TRUE(shown(QStringLiteral("El Monto por Recargo de IVA no debe superar")));
}

TEST_F(PurchaseEntryDialog, LeavingAnAmountWithoutATypeGoesBackToTheType)
{
    open(30);
    // No type has been chosen here. The amount stands in the field, but the document must not take
    // it, and no box explains the step back.
    leave(0, 1000);
    EXPECT_EQ(dlg->documento().ndTotNeto, 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PurchaseEntryDialog, ChangingToAnExemptInvoiceDropsOnlyTheNetLines)
{
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nCodMonto IN (21, 22, 23, 24)"));
    RegCom doc = invoice(QStringLiteral("88"));
    // invoice() brings the affected amount of 1000; the exempt 300 is added so that the change of
    // type has something to drop and something to keep.
    doc.ndExenGastos = 300;
    doc.ndIvaRetTot = 0;
    const int32_t item = store(doc);
    // Both totals get their detail line: type 0 is the net of 1000, type 1 the exempt 300. The
    // test then sees which line the change of type deletes.
    for (uint8_t tipo : {0, 1}) {
        RegComDetalle line{item, -1, tipo, 3, tipo == 0 ? 1000.0 : 300.0};
        gBARegCom_UpdateDetalle(line);
    }
    open(30, item);
    ASSERT_EQ(dlg->TnoMonTotal[0]->value(), 1000);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    selectType(5);
    EXPECT_TRUE(shown(QStringLiteral("Al cambiar de documento a Factura exenta se eliminará total ingresado por : \r\n"
                                     "- Montos Afectos.\r\n- IVA.\r\n")))
        << messages().join(QLatin1Char('|')).toStdString();
    // lines() writes a line as its second, third and fourth fields and then its amount. The net
    // line -1/0/3 is gone and the exempt one is untouched.
    EXPECT_EQ(lines(item), QStringList{QStringLiteral("-1/1/3=300")});
    EXPECT_EQ(dlg->TnoMonTotal[1]->value(), 300);
    EXPECT_EQ(dlg->TnoNumDoc->value(), 0) << "an accepted change of type asks for the number again";
}

TEST_F(PurchaseEntryDialog, TotalizedEntryRefusesATypeAlreadyTotalled)
{
    // Set before open(), which loads the dialog in totalized mode.
    gSesionLibros.nTipoIngreso = 1;
    RegCom total = invoice(QStringLiteral("0"));
    // This RUT marks a month-total row; the last check of the test looks for the dialog's own row
    // under the same mark.
    total.sRut = QStringLiteral("TTTTTTTTT");
    store(total);
    open(30);
    selectType(0);
    EXPECT_TRUE(shown(QStringLiteral("Ya se encuentra registrado el tipo de documento en forma totalizada. ")));
    // Counted after the warning at the choice of type, to show that pressing OK in spite of it
    // adds nothing.
    const int before = scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt();
    install.messages().clear();
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(shown(QStringLiteral("Ya se encuentra registrado el tipo de documento en forma totalizada. ")));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt(), before);

    // With the other electronic mark the type is free: the month-total row is written.
    install.messages().clear();
    // The mark is part of what makes a total the same: the stored one is not electronic, so an
    // electronic one of the same type can stand beside it. The checked box is stored as -1.
    dlg->chkDocE->setChecked(true);
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(shown(QStringLiteral("Ya se encuentra registrado")))
        << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        scalar(nol(), QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE sRut = 'TTTTTTTTT' AND bDocE = -1"))
            .toInt(),
        1);
}

TEST_F(PurchaseEntryDialog, AnImportWithoutRutFromAugust2017IsOfferedTheGenericRut)
{
    for (vt::msg::Answer answer : {vt::msg::Answer::Yes, vt::msg::Answer::No}) {
        SCOPED_TRACE(static_cast<int>(answer));
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        RegCom doc = invoice(QStringLiteral("15"));
        doc.nbTipoCompra = 31;
        doc.sRut.clear();
        // An import with an exempt amount alone, so no VAT rule raises a box before the one about
        // the RUT.
        doc.ndNetoGastos = doc.ndIvaGastos = doc.ndIVA = 0;
        doc.ndExenGastos = 400;
        // Stored directly, so the dialog opens on a document that already lacks its RUT.
        const int32_t item = store(doc);
        install.messages().clear();
        open(31, item);
        dlg->TglRefExp->setText(QStringLiteral("DI-1"));
        dlg->tglRazSoc->setText(QStringLiteral("Aduana"));
        install.messages().queueAnswer(answer);
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        // Fatal, because front() below needs a box. The offer has to be the first one shown; later
        // boxes may follow it, as the notice after No does.
        ASSERT_FALSE(install.messages().calls().empty());
        EXPECT_EQ(install.messages().calls().front().box.title, QStringLiteral("IVA"))
            << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(dlg->isVisible()) << messages().join(QLatin1Char('|')).toStdString();
        dlg.reset();
        // Trimmed so that a RUT stored as blanks counts as empty in the branch for No.
        const QString rut = scalar(nol(), QStringLiteral("SELECT sRut FROM FacturaCompras")).toString().trimmed();
        if (answer == vt::msg::Answer::Yes) {
            EXPECT_EQ(rut, QStringLiteral("555555555"));
            // Accepting changes two things: the RUT becomes the generic one, and the reference row
            // that the document points to takes the name DIN.
            EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sNombre FROM ReferenciaExp WHERE nlNumItem = (SELECT "
                                                   "nlNumItemRefExp FROM FacturaCompras)"))
                          .toString(),
                      QStringLiteral("DIN"));
        } else {
            EXPECT_TRUE(rut.isEmpty());
            EXPECT_TRUE(shown(QStringLiteral("Este Documento NO será considerado")));
        }
    }
}

// An import's foreign reference typed in the form of the program's own numbers (a leading "F")
// would be stored and never shown: the dialog refuses it before it writes anything.
TEST_F(PurchaseEntryDialog, AnImportReferenceOfTheProgramsOwnFormIsRefused)
{
    RegCom doc = invoice(QStringLiteral("16"));
    doc.nbTipoCompra = 31;
    const int32_t item = store(doc);
    // Number of references and the reference of the stored document in one text, so a new
    // reference row or a changed link would both show.
    const auto filas = [this] {
        return scalar(nol(), QStringLiteral("SELECT (SELECT Count(*) FROM ReferenciaExp) || '|' || "
                                            "group_concat(nlNumItemRefExp) FROM FacturaCompras"))
            .toString();
    };
    const QString antes = filas();
    install.messages().clear();
    open(31, item);
    dlg->TglRefExp->setText(QStringLiteral("FFIUSA"));
    dlg->tglRazSoc->setText(QStringLiteral("FRESH FRUIT IMPORTS LLC"));
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    // The whole list is compared: this box and no other, so no later check ran after the refusal.
    EXPECT_EQ(messages(), QStringList{mensajeNumRefGenerado()});
    EXPECT_TRUE(dlg->isVisible());
    vt::test::snapshot(*dlg, QStringLiteral("LibComDet-referencia-rehusada"));
    EXPECT_EQ(filas(), antes);
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

TEST_F(PurchaseEntryDialog, TypeLettersAndTheDayCheck)
{
    open(30);
    struct Key {
        Qt::Key key;
        int16_t tipo;
    };
    // A and E pick their types only when offered; here neither is, and the letter is still consumed.
    const Key keys[] = {{Qt::Key_C, 2}, {Qt::Key_F, 0}, {Qt::Key_D, 1}, {Qt::Key_O, 4}, {Qt::Key_A, 4}};
    // The keys act on one dialog in turn. The last entry expects 4 because O chose it just before
    // and A, not offered, leaves it.
    for (const Key& k : keys) {
        QTest::keyClick(dlg->cmbTipDoc, k.key);
        EXPECT_EQ(dlg->cmbTipDoc->currentData().toInt(), k.tipo) << k.key;
    }
    struct Day {
        const char* text;
        const char* message;
    };
    const Day days[] = {{"", "El día ingresado no es válido."},
                        {"x", "El ingreso debe ser numérico"},
                        {"32", "El día ingresado no es válido."},
                        {"15", nullptr}};
    for (const Day& d : days) {
        SCOPED_TRACE(d.text);
        install.messages().clear();
        // Setting the text does not check it; the check runs when the field loses the focus, hence
        // the event below.
        dlg->cmbDia->setEditText(QString::fromLatin1(d.text));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(dlg->cmbDia, &out);
        if (d.message) {
            EXPECT_EQ(messages(), QStringList{QString::fromUtf8(d.message)});
            // A refused day gives its one box and the list goes back to its first entry; the day
            // 15 passes without a box.
            EXPECT_EQ(dlg->cmbDia->currentIndex(), 0);
        } else {
            EXPECT_TRUE(messages().isEmpty());
        }
    }
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

TEST_F(PurchaseEntryDialog, RefusesToOpenWhenItsTransactionCannotBegin)
{
    vt::db::Error err;
    auto& manager = books::booksAliasManager();
    // Takes up all the nested levels the manager allows, so the dialog's own begin is the one that
    // fails.
    for (int i = 0; i < vt::db::MaxTransactionDepth; ++i)
        ASSERT_TRUE(manager.beginTrans(err));
    gIdRegistro = 0;
    // A local dialog that hides the fixture's member. It is not shown, since its loading is
    // expected to fail.
    LibComDet dlg(30);
    EXPECT_FALSE(dlg.Cargar());
    EXPECT_EQ(install.messages().calls().size(), 1u);
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
    // Gives back as many levels as were taken; the manager is shared, and open levels would pass
    // to the next test.
    for (int i = 0; i < vt::db::MaxTransactionDepth; ++i)
        manager.rollbackTrans(err);
}

TEST_F(PurchaseEntryDialog, ViewOnlyAndCancelOfAnExistingDocument)
{
    const int32_t item = store(invoice(QStringLiteral("55")));
    // Any later open() would be view only too, so the second half of the test sets this back to 0.
    gSesionLibros.nLibroOtroOrigen = 1;
    open(30, item);
    EXPECT_FALSE(dlg->cmdOK->isVisible());
    EXPECT_EQ(dlg->cmdCancel->text(), QStringLiteral("&Cerrar"));
    EXPECT_FALSE(dlg->cmbTipDoc->isEnabled());
    EXPECT_FALSE(dlg->TnoNumDoc->isEnabled());
    EXPECT_EQ(dlg->TnoMonTotal[0]->value(), 1000);
    // 1000 net plus 190 VAT: viewing shows the full figures although nothing can be edited.
    EXPECT_EQ(dlg->TnoMonTotal[7]->value(), 1190);
    dlg->close();

    gSesionLibros.nLibroOtroOrigen = 0;
    const std::string before = snapshot();
    open(30, item);
    // Answers the question raised by the change of type. The accepted change then empties the
    // number, and that makes the OK below fail.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    selectType(4);
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton); // refused: the change of type asks for the number again
    // Cleared so that the empty list after Cancel speaks of Cancel alone.
    install.messages().clear();
    QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty()) << "an existing document is let go without asking";
    EXPECT_FALSE(dlg->isVisible());
    // The change of type had been accepted in the dialog; equal books show that Cancel left none
    // of it in the stored document.
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// The amounts by kind typed in their dialog reach the document, its lines and the book; Cancel
// takes all of it back.
// VAT typed over the classification's is not taken and then dropped: the boxes keep the split
// the classification made, which is what the save stores.
TEST_F(PurchaseEntryDialog, TheVatShownIsTheVatSaved)
{
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto = 13"));
    open(30);
    typeHeader(0, QStringLiteral("402"));
    // 500000 at 19 % gives the 95000 checked next.
    classifyExpenses(500000);
    ASSERT_EQ(dlg->TnoMonTotal[2]->value(), 95000);
    // The two typed amounts add up to 95000, the VAT the rate allows, so it is the locked fields
    // that must turn them away and not the check on the rate.
    for (int i : {2, 3}) {
        dlg->TnoMonTotal[static_cast<size_t>(i)]->setFocus();
        QTest::keyClick(dlg->TnoMonTotal[static_cast<size_t>(i)], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dlg->TnoMonTotal[static_cast<size_t>(i)],
                         i == 2 ? QStringLiteral("93000") : QStringLiteral("2000"));
        QTest::keyClick(dlg->TnoMonTotal[static_cast<size_t>(i)], Qt::Key_Tab);
    }
    EXPECT_EQ(dlg->TnoMonTotal[2]->value(), 95000);
    EXPECT_EQ(dlg->TnoMonTotal[3]->value(), 0);
    // A picture is saved just when the variable names a folder; the checks do not depend on it.
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
        dlg->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/LibComDet_iva.png"));
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible()) << messages().join(QLatin1Char('|')).toStdString();
    dlg.reset();
    // The three amounts are joined by SQL, which writes real numbers with their decimal, hence
    // "95000.0". The total is 500000 + 95000.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndIVA || '/' || ndIVAIrrecuperable || '/' || ndTotDocumen FROM "
                                           "FacturaCompras WHERE nlNumDocTXT = '402'"))
                  .toString(),
              QStringLiteral("95000.0/0.0/595000.0"));
}

// An affected amount whose classification leaves no VAT is refused, and the focus goes where the
// VAT is now made: the affected amount, whose classification dialog it opens.
TEST_F(PurchaseEntryDialog, NoVatLeadsBackToTheClassification)
{
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto = 13"));
    open(30);
    typeHeader(0, QStringLiteral("403"));
    // 2 x 0.19 = 0.38.
    classifyExpenses(2); // its VAT rounds to 0
    ASSERT_EQ(dlg->TnoMonTotal[0]->value(), 2);
    ASSERT_EQ(dlg->TnoMonTotal[2]->value(), 0);
    // The reason the focus cannot go to the VAT field: it takes no typing here, so sending the
    // user there would lead nowhere.
    ASSERT_TRUE(dlg->TnoMonTotal[2]->isReadOnly());
    install.messages().clear();
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("El Monto afecto es distinto de cero. Debe ingresar monto por "
                                                     "IVA o IVA Irrecuperable.")});
    // Asked of the dialog and not of the application, so the answer does not depend on which
    // window is active.
    EXPECT_EQ(dlg->focusWidget(), dlg->TnoMonTotal[0]);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(PurchaseEntryDialog, AmountsByKindThroughTheirDialog)
{
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto = 13"));
    // Cancel comes first and the save second, with the same number 401. A document left behind by
    // the cancelled pass would make the second one a duplicate.
    for (bool guardar : {false, true}) {
        SCOPED_TRACE(guardar);
        const std::string before = snapshot();
        install.messages().clear();
        open(30);
        typeHeader(0, QStringLiteral("401"));
        install.messages().onModal([](QDialog& d) {
            auto& montos = dynamic_cast<LibComDetNetoyExento&>(d);
            montos.TnoMonNeto[2]->setValue(1000);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(montos.TnoMonNeto[2], &out);
            QTest::mouseClick(montos.cmdAceptar, Qt::LeftButton);
        });
        emit dlg->TnoMonTotal[0]->Navegar();
        install.messages().onModal({});
        EXPECT_EQ(dlg->TnoMonTotal[0]->value(), 1000);
        EXPECT_EQ(dlg->TnoMonTotal[2]->value(), 190);
        EXPECT_EQ(dlg->TnoMonTotal[7]->value(), 1190);
        // Kept aside because the dialog is destroyed before the saved row is looked up.
        const int32_t item = dlg->documento().nlNumItem;
        // The detail line is already in the books while the entry is open; the two branches below
        // check that OK keeps it and Cancel removes it.
        EXPECT_EQ(lines(item), QStringList{QStringLiteral("-1/0/3=1000")});
        if (guardar) {
            QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
            EXPECT_FALSE(dlg->isVisible()) << messages().join(QLatin1Char('|')).toStdString();
            dlg.reset();
            EXPECT_EQ(
                scalar(nol(), QStringLiteral("SELECT ndTotDocumen FROM FacturaCompras WHERE nlNumItem = ?"), {item})
                    .toDouble(),
                1190);
            EXPECT_EQ(lines(item), QStringList{QStringLiteral("-1/0/3=1000")});
        } else {
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
            EXPECT_EQ(snapshot(), before);
        }
    }
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

TEST_F(PurchaseEntryDialog, ATotalBuiltInItsDetailTakesNoTyping)
{
    // Several net and exempt kinds in use: those totals come from their detail dialogs only, so
    // an amount typed there could never be saved.
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nCodMonto IN (11, 12, 21, 22, 63)"));
    open(30);
    selectType(0);
    // The field says that it opens a detail, which goes together with its being read only.
    EXPECT_TRUE(dlg->TnoMonTotal[0]->navegar());
    EXPECT_TRUE(dlg->TnoMonTotal[0]->isReadOnly());
    EXPECT_TRUE(dlg->TnoMonTotal[1]->isReadOnly());
    // The save derives the VAT and the irrecoverable VAT from the amounts by kind: they show the
    // classification's split and take no typing either.
    EXPECT_TRUE(dlg->TnoMonTotal[2]->isReadOnly());
    EXPECT_TRUE(dlg->TnoMonTotal[3]->isReadOnly());
    // Keys sent to the locked field must leave it at 0, so the user cannot type an amount that the
    // save would then drop.
    QTest::keyClicks(dlg->TnoMonTotal[0], QStringLiteral("100000"));
    EXPECT_EQ(dlg->TnoMonTotal[0]->value(), 0);
    // The stamp-tax credit is one typed amount in the VAT field, kept by the save.
    ASSERT_NE(dlg->cmbTipDoc->findData(8), -1);
    selectType(8);
    EXPECT_FALSE(dlg->TnoMonTotal[2]->isReadOnly());
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// Choosing a document type shows and hides fields: the dialog keeps its size and its place.
TEST_F(PurchaseEntryDialog, KeepsItsSizeAndPlaceWhateverTheType)
{
    // All codes are switched on, so that the list holds all the types and the loop goes through
    // each layout the dialog can take.
    exec(books::aliasDatabase(QStringLiteral("DefL")), QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1"));
    open(30);
    QApplication::processEvents();
    const auto place = [this] {
        const QRect g = dlg->geometry();
        return QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).toStdString();
    };
    const std::string before = place();
    QStringList offered;
    for (int i = 0; i < dlg->cmbTipDoc->count(); ++i) {
        offered << dlg->cmbTipDoc->itemText(i);
        SCOPED_TRACE(offered.last().toStdString());
        dlg->cmbTipDoc->setCurrentIndex(i);
        // Two rounds, so that a resize asked for during the first is also done before the geometry
        // is read.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(place(), before);
        vt::test::snapshot(*dlg, QStringLiteral("LibComDet-tipo-%1").arg(i));
    }
    // Makes sure the loop really covered the ten types; a shorter list would pass the other checks
    // with less tried.
    EXPECT_EQ(offered.size(), 10) << offered.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// A stored purchase whose net the classification changes, accepted there straight from the net
// typed (Enter, or a click that leaves the focus there): its VAT follows the new net, in the entry dialog when the classification closes and in
// what the first Aceptar saves.
TEST_F(PurchaseEntryDialog, TheClassificationsNewNetRecomputesTheVatAndTotal)
{
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto = 13"));
    enum Gesture { Enter, Click };
    const struct {
        const char* name;
        Gesture gesture;
    } kCases[] = {{"Enter", Enter}, {"a click on Aceptar", Click}};
    int numero = 770;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The number goes up before use, 771 and then 772, because the first document stays in the
        // books and would make the second a duplicate.
        RegCom doc = invoice(QString::number(++numero));
        // Stored figures that agree with the rate: 6000000 x 0.19 = 1140000, total 7140000. The
        // new net of 5000000 must give 950000 and 5950000.
        doc.ndNetoGastos = 6000000;
        doc.ndIvaGastos = doc.ndIVA = 1140000;
        doc.ndTotDocumen = 7140000;
        const int32_t item = store(doc);
        open(30, item);
        ASSERT_EQ(dlg->TnoMonTotal[7]->value(), 7140000);
        install.messages().clear();
        // Counts how often the classification opens, since the hook runs for each dialog; a second
        // opening would mean that the first acceptance did not hold.
        int abiertos = 0;
        bool cerroAlPrimero = false;
        typeExpensesNet(QStringLiteral("5000000"), [&](LibComDetNetoyExento& montos, TextNumero* neto) {
            ++abiertos;
            vt::test::snapshot(montos, QStringLiteral("LibComDetNetoyExento"));
            switch (c.gesture) {
            case Enter: QTest::keyClick(neto, Qt::Key_Return); break;
            case Click: QTest::mouseClick(montos.cmdAceptar, Qt::LeftButton); break;
            }
            // Read right after the one gesture: it shows whether Enter or the click closed the
            // dialog at once.
            cerroAlPrimero = montos.result() == QDialog::Accepted;
            // A dialog still open is closed by force, or the emit would not come back and the test
            // would hang instead of failing.
            if (!cerroAlPrimero)
                montos.reject();
        });
        ASSERT_EQ(abiertos, 1);
        EXPECT_TRUE(cerroAlPrimero);
        EXPECT_TRUE(shown(QStringLiteral("El monto Afecto ha sido modificado"))) << messages().join('|').toStdString();
        EXPECT_EQ(dlg->TnoMonTotal[0]->value(), 5000000);
        EXPECT_EQ(dlg->TnoMonTotal[2]->value(), 950000);
        EXPECT_EQ(dlg->TnoMonTotal[7]->value(), 5950000);
        vt::test::snapshot(*dlg, QStringLiteral("LibComDet_reclasificado"));
        install.messages().clear();
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        EXPECT_FALSE(dlg->isVisible()) << messages().join(QLatin1Char('|')).toStdString();
        dlg.reset();
        // Read from the table after one Aceptar: both the VAT of the expenses and that of the
        // document must have followed the new net.
        EXPECT_EQ(column(item, QStringLiteral("ndNetoGastos || '/' || ndIvaGastos || '/' || ndIVA || '/' || "
                                              "ndTotDocumen"))
                      .toString(),
                  QStringLiteral("5000000.0/950000.0/950000.0/5950000.0"));
    }
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// Offices write amounts with their thousands points: typed at speed into the net of the
// classification they are the amount, with no box; a letter is still told.
TEST_F(PurchaseEntryDialog, AnAmountTypedWithThousandsPointsIsTheAmount)
{
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto = 13"));
    // In "1.5x00" the letter is refused with its box and the rest goes in, so the field ends as
    // 1.500, which is 1500.
    const struct {
        const char* typed;
        double net;
        QStringList boxes;
    } kCases[] = {
        {"1.500.000", 1500000, {}},
        {"2.500", 2500, {}},
        {"1.5x00", 1500, {"El ingreso debe ser numérico"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        open(30);
        typeHeader(0, QStringLiteral("880"));
        install.messages().clear();
        QStringList boxes;
        typeExpensesNet(QString::fromUtf8(c.typed), [&](LibComDetNetoyExento& montos, TextNumero* neto) {
            // Copied before Tab and Aceptar, so the list holds just the boxes raised by the typing
            // itself.
            boxes = messages();
            QTest::keyClick(neto, Qt::Key_Tab);
            QTest::mouseClick(montos.cmdAceptar, Qt::LeftButton);
        });
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(dlg->TnoMonTotal[0]->value(), c.net);
        // The entry is dropped without its own Aceptar, so the number 880 can be typed again in
        // the next case.
        dlg.reset();
    }
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// A refused figure typed over a stored net of the classification, then a click on its "Aceptar" (a
// button that takes no focus), under the program's real boxes from its running loop: that one box, the
// window's figures as stored (nothing recalculated from the refused text), the entry's other taxes kept;
// the next click, once mended, acts.
TEST_F(PurchaseEntryDialog, ARefusedNetThenAClickOnAceptarIsToldOnceAndTheNextClickActs)
{
    exec(books::aliasDatabase(QStringLiteral("DefL")),
         QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1 WHERE nlNumItemSuc = 1 AND nCodMonto = 13"));
    // Fixes the meaning of the points for this test, whatever the machine's settings; the object
    // puts the earlier ones back when it goes out of scope.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    RegCom doc = invoice(QStringLiteral("990"));
    // 2000000 + 380000 + 237730 = 2617730. The other tax is there to show that a new net does not
    // lose it.
    doc.ndNetoGastos = doc.ndTotNeto = 2000000;
    doc.ndIvaGastos = doc.ndIVA = 380000;
    doc.ndImpto_c127 = doc.ndTotOtrosImpto = 237730;
    doc.ndTotDocumen = 2617730;
    const int32_t item = store(doc);
    open(30, item);
    ASSERT_EQ(dlg->TnoMonTotal[0]->value(), 2000000);
    // Kept from the screen, so that the last check can be written as a difference.
    const double total = dlg->TnoMonTotal[7]->value();
    install.messages().clear();
    vt::test::ModalBoxes cajas(install.messages());
    bool cerro = false;
    install.messages().onModal([&](QDialog& d) {
        auto& montos = dynamic_cast<LibComDetNetoyExento&>(d);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        TextNumero* neto = montos.TnoMonNeto[2];
        vt::test::fromEventLoop([&] {
            neto->setFocus();
            QCoreApplication::processEvents();
            neto->selectAll();
            // The group after the point has two digits, so the text is neither a whole amount nor
            // one with thousands points, and it is refused.
            QTest::keyClicks(neto, QStringLiteral("150.00"));
            vt::test::realClick(montos.cmdAceptar);
            QTest::qWait(60);
        });
        EXPECT_EQ(cajas.texts(), QStringList{QStringLiteral("El ingreso debe ser numérico")});
        EXPECT_TRUE(cajas.allTookFocus());
        EXPECT_TRUE(d.isVisible());
        // The focus is still in the net, so the user can mend the figure at once.
        EXPECT_EQ(QApplication::focusWidget(), neto);
        // A VAT worked out from the refused text would no longer be 380000. Position 4 in the two
        // checks below holds the totals of the window.
        EXPECT_EQ(montos.TnoMonIva[2]->value(), 380000) << "recalculated from the refused text";
        EXPECT_EQ(montos.TnoMonNeto[4]->value(), 2000000);
        EXPECT_EQ(montos.TnoMonIva[4]->value(), 380000);
        // Mended: the next click takes the new net, with its own notice, and closes.
        vt::test::fromEventLoop([&] {
            neto->selectAll();
            QTest::keyClicks(neto, QStringLiteral("1.500.000"));
            vt::test::realClick(montos.cmdAceptar);
            QTest::qWait(60);
        });
        cerro = montos.result() == QDialog::Accepted;
        // Without this a click that failed to close the window would leave the modal call waiting
        // for ever.
        if (!cerro)
            montos.reject();
    });
    emit dlg->TnoMonTotal[0]->Navegar();
    install.messages().onModal({});
    EXPECT_TRUE(cerro) << "the click after the refusal";
    // The classification's notice of the new net, then the entry's own as it takes it.
    ASSERT_EQ(cajas.texts().size(), 3) << cajas.texts().join('|').toStdString();
    EXPECT_TRUE(cajas.texts()[1].startsWith(QStringLiteral("El monto Afecto ha sido modificado")));
    EXPECT_EQ(cajas.texts().count(QStringLiteral("El ingreso debe ser numérico")), 1);
    EXPECT_EQ(dlg->TnoMonTotal[0]->value(), 1500000);
    EXPECT_EQ(dlg->TnoMonTotal[2]->value(), 285000);
    // The net falls by 500000 and the VAT by 95000: 2617730 - 595000 = 2022730, which is 1500000 +
    // 285000 + 237730.
    EXPECT_EQ(dlg->TnoMonTotal[7]->value(), total - 500000 - 95000) << "the other taxes kept";
}

// Seeded random clicks, keys and texts on a new purchase with its header typed: its amounts, their
// breakdowns by F2 (closed by the user as they open), Aceptar and Cancelar.
TEST_F(PurchaseEntryDialog, UnderRandomActsNeitherDiesNorGivesATrainOfBoxes)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    vt::test::MonkeyWindow m;
    m.name = "LibComDet";
    m.acts = 1500;
    // Makes a window ready for the random acts: a new purchase with its header already typed.
    m.open = [this]() -> QWidget* {
        open(30);
        typeHeader(33, QStringLiteral("1001"));
        // release() hands the window to the runner and leaves dlg null, so the fixture does not
        // delete it a second time. The helpers that use dlg must not be called after this until
        // open() runs again.
        return dlg.release();
    };
    // Object names the runner may act on; in spite of the member's name, text fields are listed
    // beside the two buttons.
    m.buttons = {QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"), QStringLiteral("TnoNumDoc"),
                 QStringLiteral("TrtRutProv"), QStringLiteral("tglRazSoc")};
    vt::test::runMonkey(install.messages(), m);
}

} // namespace
} // namespace vt::test

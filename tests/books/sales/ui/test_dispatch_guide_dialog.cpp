// The dispatch-guide entry dialog offscreen on a real books file: one opening is one transaction,
// the number proposed and the duplicates refused over the year, the checks of OK, a stored guide
// opened again, and the sales book window opening it from its guides tab.

#include "books/sales/EntradaGuiaDesp.h"
#include "books/sales/ui/LibVta.h"
#include "books/sales/ui/LibVtaDetGUIADESP.h"
#include "books/store/ValoresMensuales.h"
#include "common/ui/InputControls.h"
#include "common/ui/TabOrder.h"
#include "platform/msg/ScriptedMessages.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace vt::test {
namespace {

using vt::msg::Answer;

// Holds one dialog at a time in dlg and drives it through its public fields: open() loads it,
// fill() sets the fields, leave() raises the handling of a field being left, and a click on OK or
// Cancel ends the opening. The helpers that count rows read through nol(), and they see the guide
// an open dialog has written but not committed yet. A count of 1 with the dialog on screen
// therefore becomes 0 again once Cancel is confirmed.
class DispatchGuide : public SalesFixture {
protected:
    std::unique_ptr<LibVtaDetGUIADESP> dlg;

    void SetUp() override
    {
        SalesFixture::SetUp();
        // The dialogs under test work for establishment 1, so a row that guide() stores with suc 2
        // belongs to another establishment.
        gSesionLibros.nlNumItemSuc = 1;
    }
    void open(int32_t item = 0)
    {
        // The item reaches the dialog through this global and not through an argument, so it is
        // set before the dialog is built and loaded. 0 opens a new guide, another value the stored
        // row with that nlNumItem.
        gIdRegistro = item;
        // The new dialog is constructed before the assignment destroys the previous one, while
        // Cargar runs after the old one is gone. A test that opens twice has to close its first
        // dialog with OK or Cancel before coming here.
        dlg = std::make_unique<LibVtaDetGUIADESP>();
        // A fatal assertion returns from open() alone: the calling test goes on, with a dialog
        // that was not shown.
        ASSERT_TRUE(dlg->Cargar());
        dlg->show();
    }
    // The customer and the amount of a guide, typed as a user would leave them.
    void fill(const QString& rut, const QString& nombre, double numero, double monto)
    {
        // The values go straight into the fields and no focus event is sent. A test that needs
        // what happens on leaving a field calls leave() on it afterwards.
        dlg->trtClie->setValue(rut);
        dlg->tglRazSoc->setText(nombre);
        dlg->TnoNumDoc->setValue(numero);
        dlg->TnoMonTotal[0]->setValue(monto);
    }
    static void leave(QWidget* w)
    {
        // The event is handed to the widget directly, so its handler runs without an active window
        // and without the focus really moving.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    }
    // Counts the whole table, whatever the establishment or the month, so the rows seeded by
    // guide() are included in the expected numbers.
    qlonglong guides() { return scalar(nol(), QStringLiteral("SELECT Count(*) FROM VENTASGUIADESPACHO")).toLongLong(); }
    qlonglong persons(const QString& rut)
    {
        return scalar(nol(), QStringLiteral("SELECT Count(*) FROM mPersonas WHERE sRut = ?"), {rut}).toLongLong();
    }
    double monthValue(const QString& campo)
    {
        double v = 0;
        LeeValorMensual(44, 10, 1, campo, v);
        return v;
    }
    // Stores a guide without the dialog, for the tests that need one already there, and returns
    // its nlNumItem. The flags follow the table's convention of 0 for no and -1 for yes, and the
    // day is fixed at 15: mes 3 gives 2021-03-15.
    qlonglong guide(int suc, int mes, const QString& numero, int docE = 0)
    {
        return insert(
            QStringLiteral("VENTASGUIADESPACHO"),
            {{QStringLiteral("nlNumItemSuc"), suc},
             {QStringLiteral("nMesWrk"), mes},
             {QStringLiteral("sRUT"), QStringLiteral("123456785")},
             {QStringLiteral("nbTipoDoc"), 7},
             {QStringLiteral("nlNumDocTxt"), numero},
             {QStringLiteral("dtFechaDoc"), QStringLiteral("2021-%1-15 00:00:00").arg(mes, 2, 10, QChar('0'))},
             {QStringLiteral("bNula"), 0},
             {QStringLiteral("bDocE"), docE},
             {QStringLiteral("ndTotNeto"), 1000},
             {QStringLiteral("sCodDatoUsuario"), QStringLiteral("      ")}});
    }
    // With no box the result is the empty string, and a second box would add a bar and its text.
    // Comparing it with a single message thus also proves that no other box was shown.
    QString joined() { return boxes().join(QLatin1Char('|')); }
};

TEST_F(DispatchGuide, ANewGuideIsCommittedOnOkWithItsPersonAndMonthValues)
{
    open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Ingreso de Guias de Despachos el Mes de Octubre de 2021"));
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("1"));
    EXPECT_EQ(dlg->lblMesAno->text(), QStringLiteral(" /10/2021 "));
    dlg->cmbDia->setEditText(QStringLiteral("07"));
    fill(QStringLiteral("123456785"), QStringLiteral("Cliente Uno"), 41, 15000);
    // Seven characters are typed and six are stored: the row is expected to hold ABCDEF.
    dlg->TglDatUsr->setText(QStringLiteral("ABCDEFG"));
    snapshot(*dlg, QStringLiteral("LibVtaDetGUIADESP"));
    dlg->cmdOK->click();
    EXPECT_TRUE(boxes().isEmpty()) << joined().toStdString();
    EXPECT_FALSE(dlg->isVisible());
    // The dialog is destroyed before the table is read, so the row counted below has outlived its
    // opening.
    dlg.reset();
    EXPECT_EQ(guides(), 1);
    // The four columns are joined into one text so that a single comparison covers them. The
    // amount is a real number and SQLite prints it as 15000.0; substr drops the time from the
    // date.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT nlNumDocTxt || '|' || sCodDatoUsuario || '|' || ndTotNeto || '|' || "
                                           "substr(dtFechaDoc, 1, 10) FROM VENTASGUIADESPACHO"))
                  .toString(),
              QStringLiteral("41|ABCDEF|15000.0|2021-10-07"));
    EXPECT_EQ(persons(QStringLiteral("123456785")), 1);
    // The day and the number of the saved guide are kept as values of the month; the second
    // opening below shows the same day and 41 + 1.
    EXPECT_EQ(monthValue(QStringLiteral("UltimoDia")), 7);
    EXPECT_EQ(monthValue(QStringLiteral("NumFacturaSug")), 41);
    // The next guide continues the number and the day.
    open();
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("42"));
    EXPECT_EQ(dlg->cmbDia->currentText(), QStringLiteral("07"));
}

// The customer's name not read: the name field is not filled, and OK refuses to write what was
// typed there over the stored name.
TEST_F(DispatchGuide, ANameNotReadIsNotWrittenOverThePerson)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('123456785', 'Cliente Uno')"));
    open();
    dlg->cmbDia->setEditText(QStringLiteral("07"));
    fill(QStringLiteral("123456785"), QString(), 41, 15000);
    // The table is missing only while the RUT is being left, so the look-up of the name fails
    // there. The query at the end of the test finds the table again, with its row intact.
    withTableGone(nol(), "mPersonas", [this] { leave(dlg->trtClie); });
    EXPECT_EQ(boxes().size(), 1) << joined().toStdString();
    EXPECT_TRUE(dlg->tglRazSoc->text().isEmpty());
    dlg->tglRazSoc->setText(QStringLiteral("Otra Persona"));
    // The box of the failed read is dropped here, so that the count after the click is that of OK
    // alone.
    install.messages().clear();
    dlg->cmdOK->click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(boxes().size(), 1) << "the read's failure told again";
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sNombre FROM mPersonas WHERE sRut = '123456785'")).toString(),
              QStringLiteral("Cliente Uno"));
}

// Each case has one wrong field and the others valid, so the message can come from one check only.
// These checks run after the guide has been written: the row is there while the dialog stays open,
// and the confirmed Cancel takes back the guide, the person and the day of the month.
TEST_F(DispatchGuide, OkRefusalsLeaveTheGuideWrittenUntilCancelUndoesIt)
{
    struct Case {
        const char* name;
        const char* rut;
        double numero, monto;
        const char* message;
    } const cases[] = {
        {"number 0", "123456785", 0, 100, "El Numero de Documento debe ser distinto de Cero."},
        {"zero RUT", "000000000", 5, 100, "El Rut es incorrecto."},
        {"negative amount", "123456785", 5, -1, "El monto ingresado debe mayo o igual a Cero."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install.messages().clear();
        open();
        fill(QString::fromLatin1(c.rut), QStringLiteral("Cliente"), c.numero, c.monto);
        dlg->cmdOK->click();
        EXPECT_EQ(joined(), QString::fromUtf8(c.message));
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(guides(), 1) << "written inside the opening";
        // The answer is queued before the click because the question is asked, and answered,
        // inside it.
        install.messages().queueAnswer(Answer::Yes);
        dlg->cmdCancel->click();
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(guides(), 0);
        EXPECT_EQ(persons(QString::fromLatin1(c.rut)), 0);
        EXPECT_EQ(monthValue(QStringLiteral("UltimoDia")), 0);
    }
}

// A click into the amount of a guide without its customer, or without the customer's name, under the
// program's real boxes that give the activation back once they are gone, from a running loop: one box; the
// focus on the customer's RUT when it is missing, else left in the amount.
TEST_F(DispatchGuide, TheAmountEnteredWithoutACustomerTellsItOnce)
{
    for (const bool conRut : {false, true}) {
        SCOPED_TRACE(conRut ? "without the name" : "without the RUT");
        open();
        if (conRut)
            dlg->trtClie->setValue(QStringLiteral("123456785"));
        // Focus moves only within an active window, so the dialog is activated and waited for
        // before the real click.
        QApplication::setActiveWindow(dlg.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        vt::test::ModalBoxes cajas(install.messages());
        vt::test::fromEventLoop([&] {
            vt::test::realClick(dlg->TnoMonTotal[0]);
            // The loop keeps running after the click so that a second box, raised when the
            // activation comes back, would be caught in the list of texts.
            QTest::qWait(100);
        });
        vt::test::fromEventLoop([] { QTest::qWait(50); });
        EXPECT_EQ(cajas.texts(),
                  QStringList{conRut ? QStringLiteral("Usted no ha ingresado la Razón Social asociada al "
                                                      "documento.")
                                     : QStringLiteral("Debe ingresar Rut al Documento.")});
        QWidget* foco = QApplication::focusWidget();
        QWidget* esperado = conRut ? static_cast<QWidget*>(dlg->TnoMonTotal[0]) : dlg->trtClie;
        // The focus may rest on an inner widget of a composed field, so a descendant of the
        // expected one is accepted as well.
        EXPECT_TRUE(foco && (foco == esperado || esperado->isAncestorOf(foco)));
        install.messages().queueAnswer(Answer::Yes);
        dlg->cmdCancel->click();
        // Destroyed here and not by the next open(), which would build the new dialog while this
        // one still exists.
        dlg.reset();
    }
}

TEST_F(DispatchGuide, LeavingTheAmountWritesANewGuideThatCancelTakesBack)
{
    open();
    // Without a customer nothing is written.
    leave(dlg->TnoMonTotal[0]);
    EXPECT_EQ(guides(), 0);
    fill(QStringLiteral("123456785"), QStringLiteral("Cliente"), 9, 500);
    leave(dlg->TnoMonTotal[0]);
    EXPECT_EQ(guides(), 1);
    // No keeps the dialog open; Escape is Cancel and asks too.
    install.messages().queueAnswer(Answer::No);
    dlg->cmdCancel->click();
    EXPECT_TRUE(dlg->isVisible());
    install.messages().queueAnswer(Answer::No);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    // The two questions answered No are the only boxes so far, which also shows that leaving the
    // amount without a customer told nothing.
    EXPECT_EQ(boxes().size(), 2);
    install.messages().queueAnswer(Answer::Yes);
    dlg->cmdCancel->click();
    EXPECT_EQ(guides(), 0);
    EXPECT_EQ(persons(QStringLiteral("123456785")), 0);
}

// The number 5 is taken in March by establishment 2 and is still refused in October for
// establishment 1: the search covers the year and all its establishments. Unlike a wrong RUT or
// amount, a duplicate is refused before its row is written, so the count stays at the two seeded
// guides.
TEST_F(DispatchGuide, DuplicatesOverTheYearAreRenumbered)
{
    guide(2, 3, QStringLiteral("5"));
    guide(1, 10, QStringLiteral("8"), -1);
    open();
    fill(QStringLiteral("123456785"), QStringLiteral("Cliente"), 5, 100);
    dlg->cmdOK->click();
    EXPECT_EQ(joined(), QString::fromUtf8("El número de documento asignado al RUT, ya se encuentra registrado para el "
                                          "documento seleccionado.\nSe le asignará un nuevo número de documento."));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(guides(), 2);
    EXPECT_NE(dlg->TnoNumDoc->value(), 5);
    // The same number with the other electronic flag is no duplicate.
    install.messages().clear();
    dlg->TnoNumDoc->setValue(8);
    dlg->cmdOK->click();
    EXPECT_TRUE(boxes().isEmpty()) << joined().toStdString();
    EXPECT_EQ(guides(), 3);
}

// The proposal on opening looks at the establishment's own guides, and having none it gives 1. The
// number given after a refusal follows the highest of the company, 2 + 1 = 3; taking the
// establishment's own again would give 1 and be refused without end.
TEST_F(DispatchGuide, AGuideNumberedLikeAnotherEstablishmentsIsGivenTheCompanysNextNumber)
{
    guide(2, 3, QStringLiteral("1"));
    guide(2, 3, QStringLiteral("2"));
    open();
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("1")) << "this establishment has no guide yet";
    fill(QStringLiteral("123456785"), QStringLiteral("Cliente"), 1, 100);
    dlg->cmdOK->click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->TnoNumDoc->value(), 3) << "not the refused 1 again";
    install.messages().clear();
    dlg->cmdOK->click();
    EXPECT_TRUE(boxes().isEmpty()) << joined().toStdString();
    EXPECT_EQ(guides(), 3);
}

// Paper and electronic guides are numbered apart. Opening gives 901 from last year's paper 900,
// the first click gives 31 from this year's electronic 30, and the second gives 1, since this year
// has no paper guide and last year's 900 no longer counts.
TEST_F(DispatchGuide, CheckingElectronicProposesItsOwnNumber)
{
    // A new guide continues last year's paper numbers while this year has none.
    execFile(makeYear(2020), {QStringLiteral("INSERT INTO VENTASGUIADESPACHO (nlNumItemSuc, nMesWrk, nbTipoDoc, "
                                             "nlNumDocTxt, bDocE) VALUES (1, 12, 7, '900', 0), (1, 12, 7, '50', -1)")});
    guide(1, 9, QStringLiteral("30"), -1);
    open();
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("901"));
    dlg->chkDocE->click();
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("31"));
    // Clicks look at this year only.
    dlg->chkDocE->click();
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("1"));
}

TEST_F(DispatchGuide, AFailedDuplicateLookUpRefusesTheSave)
{
    exec(nol(), QStringLiteral("DROP TABLE VENTASGUIADESPACHO"));
    open();
    // Opening without the table may show boxes of its own; they are dropped so that the one
    // counted below belongs to OK.
    install.messages().clear();
    fill(QStringLiteral("123456785"), QStringLiteral("Cliente"), 5, 100);
    dlg->cmdOK->click();
    ASSERT_EQ(boxes().size(), 1) << joined().toStdString();
    EXPECT_TRUE(boxes().first().startsWith(QStringLiteral("Error"))) << joined().toStdString();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(persons(QStringLiteral("123456785")), 0) << "the save stopped before the person";
}

TEST_F(DispatchGuide, ARefusedWriteIsShownAndTheDialogStays)
{
    // The trigger makes SQLite refuse the insert with a known text, which can then be looked for
    // in the box.
    exec(nol(), QStringLiteral("CREATE TRIGGER sinGuias BEFORE INSERT ON VENTASGUIADESPACHO BEGIN "
                               "SELECT RAISE(ABORT, 'guia rechazada'); END"));
    open();
    install.messages().clear();
    fill(QStringLiteral("123456785"), QStringLiteral("Cliente"), 5, 100);
    dlg->cmdOK->click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("guia rechazada"))) << joined().toStdString();
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(DispatchGuide, TabLeavesTheVoidBoxInScreenOrderAndALetterGoesToOk)
{
    open();
    fill(QStringLiteral("123456785"), QStringLiteral("Cliente"), 1, 0);
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    const QList<QWidget*> orden = vt::ui::visualFocusOrder(dlg.get());
    const auto i = orden.indexOf(dlg->chkFacNula);
    ASSERT_GE(i, 0);
    dlg->chkFacNula->setFocus();
    QTest::keyClick(dlg->chkFacNula, Qt::Key_Tab);
    // When the void box is last in the order, the expected widget is the first one: the fallback
    // of value() wraps the sequence around.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), orden.value(i + 1, orden.value(0))->objectName());
    dlg->chkFacNula->setFocus();
    QTest::keyClick(dlg->chkFacNula, Qt::Key_X);
    EXPECT_EQ(QApplication::focusWidget(), dlg->cmdOK);
    EXPECT_FALSE(dlg->chkFacNula->isChecked());
}

TEST_F(DispatchGuide, AStoredVoidGuideOpensAsStored)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('123456785', 'Cliente Guardado')"));
    const auto item = guide(1, 10, QStringLiteral("77"), -1);
    // guide() stores its rows with bNula 0, so the row is voided afterwards.
    exec(nol(), QStringLiteral("UPDATE VENTASGUIADESPACHO SET bNula = -1 WHERE nlNumItem = ?"), {item});
    open(static_cast<int32_t>(item));
    // The guide's row holds the RUT and no name, so the name shown has to come from mPersonas.
    EXPECT_EQ(dlg->tglRazSoc->text(), QStringLiteral("Cliente Guardado"));
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("77"));
    EXPECT_EQ(dlg->cmbDia->currentText(), QStringLiteral("15"));
    EXPECT_TRUE(dlg->chkDocE->isChecked());
    EXPECT_TRUE(dlg->chkFacNula->isChecked());
    EXPECT_TRUE(dlg->lblNula->isVisible());
    EXPECT_FALSE(dlg->trtClie->isEnabled());
    EXPECT_FALSE(dlg->TnoMonTotal[0]->isEnabled());
    // Unvoiding enables the fields; saving unchanged is no duplicate of itself.
    dlg->chkFacNula->click();
    EXPECT_TRUE(dlg->TnoMonTotal[0]->isEnabled());
    EXPECT_FALSE(dlg->lblNula->isVisible());
    dlg->cmdOK->click();
    EXPECT_TRUE(boxes().isEmpty()) << joined().toStdString();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT bNula FROM VENTASGUIADESPACHO WHERE nlNumItem = ?"), {item}).toInt(),
              0);
}

// The text is checked on leaving the box, not on setting it. 31 passes because the month is
// October, and 007 is refused although it reads as 7. A refused text is replaced by the first
// entry of the list, so the next case starts from a valid day.
TEST_F(DispatchGuide, TypedDays)
{
    struct Case {
        const char* texto;
        const char* message;
    } const cases[] = {{"31", ""},
                       {"32", "El día ingresado no es válido."},
                       {"", "El día ingresado no es válido."},
                       {"007", "El día ingresado no es válido."},
                       {"ab", "El ingreso debe ser numérico"},
                       {"0", "El día ingresado no es válido."}};
    open();
    for (const Case& c : cases) {
        install.messages().clear();
        dlg->cmbDia->setEditText(QString::fromLatin1(c.texto));
        leave(dlg->cmbDia);
        EXPECT_EQ(joined(), QString::fromUtf8(c.message)) << c.texto;
        if (*c.message) {
            EXPECT_EQ(dlg->cmbDia->currentText(), dlg->cmbDia->itemText(0)) << c.texto;
        }
    }
}

// A RUT made of zeros is wrong with or without its points and dash. An empty one is not reported
// by this rule.
TEST(DispatchGuideRules, ZeroRuts)
{
    for (const char* rut : {"00.000.000-0", "0", "000000000"})
        EXPECT_TRUE(books::sales::rutGuiaIncorrecto(QString::fromLatin1(rut))) << rut;
    for (const char* rut : {"123456785", "", "R0000001"})
        EXPECT_FALSE(books::sales::rutGuiaIncorrecto(QString::fromLatin1(rut))) << rut;
}

TEST_F(DispatchGuide, TheSalesBookOpensItFromItsGuidesTab)
{
    // The handler is installed before the click because the click does not return until the modal
    // dialog is closed. The handler plays the user: it fills the guide, leaving the proposed
    // number alone, and accepts it.
    install.messages().onModal([](QDialog& d) {
        auto* guia = qobject_cast<LibVtaDetGUIADESP*>(&d);
        ASSERT_NE(guia, nullptr);
        guia->trtClie->setValue(QStringLiteral("123456785"));
        guia->tglRazSoc->setText(QStringLiteral("Cliente"));
        guia->TnoMonTotal[0]->setValue(2500);
        guia->cmdOK->click();
    });
    LibVta w;
    w.nIdTabIni = 44;
    w.cargar();
    auto* agregar = w.findChild<QPushButton*>(QStringLiteral("cmdAdd"));
    ASSERT_TRUE(agregar->isEnabled());
    agregar->click();
    EXPECT_EQ(guides(), 1);
    // The row must also be in the window's grid, so the list is refreshed after the dialog closes.
    EXPECT_EQ(w.findChild<QTableView*>(QStringLiteral("GrdGuia"))->model()->rowCount(), 1);
}

} // namespace
} // namespace vt::test

// The national sales entry dialog offscreen on real books files: its one transaction per
// opening, the checks around OK, numbering against last year's book, totalized entry, the load of
// a stored document and the wiring of its amount fields.

#include "books/sales/OtrosImptosVenta.h"
#include "books/sales/ui/LibVtaDetIvaRet.h"
#include "books/sales/ui/LibVtaDetNac.h"
#include "books/sales/ui/LibVtaDetNacCtas.h"
#include "books/store/Personas.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/Monkey.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

using vt::msg::Answer;

namespace vt::test {
namespace {

// Fixture for the dialog's tests. SetUp turns on the columns and activities of establishment 1 and
// registers one customer. open() builds and loads a dialog, the small helpers fill it in and leave
// its fields, and the outcome is read back from the book with SQL or from the dialog's own fields.
// Boxes are answered through install.messages(), so an answer or a modal handler has to be in
// place before the act that opens the box.
class NationalEntryDialog : public SalesFixture {
protected:
    // Declared before dlg: members are destroyed in reverse order, so a dialog still alive at the
    // end of a test goes first, while these settings are in force.
    vt::locale::ScopedRegionalSettings chile{vt::locale::RegionalSettings::chile()};
    std::unique_ptr<LibVtaDetNac> dlg;
    // The dialog writes the chosen activity back here, so a second open() in the same test starts
    // from the activity the first one left.
    int16_t actividad = -1;

    void SetUp() override
    {
        SalesFixture::SetUp();
        // The session is global and some tests switch it to totalized entry (1) without putting it
        // back, so each test starts by setting per-document entry again.
        gSesionLibros.nTipoIngreso = 0;
        // A percentage, not a fraction: a net of 100000 gives a VAT of 100000 * 19 / 100 = 19000.
        // The VAT figures expected below rest on it.
        gTasaIva = 19;
        // Turns on every amount code of the establishment. A test that needs a closed column sets
        // its nCodMonto back to 0 before opening, as is done with 60 and 80.
        exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1 WHERE nlNumItemSuc = 1"));
        exec(*def, QStringLiteral("UPDATE ParamActividad SET nHabilitado = 1 WHERE nlNumItemSuc = 1"));
        // RUTs are stored without dots or dash, the check digit last: this one is 11.111.111-1.
        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Cliente Uno')"));
    }

    // Opens a new document with item 0, or the stored one with that nlNumItem. The number travels
    // in the global gIdRegistro, not as an argument, so it has to be set before Cargar runs.
    LibVtaDetNac& open(int32_t item = 0)
    {
        gIdRegistro = item;
        // The new dialog is built before the assignment destroys the old one, so for a moment both
        // exist. Tests that open twice close or reset the first one beforehand.
        dlg = std::make_unique<LibVtaDetNac>(actividad);
        // EXPECT and not ASSERT, because an ASSERT can only stand in a function that returns void.
        // A failed load is reported and the test goes on.
        EXPECT_TRUE(dlg->Cargar());
        dlg->show();
        return *dlg;
    }
    // Needs an open dialog. No focus event is sent to either field, so a test that wants what
    // happens on leaving the RUT has to call leave() itself.
    void customer()
    {
        dlg->trtClie->setValue(QStringLiteral("111111111"));
        dlg->tglRazSoc->setText(QStringLiteral("Cliente Uno"));
    }
    // Sends FocusOut straight to the widget, which works without an active window, then runs the
    // event loop once so that work queued in answer to the event is done before the caller looks
    // at the results.
    void leave(QWidget* w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
        QCoreApplication::processEvents();
    }
    // Sets an amount and leaves it, which is what sets off the recalculation; setValue alone is
    // not enough. The positions used in these tests are 0 net, 2 VAT, 3 other taxes, 6 rebate, 7
    // total and 8 withheld VAT.
    void type(int index, double value)
    {
        dlg->TnoMonTotal[static_cast<size_t>(index)]->setValue(value);
        leave(dlg->TnoMonTotal[static_cast<size_t>(index)]);
    }
    // Chooses by the nbTipoDoc code held as the item's data, not by place in the list. For a code
    // that is not in the list findData gives -1, and setCurrentIndex(-1) leaves the box with no
    // selection.
    void selectType(int16_t tipo) { dlg->cmbTipDoc->setCurrentIndex(dlg->cmbTipDoc->findData(tipo)); }
    // Asked on the books' own connection, so it also counts a row written inside a transaction
    // that has not ended yet.
    int documents() { return scalar(nol(), QStringLiteral("SELECT Count(*) FROM VentasFacturaNac")).toInt(); }
    double field(int i) const { return dlg->TnoMonTotal[static_cast<size_t>(i)]->value(); }
    // A line of the net's breakdown by account typed and written.
    static bool breakdownLine(LibVtaDetNacCtas& ctas, int fila, const QString& cuenta, double monto)
    {
        // Column 0 takes the account and column 2 the amount. The account goes first and may be
        // refused on the spot; otherwise the line stands once acceptRow takes it, so a false can
        // come from either step.
        auto* m = ctas.datMonCtasGRD;
        if (!m->setData(m->index(fila, 0), cuenta, Qt::EditRole))
            return false;
        m->setData(m->index(fila, 2), monto, Qt::EditRole);
        return m->acceptRow(fila);
    }
    void cancelNew()
    {
        // Queued before the click because mouseClick returns only after the button's handler has
        // run, question included.
        install.messages().queueAnswer(Answer::Yes);
        QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
    }
};

TEST_F(NationalEntryDialog, OkWithoutAmountsKeepsTheDialogAndCancelLeavesNoRow)
{
    // The whole book as text, compared again after the cancel, so that a trace left in any table
    // fails the test and not just one in the sales table.
    const std::string before = contentsOf(nol());
    open();
    snapshot(*dlg, QStringLiteral("LibVtaDetNac"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Ingreso de Ventas Nacionales del Mes de Octubre de 2021"));
    EXPECT_EQ(dlg->lblMesAno->text(), QStringLiteral(" /10/2021 "));
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("1"));
    // Stops the test here if there is no second activity, since index 1 would then select nothing
    // and the check below would blame the wrong thing.
    ASSERT_GT(dlg->cmbAct->count(), 1);
    dlg->cmbAct->setCurrentIndex(1);
    EXPECT_EQ(actividad, 1) << "the sales book remembers the activity chosen";
    customer();
    // The row is written before the missing amount is noticed, so the refusal leaves a document in
    // the open transaction. Cancelling has to take it out again, which the comparison with the
    // initial contents proves.
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(boxes().last(), QStringLiteral("Debe registrar Monto Afecto ó Monto Exento."));
    EXPECT_EQ(documents(), 1) << "written inside the open transaction";
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sNombre FROM mPersonas WHERE sRut = '111111111'")).toString(),
              QStringLiteral("Cliente Uno"));
    cancelNew();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("¿Está seguro que desea cancelar")));
    EXPECT_EQ(contentsOf(nol()), before);
    // Equal contents would not reveal a transaction left open with nothing in it; the depth does.
    EXPECT_EQ(books::booksAliasManager().transactionDepth(), 0);
}

// A month with a long name: the caption fits the dialog's title bar whole, beside the frame's buttons.
// The customer's name not read: the name field is not filled, and OK refuses to write what was
// typed there over the stored name.
TEST_F(NationalEntryDialog, ANameNotReadIsNotWrittenOverThePerson)
{
    open();
    customer();
    dlg->tglRazSoc->clear();
    // The table is missing only while the lambda runs. The look-up made on leaving the RUT fails,
    // and the row can be read again by the query further down.
    withTableGone(nol(), "mPersonas", [this] { leave(dlg->trtClie); });
    EXPECT_EQ(boxes().size(), 1) << boxes().join('|').toStdString();
    EXPECT_TRUE(dlg->tglRazSoc->text().isEmpty());
    dlg->tglRazSoc->setText(QStringLiteral("Otra Persona"));
    type(0, 1000);
    // Drops the box of the failed look-up, so that the count after OK is of OK's own boxes.
    install.messages().clear();
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(boxes().size(), 1) << "the read's failure told again";
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sNombre FROM mPersonas WHERE sRut = '111111111'")).toString(),
              QStringLiteral("Cliente Uno"));
    cancelNew();
    EXPECT_EQ(books::booksAliasManager().transactionDepth(), 0);
}

// A customer's name as long as the register's window takes, pasted into the name field: shown,
// stored in the register whole; a longer paste keeps what the register's window
// would.
TEST_F(NationalEntryDialog, TheCustomerNameKeepsTheRegistersLength)
{
    // 53 characters, which the field has to take without cutting.
    const QString nombre = QStringLiteral("DISTRIBUIDORA DE MATERIALES DEL NORTE GRANDE LIMITADA");
    open();
    // A RUT that is not in the register yet, so the name read back after OK can only come from
    // this entry.
    dlg->trtClie->setValue(QStringLiteral("222222222"));
    dlg->tglRazSoc->setFocus();
    QApplication::clipboard()->setText(nombre);
    // Pasted with Ctrl+V instead of set, so the text goes through the field's own handling of
    // input.
    QTest::keyClick(dlg->tglRazSoc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dlg->tglRazSoc->text(), nombre);
    type(0, 1000);
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sNombre FROM mPersonas WHERE sRut = '222222222'")).toString(),
              nombre);

    open();
    // 70 characters are past the limit: the field cuts the text to kPersonNameLength and does not
    // refuse it.
    dlg->tglRazSoc->setText(QString(70, QLatin1Char('A')));
    EXPECT_EQ(dlg->tglRazSoc->text().size(), vt::books::kPersonNameLength);
    dlg->close();
}

TEST_F(NationalEntryDialog, IsWideEnoughForItsCaptionInALongMonth)
{
    // A desktop whose title bars use a font two points larger than the windows' own.
    const QFont propia = QApplication::font("QMdiSubWindowTitleBar");
    QFont titulos = propia;
    titulos.setPointSizeF(propia.pointSizeF() + 2);
    QApplication::setFont(titulos, "QMdiSubWindowTitleBar");
    // Month and font are both set before open(), because the dialog's caption and width are
    // checked as they stand once it is shown.
    gSesionLibros.nMes = 11;
    open();
    ASSERT_EQ(dlg->windowTitle(), QStringLiteral("Ingreso de Ventas Nacionales del Mes de Noviembre de 2021"));
    QFont negrita = titulos;
    negrita.setBold(true); // as a desktop's title bar draws it
    const int caption = QFontMetrics(negrita).horizontalAdvance(dlg->windowTitle());
    // Asks for the bold caption plus the width of three title bar buttons. The caption is measured
    // in the enlarged font, so a width worked out from the window's own font would fall short.
    EXPECT_GE(dlg->width(), caption + 3 * dlg->style()->pixelMetric(QStyle::PM_TitleBarButtonSize))
        << dlg->width() << " for a caption of " << caption;
    snapshot(*dlg, QStringLiteral("LibVtaDetNac-noviembre"));
    QApplication::setFont(propia, "QMdiSubWindowTitleBar");
}

TEST_F(NationalEntryDialog, LeavingTheNetAmountComputesTheVatAndWritesTheNewDocument)
{
    open();
    customer();
    // Leaving the net does two things: it computes 19 % of 100000 and the total 119000, and it
    // writes the document, which is why nlNumItem is already set before OK is pressed.
    type(0, 100000);
    EXPECT_EQ(field(2), 19000);
    EXPECT_EQ(field(7), 119000);
    ASSERT_NE(dlg->documento().nlNumItem, 0);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndIVA FROM VentasFacturaNac")).toDouble(), 19000);
    // Only the day is typed; month and year come from the session, giving 2021-10-17.
    dlg->cmbDia->setEditText(QStringLiteral("17"));
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
    // The dialog is destroyed before reading, so what the queries find is what really stays once
    // it is gone.
    dlg.reset();
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndTotDocumen FROM VentasFacturaNac")).toDouble(), 119000);
    // A net without a breakdown still has a detail line of its own, marked with -1 in place of an
    // account.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndTotalMonto FROM DetFisNac WHERE nbTipoMonto = 0 AND "
                                           "nlNumItemCta = -1"))
                  .toDouble(),
              100000);
    // The number just used, 1, is kept as a monthly value, and the next opening suggests the one
    // after it, 2.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndValor FROM tbValoresMensuales WHERE nbLibro = 40 AND sCampo = "
                                           "'NumFacturaSug'"))
                  .toDouble(),
              1);
    // The column holds date and time; the first ten characters are the date.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT dtFechaDoc FROM VentasFacturaNac")).toString().left(10),
              QStringLiteral("2021-10-17"));
    // The next document starts on the day of the last one.
    open();
    EXPECT_EQ(dlg->cmbDia->currentText(), QStringLiteral("17"));
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("2"));
}

TEST_F(NationalEntryDialog, OkStraightFromAnAmountFieldRecalculatesItFirst)
{
    open();
    customer();
    dlg->TnoMonTotal[0]->setValue(100000);
    // Sent by hand and not with leave(), which would also run the event loop. Here OK is clicked
    // with whatever the focus loss queued still pending, so OK must see to the recalculation
    // itself.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(dlg->TnoMonTotal[0], &out);
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
    // Runs what was still queued once the dialog is closed. It must not write again: the count
    // below has to stay at one document.
    QCoreApplication::processEvents();
    dlg.reset();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndIVA FROM VentasFacturaNac")).toDouble(), 19000);
    EXPECT_EQ(documents(), 1);
}

// A refused figure typed over a stored document's net, then "Aceptar" at once: one box, the window
// stays, its net showing 0, and the stored document keeps its net, VAT and total.
TEST_F(NationalEntryDialog, ARefusedNetOverAStoredDocumentStopsAceptarOnce)
{
    for (const char* typed : {"1.5", "150.00"}) {
        SCOPED_TRACE(typed);
        // Each round starts with empty tables, so the queries without a WHERE find the one
        // document of that round.
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
        open();
        customer();
        type(0, 1000000);
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        ASSERT_FALSE(dlg->isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
        const auto item = scalar(nol(), QStringLiteral("SELECT nlNumItem FROM VentasFacturaNac")).toInt();
        // A column name cannot be a bound parameter, so it is put into the text of the query.
        const auto stored = [this](const char* columna) {
            return scalar(nol(), QStringLiteral("SELECT %1 FROM VentasFacturaNac").arg(QLatin1String(columna)))
                .toDouble();
        };
        install.messages().clear();
        open(item);
        // This test relies on the real focus changes of the field, and Qt gives keyboard focus
        // only inside an active window.
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        TextNumero* neto = dlg->TnoMonTotal[0];
        ASSERT_EQ(neto->value(), 1000000);
        neto->setFocus();
        neto->selectAll();
        QTest::keyClicks(neto, QString::fromLatin1(typed));
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes().size(), 1) << boxes().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dlg->isVisible()) << "Aceptar went through";
        // Read while the dialog and its transaction are still open, so a refused figure written
        // even for a moment would show here, before the cancel could undo it. The VAT is 19 % of
        // 1000000, 190000.
        EXPECT_EQ(stored("ndTotNeto"), 1000000);
        EXPECT_EQ(stored("ndIVA"), 190000);
        EXPECT_EQ(stored("ndTotDocumen"), 1190000);
        EXPECT_EQ(neto->text(), QStringLiteral("0"));
        cancelNew();
        dlg.reset();
    }
}

TEST_F(NationalEntryDialog, ANumberOfLastYearIsRenumbered)
{
    const QString y2020 = makeYear(2020);
    // Last year's book holds number 500 for the same establishment and type, so this year's empty
    // book must suggest 501 and must refuse 500.
    execFile(y2020, {QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, "
                                    "nlNumDocTxt, bDocE, DelGiro) VALUES (1, 5, 0, 500, '500', 0, 0)")});
    open();
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("501")) << "a new year goes on from last year's numbers";
    customer();
    dlg->TnoNumDoc->setText(QStringLiteral("500"));
    // Renumbering ends this OK: the dialog shows 501 and no row is written. Saving takes another
    // OK, so the user sees the new number first.
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(boxes().last().endsWith(QStringLiteral("Se le asignará un nuevo número de documento.")));
    EXPECT_EQ(dlg->TnoNumDoc->value(), 501);
    EXPECT_EQ(documents(), 0);
}

TEST_F(NationalEntryDialog, ARenumberedDocumentIsNeverGivenTheRefusedNumberAgain)
{
    // The establishment's own highest number plus one is the refused number itself when the
    // establishment has none yet (another one holds it) or last year's book holds the next one.
    struct Case {
        const char* name;
        const char* esteAnio;   // rows of this year's book
        const char* anioPasado; // rows of last year's book
        const char* tecleado;
        int esperado;
    };
    // The tuples follow the INSERT's columns: establishment, month, type, number, its text,
    // electronic, DelGiro. First case: establishment 1 has nothing, so its highest plus one is the
    // refused 1; with 1 and 2 held by establishment 2 the answer is 3. Second: its own 5 plus one
    // is the refused 6; the highest in both books is 9, held by the other establishment last year,
    // so the answer is 10.
    const Case cases[] = {
        {"another establishment's number", "(2, 9, 0, 1, '1', 0, 0), (2, 9, 0, 2, '2', 0, 0)", nullptr, "1", 3},
        {"last year's number", "(1, 9, 0, 5, '5', 0, 0)", "(1, 5, 0, 6, '6', 0, 0), (2, 5, 0, 9, '9', 0, 0)", "6", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        exec(nol(), QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, "
                                   "nlNumDocTxt, bDocE, DelGiro) VALUES ")
                        + QLatin1String(c.esteAnio));
        // With null no book of 2020 is made in that round, and this year's numbers are the ones
        // that count.
        if (c.anioPasado)
            execFile(makeYear(2020), {QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, "
                                                     "nlNumDoc, nlNumDocTxt, bDocE, DelGiro) VALUES ")
                                      + QLatin1String(c.anioPasado)});
        // The rounds put in different numbers of rows, two and one, so the check at the end is on
        // the increase and not on a fixed count.
        const int antes = documents();
        open();
        customer();
        dlg->TnoNumDoc->setText(QLatin1String(c.tecleado));
        install.messages().clear();
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        ASSERT_TRUE(dlg->isVisible());
        // value(0) gives an empty string when there is no box, so a missing message fails the
        // check and does not break off the run.
        EXPECT_TRUE(boxes().value(0).endsWith(QStringLiteral("Se le asignará un nuevo número de documento.")));
        EXPECT_EQ(dlg->TnoNumDoc->value(), c.esperado);
        // The first OK stopped at the number. With an amount typed, the second one has to pass
        // both checks and save under the new number.
        type(0, 1000);
        install.messages().clear();
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        EXPECT_FALSE(dlg->isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(documents(), antes + 1);
        dlg.reset();
    }
}

TEST_F(NationalEntryDialog, TotalizedEntrySavesTheMarkedRutAndNoPerson)
{
    gSesionLibros.nTipoIngreso = 1;
    // Counted beforehand to show that the marked RUT of a totalized document is not added to the
    // register of persons.
    const int personas = scalar(nol(), QStringLiteral("SELECT Count(*) FROM mPersonas")).toInt();
    open();
    EXPECT_FALSE(dlg->trtClie->isVisibleTo(dlg.get()));
    EXPECT_FALSE(dlg->TnoNumDoc->isVisibleTo(dlg.get()));
    EXPECT_FALSE(dlg->tglRazSoc->isEnabled());
    EXPECT_EQ(dlg->FrmDatosBase->title(), QStringLiteral("Ingreso Totalizado de Documentos"));
    snapshot(*dlg, QStringLiteral("LibVtaDetNac-totalizado"));
    type(0, 1000);
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
    // A reminder and not a refusal: the box is shown and the document is saved all the same.
    EXPECT_EQ(boxes().last(),
              QStringLiteral("Debe ingresar la Cantidad de Documentos Totalizados en la pestaña Resumen F29 Anv."));
    dlg.reset();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sRut FROM VentasFacturaNac")).toString(),
              QStringLiteral("TTTTTTTTT"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM mPersonas")).toInt(), personas);
}

TEST_F(NationalEntryDialog, AFailedDuplicateLookUpRefusesTheSave)
{
    // Without the table the look-up for a repeated number cannot answer, and a query that failed
    // must not be taken for one that found no duplicate.
    exec(nol(), QStringLiteral("DROP TABLE VentasFacturaNac"));
    open();
    customer();
    dlg->TnoNumDoc->setText(QStringLiteral("7"));
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("Error "))) << boxes().last().toStdString();
}

// A totalized purchase invoice is checked against the month's purchase invoices of the same kind
// of withholding (total or partial) as shown, not as last stored: the withheld-VAT detail changes
// the field without the recalculation that would copy it into the record.
TEST_F(NationalEntryDialog, TotalizedPurchaseInvoiceIsCheckedWithTheWithheldVatShown)
{
    const QString pregunta = QString::fromUtf8("Ya se encuentra registrado el tipo de documento en forma totalizada "
                                               "con este numero de documento. ¿ Desea modificarlo ?");
    struct Caso {
        // retGuardado is the withheld VAT as stored; retTotal and retParcial are what is typed in
        // its detail window, and their sum is what the field then shows.
        const char* que;
        double retGuardado;
        bool otraTotal; // another purchase invoice of the month withholds all its VAT
        double retTotal, retParcial;
        bool pregunta;
    };
    // First case: stored 190, all of the VAT, changed to 100, a partial one; no other partial
    // invoice exists, so it saves without asking. Second: stored 0, changed to 190, a total one;
    // another invoice of the month already withholds all its VAT, so the question comes and the
    // stored 0 stays.
    const Caso casos[] = {
        {"stored total, now partial, no other partial", 190, false, 0, 100, false},
        {"stored without withholding, now total, another total", 0, true, 190, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        gSesionLibros.nTipoIngreso = 1;
        // The stored total already has the withheld VAT taken off: 1190 - 190 = 1000 in the first
        // case and 1190 in the second.
        const QVariantMap compra{{"nbTipoDoc", 5},
                                 {"sRut", "TTTTTTTTT"},
                                 {"nlNumDocTxt", "1"},
                                 {"dtFechaDoc", "2021-10-05 00:00:00"},
                                 {"ndTotNeto", 1000},
                                 {"ndIVA", 190},
                                 {"ndIVARetenido", c.retGuardado},
                                 {"ndIVARetTotal", c.retGuardado},
                                 {"ndTotDocumen", 1190 - c.retGuardado}};
        const auto item = nacional(compra);
        if (c.otraTotal) {
            // The same invoice under another activity, with its whole VAT of 190 withheld.
            QVariantMap otra = compra;
            otra.insert(QStringLiteral("nbActiv"), 2);
            otra.insert(QStringLiteral("ndIVARetenido"), 190);
            nacional(otra);
        }
        install.messages().clear();
        open(static_cast<int32_t>(item));
        ASSERT_EQ(field(8), c.retGuardado);
        ASSERT_TRUE(dlg->TnoMonTotal[8]->navegar());
        // Stands in for the user in the detail window, which runs inside the emit below. The cast
        // to a reference throws if some other dialog opens, so the wrong window cannot pass
        // unnoticed.
        install.messages().onModal([&c](QDialog& d) {
            auto& ret = dynamic_cast<LibVtaDetIvaRet&>(d);
            ret.TnoIvaRet[0]->setValue(c.retTotal);
            ret.TnoIvaRet[1]->setValue(c.retParcial);
            ret.cmdAceptar->click();
        });
        emit dlg->TnoMonTotal[8]->Navegar();
        // Takes the handler away, since its cast would fail on any dialog that is not the
        // withheld-VAT detail.
        install.messages().onModal({});
        ASSERT_EQ(field(8), c.retTotal + c.retParcial);
        install.messages().queueAnswer(Answer::No);
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        EXPECT_EQ(boxes().contains(pregunta), c.pregunta) << boxes().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dlg->isVisible(), c.pregunta) << "No to the question keeps the dialog";
        EXPECT_EQ(
            scalar(nol(), QStringLiteral("SELECT ndIVARetenido FROM VentasFacturaNac WHERE nlNumItem = ?"), {item})
                .toDouble(),
            c.pregunta ? c.retGuardado : c.retTotal + c.retParcial);
        if (dlg->isVisible())
            QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
        dlg.reset();
    }
}

TEST_F(NationalEntryDialog, TypeAndElectronicClicksSuggestTheNextNumber)
{
    // Numbers run separately by type and by electronic or paper document. Type 0 has 10 and 12, so
    // 13 is next; type 2 on paper has 30, giving 31; type 2 electronic has 70, giving 71.
    nacional({{"nbTipoDoc", 0}, {"nlNumDocTxt", "10"}});
    nacional({{"nbTipoDoc", 2}, {"nlNumDocTxt", "30"}});
    nacional({{"nbTipoDoc", 2}, {"nlNumDocTxt", "70"}, {"bDocE", -1}});
    const auto guardado = nacional({{"nbTipoDoc", 0}, {"nlNumDocTxt", "12"}, {"sRut", "111111111"}});
    open();
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("13"));
    selectType(2);
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("31"));
    dlg->chkDocE->setChecked(true);
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("71"));
    // A stored document keeps its number whatever type is clicked.
    dlg->close();
    open(static_cast<int32_t>(guardado));
    selectType(2);
    EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("12"));
}

TEST_F(NationalEntryDialog, AmountDetailsWriteTheDocumentFirstAndCancelUndoesIt)
{
    const std::string before = contentsOf(nol());
    QStringList abiertos;
    // Plays the detail window: notes which dialog opened, leaves an amount in the global
    // gOtrosImptosVenta, through which the window hands over its result, and accepts.
    install.messages().onModal([&abiertos](QDialog& d) {
        abiertos << d.objectName();
        gOtrosImptosVenta.ndMonto[4] = 120; // code 113
        gOtrosImptosVenta.ndTotal = 120;
        d.accept();
    });
    open();
    customer();
    // Withheld VAT without any VAT: refused before anything opens.
    selectType(1);
    // The signal is emitted directly, as if the user had asked for the detail. The document is
    // written before the check that refuses it, so nlNumItem is set although no window opened.
    emit dlg->TnoMonTotal[8]->Navegar();
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("Para ingresar detalle de IVA RETENIDO")));
    ASSERT_NE(dlg->documento().nlNumItem, 0) << "written so that a detail has its document";

    selectType(0);
    type(0, 1000);
    ASSERT_TRUE(dlg->TnoMonTotal[3]->navegar());
    emit dlg->TnoMonTotal[3]->Navegar();
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("LibVtaDetImptos")});
    EXPECT_EQ(field(3), 120);
    // The total takes in the tax from the detail, 1310 in all, so it was worked out again after
    // the window closed.
    EXPECT_EQ(field(7), 1000 + 190 + 120);
    EXPECT_EQ(dlg->documento().ndImpto_c113, 120);
    // The document was written early for the sake of its detail, so cancelling has to undo the
    // row, the later amounts and the tax together.
    cancelNew();
    EXPECT_EQ(contentsOf(nol()), before);
}

TEST_F(NationalEntryDialog, LettersChooseTheTypeAndAnyKeyOnTheVoidBoxLeavesIt)
{
    open();
    // Each key paired with the nbTipoDoc it selects. F, for type 0, comes last, so it has to move
    // the box away from type 1 to pass.
    const std::pair<Qt::Key, int> letras[] = {{Qt::Key_E, 3}, {Qt::Key_A, 5}, {Qt::Key_C, 2},
                                              {Qt::Key_O, 4}, {Qt::Key_D, 1}, {Qt::Key_F, 0}};
    for (const auto& [tecla, tipo] : letras) {
        QTest::keyClick(dlg->cmbTipDoc, tecla);
        EXPECT_EQ(dlg->cmbTipDoc->currentData().toInt(), tipo) << QTest::toString(tecla);
    }
    // Space does tick the box, which shows the void label and closes the amounts; the key after it
    // must leave the tick as it is.
    QTest::keyClick(dlg->chkFacNula, Qt::Key_Space);
    EXPECT_TRUE(dlg->chkFacNula->isChecked());
    EXPECT_TRUE(dlg->lblNula->isVisibleTo(dlg.get()));
    EXPECT_FALSE(dlg->TnoMonTotal[0]->isEnabled());
    QTest::keyClick(dlg->chkFacNula, Qt::Key_X);
    EXPECT_TRUE(dlg->chkFacNula->isChecked()) << "other keys only move on";
}

TEST_F(NationalEntryDialog, TabFromTheVoidBoxGoesOnToTheAmountsNotToOk)
{
    open();
    customer();
    // Tab moves the focus for real here, and focusWidget() is null unless a window of the
    // application is active.
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    dlg->chkFacNula->setFocus();
    QStringList camino;
    // At most six steps, so a tab order that never reaches the net ends in a failed check and not
    // in an endless loop. The names gathered on the way are printed with the failure.
    for (int i = 0; i < 6 && QApplication::focusWidget() != dlg->TnoMonTotal[0]; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        camino << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(QApplication::focusWidget(), dlg->TnoMonTotal[0]) << camino.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(camino.contains(dlg->cmdOK->objectName())) << camino.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(dlg->chkFacNula->isChecked());
    // Passing through the box by keyboard neither ticks it nor brings up a message.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('|')).toStdString();

    // Shift+Tab comes back through it the same way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_NE(QApplication::focusWidget(), dlg->cmdOK);
}

TEST_F(NationalEntryDialog, AComposedNetAmountIsRecalculatedAndCancelTakesItsLines)
{
    // The accounts are stored before the dialog opens; the lines of the breakdown name them by
    // sNumero.
    exec(*def, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, bImportado, "
                              "nEstado) VALUES ('4101', 'Ventas Nacionales', 2, 0, 1, 0, 1), ('4102', 'Servicios', 2, "
                              "0, 1, 0, 1)"));
    const std::string before = contentsOf(nol());
    install.messages().onModal([this](QDialog& d) {
        auto* ctas = dynamic_cast<LibVtaDetNacCtas*>(&d);
        ASSERT_NE(ctas, nullptr) << d.objectName().toStdString();
        const auto linea = [ctas](int fila, const QString& cuenta, double monto) {
            return breakdownLine(*ctas, fila, cuenta, monto);
        };
        EXPECT_TRUE(linea(0, QStringLiteral("4101"), 60000));
        EXPECT_TRUE(linea(1, QStringLiteral("4102"), 40000));
        // The third line repeats account 4101 and is refused with the box checked below, so two
        // lines remain: 60000 + 40000 = 100000, with a VAT of 19000.
        EXPECT_FALSE(linea(2, QStringLiteral("4101"), 5));
        ctas->cmdCerrar->click();
    });
    open();
    customer();
    ASSERT_TRUE(dlg->TnoMonTotal[0]->navegar()) << "the net amount is composed by account";
    emit dlg->TnoMonTotal[0]->Navegar();
    EXPECT_TRUE(boxes().contains(QStringLiteral("La Cuenta ya se encuentra ingresada.")));
    EXPECT_EQ(field(0), 100000);
    EXPECT_EQ(field(2), 19000);
    // Lines with an account carry that account's item; the value -1 belongs to the single line of
    // a net without a breakdown.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM DetFisNac WHERE nlNumItemCta <> -1")).toInt(), 2);
    cancelNew();
    EXPECT_EQ(contentsOf(nol()), before);
}

// A net typed and broken down with F2 at once, without leaving the field first: its VAT is the entry's
// rule applied to it, on a new document and over a stored one, for invoices, debit and credit notes,
// whether the breakdown keeps the typed net or changes it.
TEST_F(NationalEntryDialog, ANetBrokenDownWithF2GetsItsVat)
{
    exec(*def, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, bImportado, "
                              "nEstado) VALUES ('4101', 'Ventas Nacionales', 2, 0, 1, 0, 1), ('4102', 'Servicios', 2, "
                              "0, 1, 0, 1)"));
    struct Caso {
        const char* nombre;
        int16_t tipo;
        bool guardado;  // over a stored document of 100.000 and its VAT
        double segunda; // the breakdown's second line
        double iva;
    };
    const Caso casos[] = {
        {"new invoice", 0, false, 100000, 76000},
        {"new debit note", 1, false, 100000, 76000},
        {"new credit note", 2, false, 100000, 76000},
        {"new invoice, the breakdown changes the net", 0, false, 150000, 85500},
        {"stored invoice", 0, true, 100000, 76000},
        {"stored invoice, the breakdown changes the net", 0, true, 150000, 85500},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        exec(nol(), QStringLiteral("DELETE FROM DetFisNac"));
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        int32_t item = 0;
        if (c.guardado) {
            // The stored document is made through the dialog itself, so it has its detail line and
            // a VAT of 19000. If the VAT were not worked out again, that old figure would show.
            open();
            customer();
            selectType(c.tipo);
            type(0, 100000);
            ASSERT_EQ(field(2), 19000);
            dlg->cmbDia->setEditText(QStringLiteral("17"));
            QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
            ASSERT_FALSE(dlg->isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
            dlg.reset();
            item = scalar(nol(), QStringLiteral("SELECT nlNumItem FROM VentasFacturaNac")).toInt();
        }
        // Set after the stored document is saved, so the first window it meets is the breakdown
        // opened with F2.
        install.messages().onModal([&c](QDialog& d) {
            auto* ctas = dynamic_cast<LibVtaDetNacCtas*>(&d);
            ASSERT_NE(ctas, nullptr) << d.objectName().toStdString();
            EXPECT_TRUE(breakdownLine(*ctas, 0, QStringLiteral("4101"), 300000));
            EXPECT_TRUE(breakdownLine(*ctas, 1, QStringLiteral("4102"), c.segunda));
            ctas->cmdCerrar->click();
        });
        open(item);
        // A stored document brings its own customer and type; only a new one has them filled in
        // here.
        if (!c.guardado) {
            customer();
            selectType(c.tipo);
        }
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        TextNumero* neto = dlg->TnoMonTotal[0];
        neto->setFocus();
        neto->selectAll();
        QTest::keyClicks(neto, QStringLiteral("400000"));
        // Pressed with the cursor still in the field, so the typed net has not been through the
        // recalculation of a left field when the breakdown opens.
        QTest::keyClick(neto, Qt::Key_F2);
        install.messages().onModal({});
        EXPECT_EQ(field(0), 300000 + c.segunda);
        EXPECT_EQ(field(2), c.iva);
        dlg->cmbDia->setEditText(QStringLiteral("17"));
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        EXPECT_FALSE(dlg->isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
        // Lets anything still queued run after the save; the net and VAT read below must survive
        // it.
        QCoreApplication::processEvents();
        dlg.reset();
        EXPECT_EQ(documents(), 1);
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndTotNeto FROM VentasFacturaNac")).toDouble(),
                  300000 + c.segunda);
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndIVA FROM VentasFacturaNac")).toDouble(), c.iva);
    }
}

// Escape on a new document with data typed does what "Cancelar" does: its question first; No keeps the
// entry, Yes undoes what was written meanwhile.
TEST_F(NationalEntryDialog, EscapeOnANewDocumentAsksAsCancelarDoes)
{
    const std::string before = contentsOf(nol());
    open();
    customer();
    type(0, 1000);
    // Makes sure a row has been written, so that the Yes further down has something to undo.
    ASSERT_NE(dlg->documento().nlNumItem, 0);
    // The key goes to the focused widget, as it would from the keyboard, and there is none until
    // the window is active.
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    dlg->TnoMonTotal[0]->setFocus();
    install.messages().queueAnswer(Answer::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(boxes().size(), 1) << boxes().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("¿Está seguro que desea cancelar el ingreso")));
    install.messages().queueAnswer(Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    // One box for each Escape, so neither key press asked twice.
    EXPECT_EQ(boxes().size(), 2);
    dlg.reset();
    EXPECT_EQ(contentsOf(nol()), before);
}

TEST_F(NationalEntryDialog, RealEstateBoxAndTypeChangesOpenTheRebateByItsColumn)
{
    // With the rebate's own column off, the field opens through the real-estate box alone, which
    // is what the first half checks.
    exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 0 WHERE nCodMonto = 60"));
    open();
    ASSERT_TRUE(dlg->chkINMUEBLE->isVisibleTo(dlg.get()));
    EXPECT_FALSE(dlg->TnoMonTotal[6]->isEnabled());
    dlg->chkINMUEBLE->setChecked(true);
    EXPECT_TRUE(dlg->TnoMonTotal[6]->isEnabled()) << "real-estate documents carry the rebate";
    // The two boxes exclude each other: ticking this one clears the real-estate box, and the
    // rebate closes with it.
    dlg->ChkNoGiro->setChecked(true);
    EXPECT_FALSE(dlg->chkINMUEBLE->isChecked());
    EXPECT_FALSE(dlg->TnoMonTotal[6]->isEnabled());
    // Ticked again so that the change of type has an open rebate to close.
    dlg->chkINMUEBLE->setChecked(true);
    selectType(1);
    EXPECT_FALSE(dlg->chkINMUEBLE->isVisibleTo(dlg.get()));
    EXPECT_FALSE(dlg->TnoMonTotal[6]->isEnabled());
    // With its column the rebate stays open whatever the box did before.
    dlg->close();
    exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1 WHERE nCodMonto = 60"));
    open();
    dlg->chkINMUEBLE->setChecked(true);
    selectType(1);
    EXPECT_TRUE(dlg->TnoMonTotal[6]->isEnabled());
}

TEST_F(NationalEntryDialog, ARefusedWriteIsReportedAndTheDialogStaysOpen)
{
    // Refuses inserts but leaves reads working, so the failure comes from the write itself. In
    // SQLite an ABORT undoes the statement and keeps the transaction, so the same dialog can try
    // again.
    exec(nol(), QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON VentasFacturaNac BEGIN SELECT "
                               "RAISE(ABORT, 'escritura rechazada'); END"));
    open();
    customer();
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes().last().contains(QStringLiteral("escritura rechazada"))) << boxes().last().toStdString();
    // The item must stay 0 after a refused insert. With a number set, the next OK would take the
    // document for one already written.
    EXPECT_EQ(dlg->documento().nlNumItem, 0);
    exec(nol(), QStringLiteral("DROP TRIGGER rechazo"));
    // A later OK tries again.
    type(0, 1000);
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
    dlg.reset();
    EXPECT_EQ(documents(), 1);
}

TEST_F(NationalEntryDialog, AStoredDocumentLoadsItsFieldsAndCancelsWithoutAQuestion)
{
    const QString y2020 = makeYear(2020);
    // The customer is put only in last year's register, so the name shown can come from nowhere
    // else.
    execFile(y2020, {QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('222222222', 'Cliente Antiguo')")});
    struct Caso {
        int tipo;
        double rebaja;
    };
    // The rebate is stored as 1000 in both cases, and its sign on screen depends on the type:
    // -1000 for type 0 and 1000 for type 3, whose amount is exempt.
    for (const Caso& c : {Caso{0, -1000}, Caso{3, 1000}}) {
        const auto item = nacional({{"nbTipoDoc", c.tipo},
                                    {"nlNumDocTxt", "88"},
                                    {"sRut", "222222222"},
                                    {"dtFechaDoc", "2021-10-17 00:00:00"},
                                    {"ndTotNeto", c.tipo == 3 ? 0 : 10000},
                                    {"ndTotExento", c.tipo == 3 ? 10000 : 0},
                                    {"ndIVA", c.tipo == 3 ? 0 : 1900},
                                    {"ndRebaja65", 1000},
                                    {"bNula", -1}});
        // Cleared before opening, so that the empty list at the end covers the load as well as the
        // cancel.
        install.messages().clear();
        open(static_cast<int32_t>(item));
        EXPECT_EQ(dlg->TnoMonTotal[6]->value(), c.rebaja) << c.tipo;
        EXPECT_EQ(dlg->cmbTipDoc->currentData().toInt(), c.tipo);
        EXPECT_EQ(dlg->TnoNumDoc->text(), QStringLiteral("88"));
        EXPECT_EQ(dlg->cmbDia->currentText(), QStringLiteral("17"));
        EXPECT_EQ(dlg->tglRazSoc->text(), QStringLiteral("Cliente Antiguo")) << "from last year's register";
        EXPECT_TRUE(dlg->chkFacNula->isChecked());
        EXPECT_TRUE(dlg->lblNula->isVisibleTo(dlg.get()));
        EXPECT_FALSE(dlg->TnoMonTotal[0]->isEnabled());
        QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_TRUE(boxes().isEmpty());
    }
}

TEST_F(NationalEntryDialog, AStoredTypeTheListDoesNotOfferIsKeptWhenSaved)
{
    // Purchase and start-of-activity invoices are not offered once code 80 is off.
    exec(*def, QStringLiteral("UPDATE ParamVenta SET nHabilitado = 0 WHERE nCodMonto = 80"));
    struct Caso {
        int tipo;
        double total;
    };
    // The total is net plus VAT less withheld VAT: 1000 + 190 = 1190 for type 6, and 1000 + 190 -
    // 190 = 1000 for type 8.
    for (const Caso& c : {Caso{6, 1190}, Caso{8, 1000}}) {
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        const auto item = nacional({{"nbTipoDoc", c.tipo},
                                    {"nlNumDocTxt", "15"},
                                    {"sRut", "111111111"},
                                    {"dtFechaDoc", "2021-10-03 00:00:00"},
                                    {"ndTotNeto", 1000},
                                    {"ndIVA", 190},
                                    {"ndIVARetenido", c.tipo == 8 ? 190 : 0}});
        open(static_cast<int32_t>(item));
        // The box has to show the stored type even though it is not offered; otherwise saving
        // without touching anything could change the document's type.
        EXPECT_EQ(dlg->cmbTipDoc->currentData().toInt(), c.tipo);
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
        EXPECT_FALSE(dlg->isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
        dlg.reset();
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT nbTipoDoc FROM VentasFacturaNac")).toInt(), c.tipo);
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndTotDocumen FROM VentasFacturaNac")).toDouble(), c.total)
            << c.tipo;
    }
}

TEST_F(NationalEntryDialog, TheDayIsCheckedWhenLeft)
{
    open();
    struct Caso {
        const char* texto;
        const char* mensaje;
    };
    // October has 31 days, so 32 is out of range. An empty day and one of three digits get the
    // same message, and text that is no number has its own. After each refusal the box goes back
    // to its first entry.
    const Caso casos[] = {{"32", "El día ingresado no es válido."},
                          {"", "El día ingresado no es válido."},
                          {"123", "El día ingresado no es válido."},
                          {"ab", "El ingreso debe ser numérico"}};
    for (const Caso& c : casos) {
        dlg->cmbDia->setEditText(QString::fromLatin1(c.texto));
        leave(dlg->cmbDia);
        EXPECT_EQ(boxes().last(), QString::fromUtf8(c.mensaje)) << c.texto;
        EXPECT_EQ(dlg->cmbDia->currentIndex(), 0) << c.texto;
        EXPECT_EQ(dlg->cmbDia->currentText(), dlg->cmbDia->itemText(0)) << c.texto;
    }
    const auto n = boxes().size();
    // The last day of the month is accepted, so the number of boxes must not grow.
    dlg->cmbDia->setEditText(QStringLiteral("31"));
    leave(dlg->cmbDia);
    EXPECT_EQ(boxes().size(), n);
}

// A bad RUT is answered first with the RUT's own message: the name's box, which loses its focus
// to that message while Tab moves on, does not ask for the name of a RUT that does not stand.
TEST_F(NationalEntryDialog, ABadRutIsAnsweredBeforeTheMissingName)
{
    open();
    // Like leave(), but with the reason given, since the name's box is left once to another window
    // and once by Tab.
    const auto salir = [&](QWidget* w, Qt::FocusReason motivo) {
        QFocusEvent out(QEvent::FocusOut, motivo);
        QCoreApplication::sendEvent(w, &out);
        QCoreApplication::processEvents();
    };
    // The check digit of 76.222.333 is 3: its digits from the right, times 2 to 7 and then 2 and
    // 3, add up to 96, which leaves 8 when divided by 11, and 11 - 8 = 3. So -4 is refused.
    dlg->trtClie->setText(QStringLiteral("76.222.333-4"));
    // The name's box is left twice before the RUT is, yet it has to keep quiet, as the RUT next to
    // it does not stand.
    salir(dlg->tglRazSoc, Qt::ActiveWindowFocusReason);
    salir(dlg->tglRazSoc, Qt::TabFocusReason);
    salir(dlg->trtClie, Qt::TabFocusReason);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("El RUT ingresado no es válido.")});
    EXPECT_TRUE(dlg->trtClie->text().isEmpty());
    // A RUT that stands still wants its name.
    install.messages().clear();
    // The same RUT with its right digit, so now the missing name is the one thing left to ask for.
    dlg->trtClie->setText(QStringLiteral("76.222.333-3"));
    salir(dlg->tglRazSoc, Qt::TabFocusReason);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Debe registrar Razón Social.")});
}

TEST_F(NationalEntryDialog, PurchaseInvoiceNeedsWithheldVatOrAnExemptAmount)
{
    open();
    // Checked first, because selectType with a type that is not in the list would leave the box
    // empty and the test would fail for another reason.
    ASSERT_NE(dlg->cmbTipDoc->findData(5), -1);
    selectType(5);
    customer();
    // The VAT of this net is 190, so the 190 typed later as withheld VAT is all of it.
    type(0, 1000);
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(boxes().last(), QStringLiteral("El Tipo de Documento Fac. Compra, debe tener ingresado IVA Retenido "
                                             "distinto de Cero ó Monto Exento distinto de Cero."));
    // The refusal leaves the dialog open with its data, so adding the withheld VAT is enough for
    // the next OK to save.
    type(8, 190);
    QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible()) << boxes().join(QLatin1Char('|')).toStdString();
}

// An amount entered with the customer's RUT and no name: told once. The window given the activation back
// as the box goes is no new entry into the amount, nor is it after a key the field refuses.
TEST_F(NationalEntryDialog, AnAmountEnteredWithoutTheCustomersNameTellsItOnce)
{
    open();
    selectType(33);
    // The RUT is in the register, so the name is emptied after it is set, to be sure that it is
    // missing when the amount is entered.
    dlg->trtClie->setValue(QStringLiteral("111111111"));
    dlg->tglRazSoc->setText(QString());
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    vt::test::ModalBoxes cajas(install.messages());
    TextNumero* neto = dlg->TnoMonTotal[0];
    vt::test::fromEventLoop([&] {
        vt::test::realClick(neto, QPoint(neto->width() / 2, neto->height() / 2));
        // The pauses give each box time to come and go and the window time to get its activation
        // back, which is the moment when the message might be told again.
        QTest::qWait(300);
        vt::test::realKey(Qt::Key_Comma);
        QTest::qWait(300);
    });
    // The list is compared whole, so a repeated box, an extra one or another order fails.
    EXPECT_EQ(cajas.texts(),
              (QStringList{QStringLiteral("Usted no ha ingresado la Razón Social asociada al documento."),
                           QStringLiteral("El ingreso debe ser numérico, sin Decimales")}));
}

// Seeded random clicks, keys and texts on a new national sale with its customer typed: its amounts, their
// breakdowns by F2 (closed by the user as they open), Aceptar and Cancelar.
TEST_F(NationalEntryDialog, UnderRandomActsNeitherDiesNorGivesATrainOfBoxes)
{
    vt::test::MonkeyWindow m;
    m.name = "LibVtaDetNac";
    m.acts = 1500;
    // Gives the run a new sale with its customer already typed, so the random acts can get as far
    // as the amounts and the save.
    m.open = [this]() -> QWidget* {
        open();
        selectType(33);
        customer();
        // Hands the window over: dlg is left empty, so neither the next open() nor the end of the
        // test destroys a window that the run still holds.
        return dlg.release();
    };
    m.buttons = {QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"), QStringLiteral("trtClie"),
                 QStringLiteral("tglRazSoc")};
    vt::test::runMonkey(install.messages(), m);
}

} // namespace
} // namespace vt::test

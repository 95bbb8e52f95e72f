// The export document entry dialog and its composition by account, offscreen on a real books and
// definitions database; and the peso rules behind them.

#include "books/sales/ReceiptExportRules.h"
#include "books/sales/ui/LibVtaDetExp.h"
#include "books/sales/ui/LibVtaDetExpCtas.h"
#include "books/store/Referencias.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/Snapshot.h"
#include "tests/support/StatementHoldSweep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace vt::test {
namespace {

using books::sales::OrigenPesos;

TEST(ExportRules, PesoAmountOfAForeignAmount)
{
    const QString supera = QString::fromUtf8("El Monto en Pesos supera");
    const QString inferior = QString::fromUtf8("El Monto en Pesos es inferior");
    // tasaAntes and monExtAntes are the values before the edit. Comparing them with the current
    // ones tells a real change from a field left as it was: with 2.5 before and after, pesos of
    // 400 stay.
    struct Case {
        const char* name;
        OrigenPesos origen;
        double monExt, tasa, pesos, tasaAntes, monExtAntes;
        double want;
        QString pregunta;
    };
    const Case cases[] = {
        {"a new rate puts the expected pesos", OrigenPesos::TipoCambio, 201, 2.5, 0, 0, 201, 503, {}},
        {"the same rate leaves them", OrigenPesos::TipoCambio, 201, 2.5, 400, 2.5, 201, 400, {}},
        {"a new foreign amount puts them", OrigenPesos::MonExt, 201, 2.5, 0, 2.5, 0, 503, {}},
        {"lower pesos ask", OrigenPesos::Pesos, 201, 2.5, 502, 2.5, 201, 502, inferior},
        {"higher pesos ask", OrigenPesos::Pesos, 201, 2.5, 504, 2.5, 201, 504, supera},
        {"the expected pesos ask nothing", OrigenPesos::Pesos, 201, 2.5, 503, 2.5, 201, 503, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = books::sales::ajustarMontoPesos(c.origen, c.monExt, c.tasa, c.pesos, c.tasaAntes, c.monExtAntes);
        EXPECT_EQ(r.pesos, c.want);
        // The expected pesos are returned in all the cases, also where the amount is left
        // different from them, so that a caller can offer them.
        EXPECT_EQ(r.esperado, 503);
        EXPECT_EQ(r.pregunta.isEmpty(), c.pregunta.isEmpty()) << r.pregunta.toStdString();
        if (!c.pregunta.isEmpty()) {
            EXPECT_TRUE(r.pregunta.startsWith(c.pregunta));
        }
    }
}

// The pesos without account may not exceed the foreign amount at the rate, here 100 by 2.5 = 250.
// Zero pesos are filled in with 250 silently, 300 is cut to 250 with a message, and 200 stays.
// Without a foreign amount or without a rate both amounts become 0, also silently.
TEST(ExportRules, AmountWithoutAccountAgainstTheRate)
{
    struct Case {
        double monExt, pesos, tasa;
        double wantMonExt, wantPesos;
        bool mensaje;
    };
    const Case cases[] = {
        {100, 0, 2.5, 100, 250, false}, {100, 300, 2.5, 100, 250, true}, {100, 200, 2.5, 100, 200, false},
        {0, 300, 2.5, 0, 0, false},     {100, 250, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.monExt << " / " << c.pesos << " at " << c.tasa);
        const auto r = books::sales::ajustarSinCuentaExp(c.monExt, c.pesos, c.tasa);
        EXPECT_EQ(r.monExt, c.wantMonExt);
        EXPECT_EQ(r.pesos, c.wantPesos);
        EXPECT_EQ(!r.mensaje.isEmpty(), c.mensaje) << r.mensaje.toStdString();
    }
}

// The foreign amount is checked up to 999999 inclusive and the pesos must be a number other than
// zero. The amounts come as QVariant because a grid cell can hold text, as in the case with "x".
TEST(ExportRules, AccountRowAmounts)
{
    struct Case {
        QVariant monExt, pesos;
        const char* mensaje;
        // Expected value of the last output argument: 1 when the pesos are zero or no number, 0
        // for the other refusals, the one for too many pesos included.
        int limpia;
    };
    const Case cases[] = {
        {999999, 2499997.5, "", 0},
        {1000000, 2500000, "El monto máximo de ingreso es : 999.999", 0},
        {0, 10, "El Monto de la moneda extranjera debe ser distinto de cero.", 0},
        {-1, 10, "El Monto de la moneda extranjera debe ser positivo.", 0},
        {10, 0, "El Monto Pesos ($) debe ser distinto de cero.", 1},
        {10, QStringLiteral("x"), "El Monto Pesos ($) debe ser Numérico.", 1},
        {10, 1000000000000.0, "El monto máximo de ingreso es : ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mensaje);
        double pesos = 0;
        // Starts at a value that no case expects, so a refusal that left it unset would be
        // noticed.
        int limpia = -1;
        const QString m = books::sales::revisarMontosFilaExp(c.monExt, c.pesos, pesos, limpia);
        EXPECT_EQ(m.isEmpty(), *c.mensaje == 0) << m.toStdString();
        if (*c.mensaje) {
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.mensaje))) << m.toStdString();
            EXPECT_EQ(limpia, c.limpia);
        } else {
            EXPECT_EQ(pesos, 2499998) << "pesos rounded half away from zero";
        }
    }
}

// Each test opens a dialog on a new document unless it sets gIdRegistro first. The documents
// already on file are put there by exportDoc(), fill() completes a dialog up to its amounts, and
// the boxes shown on the way stay in the scripted messages until cleared.
class ExportEntry : public SalesFixture {
protected:
    int16_t actividad = -1;

    void SetUp() override
    {
        SalesFixture::SetUp();
        // Mode 0 enters documents one by one; the test of the totalized entry changes it to 1
        // before building its dialog.
        gSesionLibros.nModoIngreso = 0;
        // This global outlives a test, and an item left in it would open a stored document instead
        // of a new one.
        gIdRegistro = 0;
    }
    // Stores a document without the dialog. The types are 0 invoice, 1 debit note and 2 credit
    // note. Its amounts agree with each other, 10 at 800 = 8000, and it carries no export dates
    // and no customer reference: a test that needs them adds them.
    qlonglong exportDoc(int tipo, const QString& numero, const QString& conoc = QStringLiteral("BL1"),
                        const QString& decla = QStringLiteral("DE1"))
    {
        return month(QStringLiteral("VentasFacturaExp"), {{QStringLiteral("nbTipoDoc"), tipo},
                                                          {QStringLiteral("nbActiv"), 0},
                                                          {QStringLiteral("nlNumDoctxt"), numero},
                                                          {QStringLiteral("sNumConocExp"), conoc},
                                                          {QStringLiteral("sNumDeclaExp"), decla},
                                                          {QStringLiteral("bDocE"), 0},
                                                          {QStringLiteral("sNombreMoneda"), QStringLiteral("USD")},
                                                          {QStringLiteral("ndTipoCambio"), 800},
                                                          {QStringLiteral("ndMontoMonExt"), 10},
                                                          {QStringLiteral("ndMontoPesos"), 8000}});
    }
    static void leave(TextNumero* f, double v)
    {
        // The value is set from code, so the signal of a finished edit is emitted by hand to run
        // what the dialog does when a user leaves the field.
        f->setValue(v);
        emit f->editingFinished();
    }
    // A complete invoice: customer, export data, currency, rate and amounts.
    static void fill(LibVtaDetExp& d)
    {
        d.tglRazSoc->setText(QStringLiteral("IMPORTADORA DEL NORTE"));
        d.txtDatExp[0]->setText(QStringLiteral("BL9"));
        // Position 1 is the date of the bill of lading, whose number is in position 0; position 4
        // is the declaration's number.
        for (int i : {1, 3, 5})
            d.txtDatExp[static_cast<size_t>(i)]->setText(QStringLiteral("05/10/2021"));
        d.txtDatExp[4]->setText(QStringLiteral("DE9"));
        d.tglNomMon->setText(QStringLiteral("USD"));
        // The rate goes in before the foreign amount, so that leaving the amount already finds a
        // rate to price it: 201 at 2.5 puts 503 in the pesos.
        leave(d.tnoTipoCambio, 2.5);
        leave(d.TnoTotales[0], 201);
    }
    // Returns the first column of the first row as an integer, so it serves for reading a stored
    // amount as well as for a Count(*).
    qlonglong count(const QString& sql, const QVariantList& params = {})
    {
        return scalar(nol(), sql, params).toLongLong();
    }
    // Looks through all the boxes since the last clear and compares the beginning of each, since
    // some messages go on with more text. A test that repeats a step clears them first, or an old
    // box would answer for the new one.
    bool shown(const char* start)
    {
        for (const QString& m : boxes())
            if (m.startsWith(QString::fromUtf8(start)))
                return true;
        return false;
    }
};

// Numbers run apart for each document type, so the seeded invoice 41 and credit note 7 lead to 42
// and 8. The rest follows one invoice through pricing, the question about its pesos and the save,
// and then checks each table that the save reaches.
TEST_F(ExportEntry, NewInvoiceIsNumberedPricedAndStored)
{
    exportDoc(0, QStringLiteral("41"));
    exportDoc(2, QStringLiteral("7"));
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Ingreso de Ventas de Exportación del Mes de Octubre de 2021"));
    EXPECT_EQ(d.TnoNumDoc->value(), 42);
    d.cmbTipDoc->setCurrentIndex(2);
    EXPECT_EQ(d.TnoNumDoc->value(), 8) << "a credit note proposes its own next number";
    d.cmbTipDoc->setCurrentIndex(0);
    fill(d);
    EXPECT_EQ(d.TnoTotales[1]->value(), 503) << "201 at 2.5 is 502.5, rounded half away from zero";
    install.messages().queueAnswer(vt::msg::Answer::No);
    leave(d.TnoTotales[1], 502);
    EXPECT_TRUE(shown("El Monto en Pesos es inferior al monto moneda extranjera por tipo de cambio."));
    EXPECT_EQ(d.TnoTotales[1]->value(), 502) << "No keeps the typed amount";
    // Yes to the same question puts the expected pesos back, so the document is saved with 503 and
    // not with the typed 502.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    leave(d.TnoTotales[1], 502);
    EXPECT_EQ(d.TnoTotales[1]->value(), 503);
    snapshot(d, QStringLiteral("LibVtaDetExp"));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join(QLatin1Char('|')).toStdString();
    const int32_t item = d.registro().nlNumItem;
    // A document that was not composed by account still gets one detail row, under the account -1,
    // with the whole amount.
    EXPECT_EQ(count(QStringLiteral("SELECT ndMontoPesos FROM VentasFacExpDetalle WHERE nlNumItemFacExp = ? AND "
                                   "nlNumItemCta = -1"),
                    {item}),
              503);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT nlNumDoctxt FROM VentasFacturaExp WHERE nlNumItem = ?"), {item})
                  .toString(),
              QStringLiteral("42"));
    EXPECT_NE(scalar(nol(), QStringLiteral("SELECT nlNumItemRefExp FROM VentasFacturaExp WHERE nlNumItem = ?"), {item})
                  .toInt(),
              0)
        << "the customer is registered as an export reference";
    EXPECT_TRUE(scalar(nol(), QStringLiteral("SELECT dtConocExp FROM VentasFacturaExp WHERE nlNumItem = ?"), {item})
                    .toString()
                    .startsWith(QStringLiteral("2021-10-05")));
    // The number of the saved document is kept as the suggested number of the month for this book.
    EXPECT_EQ(count(QStringLiteral("SELECT ndValor FROM tbValoresMensuales WHERE nbLibro = 41 AND sCampo = "
                                   "'NumFacturaSug'")),
              42);
}

TEST_F(ExportEntry, ARefusedWriteIsShownKeepsTheDialogAndCancelLeavesNothing)
{
    // Both kinds of write are blocked, so the save fails whether the dialog inserts the document
    // or updates it.
    for (const char* hecho : {"INSERT", "UPDATE"})
        exec(nol(), QStringLiteral("CREATE TRIGGER stop_%1 BEFORE %1 ON VentasFacturaExp BEGIN SELECT "
                                   "RAISE(ABORT, 'bloqueada'); END")
                        .arg(QLatin1String(hecho)));
    // Taken before the dialog exists, so the comparison at the end covers whatever the opening
    // itself writes.
    const std::string antes = contentsOf(nol());
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    fill(d);
    // result() is Rejected both for a dialog still open and for a cancelled one, so the closing is
    // told by the finished signal.
    QSignalSpy cerrada(&d, &QDialog::finished);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(cerrada.count(), 0);
    // The pointer is checked with a fatal assertion because it is dereferenced just below.
    ASSERT_NE(install.messages().lastBox(), nullptr);
    EXPECT_FALSE(gMensaje.isEmpty());
    EXPECT_EQ(install.messages().lastBox()->text, gMensaje);

    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(cerrada.count(), 1);
    EXPECT_EQ(contentsOf(nol()), antes) << "the customer's reference and the month values go too";
}

// A customer's reference of the form the program gives its own numbers (a leading "F", either case)
// would be stored and then never shown nor printed: the dialog refuses it and keeps the typing; a
// reference that does not begin so is stored as typed.
TEST_F(ExportEntry, AReferenceOfTheProgramsOwnFormIsRefused)
{
    // The second reference begins with a space and a small letter: both are passed over before the
    // first letter is judged.
    for (const char* referencia : {"FFIUSA", " fresh-01"}) {
        SCOPED_TRACE(referencia);
        install.messages().clear();
        LibVtaDetExp d(actividad);
        ASSERT_TRUE(d.Cargar());
        fill(d);
        d.TglRefExp->setText(QString::fromLatin1(referencia));
        QSignalSpy cerrada(&d, &QDialog::finished);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_EQ(cerrada.count(), 0);
        EXPECT_EQ(boxes().value(0), mensajeNumRefGenerado());
        d.show();
        vt::test::snapshot(d, QStringLiteral("LibVtaDetExp-referencia-rehusada"));
        // The refusal comes before the customer is registered, so no reference is left behind by
        // the click.
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM ReferenciaExp")), 0);
    }
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    fill(d);
    // Holds the same letters, but not at the beginning, so it is accepted.
    d.TglRefExp->setText(QStringLiteral("IFFUSA"));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(NumRefExpUsuario(d.registro().nlNumItemRefExp), QStringLiteral("IFFUSA")) << "shown as typed";
}

TEST_F(ExportEntry, BillOfLadingDateFillsTheEmptyDates)
{
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_TRUE(d.txtDatExp[3]->text().isEmpty() && d.txtDatExp[1]->text().isEmpty())
        << "a new document shows no dates";
    // This date is set before the bill of lading's, so the copy finds one empty date and one
    // already filled.
    d.txtDatExp[5]->setText(QStringLiteral("07/10/2021"));
    // Typed with a single-digit day and dashes. On leaving the box the date is rewritten with a
    // two-digit day, and the copy takes the rewritten text.
    d.txtDatExp[1]->setText(QStringLiteral("5-10-2021"));
    QCoreApplication::sendEvent(d.txtDatExp[1], &sale);
    EXPECT_TRUE(d.txtDatExp[1]->text().startsWith(QStringLiteral("05"))) << "rewritten whole";
    EXPECT_EQ(d.txtDatExp[3]->text(), d.txtDatExp[1]->text());
    EXPECT_EQ(d.txtDatExp[5]->text(), QStringLiteral("07/10/2021")) << "a date already there stays";
    // Moving to a debit note disables the frame and also empties its dates, so none of them can be
    // stored with a document that does not carry them.
    d.cmbTipDoc->setCurrentIndex(1);
    EXPECT_FALSE(d.fraDatExp->isEnabled()) << "only invoices carry export data";
    EXPECT_TRUE(d.txtDatExp[1]->text().isEmpty());
    // Voiding and un-voiding sets the export data's frame with the other fields, whatever the type.
    d.chkNula->setChecked(true);
    EXPECT_FALSE(d.fraDatExp->isEnabled());
    d.chkNula->setChecked(false);
    EXPECT_TRUE(d.fraDatExp->isEnabled());
}

// A date box of the export data refuses a typed letter; moving on and editing keys are no typing.
TEST_F(ExportEntry, DateBoxesCheckOnlyTypedCharacters)
{
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    d.show();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool refused;
    };
    // In Qt, keys such as Tab or Backspace and the combinations with Ctrl can arrive with a
    // control character as their text. Having a text is therefore not enough for a key to count as
    // typing.
    const Case cases[] = {{Qt::Key_Tab, Qt::NoModifier, false},
                          {Qt::Key_A, Qt::ControlModifier, false},
                          {Qt::Key_C, Qt::ControlModifier, false},
                          {Qt::Key_Backspace, Qt::NoModifier, false},
                          {Qt::Key_Backtab, Qt::ShiftModifier, false},
                          {Qt::Key_7, Qt::NoModifier, false},
                          {Qt::Key_X, Qt::NoModifier, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        install.messages().clear();
        // The date is put back for each key, since Backspace and the digit change it.
        d.txtDatExp[3]->setText(QStringLiteral("05/10/2021"));
        d.txtDatExp[3]->setFocus();
        QTest::keyClick(d.txtDatExp[3], c.key, c.modifiers);
        EXPECT_EQ(boxes().contains(QStringLiteral("El ingreso debe ser numérico")), c.refused)
            << boxes().join('|').toStdString();
    }
}

// A document needs an amount, with two exceptions: a credit note may be zero and so may a void
// document. The void case also shows that the amounts are disabled when the document is voided.
TEST_F(ExportEntry, ZeroPesosAreRefusedUnlessCreditNoteOrVoid)
{
    struct Case {
        const char* name;
        int tipo;
        bool nula;
        bool acepta;
    };
    const Case cases[] = {{"invoice", 0, false, false},
                          {"debit note", 1, false, false},
                          {"credit note", 2, false, true},
                          {"void invoice", 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install.messages().clear();
        LibVtaDetExp d(actividad);
        ASSERT_TRUE(d.Cargar());
        d.cmbTipDoc->setCurrentIndex(c.tipo);
        fill(d);
        // The foreign amount goes to 0 first, so that 0 pesos are the expected ones when the
        // second field is left.
        leave(d.TnoTotales[0], 0);
        leave(d.TnoTotales[1], 0);
        d.chkNula->setChecked(c.nula);
        if (c.nula) {
            EXPECT_FALSE(d.TnoTotales[1]->isEnabled());
        }
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_EQ(d.result() == QDialog::Accepted, c.acepta) << boxes().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown("El Total del Documento ingresado debe ser distinto de Cero."), !c.acepta);
        if (!c.acepta) {
            // A refused dialog still has its opening's writes pending. It is cancelled before the
            // next case opens another one on the same books.
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacturaExp")), 2) << "the refused ones rolled back";
}

// A document is a duplicate when its number and its export data agree with a stored one. A new
// document is then given the next free number, 50 + 1 = 51, while a stored one under edition gets
// its own number back, since it must not be renumbered.
TEST_F(ExportEntry, DuplicatesAreRefused)
{
    exportDoc(0, QStringLiteral("41"), QStringLiteral("BL9"), QStringLiteral("DE9"));
    const qlonglong otro = exportDoc(0, QStringLiteral("50"), QStringLiteral("BL5"), QStringLiteral("DE5"));
    {
        LibVtaDetExp d(actividad);
        ASSERT_TRUE(d.Cargar());
        fill(d);
        // The bill of lading and the declaration that fill() types are those of the seeded 41, so
        // the number alone completes the duplicate.
        d.TnoNumDoc->setValue(41);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(shown("El número ingresado de documento ya se encuentra registrado"));
        EXPECT_EQ(d.TnoNumDoc->value(), 51) << "a new duplicate is renumbered";
        EXPECT_NE(d.result(), QDialog::Accepted);
        // The same number with another bill of lading is another document.
        d.TnoNumDoc->setValue(41);
        d.txtDatExp[0]->setText(QStringLiteral("BL10"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted) << boxes().join(QLatin1Char('|')).toStdString();
    }
    install.messages().clear();
    // The second dialog opens the document numbered 50 as stored, once the first one has been
    // destroyed at the end of its block.
    gIdRegistro = static_cast<int32_t>(otro);
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    EXPECT_EQ(d.TnoNumDoc->value(), 50);
    d.tglRazSoc->setText(QStringLiteral("OTRO"));
    // The seeded document has no customer and no dates. They are completed so that the save gets
    // as far as the check for duplicates.
    for (int i : {1, 3, 5})
        d.txtDatExp[static_cast<size_t>(i)]->setText(QStringLiteral("05/10/2021"));
    d.txtDatExp[0]->setText(QStringLiteral("BL9"));
    d.txtDatExp[4]->setText(QStringLiteral("DE9"));
    d.TnoNumDoc->setValue(41);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(shown("El número ingresado de documento ya se encuentra registrado"));
    EXPECT_NE(d.result(), QDialog::Accepted) << "a stored document edited into a duplicate is not saved";
    EXPECT_EQ(d.TnoNumDoc->value(), 50);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacturaExp WHERE nlNumDoctxt = '41' AND sNumConocExp = "
                                   "'BL9'")),
              1);
}

TEST_F(ExportEntry, AFailedDuplicateLookUpRefusesTheSave)
{
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    fill(d);
    // The table is dropped after the dialog has loaded, so it is the work of OK that fails and not
    // the opening.
    exec(nol(), QStringLiteral("DROP TABLE VentasFacturaExp"));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("VentasFacturaExp"))) << boxes().first().toStdString();
    // The search for duplicates comes before the writes: if the customer or the values of the
    // month were stored first, their rows would show here.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM ReferenciaExp")), 0) << "nothing was written";
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales WHERE nbLibro = 41")), 0);
}

TEST_F(ExportEntry, AFailedNextNumberLookUpIsShown)
{
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    // Loading has shown nothing, so the single box counted below comes from the change of type,
    // which looks up the next number.
    ASSERT_TRUE(boxes().isEmpty());
    exec(nol(), QStringLiteral("DROP TABLE VentasFacturaExp"));
    d.cmbTipDoc->setCurrentIndex(2);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("VentasFacturaExp"))) << boxes().first().toStdString();
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
}

// In totalized mode the document has no number or customer of its own, and is stored with number 0
// and reference 0. Each type goes in once a month for an activity: the invoice is refused because
// one is seeded, and the debit note is accepted.
TEST_F(ExportEntry, TotalizedTypeOfAMonthOnce)
{
    gSesionLibros.nModoIngreso = 1;
    exportDoc(0, QStringLiteral("0"), QString(), QString());
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    // The dialog is not shown in this test, so isVisible() would be false for all its fields.
    // isVisibleTo() tells whether the field would appear with the dialog.
    EXPECT_FALSE(d.TnoNumDoc->isVisibleTo(&d));
    EXPECT_FALSE(d.tglRazSoc->isEnabled());
    // The reference key shows "0" and stays in its place.
    EXPECT_TRUE(d.TnoNumRefExp->isVisibleTo(&d));
    EXPECT_EQ(d.TnoNumRefExp->value(), 0);
    // Activity 0 is that of the seeded document; with another one the totals would not be the
    // same.
    d.cmbAct->setCurrentIndex(d.cmbAct->findData(0));
    d.tglNomMon->setText(QStringLiteral("USD"));
    leave(d.tnoTipoCambio, 2);
    leave(d.TnoTotales[0], 10);
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(shown("Ya se encuentra registrado el tipo de documento en forma totalizada."));
    d.cmbTipDoc->setCurrentIndex(1);
    install.messages().clear();
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    // This box is a reminder and not a refusal: the dialog is accepted all the same.
    EXPECT_TRUE(shown("Ingrese la Cantidad de Documentos Totalizados en el Resumen Formulario 29"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacturaExp WHERE nbTipoDoc = 1 AND nlNumItemRefExp = 0 "
                                   "AND nlNumDoctxt = '0'")),
              1);
}

// An amount without account typed in the composition and left with Tab: Escape hands back what
// "Cerrar" hands back, the foreign amount and its pesos.
TEST_F(ExportEntry, EscapeInTheCompositionHandsBackWhatCerrarDoes)
{
    exec(*def, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, bImportado, "
                              "bBoletasDev, nEstado) VALUES ('4201', 'Fruta', 2, 0, 0, 1, 0, 1)"));
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cerrar");
        // Both passes start with no documents and no detail rows, so the single row counted at the
        // end belongs to the pass that is running.
        exec(nol(), QStringLiteral("DELETE FROM VentasFacExpDetalle"));
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaExp"));
        LibVtaDetExp d(actividad);
        ASSERT_TRUE(d.Cargar());
        fill(d);
        bool abierta = false;
        // The composition is modal, so its whole use is scripted here and runs inside the Navegar
        // signal emitted below.
        install.messages().onModal([&](QDialog& w) {
            auto& c = dynamic_cast<LibVtaDetExpCtas&>(w);
            // Tells afterwards that the composition really opened, so that wrong amounts are not
            // taken for a fault in how it closes.
            abierta = true;
            c.show();
            QApplication::setActiveWindow(&c);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
            TextNumero* sinCuenta = c.TnoSinCta[0];
            sinCuenta->setFocus();
            // The pending events are handled before the selection, so that a handler run on
            // receiving the focus cannot undo it and the typed 10 replaces the old figure.
            QCoreApplication::processEvents();
            sinCuenta->selectAll();
            QTest::keyClicks(sinCuenta, QStringLiteral("10"));
            QTest::keyClick(sinCuenta, Qt::Key_Tab);
            // Tab has already moved the focus, so Escape goes to the widget that has it now, as it
            // would from the keyboard.
            if (escape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                QTest::mouseClick(c.cmdCerrar, Qt::LeftButton);
            EXPECT_FALSE(c.isVisible());
        });
        d.show();
        emit d.TnoTotales[0]->Navegar();
        // The handler refers to local variables of this pass, so it is removed before they go out
        // of scope.
        install.messages().onModal({});
        ASSERT_TRUE(abierta);
        // The composed amount replaces the 201 of fill(): 10 at 2.5 gives 25 pesos.
        EXPECT_EQ(d.TnoTotales[0]->value(), 10);
        EXPECT_EQ(d.TnoTotales[1]->value(), 25);
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacExpDetalle WHERE nlNumItemCta = -1")), 1);
    }
}

// Follows a composition of two accounts and an amount without account from the grid to the totals
// of the document, and then cancels. Opening the composition stores the document, because its rows
// need an item to hang from, yet all of it belongs to the transaction of the dialog and goes with
// it.
TEST_F(ExportEntry, CompositionByAccountThenCancelLeavesNothing)
{
    exec(*def,
         QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, bImportado, "
                        "bBoletasDev, nEstado) VALUES ('4201', 'Fruta', 2, 0, 0, 1, 0, 1), ('4202', 'Vino', 2, 0, "
                        "0, 1, 0, 1), ('4101', 'Local', 2, 0, 1, 0, 0, 1)"));
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    fill(d);
    EXPECT_TRUE(d.TnoTotales[0]->navegar());
    EXPECT_EQ(d.TnoTotales[1]->value(), 0) << "with accounts the pesos are composed, not computed here";
    QStringList vistos;
    install.messages().onModal([&](QDialog& w) {
        auto& c = dynamic_cast<LibVtaDetExpCtas&>(w);
        auto* m = c.modelo;
        // 4101 exists, but it is marked for national sales and not for exports, so the grid
        // answers that there is no such account.
        EXPECT_FALSE(m->setData(m->index(0, 0), QStringLiteral("4101"), Qt::EditRole));
        EXPECT_TRUE(m->setData(m->index(0, 0), QStringLiteral("4201"), Qt::EditRole));
        // Column 2 is the foreign amount and column 3 its pesos.
        m->setData(m->index(0, 2), 100, Qt::EditRole);
        EXPECT_EQ(m->index(0, 3).data(Qt::EditRole).toDouble(), 250) << "pesos follow the foreign amount";
        m->setData(m->index(0, 3), 300, Qt::EditRole);
        EXPECT_EQ(m->index(0, 3).data(Qt::EditRole).toDouble(), 250) << "and are capped by it";
        EXPECT_TRUE(m->acceptRow(0));
        // The account of an accepted row cannot be given to another row.
        EXPECT_FALSE(m->setData(m->index(1, 0), QStringLiteral("4201"), Qt::EditRole));
        EXPECT_TRUE(m->setData(m->index(1, 0), QStringLiteral("4202"), Qt::EditRole));
        // The cell takes the amount, and it is acceptRow() that refuses it for being over 999999.
        // The row can then be mended in place and accepted.
        m->setData(m->index(1, 2), 1000000, Qt::EditRole);
        EXPECT_FALSE(m->acceptRow(1));
        // 1 at 2.5 is 2.5 and rounds to 3 pesos. The 2 without account give 5.
        m->setData(m->index(1, 2), 1, Qt::EditRole);
        EXPECT_TRUE(m->acceptRow(1));
        c.TnoSinCta[0]->setValue(2);
        emit c.TnoSinCta[0]->editingFinished();
        snapshot(c, QStringLiteral("LibVtaDetExpCtas"));
        // Copied before closing, so that the messages checked below are those of the grid and not
        // of what follows.
        vistos = boxes();
        QTest::mouseClick(c.cmdCerrar, Qt::LeftButton);
    });
    emit d.TnoTotales[0]->Navegar();
    install.messages().onModal({});
    EXPECT_TRUE(vistos.contains(QStringLiteral("La Cuenta de Abono ya se encuentra ingresada.")))
        << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(vistos.contains(QStringLiteral("La Cuenta Ingresada no existe.")));
    EXPECT_TRUE(vistos.contains(QString::fromUtf8("El monto máximo de ingreso es : 999.999")));
    // 100 and 1 by account plus 2 without account.
    EXPECT_EQ(d.TnoTotales[0]->value(), 103);
    EXPECT_EQ(d.TnoTotales[1]->value(), 258) << "250 + 3 + 5";
    const int32_t item = d.registro().nlNumItem;
    ASSERT_NE(item, 0);
    // Two rows by account and one for the amount without account.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacExpDetalle WHERE nlNumItemFacExp = ?"), {item}), 3);

    // The currency name opens the composition like the amounts, and a void document opens nothing.
    int aperturas = 0;
    install.messages().onModal([&](QDialog& w) {
        ++aperturas;
        QTest::mouseClick(dynamic_cast<LibVtaDetExpCtas&>(w).cmdCerrar, Qt::LeftButton);
    });
    QTest::keyClick(d.tglNomMon, Qt::Key_F2);
    EXPECT_EQ(aperturas, 1);
    d.chkNula->setChecked(true);
    QTest::keyClick(d.tglNomMon, Qt::Key_F2);
    // The counter stays at 1 because F2 on the void document did not run the handler again.
    EXPECT_EQ(aperturas, 1);
    install.messages().onModal({});

    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacturaExp")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasFacExpDetalle")), 0);
}

// Amounts typed the Chilean way through the cells' own editors, opened with F2 or by the first digit and
// left with Enter, Tab or a click: the foreign amount is stored as the amount fields read it, its pesos at the
// rate; pesos typed below that are stored as typed; a foreign 1.234.567 is read as such, and refused as
// over the line's maximum.
TEST_F(ExportEntry, AnAmountTypedThroughTheCellEditor)
{
    // The point groups thousands under these settings, so 1.000 is one thousand. The previous
    // settings come back at the end of the test.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    exec(*def, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bImportado, nEstado) "
                              "VALUES ('4201', 'Fruta', 2, 0, 1, 1)"));
    const qlonglong doc = exportDoc(0, QStringLiteral("3"));
    // When the query finds no row the result converts to 0, which is what the refused case expects
    // in both columns.
    const auto stored = [&](const char* columna) {
        return count(
            QStringLiteral("SELECT %1 FROM VentasFacExpDetalle WHERE nlNumItemFacExp = ?").arg(QLatin1String(columna)),
            {doc});
    };
    struct Typed {
        const char* monExt;
        const char* pesos; // none: the rate's
        double storedMonExt, storedPesos;
        const char* box; // none: stored with no box
    };
    const Typed cases[] = {
        {"500.000", nullptr, 500000, 400000000, nullptr},
        {"999.999", nullptr, 999999, 799999200, nullptr},
        {"500000", nullptr, 500000, 400000000, nullptr},
        {"1.000", "500.000", 1000, 500000, nullptr},
        {"1.000", "700000", 1000, 700000, nullptr},
        {"1.234.567", nullptr, 0, 0, "El monto máximo de ingreso es : 999.999"},
    };
    // Each text is tried with both ways of opening the editor and the three ways of leaving it,
    // six runs for a text, because each route can commit the cell by a different path.
    for (const Typed& t : cases)
        for (const EditStart start : {EditStart::F2, EditStart::FirstDigit})
            for (const EditLeave leave : {EditLeave::Enter, EditLeave::Tab, EditLeave::Click}) {
                SCOPED_TRACE(testing::Message()
                             << t.monExt << "/" << (t.pesos ? t.pesos : "-")
                             << (start == EditStart::F2 ? ", F2" : ", typed straight in") << leaveName(leave));
                // One document serves for all the runs, so its rows are deleted before each one;
                // otherwise the account would already be taken and the stored amounts would be
                // those of an earlier run.
                exec(nol(), QStringLiteral("DELETE FROM VentasFacExpDetalle"));
                install.messages().clear();
                LibVtaDetExpCtas c;
                // The composition is used here without the document dialog, so the test supplies
                // the item, the rate and the type itself, before CargarDatos() reads the rows.
                c.NumItemFacExp = static_cast<int32_t>(doc);
                c.TipoCambioExp = 800;
                c.mdTipoDoc = 0;
                c.CargarDatos();
                c.show();
                auto* m = c.modelo;
                // The account is set through the model, since the typing under test is that of the
                // amounts.
                ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("4201"), Qt::EditRole));
                typeThroughEditor(c.grdMonCtas, 0, 2, QString::fromLatin1(t.monExt), start, leave);
                if (t.pesos)
                    typeThroughEditor(c.grdMonCtas, 0, 3, QString::fromLatin1(t.pesos), start, leave);
                // The row is stored on being accepted. At the rate of 800, 500.000 gives 400000000
                // pesos and 999.999 gives 799999200; both lie within the limit of the line.
                EXPECT_EQ(m->acceptRow(0), t.box == nullptr);
                EXPECT_EQ(stored("ndMontoMonExt"), t.storedMonExt);
                EXPECT_EQ(stored("ndMontoPesos"), t.storedPesos);
                const QStringList cajas = install.messages().boxTexts();
                if (t.box)
                    EXPECT_TRUE(!cajas.isEmpty() && cajas.first() == QString::fromUtf8(t.box))
                        << cajas.join('|').toStdString();
                else
                    EXPECT_TRUE(cajas.isEmpty()) << cajas.join('|').toStdString();
            }
}

// A change of rate in the composition goes to the rows already stored and not just to the total:
// 10 at 800 = 8000 becomes 10 at 900 = 9000, after a notice to the user.
TEST_F(ExportEntry, RateChangeRepricesTheStoredRows)
{
    exec(*def, QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bImportado, nEstado) "
                              "VALUES ('4201', 'Fruta', 2, 0, 1, 1)"));
    const qlonglong doc = exportDoc(2, QStringLiteral("3"));
    exec(nol(),
         QStringLiteral("INSERT INTO VentasFacExpDetalle (nlNumItemFacExp, nlNumItemCta, ndMontoMonExt, "
                        "ndMontoPesos) VALUES (?, (SELECT 1), 10, 8000)"),
         {doc});
    LibVtaDetExpCtas c;
    c.NumItemFacExp = static_cast<int32_t>(doc);
    c.TipoCambioExp = 800;
    c.mdTipoDoc = 2;
    c.CargarDatos();
    EXPECT_EQ(c.TnoTotalMonto[1]->value(), 8000);
    c.tnoTipoCambio->setValue(900);
    emit c.tnoTipoCambio->editingFinished();
    EXPECT_TRUE(shown("Al modificar el tipo de cambio se recalcularán los montos en pesos ingresados."));
    EXPECT_EQ(count(QStringLiteral("SELECT ndMontoPesos FROM VentasFacExpDetalle WHERE nlNumItemFacExp = ?"), {doc}),
              9000);
    // Leaves the currency empty, which the closing of a credit note, type 2, lets pass.
    c.tglNomMon->clear();
    QTest::mouseClick(c.cmdCerrar, Qt::LeftButton);
    EXPECT_EQ(c.TotPesosExp, 9000) << "a credit note closes without the currency checks";
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// A refused figure typed over a stored document's amount, then "Aceptar" at once: one box, the window
// stays and the document keeps its figures; the next click, with a figure mended, stores it.
TEST_F(ExportEntry, ARefusedFigureOverAStoredDocumentStopsAceptarOnce)
{
    // With the point as the mark of thousands, "150.00" and "1.5" do not form a group of three
    // digits and are refused as figures.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    qlonglong item = 0;
    {
        LibVtaDetExp d(actividad);
        ASSERT_TRUE(d.Cargar());
        fill(d);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join(QLatin1Char('|')).toStdString();
        item = d.registro().nlNumItem;
    }
    const auto stored = [&](const char* columna) {
        return scalar(nol(),
                      QStringLiteral("SELECT %1 FROM VentasFacturaExp WHERE nlNumItem = ?").arg(QLatin1String(columna)),
                      {item})
            .toDouble();
    };
    struct Case {
        const char* name;
        // A function and not a pointer to the field, because each pass builds a new dialog and its
        // fields exist only from then on.
        TextNumero* (*field)(LibVtaDetExp&);
        const char* mended;
        const char* column;
        double want, wantPesos;
        // 510 pesos differ from the 503 of the rate, so the window asks. The other two fields
        // recompute the pesos by themselves: 300 at 2.5 = 750, and 201 at 3 = 603.
        bool asks; // the mended pesos differ from the rate's: the window asks (No keeps them)
        std::array<const char*, 2> refused;
    };
    // The rate's "150.00" is refused as it is typed, above its maximum: a text that reads as no number
    // is typed there instead.
    const Case cases[] = {
        {"pesos",
         [](LibVtaDetExp& d) { return d.TnoTotales[1]; },
         "510",
         "ndMontoPesos",
         510,
         510,
         true,
         {"150.00", "1.5"}},
        {"foreign amount",
         [](LibVtaDetExp& d) { return d.TnoTotales[0]; },
         "300",
         "ndMontoMonExt",
         300,
         750,
         false,
         {"150.00", "1.5"}},
        {"exchange rate",
         [](LibVtaDetExp& d) { return d.tnoTipoCambio; },
         "3",
         "ndTipoCambio",
         3,
         603,
         false,
         {"2.50", "1.5"}},
    };
    for (const Case& c : cases)
        for (const char* typed : c.refused) {
            SCOPED_TRACE(std::string(c.name) + ", " + typed);
            // The previous pass ended by storing its mended figure, so the row goes back to 201 at
            // 2.5 = 503 before the dialog loads it.
            exec(nol(),
                 QStringLiteral("UPDATE VentasFacturaExp SET ndTipoCambio = 2.5, ndMontoMonExt = 201, "
                                "ndMontoPesos = 503 WHERE nlNumItem = ?"),
                 {item});
            install.messages().clear();
            gIdRegistro = static_cast<int32_t>(item);
            LibVtaDetExp d(actividad);
            ASSERT_TRUE(d.Cargar());
            d.show();
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            TextNumero* f = c.field(d);
            const double antes = stored(c.column);
            f->setFocus();
            f->selectAll();
            // Real keystrokes and a real click, with nothing in between: it is the click that
            // takes the focus from the field, so the refusal of the figure and the action of the
            // button meet in the same step.
            QTest::keyClicks(f, QString::fromLatin1(typed));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            QCoreApplication::processEvents();
            // A single box shows that the figure was refused once, and not a second time by the
            // checks of the button.
            EXPECT_EQ(boxes().size(), 1) << boxes().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(d.isVisible()) << "Aceptar went through";
            EXPECT_EQ(stored(c.column), antes);
            EXPECT_EQ(stored("ndMontoPesos"), 503);

            install.messages().clear();
            // The answer is queued for the pesos alone, since the other fields raise no question
            // that would use it up.
            if (c.asks)
                install.messages().queueAnswer(vt::msg::Answer::No);
            f->selectAll();
            QTest::keyClicks(f, QString::fromLatin1(c.mended));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_FALSE(d.isVisible()) << "the next click: " << boxes().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(boxes().size(), c.asks ? 1 : 0) << boxes().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(stored(c.column), c.want);
            EXPECT_EQ(stored("ndMontoPesos"), c.wantPesos);
        }
}

// Another program cannot hold the books while an existing export invoice loads its customer: the
// dialog reads inside its own open transaction, so each look-up of the reference runs unheld and
// shows the stored name, which a save would write back.
TEST_F(ExportEntry, TheCustomersNameIsReadUnderTheDialogsOwnLock)
{
    const qlonglong ref =
        insert(QStringLiteral("ReferenciaExp"), {{QStringLiteral("sNumRef"), QStringLiteral("ACME")},
                                                 {QStringLiteral("sNombre"), QStringLiteral("ACME INC")},
                                                 {QStringLiteral("bLibroVenta"), -1}});
    const qlonglong doc = exportDoc(0, QStringLiteral("41"));
    // exportDoc() writes no reference, so the invoice is linked to its customer here.
    exec(nol(), QStringLiteral("UPDATE VentasFacturaExp SET nlNumItemRefExp = ? WHERE nlNumItem = ?"), {ref, doc});
    // With a wait of one millisecond a blocked statement fails at once instead of delaying the
    // test.
    exec(nol(), QStringLiteral("PRAGMA busy_timeout = 1"));
    gIdRegistro = static_cast<int32_t>(doc);
    int lecturas = 0;
    // The function is asked about each statement. It picks those that read the references, counts
    // them, and returns true to have the books held by another connection at that moment.
    vt::test::StatementHold hold(nol(), [&lecturas](int, std::string_view sql) {
        const bool referencia = sql.find("FROM ReferenciaExp") != std::string_view::npos;
        lecturas += referencia;
        return referencia;
    });
    LibVtaDetExp d(actividad);
    ASSERT_TRUE(d.Cargar());
    // Without at least one such read, the check that follows would pass while proving nothing.
    EXPECT_GT(lecturas, 0);
    EXPECT_FALSE(hold.held());
    EXPECT_EQ(d.tglRazSoc->text(), QStringLiteral("ACME INC"));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace vt::test

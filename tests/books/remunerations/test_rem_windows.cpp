// The book window and the entry dialog offscreen: the totalized add refusal, the employer
// contribution month total, the dialog's transaction, and what they look like.

#include "books/remunerations/ui/LibRem.h"
#include "books/remunerations/ui/LibRemDet.h"
#include "books/remunerations/ui/LibRemSubdialogos.h"
#include "books/remunerations/ui/LibRemTotCentra.h"
#include "books/store/BasesLibros.h"
#include "books/store/ValoresMensuales.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "platform/locale/Locale.h"
#include "session/Parameters.h"
#include "tests/books/remunerations/RemFixture.h"
#include "tests/support/BookTotals.h"
#include "tests/support/DeferredPages.h"
#include "tests/support/Monkey.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>

namespace {

// Clicks a picture button as the user does, on its caption.
void pulsar(QWidget& ventana, const char* boton)
{
    // An unknown name ends the helper with the name in the failure, before the pointer is used.
    // ASSERT_NE leaves this function alone, so the calling test carries on after a missed click.
    auto* b = ventana.findChild<BtnTR*>(QLatin1String(boton));
    ASSERT_NE(b, nullptr) << boton;
    // The event goes to the child "Label1" and not to the button, since QTest delivers a click to
    // the very widget it is given. The point (5, 5) is in the label's own coordinates.
    QTest::mouseClick(b->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(5, 5));
}

// Adds to the shared fixture what the window tests have in common: one monthly parameter, a lookup
// of controls by type and object name, and a picture of a window once it has been laid out.
class RemWindowsTest : public vt::test::RemFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the value written next stands on top of whatever it
        // prepares.
        RemFixture::SetUp();
        gTablaParametros[142].UFMes = 30000; // October 2021
    }
    template <class T>
    T* child(QWidget& w, const char* name)
    {
        // A function that returns a value cannot use ASSERT, so a wrong name is recorded as a
        // failure and null is returned. Callers use the result at once, so the name and the type
        // must both match a control of the window.
        auto* c = w.findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Saved for a look at the window as an office user sees it.
    void snapshot(QWidget& w, const QString& name)
    {
        // The window is shown and its pending events handled before the picture, so that layout
        // and painting are done. It stays shown afterwards, and later steps of a test may count on
        // that.
        w.show();
        QApplication::processEvents();
        vt::test::snapshot(w, name);
    }
};

TEST_F(RemWindowsTest, TotalizedBookWithItsRowRefusesAnotherAdd)
{
    // Turns October of establishment 1 into totalized entry. This has to be in the table before
    // the window is built below, because the window's label and tabs are checked straight after
    // construction.
    exec(defl(), QStringLiteral("UPDATE SucDetalles SET nIngRem = 1 WHERE nMesWrk = 10 AND nlNumItemSuc = 1"));
    // The one row a totalized month takes. With it stored, the month is complete and the add
    // further down has something to refuse.
    addRow(kRutTotalizado, 10, 1, {{"ndTotalHaber", 900000}});
    LibRem ventana;
    EXPECT_EQ(child<QLabel>(ventana, "lblTipoIng")->text(), QStringLiteral("TOTALIZADO"));
    EXPECT_EQ(child<QLabel>(ventana, "LblSinSuc")->text(), QStringLiteral("EMPRESA"));
    // Tab 1 is the book of single remunerations, closed to a month that was entered as one total.
    EXPECT_FALSE(child<QTabWidget>(ventana, "tabRem")->isTabEnabled(1));
    auto* grid = child<QTableView>(ventana, "grdRem");
    EXPECT_EQ(grid->model()->rowCount(), 1);
    // In the totalized list, column 2 names the establishment, where the ordinary list shows the
    // employee's name, and column 1 is hidden.
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Establecimiento"));
    EXPECT_TRUE(grid->isColumnHidden(1));
    snapshot(ventana, QStringLiteral("LibRem-totalizado"));
    child<QPushButton>(ventana, "cmdAdd")->click();
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().last(),
              QStringLiteral("La Empresa, se definió como ingreso de datos Totalizado, por lo tanto Ud. "
                             "ya ha completado el ingreso de datos."));
}

// A double click on the empty list adds a remuneration, as "Agregar" does; Qt tells none where no row is.
TEST_F(RemWindowsTest, ADoubleClickOnTheEmptyListAddsARemuneration)
{
    LibRem ventana;
    int dialogs = 0;
    // The handler stands in for the user: it counts the dialog that opens and cancels it, so that
    // the double click returns with nothing entered.
    install.messages().onModal([&](QDialog& d) {
        ++dialogs;
        d.reject();
    });
    auto* grid = child<QTableView>(ventana, "grdRem");
    ASSERT_EQ(grid->model()->rowCount(), 0);
    // An item view takes its mouse events on the viewport, so the double click is sent there. With
    // no rows in the model, the point (30, 30) falls on empty space.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(dialogs, 1);
}

TEST_F(RemWindowsTest, MonthDeleteOfTheHeadOfficeAmongSeveralEstablishments)
{
    // A second establishment, open in October, with one remuneration in each. The question must
    // then name the head office, and the delete must spare the other one's row.
    exec(defl(), QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc) VALUES (2, 'SUR', 'Sur')"));
    exec(defl(), QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (2, 10, 1)"));
    addRow(QStringLiteral("1"), 10, 1);
    addRow(QStringLiteral("2"), 10, 2);
    LibRem ventana;
    EXPECT_EQ(child<QComboBox>(ventana, "cmbCodSuc")->count(), 2);
    // One "No" is queued for the first click alone. It is used up there, and the second click gets
    // the Yes noted below.
    install.messages().queueAnswer(vt::msg::Answer::No);
    child<QPushButton>(ventana, "CmdDelMes")->click();
    EXPECT_EQ(boxes().last(), QStringLiteral("¿Está seguro de eliminar la información mensual de remuneraciones, para "
                                             "la Casa Matriz?"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), 2);
    child<QPushButton>(ventana, "CmdDelMes")->click(); // answered Yes
    // From 2 rows to 1: the row of establishment 2 is still stored, while the window's list, which
    // shows the head office, is empty.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), 1);
    EXPECT_EQ(child<QTableView>(ventana, "grdRem")->model()->rowCount(), 0);
    // The number of message calls is noted before the third click, so that a question put up for
    // the empty list would show as a higher count.
    const int antes = static_cast<int>(install.messages().calls().size());
    child<QPushButton>(ventana, "CmdDelMes")->click(); // an empty list asks nothing
    EXPECT_EQ(static_cast<int>(install.messages().calls().size()), antes);
}

TEST_F(RemWindowsTest, WithoutEstablishmentsOnlyClosingIsPossible)
{
    // Removes the monthly details and leaves the establishments themselves, which is enough for
    // the window to find nothing defined for the month.
    exec(defl(), QStringLiteral("DELETE FROM SucDetalles"));
    LibRem ventana;
    EXPECT_EQ(child<QLabel>(ventana, "LblSinSuc")->text(), QStringLiteral("Sin Definición"));
    EXPECT_FALSE(child<QTabWidget>(ventana, "tabRem")->isEnabled());
    // Looks for the message anywhere among the boxes, so its place in their order does not matter.
    EXPECT_TRUE(boxes().contains(QStringLiteral("No se encuentran definidas Sucursales para el Libro Seleccionado.")));
}

TEST_F(RemWindowsTest, EmployeeContributionIsRefusedWhileAGlobalAmountIsStored)
{
    // The month's global amount is stored under the name of the column that holds each employee's
    // contribution. That shared name is what sets the two ways of entry against each other.
    GrabaValorMensual(1, 10, 1, QStringLiteral("ndCotizacMutual"), 9000);
    // A key of 0 opens the dialog on a new remuneration. The connections must be open before the
    // dialog is built, and the inner block destroys it before RecuperaGestorAlias is called.
    gIdRegistro = 0;
    ASSERT_TRUE(AbrirBasesLibros());
    {
        LibRemDet dialogo;
        auto* mutual = dialogo.campo(QStringLiteral("TnoCotizMutual"));
        mutual->setValue(500);
        // setValue moves no focus, so the signal is emitted by hand to set off the check made on
        // leaving the field. The refused 500 goes back to 0.
        emit mutual->LostFocus();
        EXPECT_EQ(mutual->value(), 0);
        EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("Ud. ha registrado un monto global")));
        dialogo.reject();
    }
    RecuperaGestorAlias();
}

TEST_F(RemWindowsTest, EmployerContributionTotalIsRefusedWhileEmployeesCarryAmounts)
{
    // A single employee with 800, so the month's total opens at 800 and any other figure in it can
    // be told from the sum.
    addRow(QStringLiteral("123456785"), 10, 1, {{"ndCotizacMutual", 800}});
    LibRem ventana;
    auto* tabs = child<QTabWidget>(ventana, "tabRem");
    tabs->setCurrentIndex(3);
    auto* total = ventana.campo(QStringLiteral("tnoCotizacMutualCEN"));
    ASSERT_TRUE(total->isEnabled());
    EXPECT_EQ(total->value(), 800);
    snapshot(ventana, QStringLiteral("LibRem-centralizacion"));
    total->setValue(5000);
    // Called directly, in place of leaving the field. The employees' 800 blocks the 5000: the box
    // appears, the field returns to 800 and no monthly amount is stored.
    ventana.grabaMutualMes();
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().last(), QStringLiteral("Ud. ha registrado montos por cada empleado, para modificar el Total debe "
                                             "eliminar los montos individuales por cada trabajador."));
    EXPECT_EQ(total->value(), 800);
    EXPECT_FALSE(TieneValorMensual(1, 10, 1, QStringLiteral("ndCotizacMutual")));

    // The employees' amounts are cleared behind the open window. The same window then takes the
    // 5000, so the refusal must go by the rows as stored at the time of the call, not as they were
    // when the window opened.
    exec(nol(), QStringLiteral("UPDATE Remuneraciones SET ndCotizacMutual = 0"));
    total->setValue(5000);
    ventana.grabaMutualMes();
    EXPECT_TRUE(TieneValorMensual(1, 10, 1, QStringLiteral("ndCotizacMutual")));
}

// The Form 29 summary and the posting are built when first shown, and look as if built with the
// window.
TEST_F(RemWindowsTest, PagesBuiltWhenShownLookAsBuiltAtOnce)
{
    // One row with figures, so that the compared pages have amounts to show and do not match
    // merely by being blank.
    addRow(QStringLiteral("123456785"), 10, 1, {{"ndTotalHaber", 750000}, {"ndLiquido", 600000}});
    // The helper gets a factory and not a window, so it can build fresh ones to compare. The
    // second function brings a given tab to the front in whichever window it is handed.
    vt::test::expectPagesLookAsBuiltAtOnce(
        [] { return std::make_unique<LibRem>(); }, QStringLiteral("tabRem"),
        [](QWidget& w, int tab) { w.findChild<QTabWidget*>(QStringLiteral("tabRem"))->setCurrentIndex(tab); },
        QStringLiteral("LibRem"));
}

TEST_F(RemWindowsTest, BookTabShowsTheRowsAndTheirTotals)
{
    // Just the first of the two RUTs is entered in the register, so the second row shows what the
    // book does with an employee it cannot name: a blank in column 2.
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('123456785', 'Ana Pérez')"));
    addRow(QStringLiteral("123456785"), 10, 1, {{"ndTotalHaber", 750000}, {"ndLiquido", 600000}});
    addRow(QStringLiteral("111111111"), 10, 1, {{"ndTotalHaber", 250000}, {"ndLiquido", 200000}});
    // Clears totals left by earlier work, so the section found at the end can only come from the
    // accept below.
    vt::test::removeSessionTotals();
    {
        LibRem ventana;
        child<QTabWidget>(ventana, "tabRem")->setCurrentIndex(1);
        auto* libro = child<QTableView>(ventana, "grdRemLib");
        auto* suma = child<QTableView>(ventana, "grdRemLibSUM");
        ASSERT_EQ(libro->model()->rowCount(), 2);
        // The RUT is stored as bare digits and shown grouped, its last digit set apart as the
        // check digit: 123456785 becomes 12.345.678-5. This row comes first because it was entered
        // first, although 111111111 would sort before it.
        EXPECT_EQ(libro->model()->index(0, 1).data().toString(), QStringLiteral("12.345.678-5"));
        EXPECT_TRUE(libro->model()->index(1, 2).data().toString().isEmpty()); // not in the register
        EXPECT_EQ(suma->model()->rowCount(), 1);
        EXPECT_FALSE(suma->model()->index(0, 3).data().toString().isEmpty());
        snapshot(ventana, QStringLiteral("LibRem-libro"));
        // Accepting closes the window and hands the month's totals to the session. The checks
        // after the block read them once the window is gone.
        ventana.accept();
    }
    EXPECT_EQ(gSesionLibros.nMes, 10);
    EXPECT_EQ(gSesionLibros.nAno, 2021);
    EXPECT_EQ(vt::test::sessionTotalsSections(), QStringList{QStringLiteral("Remuneraciones")});
}

// The summary's figures read in the window's ordinary text colour, and typing changes none.
TEST_F(RemWindowsTest, Form29SummaryFiguresAreReadableAndReadOnly)
{
    addRow(QStringLiteral("123456785"), 10, 1,
           {{"ndTotalHaber", 750000}, {"ndLiquido", 600000}, {"ndImptoUnico", 77926}});
    LibRem ventana;
    ventana.show();
    // Focus and the palette's active colours depend on the window being active, so the test waits
    // for that before it looks at either.
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    child<QTabWidget>(ventana, "tabRem")->setCurrentIndex(2);
    QApplication::processEvents();
    snapshot(ventana, QStringLiteral("LibRem-resumen"));
    // Display figures: the tab opens with the focus in none of them, each grouped as its neighbours.
    EXPECT_EQ(child<TextNumero>(ventana, "tnoImpUnicoF29")->text(), QStringLiteral("77.926"));
    // The figures are gathered through the parent of one known frame, which reaches the fields of
    // the whole page without naming them. The count is asserted next, so that an empty list cannot
    // slip through the loop.
    const auto cifras = child<QWidget>(ventana, "fraL31C48F29")->parentWidget()->findChildren<TextNumero*>();
    ASSERT_EQ(cifras.size(), 6);
    for (TextNumero* t : cifras) {
        SCOPED_TRACE(t->objectName().toStdString());
        EXPECT_NE(ventana.focusWidget(), t);
        EXPECT_EQ(t->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(t->isEnabled());
        EXPECT_TRUE(t->isReadOnly());
        // The field's colour is read for its current state and compared with the window's active
        // text colour, which is another reason the window had to be active.
        EXPECT_EQ(t->palette().color(t->foregroundRole()), ventana.palette().color(QPalette::Active, QPalette::Text));
        const QString antes = t->text();
        // setFocus and keys sent straight to the field pass by its NoFocus policy. If the text
        // still does not change, it is the read-only state that holds it.
        t->setFocus();
        QTest::keyClicks(t, QStringLiteral("9"));
        EXPECT_EQ(t->text(), antes);
    }
    ventana.reject();
}

// The earnings dialog saves the entry's row while the entry itself is still open. Cancelling must
// therefore undo a row that is already written, along with its discounts.
TEST_F(RemWindowsTest, CancelAfterTheEarningsDialogSavedTheRowLeavesNoRow)
{
    gIdRegistro = 0;
    ASSERT_TRUE(AbrirBasesLibros()) << gMensaje.toStdString();
    {
        LibRemDet dialogo;
        snapshot(dialogo, QStringLiteral("LibRemDet"));
        dialogo.findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QStringLiteral("123456785"));
        dialogo.findChild<TextGeneral*>(QStringLiteral("tglNombre"))->setTexto(QStringLiteral("Ana Pérez"));
        dialogo.findChild<QComboBox*>(QStringLiteral("CmbServicio"))->setCurrentIndex(2);
        // Plays the user inside the sub-dialog that AbreDetalle opens. The cast to a reference
        // throws if some other dialog comes up, so the wrong one cannot be filled in unnoticed.
        install.messages().onModal([](QDialog& d) {
            auto& haberes = dynamic_cast<LibRemDetHaberes&>(d);
            haberes.campo(QStringLiteral("TnoSueldoBase"))->setValue(500000);
            haberes.campo(QStringLiteral("TnoColacion"))->setValue(30000);
            haberes.aceptar();
        });
        dialogo.AbreDetalle(1);
        // The total adds both amounts, 500000 + 30000 = 530000, while the taxable figure takes the
        // base pay alone and stays at 500000.
        EXPECT_EQ(dialogo.campo(QStringLiteral("TnoTotHaber"))->value(), 530000);
        EXPECT_EQ(dialogo.campo(QStringLiteral("TnoImponiblePrev"))->value(), 500000);
        // The key is no longer 0: the row was stored when the sub-dialog was accepted. The count
        // below sees it through the books connection that the entry has open.
        EXPECT_GT(gIdRegistro, 0);
        vt::db::Error err;
        EXPECT_EQ(vt::books::booksDatabase().scalar(QStringLiteral("SELECT Count(*) FROM Remuneraciones"), err).toInt(),
                  1);
        // Queued before the click, because the answer is taken during it: cancelling asks for
        // confirmation and Yes goes through with it.
        install.messages().queueAnswer(vt::msg::Answer::Yes);
        pulsar(dialogo, "cmdCancelar");
        EXPECT_FALSE(dialogo.grabado());
    }
    RecuperaGestorAlias();
    // Counted after the dialog is destroyed and RecuperaGestorAlias has run, so this is what the
    // books hold once the entry is over: neither the row nor a discount of it.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc")), 0);
}

TEST_F(RemWindowsTest, AcceptCommitsTheRow)
{
    gIdRegistro = 0;
    ASSERT_TRUE(AbrirBasesLibros());
    {
        LibRemDet dialogo;
        dialogo.findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QStringLiteral("123456785"));
        dialogo.findChild<TextGeneral*>(QStringLiteral("tglNombre"))->setTexto(QStringLiteral("Ana Pérez"));
        dialogo.findChild<QComboBox*>(QStringLiteral("CmbServicio"))->setCurrentIndex(2);
        install.messages().onModal([](QDialog& d) {
            auto& haberes = dynamic_cast<LibRemDetHaberes&>(d);
            haberes.campo(QStringLiteral("TnoSueldoBase"))->setValue(400000);
            haberes.aceptar();
        });
        dialogo.AbreDetalle(1);
        // Shown first, so that the click lands on a visible button. In the cancel test the
        // snapshot does this.
        dialogo.show();
        pulsar(dialogo, "cmdAceptar");
        EXPECT_TRUE(dialogo.grabado()) << boxes().join(QLatin1Char('|')).toStdString();
    }
    RecuperaGestorAlias();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), 1);
    // No contribution, tax or discount was entered, so the net pay equals the 400000 of base pay.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT ndLiquido FROM Remuneraciones")).toDouble(), 400000);
}

// A refused figure typed over a stored remuneration's amount, then "Aceptar" at once: one box, the
// window stays and the row keeps its figure; the next click, with a figure mended, stores it.
TEST_F(RemWindowsTest, ARefusedFigureOverAStoredRowStopsAceptarOnce)
{
    // Keeps Chilean number formats in force until the test ends. The point groups thousands, so
    // "45.000" reads as 45000, while "150.00" and "1.5" have it where no group of three digits
    // follows.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    // Read through the dialog's own connection: what its open transaction holds.
    const auto stored = [](const char* columna) {
        vt::db::Error err;
        return vt::books::booksDatabase()
            .scalar(QStringLiteral("SELECT %1 FROM Remuneraciones").arg(QLatin1String(columna)), err)
            .toDouble();
    };
    const auto typeAndAccept = [](LibRemDet& d, TextNumero* f, const QString& typed) {
        // Selecting the whole text makes the typed figure replace the stored one. No Tab follows:
        // the button is clicked with the edit still open in the field, which is the situation
        // under test.
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, typed);
        pulsar(d, "cmdAceptar");
        // Handles what the click left in the event queue, so that a second box arriving late would
        // be there to be counted.
        QCoreApplication::processEvents();
    };
    // before is the figure the first dialog stores, mended the text typed after the refusal and
    // want the figure it must leave. The 28000 for health is exactly 7% of the 400000 of pay, so
    // it is stored without an adjustment.
    struct Case {
        const char* field;
        const char* column;
        double before;
        const char* mended;
        double want;
    };
    // Health above 7% of the taxable pay asks to be adjusted.
    const Case cases[] = {{"TnoCotizPension", "ndCotizPension", 40000, "45.000", 45000},
                          {"TnoCotizSalud", "ndCotizSalud", 28000, "25000", 25000}};
    // Two fields by two refused texts give four rounds. Each one stores a new row through one
    // dialog, then reopens it in a second dialog to try the refusal.
    for (const Case& c : cases)
        for (const char* typed : {"150.00", "1.5"}) {
            SCOPED_TRACE(std::string(c.field) + ", " + typed);
            // Leaves the round with a single row, which lets the queries below read the table
            // without naming a key.
            exec(nol(), QStringLiteral("DELETE FROM Remuneraciones"));
            gIdRegistro = 0;
            ASSERT_TRUE(AbrirBasesLibros());
            {
                LibRemDet d;
                d.findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QStringLiteral("123456785"));
                d.findChild<TextGeneral*>(QStringLiteral("tglNombre"))->setTexto(QStringLiteral("Ana Pérez"));
                d.findChild<QComboBox*>(QStringLiteral("CmbServicio"))->setCurrentIndex(2);
                install.messages().onModal([](QDialog& h) {
                    auto& haberes = dynamic_cast<LibRemDetHaberes&>(h);
                    haberes.campo(QStringLiteral("TnoSueldoBase"))->setValue(400000);
                    haberes.aceptar();
                });
                d.AbreDetalle(1);
                // Takes the earnings handler away once it has served. Its cast would throw on any
                // other kind of dialog opened later.
                install.messages().onModal({});
                d.show();
                QApplication::setActiveWindow(&d);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                // Both contributions are typed whichever field the round is about, so the stored
                // row is the same in all four. Tab leaves the field as a user would, and its
                // figure is taken.
                for (const auto& [n, cifra] : {std::pair{"TnoCotizPension", "40000"}, {"TnoCotizSalud", "28000"}}) {
                    auto* f = d.campo(QLatin1String(n));
                    f->setFocus();
                    f->selectAll();
                    QTest::keyClicks(f, QLatin1String(cifra));
                    QTest::keyClick(f, Qt::Key_Tab);
                }
                pulsar(d, "cmdAceptar");
                // An ASSERT, because the second half has nothing to work on if this row was not
                // stored.
                ASSERT_TRUE(d.grabado()) << boxes().join(QLatin1Char('|')).toStdString();
            }
            RecuperaGestorAlias();
            ASSERT_EQ(
                scalar(nol(), QStringLiteral("SELECT %1 FROM Remuneraciones").arg(QLatin1String(c.column))).toDouble(),
                c.before);

            install.messages().clear();
            // A key other than 0 makes the next dialog open on the stored row. The messages were
            // cleared just before, so boxes from the first entry are not counted against the
            // second.
            gIdRegistro = scalar(nol(), QStringLiteral("SELECT nlNumItem FROM Remuneraciones")).toInt();
            ASSERT_TRUE(AbrirBasesLibros());
            {
                LibRemDet d;
                d.show();
                QApplication::setActiveWindow(&d);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                TextNumero* f = d.campo(QLatin1String(c.field));
                ASSERT_EQ(f->value(), c.before);
                // The net pay is noted before typing. Compared after the refusal, it shows whether
                // the bad figure reached an amount worked out from it.
                const double liquido = stored("ndLiquido");
                typeAndAccept(d, f, QString::fromLatin1(typed));
                // The figure could be complained of twice, on leaving the field and again on
                // accepting. Exactly one box may appear.
                EXPECT_EQ(boxes().size(), 1) << boxes().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(d.isVisible()) << "Aceptar went through";
                EXPECT_FALSE(d.grabado());
                EXPECT_EQ(stored(c.column), c.before);
                EXPECT_EQ(stored("ndLiquido"), liquido);

                // Clears the refusal's box, so the empty list expected below speaks for the second
                // click alone.
                install.messages().clear();
                f->selectAll();
                QTest::keyClicks(f, QString::fromLatin1(c.mended));
                pulsar(d, "cmdAceptar");
                QCoreApplication::processEvents();
                EXPECT_TRUE(d.grabado()) << "the next click: " << boxes().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('|')).toStdString();
            }
            RecuperaGestorAlias();
            // Read again once the dialog is gone and RecuperaGestorAlias has run, so the mended
            // figure is checked as committed and not as held by the dialog.
            EXPECT_EQ(
                scalar(nol(), QStringLiteral("SELECT %1 FROM Remuneraciones").arg(QLatin1String(c.column))).toDouble(),
                c.want);
        }
}

// A new remuneration saved by a detail dialog before its pay was typed: the other discounts typed
// next are capped by the pay on the window, not by the 0 that first save stored.
TEST_F(RemWindowsTest, OtherDiscountsOfANewRemunerationAreCappedByThePayBeingTyped)
{
    // Key 5 and code 15 are different things: the code is what is typed in the grid, and the key
    // is what Rem_Desc stores as nlNumItemCodigo.
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (5, 15, 'Anticipo', 1)"));
    gIdRegistro = 0;
    ASSERT_TRUE(AbrirBasesLibros());
    LibRemDet dialogo;
    dialogo.findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QStringLiteral("123456785"));
    dialogo.findChild<TextGeneral*>(QStringLiteral("tglNombre"))->setTexto(QStringLiteral("Ana Pérez"));
    dialogo.findChild<QComboBox*>(QStringLiteral("CmbServicio"))->setCurrentIndex(2);
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    // The earnings' dialog saves the new row, then is left as it came.
    install.messages().onModal([](QDialog& d) { d.reject(); });
    // F2 on an amount opens its detail dialog, and the call returns once that is closed. Though
    // the dialog was cancelled, the remuneration's row is now stored, without the pay typed next.
    QTest::keyClick(dialogo.campo(QStringLiteral("TnoTotHaber")), Qt::Key_F2);
    ASSERT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones")), 1);
    // The pay is typed after that save, so it stands on the window and not yet in the row. Tab
    // makes each field take its figure.
    for (const char* n : {"TnoTotHaber", "TnoTotHabTrib"}) {
        auto* total = dialogo.campo(QLatin1String(n));
        total->setFocus();
        QTest::keyClicks(total, QStringLiteral("900000"));
        QTest::keyClick(total, Qt::Key_Tab);
    }
    ASSERT_EQ(dialogo.campo(QStringLiteral("TnoTotHaber"))->value(), 900000);
    const double liquido = dialogo.campo(QStringLiteral("TnoLiquido"))->value();
    // Keeps the first case a plain one: 50000 has to lie well under the cap for its acceptance to
    // mean anything.
    ASSERT_GT(liquido, 100000);
    install.messages().clear();
    struct {
        // An amount below the cap and the cap itself are taken as typed. One more than the cap is
        // refused and cut back to it.
        double typed, taken;
        bool refused;
    } cases[] = {{50000, 50000, false}, {liquido, liquido, false}, {liquido + 1, liquido, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts at a value no case expects, so a detail dialog that did not open would fail the
        // comparison below.
        double otros = -1;
        install.messages().onModal([&](QDialog& d) {
            auto& dctos = dynamic_cast<LibRemDetOtrosDctos&>(d);
            auto* m = dctos.grilla();
            // The last line of the grid is the blank one for a new row. The code goes in before
            // the amount, since the grid wants them in that order.
            const int fila = m->rowCount() - 1;
            m->setData(m->index(fila, 0), QStringLiteral("15"), Qt::EditRole);
            m->setData(m->index(fila, 2), QString::number(c.typed, 'f', 0), Qt::EditRole);
            EXPECT_EQ(dctos.aceptaFila(fila), !c.refused) << boxes().join('|').toStdString();
            // Read after aceptaFila, because a refusal replaces the amount in the cell with the
            // most that can be taken.
            otros = m->data(m->index(fila, 2), Qt::EditRole).toDouble();
            d.reject();
        });
        QTest::keyClick(dialogo.campo(QStringLiteral("TnoOtrosDctos")), Qt::Key_F2);
        EXPECT_EQ(boxes().contains(QStringLiteral("El total de Descuentos no puede superar el Total de Haberes "
                                                  "disponibles una vez rebajadas las cotizaciones previsionales y "
                                                  "los impuestos que correspondan.")),
                  c.refused)
            << boxes().join('|').toStdString();
        EXPECT_EQ(otros, c.taken);
        install.messages().clear();
        // Removes the discount an accepted case leaves behind. Otherwise the 50000 would lower the
        // room for the next case, and code 15 would already be in the list.
        exec(nol(), QStringLiteral("DELETE FROM Rem_Desc WHERE nlNumItemCodigo = 5"));
    }
}

TEST_F(RemWindowsTest, OtherDiscountsDialogCapsItsRowsAndHandsTheTotalBack)
{
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (5, 15, 'Anticipo', 1)"));
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (6, 16, 'Préstamo empresa', 1)"));
    const int clave = addRow(QStringLiteral("1"), 10, 1, {{"ndTotalHaber", 1000}});
    // A discount under -1 belongs to no catalogue entry. The dialog shows it in TnoSinDcto and not
    // as a line of the grid, yet it uses up part of the room for the others.
    addDiscount(clave, -1, 200);
    // The dialog works on this global record, so it is emptied of what other tests left before the
    // figures that matter are set.
    gRegRem = RegRem();
    gRegRem.nlNumItem = clave;
    gRegRem.ndTotalHaber = 1000;
    gRegRem.ndCotizSalud = 100;
    gRegRem.ndCotizPension = 200; // D = 300

    LibRemDetOtrosDctos dialogo;
    EXPECT_EQ(dialogo.campo(QStringLiteral("TnoSinDcto"))->value(), 200);
    auto* m = dialogo.grilla();
    ASSERT_EQ(m->rowCount(), 1); // the new-row line
    m->setData(m->index(0, 0), QStringLiteral("15"), Qt::EditRole);
    // The room left is 1000 of earnings - 300 of contributions - 200 already discounted = 500, so
    // 501 is the smallest whole amount to be refused.
    m->setData(m->index(0, 2), QStringLiteral("501"), Qt::EditRole);
    EXPECT_FALSE(dialogo.aceptaFila(0));
    EXPECT_EQ(boxes().last(), QStringLiteral("El total de Descuentos no puede superar el Total de Haberes disponibles "
                                             "una vez rebajadas las cotizaciones previsionales y los impuestos que "
                                             "correspondan."));
    // The refusal leaves 500 in the cell, which is why accepting the same row again, with nothing
    // retyped, succeeds.
    EXPECT_EQ(m->rows().at(0).values.at(2).toDouble(), 500);
    EXPECT_TRUE(dialogo.aceptaFila(0));
    EXPECT_EQ(dialogo.campo(QStringLiteral("TnoConDcto"))->value(), 500);
    EXPECT_EQ(m->rows().at(0).values.at(1).toString(), QStringLiteral("Anticipo"));

    // A second row of the same discount is refused as its code is typed.
    m->setData(m->index(1, 0), QStringLiteral("15"), Qt::EditRole);
    EXPECT_EQ(boxes().last(), QStringLiteral("El Descuento ya se encuentra ingresado."));
    EXPECT_EQ(m->rowCount(), 2); // still the new-row line
    snapshot(dialogo, QStringLiteral("LibRemDetOtrosDctos"));
    dialogo.accept();
    // Accepting hands back both kinds together, 500 with a catalogue code and 200 without, and
    // Rem_Desc holds one row for each.
    EXPECT_EQ(gRegRem.ndOtrosDescuentos, 700);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc WHERE nlNumItemRemun = ?"), {clave}), 2);
}

TEST_F(RemWindowsTest, InsuranceDialogProposesTheLegalRates)
{
    gRegRem = RegRem();
    gRegRem.ndTotalHaber = 200000;
    // Chosen so that rounding shows in both directions: 0.6% of 100083 is 600.498, proposed as
    // 600, and 2.4% is 2401.992, proposed as 2402.
    gRegRem.ndBaseSeguro = 100083;
    // A mark rather than a likely amount. The dialog proposes its own 600 over it, and finding the
    // 1 again after the cancel shows that the record was left alone.
    gRegRem.ndSeguroDesPer = 1;
    LibRemDetSeguro seguro;
    EXPECT_EQ(seguro.campo(QStringLiteral("tnoSeguroPer"))->value(), 600);
    EXPECT_EQ(seguro.campo(QStringLiteral("tnoSeguroEmp"))->value(), 2402);
    snapshot(seguro, QStringLiteral("LibRemDetSeguro"));
    seguro.reject();
    EXPECT_EQ(gRegRem.ndSeguroDesPer, 1); // cancel writes nothing
    // A second dialog on the same record, accepted with its proposals untouched, shows that
    // accepting is what writes them.
    LibRemDetSeguro otra;
    otra.aceptar();
    EXPECT_EQ(gRegRem.ndSeguroDesEmp, 2402);
}

TEST_F(RemWindowsTest, CentralizationSummariesOfTheEstablishmentOrOfAll)
{
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (5, 15, 'Anticipo', 1)"));
    // The discounts exceed the earnings on purpose, so that establishment 1 has a negative net:
    // 100000 - 150000 = -50000. The detail rows below add up to the same 150000, and to the 700 of
    // the other establishment.
    const int a = addRow(QStringLiteral("1"), 10, 1, {{"ndTotalHaber", 100000}, {"ndOtrosDescuentos", 150000}});
    const int b = addRow(QStringLiteral("2"), 10, 2, {{"ndTotalHaber", 50000}, {"ndOtrosDescuentos", 700}});
    addDiscount(a, 5, 100000);
    addDiscount(a, -1, 50000);
    addDiscount(b, 5, 700);
    {
        // The session is on establishment 1 here, so the figures leave out the row of
        // establishment 2. Both sides of the summary must come to the same total.
        LibRemTotCentra resumen;
        snapshot(resumen, QStringLiteral("LibRemTotCentra"));
        EXPECT_EQ(resumen.campo(QStringLiteral("tnoLiquido"))->value(), 50000); // -50,000 shown unsigned
        EXPECT_EQ(resumen.campo(QStringLiteral("tnoTotalRemun"))->value(),
                  resumen.campo(QStringLiteral("tnoTotalDescuentos"))->value());
    }
    // With 0 the establishments are added together: 100000 + 700 = 100700 with a code and 50000
    // without, 150700 in all. The two coded amounts belong to one catalogue discount and so share
    // a line.
    gSesionLibros.nlNumItemSuc = 0; // as the consolidation opens it
    LibRemTotCentraOD detalle;
    snapshot(detalle, QStringLiteral("LibRemTotCentraOD"));
    EXPECT_EQ(detalle.findChild<QTableView*>(QStringLiteral("grdDescuentos"))->model()->rowCount(), 1);
    EXPECT_EQ(detalle.campo(QStringLiteral("TnoConDcto"))->value(), 100700);
    EXPECT_EQ(detalle.campo(QStringLiteral("TnoSinDcto"))->value(), 50000);
    EXPECT_EQ(detalle.campo(QStringLiteral("TnoTotalMonto"))->value(), 150700);
}

TEST_F(RemWindowsTest, OtherDiscountsGridKeysButtonsAndCatalogueList)
{
    // The second discount has nEstado 0. It is there to be missed by the list in the code cell,
    // which must offer one entry and not two.
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (5, 15, 'Anticipo', 1), (6, 16, 'Retirado', 0)"));
    const int clave = addRow(QStringLiteral("1"), 10, 1, {{"ndTotalHaber", 1000}});
    gRegRem = RegRem();
    gRegRem.nlNumItem = clave;
    gRegRem.ndTotalHaber = 1000;

    LibRemDetOtrosDctos dialogo;
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    auto* grid = dialogo.findChild<QTableView*>(QStringLiteral("grdDescuentos"));
    auto* m = dialogo.grilla();
    auto* eliminar = dialogo.findChild<BtnTR*>(QStringLiteral("CmdEliminar"));
    auto* cerrar = dialogo.findChild<BtnTR*>(QStringLiteral("cmdCerrar"));
    auto* cancelar = dialogo.findChild<BtnTR*>(QStringLiteral("cmdCancelar"));
    // At rest the dialog can delete or close, and there is nothing to cancel. isVisible needs the
    // window itself to be shown, hence the wait above.
    EXPECT_TRUE(eliminar->isVisible() && cerrar->isVisible() && cancelar->isHidden());
    grid->setFocus();

    // An amount before its code, a point and a letter never start an edit.
    grid->setCurrentIndex(m->index(0, 2));
    // The key goes to the grid with the amount cell current and no code in the row. Besides the
    // box, the current cell moves to column 0, where the code is to be typed.
    QTest::keyClick(grid, Qt::Key_7);
    EXPECT_EQ(boxes().last(), QStringLiteral("Debe ingresar el Código antes del Monto"));
    EXPECT_EQ(grid->currentIndex().column(), 0);
    QTest::keyClick(grid, Qt::Key_Period);
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(boxes().last(), QStringLiteral("El ingreso debe ser numérico"));
    EXPECT_EQ(QApplication::focusWidget(), grid) << "no cell editor opened";

    // The code cell offers the enabled catalogue discounts.
    grid->edit(m->index(0, 0));
    // The list exists as a child of the grid once edit has opened the cell, so it cannot be looked
    // up earlier.
    auto* lista = grid->findChild<QComboBox*>(QStringLiteral("tDBDescuentos"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->itemText(0), QStringLiteral("15  Anticipo"));
    lista->setCurrentIndex(0);
    grid->setCurrentIndex(m->index(0, 2)); // commits the editor
    EXPECT_EQ(m->rows().at(0).values.at(0).toString(), QStringLiteral("15"));
    // Editing a row shows only "&Cancelar"; Esc asks and drops the row.
    EXPECT_TRUE(eliminar->isHidden() && cerrar->isHidden() && cancelar->isVisible());
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_TRUE(eliminar->isVisible() && cerrar->isVisible() && cancelar->isHidden());
    // rows holds the lines entered, without the blank one that rowCount includes, so dropping the
    // half-typed row leaves it empty.
    EXPECT_EQ(m->rows().size(), 0u);
    // The condition leaves out the -1 row kept for discounts without a code, so the count covers
    // catalogue discounts alone.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc WHERE nlNumItemRemun = ? AND nlNumItemCodigo <> -1"),
                    {clave}),
              0);
}

TEST_F(RemWindowsTest, ACharacterTypedOnTheListOpensItsRowButEnterDoesNot)
{
    addRow(QStringLiteral("123456785"), 10, 1, {{"ndTotalHaber", 750000}});
    LibRem ventana;
    auto* lista = child<QTableView>(ventana, "grdRem");
    ASSERT_EQ(lista->model()->rowCount(), 1);
    // Makes the row current first, since a key typed on the list acts on the current row.
    lista->setCurrentIndex(lista->model()->index(0, 1));
    int abiertos = 0;
    install.messages().onModal([&](QDialog& d) {
        // A pointer cast lets other dialogs go by uncounted. The key is checked inside the
        // handler, while the dialog is open, to tell a stored row from a new entry, which has key
        // 0.
        if (dynamic_cast<LibRemDet*>(&d)) {
            ++abiertos;
            EXPECT_GT(gIdRegistro, 0); // the row's key
        }
    });
    // Enter comes first, with the count still at 0, so the single opening expected at the end
    // belongs to the letter.
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(abiertos, 0);
    QTest::keyClick(lista, Qt::Key_A);
    EXPECT_EQ(abiertos, 1);
    ventana.accept();
}

// When the dialog's own connections cannot be opened, the window says why, opens nothing and keeps
// working on its own connections: the next add opens the dialog.
TEST_F(RemWindowsTest, AFailedPrivateOpenShowsWhyAndKeepsTheWindowsConnections)
{
    addRow(QStringLiteral("123456785"), 10, 1, {{"ndTotalHaber", 750000}});
    LibRem ventana;
    int abiertos = 0;
    install.messages().onModal([&](QDialog& d) {
        if (dynamic_cast<LibRemDet*>(&d))
            ++abiertos;
        d.reject();
    });
    // Keeps the real path so it can be put back. The substitute points into a folder the fixture
    // is not expected to have, which makes the dialog's own open fail while the window's
    // connections are already up.
    const QString ruta = gSesionLibros.sRutaLibros;
    gSesionLibros.sRutaLibros = folder + QStringLiteral("/falta/Nol2021.mdb");
    child<QPushButton>(ventana, "cmdAdd")->click();
    EXPECT_EQ(abiertos, 0);
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().last(),
              QStringLiteral("No fue posible abrir la BdD. (") + gSesionLibros.sRutaLibros + QStringLiteral(")"));
    vt::db::Error err;
    // Reads through the shared books handle. A count of 1 shows that the handle serves the
    // window's books again after the failed open.
    EXPECT_EQ(vt::books::booksDatabase().scalar(QStringLiteral("SELECT Count(*) FROM Remuneraciones"), err).toInt(), 1)
        << "the window reads its own books again";

    // The path is put back with the same window still open, so the next click proves that the
    // failure left nothing behind to stop an add.
    gSesionLibros.sRutaLibros = ruta;
    child<QPushButton>(ventana, "cmdAdd")->click();
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(child<QTableView>(ventana, "grdRem")->model()->rowCount(), 1);
    ventana.accept();
}

} // namespace

namespace {

// A month of more rows than the lists read at once: the list and the book, scrolled to their end,
// show every row once in the chosen order with entry order among equals, and the book's sums are
// the month's; after the entry dialog the last row is selected, and the last row reached by
// scrolling is the one deleted.
TEST_F(RemWindowsTest, BigMonthListsInEachOrderScrolledToTheEnd)
{
    // Neither in ascending nor in descending order, so a list left in entry order cannot pass for
    // one sorted by RUT.
    const char* ruts[] = {"333333333", "111111111", "555555555", "222222222", "444444444"};
    for (const char* rut : ruts)
        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES (?, ?)"),
             {QLatin1String(rut), QStringLiteral("Nombre ") + QLatin1String(rut).left(1)});
    // The test's own copy of each row, from which the expected lines are worked out without asking
    // the windows or the database.
    struct Fila {
        int key;
        QString rut, dato, nombre;
        double liquido;
    };
    std::vector<Fila> filas;
    double liquido = 0;
    const char* datos[] = {"B", "A", "C"};
    for (int i = 0; i < 300; ++i) {
        // The step of 7 over 5 RUTs takes them in the order 0, 2, 4, 1, 3, while the datum repeats
        // every 3 rows. The pairs therefore repeat every 15 rows, 20 times in 300, which gives
        // plenty of ties for entry order to settle.
        const QString rut = QLatin1String(ruts[(i * 7) % 5]);
        const int key = addRow(rut, 10, 1, {{"sCodDatoUsuario", QLatin1String(datos[i % 3])}, {"ndLiquido", 1000 + i}});
        filas.push_back({key, rut, QLatin1String(datos[i % 3]), QStringLiteral("Nombre ") + rut.left(1), 1000.0 + i});
        // Net pay differs in every row, from 1000 to 1299, and sums to 344850, so a row lost or
        // read twice changes the book's total.
        liquido += 1000 + i;
    }
    LibRem ventana;
    ventana.show();
    // The rows of a grid scrolled to its end: key, name and net pay.
    const auto shown = [](QTableView* g, int columnaLiquido) {
        g->scrollToBottom();
        QApplication::processEvents();
        // The cast is unchecked, so this helper must be given a grid whose model is a
        // QueryGridModel, as the list and the book are.
        auto* m = static_cast<vt::ui::QueryGridModel*>(g->model());
        // Scrolling reads more rows as it reaches the end. This reads whatever is left, and the
        // second scroll then goes to the true last row.
        m->fetchAll();
        g->scrollToBottom();
        QApplication::processEvents();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << QStringLiteral("%1 %2 %3")
                       .arg(m->value(r, QStringLiteral("nlNumItem")).toInt())
                       .arg(m->data(m->index(r, 2), Qt::DisplayRole).toString(),
                            m->data(m->index(r, columnaLiquido), Qt::DisplayRole).toString());
        return out;
    };

    // The order's fields, then entry order: R the RUT, D the user's datum.
    struct Orden {
        // codigo is the data of the entry in the order list, and campos gives the sort keys as
        // letters, in the order they are compared.
        int codigo;
        const char* campos;
    };
    const Orden ordenes[] = {{0, ""}, {1, "R"}, {3, "D"}, {4, "RD"}, {5, "DR"}};
    auto* orden = child<QComboBox>(ventana, "cmbOrden");
    auto* tabs = child<QTabWidget>(ventana, "tabRem");
    // Ties the table to the list on the window: an order added there has to be added here too.
    ASSERT_EQ(orden->count(), int(std::size(ordenes)));
    for (const Orden& o : ordenes) {
        SCOPED_TRACE(o.codigo);
        const int i = orden->findData(o.codigo);
        ASSERT_GE(i, 0);
        orden->setCurrentIndex(i);
        // In Qt, setting the index from code does not emit activated, which stands for the user's
        // choice, so it is emitted by hand.
        emit orden->activated(i);
        const QString campos = QLatin1String(o.campos);
        std::vector<Fila> esperadas = filas;
        // Compares field by field and stops at the first difference. For "DR" that is the datum,
        // then the RUT, then the key; for the empty string the keys alone decide. Since keys
        // differ, no two rows are equal and one order is right.
        std::sort(esperadas.begin(), esperadas.end(), [&](const Fila& a, const Fila& b) {
            for (const QChar c : campos) {
                const QString& va = c == 'R' ? a.rut : a.dato;
                const QString& vb = c == 'R' ? b.rut : b.dato;
                if (va != vb)
                    return va < vb;
            }
            return a.key < b.key;
        });
        QStringList lineas;
        for (const Fila& f : esperadas)
            lineas << QStringLiteral("%1 %2 %3").arg(f.key).arg(f.nombre, vt::locale::formatAmount(f.liquido));
        EXPECT_EQ(shown(child<QTableView>(ventana, "grdRem"), 6), lineas);
        // The book must follow the order chosen on the list's tab. Net pay is in column 18 there
        // and in its sum row, and in column 6 of the list.
        tabs->setCurrentIndex(1);
        EXPECT_EQ(shown(child<QTableView>(ventana, "grdRemLib"), 18), lineas);
        auto* sumas = child<QTableView>(ventana, "grdRemLibSUM")->model();
        EXPECT_EQ(sumas->data(sumas->index(0, 18), Qt::DisplayRole).toString(), vt::locale::formatAmount(liquido));
        tabs->setCurrentIndex(0);
    }
    snapshot(ventana, QStringLiteral("LibRem-big-month"));

    auto* lista = child<QTableView>(ventana, "grdRem");
    auto* modelo = static_cast<vt::ui::QueryGridModel*>(lista->model());
    install.messages().onModal([](QDialog& d) { d.reject(); });
    // The entry is cancelled, yet the list must come back whole, with 300 rows and the last of
    // them selected, without being scrolled first.
    child<QPushButton>(ventana, "cmdAdd")->click();
    ASSERT_EQ(modelo->rowCount(), 300);
    const QModelIndexList elegidas = lista->selectionModel()->selectedRows();
    ASSERT_EQ(elegidas.size(), 1);
    EXPECT_EQ(elegidas.first().row(), 299);

    shown(lista, 6);
    // The key is taken from the model because the last order is still in force. By datum and then
    // RUT, the bottom row is one of "C" with 555555555, and not the last one entered.
    const int clave = modelo->value(299, QStringLiteral("nlNumItem")).toInt();
    lista->setCurrentIndex(modelo->index(299, 2));
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    child<QPushButton>(ventana, "cmdDel")->click();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Remuneraciones WHERE nlNumItem = ?"), {clave}), 0);
    // Listed again to the end: one row fewer, so the delete took the row reached by scrolling and
    // no other.
    EXPECT_EQ(shown(lista, 6).size(), 299);
    ventana.accept();
}

// Seeded random clicks, keys and texts on a new remuneration with its employee typed: its amounts, their
// sub-windows (closed by the user as they open), Aceptar and Cancelar.
TEST_F(RemWindowsTest, AnEntryUnderRandomActsNeitherDiesNorGivesATrainOfBoxes)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    // Opened once for the whole run, while the function below may build several dialogs in turn.
    // RecuperaGestorAlias comes after the run has ended.
    ASSERT_TRUE(AbrirBasesLibros()) << gMensaje.toStdString();
    vt::test::MonkeyWindow m;
    m.name = "LibRemDet";
    m.acts = 1500;
    m.open = []() -> QWidget* {
        // Set at each opening, because an entry saved earlier in the run leaves its key here and
        // the next dialog would open on that row.
        gIdRegistro = 0;
        // Created on the heap and returned, so it outlives this function. The employee is filled
        // in beforehand, which lets the random acts get as far as the amounts and their
        // sub-windows.
        auto* d = new LibRemDet;
        d->findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QStringLiteral("123456785"));
        d->findChild<TextGeneral*>(QStringLiteral("tglNombre"))->setTexto(QStringLiteral("Ana Pérez"));
        d->show();
        return d;
    };
    // Object names the run is to work on besides the amounts: the three buttons and the employee's
    // two fields, so that even the data typed at the opening can be changed.
    m.buttons = {QStringLiteral("cmdAceptar"), QStringLiteral("cmdCancelar"), QStringLiteral("cmdReCalculo"),
                 QStringLiteral("trtRutEmp"), QStringLiteral("tglNombre")};
    vt::test::runMonkey(install.messages(), m);
    RecuperaGestorAlias();
}

} // namespace

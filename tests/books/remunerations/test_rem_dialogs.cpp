// The entry dialog's sub-dialogs as the user meets them (earnings breakdown, APV, insurance, other
// discounts' code cells), and what the entry dialog does around them: the early save before the
// other discounts, a cancelled sub-dialog, the generated-key request, the totalized set-up.

#include "admin/TaxValues.h"
#include "books/remunerations/ui/LibRemDet.h"
#include "books/remunerations/ui/LibRemSubdialogos.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/Parameters.h"
#include "tests/books/remunerations/RemFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/Monkey.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TabChain.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

// Clicks a picture button as the user does, on its caption.
void pulsar(QWidget& ventana, const char* boton)
{
    // The button is found by its object name. A failed ASSERT leaves only this helper, so the
    // calling test goes on after it and its later checks fail as well.
    auto* b = ventana.findChild<BtnTR*>(QLatin1String(boton));
    ASSERT_NE(b, nullptr) << boton;
    // The press goes to the child "Label1", at a fixed point inside it, because that is the widget
    // lying under the user's pointer. A click sent to the button object itself would not pass
    // through the caption.
    QTest::mouseClick(b->findChild<QWidget*>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(5, 5));
}

// Finds the caption through the form layouts, not by the label's name. labelForField gives null
// for a field the layout doesn't hold, so each form of the window is tried until one knows the
// field. With no such form, or a caption that isn't a QLabel, the result is an empty string.
QString etiqueta(QWidget* campo)
{
    for (auto* form : campo->window()->findChildren<QFormLayout*>())
        if (auto* l = qobject_cast<QLabel*>(form->labelForField(campo)))
            return l->text();
    return {};
}

// Keeps the order of the list it is given, so comparing its result with an expected list checks
// the tab sequence as well as which controls take part in it.
QStringList nombres(const QList<QWidget*>& controles)
{
    QStringList n;
    for (auto* w : controles)
        n << w->objectName();
    return n;
}

// Shared set-up for the tests of the sub-dialogs and of the entry dialog. The sub-dialogs exchange
// their figures with the test through the global gRegRem, and the entry dialog picks its row from
// the global gIdRegistro, so each test fills those before it builds a dialog.
class RemDialogsTest : public vt::test::RemFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values written below stand whatever it left in the
        // same tables.
        RemFixture::SetUp();
        gTablaParametros[142].UFMes = 30000; // October 2021
        gUtmImptoUnico[10] = 52842;
        CargaTramosImptoUnico(2021);
    }
    void TearDown() override
    {
        // Tests that open the books and end early on a failed ASSERT, or simply don't call this
        // themselves, are covered here. The others have already called it once by this point, so
        // it has to bear being called twice.
        RecuperaGestorAlias();
        RemFixture::TearDown();
    }
    // The entry dialog's transaction sees what the test reads through the books connection.
    int filasEnDialogo()
    {
        vt::db::Error err;
        return vt::books::booksDatabase().scalar(QStringLiteral("SELECT Count(*) FROM Remuneraciones"), err).toInt();
    }
    // Replaces a field's content with real key events, so the field's own key handling runs, which
    // setValue would not show. An empty text leaves the field empty. The focus stays in the field:
    // a caller that needs it treated as left must send a Tab afterwards.
    void tipear(TextNumero* t, const QString& texto)
    {
        t->setFocus();
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Delete);
        QTest::keyClicks(t, texto);
    }
    // Key events sent to QApplication::focusWidget() need an active window, otherwise there may be
    // no focus widget at all. Tests that type therefore open their dialog through here, while
    // those that only read its state can call show() alone.
    void mostrar(QDialog& d)
    {
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // The caller owns the dialog. The functions inside the returned window hold a reference to d,
    // so the pointer passed in must live longer than that window.
    vt::test::StoredRowWindow otherDiscountsWindow(std::unique_ptr<LibRemDetOtrosDctos>& d);
};

// --- Earnings breakdown --------------------------------------------------------------------------

TEST_F(RemDialogsTest, EarningsBreakdownFieldsCaptionsAndTabOrder)
{
    // The record is global, so it is emptied before the two amounts are set. No total is given:
    // the 400000, 30000 and 430000 expected below must be added up by the dialog itself.
    gRegRem = RegRem();
    gRegRem.ndSueldoBase = 400000;
    gRegRem.ndColacion = 30000;
    LibRemDetHaberes d;
    mostrar(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Composición Total Haberes"));
    QStringList marcos;
    // The titles are compared as an ordered list, so swapping the two frames fails the check just
    // as a changed caption does.
    for (auto* g : d.findChildren<QGroupBox*>())
        marcos << g->title();
    EXPECT_EQ(marcos, (QStringList{QStringLiteral("Haberes Tributables e Imponibles"),
                                   QStringLiteral("Haberes No Tributables y No Imponibles")}));
    // One line for each amount field, in tab order. The flag editable drives three expectations at
    // once: enabled or not, a length of 11 or 0, and a place in the tab sequence. A field added to
    // the dialog must be inserted here at its tab position.
    struct Campo {
        const char* nombre;
        const char* etiqueta;
        bool editable;
        double valor;
    } campos[] = {
        {"TnoSueldoBase", "Sueldo Base :", true, 400000},
        {"TnoHorasExtras", "Horas Extraordinarias :", true, 0},
        {"TnoGratificacion", "Gratificación :", true, 0},
        {"TnoBonos", "Bonos y Participación :", true, 0},
        {"TnoRegalias", "Regalías :", true, 0},
        {"TnoOtrasRemTrib", "Otras Remuneraciones :", true, 0},
        {"TnoTotalHaberTrib", "Total Haberes Tributables e Imponibles :", false, 400000},
        {"TnoColacion", "Colación :", true, 30000},
        {"TnoMovilizacion", "Movilización :", true, 0},
        {"TnoAsignacFam", "Asignación Familiar :", true, 0},
        {"TnoOtrosIngNoRenta", "Otros Ingresos No Renta :", true, 0},
        {"TnoTotalHaberNoTrib", "Total Haberes No Tribut. y No Imponibles :", false, 30000},
        {"TnoTotalHaber", "Total Haberes :", false, 430000},
    };
    // Gathers the enabled fields in table order, so that the tab sequence can be compared without
    // writing the names a second time.
    QStringList editables;
    for (const Campo& c : campos) {
        SCOPED_TRACE(c.nombre);
        auto* t = d.campo(QLatin1String(c.nombre));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(etiqueta(t), QString::fromUtf8(c.etiqueta));
        EXPECT_EQ(t->isEnabled(), c.editable);
        EXPECT_EQ(t->maxLength(), c.editable ? 11 : 0);
        EXPECT_EQ(t->value(), c.valor);
        if (c.editable)
            editables << QLatin1String(c.nombre);
    }
    // The three totals are disabled, so the tab sequence must pass over them and end with Aceptar
    // and then Cancelar.
    EXPECT_EQ(nombres(vt::test::tabChain(d)), editables + QStringList({"cmdAceptar", "cmdCancelar"}));
    EXPECT_EQ(d.findChild<BtnTR*>(QStringLiteral("cmdAceptar"))->Caption(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(d.findChild<BtnTR*>(QStringLiteral("cmdCancelar"))->Caption(), QStringLiteral("&Cancelar"));
    vt::test::snapshot(d, QStringLiteral("LibRemDetHaberes"));
    d.reject();
}

TEST_F(RemDialogsTest, EarningsBreakdownTotalsAsTypedAndAcceptHandsThemBack)
{
    gRegRem = RegRem();
    gRegRem.ndSueldoBase = 400000;
    gRegRem.ndColacion = 30000;
    gRegRem.ndTotalHaber = 1; // the dialog's own total is handed back, not this
    LibRemDetHaberes d;
    mostrar(d);
    tipear(d.campo(QStringLiteral("TnoHorasExtras")), QStringLiteral("50000"));
    // Tab makes the field lose the focus, and the totals are read only after that. The base of
    // 400000 plus 50000 of overtime gives 450000, and the 30000 of Colación brings the grand total
    // to 480000.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(d.campo(QStringLiteral("TnoTotalHaberTrib"))->value(), 450000);
    EXPECT_EQ(d.campo(QStringLiteral("TnoTotalHaber"))->value(), 480000);
    // An emptied item shows 0 and leaves the totals.
    tipear(d.campo(QStringLiteral("TnoColacion")), QString());
    // With Colación emptied, its 30000 leaves both the non-taxable total, now 0, and the grand
    // total, which falls from 480000 to 450000.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(d.campo(QStringLiteral("TnoColacion"))->text(), QStringLiteral("0"));
    EXPECT_EQ(d.campo(QStringLiteral("TnoTotalHaberNoTrib"))->value(), 0);
    EXPECT_EQ(d.campo(QStringLiteral("TnoTotalHaber"))->value(), 450000);
    // The dialog was shown and not run with exec(), so its outcome is read from result() once the
    // click has closed it.
    pulsar(d, "cmdAceptar");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(gRegRem.ndHorasExtras, 50000);
    EXPECT_EQ(gRegRem.ndColacion, 0);
    // The totals are handed back along with the typed items, so the three of them must agree with
    // the items in the record: 450000 + 0 = 450000.
    EXPECT_EQ(gRegRem.ndTotalHaberTrib, 450000);
    EXPECT_EQ(gRegRem.ndTotalHaberNoTrib, 0);
    EXPECT_EQ(gRegRem.ndTotalHaber, 450000);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(RemDialogsTest, EarningsBreakdownCancelWritesNothing)
{
    gRegRem = RegRem();
    gRegRem.ndSueldoBase = 400000;
    LibRemDetHaberes d;
    mostrar(d);
    // The new amount is typed but not left with Tab, so the click on Cancelar meets a field still
    // being edited.
    tipear(d.campo(QStringLiteral("TnoSueldoBase")), QStringLiteral("1"));
    pulsar(d, "cmdCancelar");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(gRegRem.ndSueldoBase, 400000);
    // The record started with a total of 0 and still has it, so neither the typed amount nor a
    // total worked out by the dialog has reached it.
    EXPECT_EQ(gRegRem.ndTotalHaberTrib, 0);
}

// The typed fields' length by entry mode, and the read-only set-up, of the three sub-dialogs that
// hand amounts back.
TEST_F(RemDialogsTest, SubDialogsByEntryModeAndReadOnly)
{
    // crear is a function and not a finished dialog, because each combination needs a new one,
    // built after the record and the session's modes have been set for it.
    struct Dialogo {
        const char* nombre;
        std::function<std::unique_ptr<QDialog>()> crear;
        QStringList editables;
        QStringList mostrados; // display-only: no length limit
    };
    const std::vector<Dialogo> dialogos = {
        {"LibRemDetHaberes",
         [] { return std::make_unique<LibRemDetHaberes>(); },
         {"TnoSueldoBase", "TnoHorasExtras", "TnoGratificacion", "TnoBonos", "TnoRegalias", "TnoOtrasRemTrib",
          "TnoColacion", "TnoMovilizacion", "TnoAsignacFam", "TnoOtrosIngNoRenta"},
         {"TnoTotalHaberTrib", "TnoTotalHaberNoTrib", "TnoTotalHaber"}},
        {"LibRemDetDepoCotiza",
         [] { return std::make_unique<LibRemDetDepoCotiza>(); },
         {"tnoDepoAPV", "tnoCotizaV"},
         {"tnoTotal"}},
        {"LibRemDetSeguro",
         [] { return std::make_unique<LibRemDetSeguro>(); },
         {"tnoSeguroPer", "tnoSeguroEmp"},
         {"tnoBaseSeguro"}},
    };
    // The length follows the entry mode alone: 11 for mode 0 and 15 for mode 1. Read-only keeps
    // the 11 and disables the fields instead. With three dialogs this makes nine rounds.
    struct Modo {
        int16_t tipoIngreso, soloLectura;
        int largo;
    } modos[] = {{0, 0, 11}, {1, 0, 15}, {0, 1, 11}};
    for (const Dialogo& dlg : dialogos)
        for (const Modo& m : modos) {
            SCOPED_TRACE(std::string(dlg.nombre) + " tipo " + std::to_string(m.tipoIngreso) + " lectura "
                         + std::to_string(m.soloLectura));
            // Both the record and the session flags are global, so each round sets them again
            // before creating its dialog. Otherwise the figures or the mode of the round before
            // would carry over.
            gRegRem = RegRem();
            gRegRem.ndTotalHaber = 1000000;
            gSesionLibros.nTipoIngreso = m.tipoIngreso;
            gSesionLibros.bSoloLectura = m.soloLectura;
            auto d = dlg.crear();
            // isVisible() is true only for a widget whose window is shown, so without this call
            // the check on cmdAceptar below would fail in the editable modes.
            d->show();
            for (const QString& n : dlg.editables) {
                auto* t = d->findChild<TextNumero*>(n);
                ASSERT_NE(t, nullptr) << n.toStdString();
                EXPECT_EQ(t->maxLength(), m.largo) << n.toStdString();
                EXPECT_EQ(t->isEnabled(), m.soloLectura == 0) << n.toStdString();
            }
            for (const QString& n : dlg.mostrados) {
                auto* t = d->findChild<TextNumero*>(n);
                ASSERT_NE(t, nullptr) << n.toStdString();
                EXPECT_EQ(t->maxLength(), 0) << n.toStdString();
                EXPECT_FALSE(t->isEnabled()) << n.toStdString();
            }
            // Read-only leaves a single way out: Aceptar is hidden and the remaining button reads
            // "&Cerrar", since there is nothing to cancel.
            EXPECT_EQ(d->findChild<BtnTR*>(QStringLiteral("cmdAceptar"))->isVisible(), m.soloLectura == 0);
            EXPECT_EQ(d->findChild<BtnTR*>(QStringLiteral("cmdCancelar"))->Caption(),
                      m.soloLectura ? QStringLiteral("&Cerrar") : QStringLiteral("&Cancelar"));
            // The snapshot's name carries no mode, so just one mode per dialog may write it. The
            // other two would compare different pictures under the same name.
            if (m.soloLectura == 0 && m.tipoIngreso == 0)
                vt::test::snapshot(*d, QLatin1String(dlg.nombre));
            d->reject();
        }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('|')).toStdString();
}

TEST_F(RemDialogsTest, ApvAndInsuranceButtonsAreThePictureButtons)
{
    gRegRem = RegRem();
    gRegRem.ndTotalHaber = 1000000;
    {
        // The inner block destroys this dialog before the insurance one is built, so the two never
        // share the record or the focus.
        LibRemDetDepoCotiza apv;
        mostrar(apv);
        tipear(apv.campo(QStringLiteral("tnoDepoAPV")), QStringLiteral("50000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(apv.campo(QStringLiteral("tnoTotal"))->value(), 50000);
        pulsar(apv, "cmdAceptar");
        EXPECT_EQ(apv.result(), QDialog::Accepted);
        EXPECT_EQ(gRegRem.ndDepositoAPV, 50000);
    }
    // The base is added to the same record, which still holds the APV amount accepted above. The
    // insurance dialog reads it when it is built, so it has to be set before that.
    gRegRem.ndBaseSeguro = 100000;
    LibRemDetSeguro seguro;
    mostrar(seguro);
    EXPECT_EQ(nombres(vt::test::tabChain(seguro)),
              (QStringList{"tnoSeguroPer", "tnoSeguroEmp", "cmdAceptar", "cmdCancelar"}));
    pulsar(seguro, "cmdCancelar");
    EXPECT_EQ(seguro.result(), QDialog::Rejected);
    EXPECT_EQ(gRegRem.ndSeguroDesPer, 0);
}

// --- Other discounts: the code cell ------------------------------------------------------------

TEST_F(RemDialogsTest, OtherDiscountCodeIsJudgedWhenTheCellIsAccepted)
{
    // Each discount has two numbers: nlNumItem (5, 6), which links it to a remuneration, and
    // nlCodigo (15, 16), which the user types and sees. The helpers and the row keys use the
    // first, the cells the second.
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (5, 15, 'Anticipo', 1), (6, 16, 'Préstamo empresa', 1)"));
    const int clave = addRow(QStringLiteral("1"), 10, 1, {{"ndTotalHaber", 100000}});
    addDiscount(clave, 5, 1000);
    addDiscount(clave, 6, 2000);
    // The four outcomes of typing a code over stored discount 15. A zero stays in the cell and
    // sets the amount to 0, while an unknown or repeated code is put back to 15 with its 1000
    // kept. Typing the row's own code is not taken for a repetition.
    struct Caso {
        const char* codigo;
        const char* mensaje; // empty: no message
        const char* celda;   // the code cell afterwards
        const char* descripcion;
        double monto;
    } casos[] = {
        {"0", "Debe ingresar Código del Descuento.", "0", "Anticipo", 0},
        {"99", "El Código Ingresado no existe.", "15", "Anticipo", 1000},
        {"16", "El Descuento ya se encuentra ingresado.", "15", "Anticipo", 1000},
        {"15", "", "15", "Anticipo", 1000}, // its own code again
    };
    // Each case starts again from the stored rows: new record, no earlier messages, new dialog.
    // The rejection at the end keeps one case's edit out of the next, and the ASSERT on code 15
    // confirms it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        gRegRem = RegRem();
        gRegRem.nlNumItem = clave;
        gRegRem.ndTotalHaber = 100000;
        install.messages().clear();
        LibRemDetOtrosDctos d;
        auto* m = d.grilla();
        auto* grid = d.findChild<QTableView*>(QStringLiteral("grdDescuentos"));
        ASSERT_EQ(m->rows().at(0).values.at(0).toString(), QStringLiteral("15"));
        // The current cell is moved to the amount first. Finding it in column 0 after a message
        // then proves that the dialog brought the user back to the code.
        grid->setCurrentIndex(m->index(0, 2));
        // Setting the data with EditRole is what a cell editor does when it commits, so the
        // judgement is tested without opening one.
        m->setData(m->index(0, 0), QString::fromUtf8(c.codigo), Qt::EditRole);
        EXPECT_EQ(boxes(), c.mensaje[0] ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
        EXPECT_EQ(m->rows().at(0).values.at(0).toString(), QString::fromUtf8(c.celda));
        EXPECT_EQ(m->rows().at(0).values.at(1).toString(), QString::fromUtf8(c.descripcion));
        // The key stays at 5 in all four cases, even where the cell is left showing 0, so the row
        // is still tied to its stored discount.
        EXPECT_EQ(m->rows().at(0).key.toInt(), 5);
        EXPECT_EQ(m->rows().at(0).values.at(2).toDouble(), c.monto);
        if (c.mensaje[0]) {
            EXPECT_EQ(grid->currentIndex().column(), 0);
        }
        d.reject();
    }
}

TEST_F(RemDialogsTest, OtherDiscountNewRowWithCodeZeroIsRefusedWhenWritten)
{
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (5, 15, 'Anticipo', 1)"));
    // This remuneration has no discounts, so row 0 of the grid is the blank one for a new entry.
    const int clave = addRow(QStringLiteral("1"), 10, 1, {{"ndTotalHaber", 100000}});
    gRegRem = RegRem();
    gRegRem.nlNumItem = clave;
    gRegRem.ndTotalHaber = 100000;
    LibRemDetOtrosDctos d;
    auto* m = d.grilla();
    m->setData(m->index(0, 0), QStringLiteral("0"), Qt::EditRole);
    // Messages pile up during this test, since nothing clears them, so each step looks at the last
    // one. Accepting the row then gives a different text from the one given when the code was
    // typed.
    EXPECT_EQ(boxes().last(), QStringLiteral("Debe ingresar Código del Descuento."));
    EXPECT_FALSE(d.aceptaFila(0));
    EXPECT_EQ(boxes().last(), QStringLiteral("Se debe completar ingreso de cuenta asociada."));
    // A known code then makes the row writable, with its description.
    m->setData(m->index(0, 0), QStringLiteral("15"), Qt::EditRole);
    EXPECT_EQ(m->rows().at(0).values.at(1).toString(), QStringLiteral("Anticipo"));
    m->setData(m->index(0, 2), QStringLiteral("700"), Qt::EditRole);
    EXPECT_TRUE(d.aceptaFila(0));
    // The stored line is looked up by 5, the discount's internal number, and not by the 15 typed
    // in the cell. This shows the code was translated on writing.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Rem_Desc WHERE nlNumItemRemun = ? AND nlNumItemCodigo = 5"),
                    {clave}),
              1);
    d.reject();
}

// A discount typed the Chilean way through the amount cell's own editor, opened with F2 or by its first
// digit and left with Enter, Tab or a click, is stored as the amount fields read it, with no box.
TEST_F(RemDialogsTest, OtherDiscountAmountTypedThroughTheCellEditor)
{
    // In force until the test ends, then undone by its destructor. It comes before the dialogs so
    // that amounts are read with the point as the thousands separator.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (5, 15, 'Anticipo', 1)"));
    const int clave = addRow(QStringLiteral("1"), 10, 1, {{"ndTotalHaber", 5000000}});
    using vt::test::EditLeave;
    using vt::test::EditStart;
    vt::test::forEachTypedAmount([&](const vt::test::TypedAmount& a, EditStart start, EditLeave leave) {
        // Every combination uses the same remuneration. Without this deletion the line stored by
        // the previous round would occupy row 0, and the typing would correct it where a new entry
        // is wanted.
        exec(nol(), QStringLiteral("DELETE FROM Rem_Desc"));
        gRegRem = RegRem();
        gRegRem.nlNumItem = clave;
        gRegRem.ndTotalHaber = 5000000;
        install.messages().clear();
        {
            LibRemDetOtrosDctos d;
            d.show();
            auto* m = d.grilla();
            // The code goes in through the model, because only the amount is to be tried through
            // an editor. A failed ASSERT here ends this combination and not the whole test.
            ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("15"), Qt::EditRole));
            vt::test::typeThroughEditor(d.findChild<QTableView*>(QStringLiteral("grdDescuentos")), 0, 2,
                                        QString::fromLatin1(a.text), start, leave);
            EXPECT_TRUE(d.aceptaFila(0)); // after Tab the row is written as it is left
            EXPECT_EQ(scalar(nol(),
                             QStringLiteral("SELECT ndMonto FROM Rem_Desc WHERE nlNumItemRemun = ? AND "
                                            "nlNumItemCodigo = 5"),
                             {clave})
                          .toDouble(),
                      a.amount);
            d.reject();
        }
        // Checked once the dialog has been rejected and destroyed, so a box raised while closing
        // would be caught too.
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    });
}

// The other discounts over a stored discount of 1.000 of a remuneration with earnings of 5.000.000, as
// the shared corrections drive them.
vt::test::StoredRowWindow RemDialogsTest::otherDiscountsWindow(std::unique_ptr<LibRemDetOtrosDctos>& d)
{
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlNumItem, nlCodigo, sDescripcion, nEstado) "
                                "VALUES (5, 15, 'Anticipo', 1)"));
    const int clave = addRow(QStringLiteral("1"), 10, 1, {{"ndTotalHaber", 5000000}});
    vt::test::StoredRowWindow w;
    w.name = "other discounts";
    // clave is copied because it is a local of this function, while d is held by reference so that
    // the caller and all these functions see the same dialog.
    w.open = [&d, clave]() -> QDialog* {
        // The old dialog goes before the record is refilled. Leaving it to the assignment below
        // would build the new one while the old was still alive, both over the same global record.
        d.reset();
        gRegRem = RegRem();
        gRegRem.nlNumItem = clave;
        gRegRem.ndTotalHaber = 5000000;
        d = std::make_unique<LibRemDetOtrosDctos>();
        d->show();
        return d.get();
    };
    // Takes its own copy of open, since w is a local variable and a reference to it would be dead
    // once the function returns. It ends with d empty, so open must be called before anything that
    // reads the dialog.
    w.storeLine = [&d, abre = w.open, this] {
        d.reset();
        exec(nol(), QStringLiteral("DELETE FROM Rem_Desc"));
        abre();
        auto* m = d->grilla();
        ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("15"), Qt::EditRole));
        ASSERT_TRUE(m->setData(m->index(0, 2), 1000, Qt::EditRole));
        ASSERT_TRUE(d->aceptaFila(0));
        d->accept();
        d.reset();
        // Whatever was said while preparing the line is dropped, so that later checks count only
        // the messages of the act under test.
        install.messages().clear();
    };
    w.grid = QStringLiteral("grdDescuentos");
    // Column 0 holds the code, 1 the description and 2 the amount, which is the cell that gets
    // corrected.
    w.column = 2;
    w.elsewhere = QStringLiteral("TnoSinDcto");
    w.closeButton = QStringLiteral("cmdCerrar"); // a picture button, with no shortcut
    // Reads the amount from the table and not from the window. It needs no filter by discount
    // because storeLine leaves exactly one line.
    w.stored = [clave, this] {
        return scalar(nol(), QStringLiteral("SELECT ndMonto FROM Rem_Desc WHERE nlNumItemRemun = ?"), {clave})
            .toDouble();
    };
    // Looks the field up at each call, so it follows whichever dialog d holds at that moment. It
    // must not be called while d is empty.
    w.total = [&d] { return d->findChild<TextNumero*>(QStringLiteral("TnoTotalMonto"))->value(); };
    w.boxes = [this] { return install.messages().boxTexts(); };
    w.messages = &install.messages();
    w.refusal = QStringLiteral("El Monto debe ser Numérico.");
    return w;
}

// A stored discount corrected through its amount's editor is stored as shown, however it is left: the
// line, the window's total and the window opened again.
TEST_F(RemDialogsTest, AStoredOtherDiscountCorrectedIsStoredWhicheverWayItIsLeft)
{
    // The new 5000 differs from the stored 1000, so a correction that was lost could not pass for
    // one that was kept. The typed "5.000" means 5000 only under these settings.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    std::unique_ptr<LibRemDetOtrosDctos> d;
    vt::test::correctStoredLine(otherDiscountsWindow(d), QStringLiteral("5.000"), 5000);
}

TEST_F(RemDialogsTest, ARefusedOtherDiscountOverAStoredOneUnderARealBox)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    std::unique_ptr<LibRemDetOtrosDctos> d;
    vt::test::refuseOverStoredLine(otherDiscountsWindow(d), QStringLiteral("5.000"), 5000);
}

TEST_F(RemDialogsTest, EnterInAnOtherDiscountsAmountStoresItAndMovesOn)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    std::unique_ptr<LibRemDetOtrosDctos> d;
    vt::test::typeThenLeave(otherDiscountsWindow(d), QStringLiteral("5.000"), 5000, vt::test::ThenBy::Enter);
}

TEST_F(RemDialogsTest, AnOtherDiscountTypedThenCerrarClosesAtTheFirstClick)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    std::unique_ptr<LibRemDetOtrosDctos> d;
    vt::test::typeThenLeave(otherDiscountsWindow(d), QStringLiteral("5.000"), 5000, vt::test::ThenBy::CloseClick);
}

// An unknown code left open in its cell, then a click on the amount without code while that amount is over
// the cap: the field's own check may tell the cap as the focus passes it, but the code is told once. The
// click's focus change commits the editor before the click reaches the window; both belong to one act.
TEST_F(RemDialogsTest, AnUnknownCodeLeftByAClickOnTheAmountOverTheCapIsToldOnce)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    std::unique_ptr<LibRemDetOtrosDctos> d;
    const vt::test::StoredRowWindow w = otherDiscountsWindow(d);
    // storeLine destroys its dialog when it finishes, so the window has to be opened again before
    // d can be used.
    w.storeLine();
    w.open();
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    auto* grid = d->findChild<QTableView*>(QStringLiteral("grdDescuentos"));
    auto* sinCodigo = d->findChild<TextNumero*>(QStringLiteral("TnoSinDcto"));
    ASSERT_TRUE(grid && sinCodigo);
    // 99 million is far above the earnings of 5 million, so the field already breaks the cap
    // before the click gives it the focus.
    sinCodigo->setValue(99000000);
    vt::test::ModalBoxes cajas(install.messages());
    vt::test::fromEventLoop([&] {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Lets the change of focus and of current cell take effect before F2 is sent, so that the
        // key reaches the grid.
        QCoreApplication::processEvents();
        vt::test::realKey(Qt::Key_F2);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        // The cell's editor may be a combo box or a plain line edit. The check below that it lies
        // inside the grid's viewport makes sure the text isn't typed into some other field that
        // happens to have the focus.
        QLineEdit* linea = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(linea && grid->viewport()->isAncestorOf(linea));
        linea->selectAll();
        // 7 is not the code of the discount added for this window, whose code is 15, and it is
        // left uncommitted so that the click alone causes the check.
        QTest::keyClicks(linea, QStringLiteral("7"));
        vt::test::realClick(sinCodigo, QPoint(sinCodigo->width() / 2, sinCodigo->height() / 2));
        QTest::qWait(50);
    });
    // The code's message must come exactly once. The limit of two boxes in all leaves room for a
    // single notice about the cap.
    EXPECT_EQ(cajas.texts().count(QStringLiteral("El Código Ingresado no existe.")), 1)
        << cajas.texts().join(u'|').toStdString();
    EXPECT_LE(cajas.shown().size(), 2);
    d->reject();
}

// Seeded random clicks, keys and texts on the other discounts over a stored line.
TEST_F(RemDialogsTest, OtherDiscountsUnderRandomActsNeitherDieNorGiveATrainOfBoxes)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    std::unique_ptr<LibRemDetOtrosDctos> d;
    const vt::test::StoredRowWindow w = otherDiscountsWindow(d);
    w.storeLine();
    vt::test::MonkeyWindow m;
    m.name = "LibRemDetOtrosDctos";
    // release() hands the dialog over and leaves d empty, so the next opening does not destroy a
    // dialog that d no longer owns. From then on the functions of w that read d must not be used
    // here.
    m.open = [&d, &w] {
        w.open();
        return static_cast<QDialog*>(d.release());
    };
    m.buttons = {QStringLiteral("CmdEliminar"), QStringLiteral("cmdCerrar"), QStringLiteral("cmdCancelar")};
    vt::test::runMonkey(install.messages(), m);
}

// --- The entry dialog around its sub-dialogs -----------------------------------------------------

// The other discounts' refusals come after the early save of a new row: a row that cannot be saved
// shows the save's message only; one that can is saved, then refused for its earnings.
TEST_F(RemDialogsTest, OtherDiscountsSaveANewRowBeforeTheirRefusals)
{
    // filas is the number of rows expected after the attempt: 0 where the missing Rut stops the
    // save, 1 where the row was saved before the refusal.
    struct Caso {
        const char* rut;
        const char* mensaje;
        int filas;
    } casos[] = {
        {"", "Debe registrar Rut.", 0},
        {"123456785", "Debe Ingresar el Total Haberes, antes de ingresar los Otros Descuentos", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rut);
        gIdRegistro = 0;
        install.messages().clear();
        ASSERT_TRUE(AbrirBasesLibros());
        {
            LibRemDet d;
            d.findChild<TextRut*>(QStringLiteral("trtRutEmp"))->setValue(QString::fromUtf8(c.rut));
            d.findChild<TextGeneral*>(QStringLiteral("tglNombre"))->setTexto(QStringLiteral("Ana Pérez"));
            d.findChild<QComboBox*>(QStringLiteral("CmbServicio"))->setCurrentIndex(2);
            int abiertos = 0;
            // Both cases must be refused before any sub-dialog opens. If one does appear, it is
            // counted and closed at once, and the check on the counter fails.
            install.messages().onModal([&](QDialog& sub) {
                ++abiertos;
                sub.reject();
            });
            // Detail 2 is the other discounts. No earnings were entered in either case, so the row
            // that can be saved still meets the second refusal.
            d.AbreDetalle(2);
            EXPECT_EQ(abiertos, 0);
            EXPECT_EQ(boxes(), QStringList{QString::fromUtf8(c.mensaje)});
            // Counted before the rejection, while the entry dialog's work is still pending. Its
            // rejection then undoes the row, so a later case would start from none.
            EXPECT_EQ(filasEnDialogo(), c.filas);
            d.reject();
        }
        RecuperaGestorAlias();
    }
}

// A cancelled sub-dialog leaves every figure of the entry dialog as it was, the suggested tax
// included.
TEST_F(RemDialogsTest, ACancelledSubDialogLeavesEveryFigure)
{
    // A row with a figure behind each sub-dialog, so that a wrongly cleared or recalculated amount
    // would show. The contributions are in proportion to the 1500000 of earnings: 105000 is 7 %
    // and 150000 is 10 %.
    const int clave = addRow(QStringLiteral("123456785"), 10, 1,
                             {{"ndTotalHaber", 1500000},
                              {"ndTotalHaberTrib", 1500000},
                              {"ndSueldoBase", 1500000},
                              {"ndImponiblePrev", 1500000},
                              {"ndCotizSalud", 105000},
                              {"ndCotizPension", 150000},
                              {"ndDepositoAPV", 20000},
                              {"bAcogido", -1},
                              {"ndSeguroDesPer", 9000},
                              {"ndSeguroDesEmp", 36000},
                              {"TipoServ", "C"}});
    const char* campos[] = {"TnoTotHaber",         "TnoTotHabTrib",      "TnoTotHabNoTrib",  "TnoImponiblePrev",
                            "TnoCotizSalud",       "TnoCotizPension",    "tnoDepoyCotiza",   "tnoSeguroDesPer",
                            "tnoSeguroDesEmp",     "TnoGratificacionZF", "TnoBaseImponible", "TnoImptoUnico",
                            "TnoMayRetSolicitada", "TnoOtrosDctos",      "TnoLiquido"};
    // Detail 2 is left out, as the other discounts have the test above for what happens around
    // them.
    for (int detalle : {1, 3, 4}) {
        SCOPED_TRACE(detalle);
        gIdRegistro = clave;
        ASSERT_TRUE(AbrirBasesLibros());
        {
            LibRemDet d;
            // Done before the figures are noted. Otherwise a plain recalculation during the visit
            // to the sub-dialog would look like a change made by cancelling it.
            d.CalculaMontos(); // the figures as the dialog works them out
            auto* sugerido = d.findChild<QLineEdit*>(QStringLiteral("TxtImpSug"));
            const QString sugeridoAntes = sugerido->text();
            // A tax of 0 would make the comparison afterwards pass for nothing, so the test
            // insists on a real amount, equal to the suggested one, before it goes on.
            ASSERT_NE(d.campo(QStringLiteral("TnoImptoUnico"))->value(), 0);
            ASSERT_EQ(sugeridoAntes, d.campo(QStringLiteral("TnoImptoUnico"))->text());
            // Filled in the order of campos, so the same index picks a field and its earlier value
            // in the loop below.
            std::vector<double> antes;
            for (const char* n : campos)
                antes.push_back(d.campo(QLatin1String(n))->value());
            install.messages().onModal([](QDialog& sub) { sub.reject(); });
            d.AbreDetalle(detalle);
            EXPECT_EQ(sugerido->text(), sugeridoAntes);
            for (size_t i = 0; i < std::size(campos); ++i)
                EXPECT_EQ(d.campo(QLatin1String(campos[i]))->value(), antes[i]) << campos[i];
            d.reject();
        }
        RecuperaGestorAlias();
    }
}

// A message box takes the focus from the dialog, as a real one does.
class FocusTakingMessages : public vt::msg::ScriptedMessages {
public:
    // Takes the activation away, lets the base class record the box and give its answer, then
    // gives the activation back. The dialog's field thus loses the focus in the middle of its own
    // check, which can set off a second check.
    vt::msg::Answer box(const vt::msg::Box& request) override
    {
        QWidget* antes = QApplication::activeWindow();
        QLineEdit caja;
        caja.show();
        QApplication::setActiveWindow(&caja);
        caja.setFocus(Qt::ActiveWindowFocusReason);
        // Delivers the pending focus events now, while the box is still "open". Without it they
        // could arrive after the answer, unlike with a real box.
        QApplication::processEvents();
        const vt::msg::Answer a = ScriptedMessages::box(request);
        caja.hide();
        // There may have been no active window before the box, and then there is none to return
        // to.
        if (antes)
            QApplication::setActiveWindow(antes);
        QApplication::processEvents();
        return a;
    }
};

TEST_F(RemDialogsTest, TheApvCapNoticeShowsOnceWhenAFieldIsLeft)
{
    const int clave = addRow(QStringLiteral("123456785"), 10, 1,
                             {{"ndTotalHaber", 1000000},
                              {"ndTotalHaberTrib", 1000000},
                              {"ndImponiblePrev", 1000000},
                              {"ndCotizSalud", 70000},
                              {"ndCotizPension", 100000},
                              {"ndDepositoAPV", 800000},
                              {"TipoServ", "C"}});
    gIdRegistro = clave;
    ASSERT_TRUE(AbrirBasesLibros());
    auto propio = std::make_unique<FocusTakingMessages>();
    // Ownership passes to install on the next line, so this plain pointer is the way left to read
    // the messages. It is good only until the previous object is put back at the end.
    auto* mensajes = propio.get();
    auto previo = vt::msg::install(std::move(propio));
    {
        LibRemDet d;
        mostrar(d);
        auto* pension = d.campo(QStringLiteral("TnoCotizPension"));
        // The pension rises from 100000 to 200000 while the stored APV is 800000. Leaving the
        // field must give the notice once, although the box itself takes the focus, and the
        // deposit must end at 0.
        tipear(pension, QStringLiteral("200000"));
        QTest::keyClick(pension, Qt::Key_Tab);
        const QString aviso = QStringLiteral("Los depósitos APV y Cotización Voluntaria, no puede ser superior a: ");
        // filter matches part of the text, so the notice is recognised by its fixed beginning,
        // whatever amount follows it.
        EXPECT_EQ(mensajes->boxTexts().filter(aviso).size(), 1) << mensajes->boxTexts().join('|').toStdString();
        EXPECT_EQ(d.campo(QStringLiteral("tnoDepoyCotiza"))->value(), 0);
        d.reject();
    }
    // The fixture's own messages go back in place after the dialog is gone, so the shared
    // tear-down finds the object it installed.
    vt::msg::install(std::move(previo));
}

// Escape on a new remuneration asks what "Cancelar" asks; No keeps the entry.
TEST_F(RemDialogsTest, EscapeOnANewEntryAsksAsCancelarDoes)
{
    gIdRegistro = 0;
    ASSERT_TRUE(AbrirBasesLibros());
    {
        LibRemDet d;
        mostrar(d);
        auto* rut = d.findChild<TextRut*>(QStringLiteral("trtRutEmp"));
        rut->setFocus();
        // The answer is queued before the key because the box is raised and answered while the key
        // event is still being handled.
        install.messages().queueAnswer(vt::msg::Answer::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // One Escape gives one question. An exact count also shows that the refusal to leave
        // doesn't ask a second time.
        ASSERT_EQ(boxes().size(), 1) << boxes().join('|').toStdString();
        EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("¿Está seguro que desea cancelar el ingreso")));
        install.messages().queueAnswer(vt::msg::Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    RecuperaGestorAlias();
}

TEST_F(RemDialogsTest, AFailedKeyRequestPutsNoKey)
{
    gIdRegistro = 0;
    ASSERT_TRUE(AbrirBasesLibros());
    {
        LibRemDet d;
        mostrar(d);
        vt::db::Error err;
        // Dropped through the books connection, so the dialog's request for a new key must fail on
        // a real database error.
        ASSERT_TRUE(vt::books::booksDatabase().execute(QStringLiteral("DROP TABLE mPersonas"), QVariantList(), err))
            << vt::test::describe(err).toStdString();
        auto* rut = d.findChild<TextRut*>(QStringLiteral("trtRutEmp"));
        rut->setFocus();
        // F2 in the empty Rut asks for a generated key. After the failure the field must stay
        // empty and the error must be shown once, with the critical icon.
        QTest::keyClick(rut, Qt::Key_F2);
        EXPECT_TRUE(rut->text().isEmpty()) << rut->text().toStdString();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().front().startsWith(QStringLiteral("Error "))) << boxes().front().toStdString();
        EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
        d.reject(); // the dropped table comes back with the rollback
    }
    RecuperaGestorAlias();
    // Also proves that the table exists again and holds no key left over from the failed request.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM mPersonas")), 0);
}

TEST_F(RemDialogsTest, TotalizedEntryHidesTheUserDataAndShowsTheMonthsUf)
{
    gSesionLibros.nTipoIngreso = 1;
    gIdRegistro = 0;
    ASSERT_TRUE(AbrirBasesLibros());
    {
        LibRemDet d;
        mostrar(d);
        auto* dato = d.findChild<QLabel*>(QStringLiteral("lblDato"));
        ASSERT_NE(dato, nullptr);
        // The caption is still set although the label is hidden. As the dialog itself is shown,
        // isVisible() being false means that the label was hidden on purpose.
        EXPECT_EQ(dato->text(), QStringLiteral("Dato Usuario :"));
        EXPECT_FALSE(dato->isVisible());
        EXPECT_FALSE(d.findChild<TextGeneral*>(QStringLiteral("tglDato"))->isVisible());
        EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("LblUF"))->text().isEmpty());
        // Saved under a name of its own, since the totalized form looks different from the
        // detailed one.
        vt::test::snapshot(d, QStringLiteral("LibRemDet-totalizado"));
        d.reject();
    }
}

} // namespace

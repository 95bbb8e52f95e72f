// The withholdings book window and its entry dialogs, offscreen, on real databases.
#include "books/store/MesesLibros.h"
#include "books/withholdings/ui/RetencionesUi.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ScriptedMessages.h"
#include "platform/process/ScriptedProcess.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "shell/BookMonths.h"
#include "tests/books/withholdings/WithholdingsFixture.h"
#include "tests/printing/ScopedFormPrinter.h"
#include "tests/support/BookTotals.h"
#include "tests/support/DeferredPages.h"
#include "tests/support/Snapshot.h"
#include "tests/support/StatementHoldSweep.h"
#include "tests/support/TabPages.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <string_view>

namespace vt::test {
namespace {

// Every test starts from real databases with no establishments at all, then seeds what it needs.
// Widgets are reached by object name, so renaming one in the window breaks the tests that look it
// up.
class LibRetWindow : public WithholdingsFixture {
protected:
    void SetUp() override
    {
        WithholdingsFixture::SetUp();
        // The window's labels, entry type and enabled tabs follow from these two tables, so both
        // are emptied and each test states its own establishments.
        exec(defl(), QStringLiteral("DELETE FROM Sucursales"));
        exec(defl(), QStringLiteral("DELETE FROM SucDetalles"));
    }

    // An establishment of the working month with the withholdings book's entry type.
    void establishment(int id, const QString& codigo, int ingreso, int origen = 0)
    {
        // The id given here is the link: the month's detail row below points back to it through
        // nlNumItemSuc.
        exec(defl(),
             QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES (?, ?, ?, ?)"),
             {id, codigo, QStringLiteral("Nombre ") + codigo, QStringLiteral("Dirección ") + codigo});
        // The detail is for month 10, the month the tests work in. An nIngRet of 0 makes the
        // window read "DETALLADO" and 1 makes it read "TOTALIZADO". Without this row the
        // establishment does not count for the month.
        exec(defl(),
             QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nIngRet, nOriRet) "
                            "VALUES (?, 10, 1, ?, ?)"),
             {id, ingreso, origen});
    }

    template <class T>
    static T* child(QWidget& w, const char* name)
    {
        // EXPECT is used because a fatal assertion cannot leave a function that returns a value.
        // The name is streamed so that the failure says which widget was looked for.
        T* c = w.findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // QPushButton::click() does nothing on a disabled button, so a test that clicks and then sees
    // an effect has also shown that the button was enabled. It needs no visible window and does
    // not move the focus.
    static void click(QWidget& w, const char* name) { child<QPushButton>(w, name)->click(); }
    // This goes through the tab bar as a user's click does. That matters when the page is already
    // current: setCurrentIndex() would then signal nothing, while a click still reaches the
    // window.
    static void showTab(LibRet& w, int tab) { vt::test::clickTab(child<QTabWidget>(w, "tabRet"), tab); }
    // This counts the rows the model has loaded so far. In a month longer than one read of the
    // list, that is fewer than the rows stored.
    static int rows(QWidget& w, const char* grid) { return child<QTableView>(w, grid)->model()->rowCount(); }
};

// Three states of the same tables are tried in turn: one establishment "EMP", an establishment
// with no detail for the month, and one with another code. A new window is built for each, after
// the tables have changed.
TEST_F(LibRetWindow, EstablishmentLabels)
{
    {
        establishment(1, QStringLiteral("EMP"), 0);
        LibRet w;
        // The window is never shown here, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the combo would appear once its window did.
        EXPECT_FALSE(child<QComboBox>(w, "cmbCodSuc")->isVisibleTo(&w));
        EXPECT_EQ(child<QLabel>(w, "LblSinSuc")->text(), QStringLiteral("EMPRESA"));
        EXPECT_TRUE(child<QGroupBox>(w, "fraSucursales")->title().isEmpty());
        EXPECT_EQ(child<QLabel>(w, "lblTipoIng")->text(), QStringLiteral("DETALLADO"));
        EXPECT_EQ(child<QTabWidget>(w, "tabRet")->tabText(0), QStringLiteral("Retenc.F29"));
    }
    // The Sucursales row stays and just its month detail goes: an establishment without one is
    // treated as not defined, which disables the tabs and raises the message.
    exec(defl(), QStringLiteral("DELETE FROM SucDetalles"));
    {
        LibRet w;
        EXPECT_EQ(child<QLabel>(w, "LblSinSuc")->text(), QString::fromUtf8("Sin Definición"));
        EXPECT_FALSE(child<QTabWidget>(w, "tabRet")->isEnabled());
        EXPECT_TRUE(
            boxes().contains(QStringLiteral("No se encuentran definidas Sucursales para el Libro Seleccionado.")));
    }
    exec(defl(), QStringLiteral("DELETE FROM Sucursales"));
    establishment(2, QStringLiteral("SUC2"), 0);
    {
        LibRet w;
        EXPECT_EQ(child<QGroupBox>(w, "fraSucursales")->title(), QStringLiteral("Sucursal : "));
        EXPECT_EQ(child<QLabel>(w, "LblSinSuc")->text(), QStringLiteral("SUC2"));
    }
}

// A totalized month takes one row for each of four types. Once they exist "Agregar" has nothing
// left to add, but the stored rows must still open for editing.
TEST_F(LibRetWindow, TotalizedAddRefusedAfterFourRowsButRowsStillOpen)
{
    establishment(1, QStringLiteral("EMP"), 1);
    establishment(2, QStringLiteral("SUC"), 1);
    // These four types fill the Form 29 part of a totalized month, so the next add is the one to
    // be refused.
    for (int t : {1, 2, 30, 35})
        addRow(t, 100, 10, QStringLiteral("TTTTTTTTT"));
    LibRet w;
    EXPECT_EQ(child<QLabel>(w, "lblTipoIng")->text(), QStringLiteral("TOTALIZADO"));
    // Tab 2 holds the book's own list, which is closed to a month entered in totals.
    EXPECT_FALSE(child<QTabWidget>(w, "tabRet")->isTabEnabled(2));
    EXPECT_EQ(rows(w, "grdRet"), 4);
    EXPECT_TRUE(child<QTableView>(w, "grdRet")->isColumnHidden(1));
    EXPECT_EQ(child<QTableView>(w, "grdRet")->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Establecimiento"));
    int dialogs = 0;
    // The handler plays the user for each modal dialog that opens. It counts the dialog and
    // cancels it, so the rows are not changed.
    install.messages().onModal([&](QDialog& d) {
        ++dialogs;
        d.reject();
    });
    click(w, "cmdAdd");
    // The refusal has to come before the entry dialog is opened, not when it is accepted.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(boxes().last(), QString::fromUtf8("La Casa Matriz, se definió como ingreso de datos Totalizado, por lo "
                                                "tanto Ud. ya ha completado el ingreso de datos."));
    // The mouse needs real coordinates: until the window is shown and its events are handled, the
    // grid has no final layout for visualRect() to report.
    w.show();
    QCoreApplication::processEvents();
    auto* grid = child<QTableView>(w, "grdRet");
    // Column 2 is used because column 1 is hidden in totalized entry and a hidden column has no
    // area to click.
    const QRect fila = grid->visualRect(grid->model()->index(0, 2));
    ASSERT_TRUE(fila.isValid());
    // The first press of a double click picks the row, as the user's does.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, fila.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, fila.center());
    EXPECT_EQ(dialogs, 1) << boxes().join('|').toStdString();
}

// A double click on a part's empty grid opens a new entry, as "Agregar" does; "L" opens the books
// guide at its page of this book.
TEST_F(LibRetWindow, EmptyGridOpensANewEntryAndLTheBooksGuide)
{
    establishment(1, QStringLiteral("EMP"), 0);
    LibRet w;
    w.show();
    int dialogs = 0;
    // Starting from -1 tells a dialog that never ran from one opened with 0, the value that stands
    // for a new entry.
    int32_t item = -1;
    install.messages().onModal([&](QDialog& d) {
        ++dialogs;
        // gIdRegistro is how the window tells the dialog which row to open: 0 for a new one,
        // otherwise the key of a stored row. It is read while the dialog is up, when it has its
        // meaning.
        item = gIdRegistro;
        d.reject();
    });
    for (const char* grilla : {"grdRet", "grdRetF50"}) {
        SCOPED_TRACE(grilla);
        showTab(w, std::string_view(grilla) == "grdRet" ? 0 : 1);
        auto* grid = child<QTableView>(w, grilla);
        ASSERT_EQ(grid->model()->rowCount(), 0);
        // Both values are reset for each grid, so the second pass cannot succeed on what the first
        // one left behind.
        dialogs = 0;
        item = -1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(item, 0);
    }
    // The part below counts opened documents, not dialogs, so the handler that writes to these
    // locals is dropped first.
    install.messages().onModal({});

    auto p = std::make_unique<vt::proc::ScriptedProcesses>();
    // Ownership passes to install() on the next line. The raw pointer is kept to read the record,
    // and is good until the previous processes are put back at the end.
    auto* procs = p.get();
    auto previous = vt::proc::install(std::move(p));
    install.writeFile(QStringLiteral("HELP/LibAux/84.html"), "<html></html>");
    click(w, "Libro");
    ASSERT_EQ(procs->openedDocuments().size(), 1);
    EXPECT_TRUE(procs->openedDocuments().first().endsWith(QStringLiteral("HELP/LibAux/84.html")))
        << procs->openedDocuments().first().toStdString();
    vt::proc::install(std::move(previous));
}

// The two parts do not split the types as the two grids do. Type 4 is listed with Form 29 but is
// deleted with Form 50, so the counts are checked in the table as well as in the grids.
TEST_F(LibRetWindow, MonthDeletionOfEachPart)
{
    establishment(1, QStringLiteral("EMP"), 0);
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('011111111', 'Ana')"));
    // The final argument 1 of the next Form 50 rows refers to this foreign payee by its key.
    exec(nol(), QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre) VALUES ('AB1', 'Foreign')"));
    for (int t : {1, 2, 4})
        addRow(t, 100, 10);
    addRow(51, 100, 35, QStringLiteral("0"), 10, 1, QStringLiteral("5"), 0, 0, 1);
    addRow(60, 100, 10, QStringLiteral("0"), 10, 1, QStringLiteral("6"), 0, 0, 1);
    LibRet w;
    EXPECT_EQ(rows(w, "grdRet"), 3);
    // Answers are queued before the click because the question is asked and answered inside it.
    // "No" must leave all five rows.
    install.messages().queueAnswer(msg::Answer::No);
    click(w, "CmdDelMes");
    EXPECT_EQ(count(), 5);
    install.messages().queueAnswer(msg::Answer::Yes);
    click(w, "CmdDelMes");
    // The question being the last box also shows that the deletion raised no message after it.
    EXPECT_EQ(boxes().last(), QString::fromUtf8("¿Está seguro de eliminar la información mensual de retenciones, "
                                                "para la Empresa?"));
    // Part 1 leaves type 4 with the Form 50 rows.
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(rows(w, "grdRet"), 1);

    showTab(w, 1);
    // The grid lists types 51 and 60 while three rows remain in the table, the third being type 4.
    EXPECT_EQ(rows(w, "grdRetF50"), 2);
    EXPECT_TRUE(child<QPushButton>(w, "CmdInf")->isVisibleTo(&w));
    install.messages().queueAnswer(msg::Answer::Yes);
    click(w, "cmdDelMesF50");
    // Three rows go although the grid showed two: type 4 is removed here too.
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(rows(w, "grdRetF50"), 0);
}

// A save writes both the withholding and its payee, and the two must stand or fall together. The
// same entry is tried first with the table refusing it and then without the fault.
TEST_F(LibRetWindow, AFailedSaveKeepsTheDialogOpenAndWritesNothing)
{
    establishment(1, QStringLiteral("EMP"), 0);
    // The trigger refuses Retenciones alone, and a write to mPersonas would still succeed by
    // itself. The empty register checked further down therefore shows that the payee is not kept
    // without its row.
    exec(nol(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Retenciones BEGIN "
                               "SELECT RAISE(ABORT, 'disco lleno'); END"));
    LibRet w;
    bool abierto = false;
    install.messages().onModal([&](QDialog& d) {
        // The cast holds because "cmdAdd" on the first tab opens a LibRetDet.
        auto& dlg = static_cast<LibRetDet&>(d);
        child<TextRut>(dlg, "trtRutEmp")->setValue(QStringLiteral("123456785"));
        child<TextGeneral>(dlg, "tglNombre")->setText(QStringLiteral("Juan"));
        child<QLineEdit>(dlg, "txtDia")->setText(QStringLiteral("5"));
        child<TextNumero>(dlg, "TnoNumDoc")->setValue(10);
        child<TextNumero>(dlg, "tnoBruto")->setValue(1000000);
        // Setting a value from code does not end an edit, and the tax and net are worked out when
        // the edit ends, so the signal is emitted by hand.
        emit child<TextNumero>(dlg, "tnoBruto")->editingFinished();
        // The fees' rate is 11.5%: 1,000,000 x 0.115 = 115,000 of tax, which leaves 1,000,000 -
        // 115,000 = 885,000 net.
        EXPECT_EQ(child<TextNumero>(dlg, "tnoImpto")->value(), 115000); // 2021 fees
        EXPECT_EQ(child<TextNumero>(dlg, "tnoNeto")->value(), 885000);
        vt::test::snapshot(dlg, QStringLiteral("libretdet"));
        click(dlg, "cmdAceptar");
        // The result is read before reject(), which would set it to Rejected whatever "Aceptar"
        // had done.
        abierto = dlg.result() != QDialog::Accepted;
        d.reject();
    });
    install.messages().queueAnswer(msg::Answer::Yes); // cancel of the new row
    click(w, "cmdAdd");
    EXPECT_TRUE(abierto);
    EXPECT_TRUE(boxes().join(QLatin1Char('|')).contains(QStringLiteral("disco lleno")))
        << boxes().join('|').toStdString();
    EXPECT_EQ(count(), 0);
    // The payee went with the row: the register is as it was.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM mPersonas")).toInt(), 0);

    // Without the fault the same entry is saved with its payee.
    exec(nol(), QStringLiteral("DROP TRIGGER refuse"));
    // This handler replaces the first one and needs no reject(): an accepted save has already
    // closed the dialog.
    install.messages().onModal([&](QDialog& d) {
        child<TextRut>(d, "trtRutEmp")->setValue(QStringLiteral("123456785"));
        child<TextGeneral>(d, "tglNombre")->setText(QStringLiteral("Juan"));
        child<QLineEdit>(d, "txtDia")->setText(QStringLiteral("5"));
        child<TextNumero>(d, "TnoNumDoc")->setValue(10);
        child<TextNumero>(d, "tnoBruto")->setValue(1000);
        emit child<TextNumero>(d, "tnoBruto")->editingFinished();
        click(d, "cmdAceptar");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    click(w, "cmdAdd");
    // The tax is 1,000 x 0.115 = 115, and type 1 is the fees' type.
    EXPECT_EQ(count(QStringLiteral("sRut = '123456785' AND ndImpto = 115 AND nbTipo = 1")), 1);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sNombre FROM mPersonas")).toString(), QStringLiteral("Juan"));
    EXPECT_EQ(rows(w, "grdRet"), 1);
}

// One row of each part is followed through the summaries, the book and the closing of the window,
// which is when the month's totals are written.
TEST_F(LibRetWindow, TotalsTabsAndClosingWritesTheBookTotals)
{
    establishment(1, QStringLiteral("EMP"), 0);
    addRow(1, 1000, 115);
    // The 100 at the end reduces what is owed: Form 50 shows 350 - 100 = 250, not the 350
    // withheld.
    addRow(51, 1000, 350, QStringLiteral("0"), 10, 1, QStringLiteral("7"), 100);
    // Totals left by the fixture would hide a window that wrote none, so the section found at the
    // end must come from this closing.
    removeSessionTotals();
    LibRet w;
    w.show();
    showTab(w, 3);
    EXPECT_EQ(child<TextNumero>(w, "tnoBIL32C151F29")->value(), 1000);
    EXPECT_EQ(child<TextNumero>(w, "tnoTotalMRF29")->value(), 115);
    showTab(w, 4);
    EXPECT_EQ(child<QLabel>(w, "lblF50Impto(0)")->text(), QStringLiteral("250 "));
    EXPECT_EQ(child<QComboBox>(w, "cmbSecF50")->count(), 9);
    // No Form 50 printer is registered in this test, so the button stays disabled.
    EXPECT_FALSE(child<QPushButton>(w, "cmdImprimirF50")->isEnabled());
    vt::test::snapshot(w, QStringLiteral("libret_f50"));
    showTab(w, 5);
    // The posting takes the same reduced figure as the Form 50 summary, 250.
    EXPECT_EQ(child<TextNumero>(w, "tnoL37C135BCEN")->value(), 250);
    EXPECT_TRUE(child<QPushButton>(w, "CmdTotalRETC")->isEnabled());
    showTab(w, 2);
    EXPECT_EQ(rows(w, "grdRetLib"), 2);
    // Column 7 of the sums is the gross: 1,000 + 1,000 = 2,000 over both parts. Everything but
    // digits is stripped so that the check does not hang on the thousands separator.
    EXPECT_EQ(child<QTableView>(w, "grdRetLibSUM")
                  ->model()
                  ->data(child<QTableView>(w, "grdRetLibSUM")->model()->index(0, 7), Qt::DisplayRole)
                  .toString()
                  .remove(QRegularExpression("[^0-9]")),
              QStringLiteral("2000"));
    vt::test::snapshot(w, QStringLiteral("libret"));
    // Closing through the button writes the session totals. The working month must still be 10
    // afterwards, and the withholdings' section must be the only one written.
    click(w, "cmdCerrar");
    EXPECT_EQ(gSesionLibros.nMes, 10);
    EXPECT_EQ(sessionTotalsSections(), QStringList{QStringLiteral("Retenciones")});
}

// The summaries and the posting are built when first shown, and look as if built with the window.
TEST_F(LibRetWindow, PagesBuiltWhenShownLookAsBuiltAtOnce)
{
    establishment(1, QStringLiteral("EMP"), 0);
    addRow(1, 1000, 115);
    addRow(51, 1000, 350, QStringLiteral("0"), 10, 1, QStringLiteral("7"), 100);
    // The name click is the loop's flag here and hides the fixture's click() inside the body.
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "clicked" : "keyboard");
        vt::test::expectPagesLookAsBuiltAtOnce([] { return std::make_unique<LibRet>(); }, QStringLiteral("tabRet"),
                                               [click](QWidget& w, int tab) {
                                                   auto* tabs = child<QTabWidget>(w, "tabRet");
                                                   // setCurrentIndex() changes the page with no mouse
                                                   // event, as the keyboard does, so a page built just
                                                   // on a tab click would show up empty in the second
                                                   // pass.
                                                   if (click)
                                                       vt::test::clickTab(tabs, tab);
                                                   else
                                                       tabs->setCurrentIndex(tab);
                                               },
                                               QStringLiteral("libret"));
    }
}

// A part chosen from the keyboard is shown as one clicked: its list read and usable, its buttons
// those of the part; a click on the page shown reads its list again.
TEST_F(LibRetWindow, PartChosenFromTheKeyboardIsShownAsClicked)
{
    establishment(1, QStringLiteral("EMP"), 0);
    addRow(1, 1000, 115);
    addRow(51, 1000, 350, QStringLiteral("0"), 10, 1, QStringLiteral("7"), 100);
    LibRet w;
    w.show();
    auto* tabs = child<QTabWidget>(w, "tabRet");
    // This is the height of the tab bar within the window. Pages differ in content and some are
    // built late, but the tabs must not move under the user's pointer when one is shown.
    const auto alturaPestanas = [&] { return tabs->tabBar()->mapTo(&w, QPoint(0, 0)).y(); };
    const int alturaLista = alturaPestanas();
    // Ctrl+Tab is QTabWidget's own key for the next page, so the change arrives without any click
    // on the bar.
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(tabs->currentIndex(), 1);
    // The round ends on page 0, so the return to page 1 below is a real change of page.
    for (int tab : {3, 4, 5, 0}) {
        showTab(w, tab);
        QApplication::processEvents();
        EXPECT_EQ(alturaPestanas(), alturaLista) << tab;
    }
    showTab(w, 1);
    EXPECT_TRUE(child<QTableView>(w, "grdRetF50")->isEnabled());
    EXPECT_EQ(rows(w, "grdRetF50"), 1);
    EXPECT_TRUE(child<QPushButton>(w, "cmdAddF50")->isVisibleTo(&w));
    EXPECT_FALSE(child<QPushButton>(w, "cmdAdd")->isVisibleTo(&w));
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(child<QTableView>(w, "grdRetLib")->isEnabled());
    // The book lists both parts together, hence one row of each.
    EXPECT_EQ(rows(w, "grdRetLib"), 2);

    // The row is written straight to the table, and the window gets no notice of it.
    addRow(52, 500, 50, QStringLiteral("0"), 10, 1, QStringLiteral("7"), 100);
    // Page 2 is already current, so no change of index is signalled: the third row can appear just
    // because the click itself reads the list again.
    showTab(w, 2);
    EXPECT_EQ(rows(w, "grdRetLib"), 3);
}

// Printing needs two things registered: the "prtImpre" dialog and a printer for the Form 50 draft.
// The button is checked with the dialog alone and then with both.
TEST_F(LibRetWindow, Form50PrintWaitsForTheDialogAndItsPrinter)
{
    establishment(1, QStringLiteral("EMP"), 0);
    int impresiones = 0;
    session::routines().windows[QStringLiteral("prtImpre")] = [&] {
        ++impresiones;
        EXPECT_EQ(gTipoImpresion, 5);
        EXPECT_EQ(gImprimeF50Retenciones, 1);
    };
    {
        // The dialog alone would hand the job to no printer.
        LibRet w;
        showTab(w, 4);
        EXPECT_FALSE(child<QPushButton>(w, "cmdImprimirF50")->isEnabled());
    }
    // It is declared before the window, so the printer is registered when the Form 50 page is
    // shown and outlives the window at the end of the test.
    const ScopedFormPrinter f50(printing::FormPrint::Form50Draft, [](bool) {});
    LibRet w;
    showTab(w, 4);
    ASSERT_TRUE(child<QPushButton>(w, "cmdImprimirF50")->isEnabled());
    click(w, "cmdImprimirF50");
    EXPECT_EQ(impresiones, 1);
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// The payee's name not read: the name field is not filled, and Accept refuses to write what was
// typed there over the stored name.
TEST_F(LibRetWindow, ANameNotReadIsNotWrittenOverThePayee)
{
    establishment(1, QStringLiteral("EMP"), 0);
    exec(nol(),
         QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, sDireccion) VALUES ('123456785', 'Juan', 'Calle 1')"));
    LibRet w;
    // It starts as true, so a dialog that never opened would fail the test instead of passing it.
    bool aceptado = true;
    install.messages().onModal([&](QDialog& d) {
        auto* rut = child<TextRut>(d, "trtRutEmp");
        rut->setValue(QStringLiteral("123456785"));
        // The table is missing just for the lookup that the end of the edit sets off, and is back
        // by the time "Aceptar" is pressed. The refusal must then come from the dialog remembering
        // that the name was not read, not from a second failure.
        withTableGone(nol(), "mPersonas", [&] { emit rut->editingFinished(); });
        EXPECT_EQ(boxes().size(), 1) << boxes().join('|').toStdString();
        EXPECT_TRUE(child<TextGeneral>(d, "tglNombre")->text().isEmpty());
        child<TextGeneral>(d, "tglNombre")->setText(QStringLiteral("Otra Persona"));
        child<QLineEdit>(d, "txtDia")->setText(QStringLiteral("5"));
        child<TextNumero>(d, "TnoNumDoc")->setValue(10);
        child<TextNumero>(d, "tnoBruto")->setValue(1000);
        emit child<TextNumero>(d, "tnoBruto")->editingFinished();
        click(d, "cmdAceptar");
        // As before, the result is taken before reject() overwrites it.
        aceptado = d.result() == QDialog::Accepted;
        d.reject();
    });
    install.messages().queueAnswer(msg::Answer::Yes); // cancel of the new row
    click(w, "cmdAdd");
    EXPECT_FALSE(aceptado);
    EXPECT_EQ(count(), 0);
    // The address is checked along with the name, since a rewritten payee could lose it too.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sNombre || '|' || sDireccion FROM mPersonas")).toString(),
              QStringLiteral("Juan|Calle 1"));
}

TEST_F(LibRetWindow, LoanBelongsToFeesOnly)
{
    establishment(1, QStringLiteral("EMP"), 0);
    // The dialog is built here without its window, so the test sets the globals it reads first:
    // detailed entry and, with 0, a new row.
    gSesionLibros.nTipoIngreso = 0;
    gIdRegistro = 0;
    // The fees' rate reads as the form has it under a comma locale too.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    LibRetDet d;
    auto* grupos = child<QComboBox>(d, "cmbGrpImpto");
    // Items are found by the type kept as their data, not by position. The label keeps the point
    // of "11.5%" although this locale writes decimals with a comma.
    EXPECT_TRUE(grupos->itemText(grupos->findData(1)).endsWith(QString::fromUtf8(" Cód.151 (Honorarios Sug.11.5%)")))
        << grupos->itemText(grupos->findData(1)).toStdString();
    auto* chk = child<QCheckBox>(d, "ChkPrestamo");
    ASSERT_TRUE(chk->isEnabled());
    child<TextNumero>(d, "tnoBruto")->setValue(150);
    emit child<TextNumero>(d, "tnoBruto")->editingFinished();
    chk->setChecked(true);
    // The tax is 150 x 0.115 = 17.25, kept as 17. With the loan of 4 the net is 150 - 17 - 4 =
    // 129.
    EXPECT_EQ(child<TextNumero>(d, "TnoPrestamo")->value(), 4);
    EXPECT_EQ(child<TextNumero>(d, "tnoImpto")->value(), 17);
    EXPECT_EQ(child<TextNumero>(d, "tnoNeto")->value(), 129);
    // Another group drops the loan: it is never saved with a row that is not fees.
    grupos->setCurrentIndex(grupos->findData(2));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test sends it.
    emit grupos->activated(grupos->currentIndex());
    EXPECT_EQ(child<TextNumero>(d, "TnoPrestamo")->value(), 0);
    EXPECT_FALSE(chk->isChecked());
    EXPECT_FALSE(chk->isEnabled());
}

// The net is only shown: Tab goes from the tax past it, and it keeps its grouping all along.
TEST_F(LibRetWindow, NetIsADisplayFieldThatTakesNoFocus)
{
    establishment(1, QStringLiteral("EMP"), 0);
    gSesionLibros.nTipoIngreso = 0;
    gIdRegistro = 0;
    LibRetDet d;
    d.show();
    // Focus and Tab work in the active window only, so the test waits for activation before it
    // sends any key.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto* bruto = child<TextNumero>(d, "tnoBruto");
    auto* impto = child<TextNumero>(d, "tnoImpto");
    auto* neto = child<TextNumero>(d, "tnoNeto");
    bruto->setFocus();
    bruto->setValue(400000);
    // Moving on from the gross comes before the tax is set, so the 43,000 put in next is the
    // figure that stands over one worked out from the rate.
    impto->setFocus();
    impto->setValue(43000);
    QTest::keyClick(impto, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(d.focusWidget(), neto);
    EXPECT_EQ(neto->focusPolicy(), Qt::NoFocus);
    // The net follows the tax as typed: 400,000 - 43,000 = 357,000.
    EXPECT_EQ(neto->value(), 357000);
    EXPECT_EQ(neto->text(), QStringLiteral("357.000"));
    // Tab passing the field by is not enough: a click must not give it the focus either, nor take
    // the grouping out of its text.
    QTest::mouseClick(neto, Qt::LeftButton);
    EXPECT_NE(d.focusWidget(), neto);
    EXPECT_EQ(neto->text(), QStringLiteral("357.000"));
}

// A refused figure typed over a stored withholding's amount, then "Aceptar" at once: one box, the
// window stays and the row keeps its figures; the next click, with a figure mended, stores it.
TEST_F(LibRetWindow, ARefusedFigureOverAStoredRowStopsAceptarOnce)
{
    establishment(1, QStringLiteral("EMP"), 0);
    gSesionLibros.nTipoIngreso = 0;
    // In this locale the point groups thousands, so "2.000.000" is a figure while "150.00" and
    // "1.5" are not well grouped and are refused.
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    // The query has no condition because each pass empties the table and stores a single row.
    const auto stored = [this](const char* columna) {
        return scalar(nol(), QStringLiteral("SELECT %1 FROM Retenciones").arg(QLatin1String(columna))).toDouble();
    };
    // A mended gross brings its tax with it, 2,000,000 x 0.115 = 230,000. A mended tax is kept as
    // typed, and the gross stays at 1,000,000.
    struct Case {
        const char* field;
        const char* mended;
        double wantBruto, wantImpto;
    };
    // Fees of 2021 withhold 11.5% of a new gross.
    const Case cases[] = {{"tnoBruto", "2.000.000", 2000000, 230000}, {"tnoImpto", "100.000", 1000000, 100000}};
    for (const Case& c : cases)
        for (const char* typed : {"150.00", "1.5"}) {
            SCOPED_TRACE(std::string(c.field) + ", " + typed);
            exec(nol(), QStringLiteral("DELETE FROM Retenciones"));
            gIdRegistro = 0;
            {
                // The first dialog stores the row and is gone before the second one opens it, so
                // what the second shows comes from the table.
                LibRetDet d;
                child<TextRut>(d, "trtRutEmp")->setValue(QStringLiteral("123456785"));
                child<TextGeneral>(d, "tglNombre")->setText(QStringLiteral("Juan"));
                child<QLineEdit>(d, "txtDia")->setText(QStringLiteral("5"));
                child<TextNumero>(d, "TnoNumDoc")->setValue(10);
                child<TextNumero>(d, "tnoBruto")->setValue(1000000);
                emit child<TextNumero>(d, "tnoBruto")->editingFinished();
                click(d, "cmdAceptar");
                ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join('|').toStdString();
            }
            ASSERT_EQ(stored("ndImpto"), 115000);
            install.messages().clear();
            // The key has to be set before the dialog is built, as it decides between a new entry
            // and this stored row.
            gIdRegistro = scalar(nol(), QStringLiteral("SELECT nlNumItem FROM Retenciones")).toInt();
            LibRetDet d;
            d.show();
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            auto* f = child<TextNumero>(d, c.field);
            auto* aceptar = child<QPushButton>(d, "cmdAceptar");
            f->setFocus();
            f->selectAll();
            QTest::keyClicks(f, QString::fromLatin1(typed));
            // A real mouse press is needed: it takes the focus from the field, which ends the
            // edit, and then presses the button. click() would skip the first half. Both steps
            // meet the refused figure, yet the user must see one box.
            QTest::mouseClick(aceptar, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(boxes().size(), 1) << boxes().join('|').toStdString();
            EXPECT_TRUE(d.isVisible()) << "Aceptar went through";
            EXPECT_EQ(stored("ndBruto"), 1000000);
            EXPECT_EQ(stored("ndImpto"), 115000);

            install.messages().clear();
            // The refused text is still in the field, so it is selected for the new figure to
            // replace it.
            f->selectAll();
            QTest::keyClicks(f, QString::fromLatin1(c.mended));
            QTest::mouseClick(aceptar, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_FALSE(d.isVisible()) << "the next click: " << boxes().join('|').toStdString();
            EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
            EXPECT_EQ(stored("ndBruto"), c.wantBruto);
            EXPECT_EQ(stored("ndImpto"), c.wantImpto);
        }
}

// The month routines shared by the books are used here without opening the window, on one row of
// each part.
TEST_F(LibRetWindow, RegistrationInstallsTheBook)
{
    books::registerWithholdingsWindows();
    auto& r = session::routines();
    EXPECT_EQ(r.windows.count(QStringLiteral("LibRet")), 1u);
    addRow(1, 100, 10);
    addRow(60, 100, 10);
    double n = 0;
    // The return value tells whether the count could be made and n carries the count, so a failed
    // read is not taken for an empty month.
    ASSERT_TRUE(ContarMesLibros(1, 10, 2, n));
    EXPECT_EQ(n, 2);
    ASSERT_TRUE(BorraMesLibros(1, 10, 2)); // the whole month, both parts
    EXPECT_EQ(count(), 0);
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// Where each entry dialog opens: the Form 29 one centred on the screen, the Form 50 one over its
// book; neither off in a corner.
TEST_F(LibRetWindow, EntryDialogsOpenWhereTheUserLooks)
{
    establishment(1, QStringLiteral("EMP"), 0);
    LibRet w;
    w.show();
    QApplication::processEvents();
    const QRect pantalla = w.screen()->geometry();
    QRect f29, f50;
    // The dialog is shown inside the handler because its frame has a final position only then. The
    // object name tells which of the two rectangles to fill.
    install.messages().onModal([&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        (d.objectName() == QLatin1String("LibRetDet") ? f29 : f50) = d.frameGeometry();
        d.hide();
    });
    install.messages().queueAnswer(msg::Answer::Yes);
    click(w, "cmdAdd");
    showTab(w, 1);
    install.messages().queueAnswer(msg::Answer::Yes);
    click(w, "cmdAddF50");
    // A rectangle still null means that its dialog never opened, and the position checks would say
    // nothing.
    ASSERT_FALSE(f29.isNull());
    ASSERT_FALSE(f50.isNull());
    const auto lejos = [](QPoint a, QPoint b) { return (a - b).manhattanLength(); };
    // The distance is the sum of the horizontal and vertical offsets. Four pixels leave room for
    // the rounding of the centres.
    EXPECT_LE(lejos(f29.center(), pantalla.center()), 4)
        << f29.x() << "," << f29.y() << " " << f29.width() << "x" << f29.height();
    EXPECT_TRUE(w.frameGeometry().contains(f50.center()));
    EXPECT_TRUE(pantalla.contains(f50.topLeft()));
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// A month of more rows than the lists read at once: each list, scrolled to its end, shows every row
// of the month once, in the chosen order with entry order among equals (the Form 50 part and the
// book in entry order whatever the choice); the book's sums are the month's; the last row, reached
// by scrolling, is the one deleted.
TEST_F(LibRetWindow, BigMonthListsInEachOrderScrolledToTheEnd)
{
    establishment(1, QStringLiteral("EMP"), 0);
    // The RUTs are deliberately out of order, so that sorting by RUT gives a different list from
    // entry order.
    const char* ruts[] = {"033333333", "011111111", "055555555", "022222222", "044444444"};
    for (const char* rut : ruts)
        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES (?, ?)"),
             {QLatin1String(rut), QStringLiteral("Nombre ") + QLatin1String(rut).left(2)});
    for (int i = 1; i <= 3; ++i)
        exec(nol(), QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre) VALUES (?, ?)"),
             {QStringLiteral("TAX%1").arg(i), QStringLiteral("Foreign %1").arg(i)});
    // This is what the test expects of a row: its key, the three values it can be sorted by, and
    // the name and number the grid displays.
    struct Fila {
        int key, tipo;
        QString rut, dato, nombre, numero;
    };
    std::vector<Fila> f29, f50;
    double bruto = 0;
    const int tipos[] = {30, 1, 35, 2};
    const char* datos[] = {"B", "A", "C"};
    // The cycles of 5 RUTs, 4 types and 3 data repeat together every 60 rows, so each combination
    // occurs 5 times in 300. Every order therefore has ties, which must fall back to entry order.
    for (int i = 0; i < 300; ++i) {
        const QString rut = QLatin1String(ruts[(i * 7) % 5]);
        // Numbers fall from 1000 to 701 while the keys rise, so a list sorted by document number
        // would be noticed.
        const QString numero = QString::number(1000 - i);
        const int tipo = tipos[(i * 3) % 4];
        const int key = addRow(tipo, 1000 + i, 100, rut, 10, 1, numero);
        exec(nol(), QStringLiteral("UPDATE Retenciones SET sCodDatoUsuario = ? WHERE nlNumItem = ?"),
             {QLatin1String(datos[i % 3]), key});
        f29.push_back({key, tipo, rut, QLatin1String(datos[i % 3]), QStringLiteral("Nombre ") + rut.left(2), numero});
        bruto += 1000 + i;
        // Every second pass adds a Form 50 row, 150 in all, so the keys of the two parts are
        // interleaved. The gross comes to 344,850 + 300,000 = 644,850.
        if (i % 2 == 0) {
            const int ref = 1 + i % 3;
            const int k = addRow(51, 2000, 700, QStringLiteral("0"), 10, 1, QString::number(i), 0, 0, ref);
            f50.push_back({k, 51, {}, {}, QStringLiteral("Foreign %1").arg(ref), QString::number(i)});
            bruto += 2000;
        }
    }
    // The book is both parts merged by key, which is the order of entry.
    std::vector<Fila> libro = f29;
    libro.insert(libro.end(), f50.begin(), f50.end());
    const auto porClave = [](const Fila& a, const Fila& b) { return a.key < b.key; };
    std::sort(libro.begin(), libro.end(), porClave);

    LibRet w;
    // A small window makes sure that the lists have to scroll.
    w.resize(900, 500);
    w.show();
    // The rows of a grid scrolled to its end: key, name and document number.
    const auto shown = [](QTableView* g) {
        // Scrolling first makes the grid ask for more rows as it would for a user. fetchAll() then
        // brings in what is left, so that the comparison covers the whole month.
        g->scrollToBottom();
        QApplication::processEvents();
        auto* m = static_cast<ui::QueryGridModel*>(g->model());
        m->fetchAll();
        g->scrollToBottom();
        QApplication::processEvents();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << QStringLiteral("%1 %2 %3")
                       .arg(m->value(r, QStringLiteral("nlNumItem")).toInt())
                       .arg(m->data(m->index(r, 2), Qt::DisplayRole).toString(),
                            m->data(m->index(r, 5), Qt::DisplayRole).toString());
        return out;
    };
    // The text has the same form as the one built from the grid, so a failure shows the two lists
    // side by side.
    const auto expected = [](const std::vector<Fila>& filas) {
        QStringList out;
        for (const Fila& f : filas)
            out << QStringLiteral("%1 %2 %3").arg(f.key).arg(f.nombre, f.numero);
        return out;
    };

    // The order's fields, then entry order: R the RUT, D the user's datum, T the type.
    struct Orden {
        int codigo;
        const char* campos;
    };
    // The codes are the combo's item data, not positions: code 6 comes third. The count check
    // below makes a new order fail here until it is added.
    const Orden ordenes[] = {{0, ""}, {1, "R"}, {6, "TR"}, {3, "D"}, {4, "RD"}, {5, "DR"}};
    auto* orden = child<QComboBox>(w, "cmbOrden");
    ASSERT_EQ(orden->count(), int(std::size(ordenes)));
    for (const Orden& o : ordenes) {
        SCOPED_TRACE(o.codigo);
        const int i = orden->findData(o.codigo);
        ASSERT_GE(i, 0);
        orden->setCurrentIndex(i);
        emit orden->activated(i);
        const QString campos = QLatin1String(o.campos);
        std::vector<Fila> esperadas = f29;
        std::sort(esperadas.begin(), esperadas.end(), [&](const Fila& a, const Fila& b) {
            for (const QChar c : campos) {
                // The type is compared as text padded to three digits, so 2 becomes "002" and
                // sorts before 30, "030". Unpadded, "30" would come before "2" only by luck of its
                // digits when compared with "35" and the rest.
                const auto va = c == 'R' ? a.rut : c == 'D' ? a.dato : QString::number(a.tipo).rightJustified(3, '0');
                const auto vb = c == 'R' ? b.rut : c == 'D' ? b.dato : QString::number(b.tipo).rightJustified(3, '0');
                if (va != vb)
                    return va < vb;
            }
            // std::sort does not keep equal elements in place, so the key is needed as the last
            // criterion to make the expected list unique.
            return a.key < b.key;
        });
        EXPECT_EQ(shown(child<QTableView>(w, "grdRet")), expected(esperadas));
        showTab(w, 1);
        // The choice of order must not reach this list or the book's, so they are compared with
        // the same rows on every pass.
        EXPECT_EQ(shown(child<QTableView>(w, "grdRetF50")), expected(f50));
        showTab(w, 2);
        EXPECT_EQ(shown(child<QTableView>(w, "grdRetLib")), expected(libro));
        auto* sumas = child<QTableView>(w, "grdRetLibSUM")->model();
        EXPECT_EQ(sumas->data(sumas->index(0, 7), Qt::DisplayRole).toString(), locale::formatAmount(bruto));
        // Back to the first page, so that the next order is chosen where its list is shown.
        showTab(w, 0);
    }
    vt::test::snapshot(w, QStringLiteral("libret_big_month"));

    // The last row in the last order, reached by scrolling, is the one deleted.
    auto* g = child<QTableView>(w, "grdRet");
    // All rows must be loaded before the last one is picked, or rowCount() would give the end of
    // what has been read so far.
    shown(g);
    const int ultima = g->model()->rowCount() - 1;
    // The key is noted before the deletion, since afterwards the same position no longer holds
    // that row.
    const int clave = static_cast<ui::QueryGridModel*>(g->model())->value(ultima, QStringLiteral("nlNumItem")).toInt();
    g->setCurrentIndex(g->model()->index(ultima, 2));
    install.messages().queueAnswer(msg::Answer::Yes);
    click(w, "cmdDel");
    EXPECT_EQ(count(QStringLiteral("nlNumItem = %1").arg(clave)), 0);
    // The month had 300 + 150 = 450 rows, so one deletion leaves 449 in the table and 299 in this
    // list.
    EXPECT_EQ(count(), 449);
    EXPECT_EQ(shown(g).size(), 299);
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// The centralisation summary shows its totals; with code 49 refused by another program's hold it
// says so and shows no figure rather than totals short of that code.
TEST_F(LibRetWindow, CentralisationSummaryShowsNoTotalsItCouldNotRead)
{
    addRow(1, 1000, 100);
    install.exec(QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('10', '49', 7)"));
    gSesionLibros.nMes = 10;
    {
        LibRetTotCentra w;
        w.show();
        vt::test::snapshot(w, QStringLiteral("LibRetTotCentra"));
        // The credit joins the two sources: 100 of tax from the book and the 7 stored under code
        // 49 make 107.
        EXPECT_EQ(child<TextNumero>(w, "TnoMonHaber(0)")->value(), 107);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    }
    vt::db::Error err;
    // The wait for a lock is cut to 50 ms, so the refused read fails quickly.
    ASSERT_TRUE(vt::f29::f29Database().execute(QStringLiteral("PRAGMA busy_timeout = 50"), err));
    // The predicate picks the statement to block by its text, so other reads of the same database
    // are left alone.
    StatementHold hold(vt::f29::f29Database(), [](int, std::string_view sql) {
        return sql.find("FROM F29_child_1") != std::string_view::npos;
    });
    LibRetTotCentra w;
    // The hold is checked after the window is built, because it is the window's own read of the
    // table that sets it off. Without this check a changed query could leave the test with nothing
    // refused.
    ASSERT_TRUE(hold.held());
    w.show();
    vt::test::snapshot(w, QStringLiteral("LibRetTotCentra-unread"));
    EXPECT_EQ(boxes().size(), 1);
    // Debits and totals are checked as well as the credit: an empty field says the figure is
    // unknown, where 100 would look like a complete one.
    for (const char* nombre : {"TnoMonHaber(0)", "TnoMonDebe(1)", "TnoTotalDEBE", "TnoTotalHABER"})
        EXPECT_TRUE(child<TextNumero>(w, nombre)->text().isEmpty()) << nombre;
}

} // namespace
} // namespace vt::test

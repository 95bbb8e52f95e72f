// The purchases book window offscreen, on real databases.
#include "books/purchases/ui/LibCom.h"
#include "form29/Iepd.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/F29State.h"
#include "tests/books/purchases/PurchasesBookFixture.h"
#include "tests/support/BookTotals.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TabPages.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace vt::test {
namespace {

// Drives the window through its controls, found by object name, over rows the base fixture has
// stored. Since the compiler cannot check those names, a control that is not found is reported by
// the name asked for. Selecting a row means making its first cell current. Message boxes take the
// answers queued before a click, and dialogs go to the handler given to onModal.
class LibComWindow : public PurchasesBookFixture {
protected:
    template <class T>
    static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QTableView* grid(QWidget& w, const char* name) { return child<QTableView>(w, name); }
    static void select(QTableView* g, int row) { g->setCurrentIndex(g->model()->index(row, 0)); }
};

// The number given to the window picks its first tab: 31 leads to index 1, 30 to index 0. Each
// window lives in its own block, so it is gone before the next one reads the databases.
TEST_F(LibComWindow, EstablishmentsAndInitialTab)
{
    {
        // No establishment: the tabs stay disabled, but the sort lists, the initial tab and the
        // refresh are set up all the same.
        LibCom w(31);
        EXPECT_EQ(child<QLabel>(w, "LblSinSuc")->text(), QString::fromUtf8("Sin Definición"));
        EXPECT_FALSE(child<QTabWidget>(w, "TabCompras")->isEnabled());
        EXPECT_EQ(child<QTabWidget>(w, "TabCompras")->currentIndex(), 1);
        EXPECT_GT(child<QComboBox>(w, "cmbOrden")->count(), 0);
        EXPECT_EQ(child<QComboBox>(w, "cmbOrdenExp")->count(), 2);
        EXPECT_EQ(child<QLabel>(w, "lblTipoIng")->text(), QStringLiteral("DETALLADO"));
    }
    establishment(1, QStringLiteral("EMP"), 0);
    addDoc({31, 0, {}});
    {
        LibCom w(31);
        // With a single establishment the label reads EMPRESA, although the stored code is EMP,
        // and the list of codes is hidden.
        EXPECT_EQ(child<QLabel>(w, "LblSinSuc")->text(), QStringLiteral("EMPRESA"));
        // The window has not been shown, so isVisible would be false for every control.
        // isVisibleTo tells instead whether the control would appear once the window does.
        EXPECT_FALSE(child<QComboBox>(w, "cmbCodSuc")->isVisibleTo(&w));
        EXPECT_EQ(child<QLabel>(w, "lblTipoIng")->text(), QStringLiteral("DETALLADO"));
        EXPECT_EQ(child<QTabWidget>(w, "TabCompras")->currentIndex(), 1);
        EXPECT_EQ(grid(w, "grdComImp")->model()->rowCount(), 1);
        EXPECT_TRUE(child<QComboBox>(w, "cmbOrdenExp")->isVisibleTo(&w));
        EXPECT_FALSE(child<QComboBox>(w, "cmbOrden")->isVisibleTo(&w));
        w.resize(1180, 560);
        vt::test::snapshot(w, QStringLiteral("libcom"));
    }
    {
        LibCom w(30);
        EXPECT_EQ(child<QTabWidget>(w, "TabCompras")->currentIndex(), 0);
    }
}

// The summary and posting pages are built when first shown: a later window opens at the size of
// the first, and a page reached without a click (the keyboard) has its controls.
TEST_F(LibComWindow, PagesBuiltWhenShownKeepTheWindowsSize)
{
    establishment(1, QStringLiteral("EMP"), 0);
    QSize primera;
    QStringList cadenaPrimera;
    // The first pass records the size and the focus chain, the second compares a new window with
    // them. The size is also compared after every page, in both passes.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        LibCom w(30);
        w.show();
        QApplication::processEvents();
        if (vez == 0)
            primera = w.size();
        EXPECT_EQ(w.size(), primera);
        auto* tabs = child<QTabWidget>(w, "TabCompras");
        for (const int tab : {5, 3, 4}) {
            // The tab is enabled by hand and made current in code, so the page is reached with no
            // click on the tab bar.
            tabs->setTabEnabled(tab, true);
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            // Built with all its rows, the page asks no more room than it was given.
            EXPECT_EQ(w.size(), primera) << tab;
            if (vez == 1)
                vt::test::snapshot(w, QStringLiteral("libcom-page%1").arg(tab));
        }
        EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("ndTotIva")), nullptr);
        EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("tnoMonto27")), nullptr);
        EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("tnoMonto51")), nullptr);
        // Tab goes through a page built late in the same order as through one built at once.
        QStringList cadena;
        // The focus chain is a ring, so the walk ends when it comes back to the window. Only
        // controls that the Tab key can reach are kept.
        for (QWidget* f = w.nextInFocusChain(); f != &w; f = f->nextInFocusChain())
            if (f->focusPolicy() & Qt::TabFocus)
                cadena << f->objectName() + QLatin1Char(':') + QLatin1String(f->metaObject()->className());
        if (vez == 0)
            cadenaPrimera = cadena;
        EXPECT_EQ(cadena, cadenaPrimera);
    }
}

// The chosen order sorts the list: entry order, then by RUT with entry order among equal RUTs.
TEST_F(LibComWindow, TheChosenOrderSortsTheList)
{
    establishment(1, QStringLiteral("EMP"), 0);
    // Stored as documents 1 to 4. By RUT, 111111111 comes first with 2 and 4, then 222222222 with
    // 3 and 333333333 with 1, hence 2, 4, 3, 1 below.
    for (const char* rut : {"333333333", "111111111", "222222222", "111111111"}) {
        Doc d;
        d.rut = QLatin1String(rut);
        addDoc(d);
    }
    LibCom w(30);
    auto* g = grid(w, "grdComNac");
    const auto documentos = [g] {
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->data(g->model()->index(r, 1)).toString();
        return out;
    };
    EXPECT_EQ(documentos(), (QStringList{"1", "2", "3", "4"}));
    auto* orden = child<QComboBox>(w, "cmbOrden");
    orden->setCurrentIndex(orden->findData(1));
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted here by hand.
    emit orden->activated(orden->currentIndex());
    EXPECT_EQ(documentos(), (QStringList{"2", "4", "3", "1"}));
}

TEST_F(LibComWindow, TotalizedModeHidesColumnsAndRefusesAFullMonth)
{
    establishment(1, QStringLiteral("EMP"), 1);
    // Nine kinds make 18 rows; without the codes of groups 60 and 20, seven kinds make 14.
    for (const auto& [habilitados, limite] : std::vector<std::pair<bool, int>>{{true, 18}, {false, 14}}) {
        SCOPED_TRACE(limite);
        // Both groups are emptied in each pass, so the first has just the two codes inserted next
        // and the second has none.
        exec(defl(), QStringLiteral("DELETE FROM ParamCompra WHERE nCodMonto IN (21, 22, 23, 24, 61, 62)"));
        if (habilitados)
            exec(defl(), QStringLiteral("INSERT INTO ParamCompra (nCodMonto, nlNumItemSuc, nHabilitado) VALUES "
                                        "(21, 1, 1), (61, 1, 1)"));
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        for (int i = 0; i < limite - 1; ++i)
            addDoc({30, 0, {}});
        // A void document fills no place: with a limit of 18 the table now holds 18 rows, of which
        // 17 are live, and one more is still accepted.
        addDoc({30, 0, {}, true});
        LibCom w;
        EXPECT_EQ(child<QLabel>(w, "lblTipoIng")->text(), QStringLiteral("TOTALIZADO"));
        EXPECT_FALSE(child<QTabWidget>(w, "TabCompras")->isTabEnabled(2));
        auto* nac = grid(w, "grdComNac");
        for (int c : {1, 5, 8, 9})
            EXPECT_TRUE(nac->isColumnHidden(c)) << c;
        EXPECT_EQ(nac->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Establecimiento"));
        // The cell shows the month worked on, not the document's own date of 5 October.
        EXPECT_EQ(nac->model()->data(nac->model()->index(0, 2)).toString(), QStringLiteral("10/2021"));
        int dialogs = 0;
        // Rejecting the dialog lets the click return and stores nothing, so the number of live
        // rows stays as it was.
        install.messages().onModal([&](QDialog& d) {
            ++dialogs;
            d.reject();
        });
        // One live row short of the limit: one more may come.
        child<QPushButton>(w, "cmdAdd")->click();
        EXPECT_EQ(dialogs, 1);
        // This row reaches the limit and is written behind the open window, so the refusal must
        // come from a count that includes it. The number of dialogs stays at 1 and a message box
        // explains why.
        addDoc({30, 0, {}});
        child<QPushButton>(w, "cmdAdd")->click();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(install.messages().boxTexts().last(),
                  QString::fromUtf8("La Casa Matriz, se definió como ingreso de datos Totalizado, por lo tanto Ud. "
                                    "ya ha completado el ingreso de datos."));
    }
}

// A double click on an empty list adds a document, as "Agregar" does; Qt tells none where no row is.
TEST_F(LibComWindow, ADoubleClickOnTheEmptyListAddsADocument)
{
    establishment(1, QStringLiteral("EMP"), 0);
    LibCom w;
    int dialogs = 0;
    install.messages().onModal([&](QDialog& d) {
        ++dialogs;
        d.reject();
    });
    for (const char* lista : {"grdComNac", "grdComImp"}) {
        SCOPED_TRACE(lista);
        child<QTabWidget>(w, "TabCompras")->setCurrentIndex(QLatin1String(lista) == QLatin1String("grdComNac") ? 0 : 1);
        auto* g = grid(w, lista);
        ASSERT_EQ(g->model()->rowCount(), 0);
        const int antes = dialogs;
        // The click goes to the viewport, which is the part of a table view that receives the
        // mouse. With no rows, any point in it is empty ground.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        EXPECT_EQ(dialogs, antes + 1);
    }
}

TEST_F(LibComWindow, DeletionQuestionsAndStoredRows)
{
    establishment(1, QStringLiteral("EMP"), 0);
    establishment(2, QStringLiteral("SUC"), 0);
    const int a = addDoc({30, 0, {}});
    addDoc({30, 0, {}});
    // A detail line of the first document, the only one in the table, so a count of 0 after the
    // deletion shows that the lines go with their document.
    exec(nol(),
         QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, nbTipoMonto, nbTipoCta, "
                        "ndMonto) VALUES (?, -1, 0, 3, 10)"),
         {a});
    LibCom w;
    auto* nac = grid(w, "grdComNac");
    ASSERT_EQ(nac->model()->rowCount(), 2);
    select(nac, 0);
    // The answer is queued before the click because the question is asked and answered while the
    // click is still running.
    install.messages().queueAnswer(msg::Answer::No);
    child<QPushButton>(w, "cmdDel")->click();
    EXPECT_EQ(install.messages().boxTexts().last(),
              QString::fromUtf8("¿Está seguro de eliminar el registro seleccionado de compras nacionales, para la "
                                "Casa Matriz?"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM FacturaCompras")), 2);
    select(nac, 0);
    install.messages().queueAnswer(msg::Answer::Yes);
    child<QPushButton>(w, "cmdDel")->click();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE nlNumItem = ?"), {a}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM FacCompraDetalle")), 0);
    EXPECT_EQ(nac->model()->rowCount(), 1);

    // The month's fuel figures go with it: the fuel tax dialog's fields and the code 544 credit shown.
    vt::session::f29.Muestra544 = 296;
    int limpiezas = 0;
    const QMetaObject::Connection oyente =
        QObject::connect(&vt::f29::fuelTaxRows(), &vt::f29::FuelTaxRows::cleared, [&] { ++limpiezas; });
    install.messages().queueAnswer(msg::Answer::Yes);
    child<QPushButton>(w, "CmdDelMes")->click();
    EXPECT_EQ(vt::session::f29.Muestra544, 0);
    EXPECT_EQ(limpiezas, 1);
    // The sender is shared and outlives this test, while the listener refers to a local counter,
    // so it must be disconnected before the test ends.
    QObject::disconnect(oyente);
    EXPECT_EQ(install.messages().boxTexts().last(),
              QString::fromUtf8("¿Está seguro de eliminar la información mensual de compras nacionales, para la "
                                "Casa Matriz?"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM FacturaCompras")), 0);
    EXPECT_EQ(nac->model()->rowCount(), 0);
    // An empty tab asks nothing.
    const auto antes = install.messages().boxTexts().size();
    child<QPushButton>(w, "CmdDelMes")->click();
    EXPECT_EQ(install.messages().boxTexts().size(), antes);
}

TEST_F(LibComWindow, BookTabAndClosingWritesTheSection)
{
    establishment(1, QStringLiteral("EMP"), 0);
    addDoc({30, 0, {{QStringLiteral("ndTotNeto"), 1000}}});
    addDoc({30, 2, {{QStringLiteral("ndTotNeto"), 300}}});
    // Totals left from before are removed, so the section found at the end can only come from this
    // window's closing.
    removeSessionTotals();
    {
        LibCom w;
        auto* tabs = child<QTabWidget>(w, "TabCompras");
        w.resize(1180, 560);
        w.show();
        QApplication::processEvents();
        const auto alturaPestanas = [&] { return tabs->tabBar()->mapTo(&w, QPoint(0, 0)).y(); };
        const int alturaLista = alturaPestanas();
        vt::test::clickTab(tabs, 2);
        QApplication::processEvents();
        // The tab bar stays put when the list's frames hide.
        EXPECT_EQ(alturaPestanas(), alturaLista);
        auto* lib = grid(w, "grdComLib");
        // Every heading fits its column even in bold, as when a row is selected.
        QFont negrita = lib->horizontalHeader()->font();
        negrita.setBold(true);
        for (int c = 0; c < lib->model()->columnCount(); ++c) {
            const QString titulo = lib->model()->headerData(c, Qt::Horizontal).toString();
            if (!lib->isColumnHidden(c)) {
                EXPECT_GT(lib->columnWidth(c), QFontMetrics(negrita).horizontalAdvance(titulo)) << titulo.toStdString();
            }
        }
        EXPECT_EQ(lib->model()->rowCount(), 2);
        EXPECT_TRUE(child<QPushButton>(w, "CmdExpExcel")->isEnabled());
        auto* sum = grid(w, "grdComSUM");
        // The document of type 2 is subtracted: 1000 - 300 = 700. Thousands separators are taken
        // out before comparing.
        EXPECT_EQ(sum->model()->data(sum->model()->index(0, 10)).toString().remove(QLatin1Char(',')),
                  QStringLiteral("700"));
        EXPECT_EQ(sum->columnWidth(10), lib->columnWidth(10));
        select(lib, 0);
        vt::test::snapshot(w, QStringLiteral("libcom-libro"));
        vt::test::clickTab(tabs, 5);
        QApplication::processEvents();
        vt::test::snapshot(w, QStringLiteral("libcom-centra"));
        // Back to the book from the keyboard: its list is shown as when clicked.
        tabs->setFocus();
        // Each Ctrl+Shift+Tab goes back one tab, from 5 through 4 and 3 to 2. The arrival is
        // asserted before the list is checked, since Qt passes over disabled tabs.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(tabs->currentIndex(), 2);
        EXPECT_TRUE(lib->isEnabled());
        EXPECT_TRUE(child<QPushButton>(w, "CmdExpExcel")->isEnabled());
        child<QPushButton>(w, "cmdCerrar")->click();
    }
    // Closing writes the month's purchases section of the book-totals file, and only that.
    EXPECT_EQ(sessionTotalsSections(), QStringList{QStringLiteral("Compras")});
}

// Scrolled sideways to any point, to the right end included, each total stands under its column.
TEST_F(LibComWindow, TheTotalsFollowTheBookScrolledToItsEnd)
{
    establishment(1, QStringLiteral("EMP"), 0);
    addDoc({30, 0, {{QStringLiteral("ndTotNeto"), 1000}, {QStringLiteral("ndIva"), 190}}});
    LibCom w;
    w.resize(760, 460);
    w.show();
    QApplication::processEvents();
    vt::test::clickTab(child<QTabWidget>(w, "TabCompras"), 2);
    QApplication::processEvents();
    auto* lib = grid(w, "grdComLib");
    auto* sum = grid(w, "grdComSUM");
    QScrollBar* barra = lib->horizontalScrollBar();
    // Without a scroll range the positions below would all be 0 and the test would prove nothing.
    ASSERT_GT(barra->maximum(), 0) << "the book must be wider than the window";
    // Gives a column's left edge in window coordinates, so that two grids can be compared. The
    // column's position already allows for scrolling: one that starts at 300 with 120 pixels
    // scrolled off stands at 180 in its viewport.
    const auto x = [&w](QTableView* g, int c) {
        return g->viewport()->mapTo(&w, QPoint(0, 0)).x() + g->columnViewportPosition(c);
    };
    // The right end is tried along with the step before it, because there each grid is held by its
    // own scroll range, and grids with different ranges would part at that point first.
    for (const int valor : {0, barra->maximum() / 2, barra->maximum() - 1, barra->maximum()}) {
        SCOPED_TRACE(valor);
        barra->setValue(valor);
        QApplication::processEvents();
        for (int c = 0; c < sum->model()->columnCount(); ++c) {
            if (!lib->isColumnHidden(c)) {
                EXPECT_EQ(x(sum, c), x(lib, c)) << "column " << c;
            }
        }
    }
    vt::test::snapshot(w, QStringLiteral("libcom-libro-fin"));
}

} // namespace
} // namespace vt::test

// The sales book window offscreen on real databases: establishments, first tab, entry modes and
// their columns, the commands of the lists, and the book views.

#include "books/sales/ui/LibVta.h"
#include "books/sales/ui/LibVtaDetF29.h"
#include "books/sales/ui/LibVtaTotCentra.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/DialogProperties.h"
#include "session/Routines.h"
#include "session/SalesState.h"
#include "tests/books/sales/SalesFixture.h"
#include "tests/support/BookTotals.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace vt::test {
namespace {

// Opens the sales book window over small real databases and works it as a user would, through its
// combo, tabs, grids and buttons, checking what is shown, stored and left in the session.
// Documents and establishments normally go in before cargar(), which reads them; nIdTabIni too has
// to be set before that call. Entry dialogs and questions are modal, so handlers and answers are
// scripted before the click that raises them. Most list pages get their models when first shown,
// so a tab is brought forward before its grid is read.
class LibVtaWindow : public SalesFixture {
protected:
    // A second establishment with the head office's codes and activities; national book by mode.
    void branch(int id, int modoNac)
    {
        exec(*def, QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc) VALUES (?, ?, ?)"),
             {id, QStringLiteral("SUC%1").arg(id), QStringLiteral("Sucursal %1").arg(id)});
        exec(*def,
             QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nIngVenNac, nIngVenExp, "
                            "nIngVenBol) VALUES (?, 10, 1, ?, 0, 0)"),
             {id, modoNac});
        // Copies establishment 1's sales codes and activities, so that one must still have its
        // parameters. The two tables differ in the name of their key column, which is chosen here.
        for (const char* t : {"ParamVenta", "ParamActividad"}) {
            const QString k = QLatin1String(t) == QLatin1String("ParamVenta") ? QStringLiteral("nCodMonto")
                                                                              : QStringLiteral("nCodActividad");
            exec(*def,
                 QStringLiteral("INSERT INTO %1 (%2, nlNumItemSuc, nHabilitado) SELECT %2, ?, nHabilitado "
                                "FROM %1 WHERE nlNumItemSuc = 1")
                     .arg(QLatin1String(t), k),
                 {id});
        }
    }
    template <class T>
    static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // The view must already have its model; apart from the national list, that means its tab has
    // come forward.
    static int rows(QWidget& w, const char* grid) { return child<QTableView>(w, grid)->model()->rowCount(); }
    static void choose(LibVta& w, int suc)
    {
        auto* c = child<QComboBox>(w, "cmbCodSuc");
        // Setting the index from code does not emit activated(), which Qt reserves for the user's
        // choice, so the signal is sent by hand for the window to change establishment.
        c->setCurrentIndex(c->findData(suc));
        emit c->activated(c->currentIndex());
    }
    static void select(LibVta& w, const char* grid, int row)
    {
        auto* g = child<QTableView>(w, grid);
        // Column 1 is used because column 0 is kept hidden in these lists.
        g->setCurrentIndex(g->model()->index(row, 1));
    }
    qlonglong count(const QString& sql)
    {
        vt::db::Error err;
        auto rs = nol().openRecordset(sql, err);
        // -1 tells a query that gave no row from a real count of 0.
        return rs.eof() ? -1 : rs.value(0).toLongLong();
    }
};

TEST_F(LibVtaWindow, EstablishmentCasesAndFirstTab)
{
    {
        LibVta w;
        w.nIdTabIni = 44;
        w.cargar();
        EXPECT_EQ(child<QLabel>(w, "LblSinSuc")->text(), QStringLiteral("EMPRESA"));
        EXPECT_TRUE(child<QGroupBox>(w, "fraSucursales")->title().isEmpty());
        EXPECT_FALSE(child<QComboBox>(w, "cmbCodSuc")->isVisibleTo(&w));
    }
    // Start codes and the tab each opens. 42 and 43 share tab 2, where receipts and returns are
    // both listed, and 0 falls back to the first tab.
    const std::pair<int, int> tabs[] = {{40, 0}, {41, 1}, {42, 2}, {43, 2}, {44, 3}, {0, 0}};
    for (const auto& [codigo, tab] : tabs) {
        LibVta w;
        w.nIdTabIni = static_cast<int16_t>(codigo);
        w.cargar();
        EXPECT_EQ(child<QTabWidget>(w, "tabVentas")->currentIndex(), tab) << codigo;
    }
    // Only the month's detail row goes, not the establishment itself. That is enough to leave
    // branch 3 as the one in use, shown by its code with no combo needed.
    exec(*def, QStringLiteral("DELETE FROM SucDetalles WHERE nlNumItemSuc = 1"));
    branch(3, 0);
    {
        LibVta w;
        w.cargar();
        EXPECT_EQ(child<QGroupBox>(w, "fraSucursales")->title(), QStringLiteral("Sucursal : "));
        EXPECT_EQ(child<QLabel>(w, "LblSinSuc")->text(), QStringLiteral("SUC3"));
    }
    // With no detail rows left there is nothing to enter sales for, so the tabs are closed as a
    // whole.
    exec(*def, QStringLiteral("DELETE FROM SucDetalles"));
    {
        LibVta w;
        w.cargar();
        EXPECT_EQ(child<QLabel>(w, "LblSinSuc")->text(), QString::fromUtf8("Sin Definición"));
        EXPECT_FALSE(child<QTabWidget>(w, "tabVentas")->isEnabled());
    }
}

TEST_F(LibVtaWindow, TheStartValuesAnOpenerLeftAreTakenOnce)
{
    vt::books::registerSalesWindows();
    struct Abierto {
        int tab;
        int actividad;
    };
    std::vector<Abierto> abiertos;
    // Records what each window looked like while open, as the window is gone once the routine
    // returns.
    install.messages().onModal([&](QDialog& d) {
        if (auto* w = dynamic_cast<LibVta*>(&d))
            abiertos.push_back(
                {w->findChild<QTabWidget*>(QStringLiteral("tabVentas"))->currentIndex(), w->nTipoActividad});
    });
    // A sales-affected dialog leaves the activity type 2 for the sales book it opens.
    vt::session::dialogProperties(QStringLiteral("LibVta"))[QStringLiteral("nTipoActividad")] = 2;
    // The first opening uses up the stored activity type 2; the second has to find nothing and
    // start with the default -1.
    vt::session::routines().windows.at(QStringLiteral("LibVta"))();
    vt::session::routines().windows.at(QStringLiteral("LibVta"))();
    // The handler refers to the local vector, so it is removed before the test ends.
    install.messages().onModal({});
    ASSERT_EQ(abiertos.size(), 2u);
    EXPECT_EQ(abiertos[0].actividad, 2);
    EXPECT_EQ(abiertos[1].actividad, -1);
    EXPECT_EQ(abiertos[0].tab, 0); // national sales: start value 40
}

TEST_F(LibVtaWindow, EntryModesByEstablishment)
{
    branch(2, 1);
    // The name is found through the RUT, so the first invoice shows "Ana" in column 7 though it
    // stores only the number.
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('012345678', 'Ana')"));
    nacional({{"sRut", "012345678"}, {"ndTotDocumen", 1190}});
    // State 3 and the sale of establishment 2 must both stay out of establishment 1's detailed
    // list, which leaves one row of the three.
    nacional({{"nEstadoFact", 3}});
    nacional({{"nlNumItemSuc", 2}});
    LibVta w;
    w.cargar();
    ASSERT_TRUE(child<QComboBox>(w, "cmbCodSuc")->isVisibleTo(&w));
    auto* grid = child<QTableView>(w, "grdVtaNac");
    auto* tabs = child<QTabWidget>(w, "tabVentas");
    EXPECT_EQ(child<QLabel>(w, "lblTipoIng")->text(), QStringLiteral("DETALLADO"));
    EXPECT_EQ(rows(w, "grdVtaNac"), 1) << "detailed lists only state 2";
    EXPECT_EQ(grid->model()->index(0, 7).data().toString(), QStringLiteral("Ana"));
    EXPECT_TRUE(tabs->isTabEnabled(4));
    // In totalized mode a row stands for a kind of document rather than a customer: column 7
    // changes its heading, the columns of a single document are hidden and the invoice book tab is
    // closed.
    choose(w, 2);
    EXPECT_EQ(child<QLabel>(w, "lblTipoIng")->text(), QStringLiteral("TOTALIZADO"));
    EXPECT_EQ(grid->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Establecimiento"));
    for (int c : {1, 6, 8, 10})
        EXPECT_TRUE(grid->isColumnHidden(c)) << c;
    EXPECT_FALSE(grid->isColumnHidden(9));
    EXPECT_FALSE(tabs->isTabEnabled(4));
    // Going back checks that the columns are shown again and not merely hidden once.
    choose(w, 1);
    EXPECT_FALSE(grid->isColumnHidden(1));
    EXPECT_TRUE(tabs->isTabEnabled(4));
}

// A list's view gets its model when its tab first comes forward: the columns an establishment's
// entry modes hide, chosen while the view had none, are hidden when it is shown, and shown again
// for a detailed establishment.
TEST_F(LibVtaWindow, ViewsShownLateTakeTheEntryModesColumns)
{
    branch(2, 1);
    // branch() makes only the national book totalized; the other two are switched here so that
    // every list in the table below has columns to hide.
    exec(*def, QStringLiteral("UPDATE SucDetalles SET nIngVenExp = 1, nIngVenBol = 1 WHERE nlNumItemSuc = 2"));
    const struct {
        int tab;
        const char* grid;
        std::vector<int> modo;
    } vistas[] = {{1, "grdVtaExp", {1, 6, 8, 10}},    {2, "grdVtaBol", {3, 4, 9, 10}},
                  {2, "grdVtaDev", {2, 7}},           {4, "grdLibFac", {3, 4, 6, 17}},
                  {4, "grdLibFacSUM", {3, 4, 6, 17}}, {5, "grdLibBol", {3, 4, 6, 10}},
                  {5, "grdLibBolSUM", {3, 4, 6, 10}}};
    LibVta w;
    w.cargar();
    w.show();
    // Chosen while the national tab is in front, before the other pages have been shown, so the
    // window has to remember the modes for views still without a model.
    choose(w, 2);
    auto* tabs = child<QTabWidget>(w, "tabVentas");
    for (const bool totalizado : {true, false}) {
        SCOPED_TRACE(totalizado);
        if (!totalizado)
            choose(w, 1);
        for (const auto& v : vistas) {
            tabs->setCurrentIndex(v.tab);
            auto* g = child<QTableView>(w, v.grid);
            ASSERT_NE(g->model(), nullptr) << v.grid;
            for (int c : v.modo)
                EXPECT_EQ(g->isColumnHidden(c), totalizado) << v.grid << " " << c;
            EXPECT_TRUE(g->isColumnHidden(0)) << v.grid;
        }
        // Back to the national list, so the second pass changes establishment while none of the
        // listed views is in front.
        tabs->setCurrentIndex(0);
    }
    // The book's and its sums line's columns stay one under the other.
    for (const auto& [libro, suma] : {std::pair{"grdLibFac", "grdLibFacSUM"}, std::pair{"grdLibBol", "grdLibBolSUM"}})
        for (int c = 0; c < child<QTableView>(w, libro)->model()->columnCount(); ++c)
            EXPECT_EQ(child<QTableView>(w, suma)->columnWidth(c), child<QTableView>(w, libro)->columnWidth(c))
                << libro << " " << c;
}

// The pages but the national list's are built when first shown, but in the process's first window:
// a later window opens at the first one's size, and Tab goes through pages built late as through
// pages built at once.
TEST_F(LibVtaWindow, PagesBuiltLateKeepTheWindowsSizeAndTabOrder)
{
    QSize primera;
    QStringList cadenaPrimera;
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        LibVta w;
        w.cargar();
        w.show();
        QApplication::processEvents();
        if (vez == 0)
            primera = w.size();
        EXPECT_EQ(w.size(), primera);
        // Tabs 7 and 8 are left out because the Form 29 pages are off here. Each page may be built
        // by this step, and the window must not grow to fit it.
        for (const int tab : {1, 2, 3, 4, 5, 6, 9, 0}) {
            child<QTabWidget>(w, "tabVentas")->setCurrentIndex(tab);
            QApplication::processEvents();
            EXPECT_EQ(w.size(), primera) << tab;
        }
        for (const char* nombre : {"grdVtaExp", "grdVtaDev", "GrdGuia", "grdLibFacSUM", "grdLibBol", "grdLibGuiaDSUM"})
            EXPECT_NE(w.findChild<QTableView*>(QLatin1String(nombre))->model(), nullptr) << nombre;
        EXPECT_NE(w.findChild<QLabel*>(QStringLiteral("lblTotIngresos(4)")), nullptr);
        // The Form 29 pages stay off without the feed: only the first window built them.
        auto* tabs = child<QTabWidget>(w, "tabVentas");
        QStringList cadena;
        // The focus chain is a ring, so the walk ends when it comes back to the window. Name and
        // class are both kept, which tells apart widgets that have no name of their own.
        for (QWidget* f = w.nextInFocusChain(); f != &w; f = f->nextInFocusChain())
            if (f->focusPolicy() & Qt::TabFocus && !tabs->widget(7)->isAncestorOf(f)
                && !tabs->widget(8)->isAncestorOf(f))
                cadena << f->objectName() + QLatin1Char(':') + QLatin1String(f->metaObject()->className());
        if (vez == 0)
            cadenaPrimera = cadena;
        EXPECT_EQ(cadena, cadenaPrimera);
        // Makes sure the chain really holds the window's buttons, since two empty lists would also
        // be equal.
        EXPECT_TRUE(cadena.contains(QStringLiteral("cmdTotales:QPushButton")));
    }
}

// A double click on an empty list adds a document, as "Agregar" does; Qt tells none where no row is.
TEST_F(LibVtaWindow, ADoubleClickOnAnEmptyListAddsADocument)
{
    QStringList abiertos;
    install.messages().onModal([&](QDialog& d) {
        abiertos << d.objectName();
        d.reject();
    });
    LibVta w;
    w.cargar();
    auto* g = child<QTableView>(w, "grdVtaNac");
    ASSERT_EQ(g->model()->rowCount(), 0);
    // Sent to the viewport, which is the widget that receives a view's mouse events; with no rows,
    // any point in it is empty space.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("LibVtaDetNac")});
}

TEST_F(LibVtaWindow, TotalizedAddRefusedOnceComplete)
{
    branch(2, 1);
    int abiertosNac = 0;
    int* abiertos = &abiertosNac;
    install.messages().onModal([abiertos](QDialog& d) {
        if (d.objectName() == QStringLiteral("LibVtaDetNac"))
            ++*abiertos;
        d.reject();
    });
    LibVta w;
    w.cargar();
    choose(w, 2);
    // At least one row is needed, otherwise the loop below would store nothing and the list would
    // not be complete.
    ASSERT_GT(w.nFilasTotalizadas, 0);
    // These rows go into the books after the list was filled, so the refusal cannot rest on the
    // rows the grid had loaded.
    for (int i = 0; i < w.nFilasTotalizadas; ++i)
        nacional({{"nlNumItemSuc", 2}});
    // click() does nothing on a disabled button, so the refusal has to come from the message and
    // not from the button's state.
    ASSERT_TRUE(child<QPushButton>(w, "cmdAdd")->isEnabled());
    child<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(*abiertos, 0);
    EXPECT_EQ(boxes().last(), QString::fromUtf8("La Sucursal seleccionada,se definió como ingreso de datos Totalizado, "
                                                "por lo tanto Ud. ya ha completado el ingreso de datos."));
    // An existing row still opens.
    choose(w, 1);
    choose(w, 2);
    select(w, "grdVtaNac", 0);
    emit child<QTableView>(w, "grdVtaNac")->doubleClicked(child<QTableView>(w, "grdVtaNac")->currentIndex());
    EXPECT_EQ(*abiertos, 1);
    // An existing row passes its own number to the dialog, while adding passes 0.
    EXPECT_NE(gIdRegistro, 0);
}

TEST_F(LibVtaWindow, AddOpensTheEntryDialogOfItsTab)
{
    QString abierto;
    install.messages().onModal([&abierto](QDialog& d) {
        abierto = d.objectName();
        d.reject();
    });
    LibVta w;
    w.cargar();
    ASSERT_TRUE(child<QPushButton>(w, "cmdAdd")->isEnabled());
    child<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(abierto, QStringLiteral("LibVtaDetNac"));
    // 0 tells the dialog to start a new document.
    EXPECT_EQ(gIdRegistro, 0);
    // The dialog was rejected, so the transaction opened around it must have been closed; a depth
    // above 0 would carry over into the next command.
    EXPECT_EQ(books::booksAliasManager().transactionDepth(), 0);
    child<QTabWidget>(w, "tabVentas")->setCurrentIndex(1);
    ASSERT_TRUE(child<QPushButton>(w, "cmdAdd")->isEnabled());
    child<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(abierto, QStringLiteral("LibVtaDetExp"));
    EXPECT_EQ(books::booksAliasManager().transactionDepth(), 0);
}

TEST_F(LibVtaWindow, AFailedPrivateOpenShowsWhyOpensNothingAndKeepsTheWindowsConnections)
{
    int abiertos = 0;
    install.messages().onModal([&abiertos](QDialog& d) {
        ++abiertos;
        d.reject();
    });
    nacional({{"ndTotNeto", 1000}});
    LibVta w;
    w.cargar();
    // Kept to compare after the failure. It must not be empty, or equal contents later would prove
    // nothing.
    const std::string antes = contentsOf(nol());
    ASSERT_FALSE(antes.empty());
    const QString ruta = gSesionLibros.sRutaLibros;
    // Points the books at a folder that does not exist, so opening them for the entry dialog fails
    // while the window's own connection was made earlier with the right path.
    gSesionLibros.sRutaLibros = folder + QStringLiteral("/falta/Nol2021.mdb");
    child<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(abiertos, 0);
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().last(),
              QStringLiteral("No fue posible abrir la BdD. (") + gSesionLibros.sRutaLibros + QStringLiteral(")"));
    EXPECT_EQ(contentsOf(nol()), antes) << "the window reads its own books again";

    // With the path restored the same button has to work in the same window, which shows that the
    // failed attempt left nothing behind.
    gSesionLibros.sRutaLibros = ruta;
    child<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(books::booksAliasManager().transactionDepth(), 0);
    EXPECT_EQ(contentsOf(nol()), antes);
}

TEST_F(LibVtaWindow, RowDeletionTakesItsLines)
{
    const auto a = nacional({});
    const auto b = nacional({});
    // Two lines for the first document and one for the second, so a deletion that took too few or
    // too many lines would show in the counts.
    for (auto doc : {a, a, b})
        insert(QStringLiteral("DetFisNac"), {{"nlNumItemDoc", doc}, {"nbTipoMonto", 0}});
    LibVta w;
    w.cargar();
    select(w, "grdVtaNac", 0);
    // The answer is queued first because the question is raised and answered inside click().
    install.messages().queueAnswer(msg::Answer::No);
    child<QPushButton>(w, "cmdDel")->click();
    EXPECT_EQ(boxes().last(), QString::fromUtf8("¿Está seguro de eliminar el registro seleccionado de ventas "
                                                "nacionales, para la Empresa?"));
    EXPECT_EQ(rows(w, "grdVtaNac"), 2);
    // After No both rows remain; after Yes one does, its lines go from 2 to 0 and the other
    // document keeps its single line.
    install.messages().queueAnswer(msg::Answer::Yes);
    child<QPushButton>(w, "cmdDel")->click();
    EXPECT_EQ(rows(w, "grdVtaNac"), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM DetFisNac WHERE nlNumItemDoc = %1").arg(a)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM DetFisNac WHERE nlNumItemDoc = %1").arg(b)), 1);
}

TEST_F(LibVtaWindow, MonthDeletionOfTheListInFront)
{
    // With a second establishment the question names the "Casa Matriz" instead of the "Empresa".
    branch(2, 0);
    month(QStringLiteral("VentasBoletas"), {{"ndTotNeto", 10}});
    month(QStringLiteral("VentasBoletas"), {{"nlNumItemSuc", 2}});
    month(QStringLiteral("VentasDevolucion"), {{"ndTotNeto", 3}});
    // Both establishments get a stored last day; deleting the month has to take only the first
    // one's, just as it leaves the branch's receipt.
    exec(nol(), QStringLiteral("INSERT INTO tbValoresMensuales (nbLibro, nMesWrk, nlNumItemSuc, sCampo, ndValor) "
                               "VALUES (42, 10, 1, 'UltimoDia', 9), (42, 10, 2, 'UltimoDia', 9)"));
    LibVta w;
    w.nIdTabIni = 42;
    w.cargar();
    EXPECT_EQ(rows(w, "grdVtaBol"), 1);
    install.messages().queueAnswer(msg::Answer::Yes);
    child<QPushButton>(w, "CmdDelMes")->click();
    EXPECT_EQ(boxes().last(), QString::fromUtf8("¿Está seguro de eliminar la información mensual de ventas con "
                                                "boletas, para la Casa Matriz?"));
    EXPECT_EQ(rows(w, "grdVtaBol"), 0);
    EXPECT_EQ(rows(w, "grdVtaDev"), 1) << "the returns are another list";
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM VentasBoletas")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM tbValoresMensuales WHERE sCampo = 'UltimoDia'")), 1);
    // An empty list asks nothing.
    const auto antes = boxes().size();
    // No answer is queued this time, and the number of boxes shows that no question was asked.
    child<QPushButton>(w, "CmdDelMes")->click();
    EXPECT_EQ(boxes().size(), antes);
}

TEST_F(LibVtaWindow, ReceiptsPanelForMay2024)
{
    gAnoTrabajo = 2024;
    gMesTrabajo = 5;
    // The work period and the books session's period are separate globals; both are moved to May
    // 2024 so the panel and the lists speak of the same month.
    gSesionLibros.nAno = 2024;
    gSesionLibros.nMes = 5;
    auto bol = [&](int tipo, double neto, int nula) {
        month(QStringLiteral("VentasBoletas"),
              {{"nMesWrk", 5}, {"nbTipoVta", tipo}, {"ndTotNeto", neto}, {"ndTotExento", 0}, {"bNula", nula}});
    };
    bol(0, 1.4, 0);
    bol(0, 1.4, 0); // 2.8 shows as 3 and the total adds 3
    bol(0, 500, -1);
    bol(1, 10, 0);
    bol(2, 70, 0);
    bol(3, 80, 0);
    // Document date of each return and the label it counts in.
    const std::pair<QDate, double> devoluciones[] = {{QDate(2024, 5, 10), 1},
                                                     {QDate(2024, 3, 1), 20},
                                                     {QDate(2024, 2, 15), 300},
                                                     {QDate(2024, 2, 1), 4000},
                                                     {QDate(2024, 1, 31), 50000}};
    for (const auto& [fecha, neto] : devoluciones)
        month(QStringLiteral("VentasDevolucion"),
              {{"nMesWrk", 5}, {"niMesDev", 0}, {"dtFechaDoc", fecha}, {"ndTotNeto", neto}});
    // Void, so its 7 must not join the 1 of the month's own returns.
    month(QStringLiteral("VentasDevolucion"),
          {{"nMesWrk", 5}, {"dtFechaDoc", QDate(2024, 5, 2)}, {"ndTotNeto", 7}, {"bNula", -1}});
    LibVta w;
    w.nIdTabIni = 42;
    w.cargar();
    // The total is 3 + 10 - 1 - 320 - 54000 = -54308. The receipts of types 2 and 3, 70 and 80,
    // are not part of this panel.
    const std::pair<const char*, QString> esperado[] = {
        {"lblVentasConBoletas", "3 "}, {"lblVentasMenores", "10 "}, {"lblDevMes", "(1) "},    {"lblDevAnt", "(320) "},
        {"lblDevPost", "(54000) "},    {"lblTotales", "(54308) "},  {"lblDevMesExe", "(0) "}, {"lblTotalesExe", "0 "}};
    for (const auto& [nombre, texto] : esperado)
        // The thousands separator is the regional one.
        EXPECT_EQ(child<QLabel>(w, nombre)->text().remove(QLatin1Char(',')).remove(QLatin1Char('.')), texto) << nombre;
    w.show();
    vt::test::snapshot(w, QStringLiteral("libvta_tab2"));

    // The receipts book lists the void rows too, receipts before returns; its sums leave them out.
    child<QTabWidget>(w, "tabVentas")->setCurrentIndex(5);
    auto* libro = child<QTableView>(w, "grdLibBol");
    // Six receipts and six returns, with one void row in each group.
    ASSERT_EQ(libro->model()->rowCount(), 12);
    EXPECT_EQ(libro->model()->index(11, 5).data().toString(), QString::fromUtf8("Devolución Boletas"));
    // Here the 70 and 80 do count: 3 + 10 + 70 + 80 = 163, less returns of 54321, gives -54158,
    // shown in parentheses.
    EXPECT_EQ(child<QTableView>(w, "grdLibBolSUM")
                  ->model()
                  ->index(0, 10)
                  .data()
                  .toString()
                  .remove(QLatin1Char(','))
                  .remove(QLatin1Char('.')),
              QStringLiteral("(54158)"));
    // Its summary panel: class 0 returns negated on their row and taken off the totals.
    auto numero = [&](const char* n) {
        QString t = child<QLabel>(w, n)->text().trimmed().remove(QLatin1Char(',')).remove(QLatin1Char('.'));
        return t.startsWith(QLatin1Char('(')) ? -t.mid(1, t.size() - 2).toDouble() : t.toDouble();
    };
    EXPECT_LT(numero("lblInferiorAfecto"), 0);
    EXPECT_EQ(numero("lblVcpmeAfe"), 80);
    EXPECT_EQ(numero("lblTotalAfecto"), numero("lblBolAfecto") + numero("lblVcpmeAfe") + numero("lblInferiorAfecto")
                                            + numero("lblSuperiorAfecto"));
    EXPECT_TRUE(child<QLabel>(w, "lblVcpmeAfe")->isEnabled());
    vt::test::snapshot(w, QStringLiteral("libvta_tab5"));
}

// A void invoice keeps no customer: its RUT cell is empty, not the mask's dots and hyphen.
TEST_F(LibVtaWindow, AVoidInvoiceShowsNoRut)
{
    nacional({{"sRut", ""}, {"bNula", -1}});
    LibVta w;
    w.cargar();
    auto* grid = child<QTableView>(w, "grdVtaNac");
    ASSERT_EQ(rows(w, "grdVtaNac"), 1);
    // Confirms that column 6 is the RUT, so the empty text below is that cell's and not another
    // column's.
    EXPECT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("RUT"));
    EXPECT_EQ(grid->model()->index(0, 6).data().toString(), QString());
}

TEST_F(LibVtaWindow, InvoiceBookTabWithItsSums)
{
    nacional({{"ndTotNeto", 1000}, {"ndTotDocumen", 1190}, {"ndIVA", 190}, {"ndIVARetenido", 0}});
    // Type 2 is a credit note and subtracts, so the net on the sums line is 1000 - 100 = 900.
    nacional({{"nbTipoDoc", 2}, {"ndTotNeto", 100}, {"ndTotDocumen", 119}, {"ndIVA", 19}, {"ndIVARetenido", 0}});
    LibVta w;
    w.cargar();
    w.show();
    child<QTabWidget>(w, "tabVentas")->setCurrentIndex(4);
    EXPECT_EQ(rows(w, "grdLibFac"), 2);
    auto* sum = child<QTableView>(w, "grdLibFacSUM");
    EXPECT_EQ(sum->model()->index(0, 10).data().toString(), QStringLiteral("900"));
    EXPECT_EQ(child<QPushButton>(w, "CmdExpExcel")->text(), QStringLiteral("Exp.Excel Lib. Factura"));
    auto* libro = child<QTableView>(w, "grdLibFac");
    // Widening a column of the book by hand has to widen the same column of the sums line, which
    // is a separate view.
    libro->horizontalHeader()->resizeSection(10, 211);
    EXPECT_EQ(sum->columnWidth(10), 211);
    vt::test::snapshot(w, QStringLiteral("libvta_tab4"));
    child<QTabWidget>(w, "tabVentas")->setCurrentIndex(0);
    vt::test::snapshot(w, QStringLiteral("libvta_tab0"));
}

TEST_F(LibVtaWindow, MonthTotalsPanelAddsItsLines)
{
    nacional({{"ndTotNeto", 1000}, {"ndIVA", 190}, {"ndIVARetenido", 0}, {"ndTotDocumen", 1190}});
    nacional({{"nbTipoDoc", 3}, {"ndTotExento", 300}, {"ndIVARetenido", 0}, {"ndTotDocumen", 300}});
    month(QStringLiteral("VentasBoletas"), {{"nbTipoVta", 0}, {"ndTotNeto", 119}, {"ndIVA", 19}});
    LibVta w;
    w.cargar();
    child<QTabWidget>(w, "tabVentas")->setCurrentIndex(9);
    auto text = [&](const char* n) {
        return child<QLabel>(w, n)->text().remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    };
    // The total is checked against the lines shown above it rather than a fixed figure, and the
    // sum must be above 0 so that an empty panel cannot pass.
    const double ventas = text("lblTotIngresos(0)").toDouble() + text("lblTotIngresos(1)").toDouble()
                          + text("lblTotIngresos(2)").toDouble() + text("lblTotIngresos(3)").toDouble();
    EXPECT_GT(ventas, 0);
    EXPECT_EQ(text("lblTotIngresos(4)"), QString::number(ventas) + QStringLiteral(" "));
    EXPECT_EQ(text("lblTotIVACentra(2)").toDouble(),
              text("lblTotIVACentra(0)").toDouble() + text("lblTotIVACentra(1)").toDouble());
    EXPECT_FALSE(child<QPushButton>(w, "cmdTotales")->isEnabled()) << "no posting summary window installed";
    w.show();
    vt::test::snapshot(w, QStringLiteral("libvta_tab9"));
}

TEST_F(LibVtaWindow, PostingSummaryShowsOneSidePerLine)
{
    // The dialog takes its amounts from this global when constructed, so it is cleared and filled
    // first.
    gTotalesVentas = {};
    gTotalesVentas.ndClientesDebe = 1190;
    gTotalesVentas.ndCredEspHaber = -65; // the debit side is empty: the credit side shows, unsigned
    gTotalesVentas.ndIngresosHaber = 1000;
    gTotalesVentas.ndIngresosDebe = 7; // the credit side wins on a credit line
    gTotalesVentas.ndIvaDebFiscalHaber = 190;
    LibVtaTotCentra d;
    auto text = [&](const char* n) {
        return child<QLabel>(d, n)->text().remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    };
    // The totals use the stored amounts, not the texts shown: debit 1190 + 7 = 1197 though the 7
    // is not displayed, and credit 1000 + 190 - 65 = 1125 though the 65 appears without its sign.
    const std::pair<const char*, const char*> esperado[] = {
        {"LblDebe(0)", "1190 "}, {"LblHaber(0)", ""},      {"LblDebe(1)", ""},      {"LblHaber(1)", "65 "},
        {"LblDebe(3)", ""},      {"LblHaber(3)", "1000 "}, {"LblHaber(4)", "190 "}, {"LblDebe(6)", ""},
        {"LblDebe(7)", "1197 "}, {"LblHaber(7)", "1125 "}};
    for (const auto& [nombre, texto] : esperado)
        EXPECT_EQ(text(nombre), QString::fromUtf8(texto)) << nombre;
}

TEST_F(LibVtaWindow, ClosingHandsTheSalesBookToTheForm29)
{
    // Earlier totals are removed first, so the "Ventas" section found afterwards can only have
    // been written by this window.
    removeSessionTotals();
    {
        LibVta w;
        w.cargar();
        // Closed through its own button, the way a user leaves the book; the totals are read once
        // the window is gone.
        child<QPushButton>(w, "cmdCerrar")->click();
    }
    EXPECT_EQ(sessionTotalsSections(), QStringList{QStringLiteral("Ventas")});
}

} // namespace
} // namespace vt::test

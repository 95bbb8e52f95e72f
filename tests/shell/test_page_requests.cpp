// The main window's requests reaching the real Form 29 page windows it shows: the entry-mode
// command switching the detail of the focused line, and the PPM rate window's decimals on the
// rate cell of the withholdings page.

#include "books/store/BooksSession.h"
#include "common/ui/InputControls.h"
#include "form29/EntryMode.h"
#include "form29/dialogs/FuelTaxDialogs.h"
#include "form29/dialogs/PpmDialogs.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/pages/PageWindows.h"
#include "form29/ui/PpmWindows.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/F29State.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SmallWindows.h"
#include "tests/form29/dialogs/DialogFixture.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

class PageRequests : public ::testing::Test {
protected:
    vt::test::ShellInstall install;

    void SetUp() override
    {
        vt::shell::registerShellWindows();
        vt::pages::registerPageWindows();
    }

    // Shows a page of the selector (1-based) and returns its window.
    static QWidget* choose(MdiMain& main, int page)
    {
        main.findChild<QComboBox*>(QStringLiteral("cmbForm29"))->setCurrentIndex(page - 1);
        main.cmbForm29_Click();
        return main.CurFrm();
    }
    static TextNumero* cell(QWidget* page, int i)
    {
        return page->findChild<TextNumero*>(QStringLiteral("tnoMonto(%1)").arg(i));
    }
    static void setRecord(const char* column, double value)
    {
        ASSERT_TRUE(gRsF29.moveFirst() && gRsF29.edit());
        ASSERT_TRUE(gRsF29.setValue(QString::fromLatin1(column), value));
        ASSERT_TRUE(gRsF29.update());
    }
    // March 2021 open in the main window, with 2,000,000 of national sales fed from the books and
    // the withholdings page shown.
    QWidget* marchWithSales(MdiMain& main)
    {
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 3, 2021); };
        vt::dialogs::registerDetailDialogs();
        main.splashSeconds = 0;
        EXPECT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
        main.setF29CommandsEnabled(true);
        gRecalculoAutomatico = true;
        vt::db::Error err;
        vt::db::Database libros;
        EXPECT_TRUE(libros.open(gSesionLibros.sRutaLibros, err)) << err.text.toStdString();
        for (const double neto : {1500000.0, 500000.0})
            EXPECT_TRUE(libros.execute(
                QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, "
                               "DELGIRO, bINMUEBLE, nEstadoFact, ndTotNeto, ndTotExento, ndIVA, ndIVARetenido) "
                               "VALUES (1, 3, 0, 0, 0, 0, 0, 2, ?, 0, ?, 0)"),
                {neto, neto * 0.19}, err))
                << err.text.toStdString();
        libros.close();
        gSesionLibros.bDefinicionAbierta = -1;
        ActualizaF29DesdeLibros(true);
        return choose(main, 4);
    }
    // The PPM rate typed in the rate detail of the page's code 115 cell.
    void typeRate(QWidget* page, const QString& rate)
    {
        install.messages().onModal([rate](QDialog& d) {
            auto& w = dynamic_cast<vt::dialogs::Dbx19_2014&>(d);
            vt::test::typeInto(w.tnoMonto(2), rate);
            vt::test::click(w, "Aceptar");
        });
        emit cell(page, 10)->Navegar();
        install.messages().onModal({});
    }
};

TEST_F(PageRequests, EntryModeCommandSwitchesTheDetailOfTheFocusedLine)
{
    // December 2021: the Article 37 window is page 5 of the selector, the Article 42 window page 6.
    struct Case {
        int page;
        const char* window;
        int focused;
        std::vector<int> line; // the cells of the focused cell's line
    };
    const Case cases[] = {
        {5, "frmF29_4_2008", 0, {0, 9}},
        {5, "frmF29_4_2008", 3, {3, 10}},
        {6, "frmF29_5_2014", 10, {10, 17}},
    };
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.setF29CommandsEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " cell " << c.focused);
        QWidget* page = choose(main, c.page);
        ASSERT_TRUE(page);
        ASSERT_EQ(page->objectName(), c.window);
        gCampoF29.Indice = static_cast<int16_t>(c.focused);
        for (const int modo : {1, 0, 1}) {
            main.command(QStringLiteral("menTipoEnt(%1)").arg(modo))->trigger();
            for (int i : c.line)
                EXPECT_EQ(cell(page, i)->navegar(), modo == 1) << "mode " << modo << " cell " << i;
        }
        // Back to direct entry for the next case.
        main.command(QStringLiteral("menTipoEnt(0)"))->trigger();
    }
    main.Unload();
}

// A page wider than the period's window grows it, never past the screen (the default offscreen
// screen, 800 x 600, is narrower than the withholdings page): grown from where it stood it would
// run past the screen's edge, and the page's last column with it; beyond the screen the page
// scrolls sideways to its last column.
TEST_F(PageRequests, AWiderPageKeepsTheMainWindowOnTheScreen)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.show();
    QApplication::processEvents();
    const QRect pantalla = main.screen()->availableGeometry();
    main.move(pantalla.left() + 100, pantalla.top() + 20);
    QWidget* page = choose(main, 4);
    ASSERT_EQ(page->objectName(), "frmF29_3_2020");
    QApplication::processEvents();
    EXPECT_TRUE(pantalla.contains(main.frameGeometry()));
    auto* area = page->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    const int ancho = area->widget()->minimumSizeHint().width();
    if (ancho > area->viewport()->width()) {
        EXPECT_EQ(main.frameGeometry().left(), pantalla.left());
        // The withholdings page's widest line holds its rightmost cell.
        TextNumero* ultima = nullptr;
        for (TextNumero* c : area->widget()->findChildren<TextNumero*>())
            if (c->isVisibleTo(page)
                && (!ultima || c->mapTo(area->widget(), QPoint()).x() > ultima->mapTo(area->widget(), QPoint()).x()))
                ultima = c;
        ASSERT_TRUE(ultima);
        const QRect r(ultima->mapTo(area->widget(), QPoint()), ultima->size());
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
        EXPECT_TRUE(
            area->viewport()->rect().contains(QRect(ultima->mapTo(area->viewport(), QPoint()), ultima->size())));
    }
    main.Unload();
}

TEST_F(PageRequests, PpmRateDecimalsReachTheWithholdingsPageLoadedOrAtItsNextLoad)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    // A stored rate whose text gives the cell one decimal by itself; the rate window (an empty
    // PPM history) asks for two.
    setRecord("ndc115", 1.5);
    QWidget* page = choose(main, 4);
    ASSERT_EQ(page->objectName(), "frmF29_3_2020");
    ASSERT_EQ(cell(page, 10)->decimales(), 1);
    {
        ppm tasa;
    }
    EXPECT_EQ(cell(page, 10)->decimales(), 2);

    // Not loaded: the decimals wait for the page's next load.
    choose(main, 1);
    {
        ppm tasa;
    }
    page = choose(main, 4);
    ASSERT_EQ(page->objectName(), "frmF29_3_2020");
    EXPECT_EQ(cell(page, 10)->decimales(), 2);
    main.Unload();
}

TEST_F(PageRequests, FuelTaxDialogFromTheCreditPageToTheRecalculatedForm)
{
    vt::dialogs::registerFuelTaxDialogs();
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.setF29CommandsEnabled(true);
    QWidget* page = choose(main, 2);
    ASSERT_EQ(page->objectName(), "frmF29_2_2020");
    const double creditosAntes = gRsF29.value("ndc537").toDouble();
    gRecalculoAutomatico = true; // the page recalculates after a detail only while this is on
    install.messages().onModal([](QDialog& d) {
        auto& w = dynamic_cast<Dbx52&>(d);
        // General tax: base 100,000 and variable 20,000 on 3,000 litres.
        for (const auto& [n, v] : {std::pair{12, 100000.0}, {13, 20000.0}, {6, 3000.0}}) {
            w.tnoMonto(n)->setValue(v);
            emit w.tnoMonto(n)->LostFocus();
        }
        w.cmdAceptar_Click();
    });
    emit cell(page, 26)->Navegar();
    install.messages().onModal({});
    // 127 = 100,000 + 20,000: with no income answer the variable part counts.
    EXPECT_EQ(gRsF29.value("ndc127").toDouble(), 120000);
    EXPECT_EQ(gRsF29.value("ndc127A").toDouble(), 120000);
    EXPECT_EQ(gRsF29.value("ndc742").toDouble(), 100000);
    EXPECT_EQ(gRsF29.value("ndc743").toDouble(), 20000);
    EXPECT_EQ(gRsF29.value("ndc730").toDouble(), 3);
    // The recalculation took 127A into the credits, and the page shows it.
    EXPECT_EQ(gRsF29.value("ndc537").toDouble() - creditosAntes, 120000);
    EXPECT_EQ(cell(page, 26)->value(), 120000);
    main.Unload();
}

TEST_F(PageRequests, FeeReceiptsDialogFromTheWithholdingsPageToTheAmountToPay)
{
    vt::dialogs::registerDetailDialogs();
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.setF29CommandsEnabled(true);
    gRecalculoAutomatico = true;
    QWidget* page = choose(main, 4);
    ASSERT_EQ(page->objectName(), "frmF29_3_2020");
    setRecord("DetTotc152", 1);
    const double pagarAntes = gRsF29.value("ndc91").toDouble();
    install.messages().onModal([](QDialog& d) {
        d.show();
        vt::test::click(d, "Add");
        vt::test::typeCell(d, 0, 0, "101");
        vt::test::typeCell(d, 0, 1, "01/09/2021");
        vt::test::typeCell(d, 0, 2, "10000");
        vt::test::click(d, "Add");
        vt::test::typeCell(d, 1, 0, "102");
        vt::test::typeCell(d, 1, 1, "02/09/2021");
        vt::test::typeCell(d, 1, 2, "2345");
        vt::test::click(d, "Ok");
    });
    emit cell(page, 23)->Navegar();
    install.messages().onModal({});
    // 12,345 in fees at the 2021 rate of 11.5 %: 1,420 withheld, which the month pays on top.
    EXPECT_EQ(gRsF29.value("ndc152").toDouble(), 1420);
    EXPECT_EQ(cell(page, 23)->value(), 1420);
    EXPECT_EQ(gRsF29.value("ndc91").toDouble() - pagarAntes, 1420);
    main.Unload();
}

TEST_F(PageRequests, PpmRateFromTheWithholdingsPageToCode62)
{
    MdiMain main;
    QWidget* page = marchWithSales(main);
    ASSERT_EQ(page->objectName(), "frmF29_3_2020");
    typeRate(page, QStringLiteral("1,5"));
    // 1.5 % of the 2,000,000 of sales: 30,000 of PPM (code 62), in the record and on the page.
    EXPECT_EQ(gRsF29.value("ndc115").toDouble(), 1.5);
    EXPECT_EQ(gRsF29.value("ndc563").toDouble(), 2000000);
    EXPECT_EQ(gRsF29.value("ndc62").toDouble(), 30000);
    EXPECT_EQ(cell(page, 10)->value(), 1.5);
    EXPECT_EQ(cell(page, 12)->value(), 30000);
    main.Unload();
}

TEST_F(PageRequests, ARefusedMonthCloseShowsTheCode62ItsRecalculationLeft)
{
    MdiMain main;
    QWidget* page = marchWithSales(main);
    ASSERT_EQ(page->objectName(), "frmF29_3_2020");
    typeRate(page, QStringLiteral("1,5"));
    ASSERT_EQ(cell(page, 12)->value(), 30000);
    // The rate taken back to 0 where nothing recalculates: the page keeps 62 = 30,000.
    gRecalculoAutomatico = false;
    typeRate(page, QStringLiteral("0"));
    ASSERT_EQ(gRsF29.value("ndc115").toDouble(), 0);
    ASSERT_EQ(cell(page, 12)->value(), 30000);
    install.messages().clear();
    main.command(QStringLiteral("menCierre"))->trigger();
    ASSERT_FALSE(install.messages().boxTexts().isEmpty());
    EXPECT_EQ(install.messages().boxTexts().last(),
              QStringLiteral("Corrija antes de realizar el proceso de Cierre de Mes."))
        << install.messages().boxTexts().join('|').toStdString();
    ASSERT_TRUE(gRsF29.moveFirst());
    EXPECT_EQ(gRsF29.value("ndc62").toDouble(), 0);
    EXPECT_EQ(cell(page, 12)->value(), gRsF29.value("ndc62").toDouble());
    EXPECT_EQ(cell(page, 10)->value(), 0);
    main.Unload();
}

} // namespace

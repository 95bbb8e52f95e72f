// A book opened from the main window's menu while another program holds the books file: its list
// cannot be read, which one box says, naming the file; the book is not shown on an empty month and
// nothing of it goes to the month. Once the file is free the same command shows the month's
// documents.

#include "form29/feed/StoredFigures.h"
#include "platform/db/Database.h"
#include "platform/fs/Files.h"
#include "tests/shell/MainWindowMonth.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/ModalBoxes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct Book {
    const char* command;
    const char* window;
};
void PrintTo(const Book& b, std::ostream* os) { *os << b.command; }

// Documents of November 2021 written straight into the books, the month not fed from them.
constexpr const char* kPurchase =
    "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, bDocE, bDocSuper, bINMUEBLE, "
    "dtFechaDoc, ndTotNeto, ndTotExento, ndIVA, ndIVAIrrecuperable, ndNetoOtros, ndIvaOtros, ndIvaRetTot, ndIvaRetPar, "
    "ndImpto_c127, ndImpto_c544, ndBase744, ndvariable745) VALUES (1, 11, 30, 0, 0, 0, 0, 0, '2021-11-12 00:00:00', "
    "1000000, 0, 95000, 0, 1000000, 95000, 0, 0, 0, 0, 0, 0)";
constexpr const char* kSale =
    "INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, DELGIRO, bINMUEBLE, nEstadoFact, "
    "ndTotNeto, ndTotExento, ndIVA, ndIVARetenido) VALUES (1, 11, 0, 0, 0, 0, 0, 2, 40000, 0, 7600, 0)";
constexpr const char* kWithholding = "INSERT INTO Retenciones (nMesWrk, nlNumItemSuc, sRut, nbTipo, ndBruto, ndImpto) "
                                     "VALUES (11, 1, '1', 1, 1000, 100)";
constexpr const char* kRemuneration = "INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc, sRut, ndImptoUnico, "
                                      "ndMayRetSolicitada, ndCotizacAdicio) VALUES (11, 1, '1', 480, 0, 0)";

// The main window on November 2021 with a purchase fed, shown, the real books in its menu.
class BooksFromTheMenu : public vt::test::MainWindowMonth {
protected:
    void SetUp() override
    {
        registerWindows();
        // Made once the books are registered: their menu items follow them.
        principal = std::make_unique<MdiMain>();
        auto& ventanas = vt::session::routines().windows;
        const auto reales = ventanas;
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2021));
        ASSERT_NO_FATAL_FAILURE(dieselPurchase(0, 0));
        // The real books, as the program's start registers them.
        ventanas = reales;
        main().show();
        install.messages().clear();
    }
    static void intoTheBooks(const char* document)
    {
        vt::db::Database nol;
        vt::db::Error err;
        ASSERT_TRUE(nol.open(vt::fs::findFile(gSesionLibros.sRutaLibros), err)) << err.text.toStdString();
        ASSERT_TRUE(nol.execute(QString::fromLatin1(document), QVariantList{}, err)) << err.text.toStdString();
    }
    // The book's command from the menu as the program waits for the user; `inside` works the book,
    // should it show (closed at once without one). The rows it showed, or -1 when it did not show.
    int openBook(const Book& b, const std::function<void(QDialog&)>& inside = {})
    {
        int filas = -1;
        install.messages().onModal([&](QDialog& d) {
            if (d.objectName() != QLatin1String(b.window))
                return play(d);
            filas = 0;
            for (auto* g : d.findChildren<QTableView*>())
                if (g->isEnabled() && g->isVisibleTo(&d) && g->model())
                    filas = std::max(filas, g->model()->rowCount());
            if (inside)
                inside(d);
            else
                d.reject();
        });
        QEventLoop programa;
        QTimer::singleShot(20, [&] {
            QAction* libro = main().command(QLatin1String(b.command));
            EXPECT_TRUE(libro->isEnabled());
            libro->trigger();
            programa.quit();
        });
        programa.exec();
        install.messages().onModal([this](QDialog& d) { play(d); });
        return filas;
    }
};

class BookListHeld : public BooksFromTheMenu, public ::testing::WithParamInterface<Book> {
protected:
    int openBook() { return BooksFromTheMenu::openBook(GetParam()); }
};

TEST_P(BookListHeld, TheListUnreadIsToldOnceAndTheBookNotShown)
{
    const bool remuneraciones = GetParam().command == std::string("menRem");
    if (remuneraciones)
        ASSERT_NO_FATAL_FAILURE(intoTheBooks(kRemuneration));
    const double antes = record("ndc538");
    // Every box the program's own modal one, answered from its loop.
    vt::test::ModalBoxes cajas(install.messages());
    {
        vt::test::HeldByAnotherProcess otro(vt::fs::findFile(gSesionLibros.sRutaLibros), "BEGIN EXCLUSIVE");
        ASSERT_TRUE(otro.held());
        EXPECT_EQ(openBook(), -1);
    }
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("No se pudo leer Nol2021.mdb: otro programa lo tiene en uso.")});
    EXPECT_EQ(cajas.texts(), install.messages().boxTexts());
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc538"), antes);

    install.messages().clear();
    const int filas = openBook();
    EXPECT_TRUE(vt::test::errorsShown(install.messages()).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_GE(filas, 0) << abiertas.join(' ').toStdString();
    // The month's purchase, or its remuneration.
    if (GetParam().command == std::string("menCom") || remuneraciones) {
        EXPECT_EQ(filas, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Books, BookListHeld,
                         ::testing::Values(Book{"menCom", "LibCom"}, Book{"menVta", "LibVta"}, Book{"menRet", "LibRet"},
                                           Book{"menRem", "LibRem"}),
                         [](const auto& info) { return std::string(info.param.command); });

// A book opened from the menu with the file free, a document of it in the books that the month does not
// hold yet; another program takes the books file as the user chooses the book's second tab (its list
// read refused: one box), and the book is left with "Cerrar" once the file is free, or while it is still
// held. Left free, its leave brings the month up to its books; left held, the month stays marked behind
// them, and "Recálculo" feeds it once the file is free.
struct LeftBook {
    Book book;
    const char* document; // the book's document, in the books only
    const char* code;     // the month's figure it gives
    double figure;
    bool leftHeld;
};
void PrintTo(const LeftBook& b, std::ostream* os)
{
    *os << b.book.command << (b.leftHeld ? "_left_held" : "_left_free");
}

class BookListRefusedOnceShown : public BooksFromTheMenu, public ::testing::WithParamInterface<LeftBook> {};

TEST_P(BookListRefusedOnceShown, ItsLeaveFeedsTheMonthOrLeavesItBehind)
{
    const LeftBook& c = GetParam();
    const QString libros = vt::fs::findFile(gSesionLibros.sRutaLibros);
    ASSERT_NO_FATAL_FAILURE(intoTheBooks(c.document));
    // The sales' PPM rate, so that the leave's recalculation has no warning of its own.
    ASSERT_NO_FATAL_FAILURE(ppmAt1Percent());
    install.messages().clear();
    const double antes = record(c.code);
    const QString retenido = QStringLiteral("No se pudo leer Nol2021.mdb: otro programa lo tiene en uso.");
    vt::test::ModalBoxes cajas(install.messages());
    std::unique_ptr<vt::test::HeldByAnotherProcess> otro;
    QStringList enLaPestana;
    const int filas = openBook(c.book, [&](QDialog& d) {
        QTimer::singleShot(50, &d, [&] {
            otro = std::make_unique<vt::test::HeldByAnotherProcess>(libros, "BEGIN EXCLUSIVE");
            ASSERT_TRUE(otro->held());
            auto* pestanas = d.findChild<QTabWidget*>();
            ASSERT_TRUE(pestanas && pestanas->isTabEnabled(1));
            QTabBar* barra = pestanas->tabBar();
            vt::test::realClick(barra, barra->tabRect(1).center());
            QTest::qWait(20);
            EXPECT_EQ(pestanas->currentIndex(), 1);
            enLaPestana = install.messages().boxTexts();
            if (!c.leftHeld)
                otro.reset();
            vt::test::realClick(d.findChild<QPushButton*>(QStringLiteral("cmdCerrar")));
        });
        d.exec();
    });
    otro.reset();
    ASSERT_GE(filas, 0);
    EXPECT_EQ(enLaPestana, QStringList{retenido}) << enLaPestana.join('|').toStdString();
    const QStringList vistas = install.messages().boxTexts();
    EXPECT_EQ(cajas.texts(), vistas);
    if (!c.leftHeld) {
        EXPECT_EQ(vistas, QStringList{retenido}) << vistas.join('|').toStdString();
        EXPECT_FALSE(vt::feed::openMonthBehindBooks());
        EXPECT_EQ(record(c.code), antes + c.figure);
        return;
    }
    // The leave's one box for its own hold.
    ASSERT_EQ(vistas.size(), 2) << vistas.join('|').toStdString();
    EXPECT_TRUE(vistas.last().contains(QStringLiteral("Nol2021.mdb: otro programa lo tiene en uso.")))
        << vistas.last().toStdString();
    EXPECT_TRUE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record(c.code), antes);
    install.messages().clear();
    vt::test::fromEventLoop([this] { main().command(QStringLiteral("menRecParcial"))->trigger(); });
    EXPECT_TRUE(vt::test::errorsShown(install.messages()).isEmpty())
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record(c.code), antes + c.figure);
}

INSTANTIATE_TEST_SUITE_P(Books, BookListRefusedOnceShown,
                         ::testing::Values(LeftBook{{"menCom", "LibCom"}, kPurchase, "ndc520", 95000, false},
                                           LeftBook{{"menCom", "LibCom"}, kPurchase, "ndc520", 95000, true},
                                           LeftBook{{"menVta", "LibVta"}, kSale, "ndc502", 7600, false},
                                           LeftBook{{"menVta", "LibVta"}, kSale, "ndc502", 7600, true},
                                           LeftBook{{"menRet", "LibRet"}, kWithholding, "ndc151", 100, false},
                                           LeftBook{{"menRet", "LibRet"}, kWithholding, "ndc151", 100, true},
                                           LeftBook{{"menRem", "LibRem"}, kRemuneration, "ndc48", 480, false},
                                           LeftBook{{"menRem", "LibRem"}, kRemuneration, "ndc48", 480, true}),
                         [](const auto& info) {
                             return std::string(info.param.book.command)
                                    + (info.param.leftHeld ? "_left_held" : "_left_free");
                         });

// The purchases book refused under a hold, then opened again once the file is free: its document deleted,
// and "Cerrar" clicked as another program holds the books file for 300 ms. The leave's feed waits that hold
// out as it waits any first one, and stores: no box but the deletion's question, the month not behind.
using BookOpenedAfterAHeldOpening = BooksFromTheMenu;

TEST_F(BookOpenedAfterAHeldOpening, ItsLeaveWaitsOutALaterHold)
{
    const Book compras{"menCom", "LibCom"};
    const QString libros = vt::fs::findFile(gSesionLibros.sRutaLibros);
    vt::test::ModalBoxes cajas(install.messages());
    {
        vt::test::HeldByAnotherProcess otro(libros, "BEGIN EXCLUSIVE");
        ASSERT_TRUE(otro.held());
        ASSERT_EQ(openBook(compras), -1);
    }
    ASSERT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("No se pudo leer Nol2021.mdb: otro programa lo tiene en uso.")});
    ASSERT_EQ(record("ndc520"), 190000);
    install.messages().clear();
    const qsizetype antes = cajas.texts().size();
    std::unique_ptr<vt::test::HeldByAnotherProcess> breve;
    QElapsedTimer reloj;
    qint64 salida = -1;
    const int filas = openBook(compras, [&](QDialog& d) {
        // The user's clicks, delivered by the book's own loop.
        auto* g = d.findChild<QTableView*>(QStringLiteral("grdComNac"));
        QTimer::singleShot(50, &d, [&] {
            g->setCurrentIndex(g->model()->index(0, 0));
            install.messages().queueAnswer(vt::msg::Answer::Yes);
            vt::test::realClick(d.findChild<QPushButton*>(QStringLiteral("cmdDel")));
            QTimer::singleShot(50, &d, [&] {
                breve = std::make_unique<vt::test::HeldByAnotherProcess>(libros, "BEGIN EXCLUSIVE", false,
                                                                         std::chrono::milliseconds(300));
                EXPECT_TRUE(breve->held());
                reloj.start();
                vt::test::realClick(d.findChild<QPushButton*>(QStringLiteral("cmdCerrar")));
                salida = reloj.elapsed();
            });
        });
        d.exec();
    });
    EXPECT_EQ(filas, 1);
    ASSERT_TRUE(breve);
    // The leave stored once the hold was over, well inside one wait.
    EXPECT_GE(salida, 250);
    EXPECT_LT(salida, 5000);
    const QStringList vistas = install.messages().boxTexts();
    ASSERT_EQ(vistas.size(), 1) << vistas.join('|').toStdString();
    EXPECT_TRUE(vistas.first().startsWith(QStringLiteral("¿Está seguro de eliminar"))) << vistas.first().toStdString();
    EXPECT_EQ(cajas.texts().mid(antes), vistas);
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc520"), 0);
    EXPECT_EQ(record("ndc537"), 0);
}

} // namespace

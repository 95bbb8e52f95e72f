// A book opened from the main window's menu while another program holds the books file: its list
// cannot be read, which one box says, naming the file; the book is not shown on an empty month and
// nothing of it goes to the month. Once the file is free the same command shows the month's
// documents.

#include "form29/feed/StoredFigures.h"
#include "platform/fs/Files.h"
#include "tests/shell/MainWindowMonth.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/ModalBoxes.h"

#include <QElapsedTimer>
#include <QEventLoop>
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
    if (GetParam().command == std::string("menCom")) {
        EXPECT_EQ(filas, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Books, BookListHeld,
                         ::testing::Values(Book{"menCom", "LibCom"}, Book{"menVta", "LibVta"},
                                           Book{"menRet", "LibRet"}),
                         [](const auto& info) { return std::string(info.param.command); });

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

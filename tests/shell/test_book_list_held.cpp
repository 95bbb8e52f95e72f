// A book opened from the main window's menu while another program holds the books file: its list
// cannot be read, which one box says, naming the file; the book is not shown on an empty month and
// nothing of it goes to the month. Once the file is free the same command shows the month's
// documents.

#include "form29/feed/StoredFigures.h"
#include "platform/fs/Files.h"
#include "tests/shell/MainWindowMonth.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/ModalBoxes.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Book {
    const char* command;
    const char* window;
};
void PrintTo(const Book& b, std::ostream* os) { *os << b.command; }

class BookListHeld : public vt::test::MainWindowMonth, public ::testing::WithParamInterface<Book> {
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
    // The book's command from the menu as the program waits for the user; the book, should it show,
    // is closed at once. The rows it showed, or -1 when it did not show.
    int openBook()
    {
        int filas = -1;
        install.messages().onModal([&](QDialog& d) {
            if (d.objectName() != QLatin1String(GetParam().window))
                return play(d);
            filas = 0;
            for (auto* g : d.findChildren<QTableView*>())
                if (g->isEnabled() && g->isVisibleTo(&d) && g->model())
                    filas = std::max(filas, g->model()->rowCount());
            d.reject();
        });
        QEventLoop programa;
        QTimer::singleShot(20, [&] {
            QAction* libro = main().command(QLatin1String(GetParam().command));
            EXPECT_TRUE(libro->isEnabled());
            libro->trigger();
            programa.quit();
        });
        programa.exec();
        install.messages().onModal([this](QDialog& d) { play(d); });
        return filas;
    }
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

} // namespace

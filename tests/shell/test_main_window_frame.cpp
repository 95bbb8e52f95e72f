// The main window under a real window manager on a laptop's 1366 x 768 screen (the program's
// second test entry runs it so, on Xvfb with openbox): from its first show its frame, title bar
// included, lies inside the screen's available area, and so does the consolidation's, the largest
// of the books' windows; a first page wider than the period's window is shown whole, however late
// the frame comes. Elsewhere (the offscreen platform) there is no frame to measure and the tests are
// skipped.

#include "form29/pages/PageWindows.h"
#include "session/Routines.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SmallWindows.h"
#include "shell/ui/frmConsolidacion.h"
#include "tests/shell/ShellFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// The frame a window manager gives a shown window, once it has given one (shortly after the
// window is mapped).
QRect frameOnceGiven(QWidget& w)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    QElapsedTimer reloj;
    reloj.start();
    while (w.frameGeometry().size() == w.size() && reloj.elapsed() < 3000)
        QTest::qWait(50);
    QTest::qWait(300);
    return w.frameGeometry();
}

std::string outside(const QRect& marco, const QRect& pantalla)
{
    return "frame " + std::to_string(marco.x()) + "," + std::to_string(marco.y()) + " " + std::to_string(marco.width())
           + "x" + std::to_string(marco.height()) + " on " + std::to_string(pantalla.width()) + "x"
           + std::to_string(pantalla.height());
}

class MainWindowFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X screen with a window manager (tests/shell/under-window-manager.sh)";
        install.emplace();
        main.emplace();
        main->splashSeconds = 0;
        ASSERT_TRUE(main->start()) << install->messages().boxTexts().join('|').toStdString();
        main->show();
        marco = frameOnceGiven(*main);
        pantalla = main->screen()->availableGeometry();
    }
    void TearDown() override
    {
        if (main)
            main->Unload();
    }
    std::optional<vt::test::ShellInstall> install;
    std::optional<MdiMain> main;
    QRect marco, pantalla;
};

TEST_F(MainWindowFrame, TheTitleBarIsOnTheScreenFromTheFirstShow)
{
    ASSERT_GT(marco.height(), main->height()) << "no frame was given";
    EXPECT_TRUE(pantalla.contains(marco)) << outside(marco, pantalla);
    EXPECT_GE(main->geometry().top(), marco.top() + 10) << "the title bar above the client area";
}

// A busy window manager frames the window late, at the size it had when it was mapped (the
// period's), after the first show had grown it to the page: the page still ends whole.
TEST(MainWindowLateFrame, AFrameGivenAtTheMappedSizeStillShowsThePageWhole)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X screen with a window manager (tests/shell/under-window-manager.sh)";
    vt::test::ShellInstall install;
    vt::shell::registerShellWindows();
    vt::pages::registerPageWindows();
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    const QSize mapeado = main.size();
    main.show();
    // The first show's fit to the page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.width() > mapeado.width(); }, 3000))
        << "the page is wider than the period's window";
    // What the window manager answers, before it frames the window; a desktop quick enough to
    // have framed it already cannot be made to answer late.
    if (main.frameGeometry().size() != main.size())
        GTEST_SKIP() << "the window manager framed the window before the late answer could be given";
    main.windowHandle()->resize(mapeado);
    frameOnceGiven(main);
    QWidget* page = main.CurFrm();
    ASSERT_TRUE(page);
    auto* area = page->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
        << main.width() << " px for a page of " << page->sizeHint().width();
    main.Unload();
}

TEST_F(MainWindowFrame, TheConsolidationFitsTheScreenWithItsFrame)
{
    QRect suyo;
    QSize cliente;
    install->messages().onModal([&](QDialog& d) {
        if (!qobject_cast<frmConsolidacion*>(&d))
            return;
        d.show();
        suyo = frameOnceGiven(d);
        cliente = d.size();
        d.reject();
    });
    vt::shell::registerConsolidationWindows();
    vt::session::routines().windows.at(QStringLiteral("frmConsolidacion"))();
    ASSERT_GT(suyo.height(), cliente.height()) << "no frame was given";
    EXPECT_TRUE(pantalla.contains(suyo)) << outside(suyo, pantalla);
}

} // namespace

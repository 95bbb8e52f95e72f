// The main window under a real window manager on a laptop's 1366 x 768 screen (the program's
// second test entry runs it so, on Xvfb with openbox): from its first show its frame, title bar
// included, lies inside the screen's available area, and so does the consolidation's, the largest
// of the books' windows. Elsewhere (the offscreen platform) there is no frame to measure and the
// tests are skipped.

#include "session/Routines.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/frmConsolidacion.h"
#include "tests/shell/ShellFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MainWindowFrame, TheTitleBarIsOnTheScreenFromTheFirstShow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X screen with a window manager (tests/shell/under-window-manager.sh)";
    vt::test::ShellInstall install;
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The window manager frames the window shortly after it is mapped.
    QElapsedTimer reloj;
    reloj.start();
    while (main.frameGeometry().size() == main.size() && reloj.elapsed() < 3000)
        QTest::qWait(50);
    QTest::qWait(300);
    const QRect marco = main.frameGeometry();
    const QRect pantalla = main.screen()->availableGeometry();
    ASSERT_GT(marco.height(), main.height()) << "no frame was given";
    EXPECT_TRUE(pantalla.contains(marco)) << "frame " << marco.x() << "," << marco.y() << " " << marco.width() << "x"
                                          << marco.height() << " on " << pantalla.width() << "x" << pantalla.height();
    EXPECT_GE(main.geometry().top(), marco.top() + 10) << "the title bar above the client area";
    main.Unload();
}

// The frame a window manager gives a shown window, once it has given one.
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

TEST(MainWindowFrame, TheConsolidationFitsTheScreenWithItsFrame)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X screen with a window manager (tests/shell/under-window-manager.sh)";
    vt::test::ShellInstall install;
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.show();
    frameOnceGiven(main);
    QRect marco;
    QSize cliente;
    install.messages().onModal([&](QDialog& d) {
        if (!qobject_cast<frmConsolidacion*>(&d))
            return;
        d.show();
        marco = frameOnceGiven(d);
        cliente = d.size();
        d.reject();
    });
    vt::shell::registerConsolidationWindows();
    vt::session::routines().windows.at(QStringLiteral("frmConsolidacion"))();
    const QRect pantalla = main.screen()->availableGeometry();
    ASSERT_GT(marco.height(), cliente.height()) << "no frame was given";
    EXPECT_TRUE(pantalla.contains(marco)) << "frame " << marco.x() << "," << marco.y() << " " << marco.width() << "x"
                                          << marco.height() << " on " << pantalla.width() << "x" << pantalla.height();
    main.Unload();
}

} // namespace

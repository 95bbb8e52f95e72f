// The main window on a laptop's 1366 x 768 screen (this program's offscreen screen, set by its
// test entry) at the default font: every Form 29 page of the period fits it, the window never
// grows past the screen, and the page's last cells are reached by scrolling inside the page.

#include "common/ui/InputControls.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/pages/PageWindows.h"
#include "shell/ui/MdiMain.h"
#include "shell/ui/SetupWizard.h"
#include "shell/ui/SmallWindows.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Snapshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The cells of a page that lie furthest right and furthest down.
std::pair<TextNumero*, TextNumero*> lastCells(QScrollArea& area)
{
    TextNumero* derecha = nullptr;
    TextNumero* abajo = nullptr;
    for (TextNumero* c : area.widget()->findChildren<TextNumero*>()) {
        if (!c->isVisibleTo(area.widget()))
            continue;
        const QRect r(c->mapTo(area.widget(), QPoint(0, 0)), c->size());
        if (!derecha || r.right() > derecha->mapTo(area.widget(), QPoint(derecha->width(), 0)).x())
            derecha = c;
        if (!abajo || r.bottom() > abajo->mapTo(area.widget(), QPoint(0, abajo->height())).y())
            abajo = c;
    }
    return {derecha, abajo};
}

// Scrolls the page to a cell and tells whether the whole cell is then in view.
bool reachable(QScrollArea& area, TextNumero* c)
{
    const QRect r(c->mapTo(area.widget(), QPoint(0, 0)), c->size());
    area.ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
    return area.viewport()->rect().contains(QRect(c->mapTo(area.viewport(), QPoint(0, 0)), c->size()));
}

// The sample taxpayer's December 2021 on the screen, the windows of the month installed.
class ScreenFit : public ::testing::Test {
protected:
    vt::test::ShellInstall install;

    void start(MdiMain& main)
    {
        vt::shell::registerShellWindows();
        vt::pages::registerPageWindows();
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
        main.show();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(ScreenFit, EveryPageOfTheMonthFitsTheScreenAndScrollsToItsLastCells)
{
    MdiMain main;
    ASSERT_NO_FATAL_FAILURE(start(main));
    const QRect pantalla = main.screen()->availableGeometry();
    ASSERT_EQ(pantalla.size(), QSize(1366, 768)) << "the laptop screen of this test's entry";
    // Standing at the right edge, as a user may have left it: a wider page moves it left.
    main.move(pantalla.right() + 1 - main.frameGeometry().width(), pantalla.top());
    auto* secciones = main.findChild<QComboBox*>(QStringLiteral("cmbForm29"));
    ASSERT_EQ(secciones->count(), 7);
    bool renta = false;
    for (int i = 0; i < secciones->count(); ++i) {
        SCOPED_TRACE(secciones->itemText(i).toStdString());
        secciones->setCurrentIndex(i);
        main.cmbForm29_Click();
        QApplication::processEvents();
        QWidget* page = main.CurFrm();
        ASSERT_TRUE(page);
        renta = renta || page->objectName() == QLatin1String("frmF29_3_2020");
        EXPECT_TRUE(pantalla.contains(main.frameGeometry()))
            << main.frameGeometry().width() << " x " << main.frameGeometry().height();
        auto* area = page->findChild<QScrollArea*>();
        ASSERT_TRUE(area);
        // The room the screen gives holds every page's width: no sideways scrolling here.
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        const auto [derecha, abajo] = lastCells(*area);
        ASSERT_TRUE(derecha && abajo);
        EXPECT_TRUE(reachable(*area, derecha)) << derecha->objectName().toStdString();
        EXPECT_TRUE(reachable(*area, abajo)) << abajo->objectName().toStdString();
        vt::test::snapshot(main, QStringLiteral("laptop_%1_%2").arg(i + 1).arg(page->objectName()));
    }
    EXPECT_TRUE(renta) << "the withholdings page of 2020 on the month's list";
    main.Unload();
}

// June 2010, the older form's shorter window, opened through the set-up assistant that lays out
// its year: the window opens at the size its first page and its menu bar need, on the screen.
TEST_F(ScreenFit, AnOlderYearLaidOutByTheAssistantOpensAtItsPagesSize)
{
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 6, 2010); };
    int asistentes = 0;
    install.messages().onModal([&](QDialog& d) {
        if (auto* w = qobject_cast<frmWizard*>(&d)) {
            ++asistentes;
            w->cmdNav_Click(4); // to the summary
            w->cmdNav_Click(4); // and the year is laid out
        } else {
            install.play(d);
        }
    });
    MdiMain main;
    ASSERT_NO_FATAL_FAILURE(start(main));
    QApplication::processEvents(); // the page laid out at the window's new size
    EXPECT_EQ(asistentes, 1);
    const QRect pantalla = main.screen()->availableGeometry();
    EXPECT_TRUE(pantalla.contains(main.frameGeometry()))
        << main.frameGeometry().width() << " x " << main.frameGeometry().height();
    auto* extension = main.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_TRUE(extension);
    EXPECT_FALSE(extension->isVisible()) << main.width() << " " << main.menuBar()->sizeHint().width();
    QWidget* page = main.CurFrm();
    ASSERT_TRUE(page);
    auto* area = page->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    // Line 20 and what follows it are in view without scrolling.
    EXPECT_FALSE(area->verticalScrollBar()->isVisible())
        << area->widget()->height() << " in " << area->viewport()->height();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    vt::test::snapshot(main, QStringLiteral("laptop_junio_2010"));
    main.Unload();
}

// Each toolbar command has a picture of its own, from the desktop's theme or the style's.
TEST_F(ScreenFit, ToolbarCommandsEachHaveTheirOwnPicture)
{
    MdiMain main;
    ASSERT_NO_FATAL_FAILURE(start(main));
    auto* barra = main.findChild<QToolBar*>(QStringLiteral("tlbMenuIva"));
    ASSERT_TRUE(barra);
    std::vector<std::pair<QString, QImage>> vistas;
    for (QAction* a : barra->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        SCOPED_TRACE(a->toolTip().toStdString());
        ASSERT_FALSE(a->icon().isNull());
        const QImage imagen = a->icon().pixmap(24, 24).toImage();
        for (const auto& [otra, vista] : vistas)
            EXPECT_NE(imagen, vista) << "the same picture as " << otra.toStdString();
        vistas.emplace_back(a->toolTip(), imagen);
    }
    EXPECT_EQ(vistas.size(), 9u);
    vt::test::snapshot(*barra, QStringLiteral("toolbar"));
    main.Unload();
}

// A Form 29 page of a month behind its books, on a real screen under a window manager with the real
// message boxes: another program holds the Form 29 file (or the books) for 12 s and the user leaves a
// cell with Tab (or a click on another).
// Every box is answered with a real key as soon as it is in front (Enter, or Escape): each cell left
// gives one box naming the file, and the window is free again; no box comes back after an answer
// while the file stays held. Once the file is free, the next cell left feeds the month, without a box.
// Elsewhere (the offscreen platform) there are no real boxes to answer and the tests are skipped.

#include "form29/F29Base.h"
#include "form29/feed/StoredFigures.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "platform/msg/ui/GuiMessages.h"
#include "tests/shell/MainWindowMonth.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/ModalBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

namespace {

// The real boxes of the program, the dialogs still played by the test's scripted service.
class RealBoxes : public vt::msg::Service {
public:
    RealBoxes(vt::msg::Service& scripted, std::unique_ptr<vt::msg::Service> gui)
        : scripted_(scripted), gui_(std::move(gui))
    {}
    vt::msg::Answer box(const vt::msg::Box& request) override { return gui_->box(request); }
    std::optional<QString> input(const vt::msg::Input& request) override { return gui_->input(request); }
    void beep(vt::msg::Beep) override {}
    void pushBusy() override { gui_->pushBusy(); }
    void popBusy() override { gui_->popBusy(); }
    void runModal(QDialog& dialog) override { scripted_.runModal(dialog); }
    void endProgram(int exitCode) override { scripted_.endProgram(exitCode); }

private:
    vt::msg::Service& scripted_;
    std::unique_ptr<vt::msg::Service> gui_;
};

// Installs RealBoxes for its lifetime and gives the scripted service back.
class RealBoxesInstalled {
public:
    RealBoxesInstalled()
    {
        scripted_ = vt::msg::install(nullptr);
        vt::msg::installGuiMessages();
        auto gui = vt::msg::install(nullptr);
        vt::msg::install(std::make_unique<RealBoxes>(*scripted_, std::move(gui)));
    }
    ~RealBoxesInstalled() { vt::msg::install(std::move(scripted_)); }

private:
    std::unique_ptr<vt::msg::Service> scripted_;
};

// Every message box that shows, answered with a real key once it is the window in front (or after a
// second, should the window manager never activate it).
class BoxAnswerer {
public:
    explicit BoxAnswerer(Qt::Key key) : key_(key)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    QStringList texts;
    QList<qint64> shownAt;

private:
    void look()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            if (!caja || !caja->isVisible() || !caja->windowHandle())
                continue;
            if (!seen_.contains(caja)) {
                seen_ << caja;
                answered_ << false;
                texts << caja->text();
                shownAt << reloj_.elapsed();
            }
            const qsizetype i = seen_.indexOf(caja);
            if (answered_[i] || (!caja->isActiveWindow() && reloj_.elapsed() - shownAt[i] < 1000))
                continue;
            answered_[i] = true;
            QTest::keyClick(caja->windowHandle(), key_);
        }
    }
    Qt::Key key_;
    QTimer timer_;
    QElapsedTimer reloj_ = [] {
        QElapsedTimer r;
        r.start();
        return r;
    }();
    QList<QPointer<QMessageBox>> seen_;
    QList<bool> answered_;
};

enum class Leave : uint8_t { Tab, Click };
struct Answered {
    const char* name;
    Leave leave; // how the user leaves the cell
    Qt::Key key; // and answers each box
    bool books;  // the books file held, not the Form 29 file
};
void PrintTo(const Answered& a, std::ostream* os) { *os << a.name; }

class HeldPageBoxes : public vt::test::MainWindowMonth, public ::testing::WithParamInterface<Answered> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X screen with a window manager (tests/shell/under-window-manager.sh)";
        registerWindows();
        principal = std::make_unique<MdiMain>();
        ASSERT_NO_FATAL_FAILURE(startOn(11, 2020));
        // November 2020 with two purchase invoices of 1.000.000 / 190.000 fed: 77 = 380.000.
        ASSERT_NO_FATAL_FAILURE(dieselPurchase(0, 0));
        ASSERT_NO_FATAL_FAILURE(dieselPurchase(0, 0));
        main().command(QStringLiteral("menRecParcial"))->trigger();
        ASSERT_EQ(record("ndc77"), 380000) << install.messages().boxTexts().join('|').toStdString();
        main().show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        auto* secciones = main().findChild<QComboBox*>(QStringLiteral("cmbForm29"));
        secciones->setCurrentIndex(0);
        main().cmbForm29_Click();
        ASSERT_EQ(main().CurFrm()->objectName(), QStringLiteral("frmF29_1_2016"));
        // The user is on a cell of the page: leaving it is what reads the month.
        ASSERT_NO_FATAL_FAILURE(focusOn("tnoMonto(3)"));
        // One of the two deleted in the real book while another program reads the Form 29 file: the
        // month is behind its books.
        std::unique_ptr<vt::test::HeldByAnotherProcess> lector;
        ASSERT_NO_FATAL_FAILURE(deleteFirstPurchase([&] {
            lector = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(),
                                                                      "BEGIN; SELECT Count(*) FROM sqlite_master");
            ASSERT_TRUE(lector->held());
        }));
        lector.reset();
        ASSERT_TRUE(vt::feed::openMonthBehindBooks());
        install.messages().clear();
    }

    TextNumero* cell(const char* name) { return main().CurFrm()->findChild<TextNumero*>(QLatin1String(name)); }
    void focusOn(const char* name)
    {
        TextNumero* celda = cell(name);
        ASSERT_TRUE(celda);
        QApplication::setActiveWindow(&main());
        celda->setFocus(Qt::OtherFocusReason);
        QTest::qWait(100);
        ASSERT_TRUE(celda->hasFocus()) << name;
    }
    // The cell that has the focus left with a real Tab on the main window, or with a real click on
    // another cell of the page.
    void leave()
    {
        QWidget* actual = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<TextNumero*>(actual)) << (actual ? actual->objectName().toStdString() : "no focus");
        if (GetParam().leave == Leave::Tab) {
            QTest::keyClick(main().windowHandle(), Qt::Key_Tab);
            return;
        }
        TextNumero* otra = cell(actual == cell("tnoMonto(13)") ? "tnoMonto(3)" : "tnoMonto(13)");
        QTest::mouseClick(main().windowHandle(), Qt::LeftButton, {}, otra->mapTo(&main(), otra->rect().center()));
        ASSERT_TRUE(otra->hasFocus());
    }
    static QString heldPath()
    {
        return GetParam().books ? vt::fs::findFile(gSesionLibros.sRutaLibros) : vt::f29::f29Database().path();
    }
    QString heldText() const
    {
        return QFileInfo(heldPath()).fileName() + QStringLiteral(": otro programa lo tiene en uso.");
    }
};

// The user's steps, each given from the program's own loop as it waits for the user, while every box
// that shows is answered.
TEST_P(HeldPageBoxes, OneBoxForEachCellLeftWhileTheFileIsHeld)
{
    RealBoxesInstalled reales;
    BoxAnswerer respuestas(GetParam().key);
    std::unique_ptr<vt::test::HeldByAnotherProcess> otro;
    QEventLoop bucle;
    QElapsedTimer reloj;
    qsizetype primera = 0, retenidas = 0;
    qint64 desde = 0;
    int paso = 0;
    bool ocupado = false;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        if (ocupado)
            return;
        ocupado = true;
        const auto siguiente = [&](int n) {
            paso = n;
            desde = reloj.elapsed();
            if (::testing::Test::HasFatalFailure())
                bucle.quit();
        };
        switch (paso) {
        case 0:
            // Another program holds the file for 12 s; the user leaves the cell.
            otro = std::make_unique<vt::test::HeldByAnotherProcess>(heldPath(), "BEGIN EXCLUSIVE", false,
                                                                    std::chrono::milliseconds(12000));
            reloj.start();
            EXPECT_TRUE(otro->held());
            leave();
            siguiente(1);
            break;
        case 1:
            // Answered; a moment later the user moves on to the next cell, a work of its own.
            if (reloj.elapsed() - desde < 500)
                break;
            primera = respuestas.texts.size();
            leave();
            siguiente(2);
            break;
        case 2:
            // The user waits on the page until the file is free.
            if (reloj.elapsed() < 13000)
                break;
            otro->release();
            retenidas = respuestas.texts.size();
            siguiente(3);
            break;
        case 3:
            if (reloj.elapsed() - desde < 500)
                break;
            leave();
            siguiente(4);
            break;
        default:
            if (reloj.elapsed() - desde > 1000)
                bucle.quit();
        }
        ocupado = false;
    });
    usuario.start(50);
    bucle.exec();
    usuario.stop();
    ASSERT_FALSE(HasFatalFailure());

    QStringList cuando;
    for (qint64 m : respuestas.shownAt)
        cuando << QString::number(m);
    const std::string dichas = respuestas.texts.join('|').toStdString() + " at " + cuando.join(',').toStdString();
    // One box for each cell left while the file is held, none after an answer, none once it is free.
    EXPECT_EQ(primera, 1) << dichas;
    EXPECT_EQ(retenidas, 2) << dichas;
    EXPECT_EQ(respuestas.texts.size(), 2) << dichas;
    for (const QString& caja : respuestas.texts)
        EXPECT_TRUE(caja.endsWith(heldText())) << caja.toStdString();
    EXPECT_FALSE(vt::feed::openMonthBehindBooks());
    EXPECT_EQ(record("ndc77"), 190000);
}

// The same page, another program reading the Form 29 file, the user on another window of the desktop: a
// click into 716 brings the main window in front with 716 given the focus as the window comes back, not
// as a cell entered. "7" typed and the cell left with Tab: one box, naming the file and saying the figure
// was not stored, and 716 shows the stored figure again.
using HeldPageTyped = HeldPageBoxes;
TEST_P(HeldPageTyped, AFigureTypedInACellGivenTheFocusWithItsWindowIsToldNotStored)
{
    RealBoxesInstalled reales;
    BoxAnswerer respuestas(GetParam().key);
    TextNumero* c716 = cell("tnoMonto(26)");
    ASSERT_TRUE(c716);
    main().CurFrm()->findChild<QScrollArea*>()->ensureWidgetVisible(c716);
    const QString guardada = c716->text();
    auto otro = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(),
                                                                 "BEGIN; SELECT Count(*) FROM sqlite_master");
    ASSERT_TRUE(otro->held());
    QWidget otraVentana;
    otraVentana.setWindowTitle(QStringLiteral("Otro programa"));
    otraVentana.resize(300, 200);
    otraVentana.show();
    otraVentana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otraVentana));
    QTest::mouseClick(main().windowHandle(), Qt::LeftButton, {}, c716->mapTo(&main(), c716->rect().center()));
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    QTest::qWait(200);
    ASSERT_TRUE(c716->hasFocus());
    EXPECT_TRUE(respuestas.texts.isEmpty()) << respuestas.texts.join('|').toStdString();
    QString mostrada;
    vt::test::fromEventLoop([&] {
        QTest::keyClick(main().windowHandle(), Qt::Key_7);
        QTest::keyClick(main().windowHandle(), Qt::Key_Tab);
        QTest::qWait(1500);
        mostrada = c716->text();
    });
    otro.reset();
    const std::string dichas = respuestas.texts.join('|').toStdString();
    ASSERT_EQ(respuestas.texts.size(), 1) << dichas;
    EXPECT_TRUE(respuestas.texts[0].contains(heldText())) << dichas;
    EXPECT_TRUE(respuestas.texts[0].endsWith(QStringLiteral("La cifra ingresada no se grabó."))) << dichas;
    EXPECT_EQ(mostrada, guardada);
    EXPECT_EQ(record("ndc716"), 0);
    EXPECT_TRUE(vt::feed::openMonthBehindBooks());
}

INSTANTIATE_TEST_SUITE_P(RealKeys, HeldPageTyped,
                         ::testing::Values(Answered{"ClickEnter", Leave::Click, Qt::Key_Return, false}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(RealKeys, HeldPageBoxes,
                         ::testing::Values(Answered{"TabEnter", Leave::Tab, Qt::Key_Return, false},
                                           Answered{"TabEscape", Leave::Tab, Qt::Key_Escape, false},
                                           Answered{"ClickEnter", Leave::Click, Qt::Key_Return, false},
                                           Answered{"TabEnterBooksHeld", Leave::Tab, Qt::Key_Return, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

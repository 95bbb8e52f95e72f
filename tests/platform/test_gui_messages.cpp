// The real message service: a box belongs to the window it answers, so that a modal entry dialog
// stays in front of the main window while and after the box is shown.

#include "platform/msg/Messages.h"
#include "platform/msg/ui/GuiMessages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct GuiService {
    GuiService() { vt::msg::installGuiMessages(); }
    ~GuiService() { vt::msg::install(nullptr); }
};

// Runs `act` on the modal window the service shows, once it is up.
void whenShown(std::function<void(QWidget&)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        act(*shown);
    });
}

TEST(GuiMessages, ABoxAndAnInputBoxBelongToTheModalDialogTheyAnswer)
{
    GuiService gui;
    QWidget main;
    main.setWindowTitle(QStringLiteral("Vantorel"));
    main.resize(900, 600);
    main.show();
    QDialog entry(&main);
    entry.setWindowTitle(QStringLiteral("Ingreso de Documentos de Compra"));
    entry.resize(500, 300);
    entry.setModal(true);
    entry.show();
    QApplication::setActiveWindow(&entry);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));

    QWidget* parent = nullptr;
    QWindow* transient = nullptr;
    whenShown([&](QWidget& box) {
        parent = box.parentWidget();
        transient = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
        // On a real screen under a window manager, the screen as the user sees it, for a look.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir::tempPath()
                                                                 + QStringLiteral("/vantorel_box_over_entry.png"));
        }
        qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(vt::msg::MsgBox(QStringLiteral("Total del Documento ingresado debe ser distinto de Cero."),
                              vt::msg::Buttons::Ok, vt::msg::Icon::Information),
              vt::msg::Answer::Ok);
    EXPECT_EQ(parent, &entry);
    EXPECT_EQ(transient, entry.windowHandle());
    // Under a window manager the entry dialog is again the window worked in, not the main window
    // behind it (the offscreen platform gives activation back to no window).
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QTest::qWait(300);
        EXPECT_EQ(QApplication::activeWindow(), &entry);
    }

    parent = nullptr;
    whenShown([&](QWidget& box) {
        parent = box.parentWidget();
        auto& input = *qobject_cast<QInputDialog*>(&box);
        input.setTextValue(QStringLiteral("12"));
        input.accept();
    });
    EXPECT_EQ(vt::msg::InputBox(QStringLiteral("Número:")), QStringLiteral("12"));
    EXPECT_EQ(parent, &entry);
}

// A window that goes while its box is shown takes the box with it: the call answers as a box
// closed without a choice, and nothing is freed twice.
TEST(GuiMessages, AWindowClosedUnderItsBoxEndsTheBox)
{
    GuiService gui;
    auto* entry = new QDialog;
    entry->setModal(true);
    entry->show();
    QApplication::setActiveWindow(entry);
    ASSERT_TRUE(QTest::qWaitForWindowActive(entry));
    QPointer<QWidget> box;
    whenShown([&](QWidget& shown) {
        box = &shown;
        delete entry;
    });
    EXPECT_EQ(vt::msg::MsgBox(QStringLiteral("¿Desea continuar?"), vt::msg::Buttons::YesNo), vt::msg::Answer::Cancel);
    EXPECT_TRUE(box.isNull());
}

} // namespace

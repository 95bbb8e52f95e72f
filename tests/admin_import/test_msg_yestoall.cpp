// The yes-to-all question: the answer of each button, a close refused before any answer, and a
// size that does not change.

#include "admin_import/ui/MsgYestoall.h"
#include "tests/books/QtPrinting.h"
#include "tests/support/Snapshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace vt::test {
namespace {

TEST(MsgYestoallWindow, AnswersAndRefusedClose)
{
    MsgYestoall d;
    // The codes are the values a caller reads from Resp, so their order matters: no, no to all,
    // yes, yes to all.
    const std::pair<const char*, int> botones[] = {{"BtnNo", 0}, {"BtnNoTodos", 1}, {"BtnSi", 2}, {"BtnSiTodos", 3}};
    for (const auto& [nombre, codigo] : botones) {
        d.Msg = QStringLiteral("El contribuyente 12.345.678-5 ya existe. ¿Desea sobreescribirlo?");
        d.show();
        // The same window serves all four rounds, so show() must put Resp back to -1 after the
        // answer of the round before.
        EXPECT_EQ(d.Resp, -1);
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Mensaje"))->text(), d.Msg);
        EXPECT_TRUE(d.windowTitle().isEmpty());
        if (codigo == 0)
            snapshot(d, QStringLiteral("MsgYestoall"));
        // Neither close() nor reject(), which Qt also calls for the Escape key, may hide the
        // window while there is no answer. The button click below does hide it.
        d.close();
        d.reject();
        EXPECT_TRUE(d.isVisible()) << nombre;
        d.resize(900, 400);
        EXPECT_EQ(d.size(), QSize(381, 77));
        d.findChild<QPushButton*>(QString::fromLatin1(nombre))->click();
        EXPECT_EQ(d.Resp, codigo);
        EXPECT_FALSE(d.isVisible()) << nombre;
    }
    const auto* si = d.findChild<QPushButton*>(QStringLiteral("BtnSiTodos"));
    EXPECT_EQ(si->text(), QStringLiteral("Si a Todo"));
}

} // namespace
} // namespace vt::test

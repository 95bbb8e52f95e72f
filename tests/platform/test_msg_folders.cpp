// The scripted message service tests answer boxes with, and the folders a temporary installation points the
// stand-ins at.

#include "platform/folders/Folders.h"
#include "platform/msg/Messages.h"
#include "tests/support/TempInstall.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vt;

// A box takes the next queued answer; with the queue empty it falls back to its first button, so
// "Otra" gets Yes although nothing was queued for it.
TEST(ScriptedMessages, RecordsBoxesAndAnswersFromTheQueueThenTheFirstButton)
{
    test::TempInstall install;
    auto& m = install.messages();
    m.queueAnswer(msg::Answer::No);
    EXPECT_EQ(msg::MsgBox("¿Seguro?", msg::Buttons::YesNo, msg::Icon::Question), msg::Answer::No);
    EXPECT_EQ(msg::MsgBox("Otra", msg::Buttons::YesNo), msg::Answer::Yes);
    ASSERT_EQ(m.boxTexts(), QStringList({"¿Seguro?", "Otra"}));
    EXPECT_EQ(m.calls()[0].box.icon, msg::Icon::Question);
    EXPECT_FALSE(m.ended());
    msg::endProgram(0);
    EXPECT_TRUE(m.ended());
}

TEST(ScriptedMessages, BusyCursorIsRestoredOnEveryPath)
{
    test::TempInstall install;
    // The early call leaves with one cursor alive, the other with two. The greatest depth, 2,
    // therefore comes from the second call, and a depth of 0 afterwards shows that both ways out
    // gave back what they took.
    auto work = [](bool early) {
        msg::BusyCursor busy;
        if (early)
            return 1;
        msg::BusyCursor nested;
        return 2;
    };
    work(true);
    work(false);
    EXPECT_EQ(install.messages().busyDepth(), 0);
    EXPECT_EQ(install.messages().busyMaxDepth(), 2);
}

TEST(ScriptedMessages, InputBoxCancelIsDistinctFromEmpty)
{
    test::TempInstall install;
    // A null QString still counts as an answer given, an empty one; only std::nullopt stands for
    // Cancel. Callers must look at has_value() before reading the text.
    install.messages().queueInput(QString());
    install.messages().queueInput(std::nullopt);
    auto first = msg::InputBox("Clave");
    auto second = msg::InputBox("Clave");
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->isEmpty());
    EXPECT_FALSE(second.has_value());
}

TEST(Folders, TempInstallPointsTheStandInsAtItsOwnFoldersAndPutsThemBack)
{
    // Read before the installation exists, to compare once its destructor has run at the end of
    // the inner block.
    QString defaultSystem = folders::systemFolder();
    {
        test::TempInstall install;
        EXPECT_EQ(folders::systemFolder(), install.systemFolder());
        EXPECT_EQ(folders::programFolder(), install.programFolder());
        EXPECT_TRUE(QFile::exists(install.systemFolder() + "/Tolvane.ini"));
    }
    EXPECT_EQ(folders::systemFolder(), defaultSystem);
    EXPECT_TRUE(defaultSystem.endsWith("Vantorel/system"));
}

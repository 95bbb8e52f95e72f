// Ending the program with databases still open: run in a child process, whose exit status and
// the files it leaves behind are checked.

#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/Session.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

struct Shutdown : ::testing::Test {
    QTemporaryDir dir;
    QString path;

    void SetUp() override
    {
        vt::session::reset();
        path = dir.filePath(QStringLiteral("Nol2021.mdb"));
        vt::db::Error err;
        ASSERT_TRUE(vt::db::Database::createFile(path, err));
        vt::db::Database db;
        ASSERT_TRUE(db.open(path, err));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Docs (nlNumItem COUNTER, sRut TEXT(9))"), err));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Docs (sRut) VALUES ('1-9')"), err));
    }
    void TearDown() override { vt::session::reset(); }

    // Opens path under alias on a manager of the session, with an insert left uncommitted.
    void openWithWorkInProgress(std::unique_ptr<vt::db::AliasManager>& manager, const QString& alias)
    {
        vt::db::Error err;
        manager = std::make_unique<vt::db::AliasManager>();
        if (!manager->openAlias(path, alias, err, true) || !manager->beginTrans(err)
            || !manager->database(alias)->execute(QStringLiteral("INSERT INTO Docs (sRut) VALUES ('2-7')"), err))
            std::_Exit(90); // the arrangement failed: an exit status no case expects
    }
};

} // namespace

TEST_F(Shutdown, EndingWithAliasesOpenExitsCleanlyAndRollsBack)
{
    // A forked child: it sees the files made here, and the parent checks what it left.
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case {
        const char* name;
        std::function<void(Shutdown&)> arrange;
        std::function<void()> end;
        int status;
    };
    const Case cases[] = {
        {"books manager, the message service ends the program",
         [](Shutdown& t) { t.openWithWorkInProgress(gGestorBD, QStringLiteral("Nol")); },
         [] {
             vt::msg::install(nullptr);
             vt::msg::endProgram(3);
         },
         3},
        {"Form 29 manager and its month record, exit",
         [](Shutdown& t) {
             t.openWithWorkInProgress(gGestorBDF29, gAliasF29);
             vt::db::Error err;
             gRsF29 = gGestorBDF29->database(gAliasF29)->openEditable(QStringLiteral("SELECT * FROM Docs"), err);
         },
         [] { std::exit(0); }, 0},
        {"a manager of the code's own, never closed",
         [](Shutdown& t) {
             static std::unique_ptr<vt::db::AliasManager> own;
             t.openWithWorkInProgress(own, QStringLiteral("Propio"));
         },
         [] { std::exit(4); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                c.arrange(*this);
                c.end();
            },
            ::testing::ExitedWithCode(c.status), "");
        // What the child left: the work in progress undone, no journal waiting for recovery.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(path, err));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Docs"), err).toInt(), 1);
    }
}

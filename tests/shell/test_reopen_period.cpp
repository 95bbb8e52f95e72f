// Reopening the period already open (Contribuyente › Abrir › Seleccionar on the same month) over
// every module of the program: the Form 29 database is closed and opened again under the page
// on show, and the codes the opening stores are written without a message.

#include "apps/modules/Modules.h"
#include "form29/F29Base.h"
#include "form29/F29Services.h"
#include "platform/db/Database.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

TEST(ReopenPeriod, TheOpenPeriodChosenAgainWritesItsCodesWithoutAMessage)
{
    for (const int mes : {9, 12}) {
        SCOPED_TRACE(mes);
        vt::test::ShellInstall install;
        vt::app::registerModules();
        install.onTaxpayers = [mes](frmContrib& w) { vt::test::ShellInstall::choose(w, mes, 2021); };

        MdiMain main;
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
        main.show();
        EXPECT_TRUE(install.startShowedOnlyTheUpdate());
        // The codes the books' month totals store.
        const auto almacenados = [mes] {
            vt::db::Error err;
            return vt::f29::f29Database()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM F29_child_1 WHERE f29Mes = ? AND f29Codigo IN "
                                       "('49', '155', '761', '762', '765', '766')"),
                        {QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))}, err)
                .toInt();
        };

        main.command(QStringLiteral("menAbrir"))->trigger();
        EXPECT_EQ(install.taxpayerWindows, 2);
        EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_TRUE(gRsF29.isOpen());
        EXPECT_EQ(gMesTrabajo, mes);
        // The book totals of the period reach its own code store.
        EXPECT_EQ(almacenados(), 6);
        ASSERT_NE(main.CurFrm(), nullptr);
        main.Unload();
    }
}

// The database work of an opening with every module is bounded: the schema read once per file, the
// month's figures written in one commit, no write when nothing changes, a transaction that only
// read not counted as a commit. A count, not a time, of every statement the library runs (the
// schema version each opening checks too, and each table the administration database's digest reads).
TEST(ReopenPeriod, AnOpeningRunsAFewStatementsAndCommits)
{
    vt::test::ShellInstall install;
    vt::app::registerModules();
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 9, 2021); };
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start());
    EXPECT_TRUE(install.startShowedOnlyTheUpdate());
    main.show();
    for (int vez = 0; vez < 2; ++vez) {
        const auto antes = vt::db::statistics();
        main.command(QStringLiteral("menAbrir"))->trigger();
        const auto despues = vt::db::statistics();
        EXPECT_LE(despues.statements - antes.statements, 615u) << vez;
        EXPECT_LE(despues.commits - antes.commits, 3u) << vez;
    }
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    main.Unload();
}

} // namespace

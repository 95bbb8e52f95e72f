// The month close run from the main window over the sample taxpayer with every module in place:
// what it carries reaches the next month when that month is opened.

#include "apps/modules/Modules.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

TEST(MonthCloseCommand, ClosingMarchReachesApril)
{
    vt::test::ShellInstall install;
    vt::app::registerModules();
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 3, 2021); };
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.show();
    ASSERT_EQ(gMesTrabajo, 3);
    double numErr = 0;
    GrabarCodigoF29(QStringLiteral("772"), 1000, numErr);
    GrabarCodigoF29(QStringLiteral("775"), 300, numErr);
    ASSERT_EQ(numErr, 0);
    vt::session::f29.posicionCmbPor544 = 1;
    // A remainder carried into March leaves one to carry out of it.
    ASSERT_TRUE(gRsF29.moveFirst() && gRsF29.edit());
    gRsF29.setValue(QStringLiteral("ndc504"), 5000.0);
    gRsF29.setValue(QStringLiteral("ndc504Tr"), 5000.0);
    ASSERT_TRUE(gRsF29.update());
    install.messages().clear();

    QAction* cierre = main.command(QStringLiteral("menCierre"));
    ASSERT_TRUE(cierre->isEnabled());
    cierre->trigger();
    EXPECT_EQ(install.messages().boxTexts().last(),
              QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."))
        << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(gMesTrabajo, 3); // the session stays in March
    ASSERT_TRUE(gRsF29.moveFirst());
    const double remanente = gRsF29.value(QStringLiteral("ndc77")).toDouble();
    ASSERT_GT(remanente, 5000); // updated by the UTM of the month

    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 4, 2021); };
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gMesTrabajo, 4);
    EXPECT_EQ(LeeCodigoChild(QStringLiteral("772")), 700);
    ASSERT_TRUE(gRsF29.moveFirst());
    EXPECT_EQ(gRsF29.value(QStringLiteral("ndc504Tr")).toDouble(), remanente);
    EXPECT_EQ(vt::session::f29.posicionCmbPor544, 1);
    main.Unload();
}

} // namespace

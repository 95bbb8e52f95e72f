// The month close run from the main window over the sample taxpayer with every module in place:
// what it carries reaches the next month when that month is opened.

#include "apps/modules/Modules.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/HeldByAnotherProcess.h"

#include <QAction>
#include <QFileInfo>

#include <chrono>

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

// "Cerrar" in the taxpayer window opens again the month the close moved the taxpayer to; after
// December's close that is January of a year the window does not list: told, and December stays
// open, with no other year laid out in its place.
TEST(MonthCloseCommand, TheTaxpayerWindowClosedAfterTheCloseKeepsAPeriodItLists)
{
    struct Case {
        int closed;
        int openMonth;
        bool told;
    };
    for (const Case c : {Case{11, 12, false}, Case{12, 12, true}}) {
        SCOPED_TRACE(c.closed);
        vt::test::ShellInstall install;
        vt::app::registerModules();
        int asistentes = 0;
        install.messages().onModal([&](QDialog& d) {
            if (qobject_cast<frmWizard*>(&d) || qobject_cast<frmEmpresas*>(&d))
                ++asistentes;
            if (!vt::test::ShellInstall::layOutYear(d))
                install.play(d);
        });
        install.onTaxpayers = [&](frmContrib& w) { vt::test::ShellInstall::choose(w, c.closed, 2021); };
        MdiMain main;
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
        main.show();
        main.command(QStringLiteral("menCierre"))->trigger();
        ASSERT_EQ(install.messages().boxTexts().last(),
                  QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."))
            << install.messages().boxTexts().join('|').toStdString();
        install.messages().clear();
        asistentes = 0;

        install.onTaxpayers = [](frmContrib& w) { w.cancel_click(); };
        main.command(QStringLiteral("menAbrir"))->trigger();
        EXPECT_EQ(gMesTrabajo, c.openMonth);
        EXPECT_EQ(gAnoTrabajo, 2021);
        EXPECT_FALSE(gRutContribuyenteFmt.isEmpty());
        ASSERT_TRUE(gRsF29.moveFirst());
        EXPECT_FALSE(QFileInfo::exists(vt::f29::f29DatabasePath(2010)));
        EXPECT_EQ(asistentes, 0);
        const QStringList cajas = install.messages().boxTexts();
        if (c.told)
            EXPECT_EQ(cajas, QStringList{QStringLiteral("El período Enero 2022 de este contribuyente no está entre los "
                                                        "años de esta versión (2010 a 2021); sigue abierto "
                                                        "Diciembre 2021.")});
        else
            EXPECT_TRUE(vt::test::errorsShown(install.messages()).isEmpty()) << cajas.join('|').toStdString();
        main.Unload();
    }
}

// Another program (a backup, a second copy) holds the year's Form 29 file in an exclusive
// transaction while March is closed. A hold of a moment is waited out; one past the saves' wait
// fails the close with one box that says the file is in use and that the close must be run again,
// and the rerun once the file is free, without opening March again, finishes it: April opens with
// what March carries.
TEST(MonthCloseCommand, TheYearsFormFileHeldByAnotherProgram)
{
    using namespace std::chrono_literals;
    const QString kExito = QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente.");
    for (const bool pastTheWait : {false, true}) {
        SCOPED_TRACE(pastTheWait ? "past the wait" : "for a moment");
        vt::test::ShellInstall install;
        vt::app::registerModules();
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 3, 2021); };
        MdiMain main;
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
        main.show();
        double numErr = 0;
        GrabarCodigoF29(QStringLiteral("772"), 1000, numErr);
        ASSERT_EQ(numErr, 0);
        ASSERT_TRUE(gRsF29.moveFirst() && gRsF29.edit());
        gRsF29.setValue(QStringLiteral("ndc504Tr"), 5000.0);
        ASSERT_TRUE(gRsF29.update());
        install.messages().clear();
        QAction* cierre = main.command(QStringLiteral("menCierre"));
        {
            vt::test::HeldByAnotherProcess otro(install.taxpayerFile(QStringLiteral("TOLF2921.mdb")), "BEGIN EXCLUSIVE",
                                                false, pastTheWait ? 0ms : 1000ms);
            ASSERT_TRUE(otro.held());
            cierre->trigger();
        }
        const QStringList cajas = install.messages().boxTexts();
        if (!pastTheWait) {
            EXPECT_EQ(cajas, QStringList{kExito});
        } else {
            ASSERT_EQ(cajas.size(), 1) << cajas.join('|').toStdString();
            EXPECT_TRUE(cajas[0].contains(QStringLiteral("TOLF2921.mdb: otro programa lo tiene en uso.")))
                << cajas[0].toStdString();
            EXPECT_TRUE(cajas[0].endsWith(QStringLiteral("ejecútelo nuevamente antes de trabajar en la declaración "
                                                         "[04/2021].")))
                << cajas[0].toStdString();
            install.messages().clear();
            cierre->trigger();
            EXPECT_EQ(install.messages().boxTexts(), QStringList{kExito})
                << install.messages().boxTexts().join('|').toStdString();
        }
        ASSERT_TRUE(gRsF29.moveFirst());
        const double remanente = gRsF29.value(QStringLiteral("ndc77")).toDouble();
        ASSERT_GT(remanente, 0);

        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 4, 2021); };
        main.command(QStringLiteral("menAbrir"))->trigger();
        ASSERT_EQ(gMesTrabajo, 4);
        EXPECT_EQ(LeeCodigoChild(QStringLiteral("772")), 1000);
        ASSERT_TRUE(gRsF29.moveFirst());
        EXPECT_EQ(gRsF29.value(QStringLiteral("ndc504Tr")).toDouble(), remanente);
        main.Unload();
    }
}

} // namespace

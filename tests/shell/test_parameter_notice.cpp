// The notice of a change of parameters at a period's opening: November 2021 closed with a Sence
// remainder to carry, whose close lays December's record, then December opened. The record holds the
// UTM values December's opening loads, so nothing is told and nothing recalculated from it; a UTM
// that did change since the close is still told.

#include "apps/modules/Modules.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "session/F29State.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

double december(const char* column)
{
    vt::db::Error err;
    const QVariant v =
        vt::f29::f29Database().scalar(QStringLiteral("SELECT %1 FROM F29_12").arg(QLatin1String(column)), {}, err);
    EXPECT_TRUE(err.ok()) << err.text.toStdString();
    return v.toDouble();
}

TEST(ParameterNotice, DecemberLaidByNovembersCloseIsToldOnlyOfAChangedUtm)
{
    for (const bool cambia : {false, true}) {
        SCOPED_TRACE(cambia ? "December's UTM changed after the close" : "nothing changed");
        vt::test::ShellInstall install;
        vt::app::registerModules();
        install.messages().onModal([&](QDialog& d) {
            if (!vt::test::ShellInstall::layOutYear(d))
                install.play(d);
        });
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 11, 2021); };
        MdiMain main;
        main.splashSeconds = 0;
        ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
        main.show();
        ASSERT_EQ(gMesTrabajo, 11);
        vt::db::Error err;
        ASSERT_EQ(vt::f29::f29Database().scalar(QStringLiteral("SELECT COUNT(*) FROM F29_12"), {}, err).toInt(), 0);
        // 200.000 of Sence credit, none of it used in November: all of it is carried.
        ASSERT_TRUE(gRsF29.moveFirst() && gRsF29.edit());
        gRsF29.setValue(QStringLiteral("ndc721"), 200000.0);
        ASSERT_TRUE(gRsF29.update());
        main.command(QStringLiteral("menRecParcial"))->trigger();
        gRsF29.requery();
        const double remanente = gRsF29.value(QStringLiteral("ndc724")).toDouble();
        ASSERT_GT(remanente, 0);
        install.messages().clear();
        main.command(QStringLiteral("menCierre"))->trigger();
        ASSERT_EQ(install.messages().boxTexts().last(),
                  QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."))
            << install.messages().boxTexts().join('|').toStdString();
        ASSERT_EQ(december("ndc724_ANT"), remanente);
        if (cambia)
            install.exec(QStringLiteral("UPDATE ADM_PARAMETRO SET PAR_VALOR = PAR_VALOR + 1 WHERE ID_TPA = 2 AND "
                                        "PAR_ANIO = 2021 AND PAR_MES = 12"));
        install.messages().clear();
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 12, 2021); };
        main.command(QStringLiteral("menAbrir"))->trigger();
        ASSERT_EQ(gMesTrabajo, 12);
        EXPECT_EQ(
            install.messages().boxTexts().filter(QStringLiteral("Se ha efectuado un cambio de parámetros")).size(),
            cambia ? 1 : 0)
            << install.messages().boxTexts().join('|').toStdString();
        // The record holds the values December is worked with, whether told or not.
        EXPECT_EQ(december("UtmAnt_gmesdeclara"), gUtmMes[12]);
        EXPECT_EQ(december("UtmAct_gmesdeclaraMASuno"), gUtmMesSiguiente);
        EXPECT_NE(gUtmMesSiguiente, 0);
        EXPECT_EQ(december("ndc724_ANT"), remanente);
        main.Unload();
    }
}

} // namespace

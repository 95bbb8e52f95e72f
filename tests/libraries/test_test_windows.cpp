// The libraries' TEST windows: on loading each reads row 1 of its table and shows one field in a
// box, through the installation's administration database.

#include "libraries/Mirenda/ui/TEST.h"
#include "libraries/Tavisk/ui/TEST.h"
#include "tests/support/Snapshot.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

TEST(TestWindows, ShowRowOneOnLoading)
{
    vt::test::AdminInstall install;
    install.exec(QStringLiteral("DELETE FROM ADM_USUARIO WHERE ID_USUARIO = 1"));
    install.addUser(QStringLiteral("ana"), QStringLiteral("x"), 1, 1, 1, QStringLiteral("Ana María"));
    install.exec(QStringLiteral("DELETE FROM ADM_PARAMETRO WHERE ID_PAR = 1"));
    install.exec(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_Valor, PAR_REAL) "
                                "VALUES (1, 1, 2019, 3, 27565.76, 1)"));

    Mirenda::TEST mirenda;
    mirenda.show();
    Tavisk::TEST tavisk;
    tavisk.show();
    mirenda.hide();
    mirenda.show(); // shown again, not loaded again
    EXPECT_EQ(install.messages().boxTexts(), (QStringList{QStringLiteral("Ana María"), QStringLiteral("2019")}));
    for (QWidget* w : {static_cast<QWidget*>(&mirenda), static_cast<QWidget*>(&tavisk)}) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("TEST"));
        EXPECT_EQ(w->size(), QSize(312, 206));
    }
    vt::test::snapshot(mirenda, QStringLiteral("mirenda_test"));
}

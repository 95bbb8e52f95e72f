// The taxpayer data window: the Art. 14 bis choice by period, its store before the flag, and the
// texts shown from the administration database.

#include "admin/Catalogues.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "shell/TaxpayerData.h"
#include "shell/ui/frmEmpresas.h"
#include "tests/support/Snapshot.h"
#include "tests/support/admin/AdminFixture.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using vt::msg::Answer;

namespace {

// The R.U.T. comes without dots and is shown with them, its number filled with zeros to eight
// digits: 1234567-4 reads 01.234.567-4. Blanks alone give an empty text. The activity's code takes
// six places and two spaces follow it, so "5211" is followed by four spaces and the descriptions
// line up.
TEST(TaxpayerData, ShownRutAndActivity)
{
    EXPECT_EQ(vt::shell::empresa::rutMostrado(QStringLiteral("12345678-5")), QStringLiteral("12.345.678-5"));
    EXPECT_EQ(vt::shell::empresa::rutMostrado(QStringLiteral("1234567-4")), QStringLiteral("01.234.567-4"));
    EXPECT_EQ(vt::shell::empresa::rutMostrado(QStringLiteral("  ")), QString());
    EXPECT_EQ(vt::shell::empresa::textoActividad(QStringLiteral("521100"), QStringLiteral("Comercio")),
              QStringLiteral("521100  Comercio"));
    EXPECT_EQ(vt::shell::empresa::textoActividad(QStringLiteral("5211"), QStringLiteral("X")),
              QStringLiteral("5211    X"));
}

TEST(TaxpayerData, ArticleFourteenBisByPeriod)
{
    struct Case {
        const char* what;
        int anio, mes;
        const char* stored; // "" none
        int click;          // -1 none, 0 "SI", 1 "NO"
        Answer answer;
        const char* after; // "" none
        bool closes;
        int16_t flag;
    };
    // Stored "1" goes with the flag at -1 and stored "0" with 0. The period decides what a missing
    // choice does: in 201701 NO is stored without a click, in 201612 the window stays open until
    // one is made. A stored "2" counts as NO and is replaced by "0".
    const Case cases[] = {
        {"none in 201612: must choose", 2016, 12, "", -1, Answer::Yes, "", false, 1},
        {"none in 201701: NO stored", 2017, 1, "", -1, Answer::Yes, "0", true, 0},
        {"none in 201412: SI stored at once", 2014, 12, "", 0, Answer::Yes, "1", true, -1},
        {"0 in 201501: SI asked, No keeps NO", 2015, 1, "0", 0, Answer::No, "0", true, 0},
        {"0 in 201501: SI asked, Yes", 2015, 1, "0", 0, Answer::Yes, "1", true, -1},
        {"2 shown as NO and rewritten", 2016, 3, "2", -1, Answer::Yes, "0", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vt::test::AdminInstall install;
        gIdContribuyente = 5;
        gAnoTrabajo = static_cast<int16_t>(c.anio);
        gMesTrabajo = static_cast<int16_t>(c.mes);
        // A value that neither SI nor NO leaves in the flag, so the first case can tell that
        // nothing touched it.
        gRegimen14Bis = 1;
        // An empty text means no row at all, which is not the same as a stored "0": only then does
        // the window ask for a choice as it opens.
        if (*c.stored)
            install.exec(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                        "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) VALUES (5, 0, '14BIS', ?, "
                                        "'INTEGER')"),
                         {QString::fromLatin1(c.stored)});
        // The constructor reads the period and the stored row, and may itself store a choice or
        // show a box, so the session's globals and the row have to be in place before it.
        frmEmpresas w;
        if (!*c.stored) {
            EXPECT_TRUE(install.messages().boxTexts().contains(
                QStringLiteral("Determine si el contribuyente esta acogido al Art. 14 BIS")));
        }
        if (c.click >= 0) {
            // The answer is queued first because the question is asked, and answered, inside the
            // click.
            install.messages().queueAnswer(c.answer);
            w.findChild<QRadioButton*>(QStringLiteral("SINO(%1)").arg(c.click))->click();
        }
        // Read before the window is closed: the choice is stored as the window opens or at the
        // click, not by closing it. With no row the value reads as an empty text.
        EXPECT_EQ(install
                      .scalar(QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB "
                                             "= 5 AND CONST_CP_NOMBRE = '14BIS'"))
                      .toString(),
                  QString::fromLatin1(c.after));
        EXPECT_EQ(gRegimen14Bis, c.flag);
        // A window never shown already counts as hidden, so without this the check on closing
        // would pass by itself.
        w.show();
        w.cmdCancelar_Click();
        EXPECT_EQ(w.isHidden(), c.closes);
        if (!c.closes) {
            EXPECT_EQ(install.messages().boxTexts().last(),
                      QStringLiteral("debe determinar si esta acogido al Art. 14 bis"));
        }
        if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty() && c.closes)
            w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmEmpresas.png"));
    }
}

TEST(TaxpayerData, RegionOfEitherList)
{
    // Region 8 is in both lists and reads from the older one; Ñuble only in the list from 2019.
    const struct {
        // The identifier in the table, which need not be the number shown: 8 reads "7 Maule",
        // while 16 reads "16 Ñuble".
        int region;
        const char* shown;
    } cases[] = {{8, "7 Maule"}, {16, "16 Ñuble"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        vt::test::AdminInstall install;
        vt::db::Error err;
        // The window takes the region's text from these catalogues, so they are laid out before it
        // is built.
        ASSERT_TRUE(vt::admin::layOutCatalogues(install.db(), 2021, err)) << err.text.toStdString();
        install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                                    "NC_ESTADO, NC_RUT, NC_NOMCORTO, ID_COMUNA_POSTAL, ID_REGION_POSTAL) VALUES (1, 0, "
                                    "0, ?, 1, '123456785', 'MOLINO', 0, 0)"),
                     {c.region});
        // The database assigns the identifier; the table holds just this row, so no condition is
        // needed.
        gIdContribuyente = install.scalar(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB")).toInt();
        gAnoTrabajo = 2021;
        gMesTrabajo = 3;
        frmEmpresas w;
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("NC_REGION"))->text(), QString::fromUtf8(c.shown));
        vt::test::snapshot(w, QStringLiteral("frmEmpresas_region%1").arg(c.region));
    }
}

TEST(TaxpayerData, FlagFollowsOnlyAStoredChoice)
{
    vt::test::AdminInstall install;
    gRegimen14Bis = 1;
    // The settings table cannot take the row: nothing stored, the flag as it was.
    install.exec(QStringLiteral("DROP TABLE ADM_CONSTANTE_CONTRIB_PROD"));
    // Storing SI would leave the flag at -1. The failed write has to answer false and leave it at
    // 1, or the session would work with a choice the database does not have.
    EXPECT_FALSE(vt::shell::empresa::guarda14Bis(5, true));
    EXPECT_EQ(gRegimen14Bis, 1);
}

} // namespace

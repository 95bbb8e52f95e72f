// Income threshold by period, the specific-tax answer, the 14 bis notice and activity versions.
#include "admin/DbfHelpers.h"
#include "admin/TaxpayerRules.h"
#include "platform/dbf/Dbf.h"
#include "platform/locale/Locale.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/support/DbfFixture.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(TopeUtmPeriodo, FallsMonthlyBetweenJune2011AndJune2013)
{
    const std::pair<const char*, double> cases[] = {
        {"201106", 58200}, {"201107", 56400}, {"201108", 54600}, {"201112", 47400}, {"201201", 45600},
        {"201210", 29400}, {"201212", 25800}, {"201305", 16800}, {"201306", 15000}, {"201307", 60000},
        {"201405", 60000}, {"201406", 15000}, {"202103", 15000}, {"201105", 60000}, {"200001", 60000},
    };
    for (const auto& [period, threshold] : cases)
        EXPECT_DOUBLE_EQ(TopeUtmPeriodo(QString::fromLatin1(period)), threshold) << period;
}

class TaxpayerRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAnoPrograma = 2021;
        gMesTrabajo = 3;
        gAnoTrabajo = 2021;
        gIdProducto = static_cast<int16_t>(install_.programProductId());
        install_.exec(
            QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_NOMCORTO, NC_ESTADO) VALUES ('1-9', 'A', 1)"));
        taxpayer_ = static_cast<int>(install_.lastId());
        gIdContribuyente = static_cast<int16_t>(taxpayer_);
    }
    void TearDown() override { CerrarTodasDbf(); }
    QVariant stored()
    {
        return install_.scalar(QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE "
                                              "ID_CONTRIB = ? AND CONST_CP_NOMBRE = 'IMPESP2021'"),
                               {taxpayer_});
    }

    vt::test::AdminInstall install_;
    int taxpayer_ = 0;
};

TEST_F(TaxpayerRulesTest, SpecificTaxAnswerAskedOnceAndStored)
{
    EXPECT_EQ(LeeImpEsp(), 99);
    install_.exec(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                                 "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, 'IMPESP2020', '1', 'INTEGER')"),
                  {taxpayer_, gIdProducto});
    EXPECT_EQ(LeeImpEsp(), 99);

    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    install_.messages().queueAnswer(vt::msg::Answer::Yes);
    EXPECT_EQ(PreguntaImpEsp(0), 1);
    ASSERT_EQ(
        install_.messages().boxTexts(),
        QStringList{QStringLiteral("¿Los ingresos anuales del año anterior del giro son Superior a 15000 UTM ?")});
    EXPECT_EQ(install_.messages().lastBox()->buttons, vt::msg::Buttons::YesNo);
    EXPECT_EQ(install_.messages().lastBox()->icon, vt::msg::Icon::Information);
    EXPECT_EQ(stored().toString(), "1");
    EXPECT_EQ(LeeImpEsp(), 1);

    install_.messages().clear();
    EXPECT_EQ(PreguntaImpEsp(0), 1);
    EXPECT_TRUE(install_.messages().boxTexts().isEmpty());

    install_.messages().queueAnswer(vt::msg::Answer::No);
    EXPECT_EQ(PreguntaImpEsp(1), 0);
    EXPECT_EQ(install_.messages().boxTexts().size(), 1);
    EXPECT_EQ(stored().toString(), "0");

    gMesTrabajo = 1;
    gAnoTrabajo = 2012;
    install_.messages().clear();
    install_.messages().queueAnswer(vt::msg::Answer::No);
    PreguntaImpEsp(1);
    EXPECT_TRUE(install_.messages().boxTexts().first().contains(QStringLiteral("Superior a 45600 UTM ?")));
}

TEST_F(TaxpayerRulesTest, Notice14BisOnlyForALoadedTaxpayerWithoutRegime)
{
    int shown = 0;
    install_.shell().onShowAviso14Bis = [&] {
        ++shown;
        EXPECT_EQ(gTipoAviso14Bis, 2);
        return true;
    };
    for (int16_t state : {int16_t(-1), int16_t(0)}) {
        gRegimen14Bis = state;
        gContribCargado = -1;
        EXPECT_TRUE(AvisoRegimen14Bis(2));
    }
    gRegimen14Bis = 1;
    gContribCargado = 0;
    EXPECT_TRUE(AvisoRegimen14Bis(2));
    EXPECT_EQ(shown, 0);
    gContribCargado = -1;
    EXPECT_FALSE(AvisoRegimen14Bis(2));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(gTipoAviso14Bis, 2);

    install_.shell().onShowAviso14Bis = {};
    EXPECT_FALSE(AvisoRegimen14Bis(1));
    EXPECT_EQ(install_.messages().boxTexts().last(), vt::admin::aviso14BisText(1));
}

TEST_F(TaxpayerRulesTest, ActivityVersionFromCoActiv)
{
    vt::test::writeCoActiv(
        install_, {{QStringLiteral("011101"), 1}, {QStringLiteral("011102"), 2}, {QStringLiteral("461001"), 3}});
    EXPECT_EQ(VersionActividad(QStringLiteral("011102")), 2);
    EXPECT_EQ(VersionActividad(QStringLiteral(" 011101 ")), 1);
    EXPECT_EQ(VersionActividad(QStringLiteral("461001")), 3);
    EXPECT_EQ(VersionActividad(QStringLiteral("999999")), 0);
    EXPECT_EQ(vt::dbf::engine().current(), 0);
    EXPECT_TRUE(install_.messages().boxTexts().isEmpty());
}

} // namespace

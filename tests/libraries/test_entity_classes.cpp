// The libraries' entity classes over the administration database: what a call changes in the
// program's class reaches the library's object (new keys, stored forms, loaded rows).

#include "admin/PasswordHash.h"
#include "libraries/Mirenda/Usuario.h"
#include "libraries/Tavisk/Parametro.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

TEST(EntityClasses, UserAndParameterRoundTrips)
{
    vt::test::AdminInstall install;

    Mirenda::Usuario nuevo;
    nuevo.ID_TIPOUSR = 1;
    nuevo.USR_RUT = QStringLiteral("12345678-5");
    nuevo.USR_NOMBRE = QStringLiteral("Ana");
    nuevo.USR_LOGIN = QStringLiteral("ana");
    nuevo.USR_CLAVE = QStringLiteral("secreta");
    nuevo.USR_ESTADO = 1;
    ASSERT_TRUE(nuevo.Guardar());
    ASSERT_GT(nuevo.Id_Usuario, 0); // the key the program's class was given
    const QString guardada =
        install.scalar(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO WHERE ID_USUARIO = ?"), {nuevo.Id_Usuario})
            .toString();
    EXPECT_TRUE(vt::admin::passwordMatches(QStringLiteral("secreta"), guardada));

    Mirenda::Usuario leido;
    leido.Id_Usuario = nuevo.Id_Usuario;
    ASSERT_TRUE(leido.Traer());
    EXPECT_EQ(leido.USR_NOMBRE, QStringLiteral("Ana"));
    EXPECT_EQ(leido.USR_CLAVE, guardada);
    EXPECT_TRUE(leido.ExisteLogin(QStringLiteral("ana"), 0));
    EXPECT_FALSE(leido.ExisteLogin(QStringLiteral("ana"), nuevo.Id_Usuario));

    Mirenda::Usuario ninguno;
    ninguno.Id_Usuario = 9999;
    ninguno.USR_NOMBRE = QStringLiteral("sin cambio");
    EXPECT_FALSE(ninguno.Traer());
    EXPECT_EQ(ninguno.USR_NOMBRE, QStringLiteral("sin cambio"));

    install.exec(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (2, "
                                "2020, 5, 50.5, 1)"));
    Tavisk::Parametro p;
    p.ID_PAR = static_cast<int32_t>(install.lastId());
    ASSERT_TRUE(p.Traer());
    EXPECT_EQ(p.PAR_ANIO, 2020);
    EXPECT_EQ(p.PAR_MES, 5);
    EXPECT_DOUBLE_EQ(p.PAR_Valor, 50.5);
}

// The library's edition of writing one month of a parameter: a new row, every row of that month,
// or nothing outside the month rule.
TEST(EntityClasses, ParameterWrittenByTypeYearAndMonth)
{
    vt::test::AdminInstall install;
    install.exec(QStringLiteral("DELETE FROM ADM_PARAMETRO"));
    install.exec(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES "
                                "(2, 2020, 5, 1, 1), (2, 2020, 5, 2, 1), (2, 2020, 6, 3, 1)"));
    const auto cuenta = [&](const char* donde) {
        return install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ") + QLatin1String(donde))
            .toInt();
    };

    Tavisk::Parametro mayo; // two rows of May: both take the values
    mayo.ID_TPA = 2;
    mayo.PAR_ANIO = 2020;
    mayo.PAR_MES = 5;
    mayo.PAR_Valor = 9.5;
    mayo.PAR_REAL = 0;
    EXPECT_TRUE(mayo.GuardarXMesTipoAnio());
    EXPECT_EQ(cuenta("PAR_MES = 5 AND PAR_VALOR = 9.5 AND PAR_REAL = 0"), 2);
    EXPECT_EQ(cuenta("PAR_MES = 6 AND PAR_VALOR = 3"), 1);

    Tavisk::Parametro julio; // no row of July: inserted, its key taken and the row reloaded
    julio.ID_TPA = 2;
    julio.PAR_ANIO = 2020;
    julio.PAR_MES = 7;
    julio.PAR_Valor = 4.25;
    julio.PAR_REAL = 1;
    EXPECT_TRUE(julio.GuardarXMesTipoAnio());
    ASSERT_GT(julio.ID_PAR, 0);
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_PAR = ?"), {julio.ID_PAR})
                  .toDouble(),
              4.25);

    Tavisk::Parametro fueraDeRegla; // type 1, month 0: nothing written, still true
    fueraDeRegla.ID_TPA = 1;
    fueraDeRegla.PAR_ANIO = 2020;
    fueraDeRegla.PAR_Valor = 7;
    EXPECT_TRUE(fueraDeRegla.GuardarXMesTipoAnio());
    EXPECT_EQ(cuenta("ID_TPA = 1"), 0);
}

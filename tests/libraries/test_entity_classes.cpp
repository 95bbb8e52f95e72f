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
    p.ID_PAR = static_cast<double>(install.lastId());
    ASSERT_TRUE(p.Traer());
    EXPECT_EQ(p.PAR_ANIO, 2020);
    EXPECT_EQ(p.PAR_MES, 5);
    EXPECT_DOUBLE_EQ(p.PAR_Valor, 50.5);
}

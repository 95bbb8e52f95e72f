// The libraries' entity classes over the administration database: what a call changes in the
// program's class reaches the library's object (new keys, stored forms, loaded rows).

#include "admin/PasswordHash.h"
#include "libraries/Mirenda/Catalogos.h"
#include "libraries/Mirenda/Constante.h"
#include "libraries/Mirenda/Contribuyente.h"
#include "libraries/Mirenda/Producto.h"
#include "libraries/Mirenda/Rep_Legal.h"
#include "libraries/Mirenda/Usuario.h"
#include "libraries/Tavisk/Parametro.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

#include <array>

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

// The libraries' lists: a fill appends what the program's fill found, under its keys; a second
// fill on the same list ends at the first key already held, as the program's fills end.
TEST(EntityClasses, ListsAppendUnderTheProgramsKeys)
{
    vt::test::AdminInstall install;
    install.exec(QStringLiteral("DELETE FROM ADM_USUARIO"));
    const int ana = install.addUser(QStringLiteral("ana"), QStringLiteral("x"), 1, 1, 0, QStringLiteral("Ana"));
    const int beto = install.addUser(QStringLiteral("beto"), QStringLiteral("x"), 1, 1, 0, QStringLiteral("Beto"));

    Mirenda::ListUsuario usuarios;
    ASSERT_TRUE(usuarios.Add(99, 1, 0, {}, QStringLiteral("Otro"), {}, {}, {}, {}, {}, {}, 1, {}, {}, {},
                             QString::number(beto)));
    EXPECT_FALSE(usuarios.Add(98, 1, 0, {}, {}, {}, {}, {}, {}, {}, {}, 1, {}, {}, {}, QString::number(beto)));
    usuarios.Usuarios(); // Ana first by name, then Beto's key is held: the fill ends there
    ASSERT_EQ(usuarios.Count(), 2);
    EXPECT_EQ(usuarios.Item(2)->USR_NOMBRE, QStringLiteral("Ana"));
    EXPECT_EQ(usuarios.Item(QString::number(ana))->USR_LOGIN, QStringLiteral("ana"));
    EXPECT_EQ(usuarios.Item(QVariant(1))->USR_NOMBRE, QStringLiteral("Otro"));
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("Esta clave ya está asociada a un elemento de esta colección.")});
    EXPECT_TRUE(usuarios.Remove(QString::number(beto)));
    EXPECT_FALSE(usuarios.Remove(5));
    QStringList nombres;
    for (const auto& u : usuarios.NewEnum())
        nombres << u->USR_NOMBRE;
    EXPECT_EQ(nombres, QStringList{QStringLiteral("Ana")});

    Tavisk::ListTipoParametro tipos;
    tipos.TiposParam();
    ASSERT_EQ(tipos.Count(), 6);
    EXPECT_EQ(tipos.Item(QStringLiteral("3"))->TPA_DESCRIPCION, QStringLiteral("IPC"));
    Tavisk::TipoParametro tipo;
    tipo.ID_TPA = 2;
    ASSERT_TRUE(tipo.Traer());
    EXPECT_EQ(tipo.TPA_DESCRIPCION, QStringLiteral("UTM"));
}

// Mirenda's register classes write and read through the program's: a taxpayer with its whole
// short name and no yearly relation, a representative under this edition's capitalised names,
// and the catalogues of this edition.
TEST(EntityClasses, RegisterClassesOfThisEdition)
{
    vt::test::AdminInstall install;
    Mirenda::Contribuyente c;
    c.NC_ESTADO = 1;
    c.NC_RUT = QStringLiteral("76543210-3");
    c.NC_NOMCORTO = QStringLiteral("comercial los aromos del sur");
    c.ID_TIPOCONTRIB = 4;
    c.ID_ACTIV = 12;
    ASSERT_TRUE(c.Guardar());
    ASSERT_GT(c.ID_CONTRIB, 0);
    EXPECT_EQ(c.NC_NOMCORTO, QStringLiteral("COMERCIAL LOS AROMOS DEL SUR")); // reloaded, whole
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_REG_NCONTRIB")).toInt(), 0);
    EXPECT_TRUE(c.Existe(QStringLiteral("76543210-3"), 0));

    Mirenda::ListContribuyente lista;
    lista.ContribuyenteID(c.ID_CONTRIB);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Item(1)->ID_TIPOCONTRIB, 4);
    EXPECT_EQ(lista.Item(1)->ID_ACTIV, 12);

    Mirenda::Rep_Legal rep;
    rep.ID_CONTRIB = c.ID_CONTRIB;
    rep.REP_RUT = QStringLiteral("12345678-5");
    rep.REP_NOMBRE = QStringLiteral("Rosa");
    rep.REP_PATERNO = QStringLiteral("Soto");
    rep.REP_ESTADO = 1;
    ASSERT_TRUE(rep.Guardar());
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT REP_NOMBRE || ' ' || REP_PATERNO FROM ADM_REP_LEGAL")).toString(),
              QStringLiteral("Rosa Soto"));
    Mirenda::ListRep_Legal reps;
    reps.Rep_LegalesContrib(c.ID_CONTRIB);
    ASSERT_EQ(reps.Count(), 1);
    EXPECT_EQ(reps.Item(1)->REP_PATERNO, QStringLiteral("Soto"));

    install.exec(QStringLiteral("INSERT INTO ADM_REGION2019 (REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) "
                                "VALUES ('Nueva', 1, 1, 2019)"));
    Mirenda::ListRegion regiones;
    regiones.Regiones();
    ASSERT_EQ(regiones.Count(), 1);
    EXPECT_EQ(regiones.Item(1)->REG_NOMBRE, QStringLiteral("7 Maule")); // the older list

    Mirenda::ListProducto productos;
    productos.ProductosAnio(2021);
    EXPECT_EQ(productos.Count(), 4);
    EXPECT_EQ(productos.ProductoPorCodigo(2, 2021), install.programProductId());

    Mirenda::Constante anio;
    anio.ID_CONST = 1;
    ASSERT_TRUE(anio.Traer());
    EXPECT_EQ(anio.ComoTipo().toInt(), 2021);
    Mirenda::Constante_CP ajuste;
    ASSERT_TRUE(
        ajuste.Actualizar(c.ID_CONTRIB, 0, QStringLiteral("LEY"), QStringLiteral("1"), QStringLiteral("INTEGER")));
    Mirenda::ListConstante_CP ajustes;
    ajustes.Constantes_Contrib_Prod(c.ID_CONTRIB, 5);
    ASSERT_TRUE(ajustes.Item(QStringLiteral("ley")));
    EXPECT_EQ(ajustes.Item(QStringLiteral("LEY"))->ComoTipo().toInt(), 1);
}

// Tavisk's parameter list and the writing of a whole year of one type.
TEST(EntityClasses, ParameterListAndYearWrite)
{
    vt::test::AdminInstall install;
    install.exec(QStringLiteral("DELETE FROM ADM_PARAMETRO"));
    Tavisk::Parametro p;
    std::array<double, 13> meses{};
    for (int m = 0; m <= 12; ++m)
        meses[static_cast<size_t>(m)] = 50000 + m;
    ASSERT_TRUE(p.GuardarUTMFACTOR(2020, 2, meses));

    Tavisk::ListParametro lista;
    lista.ParametrosAnioTipo(2020, 2);
    ASSERT_EQ(lista.Count(), 12); // month 0 belongs to the factors only
    EXPECT_EQ(lista.Item(1)->PAR_MES, 1);
    EXPECT_DOUBLE_EQ(lista.Item(12)->PAR_Valor, 50012);
    EXPECT_TRUE(lista.Item(QString::number(lista.Item(3)->ID_PAR)));
    Tavisk::ListParametro diciembre;
    diciembre.ParUTMDICAnt(2021, 2);
    ASSERT_EQ(diciembre.Count(), 1);
    EXPECT_DOUBLE_EQ(diciembre.Item(1)->PAR_Valor, 50012);
}

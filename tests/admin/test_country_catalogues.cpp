// The country's catalogues laid out in the administration database: a new database gets every year's
// regions, communes and activities; one of the last release, with the rows its installer and its
// office wrote, is topped up keeping every id, name and taxpayer reference.
#include "admin/Catalogues.h"
#include "admin/ListTipoContrib.h"
#include "platform/db/Database.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

namespace {

using vt::admin::layOutCatalogues;

class CountryCatalogues : public ::testing::Test {
protected:
    vt::test::AdminInstall install;

    bool layOut()
    {
        vt::db::Error err;
        const bool ok = layOutCatalogues(install.db(), 2021, err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        return ok;
    }
    bool complete()
    {
        vt::db::Error err;
        return vt::admin::cataloguesComplete(install.db(), 2021, err);
    }
    int count(const QString& sql, const QVariantList& params = {}) { return install.scalar(sql, params).toInt(); }
    // The commune of a year by code: its name and its region's stored name in that year's list.
    std::pair<QString, QString> commune(const char* code, int anio)
    {
        const QString regiones = anio >= 2019 ? QStringLiteral("ADM_REGION2019") : QStringLiteral("ADM_REGION");
        const QString sql =
            QStringLiteral("SELECT C.COM_NOMBRE || '|' || R.REG_NOMBRE FROM ADM_COMUNA C INNER JOIN %1 R "
                           "ON R.ID_REGION = C.ID_REGION WHERE C.COM_CODIGO = ? AND C.COM_ANIO = ?")
                .arg(regiones);
        const QStringList v = install.scalar(sql, {QString::fromLatin1(code), anio}).toString().split(QLatin1Char('|'));
        return {v.value(0), v.value(1)};
    }
};

TEST_F(CountryCatalogues, ANewDatabaseGetsEveryYearsLists)
{
    EXPECT_FALSE(complete());
    ASSERT_TRUE(layOut());
    EXPECT_TRUE(complete());

    // Fifteen regions up to 2018, sixteen from 2019; region 8 stays Maule, as the start-up fix-up names it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_REGION")), 15);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_REGION2019")), 16);
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT REG_NOMBRE FROM ADM_REGION WHERE ID_REGION = 8")).toString(),
              QStringLiteral("7 Maule"));
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT REG_NOMBRE FROM ADM_REGION2019 WHERE ID_REGION = 13")).toString(),
              QStringLiteral("13 Metropolitana de Santiago"));
    // Lists in north-south order: Arica first, Magallanes last; Ñuble after Maule from 2019.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT REG_NOMBRE FROM ADM_REGION ORDER BY REG_ORDEN")).toString(),
              QStringLiteral("15 Arica y Parinacota"));
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT REG_NOMBRE FROM ADM_REGION2019 WHERE REG_ORDEN = 10")).toString(),
              QStringLiteral("16 Ñuble"));

    for (int anio = 2010; anio <= 2021; ++anio) {
        SCOPED_TRACE(anio);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = ?"), {anio}), 346);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"), {anio}),
                  anio >= 2018 ? 674 : 700);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO NOT BETWEEN 2010 AND 2021")), 0);

    // Chillán: in Biobío with its earlier code in 2017 and 2018, in Ñuble from 2019.
    const struct {
        const char* code;
        int anio;
        const char* nombre;
        const char* region;
    } comunas[] = {
        {"08401", 2017, "CHILLAN", "8 Biobío"},
        {"08401", 2018, "CHILLAN", "8 Biobío"},
        {"16101", 2019, "CHILLAN", "16 Ñuble"},
        {"16101", 2017, "", ""},
        {"08401", 2019, "", ""},
        {"13120", 2021, "ÑUÑOA", "13 Metropolitana de Santiago"},
        {"13101", 2015, "SANTIAGO CENTRO", "13 Metropolitana de Santiago"},
        {"05103", 2021, "CON - CON", "5 Valparaíso"},
        {"08301", 2021, "LOS ANGELES", "8 Biobío"},
        {"11302", 2012, "O'HIGGINS", "11 Aysén del General Carlos Ibáñez del Campo"},
        {"07101", 2010, "TALCA", "7 Maule"},
    };
    for (const auto& c : comunas) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.anio));
        const auto [nombre, region] = commune(c.code, c.anio);
        EXPECT_EQ(nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(region, QString::fromUtf8(c.region));
    }

    // An activity code of each list, only in its own years.
    const struct {
        const char* code;
        int anio;
        const char* descripcion;
    } actividades[] = {
        {"011111", 2017, "CULTIVO DE TRIGO"},
        {"011112", 2010, "CULTIVO DE MAIZ"},
        {"011101", 2018, "CULTIVO DE TRIGO"},
        {"477399", 2021, "VENTA AL POR MENOR DE OTROS PRODUCTOS EN COMERCIOS ESPECIALIZADOS N.C.P."},
        {"011101", 2017, ""},
        {"011112", 2021, ""},
    };
    for (const auto& a : actividades) {
        SCOPED_TRACE(std::string(a.code) + " " + std::to_string(a.anio));
        EXPECT_EQ(install
                      .scalar(QStringLiteral("SELECT ACT_DESCRIPCION FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = ? AND "
                                             "ACT_ANIO = ?"),
                              {QString::fromLatin1(a.code), a.anio})
                      .toString(),
                  QString::fromUtf8(a.descripcion));
    }

    // Laid out again: nothing more.
    ASSERT_TRUE(layOut());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA")), 12 * 346);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD")), 8 * 700 + 4 * 674);
}

TEST_F(CountryCatalogues, AnInstallationOfTheLastReleaseKeepsItsIds)
{
    // What the last release left: its installer's regions and sample taxpayer's commune and
    // activity, a commune the office typed without a code, and a taxpayer referring to them.
    install.exec(QStringLiteral("INSERT INTO ADM_REGION (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN) VALUES "
                                "(13, '13 Metropolitana', 1, 13)"));
    install.exec(QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                                "VALUES (13, '13101', 'SANTIAGO', 2021, 1)"));
    const qlonglong santiago = install.lastId();
    install.exec(QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                                "VALUES (13, NULL, 'LOS ÁNGELES', 2021, 1)"));
    const qlonglong angeles = install.lastId();
    install.exec(QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                                "VALUES ('477399', 2021, 'VENTA AL POR MENOR', 1)"));
    const qlonglong actividad = install.lastId();
    install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, "
                                "NC_RUT, NC_NOMCORTO, ID_COMUNA_POSTAL, ID_REGION_POSTAL) VALUES (1, ?, ?, 13, 1, "
                                "'776543217', 'EL ROBLE', ?, 13)"),
                 {actividad, santiago, angeles});
    EXPECT_FALSE(complete());
    ASSERT_TRUE(layOut());
    EXPECT_TRUE(complete());

    // The rows already there keep id and text; the regions the office had keep their keys and
    // take the list's order.
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT COM_NOMBRE FROM ADM_COMUNA WHERE ID_COMUNA = ?"), {santiago}).toString(),
        QStringLiteral("SANTIAGO"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = 2021 AND COM_CODIGO = '13101'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = 2021 AND COM_NOMBRE LIKE "
                                   "'LOS %NGELES'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = 2021")), 346);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_ANIO = 2021 AND ACT_CODIGO = "
                                   "'477399'")),
              1);
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT ACT_DESCRIPCION FROM ADM_ACTIVIDAD WHERE ID_ACTIV = ?"), {actividad})
            .toString(),
        QStringLiteral("VENTA AL POR MENOR"));
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT REG_NOMBRE || '|' || REG_ORDEN FROM ADM_REGION WHERE ID_REGION = 13"))
            .toString(),
        QStringLiteral("13 Metropolitana|7"));
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT REG_NOMBRE || '|' || REG_ORDEN FROM ADM_REGION WHERE ID_REGION = 8"))
            .toString(),
        QStringLiteral("7 Maule|9"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_REGION")), 15);
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT ID_ACTIV || '|' || ID_COMUNA || '|' || ID_REGION || '|' || "
                                         "ID_COMUNA_POSTAL FROM ADM_NCONTRIB"))
                  .toString(),
              QStringLiteral("%1|%2|13|%3").arg(actividad).arg(santiago).arg(angeles));
    // The years it did not have are whole.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = 2020")), 346);
}

// The taxpayer types the rules test by id, and the usual others, in both type catalogues: the
// console offers them all; an office's own rows keep their ids and texts, and a database that lacks
// some of them is incomplete until they are laid out.
TEST_F(CountryCatalogues, TaxpayerTypesOfEveryKindInBothCataloguesKeepingWhatWasThere)
{
    // What the last release left: the sample taxpayer's type in both, the template's EIRL, and a
    // row of the office's own with its own text.
    for (const char* t : {"ADM_TIPO_CONTRIB", "ADM_TIPO_CONTRIB2021"})
        install.exec(QStringLiteral("INSERT INTO %1 (ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO, TC_PERSONA) VALUES "
                                    "(1, 'Sociedad de Responsabilidad Limitada', 1, 'J')")
                         .arg(QLatin1String(t)));
    install.exec(QStringLiteral("INSERT OR IGNORE INTO ADM_TIPO_CONTRIB (ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO, "
                                "TC_PERSONA) VALUES (6, 'Emp. Ind. Responsabilidad ltda. (EIRL)', 1, 'J')"));
    install.exec(QStringLiteral("INSERT INTO ADM_TIPO_CONTRIB2021 (ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO, "
                                "TC_PERSONA) VALUES (7, 'Persona natural de la oficina', 1, 'N')"));
    ASSERT_TRUE(layOut());
    EXPECT_TRUE(complete());

    const struct {
        int id;
        const char* persona;
    } usados[] = {{1, "J"}, {2, "J"}, {4, "J"}, {5, "J"}, {6, "J"}, {7, "N"}, {8, "N"}, {10, nullptr}};
    for (const char* t : {"ADM_TIPO_CONTRIB", "ADM_TIPO_CONTRIB2021"}) {
        for (const auto& u : usados) {
            SCOPED_TRACE(std::string(t) + " " + std::to_string(u.id));
            const QString sql =
                QStringLiteral("SELECT COUNT(*) || '|' || MAX(TC_PERSONA) || '|' || MAX(TC_ESTADO) FROM %1 WHERE "
                               "ID_TIPOCONTRIB = ?")
                    .arg(QLatin1String(t));
            const QStringList fila = install.scalar(sql, {u.id}).toString().split(QLatin1Char('|'));
            EXPECT_EQ(fila.value(0), QStringLiteral("1"));
            if (u.persona)
                EXPECT_EQ(fila.value(1), QLatin1String(u.persona));
            EXPECT_EQ(fila.value(2), QStringLiteral("1"));
        }
    }
    // Nothing renumbered, no text changed.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT TC_DESCRIPCION FROM ADM_TIPO_CONTRIB2021 WHERE ID_TIPOCONTRIB = 7"))
                  .toString(),
              QStringLiteral("Persona natural de la oficina"));
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT TC_DESCRIPCION FROM ADM_TIPO_CONTRIB WHERE ID_TIPOCONTRIB = 6"))
                  .toString(),
              QStringLiteral("Emp. Ind. Responsabilidad ltda. (EIRL)"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_TIPO_CONTRIB2021 WHERE TC_DESCRIPCION LIKE "
                                   "'Sociedad de Responsabilidad Limitada'")),
              1);

    // The console's choice from 2021 offers the companies and the persons, an SpA among them; the
    // persons' list holds 7, 8 and 10.
    ListTipoContrib consola;
    consola.TiposContrib(2021);
    QStringList textos;
    for (const auto& t : consola)
        textos << t->TC_DESCRIPCION;
    EXPECT_GE(textos.size(), 8);
    EXPECT_TRUE(textos.filter(QStringLiteral("SpA")).size() == 1) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.filter(QStringLiteral("Anónima")).size() >= 1);
    ListTipoContrib personas;
    personas.TiposContribXPersona(QStringLiteral("N"), 2021);
    QList<int> ids;
    for (const auto& t : personas)
        ids << t->ID_TIPOCONTRIB;
    for (int id : {7, 8, 10})
        EXPECT_TRUE(ids.contains(id)) << id;

    // A database missing one of them again is incomplete until the next layout gives it back.
    install.exec(QStringLiteral("DELETE FROM ADM_TIPO_CONTRIB2021 WHERE ID_TIPOCONTRIB = 8"));
    EXPECT_FALSE(complete());
    ASSERT_TRUE(layOut());
    EXPECT_TRUE(complete());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADM_TIPO_CONTRIB2021 WHERE ID_TIPOCONTRIB = 8")), 1);
}

} // namespace

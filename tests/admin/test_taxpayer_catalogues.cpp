// The yearly catalogues of the register: activities, communes, the two region lists, legal
// representatives with their links and setting, and the two taxpayer-type catalogues.
#include "admin/Actividad.h"
#include "admin/Comuna.h"
#include "admin/ListActividad.h"
#include "admin/ListComuna.h"
#include "admin/ListRegion.h"
#include "admin/ListRep_Legal.h"
#include "admin/ListTipoContrib.h"
#include "admin/Region.h"
#include "admin/Rep_Legal.h"
#include "admin/TipoContribuyente.h"
#include "tests/admin/TaxpayerTestRows.h"

namespace {

using Catalogues = vt::test::TaxpayerRegister;

TEST_F(Catalogues, Activities)
{
    // Returns the new row's key as a double, ready for ID_ACTIV and for the text key used with
    // Item.
    auto add = [&](const QVariant& code, int anio, const QVariant& desc) {
        install.exec(QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                                    "VALUES (?, ?, ?, 1)"),
                     {code, anio, desc});
        return static_cast<double>(install.lastId());
    };
    const double cultivo = add(QStringLiteral("011111"), 2021, QStringLiteral("Cultivo de trigo"));
    add(QStringLiteral("A1"), 2021, QStringLiteral("Asesoría contable"));
    add(QStringLiteral("011111"), 2020, QStringLiteral("Cultivo de trigo"));
    // An empty QVariant is bound as SQL NULL, which gives a row without a description.
    const double nula = add(QStringLiteral("Z9"), 2021, QVariant());

    Actividad a;
    a.ID_ACTIV = cultivo;
    ASSERT_TRUE(a.Traer());
    EXPECT_EQ(a.ACT_CODIGO, QStringLiteral("011111"));
    EXPECT_EQ(a.ACT_ANIO, 2021);
    Actividad n;
    n.ID_ACTIV = nula;
    ASSERT_TRUE(n.Traer());
    EXPECT_EQ(n.ACT_DESCRIPCION, QString());
    Actividad missing;
    missing.ID_ACTIV = 999;
    missing.ACT_CODIGO = QStringLiteral("keep");
    EXPECT_FALSE(missing.Traer());
    // A failed Traer leaves the fields as they were, so a caller has to look at the result and not
    // at the contents.
    EXPECT_EQ(missing.ACT_CODIGO, QStringLiteral("keep"));

    ListActividad year;
    year.ActividadesAnio(2021);
    // The 2020 copy of code 011111 is left out: the same code may stand once in each year.
    ASSERT_EQ(year.Count(), 3);
    // Null description first, then by description.
    EXPECT_EQ(year.Item(1)->ACT_CODIGO, QStringLiteral("Z9"));
    EXPECT_EQ(year.Item(2)->ACT_CODIGO, QStringLiteral("A1"));
    // Item also takes the row's key as text. The 'f' format with no decimals writes plain digits,
    // without the exponent a double could otherwise get.
    EXPECT_TRUE(year.Item(QString::number(cultivo, 'f', 0)));

    ListActividad search;
    // The two criteria belong to different rows. Joined by "and" they would find nothing and by
    // "or" two rows, so a count of 1 means that only one of them is applied.
    search.ActividadesBusq(2021, QStringLiteral("TRIGO"), QStringLiteral("A1"));
    EXPECT_EQ(search.Count(), 1);
    ListActividad byCode;
    // With no description the code is searched, and its case does not matter: a1 finds A1.
    byCode.ActividadesBusq(2021, QString(), QStringLiteral("a1"));
    EXPECT_EQ(byCode.Count(), 1);

    ListActividad codes;
    EXPECT_EQ(codes.ActividadPorCodigo(QStringLiteral("011111"), 2021), static_cast<int32_t>(cultivo));
    // An empty code gives 0, the same value a caller can take as "no activity".
    EXPECT_EQ(codes.ActividadPorCodigo(QString(), 2021), 0);

    Actividad nueva;
    nueva.ACT_CODIGO = QStringLiteral("B2");
    nueva.ACT_ANIO = 2022;
    EXPECT_TRUE(nueva.GuardarActividad());
    EXPECT_TRUE(nueva.Existe2019());
    // Elimna goes by the year alone: the object still holds code B2, yet the 2020 row it removes
    // has code 011111. The 2021 rows stay.
    nueva.ACT_ANIO = 2020;
    EXPECT_TRUE(nueva.Elimna());
    EXPECT_EQ(count(QStringLiteral("ADM_ACTIVIDAD"), QStringLiteral("ACT_ANIO = 2020")), 0);
    EXPECT_EQ(count(QStringLiteral("ADM_ACTIVIDAD"), QStringLiteral("ACT_ANIO = 2021")), 3);
    nueva.ACT_ANIO = 2019;
    // No row is left for 2019, and a delete that finds nothing answers false.
    EXPECT_FALSE(nueva.Elimna());
    Actividad sinCodigo;
    EXPECT_FALSE(sinCodigo.GuardarActividad());
    // The refusals above are reported only through the result; no message box is shown for them.
    EXPECT_TRUE(messages().isEmpty());

    // A Null code stops a fill; the second fill of one list stops at its first key.
    add(QVariant(), 2023, QStringLiteral("x"));
    ListActividad broken;
    broken.ActividadesAnio(2023);
    EXPECT_EQ(broken.Count(), 0);
    year.ActividadesAnio(2021);
    EXPECT_EQ(year.Count(), 3);
    // One message for each of the two stopped fills. The 2021 list keeps its three items because
    // the repeated key is refused before anything is replaced.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().last(), vt::admin::duplicateKeyText());
}

TEST_F(Catalogues, Communes)
{
    auto add = [&](int region, const QString& code, const QString& name, int anio, int estado = 1) {
        install.exec(QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {region, code, name, anio, estado});
        return static_cast<int>(install.lastId());
    };
    const int talca = add(8, QStringLiteral("07101"), QStringLiteral("Talca"), 2021);
    add(8, QStringLiteral("07102"), QStringLiteral("Constitución"), 2021);
    add(13, QStringLiteral("13101"), QStringLiteral("Santiago"), 2021);
    // The same code and name in another year, so that the look-ups below have to choose between
    // two rows.
    add(8, QStringLiteral("07101"), QStringLiteral("Talca"), 2020);
    // A commune key past 16 bits is read like any other.
    install.exec(
        QStringLiteral("INSERT INTO ADM_COMUNA (ID_COMUNA, ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                       "VALUES (40000, 13, '13999', 'Zapallar', 2021, 1)"));

    ListComuna all;
    all.ComunasAnio(2021);
    QStringList got;
    for (const auto& c : all)
        got << c->COM_NOMBRE;
    // The order is by name, not by code or key: Constitución comes before Santiago although Talca
    // was inserted first.
    EXPECT_EQ(got, (QStringList{QStringLiteral("Constitución"), QStringLiteral("Santiago"), QStringLiteral("Talca"),
                                QStringLiteral("Zapallar")}));
    ListComuna maule;
    // The optional second argument narrows the year to one region; here Santiago and Zapallar,
    // both of region 13, drop out.
    maule.ComunasAnio(2021, 8);
    EXPECT_EQ(maule.Count(), 2);
    ListComuna none;
    none.ComunasAnio(0);
    EXPECT_EQ(none.Count(), 0);
    // The look-up asks the database and not the items held: this list is empty and still finds the
    // key. 40000 would not fit a signed 16-bit integer, whose maximum is 32767.
    EXPECT_EQ(none.ComunaPorCodigo(QStringLiteral("13999"), 2021), 40000);

    Comuna byName;
    byName.COM_NOMBRE = QStringLiteral("talca");
    byName.COM_ANIO = 2020;
    // The name is matched whatever its case, and the year set beforehand does not choose the row:
    // 2020 goes in, the 2021 row comes back and its year overwrites the field.
    ASSERT_TRUE(byName.TraerpPorNombre());
    EXPECT_EQ(byName.ID_COMUNA, talca);
    EXPECT_EQ(byName.COM_ANIO, 2021);

    Comuna move;
    move.Com_Codigo = QStringLiteral("07101");
    move.COM_ANIO = 2021;
    move.COM_ESTADO = 1;
    move.ID_REGION = 99;
    // No ID_COMUNA is set, so the row is found by Com_Codigo and COM_ANIO. The count of 1 below
    // shows that the 2020 row with the same code keeps its region.
    EXPECT_TRUE(move.Modificar());
    EXPECT_EQ(count(QStringLiteral("ADM_COMUNA"), QStringLiteral("ID_REGION = 99")), 1);
    Comuna loaded;
    loaded.ID_COMUNA = talca;
    loaded.Com_Codigo = QStringLiteral("keep");
    ASSERT_TRUE(loaded.Traer());
    EXPECT_EQ(loaded.ID_REGION, 99);
    // Com_Codigo is the search value of Modificar and is not filled by Traer; set it by hand
    // before modifying a loaded commune.
    EXPECT_EQ(loaded.Com_Codigo, QStringLiteral("keep"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Catalogues, RegionsFollowTheProgramYear)
{
    install.exec(QStringLiteral("INSERT INTO ADM_REGION (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN) VALUES "
                                "(13, 'RM Santiago', 1, 13), (1, '1 Tarapacá', 1, 1)"));
    Region seed;
    // Copies the regions of ADM_REGION into ADM_REGION2019 under the given year. The third row
    // counted is 7 Maule, which is already in the table before the insert above.
    seed.InsertaRegion2019(2019);
    EXPECT_EQ(count(QStringLiteral("ADM_REGION2019"), QStringLiteral("ANIO = 2019")), 3);
    // The copy is made once: with rows already in ADM_REGION2019 a call for another year adds
    // nothing, and the total stays at 3.
    seed.InsertaRegion2019(2020);
    EXPECT_EQ(count(QStringLiteral("ADM_REGION2019")), 3);

    Region nuble;
    nuble.REG_NOMBRE = QStringLiteral("16 Ñuble");
    nuble.REG_ESTADO = 1;
    nuble.REG_ORDEN = 9;
    ASSERT_TRUE(nuble.Insertar(2019));
    // Insertar writes the generated key back into the object, so it can be used for look-ups
    // without loading the region again.
    EXPECT_EQ(nuble.ID_REGION,
              static_cast<int32_t>(
                  install.scalar(QStringLiteral("SELECT ID_REGION FROM ADM_REGION2019 WHERE REG_NOMBRE = '16 Ñuble'"))
                      .toInt()));

    // Regiones takes its year from gAnoPrograma, which this helper changes and does not restore.
    // Each call uses a new list, so no key is met twice.
    auto list = [&](int anio) {
        gAnoPrograma = static_cast<int16_t>(anio);
        ListRegion l;
        l.Regiones();
        QStringList out;
        for (const auto& r : l)
            out << r->REG_NOMBRE;
        return out;
    };
    EXPECT_EQ(list(2018),
              (QStringList{QStringLiteral("1 Tarapacá"), QStringLiteral("7 Maule"), QStringLiteral("RM Santiago")}));
    // The 2021 list is served by the rows stored under 2019. It follows REG_ORDEN and not the
    // text: sorted as text, "16 Ñuble" would come before "7 Maule".
    EXPECT_EQ(list(2021), (QStringList{QStringLiteral("1 Tarapacá"), QStringLiteral("7 Maule"),
                                       QStringLiteral("16 Ñuble"), QStringLiteral("RM Santiago")}));

    ListRegion codes;
    // Here the year argument chooses the table, whatever gAnoPrograma holds (2021 at this point).
    // Order 9 exists only in ADM_REGION2019, so 2018 gives 0.
    EXPECT_EQ(codes.RegionPorCodigo(9, 2019), nuble.ID_REGION);
    EXPECT_EQ(codes.RegionPorCodigo(9, 2018), 0);
    EXPECT_EQ(codes.RegionPorCodigo(13, 2018), 13);

    Region r;
    r.ID_REGION = nuble.ID_REGION;
    EXPECT_TRUE(r.Traer2019());
    EXPECT_EQ(r.REG_NOMBRE, QStringLiteral("16 Ñuble"));
    Region byName;
    byName.REG_NOMBRE = QStringLiteral("7 Maule");
    EXPECT_TRUE(byName.TraerPorDes());
    Region empty;
    EXPECT_FALSE(empty.TraerPorDes());
    // A region without a name is not inserted, just as it cannot be looked up by name.
    EXPECT_FALSE(empty.Insertar(2019));

    Region del;
    del.REG_ORDEN = 13;
    EXPECT_FALSE(del.EliminarRegion());
    EXPECT_EQ(count(QStringLiteral("ADM_REGION"), QStringLiteral("REG_ORDEN = 13")), 0);
    // The removal by REG_ORDEN touches ADM_REGION alone; the copy in ADM_REGION2019 stays and
    // still serves the later years.
    EXPECT_EQ(count(QStringLiteral("ADM_REGION2019"), QStringLiteral("REG_ORDEN = 13")), 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Catalogues, LegalRepresentativesAndTheirSetting)
{
    const int prod2 = install.programProductId();
    // The representative setting is written once for each of these products, so their number is
    // what the count after the first save has to match.
    const int total = static_cast<int>(
        count(QStringLiteral("ADM_PRODUCTO"), QStringLiteral("PROD_ANIO = 2021 AND PROD_CODIGO >= 1")));
    // With no products the comparison with total would hold even if nothing had been written.
    ASSERT_GT(total, 0);

    Rep_Legal first;
    first.ID_CONTRIB = 12;
    first.REP_RUT = QStringLiteral("11111111-1");
    first.REP_Nombre = QStringLiteral("Juan");
    first.REP_ESTADO = 1;
    // Without a key this is an insert: it stores the representative, gives ID_REP its key, links
    // it to taxpayer 12 and, as it is active, writes the setting.
    ASSERT_TRUE(first.Guardar());
    ASSERT_GT(first.ID_REP, 0);
    EXPECT_EQ(
        count(QStringLiteral("ADM_REP_CONTRIB"), QStringLiteral("ID_REP = ? AND ID_CONTRIB = 12"), {first.ID_REP}), 1);
    EXPECT_EQ(count(QStringLiteral("ADM_CONSTANTE_CONTRIB_PROD"),
                    QStringLiteral("ID_CONTRIB = 12 AND CONST_CP_NOMBRE = 'REPRESENTANTE' AND CONST_CP_VALOR = ? "
                                   "AND CONST_CP_TIPO = 'INTEGER'"),
                    {QString::number(first.ID_REP)}),
              total);

    Rep_Legal second;
    second.ID_CONTRIB = 12;
    second.REP_RUT = QStringLiteral("22222222-2");
    // State 0 is stored and linked like the other, but an inactive representative does not become
    // the setting of the taxpayer.
    second.REP_ESTADO = 0;
    ASSERT_TRUE(second.Guardar());
    EXPECT_EQ(count(QStringLiteral("ADM_CONSTANTE_CONTRIB_PROD"), QStringLiteral("CONST_CP_VALOR = ?"),
                    {QString::number(second.ID_REP)}),
              0);

    // An update keeps the stored RUT and adds no second link.
    first.REP_RUT = QStringLiteral("99999999-9");
    first.REP_Paterno = QStringLiteral("Pérez");
    // ID_REP is set by now, so this save is an update. The RUT typed over the object is replaced
    // by the stored one.
    ASSERT_TRUE(first.Guardar());
    EXPECT_EQ(first.REP_RUT, QStringLiteral("11111111-1"));
    EXPECT_EQ(count(QStringLiteral("ADM_REP_CONTRIB"), QStringLiteral("ID_REP = ?"), {first.ID_REP}), 1);

    Rep_Legal probe;
    EXPECT_TRUE(probe.Existe(12, first.ID_REP));
    // Both representatives are linked to taxpayer 12, so a link alone does not make Existe true.
    // The second one is inactive and has no setting.
    EXPECT_FALSE(probe.Existe(12, second.ID_REP));
    // The one counted is the first representative, the only active one of taxpayer 12, although
    // the key passed is that of the second. A key of 0 gives 0.
    EXPECT_EQ(probe.CuentaRLegalActivosAsignados(12, second.ID_REP), 1);
    EXPECT_EQ(probe.CuentaRLegalActivosAsignados(12, 0), 0);
    probe.REP_RUT = QStringLiteral("22222222-2");
    EXPECT_TRUE(probe.TraerXRUT());
    EXPECT_EQ(probe.ID_REP, second.ID_REP);

    ListRep_Legal byTaxpayer;
    EXPECT_FALSE(byTaxpayer.Rep_LegalesContrib(12));
    // The list holds the inactive representative too, unlike Existe. Item counts positions from 1.
    ASSERT_EQ(byTaxpayer.Count(), 2);
    EXPECT_EQ(byTaxpayer.Item(1)->ID_REP, first.ID_REP);

    // The last link of a representative takes it and its setting away.
    Rep_Legal other;
    other.ID_REP = first.ID_REP;
    other.ID_CONTRIB = 13;
    other.REP_ESTADO = 1;
    ASSERT_TRUE(other.Guardar());
    Rep_Legal del;
    // Removes the link with 12 and that taxpayer's setting. The representative itself stays
    // because 13 still uses it.
    EXPECT_TRUE(del.Eliminar(first.ID_REP, 12));
    EXPECT_EQ(count(QStringLiteral("ADM_REP_LEGAL"), QStringLiteral("ID_REP = ?"), {first.ID_REP}), 1);
    EXPECT_EQ(count(QStringLiteral("ADM_CONSTANTE_CONTRIB_PROD"),
                    QStringLiteral("ID_CONTRIB = 12 AND CONST_CP_VALOR = ?"), {QString::number(first.ID_REP)}),
              0);
    EXPECT_TRUE(del.Eliminar(first.ID_REP, 13));
    EXPECT_EQ(count(QStringLiteral("ADM_REP_LEGAL"), QStringLiteral("ID_REP = ?"), {first.ID_REP}), 0);
    // A key of 0 is refused, so an object that was not saved cannot start a deletion.
    EXPECT_FALSE(del.Eliminar(0, 13));
    EXPECT_GT(prod2, 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Catalogues, TaxpayerTypesByYearAndPerson)
{
    // Leaves only the rows inserted below, since the lists are compared whole.
    install.exec(QStringLiteral("DELETE FROM ADM_TIPO_CONTRIB"));
    install.exec(
        QStringLiteral("INSERT INTO ADM_TIPO_CONTRIB (ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO, TC_PERSONA) VALUES "
                       "(1, 'Persona natural', 1, 'N'), (2, 'Sociedad anónima', 1, 'J'), "
                       "(10, 'Sucesión', 1, 'J')"));
    install.exec(QStringLiteral(
        "INSERT INTO ADM_TIPO_CONTRIB2021 (ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO, TC_PERSONA) VALUES "
        "(1, 'Persona natural 2021', 1, 'N'), (3, 'SpA', 1, 'J'), (10, 'Sucesión 2021', 1, 'J'), "
        "(21, 'Empresario individual', 1, 'N')"));
    auto ids = [](const ListTipoContrib& l) {
        QList<int> out;
        for (const auto& t : l)
            out << t->ID_TIPOCONTRIB;
        return out;
    };
    // The year chooses the catalogue: 2020 reads ADM_TIPO_CONTRIB, 2021 and 2022 read
    // ADM_TIPO_CONTRIB2021. The order is by description, so 21 (Empresario individual) comes
    // before 1 (Persona natural 2021).
    struct Case {
        int anio;
        QList<int> expected;
    } all[] = {{2020, {1, 2, 10}}, {2021, {21, 1, 3, 10}}, {2022, {21, 1, 3, 10}}};
    for (const Case& k : all) {
        ListTipoContrib l;
        l.TiposContrib(static_cast<int16_t>(k.anio));
        EXPECT_EQ(ids(l), k.expected) << k.anio;
    }
    // Type 10 is stored as J and still comes for N as well. Type 21 is given for N in 2021 but not
    // in 2022, and a person of blanks applies no filter.
    struct PersonCase {
        const char* persona;
        int anio;
        QList<int> expected;
    } byPerson[] = {{"N", 2021, {21, 1, 10}}, {"N", 2022, {1, 10}}, {"J", 2021, {3, 10}}, {"  ", 2020, {1, 2, 10}}};
    for (const PersonCase& k : byPerson) {
        ListTipoContrib l;
        l.TiposContribXPersona(QString::fromLatin1(k.persona), static_cast<int16_t>(k.anio));
        EXPECT_EQ(ids(l), k.expected) << k.persona << " " << k.anio;
    }
    TipoContribuyente t;
    t.ID_TIPOCONTRIB = 21;
    // Traer reads ADM_TIPO_CONTRIB alone: type 21 is only in the 2021 catalogue and is not found,
    // while type 2 is only in the older one and is.
    EXPECT_FALSE(t.Traer());
    t.ID_TIPOCONTRIB = 2;
    EXPECT_TRUE(t.Traer());
    EXPECT_EQ(t.TC_DESCRIPCION, QStringLiteral("Sociedad anónima"));
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace

// The taxpayer entity over a real administration database: loading with the yearly relations
// of the program year, the existence tests, the two saves and the delete mark.
#include "admin/Contribuyente.h"
#include "tests/admin/TaxpayerTestRows.h"

#include "platform/msg/Messages.h"

namespace {

using Record = vt::test::TaxpayerRegister;

TEST_F(Record, TraerTakesRegimeAndTypeOfTheProgramYearNotTheRowsType)
{
    const int id = addTaxpayer(QStringLiteral("12345678-5"), QStringLiteral("ACME"),
                               {{QStringLiteral("ID_TIPOCONTRIB"), 4}, {QStringLiteral("ID_ACTIV"), 77}});
    regime(id, 3, 2020);
    regime(id, 5, 2021);
    type(id, 9, 2021);

    Contribuyente c;
    c.ID_CONTRIB = id;
    ASSERT_TRUE(c.Traer());
    EXPECT_EQ(c.NC_RUT, QStringLiteral("12345678-5"));
    EXPECT_DOUBLE_EQ(c.ID_ACTIV, 77);
    EXPECT_EQ(c.ID_TIPOREGIM, 5);
    EXPECT_EQ(c.ID_TIPOCONTRIB, 9);

    // Before 2021 the type is the row's; before 2018 the regime is not read at all.
    gAnoPrograma = 2020;
    Contribuyente d;
    d.ID_CONTRIB = id;
    ASSERT_TRUE(d.Traer());
    EXPECT_EQ(d.ID_TIPOCONTRIB, 4);
    EXPECT_EQ(d.ID_TIPOREGIM, 3);
    gAnoPrograma = 2017;
    Contribuyente e;
    e.ID_CONTRIB = id;
    e.ID_TIPOREGIM = 42;
    ASSERT_TRUE(e.Traer());
    EXPECT_EQ(e.ID_TIPOREGIM, 42);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Record, TraerOfAMissingRowKeepsTheRowFieldsButSetsTheYearlyOnes)
{
    Contribuyente c;
    c.ID_CONTRIB = 555;
    c.NC_RUT = QStringLiteral("antes");
    c.ID_TIPOREGIM = 7;
    c.ID_TIPOCONTRIB = 8;
    EXPECT_FALSE(c.Traer());
    EXPECT_EQ(c.NC_RUT, QStringLiteral("antes"));
    EXPECT_EQ(c.ID_TIPOREGIM, 0);
    EXPECT_EQ(c.ID_TIPOCONTRIB, 0);

    Contribuyente zero;
    zero.NC_RUT = QStringLiteral("x");
    EXPECT_FALSE(zero.Traer());
    EXPECT_EQ(zero.NC_RUT, QStringLiteral("x"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Record, TraerReadsNullPostalIdsAsZeroAndNullTextsAsEmpty)
{
    const int id = addTaxpayer(QStringLiteral("1-9"), QStringLiteral("NULOS"),
                               {{QStringLiteral("ID_REGION_POSTAL"), QVariant()},
                                {QStringLiteral("ID_COMUNA_POSTAL"), QVariant()},
                                {QStringLiteral("NC_CALLE"), QVariant()}});
    Contribuyente c;
    c.ID_CONTRIB = id;
    c.ID_REGION_POSTAL = 5;
    c.NC_CALLE = QStringLiteral("vieja");
    ASSERT_TRUE(c.Traer());
    EXPECT_EQ(c.ID_REGION_POSTAL, 0);
    EXPECT_EQ(c.ID_COMUNA_POSTAL, 0);
    EXPECT_EQ(c.NC_CALLE, QString());
}

TEST_F(Record, TraerOfANullCommuneFailsWithTheMessage)
{
    const int id =
        addTaxpayer(QStringLiteral("2-7"), QStringLiteral("SINCOMUNA"), {{QStringLiteral("ID_COMUNA"), QVariant()}});
    Contribuyente c;
    c.ID_CONTRIB = id;
    EXPECT_FALSE(c.Traer());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
}

TEST_F(Record, ExistenceTests)
{
    const int activo = addTaxpayer(QStringLiteral("11111111-1"), QStringLiteral("ACTIVO"));
    const int borrado =
        addTaxpayer(QStringLiteral("22222222-2"), QStringLiteral("BORRADO"), {{QStringLiteral("NC_ESTADO"), 2}});
    addTaxpayer(QStringLiteral("33333333-3"), QStringLiteral("RESERVADO"), {}, vt::admin::ReservedTaxpayerId);
    addTaxpayer(QStringLiteral("10000013-K"), QStringLiteral("CONK"));

    Contribuyente c;
    struct Case {
        const char* rut;
        int id;
        bool expected;
    } rutCases[] = {{"11111111-1", 0, true},  {"11111111-1", activo, false}, {"22222222-2", 0, false},
                    {"33333333-3", 0, false}, {"10000013-k", 0, true},       {"   ", 0, false}};
    for (const Case& k : rutCases)
        EXPECT_EQ(c.Existe(QString::fromLatin1(k.rut), k.id), k.expected) << k.rut << " " << k.id;

    EXPECT_TRUE(c.ExisteActivo(borrado));
    EXPECT_FALSE(c.ExisteActivo(vt::admin::ReservedTaxpayerId));
    EXPECT_FALSE(c.ExisteActivo(0));

    EXPECT_TRUE(c.ExisteNomCorto(QStringLiteral("  activo "), 0));
    EXPECT_FALSE(c.ExisteNomCorto(QStringLiteral("ACTIVO"), activo));
    EXPECT_TRUE(c.ExisteNomCorto(QStringLiteral("borrado"), 0));
    EXPECT_FALSE(c.ExisteNomCorto(QStringLiteral("RESERVADO"), 0));
    EXPECT_FALSE(c.ExisteNomCorto(QStringLiteral("  "), 0));
    EXPECT_TRUE(messages().isEmpty());
}

class RecordSave : public Record {
protected:
    Contribuyente nuevo(const QString& nomCorto, int estado = 1)
    {
        Contribuyente c;
        c.ID_TIPOCONTRIB = 3;
        c.ID_ACTIV = 12;
        c.ID_COMUNA = 4;
        c.ID_REGION = 5;
        c.NC_ESTADO = static_cast<int16_t>(estado);
        c.NC_RUT = QStringLiteral("12345678-5");
        c.NC_NOMCORTO = nomCorto;
        c.NC_PATERNO = QStringLiteral("O'Higgins \"el\" Libertador");
        c.ID_TIPOREGIM = 6;
        return c;
    }
};

TEST_F(RecordSave, GuardarOfANewTaxpayerCutsTheShortNameSavesTheRegimeAndReloads)
{
    Contribuyente c = nuevo(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    ASSERT_TRUE(c.Guardar());
    ASSERT_GT(c.ID_CONTRIB, 0);
    EXPECT_EQ(c.NC_NOMCORTO, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(c.NC_PATERNO, QStringLiteral("O'Higgins \"el\" Libertador"));
    EXPECT_EQ(count(QStringLiteral("ADM_REG_NCONTRIB"),
                    QStringLiteral("ID_CONTRIB = ? AND RN_ANIO = 2021 AND ID_TIPOREGIM = 6"), {c.ID_CONTRIB}),
              1);
    // In the 2021 edition the type comes from the yearly relation, which the save does not write.
    EXPECT_EQ(c.ID_TIPOCONTRIB, 0);

    Contribuyente r = nuevo(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    ASSERT_TRUE(r.GuardarRemplazar());
    EXPECT_EQ(r.NC_NOMCORTO, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT NC_NOMCORTO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {r.ID_CONTRIB})
            .toString(),
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(count(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_CONTRIB = ?"), {r.ID_CONTRIB}), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RecordSave, UpdatesWriteTheWholeShortNameAndLeaveTheStoredTypeIn2021)
{
    const int id = addTaxpayer(QStringLiteral("9-9"), QStringLiteral("X"), {{QStringLiteral("ID_TIPOCONTRIB"), 2}});
    Contribuyente c = nuevo(QStringLiteral("un nombre corto de mas de 25 letras"));
    c.ID_CONTRIB = id;
    ASSERT_TRUE(c.Guardar());
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT NC_NOMCORTO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {id}).toString(),
        QStringLiteral("UN NOMBRE CORTO DE MAS DE 25 LETRAS"));
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT ID_TIPOCONTRIB FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {id}).toInt(),
        2);

    gAnoPrograma = 2020;
    c.ID_TIPOCONTRIB = 3; // the reload above took the (missing) type of 2021
    ASSERT_TRUE(c.GuardarRemplazar());
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT ID_TIPOCONTRIB FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {id}).toInt(),
        2);
    ASSERT_TRUE(c.Guardar());
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT ID_TIPOCONTRIB FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {id}).toInt(),
        3);
}

TEST_F(RecordSave, KeysAbove16BitsAreReadBackAndReported)
{
    // A register whose counter has passed 32767: the new taxpayer must come back with its key.
    addTaxpayer(QStringLiteral("1-1"), QStringLiteral("ALTO"), {}, 40000);
    Contribuyente c = nuevo(QStringLiteral("NUEVO"));
    ASSERT_TRUE(c.Guardar());
    EXPECT_EQ(c.ID_CONTRIB, 40001);
    EXPECT_EQ(c.NC_NOMCORTO, QStringLiteral("NUEVO"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RecordSave, TheSingleAdministratorGetsTheTaxpayerOnce)
{
    install.addUser(QStringLiteral("reservado"), QString(), 1, 2, vt::admin::ReservedUserId);
    const int admin = install.addUser(QStringLiteral("jefe"), QString(), 1, 2);
    install.addUser(QStringLiteral("otro"), QString(), 1, 1);

    Contribuyente c = nuevo(QStringLiteral("ASIGNADO"));
    ASSERT_TRUE(c.Guardar());
    ASSERT_TRUE(c.Guardar());
    EXPECT_EQ(count(QStringLiteral("ADM_USUARIO_NCONTRIB")), 1);
    EXPECT_EQ(count(QStringLiteral("ADM_USUARIO_NCONTRIB"),
                    QStringLiteral("ID_USUARIO = ? AND ID_CONTRIB = ? AND ADM_ID_USUARIO = ?"),
                    {admin, c.ID_CONTRIB, admin}),
              1);

    // An inactive taxpayer is neither assigned nor given a regime.
    Contribuyente inactivo = nuevo(QStringLiteral("INACTIVO"), 0);
    ASSERT_TRUE(inactivo.Guardar());
    EXPECT_EQ(count(QStringLiteral("ADM_USUARIO_NCONTRIB"), QStringLiteral("ID_CONTRIB = ?"), {inactivo.ID_CONTRIB}),
              0);
    EXPECT_EQ(count(QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_CONTRIB = ?"), {inactivo.ID_CONTRIB}), 0);

    // With two administrators nobody is chosen.
    install.addUser(QStringLiteral("jefe2"), QString(), 1, 2);
    Contribuyente otro = nuevo(QStringLiteral("SINASIGNAR"));
    ASSERT_TRUE(otro.Guardar());
    EXPECT_EQ(count(QStringLiteral("ADM_USUARIO_NCONTRIB"), QStringLiteral("ID_CONTRIB = ?"), {otro.ID_CONTRIB}), 0);
}

TEST_F(RecordSave, EliminarMarksDeletedButNeverTheReservedTaxpayer)
{
    const int id = addTaxpayer(QStringLiteral("5-1"), QStringLiteral("BORRAR"));
    addTaxpayer(QStringLiteral("6-K"), QStringLiteral("RESERVADO"), {}, vt::admin::ReservedTaxpayerId);
    link(id, 1, 2021);
    Contribuyente c;
    EXPECT_TRUE(c.Eliminar(id));
    EXPECT_TRUE(c.Eliminar(vt::admin::ReservedTaxpayerId));
    EXPECT_TRUE(c.Eliminar(9999));
    EXPECT_FALSE(c.Eliminar(0));
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT NC_ESTADO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {id}).toInt(),
              2);
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT NC_ESTADO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"),
                          {vt::admin::ReservedTaxpayerId})
                  .toInt(),
              1);
    EXPECT_EQ(count(QStringLiteral("ADM_PROD_POR_NCONTRIB")), 1);
}

TEST_F(RecordSave, AFailingDatabaseIsReportedAndGivesFalse)
{
    install.exec(QStringLiteral("DROP TABLE ADM_NCONTRIB"));
    Contribuyente c = nuevo(QStringLiteral("X"));
    EXPECT_FALSE(c.Guardar());
    EXPECT_FALSE(c.Existe(QStringLiteral("1-9"), 0));
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
}

} // namespace

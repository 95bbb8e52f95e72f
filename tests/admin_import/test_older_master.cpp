// The import of the older generation's taxpayer master, users and rights from its dBASE tables:
// the rules of its fields, then whole runs with scripted answers to the overwrite question.

#include "admin/PasswordHash.h"
#include "admin_import/ImportLog.h"
#include "admin_import/OlderMaster.h"
#include "admin_import/Surrow.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dbf/Dbf.h"
#include "tests/books/QtPrinting.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <deque>
#include <sqlite3.h>

namespace vt::test {
namespace {

TEST(OlderMasterRules, FieldRules)
{
    // An eleven-digit number starting with 56 loses that prefix and splits into area 22 and
    // 1234567. With a leading 0 the area keeps it, "02", and the other eight digits are the
    // number. Seven digits have no area.
    const std::tuple<const char*, const char*, const char*> telefonos[] = {
        {"56221234567", "22", "1234567"}, {"0222345678", "02", "22345678"}, {"2345678", "", "2345678"}, {"", "", ""}};
    for (const auto& [texto, area, numero] : telefonos) {
        const auto t = vt::adminimport::divideTelefono(QString::fromLatin1(texto));
        EXPECT_EQ(t.area, QString::fromLatin1(area)) << texto;
        EXPECT_EQ(t.numero, QString::fromLatin1(numero)) << texto;
    }
    // The value less 200 is a set of five flags. 205 leaves 5, binary 00101, which picks the first
    // and third names; 231 leaves 31, which picks all five. 199 and 232 lie outside the range and
    // give nothing, as does a text that is no number.
    const std::pair<const char*, QStringList> regimenes[] = {
        {"205", {QStringLiteral("14BIS"), QStringLiteral("DL600")}},
        {"200", {}},
        {"232", {}},
        {"199", {}},
        {"231",
         {QStringLiteral("14BIS"), QStringLiteral("LEY"), QStringLiteral("DL600"), QStringLiteral("DL701"),
          QStringLiteral("DS341")}},
        {"x", {}}};
    for (const auto& [int2, esperado] : regimenes)
        EXPECT_EQ(vt::adminimport::regimenes(QString::fromLatin1(int2)), esperado) << int2;
    QString campo5(32, QLatin1Char('0'));
    // Positions count from 0. The run further down marks just 0 and 30 and gets products 6 and 8,
    // so position 16 is the one that gives 9. The order of the result is part of the check.
    campo5[0] = campo5[30] = campo5[16] = QLatin1Char('1');
    EXPECT_EQ(vt::adminimport::productosMarcados(campo5), (std::vector<int16_t>{8, 9, 6}));
    // With 31 characters the whole field is ignored, although position 0 is still marked.
    EXPECT_TRUE(vt::adminimport::productosMarcados(campo5.left(31)).empty());
    // Only the shape is changed: points go, and a hyphen is put before the last character if there
    // is none. The check digit is not verified, since 9 is kept here where 12345678 calls for 5.
    EXPECT_EQ(vt::adminimport::rutMaestro(QStringLiteral("12.345.678-9")), QStringLiteral("12345678-9"));
    EXPECT_EQ(vt::adminimport::rutMaestro(QStringLiteral("123456789")), QStringLiteral("12345678-9"));
    EXPECT_EQ(vt::adminimport::rutMaestro(QStringLiteral(" ")), QString());
}

// Answers the overwrite questions from a list; records them.
struct Respuestas : vt::adminimport::Pregunta {
    // The codes are those of the yes-to-all window: 0 no, 1 no to all, 2 yes, 3 yes to all.
    std::deque<int16_t> cola;
    QStringList preguntas;
    int16_t pregunta(const QString& mensaje) override
    {
        preguntas << mensaje;
        // With the list used up the answer is no, so a question the test did not plan for
        // overwrites nothing but still shows up in preguntas.
        const int16_t r = cola.empty() ? 0 : cola.front();
        if (!cola.empty())
            cola.pop_front();
        return r;
    }
};

using Row = std::map<QString, QString>;

class OlderMaster : public ::testing::Test {
protected:
    AdminInstall install;
    Respuestas respuestas;
    // Both are filled by the import: the closing message for the user and the name of the log
    // file, which run() needs to find it.
    QVariant mensaje, nombre;

    void table(const char* name, const QStringList& columns, const std::vector<Row>& rows)
    {
        const QString path = install.path(QStringLiteral("PAR/")) + QString::fromLatin1(name) + QStringLiteral(".dbf");
        // A table left by an earlier call is removed first, so the new one holds exactly the given
        // rows.
        QFile::remove(path);
        QList<dbf::FieldDef> fields;
        // All columns are text. CAMPO5 is wider because its flags take 32 characters, and a column
        // of 30 would not hold them; the import would then see a field too short and ignore it.
        for (const QString& c : columns)
            fields.append({c, 'C', static_cast<uint8_t>(c == QLatin1String("CAMPO5") ? 40 : 30), 0});
        ASSERT_EQ(dbf::Engine::createTable(path, fields), dbf::Status::Ok);
        auto& e = dbf::engine();
        ASSERT_GT(e.use(path, QString::fromLatin1(name), dbf::kModeExclusive), 0);
        for (const Row& r : rows) {
            // put() writes to the record just appended. Columns that a row does not name stay
            // blank, which is how the tests leave data out.
            e.appendBlank();
            for (const auto& [k, v] : r)
                e.put(k, v);
        }
        // The table was opened for exclusive use, so it must be written out and closed before
        // run() lets the import open the same file.
        e.commit();
        e.close();
    }

    // All the columns are created for every test, even when its rows fill just a few of them.
    void taxpayers(const std::vector<Row>& rows)
    {
        table("NCONTRIB",
              {QStringLiteral("RUTCONTR"), QStringLiteral("NOMCORTO"), QStringLiteral("PATERNO"),
               QStringLiteral("FONO"), QStringLiteral("COMUNA"), QStringLiteral("TIPOEMP"), QStringLiteral("CAMPO7"),
               QStringLiteral("CAMPO20"), QStringLiteral("INT2"), QStringLiteral("INT3"), QStringLiteral("INT4"),
               QStringLiteral("CAMPO5"), QStringLiteral("RUTREP"), QStringLiteral("NOMREPRE"),
               QStringLiteral("RUTREP1"), QStringLiteral("NOMREP1")},
              rows);
    }

    QStringList run()
    {
        Importar::Surrow_DATOS surrow(&respuestas);
        EXPECT_TRUE(surrow.Importar_BV2008(mensaje, nombre));
        // The log can be read only after the import, because the import chooses its name. A log
        // that cannot be read comes back as an empty list, so the comparisons on it fail.
        const auto log = vt::adminimport::leeLineas(install.path(QStringLiteral("LOGs/")) + nombre.toString());
        return log.value_or(QStringList{});
    }

    QVariant value(const QString& sql, const QVariantList& params = {}) { return install.scalar(sql, params); }
};

TEST_F(OlderMaster, TaxpayersUsersAndRights)
{
    install.exec(QStringLiteral("DELETE FROM ADM_USUARIO WHERE ID_TIPOUSR = 2"));
    // No table below names this user, yet the new taxpayer must end up linked to him. The users of
    // type 2 are deleted first, so none from the installation is left beside him.
    const int admin = install.addUser(QStringLiteral("jefe"), QStringLiteral("x"), 1, 2);
    // Three kinds of existing taxpayer: one stored with a leading zero, which must still match
    // 7.654.321-6, one stored in the same form the import uses, and one with state 0, which must
    // not count as existing.
    install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_ESTADO, NC_NOMCORTO) VALUES ('07654321-6', 1, "
                                "'Texto'), ('9876543-3', 1, 'Viejo'), ('5555555-5', 0, 'Borrado')"));
    QString campo5(32, QLatin1Char('0'));
    campo5[0] = campo5[30] = QLatin1Char('1');
    // The rows are not in RUT order, while the log expected below is, so the file order does not
    // decide which question comes first. The second row has no RUT: it is neither logged nor
    // counted, and the totals, 3 imported and 2 not, cover the other five of the six rows.
    taxpayers({
        {{QStringLiteral("RUTCONTR"), QStringLiteral("00.000.000-0")}},
        {{QStringLiteral("RUTCONTR"), QString()}, {QStringLiteral("NOMCORTO"), QStringLiteral("Sin RUT")}},
        {{QStringLiteral("RUTCONTR"), QStringLiteral("12.345.678-5")},
         {QStringLiteral("NOMCORTO"), QStringLiteral("Comercial Los Aromos Limitada X")},
         {QStringLiteral("PATERNO"), QStringLiteral("Pérez")},
         {QStringLiteral("FONO"), QStringLiteral("56221234567")},
         {QStringLiteral("COMUNA"), QStringLiteral("Atlantis")},
         {QStringLiteral("TIPOEMP"), QStringLiteral("A")},
         {QStringLiteral("INT2"), QStringLiteral("205")},
         {QStringLiteral("INT3"), QStringLiteral("x")},
         {QStringLiteral("INT4"), QStringLiteral("1")},
         {QStringLiteral("CAMPO5"), campo5},
         {QStringLiteral("RUTREP"), QStringLiteral("11.111.111-1")},
         {QStringLiteral("NOMREPRE"), QStringLiteral("Ana")},
         {QStringLiteral("RUTREP1"), QStringLiteral("22.222.222-2")},
         {QStringLiteral("NOMREP1"), QStringLiteral("Luis")}},
        {{QStringLiteral("RUTCONTR"), QStringLiteral("7.654.321-6")},
         {QStringLiteral("NOMCORTO"), QStringLiteral("Uno")}},
        {{QStringLiteral("RUTCONTR"), QStringLiteral("9.876.543-3")},
         {QStringLiteral("NOMCORTO"), QStringLiteral("Dos")},
         {QStringLiteral("CAMPO5"), campo5.left(31)},
         {QStringLiteral("RUTREP"), QStringLiteral("11.111.111-1")}},
        {{QStringLiteral("RUTCONTR"), QStringLiteral("5.555.555-5")},
         {QStringLiteral("NOMCORTO"), QStringLiteral("Tres")}},
    });
    // RUTCONTR holds two kinds of value in this table. "oclave" becomes the password of juan, in
    // upper case, while "12.345.678-5" links the user to that taxpayer. User names are matched
    // without regard to case, so "juan" and "JUAN" are one user. NADIE has a link but no password
    // row.
    table(
        "USUARIOS", {QStringLiteral("USUARIO"), QStringLiteral("RUTCONTR")},
        {{{QStringLiteral("USUARIO"), QStringLiteral("juan")}, {QStringLiteral("RUTCONTR"), QStringLiteral("oclave")}},
         {{QStringLiteral("USUARIO"), QStringLiteral("JUAN")},
          {QStringLiteral("RUTCONTR"), QStringLiteral("12.345.678-5")}},
         {{QStringLiteral("USUARIO"), QStringLiteral("INICIAL")}, {QStringLiteral("RUTCONTR"), QStringLiteral("OX")}},
         {{QStringLiteral("USUARIO"), QStringLiteral("NADIE")},
          {QStringLiteral("RUTCONTR"), QStringLiteral("12.345.678-5")}}});
    // Four columns are marked for JUAN, but a single right, for product 8, is expected from them.
    table("PROPUSUA",
          {QStringLiteral("USUARIO"), QStringLiteral("F29"), QStringLiteral("P01"), QStringLiteral("CER"),
           QStringLiteral("F22"), QStringLiteral("FUT")},
          {{{QStringLiteral("USUARIO"), QStringLiteral("JUAN")},
            {QStringLiteral("P01"), QStringLiteral("X")},
            {QStringLiteral("CER"), QStringLiteral("X")},
            {QStringLiteral("F22"), QStringLiteral("X")},
            {QStringLiteral("FUT"), QStringLiteral("X")}}});
    respuestas.cola = {0, 3}; // no for the first existing taxpayer, yes to all after it

    const QStringList log = run();
    // The whole log is compared, so both the wording and the order count. A taxpayer with unknown
    // data is still imported and its line lists what was missing, while the DEMO one and the one
    // answered with no are the 2 not imported.
    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("Contribuyente RUT:00000000-0 no pudo ser importado porque es un Contribuyente "
                                      "DEMO."),
                       QStringLiteral("Contribuyente RUT:12345678-5 fue importado, pero los siguientes datos no son "
                                      "validos o no fueron encontrados: Codigo Actividad (Sin código de Actividad), "
                                      "Comuna (Atlantis)."),
                       QStringLiteral("Contribuyente RUT:5555555-5 fue importado, pero los siguientes datos no son "
                                      "validos o no fueron encontrados: Codigo Actividad (Sin código de Actividad)."),
                       QStringLiteral("Contribuyente RUT:7654321-6 no pudo ser importado porque ya existe."),
                       QStringLiteral("Contribuyente RUT:9876543-3 fue importado, pero los siguientes datos no son "
                                      "validos o no fueron encontrados: Codigo Actividad (Sin código de Actividad)."),
                       QStringLiteral("Total de Contribuyentes Importados: 3"),
                       QStringLiteral("Total de Contribuyentes NO Importados: 2"),
                   }));
    // Only Uno and Dos raise a question. Tres does not, because its stored row has state 0. The
    // count is asserted before front() is read, which needs a list that is not empty.
    ASSERT_EQ(respuestas.preguntas.size(), 2);
    EXPECT_EQ(
        respuestas.preguntas.front(),
        QStringLiteral("El contribuyente Uno  RUT: 7654321-6  ya existe.\r\n ¿Desea sobreescribir la información?"));

    const QVariant aromos = value(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_RUT = '12345678-5'"));
    // Type A with a RUT below 50 million gives 7. The name is cut to 25 characters, the accent of
    // "Pérez" is gone and the phone is split into area and number. The unknown commune "Atlantis"
    // leaves commune and region at 0, which join as "00".
    EXPECT_EQ(
        value(QStringLiteral("SELECT Cat(ID_TIPOCONTRIB, '|', NC_NOMCORTO, '|', NC_PATERNO, '|', NC_CODAREA, '|', "
                             "NC_FONO, '|', ID_COMUNA, ID_REGION) FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"),
              {aromos})
            .toString(),
        QStringLiteral("7|Comercial Los Aromos Limi|Perez|22|1234567|00"));
    // Reads the settings stored under product 0 in the order they were inserted, so a change in
    // the order of writing also fails the comparison.
    const auto ajustes = [&](const QVariant& id) {
        QStringList out;
        db::Error err;
        auto rs = install.db().openRecordset(QStringLiteral("SELECT Cat(CONST_CP_NOMBRE, '=', CONST_CP_VALOR) FROM "
                                                            "ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND "
                                                            "ID_PROD = 0 ORDER BY rowid"),
                                             {id}, err);
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    };
    // The last two come from INT2: 205 stands for 14BIS and DL600, as in the field rules above.
    EXPECT_EQ(ajustes(aromos), (QStringList{QStringLiteral("FORMA_RENTA=2"), QStringLiteral("TRANSA_BOLSA=1"),
                                            QStringLiteral("14BIS=1"), QStringLiteral("DL600=1")}));
    // Lowest product 6, highest 8 and a count of 2 join as "682", the two positions marked in
    // campo5.
    EXPECT_EQ(value(QStringLiteral("SELECT Cat(Min(ID_PROD), Max(ID_PROD), Count(*)) FROM ADM_PROD_POR_NCONTRIB WHERE "
                                   "ID_CONTRIB = ? AND PPNC_ANIO = 2009"),
                    {aromos})
                  .toString(),
              QStringLiteral("682"));
    // One representative comes from RUTREP and the other from RUTREP1.
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM ADM_REP_CONTRIB WHERE ID_CONTRIB = ?"), {aromos}).toInt(), 2);
    // The exact list for product 0 above has no REPRESENTANTE, so these rows must be stored under
    // other products.
    EXPECT_GT(value(QStringLiteral("SELECT Count(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND "
                                   "CONST_CP_NOMBRE = 'REPRESENTANTE'"),
                    {aromos})
                  .toInt(),
              0);
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_CONTRIB = ? AND ID_USUARIO = ?"),
                    {aromos, admin})
                  .toInt(),
              1);
    // The taxpayer stored by a text import with leading zeros was found and kept; the other one
    // was overwritten (yes to all), without products or representatives (CAMPO5 too short).
    EXPECT_EQ(value(QStringLiteral("SELECT NC_NOMCORTO FROM ADM_NCONTRIB WHERE NC_RUT = '07654321-6'")).toString(),
              QStringLiteral("Texto"));
    // A count of 1 and the name "Dos" show that the old row was replaced and not left beside the
    // new one.
    EXPECT_EQ(value(QStringLiteral("SELECT Cat(Count(*), Max(NC_NOMCORTO)) FROM ADM_NCONTRIB WHERE NC_RUT = "
                                   "'9876543-3'"))
                  .toString(),
              QStringLiteral("1Dos"));
    // The row with state 0 stays and the import adds a new one, hence two rows with the same RUT.
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM ADM_NCONTRIB WHERE NC_RUT = '5555555-5'")).toInt(), 2);

    // Users: JUAN once, hashed; linked to Los Aromos; his one right; NADIE and INICIAL nothing.
    const QVariant juan = value(QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE USR_NOMBRE = 'JUAN'"));
    EXPECT_TRUE(vt::admin::passwordMatches(
        QStringLiteral("OCLAVE"),
        value(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO WHERE ID_USUARIO = ?"), {juan}).toString()));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ? AND ID_CONTRIB = ?"),
                    {juan, aromos})
                  .toInt(),
              1);
    // A count of 1 and product 8 join as "18".
    EXPECT_EQ(value(QStringLiteral("SELECT Cat(Count(*), Max(ID_PROD)) FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ?"),
                    {juan})
                  .toString(),
              QStringLiteral("18"));
    EXPECT_TRUE(mensaje.toString().startsWith(QStringLiteral("Para revisar aquellos Contribuyentes que no fueron "
                                                             "importados \rdebe revisar el archivo \"")));

    // A second run: no second user, link or right.
    respuestas.cola = {1};
    // The same tables are still in place and are read again. By now all four taxpayers with a
    // usable RUT exist, and the answer 1, no to all, settles them at the first question. The user
    // tables still name JUAN, so the counts below show that his rows are not added twice.
    run();
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM ADM_USUARIO WHERE USR_NOMBRE = 'JUAN'")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ?"), {juan}).toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ?"), {juan}).toInt(),
              1);
}

TEST_F(OlderMaster, AFailedOverwriteKeepsTheTaxpayer)
{
    install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_ESTADO, NC_NOMCORTO) VALUES ('9876543-3', 1, "
                                "'Viejo')"));
    // Must be read before the next insert, which would change the last id.
    const QVariant viejo = install.lastId();
    install.exec(
        QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, 8, 2009)"),
        {viejo});
    char* error = nullptr;
    // The trigger makes the insert of the replacement fail and nothing else: it fires just for the
    // name 'Nuevo', so the stored 'Viejo' is not affected. It relies on the overwrite adding a new
    // row, since an update would not fire it.
    ASSERT_EQ(sqlite3_exec(static_cast<sqlite3*>(install.db().nativeHandle()),
                           "CREATE TRIGGER falla BEFORE INSERT ON ADM_NCONTRIB WHEN NEW.NC_NOMCORTO = 'Nuevo' BEGIN "
                           "SELECT RAISE(ABORT, 'forzado'); END",
                           nullptr, nullptr, &error),
              SQLITE_OK);
    taxpayers({{{QStringLiteral("RUTCONTR"), QStringLiteral("9.876.543-3")},
                {QStringLiteral("NOMCORTO"), QStringLiteral("Nuevo")}}});
    // The users and rights tables exist but have no rows, so the one taxpayer is all this run has
    // to import.
    table("USUARIOS", {QStringLiteral("USUARIO"), QStringLiteral("RUTCONTR")}, {});
    table("PROPUSUA", {QStringLiteral("USUARIO"), QStringLiteral("F29")}, {});
    // Yes for this taxpayer, so the import does try the overwrite.
    respuestas.cola = {2};
    const QStringList log = run();
    // front() and back() need a list that is not empty, so the test stops here if there is no log.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.front().startsWith(QStringLiteral("Contribuyente RUT:9876543-3 no pudo ser importado. Error(")));
    // The row is looked up by its old id, not by RUT. Whatever the overwrite had removed before
    // the failed insert must therefore be undone; adding the taxpayer again under a new id would
    // not pass.
    EXPECT_EQ(value(QStringLiteral("SELECT NC_NOMCORTO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {viejo}).toString(),
              QStringLiteral("Viejo"));
    // The product row must survive too, so the undo has to cover the tables that hang from the
    // taxpayer and not just ADM_NCONTRIB.
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ?"), {viejo}).toInt(),
              1);
    // The failed overwrite counts as not imported, and this total is the last line of the log.
    EXPECT_EQ(log.back(), QStringLiteral("Total de Contribuyentes NO Importados: 1"));
}

} // namespace
} // namespace vt::test

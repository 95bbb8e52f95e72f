// Taxpayers (with representatives and products) and users (with products) imported from text
// files: the rows written, the log line of every source line, and the taxpayer or user the
// following lines attach to.

#include "admin/PasswordHash.h"
#include "admin_import/ImportLog.h"
#include "admin_import/Surrow.h"
#include "platform/text/Cp1252.h"
#include "tests/books/QtPrinting.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

#include <QDir>

namespace vt::test {
namespace {

// Each import test writes source lines to a text file inside its own installation, runs the
// taxpayer or user import over it, and compares the log read back from disk with the expected
// lines. Queries on the tables then show which rows the import wrote, left alone or refused to
// write. The order of the source lines is part of each case, because a product or representative
// line depends on the lines before it. The import's message and log name stay in the fixture until
// the next import replaces them.
int ListProductoId(AdminInstall& install, int codigo, int anio)
{
    // ORDER BY makes the choice repeatable: if several products share the code and year, the
    // lowest ID_PROD is taken.
    QVariant id =
        install.scalar(QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_CODIGO = ? AND PROD_ANIO = "
                                      "? ORDER BY ID_PROD"),
                       {codigo, anio});
    return id.isNull() ? install.addProduct(codigo, anio) : id.toInt();
}

// GoogleTest builds a new fixture object for each test, so rows, logs and the two result variants
// do not carry over from one test to another.
class TextImport : public ::testing::Test {
protected:
    AdminInstall install;
    // The import fills both as output arguments. importa needs nombre to find the log, and the
    // tests check the two after it returns.
    QVariant mensaje, nombre;

    // Runs the import over the lines (Windows code page, CR LF) and answers the log's lines.
    QStringList importa(const QStringList& lineas, bool usuarios = false)
    {
        // Every call reuses this path, so Truncate matters: without it, a shorter second file
        // could keep the tail of the first.
        const QString fuente = install.path(QStringLiteral("contribuyentes.txt"));
        QFile f(fuente);
        // The checks in this helper are EXPECT, not ASSERT, because a fatal GoogleTest assertion
        // can only be used in a function returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The last line gets its CR LF too, and an empty list leaves a file of zero bytes, which
        // is the no-data case.
        for (const QString& l : lineas)
            f.write(vt::text::toCp1252(l) + QByteArrayLiteral("\r\n"));
        // QFile buffers its writes. The import opens the file by its path, so the bytes must be
        // flushed by this close before it starts.
        f.close();
        Importar::Surrow_DATOS surrow;
        // A null result is expected even when lines are refused or the file is empty; those
        // outcomes are reported in the log instead.
        EXPECT_TRUE((usuarios ? surrow.Importar_Usuarios(fuente, mensaje, nombre)
                              : surrow.Importar_Contrib(fuente, mensaje, nombre))
                        .isNull());
        const std::optional<QStringList> log =
            vt::adminimport::leeLineas(install.path(QStringLiteral("LOGs/")) + nombre.toString());
        EXPECT_TRUE(log.has_value());
        // An unreadable log becomes an empty list, so the caller's comparison fails normally
        // instead of reading an empty optional.
        return log.value_or(QStringList{});
    }

    // Builds a 22-field line in which only the RUT, short name, paternal surname and accountant's
    // RUT vary. The defaults pass the import's checks, so a test spoils one field to get one
    // particular refusal.
    static QString taxpayer(const char* rut, const char* corto = "Corto", const char* paterno = "Paterno",
                            const char* contador = "")
    {
        // Fields two to five hold 1, 2, 3 and 4, all different, so a column filled from the wrong
        // field shows up when the row is checked.
        QStringList c{QStringLiteral("C"),
                      QStringLiteral("1"),
                      QStringLiteral("2"),
                      QStringLiteral("3"),
                      QStringLiteral("4"),
                      QString::fromLatin1(rut),
                      QString::fromLatin1(corto),
                      QStringLiteral("Nombres"),
                      QString::fromLatin1(paterno),
                      QStringLiteral("Materno"),
                      QStringLiteral("Los Aromos, casa 2 con un nombre de calle muy largo"),
                      QStringLiteral("12"),
                      QString(),
                      QStringLiteral("22334455"),
                      QString(),
                      QStringLiteral("Comercio"),
                      QStringLiteral("Santiago"),
                      QStringLiteral("Fantasia"),
                      QString::fromLatin1(contador),
                      QString(),
                      QString(),
                      QString()};
        // The join keeps the trailing empty fields as separators: 22 fields always give 21
        // semicolons.
        return c.join(u';');
    }
};

TEST_F(TextImport, LinesRowsAndLog)
{
    // With these users gone, jefe is the only administrator, which the link check further down
    // relies on: with two administrators no link is made.
    install.exec(QStringLiteral("DELETE FROM ADM_USUARIO WHERE ID_TIPOUSR = 2"));
    const int admin = install.addUser(QStringLiteral("jefe"), QStringLiteral("x"), 1, 2);
    install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_ESTADO, NC_NOMCORTO) VALUES ('7654321-6', 2, "
                                "'Antiguo')"));
    const int antiguo = install.lastId();
    // The year is read from the installation, so the product check does not depend on a fixed
    // year.
    const QString anio =
        install.scalar(QStringLiteral("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 1")).toString();

    const QStringList log = importa({
        taxpayer("12.345.678-5"),
        QStringLiteral("R;11.111.111-1;Ana;Soto;Rojas"),
        QStringLiteral("R;11111111-1;Otra;X;Y"),
        QStringLiteral("P;1;6;1"),
        QString(),
        QStringLiteral("   "),
        QStringLiteral("C;x;2;3;4;1-9"),
        QStringLiteral("P;2"),
        taxpayer("123456785"),
        taxpayer("7.654.321-6"),
        QStringLiteral("P;3"),
        taxpayer("1-9", "", "Paterno"),
        taxpayer("1-8"),
        taxpayer("22.222.222-2", "Corto", "Paterno", "1-8"),
        QStringLiteral("c;1"),
        QStringLiteral("R;1-9;Sin Contribuyente;;"),
    });
    const QString prefijoRut = QStringLiteral(": El RUT del Contribuyente (");
    // The log quotes a refused RUT as it was written, dots included. Each product result ends in a
    // space, hence the trailing one. The total counts blank and refused lines as well, so 16
    // source lines give 17 log lines.
    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("LINEA 1: OK !!. Contribuyente Ingresado Correctamente."),
                       QStringLiteral("LINEA 2: OK !!. Representante Ingresado y Asociado Correctamente."),
                       QStringLiteral("LINEA 3: OK !!. Este Representante ya se encontraba asociado."),
                       QStringLiteral("LINEA 4: Productos: 1(OK.!! Asociado.) 6(No Existe.) 1(Ya Existe Asociación.) "),
                       QStringLiteral("LINEA 5: Sin Información."),
                       QStringLiteral("LINEA 6: Sin Información."),
                       QStringLiteral("LINEA 7: El formato de la línea no es válido."),
                       QStringLiteral("LINEA 8: Los Productos no pueden ser ingresados si no los antecede en las "
                                      "líneas anteriores algún contribuyente válido."),
                       QStringLiteral("LINEA 9: El RUT del Contribuyente Ya Existe (\"123456785\")."),
                       QStringLiteral("LINEA 10: Ya existe un Contribuyente con este RUT (\"7.654.321-6\")."),
                       QStringLiteral("LINEA 11: Productos: 3(OK.!! Asociado.) "),
                       QStringLiteral("LINEA 12: En esta línea debe ir al menos el RUT, Nombre Corto y Apellido "
                                      "Paterno (si es Persona Natural) o Razón Social (si es Persona Jurídica) del "
                                      "Contribuyente."),
                       QStringLiteral("LINEA 13") + prefijoRut + QStringLiteral("\"1-8\") no es válido."),
                       QStringLiteral("LINEA 14: El RUT del Contador (\"1-8\") no es válido."),
                       QStringLiteral("LINEA 15: El formato de la línea no es válido."),
                       QStringLiteral("LINEA 16: El Representante no puede ser ingresado si no lo antecede en las "
                                      "líneas anteriores un contribuyente válido."),
                       QStringLiteral("Número total de registros procesados: 16."),
                   }));

    const int nuevo =
        install.scalar(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_RUT = '12345678-5'")).toInt();
    // The address comma is stored as a full stop. Nothing follows the last bar because the blank
    // accountant's RUT is stored as an empty string; a null would read as the word null.
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT Cat(ID_TIPOCONTRIB, ID_REGION, '|', NC_ESTADO, '|', NC_CALLE, '|', "
                                         "Nz(NC_RUTCONT, 'null')) FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"),
                          {nuevo})
                  .toString(),
              QStringLiteral("14|1|Los Aromos. casa 2 con un nombre de calle muy largo|"));
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT Count(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ? AND "
                                         "ID_CONTRIB = ? AND ADM_ID_USUARIO = ?"),
                          {admin, nuevo, admin})
                  .toInt(),
              1);
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT Cat(REP_NOMBRE, REP_PATERNO) FROM ADM_REP_LEGAL WHERE REP_RUT = "
                                         "'11111111-1'"))
                  .toString(),
              QStringLiteral("AnaSoto"));
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT Count(*) FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ? AND "
                                         "PPNC_ANIO = ?"),
                          {nuevo, anio})
                  .toInt(),
              1);
    // The file gives product code 3, while the association stores that product's ID_PROD, 8.
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT ID_PROD FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ?"), {antiguo})
            .toInt(),
        8);
    // This taxpayer's own RUT is valid, but the accountant's is not, and that refuses the whole
    // line before any row is written.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT Count(*) FROM ADM_NCONTRIB WHERE NC_RUT = '22222222-2'")).toInt(),
              0);
    EXPECT_TRUE(nombre.toString().startsWith(QStringLiteral("Import_Contr_")));
    EXPECT_TRUE(mensaje.toString().startsWith(QStringLiteral("El proceso de importación ha finalizado.\r\r")));
    EXPECT_TRUE(mensaje.toString().endsWith(nombre.toString() + QLatin1Char('"')));
}

TEST_F(TextImport, EmptyFileAndNoAdministratorLink)
{
    // An empty file logs this line alone, without the total of processed records.
    EXPECT_EQ(importa({}), QStringList{QStringLiteral("¡¡¡ EL FORMATO DEL ARCHIVO NO ES VALIDO. (SIN DATOS) !!!")});
    // Two administrators: an imported taxpayer is linked to neither.
    install.addUser(QStringLiteral("jefe1"), QStringLiteral("x"), 1, 2);
    install.addUser(QStringLiteral("jefe2"), QStringLiteral("x"), 1, 2);
    // Counted after both users are added and compared with the count after the import, so links
    // already present do not matter.
    const qlonglong antes = install.scalar(QStringLiteral("SELECT Count(*) FROM ADM_USUARIO_NCONTRIB")).toLongLong();
    importa({taxpayer("12.345.678-5")});
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT Count(*) FROM ADM_USUARIO_NCONTRIB")).toLongLong(), antes);
}

TEST_F(TextImport, Users)
{
    // The year is fixed at 2021 to match the product looked up below. The row is deleted first so
    // that identifier 1 is not inserted twice.
    install.exec(QStringLiteral("DELETE FROM ADM_CONSTANTE WHERE ID_CONST = 1"));
    install.exec(QStringLiteral("INSERT INTO ADM_CONSTANTE (ID_CONST, CONST_VALOR) VALUES (1, '2021')"));
    install.addUser(QStringLiteral("Existente"), QStringLiteral("x"));
    // Read before the product lookup, which may insert a row of its own and change the last
    // identifier.
    const int existente = install.lastId();
    const int producto = ListProductoId(install, 2, 2021);
    const QStringList log = importa(
        {
            QStringLiteral("U;2;12.345.678-5;Ana;Soto;Rojas;ana;cla,ve;ana@oficina.cl"),
            QStringLiteral("P;2;77"),
            QStringLiteral("U;3;;Luis;;;luis;clave;"),
            QStringLiteral("U;1;1-8;Malo;;;malo;clave;"),
            QStringLiteral("P;2"),
            QStringLiteral("U;1;;Otro;;;EXISTENTE;clave;"),
            QStringLiteral("P;2"),
            QString(),
            QStringLiteral("U;1;;Corto;;;corto;clave"),
            QStringLiteral("u;1;;x;;;x;x;"),
            QStringLiteral("U;1;;;;;vacio;clave;"),
            QStringLiteral("P;2"),
        },
        true);
    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("LINEA 1: OK !!. Usuario Ingresado Correctamente."),
                       QStringLiteral("LINEA 2: Productos: 2(OK.!! Asociado.) 77(Sin Asociar.) "),
                       QStringLiteral("LINEA 3: OK !!. Usuario Ingresado Correctamente."),
                       QStringLiteral("LINEA 4: Rut (\"1-8\") del Usuario no es Válido."),
                       QStringLiteral("LINEA 5: Los Productos no pueden ser ingresados si no los antecede en las "
                                      "líneas anteriores algún usuario válido."),
                       QStringLiteral("LINEA 6: Ya existe un Usuario con este LOGIN (\"EXISTENTE\")."),
                       QStringLiteral("LINEA 7: Productos: 2(OK.!! Asociado.) "),
                       QStringLiteral("LINEA 8: Sin Información."),
                       QStringLiteral("LINEA 9: El formato de la línea no es válido."),
                       QStringLiteral("LINEA 10: El formato de la línea no es válido."),
                       QStringLiteral("LINEA 11: Una línea de usuario debe tener por lo menos el Tipo, Nombre, "
                                      "Login y Clave."),
                       QStringLiteral("LINEA 12: Los Productos no pueden ser ingresados si no los antecede en las "
                                      "líneas anteriores algún usuario válido."),
                       QStringLiteral("Número total de registros procesados: 12."),
                   }));
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT Cat(ID_TIPOUSR, '|', USR_RUT, '|', USR_CORREO) FROM ADM_USUARIO "
                                         "WHERE USR_LOGIN = 'ana'"))
                  .toString(),
              QStringLiteral("2|12345678-5|ana@oficina.cl"));
    // Type 3 in the source is stored as 1, while ana's type 2 is kept. A blank RUT is accepted and
    // stored blank.
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT Cat(ID_TIPOUSR, '|', USR_RUT) FROM ADM_USUARIO WHERE USR_LOGIN = "
                                         "'luis'"))
                  .toString(),
              QStringLiteral("1|"));
    // The password is kept as written, comma included, and only as its hash.
    const QString clave =
        install.scalar(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO WHERE USR_LOGIN = 'ana'")).toString();
    // Commas in a taxpayer's address are replaced, but a password must escape that: a hash of
    // cla.ve would not match what the user types.
    EXPECT_TRUE(vt::admin::passwordMatches(QStringLiteral("cla,ve"), clave));
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QStringLiteral("cla,ve")));
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT Count(*) FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ? AND "
                                         "ID_PROD = ?"),
                          {existente, producto})
                  .toInt(),
              1);
    EXPECT_TRUE(nombre.toString().startsWith(QStringLiteral("Import_Usuarios_")));
}

TEST(ImportLogName, Stamp)
{
    // The day comes first and the hour has no leading zero, while minutes and seconds do: 9:05:07
    // gives 90507. Sorting these stamps as text therefore does not put them in time order.
    EXPECT_EQ(vt::adminimport::marcaTiempo(QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7))),
              QStringLiteral("18122026_90507"));
}

} // namespace
} // namespace vt::test

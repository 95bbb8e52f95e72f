// The certificates product's database of a taxpayer (copy, opening, upgrade, row services), its
// RUT rule and rows, and the transfer of the income year's wages and fees into it.

#include "admin/Contribuyente.h"
#include "admin/Producto.h"
#include "admin/ValorPeriodo.h"
#include "books/store/BooksLayout.h"
#include "exchange/transfers/CertificatesDb.h"
#include "exchange/transfers/CertificatesTransfer.h"
#include "exchange/transfers/internal/CertificateRows.h"
#include "session/CertificatesState.h"
#include "session/Parameters.h"
#include "session/UserSession.h"
#include "tests/exchange/InjectionFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// The fixture puts a template in NEW and leaves the taxpayer without a certificates database, so
// the first AbreBaseCertificados has to copy it. The helpers below read and write the taxpayer's
// copy through connections of their own, and the tests close the product's connection before
// checking results.
class Certificates : public InjectionFixture {
protected:
    QString base, plantilla;

    void SetUp() override
    {
        InjectionFixture::SetUp();
        base = folder + QStringLiteral("/Kovr2016.mdb");
        plantilla = install.path(QStringLiteral("NEW/Kovr2016.mdb"));
        vt::db::Error err;
        // A template that is already at this path is removed, so the tests start from a layout of
        // known version 3.
        QFile::remove(plantilla);
        ASSERT_TRUE(vt::exchange::creaBaseCertificados(plantilla, QStringLiteral("3"), err))
            << describe(err).toStdString();
    }
    // Both closings also cover a test that stopped at a failed ASSERT with a database still open.
    void TearDown() override
    {
        CierraBaseCertificados();
        CierraLibrosTraspaso();
    }

    // A connection of the test's own to the taxpayer's certificates database.
    QVariant cert(const QString& sql)
    {
        // The connection lasts for one call, so the value comes from the file and nothing keeps
        // the database open when a test goes on to remove or reopen it.
        vt::db::Database db = open(base);
        vt::db::Error err;
        const QVariant v = db.scalar(sql, err);
        EXPECT_TRUE(err.ok()) << describe(err).toStdString() << " " << sql.toStdString();
        return v;
    }
    void certExec(const QString& sql)
    {
        vt::db::Database db = open(base);
        vt::db::Error err;
        EXPECT_TRUE(db.execute(sql, err)) << describe(err).toStdString() << " " << sql.toStdString();
    }
    QStringList columns(const QString& table)
    {
        vt::db::Database db = open(base);
        vt::db::Error err;
        // The names are in the order of the table, so comparing two of these lists shows an added,
        // lost or moved column.
        QStringList out;
        for (const auto& c : db.columns(table, err))
            out << c.name;
        return out;
    }
};

TEST_F(Certificates, OpeningCopiesTheTemplateOnceAndLoadsTheSettings)
{
    ASSERT_TRUE(AbreBaseCertificados());
    EXPECT_EQ(gRutaBaseCert, vt::session::taxpayerFolder() + QStringLiteral("Kovr2016.mdb"));
    CierraBaseCertificados();
    EXPECT_TRUE(gRutaBaseCert.isEmpty());
    EXPECT_EQ(cert(QStringLiteral("SELECT Cat(Valor, '|', Descripcion) FROM Parametros WHERE Nombre = 'RENTA'")),
              QStringLiteral("No|Indica que NO ha declarado Rentas Accesorias"));
    EXPECT_EQ(cert(QStringLiteral("SELECT Valor FROM Parametros WHERE Nombre = 'db_version'")), QStringLiteral("3"));

    // The second opening finds the copy: RENTA is not written again; the RUT setting is checked.
    certExec(QStringLiteral("UPDATE Parametros SET Valor = 'Si' WHERE Nombre = 'RENTA'"));
    // The check digit of 12.345.678 is 5, so the RUT stored here with a 4 is wrong and must be
    // loaded as empty. DATOS is stored as text and comes back as the number 3; ORDEN has no row
    // and comes back as 0.
    certExec(QStringLiteral("INSERT INTO Parametros (Nombre, Valor) VALUES ('RUT', '12.345.678-4'), "
                            "('DATOS', '3')"));
    ASSERT_TRUE(AbreBaseCertificados());
    EXPECT_EQ(ParametrosCertificados.RENTA, QStringLiteral("Si"));
    EXPECT_TRUE(ParametrosCertificados.RUT.isEmpty());
    EXPECT_EQ(ParametrosCertificados.DATOS, 3);
    EXPECT_EQ(ParametrosCertificados.ORDEN, 0);
}

TEST_F(Certificates, OpeningFailures)
{
    // No template: the copy message, False, no path.
    QFile::remove(plantilla);
    EXPECT_FALSE(AbreBaseCertificados());
    EXPECT_TRUE(gRutaBaseCert.isEmpty());
    EXPECT_TRUE(install.messages().boxTexts().front().startsWith(
        QStringLiteral("No fué posible copiar la base de datos de Certificados al RUT actual.\n\n")));

    // A setting that is no number, or a layout version that is none: the general error, closed.
    for (const char* sql : {"INSERT INTO Parametros (Nombre, Valor) VALUES ('ORDEN', 'abc')",
                            "UPDATE Parametros SET Valor = 'x' WHERE Nombre = 'db_version'"}) {
        SCOPED_TRACE(sql);
        QFile::remove(base);
        vt::db::Error err;
        // The database is created directly at the taxpayer's path, since the template was removed
        // above. Opening finds it there, skips the copy and gets as far as reading the altered
        // setting.
        ASSERT_TRUE(vt::exchange::creaBaseCertificados(base, QStringLiteral("3"), err));
        certExec(QString::fromLatin1(sql));
        install.messages().clear();
        EXPECT_FALSE(AbreBaseCertificados());
        EXPECT_EQ(install.messages().boxTexts(),
                  QStringList{QStringLiteral(
                      "Se ha producido un grave error. Reinicie su equipo y ejecute nuevamente la aplicación")});
        // After a failure neither the pointer nor the path may keep a value, or later code would
        // take the database for open.
        EXPECT_EQ(gDbCert, nullptr);
        EXPECT_TRUE(gRutaBaseCert.isEmpty());
    }
}

TEST_F(Certificates, UpgradeFromEveryVersionAndTwice)
{
    struct Case {
        const char* version;
        bool tipoFondo;       // F1817.cTIPOFONDO after the upgrade
        const char* cotizTot; // SUELDO.ndCotizTot of a row with Cotiz 500
        bool sinClave;        // F1822's key dropped
    };
    // A database of version 0 ends up without cTIPOFONDO and with ndCotizTot unfilled, while
    // versions 1 and 2 get the column and the total 500 taken from Cotiz. In the three cases the
    // key of F1822 goes away.
    const Case cases[] = {{"0", false, "", true}, {"1", true, "500", true}, {"2", true, "500", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        QFile::remove(base);
        vt::db::Error err;
        ASSERT_TRUE(vt::exchange::creaBaseCertificados(base, QString::fromLatin1(c.version), err));
        certExec(QStringLiteral("INSERT INTO SUELDO (RUT, MES, Cotiz) VALUES ('1', 1, 500)"));
        // This row has two uses: it must survive the upgrade, and its RUT and month are repeated
        // further down to find out whether the key is gone.
        certExec(QStringLiteral("INSERT INTO F1822 (RUT, MES, MONTO) VALUES ('1', 1, 10)"));
        ASSERT_TRUE(AbreBaseCertificados());
        CierraBaseCertificados();
        const QStringList despues = columns(QStringLiteral("SUELDO"));
        // The second opening finds version 3 and must change nothing; a step applied twice would
        // alter the column list saved just before.
        ASSERT_TRUE(AbreBaseCertificados());
        CierraBaseCertificados();
        EXPECT_EQ(columns(QStringLiteral("SUELDO")), despues);
        EXPECT_EQ(cert(QStringLiteral("SELECT Valor FROM Parametros WHERE Nombre = 'db_version'")),
                  QStringLiteral("3"));
        EXPECT_EQ(columns(QStringLiteral("F1817")).contains(QStringLiteral("cTIPOFONDO")), c.tipoFondo);
        // Nz turns a null into empty text, so a total that was never filled in compares equal to
        // the "" of the first case.
        EXPECT_EQ(cert(QStringLiteral("SELECT Nz(ndCotizTot, '') FROM SUELDO")).toString(),
                  QString::fromLatin1(c.cotizTot));
        EXPECT_TRUE(columns(QStringLiteral("F1822")).contains(QStringLiteral("NOMBREY")));
        EXPECT_EQ(cert(QStringLiteral("SELECT Count(*) FROM F1822")).toInt(), 1);
        vt::db::Database db = open(base);
        // The insert repeats RUT '1' and month 1. It succeeds when the table no longer has its
        // key, and would be refused as a duplicate otherwise.
        EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO F1822 (RUT, MES, MONTO) VALUES ('1', 1, 20)"), err),
                  c.sinClave);
        for (const char* t : {"F1897", "F1822_CERT", "F1850", "F1865", "F1860", "F1854"})
            EXPECT_TRUE(ExisteTabla(db, QString::fromLatin1(t))) << t;
    }
    vt::db::Database db = open(base);
    // Table names are compared with case: SUELDO is found and sueldo is not, although SQL itself
    // would accept either spelling.
    EXPECT_TRUE(ExisteTabla(db, QStringLiteral("SUELDO")));
    EXPECT_FALSE(ExisteTabla(db, QStringLiteral("sueldo")));
}

TEST_F(Certificates, IndexStatements)
{
    struct Case {
        QStringList campos;
        int cuantos;
        bool unico, primario;
        const char* esperado;
    };
    // The column list is used from index 1, and its first element is an empty place holder. The
    // count leaves that element out: a list of four with a count of 3 gives (a, b, c).
    const Case cases[] = {
        {{QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         3,
         false,
         false,
         "CREATE INDEX ix ON T (a, b, c)"},
        {{QString(), QStringLiteral("sNumRef")}, 1, true, true, "CREATE UNIQUE INDEX ix ON T (sNumRef) WITH PRIMARY"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vt::exchange::sentenciaIndice(QStringLiteral("ix"), QStringLiteral("T"), c.campos,
                                                static_cast<int16_t>(c.cuantos), c.unico, c.primario),
                  QString::fromLatin1(c.esperado));
    // An index that exists already: no effect and no message.
    const QStringList campos{QString(), QStringLiteral("sNumRef")};
    // The first call makes sure the index exists and the second meets it for certain, whatever the
    // layout of the books already contained.
    CreaIndice(nol(), QStringLiteral("sNumRefU"), QStringLiteral("ReferenciaExp"), campos, 1, true, false);
    CreaIndice(nol(), QStringLiteral("sNumRefU"), QStringLiteral("ReferenciaExp"), campos, 1, true, false);
    EXPECT_TRUE(install.messages().calls().empty());
}

TEST_F(Certificates, RowServices)
{
    ASSERT_TRUE(AbreBaseCertificados());
    vt::db::Error err;
    // A number of -1 is refused with false. The next two calls go to the same RUT, and the second
    // updates the row of the first, so the table ends with one row whose numero and Historia are
    // both 9.
    EXPECT_FALSE(NumeraCertificado(*gDbCert, QStringLiteral("R"), -1, 3, err));
    EXPECT_TRUE(NumeraCertificado(*gDbCert, QStringLiteral("R"), 4, 3, err));
    EXPECT_TRUE(NumeraCertificado(*gDbCert, QStringLiteral("R"), 9, 3, err));
    GrabaCliente(*gDbCert, QStringLiteral("R"), QStringLiteral("Uno"), QStringLiteral(" "), err);
    GrabaCliente(*gDbCert, QStringLiteral("S"), QStringLiteral("Dos"), QStringLiteral("Empresa"), err);
    // The name is replaced, but a blank taxpayer name does not overwrite the stored "Empresa". For
    // the new client R above there is nothing to keep, so its blank is stored as given.
    GrabaCliente(*gDbCert, QStringLiteral("S"), QStringLiteral("Dos bis"), QStringLiteral("  "), err);
    // A description of 60 characters goes in and the check below finds 50, so longer text is cut
    // and not refused.
    GrabaParametroCert(*gDbCert, QStringLiteral("LARGO"), QStringLiteral("1"), QString(60, QLatin1Char('d')), err);
    EXPECT_TRUE(err.ok()) << describe(err).toStdString();
    CierraBaseCertificados();
    EXPECT_EQ(cert(QStringLiteral("SELECT Cat(Count(*), '/', Max(numero), '/', Max(Historia), '/', Max(Numerar)) FROM "
                                  "GasRet_cert")),
              QStringLiteral("1/9/9/-1"));
    EXPECT_EQ(cert(QStringLiteral("SELECT Cat(Nombre, '|', Contribuyente) FROM Cliente WHERE Rut = 'S'")),
              QStringLiteral("Dos bis|Empresa"));
    EXPECT_EQ(cert(QStringLiteral("SELECT Contribuyente FROM Cliente WHERE Rut = 'R'")), QStringLiteral(" "));
    EXPECT_EQ(cert(QStringLiteral("SELECT Len(Descripcion) FROM Parametros WHERE Nombre = 'LARGO'")).toInt(), 50);
}

TEST(CertificateRut, Validation)
{
    struct Case {
        const char* rut;
        bool valido;
        const char* formateado;
    };
    // The check digit is worked out modulo 11. For 10.000.013 the weighted sum is 3×2 + 1×3 + 1×3
    // = 12, remainder 1, and 11 − 1 = 10 is written K; for 10.000.004 it is 8 + 3 = 11, remainder
    // 0, which gives 0. A number of the right shape with a wrong digit is still formatted, while
    // one of a wrong shape leaves formateado empty.
    const Case cases[] = {
        {"12.345.678-5", true, "12.345.678-5"},
        {"12345678-5", true, "12.345.678-5"},
        {" 123456785 ", true, "12.345.678-5"},
        {"12.345.678-4", false, "12.345.678-4"},
        {"10.000.013-k", true, "10.000.013-K"},
        {"10.000.004-0", true, "10.000.004-0"},
        {"12.345.678-X", false, "12.345.678-X"},
        {"123.456.789-0", false, ""},
        {"12.3A5.678-5", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rut);
        QString rut = QString::fromLatin1(c.rut), formateado;
        EXPECT_EQ(ValidaRutCert(rut, formateado), c.valido);
        EXPECT_EQ(formateado, QString::fromLatin1(c.formateado));
        // The RUT is passed by reference and comes back trimmed, also when it is not valid, but
        // its dots and dash are not touched.
        EXPECT_EQ(rut, QString::fromLatin1(c.rut).trimmed());
    }
}

TEST_F(Certificates, RutMessagesAndHealthCap)
{
    // These three numbers have correct check digits: for 66.666.666 the sum is 6 × 32 = 192,
    // remainder 5, digit 6. They are therefore refused for being generic, with a message, and not
    // by the arithmetic.
    for (const char* generico : {"66.666.666-6", "55.555.555-5", "00.000.000-0"}) {
        QString rut = QString::fromLatin1(generico), formateado;
        install.messages().clear();
        EXPECT_FALSE(ValidaRutCert(rut, formateado));
        ASSERT_EQ(install.messages().boxTexts().size(), 1);
    }
    EXPECT_EQ(install.messages().boxTexts().front(), QStringLiteral("Este rut no está permitido"));

    int16_t fila = 0;
    ASSERT_TRUE(IndicePeriodo(2020, 3, fila));
    // The cap on the health contribution follows this monthly value: 28000 × 4.2 = 117600. April
    // gets 0 to show what happens in a month without a value.
    gTablaParametros[fila].UFMes = 28000;
    ASSERT_TRUE(IndicePeriodo(2020, 4, fila));
    gTablaParametros[fila].UFMes = 0;
    ASSERT_TRUE(AbreBaseCertificados());
    struct Case {
        int mes;
        double salud;
        const char* esperado; // ndCotizSalud/Cotiz with a pension contribution of 1000.4
    };
    // In the first case 120000 is cut to 117600, and the total 118600.4 is rounded to 118600. In
    // the second the amount equals the cap, so nothing is cut and the decimals stay. In April the
    // cap is 0, so the 50 becomes 0 and the total 1000.4 is rounded to 1000.
    const Case cases[] = {{3, 120000, "117600/118600"}, {3, 117600, "117600/118600.4"}, {4, 50, "0/1000"}};
    vt::db::Error err;
    for (const Case& c : cases) {
        // The record is a global shared with GrabaSueldoCert, so it is cleared to keep values of
        // the previous case out of the next row.
        RegSueldoCert = {};
        RegSueldoCert.RUT = QStringLiteral("11.111.111-1");
        RegSueldoCert.MES = static_cast<uint8_t>(c.mes);
        RegSueldoCert.CotizSal = c.salud;
        RegSueldoCert.CotizPrev = 1000.4;
        GrabaSueldoCert(err);
        EXPECT_TRUE(err.ok()) << describe(err).toStdString();
    }
    // Fees: a tax of 0 is not stored, a negative one is.
    for (double impuesto : {0.0, -5.0}) {
        RegHonorarioCert = {};
        RegHonorarioCert.RUT = QStringLiteral("22.222.222-2");
        RegHonorarioCert.Impto = impuesto;
        GrabaHonorarioCert(err);
    }
    CierraBaseCertificados();
    vt::db::Database db = open(base);
    // Ordering by rowid returns the rows in the order they were inserted, which is the order of
    // the cases. The test never sets cRutSalud or cRutPrev, so the values expected in them come
    // from GrabaSueldoCert.
    auto rs = db.openRecordset(QStringLiteral("SELECT Cat(ndCotizSalud, '/', Cotiz, '|', cRutSalud, '|', cRutPrev) "
                                              "FROM SUELDO ORDER BY rowid"),
                               err);
    QStringList filas;
    for (; !rs.eof(); rs.moveNext())
        filas << rs.value(0).toString();
    EXPECT_EQ(filas, (QStringList{QStringLiteral("117600/118600|61.603.000-0|61.533.000-0"),
                                  QStringLiteral("117600/118600.4|61.603.000-0|61.533.000-0"),
                                  QStringLiteral("0/1000|61.603.000-0|61.533.000-0")}));
    EXPECT_EQ(cert(QStringLiteral("SELECT Cat(Count(*), '/', Min(Impto)) FROM Honorario")), QStringLiteral("1/-5"));
}

// This fixture adds the source side: the 2020 books of the taxpayer with two persons, 111111111
// and 222222222. Tests insert wages and fees there, run the transfer, and compare the rows that
// arrive in the certificates database.
class CertificatesTransfer : public Certificates {
protected:
    QString renta;

    void SetUp() override
    {
        Certificates::SetUp();
        renta = folder + QStringLiteral("/NOL2020.mdb");
        ASSERT_TRUE(books::layout::createBooksDatabase(renta, books::layout::Generation::Current));
        gFichaContribuyente.TipoContrib = 1; // class "1": fees only
        int16_t fila = 0;
        // The twelve months get the same value, which puts the health cap at 117600, far above the
        // contributions used in these tests, so it does not alter the expected sums.
        for (int mes = 1; mes <= 12; ++mes) {
            ASSERT_TRUE(IndicePeriodo(2020, static_cast<int16_t>(mes), fila));
            gTablaParametros[fila].UFMes = 28000;
        }
        income(QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('111111111', 'Uno'), ('222222222', "
                              "'Dos')"));
    }
    void income(const QString& sql)
    {
        vt::db::Database db = open(renta);
        vt::db::Error err;
        EXPECT_TRUE(db.execute(sql, err)) << describe(err).toStdString() << " " << sql.toStdString();
    }
    void wage(const char* rut, int mes, double haber, double salud)
    {
        // The placeholder %3 appears twice, so haber fills both the taxable pay and the pension
        // base. Pension 100 and tax 10 are fixed, the non-taxable pay is NULL, and the user code
        // has spaces around it to show that it is trimmed.
        income(QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndTotalHaberTrib, "
                              "ndTotalHaberNoTrib, ndImponiblePrev, ndCotizSalud, ndCotizPension, ndImptoUnico, "
                              "ndMayRetSolicitada, ndGratificacionZF, sCodDatoUsuario) VALUES ('%1', %2, 1, %3, "
                              "NULL, %3, %4, 100, 10, 0, 0, ' U1 ')")
                   .arg(QString::fromLatin1(rut))
                   .arg(mes)
                   .arg(haber)
                   .arg(salud));
    }
    void fee(const char* rut, int mes, int tipo, double bruto, double impuesto)
    {
        // The amounts are written with format 'f' and no decimals, because the default number
        // format of QString would turn 1000000 into 1e+06 in the SQL text.
        income(QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, nbTipo, ndBruto, ndImpto) "
                              "VALUES ('%1', %2, 1, %3, %4, %5)")
                   .arg(QString::fromLatin1(rut))
                   .arg(mes)
                   .arg(tipo)
                   .arg(bruto, 0, 'f', 0)
                   .arg(impuesto, 0, 'f', 0));
    }
    QString transfer()
    {
        QString texto;
        // The outcome is judged by the message that the transfer leaves in texto, so its return
        // value is not looked at.
        TraspasaACertificados(texto);
        return texto;
    }
    QStringList rows(const QString& sql)
    {
        vt::db::Database db = open(base);
        vt::db::Error err;
        QStringList out;
        auto rs = db.openRecordset(sql, err);
        EXPECT_TRUE(err.ok()) << describe(err).toStdString();
        // Just the first column is collected; queries that need several join them into one text
        // with Cat.
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
};

TEST_F(CertificatesTransfer, WagesByEmployeeAndMonth)
{
    // The two March rows must become one: pay 1000 + 500 = 1500, pension 100 + 100 = 200, health
    // 50 + 25 = 75, contributions 200 + 75 = 275 and tax 10 + 10 = 20. April stays apart with 700
    // and 100 + 30 = 130.
    wage("111111111", 3, 1000, 50);
    wage("111111111", 3, 500, 25);
    wage("111111111", 4, 700, 30);
    wage("999999999", 3, 100, 5);   // no person: not transferred
    wage("TTTTTTTTT", 3, 9999, 99); // a month total: never read
    EXPECT_EQ(transfer(), QStringLiteral("El traspaso terminó exitosamente.\n"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Cat(RUT, '|', MES, '|', Bruto, '|', ndExNoGrav, '|', ndCotizPrev, '|', "
                                  "ndCotizSalud, '|', Cotiz, '|', Renta_Acc, '|', DATO_USUARIO) FROM SUELDO "
                                  "ORDER BY MES")),
              (QStringList{QStringLiteral("11.111.111-1|3|1500|0|200|75|275|20|U1"),
                           QStringLiteral("11.111.111-1|4|700|0|100|30|130|10|U1")}));
    // Certificates are numbered by person and not by month, so two months of wages give one row
    // with number 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT Cat(Rut, '|', numero, '|', Historia) FROM Sueldo_cert")),
              QStringList{QStringLiteral("11.111.111-1|1|1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Cat(Rut, '|', Nombre) FROM Cliente")),
              QStringList{QStringLiteral("11.111.111-1|Uno")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Valor FROM Parametros WHERE Nombre = 'traspaso'")),
              QStringList{QStringLiteral("1")});
    // The period's books stay open under their alias.
    EXPECT_TRUE(books::booksAliasManager().isOpen(QStringLiteral("Nol")));
    EXPECT_FALSE(books::booksAliasManager().isOpen(QString::fromLatin1(vt::exchange::kAliasLibrosTraspaso)));
}

TEST_F(CertificatesTransfer, WagesWithoutPersonsLeaveTheCertificatesAlone)
{
    wage("999999999", 3, 100, 5);
    ASSERT_TRUE(AbreBaseCertificados());
    vt::db::Error err;
    // The row marked 'anterior' stands for an earlier transfer. With no wages to bring over, the
    // transfer must give its message before it clears anything.
    gDbCert->execute(QStringLiteral("INSERT INTO SUELDO (RUT, MES, Bruto) VALUES ('anterior', 1, 1)"), err);
    CierraBaseCertificados();
    EXPECT_EQ(transfer(), QStringLiteral("No existen datos para traspasar a BV-Certificados"));
    EXPECT_EQ(rows(QStringLiteral("SELECT RUT FROM SUELDO")), QStringList{QStringLiteral("anterior")});
}

TEST_F(CertificatesTransfer, ParticipationsRecodedForClassesThatHaveThem)
{
    struct Case {
        double bruto, impuesto;
        int tipo;
        bool recuerda;
    };
    // A tenth of 1000000 is 100000. Type 4 becomes 2 when the tax is at or below that and 3 when
    // it is above, here by 1. A reminder comes up when the tax is off in either direction. A gross
    // of 5 with a tax of 1 passes without one, although its tenth is 0.5.
    const Case cases[] = {
        {1000000, 100000, 2, false}, {1000000, 99999, 2, true}, {1000000, 100001, 3, true}, {5, 1, 2, false}};
    // SetUp leaves class "1", which has no participations, so the class is changed before the
    // first transfer.
    gFichaContribuyente.TipoContrib = 2; // class "A"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impuesto);
        // The source is emptied for each case, but the certificates are not. Finding a single row
        // in Honorario afterwards shows that a transfer replaces the rows of the previous one.
        income(QStringLiteral("DELETE FROM Retenciones"));
        fee("222222222", 6, 4, c.bruto, c.impuesto);
        install.messages().clear();
        EXPECT_EQ(transfer(), QStringLiteral("El traspaso terminó exitosamente.\n"));
        EXPECT_EQ(rows(QStringLiteral("SELECT TIPO FROM Honorario")), QStringList{QString::number(c.tipo)});
        EXPECT_EQ(install.messages().boxTexts().size(), c.recuerda ? 1 : 0);
    }
}

TEST_F(CertificatesTransfer, FeesOfClassOneAndPayeesWithoutPerson)
{
    fee("222222222", 5, 1, 10000, 1000);
    fee("222222222", 6, 1, 10000, 0);    // tax 0: not stored, still numbered
    fee("333333333", 5, 1, 20000, 2000); // no person: stored, not numbered
    fee("222222222", 7, 2, 10000, 1000); // a participation of a class without them
    fee("TTTTTTTTT", 5, 1, 1, 1);
    EXPECT_EQ(transfer(), QStringLiteral("El traspaso terminó exitosamente.\n"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Cat(RUT, '|', MES, '|', TIPO, '|', Impto) FROM Honorario ORDER BY RUT")),
              (QStringList{QStringLiteral("22.222.222-2|5|1|1000"), QStringLiteral("33.333.333-3|5|1|2000")}));
    // Only 22.222.222-2 gets a certificate, with number 1 for its several fees: 333333333 has no
    // person behind it, and the month total is not a payee.
    EXPECT_EQ(rows(QStringLiteral("SELECT Cat(Rut, '|', numero) FROM HonoPart_cert")),
              QStringList{QStringLiteral("22.222.222-2|1")});
}

TEST_F(CertificatesTransfer, AFailureChangesNothing)
{
    wage("111111111", 3, 1000, 50);
    ASSERT_TRUE(AbreBaseCertificados());
    vt::db::Error err;
    gDbCert->execute(QStringLiteral("INSERT INTO SUELDO (RUT, MES, Bruto) VALUES ('anterior', 1, 1)"), err);
    // Without the Cliente table the transfer fails when it comes to write the clients, after it
    // has found wages for a known person to move.
    gDbCert->execute(QStringLiteral("DROP TABLE Cliente"), err);
    CierraBaseCertificados();
    EXPECT_EQ(transfer(), QStringLiteral("Ha ocurrido algún error y no pudo hacerse el traspaso correctamente. "
                                         "Intentelo nuevamente."));
    // The earlier wages are still there, the new ones are not, and the 'traspaso' mark is absent:
    // a transfer that breaks off leaves neither a half-filled table nor a sign of having finished.
    EXPECT_EQ(rows(QStringLiteral("SELECT RUT FROM SUELDO")), QStringList{QStringLiteral("anterior")});
    EXPECT_TRUE(rows(QStringLiteral("SELECT Valor FROM Parametros WHERE Nombre = 'traspaso'")).isEmpty());
}

TEST_F(CertificatesTransfer, NothingWhenTakenInTheCertificatesProduct)
{
    wage("111111111", 3, 1000, 50);
    gIdProducto = install.programProductId();
    int certificados = ListProducto().ProductoPorCodigo(4, 2021);
    // A result of 0 means the product is not registered for 2021, so the test adds it and uses the
    // new id.
    if (certificados == 0)
        certificados = install.addProduct(4, 2021);
    double clave = 0;
    // The certificates product is taken for this taxpayer before the export starts, which is the
    // state the export has to respect.
    ASSERT_TRUE(Contribuyente().AbrirTomaXUsrProd(certificados, 9, gIdContribuyente, clave));
    install.messages().clear();
    ExportaACertificados();
    EXPECT_TRUE(install.messages().calls().empty());
    // The database file was never created, so the export turned back before it even copied the
    // template, and it did so without any message.
    EXPECT_FALSE(QFile::exists(base));
}

} // namespace
} // namespace vt::test

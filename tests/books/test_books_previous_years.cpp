// Earlier years' books databases: the duplicate look-ups across years and the transfer of the
// previous year's persons.

#include "books/store/AniosAnteriores.h"
#include "books/store/Personas.h"
#include "common/Rut.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "tests/books/BooksAccessFixture.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <ctime>

using vt::books::layout::Generation;

namespace {

class PreviousYearsTest : public vt::test::BooksAccessFixture {
protected:
    QString y2019, y2020;
    void SetUp() override
    {
        BooksAccessFixture::SetUp();
        openBooks(Generation::Current);
        y2019 = makeYear(2019);
        y2020 = makeYear(2020);
    }
    static QString venta(int suc, int tipo, const QString& numero, int docE, int delGiro = 0)
    {
        return QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, nlNumDocTxt, "
                              "bDocE, DelGiro) VALUES (%1, 5, %2, %3, '%3', %4, %5)")
            .arg(suc)
            .arg(tipo)
            .arg(numero)
            .arg(docE)
            .arg(delGiro);
    }
};

TEST_F(PreviousYearsTest, NationalSaleFoundInAnyEarlierYear)
{
    execFile(y2019, {venta(1, 0, QStringLiteral("1500"), -1)});
    execFile(y2020, {venta(1, 0, QStringLiteral("2000"), -1)});
    EXPECT_TRUE(ExisteVentaNacAnterior(0, QStringLiteral(" 1500 "), true, QString(), 3));
    EXPECT_TRUE(ExisteVentaNacAnterior(0, QStringLiteral("2000"), true, QString(), 3));
    EXPECT_FALSE(ExisteVentaNacAnterior(0, QStringLiteral("1500"), false, QString(), 3));
    EXPECT_FALSE(ExisteVentaNacAnterior(1, QStringLiteral("1500"), true, QString(), 3));
    // DelGiro narrows when given.
    EXPECT_TRUE(ExisteVentaNacAnterior(0, QStringLiteral("1500"), true, QString(), 0));
    EXPECT_FALSE(ExisteVentaNacAnterior(0, QStringLiteral("1500"), true, QString(), 1));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(PreviousYearsTest, YearWithoutDocumentsOfTheEstablishmentIsSkipped)
{
    // 2020 has the number only in another establishment, and nothing of this one.
    execFile(y2020, {venta(2, 0, QStringLiteral("777"), -1)});
    EXPECT_FALSE(ExisteVentaNacAnterior(0, QStringLiteral("777"), true, QString(), 3));
    // Once this establishment has a document of that type there, the number counts from any one.
    execFile(y2020, {venta(1, 0, QStringLiteral("1"), -1)});
    EXPECT_TRUE(ExisteVentaNacAnterior(0, QStringLiteral("777"), true, QString(), 3));
}

TEST_F(PreviousYearsTest, OlderLayoutComparesTheNumberColumn)
{
    QFile::remove(y2019);
    ASSERT_TRUE(vt::books::layout::createBooksDatabase(y2019, Generation::Older));
    // A layout between the two: the electronic flag is there, the number text not yet.
    execFile(y2019, {QStringLiteral("ALTER TABLE VentasFacturaNac ADD COLUMN bDocE BIT"),
                     QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, bDocE) "
                                    "VALUES (1, 5, 0, 4321, 0)")});
    vt::db::AliasManager gestor;
    ASSERT_TRUE(AbrirBaseAnio(2019, gestor));
    EXPECT_FALSE(ExisteCampoAnterior(QStringLiteral("VentasFacturaNac"), QStringLiteral("NLNUMDOCTXT"), gestor));
    EXPECT_TRUE(ExisteCampoAnterior(QStringLiteral("ventasfacturanac"), QStringLiteral("nlnumdoc"), gestor));
    EXPECT_TRUE(ExisteVentaNacAnterior(0, QStringLiteral("4321"), false, QString(), 3));
}

TEST_F(PreviousYearsTest, MatchInAnEarlierYearStandsWhenALaterYearFails)
{
    execFile(y2019, {venta(1, 0, QStringLiteral("1500"), -1)});
    // 2020 has documents of the establishment but its table cannot be read.
    execFile(y2020,
             {venta(1, 0, QStringLiteral("9"), -1), QStringLiteral("ALTER TABLE VentasFacturaNac DROP COLUMN bDocE")});
    gMensaje.clear();
    EXPECT_TRUE(ExisteVentaNacAnterior(0, QStringLiteral("1500"), true, QString(), 3));
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error "))) << gMensaje.toStdString();
    EXPECT_TRUE(boxes().isEmpty());
    // Nothing matched before the failure: not found.
    EXPECT_FALSE(ExisteVentaNacAnterior(0, QStringLiteral("8888"), true, QString(), 3));
}

TEST_F(PreviousYearsTest, WithholdingsAndPurchasesOfThePreviousYear)
{
    execFile(
        y2020,
        {
            QStringLiteral(
                "INSERT INTO Retenciones (nlNumItem, sRut, nMesWrk, nlNumItemSuc, nbTipo, nlNumDoc, nlNumDocTxt) "
                "VALUES (5, '111111111', 3, 1, 1, 10, '10')"),
            QStringLiteral(
                "INSERT INTO Retenciones (nlNumItem, sRut, nMesWrk, nlNumItemSuc, nbTipo, nlNumDoc, nlNumDocTxt) "
                "VALUES (6, '111111111', 3, 1, 1, 0, ' 0')"),
            QStringLiteral(
                "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, nlNumDoc, nlNumDocTxt, "
                "sRut, bDocE) VALUES (2, 4, 30, 0, 55, '55', '222222222', -1)"),
        });
    EXPECT_TRUE(ExisteRetencionAnterior(99, QStringLiteral("111111111"), 1, QStringLiteral(" 10 ")));
    EXPECT_FALSE(ExisteRetencionAnterior(5, QStringLiteral("111111111"), 1, QStringLiteral("10")));
    EXPECT_FALSE(ExisteRetencionAnterior(99, QStringLiteral("111111111"), 1, QStringLiteral("0")));
    EXPECT_FALSE(ExisteRetencionAnterior(99, QStringLiteral("111111111"), 2, QStringLiteral("10")));

    // Purchases: the establishment plays no part.
    EXPECT_TRUE(ExisteCompraAnterior(30, 0, QStringLiteral("55"), QStringLiteral("222222222"), true));
    EXPECT_FALSE(ExisteCompraAnterior(31, 0, QStringLiteral("55"), QStringLiteral("222222222"), true));
    EXPECT_FALSE(ExisteCompraAnterior(30, 0, QStringLiteral("55"), QStringLiteral("222222222"), false));
    EXPECT_TRUE(boxes().isEmpty());

    QFile::remove(y2020);
    gGestorBDAnterior.reset();
    EXPECT_FALSE(ExisteRetencionAnterior(99, QStringLiteral("111111111"), 1, QStringLiteral("10")));
    EXPECT_FALSE(ExisteCompraAnterior(30, 0, QStringLiteral("55"), QStringLiteral("222222222"), true));
}

TEST_F(PreviousYearsTest, PersonsTransfer)
{
    execFile(
        y2020,
        {
            QStringLiteral(
                "INSERT INTO mPersonas (sRut, sNombre, sDireccion, bProveedor, bCliente, bRemunerac, bRetenciones, "
                "bAcogido) VALUES ('111111111', 'Nuevo', 'Dir', -1, 0, 0, 0, 0)"),
            QStringLiteral(
                "INSERT INTO mPersonas (sRut, sNombre, bProveedor) VALUES ('222222222', 'Nombre Viejo', -1)"),
            QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('R0000001', 'Sin Rut')"),
            QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('r0000002', 'Sin Rut minúscula')"),
        });
    GrabaPersona(QStringLiteral("222222222"), QStringLiteral("Nombre Actual"), QString(), 4);

    TraspasaPersonasAnioAnterior(2021);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM mPersonas")).toInt(), 2);
    EXPECT_EQ(NombrePersona(QStringLiteral("111111111")), QStringLiteral("Nuevo"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(sNombre, '/', bCliente, '/', bProveedor) FROM mPersonas "
                                           "WHERE sRut = '222222222'"))
                  .toString(),
              QStringLiteral("Nombre Actual/-1/0"));

    TraspasaPersonasAnioAnterior(2021);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM mPersonas")).toInt(), 2);

    // No file of the year before: the notice and nothing else.
    TraspasaPersonasAnioAnterior(2019);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first(), QStringLiteral("No se encontraron datos a traspasar del Año Anterior."));
    EXPECT_EQ(install.messages().lastBox()->title, QStringLiteral("Proceso de Traspaso Rut's Año anterior"));
}

TEST_F(PreviousYearsTest, TransferFromAnInstallationPathWithAQuote)
{
    // The earlier file's path enters the statement as a parameter, so a quote in it is harmless.
    const QString programa = install.path(QStringLiteral("Vant'orel/IVA"));
    const QString carpeta = install.path(QStringLiteral("Vant'orel/RUTS/12345678"));
    ASSERT_TRUE(QDir().mkpath(programa));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    execFile(y2020, {QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('333333333', 'Tres')")});
    ASSERT_TRUE(QFile::copy(y2020, carpeta + QStringLiteral("/Nol2020.mdb")));
    vt::folders::setProgramFolder(programa);
    TraspasaPersonasAnioAnterior(2021);
    vt::folders::setProgramFolder(install.programFolder());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(NombrePersona(QStringLiteral("333333333")), QStringLiteral("Tres"));
}

// An earlier year whose short keys cannot be rewritten (its file refuses the rewrite's updates, as a
// read-only one does): told once, naming the file, however often it is opened; its person and its
// documents under the short key are found by the key form the entry windows give, and the persons
// transfer makes no second person of them.
TEST_F(PreviousYearsTest, AnEarlierYearWhoseShortKeysStayIsReadInTheKeyForm)
{
    execFile(y2020,
             {QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, bProveedor) VALUES ('98765433', 'María', -1), "
                             "('12345674', 'Antes', -1)"),
              QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                             "nlNumDoc, nlNumDocTxt, bNula, bDocE, ndIVA) VALUES (1, 9, 30, 0, '98765433', 444, '444', "
                             "0, -1, 1900)"),
              QStringLiteral("INSERT INTO Retenciones (nlNumItem, nlNumItemSuc, nMesWrk, sRut, nbTipo, nlNumDoctxt) "
                             "VALUES (1, 1, 9, '98765433', 30, '55')"),
              QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON FacturaCompras BEGIN SELECT RAISE(ABORT, "
                             "'archivo de solo lectura'); END")});
    const QString clave = QStringLiteral("098765433");
    EXPECT_EQ(NombrePersonaAnterior(clave), QStringLiteral("María"));
    EXPECT_TRUE(ExisteCompraAnterior(30, 0, QStringLiteral("444"), clave, true));
    EXPECT_TRUE(ExisteRetencionAnterior(0, clave, 30, QStringLiteral("55")));
    EXPECT_FALSE(ExisteCompraAnterior(30, 0, QStringLiteral("444"), QStringLiteral("198765430"), true));
    EXPECT_EQ(boxes(),
              QStringList{QStringLiteral(
                  "No se pudo grabar Nol2020.mdb: Se infringió una regla de validación (archivo de solo lectura)")});

    install.messages().clear();
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, bCliente) VALUES (?, 'María', -1)"), {clave});
    TraspasaPersonasAnioAnterior(2021);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT group_concat(sRut, ' ') FROM (SELECT sRut FROM mPersonas ORDER BY "
                                           "sRut)"))
                  .toString(),
              QStringLiteral("012345674 098765433"));
}

// The virtual machine's instructions SQLite runs on a connection while this lives (the work done,
// whatever the machine's load), counted by the thousand, and the calling thread's CPU time.
class StatementWork {
public:
    explicit StatementWork(vt::db::Database& db) : db_(static_cast<sqlite3*>(db.nativeHandle()))
    {
        sqlite3_progress_handler(db_, 1000, &StatementWork::counted, this);
        inicio_ = cpuMs();
    }
    ~StatementWork() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    StatementWork(const StatementWork&) = delete;
    StatementWork& operator=(const StatementWork&) = delete;
    double steps() const { return miles_; }
    double ms() const { return cpuMs() - inicio_; }

private:
    static double cpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    static int counted(void* self)
    {
        ++static_cast<StatementWork*>(self)->miles_;
        return 0;
    }
    sqlite3* db_;
    double miles_ = 0;
    double inicio_ = 0;
};

// The persons transfer of a large earlier year, 2.000 and 8.000 persons: half of them typed this
// year already, a person stored under both its short and its key form, and, on the second road,
// a third of them under the short key the rewrite could not reach (the file refuses it). Every
// person comes over once, in the key form, the short one's pair as one person; and four times the
// persons cost about four times the work: SQLite's instructions at most 4.5 times, the CPU time
// (which the machine's load moves) at most 8 times, where comparing every person with every other
// costs sixteen.
TEST_F(PreviousYearsTest, PersonsTransferOfALargeYearGrowsWithItsPersons)
{
    const auto rut = [](int i) {
        const QString numero = QString::number(5000000 + i);
        return QLatin1Char('0') + numero + DigitoVerificador(numero);
    };
    int16_t anio = 2021; // each file is new to the process, so its rewrite is tried
    for (const bool rehusada : {false, true}) {
        SCOPED_TRACE(rehusada ? "the earlier file refuses the rewrite" : "the earlier file's keys rewritten");
        struct Medida {
            double pasos, ms;
        };
        std::vector<Medida> medidas;
        for (const int n : {2000, 8000}) {
            SCOPED_TRACE(n);
            const QString anterior = folder + QStringLiteral("/Nol%1.mdb").arg(anio - 1);
            QFile::remove(anterior);
            ASSERT_TRUE(vt::books::createBooksDatabase(anterior));
            {
                vt::db::Database db;
                vt::db::Error err;
                ASSERT_TRUE(db.open(anterior, err));
                vt::db::Transaction tx(db, err);
                for (int i = 0; i < n; ++i) {
                    const QString clave = rut(i);
                    ASSERT_TRUE(db.execute(
                        QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, bProveedor) "
                                       "VALUES (?, ?, -1)"),
                        {rehusada && i % 3 == 0 ? clave.mid(1) : clave, QStringLiteral("Antes %1").arg(i)}, err));
                }
                ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('98765433', "
                                                      "'Corto'), ('098765433', 'Clave')"),
                                       err));
                if (rehusada) {
                    ASSERT_TRUE(db.execute(
                        QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, sRut) VALUES (1, 9, ?)"),
                        {rut(0).mid(1)}, err));
                }
                ASSERT_TRUE(tx.commit(err));
                if (rehusada) {
                    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON FacturaCompras "
                                                          "BEGIN SELECT RAISE(ABORT, 'solo lectura'); END"),
                                           err));
                }
            }
            Medida mejor{0, 0};
            for (int vez = 0; vez < 3; ++vez) {
                exec(nol(), QStringLiteral("DELETE FROM mPersonas"));
                {
                    vt::db::Error err;
                    vt::db::Transaction tx(nol(), err);
                    for (int i = 0; i < n; i += 2)
                        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, bCliente) VALUES (?, ?, -1)"),
                             {rut(i), QStringLiteral("Ahora %1").arg(i)});
                    ASSERT_TRUE(tx.commit(err));
                }
                install.messages().clear();
                Medida m{};
                {
                    const StatementWork trabajo(nol());
                    TraspasaPersonasAnioAnterior(anio);
                    m = {trabajo.steps(), trabajo.ms()};
                }
                mejor = vez == 0 ? m : Medida{std::min(mejor.pasos, m.pasos), std::min(mejor.ms, m.ms)};
                // Only the refused rewrite's box, naming the file.
                for (const QString& b : boxes())
                    EXPECT_TRUE(rehusada && b.startsWith(QStringLiteral("No se pudo grabar Nol"))) << b.toStdString();
            }
            EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM mPersonas")).toInt(), n + 1);
            EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM mPersonas WHERE length(sRut) <> 9")).toInt(),
                      0);
            EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT group_concat(sRut || ' ' || sNombre) FROM mPersonas "
                                                   "WHERE sRut LIKE '%98765433'"))
                          .toString(),
                      QStringLiteral("098765433 Clave"));
            // This year's person keeps its own name; the earlier year's comes with its own.
            EXPECT_EQ(NombrePersona(rut(0)), QStringLiteral("Ahora 0"));
            EXPECT_EQ(NombrePersona(rut(3)), QStringLiteral("Antes 3"));
            medidas.push_back(mejor);
            --anio;
        }
        ASSERT_EQ(medidas.size(), 2u);
        EXPECT_LE(medidas[1].pasos, 4.5 * medidas[0].pasos) << medidas[0].pasos << " then " << medidas[1].pasos;
        EXPECT_LE(medidas[1].ms, 8 * medidas[0].ms) << medidas[0].ms << " ms then " << medidas[1].ms << " ms";
    }
}

} // namespace

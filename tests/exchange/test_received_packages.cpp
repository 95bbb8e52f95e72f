// Received packages for the open taxpayer: a data package copied into RECECONT, unpacked with the
// taxpayer's password and loaded by the client-package load; a definition package put in place of
// the taxpayer's definitions database.
#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "books/store/DefinitionsDb.h"
#include "books/store/MesesLibros.h"
#include "exchange/internet/AccountantIdentity.h"
#include "exchange/internet/WebBuff.h"
#include "exchange/loading/ReceivedPackages.h"
#include "exchange/loading/internal/ZipArchives.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/ini/Ini.h"
#include "platform/process/ScriptedProcess.h"
#include "session/BooksState.h"
#include "session/ExchangeState.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/exchange/ExchangeAlphabet.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A package password is a taxpayer's code followed by this text. SetUp checks the length, so a
// change to the literal stops the tests before any package is made.
const QString kTexto = QStringLiteral("UnTextoCompartidoDeCincuentaYTresLetrasParaLosPaquete"); // 53 letters

// The fixture builds one taxpayer's folder, code and stored key text, then lets the tests make
// real zip packages in Recepcion and feed them to the load. The load functions return false when
// the package went through and true when it was refused or stopped, so EXPECT_FALSE marks success
// throughout these tests.
class ReceivedPackages : public ::testing::Test {
protected:
    // This member must stay first: carpeta and recepcion are initialised from it, and members are
    // built in the order they are declared.
    vt::test::TempInstall install;
    QString carpeta = install.taxpayerFolder(QStringLiteral("12345678"));
    QString recepcion = install.path(QStringLiteral("Recepcion"));

    // CodificaRut writes gRutEmpresaWeb, which goes into the package names and the passwords. A
    // failed ASSERT here keeps the test body from running, so no test works with half of this
    // state.
    void SetUp() override
    {
        gCarpetaRut = QStringLiteral("12345678");
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        vt::test::configureExchangeAlphabet();
        ASSERT_EQ(CodificaRut(QStringLiteral("12345678"), gRutEmpresaWeb), 0);
        ASSERT_EQ(kTexto.size(), 53);
        ASSERT_TRUE(vt::exchange::storePackageKeyText(kTexto));
    }
    // TearDown runs before the fixture's members are destroyed, so the databases are closed while
    // the folder of the install still exists.
    void TearDown() override { vt::books::booksAliasManager().closeAll(); }

    QStringList recibidos() const { return QDir(carpeta + QStringLiteral("/RECECONT")).entryList(QDir::Files); }

    // A package of the given files made in a folder of its own, with the password of the
    // taxpayer whose code is given.
    QString paquete(const QString& nombre, const QStringList& archivos, const QString& codigo)
    {
        const QString origen = install.path(QStringLiteral("origen-") + nombre);
        // The folder is emptied first because the zip takes everything matching *.*, and a file
        // left by an earlier call with the same name would end up in the package.
        QDir(origen).removeRecursively();
        QDir().mkpath(origen);
        for (const QString& a : archivos) {
            QFile f(origen + QLatin1Char('/') + a);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // The text is a filler that no test reads; the tests steer the load by the file's
            // name. The QFile closes at the end of each pass, so the content is on disk before the
            // zip is made.
            f.write("linea de " + a.toLatin1());
        }
        const int16_t si = -1, no = 0;
        const QString destino = recepcion + QLatin1Char('/') + nombre;
        // The code passed in need not be the session's. With another taxpayer's code the result is
        // a sound zip whose password differs from the one the session builds.
        EXPECT_EQ(ComprimeZip(origen + QStringLiteral("/*.*"), destino, si, codigo + kTexto, no), 0);
        return destino;
    }
    // The texts accumulate until messages().clear() is called, so a test that counts the boxes of
    // a second load clears them first.
    QStringList cajas() { return install.messages().boxTexts(); }
};

// The %1 takes the taxpayer's code. With a code of eight characters, left(18) ends just after the
// code and its dot, and left(33) ends just before "COM", which lets the tests build entry names
// that agree with the package up to a chosen field.
const QString kNombre = QStringLiteral("ABCDEFGH.%1.2021.03.000001.COM.001.zbv");

TEST_F(ReceivedPackages, ADataPackageIsUnpackedLoadedAndDeleted)
{
    const QString nombre = kNombre.arg(gRutEmpresaWeb);
    // A file the load takes and drops: its name carries no period.
    const QString ruta =
        paquete(nombre, {nombre.left(18) + QStringLiteral("AAAA.03.000001.CNA.000.txt")}, gRutEmpresaWeb);
    // Left by an earlier load.
    install.writeFile(QStringLiteral("RUTS/12345678/RECECONT/viejo.txt"), "viejo");

    // The answer is queued before the load because the question about the log comes up while
    // CargaPaqueteDatos is running.
    install.messages().queueAnswer(vt::msg::Answer::No);
    EXPECT_FALSE(CargaPaqueteDatos(ruta, nombre, false));
    // The old file, the copy of the package and the unpacked file are gone from the taxpayer's folder.
    EXPECT_TRUE(recibidos().isEmpty()) << recibidos().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(ruta));
    // The file it could not take is in the log, which the load offers.
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("Se han detectado errores en la Carga de los archivos.\nDesea "
                                                  "visualizarlos? ")});

    // The same package again: it is gone from where it was chosen.
    install.messages().clear();
    // The first load deleted the package, so this one fails at the copy into RECECONT and returns
    // true with a single box. The comparison includes the path to show that the message names the
    // file that was chosen.
    EXPECT_TRUE(CargaPaqueteDatos(ruta, nombre, false));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas().at(0).startsWith(QStringLiteral("No fue posible copiar el archivo '") + ruta));
}

TEST_F(ReceivedPackages, ALoadThatStopsKeepsThePackage)
{
    // A file of another definition version stops an interactive load.
    const QString nombre = kNombre.arg(gRutEmpresaWeb);
    // The entry keeps the package's own name up to the number and changes only what follows, so
    // code, year and month still match and the refusal comes from the last fields.
    const QString ruta = paquete(nombre, {nombre.left(33) + QStringLiteral("REM.001.txt")}, gRutEmpresaWeb);
    install.messages().queueAnswer(vt::msg::Answer::No);
    EXPECT_TRUE(CargaPaqueteDatos(ruta, nombre, false));
    // A stopped load must leave the chosen file in Recepcion, unlike a finished one, which deletes
    // it even when an entry was dropped.
    EXPECT_TRUE(QFile::exists(ruta));
    ASSERT_FALSE(cajas().isEmpty());
    EXPECT_TRUE(cajas().at(0).endsWith(QStringLiteral("\n  Se cancelará el proceso de Carga de Datos.")))
        << cajas().join('|').toStdString();
}

TEST_F(ReceivedPackages, AnotherTaxpayersPackageCannotBeUnpacked)
{
    QString otro;
    // The second code goes into both the file name and the password, while gRutEmpresaWeb keeps
    // the session's code. The load therefore tries the session's password on a zip that was made
    // with the other one.
    ASSERT_EQ(CodificaRut(QStringLiteral("87654321"), otro), 0);
    const QString nombre = kNombre.arg(otro);
    const QString ruta = paquete(nombre, {nombre.left(33) + QStringLiteral("REM.001.txt")}, otro);
    EXPECT_TRUE(CargaPaqueteDatos(ruta, nombre, false));
    EXPECT_TRUE(QFile::exists(ruta));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas().at(0).startsWith(QStringLiteral("Error al descomprimir : ")));
    // Nothing of it was unpacked.
    EXPECT_EQ(QDir(carpeta + QStringLiteral("/RECECONT")).entryList(QDir::Files), QStringList{nombre});
}

TEST_F(ReceivedPackages, WithoutTheSharedTextNothingIsTried)
{
    // This overwrites the entry that SetUp stored through storePackageKeyText, so it has to come
    // after SetUp and before the load.
    vt::ini::writeString(vt::exchange::exchangeConfigIni(), QStringLiteral("WebBuffQV"), QStringLiteral("CLAVEPAQUETE"),
                         QString());
    const QString nombre = kNombre.arg(gRutEmpresaWeb);
    EXPECT_TRUE(CargaPaqueteDatos(recepcion + QLatin1Char('/') + nombre, nombre, false));
    EXPECT_EQ(cajas().size(), 1);
}

TEST_F(ReceivedPackages, TheSharedTextIsNotKeptInClear)
{
    // The lambda opens the ini file anew at each call, so it sees what is on disk at that moment,
    // including a rewrite done by packagePassword.
    const auto enClaro = [] {
        QFile f(vt::exchange::exchangeConfigIni());
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(kTexto.toLatin1());
    };
    EXPECT_FALSE(enClaro());
    EXPECT_EQ(vt::exchange::packagePassword(), gRutEmpresaWeb + kTexto);
    // Typed into the file by hand, it is protected at its first use.
    vt::ini::writeString(vt::exchange::exchangeConfigIni(), QStringLiteral("WebBuffQV"), QStringLiteral("CLAVEPAQUETE"),
                         kTexto);
    // Three readings cover the whole cycle: the stored form from SetUp, the clear text just
    // written, and below, the form that this call put back in the file. All three must give the
    // same password.
    EXPECT_EQ(vt::exchange::packagePassword(), gRutEmpresaWeb + kTexto);
    EXPECT_FALSE(enClaro());
    EXPECT_EQ(vt::exchange::packagePassword(), gRutEmpresaWeb + kTexto);
}

TEST_F(ReceivedPackages, FromTheServerTheLoadLogIsOffered)
{
    // Automatic: a file of another definition version is dropped with one warning and logged.
    const QString nombre = kNombre.arg(gRutEmpresaWeb);
    const QString ruta = paquete(nombre, {nombre.left(33) + QStringLiteral("VNA.001.txt")}, gRutEmpresaWeb);
    // The scripted processes must be in place before the load starts: the log is then recorded as
    // an opened document instead of being started in a real viewer.
    vt::proc::ScopedScriptedProcesses procesos;
    // The answers are used in the order of the boxes: Ok for the warning about the dropped file,
    // then Yes for the log. Yes is what makes CargaDatos.shl appear among the opened documents
    // below.
    install.messages().queueAnswer(vt::msg::Answer::Ok);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    // With true as the last argument the load carries on after an entry of another definition
    // version, returns false and deletes the package. The interactive load of such an entry
    // returns true and keeps it.
    EXPECT_FALSE(CargaPaqueteDatos(ruta, nombre, true));
    ASSERT_EQ(cajas().size(), 2) << cajas().join('|').toStdString();
    EXPECT_TRUE(cajas().at(0).endsWith(QStringLiteral(" por lo que los datos serán eliminados.")));
    EXPECT_EQ(cajas().at(1), QStringLiteral("Desea visualizar los archivos que tuvieron problemas al ser cargados? "));
    EXPECT_EQ(procesos->openedDocuments(), QStringList{carpeta + QStringLiteral("/CargaDatos.shl")});
    EXPECT_FALSE(QFile::exists(ruta));
}

// The current definitions have version 3 and a sound package brings version 7, so the version
// number alone tells which database is in place after a load. The database is open under the alias
// DefL before each test, as it would be in a session, so the load has to deal with a file in use.
class DefinitionPackages : public ReceivedPackages {
protected:
    QString actual = carpeta + QStringLiteral("/DefL2021.mdb");

    void SetUp() override
    {
        ReceivedPackages::SetUp();
        gAnoTrabajo = 2021;
        gSesionLibros.nAno = 2021;
        gSesionLibros.sRutaDefinicion = actual;
        // The file is created and given its version through a connection that version() closes on
        // return, and only then opened under the alias. The -1 in bDefinicionAbierta records that
        // open state, and the tests expect to find it again after a load, good or bad.
        ASSERT_TRUE(vt::books::createDefinitionsDatabase(actual));
        version(actual, 3);
        vt::db::Error err;
        ASSERT_TRUE(vt::books::booksAliasManager().openAlias(actual, QStringLiteral("DefL"), err, true));
        gSesionLibros.bDefinicionAbierta = -1;
    }
    // It returns void because the ASSERT macros of gtest leave the function with a plain return.
    static void version(const QString& path, int v)
    {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(path, err));
        GrabarVersionDefinicion(db, v);
    }
    static int16_t versionDe(const QString& path)
    {
        vt::db::Database db;
        vt::db::Error err;
        // The starting value of -1 matches neither 3 nor 7, so a database that cannot be opened
        // never passes for either version.
        int16_t v = -1;
        if (db.open(path, err))
            VersionDefinicion(db, v);
        return v;
    }
    // A definition package: the given files of a staging folder, a "DEFL2021.MDB" of version 7
    // among them when asked.
    QString definicion(bool conBase, const QByteArray& contenidoBase = QByteArray())
    {
        const QString origen = install.path(QStringLiteral("CU202103"));
        // The staging folder is not emptied here. A test that calls this more than once removes
        // CU202103 itself, or the database of the previous call would still be packed.
        QDir().mkpath(origen);
        if (conBase) {
            const QString base = origen + QStringLiteral("/DEFL2021.MDB");
            // Empty content means a real database of version 7; other content is written as it
            // stands, which is how the tests pack damaged or incomplete definitions. The content
            // is ignored when conBase is false.
            if (contenidoBase.isEmpty()) {
                EXPECT_TRUE(vt::books::createDefinitionsDatabase(base));
                version(base, 7);
            } else {
                install.writeFile(QStringLiteral("CU202103/DEFL2021.MDB"), contenidoBase);
            }
        }
        // This second entry has nothing to do with the definitions. It also keeps the package from
        // being empty when conBase is false.
        install.writeFile(QStringLiteral("CU202103/leeme.txt"), "otro");
        const int16_t si = -1, no = 0;
        const QString destino =
            recepcion + QStringLiteral("/ABCDEFGH.") + gRutEmpresaWeb + QStringLiteral(".2021.007.ZBV");
        EXPECT_EQ(ComprimeZip(origen + QStringLiteral("/*.*"), destino, si, gRutEmpresaWeb + kTexto, no), 0);
        return destino;
    }
};

TEST_F(DefinitionPackages, TheNewDefinitionsTakeThePlaceOfTheCurrentOnes)
{
    const QString ruta = definicion(true);
    EXPECT_FALSE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName()));
    EXPECT_EQ(cajas(),
              QStringList{QStringLiteral("La carga de la Definición Cliente/Contador, ha terminado exitosamente.")});
    // The global holds the version as text of three digits, as in the package name, while the
    // database gives the number 7.
    EXPECT_EQ(gVersionDefinicion, QStringLiteral("007"));
    EXPECT_EQ(gSesionLibros.bDefinicionAbierta, -1);
    ASSERT_TRUE(vt::books::booksAliasManager().isOpen(QStringLiteral("DefL")));
    // The version is read through the session's alias, which shows that the alias was reopened on
    // the new file and does not just exist.
    vt::db::Database* defl = vt::books::booksAliasManager().database(QStringLiteral("DefL"));
    int16_t v = 0;
    ASSERT_TRUE(VersionDefinicion(*defl, v));
    EXPECT_EQ(v, 7);
    // The other entry stays in TEMP, and TEMP with it; nothing else is left beside the database.
    EXPECT_EQ(QDir(carpeta + QStringLiteral("/TEMP")).entryList(QDir::Files), QStringList{QStringLiteral("leeme.txt")});
    // Name filters of QDir ignore case by default, so this pattern would also catch a DEFL2021.MDB
    // or a set-aside copy of the old database. The entry must have taken the name of the current
    // file.
    EXPECT_EQ(QDir(carpeta).entryList({QStringLiteral("DefL*")}, QDir::Files, QDir::Name),
              QStringList{QStringLiteral("DefL2021.mdb")});
}

TEST_F(DefinitionPackages, APackageWithoutSoundDefinitionsKeepsTheCurrentOnesOpen)
{
    // The first pass packs no database at all, the second a DEFL2021.MDB made of plain text. Both
    // must end in one message, with the old database open again under its alias.
    for (const bool conBase : {false, true}) {
        install.messages().clear();
        QDir(install.path(QStringLiteral("CU202103"))).removeRecursively();
        const QString ruta = definicion(conBase, "no es una base de datos");
        EXPECT_TRUE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName())) << conBase;
        ASSERT_EQ(cajas().size(), 1);
        EXPECT_TRUE(cajas().at(0).contains(QStringLiteral("se mantiene la definición actual")));
        EXPECT_EQ(gSesionLibros.bDefinicionAbierta, -1);
        ASSERT_TRUE(vt::books::booksAliasManager().isOpen(QStringLiteral("DefL")));
        vt::db::Database* defl = vt::books::booksAliasManager().database(QStringLiteral("DefL"));
        int16_t v = 0;
        ASSERT_TRUE(VersionDefinicion(*defl, v));
        EXPECT_EQ(v, 3);
    }
    // This last look goes to the file itself through a separate connection, where the checks in
    // the loop went through the alias.
    EXPECT_EQ(versionDe(actual), 3);
}

TEST_F(DefinitionPackages, ADatabaseWithoutTheLayoutOrAVersionReplacesNothing)
{
    const QString hecha = install.path(QStringLiteral("hecha.mdb"));
    // The lambda builds a database file, runs the given statements on it and returns its bytes.
    // With plantilla it starts from the definitions layout, otherwise from an empty database. The
    // same path is reused for the three cases, so the old file is removed first.
    const auto bytes = [&](const QStringList& sentencias, bool plantilla) {
        QFile::remove(hecha);
        vt::db::Error err;
        if (plantilla)
            EXPECT_TRUE(vt::books::createDefinitionsDatabase(hecha));
        else
            EXPECT_TRUE(vt::db::Database::createFile(hecha, err));
        {
            // The inner block closes the connection before the file is read, so the bytes are
            // those of a finished database.
            vt::db::Database db;
            EXPECT_TRUE(db.open(hecha, err));
            for (const QString& q : sentencias)
                EXPECT_TRUE(db.execute(q, err)) << q.toStdString() << err.text.toStdString();
        }
        QFile f(hecha);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    struct Case {
        const char* what;
        QByteArray content;
    };
    // These are databases that open normally, unlike the plain text of the previous test, so they
    // are refused for what they contain. The contents are built here, before the first load runs.
    const Case cases[] = {
        {"one table and nothing else", bytes({QStringLiteral("CREATE TABLE Otra (a INTEGER)")}, false)},
        {"the layout without a version",
         bytes({QStringLiteral("DELETE FROM Parametros WHERE sCampo = 'Version'")}, true)},
        {"a version that is no number",
         bytes({QStringLiteral("UPDATE Parametros SET sValor = 'x' WHERE sCampo = 'Version'")}, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install.messages().clear();
        QDir(install.path(QStringLiteral("CU202103"))).removeRecursively();
        const QString ruta = definicion(true, c.content);
        EXPECT_TRUE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName()));
        ASSERT_EQ(cajas().size(), 1);
        EXPECT_TRUE(cajas().at(0).contains(QStringLiteral("se mantiene la definición actual")));
        EXPECT_TRUE(vt::books::booksAliasManager().isOpen(QStringLiteral("DefL")));
    }
    EXPECT_EQ(versionDe(actual), 3);
}

TEST_F(DefinitionPackages, TriggersThatCameInAPackageAreDropped)
{
    // This call is needed for the path, whose name carries the code, year and version. The zip
    // itself is replaced below by one whose database has the trigger.
    const QString ruta = definicion(true);
    {
        // The package's database gets a trigger that would empty a table on our next write.
        QDir(install.path(QStringLiteral("CU202103"))).removeRecursively();
        const QString base = install.path(QStringLiteral("CU202103/DEFL2021.MDB"));
        QDir().mkpath(QFileInfo(base).path());
        ASSERT_TRUE(vt::books::createDefinitionsDatabase(base));
        // The version is written before the trigger exists, because an UPDATE of Parametros would
        // fire it and empty the table that holds the version.
        version(base, 7);
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(base, err));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER vacia AFTER UPDATE ON Parametros BEGIN DELETE FROM "
                                              "Parametros; END"),
                               err))
            << err.text.toStdString();
    }
    // The earlier zip is removed so that the new one is made from scratch and holds just the
    // changed database.
    QFile::remove(ruta);
    const int16_t si = -1, no = 0;
    ASSERT_EQ(ComprimeZip(install.path(QStringLiteral("CU202103")) + QStringLiteral("/*.*"), ruta, si,
                          gRutEmpresaWeb + kTexto, no),
              0);
    EXPECT_FALSE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName()));
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(db.open(actual, err));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type = 'trigger'"), err).toInt(), 0);
    // Reading 7 shows both that the package's database was put in place and that its Parametros
    // row was not lost to the trigger.
    EXPECT_EQ(versionDe(actual), 7);
}

TEST(EmptyFolder, FilesGoSubfoldersStayAMissingFolderIsMade)
{
    vt::test::TempInstall install;
    const QString c = install.path(QStringLiteral("W"));
    // The first call meets a folder that does not exist and must create it; the second, below,
    // meets the same folder with content.
    PreparaCarpetaVacia(c);
    EXPECT_TRUE(QDir(c).exists());
    install.writeFile(QStringLiteral("W/a.txt"), "a");
    // A name that starts with a dot is hidden on Unix systems, and the check below asks for
    // QDir::Hidden so that such a file cannot stay behind unnoticed.
    install.writeFile(QStringLiteral("W/.b"), "b");
    install.writeFile(QStringLiteral("W/sub/c.txt"), "c");
    PreparaCarpetaVacia(c);
    EXPECT_TRUE(QDir(c).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QFile::exists(c + QStringLiteral("/sub/c.txt")));
}

} // namespace

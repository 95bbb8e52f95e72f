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
#include "platform/fs/SharedFolder.h"
#include "platform/ini/Ini.h"
#include "platform/process/ScriptedProcess.h"
#include "platform/zip/Zip.h"
#include "session/BooksState.h"
#include "session/ExchangeState.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/exchange/ExchangeAlphabet.h"
#include "tests/support/FolderDigests.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <map>
#include <string_view>

namespace {

// In a child of the kill test: the first write to the definitions being put in place ends the
// process, as kill -9 would, with the received ones decrypted in TEMP.
bool gKillAtNewDefinitions = false;

// Tells from the descriptor alone whether a write goes to a file ending in ".nuevo", by reading
// its link under /proc/self/fd. readlink adds no terminating zero, so the text is bounded by the
// length it returns; a failure returns -1 and counts as no match.
bool writesNewDefinitions(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 && std::string_view(target, size_t(n)).ends_with(".nuevo");
}

// The signal is sent before the write is made, so nothing of that write reaches the file. The
// write itself goes straight to the system call: calling pwrite here would come back to this
// function without end. When the flag is off, the path is not looked up at all.
ssize_t countedWrite(int fd, const void* buf, size_t n, off_t off)
{
    if (gKillAtNewDefinitions && writesNewDefinitions(fd))
        ::kill(::getpid(), SIGKILL);
    return ::syscall(SYS_pwrite64, fd, buf, n, off);
}

} // namespace

// Every positioned write of this test program passes through here; only an armed child counts.
extern "C" ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) { return countedWrite(fd, buf, n, off); }
// A library may be bound to either name, depending on how it was built, so both are defined and
// lead to the same function.
extern "C" ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t off) { return countedWrite(fd, buf, n, off); }

namespace {

// The second half of the package password. The first half is the taxpayer's code, so a package's
// password is code + kTexto.
const QString kTexto = QStringLiteral("UnTextoCompartidoDeCincuentaYTresLetrasParaLosPaquete"); // 53 letters

// An install with the taxpayer 12345678 open and the shared text stored, and helpers that make
// packages in the reception folder. Those packages are then given to the load functions as if the
// user had chosen them.
class ReceivedPackages : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    // Set from install, as is the next field, so install must stay declared before both.
    QString carpeta = install.taxpayerFolder(QStringLiteral("12345678"));
    QString recepcion = install.path(QStringLiteral("Recepcion"));

    void SetUp() override
    {
        gCarpetaRut = QStringLiteral("12345678");
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        // The alphabet is configured before CodificaRut is called. The code it returns goes into
        // gRutEmpresaWeb, which the tests then use both in package names and in passwords.
        vt::test::configureExchangeAlphabet();
        ASSERT_EQ(CodificaRut(QStringLiteral("12345678"), gRutEmpresaWeb), 0);
        ASSERT_EQ(kTexto.size(), 53);
        ASSERT_TRUE(vt::exchange::storePackageKeyText(kTexto));
    }
    // Runs before the members are destroyed, so the databases are closed while the temporary
    // install still exists.
    void TearDown() override { vt::books::booksAliasManager().closeAll(); }

    // A missing RECECONT also gives an empty list, so the tests' isEmpty() holds whether the
    // folder was emptied or never made.
    QStringList recibidos() const { return QDir(carpeta + QStringLiteral("/RECECONT")).entryList(QDir::Files); }

    // A package of the given files made in a folder of its own, with the password of the
    // taxpayer whose code is given.
    QString paquete(const QString& nombre, const QStringList& archivos, const QString& codigo)
    {
        const QString origen = install.path(QStringLiteral("origen-") + nombre);
        // Emptied first, since everything in the folder is packed: files of an earlier package
        // with the same name would go in too.
        QDir(origen).removeRecursively();
        QDir().mkpath(origen);
        for (const QString& a : archivos) {
            QFile f(origen + QLatin1Char('/') + a);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("linea de " + a.toLatin1());
        }
        // Flags are 16-bit integers here, with -1 for true and 0 for false.
        const int16_t si = -1, no = 0;
        const QString destino = recepcion + QLatin1Char('/') + nombre;
        // The code is the caller's, not gRutEmpresaWeb, so that a package of another taxpayer can
        // be made in the same way.
        EXPECT_EQ(ComprimeZip(origen + QStringLiteral("/*.*"), destino, si, codigo + kTexto, no), 0);
        return destino;
    }
    QStringList cajas() { return install.messages().boxTexts(); }
};

// The tests cut this name by position. With an eight-character code in place of %1, left(18) ends
// just before the year (9 + 8 + 1), and left(33) ends after "2021.03.000001." (15 more), ready for
// the file type to be added.
const QString kNombre = QStringLiteral("ABCDEFGH.%1.2021.03.000001.COM.001.zbv");

// One entry of an archive made straight with the zip library, with or without the traditional
// password flag.
struct Entrada {
    QString nombre;
    QByteArray contenido;
    // Set entry by entry, so one archive can mix encrypted and plain files.
    bool cifrada;
};

// Writes the entries in the order given, all encrypted ones under the same password. It returns
// nothing because the ASSERT macros need a void function; a failed one leaves only this function,
// and the calling test goes on.
void archivoZip(const QString& destino, const std::vector<Entrada>& entradas, const QString& clave)
{
    QFile::remove(destino);
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(destino).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    const QByteArray pass = clave.toLatin1();
    for (const Entrada& e : entradas) {
        // The library frees the buffer when the archive is written.
        void* datos = std::malloc(static_cast<size_t>(std::max<qsizetype>(e.contenido.size(), 1)));
        // The buffer has at least one byte even for an empty entry, while the size passed on is
        // the real one, zero included.
        std::memcpy(datos, e.contenido.constData(), static_cast<size_t>(e.contenido.size()));
        zip_source_t* src = zip_source_buffer(z, datos, static_cast<zip_uint64_t>(e.contenido.size()), 1);
        ASSERT_NE(src, nullptr);
        const zip_int64_t i = zip_file_add(z, e.nombre.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        // The encryption is set on the entry's index after it has been added; entries that skip
        // this are stored plain.
        if (e.cifrada) {
            ASSERT_EQ(zip_file_set_encryption(z, static_cast<zip_uint64_t>(i), ZIP_EM_TRAD_PKWARE, pass.constData()),
                      0);
        }
    }
    // The archive is written only at this call, so the result is checked here too.
    ASSERT_EQ(zip_close(z), 0);
}

// An unreadable or missing file gives the same empty bytes as an empty one; a caller that must
// tell them apart has to check.
QByteArray contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(ReceivedPackages, ADataPackageIsUnpackedLoadedAndDeleted)
{
    const QString nombre = kNombre.arg(gRutEmpresaWeb);
    // A file the load takes and drops: its name carries no period.
    const QString ruta =
        paquete(nombre, {nombre.left(18) + QStringLiteral("AAAA.03.000001.CNA.000.txt")}, gRutEmpresaWeb);
    // Left by an earlier load.
    install.writeFile(QStringLiteral("RUTS/12345678/RECECONT/viejo.txt"), "viejo");

    // The answer to the question about viewing the log, queued before the load asks it.
    install.messages().queueAnswer(vt::msg::Answer::No);
    // The load functions return false when the load went through and true when it did not. A file
    // that was dropped and logged, as here, still counts as gone through.
    EXPECT_FALSE(CargaPaqueteDatos(ruta, nombre, false));
    // The old file, the copy of the package and the unpacked file are gone from the taxpayer's folder.
    EXPECT_TRUE(recibidos().isEmpty()) << recibidos().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(ruta));
    // The file it could not take is in the log, which the load offers.
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("Se han detectado errores en la Carga de los archivos.\nDesea "
                                                  "visualizarlos? ")});

    // The same package again: it is gone from where it was chosen.
    install.messages().clear();
    // Now the result is true, as the copy into the taxpayer's folder has no source any more; the
    // single message names the path that was tried.
    EXPECT_TRUE(CargaPaqueteDatos(ruta, nombre, false));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas().at(0).startsWith(QStringLiteral("No fue posible copiar el archivo '") + ruta));
}

TEST_F(ReceivedPackages, ALoadThatStopsKeepsThePackage)
{
    // A file of another definition version stops an interactive load.
    const QString nombre = kNombre.arg(gRutEmpresaWeb);
    const QString ruta = paquete(nombre, {nombre.left(33) + QStringLiteral("REM.001.txt")}, gRutEmpresaWeb);
    install.messages().queueAnswer(vt::msg::Answer::No);
    // The third argument tells whether the load is automatic. With false, the file of another
    // version ends the load with true, and the package stays where it was so that it can be loaded
    // later.
    EXPECT_TRUE(CargaPaqueteDatos(ruta, nombre, false));
    EXPECT_TRUE(QFile::exists(ruta));
    ASSERT_FALSE(cajas().isEmpty());
    EXPECT_TRUE(cajas().at(0).endsWith(QStringLiteral("\n  Se cancelará el proceso de Carga de Datos.")))
        << cajas().join('|').toStdString();
}

TEST_F(ReceivedPackages, AnotherTaxpayersPackageCannotBeUnpacked)
{
    QString otro;
    ASSERT_EQ(CodificaRut(QStringLiteral("87654321"), otro), 0);
    const QString nombre = kNombre.arg(otro);
    // Name, contents and password all agree with the other taxpayer's code, so what fails is
    // opening it with the password of the open taxpayer.
    const QString ruta = paquete(nombre, {nombre.left(33) + QStringLiteral("REM.001.txt")}, otro);
    EXPECT_TRUE(CargaPaqueteDatos(ruta, nombre, false));
    EXPECT_TRUE(QFile::exists(ruta));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas().at(0).startsWith(QStringLiteral("Error al descomprimir : ")));
    // Nothing of it was unpacked, and the copy of the package is gone too.
    EXPECT_TRUE(recibidos().isEmpty()) << recibidos().join('|').toStdString();
}

TEST_F(ReceivedPackages, APackageWithAFileStoredWithoutThePasswordIsRefusedWhole)
{
    const QString nombre = kNombre.arg(gRutEmpresaWeb);
    // Files the load would take: their name carries the taxpayer's period and version.
    const QString rem = nombre.left(33) + QStringLiteral("REM.001.txt");
    const QString ret = nombre.left(33) + QStringLiteral("RET.001.txt");
    struct Case {
        const char* what;
        std::vector<Entrada> entradas;
    };
    // In the second case the first entry is correctly encrypted, so checking only the first entry
    // of the archive would let the plain one through.
    const Case cases[] = {
        {"a plain zip", {{rem, "linea", false}, {ret, "linea", false}}},
        {"one file of two stored plain", {{rem, "linea", true}, {ret, "linea", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install.messages().clear();
        const QString ruta = recepcion + QLatin1Char('/') + nombre;
        // The password is the right one in both cases, which leaves the plain entries as the
        // reason for the refusal.
        archivoZip(ruta, c.entradas, gRutEmpresaWeb + kTexto);
        EXPECT_TRUE(CargaPaqueteDatos(ruta, nombre, false));
        ASSERT_EQ(cajas().size(), 1) << cajas().join('|').toStdString();
        EXPECT_TRUE(
            cajas().at(0).endsWith(nombre + QStringLiteral(" es un archivo ZIP inválido, operación cancelada.")))
            << cajas().at(0).toStdString();
        EXPECT_TRUE(QFile::exists(ruta));
        EXPECT_TRUE(recibidos().isEmpty()) << recibidos().join('|').toStdString();
        // The load log does not exist either: the package is turned down before the load of its
        // files begins to write.
        EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("/CargaDatos.shl")));
    }
}

TEST_F(ReceivedPackages, WithoutTheSharedTextNothingIsTried)
{
    vt::ini::writeString(vt::exchange::exchangeConfigIni(), QStringLiteral("WebBuffQV"), QStringLiteral("CLAVEPAQUETE"),
                         QString());
    const QString nombre = kNombre.arg(gRutEmpresaWeb);
    EXPECT_TRUE(CargaPaqueteDatos(recepcion + QLatin1Char('/') + nombre, nombre, false));
    EXPECT_EQ(cajas().size(), 1);
}

TEST_F(ReceivedPackages, TheSharedTextIsNotKeptInClear)
{
    // Looks at the raw bytes of the configuration file, not at the value the program reads from
    // it, since that reading gives back the clear text.
    const auto enClaro = [] {
        QFile f(vt::exchange::exchangeConfigIni());
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(kTexto.toLatin1());
    };
    EXPECT_FALSE(enClaro());
    EXPECT_EQ(vt::exchange::packagePassword(), gRutEmpresaWeb + kTexto);
    // Typed into the file by hand, it is protected at its first use.
    vt::ini::writeString(vt::exchange::exchangeConfigIni(), QStringLiteral("WebBuffQV"), QStringLiteral("CLAVEPAQUETE"),
                         kTexto);
    // This first reading finds the clear text just written, returns the password and rewrites the
    // stored value.
    EXPECT_EQ(vt::exchange::packagePassword(), gRutEmpresaWeb + kTexto);
    EXPECT_FALSE(enClaro());
    // Read once more, now from the protected form, to show that protecting the text did not change
    // it.
    EXPECT_EQ(vt::exchange::packagePassword(), gRutEmpresaWeb + kTexto);
}

TEST_F(ReceivedPackages, FromTheServerTheLoadLogIsOffered)
{
    // Automatic: a file of another definition version is dropped with one warning and logged.
    const QString nombre = kNombre.arg(gRutEmpresaWeb);
    const QString ruta = paquete(nombre, {nombre.left(33) + QStringLiteral("VNA.001.txt")}, gRutEmpresaWeb);
    // Opening a document is recorded here and not carried out, which is how the test can see that
    // the log was shown.
    vt::proc::ScopedScriptedProcesses procesos;
    // Two boxes come in this order: the warning, answered with Ok, and the question about viewing
    // the files with problems, answered with Yes.
    install.messages().queueAnswer(vt::msg::Answer::Ok);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    // The kind of version mismatch that stops an interactive load does not stop this one: it
    // returns false and the package is deleted.
    EXPECT_FALSE(CargaPaqueteDatos(ruta, nombre, true));
    ASSERT_EQ(cajas().size(), 2) << cajas().join('|').toStdString();
    EXPECT_TRUE(cajas().at(0).endsWith(QStringLiteral(" por lo que los datos serán eliminados.")));
    EXPECT_EQ(cajas().at(1), QStringLiteral("Desea visualizar los archivos que tuvieron problemas al ser cargados? "));
    EXPECT_EQ(procesos->openedDocuments(), QStringList{carpeta + QStringLiteral("/CargaDatos.shl")});
    EXPECT_FALSE(QFile::exists(ruta));
}

// Adds current definitions of version 3, open under the alias "DefL". Packages made by the helpers
// normally carry version 7, so the version read afterwards tells whether the current database was
// kept or replaced.
class DefinitionPackages : public ReceivedPackages {
protected:
    QString actual = carpeta + QStringLiteral("/DefL2021.mdb");

    void SetUp() override
    {
        ReceivedPackages::SetUp();
        // The working year and the session's year are both 2021, the year in the name of the
        // database that a package must bring.
        gAnoTrabajo = 2021;
        gSesionLibros.nAno = 2021;
        gSesionLibros.sRutaDefinicion = actual;
        ASSERT_TRUE(vt::books::createDefinitionsDatabase(actual));
        // The version is written through a connection of its own, closed before the alias is
        // opened on the same file.
        version(actual, 3);
        vt::db::Error err;
        ASSERT_TRUE(vt::books::booksAliasManager().openAlias(actual, QStringLiteral("DefL"), err, true));
        // The flag and the alias must agree: -1 goes with an open "DefL". The refusal tests check
        // both afterwards.
        gSesionLibros.bDefinicionAbierta = -1;
    }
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
        // Starts at -1, so a file that cannot be opened is not mistaken for version 3 or 7.
        int16_t v = -1;
        if (db.open(path, err))
            VersionDefinicion(db, v);
        return v;
    }
    // The bytes of a definitions database: the template (of version 7) or an empty file, with the
    // given statements run on it as they stand.
    QByteArray baseHecha(const QStringList& sentencias, bool plantilla = true)
    {
        const QString hecha = install.path(QStringLiteral("hecha.mdb"));
        QFile::remove(hecha);
        vt::db::Error err;
        if (plantilla) {
            EXPECT_TRUE(vt::books::createDefinitionsDatabase(hecha));
            version(hecha, 7);
        } else {
            EXPECT_TRUE(vt::db::Database::createFile(hecha, err));
        }
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(hecha).constData(), &db), SQLITE_OK);
        for (const QString& q : sentencias)
            EXPECT_EQ(sqlite3_exec(db, q.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << q.toStdString() << sqlite3_errmsg(db);
        // Closed before the bytes are read: in WAL mode, closing the last connection moves the
        // log's contents into the database file, and only that file is returned.
        sqlite3_close(db);
        return contenido(hecha);
    }
    // A definition package made straight with the zip library: "DEFL2021.MDB" with the given bytes
    // and the other entries given, all encrypted with the taxpayer's password unless told.
    QString paqueteDefinicion(const QByteArray& base, std::vector<Entrada> otras = {}, bool cifrado = true)
    {
        const QString ruta =
            recepcion + QStringLiteral("/ABCDEFGH.") + gRutEmpresaWeb + QStringLiteral(".2021.007.ZBV");
        // Put first, so the definitions are the first entry of the archive whatever others are
        // given.
        otras.insert(otras.begin(), {QStringLiteral("DEFL2021.MDB"), base, cifrado});
        // An entry stays encrypted only if both its own flag and cifrado say so; with cifrado
        // false the whole archive is plain.
        for (Entrada& e : otras)
            e.cifrada = e.cifrada && cifrado;
        archivoZip(ruta, otras, gRutEmpresaWeb + kTexto);
        return ruta;
    }
    bool temporal() const { return QFileInfo::exists(carpeta + QStringLiteral("/TEMP")); }
    // The current definitions are those of version 3, open, and nothing of a load is left.
    void sinCambios()
    {
        EXPECT_EQ(gSesionLibros.bDefinicionAbierta, -1);
        EXPECT_TRUE(vt::books::booksAliasManager().isOpen(QStringLiteral("DefL")));
        // The alias is closed so the version is read from the file on disk, then opened again
        // below. Callers run this inside loops, and the next case must start with the definitions
        // open, as SetUp left them.
        vt::books::booksAliasManager().closeAll();
        EXPECT_EQ(versionDe(actual), 3);
        vt::db::Error err;
        EXPECT_TRUE(vt::books::booksAliasManager().openAlias(actual, QStringLiteral("DefL"), err, true));
        EXPECT_FALSE(temporal()) << QDir(carpeta + QStringLiteral("/TEMP")).entryList().join('|').toStdString();
        // The pattern also takes names such as DefL2021.mdb.nuevo or DefL2021.mdb-journal, so a
        // single name in the list means that no half-made copy, log or journal stayed behind.
        EXPECT_EQ(QDir(carpeta).entryList({QStringLiteral("DefL*")}, QDir::Files, QDir::Name),
                  QStringList{QStringLiteral("DefL2021.mdb")});
    }
    // A definition package: the given files of a staging folder, a "DEFL2021.MDB" of version 7
    // among them when asked.
    QString definicion(bool conBase, const QByteArray& contenidoBase = QByteArray())
    {
        const QString origen = install.path(QStringLiteral("CU202103"));
        QDir().mkpath(origen);
        // There are three kinds of package: without a database, with a sound one of version 7 when
        // contenidoBase is empty, or with the given bytes under the database's name. The folder is
        // not emptied here, so a caller that changes kind removes it first.
        if (conBase) {
            const QString base = origen + QStringLiteral("/DEFL2021.MDB");
            if (contenidoBase.isEmpty()) {
                EXPECT_TRUE(vt::books::createDefinitionsDatabase(base));
                version(base, 7);
            } else {
                install.writeFile(QStringLiteral("CU202103/DEFL2021.MDB"), contenidoBase);
            }
        }
        // Always added, so a package asked for without a database is still an archive with a file
        // in it.
        install.writeFile(QStringLiteral("CU202103/leeme.txt"), "otro");
        const int16_t si = -1, no = 0;
        const QString destino =
            recepcion + QStringLiteral("/ABCDEFGH.") + gRutEmpresaWeb + QStringLiteral(".2021.007.ZBV");
        EXPECT_EQ(ComprimeZip(origen + QStringLiteral("/*.*"), destino, si, gRutEmpresaWeb + kTexto, no), 0);
        return destino;
    }
};

// A load killed while it writes the received definitions beside the current ones leaves them
// decrypted in TEMP and half made beside the current ones; the next opening of the taxpayer
// removes both, and a client package left unpacked in RECECONT, and touches nothing else.
TEST_F(DefinitionPackages, WhatAKilledLoadLeavesGoesAtTheNextOpening)
{
    const QString ruta = definicion(true);
    // A SQLite connection must not be carried across fork(), so the alias is closed before the
    // child is made, and the session flag is set to match.
    vt::books::booksAliasManager().closeAll();
    gSesionLibros.bDefinicionAbierta = 0;
    const auto antes = vt::test::folderDigests(carpeta);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only the child's copy of the flag is set; the parent goes on writing normally.
        gKillAtNewDefinitions = true;
        CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // If no write went to a ".nuevo" file, the child would leave through _exit(0) and this would
    // fail, so the test cannot pass without a real kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    // This leftover does not come from the killed child: it is put there by hand, so that one
    // cleaning has both kinds to remove.
    install.writeFile(QStringLiteral("RUTS/12345678/RECECONT/CLIENTE12345678ABC2021_03_000001_VNA_000.TXT"), "venta");
    // The leftovers are confirmed before the cleaning; otherwise the comparison with the earlier
    // digests could hold because there had been nothing to remove.
    const auto dejados = vt::test::folderDigests(carpeta);
    for (const char* f :
         {"TEMP/DEFL2021.MDB", "DefL2021.mdb.nuevo", "RECECONT/CLIENTE12345678ABC2021_03_000001_VNA_000.TXT"})
        EXPECT_TRUE(dejados.count(QString::fromLatin1(f))) << f;

    vt::exchange::removeLoadLeftovers(carpeta);
    // Equal digests show both sides at once: the three leftovers are gone, and the other files
    // have kept their contents.
    EXPECT_EQ(vt::test::folderDigests(carpeta), antes);
    EXPECT_FALSE(temporal());
    EXPECT_EQ(versionDe(actual), 3);
}

TEST_F(DefinitionPackages, TheNewDefinitionsTakeThePlaceOfTheCurrentOnes)
{
    const QString ruta = definicion(true);
    EXPECT_FALSE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName()));
    EXPECT_EQ(cajas(),
              QStringList{QStringLiteral("La carga de la Definición Cliente/Contador, ha terminado exitosamente.")});
    // The global holds the version as three digits, so the stored 7 reads as "007".
    EXPECT_EQ(gVersionDefinicion, QStringLiteral("007"));
    EXPECT_EQ(gSesionLibros.bDefinicionAbierta, -1);
    ASSERT_TRUE(vt::books::booksAliasManager().isOpen(QStringLiteral("DefL")));
    // Read through the alias and not from the path, to show that the open connection is on the new
    // database and not on the one it replaced.
    vt::db::Database* defl = vt::books::booksAliasManager().database(QStringLiteral("DefL"));
    int16_t v = 0;
    ASSERT_TRUE(VersionDefinicion(*defl, v));
    EXPECT_EQ(v, 7);
    // Nothing the package brought stays decrypted in TEMP, nor TEMP itself; nothing else is left
    // beside the database, which is in rollback-journal mode.
    EXPECT_FALSE(temporal());
    EXPECT_EQ(QDir(carpeta).entryList({QStringLiteral("DefL*")}, QDir::Files, QDir::Name),
              QStringList{QStringLiteral("DefL2021.mdb")});
    vt::db::Error err;
    EXPECT_EQ(defl->scalar(QStringLiteral("PRAGMA journal_mode"), err).toString(), QStringLiteral("delete"));
}

// A package not encrypted with the taxpayer's key is refused whole before anything is unpacked
// into place; neither it nor one of another year leaves anything decrypted behind.
TEST_F(DefinitionPackages, RefusedPackagesChangeNothingAndLeaveNothing)
{
    // A sound database with a version and a branch name of its own. Its contents give no reason
    // for refusal, so each refusal below comes from the package around it.
    const QByteArray base = baseHecha({QStringLiteral("UPDATE Parametros SET sValor = '9' WHERE sCampo = 'Version'"),
                                       QStringLiteral("UPDATE Sucursales SET sNomSuc = 'INTRUSO'")});
    QString otro;
    ASSERT_EQ(CodificaRut(QStringLiteral("87654321"), otro), 0);
    const QString base2021 = QStringLiteral("DEFL2021.MDB");
    const QString invalido = QStringLiteral(" es un archivo ZIP inválido, operación cancelada.");
    // Each case fixes only one end of the message. The end left empty matches anything, since
    // startsWith and endsWith hold for an empty text.
    struct Case {
        const char* what;
        std::vector<Entrada> entradas;
        QString clave;
        QString inicio, fin; // of the one message
    };
    // The first two cases fail on plain entries, the third when unpacking with the open taxpayer's
    // password. The fourth is encrypted as it should be and fails only because it brings
    // DEFL2020.MDB while 2021 is the working year.
    const Case cases[] = {
        {"a plain zip", {{base2021, base, false}}, gRutEmpresaWeb + kTexto, {}, invalido},
        {"the database encrypted, another entry plain",
         {{base2021, base, true}, {QStringLiteral("LEEME.TXT"), "x", false}},
         gRutEmpresaWeb + kTexto,
         {},
         invalido},
        {"another taxpayer's key",
         {{base2021, base, true}},
         otro + kTexto,
         QStringLiteral("Error al descomprimir : "),
         {}},
        {"last year's definitions",
         {{QStringLiteral("DEFL2020.MDB"), base, true}},
         gRutEmpresaWeb + kTexto,
         {},
         QStringLiteral("; se mantiene la definición actual.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install.messages().clear();
        const QString ruta =
            recepcion + QStringLiteral("/ABCDEFGH.") + gRutEmpresaWeb + QStringLiteral(".2021.009.ZBV");
        archivoZip(ruta, c.entradas, c.clave);
        EXPECT_TRUE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName()));
        ASSERT_EQ(cajas().size(), 1) << cajas().join('|').toStdString();
        EXPECT_TRUE(cajas().at(0).startsWith(c.inicio) && cajas().at(0).endsWith(c.fin)) << cajas().at(0).toStdString();
        EXPECT_TRUE(QFile::exists(ruta));
        // Run after each case, so a change made by one is reported under its own trace and not
        // under a later one.
        sinCambios();
    }
}

TEST_F(DefinitionPackages, ADatabaseThatIsNotWholeWithoutItsLogOrJournalIsRefused)
{
    // The layout only in a write-ahead log never checkpointed into the database beside it.
    const QString hecha = install.path(QStringLiteral("wal.mdb"));
    const QString plantilla = install.path(QStringLiteral("plantilla.mdb"));
    ASSERT_TRUE(vt::books::createDefinitionsDatabase(plantilla));
    version(plantilla, 7);
    QByteArray principal, registro;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(hecha).constData(), &db), SQLITE_OK);
        // With automatic checkpoints off, what is committed stays in the log. The template is
        // attached as p, to copy its tables from.
        const QString sql = QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; ATTACH '")
                            + plantilla + QStringLiteral("' AS p;");
        ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, sql FROM p.sqlite_master WHERE type = 'table' AND sql IS NOT NULL", -1,
                           &st, nullptr);
        QStringList copias;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString tabla = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            // SQLite keeps names starting with "sqlite_" for its own tables and refuses a CREATE
            // TABLE for them.
            if (tabla.startsWith(QLatin1String("sqlite_")))
                continue;
            // Two statements for each table: its own CREATE, which without a schema name goes into
            // main, and then the copy of its rows. They are collected first and run after the
            // reading statement is finalized.
            copias << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))
                   << QStringLiteral("INSERT INTO main.%1 SELECT * FROM p.%1").arg(tabla);
        }
        sqlite3_finalize(st);
        ASSERT_EQ(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        for (const QString& q : copias)
            ASSERT_EQ(sqlite3_exec(db, q.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << q.toStdString() << sqlite3_errmsg(db);
        ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        // Taken while the connection holds them: closing would checkpoint the log.
        principal = contenido(hecha);
        registro = contenido(hecha + QStringLiteral("-wal"));
        sqlite3_close(db);
    }
    // An empty log would turn the first case into a plain database without tables, and the refusal
    // would say nothing about logs.
    ASSERT_FALSE(registro.isEmpty());
    struct Case {
        const char* what;
        QByteArray base;
        std::vector<Entrada> otras;
    };
    // The first database looks complete only when SQLite reads the log beside it. The second is
    // complete by itself, so its refusal comes from the journal entry that came with it.
    const Case cases[] = {
        {"a database without tables and its log with the layout",
         principal,
         {{QStringLiteral("DEFL2021.MDB-wal"), registro, true}, {QStringLiteral("DEFL2021.MDB-shm"), "", true}}},
        {"a whole database and a journal beside it",
         baseHecha({}),
         {{QStringLiteral("DEFL2021.MDB-journal"), "no es un diario", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install.messages().clear();
        const QString ruta = paqueteDefinicion(c.base, c.otras);
        EXPECT_TRUE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName()));
        ASSERT_EQ(cajas().size(), 1) << cajas().join('|').toStdString();
        EXPECT_TRUE(cajas().at(0).contains(QStringLiteral("se mantiene la definición actual")));
        sinCambios();
    }
}

TEST_F(DefinitionPackages, TheReceivedRowsGoIntoOurOwnLayout)
{
    // A database in WAL mode, checkpointed, whose establishment settings table refuses every
    // write and has a default of its own, with a view and a trigger beside.
    vt::db::Database plantilla;
    vt::db::Error err;
    const QString hecha = install.path(QStringLiteral("p.mdb"));
    ASSERT_TRUE(vt::books::createDefinitionsDatabase(hecha));
    ASSERT_TRUE(plantilla.open(hecha, err));
    // The table's CREATE text from our own template is kept: it is altered to make the package,
    // and compared unaltered with the result.
    QString sucDetalles =
        plantilla.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'SucDetalles'"), err).toString();
    plantilla.close();
    QString ajena = sucDetalles;
    ajena.replace(QStringLiteral("nEstado SMALLINT"), QStringLiteral("nEstado SMALLINT DEFAULT 9"));
    // The constraint goes in before the closing parenthesis. CHECK (0) is false for any row, so an
    // insert into the package's table fails.
    ajena.insert(ajena.lastIndexOf(QLatin1Char(')')), QStringLiteral(", CHECK (0)"));
    // baseHecha writes the version before these statements, so the trigger, which would empty
    // Parametros at an update, does not exist yet at that point. The last statement updates
    // another table and does not fire it.
    const QByteArray base =
        baseHecha({QStringLiteral("PRAGMA journal_mode = WAL"), QStringLiteral("DROP TABLE SucDetalles"), ajena,
                   QStringLiteral("CREATE VIEW Todas AS SELECT * FROM Sucursales"),
                   QStringLiteral("CREATE TRIGGER vacia AFTER UPDATE ON Parametros BEGIN DELETE "
                                  "FROM Parametros; END"),
                   QStringLiteral("UPDATE Sucursales SET sNomSuc = 'NORTE'")});
    const QString ruta = paqueteDefinicion(base);
    EXPECT_FALSE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName())) << cajas().join('|').toStdString();
    vt::books::booksAliasManager().closeAll();
    vt::db::Database db;
    ASSERT_TRUE(db.open(actual, err));
    // The text is compared whole, so neither the default nor the constraint of the package's table
    // may appear in the installed one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'SucDetalles'"), err).toString(),
              sucDetalles);
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type IN ('view', 'trigger')"), err).toInt(),
        0);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode"), err).toString(), QStringLiteral("delete"));
    // The branch name set in the package arrives, which shows that the rows were taken although
    // the table definitions were not.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT sNomSuc FROM Sucursales"), err).toString(), QStringLiteral("NORTE"));
    // The establishment settings take a write again.
    EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk) VALUES (1, 1)"), err))
        << err.text.toStdString();
    // With the package's default this column would be 9; null shows that the insert met our own
    // definition.
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT nEstado FROM SucDetalles"), err).isNull());
    EXPECT_EQ(versionDe(actual), 7);
    EXPECT_FALSE(temporal());
}

TEST_F(DefinitionPackages, APackageWithoutSoundDefinitionsKeepsTheCurrentOnesOpen)
{
    for (const bool conBase : {false, true}) {
        install.messages().clear();
        // Without this, leftovers of the previous pass, or its database, would be packed again.
        QDir(install.path(QStringLiteral("CU202103"))).removeRecursively();
        // With conBase false the bytes are ignored and the package holds only leeme.txt; with true
        // it holds a DEFL2021.MDB that is not a database.
        const QString ruta = definicion(conBase, "no es una base de datos");
        EXPECT_TRUE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName())) << conBase;
        ASSERT_EQ(cajas().size(), 1);
        EXPECT_TRUE(cajas().at(0).contains(QStringLiteral("se mantiene la definición actual")));
        EXPECT_EQ(gSesionLibros.bDefinicionAbierta, -1);
        ASSERT_TRUE(vt::books::booksAliasManager().isOpen(QStringLiteral("DefL")));
        vt::db::Database* defl = vt::books::booksAliasManager().database(QStringLiteral("DefL"));
        int16_t v = 0;
        // The open alias must still answer queries, and with version 3: a flag and an open state
        // alone would not show which database is behind them.
        ASSERT_TRUE(VersionDefinicion(*defl, v));
        EXPECT_EQ(v, 3);
        EXPECT_FALSE(temporal());
    }
    EXPECT_EQ(versionDe(actual), 3);
}

TEST_F(DefinitionPackages, ADatabaseWithoutTheLayoutOrAUsableVersionReplacesNothing)
{
    const auto versionEs = [](const char* v) {
        return QStringLiteral("UPDATE Parametros SET sValor = '%1' WHERE sCampo = 'Version'").arg(QLatin1String(v));
    };
    struct Case {
        const char* what;
        QByteArray content;
    };
    // Most cases alter one thing in a sound template, so each refusal has one cause. 99999 is past
    // 32767, the largest 16-bit value, while 1234 fits in it and has only a digit too many. The
    // view has the column names of the table it replaces, so looking at columns alone would accept
    // it.
    const Case cases[] = {
        {"one table and nothing else", baseHecha({QStringLiteral("CREATE TABLE Otra (a INTEGER)")}, false)},
        {"the layout without a version",
         baseHecha({QStringLiteral("DELETE FROM Parametros WHERE sCampo = 'Version'")})},
        {"a version that is no number", baseHecha({versionEs("abc")})},
        {"a version past what a short holds", baseHecha({versionEs("99999")})},
        {"a version of four digits", baseHecha({versionEs("1234")})},
        {"a negative version", baseHecha({versionEs("-3")})},
        {"a table missing a column", baseHecha({QStringLiteral("ALTER TABLE Sucursales DROP COLUMN sDireccion")})},
        {"a view in place of a table", baseHecha({QStringLiteral("DROP TABLE Cuentas"),
                                                  QStringLiteral("CREATE VIEW Cuentas AS SELECT 1 AS nlNumItem, "
                                                                 "'' AS sNumero, '' AS sNombre")})},
        {"a key given twice",
         baseHecha({QStringLiteral("DROP INDEX \"Parametros.Parametros_sCampo\""),
                    QStringLiteral("INSERT INTO Parametros (sCampo, sValor) VALUES ('Version', '8')")})},
        {"no database", "no es una base de datos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install.messages().clear();
        const QString ruta = paqueteDefinicion(c.content);
        EXPECT_TRUE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName()));
        ASSERT_EQ(cajas().size(), 1);
        EXPECT_TRUE(cajas().at(0).contains(QStringLiteral("se mantiene la definición actual")));
        // Besides checking, this opens the definitions again for the next case.
        sinCambios();
    }
}

TEST_F(DefinitionPackages, AVersionOfThreeDigitsAtMostIsTakenAsStored)
{
    // Each pass installs over the result of the one before: 999, then 7, then 0. A lower version
    // therefore replaces a higher one, and the global is filled up to three digits, "0" becoming
    // "000".
    for (const auto& [guardada, leida] : {std::pair{"999", "999"}, std::pair{"007", "007"}, std::pair{"0", "000"}}) {
        SCOPED_TRACE(guardada);
        install.messages().clear();
        const QString ruta =
            paqueteDefinicion(baseHecha({QStringLiteral("UPDATE Parametros SET sValor = '%1' WHERE sCampo = 'Version'")
                                             .arg(QLatin1String(guardada))}));
        EXPECT_FALSE(CargaPaqueteDefinicion(ruta, QFileInfo(ruta).fileName())) << cajas().join('|').toStdString();
        EXPECT_EQ(gVersionDefinicion, QLatin1String(leida));
    }
}

TEST_F(DefinitionPackages, TriggersThatCameInAPackageAreDropped)
{
    // Called for the path it returns; the archive it makes is removed below and made again with
    // the altered database.
    const QString ruta = definicion(true);
    {
        // The package's database gets a trigger that would empty a table on our next write.
        QDir(install.path(QStringLiteral("CU202103"))).removeRecursively();
        const QString base = install.path(QStringLiteral("CU202103/DEFL2021.MDB"));
        QDir().mkpath(QFileInfo(base).path());
        ASSERT_TRUE(vt::books::createDefinitionsDatabase(base));
        // Written before the trigger exists, so this write cannot fire it.
        version(base, 7);
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(base, err));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER vacia AFTER UPDATE ON Parametros BEGIN DELETE FROM "
                                              "Parametros; END"),
                               err))
            << err.text.toStdString();
    }
    // Removed so that the new package is made from nothing and not over the earlier archive.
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
    // Version 7 can only be read if the rows of Parametros are still there, so this also shows
    // that the trigger did not empty the table during the load.
    EXPECT_EQ(versionDe(actual), 7);
}

TEST(EmptyFolder, FilesGoSubfoldersStayAMissingFolderIsMade)
{
    vt::test::TempInstall install;
    const QString c = install.path(QStringLiteral("W"));
    // The first call finds no folder and must make it; the second, below, finds one with files and
    // must empty it.
    PreparaCarpetaVacia(c);
    EXPECT_TRUE(QDir(c).exists());
    install.writeFile(QStringLiteral("W/a.txt"), "a");
    install.writeFile(QStringLiteral("W/.b"), "b");
    install.writeFile(QStringLiteral("W/sub/c.txt"), "c");
    PreparaCarpetaVacia(c);
    // Hidden files are asked for explicitly, as QDir::Files alone leaves out ".b" and the list
    // would look empty with that file still there.
    EXPECT_TRUE(QDir(c).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QFile::exists(c + QStringLiteral("/sub/c.txt")));

    // A copy that may no longer write makes no folder either.
    vt::fs::refuseWrites(QStringLiteral("El programa ya no guardará nada más: ciérrelo."));
    // The path is new in this install, so finding no folder afterwards shows that the refusal held
    // back its creation.
    PreparaCarpetaVacia(install.path(QStringLiteral("RECECONT")));
    EXPECT_FALSE(QFileInfo::exists(install.path(QStringLiteral("RECECONT"))));
    // The refusal is state of the whole process and outlives this test's install; left on, it
    // would refuse the writes of tests that run later.
    vt::fs::resetWriteRefusal();
}

} // namespace

// Packing and unpacking zip archives with the checks and messages of the exchange.
#include "exchange/loading/internal/ZipArchives.h"
#include "platform/zip/Zip.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs the exchange's zip functions against real files in a temporary install and checks three
// things together: the returned code, the message box shown and what is left on disk. Two small
// files in a CU folder are the starting point of each test. Archives made by ComprimeZip are
// listed through the lower-level vt::zip calls, so packing is judged without relying on
// DescomprimeZip. Message boxes pile up during a test, so a check either clears them first or
// looks at the last one.
class ZipArchives : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    // Built from install, so it has to stay declared after it: members are initialised in
    // declaration order.
    QString carpeta = install.path(QStringLiteral("CU"));

    void SetUp() override
    {
        install.writeFile(QStringLiteral("CU/DEFL2021.mdb"), "definiciones");
        install.writeFile(QStringLiteral("CU/otro.txt"), "otro");
    }
    // The file names an archive holds, unpacked into a folder of their own.
    QStringList entradas(const QString& archivo, const QString& clave = QString())
    {
        // The folder is emptied before unpacking, so files from an earlier listing cannot appear
        // in this one. A failed unpack gives a single marker text, which differs from an empty
        // list and equals no expected name. Sorting by name lets callers compare whole lists.
        const QString destino = install.path(QStringLiteral("lista"));
        QDir(destino).removeRecursively();
        if (vt::zip::unpackArchive(archivo, destino, clave) != vt::zip::Ok)
            return {QStringLiteral("<no se pudo>")};
        return QDir(destino).entryList(QDir::Files, QDir::Name);
    }
    QStringList cajas() { return install.messages().boxTexts(); }
};

TEST_F(ZipArchives, APatternPacksTheFolderButNeverTheArchiveItself)
{
    const int16_t no = 0;
    // The archive lies inside the folder being packed and matches the pattern, so the packer
    // itself has to leave it out.
    const QString archivo = carpeta + QStringLiteral("/A.B.2021.001.ZBV");
    // The archive exists already (an earlier sending) and the source uses backslashes.
    install.writeFile(QStringLiteral("CU/A.B.2021.001.ZBV"), "viejo");
    QString fuente = carpeta + QStringLiteral("/*.*");
    fuente.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(ComprimeZip(QStringLiteral("  ") + fuente, archivo, no, QString(), no), 0);
    // The old content "viejo" is no zip, so getting a listing at all also shows that the earlier
    // file was replaced.
    EXPECT_EQ(entradas(archivo), (QStringList{QStringLiteral("DEFL2021.mdb"), QStringLiteral("otro.txt")}));
    EXPECT_TRUE(cajas().isEmpty());

    // Back into a folder given without its closing separator.
    const QString destino = install.path(QStringLiteral("RECIBE"));
    // QFile::copy creates no folders, so the target must exist first.
    QDir().mkpath(destino);
    QFile::copy(archivo, destino + QStringLiteral("/paquete.zbv"));
    EXPECT_EQ(DescomprimeZip(destino, QStringLiteral("paquete.zbv"), no, QString(), no), 0);
    QFile f(destino + QStringLiteral("/DEFL2021.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("definiciones"));
}

TEST_F(ZipArchives, APasswordProtectsTheEntries)
{
    // The flags are 16-bit integers with -1 for yes and 0 for no. The third argument is -1 exactly
    // where a password is passed.
    const int16_t si = -1, no = 0;
    const QString archivo = install.path(QStringLiteral("RECIBE/p.zbv"));
    QDir().mkpath(install.path(QStringLiteral("RECIBE")));
    ASSERT_EQ(ComprimeZip(carpeta + QStringLiteral("/otro.txt"), archivo, si, QStringLiteral("clave1"), no), 0);
    EXPECT_EQ(entradas(archivo, QStringLiteral("clave1")), QStringList{QStringLiteral("otro.txt")});

    // A wrong password unpacks nothing.
    EXPECT_EQ(DescomprimeZip(install.path(QStringLiteral("RECIBE/")), QStringLiteral("p.zbv"), si,
                             QStringLiteral("clave2"), no),
              -1);
    // Stops the test before at(0) and lastBox() are read without a box. A count of one also shows
    // that the successful packing above showed none.
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas().at(0).startsWith(QStringLiteral("Error al descomprimir : "))) << cajas().at(0).toStdString();
    EXPECT_EQ(install.messages().lastBox()->title, QStringLiteral("DynaZip"));
    EXPECT_FALSE(QFile::exists(install.path(QStringLiteral("RECIBE/otro.txt"))));
    // The right one does.
    EXPECT_EQ(DescomprimeZip(install.path(QStringLiteral("RECIBE/")), QStringLiteral("p.zbv"), si,
                             QStringLiteral("clave1"), no),
              0);
    EXPECT_TRUE(QFile::exists(install.path(QStringLiteral("RECIBE/otro.txt"))));
}

TEST_F(ZipArchives, BadArgumentsAreToldAndAnswerMinusOne)
{
    const int16_t no = 0;
    const QString archivo = carpeta + QStringLiteral("/x.zip");
    struct Case {
        QString source;
        QString message;
    };
    const Case cases[] = {
        // "\*" without a dot is no pattern: a file of that name is sought.
        {carpeta + QStringLiteral("\\*"),
         QStringLiteral("No se encontró el archivo '") + carpeta + QStringLiteral("/*' .")},
        {carpeta + QStringLiteral("/falta.txt"),
         QStringLiteral("No se encontró el archivo '") + carpeta + QStringLiteral("/falta.txt' .")},
        {carpeta + QStringLiteral("/"), QStringLiteral("Error en path : no se encuentra nombre de archivo")},
    };
    for (const auto& c : cases) {
        // Without clearing, the second case would also see the first one's box and the comparison
        // of the whole list would fail.
        install.messages().clear();
        EXPECT_EQ(ComprimeZip(c.source, archivo, no, QString(), no), -1) << c.source.toStdString();
        EXPECT_EQ(cajas(), QStringList{c.message});
    }
    EXPECT_FALSE(QFile::exists(archivo));

    // Packing an archive into itself packs nothing and is a failure.
    install.messages().clear();
    const QString propio = carpeta + QStringLiteral("/otro.txt");
    EXPECT_EQ(ComprimeZip(propio, propio, no, QString(), no), -1);
    ASSERT_EQ(cajas().size(), 1);
    // The message carries the complete path in upper case, not just the file name.
    EXPECT_EQ(cajas().at(0), QStringLiteral("Se esta agregando el archivo ") + propio.toUpper()
                                 + QStringLiteral(" a sí mismo, lo que no está permitido."));
    QFile f(propio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refusal must come before the target is opened for writing, or the source would be lost.
    EXPECT_EQ(f.readAll(), QByteArray("otro"));
}

TEST_F(ZipArchives, UnpackingRefusesWhatIsNoArchiveOrHoldsNothing)
{
    const int16_t no = 0;
    // A text is no zip archive.
    EXPECT_EQ(DescomprimeZip(carpeta, QStringLiteral("otro.txt"), no, QString(), no), -1);
    EXPECT_EQ(cajas().last(), carpeta + QStringLiteral("/otro.txt")
                                  + QStringLiteral(" es un archivo ZIP inválido, operación cancelada."));
    // An archive without entries.
    QDir().mkpath(install.path(QStringLiteral("VACIA")));
    // Packs an empty list directly through vt::zip, which yields a valid archive with no entries
    // and so a different case from the text file above.
    ASSERT_EQ(vt::zip::packFiles({}, carpeta + QStringLiteral("/vacio.zip")), vt::zip::Ok);
    EXPECT_EQ(DescomprimeZip(carpeta, QStringLiteral("vacio.zip"), no, QString(), no), -1);
    // A missing one.
    EXPECT_EQ(DescomprimeZip(carpeta, QStringLiteral("falta.zip"), no, QString(), no), -1);
    EXPECT_EQ(cajas().last(),
              QStringLiteral("No se encontró el archivo '") + carpeta + QStringLiteral("/falta.zip' ."));
}

} // namespace

// Regional symbols check, file tests and copies with the error record, help paths.
#include "common/ErrorRecord.h"
#include "common/SystemFiles.h"
#include "platform/locale/Locale.h"
#include "platform/process/ScriptedProcess.h"
#include "tests/support/TempInstall.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks free functions that read the regional settings, test for and copy files, and locate the
// help. The file and help tests work in a temporary install created anew for each of them, which
// also collects message boxes. The two kinds of failure are reported differently: a failed copy
// fills the global gRegistroError and stays silent, while a missing help page is told in a box.
// Scoped objects replace the regional settings and the starting of processes until their block
// ends.
TEST(SeparadoresDistintos, ComparesTheTwoRegionalSymbols)
{
    {
        // The inner block ends the Chilean settings before the next ones are installed.
        vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
        // With these settings 14 gives the decimal comma and 15 the grouping point.
        EXPECT_EQ(ObtenerInfoLocal(14), ",");
        EXPECT_EQ(ObtenerInfoLocal(15), ".");
        EXPECT_TRUE(SeparadoresDistintos());
    }
    auto same = vt::locale::RegionalSettings::english();
    same.groupingSymbol = same.decimalSymbol;
    vt::locale::ScopedRegionalSettings broken(same);
    EXPECT_FALSE(SeparadoresDistintos());
}

class SystemFilesTest : public ::testing::Test {
protected:
    vt::test::TempInstall install_;
};

TEST_F(SystemFilesTest, ExisteArchivoByAttributeMask)
{
    install_.writeFile(QStringLiteral("PAR/Tabla.dbf"), "x");
    EXPECT_TRUE(ExisteArchivo(install_.path(QStringLiteral("PAR/Tabla.dbf")), 0));
    // Backslashes and a different letter case still find the file, as on Windows, even where the
    // file system itself is case-sensitive.
    EXPECT_TRUE(ExisteArchivo(install_.path(QStringLiteral("PAR\\TABLA.DBF")), 0));
    EXPECT_TRUE(ExisteArchivo(install_.path(QStringLiteral("PAR/*.dbf")), 0));
    // With mask 0 a folder does not count as found; 16, the directory attribute, lets it match.
    EXPECT_FALSE(ExisteArchivo(install_.path(QStringLiteral("PAR")), 0));
    EXPECT_TRUE(ExisteArchivo(install_.path(QStringLiteral("PAR")), 16));
    // A missing drive and an empty path answer false instead of raising an error.
    EXPECT_FALSE(ExisteArchivo(QStringLiteral("Z:\\x.dbf"), 0));
    EXPECT_FALSE(ExisteArchivo(QString(), 0));
}

TEST_F(SystemFilesTest, CopiarArchivoRecordsItsFailures)
{
    install_.writeFile(QStringLiteral("A/DefL2020.mdb"), "datos");
    const QString a = install_.path(QStringLiteral("A"));
    const QString b = install_.path(QStringLiteral("B"));
    // Writing a file is what creates folder B; the copy does not create a missing target folder.
    install_.writeFile(QStringLiteral("B/.keep"), "");

    ASSERT_TRUE(CopiarArchivo(a, b, QStringLiteral("DefL2020.mdb"), QStringLiteral("DefL2021.mdb")));
    EXPECT_TRUE(QFile::exists(b + QStringLiteral("/DefL2021.mdb")));
    // An empty target name keeps the source name.
    ASSERT_TRUE(CopiarArchivo(a, b, QStringLiteral("DefL2020.mdb"), QString()));
    EXPECT_TRUE(QFile::exists(b + QStringLiteral("/DefL2020.mdb")));
    // Replaces an existing target.
    install_.writeFile(QStringLiteral("A/DefL2020.mdb"), "nuevos");
    ASSERT_TRUE(CopiarArchivo(a, b, QStringLiteral("DefL2020.mdb"), QStringLiteral("DefL2021.mdb")));
    QFile copied(b + QStringLiteral("/DefL2021.mdb"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "nuevos");

    gRegistroError = RegistroError{};
    // A leftover text, so the check below proves that the failure overwrote it.
    gRegistroError.Detalle = QStringLiteral("antes");
    EXPECT_FALSE(CopiarArchivo(a, b, QStringLiteral("NoHay.mdb"), QString()));
    // 53 is the Basic runtime's "file not found", and the detail names the source. For a missing
    // folder it is 76, "path not found", and the detail names the target.
    EXPECT_EQ(gRegistroError.NumeroError, 53);
    EXPECT_EQ(gRegistroError.Detalle, a + QStringLiteral("/NoHay.mdb"));
    EXPECT_FALSE(gRegistroError.Descripcion.isEmpty());

    EXPECT_FALSE(
        CopiarArchivo(a, install_.path(QStringLiteral("NoFolder")), QStringLiteral("DefL2020.mdb"), QString()));
    EXPECT_EQ(gRegistroError.NumeroError, 76);
    EXPECT_EQ(gRegistroError.Detalle, install_.path(QStringLiteral("NoFolder/DefL2020.mdb")));
    EXPECT_TRUE(install_.messages().boxTexts().isEmpty());
    // The record is global and would otherwise carry this failure into later tests.
    gRegistroError = RegistroError{};
}

TEST_F(SystemFilesTest, RutaAyudaFromTheHelpSettings)
{
    EXPECT_EQ(DirectorioWindows(), install_.windowsFolder());
    // Without the setting the program folder is the fallback.
    EXPECT_EQ(RutaAyuda(), install_.programFolder());
    QFile ini(install_.windowsFolder() + QStringLiteral("/BRELVANT.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The blanks around the path are deliberate: they must not be part of the result.
    ini.write("[Help]\r\nHelpPath= /opt/Ayuda \r\n");
    // Closing writes the buffered text out before the setting is read again.
    ini.close();
    EXPECT_EQ(RutaAyuda(), "/opt/Ayuda");
}

TEST_F(SystemFilesTest, HelpFileAndHelpPages)
{
    // This call fills gRutaPrograma, so it comes before the checks that read it.
    FijaArchivoAyuda();
    EXPECT_EQ(gRutaPrograma, install_.programFolder());
    EXPECT_EQ(vt::helpFile(), install_.programFolder() + QStringLiteral("/F29AHelp.HLP"));

    // Records opened documents instead of starting a viewer, and has to live through both showHelp
    // calls.
    vt::proc::ScopedScriptedProcesses processes;
    EXPECT_FALSE(vt::showHelp(1200));
    // A missing page is said, with the folder it was looked for in.
    EXPECT_EQ(install_.messages().boxTexts(),
              QStringList{QStringLiteral("No se encontró la página de ayuda \"1200.html\" en la carpeta ")
                          + install_.path(QStringLiteral("HELP")) + QLatin1Char('.')});
    EXPECT_TRUE(processes->openedDocuments().isEmpty());
    install_.writeFile(QStringLiteral("HELP/1200.html"), "<html></html>");
    EXPECT_TRUE(vt::showHelp(1200));
    // Stops the test when nothing was opened, because first() needs a non-empty list.
    ASSERT_EQ(processes->openedDocuments().size(), 1);
    EXPECT_TRUE(processes->openedDocuments().first().endsWith(QStringLiteral("HELP/1200.html")));
}

} // namespace

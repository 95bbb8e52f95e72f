// The book's spreadsheet export, read back from the file.

#include "books/remunerations/RemExport.h"
#include "books/remunerations/RemListas.h"
#include "platform/process/ScriptedProcess.h"
#include "platform/zip/Zip.h"
#include "tests/books/remunerations/RemFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Checks the path from stored row to spreadsheet: the detailed list fills a recordset, the
// exporter turns it into a file, and the scripted processes capture the document handed over for
// opening. The file is then unpacked, so the cells are checked as written. An empty list must stop
// before anything is opened.
class RemExportTest : public vt::test::RemFixture {
protected:
    vt::proc::ScopedScriptedProcesses processes;
};

TEST_F(RemExportTest, WritesTheListAsShownAndOpensIt)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('123456785', 'Ana Pérez')"));
    addRow(QStringLiteral("123456785"), 10, 1,
           {{"ndTotalHaber", 750000}, {"ndOtrosDescuentos", 0}, {"ndPrestamo", 4321}, {"sCodDatoUsuario", "X9"}});
    vt::db::Recordset rs;
    ASSERT_TRUE(ListaRemunDetallado(rs, 10, 1));
    QString ruta;
    ASSERT_TRUE(ExportarLibroRemExcel(rs, &ruta));
    EXPECT_EQ(processes->openedDocuments(), QStringList{ruta});

    QTemporaryDir dir;
    // The workbook is a zip archive: numbers sit in the sheet's XML, while texts are in the shared
    // strings part.
    ASSERT_EQ(vt::zip::unpackArchive(ruta, dir.path()), 0);
    QFile sheet(dir.path() + QStringLiteral("/xl/worksheets/sheet1.xml"));
    QFile strings(dir.path() + QStringLiteral("/xl/sharedStrings.xml"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly) && strings.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(sheet.readAll());
    const QString texts = QString::fromUtf8(strings.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>750000</v>")));
    // The list adds the loan to the other discounts, so 0 + 4321 gives this cell.
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>4321</v>"))) << "other discounts as the list shows them";
    EXPECT_TRUE(texts.contains(QStringLiteral("Ana Pérez")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Aporte de Cargo del Empleador")));
    EXPECT_FALSE(texts.contains(QStringLiteral("X9")));
    QFile::remove(ruta);
}

TEST_F(RemExportTest, EmptyListIsRefused)
{
    vt::db::Recordset rs;
    ASSERT_TRUE(ListaRemunDetallado(rs, 10, 1));
    // The query succeeds with no rows; the refusal comes from the exporter.
    EXPECT_FALSE(ExportarLibroRemExcel(rs));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("No existen datos para exportar ")});
    EXPECT_TRUE(processes->openedDocuments().isEmpty());
}

} // namespace

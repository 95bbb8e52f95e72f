// Spreadsheets written to disk and read back as the zip of XML parts they are.
#include "platform/xlsx/Xlsx.h"
#include "platform/zip/Zip.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A missing part reads as empty text, so a check for its contents fails instead of stopping the
// test.
QString part(const QString& folder, const QString& name)
{
    QFile f(folder + "/" + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(Xlsx, CellsNumberFormatsAndSheetNameReachTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Libro.xlsx";
    {
        vt::xlsx::Workbook book(path);
        // A slash is not allowed in a sheet name. The refusal leaves the book usable and adds no
        // sheet, so the next one is sheet1.xml.
        EXPECT_FALSE(book.addSheet("a/b"));
        ASSERT_TRUE(book.addSheet("Libro de Compra"));
        book.writeText(0, 0, "Razón Social", true);
        // The cell keeps the bare number, 1234567, without separators; the format goes to
        // styles.xml. Texts likewise go to sharedStrings.xml and not into the sheet.
        book.writeNumber(1, 0, 1234567, "#,###,##0");
        book.writeNumber(1, 1, -0.5);
        book.setColumnWidth(0, 1, 20);
        QString error;
        ASSERT_TRUE(book.close(error)) << error.toStdString();
    }
    ASSERT_EQ(vt::zip::unpackArchive(path, dir.path() + "/x"), 0);
    const QString sheet = part(dir.path() + "/x", "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<v>1234567</v>"));
    EXPECT_TRUE(sheet.contains("<v>-0.5</v>"));
    EXPECT_TRUE(part(dir.path() + "/x", "xl/sharedStrings.xml").contains("Razón Social"));
    EXPECT_TRUE(part(dir.path() + "/x", "xl/styles.xml").contains("#,###,##0"));
    EXPECT_TRUE(part(dir.path() + "/x", "xl/workbook.xml").contains("Libro de Compra"));
    // No ".part" file may stay beside the finished workbook.
    EXPECT_FALSE(QFile::exists(path + ".part"));
}

TEST(Xlsx, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    QString error;
    // The folder doesn't exist, yet the failure is reported only by close(), through its result
    // and `error`.
    vt::xlsx::Workbook nowhere(dir.path() + "/missing/Libro.xlsx");
    nowhere.addSheet("Hoja");
    EXPECT_FALSE(nowhere.close(error));
    EXPECT_TRUE(error.startsWith("No se pudo")) << error.toStdString();

    // Dropped without close: no file, and an existing one stays as it was.
    const QString path = dir.path() + "/Libro.xlsx";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antes");
    old.close();
    {
        // Destroyed at the end of the block without close(), so what was written to it must never
        // reach `path`.
        vt::xlsx::Workbook book(path);
        book.addSheet("Hoja");
        book.writeText(0, 0, "x");
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "antes");
}

} // namespace

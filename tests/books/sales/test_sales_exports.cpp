// The three book views written to workbooks and read back from their files.

#include "books/sales/ExportaVentas.h"
#include "books/sales/LibroVentas.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/process/ScriptedProcess.h"
#include "platform/zip/Zip.h"
#include "tests/books/sales/SalesFixture.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace vt::test {
namespace {

// Inserts book rows, runs the exporters and searches the XML inside the resulting workbooks. The
// fixture points the export folder at a temporary directory and installs a scripted process
// service, so a finished export is recorded as an opened document instead of starting a program.
// The tests then follow one path: insert rows, open the book's recordset, export it, and read
// either the workbook text or the last message box. Both the folder and the process service are
// global settings, so they are put back after the test.
class SalesExports : public SalesFixture {
protected:
    QTemporaryDir out;
    // Borrowed pointer: the installed service owns the object, so it is valid only until TearDown
    // installs the previous one.
    vt::proc::ScriptedProcesses* procs = nullptr;
    std::unique_ptr<vt::proc::Service> previous;

    void SetUp() override
    {
        SalesFixture::SetUp();
        books::setSalesExportFolder(out.path());
        auto p = std::make_unique<vt::proc::ScriptedProcesses>();
        // The raw pointer has to be taken before the move, which leaves p empty.
        procs = p.get();
        previous = vt::proc::install(std::move(p));
    }
    void TearDown() override
    {
        vt::proc::install(std::move(previous));
        // The setting outlives this fixture, while QTemporaryDir deletes its directory on
        // destruction, so a leftover path would point to a folder that is gone.
        books::setSalesExportFolder(QString());
        SalesFixture::TearDown();
    }
    // The shared strings, the sheet and the workbook part of the last workbook opened.
    QString workbook()
    {
        const QStringList opened = procs->openedDocuments();
        // A fatal assertion cannot be used in a function that returns a value. With nothing
        // opened, value() yields an empty name instead of reading out of range.
        EXPECT_FALSE(opened.isEmpty());
        // The folder name includes the number of opened documents, so a second export in the same
        // test unpacks into x2 and does not mix with the parts in x1.
        const QString dir = out.path() + QStringLiteral("/x") + QString::number(opened.size());
        EXPECT_EQ(vt::zip::unpackArchive(opened.value(opened.size() - 1), dir), 0);
        QString text;
        // Captions may sit in the shared strings while numbers sit in the sheet, so the parts are
        // joined into one text. A part that cannot be opened adds nothing.
        for (const char* part : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml", "xl/workbook.xml"}) {
            QFile f(dir + QLatin1Char('/') + QLatin1String(part));
            if (f.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(f.readAll());
        }
        return text;
    }
};

TEST_F(SalesExports, InvoiceBookWithCaptionsTypeNamesAndRealDates)
{
    // The amount is stored as a positive 100 on a document of type 2, and the exported sheet must
    // show it as -100.
    nacional({{"nbTipoDoc", 2}, {"ndTotNeto", 100}, {"dtFechaDoc", QDate(2021, 10, 5)}, {"ndIVARetenido", 0}});
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirLibroVentas(rs, 10, 1, 0, 0));
    ExportarLibroFacturas(rs);
    const QString x = workbook();
    for (const char* s :
         {"Libro de Facturas", "Tipo Documento", "Notas de Crédito", "Razon Social", "Total Documentos", "<v>-100</v>"})
        EXPECT_TRUE(x.contains(QString::fromUtf8(s))) << s;
    // 5 October 2021 as a date serial, not as text.
    EXPECT_TRUE(x.contains(QStringLiteral("<v>44474</v>")));
}

TEST_F(SalesExports, ReceiptsAndGuideBooks)
{
    month(QStringLiteral("VentasBoletas"), {{"nbTipoVta", 1}, {"ndTotNeto", 50}, {"dtFechaDoc", QDate(2021, 10, 1)}});
    // Returns follow the same sign rule: the stored 20 is expected as -20.
    month(QStringLiteral("VentasDevolucion"), {{"niMesDev", 1}, {"ndTotNeto", 20}, {"dtFechaDoc", QDate(2021, 10, 2)}});
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirLibroBoletas(rs, 10, 1));
    ExportarLibroBoletas(rs);
    QString x = workbook();
    for (const char* s : {"Libro de Boletas", "Tipo devolución", "Ventas Menores", "<v>-20</v>"})
        EXPECT_TRUE(x.contains(QString::fromUtf8(s))) << s;

    // A voided guide keeps its net amount of 70 in the sheet and is marked with SI.
    month(QStringLiteral("VENTASGUIADESPACHO"), {{"ndTotNeto", 70}, {"bNula", -1}});
    ASSERT_TRUE(AbrirLibroGuiaDesp(rs, 10, 1));
    ExportarLibroGuias(rs);
    x = workbook();
    for (const char* s : {"Libro de Guias de despacho", "Razón Social", "SI", "<v>70</v>"})
        EXPECT_TRUE(x.contains(QString::fromUtf8(s))) << s;
}

TEST_F(SalesExports, EmptyAndOversizedListsAreNotExported)
{
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirLibroGuiaDesp(rs, 10, 1));
    ExportarLibroGuias(rs);
    EXPECT_EQ(boxes().last(), QStringLiteral("No existen datos para exportar "));
    {
        vt::db::Error err;
        // One transaction spares a commit per inserted row. It is committed before the book is
        // opened.
        vt::db::Transaction tx(nol(), err);
        for (int i = 0; i < 35000; ++i)
            nol().execute(
                QStringLiteral("INSERT INTO VENTASGUIADESPACHO (nMesWrk, nlNumItemSuc, bNula) VALUES (10, 1, 0)"), err);
        ASSERT_TRUE(tx.commit(err));
    }
    ASSERT_TRUE(AbrirLibroGuiaDesp(rs, 10, 1));
    ExportarLibroGuias(rs);
    EXPECT_EQ(boxes().last(),
              QStringLiteral("La cantidad de datos supera la cantidad de registros para ser exportado"));
    // Covers both refusals above, the empty list and the one with 35000 rows.
    EXPECT_TRUE(procs->openedDocuments().isEmpty());
    // One row fewer is exported.
    exec(nol(), QStringLiteral("DELETE FROM VENTASGUIADESPACHO WHERE nlNumItem = (SELECT Max(nlNumItem) FROM "
                               "VENTASGUIADESPACHO)"));
    // The book now has 34999 rows, the largest count that passes, which pins the limit from both
    // sides.
    ASSERT_TRUE(AbrirLibroGuiaDesp(rs, 10, 1));
    ExportarLibroGuias(rs);
    EXPECT_EQ(procs->openedDocuments().size(), 1);
}

} // namespace
} // namespace vt::test

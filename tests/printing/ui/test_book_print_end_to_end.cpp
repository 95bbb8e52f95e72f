// The book printing from the main window: two purchase invoices typed in the purchases book, the
// suppliers' listing through the book print dialog and the print dialog into a PDF file, then the
// withholdings book through its report into the preview, painted into a PDF file.

#include "apps/modules/Modules.h"
#include "books/store/BooksSession.h"
#include "platform/db/Database.h"
#include "platform/print/ui/QtPrinters.h"
#include "printing/ui/FrmImpresion.h"
#include "printing/ui/prtImpre.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"
#include "tests/support/PdfOutput.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the main window through typing and two print runs in one test, with every modal dialog
// answered by the fixture instead of a user. SetUp puts a PDF-writing printer service in place and
// routes modal dialogs to play(), which picks its answer by dialog type. The test steers play()
// through shared fields: the target file, the preview's file and enDialogo must be set before the
// print command is triggered, because the dialogs open and are answered inside that trigger. The
// resulting PDFs are then read back as text.
class PdfPrinters : public vt::print::QtPrinters {
public:
    QString file;

protected:
    QString choosePdfFile(const QString&) override { return file; }
};

using vt::test::pdfText;

class BookPrintEndToEnd : public ::testing::Test {
protected:
    vt::test::ShellInstall install;
    // Borrowed pointer: the installed service owns the object, so it must not be used after
    // TearDown puts the previous service back.
    PdfPrinters* printers = nullptr;
    std::unique_ptr<vt::print::Service> previous;
    vt::test::PurchaseTyping compras{
        {{"1001", "111111111", "Proveedor Uno", 100000}, {"1002", "222222222", "Proveedor Dos", 50000}}};
    // What the book print dialog does when it opens.
    std::function<void(FrmImpresion&)> enDialogo;
    QString vistaPdf;

    void SetUp() override
    {
        vt::app::registerModules();
        auto owned = std::make_unique<PdfPrinters>();
        printers = owned.get();
        previous = vt::print::install(std::move(owned));
        install.messages().onModal([this](QDialog& d) { play(d); });
    }
    void TearDown() override { vt::print::install(std::move(previous)); }
    QStringList boxes() { return install.messages().boxTexts(); }

    // Runs again while an outer call is still active: enDialogo presses "Aceptar", and the print
    // dialog or the preview opens from within that press.
    void play(QDialog& d)
    {
        // Showing the dialog and processing events settles its layout, so clicks placed by widget
        // height land where intended.
        d.show();
        QCoreApplication::processEvents();
        if (compras.play(d))
            return;
        if (auto* w = qobject_cast<FrmImpresion*>(&d)) {
            enDialogo(*w);
        } else if (auto* p = qobject_cast<prtImpre*>(&d)) {
            // If the PDF printer were not listed, findText would give -1 and leave the combo with
            // no selection.
            p->CmbImpresora->setCurrentIndex(p->CmbImpresora->findText(vt::print::kPdfPrinter));
            p->cmdImprimir_Click();
        } else if (auto* v = qobject_cast<vt::print::PreviewDialog*>(&d)) {
            // Painting into a local printer stands in for the screen; the PDF is finished when
            // destino is destroyed at the end of this branch.
            QPrinter destino(QPrinter::HighResolution);
            destino.setOutputFormat(QPrinter::PdfFormat);
            destino.setOutputFileName(vistaPdf);
            destino.setFullPage(true);
            emit v->paintRequested(&destino);
        } else {
            install.play(d);
        }
    }
};

TEST_F(BookPrintEndToEnd, SuppliersListingAndWithholdingsReport)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    main.show();
    main.command(QStringLiteral("menCom"))->trigger();
    ASSERT_EQ(compras.typed(), 2u) << boxes().join('|').toStdString();

    // The suppliers' listing: "Respaldos", "Listado de Proveedores", into a PDF file.
    const QString listado = install.path(QStringLiteral("proveedores.pdf"));
    printers->file = listado;
    enDialogo = [](FrmImpresion& w) {
        // A real click near the left edge hits the option's mark and emits clicked, which
        // setChecked would not do.
        QTest::mouseClick(w.OptTipoImpresion[1], Qt::LeftButton, {}, QPoint(5, w.OptTipoImpresion[1]->height() / 2));
        w.OptRespaldoaimprimir[6]->setChecked(true);
        w.cmdAceptar_Click();
        w.reject();
    };
    // Triggering a disabled action does nothing, so this check separates a disabled command from a
    // failed print.
    ASSERT_TRUE(main.command(QStringLiteral("menPrinterNOL"))->isEnabled());
    main.command(QStringLiteral("menPrinterNOL"))->trigger();
    ASSERT_TRUE(QFile::exists(listado)) << boxes().join('|').toStdString();
    const QString texto = pdfText(listado);
    for (const char* t : {"LISTADO DE PROVEEDORES", "11.111.111-1", "Proveedor Uno", "22.222.222-2", "Proveedor Dos",
                          "COMERCIAL LOS AROMOS"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(t))) << t << "\n" << texto.toStdString();

    // The withholdings book of the month, draft, through its report into the preview.
    vt::db::Error err;
    // The row takes the session's month so that the report selects it. It carries no supplier
    // name: "Proveedor Uno" comes from the invoice typed earlier under the same sRut. The amounts
    // agree: 200000 - 23000 = 177000.
    ASSERT_TRUE(
        vt::books::aliasDatabase(QStringLiteral("Nol"))
            .execute(QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, dtFechaDoc, nlNumDoc, "
                                    "nbTipo, ndBruto, ndImpto, ndNeto) VALUES ('111111111', ?, 1, "
                                    "'2021-12-03 00:00:00', 55, 1, 200000, 23000, 177000)"),
                     {gSesionLibros.nMes}, err))
        << err.text.toStdString();
    vistaPdf = install.path(QStringLiteral("retenciones.pdf"));
    enDialogo = [](FrmImpresion& w) {
        w.OptLibroaImprimir[1]->setChecked(true);
        // Draft is needed for the centralisation heading checked below, since the official print
        // leaves that part out.
        w.OptOriOBor[1]->setChecked(true);
        w.CmbSucursal->setCurrentIndex(0);
        w.cmdAceptar_Click();
        w.reject();
    };
    main.command(QStringLiteral("menPrinterNOL"))->trigger();
    ASSERT_TRUE(QFile::exists(vistaPdf)) << boxes().join('|').toStdString();
    const QString reporte = pdfText(vistaPdf);
    for (const char* t :
         {"LIBRO DE RETENCIONES Y HONORARIOS", "Proveedor Uno", "200.000", "23.000",
          "RESUMEN PARA FORMULARIO 29 DE IMPUESTOS RETENIDOS", "CENTRALIZACION DEL LIBRO DE RETENCIONES"})
        EXPECT_TRUE(reporte.contains(QString::fromLatin1(t))) << t << "\n" << reporte.toStdString();
    main.Unload();
}

} // namespace

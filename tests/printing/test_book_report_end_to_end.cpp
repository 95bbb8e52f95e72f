// The purchases and sales books through their report templates from the main window: two
// purchase invoices of March typed in the purchases book, the draft book with every part through
// the book print dialog, each preview painted into a PDF file and read back; then a sales month of
// receipts only.

#include "apps/modules/Modules.h"
#include "books/store/BooksSession.h"
#include "platform/db/Database.h"
#include "platform/print/ui/QtPrinters.h"
#include "printing/BookReports.h"
#include "printing/ReportControl.h"
#include "printing/ui/FrmImpresion.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"
#include "tests/support/PdfOutput.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vt::test::pdfText;

// Plays every modal dialog of the main window from one handler, so a whole print runs without a
// user. A test puts the print dialog's choices in enDialogo and triggers a menu command; play then
// answers the purchases entry, the print dialog, the previews and the rest, each in its own way.
// Every preview becomes a PDF whose path is added to vistas, and the test reads those files back
// as text once the trigger returns. enDialogo and vistas are shared by all prints of a test, so
// both are set anew before the next one.
class BookReportEndToEnd : public ::testing::Test {
protected:
    vt::test::ShellInstall install;
    // The figures searched for in the print come from these nets: 119.000 is 100000 plus its 19%
    // VAT, $150.000 is both nets together, and 28.500 is the VAT on that sum. Only the second
    // invoice names an account, so the book holds one document with an account and one without.
    vt::test::PurchaseTyping compras{
        {{"2001", "111111111", "Proveedor Uno", 100000}, {"2002", "222222222", "Proveedor Dos", 50000, "1101"}}};
    // Must be set before a command opens the print dialog: play calls it unchecked, and an empty
    // std::function throws.
    std::function<void(FrmImpresion&)> enDialogo;
    // Every preview painted, in order.
    QStringList vistas;
    // The print service that SetUp displaced, owned here until TearDown puts it back for later
    // tests.
    std::unique_ptr<vt::print::Service> previous;

    // The Qt printers are installed because play recognises a preview by its class,
    // QPrintPreviewDialog. The taxpayer window is answered with month 3 of 2021, which is why the
    // pages are searched for "Marzo del 2021".
    void SetUp() override
    {
        vt::app::registerModules();
        previous = vt::print::install(std::make_unique<vt::print::QtPrinters>());
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 3, 2021); };
        install.messages().onModal([this](QDialog& d) { play(d); });
    }
    void TearDown() override { vt::print::install(std::move(previous)); }
    // Texts of the message boxes shown so far. Streamed into the failure messages, they tell why a
    // print or a start did not go through.
    QStringList boxes() { return install.messages().boxTexts(); }

    void play(QDialog& d)
    {
        // The dialog is shown and its pending events are run first, so that it is driven in the
        // state a user would find it.
        d.show();
        QCoreApplication::processEvents();
        // The purchases entry is asked first, and true means it has dealt with the dialog. The
        // order matters because the last branch hands over whatever nobody else took.
        if (compras.play(d))
            return;
        if (auto* w = qobject_cast<FrmImpresion*>(&d)) {
            enDialogo(*w);
        } else if (auto* v = qobject_cast<QPrintPreviewDialog*>(&d)) {
            // Numbered from the previews kept so far: the first is vista1.pdf. After
            // vistas.clear() the numbers start again and the same files are overwritten, so a
            // print must be read before the next one begins.
            const QString pdf = install.path(QStringLiteral("vista%1.pdf").arg(vistas.size() + 1));
            QPrinter destino(QPrinter::HighResolution);
            destino.setOutputFormat(QPrinter::PdfFormat);
            destino.setOutputFileName(pdf);
            destino.setPageLayout(v->printer()->pageLayout()); // the report's orientation
            // Set after the layout, because a page layout carries a margin mode of its own. With
            // full page the coordinates start at the paper's edge, not at the margin.
            destino.setFullPage(true);
            // A preview dialog draws by emitting this signal with its own printer. Emitting it
            // with the PDF printer makes the same painting code write the file, with no click or
            // screen capture.
            emit v->paintRequested(&destino);
            vistas << pdf;
        } else {
            install.play(d);
        }
    }
};

TEST_F(BookReportEndToEnd, PurchasesDraftOfMarchAndSalesReceipts)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    EXPECT_TRUE(install.startShowedOnlyTheUpdate());
    main.show();
    // The taxpayer's chart has the goods account of national purchases.
    vt::db::Error err;
    // Inserted before the purchases book is opened, since the second invoice is typed with account
    // 1101.
    ASSERT_TRUE(vt::books::aliasDatabase(QStringLiteral("DefL"))
                    .execute(QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, "
                                            "bNacional, bImportado, nEstado) VALUES ('1101', 'Mercaderías', 1, 1, 1, "
                                            "0, 1)"),
                             err))
        << err.text.toStdString();
    main.command(QStringLiteral("menCom"))->trigger();
    ASSERT_EQ(compras.typed(), 2u) << boxes().join('|').toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();

    // Book 2 is purchases and option 1 the draft. OptSucursal[1] prints the single establishment
    // picked in the combo, here its first entry. The accept handler is called directly, and reject
    // then closes the dialog.
    enDialogo = [](FrmImpresion& w) {
        w.OptLibroaImprimir[2]->setChecked(true);
        w.OptOriOBor[1]->setChecked(true);
        for (QCheckBox* c : w.ChkImp)
            c->setChecked(true);
        w.OptSucursal[1]->setChecked(true);
        w.CmbSucursal->setCurrentIndex(0);
        w.cmdAceptar_Click();
        w.reject();
    };
    ASSERT_TRUE(main.command(QStringLiteral("menPrinterNOL"))->isEnabled());
    main.command(QStringLiteral("menPrinterNOL"))->trigger();
    ASSERT_FALSE(vistas.isEmpty()) << boxes().join('|').toStdString();
    QString texto;
    for (const QString& pdf : vistas)
        texto += pdfText(pdf);
    for (const char* t : {"LIBRO DE COMPRAS", "Marzo del 2021", "Proveedor Uno", "100.000", "50.000", "$150.000",
                          "CENTRALIZACION DEL LIBRO DE COMPRAS", "RESUMEN FORMULARIO 29 - COMPRAS", "BORRADOR",
                          "Total Doc.", "119.000", "DETALLE DE CUENTAS", "Mercaderías",
                          "Total de Montos C/Ctas. Asociadas", "Total de Montos S/Ctas. Asociadas"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // One book, one job; its detail pages in the book's own layout: the RUT in its form, the
    // document type's name, the page and running totals, the page number of the book's pages.
    EXPECT_EQ(vistas.size(), 1);
    for (const char* t : {"11.111.111-1", "22.222.222-2", "Fact.", "Total por Página", "Total Acumulado", "Pág. 1 de 1",
                          "Marzo del 2021"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The unformatted RUT must be nowhere in the print: 111111111 appears only as 11.111.111-1,
    // its last digit being the check digit.
    EXPECT_FALSE(texto.contains(QStringLiteral("111111111")));
    // The Form 29 summary names each code's line.
    EXPECT_TRUE(texto.contains(
        QRegularExpression(QStringLiteral("Cód. 520\\s+L18. Facturas recibidas del giro y Fac.Compra\\s+28.500"))))
        << texto.toStdString();
    // The withheld VAT's debit line carries its figure.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Debe IVA Retenido\\s+0\\s")))) << texto.toStdString();
    // The pages as the office sees them: the book's first page, and with VT_SAVE_PNG every page.
    const QString png = qEnvironmentVariable("VT_SAVE_PNG", install.path(QString()));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), vistas.first(),
                       QDir(png).filePath(QStringLiteral("libro_compras_reporte"))});
    // This needs pdftoppm on the machine. The tool pads the page number to the width of the
    // document's page count, so the name ends in -1 only while the print has fewer than ten pages.
    EXPECT_TRUE(QFile::exists(QDir(png).filePath(QStringLiteral("libro_compras_reporte-1.png"))));
    // Does nothing unless VT_SAVE_PNG is set. It reads the PDFs themselves, so it is called before
    // another print reuses their names.
    auto guarda = [](const QStringList& pdfs, const QString& nombre) {
        if (!qEnvironmentVariableIsSet("VT_SAVE_PNG"))
            return;
        for (qsizetype i = 0; i < pdfs.size(); ++i)
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdfs[i],
                               QDir(qEnvironmentVariable("VT_SAVE_PNG")).filePath(nombre + QString::number(i + 1))});
    };
    guarda(vistas, QStringLiteral("compras_vista"));

    // The sales book of March with receipts only, all establishments.
    ASSERT_TRUE(vt::books::aliasDatabase(QStringLiteral("Nol"))
                    .execute(QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk, dtFechaDoc, nbTipoVta, "
                                            "bNula, nlBoletaIni, nlBoletaFin, niCantidad, ndTotNeto, ndTotExento, "
                                            "ndIVA) VALUES (1, 3, '2021-03-09 00:00:00', 0, 0, 1, 30, 30, 11900, 0, "
                                            "1900)"),
                             err))
        << err.text.toStdString();
    vistas.clear();
    enDialogo = [](FrmImpresion& w) {
        w.OptLibroaImprimir[3]->setChecked(true);
        w.OptOriOBor[1]->setChecked(true);
        for (QCheckBox* c : w.ChkImp)
            c->setChecked(true);
        w.OptSucursal[0]->setChecked(true);
        w.cmdAceptar_Click();
        w.reject();
    };
    main.command(QStringLiteral("menPrinterNOL"))->trigger();
    bool resumen = false;
    // Looks for the exact string at index 8, so a parameter moved to another position, or given
    // another value, fails here even if the page looks right.
    for (const auto& a : Cryst2().settings())
        resumen = resumen || (a.index == 8 && a.value == QLatin1String("RESUMENBOLETA;True;true"));
    EXPECT_TRUE(resumen) << boxes().join('|').toStdString();
    QString ventas;
    for (const QString& pdf : vistas)
        ventas += pdfText(pdf);
    // The receipts were stored with 11900 in ndTotNeto and 1900 in ndIVA; the 10.000 expected is
    // the difference.
    for (const char* t :
         {"RESUMEN DE BOLETAS Y DEVOLUCIONES", "10.000", "CENTRALIZACION DEL LIBRO DE VENTAS", "Total por Página"})
        EXPECT_TRUE(ventas.contains(QString::fromUtf8(t))) << t << "\n" << ventas.toStdString();
    EXPECT_EQ(vistas.size(), 1) << "the book's sections and its summary in one job";
    guarda(vistas, QStringLiteral("ventas_vista"));
    main.Unload();
}

// Each word of a PDF's first page with its horizontal extent, read back with pdftotext -bbox.
struct Palabra {
    QString texto;
    // Points from the left edge of the page, the unit pdftotext reports.
    double xMin = 0, xMax = 0;
};
// Runs pdftotext with its output sent to standard output and picks the words out by pattern. If
// the tool is missing or the page has no words the result is empty, and the caller's search for
// the heading then fails.
QVector<Palabra> palabras(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QVector<Palabra> r;
    static const QRegularExpression palabra(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto it = palabra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The text is the third capture because the coordinates come before it as attributes.
        // Entities such as &amp; are left undecoded, which does not affect the figures and
        // headings compared here.
        r.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return r;
}

// Prints two books, each as draft and as official, from rows written straight into the database.
TEST_F(BookReportEndToEnd, WithholdingsAndRemunerationsOfficialAndDraft)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    vt::db::Error err;
    auto& nol = vt::books::aliasDatabase(QStringLiteral("Nol"));
    // The amounts agree with each other: 100000 less 11500 gives 88500, 40000 less 4600 gives
    // 35400, and the two gross amounts add up to the 140.000 expected. For the remuneration,
    // 900000 less 90000, 63000 and 12345 gives 734655.
    for (const char* sql :
         {"INSERT OR IGNORE INTO mPersonas (sRut, sNombre, bRetenciones, bRemunerac) VALUES ('111111111', 'PEREZ "
          "JUAN', -1, -1)",
          "INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, dtFechaDoc, nlNumDoc, nbTipo, ndBruto, ndImpto, "
          "ndNeto) VALUES ('111111111', 3, 1, '2021-03-05 00:00:00', 77, 1, 100000, 11500, 88500)",
          "INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, dtFechaDoc, nlNumDoc, nbTipo, ndBruto, ndImpto, "
          "ndNeto) VALUES ('111111111', 3, 1, '2021-03-09 00:00:00', 78, 1, 40000, 4600, 35400)",
          "INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndSueldoBase, ndTotalHaberTrib, ndTotalHaber, "
          "ndCotizPension, ndCotizSalud, ndImptoUnico, ndLiquido) VALUES ('111111111', 3, 1, 900000, 900000, "
          "900000, 90000, 63000, 12345, 734655)"})
        ASSERT_TRUE(nol.execute(QString::fromUtf8(sql), err)) << err.text.toStdString();
    const struct {
        // Index of the book's option in the print dialog: 1 for withholdings, 0 for remunerations.
        int libro;
        bool oficial;
        const char* monto;   // the book's total of its first amount column
        const char* columna; // the heading word over that column
    } casos[] = {{1, false, "140.000", "Bruto"},
                 {1, true, "140.000", "Bruto"},
                 {0, false, "900.000", nullptr},
                 {0, true, "900.000", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("libro %1 oficial %2").arg(c.libro).arg(c.oficial).toStdString());
        // Emptied for each case, so that the count of one and vistas.first() refer to this case's
        // print alone.
        vistas.clear();
        enDialogo = [&c](FrmImpresion& w) {
            w.OptLibroaImprimir[size_t(c.libro)]->setChecked(true);
            w.OptOriOBor[c.oficial ? 0 : 1]->setChecked(true);
            for (QCheckBox* k : w.ChkImp)
                k->setChecked(true);
            w.OptSucursal[0]->setChecked(true);
            w.cmdAceptar_Click();
            w.reject();
        };
        main.command(QStringLiteral("menPrinterNOL"))->trigger();
        ASSERT_EQ(vistas.size(), 1) << "one book, one job " << boxes().join('|').toStdString();
        const QString texto = pdfText(vistas.first());
        for (const char* t : {"Pág. 1 de 1", "Total por Página", "Total Acumulado", "11.111.111-1"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        // Every page's totals and the month's: the two documents' sum, on the page and accumulated.
        EXPECT_GE(texto.count(QString::fromLatin1(c.monto)), 2) << texto.toStdString();
        // The detail page's header as the report hands it: the title's month and year, the draft
        // mark and the taxpayer's lines on drafts only (an official book has no company block).
        const QString detalle = texto.section(QLatin1Char('\f'), 0, 0);
        EXPECT_TRUE(detalle.contains(QStringLiteral("Marzo del 2021"))) << detalle.toStdString();
        // Compared with the flag, so it checks both ways: the mark must be on a draft and must be
        // missing from an official book.
        EXPECT_EQ(detalle.contains(QStringLiteral("BORRADOR")), !c.oficial) << detalle.toStdString();
        EXPECT_EQ(detalle.contains(QStringLiteral("Nombre o Razon Social de la Empresa")), !c.oficial);
        if (c.columna) {
            // The total stands in the column of its heading.
            const auto w = palabras(vistas.first());
            const auto titulo =
                std::find_if(w.begin(), w.end(), [&](const Palabra& p) { return p.texto == QLatin1String(c.columna); });
            ASSERT_NE(titulo, w.end());
            const double centro = (titulo->xMin + titulo->xMax) / 2;
            int bajo = 0;
            // Counts a total that overlaps a band from 5 points left of the heading's centre to 40
            // right of it. With the centre at 300, a word from 290 to 325 counts, while one from
            // 345 to 380 or from 250 to 290 belongs to another column.
            for (const Palabra& p : w)
                if (p.texto == QLatin1String(c.monto) && p.xMin < centro + 40 && p.xMax > centro - 5)
                    ++bajo;
            EXPECT_GE(bajo, 2) << "page and running totals under \"" << c.columna << "\"";
        }
    }
    main.Unload();
}

} // namespace

// The purchases and sales books through their report templates from the main window: two
// purchase invoices of March typed in the purchases book, the draft book with every part through
// the book print dialog, each preview painted into a PDF file and read back; then a sales month of
// receipts only. Last, the Form 29 summaries of a month at three establishments, through the dialog
// and through the direct book print; and a month of many pages printed from its preview's own button.

#include "apps/modules/Modules.h"
#include "books/purchases/LibroCompras.h"
#include "books/remunerations/RemTotales.h"
#include "books/sales/TotalesCuentas.h"
#include "books/sales/TotalesVentas.h"
#include "books/store/BooksSession.h"
#include "books/withholdings/TotalesRet.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/ui/QtPrinters.h"
#include "printing/Despacha.h"
#include "printing/page/PrtWin.h"
#include "printing/reports/BookReportControls.h"
#include "printing/reports/ReportControl.h"
#include "printing/ui/FrmImpresion.h"
#include "printing/ui/prtImpre.h"
#include "session/PrintState.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"
#include "tests/support/PdfOutput.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

// With VT_SAVE_PNG, a print and every page of it as the office sees it, into that folder.
void savePages(const QString& pdf, const QString& nombre)
{
    if (!qEnvironmentVariableIsSet("VT_SAVE_PNG"))
        return;
    const QDir carpeta(qEnvironmentVariable("VT_SAVE_PNG"));
    QFile::remove(carpeta.filePath(nombre + QStringLiteral(".pdf")));
    QFile::copy(pdf, carpeta.filePath(nombre + QStringLiteral(".pdf")));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                   pdf, carpeta.filePath(nombre)});
}

using vt::test::pdfText;

class BookReportEndToEnd : public ::testing::Test {
protected:
    vt::test::ShellInstall install;
    vt::test::PurchaseTyping compras{
        {{"2001", "111111111", "Proveedor Uno", 100000}, {"2002", "222222222", "Proveedor Dos", 50000, "1101"}}};
    vt::test::SaleTyping ventas{{}};
    std::function<void(FrmImpresion&)> enDialogo;
    // What the user does in a preview; unset, the preview is painted into the next of `vistas`.
    std::function<void(vt::print::PreviewDialog&)> enVista;
    // Every preview painted, in order.
    QStringList vistas;
    // The desktop printers; their "PDF" printer writes the file a direct print is given.
    vt::test::PdfPrinters* pdf = nullptr;
    std::unique_ptr<vt::print::Service> previous;

    void SetUp() override
    {
        vt::app::registerModules();
        auto printers = std::make_unique<vt::test::PdfPrinters>();
        pdf = printers.get();
        previous = vt::print::install(std::move(printers));
        install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 3, 2021); };
        install.messages().onModal([this](QDialog& d) { play(d); });
    }
    void TearDown() override { vt::print::install(std::move(previous)); }
    QStringList boxes() { return install.messages().boxTexts(); }

    // Another establishment, open in March as the head office is, every book typed in detail.
    static void openEstablishment(int numero, const char* nombre, const char* direccion)
    {
        vt::db::Error err;
        auto& defl = vt::books::aliasDatabase(QStringLiteral("DefL"));
        ASSERT_TRUE(defl.execute(
            QStringLiteral("INSERT OR IGNORE INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, "
                           "sDireccion) VALUES (?, ?, ?, ?)"),
            {numero, QStringLiteral("S%1").arg(numero), QString::fromUtf8(nombre), QString::fromUtf8(direccion)}, err))
            << err.text.toStdString();
        ASSERT_TRUE(defl.execute(
            QStringLiteral(
                "INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nOriRem, nOriRet, nOriCom, nOriVenNac, "
                "nOriVenExp, nOriVenBol, nIngRem, nIngRet, nIngCom, nIngVenNac, nIngVenExp, nIngVenBol, nSucRem, "
                "nSucRet, nSucCom, nSucVenNac, nSucVenExp, nSucVenBol, nOriGuiaDesp, nIngGuiaDesp, nSucGuiaDesp) "
                "SELECT ?, nMesWrk, nEstado, nOriRem, nOriRet, nOriCom, nOriVenNac, nOriVenExp, nOriVenBol, nIngRem, "
                "nIngRet, nIngCom, nIngVenNac, nIngVenExp, nIngVenBol, nSucRem, nSucRet, nSucCom, nSucVenNac, "
                "nSucVenExp, nSucVenBol, nOriGuiaDesp, nIngGuiaDesp, nSucGuiaDesp FROM SucDetalles WHERE "
                "nlNumItemSuc = 1 AND nMesWrk = 3"),
            {numero}, err))
            << err.text.toStdString();
    }

    // A national account of the taxpayer's chart (nTipoCuenta 1 charge, 2 credit); its item.
    static int addNationalAccount(const char* numero, const char* nombre, int tipoCuenta, int tipoCargo)
    {
        vt::db::Error err;
        auto& defl = vt::books::aliasDatabase(QStringLiteral("DefL"));
        EXPECT_TRUE(defl.execute(QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, "
                                                "bNacional, bImportado, bBoletasDev, nEstado) VALUES (?, ?, ?, ?, 1, "
                                                "0, 0, 1)"),
                                 {QString::fromUtf8(numero), QString::fromUtf8(nombre), tipoCuenta, tipoCargo}, err))
            << err.text.toStdString();
        return defl
            .scalar(QStringLiteral("SELECT nlNumItem FROM Cuentas WHERE sNumero = ?"), {QString::fromUtf8(numero)}, err)
            .toInt();
    }
    // The month's accounts listing (respaldo 0: credit accounts, 1: charge accounts) printed to a PDF,
    // read back.
    QString accountsListingText(MdiMain& main, int respaldo)
    {
        const QString listado = install.path(QStringLiteral("cuentas%1.pdf").arg(respaldo));
        pdf->file = listado;
        EXPECT_TRUE(pdf->select(vt::print::kPdfPrinter));
        vistas.clear();
        enDialogo = [respaldo](FrmImpresion& w) {
            w.OptTipoImpresion[1]->setChecked(true);
            w.OptRespaldoaimprimir[respaldo]->setChecked(true);
            w.cmdAceptar_Click();
            w.reject();
        };
        main.command(QStringLiteral("menPrinterNOL"))->trigger();
        return pdfText(vistas.isEmpty() ? listado : vistas.first());
    }

    // The dialog's answer for the draft of book option `libro` of the head office with every part.
    static std::function<void(FrmImpresion&)> draftOfTheHeadOffice(int libro)
    {
        return [libro](FrmImpresion& w) {
            w.OptLibroaImprimir[size_t(libro)]->setChecked(true);
            w.OptOriOBor[1]->setChecked(true);
            for (QCheckBox* c : w.ChkImp)
                c->setChecked(true);
            w.OptSucursal[1]->setChecked(true);
            w.CmbSucursal->setCurrentIndex(0);
            w.cmdAceptar_Click();
            w.reject();
        };
    }

    void play(QDialog& d)
    {
        d.show();
        QCoreApplication::processEvents();
        if (compras.play(d) || ventas.play(d))
            return;
        if (auto* w = qobject_cast<FrmImpresion*>(&d)) {
            enDialogo(*w);
        } else if (auto* p = qobject_cast<prtImpre*>(&d)) {
            // The accounts listings ask for a landscape page.
            p->CmbImpresora->setCurrentIndex(p->CmbImpresora->findText(vt::print::kPdfPrinter));
            p->cmbOrientaPapel->setCurrentIndex(1);
            emit p->cmbOrientaPapel->activated(1);
            p->cmdImprimir_Click();
        } else if (auto* v = qobject_cast<vt::print::PreviewDialog*>(&d); v && enVista) {
            enVista(*v);
        } else if (auto* impresion = qobject_cast<QPrintDialog*>(&d)) {
            impresion->done(QDialog::Accepted); // the printer as the preview set it up
        } else if (auto* v = qobject_cast<vt::print::PreviewDialog*>(&d)) {
            const QString pdf = install.path(QStringLiteral("vista%1.pdf").arg(vistas.size() + 1));
            vt::test::paintPreviewInto(*v, pdf);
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
    ASSERT_TRUE(vt::books::aliasDatabase(QStringLiteral("DefL"))
                    .execute(QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, "
                                            "bNacional, bImportado, nEstado) VALUES ('1101', 'Mercaderías', 1, 1, 1, "
                                            "0, 1)"),
                             err))
        << err.text.toStdString();
    main.command(QStringLiteral("menCom"))->trigger();
    ASSERT_EQ(compras.typed(), 2u) << boxes().join('|').toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();

    enDialogo = draftOfTheHeadOffice(2);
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
    EXPECT_FALSE(texto.contains(QStringLiteral("111111111")));
    // The Form 29 summary names each code's line.
    EXPECT_TRUE(texto.contains(
        QRegularExpression(QStringLiteral("Cód. 520\\s+L18. Facturas recibidas del giro y Fac.Compra\\s+28.500"))))
        << texto.toStdString();
    // The purchase typed straight into its kind, without its breakdown, is the amount without account.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total de Montos S/Ctas. Asociadas\\s+0\\s+100.000"))))
        << texto.toStdString();
    // The withheld VAT's debit line carries its figure.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Debe IVA Retenido\\s+0\\s")))) << texto.toStdString();
    // The pages as the office sees them: the book's first page, and with VT_SAVE_PNG every page.
    const QString png = qEnvironmentVariable("VT_SAVE_PNG", install.path(QString()));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), vistas.first(),
                       QDir(png).filePath(QStringLiteral("libro_compras_reporte"))});
    EXPECT_TRUE(QFile::exists(QDir(png).filePath(QStringLiteral("libro_compras_reporte-1.png"))));
    const auto guarda = [](const QStringList& pdfs, const QString& nombre) {
        for (qsizetype i = 0; i < pdfs.size(); ++i)
            savePages(pdfs[i], nombre + QString::number(i + 1));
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
    for (const auto& a : Cryst2().settings())
        resumen = resumen || (a.index == 8 && a.value == QLatin1String("RESUMENBOLETA;True;true"));
    EXPECT_TRUE(resumen) << boxes().join('|').toStdString();
    QString ventas;
    for (const QString& pdf : vistas)
        ventas += pdfText(pdf);
    for (const char* t :
         {"RESUMEN DE BOLETAS Y DEVOLUCIONES", "10.000", "CENTRALIZACION DEL LIBRO DE VENTAS", "Total por Página"})
        EXPECT_TRUE(ventas.contains(QString::fromUtf8(t))) << t << "\n" << ventas.toStdString();
    EXPECT_EQ(vistas.size(), 1) << "the book's sections and its summary in one job";
    guarda(vistas, QStringLiteral("ventas_vista"));
    main.Unload();
}

TEST_F(BookReportEndToEnd, WithholdingsAndRemunerationsOfficialAndDraft)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    vt::db::Error err;
    auto& nol = vt::books::aliasDatabase(QStringLiteral("Nol"));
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
        EXPECT_EQ(detalle.contains(QStringLiteral("BORRADOR")), !c.oficial) << detalle.toStdString();
        EXPECT_EQ(detalle.contains(QStringLiteral("Nombre o Razon Social de la Empresa")), !c.oficial);
        if (c.columna) {
            // The total stands in the column of its heading, on the page and accumulated.
            const auto paginas = vt::test::pdfPages(vistas.first());
            ASSERT_FALSE(paginas.empty());
            const auto columna = vt::test::columnOf(vistas.first(), paginas[0], 1, QLatin1String(c.columna));
            ASSERT_TRUE(columna);
            int bajo = 0;
            for (const vt::test::PdfWord& p : paginas[0].words)
                if (p.text == QLatin1String(c.monto) && p.yMin > columna->top && p.yMax <= columna->bottom) {
                    ++bajo;
                    EXPECT_GE(p.xMin, columna->left);
                    EXPECT_LE(p.xMax, columna->right);
                }
            EXPECT_GE(bajo, 2) << "page and running totals under \"" << c.columna << "\"";
        }
    }
    main.Unload();
}

// A month as an office keeps it, typed through the book windows at two establishments: purchase
// invoices and a credit note, national sales with a credit note and a void invoice; a purchase
// made void as a loaded book brings it (the purchases window voids none); withholdings and
// remunerations rows. Every book, official and draft, of all establishments, read back.
TEST_F(BookReportEndToEnd, EveryBookOfAMonthAtTwoEstablishments)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    EXPECT_TRUE(install.startShowedOnlyTheUpdate());
    main.show();
    openEstablishment(2, "Sucursal Norte", "Calle Norte 12");
    compras = vt::test::PurchaseTyping{{{"3001", "111111111", "Proveedor Uno", 100000},
                                        {"3002", "222222222", "Proveedor Dos", 50000},
                                        {"3003", "111111111", "Proveedor Uno", 20000, nullptr, 2},
                                        {"3101", "222222222", "Proveedor Dos", 70000, nullptr, 0, 1}}};
    ventas = vt::test::SaleTyping{{{"333333333", "Cliente Tres", 200000},
                                   {"444444444", "Cliente Cuatro", 30000, 2},
                                   {"", "", 0, 0, true},
                                   {"555555555", "Cliente Cinco", 400000, 0, false, 1, "101"}}};
    main.command(QStringLiteral("menCom"))->trigger();
    ASSERT_EQ(compras.typed(), 4u) << boxes().join('|').toStdString();
    main.command(QStringLiteral("menVta"))->trigger();
    ASSERT_EQ(ventas.typed(), 4u) << boxes().join('|').toStdString();
    vt::db::Error err;
    auto& nol = vt::books::aliasDatabase(QStringLiteral("Nol"));
    for (const char* sql :
         {"UPDATE FacturaCompras SET bNula = -1 WHERE nlNumDocTxt = '3002'",
          "INSERT OR IGNORE INTO mPersonas (sRut, sNombre, bRetenciones, bRemunerac) VALUES ('111111111', 'PEREZ "
          "JUAN', -1, -1)",
          "INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, dtFechaDoc, nlNumDoc, nlNumDoctxt, nbTipo, ndBruto, "
          "ndImpto, ndNeto) VALUES ('111111111', 3, 1, '2021-03-05 00:00:00', 77, '77', 1, 100000, 11500, 88500)",
          "INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, dtFechaDoc, nlNumDoc, nlNumDoctxt, nbTipo, ndBruto, "
          "ndImpto, ndNeto) VALUES ('111111111', 3, 2, '2021-03-09 00:00:00', 78, '78', 1, 40000, 4600, 35400)",
          "INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndSueldoBase, ndTotalHaberTrib, ndTotalHaber, "
          "ndCotizPension, ndCotizSalud, ndImptoUnico, ndLiquido) VALUES ('111111111', 3, 1, 900000, 900000, "
          "900000, 90000, 63000, 12345, 734655)",
          "INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndSueldoBase, ndTotalHaberTrib, ndTotalHaber, "
          "ndCotizPension, ndCotizSalud, ndImptoUnico, ndLiquido) VALUES ('111111111', 3, 2, 600000, 600000, "
          "600000, 60000, 42000, 0, 498000)"})
        ASSERT_TRUE(nol.execute(QString::fromUtf8(sql), err)) << err.text.toStdString();
    // Only the reminder of the PPM rate, which this month has not set.
    for (const QString& m : boxes())
        EXPECT_TRUE(m.startsWith(QStringLiteral("Usted registró ingresos brutos"))) << m.toStdString();

    // What each book must show: its documents (a void one with its mark and no amount), the
    // figures of its first page with the heading each stands under, and a summary line with its
    // caption; the month's figures of each establishment as the book's own totals give them.
    struct Libro {
        const char* nombre;
        QStringList documentos;
        const char* nula; // the void document's number on its line beside the mark; none: no void one
        std::vector<std::pair<const char*, const char*>> bajo; // amount, heading word over it
        const char* resumen;                                   // a summary line: its caption and figure
        std::function<QStringList(int32_t)> totales;           // the running totals of an establishment
    };
    const auto monto = [](double v) { return vt::test::amountText(v); };
    const Libro libros[] = {
        {"remuneraciones",
         {QStringLiteral("11.111.111-1")},
         nullptr,
         {{"63.000", "Salud"}, {"12.345", "Unico"}, {"734.655", "Pagar"}},
         "Impuesto único trabajadores\\s+12.345",
         [&](int32_t s) {
             TotalesRem t;
             TotalesRemuneraciones(1, 3, s, t);
             return QStringList{monto(t.TotalHaber), monto(t.CotizSalud), monto(t.ImptoUnico), monto(t.Liquido)};
         }},
        {"retenciones",
         {QStringLiteral("77"), QStringLiteral("78")},
         nullptr,
         {{"100.000", "Bruto"}, {"11.500", "Impuesto"}, {"88.500", "Neto"}},
         "Línea 37 retenido \\(cód. 151\\)\\s+16.100",
         [&](int32_t s) {
             vt::db::Recordset rs;
             EXPECT_TRUE(AbrirSumasMesRetenciones(rs, 3, s));
             return QStringList{monto(rs.value(QStringLiteral("ndSUMBruto")).toDouble()),
                                monto(rs.value(QStringLiteral("ndSUMImpto")).toDouble()),
                                monto(rs.value(QStringLiteral("ndSUMNeto")).toDouble())};
         }},
        {"compras",
         {QStringLiteral("00000003001"), QStringLiteral("00000003003"), QStringLiteral("00000003101")},
         "00000003002",
         {{"100.000", "Neto"}, {"19.000", "IVA"}, {"119.000", "Total"}, {"(20.000)", "Neto"}, {"(3.800)", "IVA"}},
         "Cód. 520\\s+L18. Facturas recibidas del giro y Fac.Compra\\s+32.300",
         [&](int32_t s) {
             ResumenCompras r;
             CalcularTotalesCompras(1, 3, s, r);
             return QStringList{monto(r.ndTotCompras - r.ndTotNC), monto(r.ndTotIva)};
         }},
        {"ventas",
         {QStringLiteral("Cliente Tres"), QStringLiteral("Cliente Cuatro"), QStringLiteral("Cliente Cinco")},
         "00000000002",
         {{"200.000", "Neto"}, {"38.000", "IVA"}, {"238.000", "Total"}, {"(30.000)", "Neto"}, {"(5.700)", "IVA"}},
         "Cód. 502\\s+L4. Facturas emitidas\\s+38.000",
         [&](int32_t s) {
             ResumenVentasMes r;
             TotalesLibroVentas(1, 3, s, r);
             return QStringList{monto(r.ndNetoFacturas - r.ndNetoNotasCredito), monto(r.ndIvaFacturas)};
         }},
    };
    static const QRegularExpression kPagina(QStringLiteral("Pág. (\\d+) de (\\d+)"));
    for (int libro = 0; libro < 4; ++libro)
        for (bool oficial : {false, true}) {
            const Libro& l = libros[libro];
            SCOPED_TRACE(QStringLiteral("%1 oficial %2").arg(QLatin1String(l.nombre)).arg(oficial).toStdString());
            vistas.clear();
            enDialogo = [&](FrmImpresion& w) {
                w.OptLibroaImprimir[size_t(libro)]->setChecked(true);
                w.OptOriOBor[oficial ? 0 : 1]->setChecked(true);
                for (QCheckBox* k : w.ChkImp)
                    k->setChecked(true);
                w.OptSucursal[0]->setChecked(true);
                w.cmdAceptar_Click();
                w.reject();
            };
            main.command(QStringLiteral("menPrinterNOL"))->trigger();
            ASSERT_EQ(vistas.size(), 1) << "one book, one job " << boxes().join('|').toStdString();
            const QString pdf = vistas.first();
            const QStringList hojas = pdfText(pdf).split(QLatin1Char('\f'));
            const auto palabras = vt::test::pdfPages(pdf);
            // The book's pages numbered 1 to the last, each closed by its totals.
            QStringList detalle; // the text of the numbered pages, in order
            int ultima = 0;
            for (const QString& h : hojas) {
                const auto m = kPagina.match(h);
                if (!m.hasMatch())
                    continue;
                EXPECT_EQ(m.captured(1).toInt(), ++ultima) << h.toStdString();
                detalle << h;
                EXPECT_TRUE(h.contains(QStringLiteral("Total por Página"))) << h.toStdString();
                EXPECT_TRUE(h.contains(QStringLiteral("Total Acumulado"))) << h.toStdString();
            }
            ASSERT_GE(ultima, 2) << "one page for each establishment";
            for (const QString& h : detalle)
                EXPECT_EQ(kPagina.match(h).captured(2).toInt(), ultima);
            EXPECT_TRUE(detalle[0].contains(QStringLiteral("Casa Matriz")));
            EXPECT_TRUE(detalle[1].contains(QStringLiteral("Sucursal Norte"))) << detalle[1].toStdString();
            const QString todo = detalle.join(QLatin1Char('\n'));
            for (const QString& d : l.documentos)
                EXPECT_TRUE(todo.contains(d)) << d.toStdString() << "\n" << todo.toStdString();
            if (l.nula) {
                const QString linea = todo.split(QLatin1Char('\n')).filter(QLatin1String(l.nula)).value(0);
                EXPECT_TRUE(linea.contains(QStringLiteral("NULA"))) << linea.toStdString();
                EXPECT_FALSE(linea.contains(QRegularExpression(QStringLiteral("[1-9]\\d*\\.\\d{3}"))))
                    << "a void document carries no amount: " << linea.toStdString();
            }
            // Each establishment's running total at the foot of its page is the book's own.
            for (int32_t s : {1, 2}) {
                const QString acumulado =
                    detalle[s - 1].split(QLatin1Char('\n')).filter(QStringLiteral("Total Acumulado")).value(0);
                for (const QString& t : l.totales(s))
                    EXPECT_TRUE(acumulado.contains(QRegularExpression(
                        QStringLiteral("\\s") + QRegularExpression::escape(t) + QStringLiteral("(\\s|$)"))))
                        << "establishment " << s << " " << t.toStdString() << " in " << acumulado.toStdString();
            }
            // The summary's line with its caption, the consolidated figure of both establishments.
            if (!oficial || libro >= 2) {
                EXPECT_TRUE(hojas.join(QLatin1Char('\n')).contains(QRegularExpression(QString::fromUtf8(l.resumen))))
                    << l.resumen;
            }
            // Each amount of the first page in the column of its heading.
            ASSERT_FALSE(palabras.empty());
            for (const auto& [cifra, titulo] : l.bajo) {
                const auto columna = vt::test::columnOf(pdf, palabras[0], 1, QString::fromUtf8(titulo));
                ASSERT_TRUE(columna) << titulo;
                int vistas = 0;
                for (const vt::test::PdfWord& w : palabras[0].words)
                    if (w.text == QLatin1String(cifra) && w.yMin > columna->top && w.yMax <= columna->bottom) {
                        ++vistas;
                        EXPECT_GE(w.xMin, columna->left) << cifra << " under " << titulo;
                        EXPECT_LE(w.xMax, columna->right) << cifra << " under " << titulo;
                    }
                EXPECT_GE(vistas, 1) << cifra;
            }
            savePages(pdf, QStringLiteral("%1_%2").arg(QLatin1String(l.nombre)).arg(oficial));
        }
    main.Unload();
}

// A page of a print as "L:<establishment>" (a book page), "R:<establishment>" (a Form 29 summary;
// no establishment: one of all of them) or "C" (the consolidated summary), with the summary's
// figure that `figura` finds; a page that is neither (a summary running onto a second sheet) is
// left out.
struct Hoja {
    QString tipo;
    QString figura;
};

std::vector<Hoja> hojas(const QString& pdf, const QRegularExpression& figura)
{
    static const QRegularExpression kSucursal(QStringLiteral("Establecimiento : (.+?)\\s+Dirección"));
    std::vector<Hoja> r;
    for (const QString& h : pdfText(pdf).split(QLatin1Char('\f'))) {
        const QString sucursal = kSucursal.match(h).captured(1);
        if (h.contains(QLatin1String("RESUMEN PARA FORMULARIO 29"))
            || h.contains(QLatin1String("RESUMEN FORMULARIO 29 -")))
            r.push_back(
                {h.contains(QLatin1String("CONSOLIDADO")) ? QStringLiteral("C") : QStringLiteral("R:") + sucursal,
                 figura.match(h).captured(1)});
        else if (h.contains(QLatin1String("Total Acumulado")))
            r.push_back({QStringLiteral("L:") + sucursal, QString()});
    }
    return r;
}

// An invoice typed at each of three establishments; the purchases and the sales book of all of
// them, official and draft, with the book and its Form 29 summary, through the book print dialog
// (the report templates) and through the direct book print. Each summary page names the
// establishment whose figures it shows (none on a page of all of them), carries that
// establishment's book total, and comes in the order of its route.
TEST_F(BookReportEndToEnd, EachSummaryNamesItsEstablishmentWithItsFigures)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    main.show();
    openEstablishment(2, "Sucursal 2", "Calle 2");
    openEstablishment(3, "Sucursal 3", "Calle 3");
    compras = vt::test::PurchaseTyping{{{"3001", "111111111", "Proveedor Uno", 100000, nullptr, 0, 0},
                                        {"3002", "222222222", "Proveedor Dos", 50000, nullptr, 0, 1},
                                        {"3003", "111111111", "Proveedor Uno", 20000, nullptr, 0, 2}}};
    ventas = vt::test::SaleTyping{{{"333333333", "Cliente Tres", 200000, 0, false, 0},
                                   {"444444444", "Cliente Cuatro", 80000, 0, false, 1},
                                   {"555555555", "Cliente Cinco", 30000, 0, false, 2}}};
    main.command(QStringLiteral("menCom"))->trigger();
    ASSERT_EQ(compras.typed(), 3u) << boxes().join('|').toStdString();
    main.command(QStringLiteral("menVta"))->trigger();
    ASSERT_EQ(ventas.typed(), 3u) << boxes().join('|').toStdString();

    auto desdeDialogo = [&](int libro, bool oficial) {
        vistas.clear();
        enDialogo = [&](FrmImpresion& w) {
            w.OptLibroaImprimir[size_t(libro)]->setChecked(true);
            w.OptOriOBor[oficial ? 0 : 1]->setChecked(true);
            w.ChkImp[0]->setChecked(true);
            w.ChkImp[1]->setChecked(true);
            w.ChkImp[2]->setChecked(false);
            w.OptSucursal[0]->setChecked(true);
            w.cmdAceptar_Click();
            w.reject();
        };
        main.command(QStringLiteral("menPrinterNOL"))->trigger();
        EXPECT_EQ(vistas.size(), 1) << "one book, one job";
        return vistas.value(0);
    };
    // The same choices through the dispatcher's direct book print, into a landscape PDF.
    auto directo = [&](int libro, bool oficial) {
        const QString f = install.path(QStringLiteral("directo%1_%2.pdf").arg(libro).arg(oficial));
        pdf->file = f;
        EXPECT_TRUE(pdf->select(vt::print::kPdfPrinter));
        EXPECT_TRUE(pdf->setOrientation(2));
        QString impresora = pdf->currentPrinter();
        EXPECT_EQ(ConfiguraPagina(impresora, {}), 0);
        AreaPaginaPorDefecto();
        gTipoImpresion = 1;
        gImprimeLibrosAux = true;
        gLibroAImprimir = int16_t(libro);
        gImpresionOficial = oficial;
        gImpresionBorrador = !oficial;
        gTodasSucursales = true;
        gSucursalImpresion = 0;
        gMesImpresion = 3;
        gImprimeParteLibro = gImprimeResumenF29 = true;
        gImprimeParteCentraliza = false;
        int32_t salida = 0;
        DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
        return f;
    };

    const std::map<QString, int32_t> kNumero = {
        {QStringLiteral("Casa Matriz"), 1}, {QStringLiteral("Sucursal 2"), 2}, {QStringLiteral("Sucursal 3"), 3}};
    // The VAT of an establishment's book totals (0: all), and the summary line that carries it.
    struct Libro {
        const char* nombre;
        std::function<double(int32_t)> iva;
        const char* lineaReporte; // the report's line of the code
        const char* codigo;       // the direct page's code column
    };
    const Libro compra{"purchases",
                       [](int32_t s) {
                           ResumenCompras r;
                           CalcularTotalesCompras(s == 0 ? 0 : 1, 3, s, r);
                           return r.ndTotIva;
                       },
                       "Cód\\. 520\\s+L18\\. Facturas recibidas del giro y Fac\\.Compra", "520"};
    const Libro venta{"sales",
                      [](int32_t s) {
                          ResumenVentasMes r;
                          TotalesLibroVentas(s == 0 ? 0 : 1, 3, s, r);
                          return r.ndIvaFacturas;
                      },
                      "Cód\\. 502\\s+L4\\. Facturas emitidas", "502"};
    const QString libros = QStringLiteral("L:Casa Matriz|L:Sucursal 2|L:Sucursal 3|");
    const QString cada = QStringLiteral("R:Casa Matriz|R:Sucursal 2|R:Sucursal 3");
    const struct {
        bool dialogo;
        int libro;
        bool oficial;
        QString orden;
    } casos[] = {
        // The direct print: every book, then every summary, then the consolidated one in a draft.
        {false, 2, false, libros + cada + QStringLiteral("|C")},
        {false, 2, true, libros + cada},
        {false, 3, false, libros + cada + QStringLiteral("|C")},
        {false, 3, true, libros + cada},
        // The report templates: the purchases summary of all establishments (its work table keeps
        // that one row), then the consolidated report; the sales summary of each establishment,
        // then that of all of them.
        {true, 2, false, libros + QStringLiteral("R:|C")},
        {true, 2, true, libros + QStringLiteral("R:|C")},
        {true, 3, false, libros + cada + QStringLiteral("|R:")},
        {true, 3, true, libros + cada + QStringLiteral("|R:")},
    };
    for (const auto& c : casos) {
        const Libro& l = c.libro == 2 ? compra : venta;
        SCOPED_TRACE(testing::Message() << l.nombre << (c.oficial ? ", official" : ", draft")
                                        << (c.dialogo ? ", report templates" : ", direct print"));
        const QString archivo = c.dialogo ? desdeDialogo(c.libro, c.oficial) : directo(c.libro, c.oficial);
        ASSERT_FALSE(archivo.isEmpty());
        savePages(archivo, QStringLiteral("resumenes_%1_%2_%3")
                               .arg(QLatin1String(l.nombre), QLatin1String(c.dialogo ? "informe" : "directo"),
                                    QLatin1String(c.oficial ? "oficial" : "borrador")));
        const QRegularExpression figura(c.dialogo ? QString::fromUtf8(l.lineaReporte) + QStringLiteral("\\s+([\\d.]+)")
                                                  : QStringLiteral("\\s") + QLatin1String(l.codigo)
                                                        + QStringLiteral("\\s+([\\d.]+)"));
        QStringList orden;
        for (const Hoja& h : hojas(archivo, figura)) {
            orden << h.tipo;
            if (h.tipo.startsWith(QLatin1Char('L')))
                continue;
            // A summary's figure is its establishment's book total; one of all of them, the month's.
            const QString sucursal = h.tipo.mid(2);
            const int32_t s = h.tipo == QLatin1String("C") || sucursal.isEmpty() ? 0 : kNumero.at(sucursal);
            EXPECT_EQ(h.figura.toStdString(), vt::test::amountText(l.iva(s)).toStdString()) << h.tipo.toStdString();
        }
        EXPECT_EQ(orden.join(QLatin1Char('|')).toStdString(), c.orden.toStdString());
    }
    // Each establishment's own amount reaches its book, and the three make the month.
    for (const Libro* l : {&compra, &venta}) {
        EXPECT_NE(l->iva(2), l->iva(3)) << l->nombre;
        EXPECT_DOUBLE_EQ(l->iva(1) + l->iva(2) + l->iva(3), l->iva(0)) << l->nombre;
    }

    // Receipts at each establishment: the report's receipts summary, a page each, names its own.
    vt::db::Error err;
    for (int s : {1, 2, 3})
        ASSERT_TRUE(vt::books::aliasDatabase(QStringLiteral("Nol"))
                        .execute(QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk, dtFechaDoc, "
                                                "nbTipoVta, bNula, nlBoletaIni, nlBoletaFin, niCantidad, ndTotNeto, "
                                                "ndTotExento, ndIVA) VALUES (?, 3, '2021-03-09 00:00:00', 0, 0, 1, "
                                                "30, 30, 11900, 0, 1900)"),
                                 {s}, err))
            << err.text.toStdString();
    const QString conBoletas = desdeDialogo(3, false);
    savePages(conBoletas, QStringLiteral("resumenes_boletas"));
    QStringList boletas;
    for (const QString& h : pdfText(conBoletas).split(QLatin1Char('\f')))
        if (h.contains(QLatin1String("RESUMEN DE BOLETAS Y DEVOLUCIONES")))
            boletas << QRegularExpression(QStringLiteral("Establecimiento : (.+?)\\s+Dirección")).match(h).captured(1);
    EXPECT_EQ(boletas.join(QLatin1Char('|')).toStdString(), "Casa Matriz|Sucursal 2|Sucursal 3");
    main.Unload();
}

} // namespace

namespace {

// A purchases month of one goods account: invoices of 26.500.000 and a credit note on a purchase
// invoice (type 6) of 50.000, the head office named and addressed at length so that its line takes
// two lines. Every figure of the account prints the note subtracted, from the charge accounts listing
// to the account detail page, and the detail page keeps its title clear of the establishment's line.
TEST_F(BookReportEndToEnd, OneAccountOfAMonthPrintsOneFigureEverywhere)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    EXPECT_TRUE(install.startShowedOnlyTheUpdate());
    main.show();
    vt::db::Error err;
    auto& defl = vt::books::aliasDatabase(QStringLiteral("DefL"));
    auto& nol = vt::books::aliasDatabase(QStringLiteral("Nol"));
    const QString nombre = QStringLiteral("SOCIEDAD COMERCIALIZADORA DE FRUTAS DEL VALLE LTDA");
    const QString direccion = QStringLiteral("AVENIDA LIBERTADOR BERNARDO O'HIGGINS 1234, OFICINA 56, "
                                             "EDIFICIO CENTRAL, SANTIAGO CENTRO REGION");
    ASSERT_EQ(nombre.size(), 50);
    ASSERT_EQ(direccion.size(), 96);
    ASSERT_TRUE(defl.execute(QStringLiteral("UPDATE Sucursales SET sNomSuc = ?, sDireccion = ? WHERE nlNumItem = 1"),
                             {nombre, direccion}, err))
        << err.text.toStdString();
    const int cuenta = addNationalAccount("1101", "Mercaderías", 1, 1);
    ASSERT_TRUE(nol.execute(QStringLiteral("INSERT OR IGNORE INTO mPersonas (sRut, sNombre, bProveedor) VALUES "
                                           "('111111111', 'Proveedor Uno', -1)"),
                            err));
    int numero = 4000;
    for (const auto& [tipo, neto] : {std::pair{0, 20000000.0}, {0, 6500000.0}, {6, 50000.0}}) {
        ASSERT_TRUE(nol.execute(QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, "
                                               "nbTipoDoc, sRut, nlNumDoc, nlNumDocTxt, dtFechaDoc, bNula, "
                                               "ndNetoRealizable, ndTotNeto, ndTotDocumen) VALUES (1, 3, 30, ?, "
                                               "'111111111', ?, ?, '2021-03-10 00:00:00', 0, ?, ?, ?)"),
                                {tipo, ++numero, QString::number(numero), neto, neto, neto}, err))
            << err.text.toStdString();
        const QVariant item = nol.scalar(QStringLiteral("SELECT Max(nlNumItem) FROM FacturaCompras"), err);
        ASSERT_TRUE(nol.execute(QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, "
                                               "nbTipoMonto, nbTipoCta, ndMonto) VALUES (?, ?, 0, 1, ?)"),
                                {item, cuenta, neto}, err))
            << err.text.toStdString();
    }

    // The draft book of the head office with its summary and centralisation, through the dialog.
    enDialogo = draftOfTheHeadOffice(2);
    main.command(QStringLiteral("menPrinterNOL"))->trigger();
    ASSERT_EQ(vistas.size(), 1) << boxes().join('|').toStdString();
    const QString libro = vistas.first();
    savePages(libro, QStringLiteral("compras_cuenta"));
    const QString texto = pdfText(libro);
    EXPECT_FALSE(texto.contains(QStringLiteral("26.550.000"))) << texto.toStdString();
    for (const char* fila :
         {"Realizable\\s+1101\\s+Mercaderías\\s+0\\s+26\\.450\\.000",
          "Total de Montos C/Ctas\\. Asociadas\\s+0\\s+26\\.450\\.000", "Debe Realizable\\s+26\\.450\\.000"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(fila)))) << fila << "\n" << texto.toStdString();

    // The account detail page: the establishment's two lines above the rule, the title under it.
    const auto paginas = vt::test::pdfPages(libro);
    const vt::test::PdfPage* detalle = nullptr;
    for (const auto& p : paginas)
        for (const auto& w : p.words)
            if (w.text == QLatin1String("CUENTAS") && !detalle)
                detalle = &p;
    ASSERT_NE(detalle, nullptr) << texto.toStdString();
    const vt::test::PdfWord* titulo = detalle->find(QStringLiteral("DETALLE"));
    const vt::test::PdfWord* region = detalle->find(QStringLiteral("REGION"));
    ASSERT_TRUE(titulo && region) << "the establishment's address whole on the page";
    EXPECT_GT(titulo->yMin, region->yMax) << "the title under the establishment's second line";
    for (const auto& w : detalle->words)
        EXPECT_TRUE(detalle->over(w).isEmpty())
            << w.text.toStdString() << " under " << detalle->over(w).join(' ').toStdString();
    // The book's own page too: the address goes on in the establishment's second line, on the paper, clear
    // of the table under it and in the caption's size.
    const vt::test::PdfPage& hoja = paginas.front();
    const vt::test::PdfWord* rotulo = hoja.find(QStringLiteral("Establecimiento"));
    const vt::test::PdfWord* fin = hoja.find(QStringLiteral("REGION"));
    ASSERT_TRUE(rotulo && fin) << "the establishment's address whole on the book's page\n" << texto.toStdString();
    const double alto = rotulo->yMax - rotulo->yMin;
    EXPECT_LT(fin->xMax, hoja.width - 14) << "clear of the paper's right edge";
    EXPECT_GT(fin->yMin, rotulo->yMax - 1) << "under the caption's line";
    EXPECT_LT(fin->yMin, rotulo->yMax + alto) << "right under it";
    EXPECT_GT(fin->yMax - fin->yMin, 0.9 * alto) << "in the caption's size";
    const vt::test::PdfWord* encabezado = hoja.find(QStringLiteral("Corr."));
    ASSERT_NE(encabezado, nullptr) << texto.toStdString();
    EXPECT_GT(encabezado->yMin, fin->yMax + alto / 2) << "the table under the establishment's second line";

    // The charge accounts listing of the month, from the same window.
    const QString textoCargo = accountsListingText(main, 1);
    EXPECT_TRUE(textoCargo.contains(
        QRegularExpression(QStringLiteral("1101\\s+Mercaderías\\s+Realizable\\s+SI\\s+NO\\s+26\\.450\\.000"))))
        << textoCargo.toStdString() << boxes().join('|').toStdString();
    main.Unload();
}

} // namespace

namespace {

// A national sales month of one credit account: invoices of 1.000.000 and 234.567, a credit note of
// 200.000, a note issued for a voucher (type 6) of 34.567, a void invoice, each with its VAT. Both notes
// lower the month: the draft book with its summary and centralisation prints 1.000.000 net and 190.000
// VAT, and the credit accounts listing prints the books' per-account figure, 1.000.000.
TEST_F(BookReportEndToEnd, CreditAccountsListingPrintsTheBooksFigure)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    EXPECT_TRUE(install.startShowedOnlyTheUpdate());
    main.show();
    vt::db::Error err;
    auto& nol = vt::books::aliasDatabase(QStringLiteral("Nol"));
    const int cuenta = addNationalAccount("2101", "VENTAS NACIONALES", 2, 0);
    int numero = 0;
    for (const auto& [tipo, monto, iva, nula] : {std::tuple{0, 1000000.0, 190000.0, false},
                                                 {0, 234567.0, 44568.0, false},
                                                 {2, 200000.0, 38000.0, false},
                                                 {6, 34567.0, 6568.0, false},
                                                 {0, 999999.0, 190000.0, true}}) {
        ASSERT_TRUE(nol.execute(QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, "
                                               "nlNumDoc, nlNumDocTxt, sRut, dtFechaDoc, bNula, ndTotNeto, ndIVA, "
                                               "ndTotDocumen, nEstadoFact) VALUES (1, 3, ?, ?, ?, '333333333', "
                                               "'2021-03-05 00:00:00', ?, ?, ?, ?, 2)"),
                                {tipo, ++numero, QString::number(numero), nula ? -1 : 0, monto, iva, monto + iva}, err))
            << err.text.toStdString();
        const QVariant item = nol.scalar(QStringLiteral("SELECT Max(nlNumItem) FROM VentasFacturaNac"), err);
        ASSERT_TRUE(nol.execute(QStringLiteral("INSERT INTO DetFisNac (nlNumItemDoc, nlNumItemCta, nbTipoMonto, "
                                               "ndTotalMonto) VALUES (?, ?, 0, ?)"),
                                {item, cuenta, monto}, err))
            << err.text.toStdString();
    }
    const QString abono = accountsListingText(main, 0);
    EXPECT_TRUE(abono.contains(QRegularExpression(QStringLiteral("2101\\s+VENTAS NACIONALES\\s+SI\\s+1\\.000\\.000"))))
        << abono.toStdString() << boxes().join('|').toStdString();
    double afecto = 0, exento = 0;
    ASSERT_TRUE(TotalCuentaNac(0, 3, 0, 0, cuenta, afecto, exento));
    EXPECT_EQ(afecto + exento, 1000000) << "the books' own figure of the account";

    // The draft sales book of the head office with its summary and centralisation, through the dialog.
    enDialogo = draftOfTheHeadOffice(3);
    vistas.clear();
    main.command(QStringLiteral("menPrinterNOL"))->trigger();
    ASSERT_FALSE(vistas.isEmpty()) << boxes().join('|').toStdString();
    QString libro;
    for (const QString& v : vistas)
        libro += pdfText(v);
    savePages(vistas.first(), QStringLiteral("ventas_vale"));
    for (const char* antes : {"1.069.134", "203.136", "1.272.270"})
        EXPECT_FALSE(libro.contains(QLatin1String(antes))) << antes << "\n" << libro.toStdString();
    for (const char* fila :
         {"\\(34\\.567\\)\\s+\\(6\\.568\\)\\s+\\(41\\.135\\)",
          "Total Acumulado\\s+1\\.000\\.000\\s+190\\.000\\s+1\\.190\\.000", "Neto notas de crédito\\s+234\\.567",
          "Haber Ventas\\s+1\\.000\\.000", "Haber IVA Débito Fiscal\\s+190\\.000"})
        EXPECT_TRUE(libro.contains(QRegularExpression(QString::fromUtf8(fila)))) << fila << "\n" << libro.toStdString();
    main.Unload();
}

} // namespace

namespace {

// The head office named and addressed at length, its establishment line taking a second line on
// every page that prints it, with rows of every book over several pages: each book, official and
// draft, printed from the window's dialog numbers its pages "Pág. n de N" with N the pages it prints.
TEST_F(BookReportEndToEnd, ALongEstablishmentLineKeepsThePageCount)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    EXPECT_TRUE(install.startShowedOnlyTheUpdate());
    main.show();
    vt::db::Error err;
    auto& defl = vt::books::aliasDatabase(QStringLiteral("DefL"));
    auto& nol = vt::books::aliasDatabase(QStringLiteral("Nol"));
    ASSERT_TRUE(defl.execute(QStringLiteral("UPDATE Sucursales SET sNomSuc = ?, sDireccion = ? WHERE nlNumItem = 1"),
                             {QStringLiteral("CASA MATRIZ SOCIEDAD AGRÍCOLA Y VITIVINÍCOLA VIÑA LOS ÑADIS DE CURICÓ"),
                              QStringLiteral("CAMINO A LOS NICHES KILÓMETRO 14,5 PARCELA 23 LOTE B SECTOR LOS "
                                             "CASTAÑOS, CURICÓ, REGIÓN DEL MAULE")},
                             err))
        << err.text.toStdString();
    ASSERT_TRUE(nol.execute(QStringLiteral("INSERT OR IGNORE INTO mPersonas (sRut, sNombre, bProveedor, bCliente, "
                                           "bRetenciones, bRemunerac) VALUES ('111111111', 'PEREZ JUAN', -1, -1, -1, "
                                           "-1)"),
                            err));
    for (int i = 1; i <= 61; ++i) {
        const double neto = 1000.0 * i, iva = neto * 0.19;
        const std::pair<QString, QVariantList> filas[] = {
            {QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                            "nlNumDoc, nlNumDocTXT, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, 3, "
                            "30, 0, '111111111', ?, ?, '2021-03-05 00:00:00', 0, ?, ?, ?)"),
             {i, QString::number(i), neto, iva, neto + iva}},
            {QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, bDocE, "
                            "nEstadoFact, DelGiro, bINMUEBLE, sRut, nlNumDoc, nlNumDocTxt, dtFechaDoc, ndTotNeto, "
                            "ndIVA, ndTotDocumen) VALUES (1, 3, 0, 1, 0, 0, 2, 0, 0, '111111111', ?, ?, "
                            "'2021-03-05 00:00:00', ?, ?, ?)"),
             {i, QString::number(i), neto, iva, neto + iva}},
            {QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, dtFechaDoc, nlNumDoc, nlNumDoctxt, "
                            "nbTipo, ndBruto, ndImpto, ndNeto) VALUES ('111111111', 3, 1, '2021-03-05 00:00:00', ?, "
                            "?, 1, ?, ?, ?)"),
             {i, QString::number(i), neto, iva, neto - iva}},
            {QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndSueldoBase, ndTotalHaberTrib, "
                            "ndTotalHaber, ndImptoUnico, ndLiquido) VALUES ('111111111', 3, 1, ?, ?, ?, ?, ?)"),
             {neto, neto, neto, iva, neto - iva}},
        };
        for (const auto& [sql, valores] : filas)
            ASSERT_TRUE(nol.execute(sql, valores, err)) << err.text.toStdString();
    }

    static const QRegularExpression kPagina(QStringLiteral("Pág. (\\d+) de (\\d+)"));
    for (int libro = 0; libro < 4; ++libro)
        for (bool oficial : {false, true}) {
            SCOPED_TRACE(QStringLiteral("book %1 official %2").arg(libro).arg(oficial).toStdString());
            vistas.clear();
            enDialogo = [&](FrmImpresion& w) {
                w.OptLibroaImprimir[size_t(libro)]->setChecked(true);
                w.OptOriOBor[oficial ? 0 : 1]->setChecked(true);
                for (QCheckBox* k : w.ChkImp)
                    k->setChecked(true);
                w.OptSucursal[0]->setChecked(true);
                w.cmdAceptar_Click();
                w.reject();
            };
            main.command(QStringLiteral("menPrinterNOL"))->trigger();
            ASSERT_EQ(vistas.size(), 1) << boxes().join('|').toStdString();
            QStringList numeros, esperado;
            for (const QString& h : pdfText(vistas.first()).split(QLatin1Char('\f')))
                if (const auto m = kPagina.match(h); m.hasMatch())
                    numeros << m.captured(0);
            ASSERT_GE(numeros.size(), 2) << "the rows take more than a page";
            for (int n = 1; n <= numeros.size(); ++n)
                esperado << QStringLiteral("Pág. %1 de %2").arg(n).arg(numeros.size());
            EXPECT_EQ(numeros.join(QLatin1Char('|')), esperado.join(QLatin1Char('|')));
        }
    main.Unload();
}

// A month of many pages of each book, "Libro" with its summary and centralisation, as the office
// prints it: the book print window's "Vista previa" shows the first page, and its "Imprimir" (the
// key) prints every page into a PDF file through the print dialog. The file holds every "Pág. n de
// N" in order, a page total and running total on each detail page and the month's totals in the
// last "Total Acumulado"; the preview counts the file's pages, and shows each as it is turned to.
TEST_F(BookReportEndToEnd, AMonthOfManyPagesPrintedFromItsPreview)
{
    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << boxes().join('|').toStdString();
    main.show();
    vt::db::Error err;
    auto& nol = vt::books::aliasDatabase(QStringLiteral("Nol"));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(nol.execute(QStringLiteral("INSERT OR IGNORE INTO mPersonas (sRut, sNombre, bProveedor, bCliente) "
                                               "VALUES (?, ?, -1, -1)"),
                                {QStringLiteral("%1").arg(10000000 + i, 9, 10, QLatin1Char('0')),
                                 QStringLiteral("EMPRESA %1 LIMITADA").arg(i)},
                                err))
            << err.text.toStdString();
    constexpr int kDocumentos = 400;
    const struct {
        int libro;
        const char* insercion;
    } casos[] = {
        {2, "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, bNula, sRut, nlNumDoc, "
            "nlNumDocTXT, dtFechaDoc, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, 3, 30, ?, 0, ?, ?, ?, "
            "'2021-03-10 00:00:00', ?, ?, ?)"},
        {3, "INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, bDocE, nEstadoFact, "
            "DelGiro, bINMUEBLE, sRut, nlNumDoc, nlNumDocTxt, dtFechaDoc, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, "
            "3, ?, 1, 0, 0, 2, 0, 0, ?, ?, ?, '2021-03-10 00:00:00', ?, ?, ?)"},
    };
    static const QRegularExpression kPagina(QStringLiteral("Pág\\. (\\d+) de (\\d+)"));
    static const QRegularExpression kAcumulado(
        QStringLiteral("Total Acumulado\\s+(\\(?[\\d.]+\\)?)\\s+(\\(?[\\d.]+\\)?)\\s+(\\(?[\\d.]+\\)?)"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.libro);
        // Every tenth document a credit note, which subtracts.
        double neto = 0, iva = 0;
        for (int i = 1; i <= kDocumentos; ++i) {
            const double n = 1000 + i, v = std::round(n * 0.19), signo = i % 10 == 0 ? -1 : 1;
            neto += signo * n;
            iva += signo * v;
            ASSERT_TRUE(
                nol.execute(QString::fromLatin1(c.insercion),
                            {i % 10 == 0 ? 2 : 0, QStringLiteral("%1").arg(10000000 + i % 20, 9, 10, QLatin1Char('0')),
                             i, QString::number(i), n, v, n + v},
                            err))
                << err.text.toStdString();
        }
        const QString pdf = install.path(QStringLiteral("libro%1.pdf").arg(c.libro));
        int paginasVista = 0;
        QImage primera, ultima;
        enVista = [&](vt::print::PreviewDialog& v) {
            QWidget* pagina = v.findChild<QWidget*>(QStringLiteral("vistaPagina"));
            ASSERT_NE(pagina, nullptr);
            EXPECT_EQ(v.currentPage(), 1);
            primera = pagina->grab().toImage();
            if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty())
                v.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/vista_previa_%1.png").arg(c.libro));
            paginasVista = v.pageCount();
            QTest::keyClick(&v, Qt::Key_End);
            EXPECT_EQ(v.currentPage(), paginasVista);
            ultima = pagina->grab().toImage();
            QTest::keyClick(&v, Qt::Key_Home);
            EXPECT_EQ(v.currentPage(), 1);
            v.printer()->setOutputFileName(pdf);
            QTest::keyClick(&v, Qt::Key_P, Qt::ControlModifier);
            EXPECT_FALSE(v.isVisible()) << "the preview closes once printed";
        };
        enDialogo = draftOfTheHeadOffice(c.libro);
        main.command(QStringLiteral("menPrinterNOL"))->trigger();
        enVista = nullptr;
        ASSERT_TRUE(QFile::exists(pdf)) << boxes().join('|').toStdString();
        savePages(pdf, QStringLiteral("vista_libro%1").arg(c.libro));
        if (qEnvironmentVariableIsSet("VT_SAVE_PNG"))
            primera.save(QDir(qEnvironmentVariable("VT_SAVE_PNG"))
                             .filePath(QStringLiteral("vista_libro%1_pantalla.png").arg(c.libro)));

        // The first page shown is the book's first page, drawn: a good share of it is ink.
        const auto tinta = [](const QImage& imagen) {
            int oscuros = 0;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    oscuros += qGray(imagen.pixel(x, y)) < 128;
            return oscuros;
        };
        ASSERT_FALSE(primera.isNull());
        EXPECT_GT(tinta(primera), primera.width() * primera.height() / 100);
        EXPECT_NE(primera, ultima) << "the last page is another page";

        const QStringList hojas = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        EXPECT_EQ(paginasVista, hojas.size()) << "the preview shows the pages printed";
        QStringList numeros, esperado;
        QString acumulado;
        int detalle = 0;
        for (const QString& h : hojas) {
            const auto m = kPagina.match(h);
            if (!m.hasMatch())
                continue;
            ++detalle;
            numeros << m.captured(0);
            EXPECT_EQ(h.count(QStringLiteral("Total por Página")), 1) << h.toStdString();
            QRegularExpressionMatch a;
            for (auto it = kAcumulado.globalMatch(h); it.hasNext();)
                a = it.next();
            EXPECT_TRUE(a.hasMatch()) << h.toStdString();
            if (a.hasMatch())
                acumulado = a.captured(1) + QLatin1Char(' ') + a.captured(2) + QLatin1Char(' ') + a.captured(3);
        }
        ASSERT_GE(detalle, 15) << "the month spans many pages";
        for (int n = 1; n <= detalle; ++n)
            esperado << QStringLiteral("Pág. %1 de %2").arg(n).arg(detalle);
        EXPECT_EQ(numeros.join(QLatin1Char('|')), esperado.join(QLatin1Char('|')));
        EXPECT_EQ(acumulado, vt::test::amountText(neto) + QLatin1Char(' ') + vt::test::amountText(iva)
                                 + QLatin1Char(' ') + vt::test::amountText(neto + iva));
        // The summary and the centralisation follow the detail pages.
        EXPECT_GT(hojas.size(), detalle);
        const QString todo = hojas.join(QLatin1Char('\f'));
        EXPECT_TRUE(todo.contains(QStringLiteral("CENTRALIZACION DEL LIBRO"))) << todo.right(3000).toStdString();
    }
    main.Unload();
}

} // namespace

// Book prints into real PDF files through the desktop printers' PDF writer, read back with
// pdftotext: the listings, the purchases Form 29 summary in both numberings, and a purchases book
// page kept as a picture for a look.

#include "platform/db/Database.h"
#include "printing/BookPrintRequest.h"
#include "printing/books/BookSummaries.h"
#include "printing/books/BookTable.h"
#include "printing/books/SalesCentralisation.h"
#include "printing/reports/BookReports.h"
#include "printing/reports/PurchasesSalesReports.h"
#include "tests/printing/BookPdfFixture.h"

#include "platform/print/ui/PreviewDialog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <gtest/gtest.h>
#include <iostream>

namespace vt::test {
namespace {

using BookPdf = BookPdfFixture;

TEST_F(BookPdf, PersonsListingWithTheRutMask)
{
    exec(nol(), QStringLiteral("UPDATE mPersonas SET bRetenciones = -1, sDireccion = 'Los Aromos 12'"));
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre, bRetenciones) VALUES ('076543210', NULL, -1)"));
    gImprimeLibrosAux = false;
    gLibroAImprimir = 8;
    const QString texto = printToPdf(QStringLiteral("personas.pdf"));
    EXPECT_TRUE(texto.contains(QStringLiteral("LISTADO DE PERSONAS CON IMPUESTO RETENIDO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("11.111.111-1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("7.654.321-0")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PEREZ JUAN")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Los Aromos 12")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página N°:1")) || texto.contains(QStringLiteral("Página N°: 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ANA SOTO ROJAS")));

    // Nobody of the role: the message and no page.
    messages->clear();
    gLibroAImprimir = 7;
    pdf->file = install.path(QStringLiteral("clientes.pdf"));
    int32_t salida = 0;
    DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
    EXPECT_EQ(messages->boxTexts().value(0),
              QStringLiteral("La Empresa no tiene información de LISTADO DE CLIENTES, para imprimir.\n"));
}

TEST_F(BookPdf, ChargeAccountsWithACreditNoteAndAVoid)
{
    exec(defl(),
         QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nTipoCargo, nEstado, "
                        "bNacional, bImportado, bBoletasDev) VALUES (7, '1101', 'Mercaderías', 1, 1, 1, 1, 0, 0)"));
    auto documento = [&](int tipoDoc, bool nula, double monto) {
        exec(nol(),
             QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                            "nlNumDoc, dtFechaDoc, bNula) VALUES (1, 10, 30, ?, '111111111', 1, '2021-10-05', ?)"),
             {tipoDoc, nula ? -1 : 0});
        const int item = scalar(nol(), QStringLiteral("SELECT Max(nlNumItem) FROM FacturaCompras")).toInt();
        exec(nol(),
             QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, nbTipoMonto, "
                            "nbTipoCta, ndMonto) VALUES (?, 7, 0, 1, ?)"),
             {item, monto});
    };
    documento(0, false, 125000);
    documento(2, false, 25000); // credit note: subtracts
    documento(0, true, 999000); // void: left out
    gImprimeLibrosAux = false;
    gLibroAImprimir = 1;
    const QString texto = printToPdf(QStringLiteral("cargo.pdf"));
    EXPECT_TRUE(texto.contains(QStringLiteral("DETALLE CUENTAS DE CARGO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Mercaderías")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Realizable")));
    EXPECT_TRUE(texto.contains(QStringLiteral("100.000")));
    EXPECT_FALSE(texto.contains(QStringLiteral("150.000")));
    EXPECT_FALSE(texto.contains(QStringLiteral("1.099.000")));
}

// The month of the last wave's case, every line on one credit account: invoices of 1.000.000 and
// 234.567, a credit note of 200.000, a credit note issued for a voucher (type 6) of 34.567 and a void
// invoice, each with its VAT; and receipts of 1.190.000 gross on a receipts account. The direct sales
// book, its centralisation with its detail by account, and the credit accounts listing give the month
// one figure: 1.000.000 net and 190.000 VAT, and 1.000.000 for each account.
TEST_F(BookPdf, ACreditNoteForAVoucherLowersTheSalesMonthEverywhere)
{
    gTasaIva = 19; // as the period's opening loads it
    exec(defl(),
         QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nTipoCargo, nEstado, "
                        "bNacional, bImportado, bBoletasDev) VALUES (8, '2101', 'VENTAS NACIONALES', 2, 0, 1, 1, 0, "
                        "0), (9, '4120', 'VENTAS CON BOLETAS', 2, 0, 1, 0, 0, 1)"));
    int numero = 0;
    for (const auto& [tipo, neto, iva, nula] : {std::tuple{0, 1000000.0, 190000.0, false},
                                                {0, 234567.0, 44568.0, false},
                                                {2, 200000.0, 38000.0, false},
                                                {6, 34567.0, 6568.0, false},
                                                {0, 999999.0, 190000.0, true}}) {
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, nlNumDocTxt, "
                            "sRut, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen, nEstadoFact) VALUES (1, 10, ?, "
                            "?, ?, '111111111', '2021-10-05 00:00:00', ?, ?, ?, ?, 2)"),
             {tipo, ++numero, QString::number(numero), nula ? -1 : 0, neto, iva, neto + iva});
        exec(nol(),
             QStringLiteral("INSERT INTO DetFisNac (nlNumItemDoc, nlNumItemCta, nbTipoMonto, ndTotalMonto) SELECT "
                            "Max(nlNumItem), 8, 0, ? FROM VentasFacturaNac"),
             {neto});
    }
    exec(nol(), QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk, dtFechaDoc, nbTipoVta, bNula, "
                               "nlBoletaIni, nlBoletaFin, ndTotNeto, ndTotExento, ndIVA) VALUES (1, 10, "
                               "'2021-10-07 00:00:00', 0, 0, 1, 10, 1190000, 0, 190000)"));
    exec(nol(), QStringLiteral("INSERT INTO VtaBolDetalle (nlNumItemVtaBol, nlNumItemCta, nbTipoMonto, ndTotalMonto) "
                               "SELECT Max(nlNumItem), 9, 0, 1190000 FROM VentasBoletas"));

    gImprimeLibrosAux = true;
    gLibroAImprimir = 3;
    gImprimeParteLibro = gImprimeResumenF29 = gImprimeParteCentraliza = true;
    const QString ruta = install.path(QStringLiteral("ventas_vale.pdf"));
    const QString libro = printToPdf(QStringLiteral("ventas_vale.pdf"));
    pdfPictures(ruta, QStringLiteral("ventas_vale"));
    for (const char* antes : {"1.069.134", "203.136", "1.272.270"})
        EXPECT_FALSE(libro.contains(QLatin1String(antes))) << antes << "\n" << libro.toStdString();
    for (const char* fila : {
             // The note's row, under a name its column holds, against the month as the credit note's;
             // and the national book's total.
             "N\\.C\\. Vale\\.\\s+00000000004\\s+05-10-21\\s+11\\.111\\.111-1\\s+\\(34\\.567\\)\\s+\\(6\\.568\\)\\s+"
             "\\(41\\.135\\)",
             "Total Acumulado\\s+1\\.000\\.000\\s+190\\.000\\s+1\\.190\\.000",
             // The centralisation's sales less both notes.
             "Nacionales con Facturas\\s+1\\.234\\.567",
             "Nacionales con Facturas\\s+234\\.567",
             // The centralisation's income and VAT, and its detail by account.
             "Ingresos\\s+0\\s+2\\.000\\.000",
             "IVA Débito Fiscal\\s+0\\s+380\\.000",
             "2101\\s+VENTAS NACIONALES\\s+1\\.000\\.000\\s+0",
             "4120\\s+VENTAS CON BOLETAS\\s+1\\.000\\.000\\s+0",
         })
        EXPECT_TRUE(libro.contains(QRegularExpression(QString::fromUtf8(fila)))) << fila << "\n" << libro.toStdString();

    gImprimeLibrosAux = false;
    gLibroAImprimir = 0;
    const QString listado = printToPdf(QStringLiteral("abono.pdf"));
    for (const char* fila : {"2101\\s+VENTAS NACIONALES\\s+SI\\s+1\\.000\\.000\\s+NO\\s+0\\s+NO\\s+0",
                             "4120\\s+VENTAS CON BOLETAS\\s+NO\\s+0\\s+NO\\s+0\\s+SI\\s+1\\.000\\.000"})
        EXPECT_TRUE(listado.contains(QRegularExpression(QString::fromUtf8(fila)))) << fila << "\n"
                                                                                   << listado.toStdString();
    EXPECT_TRUE(messages->boxTexts().isEmpty()) << messages->boxTexts().join('|').toStdString();
}

// A month of many receipts, each row of 1.000 gross with the 160 of VAT it rounds to (840 net): 126
// on the receipts account, 7 split 600 and 400 between the national account and the receipts one (the
// row's 160 shared 96 and 64); and an invoice of 1.000.000 on the national account. Each account's
// figure is its rows' own net, not its summed gross divided (that gave 108.235 and 1.003.529), so the
// centralisation's detail by account adds up to the "Ingresos" it breaks down, and the credit
// accounts listing prints the same figures.
TEST_F(BookPdf, TheAccountsDetailAddsUpToTheIncomeOfAMonthOfManyReceipts)
{
    gTasaIva = 19;
    exec(defl(),
         QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nTipoCargo, nEstado, "
                        "bNacional, bImportado, bBoletasDev) VALUES (8, '2101', 'VENTAS NACIONALES', 2, 0, 1, 1, 0, "
                        "1), (9, '4120', 'VENTAS CON BOLETAS', 2, 0, 1, 0, 0, 1)"));
    exec(nol(),
         QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, nlNumDocTxt, sRut, "
                        "dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen, nEstadoFact) VALUES (1, 10, 0, 1, '1', "
                        "'111111111', '2021-10-05 00:00:00', 0, 1000000, 190000, 1190000, 2)"));
    exec(nol(), QStringLiteral("INSERT INTO DetFisNac (nlNumItemDoc, nlNumItemCta, nbTipoMonto, ndTotalMonto) SELECT "
                               "Max(nlNumItem), 8, 0, 1000000 FROM VentasFacturaNac"));
    auto boleta = [&](int n, std::initializer_list<std::pair<int, int>> lineas) {
        exec(nol(),
             QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk, dtFechaDoc, nbTipoVta, bNula, "
                            "nlBoletaIni, nlBoletaFin, niCantidad, ndTotNeto, ndTotExento, ndIVA) VALUES (1, 10, ?, 0, "
                            "0, ?, ?, 1, 1000, 0, 160)"),
             {QStringLiteral("2021-10-%1 00:00:00").arg(n % 28 + 1, 2, 10, QLatin1Char('0')), n, n});
        for (const auto& [cuenta, monto] : lineas)
            exec(nol(),
                 QStringLiteral("INSERT INTO VtaBolDetalle (nlNumItemVtaBol, nlNumItemCta, nbTipoMonto, "
                                "ndTotalMonto) SELECT Max(nlNumItem), ?, 0, ? FROM VentasBoletas"),
                 {cuenta, monto});
    };
    int n = 0;
    for (int i = 0; i < 126; ++i)
        boleta(++n, {{9, 1000}});
    for (int i = 0; i < 7; ++i)
        boleta(++n, {{8, 600}, {9, 400}});

    gImprimeLibrosAux = true;
    gLibroAImprimir = 3;
    gImprimeParteLibro = gImprimeResumenF29 = gImprimeParteCentraliza = true;
    const QString libro = printToPdf(QStringLiteral("ventas_boletas.pdf"));
    for (const char* fila : {
             "Nacionales con Boletas\\s+111\\.720",
             "Ingresos\\s+0\\s+1\\.111\\.720",
             "2101\\s+VENTAS NACIONALES\\s+1\\.003\\.528\\s+0",
             "4120\\s+VENTAS CON BOLETAS\\s+108\\.192\\s+0",
             "TOTAL\\s+\\$1\\.111\\.720\\s+\\$0",
         })
        EXPECT_TRUE(libro.contains(QRegularExpression(QString::fromUtf8(fila)))) << fila << "\n" << libro.toStdString();

    gImprimeLibrosAux = false;
    gLibroAImprimir = 0;
    const QString listado = printToPdf(QStringLiteral("abono_boletas.pdf"));
    for (const char* fila : {"2101\\s+VENTAS NACIONALES\\s+SI\\s+1\\.000\\.000\\s+NO\\s+0\\s+SI\\s+3\\.528",
                             "4120\\s+VENTAS CON BOLETAS\\s+NO\\s+0\\s+NO\\s+0\\s+SI\\s+108\\.192"})
        EXPECT_TRUE(listado.contains(QRegularExpression(QString::fromUtf8(fila)))) << fila << "\n"
                                                                                   << listado.toStdString();
    EXPECT_TRUE(messages->boxTexts().isEmpty()) << messages->boxTexts().join('|').toStdString();
}

TEST_F(BookPdf, PurchasesSummaryNumberingByYear)
{
    const struct {
        int16_t anio;
        const char *primera, *total, *parcial;
    } casos[] = {{2005, "L13. Iva por Documentos electrónicos recibidos", "L82. Iva total retenido a terceros",
                  "L83. Iva parcial retenido a terceros"},
                 {2006, "L14. Iva por Documentos electrónicos recibidos", "L85. Iva total retenido a terceros",
                  "L86. Iva parcial retenido a terceros"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anio);
        gAnoTrabajo = c.anio;
        const QString ruta = install.path(QStringLiteral("resumen%1.pdf").arg(c.anio));
        pdf->file = ruta;
        ASSERT_TRUE(pdf->select(vt::print::kPdfPrinter));
        QString impresora = pdf->currentPrinter();
        ASSERT_EQ(ConfiguraPagina(impresora, {}), 0);
        AreaPaginaPorDefecto();
        ASSERT_TRUE(vt::print::service().runJob({QStringLiteral("Resumen"), ruta}, [] {
            ImprimeResumenF29Compras(2, 10, 0);
            TerminaDocumento(true);
        }));
        const QString texto = pdfText(ruta);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.primera))) << texto.toStdString();
        // Codes 39 and 554 on their own lines, each under its own caption.
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.total)));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.parcial)));
        EXPECT_EQ(texto.count(QStringLiteral("Iva total retenido a terceros")), 1);
        // An empty month: every figure 0.
        EXPECT_TRUE(texto.contains(QStringLiteral("511")));
        EXPECT_GE(texto.count(QRegularExpression(QStringLiteral("\\b0\\b"))), 30);
    }
}

TEST_F(BookPdf, EmptyMonthSummaries)
{
    const QString ruta = install.path(QStringLiteral("resumenes.pdf"));
    pdf->file = ruta;
    ASSERT_TRUE(pdf->select(vt::print::kPdfPrinter));
    QString impresora = pdf->currentPrinter();
    ASSERT_EQ(ConfiguraPagina(impresora, {}), 0);
    AreaPaginaPorDefecto();
    gNumeroPagina = 1;
    ASSERT_TRUE(vt::print::service().runJob({QStringLiteral("Resumen"), ruta}, [] {
        ImprimeResumenF29Retenciones(3, 0);
        ImprimeCentralizacionRetenciones(3, 0);
        ImprimeResumenF29Remuneraciones(3, 0);
        ImprimeResumenF29Ventas(13, 3, 0);
        ImprimeCentralizacionVentas(13, 3, 0);
        ImprimeResumenBoletas(0, 3, 0, false, false);
        ImprimeCentralizacionRemuneraciones(10, 3, 0);
        TerminaDocumento(true);
    }));
    const QString texto = pdfText(ruta);
    for (const char* t : {"Línea 40 Retención a Mineros", "Otras Remesas al Exterior", "Línea 35 Cód.48",
                          "Línea 86 Cód.160", "Total Descuentos", "Líquido a Pagar", "Total Otros",
                          "TOTAL CENTRALIZACION DEL LIBRO DE REMUNERACIONES CONSOLIDADO", "L10. Liquidación Factura",
                          "L87. Crédito especial empresas constructoras", "Resumen Total de Centralización",
                          "Crédito 65%", "Devoluc. Bol. Exentas", "CENTRALIZACION DEL LIBRO DE VENTAS CONSOLIDADO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << texto.toStdString();
    EXPECT_GE(texto.count(QStringLiteral("$0")), 10);
    // The remunerations centralisation goes on over a page of its own from the net pay on.
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Líquido a Pagar")));
    EXPECT_FALSE(paginas.last().contains(QStringLiteral("Total Descuentos")));
}

TEST_F(BookPdf, PurchasesBookPage)
{
    gSesionLibros.nlNumItemSuc = 1;
    for (int i = 1; i <= 3; ++i)
        exec(nol(),
             QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                            "nlNumDoc, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, 10, 30, 0, "
                            "'111111111', ?, '2021-10-05', 0, ?, ?, ?)"),
             {100 + i, 10000.0 * i, 1900.0 * i, 11900.0 * i});
    // A void invoice: marked, and left out of the page's and the month's totals.
    exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                               "nlNumDoc, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, 10, 30, 0, "
                               "'111111111', 999, '2021-10-06', -1, 500000, 95000, 595000)"));
    gImprimeLibrosAux = true;
    gLibroAImprimir = 2;
    gImprimeParteLibro = true;
    gImprimeResumenF29 = false;
    gImprimeParteCentraliza = false;
    const QString texto = printToPdf(QStringLiteral("compras.pdf"));
    EXPECT_TRUE(texto.contains(QStringLiteral("LIBRO DE COMPRAS"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Acumulado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("71.400")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Pág. 1 de 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("NULA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("595.000")));
    EXPECT_FALSE(texto.contains(QStringLiteral("666.400"))) << "the void invoice in the totals";
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), install.path("compras.pdf"),
                       QDir::tempPath() + QStringLiteral("/vantorel_compras")});
}

// A supplier's name prints in the name column on the second line of its document: whole when it
// fits the column, else the leading words that fit, in both orientations.
TEST_F(BookPdf, PurchasesBookNamesTakeTheColumnsWidth)
{
    gSesionLibros.nlNumItemSuc = 1;
    const char* nombres[] = {"PANIFICADORA LA ESPIGA", "COMERCIAL E INDUSTRIAL MAGALLANES"};
    for (int i = 0; i < 2; ++i) {
        const QString rut = QString::number(20000001 + i) + QStringLiteral("1");
        exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES (?, ?)"),
             {rut, QString::fromUtf8(nombres[i])});
        exec(nol(),
             QStringLiteral(
                 "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                 "nlNumDoc, nlNumDocTXT, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, 10, 30, 0, "
                 "?, ?, ?, '2021-10-05', 0, 1000, 190, 1190)"),
             {rut, 101 + i, QString::number(101 + i)});
    }
    gImprimeLibrosAux = true;
    gLibroAImprimir = 2;
    gImprimeParteLibro = true;
    gImprimeResumenF29 = false;
    gImprimeParteCentraliza = false;
    for (int16_t orientacion : {1, 2}) {
        SCOPED_TRACE(orientacion);
        const QString archivo = QStringLiteral("nombres%1.pdf").arg(orientacion);
        const QStringList lineas = printToPdf(archivo, orientacion).split(QLatin1Char('\n'));
        const auto linea = [&](const char* inicio) {
            for (const QString& l : lineas)
                if (l.trimmed().startsWith(QLatin1String(inicio)))
                    return l.trimmed();
            return QString();
        };
        EXPECT_EQ(linea("PANIFICADORA"), QStringLiteral("PANIFICADORA LA ESPIGA"));
        const QString cortado = linea("COMERCIAL");
        EXPECT_TRUE(QStringLiteral("COMERCIAL E INDUSTRIAL").startsWith(cortado)) << cortado.toStdString();
        EXPECT_FALSE(cortado.endsWith(QStringLiteral("INDU"))) << "a word is not cut";
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), install.path(archivo),
                           QDir::tempPath() + QStringLiteral("/vantorel_nombres%1").arg(orientacion)});
    }
}

// The direct sales book on a portrait page: a month whose table is wider than the page is refused
// with the portrait warning and prints nothing; Neto, IVA and Total print whole, the right border
// inside the page.
TEST_F(BookPdf, PortraitSalesBookPrintsOnlyATableThatFits)
{
    const struct {
        const char* columnas;
        QVariantList montos;
        bool cabe;
    } casos[] = {
        {"ndTotNeto, ndTotExento, ndIVA, ndTotOtrosImpto, ndTotDocumen",
         {500000.0, 1000.0, 95000.0, 2000.0, 598000.0},
         false},
        {"ndTotNeto, ndIVA, ndTotDocumen", {500000.0, 95000.0, 595000.0}, true},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.columnas);
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        QVariantList p{501};
        p << c.montos;
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, bDocE, "
                            "nEstadoFact, DelGiro, bINMUEBLE, sRut, nlNumDoc, dtFechaDoc, %1) VALUES (1, 10, 0, 1, 0, "
                            "0, 2, 0, 0, '111111111', ?, '2021-10-05'%2)")
                 .arg(QLatin1String(c.columnas),
                      QString(c.montos.size(), QLatin1Char(',')).replace(QStringLiteral(","), QStringLiteral(", ?"))),
             p);
        messages->clear();
        gImprimeLibrosAux = true;
        gLibroAImprimir = 3;
        gImprimeParteLibro = true;
        gImprimeResumenF29 = false;
        gImprimeParteCentraliza = false;
        const QString ruta = install.path(QStringLiteral("vertical%1.pdf").arg(++n));
        pdf->file = ruta;
        ASSERT_TRUE(pdf->select(vt::print::kPdfPrinter));
        ASSERT_TRUE(pdf->setOrientation(1));
        QString impresora = pdf->currentPrinter();
        ASSERT_EQ(ConfiguraPagina(impresora, {}), 0);
        AreaPaginaPorDefecto();
        int32_t salida = 0;
        DespachaImpresion(-1, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
        EXPECT_EQ(messages->boxTexts().contains(vt::printing::portraitWarning()), !c.cabe)
            << messages->boxTexts().join('|').toStdString();
        if (!c.cabe) {
            // The job's page stays blank: not a line of the book on it.
            EXPECT_TRUE(pdfText(ruta).trimmed().isEmpty()) << pdfText(ruta).toStdString();
            continue;
        }
        ASSERT_EQ(pdfPageCount(ruta), 1);
        const auto paginas = vt::test::pdfPages(ruta);
        ASSERT_EQ(paginas.size(), 1u);
        const auto& hoja = paginas[0];
        EXPECT_LT(hoja.width, hoja.height);
        const vt::test::PdfWord* total = hoja.find(QStringLiteral("595.000"));
        ASSERT_TRUE(total);
        EXPECT_LT(total->xMax, hoja.width);
        const std::vector<double> reglas =
            vt::test::verticalRules(vt::test::pagePicture(ruta, 1), total->yMin, total->yMax);
        ASSERT_FALSE(reglas.empty());
        EXPECT_GT(reglas.back(), total->xMax) << "the right border beside the figures";
        EXPECT_LT(reglas.back(), hoja.width - 1) << "the right border on the page";
    }
}

TEST_F(BookPdf, FiveDigitCorrelativesPrintWhole)
{
    gSesionLibros.nlNumItemSuc = 1;
    exec(nol(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10001) "
                               "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                               "nlNumDoc, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) SELECT 1, 10, 30, 0, "
                               "'111111111', i, '2021-10-05', 0, 1000, 190, 1190 FROM n"));
    gImprimeLibrosAux = true;
    gLibroAImprimir = 2;
    gImprimeParteLibro = true;
    gImprimeResumenF29 = false;
    gImprimeParteCentraliza = false;
    const QString texto = printToPdf(QStringLiteral("diezmil.pdf"), 1);
    for (const char* n : {"9999", "10000", "10001"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("(^|\\s)%1\\s").arg(QLatin1String(n))))) << n;
    // Cut to four digits, row 10,000 would read as a second "1000".
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("(^|\\s)1000\\s"))), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("11.901.190"))) << "the month's total of the last page";
}

// The official sales book as the print dialog prints it, through its report into the preview and
// from there into a PDF file (the preview's second run, on the printer the first left turned to the
// summary's landscape): every rule of the national table, the right border too, stands between the
// columns, on a month of two amount columns (portrait) and of three (landscape).
TEST_F(BookPdf, OfficialSalesBookRulesStandBetweenColumns)
{
    gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
    vt::printing::registerBookReports();
    ASSERT_TRUE(CargaEncabezadoReporte());
    ASSERT_TRUE(pdf->select(vt::print::kPdfPrinter));
    QString vista;
    messages->onModal([&](QDialog& d) {
        auto* v = qobject_cast<vt::print::PreviewDialog*>(&d);
        if (!v)
            return;
        d.show();
        QCoreApplication::processEvents();
        QPrinter destino(QPrinter::HighResolution);
        destino.setOutputFormat(QPrinter::PdfFormat);
        destino.setOutputFileName(vista);
        destino.setFullPage(true);
        emit v->paintRequested(v->printer());
        destino.setPageLayout(v->printer()->pageLayout());
        emit v->paintRequested(&destino);
    });
    const struct {
        const char* columnas;
        QVariantList montos;
        const char* total;
        bool apaisado;
    } casos[] = {
        {"ndTotNeto, ndIVA, ndTotDocumen", {500000.0, 95000.0, 595000.0}, "595.000", false},
        {"ndTotNeto, ndTotExento, ndIVA, ndTotDocumen", {500000.0, 1000.0, 95000.0, 596000.0}, "596.000", true}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.columnas);
        exec(nol(), QStringLiteral("DELETE FROM VentasFacturaNac"));
        const QString marcas = QStringList(c.montos.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        for (int doc = 1; doc <= 3; ++doc)
            exec(
                nol(),
                QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, bDocE, "
                               "nEstadoFact, DelGiro, bINMUEBLE, sRut, nlNumDoc, dtFechaDoc, %1) VALUES (1, 10, 0, 1, "
                               "0, 0, 2, 0, 0, '111111111', ?, '2021-10-05', %2)")
                    .arg(QLatin1String(c.columnas), marcas),
                QVariantList{500 + doc} + c.montos);
        vista = install.path(QStringLiteral("ventas%1.pdf").arg(++n));
        vt::printing::BookPrintRequest pedido;
        pedido.book = 3;
        pedido.month = 10;
        pedido.allEstablishments = false;
        pedido.establishment = 1;
        pedido.summaryPart = true;
        // As the dialog leaves them.
        vt::printing::keepInSession(pedido);
        ImprimeLibroElegidoReporte(pedido);
        ASSERT_TRUE(QFile::exists(vista)) << messages->boxTexts().join('|').toStdString();
        const auto paginas = vt::test::pdfPages(vista);
        ASSERT_FALSE(paginas.empty());
        const auto& hoja = paginas[0];
        EXPECT_EQ(hoja.width > hoja.height, c.apaisado);
        const QImage imagen = vt::test::pagePicture(vista, 1);
        ASSERT_FALSE(imagen.isNull());
        // The rules across the heading's first line: none inside "Total Docum.", one beyond it.
        const vt::test::PdfWord* titulo = hoja.find(QStringLiteral("Docum."));
        const vt::test::PdfWord* total = hoja.find(QString::fromLatin1(c.total));
        ASSERT_TRUE(titulo && total);
        const std::vector<double> reglas = vt::test::verticalRules(imagen, titulo->yMin, titulo->yMax);
        const std::vector<double> enFila = vt::test::verticalRules(imagen, total->yMin, total->yMax);
        double izquierda = titulo->xMin; // where "Total" of the heading starts
        for (const vt::test::PdfWord& w : hoja.words)
            if (w.text == QLatin1String("Total") && std::abs(w.yMin - titulo->yMin) < 1 && w.xMax < titulo->xMin
                && titulo->xMin - w.xMax < 10)
                izquierda = w.xMin;
        for (double x : reglas)
            EXPECT_FALSE(x > izquierda - 1 && x < titulo->xMax + 1) << "a rule at " << x << " through the heading";
        for (double x : enFila)
            EXPECT_FALSE(x > total->xMin - 1 && x < total->xMax + 1) << "a rule at " << x << " through " << c.total;
        ASSERT_FALSE(reglas.empty());
        EXPECT_GT(reglas.back(), titulo->xMax) << "the right border";
        ASSERT_FALSE(enFila.empty());
        EXPECT_GT(enFila.back(), total->xMax) << "the right border beside the figures";
    }
}

// A RUT below 10.000.000, stored in the nine-character key form or short (an import of before),
// and one with the check digit K: every book's direct print, and the purchases and sales books
// through their reports, lay the stored key into NN.NNN.NNN-D as the windows show it: the key form's
// leading zero stays, a short key prints its number.
TEST_F(BookPdf, EveryBookPrintsTheStoredRutInThePattern)
{
    gSesionLibros.nlNumItemSuc = 1;
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('098765433', 'AVILA TECLEADA'), "
                               "('98765433', 'AVILA IMPORTADA'), ('01000001K', 'KAPPA LIMITADA')"));
    const char* ruts[] = {"098765433", "98765433", "01000001K"};
    int numero = 0;
    for (const char* rut : ruts) {
        ++numero;
        exec(nol(),
             QStringLiteral(
                 "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, nlNumDoc, "
                 "nlNumDocTXT, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, 10, 30, 0, ?, "
                 "?, ?, '2021-10-05', 0, 1000, 190, 1190)"),
             {QLatin1String(rut), numero, QString::number(numero)});
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, bDocE, "
                            "nEstadoFact, DelGiro, bINMUEBLE, sRut, nlNumDoc, nlNumDocTxt, dtFechaDoc, ndTotNeto, "
                            "ndIVA, ndTotDocumen) VALUES (1, 10, 0, 1, 0, 0, 2, 0, 0, ?, ?, ?, '2021-10-05', 1000, "
                            "190, 1190)"),
             {QLatin1String(rut), numero, QString::number(numero)});
        exec(nol(),
             QStringLiteral("INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, dtFechaDoc, nlNumDoctxt, nbTipo, "
                            "ndBruto, ndImpto, ndNeto) VALUES (?, 10, 1, '2021-10-05 00:00:00', ?, 1, 1000, 100, 900)"),
             {QLatin1String(rut), QString::number(numero)});
        exec(nol(),
             QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndSueldoBase, ndTotalHaber) "
                            "VALUES (?, 10, 1, 500000, 500000)"),
             {QLatin1String(rut)});
    }
    const auto comoSeLee = [](const QString& texto) {
        EXPECT_EQ(texto.count(QStringLiteral("09.876.543-3")), 1) << texto.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("9.876.543-3")), 2) << "the short key";
        EXPECT_EQ(texto.count(QStringLiteral("01.000.001-K")), 1);
        for (const char* mal : {"98.765.433-", "098765433", "01000001K"})
            EXPECT_FALSE(texto.contains(QLatin1String(mal))) << mal;
    };
    gImprimeLibrosAux = true;
    gImprimeParteLibro = true;
    gImprimeResumenF29 = false;
    gImprimeParteCentraliza = false;
    const char* libros[] = {"remuneraciones", "retenciones", "compras", "ventas"};
    for (int16_t libro = 0; libro <= 3; ++libro) {
        SCOPED_TRACE(libros[libro]);
        gLibroAImprimir = libro;
        comoSeLee(printToPdf(QStringLiteral("rut%1.pdf").arg(libro)));
    }

    // The purchases and sales books' reports print the same detail pages.
    gTasaIva = 19; // as the period's opening loads it
    gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
    vt::printing::registerBookReports();
    ASSERT_TRUE(CargaEncabezadoReporte());
    ASSERT_TRUE(pdf->select(vt::print::kPdfPrinter));
    QString vista;
    messages->onModal([&](QDialog& d) {
        auto* v = qobject_cast<vt::print::PreviewDialog*>(&d);
        if (!v)
            return;
        QPrinter destino(QPrinter::HighResolution);
        destino.setOutputFormat(QPrinter::PdfFormat);
        destino.setOutputFileName(vista);
        emit v->paintRequested(&destino);
    });
    for (int16_t libro : {int16_t(2), int16_t(3)}) {
        SCOPED_TRACE(libro);
        vista = install.path(QStringLiteral("informe%1.pdf").arg(libro));
        vt::printing::BookPrintRequest pedido;
        pedido.book = libro;
        pedido.month = 10;
        pedido.official = false;
        vt::printing::keepInSession(pedido);
        ImprimeLibroElegidoReporte(pedido);
        ASSERT_TRUE(QFile::exists(vista)) << messages->boxTexts().join('|').toStdString();
        comoSeLee(pdfText(vista));
    }
}

// The export rows of the direct sales book: the reference, the bill of lading and the declaration the
// book keeps print as typed, each between its column's rules, clear of every other word, near the
// row's size; one too wide for its column goes on under itself, on the record's second line.
TEST_F(BookPdf, ExportRowsPrintTheirIdentifiersWhole)
{
    exec(nol(), QStringLiteral("INSERT INTO ReferenciaExp (nlNumItem, sNumRef, sNombre) VALUES (7, 'US-IMPORT-00417', "
                               "'FRESH FRUIT IMPORTS LLC')"));
    // As typed, and as printed where that differs: a number shorter than eleven digits padded to them.
    // A reference of digits is text however long: twenty digits and more print as they were typed.
    struct Caso {
        QString embarque, declaracion;
        QString embarqueImpreso = {}, declaracionImpresa = {};
    };
    const Caso casos[] = {
        {QStringLiteral("BL-0211-VALPO"), QStringLiteral("6012345678901234")},
        {QStringLiteral("EMB-0003-VALPARAIS"), QStringLiteral("DUS-123456789012")},
        {QStringLiteral("MAEU2345678901"), QStringLiteral("DUS 6012345678-9")},
        {QStringLiteral("12345678901234567890"), QStringLiteral("00000000000000012345")},
        {QStringLiteral("4711"), QStringLiteral("98765432109876543210"), QStringLiteral("00000004711")}};
    for (int i = 0; i < int(std::size(casos)); ++i)
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, nlNumDocTxt, "
                            "nlNumItemRefExp, bNula, dtFechaDoc, sNumConocExp, dtConocExp, dtCumplido, sNumDeclaExp, "
                            "dtDeclaExp, ndTipoCambio, ndMontoMonExt, ndMontoPesos) VALUES (1, 10, 0, ?, ?, 7, 0, "
                            "'2021-10-06', ?, '2021-10-05', '2021-10-07', ?, '2021-10-04', 800, 3000, 2400000)"),
             {i + 1, QString::number(i + 1), casos[i].embarque, casos[i].declaracion});
    gImprimeLibrosAux = true;
    gLibroAImprimir = 3;
    gImprimeParteLibro = true;
    gImprimeResumenF29 = gImprimeParteCentraliza = false;
    const QString ruta = install.path(QStringLiteral("exportaciones.pdf"));
    const QString texto = printToPdf(QStringLiteral("exportaciones.pdf"));
    pdfPictures(ruta, QStringLiteral("exportaciones"));
    const auto paginas = pdfPages(ruta);
    ASSERT_EQ(paginas.size(), 1u) << texto.toStdString();
    const PdfPage& pagina = paginas.front();
    const QImage imagen = pagePicture(ruta, 1);
    // Each record's first line: where its reference stands, top down.
    std::vector<const PdfWord*> referencias;
    for (const PdfWord& w : pagina.words)
        if (w.text == QLatin1String("US-IMPORT-00417"))
            referencias.push_back(&w);
    ASSERT_EQ(referencias.size(), std::size(casos)) << texto.toStdString();
    std::sort(referencias.begin(), referencias.end(), [](auto* a, auto* b) { return a->yMin < b->yMin; });
    for (size_t i = 0; i < std::size(casos); ++i) {
        const PdfWord& referencia = *referencias[i];
        const double alto = referencia.yMax - referencia.yMin;
        const auto impreso = [](const QString& tecleado, const QString& otro) {
            return otro.isEmpty() ? tecleado : otro;
        };
        for (const QString& t : {referencia.text, impreso(casos[i].embarque, casos[i].embarqueImpreso),
                                 impreso(casos[i].declaracion, casos[i].declaracionImpresa)}) {
            SCOPED_TRACE(t.toStdString());
            // The identifier's pieces: a head on the record's first line, the rest right under it.
            std::vector<const PdfWord*> piezas;
            QString leido;
            for (const PdfWord& w : pagina.words)
                if (std::abs(w.yMin - referencia.yMin) < 1 && !w.text.isEmpty() && t.startsWith(w.text)
                    && (piezas.empty() || w.text.size() > piezas.front()->text.size()))
                    piezas = {&w};
            ASSERT_FALSE(piezas.empty()) << texto.toStdString();
            leido = piezas.front()->text;
            if (leido != t) {
                for (const PdfWord& w : pagina.words)
                    if (w.yMin > piezas.front()->yMax - 1 && w.yMin < piezas.front()->yMax + alto
                        && w.xMax > piezas.front()->xMin && w.xMin < piezas.front()->xMax
                        && t.mid(leido.size()).trimmed() == w.text)
                        piezas.push_back(&w);
                ASSERT_EQ(piezas.size(), 2u) << "the rest of " << leido.toStdString() << " under it\n"
                                             << texto.toStdString();
                leido = t.left(leido.size()) + t.mid(leido.size());
            }
            EXPECT_EQ(leido, t);
            for (const PdfWord* w : piezas) {
                EXPECT_TRUE(pagina.over(*w).isEmpty()) << w->text.toStdString();
                EXPECT_GT(w->yMax - w->yMin, 0.7 * alto) << w->text.toStdString() << " near the row's size";
                const std::vector<double> reglas = verticalRules(imagen, w->yMin, w->yMax);
                const auto derecha = std::upper_bound(reglas.begin(), reglas.end(), (w->xMin + w->xMax) / 2);
                ASSERT_TRUE(derecha != reglas.begin() && derecha != reglas.end()) << w->text.toStdString();
                EXPECT_GT(w->xMin, *(derecha - 1) + 0.5) << w->text.toStdString() << " clear of the rule on its left";
                EXPECT_LT(w->xMax, *derecha - 0.5) << w->text.toStdString() << " clear of the rule on its right";
            }
        }
    }
}

// A company named with the hundred characters the console takes: every book (its rows, Form 29
// summary and centralisation), official and draft, portrait and landscape, under a long establishment
// line and over a portrait draft's full page of rows, and a listing print the
// name whole inside the page, on a second line where one does not hold it, nothing over it.
// With VT_SAVE_PNG set the pages are kept as pictures in the temporary folder, for a look.
TEST_F(BookPdf, AHundredCharacterCompanyNamePrintsWholeInsideThePage)
{
    const QString empresa = QString::fromUtf8("SOCIEDAD COMERCIALIZADORA E IMPORTADORA DE MAQUINARIAS AGRÍCOLAS Y "
                                              "FORESTALES DEL SUR AUSTRAL S.P.A.");
    ASSERT_EQ(empresa.size(), 100);
    {
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(install.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb")), err));
        ASSERT_TRUE(db.execute(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_NOMBRE = ?, NC_PATERNO = '', NC_MATERNO = '' "
                                              "WHERE ID_CONTRIB = 41"),
                               {empresa}, err))
            << err.text.toStdString();
    }
    // Under it the establishment's line on two lines too, and a portrait draft's page of purchases.
    exec(defl(), QStringLiteral("UPDATE Sucursales SET sNomSuc = ?, sDireccion = ? WHERE nlNumItem = 1"),
         {QStringLiteral("CASA MATRIZ SOCIEDAD AGRÍCOLA Y VITIVINÍCOLA VIÑA LOS ÑADIS DE CURICÓ"),
          QStringLiteral("CAMINO A LOS NICHES KILÓMETRO 14,5 PARCELA 23 LOTE B SECTOR LOS CASTAÑOS, CURICÓ, "
                         "REGIÓN DEL MAULE")});
    addPurchases(18);
    for (int i = 1; i <= 12; ++i) {
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, bDocE, "
                            "nEstadoFact, DelGiro, bINMUEBLE, sRut, nlNumDocTxt, dtFechaDoc, ndTotNeto, ndIVA, "
                            "ndTotDocumen) VALUES (1, 10, 0, 1, 0, 0, 2, 0, 0, '111111111', ?, '2021-10-05', 10000, "
                            "1900, 11900)"),
             {QString::number(500 + i)});
        addWithholding(10, 1, 1, 10000, 1000);
        exec(nol(),
             QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndTotalHaber, ndImptoUnico, "
                            "ndLiquido) VALUES ('111111111', 10, 1, 500000, 10000, 400000)"));
    }
    const QStringList palabras = empresa.split(QLatin1Char(' '));
    const auto revisa = [&](const QString& archivo) {
        const std::vector<PdfPage> hojas = pdfPages(install.path(archivo));
        ASSERT_FALSE(hojas.empty());
        if (qEnvironmentVariableIsSet("VT_SAVE_PNG"))
            pdfPictures(install.path(archivo), QFileInfo(archivo).completeBaseName());
        for (size_t h = 0; h < hojas.size(); ++h) {
            SCOPED_TRACE(testing::Message() << archivo.toStdString() << " page " << h + 1);
            const PdfPage& hoja = hojas[h];
            if (!hoja.find(QStringLiteral("Social")))
                continue;
            // Each word of the name once, inside the page, nothing over it: the lines under it moved
            // down when it takes two.
            for (const QString& palabra : palabras) {
                const PdfWord* w = hoja.find(palabra);
                ASSERT_NE(w, nullptr) << palabra.toStdString();
                EXPECT_GE(w->xMin, 0) << palabra.toStdString();
                EXPECT_LE(w->xMax, hoja.width) << palabra.toStdString() << " at " << w->xMin << "-" << w->xMax;
                // The boxes of two lines one under the other may touch.
                for (const PdfWord& o : hoja.words) {
                    const double alto = std::min(o.yMax, w->yMax) - std::max(o.yMin, w->yMin);
                    const double ancho = std::min(o.xMax, w->xMax) - std::max(o.xMin, w->xMin);
                    EXPECT_FALSE(&o != w && alto > 0.5 && ancho > 0.5)
                        << o.text.toStdString() << " over " << palabra.toStdString();
                }
            }
        }
    };
    int impresion = 0;
    for (int16_t libro = 0; libro <= 3; ++libro)
        for (bool oficial : {false, true})
            for (int16_t orientacion : {int16_t(2), int16_t(1)}) {
                gImprimeLibrosAux = true;
                gLibroAImprimir = libro;
                gImpresionOficial = oficial;
                gImpresionBorrador = !oficial;
                gTodasSucursales = false;
                gSucursalImpresion = 1;
                gImprimeParteLibro = gImprimeResumenF29 = gImprimeParteCentraliza = true;
                const QString archivo = QStringLiteral("empresa%1.pdf").arg(++impresion);
                printToPdf(archivo, orientacion);
                revisa(archivo);
            }
    exec(nol(), QStringLiteral("UPDATE mPersonas SET bCliente = -1"));
    gImprimeLibrosAux = false;
    gLibroAImprimir = 7;
    EXPECT_TRUE(printToPdf(QStringLiteral("clientes.pdf"), 1).contains(QStringLiteral("LISTADO DE CLIENTES")));
    revisa(QStringLiteral("clientes.pdf"));
}

} // namespace
} // namespace vt::test

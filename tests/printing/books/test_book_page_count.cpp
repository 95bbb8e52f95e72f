// The page count of the books' header ("Pág. x de y") against the pages of the real PDF: each book,
// official and draft, one establishment and all, portrait and landscape, with its Form 29 summary
// and centralisation pages or without the book itself.

#include "platform/db/Database.h"
#include "tests/printing/BookPdfFixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <span>

namespace vt::test {
namespace {

// Prints numbered "Pág. n de N" checked against the pages of their PDF.
class NumberedPrints : public BookPdfFixture {
protected:
    // The month has sales on accounts: a sales draft's centralisation lists them.
    bool conCuentas = false;

    // Prints the dialog's choices into a PDF and checks each page numbered "Pág. n de N", N the
    // pages pdfinfo finds; gives the text.
    QString printNumbered(const QString& nombre, int16_t orientacion)
    {
        const QString texto = printToPdf(nombre, orientacion);
        const int paginas = pdfPageCount(install.path(nombre));
        EXPECT_GT(paginas, 0);
        QStringList esperado;
        for (int n = 1; n <= paginas; ++n)
            esperado << QStringLiteral("Pág. %1 de %2").arg(n).arg(paginas);
        EXPECT_EQ(pageNumbers(texto).join(QLatin1Char('|')), esperado.join(QLatin1Char('|')));
        return texto;
    }
    struct Partes {
        bool libro, resumen, centralizacion;
        const char* nombre;
    };
    static constexpr Partes kPartes[] = {{true, true, true, "book, summary, centralisation"},
                                         {false, true, true, "summary and centralisation"},
                                         {true, false, true, "book and centralisation"},
                                         {true, false, false, "book"}};
    // Every book, official and draft, one establishment and all (or the head office alone), portrait
    // and landscape, with and without its parts, each numbered by the pages it prints.
    void everyPrintNumbered(const QString& prefijo, std::span<const Partes> partes = kPartes, bool todasTambien = true,
                            bool oficialTambien = true)
    {
        static const char* const kLibros[] = {"remunerations", "withholdings", "purchases", "sales"};
        int impresion = 0;
        for (int16_t libro = 0; libro <= 3; ++libro)
            for (bool oficial : {false, true})
                for (bool todas : {false, true})
                    for (int16_t orientacion : {int16_t(2), int16_t(1)})
                        for (const Partes& p : partes) {
                            if ((todas && !todasTambien) || (oficial && !oficialTambien))
                                continue;
                            // An official print of these two books has neither part: nothing to print.
                            if (oficial && libro <= 1 && !p.libro)
                                continue;
                            SCOPED_TRACE(testing::Message()
                                         << kLibros[libro] << (oficial ? ", official" : ", draft")
                                         << (todas ? ", all establishments" : ", head office")
                                         << (orientacion == 1 ? ", portrait, " : ", landscape, ") << p.nombre);
                            gImprimeLibrosAux = true;
                            gLibroAImprimir = libro;
                            gImpresionOficial = oficial;
                            gImpresionBorrador = !oficial;
                            gTodasSucursales = todas;
                            gSucursalImpresion = todas ? 0 : 1;
                            gImprimeParteLibro = p.libro;
                            gImprimeResumenF29 = p.resumen;
                            gImprimeParteCentraliza = p.centralizacion;
                            const QString texto =
                                printNumbered(prefijo + QStringLiteral("%1.pdf").arg(++impresion), orientacion);
                            if (conCuentas && libro == 3 && p.centralizacion && !oficial) {
                                EXPECT_TRUE(texto.contains(QStringLiteral("Detalle de Cuentas")));
                            }
                        }
    }
    static QStringList pageNumbers(const QString& texto)
    {
        QStringList out;
        for (const QString& pagina : texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
            const auto m = QRegularExpression(QStringLiteral("Pág\\. (\\d+) de (\\d+)")).match(pagina);
            out << (m.hasMatch() ? m.captured(0) : QStringLiteral("-"));
        }
        return out;
    }
};

class BookPageCount : public NumberedPrints {
protected:
    void SetUp() override
    {
        NumberedPrints::SetUp();
        conCuentas = true;
        exec(defl(), QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES (2, "
                                    "'S2', 'Sucursal 2', 'Calle')"));
        exec(defl(), QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (2, 10, 1)"));
        // Head office: more than a page of each book; the branch: a few rows.
        for (const auto& [sucursal, filas] : {std::pair{1, 23}, std::pair{2, 3}}) {
            for (int i = 1; i <= filas; ++i) {
                const double neto = 10000.0 * i;
                exec(nol(),
                     QStringLiteral(
                         "INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, "
                         "sRut, nlNumDocTXT, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (?, 10, "
                         "30, 0, '111111111', ?, '2021-10-05', 0, ?, ?, ?)"),
                     {sucursal, QString::number(100 + i), neto, neto * 0.19, neto * 1.19});
                exec(nol(),
                     QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, "
                                    "bDocE, nEstadoFact, DelGiro, bINMUEBLE, sRut, nlNumDocTxt, dtFechaDoc, ndTotNeto, "
                                    "ndIVA, ndTotDocumen) VALUES (?, 10, 0, 1, 0, 0, 2, 0, 0, '111111111', ?, "
                                    "'2021-10-05', ?, ?, ?)"),
                     {sucursal, QString::number(500 + i), neto, neto * 0.19, neto * 1.19});
                // Twelve of them on a sales account each: the centralisation lists every account, over
                // more than its posting page in landscape.
                if (sucursal == 1 && i <= 12) {
                    exec(defl(),
                         QStringLiteral("INSERT INTO Cuentas (nlNumItem, sNumero, sNombre, nTipoCuenta, nEstado) "
                                        "VALUES (?, ?, ?, 2, 1)"),
                         {100 + i, QStringLiteral("41%1").arg(i, 2, 10, QLatin1Char('0')),
                          QStringLiteral("Ventas línea %1").arg(i)});
                    exec(nol(),
                         QStringLiteral("INSERT INTO DetFisNac (nlNumItemDoc, nlNumItemCta, nbTipoMonto, ndTotalMonto) "
                                        "SELECT Max(nlNumItem), ?, 0, ? FROM VentasFacturaNac"),
                         {100 + i, neto});
                }
                addWithholding(10, sucursal, 1, neto, neto * 0.1);
                exec(nol(),
                     QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndTotalHaber, "
                                    "ndImptoUnico, ndLiquido) VALUES ('111111111', 10, ?, ?, ?, ?)"),
                     {sucursal, neto * 50, neto, neto * 40});
            }
        }
        // Seven kinds of withholding at the head office, 31 rows: the summary of withheld taxes after
        // its book has a row per kind.
        for (int tipo : {1, 1, 2, 3, 4, 30, 35, 37})
            addWithholding(10, 1, tipo, 50000, 5000);
        // The head office's sales have every section over a page: exports and receipts too; the
        // branch's 18 receipts leave an official portrait page just the room of their summary.
        exec(nol(), QStringLiteral("INSERT INTO ReferenciaExp (nlNumItem, sNumRef, sNombre) VALUES (1, '76543210', "
                                   "'Importador')"));
        for (int i = 1; i <= 30; ++i) {
            exec(nol(),
                 QStringLiteral("INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk, nbActiv, nbTipoDoc, bNula, "
                                "nlNumItemRefExp, nlNumDocTxt, dtFechaDoc, ndMontoPesos) VALUES (1, 10, 1, 0, 0, 1, "
                                "?, '2021-10-08', ?)"),
                 {QString::number(i), 5000.0 * i});
            exec(nol(),
                 QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk, bNula, nbTipoVta, dtFechaDoc, "
                                "nlBoletaIni, nlBoletaFin, ndTotNeto, ndTotExento, ndIVA) VALUES (1, 10, 0, 0, "
                                "'2021-10-04', ?, ?, 84034, 0, 15966)"),
                 {1000 * i, 1000 * i + 999});
            if (i <= 18)
                exec(nol(),
                     QStringLiteral("INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk, bNula, nbTipoVta, dtFechaDoc, "
                                    "nlBoletaIni, nlBoletaFin, ndTotNeto, ndTotExento, ndIVA) VALUES (2, 10, 0, 0, "
                                    "'2021-10-04', ?, ?, 8403, 0, 1597)"),
                     {1000 * i, 1000 * i + 999});
        }
    }
};

TEST_F(BookPageCount, HeaderCountIsThePagesPrinted) { everyPrintNumbered(QStringLiteral("libro")); }

// Each book of the head office at the sizes where a page ends: none (drafts printed all the same,
// "SIN MOVIMIENTO"), one document, and a page's rows less one, a page's and one more for every
// layout's rows a page (remunerations 7 and 8, withholdings 9 and 10, purchases and sales 9, 10, 17
// and 18); each print numbered by the pages it takes.
TEST_F(NumberedPrints, EverySizeAroundAPageIsCounted)
{
    static constexpr Partes kTodas[] = {kPartes[0], kPartes[3]};
    const int kTamanos[] = {0, 1, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19};
    int hechos = 0;
    for (int n : kTamanos) {
        SCOPED_TRACE(testing::Message() << n << " documents");
        for (; hechos < n; ++hechos) {
            const double neto = 10000.0 * (hechos + 1);
            exec(nol(),
                 QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, "
                                "nlNumDocTXT, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen) VALUES (1, 10, 30, 0, "
                                "'111111111', ?, '2021-10-05', 0, ?, ?, ?)"),
                 {QString::number(100 + hechos), neto, neto * 0.19, neto * 1.19});
            exec(
                nol(),
                QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nbActiv, bNula, bDocE, "
                               "nEstadoFact, DelGiro, bINMUEBLE, sRut, nlNumDocTxt, dtFechaDoc, ndTotNeto, ndIVA, "
                               "ndTotDocumen) VALUES (1, 10, 0, 1, 0, 0, 2, 0, 0, '111111111', ?, '2021-10-05', ?, ?, "
                               "?)"),
                {QString::number(500 + hechos), neto, neto * 0.19, neto * 1.19});
            addWithholding(10, 1, 1, neto, neto * 0.1);
            exec(nol(),
                 QStringLiteral("INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndTotalHaber, ndImptoUnico, "
                                "ndLiquido) VALUES ('111111111', 10, 1, ?, ?, ?)"),
                 {neto * 50, neto, neto * 40});
        }
        // An empty book prints in a draft when the question is answered yes (the scripted boxes' first
        // button); the official print refuses it.
        everyPrintNumbered(QStringLiteral("tamano%1-").arg(n), kTodas, false, n > 0);
    }
}

// The head office's name and address longer than the page's width: its establishment line goes on in
// a second line on every page that prints it, which pushes rows, the last rows of a Form 29 summary
// and the centralisation's accounts onto pages of their own; the count still is the pages printed.
// So it is with the company's name of a hundred characters on two lines above it.
TEST_F(BookPageCount, ALongEstablishmentLineIsCounted)
{
    exec(defl(), QStringLiteral("UPDATE Sucursales SET sNomSuc = ?, sDireccion = ? WHERE nlNumItem = 1"),
         {QStringLiteral("CASA MATRIZ SOCIEDAD AGRÍCOLA Y VITIVINÍCOLA VIÑA LOS ÑADIS DE CURICÓ"),
          QStringLiteral("CAMINO A LOS NICHES KILÓMETRO 14,5 PARCELA 23 LOTE B SECTOR LOS CASTAÑOS, CURICÓ, "
                         "REGIÓN DEL MAULE")});
    everyPrintNumbered(QStringLiteral("largo"));

    vt::db::Database admin;
    vt::db::Error err;
    ASSERT_TRUE(admin.open(install.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb")), err));
    ASSERT_TRUE(admin.execute(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_NOMBRE = ?, NC_PATERNO = '', NC_MATERNO = '' "
                                             "WHERE ID_CONTRIB = 41"),
                              {QString::fromUtf8("SOCIEDAD COMERCIALIZADORA E IMPORTADORA DE MAQUINARIAS AGRÍCOLAS Y "
                                                 "FORESTALES DEL SUR AUSTRAL S.P.A.")},
                              err))
        << err.text.toStdString();
    admin.close();
    everyPrintNumbered(QStringLiteral("empresa"));
}

// Nine establishments in a withholdings draft: their consolidated rows run onto a second page of
// the consolidated layout's eight rows.
TEST_F(BookPageCount, ConsolidatedWithholdingsOverTwoPages)
{
    for (int id = 3; id <= 9; ++id) {
        exec(defl(),
             QStringLiteral(
                 "INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES (?, ?, ?, 'Calle')"),
             {id, QStringLiteral("S%1").arg(id), QStringLiteral("Sucursal %1").arg(id)});
        exec(defl(), QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (?, 10, 1)"),
             {id});
        addWithholding(10, id, 1, 1000.0 * id, 100.0 * id);
    }
    gImprimeLibrosAux = true;
    gLibroAImprimir = 1;
    gImpresionOficial = false;
    gImpresionBorrador = true;
    gTodasSucursales = true;
    gSucursalImpresion = 0;
    gImprimeParteLibro = true;
    gImprimeResumenF29 = gImprimeParteCentraliza = false;
    const QString texto = printNumbered(QStringLiteral("consolidado.pdf"), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("Sucursal 9")));
}

} // namespace
} // namespace vt::test

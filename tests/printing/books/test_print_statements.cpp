// The prints' statements against databases laid out afresh: the credit accounts listing with a
// national credit account and a month of national sales, then every listing and every book of the
// month through both routes, and the Form 29 layouts, with SQLite's own log telling of any
// statement that names a column or a table the databases do not have.
#include "books/store/BooksSession.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/books/BookPrintRules.h"
#include "printing/books/BookSummaries.h"
#include "printing/books/DisenoLibro.h"
#include "printing/books/ImpNolRet.h"
#include "printing/books/Listings.h"
#include "printing/form29/FormLayouts.h"
#include "printing/form29/ItemLists.h"
#include "printing/page/PrintLayout.h"
#include "tests/printing/BookReportFixture.h"
#include "tests/printing/ScriptedPage.h"

#include <QMutex>
#include <sqlite3.h>

namespace {

QMutex registroMutex;
QStringList& ausentes()
{
    static QStringList l;
    return l;
}

void registro(void*, int, const char* mensaje)
{
    const QString m = QString::fromUtf8(mensaje);
    if (m.contains(QLatin1String("no such column")) || m.contains(QLatin1String("no such table"))) {
        QMutexLocker cerrado(&registroMutex);
        ausentes() << m;
    }
}

// Set before SQLite starts, as its log must be.
const bool kRegistro = sqlite3_config(SQLITE_CONFIG_LOG, registro, nullptr) == SQLITE_OK;

class PrintStatements : public vt::test::BookReportFixture {
protected:
    void SetUp() override
    {
        // A connection kept from before a print lays out its views would first parse against the
        // schema it cached, and SQLite logs that parse's error before it reads the schema again.
        vt::db::closeIdleConnections();
        vt::db::keepIdleConnections(false);
        BookReportFixture::SetUp();
        ASSERT_TRUE(kRegistro);
        vt::test::setUpScriptedPage(*printers);
        ausentes().clear();
        exec(defl(), QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                                    "bImportado, bBoletasDev, nEstado) VALUES ('2101', 'VENTAS NACIONALES DE "
                                    "PRODUCTOS', 2, 0, 1, 0, 0, 1)"));
        cuenta = scalar(defl(), QStringLiteral("SELECT nlNumItem FROM Cuentas WHERE sNumero = '2101'")).toInt();
    }

    // A national sales document of the month with one line on the credit account.
    void venta(int tipoDoc, double monto, int mes, bool nula = false)
    {
        exec(nol(),
             QStringLiteral("INSERT INTO VentasFacturaNac (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, nlNumDocTxt, "
                            "sRut, dtFechaDoc, bNula, ndTotNeto, ndIVA, ndTotDocumen, nEstadoFact) VALUES (1, ?, ?, "
                            "?, ?, '333333333', '2021-10-05 00:00:00', ?, ?, 0, ?, 2)"),
             {mes, tipoDoc, ++numero, QString::number(numero), nula ? -1 : 0, monto, monto});
        const QVariant documento = scalar(nol(), QStringLiteral("SELECT Max(nlNumItem) FROM VentasFacturaNac"));
        exec(nol(),
             QStringLiteral("INSERT INTO DetFisNac (nlNumItemDoc, nlNumItemCta, nbTipoMonto, ndTotalMonto) VALUES (?, "
                            "?, 1, ?)"),
             {documento, cuenta, monto});
    }

    void TearDown() override
    {
        BookReportFixture::TearDown();
        vt::db::keepIdleConnections(true);
    }

    int cuenta = 0;
    int numero = 0;
};

TEST_F(PrintStatements, CreditAccountsListingPrintsTheMonthsNationalSales)
{
    venta(0, 1000000, 10);
    venta(0, 234567, 10);
    venta(2, 200000, 10);       // a credit note subtracts
    venta(6, 34567, 10);        // so does a note issued for a voucher
    venta(0, 999999, 10, true); // void
    venta(0, 5000, 9);          // another month
    ImprimeListadoCuentas(0, 10);
    EXPECT_TRUE(messages->boxTexts().isEmpty()) << messages->boxTexts().join('|').toStdString();
    // The account's row: national "SI" and its amount, then export and receipts without any.
    const QStringList textos = printers->fake.texts();
    const qsizetype fila = textos.indexOf(QStringLiteral("2101"));
    ASSERT_GE(fila, 0) << textos.join('|').toStdString();
    EXPECT_EQ(textos.mid(fila, 8).join('|').toStdString(),
              "2101|VENTAS NACIONALES DE PRODUCTOS|SI|1.000.000|NO|0|NO|0");
    EXPECT_TRUE(ausentes().isEmpty()) << ausentes().join('\n').toStdString();
}

// An account amount that cannot be read is told and never printed as a figure: the listing ends
// before the account's row. The books hold the month, but the lines of one origin cannot be read.
TEST_F(PrintStatements, AnAmountThatCannotBeReadEndsTheAccountsListing)
{
    exec(defl(), QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                                "bImportado, bBoletasDev, nEstado) VALUES ('5101', 'MERCADERIAS', 1, 1, 1, 0, 0, 1)"));
    venta(0, 1000000, 10);
    struct Caso {
        int16_t tipo;
        const char* tabla;
        const char* numero;
    };
    for (const Caso& c : {Caso{0, "VtaBolDetalle", "2101"}, Caso{1, "FacCompraDetalle", "5101"}}) {
        SCOPED_TRACE(c.tabla);
        exec(nol(), QStringLiteral("DROP TABLE ") + QLatin1String(c.tabla));
        messages->clear();
        printers->fake.ops.clear();
        ImprimeListadoCuentas(c.tipo, 10);
        ASSERT_EQ(messages->boxTexts().size(), 1);
        EXPECT_TRUE(messages->boxTexts().first().startsWith(QStringLiteral("Error ")))
            << messages->boxTexts().first().toStdString();
        const QStringList textos = printers->fake.texts();
        EXPECT_TRUE(textos.contains(QStringLiteral("Monto"))) << "the table's heading stands";
        EXPECT_FALSE(textos.contains(QLatin1String(c.numero))) << textos.join('|').toStdString();
    }
}

TEST_F(PrintStatements, EveryPrintNamesOnlyWhatItsDatabasesHave)
{
    venta(0, 1000000, 10);
    exec(defl(), QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                                "bImportado, bBoletasDev, nEstado) VALUES ('5101', 'MERCADERIAS', 1, 1, 1, 0, 0, 1)"));
    exec(defl(), QStringLiteral("INSERT INTO Descuentos (nlCodigo, sDescripcion, nEstado) VALUES (7, 'CUOTA', 1)"));
    exec(nol(), QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre, bLibroCompra, bLibroVenta) VALUES "
                               "('R1', 'EXPORTADORA', -1, -1)"));
    exec(nol(), QStringLiteral("UPDATE mPersonas SET bRemunerac = -1, bProveedor = -1, bCliente = -1, "
                               "bRetenciones = -1"));
    addPurchases(2);
    // A month of every book, so that each print reads its rows.
    for (const char* sql :
         {"INSERT INTO Retenciones (sRut, nMesWrk, nlNumItemSuc, dtFechaDoc, nlNumDoc, nlNumDoctxt, nbTipo, ndBruto, "
          "ndImpto, ndNeto) VALUES ('111111111', 10, 1, '2021-10-05 00:00:00', 77, '77', 1, 100000, 11500, 88500)",
          "INSERT INTO Remuneraciones (sRut, nMesWrk, nlNumItemSuc, ndSueldoBase, ndTotalHaberTrib, ndTotalHaber, "
          "ndCotizPension, ndCotizSalud, ndImptoUnico, ndLiquido) VALUES ('111111111', 10, 1, 900000, 900000, 900000, "
          "90000, 63000, 12345, 734655)",
          "INSERT INTO VentasFacturaExp (nlNumItemSuc, nMesWrk, nbTipoDoc, nlNumDoc, nlNumDocTxt, bNula, dtFechaDoc, "
          "ndTipoCambio, ndMontoMonExt, ndMontoPesos) VALUES (1, 10, 0, 1, '1', 0, '2021-10-06 00:00:00', 800, 10, "
          "8000)",
          "INSERT INTO VentasBoletas (nlNumItemSuc, nMesWrk, dtFechaDoc, nbTipoVta, bNula, nlBoletaIni, nlBoletaFin, "
          "ndTotNeto, ndTotExento, ndIVA) VALUES (1, 10, '2021-10-07 00:00:00', 0, 0, 1, 10, 10000, 0, 1900)",
          "INSERT INTO VentasDevolucion (nlNumItemSuc, nMesWrk, dtFechaDoc, nbTipoVta, niMesDev, bNula, nlNumBoleta, "
          "ndTotNeto, ndTotExento, ndIVA) VALUES (1, 10, '2021-10-08 00:00:00', 0, 9, 0, 5, 1000, 0, 190)"})
        exec(nol(), QString::fromLatin1(sql));
    vt::printing::BookPrintRequest p;
    p.month = 10;
    p.official = false;
    p.bookPart = p.summaryPart = p.centralisationPart = true;
    // Every listing of the print window.
    p.isBook = false;
    for (int16_t listado = 0; listado <= 8; ++listado) {
        p.book = listado;
        ImprimeLibroElegido(p);
    }
    // Every book, one establishment and all, in each order, through the direct print and the report
    // route in both orientations of its templates.
    p.isBook = true;
    p.establishment = 1;
    for (int16_t libro = 0; libro <= 3; ++libro) {
        for (const bool todas : {false, true}) {
            for (int16_t orden = 0; orden <= 3; ++orden) {
                p.book = libro;
                p.allEstablishments = todas;
                p.order = orden;
                p.official = false;
                ImprimeLibroElegido(p);
                // The official print runs its reports straight to the printer; the draft, to the preview.
                for (const int16_t horizontal : {int16_t(1), int16_t(0)}) {
                    gReporteHorizontal = horizontal;
                    for (const bool oficial : {false, true}) {
                        p.official = oficial;
                        ImprimeLibrosReporte(p);
                    }
                }
            }
        }
    }
    EXPECT_TRUE(messages->boxTexts().isEmpty()) << messages->boxTexts().join('\n').toStdString();
    // What those roads reach only on some paths, called as they call it.
    vt::db::Recordset rs;
    for (const int32_t sucursal : {0, 1}) {
        for (const bool detallado : {false, true})
            EXPECT_TRUE(AbreRegistrosLibroRet(rs, 10, sucursal, detallado));
        double grupos = 0;
        EXPECT_TRUE(CuentaGruposRetencion(grupos, 10, sucursal));
        for (int16_t libro = 0; libro <= 3; ++libro)
            LibroTieneDatos(libro, 10, sucursal == 0, sucursal);
    }
    EXPECT_TRUE(AbreRegistrosConsolidadoRet(rs, 10));
    EXPECT_TRUE(AbreTodasSucursales(rs));
    rs.close();
    CreaVistaFacCompras();
    CreaVistaFacVentasNac();
    double numErr = 0;
    NormalizaNumDocTxtVentas(numErr);
    vt::db::Error err;
    for (const int16_t sucursal : {int16_t(1), int16_t(99)}) {
        ASSERT_TRUE(CreaTablaResumenF29Compras(err)) << err.text.toStdString();
        EXPECT_TRUE(LlenaResumenF29Compras(sucursal, 10, true));
        ASSERT_TRUE(CreaTablaResumenF29Ventas(err)) << err.text.toStdString();
        EXPECT_TRUE(LlenaResumenF29Ventas(sucursal, 10, true, err)) << err.text.toStdString();
        ASSERT_TRUE(CreaTablaResumenBoletas(err)) << err.text.toStdString();
        EXPECT_TRUE(LlenaResumenBoletas(0, 10, sucursal, err)) << err.text.toStdString();
    }
    ASSERT_TRUE(CreaTablaCuentasCompras(err)) << err.text.toStdString();
    int32_t cuentas = 1;
    QVector<FilaCuentaCompras> filas(4);
    filas[1] = {QStringLiteral("5101"), QStringLiteral("MERCADERIAS"), 0, 20000};
    LlenaCuentasCompras(QStringLiteral("Realizable"), 1, cuentas, filas);
    HayCuentasCompras();
    EXPECT_TRUE(messages->boxTexts().isEmpty()) << messages->boxTexts().join('\n').toStdString();
    EXPECT_TRUE(GrabaOrdenImpresion(2, 0, 1, 30, QStringLiteral("FAC"), true, err)) << err.text.toStdString();
    // The Form 29 layouts, in their own database as its template lays it out.
    const QString ruta = install.path(QStringLiteral("formatos.mdb"));
    ASSERT_TRUE(vt::printing::createFormImpTemplate(ruta, err)) << err.text.toStdString();
    vt::db::Database formatos;
    ASSERT_TRUE(formatos.open(ruta, err));
    Formulario f;
    f.Fuente = QStringLiteral("Courier New");
    f.Codigos->Add(QStringLiteral("Cod_538"), QStringLiteral("Cod_538"), 400, 500, QString(), 0);
    for (const int16_t tipo : {int16_t(1), int16_t(3)})
        EXPECT_TRUE(
            vt::printing::saveLayout(formatos, tipo, QStringLiteral("123456785"), QStringLiteral("F29.rpt"), f, err))
            << err.text.toStdString();
    const auto guardado =
        vt::printing::findLayout(formatos, vt::printing::kDuenoGeneral, QStringLiteral("F29.rpt"), err);
    ASSERT_TRUE(guardado) << err.text.toStdString();
    ListCod codigos;
    EXPECT_TRUE(vt::printing::loadStoredPositions(formatos, guardado->id, 1, codigos, err)) << err.text.toStdString();
    EXPECT_TRUE(CargaConfigCodigosANV(formatos, guardado->id, codigos, 2021, 10, err)) << err.text.toStdString();
    EXPECT_TRUE(CargaConfigCodigosREV(formatos, guardado->id, codigos, err)) << err.text.toStdString();
    EXPECT_TRUE(ausentes().isEmpty()) << ausentes().join('\n').toStdString();
}

} // namespace

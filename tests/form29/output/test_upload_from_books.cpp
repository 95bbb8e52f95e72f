// From the books to the upload file: two purchase invoices and two national sales invoices in the
// books database, the update from the books (book-totals file written, read and fed), then the
// codes of the month record and FILESEND.TXT against figures worked by hand.
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/output/UploadFile.h"
#include "session/FeedState.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/form29/feed/PurchaseSummaryColumns.h"
#include "tests/form29/output/OutputFixture.h"

namespace {

class UploadFromBooks : public vt::test::FeedFixture {
protected:
    void SetUp() override
    {
        FeedFixture::SetUp();
        vt::test::widenPurchaseSummary();
        vt::test::widenMonthRecord();
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = 'PEREZ', NC_MATERNO = '', NC_NOMBRE = '', "
                                    "ID_TIPOCONTRIB = 1, ID_COMUNA = 0, ID_REGION = 0, ID_ACTIV = 0, "
                                    "ID_COMUNA_POSTAL = 0, ID_REGION_POSTAL = 0 WHERE ID_CONTRIB = ?"),
                     {gIdContribuyente});
    }
};

TEST_F(UploadFromBooks, TwoPurchasesAndTwoSales)
{
    compra({{"ndNetoOtros", 100000}, {"ndTotNeto", 100000}, {"ndIvaOtros", 19000}, {"ndIVA", 19000}});
    compra({{"ndNetoOtros", 50000}, {"ndTotNeto", 50000}, {"ndIvaOtros", 9500}, {"ndIVA", 9500}});
    ventaNac({{"ndTotNeto", 200000}, {"ndIVA", 38000}});
    ventaNac({{"ndTotNeto", 300000}, {"ndIVA", 57000}});

    gSesionLibros.bDefinicionAbierta = -1;
    ActualizaF29DesdeLibros(true);
    ASSERT_TRUE(gValoresIniCargados);
    ASSERT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
    gRsF29.requery();
    EXPECT_EQ(gRsF29.value("ndc503").toDouble(), 2);
    EXPECT_EQ(gRsF29.value("ndc502").toDouble(), 95000);
    EXPECT_EQ(gRsF29.value("ndc519").toDouble(), 2);
    EXPECT_EQ(gRsF29.value("ndc520").toDouble(), 28500);

    ASSERT_TRUE(CargaCodigosArchivoF29()) << boxes().join('|').toStdString();
    ASSERT_TRUE(GeneraArchivoF29()) << boxes().join('|').toStdString();
    const QByteArray file = bytes(vt::output::uploadFilePath());
    for (const char* field : {"0503+000000000000002", "0502+000000000095000", "0519+000000000000002",
                              "0520+000000000028500", "0001 PEREZ          "})
        EXPECT_TRUE(file.contains(field)) << field;
}

// A branch whose book step an earlier release saved with its entry modes empty (shown as
// "Detallado"): its invoices are counted with the head office's, on the month record the page
// shows and in the upload file; a branch kept in totals is still left to its monthly values.
TEST_F(UploadFromBooks, ABranchWithItsEntryModesEmptyIsCountedAsDetailed)
{
    struct Case {
        const char* modos;
        const char* c503;
        const char* c519;
        double cuenta;
    };
    const Case cases[] = {{"NULL", "0503+000000000000002", "0519+000000000000002", 2},
                          {"1", "0503+000000000000001", "0519+000000000000001", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modos);
        execDef(QStringLiteral("DELETE FROM SucDetalles WHERE nlNumItemSuc = 2"));
        for (int mes = 1; mes <= 12; ++mes)
            execDef(
                QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nOriRem, nOriRet, nOriCom, "
                               "nOriVenNac, nOriVenExp, nOriVenBol, nIngRem, nIngRet, nIngCom, nIngVenNac, "
                               "nIngVenExp, nIngVenBol) VALUES (2, ?, 1, 9, 9, 0, 0, 9, 9, %1, %1, %1, %1, %1, %1)")
                    .arg(QLatin1String(c.modos)),
                {mes});
        exec(QStringLiteral("DELETE FROM FacturaCompras"));
        exec(QStringLiteral("DELETE FROM VentasFacturaNac"));
        for (int suc : {1, 2}) {
            compra({{"nlNumItemSuc", suc},
                    {"ndNetoOtros", 100000},
                    {"ndTotNeto", 100000},
                    {"ndIvaOtros", 19000},
                    {"ndIVA", 19000}});
            ventaNac({{"nlNumItemSuc", suc}, {"ndTotNeto", 200000}, {"ndIVA", 38000}});
        }

        gSesionLibros.bDefinicionAbierta = -1;
        ActualizaF29DesdeLibros(true);
        ASSERT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
        gRsF29.requery();
        EXPECT_EQ(gRsF29.value("ndc503").toDouble(), c.cuenta);
        EXPECT_EQ(gRsF29.value("ndc519").toDouble(), c.cuenta);

        ASSERT_TRUE(CargaCodigosArchivoF29()) << boxes().join('|').toStdString();
        ASSERT_TRUE(GeneraArchivoF29()) << boxes().join('|').toStdString();
        const QByteArray file = bytes(vt::output::uploadFilePath());
        EXPECT_TRUE(file.contains(c.c503)) << file.toStdString();
        EXPECT_TRUE(file.contains(c.c519)) << file.toStdString();
    }
}

} // namespace

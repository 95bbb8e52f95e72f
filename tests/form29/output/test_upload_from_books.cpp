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

class UploadFromBooks : public vt::test::FeedFixture {};

TEST_F(UploadFromBooks, TwoPurchasesAndTwoSales)
{
    vt::test::widenPurchaseSummary();
    vt::test::widenMonthRecord();
    gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = 'PEREZ', NC_MATERNO = '', NC_NOMBRE = '', "
                                "ID_TIPOCONTRIB = 1, ID_COMUNA = 0, ID_REGION = 0, ID_ACTIV = 0, "
                                "ID_COMUNA_POSTAL = 0, ID_REGION_POSTAL = 0 WHERE ID_CONTRIB = ?"),
                 {gIdContribuyente});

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

} // namespace

// The feed of the book totals into the month record, the month's sales-concept rows and
// purchase summary row: the concept rules, the period gates, the entry modes, the fuel rules,
// and a failed step that leaves nothing pending for the next one.
#include "admin/Constante_CP.h"
#include "form29/feed/BookTotalsReader.h"
#include "form29/feed/FeedSteps.h"
#include "session/FeedState.h"
#include "session/Routines.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/form29/feed/PurchaseSummaryColumns.h"

#include <map>
#include <tuple>

namespace {

class FeedSteps : public vt::test::FeedFixture {
protected:
    // Writes the file of the working period and runs the feed as an update does.
    void feed(const QByteArray& ini)
    {
        vt::test::widenPurchaseSummary();
        const QString name = QStringLiteral("QV%1%2.INI").arg(gMesTrabajo, 2, 10, QLatin1Char('0')).arg(gAnoTrabajo);
        writeBytes(totalsFile(name), ini);
        LeeIniTotalesLibros();
        ASSERT_TRUE(gValoresIniCargados);
        TraspasaTotalesLibrosF29();
    }
    double month(const char* column) { return monthRecord(column); }
    QVariant conceptRow(const char* concepto, const char* column)
    {
        vt::db::Error err;
        return vt::f29::f29Database().scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM VTADATA_")
                                                 + vt::f29::workingMonthTwoDigits()
                                                 + QStringLiteral(" WHERE CONCEPTO = ?"),
                                             {QString::fromLatin1(concepto)}, err);
    }
    QVariant comdata(const char* column)
    {
        vt::db::Error err;
        return vt::f29::f29Database().scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM COMDATA_")
                                                 + vt::f29::workingMonthTwoDigits(),
                                             {}, err);
    }
    QVariant code(const char* codigo)
    {
        vt::db::Error err;
        return vt::f29::f29Database().scalar(
            QStringLiteral("SELECT f29Valor FROM F29_child_1 WHERE f29Mes = ? AND f29Codigo = ?"),
            {vt::f29::workingMonthTwoDigits(), QString::fromLatin1(codigo)}, err);
    }
};

TEST_F(FeedSteps, SalesConceptRules)
{
    struct Case {
        const char* what;
        int16_t entryMode;
        QByteArray ventas;
        std::map<const char*, double> expected;
    };
    // K = 2 notes withheld in full, C1 = C2 = 1; D1 = 100, D2 = 30; R1 = 5, R2 = 2.
    const Case cases[] = {
        {"exports of amount 0", 0, "ndDocExpCP=2\r\nndMonExpCP=0\r\n", {{"ndc585", 0}, {"ndc20", 0}}},
        {"exports",
         0,
         "ndDocExpCP=2\r\nndDocExpSP=1\r\nndMonExpCP=700\r\nndMonExpSP=300\r\n",
         {{"ndc585", 3}, {"ndc20", 1000}}},
        {"exempt summing to 0",
         0,
         "ndDocFExCP=2\r\nndDocBExCP=1\r\nndMonFExCP=50\r\nndMonBExCP=-50\r\n",
         {{"ndc586", 3}, {"ndc142", 0}}},
        {"exempt negative", 0, "ndDocFExCP=2\r\nndMonFExCP=-50\r\n", {{"ndc586", 0}, {"ndc142", 0}}},
        {"invoices with negative tax",
         0,
         "ndDocFacCP=2\r\nndImpFacCP=-19\r\nndDocFacSP_NG=1\r\nndImpFacSP_NG=-5\r\n",
         {{"ndc503", 0}, {"ndc502", -19}, {"ndc716", 0}, {"ndc717", 0}}},
        {"invoices",
         0,
         "ndDocFacCP=2\r\nndMonFacCP=200\r\nndImpFacCP=38\r\nndImpFacTA=19\r\n",
         {{"ndc503", 2}, {"ndc502", 57}}},
        {"withheld, detailed",
         0,
         "ndDocFCTCP=3\r\nndMonFCTCP=1000\r\nndDocFCPCP=2\r\nndImpFCPAM=40\r\n",
         {{"ndc515", 5}, {"ndc587", 1070}, {"ndc516", 2}, {"ndc517", 40}}},
        {"withheld, totalized", 1, "ndDocFCTCP=3\r\nndMonFCTCP=1000\r\n", {{"ndc515", 3}, {"ndc587", 1070}}},
        {"withheld, amount cancelled out", 0, "ndDocFCTCP=3\r\nndMonFCTCP=-70\r\n", {{"ndc515", 0}, {"ndc587", 0}}},
        {"debit and credit notes, detailed",
         0,
         "ndDocNDeCP=3\r\nndImpNDeCP=50\r\nndDocNCrCP=2\r\nndImpNCrCP=10\r\n",
         {{"ndc512", 2}, {"ndc513", 45}, {"ndc509", 1}, {"ndc510", 8}}},
        {"debit notes, all withheld in full", 0, "ndDocNDeCP=1\r\nndImpNDeCP=50\r\n", {{"ndc512", 0}, {"ndc513", 0}}},
        {"notes, totalized", 1, "ndDocNDeCP=3\r\nndImpNDeCP=50\r\n", {{"ndc512", 3}, {"ndc513", 45}}},
        {"other taxes",
         0,
         "ndImpCod522=7\r\nndImpCarne=3\r\nndImpHarina=4\r\nndImpCod126=9\r\n",
         {{"ndc522", 7}, {"VtaCar", 3}, {"VtaHar", 4}, {"ndc555", 7}, {"ndc126", 9}}},
    };
    // A debit and a credit note withheld in full and one of each withheld in part.
    for (const auto& [tipo, neto, total, parcial] :
         {std::tuple{1, 100, 19, 0}, std::tuple{1, 50, 0, 5}, std::tuple{2, 30, 19, 0}, std::tuple{2, 20, 0, 2}})
        ventaNac({{"nbTipoDoc", tipo},
                  {"ndTotNeto", neto},
                  {"ndIVA", 19},
                  {"ndIVARetenido", total + parcial},
                  {"ndIVARetTotal", total},
                  {"ndIVARetPar", parcial}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gSesionLibros.nTipoIngreso = c.entryMode;
        feed("[Ventas]\r\n" + c.ventas);
        for (const auto& [column, value] : c.expected)
            EXPECT_EQ(month(column), value) << column;
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(FeedSteps, ConceptRowsAndStoreCodes)
{
    execF29(QStringLiteral("INSERT INTO VTADATA_03 (CONCEPTO, INRTOTAFE) VALUES ('VTAFAC', 99)"));
    execF29(QStringLiteral("DELETE FROM F29_child_1 WHERE f29Codigo = '752'"));
    feed("[Ventas]\r\nndDocFacCP=2\r\nndMonFacSP=200\r\nndImpFacAM=38\r\nndcCanINMUEBLE=4\r\nndcImpINMUEBLE=76\r\n"
         "ndDocVcpmeCP=5\r\nndImpVcpmeCP=95\r\n");
    EXPECT_EQ(conceptRow("VTAFAC", "DOCTOTAFE").toDouble(), 2);
    EXPECT_EQ(conceptRow("VTAFAC", "MONTOTNOA").toDouble(), 200);
    EXPECT_EQ(conceptRow("VTAFAC", "IRETOTMIN").toDouble(), 38);
    EXPECT_EQ(conceptRow("VTAFAC", "INRTOTAFE").toDouble(), 0); // overwritten
    EXPECT_EQ(conceptRow("VTARMC", "DOCTOTAFE").toDouble(), 0); // written with zeros
    EXPECT_EQ(code("763").toDouble(), 4);
    EXPECT_EQ(code("764").toDouble(), 76);
    EXPECT_EQ(code("758").toDouble(), 5);
    EXPECT_EQ(code("759").toDouble(), 95);
    EXPECT_FALSE(code("752").isValid()); // updated only, never created
}

TEST_F(FeedSteps, PeriodGatesOfTheSalesRows)
{
    struct Case {
        int year, month;
        bool ng, vcpme;
    };
    for (const Case c : {Case{2008, 3, false, false}, Case{2008, 4, true, false}, Case{2015, 2, true, false},
                         Case{2015, 3, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month);
        gRsF29.close();
        setPeriod(c.year, c.month);
        ASSERT_TRUE(vt::f29::copyTaxpayerTemplates(c.year));
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
        feed("[Ventas]\r\nndDocFExCP_NG=2\r\nndMonFExCP_NG=10\r\nndDocVcpmeCP=3\r\n");
        EXPECT_EQ(conceptRow("VTAINT_NG", "DOCTOTAFE").isValid(), c.ng);
        EXPECT_EQ(month("ndc714"), c.ng ? 2 : 0);
        EXPECT_EQ(code("758").isValid(), c.vcpme);
    }
}

TEST_F(FeedSteps, PurchaseSummaryAndFuelRules)
{
    struct Case {
        const char* what;
        int year, month;
        const char* impEsp; // null: the setting is absent
        QByteArray compras;
        std::map<const char*, double> record, summary;
    };
    // The taxpayer setting, once stored, stays for the cases after it.
    const Case cases[] = {
        {"withholding cancelled by credit notes",
         2021,
         3,
         nullptr,
         "ndFco_Cant=3\r\nndFco_Base=1000\r\nndNCFC_Base=1000\r\nndFco_Impto=100\r\nndNCFC_Impto=150\r\n",
         {},
         {{"DOCRET_B", 0}, {"MONRET_B", 0}, {"IVARET_B", 0}, {"ndFco_Impto", 100}, {"ndNCFC_Impto", 150}}},
        {"supermarket base",
         2015,
         7,
         nullptr,
         "ndc761=2\r\nndc762=19\r\n",
         {},
         {{"C_CANT_SUPER", 2}, {"C_BASE_SUPER", 100}, {"C_IMP_SUPER", 19}}},
        {"invoices with withholding",
         2021,
         3,
         nullptr,
         "ndFac_Cant=2\r\nndFac_Impto=38\r\nndFco_Impto=1\r\nDocTotAfe=4\r\nImptoTotAfe=10\r\n",
         {{"ndc519", 6}, {"ndc520", 48}},
         {}},
        {"debit notes before 2019", 2018, 12, nullptr, "ndNDe_Cant=2\r\nndNDFC_Cant=1\r\n", {{"ndc531", 2}}, {}},
        {"debit notes from 2019", 2019, 1, nullptr, "ndNDe_Cant=2\r\nndNDFC_Cant=1\r\n", {{"ndc531", 3}}, {}},
        {"fuel, setting absent",
         2021,
         3,
         nullptr,
         "ndc544POR=100\r\nndc744POR=60\r\nndc745POR=50\r\n",
         {{"ndc745", 50}, {"ndc544", 110}},
         {}},
        {"meat and flour",
         2021,
         3,
         nullptr,
         "ndImpCarne=3\r\nndImpHarina=4\r\n",
         {{"ndc556", 7}, {"ComCar", 3}, {"ComHar", 4}},
         {}},
        {"fuel, no specific tax",
         2021,
         3,
         "0",
         "ndc544POR=100\r\nndc744POR=60\r\nndc745POR=40\r\n",
         {{"ndc745", 0}, {"ndc544", 60}, {"ndc744", 60}},
         {}},
        // The variable component the setting leaves out of 745 stays out of the credit as well.
        {"fuel, no specific tax, a variable component",
         2021,
         10,
         "0",
         "ndc544POR=252800\r\nndc744POR=252800\r\nndc745POR=12800\r\n",
         {{"ndc745", 0}, {"ndc544", 252800}, {"ndc744", 252800}},
         {}},
        {"fuel, no base", 2021, 3, "1", "ndc544POR=100\r\n", {{"ndc544", 100}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gRsF29.close();
        setPeriod(c.year, c.month);
        ASSERT_TRUE(vt::f29::copyTaxpayerTemplates(c.year));
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
        if (c.impEsp)
            Constante_CP().Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("IMPESP2021"),
                                      QLatin1String(c.impEsp), QStringLiteral("INTEGER"));
        feed("[Compras]\r\n" + c.compras);
        for (const auto& [column, value] : c.record)
            EXPECT_EQ(month(column), value) << column;
        for (const auto& [column, value] : c.summary)
            EXPECT_EQ(comdata(column).toDouble(), value) << column;
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(FeedSteps, WithholdingsWithoutRemunerationsZeroTheirCodes)
{
    execF29(QStringLiteral("UPDATE F29_03 SET ndc48 = 5, ndc160 = 6"));
    gRsF29.requery();
    feed("[Retenciones]\r\nndImpc50=100\r\nndImpc56=40\r\n");
    EXPECT_EQ(month("ndc50"), 100);
    EXPECT_EQ(month("ndc56"), 40);
    EXPECT_EQ(month("ndc48"), 0);
    EXPECT_EQ(month("ndc160"), 0);
}

TEST_F(FeedSteps, AFailedSalesStepLeavesNothingPending)
{
    execF29(QStringLiteral("DROP TABLE VTADATA_03"));
    feed("[Ventas]\r\nndDocExpCP=2\r\nndMonExpCP=700\r\n[Compras]\r\nndc511=190\r\n");
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().startsWith("Error: ")) << boxes().first().toStdString();
    EXPECT_EQ(month("ndc511"), 190); // the next step ran
    EXPECT_EQ(month("ndc585"), 0);   // and carried nothing of the failed one
}

TEST_F(FeedSteps, NothingWithoutTheFile)
{
    execF29(QStringLiteral("UPDATE F29_03 SET ndc20 = 5"));
    gRsF29.requery();
    LeeIniTotalesLibros();
    TraspasaTotalesLibrosF29();
    EXPECT_EQ(month("ndc20"), 5);
}

TEST(FeedNames, ReemplazaPuntoExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\dir.x\\file", "C:\\dir.x\\file"},
        {"C:\\dir\\a.b.txt", "C:\\dir\\a.b_txt"},
        {"name.", "name_"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ReemplazaPuntoExtension(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

} // namespace

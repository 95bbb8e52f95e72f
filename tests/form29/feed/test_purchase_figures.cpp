// The purchase figures of a month: counts joined to the establishments' entry modes, the line
// sums after the stored proportional VAT, the period rules of the lines, and the fuel-tax values
// that reach the month record.
#include "books/store/ValoresMensuales.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/PurchaseFigures.h"
#include "platform/ini/Ini.h"
#include "tests/form29/feed/FeedFixture.h"

#include <sqlite3.h>

namespace {

using vt::test::FeedFixture;
using M = QVariantMap;

class PurchaseFigures : public FeedFixture {
protected:
    // Establishment 1 kept in detail (template row), 2 totalized, 3 without a details row.
    void month()
    {
        establecimiento(2, 3, 1);
        compra({{"bDocE", -1}, {"ndNetoOtros", 1000}, {"ndTotNeto", 1000}, {"ndIvaOtros", 190}, {"ndIVA", 190}});
        compra({{"nlNumItemSuc", 2}, {"ndNetoOtros", 2000}, {"ndTotNeto", 2000}, {"ndIvaOtros", 380}, {"ndIVA", 380}});
        compra({{"nlNumItemSuc", 3}, {"ndNetoOtros", 500}, {"ndTotNeto", 500}, {"ndIvaOtros", 95}, {"ndIVA", 95}});
        compra({{"bNula", -1}, {"ndNetoOtros", 9999}, {"ndTotNeto", 9999}, {"ndIvaOtros", 1900}, {"ndIVA", 1900}});
        compra({{"ndNetoActFijo", 3000}, {"ndTotNeto", 3000}, {"ndIvaActFijo", 570}, {"ndIVA", 570}});
        compra({{"nbTipoDoc", 2}, {"ndTotNeto", 400}, {"ndIVA", 76}});
        compra({{"nbTipoDoc", 1}, {"ndTotNeto", 200}, {"ndIVA", 38}});
        compra({{"nbTipoCompra", 31}, {"ndNetoOtros", 5000}, {"ndTotNeto", 5000}, {"ndIvaOtros", 950}, {"ndIVA", 950}});
        compra({{"nbTipoCompra", 31},
                {"ndNetoActFijo", 7000},
                {"ndTotNeto", 7000},
                {"ndIvaActFijo", 1330},
                {"ndIVA", 1330}});
        compra({{"nbTipoDoc", 3}, {"ndTotNeto", 1000}, {"ndIVA", 190}, {"ndIvaRetTot", 190}});
        valor(3, "ndNumDocFacEsp", 5, 2);
        valor(3, "ndNumDocFacAct", 2, 2);
        valor(3, "IPFACREC", 100, 1);
        valor(3, "IPFACACT", 600, 1);
    }
    // The driver's figures (returned) against those of each step run alone.
    F29Compras passAndSteps()
    {
        gF29Compras = F29Compras{};
        TotalesComprasF29(0, 3, 0);
        const F29Compras paso = gF29Compras;
        gF29Compras = F29Compras{};
        SumaDocElectronicosF29(0, 3, 0);
        SumaComprasSinCreditoF29(0, 3, 0, QStringLiteral("L14"));
        SumaImportacionesSinCreditoF29(0, 3, 0);
        SumaComprasSinCreditoF29(0, 3, 0, QStringLiteral("L16"));
        for (const char* linea :
             {"L17a", "L17a1", "L17a2", "L17x", "L17b", "L17c", "L18", "L19", "L20", "L21", "L22", "L32"})
            SumaLineaComprasF29(0, 3, 0, QLatin1String(linea));
        OtrosImptosComprasF29(0, 3, 0);
        SumaCompras544Fecha(0, 3, 0, 0);
        SumaCompras544Fecha(0, 3, 0, 1);
        const auto* a = reinterpret_cast<const double*>(&paso);
        const auto* b = reinterpret_cast<const double*>(&gF29Compras);
        for (size_t i = 0; i < sizeof(F29Compras) / sizeof(double); ++i)
            EXPECT_DOUBLE_EQ(a[i], b[i]) << "field " << i;
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
        return paso;
    }
    double stored(const char* campo, int suc)
    {
        double v = 0;
        LeeValorMensual(3, 3, suc, QLatin1String(campo), v);
        return v;
    }
};

TEST_F(PurchaseFigures, WholeTaxpayerLinesJoinDetailedRowsWithStoredCounts)
{
    month();
    TotalesComprasF29(0, 3, 0);
    const F29Compras& f = gF29Compras;
    struct Line {
        const char* name;
        double cant, base, impto, ini;
        double got[4];
    };
    const Line lines[] = {
        // Only establishment 1's rows count; 2's stored counts add; every valid row sums.
        {"L17a", 6, 3500, 565, 665, {f.ndFac_Cant, f.ndFac_Base, f.ndFac_Impto, f.ndFac_ImptoIni}},
        // Stored VAT above the line's VAT: nothing left, the count stays.
        {"L18", 3, 3000, 0, 570, {f.ndFaa_Cant, f.ndFaa_Base, f.ndFaa_Impto, f.ndFaa_ImptoIni}},
        {"L19", 1, 400, 76, 76, {f.ndNCr_Cant, f.ndNCr_Base, f.ndNCr_Impto, f.ndNCr_ImptoIni}},
        {"L20", 1, 200, 38, 38, {f.ndNDe_Cant, f.ndNDe_Base, f.ndNDe_Impto, f.ndNDe_ImptoIni}},
        {"L21", 1, 5000, 950, 950, {f.ndFig_Cant, f.ndFig_Base, f.ndFig_Impto, f.ndFig_ImptoIni}},
        {"L22", 1, 7000, 1330, 1330, {f.ndFia_Cant, f.ndFia_Base, f.ndFia_Impto, f.ndFia_ImptoIni}},
        {"L17x", 1, 1000, 190, 190, {f.ndFco_Cant, f.ndFco_Base, f.ndFco_Impto, f.ndFco_ImptoIni}},
        {"L13", 1, 1000, 190, 190, {f.ndDocElec, f.ndMonElec, f.ndc511, 190}},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.got[0], l.cant);
        EXPECT_EQ(l.got[1], l.base);
        EXPECT_EQ(l.got[2], l.impto);
        EXPECT_EQ(l.got[3], l.ini);
    }
    EXPECT_EQ(f.ImptoRetTot, 190);
    EXPECT_EQ(f.ImptoNoRet, 0);
    EXPECT_EQ(f.DocTotAfe, 1);
    EXPECT_EQ(f.ImptoTotAfe, 190);
    EXPECT_EQ(f.ndCantidad, 0);
    EXPECT_EQ(f.MonTotAfe, 0);
    // The whole-taxpayer run does not cap the stored values.
    EXPECT_EQ(stored("IPFACACT", 1), 600);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(PurchaseFigures, OneEstablishmentCapsItsStoredVatFirst)
{
    month();
    TotalesComprasF29(1, 3, 1);
    const F29Compras& f = gF29Compras;
    EXPECT_EQ(stored("IPFACACT", 1), 570);
    EXPECT_EQ(stored("IPFACREC", 1), 100);
    EXPECT_EQ(f.ndFaa_Impto, 0);
    EXPECT_EQ(f.ndFac_Cant, 1);
    EXPECT_EQ(f.ndFac_Base, 1000);
    EXPECT_EQ(f.ndFac_Impto, 90);
}

TEST_F(PurchaseFigures, CappingRemovesAStoredValueOverALineWithoutVat)
{
    valor(3, "IPIMPGIR", 50, 1);
    TotalesComprasF29(1, 3, 1);
    EXPECT_EQ(stored("IPIMPGIR", 1), 0);
    EXPECT_EQ(nol()
                  .scalar("SELECT COUNT(*) FROM tbValoresMensuales WHERE sCampo = 'IPIMPGIR'", {},
                          *std::make_unique<vt::db::Error>())
                  .toInt(),
              0);
}

TEST_F(PurchaseFigures, CappingWritesNothingWhenTheStoredValueCannotBeRead)
{
    compra({{"nbTipoCompra", 31}, {"ndNetoOtros", 100}, {"ndTotNeto", 100}, {"ndIvaOtros", 19}, {"ndIVA", 19}});
    valor(3, "IPIMPGIR", 50, 1);
    // The stored values table made unreadable: its rows must not be rewritten as 0.
    auto raw = [this](const char* sql) {
        ASSERT_EQ(sqlite3_exec(static_cast<sqlite3*>(nol().nativeHandle()), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    };
    raw("ALTER TABLE tbValoresMensuales RENAME COLUMN ndValor TO ndValorX");
    AjustaIvaPropLineaF29(1, 3, 1, "L21");
    raw("ALTER TABLE tbValoresMensuales RENAME COLUMN ndValorX TO ndValor");
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(stored("IPIMPGIR", 1), 50);
}

TEST_F(PurchaseFigures, LineRulesFollowTheWorkingPeriod)
{
    struct Case {
        int year, month;
        double fac, c761, c765, ncfc, ncr, totAfe;
    };
    // A supermarket invoice, a real-estate one, a purchase invoice with VAT withheld, a credit
    // note of a purchase invoice, and a plain invoice loaded before 2016 without a real-estate mark.
    compra({{"bDocSuper", -1}, {"ndNetoOtros", 100}, {"ndTotNeto", 100}, {"ndIvaOtros", 19}, {"ndIVA", 19}});
    compra({{"bINMUEBLE", -1}, {"ndNetoOtros", 200}, {"ndTotNeto", 200}, {"ndIvaOtros", 38}, {"ndIVA", 38}});
    compra({{"nbTipoDoc", 3}, {"ndTotNeto", 1000}, {"ndIVA", 190}, {"ndIvaRetTot", 190}});
    compra({{"nbTipoDoc", 6}, {"ndTotNeto", 100}, {"ndIVA", 19}});
    compra({{"bINMUEBLE", QVariant()}, {"ndNetoOtros", 300}, {"ndTotNeto", 300}, {"ndIvaOtros", 57}, {"ndIVA", 57}});
    const Case cases[] = {
        {2015, 6, 3, 3, 3, 1, 0, 171},  {2015, 7, 1, 1, 3, 1, 0, 171}, {2016, 1, 1, 1, 1, 1, 0, 171},
        {2018, 12, 1, 1, 1, 1, 0, 171}, {2019, 1, 1, 1, 1, 1, 1, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        setPeriod(c.year, c.month);
        TotalesComprasF29(0, 3, 0);
        EXPECT_EQ(gF29Compras.ndFac_Cant, c.fac);
        EXPECT_EQ(gF29Compras.ndc761, c.c761);
        EXPECT_EQ(gF29Compras.ndc765, c.c765);
        EXPECT_EQ(gF29Compras.ndNCFC_Cant, c.ncfc);
        EXPECT_EQ(gF29Compras.ndNCr_Cant, c.ncr);
        EXPECT_EQ(gF29Compras.ImptoTotAfe, c.totAfe);
    }
}

TEST_F(PurchaseFigures, LinesWithoutCreditRight)
{
    establecimiento(2, 3, 1);
    // Line 14: a national invoice whose expenses VAT is all non-recoverable, less a credit note.
    compra({{"ndTotNeto", 1000},
            {"ndNetoGastos", 1000},
            {"ndIVA", 190},
            {"ndIvaGastos", 190},
            {"ndIVAIrrecuperable", 190},
            {"ndIvaIrreGastos", 190}});
    compra({{"nbTipoDoc", 2}, {"ndTotNeto", 100}, {"ndIVA", 19}, {"ndIVAIrrecuperable", 19}});
    // Line 15: an import with non-recoverable VAT and one with an exempt amount only.
    compra({{"nbTipoCompra", 31}, {"ndTotNeto", 500}, {"ndIVA", 95}, {"ndIVAIrrecuperable", 95}});
    compra({{"nbTipoCompra", 31}, {"ndTotExento", 70}});
    // Line 16: exempt purchases of both origins; the exempt credit note comes off.
    compra({{"nbTipoDoc", 5}, {"ndTotExento", 300}});
    compra({{"nbTipoDoc", 2}, {"nbTipoCompra", 31}, {"ndTotExento", 50}});
    valor(3, "ndNumDocImpSin", 4, 2);
    TotalesComprasF29(0, 3, 0);
    const F29Compras& f = gF29Compras;
    EXPECT_EQ(f.ndc564, 2);
    EXPECT_EQ(f.ndc521, 900);
    // Import credit notes count and add like any other import document.
    EXPECT_EQ(f.ndc566, 3 + 4);
    EXPECT_EQ(f.ndc560, 500 + 70 + 50);
    EXPECT_EQ(f.ndc584, 3);
    EXPECT_EQ(f.ndc562, 300 - 50);

    // With the book in view totalized, line 15 takes the stored count alone.
    gSesionLibros.nTipoIngreso = 1;
    TotalesComprasF29(0, 3, 0);
    EXPECT_EQ(gF29Compras.ndc566, 4);
}

TEST_F(PurchaseFigures, ElectronicDocumentsOfLine13)
{
    compra({{"bDocE", -1}, {"ndTotNeto", 1000}, {"ndIVA", 190}});
    compra({{"bDocE", -1}, {"nbTipoDoc", 2}, {"ndTotNeto", 300}, {"ndIVA", 57}});
    // A credit note whose VAT is all non-recoverable is not deducted.
    compra({{"bDocE", -1}, {"nbTipoDoc", 6}, {"ndTotNeto", 100}, {"ndIVA", 19}, {"ndIVAIrrecuperable", 19}});
    compra({{"bDocE", -1}, {"ndTotNeto", 500}, {"ndIVAIrrecuperable", 95}});
    compra({{"bDocE", -1}, {"nbTipoDoc", 2}, {"ndTotNeto", 50}, {"ndIVAIrrecuperable", 10}});
    compra({{"ndTotNeto", 7000}, {"ndIVA", 1330}});
    TotalesComprasF29(0, 3, 0);
    EXPECT_EQ(gF29Compras.ndDocElec, 5);
    EXPECT_EQ(gF29Compras.ndMonElec, 1000 - 300 + 500 - 50);
    EXPECT_EQ(gF29Compras.ndc511, 190 - 57);
    EXPECT_EQ(gF29Compras.ndc514, 95 - 10);

    // Credit notes outweighing the charges leave 0, the count stays.
    compra({{"bDocE", -1}, {"nbTipoDoc", 2}, {"ndTotNeto", 90000}, {"ndIVA", 17100}});
    TotalesComprasF29(0, 3, 0);
    EXPECT_EQ(gF29Compras.ndDocElec, 6);
    EXPECT_EQ(gF29Compras.ndMonElec, 0);
    EXPECT_EQ(gF29Compras.ndc511, 0);
}

TEST_F(PurchaseFigures, TheDriverRunsPassGivesWhatEachStepGivesAlone)
{
    month();
    compra({{"bDocE", -1}, {"nbTipoDoc", 2}, {"ndTotNeto", 300}, {"ndIVA", 57}});
    compra({{"bDocE", -1}, {"ndTotNeto", 500}, {"ndIVAIrrecuperable", 95}, {"ndIvaIrreOtros", 95}});
    compra({{"nbTipoDoc", 2}, {"ndTotNeto", 100}, {"ndIVAIrrecuperable", 19}});
    compra({{"ndTotExento", 800}});
    compra({{"nbTipoDoc", 6}, {"ndTotExento", 50}, {"ndIvaRetPar", 30}});
    compra({{"nbTipoCompra", 31}, {"ndTotExento", 70}, {"ndIVAIrrecuperable", 40}});
    compra({{"nbTipoDoc", 7}, {"ndTotNeto", 600}, {"ndIVA", 114}});
    compra({{"nbTipoDoc", 8}, {"ndNetoOtros", 10}, {"ndIvaOtros", 2}});
    compra({{"ndImpto_c544", 1000}, {"ndImpto_c28", 5}, {"dtFechaDoc", "2008-06-30 00:00:00"}});
    compra({{"nbTipoDoc", 1}, {"ndImpto_c544", 300}, {"ndImpto_c33", 7}, {"dtFechaDoc", "2008-07-01 00:00:00"}});
    for (int tipoIngreso : {0, 1}) {
        SCOPED_TRACE(tipoIngreso);
        gSesionLibros.nTipoIngreso = static_cast<int16_t>(tipoIngreso);
        const F29Compras paso = passAndSteps();
        EXPECT_EQ(paso.ndc544Hasta0608, 1000);
        EXPECT_EQ(paso.ndc544Desde0708, 300);
        EXPECT_GT(paso.ndc562, 0);
    }
}

// Documents of every kind with Null, negative, fractional and text amounts and odd types: the
// pass tells its kinds of document apart as each step's own conditions do.
TEST_F(PurchaseFigures, ThePassGivesWhatEachStepGivesOverMixedDocuments)
{
    month();
    const QVariant nulo;
    const QVariant amounts[] = {nulo, 0, 190, 57.5, -38, QStringLiteral("")};
    const char* const columns[] = {"ndTotNeto",   "ndNetoOtros",        "ndNetoActFijo",  "ndIVA",
                                   "ndIvaOtros",  "ndIvaActFijo",       "ndIvaRetTot",    "ndIvaRetPar",
                                   "ndTotExento", "ndIVAIrrecuperable", "ndIvaIrreOtros", "ndNetoGastos"};
    const QVariant tipos[] = {nulo, 0, 1, 2, 3, 4, 6, 7, 8, 9};
    // A fixed walk through the combinations, so a failure repeats.
    unsigned x = 7;
    for (int i = 0; i < 240; ++i) {
        QVariantMap fila{{"nbTipoDoc", tipos[i % 10]},
                         {"nbTipoCompra", i % 3 == 0 ? 31 : 30},
                         {"bDocE", (i / 3) % 2 == 0 ? -1 : 0},
                         {"nlNumItemSuc", 1 + (i / 7) % 3}};
        for (const char* c : columns) {
            x = x * 1103515245u + 12345u;
            fila[QLatin1String(c)] = amounts[(x >> 16) % std::size(amounts)];
        }
        compra(fila);
    }
    for (int tipoIngreso : {0, 1}) {
        SCOPED_TRACE(tipoIngreso);
        gSesionLibros.nTipoIngreso = static_cast<int16_t>(tipoIngreso);
        passAndSteps();
    }
}

TEST_F(PurchaseFigures, OtherTaxesNetNotesAndSplitCode544At30June2008)
{
    compra({{"ndImpto_c544", 1000}, {"ndIvaRetTot", 500}, {"dtFechaDoc", "2008-06-30 00:00:00"}});
    compra({{"ndImpto_c544", 300}, {"ndIvaRetPar", -100}, {"dtFechaDoc", "2008-07-01 00:00:00"}});
    compra({{"nbTipoDoc", 2}, {"ndImpto_c544", 200}, {"ndIvaRetTot", 50}, {"dtFechaDoc", "2008-07-01 00:00:00"}});
    compra({{"nbTipoDoc", 6}, {"ndIvaRetTot", 1000}});
    TotalesComprasF29(0, 3, 0);
    const F29Compras& f = gF29Compras;
    EXPECT_EQ(f.ndc554, -100);
    EXPECT_EQ(f.ndc39, 500 - 100 - 50);
    EXPECT_EQ(f.ndc736, 1000);
    EXPECT_EQ(f.ndc544Hasta0608, 1000);
    EXPECT_EQ(f.ndc544Desde0708, 300 - 200);
}

// --- fuel-tax values -------------------------------------------------------------------------

class FuelTax : public FeedFixture {
protected:
    void SetUp() override
    {
        FeedFixture::SetUp();
        if (!vt::f29::f29Database().tableExists("IEPD"))
            execF29("CREATE TABLE IEPD (MES DOUBLE, IMP544_LT DOUBLE, IMP127A_LT DOUBLE, BASEPOR DOUBLE, "
                    "VARIABLEPOR DOUBLE)");
        execF29("INSERT INTO IEPD (MES, IMP544_LT, IMP127A_LT, BASEPOR, VARIABLEPOR) VALUES (3, 11, 22, 44, 45)");
    }
    void setting(const char* value)
    {
        install.exec("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
                     "CONST_CP_TIPO) VALUES (?, ?, 'IMPESP2021', ?, 'INTEGER')",
                     {gIdContribuyente, gIdProducto, QString(value)});
    }
    double record(const char* column) { return gRsF29.value(QLatin1String(column)).toDouble(); }
};

TEST_F(FuelTax, PathsOfTheTransfer)
{
    struct Case {
        const char* name;
        double p;
        const char* setting; // nullptr: none stored (99)
        bool otherMonth;
        double c744, c745;
        double a, por, c544, por744, por745, c729, c730;
    };
    const Case cases[] = {
        {"setting 0", 0.63, "0", false, 1000, 500, 630, 630, 1000, 630, 315, 0, 0},
        {"setting absent", 0.63, nullptr, false, 1000, 500, 945, 945, 1500, 630, 315, 0, 0},
        {"setting 1", 0.63, "1", false, 1000, 500, 945, 945, 1500, 630, 315, 0, 0},
        {"half rounds up", 0.525, "0", false, 1001, 0, 526, 526, 1001, 526, 0, 11, 22},
        // The credit the row's typed components declare, not the 5 an earlier run left.
        {"other-month dates", 0.63, "0", true, 1000, 500, 77, 44, 1000, 44, 45, 11, 22},
        {"other-month dates with the variable", 0.63, "1", true, 1000, 500, 77, 89, 1500, 44, 45, 11, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install.exec("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD");
        if (c.setting)
            setting(c.setting);
        exec(QStringLiteral("DELETE FROM FacturaCompras"));
        // A March purchase with code 544 tax dated in February, or one dated in March.
        compra({{QStringLiteral("ndImpto_c544"), 10},
                {QStringLiteral("dtFechaDoc"),
                 c.otherMonth ? QStringLiteral("2021-02-26 00:00:00") : QStringLiteral("2021-03-10 00:00:00")}});
        gF29Compras = F29Compras{};
        gF29Compras.ndc744 = c.c744;
        gF29Compras.ndc745 = c.c745;
        gF29Compras.ndc544A = 77;
        gF29Compras.ndc544POR = 5;
        gF29Compras.ndc544 = 9;
        gPorcentajeCod544 = c.p;
        TraspasaIEPDF29();
        const F29Compras& f = gF29Compras;
        EXPECT_EQ(f.ndc544A, c.a);
        EXPECT_EQ(f.ndc544POR, c.por);
        EXPECT_EQ(f.ndc544, c.c544);
        EXPECT_EQ(f.ndc744POR, c.por744);
        EXPECT_EQ(f.ndc745POR, c.por745);
        EXPECT_EQ(f.ndc729, c.c729);
        EXPECT_EQ(f.ndc730, c.c730);
        EXPECT_EQ(record("ndc544A"), c.a);
        EXPECT_EQ(vt::ini::readString(totalsFile(), "Compras", "ndc744POR"), QString::number(c.por744));
        EXPECT_EQ(vt::ini::readString(totalsFile(), "Compras", "ndc544"), QString::number(c.c544));
    }
}

TEST_F(FuelTax, ZeroPathAndBracketPercentage)
{
    gF29Compras.ndc521 = 321;
    gF29Compras.ndc729 = 5;
    gF29Compras.ndc744POR = 5;
    gPorcentajeCod544 = 0;
    TraspasaIEPDF29();
    EXPECT_EQ(record("ndc521"), 321);
    EXPECT_EQ(record("ndc127A_lt"), 0);
    EXPECT_EQ(record("ndc544A_lt"), 0);
    EXPECT_EQ(gF29Compras.ndc729, 0);
    EXPECT_EQ(gF29Compras.ndc744POR, 0);
    EXPECT_TRUE(QFile::exists(totalsFile()));

    // Without a percentage the carriers' tax is still [A], not the documents' code 544 sum: the
    // bases alone when the income answer is "No".
    const struct {
        const char* setting; // nullptr: none stored (99)
        double c544;
    } answers[] = {{"0", 316000}, {nullptr, 332000}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.setting ? a.setting : "none");
        install.exec("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD");
        if (a.setting)
            setting(a.setting);
        gF29Compras.ndc544 = 332000;
        gF29Compras.ndc744 = 316000;
        gF29Compras.ndc745 = 16000;
        TraspasaIEPDF29();
        EXPECT_EQ(gF29Compras.ndc544, a.c544);
        EXPECT_EQ(vt::ini::readString(totalsFile(), "Compras", "ndc544"), QString::number(a.c544));
        EXPECT_EQ(vt::ini::readString(totalsFile(), "Compras", "ndc544POR"), QStringLiteral("0"));
    }
    install.exec("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD");
    gF29Compras.ndc744 = gF29Compras.ndc745 = 0;

    // The position carried in gives it when none is held and the month has no bracket of its own.
    vt::session::f29.posicionCmbPor544 = 0;
    gF29Compras.ndc744 = 1000;
    TraspasaIEPDF29();
    EXPECT_DOUBLE_EQ(gPorcentajeCod544, 0.8);
    EXPECT_EQ(gF29Compras.ndc744POR, 800);
    vt::session::f29.posicionCmbPor544 = 99;
    gPorcentajeCod544 = 0;

    // A bracket of the month gives the percentage when none is held.
    execF29("INSERT INTO L36COD544 (AGNO, MES, TRAMO7) VALUES (2021, 3, 1)");
    gF29Compras.ndc744 = 1000;
    TraspasaIEPDF29();
    EXPECT_DOUBLE_EQ(gPorcentajeCod544, 0.525);
    EXPECT_EQ(gF29Compras.ndc744POR, 525);
}

TEST_F(FuelTax, BeforeFebruary2011NothingMoves)
{
    setPeriod(2011, 1);
    gPorcentajeCod544 = 0.63;
    gF29Compras.ndc744 = 1000;
    TraspasaIEPDF29();
    EXPECT_EQ(gF29Compras.ndc744POR, 0);
    EXPECT_FALSE(QFile::exists(totalsFile()));
    EXPECT_FALSE(QFile::exists(totalsFile("QV012011.INI")));
}

} // namespace

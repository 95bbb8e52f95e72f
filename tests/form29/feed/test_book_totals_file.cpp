// The book-totals file: its name and folder, the text of a value, the section layout written
// against a file made by hand, the bytes a section leaves alone, the period rules of keys and
// codes, and a refused write.
#include "form29/CodeStore.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "tests/form29/feed/FeedFixture.h"

#include <QDir>

namespace {

using vt::test::FeedFixture;

TEST(BookTotalsFile, NameAndValueText)
{
    // The name is QV, the month in two digits and the year in four, so March 2021 gives QV032021.
    EXPECT_EQ(ArchivoTotalesLibros(QStringLiteral("/r/Ruts/12345678"), 3, 2021), "/r/Ruts/12345678/QV032021.INI");
    // A trailing backslash on the folder is replaced by the single slash, not doubled.
    EXPECT_EQ(ArchivoTotalesLibros(QStringLiteral("/r/Ruts/12345678\\"), 12, 2020), "/r/Ruts/12345678/QV122020.INI");
    // Halves round away from zero on both sides. 1234.4999999995 is so close to the half that it
    // counts as one and gives 1235, where plain rounding would give 1234. -0.4 must lose its sign,
    // and 1234567 must come out without exponent or separators.
    const std::pair<double, const char*> cases[] = {{1234.5, "1235"}, {-1234.5, "-1235"},        {0.4, "0"},
                                                    {-0.4, "0"},      {1234.4999999995, "1235"}, {1234567, "1234567"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(TextoValorTotales(value), QLatin1String(text)) << value;
}

TEST_F(FeedFixture, FolderIsTheRutNumberUnderTheRootRutsFolder)
{
    // Paths are cleaned on both sides so that separators in the root do not decide the result.
    EXPECT_EQ(QDir::cleanPath(CarpetaTotalesLibros()), QDir::cleanPath(install.root() + "/Ruts/12345678"));
    // The root is read at each call, not remembered: changing the global moves the folder at once.
    gRutaRaiz = QStringLiteral("/otra/raiz");
    EXPECT_EQ(CarpetaTotalesLibros(), "/otra/raiz/Ruts/12345678");
}

TotalesRemF29 remuneraciones()
{
    // The amounts exercise the rounding through a whole write: 1234.5 becomes 1235, -1234.5
    // becomes -1235 and 0.4 becomes 0. Prestamo has no key, so its 99.5 must not appear in the
    // file.
    TotalesRemF29 t;
    t.TotalRetenido = 1234.5;
    t.CotizacAdicio = -1234.5;
    t.ImpUnicoCredito = 0.4;
    t.Impto751 = 751;
    t.Prestamo = 99.5;
    return t;
}

TotRetF29 retenciones()
{
    TotRetF29 t;
    // Listed in the order of the section's keys: each BIL field feeds an ndMonc key and the MRL
    // field after it the matching ndImpc key.
    double* const keyed[] = {&t.BIL30C50,  &t.MRL30C50,  &t.BIL32C151, &t.MRL32C151,
                             &t.BIL33C153, &t.MRL33C153, &t.BIL35C56,  &t.MRL35C56};
    // Each field gets its own figure, 1000.5 to 8000.5, written as 1001 to 8001, so two swapped
    // fields would show in the comparison.
    for (int i = 1; i <= 8; ++i)
        *keyed[i - 1] = i * 1000 + 0.5;
    t.BIL37C135 = 555; // not a key of the section
    t.Prestamo155 = -7.5;
    return t;
}

TEST_F(FeedFixture, RemunerationsAndWithholdingsMatchTheHandWrittenFile)
{
    const QString carpeta = CarpetaTotalesLibros();
    // Two separate writes to the same file: the second adds its section after a blank line and
    // leaves the first as it was.
    EXPECT_TRUE(GrabaIniRemuneraciones(carpeta, 3, 2021, remuneraciones()));
    EXPECT_TRUE(GrabaIniRetenciones(carpeta, 3, 2021, retenciones()));
    // In March 2021 the remunerations section has no ndcMonINMUEBLE key. Line ends are CRLF, and
    // no blank line follows the last section.
    const QByteArray golden = "[Remuneraciones]\r\n"
                              "ndMonc48=1235\r\n"
                              "ndMonc160=-1235\r\n"
                              "ndMonc735=0\r\n"
                              "ndc751=751\r\n"
                              "\r\n"
                              "[Retenciones]\r\n"
                              "ndMonc50=1001\r\n"
                              "ndImpc50=2001\r\n"
                              "ndMonc151=3001\r\n"
                              "ndImpc151=4001\r\n"
                              "ndMonc153=5001\r\n"
                              "ndImpc153=6001\r\n"
                              "ndMonc56=7001\r\n"
                              "ndImpc56=8001\r\n"
                              "nd155=-8\r\n";
    EXPECT_EQ(bytes(totalsFile()).toStdString(), golden.toStdString());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(FeedFixture, RewritingASectionKeepsEveryOtherByte)
{
    // The section holds two known keys in reverse order and a foreign one between them, with a
    // comment and other sections around it.
    const QByteArray before = "; hecho a mano\r\n"
                              "[Compras]\r\n"
                              "ndDocElec=4\r\n"
                              "\r\n"
                              "[Retenciones]\r\n"
                              "ndImpc50=1\r\n"
                              "OtraClave=x y z\r\n"
                              "ndMonc50=2\r\n"
                              "\r\n"
                              "[Ventas]\r\n"
                              "ndDocExpCP=9\r\n";
    writeBytes(totalsFile(), before);
    ASSERT_TRUE(GrabaIniRetenciones(CarpetaTotalesLibros(), 3, 2021, retenciones()));
    // Known keys get their new value where they stand, so ndImpc50 stays ahead of ndMonc50.
    // Missing keys go after the section's last key, before the blank line, and the foreign key
    // keeps its text.
    const QByteArray after = "; hecho a mano\r\n"
                             "[Compras]\r\n"
                             "ndDocElec=4\r\n"
                             "\r\n"
                             "[Retenciones]\r\n"
                             "ndImpc50=2001\r\n"
                             "OtraClave=x y z\r\n"
                             "ndMonc50=1001\r\n"
                             "ndMonc151=3001\r\n"
                             "ndImpc151=4001\r\n"
                             "ndMonc153=5001\r\n"
                             "ndImpc153=6001\r\n"
                             "ndMonc56=7001\r\n"
                             "ndImpc56=8001\r\n"
                             "nd155=-8\r\n"
                             "\r\n"
                             "[Ventas]\r\n"
                             "ndDocExpCP=9\r\n";
    EXPECT_EQ(bytes(totalsFile()), after);
}

TEST_F(FeedFixture, RefusedWritesReportAndReturnFalse)
{
    // No such folder has been made, and the writer must report that rather than create it.
    const QString falta = install.root() + QStringLiteral("/Ruts/99999999");
    EXPECT_FALSE(GrabaIniRetenciones(falta, 3, 2021, retenciones()));
    EXPECT_FALSE(QFile::exists(falta + "/QV032021.INI"));
    // The file is named.
    ASSERT_EQ(boxes(), QStringList{"Error 76: No se encontró la ruta de acceso ("
                                   + vt::fs::nativePath(falta + "/QV032021.INI") + ")"});
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);

    // A file that cannot be replaced (here a folder in its place) is not written over.
    ASSERT_TRUE(QDir().mkpath(totalsFile(QStringLiteral("QV042021.INI"))));
    // Emptied so that the comparison below sees only the box of the second refusal.
    install.messages().clear();
    EXPECT_FALSE(GrabaIniVentas(CarpetaTotalesLibros(), 4, 2021));
    EXPECT_EQ(boxes(), QStringList{"Error 75: Error de acceso a la ruta o el archivo ("
                                   + vt::fs::nativePath(ArchivoTotalesLibros(CarpetaTotalesLibros(), 4, 2021)) + ")"});
}

TEST_F(FeedFixture, PeriodRulesOfKeysAndCodes)
{
    struct Case {
        int year, month;
        QStringList remuneraciones;
        QStringList codigos;
    };
    // These three keys are written in every period tested; the rest depend on the period.
    const QStringList tres{"ndMonc48", "ndMonc160", "ndMonc735"};
    // ndc751 starts in October 2014, codes 761 and 762 in July 2015, and 765 and 766 are there by
    // January 2016. After 2021 the cases go back to 2015, so anything left behind by a later
    // period would be noticed.
    const Case cases[] = {
        {2014, 9, tres, {}},
        {2014, 10, tres + QStringList{"ndc751"}, {}},
        {2021, 9, tres + QStringList{"ndc751", "ndcMonINMUEBLE"}, {"761", "762", "765", "766"}},
        {2015, 6, tres + QStringList{"ndc751"}, {}},
        {2015, 7, tres + QStringList{"ndc751"}, {"761", "762"}},
        {2016, 1, tres + QStringList{"ndc751"}, {"761", "762", "765", "766"}},
    };
    gF29Compras.ndc761 = 3;
    gF29Compras.ndc762 = 190.5;
    gF29Compras.ndc765 = 1;
    gF29Compras.ndc766 = 38;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        // Needed in each round because a section write keeps keys it does not know: ndcMonINMUEBLE
        // from September 2021 would survive into June 2015. The stored codes are deleted for the
        // same reason.
        QFile::remove(totalsFile());
        execF29(QStringLiteral("DELETE FROM F29_child_1"));
        // Only the globals change. The writers below still receive March 2021, so the file name
        // stays the same and the rules are shown to follow the working period, not the arguments.
        setPeriod(c.year, c.month);
        ASSERT_TRUE(GrabaIniRemuneraciones(CarpetaTotalesLibros(), 3, 2021, remuneraciones()));
        EXPECT_EQ(vt::ini::keyNames(totalsFile(), QStringLiteral("Remuneraciones")), c.remuneraciones);
        // Besides writing its section, this call stores the period's codes in F29_child_1, which
        // the loop below reads back.
        ASSERT_TRUE(GrabaIniCompras(CarpetaTotalesLibros(), 3, 2021));
        QStringList guardados;
        // A code counts as stored when its value is not null. The error object is a temporary that
        // lasts until the end of the expression, and its content is not looked at.
        for (const char* code : {"761", "762", "765", "766"})
            if (!vt::f29::f29Database()
                     .scalar(QStringLiteral("SELECT f29Valor FROM F29_child_1 WHERE f29Codigo = ?"), {QString(code)},
                             *std::make_unique<vt::db::Error>())
                     .isNull())
                guardados << QLatin1String(code);
        EXPECT_EQ(guardados, c.codigos);
        // The keys are written in every period.
        EXPECT_EQ(vt::ini::readString(totalsFile(), QStringLiteral("Compras"), QStringLiteral("ndc762")), "191");
    }
    // An ASSERT failing in the loop skips this, but SetUp sets March 2021 again for the next
    // fixture test.
    setPeriod(2021, 3);
}

TEST_F(FeedFixture, PurchasesSectionHas86KeysInOrderWithPercentageAmountsOnlyOverABase)
{
    // The totals are globals that SetUp does not reset, so the test sets both halves of each pair
    // it checks. With a base of 0 the 15000 is written as 0; with a base of 1000 the 630.4 is
    // written as 630.
    gF29Compras.ndc544 = 0;
    gF29Compras.ndc544POR = 15000;
    gF29Compras.ndc744 = 1000;
    gF29Compras.ndc744POR = 630.4;
    gF29Compras.MonTotAfe = 0;
    ASSERT_TRUE(GrabaIniCompras(CarpetaTotalesLibros(), 3, 2021));
    const auto keys = vt::ini::keyNames(totalsFile(), QStringLiteral("Compras"));
    // Fatal on purpose: front and back below need a list that is not empty.
    ASSERT_EQ(keys.size(), 86);
    EXPECT_EQ(keys.front(), "ndDocElec");
    EXPECT_EQ(keys.back(), "ndCantidad");
    // Positions count from 0, so this is the 64th key.
    EXPECT_EQ(keys.indexOf("ndc712"), 63);
    auto read = [&](const char* k) { return vt::ini::readString(totalsFile(), "Compras", QLatin1String(k)); };
    EXPECT_EQ(read("ndc544POR"), "0");
    EXPECT_EQ(read("ndc744POR"), "630");
}

TEST_F(FeedFixture, SalesSectionHas181KeysWithExemptCountsOnlyOverAPositiveAmount)
{
    // Three count and amount pairs: 4 over 100 is written as 4, while 3 over -50 and 2 over 0 are
    // both written as 0. Only the count is suppressed; the negative amount itself is still
    // written.
    gF29Ventas.ndDocFExCP = 4;
    gF29Ventas.ndMonFExCP = 100;
    gF29Ventas.ndDocFExSP = 3;
    gF29Ventas.ndMonFExSP = -50;
    gF29Ventas.ndDocFExTA_NG = 2;
    gF29Ventas.ndMonFExTA_NG = 0;
    // One field feeds two keys, ndImpCod752 and ndc752, and both must show 752.5 rounded to 753.
    gF29Ventas.ndImpCod752 = 752.5;
    gF29Ventas.ndDocNCvCP = 8; // no key
    ASSERT_TRUE(GrabaIniVentas(CarpetaTotalesLibros(), 3, 2021));
    const auto keys = vt::ini::keyNames(totalsFile(), QStringLiteral("Ventas"));
    ASSERT_EQ(keys.size(), 181);
    EXPECT_EQ(keys.mid(148, 4), (QStringList{"ndImpFCPCP", "ndImpFCPSP", "ndImpFCPTA", "ndImpFCPAM"}));
    // From position 177 to the end, the last four of the 181 keys.
    EXPECT_EQ(keys.mid(177), (QStringList{"ndc752", "ndcCanINMUEBLE", "ndcImpINMUEBLE", "ndcMonINMUEBLE"}));
    auto read = [&](const char* k) { return vt::ini::readString(totalsFile(), "Ventas", QLatin1String(k)); };
    EXPECT_EQ(read("ndDocFExCP"), "4");
    EXPECT_EQ(read("ndDocFExSP"), "0");
    EXPECT_EQ(read("ndMonFExSP"), "-50");
    EXPECT_EQ(read("ndDocFExTA_NG"), "0");
    EXPECT_EQ(read("ndImpCod752"), "753");
    EXPECT_EQ(read("ndc752"), "753");
    EXPECT_FALSE(keys.contains("ndDocNCvCP"));
}

} // namespace

// Income-tax brackets: the sections of GlobalComp.ini by year, the built-in table from 2020
// and the peso texts of the IGC tab.
#include "admin/TablaIGC.h"
#include "common/MonthArray.h"
#include "tests/support/TempInstall.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Builds one INI section as text, numbering the keys from 0: with clave "R" the entries become
// R0=, R1= up to R7=. A null entry writes no line, so a table can leave a key out.
QByteArray seccion(const char* nombre, const char* clave, const vt::IndexedArray<const char*, 0, 7>& valores)
{
    QByteArray s = QByteArray("[") + nombre + "]\r\n";
    for (int i = 0; i < 8; ++i)
        if (valores[i])
            s += clave + QByteArray::number(i) + "=" + valores[i] + "\r\n";
    return s;
}

// Writes the made-up file that the first two tests load from. FACTOR and REBAJA are the same in
// each table, so only the limits tell which section was read. There is no 2015 table, and R1 of
// 2019 is "abc", which is not a number; the error test relies on both.
void escribeGlobalComp(vt::test::TempInstall& install)
{
    QByteArray ini;
    const vt::IndexedArray<const char*, 0, 7> factores{"0", "0.04449", "0.08", "0.135", "0.23", "0.304", "0.35", "0.4"};
    const vt::IndexedArray<const char*, 0, 7> rebajas{"0", "0.5", "1.5", "4.5", "11", "17", "23", "30"};
    // Each table is told apart by its limit of bracket 1.
    const std::pair<const char*, const char*> tablas[] = {{"", "10"},        {"2016", "13.456"}, {"2017", "11"},
                                                          {"ESP2017", "12"}, {"2018", "13"},     {"2019", "abc"}};
    for (const auto& [sufijo, r1] : tablas) {
        // An empty suffix gives plain RANGO, FACTOR and REBAJA, the sections expected for 2010 and
        // 2012.
        ini +=
            seccion((QByteArray("RANGO") + sufijo).constData(), "R", {"0", r1, "30", "50", "70", "90", "120", "150"});
        ini += seccion((QByteArray("FACTOR") + sufijo).constData(), "F", factores);
        ini += seccion((QByteArray("REBAJA") + sufijo).constData(), "RE", rebajas);
    }
    install.writeFile(QStringLiteral("bin/GlobalComp.ini"), ini);
}

} // namespace

TEST(TablaIGC, SectionsByYearAndTheBuiltInTable)
{
    vt::test::TempInstall install;
    escribeGlobalComp(install);
    struct Case {
        int anio;
        double rango1;
    };
    // 2016 also checks rounding of limits to two decimals: 13.456 in the file is expected as
    // 13.46. The file has no tables for 2020 and 2021, so their 13.5 can't come from it.
    const Case cases[] = {{2010, 10}, {2012, 10}, {2016, 13.46}, {2017, 11}, {2018, 13}, {2020, 13.5}, {2021, 13.5}};
    for (const Case& c : cases) {
        // The loader leaves a value alone when it can't read it, so without this reset a result
        // from the previous year could pass for the current one.
        gTablaIGC = {};
        vt::param::loadIgcTable(c.anio);
        EXPECT_DOUBLE_EQ(gTablaIGC.Rango[1], c.rango1) << c.anio;
        if (c.anio < 2020) {
            EXPECT_DOUBLE_EQ(gTablaIGC.Factor[1], 0.044) << c.anio; // rates to 3 decimals
        }
    }
    // The table still holds 2021, the last case of the loop. The file's sections end in 150 and
    // 30, so 310 and 38.82 show the built-in values.
    EXPECT_DOUBLE_EQ(gTablaIGC.Rango[7], 310);
    EXPECT_DOUBLE_EQ(gTablaIGC.Rebaja[7], 38.82);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());

    // Seven brackets from 2017 to 2019: the eighth keeps what it had.
    gTablaIGC.Rango[7] = 999;
    // RANGO2018 does contain R7=150, so a surviving 999 means the key was not used, rather than
    // not found.
    vt::param::loadIgcTable(2018);
    EXPECT_DOUBLE_EQ(gTablaIGC.Rango[7], 999);

    gTablaIGCEspecial = {};
    vt::param::loadSpecialIgcTable(2017);
    EXPECT_DOUBLE_EQ(gTablaIGCEspecial.Rango[1], 12);
    // No reset here on purpose: the 12 left by 2017 must survive, as loading the special table for
    // 2016 does not touch it.
    vt::param::loadSpecialIgcTable(2016);
    EXPECT_DOUBLE_EQ(gTablaIGCEspecial.Rango[1], 12);
}

TEST(TablaIGC, UnreadableValuesAreReportedAndKeepTheirValue)
{
    vt::test::TempInstall install;
    escribeGlobalComp(install);
    gTablaIGC = {};
    // A value other than 0 is needed, because a failed text-to-number conversion yields 0 and
    // would otherwise look like a kept value.
    gTablaIGC.Rango[1] = 7;
    vt::param::loadIgcTable(2019);
    EXPECT_DOUBLE_EQ(gTablaIGC.Rango[1], 7);
    // The whole list is compared, so this also checks that nothing else of 2019 is reported.
    EXPECT_EQ(
        install.messages().boxTexts(),
        QStringList{QStringLiteral("Error al recuperar el valor del rango para el tramo del global complementario 1 "
                                   "desde 3l archivo GlobalComp.ini")});

    install.messages().clear();
    vt::param::loadIgcTable(2015); // no such sections: every value of the 8 brackets
    const QStringList texts = install.messages().boxTexts();
    // Three groups of 8 messages make 24, and a message sits at 8 * group + bracket: 11 is the
    // rate of bracket 3, 16 the rebate of bracket 0. The assertion stops the test before the
    // indexing below could run past the end.
    ASSERT_EQ(texts.size(), 24);
    // Limits, then rates, then rebates, each naming its bracket.
    EXPECT_EQ(texts[7],
              QStringLiteral("Error al recuperar el valor del rango para el tramo del global complementario 7 "
                             "desde 3l archivo GlobalComp.ini"));
    EXPECT_EQ(texts[11],
              QStringLiteral("Error al recuperar el valor del factor para el tramo del global complementario 3 "
                             "desde 3l archivo GlobalComp.ini"));
    EXPECT_EQ(texts[16],
              QStringLiteral("Error al recuperar el valor de la Rebaja para el tramo del global complementario 0 "
                             "desde 3l archivo GlobalComp.ini"));
}

TEST(TablaIGC, PesoTextsOfTheIgcTab)
{
    TasasGlobal_t t;
    const double rango[8] = {0, 13.5, 30, 50, 70, 90, 120, 310};
    const double factor[8] = {0, 0.04, 0.08, 0.135, 0.23, 0.304, 0.35, 0.40};
    const double rebaja[8] = {0, 0.54, 1.74, 4.49, 11.14, 17.8, 23.32, 38.82};
    for (int i = 0; i < 8; ++i) {
        t.Rango[i] = rango[i];
        t.Factor[i] = factor[i];
        t.Rebaja[i] = rebaja[i];
    }
    // Limits and rebates are multiplied by 650052. Bracket 1 starts one cent above its limit, 13.5
    // * 650052 + 0.01 = 8775702.01, and ends at the next limit, 30 * 650052 = 19501560. Its
    // deduction is 0.54 * 650052 = 351028.08. Bracket 0 starts at plain zero, and bracket 7 has no
    // upper limit, so it shows words instead.
    const auto local = vt::param::igcTableTexts(t, 7, 650052, false);
    EXPECT_EQ(local[0].from, QStringLiteral("0,00"));
    EXPECT_EQ(local[1].from, QStringLiteral("8.775.702,01"));
    EXPECT_EQ(local[1].to, QStringLiteral("19.501.560,00"));
    EXPECT_EQ(local[1].rate, QStringLiteral("4,000%"));
    EXPECT_EQ(local[1].deduction, QStringLiteral("351.028,08"));
    EXPECT_EQ(local[3].rate, QStringLiteral("13,500%"));
    EXPECT_EQ(local[7].to, QStringLiteral("y más"));
    // The last argument switches the separators: comma for thousands and point for decimals when
    // true, the reverse when false.
    const auto english = vt::param::igcTableTexts(t, 7, 650052, true);
    EXPECT_EQ(english[1].from, QStringLiteral("8,775,702.01"));
    EXPECT_EQ(english[1].rate, QStringLiteral("4.000%"));
    // Without a UTA every amount is zero; later brackets start at 0.01.
    const auto zero = vt::param::igcTableTexts(t, 7, 0, false);
    EXPECT_EQ(zero[0].from, QStringLiteral("0,00"));
    EXPECT_EQ(zero[2].from, QStringLiteral("0,01"));
}

TEST(TablaIGC, ShippedFileServesEveryYearBefore2020)
{
    vt::test::TempInstall install;
    QFile shipped((QStringLiteral(QT_TESTCASE_SOURCEDIR) + QStringLiteral("/admin"))
                  + QStringLiteral("/../../admin/GlobalComp.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // The loader reads from the temporary install, so the real file is copied there and stays
    // untouched.
    install.writeFile(QStringLiteral("bin/GlobalComp.ini"), shipped.readAll());
    for (int anio = 2008; anio <= 2020; ++anio) {
        gTablaIGC = {};
        vt::param::loadIgcTable(anio);
        vt::param::loadSpecialIgcTable(anio);
        EXPECT_DOUBLE_EQ(gTablaIGC.Rango[1], 13.5) << anio;
        EXPECT_GT(gTablaIGC.Factor[6], 0.3) << anio;
    }
    // Covers both loaders over all the years, since messages are not cleared in the loop; the
    // joined texts show what failed.
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join(" | ").toStdString();
}

// RUT check digit, its two text forms and validation.
#include "common/Rut.h"
#include "platform/db/Database.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitoVerificador, Modulus11)
{
    const std::pair<const char*, const char*> cases[] = {
        {"12345678", "5"}, {"1234567", "4"},  {"1", "9"}, {"11111111", "1"},   {"22222222", "2"},  {"30686957", "4"},
        {"10000004", "0"}, {"10000013", "K"}, {"0", "0"}, {"12.345.678", "5"}, {"1.234.567", "4"}, {"7654321", "6"},
    };
    for (const auto& [number, digit] : cases)
        EXPECT_EQ(DigitoVerificador(QString::fromLatin1(number)), QString::fromLatin1(digit)) << number;
}

// ValidaRut, and the check of at most eight digits with its formatted text and read in place
// without one (the same answer for every text): leading zeros of the number add no digit to it.
TEST(ValidaRut, ResultAndFormattedText)
{
    struct Case {
        const char* rut;
        bool valid;
        const char* formatted;
        bool eightValid; // validaRutOchoDigitos and isValidEightDigitRut
        const char* eightFormatted;
    };
    const Case cases[] = {
        {"12.345.678-5", true, "12.345.678-5", true, "12.345.678-5"},
        {"12345678-5", true, "12.345.678-5", true, "12.345.678-5"},
        {"123456785", true, "12.345.678-5", true, "12.345.678-5"},
        {" 12.345.678-5 ", true, "12.345.678-5", true, "12.345.678-5"},
        {"1-2-3-4-5-6-7-8-5", true, "12.345.678-5", true, "12.345.678-5"},
        {"12.345.678-4", false, "12.345.678-4", false, "12.345.678-4"},
        {"10.000.013-k", true, "10.000.013-K", true, "10.000.013-K"},
        {"10.000.004-0", true, "10.000.004-0", true, "10.000.004-0"},
        {"1-9", true, "00.000.001-9", true, "00.000.001-9"},
        {"99.999.999-9", true, "99.999.999-9", true, "99.999.999-9"},
        {"76543219-5", false, "76.543.219-5", false, "76.543.219-5"},
        {"0", false, "", false, ""},
        {"", false, "", false, ""},
        {"12 345 678-5", false, "", false, ""},
        {"A2345678-5", false, "", false, ""},
        {"0-0", false, "00.000.000-0", false, ""},
        {"00.000.000-0", false, "00.000.000-0", false, "00.000.000-0"},
        {"000000000", false, "00.000.000-0", false, ""},
        {"-0", false, "", false, ""},
        {"--K", false, "", false, ""},
        {"0K", false, "00.000.000-K", false, ""},
        {"12.345.678-X", false, "12.345.678-X", false, "12.345.678-X"},
        {"7.654.321-6", true, "07.654.321-6", true, "07.654.321-6"},
        {"012345678-5", true, "12.345.678-5", true, "12.345.678-5"},
        {"00012345678-5", true, "12.345.678-5", true, "12.345.678-5"},
        // The eight-digit check drops the zeros first, then the blank they leave.
        {"0 12345678-5", false, "", true, "12.345.678-5"},
        // Longer numbers: the extra digits go to the first group, the weights follow the layout;
        // they are never eight digits.
        {"123456789-6", true, "123.456.789-6", false, ""},
        {"100000000-8", true, "100.000.000-8", false, ""},
        {"12345678901234567890-3", false, "12345678901234.567.890-3", false, ""},
        // A last character whose capital is two letters.
        {"12345678-ß", false, "12.345.678-SS", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rut);
        const QString rut = QString::fromUtf8(c.rut);
        QString formatted = QStringLiteral("stale");
        EXPECT_EQ(ValidaRut(rut, formatted), c.valid);
        EXPECT_EQ(formatted, QString::fromUtf8(c.formatted));
        formatted = QStringLiteral("stale");
        EXPECT_EQ(vt::validaRutOchoDigitos(rut, formatted), c.eightValid);
        EXPECT_EQ(formatted, QString::fromUtf8(c.eightFormatted));
        EXPECT_EQ(vt::isValidEightDigitRut(rut), c.eightValid);
    }
}

TEST(RutForms, FormatoRutPadsWithBlanks)
{
    const std::pair<const char*, const char*> cases[] = {
        {" 1.234.567-4", " 12345674"},
        {" 12345674", " 1.234.567-4"},
        {"12345674", " 1.234.567-4"},
        {"123456785", "12.345.678-5"},
        {"12.345.678-5", "123456785"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FormatoRut(QString::fromLatin1(in), 0), QString::fromLatin1(out)) << in;
    EXPECT_EQ(FormatoRut(QStringLiteral("12345678"), 1), "12.345.678-5");
}

TEST(RutForms, RutConSinPuntosPadsWithZeros)
{
    const std::pair<const char*, const char*> cases[] = {
        {"01.234.567-4", "012345674"},
        {"12345674", "01.234.567-4"},
        {"123456785", "12.345.678-5"},
        {"", ""},
        {"  ", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RutConSinPuntos(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(RutForms, RoundTripsOfNineCharacterPlainTexts)
{
    for (const char* plain : {"012345674", "123456785", "10000013K", "000000019"}) {
        const QString p = QString::fromLatin1(plain);
        EXPECT_EQ(RutConSinPuntos(RutConSinPuntos(p)), p);
        EXPECT_EQ(FormatoRut(FormatoRut(p, 0), 0), p);
    }
}

TEST(FiltraCaracteres, KeepsAsciiLettersAndDigitsUpperCased)
{
    EXPECT_EQ(FiltraCaracteres(QStringLiteral("ab-12 Ñ")), "AB12");
    EXPECT_EQ(FiltraCaracteres(QStringLiteral("Pérez-Soto 12")), "PREZSOTO12");
    EXPECT_EQ(FiltraCaracteres(QStringLiteral("12.345.678-k")), "12345678K");
    EXPECT_EQ(FiltraCaracteres(125), "125");
    EXPECT_TRUE(EsAlfanumerico(QStringLiteral("z")));
    EXPECT_TRUE(EsAlfanumerico(QStringLiteral("7x")));
    EXPECT_FALSE(EsAlfanumerico(QStringLiteral("Ñ")));
    EXPECT_FALSE(EsAlfanumerico(QStringLiteral("_")));
    EXPECT_FALSE(EsAlfanumerico(QStringLiteral("á")));
}

TEST(RutForms, ShownFormFromAnyForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"09.876.543-3", "9.876.543-3"},
        {" 9.876.543-3", "9.876.543-3"},
        {"098765433", "9.876.543-3"},
        {"12345678-5", "12.345.678-5"},
        {"12.345.678-5", "12.345.678-5"},
        {"1000000-k", "1.000.000-K"},
        {"", ""},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(vt::rutShown(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;
}

// The key form every writer stores; texts that are no RUT keep their letters and digits.
TEST(RutForms, KeyForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"9.876.543-3", "098765433"},  {"98765433", "098765433"},
        {"0009876543-3", "098765433"}, {"098765433", "098765433"},
        {"1.000.001-k", "01000001K"},  {"12.345.678-5", "123456785"},
        {"123456789-6", "1234567896"}, {"R0000001", "R0000001"},
        {"XXXXXXXXX", "XXXXXXXXX"},    {"   ", ""},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(vt::rutKey(QString::fromLatin1(text)), QString::fromLatin1(key)) << text;
}

// A stored key laid into NN.NNN.NNN-D from the right, by the prints' code and by their SQL alike: the
// leading zero of the key form stays, a short key stored before the key form prints its number.
TEST(RutForms, PrintedFormInCodeAndInSql)
{
    const std::pair<const char*, const char*> cases[] = {
        {"098765433", "09.876.543-3"}, {"98765433", "9.876.543-3"},
        {" 98765433 ", "9.876.543-3"}, {"01000001K", "01.000.001-K"},
        {"123456785", "12.345.678-5"}, {"1234567896", "123.456.789-6"},
        {"7654321", "765.432-1"},      {"R0000001", "R.000.000-1"},
        {"XXXXXXXXX", "XX.XXX.XXX-X"}, {"   ", ""},
    };
    vt::test::TempInstall install;
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(install.path("r.mdb"), err));
    ASSERT_TRUE(db.open(install.path("r.mdb"), err));
    for (const auto& [stored, printed] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(vt::rutPrinted(QString::fromLatin1(stored)), QString::fromLatin1(printed));
        const QVariant sql = db.scalar(QStringLiteral("SELECT ") + vt::rutPrintedSql(QStringLiteral("?1")),
                                       {QString::fromLatin1(stored)}, err);
        ASSERT_TRUE(err.ok()) << err.text.toStdString();
        EXPECT_EQ(sql.toString(), QString::fromLatin1(printed));
    }
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT ") + vt::rutPrintedSql(QStringLiteral("NULL")), {}, err).isNull());
}

// The forms a key may be stored in: the key form first, then each shorter form imports of before
// stored; a key that is no RUT has no other.
TEST(RutForms, StoredFormsOfAKey)
{
    const struct {
        const char* text;
        QStringList forms;
    } cases[] = {
        {"9.876.543-3", {"098765433", "98765433"}},
        {"12.345-5", {"000123455", "00123455", "0123455", "123455"}},
        {"1-9", {"000000019", "00000019", "0000019", "000019", "00019", "0019", "019", "19"}},
        {"12.345.678-5", {"123456785"}},
        {"R0000001", {"R0000001"}},
        {"   ", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vt::rutStoredForms(QString::fromLatin1(c.text)), c.forms) << c.text;
}

} // namespace

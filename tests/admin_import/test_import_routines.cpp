// The routines the administration data imports share: text clean-up, the catalogue look-ups, the
// taxpayer file's line check and product numbers, the RUT check, and the rows they add.

#include "admin/PasswordHash.h"
#include "admin_import/ImportRoutines.h"
#include "tests/books/QtPrinting.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

TEST(ImportRoutines, TextCleanUp)
{
    // Each pair is an input and the exact text expected from it. The replacements go beyond
    // dropping accents: a comma becomes a point, '+' becomes 'E', '±' becomes 'ñ', and "Ð·¾Ë"
    // comes out as "ÑuoO". 'Ñ' is kept.
    const std::pair<const char*, const char*> textos[] = {
        {"á Á Ú é", "a A e e"}, {"1,5 + x", "1.5 E x"}, {"PEÑA ±", "PEÑA ñ"}, {"Ð·¾Ë", "ÑuoO"}};
    for (const auto& [de, a] : textos)
        EXPECT_EQ(NormalizaTexto(QString::fromUtf8(de)), QString::fromUtf8(a)) << de;

    // Certain names are turned into one fixed spelling, so VIÑA and VINA both end as "VIÑA DEL
    // MAR", and CONCON and CON-CON both as "CON - CON". A name without such a rule loses its Ñ, as
    // "LA PEÑA" does. A null value gives an empty text.
    const std::pair<QVariant, const char*> comunas[] = {{QStringLiteral("VIÑA DEL MAR"), "VIÑA DEL MAR"},
                                                        {QStringLiteral("VINA DEL MAR"), "VIÑA DEL MAR"},
                                                        {QStringLiteral("CONCON"), "CON - CON"},
                                                        {QStringLiteral("CON-CON"), "CON - CON"},
                                                        {QStringLiteral("SANTIAGO"), "SANTIAGO CENTRO"},
                                                        {QStringLiteral("LA PEÑA"), "LA PENA"},
                                                        {QVariant(), ""},
                                                        {QStringLiteral("NUNOA"), "ÑUÑOA"}};
    for (const auto& [de, a] : comunas)
        EXPECT_EQ(NormalizaComuna(de), QString::fromUtf8(a)) << de.toString().toStdString();

    // The text is trimmed first, then cut: "Los Aro,mos 1234" keeps its first 8 characters, "Los
    // Aro,", and the comma ends as a point. Cutting before the trim would spend two of the 8
    // places on leading spaces.
    EXPECT_EQ(AjustaTexto(QStringLiteral("  Los Aro,mos 1234 "), 8), QStringLiteral("Los Aro."));
    // A width of 0 means no cut, not an empty result.
    EXPECT_EQ(AjustaTexto(QStringLiteral(" a,b "), 0), QStringLiteral("a.b"));
    EXPECT_EQ(TextoCampo(QVariant()), QString());
    EXPECT_EQ(TextoCampo(QStringLiteral(" x ")), QStringLiteral("x"));
    // Spaces, points, commas and the hyphen are all dropped, which leaves the check digit as the
    // last character, the form ValidaRutImportado is given further down.
    EXPECT_EQ(RutSinSimbolos(QStringLiteral(" 12.345,678-5 ")), QStringLiteral("123456785"));
    EXPECT_EQ(RutSinSimbolos(QStringLiteral("  ")), QString());
}

TEST(ImportRoutines, TaxpayerTypesAndProducts)
{
    struct Case {
        const char* rut;
        const char* tipo;
        const char* segundo;
        const char* esperado;
    };
    // The RUT number decides along with the letter: type A gives 7 at 49999999 and 2 from 50000000
    // on. When the first type is blank the second one is used, so "I" gives 7 and "O" gives 1.
    // With both blank a number below the limit still gives 7 and one at the limit gives 0. An
    // unknown letter, or a RUT that is empty or not a number, gives 0.
    const Case cases[] = {
        {"49999999-9", "A", "", "7"}, {"50000000-0", "A", "", "2"},  {"50.000.000-0", "E", "", "5"},
        {"50000000-0", "X", "", "0"}, {"50000000-0", " ", "I", "7"}, {"10000000-0", " ", "I", "7"},
        {"50000000-0", "", "", "0"},  {"49999999-9", "", "", "7"},   {"50000000-0", "", "O", "1"},
        {"", "A", "", "0"},           {"ABC", "A", "", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            BuscaTipoContrib(QString::fromLatin1(c.rut), QString::fromLatin1(c.tipo), QString::fromLatin1(c.segundo)),
            QString::fromLatin1(c.esperado))
            << c.rut << " " << c.tipo << "/" << c.segundo;

    // The accepted numbers map to the number plus 5, so 1 gives 6 and 5 gives 10, with spaces
    // around the digit ignored. 0 is the answer for a number past the range or a text that is no
    // number.
    const std::pair<const char*, int> productos[] = {{"1", 6}, {"3", 8}, {"5", 10}, {"6", 0}, {"x", 0}, {" 2 ", 7}};
    for (const auto& [numero, id] : productos)
        EXPECT_EQ(IdProducto(QString::fromLatin1(numero)), id) << numero;
}

TEST(ImportRoutines, LinesAndRuts)
{
    // The count includes the type itself, so linea("C", 22) is the type followed by 21 copies of
    // the filler.
    const auto linea = [](const char* tipo, int campos, const char* relleno = "1") {
        QStringList l{QString::fromLatin1(tipo)};
        for (int i = 1; i < campos; ++i)
            l << QString::fromLatin1(relleno);
        return l;
    };
    // A C line is accepted from 22 fields and an R line from 5. The filler "x" shows the
    // difference between them: it spoils a C line, whose contents are checked, but not an R line.
    // The type letter must be upper case.
    EXPECT_FALSE(ValidaLinea(linea("C", 21)));
    EXPECT_TRUE(ValidaLinea(linea("C", 22)));
    EXPECT_FALSE(ValidaLinea(linea("C", 22, "x")));
    EXPECT_FALSE(ValidaLinea(linea("c", 22)));
    EXPECT_FALSE(ValidaLinea(linea("R", 4)));
    EXPECT_TRUE(ValidaLinea(linea("R", 5, "x")));
    EXPECT_FALSE(ValidaLinea(linea("P", 1)));
    // The fields of a P line must be numbers; spaces around them do no harm.
    EXPECT_TRUE(ValidaLinea(QStringList{QStringLiteral("P"), QStringLiteral(" 1 "), QStringLiteral("3")}));
    EXPECT_FALSE(ValidaLinea(QStringList{QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("z")}));
    // An empty list has no type field, so the length has to be tested before the first element is
    // read.
    EXPECT_FALSE(ValidaLinea({}));

    struct Case {
        const char* rut;
        bool valido;
        const char* formateado;
    };
    // The last character is the modulo 11 check digit. For 12345678 the weighted sum is 138, which
    // leaves 6, and 11 - 6 = 5. An eight-character RUT is padded with a zero to "01.234.567-4". A
    // wrong check digit is refused but still formatted, while input with a bad shape, or all
    // zeros, gives an empty text.
    const Case ruts[] = {{"123456785", true, "12.345.678-5"},
                         {"12345674", true, "01.234.567-4"},
                         {"12345678K", false, "12.345.678-K"},
                         {"1234567890", false, ""},
                         {"000000000", false, ""},
                         {"5", false, ""},
                         {"0", false, ""},
                         {"", false, ""},
                         {"1234 5678", false, ""}};
    for (const Case& c : ruts) {
        // The output starts with a text of its own, so an empty expected value proves that the
        // function clears it on refusal.
        QString formateado = QStringLiteral("previo");
        EXPECT_EQ(ValidaRutImportado(QString::fromLatin1(c.rut), formateado), c.valido) << c.rut;
        EXPECT_EQ(formateado, QString::fromLatin1(c.formateado)) << c.rut;
    }
}

class ImportRows : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so rows added here do not reach
    // another test.
    AdminInstall install;
};

TEST_F(ImportRows, LookUpsAndInserts)
{
    install.exec(QStringLiteral("INSERT INTO ADM_COMUNA (ID_COMUNA, ID_REGION, COM_NOMBRE) VALUES (901, 5, 'Viña "
                                "del Mar'), (902, 13, 'Santiago Centro')"));
    install.exec(QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ID_ACTIV, ACT_CODIGO) VALUES (701, 'ab12')"));
    db::Database& db = install.db();
    // Starts at a value that no row holds, so the 5 below must have been written by the look-up.
    int16_t region = -1;
    // The search ignores case, outer spaces and the missing ñ. "Santiago" finds 'Santiago Centro'
    // through the same fixed spellings that NormalizaComuna gives.
    EXPECT_EQ(BuscaComuna(db, QStringLiteral(" vina del mar "), region), QStringLiteral("901"));
    EXPECT_EQ(region, 5);
    EXPECT_EQ(BuscaComuna(db, QStringLiteral("Santiago"), region), QStringLiteral("902"));
    EXPECT_EQ(region, 13);
    // A blank name must also reset the region, which still holds 13 from the call before.
    EXPECT_EQ(BuscaComuna(db, QStringLiteral("  "), region), QStringLiteral("0"));
    EXPECT_EQ(region, 0);
    EXPECT_EQ(BuscaComuna(db, QStringLiteral("Atlantis"), region), QStringLiteral("0"));
    EXPECT_EQ(BuscaActividad(db, QStringLiteral("AB12")), QStringLiteral("701"));
    EXPECT_EQ(BuscaActividad(db, QStringLiteral(" ")), QStringLiteral("0"));

    InsertaUsuario(db, QStringLiteral("nuevo"), QStringLiteral("Secreto1"));
    const QString clave =
        install.scalar(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO WHERE USR_LOGIN = 'nuevo'")).toString();
    EXPECT_NE(clave, QStringLiteral("Secreto1"));
    // The stored value is a hash, so it is checked with passwordMatches and not by comparing
    // texts.
    EXPECT_TRUE(vt::admin::passwordMatches(QStringLiteral("Secreto1"), clave));
    // Cat joins its arguments with nothing between them: type 1, the name "nuevo" and state 1 read
    // as "1nuevo1".
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT Cat(ID_TIPOUSR, USR_NOMBRE, USR_ESTADO) FROM ADM_USUARIO WHERE "
                                         "USR_LOGIN = 'nuevo'"))
                  .toString(),
              QStringLiteral("1nuevo1"));
    InsertaRepLegal(db, QStringLiteral("11.111.111-1"), QStringLiteral("Ana"), QStringLiteral("Soto"));
    InsertaRepContrib(db, 3, 4);
    InsertaUsuarioContrib(db, 5, 6);
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT Cat(REP_NOMBRE, REP_PATERNO, '|', REP_MATERNO, '|', REP_ESTADO) "
                                         "FROM ADM_REP_LEGAL WHERE REP_RUT = '11.111.111-1'"))
                  .toString(),
              QStringLiteral("AnaSoto||1"));
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT Count(*) FROM ADM_REP_CONTRIB WHERE ID_REP = 3 AND ID_CONTRIB = 4"))
                  .toInt(),
              1);
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT ADM_ID_USUARIO FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = 5 AND "
                                         "ID_CONTRIB = 6"))
                  .toInt(),
              0);
    // A failed insert is not reported and changes nothing.
    install.exec(QStringLiteral("DROP TABLE ADM_REP_CONTRIB"));
    // The table is gone, so this insert has to fail, and the test passes if the call returns. The
    // drop must stay below the count of ADM_REP_CONTRIB, which needs the table.
    InsertaRepContrib(db, 3, 4);
}

} // namespace
} // namespace vt::test

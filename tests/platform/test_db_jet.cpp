// Jet habits on SQLite: the SQL functions, letter case in comparisons and LIKE.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vt::db;

namespace {

// The fixture gives each test its own temporary directory and an empty database in it, so tables
// and rows made by one test are never seen by another. Tests of plain expressions go through eval,
// while tests that need rows build their tables on db directly.
class JetSqlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.filePath("jet.mdb");
        Error err;
        // The file has to exist before open is called on it. A fatal assertion in SetUp makes
        // GoogleTest skip the test body, so no test runs against a database that failed to open.
        ASSERT_TRUE(Database::createFile(path, err));
        ASSERT_TRUE(db.open(path, err));
    }

    // The expression is pasted into the statement as it stands, so its literals need their own SQL
    // quotes. Failure is reported through err, which callers check apart from the value, since
    // Null is also a valid result.
    QVariant eval(const QString& expr, Error& err) { return db.scalar("SELECT " + expr, {}, err); }

    // Members are destroyed in reverse order: db goes first, and only then is the directory
    // holding its file removed. Keep dir declared before db.
    QTemporaryDir dir;
    Database db;
};

TEST_F(JetSqlTest, FunctionsAsJetGivesThem)
{
    struct Case {
        const char* expr;
        QVariant expected; // null QVariant: Null
    };
    // Null and empty text are different results here: Nz(NULL) must give "", a value that is not
    // null, while Val(NULL) must give Null.
    const QVariant null;
    // Rounding differs by function: CInt takes halves to the even number (2.5 gives 2, 3.5 gives
    // 4), but Format(2.5, '0') gives 3. Int goes down and Fix goes toward zero, so -2.5 gives -3
    // and -2. DateSerial rolls over: month 13 is January of the next year, day 0 the last day of
    // the month before. In Format, mm after hh means minutes. A number is a day count with the
    // time as its fraction, so .75 is 18:00, and .9999999, under a hundredth of a second short of
    // midnight, carries into the next day.
    const Case cases[] = {
        {"IIf(1 = 1, 'a', 'b')", "a"},
        {"iif(NULL, 'a', 'b')", "b"},
        {"IIf(-1, 'a', 'b')", "a"},
        {"Nz(NULL, 5)", 5LL},
        {"Nz(NULL)", ""},
        {"Nz(3, 5)", 3LL},
        {"Val('12.5kg')", 12.5},
        {"Val(' 1 2 3')", 123.0},
        {"Val('abc')", 0.0},
        {"Val('-3.25E2')", -325.0},
        {"Val('&H1F')", 31.0},
        {"Val(NULL)", null},
        {"Mid('abcdef', 2, 3)", "bcd"},
        {"Mid('abcdef', 4)", "def"},
        {"Mid('abc', 10, 2)", ""},
        {"Mid(NULL, 1, 2)", null},
        {"Left('ñandú', 2)", "ña"},
        {"Right('abcdef', 2)", "ef"},
        {"Right('ab', 5)", "ab"},
        {"Right('ñandú', 3)", "ndú"},
        {"Mid('Ñuñoa 123', 2, 4)", "uñoa"},
        {"Mid('abcdef', 7)", ""},
        {"Len('Ñuñoa')", 5LL},
        {"Len('abc ')", 4LL},
        {"Trim('  Ñuñoa  ')", "Ñuñoa"},
        {"Cat('Ñu', 'ñoa', 7)", "Ñuñoa7"},
        {"Left(NULL, 1)", null},
        {"Len('ñandú')", 5LL},
        {"Len('')", 0LL},
        {"Len(NULL)", null},
        {"Trim('  a b  ')", "a b"},
        {"LTrim('  a ')", "a "},
        {"RTrim('  a ')", "  a"},
        {"Trim(NULL)", null},
        {"UCase('árbol ñ')", "ÁRBOL Ñ"},
        {"LCase('ÁRBOL')", "árbol"},
        {"Str(12)", " 12"},
        {"Str(-12)", "-12"},
        {"Str(0.5)", " .5"},
        {"LTrim(RTrim(Str(1234)))", "1234"},
        {"Str(NULL)", null},
        {"CStr(2.5)", "2.5"},
        {"CStr(3.0)", "3"},
        {"CStr(NULL)", null},
        {"CInt(2.5)", 2LL},
        {"CInt(3.5)", 4LL},
        {"CInt(-2.5)", -2LL},
        {"CInt('7.6')", 8LL},
        {"CLng(123456.5)", 123456LL},
        {"CDbl('1234.5')", 1234.5},
        {"CInt(NULL)", null},
        {"Int(-2.5)", -3.0},
        {"Fix(-2.5)", -2.0},
        {"Int(7)", 7LL},
        {"Abs(-3)", 3LL},
        {"Abs(NULL)", null},
        {"InStr('abcABC', 'C')", 3LL},
        {"InStr(4, 'abcABC', 'c')", 6LL},
        {"InStr('abc', 'x')", 0LL},
        {"InStr('abc', '')", 1LL},
        {"InStr(NULL, 'a')", null},
        {"Year('2021-05-31 10:00:00')", 2021LL},
        {"Month('2021-05-31')", 5LL},
        {"Day('2021-05-31 00:00:00')", 31LL},
        {"Year(NULL)", null},
        {"DateSerial(2021, 13, 1)", "2022-01-01 00:00:00"},
        {"DateSerial(2021, 3, 0)", "2021-02-28 00:00:00"},
        {"DateSerial(2021, 2, 1)", "2021-02-01 00:00:00"},
        {"Format(1234567.891, '#,##0')", "1,234,568"},
        {"Format(-1234, '#,##0;(#,##0)')", "(1,234)"},
        {"Format(0, '#,##0;(#,##0)')", "0"},
        {"Format(3.14159, '0.00')", "3.14"},
        {"Format(2.5, '0')", "3"},
        {"Format(7, '00')", "07"},
        {"Format(1234.5, '#,##0.00')", "1,234.50"},
        {"Format('2021-03-09 00:00:00', 'dd/mm/yyyy')", "09/03/2021"},
        {"Format('2021-03-09', 'yyyymm')", "202103"},
        {"Format(44264, 'dd/mm/yyyy')", "09/03/2021"},
        {"Format(1e300, 'dd/mm/yyyy')", "1E+300"}, // no date: shown as the number
        {"Format('2021-03-09T17:05:04', 'yyyy-mm-dd hh:mm:ss')", "2021-03-09 17:05:04"},
        {"Format('2021-03-09 17:05:04.250', 'hh:nn')", "17:05"},
        {"Format('09/03/2021 08:00:00', 'yyyymmdd hh')", "20210309 08"},
        {"Format(' 9/3/2021 ', 'dd-mm-yy')", "09-03-21"},
        {"Format(44264.75, 'dd/mm/yyyy hh:mm')", "09/03/2021 18:00"},
        {"Format(44264.9999999, 'dd/mm/yyyy hh:mm:ss')", "10/03/2021 00:00:00"},
        {"Format('2021-02-30', 'dd/mm/yyyy')", "2021-02-30"},                   // no such day: the text as it is
        {"Format('2021-03-09 25:00:00', 'dd/mm/yyyy')", "2021-03-09 25:00:00"}, // nor such hour
        {"Format(NULL, '0')", null},
        {"Cat('a', NULL, 1, 2.5)", "a12.5"},
        {"Cat(NULL)", ""},
        {"'a' || NULL", null},
    };
    for (const Case& c : cases) {
        Error err;
        const QVariant v = eval(c.expr, err);
        ASSERT_TRUE(err.ok()) << c.expr << ": " << err.text.toStdString();
        // Null is settled here and skips the checks below, which compare type and value.
        if (c.expected.isNull()) {
            EXPECT_TRUE(v.isNull()) << c.expr << " gave " << v.toString().toStdString();
            continue;
        }
        // The type is checked on its own because QVariant equality converts between number types,
        // so 3LL would equal 3.0. Int(7) must stay an integer, while Int(-2.5) must come back as a
        // double.
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.expr << " gave " << v.toString().toStdString();
        EXPECT_EQ(v, c.expected) << c.expr << " gave " << v.toString().toStdString();
    }
}

TEST_F(JetSqlTest, FunctionMisuseFailsTheStatement)
{
    // Numbers past what the arguments hold overflow instead of wrapping into some other value.
    const char* bad[] = {"CInt(40000)",
                         "CDbl('abc')",
                         "Mid('abc', 0)",
                         "Year('no es fecha')",
                         "Year(1e300)",
                         "DateSerial(1e18, 1, 1)",
                         "DateSerial(2021, 9223372036854775807, 1)",
                         "DateSerial(2021, 1, 40000)"};
    // Several of these sit just beyond accepted forms: Val('abc') gives 0 but CDbl('abc') fails,
    // and DateSerial rolls a day over but refuses 40000. Mid counts from 1, so a start of 0 is an
    // error, whereas a start past the end gives empty text.
    for (const char* expr : bad) {
        Error err;
        eval(expr, err);
        EXPECT_NE(err.number, 0) << expr;
    }
}

TEST_F(JetSqlTest, TextComparesWithoutLetterCaseAccentedLettersIncluded)
{
    Error err;
    ASSERT_TRUE(db.execute("CREATE TABLE P (sNombre TEXT(40))", err));
    // ÁLVAREZ and álvarez differ only in case, and Alvarez differs from both by its accent. The
    // counts below and the duplicate key depend on exactly these eight names.
    const QStringList names = {"Zúñiga", "ÁLVAREZ", "álvarez", "Alvarez", "Ñuñoa", "Nuñez", "avila", "ÉRIKA"};
    for (const QString& n : names)
        ASSERT_TRUE(db.execute("INSERT INTO P VALUES (?)", {n}, err));

    // The condition becomes part of the SQL text, while the values are bound to its question
    // marks.
    auto count = [&](const QString& where, const QVariantList& params) {
        return db.scalar("SELECT count(*) FROM P WHERE " + where, params, err).toLongLong();
    };
    EXPECT_EQ(count("sNombre = ?", {"álvarez"}), 2); // ÁLVAREZ and álvarez, not Alvarez
    EXPECT_EQ(count("sNombre = ?", {"ALVAREZ"}), 1);
    EXPECT_EQ(count("sNombre = ?", {"érika"}), 1);
    EXPECT_EQ(count("sNombre LIKE ?", {"Á*"}), 2);    // Jet wildcard
    EXPECT_EQ(count("sNombre LIKE ?", {"%ÑUÑ%"}), 1); // ANSI wildcard, accents and case
    // The question mark stands for exactly one character, accented or not, so all three spellings
    // of Alvarez match.
    EXPECT_EQ(count("sNombre LIKE ?", {"?lvarez"}), 3);
    EXPECT_EQ(count("sNombre LIKE ?", {"[a-b]*"}), 2); // Alvarez, avila (Á is not in a-b)
    // The negated set also ignores case: it drops ÁLVAREZ, álvarez, Alvarez and avila, leaving
    // Zúñiga, Ñuñoa, Nuñez and ÉRIKA.
    EXPECT_EQ(count("sNombre LIKE ?", {"[!ÁA]*"}), 4);
    EXPECT_EQ(count("sNombre LIKE ?", {"%"}), 8);
    EXPECT_EQ(count("UCase(sNombre) = ?", {"ÉRIKA"}), 1);
    ASSERT_TRUE(db.execute("CREATE UNIQUE INDEX ixN ON P (sNombre)", err) == false);
    EXPECT_EQ(err.number, jet::DuplicateKey); // ÁLVAREZ and álvarez are the same key

    // Ordering keeps accented letters beside their plain letters.
    Recordset rs = db.openRecordset("SELECT sNombre FROM P ORDER BY sNombre", err);
    QStringList ordered;
    while (!rs.eof()) {
        ordered << rs.value(0).toString();
        rs.moveNext();
    }
    // Plain code point order would put Á, É and Ñ after Z, so ÁLVAREZ could not come before
    // Zúñiga, nor ÉRIKA before Nuñez.
    EXPECT_EQ(ordered.first().toLower().left(1), "a");
    EXPECT_EQ(ordered.last(), "Zúñiga");
    EXPECT_LT(ordered.indexOf("ÉRIKA"), ordered.indexOf("Nuñez"));
}

TEST_F(JetSqlTest, JetSpellingsOfStatementsRun)
{
    Error err;
    ASSERT_TRUE(db.execute("CREATE TABLE mPersonas (sRut TEXT(9), bCliente YESNO)", err));
    for (const char* rut : {"R0000007", "R0000012", "076543210"})
        ASSERT_TRUE(db.execute("INSERT INTO mPersonas VALUES (?, True)", {rut}, err));
    // Max compares text here, which agrees with number order only because the digits are
    // zero-padded to equal length. The LIKE filter matters: without it 076543210 would contribute
    // 6543210 and win over 0000012.
    EXPECT_EQ(db.scalar("Select Max(right(sRut,7)) as cRut from mpersonas where sRut like 'R*'", {}, err).toString(),
              "0000012");
    EXPECT_EQ(
        db.scalar("SELECT count(*) FROM mPersonas WHERE Left(sRut, 1) = 'R' AND bCliente = True", {}, err).toLongLong(),
        2);
    // A computed text carries no collation: COLLATE NOCASE makes the comparison Jet's.
    EXPECT_EQ(
        db.scalar("SELECT count(*) FROM mPersonas WHERE Left(sRut, 1) = 'r' COLLATE NOCASE", {}, err).toLongLong(), 2);
    ASSERT_TRUE(db.execute("DELETE * FROM mPersonas WHERE sRut = ?", {"R0000007"}, err)) << err.text.toStdString();
    // The first DELETE took R0000007, so this one removes R0000012 and leaves only 076543210, the
    // single row counted next.
    ASSERT_TRUE(db.execute("DELETE mPersonas.* FROM mPersonas WHERE Left(sRut, 1) = 'R'", err))
        << err.text.toStdString();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM mPersonas", {}, err).toLongLong(), 1);
    // Words inside texts are left alone.
    ASSERT_TRUE(db.execute("INSERT INTO mPersonas VALUES ('True', False)", err));
    // The stored text 'True' is found by 'TRUE' because the column compares without case, and the
    // False written above matches 0.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM mPersonas WHERE sRut = 'TRUE' AND bCliente = 0", {}, err).toLongLong(),
              1);
}

TEST_F(JetSqlTest, DigitWildcardAndEscape)
{
    Error err;
    // Each # takes exactly one digit, so the pattern needs R and seven digits; the X in the next
    // case fails the first of them.
    EXPECT_EQ(eval("'R1234567' LIKE 'R#######'", err).toLongLong(), 1);
    EXPECT_EQ(eval("'RX234567' LIKE 'R#######'", err).toLongLong(), 0);
    EXPECT_EQ(eval("'50%' LIKE '50!%' ESCAPE '!'", err).toLongLong(), 1);
    // The escaped percent sign is a literal character. As a wildcard it would have let 500 match.
    EXPECT_EQ(eval("'500' LIKE '50!%' ESCAPE '!'", err).toLongLong(), 0);
    // Null must be tested as Null, because toLongLong would turn it into 0 and make it look like a
    // plain mismatch.
    EXPECT_TRUE(eval("NULL LIKE 'a'", err).isNull());
}

} // namespace

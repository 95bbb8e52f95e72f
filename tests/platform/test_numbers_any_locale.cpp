// What a workbook holds and what the SQL functions answer do not depend on the C library's locale of
// the process: the same under "C" and under the users' es_CL.UTF-8, whose decimal symbol is a comma.

#include "platform/db/Database.h"
#include "platform/xlsx/Xlsx.h"
#include "tests/support/CLibraryLocale.h"

#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using vt::test::kChileanLocale;
using vt::test::ScopedCLibraryLocale;

// Fails the test when the system lacks the locale or it writes no decimal comma: then the test
// would prove nothing.
#define REQUIRE_CHILEAN_LOCALE()                                                                                       \
    do {                                                                                                               \
        ScopedCLibraryLocale probe(kChileanLocale);                                                                    \
        ASSERT_TRUE(probe.ok()) << kChileanLocale << " is missing: scripts/install-deps makes it";                     \
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");                                                           \
    } while (false)

// Writes the same small workbook at `path` and returns the file's bytes. A file that can't be
// opened gives an empty array, which the caller has to rule out before comparing.
QByteArray workbookBytes(const QString& path)
{
    vt::xlsx::Workbook book(path);
    // The creation time is fixed because the two workbooks are written at different moments and
    // must still match byte for byte.
    book.setCreated(QDateTime(QDate(2018, 3, 31), QTime(12, 0), Qt::UTC));
    EXPECT_TRUE(book.addSheet(QStringLiteral("Libro")));
    // The numbers and the column width all have decimals, so a decimal comma taken from the locale
    // would change the file.
    book.writeNumber(0, 0, 10.75);
    book.writeNumber(0, 1, 0.7, QStringLiteral("0.00"));
    book.writeNumber(0, 2, -1234567.125, QStringLiteral("#,##0.000"));
    book.setColumnWidth(0, 2, 10.7109375);
    QString error;
    EXPECT_TRUE(book.close(error)) << error.toStdString();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(NumbersAnyLocale, AWorkbookHoldsTheSameBytes)
{
    REQUIRE_CHILEAN_LOCALE();
    QTemporaryDir dir;
    QByteArray enC, enChile;
    {
        ScopedCLibraryLocale c("C");
        enC = workbookBytes(dir.filePath(QStringLiteral("c.xlsx")));
    }
    {
        ScopedCLibraryLocale chile(kChileanLocale);
        enChile = workbookBytes(dir.filePath(QStringLiteral("chile.xlsx")));
        // The caller's locale is given back once the workbook is written.
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // Two failed reads would give two empty arrays, which compare equal, so emptiness is ruled out
    // first.
    ASSERT_FALSE(enC.isEmpty());
    EXPECT_TRUE(enC == enChile) << "the workbook written under " << kChileanLocale << " differs";
}

TEST(NumbersAnyLocale, TheSqlFunctionsAnswerAlike)
{
    REQUIRE_CHILEAN_LOCALE();
    QTemporaryDir dir;
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(vt::db::Database::createFile(dir.filePath(QStringLiteral("n.mdb")), err));
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("n.mdb")), err));
    struct Case {
        const char* expr;
        QVariant expected;
    };
    // The expected value's C++ type counts as well: 8LL asks for an integer, 43.0 for a double,
    // "0.7" for text. Some cases sit on an edge: 1e400 overflows to infinity, -1e-400 underflows
    // to negative zero, and 0.125, exact in binary, rounds away from zero to 0.13. In the round
    // trip, 10.75 must come back whole to give 43; losing the decimals would give 40.
    const Case cases[] = {
        {"Val('0.7')", 0.7},
        {"Val(' 3.25 kg')", 3.25},
        {"Val('-1.5E3')", -1500.0},
        {"Val('+.25')", 0.25},
        {"Val('1e400')", HUGE_VAL},
        {"Val('-1e-400')", -0.0},
        {"Val(CStr(10.75)) * 4", 43.0},
        {"CStr(0.7)", "0.7"},
        {"CStr(1234567.125)", "1234567.125"},
        {"CStr(0.00001)", "1E-05"},
        {"CStr(1.5e20)", "1.5E+20"},
        {"Str(2.5)", " 2.5"},
        {"Str(-0.25)", "-.25"},
        {"Cat('a', 2.5)", "a2.5"},
        {"CDbl('1234.5')", 1234.5},
        {"CInt('7.6')", 8LL},
        {"Format(1234.5, '#,##0.00')", "1,234.50"},
        {"Format(0.125, '0.00')", "0.13"},
        {"Format(-1234567.891, '#,##0;(#,##0)')", "(1,234,568)"},
        {"Format(2.5, '0.0#')", "2.5"},
    };
    for (const char* locale : {"C", kChileanLocale}) {
        // Lives for one turn of the loop, so each locale is undone before the next is set.
        ScopedCLibraryLocale under(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.expr) + " under " + locale);
            // A SELECT without a table evaluates the bare expression, so the new database needs no
            // data.
            const QVariant v = db.scalar(QStringLiteral("SELECT ") + QLatin1String(c.expr), {}, err);
            ASSERT_TRUE(err.ok()) << err.text.toStdString();
            // QVariant compares numbers of different types by value, so an 8.0 would pass for 8LL
            // without this check.
            EXPECT_EQ(v.typeId(), c.expected.typeId()) << v.toString().toStdString();
            EXPECT_EQ(v, c.expected) << v.toString().toStdString();
            if (c.expected.typeId() == QMetaType::Double) {
                // -0.0 == 0.0 holds, so only the sign bit tells that Val('-1e-400') kept its sign.
                EXPECT_EQ(std::signbit(v.toDouble()), std::signbit(c.expected.toDouble()));
            }
        }
    }
}

} // namespace

// The reader of the book-totals file: the period gates of the slot table, what a value becomes
// in its slot, and the files that must not count as read.
#include "form29/feed/BookTotalsReader.h"
#include "session/FeedState.h"
#include "tests/form29/feed/FeedFixture.h"

#include <QDir>

namespace {

// The reader takes no arguments: a test puts a totals file in place for the working period, calls
// LeeIniTotalesLibros, and checks gValoresIni by slot and the flag gValoresIniCargados.
class BookTotalsReader : public vt::test::FeedFixture {
protected:
    void writeIni(const QString& name, const QByteArray& body) { writeBytes(totalsFile(name), body); }
};

TEST_F(BookTotalsReader, PeriodGatesOfTheSlotTable)
{
    struct Case {
        int year, month, slot;
        const char* section;
        const char* key;
        bool read;
    };
    // Paired rows straddle the month a slot starts to be read: slot 281 is skipped in February
    // 2015 and read in March. The last row reads slots 1 and 301 in that same February, so the
    // gate belongs to the slot, not to the file.
    const Case cases[] = {
        {2015, 2, 281, "Ventas", "ndDocVcpmeCP", false},    {2015, 3, 281, "Ventas", "ndDocVcpmeCP", true},
        {2014, 9, 280, "Remuneraciones", "ndc751", false},  {2014, 10, 280, "Remuneraciones", "ndc751", true},
        {2015, 12, 295, "Compras", "ndc765", false},        {2016, 1, 295, "Compras", "ndc765", true},
        {2015, 12, 296, "Compras", "ndc766", false},        {2016, 1, 296, "Compras", "ndc766", true},
        {2015, 12, 297, "Ventas", "ndcCanINMUEBLE", false}, {2016, 1, 297, "Ventas", "ndcCanINMUEBLE", true},
        {2015, 12, 298, "Ventas", "ndcMonINMUEBLE", false}, {2016, 1, 298, "Ventas", "ndcMonINMUEBLE", true},
        {2015, 12, 299, "Ventas", "ndcImpINMUEBLE", false}, {2016, 1, 299, "Ventas", "ndcImpINMUEBLE", true},
        {2015, 2, 1, "Ventas", "ndDocExpCP", true},         {2015, 2, 301, "Retenciones", "nd155", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month << " slot " << c.slot);
        setWorkingPeriod(c.year, c.month);
        // The month is padded to two digits and precedes the year: February 2015 gives
        // QV022015.INI.
        const QString name = QStringLiteral("QV%1%2.INI").arg(c.month, 2, 10, QLatin1Char('0')).arg(c.year);
        writeIni(name, QByteArray("[") + c.section + "]\r\n" + c.key + "=1234\r\n");
        LeeIniTotalesLibros();
        EXPECT_TRUE(gValoresIniCargados);
        // The key is in the file with 1234 either way, so a 0 here comes from the gate and not
        // from a missing key.
        EXPECT_EQ(gValoresIni[c.slot], c.read ? "1234" : "0");
    }
}

TEST_F(BookTotalsReader, ValuesAndMissingKeys)
{
    const QByteArray sixty(60, '7');
    writeIni(QStringLiteral("QV032021.INI"), "[Ventas]\r\nndDocExpCP=" + sixty
                                                 + "\r\nndDocExpSP=\r\nndImpCarne=5\r\n[Compras]\r\nndImpCarne=9\r\n"
                                                   "ndc511=-190\r\n");
    LeeIniTotalesLibros();
    ASSERT_TRUE(gValoresIniCargados);
    // A long value is cut to 49 characters, here from 60, and the read still succeeds.
    EXPECT_EQ(gValoresIni[1], QString(49, QLatin1Char('7')));
    // A key with nothing after the equals sign gives an empty string, while a missing key gives 0.
    EXPECT_EQ(gValoresIni[2], "");
    EXPECT_EQ(gValoresIni[3], "0"); // missing key
    // ndImpCarne stands in two sections and fills two slots, so the lookup needs section and key
    // together.
    EXPECT_EQ(gValoresIni[135], "5");
    EXPECT_EQ(gValoresIni[185], "9");
    EXPECT_EQ(gValoresIni[140], "-190");
    EXPECT_EQ(gValoresIni[189], "0"); // missing section
    EXPECT_EQ(gValoresIni[85], "0");  // no key
}

TEST_F(BookTotalsReader, OnlyAReadableFileCountsAsRead)
{
    struct Case {
        const char* what;
        bool folder, unreadable;
    };
    for (const Case c : {Case{"no file", false, false}, Case{"folder", true, false}, Case{"unreadable", false, true}}) {
        SCOPED_TRACE(c.what);
        // The case before may have left a folder under this name, which QFile::remove does not
        // delete, hence both removals.
        QFile::remove(totalsFile());
        QDir(totalsFile()).removeRecursively();
        install.messages().clear();
        if (c.folder)
            QDir().mkpath(totalsFile());
        if (c.unreadable) {
            writeIni(QStringLiteral("QV032021.INI"), "[Ventas]\r\nndDocExpCP=4\r\n");
            QFile::setPermissions(totalsFile(), QFileDevice::Permissions());
            // An account such as root can open the file despite its empty permissions. The skip
            // ends the whole test, so this case comes last.
            if (QFile f(totalsFile()); f.open(QIODevice::ReadOnly))
                GTEST_SKIP() << "running with rights that read any file";
        }
        // Stale contents and a set flag prove that a failed read resets both.
        gValoresIni[1] = QStringLiteral("stale");
        gValoresIniCargados = true;
        LeeIniTotalesLibros();
        EXPECT_FALSE(gValoresIniCargados);
        EXPECT_EQ(gValoresIni[1], "0");
        // A missing file or a folder is passed over silently; only the unreadable file shows a
        // message.
        EXPECT_EQ(boxes().size(), c.unreadable ? 1 : 0);
        QFile::setPermissions(totalsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

} // namespace

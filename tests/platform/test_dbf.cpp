// The DBF engine on real dBASE III files: fields round trip, refused values, whole-record writes, leftovers
// of a killed run and exclusive use across processes.

#include "platform/dbf/Dbf.h"
#include "tests/support/TableHeldByAnotherProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vt::dbf;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE can only be used in a function without a result. Existing
// content is replaced.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Runs fn in a forked child with an engine of its own; its result comes back as the exit code.
int inOtherProcess(const std::function<int(Engine&)>& fn)
{
    // A real second process is needed because locks may behave differently between two processes
    // than between two engines inside one.
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 99;
        {
            // The inner block destroys the engine before _exit, which runs no destructors. _exit
            // is used so that the child does not run the exit handlers or flush the output buffers
            // it inherited from the test program.
            Engine e;
            e.setErrorHook(true);
            code = fn(e);
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only the low eight bits of an exit code reach the parent, so results must stay between 0 and
    // 255. A child killed by a signal gives -1, which matches none of the values the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether another process can open the table in the mode: 1 yes, 0 no.
int otherProcessCanOpen(const QString& path, int16_t mode)
{
    // use() returns a handle of 1 or more on success. The child's engine ends with the child, so
    // the probe leaves nothing open behind it.
    return inOtherProcess([&](Engine& e) { return e.use(path, "OTRO", mode) >= 1 ? 1 : 0; });
}

// The engine e is declared after dir and so destroyed before it. TearDown closes its tables even
// when a test stops at a failed ASSERT.
class DbfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        e.setErrorHook(true);
    }
    void TearDown() override { e.closeAll(); }
    QString path(const QString& name) const { return dir.filePath(name); }

    // PROPUSUA-like user table: USUARIO C8, F29 C1, P01 C1.
    QString makeUsers(const QStringList& logins)
    {
        // The table is filled by an engine of its own and closed before the index is built, so the
        // index covers all logins and nothing holds the file when the path is returned. Each test
        // then opens it in the mode it needs.
        const QString t = path("PROPUSUA.dbf");
        // A record takes 11 bytes: one for the deletion mark and 8 + 1 + 1 for the fields. The
        // pack test relies on this size.
        EXPECT_EQ(Engine::createTable(t, {{"USUARIO", 'C', 8, 0}, {"F29", 'C', 1, 0}, {"P01", 'C', 1, 0}}), Status::Ok);
        Engine w;
        EXPECT_GE(w.use(t, "W", kModeExclusive), 1);
        for (const QString& l : logins) {
            // appendBlank makes the new record the current one, so the put that follows fills that
            // record.
            w.appendBlank();
            w.put("USUARIO", l);
        }
        w.closeAll();
        EXPECT_EQ(Engine::createIndex(t, path("PROPU_01.idx"), "USUARIO"), Status::Ok);
        return t;
    }

    // Collects the logins in the current order, that of the index if one is in control, leaving
    // out deleted records when they are hidden. It selects the area and leaves it at end of file,
    // so callers must position again before they read a field.
    QStringList walk(int16_t handle)
    {
        QStringList seen;
        e.select(handle);
        for (e.goTop(); !e.eof(); e.skip())
            seen << e.getString("USUARIO").trimmed();
        return seen;
    }

    QTemporaryDir dir;
    Engine e;
};

TEST_F(DbfTest, FieldsRoundTripThroughARealDbaseIIIFile)
{
    const QString t = path("CLIENTES.dbf");
    // Comuna is given in mixed case on purpose. The bytes checked below hold it in capitals.
    ASSERT_EQ(Engine::createTable(t, {{"Comuna", 'C', 10, 0},
                                      {"MONTO", 'N', 10, 2},
                                      {"ACTIVO", 'L', 1, 0},
                                      {"FECHA", 'D', 8, 0},
                                      {"CANT", 'N', 5, 0}}),
              Status::Ok);
    // Creating a table over an existing file is refused, and the file keeps its five fields for
    // the rest of the test.
    EXPECT_EQ(Engine::createTable(t, {{"X", 'C', 1, 0}}), Status::Exists);

    ASSERT_GE(e.use(t, "CLIENTESA", kModeExclusive), 1);
    EXPECT_TRUE(e.eof());
    // An empty table has no current record, so there is nothing to put a value into until
    // appendBlank.
    EXPECT_EQ(e.put("COMUNA", "x"), Status::NoRecord);
    ASSERT_EQ(e.appendBlank(), Status::Ok);
    EXPECT_EQ(e.put("comuna", QString::fromUtf8("Ñuñoa")), Status::Ok); // names without regard to case
    // Two decimals are kept and the value is rounded, so 1234.57 is what gets stored.
    EXPECT_EQ(e.put("MONTO", 1234.567), Status::Ok);
    EXPECT_EQ(e.put("ACTIVO", true), Status::Ok);
    EXPECT_EQ(e.put("FECHA", QDate(2021, 3, 31)), Status::Ok);
    EXPECT_EQ(e.put("CANT", -42), Status::Ok);
    ASSERT_EQ(e.appendBlank(), Status::Ok);
    EXPECT_EQ(e.put("COMUNA", QString::fromUtf8("José María Caro")), Status::Ok); // cut to the width
    // A numeric field also takes text, and blanks around the number do not matter. FECHA and CANT
    // are left alone in this record to show how blank fields read.
    EXPECT_EQ(e.put("MONTO", QString("  7.5 ")), Status::Ok);
    EXPECT_EQ(e.put("ACTIVO", QString("F")), Status::Ok);
    EXPECT_EQ(e.close(), Status::Ok);

    // The bytes on disk are dBASE III: version, count, descriptors, Windows-1252 text, end mark.
    const QByteArray raw = readAll(t);
    ASSERT_GT(raw.size(), 32);
    EXPECT_EQ(raw.at(0), '\x03');
    // Byte 4 is the lowest byte of the record count, enough for a table this small.
    EXPECT_EQ(raw.at(4), 2);
    EXPECT_EQ(raw.mid(32, 6), QByteArray("COMUNA"));
    EXPECT_EQ(raw.at(32 + 11), 'C');
    // The header is 32 bytes and each of the five field descriptors another 32, so the mark that
    // ends the descriptors is at 32 + 160 = 192.
    EXPECT_EQ(raw.at(32 + 5 * 32), '\x0D');
    EXPECT_EQ(raw.back(), '\x1A');
    // One whole record: a blank as deletion mark, the name padded to 10, the number right-aligned
    // in 10, then T, the date and the number in 5. The eight blanks in the middle are five of
    // padding after the name and three before 1234.57.
    EXPECT_TRUE(raw.contains(QByteArray(" \xD1u\xF1oa        1234.57T20210331  -42")));

    Engine other; // a fresh reader, as another program would be
    ASSERT_GE(other.use(t, "R", kModeShared), 1);
    EXPECT_EQ(other.recCount(), 2);
    EXPECT_EQ(other.getString("COMUNA"), QString::fromUtf8("Ñuñoa     "));
    EXPECT_EQ(other.getString("MONTO"), "   1234.57");
    EXPECT_DOUBLE_EQ(other.getDouble("MONTO"), 1234.57);
    // The decimals are cut off and not rounded, as rounding would give 1235.
    EXPECT_EQ(other.getInteger("MONTO"), 1234);
    EXPECT_EQ(other.getInteger("CANT"), -42);
    EXPECT_TRUE(other.getLogical("ACTIVO"));
    EXPECT_EQ(other.getDate("FECHA"), QDate(2021, 3, 31));
    other.skip();
    EXPECT_EQ(other.getString("COMUNA"), QString::fromUtf8("José María"));
    EXPECT_DOUBLE_EQ(other.getDouble("MONTO"), 7.5);
    EXPECT_FALSE(other.getLogical("ACTIVO"));
    // A blank date is an invalid QDate, while its text is eight blanks. A blank number reads as 0.
    EXPECT_FALSE(other.getDate("FECHA").isValid());
    EXPECT_EQ(other.getString("FECHA"), "        ");
    EXPECT_EQ(other.getDouble("CANT"), 0);
    other.skip();
    EXPECT_TRUE(other.eof());
    EXPECT_EQ(other.getString("COMUNA"), QString(10, ' ')); // blank at end of file
    // At end of file the record number is one past the count, here 2 + 1.
    EXPECT_EQ(other.recNo(), 3);
    // An unknown field gives an empty string. Only lastStatus tells it apart from a field that
    // could be read.
    EXPECT_EQ(other.getString("NOEXISTE"), QString());
    EXPECT_EQ(other.lastStatus(), Status::NoField);
}

TEST_F(DbfTest, RefusedValuesLeaveTheFieldAsItWas)
{
    const QString t = path("T.dbf");
    // N is five characters wide with two decimals, so it holds values from -9.99 to 99.99.
    ASSERT_EQ(Engine::createTable(t, {{"N", 'N', 5, 2}, {"L", 'L', 1, 0}, {"D", 'D', 8, 0}, {"C", 'C', 3, 0}}),
              Status::Ok);
    ASSERT_GE(e.use(t, "T", kModeExclusive), 1);
    ASSERT_EQ(e.appendBlank(), Status::Ok);
    ASSERT_EQ(e.put("N", 1.5), Status::Ok);
    ASSERT_EQ(e.put("L", true), Status::Ok);
    ASSERT_EQ(e.put("D", "20200229"), Status::Ok);

    struct Case {
        const char* field;
        QVariant value;
        Status expected;
    };
    // The refusals have different reasons: a text that is no number, no logical value or no
    // calendar day, a plain number for a date, and an unknown field. -10.0 is too wide because its
    // sign takes a place, "-10.00" being six characters.
    const Case cases[] = {
        {"N", 100.0, Status::TooWide}, // "100.00" is six characters
        {"N", -10.0, Status::TooWide},
        {"N", QString("doce"), Status::BadValue},
        {"L", QString("quizá"), Status::BadValue},
        {"D", QString("20210230"), Status::BadValue},
        {"D", 5, Status::BadValue},
        {"NADA", 1, Status::NoField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(e.put(c.field, c.value), c.expected);
    }
    // After all the refusals the three fields still hold the values put before the loop.
    EXPECT_EQ(e.getString("N"), " 1.50");
    EXPECT_TRUE(e.getLogical("L"));
    EXPECT_EQ(e.getDate("D"), QDate(2020, 2, 29));

    // Rounded to two decimals this is zero, and the sign goes with the digits that were cut.
    EXPECT_EQ(e.put("N", -0.001), Status::Ok);
    EXPECT_EQ(e.getString("N"), " 0.00"); // no negative zero
    // A null value blanks the field, which is not the same as storing 0.
    EXPECT_EQ(e.put("N", QVariant()), Status::Ok);
    EXPECT_EQ(e.getString("N"), "     ");
    // Characters that Windows-1252 lacks become one question mark each, and the rest of the field
    // is padded.
    EXPECT_EQ(e.put("C", QString::fromUtf8("日本")), Status::Ok);
    EXPECT_EQ(e.getString("C"), "?? ");
}

TEST_F(DbfTest, SeveralFieldsGoInOneWholeRecordOrNotAtAll)
{
    const QString t = path("T.dbf");
    ASSERT_EQ(Engine::createTable(t, {{"ANIO", 'C', 4, 0}, {"MES", 'C', 2, 0}, {"V", 'N', 5, 0}}), Status::Ok);
    ASSERT_GE(e.use(t, "T", kModeExclusive), 1);
    ASSERT_EQ(e.appendRecord({{"ANIO", "2021"}, {"MES", "10"}}), Status::Ok);
    EXPECT_EQ(e.recCount(), 1);
    EXPECT_EQ(e.getString("MES"), "10");
    // One refused value: no field of the record changes, and a refused append adds nothing.
    EXPECT_EQ(e.putFields({{"V", 12}, {"MES", "11"}, {"NADA", 1}}), Status::NoField);
    // The number becomes the text "123456" and is cut to the two characters of MES. That is why
    // "12" is read back below.
    EXPECT_EQ(e.putFields({{"V", 12}, {"MES", 123456}}), Status::Ok); // C takes any text, cut
    // ANIO would accept 1999, but 123456 needs six digits in a field of five. ANIO must therefore
    // still be 2021 at the end.
    EXPECT_EQ(e.putFields({{"ANIO", "1999"}, {"V", 123456}}), Status::TooWide);
    EXPECT_EQ(e.appendRecord({{"ANIO", "2022"}, {"V", "x"}}), Status::BadValue);
    e.closeAll();
    // The results are read by a new engine after the close, so they come from the file and not
    // from what the first engine remembers.
    Engine r;
    ASSERT_GE(r.use(t, "R", kModeShared), 1);
    EXPECT_EQ(r.recCount(), 1);
    EXPECT_EQ(r.getString("ANIO"), "2021");
    EXPECT_EQ(r.getString("MES"), "12");
    EXPECT_EQ(r.getDouble("V"), 12);
}

TEST_F(DbfTest, AnOpeningRemovesTheTemporaryFilesAKilledRunLeft)
{
    const QString t = makeUsers({"ANA", "LUIS"});
    // Names made of the table's or the index's own file name and a further suffix. Nothing holds
    // these two files.
    const QStringList leftovers = {"PROPUSUA.dbf.packA1b2C3", "PROPU_01.idx.Zz9Yy8"};
    for (const QString& f : leftovers)
        writeAll(path(f), "a half-written copy");
    // A file still held by its writer (a live pack elsewhere) stays.
    const QString live = path("PROPU_01.idx.LIVE01");
    writeAll(live, "being written");
    // Opened for writing as well, because a write lock needs a descriptor that can write.
    const int fd = ::open(QFile::encodeName(live).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // The braces set every member to zero. That matters for l_pid, which must be 0 for the F_OFD_
    // commands.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // The locked byte lies far beyond the 13 bytes of the file. A lock may cover bytes that do not
    // exist, so the content is not touched.
    fl.l_start = 0x7FFFFFF2;
    fl.l_len = 1;
    // This kind of lock belongs to the open file description and not to the process. It therefore
    // stands against the engine in this same process, where an ordinary fcntl lock would not.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);

    ASSERT_GE(e.use(t, "U", kModeShared), 1);
    ASSERT_GE(e.indexOpen(path("PROPU_01.idx")), 1);
    for (const QString& f : leftovers)
        EXPECT_FALSE(QFile::exists(path(f))) << f.toStdString();
    EXPECT_TRUE(QFile::exists(live));
    ::close(fd);
    EXPECT_EQ(walk(e.current()), (QStringList{"ANA", "LUIS"}));
    // Its writer gone, the next opening removes it too; what the engine itself writes under a
    // temporary name leaves nothing beside the table.
    e.closeAll();
    // Exclusive this time, because pack needs it. The live file's lock went with its descriptor,
    // so this opening may remove that file too.
    ASSERT_GE(e.use(t, "U", kModeExclusive), 1);
    ASSERT_GE(e.indexOpen(path("PROPU_01.idx")), 1);
    // Opening the index made ANA the current record, so pack has a deleted record to drop and
    // rewrites the files.
    e.deleteRecord();
    ASSERT_EQ(e.pack(), Status::Ok);
    e.closeAll();
    // The listing includes hidden files, so a temporary file whose name starts with a dot would be
    // noticed too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"PROPUSUA.dbf", "PROPU_01.idx"}));
}

TEST_F(DbfTest, ExclusiveUseHoldsAgainstAnotherProcess)
{
    const QString t = makeUsers({"ANA"});
    struct Case {
        int16_t mine, theirs;
        int expected;
    };
    // Only shared with shared goes together. An exclusive opening on either side shuts the other
    // one out.
    const Case cases[] = {
        {kModeExclusive, kModeShared, 0},
        {kModeExclusive, kModeExclusive, 0},
        {kModeShared, kModeExclusive, 0},
        {kModeShared, kModeShared, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mine << "/" << c.theirs);
        const int16_t h = e.use(t, "PROPUSUAA", c.mine);
        ASSERT_GE(h, 1);
        EXPECT_EQ(otherProcessCanOpen(t, c.theirs), c.expected);
        ASSERT_EQ(e.close(), Status::Ok);
        EXPECT_EQ(otherProcessCanOpen(t, kModeExclusive), 1); // free again after the close
    }

    {
        // Now the other process is the holder and this engine the one refused. No area was open
        // before, so current() must still be 0 after the failed openings.
        vt::test::TableHeldByAnotherProcess held(t, kModeExclusive);
        ASSERT_TRUE(held.held());
        EXPECT_LT(e.use(t, "PROPUSUAA", kModeShared), 1);
        EXPECT_EQ(e.lastStatus(), Status::Locked);
        EXPECT_LT(e.use(t, "PROPUSUAA", kModeExclusive), 1);
        EXPECT_EQ(e.current(), 0);
        held.release();
        EXPECT_GE(e.use(t, "PROPUSUAA", kModeExclusive), 1);
        // Gives up the exclusive hold, so that the other process in the next block can get its
        // shared one.
        e.closeAll();
    }
    {
        vt::test::TableHeldByAnotherProcess held(t, kModeShared);
        ASSERT_TRUE(held.held());
        EXPECT_LT(e.use(t, "PROPUSUAA", kModeExclusive), 1);
        EXPECT_GE(e.use(t, "PROPUSUAA", kModeShared), 1);
    }
}

TEST_F(DbfTest, InsideOneProcessExclusiveRefusesOtherAreasAndClosingOneAreaKeepsTheOthersLock)
{
    const QString t = makeUsers({"ANA"});
    // Two areas of one engine obey the same rules as two processes, although ordinary fcntl locks
    // never conflict within a process.
    const int16_t first = e.use(t, "A1", kModeExclusive);
    ASSERT_GE(first, 1);
    EXPECT_LT(e.use(t, "A2", kModeExclusive), 1);
    EXPECT_LT(e.use(t, "A2", kModeShared), 1);
    EXPECT_EQ(e.current(), first); // a failed open leaves the current area alone
    ASSERT_EQ(e.close(), Status::Ok);

    const int16_t s1 = e.use(t, "S1", kModeShared);
    const int16_t s2 = e.use(t, "S2", kModeShared);
    ASSERT_GE(s1, 1);
    ASSERT_GE(s2, 1);
    EXPECT_NE(s1, s2);
    EXPECT_EQ(e.current(), s2);
    EXPECT_LT(e.use(t, "X", kModeExclusive), 1);
    // close() acts on the current area, so s2 is selected before it is closed.
    e.select(s2);
    e.close();
    // Ordinary fcntl locks of a process are all lost when it closes any descriptor of the file.
    // The other process is asked here because it would notice if closing s2 had freed the table
    // that s1 still uses.
    EXPECT_EQ(otherProcessCanOpen(t, kModeExclusive), 0); // s1 still holds its share
    EXPECT_EQ(otherProcessCanOpen(t, kModeShared), 1);
    EXPECT_EQ(e.select(s2), Status::NoArea);
    EXPECT_EQ(e.select(s1), Status::Ok);
    EXPECT_EQ(e.getString("USUARIO"), "ANA     ");
}

TEST_F(DbfTest, SharedOpensSeeEachOthersCommittedWrites)
{
    const QString t = makeUsers({"ANA"});
    // Opened before the other process writes, so what this engine read at the opening is out of
    // date by the time it is asked.
    ASSERT_GE(e.use(t, "S", kModeShared), 1);
    // Each step that can fail has its own exit code, so the parent's message tells which one it
    // was.
    const int code = inOtherProcess([&](Engine& o) {
        if (o.use(t, "O", kModeShared) < 1)
            return 10;
        // The first put goes to record 1, ANA, where the opening left the table. The second goes
        // to the record just appended.
        if (o.put("F29", "X") != Status::Ok || o.appendBlank() != Status::Ok || o.put("USUARIO", "BETO") != Status::Ok)
            return 11;
        return o.commit() == Status::Ok ? 0 : 12;
    });
    ASSERT_EQ(code, 0);
    // Moving to the top must read the record again from the file. The appended record then shows
    // in the count and can be reached with skip.
    e.goTop();
    EXPECT_EQ(e.getString("F29"), "X");
    EXPECT_EQ(e.recCount(), 2);
    e.skip();
    EXPECT_EQ(e.getString("USUARIO"), "BETO    ");
}

TEST_F(DbfTest, SeekThroughTheIndexFollowsPutsAndAppends)
{
    const QString t = makeUsers({"JUAN", "ANA", "JUANITA", "PEDRO"});
    ASSERT_GE(e.use(t, "PROPUSUAA", kModeShared), 1);
    // Seeking needs a controlling index. Opening the table does not open PROPU_01.idx along with
    // it.
    EXPECT_FALSE(e.seek("ANA")); // no controlling index yet
    EXPECT_EQ(e.lastStatus(), Status::NoIndex);
    const int16_t order = e.indexOpen(path("propu_01.IDX")); // found without regard to case
    ASSERT_EQ(order, 1);
    EXPECT_EQ(e.order(), 1);
    // JUAN is the first record of the table, so finding ANA here shows that opening an index also
    // moves to the first record in its order.
    EXPECT_EQ(e.getString("USUARIO"), "ANA     "); // first in index order

    struct Case {
        QString key;
        bool found;
        QString user;
    };
    // Keys are eight characters, the width of USUARIO. A shorter key is compared over its own
    // length, so "JU" stops at JUAN, the first of two matches. "JUANITAXX" has a ninth character
    // that is not blank, so no key can match it.
    const Case cases[] = {
        {"JUAN    ", true, "JUAN    "},
        {"JUANITA", true, "JUANITA "},
        {"JUANI", true, "JUANITA "},      // a shorter key matches the beginning
        {"JU", true, "JUAN    "},         // first of several
        {"ANA       ", true, "ANA     "}, // blanks past the key length do not count
        {"ANAX", false, ""},
        {"ZOE", false, ""},
        {"JUANITAXX", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // Starts every case from a valid record, so the end of file after a failed seek comes from
        // that seek and not from the case before.
        e.goTop();
        EXPECT_EQ(e.seek(c.key), c.found);
        if (c.found)
            EXPECT_EQ(e.getString("USUARIO"), c.user);
        else
            EXPECT_TRUE(e.eof());
    }

    // A changed key and a new record are found at once, and by another program after commit.
    ASSERT_TRUE(e.seek("PEDRO"));
    // Changing a key field has to move the entry in the index: the old key must no longer be found
    // and the new one must be.
    ASSERT_EQ(e.put("USUARIO", "BRUNO"), Status::Ok);
    EXPECT_FALSE(e.seek("PEDRO"));
    ASSERT_TRUE(e.seek("BRUNO"));
    ASSERT_EQ(e.appendBlank(), Status::Ok);
    ASSERT_EQ(e.put("USUARIO", "CARLA"), Status::Ok);
    ASSERT_EQ(e.put("P01", "N"), Status::Ok);
    EXPECT_EQ(walk(e.current()), QStringList({"ANA", "BRUNO", "CARLA", "JUAN", "JUANITA"}));
    // The second engine below reads the table and the index from disk, so both must have been
    // written by then.
    ASSERT_EQ(e.commit(), Status::Ok);

    Engine other;
    ASSERT_GE(other.use(t, "O", kModeShared), 1);
    ASSERT_EQ(other.indexOpen(path("PROPU_01.idx")), 1);
    ASSERT_TRUE(other.seek("CARLA"));
    EXPECT_EQ(other.getString("P01"), "N");
    // Order 0 sets the index aside without closing it. Only one index is open, so order 2 does not
    // exist.
    EXPECT_EQ(other.setOrder(0), Status::Ok); // natural order: records as appended
    other.goTop();
    EXPECT_EQ(other.getString("USUARIO"), "JUAN    ");
    other.goBottom();
    EXPECT_EQ(other.getString("USUARIO"), "CARLA   ");
    EXPECT_EQ(other.setOrder(2), Status::NoIndex);
}

TEST_F(DbfTest, CompositeKeyOfTheMonthCloseTable)
{
    const QString t = path("TolCier.dbf");
    ASSERT_EQ(Engine::createTable(t, {{"ANIO", 'C', 4, 0}, {"MES", 'C', 2, 0}, {"Valor1", 'N', 16, 2}}), Status::Ok);
    // The index is built over an empty table, so every entry found later was added by the puts.
    ASSERT_EQ(Engine::createIndex(t, path("TolCi_01.idx"), "ANIO+MES"), Status::Ok);
    ASSERT_GE(e.use(t, "ALIAS1", kModeExclusive), 1);
    ASSERT_EQ(e.indexOpen(path("Tolci_01.idx")), 1);
    e.goTop();
    EXPECT_TRUE(e.eof());
    EXPECT_FALSE(e.seek("202104"));
    // The keys arrive out of order, and each one is built up in two steps as ANIO and MES are
    // filled. The index must end with the complete key and keep no half-filled one in the way.
    for (const auto& [anio, mes] : {std::pair{"2021", "04"}, {"2020", "12"}, {"2021", "03"}}) {
        ASSERT_EQ(e.appendBlank(), Status::Ok);
        e.put("ANIO", anio);
        e.put("MES", mes);
    }
    ASSERT_TRUE(e.seek("202103"));
    // Valor1 is not part of the key, so writing it leaves the current record where it was, at
    // number 3.
    e.put("Valor1", 1500);
    EXPECT_EQ(e.recNo(), 3);
    // A year alone is the beginning of the key, so it finds 202012.
    ASSERT_TRUE(e.seek("2020"));
    EXPECT_EQ(e.getString("MES"), "12");
    e.close();

    // There was no commit before the close, so the close itself must have saved the table and the
    // index.
    ASSERT_GE(e.use(t, "ALIAS1", kModeExclusive), 1);
    ASSERT_EQ(e.indexOpen(path("TolCi_01.idx")), 1);
    ASSERT_TRUE(e.seek("202103"));
    EXPECT_DOUBLE_EQ(e.getDouble("VALOR1"), 1500);
}

TEST_F(DbfTest, DeletedRecordsHiddenThenPackedAway)
{
    const QString t = makeUsers({"ANA", "BETO", "CARLA", "DIEGO"});
    ASSERT_GE(e.use(t, "A", kModeShared), 1);
    ASSERT_EQ(e.indexOpen(path("PROPU_01.idx")), 1);
    ASSERT_TRUE(e.seek("ANA"));
    // Deleting only marks the record. It stays in the file and in the index until pack.
    ASSERT_EQ(e.deleteRecord(), Status::Ok);
    EXPECT_TRUE(e.isDeleted());
    EXPECT_EQ(e.getString("USUARIO"), "ANA     "); // stays current
    ASSERT_TRUE(e.seek("CARLA"));
    e.deleteRecord();
    EXPECT_EQ(e.pack(), Status::NotExclusive);

    EXPECT_EQ(walk(e.current()), QStringList({"ANA", "BETO", "CARLA", "DIEGO"})); // shown by default
    // From here on goTop, goBottom, skip and seek pass over marked records, although the index
    // still lists them.
    e.setDeleted(true);
    EXPECT_EQ(walk(e.current()), QStringList({"BETO", "DIEGO"}));
    EXPECT_FALSE(e.seek("CARLA"));
    EXPECT_TRUE(e.eof());
    e.goBottom();
    EXPECT_EQ(e.getString("USUARIO"), "DIEGO   ");
    e.skip(-1);
    EXPECT_EQ(e.getString("USUARIO"), "BETO    ");
    EXPECT_FALSE(e.bof());
    // Only ANA lies before BETO, and it is hidden. The move fails with bof set, and BETO stays the
    // current record.
    e.skip(-1);
    EXPECT_TRUE(e.bof());
    EXPECT_EQ(e.getString("USUARIO"), "BETO    ");
    // Hiding works without an index too. In natural order ANA is record 1, so goTop has to pass
    // over it.
    e.setOrder(0);
    e.goTop();
    EXPECT_EQ(e.getString("USUARIO"), "BETO    ");
    e.skip(5);
    EXPECT_TRUE(e.eof());
    // Going back one from end of file lands on the last visible record.
    e.skip(-1);
    EXPECT_EQ(e.getString("USUARIO"), "DIEGO   ");
    e.close();

    // Opened again in exclusive mode for the pack. The deletion marks must have been saved with
    // the table, or there would be nothing to remove.
    const int16_t h = e.use(t, "A", kModeExclusive);
    ASSERT_GE(h, 1);
    ASSERT_EQ(e.indexOpen(path("PROPU_01.idx")), 1);
    ASSERT_EQ(e.pack(), Status::Ok);
    EXPECT_EQ(e.recCount(), 2);
    EXPECT_EQ(walk(h), QStringList({"BETO", "DIEGO"}));
    ASSERT_TRUE(e.seek("DIEGO"));
    // DIEGO was record 4 and is now record 2, so the index must hold the new numbers after pack.
    EXPECT_EQ(e.recNo(), 2);
    // Still held exclusively after the file was replaced; no temporary file left behind.
    EXPECT_EQ(otherProcessCanOpen(t, kModeShared), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    e.close();

    const QByteArray raw = readAll(t);
    EXPECT_EQ(raw.at(4), 2);
    // 32 bytes of header, 3 descriptors of 32, the mark after them, 2 records of 11 and the end
    // mark make 152 bytes.
    EXPECT_EQ(raw.size(), 32 + 3 * 32 + 1 + 2 * 11 + 1);
    EXPECT_FALSE(raw.contains("ANA"));
    EXPECT_EQ(otherProcessCanOpen(t, kModeExclusive), 1);
}

TEST_F(DbfTest, IndexRebuiltWhenTheTableChangedBehindIt)
{
    const QString t = makeUsers({"ANA", "BETO"});

    // Written without the index open: the file on disk no longer describes the table.
    {
        // This engine opens the table but not the index, so the index file keeps its entry for ANA
        // and learns nothing of CARLA. The end of the block closes the table.
        Engine w;
        ASSERT_GE(w.use(t, "W", kModeExclusive), 1);
        w.put("USUARIO", "ZULEMA"); // was ANA
        w.appendBlank();
        w.put("USUARIO", "CARLA");
    }
    ASSERT_GE(e.use(t, "A", kModeExclusive), 1);
    ASSERT_EQ(e.indexOpen(path("PROPU_01.idx")), 1);
    // Opening the index must have noticed that it no longer fits the table, as no reindex was
    // called. ANA is gone and the new keys are in their places.
    EXPECT_FALSE(e.seek("ANA"));
    ASSERT_TRUE(e.seek("CARLA"));
    EXPECT_EQ(walk(e.current()), QStringList({"BETO", "CARLA", "ZULEMA"}));
    e.close();

    // Changed by another program while this one has it open shared: reindex catches up.
    ASSERT_GE(e.use(t, "A", kModeShared), 1);
    ASSERT_EQ(e.indexOpen(path("PROPU_01.idx")), 1);
    const int code = inOtherProcess([&](Engine& o) {
        if (o.use(t, "O", kModeShared) < 1 || o.appendBlank() != Status::Ok || o.put("USUARIO", "DORA") != Status::Ok)
            return 1;
        // The other process has no index open, so its goTop goes to record 1, which holds ZULEMA
        // since the first part of the test.
        o.goTop();
        return o.put("USUARIO", "ALBA") == Status::Ok && o.commit() == Status::Ok ? 0 : 2; // was ZULEMA
    });
    ASSERT_EQ(code, 0);
    // The new key is not in the index this engine has open, so it is found only after reindex.
    EXPECT_FALSE(e.seek("DORA"));
    EXPECT_FALSE(e.seek("ZULEMA")); // the old key no longer leads to a record that lost it
    ASSERT_EQ(e.reindex(), Status::Ok);
    ASSERT_TRUE(e.seek("DORA"));
    EXPECT_EQ(walk(e.current()), QStringList({"ALBA", "BETO", "CARLA", "DORA"}));
}

TEST_F(DbfTest, DamagedFilesAreFailedOpensNotCrashes)
{
    const QString good = makeUsers({"ANA"});
    const QByteArray valid = readAll(good);
    // Overwrites bytes in a copy of the valid table without changing its length, so each case has
    // exactly one thing wrong with it.
    auto patched = [&](int at, QByteArray bytes) {
        QByteArray b = valid;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    struct Case {
        const char* name;
        QByteArray content;
    };
    // A complete header here takes 32 + 3 * 32 + 1 = 129 bytes, so 60 bytes end inside the first
    // descriptor. The count is patched to 9 records where the file holds one, and the record
    // length to 3 where the fields need 11.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"short", valid.left(20)},
        {"header only part", valid.left(60)},
        {"version", patched(0, "\x02")},
        {"more records than the file holds", patched(4, QByteArray("\x09\x00\x00\x00", 4))},
        {"header length past the end", patched(8, QByteArray("\xFF\x7F", 2))},
        {"record shorter than its fields", patched(10, QByteArray("\x03\x00", 2))},
        {"field of width zero", patched(32 + 16, QByteArray(1, '\0'))},
        {"text", "esto no es una tabla, solo texto con muchas letras para pasar del encabezado"},
    };
    // A good table stays open during the loop, so that each failed opening can be shown to leave
    // it current.
    const int16_t before = e.use(good, "G", kModeShared);
    ASSERT_GE(before, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance from the start of the array is the index of the case. It gives every case a
        // file of its own.
        const QString p = path(QString("bad_%1.dbf").arg(&c - cases));
        writeAll(p, c.content);
        EXPECT_LT(e.use(p, "B", kModeExclusive), 1);
        EXPECT_EQ(e.lastStatus(), Status::BadFormat);
        EXPECT_EQ(e.current(), before);
    }
    EXPECT_LT(e.use(path("nada.dbf"), "N", kModeShared), 1);
    EXPECT_EQ(e.lastStatus(), Status::NotFound);

    // Damaged or foreign index files, and a key naming a field the table lacks.
    const QString idx = path("PROPU_01.idx");
    const QByteArray index = readAll(idx);
    // NOMBRES is as long as USUARIO, so the index file keeps its layout and only the field it
    // names is wrong.
    const QByteArray foreignKey = QByteArray(index).replace("USUARIO", "NOMBRES");
    for (const QByteArray& content : {QByteArray(), index.left(index.size() - 1), QByteArray("VTDBFIDX"), foreignKey}) {
        writeAll(path("X.idx"), content);
        EXPECT_LT(e.indexOpen(path("X.idx")), 1);
    }
    EXPECT_LT(e.indexOpen(path("missing.idx")), 1);
    EXPECT_EQ(e.lastStatus(), Status::NotFound);
    // None of the failed openings may have left an index in control of the area.
    EXPECT_EQ(e.order(), 0);
    EXPECT_EQ(Engine::createIndex(good, path("Y.idx"), "USUARIO+NADA"), Status::NoField);
}

TEST_F(DbfTest, WindowsStylePathsAndNamesInAnotherCase)
{
    QDir(dir.path()).mkpath("RUTS/12345678");
    const QString t = path("RUTS/12345678/MSATB03.DBF");
    ASSERT_EQ(Engine::createTable(t, {{"MES", 'C', 2, 0}}), Status::Ok);
    // Backslashes and lower case throughout, while the directory and file on disk were created in
    // capitals.
    const QString asWritten = dir.path() + "\\ruts\\12345678\\msatb03.dbf";
    const int16_t h = e.use(asWritten, "Protxx", kModeExclusive);
    ASSERT_GE(h, 1);
    EXPECT_EQ(e.alias(), "Protxx");
    // The refusal shows that both spellings are recognised as the same file. Compared as plain
    // text, the two paths would look like two tables.
    EXPECT_LT(e.use(t, "Otra", kModeExclusive), 1); // the same file under its exact name
}

TEST_F(DbfTest, ProcessWideEngineAndItsAreas)
{
    Engine& global = engine();
    EXPECT_EQ(&global, &engine());
    const QString t = makeUsers({"ANA"});
    // This engine lives as long as the process, so it is emptied first. The handles 1 and 2
    // expected below depend on that.
    global.closeAll();
    const int16_t a = global.use(t, "A", kModeShared);
    const int16_t b = global.use(t, "B", kModeShared);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    global.select(a);
    global.close();
    // Closing the current area does not switch to another one, even though b is still open.
    EXPECT_EQ(global.current(), 0);
    EXPECT_TRUE(global.eof());
    EXPECT_EQ(global.goTop(), Status::NoArea);
    EXPECT_EQ(global.use(t, "C", kModeShared), 1); // the lowest free handle again
    // TearDown closes only the fixture's own engine. This one has to be closed here, before the
    // temporary directory is deleted.
    global.closeAll();
    EXPECT_EQ(global.select(b), Status::NoArea);
}

} // namespace

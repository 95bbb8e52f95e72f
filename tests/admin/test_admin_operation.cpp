// The one way to the administration database: column conversions, a lent connection, quiet
// operations and the one-statement helpers.

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/msg/ScriptedMessages.h"
#include "tests/support/admin/AdminFixture.h"

#include <gtest/gtest.h>

#include <optional>

using vt::admin::AdminOperation;
using vt::test::AdminInstall;

namespace {

// Put in the target before each conversion. It fits all three target types and no case expects it
// as a result, so finding it afterwards shows that the target was not written.
constexpr int16_t Sentinel = 77;

// What one conversion gave, in a form common to the three target types. A double holds any 16 or
// 32 bit integer exactly, so got loses nothing.
struct Outcome {
    bool ok = false;
    double got = 0;
    vt::db::Error err;
    bool agrees = false; // the record-less form gives the same answer
};

// Runs both forms of one conversion on the same value. The two forms share a name, and the
// parameter types here pick the right overload for each, which is why the caller passes the same
// name twice.
template <class T>
Outcome convert(const QVariant& value, bool (*strict)(const QVariant&, T&, vt::db::Error&),
                std::optional<T> (*plain)(const QVariant&))
{
    Outcome r;
    T out = Sentinel;
    r.ok = strict(value, out, r.err);
    r.got = out;
    const std::optional<T> p = plain(value);
    // On success the plain form must hold the same number; on failure it must be empty. A plain
    // form that gave 0 for a bad value would count as disagreeing.
    r.agrees = r.ok ? p && *p == out : !p;
    return r;
}

} // namespace

TEST(AdminConversions, StrictReadsRecordTheClassicErrorAndLeaveTheTargetAlone)
{
    enum class Kind { Int16, Int32, Double };
    struct Case {
        const char* name;
        QVariant value;
        Kind kind;
        int errNumber; // 0: converts to expected
        double expected;
    };
    // Errors are 94 for null, 13 for text that is no number and 6 for a number out of range: 40000
    // is past 32767, and 3000000000 past 2147483647. Halves go to the even neighbour, so 2.5 gives
    // 2 and 3.5 gives 4, while 12.7 gives 13.
    const Case cases[] = {
        {"null", QVariant(), Kind::Int32, 94, 0},
        {"null double", QVariant(), Kind::Double, 94, 0},
        {"text", QStringLiteral("abc"), Kind::Int32, 13, 0},
        {"text inf", QStringLiteral("inf"), Kind::Double, 13, 0},
        {"text nan", QStringLiteral("nan"), Kind::Int16, 13, 0},
        {"whole past 16 bits", QVariant::fromValue<qlonglong>(40000), Kind::Int16, 6, 0},
        {"whole past 32 bits", QVariant::fromValue<qlonglong>(3000000000LL), Kind::Int32, 6, 0},
        {"real past 32 bits", QVariant(1e10), Kind::Int32, 6, 0},
        {"half rounds to even down", QVariant(2.5), Kind::Int16, 0, 2},
        {"half rounds to even up", QVariant(3.5), Kind::Int16, 0, 4},
        {"numeric text with blanks", QStringLiteral(" 12 "), Kind::Int32, 0, 12},
        {"fractional text rounds", QStringLiteral("12.7"), Kind::Int32, 0, 13},
        {"smallest 16 bits", QVariant::fromValue<qlonglong>(-32768), Kind::Int16, 0, -32768},
        {"real text", QStringLiteral("1.25"), Kind::Double, 0, 1.25},
    };
    for (const Case& c : cases) {
        const Outcome r = c.kind == Kind::Int16   ? convert<int16_t>(c.value, vt::admin::toInt16, vt::admin::toInt16)
                          : c.kind == Kind::Int32 ? convert<int32_t>(c.value, vt::admin::toInt32, vt::admin::toInt32)
                                                  : convert<double>(c.value, vt::admin::toDouble, vt::admin::toDouble);
        EXPECT_EQ(r.ok, c.errNumber == 0) << c.name;
        EXPECT_EQ(r.err.number, c.errNumber) << c.name;
        // A failed case must still show the sentinel 77 and not 0, so a caller's earlier value
        // survives a bad read.
        EXPECT_DOUBLE_EQ(r.got, c.errNumber == 0 ? c.expected : Sentinel) << c.name;
        EXPECT_TRUE(r.agrees) << c.name;
        const QString text = c.errNumber == 94   ? vt::admin::invalidNullText()
                             : c.errNumber == 13 ? vt::admin::typeMismatchText()
                             : c.errNumber == 6  ? vt::admin::overflowText()
                                                 : QString();
        EXPECT_EQ(r.err.text, text) << c.name;
    }
}

TEST(AdminOperationTest, ALentConnectionJoinsTheCallersTransactionAndOutlivesAFailure)
{
    AdminInstall install;
    vt::db::Error err;
    auto own = vt::admin::openAdminConnection(err);
    ASSERT_TRUE(own) << err.text.toStdString();
    ASSERT_TRUE(own->beginTrans(err));
    {
        // The inner block ends the operation before the checks below, so they also cover what its
        // destructor does to a connection it does not own.
        AdminOperation op(own.get());
        ASSERT_TRUE(
            op.execute(QStringLiteral("INSERT INTO ADM_TIPO_PARAMETRO (TPA_DESCRIPCION) VALUES ('NUEVO')"), {}));
        EXPECT_FALSE(op.execute(QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"), {}));
        // Exactly one box: the INSERT that worked showed nothing, and the failed one showed the
        // text kept in err.
        EXPECT_EQ(install.messages().boxTexts(), QStringList{op.err.text});
    }
    // Neither the failure nor the end of the operation closed or committed the caller's work.
    ASSERT_TRUE(own->isOpen());
    // Asked on the lent connection itself, which sees its own uncommitted row.
    QVariant n =
        own->scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_TIPO_PARAMETRO WHERE TPA_DESCRIPCION = 'NUEVO'"), {}, err);
    EXPECT_EQ(n.toInt(), 1);
    ASSERT_TRUE(own->rollbackTrans(err));
    own.reset();
    // Read through the fixture after the rollback. Had the operation committed by itself, the row
    // would still be there and the count would be 1.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_TIPO_PARAMETRO WHERE TPA_DESCRIPCION = 'NUEVO'"))
                  .toInt(),
              0);
}

TEST(AdminOperationTest, FailuresAreShownUnlessQuietAndHelpersGiveTheirEmptyValue)
{
    AdminInstall install;
    install.exec(QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                                "VALUES ('X1', 2021, 'Uno', 1)"));
    const QString missing = QStringLiteral("SELECT COUNT(*) FROM NO_SUCH_TABLE");

    AdminOperation quiet;
    // Quiet holds back the message only: the call still gives false and the error number can still
    // be read from err.
    quiet.quiet();
    EXPECT_FALSE(quiet.exists(missing, {}));
    EXPECT_EQ(quiet.err.number, vt::db::jet::TableNotFound);
    EXPECT_TRUE(install.messages().calls().empty());

    // The same statement without quiet shows one box. The count is asserted before lastBox is
    // dereferenced.
    EXPECT_FALSE(AdminOperation().exists(missing, {}));
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);

    // No row is no failure; a key that is no number is one.
    EXPECT_EQ(AdminOperation().firstKey(QStringLiteral("SELECT ID_ACTIV FROM ADM_ACTIVIDAD WHERE ACT_ANIO = 1990"), {}),
              0);
    EXPECT_EQ(install.messages().boxTexts().size(), 1);
    // ACT_CODIGO holds X1, which is no number, so the key is 0 again, but this time with a second
    // box. The returned 0 alone does not tell this from the empty result above.
    EXPECT_EQ(AdminOperation().firstKey(QStringLiteral("SELECT ACT_CODIGO FROM ADM_ACTIVIDAD"), {}), 0);
    ASSERT_EQ(install.messages().boxTexts().size(), 2);
    EXPECT_EQ(install.messages().boxTexts().last(), vt::admin::typeMismatchText());
    EXPECT_GT(AdminOperation().firstKey(QStringLiteral("SELECT ID_ACTIV FROM ADM_ACTIVIDAD"), {}), 0);
    EXPECT_TRUE(AdminOperation().exists(QStringLiteral("SELECT COUNT(*) FROM ADM_ACTIVIDAD"), {}));
}

// A run's operations share one connection, yet each commits as it would alone: another connection
// sees a write once its operation ends, an operation made while another holds the connection in a
// transaction reads only what is committed, a failure leaves the next operation a working
// connection, and the file is no longer held once the run ends.
TEST(AdminRunTest, OperationsCommitAndReadAsAlone)
{
    AdminInstall install;
    const QString nuevos = QStringLiteral("SELECT COUNT(*) FROM ADM_TIPO_PARAMETRO WHERE TPA_DESCRIPCION = 'NUEVO'");
    {
        // The block sets the life of the run: it ends at the closing brace, before the file is
        // tested.
        const vt::admin::AdminRun run;
        ASSERT_TRUE(AdminOperation().execute(
            QStringLiteral("INSERT INTO ADM_TIPO_PARAMETRO (TPA_DESCRIPCION) VALUES ('NUEVO')"), {}));
        EXPECT_EQ(install.scalar(nuevos).toInt(), 1);
        {
            AdminOperation holder;
            ASSERT_TRUE(holder.open());
            vt::db::Error err;
            vt::db::Transaction tx(holder.db(), err);
            ASSERT_TRUE(holder.db().execute(
                QStringLiteral(
                    "UPDATE ADM_TIPO_PARAMETRO SET TPA_DESCRIPCION = 'OTRO' WHERE TPA_DESCRIPCION = 'NUEVO'"),
                err));
            // Made while the holder's change is still uncommitted. It must count 1 row named
            // NUEVO; reading inside the holder's transaction would give 0, as the row is OTRO
            // there.
            AdminOperation reader;
            QVariant n;
            ASSERT_TRUE(reader.scalar(nuevos, {}, n));
            EXPECT_EQ(n.toInt(), 1);
        }
        // The transaction was never committed, so leaving the block undid the rename and the row
        // is NUEVO again.
        EXPECT_EQ(install.scalar(nuevos).toInt(), 1);
        AdminOperation failing;
        failing.quiet();
        EXPECT_FALSE(failing.exists(QStringLiteral("SELECT COUNT(*) FROM NO_SUCH_TABLE"), {}));
        // A new operation in the same run, right after the failed one, still finds the row.
        EXPECT_TRUE(AdminOperation().exists(nuevos, {}));
    }
    // The fixture has a connection of its own, which must be closed as well, or it could hold the
    // file itself and hide what the run left behind.
    install.db().close();
    vt::db::Error err;
    EXPECT_TRUE(vt::db::Database::compactFile(install.adminDatabasePath(), err)) << err.text.toStdString();
    // The one failure in this test was made quiet, so no message of any kind may have been asked
    // for.
    EXPECT_TRUE(install.messages().calls().empty());
}

// Every Form 29 page the program offers from 2010 to 2021, loaded with another real process holding the
// Form 29 file during one statement of its load at a time (or from one statement on), then every enabled
// cell entered and left with the file free: each stored code and month figure is what an unheld run
// leaves, or what was stored before; a figure the load could not read is never stored as 0, nor a total
// computed from a figure that was not stored.

#include "tests/form29/pages/HeldPages.h"
#include "tests/support/StatementHoldSweep.h"

#include <string>

namespace {

using Span = vt::test::StatementHold::Span;
using vt::test::HeldMonth;
using vt::test::inShard;
using vt::test::leaveEveryCell;
using vt::test::PageCase;

class PagesHeld : public ::testing::TestWithParam<std::tuple<size_t, Span>> {};

TEST_P(PagesHeld, EachLoadStatementHeld)
{
    const auto [index, span] = GetParam();
    const PageCase& c = vt::test::pageCasesOnce()[index];
    std::map<QString, QString> before, unheld;
    std::vector<std::string> statements;
    std::vector<bool> locked;
    {
        HeldMonth t(c);
        before = t.figures();
        auto* handle = static_cast<sqlite3*>(vt::f29::f29Database().nativeHandle());
        std::unique_ptr<vt::pages::PageWindow> page;
        {
            vt::test::StatementHold trace(vt::f29::f29Database(), [&](int, std::string_view) {
                locked.push_back(sqlite3_txn_state(handle, nullptr) == SQLITE_TXN_WRITE);
                return false;
            });
            page = t.open(c.window);
            statements = trace.statements();
        }
        ASSERT_TRUE(page);
        locked.resize(statements.size());
        leaveEveryCell(*page);
        unheld = t.figures();
    }
    if (statements.empty())
        GTEST_SKIP() << "the load reads nothing from the file";
    int runs = 0, held = 0;
    for (int k = 1; k <= int(statements.size()); ++k) {
        if (locked[k - 1] || !inShard(k))
            continue;
        SCOPED_TRACE(std::to_string(k) + ": " + statements[k - 1]);
        ++runs;
        HeldMonth t(c);
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::f29Database().execute("PRAGMA busy_timeout = 1", err));
        std::unique_ptr<vt::pages::PageWindow> page;
        {
            vt::test::StatementHold hold(vt::f29::f29Database(), k, span);
            page = t.open(c.window);
            held += hold.held();
        }
        ASSERT_TRUE(page);
        const QStringList boxes = t.messages().boxTexts();
        leaveEveryCell(*page);
        const bool differs = !vt::test::expectUnheldOrBefore(t.figures(), unheld, before);
        // A load that stored less than the unheld one said why.
        if (differs)
            EXPECT_FALSE(boxes.isEmpty());
    }
    if (runs > 0)
        EXPECT_GT(held, 0);
}

INSTANTIATE_TEST_SUITE_P(Sweep, PagesHeld,
                         ::testing::Combine(::testing::Range(size_t(0), vt::test::pageCasesOnce().size()),
                                            ::testing::Values(Span::OneStatement, Span::ToTheEnd)),
                         vt::test::heldCaseName);

} // namespace

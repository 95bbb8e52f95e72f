#pragma once
// Another program holding a database file during one statement of this process: a trace on one
// connection counts the statements it begins (1, 2, ...) and, as the chosen one begins, another
// real process (HeldByAnotherProcess) takes the file with BEGIN EXCLUSIVE, so that readers wait
// too, not only writers; the hold ends as that statement ends or the next one begins. Built with
// statement 0 it holds nothing and only records the statements, which a sweep enumerates first:
//
//     std::vector<std::string> run;
//     { vt::test::StatementHold trace(db, 0); act(); run = trace.statements(); }
//     for (int k = 1; k <= int(run.size()); ++k) {
//         SCOPED_TRACE(run[k - 1]);
//         ...fresh world, its connection's busy_timeout shortened...
//         vt::test::StatementHold hold(db, k);
//         act();
//     }
//
// Built with Span::ToTheEnd, the hold taken at statement k lasts until the trace ends (a file held
// from one statement on, by a workstation that does not let go).
//
// The connection must stay open while the hold lives (the trace is on its handle); a statement
// that finds the other process's lock waits for the connection's busy_timeout. A statement during
// which the other process cannot take the lock (this connection already holds one in an open
// transaction) runs unheld: held() tells.

#include "platform/db/Database.h"
#include "tests/support/HeldByAnotherProcess.h"

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt::test {

class StatementHold {
public:
    // Whether the hold is wanted during statement k (1-based) whose text is sql.
    using During = std::function<bool(int k, std::string_view sql)>;
    enum class Span { OneStatement, ToTheEnd };

    // Holds db's file during its k-th statement from now (or from it on); 0 holds none.
    StatementHold(vt::db::Database& db, int k, Span span = Span::OneStatement)
        : StatementHold(
            db, [k](int n, std::string_view) { return n == k; }, k > 0)
    {
        toTheEnd_ = span == Span::ToTheEnd;
    }
    // Holds db's file during the first statement that `during` chooses (or from it on); the other
    // process takes it with `lock` (by default BEGIN EXCLUSIVE; a reader's "BEGIN; SELECT ..." can be
    // taken while this connection writes, and then refuses its commit).
    StatementHold(vt::db::Database& db, During during, Span span = Span::OneStatement,
                  const char* lock = "BEGIN EXCLUSIVE")
        : StatementHold(db, std::move(during), true, lock)
    {
        toTheEnd_ = span == Span::ToTheEnd;
    }
    ~StatementHold()
    {
        if (handle_)
            sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
        if (other_)
            other_->release();
    }
    StatementHold(const StatementHold&) = delete;
    StatementHold& operator=(const StatementHold&) = delete;

    // The texts of the statements begun so far, in order (bound values as written, "?").
    const std::vector<std::string>& statements() const { return statements_; }
    // The chosen statement began, and the other process took the file for it.
    bool reached() const { return other_ && other_->taken(); }
    bool held() const { return held_; }

private:
    StatementHold(vt::db::Database& db, During during, bool holds, const char* lock = "BEGIN EXCLUSIVE")
        : handle_(static_cast<sqlite3*>(db.nativeHandle())), during_(std::move(during))
    {
        if (holds)
            other_ = std::make_unique<HeldByAnotherProcess>(db.path(), lock, true);
        if (handle_)
            sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &StatementHold::traced, this);
    }

    static int traced(unsigned what, void* context, void*, void* x)
    {
        auto& self = *static_cast<StatementHold*>(context);
        // A hold taken for the statement before ends here: it ended, or this one begins.
        if (self.other_ && self.other_->taken() && !self.toTheEnd_)
            self.other_->release();
        if (what != SQLITE_TRACE_STMT)
            return 0;
        const char* text = static_cast<const char*>(x);
        self.statements_.emplace_back(text ? text : "");
        const int k = static_cast<int>(self.statements_.size());
        if (self.other_ && !self.other_->taken() && self.during_(k, self.statements_.back()))
            self.held_ = self.other_->take();
        return 0;
    }

    sqlite3* handle_ = nullptr;
    During during_;
    std::unique_ptr<HeldByAnotherProcess> other_;
    std::vector<std::string> statements_;
    bool held_ = false;
    bool toTheEnd_ = false;
};

} // namespace vt::test

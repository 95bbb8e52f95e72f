#pragma once
// The raw floor of a benchmark: the reading statements an operation ran on a connection (and the
// temporary views and attachments they read through), caught as they started (sqlite3_trace_v2,
// with their bound values), run again through the SQLite C API alone, each stepped to its end with
// every column read. What the same work costs without the program around it, measured in the same
// process as the operation.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// CPU time of the calling thread, in milliseconds.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The text of a statement worth running again: a read, or a temporary view a read goes through
// (a trigger's statements come as comments; writes to the files are not repeated). Empty otherwise.
inline std::string repeatable(void* statement, void* text)
{
    auto* st = static_cast<sqlite3_stmt*>(statement);
    const std::string_view sql(static_cast<const char*>(text));
    const bool temporary = sql.starts_with("CREATE TEMP") || sql.starts_with("DROP VIEW IF EXISTS temp.");
    if (sql.starts_with("--") || !(sqlite3_stmt_readonly(st) || temporary))
        return {};
    std::string expanded;
    if (char* e = sqlite3_expanded_sql(st)) {
        expanded = e;
        sqlite3_free(e);
    }
    return expanded;
}

// Catches the reading statements run on a connection while it lives.
class StatementLog {
public:
    explicit StatementLog(void* connection) : db_(static_cast<sqlite3*>(connection))
    {
        if (db_)
            sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementLog::traced, this);
    }
    ~StatementLog()
    {
        if (db_)
            sqlite3_trace_v2(db_, 0, nullptr, nullptr);
    }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    const std::vector<std::string>& reads() const { return reads_; }

private:
    static int traced(unsigned, void* self, void* statement, void* text)
    {
        std::string sql = repeatable(statement, text);
        if (!sql.empty())
            static_cast<StatementLog*>(self)->reads_.push_back(std::move(sql));
        return 0;
    }

    sqlite3* db_;
    std::vector<std::string> reads_;
};

// Catches the reading statements of every connection opened while it lives, for the operations
// that open their databases themselves (a period opening); those of the connections the caller
// knows to be open at the end are run again, on their own connection.
class OpenedConnectionsLog {
public:
    OpenedConnectionsLog()
    {
        current() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&OpenedConnectionsLog::opened));
    }
    ~OpenedConnectionsLog()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&OpenedConnectionsLog::opened));
        for (sqlite3* db : open_)
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
        current() = nullptr;
    }
    OpenedConnectionsLog(const OpenedConnectionsLog&) = delete;
    OpenedConnectionsLog& operator=(const OpenedConnectionsLog&) = delete;

    // Runs again the reads of the given open connections; their CPU time in milliseconds.
    double runOn(const std::vector<void*>& connections, size_t& statements) const;

private:
    static OpenedConnectionsLog*& current()
    {
        static OpenedConnectionsLog* log = nullptr;
        return log;
    }
    static int opened(sqlite3* db, const char**, const void*)
    {
        if (OpenedConnectionsLog* log = current()) {
            log->open_.insert(db);
            log->reads_[db];
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, &OpenedConnectionsLog::traced, log);
        }
        return SQLITE_OK;
    }
    static int traced(unsigned type, void* self, void* p, void* x)
    {
        auto* log = static_cast<OpenedConnectionsLog*>(self);
        if (type == SQLITE_TRACE_CLOSE) {
            log->open_.erase(static_cast<sqlite3*>(p));
            return 0;
        }
        std::string sql = repeatable(p, x);
        if (!sql.empty())
            log->reads_[sqlite3_db_handle(static_cast<sqlite3_stmt*>(p))].push_back(std::move(sql));
        return 0;
    }

    std::map<sqlite3*, std::vector<std::string>> reads_;
    std::set<sqlite3*> open_;
};

// Runs the statements through the C API on the connection; their CPU time in milliseconds. One
// that cannot run again (a temporary view its operation dropped at the end) is left out.
inline double runRaw(void* connection, const std::vector<std::string>& statements)
{
    auto* db = static_cast<sqlite3*>(connection);
    const double start = threadCpuMs();
    for (const std::string& sql : statements) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            continue;
        }
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c)
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    sqlite3_column_text(st, c);
                else
                    sqlite3_column_double(st, c);
        sqlite3_finalize(st);
    }
    return threadCpuMs() - start;
}

// Runs one iteration's operation with its statements caught, then (outside the timing) runs them
// raw; `raw` adds up the raw times for reportFloor.
template <class Run>
void runWithFloor(benchmark::State& state, void* connection, double& raw, Run run)
{
    std::vector<std::string> reads;
    {
        const StatementLog log(connection);
        run();
        reads = log.reads();
    }
    state.PauseTiming();
    raw += runRaw(connection, reads);
    state.counters["statements"] = double(reads.size());
    state.ResumeTiming();
}

// The raw floor beside the benchmark's own time: the mean over its iterations.
inline void reportFloor(benchmark::State& state, double raw)
{
    if (state.iterations() > 0)
        state.counters["raw_ms"] = raw / double(state.iterations());
}

inline double OpenedConnectionsLog::runOn(const std::vector<void*>& connections, size_t& statements) const
{
    double ms = 0;
    statements = 0;
    for (void* c : connections) {
        auto* db = static_cast<sqlite3*>(c);
        const auto it = reads_.find(db);
        if (!db || it == reads_.end() || !open_.count(db))
            continue;
        ms += runRaw(db, it->second);
        statements += it->second.size();
    }
    return ms;
}

} // namespace bench

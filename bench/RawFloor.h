#pragma once
// The raw floor of a benchmark: the reading statements an operation ran on a connection (and the
// temporary views and attachments they read through), caught as they started (sqlite3_trace_v2,
// with their bound values), run again through the SQLite C API alone, each stepped to its end with
// every column read. What the same work costs without the program around it, measured in the same
// process as the operation.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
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

// The process's resident memory now and at its peak since the last reset, in megabytes, from
// /proc/self/status (0 where it cannot be read).
inline double statusMb(const char* key)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    double kb = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0)
            kb = std::atof(line + n);
    std::fclose(f);
    return kb / 1024.0;
}
inline double residentMb() { return statusMb("VmRSS:"); }
inline double peakMemoryMb() { return statusMb("VmHWM:"); }
// Brings the peak back to the memory resident now, so that what follows measures its own peak.
inline void resetPeakMemory()
{
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Under callgrind, the instructions of one part of an iteration, counted from zero and dumped under
// its name ("measure", "floor") for bench/instructions to set side by side; nothing otherwise.
class Counted {
public:
    explicit Counted(const char* name) : name_(name) { CALLGRIND_ZERO_STATS; }
    ~Counted() { CALLGRIND_DUMP_STATS_AT(name_); }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    const char* name_;
};

// One measure of a benchmark: the CPU time of each iteration beside its floor's, printed at the end
// as the one line every benchmark prints, for a script to read:
//   measure <name> size <documents> ms <median ms> floor_ms <median floor ms> ratio <ms / floor_ms>
class Measure {
public:
    Measure(std::string name, int size) : name_(std::move(name)), size_(size) {}
    ~Measure() { print(); }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    void add(double ms, double floorMs)
    {
        ms_.push_back(ms);
        floor_.push_back(floorMs);
    }
    void print()
    {
        if (ms_.empty())
            return;
        const double ms = median(ms_);
        const double floor = median(floor_);
        std::printf("measure %s size %d ms %.2f floor_ms %.2f ratio %.2f\n", name_.c_str(), size_, ms, floor,
                    floor > 0 ? ms / floor : 0.0);
        std::fflush(stdout);
        ms_.clear();
        floor_.clear();
    }

private:
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::string name_;
    int size_;
    std::vector<double> ms_;
    std::vector<double> floor_;
};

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

// Every statement of an operation that writes, for a replay on the state it started from: all but
// the transaction control (the replay runs inside its own) and a trigger's statements. Kept as its
// text with `?` parameters, a NUL, then the text with their values, so that the replay prepares
// each text once, as a program that keeps its statements does.
inline std::string replayable(void* statement, void* text)
{
    const std::string_view sql(static_cast<const char*>(text));
    for (const char* control : {"--", "BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (sql.size() >= std::string_view(control).size()
            && sqlite3_strnicmp(sql.data(), control, int(std::string_view(control).size())) == 0)
            return {};
    std::string caught(sql);
    caught.push_back('\0');
    if (char* e = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
        caught += e;
        sqlite3_free(e);
    }
    return caught;
}

// A value bound to a statement's parameter, read from the statement's expanded text.
struct BoundValue {
    enum Kind { Null, Integer, Real, Text } kind = Null;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;
};

// The values `expanded` holds where `sql` has its `?` parameters (both texts as replayable keeps
// them); false when the two do not line up.
inline bool valuesFromExpanded(std::string_view sql, std::string_view expanded, std::vector<BoundValue>& values)
{
    values.clear();
    size_t i = 0, j = 0;
    char quote = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (quote) {
            if (j >= expanded.size() || expanded[j] != c)
                return false;
            quote = c == quote ? 0 : quote;
            ++i, ++j;
            continue;
        }
        if (c != '?') {
            if (j >= expanded.size() || expanded[j] != c)
                return false;
            if (c == '\'' || c == '"')
                quote = c;
            ++i, ++j;
            continue;
        }
        ++i;
        BoundValue& v = values.emplace_back();
        if (expanded.substr(j, 4) == "NULL") {
            j += 4;
        } else if (j < expanded.size() && expanded[j] == '\'') {
            v.kind = BoundValue::Text;
            for (++j; j < expanded.size(); ++j) {
                if (expanded[j] == '\'') {
                    if (j + 1 < expanded.size() && expanded[j + 1] == '\'') {
                        v.text.push_back('\'');
                        ++j;
                        continue;
                    }
                    break;
                }
                v.text.push_back(expanded[j]);
            }
            ++j;
        } else {
            const size_t end = expanded.find_first_not_of("+-0123456789.eE", j);
            const std::string number(expanded.substr(j, end == std::string_view::npos ? end : end - j));
            if (number.empty())
                return false;
            if (number.find_first_of(".eE") == std::string::npos) {
                v.kind = BoundValue::Integer;
                v.integer = std::stoll(number);
            } else {
                v.kind = BoundValue::Real;
                // Read as the "C" locale reads it, whatever the process's locale.
                const char* first = number.data() + (number.front() == '+' ? 1 : 0);
                std::from_chars(first, number.data() + number.size(), v.real);
            }
            j += number.size();
        }
    }
    return j == expanded.size();
}

// Binds the values to `st`, as a program binds its own (the texts outlive the statement's run);
// false when their count is not the statement's.
inline bool bindValues(sqlite3_stmt* st, const std::vector<BoundValue>& values)
{
    if (int(values.size()) != sqlite3_bind_parameter_count(st))
        return false;
    for (int k = 0; k < int(values.size()); ++k) {
        const BoundValue& v = values[size_t(k)];
        switch (v.kind) {
        case BoundValue::Null: sqlite3_bind_null(st, k + 1); break;
        case BoundValue::Integer: sqlite3_bind_int64(st, k + 1, v.integer); break;
        case BoundValue::Real: sqlite3_bind_double(st, k + 1, v.real); break;
        case BoundValue::Text: sqlite3_bind_text(st, k + 1, v.text.data(), int(v.text.size()), SQLITE_STATIC); break;
        }
    }
    return true;
}

// Catches the reading statements run on a connection while it lives (with `writes`, every
// statement but the transaction control, for runRolledBack).
class StatementLog {
public:
    explicit StatementLog(void* connection, bool writes = false)
        : db_(static_cast<sqlite3*>(connection)), writes_(writes)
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
        auto* log = static_cast<StatementLog*>(self);
        std::string sql = log->writes_ ? replayable(statement, text) : repeatable(statement, text);
        if (!sql.empty())
            log->reads_.push_back(std::move(sql));
        return 0;
    }

    sqlite3* db_;
    bool writes_;
    std::vector<std::string> reads_;
};

// Catches the reading statements of every connection opened while it lives, for the operations
// that open their databases themselves (a period opening); those of the connections the caller
// knows to be open at the end are run again, on their own connection.
class OpenedConnectionsLog {
public:
    // With `writes`, every statement but the transaction control is caught (for replayAnew).
    explicit OpenedConnectionsLog(bool writes = false) : writes_(writes)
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

    // Runs again everything every connection ran (caught with `writes`), each on its file opened
    // anew (`prepare` readies the new connection as the program readies its own), inside a
    // transaction rolled back, each text prepared once: their CPU time in milliseconds, the
    // openings included.
    template <class Prepare>
    double replayAnew(Prepare prepare, size_t& statements) const;

    // For the program's hook on each opening of a database (`self` is the log): a connection the
    // program kept idle since an earlier opening serves this one, and is caught as if new, its
    // statements from here on replayed on its file opened anew.
    static void opening(sqlite3* db, void* self)
    {
        auto* log = static_cast<OpenedConnectionsLog*>(self);
        if (log->fresh_ == db)
            log->fresh_ = nullptr; // entered as SQLite opened it
        else if (current() == log)
            log->enter(db);
    }

private:
    static OpenedConnectionsLog*& current()
    {
        static OpenedConnectionsLog* log = nullptr;
        return log;
    }
    static int opened(sqlite3* db, const char**, const void*)
    {
        if (OpenedConnectionsLog* log = current()) {
            log->enter(db);
            log->fresh_ = db;
        }
        return SQLITE_OK;
    }
    void enter(sqlite3* db)
    {
        open_.insert(db);
        reads_[db];
        const char* file = sqlite3_db_filename(db, "main");
        live_[db] = opened_.size();
        opened_.push_back({file ? file : "", {}});
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, &OpenedConnectionsLog::traced, this);
    }
    static int traced(unsigned type, void* self, void* p, void* x)
    {
        auto* log = static_cast<OpenedConnectionsLog*>(self);
        if (type == SQLITE_TRACE_CLOSE) {
            log->open_.erase(static_cast<sqlite3*>(p));
            log->live_.erase(static_cast<sqlite3*>(p));
            if (log->fresh_ == p)
                log->fresh_ = nullptr;
            return 0;
        }
        sqlite3* db = sqlite3_db_handle(static_cast<sqlite3_stmt*>(p));
        if (log->writes_) {
            std::string sql = replayable(p, x);
            if (const auto it = log->live_.find(db); it != log->live_.end() && !sql.empty())
                log->opened_[it->second].second.push_back(std::move(sql));
            return 0;
        }
        std::string sql = repeatable(p, x);
        if (!sql.empty())
            log->reads_[db].push_back(std::move(sql));
        return 0;
    }

    bool writes_;
    std::map<sqlite3*, std::vector<std::string>> reads_;
    std::set<sqlite3*> open_;
    // With `writes`: every connection opened, in the order of their openings, with its file and
    // its statements; the entry of each connection still open.
    std::vector<std::pair<std::string, std::vector<std::string>>> opened_;
    std::map<sqlite3*, size_t> live_;
    sqlite3* fresh_ = nullptr; // opened by SQLite, its opening not yet told by the program
};

// A prepared statement stepped to its end, every column of every row read.
inline void stepToEnd(sqlite3_stmt* st)
{
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                sqlite3_column_text(st, c);
            else
                sqlite3_column_double(st, c);
}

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
        stepToEnd(st);
        sqlite3_finalize(st);
    }
    return threadCpuMs() - start;
}

// Runs an operation's statements (as StatementLog caught them with its writes), writes and all, on
// the state the operation started from, each text prepared once and its values bound, in one
// transaction that is committed (as an operation that keeps its writes commits them: their pages
// written and synced) or undone: their CPU time in milliseconds.
inline double runReplayed(void* connection, const std::vector<std::string>& statements, bool commit)
{
    auto* db = static_cast<sqlite3*>(connection);
    // The values are read from the caught texts before the timing, and each statement knows its
    // text's slot: a program has them at hand, and knows which statement it runs.
    struct Replay {
        std::string_view sql, expanded;
        std::vector<BoundValue> values;
        bool parsed = false;
        size_t slot = 0;
    };
    std::vector<Replay> replays;
    replays.reserve(statements.size());
    std::map<std::string_view, size_t> byText;
    for (const std::string& caught : statements) {
        const std::string_view all(caught);
        const size_t nul = all.find('\0');
        Replay& r = replays.emplace_back();
        r.sql = all.substr(0, nul);
        r.expanded = nul == std::string_view::npos ? r.sql : all.substr(nul + 1);
        r.parsed = valuesFromExpanded(r.sql, r.expanded, r.values);
        r.slot = byText.emplace(r.sql, byText.size()).first->second;
    }
    std::vector<sqlite3_stmt*> prepared(byText.size(), nullptr);
    const Counted counted("floor");
    const double start = threadCpuMs();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const Replay& r : replays) {
        sqlite3_stmt*& st = prepared[r.slot];
        if (!st && sqlite3_prepare_v2(db, r.sql.data(), int(r.sql.size()), &st, nullptr) != SQLITE_OK)
            continue;
        sqlite3_reset(st);
        // Every parameter is bound again below, and the texts live through the run.
        if (!r.parsed || !bindValues(st, r.values)) {
            runRaw(db, {std::string(r.expanded)});
            continue;
        }
        stepToEnd(st);
    }
    for (sqlite3_stmt* st : prepared)
        sqlite3_finalize(st);
    sqlite3_exec(db, commit ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return threadCpuMs() - start;
}

// After a timed run of an operation replayed as its floor: the first run, caught by its log, gives
// the statements of the floor; each later one is measured beside its floor.
inline void keepRun(std::optional<StatementLog>& log, std::vector<std::string>& statements, Measure& measure, double ms,
                    double floor, bool& warmUp)
{
    if (log)
        statements = log->reads();
    log.reset();
    if (!warmUp)
        measure.add(ms, floor);
    warmUp = false;
}

inline double runRolledBack(void* connection, const std::vector<std::string>& statements)
{
    return runReplayed(connection, statements, false);
}

inline double runCommitted(void* connection, const std::vector<std::string>& statements)
{
    return runReplayed(connection, statements, true);
}

// Runs one iteration's operation with the statements of its connections caught, then (outside the
// timing) runs them raw; `raw` adds up the raw times for reportFloor. With a measure, the
// iteration's CPU time and its floor's go into it. The operation's CPU time.
template <class Run>
double runWithFloor(benchmark::State& state, const std::vector<void*>& connections, double& raw, Run run,
                    Measure* measure = nullptr)
{
    std::vector<std::vector<std::string>> reads(connections.size());
    double ms = 0;
    {
        std::vector<std::unique_ptr<StatementLog>> logs;
        for (void* c : connections)
            logs.push_back(std::make_unique<StatementLog>(c));
        const double start = threadCpuMs();
        run();
        ms = threadCpuMs() - start;
        for (size_t i = 0; i < logs.size(); ++i)
            reads[i] = logs[i]->reads();
    }
    state.PauseTiming();
    double floor = 0;
    size_t statements = 0;
    for (size_t i = 0; i < connections.size(); ++i) {
        floor += runRaw(connections[i], reads[i]);
        statements += reads[i].size();
    }
    raw += floor;
    if (measure)
        measure->add(ms, floor);
    state.counters["statements"] = double(statements);
    state.ResumeTiming();
    return ms;
}

template <class Run>
double runWithFloor(benchmark::State& state, void* connection, double& raw, Run run, Measure* measure = nullptr)
{
    return runWithFloor(state, std::vector<void*>{connection}, raw, run, measure);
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

template <class Prepare>
double OpenedConnectionsLog::replayAnew(Prepare prepare, size_t& statements) const
{
    double ms = 0;
    statements = 0;
    // The replay's own connections are not caught.
    OpenedConnectionsLog* const catching = current();
    current() = nullptr;
    for (const auto& [file, caught] : opened_) {
        if (file.empty())
            continue;
        const double start = threadCpuMs();
        sqlite3* fresh = nullptr;
        if (sqlite3_open_v2(file.c_str(), &fresh, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(fresh);
            continue;
        }
        prepare(fresh);
        const double opening = threadCpuMs() - start;
        ms += runRolledBack(fresh, caught);
        statements += caught.size();
        const double closing = threadCpuMs();
        sqlite3_close(fresh);
        ms += opening + (threadCpuMs() - closing);
    }
    current() = catching;
    return ms;
}

} // namespace bench

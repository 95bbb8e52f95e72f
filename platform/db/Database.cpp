// vt::db::Database — one connection to one SQLite file, behaving like a Jet database.

#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"

#include <QCryptographicHash>

#include "platform/db/Recordset.h"
#include "platform/db/WriteLockProbe.h"
#include "platform/db/internal/DbInternal.h"
#include "platform/fs/SharedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>
#include <mutex>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vt::db {

namespace {

// Files open by a Database of this process, so compacting refuses them. Never destroyed: a
// connection held by a process-wide object closes during the program's exit, possibly after
// every function-local static is gone.
QHash<QString, int>& openFiles()
{
    static auto* files = new QHash<QString, int>;
    return *files;
}

QString fileKey(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

// The file a path names now: a file replaced under the same name is another file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// Connections closed clean, kept for the next opening of the same file with the same flags: a new
// connection parses the file's whole schema before its first statement, and some files are opened
// many times a minute (the administration database by every operation on it). A file replaced
// under its name is told by its identity; the program writes no database file in place (copies are
// written aside and renamed), which is what would leave a kept schema out of date.
class IdleConnections {
public:
    struct Entry {
        sqlite3* db = nullptr;
        QString fileKey;
        int flags = 0;
        FileIdentity file;
    };

    sqlite3* take(const QString& fileKey, int flags, const FileIdentity& file)
    {
        sqlite3* found = nullptr;
        // Those kept for another file that had the name go; the first of the same flags serves.
        std::vector<sqlite3*> removed = removeIf([&](const Entry& e) {
            if (e.fileKey != fileKey)
                return false;
            if (!(e.file == file))
                return true;
            if (found || e.flags != flags)
                return false;
            found = e.db;
            return true;
        });
        std::erase(removed, found);
        close(removed);
        return found;
    }

    void park(Entry entry)
    {
        std::vector<sqlite3*> evicted;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            entries_.push_back(std::move(entry));
            if (entries_.size() > (keep_ ? kMost : 0)) {
                evicted.push_back(entries_.front().db);
                entries_.pop_front();
            }
        }
        close(evicted);
    }

    void closeFile(const QString& fileKey)
    {
        close(removeIf([&](const Entry& e) { return e.fileKey == fileKey; }));
    }

    void closeAll()
    {
        close(removeIf([](const Entry&) { return true; }));
    }

    void keep(bool keep)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            keep_ = keep;
        }
        if (!keep)
            closeAll();
    }

private:
    // Taken out under the lock; closed by the caller outside it.
    template <class Pred>
    std::vector<sqlite3*> removeIf(Pred pred)
    {
        std::vector<sqlite3*> removed;
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (pred(*it)) {
                removed.push_back(it->db);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
        return removed;
    }

    static void close(const std::vector<sqlite3*>& connections)
    {
        for (sqlite3* db : connections)
            sqlite3_close_v2(db);
    }

    static constexpr size_t kMost = 8;
    bool keep_ = true;
    std::mutex mutex_;
    std::deque<Entry> entries_;
};

// Never destroyed, as openFiles.
IdleConnections& idleConnections()
{
    static auto* idle = new IdleConnections;
    return *idle;
}

// Whether a connection can serve another opening as if new: no transaction, no statement alive,
// nothing attached and no temporary object left behind (looked for only when a statement of the
// connection named one).
bool closedClean(sqlite3* db, bool mayHoldTemporary)
{
    if (!sqlite3_get_autocommit(db) || sqlite3_next_stmt(db, nullptr) || sqlite3_db_name(db, 2))
        return false;
    if (!mayHoldTemporary)
        return true;
    ++detail::statementCount;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM temp.sqlite_master LIMIT 1", -1, &st, nullptr) != SQLITE_OK)
        return false;
    const bool empty = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return empty;
}

struct OpeningWatch {
    detail::OpeningObserver observer = nullptr;
    void* context = nullptr;
};
OpeningWatch& openingWatch()
{
    static OpeningWatch watch;
    return watch;
}

} // namespace

void detail::observeOpenings(OpeningObserver observer, void* context) { openingWatch() = {observer, context}; }

void closeIdleConnections() { idleConnections().closeAll(); }

namespace {

// A byte far past anything SQLite reads or locks: on a share whose byte-range locks are mandatory
// (SMB), a lock on data SQLite reads would turn its own answer into an I/O error.
constexpr long long kProbeMark = 1LL << 40;
bool lockProbeMark(int fd) { return fs::lockForWriting(fd, kProbeMark, 1); }

bool earlier(const struct stat& a, const struct stat& b)
{
    return a.st_mtim.tv_sec < b.st_mtim.tv_sec
           || (a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec < b.st_mtim.tv_nsec);
}

// This host's name as a probe's file carries it: letters and digits only.
const QString& probeHost()
{
    static const QString host = [] {
        QString h = QSysInfo::machineHostName().left(40);
        for (QChar& c : h)
            if (!(c.isLetterOrNumber() && c.unicode() < 128))
                c = u'_';
        return h.isEmpty() ? QStringLiteral("estacion") : h;
    }();
    return host;
}

// A probe's file of this host ("<host>-<pid>-<n>.db") whose process is gone.
bool probeGoneHere(const QString& database)
{
    const QStringList parts = QFileInfo(database).fileName().mid(7).split(QLatin1Char('-'));
    if (parts.size() != 3 || parts.at(0) != probeHost())
        return false;
    const long long pid = parts.at(1).toLongLong();
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// The files of probes killed before they removed theirs: older than this probe's by the share's
// own times (or as old, on a share that keeps whole seconds, where this host's process that made
// it is gone), and not held by a probe still running (each holds a mark byte of its file).
void removeKilledProbes(const QString& folder, const QString& own, const struct stat& ownStat)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral(".probe-*.db"), QStringLiteral(".probe-*.db-journal")},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = dir.filePath(name);
        const bool journal = name.endsWith(QLatin1String("-journal"));
        const QString database = journal ? path.chopped(8) : path;
        if (database == own)
            continue;
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || earlier(ownStat, st)
            || (!earlier(st, ownStat) && !probeGoneHere(database)))
            continue;
        if (journal) {
            if (!QFileInfo::exists(database)) // its database is judged with it otherwise
                QFile::remove(path);
            continue;
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (lockProbeMark(fd)) {
            QFile::remove(path + QStringLiteral("-journal"));
            QFile::remove(path);
        }
        ::close(fd);
    }
}

} // namespace

WriteLockProbe probeWriteLock(const QString& folder, QString* detail)
{
    const QString path = QDir(folder).filePath(QStringLiteral(".probe-%1-%2-%3.db")
                                                   .arg(probeHost())
                                                   .arg(::getpid())
                                                   .arg(reinterpret_cast<quintptr>(&path), 0, 16));
    const QByteArray name = QFile::encodeName(path);
    // Made and held first, so that another probe never takes it for a killed one's.
    const int held = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (held < 0) {
        if (detail)
            *detail = QString::fromLocal8Bit(std::strerror(errno));
        return WriteLockProbe::Failed;
    }
    struct stat ownStat {};
    if (lockProbeMark(held) && ::fstat(held, &ownStat) == 0)
        removeKilledProbes(folder, path, ownStat);
    sqlite3* db = nullptr;
    WriteLockProbe result = WriteLockProbe::Granted;
    int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, detail::gatedVfsName());
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db,
                          "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; BEGIN IMMEDIATE; "
                          "CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1); COMMIT;",
                          nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        result = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? WriteLockProbe::Refused : WriteLockProbe::Failed;
        if (detail)
            *detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    }
    sqlite3_close_v2(db);
    ::close(held); // before the removal, as a share keeps a file removed while open under another name
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
    return result;
}
void keepIdleConnections(bool keep) { idleConnections().keep(keep); }

// ---- Connection ----------------------------------------------------------------------------------

Connection::~Connection() { close(); }

void Connection::close()
{
    if (!db)
        return;
    if (depth > 0 && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    depth = 0;
    beginPending = false;
    lost.reset();
    detail::keepKnownSchema(*this);
    cache.clear();
    const auto file = identityOf(path);
    if (file && closedClean(db, mayHoldTemporary)) {
        // Only the parsed schema is worth keeping: pages are read again from the file, which
        // someone else may change in ways its change counter does not tell.
        sqlite3_db_release_memory(db);
        idleConnections().park({db, fileKey, openFlags, *file});
    } else
        sqlite3_close_v2(db); // statements still held by recordsets are finalized when released
    db = nullptr;
    auto& files = openFiles();
    if (--files[fileKey] <= 0)
        files.remove(fileKey);
}

namespace detail {

// ---- statement cache --------------------------------------------------------------------------------

namespace {

// A statement text's hash in the cache: its length, head and tail, not every character (a text is
// looked up at each run, and a loader's texts are long); the full comparison settles a bucket.
size_t statementTextHash(const QString& sql)
{
    constexpr qsizetype kHead = 24, kTail = 40;
    const QStringView v(sql);
    if (v.size() <= kHead + kTail)
        return qHash(v);
    return qHash(v.first(kHead), qHash(v.last(kTail), size_t(v.size())));
}

// The same characters: the caller's string often shares the kept one's, and shared characters
// cannot change. Characters lent from outside (no capacity of their own) can, under both strings.
bool sharesText(const QString& kept, const QString& sql)
{
    return kept.constData() == sql.constData() && kept.size() == sql.size() && kept.capacity() > 0;
}

} // namespace

sqlite3_stmt* StatementCache::take(const QString& sql, size_t& hash, QString& kept)
{
    // A statement run again and again (rows inserted in batches) is the one last put back.
    auto found = lru_.end();
    if (!lru_.empty() && sharesText(lru_.front().sql, sql)) {
        found = lru_.begin();
        hash = found->hash;
    } else {
        hash = statementTextHash(sql);
        const auto range = index_.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it)
            if (sharesText(it->second->sql, sql) || it->second->sql == sql) {
                found = it->second;
                break;
            }
    }
    if (found == lru_.end())
        return nullptr;
    const auto range = index_.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == found) {
            index_.erase(it);
            break;
        }
    sqlite3_stmt* stmt = found->stmt;
    kept = std::move(found->sql);
    lru_.erase(found);
    return stmt;
}

void StatementCache::put(const QString& sql, size_t hash, sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Characters the caller only lent (no capacity of their own) may change while kept: the cache
    // keeps its own copy of them.
    lru_.push_front({sql.capacity() > 0 || sql.isEmpty() ? sql : QString(sql.constData(), sql.size()), hash, stmt});
    index_.emplace(hash, lru_.begin());
    while (lru_.size() > capacity_) {
        auto last = std::prev(lru_.end());
        auto range = index_.equal_range(last->hash);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == last) {
                index_.erase(it);
                break;
            }
        sqlite3_finalize(last->stmt);
        lru_.erase(last);
    }
}

void StatementCache::clear()
{
    for (auto& e : lru_)
        sqlite3_finalize(e.stmt);
    lru_.clear();
    index_.clear();
}

Statement& Statement::operator=(Statement&& o) noexcept
{
    if (this != &o) {
        release();
        conn_ = std::move(o.conn_);
        key_ = std::move(o.key_);
        hash_ = o.hash_;
        stmt_ = o.stmt_;
        o.stmt_ = nullptr;
    }
    return *this;
}

void Statement::release()
{
    if (!stmt_)
        return;
    if (conn_ && conn_->db)
        conn_->cache.put(key_, hash_, stmt_);
    else
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    conn_.reset();
}

namespace {

// The transaction is gone under its caller: what it did is undone, and what follows fails alike.
void loseTransaction(Connection& conn, const Error& why)
{
    if (conn.lost)
        return;
    conn.lost = why;
    conn.beginPending = false;
    transactionEnded(conn, true);
}

// A level ended by its caller after the loss; the last one ends the loss too.
void endLostLevel(Connection& conn)
{
    if (--conn.depth <= 0) {
        conn.depth = 0;
        conn.lost.reset();
    }
}

} // namespace

bool transactionLost(Connection& conn, Error& err)
{
    // SQLite may leave a transaction by itself where no path of ours saw it go (a read refused).
    if (!conn.lost && conn.depth > 0 && !conn.beginPending && conn.db && sqlite3_get_autocommit(conn.db)) {
        Error why;
        if (fs::writesAreRefused())
            why.set(jet::ReadOnly, fs::writesRefused());
        else
            setError(why, jet::CommitWithoutBegin, QStringLiteral("la transacción ya fue deshecha"));
        loseTransaction(conn, why);
    }
    if (!conn.lost)
        return false;
    err = *conn.lost;
    return true;
}

bool beginNow(Connection& conn, Error& err)
{
    if (conn.depth > 0 && transactionLost(conn, err))
        return false;
    if (!conn.beginPending)
        return true;
    conn.beginPending = false;
    ++statementCount;
    // The write lock is taken first (a read-only file cannot take it): a deferred BEGIN that reads
    // before it writes is refused at once when another writer holds the lock, without waiting.
    const bool readOnly = (conn.openFlags & SQLITE_OPEN_READONLY) != 0;
    if (sqlite3_exec(conn.db, readOnly ? "BEGIN" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        setSqliteError(err, conn.db, sqlite3_errcode(conn.db));
        loseTransaction(conn, err); // the caller's levels stay until it ends them
        return false;
    }
    return true;
}

namespace {

// A statement that may leave a temporary object on its connection.
bool namesTemporary(const QString& sql) { return sql.contains(u"TEMP", Qt::CaseInsensitive); }

// The statements that end a level need no BEGIN first; a savepoint does.
bool controlsTransaction(const QString& sql)
{
    for (const char* k : {"COMMIT", "RELEASE", "ROLLBACK"})
        if (sql.startsWith(QLatin1String(k)))
            return true;
    return false;
}

} // namespace

Statement prepare(const std::shared_ptr<Connection>& conn, const QString& sql, Error& err)
{
    if (!conn || !conn->db) {
        setError(err, jet::NotOpen, QString());
        return {};
    }
    if (!beginNow(*conn, err))
        return {};
    ++statementCount;
    size_t hash = 0;
    QString kept;
    if (sqlite3_stmt* cached = conn->cache.take(sql, hash, kept))
        return Statement(conn, std::move(kept), hash, cached);
    conn->mayHoldTemporary = conn->mayHoldTemporary || namesTemporary(sql);
    const QByteArray text = translateBooleans(sql).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v3(conn->db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) {
        setSqliteError(err, conn->db, rc);
        sqlite3_finalize(stmt);
        return {};
    }
    if (!stmt) {
        setError(err, jet::InvalidArgument, QStringLiteral("instrucción vacía"));
        return {};
    }
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ';' && !std::isspace(static_cast<unsigned char>(*p))) {
            sqlite3_finalize(stmt);
            setError(err, jet::InvalidSyntax, QStringLiteral("hay caracteres después del final de la instrucción"));
            return {};
        }
    }
    return Statement(conn, sql, hash, stmt);
}

// Digit by digit: an import binds a date a row, and snprintf's format parsing was a sixth of its
// binding.
bool storedDayDigits(const QDate& d, char (&text)[20])
{
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (!d.isValid() || year < 0 || year > 9999)
        return false;
    std::memcpy(text, "0000-00-00 00:00:00", sizeof text);
    for (int i = 3; i >= 0; --i, year /= 10)
        text[i] = char('0' + year % 10);
    text[5] = char('0' + month / 10);
    text[6] = char('0' + month % 10);
    text[8] = char('0' + day / 10);
    text[9] = char('0' + day % 10);
    return true;
}

QByteArray storedDay(const QDate& d)
{
    char text[20];
    if (storedDayDigits(d, text))
        return QByteArray(text, 19);
    return (d.toString(u"yyyy-MM-dd") + QStringLiteral(" 00:00:00")).toUtf8();
}

void bindValue(sqlite3_stmt* stmt, int i, const QVariant& v)
{
    if (v.isNull()) { // an invalid variant is null too
        sqlite3_bind_null(stmt, i);
        return;
    }
    // The commonest types read in place, without a conversion.
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, i, *static_cast<const bool*>(v.constData()) ? -1 : 0); return;
    case QMetaType::Int: sqlite3_bind_int(stmt, i, *static_cast<const int*>(v.constData())); return;
    case QMetaType::LongLong: sqlite3_bind_int64(stmt, i, *static_cast<const qlonglong*>(v.constData())); return;
    case QMetaType::Double: sqlite3_bind_double(stmt, i, *static_cast<const double*>(v.constData())); return;
    case QMetaType::QString: {
        // A short ASCII text (a RUT, a code, a number) goes through the stack, not the heap.
        const QString& s = *static_cast<const QString*>(v.constData());
        char ascii[64];
        const qsizetype n = s.size();
        if (n <= qsizetype(sizeof ascii)) {
            const QChar* u = s.constData();
            char16_t all = 0;
            for (qsizetype k = 0; k < n; ++k) {
                all |= u[k].unicode();
                ascii[k] = char(u[k].unicode());
            }
            if (all < 0x80) {
                sqlite3_bind_text(stmt, i, ascii, int(n), SQLITE_TRANSIENT);
                return;
            }
        }
        const QByteArray t = s.toUtf8();
        sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong: sqlite3_bind_int64(stmt, i, v.toLongLong()); return;
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt, i, sqlite3_int64(v.toULongLong())); return;
    case QMetaType::Float: sqlite3_bind_double(stmt, i, v.toDouble()); return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate: {
        char day[20];
        if (storedDayDigits(*static_cast<const QDate*>(v.constData()), day)) {
            sqlite3_bind_text(stmt, i, day, 19, SQLITE_TRANSIENT);
            return;
        }
        const QByteArray t = storedDay(v.toDate());
        sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray t = v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss").toUtf8();
        sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QTime: {
        const QByteArray t = (QStringLiteral("1899-12-30 ") + v.toTime().toString(u"HH:mm:ss")).toUtf8();
        sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

bool storableValue(const QVariant& v, Error& err)
{
    bool ok = true;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: ok = v.isNull() || std::isfinite(v.toDouble()); break;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        ok = !d.isValid() || (d.year() >= 100 && d.year() <= 9999);
        break;
    }
    default: break;
    }
    if (!ok)
        err.set(6, QStringLiteral("Desbordamiento"));
    return ok;
}

QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(detail::storedText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                           sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    default: return {};
    }
}

Affinity affinityOf(const QString& declaredType)
{
    const QString t = declaredType.toUpper();
    if (t.contains(u"INT"))
        return Affinity::Integer;
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT"))
        return Affinity::Text;
    if (t.contains(u"BLOB") || t.isEmpty())
        return Affinity::Blob;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return Affinity::Real;
    return Affinity::Numeric;
}

QVariant storedValue(const QVariant& value, Affinity aff)
{
    if (!value.isValid() || value.isNull())
        return {};
    // The value as bound.
    QVariant v;
    switch (value.typeId()) {
    case QMetaType::Bool: v = qlonglong(value.toBool() ? -1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: v = value.toLongLong(); break;
    case QMetaType::Double:
    case QMetaType::Float: v = value.toDouble(); break;
    case QMetaType::QByteArray: v = value.toByteArray(); break;
    case QMetaType::QDate: v = QString::fromLatin1(storedDay(value.toDate())); break;
    case QMetaType::QDateTime: v = value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"); break;
    case QMetaType::QTime: v = QStringLiteral("1899-12-30 ") + value.toTime().toString(u"HH:mm:ss"); break;
    default: v = value.toString(); break;
    }
    const int type = v.typeId();
    if (aff == Affinity::Blob || type == QMetaType::QByteArray)
        return v;
    if (aff == Affinity::Text) {
        if (type == QMetaType::LongLong)
            return QString::number(v.toLongLong());
        if (type == QMetaType::Double) {
            QString s = QString::number(v.toDouble(), 'g', 15);
            if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u"inf") && !s.contains(u"nan"))
                s += u".0";
            return s;
        }
        return v;
    }
    double d = 0;
    bool numeric = true;
    if (type == QMetaType::QString) {
        bool ok = false;
        const QString s = v.toString();
        const qlonglong asInt = s.toLongLong(&ok);
        if (ok && s.trimmed() == s && !s.isEmpty())
            return aff == Affinity::Real ? QVariant(double(asInt)) : QVariant(asInt);
        d = s.toDouble(&ok);
        numeric = ok && s.trimmed() == s && !s.isEmpty();
        if (!numeric)
            return v;
    } else if (type == QMetaType::LongLong) {
        return aff == Affinity::Real ? QVariant(double(v.toLongLong())) : v;
    } else {
        d = v.toDouble();
    }
    if (aff == Affinity::Real)
        return d;
    if (std::floor(d) == d && std::fabs(d) < 9.2e18)
        return qlonglong(d);
    return d;
}

bool bindChecked(sqlite3_stmt* stmt, int i, const QVariant& v, Error& err)
{
    // The commonest types checked and bound in one look at the type; a null of any of them (a
    // QVariant made of its type alone) goes the general way, to Null.
    if (!v.data_ptr().is_null) {
        const void* p = v.constData();
        switch (v.typeId()) {
        case QMetaType::Int: sqlite3_bind_int(stmt, i, *static_cast<const int*>(p)); return true;
        case QMetaType::LongLong: sqlite3_bind_int64(stmt, i, *static_cast<const qlonglong*>(p)); return true;
        case QMetaType::Bool: sqlite3_bind_int(stmt, i, *static_cast<const bool*>(p) ? -1 : 0); return true;
        case QMetaType::Double:
            if (!std::isfinite(*static_cast<const double*>(p)))
                break; // refused below
            sqlite3_bind_double(stmt, i, *static_cast<const double*>(p));
            return true;
        default: break;
        }
    }
    if (!storableValue(v, err))
        return false;
    bindValue(stmt, i, v);
    return true;
}

bool bindParams(sqlite3_stmt* stmt, const Params& params, Error& err)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    if (!params.named) {
        if (params.list.size() < count) {
            setError(err, jet::TooFewParameters,
                     QStringLiteral("se esperaban %1 y se dieron %2").arg(count).arg(params.list.size()));
            return false;
        }
        if (params.list.size() > count) {
            setError(
                err, jet::InvalidArgument,
                QStringLiteral("sobran parámetros: se esperaban %1 y se dieron %2").arg(count).arg(params.list.size()));
            return false;
        }
        for (int i = 0; i < count; ++i)
            if (!bindChecked(stmt, i + 1, params.list.at(i), err))
                return false;
        return true;
    }
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        if (!raw) {
            setError(err, jet::TooFewParameters, QStringLiteral("parámetro %1 sin nombre").arg(i));
            return false;
        }
        const QString name = QString::fromUtf8(raw + 1);
        auto it = params.map.constFind(name);
        if (it == params.map.constEnd()) {
            for (auto j = params.map.constBegin(); j != params.map.constEnd(); ++j)
                if (j.key().compare(name, Qt::CaseInsensitive) == 0) {
                    it = j;
                    break;
                }
        }
        if (it == params.map.constEnd()) {
            setError(err, jet::TooFewParameters, QStringLiteral("falta el parámetro %1").arg(name));
            return false;
        }
        if (!bindChecked(stmt, i, it.value(), err))
            return false;
    }
    return true;
}

std::atomic<quint64> statementCount{0}, commitCount{0};

namespace {

bool onlyTemporary(const char* sql)
{
    const QString t = QString::fromUtf8(sql).trimmed();
    return t.startsWith(QLatin1String("CREATE TEMP"), Qt::CaseInsensitive)
           || (t.startsWith(QLatin1String("DROP"), Qt::CaseInsensitive) && t.contains(u"temp.", Qt::CaseInsensitive));
}

// An INSERT, UPDATE, DELETE or REPLACE: what it writes shows in the connection's change count.
bool changesRows(const char* sql)
{
    const QString t = QString::fromUtf8(sql).trimmed();
    for (const char* k : {"INSERT", "UPDATE", "DELETE", "REPLACE"})
        if (t.startsWith(QLatin1String(k), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

// The transaction open on the connection has written to a file (the main one or an attached
// one); one that only read, or wrote temporary objects only, ends without touching any file.
// A transaction holds the write lock from its BEGIN IMMEDIATE: it has written only once its
// journal is open, which the first changed page opens.
bool wroteToAFile(sqlite3* db)
{
    for (int i = 0; const char* name = sqlite3_db_name(db, i); ++i) {
        if (std::strcmp(name, "temp") == 0 || sqlite3_txn_state(db, name) != SQLITE_TXN_WRITE)
            continue;
        sqlite3_file* journal = nullptr;
        if (sqlite3_file_control(db, name, SQLITE_FCNTL_JOURNAL_POINTER, &journal) != SQLITE_OK || !journal
            || journal->pMethods)
            return true;
    }
    return false;
}

bool takeCommitLock(Connection& conn, Error& err)
{
    ++statementCount;
    // Writing the changed pages out is what takes a rollback journal's exclusive lock (after the
    // journal is synced, as a spill does); the COMMIT then needs no lock it has not got.
    const int rc = sqlite3_db_cacheflush(conn.db);
    if (rc == SQLITE_OK)
        return true;
    setSqliteError(err, nullptr, rc);
    if (sqlite3_get_autocommit(conn.db))
        loseTransaction(conn, err);
    return false;
}

bool runToEnd(const std::shared_ptr<Connection>& conn, sqlite3_stmt* stmt, Error& err)
{
    // A write outside a transaction is a commit of its own when it reaches the file: temporary
    // views and tables live in the connection's memory, and a row change that matched no row
    // writes nothing.
    const bool ownCommit =
        !sqlite3_stmt_readonly(stmt) && sqlite3_get_autocommit(conn->db) && !onlyTemporary(sqlite3_sql(stmt));
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(conn->db);
    const bool refusedBefore = fs::writesAreRefused();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        setSqliteError(err, conn->db, rc);
        if (ownCommit && !refusedBefore && fs::writesAreRefused())
            err.text = fs::unvouchedSaveMessage(); // the loss came while this save was under way
        sqlite3_reset(stmt);
        if (conn->depth > 0 && sqlite3_get_autocommit(conn->db))
            loseTransaction(*conn, err); // SQLite rolled the transaction back on its own
        return false;
    }
    if (ownCommit && (sqlite3_total_changes64(conn->db) != changesBefore || !changesRows(sqlite3_sql(stmt)))) {
        ++commitCount;
        if (!fs::saveVouched()) {
            err.set(jet::ReadOnly, fs::unvouchedSaveMessage());
            sqlite3_reset(stmt);
            return false;
        }
    }
    conn->rowsAffected = sqlite3_changes64(conn->db);
    conn->lastInsertId = sqlite3_last_insert_rowid(conn->db);
    sqlite3_reset(stmt);
    return true;
}

bool execRaw(const std::shared_ptr<Connection>& conn, const QString& sql, Error& err)
{
    if (!conn || !conn->db) {
        setError(err, jet::NotOpen, QString());
        return false;
    }
    if (!controlsTransaction(sql) && !beginNow(*conn, err))
        return false;
    ++statementCount;
    conn->mayHoldTemporary = conn->mayHoldTemporary || namesTemporary(sql);
    // A COMMIT, or the RELEASE of the savepoint that began the transaction, ends its writes.
    const bool writing = !sqlite3_get_autocommit(conn->db) && wroteToAFile(conn->db);
    const bool refusedBefore = fs::writesAreRefused();
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_exec(conn->db, text.constData(), nullptr, nullptr, nullptr);
    const bool committed =
        rc == SQLITE_OK && writing && sqlite3_get_autocommit(conn->db) && !sql.startsWith(QLatin1String("ROLLBACK"));
    if (committed)
        ++commitCount;
    if (rc == SQLITE_OK && changesSchema(sql))
        schemaChangedBy(*conn);
    if (rc != SQLITE_OK) {
        setSqliteError(err, conn->db, rc);
        if (writing && !refusedBefore && fs::writesAreRefused() && !sql.startsWith(QLatin1String("ROLLBACK")))
            err.text = fs::unvouchedSaveMessage(); // the loss came while this commit was under way
        if (conn->depth > 0 && !controlsTransaction(sql) && sqlite3_get_autocommit(conn->db))
            loseTransaction(*conn, err);
        return false;
    }
    if (committed && !fs::saveVouched()) {
        err.set(jet::ReadOnly, fs::unvouchedSaveMessage());
        return false;
    }
    return true;
}

bool beginLevel(const std::shared_ptr<Connection>& conn, Error& err)
{
    if (!conn || !conn->db) {
        setError(err, jet::NotOpen, QString());
        return false;
    }
    if (conn->depth >= MaxTransactionDepth) {
        setError(err, jet::TooManyTransactions, QString());
        return false;
    }
    if (conn->depth == 0) {
        conn->beginPending = true;
        conn->depth = 1;
        return true;
    }
    if (!beginNow(*conn, err) || !execRaw(conn, QStringLiteral("SAVEPOINT vt_level%1").arg(conn->depth), err))
        return false;
    ++conn->depth;
    return true;
}

namespace {

// Ending a level needs an open connection inside a transaction.
bool checkInTransaction(const std::shared_ptr<Connection>& conn, Error& err)
{
    if (!conn || !conn->db) {
        setError(err, jet::NotOpen, QString());
        return false;
    }
    if (conn->depth == 0) {
        setError(err, jet::CommitWithoutBegin, QString());
        return false;
    }
    return true;
}

// Runs the statement that ends the innermost level. When it fails, the levels stay as they were
// (a busy COMMIT leaves the transaction open for another try) unless SQLite has left the
// transaction anyway.
bool endLevel(const std::shared_ptr<Connection>& conn, const QString& sql, bool rollback, Error& err)
{
    if (conn->beginPending) {
        // Nothing ran inside: nothing to commit or undo.
        conn->beginPending = false;
        conn->depth = 0;
        transactionEnded(*conn, rollback);
        return true;
    }
    if (!execRaw(conn, sql, err)) {
        if (sqlite3_get_autocommit(conn->db)) {
            conn->depth = 0;
            transactionEnded(*conn, true);
        }
        return false;
    }
    if (rollback && conn->schemaChangedInTransaction && conn->depth > 1)
        schemaChanged(conn->fileKey);
    if (--conn->depth == 0)
        transactionEnded(*conn, rollback);
    return true;
}

} // namespace

bool commitLevel(const std::shared_ptr<Connection>& conn, Error& err)
{
    if (!checkInTransaction(conn, err))
        return false;
    if (transactionLost(*conn, err)) {
        endLostLevel(*conn);
        return false;
    }
    const QString sql =
        conn->depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE vt_level%1").arg(conn->depth - 1);
    return endLevel(conn, sql, false, err);
}

bool rollbackLevel(const std::shared_ptr<Connection>& conn, Error& err)
{
    if (!checkInTransaction(conn, err))
        return false;
    if (Error why; transactionLost(*conn, why)) {
        endLostLevel(*conn); // nothing of it is left to undo
        return true;
    }
    const QString sql = conn->depth == 1
                            ? QStringLiteral("ROLLBACK")
                            : QStringLiteral("ROLLBACK TO vt_level%1; RELEASE vt_level%1").arg(conn->depth - 1);
    if (conn->depth == 1 && sqlite3_get_autocommit(conn->db)) {
        conn->depth = 0; // already rolled back by SQLite after a failure, or never begun
        conn->beginPending = false;
        transactionEnded(*conn, true);
        return true;
    }
    return endLevel(conn, sql, true, err);
}

namespace {

std::mutex& generationsMutex()
{
    // Never destroyed: connections of static managers close after the statics of this file.
    static auto* m = new std::mutex;
    return *m;
}
QHash<QString, quint64>& generations()
{
    static auto* g = new QHash<QString, quint64>;
    return *g;
}

// The connection's schema cache, emptied when the file's schema changed since it was filled.
SchemaCache& schemaOf(Connection& conn)
{
    quint64 now = 0;
    {
        std::lock_guard<std::mutex> lock(generationsMutex());
        now = generations().value(conn.fileKey, 0);
    }
    if (conn.schema.generation != now) {
        conn.schema.tables.clear();
        conn.schema.tableList.reset();
        conn.schema.shapes.clear();
        conn.schema.generation = now;
    }
    return conn.schema;
}

// A read of the schema that failed: its code for the caller, and a hold another program put on the
// file counted for the watches, though the caller may answer it as an absent table.
void schemaReadFailed(const Connection& conn, int rc, int* failure)
{
    if (failure)
        *failure = rc;
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        noteHeldFile(conn.path);
}

// A table's entry, read from the file once per schema state. A look-up that failed is kept nowhere
// (the next one reads again): its code goes to *failure and an empty entry stands in.
SchemaCache::Table& tableEntry(const std::shared_ptr<Connection>& conn, const QString& name, int* failure = nullptr)
{
    SchemaCache& cache = schemaOf(*conn);
    const QString key = name.toLower();
    auto it = cache.tables.find(key);
    if (it != cache.tables.end())
        return it->second;
    SchemaCache::Table t;
    Error err;
    Statement st = prepare(conn,
                           QStringLiteral("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table','view') "
                                          "AND name = ?1 COLLATE NOCASE AND substr(name, 1, 7) <> 'sqlite_'"),
                           err);
    int rc = SQLITE_ERROR;
    if (st) {
        bindValue(st.get(), 1, name);
        rc = sqlite3_step(st.get());
        if (rc == SQLITE_ROW) {
            t.stored = columnValue(st.get(), 0).toString();
            t.view = columnValue(st.get(), 1).toString() == u"view";
            t.sql = columnValue(st.get(), 2).toString();
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        schemaReadFailed(*conn, st ? rc : sqlite3_errcode(conn->db), failure);
        static thread_local SchemaCache::Table unread;
        unread = {};
        return unread;
    }
    return cache.tables.emplace(key, std::move(t)).first->second;
}

} // namespace

bool changesSchema(const QString& sql)
{
    // Called for every statement run: the keyword test comes first and nothing is copied.
    const QStringView t = QStringView(sql).trimmed();
    bool ddl = false;
    for (const char* k : {"CREATE", "DROP", "ALTER"})
        ddl = ddl || t.startsWith(QLatin1String(k), Qt::CaseInsensitive);
    if (!ddl)
        return false;
    // The temporary schema of a connection is not the file's.
    return !(t.startsWith(QLatin1String("CREATE TEMP"), Qt::CaseInsensitive)
             || t.contains(u"temp.", Qt::CaseInsensitive));
}

void schemaChanged(const QString& fileKey)
{
    std::lock_guard<std::mutex> lock(generationsMutex());
    ++generations()[fileKey];
}

namespace {

// The schema a closed connection had read of each file, with the file's schema version then.
struct KnownSchema {
    QByteArray fingerprint;
    quint64 generation = 0;
    SchemaCache schema;
};

QHash<QString, KnownSchema>& knownSchemas()
{
    static auto* k = new QHash<QString, KnownSchema>;
    return *k;
}

// Where the file system does not tell a file's birth: the whole schema's text.
int schemaContents(sqlite3* db, QByteArray& fingerprint)
{
    ++statementCount;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &st, nullptr);
    QCryptographicHash hash(QCryptographicHash::Md5);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW)
            break;
        for (int c = 0; c < 3; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            hash.addData(QByteArrayView(text ? text : "", sqlite3_column_bytes(st, c)));
            hash.addData(QByteArrayView("\0", 1));
        }
    }
    sqlite3_finalize(st);
    fingerprint = hash.result();
    return rc;
}

} // namespace

int schemaFingerprint(sqlite3* db, const QString& path, QByteArray& fingerprint)
{
    // The schema version moves with every change of the schema, by any connection; the file's
    // device, node and birth tell the file from another one copied under its name (a node number
    // can be given again to the next file made).
    ++statementCount;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    const sqlite3_int64 version = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    struct statx sx {};
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_INO | STATX_BTIME, &sx) != 0
        || !(sx.stx_mask & STATX_BTIME))
        return schemaContents(db, fingerprint);
    fingerprint = QByteArray::number(version) + ':' + QByteArray::number(sx.stx_dev_major) + ':'
                  + QByteArray::number(sx.stx_dev_minor) + ':' + QByteArray::number(qulonglong(sx.stx_ino)) + ':'
                  + QByteArray::number(qlonglong(sx.stx_btime.tv_sec)) + '.' + QByteArray::number(sx.stx_btime.tv_nsec);
    return SQLITE_DONE;
}

void keepKnownSchema(Connection& conn)
{
    if (conn.schemaFingerprint.isEmpty() || conn.depth > 0)
        return;
    const quint64 now = [&] {
        std::lock_guard<std::mutex> lock(generationsMutex());
        return generations().value(conn.fileKey, 0);
    }();
    if (conn.schema.generation != now || conn.schema.tables.empty())
        return;
    // The schema as the file holds it now, which this connection's own changes may have moved;
    // without any, the one it opened with (a change by another process since then tells itself
    // at the next opening).
    QByteArray fingerprint = conn.schemaFingerprint;
    if (now != conn.openedAtGeneration && schemaFingerprint(conn.db, conn.path, fingerprint) != SQLITE_DONE)
        return;
    std::lock_guard<std::mutex> lock(generationsMutex());
    knownSchemas().insert(conn.fileKey, KnownSchema{fingerprint, now, conn.schema});
}

void adoptKnownSchema(Connection& conn)
{
    std::lock_guard<std::mutex> lock(generationsMutex());
    const auto it = knownSchemas().constFind(conn.fileKey);
    conn.openedAtGeneration = generations().value(conn.fileKey, 0);
    if (it == knownSchemas().cend())
        return;
    // Unchanged by this process since (its generation), and the same schema in the file.
    if (it->fingerprint == conn.schemaFingerprint && it->generation == conn.openedAtGeneration)
        conn.schema = it->schema;
}

void schemaChangedBy(Connection& conn)
{
    schemaChanged(conn.fileKey);
    if (conn.depth > 0)
        conn.schemaChangedInTransaction = true;
}

void transactionEnded(Connection& conn, bool rolledBack)
{
    // A rolled-back table or column must not stay in the schema cache.
    if (rolledBack && conn.schemaChangedInTransaction)
        schemaChanged(conn.fileKey);
    conn.schemaChangedInTransaction = false;
}

QString findTable(const std::shared_ptr<Connection>& conn, const QString& name, bool includeViews, bool* isView,
                  int* failure)
{
    if (!conn || !conn->db)
        return {};
    const SchemaCache::Table& t = tableEntry(conn, name, failure);
    if (t.stored.isEmpty() || (t.view && !includeViews))
        return {};
    if (isView)
        *isView = t.view;
    return t.stored;
}

QString cachedTableSql(const std::shared_ptr<Connection>& conn, const QString& table)
{
    if (!conn || !conn->db)
        return {};
    const SchemaCache::Table& t = tableEntry(conn, table);
    return t.sql.value_or(QString());
}

std::shared_ptr<const RecordsetShape> knownShape(Connection& conn, const QString& sql)
{
    const SchemaCache& cache = schemaOf(conn);
    const auto it = cache.shapes.find(sql);
    return it == cache.shapes.end() ? nullptr : it->second;
}

void keepShape(Connection& conn, const QString& sql, std::shared_ptr<const RecordsetShape> shape)
{
    SchemaCache& cache = schemaOf(conn);
    // Statements with their values written into the text would grow it without end.
    if (cache.shapes.size() >= 256)
        cache.shapes.clear();
    cache.shapes[sql] = std::move(shape);
}

const std::vector<SchemaCache::Column>& tableColumns(const std::shared_ptr<Connection>& conn, const QString& stored,
                                                     int* failure)
{
    static const std::vector<SchemaCache::Column> none;
    if (!conn || !conn->db)
        return none;
    SchemaCache::Table& t = tableEntry(conn, stored, failure);
    if (t.stored.isEmpty())
        return none;
    if (!t.columns) {
        std::vector<SchemaCache::Column> cols;
        Error err;
        Statement st = prepare(conn, QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(t.stored)), err);
        int rc = st ? SQLITE_ROW : sqlite3_errcode(conn->db);
        while (st && (rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            SchemaCache::Column c;
            c.name = columnValue(st.get(), 1).toString();
            c.type = columnValue(st.get(), 2).toString();
            c.notNull = columnValue(st.get(), 3).toLongLong() != 0;
            c.hasDefault = sqlite3_column_type(st.get(), 4) != SQLITE_NULL;
            c.defaultValue = columnValue(st.get(), 4);
            c.primaryKey = columnValue(st.get(), 5).toLongLong() != 0;
            cols.push_back(std::move(c));
        }
        // Columns read short (the file held past the wait) are no table without columns.
        if (rc != SQLITE_DONE) {
            schemaReadFailed(*conn, rc, failure);
            return none;
        }
        t.columns = std::move(cols);
    }
    return *t.columns;
}

bool hasColumn(const std::shared_ptr<Connection>& conn, const QString& stored, const QString& column)
{
    const std::vector<SchemaCache::Column>& columnas = tableColumns(conn, stored);
    if (columnas.empty())
        return false;
    SchemaCache::Table& t = tableEntry(conn, stored);
    // Folded as a case-blind comparison folds each character.
    if (!t.foldedNames) {
        QSet<QString> nombres;
        nombres.reserve(qsizetype(columnas.size()));
        for (const SchemaCache::Column& c : columnas)
            nombres.insert(c.name.toCaseFolded());
        t.foldedNames = std::move(nombres);
    }
    return t.foldedNames->contains(column.toCaseFolded());
}

} // namespace detail

using namespace detail;

Statistics statistics() { return {statementCount.load(), commitCount.load()}; }

QString jetTypeName(JetType type)
{
    switch (type) {
    case JetType::Text: return QStringLiteral("TEXT");
    case JetType::Memo: return QStringLiteral("MEMO");
    case JetType::Byte: return QStringLiteral("BYTE");
    case JetType::Short: return QStringLiteral("SHORT");
    case JetType::Long: return QStringLiteral("LONG");
    case JetType::Counter: return QStringLiteral("COUNTER");
    case JetType::Single: return QStringLiteral("SINGLE");
    case JetType::Double: return QStringLiteral("DOUBLE");
    case JetType::Currency: return QStringLiteral("CURRENCY");
    case JetType::DateTime: return QStringLiteral("DATETIME");
    case JetType::YesNo: return QStringLiteral("YESNO");
    case JetType::Binary: return QStringLiteral("LONGBINARY");
    case JetType::Other: break;
    }
    return {};
}

// ---- Database ------------------------------------------------------------------------------------------

Database::Database() = default;
Database::~Database() { close(); }
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&& o) noexcept
{
    if (this != &o) {
        close();
        conn_ = std::move(o.conn_);
    }
    return *this;
}

bool Database::open(const QString& path, Error& err, const OpenOptions& options)
{
    err.clear();
    close();
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.absoluteDir().exists()) {
        setError(err, jet::InvalidPath, path);
        return false;
    }
    if (!fi.exists()) {
        setError(err, jet::FileNotFound, path);
        return false;
    }
    if (fi.isDir()) {
        setError(err, jet::InvalidPath, path);
        return false;
    }
    // The outside mark is ours, kept in the flags only so that a kept connection is taken again
    // only for an opening of the same kind.
    constexpr int kOutside = 0x40000000;
    const int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX
                      | (options.fromOutside ? kOutside : 0);
    const QString key = fileKey(path);
    const auto file = identityOf(path);
    sqlite3* db = file ? idleConnections().take(key, flags, *file) : nullptr;
    if (!db) {
        int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags & ~kOutside, detail::gatedVfsName());
        if (rc != SQLITE_OK) {
            setSqliteError(err, db, rc, ErrorContext::Open);
            if (err.number == jet::FileNotFound && fi.exists())
                setError(err, jet::FileInUse, QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_close_v2(db);
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        if (options.fromOutside) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        }
        registerCollation(db);
        registerJetFunctions(db);
        // The one gate every write passes, autocommit statements included: once the share stopped
        // carrying the locks, nothing more reaches the file (what was under way rolls back whole).
        sqlite3_commit_hook(
            db, [](void*) { return fs::writeAllowed() ? 0 : 1; }, nullptr);
    }
    detail::waitForLocks(db, options.busyTimeoutMs);
    if (const OpeningWatch& watch = openingWatch(); watch.observer)
        watch.observer(db, watch.context);
    // Read the schema now, so a file that is not a database, or one locked exclusively, fails here;
    // its fingerprint tells whether the schema this process last read of the file still holds.
    QByteArray huella;
    if (const int rc = schemaFingerprint(db, path, huella); rc != SQLITE_DONE) {
        setSqliteError(err, db, rc, ErrorContext::Open);
        sqlite3_close_v2(db);
        return false;
    }
    auto conn = std::make_shared<Connection>();
    conn->db = db;
    conn->path = path;
    conn->fileKey = key;
    conn->openFlags = flags;
    conn->schemaFingerprint = huella;
    adoptKnownSchema(*conn);
    openFiles()[conn->fileKey] += 1;
    conn_ = std::move(conn);
    return true;
}

void Database::close()
{
    if (conn_) {
        conn_->close();
        conn_.reset();
    }
}

bool Database::isOpen() const { return conn_ && conn_->db; }
QString Database::path() const { return conn_ ? conn_->path : QString(); }
void* Database::nativeHandle() const { return conn_ ? conn_->db : nullptr; }

bool Database::createFile(const QString& path, Error& err)
{
    if (!fs::writeAllowed()) {
        err.set(jet::ReadOnly, fs::writesRefused());
        return false;
    }
    err.clear();
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.absoluteDir().exists()) {
        setError(err, jet::InvalidPath, path);
        return false;
    }
    if (fi.exists()) {
        setError(err, jet::FileExists, path);
        return false;
    }
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, detail::gatedVfsName());
    if (rc == SQLITE_OK) {
        ++statementCount;
        rc = sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr); // writes the header
        if (rc == SQLITE_OK)
            ++commitCount;
    }
    if (rc != SQLITE_OK) {
        setSqliteError(err, db, rc, ErrorContext::Open);
        sqlite3_close_v2(db);
        QFile::remove(path);
        return false;
    }
    sqlite3_close_v2(db);
    return true;
}

bool Database::compactFile(const QString& path, Error& err)
{
    if (!fs::writeAllowed()) {
        err.set(jet::ReadOnly, fs::writesRefused());
        return false;
    }
    err.clear();
    const QFileInfo fi(path);
    if (!fi.absoluteDir().exists()) {
        setError(err, jet::InvalidPath, path);
        return false;
    }
    if (!fi.exists()) {
        setError(err, jet::FileNotFound, path);
        return false;
    }
    if (openFiles().contains(fileKey(path))) {
        setError(err, jet::FileInUse, QStringLiteral("abierta en este programa: ") + path);
        return false;
    }
    // The compacted copy takes the file's name: a connection kept idle would stay on the old one.
    idleConnections().closeFile(fileKey(path));
    const QString temp = fi.absoluteFilePath() + QStringLiteral(".compact-tmp");
    const QByteArray tempName = QFile::encodeName(temp);
    const QByteArray fileName = QFile::encodeName(fi.absoluteFilePath());
    QFile::remove(temp);
    sqlite3* source = nullptr; // reads the copy
    sqlite3* guard = nullptr;  // holds the write lock so nobody changes the file meanwhile
    auto fail = [&](sqlite3* db, int code) {
        setSqliteError(err, db, code, ErrorContext::Open);
        if (guard)
            sqlite3_exec(guard, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(source);
        sqlite3_close_v2(guard);
        QFile::remove(temp);
        if (fs::writesAreRefused())
            err.set(jet::ReadOnly, fs::writesRefused());
        return false;
    };
    int rc = sqlite3_open_v2(fileName.constData(), &guard, SQLITE_OPEN_READWRITE, detail::gatedVfsName());
    if (rc != SQLITE_OK)
        return fail(guard, rc);
    sqlite3_extended_result_codes(guard, 1);
    sqlite3_busy_timeout(guard, 5000);
    rc = sqlite3_exec(guard, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(guard, rc);
    rc = sqlite3_open_v2(fileName.constData(), &source, SQLITE_OPEN_READWRITE, detail::gatedVfsName());
    if (rc != SQLITE_OK)
        return fail(source, rc);
    sqlite3_extended_result_codes(source, 1);
    sqlite3_busy_timeout(source, 5000);
    registerCollation(source); // the copy rebuilds NOCASE indexes with our collation
    registerJetFunctions(source);
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(source, "VACUUM INTO ?1", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, tempName.constData(), int(tempName.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK)
        return fail(source, rc);
    // The copy must open as a database before it replaces the original.
    sqlite3* check = nullptr;
    rc = sqlite3_open_v2(tempName.constData(), &check, SQLITE_OPEN_READONLY, detail::gatedVfsName());
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(check, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        setSqliteError(err, check, rc, ErrorContext::Open);
        sqlite3_close_v2(check);
        const Error keep = err;
        fail(nullptr, rc);
        err = keep;
        return false;
    }
    sqlite3_close_v2(check);
    // Flush the copy to disk, then swap it in with one rename; a copy that did not reach the disk
    // never replaces the file.
    const int fd = ::open(tempName.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return fail(nullptr, SQLITE_IOERR_FSYNC);
    // The guarantee may have gone during the copy and its flush, long on a slow share.
    if (!fs::writeAllowed())
        return fail(nullptr, SQLITE_READONLY);
    if (::rename(tempName.constData(), fileName.constData()) != 0) {
        fail(nullptr, SQLITE_CANTOPEN);
        setError(err, jet::FileInUse, QStringLiteral("no se pudo reemplazar ") + path);
        return false;
    }
    const int dirFd = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    sqlite3_exec(guard, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(source);
    sqlite3_close_v2(guard);
    return true;
}

bool Database::execute(const QString& sql, Error& err) { return execute(sql, QVariantList{}, err); }

bool Database::execute(const QString& sql, const QVariantList& params, Error& err)
{
    err.clear();
    if (!isOpen()) {
        setError(err, jet::NotOpen, QString());
        return false;
    }
    if (params.isEmpty() && executeDdl(conn_, sql, err)) {
        // Cached statements keep the field list they were prepared with until their next step,
        // so a recordset opened after the change would miss new columns.
        conn_->cache.clear();
        if (err.ok()) // a refused change changed nothing
            schemaChangedBy(*conn_);
        return err.ok();
    }
    Statement st = prepare(conn_, sql, err);
    if (!st)
        return false;
    Params p;
    p.list = params;
    if (!bindParams(st.get(), p, err))
        return false;
    const bool ok = runToEnd(conn_, st.get(), err);
    if ((ok && changesSchema(sql))
        || QStringView(sql).trimmed().startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive))
        schemaChangedBy(*conn_);
    return ok;
}

bool Database::execute(const QString& sql, const QVariantMap& params, Error& err)
{
    err.clear();
    if (!isOpen()) {
        setError(err, jet::NotOpen, QString());
        return false;
    }
    Statement st = prepare(conn_, sql, err);
    if (!st)
        return false;
    Params p;
    p.map = params;
    p.named = true;
    if (!bindParams(st.get(), p, err))
        return false;
    const bool ok = runToEnd(conn_, st.get(), err);
    if ((ok && changesSchema(sql))
        || QStringView(sql).trimmed().startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive))
        schemaChangedBy(*conn_);
    return ok;
}

Prepared Database::prepareStatement(const QString& sql, Error& err)
{
    err.clear();
    return prepareKept(conn_, sql, err);
}

qlonglong Database::rowsAffected() const { return conn_ ? conn_->rowsAffected : 0; }
qlonglong Database::lastInsertId() const { return conn_ ? conn_->lastInsertId : 0; }

QVariant Database::scalar(const QString& sql, const QVariantList& params, Error& err)
{
    err.clear();
    Statement st = prepare(conn_, sql, err);
    if (!st)
        return {};
    Params p;
    p.list = params;
    if (!bindParams(st.get(), p, err))
        return {};
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW)
        return columnValue(st.get(), 0);
    if (rc != SQLITE_DONE)
        setSqliteError(err, conn_->db, rc);
    return {};
}

int Database::RowView::columns() const { return sqlite3_column_count(static_cast<sqlite3_stmt*>(st_)); }
QString Database::RowView::name(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(static_cast<sqlite3_stmt*>(st_), column));
}
bool Database::RowView::isNull(int column) const
{
    return sqlite3_column_type(static_cast<sqlite3_stmt*>(st_), column) == SQLITE_NULL;
}
qint64 Database::RowView::integer(int column) const
{
    return sqlite3_column_int64(static_cast<sqlite3_stmt*>(st_), column);
}
double Database::RowView::number(int column) const
{
    return sqlite3_column_double(static_cast<sqlite3_stmt*>(st_), column);
}
QVariant Database::RowView::value(int column) const { return columnValue(static_cast<sqlite3_stmt*>(st_), column); }
QByteArrayView Database::RowView::text(int column) const
{
    auto* st = static_cast<sqlite3_stmt*>(st_);
    // The text first, then its length: the length of the form just made.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return QByteArrayView(bytes, bytes ? sqlite3_column_bytes(st, column) : 0);
}

bool Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const RowView&)>& visit, Error& err)
{
    err.clear();
    Statement st = prepare(conn_, sql, err);
    if (!st)
        return false;
    Params p;
    p.list = params;
    if (!bindParams(st.get(), p, err))
        return false;
    const RowView row(st.get());
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        visit(row);
    if (rc != SQLITE_DONE) {
        setSqliteError(err, conn_->db, rc);
        return false;
    }
    return true;
}

Recordset Database::openRecordset(const QString& sql, Error& err) { return openRecordset(sql, QVariantList{}, err); }

Recordset Database::openRecordset(const QString& sql, const QVariantList& params, Error& err)
{
    Params p;
    p.list = params;
    return openReadOnly(conn_, sql, p, err);
}

Recordset Database::openRecordset(const QString& sql, const QVariantMap& params, Error& err)
{
    Params p;
    p.map = params;
    p.named = true;
    return openReadOnly(conn_, sql, p, err);
}

Recordset Database::openEditable(const QString& sql, Error& err) { return openEditable(sql, QVariantList{}, err); }

Recordset Database::openEditable(const QString& sql, const QVariantList& params, Error& err)
{
    Params p;
    p.list = params;
    return detail::openEditable(conn_, sql, p, err);
}

Recordset Database::openEditable(const QString& sql, const QVariantMap& params, Error& err)
{
    Params p;
    p.map = params;
    p.named = true;
    return detail::openEditable(conn_, sql, p, err);
}

bool Database::beginTrans(Error& err)
{
    err.clear();
    return beginLevel(conn_, err);
}

bool Database::commitTrans(Error& err)
{
    err.clear();
    return commitLevel(conn_, err);
}

bool Database::rollbackTrans(Error& err)
{
    err.clear();
    return rollbackLevel(conn_, err);
}

int Database::transactionDepth() const { return conn_ ? conn_->depth : 0; }

QStringList Database::tables(Error& err)
{
    err.clear();
    QStringList out;
    if (!conn_ || !conn_->db) {
        setError(err, jet::NotOpen, QString());
        return out;
    }
    SchemaCache& cache = schemaOf(*conn_);
    if (cache.tableList)
        return *cache.tableList;
    Statement st = prepare(conn_,
                           QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND substr(name, 1, 7) <> 'sqlite_' AND substr(name, 1, 5) <> '__vt_'"),
                           err);
    if (!st)
        return out;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        out << columnValue(st.get(), 0).toString();
    if (rc != SQLITE_DONE)
        setSqliteError(err, conn_->db, rc);
    else
        cache.tableList = out;
    return out;
}

QStringList Database::queries(Error& err)
{
    err.clear();
    QStringList out;
    Statement st = prepare(conn_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"), err);
    if (!st)
        return out;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        out << columnValue(st.get(), 0).toString();
    if (rc != SQLITE_DONE)
        setSqliteError(err, conn_->db, rc);
    return out;
}

bool Database::tableExists(const QString& table)
{
    bool view = false;
    return !findTable(conn_, table, false, &view).isEmpty();
}

bool Database::queryExists(const QString& name)
{
    bool view = false;
    return !findTable(conn_, name, true, &view).isEmpty() && view;
}

bool Database::columnExists(const QString& table, const QString& column)
{
    if (!isOpen())
        return false;
    // Names only: the widening steps ask this of hundreds of columns at every period opening.
    const QString stored = findTable(conn_, table, true);
    if (stored.isEmpty())
        return false;
    return hasColumn(conn_, stored, column);
}

std::vector<ColumnInfo> Database::columns(const QString& table, Error& err)
{
    err.clear();
    std::vector<ColumnInfo> out;
    if (!isOpen()) {
        setError(err, jet::NotOpen, QString());
        return out;
    }
    int failure = SQLITE_OK;
    const QString stored = findTable(conn_, table, true, nullptr, &failure);
    if (stored.isEmpty()) {
        if (failure != SQLITE_OK)
            setSqliteError(err, conn_->db, failure);
        else
            setError(err, jet::TableNotFound, table);
        return out;
    }
    const bool autoIncrement = tableSql(conn_, stored).contains(u"AUTOINCREMENT", Qt::CaseInsensitive);
    int pkCount = 0;
    const std::vector<SchemaCache::Column>& leidas = tableColumns(conn_, stored, &failure);
    if (failure != SQLITE_OK) {
        setSqliteError(err, conn_->db, failure);
        return out;
    }
    for (const SchemaCache::Column& k : leidas) {
        ColumnInfo c;
        c.name = k.name;
        c.declaredType = k.type;
        c.notNull = k.notNull;
        c.defaultValue = k.defaultValue;
        c.primaryKey = k.primaryKey;
        if (c.primaryKey)
            ++pkCount;
        c.type = parseJetType(c.declaredType, &c.size);
        out.push_back(c);
    }
    for (ColumnInfo& c : out)
        if (c.primaryKey && pkCount == 1 && autoIncrement
            && c.declaredType.compare(u"INTEGER", Qt::CaseInsensitive) == 0)
            c.type = JetType::Counter;
    return out;
}

bool Database::createQuery(const QString& name, const QString& selectSql, Error& err)
{
    err.clear();
    if (!isOpen()) {
        setError(err, jet::NotOpen, QString());
        return false;
    }
    bool view = false;
    if (!findTable(conn_, name, true, &view).isEmpty()) {
        setError(err, view ? jet::QueryExists : jet::TableExists, name);
        return false;
    }
    return execRaw(conn_, QStringLiteral("CREATE VIEW %1 AS %2").arg(quoteName(name), translateBooleans(selectSql)),
                   err);
}

bool Database::dropQuery(const QString& name, Error& err)
{
    err.clear();
    if (!isOpen()) {
        setError(err, jet::NotOpen, QString());
        return false;
    }
    bool view = false;
    const QString stored = findTable(conn_, name, true, &view);
    if (stored.isEmpty() || !view) {
        setError(err, jet::TableNotFound, name);
        return false;
    }
    return execRaw(conn_, QStringLiteral("DROP VIEW %1").arg(quoteName(stored)), err);
}

} // namespace vt::db

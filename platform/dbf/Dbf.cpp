// DBF engine: a small dBASE III table reader/writer with work areas, open modes, index files and the
// navigation the legacy tables need.

#include "platform/dbf/Dbf.h"

#include "platform/fs/SharedFolder.h"

#include "platform/text/Cp1252.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt::dbf {

namespace {

// Byte ranges far past any real table, locked to express the open mode and to serialise
// appends between programs that share a table.
constexpr off_t kModeLockOffset = 0x7FFFFFF0;
// Each purpose has a byte of its own, so a waiting append does not collide with the mode lock that
// open table files hold.
constexpr off_t kAppendLockOffset = 0x7FFFFFF1;
// Held on a file written under a temporary name beside a table or an index until it takes its
// place: one found without it was left by a killed run.
constexpr off_t kWriterLockOffset = 0x7FFFFFF2;

constexpr char kIndexMagic[8] = {'V', 'T', 'D', 'B', 'F', 'I', 'D', 'X'};
// readIndexFile refuses a file with any other version, so a change to the layout in serialise
// needs a new number here.
constexpr quint16 kIndexVersion = 1;

// Table and index files hold numbers low byte first. The bytes go through quint8 because a plain
// char may be signed: 0xFF would then widen to -1 and fill the high bits.
quint16 le16(const char* p) { return quint16(quint8(p[0]) | (quint8(p[1]) << 8)); }

quint32 le32(const char* p)
{
    // Each byte is widened to quint32 before its shift, as a byte of 0x80 or more shifted by 24
    // would not fit in a signed int.
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16)
           | (quint32(quint8(p[3])) << 24);
}

void put16(char* p, quint16 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

void put32(char* p, quint32 v)
{
    // The low byte goes first: 258 becomes 02 01 00 00, which le32 reads back.
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

// Orders keys as unsigned bytes, the shorter one first when it is the start of the other. The
// entries of an index are sorted by this and seek compares prefixes with it, so a different order
// here would break the binary searches over index entries.
int compareBytes(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const int c = n ? std::memcmp(a.constData(), b.constData(), size_t(n)) : 0;
    if (c != 0)
        return c;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Repeats a positioned read or write until all len bytes are done; an interrupted call is
// retried, an error or the end of the file gives false.
template <class Byte, class Transfer>
bool transferAll(Byte* buf, size_t len, off_t off, Transfer transfer)
{
    // A call may move fewer bytes than asked, so buffer, length and offset advance together: 100
    // bytes asked and 60 done leaves 40 to do at off + 60. A length of zero succeeds without any
    // call.
    while (len > 0) {
        const ssize_t n = transfer(buf, len, off);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buf += n;
        len -= size_t(n);
        off += n;
    }
    return true;
}

bool preadAll(int fd, char* buf, size_t len, off_t off)
{
    return transferAll(buf, len, off, [fd](char* b, size_t l, off_t o) { return ::pread(fd, b, l, o); });
}

bool pwriteAll(int fd, const char* buf, size_t len, off_t off)
{
    if (!fs::writeAllowed()) { // the floor under every record, header and index write
        errno = EROFS;
        return false;
    }
    return transferAll(buf, len, off, [fd](const char* b, size_t l, off_t o) { return ::pwrite(fd, b, l, o); });
}

// Locks one byte at offset, or releases it when type is F_UNLCK. Open-file-description locks
// belong to the open description and not to the process, so two opens of a table inside this
// program conflict just as two programs would, and closing some other descriptor of the file does
// not drop them.
bool setLock(int fd, short type, off_t offset, bool wait)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    // The F_OFD commands demand a zero here and fail otherwise.
    fl.l_pid = 0;
    int rc;
    do {
        rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
    } while (rc < 0 && errno == EINTR && wait);
    return rc == 0;
}

// Removes the temporary files a killed run left beside path: "<name><infix>XXXXXX" that no writer
// holds.
void removeLeftovers(const QString& path, const QString& infix)
{
    const QFileInfo fi(path);
    const QDir dir(fi.absolutePath());
    const QString pattern = fi.fileName() + infix + QStringLiteral("??????");
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray native = QFile::encodeName(dir.absoluteFilePath(name));
        // Opened for writing although nothing is written, because a write lock can only be taken
        // on a descriptor that is open for writing.
        const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A writer that holds this lock on its temporary file makes the attempt fail, and the file
        // stays. The lock is not waited for, so opening a table is not held up by a writer at
        // work.
        if (setLock(fd, F_WRLCK, kWriterLockOffset, false))
            ::unlink(native.constData());
        ::close(fd);
    }
}

// Writes bytes under a temporary name beside path and renames it over path, so that a reader
// sees the old file or the new one and a killed run leaves only a leftover the next opening removes.
bool writeReplacing(const QString& path, const QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(path);
    // The temporary file lies in the same directory because rename can replace a file in one step
    // only within one file system.
    QByteArray tmpl = native + ".XXXXXX";
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    setLock(fd, F_WRLCK, kWriterLockOffset, false);
    struct stat st {};
    // mkostemp creates the file with mode 0600. It takes over the mode of the file it replaces, or
    // for a new file the mode an ordinary creation would give, so that other users of the folder
    // do not lose access.
    if (::stat(native.constData(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        // The umask can be read only by setting it, so it is set to 0 and put back at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    // The bytes reach the disk before the rename. In the other order a power loss could leave the
    // name on an empty or partial file. The chain stops at the first failure, and the old file
    // then stays in place.
    const bool ok = pwriteAll(fd, bytes.constData(), size_t(bytes.size()), 0) && ::fsync(fd) == 0
                    && ::rename(tmpl.constData(), native.constData()) == 0;
    if (!ok)
        ::unlink(tmpl.constData());
    ::close(fd);
    return ok;
}

// The path as the caller wrote it with '/' separators; when that name does not exist, each
// part that does not is looked up without regard to case.
QString resolvePath(const QString& given)
{
    QString path = given;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    // An absolute path splits into an empty first part, so cur stays empty and the second part
    // becomes "/name". With only "cust.dbf" on disk, "/data/CUST.DBF" comes out as
    // "/data/cust.dbf".
    const QStringList parts = path.split(QLatin1Char('/'));
    QString cur;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString next = i == 0 ? part : cur + QLatin1Char('/') + part;
        if (i > 0 && !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..")
            && !QFileInfo::exists(next)) {
            const QDir dir(cur.isEmpty() ? QStringLiteral("/") : cur);
            const QStringList names =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const auto it = std::find_if(names.begin(), names.end(),
                                         [&](const QString& n) { return n.compare(part, Qt::CaseInsensitive) == 0; });
            // Without a match in any case the requested path goes back, so a file about to be
            // created gets the name asked for and an open reports that it was not found.
            if (it == names.end())
                return path;
            next = (i == 0 ? QString() : cur + QLatin1Char('/')) + *it;
        }
        cur = next;
    }
    return cur;
}

struct Field {
    QString name; // capitals
    char type = 'C';
    int width = 0;
    int decimals = 0;
    int offset = 0; // in the record, after the deletion flag
};

// One open table file: descriptor, layout and lock.
struct Table {
    // Owned by this object: the destructor closes it, so an open Table must not be copied, or two
    // objects would close the same descriptor.
    int fd = -1;
    QString path;
    bool writable = false;
    bool exclusive = false;
    // Set once a record or its deletion flag was written; commit and close then stamp the date in
    // the header. pack clears it, as its new header already carries the date.
    bool modified = false;
    QByteArray header; // the file's header bytes as read
    std::vector<Field> fields;
    QHash<QString, int> byName;
    quint32 headerLen = 0;
    quint32 recLen = 0;
    quint32 count = 0;

    ~Table() { closeFile(); }

    void closeFile()
    {
        if (fd >= 0)
            ::close(fd); // drops the open-file-description locks
        fd = -1;
    }

    // Names are stored in capitals, so the lookup ignores case and surrounding spaces. An unknown
    // name gives -1.
    int fieldIndex(const QString& name) const { return byName.value(name.trimmed().toUpper(), -1); }

    // Records count from 1, and 0 must not be passed, as rec - 1 would wrap. With a 97-byte header
    // and 16-byte records, record 3 starts at 97 + 2 * 16 = 129. The arithmetic is done in off_t
    // so that large tables do not overflow 32 bits.
    off_t recordOffset(quint32 rec) const { return off_t(headerLen) + off_t(rec - 1) * off_t(recLen); }

    // A number outside 1..count is refused without reading. On false buf has already been resized
    // and may hold part of a record, which is why navigation reads into a temporary and hands it
    // over only after success.
    bool readRecord(quint32 rec, QByteArray& buf) const
    {
        buf.resize(recLen);
        return rec >= 1 && rec <= count && preadAll(fd, buf.data(), recLen, recordOffset(rec));
    }

    // Another program sharing the table may have appended since.
    void refreshCount()
    {
        char b[4];
        // Bytes 4 to 7 of the header hold the record count. A new count is taken over only when
        // the file is long enough for that many records; otherwise, or when a read fails, the old
        // count stays.
        if (fd >= 0 && preadAll(fd, b, 4, 4)) {
            const quint32 c = le32(b);
            struct stat st {};
            if (::fstat(fd, &st) == 0 && off_t(headerLen) + off_t(c) * off_t(recLen) <= st.st_size)
                count = c;
        }
    }

    // Header bytes 1 to 3 hold year, month and day, the year counted from 1900, so 2030 is stored
    // as 130.
    bool stampHeader()
    {
        const QDate today = QDate::currentDate();
        char b[3] = {char(today.year() - 1900), char(today.month()), char(today.day())};
        return pwriteAll(fd, b, 3, 1);
    }

    Status parse(const QByteArray& head, off_t fileSize);
    Status open(const QString& given, bool wantExclusive, bool readOnlyOk);
};

// Works out the layout from the first 32 bytes, then reads the whole header again for the field
// descriptors. Header length and record count are checked against the file size before they are
// used, so the announced records lie within the file. On a status other than Ok the members may be
// half filled, and open closes the file.
Status Table::parse(const QByteArray& head, off_t fileSize)
{
    const auto version = quint8(head[0]);
    // The mask lets the upper bits vary, so 0x83 passes like 0x03. The values 0xF5, 0x30, 0x31 and
    // 0x32 would fail it and are named on their own.
    const bool known = (version & 0x07) == 0x03 || version == 0xF5 || version == 0xFB || version == 0x30
                       || version == 0x31 || version == 0x32;
    if (!known)
        return Status::BadFormat;
    count = le32(head.constData() + 4);
    headerLen = le16(head.constData() + 8);
    recLen = le16(head.constData() + 10);
    // 33 bytes are the 32 fixed ones plus the terminator, and a record needs its deletion flag and
    // at least one byte of data.
    if (headerLen < 33 || recLen < 2 || off_t(headerLen) > fileSize)
        return Status::BadFormat;
    if (off_t(headerLen) + off_t(count) * off_t(recLen) > fileSize)
        return Status::BadFormat; // records announced that the file does not hold
    header.resize(headerLen);
    if (!preadAll(fd, header.data(), headerLen, 0))
        return Status::IoError;
    // Byte 0 of a record is the deletion flag, so fields start at 1: widths 10 and 5 give the
    // offsets 1 and 11 and leave offset at 16, the least the record length may be. A longer record
    // is accepted.
    int offset = 1;
    // Descriptors of 32 bytes follow the fixed part until the terminator 0x0D or until no whole
    // one fits: a 97-byte header has room for those at 32 and 64.
    for (quint32 pos = 32; pos + 32 <= headerLen && header[pos] != '\x0D'; pos += 32) {
        const char* d = header.constData() + pos;
        Field f;
        f.name = QString::fromLatin1(d, qsizetype(strnlen(d, 11))).trimmed().toUpper();
        f.type = char(QChar::fromLatin1(d[11]).toUpper().toLatin1());
        f.width = quint8(d[16]);
        f.decimals = quint8(d[17]);
        // A character field keeps the high byte of its width in the decimals byte: 44 and 1 give
        // 44 + 256 = 300. createTable writes the same split.
        if (f.type == 'C') {
            f.width += f.decimals * 256;
            f.decimals = 0;
        }
        if (f.name.isEmpty() || f.width == 0)
            return Status::BadFormat;
        f.offset = offset;
        offset += f.width;
        // When a name occurs twice, the later field replaces the earlier one in the lookup, while
        // both keep their place in fields.
        byName.insert(f.name, int(fields.size()));
        fields.push_back(f);
    }
    if (fields.empty() || quint32(offset) > recLen)
        return Status::BadFormat;
    return Status::Ok;
}

// Opens the file, takes the mode lock without waiting and then checks that the name still leads to
// the locked file. Shared use takes a read lock, which many opens can hold together; exclusive use
// takes a write lock, which shuts out the others. On any failure no descriptor stays open, and a
// lock held elsewhere gives Locked at once.
Status Table::open(const QString& given, bool wantExclusive, bool readOnlyOk)
{
    path = resolvePath(given);
    const QByteArray native = QFile::encodeName(path);
    // A pack replaces the file by rename: after locking, make sure the description locked is
    // still the one the name points to.
    for (int attempt = 0; attempt < 5; ++attempt) {
        closeFile();
        writable = true;
        fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
        // Only shared use may fall back to a read-only descriptor, since the write lock of
        // exclusive use needs one open for writing.
        if (fd < 0 && (errno == EACCES || errno == EROFS) && readOnlyOk && !wantExclusive) {
            writable = false;
            fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        }
        if (fd < 0)
            return errno == ENOENT || errno == ENOTDIR   ? Status::NotFound
                   : (errno == EACCES || errno == EROFS) ? Status::ReadOnly
                                                         : Status::IoError;
        if (!setLock(fd, wantExclusive ? F_WRLCK : F_RDLCK, kModeLockOffset, false)) {
            closeFile();
            return Status::Locked;
        }
        struct stat byFd {
        }, byName{};
        if (::fstat(fd, &byFd) != 0) {
            closeFile();
            return Status::IoError;
        }
        if (!S_ISREG(byFd.st_mode)) {
            closeFile();
            return Status::BadFormat;
        }
        // The same inode and device mean that the name still leads to the locked file. Otherwise
        // another file was renamed into place between open and lock, and the next turn opens that
        // one. After five turns the answer is Locked.
        if (::stat(native.constData(), &byName) == 0 && byName.st_ino == byFd.st_ino && byName.st_dev == byFd.st_dev) {
            exclusive = wantExclusive;
            removeLeftovers(path, QStringLiteral(".pack"));
            if (byFd.st_size < 33) {
                closeFile();
                return Status::BadFormat;
            }
            QByteArray head(32, '\0');
            if (!preadAll(fd, head.data(), 32, 0)) {
                closeFile();
                return Status::IoError;
            }
            const Status st = parse(head, byFd.st_size);
            if (st != Status::Ok)
                closeFile();
            return st;
        }
    }
    closeFile();
    return Status::Locked;
}

// Key expression: field names joined by '+'.
struct KeyExpr {
    QString text;
    std::vector<int> fields;
    int length = 0;

    // Field names may be in any case. An empty part, as in "A++B", fails because no field has an
    // empty name. The key length is the sum of the widths, so 10 and 5 give 15-byte keys, and it
    // must fit the 16 bits an index file has for it.
    bool parse(const QString& expr, const Table& t)
    {
        text = expr.trimmed().toUpper();
        fields.clear();
        length = 0;
        const QStringList parts = text.split(QLatin1Char('+'));
        for (const QString& p : parts) {
            const int i = t.fieldIndex(p);
            if (i < 0 || t.fields[size_t(i)].type == 'M')
                return false;
            fields.push_back(i);
            length += t.fields[size_t(i)].width;
        }
        return !fields.empty() && length > 0 && length <= 0xFFFF;
    }

    // Joins the raw field bytes with their padding, so the keys of one index all have exactly
    // length bytes. Where numbers stand right-aligned, as formatNumber writes them, byte order is
    // numeric order for values from zero up: "  9" sorts before " 10". The record passed must be a
    // whole one.
    QByteArray keyOf(const Table& t, const QByteArray& record) const
    {
        QByteArray key;
        key.reserve(length);
        for (int i : fields) {
            const Field& f = t.fields[size_t(i)];
            key.append(record.constData() + f.offset, f.width);
        }
        return key;
    }
};

struct Entry {
    QByteArray key;
    quint32 rec = 0;
};

// Equal keys are ordered by record number, so the order is unique and a binary search can find the
// entry of one particular record among duplicates.
bool entryLess(const Entry& a, const Entry& b)
{
    const int c = compareBytes(a.key, b.key);
    return c < 0 || (c == 0 && a.rec < b.rec);
}

struct Index {
    QString path;
    KeyExpr expr;
    // Sorted by entryLess; insert, removeRecord and buildEntries keep it so, and the binary
    // searches depend on it.
    std::vector<Entry> entries;
    // Says that memory is ahead of the file. flushIndexes writes only the indexes that have it
    // set.
    bool dirty = false;

    void insert(Entry e)
    {
        // std::move is only a cast here: the entry is moved from inside insert, after lower_bound
        // has finished comparing with it.
        entries.insert(std::lower_bound(entries.begin(), entries.end(), e, entryLess), std::move(e));
        dirty = true;
    }

    void removeRecord(const QByteArray& key, quint32 rec)
    {
        const Entry probe{key, rec};
        auto it = std::lower_bound(entries.begin(), entries.end(), probe, entryLess);
        // The binary search misses when the stored key is not the one given, for instance after
        // another program changed the record. The linear search then finds the entry by record
        // number alone. A record without an entry changes nothing and does not set dirty.
        if (it == entries.end() || it->rec != rec || it->key != key)
            it = std::find_if(entries.begin(), entries.end(), [rec](const Entry& e) { return e.rec == rec; });
        if (it != entries.end()) {
            entries.erase(it);
            dirty = true;
        }
    }

    // Puts the magic at byte 0, the version at 8, the key length at 10, the number of entries at
    // 12, the table's record count at 16, the expression length at 20 and the expression at 22,
    // followed by each key with its 4-byte record number. readIndexFile relies on the same
    // offsets, so the two must change together.
    QByteArray serialise(quint32 tableCount) const
    {
        const QByteArray exprBytes = expr.text.toLatin1();
        QByteArray out;
        out.reserve(22 + exprBytes.size() + qsizetype(entries.size()) * (expr.length + 4));
        out.append(kIndexMagic, 8);
        char b[4];
        put16(b, kIndexVersion);
        out.append(b, 2);
        put16(b, quint16(expr.length));
        out.append(b, 2);
        put32(b, quint32(entries.size()));
        out.append(b, 4);
        put32(b, tableCount);
        out.append(b, 4);
        put16(b, quint16(exprBytes.size()));
        out.append(b, 2);
        out.append(exprBytes);
        for (const Entry& e : entries) {
            out.append(e.key);
            put32(b, e.rec);
            out.append(b, 4);
        }
        return out;
    }

    bool write(quint32 tableCount)
    {
        if (!writeReplacing(path, serialise(tableCount)))
            return false;
        // Cleared only after the file was replaced, so an index that could not be written is tried
        // again at the next commit or close.
        dirty = false;
        return true;
    }
};

// Reads an index file: its expression and entries. False when it is not one of ours.
bool readIndexFile(const QString& path, QString& exprText, int& keyLen, std::vector<Entry>& entries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (data.size() < 22 || std::memcmp(data.constData(), kIndexMagic, 8) != 0
        || le16(data.constData() + 8) != kIndexVersion)
        return false;
    keyLen = le16(data.constData() + 10);
    const quint32 n = le32(data.constData() + 12);
    const quint16 exprLen = le16(data.constData() + 20);
    const qsizetype entriesAt = 22 + exprLen;
    // The size must match exactly, so a cut or lengthened file is refused before any entry is
    // read. An expression of 8 bytes and two 15-byte keys need 22 + 8 + 2 * 19 = 68 bytes.
    if (keyLen == 0 || data.size() != entriesAt + qsizetype(n) * (keyLen + 4))
        return false;
    exprText = QString::fromLatin1(data.constData() + 22, exprLen);
    entries.clear();
    entries.reserve(n);
    const char* p = data.constData() + entriesAt;
    for (quint32 i = 0; i < n; ++i, p += keyLen + 4)
        entries.push_back(Entry{QByteArray(p, keyLen), le32(p + keyLen)});
    return true;
}

// All keys of the table in index order.
bool buildEntries(const Table& t, const KeyExpr& expr, std::vector<Entry>& out)
{
    // Reads the whole table. Deleted records get entries too, because hiding them is decided in
    // load when a record is to be shown. After a failed read the result is false and out holds an
    // unsorted part, which must not be used.
    out.clear();
    out.reserve(t.count);
    QByteArray buf;
    for (quint32 rec = 1; rec <= t.count; ++rec) {
        if (!t.readRecord(rec, buf))
            return false;
        out.push_back(Entry{expr.keyOf(t, buf), rec});
    }
    std::sort(out.begin(), out.end(), entryLess);
    return true;
}

bool sameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Entry& x, const Entry& y) {
               return x.rec == y.rec && x.key == y.key;
           });
}

QString statusText(Status s)
{
    switch (s) {
    case Status::Ok: return QStringLiteral("ok");
    case Status::NoArea: return QStringLiteral("no work area");
    case Status::NoIndex: return QStringLiteral("no such index order");
    case Status::NoField: return QStringLiteral("no such field");
    case Status::NoRecord: return QStringLiteral("no current record");
    case Status::BadValue: return QStringLiteral("value does not suit the field");
    case Status::TooWide: return QStringLiteral("number too wide for the field");
    case Status::ReadOnly: return QStringLiteral("not writable");
    case Status::NotExclusive: return QStringLiteral("needs exclusive use");
    case Status::Locked: return QStringLiteral("table in use by another open");
    case Status::NotFound: return QStringLiteral("file not found");
    case Status::Exists: return QStringLiteral("file already exists");
    case Status::BadFormat: return QStringLiteral("not a valid table or index");
    case Status::IoError: return QStringLiteral("input/output error");
    case Status::Refused: return fs::writesRefused();
    }
    return QString();
}

// Text of a number for an N/F field; empty when it does not fit.
QByteArray formatNumber(double v, int width, int decimals)
{
    // Rounds to the given decimals and pads on the left: 3.14159 at width 8 with 2 decimals gives
    // four spaces and "3.14". 1234567 would need ten characters there, so the result is empty and
    // the caller reports TooWide.
    QByteArray text = QByteArray::number(v, 'f', decimals);
    // When zeros and the point make up all but the sign, the value was rounded to zero: -0.001
    // with 2 decimals gives "-0.00", where three zeros and one point equal 5 - 1. The sign goes
    // before the width is checked, so it does not cost a column.
    if (text.startsWith('-') && text.count('0') + text.count('.') == text.size() - 1)
        text.remove(0, 1); // no "-0.00"
    if (text.size() > width)
        return QByteArray();
    return QByteArray(width - text.size(), ' ') + text;
}

// One open table with its indexes, the chosen order and a current position. buf is empty at end of
// file, so code must look at atEof before it reads from buf.
struct Area {
    int16_t handle = 0;
    QString alias;
    Table table;
    std::vector<std::unique_ptr<Index>> indexes;
    int order = 0; // 0 natural, else 1-based into indexes
    bool hideDeleted = false;
    quint32 rec = 0; // 1..count, count+1 at end of file
    bool atEof = true;
    bool atBof = false;
    QByteArray buf; // the current record

    Index* controlling() const { return order > 0 ? indexes[size_t(order - 1)].get() : nullptr; }

    // Leaves atBof alone; goTop and goBottom set it themselves when there is nothing to show.
    void toEof()
    {
        rec = table.count + 1;
        atEof = true;
        buf.clear();
    }

    // Reads record r as current when it can be shown; false leaves the area unchanged.
    bool load(quint32 r, QByteArray& tmp) const
    {
        if (!table.readRecord(r, tmp))
            return false;
        // The flag is tested on the bytes just read, so a record that another program has deleted
        // is hidden as well.
        return !(hideDeleted && tmp[0] == '*');
    }

    void settle(quint32 r, QByteArray& tmp)
    {
        rec = r;
        atEof = false;
        buf = tmp;
    }

    qsizetype orderSize() const
    {
        const Index* ix = controlling();
        return ix ? qsizetype(ix->entries.size()) : qsizetype(table.count);
    }

    // Positions count from 0 in the controlling order. Without an index, position 4 is record 5;
    // with one, it is whatever record the fifth entry names. pos must lie below orderSize.
    quint32 recAt(qsizetype pos) const
    {
        const Index* ix = controlling();
        return ix ? ix->entries[size_t(pos)].rec : quint32(pos + 1);
    }

    // Position of the current record in the controlling order.
    qsizetype currentPos() const
    {
        const Index* ix = controlling();
        if (!ix)
            return qsizetype(rec) - 1;
        // Builds the current key from buf, so it must not be called at end of file. If the binary
        // search does not meet the record, as when buf was read again after a change by another
        // program, a linear search by number follows. A record with no entry, such as one appended
        // by another program, gives -1.
        const Entry probe{ix->expr.keyOf(table, buf), rec};
        auto it = std::lower_bound(ix->entries.begin(), ix->entries.end(), probe, entryLess);
        if (it == ix->entries.end() || it->rec != rec)
            it = std::find_if(ix->entries.begin(), ix->entries.end(), [this](const Entry& e) { return e.rec == rec; });
        return it == ix->entries.end() ? -1 : qsizetype(it - ix->entries.begin());
    }

    // Goes to the first showable record from pos in direction step (+1/-1); false when none.
    bool scan(qsizetype pos, int step)
    {
        // Reading goes into a temporary, so the area stays as it was when nothing can be shown,
        // and the caller decides whether that means end of file.
        QByteArray tmp;
        for (const qsizetype n = orderSize(); pos >= 0 && pos < n; pos += step) {
            if (load(recAt(pos), tmp)) {
                settle(recAt(pos), tmp);
                return true;
            }
        }
        return false;
    }

    bool flushIndexes()
    {
        // Goes on after a failure, so one index that cannot be written does not keep the others
        // from being saved.
        bool ok = true;
        for (auto& ix : indexes) {
            if (ix->dirty && !ix->write(table.count))
                ok = false;
        }
        return ok;
    }

    void rebuildIndexes()
    {
        for (auto& ix : indexes) {
            std::vector<Entry> fresh;
            buildEntries(table, ix->expr, fresh);
            ix->entries = std::move(fresh);
            ix->dirty = true;
        }
    }
};

} // namespace

namespace {

// The bytes of one field for a value, as put() documents; Ok or the refusal.
Status formatField(const Field& f, const QVariant& value, QByteArray& bytes)
{
    // A null value blanks a field of any type, and so does text of nothing but white space, except
    // in a C field, which takes its text as it is. The L case below relies on this, since at(0)
    // needs a text that is not empty.
    const bool blank =
        value.isNull()
        || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty() && f.type != 'C');
    if (blank) {
        bytes = QByteArray(f.width, ' ');
        return Status::Ok;
    }
    switch (f.type) {
    case 'C': {
        if (!value.canConvert<QString>())
            return Status::BadValue;
        // Cut after the conversion, because the width counts bytes. Text that is too long is
        // shortened and not refused: "ABCDEF" in a 4-byte field is stored as "ABCD". Short text is
        // padded with spaces.
        bytes = text::toCp1252(value.toString()).left(f.width);
        bytes.append(QByteArray(f.width - bytes.size(), ' '));
        return Status::Ok;
    }
    case 'N':
    case 'F': {
        bool ok = false;
        const double v =
            value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
        // Text such as "nan" or "inf" converts without an error, so finite values are checked for
        // separately.
        if (!ok || !std::isfinite(v))
            return Status::BadValue;
        bytes = formatNumber(v, f.width, f.decimals);
        return bytes.isEmpty() ? Status::TooWide : Status::Ok;
    }
    case 'L': {
        char c = 0;
        // Only the first letter of a text counts, in either case: "yes" gives T and "False" gives
        // F, while "1" is refused. Other values go through toBool, so the number 1 gives T.
        if (value.typeId() == QMetaType::QString) {
            const QChar first = value.toString().trimmed().at(0).toUpper();
            c = (first == QLatin1Char('T') || first == QLatin1Char('Y'))   ? 'T'
                : (first == QLatin1Char('F') || first == QLatin1Char('N')) ? 'F'
                                                                           : 0;
        } else if (value.canConvert<bool>()) {
            c = value.toBool() ? 'T' : 'F';
        }
        if (!c)
            return Status::BadValue;
        bytes = QByteArray(1, c);
        return Status::Ok;
    }
    case 'D': {
        QDate date;
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            date = value.toDate();
        else if (value.typeId() == QMetaType::QString)
            date = QDate::fromString(value.toString().trimmed(), QStringLiteral("yyyyMMdd"));
        // Years outside 1 to 9999 do not fit the four digits of the stored form.
        if (!date.isValid() || date.year() < 1 || date.year() > 9999)
            return Status::BadValue;
        bytes = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        return bytes.size() == f.width ? Status::Ok : Status::BadValue;
    }
    // Fields of other types, such as M, can be blanked by the test above but take no value.
    default: return Status::ReadOnly;
    }
}

} // namespace

struct Engine::Impl {
    std::map<int16_t, std::unique_ptr<Area>> areas;
    int16_t current = 0;
    // While this is set, fail only records the status and text for lastStatus and lastError;
    // otherwise it logs a warning too.
    bool hook = false;
    // Mutable because the const getters report their outcome here as well.
    mutable Status status = Status::Ok;
    mutable QString error;

    Area* area() const
    {
        // Handles start at 1, so a current of 0 finds no area and gives null.
        const auto it = areas.find(current);
        return it == areas.end() ? nullptr : it->second.get();
    }

    // Hands the status back so that callers can report and return in one statement. The outcome
    // stays readable until the next call of fail or ok.
    Status fail(Status s, const QString& what) const
    {
        status = s;
        error = what.isEmpty() ? statusText(s) : what + QStringLiteral(": ") + statusText(s);
        if (!hook && s != Status::Ok)
            qWarning().noquote() << "DBF:" << error;
        return s;
    }

    // Once the share stopped carrying the locks nothing more is written or locked for writing.
    bool refusesWrites() const
    {
        if (fs::writeAllowed())
            return false;
        fail(Status::Refused, QString());
        return true;
    }

    Status ok() const
    {
        status = Status::Ok;
        error.clear();
        return Status::Ok;
    }

    // Resolves the area and field for a field read or write.
    const Field* field(const Area* a, const QString& name) const
    {
        const int i = a->table.fieldIndex(name);
        if (i < 0) {
            fail(Status::NoField, name);
            return nullptr;
        }
        return &a->table.fields[size_t(i)];
    }

    // The given fields formatted into a record image; the first refusal, reported.
    Status fill(const Area* a, const Engine::FieldValues& values, QByteArray& record) const
    {
        // The record is a scratch copy of the caller's. A refusal half way leaves that copy partly
        // filled, but neither the file nor the area has been touched by then.
        for (const auto& [name, value] : values) {
            const Field* f = field(a, name);
            // field has already reported the unknown name, so status holds NoField here.
            if (!f)
                return status;
            QByteArray bytes;
            if (const Status st = formatField(*f, value, bytes); st != Status::Ok)
                return fail(st, name);
            record.replace(f->offset, f->width, bytes);
        }
        return Status::Ok;
    }

    // Writes the deletion flag of the current record.
    Status mark(char flag)
    {
        Area* a = area();
        if (!a)
            return fail(Status::NoArea, QString());
        if (a->atEof)
            return fail(Status::NoRecord, QStringLiteral("delete"));
        if (!a->table.writable)
            return fail(Status::ReadOnly, QStringLiteral("delete"));
        if (refusesWrites())
            return status;
        // One byte is enough: key fields start behind the flag, so no index changes. The position
        // does not move either, and with hideDeleted on the record stays current until the next
        // movement.
        if (!pwriteAll(a->table.fd, &flag, 1, a->table.recordOffset(a->rec)))
            return fail(Status::IoError, QStringLiteral("delete"));
        a->buf[0] = flag;
        a->table.modified = true;
        return ok();
    }
};

Engine::Engine() : d(std::make_unique<Impl>()) {}

Engine::~Engine() { closeAll(); }

// Opens a table in a new work area, selects it and goes to its first showable record. Any mode
// other than kModeShared means exclusive use. On failure the result is -1 and the area selected
// before stays selected.
int16_t Engine::use(const QString& path, const QString& alias, int16_t mode, int16_t)
{
    // Exclusive use takes a write lock and is refused once writes are; shared use still works for
    // reading.
    if (mode != kModeShared && d->refusesWrites())
        return -1;
    auto a = std::make_unique<Area>();
    const Status st = a->table.open(path, mode != kModeShared, true);
    if (st != Status::Ok) {
        d->fail(st, path);
        return -1;
    }
    // Takes the lowest free number, so the handle of a closed area comes back into use: with 1 and
    // 3 open the next is 2.
    int handle = 1;
    while (d->areas.count(int16_t(handle)) && handle < 0x7FFF)
        ++handle;
    if (d->areas.count(int16_t(handle))) {
        d->fail(Status::IoError, QStringLiteral("too many work areas"));
        return -1;
    }
    a->handle = int16_t(handle);
    a->alias = alias;
    a->scan(0, 1);
    // A new area starts with atEof set and scan clears it. If it is still set, no record can be
    // shown, and toEof moves rec to count + 1.
    if (a->atEof)
        a->toEof();
    d->areas.emplace(int16_t(handle), std::move(a));
    d->current = int16_t(handle);
    d->ok();
    return int16_t(handle);
}

Status Engine::select(int16_t handle)
{
    if (!d->areas.count(handle))
        return d->fail(Status::NoArea, QString::number(handle));
    d->current = handle;
    return d->ok();
}

int16_t Engine::current() const { return d->area() ? d->current : 0; }

QString Engine::alias() const
{
    const Area* a = d->area();
    return a ? a->alias : QString();
}

// Saves changed indexes and the date stamp, then removes the area even if saving failed, so the
// handle is free either way. Destroying the area closes the descriptor and drops its locks.
// Afterwards no area is selected, even when others are still open.
Status Engine::close()
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    bool ok = true;
    if (a->table.writable && fs::writeAllowed()) {
        ok = a->flushIndexes();
        if (a->table.modified)
            ok = a->table.stampHeader() && ok;
    }
    d->areas.erase(d->current);
    d->current = 0;
    return ok ? d->ok() : d->fail(Status::IoError, QStringLiteral("close"));
}

void Engine::closeAll()
{
    // close works on the current area, so each one is selected first. It removes the area whether
    // or not saving worked, which is what ends this loop.
    while (!d->areas.empty()) {
        d->current = d->areas.begin()->first;
        close();
    }
    d->current = 0;
}

void Engine::setErrorHook(bool on) { d->hook = on; }

bool Engine::errorHook() const { return d->hook; }

Status Engine::lastStatus() const { return d->status; }

QString Engine::lastError() const { return d->error; }

// Attaches an index to the current table, makes it the controlling order and goes to its first
// showable record. The result is the 1-based number that setOrder takes, or -1. The index joins
// the area only after all checks have passed, so a failure leaves order and position as they were.
int16_t Engine::indexOpen(const QString& indexPath)
{
    Area* a = d->area();
    if (!a) {
        d->fail(Status::NoArea, indexPath);
        return -1;
    }
    if (a->indexes.size() >= 0x7FFF) {
        d->fail(Status::NoIndex, indexPath);
        return -1;
    }
    auto ix = std::make_unique<Index>();
    ix->path = resolvePath(indexPath);
    removeLeftovers(ix->path, QStringLiteral("."));
    if (!QFileInfo::exists(ix->path)) {
        d->fail(Status::NotFound, indexPath);
        return -1;
    }
    QString exprText;
    int keyLen = 0;
    std::vector<Entry> stored;
    // The order matters: parse needs the expression that readIndexFile fills in. Comparing the
    // lengths catches a table whose fields no longer have the widths the index was made with.
    if (!readIndexFile(ix->path, exprText, keyLen, stored) || !ix->expr.parse(exprText, a->table)
        || ix->expr.length != keyLen) {
        d->fail(Status::BadFormat, indexPath);
        return -1;
    }
    // The stored keys must still describe the table; otherwise they are rebuilt.
    a->table.refreshCount();
    std::vector<Entry> actual;
    if (!buildEntries(a->table, ix->expr, actual)) {
        d->fail(Status::IoError, indexPath);
        return -1;
    }
    // The entries read from the table just now are used in both cases; stale only decides whether
    // the file is written again.
    const bool stale = !sameEntries(stored, actual);
    ix->entries = std::move(actual);
    if (stale && a->table.writable)
        ix->write(a->table.count); // best effort; kept current in memory either way
    a->indexes.push_back(std::move(ix));
    a->order = int(a->indexes.size());
    if (!a->scan(0, 1))
        a->toEof();
    a->atBof = false;
    d->ok();
    return int16_t(a->order);
}

Status Engine::setOrder(int16_t order)
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    if (order < 0 || size_t(order) > a->indexes.size())
        return d->fail(Status::NoIndex, QString::number(order));
    // 0 selects the natural order. The position does not move: the next skip counts from the same
    // record along the new order.
    a->order = order;
    return d->ok();
}

int16_t Engine::order() const
{
    const Area* a = d->area();
    return a ? int16_t(a->order) : 0;
}

Status Engine::reindex()
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    // On a read-only table the indexes are rebuilt in memory alone, so refused writes do not
    // matter there.
    if (a->table.writable && d->refusesWrites())
        return d->status;
    a->table.refreshCount();
    a->rebuildIndexes();
    if (a->table.writable && !a->flushIndexes())
        return d->fail(Status::IoError, QStringLiteral("reindex"));
    return goTop();
}

Status Engine::setDeleted(bool hide)
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    // Takes effect at the next movement; a deleted record that is current stays current.
    a->hideDeleted = hide;
    return d->ok();
}

Status Engine::goTop()
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    a->table.refreshCount();
    a->atBof = false;
    // With nothing to show, end and beginning of file are both set, so a loop that tests either
    // one stops.
    if (!a->scan(0, 1)) {
        a->toEof();
        a->atBof = true;
    }
    return d->ok();
}

Status Engine::goBottom()
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    a->table.refreshCount();
    a->atBof = false;
    if (!a->scan(a->orderSize() - 1, -1)) {
        a->toEof();
        a->atBof = true;
    }
    return d->ok();
}

// Goes by record number whatever the order is, and shows a deleted record even with hideDeleted
// on, since it reads without load. A number out of range or a failed read leads to end of file
// with the status Ok, so callers have to ask eof.
Status Engine::go(int32_t recNo)
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    a->table.refreshCount();
    a->atBof = false;
    QByteArray tmp;
    if (recNo >= 1 && quint32(recNo) <= a->table.count && a->table.readRecord(quint32(recNo), tmp))
        a->settle(quint32(recNo), tmp);
    else
        a->toEof();
    return d->ok();
}

Status Engine::skip(int32_t n)
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    a->table.refreshCount();
    a->atBof = false;
    // skip(0) reads the current record again to pick up changes by other programs. If the read
    // fails, the bytes held so far stay.
    if (n == 0) {
        if (!a->atEof) {
            QByteArray tmp;
            if (a->table.readRecord(a->rec, tmp))
                a->buf = tmp;
        }
        return d->ok();
    }
    qsizetype pos;
    if (a->atEof) {
        if (n > 0)
            return d->ok();
        // End of file counts as the position behind the last entry, so skip(-1) from there reaches
        // the last showable record.
        pos = a->orderSize();
    } else {
        pos = a->currentPos();
        if (pos < 0) { // the current record left the order (changed behind it): start over
            a->scan(0, 1);
            pos = a->currentPos();
        }
    }
    const int step = n > 0 ? 1 : -1;
    QByteArray tmp;
    // Counted in 64 bits because the absolute value of the lowest int32_t does not fit in 32.
    for (int64_t left = std::abs(int64_t(n)); left > 0; --left) {
        qsizetype p = pos + step;
        // Records that cannot be shown do not count as a step. With the order 5, 2, 7 and record 2
        // hidden, skip(1) from record 5 passes position 1 and lands on record 7.
        for (; p >= 0 && p < a->orderSize() && !a->load(a->recAt(p), tmp); p += step) {
        }
        if (p >= a->orderSize()) {
            a->toEof();
            return d->ok();
        }
        if (p < 0) {
            // before the first record: stay on the first showable one
            if (!a->scan(0, 1))
                a->toEof();
            a->atBof = true;
            return d->ok();
        }
        pos = p;
        // Every finished step becomes the current record, and the next step starts from its
        // position.
        a->settle(a->recAt(p), tmp);
    }
    return d->ok();
}

// Finds the first showable record whose key starts with the given text in the controlling order.
// An empty key therefore matches the first showable entry. Natural order has no keys and gives
// NoIndex.
bool Engine::seek(const QString& key)
{
    Area* a = d->area();
    if (!a) {
        d->fail(Status::NoArea, key);
        return false;
    }
    Index* ix = a->controlling();
    if (!ix) {
        d->fail(Status::NoIndex, key);
        return false;
    }
    a->table.refreshCount();
    a->atBof = false;
    QByteArray want = text::toCp1252(key);
    // Only trailing spaces may go beyond the key length. With 4-byte keys, "ABCD  " searches for
    // "ABCD", while "ABCDE" cannot match anything and leads straight to end of file.
    if (want.size() > ix->expr.length) {
        const QByteArray tail = want.mid(ix->expr.length);
        if (tail.count(' ') != tail.size()) {
            a->toEof();
            d->ok();
            return false;
        }
        want.truncate(ix->expr.length);
    }
    // Cutting each stored key to the length searched for keeps the entries in sorted order, so the
    // search stops at the first one with that beginning: "AB" among "AA1", "AB1" and "AB2" stops
    // at "AB1".
    const auto lower =
        std::lower_bound(ix->entries.begin(), ix->entries.end(), want, [&](const Entry& e, const QByteArray& k) {
            return compareBytes(e.key.left(k.size()), k) < 0;
        });
    QByteArray tmp;
    // Walks on through the entries with the same beginning, since the first of them may be deleted
    // and hidden.
    for (auto it = lower; it != ix->entries.end() && it->key.startsWith(want); ++it) {
        // the record itself must still carry the key (another program may have changed it)
        if (a->load(it->rec, tmp) && ix->expr.keyOf(a->table, tmp).startsWith(want)) {
            a->settle(it->rec, tmp);
            d->ok();
            return true;
        }
    }
    // A key that is not there is no error: the status is Ok and the area stands at end of file.
    // lastStatus tells this apart from a missing area or index.
    a->toEof();
    d->ok();
    return false;
}

bool Engine::eof() const
{
    // Without an area the answer is true, so a loop that runs until end of file ends at once.
    const Area* a = d->area();
    return !a || a->atEof;
}

bool Engine::bof() const
{
    const Area* a = d->area();
    return !a || a->atBof;
}

int32_t Engine::recNo() const
{
    const Area* a = d->area();
    return a ? int32_t(a->rec) : 0;
}

// Reads the count from the header again, so records appended by other programs are included.
// Deleted records count too until a pack removes them.
int32_t Engine::recCount() const
{
    Area* a = d->area();
    if (!a)
        return 0;
    a->table.refreshCount();
    return int32_t(a->table.count);
}

QList<FieldDef> Engine::fields() const
{
    QList<FieldDef> out;
    if (const Area* a = d->area()) {
        for (const Field& f : a->table.fields)
            out.append(FieldDef{f.name, f.type, f.width, f.decimals});
    }
    return out;
}

// Gives the text at full field width with its padding, and spaces of that width at end of file or
// for an M field. An unknown field gives a null string with the status NoField. getLogical and
// getDate build on this and trim the result.
QString Engine::getString(const QString& name) const
{
    const Area* a = d->area();
    if (!a) {
        d->fail(Status::NoArea, name);
        return QString();
    }
    const Field* f = d->field(a, name);
    if (!f)
        return QString();
    d->ok();
    if (a->atEof || f->type == 'M')
        return QString(f->width, QLatin1Char(' '));
    // fromRawData does not copy the bytes; that holds because fromCp1252 has finished reading them
    // before buf can change.
    return text::fromCp1252(QByteArray::fromRawData(a->buf.constData() + f->offset, f->width));
}

double Engine::getDouble(const QString& name) const
{
    const Area* a = d->area();
    if (!a) {
        d->fail(Status::NoArea, name);
        return 0;
    }
    const Field* f = d->field(a, name);
    if (!f)
        return 0;
    d->ok();
    // C fields are read as numbers too. Text that is not a number gives 0 with the status Ok, so a
    // caller cannot tell it from a stored zero.
    if (a->atEof || (f->type != 'N' && f->type != 'F' && f->type != 'C'))
        return 0;
    bool ok = false;
    const double v = QByteArray(a->buf.constData() + f->offset, f->width).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

int32_t Engine::getInteger(const QString& name) const
{
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2. The limits are tested before the cast,
    // because converting a double outside the int32_t range is undefined.
    const double v = std::trunc(getDouble(name));
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

bool Engine::getLogical(const QString& name) const
{
    const QString s = getString(name).trimmed();
    // The test for empty comes first, as a blank field has no first character; it counts as false,
    // like any letter other than T or Y.
    return !s.isEmpty() && QStringLiteral("TtYy").contains(s.at(0));
}

QDate Engine::getDate(const QString& name) const
{
    // A blank field or one that does not hold eight valid digits gives an invalid QDate.
    return QDate::fromString(getString(name).trimmed(), QStringLiteral("yyyyMMdd"));
}

Status Engine::put(const QString& name, const QVariant& value) { return putFields({{name, value}}); }

// Formats all values into a copy of the current record, writes that copy, then brings the indexes
// in memory up to date. One value that is refused means nothing is written. Index files follow
// later, at commit or close.
Status Engine::putFields(const FieldValues& values)
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    if (a->atEof)
        return d->fail(Status::NoRecord, values.empty() ? QString() : values.front().first);
    if (!a->table.writable)
        return d->fail(Status::ReadOnly, values.empty() ? QString() : values.front().first);
    if (d->refusesWrites())
        return d->status;
    // Fields that are not named are written back as buf holds them; skip(0) beforehand reads the
    // record afresh.
    QByteArray record = a->buf;
    if (const Status st = d->fill(a, values, record); st != Status::Ok)
        return st;
    // The whole record in one write: a killed program leaves it as it was or as it is now.
    if (!pwriteAll(a->table.fd, record.constData(), size_t(record.size()), a->table.recordOffset(a->rec)))
        return d->fail(Status::IoError, values.empty() ? QString() : values.front().first);
    a->table.modified = true;
    for (auto& ix : a->indexes) {
        // buf must still hold the old record here, because the old key is what leads removeRecord
        // to the entry. That is why buf is replaced only after this loop.
        const QByteArray oldKey = ix->expr.keyOf(a->table, a->buf);
        const QByteArray newKey = ix->expr.keyOf(a->table, record);
        if (newKey != oldKey) {
            ix->removeRecord(oldKey, a->rec);
            ix->insert(Entry{newKey, a->rec});
        }
    }
    a->buf = record;
    return d->ok();
}

Status Engine::appendBlank() { return appendRecord({}); }

Status Engine::appendRecord(const FieldValues& values)
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    Table& t = a->table;
    if (!t.writable)
        return d->fail(Status::ReadOnly, QStringLiteral("append"));
    if (d->refusesWrites())
        return d->status;
    // Spaces throughout mean a cleared deletion flag and a blank value in each field that is not
    // named.
    QByteArray record(qsizetype(t.recLen), ' ');
    if (const Status st = d->fill(a, values, record); st != Status::Ok)
        return st;
    // The end mark goes behind the record in the same write, and the next append overwrites it. It
    // is cut off again below before keys and buf are taken from the record.
    record.append('\x1A');
    // Programs sharing the table append one at a time. The record is written whole before the
    // count that makes it part of the table.
    setLock(t.fd, F_WRLCK, kAppendLockOffset, true);
    // The count is read again under the lock; two programs working from the same old count would
    // both write the same record number. With 10 records the new one goes to place 11, and a run
    // killed before the count is written leaves it at 10, so the next append uses that place
    // again.
    t.refreshCount();
    const quint32 rec = t.count + 1;
    char cnt[4];
    put32(cnt, rec);
    const bool ok =
        pwriteAll(t.fd, record.constData(), size_t(record.size()), t.recordOffset(rec)) && pwriteAll(t.fd, cnt, 4, 4);
    setLock(t.fd, F_UNLCK, kAppendLockOffset, false);
    if (!ok)
        return d->fail(Status::IoError, QStringLiteral("append"));
    t.count = rec;
    t.modified = true;
    record.chop(1);
    for (auto& ix : a->indexes)
        ix->insert(Entry{ix->expr.keyOf(t, record), rec});
    a->atBof = false;
    a->settle(rec, record);
    return d->ok();
}

Status Engine::deleteRecord() { return d->mark('*'); }

Status Engine::recall() { return d->mark(' '); }

bool Engine::isDeleted() const
{
    const Area* a = d->area();
    return a && !a->atEof && !a->buf.isEmpty() && a->buf[0] == '*';
}

Status Engine::commit()
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    if (!a->table.writable)
        return d->ok();
    // Once writes are refused, commit reports it only if records were changed here; for a table
    // that was merely read there is nothing to save and the answer is Ok.
    if (!fs::writeAllowed())
        return a->table.modified ? (d->refusesWrites(), d->status) : d->ok();
    bool ok = a->flushIndexes();
    if (a->table.modified)
        ok = a->table.stampHeader() && ok;
    // Comes last so that it covers the date stamp, and stands left of && so that it runs even
    // after an earlier failure. Index files were already synced when they were written.
    ok = ::fdatasync(a->table.fd) == 0 && ok;
    return ok ? d->ok() : d->fail(Status::IoError, QStringLiteral("commit"));
}

// Copies the records not marked deleted into a new file, renames that over the table and carries
// on with the new descriptor. Until the rename the old table is untouched. The remaining records
// get new numbers: with record 2 of 3 deleted, record 3 becomes 2, so all indexes are rebuilt
// afterwards.
Status Engine::pack()
{
    Area* a = d->area();
    if (!a)
        return d->fail(Status::NoArea, QString());
    Table& t = a->table;
    // With exclusive use no other open holds the mode lock, so nobody is left working on the old
    // file after the rename. It also implies that the table is writable.
    if (!t.exclusive)
        return d->fail(Status::NotExclusive, t.path);
    if (d->refusesWrites())
        return d->status;
    const QByteArray native = QFile::encodeName(t.path);
    QByteArray tmpl = native + ".packXXXXXX";
    const int out = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (out < 0)
        return d->fail(Status::IoError, t.path);
    setLock(out, F_WRLCK, kWriterLockOffset, false);
    auto abandon = [&](Status s) {
        ::close(out);
        ::unlink(tmpl.constData());
        return d->fail(s, t.path);
    };
    struct stat st {};
    if (::fstat(t.fd, &st) == 0)
        ::fchmod(out, st.st_mode & 07777);

    // Header as it stands, with the new count written at the end.
    QByteArray header = t.header;
    const off_t dataAt = off_t(t.headerLen);
    off_t at = dataAt;
    quint32 kept = 0;
    QByteArray rec;
    QByteArray chunk;
    for (quint32 r = 1; r <= t.count; ++r) {
        if (!t.readRecord(r, rec))
            return abandon(Status::IoError);
        if (rec[0] == '*')
            continue;
        chunk.append(rec);
        ++kept;
        // Records are gathered and written about 1 MiB at a time, which keeps memory use bounded
        // for large tables. A chunk ends on a whole record, and at moves on by what was written.
        if (chunk.size() >= (1 << 20)) {
            if (!pwriteAll(out, chunk.constData(), size_t(chunk.size()), at))
                return abandon(Status::IoError);
            at += chunk.size();
            chunk.clear();
        }
    }
    chunk.append('\x1A');
    if (!pwriteAll(out, chunk.constData(), size_t(chunk.size()), at))
        return abandon(Status::IoError);
    const QDate today = QDate::currentDate();
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    put32(header.data() + 4, kept);
    // The header goes in last because the number of records kept is known only now. The sync comes
    // before the rename, so the table's name does not lead to data that has not reached the disk.
    if (!pwriteAll(out, header.constData(), size_t(header.size()), 0) || ::fsync(out) != 0)
        return abandon(Status::IoError);
    // Hold the new file exclusively before its name becomes the table's.
    if (!setLock(out, F_WRLCK, kModeLockOffset, false))
        return abandon(Status::IoError);
    if (::rename(tmpl.constData(), native.constData()) != 0)
        return abandon(Status::IoError);
    // Syncing the directory makes the rename itself durable. A failure here is not reported, since
    // the new table is already in place.
    const QByteArray dir = QFile::encodeName(QFileInfo(t.path).absolutePath());
    if (const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // The old descriptor is closed only now, when the new file is already locked, so exclusive use
    // has no gap. Fields and record length have not changed, so nothing needs parsing again.
    t.closeFile();
    t.fd = out;
    t.header = header;
    t.count = kept;
    t.modified = false;
    a->rebuildIndexes();
    if (!a->flushIndexes())
        return d->fail(Status::IoError, QStringLiteral("pack index"));
    return goTop();
}

// Builds the header in memory and writes it to a file that must not exist yet. No work area is
// opened, and the outcome is only returned, not recorded for lastStatus.
Status Engine::createTable(const QString& path, const QList<FieldDef>& defs)
{
    if (!fs::writeAllowed())
        return Status::Refused;
    const QString target = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (defs.isEmpty() || defs.size() > 255)
        return Status::BadValue;
    QByteArray header(32, '\0');
    // Starts at 1 for the deletion flag.
    int recLen = 1;
    QStringList seen;
    for (const FieldDef& f : defs) {
        const QString name = f.name.trimmed().toUpper();
        // Ten characters at most leave a zero byte in the 11 bytes a descriptor has for the name,
        // and that is where parse stops reading it. Names are compared in capitals, so "Name" and
        // "NAME" count as duplicates.
        const bool nameOk =
            !name.isEmpty() && name.size() <= 10 && !seen.contains(name)
            && std::all_of(name.begin(), name.end(), [](QChar c) {
                   return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c.isDigit() || c == QLatin1Char('_');
               });
        const char type = char(QChar::fromLatin1(f.type).toUpper().toLatin1());
        int width = f.width;
        int dec = f.decimals;
        bool shapeOk = false;
        switch (type) {
        case 'C':
            shapeOk = width >= 1 && width <= 0xFFFF;
            // The width is split over two bytes: 300 is stored as 44, with 1 in the decimals byte.
            // The range is checked before the split, and recLen below adds the unsplit f.width.
            dec = width >> 8;
            width &= 0xFF;
            break;
        case 'N':
        // Decimals need room for the point and one digit before it: width 5 allows at most 3, as
        // in "9.999".
        case 'F': shapeOk = width >= 1 && width <= 20 && dec >= 0 && (dec == 0 || dec <= width - 2); break;
        case 'L': shapeOk = width == 1 && dec == 0; break;
        case 'D': shapeOk = width == 8 && dec == 0; break;
        default: break;
        }
        if (!nameOk || !shapeOk)
            return Status::BadValue;
        seen.append(name);
        char desc[32] = {};
        const QByteArray n = name.toLatin1();
        std::memcpy(desc, n.constData(), size_t(n.size()));
        desc[11] = type;
        desc[16] = char(width);
        desc[17] = char(dec);
        header.append(desc, 32);
        recLen += f.width;
    }
    if (recLen > 0xFFFF)
        return Status::BadValue;
    header.append('\x0D');
    const QDate today = QDate::currentDate();
    header[0] = '\x03';
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    // Taken before the end mark is appended, as that byte is not part of the header: three fields
    // give 32 + 96 + 1 = 129. The record count at bytes 4 to 7 stays zero.
    put16(header.data() + 8, quint16(header.size()));
    put16(header.data() + 10, quint16(recLen));
    header.append('\x1A');

    const QByteArray native = QFile::encodeName(target);
    // O_EXCL makes the test for an existing file and its creation one step, so a table made by
    // another program in the meantime is not overwritten.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? Status::Exists : Status::IoError;
    const bool ok = pwriteAll(fd, header.constData(), size_t(header.size()), 0) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(native.constData());
        return Status::IoError;
    }
    return Status::Ok;
}

// Works on a Table of its own and not on a work area; its destructor closes the file on every way
// out. The shared open fails with Locked while the table is in exclusive use, and the outcome is
// only returned.
Status Engine::createIndex(const QString& tablePath, const QString& indexPath, const QString& keyExpression)
{
    if (!fs::writeAllowed())
        return Status::Refused;
    Table t;
    const Status st = t.open(tablePath, false, true);
    if (st != Status::Ok)
        return st;
    Index ix;
    if (!ix.expr.parse(keyExpression, t))
        return Status::NoField;
    if (!buildEntries(t, ix.expr, ix.entries))
        return Status::IoError;
    ix.path = resolvePath(indexPath); // a new file keeps the name asked for
    return ix.write(t.count) ? Status::Ok : Status::IoError;
}

Engine& engine()
{
    // Created at the first call and shared by all callers. Its destructor runs at program exit and
    // closes the areas still open, which saves their changed indexes.
    static Engine instance;
    return instance;
}

} // namespace vt::dbf

// SQLite's file layer with the shared installation's write gate in front of every change it
// makes to a file: a page or journal write, a truncation, a sync, a removal. A copy that lost its
// guarantee then changes nothing on the share, not even by playing back a journal it finds on a
// read, whatever statement or connection asked.

#include "platform/db/internal/DbInternal.h"

#include "platform/fs/SharedFolder.h"

#include <sqlite3.h>

#include <mutex>

namespace vt::db::detail {
namespace {

struct GatedFile {
    sqlite3_file base;
    sqlite3_file* real; // the default layer's file, right after this one in the same allocation
};

sqlite3_vfs* underlying = nullptr;
sqlite3_vfs gated{};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<GatedFile*>(f)->real; }

int gatedClose(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    r->pMethods = nullptr;
    return rc;
}
int gatedRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off)
{
    return realOf(f)->pMethods->xRead(realOf(f), buf, n, off);
}
int gatedWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off)
{
    if (!fs::writeAllowed())
        return SQLITE_IOERR_WRITE;
    return realOf(f)->pMethods->xWrite(realOf(f), buf, n, off);
}
int gatedTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (!fs::writeAllowed())
        return SQLITE_IOERR_TRUNCATE;
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int gatedSync(sqlite3_file* f, int flags)
{
    if (!fs::writeAllowed())
        return SQLITE_IOERR_FSYNC;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int gatedFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int gatedLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int gatedUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int gatedCheckReserved(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int gatedFileControl(sqlite3_file* f, int op, void* arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int gatedSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int gatedDevice(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int gatedShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int gatedShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void gatedShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int gatedShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int gatedFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out)
{
    return realOf(f)->pMethods->xFetch(realOf(f), off, n, out);
}
int gatedUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p)
{
    return realOf(f)->pMethods->xUnfetch(realOf(f), off, p);
}

const sqlite3_io_methods gatedMethods = {
    3,
    gatedClose,
    gatedRead,
    gatedWrite,
    gatedTruncate,
    gatedSync,
    gatedFileSize,
    gatedLock,
    gatedUnlock,
    gatedCheckReserved,
    gatedFileControl,
    gatedSectorSize,
    gatedDevice,
    gatedShmMap,
    gatedShmLock,
    gatedShmBarrier,
    gatedShmUnmap,
    gatedFetch,
    gatedUnfetch,
};

int gatedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* g = reinterpret_cast<GatedFile*>(f);
    g->real = reinterpret_cast<sqlite3_file*>(g + 1);
    g->real->pMethods = nullptr;
    f->pMethods = nullptr;
    // Making a file is a write too; opening one that is there is not.
    if ((flags & SQLITE_OPEN_CREATE) && name && !fs::writeAllowed()) {
        int exists = 0;
        if (underlying->xAccess(underlying, name, SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK || !exists)
            return SQLITE_CANTOPEN;
    }
    const int rc = underlying->xOpen(underlying, name, g->real, flags, outFlags);
    f->pMethods = g->real->pMethods ? &gatedMethods : nullptr;
    return rc;
}

int gatedDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (!fs::writeAllowed())
        return SQLITE_IOERR_DELETE;
    return underlying->xDelete(underlying, name, syncDir);
}
int gatedAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return underlying->xAccess(underlying, name, flags, out);
}
int gatedFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return underlying->xFullPathname(underlying, name, n, out);
}
void* gatedDlOpen(sqlite3_vfs*, const char* name) { return underlying->xDlOpen(underlying, name); }
void gatedDlError(sqlite3_vfs*, int n, char* out) { underlying->xDlError(underlying, n, out); }
void (*gatedDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return underlying->xDlSym(underlying, h, sym); }
void gatedDlClose(sqlite3_vfs*, void* h) { underlying->xDlClose(underlying, h); }
int gatedRandomness(sqlite3_vfs*, int n, char* out) { return underlying->xRandomness(underlying, n, out); }
int gatedSleep(sqlite3_vfs*, int us) { return underlying->xSleep(underlying, us); }
int gatedCurrentTime(sqlite3_vfs*, double* out) { return underlying->xCurrentTime(underlying, out); }
int gatedLastError(sqlite3_vfs*, int n, char* out) { return underlying->xGetLastError(underlying, n, out); }
int gatedCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return underlying->xCurrentTimeInt64(underlying, out); }
int gatedSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr p)
{
    return underlying->xSetSystemCall(underlying, name, p);
}
sqlite3_syscall_ptr gatedGetSystemCall(sqlite3_vfs*, const char* name)
{
    return underlying->xGetSystemCall(underlying, name);
}
const char* gatedNextSystemCall(sqlite3_vfs*, const char* name)
{
    return underlying->xNextSystemCall(underlying, name);
}

} // namespace

const char* gatedVfsName()
{
    static std::once_flag once;
    std::call_once(once, [] {
        underlying = sqlite3_vfs_find("unix");
        if (!underlying)
            underlying = sqlite3_vfs_find(nullptr);
        gated.iVersion = 3;
        gated.szOsFile = int(sizeof(GatedFile)) + underlying->szOsFile;
        gated.mxPathname = underlying->mxPathname;
        gated.zName = "vantorel-gated";
        gated.xOpen = gatedOpen;
        gated.xDelete = gatedDelete;
        gated.xAccess = gatedAccess;
        gated.xFullPathname = gatedFullPathname;
        gated.xDlOpen = gatedDlOpen;
        gated.xDlError = gatedDlError;
        gated.xDlSym = gatedDlSym;
        gated.xDlClose = gatedDlClose;
        gated.xRandomness = gatedRandomness;
        gated.xSleep = gatedSleep;
        gated.xCurrentTime = gatedCurrentTime;
        gated.xGetLastError = gatedLastError;
        gated.xCurrentTimeInt64 = gatedCurrentTimeInt64;
        gated.xSetSystemCall = gatedSetSystemCall;
        gated.xGetSystemCall = gatedGetSystemCall;
        gated.xNextSystemCall = gatedNextSystemCall;
        sqlite3_vfs_register(&gated, 0);
    });
    return gated.zName;
}

} // namespace vt::db::detail

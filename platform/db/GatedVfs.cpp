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
    bool journal;       // a rollback journal
};

sqlite3_vfs* underlying = nullptr;
sqlite3_vfs gated{};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<GatedFile*>(f)->real; }
// The real file's methods; null once it was let go.
const sqlite3_io_methods* methodsOf(sqlite3_file* f) { return realOf(f)->pMethods; }

// A journal this copy may no longer write is let go at once: the workstation a person let in must
// be able to play it back and remove it, which a share may refuse while another client holds it
// open (SMB's pending delete). What is on the disk stays as it is.
int refused(sqlite3_file* f, int rc)
{
    auto* g = reinterpret_cast<GatedFile*>(f);
    if (g->journal && g->real->pMethods) {
        g->real->pMethods->xClose(g->real);
        g->real->pMethods = nullptr;
    }
    return rc;
}

int gatedClose(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    r->pMethods = nullptr;
    return rc;
}
int gatedRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off)
{
    return methodsOf(f) ? methodsOf(f)->xRead(realOf(f), buf, n, off) : SQLITE_IOERR_READ;
}
int gatedWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off)
{
    if (!methodsOf(f) || !fs::writeAllowed())
        return refused(f, SQLITE_IOERR_WRITE);
    return methodsOf(f)->xWrite(realOf(f), buf, n, off);
}
int gatedTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (!methodsOf(f) || !fs::writeAllowed())
        return refused(f, SQLITE_IOERR_TRUNCATE);
    return methodsOf(f)->xTruncate(realOf(f), size);
}
int gatedSync(sqlite3_file* f, int flags)
{
    if (!methodsOf(f) || !fs::writeAllowed())
        return refused(f, SQLITE_IOERR_FSYNC);
    return methodsOf(f)->xSync(realOf(f), flags);
}
int gatedFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return methodsOf(f) ? methodsOf(f)->xFileSize(realOf(f), size) : SQLITE_IOERR_FSTAT;
}
int gatedLock(sqlite3_file* f, int level) { return methodsOf(f) ? methodsOf(f)->xLock(realOf(f), level) : SQLITE_OK; }
int gatedUnlock(sqlite3_file* f, int level)
{
    return methodsOf(f) ? methodsOf(f)->xUnlock(realOf(f), level) : SQLITE_OK;
}
int gatedCheckReserved(sqlite3_file* f, int* out)
{
    if (!methodsOf(f)) {
        *out = 0;
        return SQLITE_OK;
    }
    return methodsOf(f)->xCheckReservedLock(realOf(f), out);
}
int gatedFileControl(sqlite3_file* f, int op, void* arg)
{
    return methodsOf(f) ? methodsOf(f)->xFileControl(realOf(f), op, arg) : SQLITE_NOTFOUND;
}
int gatedSectorSize(sqlite3_file* f) { return methodsOf(f) ? methodsOf(f)->xSectorSize(realOf(f)) : 4096; }
int gatedDevice(sqlite3_file* f) { return methodsOf(f) ? methodsOf(f)->xDeviceCharacteristics(realOf(f)) : 0; }
int gatedShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    if (!methodsOf(f))
        return SQLITE_IOERR_SHMMAP;
    return methodsOf(f)->xShmMap(realOf(f), page, size, extend, out);
}
int gatedShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return methodsOf(f) ? methodsOf(f)->xShmLock(realOf(f), offset, n, flags) : SQLITE_IOERR_SHMLOCK;
}
void gatedShmBarrier(sqlite3_file* f)
{
    if (methodsOf(f))
        methodsOf(f)->xShmBarrier(realOf(f));
}
int gatedShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return methodsOf(f) ? methodsOf(f)->xShmUnmap(realOf(f), deleteFlag) : SQLITE_OK;
}
int gatedFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out)
{
    if (!methodsOf(f)) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return methodsOf(f)->xFetch(realOf(f), off, n, out);
}
int gatedUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p)
{
    return methodsOf(f) ? methodsOf(f)->xUnfetch(realOf(f), off, p) : SQLITE_OK;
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
    g->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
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

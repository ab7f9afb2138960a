/*
 * Registers an SQLite VFS that hands file work to the system's default one, but can make writes
 * fail as on a full disk or open main databases read-only. SQLite calls the method table here, and
 * each method forwards to the system's file kept behind ours. Two process-wide switches, set
 * through FaultyVfs, hold for every file opened this way: the disk switch is looked at on each
 * write and shared-memory mapping, the read-only switch only at open.
 */
#include "support/FaultyVfs.hpp"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>

namespace rh::test {
namespace {

std::atomic<bool> g_disk_full{false};
std::atomic<bool> g_read_only{false};

sqlite3_vfs* g_base = nullptr;
// Static because SQLite keeps the pointer it is given at registration.
sqlite3_vfs g_vfs;

// The base member must stay first, since SQLite's sqlite3_file pointer is cast straight to this
// struct.
struct FaultyFile {
    sqlite3_file base;        // what SQLite sees: our methods
    sqlite3_file* real;       // the system VFS's file, right behind this struct
    bool shm_mapped = false;  // a mapping made before the disk filled keeps working
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f)->real; }

int x_close(sqlite3_file* f) {
    const int rc = real(f)->pMethods->xClose(real(f));
    return rc;
}
int x_read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buf, amount, offset);
}
int x_write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // The whole write is refused before anything reaches the file, even one that would only
    // overwrite existing bytes; reads, syncs and truncation still go through.
    if (g_disk_full) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int x_sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int x_file_size(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int x_lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int x_unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int x_check_reserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int x_file_control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int x_sector_size(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int x_device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int x_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    auto* file = reinterpret_cast<FaultyFile*>(f);
    // Only a file without a mapping is refused; once one region is mapped, requests for further
    // regions pass even with the disk full.
    if (g_disk_full && !file->shm_mapped) {
        *out = nullptr;
        return SQLITE_IOERR_SHMSIZE;
    }
    const int rc = real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    // The call can succeed with a null region when extend is 0 and the region does not exist yet,
    // and that does not count as a mapping.
    if (rc == SQLITE_OK && *out != nullptr) file->shm_mapped = true;
    return rc;
}
int x_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void x_shm_barrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int x_shm_unmap(sqlite3_file* f, int delete_flag) {
    reinterpret_cast<FaultyFile*>(f)->shm_mapped = false;
    return real(f)->pMethods->xShmUnmap(real(f), delete_flag);
}
int x_fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int x_unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// Version 3 tells SQLite that the shared-memory entries, needed for WAL, and the fetch entries,
// for memory-mapped reads, are filled in.
const sqlite3_io_methods kMethods = {
    3,          x_close,       x_read,           x_write,        x_truncate,    x_sync,   x_file_size,
    x_lock,     x_unlock,      x_check_reserved, x_file_control, x_sector_size, x_device, x_shm_map,
    x_shm_lock, x_shm_barrier, x_shm_unmap,      x_fetch,        x_unfetch,
};

int x_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    auto* file = reinterpret_cast<FaultyFile*>(f);
    file->base.pMethods = nullptr;
    // The system's file begins right after this struct, in the extra room that szOsFile asks for.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->shm_mapped = false;
    int open_flags = flags;
    // Journals and WAL files keep their flags; only a main database asked for read-write is
    // changed. Files already open are not affected by the switch.
    if (g_read_only && (flags & SQLITE_OPEN_MAIN_DB) != 0 && (flags & SQLITE_OPEN_READWRITE) != 0) {
        // What the system VFS does itself when the file refuses O_RDWR.
        open_flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int got = 0;
    const int rc = g_base->xOpen(g_base, name, file->real, open_flags, &got);
    // Passes back the flags the system VFS really granted, which is how SQLite learns that the
    // database is read-only.
    if (out_flags != nullptr) *out_flags = got;
    // SQLite calls xClose after a failed open if the method table is set, so it stays null unless
    // the open succeeded.
    if (rc == SQLITE_OK) file->base.pMethods = &kMethods;
    return rc;
}

int x_delete(sqlite3_vfs*, const char* name, int sync_dir) { return g_base->xDelete(g_base, name, sync_dir); }
int x_access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_base->xAccess(g_base, name, flags, out); }
int x_full_pathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_base->xFullPathname(g_base, name, size, out);
}
void* x_dl_open(sqlite3_vfs*, const char* name) { return g_base->xDlOpen(g_base, name); }
void x_dl_error(sqlite3_vfs*, int size, char* out) { g_base->xDlError(g_base, size, out); }
void (*x_dl_sym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_base->xDlSym(g_base, handle, symbol);
}
void x_dl_close(sqlite3_vfs*, void* handle) { g_base->xDlClose(g_base, handle); }
int x_randomness(sqlite3_vfs*, int size, char* out) { return g_base->xRandomness(g_base, size, out); }
int x_sleep(sqlite3_vfs*, int micros) { return g_base->xSleep(g_base, micros); }
int x_current_time(sqlite3_vfs*, double* out) { return g_base->xCurrentTime(g_base, out); }
int x_last_error(sqlite3_vfs*, int size, char* out) { return g_base->xGetLastError(g_base, size, out); }
int x_current_time64(sqlite3_vfs*, sqlite3_int64* out) { return g_base->xCurrentTimeInt64(g_base, out); }

// The base pointer doubles as the mark that registration is done, so later calls return at once.
void register_once() {
    if (g_base != nullptr) return;
    g_base = sqlite3_vfs_find(nullptr);
    // Version 2 is the first with xCurrentTimeInt64, which is forwarded below.
    if (g_base == nullptr || g_base->iVersion < 2) std::abort();
    g_vfs = sqlite3_vfs{};
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes per open file, so it has to cover our struct and the
    // system's file together.
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_base->szOsFile;
    g_vfs.mxPathname = g_base->mxPathname;
    g_vfs.zName = FaultyVfs::kName;
    g_vfs.xOpen = x_open;
    g_vfs.xDelete = x_delete;
    g_vfs.xAccess = x_access;
    g_vfs.xFullPathname = x_full_pathname;
    g_vfs.xDlOpen = x_dl_open;
    g_vfs.xDlError = x_dl_error;
    g_vfs.xDlSym = x_dl_sym;
    g_vfs.xDlClose = x_dl_close;
    g_vfs.xRandomness = x_randomness;
    g_vfs.xSleep = x_sleep;
    g_vfs.xCurrentTime = x_current_time;
    g_vfs.xGetLastError = x_last_error;
    g_vfs.xCurrentTimeInt64 = x_current_time64;
    // The 0 keeps the system VFS as the default; only connections that ask for this one by name go
    // through it.
    if (sqlite3_vfs_register(&g_vfs, 0) != SQLITE_OK) std::abort();
}

}  // namespace

// The switches are shared by the whole process, so creating or destroying a second object also
// clears what the first had set.
FaultyVfs::FaultyVfs() {
    register_once();
    g_disk_full = false;
    g_read_only = false;
}

// Clears the switches but leaves the VFS registered, so connections still open go on working, now
// without faults.
FaultyVfs::~FaultyVfs() {
    g_disk_full = false;
    g_read_only = false;
}

void FaultyVfs::set_disk_full(bool full) { g_disk_full = full; }

void FaultyVfs::set_read_only(bool read_only) { g_read_only = read_only; }

}  // namespace rh::test

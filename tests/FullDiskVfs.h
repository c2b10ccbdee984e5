#pragma once
// A full disk for SQLite, in a test: a file-system shim over the default one that, while
// switched on, refuses every write and every growth of a file ("disk full"), and refuses to make
// a new shared-memory index (which needs room on the disk). Everything already there reads as
// before. Register() makes it the default for every database opened afterwards. It also counts
// the syncs of logs and of other files.
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace testfs {

class FullDiskVfs {
public:
    /// Whether the disk is full now.
    static std::atomic<bool>& Full() {
        static std::atomic<bool> full{false};
        return full;
    }
    /// Whether writes to database files are refused (their logs still take writes), as when
    /// the disk fills between a commit and its checkpoint.
    static std::atomic<bool>& DatabaseFilesFull() {
        static std::atomic<bool> full{false};
        return full;
    }
    /// Syncs so far of write-ahead logs (`log`) or of other files.
    static std::atomic<int>& Syncs(bool log) {
        static std::atomic<int> logs{0}, others{0};
        return log ? logs : others;
    }
    /// Installs the shim as the default (once) and empties the disk again.
    static void Register() {
        Full() = false;
        DatabaseFilesFull() = false;
        sqlite3_vfs& v = Vfs();
        if (!Real()) {
            Real() = sqlite3_vfs_find(nullptr);
            v = *Real();
            v.zName = "full-disk-test";
            v.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
            v.pAppData = nullptr;
            v.xOpen = &Open;
        }
        sqlite3_vfs_register(&v, 1);
    }
    /// Puts the system's own default back.
    static void Unregister() {
        Full() = false;
        DatabaseFilesFull() = false;
        if (Real()) sqlite3_vfs_register(Real(), 1);
    }

private:
    struct File {
        sqlite3_file base;
        bool shmMapped;
        bool log;  // a write-ahead log (else the database or another file)
        sqlite3_file* Inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static sqlite3_vfs& Vfs() {
        static sqlite3_vfs v;
        return v;
    }
    static sqlite3_io_methods& Methods() {
        static sqlite3_io_methods m = [] {
            sqlite3_io_methods x{};
            x.iVersion = 2;  // with shared memory, without memory-mapped reads
            x.xClose = [](sqlite3_file* f) {
                const int rc = Of(f)->Inner()->pMethods ? Of(f)->Inner()->pMethods->xClose(Of(f)->Inner()) : SQLITE_OK;
                return rc;
            };
            x.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return In(f)->xRead(Of(f)->Inner(), p, n, o); };
            x.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
                return Full() || (DatabaseFilesFull() && !Of(f)->log) ? SQLITE_FULL : In(f)->xWrite(Of(f)->Inner(), p, n, o);
            };
            x.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return In(f)->xTruncate(Of(f)->Inner(), size); };
            x.xSync = [](sqlite3_file* f, int flags) {
                ++Syncs(Of(f)->log);
                return In(f)->xSync(Of(f)->Inner(), flags);
            };
            x.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return In(f)->xFileSize(Of(f)->Inner(), size); };
            x.xLock = [](sqlite3_file* f, int l) { return In(f)->xLock(Of(f)->Inner(), l); };
            x.xUnlock = [](sqlite3_file* f, int l) { return In(f)->xUnlock(Of(f)->Inner(), l); };
            x.xCheckReservedLock = [](sqlite3_file* f, int* r) { return In(f)->xCheckReservedLock(Of(f)->Inner(), r); };
            x.xFileControl = [](sqlite3_file* f, int op, void* a) { return In(f)->xFileControl(Of(f)->Inner(), op, a); };
            x.xSectorSize = [](sqlite3_file* f) { return In(f)->xSectorSize(Of(f)->Inner()); };
            x.xDeviceCharacteristics = [](sqlite3_file* f) { return In(f)->xDeviceCharacteristics(Of(f)->Inner()); };
            x.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
                // A connection that has its index keeps it; a new one needs room for it.
                if (Full() && !Of(f)->shmMapped) return SQLITE_IOERR_SHMSIZE;
                const int rc = In(f)->xShmMap(Of(f)->Inner(), region, size, extend, p);
                if (rc == SQLITE_OK) Of(f)->shmMapped = true;
                return rc;
            };
            x.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return In(f)->xShmLock(Of(f)->Inner(), o, n, fl); };
            x.xShmBarrier = [](sqlite3_file* f) { In(f)->xShmBarrier(Of(f)->Inner()); };
            x.xShmUnmap = [](sqlite3_file* f, int del) { return In(f)->xShmUnmap(Of(f)->Inner(), del); };
            return x;
        }();
        return m;
    }
    static const sqlite3_io_methods* In(sqlite3_file* f) { return Of(f)->Inner()->pMethods; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = Of(f);
        std::memset(file, 0, sizeof(File));
        file->log = (flags & SQLITE_OPEN_WAL) != 0;
        const int rc = Real()->xOpen(Real(), name, file->Inner(), flags, outFlags);
        // The shim's methods only once the inner file is open: SQLite closes a file whose
        // methods are set even when the open failed.
        if (file->Inner()->pMethods) file->base.pMethods = &Methods();
        return rc;
    }
};

}  // namespace testfs

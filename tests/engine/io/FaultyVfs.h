// A file layer for SQLite that passes every call to the system's own and fails the ones a test
// asks for: the main database refusing to open, opening read-only, or reads and writes failing
// with a chosen code (a full disk, an I/O error). Works the same for root, whom permissions do
// not stop. While an instance lives it is SQLite's default layer, so code under test needs no
// hook; the system's layer is the default again when it goes. One at a time, main thread only.
#pragma once

#include <sqlite3.h>

namespace testio {

class FaultyVfs {
 public:
  struct Faults {
    int openCode = SQLITE_OK;   // opening the main database fails with this
    bool readOnly = false;      // the main database opens read-only
    int readCode = SQLITE_OK;   // every read of a database or its log fails with this
    int writeCode = SQLITE_OK;  // every write fails with this
  };

  FaultyVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "rollhaven-faulty";
    vfs_.pNext = nullptr;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    active_ = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    active_ = nullptr;
  }
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  Faults faults;

 private:
  static inline FaultyVfs* active_ = nullptr;

  // Our file record, followed in the same allocation by the system layer's own.
  struct File {
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->Real(); }
  static const sqlite3_io_methods* Methods(sqlite3_file* f) { return Real(f)->pMethods; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                  int* outFlags) {
    const Faults& faults = active_->faults;
    const bool mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    file->pMethods = nullptr;
    if (mainDb && faults.openCode != SQLITE_OK) return faults.openCode;
    if (mainDb && faults.readOnly)
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    auto* self = reinterpret_cast<File*>(file);
    int rc = active_->real_->xOpen(active_->real_, name, self->Real(), flags, outFlags);
    if (self->Real()->pMethods) file->pMethods = &kMethods;
    return rc;
  }

  static constexpr sqlite3_io_methods kMethods = {
      3,
      [](sqlite3_file* f) { return Methods(f)->xClose(Real(f)); },
      [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        if (active_ && active_->faults.readCode != SQLITE_OK) return active_->faults.readCode;
        return Methods(f)->xRead(Real(f), data, amount, offset);
      },
      [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        if (active_ && active_->faults.writeCode != SQLITE_OK) return active_->faults.writeCode;
        return Methods(f)->xWrite(Real(f), data, amount, offset);
      },
      [](sqlite3_file* f, sqlite3_int64 size) { return Methods(f)->xTruncate(Real(f), size); },
      [](sqlite3_file* f, int flags) { return Methods(f)->xSync(Real(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* size) { return Methods(f)->xFileSize(Real(f), size); },
      [](sqlite3_file* f, int lock) { return Methods(f)->xLock(Real(f), lock); },
      [](sqlite3_file* f, int lock) { return Methods(f)->xUnlock(Real(f), lock); },
      [](sqlite3_file* f, int* out) { return Methods(f)->xCheckReservedLock(Real(f), out); },
      [](sqlite3_file* f, int op, void* arg) { return Methods(f)->xFileControl(Real(f), op, arg); },
      [](sqlite3_file* f) { return Methods(f)->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Methods(f)->xDeviceCharacteristics(Real(f)); },
      [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Methods(f)->xShmMap(Real(f), page, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) {
        return Methods(f)->xShmLock(Real(f), offset, n, flags);
      },
      [](sqlite3_file* f) { Methods(f)->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int deleteFlag) { return Methods(f)->xShmUnmap(Real(f), deleteFlag); },
      [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return Methods(f)->xFetch(Real(f), offset, amount, out);
      },
      [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return Methods(f)->xUnfetch(Real(f), offset, page);
      },
  };

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace testio

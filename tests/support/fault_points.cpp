// The stops travel in the environment: VLT_FAULT_STOPS lists the points
// (comma-separated), VLT_FAULT_REPORT_FD is the pipe the child reports on,
// VLT_FAULT_CONTROL_FD the one it reads the parent's word from. The counting
// store layer is an SQLite VFS over the default one that forwards every call
// and counts writes to write-ahead logs.
#include "support/fault_points.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace vlt::test {

namespace {

struct FaultChannel {
  std::vector<std::string> stops;
  int reportFd = -1;
  int controlFd = -1;
};

int descriptor(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : -1;
}

const FaultChannel& channel() {
  static const FaultChannel read = [] {
    FaultChannel found;
    found.reportFd = descriptor("VLT_FAULT_REPORT_FD");
    found.controlFd = descriptor("VLT_FAULT_CONTROL_FD");
    if (const char* stops = std::getenv("VLT_FAULT_STOPS")) {
      std::string_view rest = stops;
      while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (comma != 0) found.stops.emplace_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
    }
    return found;
  }();
  return read;
}

// A parent that has gone away has nobody to tell: the line is dropped, and a
// stop that waits for its word then reads the end of the pipe and goes on.
void sendLine(const std::string& line) {
  const FaultChannel& parent = channel();
  if (parent.reportFd < 0) return;
  std::size_t sent = 0;
  while (sent < line.size()) {
    const ssize_t wrote = ::write(parent.reportFd, line.data() + sent, line.size() - sent);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    sent += static_cast<std::size_t>(wrote);
  }
}

// ---- the counting store layer ---------------------------------------------

std::atomic<bool> counting{false};
std::atomic<int> walWrites{0};      // of the commit being watched
std::atomic<int> programWrites{0};  // since the program started

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs watchVfs;

struct WatchedFile {
  sqlite3_file base;
  sqlite3_file* real;  // the default VFS's file, allocated right behind this one
  bool wal;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real; }

int watchClose(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int watchRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}
int watchWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  const int rc = realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
  if (rc != SQLITE_OK || !reinterpret_cast<WatchedFile*>(f)->wal) return rc;
  stopPoint(fmt::format("write:{}", ++programWrites));
  if (counting) stopPoint(fmt::format("commit:{}", ++walWrites));
  return rc;
}
int watchTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int watchSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int watchFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int watchLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int watchUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int watchCheckReservedLock(sqlite3_file* f, int* out) {
  return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int watchFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int watchSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int watchDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int watchShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int watchShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void watchShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int watchShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int watchFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return realOf(f)->pMethods->xFetch(realOf(f), offset, amount, out);
}
int watchUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return realOf(f)->pMethods->xUnfetch(realOf(f), offset, page);
}

const sqlite3_io_methods watchMethods = {
    3,
    watchClose,
    watchRead,
    watchWrite,
    watchTruncate,
    watchSync,
    watchFileSize,
    watchLock,
    watchUnlock,
    watchCheckReservedLock,
    watchFileControl,
    watchSectorSize,
    watchDeviceCharacteristics,
    watchShmMap,
    watchShmLock,
    watchShmBarrier,
    watchShmUnmap,
    watchFetch,
    watchUnfetch,
};

int watchOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* watched = reinterpret_cast<WatchedFile*>(file);
  watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
  watched->wal = (flags & SQLITE_OPEN_WAL) != 0;
  const int rc = realVfs->xOpen(realVfs, name, watched->real, flags, outFlags);
  // SQLite calls xClose only on a file whose methods are set.
  watched->base.pMethods = watched->real->pMethods ? &watchMethods : nullptr;
  return rc;
}

}  // namespace

void watchStoreWrites() {
  if (realVfs) return;
  realVfs = sqlite3_vfs_find(nullptr);
  if (!realVfs) throw std::runtime_error("no default SQLite VFS");
  watchVfs = *realVfs;
  watchVfs.zName = "vlt-fault-watch";
  watchVfs.pNext = nullptr;
  watchVfs.szOsFile = static_cast<int>(sizeof(WatchedFile)) + realVfs->szOsFile;
  watchVfs.xOpen = watchOpen;
  if (sqlite3_vfs_register(&watchVfs, 1) != SQLITE_OK) throw std::runtime_error("cannot register the watching VFS");
}

void stopPoint(std::string_view name) {
  const FaultChannel& parent = channel();
  bool wanted = false;
  for (const std::string& stop : parent.stops) wanted = wanted || stop == name;
  if (!wanted) return;
  sendLine(fmt::format("stop {}\n", name));
  // The parent kills us here, or writes one byte to let us go on.
  char word = 0;
  while (::read(parent.controlFd, &word, 1) < 0 && errno == EINTR) {
  }
}

void note(std::string_view text) { sendLine(fmt::format("note {}\n", text)); }

void noteStoreWrites() { note(fmt::format("store-writes {}", programWrites.load())); }

CommitWrites::CommitWrites() {
  if (!realVfs) throw std::logic_error("CommitWrites without watchStoreWrites()");
  walWrites = 0;
  counting = true;
}

CommitWrites::~CommitWrites() {
  counting = false;
  note(fmt::format("commit-writes {}", walWrites.load()));
}

}  // namespace vlt::test

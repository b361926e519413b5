#include "platform/data/read_snapshot.h"

#include <chrono>
#include <string>
#include <utility>

#include "platform/data/backend.h"

namespace vlt::data {

SharedRead::SharedRead(Company company, SessionId session, std::unique_ptr<Connection> connection)
    : company_(std::move(company)), session_(session), connection_(std::move(connection)) {}
SharedRead::SharedRead(SharedRead&&) noexcept = default;
SharedRead& SharedRead::operator=(SharedRead&&) noexcept = default;
SharedRead::~SharedRead() = default;

namespace {

constexpr int kSharerCacheKib = 2048;

}  // namespace

ReadSnapshot::ReadSnapshot() : ReadSnapshot(0) {}

ReadSnapshot::ReadSnapshot(unsigned sharers) : ReadSnapshot(sharers, std::chrono::milliseconds{0}) {}

// A store that cannot be opened holds nothing: the reads then fail on their
// own and say why.
ReadSnapshot::ReadSnapshot(unsigned sharers, std::chrono::milliseconds writerWait) {
  Status status;
  Connection* connection = detail::connection(status);
  if (!connection) return;
  const bool outermost = !connection->readsHeld() && !connection->inTransaction();
  connection->holdReads();
  held_ = true;
  generation_ = detail::bindingGeneration();
  if (outermost && sharers > 0) openSharers(*connection, sharers, writerWait);
}

// Sharers are a help, never a need: whatever keeps them from opening (a
// writer at work, a store that cannot be opened once more) leaves the
// snapshot with fewer or none, and its thread reads alone.
void ReadSnapshot::openSharers(Connection& connection, unsigned sharers, std::chrono::milliseconds writerWait) {
  const Company company = *threadCompany();
  const std::string store = company.storePath().string();
  // Opened before the moment of the lock, for opening reads the store's
  // settings.
  // A helper reads a part of what the snapshot's thread reads, and the
  // pages it keeps in memory count towards the process's as much as that
  // thread's do: it keeps fewer.
  std::vector<std::unique_ptr<Connection>> opened;
  for (unsigned i = 0; i < sharers; ++i) {
    std::unique_ptr<Connection> one;
    if (!openConnection(store, one).ok() || !one->limitCache(kSharerCacheKib).ok()) break;
    opened.push_back(std::move(one));
  }
  if (opened.empty()) return;
  std::unique_ptr<Connection> writeLock;
  if (!openConnection(store, writeLock).ok() || !writeLock->begin(writerWait).ok()) return;
  // While the lock is held nobody commits, so every read begun now reads
  // the one latest state. The lock's own transaction wrote nothing.
  if (connection.startSharedRead().ok()) {
    for (std::unique_ptr<Connection>& one : opened) {
      one->holdReads();
      if (!one->startSharedRead().ok()) break;
      sharers_.emplace_back(company, threadSession(), std::move(one));
    }
  }
  (void)writeLock->rollback();  // closing the connection ends it as well
}

ReadSnapshot::~ReadSnapshot() {
  if (!held_ || !threadCompany() || detail::bindingGeneration() != generation_) return;
  Status status;
  if (Connection* connection = detail::connection(status)) connection->releaseReads();
}

void bindSharedRead(SharedRead read, SessionId session) {
  detail::bindThread(read.company_, session, std::move(read.connection_));
}

SharedReadThread::SharedReadThread(SharedRead read) {
  detail::bindThread(read.company_, read.session_, std::move(read.connection_));
}

SharedReadThread::~SharedReadThread() { unbindThread(); }

}  // namespace vlt::data

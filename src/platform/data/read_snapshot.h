// One state of the company for a run of reads.
//
// While a ReadSnapshot lives, the calling thread's reads (fetches, walks,
// views, counts) all see the company's tables as they stood at the first of
// them, however other connections change the tables meanwhile: a figure
// computed from several tables never mixes two states. The reads also cost
// less, for the store begins and ends one read for all of them instead of
// one for each statement.
//
// A write of the thread (a transaction, or a single write outside one) ends
// the shared read first, so the write works on the latest state; the reads
// after it share a new one. Snapshots nest: the outermost one ends the
// shared read. Other connections are never held up: they go on reading and
// writing, and see nothing of the snapshot. A snapshot belongs to the
// thread's binding: rebinding the thread ends it with the old connection.
//
// Helper threads can read the same state: an outermost snapshot asked for
// sharers opens that many more connections whose reads begin at the very
// moment its own does, while no other connection can commit (it holds the
// store's write lock for that moment, waiting for it only when asked). Each is
// handed to a helper thread as a SharedRead and bound there by a
// SharedReadThread, or to a user session's thread for all its life by
// bindSharedRead: several reports run one after another then read one state.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/data/company.h"

namespace vlt::data {

class Connection;

// A connection that reads the state of another thread's snapshot. Closing
// it (destroying it unbound) ends its read.
class SharedRead {
 public:
  friend void bindSharedRead(SharedRead read, SessionId session);

  SharedRead(Company company, SessionId session, std::unique_ptr<Connection> connection);
  SharedRead(SharedRead&&) noexcept;
  SharedRead& operator=(SharedRead&&) noexcept;
  ~SharedRead();

 private:
  friend class SharedReadThread;
  Company company_;
  SessionId session_;
  std::unique_ptr<Connection> connection_;
};

class ReadSnapshot {
 public:
  ReadSnapshot();
  // As above, and when the thread held no snapshot yet, up to `sharers`
  // connections reading the same state (none while another connection
  // writes, or when the store cannot be opened again).
  explicit ReadSnapshot(unsigned sharers);
  // As above, waiting up to `writerWait` for a writer at work to finish,
  // for a caller that cannot do without its sharers.
  ReadSnapshot(unsigned sharers, std::chrono::milliseconds writerWait);
  ~ReadSnapshot();
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;

  // The connections opened for helper threads; taken once.
  std::vector<SharedRead> takeSharers() { return std::move(sharers_); }

 private:
  void openSharers(Connection& connection, unsigned sharers, std::chrono::milliseconds writerWait);

  bool held_ = false;
  std::uint64_t generation_ = 0;
  std::vector<SharedRead> sharers_;
};

// For the length of a scope: binds a helper thread, bound to no company,
// to a shared read's company, session and connection, so that its reads see
// that snapshot's state. It reads only: a write would end the shared read.
// Leaving the scope unbinds the thread and closes the connection; the
// session's holds belong to the thread that made the snapshot.
// Rebinds the calling thread, bound to the read's company, to the read's
// connection under `session`, the user session whose holds the thread
// takes. Its reads see the snapshot's state until the thread writes (which
// ends the shared read, as in any snapshot) or is bound elsewhere. A
// snapshot the thread makes meanwhile nests in that state and opens no
// sharers: its helpers read nothing later than the thread does.
void bindSharedRead(SharedRead read, SessionId session);

class SharedReadThread {
 public:
  explicit SharedReadThread(SharedRead read);
  ~SharedReadThread();
  SharedReadThread(const SharedReadThread&) = delete;
  SharedReadThread& operator=(const SharedReadThread&) = delete;
};

}  // namespace vlt::data

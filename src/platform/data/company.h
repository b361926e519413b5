// A company is one data folder; its tables live in one store in that folder
// (company.db). A thread works on one company at a time: binding the thread
// names the company and the user session the thread acts for, and the thread
// gets its own connection to the store on first use (one connection per
// thread, its prepared statements kept for the thread's life). Binding
// another company closes the old connection; every file manager of the
// thread then counts as closed. The thread's file boundary
// (platform/runtime/file_boundary.h) follows its company.
//
// The session id owns the thread's record holds. A user session ends with
// releaseHolds(), which frees every hold it still has; holds of a process
// that no longer exists are recovered by the next user who wants the record.
//
// Writes made outside a transaction wait at most the thread's write time-out
// (5 seconds unless set) for other writers, then fail with 32.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/schema.h"

namespace vlt::data {

class Connection;
struct Status;

using SessionId = std::uint64_t;

// A session id no other binding of this process has used.
SessionId newSessionId();

class Company {
 public:
  explicit Company(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path storePath() const { return folder_ / "company.db"; }

  // Makes the company: creates its store where the folder has none, each
  // table that is missing, any index a table lacks and the record holds'
  // table; tables that exist keep their rows. Nothing else creates a table:
  // a table missing from an existing company is damage, never made again
  // empty. Returns 0 or the error code (also set as the thread's last
  // error, with the table's label).
  [[nodiscard]] int createTables(const std::vector<const TableDef*>& tables) const;

 private:
  std::filesystem::path folder_;
};

// Binds the calling thread to a company for the given user session.
void bindThread(const Company& company, SessionId session = newSessionId());
void unbindThread();
// The thread's company, or nullptr.
const Company* threadCompany();
SessionId threadSession();

// For the length of a scope: binds the thread, and on leaving releases the
// session's holds and restores the thread's previous binding.
class ThreadCompany {
 public:
  explicit ThreadCompany(const Company& company, SessionId session = newSessionId());
  ~ThreadCompany();
  ThreadCompany(const ThreadCompany&) = delete;
  ThreadCompany& operator=(const ThreadCompany&) = delete;

  SessionId session() const { return session_; }

 private:
  Company company_;
  SessionId session_;
  std::optional<Company> previous_;
  SessionId previousSession_ = 0;
};

std::chrono::milliseconds writeTimeout();
void setWriteTimeout(std::chrono::milliseconds timeout);

// The bound of the page cache of the thread's connection, in KiB, for the
// connections the thread opens from now on and the one it has; 0 (the
// default) leaves the store's own bound. A server's many sessions each hold
// a connection for hours: theirs is kept small, a batch run's large.
// Returns 0 or the error code (also set as the thread's last error).
int cacheLimitKib();
[[nodiscard]] int setCacheLimitKib(int kib);

// Frees every hold of the given session of this process in the company.
[[nodiscard]] int releaseHolds(const Company& company, SessionId session);

// Why a table or the store could not be opened, read or written, as the
// thread's last error tells it.
enum class StoreFault {
  None,      // the last error is not one of the store's
  Missing,   // the table (or the store) is not there
  Damaged,   // the store's pages, a table's layout or its keys are not as declared
  ReadOnly,  // the folder or the filesystem it is on is read-only
  Refused,   // the system refused the program access (permission)
  Full,      // the disk (or the user's quota) is full
};
StoreFault lastStoreFault();

// Checks that each table is in the company's store, readable, and of its
// declared layout (a field the declaration has and the store lacks is
// added later, on opening). Returns 0, or the first failing code, also set
// as the thread's last error naming the table; nothing is written.
[[nodiscard]] int checkTables(const Company& company, const std::vector<const TableDef*>& tables);

// Checks the structure of the company's store (every page, index and row in
// its place), as after a crash or a copy from elsewhere. Returns 0 with
// `problems` empty for a sound store, 0 with the store's findings in
// `problems` for a damaged one, or the error code that kept the check from
// running (also set as the thread's last error).
[[nodiscard]] int checkStore(const Company& company, std::vector<std::string>& problems);

namespace detail {
// The thread's connection, opened on first use; nullptr (with `status`
// telling why) when the store cannot be opened. Throws std::logic_error when
// the thread is bound to no company: that is a programming error.
Connection* connection(Status& status);
// Changes each time the thread's binding changes, so a file manager can tell
// that its open state belongs to an older connection.
std::uint64_t bindingGeneration();
// Binds the thread as bindThread does, with a connection already open.
void bindThread(const Company& company, SessionId session, std::unique_ptr<Connection> connection);
// Sets code as the thread's last error, naming the file (or table, or
// nothing); for 90 the engine's own code and text in status. Returns code.
int report(int code, const Status& status, std::string_view name);
}  // namespace detail

}  // namespace vlt::data

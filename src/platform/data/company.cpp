/*
 * Keeps, for each thread, the company and session it works for and its one store connection, and
 * runs whole-store jobs such as creating tables, checking them and releasing holds. Binding only
 * records the company and drops the old connection; the next call that needs the store opens one
 * and applies the thread's wait and cache settings. The jobs run through onConnection and pass
 * their Status to report, which makes it the thread's last error. The binding is thread-local and
 * needs no lock; only the two counters are shared between threads.
 */
#include "platform/data/company.h"

#include <unistd.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/data/backend.h"
#include "platform/runtime/error.h"
#include "platform/runtime/file_boundary.h"

namespace vlt::data {

namespace {

constexpr std::chrono::milliseconds kDefaultWriteTimeout{5000};

std::atomic<SessionId> lastSession{0};
// Counted across the process, so no two bindings share a number, even on different threads; 0
// belongs to a thread that was never bound.
std::atomic<std::uint64_t> lastGeneration{0};

struct ThreadBinding {
  std::optional<Company> company;
  SessionId session = 0;
  std::unique_ptr<Connection> connection;
  std::uint64_t generation = 0;
  std::chrono::milliseconds writeTimeout = kDefaultWriteTimeout;
  int cacheKib = 0;  // 0: the store's own bound
};

thread_local ThreadBinding binding;

// A connection just opened for the thread takes the thread's settings.
Status setUpForThread(Connection& connection) {
  connection.setWait(binding.writeTimeout);
  return binding.cacheKib > 0 ? connection.limitCache(binding.cacheKib) : Status{};
}

// Runs work on the thread's connection when the thread is bound to that
// company, else on a connection of its own for the length of the call.
// `create` makes the store where the folder has none (only the making of a
// company asks for that).
template <class Work>
Status onConnection(const Company& company, Work work, bool create = false) {
  // Folders compare as written, not as resolved: /data/a and /data/./a differ, and the second
  // would get a connection of its own.
  if (binding.company && binding.company->folder() == company.folder()) {
    Status status;
    if (create && !binding.connection) {
      status = openConnection(company.storePath().string(), binding.connection, true);
      if (status.ok()) status = setUpForThread(*binding.connection);
      // A connection that failed its setup is dropped, so a later call opens afresh instead of
      // using one without the thread's settings.
      if (!status.ok()) binding.connection.reset();
    }
    Connection* connection = status.ok() ? detail::connection(status) : nullptr;
    return connection ? work(*connection) : status;
  }
  std::unique_ptr<Connection> connection;
  if (Status status = openConnection(company.storePath().string(), connection, create); !status.ok()) return status;
  return work(*connection);
}

}  // namespace

// The increment comes first, so ids start at 1 and 0 stays the session of an unbound thread.
SessionId newSessionId() { return ++lastSession; }

Company::Company(std::filesystem::path folder) : folder_(std::move(folder)) {}

int Company::createTables(const std::vector<const TableDef*>& tables) const {
  std::string failed;
  Status status = onConnection(*this, [&](Connection& connection) -> Status {
    for (const TableDef* table : tables) {
      if (Status created = connection.create(*table); !created.ok()) {
        failed = table->label;
        return created;
      }
    }
    return connection.createHoldTable();
  }, true);
  // The name is empty when the store could not be opened or the hold table failed, since neither
  // concerns a declared table.
  return detail::report(status.code, status, failed);
}

void bindThread(const Company& company, SessionId session) {
  binding.connection.reset();
  // The write time-out and cache limit are not reset here; they belong to the thread and carry
  // over to the next company.
  binding.company = company;
  binding.session = session;
  binding.generation = ++lastGeneration;
  // The file names the thread takes are taken in its company's folder.
  setFileBoundary({.company = company.folder(), .confined = fileBoundary().confined});
}

void unbindThread() {
  binding.connection.reset();
  binding.company.reset();
  binding.session = 0;
  binding.generation = ++lastGeneration;
  setFileBoundary({.company = {}, .confined = fileBoundary().confined});
}

const Company* threadCompany() { return binding.company ? &*binding.company : nullptr; }
SessionId threadSession() { return binding.session; }

ThreadCompany::ThreadCompany(const Company& company, SessionId session)
    : company_(company), session_(session), previous_(binding.company), previousSession_(binding.session) {
  bindThread(company, session);
}

ThreadCompany::~ThreadCompany() {
  // Holds must not outlive the session that took them, even when the
  // scope is left by an exception; a failure here has nobody to report to.
  (void)releaseHolds(company_, session_);
  // Restoring is a new binding with a new generation: the earlier connection is not brought back
  // but opened again on first use.
  if (previous_)
    bindThread(*previous_, previousSession_);
  else
    unbindThread();
}

std::chrono::milliseconds writeTimeout() { return binding.writeTimeout; }
void setWriteTimeout(std::chrono::milliseconds timeout) {
  binding.writeTimeout = timeout;
  if (binding.connection) binding.connection->setWait(timeout);
}

int cacheLimitKib() { return binding.cacheKib; }
int setCacheLimitKib(int kib) {
  binding.cacheKib = kib;
  // With 0 or less an open connection keeps the bound it has; only connections opened later go
  // without a limit.
  if (!binding.connection || kib <= 0) return 0;
  const Status status = binding.connection->limitCache(kib);
  return status.ok() ? 0 : detail::report(status.code, status, {});
}

int releaseHolds(const Company& company, SessionId session) {
  Status status = onConnection(company, [&](Connection& connection) {
    // Session ids are unique only within one process, so the process id is part of the owner.
    return connection.dropHolds(Connection::HoldOwner{session, static_cast<std::int64_t>(::getpid())});
  });
  return detail::report(status.code, status, {});
}

// Reads only the thread's last error, so call it before another operation replaces that.
StoreFault lastStoreFault() {
  const vlt::ErrorState& last = vlt::lastError();
  switch (last.code) {
    case vlt::err::FileNotFound: return StoreFault::Missing;
    case vlt::err::AccessDenied: return StoreFault::Refused;
    case vlt::err::RebuildKeys:
    case vlt::err::InvalidRecordDeclaration: return StoreFault::Damaged;
    case vlt::err::FileSystem: return driverFault(last.fileErrorCode, last.systemError);
    default: return StoreFault::None;
  }
}

int checkTables(const Company& company, const std::vector<const TableDef*>& tables) {
  std::string failed;
  Status status = onConnection(company, [&](Connection& connection) -> Status {
    for (const TableDef* table : tables) {
      // Set before the inspection, so either kind of failure below names this table.
      failed = table->label;
      TableCheck check;
      if (Status inspected = connection.inspect(*table, check); !inspected.ok()) return inspected;
      if (check.code == 2 || check.code == 47) return Status{check.code};
    }
    failed.clear();
    return {};
  });
  return detail::report(status.code, status, failed);
}

int checkStore(const Company& company, std::vector<std::string>& problems) {
  problems.clear();
  Status status = onConnection(company, [&](Connection& connection) { return connection.checkIntegrity(problems); });
  return detail::report(status.code, status, {});
}

namespace detail {

Connection* connection(Status& status) {
  if (!binding.company) throw std::logic_error("this thread is bound to no company");
  if (!binding.connection) {
    status = openConnection(binding.company->storePath().string(), binding.connection);
    if (status.ok()) status = setUpForThread(*binding.connection);
    if (!status.ok()) {
      binding.connection.reset();
      return nullptr;
    }
  }
  // Clears any earlier failure the caller's status held. The returned pointer stays owned by the
  // binding and is invalid once the thread is bound again or unbound.
  status = {};
  return binding.connection.get();
}

std::uint64_t bindingGeneration() { return binding.generation; }

void bindThread(const Company& company, SessionId session, std::unique_ptr<Connection> connection) {
  // Must come before the connection is stored, because binding resets it. The connection passed in
  // must not be null.
  vlt::data::bindThread(company, session);
  binding.connection = std::move(connection);
  binding.connection->setWait(binding.writeTimeout);
  // A shared reader keeps the bound it was opened with.
}

int report(int code, const Status& status, std::string_view name) {
  if (code == 90)
    vlt::setFileError(status.driverCode, status.driverText, name, status.systemError);
  else
    vlt::setError(code, name);
  return code;
}

}  // namespace detail

}  // namespace vlt::data

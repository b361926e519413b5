/*
 * Ties one transaction on the calling thread's connection to a guard object. active_ tells whether
 * this guard opened it: begin() sets it only on success, and commit(), rollback() and the
 * destructor touch the connection only while it is set. The connection is looked up afresh each
 * time, and begin(), commit() and rollback() report through finish().
 */
#include "platform/data/transaction.h"

#include "platform/data/backend.h"
#include "platform/data/company.h"
#include "platform/data/cursor.h"
#include "platform/data/file.h"

namespace vlt::data {

Transaction::Transaction(std::chrono::milliseconds timeout, std::initializer_list<const FileBase*> files)
    : timeout_(timeout) {
  if (files.size() > 0) name_ = (*files.begin())->name();
}

Transaction::~Transaction() {
  // A thread that lost its company has already lost the connection, and the
  // transaction with it.
  if (!active_ || !threadCompany()) return;
  Status status;
  if (Connection* connection = detail::connection(status)) (void)connection->rollback();
  Cursor::noteWrite(nullptr);
}

int Transaction::finish(int code, const Status& status) { return detail::report(code, status, name_); }

int Transaction::begin() {
  Status status;
  Connection* connection = detail::connection(status);
  if (!connection) return finish(status.code, status);
  // The connection is asked too, since another guard on this thread may hold the transaction while
  // active_ here is false.
  if (active_ || connection->inTransaction()) return finish(56, {});
  status = connection->begin(timeout_);
  if (status.ok()) active_ = true;
  return finish(status.code, status);
}

int Transaction::commit() {
  if (!active_) return finish(0, {});
  // Cleared before the attempt, so the destructor does not roll back again after a failed commit.
  active_ = false;
  Status status;
  Connection* connection = detail::connection(status);
  if (connection) status = connection->commit();
  if (!status.ok()) Cursor::noteWrite(nullptr);  // a failed commit rolled everything back
  return finish(status.code, status);
}

int Transaction::rollback() {
  if (!active_) return finish(0, {});
  active_ = false;
  Status status;
  Connection* connection = detail::connection(status);
  if (connection) status = connection->rollback();
  Cursor::noteWrite(nullptr);
  return finish(status.code, status);
}

}  // namespace vlt::data

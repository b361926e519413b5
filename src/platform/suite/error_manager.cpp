/*
 * Keeps a stack of procedure names for each thread in one map under a single lock, and builds a
 * TableError from the calling thread's last error plus the name on top of its stack.
 */
#include "platform/suite/error_manager.h"

#include "platform/runtime/error.h"

namespace vlt::suite {

void ErrorManager::setProcedureName(std::string name) {
  std::lock_guard guard(lock_);
  names_[std::this_thread::get_id()].push_back(std::move(name));
}

void ErrorManager::clearProcedureName() {
  std::lock_guard guard(lock_);
  const auto found = names_.find(std::this_thread::get_id());
  if (found == names_.end()) return;
  found->second.pop_back();
  if (found->second.empty()) names_.erase(found);  // a finished thread leaves nothing behind
}

std::string ErrorManager::procedureName() const {
  std::lock_guard guard(lock_);
  const auto found = names_.find(std::this_thread::get_id());
  // back() needs a non-empty list, which clearProcedureName() provides for by erasing a drained
  // one.
  return found == names_.end() ? std::string() : found->second.back();
}

TableError ErrorManager::lastTableError() const {
  const ErrorState& last = lastError();
  return TableError{last.code, last.text, last.fileErrorCode, last.fileError, last.fileName, procedureName()};
}

}  // namespace vlt::suite

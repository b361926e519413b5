/*
 * Keeps the noted calls in one list behind one mutex; noting, reading and clearing each hold it,
 * and a reader gets its own copy.
 */
#include "platform/kits/kit_calls.h"

#include <mutex>

namespace vlt::kits {

namespace {
std::mutex kitCallsLock;
// Built on first use, and only called with kitCallsLock held.
std::vector<std::string>& record() {
  static std::vector<std::string> calls;
  return calls;
}
}  // namespace

void noteKitCall(std::string call) {
  std::lock_guard guard(kitCallsLock);
  record().push_back(std::move(call));
}

std::vector<std::string> kitCalls() {
  std::lock_guard guard(kitCallsLock);
  return record();
}

void clearKitCalls() {
  std::lock_guard guard(kitCallsLock);
  record().clear();
}

}  // namespace vlt::kits

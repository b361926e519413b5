/*
 * Keeps one process-wide warning handler behind a mutex and passes each raised warning to it,
 * returning the handler's answer.
 */
#include "platform/ui/warnings.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace vlt::ui {

namespace {
std::mutex handlerLock;
WarningHandler& handler() {
  static WarningHandler installed;
  return installed;
}
}  // namespace

void setWarningHandler(WarningHandler next) {
  std::lock_guard lock(handlerLock);
  handler() = std::move(next);
}

int raiseWarning(int number, std::string_view text1, std::string_view text2) {
  // The handler is copied and called outside the lock, so it may itself raise a warning without
  // deadlocking.
  WarningHandler current;
  {
    std::lock_guard lock(handlerLock);
    current = handler();
  }
  if (!current) throw std::logic_error("standard warning " + std::to_string(number) + " raised before any handler was installed");
  return current(number, text1, text2);
}

}  // namespace vlt::ui

// Test helpers over the window driver.
//
// must() passes a driver result through and fails the running test with the
// driver's message when the action failed (by throwing, so the test stops
// there instead of driving a window that is not there).
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/result.h"
#include "platform/ui/snapshot.h"

namespace vlt::testing {

class DriverFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void must(const Result<void>& done);

template <class T>
T must(Result<T> done) {
  if (!done) throw DriverFailure("driver: " + done.error().message);
  return std::move(done).value();
}

// The texts of one column (1-based) of a list, top to bottom.
std::vector<std::string> columnTexts(const ui::ControlSnapshot& list, std::size_t column);

}  // namespace vlt::testing

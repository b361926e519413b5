/*
 * Passes trace lines to the installed sink or to standard error, with one mutex guarding both the
 * sink and its use.
 */
#include "platform/kits/net_trace.h"

#include <cstdio>
#include <mutex>

#include <fmt/format.h>

#include "platform/kits/kit_calls.h"

namespace vlt::kits {

namespace {
std::mutex traceLock;
TraceSink& installed() {
  static TraceSink sink;
  return sink;
}
}  // namespace

void setTraceSink(TraceSink sink) {
  std::lock_guard guard(traceLock);
  installed() = std::move(sink);
}

void netDebugTrace(std::string_view line) {
  // Held while the sink runs, so a sink must not trace or install another sink itself.
  std::lock_guard guard(traceLock);
  if (installed()) installed()(line);
  else fmt::print(stderr, "{}\n", line);
}

void NetCloseCallBackWindow() { noteKitCall("Net.CloseCallBackWindow"); }

}  // namespace vlt::kits

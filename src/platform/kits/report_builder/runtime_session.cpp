/*
 * Holds the session's designer slot as one atomic number, 0 when free, and builds report file
 * paths. claimDesigner and releaseDesigner must be paired.
 */
#include "platform/kits/report_builder/runtime_session.h"

#include <functional>
#include <thread>

#include "platform/runtime/text.h"
#include "platform/ui/session.h"

namespace vlt::report_builder {

namespace {

// A thread's number for the slot: never 0, which means "no designer".
std::uint64_t threadNumber() {
  const std::uint64_t hashed = std::hash<std::thread::id>{}(std::this_thread::get_id());
  return hashed == 0 ? 1 : hashed;
}

}  // namespace

bool RuntimeSession::claimDesigner() {
  // Succeeds only from 0, so a second claim by the same thread fails too.
  std::uint64_t none = 0;
  return desktopThread_.compare_exchange_strong(none, threadNumber());
}

// Clears the slot whichever thread calls, so call it only after a successful claim.
void RuntimeSession::releaseDesigner() { desktopThread_.store(0); }

bool RuntimeSession::designerOpen() const { return desktopThread_.load() != 0; }

RuntimeSession& runtimeSession() { return ui::thisSession().state<RuntimeSession>(); }

std::filesystem::path reportFileName(std::string_view searchPath, std::string_view fileName) {
  const std::string name = clip(fileName);
  std::string folder = clip(searchPath);
  if (name.empty()) return {};
  if (folder.empty()) return name;
  // Drops one separator: "forms\" and "a.form" give "forms/a.form".
  if (folder.back() == '\\' || folder.back() == '/') folder.pop_back();
  return folder + "/" + name;
}

}  // namespace vlt::report_builder

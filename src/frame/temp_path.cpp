#include "frame/temp_path.h"

#include <optional>

#include "platform/report/page_file.h"
#include "platform/ui/session.h"

namespace vltjc {

namespace {

// Held by the session: the folder goes when the session's state does.
struct SessionTempFolder {
  std::optional<vlt::report::RunFolder> folder;
};

}  // namespace

vlt::Result<std::filesystem::path> sessionTempPath() {
  SessionTempFolder& temp = vlt::ui::thisSession().state<SessionTempFolder>();
  if (!temp.folder) {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) return made.error();
    temp.folder.emplace(std::move(made).value());
  }
  return temp.folder->path();
}

}  // namespace vltjc

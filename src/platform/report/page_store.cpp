/*
 * Keeps page records in one table for the process, grouped by parent folder with a running byte
 * total for each, and every access takes the same mutex. Records are handed out as shared pointers
 * to constant strings, so a reader keeps its bytes even if the page is dropped or replaced
 * meanwhile. Paths are compared by their text, so two spellings of one file are two entries.
 */
#include "platform/report/page_store.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace vlt::report::detail {

namespace {

class PageStore {
 public:
  bool hold(const std::filesystem::path& file, std::string record) {
    std::lock_guard lock(mutex_);
    Folder& folder = folders_[file.parent_path().native()];
    auto held = folder.pages.find(file.native());
    const std::size_t before = held == folder.pages.end() ? 0 : held->second->size();
    // The record being replaced is discounted first: with a limit of 100, 90 held and an old
    // record of 30, a new one of 35 makes 95 and fits.
    if (folder.bytes - before + record.size() > limit_) return false;
    // Counted before the move below, after which the size of record can no longer be relied on.
    folder.bytes = folder.bytes - before + record.size();
    auto shared = std::make_shared<const std::string>(std::move(record));
    if (held == folder.pages.end())
      folder.pages.emplace(file.native(), std::move(shared));
    else
      held->second = std::move(shared);
    return true;
  }

  std::shared_ptr<const std::string> find(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto folder = folders_.find(file.parent_path().native());
    if (folder == folders_.end()) return nullptr;
    auto held = folder->second.pages.find(file.native());
    return held == folder->second.pages.end() ? nullptr : held->second;
  }

  void drop(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto folder = folders_.find(file.parent_path().native());
    if (folder == folders_.end()) return;
    auto held = folder->second.pages.find(file.native());
    if (held == folder->second.pages.end()) return;
    folder->second.bytes -= held->second->size();
    folder->second.pages.erase(held);
  }

  void setLimit(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    // Lowering the limit evicts nothing; it is applied when hold() is next called.
    limit_ = bytes;
  }

  void dropFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    // The text must equal what parent_path() gives for the files, so without a trailing slash.
    folders_.erase(folder.native());
  }

 private:
  struct Folder {
    std::size_t bytes = 0;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> pages;
  };
  std::mutex mutex_;
  std::size_t limit_ = kHeldBytesPerRun;
  std::map<std::string, Folder> folders_;
};

PageStore& store() {
  static PageStore made;
  return made;
}

}  // namespace

void setHeldBytesPerRun(std::size_t bytes) { store().setLimit(bytes); }
bool holdPage(const std::filesystem::path& file, std::string record) { return store().hold(file, std::move(record)); }
std::shared_ptr<const std::string> heldPage(const std::filesystem::path& file) { return store().find(file); }
void dropHeldPage(const std::filesystem::path& file) { store().drop(file); }
void dropHeldPages(const std::filesystem::path& folder) { store().dropFolder(folder); }

}  // namespace vlt::report::detail

#include "platform/report/pdf_prefetch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/report/page_record.h"
#include "platform/report/page_store.h"
#include "platform/runtime/in_order.h"

namespace vlt::report::detail {

namespace {

constexpr unsigned kMostThreads = 7;

class Prefetcher {
 public:
  Prefetcher() {
    const unsigned cores = usableCores();
    const unsigned threads = cores > 1 ? std::min(cores - 1, kMostThreads) : 0;
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
  }
  ~Prefetcher() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    workers_.clear();
  }

  bool working() const { return !workers_.empty(); }

  void add(const std::filesystem::path& file) {
    {
      std::lock_guard lock(mutex_);
      pages_[file.native()] = Entry{};
      queue_.push_back(file.native());
    }
    changed_.notify_one();
  }

  std::optional<PageContent> take(const std::filesystem::path& file) {
    std::shared_ptr<const std::string> held = heldPage(file);
    std::lock_guard lock(mutex_);
    auto found = pages_.find(file.native());
    if (found == pages_.end()) return std::nullopt;
    std::optional<PageContent> made;
    if (found->second.content && found->second.record == held) made = std::move(found->second.content);
    // Whatever is still queued or being made for it is not wanted now.
    pages_.erase(found);
    return made;
  }

  void drop(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    const std::string prefix = (folder / "").native();
    for (auto at = pages_.lower_bound(prefix); at != pages_.end() && at->first.starts_with(prefix);)
      at = pages_.erase(at);
  }

 private:
  struct Entry {
    std::shared_ptr<const std::string> record;  // the page it was made from
    std::optional<PageContent> content;
  };

  void work() {
    for (;;) {
      std::string file;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        file = std::move(queue_.front());
        queue_.pop_front();
        if (!pages_.contains(file)) continue;  // taken or dropped meanwhile
      }
      std::shared_ptr<const std::string> record = heldPage(file);
      if (!record) continue;
      Result<Page> page = unpackPage(*record);
      // A page that cannot be made here is made, and its error told, by the PDF.
      if (!page) continue;
      Result<PageContent> content = pageContent(*page);
      if (!content) continue;
      std::lock_guard lock(mutex_);
      auto found = pages_.find(file);
      if (found != pages_.end()) found->second = Entry{std::move(record), std::move(content).value()};
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  std::map<std::string, Entry> pages_;
  bool stop_ = false;
  std::vector<std::jthread> workers_;  // last: stopped before the rest goes
};

// Whether a page was ever made ahead: until then there is nothing to take
// and no thread is started.
std::atomic<bool> started{false};

Prefetcher& prefetcher() {
  static Prefetcher made;
  started = true;
  return made;
}

bool waitsForPageCount(const Page& page) {
  return std::any_of(page.items.begin(), page.items.end(), [](const Item& item) {
    const auto* run = std::get_if<TextRun>(&item);
    return run && run->pending;
  });
}

}  // namespace

void prefetchContent(const std::filesystem::path& file, const Page& page) {
  if (page.number < kPagesDrawnAlone || waitsForPageCount(page)) return;
  Prefetcher& made = prefetcher();
  if (made.working()) made.add(file);
}

std::optional<PageContent> takePrefetched(const std::filesystem::path& file) {
  if (!started) return std::nullopt;
  return prefetcher().take(file);
}

void dropPrefetched(const std::filesystem::path& folder) {
  if (started) prefetcher().drop(folder);
}

}  // namespace vlt::report::detail

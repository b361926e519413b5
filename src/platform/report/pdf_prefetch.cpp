#include "platform/report/pdf_prefetch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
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
    settled_.notify_all();
    workers_.clear();
  }

  bool working() const { return !workers_.empty(); }

  void add(const std::filesystem::path& file) {
    {
      std::lock_guard lock(mutex_);
      const std::uint64_t generation = ++generations_;
      Entry& entry = pages_[file.native()];
      entry = Entry{};
      entry.generation = generation;
      queue_.emplace_back(file.native(), generation);
    }
    changed_.notify_one();
  }

  bool expects(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    return pages_.contains(file.native());
  }

  std::optional<PageContent> take(const std::filesystem::path& file) {
    std::shared_ptr<const std::string> held = heldPage(file);
    std::unique_lock lock(mutex_);
    auto found = pages_.find(file.native());
    if (found == pages_.end()) return std::nullopt;
    // A page being made is waited for; one still queued is left to the
    // caller, which makes it as soon as a thread here would.
    settled_.wait(lock, [&] {
      found = pages_.find(file.native());
      return stop_ || found == pages_.end() || !found->second.making;
    });
    if (found == pages_.end()) return std::nullopt;
    std::optional<PageContent> made;
    if (found->second.content && found->second.record == held) made = std::move(found->second.content);
    pages_.erase(found);
    return made;
  }

  void drop(const std::filesystem::path& folder) {
    {
      std::lock_guard lock(mutex_);
      const std::string prefix = (folder / "").native();
      for (auto at = pages_.lower_bound(prefix); at != pages_.end() && at->first.starts_with(prefix);)
        at = pages_.erase(at);
    }
    settled_.notify_all();
  }

 private:
  struct Entry {
    std::uint64_t generation = 0;               // which keeping of the page it is for
    std::shared_ptr<const std::string> record;  // the page it was made from
    std::optional<PageContent> content;
    bool making = false;  // on a thread now
  };

  void work() {
    for (;;) {
      std::string file;
      std::uint64_t generation = 0;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::tie(file, generation) = std::move(queue_.front());
        queue_.pop_front();
        auto found = pages_.find(file);
        if (found == pages_.end() || found->second.generation != generation) continue;  // taken, dropped or kept again
        found->second.making = true;
      }
      std::shared_ptr<const std::string> record = heldPage(file);
      // A page that cannot be made here is made, and its error told, by the PDF.
      std::optional<PageContent> made;
      if (record)
        if (Result<Page> page = unpackPage(*record))
          if (Result<PageContent> content = pageContent(*page)) made = std::move(content).value();
      {
        std::lock_guard lock(mutex_);
        auto found = pages_.find(file);
        if (found != pages_.end() && found->second.generation == generation) {
          found->second.making = false;
          found->second.record = std::move(record);
          found->second.content = std::move(made);
        }
      }
      settled_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;  // work queued, or stop
  std::condition_variable settled_;  // a page made or given up, or stop
  std::deque<std::pair<std::string, std::uint64_t>> queue_;
  std::map<std::string, Entry> pages_;
  std::uint64_t generations_ = 0;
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

bool prefetches(const std::filesystem::path& file) { return started && prefetcher().expects(file); }

std::optional<PageContent> takePrefetched(const std::filesystem::path& file) {
  if (!started) return std::nullopt;
  return prefetcher().take(file);
}

void dropPrefetched(const std::filesystem::path& folder) {
  if (started) prefetcher().drop(folder);
}

}  // namespace vlt::report::detail

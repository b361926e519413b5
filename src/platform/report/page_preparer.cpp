/*
 * Hands out pages in order through a ring of slots. Each helper claims the next index under the
 * mutex, prepares that page unlocked and stores it at the index modulo window_. next() waits for
 * the slot of page taken_, empties it and advances taken_, which lets helpers claim further.
 * Without helpers, next() prepares the page in the calling thread.
 */
#include "platform/report/page_preparer.h"

#include <algorithm>
#include <exception>
#include <string>

namespace vlt::report::detail {

namespace {

// Pages prepared ahead of the drawing, for each helper: enough that a
// helper seldom waits for the drawing, few enough that prepared pages take
// little memory.
constexpr std::size_t kPagesAheadPerHelper = 4;

}  // namespace

PagePreparer::PagePreparer(std::size_t count, PageAt pageAt, int helpers)
    : count_(count), pageAt_(std::move(pageAt)) {
  if (helpers <= 0 || count < kPagesForHelpers) return;
  window_ = std::min(count, static_cast<std::size_t>(helpers) * kPagesAheadPerHelper);
  slots_.resize(window_);
  helpers_.reserve(static_cast<std::size_t>(helpers));
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { help(); });
}

PagePreparer::~PagePreparer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

Result<PreparedPage> PagePreparer::prepare(std::size_t index) const {
  Result<Page> page = pageAt_(index);
  if (!page) return page.error();
  return preparePage(std::move(page).value());
}

void PagePreparer::help() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // The window keeps slots from colliding. With a window of 8 and taken_ at 3, indexes up to 10
    // may be claimed; index 11 would land in slot 3, where page 3 has yet to be collected.
    changed_.wait(lock, [&] { return stopping_ || claimed_ >= count_ || claimed_ < taken_ + window_; });
    if (stopping_ || claimed_ >= count_) return;
    const std::size_t index = claimed_++;
    lock.unlock();
    std::optional<Result<PreparedPage>> prepared;
    try {
      prepared.emplace(prepare(index));
    } catch (const std::exception& error) {
      // The drawing thread reports it when it reaches the page.
      prepared.emplace(fail("page " + std::to_string(index + 1) + " cannot be prepared: " + error.what()));
    }
    lock.lock();
    slots_[index % window_] = std::move(prepared);
    changed_.notify_all();
  }
}

Result<PreparedPage> PagePreparer::next() {
  // Read without the lock because only next() changes taken_, and one thread calls it. The
  // increment further down needs the lock, since helpers read taken_ in their wait.
  const std::size_t index = taken_;
  if (helpers_.empty()) {
    ++taken_;
    return prepare(index);
  }
  std::unique_lock lock(mutex_);
  std::optional<Result<PreparedPage>>& slot = slots_[index % window_];
  changed_.wait(lock, [&] { return slot.has_value(); });
  Result<PreparedPage> prepared = std::move(*slot);
  slot.reset();
  ++taken_;
  lock.unlock();
  changed_.notify_all();
  return prepared;
}

}  // namespace vlt::report::detail

// The pages of a document prepared for drawing (draw.h), by helper threads
// running ahead of the one thread that draws them.
//
// cairo draws a document on one surface, from one thread, page after page;
// reading each page back and shaping and placing its texts needs only the
// page and the fonts, so helpers do that for the pages coming next while the
// drawing thread draws. Pages are handed out in order, each prepared from
// its own page alone, so the document is the same whatever the number of
// helpers. With none, each page is prepared when it is taken.
//
// Only the report engine's own sources include this header.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/report/draw.h"
#include "platform/report/page.h"
#include "platform/runtime/result.h"

namespace vlt::report::detail {

// Called from any of the helpers, so it must be safe to call from several
// threads at once.
using PageAt = std::function<Result<Page>(std::size_t index)>;

class PagePreparer {
 public:
  // Documents shorter than this are drawn without helpers: starting them
  // would cost more than they save.
  static constexpr std::size_t kPagesForHelpers = 8;

  PagePreparer(std::size_t count, PageAt pageAt, int helpers);
  ~PagePreparer();  // helpers still at work finish their page and stop
  PagePreparer(const PagePreparer&) = delete;
  PagePreparer& operator=(const PagePreparer&) = delete;

  // The next page, in order, or why it cannot be drawn.
  Result<PreparedPage> next();

 private:
  void help();
  Result<PreparedPage> prepare(std::size_t index) const;

  std::size_t count_;
  PageAt pageAt_;
  std::size_t taken_ = 0;  // pages handed out by next()

  // With helpers: pages being prepared or waiting, at most window_ ahead of
  // the drawing, each in the slot of its index modulo the window.
  std::size_t window_ = 0;
  std::vector<std::optional<Result<PreparedPage>>> slots_;
  std::size_t claimed_ = 0;  // the next page a helper takes up
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> helpers_;
};

}  // namespace vlt::report::detail

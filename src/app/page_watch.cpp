/*
 * Gathers problems with the pages of each PDF a command writes and turns them into an exit status.
 * The constructor registers a callback with the PDF writer, which passes page files to watch();
 * that checks them, draws them or both, and adds each problem to one list. finish() prints the
 * list, so it belongs after the command. The mutex guards the list and the PDF count.
 */
#include "app/page_watch.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/exit_status.h"
#include "platform/report/layout_check.h"
#include "platform/report/page_file.h"
#include "platform/report/png_writer.h"

namespace vltjc::app {

namespace report = vlt::report;

namespace {

// Pages are drawn larger than on screen, so small letters can be read.
constexpr int kImageZoom = 150;

}  // namespace

PageWatch::PageWatch(std::string command, bool checkLayout, std::optional<std::filesystem::path> images)
    : command_(std::move(command)), checkLayout_(checkLayout), images_(std::move(images)) {
  report::observePdfPages([this](std::span<const std::filesystem::path> pageFiles, const std::filesystem::path& file,
                                 const report::DocumentInfo& info) { watch(pageFiles, file, info); });
}

// The registered callback holds this object's address, so an empty one replaces it before the
// members go.
PageWatch::~PageWatch() { report::observePdfPages({}); }

void PageWatch::watch(std::span<const std::filesystem::path> pageFiles, const std::filesystem::path& file,
                      const report::DocumentInfo& info) {
  std::lock_guard lock(mutex_);
  // Counted even when no images are drawn; the number keeps images of two PDFs with the same name
  // apart.
  int pdf = ++pdfs_;
  if (checkLayout_) {
    // A command may write several PDFs (a universal package): the file and
    // the title say which one.
    std::string name = command_ + " (" + file.filename().string();
    if (!info.title.empty()) name += ", " + info.title;
    name += ")";
    vlt::Result<std::vector<report::LayoutFinding>> found = report::checkLayout(pageFiles, name);
    if (!found)
      findings_.push_back(found.error().message);
    else
      for (const report::LayoutFinding& finding : *found) findings_.push_back(report::describe(finding));
  }
  if (!images_) return;
  for (const std::filesystem::path& pageFile : pageFiles) {
    vlt::Result<report::Page> page = report::readPageFile(pageFile);
    if (!page) {
      // An unreadable page becomes a finding and the remaining pages are still drawn.
      findings_.push_back(page.error().message);
      continue;
    }
    std::filesystem::path image =
        *images_ / fmt::format("{}-{}-page{}.png", file.stem().string(), pdf, page->number);
    if (vlt::Result<void> drawn = report::writePng(*page, kImageZoom, image); !drawn)
      findings_.push_back(drawn.error().message);
  }
}

int PageWatch::finish(int status) {
  std::lock_guard lock(mutex_);
  for (const std::string& finding : findings_) fmt::print(stderr, "layout: {}\n", finding);
  // Only success is replaced: a command that ended with 5 keeps 5, though its findings are
  // printed.
  if (status == kExitDone && !findings_.empty()) return kExitLayout;
  return status;
}

}  // namespace vltjc::app

// The host's watch over the pages of the PDFs a command writes:
//   vltjc [--check-layout] [--page-images DIR] report|document|form ...
// The command runs as it would; each PDF it writes is first read from its
// page files:
//   --check-layout     every page is checked (layout_check.h); each finding
//                      is told on the standard error, one a line, and a
//                      command that found any ends with status 4, so a
//                      script (and the demo's test) sees it;
//   --page-images DIR  every page is also drawn as a PNG image into DIR (an
//                      existing folder), named after the PDF, its place
//                      among the command's PDFs and the page number
//                      ("report-2-page3.png"), as the previewer draws it.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/report/pdf_writer.h"

namespace vltjc::app {

class PageWatch {
 public:
  // Watches every PDF written from now on, until the watch ends; findings
  // name their report by `command` (such as "report 12") and the PDF.
  PageWatch(std::string command, bool checkLayout, std::optional<std::filesystem::path> images);
  ~PageWatch();
  PageWatch(const PageWatch&) = delete;
  PageWatch& operator=(const PageWatch&) = delete;

  // The command's status once the findings are told: 4 when the command
  // succeeded but a page failed the check or an image could not be made,
  // else the command's own.
  int finish(int status);

 private:
  void watch(std::span<const std::filesystem::path> pageFiles, const std::filesystem::path& file,
             const vlt::report::DocumentInfo& info);

  std::string command_;
  bool checkLayout_;
  std::optional<std::filesystem::path> images_;
  std::mutex mutex_;
  int pdfs_ = 0;
  std::vector<std::string> findings_;
};

}  // namespace vltjc::app

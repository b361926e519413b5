// Every saved report of the demo company prints the same pages whether its
// run holds its pages in memory or writes each one to its page file: the
// pages the PDF is drawn from are compared record for record.
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/demo/demo_company.h"
#include "frame/frame.h"
#include "platform/report/page_file.h"
#include "platform/report/page_store.h"
#include "platform/report/pdf_writer.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/session.h"
#include "reportdefs/report_families.h"
#include "support/temp_folder.h"

namespace vltjc {
namespace {

namespace fs = std::filesystem;
namespace report = vlt::report;

struct Printed {
  std::string title;
  std::string outcome;             // the PDF's name, or what went wrong
  std::vector<std::string> pages;  // every page drawn, as its stable dump
};

// Prints each saved definition of the company to a PDF in `out`, as
// `vltjc report` does, keeping the pages each PDF was drawn from.
std::vector<Printed> printEverySavedReport(const fs::path& company, const fs::path& out) {
  std::vector<Printed> printed;
  std::mutex mutex;
  report::observePdfPages([&](std::span<const fs::path> files, const fs::path&, const report::DocumentInfo&) {
    std::lock_guard lock(mutex);
    for (const fs::path& file : files) {
      vlt::Result<report::Page> page = report::readPageFile(file);
      printed.back().pages.push_back(page ? report::pageJson(*page) : page.error().message);
    }
  });
  vlt::ui::UserSession session(vlt::ui::SessionOptions{
      .userId = "ADM", .company = company, .unattended = true, .log = [](std::string_view) {}});
  session.start([&] {
    const auto saved = savedReportDefinitions();
    if (!saved) {
      printed.push_back({"the saved definitions", saved.error().message, {}});
      return;
    }
    for (const SavedReportDefinition& definition : saved->definitions) {
      {
        std::lock_guard lock(mutex);
        printed.push_back({definition.title, {}, {}});
      }
      const ReportFamily* family = reportFamily(definition.kind);
      const auto made = family->printToPdf(definition.limitId, out / ("report-" + std::to_string(definition.limitId) + ".pdf"));
      std::lock_guard lock(mutex);
      printed.back().outcome = made ? made->filename().string() : made.error().message;
    }
  });
  session.wait();
  session.end();
  report::observePdfPages({});
  return printed;
}

TEST(DemoHeldPages, EverySavedReportPrintsTheSamePagesHeldInMemoryAsWrittenToPageFiles) {
  // One instant for both runs: the pages show the date and time they were printed.
  vlt::ScopedClock clock(vlt::date(12, 16, 2026), vlt::time(10, 30, 0));
  const LoadedLibrary library;
  const vlt::test::TempFolder folder("vlt-held-pages");
  const auto made = demo::createDemoCompany(folder.path() / "demo", demo::Options{5, 1});
  ASSERT_TRUE(made) << made.error().message;
  fs::create_directories(folder.path() / "held");
  fs::create_directories(folder.path() / "written");

  const std::vector<Printed> held = printEverySavedReport(made->folder, folder.path() / "held");
  report::detail::setHeldBytesPerRun(0);
  const std::vector<Printed> written = printEverySavedReport(made->folder, folder.path() / "written");
  report::detail::setHeldBytesPerRun(report::detail::kHeldBytesPerRun);

  ASSERT_EQ(held.size(), written.size());
  ASSERT_GE(held.size(), 50u) << "every saved definition of the demo";
  std::size_t pages = 0;
  for (std::size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(held[i].outcome, written[i].outcome) << held[i].title;
    EXPECT_EQ(held[i].pages, written[i].pages) << held[i].title;
    pages += held[i].pages.size();
  }
  EXPECT_GE(pages, 100u);
}

}  // namespace
}  // namespace vltjc

// A universal package is one report: each of its reports, of every family,
// shows the company as it stood when the first began, while another program
// renames the jobs between them. The demo company's package is printed as
// `vltjc report --universal` prints it; what each report printed is read
// from its pages, and the names are checked against sqlite3.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/demo/demo_company.h"
#include "host_program.h"
#include "platform/report/page_file.h"
#include "platform/report/pdf_writer.h"
#include "platform/ui/session.h"
#include "reportdefs/universal_run.h"
#include "reports/detail/detail_listing_report.h"
#include "support/temp_folder.h"

namespace vltjc::universal_one_state {
namespace {

namespace fs = std::filesystem;
using vlt::test::companySql;

// The text of a report's pages, one run a line.
std::string pagesText(std::span<const fs::path> pageFiles) {
  std::string text;
  for (const fs::path& file : pageFiles) {
    const vlt::Result<vlt::report::Page> page = vlt::report::readPageFile(file);
    if (!page) throw std::runtime_error(page.error().message);
    for (const vlt::report::Item& item : page->items)
      if (const auto* run = std::get_if<vlt::report::TextRun>(&item)) text += run->text + "\n";
  }
  return text;
}

// Clears the process's PDF observer however the test ends.
struct PdfWatch {
  explicit PdfWatch(vlt::report::PdfPagesObserver observer) { vlt::report::observePdfPages(std::move(observer)); }
  ~PdfWatch() { vlt::report::observePdfPages({}); }
  PdfWatch(const PdfWatch&) = delete;
  PdfWatch& operator=(const PdfWatch&) = delete;
};

TEST(UniversalOneState, EveryReportOfThePackageShowsTheNamesStoredBeforeAnotherProgramRenamesTheJobs) {
  const vlt::test::TempFolder folder("vlt-universal-state");
  const fs::path company = folder.path() / "company";
  const auto made = demo::createDemoCompany(company, demo::Options{6});
  ASSERT_TRUE(made) << made.error().message;
  // The demo's all-jobs package, holding a report of each job-cost family
  // between its two analyses.
  companySql(company, "UPDATE APLimits SET REPORTCODES = '100126232908' WHERE LIMITID = 2;");
  const std::string before = companySql(company, "SELECT JobName FROM JCHeader WHERE JobID = '100001';");
  const std::string stored = before.substr(0, before.find('\n'));
  ASSERT_EQ(stored, "Fort Collins Townhomes");
  const std::string limitRows =
      companySql(company, "SELECT (SELECT count(*) FROM JCLimits) || '|' || (SELECT count(*) FROM LIMLIST);");

  registerDetailListingPrinter();
  std::vector<std::string> reports;
  const PdfWatch watch([&](std::span<const fs::path> pageFiles, const fs::path&, const vlt::report::DocumentInfo&) {
    // Each report's own PDF (a group's merged file is made from those, not from pages).
    reports.push_back(pagesText(pageFiles));
    // Another program renames every job once the first report has printed.
    if (reports.size() == 1) companySql(company, "UPDATE JCHeader SET JobName = 'Renamed ' || JobID;");
  });
  vlt::Result<UniversalRunResult> ran = vlt::fail("not run");
  vlt::ui::UserSession session(vlt::ui::SessionOptions{.userId = "ADM", .company = company, .unattended = true});
  session.start([&] { ran = runUniversalDefinition(2, UniversalRunOptions{.pdf = true, .open = false}); });
  session.wait();
  session.end();

  ASSERT_TRUE(ran) << ran.error().message;
  EXPECT_THAT(ran->notes, ::testing::IsEmpty());
  // Which names each report printed: the stored ones, the new ones, or both.
  std::vector<std::string> shown;
  for (const std::string& text : reports) {
    const bool old = text.find(stored) != std::string::npos;
    const bool renamed = text.find("Renamed") != std::string::npos;
    shown.push_back(old && renamed ? "both" : old ? "stored" : renamed ? "renamed" : "none");
  }
  EXPECT_EQ(shown, std::vector<std::string>(6, "stored"));
  // The other program's save stands, and the run's own definitions are gone.
  EXPECT_EQ(companySql(company, "SELECT JobName FROM JCHeader WHERE JobID = '100001';"), "Renamed 100001\n");
  EXPECT_EQ(companySql(company, "SELECT (SELECT count(*) FROM JCLimits) || '|' || (SELECT count(*) FROM LIMLIST);"),
            limitRows);
}

}  // namespace
}  // namespace vltjc::universal_one_state

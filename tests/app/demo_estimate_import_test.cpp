// The demo company's estimate sources: each file previews with only the one
// code the dictionary lacks on purpose, and imports into a job.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/demo/demo_company.h"
#include "budget/import/estimate_import.h"
#include "budget/import/import_source.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/page_file.h"
#include "platform/runtime/text.h"
#include "platform/ui/driver.h"
#include "support/driver.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::clip;

// Takes the budget import definitions stored in a generated demo company and runs each through
// preview and import. A first pass reads the definitions directly from the limits table and copies
// them out; its company binding ends with the block, before the driver opens the same folder. Each
// definition then gets its own driver run, which reads the estimate file and hands the previewed
// lines to the import. The checks follow once that run has been waited for.
TEST(DemoEstimateImport, EachEstimateSourcePreviewsWithOnlyTheMissingCodeAndImports) {
  auto made = vlt::report::RunFolder::create();
  ASSERT_TRUE(made) << made.error().message;
  const auto demo = demo::createDemoCompany(made.value().path() / "demo", {3, 5});
  ASSERT_TRUE(demo) << demo.error().message;

  std::vector<JCLimitsRecord> sources;
  {
    const vlt::data::Company company(demo.value().folder);
    const vlt::data::ThreadCompany binding(company);
    ASSERT_EQ(JCLimits.open(vlt::data::kReadOnly), 0);
    JCLimits.clear();
    JCL.REPORT = kBudgetImportKind;
    // The key starts from the cleared record with REPORT set, and the walk ends at the first
    // record of another kind.
    ASSERT_EQ(JCLimits.setFrom(JCLimitsFile::KEYREPORT), 0);
    while (JCLimits.next() == 0 && clip(JCL.REPORT.str()) == kBudgetImportKind) sources.push_back(JCL);
    ASSERT_EQ(JCLimits.close(), 0);
  }
  ASSERT_EQ(sources.size(), 3u);

  vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ADM", .company = demo.value().folder},
                         std::chrono::seconds(30));
  int job = 0;
  for (const JCLimitsRecord& source : sources) {
    SCOPED_TRACE(source.ReportTitle.str());
    EstimateImportResult result;
    EstimatePreview preview;
    vlt::testing::must(driver.start([&] {
      auto read = ReadEstimateFile(source);
      ASSERT_TRUE(read) << read.error().message;
      preview = std::move(read).value();
      EstimateImportRequest request;
      // The counter gives each source a job of its own: DEMOEST1, DEMOEST2, DEMOEST3.
      request.job = "DEMOEST" + std::to_string(++job);
      result = ImportEstimateBudget(preview.ImportLineQ, request);
    }));
    vlt::testing::must(driver.wait());
    ASSERT_EQ(preview.ErrQue.size(), 1u);
    EXPECT_EQ(preview.ErrQue[0].EQDESCRIPTION, "Cost Code 990100 not in dictionary");
    // Records count from 1 with any header included, so the missing code must sit on the last one:
    // 20 lines after a header give 21.
    EXPECT_EQ(preview.ErrQue[0].EQRECORD, static_cast<std::uint32_t>(preview.ImportLineQ.size() +
                                                                     (fileHasHeaderRecord(source) ? 1 : 0)));
    EXPECT_EQ(result.end, EstimateImportEnd::Imported) << result.failure;
    EXPECT_EQ(result.added, static_cast<int>(preview.ImportLineQ.size()));
  }
}

}  // namespace
}  // namespace vltjc::test

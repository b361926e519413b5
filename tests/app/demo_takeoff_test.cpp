// The demo company's takeoff export: two jobs the takeoff import reads
// without a complaint, whose codes the demo dictionary knows but for the one
// left out on purpose.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "app/demo/demo_company.h"
#include "budget/takeoff_import.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/kits/takeoff/takeoff_source.h"
#include "platform/report/page_file.h"
#include "platform/runtime/text.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::clip;

// Creates a demo company in a run folder, reads its export folder through the takeoff import, then
// looks up each item's cost code in that same company's code table. The company is bound to the
// thread before the table opens, and the totals gathered over both jobs are checked after the
// loops.
TEST(DemoTakeoff, TwoExportedJobsReadCleanlyWithOneCodeTheDictionaryLacks) {
  auto made = vlt::report::RunFolder::create();
  ASSERT_TRUE(made) << made.error().message;
  const auto demo = demo::createDemoCompany(made.value().path() / "demo", {3, 5});
  ASSERT_TRUE(demo) << demo.error().message;

  const vlt::takeoff::ExportFolderSource source(demo.value().folder / "Takeoff Export");
  const auto jobs = vlt::takeoff::allTakeoffJobs(source);
  ASSERT_TRUE(jobs) << jobs.error().message;
  // Must stop the test on failure, since the next lines index both entries.
  ASSERT_EQ(jobs.value().size(), 2u);
  EXPECT_EQ(jobs.value()[0].name, "Clinic Fit-Out");
  EXPECT_EQ(jobs.value()[1].name, "Warehouse Addition");

  const vlt::data::Company company(demo.value().folder);
  const vlt::data::ThreadCompany binding(company);
  ASSERT_EQ(JCCode.open(vlt::data::kReadOnly), 0);
  std::set<std::string> unknown;
  int withCode = 0;
  for (const vlt::takeoff::TakeoffJob& job : jobs.value()) {
    const auto items = LoadTakeoffItems(source, job, 6);
    ASSERT_TRUE(items) << items.error().message;
    EXPECT_FALSE(items.value().PriceTotal.isZero()) << job.name;
    for (const TakeoffItemRow& row : items.value().TakeoffItemQ) {
      const std::string code = clip(row.EQCOSTCODE.str());
      if (code.empty()) continue;
      ++withCode;
      JCCode.clear();
      JCD.CostCode = code.substr(0, 6);
      // Only the first six characters form the key, but the set keeps the whole code: "064000G" is
      // sought as "064000" and reported with its letter.
      if (JCCode.fetch(JCCodeFile::KEYCOSTCODE) != 0) unknown.insert(code);
    }
  }
  EXPECT_EQ(withCode, 10);  // the section's two items are left out
  // A set, so a missing code counts once however many items carry it.
  EXPECT_EQ(unknown, std::set<std::string>{"064000G"});
}

}  // namespace
}  // namespace vltjc::test

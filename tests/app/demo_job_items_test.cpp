// The demo company's item breakdown: a job with a gypsum-wall line explodes
// it two levels deep, and its materials show a preferred vendor of a tie and
// the default price of an item whose only supplier row names no vendor.
#include <gtest/gtest.h>

#include <string>

#include "app/demo/demo_company.h"
#include "jobs/job_items.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/runtime/text.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::clip;

TEST(DemoJobItems, AGypsumWallLineExplodesTwoLevelsDeep) {
  auto made = vlt::report::RunFolder::create();
  ASSERT_TRUE(made) << made.error().message;
  const auto demo = demo::createDemoCompany(made.value().path() / "demo", {5, 1});
  ASSERT_TRUE(demo) << demo.error().message;
  const vlt::data::Company company(demo.value().folder);
  const vlt::data::ThreadCompany binding(company);
  ASSERT_EQ(Systems.open(vlt::data::kReadOnly), 0);
  Systems.clear();
  ASSERT_EQ(Systems.setFileOrder(), 0);
  ASSERT_EQ(Systems.next(), 0);
  EXPECT_NE(SYS.AutoPONumber, 0);
  EXPECT_NE(SYS.NextPONumber, 0u);
  EXPECT_NE(SYS.TaxRate, 0);

  ASSERT_EQ(JCCost.open(vlt::data::kReadOnly), 0);
  std::string job;
  JCCost.clear();
  ASSERT_EQ(JCCost.setFileOrder(), 0);
  while (job.empty() && JCCost.next() == 0)
    if (clip(JCC.ItemID.str()) == "GWB-WALL") job = clip(JCC.JobID.str());
  ASSERT_FALSE(job.empty());

  JobItemLists lists;
  ASSERT_EQ(buildJobItems(lists, job), 0);
  int deepest = 0;
  for (const ItemTreeRow& row : lists.ItemTreeQ)
    if (row.SQLEVELITEM[0] == "GWB-WALL") deepest = std::max<int>(deepest, row.SQLEVEL);
  EXPECT_EQ(deepest, 3);
  bool tape = false, compound = false;
  for (const MaterialRow& row : lists.MaterialQ) {
    if (row.MQITEMID == "JOINT-TAPE") {
      tape = true;
      EXPECT_EQ(row.MQVENDORID, 0u);
      EXPECT_EQ(row.MQVENDORSTRING.str(), "Default Purchase Price");
    }
    if (row.MQITEMID == "JOINT-CMPD") {
      compound = true;
      EXPECT_NE(row.MQVENDORID, 0u);
    }
  }
  EXPECT_TRUE(tape);
  EXPECT_TRUE(compound);
}

}  // namespace
}  // namespace vltjc::test

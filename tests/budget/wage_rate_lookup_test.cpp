// The wage-rate pick list: every job's rates in job and craft order, with the
// job's name and the fringe table's description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/wage_rate_lookup.h"
#include "budget_fixture.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// Stores wage rates for two jobs and drives the pick list over them in a driver session. The list
// joins each rate with the job's name and the fringe table's description. Asked for a selection,
// it returns the chosen record in the JCW buffer and the outcome in the global response, and the
// test runs it once to choose and once to close.
class WageRateLookup : public BudgetCompany {
 protected:
  static void wage(const std::string& job, const std::string& craft, double regular, std::uint16_t table) {
    ASSERT_EQ(JCWage.ensureOpen(), 0);
    JCWage.clear();
    JCW.JobID = job;
    JCW.CertifiedID = craft;
    JCW.RegularRate = regular;
    JCW.OvertimeRate = regular * 1.5;
    JCW.TableID = table;
    ASSERT_EQ(JCWage.insert(), 0);
  }
};

TEST_F(WageRateLookup, ChoosingARowLeavesItInTheBufferAndAMissingFringeTableShowsBlank) {
  // Jobs and rates go in out of order, J2 before J1 and LAB before CARP, so the sorted rows cannot
  // come from the order of insertion.
  addJob("J2", "");
  addJob("J1", "");
  ASSERT_EQ(PRUnTabl.ensureOpen(), 0);
  PRUnTabl.clear();
  PRUT.TableID = 3;
  PRUT.Description = "Union Local 3";
  ASSERT_EQ(PRUnTabl.insert(), 0);
  wage("J2", "CARP", 30, 3);
  wage("J1", "LAB", 20, 0);
  wage("J1", "CARP", 28, 99);  // the table was deleted

  struct Chosen {
    int response = 0;
    std::string job, craft;
  };
  // Static, so that the lambdas can fill it without a capture.
  static Chosen chosen;
  must(driver_->start([] {
    ui::GLOBALREQUEST() = ui::SelectRecord;
    BrowsePRWageRate();
    chosen = {ui::GLOBALRESPONSE(), JCW.JobID.str(), JCW.CertifiedID.str()};
  }));
  EXPECT_EQ(driver_->top()->title, "Lookup Wage Rate Tables");
  const ui::ControlSnapshot list = must(driver_->control("?BROWSE:1"));
  ASSERT_EQ(list.rows.size(), 3u);
  const std::vector<std::vector<std::string>> expected{
      {"J1", "Job J1", "CARP", "28.000", "42.000", "99", ""},
      {"J1", "Job J1", "LAB", "20.000", "30.000", "0", ""},
      {"J2", "Job J2", "CARP", "30.000", "45.000", "3", "Union Local 3"}};
  for (std::size_t r = 0; r < expected.size(); ++r)
    for (std::size_t c = 0; c < expected[r].size(); ++c) EXPECT_EQ(list.rows[r][c].text, expected[r][c]) << r << c;
  EXPECT_TRUE(must(driver_->control("?SENDTO")).enabled);
  // Rows count from 1 here, so 3 is J2's row, expected[2].
  must(driver_->activate("?BROWSE:1", 3));
  must(driver_->wait());
  EXPECT_EQ(chosen.response, ui::RequestCompleted);
  EXPECT_EQ(chosen.job, "J2");
  EXPECT_EQ(chosen.craft, "CARP");

  must(driver_->start([] {
    ui::GLOBALREQUEST() = ui::SelectRecord;
    BrowsePRWageRate();
    chosen.response = ui::GLOBALRESPONSE();
  }));
  must(driver_->press("Close"));
  must(driver_->wait());
  // The first run left RequestCompleted in chosen, so this value must come from the second run.
  EXPECT_EQ(chosen.response, ui::RequestCancelled);
}

}  // namespace
}  // namespace vltjc::test

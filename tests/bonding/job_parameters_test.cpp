// A job's bonding values: the one-job reset and snapshot, the all-jobs
// month-end snapshot and "&Reset All" with its count.
#include <gtest/gtest.h>

#include "bonding/bonding_definition.h"
#include "bonding/job_parameters.h"
#include "platform/data/tables/all.h"
#include "support/builders.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

using namespace vlt::test;
using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;

// Returns the record by value, so a job kept by a test is not changed when the next call refills
// the shared JCH buffer.
JCHeaderRecord jobOf(const char* id) {
  JCHeader.clear();
  JCH.JobID = id;
  EXPECT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0) << id;
  return JCH;
}

// Finds the stored line by its record id, so the builder must have been inserted first. It reads
// the table, not the builder's own values.
Decimal priorMonthBudget(const BudgetLineBuilder& line) {
  JCCost.clear();
  JCC.RecordID = line.recordId();
  EXPECT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
  return JCC.PriorMonthBudget.value();
}

// Each job is one case for the reset: J1 has a contract but nothing to reset, J2 has figures and a
// status to reset, J3 only a status, and J4 is closed with nothing to reset.
class JobParametersTest : public ::testing::Test {
 protected:
  JobParametersTest() {
    aJob("J1").withContract(1000_d).with(&JCHeaderRecord::CompletionStatus, std::string("E")).insert();
    line1_.insert();
    line2_.insert();
    aJob("J2")
        .withContract(500_d)
        .with(&JCHeaderRecord::EstimatedTotalCost, 90_d)
        .with(&JCHeaderRecord::PriorYearsProfit, 3_d)
        .with(&JCHeaderRecord::CompletionStatus, std::string("I"))
        .insert();
    aJob("J3").with(&JCHeaderRecord::CompletionStatus, std::string("C")).insert();  // zeros, but "C"
    aJob("J4")
        .with(&JCHeaderRecord::Closed, std::uint8_t{1})
        .with(&JCHeaderRecord::CompletionStatus, std::string("E"))
        .withContract(70_d)
        .insert();
  }

  // Declared first so the tables exist before the constructor inserts anything. The two line
  // builders are kept as members because the tests look up their rows by record id.
  TempCompany company_{allTables()};
  BudgetLineBuilder line1_ = aBudgetLine("J1", "100", "L").withBudget(400_d).withCostToDate(150_d);
  BudgetLineBuilder line2_ = aBudgetLine("J1", "200", "M").withBudget(250_d).withCostToDate(20_d);
};

// The count is of jobs, not values: J2 loses two figures and a status but counts once. J1 and J4
// show that a contract alone does not make a job count. The second run finds nothing left to
// change and must report 0.
TEST_F(JobParametersTest, ResetAllCountsTheJobsItChangesAndThenNone) {
  vlt::Result<ResetAllOutcome> first = resetAllBondingValues();
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_EQ(first->written, 2);  // J2 and the "C" job J3
  EXPECT_EQ(resetAllClosingText(*first), "Process Complete, 2 Jobs Modified.");
  const JCHeaderRecord j2 = jobOf("J2");
  EXPECT_EQ(j2.EstimatedTotalCost.value(), 0_d);
  EXPECT_EQ(j2.PriorYearsProfit.value(), 0_d);
  EXPECT_EQ(j2.CompletionStatus.str(), "E");
  EXPECT_EQ(jobOf("J3").CompletionStatus.str(), "E");

  vlt::Result<ResetAllOutcome> again = resetAllBondingValues();
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->written, 0);
  // Failed jobs follow the usual sentence after "||", and the count stays that of the jobs
  // written.
  EXPECT_EQ(resetAllClosingText(ResetAllOutcome{1, {"J9"}}),
            "Process Complete, 1 Jobs Modified.||These jobs could not be saved:|J9");
}

// Each contract and each line's budget is copied into its prior-month field, whatever the job's
// status.
TEST_F(JobParametersTest, MonthEndSnapshotCoversEveryJobAndLine) {
  ASSERT_TRUE(updateMonthEndFigures().ok());
  EXPECT_EQ(jobOf("J1").PriorMonthContract.value(), 1000_d);
  EXPECT_EQ(jobOf("J4").PriorMonthContract.value(), 70_d);  // closed jobs too
  EXPECT_EQ(priorMonthBudget(line1_), 400_d);
  EXPECT_EQ(priorMonthBudget(line2_), 250_d);
}

TEST_F(JobParametersTest, OneJobSnapshotWritesTheLinesAtOnceAndTheJobOnlyInTheRecord) {
  JCHeaderRecord form = jobOf("J1");
  // Failure has two levels: the result itself, and the list inside a good result, so both are
  // checked.
  vlt::Result<std::vector<std::string>> failures = snapshotJob(form);
  ASSERT_TRUE(failures.ok());
  EXPECT_TRUE(failures->empty());
  EXPECT_EQ(form.PriorMonthContract.value(), 1000_d);
  EXPECT_EQ(priorMonthBudget(line1_), 400_d);
  // The new figure is only in `form`. The stored job stays at 0 until the caller saves the record,
  // while the lines above are already written.
  EXPECT_EQ(jobOf("J1").PriorMonthContract.value(), 0_d);  // as after Cancel
}

TEST_F(JobParametersTest, OneJobResetAndTotals) {
  JCHeaderRecord form = jobOf("J2");
  // The return value says whether anything changed, so the same call on the record just reset
  // gives false.
  EXPECT_TRUE(resetBondingValues(form));
  EXPECT_EQ(form.EstimatedTotalCost.value(), 0_d);
  EXPECT_EQ(form.CompletionStatus.str(), "E");
  EXPECT_FALSE(resetBondingValues(form));
  EXPECT_EQ(jobOf("J2").EstimatedTotalCost.value(), 90_d);  // nothing stored before OK

  vlt::Result<JobBudgetTotals> totals = jobBudgetTotals("J1");
  ASSERT_TRUE(totals.ok());
  // J1's two lines: 400 + 250 budgeted and 150 + 20 spent. J3 has no lines and gives zero, not an
  // error.
  EXPECT_EQ(totals->budget, 650_d);
  EXPECT_EQ(totals->costToDate, 170_d);
  EXPECT_EQ(jobBudgetTotals("J3")->budget, 0_d);
}

}  // namespace
}  // namespace vltjc::testing

namespace vltjc::testing {
namespace {

TEST(BondingManagerLists, AllFirstThenActiveFlaggedEmployeesAndUnknownNamesChooseAll) {
  TempCompany company{allTables()};
  const auto employee = [](std::uint16_t id, const char* name, std::uint8_t status, std::uint8_t manager,
                           std::uint8_t superintendent) {
    aRow(PREmp)
        .with(&PREmpRecord::EMPLOYEEID, id)
        .with(&PREmpRecord::FULLNAME, std::string(name))
        .with(&PREmpRecord::STATUS, status)
        .with(&PREmpRecord::PROJECTMANAGER, manager)
        .with(&PREmpRecord::SUPERINTENDENT, superintendent)
        .insert();
  };
  // Employee 3 is a manager only, 4 has status 0 and must appear in neither list, and 5 holds both
  // roles and must appear in both.
  employee(3, "Pat Manager", 1, 1, 0);
  employee(4, "Gone Manager", 0, 1, 0);
  employee(5, "Sam Super With A Name Longer Than Thirty", 1, 1, 1);
  const std::vector<BondingManagerChoice> managers = managerChoices(ManagerRole::ProjectManager);
  ASSERT_EQ(managers.size(), 3u);
  EXPECT_EQ(managers[0].name, "All");
  EXPECT_EQ(managers[0].employee, 0);
  EXPECT_EQ(managers[1].name, "Pat Manager");
  // Names are cut to 30 characters, which here ends just after the "T" of "Than".
  EXPECT_EQ(managers[2].name, "Sam Super With A Name Longer T");
  EXPECT_EQ(managers[2].employee, 5);
  const std::vector<BondingManagerChoice> supers = managerChoices(ManagerRole::Superintendent);
  ASSERT_EQ(supers.size(), 2u);
  EXPECT_EQ(supers[1].employee, 5);
  // An empty or unknown name falls back to "All" with employee 0. Trailing blanks are ignored, so
  // a padded name still finds employee 3.
  EXPECT_EQ(chosenManager(managers, "").name, "All");
  EXPECT_EQ(chosenManager(managers, "Pat Manager  ").employee, 3);
  EXPECT_EQ(chosenManager(managers, "Nobody").employee, 0);
}

}  // namespace
}  // namespace vltjc::testing

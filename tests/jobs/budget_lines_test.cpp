// A budget line leaves with its notes, its phase link and its audit row, in
// one transaction, and never while costs are posted to it; the bulk switch
// counts the lines it stored.
#include "budget/budget_line.h"
#include "jobs/budget_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs/job_rows.h"
#include "jobs_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::must;

// Builds budget lines with their dependent rows, runs a delete or a switch in a session, then
// reads the four files back to see what stayed. The constructor opens those files first, since the
// helpers insert and read directly through the shared record buffers. Reading a file back replaces
// what its buffer held. Tests that expect a message box start the driver themselves, as the box
// must be answered before the session can finish.
class BudgetLines : public JobsCompany {
 protected:
  BudgetLines() {
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    EXPECT_EQ(JCBillCode.ensureOpen(), 0);
    EXPECT_EQ(Notes.ensureOpen(), 0);
    EXPECT_EQ(USERLOG.ensureOpen(), 0);
  }
  // A line with a note and a link to a phase.
  static void addLine(const char* job, const char* mask, std::uint8_t inactive = 0) {
    JCCost.clear();
    JCC.JobID = job;
    JCC.EntryMask = mask;
    // The cost code is the mask without its last letter: "01000L" gives "01000".
    JCC.CostCode = std::string(mask).substr(0, 5);
    JCC.RecordID = vlt::left(job, 10) + mask;
    JCC.Inactive = inactive;
    EXPECT_EQ(JCCost.insert(), 0);
    Notes.clear();
    NOTE.EntityTable = "JCCost";
    // The note finds its line by this joined key, not by a record number: job J10001 and mask
    // 02000S give "J1000102000S".
    NOTE.EntityID = budgetLineNoteOwner(job, mask);
    EXPECT_EQ(Notes.insert(), 0);
    JCBillCode.clear();
    JCB.JobID = job;
    JCB.CostCode = mask;
    JCB.JCPRecordID = 7;
    EXPECT_EQ(JCBillCode.insert(), 0);
  }
  // Walks a file in file order until next returns an error, and calls text after each read, while
  // the buffer holds that row. The lists therefore come in the order the tests added the rows.
  static std::vector<std::string> texts(vlt::data::FileBase& file, const std::function<std::string()>& text) {
    std::vector<std::string> all;
    file.clear();
    EXPECT_EQ(file.setFileOrder(), 0);
    while (file.next() == 0) all.push_back(text());
    return all;
  }
  static std::vector<std::string> masks() { return texts(JCCost, [] { return vlt::clip(JCC.EntryMask.str()); }); }
  static std::vector<std::string> noteOwners() {
    return texts(Notes, [] { return vlt::clip(NOTE.EntityID.str()); });
  }
  static std::vector<std::string> linkedCodes() {
    return texts(JCBillCode, [] { return vlt::clip(JCB.CostCode.str()); });
  }
  static std::vector<std::string> auditRows() {
    return texts(USERLOG, [] { return vlt::clip(USL.Description.str()); });
  }
};

// The line of J20002 has the same mask as the deleted one, so a delete that matched on the mask
// alone would take too much.
TEST_F(BudgetLines, ADeletedLineTakesItsNotesLinkAndLeavesItsAuditRow) {
  addLine("J10001", "01000L");
  addLine("J10001", "02000S");
  addLine("J20002", "01000L");
  // Starts as a result the test doesn't expect, so a delete that never ran can't pass.
  BudgetLineDelete result = BudgetLineDelete::Failed;
  inSession([&] { result = deleteBudgetLine("J10001", "01000L"); });
  EXPECT_EQ(result, BudgetLineDelete::Deleted);
  EXPECT_EQ(masks(), (std::vector<std::string>{"02000S", "01000L"}));
  EXPECT_EQ(noteOwners(), (std::vector<std::string>{"J1000102000S", "J2000201000L"}));
  EXPECT_EQ(linkedCodes(), (std::vector<std::string>{"02000S", "01000L"}));
  EXPECT_EQ(auditRows(), (std::vector<std::string>{"Deleted Budget Line Item: Job J10001, Cost Code 01000L"}));
}

// Sets units without cost and then cost without units, as either one alone must block the delete.
// Nothing may be gone afterwards and no audit row written.
TEST_F(BudgetLines, PostedCostOrUnitsKeepTheLine) {
  struct Case {
    vlt::Decimal cost, units;
  };
  for (const Case& c : {Case{0_d, 3_d}, Case{12.5_d, 0_d}}) {
    addLine("J10001", "01000L");
    JCCost.clear();
    JCC.JobID = "J10001";
    JCC.EntryMask = "01000L";
    ASSERT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0);
    JCC.CostToDate = c.cost;
    JCC.UnitsToDate = c.units;
    ASSERT_EQ(JCCost.update(), 0);
    BudgetLineDelete result = BudgetLineDelete::Deleted;
    inSession([&] { result = deleteBudgetLine("J10001", "01000L"); });
    EXPECT_EQ(result, BudgetLineDelete::Posted);
    EXPECT_EQ(masks(), (std::vector<std::string>{"01000L"}));
    EXPECT_EQ(noteOwners().size(), 1u);
    EXPECT_EQ(linkedCodes().size(), 1u);
    EXPECT_TRUE(auditRows().empty());
    ASSERT_EQ(JCCost.remove(), 0);  // the next case starts afresh
    JCCost.clear();
    ASSERT_EQ(JCCost.setFileOrder(), 0);
    // A failing read here proves the file empty before the next case adds its line.
    ASSERT_NE(JCCost.next(), 0);
    Notes.clear();
    while (Notes.setFileOrder() == 0 && Notes.next() == 0) ASSERT_EQ(Notes.remove(), 0);
    JCBillCode.clear();
    while (JCBillCode.setFileOrder() == 0 && JCBillCode.next() == 0) ASSERT_EQ(JCBillCode.remove(), 0);
  }
}

TEST_F(BudgetLines, ALineThatCannotBeRemovedKeepsItsNotesLinkAndNoAuditRow) {
  addLine("J10001", "01000L");
  BudgetLineDelete result = BudgetLineDelete::Deleted;
  must(driver_->start([&] {
    ASSERT_EQ(JCCost.close(), 0);
    // Opening the file read-only makes the removal fail. It has to be closed first, as the access
    // mode is given on opening.
    ASSERT_EQ(JCCost.open(vlt::data::kReadOnly), 0);
    result = deleteBudgetLine("J10001", "01000L");
    ASSERT_EQ(JCCost.close(), 0);
  }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Deleting JCCost"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(result, BudgetLineDelete::Failed);
  // The notes, the link and the audit row must stand or fall with the line, so the failed removal
  // leaves all of them as they were.
  EXPECT_EQ(masks(), (std::vector<std::string>{"01000L"}));
  EXPECT_EQ(noteOwners().size(), 1u);
  EXPECT_EQ(linkedCodes().size(), 1u);
  EXPECT_TRUE(auditRows().empty());
}

TEST_F(BudgetLines, TheSwitchCountsTheLinesItStored) {
  // Makes the masks 01000L to 01011L, of which the first two start inactive.
  for (int i = 0; i < 12; ++i) addLine("J10001", ("0" + std::to_string(1000 + i) + "L").c_str(), i < 2 ? 1 : 0);
  addLine("J20002", "01000L");
  std::vector<int> changed;
  inSession([&] {
    for (std::uint8_t inactive : {1, 1, 0}) {
      const BudgetLinesSwitched result = setBudgetLinesInactive("J10001", inactive);
      EXPECT_EQ(result.failed, 0);
      changed.push_back(result.changed);
    }
  });
  // Switching to inactive stores the 10 lines still active, the repeat finds nothing to change,
  // and switching back stores all 12. Counting the line of J20002 would have made the first number
  // 11.
  EXPECT_EQ(changed, (std::vector<int>{10, 0, 12}));
  JCCost.clear();
  JCC.JobID = "J20002";
  JCC.EntryMask = "01000L";
  ASSERT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0);
  EXPECT_EQ(JCC.Inactive, 0);
}

TEST_F(BudgetLines, ASwitchThatCannotStoreSaysSoAndCountsNothing) {
  addLine("J10001", "01000L");
  addLine("J10001", "02000L");
  BudgetLinesSwitched result;
  must(driver_->start([&] {
    ASSERT_EQ(JCCost.close(), 0);
    ASSERT_EQ(JCCost.open(vlt::data::kReadOnly), 0);
    result = setBudgetLinesInactive("J10001", 1);
    ASSERT_EQ(JCCost.close(), 0);
  }));
  // Each line that can't be stored shows its own message, so the switch goes on after the first
  // failure and two boxes need an answer before wait can return.
  for (int line = 0; line < 2; ++line) {
    ASSERT_EQ(driver_->top()->kind, "message");
    EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Saving JCCost"));
    must(driver_->answer("OK"));
  }
  must(driver_->wait());
  EXPECT_EQ(result.changed, 0);
  EXPECT_EQ(result.failed, 2);
}

}  // namespace
}  // namespace vltjc::test

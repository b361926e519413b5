// Saving, undoing, marking complete and forcing a job's field-reported
// values, under each field-report method, and what a failure leaves.
#include <gtest/gtest.h>

#include <chrono>

#include "fieldreports/field_progress.h"
#include "fieldreports_fixture.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/transaction.h"
#include "support/builders.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;

// These tests put pending field-report values on the lines of job J1, run one operation inside a
// session, and read the lines and the job header back. A pending value waits in FieldReportValue
// beside its changed flag until a save moves it to the field the company's method uses; marking
// complete and forcing to the budget only prepare such values. The method chosen with setMethod
// therefore has to be in place before the settings are read.
class FieldProgress : public FieldReportsCompany {
 protected:
  // Fetches the header again on each call, so the total is the one stored by the operation and not
  // what JCH held before it.
  static Decimal estimatedTotal(const std::string& job) {
    vlt::test::ensureOpen(JCHeader);
    JCHeader.clear();
    JCH.JobID = job;
    EXPECT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
    return JCH.EstimatedTotalCost.value();
  }
  // Picks the field a save writes under each method: the percent for 1, the cost to complete for
  // 2, the additional cost to complete for 3. The percent is a double, so it is turned into a
  // two-place Decimal to be compared like the others.
  static Decimal reported(const JCCostRecord& l, int method) {
    if (method == 1) return Decimal::fromDouble(l.PercentComplete, 2);
    return method == 2 ? l.CostToCompleteReported.value() : l.AddlCostToCompleteReported.value();
  }
};

TEST_F(FieldProgress, MarkingCompleteThenSavingMovesEachMethodsValueAndSetsTheEstimateAtOnce) {
  struct Case {
    int method;
    bool material101;
    Decimal labour, material, subcontract;  // reported after Save
    double labourPercent;
  };
  // The material101 flag changes only the material line, to 101 percent. Under method 2 the saved
  // costs are 1000 + 500 + 0, the same 1500 that marking returns as the job's estimate in all four
  // cases.
  for (const Case& c : {Case{1, true, 100_d, 101_d, 100_d, 100.0}, Case{1, false, 100_d, 100_d, 100_d, 100.0},
                        Case{2, false, 1000_d, 500_d, 0_d, 100.0},
                        // Method 3 marks a pending 0: Save passes such lines over.
                        Case{3, false, 0_d, 0_d, 0_d, 0.0}}) {
    setMethod(c.method);
    // All cases share one job, so the reported fields are cleared first; otherwise a value saved
    // by the case before could pass for this one's.
    for (const char* mask : {"010100LA", "010150MBB", "020100SCCC"})
      changeLine("J1", mask, [](JCCostRecord& l) {
        l.PercentComplete = 0;
        l.CostToCompleteReported = Decimal();
        l.AddlCostToCompleteReported = Decimal();
      });
    inSession([&] {
      const FieldReportSettings settings = readFieldReportSettings();
      const vlt::Result<Decimal> total = markJobComplete("J1", settings, c.material101);
      ASSERT_TRUE(total.ok()) << total.error().message;
      EXPECT_EQ(total.value(), 1500_d);
    });
    EXPECT_EQ(estimatedTotal("J1"), 1500_d) << "written with the marks, before any Save";
    // Marking sets the flag under each method, even under method 3 where the pending value itself
    // is 0.
    EXPECT_EQ(line("J1", "010100LA").FieldReportValueChanged, 1);
    inSession([&] {
      const vlt::Result<void> saved = ApplyFieldReportValues("J1", readFieldReportSettings(), true);
      EXPECT_TRUE(saved.ok()) << saved.error().message;
    });
    const JCCostRecord labour = line("J1", "010100LA");
    EXPECT_EQ(reported(labour, c.method), c.labour) << "method " << c.method;
    EXPECT_EQ(reported(line("J1", "010150MBB"), c.method), c.material) << "method " << c.method;
    EXPECT_EQ(reported(line("J1", "020100SCCC"), c.method), c.subcontract) << "method " << c.method;
    EXPECT_DOUBLE_EQ(labour.PercentComplete, c.labourPercent) << "method " << c.method;
    EXPECT_TRUE(labour.FieldReportValue.value().isZero());
    // Methods 1 and 2 clear the flag as they save the value. Under method 3 the pending 0 counts
    // as nothing to save, so the line is not touched and the flag stays 1.
    EXPECT_EQ(labour.FieldReportValueChanged, c.method == 3 ? 1 : 0) << "a line passed over keeps its flag";
  }
}

// Marking writes the estimate to the job header straight away, while undo works on the pending
// values of the lines. The 1500 therefore outlives the undo, and the reported cost is still zero
// because no save took place.
TEST_F(FieldProgress, UndoClearsThePendingValuesButKeepsTheEstimate) {
  setMethod(2);
  inSession([] {
    ASSERT_TRUE(markJobComplete("J1", readFieldReportSettings(), false).ok());
    ASSERT_TRUE(UndoFieldReportValues("J1").ok());
  });
  for (const char* mask : {"010100LA", "010150MBB"}) {
    EXPECT_TRUE(line("J1", mask).FieldReportValue.value().isZero()) << mask;
    EXPECT_EQ(line("J1", mask).FieldReportValueChanged, 0) << mask;
  }
  EXPECT_TRUE(line("J1", "010100LA").CostToCompleteReported.value().isZero());
  EXPECT_EQ(estimatedTotal("J1"), 1500_d);
}

TEST_F(FieldProgress, SavedQuantitiesGoToInstalledUnitsOnlyForLabourAndEquipmentWhenTheCompanySaysSo) {
  for (const bool routed : {false, true}) {
    setMethod(1, routed);
    changeLine("J1", "010100LA", [](JCCostRecord& l) { l.FieldReportQuantity = 12_d; });
    changeLine("J1", "010150MBB", [](JCCostRecord& l) { l.FieldReportQuantity = 9_d; });
    inSession([] { ASSERT_TRUE(ApplyFieldReportValues("J1", readFieldReportSettings(), false).ok()); });
    const JCCostRecord labour = line("J1", "010100LA"), material = line("J1", "010150MBB");
    // A saved quantity replaces the old figure and is not added to it: 12 pending over 10 units to
    // date gives 12, not 22. With routing on, the labour quantity lands in InstalledUnits instead,
    // while the material line's 9 goes to UnitsToDate both times.
    EXPECT_EQ(routed ? labour.InstalledUnits.value() : labour.UnitsToDate.value(), 12_d) << routed;
    EXPECT_EQ(material.UnitsToDate.value(), 9_d) << routed;
    EXPECT_TRUE(labour.FieldReportQuantity.value().isZero());
    // Puts back known figures, both different from 12, so the routed pass cannot succeed on what
    // the first pass left.
    changeLine("J1", "010100LA", [](JCCostRecord& l) {
      l.UnitsToDate = 10_d;
      l.InstalledUnits = 4_d;
    });
  }
}

// A save goes by the pending amounts, not by the flags. If the flags alone decided, the empty
// pending values would overwrite the 40 percent and the 10 units with zero.
TEST_F(FieldProgress, ALineWithNothingPendingIsLeftAsItIsWhateverItsFlagsSay) {
  changeLine("J1", "010100LA", [](JCCostRecord& l) {
    l.PercentComplete = 40;
    l.FieldReportValueChanged = 1;
    l.FieldReportQuantityChanged = 1;
  });
  inSession([] { ASSERT_TRUE(ApplyFieldReportValues("J1", readFieldReportSettings(), false).ok()); });
  const JCCostRecord labour = line("J1", "010100LA");
  EXPECT_DOUBLE_EQ(labour.PercentComplete, 40.0);
  EXPECT_EQ(labour.UnitsToDate.value(), 10_d);
  EXPECT_EQ(labour.FieldReportValueChanged, 1);
}

TEST_F(FieldProgress, ForcingToZeroOrToTheBudgetFollowsTheMethod) {
  struct Case {
    int method;
    ForceKind kind;
    Decimal pending;       // the labour line's pending value after
    std::uint8_t flag;     // its value flag
    double percent;        // its percent
    Decimal pendingUnits;  // its pending quantity
  };
  // Forcing to zero under method 1 acts on the line at once: percent, pending value and pending
  // quantity all become 0 and no flag is set. Under methods 2 and 3 the result is left pending
  // with its flag at 1, and the 60 percent and the quantity of 3 stay. Matching the budget gives
  // the full 1500 under method 2 but 500 under method 3, whose values are additional costs.
  for (const Case& c : {Case{1, ForceKind::Zero, 0_d, 0, 0.0, 0_d}, Case{2, ForceKind::Zero, 0_d, 1, 60.0, 3_d},
                        Case{2, ForceKind::MatchBudget, 1500_d, 1, 60.0, 3_d},
                        Case{3, ForceKind::MatchBudget, 500_d, 1, 60.0, 3_d}}) {
    setMethod(c.method);
    // The starting values differ from the expected results, so a line that forcing skipped would
    // show: the pending 7 would remain.
    changeLine("J1", "010100LA", [](JCCostRecord& l) {
      l.PercentComplete = 60;
      l.FieldReportValue = 7_d;
      l.FieldReportValueChanged = 0;
      l.FieldReportQuantity = 3_d;
      l.CostToCompleteReported = 900_d;
      l.AddlCostToCompleteReported = 100_d;
    });
    inSession([&] { ASSERT_TRUE(forceJob("J1", readFieldReportSettings(), c.kind).ok()); });
    const JCCostRecord labour = line("J1", "010100LA");
    EXPECT_EQ(labour.FieldReportValue.value(), c.pending) << c.method;
    EXPECT_EQ(labour.FieldReportValueChanged, c.flag) << c.method;
    EXPECT_DOUBLE_EQ(labour.PercentComplete, c.percent) << c.method;
    EXPECT_EQ(labour.FieldReportQuantity.value(), c.pendingUnits) << c.method;
    // Forcing to zero clears the installed units under both methods tried, also where the percent
    // is left alone.
    if (c.kind == ForceKind::Zero) { EXPECT_TRUE(labour.InstalledUnits.value().isZero()) << c.method; }
  }
}

// The labour line already reports its budget of 1500, so no pending value is made for it. The
// subcontract line's 2000 shows that the same call did work on the rest of the job.
TEST_F(FieldProgress, MatchBudgetLeavesALineAlreadyAtTheBudget) {
  setMethod(2);
  changeLine("J1", "010100LA", [](JCCostRecord& l) { l.CostToCompleteReported = 1500_d; });
  inSession([] { ASSERT_TRUE(forceJob("J1", readFieldReportSettings(), ForceKind::MatchBudget).ok()); });
  EXPECT_TRUE(line("J1", "010100LA").FieldReportValue.value().isZero());
  EXPECT_EQ(line("J1", "020100SCCC").FieldReportValue.value(), 2000_d);
}

// With a method that has no field to save to, the save must fail before it clears anything, or the
// 55 entered in the field would be lost.
TEST_F(FieldProgress, AnUnknownMethodKeepsThePendingValuesAndSaysWhy) {
  setMethod(4);
  changeLine("J1", "010100LA", [](JCCostRecord& l) { l.FieldReportValue = 55_d; });
  inSession([] {
    const vlt::Result<void> saved = ApplyFieldReportValues("J1", readFieldReportSettings(), false);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().message.find("kept"), std::string::npos) << saved.error().message;
  });
  EXPECT_EQ(line("J1", "010100LA").FieldReportValue.value(), 55_d);
}

TEST_F(FieldProgress, ALineThatCannotBeWrittenRollsEveryLineBackAndIsNamed) {
  changeLine("J1", "010100LA", [](JCCostRecord& l) { l.FieldReportValue = 55_d; });
  changeLine("J1", "020100SCCC", [](JCCostRecord& l) { l.FieldReportValue = 30_d; });
  (void)line("J1", "020100SCCC");
  // The hold applies to the record JCCost stands on, so the line has to be read just before it.
  ASSERT_EQ(JCCost.hold(), 0);  // another user holds the last line
  inSession([] {
    const vlt::Result<void> saved = ApplyFieldReportValues("J1", readFieldReportSettings(), false);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().message.find("020100SCCC"), std::string::npos) << saved.error().message;
  });
  ASSERT_EQ(JCCost.release(), 0);
  // The failure comes at the subcontract line, yet the labour line must also be as it was: 55
  // still pending and the percent still 0. Saving a job is all or nothing.
  EXPECT_EQ(line("J1", "010100LA").FieldReportValue.value(), 55_d) << "the first line was rolled back";
  EXPECT_DOUBLE_EQ(line("J1", "010100LA").PercentComplete, 0.0);
}

// The open transaction on JCCost keeps marking from writing. Marking touches both the lines and
// the job header, so the test checks that neither a pending value nor the estimate was stored.
TEST_F(FieldProgress, MarkingCompleteWhileAnotherUserWritesChangesNothing) {
  vlt::data::Transaction other(std::chrono::seconds(1), {&JCCost});
  ASSERT_EQ(other.begin(), 0);
  inSession([] {
    const vlt::Result<Decimal> marked = markJobComplete("J1", readFieldReportSettings(), false);
    ASSERT_FALSE(marked.ok());
    EXPECT_NE(marked.error().message.find("nothing was changed"), std::string::npos);
  });
  // The other transaction is ended before the rows are read back, so the checks look at the stored
  // state.
  ASSERT_EQ(other.rollback(), 0);
  EXPECT_TRUE(line("J1", "010100LA").FieldReportValue.value().isZero());
  EXPECT_TRUE(estimatedTotal("J1").isZero());
}

// A pending quantity is enough on its own, without any pending value, and a single line of the job
// suffices. J2 must still answer no, since the search is limited to the job asked for.
TEST_F(FieldProgress, PendingValuesOfAJobAreFound) {
  inSession([] { EXPECT_FALSE(jobHasPending("J1").value()); });
  changeLine("J1", "010150MBB", [](JCCostRecord& l) { l.FieldReportQuantity = 1_d; });
  inSession([] {
    EXPECT_TRUE(jobHasPending("J1").value());
    EXPECT_FALSE(jobHasPending("J2").value());
  });
}

}  // namespace
}  // namespace vltjc::test

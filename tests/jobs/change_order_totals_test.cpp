// The contract and budget lines rebuilt from stored change orders, and one
// order removed with what it added: statuses compare exactly as stored.
#include "jobs/change_order_totals.h"

#include <gtest/gtest.h>

#include "jobs/job_rows.h"
#include "jobs_fixture.h"
#include "platform/data/transaction.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::Decimal;

// The fixture stores one job with three budget lines and four change orders, each order with a
// status the totals code has to judge. Rows go through the shared record buffers (JCC, JCCOH,
// JCCOD), so each helper clears a buffer, fills it and inserts, and a later read overwrites what
// the buffer held. The tests then call the rebuild or the removal and read the lines back with
// stored(). Where a call is expected to stop at a message box, it is started through the driver,
// the box is answered, and only then are the rows compared.
class ChangeOrderTotals : public JobsCompany {
 protected:
  ChangeOrderTotals() {
    addJob([](JCHeaderRecord& j) {
      j.JobID = "J10001";
      j.OriginalContract = 100000_d;
      j.CurrentContract = 100000_d;
    });
    line("0100", "L", 40000_d, 0_d);
    line("0200", "S", 1000_d, 25000_d);
    line("0300", "M", 500_d, 0_d);
    approved_ = order("Approved", 5000_d, 7, {{"0100L", 4000_d, 10_d}, {"0200S", 1000_d, 0_d}});
    internal_ = order("Internal", 0_d, 0, {{"0100L", 700_d, 2_d}});
    pending_ = order("Pending", 300_d, 0, {{"0300M", 300_d, 0_d}});
    order("approved", 900_d, 0, {{"0300M", 900_d, 0_d}});
  }

  // Returns void because the ASSERT macros can only leave a void function. A failure ends this
  // helper but not the constructor that called it.
  static void line(const char* code, const char* type, Decimal budget, Decimal contract) {
    JCCost.clear();
    JCC.JobID = "J10001";
    JCC.CostCode = code;
    JCC.CostType = type;
    JCC.EntryMask = std::string(code) + type;
    JCC.RecordID = vlt::left("J10001", 10) + code + "      " + type;
    JCC.OriginalBudget = budget;
    JCC.OriginalContract = contract;
    JCC.CurrentBudget = budget;
    // A unit budget of 50 on each line makes a change visible: a rebuild must leave it alone,
    // while a removal subtracts the order's units from it.
    JCC.CurrentUnitBudget = 50_d;
    ASSERT_EQ(JCCost.ensureOpen(), 0);
    ASSERT_EQ(JCCost.insert(), 0);
  }
  struct Detail {
    const char* mask;
    Decimal budget, units;
  };
  static std::uint32_t order(const char* status, Decimal approved, std::uint32_t phase, std::vector<Detail> details) {
    EXPECT_EQ(Access_JCCOH.ensureOpen(), 0);
    EXPECT_EQ(Access_JCCOD.ensureOpen(), 0);
    Access_JCCOH.clear();
    JCCOH.JobID = "J10001";
    JCCOH.Status = status;
    JCCOH.ApprovedAmt = approved;
    JCCOH.PhaseID = phase;
    EXPECT_EQ(Access_JCCOH.insert(), 0);
    // The order number is not set above; it is read from the record after the insert. The header
    // therefore has to be stored before the details, which carry that number.
    const std::uint32_t coid = JCCOH.COID;
    for (const Detail& d : details) {
      Access_JCCOD.clear();
      JCCOD.COID = coid;
      JCCOD.JobID = "J10001";
      JCCOD.CostCode = d.mask;
      JCCOD.BudgetRevisionAmt = d.budget;
      JCCOD.QuantityRevisionAmt = d.units;
      EXPECT_EQ(Access_JCCOD.insert(), 0);
    }
    return coid;
  }
  struct Line {
    Decimal current, changes, units, unitBudget;
    friend bool operator==(const Line&, const Line&) = default;
  };
  // Defined as a friend inside the fixture, yet found for Line by argument-dependent lookup
  // because Line is nested here. It lets a failed comparison print all four amounts.
  friend std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << l.current.toString() << "/" << l.changes.toString() << "/" << l.units.toString() << "/"
               << l.unitBudget.toString();
  }
  // Reads through the shared JCC buffer and leaves the fetched row current. The failed-store test
  // relies on that to hold the row it has just read.
  static Line stored(const char* mask) {
    JCCost.clear();
    JCC.JobID = "J10001";
    JCC.EntryMask = mask;
    EXPECT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0);
    return {JCC.CurrentBudget.value(), JCC.ChangeOrders.value(), JCC.ChangeOrderUnits.value(),
            JCC.CurrentUnitBudget.value()};
  }

  std::uint32_t approved_ = 0, internal_ = 0, pending_ = 0;
};

TEST_F(ChangeOrderTotals, TheContractCountsApprovedOrdersOnly) {
  // 100000 plus the approved 5000 gives 105000; the 300 of the pending order and the 900 of
  // "approved" stay out. The second job has no orders, so its base amount comes back unchanged.
  EXPECT_EQ(recalculatedContract("J10001", 100000_d), 105000_d);
  EXPECT_EQ(recalculatedContract("J20002", 100000_d), 100000_d);
}

TEST_F(ChangeOrderTotals, BudgetsCountApprovedAndInternalLinesAndKeepUnitBudgets) {
  bool done = false;
  inSession([&] { done = rebuildChangeOrderBudgets("J10001"); });
  ASSERT_TRUE(done);
  // 40000 + 4000 approved + 700 internal = 44700, and 10 + 2 units = 12.
  EXPECT_EQ(stored("0100L"), (Line{44700_d, 4700_d, 12_d, 50_d}));
  // This line starts from its original contract of 25000, not its budget of 1000, so the approved
  // 1000 makes 26000.
  EXPECT_EQ(stored("0200S"), (Line{26000_d, 1000_d, 0_d, 50_d}));  // subcontract: original contract
  EXPECT_EQ(stored("0300M"), (Line{500_d, 0_d, 0_d, 50_d}));       // pending and "approved" count nowhere
}

TEST_F(ChangeOrderTotals, RemovingAnOrderTakesBackWhatItsStatusCounted) {
  // A phase the approved order was booked to, for the job tracking by scheduled value.
  ASSERT_EQ(JCPhase.ensureOpen(), 0);
  JCPhase.clear();
  JCP.JobID = "J10001";
  JCP.OriginalContractAmount = 20000_d;
  JCP.ChangeOrderAmount = 5000_d;
  JCP.ContractAmount = 25000_d;
  ASSERT_EQ(JCPhase.insert(), 0);
  const std::uint32_t phase = JCP.RecordID;
  // The approved order was stored with phase 7; it is pointed here at the phase row just inserted,
  // whose number is known only after the insert.
  Access_JCCOH.clear();
  JCCOH.COID = approved_;
  ASSERT_EQ(Access_JCCOH.fetch(JCCOHFile::KEYCOID), 0);
  JCCOH.PhaseID = phase;
  ASSERT_EQ(Access_JCCOH.update(), 0);
  ASSERT_EQ(Notes.ensureOpen(), 0);
  // The internal order gets no note, so the expected count goes 1, 1, 0 over the three removals.
  for (const std::uint32_t coid : {pending_, approved_}) {
    Notes.clear();
    NOTE.EntityTable = "JCCOH";
    NOTE.EntityID = changeOrderNoteID(coid);
    ASSERT_EQ(Notes.insert(), 0);
  }
  const Line before = stored("0100L");

  struct Case {
    std::uint32_t coid;
    bool tracks;
    Decimal contractLoss;
    Line line0100;
    Decimal phaseContract;
    std::int64_t notesLeft;
  };
  // The cases build on each other and must keep this order. No rebuild has run, so 0100L starts at
  // 40000 with no change orders. The internal removal gives 40000 - 700 = 39300 and 50 - 2 = 48;
  // the approved one then gives 39300 - 4000 = 35300 and 48 - 10 = 38. Only the approved order
  // lowers the phase, 25000 - 5000 = 20000.
  for (const Case& c : {Case{pending_, true, 0_d, before, 25000_d, 1},
                        Case{internal_, true, 0_d, Line{39300_d, -700_d, -2_d, 48_d}, 25000_d, 1},
                        Case{approved_, true, 5000_d, Line{35300_d, -4700_d, -12_d, 38_d}, 20000_d, 0}}) {
    SCOPED_TRACE(c.coid);
    std::optional<Decimal> loss;
    inSession([&] { loss = removeChangeOrder(c.coid, c.tracks); });
    ASSERT_TRUE(loss);
    EXPECT_EQ(*loss, c.contractLoss);
    EXPECT_EQ(stored("0100L"), c.line0100);
    JCPhase.clear();
    JCP.RecordID = phase;
    ASSERT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
    EXPECT_EQ(JCP.ContractAmount.value(), c.phaseContract);
    EXPECT_EQ(rows(Notes), c.notesLeft);
    Access_JCCOD.clear();
    JCCOD.COID = c.coid;
    EXPECT_NE(Access_JCCOD.fetch(JCCODFile::KEYCOID), 0);
    Access_JCCOH.clear();
    JCCOH.COID = c.coid;
    EXPECT_NE(Access_JCCOH.fetch(JCCOHFile::KEYCOID), 0);
  }
}

TEST_F(ChangeOrderTotals, AFailedStoreLeavesEveryLineAsItWas) {
  const Line first = stored("0100L");
  // Another user holds the second line: the first is rewritten before the
  // second refuses.
  stored("0200S");
  ASSERT_EQ(JCCost.hold(), 0);
  // Started through the driver because the call waits at a message box. Its own result is checked
  // inside the session, after the box is answered.
  vlt::testing::must(driver_->start([] { EXPECT_FALSE(rebuildChangeOrderBudgets("J10001")); }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_TRUE(vlt::testing::must(driver_->control("?Text")).text.ends_with(" Saving JCCost"));
  vlt::testing::must(driver_->answer("OK"));
  vlt::testing::must(driver_->wait());
  EXPECT_EQ(stored("0100L"), first);
  ASSERT_EQ(JCCost.release(), 0);
}

TEST_F(ChangeOrderTotals, ARemovalThatFailsAtTheHeaderLeavesTheLinesAsTheyWere) {
  const Line before = stored("0100L");
  // Another user holds the order's header, the last row the removal deletes.
  Access_JCCOH.clear();
  JCCOH.COID = approved_;
  ASSERT_EQ(Access_JCCOH.fetch(JCCOHFile::KEYCOID), 0);
  ASSERT_EQ(Access_JCCOH.hold(), 0);
  // Starts with a value so that the empty result checked below can only have come from the call.
  std::optional<Decimal> loss = 1_d;
  vlt::testing::must(driver_->start([&] { loss = removeChangeOrder(approved_, true); }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_TRUE(vlt::testing::must(driver_->control("?Text")).text.ends_with(" Deleting JCCOH"));
  vlt::testing::must(driver_->answer("OK"));
  vlt::testing::must(driver_->wait());
  ASSERT_EQ(Access_JCCOH.release(), 0);
  EXPECT_EQ(loss, std::nullopt);
  EXPECT_EQ(stored("0100L"), before);
  Access_JCCOD.clear();
  JCCOD.COID = approved_;
  // The details are still found, although the removal reaches them before the header that refused.
  EXPECT_EQ(Access_JCCOD.fetch(JCCODFile::KEYCOID), 0);
}

TEST_F(ChangeOrderTotals, ATransactionThatCannotStartInTimeWritesNothingAndSaysSo) {
  const Line first = stored("0100L");
  // This transaction stays open over JCCost while the rebuild tries to begin its own. It has to be
  // rolled back before the line is read again.
  vlt::data::Transaction other(std::chrono::seconds(1), {&JCCost});  // another user writing
  ASSERT_EQ(other.begin(), 0);
  vlt::testing::must(driver_->start([] { EXPECT_FALSE(rebuildChangeOrderBudgets("J10001")); }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_EQ(driver_->top()->title, "Transaction Framing Error");
  vlt::testing::must(driver_->answer("OK"));
  vlt::testing::must(driver_->wait());
  ASSERT_EQ(other.rollback(), 0);
  EXPECT_EQ(stored("0100L"), first);
}

}  // namespace
}  // namespace vltjc::test

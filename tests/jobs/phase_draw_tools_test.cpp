// The scheduled-value tools over a job's phases: the default retainage, the
// draw figures and the change-order columns, never another job's phases.
#include "jobs/phase_draw_tools.h"

#include <gtest/gtest.h>

#include <vector>

#include "jobs_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;
using vlt::testing::must;

// Phases and change orders for the draw tools. Results are read back from the file by record
// number, not taken from what a tool leaves in the buffer.
class PhaseDrawTools : public JobsCompany {
 protected:
  PhaseDrawTools() {
    EXPECT_EQ(JCPhase.ensureOpen(), 0);
    EXPECT_EQ(Access_JCCOH.ensureOpen(), 0);
  }
  // Every amount the tools may clear or rebuild starts nonzero, and the two change-order columns
  // start at 1, a value no test expects afterwards. A column left untouched therefore shows.
  static std::uint32_t addPhase(const char* job, double retainage, Decimal contract = 0_d) {
    JCPhase.clear();
    JCP.JobID = job;
    JCP.AIARetainage = retainage;
    JCP.ContractAmount = contract;
    JCP.OriginalContractAmount = 1_d;
    JCP.ChangeOrderAmount = 1_d;
    JCP.DrawAmount1 = 100_d;
    JCP.PriorBilled = 50_d;
    JCP.DrawAmount17 = 5_d;
    EXPECT_EQ(JCPhase.insert(), 0);
    return JCP.RecordID;
  }
  static void addOrder(std::uint32_t phase, const char* status, Decimal amount) {
    Access_JCCOH.clear();
    JCCOH.JobID = "J10001";
    JCCOH.PhaseID = phase;
    JCCOH.Status = status;
    JCCOH.ApprovedAmt = amount;
    EXPECT_EQ(Access_JCCOH.insert(), 0);
  }
  // Returns a copy, because the next fetch overwrites the shared JCP buffer.
  static JCPhaseRecord phase(std::uint32_t id) {
    JCPhase.clear();
    JCP.RecordID = id;
    EXPECT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
    return JCP;
  }
};

TEST_F(PhaseDrawTools, TheDefaultRetainageGoesOnlyWhereItDiffers) {
  // With a default of 10, the phase already at 10 needs no write; those at 5 and 0 do, hence a
  // stored count of 2.
  const std::uint32_t ids[] = {addPhase("J10001", 10), addPhase("J10001", 5), addPhase("J10001", 0)};
  const std::uint32_t other = addPhase("J20002", 5);
  RetainageForced result;
  inSession([&] { result = forceDefaultRetainage("J10001", 10); });
  EXPECT_EQ(result.stored, 2);
  EXPECT_EQ(result.failed, 0);
  for (std::uint32_t id : ids) EXPECT_EQ(phase(id).AIARetainage, 10);
  EXPECT_EQ(phase(other).AIARetainage, 5);
}

TEST_F(PhaseDrawTools, DrawFiguresClearTogetherOrNotAtAll) {
  const std::uint32_t mine = addPhase("J10001", 0);
  addPhase("J10001", 0);
  const std::uint32_t other = addPhase("J20002", 0);
  // Starts at the opposite of the expected outcome, so a result that was never assigned fails the
  // test.
  PhaseWrite result = PhaseWrite::Stored;
  must(driver_->start([&] {
    // With the phase file open read-only the reset cannot write. Closing it afterwards ends that
    // mode before the second reset below.
    ASSERT_EQ(JCPhase.close(), 0);
    ASSERT_EQ(JCPhase.open(vlt::data::kReadOnly), 0);
    result = resetDrawFigures("J10001");
    ASSERT_EQ(JCPhase.close(), 0);
  }));
  // The reset is waiting on its message here; the result is valid only after the answer and the
  // wait.
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Saving JCPhase"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(result, PhaseWrite::Failed);
  EXPECT_EQ(phase(mine).DrawAmount1.value(), 100_d);

  inSession([&] { result = resetDrawFigures("J10001"); });
  EXPECT_EQ(result, PhaseWrite::Stored);
  const JCPhaseRecord cleared = phase(mine);
  EXPECT_EQ(cleared.DrawAmount1.value(), 0_d);
  EXPECT_EQ(cleared.PriorBilled.value(), 0_d);
  EXPECT_EQ(cleared.DrawAmount17.value(), 0_d);
  EXPECT_EQ(phase(other).PriorBilled.value(), 50_d);
}

TEST_F(PhaseDrawTools, TrackingTakesTheApprovedOrdersAndOffClearsBothColumns) {
  // Of a contract of 1000 only the approved 200 on this phase counts, giving 1000 - 200 = 800 as
  // the original amount. The pending 50 and the 70 on another phase number stay out.
  const std::uint32_t id = addPhase("J10001", 0, 1000_d);
  addOrder(id, "Approved", 200_d);
  addOrder(id, "Pending", 50_d);
  addOrder(id + 1, "Approved", 70_d);
  struct Case {
    bool tracked;
    Decimal changeOrders, original;
  };
  // The second case runs on what the first stored, so 200 and 800 must both return to 0 while the
  // contract amount stays 1000.
  for (const Case& c : {Case{true, 200_d, 800_d}, Case{false, 0_d, 0_d}}) {
    PhaseWrite result = PhaseWrite::Failed;
    inSession([&] { result = rebuildPhaseChangeOrders("J10001", c.tracked); });
    EXPECT_EQ(result, PhaseWrite::Stored);
    const JCPhaseRecord stored = phase(id);
    EXPECT_EQ(stored.ChangeOrderAmount.value(), c.changeOrders);
    EXPECT_EQ(stored.OriginalContractAmount.value(), c.original);
    EXPECT_EQ(stored.ContractAmount.value(), 1000_d);
  }
}

}  // namespace
}  // namespace vltjc::test

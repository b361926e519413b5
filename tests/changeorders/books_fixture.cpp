/*
 * Sets up one job in the test tables and runs change orders through the bookkeeping calls. openNew
 * and openStored capture a ChangeOrderOpening in a HeaderForm, and ok or cancel later pass that
 * same opening to CompleteChangeOrder or CancelChangeOrder. Each of these four steps first loads
 * the global code length and the job buffer's contract, the latter from jobContract_, which only a
 * successful ok changes afterwards. expectBooksAgree then compares the stored figures with totals
 * recomputed from the orders.
 */
#include "books_fixture.h"

#include <map>
#include <ostream>

#include "jobs/change_order_totals.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"

namespace vltjc::test {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;
using vlt::operator""_d;

ChangeOrderBooks::ChangeOrderBooks() {
  addJob([](JCHeaderRecord& j) {
    j.JobID = "J1";
    j.OriginalContract = 100000_d;
    j.CurrentContract = 100000_d;
    j.ChangeOrdersInPhase = 1;
  });
  // This must match the job's CurrentContract above, since each session copies jobContract_ into
  // the job buffer.
  jobContract_ = 100000_d;
  addLine("0100", "L", "", 40000_d, 0_d);
  // The original budget and the contract differ here, so using the wrong one as the base gives
  // 1,000.00 instead of 25,000.00.
  addLine("0200", "S", "", 1000_d, 25000_d);
  addLine("0300", "M", "", 500_d, 0_d);
  phaseOne_ = addPhase(40000_d);
  phaseTwo_ = addPhase(60000_d);
}

void ChangeOrderBooks::addLine(const std::string& code, const std::string& type, const std::string& group,
                               const Decimal& original, const Decimal& contract) {
  ASSERT_EQ(JCCost.ensureOpen(), 0);
  JCCost.clear();
  JCC.JobID = "J1";
  JCC.CostCode = code;
  JCC.CostType = type;
  JCC.GroupCode = group;
  // Joined without padding, so "0100", "L" and a blank group give 0100L, the mask that stored()
  // looks up.
  JCC.EntryMask = code + type + group;
  JCC.RecordID = vlt::left("J1", 10) + vlt::left(code, 10) + type + vlt::left(group, 3);
  JCC.OriginalBudget = original;
  JCC.OriginalContract = contract;
  // A subcontract line starts from its contract and other types from their original budget;
  // expectBooksAgree picks its base by the same rule.
  JCC.CurrentBudget = type == "S" ? contract : original;
  JCC.CurrentUnitBudget = 50_d;
  ASSERT_EQ(JCCost.insert(), 0);
}

std::uint32_t ChangeOrderBooks::addPhase(const Decimal& original, std::uint32_t coid) {
  // ASSERT_EQ needs a function returning void, so this one reports a failure with EXPECT_EQ and
  // still returns an id.
  EXPECT_EQ(JCPhase.ensureOpen(), 0);
  JCPhase.clear();
  JCP.JobID = "J1";
  JCP.COID = coid;
  JCP.OriginalContractAmount = original;
  JCP.ContractAmount = original;
  EXPECT_EQ(JCPhase.insert(), 0);
  return JCP.RecordID;
}

ChangeOrderBooks::HeaderForm ChangeOrderBooks::openNew() {
  HeaderForm form;
  // A failed assertion leaves only the lambda, so the form is still returned with whatever was
  // filled in by then.
  inSession([&] {
    vlt::suite::COSTCODELEN() = codeLength_;
    JCH.CurrentContract = jobContract_;
    ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
    // The form primes a new order with its number at once.
    Access_JCCOH.clear();
    JCCOH.JobID = job_;
    JCCOH.Status = "Approved";
    // Priming comes before OpenChangeOrder so that the buffer already holds the new COID, by which
    // ok and cancel fetch the row later.
    ASSERT_EQ(Access_JCCOH.primeAutoNumber(), 0);
    form.opening = OpenChangeOrder(true);
    form.coid = JCCOH.COID;
  });
  return form;
}

ChangeOrderBooks::HeaderForm ChangeOrderBooks::openStored(std::uint32_t coid) {
  HeaderForm form;
  inSession([&] {
    vlt::suite::COSTCODELEN() = codeLength_;
    JCH.CurrentContract = jobContract_;
    ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
    Access_JCCOH.clear();
    JCCOH.COID = coid;
    ASSERT_EQ(Access_JCCOH.fetch(JCCOHFile::KEYCOID), 0);
    // Called straight after the fetch, while JCCOH still holds the order as stored.
    form.opening = OpenChangeOrder(false);
    form.coid = coid;
    form.changeOrderID = clip(JCCOH.ChangeOrderID.str());
    form.status = clip(JCCOH.Status.str());
    form.approved = JCCOH.ApprovedAmt.value();
    form.phase = JCCOH.PhaseID;
    form.memo = JCCOH.Memo.str();
  });
  return form;
}

bool ChangeOrderBooks::ok(HeaderForm& form, bool saveFails) {
  bool done = false;
  inSession([&] {
    vlt::suite::COSTCODELEN() = codeLength_;
    JCH.CurrentContract = jobContract_;
    JCH.ChangeOrdersInPhase = tracksInPhase_;
    ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
    Access_JCCOH.clear();
    JCCOH.COID = form.coid;
    // The row is fetched before the form's values are laid over it, so fields the form does not
    // hold keep their stored values in the update.
    ASSERT_EQ(Access_JCCOH.fetch(JCCOHFile::KEYCOID), 0);
    JCCOH.ChangeOrderID = form.changeOrderID;
    JCCOH.Status = form.status;
    JCCOH.ApprovedAmt = form.approved;
    JCCOH.PhaseID = form.phase;
    JCCOH.Memo = form.memo;
    // With saveFails set the callback returns false without calling update, which plays a header
    // that could not be saved.
    done = CompleteChangeOrder(form.opening, [&] { return !saveFails && Access_JCCOH.update() == 0; });
    if (done) {
      jobContract_ = JCH.CurrentContract.value();
    } else {
      EXPECT_EQ(JCH.CurrentContract.value(), jobContract_) << "the job buffer keeps its contract";
    }
  });
  return done;
}

bool ChangeOrderBooks::cancel(HeaderForm& form) {
  bool done = false;
  inSession([&] {
    vlt::suite::COSTCODELEN() = codeLength_;
    JCH.CurrentContract = jobContract_;
    done = CancelChangeOrder(form.opening);
    // Only a new order loses its row; cancelling a stored one leaves it in the table.
    if (done && form.opening.adding) {
      // The form's cancelled insert gives the number back.
      Access_JCCOH.clear();
      JCCOH.COID = form.coid;
      ASSERT_EQ(Access_JCCOH.fetch(JCCOHFile::KEYCOID), 0);
      ASSERT_EQ(Access_JCCOH.remove(), 0);
    }
    EXPECT_EQ(JCH.CurrentContract.value(), jobContract_);
  });
  return done;
}

std::uint32_t ChangeOrderBooks::addDetail(std::uint32_t coid, const std::string& mask, const Decimal& budget,
                                          const Decimal& units) {
  EXPECT_EQ(Access_JCCOD.ensureOpen(), 0);
  Access_JCCOD.clear();
  JCCOD.COID = coid;
  JCCOD.JobID = "J1";
  // This field takes the whole mask, such as 0100L, not the bare cost code.
  JCCOD.CostCode = mask;
  JCCOD.BudgetRevisionAmt = budget;
  JCCOD.QuantityRevisionAmt = units;
  EXPECT_EQ(Access_JCCOD.insert(), 0);
  return JCCOD.CODID;
}

void ChangeOrderBooks::changeDetail(std::uint32_t codid, const std::string& mask, const Decimal& budget,
                                    const Decimal& units) {
  ASSERT_EQ(Access_JCCOD.ensureOpen(), 0);
  Access_JCCOD.clear();
  JCCOD.CODID = codid;
  ASSERT_EQ(Access_JCCOD.fetch(JCCODFile::KEYCODID), 0);
  JCCOD.CostCode = mask;
  JCCOD.BudgetRevisionAmt = budget;
  JCCOD.QuantityRevisionAmt = units;
  ASSERT_EQ(Access_JCCOD.update(), 0);
}

void ChangeOrderBooks::deleteDetail(std::uint32_t codid) {
  ASSERT_EQ(Access_JCCOD.ensureOpen(), 0);
  Access_JCCOD.clear();
  JCCOD.CODID = codid;
  ASSERT_EQ(Access_JCCOD.fetch(JCCODFile::KEYCODID), 0);
  ASSERT_EQ(Access_JCCOD.remove(), 0);
}

ChangeOrderBooks::Line ChangeOrderBooks::stored(const std::string& mask) {
  EXPECT_EQ(JCCost.ensureOpen(), 0);
  JCCost.clear();
  JCC.JobID = "J1";
  JCC.EntryMask = mask;
  EXPECT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0) << mask;
  // The order must follow the members of Line: current, changes, units, unitBudget.
  return {JCC.CurrentBudget.value(), JCC.ChangeOrders.value(), JCC.ChangeOrderUnits.value(),
          JCC.CurrentUnitBudget.value()};
}

ChangeOrderBooks::Phase ChangeOrderBooks::storedPhase(std::uint32_t id) {
  EXPECT_EQ(JCPhase.ensureOpen(), 0);
  JCPhase.clear();
  JCP.RecordID = id;
  EXPECT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
  return {JCP.ChangeOrderAmount.value(), JCP.ContractAmount.value()};
}

void ChangeOrderBooks::expectBooksAgree() {
  ASSERT_EQ(JCCost.ensureOpen(), 0);
  // The lines are copied out first, so nothing called in the second loop can disturb the scan.
  std::vector<JCCostRecord> lines;
  JCCost.clear();
  JCC.JobID = "J1";
  ASSERT_EQ(JCCost.setFrom(JCCostFile::KEYJOBID), 0);
  while (JCCost.next() == 0 && clip(JCC.JobID.str()) == "J1") lines.push_back(JCC);
  for (const JCCostRecord& line : lines) {
    const std::string mask = clip(line.CostCode.str()) + line.CostType.str() + clip(line.GroupCode.str());
    const CountedChangeOrders counted = countedChangeOrders("J1", mask);
    const Decimal base = line.CostType.str() == "S" ? line.OriginalContract.value() : line.OriginalBudget.value();
    // A 0200S line with 1,200.00 and 2 units counted must read 26,200.00 current, 1,200.00
    // changes, 2 units and 52 budgeted units.
    EXPECT_EQ((Line{line.CurrentBudget.value(), line.ChangeOrders.value(), line.ChangeOrderUnits.value(),
                    line.CurrentUnitBudget.value()}),
              (Line{base + counted.amount, counted.amount, counted.units, 50_d + counted.units}))
        << mask;
  }
  EXPECT_EQ(jobContract_, recalculatedContract("J1", 100000_d));
  // Phase amounts are compared only when orders are tracked by scheduled value.
  if (tracksInPhase_ != 1) return;
  std::map<std::uint32_t, Decimal> approvedOn;
  ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
  Access_JCCOH.clear();
  JCCOH.JobID = "J1";
  ASSERT_EQ(Access_JCCOH.setFrom(JCCOHFile::KEYJOBID), 0);
  while (Access_JCCOH.next() == 0 && clip(JCCOH.JobID.str()) == "J1")
    if (countsInContract(clip(JCCOH.Status.str()))) approvedOn[JCCOH.PhaseID] += JCCOH.ApprovedAmt.value();
  for (const std::uint32_t phase : {phaseOne_, phaseTwo_}) {
    JCPhase.clear();
    JCP.RecordID = phase;
    ASSERT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
    // storedPhase fetches the same row again, so JCP's original amount is the same whichever
    // argument is evaluated first. With 5,000.00 approved, phase one must read 5,000.00 and
    // 45,000.00.
    EXPECT_EQ(storedPhase(phase), (Phase{approvedOn[phase], JCP.OriginalContractAmount.value() + approvedOn[phase]}))
        << "phase " << phase;
  }
}

// GoogleTest prints mismatched lines through this operator, in the member order of Line.
std::ostream& operator<<(std::ostream& out, const ChangeOrderBooks::Line& l) {
  return out << l.current.toString() << "/" << l.changes.toString() << "/" << l.units.toString() << "/"
             << l.unitBudget.toString();
}

std::ostream& operator<<(std::ostream& out, const ChangeOrderBooks::Phase& p) {
  return out << p.changes.toString() << "/" << p.contract.toString();
}

}  // namespace vltjc::test

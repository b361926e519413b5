/*
 * Works out the report's amounts and captions, partly by reading a job's records and partly by
 * arithmetic on sums handed in. The functions that read by job set the job's key, position with
 * setFrom and step with next until another job's record turns up, which relies on the key keeping
 * a job's records together. They move the shared record buffers as they go, so a caller can't
 * count on its own place in those tables afterwards. When setFrom fails they return an empty
 * result, while next goes through StopIfUnreadable.
 */
#include "reports/analysis/job_status_figures.h"

#include <fmt/format.h>

#include "frame/frame.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::uint8_t kVoided = 3;

// The limit itself still fits, and the sign is ignored: with 9,999,999, both 10,000,000 and
// -10,000,000 are beyond.
bool beyond(const Money& value, std::int64_t limit) { return value.value().abs() > vlt::Decimal(limit); }

}  // namespace

void StatusSums::add(const vlt::Decimal& lineBudget, const vlt::Decimal& lineCost) {
  budget += lineBudget;
  cost += lineCost;
}

// Positive when over budget: cost 1,200 on a budget of 1,000 gives 200.
vlt::Decimal StatusSums::variance() const { return cost.value() - budget.value(); }

vlt::Decimal StatusSums::spent() const { return keep(kStatusPercent, percentOf(cost, budget)); }

std::string changeOrderStatusCaption(int count, std::string_view status) {
  if (count == 0) return fmt::format("No {} Changes", status);
  return fmt::format("{} {} Change{}:", count, status, count == 1 ? "" : "s");
}

Money openRetainage(const JCHeaderRecord& job) {
  Money open;
  ARInv.clear();
  ARI.JobID = job.JobID;
  if (ARInv.setFrom(ARInv.KEYJOBID) != 0) return open;
  while (StopIfUnreadable(ARInv.next()) == 0 && ARI.JobID == job.JobID) {
    if (ARI.Status == kVoided) continue;
    // Retention 500 with 200 paid and 50 reconciled adds 250.
    open += ARI.Retention.value() - ARI.RetentionPaid.value() - ARI.RetentionReconciled.value();
  }
  return open;
}

std::string firstManagerName(const JCHeaderRecord& job, std::string_view role) {
  JCManager.clear();
  JCM.JobID = job.JobID;
  if (JCManager.setFrom(JCManager.KEYJOBID) != 0) return {};
  // Marks that no manager was found, so that employee number 0 still counts as one.
  std::int64_t employee = -1;
  while (StopIfUnreadable(JCManager.next()) == 0 && JCM.JobID == job.JobID)
    if (vlt::clip(JCM.Type.str()) == role) {
      employee = JCM.EmployeeID;
      break;
    }
  if (employee < 0) return {};
  PREmp.clear();
  PRE.EMPLOYEEID = static_cast<std::uint16_t>(employee);
  if (PREmp.fetch(PREmp.KEYEMPLOYEEID) != 0) return {};
  return vlt::clip(PRE.FULLNAME.str());
}

StatusProfit statusProfit(const vlt::Decimal& contract, const vlt::Decimal& billed, const StatusSums& sums) {
  // The working view is the projected one with the cost to date as its
  // projected cost: contract less cost.
  StatusProfit profit;
  // The cost goes in twice, as cost to date and as projected cost; with a contract of 10,000 and a
  // cost of 6,000, grossProjected is 4,000.
  profit.figures = profitFigures({contract, billed, sums.budget, sums.cost, sums.cost});
  profit.difference = profit.figures.grossProjected;
  return profit;
}

bool printsBurdenLine(const JCLimitsRecord& definition) { return burdenCostTypes(definition) != 0; }

Money burdenAmount(const vlt::Decimal& base, const vlt::Decimal& percent) { return base * percent / 100; }

std::string burdenCaption(const vlt::Decimal& percent) {
  return "Cost of Doing Business (" + exportNumber(percent, "n5.1~%~") + ")";
}

vlt::Decimal BillingRow::percentBilled() const { return keep(kStatusPercent, percentOf(billed, scheduled)); }

BillingSchedule billingSchedule(const JCHeaderRecord& job) {
  BillingSchedule schedule;
  JCPhase.clear();
  JCP.JobID = job.JobID;
  if (JCPhase.setFrom(JCPhase.KEYJOBID) != 0) return schedule;
  while (StopIfUnreadable(JCPhase.next()) == 0 && JCP.JobID == job.JobID) {
    BillingRow row;
    row.number = JCP.PhaseNumber;
    row.description = JCP.Description.str();
    row.scheduled = JCP.ContractAmount;
    row.billed = JCP.PriorBilled;
    // The totals' percent billed comes from these sums, not from an average of the phases: 50
    // billed of 100 and 0 of 300 give 12.5, not 25. Adding comes before the push, which moves the
    // row away.
    schedule.totals.scheduled += row.scheduled;
    schedule.totals.billed += row.billed;
    schedule.phases.push_back(std::move(row));
  }
  return schedule;
}

void LayoutSums::add(const JCCostRecord& line, const CalcResults& slots) {
  // Slots are doubles; each is turned into a decimal at Money's places before it is added, so
  // binary fractions don't build up over a long run.
  const auto slot = [&slots](int index) { return vlt::Decimal::fromDouble(slots[index], Money::places); };
  if (line.CostType == "L") labourUnits += vlt::Decimal::fromDouble(slots[line_slot::Units], 1);
  original += line.OriginalBudget;
  current += line.CurrentBudget;
  // Goes negative once cost passes budget: 5,000 less 6,200 adds -1,200, which can offset what
  // other lines have left.
  remaining += line.CurrentBudget.value() - slot(line_slot::Cost);
  projected += slot(line_slot::Projected);
  overrun += slot(line_slot::OverUnder);
  variance += slot(line_slot::OverUnderToDate);
  cost += slot(line_slot::Cost);
}

bool LayoutSums::fitFlat() const {
  constexpr std::int64_t kSevenNines = 9'999'999;
  return !beyond(labourUnits, 99'999) && !beyond(original, 99'999'999) && !beyond(current, kSevenNines) &&
         !beyond(remaining, kSevenNines) && !beyond(projected, kSevenNines) && !beyond(overrun, kSevenNines) &&
         !beyond(variance, kSevenNines) && !beyond(cost, kSevenNines);
}

std::string costTypeName(char type, std::string_view burdenName) {
  switch (type) {
    case 'L': return "LABOR";
    case 'M': return "MATERIAL";
    case 'E': return "EQUIPMENT";
    case 'S': return "SUBCONTRACT";
    case 'G': return "GENERAL";
    // Capitals first, then the cut: "General Overhead" becomes "GENERAL OVE". A type not listed
    // here prints as its own letter.
    case 'B': return vlt::cut(vlt::upper(burdenName), 11);
    default: return std::string(1, type);
  }
}

}  // namespace vltjc

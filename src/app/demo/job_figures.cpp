// The stored to-date figures of a demo job, added up from what was posted
// for it, by the rules the calculation engine reads the ledger with:
//   - a job-cost line (subsidiary "J", not a billing, not the income code)
//     counts once posted: a debit adds its amount and quantity to its budget
//     line's cost and units, a credit takes them off;
//   - a billing line of a budget line, once posted, adds a credit to the
//     line's billing revenue and takes a debit off;
//   - an income line of the job (the income code, or the billing flag),
//     posted or not, adds a credit to billed in "S/J" and to received in
//     "C/R", and takes a debit off.
// Committed cost is what the open purchase-order lines (status 0 or 1) of
// a budget line still hold beyond what has been invoiced against them.
#include <map>

#include "app/demo/calendar.h"
#include "app/demo/job.h"
#include "app/demo/ledger.h"
#include "platform/runtime/datetime.h"

namespace vltjc::demo {

vlt::Decimal money(Cents amount) { return vlt::Decimal::fromUnits(amount, 2); }
vlt::Decimal hundredths(std::int64_t value) { return vlt::Decimal::fromUnits(value, 2); }
vlt::Decimal tenThousandths(std::int64_t value) { return vlt::Decimal::fromUnits(value, 4); }
std::int64_t hundredthsOf(const vlt::Decimal& value) {
  return static_cast<std::int64_t>(value.round(2).rescaled(2).units());
}

void jobFigures(JobRecords& job) {
  struct Figures {
    vlt::Decimal cost, units, revenue, pastYears, committed;
  };
  std::map<std::string, std::size_t> byRecord, byMask;
  for (std::size_t i = 0; i < job.lines.size(); ++i) {
    byRecord[job.lines[i].RecordID.str()] = i;
    byMask[job.lines[i].EntryMask.str()] = i;
  }
  std::vector<Figures> figures(job.lines.size());
  const std::int32_t secondYear = vlt::date(1, 1, calendar::kFirstYear + 1);
  vlt::Decimal billed, received;

  for (const auto& line : job.ledger) {
    if (line.SubsidiaryID.str() != "J") continue;
    const bool debit = line.CreditDebit.str() == "D";
    const vlt::Decimal amount = debit ? line.Amount.value() : -line.Amount.value();
    const vlt::Decimal quantity = debit ? line.SubsidiaryQuantity.value() : -line.SubsidiaryQuantity.value();
    const bool incomeCode = line.CostCode.str() == kIncomeCode;
    if (line.Posted) {
      const auto found = byRecord.find(line.SubsidiaryCode.str());
      if (found != byRecord.end()) {
        Figures& of = figures[found->second];
        if (line.JobBilling == 0 && !incomeCode) {
          of.cost += amount;
          of.units += quantity;
          if (line.TransDate < secondYear) of.pastYears += amount;
        } else if (line.JobBilling != 0) {
          of.revenue -= amount;
        }
      }
    }
    if (line.JobBilling != 0 || incomeCode) {
      if (line.JournalID.str() == "S/J") billed -= amount;
      if (line.JournalID.str() == "C/R") received -= amount;
    }
  }
  for (const auto& order : job.purchaseOrderLines) {
    if (order.Status > 1) continue;
    const auto found = byMask.find(order.CostCode.str());
    if (found != byMask.end()) figures[found->second].committed += order.Amount.value() - order.AppliedAmount.value();
  }

  vlt::Decimal total;
  for (std::size_t i = 0; i < job.lines.size(); ++i) {
    vlt::tables::JCCostRecord& line = job.lines[i];
    const Figures& of = figures[i];
    line.CostToDate = of.cost;
    line.UnitsToDate = of.units;
    line.BillingRevenue = of.revenue;
    line.BilledToDate = of.revenue;
    line.PastYearCosts = of.pastYears;
    line.CommittedCosts = of.committed;
    if (line.CostType.str() == "B") line.AppliedBurdenExpense = of.cost;
    total += of.cost;
  }

  vlt::Decimal retained, released;
  for (const auto& invoice : job.arInvoices) {
    if (invoice.Status == 3) continue;
    retained += invoice.Retention.value();
    released += invoice.RetentionPaid.value() + invoice.RetentionReconciled.value();
  }
  job.header.Billed = billed;
  job.header.Received = received;
  job.header.Retained = retained;
  job.header.RetentionReconciled = released;
  job.header.TotalCostToDate = total;
}

}  // namespace vltjc::demo

// PrintJCBillingIncome: the summary "Job Cost Billings vs. Income" (summary
// type "B") of the definition whose limit ID REPORTFILTER holds as text, run
// by the summary server.
//
// One line per selected job (summary_lines.h): its original and current
// contract, billed and received to date, what remains of the current
// contract after the receipts, and the retention held and not yet released.
// Billed, received and retention are the engine's figures for the
// definition's date or period range, or the job's stored totals without one
// (summary_gathering.h); unposted billings and receipts add to billed and
// received, never to the retention, and remaining is worked from the
// received figure they make, so received and remaining add up to the
// contract on every line.
#pragma once

#include "reports/summary/summary_lines.h"

namespace vltjc {

void PrintJCBillingIncome();

class BillingIncomeSummary : public SummaryLineReport {
 public:
  BillingIncomeSummary();

 protected:
  SummaryAmounts amounts(const vlt::tables::JCHeaderRecord& job, const SummaryGathering& gathering) const override;
  std::vector<vlt::Decimal> cells(const SummaryAmounts& amounts) const override { return amounts; }
};

}  // namespace vltjc

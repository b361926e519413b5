// PrintJobIncomeCost: the summary "Job Cost vs. Billing Summary" (summary
// type "C") of the definition whose limit ID REPORTFILTER holds as text, run
// by the summary server.
//
// One line per selected job (summary_lines.h): the current contract, billed,
// to be billed (contract less billed), cost to date, received, remaining
// (billed not yet received), "% Margin", cash margin (received less cost)
// and "GP %". Billed and received as the other summaries take them, with
// unposted billings and receipts (summary_gathering.h); cost to date is the
// engine's cost of each budget line under the definition, summed.
//
// The two percentages, at every level from that level's amounts
// (incomeCostPercents): both 0 when the cost to date is 0; "% Margin" the
// cash margin over the cost, with its sign; "GP %" the contract less the
// cost over the contract, 0 when negative or without a contract. Each is
// kept to two places, rounded half away from zero, however wide it is.
#pragma once

#include "reports/summary/summary_lines.h"

namespace vltjc {

void PrintJobIncomeCost();

struct IncomeCostPercents {
  vlt::Decimal margin;
  vlt::Decimal grossProfit;
};

IncomeCostPercents incomeCostPercents(const vlt::Decimal& contract, const vlt::Decimal& cost,
                                      const vlt::Decimal& cashMargin);

class IncomeCostSummary : public SummaryLineReport {
 public:
  IncomeCostSummary();

 protected:
  SummaryAmounts amounts(const vlt::tables::JCHeaderRecord& job, const SummaryGathering& gathering) const override;
  std::vector<vlt::Decimal> cells(const SummaryAmounts& amounts) const override;
};

}  // namespace vltjc

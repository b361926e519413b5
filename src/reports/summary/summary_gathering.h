// The figures the job summaries B, C and D share, per selected job:
//
//   billed and received to date (and B's retention held and released):
//     with a transaction-date or fiscal-period range on the definition, the
//     engine's job figures (JCCALC mode "H") for those ranges; otherwise the
//     job's stored totals. A failed engine call is told (JCERROR) and leaves
//     the four figures at 0.
//   unposted receivables ("Income from Unposted A/R Billings" 1 every batch,
//     2 batches that do not repeat): each unposted invoice of the job adds to
//     billed. B and C take only invoices dated within the date range, when
//     one is set, and add the job's unposted receipts to received the same
//     way; D takes every invoice whatever its date, and no receipts.
//   cost to date (C and D): the engine's cost of each of the job's budget
//     lines (JCCALC mode "D" under the definition, with its "Field Reports
//     are Current"), summed; a failed call is told and adds nothing. A line's
//     own results are handed to `each` for a report that wants more of them.
//
// The unposted batches are read once, when the gathering is made. A report
// makes it inside a CalcRun (calc/calc.h), so the engine reads the company
// and the definition once for the run too. The engine works from the
// definition as stored, found by its limit ID; the gathering's own date test
// takes a blank "To" date as no upper bound.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "calc/calc.h"
#include "calc/line_sources.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"
#include "reports/analysis/analysis_limits.h"

namespace vltjc {

struct SummaryBilling {
  vlt::Decimal billed;
  vlt::Decimal received;
  vlt::Decimal retained;
  vlt::Decimal released;
  bool fromEngine = false;  // the range's figures, else the job's stored totals
};

// How a summary takes unposted receivables.
enum class UnpostedReceivables { WithinDatesWithReceipts, EveryInvoice };

class SummaryGathering {
 public:
  SummaryGathering(const vlt::tables::JCLimitsRecord& definition, UnpostedReceivables unposted);

  // Billed, received and retention of the job, unposted receivables added.
  SummaryBilling billing(const vlt::tables::JCHeaderRecord& job) const;
  // The sum of the engine's cost to date over the job's budget lines; `each`
  // sees every line whose figures were computed, with its results.
  vlt::Decimal costToDate(
      const vlt::tables::JCHeaderRecord& job,
      const std::function<void(const vlt::tables::JCCostRecord& line, const CalcResults& results)>& each = {}) const;

  // Whether billed and received come from the engine's ranges.
  bool ranged() const { return ranged_; }

 private:
  void addUnposted(const std::string& jobId, SummaryBilling& billing) const;

  std::uint32_t limitId_;
  std::string fieldReports_;  // "0" or "1"
  bool ranged_;
  UnpostedReceivables unposted_;
  std::optional<DayRange> dates_;
  UnpostedBillings invoices_;
  UnpostedBillings receipts_;
};

}  // namespace vltjc

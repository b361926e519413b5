// What a work-in-progress report gathers for each selected job: cost to
// date, budget and billings, from three blocks.
//
//   A. The budget lines: every JCCost line of the job adds its current
//      budget. Without a date or fiscal-period range they also give the cost
//      (cost to date, plus committed costs when "Include Committed Costs" is
//      on) and the job's billed amount gives the billings.
//   B. With a date or period range, cost and billings come from the job's
//      ledger rows in the range instead: posted rows of the job subsidiary
//      that are not job-cost journal ("J/C") rows, not billing rows, and not
//      rows of a voided receivables invoice. A row with a cost code is cost
//      (a credit subtracts); a row with the code "0000000000" is income and
//      counts only from the sales journal ("S/J"), a credit adding.
//   C. Without a period range, the unposted batches the definition asks for
//      ("Costs from Unposted Timesheets", "... A/P Invoices" add to cost,
//      "Income from Unposted A/R Billings" to the billings, the last only for
//      the reports that gather it); with a date range each charge's date
//      must lie in it. Option 2 passes over repeating batches.
//
// A range's open "To" end (an empty date, period 0) has no upper bound.
// The unposted batches are read once, when the gathering is made; the
// ledger, budget lines and receivables invoices must be open.
#pragma once

#include <optional>
#include <string>

#include "calc/line_sources.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"
#include "reports/analysis/analysis_limits.h"

namespace vltjc {

struct JobAmounts {
  vlt::Decimal cost;
  vlt::Decimal budget;
  vlt::Decimal billed;
};

// Whether the ledger row's receivables invoice (0: none) was voided; a row
// of a voided invoice counts nowhere. The invoices must be open.
bool voidedReceivablesInvoice(std::uint32_t invoice);

class WipGathering {
 public:
  // receivables: the report gathers unposted receivables billings.
  WipGathering(const vlt::tables::JCLimitsRecord& definition, bool receivables);

  JobAmounts gather(const vlt::tables::JCHeaderRecord& job) const;

  // Whether the run gathers from the ledger (a date or period range), from
  // the unposted batches, and adds committed costs: what the description may
  // claim.
  bool fromLedger() const { return dates_.has_value() || periods_.has_value(); }
  bool unpostedGathered() const { return !periods_.has_value(); }
  bool committedGathered() const { return !fromLedger() && committed_; }

 private:
  void budgetLines(const std::string& jobId, JobAmounts& amounts) const;
  void ledgerRows(const std::string& jobId, JobAmounts& amounts) const;
  void unposted(const std::string& jobId, JobAmounts& amounts) const;
  bool inDates(std::int32_t day) const { return !dates_ || dates_->contains(day); }

  std::optional<DayRange> dates_;
  std::optional<NumberRange> periods_;
  bool committed_ = false;
  UnpostedCharges charges_;
  UnpostedBillings billings_;
};

}  // namespace vltjc

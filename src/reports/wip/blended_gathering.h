// What the blended job summary gathers for a job, in one of two modes fixed
// for the run.
//
// Balance mode (no date or fiscal-period range): each budget line's cost is
// its cost to date, plus what unposted time sheets and payables invoices
// charge to it (by job and entry mask, as the definition asks), plus its
// committed costs with "Include Committed Costs". The contract is the job's
// current contract, the billing the job's billed amount.
//
// Ledger mode (a date or period range): cost comes from the job's posted
// ledger rows in the range (the job subsidiary, not billing rows), a credit
// subtracting, to the type of the row's cost-type letter; a row without a
// letter counts nowhere. No unposted or committed cost is added. The
// contract starts as the original contract; the billing is the job's
// receivables invoices in the range, voided ones left out.
//
// In both modes the budget lines give the original and current budgets by
// type, and the job's "Approved" and "Pending" change orders are listed (in
// ledger mode only those originated up to the end of the range: the "To"
// date, or the last day of the "To" period; an open end or a period the
// calendar does not know cuts off none). An approved order's detail comes off
// the original budgets, a pending order's goes onto the current ones; a
// detail line's type is the letter after the cost code in its code. The
// contract takes a pending order's approved amount (balance mode: the stored
// current contract already holds the approved ones) or, in ledger mode,
// every listed order's. Internal and rejected orders count nowhere.
//
// The unposted batches are read once, when the gathering is made; the
// tables read must be open.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "calc/line_sources.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "reports/analysis/analysis_limits.h"
#include "reports/wip/blended_figures.h"

namespace vltjc {

struct BlendedJob {
  std::string jobId;
  std::string name;
  std::string title;  // "(" ID ") " name
  bool closed = false;
  bool active = false;
  BlendedFigures figures;
  std::vector<BlendedChangeOrder> orders;
};

class BlendedGathering {
 public:
  explicit BlendedGathering(const vlt::tables::JCLimitsRecord& definition);

  BlendedJob gather(const vlt::tables::JCHeaderRecord& job) const;

  bool ledgerMode() const { return ledger_; }
  // Whether unposted and committed costs join the cost: what the description
  // may claim.
  bool unpostedGathered() const { return !ledger_; }
  bool committedGathered() const { return !ledger_ && committed_; }

 private:
  void budgetLines(const std::string& jobId, BlendedFigures& figures) const;
  void ledgerCosts(const std::string& jobId, BlendedFigures& figures) const;
  vlt::Decimal ledgerBilled(const std::string& jobId) const;
  void changeOrders(const vlt::tables::JCHeaderRecord& job, BlendedJob& out) const;

  bool ledger_ = false;
  bool committed_ = false;
  std::optional<DayRange> dates_;      // with "Select Dates:" 1
  std::optional<NumberRange> periods_;  // with "Select Fiscal Periods:" 1
  std::optional<std::int32_t> orderCutOff_;
  UnpostedCharges charges_;
};

}  // namespace vltjc

// What the open-jobs costs and incomes report gathers for a job, in one of
// two modes fixed for the run.
//
// Balance mode (no date or fiscal-period range): each budget line gives its
// cost and units to date; the invoice amount is the job's billed amount.
// Ledger mode: each budget line's cost and units are its own ledger rows
// (by the line's subsidiary code) in the range that are posted, a debit
// adding and anything else subtracting; the invoice amount is every row of
// the job's income line (the job's ID, then "0000000000"), a credit adding,
// whatever its date, period or posting.
//
// The line feeds the column its cost code names (open_jobs_figures.h): cost
// and budget, and for a labour column units and unit budget. The estimate's
// invoice amount is the job's current contract. No unposted or committed
// cost is gathered. The tables read must be open.
#pragma once

#include <optional>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "reports/analysis/analysis_limits.h"
#include "reports/wip/open_jobs_figures.h"

namespace vltjc {

class OpenJobsGathering {
 public:
  explicit OpenJobsGathering(const vlt::tables::JCLimitsRecord& definition);

  OpenJobsRow gather(const vlt::tables::JCHeaderRecord& job) const;

  bool ledgerMode() const { return ledger_; }
  const OverheadPercentages& percentages() const { return percentages_; }

 private:
  void lineFromLedger(const std::string& subsidiaryCode, vlt::Decimal& amount, vlt::Decimal& quantity) const;
  vlt::Decimal ledgerInvoices(const std::string& jobId) const;

  bool ledger_ = false;
  std::optional<DayRange> dates_;
  std::optional<NumberRange> periods_;
  OverheadPercentages percentages_{};
};

}  // namespace vltjc

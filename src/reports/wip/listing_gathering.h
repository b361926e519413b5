// What the work-in-progress listings gather for a job (listing_figures.h).
//
// Budgets come from the job's budget lines in every mode: the current
// budget by type, and for labour the unit budget as hours. The costs:
//
//   Budget-line mode (the standard listing without dates, periods or month
//   and year figures; the custom listing without dates or periods): each
//   line's cost to date (plus committed costs when the standard listing is
//   asked for them) by type, labour units as hours; billed and received are
//   the job's. The standard listing's total cost takes every line, whatever
//   its type letter; the custom listing's only the six types.
//
//   Ledger mode, standard listing: the job's ledger rows of the job
//   subsidiary that are no billing rows, not of a voided receivables
//   invoice, within the dates (when selected) and not after the current
//   period, of every journal; each is split by period (listing_periods.h,
//   addLedgerRow). Billed and received are the income rows ("S/J", "C/R")
//   of the income code, a credit adding.
//
//   Ledger mode, custom listing: the job's posted ledger rows of the job
//   subsidiary within the dates or periods, by type; billed and received
//   stay the job's.
//
// Unposted amounts (standard listing, no period selection): time sheets
// (labour and hours), payables invoices (a whole subcontract invoice as
// subcontract, a distribution line by its type letter, any letter in the
// total), receivables billings and cash receipts, within the dates when
// selected. The batches are read once, when the gathering is made.
#pragma once

#include <optional>
#include <string>

#include "calc/line_sources.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "reports/analysis/analysis_limits.h"
#include "reports/wip/listing_figures.h"

namespace vltjc {

enum class ListingKind { Standard, Custom };

class ListingGathering {
 public:
  // `includeMonthAndYear`: the standard listing shows month, year and prior.
  ListingGathering(const vlt::tables::JCLimitsRecord& definition, ListingKind kind, const ListingPeriods& periods,
                   bool includeMonthAndYear);

  // The job's figures, stored (2 places).
  ListingFigures gather(const vlt::tables::JCHeaderRecord& job) const;

  bool ledgerMode() const { return ledger_; }
  bool unpostedGathered() const { return unposted_; }
  bool committedGathered() const { return !ledger_ && committed_; }

 private:
  void budgetLines(const std::string& jobId, ListingFigures& f) const;
  void standardLedger(const std::string& jobId, ListingFigures& f) const;
  void customLedger(const std::string& jobId, ListingFigures& f) const;
  void unpostedAmounts(const std::string& jobId, ListingFigures& f) const;
  bool inDates(std::int32_t day) const { return !dates_ || dates_->contains(day); }

  ListingKind kind_;
  ListingPeriods periods_;
  bool ledger_ = false;
  bool committed_ = false;
  bool unposted_ = false;
  std::optional<DayRange> dates_;
  std::optional<NumberRange> selectedPeriods_;
  UnpostedCharges charges_;
  UnpostedBillings billings_;
  UnpostedBillings receipts_;
};

}  // namespace vltjc

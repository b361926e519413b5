/*
 * Holds one process-wide map from format letter to report procedure and lets a ReportOverride
 * replace an entry for its lifetime. The map is filled with the built reports on first use, and
 * lookups and overrides take the same mutex. A lookup returns a copy of the function, so the lock
 * is free again before the report runs, and a report already fetched is not affected when an
 * override starts or ends.
 */
#include "reportdefs/analysis_reports.h"

#include <map>
#include <mutex>

#include "reports/analysis/budget_revision.h"
#include "reports/analysis/comparison.h"
#include "reports/analysis/complete.h"
#include "reports/analysis/cost_code_list.h"
#include "reports/analysis/cost_sheet_by_code.h"
#include "reports/analysis/cost_sheet_payables.h"
#include "reports/analysis/cost_vs_budget.h"
#include "reports/analysis/custom_cost.h"
#include "reports/analysis/estimated_actual.h"
#include "reports/analysis/job_budget.h"
#include "reports/analysis/job_manager.h"
#include "reports/analysis/job_position.h"
#include "reports/analysis/job_status.h"
#include "reports/analysis/paid_unpaid.h"
#include "reports/analysis/purchase_order_quantities.h"
#include "reports/analysis/purchase_order_review.h"
#include "reports/analysis/revenue_analysis.h"
#include "reports/analysis/revised_estimates.h"
#include "reports/analysis/trade_analysis.h"
#include "reports/analysis/user_defined_analysis.h"

namespace vltjc {

namespace {

// The built reports, by letter. Each report adds its line here.
std::map<char, AnalysisReport> builtReports() {
  // A letter added here also needs a row in the format table, since the server asks serverRuns
  // before it looks for a report. 'D' and 'd' are separate keys.
  return {
      {'A', PrintComplete},
      {'B', PrintCostvsBudget},
      {'C', PrintJobManager},
      {'D', PrintPurchaseOrderReview},
      {'E', PrintBudgetRevision},
      {'F', PrintJobPositionReport},
      {'G', PrintComparisonJCAnal},
      {'H', PrintEstvsActJCAnal},
      {'I', PrintPaidvsUnpaidInvoices},
      {'J', PrintRevenueAnalysis},
      {'K', PrintRevisedEst},
      {'L', PrintJobStatus},
      {'M', PrintTradeAnalysis},
      {'N', PrintJobCostSheetAP},
      {'O', PrintJobCostSheet},
      {'P', PrintCustomJobCostReport},
      {'Q', PrintBudget},
      {'R', PrintCodesOnly},
      {'U', PrintUserDefinedAnalysis},
      {'d', PrintPurchaseOrderReviewQuantities},
  };
}

struct Registry {
  std::mutex lock;
  std::map<char, AnalysisReport> reports = builtReports();
};

Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

AnalysisReport analysisReport(char letter) {
  Registry& r = registry();
  const std::lock_guard guard(r.lock);
  // Searching with find, not the index operator, keeps a lookup of an unknown letter from adding
  // an empty entry.
  const auto found = r.reports.find(letter);
  return found == r.reports.end() ? AnalysisReport() : found->second;
}

ReportOverride::ReportOverride(char letter, AnalysisReport report) : letter_(letter) {
  Registry& r = registry();
  const std::lock_guard guard(r.lock);
  // A letter without a report gets an empty entry here, so previous_ ends up empty and the
  // destructor knows to erase the entry.
  AnalysisReport& slot = r.reports[letter];
  // Overrides of one letter must end in the reverse order of their making: the second has saved
  // the first's procedure and puts it back, then the first restores the built report.
  previous_ = std::move(slot);
  slot = std::move(report);
}

ReportOverride::~ReportOverride() {
  Registry& r = registry();
  const std::lock_guard guard(r.lock);
  if (previous_)
    r.reports[letter_] = std::move(previous_);
  else
    r.reports.erase(letter_);
}

}  // namespace vltjc

// The figures of the job status report (job_status.h).
//
// Every level (a series, a group code, a cost type, the job, the run) sums
// the current budget (the estimated cost, as the run's dates leave it) and
// the cost to date of its lines; its variance is cost less budget, its
// percent spent cost x 100 over budget (0 without budget), kept with 2
// places.
//
// The profit block beside a job's or the run's contract (profit_figures.h):
// estimated gross profit (contract less budget) as a percent of the budget,
// actual gross profit (billed less cost) as a percent of the cost and, for
// a job, as its profit margin on the contract; the working difference,
// contract less cost; for the run, both profits as percents of the
// contract.
//
// The burden line ("Cost of Doing Business (10.0%)") prints when the
// definition sets its burden cost types, whatever groups it selects: the
// burden set has a field of its own, apart from the group choice. The
// burden is the definition's percent of the cost to date of the job's lines
// that pass its filters, of every cost type, and is added to the job's and
// the run's cost.
//
// The grand totals print in their flat layout, with the run's contract and
// profit block, while every run-wide sum fits its columns (compared by
// absolute value): labour units to date 99,999, original budgets
// 99,999,999, and current and remaining budgets, costs, projected costs,
// overruns and variances 9,999,999 each; otherwise on one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "reports/analysis/declared_variable.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

inline constexpr DeclaredVariable kStatusPercent{"COSTSPENT", 2};

struct StatusSums {
  Money budget;  // current budget
  Money cost;    // cost to date

  void add(const vlt::Decimal& lineBudget, const vlt::Decimal& lineCost);
  vlt::Decimal variance() const;
  vlt::Decimal spent() const;
};

// "No Approved Changes", "1 Approved Change:", "2 Approved Changes:" for
// the status "Approved" (and alike for the others).
std::string changeOrderStatusCaption(int count, std::string_view status);

// The retainage still held on the job's receivable billings: each billing's
// retention less what was paid and reconciled of it; voided billings hold
// none. Reads ARInv (open).
Money openRetainage(const vlt::tables::JCHeaderRecord& job);

// The name of the job's first manager of the role ("Project Manager",
// "Superintendent"); blank when none. Reads JCManager and PREmp (open).
std::string firstManagerName(const vlt::tables::JCHeaderRecord& job, std::string_view role);

struct StatusProfit {
  ProfitFigures figures;  // unbilled, gross, percents and margins
  Money difference;       // contract less cost
};
StatusProfit statusProfit(const vlt::Decimal& contract, const vlt::Decimal& billed, const StatusSums& sums);

bool printsBurdenLine(const vlt::tables::JCLimitsRecord& definition);
Money burdenAmount(const vlt::Decimal& base, const vlt::Decimal& percent);
std::string burdenCaption(const vlt::Decimal& percent);

// One phase of the job's billing schedule, and the schedule's totals.
struct BillingRow {
  std::uint32_t number = 0;
  std::string description;
  Money scheduled;
  Money billed;
  Money balance() const { return scheduled.value() - billed.value(); }
  vlt::Decimal percentBilled() const;
};
struct BillingSchedule {
  std::vector<BillingRow> phases;
  BillingRow totals;
};
// The job's phases in schedule order; none when they cannot be read. Reads
// JCPhase (open).
BillingSchedule billingSchedule(const vlt::tables::JCHeaderRecord& job);

// The run-wide sums that choose the grand totals' layout.
struct LayoutSums {
  Money labourUnits, original, current, remaining, projected, overrun, variance, cost;

  void add(const vlt::tables::JCCostRecord& line, const CalcResults& slots);
  bool fitFlat() const;
};

// The caption of a cost type in the summary: its name in capitals, the
// burden type's being the company's (cut to 11).
std::string costTypeName(char type, std::string_view burdenName);

}  // namespace vltjc

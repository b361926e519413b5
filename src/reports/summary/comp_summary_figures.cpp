/*
 * Turns a job's budget lines into the figures of its summary. addLine sums each line into the job
 * and its cost type; finish then works on a copy of those sums, settling the estimate first
 * because profit, earned and the percentages follow from it.
 */
#include "reports/summary/comp_summary_figures.h"

#include <algorithm>

namespace vltjc {

using vlt::Decimal;

namespace {

Decimal compAmount(const Decimal& value) { return value.round(2); }
Decimal compPercent(const Decimal& value) { return value.round(4); }
Decimal compFloor(const Decimal& value) { return value.sign() < 0 ? Decimal() : value; }
// 100 x part / whole; 0 over a whole of 0.
Decimal compShare(const Decimal& part, const Decimal& whole) { return compPercent(Decimal(100) * part / whole); }

}  // namespace

// A type not in kCompSummaryTypes still counts in the job's totals, so the type rows may add up to
// less than the total row.
void CompJobBuilder::addLine(CompLine line) {
  if (option_ == EstimateOption::TotalBudget) {
    // Done before the sums, so types and job alike project their budget and show no variance.
    line.projected = line.current;
    line.projectedVariance = Decimal();
    line.currentVariance = Decimal();
  }
  const auto type = std::find(kCompSummaryTypes.begin(), kCompSummaryTypes.end(), line.costType);
  if (type != kCompSummaryTypes.end()) {
    CompTypeFigures& t = figures_.types[static_cast<std::size_t>(type - kCompSummaryTypes.begin())];
    t.original += line.original;
    t.current += line.current;
    t.cost += line.cost;
    t.projected += line.projected;
    t.currentVariance += line.currentVariance;
    t.projectedVariance += line.projectedVariance;
  }
  CompJobFigures& f = figures_;
  f.projected += line.projected;
  f.cost += line.cost;
  f.currentVariance += line.currentVariance;
  f.projectedVariance += line.projectedVariance;
  f.original += line.original;
  f.current += line.current;
}

CompJobFigures CompJobBuilder::finish(const CompJobAmounts& job) {
  CompJobFigures f = figures_;
  f.contract = job.contract;
  f.billed = job.billed;
  f.received = job.received;
  f.paidOut = job.paidOut;
  // Estimate 120,000, budget 100,000 and cost 60,000 give 50% complete, a projected variance of
  // 20,000 and a current one of 10,000. A zero estimate falls back to the summed projection.
  if (option_ == EstimateOption::UserSupplied && !job.estimatedTotalCost.isZero()) {
    f.projected = job.estimatedTotalCost;
    f.percentComplete = compShare(f.cost, f.projected);
    f.projectedVariance = compAmount(f.projected - f.current);
    f.currentVariance =
        f.percentComplete.isZero() ? Decimal() : compAmount(f.projectedVariance * f.percentComplete / Decimal(100));
  } else {
    if (option_ == EstimateOption::TotalBudget) f.projected = f.current;
    f.percentComplete = compShare(f.cost, f.projected);
  }

  f.projectedProfit = compAmount(f.contract - f.projected);
  f.profitToDate = compAmount(f.projectedProfit * f.percentComplete / Decimal(100));
  // A loss prints a rate of 0, though the projected profit stays negative.
  f.profitRate = compFloor(compShare(f.projectedProfit, f.contract));

  f.capitalContribution = compFloor(f.billed - f.cost);
  f.requiredCapital = compFloor(f.cost - f.billed);
  f.earned = compAmount(f.cost + f.profitToDate);
  f.excessBillings = compFloor(f.billed - f.earned);
  f.underBillings = compFloor(f.earned - f.billed);
  if (f.received > f.paidOut)
    f.positiveCashFlow = f.received - f.paidOut;
  else
    f.negativeCashFlow = f.paidOut - f.received;

  for (CompTypeFigures& t : f.types) {
    t.percentComplete = compShare(t.cost, t.projected);
    t.percentBudget = compShare(t.current, f.current);
    t.percentOverrun = compShare(t.projectedVariance, t.current);
    // The variance as a percentage of the budget due so far, hence percentComplete first: 10,000
    // over 100,000 at 50% gives 20.
    t.percentVariance = compPercent(Decimal(10000) * t.currentVariance / (t.current * t.percentComplete));
  }
  f.percentCompleteTotal = compShare(f.cost, f.projected);
  f.percentBudgetTotal = compShare(f.current, f.current);
  f.percentOverrunTotal = compShare(f.projectedVariance, f.current);
  f.percentVarianceTotal = compPercent(Decimal(10000) * f.currentVariance / (f.current * f.percentComplete));
  return f;
}

}  // namespace vltjc

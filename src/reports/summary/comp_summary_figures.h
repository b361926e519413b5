// The figures of one job in the comprehensive job summary (summary type
// "D"), built from the engine's figures of its budget lines and the job's
// billed, received and paid-out amounts.
//
// The latest cost estimate ("Estimated Total Cost"): "Calculate" sums the
// lines' projected costs; "User-Supplied" takes the job's estimated total
// cost when it has one (else it calculates), with the projected variance its
// excess over the current budget and the current variance that times the
// percent complete; "Use Total Budget" takes the current budget, each line's
// projected cost being its current budget and its variances 0.
//
// Percent complete is cost over the estimate; projected profit the contract
// less the estimate, profit to date that times the percent complete, the
// profit rate the projected profit over the contract (never below 0).
// Capital contribution and required capital, excess and under billings,
// positive and negative cash flow are each the difference one way, never
// below 0. The break-down gives each cost type (labour, materials,
// subcontracts, equipment, general, burden) its budgets, cost, projected
// cost and variances, and percentages over its own figures; a line of any
// other type counts in the job's totals only. A quotient over 0 is 0.
// Amounts are kept to two places, percentages to four, halves away from
// zero, however wide they grow.
#pragma once

#include <array>
#include <cstdint>

#include "platform/runtime/decimal.h"

namespace vltjc {

enum class EstimateOption : std::uint8_t { Calculate = 0, UserSupplied = 1, TotalBudget = 2 };

inline constexpr std::array<char, 6> kCompSummaryTypes{'L', 'M', 'S', 'E', 'G', 'B'};

struct CompTypeFigures {
  vlt::Decimal original, current, cost, projected, currentVariance, projectedVariance;
  vlt::Decimal percentComplete, percentBudget, percentVariance, percentOverrun;
};

struct CompJobFigures {
  vlt::Decimal contract, billed, received, cost, original, current;
  vlt::Decimal projected, percentComplete, projectedVariance, currentVariance;
  vlt::Decimal projectedProfit, profitToDate, profitRate;
  vlt::Decimal capitalContribution, requiredCapital;
  vlt::Decimal earned, excessBillings, underBillings;
  vlt::Decimal paidOut, positiveCashFlow, negativeCashFlow;
  std::array<CompTypeFigures, kCompSummaryTypes.size()> types{};
  vlt::Decimal percentCompleteTotal, percentBudgetTotal, percentVarianceTotal, percentOverrunTotal;
};

// The engine's figures of one budget line.
struct CompLine {
  char costType = ' ';
  vlt::Decimal original, current;
  vlt::Decimal projected, cost, projectedVariance, currentVariance;
};

// What the job itself gives.
struct CompJobAmounts {
  vlt::Decimal contract, estimatedTotalCost, billed, received, paidOut;
};

class CompJobBuilder {
 public:
  explicit CompJobBuilder(EstimateOption option) : option_(option) {}

  void addLine(CompLine line);
  CompJobFigures finish(const CompJobAmounts& job);

 private:
  EstimateOption option_;
  CompJobFigures figures_{};
};

}  // namespace vltjc

// The contract block of the analysis reports' extended footers: a job's or
// the run's contract, billing and change orders beside the report's own
// budget, cost and projected sums, with the profit figures they give
// (profit_figures.h), and the retention.
//
// The block is laid out as a left column (original contract, change orders,
// revised contract, billed, unbilled) and a grid of five rows of an
// estimated, an actual and a projected figure, each with its label, under
// the column headings. The page (contract_bands.h) and the export
// (contract_rows.h) lay it out alike.
#pragma once

#include <array>
#include <string>

#include "reports/analysis/job_contract.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

struct ContractBlock {
  Money original;
  Money contract;  // current, less change orders the dates leave out
  Money billed;
  std::string changeOrderCaption;  // "Total Change Orders(n):"
  Money changeOrderTotal;
  Money budget;
  Money cost;
  Money projected;
  Money retained;
  Money retentionRemaining;
  ProfitFigures profit;
};

// A report's sums of the block's level (a job's, or the run's).
struct BlockSums {
  vlt::Decimal budget;     // current budget
  vlt::Decimal cost;       // cost to date
  vlt::Decimal projected;  // projected cost
};

// `units`: how the report keeps its profit figures (profit_figures.h).
ContractBlock jobBlock(const JobContract& job, const BlockSums& sums, ContractUnits units = ContractUnits::Cents);
ContractBlock runBlock(const ContractTotals& run, const BlockSums& sums, const vlt::Decimal& retained,
                       const vlt::Decimal& retentionRemaining, ContractUnits units = ContractUnits::Cents);

struct ContractCell {
  const char* name;  // its control's; its label's is name + "Label"
  const char* label;
  const Money& (*value)(const ContractBlock&);
  bool percent;  // a profit percentage, else an amount
};

template <Money ContractBlock::*Field>
const Money& blockFigure(const ContractBlock& block) {
  return block.*Field;
}
template <Money ProfitFigures::*Field>
const Money& profitFigure(const ContractBlock& block) {
  return block.profit.*Field;
}

inline constexpr std::array<const char*, 3> kContractColumns{"Estimate", "Actual", "Projected"};
inline constexpr std::array<std::array<ContractCell, 3>, 5> kContractGrid{{
    {{{"contractEstimate", "Contract Amount:", blockFigure<&ContractBlock::contract>, false},
      {"billedActual", "Billed to Date:", blockFigure<&ContractBlock::billed>, false},
      {"contractProjected", "Contract Amount:", blockFigure<&ContractBlock::contract>, false}}},
    {{{"budget", "Budget:", blockFigure<&ContractBlock::budget>, false},
      {"costs", "Total Costs:", blockFigure<&ContractBlock::cost>, false},
      {"projectedCosts", "Projected Costs:", blockFigure<&ContractBlock::projected>, false}}},
    {{{"grossEstimated", "Gross Profit:", profitFigure<&ProfitFigures::grossEstimated>, false},
      {"grossActual", "Gross Profit:", profitFigure<&ProfitFigures::grossActual>, false},
      {"grossProjected", "Gross Profit:", profitFigure<&ProfitFigures::grossProjected>, false}}},
    {{{"percentEstimated", "Profit % of Cost:", profitFigure<&ProfitFigures::percentEstimated>, true},
      {"percentActual", "Profit % of Cost:", profitFigure<&ProfitFigures::percentActual>, true},
      {"percentProjected", "Profit % of Cost:", profitFigure<&ProfitFigures::percentProjected>, true}}},
    {{{"marginEstimated", "Profit Margin:", profitFigure<&ProfitFigures::marginEstimated>, true},
      {"marginActual", "Profit Margin:", profitFigure<&ProfitFigures::marginActual>, true},
      {"marginProjected", "Profit Margin:", profitFigure<&ProfitFigures::marginProjected>, true}}},
}};

}  // namespace vltjc

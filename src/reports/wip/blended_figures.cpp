/*
 * Does the arithmetic of the summary: totals, balances, gross profits and percents. A job's
 * gathered amounts are filled in first, then derive() works out the rest and ends with profits().
 * For grand totals, add() sums jobs already derived and profits() runs once afterwards.
 */
#include "reports/wip/blended_figures.h"

#include <algorithm>

namespace vltjc {

using vlt::Decimal;

namespace {

Decimal storedBlended(const Decimal& value) { return value.round(2).rescaled(2); }

Decimal sumOfTypes(const BlendedFigures::Types& types) {
  Decimal sum(0);
  for (const Decimal& value : types) sum += value;
  return storedBlended(sum);
}

}  // namespace

std::optional<std::size_t> blendedTypeOf(char letter) {
  const auto found = std::find(kBlendedTypeLetters.begin(), kBlendedTypeLetters.end(), letter);
  if (found == kBlendedTypeLetters.end()) return std::nullopt;
  return static_cast<std::size_t>(found - kBlendedTypeLetters.begin());
}

// A profit of -250 on a base of 1000 gives -250 x 100 / 1000 = -25.00. The base is tested first
// because it is the divisor.
Decimal grossProfitPercent(const Decimal& grossProfit, const Decimal& base) {
  if (base.isZero()) return storedBlended(Decimal(0));
  return storedBlended(grossProfit * Decimal(100) / base);
}

void BlendedFigures::derive() {
  originalTotal = sumOfTypes(original);
  currentTotal = sumOfTypes(current);
  contractBalance = storedBlended(currentContract - billed);
  for (std::size_t i = 0; i < kBlendedTypes; ++i) remaining[i] = storedBlended(current[i] - cost[i]);
  // Uses the gathered total cost, not the sum of the types: with a current total of 1000, typed
  // costs of 600 and a total cost of 650, this is 350 although the six remaining figures add up to
  // 400.
  totalRemaining = storedBlended(currentTotal - totalCost);
  profits();
}

// Percents cannot be summed: profits of 10 on 100 and 90 on 300 are 10% and 30%, but together 100
// on 400, or 25%.
void BlendedFigures::add(const BlendedFigures& other) {
  originalContract += other.originalContract;
  currentContract += other.currentContract;
  billed += other.billed;
  contractBalance += other.contractBalance;
  openRetainage += other.openRetainage;
  for (std::size_t i = 0; i < kBlendedTypes; ++i) {
    original[i] += other.original[i];
    current[i] += other.current[i];
    cost[i] += other.cost[i];
    remaining[i] += other.remaining[i];
  }
  originalTotal += other.originalTotal;
  currentTotal += other.currentTotal;
  totalCost += other.totalCost;
  totalRemaining += other.totalRemaining;
}

void BlendedFigures::profits() {
  originalGp = storedBlended(originalContract - originalTotal);
  currentGp = storedBlended(currentContract - currentTotal);
  actualGp = storedBlended(billed - totalCost);
  remainingGp = storedBlended(contractBalance - totalRemaining);
  originalGpp = grossProfitPercent(originalGp, originalContract);
  currentGpp = grossProfitPercent(currentGp, currentContract);
  actualGpp = grossProfitPercent(actualGp, billed);
  remainingGpp = grossProfitPercent(remainingGp, contractBalance);
}

// Needs the contract and the total cost filled in. An order with a zero amount shows 0 percent
// even when it has cost.
void BlendedChangeOrder::derive() {
  grossProfit = storedBlended(contract - totalCost);
  gpPercent = grossProfitPercent(grossProfit, contract);
}

}  // namespace vltjc

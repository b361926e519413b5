// The figures of the blended job summary: how a job's gross profit moved,
// from the bid through its change orders to what was billed and what is left.
//
// Per cost type (material, labour, subcontract, equipment, general, burden):
//   original = the budget lines' current budgets less the approved change
//              orders' detail (so it is the budget as bid);
//   current  = the budget lines' current budgets plus the pending orders'
//              detail;
//   cost     = by the run's mode (blended_gathering.h);
//   remaining = current - cost.
// The totals add the six types, except the total cost, which also takes
// cost of other type letters. Then, each gross profit with its percent of
// its base (0 when the base is 0):
//   original GP  = original contract - original total   (of original contract)
//   current GP   = current contract - current total     (of current contract)
//   actual GP    = billed - total cost                   (of billed)
//   remaining GP = contract balance - total remaining    (of contract balance)
// where contract balance = current contract - billed; so current GP =
// actual GP + remaining GP.
//
// Every value is stored with 2 places, rounded half away from zero. Percents
// have the width of the amounts: a loss job with little billing shows its
// large negative percent rather than stopping the run.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/runtime/decimal.h"

namespace vltjc {

inline constexpr std::size_t kBlendedTypes = 6;
// The cost types in column order, by their letters.
inline constexpr std::array<char, kBlendedTypes> kBlendedTypeLetters{'M', 'L', 'S', 'E', 'G', 'B'};

// The column of a cost-type letter; empty for any other letter.
std::optional<std::size_t> blendedTypeOf(char letter);

// Gross profit / base x 100 with 2 places; 0 when the base is 0.
vlt::Decimal grossProfitPercent(const vlt::Decimal& grossProfit, const vlt::Decimal& base);

struct BlendedFigures {
  using Types = std::array<vlt::Decimal, kBlendedTypes>;

  vlt::Decimal originalContract, currentContract, billed, contractBalance, openRetainage;
  Types original{}, current{}, cost{}, remaining{};
  vlt::Decimal originalTotal, currentTotal, totalCost, totalRemaining;
  vlt::Decimal originalGp, currentGp, actualGp, remainingGp;
  vlt::Decimal originalGpp, currentGpp, actualGpp, remainingGpp;

  // From the gathered contracts, billing, retainage, budgets and costs: the
  // totals, remaining figures, contract balance and gross profits.
  void derive();
  // Adds another job's amounts (contracts to total remaining); the gross
  // profits are left for profits().
  void add(const BlendedFigures& other);
  // The four gross profits and percents from the contracts and totals.
  void profits();
};

// A change order as the job's block lists it.
struct BlendedChangeOrder {
  std::string title;  // status, ": (", ID, ") ", description
  vlt::Decimal contract;  // its approved amount, for a pending order too
  BlendedFigures::Types types{};
  vlt::Decimal totalCost;  // every detail line, whatever its type
  vlt::Decimal grossProfit, gpPercent;

  void derive();
};

}  // namespace vltjc

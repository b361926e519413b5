// The profit block of a job, or of a whole run, beside its contract: gross
// profit estimated (contract less budget), actual (billed less cost to date)
// and projected (contract less projected cost), each as a percent of its own
// cost base and as a margin on the contract, and the contract not yet billed.
//
// Example: contract 100,000.00, budget 80,000.00, billed 50,000.00, cost to
// date 45,000.00 give an estimated gross profit of 20,000.00 (25.00 % of
// cost, a 20.00 % margin) and an actual one of 5,000.00 (11.11 %, 5.00 %).
// A percentage whose base is 0 is 0. Amounts keep 2 places, percentages 2.
//
// A report that keeps its contract figures in whole currency units
// (ContractUnits::Whole) holds the estimated and actual gross profits whole,
// rounded half away from zero, and takes their percentages from the whole
// figures; the projected gross profit keeps its cents.
#pragma once

#include "platform/runtime/decimal.h"

namespace vltjc {

using Money = vlt::DecimalField<15, 2>;
// Wide enough for any percentage a sum of real amounts gives.
using Percentage = vlt::DecimalField<15, 2>;

// How a report keeps its contract, change-order and profit figures: in
// cents, or each amount in whole currency units as it is counted.
enum class ContractUnits { Cents, Whole };

// `amount` as the report keeps it: whole units are rounded half away from
// zero.
vlt::Decimal inUnits(const vlt::Decimal& amount, ContractUnits units);

struct ContractBase {
  vlt::Decimal contract;  // the current contract, less change orders a date range leaves out
  vlt::Decimal billed;
  vlt::Decimal budget;     // the current budget
  vlt::Decimal cost;       // cost to date
  vlt::Decimal projected;  // projected cost
};

struct ProfitFigures {
  Money unbilled;
  Money grossEstimated, grossActual, grossProjected;
  Percentage percentEstimated, percentActual, percentProjected;  // of cost
  Percentage marginEstimated, marginActual, marginProjected;     // of the contract
};

ProfitFigures profitFigures(const ContractBase& base, ContractUnits units = ContractUnits::Cents);

// part / whole x 100, 0 when the whole is 0.
vlt::Decimal percentOf(const vlt::Decimal& part, const vlt::Decimal& whole);

}  // namespace vltjc

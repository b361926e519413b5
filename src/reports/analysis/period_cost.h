// A budget line's cost in one fiscal period, counted by the calculation
// engine's ledger rule (calc/ledger_link.h): the line's posted job-cost
// ledger lines of that period, a debit adding and a credit taking away,
// billing lines left out. So a period's column agrees with the cost to date
// the engine gives for the same lines.
//
// Period 0 (the company keeps no current period) counts nothing. Reads the
// thread's GLTrans, which must be open.
#pragma once

#include <cstdint>

#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

vlt::Decimal periodJobCost(const vlt::tables::JCCostRecord& line, std::int64_t period);

}  // namespace vltjc

// A job's cost split by cost type, as the cost-by-type summary (type "A")
// takes it from each of the job's budget lines:
//
//   without a range: the line's stored cost to date, plus what unposted time
//     sheets and payables invoices charge to it ("Costs from Unposted
//     Timesheets" / "A/P Invoices": 1 every batch, 2 batches that do not
//     repeat), plus its committed costs with "Include Committed Costs";
//   with a transaction-date or fiscal-period range: its posted job-cost
//     ledger rows within the range, billing rows apart (a debit adds, a
//     credit takes away). Unposted charges are still added under a date
//     range alone, as the engine adds them for the other summaries, so the
//     description's lines on them stay true; under a fiscal-period range
//     they are not, and the description says nothing of them. Committed
//     costs are never added under a range.
//
// A line's cost goes to the column of its type (L, M, S, E, G, B) and to the
// job's total; a line of any other type adds to the total only.
#pragma once

#include <array>
#include <string>

#include "calc/definition.h"
#include "calc/line_sources.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

// The six cost types in the report's column order.
inline constexpr std::array<char, 6> kCostByTypeColumns{'L', 'M', 'S', 'E', 'G', 'B'};

struct CostByType {
  std::array<vlt::Decimal, 6> types;  // in kCostByTypeColumns order
  vlt::Decimal job;
};

class CostByTypeFigures {
 public:
  // Reads the unposted batches the definition asks for, once.
  explicit CostByTypeFigures(const vlt::tables::JCLimitsRecord& definition);

  // The cost of one budget line.
  vlt::Decimal lineCost(const vlt::tables::JCCostRecord& line) const;
  // The job's budget lines, summed by type.
  CostByType job(const std::string& jobId) const;

  // Whether unposted charges are added (no fiscal-period range).
  static bool addsUnposted(const vlt::tables::JCLimitsRecord& definition);

 private:
  CalcRange range_;
  bool committed_;
  UnpostedCharges unposted_;
};

}  // namespace vltjc

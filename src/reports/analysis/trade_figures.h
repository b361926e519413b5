// The figures of the trade analysis (report format "M"): a budget line's
// row, its section, its anticipated cost to complete, and the totals of a
// section and of a job.
//
// A row's job cost is the line's stored cost to date plus the unposted time
// sheets and payables charges the definition asks for. Its anticipated cost
// is 0 on a job marked complete (every line at 100 %), otherwise by the
// company's field-report method:
//   1 (percent complete): job cost / percent x 100 - job cost (500.00 at
//     25 % gives 1,500.00), worked in floating point and kept with 2 places;
//   2 (total cost at completion reported): that total - job cost;
//   3 (additional cost to complete reported): that amount;
//   any other: 0;
// where the percent or the reported figure is 0, the fallback: current
// budget - job cost, or 0 without a current budget. It is never limited
// below, so a line past its budget anticipates a negative cost. The
// committed total is job cost + anticipated, the savings (an overrun when
// negative) the current budget less it.
//
// The section: insurance and fees when the definition separates them and
// the line's cost code lies in its range (codes compared as texts padded
// with blanks to 12), else general requirements for cost type "G", else
// trades. With "Unfinished" a row is kept only while its job cost is below
// its anticipated cost (not its committed total), as the option has always
// read here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

enum class TradeSection { Trades = 0, General = 1, InsuranceAndFees = 2 };

struct TradeRules {
  int fieldReportMethod = 0;  // SYS.FieldReportMethod
  bool separateFees = false;  // "Separate Insurance && Fees"
  std::string feesFrom, feesTo;
  bool unfinished = false;

  static TradeRules of(const vlt::tables::JCLimitsRecord& definition, int fieldReportMethod);
};

struct TradeAmounts {
  Money original;     // original budget
  Money revisions;    // change orders
  Money estimate;     // current budget
  Money jobCosts;     // cost to date with the unposted costs asked for
  Money anticipated;  // cost to complete
  Money committed;    // job cost + anticipated
  Money savings;      // estimate - committed (negative: an overrun)

  void add(const TradeAmounts& other);
};

struct TradeRow {
  std::string code;         // the entry mask's first 10 characters
  std::string description;  // first 50 characters
  std::string contractor;   // a subcontract line's vendor, first 30 characters
  TradeSection section = TradeSection::Trades;
  TradeAmounts amounts;
};

TradeSection tradeSection(const vlt::tables::JCCostRecord& line, const TradeRules& rules);
vlt::Decimal anticipatedCost(const vlt::tables::JCCostRecord& line, const vlt::Decimal& jobCosts, int method,
                             bool jobComplete);

// The line's row; nothing when "Unfinished" leaves it out. `vendorName`:
// the line's vendor's (blank without one); `unposted`: the unposted costs
// charged to it.
std::optional<TradeRow> tradeRow(const vlt::tables::JCCostRecord& line, const std::string& vendorName,
                                 const vlt::Decimal& unposted, const TradeRules& rules, bool jobComplete);

// A job is marked complete when none of its budget lines (selected or not)
// is below 100 %; a job without lines is too, though it prints nothing.
bool tradeJobComplete(const std::vector<vlt::tables::JCCostRecord>& lines);

// Profit as a percent of the final contract: the job's savings x 100 over
// its current contract as stored, kept with 2 places, 0 without one.
vlt::Decimal tradeProfitMargin(const vlt::Decimal& savings, const vlt::Decimal& contract);

}  // namespace vltjc

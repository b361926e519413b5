/*
 * Turns a job's budget lines into trade analysis rows and works out the job's completeness and
 * margin. The definition's options are gathered into a rules value that goes with each line into
 * the row builder, which picks the section, derives the costs and may leave the line out.
 * Completeness depends on all the job's lines, so it must be settled before the first row is
 * built. No state is kept between calls.
 */
#include "reports/analysis/trade_figures.h"

#include <algorithm>

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc {

namespace {

constexpr std::size_t kTradeCodeCompared = 12;

// Only ever lengthens: a code of more than 12 characters is compared whole. The comparison is
// textual, so a range from "100" to "200" also takes in "1500".
std::string paddedCode(const std::string& code) {
  std::string padded = vlt::clip(code);
  padded.resize(std::max(padded.size(), kTradeCodeCompared), ' ');
  return padded;
}

vlt::Decimal budgetFallback(const vlt::tables::JCCostRecord& line, const vlt::Decimal& jobCosts) {
  const vlt::Decimal budget = line.CurrentBudget.value();
  return budget.isZero() ? vlt::Decimal() : budget - jobCosts;
}

}  // namespace

TradeRules TradeRules::of(const vlt::tables::JCLimitsRecord& d, int fieldReportMethod) {
  TradeRules rules;
  rules.fieldReportMethod = fieldReportMethod;
  rules.separateFees = d.SELECTEDACCOUNTS == 1;
  rules.feesFrom = d.AccountFrom.str();
  rules.feesTo = d.AccountTo.str();
  rules.unfinished = unfinishedOnly(d) == 1;
  return rules;
}

// Committed and savings can be summed like the rest, since each is a plain sum or difference of
// the other figures.
void TradeAmounts::add(const TradeAmounts& o) {
  original += o.original;
  revisions += o.revisions;
  estimate += o.estimate;
  jobCosts += o.jobCosts;
  anticipated += o.anticipated;
  committed += o.committed;
  savings += o.savings;
}

TradeSection tradeSection(const vlt::tables::JCCostRecord& line, const TradeRules& rules) {
  const std::string code = paddedCode(line.CostCode.str());
  // Tested before the cost type, so a type "G" line inside the fee range counts as insurance and
  // fees.
  if (rules.separateFees && paddedCode(rules.feesFrom) <= code && code <= paddedCode(rules.feesTo))
    return TradeSection::InsuranceAndFees;
  return line.CostType == "G" ? TradeSection::General : TradeSection::Trades;
}

vlt::Decimal anticipatedCost(const vlt::tables::JCCostRecord& line, const vlt::Decimal& jobCosts, int method,
                             bool jobComplete) {
  if (jobComplete) return {};
  switch (method) {
    case 1: {
      const double percent = line.PercentComplete;
      // A zero percent has to leave here, ahead of the division below.
      if (percent == 0) return budgetFallback(line, jobCosts);
      const double cost = jobCosts.toDouble();
      return vlt::Decimal::fromDouble(cost / percent * 100 - cost, Money::places);
    }
    case 2:
      if (line.CostToCompleteReported.value().isZero()) return budgetFallback(line, jobCosts);
      // With 2,000.00 reported and 2,300.00 spent this gives -300.00, which brings committed back
      // to the reported 2,000.00.
      return line.CostToCompleteReported.value() - jobCosts;
    case 3:
      if (line.AddlCostToCompleteReported.value().isZero()) return budgetFallback(line, jobCosts);
      return line.AddlCostToCompleteReported.value();
    default: return {};
  }
}

std::optional<TradeRow> tradeRow(const vlt::tables::JCCostRecord& line, const std::string& vendorName,
                                 const vlt::Decimal& unposted, const TradeRules& rules, bool jobComplete) {
  TradeRow row;
  row.code = vlt::cut(line.EntryMask.str(), 10);
  row.description = vlt::cut(line.Description.str(), 50);
  if (line.CostType == "S" && line.VendorNo != 0) row.contractor = vlt::cut(vendorName, 30);
  row.section = tradeSection(line, rules);
  TradeAmounts& a = row.amounts;
  a.original = line.OriginalBudget.value();
  a.revisions = line.ChangeOrders.value();
  a.estimate = line.CurrentBudget.value();
  a.jobCosts = line.CostToDate.value() + unposted;
  a.anticipated = anticipatedCost(line, a.jobCosts, rules.fieldReportMethod, jobComplete);
  // Uses the two figures just stored, so the order matters: 500.00 spent and 1,500.00 anticipated
  // commit 2,000.00, and a 1,200.00 budget then shows savings of -800.00.
  a.committed = a.jobCosts.value() + a.anticipated.value();
  a.savings = a.estimate.value() - a.committed.value();
  // Equal figures drop the row too. On a complete job the anticipated cost is 0, so only a
  // negative job cost keeps one.
  if (rules.unfinished && !(a.jobCosts.value() < a.anticipated.value())) return std::nullopt;
  return row;
}

bool tradeJobComplete(const std::vector<vlt::tables::JCCostRecord>& lines) {
  return std::none_of(lines.begin(), lines.end(),
                      [](const vlt::tables::JCCostRecord& line) { return line.PercentComplete < 100; });
}

vlt::Decimal tradeProfitMargin(const vlt::Decimal& savings, const vlt::Decimal& contract) {
  return Percentage(percentOf(savings, contract)).value();
}

}  // namespace vltjc

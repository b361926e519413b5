#include "reports/detail/transaction_order.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "platform/runtime/text.h"

namespace vltjc::detail_listing {

namespace {

using LineLess = std::function<bool(const LineRow&, const LineRow&)>;

// The order within a budget line; empty for the gatherer's order.
LineLess withinBudgetLine(std::string_view sorting) {
  const std::string letter = vlt::clip(sorting);
  if (letter.empty()) return [](const LineRow& a, const LineRow& b) { return a.RECORDID < b.RECORDID; };
  if (letter == "1") return [](const LineRow& a, const LineRow& b) { return a.TRANSDATE < b.TRANSDATE; };
  if (letter == "2") return [](const LineRow& a, const LineRow& b) { return a.TRANSDATE > b.TRANSDATE; };
  if (letter == "3")
    return [](const LineRow& a, const LineRow& b) {
      const std::string ua = vlt::clip(a.SUBSIDIARYUNIT.str()), ub = vlt::clip(b.SUBSIDIARYUNIT.str());
      return std::tie(ua, a.TRANSDATE, a.RECORDID) < std::tie(ub, b.TRANSDATE, b.RECORDID);
    };
  if (letter == "4")
    return [](const LineRow& a, const LineRow& b) {
      const std::string da = vlt::clip(a.DESCRIPTION.str()), db = vlt::clip(b.DESCRIPTION.str());
      return std::tie(da, a.TRANSDATE, a.RECORDID) < std::tie(db, b.TRANSDATE, b.RECORDID);
    };
  return {};
}

std::pair<std::string, std::string> budgetLineKey(std::string_view job, std::string_view codeTypeGroup) {
  return {vlt::clip(job), vlt::clip(codeTypeGroup)};
}

}  // namespace

TransactionOrder::TransactionOrder(const vlt::Queue<LineRow>& lines, std::string_view detailSorting) {
  struct Keyed {
    std::pair<std::string, std::string> budgetLine;
    const LineRow* row;
  };
  std::vector<Keyed> sorted;
  sorted.reserve(lines.records());
  for (const LineRow& row : lines) sorted.push_back({budgetLineKey(row.JOBID.str(), row.CODETYPEGROUP.str()), &row});
  count_ = sorted.size();
  // Without an order the gatherer's stands and positions are the queue's.
  if (const LineLess within = withinBudgetLine(detailSorting))
    std::stable_sort(sorted.begin(), sorted.end(), [&within](const Keyed& a, const Keyed& b) {
      if (a.budgetLine != b.budgetLine) return a.budgetLine < b.budgetLine;
      return within(*a.row, *b.row);
    });
  for (std::size_t i = 0; i < sorted.size(); ++i) byBudgetLine_[sorted[i].budgetLine].push_back({sorted[i].row, i + 1});
}

const std::vector<OrderedLine>& TransactionOrder::linesOf(std::string_view job, std::string_view codeTypeGroup) const {
  static const std::vector<OrderedLine> none;
  const auto found = byBudgetLine_.find(budgetLineKey(job, codeTypeGroup));
  return found == byBudgetLine_.end() ? none : found->second;
}

}  // namespace vltjc::detail_listing

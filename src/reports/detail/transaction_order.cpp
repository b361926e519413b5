/*
 * Sorts pointers to the transaction rows once, then files them by job and budget line so that each
 * budget line finds its rows with one map lookup. The constructor does all the work and linesOf
 * only reads. The rows themselves are not copied, so the queue they come from must stay alive and
 * unmoved while this object is used.
 */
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
  // Compares the date alone; rows of one date keep their order because the caller uses a stable
  // sort. The same holds for "2", where equal dates are not reversed.
  if (letter == "1") return [](const LineRow& a, const LineRow& b) { return a.TRANSDATE < b.TRANSDATE; };
  if (letter == "2") return [](const LineRow& a, const LineRow& b) { return a.TRANSDATE > b.TRANSDATE; };
  if (letter == "3")
    return [](const LineRow& a, const LineRow& b) {
      return std::tuple(a.SUBSIDIARYUNIT.view(), a.TRANSDATE, a.RECORDID) <
             std::tuple(b.SUBSIDIARYUNIT.view(), b.TRANSDATE, b.RECORDID);
    };
  if (letter == "4")
    return [](const LineRow& a, const LineRow& b) {
      return std::tuple(a.DESCRIPTION.view(), a.TRANSDATE, a.RECORDID) <
             std::tuple(b.DESCRIPTION.view(), b.TRANSDATE, b.RECORDID);
    };
  // An empty function is the signal for "no sorting", which the constructor tests before it sorts.
  return {};
}

std::pair<std::string, std::string> budgetLineKey(std::string_view job, std::string_view codeTypeGroup) {
  return {vlt::clip(job), vlt::clip(codeTypeGroup)};
}

}  // namespace

TransactionOrder::TransactionOrder(const std::vector<const LineRow*>& lines, std::string_view detailSorting) {
  // The queue's texts are held without trailing blanks: they are the keys
  // as they stand, viewed in place rather than copied for every line.
  struct Keyed {
    std::string_view job, codeTypeGroup;
    const LineRow* row;
    bool sameBudgetLine(const Keyed& other) const { return job == other.job && codeTypeGroup == other.codeTypeGroup; }
    bool budgetLineBefore(const Keyed& other) const {
      return std::tie(job, codeTypeGroup) < std::tie(other.job, other.codeTypeGroup);
    }
  };
  std::vector<Keyed> sorted;
  sorted.reserve(lines.size());
  for (const LineRow* row : lines) sorted.push_back({row->JOBID.view(), row->CODETYPEGROUP.view(), row});
  count_ = sorted.size();
  // Without an order the gatherer's stands and positions are the queue's.
  if (const LineLess within = withinBudgetLine(detailSorting))
    std::stable_sort(sorted.begin(), sorted.end(), [&within](const Keyed& a, const Keyed& b) {
      if (!a.sameBudgetLine(b)) return a.budgetLineBefore(b);
      return within(*a.row, *b.row);
    });
  std::vector<OrderedLine>* budgetLine = nullptr;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // Unsorted rows can return to an earlier budget line, and the map then yields its existing
    // list. Rows of A, B, A give A the positions 1 and 3 and B the position 2; sorted, A has 1 and
    // 2 and B has 3.
    if (i == 0 || !sorted[i].sameBudgetLine(sorted[i - 1]))
      budgetLine = &byBudgetLine_[budgetLineKey(sorted[i].job, sorted[i].codeTypeGroup)];
    budgetLine->push_back({sorted[i].row, i + 1});
  }
}

const std::vector<OrderedLine>& TransactionOrder::linesOf(std::string_view job, std::string_view codeTypeGroup) const {
  // Static, so that the reference returned for an unknown budget line stays valid after the call.
  static const std::vector<OrderedLine> none;
  const auto found = byBudgetLine_.find(budgetLineKey(job, codeTypeGroup));
  return found == byBudgetLine_.end() ? none : found->second;
}

}  // namespace vltjc::detail_listing

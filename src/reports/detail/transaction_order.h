// The transaction lines of each budget line in the order "Detail Sorting"
// asks for. The lines are sorted once for the whole run and then found by
// job and budget line, in place of a sort of every line for each budget
// line (the order within a budget line is the same).
//
//   blank       reference number
//   "1"         date, oldest first
//   "2"         date, newest first
//   "3"         unit, date, reference number
//   "4"         description, date, reference number
//   any other   (the "N" of "Natural Order") the order the gatherer added them
//
// Lines equal on every key keep the gatherer's order.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reports/detail/detail_queues.h"

namespace vltjc::detail_listing {

struct OrderedLine {
  const LineRow* row = nullptr;
  std::size_t position = 0;  // 1-based place in the whole sorted queue: the progress reached
};

class TransactionOrder {
 public:
  // `lines`: the rows in the order the gatherer added them (GLQ's rows).
  template <class Lines>
  TransactionOrder(const Lines& lines, std::string_view detailSorting) : TransactionOrder(rowsOf(lines), detailSorting) {}

  // The lines of a job's budget line (keys compared without trailing blanks).
  const std::vector<OrderedLine>& linesOf(std::string_view job, std::string_view codeTypeGroup) const;
  std::size_t records() const { return count_; }

 private:
  template <class Lines>
  static std::vector<const LineRow*> rowsOf(const Lines& lines) {
    std::vector<const LineRow*> rows;
    rows.reserve(lines.records());
    for (const LineRow& row : lines) rows.push_back(&row);
    return rows;
  }
  TransactionOrder(const std::vector<const LineRow*>& lines, std::string_view detailSorting);

  std::map<std::pair<std::string, std::string>, std::vector<OrderedLine>> byBudgetLine_;
  std::size_t count_ = 0;
};

}  // namespace vltjc::detail_listing

/*
 * Splits the fixed table of reports between two vectors of pointers and moves the pointers from
 * one to the other. A report is compared by its address, since both vectors point into the same
 * table. Available reports are sorted again after a return, while the included ones keep the order
 * the user gave them.
 */
#include "reportdefs/universal_batch_lists.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vltjc {

UniversalBatchLists::UniversalBatchLists(std::string_view reportCodes) {
  included_ = batchReports(reportCodes);
  // A code written twice is included once, where it first stands.
  std::vector<const UniversalCode*> seen;
  // With "080108" the second 08 is found in seen and erased, which leaves 08, 01.
  std::erase_if(included_, [&seen](const UniversalCode* report) {
    if (std::find(seen.begin(), seen.end(), report) != seen.end()) return true;
    seen.push_back(report);
    return false;
  });
  // The table stands in code order, so this list starts out sorted.
  for (const UniversalCode& report : universalCodes())
    if (std::find(included_.begin(), included_.end(), &report) == included_.end()) available_.push_back(&report);
}

void UniversalBatchLists::sortAvailable() {
  std::sort(available_.begin(), available_.end(),
            [](const UniversalCode* a, const UniversalCode* b) { return a->code < b->code; });
}

std::size_t UniversalBatchLists::add(std::size_t availableRow) {
  if (availableRow >= available_.size()) return availableRow;
  included_.push_back(available_[availableRow]);
  // Taking a row out leaves the others in code order, so no sort is needed.
  available_.erase(available_.begin() + static_cast<std::ptrdiff_t>(availableRow));
  return included_.size() - 1;
}

std::size_t UniversalBatchLists::remove(std::size_t includedRow) {
  if (includedRow >= included_.size()) return includedRow;
  const UniversalCode* report = included_[includedRow];
  included_.erase(included_.begin() + static_cast<std::ptrdiff_t>(includedRow));
  available_.push_back(report);
  sortAvailable();
  // The sort has moved the report from the end, so its row is looked up again.
  return static_cast<std::size_t>(std::distance(available_.begin(), std::find(available_.begin(), available_.end(), report)));
}

void UniversalBatchLists::removeAll() {
  available_.insert(available_.end(), included_.begin(), included_.end());
  included_.clear();
  sortAvailable();
}

std::size_t UniversalBatchLists::moveUp(std::size_t includedRow) {
  if (includedRow == 0 || includedRow >= included_.size()) return includedRow;
  std::swap(included_[includedRow], included_[includedRow - 1]);
  return includedRow - 1;
}

std::size_t UniversalBatchLists::moveDown(std::size_t includedRow) {
  // Adding one to the row, not taking one from size(), keeps an empty list from wrapping round.
  if (includedRow + 1 >= included_.size()) return includedRow;
  std::swap(included_[includedRow], included_[includedRow + 1]);
  return includedRow + 1;
}

std::string UniversalBatchLists::codes() const { return reportCodesText(included_); }

}  // namespace vltjc

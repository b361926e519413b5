// The two lists in which the universal definition form composes a batch:
// "Included Reports" in print order and "Available Reports" in code order,
// each of the 33 reports in exactly one of them.
//
// Opening: each report whose code the batch field holds at an odd position
// is included, in the order of those positions; the others are available.
// Add appends the available report to the included list; Remove puts an
// included report back among the available ones (in code order); Remove All
// puts them all back; Move up and Move down exchange an included report
// with its neighbour. codes() is the batch field the form saves: the
// included codes in list order, two digits each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reportdefs/universal_codes.h"

namespace vltjc {

class UniversalBatchLists {
 public:
  explicit UniversalBatchLists(std::string_view reportCodes);

  const std::vector<const UniversalCode*>& included() const { return included_; }
  const std::vector<const UniversalCode*>& available() const { return available_; }

  // Each returns the row (0-based) to select afterwards in the list the
  // report went to; an index outside its list changes nothing and returns it.
  std::size_t add(std::size_t availableRow);
  std::size_t remove(std::size_t includedRow);
  void removeAll();
  std::size_t moveUp(std::size_t includedRow);
  std::size_t moveDown(std::size_t includedRow);

  std::string codes() const;

 private:
  void sortAvailable();

  std::vector<const UniversalCode*> included_;
  std::vector<const UniversalCode*> available_;
};

}  // namespace vltjc

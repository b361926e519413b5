// Totals of cost-code sets in the detail formats: the budget lines of one
// cost code (its cost types and groups) form a set; a set of two lines or
// more prints its total before the next code's first line, and a job's last
// set before the job's footers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace vltjc::detail_listing {

struct SetTotal {
  std::string prompt;                // "Cost Code " + code + " Totals:"
  vlt::DecimalField<15, 2> total;
};

class CostCodeSets {
 public:
  // `codeLength`: the company's cost-code length, the width of the code at
  // the front of a budget line's key.
  explicit CostCodeSets(std::size_t codeLength) : codeLength_(codeLength) {}

  // A budget line of the job; the total of the set it ends, when that set
  // had more than one line.
  std::optional<SetTotal> enter(std::string_view codeTypeGroup, const vlt::Decimal& amount);
  // After the job's budget lines: the last set's total, under the same rule.
  // The sets start again for the next job.
  std::optional<SetTotal> close();

 private:
  std::optional<SetTotal> endSet();

  std::size_t codeLength_;
  std::optional<std::string> code_;
  std::size_t lines_ = 0;
  vlt::DecimalField<15, 2> total_;
};

// part / whole × 100, rounded half away from zero to 2 places; 0 when the
// whole is 0. Held wider than the printed picture so that no figure is cut.
vlt::Decimal percentOfTotal(const vlt::Decimal& part, const vlt::Decimal& whole);

}  // namespace vltjc::detail_listing

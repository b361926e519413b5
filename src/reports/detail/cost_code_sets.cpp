/*
 * Adds up consecutive budget lines whose keys share a leading cost code: enter compares each
 * line's code with the set in hand, and a change of code or close ends it through endSet.
 */
#include "reports/detail/cost_code_sets.h"

#include "platform/runtime/text.h"

namespace vltjc::detail_listing {

std::optional<SetTotal> CostCodeSets::endSet() {
  std::optional<SetTotal> ended;
  if (code_ && lines_ > 1) ended = SetTotal{"Cost Code " + vlt::clip(*code_) + " Totals:", total_};
  code_.reset();
  lines_ = 0;
  total_ = vlt::Decimal(0);
  return ended;
}

std::optional<SetTotal> CostCodeSets::enter(std::string_view codeTypeGroup, const vlt::Decimal& amount) {
  const std::string code(codeTypeGroup.substr(0, std::min(codeLength_, codeTypeGroup.size())));
  std::optional<SetTotal> ended;
  // endSet clears code, count and total, so it must run before this line is counted.
  if (code_ && *code_ != code) ended = endSet();
  code_ = code;
  ++lines_;
  total_ += amount;
  return ended;
}

std::optional<SetTotal> CostCodeSets::close() { return endSet(); }

vlt::Decimal percentOfTotal(const vlt::Decimal& part, const vlt::Decimal& whole) {
  return (part / whole * vlt::Decimal(100)).round(2);
}

}  // namespace vltjc::detail_listing

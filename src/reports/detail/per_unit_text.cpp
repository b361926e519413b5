/*
 * Divides an amount by its quantity and words the result with the unit, leaving the texts blank
 * and the cost at 0 for a zero quantity so that nothing is divided by it.
 */
#include "reports/detail/per_unit_text.h"

#include "platform/runtime/text.h"
#include "platform/suite/edit_currency.h"

namespace vltjc::detail_listing {

namespace {

constexpr std::size_t kPerUnitWidth = 20;

std::string singular(std::string text) {
  const auto endsWith = [&](std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (endsWith("es"))
    text.resize(text.size() - 2);
  else if (endsWith("s"))
    text.resize(text.size() - 1);
  return text;
}

}  // namespace

PerUnit perUnit(const vlt::Decimal& amount, const vlt::Decimal& quantity, std::string_view unit) {
  PerUnit result;
  if (quantity == vlt::Decimal(0)) return result;
  result.unit = vlt::clip(unit);
  result.unitCost = amount / quantity;
  // Worded from the stored field, so the text shows the rounded cost: 10 / 3 reads as 3.33.
  std::string text = vlt::suite::EDITCURRENCY(result.unitCost.value(), "Amount", "") + " per " + result.unit;
  if (text.size() > kPerUnitWidth) text.resize(kPerUnitWidth);
  result.text = singular(vlt::clip(text));
  return result;
}

}  // namespace vltjc::detail_listing

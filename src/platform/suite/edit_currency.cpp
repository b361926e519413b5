#include "platform/suite/edit_currency.h"

#include <stdexcept>

#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

namespace vlt::suite {

std::string EDITCURRENCY(const Decimal& amount, std::string_view /*field*/, std::string_view /*text*/) {
  const bool negative = amount < Decimal(0);
  // 32 characters hold every amount of a 15,2 field with its grouping; the
  // sign goes before the currency mark.
  Result<std::string> digits = formatNumber(negative ? -amount : amount, "n$30.2");
  if (!digits) throw std::logic_error("the currency picture is invalid: " + digits.error().message);
  std::string text(vlt::trimmed(*digits));
  return negative ? "-" + text : text;
}

}  // namespace vlt::suite

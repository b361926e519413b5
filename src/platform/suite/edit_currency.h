// EDITCURRENCY: an amount as the suite's currency text ("$1,234.50",
// "-$4.50"), at most 32 characters, without surrounding blanks. `field`
// names the kind of value ("Amount"); `text` is the caller's own text, which
// the currency text of an amount does not use.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace vlt::suite {

std::string EDITCURRENCY(const Decimal& amount, std::string_view field, std::string_view text);

}  // namespace vlt::suite

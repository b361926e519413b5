// Numbers in import files, written as people and spreadsheets write them.
//
// A currency sign ($, €, £, ¥), thousands separators (commas) and blanks are
// dropped; what remains is an optional leading sign, digits and at most one
// decimal point ("$1,234.50" is 1234.50, "-$5" and "$-5" are -5). An empty
// field is 0. Anything else (a trailing minus, parentheses, letters, two
// points) does not convert, and neither does a value whose whole part has
// more digits than its field holds: both are errors the caller reports.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

namespace vltjc {

// A value for a field of `digits` digits, `places` of them after the point;
// the value is rounded to `places` (halves away from zero).
vlt::Result<vlt::Decimal> parseImportNumber(std::string_view text, int digits, int places);

// A value for a REAL: every place kept, at most `integerDigits` before the point.
vlt::Result<double> parseImportReal(std::string_view text, int integerDigits);

// A whole number of 0 up to 4294967295 (a vendor ID, a phase number):
// digits only, blanks dropped; empty is 0.
vlt::Result<std::uint32_t> parseImportWholeNumber(std::string_view text);

}  // namespace vltjc

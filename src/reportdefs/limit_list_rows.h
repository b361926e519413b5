// The list-type limits (LIMLIST rows) of a definition of any limits table,
// read and written with every step checked: the owner table's name
// ("JCLimits", "APLimits", "ARLimits") and the definition's limit ID say
// whose rows they are.
//
// Each opens LIMLIST when it is closed and returns the run time's error text
// followed by what was being done when a step fails, so a caller never acts
// on rows it could not read.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"

namespace vltjc {

// The rows of one list type in key order (by value), or of every type when
// `type` is empty.
vlt::Result<std::vector<vlt::tables::LIMLISTRecord>> limitListRows(std::string_view owner, std::uint32_t limitId,
                                                                   std::string_view type);

// Adds a row under the next row number.
vlt::Result<void> addLimitListRow(std::string_view owner, std::uint32_t limitId, std::string_view type,
                                  std::string_view text, std::int32_t number);

// Removes every row of the definition, of every type.
vlt::Result<void> removeLimitListRows(std::string_view owner, std::uint32_t limitId);

}  // namespace vltjc

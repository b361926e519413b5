// The editors of a definition's list-type limits (LIMLIST rows of the owner
// table "JCLimits" and the definition's limit ID), as the definition forms
// open them; they stand in for the suite's shared list editors.
//
// UPDATELIMLIST edits the rows of one list type: "JobID" rows hold a job ID
// (LL.StringValue), "CustomerID" rows a customer number (LL.NumericValue),
// "CostCode" rows a cost code and "EquipmentID" rows an equipment ID
// (LL.StringValue). BROWSELIMLISTUD edits user-defined criteria
// ("JCHeaderUD", "ARCustUD", "EQHeaderUD"): a field number 1 to 15 and the
// value it must have. Each window lists the
// rows, "&Add" writes the value entered as a new row at once, "&Delete"
// removes the highlighted row at once, "Close" ends; nothing waits for the
// definition form's OK. A value already listed, a blank one, or a field
// number outside 1 to 15 is refused with a message. Write failures are told.
#pragma once

#include <cstdint>
#include <string_view>

namespace vltjc {

void UPDATELIMLIST(std::uint32_t limitId, std::string_view listType);
void BROWSELIMLISTUD(std::uint32_t limitId, std::string_view listType);
// The same for a definition of another limits table (`owner` "APLimits").
void UPDATELIMLIST(std::string_view owner, std::uint32_t limitId, std::string_view listType);
void BROWSELIMLISTUD(std::string_view owner, std::uint32_t limitId, std::string_view listType);

}  // namespace vltjc

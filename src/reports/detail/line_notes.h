// The note of a ledger line: the first Notes row (by date) whose
// EntityTable is "GLTrans" and whose EntityID is the line's reference number
// written as a plain number.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/data/tables/sys.h"

namespace vltjc::detail_listing {

std::optional<vlt::tables::NotesRecord> ledgerLineNote(std::uint32_t recordId);

}  // namespace vltjc::detail_listing

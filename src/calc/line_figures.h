// The figures of one budget line (mode "D").
//
// Reads the company settings (the first Systems record) and the line by its
// record ID, then takes the cost from one source: the line's stored to-date
// fields (no definition), the payables and payroll distributed to the line
// (an analysis of letter "I"), the ledger within the definition's range, or
// the stored fields under a definition without a range. Unposted costs are
// added as the definition asks; the percent-complete step and the final
// figures follow. The line stays in the thread's JCCost buffer; letter "I"
// leaves its unpaid amount in that buffer's JCC.UnpaidAmount, never in the
// table.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "calc/figures.h"
#include "platform/data/tables/jc_cost.h"

namespace vltjc {

std::variant<LineFigures, ReadFailure> budgetLineFigures(std::string_view recordId, bool fieldReportsCurrent,
                                                         std::optional<std::uint32_t> limitId);
// The same for a line already read: it is copied into the JCCost buffer.
std::variant<LineFigures, ReadFailure> budgetLineFigures(const vlt::tables::JCCostRecord& line,
                                                         bool fieldReportsCurrent,
                                                         std::optional<std::uint32_t> limitId);

}  // namespace vltjc

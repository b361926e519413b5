// The billing figures of one job (mode "H"): billed, received, retained and
// retention released to date.
//
// Without a definition, or under one without a date or period range, they
// are the running totals the job record keeps. Within a range they are
// rebuilt from the job's ledger lines: the income lines of the sales and
// cash-receipts journals, and the retention of the receivables invoices the
// lines name. An invoice's retention counts once for every ledger line that
// names it. The job record itself is never changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "calc/figures.h"

namespace vltjc {

std::variant<JobFigures, ReadFailure> jobFigures(std::string_view jobId, std::optional<std::uint32_t> limitId);

}  // namespace vltjc

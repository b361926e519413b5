// PrintEquipmentUsageByJob: "Equipment Usage by Job" of the definition (kind
// "Equipment Usage by Job") whose limit ID REPORTFILTER holds as text, on the
// listing frame (listing_frame.h), from the ledger's equipment lines
// (equipment_usage_rows.h).
//
// While the report gathers, the data notice (platform/suite/data_message.h)
// stands on a thread of its own; it closes once the ledger is read, and in
// any case when the run ends.
//
// With a manager to restrict to, or a project manager or superintendent
// named, the jobs are settled first (selected, of an allowed status and
// managed by each of them); none left prints nothing.
//
// Per job a heading ("Job " ID " - " name), per group (cost code with "C",
// equipment otherwise; a blank key is the group "(none)") a heading and a
// line per ledger line at detail level "D", a total per group ("Total for
// Equipment X:", or at summary level "S" the group's heading beside its
// amount), a total per job, and a grand total when more than one job
// printed. Neither "S" nor "D" prints the totals alone with their captions.
// Bands take turns of the readability bars when asked for.
//
// The export: the company, the title, an empty row, the column heads, then a
// row per printed band (numbers plain with two places); twelve description
// lines follow it.
//
// printEquipmentUsageToPdf runs a saved definition of this kind as the host
// program's batch into `pdf` (reportdefs/report_families.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/runtime/result.h"
#include "reports/listings/listing_frame.h"

namespace vltjc {

inline constexpr std::string_view kEquipmentUsage = "Equipment Usage by Job";

void PrintEquipmentUsageByJob();
// The report's body, as PrintEquipmentUsageByJob runs it on the listing frame.
std::unique_ptr<ListingReportBody> equipmentUsageBody();

vlt::Result<std::filesystem::path> printEquipmentUsageToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

}  // namespace vltjc

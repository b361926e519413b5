// PrintJobTotalsByClass: "Job Contract Totals by Classification" of the
// definition (kind "Job Totals By Class") whose limit ID REPORTFILTER holds
// as text, on the listing frame (listing_frame.h).
//
// Every job is read in the order the table holds them; a job without a
// construction begin date is counted and left out, then closed jobs unless
// "Include Closed Jobs", inactive open ones unless "Include Inactive Jobs",
// and, for a restricted user, the jobs his manager does not manage. The
// figures are class_totals_figures.h's. Per category (each titled, a blank
// one "No Category") a heading with the two fiscal years' titles, a line per
// classification ("No Classification Assigned" for a blank one) and a
// total; then the grand total. An empty selection prints an empty total and
// the grand total.
//
// The export: the company, the title and an empty row; per category its
// title with the years' titles and the column heads; a row per
// classification; "Total" and the category's title with its sums and an
// empty row; the grand total. Numbers are plain decimals without grouping.
// Six description lines: menu path, title, inactive and closed jobs
// included or not, the restriction and the note on jobs without a begin
// date.
//
// printJobTotalsByClassToPdf runs a saved definition of this kind as the
// host program's batch into `pdf` (reportdefs/report_families.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/runtime/result.h"
#include "reports/listings/listing_frame.h"

namespace vltjc {

inline constexpr std::string_view kJobTotalsByClass = "Job Totals By Class";

void PrintJobTotalsByClass();
// The report's body, as PrintJobTotalsByClass runs it on the listing frame.
std::unique_ptr<ListingReportBody> totalsByClassBody();

vlt::Result<std::filesystem::path> printJobTotalsByClassToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

}  // namespace vltjc

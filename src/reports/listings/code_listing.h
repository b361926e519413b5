// PrintJCCodeList: the code listing of the definition (kind "Code Listing")
// whose limit ID REPORTFILTER holds as text, on the listing frame
// (listing_frame.h; nobody is restricted in it).
//
// Each included section (code_list_sections.h) with codes begins on a page
// of its own after the first; its description lines are the footer's from
// then on. A short list (every craft-code section, and the cost codes in
// the short format) prints three codes to a line, each column reading
// downwards, 150 to a page (three_across.h), a heading cost code in bold;
// the comprehensive list prints each cost code with its three crafts, its
// six control accounts, its five burden percentages and its average rates.
//
// The export: per section the company, the heading, an empty row and the
// column heads; a short list's codes in print order (a row of three is
// three rows); the comprehensive list's three rows per code and an empty
// one. A short list reprints its heading after its full pages (as the
// craft, liability and cost-code sections always have; the certified
// section not). The frame ends the export with the last section's lines.
//
// codeListingBody is what PrintJCCodeList runs on the frame.
//
// printCodeListingToPdf runs a saved definition of this kind as the host
// program's batch into `pdf` (reportdefs/report_families.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/runtime/result.h"
#include "reports/listings/listing_frame.h"

namespace vltjc {

inline constexpr std::string_view kCodeListing = "Code Listing";

void PrintJCCodeList();
// The report's body, as PrintJCCodeList runs it on the listing frame.
std::unique_ptr<ListingReportBody> codeListingBody();

vlt::Result<std::filesystem::path> printCodeListingToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

}  // namespace vltjc

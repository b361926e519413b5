// PrintJobListing: "Job Listing" of the definition (kind "Job Listing")
// whose limit ID REPORTFILTER holds as text, on the listing frame
// (listing_frame.h).
//
// The jobs are those the definition selects (reports/analysis/
// job_selection.h, the job listing's rules), printed by job ID or, with
// Print Order "D", by name (a name cut to 38 - JOBIDLEN characters, as the
// heading's name column holds). With no section asked for ("Billing
// Information" and the unassigned-code warning alone ask for none) the jobs
// print as a list three across, each column reading downwards, 174 to a
// page (three_across.h); otherwise each job prints its heading, its sections
// (job_listing_sections.h) and a rule, or a page break with "New Page for
// Each New Job".
//
// The export: the company, "Job Listing" and an empty row; the job's ID and
// name per job (and the sections' rows); nine description lines follow.
//
// printJobListingToPdf runs a saved definition of this kind as the host
// program's batch into `pdf` (reportdefs/report_families.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/runtime/result.h"
#include "reports/listings/listing_frame.h"

namespace vltjc {

inline constexpr std::string_view kJobListing = "Job Listing";

void PrintJobListing();
// The report's body, as PrintJobListing runs it on the listing frame.
std::unique_ptr<ListingReportBody> jobListingBody();

vlt::Result<std::filesystem::path> printJobListingToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

// Whether the definition asks for the per-job layout (any section but
// "Billing Information" and the unassigned-code warning).
bool jobListingPerJob(const vlt::tables::JCLimitsRecord& definition);

// The listing's description of a definition, its lines in order.
std::vector<DescriptionLine> describeJobListing(const vlt::tables::JCLimitsRecord& definition,
                                                const ManagerRestriction& restriction);

}  // namespace vltjc

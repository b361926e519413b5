/*
 * Keeps the differences between the listing frame's reports in one constant table and finds a row
 * by procedure name. The frame looks its row up once at the start of a run and works from it until
 * the end. landscapeWanted combines the row's choice with the definition being run.
 */
#include "reports/listings/listing_reports.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>


namespace vltjc {

namespace {

constexpr int kPortraitToLandscape = 13333;  // 7.5 inches of body spread over 10
// Factors are in ten-thousandths: 12000 widens 1.2 times, so a width of 7500 becomes 9000.
constexpr int kEquipmentToLandscape = 12000;

// The values are matched to the fields by position, so a new field needs a value in the same place
// in each row. The last one decides which form of runListingReport accepts the report.
constexpr ListingReportRow kListingReports[] = {
    {"PrintJobListing", "Job Listing", "Job Listing.pdf", LandscapeChoice::JobListFirst, kPortraitToLandscape, true,
     CountedTable::Jobs, "", "", false},
    {"PrintJCCodeList", "", "Cost Code Listing.pdf", LandscapeChoice::Orientation, kPortraitToLandscape, false,
     CountedTable::None, "", "", false},
    {"PrintJobTotalsByClass", "Job Contract Totals by Classification", "Job Contract Totals.pdf",
     LandscapeChoice::Orientation, kPortraitToLandscape, true, CountedTable::None, "", "", false},
    {"PrintEquipmentUsageByJob", "Equipment Usage by Job", "Equipment Usage by Job", LandscapeChoice::Orientation,
     kEquipmentToLandscape, true, CountedTable::None, "", "", false},
    {"PrintJCBillingIncome", "Job Cost Billings vs. Income", "", LandscapeChoice::Orientation, kPortraitToLandscape,
     true, CountedTable::BudgetLines, "Initializing Data", "Generating Income vs. Billing Report", true},
    {"PrintJobIncomeCost", "Job Cost vs. Billing Summary", "", LandscapeChoice::Orientation, kPortraitToLandscape,
     true, CountedTable::BudgetLines, "", "Generating Income vrs. Cost Report", true},
    {"PrintJCCompSummary", "Comprehensive Job Summary Report", "", LandscapeChoice::Never, kPortraitToLandscape, true,
     CountedTable::BudgetLines, "", "Generating Comprehensive Summary Report", true},
    {"PrintJCCostByType", "Job Cost Summary by Cost Type", "", LandscapeChoice::Orientation, kPortraitToLandscape,
     true, CountedTable::BudgetLines, "", "Generating Cost by Type Report", true},
};

}  // namespace

bool ListingReportRow::landscapeWanted(const vlt::tables::JCLimitsRecord& definition) const {
  switch (landscape) {
    case LandscapeChoice::Never:
      return false;
    case LandscapeChoice::JobListFirst:
      // An empty JOBLIST does not start with 'L' and so stays portrait.
      return definition.JOBLIST.str().starts_with('L');
    case LandscapeChoice::Orientation:
      return definition.ORIENTATION == 'L';
  }
  return false;
}

// The match is exact, including case. The reference points into the constant table and stays valid
// for the whole program, which lets ListingReport keep it.
const ListingReportRow& listingReport(std::string_view procedure) {
  const auto row = std::find_if(std::begin(kListingReports), std::end(kListingReports),
                                [procedure](const ListingReportRow& r) { return r.procedure == procedure; });
  if (row == std::end(kListingReports))
    throw std::invalid_argument("\"" + std::string(procedure) + "\" is not a report of the listing frame");
  return *row;
}

}  // namespace vltjc

// The change-order listing's report structure: portrait letter in Arial
// Narrow 8 point, its bands in the order the listing prints them, and the
// working values the bands show while the listing walks its orders.
//
// Every field of a band reads the ListingState the bands were made with, so
// the walk (co_listing_print.h) sets a value and prints the band. Amounts
// are right-aligned in their columns: the order's amount and the six cost
// types under "Cost Distribution" (L M S E G B), the job totals in three
// columns by status and three of running totals.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/sys.h"
#include "platform/report/report.h"
#include "platform/runtime/decimal.h"
#include "reportdefs/analysis_module.h"

namespace vltjc {

// The six cost types of the "Cost Distribution" columns, in their order.
inline constexpr std::string_view kListingCostTypes = "LMSEGB";

// The statuses that have job totals, in the order their lines print.
enum class ListingStatus { Internal, Approved, Pending, Rejected };
inline constexpr std::size_t kListingStatuses = 4;

struct ListingStatusTotals {
  bool seen = false;
  vlt::Decimal contract, budget, profit;
  // The running totals (all but Rejected).
  vlt::Decimal runningContract, runningBudget, runningProfit;
};

struct ListingState {
  // The page header and footer.
  std::string companyName;
  std::string reportTitle;
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
  LimitDescriptionLines description{};
  std::string footerMessage;

  // The job, phase, order and detail line being printed.
  std::string jobTitle;
  std::string phaseTitle;
  vlt::tables::JCCOHRecord order{};
  std::string memo;  // the order's memo as printed
  vlt::Decimal amount;
  vlt::tables::NotesRecord note{};
  vlt::tables::JCCODRecord detail{};
  std::string costDescription;
  std::string specs;  // the detail line's work text (Specs) as printed
  std::array<vlt::Decimal, 6> typeAmounts{};

  // The order's totals.
  vlt::Decimal totalCosts;
  std::array<vlt::Decimal, 6> typeTotals{};
  vlt::Decimal estimatedProfit;
  std::string rejected;

  // The job's totals by status.
  std::array<ListingStatusTotals, kListingStatuses> statuses{};
};

vlt::report::ReportSetup listingSetup();
void addListingBands(vlt::report::Report& report, const ListingState& state);
// Spreads the listing over a landscape page by the family's factor
// (reportdefs/definition_report.h).
void fitListingToLandscape(vlt::report::Report& report);

// The band of each status's job totals: "INTERNAL" ... "REJECTED".
std::string_view statusBand(ListingStatus status);

}  // namespace vltjc

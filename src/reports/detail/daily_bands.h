// The report structure of the daily job cost detail listing: letter portrait
// in Arial Narrow 8 point, a page header with the job of the page and one
// amount column per cost type, and the bands DAILYHEADER (the day's
// heading), DAILYDETAIL (one row), NOTES, DAILYTOTALS, JOBTOTALS,
// GRANDTOTALS and SPACE. Each field reads
// the DailyPrintState the bands were made with, so the walk sets a value and
// prints the band.
#pragma once

#include <cstdint>
#include <string>

#include "platform/data/tables/sys.h"
#include "platform/report/report.h"
#include "platform/runtime/decimal.h"
#include "reportdefs/analysis_module.h"
#include "reports/detail/detail_queues.h"

namespace vltjc::detail_listing {

// The nine sums of a day, a job or the whole listing.
struct DailyTotals {
  vlt::Decimal quantity, overtime, labor, material, subcontract, equipment, general, other, total;
  void add(const LineRow& row);
};

struct DailyPrintState {
  // The page header and footer.
  std::string companyName;
  std::string reportTitle;
  std::string burdenCaption;  // the company's name of cost type B
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
  std::string jobLine;  // "Job " the job ID ": " the job's name
  LimitDescriptionLines description{};
  std::string footerMessage;

  // What the bands print.
  LineRow row;
  vlt::tables::NotesRecord note{};
  std::string dayHeading;       // "Cost Detail for " and the day
  std::string dayCaption;       // the day and " Totals:"
  std::string jobCaption;       // "Job " the job ID " Totals:"
  DailyTotals day, job, grand;
};

vlt::report::ReportSetup dailyListingSetup();
void addDailyListingBands(vlt::report::Report& report, const DailyPrintState& state);

// A landscape page: every control right by 1.2 and each one wider than 10
// by as much.
void fitDailyListingToLandscape(vlt::report::Report& report);

// Amounts not printed: the cost columns of the rows and totals and their
// captions are hidden, and the rules shortened to the columns left.
void hideDailyAmounts(vlt::report::Report& report);

}  // namespace vltjc::detail_listing

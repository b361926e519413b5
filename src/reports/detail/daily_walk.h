// The daily job cost detail listing's walk: the selected rows (GLQ, sorted
// by daily_selection.h) printed into the report made by daily_bands.h.
//
// For each job: its page (after the first job, each job starts a new page);
// for each day a heading "Cost Detail for " and the day, its rows (each with
// its note when "Print Transaction Notes" is on), the day's totals and an
// empty line; then the job's totals, and the next job's page starts at once
// (a page never holds only headings). After the last job
// the grand totals follow on the same page. A listing without rows prints
// a page of zero totals: the day's with a blank caption, the job's as
// "Job  Totals:", and the grand totals (the listing's run first says that
// nothing matched, so a batch makes no PDF of it).
//
// A labour row shows its regular hours in the quantity column (its overtime
// and premium hours stand in the overtime column), and the totals add what
// the rows show. Readability bars shade three bands and leave three,
// starting again on each job's page; notes and page breaks take no part.
//
// `goOn(reached, total)` is told the progress after every row; false
// cancels the walk (the result is then false). No export rows are made.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"
#include "reports/detail/daily_bands.h"
#include "reports/detail/detail_queues.h"

namespace vltjc::detail_listing {

using DailyGoOn = std::function<bool(std::size_t reached, std::size_t total)>;

bool printDailyListingBody(vlt::report::Report& report, DailyPrintState& state,
                           const vlt::tables::JCLimitsRecord& definition, const DetailListing& listing,
                           const DailyGoOn& goOn);

}  // namespace vltjc::detail_listing

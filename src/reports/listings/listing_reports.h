// The reports of the listing and summary frame, and what differs
// between them, as data: the job listing, the cost-code and craft-code
// listing, job contract totals by classification, equipment usage by job,
// and the job summaries A, B, C and D (which the summary server runs).
//
// The rest of what differs is the shared output's (frame/
// report_output_options.h): the nothing-to-print notice (counted for the
// job listing and the summaries, with and without preview), the number of
// description lines the export lists (job listing 9, totals 6, D none,
// the others 12), the export button (none for D) and batch handling.
//
// listingReport() gives a report's row by procedure name; another name is a
// programmer error (std::invalid_argument).
#pragma once

#include <string_view>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

// The definition's field that asks for a landscape page.
enum class LandscapeChoice {
  Never,
  JobListFirst,  // the first character of JCL:JOBLIST is "L"
  Orientation,   // JCL:ORIENTATION is "L"
};

// The table whose rows the counted nothing-to-print notice counts.
enum class CountedTable { None, Jobs, BudgetLines };

struct ListingReportRow {
  std::string_view procedure;
  std::string_view title;       // in the page header
  std::string_view pdfName;     // in the data folder; empty: the summary server names it
  // The listing frame fits a listing's page; a summary fits its own, as
  // the one-line summaries of other letters do (reports/summary/
  // summary_lines.h), by the choice and factor its row gives.
  LandscapeChoice landscape;
  int landscapeFactor;          // ten-thousandths
  bool managerRestriction;      // the code listing lists no jobs
  CountedTable counted;
  std::string_view startTitle;  // the progress window's caption while previewing, until the walk
  std::string_view walkTitle;   // its caption from the start of the walk over the jobs
  bool summary;                 // run by the summary server on the summary family's frame

  bool landscapeWanted(const vlt::tables::JCLimitsRecord& definition) const;
};

const ListingReportRow& listingReport(std::string_view procedure);

}  // namespace vltjc

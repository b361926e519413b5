// The bands every analysis report shares, and what the frame does to a
// report's bands as a whole.
//
// Common bands (positions in thousandths of an inch, in the report's font):
//   FOOTER      the definition's description lines 1 to 12 in three columns
//               of four, "Page:" and the page number;
//   NOTEHEADER  "Job Notes" over the captions "Date", "Heading", "Text";
//   NOTE        a job note: its date, heading and text (as many lines as
//               the text needs);
//   SPACE       a blank band;
//   PAGEBREAK   nothing, then a new page.
//
// Landscape fitting turns the report to a landscape page and stretches every
// control of the family's bands the report holds, and of the body's line
// bands, across it: each position, and each width
// above 10, is multiplied by 1.3333 (the 7.5 inches of a portrait body
// become the 10 of a landscape one). The page footer stays at the foot of
// the shorter page.
#pragma once

#include <span>

#include <string>
#include <string_view>

#include "platform/data/tables/sys.h"
#include "platform/report/report.h"
#include "reports/analysis/analysis_report.h"

namespace vltjc {

void addCommonBands(vlt::report::Report& report, const AnalysisState& state);

// The font in bold, for the family's captions and totals.
vlt::report::Font bold(vlt::report::Font font);

// The family's page: letter, half-inch side margins, Arial Narrow 8.
vlt::report::ReportSetup analysisPageSetup();

// The family's page header down to its rule: the company and the report's
// title in bold 10 at the left, the run's date and time and the job ID text
// at the right. The report adds its column headings below the rule (from
// 490) and sets it as its page header.
vlt::report::Band analysisPageHeader(const vlt::report::Font& font, const AnalysisState& state, std::string title);

// The company's name for the sixth cost type; blank when it cannot be read.
std::string burdenTypeName();

void fitLandscape(vlt::report::Report& report, std::span<const std::string_view> lineBands);

// Spreads the named bands' controls over a landscape page laid out for a
// portrait one: every position, and every width over 10, grows by 1.3333
// (the 7.5 inches of a portrait body over the 10 of a landscape one). The
// report's orientation is the caller's to set.
void fitBandsToLandscape(vlt::report::Report& report, std::span<const std::string_view> bands);

// Shows or hides the page header's column headings (its "col." controls).
void showColumnHeadings(vlt::report::Report& report, bool shown);

// A note's export row: its date ("d1b"), heading and text.
std::string noteExportRow(const vlt::tables::NotesRecord& note);

}  // namespace vltjc

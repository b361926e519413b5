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
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/report/report.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/band_layout.h"

namespace vltjc {

void addCommonBands(vlt::report::Report& report, const AnalysisState& state);

// The font in bold, for the family's captions and totals.
vlt::report::Font bold(vlt::report::Font font);

// The family's page: letter, half-inch side margins, Arial Narrow 8.
vlt::report::ReportSetup analysisPageSetup();

// The top of the family's page header: the company and the report's title
// in bold 10 at the left, the run's date and time at the right on rows
// `row` high.
void addHeaderTitles(vlt::report::Band& header, const vlt::report::Font& font, const AnalysisState& state,
                     std::string title, int row = layout::kRow);

// The family's page header down to its rule: the company and the report's
// title in bold 10 at the left, the run's date and time and the job ID text
// at the right. The report adds its column headings below the rule (from
// 490) and sets it as its page header.
vlt::report::Band analysisPageHeader(const vlt::report::Font& font, const AnalysisState& state, std::string title);

// A report's column headings: added to `band` from `y` down, in `font`'s
// bold, their controls named after `prefix`.
using ColumnHeadings =
    std::function<void(vlt::report::Band& band, int y, const std::string& prefix, const vlt::report::Font& font)>;

// Sets the page header: the family's (analysisPageHeader) with the report's
// column headings under its rule from `top`, named "col." (the controls
// showColumnHeadings shows or hides).
void setHeadedPageHeader(vlt::report::Report& report, const AnalysisState& state, std::string title,
                         const ColumnHeadings& headings, int top = 490);

// Adds the EXTENDEDHEADER band, `height` high: the job's extended heading
// (addExtendedHeading) with the report's column headings under it from
// seven rows and 30 down, named "head.".
void addExtendedHeadingBand(vlt::report::Report& report, const AnalysisState& state, const ColumnHeadings& headings,
                            int height = 10 * layout::kRow + 60);

// The JOBTITLE band of a job title with a rule under it: the job's bold ID
// and name at `y` (addJobIdAndName), a rule named `ruleName` 3820 long ten
// below their row, the band `height` high.
struct RuledJobTitle {
  int height;
  int y;
  const char* ruleName;
};
inline constexpr RuledJobTitle kUnderlinedJobTitle{layout::kRow + 40, 15, "underline"};
inline constexpr RuledJobTitle kRuledJobTitle{layout::kRow + 30, 0, "rule"};
void addRuledJobTitle(vlt::report::Report& report, const AnalysisState& state, RuledJobTitle form);

// Adds the GROUPLINE band: a rule `width` long from `x`, over the amounts a
// subtotal sums.
void addGroupLine(vlt::report::Report& report, int x, int width);

// The job title's bold job ID and job name at height y (the controls
// "jobId" and "jobName", which colour coding by status finds).
void addJobIdAndName(vlt::report::Band& band, const AnalysisState& state, const vlt::report::Font& strong, int y = 15,
                     int nameWidth = 3000);

// The colour of a job's ID and name when the definition colours jobs by
// status: red for a closed job, green for an inactive one, else the
// default (nothing).
std::optional<vlt::report::Rgb> jobStatusColor(const vlt::tables::JCHeaderRecord& job);

// The company's name for the sixth cost type; blank when it cannot be read.
std::string burdenTypeName();

// Shows or hides the page header's column headings (its "col." controls).
void showColumnHeadings(vlt::report::Report& report, bool shown);

// A note's export row: its date ("d1b"), heading and text.
std::string noteExportRow(const vlt::tables::NotesRecord& note);

// When the definition colours by status: the job ID and job name controls
// ("jobId", "jobName") of the job title and of the extended heading take
// the job's colour, red when closed, green when inactive; none otherwise.
void colourJobByStatus(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition,
                       const vlt::tables::JCHeaderRecord& job);

// When the definition includes notes and the job has any (Notes open): the
// NOTEHEADER band with the rows "Job Notes" and "Date", "Heading", "Text",
// a NOTE band (state.note) and row for each note in key order, then a blank
// band and an empty row; none of them with a readability bar.
void printJobNotes(vlt::report::Report& report, AnalysisState& state, const vlt::tables::JCHeaderRecord& job,
                   std::vector<std::string>& rows);

// The export texts of the job title (the job ID, two blanks and the job's
// name) and of a change order under its line ("C/O: ", its ID, a blank, its
// description, four blanks and its status), clipped.
std::string jobTitleExportText(const AnalysisState& state);
std::string changeOrderExportText(const LineChangeOrder& change);

}  // namespace vltjc

// The field report worksheet's walk: the jobs and budget lines a definition
// selects (worksheet_selection.h), printed with their export rows.
//
// For each job taken: its managers ("Project Manager: name, Superintendent:
// name" under the company's titles, cut to 80 characters); with a page per
// job a page break before every job but the first and the job in the page
// header, else a gap and a separator export row ("1") between jobs and the
// job in its own band. For each line taken: the series headings of both
// levels when they change (the second only when its digits are not 0 and
// fewer than the first's; its export row indented by eight blanks), the
// line under the company's method (none for a method outside 1 to 3) with
// its budgeted units when "Print Budget Information" is on, and its
// subcontractor when it has a vendor.
//
// `goOn` is asked before each line; false cancels the run (the result). A
// table that cannot be read halts the run (frame/frame.h StopIfUnreadable).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fieldreports/worksheet_bands.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"
#include "reportdefs/manager_restriction.h"
#include "reports/analysis/cost_code_series.h"

namespace vltjc {

struct WorksheetCompany {
  int method = 0;  // SYS.FieldReportMethod
  SeriesSettings series;
};

// Reads the single Systems row (opened when closed); zeros when there is none.
WorksheetCompany readWorksheetCompany();

// The export's opening rows: the company, the title, the writing lines and
// the two rows of column headings.
void addWorksheetHeadingRows(const WorksheetState& state, std::vector<std::string>& rows);

// The definition in words, for the footer and the export: menu path, title,
// ranges, category, cost types, activity, options, managers (the restricted
// manager alone for a restricted run) and the skip.
std::vector<DescriptionLine> describeFieldReport(const vlt::tables::JCLimitsRecord& definition,
                                                 const ManagerRestriction& restriction);

bool printWorksheet(vlt::report::Report& report, WorksheetState& state, const vlt::tables::JCLimitsRecord& definition,
                    const WorksheetCompany& company, std::int32_t forcedManager, std::vector<std::string>& rows,
                    const std::function<bool()>& goOn);

}  // namespace vltjc

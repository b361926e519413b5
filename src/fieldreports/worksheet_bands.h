// The field report worksheet's report structure: portrait letter in Arial
// Narrow, its bands, and the working values the bands show while the
// worksheet walks its jobs and budget lines.
//
// Every field of a band reads the WorksheetState the bands were made with,
// so the walk (worksheet_print.h) sets a value and prints the band. Bands:
// the page header (company, title, the writing lines for date and signer,
// the job's managers, the job when each job starts a page, and the column
// headings), "CostCodeHdrLv1" and "CostCodeHdrLv2" (series captions),
// "CostCodeDtlEst1" to "CostCodeDtlEst3" (a budget line under method 1, 2
// or 3), "CostCodeSub" (the line's subcontractor), "PageBreak", "Space",
// "JobHeader" (a rule and the job, when jobs run on) and the page footer
// with description lines 1 to 12, the page number and the footer message.
#pragma once

#include <cstdint>
#include <string>

#include "platform/data/tables/jc_cost.h"
#include "platform/report/report.h"
#include "platform/runtime/decimal.h"
#include "reportdefs/analysis_module.h"

namespace vltjc {

// The value column's headings by field-report method; blank for another.
struct WorksheetHeadings {
  std::string oldNewTitle;  // "% Complete", "Completion Cost", "Cost-to-Complete"
  std::string oldValue;     // "Old %", "Old Total"
  std::string newValue;     // "New %", "New Total", "Additional"
};
WorksheetHeadings worksheetHeadings(int method);

struct WorksheetState {
  std::string companyName;
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
  LimitDescriptionLines description{};
  std::string footerMessage;
  WorksheetHeadings headings;

  std::string managerString;  // the job's managers
  std::string jobString;      // the job, in the page header (a page per job)
  std::string jobString2;     // the job, in its band (jobs run on)
  std::string costCodeHdr;    // a series caption
  std::string originalUnitBudget;
  vlt::tables::JCCostRecord line{};
  vlt::Decimal value;  // the line's last reported value by method
  std::string vendorName;
};

vlt::report::ReportSetup worksheetSetup();
void addWorksheetBands(vlt::report::Report& report, const WorksheetState& state);

}  // namespace vltjc

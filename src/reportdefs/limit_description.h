// The description of an analysis definition: the lines that say, in words,
// what the report was asked for (title, ranges, lists, options), which the
// reports print in the page footer and write after their exported lines.
//
// Every option that applies adds one line, in a fixed order, each cut at 100
// characters; the run keeps the first 14 and shows lines 1 to 12. The two
// servers describe alike but for a few points: the second server places the
// job-date line right after the groups line, has no customers line, leaves
// out the field-report, group-order and change-order lines for format "O",
// and always marks committed costs with an asterisk, where the first leaves
// the mark off for the purchase-order reviews ("D" and "d").
//
// A restricted user's run says "Jobs managed by " the manager " only" in
// place of the definition's own manager and superintendent lines.
//
// Looks up fiscal-period labels (GLFISCAL), the definition's list rows
// (LIMLIST), customers (ARCust), employees (PREmp), user-defined field
// captions (UserDef) and the company's titles for the two manager roles
// (Systems), opening each table when it is closed. Whatever cannot be found
// leaves its label or name blank and the line is still added; a fiscal-period
// table that cannot be opened is also reported in a message box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/queue.h"
#include "reportdefs/analysis_formats.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/report_run.h"

namespace vltjc {

struct DescriptionSources {
  AnalysisServer server = AnalysisServer::First;
  const vlt::Queue<JobListEntry>* jobs = nullptr;  // JOBLISTQ, for a job list
  ManagerRestriction restriction;
};

// Every line that applies, in order.
std::vector<DescriptionLine> describeAnalysisDefinition(const vlt::tables::JCLimitsRecord& definition,
                                                        const DescriptionSources& sources);

// Line makers the report families share; each appends the lines that apply.
// The manager lines: "Jobs managed by " the manager " only" for a restricted
// run, else the definition's project manager and superintendent under the
// company's titles.
void describeManagers(const vlt::tables::JCLimitsRecord& definition, const ManagerRestriction& restriction,
                      std::vector<DescriptionLine>& lines);
// The customer range or list (JCL.SELECTEDREF), naming the customers of a
// range and of a list of one.
void describeCustomers(const vlt::tables::JCLimitsRecord& definition, std::vector<DescriptionLine>& lines);
// One line per "JCHeaderUD", "ARCustUD" or "EQHeaderUD" row, in key order.
void describeUserDefinedFilters(const vlt::tables::JCLimitsRecord& definition, std::vector<DescriptionLine>& lines);

// A date as the lines write it: month, day and two-digit year, two digits each.
std::string descriptionDate(std::int32_t day);
// The fiscal-period range with the periods' labels, when the definition limits periods.
void describeFiscalPeriods(const vlt::tables::JCLimitsRecord& definition, std::vector<DescriptionLine>& lines);
// "Cost Codes: " the range, or the listed codes.
void describeCostCodes(const vlt::tables::JCLimitsRecord& definition, std::vector<DescriptionLine>& lines);
// "Commercial Jobs Only" and the like, for a category.
void describeCategory(const vlt::tables::JCLimitsRecord& definition, std::vector<DescriptionLine>& lines);
// The job-date kind and its range ("Jobs with Contract Dates from ...").
// jobDateRangeLine gives the line of a kind (1 to 11) and its days; empty
// for no kind.
std::string jobDateRangeLine(int kind, std::int32_t from, std::int32_t to);
void describeJobDates(const vlt::tables::JCLimitsRecord& definition, std::vector<DescriptionLine>& lines);
// The same for a kind (1 to 11; any other adds nothing) and range kept in
// other fields, as the detail listings keep them.
void describeJobDateRange(int kind, std::int32_t from, std::int32_t to, std::vector<DescriptionLine>& lines);

// The first 14 lines, blank where there are fewer.
LimitDescriptionLines keptLines(const std::vector<DescriptionLine>& lines);
// The kept lines' texts, as a report hands them to the output tail.
std::vector<std::string> descriptionTexts(const LimitDescriptionLines& lines);

}  // namespace vltjc

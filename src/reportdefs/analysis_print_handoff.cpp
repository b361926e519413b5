/*
 * Turns a stored analysis definition into the state a report server expects, then calls the server
 * that its format letter belongs to. The steps share the JCL buffer and the session's report run,
 * so their order matters: the definition must be in JCL before the job list and group codes are
 * taken from it, and both queues must be filled before the filter is built from them. The first
 * failed read or write ends the hand-off with its error, before a server is called.
 */
#include "reportdefs/analysis_print_handoff.h"

#include <string>

#include "frame/report_output.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_filter.h"
#include "reportdefs/analysis_formats.h"
#include "reportdefs/analysis_server.h"
#include "reportdefs/group_codes.h"
#include "reportdefs/report_run.h"
#include "reportdefs/saved_definition_actions.h"
#include "reports/analysis/analysis_batch.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// The stored definition into the JCLimits buffer.
vlt::Result<void> fetchDefinitionToPrint(std::uint32_t limitId) {
  // The returned record is only checked for an error; callers go on with JCL.
  vlt::Result<JCLimitsRecord> found = savedDefinition(limitId);
  if (!found) return found.error();
  return {};
}

AnalysisFilterLists analysisFilterListsOf(const JCLimitsRecord& definition, const ReportRun& run) {
  AnalysisFilterLists lists;
  // The run's queues count from 1, so the loop includes records() and an empty queue adds nothing.
  for (std::size_t i = 1; i <= run.JOBLISTQ.records(); ++i) lists.jobs.push_back(run.JOBLISTQ.get(i)->JobID.str());
  for (std::size_t i = 1; i <= run.GROUPQ.records(); ++i) lists.groups.push_back(run.GROUPQ.get(i)->GroupCode.str());
  forEachListRow(definition.LimitID, list_type::Customers,
                 [&lists](const LIMLISTRecord& row) { lists.customers.push_back(row.NumericValue); });
  forEachListRow(definition.LimitID, list_type::CostCodes,
                 [&lists](const LIMLISTRecord& row) { lists.costCodes.push_back(row.StringValue.str()); });
  return lists;
}

}  // namespace

vlt::Result<void> BuildAnalysisFilter() {
  ReportRun& run = reportRun();
  if (vlt::Result<void> found = fetchDefinitionToPrint(JCL.LimitID); !found) return found;
  const AnalysisFilter filter = analysisFilter(JCL, analysisFilterListsOf(JCL, run));
  vlt::suite::REPORTFILTER() = filter.text();
  run.customFilter = filter;
  run.FIELDRPTPASSER = fieldReportsAreCurrent(JCL) == 1 ? 1 : 0;
  // This follows the building of the filter, which therefore still sees a definition with no type
  // ticked; the server copies JCL afterwards and finds all six.
  if (ticksNoCostType(JCL)) JCL.TYPEL = JCL.TYPEM = JCL.TYPES = JCL.TYPEE = JCL.TYPEG = JCL.TYPEB = 1;
  return {};
}

vlt::Result<void> printAnalysisDefinition(std::uint32_t limitId) {
  if (vlt::Result<void> found = fetchDefinitionToPrint(limitId); !found) return found;
  if (JCL.LimitID == 0) {
    // Numbering works on a copy, so JCL still holds ID 0 here; the fetch below brings in the row
    // under its new number.
    JCLimitsRecord numbered = JCL;
    if (vlt::Result<void> done = numberDefinition(numbered); !done) return done;
    limitId = numbered.LimitID;
  }
  ReportRun& run = reportRun();
  run.JCLIMITID = static_cast<std::int32_t>(limitId);
  // The second server takes JCLIMITID back from this variable, so it must be set before the call;
  // the end of the run clears it to 0.
  vlt::suite::DecimalVariable() = vlt::Decimal(static_cast<long long>(limitId));
  if (vlt::Result<void> found = fetchDefinitionToPrint(limitId); !found) return found;

  loadListedJobs(JCL, run.JOBLISTQ);
  SplitGroupCodes();
  run.FIELDRPTPASSER = fieldReportsAreCurrent(JCL) == 1 ? 1 : 0;

  const AnalysisFormat* format = analysisFormat(static_cast<char>(reportFormat(JCL)));
  // A letter that is not in the format table also goes to the second server, where serverRuns
  // turns it down and the user is told that nothing was printed. "P" is stored under the first
  // server and so runs there.
  if (format && format->server == AnalysisServer::First) {
    if (vlt::Result<void> built = BuildAnalysisFilter(); !built) return built;
    JCANALYSISSERVER();
  } else {
    JCANALYSISSERVER2();
  }
  reportOutput().GLO.PRINTPREVIEW = 1;
  return {};
}

}  // namespace vltjc

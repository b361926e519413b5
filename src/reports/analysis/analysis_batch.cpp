#include "platform/suite/data_globals.h"
#include "reports/analysis/analysis_batch.h"

#include <fmt/format.h>

#include "frame/frame.h"
#include "frame/report_batch.h"
#include "frame/report_output.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_formats.h"
#include "reportdefs/analysis_server.h"
#include "reportdefs/group_codes.h"
#include "reportdefs/report_families.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/analysis_frame.h"

namespace vltjc {

namespace fs = std::filesystem;
using namespace vlt::tables;

namespace {

void loadJobList(const JCLimitsRecord& definition, vlt::Queue<JobListEntry>& jobs) {
  jobs.free();
  forEachListRow(definition.LimitID, list_type::Jobs,
                 [&jobs](const LIMLISTRecord& row) { jobs.append(JobListEntry{row.StringValue.str()}); });
}

}  // namespace

std::string unreadableTableMessage(std::string_view table) {
  return fmt::format("the company's database is damaged or unreadable: the table {} could not be opened or read ({})",
                     table.empty() ? std::string_view("of the company") : table, standardErrorText());
}

vlt::Result<JCLimitsRecord> savedDefinition(std::uint32_t limitId) {
  if (JCLimits.ensureOpen() != 0) return vlt::fail(unreadableTableMessage("JCLimits"));
  JCLimits.clear();
  JCL.LimitID = limitId;
  if (const int code = JCLimits.fetch(JCLimits.KEYLIMITID); code != 0) {
    if (code == vlt::err::RecordNotFound) return vlt::fail(fmt::format("there is no saved definition {}", limitId));
    return vlt::fail(unreadableTableMessage("JCLimits"));
  }
  return JCL;
}

namespace {

// The definition, checked to be an analysis definition with a known format.
vlt::Result<std::pair<JCLimitsRecord, const AnalysisFormat*>> analysisDefinition(std::uint32_t limitId) {
  vlt::Result<JCLimitsRecord> found = savedDefinition(limitId);
  if (!found) return found.error();
  JCLimitsRecord definition = std::move(found).value();
  if (definition.REPORT != kAnalysisReport)
    return vlt::fail(fmt::format("the saved definition {} is a \"{}\" definition, not an \"{}\" one", limitId,
                                 vlt::clip(definition.REPORT.str()), kAnalysisReport));
  const char letter = static_cast<char>(reportFormat(definition));
  const AnalysisFormat* format = analysisFormat(letter);
  if (!format) return vlt::fail(fmt::format("the saved definition {} names no report format", limitId));
  return std::pair{std::move(definition), format};
}

// What the definitions list hands a run, then the format's server.
void runDefinition(std::uint32_t limitId, const JCLimitsRecord& definition, const AnalysisFormat& format) {
  ReportRun& run = reportRun();
  loadJobList(definition, run.JOBLISTQ);
  splitGroupCodes(definition.Groups.str(), run.GROUPQ);
  run.FIELDRPTPASSER = fieldReportsAreCurrent(definition) == 1 ? 1 : 0;
  run.JCLIMITID = static_cast<std::int32_t>(limitId);
  vlt::suite::DecimalVariable() = vlt::Decimal(static_cast<long long>(limitId));
  JCL = definition;
  if (format.server == AnalysisServer::First)
    JCANALYSISSERVER();
  else
    JCANALYSISSERVER2();
}

}  // namespace

vlt::Result<void> runSavedAnalysis(std::uint32_t limitId) {
  auto found = analysisDefinition(limitId);
  if (!found) return found.error();
  runDefinition(limitId, found->first, *found->second);
  return {};
}

vlt::Result<fs::path> printAnalysisToPdf(std::uint32_t limitId, const fs::path& pdf) {
  auto found = analysisDefinition(limitId);
  if (!found) return found.error();
  const JCLimitsRecord definition = std::move(found->first);
  const AnalysisFormat* format = found->second;

  return runBatchToPdf(BatchKind::Universal, pdf,
                       fmt::format("the saved definition {} ({})", limitId, format->buttonText),
                       [&] { runDefinition(limitId, definition, *format); });
}

}  // namespace vltjc

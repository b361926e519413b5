#include "reports/analysis/analysis_batch.h"

#include <fmt/format.h>

#include "frame/frame.h"
#include "frame/report_batch.h"
#include "frame/report_output.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_formats.h"
#include "reportdefs/analysis_print_handoff.h"
#include "reportdefs/report_families.h"
#include "reports/analysis/analysis_frame.h"

namespace vltjc {

namespace fs = std::filesystem;
using namespace vlt::tables;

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

}  // namespace

vlt::Result<fs::path> printAnalysisToPdf(std::uint32_t limitId, const fs::path& pdf) {
  auto found = analysisDefinition(limitId);
  if (!found) return found.error();
  const AnalysisFormat* format = found->second;

  vlt::Result<void> handed;
  vlt::Result<fs::path> made =
      runBatchToPdf(BatchKind::Universal, pdf, fmt::format("the saved definition {} ({})", limitId, format->buttonText),
                    [&] { handed = printAnalysisDefinition(limitId); });
  if (!handed) return handed.error();
  return made;
}

}  // namespace vltjc

/*
 * Looks up a saved definition by its limit ID, checks that an analysis report can print from it,
 * and runs that report as a batch into a PDF. printAnalysisToPdf goes through analysisDefinition
 * to savedDefinition, and a failure at either step comes back as an error before the batch starts.
 * Table failures are worded and classed from the last error and store fault, so that has to happen
 * before another store operation can replace them.
 */
#include "reports/analysis/analysis_batch.h"

#include <fmt/format.h>

#include <cstring>

#include "frame/frame.h"
#include "frame/report_batch.h"
#include "frame/report_output.h"
#include "platform/data/company.h"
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
  // A failure before any table was reached is the database file's own.
  const std::string what = table.empty() ? std::string("the database file") : fmt::format("the table {}", table);
  const std::string reason = standardErrorText();
  const int system = vlt::lastError().systemError;
  // The system's text goes in front only when there is an error number: on Linux, 28 gives "No
  // space left on device; " and then the reason. Only the read-only, refused and full messages use
  // this longer form.
  const std::string because = system != 0 ? fmt::format("{}; {}", std::strerror(system), reason) : reason;
  switch (vlt::data::lastStoreFault()) {
    case vlt::data::StoreFault::Missing:
      return fmt::format("the company's database is damaged: {} is missing from it ({})", what, reason);
    case vlt::data::StoreFault::ReadOnly:
      return fmt::format("the company's folder, or the disk it is on, is read-only: {} could not be opened or written ({})",
                         what, because);
    case vlt::data::StoreFault::Refused:
      return fmt::format(
          "the system refused access to the company's database: {} could not be opened, read or written ({})", what,
          because);
    case vlt::data::StoreFault::Full:
      return fmt::format("the disk holding the company's database is full: {} could not be written ({})", what,
                         because);
    case vlt::data::StoreFault::None:
      // Not the store's fault (another program holding it too long, say).
      return fmt::format("{} of the company's database could not be opened or read ({})", what, reason);
    // Leaves the switch for the general message below.
    case vlt::data::StoreFault::Damaged: break;
  }
  return fmt::format("the company's database is damaged or unreadable: {} could not be opened or read ({})", what,
                     reason);
}

vlt::Error unreadableTable(std::string_view table) {
  vlt::Failure kind = vlt::Failure::Other;
  // Missing and damaged tables share one kind, the access and space faults another, and None keeps
  // Other, so a caller can tell them apart without parsing the text.
  switch (vlt::data::lastStoreFault()) {
    case vlt::data::StoreFault::Missing:
    case vlt::data::StoreFault::Damaged: kind = vlt::Failure::Damaged; break;
    case vlt::data::StoreFault::ReadOnly:
    case vlt::data::StoreFault::Refused:
    case vlt::data::StoreFault::Full: kind = vlt::Failure::FileSystem; break;
    case vlt::data::StoreFault::None: break;
  }
  return vlt::fail(unreadableTableMessage(table), kind);
}

vlt::Result<JCLimitsRecord> savedDefinition(std::uint32_t limitId) {
  if (JCLimits.ensureOpen() != 0) return unreadableTable("JCLimits");
  // The buffer is emptied before the key goes in; the other way round, the clear would take the
  // limit ID with it and the fetch would look for the wrong record.
  JCLimits.clear();
  JCL.LimitID = limitId;
  if (const int code = JCLimits.fetch(JCLimits.KEYLIMITID); code != 0) {
    // Only this code means the ID is unknown; any other is reported as a failure of the table
    // itself.
    if (code == vlt::err::RecordNotFound)
      return vlt::fail(fmt::format("there is no saved definition {}", limitId), vlt::Failure::NotFound);
    return unreadableTable("JCLimits");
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
  // The definition read here serves the checks and the caption; only its limit ID goes on to the
  // hand-off.
  const AnalysisFormat* format = found->second;

  vlt::Result<void> handed;
  vlt::Result<fs::path> made =
      runBatchToPdf(BatchKind::Universal, pdf, fmt::format("the saved definition {} ({})", limitId, format->buttonText),
                    [&] { handed = printAnalysisDefinition(limitId); });
  // The hand-off's error is returned ahead of the batch's result, being nearer the cause.
  if (!handed) return handed.error();
  return made;
}

}  // namespace vltjc

// The report families the host program prints saved definitions of, by the
// definition's kind (JCL.REPORT): each family gives its printer and the name
// its PDF takes when the caller names none.
//
// reportFamilies() is the one table of them; a family joins it with one row.
// What the families' printers share: runBatchToPdf runs a report as a batch
// of the given kind (frame/report_batch.h) into a private folder beside
// `pdf` and moves the PDF made to `pdf`, replacing a file of that name only
// once the new one is made; printSavedDefinitionToPdf first checks that the
// definition is of the family's kind and runs it as the host's batch. The
// result is the PDF's full name, or what went wrong: no such definition,
// another kind, a report that printed nothing (`what` printed nothing), a
// PDF that could not be made or moved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/report_batch.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"

namespace vltjc {

struct ReportFamily {
  std::string_view kind;        // JCL.REPORT
  std::string_view defaultPdf;  // the PDF's file name in the company's folder
  vlt::Result<std::filesystem::path> (*printToPdf)(std::uint32_t limitId, const std::filesystem::path& pdf);
  // The letter that tells the family's definitions apart: an analysis
  // definition's report format, a listing's detail or summary format.
  char (*letter)(const vlt::tables::JCLimitsRecord& definition);
};

std::span<const ReportFamily> reportFamilies();
// The family of a kind; nullptr when none prints it.
const ReportFamily* reportFamily(std::string_view kind);

// One saved definition a family prints, as a list of them shows it.
struct SavedReportDefinition {
  std::uint32_t limitId = 0;
  std::string kind;
  char letter = ' ';
  std::string title;
};

// The company's saved definitions of every family, in limit-ID order, and
// the damage of each row passed over for a stored value out of its field's
// range (naming the table, the record and the field); an error when JCLimits
// cannot be read. Import sources and other kinds no family prints are left
// out.
struct SavedReportDefinitions {
  std::vector<SavedReportDefinition> definitions;
  std::vector<std::string> damaged;
};
vlt::Result<SavedReportDefinitions> savedReportDefinitions();
// The company's universal definitions (the APLimits rows of the universal
// job report, which `vltjc report --universal` runs), in limit-ID order and
// with their damage told as above; their letter is a space. Their limit IDs
// are their own: a saved definition may have the same number.
vlt::Result<SavedReportDefinitions> universalReportDefinitions();

vlt::Result<std::filesystem::path> runBatchToPdf(BatchKind kind, const std::filesystem::path& pdf,
                                                 std::string_view what, const std::function<void()>& run);

// `run` runs the report of the definition in the calling user session.
vlt::Result<std::filesystem::path> printSavedDefinitionToPdf(std::uint32_t limitId, std::string_view kind,
                                                            const std::filesystem::path& pdf,
                                                            const std::function<void()>& run);

}  // namespace vltjc

/*
 * Ties each report kind to its printer and to the function that gives its letter, and lists the
 * stored definitions. reportFamily looks a kind up in kFamilies; savedReportDefinitions uses it
 * both to leave out rows of other kinds and to find the letter. Both listings share definitionsOf,
 * whose callback reads the row just loaded into the table's buffer. For printing,
 * printSavedDefinitionToPdf checks the kind and hands over to runBatchToPdf, which settles the
 * path and turns an empty run into an error.
 */
#include "reportdefs/report_families.h"

#include <optional>

#include <fmt/format.h>

#include "bonding/bonding_definition.h"
#include "bonding/bonding_report.h"
#include "changeorders/co_listing_definition.h"
#include "changeorders/co_listing_report.h"
#include "fieldreports/field_report_definition.h"
#include "fieldreports/worksheet_report.h"
#include "platform/data/tables/ap.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/summary_server.h"
#include "reportdefs/unit_price_server.h"
#include "reportdefs/universal_codes.h"
#include "reports/analysis/analysis_batch.h"
#include "reports/detail/detail_listing_report.h"
#include "reports/listings/code_listing.h"
#include "reports/listings/equipment_usage.h"
#include "reports/listings/job_listing.h"
#include "reports/listings/job_totals_by_class.h"
#include "scheduling/network_diagram_report.h"
#include "scheduling/schedule_report_definition.h"

namespace vltjc {

namespace fs = std::filesystem;

namespace {

// The format's value is itself the character code of the letter.
char analysisLetter(const vlt::tables::JCLimitsRecord& definition) {
  return static_cast<char>(reportFormat(definition));
}

// Serves the summary and the unit price families. The empty test is needed because front() on an
// empty string is undefined.
char summaryLetter(const vlt::tables::JCLimitsRecord& definition) {
  const std::string& type = summary::summaryType(definition).str();
  return type.empty() ? ' ' : type.front();
}

// The stored value is taken as a character code, so 65 gives 'A'.
char scheduleChartLetter(const vlt::tables::JCLimitsRecord& definition) {
  return static_cast<char>(definition.ANALYSISTYPE);
}

// Definitions of this family are not told apart by a letter, so the record is ignored.
char fieldReportLetter(const vlt::tables::JCLimitsRecord&) { return ' '; }

char bondingLetter(const vlt::tables::JCLimitsRecord& definition) {
  // Clipped first, so a format of blanks alone counts as empty and gives 'S', while "D " gives
  // 'D'.
  const std::string format = vlt::clip(definition.BONDINGFORMAT.str());
  return format.empty() ? 'S' : format.front();
}

char detailListingLetter(const vlt::tables::JCLimitsRecord& definition) {
  const std::string& letter = detail_listing::detailReportFormat(definition).str();
  return letter.empty() ? ' ' : letter.front();
}

char totalsLetter(const vlt::tables::JCLimitsRecord&) { return ' '; }

// "S" short list, "D" comprehensive.
char codeListingLetter(const vlt::tables::JCLimitsRecord& definition) {
  const std::string& format = definition.DETAILSUMMARY.str();
  return format.empty() ? ' ' : format.front();
}

// "S" summary, "D" detail, blank for the totals alone.
char equipmentUsageLetter(const vlt::tables::JCLimitsRecord& definition) {
  // The field bondingLetter reads too, but an empty value means something else here: it stays a
  // blank and does not become 'S'.
  const std::string& level = definition.BONDINGFORMAT.str();
  return level.empty() ? ' ' : level.front();
}

// "N" the three-across name list, "J" a profile per job.
char jobListingLetter(const vlt::tables::JCLimitsRecord& definition) {
  return jobListingPerJob(definition) ? 'J' : 'N';
}

char listingLetter(const vlt::tables::JCLimitsRecord& definition) {
  return detailFormat(definition) ? 'D' : 'S';
}

// Sized by its rows, so adding one never leaves an empty row behind.
constexpr ReportFamily kFamilies[] = {
    {kAnalysisReport, "Job Cost Analysis Report.pdf", &printAnalysisToPdf, &analysisLetter},
    {kChangeOrderListing, "Change Order Listing.pdf", &printChangeOrderListingToPdf, &listingLetter},
    {kSummaryReport, "Job Summary Report.pdf", &printSummaryToPdf, &summaryLetter},
    {kFieldReport, "Field Report.pdf", &printFieldReportsToPdf, &fieldReportLetter},
    {kCriticalPathReport, "Critical Path Chart.pdf", &printCriticalPathToPdf, &scheduleChartLetter},
    {kBondingReport, "Bonding Report.pdf", &printBondingToPdf, &bondingLetter},
    {detail_listing::kDetailListing, "Job Cost Detail Listing.pdf", &printDetailListingToPdf, &detailListingLetter},
    {kUnitPriceReport, "Labor Unit Price Report.pdf", &printUnitPriceToPdf, &summaryLetter},
    {kJobTotalsByClass, "Job Contract Totals.pdf", &printJobTotalsByClassToPdf, &totalsLetter},
    {kCodeListing, "Cost Code Listing.pdf", &printCodeListingToPdf, &codeListingLetter},
    {kEquipmentUsage, "Equipment Usage by Job.pdf", &printEquipmentUsageToPdf, &equipmentUsageLetter},
    {kJobListing, "Job Listing.pdf", &printJobListingToPdf, &jobListingLetter},
};

}  // namespace

// The table is static, so this span and the pointers reportFamily returns stay valid for the whole
// run of the program.
std::span<const ReportFamily> reportFamilies() { return kFamilies; }

const ReportFamily* reportFamily(std::string_view kind) {
  // The first match wins, so two rows with the same kind would leave the second unreachable.
  for (const ReportFamily& family : kFamilies)
    if (vlt::compareText(family.kind, kind) == 0) return &family;
  return nullptr;
}

namespace {

// Every row of the definitions table, in limit-ID order, that `listed` takes
// (it reads the row from the table's buffer); a row holding a value out of
// its field's range is named among the damaged and passed over.
template <class Table, class Listed>
vlt::Result<SavedReportDefinitions> definitionsOf(Table& table, std::string_view name, Listed listed) {
  SavedReportDefinitions saved;
  if (table.ensureOpen() != 0) return unreadableTable(name);
  table.clear();
  if (table.set(table.KEYLIMITID) != 0) return unreadableTable(name);
  int code = 0;
  while (true) {
    // The try covers the read alone, so an exception thrown by the callback is not counted as a
    // damaged row.
    try {
      code = table.next();
    } catch (const vlt::data::StoredValueOutOfRange& damage) {
      saved.damaged.emplace_back(damage.what());
      // Going on relies on next() having moved past the row it threw for; if it stayed there, the
      // loop would not end.
      continue;
    }
    if (code != 0) break;
    // An empty optional means the row is not one to list; it is passed over without being named as
    // damaged.
    if (std::optional<SavedReportDefinition> definition = listed()) saved.definitions.push_back(std::move(*definition));
  }
  // Any code but the end of the records discards what was gathered, so a caller gets an error and
  // not a list cut short.
  if (code != vlt::err::RecordNotAvailable) return unreadableTable(name);
  return saved;
}

}  // namespace

vlt::Result<SavedReportDefinitions> savedReportDefinitions() {
  using namespace vlt::tables;
  return definitionsOf(JCLimits, "JCLimits", []() -> std::optional<SavedReportDefinition> {
    const ReportFamily* family = reportFamily(JCL.REPORT.str());
    if (!family) return std::nullopt;
    // The letter function gets the whole JCL buffer, so it must run while this row is still the
    // current one.
    return SavedReportDefinition{JCL.LimitID, vlt::clip(JCL.REPORT.str()), family->letter(JCL),
                                 vlt::clip(JCL.ReportTitle.str())};
  });
}

vlt::Result<SavedReportDefinitions> universalReportDefinitions() {
  using namespace vlt::tables;
  return definitionsOf(APLimits, "APLimits", []() -> std::optional<SavedReportDefinition> {
    if (vlt::compareText(vlt::clip(APL.REPORT.str()), kUniversalJobReport) != 0) return std::nullopt;
    // The kind is taken from the constant, not from the row, so each entry spells it the same way.
    return SavedReportDefinition{APL.LIMITID, std::string(kUniversalJobReport), ' ', vlt::clip(APL.ReportTitle.str())};
  });
}

vlt::Result<fs::path> runBatchToPdf(BatchKind kind, const fs::path& pdf, std::string_view what,
                                    const std::function<void()>& run) {
  // Fixed before the report runs, so a change of the current directory during the run cannot alter
  // where the PDF goes or the name returned.
  const fs::path target = fs::absolute(pdf);
  // The three-argument overload does the run. Its result has three outcomes: an error, false for
  // nothing printed, and true for a PDF made, so the error is tested before the value is read.
  const vlt::Result<bool> made = vltjc::runBatchToPdf(kind, target, run);
  if (!made) return made.error();
  if (!made.value()) return vlt::fail(fmt::format("{} printed nothing, so no PDF was made", what));
  return target;
}

vlt::Result<fs::path> printSavedDefinitionToPdf(std::uint32_t limitId, std::string_view kind, const fs::path& pdf,
                                                const std::function<void()>& run) {
  vlt::Result<vlt::tables::JCLimitsRecord> found = savedDefinition(limitId);
  if (!found) return found.error();
  // The number comes from the caller and may belong to another family; without this test, that
  // family's settings would be printed as if they were this one's.
  if (vlt::compareText(found->REPORT.str(), kind) != 0)
    return vlt::fail(fmt::format("the saved definition {} is a \"{}\" definition, not a \"{}\" one", limitId,
                                 vlt::clip(found->REPORT.str()), kind));

  // The text becomes the subject of the empty-run error: for limit ID 12 it starts "the saved
  // definition 12", then gives the kind in brackets and "printed nothing, so no PDF was made".
  return runBatchToPdf(BatchKind::Host, pdf, fmt::format("the saved definition {} ({})", limitId, kind), run);
}

}  // namespace vltjc

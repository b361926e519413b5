/*
 * Finds and runs the report behind a summary type letter. One registry for the whole process maps
 * each letter to its button text and procedure, and its mutex guards lookups and overrides alike.
 * The server takes the letter from the JCL buffer, resets the output requests and calls the
 * procedure; the PDF route first loads the saved definition into JCL and REPORTFILTER, then goes
 * through the same server.
 */
#include "reportdefs/summary_server.h"

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "frame/report_output.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "reportdefs/report_families.h"
#include "reportdefs/summary_definition.h"
#include "reports/analysis/analysis_batch.h"
#include "reports/summary/billing_income.h"
#include "reports/summary/comp_summary.h"
#include "reports/summary/cost_by_type.h"
#include "reports/summary/income_cost.h"
#include "reports/wip/blended_report.h"
#include "reports/wip/open_jobs_report.h"
#include "reports/wip/wip_by_manager.h"
#include "reports/wip/wip_listing.h"

namespace vltjc {

namespace {

struct SummaryLetter {
  std::string_view buttonText;  // as the summary form shows it
  SummaryReport report;         // empty until its report is built
};

// The summary types, by letter; each built report fills in its procedure.
std::map<char, SummaryLetter> builtSummaryLetters() {
  return {
      {'A', {"Costs by Type", PrintJCCostByType}},
      {'B', {"Billing & Income", PrintJCBillingIncome}},
      {'C', {"Costs vs. Billing", PrintJobIncomeCost}},
      {'D', {"Comprehensive", PrintJCCompSummary}},
      {'E', {"Work in Progress", PrintJCWorkInProgress}}, {'F', {"Halvorn", PrintHalvornCustom}},
      {'G', {"WIP by Manager", PrintJCWorkInProgress2}},
      {'H', {"Blended Report", PrintJCBlended}},
  };
}

struct SummaryRegistry {
  std::mutex lock;
  std::map<char, SummaryLetter> letters = builtSummaryLetters();
};

// The first call builds the registry with its letters filled in, so an override made before any
// lookup still finds the built report to put back.
SummaryRegistry& summaryRegistry() {
  static SummaryRegistry instance;
  return instance;
}

bool isSummaryType(char letter) { return letter >= 'A' && letter <= 'H'; }

void sayNoSummaryReport(char letter) {
  std::string named;
  {
    // The inner block gives up the lock before the message box opens, so other sessions can look
    // up reports while it is showing.
    SummaryRegistry& r = summaryRegistry();
    const std::lock_guard guard(r.lock);
    const auto found = r.letters.find(letter);
    if (found != r.letters.end()) named = fmt::format(" ({})", found->second.buttonText);
  }
  vlt::ui::Message(fmt::format("There is no report for the summary type \"{}\"{}. Nothing was printed.", letter, named),
                   "Summary Report", vlt::ui::Icon::Exclamation);
}

}  // namespace

SummaryReport summaryReport(char letter) {
  SummaryRegistry& r = summaryRegistry();
  const std::lock_guard guard(r.lock);
  const auto found = r.letters.find(letter);
  // Returns a copy, so the report runs outside the lock and a later override does not change it
  // midway.
  return found == r.letters.end() ? SummaryReport() : found->second.report;
}

SummaryReportOverride::SummaryReportOverride(char letter, SummaryReport report) : letter_(letter) {
  SummaryRegistry& r = summaryRegistry();
  const std::lock_guard guard(r.lock);
  // Indexing adds an entry for a letter the map lacks, so even 'Z' can be given a report; its
  // previous one is then empty.
  SummaryReport& slot = r.letters[letter].report;
  previous_ = std::move(slot);
  slot = std::move(report);
}

// Each override restores what it found, so overrides of the same letter must end in the reverse
// order of their making.
SummaryReportOverride::~SummaryReportOverride() {
  SummaryRegistry& r = summaryRegistry();
  const std::lock_guard guard(r.lock);
  r.letters[letter_].report = std::move(previous_);
}

// The custom "Work in Progress" listing is called directly, past the registry, so an override of
// 'E' takes effect only when that option is not 1.
void PRINTJOBSUMMARYSERVER() {
  const std::string type = summary::summaryType(vlt::tables::JCL).str();
  const char letter = type.empty() ? ' ' : type.front();
  ReportOutput& output = reportOutput();
  output.PDFFILENAME = (vlt::suite::DATAPATH() / "Job Summary Report.pdf").string();
  output.EMAILME = 0;
  output.PDFRequested = 0;
  // A "Work in Progress" definition may ask for the custom listing.
  const SummaryReport report =
      letter == 'E' && summary::customWipListing(vlt::tables::JCL) == 1 ? PrintJCWIPTorva : summaryReport(letter);
  if (!report) {
    // A letter outside the summary types is no summary at all: nothing to
    // tell. One of them whose report is missing says so.
    if (isSummaryType(letter)) sayNoSummaryReport(letter);
    return;
  }
  report();
}

vlt::Result<std::filesystem::path> printSummaryToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  return printSavedDefinitionToPdf(limitId, kSummaryReport, pdf, [limitId] {
    const vlt::Result<vlt::tables::JCLimitsRecord> found = savedDefinition(limitId);
    // The callback returns nothing, so what the caller learns of an unreadable definition rests
    // with printSavedDefinitionToPdf.
    if (!found) return;
    vlt::tables::JCL = *found;
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    PRINTJOBSUMMARYSERVER();
  });
}

}  // namespace vltjc

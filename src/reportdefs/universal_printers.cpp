/*
 * Maps a report of the batch to a callable that prints it, or to an empty one when there is none.
 * The report's name gives the family, and for summaries, analyses, bonding and detail the letter
 * then decides whether a printer exists. The callable takes no arguments and finds its definition
 * in shared state, so it can be obtained early but must be called only once that definition is
 * selected.
 */
#include "reportdefs/universal_printers.h"

#include <map>
#include <optional>

#include "bonding/bonding_report.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/suite/outside_reports.h"
#include "reportdefs/analysis_print_handoff.h"
#include "reportdefs/analysis_reports.h"
#include "reportdefs/summary_server.h"
#include "reports/detail/daily_listing_report.h"
#include "reports/detail/detail_build.h"
#include "reports/detail/detail_printers.h"

namespace vltjc {

namespace {

using Procedure = void (*)();

// Fits a plain procedure to the printer signature. The procedure returns nothing, so the result is
// success whatever happened inside it.
UniversalPrinter calling(Procedure procedure) {
  return [procedure]() -> vlt::Result<void> {
    procedure();
    return {};
  };
}

// The bonding report's formats: PrintJCBonding prints each, as the
// temporary definition's format says.
const std::map<char, Procedure>& bondingPrinters() {
  static const std::map<char, Procedure> printers{{'C', PrintJCBonding}, {'L', PrintJCBonding}, {'S', PrintJCBonding}};
  return printers;
}

// The detail formats printed by a report of their own rather than through
// the detail-listing gatherer: "A" by PrintJCDetailByDay.
const std::map<char, Procedure>& ownDetailPrinters() {
  static const std::map<char, Procedure> printers{{'A', PrintJCDetailByDay}};
  return printers;
}

// An unlisted letter and a null procedure both give an empty function, which tests as false.
UniversalPrinter registered(const std::map<char, Procedure>& printers, char letter) {
  const auto found = printers.find(letter);
  return found == printers.end() || !found->second ? UniversalPrinter() : calling(found->second);
}

bool gatheredDetailFormat(char letter) { return letter == 'D' || letter == 'L' || letter == 'S'; }

}  // namespace

UniversalPrinter universalPrinter(const UniversalCode& report) {
  const std::optional<UniversalFamilyInfo> family = universalFamily(report.name);
  if (!family) return {};
  switch (family->family) {
    case UniversalFamily::Summary:
      return summaryReport(report.letter) ? calling(PRINTJOBSUMMARYSERVER) : UniversalPrinter();
    case UniversalFamily::Analysis:
      if (!analysisReport(report.letter)) return {};
      // The limit ID is read from the buffer when the printer is called, not when it is made; at
      // planning time the buffer may hold another report's definition.
      return [] { return printAnalysisDefinition(vlt::tables::JCL.LimitID); };
    case UniversalFamily::Bonding:
      return registered(bondingPrinters(), report.letter);
    case UniversalFamily::Detail:
      if (!gatheredDetailFormat(report.letter)) return registered(ownDetailPrinters(), report.letter);
      return detail_listing::printerAvailable(detail_listing::DetailPrinter::Detail) ? calling(PRINTJCDETAILBUILD)
                                                                                     : UniversalPrinter();
    case UniversalFamily::PayablesHistory:
      return calling(vlt::suite::PRINTAPAGINGSERVER);
    case UniversalFamily::SubcontractStatus:
      return calling(vlt::suite::PRINTAPSUBSTATSERVER);
    case UniversalFamily::ReceivablesHistory:
      return calling(vlt::suite::PRINTARHISTORY);
    case UniversalFamily::ReceivablesJobStatus:
      return calling(vlt::suite::PRINTARJOBSTATUS);
  }
  return {};
}

}  // namespace vltjc

/*
 * Connects the shared list of saved definitions to the universal reports: the list is described by
 * one constant record, and its run callback leaves the chosen limit ID in the session variable
 * from which the print procedure takes it.
 */
#include "reportdefs/definition_list.h"
#include "reportdefs/universal_codes.h"
#include "reportdefs/universal_definition_windows.h"
#include "reportdefs/universal_run.h"

namespace vltjc {

namespace {

vlt::Result<void> runUniversal(std::uint32_t limitId) {
  universalLimitId() = limitId;
  PrintUniversalReportServer();
  // Success here only means the procedure returned; it shows its own failures in messages.
  return {};
}

}  // namespace

void BrowseUniversalReportLimits() {
  static constexpr DefinitionListKind kUniversalList{kUniversalJobReport,
                                                     "Universal Job Reports",
                                                     "BrowseUniversalReportLimits",
                                                     "html/JC_Universal_Report.htm",
                                                     kUniversalJobReport,
                                                     &UpdateUniversalReportLimits,
                                                     nullptr,
                                                     &runUniversal};
  runPayablesDefinitionList(kUniversalList);
}

}  // namespace vltjc

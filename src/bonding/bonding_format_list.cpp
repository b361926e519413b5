/*
 * Opens the shared definitions list for the bonding report: a constant table gives it the texts
 * and the function pointers through which it reaches the edit form, the print run and the
 * job-parameters window.
 */
#include "bonding/bonding_definition.h"
#include "bonding/bonding_format_windows.h"
#include "bonding/bonding_report.h"
#include "bonding/bonding_windows.h"
#include "reportdefs/definition_list.h"

namespace vltjc {

void BrowseJCBondingLimits() {
  static constexpr DefinitionListKind kBondingFormatList{
      .kind = kBondingReport,
      .title = "Financial Status / Bonding Report",
      .procedure = "BrowseJCBondingLimits",
      .helpTopic = "html/JC_Financial_Status.htm",
      .favouriteCaption = "J/C Bonding Report",
      .form = &UpdateJCBondingLimits,
      .print = &PrintJCBonding,
      .extraCaption = "Change Job Parameters",
      .extra = &BrowseJobParameters,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kBondingFormatList);
}

}  // namespace vltjc

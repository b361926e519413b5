/*
 * Opens the saved-definition lists of five report kinds and prints a single summary definition.
 * Each list procedure hands a constant description of its kind to `runDefinitionList`, and that
 * description carries the kind's form and print routines as function pointers. Four kinds give a
 * print routine without arguments; the summary kind gives one that takes the limit ID and returns
 * a result. That routine passes the chosen definition on through shared state: the `JCL` record,
 * REPORTFILTER and the report run's FIELDRPTPASSER.
 */
#include <string>

#include "frame/frame.h"
#include "jobs/procedures.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/error.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/definition_list.h"
#include "reportdefs/listing_definition_windows.h"
#include "reportdefs/listing_definitions.h"
#include "reportdefs/report_run.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/summary_server.h"
#include "reports/listings/code_listing.h"
#include "reports/listings/job_totals_by_class.h"
#include "reports/summary/summary_definition_form.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// The reports that are not the listings' own, by name.
void printJobListing() { openProcedure("PrintJobListing"); }
// The compiler doesn't check the procedure name in the string, so renaming the procedure means
// changing it here too.
void printEquipmentUsage() { openProcedure("PrintEquipmentUsageByJob"); }

}  // namespace

// Only a table that can't be opened comes back as a failure. A missing row warns the user here and
// returns success, so the caller can't tell from the result that nothing was printed.
vlt::Result<void> printSummaryDefinition(std::uint32_t limitId) {
  if (JCLimits.ensureOpen() != 0) return vlt::fail(vlt::errorText() + " Opening JCLimits");
  // Clearing comes before the key is set; the other way round it would wipe the limit ID the fetch
  // looks for.
  JCLimits.clear();
  JCL.LimitID = limitId;
  // Deleted since the list was filled: nothing to print.
  if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0) {
    ShowWarningText(35, "JCLimits");
    return {};
  }
  // The server takes no arguments, so the filter and the flag must both be set before it is
  // called. After a failed fetch neither is touched.
  vlt::suite::REPORTFILTER() = std::to_string(limitId);
  // Written for both outcomes, so a 1 left by an earlier run can't carry over into this one.
  reportRun().FIELDRPTPASSER = JCL.FIELDREPORTSCURRENT == 1 ? 1 : 0;
  PRINTJOBSUMMARYSERVER();
  return {};
}

void BrowseJobListLimits() {
  // Designated initializers must keep the order in which `DefinitionListKind` declares its
  // members; a member left out takes its default.
  static constexpr DefinitionListKind kList{
      .kind = job_listing::kKind,
      .title = "Job Listing",
      .procedure = "BrowseJobListLimits",
      .helpTopic = "html/JC_Job_Listing.htm",
      .favouriteCaption = "J/C Job Listing",
      .form = &UpdateJobListLimits,
      .print = &printJobListing,
      .closeCompletes = true,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kList);
}

void BrowseJCCodeListLimits() {
  static constexpr DefinitionListKind kList{
      .kind = code_listing::kKind,
      .title = "Code Dictionary Listing",
      .procedure = "BrowseJCCodeListLimits",
      .helpTopic = "html/JC_Cost_Code_Listing.htm",
      .favouriteCaption = "J/C Cost Code Listing",
      .form = &UpdateJCCodeListLimits,
      .print = &PrintJCCodeList,
      .closeCompletes = true,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kList);
}

void BrowseJobTotalsByClassLimits() {
  static constexpr DefinitionListKind kList{
      .kind = totals_by_class::kKind,
      .title = "Job Totals by Classification",
      .procedure = "BrowseJobTotalsByClassLimits",
      .helpTopic = "html/JC_Classification_Totals.htm",
      .favouriteCaption = "J/C Job Totals by Class",
      .form = &UpdateJobTotalsByClassLimits,
      .print = &PrintJobTotalsByClass,
      .closeCompletes = true,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kList);
}

void BrowseEquipmentUsageByJobLimits() {
  static constexpr DefinitionListKind kList{
      .kind = equipment_usage::kKind,
      .title = "Equipment Usage by Job",
      .procedure = "BrowseEquipmentUsageByJobLimits",
      .helpTopic = "html/JC_Equipment_Usage_By_Job.htm",
      .favouriteCaption = "J/C Equipment Usage",
      .form = &UpdateEquipmentUsageByJobLimits,
      .print = &printEquipmentUsage,
      .numbersUnnumbered = false,
      .closeCompletes = true,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kList);
}

void BrowseJCSummaryLimits() {
  // `print` is null because this kind prints through `printDefinition`, which receives the limit
  // ID.
  static constexpr DefinitionListKind kList{
      .kind = kSummaryReport,
      .title = "Job Summary Reports",
      .procedure = "BrowseJCSummaryLimits",
      .helpTopic = "html/JC_Job_Cost_Summary.htm",
      .favouriteCaption = "J/C Summary Report",
      .form = &UpdateJCSummaryLimits,
      .print = nullptr,
      .printDefinition = &printSummaryDefinition,
      .closeCompletes = true,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kList);
}

}  // namespace vltjc

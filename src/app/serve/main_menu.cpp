#include "app/serve/main_menu.h"

#include <string>

#include "app/serve/designed_forms.h"
#include "bonding/bonding_format_windows.h"
#include "bonding/bonding_windows.h"
#include "budget/cost_codes.h"
#include "budget/wage_rate_lookup.h"
#include "changeorders/co_listing_windows.h"
#include "fieldreports/field_progress_window.h"
#include "fieldreports/field_report_windows.h"
#include "jobs/close_job_browse.h"
#include "jobs/job_list.h"
#include "jobs/user_rights.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "reportdefs/analysis_definition_windows.h"
#include "reportdefs/listing_definition_windows.h"
#include "reportdefs/universal_definition_windows.h"
#include "reports/detail/detail_format_windows.h"
#include "reports/forms/form_procedures.h"
#include "reports/summary/unit_price_windows.h"
#include "scheduling/schedule_report_windows.h"
#include "scheduling/schedule_queue.h"
#include "scheduling/schedule_windows.h"

namespace vltjc::serve {

namespace {

namespace ui = vlt::ui;
namespace forms = vlt::forms;

constexpr std::string_view kJobs = "Jobs";
constexpr std::string_view kReports = "Reports";
constexpr std::string_view kForms = "Designed Forms";

// Each entry starts as from a fresh start: the values one window hands the
// next (a job, a definition, a record) and the schedule a window computed
// are no business of the entry opened after it, which would otherwise open
// as called for that job.
void startAfresh() {
  vlt::suite::JobField() = vlt::Text<20>();
  vlt::suite::GlobalReportLimit() = 0;
  vlt::suite::REPORTFILTER() = vlt::Text<3000>();
  vlt::suite::DecimalVariable() = vlt::Decimal(0);
  vlt::suite::CODETYPEGROUPFIELD() = vlt::Text<14>();
  scheduleSession() = {};
  ui::GLOBALREQUEST() = 0;
}

}  // namespace

const std::vector<MenuEntry>& menuEntries() {
  static const std::vector<MenuEntry> entries = {
      // The records a contractor keeps, and the processes that change them.
      {kJobs, "Job Setup", "BrowseJCHeader", BrowseJCHeader},
      {kJobs, "Cost Codes", "BrowseJCCode", BrowseJCCode},
      {kJobs, "Job Closing", "CloseJobBrowse", CloseJobBrowse, MenuRight::ChangeJobs},
      {kJobs, "Field Progress", "BrowseFieldReport", BrowseFieldReport, MenuRight::ChangeJobs},
      {kJobs, "Critical Path Scheduling", "BrowseCPSJob", BrowseCPSJob},
      {kJobs, "Job Bonding Values", "BrowseJobParameters", BrowseJobParameters, MenuRight::ChangeJobs},
      {kJobs, "Reset Prior Year", "ResetPriorYear", ResetPriorYear, MenuRight::ChangeJobs},
      // Every job's prevailing wage rates, to look up and send to a spreadsheet.
      {kJobs, "Prevailing Wage Rates", "BrowsePRWageRate", BrowsePRWageRate},
      // The saved definitions of every report family, each list with its
      // form, Print, Preview and export.
      {kReports, "Job Analysis Reports", "BrowseJCAnalysisLimits", BrowseJCAnalysisLimits},
      {kReports, "Job Summary Reports", "BrowseJCSummaryLimits", BrowseJCSummaryLimits},
      {kReports, "Unit Price Reports", "BrowseJCUnitLimits", BrowseJCUnitLimits},
      {kReports, "Job Cost Detail Listings", "BrowseJCDetailLimits", BrowseJCDetailLimits},
      {kReports, "Bonding Reports", "BrowseJCBondingLimits", BrowseJCBondingLimits},
      {kReports, "Critical Path Scheduling Reports", "BrowseCPSLimits", BrowseCPSLimits},
      {kReports, "Change Order Listings", "BrowseChangeOrderListLimits", BrowseChangeOrderListLimits},
      {kReports, "Field Report Worksheets", "BrowseFieldReportLimits", BrowseFieldReportLimits},
      {kReports, "Job Listings", "BrowseJobListLimits", BrowseJobListLimits},
      {kReports, "Cost Code Listings", "BrowseJCCodeListLimits", BrowseJCCodeListLimits},
      {kReports, "Job Totals by Class", "BrowseJobTotalsByClassLimits", BrowseJobTotalsByClassLimits},
      {kReports, "Equipment Usage by Job", "BrowseEquipmentUsageByJobLimits", BrowseEquipmentUsageByJobLimits},
      {kReports, "Universal Job Reports", "BrowseUniversalReportLimits", BrowseUniversalReportLimits},
      // The forms whose layout the user designs: each to print and to design.
      {kForms, "Change Order Listing", "PrintChangeOrdersDW", forms::PrintChangeOrdersDW, MenuRight::Anyone, true},
      {kForms, "Cost Code Listing", "PrintCodeListDW", forms::PrintCodeListDW, MenuRight::Anyone, true},
      {kForms, "Job Cost Analysis", "PrintJCAnalysis", forms::PrintJCAnalysis, MenuRight::Anyone, true},
      {kForms, "Job Cost Detail", "PrintJCDetailDW", forms::PrintJCDetailDW, MenuRight::Anyone, true},
      {kForms, "Job Listing", "PrintJobListDW", forms::PrintJobListDW, MenuRight::Anyone, true},
      {kForms, "Job Cost Summary", "PrintJCSummaryDW", forms::PrintJCSummaryDW, MenuRight::Anyone, true},
      {kForms, "Owner Change Order", "PrintOwnerChangeOrderDW", forms::PrintOwnerChangeOrderDW, MenuRight::Anyone,
       true},
      {kForms, "Subcontract Change Order", "PrintSubChangeOrderDW", forms::PrintSubChangeOrderDW, MenuRight::Anyone,
       true},
      {kForms, "Subcontract", "PrintSubcontractDW", forms::PrintSubcontractDW, MenuRight::Anyone, true},
  };
  return entries;
}

void MainMenu() {
  ui::Window window("Job Cost");
  // The right is read once, as the suite's menu reads it at sign-in.
  const bool changesJobs = mayChangeJobs();
  struct Shown {
    const MenuEntry* entry;
    ui::Button* button;
  };
  std::vector<Shown> shown;
  ui::Group* group = nullptr;
  std::string_view groupName;
  for (const MenuEntry& entry : menuEntries()) {
    if (!group || entry.group != groupName) {
      groupName = entry.group;
      group = &window.group(std::string(groupName));
    }
    ui::Button& button = group->button(std::string(entry.caption)).setUse("?" + std::string(entry.procedure));
    button.disable(entry.right == MenuRight::ChangeJobs && !changesJobs);
    shown.push_back({&entry, &button});
  }
  window.select(*shown.front().button);
  while (auto event = window.accept()) {
    for (const Shown& item : shown) {
      if (!event->accepted(*item.button)) continue;
      startAfresh();
      if (item.entry->designedForm)
        DesignedForms(*item.entry);
      else
        item.entry->open();
    }
  }
}

}  // namespace vltjc::serve

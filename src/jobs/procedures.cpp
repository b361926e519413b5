/*
 * Keeps one process-wide table from procedure names to functions and opens them by name, so
 * callers need a string and not the window's own header. seamEntries builds the table at its first
 * use; after that no name is added or removed, only the function behind it changes. namedProcedure
 * copies an entry out under the table's lock and openProcedure runs that copy with the lock
 * released. A ProcedureOverride swaps the function of an entry and puts the old one back when it
 * ends.
 */
#include "jobs/procedures.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "budget/adjust_budgets.h"
#include "budget/budget_line_windows.h"
#include "budget/duplicate_codes.h"
#include "budget/external_codes.h"
#include "budget/import/estimate_import_window.h"
#include "budget/import/phase_import_window.h"
#include "budget/piecework_rates.h"
#include "budget/price_file.h"
#include "budget/quick_entry.h"
#include "budget/search_job.h"
#include "budget/takeoff_window.h"
#include "changeorders/change_order_document.h"
#include "changeorders/change_order_forms.h"
#include "changeorders/purchase_options.h"
#include "closing/close_job_test_window.h"
#include "closing/close_jobs_window.h"
#include "closing/open_billings.h"
#include "jobs/duplicate_job_window.h"
#include "jobs/job_items_windows.h"
#include "jobs/job_settings_windows.h"
#include "jobs/manager_windows.h"
#include "jobs/payroll_windows.h"
#include "jobs/phase_forms.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/listing_definition_windows.h"
#include "reports/forms/form_procedures.h"
#include "reports/listings/equipment_usage.h"
#include "reports/listings/job_listing.h"
#include "scheduling/schedule_report_windows.h"
#include "scheduling/schedule_windows.h"

namespace vltjc {

namespace {

// Every procedure the job windows open from elsewhere. A subsystem that
// builds one puts it here in place of the empty entry.
std::map<std::string, NamedProcedure, std::less<>> seamEntries() {
  // std::less<> lets find take a string_view without first building a std::string.
  std::map<std::string, NamedProcedure, std::less<>> table;
  for (const char* name : {
           // budget lines, cost codes and budget tools
           "AdjustBudgets", "BrowseJCCost", "BrowseJCPiece", "DuplicateCodes", "EditEquivalencyTable",
           "EditSubcontractInfo", "ImportBillingPhases", "ImportFromEstimating", "PlanSwiftCommunicate",
           "QuickBudgetEntry", "RecalcBudgetFromPriceFile", "SearchJob", "UpdateJCCost",
           // listings: the code listing's formats, and the reports the listing definitions print
           "BrowseJCCodeListLimits", "PrintEquipmentUsageByJob", "PrintJobListing",
           // change orders and purchase options
           "BrowsePurchaseOptions", "ImportPurchaseOption", "PrintChangeOrder", "UpdateJCCOD", "UpdateJCCOH",
           // billing phases
           "UpdateJCPhase", "UpdateJCPhaseAIA", "UpdateJCPhaseUPB",
           // scheduling
           "BrowseCPSLimits", "UpdateCriticalPath",
           // closing, job items and payroll settings
           "BrowseJobItems", "BrowseOpenBillings", "BrowsePREmpManager", "ChangeTaxDefaults", "CloseJobTest",
           "CloseJobs", "UpdateBondingParams", "UpdateJCManager", "UpdateJCWage",
           // job duplication
           "DuplicateJob",
           // report-builder forms
           "PrintOwnerChangeOrderDW", "PrintSubChangeOrderDW", "PrintSubcontractDW"})
    table.emplace(name, NamedProcedure());
  // Each key must match a name of the list above letter for letter: operator[] adds an unknown key
  // instead of failing, so a misspelt one would create a second entry and leave the listed name
  // empty.
  table["UpdateJCPhase"] = UpdateJCPhase;
  table["UpdateJCPhaseAIA"] = UpdateJCPhaseAIA;
  table["UpdateJCPhaseUPB"] = UpdateJCPhaseUPB;
  table["DuplicateJob"] = DuplicateJob;
  table["SearchJob"] = SearchJob;
  table["UpdateJCCost"] = UpdateJCCost;
  table["BrowseJCCost"] = BrowseJCCost;
  table["QuickBudgetEntry"] = QuickBudgetEntry;
  table["BrowseJCPiece"] = BrowseJCPiece;
  table["RecalcBudgetFromPriceFile"] = RecalcBudgetFromPriceFile;
  table["DuplicateCodes"] = DuplicateCodes;
  table["AdjustBudgets"] = AdjustBudgets;
  table["EditEquivalencyTable"] = EditEquivalencyTable;
  table["PlanSwiftCommunicate"] = PlanSwiftCommunicate;
  table["ImportFromEstimating"] = ImportFromEstimating;
  table["ImportBillingPhases"] = ImportBillingPhases;
  table["BrowsePurchaseOptions"] = BrowsePurchaseOptions;
  table["ImportPurchaseOption"] = ImportPurchaseOption;
  table["EditSubcontractInfo"] = EditSubcontractInfo;
  // The key and the function differ here: callers ask for PrintChangeOrder and get
  // PrintChangeOrderFromCaller.
  table["PrintChangeOrder"] = PrintChangeOrderFromCaller;
  table["UpdateJCCOH"] = UpdateJCCOH;
  table["UpdateJCCOD"] = UpdateJCCOD;
  table["UpdateCriticalPath"] = UpdateCriticalPath;
  table["BrowseCPSLimits"] = BrowseCPSLimits;
  table["CloseJobs"] = CloseJobs;
  table["CloseJobTest"] = CloseJobTest;
  table["BrowseOpenBillings"] = BrowseOpenBillings;
  table["PrintOwnerChangeOrderDW"] = vlt::forms::PrintOwnerChangeOrderDW;
  table["PrintSubChangeOrderDW"] = vlt::forms::PrintSubChangeOrderDW;
  table["PrintSubcontractDW"] = vlt::forms::PrintSubcontractDW;
  table["BrowsePREmpManager"] = BrowsePREmpManager;
  table["UpdateJCManager"] = UpdateJCManager;
  table["UpdateJCWage"] = UpdateJCWage;
  table["ChangeTaxDefaults"] = ChangeTaxDefaults;
  table["UpdateBondingParams"] = UpdateBondingParams;
  table["BrowseJobItems"] = BrowseJobItems;
  table["BrowseJCCodeListLimits"] = BrowseJCCodeListLimits;
  table["PrintJobListing"] = PrintJobListing;
  table["PrintEquipmentUsageByJob"] = PrintEquipmentUsageByJob;
  return table;
}

// The lock guards the functions in entries, which overrides replace while other threads may be
// looking them up.
struct ProcedureTable {
  std::mutex lock;
  std::map<std::string, NamedProcedure, std::less<>> entries = seamEntries();
};

ProcedureTable& procedureTable() {
  // A local static is built once, on the first call, even when several threads arrive together, so
  // the table is ready whenever it is asked for.
  static ProcedureTable instance;
  return instance;
}

// The caller must hold t.lock for as long as it uses the reference. An unknown name throws here,
// before anything has been changed.
NamedProcedure& slotOf(ProcedureTable& t, std::string_view name) {
  const auto found = t.entries.find(name);
  if (found == t.entries.end()) throw std::logic_error("no procedure is named " + std::string(name));
  return found->second;
}

}  // namespace

// Gives a copy, not a reference, so the result stays usable after the lock is released and after
// an override has replaced the entry.
NamedProcedure namedProcedure(std::string_view name) {
  ProcedureTable& t = procedureTable();
  const std::lock_guard guard(t.lock);
  return slotOf(t, name);
}

void openProcedure(std::string_view name) {
  // The lock is already free when the procedure runs. A procedure may therefore open another one
  // by name; with the lock still held, that second lookup would block on the same non-recursive
  // mutex.
  const NamedProcedure procedure = namedProcedure(name);
  if (procedure) {
    procedure();
    return;
  }
  // Reached when the entry is empty, for instance under an override made with an empty function.
  // The request is taken here because no procedure runs that could take it.
  vlt::ui::takeRequest();
  vlt::ui::Message(std::string(name) + " is not available yet.", std::string(name), vlt::ui::Icon::Information);
  vlt::ui::GLOBALRESPONSE() = vlt::ui::RequestCancelled;
}

// The order is the map's byte order, in which capitals come before small letters: CloseJobTest
// stands before CloseJobs.
std::vector<std::string> procedureNames() {
  ProcedureTable& t = procedureTable();
  const std::lock_guard guard(t.lock);
  std::vector<std::string> names;
  for (const auto& [name, procedure] : t.entries) names.push_back(name);
  return names;
}

// The body looks up name_, since the parameter has been moved from. When the name is unknown
// slotOf throws, the object never comes into being and its destructor does not run, so there is
// nothing to restore.
ProcedureOverride::ProcedureOverride(std::string name, NamedProcedure procedure) : name_(std::move(name)) {
  ProcedureTable& t = procedureTable();
  const std::lock_guard guard(t.lock);
  NamedProcedure& slot = slotOf(t, name_);
  previous_ = std::move(slot);
  slot = std::move(procedure);
}

// Overrides of the same name must end in the reverse order of their making. With B made over A,
// ending A first puts the original back, and ending B afterwards brings A's procedure back for
// good.
ProcedureOverride::~ProcedureOverride() {
  ProcedureTable& t = procedureTable();
  const std::lock_guard guard(t.lock);
  // The result of find needs no test: the constructor found this name, and entries are never
  // erased.
  t.entries.find(name_)->second = std::move(previous_);
}

}  // namespace vltjc

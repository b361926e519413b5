/*
 * Asks which parts of an existing job to copy into the current one, then has
 * duplicateIntoCurrentJob do the copying. DuplicateJob checks rights and opens the job table
 * before it builds the window, whose constructor loads the earlier choices. Most choices live in a
 * JCL row and a few in the jobs module; both are written back when the event loop ends, including
 * after Cancel. The check boxes depend on one another, and dependencies() keeps them consistent
 * after a click.
 */
#include "jobs/duplicate_job_window.h"

#include <cstdint>
#include <string>

#include "frame/frame.h"
#include "jobs/job_list.h"
#include "jobs/jobs_module.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

constexpr const char* kDuplicateKind = "Duplicate Existing Job";

// The company's definition row in JCL, made when there is none.
bool duplicateDefinition() {
  if (JCLimits.ensureOpen() != 0) return false;
  JCLimits.clear();
  JCL.REPORT = kDuplicateKind;
  // setFrom only positions the read, and next may return a row with a later key, so the report
  // name is compared before the row is accepted.
  if (JCLimits.setFrom(JCLimitsFile::KEYREPORT) == 0 && JCLimits.next() == 0 &&
      clip(JCL.REPORT.str()) == kDuplicateKind)
    return true;
  // The failed search may have left another row in the buffer, so it is cleared and the key set
  // again before the insert.
  JCLimits.clear();
  JCL.REPORT = kDuplicateKind;
  if (JCLimits.insert() != 0) {
    ui::Message(vlt::errorText() + " Inserting JCLimits", "", ui::Icon::Exclamation);
    return false;
  }
  return true;
}

class DuplicateWindow {
 public:
  DuplicateWindow();
  void run();

 private:
  // The check box is tied to value, so the code reads and sets the choice through value and uses
  // the pointer for enabling and disabling.
  struct Box {
    std::uint8_t value = 0;
    ui::Check* check = nullptr;
  };
  void dependencies();
  DuplicateOptions options() const;
  void pickSource(bool onlyWhenMissing);
  void showSourceName();
  void proceed();
  void saveChoices();

  ui::Window window_{"Duplicate an Existing Job"};
  // Stays false when the definition row could neither be read nor made; the choices then start
  // unset and saveChoices does not try to store them in the row.
  bool haveDefinition_ = false;
  Box misc_, contract_, phases_, costCodes_, budgets_, changeOrders_, purchaseOrders_, wages_, fringes_, customer_,
      bank_, architect_, activities_, confirm_, bonding_, overwrite_;
  vlt::Text<1> budgetOption_;
  vlt::Text<10> source_;
  vlt::Text<40> sourceName_;
  vlt::Text<4> percentText_;
  ui::Progress* progress_ = nullptr;
  ui::OptionGroup* budgetOptions_ = nullptr;
  ui::Entry* sourceEntry_ = nullptr;
  ui::Button* pick_ = nullptr;
  ui::Button* proceed_ = nullptr;
  ui::Button* cancel_ = nullptr;
};

DuplicateWindow::DuplicateWindow() {
  window_.setProcedure("DuplicateJob");
  window_.string("This procedure will copy selected aspects of an existing job into the current job.");
  const auto add = [this](Box& b, const char* caption, const char* use) {
    b.check = &window_.check(caption, b.value).setUse(use);
  };
  add(misc_, "Include Miscellaneous Information", "?Misc");
  add(contract_, "Include Contract Amounts", "?Contract");
  add(phases_, "Include Billing Phases", "?Phases");
  add(costCodes_, "Include Cost Codes", "?CostCodes");
  add(budgets_, "Include Budgets Amounts", "?Budgets");
  add(changeOrders_, "Include Change Orders", "?ChangeOrders");
  add(purchaseOrders_, "Include Purchase Orders", "?PurchaseOrders");
  add(wages_, "Include Wage Rate Table", "?Wages");
  add(fringes_, "Include Job Specific Fringe Tables", "?Fringes");
  add(customer_, "Include Customer Information", "?Customer");
  add(bank_, "Include Bank Information", "?Bank");
  add(architect_, "Include Architect Information", "?Architect");
  add(activities_, "Include CPS Activities", "?Activities");
  add(confirm_, "Confirm Each Entry", "?Confirm");
  budgetOptions_ = &window_.option("Budget Options", budgetOption_);
  budgetOptions_->setUse("?BudgetOptions");
  budgetOptions_->radio("Use Original Budget for both Original and Current Budgets", "O");
  budgetOptions_->radio("Use Current Budget for both Original and Current Budgets", "C");
  budgetOptions_->radio("Duplicate Original AND Current Budget", "S");
  add(bonding_, "Include Bonding Completion Status", "?Bonding");
  add(overwrite_, "Overwrite Budget Amount if Cost Code Already Exists", "?Overwrite");
  window_.prompt("Job to Copy From");
  sourceEntry_ = &window_.entry(source_, "@s10").setUse("?SourceJob");
  pick_ = &window_.button("...").setUse("?PickSource");
  window_.display(sourceName_, "@s40").setUse("?SourceName");
  window_.display(percentText_).setUse("?Percent");
  progress_ = &window_.progress(0, 100).setUse("?Progress");
  proceed_ = &window_.button("Proceed").setUse("?Proceed");
  cancel_ = &window_.button("Cancel").setUse("?Cancel");
  // A source job once copied from is offered again as its ID is typed.
  window_.autoEntry("DuplicateJob", {sourceEntry_}, proceed_);

  JobsModule& module = jobsModule();
  // Change orders, bonding and the source job are kept in the jobs module, as the JCL row has no
  // place for them here. Overwrite is kept in neither and starts unticked each time.
  changeOrders_.value = module.DuplicateChangeOrders;
  bonding_.value = module.DuplicateBonding;
  source_ = module.DuplicateSource.str();
  haveDefinition_ = duplicateDefinition();
  if (haveDefinition_) {
    const DuplicateOptions saved = duplicateOptionsOf(JCL);
    misc_.value = saved.misc;
    contract_.value = saved.contract;
    phases_.value = saved.phases;
    costCodes_.value = saved.costCodes;
    budgets_.value = saved.budgets;
    wages_.value = saved.wages;
    fringes_.value = saved.fringeTables;
    customer_.value = saved.customer;
    bank_.value = saved.bank;
    architect_.value = saved.architect;
    confirm_.value = saved.confirmEach;
    purchaseOrders_.value = saved.purchaseOrders;
    activities_.value = saved.activities;
    // A stored letter other than these three leaves the option blank, which options() reads as
    // "S".
    if (saved.budgetOption == 'O' || saved.budgetOption == 'C' || saved.budgetOption == 'S')
      budgetOption_ = std::string(1, saved.budgetOption);
  }
  // The boxes are enabled or disabled from the loaded choices here, since dependencies() runs only
  // after a click.
  budgets_.check->disable(costCodes_.value == 0);
  budgetOptions_->disable(costCodes_.value == 0 || budgets_.value == 0);
  overwrite_.check->disable(budgets_.value == 0);
  fringes_.check->disable(wages_.value == 0);
  showSourceName();
}

// The order carries a change downwards: clearing cost codes clears budgets, and only then are the
// budget options and the overwrite box judged, so both end up disabled. Clearing wages clears and
// disables the fringe tables in the same way.
void DuplicateWindow::dependencies() {
  budgets_.check->disable(costCodes_.value == 0);
  if (costCodes_.value == 0) budgets_.value = 0;
  budgetOptions_->disable(costCodes_.value == 0 || budgets_.value == 0);
  overwrite_.check->disable(budgets_.value == 0);
  if (wages_.value == 0) fringes_.value = 0;
  fringes_.check->disable(wages_.value == 0);
}

// Gathers the boxes into the form that copying and storing share. With no radio button chosen, the
// budget option becomes "S", original and current budgets both duplicated.
DuplicateOptions DuplicateWindow::options() const {
  DuplicateOptions o;
  o.misc = misc_.value;
  o.contract = contract_.value;
  o.phases = phases_.value;
  o.costCodes = costCodes_.value;
  o.budgets = budgets_.value;
  o.changeOrders = changeOrders_.value;
  o.wages = wages_.value;
  o.fringeTables = fringes_.value;
  o.customer = customer_.value;
  o.bank = bank_.value;
  o.architect = architect_.value;
  o.bonding = bonding_.value;
  o.confirmEach = confirm_.value;
  o.overwrite = overwrite_.value;
  o.purchaseOrders = purchaseOrders_.value;
  o.activities = activities_.value;
  const std::string chosen = budgetOption_.str();
  o.budgetOption = chosen.empty() ? 'S' : chosen.front();
  return o;
}

// With true, after typing, a blank or an existing job ID is accepted as it stands and the list
// opens only for an unknown one. With false, from the button, the list always opens.
void DuplicateWindow::pickSource(bool onlyWhenMissing) {
  const std::string typed = clip(source_.str());
  if (onlyWhenMissing) {
    if (typed.empty()) return showSourceName();
    JCHEADERALIAS.clear();
    JCH1.JobID = typed;
    if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) == 0) return showSourceName();
  }
  JCHEADERALIAS.clear();
  JCH1.JobID = typed;
  ui::GLOBALREQUEST() = ui::SelectRecord;
  BrowseJCHeaderAlias();
  // Only a completed choice replaces the source. After an unknown typed ID, leaving the list
  // returns the focus to the entry, with the typed ID still in it.
  if (ui::GLOBALRESPONSE() == ui::RequestCompleted) {
    source_ = JCH1.JobID.str();
  } else if (onlyWhenMissing) {
    window_.select(*sourceEntry_);
  }
  showSourceName();
}

// The name is emptied first, so a blank or unknown ID shows no name instead of the previous job's.
// Names are cut to the 40 characters the display holds.
void DuplicateWindow::showSourceName() {
  sourceName_ = "";
  const std::string id = clip(source_.str());
  if (id.empty()) return;
  JCHEADERALIAS.clear();
  JCH1.JobID = id;
  if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) == 0) sourceName_ = JCH1.JobName.str().substr(0, 40);
}

void DuplicateWindow::proceed() {
  if (clip(source_.str()).empty()) {
    window_.select(*sourceEntry_);
    return;
  }
  DuplicateOptions chosen = options();
  // The callback shows progress while the copy runs: 45 sets the text to "45%" and the bar to 45.
  // chosen is passed as a variable because the copy may change confirmEach, which is read back
  // below whatever the result.
  const Duplication result = duplicateIntoCurrentJob(source_.str(), chosen, [this](int percent) {
    percentText_ = std::to_string(percent) + "%";
    progress_->setValue(percent);
  });
  confirm_.value = chosen.confirmEach;  // "Yes to All" clears it for next time
  // Any result other than Copied leaves the window open with its choices, so the person can adjust
  // them and proceed again.
  if (result != Duplication::Copied) return;
  ui::Message("The selected items have been duplicated.", "Process Complete", ui::Icon::Information);
  window_.close();
}

void DuplicateWindow::saveChoices() {
  JobsModule& module = jobsModule();
  module.DuplicateChangeOrders = changeOrders_.value;
  module.DuplicateBonding = bonding_.value;
  module.DuplicateSource = source_.str();
  // The definition row is read again because the update writes whatever row the shared JCL buffer
  // holds, and the copy may have used that buffer since the window opened.
  if (!haveDefinition_ || !duplicateDefinition()) return;
  storeDuplicateOptions(options(), JCL);
  if (JCLimits.update() != 0) ui::Message(vlt::errorText() + " Saving JCLimits", "", ui::Icon::Exclamation);
}

void DuplicateWindow::run() {
  while (auto event = window_.accept()) {
    if (event->accepted(*costCodes_.check)) {
      // Ticking cost codes ticks budgets as well, and unticking clears both; budgets can still be
      // unticked alone afterwards.
      budgets_.value = costCodes_.value;
      dependencies();
    } else if (event->accepted(*budgets_.check) || event->accepted(*wages_.check)) {
      dependencies();
    } else if (event->accepted(*sourceEntry_)) {
      pickSource(true);
    } else if (event->accepted(*pick_)) {
      pickSource(false);
    } else if (event->accepted(*proceed_)) {
      proceed();
    } else if (event->accepted(*cancel_)) {
      window_.close();
    }
  }
  saveChoices();
}

}  // namespace

// The row's column names do not describe these choices, so this function and storeDuplicateOptions
// form the only key to them and must be changed together. Change orders, bonding and overwrite are
// not read from the row.
DuplicateOptions duplicateOptionsOf(const JCLimitsRecord& row) {
  DuplicateOptions o;
  o.misc = row.TYPEL != 0;
  o.contract = row.TYPEM != 0;
  o.phases = row.TYPES != 0;
  o.costCodes = row.SELECTEDEQUIPMENT != 0;
  o.budgets = row.TYPEB != 0;
  o.wages = row.TYPEG != 0;
  o.fringeTables = row.PRJOURNAL != 0;
  o.customer = row.TYPEINCOME != 0;
  o.bank = row.APJOURNAL != 0;
  o.architect = row.SJOURNAL != 0;
  o.confirmEach = row.SKIP != 0;
  o.purchaseOrders = row.TYPEE != 0;
  o.activities = row.CRJOURNAL != 0;
  // The option is stored as its character code, for example 79 for "O"; 0, as in a newly made row,
  // counts as "S".
  o.budgetOption = row.ORIENTATION == 0 ? 'S' : static_cast<char>(row.ORIENTATION);
  return o;
}

void storeDuplicateOptions(const DuplicateOptions& o, JCLimitsRecord& row) {
  row.TYPEL = o.misc;
  row.TYPEM = o.contract;
  row.TYPES = o.phases;
  row.SELECTEDEQUIPMENT = o.costCodes;
  row.TYPEB = o.budgets;
  row.TYPEG = o.wages;
  row.PRJOURNAL = o.fringeTables;
  row.TYPEINCOME = o.customer;
  row.APJOURNAL = o.bank;
  row.SJOURNAL = o.architect;
  row.SKIP = o.confirmEach;
  row.TYPEE = o.purchaseOrders;
  row.CRJOURNAL = o.activities;
  row.ORIENTATION = static_cast<std::uint8_t>(o.budgetOption);
}

void DuplicateJob() {
  const ProcedureName name("DuplicateJob");
  (void)ui::takeRequest();
  // The rights are checked before any table is opened or row created, so a refused person leaves
  // nothing changed.
  if (!mayChangeJobs()) {
    ui::beep();
    ui::Message("Your user access level is insufficient to make changes to Jobs.", "Access Denied",
                ui::Icon::Warning);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // Must succeed before the window is built, because its constructor already looks up the source
  // job's name in this table.
  if (JCHEADERALIAS.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCHeader", "DuplicateJob", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  DuplicateWindow window;
  window.run();
  // Completed is returned even when the person chose Cancel; it tells that the window ran, not
  // that anything was copied.
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc

// BrowseJCCost: the budget-line lookup.
#include <algorithm>
#include <memory>
#include <string>

#include "budget/budget_line_defaults.h"
#include "budget/budget_line_windows.h"
#include "jobs/jobs_module.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/send_to.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// The orders of the list, as the caller and the box choose them.
enum LookupOrder { kLookupSubcontracts = 1, kLookupAllJobs = 2, kLookupLabor = 3, kLookupPurchases = 4, kLookupWholeJob = 5 };

// The order is settled by caller first, then job, then the check box. UpdateAPSubInv gets the
// subcontract order even when the job is blank, because it is tested before the job. With job
// "100", Timesheets gets 3 while the box is clear and 5 once it is ticked; any caller not named
// here gets 5.
int lookupOrderFor(const std::string& caller, bool showAll, const std::string& job) {
  if (caller == "UpdateAPSubInv") return kLookupSubcontracts;
  if (job.empty()) return kLookupAllJobs;
  if (caller == "Timesheets" && !showAll) return kLookupLabor;
  if (caller == "UpdateAPDetail" && !showAll) return kLookupPurchases;
  return kLookupWholeJob;
}

// "(" vendor ") " name, "not found", or blank without a vendor.
std::string lookupVendorName(std::uint32_t vendor) {
  // Vendor 0 means the line has no vendor, so the cell stays blank rather than reading "not
  // found".
  if (vendor == 0) return {};
  // The lookup goes through the shared APV buffer, so each call replaces whatever vendor record
  // was there.
  APVendor.clear();
  APV.VendorID = vendor;
  if (APVendor.fetch(APVendorFile::KEYVENDORID) != 0) return "not found";
  return "(" + std::to_string(vendor) + ") " + clip(APV.VendorName.str());
}

// The window, its list and the rules for who may edit. The constructor lays everything out through
// build(), and run() then handles events until the window closes and returns the response for the
// caller.
class BudgetLineLookup {
 public:
  explicit BudgetLineLookup(int request);
  int run();

 private:
  void build();
  void title();
  void openLineForm();
  void sendTo();

  int request_;
  // Read once at construction. An empty job widens the list to all jobs, except for
  // UpdateAPSubInv, and rules out inserting.
  vlt::Text<10> job_{clip(suite::JobField().str())};
  // The calling procedure's name arrives in REPORTFILTER; at most its first 20 characters are
  // used, and they choose the sort order and whether the check box shows.
  std::string caller_ = clip(suite::REPORTFILTER().str().substr(0, 20));
  std::uint8_t showAll_ = 0;
  vlt::Text<20> locator_;
  bool mayChange_ = mayChangeJobs();
  ui::Window window_{"Budgeted Cost Code Lookup"};
  // Declared after window_, so it is destroyed before the window it was built on.
  std::unique_ptr<ui::BrowseList> browse_;
  // These three point at controls obtained from window_; build() sets them before run() uses them.
  ui::Check* showAllBox_ = nullptr;
  ui::Button* sendTo_ = nullptr;
  ui::Button* close_ = nullptr;
};

BudgetLineLookup::BudgetLineLookup(int request) : request_(request) {
  window_.setProcedure("BrowseJCCost").setIcon("Jc.ico");
  window_.help("BrowseJCCost1");
  build();
}

void BudgetLineLookup::build() {
  ui::Entry& locator = window_.entry(locator_, "@s20").setUse("?LOOKUPFIELD");
  locator.setReadOnly();  // shows what is typed into the list
  browse_ = std::make_unique<ui::BrowseList>(window_, JCCost);
  ui::BrowseList& browse = *browse_;
  browse.list().setUse("?BROWSE:1");
  // The width follows the cost code length: a length of 8 gives 5 * 8 + 14 = 54, and a negative
  // length counts as 0 and gives 14.
  browse.column({"Cost Code", 5 * std::max(vlt::suite::COSTCODELEN(), 0) + 14, "@s14"}, &JCCostRecord::EntryMask)
      .column({"Description", 200, "@s100"}, &JCCostRecord::Description, vlt::data::sort::NoCase)
      .column({"Current Budget", 70, "@n-19.2b", 'R'}, &JCCostRecord::CurrentBudget)
      .column({"Cost To Date", 70, "@n-19.2b", 'R'}, &JCCostRecord::CostToDate)
      .column({"Vendor", 30, "@n6_b", 'R'}, &JCCostRecord::VendorNo)
      .column({"Name", 160, "@s40"});
  // Builds a filter that accepts a line whose cost type is one of the given letters. The size test
  // matters: find() on a blank type would return 0 and match everything, and "SE" would match
  // inside "MSEG".
  const auto ofType = [](std::string types) {
    return [types] {
      const std::string type = clip(JCC.CostType.str());
      return type.size() == 1 && types.find(type) != std::string::npos;
    };
  };
  // All five orders share this key and differ in range, filter and locator. They must be added in
  // the sequence of LookupOrder, since resetSort picks one by that number.
  const auto key = JCCostFile::KEYJOBCODETYPE;
  browse.addSortOrder(key)
      .range(&JCCostRecord::JobID, job_)
      .filter(ofType("S"))
      .locator(&JCCostRecord::EntryMask, ui::Locator::Incremental, &locator);
  // No range here, so lines of all jobs are listed and typing searches by job instead of cost
  // code.
  browse.addSortOrder(key).locator(&JCCostRecord::JobID, ui::Locator::Incremental, &locator);
  browse.addSortOrder(key)
      .range(&JCCostRecord::JobID, job_)
      .filter(ofType("L"))
      .locator(&JCCostRecord::EntryMask, ui::Locator::Incremental, &locator);
  browse.addSortOrder(key)
      .range(&JCCostRecord::JobID, job_)
      .filter(ofType("MSEG"))
      .locator(&JCCostRecord::EntryMask, ui::Locator::Incremental, &locator);
  browse.addSortOrder(key).range(&JCCostRecord::JobID, job_).locator(&JCCostRecord::EntryMask, ui::Locator::Step,
                                                                     &locator);
  // Evaluated from the current showAll_, so a tick in the box takes effect when run() resets the
  // list.
  browse.resetSort = [this] { return lookupOrderFor(caller_, showAll_ != 0, clip(job_.str())); };
  // Cell 5, counted from zero, is the Name column, which has no field of its own in JCCost.
  browse.setQueueRecord = [](ui::Row& row) { row.cells.at(5).value = lookupVendorName(JCC.VendorNo); };
  browse.stripe(ui::colors::ButtonFace);
  // A caller that left a line of the job in the buffer finds it highlighted.
  browse.startAtCurrent(!clip(job_.str()).empty() && clip(JCC.JobID.str()) == clip(job_.str()));

  showAllBox_ = &window_.check("Show All Cost Codes for This Job", showAll_).setUse("?SHOWALLCODES");
  // Only these two callers have an order that depends on showAll_; for others the box would change
  // nothing.
  showAllBox_->hide(caller_ != "Timesheets" && caller_ != "UpdateAPDetail");
  sendTo_ = &window_.button("").setUse("?SENDTO");
  sendTo_->setIcon("sendto.ico").setTip("Send List Contents To...");
  ui::Button& select = window_.button("&Select").setUse("?SELECT:2");
  ui::Button& insert = window_.button("&Insert").setUse("?INSERT");
  insert.addKey(ui::keys::Insert);
  ui::Button& change = window_.button("&Change").setUse("?CHANGE");
  close_ = &window_.button("Cancel").setUse("?CLOSE");

  browse.setRequest(request_);
  select.hide(request_ != ui::SelectRecord);
  if (request_ == ui::SelectRecord) browse.selectButton(select);
  // Lines are added and changed only by users who may change jobs; a new
  // line needs the job it belongs to.
  const bool edits = mayChange_ && request_ != ui::ViewRecord;
  insert.hide(!edits || clip(job_.str()).empty());
  change.hide(!edits);
  if (edits) {
    // Insert is wired to the list only with a job, in step with the hidden button above.
    if (!clip(job_.str()).empty()) browse.insertButton(insert);
    browse.changeButton(change);
    browse.updateProcedure([this] { openLineForm(); }, false);
  }
  browse.popupItem("SendTo", [this] { sendTo(); });
}

void BudgetLineLookup::title() {
  const std::string job = clip(job_.str());
  std::string name;
  // If the file can't be opened or the job isn't found, the name stays blank and the title shows
  // just the job number.
  if (JCHEADERALIAS.ensureOpen() == 0) {
    JCHEADERALIAS.clear();
    JCH1.JobID = job;
    if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) == 0) name = clip(JCH1.JobName.str());
  }
  window_.setTitle("Budgeted Cost Code Lookup for Job (" + job + ") " + name);
}

// The form with the department question first: whether the job's
// department goes into the line's default accounts.
void BudgetLineLookup::openLineForm() {
  // Kept across the department question, so that UpdateJCCost receives the request the list made
  // whatever the question does to GLOBALREQUEST.
  const int request = ui::GLOBALREQUEST();
  askJobDepartmentForLines();
  // A new line starts from an empty record with the job already filled in; for a change the buffer
  // must keep the line being edited.
  if (request == ui::InsertRecord) {
    JCCost.clear();
    JCC.JobID = job_.str();
  }
  ui::GLOBALREQUEST() = request;
  UpdateJCCost();
}

void BudgetLineLookup::sendTo() {
  if (browse_->list().count() == 0) return;
  (void)suite::SendTo_Window(*browse_, "Budgeted Cost Codes");  // a failure was explained to the user
}

int BudgetLineLookup::run() {
  while (auto event = window_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) title();
    // The list gets each event first, and one it takes never reaches the button checks below. The
    // Send To button is refreshed on both paths, because either may follow a change in the number
    // of rows.
    if (browse_->take(*event)) {
      sendTo_->disable(browse_->list().count() == 0);
      continue;
    }
    sendTo_->disable(browse_->list().count() == 0);
    if (event->accepted(*showAllBox_)) {
      browse_->reset();
    } else if (event->accepted(*sendTo_)) {
      sendTo();
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
  // Outside selection, closing the window always counts as completed. When selecting, it is
  // completed only if a line was chosen, so Cancel reports RequestCancelled.
  if (request_ != ui::SelectRecord) return ui::RequestCompleted;
  return browse_->selected() ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace

void BrowseJCCost() {
  const int request = ui::takeRequest();
  // The files are opened before the lookup is built, as its list reads JCCost and its rows read
  // APVendor. The first failure shows a message, answers RequestCancelled and opens no window.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCCost, &APVendor, &JCHEADERALIAS})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "BrowseJCCost", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  BudgetLineLookup lookup(request);
  const int response = lookup.run();
  // Set last, after the window has finished, so responses left by forms opened from the list don't
  // reach the caller.
  ui::GLOBALRESPONSE() = response;
}

}  // namespace vltjc

/*
 * Lets the person pick one record to print and leaves its key in formKeys(). Each list opens its
 * tables, settles which jobs the user may see, builds a window over a joined view and gives
 * runSelection a small function that copies the highlighted row's key. The answer goes back
 * through shared state alone: formKeys() and GLOBALRESPONSE. The table buffers are shared too: the
 * subcontract filter, the customer text and the key copy read whatever record stands in them, so
 * they rely on the view having filled them.
 */
#include "reports/forms/form_selection.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "frame/frame.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/requests.h"
#include "platform/ui/style.h"
#include "platform/ui/window.h"
#include "reports/forms/form_jobs.h"
#include "reports/forms/form_keys.h"

namespace vlt::forms {

namespace {

using namespace vlt::tables;
namespace ui = vlt::ui;

constexpr const char* kSelectionIcon = "Draftwell.ico";

// The window's set-up every pick list shares: its procedure name, icon and
// conventions, and the striped list in view mode.
void prepareSelection(ui::Window& window, ui::BrowseList& browse, const char* procedure) {
  window.setProcedure(procedure);
  window.setIcon(kSelectionIcon);
  window.spellCheck().calculator().useUserFont();
  browse.list().setUse("?List");
  browse.setRequest(ui::ViewRecord);
  browse.stripe(ui::colors::ButtonFace);
}

// Runs the pick list: Print or a double click on a row chooses the
// highlighted row (its records stand in the buffers), Cancel closes.
void runSelection(ui::Window& window, ui::BrowseList& browse, const std::function<void()>& choose) {
  ui::takeRequest();
  // Stays 0 if the window ends by neither button nor a double click, which keeps that apart from
  // completed (1) and cancelled (2).
  ui::GLOBALRESPONSE() = 0;
  auto& print = window.button("Print").setUse("?Print");
  auto& cancel = window.button("Cancel").setUse("?Cancel");
  while (auto event = window.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) browse.open();
    const bool doubleClick = event->accepted(browse.list()) && event->key == ui::keys::MouseLeft2;
    // A double click skips browse.take, which could otherwise consume the event before it counts
    // as a choice; other events the list takes end here.
    if (!doubleClick && browse.take(*event)) continue;
    if (event->accepted(print) || doubleClick) {
      // With no rows no record is highlighted, so the window stays open and no key is set.
      if (browse.list().count() == 0) continue;  // nothing to choose
      formKeys().RecordChosen = 1;
      // Runs before the window closes, while the buffers still hold the highlighted row that the
      // key is copied from.
      choose();
      ui::GLOBALRESPONSE() = ui::RequestCompleted;
      window.close();
    }
    if (event->accepted(cancel)) {
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      window.close();
    }
  }
}

// Every table of the window's view must be open; one that cannot be has been
// reported by the opening.
bool openSelectionTables(std::initializer_list<data::FileBase*> files) {
  // A table already open is left as it is; the first one that cannot be opened ends the loop, and
  // the caller then shows no window.
  for (data::FileBase* file : files)
    if (!file->isOpen() && !vltjc::OpenFileChecked(*file)) return false;
  return true;
}

// A user restricted to the jobs he manages picks among their records alone,
// the records of `job`'s job.
template <class R, class M>
void pickAmong(const ShownJobs& jobs, ui::SortOrder& order, M R::*job) {
  // Without `only` no condition is added and the order runs over every job's records.
  if (jobs.only) order.where(data::in(job, *jobs.only));
}

// Room for a cost code of all its 14 characters.
constexpr int kCostCodeWidth = 66;

// Reads the JCC buffer rather than an argument: in LimitSubcontract that is the browsed record, in
// LimitSubChangeOrder the cost line joined to it.
bool isSubcontractLine() { return clip(JCC.CostType.str()) == "S"; }

// "12 - Acme Builders" for the job's customer; blank when there is none.
std::string customerOfJob() {
  // Clearing must come before the key is set, or it would wipe the key the fetch looks up.
  ARCust.clear();
  ARC.CustomerID = JCH.CustomerID;
  // Customer 0 means none, so the fetch is skipped; a number with no record gives a blank as well.
  if (JCH.CustomerID == 0 || ARCust.fetch(ARCustFile::KEYCUSTOMERID) != 0) return "";
  // Cut to the 50 characters the Customer column shows: with number 12 the prefix "12 - " takes 5,
  // leaving 45 for the name.
  return (std::to_string(ARC.CustomerID) + " - " + clip(ARC.CustomerName.str())).substr(0, 50);
}

}  // namespace

void LimitSubcontract() {
  if (!openSelectionTables({&JCCost, &JCHeader, &APVendor})) return;
  // No result means the user's jobs could not be decided, and nothing is offered; a result without
  // `only` means no limit.
  const std::optional<ShownJobs> jobs = shownJobs("LimitSubcontract", false);
  if (!jobs) return;
  ui::Window window("Select a Subcontract to Print");
  Text<20> locator;
  auto& locatorEntry = window.entry(locator, "@s20").setUse("?LOCATORSTRING");
  ui::BrowseList browse(window, JCCost);
  prepareSelection(window, browse, "LimitSubcontract");
  // Outer joins keep a cost line in the list even when its job header or vendor record is missing.
  browse.outerJoin(JCHeader, JCHeaderFile::KEYJOBID, &JCCostRecord::JobID)
      .outerJoin(APVendor, APVendorFile::KEYVENDORID, &JCCostRecord::VendorNo);
  browse.column({"Job ID", 40, "@s10"}, &JCCostRecord::JobID, data::sort::NoCase)
      .column({"Cost Code", kCostCodeWidth, "@s14"}, &JCCostRecord::EntryMask)
      .column({"Sub ID", 34, "@n_6", 'R'}, &JCCostRecord::VendorNo)
      .column({"Name", 187, "@s50"}, &APVendorRecord::VendorName, data::sort::NoCase)
      .column({"Contract Amount", 56, "@n18.2", 'R'}, &JCCostRecord::CurrentBudget);
  ui::SortOrder& order = browse.addSortOrder(JCCostFile::KEYJOBCODETYPE)
                             .filter(isSubcontractLine)
                             .locator(&JCCostRecord::JobID, ui::Locator::Incremental, &locatorEntry);
  pickAmong(*jobs, order, &JCCostRecord::JobID);
  // The subcontract's key is handed over as text, unlike the change orders' keys below.
  runSelection(window, browse, [] { formKeys().PrintContract = JCC.RecordID.str(); });
}

void LimitSubChangeOrder() {
  if (!openSelectionTables({&Access_JCCOD, &JCCost, &APVendor, &Access_JCCOH})) return;
  const std::optional<ShownJobs> jobs = shownJobs("LimitSubChangeOrder", false);
  if (!jobs) return;
  ui::Window window("Select a Subcontract Change Order to Print");
  Text<20> locator;
  auto& locatorEntry = window.entry(locator, "@s20").setUse("?LOCATORSTRING");
  ui::BrowseList browse(window, Access_JCCOD);
  prepareSelection(window, browse, "LimitSubChangeOrder");
  // The order matters: the vendor is found through the cost line's VendorNo, so JCCost has to be
  // joined first. That join gives job and cost code but no cost type; the filter below keeps the
  // rows whose cost line is of type "S".
  browse.outerJoin(JCCost, JCCostFile::KEYJOBCODETYPE, &JCCODRecord::JobID, &JCCODRecord::CostCode)
      .outerJoin(APVendor, APVendorFile::KEYVENDORID, &JCCostRecord::VendorNo)
      .outerJoin(Access_JCCOH, JCCOHFile::KEYCOID, &JCCODRecord::COID);
  browse.column({"Change Order", 51, "@s10"}, &JCCOHRecord::ChangeOrderID)
      .column({"Job", 37, "@s10"}, &JCCODRecord::JobID, data::sort::NoCase)
      .column({"Cost Code", kCostCodeWidth, "@s14"}, &JCCODRecord::CostCode)
      .column({"Sub ID", 33, "@n_6", 'R'}, &JCCostRecord::VendorNo)
      .column({"Name", 97, "@s50"}, &APVendorRecord::VendorName, data::sort::NoCase)
      .column({"Description of Work", 94, "@s255"}, &JCCODRecord::Specs)
      .column({"Amount", 56, "@n18.2", 'R'}, &JCCODRecord::BudgetRevisionAmt);
  ui::SortOrder& order = browse.addSortOrder(JCCODFile::KEYJOBCOSTCODE)
                             .filter(isSubcontractLine)
                             .locator(&JCCODRecord::JobID, ui::Locator::Incremental, &locatorEntry);
  pickAmong(*jobs, order, &JCCODRecord::JobID);
  // PrintChangeOrder receives the detail line's CODID here but the header's COID in
  // LimitOwnerChangeOrder, so whoever reads it must know which list was run.
  runSelection(window, browse, [] { formKeys().PrintChangeOrder = JCCOD.CODID; });
}

void LimitOwnerChangeOrder() {
  // ARCust is not joined to the view; it must be open because customerOfJob fetches from it.
  if (!openSelectionTables({&Access_JCCOH, &JCHeader, &ARCust})) return;
  const std::optional<ShownJobs> jobs = shownJobs("LimitOwnerChangeOrder", false);
  if (!jobs) return;
  ui::Window window("Select an Owner Change Order to Print");
  Text<30> locator;
  auto& locatorEntry = window.entry(locator, "@s30").setUse("?LOCATORFIELD");
  ui::BrowseList browse(window, Access_JCCOH);
  prepareSelection(window, browse, "LimitOwnerChangeOrder");
  // Besides its place in the view, this join supplies the JCH.CustomerID that customerOfJob starts
  // from.
  browse.outerJoin(JCHeader, JCHeaderFile::KEYJOBID, &JCCOHRecord::JobID);
  browse.column({"Job ID", 43, "@s10"}, &JCCOHRecord::JobID, data::sort::NoCase)
      .column({"Change Order", 51, "@s10"}, &JCCOHRecord::ChangeOrderID)
      .column({"Description", 111, "@s60"}, &JCCOHRecord::Description)
      .column({"Customer", 111, "@s50"})
      .column({"Date", 37, "@d1", 'R'}, &JCCOHRecord::OriginationDate)
      .column({"Amount", 64, "@n18.2", 'R'}, &JCCOHRecord::ApprovedAmt);
  ui::SortOrder& order = browse.addSortOrder(JCCOHFile::KEYJOBSEQUENCE)
                             .locator(&JCCOHRecord::JobID, ui::Locator::Incremental, &locatorEntry);
  pickAmong(*jobs, order, &JCCOHRecord::JobID);
  // The Customer column is bound to no field, so its text is filled in here. Cells count from 0,
  // making cells[3] the fourth column above: adding or moving a column before it means changing
  // this index.
  browse.setQueueRecord = [](ui::Row& row) { row.cells[3].value = customerOfJob(); };
  runSelection(window, browse, [] { formKeys().PrintChangeOrder = JCCOH.COID; });
}

}  // namespace vlt::forms

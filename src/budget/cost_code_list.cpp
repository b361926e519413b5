// BrowseJCCode and BrowseJCCodeAlias: the cost-code dictionary's lists.
#include <memory>
#include <string>

#include "budget/cost_codes.h"
#include "budget/search_job.h"
#include "jobs/audit_log.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/send_to.h"
#include "platform/suite/training.h"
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

// Shows the cost-code dictionary as a list, either to maintain it or to pick a code for the
// caller. CostCodeList opens UpdateJCCode for inserts, changes and deletions, each only after a
// check of the user's rights, and refuses heading codes when a selection is made. Its event loop
// handles choosing and refusals before the browse sees the event, because the browse would
// otherwise act on them itself. BrowseJCCodeAlias is a plainer list that only shows or selects.
// Both take the request on entry and report through GLOBALRESPONSE.
constexpr const char* kCostCodeListDenied = "Your user access level is insufficient to make changes to Cost Codes.";
constexpr const char* kCostCodeListHelp = "html/JC_Cost_Codes.htm";
// Heading codes stand out in bold.
ui::Font codeRowFont(bool heading) {
  ui::Font font;
  font.face = "Segoe UI";
  font.size = 9;
  font.weight = heading ? 700 : 400;
  return font;
}

// window_ is declared before browse_, which is built on it; members are destroyed in reverse
// order, so the browse goes before its window.
class CostCodeList {
 public:
  explicit CostCodeList(int request);
  int run();

 private:
  void build();
  bool deny();
  bool refuseHeading();
  void search();
  void deleteHighlighted();
  void openAndRefresh(const char* procedure);
  void sendTo();

  int request_;
  bool mayChange_ = false;
  bool chosen_ = false;
  ui::Window window_{"Cost Codes"};
  vlt::Text<20> locatorText_;
  std::unique_ptr<ui::BrowseList> browse_;
  ui::Button* search_ = nullptr;
  ui::Button* select_ = nullptr;
  ui::Button* insert_ = nullptr;
  ui::Button* change_ = nullptr;
  ui::Button* delete_ = nullptr;
  ui::Button* printListing_ = nullptr;
  ui::Button* equivalency_ = nullptr;
  ui::Button* training_ = nullptr;
  ui::Button* close_ = nullptr;
  ui::Button* help_ = nullptr;
  ui::Button* sendTo_ = nullptr;
};

CostCodeList::CostCodeList(int request) : request_(request) {
  window_.setProcedure("BrowseJCCode");
  // If the user's record cannot be read, mayChange_ keeps its false value: the list still opens,
  // but inserting, changing and deleting are denied.
  if (readSignedOnUser()) {
    mayChange_ = USR.MayChangeCodes != 0;
  } else {
    ui::Message(vlt::errorText() + " Getting User Record", "", ui::Icon::Exclamation);
  }
  build();
}

void CostCodeList::build() {
  search_ = &window_.button("...").setUse("?Search");
  ui::Entry& locator = window_.entry(locatorText_, "@s20").setUse("?CodeLocator");
  locator.setReadOnly();  // shows what is typed into the list
  browse_ = std::make_unique<ui::BrowseList>(window_, JCCode);
  ui::BrowseList& browse = *browse_;
  browse.list().setUse("?List");
  browse.column({"Cost Code", 44, "@s10"}, &JCCodeRecord::CostCode)
      .column({"Description", 320, "@s80"}, &JCCodeRecord::Description, vlt::data::sort::NoCase);
  browse.addSortOrder(JCCodeFile::KEYCOSTCODE)
      .locator(&JCCodeRecord::CostCode, ui::Locator::Incremental, &locator)
      .noCase();
  // The font is chosen from JCD, not from the cells, so this relies on the buffer holding the row
  // being built. The list has no heading column to read it from.
  browse.setQueueRecord = [](ui::Row& row) {
    for (ui::Cell& cell : row.cells) cell.font = codeRowFont(JCD.Heading == 1);
  };
  browse.stripe(ui::colors::ButtonFace);

  select_ = &window_.button("&Select").setUse("?Select");
  insert_ = &window_.button("&Insert").setUse("?Insert");
  insert_->addKey(ui::keys::Insert);
  change_ = &window_.button("&Change").setUse("?Change");
  delete_ = &window_.button("&Delete").setUse("?Delete");
  printListing_ = &window_.button("&Print Cost Code Listing").setUse("?PrintListing");
  equivalency_ = &window_.button("Edit Equivalency Table").setUse("?EditEquivalency");
  training_ = &window_.button("").setUse("?Training");
  training_->setIcon("training.ico").setTip("Play training video");
  close_ = &window_.button("Close").setUse("?Close");
  help_ = &window_.button("Help").setUse("?Help");
  sendTo_ = &window_.button("").setUse("?SendTo");
  sendTo_->setIcon("sendto.ico").setTip("Send List Contents To...");

  browse.setRequest(request_);
  select_->hide(request_ != ui::SelectRecord);
  // Insert and Change are handed to the browse, which opens UpdateJCCode for them. Delete is left
  // out on purpose of the wiring: run() sends it to deleteHighlighted(), which asks first and logs
  // afterwards.
  if (request_ != ui::ViewRecord) {
    browse.insertButton(*insert_).changeButton(*change_);
    browse.updateProcedure(UpdateJCCode, false);
  }
  for (ui::Button* button : {insert_, change_, delete_}) button->hide(request_ == ui::ViewRecord);
  browse.popupItem("SendTo", [this] { sendTo(); });
  window_.help(kCostCodeListHelp);
  window_.alert(ui::keys::F2);
}

// Returns true when the action must stop, after telling the user why, so callers can write it as a
// guard.
bool CostCodeList::deny() {
  if (mayChange_) return false;
  ui::beep();
  ui::Message(kCostCodeListDenied, "Access Denied", ui::Icon::Exclamation);
  return true;
}

// Headings group the codes; no budget line is ever entered on one.
bool CostCodeList::refuseHeading() {
  // With nothing highlighted this returns false, which does not mean that a row may be chosen;
  // run() tests the selection separately.
  if (browse_->selection() == 0 || JCD.Heading != 1) return false;
  ui::Message("Heading type codes cannot be selected for budget entry.|Please select a different code.",
              "Cannot Select Heading", ui::Icon::Information);
  return true;
}

void CostCodeList::search() {
  JobsModule& module = jobsModule();
  // The search hands its answer back through the module's shared fields. The result is emptied
  // first, so that a search closed without a choice is not mistaken for the previous one's answer.
  module.SearchResult = "";
  module.SearchMode = "Code";
  openProcedure("SearchJob");
  const std::string found = clip(module.SearchResult.str());
  if (found.empty()) return;
  JCCode.clear();
  JCD.CostCode = found;
  // The list moves only when the code is found; otherwise it is not repositioned.
  if (JCCode.fetch(JCCodeFile::KEYCOSTCODE) == 0) browse_->resetFromBuffer();
}

// The row is logged once the form has deleted it: a deletion refused or
// cancelled there leaves no row saying it happened.
void CostCodeList::deleteHighlighted() {
  // Rights are checked before the selection, so a user without them gets the denial even on an
  // empty list.
  if (deny() || browse_->selection() == 0) return;
  if (ui::Message("Are you sure you want to delete the highlighted record?", "Confirm Delete", ui::Icon::Question,
                  "&Yes|&No") != 1)
    return;
  // Composed before the form runs, while JCD still holds the highlighted row; after the deletion
  // the buffer can no longer be relied on for it.
  const std::string text = "Deleted cost code (" + clip(JCD.CostCode.str()) + ") " + JCD.Description.str();
  ui::GLOBALREQUEST() = ui::DeleteRecord;
  UpdateJCCode();
  // Covers both a form that was cancelled and one that UpdateJCCode refused to open; in either
  // case nothing is logged and the list is not reset.
  if (ui::GLOBALRESPONSE() != ui::RequestCompleted) return;
  AuditLog log(kAuditAreaCostCodes);
  (void)log.write(text);  // a refused row has raised its warning
  browse_->reset();
}

// Resets the list whatever the procedure did, so changes made to the dictionary meanwhile show up.
void CostCodeList::openAndRefresh(const char* procedure) {
  openProcedure(procedure);
  browse_->reset();
}

void CostCodeList::sendTo() {
  // The popup item can call this even while the button is disabled, so the empty list is tested
  // here too.
  if (browse_->list().count() == 0) return;
  (void)suite::SendTo_Window(*browse_, clip(window_.title()));  // a failure was explained to the user
}

int CostCodeList::run() {
  while (auto event = window_.accept()) {
    // A choice can come from the Select button, from the list being accepted, or from Enter in the
    // list, and only when the caller asked for a selection.
    const bool choosing =
        request_ == ui::SelectRecord &&
        (event->accepted(*select_) ||
         (event->control == &browse_->list() &&
          (event->is(ui::EventKind::Accepted) ||
           (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::Enter))));
    if (choosing) {  // the list's own choosing would pass a heading
      if (browse_->selection() != 0 && !refuseHeading()) {
        chosen_ = true;
        window_.close();
      }
      continue;
    }
    // Must come before take(): the browse owns these two buttons and would open the form without
    // asking for rights.
    if ((event->accepted(*insert_) || event->accepted(*change_)) && deny()) continue;
    if (browse_->take(*event)) {
      // Set again after the browse has handled the event, because an insert or a search in the
      // list can change whether there is anything to send.
      sendTo_->disable(browse_->list().count() == 0);
      continue;
    }
    sendTo_->disable(browse_->list().count() == 0);
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::F2) {
      search();
    } else if (event->accepted(*search_)) {
      search();
    } else if (event->accepted(*delete_)) {
      deleteHighlighted();
    } else if (event->accepted(*printListing_)) {
      openAndRefresh("BrowseJCCodeListLimits");
    } else if (event->accepted(*equivalency_)) {
      openAndRefresh("EditEquivalencyTable");
    } else if (event->accepted(*training_)) {
      (void)suite::PLAYTRAINING("JCCodEnt");
      window_.pressKey(ui::keys::Tab);
    } else if (event->accepted(*sendTo_)) {
      sendTo();
    } else if (event->accepted(*help_)) {
      window_.pressKey(ui::keys::F1);
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
  // Outside selection, closing the list counts as completed. In selection, only a code that passed
  // the heading test does; closing the window any other way is a cancellation.
  if (request_ != ui::SelectRecord) return ui::RequestCompleted;
  return chosen_ ? ui::RequestCompleted : ui::RequestCancelled;
}

// Stops at the first file that will not open and names it in a message titled with the calling
// procedure, which then answers RequestCancelled.
bool costCodeListTablesOpen(const char* procedure, std::initializer_list<vlt::data::FileBase*> files) {
  for (vlt::data::FileBase* file : files)
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), procedure, ui::Icon::Exclamation);
      return false;
    }
  return true;
}

}  // namespace

void BrowseJCCode() {
  const int request = ui::takeRequest();
  if (!costCodeListTablesOpen("BrowseJCCode", {&JCCode, &JCCost, &USERFILE, &USERLOG})) {
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  CostCodeList list(request);
  // The response is stored only after the loop has ended, because UpdateJCCode writes the same
  // global while the list is open.
  const int response = list.run();
  ui::GLOBALRESPONSE() = response;
}

// Lists the dictionary through JCCODEALIAS instead of JCCode, using the same record layout and
// key. Unlike CostCodeList, it lets the browse do the selecting and makes no test for headings.
void BrowseJCCodeAlias() {
  const int request = ui::takeRequest();
  if (!costCodeListTablesOpen("BrowseJCCodeAlias", {&JCCODEALIAS})) {
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  ui::Window window("Select a Cost Code");
  window.setProcedure("BrowseJCCodeAlias");
  ui::BrowseList browse(window, JCCODEALIAS);
  browse.list().setUse("?List");
  browse.column({"Cost Code", 44, "@s10"}, &JCCodeRecord::CostCode)
      .column({"Description", 140, "@s30"}, &JCCodeRecord::Description, vlt::data::sort::NoCase);
  browse.addSortOrder(JCCodeFile::KEYCOSTCODE).locator(&JCCodeRecord::CostCode).noCase();
  browse.stripe(ui::colors::ButtonFace);
  browse.startAtCurrent();
  // Any request other than a selection is treated as viewing, so an insert or change request
  // cannot edit through this list.
  browse.setRequest(request == ui::SelectRecord ? ui::SelectRecord : ui::ViewRecord);
  ui::Button& select = window.button("&Select").setUse("?Select");
  select.hide(request != ui::SelectRecord);
  if (request == ui::SelectRecord) browse.selectButton(select);
  ui::Button& close = window.button("Close").setUse("?Close");
  window.help("BrowseJCCodeAlias");
  while (auto event = window.accept()) {
    if (browse.take(*event)) continue;
    if (event->accepted(close)) window.close();
  }
  // The condition groups as "not a selection, or a row was selected"; only a selection closed
  // without a row is reported as cancelled.
  ui::GLOBALRESPONSE() = request != ui::SelectRecord || browse.selected() ? ui::RequestCompleted
                                                                          : ui::RequestCancelled;
}

}  // namespace vltjc

// QuickBudgetEntry: the dictionary beside the job's budget lines.
#include "budget/budget_line_defaults.h"
#include "budget/quick_entry.h"

#include <string>

#include "jobs/budget_lines.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// The budget list accepts drops of this id, and run() compares it again before it adds a line.
constexpr const char* kQuickEntryDragId = "AddBudget";
const ui::Key kQuickEntryAddKey{"Right"};

// Shows the dictionary and the job's lines side by side and turns user actions into add() and
// deleteHighlighted(). Values pass to and from the detail window through state_, the session's
// shared record, and not through arguments.
class QuickEntryWindow {
 public:
  QuickEntryWindow();
  void run();

 private:
  void add();
  void deleteHighlighted();

  QuickEntryState& state_ = quickEntryState();
  vlt::Text<10> job_;
  ui::Window window_{"Quick Budget Entry"};
  ui::BrowseList* dictionary_ = nullptr;
  ui::BrowseList* budget_ = nullptr;
  // These own the two lists; dictionary_ and budget_ only point at them. They are declared after
  // window_, so they are destroyed before the window they were built on.
  std::unique_ptr<ui::BrowseList> dictionaryList_, budgetList_;
  ui::Button* add_ = nullptr;
  ui::Button* delete_ = nullptr;
  ui::Button* close_ = nullptr;
  ui::Button* help_ = nullptr;
};

QuickEntryWindow::QuickEntryWindow() {
  // The job is copied once at opening. Adding and deleting use this copy for their lookups,
  // whatever the JCHeader buffer holds by then.
  job_ = JCH.JobID.str();
  window_.setProcedure("QuickBudgetEntry");
  window_.setTitle("Quick Budget Entry for Job " + clip(JCH.JobID.str()) + "  " + clip(JCH.JobName.str()));
  window_.help();

  ui::Group& codes = window_.group("Cost Code Dictionary");
  dictionaryList_ = std::make_unique<ui::BrowseList>(window_, codes, JCCode);
  dictionary_ = dictionaryList_.get();
  dictionary_->list().setUse("?Dictionary");
  dictionary_->column({"Cost Code", 44, "@s10"}, &JCCodeRecord::CostCode)
      .column({"Description", 200, "@s100"}, &JCCodeRecord::Description);
  dictionary_->addSortOrder(JCCodeFile::KEYCOSTCODE).locator(&JCCodeRecord::CostCode);
  dictionary_->stripe(ui::colors::ButtonFace).setRequest(ui::ViewRecord);
  dictionary_->list().alert(kQuickEntryAddKey);

  ui::Group& lines = window_.group("Budgeted Cost Codes");
  budgetList_ = std::make_unique<ui::BrowseList>(window_, lines, JCCost);
  budget_ = budgetList_.get();
  budget_->list().setUse("?Budget");
  budget_->column({"Cost Code", 56, "@s14"}, &JCCostRecord::EntryMask)
      .column({"Description", 160, "@s100"}, &JCCostRecord::Description)
      .column({"Budget", 60, "@n14.2", 'R'}, &JCCostRecord::CurrentBudget);
  // Only lines of job_ are listed, so the highlighted line that Delete works on belongs to this
  // job.
  budget_->addSortOrder(JCCostFile::KEYJOBCODETYPE)
      .range(&JCCostRecord::JobID, job_)
      .locator(&JCCostRecord::EntryMask, ui::Locator::Step);
  budget_->stripe(ui::colors::ButtonFace).setRequest(ui::ViewRecord);
  budget_->list().acceptDrop(kQuickEntryDragId);

  add_ = &window_.button("").setUse("?Add");
  add_->setIcon("RARROW.ICO").setTip("Add Budget Line Item");
  delete_ = &window_.button("Delete").setUse("?Delete");
  close_ = &window_.button("&Close").setUse("?Close");
  help_ = &window_.button("&Help").setUse("?Help");
  window_.string("To add a budget line item, do one of the following: ");
  window_.string("     Double-click the desired code in the Cost Code Dictionary list.");
  window_.string("     Click and drag the desired code from the Cost Code Dictionary list to the Budgeted Cost Codes list.");
  window_.string("     Highlight the desired code in the Cost Code Dictionary list and press the Right-arrow key.");
  // Alerted on the window and not on a list, so the key works wherever the focus is. It still acts
  // on the budget list's highlight.
  window_.alert(ui::keys::Delete);
}

// Opens the detail window for the highlighted code. The entry fields in the shared state are
// emptied first, or the amounts and vendor of the previous line would show up in the new one.
void QuickEntryWindow::add() {
  if (dictionary_->selection() == 0) return;
  state_.WindowHeight = window_.height();
  state_.SelectedCostCode = JCD.CostCode.str();
  state_.SelectedDescription = clip(JCD.CostCode.str()) + "  " + JCD.Description.str();
  state_.CostType = "";
  state_.Quantity = vlt::Decimal(0);
  state_.Vendor = 0;
  state_.Budget = vlt::Decimal(0);
  ui::GLOBALREQUEST() = ui::InsertRecord;
  QuickBudgetEntryDetail();
  // The detail window blanks CostType when it made no line, so both signs must agree. The new line
  // is then looked up by code plus the type's first letter: code 01100 with Labor gives 01100L.
  const bool created = ui::GLOBALRESPONSE() == ui::RequestCompleted && !clip(state_.CostType.str()).empty();
  // The detail window read the budget table: the list takes its highlight
  // back, on the new line when there is one.
  if (created && findBudgetLine(job_.str(), clip(state_.SelectedCostCode.str()) + state_.CostType.str().substr(0, 1)))
    budget_->resetFromBuffer();
  else
    budget_->reset();
  // The focus returns to the dictionary so that the next code can be added at once.
  window_.select(dictionary_->list());
}

void QuickEntryWindow::deleteHighlighted() {
  if (budget_->selection() == 0) return;
  // Copied before the deletion, because the refusal message below still needs the mask after
  // deleteBudgetLine has worked on the table.
  const std::string mask = clip(JCC.EntryMask.str());
  // Message returns the number of the button pressed. Only 1, Yes, goes on to delete.
  if (ui::Message("Are you sure you want to delete the highlighted record?", "Confirm Delete", ui::Icon::Question,
                  "&Yes|&No") != 1)
    return;
  // Posted cost or posted units keep the line; its notes, link and audit row
  // go with it otherwise, as from the job form.
  if (deleteBudgetLine(job_.str(), mask) == BudgetLineDelete::Posted)
    ui::Message("Cost code " + mask + " already has posted costs and|cannot be deleted at this time.",
                "Unable to Delete", ui::Icon::Information);
  // Both lists are read again whether the line was deleted or kept.
  budget_->reset();
  dictionary_->reset();
  window_.select(budget_->list());
}

void QuickEntryWindow::run() {
  while (auto event = window_.accept()) {
    // The department is asked for as the window opens, before any line can be added, because the
    // detail window builds the control account from the answer.
    if (event->is(ui::EventKind::OpenWindow)) askJobDepartmentForLines();
    const bool onDictionary = event->control == &dictionary_->list();
    // Four ways to add: accepting a dictionary row, the Right arrow in that list, a drop on the
    // budget list, and the Add button. They are tested before the lists see the event, and the
    // continue keeps it from them.
    if ((onDictionary && event->is(ui::EventKind::Accepted)) ||
        (onDictionary && event->is(ui::EventKind::AlertKey) && event->key == kQuickEntryAddKey) ||
        (event->is(ui::EventKind::Drop) && event->control == &budget_->list() &&
         event->dropId == kQuickEntryDragId) ||
        event->accepted(*add_)) {
      add();
      continue;
    }
    if ((event->is(ui::EventKind::AlertKey) && event->key == ui::keys::Delete) || event->accepted(*delete_)) {
      deleteHighlighted();
      continue;
    }
    // Each list must be offered the event. Joining the two calls directly with || would skip the
    // budget list whenever the dictionary had taken it.
    const bool taken = dictionary_->take(*event);
    if (budget_->take(*event) || taken) continue;
    if (event->accepted(*close_)) {
      window_.close();
    } else if (event->accepted(*help_)) {
      // The button sends F1, so help has a single path for key and button.
      window_.pressKey(ui::keys::F1);
    }
  }
}

}  // namespace

QuickEntryState& quickEntryState() { return ui::thisSession().state<QuickEntryState>(); }

void QuickBudgetEntry() {
  (void)ui::takeRequest();
  // Also opens the files that only the detail window or a deletion will need, so a missing one
  // shows up before the user starts work.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCHeader, &JCCode, &JCCost, &APVendor, &Systems, &USERLOG})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "QuickBudgetEntry", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  QuickEntryWindow window;
  window.run();
  // Says that the window ran, not that a line was added.
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc

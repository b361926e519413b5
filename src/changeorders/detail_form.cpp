// UpdateJCCOD: one detail line of a change order.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "changeorders/bookkeeping.h"
#include "changeorders/change_order_forms.h"
#include "changeorders/change_order_printing.h"
#include "changeorders/detail_line.h"
#include "jobs/job_drop_lists.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/misc_forms.h"
#include "platform/ui/browse.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/style.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// Names the drop list both when its values are read and when its editor is opened through
// REPORTFILTER.
constexpr const char* kReasonList = "Change Order Reason";

// A subcontract line: the type letter after the code is "S".
bool subcontractLine(std::string_view mask) {
  // With a code length of 10, "0312000000S" has its type letter at index 10. A bare ten-character
  // code ends before that index and counts as no subcontract line.
  const auto at = static_cast<std::size_t>(suite::COSTCODELEN());
  return mask.size() > at && mask[at] == 'S';
}

std::vector<ui::Choice> reasonChoices() {
  std::vector<ui::Choice> choices;
  for (std::string& value : dropListValues(kReasonList)) choices.emplace_back(std::move(value));
  return choices;
}

// The form edits the JCCOD buffer directly and finds its change order in JCCOH, so the caller must
// have both in place. run feeds each event first to the delay list, then to the reason handling,
// then to the code, buttons and OK. Delays are stored apart from the line, and that is why finish
// has to tidy them after the window closes, whether or not the line was saved.
class DetailForm {
 public:
  DetailForm() : form_("Change Order Detail", Access_JCCOD) {
    form_.setProcedure("UpdateJCCOD");
    form_.help("html/JC_Change_Order.htm#jc_insert_or_change_a_change_order_detail")
        .calculator()
        .spellCheck()
        .useUserFont();
    // A new line takes its order and job from the JCCOH buffer, which must still hold the parent
    // order.
    form_.primeFields = [] {
      JCCOD.COID = JCCOH.COID;
      JCCOD.JobID = JCCOH.JobID;
      JCCOD.ChangeOrderID = JCCOH.ChangeOrderID;
    };
    layOut();
  }

  void run();

 private:
  void layOut();
  void setUp();
  // After the code was typed or picked: its line, description and delays.
  void takeCode();
  bool pickLine();
  void showLine();
  void linkActivities();
  void takeReason(const ui::Event& event);
  void ok();
  void finish();

  ui::FormWindow form_;
  vlt::Text<50> codeDescription_;
  ui::Entry* code_ = nullptr;
  ui::Button* lookup_ = nullptr;
  ui::Entry* amount_ = nullptr;
  ui::DropList* reason_ = nullptr;
  ui::Button* editSubcontract_ = nullptr;
  ui::Button* print_ = nullptr;
  ui::Group* activities_ = nullptr;
  std::unique_ptr<ui::BrowseList> delays_;
  ui::Button* ok_ = nullptr;
  // Set by takeReason when Enter accepts the reason, and used up by the next call of ok.
  bool reasonAccepted_ = false;
  // The line as the form found it: a line that is not saved keeps only the
  // delays of its stored code.
  std::uint32_t codid_ = 0;
  std::string storedCode_;
};

void DetailForm::layOut() {
  form_.prompt("Cost Code");
  code_ = &form_.entry(JCCOD.CostCode, "@s14").setUse("?JCCOD:CostCode");
  // F2 in the code field does the same as the lookup button; run turns the key into that button's
  // event.
  code_->alert(ui::keys::F2);
  lookup_ = &form_.button("...").setUse("?LookupCode");
  form_.display(codeDescription_, "@s50").setUse("?CodeDescription");
  form_.prompt("Quantity");
  form_.entry(JCCOD.QuantityRevisionAmt, "@n-18.2B").setUse("?JCCOD:QuantityRevisionAmt");
  form_.prompt("Unit Name");
  ui::Entry& unit = form_.entry(JCCOD.UnitName, "@s8").setUse("?JCCOD:UnitName");
  form_.prompt("Amount");
  amount_ = &form_.entry(JCCOD.BudgetRevisionAmt, "@n-18.2B").setUse("?JCCOD:BudgetRevisionAmt");
  form_.prompt("Subcontractor Change Order Number:");
  ui::Entry& number = form_.entry(JCCOD.SubChangeOrderNumber, "@s20").setUse("?JCCOD:SubChangeOrderNumber");
  form_.prompt("Reason for Change:");
  reason_ = &form_.dropCombo(JCCOD.VarianceReason, {}, "@s30").setUse("?JCCOD:VarianceReason");
  reason_->alert(ui::keys::Insert);
  editSubcontract_ = &form_.button("Edit Subcontract Information").setUse("?EditSubcontract");
  print_ = &form_.button("Print Change Order Form").setUse("?PrintChangeOrder");

  activities_ = &form_.group("Delays to Activities");
  delays_ = std::make_unique<ui::BrowseList>(form_, *activities_, JCActCO);
  delays_->list().setUse("?ActivityList");
  delays_->column({"Activity", 160, "@s40"}).column({"Delay", 56, "@n-14", 'R'}, &JCActCORecord::Delay);
  // The first column is no field of the delay row: its text is looked up from the activity ID of
  // the row being loaded.
  delays_->setQueueRecord = [](ui::Row& row) { row.cells[0].value = ActivityDescriptionOf(JCAC.ActivityID); };
  // The list is tied to the ID of the line in the buffer, so only this line's delays appear.
  delays_->addSortOrder(JCActCOFile::KEYCODID).range(&JCActCORecord::CODID, JCCOD.CODID);
  delays_->stripe(ui::colors::ButtonFace);
  // Each delay is written to its row as soon as it is entered.
  delays_->editInPlace(2, activities_->entry(JCAC.Delay, "@n-14").setUse("?EIP:JCAC:Delay"));
  delays_->changeButton(activities_->button("&Change").setUse("?ChangeDelay"));

  ok_ = &form_.button("OK").setUse("?OK");
  ok_->setDefault();
  form_.button("Cancel").setUse("?Cancel");
  form_.autoEntry("UpdateJCCOD", {code_, &unit, &number, reason_}, ok_);
  form_.useHistory();  // the history key recalls the last saved line's value
}

void DetailForm::setUp() {
  const int request = form_.request();
  std::string title = "View Record";
  const std::string description = "  (" + clip(JCCOH.Description.str()) + ")";
  if (request == ui::InsertRecord) title = "Adding Change Order Detail  (New)";
  if (request == ui::ChangeRecord) title = "Changing Change Order Detail" + description;
  if (request == ui::DeleteRecord) title = description;
  form_.setTitle(title);
  // Taken before the user can edit anything: finish needs the original ID and code when the
  // changes are abandoned.
  codid_ = JCCOD.CODID;
  storedCode_ = clip(JCCOD.CostCode.str());
  reason_->setChoices(reasonChoices());
  reasonAccepted_ = false;
  editSubcontract_->disable();
  activities_->hide();
  // A new line has no code yet, so its subcontract button stays disabled and its activities hidden
  // until takeCode runs.
  if (request != ui::InsertRecord) {
    showLine();
    linkActivities();
  }
  print_->disable(jobsModule().AddingJob == 1);
  if (request == ui::ViewRecord) delays_->setRequest(ui::ViewRecord);
}

void DetailForm::showLine() {
  editSubcontract_->disable(!subcontractLine(clip(JCCOD.CostCode.str())));
  codeDescription_ = LoadCodeDescription(JCCOD);
}

// Delays are rows of their own: a view shows them without adding any.
void DetailForm::linkActivities() {
  // A count when linking, but only 0 or 1 when viewing or deleting, where one matching row is
  // enough to know that delays exist. The code below relies only on zero or not zero.
  int linked = 0;
  if (form_.request() == ui::InsertRecord || form_.request() == ui::ChangeRecord) {
    linked = LinkDetailActivities(JCCOD).linked;
  } else {
    JCActCO.clear();
    JCAC.CODID = JCCOD.CODID;
    linked = JCActCO.ensureOpen() == 0 && JCActCO.fetch(JCActCOFile::KEYCODID) == 0 ? 1 : 0;
  }
  activities_->hide(linked == 0);
  if (linked > 0) delays_->reset();
}

// The budget-line lookup over the order's job, positioned at the code.
bool DetailForm::pickLine() {
  const std::string job = clip(JCCOH.JobID.str());
  suite::JobField() = job;
  // The buffer is cleared before the job and code are set, or the starting position for the lookup
  // would be lost.
  JCCost.clear();
  JCC.JobID = job;
  JCC.EntryMask = JCCOD.CostCode.str();
  ui::GLOBALREQUEST() = ui::SelectRecord;
  openProcedure("BrowseJCCost");
  // Leaving the list without a choice keeps the line's code as it was; the caller decides what
  // becomes of it.
  if (ui::GLOBALRESPONSE() != ui::RequestCompleted) return false;
  JCCOD.CostCode = JCC.EntryMask.str();
  return true;
}

void DetailForm::takeCode() {
  // The lookup opens only for a code that is not blank and has no budget line. If the user then
  // picks nothing, the code is emptied and the cursor held in the field. A blank code passes
  // straight through and refreshes the description and activities.
  if (!clip(JCCOD.CostCode.str()).empty() &&
      FetchBudgetLineOf(JCCOD.JobID.str(), JCCOD.CostCode.str()) != 0 && !pickLine()) {
    JCCOD.CostCode = "";
    form_.refuse(code_);
    return;
  }
  showLine();
  linkActivities();
}

void DetailForm::takeReason(const ui::Event& event) {
  // Set as soon as the reason gets the focus, so the filter already names this list before any key
  // is pressed.
  if (event.is(ui::EventKind::Selected, *reason_)) suite::REPORTFILTER() = kReasonList;
  if (event.is(ui::EventKind::AlertKey, *reason_) && event.key == ui::keys::Insert) {
    suite::REPORTFILTER() = kReasonList;
    ui::GLOBALREQUEST() = ui::InsertRecord;
    suite::UpdateDropList();
    if (ui::GLOBALRESPONSE() == ui::RequestCompleted) reason_->setChoices(reasonChoices());
  }
  // Only Enter pressed by the user counts; while the form accepts all its fields in turn, the flag
  // must stay as it is.
  if (event.accepted(*reason_) && event.key == ui::keys::Enter && !form_.acceptingAll()) reasonAccepted_ = true;
}

void DetailForm::ok() {
  const std::string code = clip(JCCOD.CostCode.str());
  if (code.empty()) return form_.refuse(code_);
  if (code == "0000000000") {
    ui::Message("Cost code 0000000000 is invalid, please modify.", "Invalid Code Number", ui::Icon::Information);
    JCCOD.CostCode = "";
    return form_.refuse(code_);
  }
  JCCOD.Specs = MarkEmptyMemoLines(JCCOD.Specs.str(), 1000);
  // Enter in the reason took its value and pressed OK as well: that OK
  // does not save, the next one does.
  if (reasonAccepted_) {
    reasonAccepted_ = false;
    form_.refuse(ok_);
  }
}

// The delays follow the line as it is stored now; each failure was said.
void DetailForm::finish() {
  // A saved line keeps the delays that belong to its present code. An abandoned insert that
  // already had an ID loses all its delays, since no line will own them. An abandoned change goes
  // back to the stored code, and takes the job from JCCOH because the line's buffer may hold
  // unsaved edits. An abandoned view or delete touches nothing.
  const int request = form_.request();
  if (form_.saved()) (void)RemoveUnlinkedActivityDelays(codid_, JCCOD.JobID.str(), JCCOD.CostCode.str());
  else if (request == ui::InsertRecord && codid_ != 0) (void)RemoveActivityDelays(codid_);
  else if (request == ui::ChangeRecord) (void)RemoveUnlinkedActivityDelays(codid_, JCCOH.JobID.str(), storedCode_);
}

void DetailForm::run() {
  // The ID is noted before the loop, so it does not depend on what the buffer holds after the
  // delete.
  const std::uint32_t deleting = form_.request() == ui::DeleteRecord ? JCCOD.CODID : 0;
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) setUp();
    // An event the delay list has used must not reach the handlers below as well.
    if (delays_->take(*event)) continue;
    takeReason(*event);
    if (event->is(ui::EventKind::AlertKey, *code_) && event->key == ui::keys::F2) {
      form_.post(ui::Event(ui::EventKind::Accepted, lookup_));
      continue;
    }
    if (event->is(ui::EventKind::Selected, *amount_))
      editSubcontract_->disable(!subcontractLine(clip(JCCOD.CostCode.str())));
    if (!event->is(ui::EventKind::Accepted)) continue;
    // Skipped while the form accepts all its fields, so the lookup window cannot open in the
    // middle of that pass.
    if (event->control == code_ && !form_.acceptingAll()) {
      JCCOD.CostCode = NormaliseDetailCode(JCCOD.CostCode.str(), suite::COSTCODELEN());
      takeCode();
    } else if (event->control == lookup_) {
      // A picked code is posted back as if typed, so it too is normalised and checked by takeCode.
      if (pickLine()) form_.post(ui::Event(ui::EventKind::Accepted, code_));
    } else if (event->control == editSubcontract_) {
      EditSubChange();
    } else if (event->control == print_) {
      PrintSubcontractChangeOrder();
    } else if (event->control == ok_ && !form_.acceptingAll()) {
      ok();
    }
  }
  // A completed delete returns here, before finish can compare delays with a line that is gone.
  if (deleting != 0 && ui::GLOBALRESPONSE() == ui::RequestCompleted) {
    (void)RemoveActivityDelays(deleting);  // a deleted line delays nothing
    return;
  }
  finish();
}

}  // namespace

// The tables are opened before the form is built, as its lookups and delay list read them. If one
// fails, the pending request is taken so that it is not left for the next form, and the caller
// sees a cancelled response.
void UpdateJCCOD() {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&Access_JCCOD, &JCActCO, &JCCost})
    if (file->ensureOpen() != 0) {
      (void)ui::takeRequest();
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  DetailForm form;
  form.run();
}

}  // namespace vltjc

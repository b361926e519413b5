// UpdateJCCOH: one change order of a job, booked on OK.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "changeorders/bookkeeping.h"
#include "changeorders/change_order_forms.h"
#include "changeorders/change_order_printing.h"
#include "jobs/attachment_preview.h"
#include "jobs/audit_log.h"
#include "jobs/job_attachments.h"
#include "jobs/job_rows.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/entity_notes.h"
#include "platform/suite/misc_forms.h"
#include "platform/ui/browse.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/event.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// The attachment preview: pictures are fitted into 44 by 47 units.
const ui::Box kOrderPreviewArea{0, 0, 44, 47};

// The code also uses these texts directly: new orders are primed with "Approved" and
// showApprovedLabel compares with "Pending", so a changed spelling must be changed there too.
const char* const kStatuses[] = {"Internal", "Approved", "Pending", "Rejected"};

// A billing phase the order may go to: "None" first, then the job's own
// phases (not those made from change orders) in their order.
struct PhasePick {
  std::string description;
  // 0 stands for no phase and is what "None" carries.
  std::uint32_t phaseId = 0;
  std::uint32_t sort = 0;
};

// `job` must come in clipped, because it is compared with the clipped job of each row read. If the
// phase file cannot be opened, the list holds just "None".
std::vector<PhasePick> phasePicksOf(const std::string& job) {
  std::vector<PhasePick> picks;
  if (JCPhase.ensureOpen() == 0) {
    JCPhase.clear();
    JCP.JobID = job;
    if (JCPhase.setFrom(JCPhaseFile::KEYJOBID) == 0)
      while (JCPhase.next() == 0 && clip(JCP.JobID.str()) == job)
        if (JCP.COID == 0) picks.push_back({clip(JCP.Description.str()), JCP.RecordID, JCP.SortID});
  }
  // Phases with equal sort numbers keep the order in which the file gave them.
  std::stable_sort(picks.begin(), picks.end(), [](const PhasePick& a, const PhasePick& b) { return a.sort < b.sort; });
  // Added after the sort, so it stays first even beside a phase whose sort number is 0.
  picks.insert(picks.begin(), PhasePick{"None", 0, 0});
  return picks;
}

// The order's detail revisions, read through the second buffer so the
// list's buffer stays on its row.
Decimal detailTotalOf(std::uint32_t coid) {
  // Stays zero for an order without lines and when the file cannot be opened.
  Decimal total;
  if (JCCODAlias.ensureOpen() != 0) return total;
  JCCODAlias.clear();
  JCCOD1.COID = coid;
  if (JCCODAlias.setFrom(JCCODFile::KEYCOID) != 0) return total;
  while (JCCODAlias.next() == 0 && JCCOD1.COID == coid) total = total + JCCOD1.BudgetRevisionAmt.value();
  return total;
}

// The change-order window. The constructor lays out the controls, setUp fills them once the window
// opens, and run then sends each event to the calendars, the two lists or the handler of its
// control. The form edits the shared JCCOH buffer directly, with the job expected in JCH. Detail
// lines and attachments are stored while the window is open, so opening_ records the starting
// state: complete books the order against it, and cancel passes it on to undo what was gathered.
class HeaderForm {
 public:
  HeaderForm() : form_("Change Order", Access_JCCOH) {
    form_.setProcedure("UpdateJCCOH");
    form_.help("html/JC_Change_Order.htm").calculator().spellCheck().useUserFont();
    form_.allow(ui::DeleteRecord, false);
    form_.primeFields = [] {
      // The job comes from the JCH buffer, so the caller must have the order's job loaded there
      // before an insert.
      JCCOH.JobID = JCH.JobID;
      JCCOH.OriginationDate = vlt::today();
      JCCOH.Status = "Approved";
    };
    // The form hands over its own save as a function, which complete passes on, so the booking
    // code decides when the record is written.
    form_.saveWithin([this](const std::function<bool()>& save) { return complete(save); });
    layOut();
  }

  void run();

 private:
  // True for insert and change. Under any other request, such as a view, the handlers that ask
  // this leave the order as it is.
  bool editing() const { return form_.request() == ui::InsertRecord || form_.request() == ui::ChangeRecord; }
  void layOut();
  void layOutDetails(ui::Group& group);
  void layOutAttachments(ui::Group& group);
  void setUp();
  void showApprovedLabel();
  std::uint32_t chosenPhase() const;
  void refreshTotals();
  void checkDuplicateID();
  bool complete(const std::function<bool()>& save);
  void writeAuditRows();
  bool cancel();
  void attach(bool chosen);
  void deleteHighlightedAttachment();
  void showPreview();
  void openNotes();

  // Declared first, so it is built before the lists that are attached to it and destroyed after
  // them.
  ui::FormWindow form_;
  JobsModule& module_ = jobsModule();
  Decimal totalCosts_;
  Decimal estimatedProfit_;
  // Holds the phase number as text for the drop list. The number to be saved is found through the
  // list's position instead, in chosenPhase.
  vlt::Text<10> phaseChoice_;
  // Kept in the same order as the drop list's choices, since chosenPhase indexes it by the
  // selected position. Empty when the job does not track change orders by phase.
  std::vector<PhasePick> phases_;
  // What the order was at opening: the bookkeeping's opening, and the record
  // for the audit rows.
  ChangeOrderOpening opening_;
  JCCOHRecord before_;
  // Set once a cancel has succeeded, so a second close event does not undo the order again.
  bool cancelled_ = false;

  // These pointers are null until layOut, called by the constructor, sets them; run compares them
  // with the control of each event.
  ui::Entry* changeOrderID_ = nullptr;
  ui::DropList* status_ = nullptr;
  ui::Control* phasePrompt_ = nullptr;
  ui::DropList* phaseList_ = nullptr;
  ui::DateCalendars dates_;
  ui::Control* approvedPrompt_ = nullptr;
  ui::Entry* approved_ = nullptr;
  std::unique_ptr<ui::BrowseList> details_;
  ui::Group* attachments_ = nullptr;
  ui::Image* preview_ = nullptr;
  std::unique_ptr<ui::BrowseList> images_;
  ui::Button* insertImage_ = nullptr;
  ui::Button* deleteImage_ = nullptr;
  ui::Button* notes_ = nullptr;
  ui::Button* print_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* cancel_ = nullptr;
};

void HeaderForm::layOut() {
  form_.prompt("Change Order ID");
  changeOrderID_ = &form_.entry(JCCOH.ChangeOrderID, "@s10").setUse("?JCCOH:ChangeOrderID");
  form_.prompt("Description");
  ui::Entry& description = form_.entry(JCCOH.Description, "@s60").setUse("?JCCOH:Description");
  form_.prompt("Status");
  std::vector<ui::Choice> statuses;
  for (const char* status : kStatuses) statuses.emplace_back(status);
  status_ = &form_.dropList(JCCOH.Status, statuses).setUse("?JCCOH:Status");
  phasePrompt_ = &form_.prompt("Billing Phase");
  // Has no choices yet: they depend on the job, so setUp supplies them.
  phaseList_ = &form_.dropList(phaseChoice_).setUse("?PhaseList");

  ui::Group& dates = form_.group("Dates");
  dates.prompt("Origination");
  dates_.add(dates, JCCOH.OriginationDate, "?JCCOH:OriginationDate", "?CalendarOrigination");
  dates.prompt("Submitted to A/E");
  dates_.add(dates, JCCOH.AEDate, "?JCCOH:AEDate", "?CalendarAE");
  dates.prompt("Response Needed");
  dates_.add(dates, JCCOH.ResponseNeededDate, "?JCCOH:ResponseNeededDate", "?CalendarResponseNeeded");
  dates.prompt("A/E Response");
  dates_.add(dates, JCCOH.ResponseRecvdDate, "?JCCOH:ResponseRecvdDate", "?CalendarResponse");

  ui::Group& amounts = form_.group("Contract Amount Changes");
  amounts.prompt("Requested");
  amounts.entry(JCCOH.RequestedAmt, "@n-18.2b").setUse("?JCCOH:RequestedAmt");
  approvedPrompt_ = &amounts.prompt("Approved").setUse("?ApprovedPrompt");
  approved_ = &amounts.entry(JCCOH.ApprovedAmt, "@n-18.2b").setUse("?JCCOH:ApprovedAmt");
  amounts.prompt("Total Cost");
  // Both displays are bound to members of this class, not to the record; refreshTotals brings them
  // up to date.
  amounts.display(totalCosts_, "@n-18.2").setUse("?TotalCosts");
  amounts.prompt("Estimated Profit");
  amounts.display(estimatedProfit_, "@n-18.2").setUse("?EstimatedProfit");

  layOutDetails(form_.group("Change Order Detail"));

  ui::Group& memo = form_.group("Contract is changed as follows");
  memo.textBox(JCCOH.Memo).setUse("?JCCOH:Memo");
  memo.prompt("Number of Days Delay");
  memo.entry(JCCOH.ApprovedTime, "@n3b").setUse("?JCCOH:ApprovedTime");
  memo.prompt("Payment as Follows");
  ui::Entry& payment = memo.entry(JCCOH.PaymentDescription, "@s50").setUse("?JCCOH:PaymentDescription");

  layOutAttachments(form_.group("Attachments").setUse("?Attachments"));

  notes_ = &form_.button("Notes...").setUse("?Notes");
  print_ = &form_.button("Print Change Order Form").setUse("?PrintChangeOrder");
  ok_ = &form_.button("OK").setUse("?OK");
  ok_->setDefault();
  cancel_ = &form_.button("Cancel").setUse("?Cancel");
  form_.autoEntry("UpdateJCCOH", {changeOrderID_, &description, &payment}, ok_);
  form_.textCaseMenu({{&description, "JCCOH:Description"}});
  form_.useHistory();  // the history key recalls the last saved order's value
}

void HeaderForm::layOutDetails(ui::Group& group) {
  details_ = std::make_unique<ui::BrowseList>(form_, group, Access_JCCOD);
  details_->list().setUse("?DetailList");
  // Cells count from 0. Code and budget change are bound to record fields, while cells 1 and 2 are
  // filled for each row by the function below.
  details_->column({"Cost Code", 56, "@s14"}, &JCCODRecord::CostCode)
      .column({"Description", 160, "@s100"})
      .column({"Subcontractor", 120, "@s60"})
      .column({"Budget Change", 64, "@n-18.2", 'R'}, &JCCODRecord::BudgetRevisionAmt);
  // Each line's budget line by the one finder, and that line's vendor.
  details_->setQueueRecord = [](ui::Row& row) {
    // A line without a budget line keeps a blank description and subcontractor.
    if (FetchBudgetLineOf(JCCOD.JobID.str(), JCCOD.CostCode.str()) != 0) return;
    row.cells[1].value = JCC.Description.str();
    if (JCC.VendorNo == 0) return;
    // The number goes in first, so a vendor that cannot be read still shows as, for example, "512
    // " without a name.
    std::string vendor = std::to_string(JCC.VendorNo) + " ";
    APVendor.clear();
    APV.VendorID = JCC.VendorNo;
    if (APVendor.ensureOpen() == 0 && APVendor.fetch(APVendorFile::KEYVENDORID) == 0) vendor += APV.VendorName.str();
    row.cells[2].value = vendor;
  };
  // Limits the list to the lines carrying this order's number.
  details_->addSortOrder(JCCODFile::KEYCOID).range(&JCCODRecord::COID, JCCOH.COID);
  details_->stripe(ui::colors::ButtonFace);
  details_->insertButton(group.button("&Insert").setUse("?InsertDetail").addKey(ui::keys::Insert))
      .changeButton(group.button("&Change").setUse("?ChangeDetail"))
      .deleteButton(group.button("&Delete").setUse("?DeleteDetail"));
  details_->updateProcedure(UpdateJCCOD);
}

void HeaderForm::layOutAttachments(ui::Group& group) {
  attachments_ = &group;
  group.acceptDrop(std::string(ui::kFileDrop));
  preview_ = &group.image("").setUse("?AttachmentImage").hide();
  images_ = std::make_unique<ui::BrowseList>(form_, group, Images);
  images_->list().setUse("?AttachmentList");
  images_->column({"Description", 160, "@s50"}, &ImagesRecord::Caption)
      .column({"Type", 48, "@s15"}, &ImagesRecord::ImageType);
  // Static, so the value given to the range lives on after this method returns.
  static const vlt::Text<15> kOrderImages("JCCOH");
  // Both ranges are needed: the number alone could also match an image stored under another type.
  images_->addSortOrder(ImagesFile::KEYTYPENUMERICID)
      .range(&ImagesRecord::Type, kOrderImages)
      .range(&ImagesRecord::NumericID, JCCOH.COID)
      .locator(&ImagesRecord::Caption);
  images_->stripe(ui::colors::ButtonFace);
  images_->changeButton(group.button("&Change").setUse("?ChangeAttachment"));
  images_->updateProcedure(
      [] {
        suite::REPORTFILTER() = "JCCOH";
        suite::UpdateImages();
      },
      false);
  // Attaching and deleting keep the company's stored copies in step.
  deleteImage_ = &group.button("&Delete").setUse("?DeleteAttachment");
  insertImage_ = &group.button("&Insert").setUse("?InsertAttachment");
}

void HeaderForm::setUp() {
  const int request = form_.request();
  form_.setTitle(ui::recordFormTitle(request, "a Change Order"));
  // Copied before the bookkeeping opens the order, so the audit rows compare with the record as it
  // came to the form.
  before_ = JCCOH;
  if (editing()) {
    opening_ = OpenChangeOrder(request == ui::InsertRecord);
  } else {
    // A view prints with the stored values as the old ones.
    opening_.coid = JCCOH.COID;
    opening_.changeOrderID = clip(JCCOH.ChangeOrderID.str());
    opening_.status = clip(JCCOH.Status.str());
    opening_.approved = JCCOH.ApprovedAmt.value();
    opening_.contract = JCH.CurrentContract.value();
    opening_.phase = JCCOH.PhaseID;
    // A view also switches both lists to viewing; the two attachment buttons are disabled
    // separately because the lists do not know them.
    details_->setRequest(ui::ViewRecord);
    images_->setRequest(ui::ViewRecord);
    for (ui::Control* button : {insertImage_, deleteImage_}) button->disable();
  }
  const bool tracked = JCH.ChangeOrdersInPhase == 1;
  phasePrompt_->hide(!tracked);
  phaseList_->hide(!tracked);
  if (tracked) {
    phases_ = phasePicksOf(clip(JCH.JobID.str()));
    std::vector<ui::Choice> choices;
    for (const PhasePick& pick : phases_) choices.emplace_back(pick.description, std::to_string(pick.phaseId));
    phaseList_->setChoices(std::move(choices));
    // A stored phase that is no longer among the picks falls back to "None": with phase 7 stored
    // and no 7 in the list, the choice becomes "0". A new order starts there as well.
    const bool known = request != ui::InsertRecord &&
                       std::any_of(phases_.begin(), phases_.end(),
                                   [](const PhasePick& pick) { return pick.phaseId == JCCOH.PhaseID; });
    phaseChoice_ = std::to_string(known ? JCCOH.PhaseID : 0);
  }
  print_->disable(module_.AddingJob == 1);
  showApprovedLabel();
  refreshTotals();
}

void HeaderForm::showApprovedLabel() {
  approvedPrompt_->setText(clip(JCCOH.Status.str()) == "Pending" ? "Anticipated" : "Approved");
}

std::uint32_t HeaderForm::chosenPhase() const {
  // The selection counts from 1 and is 0 when nothing is chosen, while the vector counts from 0.
  // Selection 3 reads phases_[2]; selection 1 is "None" and gives 0.
  const int chosen = phaseList_->selection();
  return chosen > 0 ? phases_[static_cast<std::size_t>(chosen - 1)].phaseId : 0;
}

// An approved amount of 12,000 against detail lines of 9,500 shows a profit of 2,500. The cost
// total goes into the record only while editing, so a view leaves the buffer unchanged.
void HeaderForm::refreshTotals() {
  totalCosts_ = detailTotalOf(JCCOH.COID);
  if (editing()) JCCOH.BudgetAmt = totalCosts_;
  estimatedProfit_ = JCCOH.ApprovedAmt.value() - totalCosts_;
}

void HeaderForm::checkDuplicateID() {
  const vlt::Text<10> id(JCCOH.ChangeOrderID.str());
  const bool taken = std::any_of(module_.ChangeOrderIDQ.begin(), module_.ChangeOrderIDQ.end(),
                                 [&](const ChangeOrderSnapshot& pair) {
                                   // The order's own entry is passed over, so keeping its ID
                                   // raises no question. The ID was put into a ten-character text
                                   // first so that both sides have the same type.
                                   return pair.COID != JCCOH.COID && pair.ChangeOrderID == id;
                                 });
  if (!taken || clip(id.str()).empty()) return;
  // Button 1 is Yes and keeps the duplicate. Any other answer blanks the ID and puts the user back
  // in its field.
  if (ui::Message("Change Order ID " + clip(id.str()) + " has already been entered for this job.  Are you sure you "
                  "want to create another change order with the same number?",
                  "Confirm Duplicate Change Order ID", ui::Icon::Warning, "&Yes|&No") == 1)
    return;
  JCCOH.ChangeOrderID = "";
  form_.select(*changeOrderID_);
}

// OK: the order booked with its save, the audit rows once both are
// committed.
bool HeaderForm::complete(const std::function<bool()>& save) {
  // A failed booking returns before the audit, so no row is written for an order that was not
  // stored.
  if (!CompleteChangeOrder(opening_, save)) return false;
  writeAuditRows();
  return true;
}

void HeaderForm::writeAuditRows() {
  AuditLog log(kAuditAreaJobSetup);
  if (!log.enabled()) return;
  // A new order gives one row. A changed one gives the texts from comparing the record at opening
  // with the one just saved.
  const std::vector<std::string> rows = form_.request() == ui::InsertRecord
                                            ? std::vector<std::string>{addedChangeOrderText(JCCOH)}
                                            : changedChangeOrderTexts(before_, JCCOH);
  for (const std::string& row : rows)
    if (log.write(row) != 0) return;  // said; the order is booked
}

// What the detail lines did while the form was open goes back to the
// order's stored status; a new order goes with all it gathered.
bool HeaderForm::cancel() {
  // A view, a saved order and one already cancelled have nothing to undo; true lets the window
  // close.
  if (cancelled_ || !editing() || form_.saved()) return true;
  // On failure the flag stays unset, so the next attempt to close tries the cancel again.
  if (!CancelChangeOrder(opening_)) return false;
  cancelled_ = true;
  return true;
}

void HeaderForm::attach(bool chosen) {
  // False when no files were chosen or taken from a drop.
  if (!chosen) return;
  const AttachResult result =
      attachQueuedFiles(AttachmentOwner{"JCCOH", JCCOH.COID, "",
                                        "Change Order " + clip(JCCOH.ChangeOrderID.str()) + " on Job " +
                                            clip(JCCOH.JobID.str())});
  if (result.attached == 0) return;
  // Loads the last attached image into the buffer and places the list on it, so the preview that
  // follows shows the new attachment.
  Images.clear();
  IMG.RecordID = result.lastRecordId;
  if (Images.fetch(ImagesFile::KEYRECORDID) == 0) images_->resetFromBuffer();
  showPreview();
}

void HeaderForm::deleteHighlightedAttachment() {
  const std::size_t row = images_->selection();
  // Rereading the highlighted row puts it in the Images buffer, which deleteAttachment depends on
  // because it is given no arguments. An empty list, no selection or an unreadable row ends here.
  if (images_->list().count() == 0 || row == 0 || Images.reget(images_->positions(row).front()) != 0) return;
  if (!deleteAttachment()) return;
  images_->reset();
  showPreview();
}

void HeaderForm::showPreview() {
  // Hidden first, so the previous picture does not stay up when no row can be shown.
  preview_->hide();
  const std::size_t row = images_->selection();
  if (images_->list().count() == 0 || row == 0 || Images.reget(images_->positions(row).front()) != 0) return;
  const PreviewPicture picture = previewPicture(IMG);
  preview_->setFile(picture.file);
  preview_->setBox(fitPreview(picture.size, kOrderPreviewArea, form_.height(), form_.height()));
  preview_->unhide();
}

void HeaderForm::openNotes() {
  suite::BrowseEntityNotes({"JCCOH", changeOrderNoteID(JCCOH.COID)}, "Notes for Change Order " +
                                                                     clip(JCCOH.ChangeOrderID.str()) + " on Job " +
                                                                     clip(JCCOH.JobID.str()));
}

// A handler that has dealt with an event ends its turn with continue, so the order of the tests
// matters: calendars and lists come before the form's own buttons.
void HeaderForm::run() {
  while (auto event = form_.accept()) {
    // Does not end the turn; the opening event still goes on to the calendars and lists.
    if (event->is(ui::EventKind::OpenWindow)) setUp();
    if (event->is(ui::EventKind::CloseWindow)) {
      // When the cancel fails, the window stays open for another try, unless the close is forced.
      if (!cancel() && !form_.closeForced()) form_.stayOpen();
      continue;
    }
    if (dates_.take(*event)) continue;
    // Inserting, changing or deleting a line can alter the cost total, so it is read again after
    // each event the list takes.
    if (details_->take(*event)) {
      refreshTotals();
      continue;
    }
    if (images_->take(*event)) {
      if (event->is(ui::EventKind::NewSelection)) showPreview();
      continue;
    }
    if (event->is(ui::EventKind::Drop) && event->control == attachments_ && event->dropId == ui::kFileDrop) {
      // A drop during a view is swallowed without attaching anything.
      if (editing()) attach(takeDroppedFiles(event->dropFiles, "this Change Order"));
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    ui::Control* control = event->control;
    // Not asked while the form accepts all its fields together, so the duplicate question belongs
    // to the entry of the ID itself.
    if (control == changeOrderID_ && !form_.acceptingAll()) {
      checkDuplicateID();
    } else if (control == status_) {
      showApprovedLabel();
    } else if (control == approved_) {
      estimatedProfit_ = JCCOH.ApprovedAmt.value() - totalCosts_;
    } else if (control == insertImage_) {
      attach(chooseAttachmentFiles());
    } else if (control == deleteImage_) {
      deleteHighlightedAttachment();
    } else if (control == notes_) {
      openNotes();
    } else if (control == print_) {
      PrintOwnerChangeOrder(opening_);
    } else if (control == ok_ && !form_.acceptingAll() && editing()) {
      if (JCH.ChangeOrdersInPhase == 1) JCCOH.PhaseID = chosenPhase();
      refreshTotals();
    }
  }
}

}  // namespace

// Opens the files the form works with before building it, so a file that fails to open ends the
// call before any window appears.
void UpdateJCCOH() {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &Access_JCCOH, &Access_JCCOD, &JCCODAlias, &JCCost, &JCPhase, &Images, &Notes})
    if (file->ensureOpen() != 0) {
      (void)ui::takeRequest();
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  HeaderForm form;
  form.run();
}

}  // namespace vltjc

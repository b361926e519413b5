/*
 * Lists and edits the piecework rates of single employees for one budget line. The line is the one
 * in the JCCost buffer: the list takes its record ID as the range, and the form copies its job and
 * record ID and shows its unit, so the caller must have it loaded. The list sends Insert, Change
 * and Delete to UpdateJCPiece, which checks the user's rights before it opens the form. Employee
 * names are looked up in PREmp as they are shown, through a shared buffer that each lookup
 * overwrites.
 */
#include "budget/piecework_rates.h"

#include <memory>

#include "frame/frame.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/pick_list.h"
#include "platform/suite/send_to.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

constexpr const char* kPieceworkDenied = "Your user access level is insufficient to make changes to Jobs.";

// Stops at the first table that will not open and tells the user, so callers only set their
// response. The procedure name serves as the message title.
bool pieceworkTablesOpen(const char* procedure) {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCPiece, &JCCost, &PREmp})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), procedure, ui::Icon::Exclamation);
      return false;
    }
  return true;
}

// The employee's full name; blank for a number no employee has.
bool pieceworkEmployee(std::uint16_t employee, std::string& name) {
  // Overwrites the PREmp buffer even when nothing is found, so a caller must take what it needs
  // from PRE beforehand.
  PREmp.clear();
  PRE.EMPLOYEEID = employee;
  // Number 0 means no employee and is not searched for.
  const bool found = employee != 0 && PREmp.fetch(PREmpFile::KEYEMPLOYEEID) == 0;
  name = found ? clip(PRE.FULLNAME.str()) : std::string();
  return found;
}

// Requests without a case of their own, such as a delete, get the general title.
std::string pieceworkFormTitle(int request) {
  switch (request) {
    case ui::InsertRecord: return "Adding an Employee Piecework Rate";
    case ui::ChangeRecord: return "Changing an Employee Piecework Rate";
    case ui::ViewRecord: return "View Record";
    default: return "Update the JCPiece File";
  }
}

class PieceworkForm {
 public:
  PieceworkForm();
  void run();

 private:
  void showName();
  bool employeeAccepted();
  void lookUp();

  ui::FormWindow form_{"Update the JCPiece File", JCPiece};
  // For display only; the name is worked out from the number and not saved with the rate.
  vlt::Text<50> name_;
  ui::Entry* employee_ = nullptr;
  ui::Button* lookup_ = nullptr;
  ui::Entry* rate_ = nullptr;
  ui::Button* ok_ = nullptr;
};

PieceworkForm::PieceworkForm() {
  form_.setProcedure("UpdateJCPiece");
  form_.help("UpdateJCPiece");
  // Ties a new rate to its budget line. The list selects by RecordID, so a rate without it would
  // not appear there.
  form_.primeFields = [] {
    JCPW.JobID = JCC.JobID.str();
    JCPW.RecordID = JCC.RecordID.str();
  };
  form_.prompt("Employee ID");
  employee_ = &form_.entry(JCPW.EmployeeID, "@n6b").setUse("?JCPW:EmployeeID");
  employee_->alert(ui::keys::F2);
  lookup_ = &form_.button("...").setUse("?LookupEmployee");
  form_.display(name_, "@s50").setUse("?EmpName");
  form_.prompt("Piecework Rate");
  rate_ = &form_.entry(JCPW.Rate, "@n10.2b").setUse("?JCPW:Rate");
  form_.prompt("per");
  // The unit belongs to the budget line and cannot be edited here.
  form_.display(JCC.UnitName, "@s8").setUse("?JCC:UnitName");
  ok_ = &form_.button("OK").setUse("?OK");
  ok_->setDefault();
  form_.button("Cancel").setUse("?Cancel");
  form_.okButton(*ok_);
  form_.useHistory({employee_, rate_});
  form_.alert(ui::keys::MouseRight);
}

// An unknown number blanks the name, so the name of an earlier employee never stays beside it.
void PieceworkForm::showName() {
  std::string name;
  (void)pieceworkEmployee(JCPW.EmployeeID, name);
  name_ = name;
}

// A number no employee has opens the employee list; without a choice the
// number is refused and keeps the focus.
bool PieceworkForm::employeeAccepted() {
  std::string name;
  const bool found = pieceworkEmployee(JCPW.EmployeeID, name);
  name_ = name;
  // No list opens while the whole form is being accepted. An empty number passes as well, so the
  // user can leave the field; OK is what insists on it.
  if (form_.acceptingAll() || JCPW.EmployeeID == 0 || found) return true;
  // The failed search has used this buffer, so it is cleared and given the typed number again
  // before the list opens.
  PREmp.clear();
  PRE.EMPLOYEEID = JCPW.EmployeeID;
  if (!vlt::suite::pickedFrom(vlt::suite::BrowsePREmp)) return false;
  // The choice comes back in the PREmp buffer and must be copied before showName(), which clears
  // that buffer for its own search.
  JCPW.EmployeeID = static_cast<std::uint16_t>(PRE.EMPLOYEEID);
  showName();
  return true;
}

// Starts from the number now in the field. Closing the list without a choice keeps that number
// and, unlike employeeAccepted(), refuses nothing.
void PieceworkForm::lookUp() {
  PREmp.clear();
  PRE.EMPLOYEEID = JCPW.EmployeeID;
  if (vlt::suite::pickedFrom(vlt::suite::BrowsePREmp)) JCPW.EmployeeID = static_cast<std::uint16_t>(PRE.EMPLOYEEID);
  showName();
}

void PieceworkForm::run() {
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      form_.setTitle(pieceworkFormTitle(form_.request()));
      if (form_.request() == ui::ChangeRecord) showName();
      // Viewing must not change the employee, so the button is off; the F2 branch below makes the
      // same test for the key.
      lookup_->disable(form_.request() == ui::ViewRecord);
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->control == employee_ && event->key == ui::keys::F2) {
      if (form_.request() != ui::ViewRecord) lookUp();
      continue;
    }
    // The cases below act on accepted controls only.
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == lookup_) {
      lookUp();
    } else if (event->control == employee_) {
      // Refusing is left to this loop; employeeAccepted() only says whether the number may stand.
      if (!employeeAccepted()) form_.refuse(employee_);
    } else if (event->control == ok_) {
      // A rate needs its employee and an amount; the form says nothing and
      // shows the field to fill.
      if (JCPW.EmployeeID == 0) {
        // Tested before the rate, so with both fields empty the user is led to the employee first.
        form_.refuse(employee_);
      } else if (JCPW.Rate == 0) {
        form_.refuse(rate_);
      }
    }
  }
}

class PieceworkList {
 public:
  PieceworkList();
  void run();

 private:
  void sendTo();

  ui::Window window_{"Piecework Rates for Individual Employees"};
  // The record ID as text, kept as a member because it is the limit of the list's range.
  vlt::Text<24> line_;
  std::string caption_;
  std::unique_ptr<ui::BrowseList> browse_;
  ui::Button* sendTo_ = nullptr;
  ui::Button* close_ = nullptr;
};

PieceworkList::PieceworkList() {
  line_ = JCC.RecordID.str();
  caption_ = pieceworkSendToCaption(JCC.JobID.str(), JCC.EntryMask.str());
  // Copied, so the rows do not depend on what the JCCost buffer holds when they are filled later.
  const std::string unit = JCC.UnitName.str();
  window_.setProcedure("BrowseJCPiece");
  window_.help("BrowseJCPiece");
  window_.prompt("Job:");
  window_.string(JCC.JobID.str()).setUse("?JCC:JobID");
  window_.prompt("Cost Code:");
  window_.string(JCC.EntryMask.str()).setUse("?JCC:EntryMask");
  browse_ = std::make_unique<ui::BrowseList>(window_, JCPiece);
  ui::BrowseList& browse = *browse_;
  browse.list().setUse("?List");
  // Name and Unit are given no field of JCPiece; setQueueRecord below fills them for each row.
  browse.column({"Emp ID", 28, "@n_6", 'R'}, &JCPieceRecord::EmployeeID)
      .column({"Name", 160, "@s40"})
      .column({"Rate", 44, "@n10.2", 'R'}, &JCPieceRecord::Rate)
      .column({"Unit", 36, "@s8"});
  browse.addSortOrder(JCPieceFile::KEYRECORDID)
      .range(&JCPieceRecord::RecordID, line_)
      .locator(&JCPieceRecord::EmployeeID, ui::Locator::Step);
  // Cells 1 and 3 are the Name and Unit columns counted from 0, so a change in the column order
  // must be made here too.
  browse.setQueueRecord = [unit](ui::Row& row) {
    std::string name;
    (void)pieceworkEmployee(JCPW.EmployeeID, name);
    // Cut to the 40 characters of the column's picture.
    row.cells[1].value = name.substr(0, 40);
    row.cells[3].value = unit;
  };
  browse.stripe(ui::colors::ButtonFace);
  ui::Button& insert = window_.button("&Insert").setUse("?Insert");
  insert.addKey(ui::keys::Insert);
  ui::Button& change = window_.button("&Change").setUse("?Change");
  ui::Button& remove = window_.button("&Delete").setUse("?Delete");
  sendTo_ = &window_.button("").setUse("?SendTo");
  sendTo_->setIcon("sendto.ico").setTip("Send List Contents To...");
  close_ = &window_.button("Close").setUse("?Close");
  browse.insertButton(insert).changeButton(change).deleteButton(remove);
  browse.updateProcedure(UpdateJCPiece);
  browse.popupItem("SendTo", [this] { sendTo(); });
}

void PieceworkList::sendTo() {
  // The popup item comes here without passing the button, so the button being disabled is not
  // enough to keep an empty list out.
  if (browse_->list().count() == 0) return;
  (void)vlt::suite::SendTo_Window(*browse_, caption_);  // a failure was explained to the user
}

void PieceworkList::run() {
  while (auto event = window_.accept()) {
    const bool taken = browse_->take(*event);
    // Set after the browse has handled the event, so deleting the last row turns the button off
    // and adding a first one turns it on.
    sendTo_->disable(browse_->list().count() == 0);
    if (taken) continue;
    if (event->accepted(*sendTo_)) {
      sendTo();
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
}

}  // namespace

// The code takes exactly 14 places: 0310L is followed by nine blanks, and a longer mask is cut.
std::string pieceworkSendToCaption(const std::string& job, const std::string& entryMask) {
  std::string mask = entryMask.substr(0, std::min<std::size_t>(entryMask.size(), 14));
  mask.resize(14, ' ');
  return "Piecework Rates for Job " + clip(job) + ", Code " + mask;
}

// Has no rights check of its own: anyone who gets here may look at the rates, and changes are
// checked in UpdateJCPiece.
void BrowseJCPiece() {
  (void)ui::takeRequest();
  if (!pieceworkTablesOpen("BrowseJCPiece")) {
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  PieceworkList list;
  list.run();
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

void UpdateJCPiece() {
  // Only looked at here, so it is still set for the form. The early exits below take it
  // themselves, so it does not linger for the next window.
  const int request = ui::GLOBALREQUEST();
  // Viewing needs no right to change jobs.
  if (request != ui::ViewRecord && !mayChangeJobs()) {
    (void)ui::takeRequest();
    ui::beep();
    ui::Message(kPieceworkDenied, "Access Denied", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  if (!pieceworkTablesOpen("UpdateJCPiece")) {
    (void)ui::takeRequest();
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  PieceworkForm form;
  form.run();
}

}  // namespace vltjc

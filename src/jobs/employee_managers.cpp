// The managers list and the employee's manager settings form.
#include <string>

#include "frame/frame.h"
#include "jobs/job_managers.h"
#include "jobs/manager_windows.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/pr.h"
#include "platform/kits/password_hash.h"
#include "platform/runtime/error.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/ui/browse.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "reportdefs/company_captions.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// Only the value 1 counts as ticked; any other byte draws the unticked icon.
const char* flagIcon(std::uint8_t flag) { return flag == 1 ? "~checkon.ico" : "~checkoff.ico"; }

// "Employee " + the number left-justified in seven places + " - " + the name.
std::string employeeCaption() {
  // A number the picture cannot format falls back to its plain digits, so the caption gets built
  // either way.
  const vlt::Result<std::string> number = vlt::format(vlt::Decimal(PRE.EMPLOYEEID), "@n_7");
  std::string text = "Employee " + vlt::left(number ? *number : std::to_string(PRE.EMPLOYEEID)) + " - " +
                     PRE.FULLNAME.str();
  // The cut matches the 40 characters of employee_. "Employee ", seven places and " - " take 19 of
  // them, which leaves 21 for the name.
  return text.substr(0, 40);
}

// The two role ticks are bound straight to PRE, while the passwords pass through the form's own
// texts and reach PRE as a hash. setUp decides which password field is open, checkCurrent opens
// the new one after a match, and applyPassword changes the hash in PRE when OK is accepted.
class ManagerSettingsForm {
 public:
  ManagerSettingsForm();
  ~ManagerSettingsForm();
  void run();

 private:
  void setUp();
  void checkCurrent();
  void applyPassword();

  ui::FormWindow form_{"Changing Job Manager Settings", PREmp};
  vlt::Text<40> employee_;
  vlt::Text<20> current_;
  vlt::Text<20> new_;
  ui::Entry* currentEntry_ = nullptr;
  ui::Entry* newEntry_ = nullptr;
  ui::Button* ok_ = nullptr;
};

ManagerSettingsForm::ManagerSettingsForm() {
  form_.setProcedure("UpdatePREmpManager").setIcon(privateLabelIcon(""));
  form_.help("UpdatePREmpManager").spellCheck().calculator().useUserFont();
  // Without this alert the right button would not reach run as an AlertKey event, and the edit
  // menu would not open.
  form_.alert(ui::keys::MouseRight);
  // The form works on an employee that already exists.
  form_.allow(ui::InsertRecord, false).allow(ui::DeleteRecord, false);
  const RoleTitles titles = roleTitles();
  ok_ = &form_.button("&OK").setUse("?OK");
  form_.button("&Cancel").setUse("?Cancel");
  form_.display(employee_, "@s50").setUse("?EmployeeString");
  form_.check(titles.projectManager, PRE.PROJECTMANAGER).setUse("?PRE:PROJECTMANAGER");
  form_.check(titles.superintendent, PRE.SUPERINTENDENT).setUse("?PRE:SUPERINTENDENT");
  form_.prompt("Current Password");
  currentEntry_ = &form_.entry(current_, "@s20").setUse("?CurrentPassword").setMasked();
  form_.prompt("New Password");
  newEntry_ = &form_.entry(new_, "@s20").setUse("?NewPassword").setMasked();
}

// The typed texts go as soon as the form does.
ManagerSettingsForm::~ManagerSettingsForm() {
  current_ = "";
  new_ = "";
}

// Runs on OpenWindow. With a hash stored, New Password starts disabled until checkCurrent finds a
// match; with none there is nothing to confirm, so Current Password is the disabled one.
void ManagerSettingsForm::setUp() {
  form_.setTitle(form_.request() == ui::ChangeRecord ? "Changing Job Manager Settings" : "Viewing a Job");
  employee_ = employeeCaption();
  current_ = "";
  new_ = "";
  const bool stored = !clip(PRE.ManagerPasswordHash.str()).empty();
  newEntry_->disable(stored);
  currentEntry_->disable(!stored);
  if (form_.request() != ui::ChangeRecord) {
    currentEntry_->setReadOnly();
    newEntry_->setReadOnly();
  }
}

// The typed text is compared with the stored hash, as the password itself is not kept. A mismatch
// returns the user to the field and leaves New Password as it was.
void ManagerSettingsForm::checkCurrent() {
  if (vlt::kits::passwordMatches(clip(PRE.ManagerPasswordHash.str()), clip(current_.str()))) {
    newEntry_->enable();
    form_.select(*newEntry_);
    return;
  }
  ui::beep();
  ui::Message("In order to change the password, you must |first correctly enter the current password.",
              "Invalid Password", ui::Icon::Exclamation);
  form_.select(*currentEntry_);
}

// Three outcomes: a new text is hashed into PRE; a blank one with the right current password
// offers removal; anything else leaves the stored hash alone.
void ManagerSettingsForm::applyPassword() {
  const std::string typed = clip(new_.str());
  if (!typed.empty()) {
    const vlt::Result<std::string> hash = vlt::kits::hashPassword(typed);
    if (!hash) {
      ui::Message(hash.error().message, "UpdatePREmpManager", ui::Icon::Exclamation);
      // When hashing fails the old hash stays in PRE and the form is kept open at the new
      // password.
      form_.refuse(newEntry_);
      return;
    }
    PRE.ManagerPasswordHash = *hash;
    return;
  }
  const std::string stored = clip(PRE.ManagerPasswordHash.str());
  // This lets a user change just the role ticks: with both password fields blank, OK passes here
  // without a question.
  if (stored.empty() || !vlt::kits::passwordMatches(stored, clip(current_.str()))) return;
  // Message answers with the button's place in the list, so 2 is Yes; any other answer keeps the
  // password.
  if (ui::Message("Are you sure you want to remove |the password all together?", "Confirm Password Removal",
                  ui::Icon::Question, "&No|&Yes") == 2)
    PRE.ManagerPasswordHash = "";
}

void ManagerSettingsForm::run() {
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) setUp();
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);  // Copy, Cut and Paste in the field
      continue;
    }
    // The check is skipped while the form accepts all its fields at once, so a current password
    // left blank brings up no message on OK.
    if (event->accepted(*currentEntry_) && !form_.acceptingAll() && form_.request() == ui::ChangeRecord)
      checkCurrent();
    if (event->accepted(*ok_) && form_.request() == ui::ChangeRecord) applyPassword();
  }
}

}  // namespace

// PRE must already hold the employee to edit, and GLOBALREQUEST the task. If the file cannot be
// opened, the request is taken off so that it does not wait for the next window, and the caller
// sees a cancelled response.
void UpdatePREmpManager() {
  if (PREmp.ensureOpen() != 0) {
    (void)ui::takeRequest();
    ui::Message(vlt::errorText() + " Opening PREmp", "UpdatePREmpManager", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // The right is the form's own: it may be opened from anywhere.
  if (ui::GLOBALREQUEST() == ui::ChangeRecord && !mayChangeEmployees()) ui::GLOBALREQUEST() = ui::ViewRecord;
  ManagerSettingsForm form;
  form.run();
}

void BrowsePREmpManager() {
  // Taken before the file is opened, so the request is used up on the failure path too.
  int request = ui::takeRequest();
  if (PREmp.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening PREmp", "BrowsePREmpManager", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // Without the right the list still opens, but Change is disabled below.
  if (!mayChangeEmployees()) request = ui::ViewRecord;
  const RoleTitles titles = roleTitles();
  ui::Window window("Project Managers and Superintendents");
  window.setProcedure("BrowsePREmpManager");
  window.setIcon("jc.ico");
  window.help("BrowsePREmpManager").spellCheck().calculator().useUserFont();
  ui::BrowseList browse(window, PREmp);
  browse.list().setUse("?Browse:1");
  browse.column({"Employee Name", 80, "@s50"}, &PREmpRecord::FULLNAME, vlt::data::sort::NoCase)
      .column({"ID", 29, "@n_8", 'R'}, &PREmpRecord::EMPLOYEEID)
      .column(ui::Column::icon(titles.projectManager, 40))
      .column(ui::Column::icon(titles.superintendent, 40));
  // The name as shown runs first name first; it sorts by last, first and middle name.
  browse.sortHeaderBy(1, vlt::data::sort::NoCase, &PREmpRecord::LastName, &PREmpRecord::FirstName,
                      &PREmpRecord::Middle);
  browse.addSortOrder(PREmpFile::KEYEMPLOYEENAME)
      .filter([] { return PRE.STATUS == 1; })
      .locator(&PREmpRecord::LastName, ui::Locator::Step);
  // The two icon columns have no field behind them and are filled here for each row. Cells count
  // from 0, so 2 and 3 are the third and fourth columns; moving a column means changing these
  // numbers too.
  browse.setQueueRecord = [](ui::Row& row) {
    row.cells[2].icon = flagIcon(PRE.PROJECTMANAGER);
    row.cells[3].icon = flagIcon(PRE.SUPERINTENDENT);
  };
  browse.stripe(ui::colors::ButtonFace);
  ui::Button& change = window.button("&Change").setUse("?Change");
  ui::Button& close = window.button("&Close").setUse("?Close");
  ui::Button& help = window.button("&Help").setUse("?Help");
  change.disable(request == ui::ViewRecord);
  while (auto event = window.accept()) {
    if (browse.take(*event)) continue;
    // An empty list has selection 0 and opens nothing.
    if (event->accepted(change) && request != ui::ViewRecord && browse.list().selection() != 0) {
      ui::GLOBALREQUEST() = ui::ChangeRecord;
      UpdatePREmpManager();
      // The form leaves the edited employee in PRE, from which the list is brought up to date.
      browse.resetFromBuffer();
    }
    if (event->accepted(close)) window.close();
    if (event->accepted(help)) window.pressKey(ui::keys::F1);
  }
  // Refilled after the window closes, as the ticks changed in it can alter who is a manager.
  fillManagerQueues(ManagerOrder::ByName);
  // The window has no way to pick an employee, so a caller that asked for a selection is told it
  // was cancelled.
  ui::GLOBALRESPONSE() = request == ui::SelectRecord ? ui::RequestCancelled : ui::RequestCompleted;
}

}  // namespace vltjc

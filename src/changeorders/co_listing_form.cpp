// UpdateChangeOrderListLimits: the form of one change-order listing
// definition (see co_listing_windows.h).
#include <initializer_list>
#include <string>
#include <vector>

#include "changeorders/co_listing_definition.h"
#include "changeorders/co_listing_report.h"
#include "changeorders/co_listing_windows.h"
#include "frame/frame.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_form.h"
#include "reportdefs/definition_lookups.h"
#include "reportdefs/definition_window.h"
#include "reportdefs/limit_list_editor.h"
#include "reportdefs/manager_choices.h"
#include "reportdefs/saved_definition_actions.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// A radio's value for a letter held in a byte: the letter's character code.
std::string listingLetterValue(char letter) { return std::to_string(static_cast<int>(letter)); }

// Edits the definition in the shared JCL record. The constructor binds the controls to its fields,
// so the methods read the user's choices from the record and not from the controls. opened()
// completes the record and sets up lists and access; run() then handles events until accept()
// returns nothing. Pointers are kept for controls that other methods fill, hide, disable or match
// against an event.
class ListingForm {
 public:
  ListingForm();
  void run();

 private:
  void opened();
  void fillManagers();
  void showChoices();
  void applyAccess();
  void pickDate(std::int32_t& day);
  void loadDefaults();
  bool okPressed();
  std::string user() const { return vlt::clip(vlt::suite::USERID().str()); }

  ui::FormWindow form_;
  // Set by opened() once the record has an owner; applyAccess(), okPressed() and Save/Print depend
  // on it.
  DefinitionAccess access_;
  // Kept after the drop lists are filled, because chooseManager() is given the same choices again
  // when a name is picked.
  ManagerChoices managers_;
  ui::Group* options_ = nullptr;
  ui::OptionGroup* jobs_ = nullptr;
  ui::Entry* jobFrom_ = nullptr;
  ui::Entry* jobTo_ = nullptr;
  ui::Button* jobFromLookup_ = nullptr;
  ui::Button* jobToLookup_ = nullptr;
  ui::Button* jobList_ = nullptr;
  ui::Button* jobUserDefined_ = nullptr;
  ui::OptionGroup* customers_ = nullptr;
  ui::Entry* customerFrom_ = nullptr;
  ui::Entry* customerTo_ = nullptr;
  ui::Button* customerFromLookup_ = nullptr;
  ui::Button* customerToLookup_ = nullptr;
  ui::Button* customerList_ = nullptr;
  ui::Button* customerUserDefined_ = nullptr;
  ui::Check* selectDates_ = nullptr;
  ui::Entry* dateFrom_ = nullptr;
  ui::Entry* dateTo_ = nullptr;
  ui::Button* dateFromLookup_ = nullptr;
  ui::Button* dateToLookup_ = nullptr;
  ui::DropList* manager_ = nullptr;
  ui::DropList* superintendent_ = nullptr;
  ui::Entry* title_ = nullptr;
  ui::DropList* owner_ = nullptr;
  ui::Check* lock_ = nullptr;
  DefinitionButtons buttons_;
};

ListingForm::ListingForm() : form_("Change Order Listing", JCLimits) {
  // The prime callback applies the same defaults as Load Defaults and asks for the user when it is
  // called, not when the window is built. It captures this, so it must not be called after the
  // form is gone.
  setUpDefinitionWindow(form_, {.procedure = "UpdateChangeOrderListLimits",
                                .help = "html/JC_Change_Order_Listing.htm#insert_or_change_a_change_order_listing",
                                .caption = "Change Order Listing",
                                .prime = [this] { setChangeOrderListingDefaults(JCL, user()); }});

  options_ = &form_.group("").setUse("?OptionsGroup");
  ui::Group& jobs = options_->group("Jobs");
  // The values of these radios must agree with kSelectRange and kSelectList, which showChoices()
  // and the listing's description compare the field with. The customer radios below follow the
  // same rule.
  jobs_ = &jobs.option("", JCL.SELECTEDJOBS).setUse("?JCL:SELECTEDJOBS");
  jobs_->radio("All", "0");
  jobs_->radio("Range", "1");
  jobs_->radio("List", "2");
  jobs.prompt("From");
  jobFrom_ = &jobs.entry(JCL.JobFrom, "@s10").setUse("?JCL:JobFrom");
  // The F2 alert is what lets run() answer the key by pressing the lookup button beside the field.
  // A new lookup field needs both this alert and its own line in run().
  jobFrom_->alert(ui::keys::F2);
  jobFromLookup_ = &jobs.button("...").setUse("?LookupJobFrom");
  jobs.prompt("To");
  jobTo_ = &jobs.entry(JCL.JobTo, "@s10").setUse("?JCL:JobTo");
  jobTo_->alert(ui::keys::F2);
  jobToLookup_ = &jobs.button("...").setUse("?LookupJobTo");
  jobList_ = &jobs.button("Edit Job List").setUse("?EditJobList");
  jobs.check("Include Inactive Jobs", JCL.PRINTAMOUNTS).setUse("?JCL:PRINTAMOUNTS");
  jobs.check("Include Closed Jobs", JCL.PRINTNOTES).setUse("?JCL:PRINTNOTES");
  jobUserDefined_ = &jobs.button("User Defined").setUse("?JobUserDefined");

  ui::Group& customers = options_->group("Customers");
  customers_ = &customers.option("", JCL.SELECTEDREF).setUse("?JCL:SELECTEDREF");
  customers_->radio("All", "0");
  customers_->radio("Range", "1");
  customers_->radio("List", "2");
  customers.prompt("From");
  customerFrom_ = &customers.entry(JCL.REFFROM, "@n_8b").setUse("?JCL:REFFROM");
  customerFrom_->alert(ui::keys::F2);
  customerFromLookup_ = &customers.button("...").setUse("?LookupCustomerFrom");
  customers.prompt("To");
  customerTo_ = &customers.entry(JCL.REFTO, "@n_8b").setUse("?JCL:REFTO");
  customerTo_->alert(ui::keys::F2);
  customerToLookup_ = &customers.button("...").setUse("?LookupCustomerTo");
  customerList_ = &customers.button("Edit Customer List").setUse("?EditCustomerList");
  customerUserDefined_ = &customers.button("User Defined").setUse("?CustomerUserDefined");

  ui::Group& dates = options_->group("Origination Dates");
  selectDates_ = &dates.check("Select Dates", JCL.SELECTEDDATES).setUse("?JCL:SELECTEDDATES");
  dates.prompt("From");
  dateFrom_ = &dates.entry(JCL.DATEFROM, "@d1b").setUse("?JCL:DATEFROM");
  dateFrom_->alert(ui::keys::F2);
  dateFromLookup_ = &dates.button("...").setUse("?LookupDateFrom");
  dates.prompt("To");
  dateTo_ = &dates.entry(JCL.DATETO, "@d1b").setUse("?JCL:DATETO");
  dateTo_->alert(ui::keys::F2);
  dateToLookup_ = &dates.button("...").setUse("?LookupDateTo");

  const RoleTitles titles = roleTitles();
  ui::Group& managers = options_->group("Manager");
  managers.prompt(titles.projectManager);
  manager_ = &managers.dropList(JCL.ManagerName).setUse("?JCL:ManagerName");
  managers.prompt(titles.superintendent);
  superintendent_ = &managers.dropList(JCL.SuperintendentName).setUse("?JCL:SuperintendentName");

  ui::OptionGroup& order = options_->option("Sort Order", JCL.PRINTORDER).setUse("?JCL:PRINTORDER");
  // PRINTORDER holds a character code in a byte, so the radio's value is that code written as a
  // number: 'C' gives "67". Orientation below works the same way.
  order.radio("Change Order ID", listingLetterValue('C'));
  order.radio("Origination Date", listingLetterValue('O'));
  order.radio("Description", listingLetterValue('D'));
  order.radio("Status", listingLetterValue('S'));

  ui::Group& status = options_->group("Status");
  // These four fields are the ones internalStatus(), approvedStatus(), pendingStatus() and
  // rejectedStatus() return. Binding a box to another field here without changing its accessor
  // would part the form from the defaults and the description.
  status.check("Internal", JCL.TYPEL).setUse("?JCL:TYPEL");
  status.check("Approved", JCL.TYPEM).setUse("?JCL:TYPEM");
  status.check("Pending", JCL.TYPES).setUse("?JCL:TYPES");
  status.check("Rejected", JCL.TYPEE).setUse("?JCL:TYPEE");

  // The radios carry no value: the first character of the chosen caption.
  ui::OptionGroup& format = options_->option("Report Format", JCL.DETAILSUMMARY).setUse("?JCL:DETAILSUMMARY");
  // The value is the letter itself and not its code, since DETAILSUMMARY is text that
  // detailFormat() compares with "D".
  format.radio("Detail", "D");
  format.radio("Summary", "S");
  options_->check("New Page for Each New Job", JCL.PAGINATEJOBS).setUse("?JCL:PAGINATEJOBS");
  options_->check("Include Change Order Description", JCL.APJOURNAL).setUse("?JCL:APJOURNAL");
  options_->check("Include Change Order Notes", JCL.SJOURNAL).setUse("?JCL:SJOURNAL");
  options_->check("Include Cost Detail Description", JCL.CRJOURNAL).setUse("?JCL:CRJOURNAL");
  options_->check("Sort && Subtotal by Billing Phase", JCL.SUPPRESSJOBNAME).setUse("?JCL:SUPPRESSJOBNAME");
  ui::OptionGroup& orientation = options_->option("Orientation", JCL.ORIENTATION).setUse("?JCL:ORIENTATION");
  orientation.radio("Portrait", listingLetterValue('P'));
  orientation.radio("Landscape", listingLetterValue('L'));
  options_->prompt("Report Title");
  title_ = &options_->entry(JCL.ReportTitle, "@s40").setUse("?JCL:ReportTitle");

  form_.prompt("User");
  owner_ = &form_.dropList(JCL.USERID).setUse("?JCL:USERID");
  lock_ = &form_.check("Lock", JCL.LOCKED).setUse("?JCL:LOCKED");
  buttons_ = addDefinitionButtons(form_);
  form_.autoEntry("UpdateChangeOrderListLimits", {jobFrom_, jobTo_, title_}, buttons_.ok);
  form_.textCaseMenu({{title_, "ReportTitle"}});
  form_.useHistory();
  form_.alert(ui::keys::MouseRight);
}

// Prepares the record before anything depends on it. Blank choices are completed and an empty
// owner becomes the current user first, so that ownersAndAccess() works on a record with an owner.
// applyAccess() needs the access found there, and showChoices() comes last, when the selections
// are settled.
void ListingForm::opened() {
  form_.setTitle(definitionFormTitle(form_.request(), "a Change Order Listing", JCL));
  completeChangeOrderListing(JCL);
  if (JCL.USERID.empty()) JCL.USERID = user();
  fillManagers();
  access_ = ownersAndAccess(*owner_, JCL, "Change Order Listing", user());
  applyAccess();
  showChoices();
}

void ListingForm::fillManagers() {
  managers_ = managerChoices();
  manager_->setChoices(managerDropChoices(managers_.managers));
  superintendent_->setChoices(managerDropChoices(managers_.superintendents));
}

void ListingForm::applyAccess() {
  // The title stands in the options' group.
  applyDefinitionAccess(access_, form_.request() == ui::ViewRecord, {nullptr, owner_, lock_},
                        {options_, buttons_.loadDefaults});
}

// Matches the controls to the three selections in JCL, so it has to run again after each change to
// them: on opening, after Load Defaults and when one of the three controls is accepted. With All
// chosen, the job range fields are visible but disabled; Range enables them; List hides them and
// shows the job list button instead.
void ListingForm::showChoices() {
  const bool jobRange = JCL.SELECTEDJOBS == kSelectRange, jobList = JCL.SELECTEDJOBS == kSelectList;
  for (ui::Control* control : std::initializer_list<ui::Control*>{jobFrom_, jobTo_, jobFromLookup_, jobToLookup_}) {
    control->hide(jobList);
    control->disable(!jobRange);
  }
  jobList_->hide(!jobList);
  // Customer controls are only enabled or disabled here, never hidden: the range fields work with
  // Range, the list button with List, and with All neither does.
  const bool customerRange = JCL.SELECTEDREF == kSelectRange;
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{customerFrom_, customerTo_, customerFromLookup_, customerToLookup_})
    control->disable(!customerRange);
  customerList_->disable(JCL.SELECTEDREF != kSelectList);
  for (ui::Control* control : std::initializer_list<ui::Control*>{dateFrom_, dateTo_, dateFromLookup_, dateToLookup_})
    control->disable(JCL.SELECTEDDATES == 0);
}

// When no date is chosen, day keeps its value, so a caller can write it back either way.
void ListingForm::pickDate(std::int32_t& day) {
  if (const std::optional<std::int32_t> chosen = ui::selectDate(day)) day = *chosen;
}

// A false result from the helper leaves the controls as they are. After a reset, showChoices() is
// needed because the job, customer and date selections may have changed with the record.
void ListingForm::loadDefaults() {
  if (!loadDefinitionDefaults(JCL, [this](JCLimitsRecord& d) { setChangeOrderListingDefaults(d, user()); })) return;
  showChoices();
}

// False: OK saves nothing (the definition is another user's, locked).
bool ListingForm::okPressed() {
  // Returning before MODIFYDATE is set keeps the date of a definition that this user may not save.
  if (access_.lockedByOther) return false;
  JCL.MODIFYDATE = vlt::today();
  return true;
}

// Takes each event through a fixed order of tests, each ending in continue once it has dealt with
// the event. Window events come first, then F2 and entry into a field, then Help, Save/Print and
// OK, which are reached in a view as well. The last part changes the definition and is reached
// only when editing.
void ListingForm::run() {
  const bool editing = form_.request() != ui::ViewRecord;
  while (auto event = form_.accept()) {
    if (takeDefinitionWindowEvent(form_, *event, [this] { opened(); })) continue;
    // Posting Accepted to the lookup button sends the key down the same branch as a mouse click,
    // so the lookup itself is written once, further down.
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::F2 && editing) {
      // F2 in a lookup field presses its button.
      if (event->control == jobFrom_) form_.post(ui::EventKind::Accepted, jobFromLookup_);
      if (event->control == jobTo_) form_.post(ui::EventKind::Accepted, jobToLookup_);
      if (event->control == customerFrom_) form_.post(ui::EventKind::Accepted, customerFromLookup_);
      if (event->control == customerTo_) form_.post(ui::EventKind::Accepted, customerToLookup_);
      if (event->control == dateFrom_) form_.post(ui::EventKind::Accepted, dateFromLookup_);
      if (event->control == dateTo_) form_.post(ui::EventKind::Accepted, dateToLookup_);
      continue;
    }
    // Entering an empty To field copies From into it, so a range of one needs typing once: From
    // 1050 with To empty becomes 1050 to 1050. A To that already has a value is left alone.
    // Customers and dates treat 0 as empty.
    if (event->is(ui::EventKind::Selected) && editing) {
      if (event->control == jobTo_ && JCL.JobTo.empty()) JCL.JobTo = JCL.JobFrom;
      if (event->control == customerTo_ && JCL.REFTO == 0) JCL.REFTO = JCL.REFFROM;
      if (event->control == dateTo_ && JCL.DATETO == 0) JCL.DATETO = JCL.DATEFROM;
      continue;
    }
    if (event->accepted(*buttons_.help)) {
      form_.pressKey(ui::keys::F1);
      continue;
    }
    if (event->accepted(*buttons_.savePrint)) {
      // The first argument is true only if the user may change the options and the window is not a
      // view.
      saveAndPrint(access_.mayChangeOptions() && editing, PrintChangeOrderListing);
      continue;
    }
    // The branches below identify a control but not the kind of event, so anything other than
    // Accepted has to be dropped here.
    if (!event->is(ui::EventKind::Accepted)) continue;
    // OK is tested before the editing check, so that it also gets an answer in a view.
    if (takeDefinitionOk(form_, *event, *buttons_.ok, [this] { return okPressed(); })) continue;
    if (!editing) continue;
    // While the form accepts all its fields in one go, the job and customer checks and the copying
    // of From into To are skipped; they belong to a field the user has just accepted alone.
    const bool passing = form_.acceptingAll();
    if (event->control == jobs_ || event->control == customers_ || event->control == selectDates_) {
      showChoices();
    } else if (event->control == jobFrom_ && !passing) {
      // A job that is not accepted puts the cursor back in its field and To stays untouched; only
      // an accepted one is copied into an empty To. The customer fields below behave alike.
      if (!jobAccepted(JCL.JobFrom)) form_.select(*jobFrom_);
      else if (JCL.JobTo.empty()) JCL.JobTo = JCL.JobFrom;
    } else if (event->control == jobTo_ && !passing) {
      if (!jobAccepted(JCL.JobTo)) form_.select(*jobTo_);
    } else if (event->control == jobFromLookup_ || event->control == jobToLookup_) {
      (void)lookUpJob(event->control == jobFromLookup_ ? JCL.JobFrom : JCL.JobTo);
    } else if (event->control == customerFrom_ && !passing) {
      if (!customerAccepted(JCL.REFFROM)) form_.select(*customerFrom_);
      else if (JCL.REFTO == 0) JCL.REFTO = JCL.REFFROM;
    } else if (event->control == customerTo_ && !passing) {
      if (!customerAccepted(JCL.REFTO)) form_.select(*customerTo_);
    } else if (event->control == customerFromLookup_ || event->control == customerToLookup_) {
      (void)lookUpCustomer(event->control == customerFromLookup_ ? JCL.REFFROM : JCL.REFTO);
    } else if (event->control == dateFrom_ && !passing) {
      // A typed date has no check of its own; it just fills an empty To.
      if (JCL.DATETO == 0) JCL.DATETO = JCL.DATEFROM;
    } else if (event->control == dateFromLookup_) {
      // pickDate() works on a local copy, and with no date chosen the old value is written back.
      // To is not filled here but on the user's entry into it, in the Selected branch.
      std::int32_t day = JCL.DATEFROM;
      pickDate(day);
      JCL.DATEFROM = day;
    } else if (event->control == dateToLookup_) {
      std::int32_t day = JCL.DATETO;
      pickDate(day);
      JCL.DATETO = day;
    } else if (event->control == manager_) {
      chooseManager(*manager_, managers_.managers, JCL.ManagerName, JCL.ManagerID);
    } else if (event->control == superintendent_) {
      chooseManager(*superintendent_, managers_.superintendents, JCL.SuperintendentName, JCL.SuperintendentID);
    } else if (event->control == jobList_) {
      // The list is found by the definition's LimitID together with a list type, which is what
      // keeps the jobs, the customers and the two sets of user-defined criteria of one definition
      // apart.
      UPDATELIMLIST(JCL.LimitID, list_type::Jobs);
    } else if (event->control == customerList_) {
      UPDATELIMLIST(JCL.LimitID, list_type::Customers);
    } else if (event->control == jobUserDefined_) {
      BROWSELIMLISTUD(JCL.LimitID, list_type::JobUserDefined);
    } else if (event->control == customerUserDefined_) {
      BROWSELIMLISTUD(JCL.LimitID, list_type::CustomerUserDefined);
    } else if (event->control == buttons_.loadDefaults) {
      loadDefaults();
    }
  }
}

}  // namespace

// Opens the tables the form works with, then builds and runs it. The tables come first because the
// form must not start on a partly opened set: the first failure ends the call before any window
// exists.
void UpdateChangeOrderListLimits() {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCLimits, &LIMLIST, &MemLimit, &USERFILE, &PREmp, &JCHeader, &ARCust, &Systems})
    if (file->ensureOpen() != 0) {
      (void)ui::takeRequest();
      // The message names the table that failed, with the error text in front of it.
      ui::Message(vlt::errorText() + " Opening " + file->name(), "UpdateChangeOrderListLimits",
                  ui::Icon::Exclamation);
      // The caller reads its answer from this global, so a form that could not open counts as a
      // cancelled one.
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  ListingForm form;
  form.run();
}

}  // namespace vltjc

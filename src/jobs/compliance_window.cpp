/*
 * Shows and runs the compliance screen over the record buffers shared with the rest of the
 * program, so an edited field changes JCH directly. ComplianceWindow opens the tables, builds a
 * ComplianceScreen and runs its event loop. The constructor lays out the groups and records each
 * control in lists that later drive read-only mode, auto entry and the text-case menu. In the loop
 * the exceptions list sees an event first; what it does not take is matched to a button or field.
 * The submitter lists and OK work together through SubmitterListTook in the jobs module, which
 * decides whether OK moves the focus or closes.
 */
#include "jobs/compliance_window.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/frame.h"
#include "jobs/job_drop_lists.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/misc_forms.h"
#include "platform/suite/outside_windows.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/auto_entry.h"
#include "platform/ui/browse.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// Serves as procedure name and as title of the error messages, and is also the key under which
// typed exception texts are remembered. A changed value would no longer find texts stored under
// the old one.
constexpr const char* kComplianceProcedure = "ComplianceWindow";
// The names select the values in dropListValues and are handed to UpdateDropList through
// REPORTFILTER, so reading and adding must use the same spelling.
constexpr const char* kSubmitterNames = "JCH Submitter Name";
constexpr const char* kSubmitterTitles = "JCH Submitter Title";
// The drop-list flag: which submitter list took a value last.
constexpr std::uint8_t kNameListTook = 1;
// Zero is the third state: no submitter list has taken a value since OK last cleared the flag.
constexpr std::uint8_t kTitleListTook = 2;

// A name and address as one of the suite's tables holds it.
struct PickedAddress {
  std::string name, address1, address2, city, state, zip;
};

// Works for the customer, vendor and employee records because their address fields share the same
// names. The name is passed in separately, since each record keeps it in a different field
// (CustomerName, VendorName, FULLNAME).
template <class Record>
PickedAddress addressOf(const Record& record, const std::string& name) {
  return {name, record.Address.str(), record.Address2.str(), record.City.str(), record.State.str(), record.Zip.str()};
}

// The record chosen in a pick list, read again by its key; nothing when the
// list was left without a choice or the record is gone meanwhile.
template <class Table>
bool pickedAgain(vlt::data::File<Table>& file, vlt::data::KeyRef<Table> key, void (*pickList)()) {
  // The buffer is emptied before the list opens, so the fetch below cannot run on a key left from
  // earlier work. The fetch reads by the key value that is in the buffer once the list reports a
  // choice.
  file.clear();
  if (!suite::pickedFrom(pickList)) return false;
  if (file.fetch(key) == 0) return true;
  ui::Message(vlt::errorText() + " Getting " + file.name(), kComplianceProcedure, ui::Icon::Exclamation);
  return false;
}

// The address the person chooses for a group: the job's customer, or a
// customer, vendor or employee from its list; nothing when none is chosen.
std::optional<PickedAddress> chooseAddress() {
  // The answer is the button's position counted from 1: Yes gives 1, Other gives 2, Cancel gives
  // 3. Anything but 1 or 2 ends with no address.
  const int source =
      ui::Message("Do you want to use the address of the customer|assigned to this job, or another address?",
                  "Use Customer Address?", ui::Icon::Question, "&Yes|&Other|&Cancel");
  if (source == 1) {
    ARCust.clear();
    // The key is set after the clear and before the fetch, since the fetch looks up what the
    // buffer holds. A blank or unknown customer ID ends in the message below and leaves the
    // caller's fields untouched.
    ARC.CustomerID = JCH.CustomerID;
    if (ARCust.fetch(ARCustFile::KEYCUSTOMERID) != 0) {
      ui::Message("No valid customer has been assigned to this job.", "No Customer Found", ui::Icon::Information);
      return std::nullopt;
    }
    return addressOf(ARC, ARC.CustomerName.str());
  }
  if (source != 2) return std::nullopt;
  // Again the button position decides: 1 customer, 2 vendor, 3 employee. Cancel is 4 and falls to
  // the default. Each branch reads its address from the buffer that pickedAgain has just filled.
  switch (ui::Message("Do you want to select from the Customer,|Vendor, or Employee list?", "Select List Type",
                      ui::Icon::Question, "&Customer|&Vendor|&Employee|Cancel")) {
    case 1:
      if (!pickedAgain(ARCust, ARCustFile::KEYCUSTOMERID, suite::BrowseARCust)) return std::nullopt;
      return addressOf(ARC, ARC.CustomerName.str());
    case 2:
      if (!pickedAgain(APVendor, APVendorFile::KEYVENDORID, suite::BrowseAPVendor)) return std::nullopt;
      return addressOf(APV, APV.VendorName.str());
    case 3:
      if (!pickedAgain(PREmp, PREmpFile::KEYEMPLOYEEID, suite::BrowsePREmp)) return std::nullopt;
      return addressOf(PRE, PRE.FULLNAME.str());
    default:
      return std::nullopt;
  }
}

// The tables the window reads and writes; false (having said which) when one
// cannot be opened.
bool openComplianceTables() {
  // Stops at the first table that fails, so one message at most appears. JCHeader is not among
  // them: the screen works on the JCH buffer as the caller left it. DropList is needed for the
  // submitter lists, and the three address tables for the fill buttons.
  for (vlt::data::FileBase* file :
       std::initializer_list<vlt::data::FileBase*>{&APVendor, &DropList, &PREmp, &ARCust, &JCEXCEPT})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), kComplianceProcedure, ui::Icon::Exclamation);
      return false;
    }
  return true;
}

// Holds the window, its controls and the editing state for one showing. The control pointers refer
// to controls made by window_ and are not deleted here. exceptions_ is declared after window_, so
// it is destroyed first, while the window it was built on still exists.
class ComplianceScreen {
 public:
  explicit ComplianceScreen(int request);
  void run();

 private:
  void layOutGeneral();
  void layOutContractor();
  void layOutAuthority();
  void layOutExceptions();
  ui::Entry& text(ui::ControlHost& host, const char* use, auto& field);
  ui::DropList& submitterList(ui::ControlHost& host, const char* use, auto& field);

  void offerSubmitterValues();
  void takeSubmitterValue(ui::DropList& list);
  void showContractorGroup();
  void foldRemarks(bool expanded);
  void fillGeneral();
  void fillAuthority();
  void printEnvelope(const char* tag);
  void takeOK();
  void rememberExceptionCells(const ui::Event& event);

  bool viewing() const { return request_ == ui::ViewRecord; }

  int request_;
  ui::Window window_{"Statement of Compliance Information"};
  std::vector<ui::Control*> fields_;      // made read-only in view mode
  std::vector<ui::Control*> autoEntries_;
  // Pairs a control with the name its case is remembered under. The remarks box and the remarks
  // line share one name, so they share one setting.
  std::vector<ui::CaseField> caseFields_;
  ui::DropList* names_ = nullptr;
  ui::DropList* titles_ = nullptr;
  ui::Entry* remarksLine_ = nullptr;
  ui::Control* remarksBox_ = nullptr;
  ui::Button* expand_ = nullptr;
  ui::OptionGroup* contractorType_ = nullptr;
  ui::Group* contractor_ = nullptr;
  ui::Button* fillGeneral_ = nullptr;
  ui::Button* fillAuthority_ = nullptr;
  ui::Button* envelopeGeneral_ = nullptr;
  ui::Button* envelopeAuthority_ = nullptr;
  std::unique_ptr<ui::BrowseList> exceptions_;
  // The order matters: the first cell receives the Enter that takeOK posts, and the last is the
  // one where Tab saves the row.
  std::vector<ui::Entry*> exceptionCells_;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
  bool closeAfterRow_ = false;  // OK came while a row was edited: close once it is saved
};

// The layouts must come first: they fill fields_, autoEntries_ and caseFields_ and set the button
// pointers used further down. The order of the layout calls is also the order in which the
// controls are created.
ComplianceScreen::ComplianceScreen(int request) : request_(request) {
  window_.setProcedure(kComplianceProcedure).setIcon("Jc.ico");
  layOutGeneral();
  layOutContractor();
  layOutAuthority();
  layOutExceptions();
  ui::Group& fringes = window_.group("Fringe Benefits");
  fields_.push_back(
      &fringes.check("Fringe Benefits Paid to Approved Plan", JCH.FBPaidToPlan).setUse("?JCH:FBPaidToPlan"));
  fields_.push_back(
      &fringes.check("Fringe Benefits Paid to Employee in Cash", JCH.FBPaidInCash).setUse("?JCH:FBPaidInCash"));
  ok_ = &window_.button("&OK").setUse("?OK").setDefault();
  help_ = &window_.button("Help").setUse("?Help");

  window_.help("html/JC_Statement_of_Compliance.htm").spellCheck().calculator().useUserFont();
  window_.textCaseMenu(caseFields_);
  window_.autoEntry(kComplianceProcedure, autoEntries_, ok_);
  // Read-only mode reaches the controls collected in fields_, and the two fill buttons are
  // switched off separately because they would write to JCH. The envelope, remarks and help
  // buttons are not in the list and keep working while viewing.
  if (viewing()) {
    for (ui::Control* field : fields_) field->setReadOnly();
    fillGeneral_->disable();
    fillAuthority_->disable();
  }
  // Both calls bring the controls in line with the data before the window is first shown: the
  // contractor group follows the stored contractor type, and one of the two remarks controls is
  // hidden.
  showContractorGroup();
  foldRemarks(false);
}

// The picture is taken from the field's own declared width, so a field 30 characters wide gets
// "@s30" and the entry cannot drift from the record. The reference has to be stripped from the
// type before its width can be read. The control also joins the read-only and auto-entry lists.
ui::Entry& ComplianceScreen::text(ui::ControlHost& host, const char* use, auto& field) {
  const std::string picture = "@s" + std::to_string(std::remove_cvref_t<decltype(field)>::width);
  ui::Entry& entry = host.entry(field, picture).setUse(use);
  fields_.push_back(&entry);
  autoEntries_.push_back(&entry);
  return entry;
}

// The list starts without choices; offerSubmitterValues fills it when the window opens. As a combo
// it also accepts typed text, which takeSubmitterValue then handles.
ui::DropList& ComplianceScreen::submitterList(ui::ControlHost& host, const char* use, auto& field) {
  ui::DropList& list =
      host.dropCombo(field, {}, "@s" + std::to_string(std::remove_cvref_t<decltype(field)>::width));
  list.setUse(use);
  fields_.push_back(&list);
  autoEntries_.push_back(&list);
  return list;
}

void ComplianceScreen::layOutGeneral() {
  ui::Group& general = window_.group("General Information");
  general.prompt("Contract Number");
  caseFields_.push_back({&text(general, "?JCH:ContractNo", JCH.ContractNo), "JCH:ContractNo"});
  general.prompt("Wage Decision #");
  caseFields_.push_back({&text(general, "?JCH:WageDecisionNo", JCH.WageDecisionNo), "JCH:WageDecisionNo"});
  general.prompt("Payroll Number");
  // Made directly rather than through text(), so the payroll number becomes read-only in view mode
  // but gets no auto entry.
  fields_.push_back(&general.entry(JCH.PayrollNumber, "@n_6B").setUse("?JCH:PayrollNumber"));
  general.prompt("Submitter Name && Title");
  names_ = &submitterList(general, "?JCH:SubmitterName", JCH.SubmitterName);
  titles_ = &submitterList(general, "?JCH:SubmitterTitle", JCH.SubmitterTitle);
  caseFields_.push_back({names_, "JCH:SubmitterName"});
  caseFields_.push_back({titles_, "JCH:SubmitterTitle"});
  general.prompt("Remarks");
  // The box holds the whole field; the line shows and takes its first 255 characters.
  remarksBox_ = &general.textBox(JCH.CertifiedRemarks).setUse("?JCH:CertifiedRemarks");
  fields_.push_back(remarksBox_);
  caseFields_.push_back({remarksBox_, "JCH:CertifiedRemarks"});
  // This is a second control on the same field, so it needs a use name of its own. As both are
  // bound to one buffer, folding has to copy nothing.
  remarksLine_ = &general.entry(JCH.CertifiedRemarks, "@s255").setUse("?JCH:CertifiedRemarks:2");
  fields_.push_back(remarksLine_);
  autoEntries_.push_back(remarksLine_);
  caseFields_.push_back({remarksLine_, "JCH:CertifiedRemarks"});
  expand_ = &general.button(">>").setUse("?ExpandRemarks");
}

void ComplianceScreen::layOutContractor() {
  contractorType_ = &window_.option("Contractor Type", JCH.GeneralSub);
  contractorType_->setUse("?JCH:GeneralSub");
  contractorType_->radio("My Company is the General Contractor", "G");
  contractorType_->radio("My Company is the Subcontractor (GC Information Below)", "S");
  // Adding the option group to fields_ makes the contractor type itself read-only in view mode,
  // which also keeps the group below from being switched.
  fields_.push_back(contractorType_);

  contractor_ = &window_.group("Contractor Information");
  contractor_->setUse("?ContractorInformation");
  contractor_->prompt("Name");
  caseFields_.push_back(
      {&text(*contractor_, "?JCH:GeneralContractorName", JCH.GeneralContractorName), "JCH:GeneralContName"});
  contractor_->prompt("Address");
  caseFields_.push_back({&text(*contractor_, "?JCH:GeneralAddress", JCH.GeneralAddress), "JCH:GeneralAddress"});
  contractor_->prompt("City/State/Zip");
  caseFields_.push_back({&text(*contractor_, "?JCH:GeneralCity", JCH.GeneralCity), "JCH:GeneralCity"});
  // State, zip, province and country get auto entry like the others but are left out of
  // caseFields_.
  text(*contractor_, "?JCH:GeneralState", JCH.GeneralState);
  text(*contractor_, "?JCH:GeneralZip", JCH.GeneralZip);
  contractor_->prompt("Province/Country");
  text(*contractor_, "?JCH:GeneralProvince", JCH.GeneralProvince);
  text(*contractor_, "?JCH:GeneralCountry", JCH.GeneralCountry);
  fillGeneral_ = &contractor_->button("Fill Using Existing Address").setUse("?FillGeneral");
  envelopeGeneral_ = &contractor_->button("Print Envelope/Label").setUse("?EnvelopeGeneral");
}

void ComplianceScreen::layOutAuthority() {
  ui::Group& authority = window_.group("Governing Authority");
  authority.string("Certification Report will be mailed to this address:");
  authority.prompt("Name");
  text(authority, "?JCH:CertCompany", JCH.CertCompany);
  authority.prompt("Address");
  text(authority, "?JCH:CertAddress1", JCH.CertAddress1);
  text(authority, "?JCH:CertAddress2", JCH.CertAddress2);
  authority.prompt("City/State/Zip");
  text(authority, "?JCH:CertCity", JCH.CertCity);
  text(authority, "?JCH:CertState", JCH.CertState);
  text(authority, "?JCH:CertZip", JCH.CertZip);
  authority.prompt("Province/Country");
  text(authority, "?JCH:CertProvince", JCH.CertProvince);
  text(authority, "?JCH:CertCountry", JCH.CertCountry);
  fillAuthority_ = &authority.button("Fill Using Existing Address").setUse("?FillAuthority");
  envelopeAuthority_ = &authority.button("Print Envelope/Label").setUse("?EnvelopeAuthority");
}

void ComplianceScreen::layOutExceptions() {
  exceptions_ = std::make_unique<ui::BrowseList>(window_, JCEXCEPT);
  exceptions_->list().setUse("?ExceptionList");
  exceptions_->column({"Exception (Craft)", 120, "@s30"}, &JCEXCEPTRecord::Exception)
      .column({"Explanation", 120, "@s30"}, &JCEXCEPTRecord::Explanation);
  // The range keeps the list to rows whose JOBID equals the current job. primeFields below gives a
  // new row the same ID; without it a row just inserted would fall outside this range and vanish
  // from the list.
  exceptions_->addSortOrder(JCEXCEPTFile::KEYJOBID).range(&JCEXCEPTRecord::JOBID, JCH.JobID);
  exceptions_->stripe(ui::colors::ButtonFace);
  exceptionCells_ = {&window_.entry(JCE.Exception, "@s30").setUse("?EIP:JCE:Exception"),
                     &window_.entry(JCE.Explanation, "@s30").setUse("?EIP:JCE:Explanation")};
  // Column numbers count from 1 while the vector counts from 0, so column 1 is edited by cell 0
  // and column 2 by cell 1.
  exceptions_->editInPlace(1, *exceptionCells_[0]).editInPlace(2, *exceptionCells_[1]);
  exceptions_->primeFields = [] { JCE.JOBID = JCH.JobID; };
  auto& insert = window_.button("&Insert").setUse("?Insert").addKey(ui::keys::Insert);
  auto& change = window_.button("&Change").setUse("?Change");
  auto& remove = window_.button("&Delete").setUse("?Delete");
  exceptions_->insertButton(insert).changeButton(change).deleteButton(remove);
  exceptions_->setRequest(viewing() ? ui::ViewRecord : 0);
}

// Reads both lists afresh from the stored values. It runs when the window opens and again after a
// value was added, so the new value can be selected like the rest.
void ComplianceScreen::offerSubmitterValues() {
  for (const auto& [list, name] : {std::pair{names_, kSubmitterNames}, std::pair{titles_, kSubmitterTitles}}) {
    std::vector<ui::Choice> choices;
    for (std::string& value : dropListValues(name)) choices.emplace_back(std::move(value));
    list->setChoices(std::move(choices));
  }
}

// A value the list does not offer yet is added through the drop-list form,
// which then holds the value as the person confirmed it.
void ComplianceScreen::takeSubmitterValue(ui::DropList& list) {
  const std::string typed = clip(list.value().text());
  // A selection other than 0 means the text matches an offered value and nothing needs adding.
  // Blank text is never offered for adding, and view mode adds nothing.
  if (viewing() || typed.empty() || list.selection() != 0) return;
  // The form gets its list name and request through these globals, so both must be set before the
  // call. If it ends other than completed, the field is left as typed and the lists are not read
  // again.
  suite::REPORTFILTER() = &list == names_ ? kSubmitterNames : kSubmitterTitles;
  ui::GLOBALREQUEST() = ui::InsertRecord;
  suite::UpdateDropList();
  if (ui::GLOBALRESPONSE() != ui::RequestCompleted) return;
  offerSubmitterValues();
  (void)list.value().setText(DPL.StringVal.str());
}

// Anything other than "S" disables the group, so a job whose contractor type is still blank starts
// with it disabled too.
void ComplianceScreen::showContractorGroup() { contractor_->disable(clip(JCH.GeneralSub.str()) != "S"); }

// Keeps exactly one of the two remarks controls visible. No separate flag records the state:
// takeOK and the event loop ask whether remarksBox_ is hidden.
void ComplianceScreen::foldRemarks(bool expanded) {
  remarksBox_->hide(!expanded);
  remarksLine_->hide(expanded);
  expand_->setText(expanded ? "<<" : ">>");
  expand_->setTip(expanded ? "Contract Certified Remarks field" : "Expand Certified Remarks field");
}

// Leaving the choice without an address changes nothing. The second address line is not copied,
// because this group has a single address field, whereas fillAuthority has two.
void ComplianceScreen::fillGeneral() {
  const std::optional<PickedAddress> picked = chooseAddress();
  if (!picked) return;
  JCH.GeneralContractorName = picked->name;
  JCH.GeneralAddress = picked->address1;
  JCH.GeneralCity = picked->city;
  JCH.GeneralState = picked->state;
  JCH.GeneralZip = picked->zip;
}

void ComplianceScreen::fillAuthority() {
  const std::optional<PickedAddress> picked = chooseAddress();
  if (!picked) return;
  JCH.CertCompany = picked->name;
  JCH.CertAddress1 = picked->address1;
  JCH.CertAddress2 = picked->address2;
  JCH.CertCity = picked->city;
  JCH.CertState = picked->state;
  JCH.CertZip = picked->zip;
}

// The envelope window finds the address by a ten-character tag and the job's
// ID in ten characters.
void ComplianceScreen::printEnvelope(const char* tag) {
  // The blank that ends each tag counts: "JCHeaderG" is nine characters and the blank makes ten,
  // so the padded job ID starts at the eleventh.
  suite::REPORTFILTER() = std::string(tag) + JCH.JobID.padded();
  suite::BrowseEnvelope();
}

// Enter right after a submitter list took a value moves on instead of closing.
// A row still edited in place is saved before the window closes, as leaving
// the list would save it.
void ComplianceScreen::takeOK() {
  // Taken by reference, so clearing it below changes the module's flag and not a copy.
  std::uint8_t& took = jobsModule().SubmitterListTook;
  // A pending move after a submitter list comes before saving the row. Otherwise an Enter key is
  // posted to the first cell, which goes through the event loop like a typed one: its texts are
  // remembered, the list saves the row, and the loop then closes the window if editing has ended.
  if (took == 0 && exceptions_->editing()) {
    ui::Event save(ui::EventKind::AlertKey, exceptionCells_.front());
    save.key = ui::keys::Enter;
    window_.post(save);
    closeAfterRow_ = true;
    return;
  }
  if (took == 0) return window_.close();
  // The value is copied before the flag is cleared because took refers to the flag itself. After a
  // name the focus goes to the title; after a title it goes to whichever remarks control is
  // visible.
  const std::uint8_t from = took;
  took = 0;
  if (from == kNameListTook)
    window_.select(*titles_);
  else
    window_.select(remarksBox_->hidden() ? static_cast<ui::Control&>(*remarksLine_) : *remarksBox_);
}

// An exception row about to be saved from its cells: their texts are offered
// again when the next row is typed.
void ComplianceScreen::rememberExceptionCells(const ui::Event& event) {
  if (!event.is(ui::EventKind::AlertKey) || !exceptions_->editing()) return;
  // Enter saves from either cell, but Tab saves only from the last one; from the first it merely
  // moves on. The check that follows ignores keys pressed in other controls.
  const bool saving =
      event.key == ui::keys::Enter || (event.key == ui::keys::Tab && event.control == exceptionCells_.back());
  if (!saving || std::find(exceptionCells_.begin(), exceptionCells_.end(), event.control) == exceptionCells_.end())
    return;
  // Each text is stored under the procedure name and the cell's use, so exceptions and
  // explanations are offered separately. Blank cells and cells without editable text are skipped.
  ui::AutoEntryStore& store = ui::autoEntryStore(window_.session());
  for (ui::Entry* cell : exceptionCells_)
    if (const std::optional<std::string> typed = cell->editableText(); typed && !clip(*typed).empty())
      store.remember(kComplianceProcedure, cell->use(), clip(*typed));
}

void ComplianceScreen::run() {
  while (auto event = window_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) offerSubmitterValues();
    // Must run before the exceptions list takes the event, since the list may end the editing and
    // the cells could then no longer be recognised as being edited.
    rememberExceptionCells(*event);
    if (exceptions_->take(*event)) {
      // A row that could not be saved stays edited, and the window open.
      if (closeAfterRow_ && event->is(ui::EventKind::AlertKey) && !exceptions_->editing()) window_.close();
      // The wish to close lasts for one key. If the save fails, the flag is dropped here, so a
      // later Enter that saves the row does not close the window unexpectedly.
      if (event->is(ui::EventKind::AlertKey)) closeAfterRow_ = false;
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    ui::Control* control = event->control;
    if (control == names_ || control == titles_) {
      // The flag is set before the value is handled, so OK moves on even when the form for adding
      // a value was left without completing.
      jobsModule().SubmitterListTook = control == names_ ? kNameListTook : kTitleListTook;
      takeSubmitterValue(*static_cast<ui::DropList*>(control));
    } else if (control == contractorType_) {
      showContractorGroup();
    } else if (control == expand_) {
      // The box being hidden means the remarks are folded, so the button unfolds them, and the
      // other way round. The focus is set after the switch because the target must be visible by
      // then.
      const bool expanded = remarksBox_->hidden();
      foldRemarks(expanded);
      window_.select(expanded ? *remarksBox_ : static_cast<ui::Control&>(*remarksLine_));
    } else if (control == fillGeneral_) {
      fillGeneral();
    } else if (control == fillAuthority_) {
      fillAuthority();
    } else if (control == envelopeGeneral_) {
      printEnvelope("JCHeaderG ");
    } else if (control == envelopeAuthority_) {
      printEnvelope("JCHeaderC ");
    } else if (control == help_) {
      // Sends the same key a person would press, so the button and F1 lead to the same help page.
      window_.pressKey(ui::keys::F1);
    } else if (control == ok_) {
      takeOK();
    }
  }
}

}  // namespace

void ComplianceWindow() {
  const ProcedureName name(kComplianceProcedure);
  // The request is taken before anything else runs, because takeSubmitterValue later writes
  // GLOBALREQUEST for the form it opens.
  const int request = ui::takeRequest();
  if (!openComplianceTables()) {
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  ComplianceScreen screen(request);
  screen.run();
  // Completed is reported however the window was closed; cancelled is returned only when a table
  // could not be opened.
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc

// QuickBudgetEntryDetail: one new budget line of the code quick entry chose.
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "budget/budget_line.h"
#include "budget/budget_line_defaults.h"
#include "budget/quick_entry.h"
#include "jobs/audit_log.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"
#include "platform/ui/write_record.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// The numeric keypad's keys choose a type in the type list; the main row's
// digits do not.
const std::vector<std::pair<ui::Key, const char*>>& quickDetailTypeKeys() {
  // Built on the first call and kept, so the returned reference stays valid. The names must match
  // the choices of the type list, since run() stores them in CostType as they are.
  static const std::vector<std::pair<ui::Key, const char*>> keys{
      {ui::Key("Pad1"), "Labor"},   {ui::Key("Pad2"), "Material"}, {ui::Key("Pad3"), "Subcontract"},
      {ui::Key("Pad6"), "General"}, {ui::Key("Pad9"), "Burden"},   {ui::Key("PadPoint"), "Equipment"}};
  return keys;
}

// What a new line of the code takes besides what the user enters: the
// budget-line form's defaults (accounts at the field's 12 characters, with
// the department the user asked for), the code's description and, for every
// type, the material unit.
struct QuickDetailDefaults {
  BudgetLineDefaults line;
  std::string description;
};

QuickDetailDefaults quickDetailDefaults(const std::string& code) {
  QuickDetailDefaults defaults;
  defaults.line = loadBudgetDefaults(code, clip(jobsModule().JobDepartment.str()));
  // Read after loadBudgetDefaults, which leaves the code's dictionary row in the buffer. The order
  // of these two lines matters.
  defaults.description = JCD.Description.str();  // the code's row, or cleared when it has none
  return defaults;
}

// Digits only, and a number a vendor can have.
bool quickDetailVendorNumber(const std::string& text, std::uint32_t& number) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // Catches what the digit test lets through: 4294967296 is all digits but does not fit 32 bits,
  // so it is refused here and vendorEntered goes on to treat it as a name.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

// On success the vendor's row stays in the APV buffer, and vendorNumberAccepted takes the name
// from there. Number 0 stands for no vendor and is not looked up.
bool quickDetailVendorExists(std::uint32_t vendor) {
  if (vendor == 0) return false;
  APVendor.clear();
  APV.VendorID = vendor;
  return APVendor.fetch(APVendorFile::KEYVENDORID) == 0;
}

// The active vendors whose names start with `prefix` (without regard to
// case), in name order.
std::vector<std::uint32_t> quickDetailVendorsNamed(const std::string& prefix) {
  std::vector<std::uint32_t> found;
  const std::string wanted = vlt::upper(prefix);
  APVendor.clear();
  APV.VendorName = prefix;
  if (APVendor.setFrom(APVendorFile::KEYVENDORNAME) != 0) return found;
  while (APVendor.next() == 0) {
    const std::string name = APV.VendorName.str();
    // In name order the matching names are adjacent, so the first other one ends the scan. A name
    // shorter than the prefix is compared whole and fails: AL does not match ALLIED. An empty
    // prefix matches every name.
    if (vlt::upper(name.substr(0, std::min(name.size(), wanted.size()))) != wanted) break;
    // An inactive vendor is passed over without ending the scan.
    if (APV.Active != 0) found.push_back(APV.VendorID);
  }
  return found;
}

// The form edits the session's QuickEntryState directly, so the calling window sees what was
// entered once it closes. create() is the one place that writes the line; run() reports the
// outcome to the caller.
class QuickDetail {
 public:
  QuickDetail();
  void run();

 private:
  void vendorEntered();
  void vendorNumberAccepted();
  void lookUpVendor();
  void create();

  QuickEntryState& state_ = quickEntryState();
  QuickDetailDefaults defaults_;
  // Set only after the line has been written. run() derives both the response and the final state
  // of CostType from it.
  bool created_ = false;
  vlt::Text<20> enteredVendor_;
  vlt::Text<50> vendorName_;
  ui::Window window_{"Quick Budget Entry"};
  ui::DropList* costType_ = nullptr;
  ui::Entry* vendor_ = nullptr;
  ui::Button* lookup_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* cancel_ = nullptr;
};

QuickDetail::QuickDetail() {
  window_.setProcedure("QuickBudgetEntryDetail");
  window_.prompt("Cost Code");
  window_.display(state_.SelectedDescription).setUse("?MOD:SelectedDescription");
  window_.prompt("Cost Type");
  costType_ = &window_
                   .dropList(state_.CostType, {ui::Choice(""), ui::Choice("Labor"), ui::Choice("Material"),
                                               ui::Choice("Subcontract"), ui::Choice("Equipment"),
                                               ui::Choice("General"), ui::Choice("Burden")})
                   .setUse("?MOD:CostType");
  // Only keys alerted here reach run() as alert events, so both places walk the same table.
  for (const auto& [key, type] : quickDetailTypeKeys()) costType_->alert(key);
  window_.prompt("Budget Amount");
  window_.entry(state_.Budget, "@n-21.2").setUse("?MOD:Budget");
  window_.prompt("Quantity");
  window_.entry(state_.Quantity, "@n-21.2").setUse("?MOD:Quantity");
  window_.prompt("Vendor");
  // Takes a number or the start of a name. The resolved vendor number is kept apart in
  // state_.Vendor, which the hidden field below shows.
  vendor_ = &window_.entry(enteredVendor_, "@s20").setUse("?EnteredVendor");
  vendor_->alert(ui::keys::F2);
  window_.entry(state_.Vendor, "@n13").setUse("?MOD:Vendor").hide();
  lookup_ = &window_.button("...").setUse("?LookupVendor");
  window_.display(vendorName_, "@s50").setUse("?LOC:VendorName");
  ok_ = &window_.button("&OK").setUse("?OK");
  ok_->setDefault();
  cancel_ = &window_.button("&Cancel").setUse("?Cancel");
  window_.autoEntry("QuickBudgetEntryDetail", {vendor_}, ok_);
  // Loaded once at opening and kept in a member, so create() does not depend on what the file
  // buffers hold by the time OK is pressed.
  defaults_ = quickDetailDefaults(clip(state_.SelectedCostCode.str()));
}

// Resolves the typed text: 1042 is taken as a vendor number, while ACME is searched as the start
// of a name. A single active match is accepted without asking.
void QuickDetail::vendorEntered() {
  const std::string entered = clip(enteredVendor_.str());
  std::uint32_t number = 0;
  if (quickDetailVendorNumber(entered, number)) {
    state_.Vendor = number;
    return vendorNumberAccepted();
  }
  const std::vector<std::uint32_t> named = quickDetailVendorsNamed(entered);
  // With several matches the first becomes the current vendor before the list opens. With none it
  // is 0.
  state_.Vendor = named.empty() ? 0 : named.front();
  if (named.size() == 1) return vendorNumberAccepted();
  lookUpVendor();  // none or several: the user chooses
}

// A number no vendor has opens the vendor list; without a choice the
// vendor field keeps the focus.
void QuickDetail::vendorNumberAccepted() {
  // Vendor 0 ends here with a blank name and no list, so a line may go without a vendor.
  vendorName_ = quickDetailVendorExists(state_.Vendor) ? APV.VendorName.str() : std::string();
  if (state_.Vendor == 0 || quickDetailVendorExists(state_.Vendor)) return;
  APVendor.clear();
  APV.VendorID = state_.Vendor;
  if (!vlt::suite::pickedFrom(vlt::suite::BrowseAPVendor)) {
    // The unknown number stays in state_.Vendor. If the user presses OK all the same, create()
    // stores vendor 0 instead.
    window_.select(*vendor_);
    return;
  }
  state_.Vendor = APV.VendorID;
  vendorName_ = APV.VendorName.str();
}

void QuickDetail::lookUpVendor() {
  (void)vlt::suite::pickInto(APVendor, APV.VendorID, vlt::suite::BrowseAPVendor, state_.Vendor);
  // The number held after the list closes is shown in the entry field and then passes the same
  // check as a typed one, which also fills in the name.
  enteredVendor_ = std::to_string(state_.Vendor);
  vendorNumberAccepted();
}

// Checks the type, refuses a duplicate, then builds and writes the line. Each early return leaves
// the window open with the amounts as entered.
void QuickDetail::create() {
  const std::string type = clip(state_.CostType.str());
  if (type.empty()) {
    window_.select(*costType_);
    return;
  }
  // The six types differ in their first letter, so one letter identifies the type: Subcontract
  // becomes S.
  const std::string letter = type.substr(0, 1);
  const std::string job = JCH.JobID.str();
  const std::string code = clip(state_.SelectedCostCode.str());
  // The line of this code and type without a group; a grouped one is another line.
  JCCost.clear();
  JCC.JobID = job;
  JCC.CostCode = code;
  JCC.CostType = letter;
  // Composes the line's identifiers from the job, code and type just set, so it must follow them
  // and come before the key fetch. The cleared buffer leaves the group blank.
  ComposeBudgetLineIDs();
  const std::string mask = clip(JCC.EntryMask.str());
  if (JCCost.fetch(JCCostFile::KEYRECORDID) == 0) {
    ui::Message("A budget for cost code " + mask + " has already been|entered. Please select a different cost type.",
                "Duplicate Budget Warning", ui::Icon::Information);
    // Blanking the type means that a second OK stops at the empty-type test until the user chooses
    // again.
    state_.CostType = "";
    window_.select(*costType_);
    return;
  }
  // The letter's position is also the index into the default accounts, percents and unit burdens,
  // so these must keep the order of kCostTypeLetters.
  const std::size_t at = kCostTypeLetters.find(letter.front());
  // The duplicate check used this same buffer. The record is therefore built again from empty,
  // identifiers included, so that nothing from the check gets into the new line.
  JCCost.clear();
  JCC.JobID = job;
  JCC.CostCode = code;
  JCC.CostType = letter;
  ComposeBudgetLineIDs();
  JCC.Description = defaults_.description;
  // A new line starts with its original and current figures equal: an entry of 5000.00 goes into
  // both budgets.
  JCC.OriginalBudget = state_.Budget.value();
  JCC.CurrentBudget = state_.Budget.value();
  JCC.OriginalUnitBudget = state_.Quantity.value();
  JCC.CurrentUnitBudget = state_.Quantity.value();
  // The vendor is checked once more at saving, since the field can still hold a number that no
  // vendor has.
  JCC.VendorNo = quickDetailVendorExists(state_.Vendor) ? state_.Vendor : 0;
  JCC.UnitName = defaults_.line.materialUnit;
  JCC.QuantitySource = "I";
  if (at != std::string_view::npos) JCC.ControlAccount = defaults_.line.accounts[at];
  // The percents have a bound of their own. An unknown letter gives npos, which fails this test
  // too, and the fields stay as cleared.
  if (at < defaults_.line.percents.size()) {
    JCC.PercentBurden = defaults_.line.percents[at];
    JCC.UnitBurden = defaults_.line.unitBurdens[at];
  }
  // Only labor lines take these three defaults; on other types they stay as cleared.
  if (letter == "L") {
    JCC.WorkersComp = defaults_.line.workersComp;
    JCC.Liability = defaults_.line.liability;
    JCC.CertifiedCraft = defaults_.line.certifiedCraft;
  }
  // A line that could not be written has been explained; the entry stays
  // on screen to be tried again or cancelled.
  if (ui::writeRecord(JCCost, true, [] { return ui::duplicatedKey(JCCost, 0); }) != 0) return;
  // The audit text is made only after the write has succeeded, so a line that was not written
  // leaves no audit row.
  const std::string budget(vlt::trimmed(vlt::formatNumber(JCC.CurrentBudget.value(), "@n-19.2").value()));
  (void)AuditLog(kAuditAreaJobSetup)  // a refused row has raised its warning; the line stands
      .write("Quick Budget Entry: Job " + clip(job) + ", Cost Code " + mask + ", Current Budget: " + budget);
  created_ = true;
  window_.close();
}

void QuickDetail::run() {
  while (auto event = window_.accept()) {
    if (event->is(ui::EventKind::AlertKey) && event->control == costType_) {
      // The keypad key sets the type directly: Pad2 chooses Material. A key outside the table
      // changes nothing.
      for (const auto& [key, type] : quickDetailTypeKeys())
        if (event->key == key) state_.CostType = type;
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->control == vendor_ && event->key == ui::keys::F2) {
      lookUpVendor();
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == vendor_) {
      vendorEntered();
    } else if (event->control == lookup_) {
      lookUpVendor();
    } else if (event->control == ok_) {
      create();
    } else if (event->control == cancel_) {
      window_.close();
    }
  }
  // Reached by Cancel and by any other way of closing the window. Blanking the type here keeps a
  // choice made before cancelling from looking like a created line.
  if (!created_) state_.CostType = "";
  ui::GLOBALRESPONSE() = created_ ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace

void QuickBudgetEntryDetail() {
  (void)ui::takeRequest();
  // Must come before the QuickDetail object, whose constructor already loads the code's defaults.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCHeader, &JCCode, &JCCost, &APVendor, &Systems, &USERLOG})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "QuickBudgetEntryDetail", ui::Icon::Exclamation);
      // This path never reaches run(), so it blanks the type itself to report that no line was
      // made.
      quickEntryState().CostType = "";
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  QuickDetail detail;
  detail.run();
}

}  // namespace vltjc

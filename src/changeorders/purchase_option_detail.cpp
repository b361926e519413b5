// UpdatePurchaseOptionDetail: one line of a purchase option, its code looked
// up in the dictionary and, for a subcontract line, its vendor.
#include <array>
#include <string>

#include "budget/budget_line_defaults.h"
#include "budget/cost_codes.h"
#include "changeorders/purchase_options.h"
#include "frame/frame.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// The type names in the order of kCostTypeLetters.
constexpr std::array<const char*, 6> kOptionTypeNames = {"Labor",     "Material", "Subcontract",
                                                         "Equipment", "General",  "Burden"};

// Edits one line of a purchase option directly in the JCCOD1 buffer. The cost type is the
// exception: the screen works with the full name in type_, and only OK turns that into the
// one-letter JCCOD1.CostType. The description and vendor name are display texts looked up again
// after each accepted or picked code or vendor.
class OptionLineForm {
 public:
  OptionLineForm();
  void run();

 private:
  bool codeAccepted();
  void lookUpCode();
  void showDescription();
  bool vendorAccepted();
  void lookUpVendor();
  void showVendorName();
  void typeChosen();
  void showVendorControls();
  // Reads the type shown on screen, not JCCOD1.CostType, which still has its old letter until OK
  // is accepted. Index 2 must stay the subcontract entry of kOptionTypeNames.
  bool subcontract() const { return clip(type_.str()) == kOptionTypeNames[2]; }

  ui::FormWindow form_{"Update the JCCOD File", JCCODAlias};
  vlt::Text<100> description_;
  vlt::Text<12> type_;
  vlt::Text<40> vendorName_;
  // Controls that run() matches events against or that are later hidden, disabled or given the
  // focus. The constructor sets them all from controls made by form_, and nothing here deletes
  // them.
  ui::Entry* code_ = nullptr;
  ui::Button* codeLookup_ = nullptr;
  ui::DropList* typeList_ = nullptr;
  ui::Prompt* vendorPrompt_ = nullptr;
  ui::Entry* vendor_ = nullptr;
  ui::Button* vendorLookup_ = nullptr;
  ui::Button* ok_ = nullptr;
};

OptionLineForm::OptionLineForm() {
  form_.setProcedure("UpdatePurchaseOptionDetail");
  form_.help("UpdateOptionDetail");
  // A new line belongs to the option whose COID is in the JCCOH1 buffer, so that buffer must hold
  // the parent option when this form is opened for an insert.
  form_.primeFields = [] { JCCOD1.COID = JCCOH1.COID; };
  // A line is numbered when OK stores it whole: no line of no type stands in
  // the table while the form is open.
  form_.numberWhenWritten();
  form_.prompt("Cost Code");
  code_ = &form_.entry(JCCOD1.CostCode, "@s14").setUse("?JCCOD1:CostCode");
  code_->alert(ui::keys::F2);
  codeLookup_ = &form_.button("...").setUse("?LookupCode");
  form_.display(description_, "@s100").setUse("?LOCALDESC");
  form_.prompt("Cost Type");
  std::vector<ui::Choice> types;
  for (const char* name : kOptionTypeNames) types.emplace_back(name);
  typeList_ = &form_.dropList(type_, types).setUse("?LOCALTYPE");
  form_.prompt("Item Cost");
  form_.entry(JCCOD1.BudgetRevisionAmt, "@n14.2b").setUse("?JCCOD1:BudgetRevisionAmt");
  form_.prompt("Quantity");
  form_.entry(JCCOD1.QuantityRevisionAmt, "@n10.2b").setUse("?JCCOD1:QuantityRevisionAmt");
  form_.prompt("Unit Name");
  ui::Entry& unit = form_.entry(JCCOD1.UnitName, "@s8").setUse("?JCCOD1:UnitName");
  vendorPrompt_ = &form_.prompt("Subcontractor");
  vendor_ = &form_.entry(JCCOD1.VendorID, "@n_6b").setUse("?JCCOD1:VendorID");
  vendor_->alert(ui::keys::F2);
  vendorLookup_ = &form_.button("...").setUse("?LookupVendor");
  form_.display(vendorName_, "@s40").setUse("?LOCALVENDORNAME");
  ok_ = &form_.button("OK").setUse("?OK");
  ok_->setDefault();
  form_.button("Cancel").setUse("?Cancel");
  form_.okButton(*ok_);
  form_.autoEntry("UpdatePurchaseOptionDetail", {code_, &unit}, ok_);
  form_.alert(ui::keys::MouseRight);
}

void OptionLineForm::showDescription() { description_ = optionCodeDescription(JCCOD1.CostCode.str()); }

// A code the dictionary does not have opens the dictionary's pick list;
// without a choice the code is refused and keeps the focus.
bool OptionLineForm::codeAccepted() {
  // An empty code passes this check without a lookup and simply leaves the description to be
  // refreshed.
  const std::string code = clip(JCCOD1.CostCode.str());
  if (!code.empty()) {
    JCCode.clear();
    JCD.CostCode = code;
    // A dictionary that cannot be opened is treated like an unknown code: both lead to the pick
    // list.
    if (JCCode.ensureOpen() != 0 || JCCode.fetch(JCCodeFile::KEYCOSTCODE) != 0) {
      // The buffer is cleared and given the typed code again after the failed fetch, so the list
      // starts from what the user typed and not from leftovers of another record.
      JCCode.clear();
      JCD.CostCode = code;
      if (!vlt::suite::pickedFrom(BrowseJCCode)) return false;
      JCCOD1.CostCode = JCD.CostCode.str();
    }
  }
  showDescription();
  return true;
}

// Unlike codeAccepted, this opens the list even when the code is valid, and leaving the list
// without a choice keeps the current code.
void OptionLineForm::lookUpCode() {
  JCCode.clear();
  JCD.CostCode = vlt::sub(JCCOD1.CostCode.str(), 1, 10);
  if (vlt::suite::pickedFrom(BrowseJCCode)) JCCOD1.CostCode = JCD.CostCode.str();
  showDescription();
}

void OptionLineForm::showVendorName() {
  // The name is blanked first, so no vendor (number 0), a file that does not open and an unknown
  // number all end with an empty name instead of the previous vendor's.
  vendorName_ = "";
  if (JCCOD1.VendorID == 0 || APVendor.ensureOpen() != 0) return;
  APVendor.clear();
  APV.VendorID = JCCOD1.VendorID;
  if (APVendor.fetch(APVendorFile::KEYVENDORID) == 0) vendorName_ = vlt::sub(APV.VendorName.str(), 1, 40);
}

// A number no vendor has opens the vendor list; without a choice the number
// is refused and keeps the focus.
bool OptionLineForm::vendorAccepted() {
  // Vendor number 0 means no vendor and is accepted without a lookup.
  if (JCCOD1.VendorID != 0) {
    APVendor.clear();
    APV.VendorID = JCCOD1.VendorID;
    if (APVendor.ensureOpen() != 0 || APVendor.fetch(APVendorFile::KEYVENDORID) != 0) {
      APVendor.clear();
      APV.VendorID = JCCOD1.VendorID;
      if (!vlt::suite::pickedFrom(vlt::suite::BrowseAPVendor)) return false;
      JCCOD1.VendorID = APV.VendorID;
    }
  }
  showVendorName();
  return true;
}

void OptionLineForm::lookUpVendor() {
  APVendor.clear();
  APV.VendorID = JCCOD1.VendorID;
  if (vlt::suite::pickedFrom(vlt::suite::BrowseAPVendor)) JCCOD1.VendorID = APV.VendorID;
  showVendorName();
}

void OptionLineForm::showVendorControls() {
  const bool shown = subcontract();
  vendorPrompt_->hide(!shown);
  vendor_->hide(!shown);
  vendorLookup_->hide(!shown);
}

// Only a subcontract line names a vendor.
void OptionLineForm::typeChosen() {
  // Changing a line from Subcontract to Labor, for example, zeroes the vendor number and blanks
  // the name before the vendor controls are hidden, so no unseen vendor stays on the line.
  if (!subcontract()) {
    JCCOD1.VendorID = 0;
    vendorName_ = "";
  }
  showVendorControls();
}

// Handles the form's events until accept() returns none. Branches that end in continue have dealt
// with their event; the rest reach the Accepted checks at the bottom.
void OptionLineForm::run() {
  const int request = form_.request();
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      form_.setTitle(ui::recordFormTitle(request, "Detail"));
      // An empty or unknown stored letter leaves the type blank, and OK then asks for one. The
      // letter at index 2 shows as "Subcontract", and this must be set before showVendorControls
      // reads it.
      type_ = "";
      if (const std::optional<std::size_t> type = costTypeIndex(JCCOD1.CostType.str())) type_ = kOptionTypeNames[*type];
      showDescription();
      showVendorName();
      showVendorControls();
      codeLookup_->disable(request == ui::ViewRecord);
      vendorLookup_->disable(request == ui::ViewRecord);
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);
      continue;
    }
    // When the record is only viewed, F2 is not taken here and changes nothing, matching the two
    // lookup buttons disabled above.
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::F2 && request != ui::ViewRecord) {
      if (event->control == code_) lookUpCode();
      if (event->control == vendor_) lookUpVendor();
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == codeLookup_) {
      lookUpCode();
    } else if (event->control == vendorLookup_) {
      lookUpVendor();
    } else if (event->control == typeList_) {
      typeChosen();
    } else if (event->control == code_ && !form_.acceptingAll()) {
      // Neither this check nor the vendor's runs while the form is accepting all its fields, so no
      // pick list opens from here during that pass.
      if (!codeAccepted()) form_.refuse(code_);
    } else if (event->control == vendor_ && !form_.acceptingAll()) {
      if (!vendorAccepted()) form_.refuse(vendor_);
    } else if (event->control == ok_) {
      // A line without a type would make a budget line of no type when the
      // option goes into a job.
      if (clip(type_.str()).empty()) {
        ui::Message("Please choose the line's Cost Type.", "Cost Type Required", ui::Icon::Exclamation);
        // The continue after this refusal skips the assignment of CostType, so the buffer keeps
        // its old letter.
        form_.refuse(typeList_);
        continue;
      }
      // The stored letter is the first one of the name: "Subcontract" becomes "S" and "Burden"
      // becomes "B". The six names must therefore keep different first letters.
      JCCOD1.CostType = clip(type_.str()).substr(0, 1);
      // typeChosen clears the vendor only when the list is used. A line opened with another type
      // and a vendor number still on it loses that number here.
      if (!subcontract()) JCCOD1.VendorID = 0;
    }
  }
}

}  // namespace

// Viewing needs no right to change jobs; other requests do. Both early exits take the pending
// request and answer RequestCancelled, which tells the option form that no line changed and its
// total can stand.
void UpdatePurchaseOptionDetail() {
  const int request = ui::GLOBALREQUEST();
  if (request != ui::ViewRecord && !mayChangeJobs()) {
    (void)ui::takeRequest();
    refuseJobChanges();
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  if (JCCODAlias.ensureOpen() != 0) {
    (void)ui::takeRequest();
    ui::Message(vlt::errorText() + " Opening JCCOD", "UpdatePurchaseOptionDetail", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  OptionLineForm form;
  form.run();
}

}  // namespace vltjc

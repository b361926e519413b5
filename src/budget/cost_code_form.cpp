// UpdateJCCode: the cost-code dictionary form.
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "budget/budget_line_defaults.h"
#include "budget/cost_codes.h"
#include "budget/force_defaults.h"
#include "frame/frame.h"
#include "jobs/audit_log.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/edit_cost_code.h"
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
namespace suite = vlt::suite;

namespace {

// Edits one row of the cost-code dictionary, with the entries bound directly to the fields of the
// JCD buffer. UpdateJCCode first turns away users who may not change codes and opens the tables,
// then runs a CostCodeForm. Its event loop offers each event after the opening to the table
// lookups before the code, heading, force and help controls see it. A copy of the row taken when
// the window opens is compared with JCD after a save, so that the audit log records real changes.
constexpr const char* kCostCodeFormHelp = "html/JC_Cost_Codes.htm#jc_insert_or_change_a_cost_code_screen";
constexpr const char* kBurdenRange = "A burden percent must lie between -999.99 and 999.99.";
constexpr const char* kCostCodesDenied = "Your user access level is insufficient to make changes to Cost Codes.";

// A budget line keeps its burden percent in 5 digits with 2 places: a
// dictionary percent it cannot hold would be forced onto lines as garbage.
bool burdenPercentFits(double percent) {
  // The finite and size tests come first, so that NaN, infinity or an enormous value never reaches
  // the decimal conversion. With 5 digits and 2 places, 999.99 fits but 1000.00 would need a sixth
  // digit and is refused.
  return std::isfinite(percent) && std::abs(percent) < 1e6 &&
         vlt::DecimalField<5, 2>::fits(vlt::Decimal::fromDouble(percent, 2));
}

// Walks the table's own field definitions and stops at the first difference, so a field added to
// the definition is compared without a change here.
bool sameCostCodeRow(const JCCodeRecord& a, const JCCodeRecord& b) {
  for (const vlt::data::FieldDef& field : JCCodeTable::def().fields)
    if (!(field.access->get(&a) == field.access->get(&b))) return false;
  return true;
}

// A code field with its table: the typed code must be in it, or be picked.
struct CodeLookup {
  ui::Entry* entry = nullptr;
  ui::Button* button = nullptr;
  // Gives the clipped text of the field; an empty result means there is nothing to check against
  // the table.
  std::function<std::string()> code;
  // Looks the code up by key, which overwrites the buffer of the looked-up table but not JCD.
  std::function<bool()> exists;
  std::function<bool()> pick;  // the list opened at the field's code; true when a row was chosen
};

// Opens the tables in turn and stops at the first failure, naming that file. The caller then
// builds no form, so the lookups and the defaults can count on open tables.
bool costCodeTablesOpen() {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCCode, &INMaster, &PRCERT, &PRLIAB, &PRWC, &Systems, &USERLOG})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "UpdateJCCode", ui::Icon::Exclamation);
      return false;
    }
  return true;
}

// Called through the form's primeFields. It takes the first row of Systems as the source of the
// defaults; if that row cannot be read, the new code is left unprimed.
void primeCostCodeDefaults() {
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return;
  primeNewCostCode(JCD, SYS);
}

std::string costCodeTitle(int request) {
  const std::string described = "  (" + clip(JCD.Description.str()) + ")";
  switch (request) {
    case ui::ViewRecord: return "Viewing a Cost Code";
    case ui::InsertRecord: return "Adding a Cost Code  (New)";
    case ui::ChangeRecord: return "Changing a Cost Code" + described;
    // A deletion arrives here, as it has no case of its own, and shows only the bracketed
    // description.
    default: return described;
  }
}

// Used as the caption of the burden account. The name is clipped before the test, so a field of
// blanks also falls back to "Burden", as does a Systems row that cannot be read.
std::string burdenName() {
  if (Systems.setFileOrder() == 0 && Systems.next() == 0 && !clip(SYS.UDCostType.str()).empty())
    return clip(SYS.UDCostType.str());
  return "Burden";
}

// The control pointers are null until build() fills them. The constructor calls it, so run() and
// its helpers use them without a test.
class CostCodeForm {
 public:
  CostCodeForm();
  void run();

 private:
  void build();
  template <std::size_t N>
  ui::Entry* lookup(ui::ControlHost& host, const char* prompt, vlt::Text<N>& field, const char* use,
                     const char* picture, std::function<bool()> exists, std::function<bool()> pick);
  void showDefaults();
  bool takeLookup(const ui::Event& event);
  void forceDefaults();
  void writeAudit(int request);

  ui::FormWindow form_{"Update the JCCode File", JCCode};
  const bool mayChange_ = mayChangeCodes();
  // The row as it stood when the window opened; writeAudit() compares JCD with it.
  JCCodeRecord opened_;
  std::deque<CodeLookup> lookups_;  // adding one moves none of the others
  std::vector<ui::Group*> defaultGroups_;
  // Pairs each percent entry with the JCD field it edits, so that forceDefaults() can test the
  // value and send the user back to the entry that holds it.
  std::vector<std::pair<ui::Entry*, double*>> burdenPercents_;
  ui::Entry* costCode_ = nullptr;
  ui::Check* heading_ = nullptr;
  ui::Button* force_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

CostCodeForm::CostCodeForm() {
  form_.setProcedure("UpdateJCCode");
  form_.help(kCostCodeFormHelp);
  form_.numberWhenWritten();  // no half-made code row stands in the dictionary
  form_.primeFields = primeCostCodeDefaults;
  build();
}

// Adds a prompt, an entry and its "..." button, and registers them in lookups_, where takeLookup()
// finds them by comparing control pointers. The code function keeps a reference to the field, so
// the field must outlive the form; the JCD fields passed here do.
template <std::size_t N>
ui::Entry* CostCodeForm::lookup(ui::ControlHost& host, const char* prompt, vlt::Text<N>& field, const char* use,
                                 const char* picture, std::function<bool()> exists, std::function<bool()> pick) {
  host.prompt(prompt);
  CodeLookup& added = lookups_.emplace_back();
  added.entry = &host.entry(field, picture).setUse(use);
  added.code = [&field] { return clip(field.str()); };
  added.entry->alert(ui::keys::F2);
  added.button = &host.button("...").setUse(std::string(use) + "Lookup");
  added.exists = std::move(exists);
  added.pick = std::move(pick);
  return added.entry;
}

void CostCodeForm::build() {
  ui::Group& general = form_.group("General Information");
  general.prompt("Cost Code");
  costCode_ = &general.entry(JCD.CostCode, "@s10").setUse("?JCD:CostCode");
  costCode_->setRequired();  // a row without a code could never be picked or found
  heading_ = &general.check("Heading", JCD.Heading).setUse("?JCD:Heading");
  general.prompt("Description");
  general.textBox(JCD.Description).setUse("?JCD:Description");

  ui::Group& crafts = form_.group("Default Craft Codes");
  ui::Entry* workersComp = lookup(
      crafts, "Workers Comp", JCD.WCompCraft, "?JCD:WCompCraft", "@s8",
      [] {
        // The buffer is cleared before the key is set, so nothing from an earlier row stays beside
        // the typed code. The other lookups follow the same pattern with their own table and key.
        PRWC.clear();
        PRW.WCID = JCD.WCompCraft.str();
        return PRWC.fetch(PRWCFile::KEYWCID) == 0;
      },
      [] {
        PRWC.clear();
        PRW.WCID = JCD.WCompCraft.str();
        // The list opens with the typed code in its table's buffer. JCD is written only after a
        // row was chosen, so leaving the list keeps what the user typed.
        if (!suite::pickedFrom(suite::BROWSEPRWC)) return false;
        JCD.WCompCraft = PRW.WCID.str();
        return true;
      });
  ui::Entry* certified = lookup(
      crafts, "Certified Payroll", JCD.CertCraft, "?JCD:CertCraft", "@s8",
      [] {
        PRCERT.clear();
        PRC.CertifiedID = JCD.CertCraft.str();
        return PRCERT.fetch(PRCERTFile::KEYCERTIFIEDID) == 0;
      },
      [] {
        PRCERT.clear();
        PRC.CertifiedID = JCD.CertCraft.str();
        if (!suite::pickedFrom(suite::BROWSEPRCERT)) return false;
        JCD.CertCraft = PRC.CertifiedID.str();
        return true;
      });
  ui::Entry* liability = lookup(
      crafts, "General Liability", JCD.LBID, "?JCD:LBID", "@s8",
      [] {
        PRLIAB.clear();
        PRLB.LBID = JCD.LBID.str();
        return PRLIAB.fetch(PRLIABFile::KEYLBID) == 0;
      },
      [] {
        PRLIAB.clear();
        PRLB.LBID = JCD.LBID.str();
        if (!suite::pickedFrom(suite::BROWSEPRLIAB)) return false;
        JCD.LBID = PRLB.LBID.str();
        return true;
      });

  ui::Group& accounts = form_.group("Default G/L Accounts");
  std::vector<ui::Control*> accountEntries;
  // The tuples hold pointers to the JCD fields, so each entry edits the buffer itself and not a
  // copy. The entries are also collected for the autoEntry() call at the end of build().
  for (const auto& [prompt, field, use] :
       {std::tuple{"Labor", &JCD.LaborControl, "?JCD:LaborControl"},
        std::tuple{"Material", &JCD.MaterialControl, "?JCD:MaterialControl"},
        std::tuple{"Subcontract", &JCD.SubcontractControl, "?JCD:SubcontractControl"},
        std::tuple{"Equipment", &JCD.EquipmentControl, "?JCD:EquipmentControl"},
        std::tuple{"General", &JCD.GeneralControl, "?JCD:GeneralControl"}}) {
    accounts.prompt(prompt);
    accountEntries.push_back(&accounts.entry(*field, "@s12").setUse(use));
  }
  accounts.prompt(burdenName());
  accountEntries.push_back(&accounts.entry(JCD.BurdenControl, "@s12").setUse("?JCD:BurdenControl"));

  ui::Group& burden = form_.group("Burden");
  burden.prompt("Cost Type");
  burden.prompt("%");
  burden.prompt("$/Unit");
  for (const auto& [prompt, percent, perUnit, name] :
       {std::tuple{"Labor", &JCD.LaborBurden, &JCD.LaborUnitBurden, "Labor"},
        std::tuple{"Material", &JCD.MaterialBurden, &JCD.MaterialUnitBurden, "Material"},
        std::tuple{"Subcontract", &JCD.SubcontractBurden, &JCD.SubcontractUnitBurden, "Subcontract"},
        std::tuple{"Equipment", &JCD.EquipmentBurden, &JCD.EquipmentUnitBurden, "Equipment"},
        std::tuple{"General", &JCD.GeneralBurden, &JCD.GeneralUnitBurden, "General"}}) {
    burden.prompt(prompt);
    ui::Entry& percentEntry = burden.entry(*percent, "@n10.2b").setUse(std::string("?JCD:") + name + "Burden");
    burdenPercents_.emplace_back(&percentEntry, percent);
    // The pointer is captured by value because the check runs long after this loop has ended; a
    // reference to the loop's variable would dangle by then.
    form_.validate(percentEntry, [percent] {
      if (burdenPercentFits(*percent)) return true;
      ui::Message(kBurdenRange, "Invalid Burden Percent", ui::Icon::Exclamation);
      return false;
    });
    burden.entry(*perUnit, "@n-11.2b").setUse(std::string("?JCD:") + name + "UnitBurden");
  }

  ui::Group& units = form_.group("Unit Costs");
  units.prompt("Material Unit Name");
  ui::Entry& materialUnit = units.entry(JCD.MaterialUnit, "@s5").setUse("?JCD:MaterialUnit");
  units.prompt("Labor Cost per Unit");
  units.entry(JCD.AvgLaborRate, "@n9.3b").setUse("?JCD:AvgLaborRate");
  units.prompt("Material Cost per Unit");
  units.entry(JCD.UnitCost, "@n9.3b").setUse("?JCD:UnitCost");
  units.prompt("Equipment Cost per Unit");
  units.entry(JCD.AvgEquipRate, "@n9.3b").setUse("?JCD:AvgEquipRate");

  ui::Group& item = form_.group("Default Item ID");
  ui::Entry* itemLookup = lookup(
      item, "Item ID", JCD.ItemID, "?JCD:ItemID", "@s15",
      [] {
        INMaster.clear();
        INM.ItemID = JCD.ItemID.str();
        return INMaster.fetch(INMasterFile::KeyItemID) == 0;
      },
      [] {
        INMaster.clear();
        INM.ItemID = JCD.ItemID.str();
        if (!suite::pickedFrom(suite::BROWSEINMASTER)) return false;
        JCD.ItemID = INM.ItemID.str();
        return true;
      });
  defaultGroups_ = {&crafts, &accounts, &burden, &units, &item};

  force_ = &form_.button("Force Defaults onto Budgeted Cost Codes").setUse("?ForceDefaults");
  ok_ = &form_.button("&OK").setUse("?OK");
  ok_->setDefault().addKey(ui::keys::F10);
  form_.button("Cancel").setUse("?Cancel");
  help_ = &form_.button("Help").setUse("?Help");
  form_.okButton(*ok_);

  std::vector<ui::Control*> autoEntries = accountEntries;
  autoEntries.insert(autoEntries.end(), {workersComp, certified, liability, itemLookup, costCode_, &materialUnit});
  form_.autoEntry("UpdateJCCode", autoEntries, ok_);
  form_.useHistory();
  form_.alert(ui::keys::MouseRight);
}

// A heading code carries no defaults: its default groups are not shown.
void CostCodeForm::showDefaults() {
  // Only the groups are hidden. The values stay in JCD, so unticking the heading shows them again
  // unchanged.
  const bool isHeading = JCD.Heading != 0;
  for (ui::Group* group : defaultGroups_) group->hide(isHeading);
  force_->hide(isHeading);
}

// Returns true when the event belonged to a lookup, whether or not a code was picked; run() then
// does nothing more with it. Three events count: the "..." button, F2 in the entry, and the entry
// being accepted.
bool CostCodeForm::takeLookup(const ui::Event& event) {
  for (CodeLookup& field : lookups_) {
    const bool pressed = event.is(ui::EventKind::Accepted) && event.control == field.button;
    const bool f2 = event.is(ui::EventKind::AlertKey) && event.control == field.entry && event.key == ui::keys::F2;
    if (pressed || f2) {
      if (form_.request() != ui::ViewRecord) (void)field.pick();  // a code only looked at stays as it is
      return true;
    }
    if (event.is(ui::EventKind::Accepted) && event.control == field.entry) {
      if (form_.acceptingAll()) return true;  // the pass on OK repeats no table check
      // An empty code is allowed, and a known one passes without a list. Only an unknown code
      // opens the list, and leaving that without a choice refuses the entry.
      if (field.code().empty() || field.exists()) return true;
      if (!field.pick()) form_.refuse(field.entry);
      return true;
    }
  }
  return false;
}

// Forcing takes the values on screen, checked or not: a percent no budget
// line can hold stops it before anything is written.
void CostCodeForm::forceDefaults() {
  // Goes through the types in the order build() added them and stops at the first bad percent, so
  // the user is shown one message and taken to that entry.
  for (const auto& [entry, percent] : burdenPercents_)
    if (!burdenPercentFits(*percent)) {
      ui::Message(kBurdenRange, "Invalid Burden Percent", ui::Icon::Exclamation);
      form_.select(*entry);
      return;
    }
  ForceDefaults();
}

// Must run after the save, when JCD holds the saved row. A change that altered no field leaves the
// text empty and writes nothing. Deletions are not logged here: deleteHighlighted() in the
// cost-code list writes that row.
void CostCodeForm::writeAudit(int request) {
  const std::string code = clip(JCD.CostCode.str());
  std::string text;
  if (request == ui::InsertRecord)
    text = "Added cost code (" + code + ") " + JCD.Description.str();
  else if (request == ui::ChangeRecord && !sameCostCodeRow(opened_, JCD))
    text = "Changed cost code (" + code + ") " + JCD.Description.str();
  if (text.empty()) return;
  AuditLog log(kAuditAreaCostCodes);
  (void)log.write(text);  // a refused row has raised its warning; the saved code stands
}

void CostCodeForm::run() {
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      // Taken before any entry can alter JCD; a later copy would already contain edits, and
      // writeAudit() would miss them.
      opened_ = JCD;
      form_.setTitle(costCodeTitle(form_.request()));
      showDefaults();
      const bool viewing = form_.request() == ui::ViewRecord;
      force_->disable(viewing || !mayChange_);
      // F2 still works in the entries while viewing, so takeLookup() tests the request again
      // before it opens a list.
      for (CodeLookup& field : lookups_) field.button->disable(viewing);
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);
      continue;
    }
    // The lookups come before the test for Accepted because F2 reaches them as an alert key. Past
    // this line only accepted controls remain.
    if (takeLookup(*event) || !event->is(ui::EventKind::Accepted)) continue;
    if (event->control == costCode_) {
      // The typed code is replaced in the buffer by what EDITCOSTCODE returns for it, so the code
      // that is saved and logged is that one.
      JCD.CostCode = suite::EDITCOSTCODE(JCD.CostCode.str());
    } else if (event->control == heading_) {
      showDefaults();
    } else if (event->control == force_) {
      forceDefaults();
    } else if (event->control == help_) {
      form_.pressKey(ui::keys::F1);
    }
  }
  // Reached once the window has closed; a form left without saving writes no audit row.
  if (form_.saved()) writeAudit(form_.request());
}

}  // namespace

void UpdateJCCode() {
  // The request is only read here, not taken, so it is still set when the form is built. Each
  // early exit below takes it itself and answers RequestCancelled, which tells a caller such as
  // deleteHighlighted() that nothing was done.
  const int request = ui::GLOBALREQUEST();
  // Viewing is open to everyone; any other request needs the right to change codes.
  if (request != ui::ViewRecord && !mayChangeCodes()) {
    (void)ui::takeRequest();
    ui::beep();
    ui::Message(kCostCodesDenied, "Access Denied", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  if (!costCodeTablesOpen()) {
    (void)ui::takeRequest();
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  CostCodeForm form;
  form.run();
}

}  // namespace vltjc

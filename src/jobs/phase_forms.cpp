/*
 * Runs the three windows that add, change or show one billing phase, editing the shared JCP record
 * buffer in place. PhaseFormFrame holds what they have in common: it primes a new record, builds
 * the number, account and method controls, and handles those controls' events through take. Each
 * procedure opens the table, builds its controls, and then runs an accept loop that fills the
 * screen on OpenWindow and recomputes derived fields as entries are accepted. After a saved insert
 * it leaves a code in RepeatPhaseInsert for the caller. The job's values are read from the JCH
 * buffer, which must already hold the phase's job.
 */
#include "jobs/phase_forms.h"

#include <array>
#include <string>
#include <vector>

#include "jobs/budget_lines.h"
#include "jobs/job_rules.h"
#include "jobs/jobs_module.h"
#include "jobs/phase_codes.h"
#include "jobs/phase_order.h"
#include "jobs/procedures.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// One line of the billing method group. The code and rate are references into the JCP buffer, so
// writing through a row changes the record itself, while the text is only what the drop list
// shows. The two control pointers stay null until PhaseFormFrame::methods has built the controls.
struct MethodRow {
  const char* caption;
  CostType type;
  std::uint8_t& code;
  vlt::DecimalField<9, 4>& rate;
  vlt::Text<25> text;
  ui::DropList* list = nullptr;
  ui::Entry* rateEntry = nullptr;
};

std::vector<ui::Choice> methodChoices(CostType type) {
  std::vector<ui::Choice> choices;
  // Labor and equipment offer codes 0 to 5, the other types 0 to 4, so a stored 5 on another type
  // has no entry in its list.
  const int last = type == CostType::Labor || type == CostType::Equipment ? 5 : 4;
  for (int code = 0; code <= last; ++code) choices.emplace_back(billingMethodText(code, type));
  return choices;
}

// What the phase forms share: the request, the record, titles, the GL
// account with its list, the billing methods, the phase-number limit.
class PhaseFormFrame {
 public:
  PhaseFormFrame(const char* procedure, const char* helpTopic)
      : form("Update the JCPhase File", JCPhase), module(jobsModule()) {
    form.setProcedure(procedure);
    form.help(helpTopic).calculator().spellCheck().useUserFont();
    form.cancelWithoutWarning();
    // Cleared before the form runs, so a cancelled or failed insert leaves no request for another
    // one.
    module.RepeatPhaseInsert = 0;
  }

  // A new phase of the job: the number offered and the last place.
  void primeNewPhase() {
    const JCPhaseRecord primed = JCP;  // finding the last place reads the table
    const std::uint16_t sort = nextSortPosition(clip(JCH.JobID.str()));
    // nextSortPosition leaves the job's last phase in JCP; without this restore the new record
    // would start as a copy of that phase.
    JCP = primed;
    JCP.JobID = JCH.JobID;
    JCP.PhaseNumber = module.NextPhaseNumber;
    JCP.SortID = sort;
  }

  // The host is the form itself or a group in it, so the same entry can sit in either. The check
  // returns false after its message when the number is above the limit.
  ui::Entry& phaseNumber(ui::ControlHost& host) {
    host.prompt("Phase Number");
    ui::Entry& entry = host.entry(JCP.PhaseNumber, "@n6B").setUse("?JCP:PhaseNumber");
    form.validate(entry, [] {
      if (JCP.PhaseNumber <= kMaxPhaseNumber) return true;
      ui::Message("The phase number cannot be above " + std::to_string(kMaxPhaseNumber) + ".", "Invalid Phase Number",
                  ui::Icon::Exclamation);
      return false;
    });
    return entry;
  }

  // Keeps pointers to the controls it builds, because take recognises events by comparing control
  // addresses and accountControls hands the same four to a form that must hide them.
  void glAccount(ui::ControlHost& host, const char* prompt) {
    glPrompt_ = &host.prompt(prompt);
    account_ = &host.entry(JCP.GLAccount, "@s12").setUse("?JCP:GLAccount");
    account_->alert(ui::keys::F2);
    lookup_ = &host.button("...").setUse("?LookupAccount");
    codes_ = &host.button("&Edit Cost Code List").setUse("?EditCostCodes");
  }

  void methods(ui::ControlHost& host) {
    group_ = &host.group("Billing Method by Code Type");
    group_->prompt("Type");
    group_->prompt("Method");
    group_->prompt("Rate");
    for (MethodRow& row : rows_) {
      group_->prompt(row.caption);
      // The list is bound to the row's text, not to the stored code, so the code changes only
      // where take translates a choice back.
      row.list = &group_->dropList(row.text, methodChoices(row.type)).setUse(std::string("?Method") + row.caption);
      row.rateEntry = &group_->entry(row.rate, "@n14.4B").setUse(std::string("?Rate") + row.caption);
    }
  }

  // The method texts and the rates' states from the stored codes.
  void showMethods() {
    // Needs the controls made by methods, and the record already in JCP. It has to run again if
    // the codes are changed other than through the lists, or texts and rate entries would show the
    // old state.
    for (MethodRow& row : rows_) {
      row.text = billingMethodText(row.code, row.type);
      row.rateEntry->disable(!billingMethodHasRate(row.code));
    }
  }

  // A change of a phase described as "Framing" is titled "Changing a Billing Phase  (Framing)"; an
  // insert ends in "(New)". Any other request reads "View Record".
  void setTitle(const char* adding, const char* changing) {
    const int request = form.request();
    std::string title = request == ui::InsertRecord ? adding : request == ui::ChangeRecord ? changing : "View Record";
    if (request == ui::InsertRecord) title += "  (New)";
    if (request == ui::ChangeRecord) title += "  (" + clip(JCP.Description.str()) + ")";
    form.setTitle(title);
  }

  // The frame's own controls; true when the event was one of them.
  bool take(const ui::Event& event) {
    // Tested before the Accepted filter below, since F2 arrives as an AlertKey event and would be
    // dropped there.
    if (event.kind == ui::EventKind::AlertKey && event.control == account_ && event.key == ui::keys::F2) {
      pickAccount();
      return true;
    }
    if (!event.is(ui::EventKind::Accepted)) return false;
    if (event.control == lookup_) {
      pickAccount();
      return true;
    }
    if (event.control == codes_) {
      UpdateJCPhaseCodes();
      return true;
    }
    // The lookup runs when the entry itself is accepted, not in the pass OK makes over all
    // controls, so that pass does not open the account list.
    if (event.control == account_ && !form.acceptingAll()) {
      checkAccount();
      return true;
    }
    // Only a choice changes a code: a stored code the list cannot show
    // (material 5) stays through the pass on OK.
    for (MethodRow& row : rows_)
      if (event.control == row.list && !form.acceptingAll()) {
        // Translates the chosen text back to its code for this cost type, then enables or disables
        // the rate to match. The rate's value is left as it was.
        row.code = static_cast<std::uint8_t>(billingMethodCode(row.text.str(), row.type));
        row.rateEntry->disable(!billingMethodHasRate(row.code));
        return true;
      }
    return false;
  }

  // The account with its list and the cost-code list's button.
  void accountControls(std::vector<ui::Control*>& into) const {
    into.insert(into.end(), {glPrompt_, account_, lookup_, codes_});
  }
  ui::Group* methodGroup() const { return group_; }
  ui::Entry* account() const { return account_; }

  ui::FormWindow form;
  JobsModule& module;

 private:
  // The account list, positioned at the entry; a pick replaces the entry.
  bool pickAccount() {
    // The request is set just before the browse and the response read just after it, as both are
    // shared globals. Any response but RequestCompleted leaves the typed account unchanged.
    if (GLMaster.ensureOpen() != 0) return false;
    GLMaster.clear();
    GLM.Account = JCP.GLAccount;
    ui::GLOBALREQUEST() = ui::SelectRecord;
    vlt::suite::BrowseGLMaster();
    if (ui::GLOBALRESPONSE() != ui::RequestCompleted) return false;
    JCP.GLAccount = GLM.Account;
    return true;
  }

  // A typed account must exist: else one is picked or the focus stays.
  void checkAccount() {
    // An empty account is allowed, so it skips the lookup.
    if (clip(JCP.GLAccount.str()).empty() || GLMaster.ensureOpen() != 0) return;
    GLMaster.clear();
    GLM.Account = JCP.GLAccount;
    if (GLMaster.fetch(GLMasterFile::KeyAccount) == 0) return;
    // Reached only when the account was not found; a cancelled list then refuses the entry.
    if (!pickAccount()) form.refuse(account_);
  }

  // Binds each type to its own flag and markup in the JCP buffer, in the order shown on screen.
  // The captions also form the control names, as in "?MethodLabor" and "?RateLabor", so changing a
  // caption changes those names too.
  std::array<MethodRow, 6> rows_{{{"Labor", CostType::Labor, JCP.LaborFlag, JCP.LaborMarkup, {}},
                                  {"Material", CostType::Material, JCP.MaterialFlag, JCP.MaterialMarkup, {}},
                                  {"Subcontract", CostType::Subcontract, JCP.SubcontractFlag, JCP.SubcontractMarkup, {}},
                                  {"Equipment", CostType::Equipment, JCP.EquipmentFlag, JCP.EquipmentMarkup, {}},
                                  {"General", CostType::General, JCP.GeneralFlag, JCP.GeneralMarkup, {}},
                                  {"Burden", CostType::Burden, JCP.BurdenFlag, JCP.BurdenMarkup, {}}}};
  // Null until the matching builder has run. The unit-price form calls neither glAccount nor
  // methods, so it must not use showMethods or the accessors that return these pointers.
  ui::Group* group_ = nullptr;
  ui::Control* glPrompt_ = nullptr;
  ui::Entry* account_ = nullptr;
  ui::Button* lookup_ = nullptr;
  ui::Button* codes_ = nullptr;
};

// When the table cannot open, the pending request is taken and the response set to cancelled, so
// the caller sees the same answer as from a cancelled form.
bool phaseTablesOpen() {
  if (JCPhase.ensureOpen() == 0) return true;
  (void)ui::takeRequest();
  ui::GLOBALRESPONSE() = ui::RequestCancelled;
  return false;
}

}  // namespace

// The plain phase form: the contract amount is typed in and nothing is derived from it. The shared
// frame handles all control events, so its own loop acts only when the window opens.
void UpdateJCPhase() {
  if (!phaseTablesOpen()) return;
  PhaseFormFrame frame("UpdateJCPhase",
                       "html/JC_Job_Setup.htm#insert_or_change_a_billing_phase__non_aia_billing_form_");
  ui::FormWindow& form = frame.form;
  // Sets the starting values of a new record. They go into the codes, and showMethods turns them
  // into list texts when the window opens.
  form.primeFields = [&frame] {
    frame.primeNewPhase();
    for (std::uint8_t* code : {&JCP.LaborFlag, &JCP.MaterialFlag, &JCP.SubcontractFlag, &JCP.EquipmentFlag,
                               &JCP.GeneralFlag, &JCP.BurdenFlag})
      *code = 1;  // "Percent Markup"
  };
  ui::Entry& number = frame.phaseNumber(form);
  form.prompt("Description");
  ui::Entry& description = form.entry(JCP.Description, "@s30").setUse("?JCP:Description");
  form.prompt("Contract Amount");
  ui::Entry& contract = form.entry(JCP.ContractAmount, "@n-15.2B").setUse("?JCP:ContractAmount");
  form.prompt("Unit Name");
  ui::Entry& unit = form.entry(JCP.UnitName, "@s5").setUse("?JCP:UnitName");
  frame.glAccount(form, "GL Account");
  frame.methods(form);
  ui::Button& ok = form.button("OK").setUse("?OK");
  ok.setDefault();
  form.button("Cancel").setUse("?Cancel");
  form.autoEntry("UpdateJCPhase", {&description, frame.account(), &unit}, &ok);
  form.textCaseMenu({{&description, "JCP:Description"}});
  form.useHistory();  // the history key recalls the last saved line's value
  (void)contract;

  while (auto event = form.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      // The number can be typed for a new phase but not altered by a change; renumbering an
      // existing phase also has to update the number repeated in its links.
      number.disable(form.request() == ui::ChangeRecord);
      frame.showMethods();
      frame.setTitle("Adding a Billing Phase", "Changing a Billing Phase");
    }
    (void)frame.take(*event);
  }
  if (form.saved() && form.request() == ui::InsertRecord) frame.module.RepeatPhaseInsert = 6;
}

// The scheduled-value form. One record is either a line of text or a line with amounts, and
// whether the job tracks change orders decides which amounts can be typed.
void UpdateJCPhaseAIA() {
  if (!phaseTablesOpen()) return;
  PhaseFormFrame frame("UpdateJCPhaseAIA",
                       "html/JC_Job_Setup.htm#jc_insert_or_change_a_billing_phase__aia_billing_form_");
  ui::FormWindow& form = frame.form;
  form.primeFields = [&frame] {
    frame.primeNewPhase();
    // Only a starting value: the retainage entry can still be changed for this phase.
    JCP.AIARetainage = JCH.DefaultAIARetainage;
  };
  ui::Check& textLine = form.check("Text", JCP.TextFlag).setUse("?JCP:TextFlag");
  ui::TextBox& text = form.textBox(JCP.Text).setUse("?JCP:Text");
  ui::Group& general = form.group("General Information");
  frame.phaseNumber(general);
  ui::Control& descriptionPrompt = general.prompt("Description");
  ui::Entry& description = general.entry(JCP.Description, "@s30").setUse("?JCP:Description");
  ui::Control& originalPrompt = general.prompt("Original Scheduled Value");
  ui::Entry& original = general.entry(JCP.OriginalContractAmount, "@n-15.2").setUse("?JCP:OriginalContractAmount");
  ui::Control& changesPrompt = general.prompt("Total Change Orders");
  ui::Entry& changes = general.entry(JCP.ChangeOrderAmount, "@n-15.2").setUse("?JCP:ChangeOrderAmount");
  ui::Control& contractPrompt = general.prompt("Scheduled Value");
  ui::Entry& contract = general.entry(JCP.ContractAmount, "@n-15.2").setUse("?JCP:ContractAmount");
  ui::Control& quantityPrompt = general.prompt("Quantity (optional)");
  ui::Entry& quantity = general.entry(JCP.EstimatedQuantity, "@n-15.2").setUse("?JCP:EstimatedQuantity");
  ui::Control& unitPrompt = general.prompt("Unit Name (optional)");
  ui::Entry& unit = general.entry(JCP.UnitName, "@s5").setUse("?JCP:UnitName");
  ui::Control& retainagePrompt = general.prompt("Default Retainage");
  ui::Entry& retainage = general.entry(JCP.AIARetainage, "@n6.2~%~").setUse("?JCP:AIARetainage");
  frame.glAccount(general, "GL Account (optional)");
  frame.methods(form);
  ui::Button& ok = form.button("OK").setUse("?OK");
  ok.setDefault();
  form.button("Cancel").setUse("?Cancel");
  form.autoEntry("UpdateJCPhaseAIA", {&description, frame.account(), &unit}, &ok);
  form.textCaseMenu({{&description, "JCP:Description"}});
  form.useHistory();  // the history key recalls the last saved line's value

  // Read once from the job, so the layout and the recalculation in the loop agree for as long as
  // the window is open.
  const bool tracked = JCH.ChangeOrdersInPhase != 0;
  // The text box and the two data groups exclude each other. Hiding does not clear anything, so
  // switching the check back shows the earlier values again.
  auto showTextOrData = [&] {
    const bool isText = JCP.TextFlag != 0;
    text.hide(!isText);
    general.hide(isText);
    frame.methodGroup()->hide(isText);
  };
  auto setUp = [&] {
    showTextOrData();
    originalPrompt.hide(!tracked);
    original.hide(!tracked);
    changesPrompt.hide(!tracked);
    changes.hide(!tracked);
    // With tracking on, the change-order total and the scheduled value are both derived, so only
    // the original value is left open for typing.
    if (tracked) {
      changes.disable();
      contract.disable();
    } else if (JCP.COID != 0) {
      // A change order's line: only its number and billing methods are kept here.
      std::vector<ui::Control*> hidden = {&textLine,       &descriptionPrompt, &description, &contractPrompt, &contract,
                                          &quantityPrompt, &quantity,          &unitPrompt,  &unit,           &retainagePrompt,
                                          &retainage};
      frame.accountControls(hidden);
      for (ui::Control* control : hidden) control->hide();
    }
    frame.showMethods();
    frame.setTitle("Adding a Scheduled Value", "Changing a Scheduled Value");
  };

  while (auto event = form.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) setUp();
    // The frame sees each event first; what it handled, or what is not an acceptance, needs
    // nothing more here.
    if (frame.take(*event) || !event->is(ui::EventKind::Accepted)) continue;
    if (event->control == &textLine) {
      showTextOrData();
    } else if (event->control == &original && tracked) {
      // The contract entry is disabled in this mode, so a new original value has to be carried
      // into it here.
      JCP.ContractAmount = scheduledContract(JCP);
    } else if (event->control == &ok && !form.acceptingAll()) {
      // Phase is the 16-bit copy of the number. The entry's limit keeps it positive: 32767 fits,
      // while 32768 would turn into -32768.
      JCP.Phase = static_cast<std::int16_t>(JCP.PhaseNumber & 0xFFFF);
      // A line made from a change order keeps its mark (and its protection).
      if (JCP.COID == 0) JCP.ChangeOrderID = "";
      // The unit price has no entry on this form, so it is derived from the final contract and
      // quantity when OK is pressed.
      JCP.UnitPrice = scheduledUnitPrice(JCP.ContractAmount.value(), JCP.EstimatedQuantity.value());
    }
  }
  if (form.saved() && form.request() == ui::InsertRecord) frame.module.RepeatPhaseInsert = 2;
}

namespace {

// "42 - name" for the budget line in the JCCost buffer's vendor, "None"
// without one.
std::string subcontractorOf(bool found) {
  // JCC is read only when the caller found the line; otherwise it may still hold an unrelated
  // record. A vendor that cannot be read still shows its number, as in "42 - ".
  if (!found || JCC.VendorNo == 0) return "None";
  std::string name;
  if (APVendor.ensureOpen() == 0) {
    APVendor.clear();
    APV.VendorID = JCC.VendorNo;
    if (APVendor.fetch(APVendorFile::KEYVENDORID) == 0) name = APV.VendorName.str();
  }
  return std::to_string(JCC.VendorNo) + " - " + name;
}

}  // namespace

// The unit-price form. The cost code is edited in a local text and reaches the record on OK, while
// description, unit, price and quantity are edited directly in JCP and can be filled from the
// picked budget line.
void UpdateJCPhaseUPB() {
  if (!phaseTablesOpen()) return;
  PhaseFormFrame frame("UpdateJCPhaseUPB",
                       "html/JC_Job_Setup.htm#insert_or_change_a_billing_phase__unit_price_billing_form");
  ui::FormWindow& form = frame.form;
  form.primeFields = [&frame] { frame.primeNewPhase(); };
  vlt::Text<14> code;
  vlt::Text<50> subcontractor;
  // Stays true once set, so a code accepted later in the same opening also refills the fields from
  // its budget line.
  bool picked = false;  // a budget line was picked in this opening

  frame.phaseNumber(form);
  form.prompt("Cost Code");
  ui::Entry& codeEntry = form.entry(code, "@s14").setUse("?CostCode");
  codeEntry.alert(ui::keys::F2);
  ui::Button& lookup = form.button("...").setUse("?LookupCostCode");
  form.prompt("Subcontractor");
  form.display(subcontractor).setUse("?Subcontractor");
  form.prompt("Description");
  ui::Entry& description = form.entry(JCP.Description, "@s30").setUse("?JCP:Description");
  form.prompt("Estimated Quantity");
  ui::Entry& quantity = form.entry(JCP.EstimatedQuantity, "@n-15.2").setUse("?JCP:EstimatedQuantity");
  form.prompt("Unit Name");
  ui::Entry& unit = form.entry(JCP.UnitName, "@s5").setUse("?JCP:UnitName");
  form.prompt("Unit Price");
  ui::Entry& price = form.entry(JCP.UnitPrice, "@n-15.4").setUse("?JCP:UnitPrice");
  form.prompt("Total");
  form.entry(JCP.ContractAmount, "@n-15.2").setUse("?JCP:ContractAmount");
  ui::Button& ok = form.button("OK").setUse("?OK");
  ok.setDefault();
  form.button("Cancel").setUse("?Cancel");
  form.autoEntry("UpdateJCPhaseUPB", {&codeEntry, &description, &unit}, &ok);
  form.textCaseMenu({{&description, "JCP:Description"}});
  form.useHistory();  // the history key recalls the last saved line's value

  // Called after each change of price or quantity, and on opening, to keep the contract equal to
  // their product.
  auto recomputeTotal = [] { JCP.ContractAmount = unitPriceContract(JCP.UnitPrice.value(), JCP.EstimatedQuantity.value()); };
  // BrowseJCCost in select mode over the job's lines; a pick replaces the code.
  auto pickLine = [&] {
    // The job and filter travel to the browse in shared globals, and the JCC key fields are primed
    // with the current code as its starting point.
    vlt::suite::JobField() = JCH.JobID.str();
    vlt::suite::REPORTFILTER() = "UPBilling";
    JCCost.clear();
    JCC.JobID = JCH.JobID;
    JCC.EntryMask = code;
    ui::GLOBALREQUEST() = ui::SelectRecord;
    openProcedure("BrowseJCCost");
    if (ui::GLOBALRESPONSE() != ui::RequestCompleted) return false;
    code = JCC.EntryMask;
    picked = true;
    return true;
  };
  // Checks the code and, after a pick, copies its budget line into the phase. An empty code is
  // accepted and leaves the other fields as they are.
  auto takeCode = [&] {
    // A bare code (no type letter) means the code's subcontract line.
    if (static_cast<int>(clip(code.str()).size()) == vlt::suite::COSTCODELEN()) code = clip(code.str()) + "S";
    vlt::suite::JobField() = JCH.JobID.str();
    vlt::suite::REPORTFILTER() = "UPBilling";
    if (clip(code.str()).empty()) return;
    // The browse opens only when the code has no budget line; cancelling it refuses the entry.
    if (!findBudgetLine(JCH.JobID.str(), code.str()) && !pickLine()) return form.refuse(&codeEntry);
    // A typed code that exists is only checked, so the description, price and quantity already on
    // the phase are not overwritten.
    if (!picked) return;
    // Looks the line up again by the final code, so that JCC holds that line whether the pick came
    // from here or from the lookup button.
    const bool found = findBudgetLine(JCH.JobID.str(), code.str());
    if (!found) return;
    // Cut to the 30 and 5 characters the phase's own entries accept.
    JCP.Description = JCC.Description.str().substr(0, 30);
    JCP.UnitName = JCC.UnitName.str().substr(0, 5);
    JCP.UnitPrice = JCC.BillingUnitPrice.value();
    JCP.EstimatedQuantity = JCC.CurrentUnitBudget.value();
    subcontractor = subcontractorOf(true);
    recomputeTotal();
  };

  while (auto event = form.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      // The local code starts from the stored list, of which only the first 14 characters are
      // used.
      code = JCP.CostCodeList.str().substr(0, 14);
      subcontractor = subcontractorOf(findBudgetLine(JCH.JobID.str(), code.str()));
      recomputeTotal();
      frame.setTitle("Adding a Billing Phase", "Changing a Billing Phase");
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->control == &codeEntry && event->key == ui::keys::F2) {
      // F2 is turned into a press of the lookup button, so both take the same path.
      form.post(ui::Event(ui::EventKind::Accepted, &lookup));
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == &lookup) {
      (void)pickLine();
      // The pick itself fills only the code; posting the entry's acceptance makes takeCode check
      // it and copy the line. This is posted after a cancelled browse too.
      form.post(ui::Event(ui::EventKind::Accepted, &codeEntry));
    } else if (event->control == &codeEntry && !form.acceptingAll()) {
      takeCode();
    } else if (event->control == &quantity || event->control == &price) {
      recomputeTotal();
    } else if (event->control == &ok && !form.acceptingAll()) {
      // The local code must be copied here, or the record would keep its old cost code.
      JCP.CostCodeList = code.str();
    }
  }
  if (form.saved() && form.request() == ui::InsertRecord) frame.module.RepeatPhaseInsert = 7;
}

}  // namespace vltjc

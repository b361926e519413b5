// UpdateJCCost: the budget-line form.
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "budget/budget_line.h"
#include "budget/budget_line_defaults.h"
#include "budget/budget_line_windows.h"
#include "budget/cost_codes.h"
#include "frame/frame.h"
#include "jobs/audit_log.h"
#include "jobs/change_order_totals.h"
#include "jobs/jobs_module.h"
#include "jobs/job_rows.h"
#include "jobs/procedures.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/entity_notes.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

constexpr const char* kLineFormHelp = "html/JC_Cost_Code_Budget.htm";
// The longest wait for the transaction that afterSave opens once the line is stored.
constexpr std::chrono::seconds kLineFormWait{5};

// The captions of the cost-type list, in the order of kCostTypeLetters; the
// last is the company's name for burden.
std::vector<std::string> lineTypeCaptions() {
  // Stands when the company record cannot be read or holds no name of its own.
  std::string burden = "Burden";
  if (Systems.ensureOpen() == 0 && Systems.setFileOrder() == 0 && Systems.next() == 0 &&
      !clip(SYS.UDCostType.str()).empty())
    burden = clip(SYS.UDCostType.str());
  return {"Labor", "Material", "Subcontract", "Equipment", "General", burden};
}

// The keypad keys that choose a type in the list, in the order of kCostTypeLetters.
const std::vector<ui::Key>& lineTypeKeys() {
  // Built once and returned by reference, so the iterators run() compares belong to the same
  // vector.
  static const std::vector<ui::Key> keys = {ui::Key("Pad1"), ui::Key("Pad2"), ui::Key("Pad3"),
                                            ui::Key("PadPoint"), ui::Key("Pad6"), ui::Key("Pad9")};
  return keys;
}

// Also false when the company record cannot be read; okChecks then leaves the reported cost as it
// is.
bool lineFieldReportMethodTwo() {
  return Systems.ensureOpen() == 0 && Systems.setFileOrder() == 0 && Systems.next() == 0 &&
         SYS.FieldReportMethod.value() == vlt::Decimal(2);
}

// A line of the billing-phase list.
struct LinePhaseChoice {
  std::string description;
  // Goes into the link row as its phase, next to the record ID.
  std::uint32_t number = 0;
  // 0 marks the "None" row, which syncPhaseLink takes as a wish for no link.
  std::uint32_t recordId = 0;
};

// Shows the form's phase vector without copying it. The vector must outlive this object, and rows
// put into it later show up by themselves.
class LinePhaseRows : public ui::RowSource {
 public:
  explicit LinePhaseRows(const std::vector<LinePhaseChoice>& rows) : rows_(rows) {}
  std::size_t count() const override { return rows_.size(); }
  ui::Row row(std::size_t position) const override {
    // The list counts its rows from 1, the vector from 0.
    return ui::Row{{ui::Cell(rows_.at(position - 1).description)}};
  }

 private:
  const std::vector<LinePhaseChoice>& rows_;
};

// "None", then the job's phases by number.
std::vector<LinePhaseChoice> linePhaseChoices(const std::string& job) {
  // This row is there even when the phase table cannot be opened, so open() can rely on a first
  // element.
  std::vector<LinePhaseChoice> rows{{"None", 0, 0}};
  if (JCPhase.ensureOpen() != 0) return rows;
  JCPhase.clear();
  JCP.JobID = job;
  // The read starts at the job's first phase and stops at the first row of another job.
  if (JCPhase.setFrom(JCPhaseFile::KEYJOBPHASE) == 0)
    while (JCPhase.next() == 0 && clip(JCP.JobID.str()) == job)
      rows.push_back({clip(JCP.Description.str()), JCP.PhaseNumber, JCP.RecordID});
  return rows;
}

// The line's link (job, entry mask) into the JCBillCode buffer.
bool lineLinkFound(const std::string& job, const std::string& mask) {
  // On success the link row stays in the JCBillCode buffer: open() reads its phase from there, and
  // syncPhaseLink updates or removes that very row.
  if (JCBillCode.ensureOpen() != 0) return false;
  JCBillCode.clear();
  JCB.JobID = job;
  JCB.CostCode = mask;
  return JCBillCode.fetch(JCBillCodeFile::KEYJOBCODE) == 0;
}

// The action follows the error text directly, so callers begin it with a blank.
void lineTableFailure(const std::string& action) {
  ui::Message(vlt::errorText() + action, "", ui::Icon::Exclamation);
}

// A code field with its table: the typed code must be in it, or be picked.
struct LineLookup {
  ui::Control* entry = nullptr;
  ui::Button* button = nullptr;
  // A blank code is accepted without a table check.
  std::function<bool()> blank;
  std::function<bool()> exists;
  std::function<bool()> pick;  // true when a row was chosen and put into the line
};

// One opening of the form on the line in the JCC buffer. The entries are bound to the JCC fields,
// so an edit changes the buffer at once and the old values survive just in opened_ and the opening
// amounts. run() handles events until the window closes and then does the work that follows a save
// or an abandoned insert. phaseRows_ refers to a member, so the object must stay where it was
// built.
class BudgetLineForm {
 public:
  BudgetLineForm();
  void run();

 private:
  void build();
  void buildIdentity();
  void buildVendor();
  void buildDefaults();
  void buildBudgets();
  LineLookup& lookup(ui::ControlHost& host, ui::Control& entry, const std::string& use,
                     std::function<bool()> blank, std::function<bool()> exists, std::function<bool()> pick);
  void open();
  void showType();
  void typeChosen();
  void codeAccepted();
  // The vendor lines of the line's vendor; false when there is none.
  bool showVendor();
  bool takeLookup(const ui::Event& event);
  void selected(const ui::Control* control);
  void accepted(const ui::Control* control);
  bool okChecks();
  void recalcChangeOrders();
  void recalcFromPriceFile();
  void takePhaseRow();
  void notes();
  void afterSave();
  void syncPhaseLink(const std::string& job, const std::string& mask);
  void dropNotesOfUnsavedLine();

  ui::FormWindow form_{"Update the JCCost File", JCCost};
  std::string job_;  // the job the caller named: an insert starts from a cleared buffer
  std::vector<std::string> captions_ = lineTypeCaptions();
  // Holds the caption shown in the type list; the line itself stores the letter, which typeChosen
  // derives from it.
  vlt::Text<11> tempType_;
  BudgetLineDefaults defaults_;
  vlt::Text<35> vendorName_, vendorAddress_, vendorAddress2_, vendorPhone_;
  std::vector<LinePhaseChoice> phases_;
  // Bound to the vector above. open() assigns new rows to that same vector, so the list sees them.
  LinePhaseRows phaseRows_{phases_};
  LinePhaseChoice chosenPhase_;
  // The line as open() found it. The audit texts, the old phase link and the old note owner are
  // worked out from it after the save.
  JCCostRecord opened_;
  vlt::Decimal openingCurrentBudget_;
  vlt::Decimal openingReported_;
  std::uint8_t purchaseOrderCreated_ = 0;
  std::vector<std::string> notesOwners_;  // owner IDs the notes window was opened on
  // A deque keeps references to its elements valid while more are added. buildDefaults holds
  // several such references at once, which a growing vector would break.
  std::deque<LineLookup> lookups_;

  ui::Group* identity_ = nullptr;
  ui::Entry* costCode_ = nullptr;
  ui::DropList* type_ = nullptr;
  ui::Entry* group_ = nullptr;
  ui::Entry* vendor_ = nullptr;
  ui::Button* contract_ = nullptr;
  ui::Entry* account_ = nullptr;
  std::vector<ui::Control*> payroll_;
  std::vector<ui::Control*> piecework_;
  ui::OptionGroup* quantitySource_ = nullptr;
  std::vector<ui::Control*> burden_;
  ui::List* phaseList_ = nullptr;
  ui::Button* priceFile_ = nullptr;
  ui::Group* budget_ = nullptr;
  ui::Group* subBudget_ = nullptr;
  // Two entries each for the same JCC field: index 0 in the Budget group, index 1 in the
  // Subcontract Budget group. The event code searches the vector, so it need not know which group
  // is showing.
  std::vector<ui::Control*> currentUnits_, currentBudgets_, unitCosts_;
  ui::Entry* originalContract_ = nullptr;
  ui::Button* notes_ = nullptr;
  ui::Button* recalc_ = nullptr;
  ui::Button* piecework_button_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

BudgetLineForm::BudgetLineForm() : job_(clip(JCC.JobID.str())) {
  form_.setProcedure("UpdateJCCost");
  form_.setIcon("jc.ico");
  form_.help(kLineFormHelp);
  form_.numberWhenWritten();  // no half-made line stands in the job's budget
  form_.primeFields = [this] {
    JCC.JobID = job_;
    // The value of the "Invoices" radio button, so a new line starts on that choice.
    JCC.QuantitySource = "I";
  };
  build();
}

// Gives a code field its F2 key and its "..." button and records how to check and pick its value.
// takeLookup walks the recorded fields, so a further lookup needs no event code of its own. The
// returned reference lets the caller reach the button.
LineLookup& BudgetLineForm::lookup(ui::ControlHost& host, ui::Control& entry, const std::string& use,
                                   std::function<bool()> blank, std::function<bool()> exists,
                                   std::function<bool()> pick) {
  LineLookup& added = lookups_.emplace_back();
  added.entry = &entry;
  entry.alert(ui::keys::F2);
  added.button = &host.button("...").setUse(use);
  added.blank = std::move(blank);
  added.exists = std::move(exists);
  added.pick = std::move(pick);
  return added;
}

void BudgetLineForm::build() {
  buildIdentity();
  buildVendor();
  buildDefaults();
  buildBudgets();
  ok_ = &form_.button("OK").setUse("?OK");
  ok_->setDefault();
  form_.button("Cancel").setUse("?Cancel");
  help_ = &form_.button("Help").setUse("?HELP");
  form_.okButton(*ok_);
  form_.check("Cost Code is Inactive, Disallow Future Postings", JCC.Inactive).setUse("?JCC:Inactive");

  // The entries are found by their use names, so the groups must have been built by now.
  std::vector<ui::Control*> autoEntries;
  for (const char* use : {"?JCC:BillingCode", "?JCC:CertifiedCraft", "?JCC:ControlAccount", "?JCC:CostCode",
                          "?JCC:Description", "?JCC:GroupCode", "?JCC:ItemID", "?JCC:Liability", "?JCC:UnitName",
                          "?JCC:UnitName:2", "?JCC:UnitName:3", "?JCC:WorkersComp"})
    autoEntries.push_back(form_.find(use));
  form_.autoEntry("UpdateJCCost", autoEntries, ok_);
  // Collects the entries existing at this point; one created later would have no history.
  std::vector<ui::Control*> history;
  for (ui::Control* control : form_.controls())
    if (control->kind() == ui::ControlKind::Entry) history.push_back(control);
  form_.useHistory(history, ui::Key("Ctrl+`"));
  form_.spellCheck();
  form_.calculator();
  form_.useUserFont();
  // run() answers this key with the edit menu.
  form_.alert(ui::keys::MouseRight);
}

// The fields of this group are locked together: open() disables the group when another table names
// the line, which covers the description as well as code, type and group.
void BudgetLineForm::buildIdentity() {
  identity_ = &form_.group("Cost Code Information");
  identity_->setUse("?GROUP1");
  ui::Group& g = *identity_;
  g.prompt("Cost Code");
  costCode_ = &g.entry(JCC.CostCode, "@s10").setUse("?JCC:CostCode");
  lookup(
      g, *costCode_, "?CALLLOOKUP", [] { return clip(JCC.CostCode.str()).empty(); },
      [] {
        // Clearing first leaves nothing of an earlier row beside the key. A hit leaves the
        // dictionary row in the JCCode buffer.
        JCCode.clear();
        JCD.CostCode = JCC.CostCode.str();
        return JCCode.fetch(JCCodeFile::KEYCOSTCODE) == 0;
      },
      [] { return suite::pickInto(JCCode, JCD.CostCode, BrowseJCCode, JCC.CostCode); });
  g.prompt("Description");
  g.entry(JCC.Description, "@s100").setUse("?JCC:Description");
  g.prompt("Cost Type");
  std::vector<ui::Choice> choices;
  for (const std::string& caption : captions_) choices.emplace_back(caption);
  // The list works on the caption, so JCC.CostType changes only once typeChosen has run.
  type_ = &g.dropList(tempType_, choices).setUse("?TEMPTYPE");
  for (const ui::Key& key : lineTypeKeys()) type_->alert(key);
  g.prompt("Group Code");
  group_ = &g.entry(JCC.GroupCode, "@s3").setUse("?JCC:GroupCode");
  form_.textCaseMenu({{form_.find("?JCC:Description"), "JCC:Description"}});
}

void BudgetLineForm::buildVendor() {
  ui::Group& g = form_.group("Subcontractor / Vendor");
  g.setUse("?SUBGROUP");
  g.prompt("Vendor");
  vendor_ = &g.entry(JCC.VendorNo, "@n_6b").setUse("?JCC:VendorNo");
  // The vendor is a number, and 0 stands for no vendor, so it passes unchecked.
  lookup(
      g, *vendor_, "?CALLLOOKUP:2", [] { return JCC.VendorNo == 0; },
      [] {
        APVendor.clear();
        APV.VendorID = JCC.VendorNo;
        return APVendor.fetch(APVendorFile::KEYVENDORID) == 0;
      },
      [] { return suite::pickInto(APVendor, APV.VendorID, suite::BrowseAPVendor, JCC.VendorNo); });
  g.display(vendorName_, "@s35").setUse("?VENDORNAME");
  g.display(vendorAddress_, "@s35").setUse("?VENDORADDRESS");
  g.display(vendorAddress2_, "@s35").setUse("?VENDORADDRESS2");
  g.display(vendorPhone_, "@s35").setUse("?VENDORPHONE");
  contract_ = &g.button("Edit Contract Information").setUse("?CONTRACTBUTTON");
  // Hidden until showType finds a subcontract line.
  contract_->hide();
}

void BudgetLineForm::buildDefaults() {
  ui::Group& g = form_.group("Defaults");
  g.setUse("?GROUP3");
  g.prompt("GL Account");
  account_ = &g.entry(JCC.ControlAccount, "@s12").setUse("?JCC:ControlAccount");
  lookup(
      g, *account_, "?CALLLOOKUP:3", [] { return clip(JCC.ControlAccount.str()).empty(); },
      [] {
        GLMaster.clear();
        GLM.Account = JCC.ControlAccount.str();
        return GLMaster.fetch(GLMasterFile::KeyAccount) == 0;
      },
      [] { return suite::pickInto(GLMaster, GLM.Account, suite::BrowseGLMaster, JCC.ControlAccount); });

  // The captions go into payroll_ as well, so showType greys a caption along with its field.
  auto payrollPrompt = [&](const char* text) { payroll_.push_back(&g.prompt(text)); };
  payrollPrompt("Workers Comp");
  ui::Entry& workersComp = g.entry(JCC.WorkersComp, "@s8").setUse("?JCC:WorkersComp");
  LineLookup& wc = lookup(
      g, workersComp, "?CALLLOOKUP:4", [] { return clip(JCC.WorkersComp.str()).empty(); },
      [] {
        PRWC.clear();
        PRW.WCID = JCC.WorkersComp.str();
        return PRWC.fetch(PRWCFile::KEYWCID) == 0;
      },
      [] { return suite::pickInto(PRWC, PRW.WCID, suite::BROWSEPRWC, JCC.WorkersComp); });
  payrollPrompt("Liability");
  ui::Entry& liability = g.entry(JCC.Liability, "@s8").setUse("?JCC:Liability");
  LineLookup& lb = lookup(
      g, liability, "?CALLLOOKUP:5", [] { return clip(JCC.Liability.str()).empty(); },
      [] {
        PRLIAB.clear();
        PRLB.LBID = JCC.Liability.str();
        return PRLIAB.fetch(PRLIABFile::KEYLBID) == 0;
      },
      [] { return suite::pickInto(PRLIAB, PRLB.LBID, suite::BROWSEPRLIAB, JCC.Liability); });
  lb.button->setTip("Liability Craft ID");
  payrollPrompt("Certified Craft");
  ui::Entry& certified = g.entry(JCC.CertifiedCraft, "@s8").setUse("?JCC:CertifiedCraft");
  LineLookup& cc = lookup(
      g, certified, "?CALLLOOKUP:6", [] { return clip(JCC.CertifiedCraft.str()).empty(); },
      [] {
        PRCERT.clear();
        PRC.CertifiedID = JCC.CertifiedCraft.str();
        return PRCERT.fetch(PRCERTFile::KEYCERTIFIEDID) == 0;
      },
      [] { return suite::pickInto(PRCERT, PRC.CertifiedID, suite::BROWSEPRCERT, JCC.CertifiedCraft); });
  payrollPrompt("Fringe Table");
  ui::Entry& fringe = g.entry(JCC.FringeTable, "@n6b").setUse("?JCC:FringeTable");
  LineLookup& ft = lookup(
      g, fringe, "?CALLLOOKUP:7", [] { return JCC.FringeTable == 0; },
      [] {
        PRUnTabl.clear();
        PRUT.TableID = JCC.FringeTable;
        return PRUnTabl.fetch(PRUnTablFile::KEYTABLEID) == 0;
      },
      [] { return suite::pickInto(PRUnTabl, PRUT.TableID, suite::BROWSEPRUNTABL, JCC.FringeTable); });
  payroll_.insert(payroll_.end(), {&workersComp, wc.button, &liability, lb.button, &certified, cc.button, &fringe,
                                   ft.button});
  quantitySource_ = &g.option("Source for Quantity Updates", JCC.QuantitySource).setUse("?JCC:QuantitySource");
  quantitySource_->radio("Invoices", "I");
  quantitySource_->radio("Field Reports", "F");
  g.prompt("Note: If Wage Rate Table is being used, this Fringe Table may be overwritten");

  piecework_.push_back(&g.prompt("Piecework Rate"));
  piecework_.push_back(&g.entry(JCC.PieceworkRate, "@n-11.2b").setUse("?JCC:PieceworkRate"));
  piecework_.push_back(&g.prompt("per"));
  // Another entry on the field that the budget groups also show; the ":2" in the use name tells
  // them apart.
  piecework_.push_back(&g.entry(JCC.UnitName, "@s8").setUse("?JCC:UnitName:2"));
  piecework_button_ = &g.button("Emp Specific").setUse("?PIECEWORKBUTTON");
  piecework_.push_back(piecework_button_);

  burden_.push_back(&g.prompt("Additional Burden"));
  burden_.push_back(&g.entry(JCC.PercentBurden, "@N6.2b").setUse("?JCC:PercentBurden"));
  burden_.push_back(&g.prompt("%"));
  burden_.push_back(&g.entry(JCC.UnitBurden, "@n-11.2b").setUse("?JCC:UnitBurden"));
  burden_.push_back(&g.prompt("/Unit"));

  g.prompt("Billing Phase");
  // The list is still empty here, since the form is built before open() reads the phases.
  phaseList_ = &g.list({ui::Column("Billing Phase", 140, "@s35")}, &phaseRows_);
  phaseList_->setUse("?LIST3");
  g.prompt("Billing Code");
  g.entry(JCC.BillingCode, "@s20").setUse("?JCC:BillingCode");
  g.prompt("Unit Price");
  g.entry(JCC.BillingUnitPrice, "@n-15.3b").setUse("?JCC:BillingUnitPrice");
  g.prompt("Item ID");
  ui::Entry& item = g.entry(JCC.ItemID, "@s15").setUse("?JCC:ItemID");
  LineLookup& it = lookup(
      g, item, "?CALLLOOKUP:8", [] { return clip(JCC.ItemID.str()).empty(); },
      [] {
        INMaster.clear();
        INM.ItemID = JCC.ItemID.str();
        return INMaster.fetch(INMasterFile::KeyItemID) == 0;
      },
      [] { return suite::pickInto(INMaster, INM.ItemID, suite::BROWSEINMASTER, JCC.ItemID); });
  it.button->setTip("Item ID Number");
  // Shows whether a purchase-order line was made from this line; the link
  // itself is the purchase order's and is never typed over here.
  g.check("Purchase Order Created", purchaseOrderCreated_).setUse("?JCC:PurchaseOrderDetailID").disable();
  priceFile_ = &g.button("Recalculate Budget from Price File").setUse("?RECALCFROMPRICEFILE");
}

// Lays out two groups over largely the same JCC fields. The subcontract group adds the original
// contract, which a plain budget does not show. Both are built once, and showType decides which
// one is seen, so an amount typed in one stands in the other after a change of type.
void BudgetLineForm::buildBudgets() {
  // Each group reads as a table: the amounts' rows under the columns of
  // quantity, unit name, unit cost and amount; one unit name and unit cost
  // serve every row, so they stand in the first.
  budget_ = &form_.group("Budget");
  budget_->setUse("?BUDGETGROUP");
  ui::Group& b = *budget_;
  std::vector<ui::Control*> heads;
  for (const char* heading : {"Original", "Change Orders", "Current", "Quantity", "Unit Name", "Unit Cost", "Amount"})
    heads.push_back(&b.prompt(heading));
  ui::Control& originalUnits = b.entry(JCC.OriginalUnitBudget, "@n-18.2b").setUse("?JCC:OriginalUnitBudget");
  ui::Control& changeUnits = b.entry(JCC.ChangeOrderUnits, "@n-18.2b").setUse("?JCC:ChangeOrderUnits");
  currentUnits_.push_back(&b.entry(JCC.CurrentUnitBudget, "@n-18.2b").setUse("?JCC:CurrentUnitBudget"));
  ui::Control& unitName = b.entry(JCC.UnitName, "@s8").setUse("?JCC:UnitName");
  unitCosts_.push_back(&b.entry(JCC.UnitCost, "@n-18.2b").setUse("?JCC:UnitCost"));
  ui::Control& originalBudget = b.entry(JCC.OriginalBudget, "@n-18.2b").setUse("?JCC:OriginalBudget");
  ui::Control& changeOrders = b.entry(JCC.ChangeOrders, "@n-18.2b").setUse("?JCC:ChangeOrders");
  currentBudgets_.push_back(&b.entry(JCC.CurrentBudget, "@n-18.2b").setUse("?JCC:CurrentBudget"));
  // Headings 3 to 6 are the columns, 0 to 2 the row captions; a null cell stays empty.
  b.grid({heads[3], heads[4], heads[5], heads[6]},
         {{heads[0], {&originalUnits, &unitName, unitCosts_[0], &originalBudget}},
          {heads[1], {&changeUnits, nullptr, nullptr, &changeOrders}},
          {heads[2], {currentUnits_[0], nullptr, nullptr, currentBudgets_[0]}}});
  notes_ = &b.button("Notes...").setUse("?NOTES");

  subBudget_ = &form_.group("Subcontract Budget");
  subBudget_->setUse("?SUBBUDGETGROUP").hide();
  ui::Group& s = *subBudget_;
  // The vector is reused, so the numbering starts again: here 0 to 3 are row captions and 4 to 6
  // columns.
  heads.clear();
  for (const char* heading :
       {"Orig. Estimate", "Orig. Contract", "Change Orders", "Curr. Contract", "Quantity", "Unit Name", "Unit Cost"})
    heads.push_back(&s.prompt(heading));
  ui::Control& estimateUnits = s.entry(JCC.OriginalUnitBudget, "@n-18.2b").setUse("?JCC:OriginalUnitBudget:2");
  ui::Control& contractChangeUnits = s.entry(JCC.ChangeOrderUnits, "@n-18.2b").setUse("?JCC:ChangeOrderUnits:2");
  currentUnits_.push_back(&s.entry(JCC.CurrentUnitBudget, "@n-18.2b").setUse("?JCC:CurrentUnitBudget:2"));
  ui::Control& contractUnitName = s.entry(JCC.UnitName, "@s8").setUse("?JCC:UnitName:3");
  unitCosts_.push_back(&s.entry(JCC.UnitCost, "@n-18.2b").setUse("?JCC:UnitCost:2"));
  ui::Control& estimate = s.entry(JCC.OriginalBudget, "@n-18.2b").setUse("?JCC:OriginalBudget:2");
  originalContract_ = &s.entry(JCC.OriginalContract, "@n-18.2b").setUse("?JCC:OriginalContract");
  ui::Control& contractChanges = s.entry(JCC.ChangeOrders, "@n-18.2b").setUse("?JCC:ChangeOrders:2");
  currentBudgets_.push_back(&s.entry(JCC.CurrentBudget, "@n-18.2b").setUse("?JCC:CurrentBudget:2"));
  // The rows name the amounts, so their column needs no heading.
  s.grid({heads[4], heads[5], heads[6], nullptr},
         {{heads[0], {&estimateUnits, &contractUnitName, unitCosts_[1], &estimate}},
          {heads[1], {nullptr, nullptr, nullptr, originalContract_}},
          {heads[2], {&contractChangeUnits, nullptr, nullptr, &contractChanges}},
          {heads[3], {currentUnits_[1], nullptr, nullptr, currentBudgets_[1]}}});
  recalc_ = &s.button("Recalculate").setUse("?RECALC");
  recalc_->setTip("Recalculate Original Contract (Current Contract less Total Change Orders)");
}

// Runs once the window opens, when JCC holds the stored line or a newly primed one. Copies of the
// old values are taken first, then the phase list, the defaults and the controls are set from the
// line.
void BudgetLineForm::open() {
  const int request = form_.request();
  form_.setTitle(ui::recordFormTitle(request, "a Cost Code Budget"));
  // Must come before anything changes JCC, or the audit texts would compare the line with itself.
  opened_ = JCC;
  job_ = clip(JCC.JobID.str());
  purchaseOrderCreated_ = JCC.PurchaseOrderDetailID != 0 ? 1 : 0;

  phases_ = linePhaseChoices(job_);
  // "None" stands unless a link is found whose phase is among the job's phases.
  chosenPhase_ = phases_.front();
  if (lineLinkFound(job_, clip(JCC.EntryMask.str()))) {
    const auto linked = std::find_if(phases_.begin(), phases_.end(),
                                     [](const LinePhaseChoice& row) { return row.recordId == JCB.JCPRecordID; });
    if (linked != phases_.end()) chosenPhase_ = *linked;
  }
  // chosenPhase_ was copied from this list, so the search finds a row; the one added below turns
  // the index into the list's count from 1.
  const auto chosenAt = std::find_if(phases_.begin(), phases_.end(), [this](const LinePhaseChoice& row) {
    return row.recordId == chosenPhase_.recordId;
  });
  phaseList_->select(static_cast<std::size_t>(chosenAt - phases_.begin()) + 1);

  // A new line has no code yet; its defaults are loaded by codeAccepted. The call also leaves the
  // code's dictionary row in the JCCode buffer.
  if (request == ui::ChangeRecord) defaults_ = loadBudgetDefaults(JCC.CostCode.str(), jobsModule().JobDepartment.str());
  openingCurrentBudget_ = JCC.CurrentBudget.value();
  openingReported_ = JCC.CostToCompleteReported.value();
  // The tables are searched for a change only, as the test on the request comes first.
  if (request == ui::ChangeRecord && budgetLineIdentityInUse(JCC)) identity_->disable();

  // An unknown letter leaves the caption blank, and okChecks then refuses the type.
  if (const std::optional<std::size_t> type = costTypeIndex(JCC.CostType.str())) tempType_ = captions_[*type];
  showType();
  // Only the name and address are shown here. The line keeps its own retention percent, which
  // accepted() replaces when a vendor is entered.
  if (JCC.VendorNo != 0) (void)showVendor();
  for (LineLookup& field : lookups_) field.button->disable(request == ui::ViewRecord);
}

// The controls the line's type offers.
void BudgetLineForm::showType() {
  const std::string letter = clip(JCC.CostType.str());
  const bool labor = letter == "L", sub = letter == "S";
  // One of the two budget groups shows at a time. A blank type is not "S", so a new line starts
  // with the plain one.
  budget_->hide(sub);
  subBudget_->hide(!sub);
  contract_->hide(!sub);
  for (ui::Control* control : payroll_) control->disable(!labor);
  for (ui::Control* control : piecework_) control->disable(!(labor || sub));
  quantitySource_->disable(!(letter == "M" || letter == "S" || letter == "G"));
  // A burden line takes no burden on itself; applyCostTypeDefaults sets both amounts to 0 for it.
  for (ui::Control* control : burden_) control->disable(letter == "B");
}

// Turns the chosen caption into the type letter and gives the line that type's defaults. Account,
// unit name, unit cost and burdens are overwritten, so a type chosen again replaces what was typed
// there.
void BudgetLineForm::typeChosen() {
  const auto at = std::find(captions_.begin(), captions_.end(), clip(tempType_.str()));
  if (at == captions_.end()) return;
  // The caption's position gives the letter: "Equipment" is at index 3, which is "E".
  JCC.CostType = std::string(1, kCostTypeLetters[static_cast<std::size_t>(at - captions_.begin())]);
  // The dictionary row of the code, cleared when there is none.
  JCCode.clear();
  // Read again because lookups share this buffer and may have left another row in it; the next
  // steps take unit name and unit cost from it.
  JCD.CostCode = JCC.CostCode.str();
  if (JCCode.fetch(JCCodeFile::KEYCOSTCODE) != 0) JCCode.clear();
  showType();
  applyCostTypeDefaults(JCC, defaults_);
  // Comes after the letter is set, since both IDs contain it.
  ComposeBudgetLineIDs();
}

void BudgetLineForm::codeAccepted() {
  // Comes first because it puts the code's dictionary row into JCD, from which the next two lines
  // read. A code without a row finds the buffer cleared.
  defaults_ = loadBudgetDefaults(JCC.CostCode.str(), jobsModule().JobDepartment.str());
  JCC.Description = JCD.Description.str();
  JCC.ItemID = JCD.ItemID.str();
  ComposeBudgetLineIDs();
}

bool BudgetLineForm::showVendor() {
  // Emptied first, so a vendor that is not found does not leave the previous one's address on the
  // form. On success the vendor row stays in APV, where accepted() reads the retention rate.
  vendorName_ = vendorAddress_ = vendorAddress2_ = vendorPhone_ = "";
  if (JCC.VendorNo == 0 || APVendor.ensureOpen() != 0) return false;
  APVendor.clear();
  APV.VendorID = JCC.VendorNo;
  if (APVendor.fetch(APVendorFile::KEYVENDORID) != 0) return false;
  vendorName_ = clip(APV.VendorName.str());
  vendorAddress_ = clip(APV.Address.str());
  vendorAddress2_ = clip(APV.City.str()) + ", " + APV.State.str() + " " + clip(APV.Zip.str());
  if (!clip(APV.Phone.str()).empty()) vendorPhone_ = "Phone: " + clip(APV.Phone.str());
  return true;
}

// True means the event is dealt with and run() goes on to the next one; false hands it to the
// ordinary handling. A row picked by button or F2 is followed by an Accepted event for the field,
// so it takes the same path as a typed code.
bool BudgetLineForm::takeLookup(const ui::Event& event) {
  for (LineLookup& field : lookups_) {
    const bool pressed = event.accepted(*field.button);
    const bool f2 = event.is(ui::EventKind::AlertKey) && event.control == field.entry && event.key == ui::keys::F2;
    if (pressed || f2) {
      // When the line is only viewed, the button and F2 are swallowed without opening the table.
      if (form_.request() != ui::ViewRecord && field.pick()) form_.post(ui::EventKind::Accepted, field.entry);
      return true;
    }
    if (event.is(ui::EventKind::Accepted) && event.control == field.entry) {
      if (form_.acceptingAll()) return false;  // the pass on OK repeats no table check
      // The order matters: a blank code passes, then a known one, and only an unknown one opens
      // the table. If nothing is picked there, the field is refused, and the true below keeps
      // accepted() from working with the bad code.
      if (!field.blank() && !field.exists() && !field.pick()) {
        form_.refuse(field.entry);
        return true;
      }
      return false;  // the field's own handling follows
    }
  }
  return false;
}

// Offers a starting value when the user enters an amount that is still 0, so an unchanged budget
// need not be typed twice.
void BudgetLineForm::selected(const ui::Control* control) {
  if (std::find(currentUnits_.begin(), currentUnits_.end(), control) != currentUnits_.end() &&
      JCC.CurrentUnitBudget.value().isZero()) {
    // With 40 original units, 0 current units and a current budget of 500.00, the current units
    // become 40 and the unit cost 12.50.
    JCC.CurrentUnitBudget = JCC.OriginalUnitBudget.value();
    UnitCostFromBudget(JCC);
  } else if (std::find(currentBudgets_.begin(), currentBudgets_.end(), control) != currentBudgets_.end() &&
             JCC.CurrentBudget.value().isZero()) {
    // The unit cost follows later, when the field is accepted.
    JCC.CurrentBudget = JCC.OriginalBudget.value();
  } else if (control == originalContract_ && JCC.OriginalContract.value().isZero()) {
    JCC.OriginalContract = JCC.OriginalBudget.value();
  } else if (control == type_ && clip(JCC.CostCode.str()).empty()) {
    // A type's defaults depend on the cost code, so without one the user is sent back to that
    // field.
    form_.select(*costCode_);
  }
}

// Handles an entry by the user as well as the pass on OK, which accepts the fields once more.
// During that pass nothing may be filled in again, or defaults would replace what the user has
// typed since.
void BudgetLineForm::accepted(const ui::Control* control) {
  const bool all = form_.acceptingAll();
  if (control == costCode_) {
    if (!all) codeAccepted();
  } else if (control == type_) {
    if (!all) typeChosen();
  } else if (control == group_) {
    ComposeBudgetLineIDs();
  } else if (control == vendor_) {
    // The name is refreshed in both cases, but the vendor's retention rate is taken only when the
    // user enters the vendor, so a percent changed afterwards survives OK.
    if (showVendor() && !all) JCC.RetentionPercent = APV.RetentionRate.value();
  } else if (all) {
    // Recomputing on OK could shift amounts through rounding: 1000.00 over 30000 units gives a
    // unit cost of 0.0333, and multiplied back that would store 999.00.
    return;
  } else if (std::find(currentUnits_.begin(), currentUnits_.end(), control) != currentUnits_.end() ||
             std::find(currentBudgets_.begin(), currentBudgets_.end(), control) != currentBudgets_.end()) {
    // Only current units and current budget lead here; the original amounts do not enter the unit
    // cost.
    UnitCostFromBudget(JCC);
  } else if (std::find(unitCosts_.begin(), unitCosts_.end(), control) != unitCosts_.end()) {
    BudgetsFromUnitCost(JCC);
  } else if (control == phaseList_) {
    takePhaseRow();
  } else if (control == notes_) {
    notes();
  } else if (control == contract_) {
    openProcedure("EditSubcontractInfo");
  } else if (control == piecework_button_) {
    // budgetLineIdentityInUse finds piecework rates by RecordID, so the ID must agree with the
    // fields before the rates window opens.
    ComposeBudgetLineIDs();
    openProcedure("BrowseJCPiece");
  } else if (control == priceFile_) {
    recalcFromPriceFile();
  } else if (control == recalc_) {
    recalcChangeOrders();
  } else if (control == help_) {
    // The button takes the same way as the F1 key.
    form_.pressKey(ui::keys::F1);
  }
}

// The highlighted row of the billing-phase list becomes the chosen phase.
void BudgetLineForm::takePhaseRow() {
  const std::size_t row = phaseList_->selection();
  // Rows count from 1. Without a highlighted row the phase chosen before stays.
  if (row >= 1 && row <= phases_.size()) chosenPhase_ = phases_[row - 1];
}

void BudgetLineForm::notes() {
  // The owner is built from the entry mask, which may lag behind the typed fields.
  ComposeBudgetLineIDs();
  const std::string job = clip(JCC.JobID.str());
  const std::string mask = clip(JCC.EntryMask.str());
  const std::string owner = budgetLineNoteOwner(job, mask);
  // The identity of a new line can change between two openings of the notes window, leaving notes
  // under several owners. Each is remembered once, so dropNotesOfUnsavedLine can find them again.
  if (std::find(notesOwners_.begin(), notesOwners_.end(), owner) == notesOwners_.end()) notesOwners_.push_back(owner);
  suite::BrowseEntityNotes({"JCCost", owner}, "Notes for Cost Code " + mask + " on Job " + job);
}

void BudgetLineForm::recalcFromPriceFile() {
  // Without an item, or with current units of 0 or less, the user gets the explanation below
  // instead of the question.
  if (!clip(JCC.ItemID.str()).empty() && JCC.CurrentUnitBudget.value() > vlt::Decimal()) {
    if (ui::Message("This process will recalculate the Current Budget |amount by searching for vendor pricing from "
                    "the |item price file. Do you wish to proceed?",
                    "Confirm Recalculate Budget", ui::Icon::Question, "&Yes|&No") == 1)
      openProcedure("RecalcBudgetFromPriceFile");
    return;
  }
  ui::Message("This process recalculates the Current Budget |amount by searching for vendor pricing from|the item "
              "price file. It is dependant on having|a valid Item ID and a Current Unit Budget |greater than zero.",
              "Unable to Recalculate", ui::Icon::Information);
}

void BudgetLineForm::recalcChangeOrders() {
  // The buttons here are "No" then "Yes", so Yes is answer 2, unlike the other questions of this
  // form, where it is 1.
  if (ui::Message("This process will recalculate the Change Order total by adding all the existing Change Orders for "
                  "this Subcontract.  It will also replace the value in the 'Original Contract' field.||Do you wish "
                  "to proceed?",
                  "Proceed with Recalculation?", ui::Icon::Question, "&No|&Yes") != 2)
    return;
  // The code is put together from the fields as they stand, in the same form as EntryMask, so it
  // does not depend on the mask being up to date.
  const CountedChangeOrders counted = countedChangeOrders(
      JCC.JobID.str(), clip(JCC.CostCode.str()) + JCC.CostType.str() + clip(JCC.GroupCode.str()));
  JCC.ChangeOrders = counted.amount;
  JCC.ChangeOrderUnits = counted.units;
  // Uses the change orders set just above. A current budget of 12000.00 with 1500.00 of change
  // orders gives an original contract of 10500.00; the current budget itself stays.
  JCC.OriginalContract = JCC.CurrentBudget.value() - JCC.ChangeOrders.value();
  ui::beep();
  ui::Message("Recalculation Complete", "", ui::Icon::Information);
}

// OK's checks, before the form accepts every field and saves.
bool BudgetLineForm::okChecks() {
  // The group or code may have changed since the IDs were last composed, and the line is stored
  // with them.
  ComposeBudgetLineIDs();
  if (clip(JCC.ControlAccount.str()).empty()) {
    form_.refuse(account_);
    return false;
  }
  if (clip(JCC.CostCode.str()).empty()) {
    form_.refuse(costCode_);
    return false;
  }
  // Letter and caption are both tested, as the letter may stand in the line without a caption
  // having been chosen.
  if (!costTypeIndex(JCC.CostType.str()) || clip(tempType_.str()).empty()) {
    form_.refuse(type_);
    return false;
  }
  if (clip(JCC.CostCode.str()) == "0000000000") {
    ui::Message("Cost code 0000000000 is invalid, please select another.", "Invalid Cost Code",
                ui::Icon::Information);
    // The code is emptied and the IDs composed again, so the zeros do not live on in RecordID and
    // EntryMask.
    JCC.CostCode = "";
    ComposeBudgetLineIDs();
    form_.refuse(costCode_);
    return false;
  }
  // Taken from the values the form opened with, so an OK repeated after a
  // failed save moves the reported cost once only.
  if (lineFieldReportMethodTwo()) {
    // A reported cost of 0 starts at the whole current budget. Otherwise it moves by the change of
    // the budget: opened with 8000.00 reported on a budget of 10000.00, now 10500.00, it becomes
    // 8500.00.
    if (openingReported_.isZero())
      JCC.CostToCompleteReported = JCC.CurrentBudget.value();
    else
      JCC.CostToCompleteReported = openingReported_ + (JCC.CurrentBudget.value() - openingCurrentBudget_);
  }
  return true;
}

// The billing-phase link of the saved line: found under the identity the line
// had when the form opened, so a changed identity takes its link along.
void BudgetLineForm::syncPhaseLink(const std::string& job, const std::string& mask) {
  // A new line has no earlier identity, so its own mask is searched; a link already stored under
  // it is then updated instead of getting a second one.
  const std::string before = form_.request() == ui::ChangeRecord ? clip(opened_.EntryMask.str()) : mask;
  const bool linked = lineLinkFound(job, before);
  if (!linked) {
    // No link exists and none is wanted.
    if (chosenPhase_.recordId == 0) return;
    JCBillCode.clear();
    JCB.JobID = job;
    JCB.Phase = static_cast<std::int16_t>(chosenPhase_.number);
    JCB.CostCode = mask;
    JCB.JCPRecordID = chosenPhase_.recordId;
    if (JCBillCode.insert() != 0) lineTableFailure(" Inserting JCBillCode");
    return;
  }
  // "None" was chosen, so the row that lineLinkFound left in the buffer is removed.
  if (chosenPhase_.recordId == 0) {
    if (JCBillCode.remove() != 0) lineTableFailure(" Deleting JCBillCode");
    return;
  }
  // Same phase and same mask: nothing to write.
  if (JCB.JCPRecordID == chosenPhase_.recordId && clip(JCB.CostCode.str()) == mask) return;
  JCB.Phase = static_cast<std::int16_t>(chosenPhase_.number);
  JCB.JCPRecordID = chosenPhase_.recordId;
  // The row is kept and takes the new mask, so a later look-up under the new identity finds it.
  JCB.CostCode = mask;
  if (JCBillCode.update() != 0) lineTableFailure(" Saving JCBillCode");
}

// Once the line is saved: its phase link, its notes under a changed
// identity (both in one transaction) and the audit rows.
void BudgetLineForm::afterSave() {
  const std::string job = clip(JCC.JobID.str());
  const std::string mask = clip(JCC.EntryMask.str());
  // The steps below use shared buffers and other procedures; this copy feeds the audit texts and
  // is put back into JCC at the end, so the caller finds the saved line there.
  const JCCostRecord saved = JCC;
  {
    // The line is already stored at this point. If the transaction cannot start within the wait,
    // link and notes stay as they are, a warning shows, and the audit rows are still written.
    vlt::data::Transaction transaction(kLineFormWait, {&JCBillCode, &Notes});
    if (transaction.begin() != 0) {
      (void)ShowStandardWarning(34, "Update", "JCBillCode");
    } else {
      syncPhaseLink(job, mask);
      const std::string oldOwner = budgetLineNoteOwner(opened_.JobID.str(), opened_.EntryMask.str());
      const std::string newOwner = budgetLineNoteOwner(job, mask);
      if (form_.request() == ui::ChangeRecord && oldOwner != newOwner && Notes.ensureOpen() == 0) {
        // The positions are collected before the first change, because EntityID is part of the key
        // being read along, and updating it inside the loop would move rows under the reader.
        std::vector<std::int64_t> moving;
        Notes.clear();
        NOTE.EntityTable = "JCCost";
        NOTE.EntityID = oldOwner;
        if (Notes.setFrom(NotesFile::KeyEntityID) == 0)
          while (Notes.next() == 0 && clip(NOTE.EntityTable.str()) == "JCCost" &&
                 clip(NOTE.EntityID.str()) == oldOwner)
            moving.push_back(Notes.position());
        for (const std::int64_t note : moving) {
          // A note that cannot be read again is skipped, and the others still move.
          if (Notes.reget(note) != 0) continue;
          NOTE.EntityID = newOwner;
          if (Notes.update() != 0) lineTableFailure(" Saving Notes");
        }
      }
      if (transaction.commit() != 0) lineTableFailure(" Saving JCBillCode");
    }
  }
  AuditLog log(kAuditAreaJobSetup);
  if (form_.request() == ui::InsertRecord) {
    (void)log.write(addedBudgetLineText(job, saved));  // a refused row has raised its warning
  } else {
    // A change without differences yields no texts, so no audit row is written.
    for (const std::string& text : changedBudgetLineTexts(job, opened_, saved)) (void)log.write(text);
  }
  JCC = saved;
}

// A new line that was not saved: the notes entered for it go, unless a
// stored line of the job owns them.
void BudgetLineForm::dropNotesOfUnsavedLine() {
  const std::string job = job_;
  // The owner under the last identity is added even if the notes window was not opened on it.
  const std::string current = budgetLineNoteOwner(job, clip(JCC.EntryMask.str()));
  if (std::find(notesOwners_.begin(), notesOwners_.end(), current) == notesOwners_.end())
    notesOwners_.push_back(current);
  // Without this table there is no telling whether a stored line owns the notes, so they are kept.
  if (JCCostAlias.ensureOpen() != 0) return;
  for (const std::string& owner : notesOwners_) {
    bool stored = false;
    // The job's lines are read through the alias with its own buffer, JCC1, so the unsaved line in
    // JCC is not overwritten.
    JCCostAlias.clear();
    JCC1.JobID = job;
    if (JCCostAlias.setFrom(JCCostFile::KEYJOBCODETYPE) == 0)
      while (!stored && JCCostAlias.next() == 0 && clip(JCC1.JobID.str()) == job)
        stored = budgetLineNoteOwner(job, JCC1.EntryMask.str()) == owner;
    if (!stored && !removeEntityNotes("JCCost", owner)) break;  // the failure was shown
  }
}

// Takes the events one by one, and the order of the tests matters: window opening and alerted keys
// first, then lookups, which may refuse a code, and only then the handling of accepted fields. The
// work after the loop depends on how the window was closed.
void BudgetLineForm::run() {
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      open();
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->control == type_) {
      const auto& keys = lineTypeKeys();
      const auto at = std::find(keys.begin(), keys.end(), event->key);
      // The key's index plus one is the choice: "PadPoint" is at index 3 and picks the fourth
      // entry, "Equipment". Keys do nothing while the type is locked or the line is only viewed.
      if (at != keys.end() && !type_->disabled() && form_.request() != ui::ViewRecord) {
        (void)type_->choose(static_cast<int>(at - keys.begin()) + 1);
        // Choosing by program is followed by an Accepted event, so typeChosen runs as it does
        // after a choice in the list.
        form_.post(ui::EventKind::Accepted, type_);
      }
      continue;
    }
    // Must stand before accepted(), which would otherwise load defaults for a code that is then
    // refused.
    if (takeLookup(*event)) continue;
    if (event->is(ui::EventKind::Selected)) {
      selected(event->control);
      continue;
    }
    if (event->is(ui::EventKind::NewSelection) && event->control == phaseList_) {
      takePhaseRow();
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == ok_) {
      (void)okChecks();
      continue;
    }
    accepted(event->control);
  }
  // A saved line gets its link, notes and audit rows; an abandoned insert has its notes cleaned
  // up. A cancelled change needs neither, because the form touches those tables only after a save.
  if (form_.saved()) {
    afterSave();
  } else if (form_.request() == ui::InsertRecord) {
    dropNotesOfUnsavedLine();
  }
}

// The lookups fetch from their tables without opening them first, so the tables are opened here,
// before the form is built. The first one that fails is named and stops the opening.
bool lineFormTablesOpen() {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &APVendor, &GLMaster, &JCCode, &PRWC, &PRLIAB, &PRCERT, &PRUnTabl, &Systems, &USERLOG, &JCCost,
           &JCCostAlias, &INMaster, &JCPhase, &JCBillCode, &Access_JCCOH, &Access_JCCOD, &GLTrans, &Notes})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "UpdateJCCost", ui::Icon::Exclamation);
      return false;
    }
  return true;
}

}  // namespace

// The caller sets the request and puts the line, or for an insert at least its job, into the JCC
// buffer, because the form takes the job from there when it is built. Both early exits take the
// pending request and answer with RequestCancelled, since no form is built that could do so.
void UpdateJCCost() {
  // Other programs call the form directly: it checks the right itself.
  const int request = ui::GLOBALREQUEST();
  // Viewing needs no right to change jobs.
  if (request != ui::ViewRecord && !mayChangeJobs()) {
    (void)ui::takeRequest();
    ui::beep();
    ui::Message("Your user access level is insufficient to make changes to Jobs.", "Access Denied",
                ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  if (!lineFormTablesOpen()) {
    (void)ui::takeRequest();
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  BudgetLineForm form;
  form.run();
}

}  // namespace vltjc

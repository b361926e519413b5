// The fringe table form and its line form.
#include <string>
#include <vector>

#include "frame/frame.h"
#include "jobs/jobs_module.h"
#include "jobs/payroll_windows.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/pick_list.h"
#include "platform/suite/send_to.h"
#include "platform/ui/browse.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// Eleven characters long; the offsets in jobCraftContext depend on that.
constexpr std::string_view kJobFringes = "Job Fringes";

// The job and craft REPORTFILTER names ("Job Fringes", job in characters 12
// to 21, craft in 22 to 29); nothing outside that context.
struct JobCraft {
  std::string job;
  std::string craft;
};
// The prefix fills offsets 0 to 10, so the job starts at offset 11 and the craft at 21. No value
// means the form is serving a union table instead.
std::optional<JobCraft> jobCraftContext() {
  const std::string filter = suite::REPORTFILTER().str();
  if (filter.compare(0, kJobFringes.size(), kJobFringes) != 0) return std::nullopt;
  const auto part = [&filter](std::size_t from, std::size_t width) {
    // A start beyond the end would make substr throw, so a filter that is too short gives an empty
    // part.
    return from < filter.size() ? filter.substr(from, width) : std::string();
  };
  return JobCraft{part(11, 10), part(21, 8)};
}

// The fringe codes of table `table`'s lines but line `except` (0: none).
void collectExistingFringes(std::uint16_t table, std::uint32_t except) {
  // This queue is how the table form tells the line form which codes are taken: openLine has it
  // filled and checkOk reads it. It is emptied first so that codes from an earlier call do not
  // linger.
  vlt::Queue<ExistingFringe>& codes = jobsModule().ExistingFringeQ;
  codes.free();
  PRUnDet.clear();
  PRUD.TableID = table;
  if (PRUnDet.setFrom(PRUnDetFile::KEYTABLEID) != 0) return;
  // Reading in key order runs on into the next table, so the TableID test ends the loop. The scan
  // overwrites PRUD and moves PRUnDet, which is why openLine saves both beforehand.
  while (PRUnDet.next() == 0 && PRUD.TableID == table)
    if (PRUD.RecordID != except) codes.append({PRUD.FringeID});
}

// A new table given up leaves no lines behind for the next table to take
// its number with them.
void removeLinesOf(std::uint16_t table) {
  // The positions are gathered first and the rows deleted afterwards, so the deletions cannot
  // disturb the keyed read.
  std::vector<std::int64_t> rows;
  PRUnDet.clear();
  PRUD.TableID = table;
  if (PRUnDet.setFrom(PRUnDetFile::KEYTABLEID) == 0)
    while (PRUnDet.next() == 0 && PRUD.TableID == table) rows.push_back(PRUnDet.position());
  // A row that cannot be read again or removed is reported, and the loop goes on with the rest.
  for (const std::int64_t row : rows)
    if (PRUnDet.reget(row) != 0 || PRUnDet.remove() != 0)
      ui::Message(vlt::errorText() + " Deleting PRUnDet", "UpdatePRUnTablJC", ui::Icon::Exclamation);
}

// Edits one table in PRUT together with its lines in PRUnDet. The same form serves a union table
// and the fringes of one job and craft; context_ decides which, changing the title, the starting
// values and the fields on offer.
class FringeTableForm {
 public:
  FringeTableForm();
  void run();

 private:
  void setUp();
  void sendTo();
  void openLine();

  // Read once, when the form is made, so a later change of REPORTFILTER does not switch an open
  // form.
  std::optional<JobCraft> context_ = jobCraftContext();
  ui::FormWindow form_{"Update the PRUnTabl File", PRUnTabl};
  ui::Entry* number_ = nullptr;
  ui::Entry* description_ = nullptr;
  std::unique_ptr<ui::BrowseList> lines_;
  ui::Button* sendTo_ = nullptr;
  ui::Group* rates_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

FringeTableForm::FringeTableForm() {
  form_.setProcedure("UpdatePRUnTablJC");
  form_.help("html/SU_Unions.htm#insert_or_change_a_union_table_screen").spellCheck().calculator().useUserFont();
  form_.alert(ui::keys::MouseRight);
  // A new table in a job's context starts with its job, craft and description filled in: job 1234
  // and craft CARP give "Job 1234 Craft CARP". The lambda holds its own copy of the context.
  if (context_)
    form_.primeFields = [context = *context_] {
      PRUT.JobID = context.job;
      PRUT.CertifiedID = context.craft;
      PRUT.Description = "Job " + clip(context.job) + " Craft " + clip(context.craft);
    };
  form_.prompt("Table ID");
  number_ = &form_.entry(PRUT.TableID, "@n_6b").setUse("?PRUT:TableID").setTip("Union Table Identification Number");
  form_.prompt("Description");
  description_ = &form_.entry(PRUT.Description, "@s30").setUse("?PRUT:Description");

  ui::Group& fringes = form_.group("Fringe Benefits");
  lines_ = std::make_unique<ui::BrowseList>(form_, fringes, PRUnDet);
  ui::BrowseList& lines = *lines_;
  lines.list().setUse("?List");
  // An outer join keeps a line in the list even when its code is no longer in PRFringe; its
  // description and account are then blank.
  lines.outerJoin(PRFringe, PRFringeFile::KEYFRINGEID, &PRUnDetRecord::FringeID);
  lines.column({"ID", 20, "@n3", 'R'}, &PRUnDetRecord::FringeID)
      .column({"Description", 90, "@s20"}, &PRFringeRecord::Description)
      .column({"Account", 56, "@s12"}, &PRFringeRecord::Account)
      .column({"Paid By", 40, "@s8"}, &PRUnDetRecord::PaidBy);
  lines.addSortOrder(PRUnDetFile::KEYTABLEID).range(&PRUnDetRecord::TableID, PRUT.TableID);
  lines.stripe(ui::colors::ButtonFace);
  sendTo_ = &fringes.button("Send List Contents To...").setUse("?SendTo");
  lines.popupItem("SendTo", [this] { sendTo(); });
  lines.insertButton(fringes.button("&Insert").setUse("?Insert"));
  lines.changeButton(fringes.button("&Change").setUse("?Change"));
  lines.deleteButton(fringes.button("&Delete").setUse("?Delete"));
  // The list's updates go through openLine, which prepares the taken codes and the buffer before
  // the line form opens.
  lines.updateProcedure([this] { openLine(); }, false);

  rates_ = &form_.group("Prevailing Wage Rates");
  rates_->prompt("Regular");
  rates_->entry(PRUT.RegularRate, "@n10.3b").setUse("?PRUT:RegularRate");
  rates_->prompt("Overtime");
  rates_->entry(PRUT.OvertimeRate, "@n10.3b").setUse("?PRUT:OvertimeRate");

  ok_ = &form_.button("OK").setUse("?OK");
  form_.button("Cancel").setUse("?Cancel");
  help_ = &form_.button("Help").setUse("?Help");
  form_.autoEntry("UpdatePRUnTablJC", {description_}, ok_);
  form_.textCaseMenu({{description_, "PRUT:Description"}});
}

// Runs on OpenWindow, when the request is known, and opens the list last, after its own request is
// set.
void FringeTableForm::setUp() {
  const int request = form_.request();
  if (context_)
    form_.setTitle(ui::recordFormTitle(request, "Fringe Benefits"));
  else
    form_.setTitle(ui::recordFormTitle(request, "a Union Table"));
  // For a job and craft the wage rates do not apply here, and the description is the one made from
  // the context, so it cannot be edited.
  if (context_) {
    rates_->hide();
    description_->disable();
  }
  // The lines refer to their table by this number, so it is locked once the table exists.
  number_->disable(request == ui::ChangeRecord);
  // Viewing the table makes its lines view-only as well.
  lines_->setRequest(request == ui::ViewRecord ? ui::ViewRecord : 0);
  lines_->open();
}

// The caller's line form, with the codes of the table's other lines.
void FringeTableForm::openLine() {
  // Request, line and position are saved before the scan in collectExistingFringes, which moves
  // PRUnDet and overwrites PRUD.
  const int request = ui::GLOBALREQUEST();
  const PRUnDetRecord line = PRUD;
  const std::int64_t at = PRUnDet.position();
  // A changed line is left out by its RecordID, otherwise its own code would count as a duplicate
  // on OK. A new line has no record yet, so 0 leaves nothing out.
  collectExistingFringes(PRUT.TableID, request == ui::InsertRecord ? 0 : line.RecordID);
  if (request == ui::InsertRecord) {
    // Wipes what the scan left in the buffer. TableID must be set again afterwards, as
    // UpdatePRUnDetJC reads the new line's table from it.
    PRUnDet.clear();
    PRUD.TableID = PRUT.TableID;
  } else if (PRUnDet.reget(at) != 0) {
    // The row could not be read again after the scan, so the list is told that nothing was
    // changed.
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  ui::GLOBALREQUEST() = request;
  UpdatePRUnDetJC();
}

// The caption reads like "Fringes for Union (12) Carpenters, Table (3) Foreman". The union part
// comes from whatever row PRUH holds at this moment; nothing here reads it.
void FringeTableForm::sendTo() {
  const PRUNHDRecord& union_ = PRUH;
  const std::string caption = "Fringes for Union (" + std::to_string(union_.UnionID) + ") " + clip(union_.Name.str()) +
                              ", Table (" + std::to_string(PRUT.TableID) + ") " + clip(PRUT.Description.str());
  (void)suite::SendTo_Window(*lines_, caption.substr(0, 512));  // it reports its own failures
}

void FringeTableForm::run() {
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) setUp();
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);  // Copy, Cut and Paste in the field
      continue;
    }
    // Events the list handles stop here, so the button's state has to be set on this path as well
    // as at the end of the loop: an empty list has nothing to send.
    if (lines_->take(*event)) {
      sendTo_->disable(lines_->list().count() == 0);
      continue;
    }
    if (event->accepted(*sendTo_)) sendTo();
    if (event->accepted(*help_)) form_.pressKey(ui::keys::F1);
    // A table without a description is refused on OK, and blanks alone count as none.
    if (event->accepted(*ok_) && clip(PRUT.Description.str()).empty()) form_.refuse(description_);
    sendTo_->disable(lines_->list().count() == 0);
  }
}

// ---- the line form

constexpr const char* kPercentRate = "@N-10.3~%~b";
constexpr const char* kAmountRate = "@N$-10.3b";

// On success the row found stays in PRF, and both setUp and takeFringeDefaults read their values
// from there.
bool fringeCodeExists(std::uint8_t code) {
  PRFringe.clear();
  PRF.FringeID = code;
  return PRFringe.fetch(PRFringeFile::KEYFRINGEID) == 0;
}

// Edits one line in PRUD. A code typed into a lookup field is checked at once and the picker opens
// when it is unknown; rules that span several fields wait for checkOk. Choosing a fringe code
// fills a new line from PRFringe, and choosing a type sets which rates can be entered.
class FringeLineForm {
 public:
  explicit FringeLineForm(std::uint16_t table);
  void run();

 private:
  void setUp();
  void showType(bool typed);
  bool settleFringe();
  void takeFringeDefaults();
  bool pickFringe();
  void checkDeduction();
  void checkVendor();
  void checkBatch();
  bool pickDeduction();
  bool pickVendor();
  bool pickBatch();
  void checkOk();
  bool isLookup(const ui::Event& event, const ui::Entry* entry, const ui::Button* button) const;

  ui::FormWindow form_{"Update the PRUnDet File", PRUnDet};
  // Shown beside the code but not part of the line, so it must be set or blanked whenever the code
  // changes.
  vlt::Text<20> fringeDescription_;
  ui::Entry* fringe_ = nullptr;
  ui::Button* fringeLookup_ = nullptr;
  ui::OptionGroup* type_ = nullptr;
  ui::Entry* deduction_ = nullptr;
  ui::Button* deductionLookup_ = nullptr;
  ui::Entry* vendor_ = nullptr;
  ui::Button* vendorLookup_ = nullptr;
  ui::Entry* batch_ = nullptr;
  ui::Button* batchLookup_ = nullptr;
  ui::Entry* rate_ = nullptr;
  ui::Control* overtimePrompt_ = nullptr;
  ui::Entry* overtime_ = nullptr;
  ui::Control* premiumPrompt_ = nullptr;
  ui::Entry* premium_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

FringeLineForm::FringeLineForm(std::uint16_t table) {
  form_.setProcedure("UpdatePRUnDetJC");
  form_.help("html/SU_Unions.htm#inserting_or_adding_a_fringe_benefit_screen").spellCheck().calculator().useUserFont();
  form_.alert(ui::keys::MouseRight);
  // The table is captured by value, so a new line's table does not depend on what PRUD holds when
  // the priming runs. Type "H" also means that the line opens with overtime and premium disabled.
  form_.primeFields = [this, table] {
    PRUD.TableID = table;
    PRUD.Type = "H";
    fringeDescription_ = "";
  };
  form_.prompt("Fringe ID");
  fringe_ = &form_.entry(PRUD.FringeID, "@n3b").setUse("?PRUD:FringeID").setTip("Fringe Benefit ID");
  // F2 in a lookup field then arrives as an AlertKey event, which isLookup treats like the "..."
  // button.
  fringe_->alert(ui::keys::F2);
  fringeLookup_ = &form_.button("...").setUse("?LookupFringe");
  form_.display(fringeDescription_, "@s20").setUse("?PRF:Description");
  type_ = &form_.option("Type", PRUD.Type).setUse("?PRUD:Type").setTip("Fringe Benefit Type");
  // showType compares these letters, so a new or renamed type must be handled there too.
  type_->radio("Hours Worked", "W");
  type_->radio("Hours Paid", "H");
  type_->radio("Flat Amount", "F");
  type_->radio("Percent of Gross", "P");
  ui::OptionGroup& paidBy = form_.option("Paid By", PRUD.PaidBy).setUse("?PRUD:PaidBy");
  paidBy.setTip("Fringe benefit is paid by whom");
  paidBy.radio("Paid by Employer", "Employer");
  paidBy.radio("Paid by Employee", "Employee");
  form_.prompt("Deduction #");
  deduction_ = &form_.entry(PRUD.DedNumber, "@n3b").setUse("?PRUD:DedNumber");
  deduction_->alert(ui::keys::F2);
  deductionLookup_ = &form_.button("...").setUse("?LookupDeduction");
  ui::Group& limits = form_.group("Weekly Limits");
  limits.prompt("Hours");
  limits.entry(PRUD.WeeklyHourLimit, "@n-7.2b").setUse("?PRUD:WeeklyHourLimit");
  limits.prompt("Dollars");
  limits.entry(PRUD.WeeklyDollarLimit, "@n-10.2b").setUse("?PRUD:WeeklyDollarLimit");
  // The limits are hidden from the user but still travel with the line: takeFringeDefaults copies
  // them from the fringe code.
  limits.hide();
  ui::Group& liability = form_.group("Payment of Accrued Liability");
  liability.prompt("Vendor to be Paid");
  vendor_ = &liability.entry(PRUD.VendorID, "@n_7b").setUse("?PRUD:VendorID");
  vendor_->alert(ui::keys::F2);
  vendorLookup_ = &liability.button("...").setUse("?LookupVendor");
  liability.prompt("Batch ID");
  batch_ = &liability.entry(PRUD.APBatchID, "@n_6b").setUse("?PRUD:APBatchID");
  batch_->alert(ui::keys::F2);
  batchLookup_ = &liability.button("...").setUse("?LookupBatch");
  ui::Group& miscellaneous = form_.group("Miscellaneous");
  miscellaneous.check("Paid To Employee in Cash", PRUD.PaidToEmployee)
      .setUse("?PRUD:PaidToEmployee")
      .setTip("Fringe is paid directly to employee in cash");
  miscellaneous.check("Taxable", PRUD.Taxable).setUse("?PRUD:Taxable").setTip("Apply taxes to fringe amounts");
  miscellaneous.check("Subject to Workers Comp", PRUD.WorkersComp)
      .setUse("?PRUD:WorkersComp")
      .setTip("Apply Workers Comp to Fringe Amounts");
  ui::Group& rates = form_.group("Rates");
  rates.prompt("Regular Hours");
  rate_ = &rates.entry(PRUD.Rate, kAmountRate).setUse("?PRUD:Rate").setTip("Fringe Calculation Rate");
  overtimePrompt_ = &rates.prompt("Overtime Hours");
  overtime_ = &rates.entry(PRUD.OvertimeRate, kAmountRate).setUse("?PRUD:OvertimeRate").setTip("Fringe Calculation Rate");
  premiumPrompt_ = &rates.prompt("Premium Hours");
  premium_ = &rates.entry(PRUD.PremiumRate, kAmountRate).setUse("?PRUD:PremiumRate").setTip("Fringe Calculation Rate");
  ok_ = &form_.button("OK").setUse("?OK");
  form_.button("Cancel").setUse("?Cancel");
  help_ = &form_.button("Help").setUse("?Help");
}

void FringeLineForm::setUp() {
  const int request = form_.request();
  form_.setTitle(ui::recordFormTitle(request, "a Fringe Benefit"));
  if (request != ui::InsertRecord) {
    // The copy is put back after the lookup, so the stored line is edited exactly as it was read.
    const PRUnDetRecord line = PRUD;
    // A code missing from PRFringe just shows no description; the line can still be opened.
    fringeDescription_ = fringeCodeExists(line.FringeID) ? PRF.Description.str() : "";
    PRUD = line;
  }
  // Passing false keeps the stored overtime and premium rates: opening a line must not change it.
  showType(false);
}

// Pictures by the calculation type; flat amounts and hours paid have no
// overtime or premium rate (a type chosen clears them).
void FringeLineForm::showType(bool typed) {
  const std::string type = PRUD.Type.str();
  // All three rates share one meaning, a percentage for type "P" and a dollar amount otherwise.
  for (ui::Entry* entry : {rate_, overtime_, premium_}) entry->setPicture(type == "P" ? kPercentRate : kAmountRate);
  const bool single = type == "F" || type == "H";
  if (single && typed) {
    PRUD.OvertimeRate = 0;
    PRUD.PremiumRate = 0;
  }
  // The list type is spelled out because prompts and entries are different pointer types, from
  // which a plain braced list cannot be deduced.
  for (ui::Control* control : std::initializer_list<ui::Control*>{overtimePrompt_, overtime_, premiumPrompt_, premium_})
    control->disable(single);
}

// True when a code was picked, which is then already in PRUD.
bool FringeLineForm::pickFringe() {
  return suite::pickInto(PRFringe, PRF.FringeID, suite::BROWSEPRFRINGE, PRUD.FringeID);
}

// The code typed must exist or be picked: false when the list was cancelled.
bool FringeLineForm::settleFringe() {
  if (PRUD.FringeID == 0) return true;
  if (fringeCodeExists(PRUD.FringeID)) return true;
  if (pickFringe()) return true;
  form_.select(*fringe_);
  return false;
}

// A new line takes the defaults of exactly the code settled, never another's.
void FringeLineForm::takeFringeDefaults() {
  // The row is fetched again by the code in PRUD, since PRF need not hold that row after the
  // picker.
  if (PRUD.FringeID == 0 || !fringeCodeExists(PRUD.FringeID)) {
    fringeDescription_ = "";
    return;
  }
  fringeDescription_ = PRF.Description.str();
  // An existing line gets just the description; its own settings may differ from the code's
  // defaults and are kept.
  if (form_.request() != ui::InsertRecord) return;
  PRUD.PaidBy = PRF.PaidBy;
  // The deduction is taken over for employee-paid fringes alone, the case in which checkOk insists
  // on one.
  if (clip(PRF.PaidBy.str()) == "Employee") PRUD.DedNumber = PRF.DedNumber;
  PRUD.PaidToEmployee = PRF.PaidToEmployee;
  PRUD.Taxable = PRF.Taxable;
  PRUD.WorkersComp = PRF.WorkersComp;
  PRUD.WeeklyHourLimit = PRF.WeeklyHourLimit.value();
  PRUD.WeeklyDollarLimit = PRF.WeeklyDollarLimit.value();
}

bool FringeLineForm::pickDeduction() {
  return suite::pickInto(PRDed, PRDD.DedNumber, suite::BROWSEPRDED, PRUD.DedNumber);
}

bool FringeLineForm::pickVendor() {
  return suite::pickInto(APVendor, APV.VendorID, suite::BrowseAPVendor, PRUD.VendorID);
}

bool FringeLineForm::pickBatch() { return suite::pickInto(APBATCH, APB.BatchID, suite::BROWSEAPBATCH, PRUD.APBatchID); }

// Zero means no deduction and passes. An unknown number opens the picker, and cancelling that
// returns the cursor to the field. checkVendor and checkBatch follow the same pattern.
void FringeLineForm::checkDeduction() {
  if (PRUD.DedNumber == 0) return;
  PRDed.clear();
  PRDD.DedNumber = PRUD.DedNumber;
  if (PRDed.fetch(PRDedFile::KEYDEDNUMBER) != 0 && !pickDeduction()) form_.select(*deduction_);
}

void FringeLineForm::checkVendor() {
  if (PRUD.VendorID == 0) return;
  APVendor.clear();
  APV.VendorID = PRUD.VendorID;
  if (APVendor.fetch(APVendorFile::KEYVENDORID) != 0 && !pickVendor()) form_.select(*vendor_);
}

void FringeLineForm::checkBatch() {
  if (PRUD.APBatchID == 0) return;
  APBATCH.clear();
  APB.BatchID = PRUD.APBatchID;
  if (APBATCH.fetch(APBATCHFile::KEYBATCHID) != 0 && !pickBatch()) form_.select(*batch_);
}

// The rules are tried in order and the first one broken refuses the form, so the user sees one
// message at a time.
void FringeLineForm::checkOk() {
  const std::string paidBy = clip(PRUD.PaidBy.str());
  if (paidBy == "Employee" && PRUD.DedNumber == 0) {
    ui::Message("Please supply the deduction number to be used for this employee-paid fringe benefit.",
                "Missing Deduction Number", ui::Icon::Exclamation);
    form_.refuse(deduction_);
    return;
  }
  // An employer-paid fringe needs a deduction number once it is taxable; with Taxable unticked, 0
  // is accepted.
  if (paidBy == "Employer" && PRUD.Taxable == 1 && PRUD.DedNumber == 0) {
    ui::Message("Please supply the deduction number to be used for this taxable fringe benefit.",
                "Missing Deduction Number", ui::Icon::Exclamation);
    form_.refuse(deduction_);
    return;
  }
  const vlt::Queue<ExistingFringe>& codes = jobsModule().ExistingFringeQ;
  // Queue rows count from 1. The queue leaves out the line being changed, so keeping its code
  // passes.
  for (std::size_t row = 1; row <= codes.records(); ++row) {
    if (codes.get(row)->QFringeID != PRUD.FringeID) continue;
    ui::Message("Fringe number " + std::to_string(PRUD.FringeID) +
                    " already exists in this table.  Please choose another fringe number.",
                "Duplicate Fringe", ui::Icon::Exclamation);
    // The code is blanked along with its description, so the user has to choose another.
    PRUD.FringeID = 0;
    fringeDescription_ = "";
    form_.refuse(fringe_);
    return;
  }
  // A vendor needs a batch, but a batch without a vendor passes.
  if (PRUD.VendorID != 0 && PRUD.APBatchID == 0) {
    ui::Message("Please supply a batch number.", "Missing Batch Number", ui::Icon::Information);
    form_.refuse(batch_);
  }
}

// The control is compared as well as the key, so F2 opens the picker of the field it was pressed
// in and no other.
bool FringeLineForm::isLookup(const ui::Event& event, const ui::Entry* entry, const ui::Button* button) const {
  return event.accepted(*button) || (event.is(ui::EventKind::AlertKey) && event.control == entry &&
                                     event.key == ui::keys::F2);
}

void FringeLineForm::run() {
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) setUp();
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);  // Copy, Cut and Paste in the field
      continue;
    }
    // Excludes the pass in which the form accepts all its fields, so field checks do not open
    // pickers then.
    const bool typing = event->is(ui::EventKind::Accepted) && !form_.acceptingAll();
    if (isLookup(*event, fringe_, fringeLookup_)) {
      // A picked code comes from the file itself, so it skips settleFringe and goes straight to
      // the defaults.
      if (pickFringe()) takeFringeDefaults();
    } else if (isLookup(*event, deduction_, deductionLookup_)) {
      (void)pickDeduction();
    } else if (isLookup(*event, vendor_, vendorLookup_)) {
      (void)pickVendor();
    } else if (isLookup(*event, batch_, batchLookup_)) {
      (void)pickBatch();
    } else if (typing && event->control == fringe_) {
      if (settleFringe()) takeFringeDefaults();
    } else if (typing && event->control == deduction_) {
      checkDeduction();
    } else if (typing && event->control == vendor_) {
      checkVendor();
    } else if (typing && event->control == batch_) {
      checkBatch();
    } else if (typing && event->control == type_) {
      // Here the user chose the type, so true lets showType clear rates the new type does not
      // have.
      showType(true);
    } else if (event->accepted(*ok_) && form_.request() != ui::ViewRecord) {
      // A line that is merely viewed can be closed with OK even if it breaks the rules.
      checkOk();
    } else if (event->accepted(*help_)) {
      form_.pressKey(ui::keys::F1);
    }
  }
}

// Stops at the first file that fails, names it, drops the waiting request and answers cancelled,
// so callers can simply return.
bool fringeTablesOpen(const char* procedure) {
  for (vlt::data::FileBase* file :
       std::initializer_list<vlt::data::FileBase*>{&PRUnTabl, &PRUnDet, &PRFringe, &PRDed, &APVendor, &APBATCH}) {
    if (file->ensureOpen() == 0) continue;
    (void)ui::takeRequest();
    ui::Message(vlt::errorText() + " Opening " + file->name(), procedure, ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return false;
  }
  return true;
}

}  // namespace

void UpdatePRUnTablJC() {
  if (!fringeTablesOpen("UpdatePRUnTablJC")) return;
  // Noted before the form runs, as the global request may no longer hold it afterwards.
  const bool adding = ui::GLOBALREQUEST() == ui::InsertRecord;
  std::uint16_t table = 0;
  bool saved = false;
  {
    // The block ends the form, and with it the list on PRUnDet, before any lines are removed; the
    // table number and the outcome are noted first.
    FringeTableForm form;
    form.run();
    table = PRUT.TableID;
    saved = ui::GLOBALRESPONSE() == ui::RequestCompleted;
  }
  // Lines can be added before their new table is saved. If table 45 is given two lines and then
  // cancelled, both are deleted here; a table without a number is skipped.
  if (adding && !saved && table != 0) removeLinesOf(table);
}

void UpdatePRUnDetJC() {
  if (!fringeTablesOpen("UpdatePRUnDetJC")) return;
  const std::uint16_t table = PRUD.TableID;  // a new line's table, put there by the table form
  FringeLineForm form(table);
  form.run();
}

}  // namespace vltjc

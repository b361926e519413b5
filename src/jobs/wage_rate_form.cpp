// The prevailing wage rate form.
#include <string>

#include "frame/frame.h"
#include "jobs/payroll_windows.h"
#include "jobs/wage_rules.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/error.h"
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
namespace suite = vlt::suite;

namespace {

constexpr const char* kRate = "@n8.3b";
constexpr const char* kTarget = "@n-10.2b";

// Edits one JCWage record in place. setUp() fits the window to the request and the job's settings
// when it opens, and run() then sends each event to one handler. The "Typed" handlers check a code
// against its file and offer the list when it is unknown, the "Chosen" ones open the list, and the
// "read" ones copy what was found into the form.
class WageRateForm {
 public:
  explicit WageRateForm(const vlt::Text<10>& job);
  void run();

 private:
  void layOut();
  void setUp();
  void showFringeType();
  void showTargets();
  bool craftChosen();
  void craftTyped();
  void readCraft();
  void tableTyped();
  bool tableChosen();
  void readTable();
  void setUpFringeTable();

  ui::FormWindow form_{"Update the JCWage File", JCWage};
  vlt::Text<35> craftDescription_;
  vlt::Text<35> tableDescription_;
  // The overtime and premium targets belong to no record: showTargets() works them out for
  // display.
  vlt::DecimalField<7, 2> targetOvertime_;
  vlt::DecimalField<7, 2> targetPremium_;
  ui::Entry* craft_ = nullptr;
  ui::Button* craftLookup_ = nullptr;
  ui::Entry* regular_ = nullptr;
  ui::Entry* overtime_ = nullptr;
  ui::Control* premiumPrompt_ = nullptr;
  ui::Entry* premium_ = nullptr;
  ui::OptionGroup* fringeType_ = nullptr;
  // The fringe table's prompt, entry, button and description, kept together so they are hidden and
  // shown as one.
  std::vector<ui::Control*> tableControls_;
  ui::Entry* table_ = nullptr;
  ui::Button* tableLookup_ = nullptr;
  ui::Button* setup_ = nullptr;
  ui::Control* targetPrompt_ = nullptr;
  ui::Entry* target_ = nullptr;
  std::vector<ui::Control*> targetLines_;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

WageRateForm::WageRateForm(const vlt::Text<10>& job) {
  form_.setProcedure("UpdateJCWage").setIcon(privateLabelIcon(""));
  form_.help("html/JC_Prevailing_Wage_Rate.htm#jc_add_or_change_a_prevailing_wage_rate")
      .spellCheck()
      .calculator()
      .useUserFont();
  form_.alert(ui::keys::MouseRight);
  // The job is captured by value because the lambda is kept by the form and runs after the
  // constructor's reference may have gone.
  form_.primeFields = [job] {
    JCW.JobID = job;
    // "T" is the value of the union table radio button, so a new rate starts with the table entry
    // showing.
    JCW.FringeType = "T";
  };
  // Must come before autoEntry(), since craft_ and ok_ are null until the controls are made.
  layOut();
  form_.autoEntry("UpdateJCWage", {craft_}, ok_);
}

void WageRateForm::layOut() {
  form_.prompt("Certified Code");
  craft_ = &form_.entry(JCW.CertifiedID, "@s8").setUse("?JCW:CertifiedID");
  craft_->alert(ui::keys::F2);
  craftLookup_ = &form_.button("...").setUse("?LookupCraft");
  form_.display(craftDescription_, "@s35").setUse("?CertifiedDesc");

  ui::Group& pay = form_.group("Pay Rates");
  pay.prompt("Regular Rate");
  regular_ = &pay.entry(JCW.RegularRate, kRate).setUse("?JCW:RegularRate");
  pay.prompt("Overtime Rate");
  overtime_ = &pay.entry(JCW.OvertimeRate, kRate).setUse("?JCW:OvertimeRate");
  premiumPrompt_ = &pay.prompt("Premium Rate");
  premium_ = &pay.entry(JCW.PremiumRate, kRate).setUse("?JCW:PremiumRate");

  fringeType_ = &form_.option("Fringe Benefits", JCW.FringeType).setUse("?JCW:FringeType");
  fringeType_->radio("Union Fringe Benefit Table", "T");
  fringeType_->radio("Fringe Table Specific to This Job and Craft", "J");
  ui::Control& tablePrompt = form_.prompt("Fringe Table");
  table_ = &form_.entry(JCW.TableID, "@n3b").setUse("?JCW:TableID");
  table_->alert(ui::keys::F2);
  tableLookup_ = &form_.button("...").setUse("?LookupTable");
  ui::Control& tableDescription = form_.display(tableDescription_, "@s35").setUse("?FringeDesc");
  tableControls_ = {&tablePrompt, table_, tableLookup_, &tableDescription};
  setup_ = &form_.button("Fringe Table Setup").setUse("?FringeTableSetup");

  targetPrompt_ = &form_.prompt("Target Wage Plus Fringe Rate (Regular Hours)").setUse("?TargetPrompt");
  target_ = &form_.entry(JCW.TargetFringeRate, kTarget).setUse("?JCW:TargetFringeRate");
  ui::Control& overtimePrompt = form_.prompt("Target Wage Plus Fringe Rate (Overtime Hours)");
  ui::Entry& overtimeLine = form_.entry(targetOvertime_, kTarget).setUse("?LOC:TargetFringeRateOT");
  ui::Control& premiumPrompt = form_.prompt("Target Wage Plus Fringe Rate (Premium Hours)");
  ui::Entry& premiumLine = form_.entry(targetPremium_, kTarget).setUse("?LOC:TargetFringeRatePT");
  // Read-only because these two lines are calculated from the target and the rates.
  overtimeLine.setReadOnly();
  premiumLine.setReadOnly();
  targetLines_ = {&overtimePrompt, &overtimeLine, &premiumPrompt, &premiumLine};

  ok_ = &form_.button("OK").setUse("?OK");
  form_.button("Cancel").setUse("?Cancel");
  help_ = &form_.button("Help").setUse("?Help");

  // The controls that depend on the fringe type or on the job's target setting start hidden;
  // setUp() shows those that apply.
  for (ui::Control* hidden : tableControls_) hidden->hide();
  setup_->hide();
  targetPrompt_->hide();
  target_->hide();
  for (ui::Control* hidden : targetLines_) hidden->hide();
}

void WageRateForm::setUp() {
  const int request = form_.request();
  form_.setTitle(ui::recordFormTitle(request, "a Prevailing Wage Rate"));
  // A new rate has no stored craft or table to describe. For an existing one the two reads are
  // made for their descriptions.
  if (request != ui::InsertRecord) {
    const JCWageRecord rate = JCW;
    readCraft();
    readTable();
    JCW = rate;  // reading a craft sets no rate here: the stored ones stand
  }
  // Without premium tracking the field is greyed but still visible, and a typed regular rate still
  // fills it.
  if (suite::TRACKPREMIUM() == 0) {
    premiumPrompt_->disable();
    premium_->disable();
  }
  showFringeType();
  // With 1 the target is a fringe rate alone and needs one entry. With 2 it is wage plus fringe,
  // so the overtime and premium lines are shown as well. With other values the target controls
  // stay hidden.
  if (JCH.TargetFringes == 1) {
    targetPrompt_->setText("Target Fringe Rate");
    targetPrompt_->unhide();
    target_->unhide();
  } else if (JCH.TargetFringes == 2) {
    targetPrompt_->unhide();
    target_->unhide();
    for (ui::Control* line : targetLines_) line->unhide();
    showTargets();
  }
}

void WageRateForm::showFringeType() {
  const bool union_ = JCW.FringeType == "T";
  // hide() takes a flag, so one call both hides and shows; the setup button takes the opposite
  // flag and the two are never visible together.
  for (ui::Control* control : tableControls_) control->hide(!union_);
  setup_->hide(union_);
}

void WageRateForm::showTargets() {
  const TargetRates targets =
      targetRates(JCW.TargetFringeRate.value(), JCW.RegularRate, JCW.OvertimeRate, JCW.PremiumRate);
  targetOvertime_ = targets.overtime;
  targetPremium_ = targets.premium;
}

// The craft list at the code typed; true when one was chosen.
bool WageRateForm::craftChosen() {
  return suite::pickInto(PRCERT, PRC.CertifiedID, suite::BROWSEPRCERT, JCW.CertifiedID);
}

// The description and the three rates from the craft (none: blank and 0).
void WageRateForm::readCraft() {
  PRCERT.clear();
  PRC.CertifiedID = JCW.CertifiedID;
  // A blank code skips the fetch and falls through to the blank description and zero rates.
  if (!clip(JCW.CertifiedID.str()).empty() && PRCERT.fetch(PRCERTFile::KEYCERTIFIEDID) == 0) {
    craftDescription_ = PRC.Description.str();
    JCW.RegularRate = PRC.RegularRate;
    JCW.OvertimeRate = PRC.OvertimeRate;
    JCW.PremiumRate = PRC.PremiumRate;
    return;
  }
  craftDescription_ = "";
  JCW.RegularRate = 0;
  JCW.OvertimeRate = 0;
  JCW.PremiumRate = 0;
}

void WageRateForm::craftTyped() {
  if (!clip(JCW.CertifiedID.str()).empty()) {
    PRCERT.clear();
    PRC.CertifiedID = JCW.CertifiedID;
    // The list opens only when the code is unknown. If nothing is chosen there, the return leaves
    // the description and rates as they were and puts the cursor back in the field.
    if (PRCERT.fetch(PRCERTFile::KEYCERTIFIEDID) != 0 && !craftChosen()) {
      form_.select(*craft_);
      return;
    }
  }
  // Reached with a known, a picked or a blank code; the rates are replaced in each case, so
  // clearing the code sets them to 0.
  readCraft();
}

bool WageRateForm::tableChosen() { return suite::pickInto(PRUnTabl, PRUT.TableID, suite::BROWSEPRUNTABL, JCW.TableID); }

void WageRateForm::readTable() {
  PRUnTabl.clear();
  PRUT.TableID = JCW.TableID;
  // Table number 0 means no table and is not looked up.
  tableDescription_ = JCW.TableID != 0 && PRUnTabl.fetch(PRUnTablFile::KEYTABLEID) == 0 ? PRUT.Description.str() : "";
}

void WageRateForm::tableTyped() {
  if (JCW.TableID != 0) {
    PRUnTabl.clear();
    PRUT.TableID = JCW.TableID;
    if (PRUnTabl.fetch(PRUnTablFile::KEYTABLEID) != 0 && !tableChosen()) form_.select(*table_);
  }
  // Runs even after a cancelled list, unlike in craftTyped(), so an unknown number shows a blank
  // description.
  readTable();
}

// The job-and-craft table: found by job and craft, never by number.
void WageRateForm::setUpFringeTable() {
  // The update procedure is called without arguments: the job and craft are passed in
  // REPORTFILTER, which is emptied again once it returns.
  suite::REPORTFILTER() = "Job Fringes" + vlt::left(clip(JCW.JobID.str()), 10) + vlt::left(clip(JCW.CertifiedID.str()), 8);
  PRUnTabl.clear();
  PRUT.JobID = JCW.JobID;
  PRUT.CertifiedID = JCW.CertifiedID;
  const bool exists = PRUnTabl.fetch(PRUnTablFile::KEYJOBCERT) == 0;
  // The first setup for a job and craft inserts a table; later ones change the table found.
  ui::GLOBALREQUEST() = exists ? ui::ChangeRecord : ui::InsertRecord;
  UpdatePRUnTablJC();
  suite::REPORTFILTER() = "";
}

void WageRateForm::run() {
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) setUp();
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);  // Copy, Cut and Paste in the field
      // The right click is finished here and must not reach the field rules below.
      continue;
    }
    // False while the form accepts all its fields in one pass, so that the pass recalculates
    // nothing. Otherwise an overtime rate of 31 entered by hand beside a regular rate of 20 would
    // go back to 30.
    const bool typing = event->is(ui::EventKind::Accepted) && !form_.acceptingAll();
    if ((event->is(ui::EventKind::AlertKey, *craft_) && event->key == ui::keys::F2) || event->accepted(*craftLookup_)) {
      // A picked craft brings its own rates, replacing those on the form.
      if (craftChosen()) readCraft();
    } else if ((event->is(ui::EventKind::AlertKey, *table_) && event->key == ui::keys::F2) ||
               event->accepted(*tableLookup_)) {
      // The picked number takes the same path as a typed one, which also refreshes the
      // description.
      if (tableChosen()) tableTyped();
    } else if (typing && event->control == craft_) {
      craftTyped();
    } else if (typing && event->control == regular_) {
      // Both dependent rates are overwritten: 20 gives 30 and 40. The regular rate therefore has
      // to be typed before any special overtime or premium rate.
      const HourlyRates rates = ratesFromRegular(JCW.RegularRate);
      JCW.OvertimeRate = rates.overtime;
      JCW.PremiumRate = rates.premium;
    } else if (typing && event->control == overtime_) {
      // Reads a small number as a multiplier: 0.15 beside a regular rate of 24 becomes 36, while
      // 36 stays 36.
      JCW.OvertimeRate = rateFromTyped(JCW.OvertimeRate, JCW.RegularRate);
    } else if (typing && event->control == premium_) {
      JCW.PremiumRate = rateFromTyped(JCW.PremiumRate, JCW.RegularRate);
    } else if (event->accepted(*fringeType_)) {
      showFringeType();
    } else if (typing && event->control == table_) {
      tableTyped();
    } else if (event->accepted(*setup_)) {
      setUpFringeTable();
    } else if (event->accepted(*target_) && JCH.TargetFringes == 2) {
      // Not limited to typing, as showTargets() changes just the two display fields and no stored
      // rate.
      showTargets();
    } else if (event->accepted(*help_)) {
      form_.pressKey(ui::keys::F1);
    }
  }
}

}  // namespace

void UpdateJCWage() {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCWage, &PRCERT, &PRUnTabl}) {
    // The files are opened in turn, and the first failure takes the pending request, reports the
    // file by name and answers RequestCancelled.
    if (file->ensureOpen() == 0) continue;
    (void)ui::takeRequest();
    ui::Message(vlt::errorText() + " Opening " + file->name(), "UpdateJCWage", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // The caller's list names the job of a new rate, or the job form's buffer does.
  const vlt::Text<10> job = clip(JCW.JobID.str()).empty() ? JCH.JobID : JCW.JobID;
  WageRateForm form(job);
  form.run();
}

}  // namespace vltjc

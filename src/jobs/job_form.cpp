/*
 * Runs the window in which one job is viewed, added or changed, along with the budget,
 * change-order, phase, wage, manager, note and attachment rows kept under its ID. UpdateJCHeader
 * settles the request against the user's rights and opens the tables, then a JobForm lays out the
 * tabs, sets itself up on the window's opening event and passes later events to the window keys,
 * the lists and takeEvent in turn. The controls edit the shared JCH buffer, which the totals,
 * lookups and called procedures read as well. A new job's ID is claimed and fixed before rows go
 * under it, and closeDown audits or undoes the work once the event loop ends.
 */
#include "jobs/job_form.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "jobs/attachment_preview.h"
#include "jobs/audit_log.h"
#include "jobs/budget_lines.h"
#include "jobs/change_order_totals.h"
#include "jobs/compliance_window.h"
#include "jobs/department_accounts.h"
#include "jobs/job_attachments.h"
#include "jobs/job_code_lookups.h"
#include "jobs/job_deletion.h"
#include "jobs/job_drop_lists.h"
#include "jobs/job_managers.h"
#include "jobs/job_numbering.h"
#include "jobs/job_rows.h"
#include "jobs/job_rules.h"
#include "jobs/job_wizard.h"
#include "jobs/jobs_module.h"
#include "jobs/phase_draw_tools.h"
#include "jobs/phase_order.h"
#include "jobs/procedures.h"
#include "jobs/purchase_orders.h"
#include "jobs/subcontract_print.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/ini.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/display_map.h"
#include "platform/suite/entry_edits.h"
#include "platform/suite/misc_forms.h"
#include "platform/suite/outside_windows.h"
#include "platform/suite/pick_list.h"
#include "platform/suite/send_to.h"
#include "platform/ui/browse.h"
#include "platform/ui/date_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// Sizes the tab arrays, the captions and the wizard's steps. Several methods also name tabs by
// plain numbers (the Insert key, the bold captions, the drop target, the jump to Billing Phases),
// so a tab added or moved means going through those numbers too.
constexpr int kTabCount = 11;
// While this value stands in GlobalReportLimit, applyVisibility hides the Job Overview button, so
// a job opened from an overview does not offer another one.
constexpr std::int32_t kOpenedFromOverview = 7777;
// The help topic of each tab but Attachments, which keeps the topic shown last.
const std::array<const char*, kTabCount - 1> kHelpTopics = {
    "html/JC_Job_Setup.htm#jc_js_general_tab",        "html/JC_Job_Setup.htm#jc_js_budget_tab",
    "html/JC_Job_Setup.htm#jc_js_change_orders_tab",  "html/JC_Job_Setup.htm#jc_js_job_site_tab",
    "html/JC_Job_Setup.htm#jc_js_certification_tab",  "html/JC_Job_Setup.htm#jc_js_architect_tab",
    "html/JC_Job_Setup.htm#jc_js_financing_tab",      "html/JC_Job_Setup.htm#jc_js_billings_phases_tab",
    "html/JC_Job_Setup.htm#jc_js_notes_and_user_tab", "html/JC_Job_Setup.htm#jc_js_user_defined_tab"};
// The table's own range rule (standard warning 10, "Range Error").
constexpr int kRangeErrorWarning = 10;
constexpr const char* kDeniedText = "Your user access level is insufficient to make changes to Jobs.";

// The order here is the order of the tabs on the sheet and also of the characters in a user's
// options, so position 0 is General in both. The ampersand marks the access key and is taken out
// where a caption serves as a wizard title.
const std::array<const char*, kTabCount> kTabCaptions = {
    "&General",        "&Budget", "Ch&ange Orders", "&Job Site",     "&Certification", "A&rchitect",
    "&Financing", "Billing &Phases", "&Notes",      "&User Defined", "Attachments"};

// The signed-on user's rights and tab choices; no record means no rights.
struct UserRights {
  // Stays false when the signed-on user's record cannot be read, so UpdateJCHeader then turns a
  // change into a view and refuses an insert or a delete.
  bool mayChange = false;
  // One character for each tab by position; '0' hides the tab and any other character leaves it
  // showing. A string shorter than the tab count leaves the remaining tabs showing.
  std::string options;
};

// The values are copied out of USR because that buffer is read again later, for instance by
// openOverview. The form works from these copies for as long as it is open.
UserRights readUserRights() {
  UserRights rights;
  if (!readSignedOnUser()) return rights;
  rights.mayChange = USR.JobCostAccess != 0;
  rights.options = USR.Options.str();
  return rights;
}

// The tables the form reads and the lists show; false when one cannot open.
bool openFormTables() {
  // A non-zero code from ensureOpen is a failure. The loop stops at the first one and names that
  // table; nothing here closes the tables opened before it.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCHeader, &JCHEADERALIAS, &JCCOHAlias, &Systems, &USERFILE, &UserDef, &USERLOG, &DropList, &GLDep, &GLMaster,
           &ARCust, &ARTCODE, &Images, &Notes, &JCCost, &JCPhase, &Access_JCCOH, &JCManager, &JCWage, &PREmp,
           &APVendor, &PRCERT, &PRUnTabl})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "UpdateJCHeader", ui::Icon::Exclamation);
      return false;
    }
  return true;
}

// The trip through a 40-character Text does the cutting: a longer caption loses its end and a
// shorter one comes back as it was.
std::string caption40(const std::string& text) { return std::string(vlt::Text<40>(text).str()); }

// Takes out one ampersand and leaves any later one, so "Ch&ange Orders" becomes "Change Orders". A
// caption without an ampersand comes back unchanged.
std::string withoutFirstAmpersand(std::string caption) {
  if (const auto at = caption.find('&'); at != std::string::npos) caption.erase(at, 1);
  return caption;
}

// The box the attachment preview fits pictures into, and the window's size
// when it opens (dialog units).
const ui::Box kPreviewArea{220, 40, 400, 200};
constexpr int kFormWidth = 640;
constexpr int kFormHeight = 360;

struct ChangeOrderTotal {
  Decimal contract;
  Decimal budget;
};

// What the lists total as they refill.
struct ListTotals {
  // Sums over the job's budget lines. computeTotals gathers a fresh ListTotals and copies it over
  // the shown one in one step, because the display controls are bound to the members of the form's
  // own copy.
  Decimal originalBudget, currentBudget, costToDate;
  // `all` takes in each order whatever its status, so an order with some other status counts there
  // and in none of the four named totals. The contract half of `internal` is not added to, and the
  // Change Orders tab shows no contract figure for it.
  ChangeOrderTotal internal, approved, pending, rejected, all;
  std::uint32_t orders = 0;
};

// A change order's text colours by its status, compared exactly as stored;
// an approved order (or any other status) keeps the list's colours.
ui::Colors changeOrderStatusColors(const std::string& status) {
  ui::Colors colors;
  if (status == "Internal") {
    colors.text = vlt::Rgb{0, 0, 255};
    colors.selectedText = vlt::Rgb{0, 255, 255};
  } else if (status == "Pending") {
    colors.text = vlt::Rgb{0, 128, 0};
    colors.selectedText = vlt::Rgb{0, 255, 0};
  } else if (status == "Rejected") {
    colors.text = vlt::Rgb{255, 0, 0};
    colors.selectedText = vlt::Rgb{255, 210, 210};
  }
  return colors;
}

// A wage row's craft and fringe-table descriptions. A job's own fringe
// table ("J") is found by job and craft and its number shows in the row;
// otherwise the row's table number names it. "none" when it is missing.
struct WageRowText {
  std::string craft;
  std::uint16_t tableId = 0;
  std::string fringeTable;
};

WageRowText wageRowText(const JCWageRecord& wage) {
  WageRowText shown;
  shown.tableId = wage.TableID;
  // PRC and PRUT serve as scratch buffers here. They are cleared before the key is set so that
  // nothing from the row shown before stays in them, and the craft text stays empty when its code
  // is not on file.
  PRCERT.clear();
  PRC.CertifiedID = wage.CertifiedID;
  if (PRCERT.fetch(PRCERTFile::KEYCERTIFIEDID) == 0) shown.craft = PRC.Description.str();
  PRUnTabl.clear();
  int found = 0;
  if (wage.FringeType.str() == "J") {
    PRUT.JobID = wage.JobID;
    PRUT.CertifiedID = wage.CertifiedID;
    found = PRUnTabl.fetch(PRUnTablFile::KEYJOBCERT);
    // The number of the job's own table replaces the one in the wage row. A "J" row holding table
    // 0 whose job and craft lead to table 12 shows 12; if no such table is found, the row keeps
    // showing 0 beside "none".
    if (found == 0) shown.tableId = PRUT.TableID;
  } else {
    PRUT.TableID = wage.TableID;
    found = PRUnTabl.fetch(PRUnTablFile::KEYTABLEID);
  }
  shown.fringeTable = found == 0 ? PRUT.Description.str() : "none";
  return shown;
}

// The six drop lists whose Enter OK must not take for a save, by number.
const std::pair<const char*, std::uint8_t> kComboNumbers[] = {
    {"?JCH:Classification", 1}, {"?JCH:ConstructionClass", 2}, {"?JCH:Salesman", 3},
    {"?JCH:Foreman", 4},        {"?JCH:GoverningRegion", 5},   {"?JCH:County", 6}};

// Trimmed because the text goes straight after a dollar sign in a message, where padding from the
// 15-wide picture would leave a gap.
std::string contractText(const Decimal& amount) {
  return std::string(vlt::trimmed(vlt::formatNumber(amount, "@n-15.2").value()));
}

// Serves one opening of the window. Controls and lambdas hold `this` and the addresses of its
// members, so the object has to stay where it was built. Members are destroyed in reverse order of
// declaration, which means the lists go before the window they were built on; keep `form_`
// declared ahead of `lists_`.
class JobForm {
 public:
  JobForm(int request, UserRights rights);
  void run();

 private:
  // ---- layout
  void layOut();
  void layOutGeneral(ui::Tab& tab);
  void layOutBudget(ui::Tab& tab);
  void layOutChangeOrders(ui::Tab& tab);
  void layOutJobSite(ui::Tab& tab);
  void layOutCertification(ui::Tab& tab);
  void layOutArchitect(ui::Tab& tab);
  void layOutFinancing(ui::Tab& tab);
  void layOutBillingPhases(ui::Tab& tab);
  void layOutNotes(ui::Tab& tab);
  void layOutUserDefined(ui::Tab& tab);
  void layOutAttachments(ui::Tab& tab);
  ui::Entry& text(ui::ControlHost& host, const char* prompt, const char* use, auto& field, const char* caseKey = nullptr);
  ui::Entry& number(ui::ControlHost& host, const char* prompt, const char* use, auto& field, const char* picture);
  // A date entry with its calendar button; F2 in the entry presses that button.
  ui::Entry& date(ui::ControlHost& host, const char* prompt, const char* use, vlt::data::DATE& field,
                  const char* calendarUse);
  // A free-text drop list; the Insert key in it adds a value to its list
  // through the drop-list form (RUN `runNumber`).
  ui::DropList& dropList(ui::ControlHost& host, const char* prompt, const char* use, auto& field, const char* listName,
                         int runNumber, const char* caseKey = nullptr);
  void offerDropListValues();
  ui::Button& writer(ui::Button& button);
  // A "Send List Contents To..." button, its list and the caption it sends
  // under; the list's popup menu offers it as "SendTo".
  struct SendTo {
    ui::Button* button;
    ui::BrowseList* list;
    std::string caption;
  };
  void sendTo(ui::ControlHost& host, const char* use, ui::BrowseList& list);
  void sendListContents(const SendTo& target);
  void amountTotal(ui::ControlHost& host, const char* prompt, const char* use, Decimal& total);
  // `insert` and `remove` may be null: the list only changes its rows.
  ui::BrowseList& list(std::unique_ptr<ui::BrowseList> browse, const char* use, int runNumber, ui::Button* insert,
                       ui::Button& change, ui::Button* remove);

  // ---- set-up after the record is prepared
  void setUp();
  void proposeJobID();
  void readUserCaptions();
  void snapshotChangeOrders();
  void showDisplayValues();
  void applyVisibility();
  void setDrawListColumns();
  void applyEditPrompts();
  void setWizardMode();
  void refresh();
  void setTitle();

  // ---- lists, totals, preview
  void computeTotals();
  void resetLists();
  void enableSendTo();
  void showAttachmentPreview();
  void attachFiles(bool chosen);
  void insertAttachments();
  void browseAttachments();
  void deleteHighlightedAttachment();
  void tagAllNotes();

  // ---- events and commands
  bool takeKey(const ui::Event& event);
  void takeSelected(const ui::Event& event);
  void takeTabChange();
  bool idUsable();
  void refuseJobID(const std::string& text, const std::string& caption);
  // Taken is the good outcome: this form holds the claim. Elsewhere means another form holds it,
  // and the caller still has to tell the person. Failed means the hold itself went wrong and a
  // message has already been shown.
  enum class Claim { Taken, Elsewhere, Failed };
  Claim claimJobID(const std::string& id);
  void dropClaim();
  bool writesRows(const ui::Control* control) const;
  void wizardBackToStart();
  void takeOK();
  void recalcContract();
  void recalcChangeOrders();
  bool deleteChangeOrder();
  bool deleteBudgetLineHere();
  bool deletePhaseHere();
  struct PhaseMoveButton {
    ui::Button* button;
    ui::BrowseList* list;
    PhaseMove move;
  };
  void movePhaseHere(const PhaseMoveButton& command);
  void renumberPhasesHere();
  void switchBudgetLines();
  void forceDefaultRetention();
  void resetDraws();
  void duplicate();
  void searchBudget();
  void prepareBudgetLineForm(int request);
  void primeNewRow(int runNumber);
  void addPurchaseOption();
  void repeatPhaseInsert();
  void press(const char* button);

  // ---- lookups, entry aids and related windows (field lookups, wizard)
  void takeCodeField(JobCode code, ui::Control& field);
  void offerDepartmentSegment();
  void copyVendor(VendorPlace place);
  void wizardMove(bool forward);
  void showWizardStep();
  void takeFilesOnAttachmentsTab();
  WizardSteps wizardSteps() const;
  void helpFollowsTab();
  void showTabHelp();
  void openOverview();
  void openManagers();
  void showMap(const char* place, const vlt::Text<50>& address, const char* focus);
  void printEnvelope(const char* tag);
  bool takeEntryAid(const ui::Event& event);

  // ---- running other procedures
  int run(int number, int request);
  bool lookUp(int number);
  void takeEvent(const ui::Event& event);
  void checkTypedJobID();
  void closeDown();

  bool viewing() const { return request_ == ui::ViewRecord; }

  // What this opening was asked to do; no method changes it afterwards. It is kept apart from
  // GLOBALREQUEST because run() and several commands overwrite that global for each procedure they
  // open.
  int request_;
  UserRights rights_;
  ui::FormWindow form_;
  JobsModule& module_;

  ui::Sheet* sheet_ = nullptr;
  // Indexed from 0, while the sheet's selection() counts from 1. Notes is tabs_[8] here and
  // selection 9 on the sheet.
  std::array<ui::Tab*, kTabCount> tabs_{};
  std::array<std::string, kTabCount> tabNames_{};
  std::vector<std::unique_ptr<ui::BrowseList>> lists_;
  std::vector<std::pair<ui::Control*, int>> lookups_;  // "..." buttons and their RUN numbers
  std::vector<ui::Button*> writers_;                  // commands that write at once
  struct DropListField {
    ui::DropList* combo;
    const char* listName;
    int runNumber;
  };
  std::vector<DropListField> dropLists_;
  std::vector<vlt::ui::CaseField> caseFields_;
  // Handed to autoEntry in layOut together with the OK button. The text entries, the drop lists,
  // the department entry and the user-defined captions and fields join it; the number and date
  // entries do not.
  std::vector<ui::Control*> autoEntries_;

  ui::Entry* jobId_ = nullptr;
  ui::BrowseList* managersList_ = nullptr;
  ui::BrowseList* budgetList_ = nullptr;
  ui::BrowseList* changeOrderList_ = nullptr;
  ui::BrowseList* phaseListB_ = nullptr;
  ui::BrowseList* phaseListU_ = nullptr;
  ui::BrowseList* notesList_ = nullptr;
  ui::BrowseList* imageList_ = nullptr;
  ui::Button* tagAll_ = nullptr;
  ui::Image* image_ = nullptr;
  std::vector<SendTo> sendTo_;
  // What is typed in the Budget tab's Code box. The budget list uses that entry as its incremental
  // locator, so typing there moves the highlight.
  vlt::Text<14> codeLookup_;
  ListTotals totals_;
  // Raised by a list's update procedure when a row was stored or removed, and lowered in run()
  // once the list has finished with the event; the totals are computed at that point.
  bool totalsStale_ = false;
  std::string projectManagerTitle_ = "Project Manager";
  std::string superintendentTitle_ = "Superintendent";
  ui::Button* printSubcontract_ = nullptr;
  ui::Button* overview_ = nullptr;
  ui::Control* insuranceNotice_ = nullptr;
  std::vector<ui::Control*> departmentControls_;
  ui::Control* contractDate_ = nullptr;
  ui::Control* architectDate_ = nullptr;
  ui::Button* importPhases_ = nullptr;
  std::vector<ui::Control*> phaseTotals_;
  ui::Button* renumber_ = nullptr;
  std::vector<PhaseMoveButton> phaseMoves_;
  ui::Button* activate_ = nullptr;
  ui::Button* createOrders_ = nullptr;
  ui::Button* duplicate_ = nullptr;
  ui::Button* searchCode_ = nullptr;
  ui::Button* purchaseOptions_ = nullptr;
  // Budget tools that may write budget lines, by the procedure each opens.
  std::vector<std::pair<ui::Button*, const char*>> budgetTools_;
  ui::Button* forceRetention_ = nullptr;
  ui::Button* resetDraw_ = nullptr;
  ui::Group* phaseGroupB_ = nullptr;
  ui::Group* phaseGroupA_ = nullptr;
  ui::Group* phaseGroupU_ = nullptr;
  ui::BrowseList* drawList_ = nullptr;
  // Two controls stand for each user-defined caption, one showing it and one editing it.
  // applyEditPrompts keeps one of each pair hidden, depending on the Edit Prompts box.
  std::array<ui::Control*, 15> promptTexts_{};
  std::array<ui::Control*, 15> promptEntries_{};
  ui::Check* editPrompts_ = nullptr;
  ui::Button* back_ = nullptr;
  ui::Button* next_ = nullptr;
  ui::Button* ok_ = nullptr;
  std::vector<ui::Control*> wizardOnly_;
  std::optional<DepartmentSegment> departmentSegment_;
  // The company's own default, kept from set-up because offerDepartmentSegment builds the job's
  // income account from it and not from what the job holds now.
  std::string defaultIncomeAccount_;
  std::string attachName_;  // typed beside the Attachments tab's Insert
  ui::Entry* attachEntry_ = nullptr;

  // Display values and state of this opening.
  Decimal totalCurrentBudget_, anticipatedProfit_, approvedChanges_, totalContractAmount_, retentionRemaining_;
  vlt::Text<35> targetFringeType_;
  vlt::Text<50> customerName_;
  vlt::Text<40> customer2Name_;
  vlt::Text<20> departmentName_;
  // 1 while the wizard is on and 0 otherwise. The Wizard box writes it directly, setUp reads it
  // from the INI file and closeDown writes it back there.
  std::uint8_t wizardMode_ = 0;
  // The wizard's tab counted from 1, hence the "- 1u" wherever it indexes an array. It must not
  // become 0, because that subtraction would wrap round to a huge index.
  std::uint8_t wizardStep_ = 1;
  vlt::Text<30> tabTitle_;
  std::uint8_t editPromptsOn_ = 0;
  std::uint8_t accountFormat_ = 0;
  // The number last taken from the company's numbering for this new job. closeDown uses it to give
  // the number back when the job is not stored.
  std::optional<TakenJobID> takenId_;
  // A new job's ID this form claims: no other session adds a job, or rows,
  // under it while the form has it. The claim follows the Job ID field until
  // rows may be written (the ID is then fixed, `rowsUnder_`).
  std::optional<std::string> claimedId_;
  // Set by idUsable alone, at the moment the ID is fixed. closeDown removes rows only while this
  // still equals the claimed ID.
  std::optional<std::string> rowsUnder_;
  // Zero when the job had no customer at opening, and then takeOK lets a customer be entered
  // without asking for confirmation.
  std::uint32_t customerAtOpen_ = 0;
  // closeDown compares this with the contract held at closing to see whether a job left without OK
  // still has a new contract amount to store.
  Decimal openingCurrentContract_;
  // The job as it stood after set-up, filled for a change alone; the audit rows written at closing
  // come from comparing it with the stored record.
  JCHeaderRecord openingJob_{};
  // The height against which showAttachmentPreview measures the window's growth. setUp reads it
  // again from the real window, since the value given here is only the size asked for.
  int openingHeight_ = kFormHeight;
  std::vector<std::pair<ui::Control*, const char*>> f2Buttons_;  // a field and the button F2 presses there
  struct Calendar {
    ui::Button* button;
    vlt::data::DATE* field;
    ui::Control* entry;
  };
  std::vector<Calendar> calendars_;
  // What the form held when it was told to close (the form puts a changed
  // record back as stored when it ends unsaved).
  std::string closingJobId_;
  Decimal closingContract_;
};

JobForm::JobForm(int request, UserRights rights)
    : request_(request), rights_(std::move(rights)), form_("Update the JCHeader File", JCHeader), module_(jobsModule()) {
  form_.setProcedure("UpdateJCHeader").setIcon("Jc.ico");
  form_.numberWhenWritten().cancelWithoutWarning();
  form_.deleteWith([] { return deleteJobFromForm(JCH); });
  form_.setSize(kFormWidth, kFormHeight);
  // Starting values for a new job, written straight into JCH. They are set before the person sees
  // the form, so each can still be changed on its tab.
  form_.primeFields = [] {
    JCH.PrintBonding = 1;
    JCH.Active = 1;
    JCH.CompletionStatus = "E";
    JCH.PayrollNumber = 1;
    JCH.CreationDate = vlt::today();
    // The first record of Systems holds the company's defaults. If it cannot be read, the new job
    // goes on without a default certification setting or income account.
    if (Systems.setFileOrder() == 0 && Systems.next() == 0) {
      JCH.CertifiedJob = SYS.DefaultCertifiedJob;
      JCH.IncomeControl = SYS.DefaultIncomeAccount;
    }
  };
  layOut();
}

// ---- layout ----------------------------------------------------------------

ui::Entry& JobForm::text(ui::ControlHost& host, const char* prompt, const char* use, auto& field, const char* caseKey) {
  host.prompt(prompt);
  // The picture takes its width from the field's own type, so a Text<10> such as the zip code gets
  // "@s10" and a Text<20> such as the phone gets "@s20". Widening a field widens its entry without
  // a change here.
  const std::string picture = "@s" + std::to_string(std::remove_cvref_t<decltype(field)>::width);
  ui::Entry& entry = host.entry(field, picture).setUse(use);
  autoEntries_.push_back(&entry);
  if (caseKey) caseFields_.push_back({&entry, caseKey});
  return entry;
}

ui::Entry& JobForm::number(ui::ControlHost& host, const char* prompt, const char* use, auto& field,
                           const char* picture) {
  host.prompt(prompt);
  return host.entry(field, picture).setUse(use);
}

ui::Entry& JobForm::date(ui::ControlHost& host, const char* prompt, const char* use, vlt::data::DATE& field,
                         const char* calendarUse) {
  ui::Entry& entry = number(host, prompt, use, field, "@d2");
  // Registered as a writer because picking a date changes the record; layOut disables the writers
  // in a view. The triple stored next lets takeEvent find the field, applyVisibility hide the
  // button with its entry, and layOut tie F2 to the button.
  ui::Button& calendar = writer(host.button("...").setUse(calendarUse));
  calendars_.push_back({&calendar, &field, &entry});
  return entry;
}

ui::DropList& JobForm::dropList(ui::ControlHost& host, const char* prompt, const char* use, auto& field,
                                const char* listName, int runNumber, const char* caseKey) {
  host.prompt(prompt);
  // Built without choices. setUp fills them through offerDropListValues, which runs again after a
  // value is added, so the list name stored below is what links the control to its values.
  ui::DropList& combo = host.dropCombo(field, {}, "@s" + std::to_string(std::remove_cvref_t<decltype(field)>::width));
  combo.setUse(use);
  combo.alert(ui::keys::Insert);
  dropLists_.push_back({&combo, listName, runNumber});
  if (caseKey) caseFields_.push_back({&combo, caseKey});
  autoEntries_.push_back(&combo);
  return combo;
}

void JobForm::sendTo(ui::ControlHost& host, const char* use, ui::BrowseList& list) {
  // The text before the job's ID and name in the header the list is sent with.
  static const std::array<std::pair<std::string_view, const char*>, 7> kCaptions{{
      {"?SENDTO", "Budgeted Cost Codes for Job "},
      {"?SENDTO:2", "Change Orders for Job "},
      {"?SENDTO:3", "Prevailing Wage Rate Table for Job "},
      {"?SENDTO:4", "Billing Phases for Job "},
      {"?SENDTO:5", "Billing Phases for Job "},
      {"?SENDTO:6", "Billing Phases for Job "},
      {"?SENDTO:7", "Notes for Job "},
  }};
  const auto caption = std::find_if(kCaptions.begin(), kCaptions.end(), [&](const auto& c) { return c.first == use; });
  // Reached while the form is being laid out, so a new button that lacks a caption stops the form
  // from opening and does not go unnoticed until someone sends that list.
  if (caption == kCaptions.end()) throw std::logic_error(std::string("no send-to caption for ") + use);
  ui::Button& button = host.button("Send List Contents To...").setUse(use);
  sendTo_.push_back({&button, &list, caption->second});
  // The popup item remembers an index and not a reference, because sendTo_ grows as later tabs are
  // laid out and a growing vector moves its elements.
  list.popupItem("SendTo", [this, at = sendTo_.size() - 1] { sendListContents(sendTo_[at]); });
}

// The list handed whole to the data library's send-to routine, under its
// caption and the job; the routine shows its own failures.
void JobForm::sendListContents(const SendTo& target) {
  const std::string header = target.caption + clip(JCH.JobID.str()) + " - " + clip(JCH.JobName.str());
  (void)suite::SendTo_Window(*target.list, vlt::Text<512>(header).str());
}

void JobForm::amountTotal(ui::ControlHost& host, const char* prompt, const char* use, Decimal& total) {
  if (*prompt) host.prompt(prompt);
  host.display(total, "@n-15.2").setUse(use);
}

ui::Button& JobForm::writer(ui::Button& button) {
  writers_.push_back(&button);
  return button;
}

// Common wiring for the form's lists. The update procedure is run for an insert, a change or a
// delete: it reads which one from GLOBALREQUEST and answers through GLOBALRESPONSE. Its checks run
// before any form opens or row is removed, and each refusal answers RequestCancelled so that the
// list leaves its rows alone.
ui::BrowseList& JobForm::list(std::unique_ptr<ui::BrowseList> browse, const char* use, int runNumber,
                              ui::Button* insert, ui::Button& change, ui::Button* remove) {
  browse->list().setUse(use);
  browse->stripe(ui::colors::ButtonFace);
  browse->changeButton(change);
  if (insert) browse->insertButton(*insert);
  if (remove) browse->deleteButton(*remove);
  browse->updateProcedure([this, runNumber] {
    const int request = ui::GLOBALREQUEST();
    // Set before the outcome is known, so even a cancelled visit to a change order makes the next
    // tab change read the lists and totals again. Change orders can alter budget lines and phases
    // that other tabs show.
    if (runNumber == 8) module_.ChangeOrdersTouched = 1;
    // No row is written under an ID that can still change.
    if (request == ui::InsertRecord && request_ == ui::InsertRecord && !idUsable()) {
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
    // The three numbers are the forms of the automatic billing, unit price and draw lists, which
    // all work on the one JCPhase table and so share the same rules.
    const bool phases = runNumber == 11 || runNumber == 12 || runNumber == 7;
    // A phase made from a change order is changed only through the draw
    // list and deleted through none.
    if (phases && request != ui::InsertRecord && !clip(JCP.ChangeOrderID.str()).empty() &&
        (runNumber != 7 || request == ui::DeleteRecord)) {
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
    if (runNumber == 8 && request == ui::DeleteRecord) {
      ui::GLOBALRESPONSE() = deleteChangeOrder() ? ui::RequestCompleted : ui::RequestCancelled;
    } else if (runNumber == 6 && request == ui::DeleteRecord) {
      ui::GLOBALRESPONSE() = deleteBudgetLineHere() ? ui::RequestCompleted : ui::RequestCancelled;
    } else if (phases && request == ui::DeleteRecord) {
      ui::GLOBALRESPONSE() = deletePhaseHere() ? ui::RequestCompleted : ui::RequestCancelled;
    } else {
      // The module fields and the row buffer are prepared just before run() opens the form,
      // because the called procedures take no arguments and read these shared values. Preparing
      // them earlier would let another read change them.
      if (phases && request == ui::InsertRecord) module_.NextPhaseNumber = nextPhaseNumber(JCH.JobID.str());
      if (runNumber == 6) prepareBudgetLineForm(request);
      if (request == ui::InsertRecord) primeNewRow(runNumber);
      if (run(runNumber, request) != ui::RequestCompleted) return;
    }
    if (ui::GLOBALRESPONSE() != ui::RequestCompleted) return;
    // Only flagged here, as the list is still in the middle of its own work on the row. run() does
    // the computing after the list returns.
    totalsStale_ = true;
    // A manager saved as the main one takes the role from the others.
    if (runNumber == 14) (void)handOverMainRole(JCH.JobID.str(), JCH);
  });
  browse->setRequest(viewing() ? ui::ViewRecord : 0);
  // The lists are held by unique_ptr, so the reference returned below and the pointers kept by the
  // form stay valid when this vector grows.
  lists_.push_back(std::move(browse));
  return *lists_.back();
}

void JobForm::layOut() {
  ui::FormWindow& w = form_;
  ui::Group& title = w.group("");
  title.setUse("?TABTITLEPANEL");
  title.display(tabTitle_).setUse("?TABTITLE");
  // This assignment replaces the whole vector, so it has to come before layOutGeneral, which
  // appends the two required-field stars. The legend and the Back and Next buttons are appended at
  // the end.
  wizardOnly_ = {&title};
  sheet_ = &w.sheet();
  sheet_->setUse("?CURRENTTAB");
  for (std::size_t i = 0; i < kTabCount; ++i)
    tabs_[i] = &sheet_->tab(kTabCaptions[i]).setUse("?Tab" + std::to_string(i + 1));
  layOutGeneral(*tabs_[0]);
  layOutBudget(*tabs_[1]);
  layOutChangeOrders(*tabs_[2]);
  layOutJobSite(*tabs_[3]);
  layOutCertification(*tabs_[4]);
  layOutArchitect(*tabs_[5]);
  layOutFinancing(*tabs_[6]);
  layOutBillingPhases(*tabs_[7]);
  layOutNotes(*tabs_[8]);
  layOutUserDefined(*tabs_[9]);
  layOutAttachments(*tabs_[10]);

  w.check("Wizard", wizardMode_).setUse("?ENTRYWIZARD");
  ui::Control& legend = w.string("* Required Entry").setUse("?REQUIREDFIELDLEGEND");
  back_ = &w.button("< &Back").setUse("?BACK");
  next_ = &w.button("&Next >>").setUse("?NEXT");
  wizardOnly_.insert(wizardOnly_.end(), {&legend, back_, next_});
  ok_ = &w.button("&OK").setUse("?OK").setDefault();
  w.button("Cancel").setUse("?Cancel");
  w.button("Help").setUse("?Help");
  overview_ = &w.button("Job Overview").setUse("?JobOverview").setIcon("MTOOLS.ICO");

  w.help(kHelpTopics[0]).spellCheck().calculator().useUserFont();
  w.textCaseMenu(caseFields_);
  w.autoEntry("UpdateJCHeader", autoEntries_, ok_);
  form_.useHistory();
  w.alert(ui::keys::Insert);
  const std::pair<const char*, const char*> f2[] = {
      {"?JCH:IncomeControl", "?LookupIncome"},     {"?JCH:CustomerID", "?LookupCustomer"},
      {"?JCH:CustomerID2", "?LookupCustomer2"},    {"?JCH:DepartmentID", "?LookupDepartment"},
      {"?JCH:TaxCode", "?LookupTaxCode"},          {"?JCH:ArchitectName", "?LookupArchitect"},
      {"?JCH:BankName", "?LookupBank"}};
  // Runs after the tabs are laid out because it looks the fields up by name. Each pair ends up in
  // f2Buttons_, where takeKey searches for the control that had the focus.
  for (const auto& [field, button] : f2) {
    ui::Control* control = w.find(field);
    control->alert(ui::keys::F2);
    f2Buttons_.emplace_back(control, button);
  }
  budgetList_->list().alert(ui::keys::F2);
  f2Buttons_.emplace_back(&budgetList_->list(), "?SearchCode");
  for (const Calendar& calendar : calendars_) {
    calendar.entry->alert(ui::keys::F2);
    f2Buttons_.emplace_back(calendar.entry, calendar.button->use().c_str());
  }
  // A view blocks writing in three places: the writer buttons here, the request given to each
  // list, and run(), which refuses to open any of its numbered forms.
  if (viewing()) {
    for (ui::Button* button : writers_) button->disable();
    attachEntry_->disable();
  }
}

void JobForm::layOutGeneral(ui::Tab& tab) {
  ui::Group& general = tab.group("General");
  jobId_ = &text(general, "Job ID", "?JCH:JobID", JCH.JobID);
  jobId_->setRequired();
  wizardOnly_.push_back(&general.string("*").setUse("?REQUIREDFIELD1"));
  text(general, "Job Name", "?JCH:JobName", JCH.JobName, "JCH:JobName").setRequired();
  wizardOnly_.push_back(&general.string("*").setUse("?REQUIREDFIELD2"));
  dropList(general, "Classification", "?JCH:Classification", JCH.Classification, "JCH Classification", 15,
           "JCH:Classification");

  ui::Group& managers = tab.group("Managers");
  auto& insert = managers.button("&Insert").setUse("?INSERT:9");
  auto& change = managers.button("&Change").setUse("?CHANGE:9");
  auto& remove = managers.button("&Delete").setUse("?DELETE:9");
  auto browse = std::make_unique<ui::BrowseList>(form_, managers, JCManager);
  // An outer join, so a manager row whose employee is no longer on file still shows in the list,
  // without a name.
  browse->outerJoin(PREmp, PREmpFile::KEYEMPLOYEEID, &JCManagerRecord::EmployeeID);
  browse->column(ui::Column::icon("", 11))
      .column({"Manager Name", 140, "@s50"}, &PREmpRecord::FULLNAME)
      .column({"Type", 60, "@s20"}, &JCManagerRecord::Type);
  // The role shows under the company's own title; the main one has a star.
  browse->setQueueRecord = [this](ui::Row& row) {
    // The stored type stays "Project Manager" whatever title the company shows for it. A row with
    // any other type is shown under the superintendent title.
    const bool projectManager = clip(JCM.Type.str()) == "Project Manager";
    row.cells[2].value = projectManager ? projectManagerTitle_ : superintendentTitle_;
    row.cells[0].icon = JCM.MainManager == 1 || JCM.MainSuper == 1 ? "~FAVE.ICO" : "~checkoff.ico";
  };
  browse->addSortOrder(JCManagerFile::KEYJOBID)
      .range(&JCManagerRecord::JobID, JCH.JobID)
      .then(&JCManagerRecord::Type)
      .then(&PREmpRecord::LastName)
      .then(&PREmpRecord::FirstName)
      .then(&PREmpRecord::Middle);
  managersList_ = &list(std::move(browse), "?LIST:5", 14, &insert, change, &remove);
  managers.string("Specify which employees are");
  managers.string("classified as job managers.");
  writer(managers.button("Managers").setUse("?Managers"));

  ui::Group& contract = tab.group("Contract Information");
  number(contract, "Original Contract", "?JCH:OriginalContract", JCH.OriginalContract, "@n-15.2");
  contract.prompt("Approved Changes");
  contract.display(approvedChanges_, "@n-15.2").setUse("?ApprovedChanges");
  number(contract, "Current Contract", "?JCH:CurrentContract", JCH.CurrentContract, "@n-15.2");
  contract.prompt("Current Budget");
  contract.display(totalCurrentBudget_, "@n-15.2").setUse("?TOTALCURRENTBUDGET:2");
  contract.prompt("Anticipated Profit");
  contract.display(anticipatedProfit_, "@n-15.2").setUse("?ANTICIPATEDPROFIT");
  writer(contract.button("Recalc").setUse("?RECALCCURRENTCONTRACT"));
  contract.string("Recalculate Changes");
  contract.string("and Current Contract");

  ui::Group& billing = tab.group("Billing Information");
  number(billing, "Billed to Date", "?JCH:Billed", JCH.Billed, "@n-15.2");
  number(billing, "Received to Date", "?JCH:Received", JCH.Received, "@n-15.2");
  number(billing, "Retained to Date", "?JCH:Retained", JCH.Retained, "@n-15.2");
  number(billing, "Retention Reconciled", "?JCH:RetentionReconciled", JCH.RetentionReconciled, "@n-15.2");
  billing.prompt("Retention Remaining");
  billing.display(retentionRemaining_, "@n-15.2").setUse("?RETENTIONREMAINING");
  text(billing, "Income Account", "?JCH:IncomeControl", JCH.IncomeControl);
  lookups_.emplace_back(&billing.button("...").setUse("?LookupIncome"), 1);

  ui::Group& customer = tab.group("Customer Information");
  number(customer, "Customer", "?JCH:CustomerID", JCH.CustomerID, "@n_8B");
  lookups_.emplace_back(&customer.button("...").setUse("?LookupCustomer"), 2);
  customer.display(customerName_).setUse("?CustomerName");
  number(customer, "Customer 2", "?JCH:CustomerID2", JCH.CustomerID2, "@n_8B");
  lookups_.emplace_back(&customer.button("...").setUse("?LookupCustomer2"), 3);
  customer.display(customer2Name_).setUse("?Customer2Name");
  text(customer, "Contact", "?JCH:CustomerContact", JCH.CustomerContact, "JCH:CustomerContact");
  number(customer, "Est. Sales Price", "?JCH:EstimatedSalesPrice", JCH.EstimatedSalesPrice, "@n-15.2");

  ui::Group& misc = tab.group("Miscellaneous Information");
  misc.check("Job is Currently Active", JCH.Active).setUse("?JCH:Active");
  misc.check("Eight-Hour Law Applies", JCH.EightHourLaw).setUse("?JCH:EightHourLaw");
  misc.check("Include on Bonding Report", JCH.PrintBonding).setUse("?JCH:PrintBonding");
  writer(misc.button("Update Bonding Parameters").setUse("?UpdateBonding"));
  ui::Control& departmentPrompt = misc.prompt("Department").setUse("?DepartmentPrompt");
  ui::Entry& department = misc.entry(JCH.DepartmentID, "@s5").setUse("?JCH:DepartmentID");
  autoEntries_.push_back(&department);
  ui::Button& departmentLookup = misc.button("...").setUse("?LookupDepartment");
  lookups_.emplace_back(&departmentLookup, 4);
  ui::Control& departmentName = misc.display(departmentName_).setUse("?DepartmentName");
  departmentControls_ = {&departmentPrompt, &department, &departmentLookup, &departmentName};

  ui::Group& tax = tab.group("Payroll Tax Defaults");
  text(tax, "Tax Withholding State:", "?JCH:TaxState", JCH.TaxState);
  text(tax, "Unemployment State:", "?JCH:UnempState", JCH.UnempState);
  text(tax, "Workers Comp State:", "?JCH:WCState", JCH.WCState);
  text(tax, "Liability State:", "?JCH:LBState", JCH.LBState);
  text(tax, "Tax Locality 1:", "?JCH:TaxLocality", JCH.TaxLocality);
  text(tax, "Tax Locality 2:", "?JCH:TaxLocality2", JCH.TaxLocality2);
  insuranceNotice_ = &tax.string("Insurance will NOT be Included on Timesheets").setUse("?InsuranceNotice");
  writer(tax.button("Change").setUse("?CHANGETAXBUTTON"));
}

void JobForm::layOutBudget(ui::Tab& tab) {
  tab.prompt("Code");
  ui::Entry& codeLookup = tab.entry(codeLookup_, "@s14").setUse("?CODELOOKUP");
  searchCode_ = &tab.button("...").setUse("?SearchCode");
  auto& insert = tab.button("&Insert").setUse("?INSERT:3");
  auto& change = tab.button("&Change").setUse("?CHANGE:3");
  auto& remove = tab.button("&Delete").setUse("?DELETE:3");
  auto browse = std::make_unique<ui::BrowseList>(form_, tab, JCCost);
  // Joined outer because a budget line need not name a vendor; such a line still shows, with the
  // vendor columns blank.
  browse->outerJoin(APVendor, APVendorFile::KEYVENDORID, &JCCostRecord::VendorNo);
  browse->column({"Code", 40, "@s10"}, &JCCostRecord::CostCode)
      .column({"Type", 12, "@s1"}, &JCCostRecord::CostType)
      .column({"Group", 16, "@s3"}, &JCCostRecord::GroupCode)
      .column({"Description", 120, "@s30"}, &JCCostRecord::Description)
      .column({"ID", 28, "@n_6B", 'R'}, &JCCostRecord::VendorNo)
      .column({"Name", 100, "@s50"}, &APVendorRecord::VendorName)
      .column({"Original Budget", 60, "@n-15.2", 'R'}, &JCCostRecord::OriginalBudget)
      .column({"Current Budget", 60, "@n-15.2", 'R'}, &JCCostRecord::CurrentBudget)
      .column({"Cost To Date", 60, "@n-15.2", 'R'}, &JCCostRecord::CostToDate);
  // Inactive lines stand out in green.
  browse->setQueueRecord = [](ui::Row& row) {
    if (JCC.Inactive != 1) return;
    for (ui::Cell& cell : row.cells) {
      cell.colors.text = vlt::Rgb{0, 128, 0};
      cell.colors.selectedText = vlt::Rgb{0, 255, 0};
    }
  };
  browse->addSortOrder(JCCostFile::KEYJOBCODETYPE)
      .range(&JCCostRecord::JobID, JCH.JobID)
      .locator(&JCCostRecord::EntryMask, ui::Locator::Incremental, &codeLookup)
      .noCase();
  budgetList_ = &list(std::move(browse), "?BROWSE:2", 6, &insert, change, &remove);
  sendTo(tab, "?SENDTO", *budgetList_);
  amountTotal(tab, "Totals", "?TOTALORIGINALBUDGET", totals_.originalBudget);
  amountTotal(tab, "", "?TOTALCURRENTBUDGET", totals_.currentBudget);
  amountTotal(tab, "", "?TOTALCOSTTODATE", totals_.costToDate);
  duplicate_ = &writer(tab.button("Duplicate").setUse("?DUPLICATEBUTTON"));
  // Being in budgetTools_ does three things for a button: takeEvent opens the named procedure, the
  // lists and totals are read again afterwards, and writesRows makes a new job's ID fixed before
  // the procedure starts.
  budgetTools_.emplace_back(&writer(tab.button("Import from Estimating").setUse("?IMPORTBUTTON")),
                            "ImportFromEstimating");
  purchaseOptions_ = &writer(tab.button("Add Purchase Options").setUse("?PURCHASEOPTIONS"));
  budgetTools_.emplace_back(&writer(tab.button("Adjust Imported Budgets").setUse("?ADJUSTBUDGETS")), "AdjustBudgets");
  createOrders_ = &writer(tab.button("Create Purchase Orders").setUse("?CREATEPOS"));
  activate_ = &writer(tab.button("Activate / Deactivate").setUse("?ACTIVATE"));
  writer(tab.button("Recalc Change Orders").setUse("?RECALCCHANGEORDERS"));
  printSubcontract_ = &writer(tab.button("Print Subcontract").setUse("?PrintSubcontract"));
  budgetTools_.emplace_back(&writer(tab.button("View Item Breakdown").setUse("?VIEWITEMS")), "BrowseJobItems");
  budgetTools_.emplace_back(&writer(tab.button("PlanSwift Interface").setUse("?PLANSWIFT")), "PlanSwiftCommunicate");
  budgetTools_.emplace_back(&writer(tab.button("Quick Budget Entry").setUse("?QUICKBUDGETENTRY")), "QuickBudgetEntry");
}

void JobForm::layOutChangeOrders(ui::Tab& tab) {
  auto& insert = tab.button("&Insert").setUse("?INSERT");
  auto& change = tab.button("&Change").setUse("?CHANGE");
  auto& remove = tab.button("&Delete").setUse("?DELETE");
  auto browse = std::make_unique<ui::BrowseList>(form_, tab, Access_JCCOH);
  browse->column({"ID", 40, "@s10"}, &JCCOHRecord::ChangeOrderID)
      .column({"Description", 120, "@s30"}, &JCCOHRecord::Description)
      .column({"Date", 40, "@d1"}, &JCCOHRecord::OriginationDate)
      .column({"Status", 32, "@s8"}, &JCCOHRecord::Status)
      .column({"Contract Change", 60, "@n-15.2", 'R'}, &JCCOHRecord::ApprovedAmt)
      .column({"Budget Change", 60, "@n-15.2", 'R'}, &JCCOHRecord::BudgetAmt);
  browse->setQueueRecord = [](ui::Row& row) {
    const ui::Colors colors = changeOrderStatusColors(JCCOH.Status.str());
    for (ui::Cell& cell : row.cells) {
      cell.colors.text = colors.text;
      cell.colors.selectedText = colors.selectedText;
    }
  };
  browse->addSortOrder(JCCOHFile::KEYJOBID)
      .range(&JCCOHRecord::JobID, JCH.JobID)
      .then(&JCCOHRecord::ChangeOrderID);
  changeOrderList_ = &list(std::move(browse), "?LIST", 8, &insert, change, &remove);
  sendTo(tab, "?SENDTO:2", *changeOrderList_);
  const std::pair<const char*, ChangeOrderTotal*> byStatus[] = {{"Total Internal", &totals_.internal},
                                                                {"Total Approved", &totals_.approved},
                                                                {"Total Pending", &totals_.pending},
                                                                {"Total Rejected", &totals_.rejected},
                                                                {"Grand Total", &totals_.all}};
  // Runs parallel to byStatus, entry by entry. The null at the internal orders makes the loop
  // below leave out their contract figure, while their budget figure is still shown.
  const char* contractUse[] = {nullptr, "?APPROVEDCONTRACTCHANGES", "?PENDINGCONTRACTCHANGES", "?REJECTEDCONTRACTCHANGES",
                               "?TOTALCONTRACTCHANGES"};
  const char* budgetUse[] = {"?INTERNALBUDGETCHANGES", "?APPROVEDBUDGETCHANGES", "?PENDINGBUDGETCHANGES",
                             "?REJECTEDBUDGETCHANGES", "?TOTALBUDGETCHANGES"};
  for (std::size_t i = 0; i < std::size(byStatus); ++i) {
    tab.prompt(byStatus[i].first);
    if (contractUse[i]) tab.display(byStatus[i].second->contract, "@n-15.2").setUse(contractUse[i]);
    tab.display(byStatus[i].second->budget, "@n-15.2").setUse(budgetUse[i]);
  }
  tab.prompt("Total Number of Change Orders:");
  tab.display(totals_.orders, "@n3").setUse("?NUMBEROFCHANGEORDERS");
}

void JobForm::layOutJobSite(ui::Tab& tab) {
  ui::Group& address = tab.group("Job Address");
  address.button("View Map of Address").setUse("?MAPJOBSITE");
  text(address, "Address", "?JCH:Address", JCH.Address, "JCH:Address");
  text(address, "", "?JCH:Address2", JCH.Address2);
  text(address, "City State Zip", "?JCH:City", JCH.City, "JCH:City");
  text(address, "", "?JCH:State", JCH.State);
  text(address, "", "?JCH:Zip", JCH.Zip);
  text(address, "Province / Country", "?JCH:Province", JCH.Province);
  text(address, "", "?JCH:Country", JCH.Country);
  text(address, "Phone / Fax", "?JCH:Phone", JCH.Phone);
  text(address, "", "?JCH:Fax", JCH.Fax);
  address.button("Print Envelope/Label").setUse("?PRINTENVELOPE");

  ui::Group& dates = tab.group("Construction Dates");
  date(dates, "Beginning", "?JCH:BeginConstDate", JCH.BeginConstDate, "?POPCALENDAR");
  date(dates, "Estimated Completion", "?JCH:EstimatedCompletionDate", JCH.EstimatedCompletionDate, "?POPCALENDAR:2");
  date(dates, "Substantial Completion", "?JCH:SubstantialCompletionDate", JCH.SubstantialCompletionDate,
       "?POPCALENDAR:8");
  date(dates, "Actual Completion", "?JCH:CompletionDate", JCH.CompletionDate, "?POPCALENDAR:9");
  writer(dates.button("Edit Critical Path").setUse("?CPSBUTTON"));
  dates.prompt("Last Date Worked");
  ui::Control& lastWorked = dates.display(JCH.LastDateWorked, "@d2").setUse("?JCH:LastDateWorked");
  ui::Button& lastWorkedCalendar = writer(dates.button("...").setUse("?CALENDAR:LASTDATEWORKED"));
  // The date is a display and not an entry, so the keyboard cannot change it in place. The
  // calendar button, or F2 on the display, still sets the field like any other calendar date.
  calendars_.push_back({&lastWorkedCalendar, &JCH.LastDateWorked, &lastWorked});
  dates.string("This date is changed by the system");
  dates.string("automatically every time payroll");
  dates.string("timesheets are posted to this job.");

  ui::Group& site = tab.group("Site Description");
  text(site, "Subdivision", "?JCH:Subdivision", JCH.Subdivision, "JCH:Subdivision");
  text(site, "Lot", "?JCH:Lot", JCH.Lot, "JCH:Lot");
  text(site, "Lot Size", "?JCH:LotSize", JCH.LotSize, "JCH:LotSize");
  site.prompt("Lot Description:");
  site.textBox(JCH.LotDescription).setUse("?JCH:LotDescription");
  number(site, "Square Footages", "?JCH:SquareFootage1", JCH.SquareFootage1, "@n_12.2B");
  number(site, "", "?JCH:SquareFootage2", JCH.SquareFootage2, "@n_12.2B");
  number(site, "", "?JCH:SquareFootage3", JCH.SquareFootage3, "@n_12.2B");
  text(site, "Project Description", "?JCH:BuildingDescription", JCH.BuildingDescription, "JCH:BuildingDesc");
  site.string("('Contract' on Draw Cover Sheet)");
  text(site, "Plan Number", "?JCH:PlanNo", JCH.PlanNo, "JCH:PlanNo");
  dropList(site, "Construction Class", "?JCH:ConstructionClass", JCH.ConstructionClass, "JCH Const Class", 16,
           "JCH:ConstructionClas");
  ui::OptionGroup& category = tab.option("Job Type", JCH.Category);
  category.setUse("?JCH:Category");
  const std::pair<const char*, const char*> categories[] = {
      {"Commercial", "C"}, {"Residential", "R"}, {"Institutional", "I"}, {"Industrial", "N"}, {"Governmental", "G"}};
  for (const auto& [caption, value] : categories) category.radio(caption, value);
}

void JobForm::layOutCertification(ui::Tab& tab) {
  ui::Group& payroll = tab.group("Payroll Certification Information");
  payroll.check("Job Requires Certification Report", JCH.CertifiedJob).setUse("?JCH:CertifiedJob");
  dropList(payroll, "Governing Region", "?JCH:GoverningRegion", JCH.GoverningRegion, "JCH Governing Region", 19,
           "JCH:GoverningRegion");
  dropList(payroll, "County", "?JCH:County", JCH.County, "JCH County", 20, "JCH:County");
  text(payroll, "Tax ID", "?JCH:TaxID", JCH.TaxID, "JCH:TaxID");
  number(payroll, "Peak Emp. Count", "?JCH:PeakEmploymentCount", JCH.PeakEmploymentCount, "@n3");
  date(payroll, "Peak Emp. Date", "?JCH:PeakEmploymentDate", JCH.PeakEmploymentDate, "?POPCALENDAR:3");
  // Open in view mode too: the compliance window then only shows.
  payroll.button("Edit Statement of Compliance Information").setUse("?BUTTON34");

  ui::Group& wages = tab.group("Prevailing Wage Rate Table");
  auto& insert = wages.button("&Insert").setUse("?INSERT:5");
  auto& change = wages.button("&Change").setUse("?CHANGE:5");
  auto& remove = wages.button("&Delete").setUse("?DELETE:5");
  auto browse = std::make_unique<ui::BrowseList>(form_, wages, JCWage);
  // The two description columns have no field behind them. The row hook below fills them by
  // position, cells 1 and 6, and overwrites the table number in cell 5, so moving a column means
  // changing those indexes.
  browse->column({"Code", 32, "@s8"}, &JCWageRecord::CertifiedID)
      .column({"Description", 120, "@s30"})
      .column({"Regular", 40, "@n9.3B", 'R'}, &JCWageRecord::RegularRate)
      .column({"Overtime", 40, "@n9.3B", 'R'}, &JCWageRecord::OvertimeRate)
      .column({"Premium", 40, "@n9.3B", 'R'}, &JCWageRecord::PremiumRate)
      .column({"Table", 20, "@n3B", 'R'}, &JCWageRecord::TableID)
      .column({"Description", 120, "@s30"});
  browse->setQueueRecord = [](ui::Row& row) {
    const WageRowText shown = wageRowText(JCW);
    row.cells[1].value = shown.craft;
    row.cells[5].value = vlt::Decimal(shown.tableId);
    row.cells[6].value = shown.fringeTable;
  };
  browse->addSortOrder(JCWageFile::KEYJOBID).range(&JCWageRecord::JobID, JCH.JobID).then(&JCWageRecord::CertifiedID);
  ui::BrowseList& wageList = list(std::move(browse), "?LIST:4", 10, &insert, change, &remove);
  sendTo(wages, "?SENDTO:3", wageList);
  wages.prompt("Target Fringe Rates");
  wages.dropList(JCH.TargetFringes, {{targetFringeText(0), "0"}, {targetFringeText(1), "1"}, {targetFringeText(2), "2"}})
      .setUse("?JCH:TargetFringes");
  wages.display(targetFringeType_).setUse("?TargetFringeType").hide();
}

void JobForm::layOutArchitect(ui::Tab& tab) {
  ui::Group& architect = tab.group("Architect Information");
  architect.button("View Map of Address").setUse("?MAPARCHITECT");
  text(architect, "Firm Name", "?JCH:ArchitectName", JCH.ArchitectName, "JCH:ArchitectName");
  writer(architect.button("...").setUse("?LookupArchitect")).setTip("Lookup Architect from Vendor File");
  text(architect, "Address", "?JCH:ArchitectAddress", JCH.ArchitectAddress, "JCH:ArchitectAddress");
  text(architect, "", "?JCH:ArchitectAddress2", JCH.ArchitectAddress2);
  text(architect, "City State Zip", "?JCH:ArchitectCity", JCH.ArchitectCity, "JCH:ArchitectCity");
  text(architect, "", "?JCH:ArchitectState", JCH.ArchitectState);
  text(architect, "", "?JCH:ArchitectZip", JCH.ArchitectZip);
  text(architect, "Province / Country", "?JCH:ArchitectProvince", JCH.ArchitectProvince);
  text(architect, "", "?JCH:ArchitectCountry", JCH.ArchitectCountry);
  text(architect, "Phone", "?JCH:ArchitectPhone", JCH.ArchitectPhone);
  text(architect, "Contact", "?JCH:ArchitectContact", JCH.ArchitectContact, "JCH:ArchitectContact");
  architect.button("Print Envelope/Label").setUse("?PRINTENVELOPEARCH");
  ui::Group& project = tab.group("Project Information");
  text(project, "Architect Project Number", "?JCH:ArchitectJobNo", JCH.ArchitectJobNo, "JCH:ArchitectJobNo");
  date(project, "Contract Date", "?JCH:ArchitectContractDate", JCH.ArchitectContractDate, "?POPCALENDAR:4");
  text(project, "Next Payment App Number", "?JCH:AppNo", JCH.AppNo);
  date(project, "Last Application Date", "?JCH:LastAppDate", JCH.LastAppDate, "?POPCALENDAR:5");
}

void JobForm::layOutFinancing(ui::Tab& tab) {
  ui::Group& bank = tab.group("Lending Institution Information");
  bank.button("View Map of Address").setUse("?MAPLENDER");
  text(bank, "Bank Name", "?JCH:BankName", JCH.BankName, "JCH:BankName");
  text(bank, "Address", "?JCH:BankAddress", JCH.BankAddress, "JCH:BankAddress");
  text(bank, "", "?JCH:BankAddress2", JCH.BankAddress2);
  text(bank, "City State Zip", "?JCH:BankCity", JCH.BankCity, "JCH:BankCity");
  text(bank, "", "?JCH:BankState", JCH.BankState);
  text(bank, "", "?JCH:BankZip", JCH.BankZip);
  text(bank, "Province / Country", "?JCH:BankProvince", JCH.BankProvince);
  text(bank, "", "?JCH:BankCountry", JCH.BankCountry);
  text(bank, "Phone", "?JCH:BankPhone", JCH.BankPhone);
  text(bank, "Contact", "?JCH:BankContact", JCH.BankContact, "JCH:BankContact");
  bank.button("Print Envelope/Label").setUse("?PRINTENVELOPEBANK");
  writer(bank.button("...").setUse("?LookupBank")).setTip("Lookup Lending Institution from Vendor File");
  ui::Group& loan = tab.group("Loan Information");
  text(loan, "Loan Number", "?JCH:LoanNo", JCH.LoanNo, "JCH:LoanNo");
  date(loan, "Loan Date", "?JCH:LoanDate", JCH.LoanDate, "?POPCALENDAR:6");
  date(loan, "Due Date", "?JCH:LoanDueDate", JCH.LoanDueDate, "?POPCALENDAR:7");
  number(loan, "Amount", "?JCH:LoanAmount", JCH.LoanAmount, "@n-15.2");
  number(loan, "Interest Rate", "?JCH:InterestRate", JCH.InterestRate, "@n6.2");
}

void JobForm::layOutBillingPhases(ui::Tab& tab) {
  // Each date has its own calendar: the contract date's edits the contract date.
  contractDate_ = &date(tab, "Contract Date", "?JCH:ContractDate", JCH.ContractDate, "?POPCALENDAR:10");
  architectDate_ =
      &date(tab, "Contract Date", "?JCH:ArchitectContractDate:2", JCH.ArchitectContractDate, "?POPCALENDAR:12");
  ui::OptionGroup& type = tab.option("Billing Type", JCH.BillingType);
  type.setUse("?JCH:BillingType");
  for (const char* letter : {"B", "A", "U", "T"}) type.radio(billingTypeCaption(letter), letter);

  // Buttons are named by their list: ":6" automatic billing, ":7" unit
  // price; the scheduled values' update buttons ":2", their move buttons
  // without a suffix.
  auto phaseList = [this](ui::Group& group, const char* use, const char* suffix, const char* moveSuffix,
                          int runNumber, const char* sendToUse) -> ui::BrowseList& {
    auto& insert = group.button("&Insert").setUse(std::string("?INSERT") + suffix);
    auto& change = group.button("&Change").setUse(std::string("?CHANGE") + suffix);
    auto& remove = group.button("&Delete").setUse(std::string("?DELETE") + suffix);
    struct Move {
      const char* use;
      const char* icon;
      const char* tip;
      PhaseMove direction;
    };
    const Move moves[] = {{"?MOVEUP", "VSMOVEUP.ICO", "Move record up one", PhaseMove::Up},
                          {"?MOVETOP", "VSMOVEBG.ICO", "Move record to top", PhaseMove::ToTop},
                          {"?MOVEDOWN", "VSMOVEDN.ICO", "Move record down one", PhaseMove::Down},
                          {"?MOVEBOTTOM", "VSMOVEND.ICO", "Move record to bottom", PhaseMove::ToBottom}};
    // The move buttons are made before the list exists, so they wait here; phaseMoves_ needs the
    // list's address as well as the button and the direction.
    std::vector<std::pair<ui::Button*, PhaseMove>> moveButtons;
    for (const Move& move : moves) {
      ui::Button& button = group.button("").setUse(std::string(move.use) + moveSuffix);
      button.setIcon(move.icon).setTip(move.tip);
      moveButtons.emplace_back(&writer(button), move.direction);
    }
    auto browse = std::make_unique<ui::BrowseList>(form_, group, JCPhase);
    // The three phase lists read the same rows of the same job and differ in columns and update
    // form. applyVisibility shows the one that fits the billing type.
    browse->addSortOrder(JCPhaseFile::KEYJOBID).range(&JCPhaseRecord::JobID, JCH.JobID);
    ui::BrowseList& shown = list(std::move(browse), use, runNumber, &insert, change, &remove);
    for (const auto& [button, direction] : moveButtons) phaseMoves_.push_back({button, &shown, direction});
    sendTo(group, sendToUse, shown);
    return shown;
  };
  auto phaseColumns = [](ui::BrowseList& browse) {
    browse.column({"Phase", 40, "@n13B", 'R'}, &JCPhaseRecord::PhaseNumber)
        .column({"Description", 120, "@s30"}, &JCPhaseRecord::Description)
        .column({"Contract Amount", 60, "@n-15.2", 'R'}, &JCPhaseRecord::ContractAmount);
  };
  phaseGroupB_ = &tab.group("Automatic Job Billing").setUse("?PhasesAJB");
  phaseListB_ = &phaseList(*phaseGroupB_, "?PHASELISTAJB", ":6", ":6", 11, "?SENDTO:5");
  phaseColumns(*phaseListB_);
  phaseGroupU_ = &tab.group("Unit Price Billing").setUse("?PhasesUPB");
  phaseListU_ = &phaseList(*phaseGroupU_, "?PHASELISTUPB", ":7", ":7", 12, "?SENDTO:6");
  phaseColumns(*phaseListU_);
  phaseGroupA_ = &tab.group("Contractor Draw").setUse("?PhasesDraw");
  number(*phaseGroupA_, "Default Retention", "?JCH:DefaultAIARetainage", JCH.DefaultAIARetainage, "@n7.2");
  forceRetention_ = &writer(phaseGroupA_->button("Force Default Retention").setUse("?FORCEDEFAULTRETENTION"));
  resetDraw_ = &writer(phaseGroupA_->button("Reset Draw Figures").setUse("?RESETDRAW"));
  ui::BrowseList& draw = phaseList(*phaseGroupA_, "?PHASELISTDRAW", ":2", "", 7, "?SENDTO:4");
  draw.column({"Phase", 24, "@n6B", 'R'}, &JCPhaseRecord::PhaseNumber)
      .column({"Description", 140, "@s50"}, &JCPhaseRecord::Description)
      .column({"Original Contract", 60, "@n-21.2", 'R'}, &JCPhaseRecord::OriginalContractAmount)
      .column({"Change Orders", 60, "@n-21.2", 'R'}, &JCPhaseRecord::ChangeOrderAmount)
      .column({"Current Contract", 60, "@n-21.2", 'R'}, &JCPhaseRecord::ContractAmount);
  // While change orders are tracked by scheduled value, a row with a COID is left out of this
  // list. computeTotals makes the same test for billing type A so that the total matches the rows
  // shown; change both together.
  draw.validateRecord = [] { return JCH.ChangeOrdersInPhase == 0 || JCP.COID == 0; };
  // A text line shows its text; the contract column follows the tracking box.
  draw.setQueueRecord = [](ui::Row& row) {
    if (JCP.TextFlag != 0) row.cells[1].value = JCP.Text.str().substr(0, std::min<std::size_t>(50, JCP.Text.str().size()));
    row.cells[2].value = JCH.ChangeOrdersInPhase == 1 ? JCP.OriginalContractAmount.value() : JCP.ContractAmount.value();
  };
  draw.sortHeaders(false);
  drawList_ = &draw;
  phaseGroupA_->check("Track Change Orders by Scheduled Value", JCH.ChangeOrdersInPhase)
      .setUse("?JCH:ChangeOrdersInPhase");

  ui::Control& totalPrompt = tab.prompt("Total Contract Amount (all phases):");
  ui::Control& total = tab.display(totalContractAmount_, "@n-15.2").setUse("?LOC:TOTALCONTRACTAMOUNT");
  ui::Control& currentPrompt = tab.prompt("Current Contract (from General tab):");
  ui::Control& current = tab.display(JCH.CurrentContract, "@n-15.2").setUse("?CurrentContractShown");
  // Collected so that applyVisibility can hide the two prompts and their amounts together for
  // billing type "T", which shows no phase list.
  phaseTotals_ = {&totalPrompt, &total, &currentPrompt, &current};
  renumber_ = &writer(tab.button("Renumber Phases").setUse("?RenumberPhases"));
  text(tab, "Contract Number", "?JCH:ContractNo", JCH.ContractNo);
  importPhases_ = &writer(tab.button("Import").setUse("?ImportPhases"));
}

void JobForm::layOutNotes(ui::Tab& tab) {
  auto& insert = tab.button("&Insert").setUse("?INSERT:4");
  auto& change = tab.button("&Change").setUse("?CHANGE:4");
  auto& remove = tab.button("&Delete").setUse("?DELETE:4");
  auto browse = std::make_unique<ui::BrowseList>(form_, tab, Notes);
  browse->column(ui::Column::icon("", 12))
      .column({"Date", 40, "@d1"}, &NotesRecord::Date)
      .column({"Heading", 80, "@s20"}, &NotesRecord::Heading)
      .column({"Note", 200, "@s255"}, &NotesRecord::Note);
  browse->addSortOrder(NotesFile::KEYJOBID).range(&NotesRecord::JobID, JCH.JobID);
  notesList_ = &list(std::move(browse), "?LIST:3", 9, &insert, change, &remove);
  sendTo(tab, "?SENDTO:7", *notesList_);
  tab.button("Print").setUse("?PRINTNOTES");
  ui::Button& tag = tab.button("&Tag").setUse("?DASTAG");
  tagAll_ = &tab.button("Tag &all").setUse("?DASTAGALL");
  ui::Button& untagAll = tab.button("&Untag all").setUse("?DASUNTAGALL");
  // Tagged notes are the ones "Print" prints; a click in the first column tags too.
  notesList_->tagging(suite::TAGQUE2(), [] { return static_cast<std::int64_t>(NOTE.RecordID); }, 1, &tag, &untagAll);
  ui::Group& people = tab.group("Salesman/Foreman");
  dropList(people, "Salesman", "?JCH:Salesman", JCH.Salesman, "JCH Salesman", 17);
  dropList(people, "Foreman", "?JCH:Foreman", JCH.Foreman, "JCH Foreman", 18);
  ui::Group& billing = tab.group("Billing Information");
  number(billing, "Billing Frequency:  Once every", "?JCH:BillingFrequency", JCH.BillingFrequency, "@n3");
  billing.string("Months");
  ui::Entry& billingDay = number(billing, "Day of Month", "?JCH:BillingDay", JCH.BillingDay, "@n2");
  // Checked against billingDayAllowed, with kMaxBillingDay as the upper limit named in the
  // message; 0 is allowed too, so the day can be left unset.
  form_.validate(billingDay, [] {
    if (billingDayAllowed(JCH.BillingDay)) return true;
    (void)ui::raiseWarning(kRangeErrorWarning, "JCH:BillingDay", "0 and " + std::to_string(kMaxBillingDay));
    return false;
  });
  text(billing, "Tax Code", "?JCH:TaxCode", JCH.TaxCode, "JCH:TaxCode");
  lookups_.emplace_back(&billing.button("...").setUse("?LookupTaxCode"), 5);
  date(billing, "Last Billing Date", "?JCH:LastBillingDate", JCH.LastBillingDate, "?POPCALENDAR:11");
  text(billing, "Default Customer PO Number", "?JCH:DefaultPONumber", JCH.DefaultPONumber, "JCH:DefaultPONumber");
  ui::Group& purchase = tab.group("Tax Rate for Purchase Orders");
  number(purchase, "Default Tax Rate", "?JCH:APTaxRate", JCH.APTaxRate, "@n9.4");
}

void JobForm::layOutUserDefined(ui::Tab& tab) {
  // The captions belong to the UserDef record for "JCHeader" and not to the job, so a caption
  // edited here changes for other jobs as well. The fields in the array below are the job's own.
  vlt::Text<40>* captions[] = {&USD.U1,  &USD.U2,  &USD.U3,  &USD.U4,  &USD.U5,  &USD.U6,  &USD.U7, &USD.U8,
                               &USD.U9,  &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15};
  vlt::Text<40>* fields[] = {&JCH.UD1,  &JCH.UD2,  &JCH.UD3,  &JCH.UD4,  &JCH.UD5,  &JCH.UD6,  &JCH.UD7, &JCH.UD8,
                             &JCH.UD9,  &JCH.UD10, &JCH.UD11, &JCH.UD12, &JCH.UD13, &JCH.UD14, &JCH.UD15};
  for (std::size_t i = 0; i < 15; ++i) {
    const std::string n = std::to_string(i + 1);
    promptTexts_[i] = &tab.display(*captions[i], "@s20").setUse("?USD:U" + n + ":Prompt");
    ui::Entry& caption = tab.entry(*captions[i], "@s40").setUse("?USD:U" + n);
    promptEntries_[i] = &caption;
    autoEntries_.push_back(&caption);
    ui::Entry& field = tab.entry(*fields[i], "@s40").setUse("?JCH:UD" + n);
    autoEntries_.push_back(&field);
    caseFields_.push_back({&field, "JCH:UD" + n});
  }
  editPrompts_ = &tab.check("Edit Prompts", editPromptsOn_).setUse("?EditPrompts");
}

void JobForm::layOutAttachments(ui::Tab& tab) {
  image_ = &tab.image("").setUse("?IMAGE").setBox(kPreviewArea).hide();
  writer(tab.button("&Insert").setUse("?INSERTIMAGE"));
  auto& change = tab.button("&Change").setUse("?CHANGE:8");
  writer(tab.button("&Delete").setUse("?DELETEIMAGE"));
  auto browse = std::make_unique<ui::BrowseList>(form_, tab, Images);
  browse->column({"Description", 160, "@s50"}, &ImagesRecord::Caption)
      .column({"Type", 40, "@s10"}, &ImagesRecord::ImageType);
  // Static so that the range value outlives this method, as the list that filters on it does.
  static const vlt::Text<15> kJobImages("JCHeader");
  browse->addSortOrder(ImagesFile::KEYTYPESTRINGID)
      .range(&ImagesRecord::Type, kJobImages)
      .range(&ImagesRecord::StringID, JCH.JobID);
  // Attachments are added and removed by the tab's own commands; the list only changes them.
  imageList_ = &list(std::move(browse), "?IMAGELIST", 13, nullptr, change, nullptr);
  tab.string("Use the Insert button or Drag files from Explorer");
  // What Insert takes when a name is typed; blank, Insert opens the file dialog.
  tab.prompt("File name (in the company folder; several separated by |):");
  attachEntry_ = &tab.entry(attachName_, "@s250").setUse("?AttachName");
  writer(tab.button("...").setUse("?LookupAttachment")).setTip("Browse for the files to attach");
}

// ---- set-up once the record is prepared -------------------------------------

void JobForm::setUp() {
  // prepareBudgetLineForm fills this only while it is blank. A department left from a job opened
  // earlier would otherwise go into this job's budget lines.
  module_.JobDepartment = "";
  if (Systems.setFileOrder() == 0 && Systems.next() == 0) {
    accountFormat_ = SYS.AccountFormat;
    if (!clip(SYS.ProjectManagerTitle.str()).empty()) projectManagerTitle_ = SYS.ProjectManagerTitle.str();
    if (!clip(SYS.SuperintendentTitle.str()).empty()) superintendentTitle_ = SYS.SuperintendentTitle.str();
    defaultIncomeAccount_ = SYS.DefaultIncomeAccount.str();
    departmentSegment_ = departmentSegment(SYS);
    if (departmentSegment_) {
      module_.DeptSegmentStart = departmentSegment_->start;
      module_.DeptSegmentDigits = departmentSegment_->digits;
    }
  }
  for (int i = 0; i < kTabCount; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    // With options "1101" the third tab, Change Orders, is hidden and the fourth onward stay
    // visible, since position 2 holds the '0' and the string ends after position 3.
    if (at < rights_.options.size() && rights_.options[at] == '0') tabs_[at]->hide();
    tabNames_[at] = withoutFirstAmpersand(kTabCaptions[at]);
  }
  const std::filesystem::path folder = suite::INIPATH();
  // Just the value "1" turns the wizard on; a missing file entry falls back to "0". Without an INI
  // folder the wizard stays off.
  if (!folder.empty())
    wizardMode_ = vlt::readIni(folder / "VTSetup.ini", "Korrind Veltrane", "JobEntryWizard", "0") == "1" ? 1 : 0;
  // Comes after the loop above because the wizard's steps are the tabs left visible and its title
  // comes from tabNames_.
  setWizardMode();
  form_.setIcon(privateLabelIcon("Jc.ico"));
  // Done before the choices are read, so that values it adds are offered in this opening. A view
  // adds nothing.
  if (!viewing()) AddJobDropListValues(JCH);
  offerDropListValues();
  // Both module fields are shared and may hold something from an earlier form. A leftover
  // ComboAccepted would make the first OK move to another field and not save.
  module_.ComboAccepted = 0;
  module_.ChangeOrdersTouched = 0;
  openingCurrentContract_ = JCH.CurrentContract.value();
  customerAtOpen_ = JCH.CustomerID;
  if (request_ == ui::InsertRecord) proposeJobID();
  readUserCaptions();
  snapshotChangeOrders();
  showDisplayValues();
  applyVisibility();
  // Needed for a change alone, where closeDown compares it with the stored job to word the audit
  // rows.
  if (request_ == ui::ChangeRecord) openingJob_ = JCH;
  applyEditPrompts();
  suite::TAGQUE2().clear();
  openingHeight_ = form_.height();
  setTitle();
  // showDisplayValues above worked out the profit while the budget total was still zero. With a
  // contract of 100,000 and budget lines of 80,000 it gave 100,000; this pass reads the lines and
  // sets it to 20,000.
  computeTotals();
  refresh();
}

void JobForm::offerDropListValues() {
  for (const DropListField& field : dropLists_) {
    std::vector<ui::Choice> choices;
    for (std::string& value : dropListValues(field.listName)) choices.emplace_back(std::move(value));
    field.combo->setChoices(std::move(choices));
  }
}

// The company's next ID that no stored job has and no other session is
// adding, claimed for this form. The numbering moves past the others: rows
// written under one of them would land on that job.
void JobForm::proposeJobID() {
  // A bound on the loop, so a long run of IDs already in use ends in a message and an empty field
  // and does not hold the window up without end.
  constexpr int kProposals = 1000;  // IDs passed over before the person is asked for one
  std::string passed;  // why the last ID offered was passed over
  for (int proposal = 0; proposal < kProposals; ++proposal) {
    // Each pass replaces the number taken before, so closeDown can give back the last one alone.
    // If the numbering offers none, the method returns silently and the person types an ID.
    takenId_ = takeNextJobID();
    if (!takenId_) return;
    const std::string id = clip(takenId_->id);
    const Claim claim = claimJobID(id);
    if (claim == Claim::Failed) return;
    passed = "Job " + id + " is being added by another user.  Please enter another number.";
    // Holding the claim is not enough, because a stored job may already have the ID. If 1041 is
    // being added elsewhere, 1042 is stored and 1043 is neither, the loop passes over the first
    // two, dropping the claim on 1042, and leaves the form with 1043.
    if (claim == Claim::Taken) {
      JCHEADERALIAS.clear();
      JCH1.JobID = id;
      if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) != 0) {
        JCH.JobID = id;
        return;
      }
      dropClaim();
      passed = "Job " + id + " already exists.  Please enter another number.";
    }
  }
  ui::beep();
  ui::Message(passed, "Duplicate Job Number Entered", ui::Icon::Exclamation);
}

void JobForm::readUserCaptions() {
  UserDef.clear();
  USD.File = "JCHeader";
  const int code = UserDef.fetch(UserDefFile::KEYFILE);
  // A view stops here even when the record is missing, so that merely looking at a job writes
  // nothing.
  if (code == 0 || viewing()) return;
  if (code != vlt::err::RecordNotFound) {
    ui::Message(vlt::errorText() + " Getting UserDef.", "", ui::Icon::Exclamation);
    return;
  }
  // Adds a record with blank captions the first time, so the update at closing finds one to store
  // into. The buffer is cleared again because the failed read may have changed it.
  UserDef.clear();
  USD.File = "JCHeader";
  if (UserDef.insert() != 0) ui::Message("Error Adding UserDef", "", ui::Icon::Exclamation);
}

// The change orders the job has now, for the change-order form to compare.
void JobForm::snapshotChangeOrders() {
  // Emptied before the test for a blank ID, so a new job without a number does not hand the
  // change-order form the list of another job.
  module_.ChangeOrderIDQ.free();
  const std::string job = clip(JCH.JobID.str());
  if (job.empty()) return;
  Access_JCCOH.clear();
  JCCOH.JobID = job;
  // The pattern used for walks through this form's tables: setFrom places the file at the key,
  // next() reads on in key order, and the first row of another job ends the loop.
  if (Access_JCCOH.setFrom(JCCOHFile::KEYJOBID) != 0) return;
  while (Access_JCCOH.next() == 0 && clip(JCCOH.JobID.str()) == job)
    module_.ChangeOrderIDQ.append({JCCOH.COID, JCCOH.ChangeOrderID});
}

void JobForm::showDisplayValues() {
  anticipatedProfit_ = JCH.CurrentContract.value() - totalCurrentBudget_;
  targetFringeType_ = targetFringeText(JCH.TargetFringes);
  approvedChanges_ = approvedChanges(JCH);
  retentionRemaining_ = retentionRemaining(JCH);
  // Blanked first, so a code that is zero, empty or not on file shows no name where the previous
  // one would otherwise stay.
  customerName_ = "";
  customer2Name_ = "";
  departmentName_ = "";
  if (JCH.CustomerID != 0) {
    ARC.CustomerID = JCH.CustomerID;
    if (ARCust.fetch(ARCustFile::KEYCUSTOMERID) == 0) customerName_ = ARC.CustomerName.str();
  }
  if (JCH.CustomerID2 != 0) {
    // The same ARC buffer serves both customers, which is why the first name was copied out before
    // this second read.
    ARC.CustomerID = JCH.CustomerID2;
    if (ARCust.fetch(ARCustFile::KEYCUSTOMERID) == 0) customer2Name_ = ARC.CustomerName.str();
  }
  if (accountFormat_ != 0 && !clip(JCH.DepartmentID.str()).empty()) {
    GLD.DepartmentID = JCH.DepartmentID;
    if (GLDep.fetch(GLDepFile::KeyDepartmentID) == 0) departmentName_ = GLD.Description.str();
  }
}

// Called at set-up, when the billing type is chosen and after a duplication, so it works
// everything out anew from JCH. Type B shows the automatic billing list, U the unit price list and
// A the contractor draw; with T there is no phase list.
void JobForm::applyVisibility() {
  // A stored job keeps its ID, because its rows in the other tables are found by it. Any other
  // request leaves the ID entry alone and turns off Print Subcontract.
  if (request_ == ui::ChangeRecord)
    jobId_->disable();
  else
    printSubcontract_->disable();
  insuranceNotice_->hide(JCH.NoInsurance != 1);
  overview_->hide(suite::GlobalReportLimit() == kOpenedFromOverview);
  const std::string type = clip(JCH.BillingType.str());
  // The tab has two contract dates under the same prompt, and these two lines leave one of them
  // showing: the architect's for type A, the job's own for the rest. Their calendar buttons follow
  // in the loop below.
  architectDate_->hide(type != "A");
  contractDate_->hide(type == "A");
  for (const Calendar& calendar : calendars_)
    if (calendar.entry == contractDate_ || calendar.entry == architectDate_) calendar.button->hide(calendar.entry->hidden());
  importPhases_->hide(type != "A" && type != "B" && type != "U");
  for (ui::Control* control : phaseTotals_) control->hide(type == "T");
  renumber_->hide(type == "T");
  phaseGroupB_->hide(type != "B");
  phaseGroupA_->hide(type != "A");
  phaseGroupU_->hide(type != "U");
  setDrawListColumns();
  // The department is a segment of the accounts: without one it has no place.
  for (ui::Control* control : departmentControls_) control->disable(accountFormat_ == 0);
}

// The scheduled values show their change orders only while change orders
// are tracked by scheduled value.
void JobForm::setDrawListColumns() {
  ui::List& draw = drawList_->list();
  const bool tracked = JCH.ChangeOrdersInPhase == 1;
  // List columns count from 1 here, so 2 is the description. Without tracking it takes over the
  // space of the two columns set to zero width: 140 + 60 + 60 makes 260, and the list keeps the
  // same overall width.
  draw.setWidth(2, tracked ? 140 : 260);
  draw.setHeader(3, tracked ? "Original Contract" : "Scheduled Value");
  draw.setWidth(4, tracked ? 60 : 0);
  draw.setWidth(5, tracked ? 60 : 0);
}

void JobForm::applyEditPrompts() {
  for (std::size_t i = 0; i < promptTexts_.size(); ++i) {
    promptTexts_[i]->hide(editPromptsOn_ == 1);
    promptEntries_[i]->hide(editPromptsOn_ != 1);
  }
}

void JobForm::setWizardMode() {
  sheet_->choose(*tabs_[0]);
  const bool on = wizardMode_ == 1;
  sheet_->setWizard(on);
  for (ui::Control* control : wizardOnly_) control->hide(!on);
  ok_->setText(on ? "&Finish" : "&OK");
  wizardStep_ = 1;
  // showWizardStep sets the buttons, title, help and drop target itself. The lines after this undo
  // what the wizard may have left, such as a disabled OK button.
  if (on) return showWizardStep();
  takeFilesOnAttachmentsTab();
  ok_->enable();
  tabTitle_ = std::string();
  back_->enable();
  next_->enable();
}

// The window's title by request: the caption text is "ID - name", cut to 40.
void JobForm::setTitle() {
  module_.JobCaption = caption40(clip(JCH.JobID.str()) + " - " + clip(JCH.JobName.str()));
  switch (request_) {
    case ui::ViewRecord:
      form_.setTitle("Viewing a Job");
      break;
    case ui::InsertRecord:
      form_.setTitle("Adding a Job  (New)");
      break;
    case ui::ChangeRecord:
      form_.setTitle("Changing a Job  (" + module_.JobCaption.str() + ")");
      break;
    default:
      form_.setTitle("  (" + module_.JobCaption.str() + ")");
      break;
  }
}

// The Notes and Attachments captions are bold while the job has any.
void JobForm::refresh() {
  // While OK is accepting each field in turn, this skips two table reads that would otherwise be
  // repeated for many events.
  if (form_.acceptingAll()) return;
  const std::string job = clip(JCH.JobID.str());
  // These reads use the Notes and Images buffers directly and do not put them back, so code that
  // calls refresh must not count on NOTE or IMG still holding the row they held before.
  Notes.clear();
  NOTE.JobID = job;
  const bool notes = !job.empty() && Notes.setFrom(NotesFile::KEYJOBID) == 0 && Notes.next() == 0 &&
                     clip(NOTE.JobID.str()) == job;
  Images.clear();
  IMG.Type = "JCHeader";
  IMG.StringID = job;
  const bool attachments = !job.empty() && Images.fetch(ImagesFile::KEYTYPESTRINGID) == 0;
  auto weight = [](bool bold) {
    ui::Font font;
    font.weight = bold ? 700 : 400;
    return font;
  };
  tabs_[8]->setFont(weight(notes));
  tabs_[10]->setFont(weight(attachments));
}

// ---- lists, totals, preview --------------------------------------------------

// The totals the budget and change-order lists show, and the total of the
// phase list the job's billing type shows (every phase when none shows).
// A read that fails half-way keeps the totals shown before. The walks leave
// the record buffers as the lists left them.
void JobForm::computeTotals() {
  const std::string job = clip(JCH.JobID.str());
  ListTotals totals;
  Decimal phaseTotal;
  // A walk ends at the end of the table or of the job; anything else is a failure.
  const auto walked = [](int code) { return code == 0 || code == vlt::err::RecordNotAvailable; };
  bool complete = true;
  // A job without an ID skips the walks, and the zeros then replace whatever the totals showed.
  if (!job.empty()) {
    const JCCostRecord budgetLine = JCC;
    JCCost.clear();
    JCC.JobID = job;
    int code = JCCost.setFrom(JCCostFile::KEYJOBID);
    // The read is inside the condition, so `code` holds the result of the last read. A row of the
    // next job stops the loop with code 0, which counts as a normal end, while any failure but the
    // end of the table marks the totals as incomplete.
    while (code == 0 && (code = JCCost.next()) == 0 && clip(JCC.JobID.str()) == job) {
      totals.originalBudget += JCC.OriginalBudget.value();
      totals.currentBudget += JCC.CurrentBudget.value();
      totals.costToDate += JCC.CostToDate.value();
    }
    complete = complete && walked(code);
    JCC = budgetLine;

    // Read through a second view of the change-order table, so the JCCOH buffer that the list uses
    // stays untouched and needs no saving, unlike JCC above and JCP below.
    JCCOHAlias.clear();
    JCCOH1.JobID = job;
    code = JCCOHAlias.setFrom(JCCOHFile::KEYJOBID);
    while (code == 0 && (code = JCCOHAlias.next()) == 0 && clip(JCCOH1.JobID.str()) == job) {
      const std::string status = JCCOH1.Status.str();
      const ChangeOrderTotal order{JCCOH1.ApprovedAmt.value(), JCCOH1.BudgetAmt.value()};
      for (auto [name, total] : {std::pair{"Approved", &totals.approved}, std::pair{"Pending", &totals.pending},
                                 std::pair{"Rejected", &totals.rejected}})
        if (status == name) {
          total->contract += order.contract;
          total->budget += order.budget;
        }
      // Internal orders count towards the budget only. An approved order of 1,000 contract and 800
      // budget with an internal one of 200 budget gives an approved total of 1,000 and 800, an
      // internal budget of 200, and overall 1,000 and 1,000 over two orders, if the internal one
      // has no contract amount.
      if (status == "Internal") totals.internal.budget += order.budget;
      totals.all.contract += order.contract;
      totals.all.budget += order.budget;
      ++totals.orders;
    }
    complete = complete && walked(code);

    const JCPhaseRecord phase = JCP;
    const bool drawList = clip(JCH.BillingType.str()) == "A";
    JCPhase.clear();
    JCP.JobID = job;
    code = JCPhase.setFrom(JCPhaseFile::KEYJOBID);
    // For the draw list, tracked change-order rows are left out, as they are from the list itself.
    // takeOK compares this sum with the current contract.
    while (code == 0 && (code = JCPhase.next()) == 0 && clip(JCP.JobID.str()) == job)
      if (!drawList || JCH.ChangeOrdersInPhase == 0 || JCP.COID == 0) phaseTotal += JCP.ContractAmount.value();
    complete = complete && walked(code);
    JCP = phase;
  }
  // Leaving before the assignments keeps the four sets of figures consistent with each other; a
  // half-finished walk would show a total that is too low without any sign of it.
  if (!complete) return;
  totals_ = totals;
  totalCurrentBudget_ = totals.currentBudget;
  anticipatedProfit_ = JCH.CurrentContract.value() - totalCurrentBudget_;
  totalContractAmount_ = phaseTotal;
}

// Every list reads again and every total is computed again.
void JobForm::resetLists() {
  // The lists go first and the totals after, because computeTotals puts the line and phase buffers
  // back as the lists left them. The Send List buttons come later still, since they depend on the
  // new row counts.
  for (auto& browse : lists_) browse->reset();
  computeTotals();
  approvedChanges_ = approvedChanges(JCH);
  enableSendTo();
  refresh();
}

void JobForm::enableSendTo() {
  for (const SendTo& target : sendTo_) target.button->disable(target.list->list().count() == 0);
}

// The highlighted attachment's picture, fitted into the preview area whose
// height grows with the window.
void JobForm::showAttachmentPreview() {
  // Hidden first, so each early return below leaves an empty area and not the picture of a row
  // that is gone or no longer highlighted.
  image_->hide();
  const std::size_t row = imageList_->selection();
  if (imageList_->list().count() == 0 || row == 0) return;
  // Reads the highlighted row again by its stored position, as the buffer may hold another row by
  // now. selection() counts from 1 and gives 0 when nothing is highlighted, a case handled above.
  if (Images.reget(imageList_->positions(row).front()) != 0) return;
  const PreviewPicture picture = previewPicture(IMG);
  image_->setFile(picture.file);
  image_->setBox(fitPreview(picture.size, kPreviewArea, form_.height(), openingHeight_));
  image_->unhide();
}

// The attached rows join the list, the last one highlighted and previewed.
void JobForm::attachFiles(bool chosen) {
  if (!chosen) return;
  const AttachResult result = attachQueuedFiles(JCH.JobID.str());
  if (result.attached == 0) return;
  // The last attached row is fetched by its own ID so that the list can place itself on what is in
  // the buffer. If the fetch fails the list is not moved, but the preview is still brought up to
  // date.
  Images.clear();
  IMG.RecordID = result.lastRecordId;
  if (Images.fetch(ImagesFile::KEYRECORDID) == 0) imageList_->resetFromBuffer();
  showAttachmentPreview();
}

// A typed name is attached and cleared; a refused one stays to be mended.
void JobForm::insertAttachments() {
  if (vlt::clip(attachName_).empty()) return attachFiles(chooseAttachmentFiles());
  if (!takeTypedAttachmentFiles(attachName_)) return;
  attachName_.clear();
  attachFiles(true);
}

void JobForm::browseAttachments() {
  if (std::optional<std::string> chosen = browseAttachmentFiles()) attachName_ = std::move(*chosen);
}

void JobForm::deleteHighlightedAttachment() {
  const std::size_t row = imageList_->selection();
  if (imageList_->list().count() == 0 || row == 0 || Images.reget(imageList_->positions(row).front()) != 0) return;
  // Takes no argument: it works on the Images row that the reget above has just loaded, which is
  // why that read has to succeed first.
  if (!deleteAttachment()) return;
  imageList_->reset();
  showAttachmentPreview();
}

void JobForm::tagAllNotes() {
  ui::Tags& tags = suite::TAGQUE2();
  tags.clear();
  const std::string job = clip(JCH.JobID.str());
  // The walk below runs through the buffer the notes list shows from, so the row is kept here and
  // put back before the list is read again with its new marks.
  const NotesRecord shown = NOTE;
  Notes.clear();
  NOTE.JobID = job;
  if (!job.empty() && Notes.setFrom(NotesFile::KEYJOBID) == 0)
    while (Notes.next() == 0 && clip(NOTE.JobID.str()) == job) tags.add(NOTE.RecordID);
  NOTE = shown;
  notesList_->reset();
}

// ---- events and commands ------------------------------------------------------

void JobForm::press(const char* use) {
  ui::Control* button = form_.find(use);
  // Posts an event that the main loop handles later, just as if the button had been clicked.
  // Hidden or disabled buttons are passed over, so the Insert and F2 keys do nothing a click could
  // not do.
  if (button && button->visible() && button->enabled()) form_.post(ui::Event(ui::EventKind::Accepted, button));
}

// The Insert key presses the Insert button of the selected tab's list; F2
// presses a field's lookup button.
bool JobForm::takeKey(const ui::Event& event) {
  if (event.key == ui::keys::Insert) {
    for (const DropListField& field : dropLists_)
      if (event.control == field.combo) {
        // A drop list that has the focus takes Insert for itself. The choices of the whole form
        // are read again once a value was added; a cancelled form leaves them as they are.
        if (run(field.runNumber, ui::InsertRecord) == ui::RequestCompleted) offerDropListValues();
        return true;
      }
    const std::string type = clip(JCH.BillingType.str());
    // Counts tabs from 1: 2 is Budget, 3 Change Orders, 5 Certification, 8 Billing Phases and 9
    // Notes. The General tab's managers and the attachments have no case, so Insert does nothing
    // there.
    switch (sheet_->selection()) {
      case 2: press("?INSERT:3"); break;
      case 3: press("?INSERT"); break;
      case 5: press("?INSERT:5"); break;
      case 8: press(type == "B" ? "?INSERT:6" : type == "U" ? "?INSERT:7" : type == "A" ? "?INSERT:2" : ""); break;
      case 9: press("?INSERT:4"); break;
      default: break;
    }
    // Insert counts as handled even when no button was pressed; otherwise the event would go on to
    // the lists.
    return true;
  }
  if (event.key == ui::keys::F2 && event.control) {
    for (const auto& [field, button] : f2Buttons_)
      if (event.control == field) {
        press(button);
        return true;
      }
  }
  return false;
}

void JobForm::takeSelected(const ui::Event& event) {
  // Names the list to the shared drop-list code when the field gets the focus, the same name run()
  // passes when a value is added.
  for (const DropListField& field : dropLists_)
    if (event.control == field.combo) suite::REPORTFILTER() = field.listName;
  // A current contract still at zero takes the original amount as the person enters the field. An
  // original of 50,000 is offered as 50,000, while a current amount other than zero is left alone.
  if (event.control == form_.find("?JCH:CurrentContract") && JCH.CurrentContract.value() == Decimal())
    JCH.CurrentContract = JCH.OriginalContract.value();
}

// A new job's ID is checked as the person leaves the General tab; a bad one
// brings the tab back.
void JobForm::takeTabChange() {
  helpFollowsTab();
  // Leaving General fixes the new job's ID. When it is refused, idUsable puts General back in
  // front, so the drop target is set after this call and follows the tab that really shows.
  if (sheet_->selection() != 1) (void)idUsable();
  takeFilesOnAttachmentsTab();
  approvedChanges_ = approvedChanges(JCH);
  // Change orders may have altered budget lines and phases, so the lists are read again once on
  // leaving, and the flag is lowered so that later tab changes skip the work.
  if (module_.ChangeOrdersTouched == 1) {
    resetLists();
    module_.ChangeOrdersTouched = 0;
  }
}

// On an insert, the ID may be used for rows once it has its full length and
// no stored job has it; from then on it cannot change. The lists, opened
// under the ID the form proposed (or none, when it was taken), read again
// under this one, so the rows added to the new job are listed as they come.
bool JobForm::idUsable() {
  // A disabled ID entry is the sign that the ID was fixed earlier, so repeated calls return at
  // once without claiming or reading again.
  if (request_ != ui::InsertRecord || jobId_->disabled()) return true;
  const std::string id = clip(JCH.JobID.str());
  if (static_cast<int>(id.size()) != suite::JOBIDLEN()) {
    refuseJobID("The Job ID number must be " + std::to_string(suite::JOBIDLEN()) + " digits in length.",
                "Invalid Job ID Number");
    return false;
  }
  // Claimed before the stored jobs are read: a job stored by another form
  // after this read had to claim the ID first, and cannot.
  switch (claimJobID(id)) {
    case Claim::Taken: break;
    case Claim::Elsewhere:
      refuseJobID("Job " + id + " is being added by another user.  Please enter another number.",
                  "Duplicate Job Number Entered");
      return false;
    case Claim::Failed:  // said why
      JCH.JobID = "";
      form_.select(*jobId_);
      return false;
  }
  JCHEADERALIAS.clear();
  JCH1.JobID = id;
  if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) == 0) {
    refuseJobID("Job " + id + " already exists.  Please enter another number.", "Duplicate Job Number Entered");
    return false;
  }
  // From here on rows may be written under this ID. Disabling the entry and recording rowsUnder_
  // belong together: the first keeps the ID from changing, the second tells closeDown which rows
  // to remove if the job is not stored.
  jobId_->disable();
  rowsUnder_ = id;
  resetLists();
  return true;
}

// The field is left empty and open for another number; the claim goes with
// the ID the field no longer shows.
void JobForm::refuseJobID(const std::string& text, const std::string& caption) {
  ui::beep();
  ui::Message(text, caption, ui::Icon::Exclamation);
  // The field is blanked before the claim is dropped, and dropClaim works from claimedId_, so it
  // does not matter that JCH no longer holds the ID.
  JCH.JobID = "";
  dropClaim();
  jobId_->enable();
  sheet_->choose(*tabs_[0]);
  form_.select(*jobId_);
}

// Claims `id` for this form, giving up the ID it claimed before; Elsewhere
// when another user's form has it (the earlier claim is given up all the
// same, for the field no longer shows it). Failed has said why.
JobForm::Claim JobForm::claimJobID(const std::string& id) {
  // Compared without regard to case, so an ID retyped in other letters keeps the claim it already
  // has and does not give it up and take it again.
  if (claimedId_ && vlt::upper(*claimedId_) == vlt::upper(id)) return Claim::Taken;
  dropClaim();
  JCHEADERALIAS.clear();
  JCH1.JobID = id;
  // Holds the key value itself, which works while no job is stored under it. The alias buffer
  // carries the ID, so the job being edited in JCH is not disturbed.
  const int code = JCHEADERALIAS.holdKey(JCHeaderFile::KEYJOBID);
  if (code == vlt::err::RecordHeld) return Claim::Elsewhere;
  if (code != 0) {
    ui::Message(vlt::errorText() + " Holding JCHeader", "", ui::Icon::Exclamation);
    return Claim::Failed;
  }
  // Recorded once the hold has succeeded, so dropClaim releases a key this form really holds. The
  // form has one claim at a time.
  claimedId_ = id;
  return Claim::Taken;
}

void JobForm::dropClaim() {
  if (!claimedId_) return;
  JCHEADERALIAS.clear();
  JCH1.JobID = *claimedId_;
  // Forgotten before the outcome of the release is known; a failed release is reported once and
  // not tried again on the next call.
  claimedId_.reset();
  if (JCHEADERALIAS.releaseKey(JCHeaderFile::KEYJOBID) != 0)
    ui::Message(vlt::errorText() + " Releasing JCHeader", "", ui::Icon::Exclamation);
}

// The commands that write rows under the job's ID at once: on a new job the
// ID is fixed first, so no row is left under an ID the job does not keep.
bool JobForm::writesRows(const ui::Control* control) const {
  // takeEvent asks this before it carries out a command and then calls idUsable. A new command
  // that stores rows under the job's ID has to be added here, or its rows could end up under an ID
  // that later changes.
  if (!control) return false;
  for (const char* use : {"?Managers", "?CPSBUTTON", "?BUTTON34", "?INSERTIMAGE"})
    if (control == form_.find(use)) return true;
  for (const auto& [button, procedure] : budgetTools_)
    if (control == button) return true;
  return control == duplicate_ || control == importPhases_ || control == purchaseOptions_ ||
         control == createOrders_ || control == activate_;
}

void JobForm::wizardBackToStart() {
  // Outside the wizard the person can reach any tab, so nothing moves. In the wizard the first
  // available step comes back to the front, so that the field at fault can be seen.
  if (wizardMode_ != 1) return;
  wizardStep_ = static_cast<std::uint8_t>(wizardFirstStep(wizardSteps()));
  showWizardStep();
}

// OK's checks, in order; the first that fails ends this press.
void JobForm::takeOK() {
  // Does nothing in a view, so the checks cannot hold up closing the window. In other cases each
  // failing check ends with a call to refuse, and the code after it is not reached.
  if (viewing()) return;
  const std::string id = clip(JCH.JobID.str());
  if (id.empty()) {
    ui::Message("Job ID is Required", "Required Field", ui::Icon::Exclamation);
    wizardBackToStart();
    return form_.refuse(jobId_);
  }
  if (clip(JCH.JobName.str()).empty()) {
    ui::Message("Job Name is Required", "Required Field", ui::Icon::Exclamation);
    wizardBackToStart();
    return form_.refuse(form_.find("?JCH:JobName"));
  }
  // A message returns the number of the button pressed, counted from 1. Here "&No" comes first, so
  // 2 means Yes and any other answer takes the person back to the customer field.
  if (customerAtOpen_ > 0 && JCH.CustomerID != customerAtOpen_ &&
      ui::Message("The customer number has been changed. Are you sure you |want to save this change?",
                  "Confirm Customer Number Change", ui::Icon::Question, "&No|&Yes") != 2) {
    wizardBackToStart();
    return form_.refuse(form_.find("?JCH:CustomerID"));
  }
  if (request_ == ui::InsertRecord) {
    // A typed ID is claimed here at the latest; a fixed one is this form's.
    if (const Claim claim = claimJobID(id); claim != Claim::Taken) {
      if (claim == Claim::Elsewhere) {
        ui::beep();
        ui::Message("Job " + id + " is being added by another user.  Please enter another number.",
                    "Duplicate Job Number Entered", ui::Icon::Exclamation);
      }
      JCH.JobID = "";
      return form_.refuse(jobId_);
    }
    // Looked up again although the ID may have been checked when it was typed or fixed; a job
    // stored in the meantime is found here, before this one is written under the same key.
    JCHEADERALIAS.clear();
    JCH1.JobID = id;
    if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) == 0) {
      // Only a writer that claims nothing stores a job under a claimed ID.
      // Rows this form wrote under it are that job's now (nothing tells
      // them apart from its own): they stay with it, and the person types
      // another number for this job.
      ui::beep();
      ui::Message("Job " + id + " already exists.  Please enter another number.", "Duplicate Job Number Entered",
                  ui::Icon::Exclamation);
      JCH.JobID = "";
      dropClaim();
      jobId_->enable();
      return form_.refuse(jobId_);
    }
  }
  if (const std::uint8_t pending = module_.ComboAccepted; pending != 0) {
    // Enter in a drop list takes its value and moves on; it does not save.
    module_.ComboAccepted = 0;
    // Indexed by the numbers in kComboNumbers and names the field that follows each drop list.
    // Governing Region is 5 and leads to County; Classification is 1 and has no entry, so the
    // press is refused without naming a field.
    const char* next[] = {nullptr, nullptr, "?JCH:CertifiedJob", "?JCH:Foreman", "?LIST:3", "?JCH:County", "?JCH:TaxID"};
    return form_.refuse(pending < std::size(next) && next[pending] ? form_.find(next[pending]) : nullptr);
  }
  if (request_ == ui::InsertRecord && static_cast<int>(id.size()) != suite::JOBIDLEN()) {
    ui::beep();
    ui::Message("The Job ID number must be " + std::to_string(suite::JOBIDLEN()) + " digits in length.",
                "Invalid Job ID Number", ui::Icon::Exclamation);
    return form_.refuse(jobId_);
  }
  // Compared only when both amounts are other than zero, so a job without phases or without a
  // contract saves without a question. A contract of 120,000 against phases of 118,500 asks, and
  // any answer but Yes keeps the form open.
  const Decimal contract = JCH.CurrentContract.value();
  if (contract != Decimal() && totalContractAmount_ != Decimal() && contract != totalContractAmount_) {
    // The scheduled values are where the two are brought together.
    if (ui::Control* change = form_.find("?CHANGE:2"); change && !phaseGroupA_->hidden()) {
      sheet_->choose(*tabs_[7]);
      if (change->visible() && change->enabled()) form_.select(*change);
    }
    if (ui::Message("The current contract amount is $" + contractText(contract) +
                        ", the total of all |billing phase contract amounts is $" + contractText(totalContractAmount_) +
                        ".  Save job anyway?",
                    "Contract Amount Mismatch", ui::Icon::Question, "&No|&Yes") != 2)
      return form_.refuse();
  }
  // Reached once the checks have passed. The names are gathered from the stored manager rows and
  // put into JCH now so that they are saved together with the job.
  const ManagerLists managers = readManagerLists(id);
  JCH.PMList = managers.projectManagers;
  JCH.SuperList = managers.superintendents;
}

void JobForm::recalcContract() {
  if (ui::Message("This process will recalculate the 'Approved Changes' as a total|of the value of all 'Approved' "
                  "change orders. It will then reset|the value of the 'Current Contract' accordingly.||Do you wish "
                  "to proceed?",
                  "Proceed with Recalculation?", ui::Icon::Question, "&No|&Yes") != 2)
    return;
  // Changes the buffer and the figures shown, not the stored job. OK stores it with the rest, and
  // closeDown stores the new contract alone if a changed job is left without OK.
  JCH.CurrentContract = recalculatedContract(JCH.JobID.str(), JCH.OriginalContract.value());
  approvedChanges_ = approvedChanges(JCH);
  anticipatedProfit_ = JCH.CurrentContract.value() - totalCurrentBudget_;
}

void JobForm::recalcChangeOrders() {
  if (ui::Message("This process will recalculate Change Order totals for all cost codes|on this job by adding the "
                  "existing 'Approved' and 'Internal' Change|Orders for each cost code. It will also replace the "
                  "value in the|'Current Budget' field to reflect the changes. Lastly, it will|recalculate the "
                  "'Current Contract' field by adding the 'Approved'|change order values to the 'Original "
                  "Contract'.||Do you wish to proceed?",
                  "Proceed with Recalculation?", ui::Icon::Question, "&No|&Yes") != 2)
    return;
  // Stops here when the budget lines could not be rebuilt, so the contract is not recalculated on
  // top of budgets that were left as they were.
  if (!rebuildChangeOrderBudgets(JCH.JobID.str())) return;
  JCH.CurrentContract = recalculatedContract(JCH.JobID.str(), JCH.OriginalContract.value());
  resetLists();
  ui::Message("Recalculation Complete");
}

// The highlighted order (in the buffer) goes with what it added to the
// budget lines; the contract follows once that is stored.
bool JobForm::deleteChangeOrder() {
  // In the delete questions Yes is the first button, so 1 confirms; the recalculation questions
  // put No first and confirm with 2. Keep the number in step with the order of the buttons.
  if (ui::Message("Are you sure you want to delete the highlighted record?", "Confirm Delete", ui::Icon::Question,
                  "&Yes|&No") != 1)
    return false;
  // An empty result means the order was not removed, and the contract then stays as it is.
  // Otherwise the amount it had added comes off: a contract of 110,000 with a loss of 10,000
  // becomes 100,000.
  const std::optional<Decimal> contractLoss = removeChangeOrder(JCCOH.COID, JCH.ChangeOrdersInPhase == 1);
  if (!contractLoss) return false;
  JCH.CurrentContract = JCH.CurrentContract.value() - *contractLoss;
  approvedChanges_ = approvedChanges(JCH);
  return true;
}

// The highlighted line (in the buffer) goes unless costs were posted to it.
bool JobForm::deleteBudgetLineHere() {
  auto refusePosted = [] {
    ui::beep();
    ui::Message("Costs have been posted to this cost code.  It cannot be deleted from the budget at this time.",
                "Cannot be Deleted", ui::Icon::Exclamation);
    return false;
  };
  // Tested before the question, so nobody is asked to confirm a delete that cannot happen. The
  // delete below can report Posted as well, which covers costs that arrive while the question is
  // open.
  if (budgetLinePosted()) return refusePosted();
  if (ui::Message("Are you sure you want to delete the highlighted record?", "Confirm Delete", ui::Icon::Question,
                  "&Yes|&No") != 1)
    return false;
  const BudgetLineDelete result = deleteBudgetLine(JCH.JobID.str(), JCC.EntryMask.str());
  if (result == BudgetLineDelete::Posted) return refusePosted();
  return result == BudgetLineDelete::Deleted;
}

// The highlighted phase (in the buffer) goes with its cost-code links.
bool JobForm::deletePhaseHere() {
  if (ui::Message("Are you sure you want to delete the highlighted record?", "Confirm Delete", ui::Icon::Question,
                  "&Yes|&No") != 1)
    return false;
  return removePhase(JCP.RecordID) == PhaseWrite::Stored;
}

void JobForm::movePhaseHere(const PhaseMoveButton& command) {
  ui::BrowseList& shown = *command.list;
  const std::size_t row = shown.selection();
  // The highlighted row is read again by position so that JCP.RecordID below belongs to that row
  // and not to whichever phase was read last.
  if (row == 0 || JCPhase.reget(shown.positions(row).front()) != 0) return;
  if (movePhase(JCP.RecordID, command.move) == PhaseWrite::Failed) return;
  // The list places itself on the row in the buffer, so the highlight goes along with the moved
  // phase and the button can be pressed again for another step.
  shown.resetFromBuffer();
}

void JobForm::renumberPhasesHere() {
  if (renumberPhases(JCH.JobID.str()) == PhaseWrite::Failed) return;
  resetLists();
}

// Every line of the job to active or inactive at once; only lines stored count.
void JobForm::switchBudgetLines() {
  const int choice = ui::Message(
      "This will mark ALL listed cost code budgets as either|'Active' or 'Inactive'. This is in lieu of changing "
      "the|'Active' flag on individual cost code budgets one by one.|The process cannot be reversed, so proceed "
      "with caution.",
      "Proceed with Active or Deactivate All", ui::Icon::Question, "&Activate All|&Deactivate All|&Cancel");
  // Cancel, or closing the message without a choice, leaves here. The value passed on below is the
  // Inactive flag, so "Deactivate All" sends 1 and "Activate All" sends 0.
  if (choice != 1 && choice != 2) return;
  const BudgetLinesSwitched result = setBudgetLinesInactive(JCH.JobID.str(), choice == 2 ? 1 : 0);
  // Read again even if the switch did not start or stopped early, so the list shows what is really
  // stored before the count is reported.
  resetLists();
  if (!result.started) return;
  const std::string changed = result.changed == 0   ? "no budget records."
                              : result.changed == 1 ? "one budget record."
                                                    : std::to_string(result.changed) + " budget records.";
  ui::Message("Changes were made to " + changed, "Process Complete");
}

// Written phase by phase; a phase that cannot be stored has said so.
void JobForm::forceDefaultRetention() {
  // The question shows the percentage without decimals, while the full value from the job is what
  // goes to the phases. A default of 10 is shown as 10%.
  const std::string percent =
      vlt::formatNumber(Decimal::fromDouble(JCH.DefaultAIARetainage, 2), "@n3~%~").value();
  if (ui::Message("Do you wish to assign the current default retainage percentage of " + percent +
                      " to all scheduled values for this job?",
                  "Confirm Retainage Change", ui::Icon::Question, "&No|&Yes") != 2)
    return;
  (void)forceDefaultRetainage(JCH.JobID.str(), JCH.DefaultAIARetainage);
  resetLists();
  ui::Message("Process Complete");
}

void JobForm::resetDraws() {
  ui::beep();
  if (ui::Message("WARNING! This process will clear all Current and Prior draw |amounts from all the listed scheduled "
                  "value line items. This|process cannot be reversed.||Are you sure you want to clear all draw "
                  "amounts for this job?",
                  "Confirm Clearing of All Draw Amounts", ui::Icon::Exclamation, "&No|&Yes") != 2)
    return;
  if (ui::Message("Are you absolutely certain you wish to clear all Current and Prior Draw Amounts for This Job?",
                  "Final Confirmation", ui::Icon::Exclamation, "&No|&Yes") != 2)
    return;
  // A failure may come after some phases were already written, so the lists are read again before
  // leaving and the person sees what is stored. The question about the application number is then
  // not asked.
  if (resetDrawFigures(JCH.JobID.str()) == PhaseWrite::Failed) return resetLists();
  if (ui::Message("The draw figures have now been reset to zero. Would you like to reset the Application Number to "
                  "1 as well?",
                  "Reset Application Number?", ui::Icon::Question, "&Yes|&No") == 1)
    JCH.AppNo = "1";
  ui::Message("Process Complete");
  resetLists();
}

// The job's department goes into the lines' accounts unless the company's
// "CON" (no department) stands there.
void JobForm::prepareBudgetLineForm(int request) {
  const std::string department = clip(JCH.DepartmentID.str());
  // Filled once for each opening, as setUp blanks it and a value already there is kept.
  if (clip(module_.JobDepartment.str()).empty() && !department.empty() && department != "CON")
    module_.JobDepartment = department;
  if (request == ui::InsertRecord) removeStrayBudgetLines();
}

// The forms of a budget line, a wage rate and a manager take the job of a
// new row from the row the list hands them, whatever an earlier read left in
// that buffer; the other forms take it from the job's record or ID.
void JobForm::primeNewRow(int runNumber) {
  switch (runNumber) {
    case 6:
      JCCost.clear();
      JCC.JobID = JCH.JobID;
      break;
    case 10:
      JCWage.clear();
      JCW.JobID = JCH.JobID;
      break;
    case 14:
      JCManager.clear();
      JCM.JobID = JCH.JobID;
      break;
    default:
      break;
  }
}

// The search window finds one of the job's lines; the list moves to it.
void JobForm::searchBudget() {
  // The search window answers through this module field. It is blanked first so that closing the
  // window without a choice reads as "nothing found" and not as the previous result.
  module_.SearchResult = "";
  module_.SearchMode = "Budget";
  openProcedure("SearchJob");
  const std::string found = clip(module_.SearchResult.str());
  if (found.empty() || !findBudgetLine(JCH.JobID.str(), found)) return;
  budgetList_->resetFromBuffer();
}

// From another job (job duplication) or within this one (the budget lines'
// duplication); either may change the billing type and the lines.
void JobForm::duplicate() {
  const int choice = ui::Message(
      "Would you like to duplicate information from a different|job or duplicate cost code budgets on the current job?",
      "Select Duplication Process", ui::Icon::Question, "Different Job|Current Job");
  if (choice == 1) {
    openProcedure("DuplicateJob");
  } else if (choice == 2) {
    // The duplication procedure takes no argument and learns the current job from this shared
    // field. The choice of a different job needs no such setting here.
    suite::JobField() = JCH.JobID.str();
    openProcedure("DuplicateCodes");
  } else {
    return;
  }
  // The billing type may have changed, so the right phase list and its column widths are put up
  // before the lists are read and totalled.
  applyVisibility();
  resetLists();
}

void JobForm::addPurchaseOption() {
  // SelectRecord asks the browse to return a pick, and its answer comes back in GLOBALRESPONSE.
  // The import opens after a completed pick alone; the lists are read again in both cases.
  ui::GLOBALREQUEST() = ui::SelectRecord;
  openProcedure("BrowsePurchaseOptions");
  if (ui::GLOBALRESPONSE() == ui::RequestCompleted) openProcedure("ImportPurchaseOption");
  resetLists();
}

// A phase form confirmed on insert: the next phase's form opens at once.
void JobForm::repeatPhaseInsert() {
  const std::uint8_t repeat = module_.RepeatPhaseInsert;
  if (repeat == 0) return;
  // Lowered before the button is pressed, so one confirmed phase opens one further form. The
  // numbers match the suffixes of the Insert buttons: 6 automatic billing, 7 unit price, 2
  // contractor draw.
  module_.RepeatPhaseInsert = 0;
  if (repeat == 6) press("?INSERT:6");
  if (repeat == 7) press("?INSERT:7");
  if (repeat == 2) press("?INSERT:2");
}

// ---- lookups, entry aids and related windows ---------------------------------

// A code typed into one of the five looked-up fields (not while OK accepts
// every field): an unknown one opens its pick list, and cancelling that keeps
// the person in the field.
void JobForm::takeCodeField(JobCode code, ui::Control& field) {
  // The code's number is used directly as the number lookUp and run() switch on, so the JobCode
  // values and those cases have to stay in line.
  const int number = static_cast<int>(code);
  // A blank code passes unless the field is required, and a code on file passes. Anything else
  // opens the pick list, and the names beside the fields are brought up to date only once a value
  // was accepted.
  const bool accepted = (jobCodeBlank(code, JCH) && !field.required()) || jobCodeOnFile(code, JCH);
  if (!accepted && !lookUp(number)) return form_.select(field);
  showDisplayValues();
  if (code == JobCode::Department) offerDepartmentSegment();
}

// The department's segment goes into the income account (from the company's
// default) and into every budget line's control account, each keeping the
// rest of its characters.
void JobForm::offerDepartmentSegment() {
  if (!departmentSegment_ || !offersDepartmentSegment(JCH.IncomeControl.str(), JCH.DepartmentID.str(), *departmentSegment_))
    return;
  const std::string department = clip(JCH.DepartmentID.str());
  if (ui::Message("Your system is currently set up for departmental |financial statements.  Would you like to replace "
                  "|the department segment of the existing job income |account and cost control accounts with '" +
                      department + "'?",
                  "Automatically Assign Department Segment?", ui::Icon::Question, "&Yes|&No") != 1)
    return;
  // Built from the company's default account, so an income account typed for this job gives way to
  // the default with the department put in. The budget lines' accounts are stored at once, while
  // this one waits in JCH for OK.
  JCH.IncomeControl = accountWithDepartment(defaultIncomeAccount_, department, departmentSegment_->start);
  (void)rewriteControlAccounts(JCH.JobID.str(), department, *departmentSegment_);
  resetLists();
}

void JobForm::copyVendor(VendorPlace place) {
  if (!suite::pickedFrom(suite::BrowseAPVendor)) return;
  // The pick leaves the vendor's ID in the buffer, and this reads the whole record by it before
  // the address is copied. If the vendor cannot be read, the job's address stays as it was.
  if (APVendor.fetch(APVendorFile::KEYVENDORID) != 0) return;
  copyVendorAddress(APV, place, JCH);
}

WizardSteps JobForm::wizardSteps() const {
  WizardSteps available{};
  // A tab hidden by the user's options is not a step, so the wizard passes over it in both
  // directions.
  for (std::size_t i = 0; i < kTabCount; ++i) available[i] = !tabs_[i]->hidden();
  return available;
}

void JobForm::wizardMove(bool forward) {
  const WizardSteps available = wizardSteps();
  wizardStep_ = static_cast<std::uint8_t>(forward ? wizardNext(wizardStep_, available) : wizardBack(wizardStep_, available));
  showWizardStep();
}

void JobForm::showWizardStep() {
  // The buttons depend on the step and on which tabs are visible, so they are worked out anew for
  // each step. OK, shown as Finish, is enabled only where wizardButtons allows it.
  const WizardButtons buttons = wizardButtons(wizardStep_, wizardSteps());
  tabTitle_ = tabNames_[wizardStep_ - 1u];
  back_->disable(!buttons.back);
  next_->disable(!buttons.next);
  ok_->disable(!buttons.ok);
  sheet_->choose(*tabs_[wizardStep_ - 1u]);
  helpFollowsTab();
  takeFilesOnAttachmentsTab();
  refresh();
}

// Files dropped from the desktop attach while the Attachments tab is in
// front (the wizard's last step or the tab chosen); a view attaches nothing.
void JobForm::takeFilesOnAttachmentsTab() {
  if (sheet_->selection() == 11 && !viewing())
    tabs_[10]->acceptDrop(std::string(ui::kFileDrop));
  else
    tabs_[10]->refuseDrop(ui::kFileDrop);
}

void JobForm::helpFollowsTab() {
  const int tab = sheet_->selection();
  // There are topics for tabs 1 to 10, at indexes 0 to 9. Tab 11 fails the test and leaves the
  // topic as it was.
  if (tab >= 1 && tab < kTabCount) form_.help(kHelpTopics[static_cast<std::size_t>(tab - 1)]);
}

void JobForm::showTabHelp() {
  helpFollowsTab();
  form_.pressKey(ui::keys::F1);
}

// The user's name in a refusal; the user ID when the record has none.
std::string signedOnUserName() {
  const std::string name = clip(USR.UserName.str());
  return name.empty() ? clip(suite::USERID().str()) : name;
}

void JobForm::openOverview() {
  // The user's record is read again here, so this right is the one in force when the button is
  // pressed and not the one at opening.
  if (!readSignedOnUser() || USR.AllowOverviews == 0) {
    ui::Message("User " + signedOnUserName() + " is not allowed to access Job Costing Overviews.",
                "Insufficient Access Level", ui::Icon::Exclamation);
    return;
  }
  // The overview marks what it opens with 7777; the marker is the overview's
  // only while it runs, or the next job form would hide its own button.
  const std::int32_t limit = suite::GlobalReportLimit();
  suite::GlobalReportLimit() = kOpenedFromOverview;
  suite::JobField() = JCH.JobID.str();
  suite::REPORTFILTER() = "HideCloseAll";
  suite::OvViewJCHeader();
  suite::GlobalReportLimit() = limit;
}

void JobForm::openManagers() {
  if (!mayChangeEmployees()) {
    ui::Message("User " + clip(suite::USERID().str()) + " is not allowed to modify Employee Records.",
                "Insufficient Access Level", ui::Icon::Exclamation);
    return;
  }
  openProcedure("BrowsePREmpManager");
}

// The map of a place opens only when its first address line is filled in;
// the person is taken to that line either way.
void JobForm::showMap(const char* place, const vlt::Text<50>& address, const char* focus) {
  if (!clip(address.str()).empty()) {
    suite::JobField() = place;
    suite::DisplayMap();
  }
  if (ui::Control* line = form_.find(focus)) form_.select(*line);
}

void JobForm::printEnvelope(const char* tag) {
  std::string filter = tag;
  // Pads the tag so that the job ID starts at the eleventh character: "JCArch" gets four blanks
  // after it and "JCHeader" two. A shorter or longer field would move the ID.
  filter.resize(10, ' ');
  suite::REPORTFILTER() = filter + clip(JCH.JobID.str());
  suite::BrowseEnvelope();
}

// The field rules and buttons of the entry aids and related windows; true
// when the event was theirs.
bool JobForm::takeEntryAid(const ui::Event& event) {
  const ui::Control* control = event.control;
  // The look-up rules are left out while OK accepts each field, since they can open a pick list.
  // The zip and phone rules further down run then too.
  if (!form_.acceptingAll()) {
    const std::pair<const char*, JobCode> codes[] = {{"?JCH:IncomeControl", JobCode::IncomeAccount},
                                                     {"?JCH:CustomerID", JobCode::Customer},
                                                     {"?JCH:CustomerID2", JobCode::Customer2},
                                                     {"?JCH:DepartmentID", JobCode::Department},
                                                     {"?JCH:TaxCode", JobCode::TaxCode}};
    for (const auto& [use, code] : codes)
      if (ui::Control* field = form_.find(use); control == field) {
        takeCodeField(code, *field);
        return true;
      }
  }
  const std::pair<const char*, vlt::Text<10>*> zips[] = {
      {"?JCH:Zip", &JCH.Zip}, {"?JCH:ArchitectZip", &JCH.ArchitectZip}, {"?JCH:BankZip", &JCH.BankZip}};
  for (const auto& [use, zip] : zips)
    if (control == form_.find(use)) {
      *zip = suite::EditZipCode(zip->str());
      return true;
    }
  const std::pair<const char*, vlt::Text<20>*> phones[] = {{"?JCH:Phone", &JCH.Phone},
                                                           {"?JCH:Fax", &JCH.Fax},
                                                           {"?JCH:ArchitectPhone", &JCH.ArchitectPhone},
                                                           {"?JCH:BankPhone", &JCH.BankPhone}};
  for (const auto& [use, phone] : phones)
    if (control == form_.find(use)) {
      *phone = suite::EditPhoneNum(phone->str());
      return true;
    }
  // Compares by name for the buttons the form keeps no pointer to. A name that is not on the form
  // matches nothing, because the event's control was tested for null before this method was
  // called.
  const auto is = [&](const char* use) { return control == form_.find(use); };
  if (is("?LookupArchitect")) copyVendor(VendorPlace::Architect);
  else if (is("?LookupBank")) copyVendor(VendorPlace::Bank);
  else if (control == back_ || control == next_) wizardMove(control == next_);
  else if (is("?Help")) showTabHelp();
  else if (control == overview_) openOverview();
  else if (is("?Managers")) openManagers();
  else if (is("?UpdateBonding")) {
    openProcedure("UpdateBondingParams");
    showDisplayValues();
    refresh();
  } else if (is("?CPSBUTTON")) {
    // The schedule writes its activities at once under the job's ID (fixed
    // first, see writesRows). The window stores a changed start date
    // with a stored job itself; a new job's waits in the buffer for OK.
    suite::JobField() = JCH.JobID.str();
    openProcedure("UpdateCriticalPath");
  } else if (is("?CHANGETAXBUTTON")) {
    openProcedure("ChangeTaxDefaults");
    insuranceNotice_->hide(JCH.NoInsurance != 1);
  } else if (is("?MAPJOBSITE")) showMap("Job", JCH.Address, "?JCH:Address");
  else if (is("?MAPARCHITECT")) showMap("Architect", JCH.ArchitectAddress, "?JCH:ArchitectAddress");
  else if (is("?MAPLENDER")) showMap("Bank", JCH.BankAddress, "?JCH:BankAddress");
  else if (is("?PRINTENVELOPE")) printEnvelope("JCHeader");
  else if (is("?PRINTENVELOPEARCH")) printEnvelope("JCArch");
  else if (is("?PRINTENVELOPEBANK")) printEnvelope("JCBank");
  else return false;
  return true;
}

// ---- other procedures -------------------------------------------------------

int JobForm::run(int number, int request) {
  // Answers as a cancelled form would, so callers need no case of their own for a view: the list
  // keeps its row and lookUp leaves the field as it was.
  if (viewing()) {
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return ui::RequestCancelled;
  }
  // The request, the job and, in some cases, a filter are the called procedure's whole input, so
  // they are set right before each call. Its answer is read from GLOBALRESPONSE at the end.
  ui::GLOBALREQUEST() = request;
  suite::JobField() = JCH.JobID.str();
  switch (number) {
    case 1: suite::BrowseGLMaster(); break;
    case 2:
    case 3: suite::BrowseARCust(); break;
    case 4: suite::BrowseGLDep(); break;
    case 5: suite::BrowseTaxCodes(); break;
    case 6: openProcedure("UpdateJCCost"); break;
    case 7: openProcedure("UpdateJCPhaseAIA"); break;
    case 8: openProcedure("UpdateJCCOH"); break;
    case 9: suite::UpdateNotes(); break;
    case 10: openProcedure("UpdateJCWage"); break;
    case 11: openProcedure("UpdateJCPhase"); break;
    case 12: openProcedure("UpdateJCPhaseUPB"); break;
    case 13:
      suite::REPORTFILTER() = "JCHeader";
      suite::UpdateImages();
      break;
    case 14: openProcedure("UpdateJCManager"); break;
    default:
      // Numbers without a case of their own belong to the drop lists, 15 to 20. The name of the
      // matching list tells the shared form which list to add the value to.
      for (const DropListField& field : dropLists_)
        if (field.runNumber == number) suite::REPORTFILTER() = field.listName;
      suite::UpdateDropList();
      break;
  }
  return ui::GLOBALRESPONSE();
}

// The pick list opens on the field's value and a pick replaces it; true
// when the person picked one.
bool JobForm::lookUp(int number) {
  bool picked = false;
  switch (number) {
    case 1:
      // The table's buffer carries the value both ways: it holds the field's present code when the
      // list opens and the picked row's code afterwards. The job's field changes after a completed
      // pick alone, so cancelling keeps what was typed.
      GLM.Account = JCH.IncomeControl;
      picked = run(1, ui::SelectRecord) == ui::RequestCompleted;
      if (picked) JCH.IncomeControl = GLM.Account;
      break;
    case 2:
    case 3: {
      // One branch serves both customer fields; the reference decides which one is shown to the
      // list and which one receives the pick.
      std::uint32_t& customer = number == 2 ? JCH.CustomerID : JCH.CustomerID2;
      ARC.CustomerID = customer;
      picked = run(number, ui::SelectRecord) == ui::RequestCompleted;
      if (picked) customer = ARC.CustomerID;
      break;
    }
    case 4:
      GLD.DepartmentID = JCH.DepartmentID;
      picked = run(4, ui::SelectRecord) == ui::RequestCompleted;
      if (picked) JCH.DepartmentID = GLD.DepartmentID;
      break;
    default:
      ART.TaxCode = JCH.TaxCode;
      picked = run(5, ui::SelectRecord) == ui::RequestCompleted;
      if (picked) JCH.TaxCode = ART.TaxCode;
      break;
  }
  showDisplayValues();
  return picked;
}

void JobForm::takeEvent(const ui::Event& event) {
  switch (event.kind) {
    case ui::EventKind::AlertKey: return;  // the window's keys went first (run)
    case ui::EventKind::Selected: return takeSelected(event);
    case ui::EventKind::Sized: return showAttachmentPreview();
    case ui::EventKind::Drop:
      if (event.dropId == ui::kFileDrop && event.control == tabs_[10]) attachFiles(takeDroppedFiles(event.dropFiles));
      return;
    case ui::EventKind::CloseWindow:
      closingJobId_ = clip(JCH.JobID.str());
      closingContract_ = JCH.CurrentContract.value();
      return;
    case ui::EventKind::NewSelection:
      if (event.control == sheet_) return takeTabChange();
      if (event.control == &imageList_->list()) return showAttachmentPreview();
      return;
    default: break;
  }
  if (!event.is(ui::EventKind::Accepted) || !event.control) return;
  if (event.control == ok_) return form_.acceptingAll() ? void() : takeOK();
  if (event.control == jobId_ && !form_.acceptingAll()) return checkTypedJobID();
  // Stands ahead of the command handling below, so each command that stores rows finds a fixed ID.
  // When the ID is refused the command is dropped and the person has to press it again.
  if (writesRows(event.control) && !idUsable()) return;
  // Only Enter in the list holds the next OK back: a value picked with the
  // mouse, or typed and left with a click, lets one click on OK save.
  if (!form_.acceptingAll() && event.key == ui::keys::Enter)
    for (const auto& [use, number] : kComboNumbers)
      if (event.control == form_.find(use)) module_.ComboAccepted = number;
  // A "..." button; a customer or department picked is taken as if typed, so
  // its name and the department's accounts follow.
  for (const auto& [button, number] : lookups_)
    if (event.control == button) {
      // Posting an Accepted event for the field sends the pick through takeCodeField, the same
      // path as typing. Picking a department, number 4, thus also offers to replace the department
      // segment in the accounts.
      if (lookUp(number) && (number == 2 || number == 3 || number == 4)) {
        const char* field[] = {"", "", "?JCH:CustomerID", "?JCH:CustomerID2", "?JCH:DepartmentID"};
        form_.post(ui::Event(ui::EventKind::Accepted, form_.find(field[number])));
      }
      return;
    }
  if (takeEntryAid(event)) return;
  if (event.control == form_.find("?ENTRYWIZARD")) return setWizardMode();
  if (event.control == editPrompts_) return applyEditPrompts();
  if (event.control == form_.find("?JCH:ChangeOrdersInPhase")) {
    setDrawListColumns();
    // Rebuilds the phases when the person clicks the box. When OK accepts each field the box has
    // not changed, so that pass only sets the columns and reads the lists.
    if (!form_.acceptingAll()) (void)rebuildPhaseChangeOrders(JCH.JobID.str(), JCH.ChangeOrdersInPhase == 1);
    return resetLists();
  }
  if (event.control == form_.find("?JCH:BillingType")) {
    applyVisibility();
    return resetLists();
  }
  if (event.control == form_.find("?JCH:Retained") || event.control == form_.find("?JCH:RetentionReconciled"))
    retentionRemaining_ = retentionRemaining(JCH);
  if (event.control == form_.find("?RECALCCURRENTCONTRACT")) return recalcContract();
  if (event.control == form_.find("?RECALCCHANGEORDERS")) return recalcChangeOrders();
  if (event.control == tagAll_) return tagAllNotes();
  if (event.control == form_.find("?INSERTIMAGE")) return insertAttachments();
  if (event.control == form_.find("?LookupAttachment")) return browseAttachments();
  if (event.control == form_.find("?DELETEIMAGE")) return deleteHighlightedAttachment();
  if (event.control == form_.find("?PRINTNOTES")) return printJobNotes(JCH.JobID.str());
  for (const SendTo& target : sendTo_)
    if (event.control == target.button) return sendListContents(target);
  for (const PhaseMoveButton& command : phaseMoves_)
    if (event.control == command.button) return movePhaseHere(command);
  if (event.control == renumber_) return renumberPhasesHere();
  if (event.control == activate_) return switchBudgetLines();
  for (const auto& [button, procedure] : budgetTools_)
    if (event.control == button) {
      // The procedure may have written budget lines, so the lists and totals are read again
      // whatever its answer was.
      openProcedure(procedure);
      return resetLists();
    }
  if (event.control == importPhases_) {
    openProcedure("ImportBillingPhases");
    return resetLists();
  }
  if (event.control == duplicate_) return duplicate();
  if (event.control == form_.find("?BUTTON34")) {
    // The window edits the fields in the record buffer, where the form's
    // controls already put what was typed; its exception rows are written at
    // once under the job's ID (fixed first, see writesRows).
    ui::GLOBALREQUEST() = viewing() ? ui::ViewRecord : ui::ChangeRecord;
    ComplianceWindow();
    return refresh();
  }
  if (event.control == searchCode_) return searchBudget();
  if (event.control == printSubcontract_) {
    const std::size_t row = budgetList_->selection();
    // The print procedure takes no argument and works from the budget line in the buffer, so the
    // highlighted line is read again first; nothing prints if that read fails or no line is
    // highlighted.
    if (row > 0 && JCCost.reget(budgetList_->positions(row).front()) == 0) printSubcontract();
    return;
  }
  if (event.control == purchaseOptions_) return addPurchaseOption();
  if (event.control == createOrders_) {
    createPurchaseOrders(JCH.JobID.str());
    return resetLists();
  }
  if (event.control == forceRetention_) return forceDefaultRetention();
  if (event.control == resetDraw_) return resetDraws();
  for (const Calendar& calendar : calendars_)
    if (event.control == calendar.button) {
      // Writes the chosen date straight into the record's field, past the entry control; a
      // cancelled calendar gives no value and leaves the date alone.
      if (const std::optional<std::int32_t> chosen = ui::selectDate(*calendar.field)) *calendar.field = *chosen;
      return refresh();
    }
}

// The ID as typed: its length, and on a new job that no stored job has it.
void JobForm::checkTypedJobID() {
  const std::string length = std::to_string(suite::JOBIDLEN());
  // A wrong length blanks the field and returns the person to it. On a new job the blank ID then
  // reaches the test below, which gives up a claim made for the ID typed before.
  if (static_cast<int>(clip(JCH.JobID.str()).size()) != suite::JOBIDLEN()) {
    ui::beep();
    ui::Message("The Job ID number must be " + length + " digits in length.", "Invalid Job ID Number",
                ui::Icon::Exclamation);
    JCH.JobID = "";
    form_.select(*jobId_);
  }
  const std::string id = clip(JCH.JobID.str());
  if (request_ != ui::InsertRecord) return;
  if (id.empty()) return dropClaim();
  // An ID another user's form is adding is refused as it is typed, as a
  // held record is.
  switch (claimJobID(id)) {
    // Checks and claims only; the entry stays open and the person may still type another ID. It is
    // idUsable that fixes the number, once they leave the tab or use a command that writes rows.
    case Claim::Taken: break;
    case Claim::Elsewhere:
      ui::beep();
      ui::Message("Job " + id + " is being added by another user.  Please enter another number.",
                  "Duplicate Job Number Entered", ui::Icon::Exclamation);
      [[fallthrough]];
    case Claim::Failed:
      JCH.JobID = "";
      form_.select(*jobId_);
      return;
  }
  // Read after the claim is held. In the other order, a job could be stored between the look-up
  // and the claim and go unnoticed.
  JCHEADERALIAS.clear();
  JCH1.JobID = id;
  if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) != 0) return;
  ui::beep();
  ui::Message("Job " + id + " already exists.  Please enter another number.", "Duplicate Job Number Entered",
              ui::Icon::Exclamation);
  JCH.JobID = "";
  // The ID belongs to a stored job, so this form must not keep holding it while the person looks
  // for another one.
  dropClaim();
  form_.select(*jobId_);
}

// Leaving a changed job without OK keeps only a recalculated contract; a
// new job that was not stored leaves nothing behind and gives its number
// back while nobody took a later one and no purchase order names it. Only
// rows under the ID this form claimed go: under any other ID they are
// another form's or a stored job's. The claim ends last, once the job is
// stored or its rows are gone.
void JobForm::closeDown() {
  const bool saved = form_.saved();
  // The contract is compared with its value at opening, so an ordinary cancel writes nothing. If
  // it opened at 100,000 and stands at 110,000 on closing, the branch below stores the 110,000 and
  // leaves the other fields as stored.
  if (request_ == ui::ChangeRecord && !saved && closingContract_ != openingCurrentContract_) {
    JCHEADERALIAS.clear();
    JCH1.JobID = closingJobId_;
    if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) != 0) {
      ui::Message(vlt::errorText() + " Saving JCHeader", "", ui::Icon::Exclamation);
    } else {
      // Written through the alias after a fresh read, because the form has put JCH back as stored.
      // The values caught on the closing event are the ones left to go by.
      JCH1.CurrentContract = closingContract_;
      if (JCHEADERALIAS.update() != 0) ui::Message(vlt::errorText() + " Saving JCHeader", "", ui::Icon::Exclamation);
    }
  }
  // Kept for the next opening whether or not the job was saved, and in a view too.
  if (const std::filesystem::path folder = suite::INIPATH(); !folder.empty()) {
    const vlt::Result<void> written =
        vlt::writeIni(folder / "VTSetup.ini", "Korrind Veltrane", "JobEntryWizard", std::to_string(wizardMode_));
    if (!written.ok()) ui::Message(written.error().message, "", ui::Icon::Exclamation);
  }
  suite::TAGQUE2().clear();
  // Runs for a stored insert or change alone, so captions typed in a form that is then cancelled
  // are not stored.
  if (saved && (request_ == ui::InsertRecord || request_ == ui::ChangeRecord)) {
    // The captions and the audit rows describe what was stored, so they follow the store.
    if (UserDef.update() != 0) ui::Message(vlt::errorText() + " Saving UserDef", "", ui::Icon::Exclamation);
    AuditLog log(kAuditAreaJobSetup);
    const std::vector<std::string> rows =
        request_ == ui::InsertRecord ? std::vector<std::string>{addedJobText(JCH)} : changedJobTexts(openingJob_, JCH);
    for (const std::string& row : rows) (void)log.write(row);
  }
  if (request_ != ui::InsertRecord) return;
  if (!saved) {
    // If OK found the ID already stored, the claim was dropped while rowsUnder_ kept the old ID.
    // The two then differ, and the rows stay, since they can no longer be told from that job's
    // own.
    const bool ownRows = rowsUnder_ && claimedId_ == rowsUnder_;
    // With no rows of its own the form counts as cleared, and the number may go back. When the
    // undo did not remove everything the number is kept back, so that no later job is given an ID
    // that still has rows.
    const bool removed = !ownRows || undoNewJob(*rowsUnder_) == UndoNewJob::Removed;
    if (removed && takenId_ && !purchaseOrderNamesJob(takenId_->id)) (void)giveBackNextJobID(*takenId_);
  }
  dropClaim();
}

void JobForm::run() {
  while (auto event = form_.accept()) {
    // Set-up runs ahead of the lists' own handling of the opening event, further down, so they
    // read under the ID and settings it leaves.
    if (event->is(ui::EventKind::OpenWindow)) setUp();
    // The window's keys come before the lists' own (a list would take
    // Insert as typing).
    if (event->is(ui::EventKind::AlertKey) && takeKey(*event)) {
      // A key handled here skips the end of the loop, so the request to open another phase form is
      // answered here as well.
      repeatPhaseInsert();
      continue;
    }
    bool taken = false;
    // Stops asking at the first list that takes the event, so a later list does not see an event
    // that was already handled.
    for (auto& browse : lists_) taken = taken || browse->take(*event);
    if (event->is(ui::EventKind::OpenWindow)) {
      enableSendTo();
      showAttachmentPreview();
    }
    if (taken) {
      // By now the list has finished with the row it stored or removed, so the totals include that
      // change. The flag is lowered first, and lists that merely scrolled cost no new computation.
      if (totalsStale_) {
        totalsStale_ = false;
        computeTotals();
        approvedChanges_ = approvedChanges(JCH);
      }
      refresh();
      enableSendTo();
    } else {
      takeEvent(*event);
    }
    // A phase form confirmed with a wish for another one is followed up after the list has closed
    // its row; the press is posted and handled on the next turn of the loop.
    repeatPhaseInsert();
  }
  // Comes after the loop because the form has settled by then whether the job was saved, and the
  // loop ends once the window is closed.
  closeDown();
}

}  // namespace

// The way into the form: it checks the user's rights, opens the tables and then runs one JobForm.
// The procedure name is set first and stays for the whole call, as the object lives until the end.
void UpdateJCHeader() {
  const ProcedureName name("UpdateJCHeader");
  // A reference to the global request, so turning a change into a view below is what the form
  // receives when it is built.
  int& request = ui::GLOBALREQUEST();
  const UserRights rights = readUserRights();
  if (!rights.mayChange) {
    // A user without change rights still sees an existing job, but in a view. Adding or deleting
    // has nothing to show and is refused with a message and a cancelled answer.
    if (request == ui::ChangeRecord) request = ui::ViewRecord;
    if (request == ui::InsertRecord || request == ui::DeleteRecord) {
      (void)ui::takeRequest();
      ui::beep();
      ui::Message(kDeniedText, "Access Denied", ui::Icon::Warning);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  }
  if (!openFormTables()) {
    (void)ui::takeRequest();
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // Built once the rights and the tables are settled, because its layout already depends on the
  // request: a view gets its writing buttons disabled there.
  JobForm form(request, rights);
  form.run();
}

}  // namespace vltjc

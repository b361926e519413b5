// UpdateJCBondingLimits: the form of one bonding report format (see
// bonding_format_windows.h).
#include <cctype>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "bonding/bonding_definition.h"
#include "bonding/bonding_format_windows.h"
#include "bonding/bonding_report.h"
#include "frame/frame.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/color.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/readability_bars.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/date_dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_form.h"
#include "reportdefs/definition_lookups.h"
#include "reportdefs/definition_window.h"
#include "reportdefs/limit_list_editor.h"
#include "reportdefs/limits_form_base.h"
#include "reportdefs/manager_choices.h"
#include "reportdefs/saved_definition_actions.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

constexpr std::string_view kBondingFormCaption = "Financial Status / Bonding Report";

// The pieces are joined into one text with nothing between them, so each piece has to bring its
// own space at the seam.
constexpr std::string_view kClosedJobsNote =
    "Choosing to show closed jobs is a multi-step process.  You will also need to select the Change Job Parameters "
    "button on the previous screen and select which closed jobs you wish to display by checking the Include on "
    "Bonding Report check box.||You also may need to check the Active/Inactive check box depending on whether |you "
    "have these limits set.||And, most importantly, because the cost for these jobs has been reversed through close "
    "job posting, you will need to set a date or fiscal period limit that excludes that posting.";

// The texts compared must equal the tab captions given in the constructor, ampersand included. A
// caption changed only there falls through to the last topic, which also serves the first tab and
// the empty text.
std::string bondingHelpTopic(std::string_view tab) {
  if (tab == "&Figure Mismatch Handling") return "html/JC_Financial_Status.htm#jc_fsbr_figure_mismatch_handling_tab";
  if (tab == "&Special") return "html/JC_Financial_Status.htm#jc_fsbr_special_tab";
  return "html/JC_Financial_Status.htm#jc_changing_or_inserting_a_bonding_report";
}

// Keeps the order and the exact wording of the texts, because the chosen text is later turned back
// into its code by functions such as jobDateValue and billingTypeValue.
std::vector<ui::Choice> bondingDropChoices(const std::vector<std::string>& texts) {
  std::vector<ui::Choice> choices;
  for (const std::string& text : texts) choices.emplace_back(text);
  return choices;
}

// Edits the global JCL record in place. The constructor ties the controls to its fields, run()
// hands the window's events to the handlers below, and these read and fill JCL directly. Three
// drops show texts kept in members instead: showRecord() fills them from the record, and their
// values go back through storeWindowChoices() or, for the job-date kind, in run(). After code
// replaces JCL as a whole, showRecord() has to run, or the window shows old choices and the next
// save stores them.
class BondingFormatForm {
 public:
  BondingFormatForm();
  void run();

 private:
  void buildReportLimits(ui::Tab& tab);
  void buildMismatches(ui::Tab& tab);
  void buildSpecial(ui::Tab& tab);

  void opened();
  void showRecord();
  void showChoices();
  void showBarColor();
  void applyAccess();
  void storeWindowChoices();
  bool okPressed();
  void saveAndPrintPressed();
  void loadDefaults();
  void closedJobsChanged();
  void chooseBarColor();
  void chooseExportFile();
  bool exportNameTaken();
  void datesChosen(const ui::Control* calendarButton);
  bool pressLookup(const ui::Event& event);
  void entering(const ui::Event& event);
  bool fieldAccepted(const ui::Event& event);
  bool lookupPressed(const ui::Event& event);
  std::string user() const { return vlt::clip(vlt::suite::USERID().str()); }

  ui::FormWindow form_;
  // Set by opened(); the checks in okPressed(), saveAndPrintPressed() and run() rely on it.
  DefinitionAccess access_;
  // The choices behind the two manager drops, as last built by showRecord(). storeWindowChoices()
  // needs them to find the ID that belongs to the name shown.
  ManagerChoices managers_;
  ui::DateCalendars calendars_;
  // Texts as shown in the drops, not the codes that the record stores.
  std::string category_, billingType_, jobDateKind_;
  // Set when the closed-jobs box is entered and cleared when the note is shown, so switching the
  // box off and on again without leaving it gives no second note.
  bool closedNoteArmed_ = false;
  // Read from the Systems record in opened(), before the first showChoices(), which disables the
  // department group by it.
  bool usesDepartments_ = false;

  DefinitionHead head_;
  ui::Sheet* sheet_ = nullptr;
  std::vector<ui::Group*> lockedGroups_;  // the option groups a lock disables

  ui::Check* closedJobs_ = nullptr;
  RangeFields jobRange_;
  // Its range member points at jobRange_ in this same object, and the prime callback holds this,
  // so a copied or moved form would still refer to the old one.
  SelectionFields jobs_;
  ui::Button* jobUserDefined_ = nullptr;
  ui::DropList* jobDateDrop_ = nullptr;
  RangeFields jobDates_;
  ui::Prompt* managerPrompt_ = nullptr;
  ui::Prompt* superintendentPrompt_ = nullptr;
  ui::DropList* manager_ = nullptr;
  ui::DropList* superintendent_ = nullptr;

  ui::Check* selectDates_ = nullptr;
  ui::Group* dateFields_ = nullptr;
  ui::Check* selectPeriods_ = nullptr;
  ui::Group* periodFields_ = nullptr;
  RangeFields periods_;
  ui::Group* departmentGroup_ = nullptr;
  ui::Check* selectDepartments_ = nullptr;
  ui::Group* departmentFields_ = nullptr;
  RangeFields departments_;
  ui::Check* exportToFile_ = nullptr;
  ui::Group* exportFields_ = nullptr;
  ui::Entry* exportFile_ = nullptr;
  ui::Button* exportBrowse_ = nullptr;
  ui::Button* barColor_ = nullptr;
  ui::Check* priorYearsFromJobs_ = nullptr;

  ui::Button* loadDefaults_ = nullptr;
  ui::Button* savePrint_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

// Builds the whole window before any event is handled. The tabs come before the buttons and before
// autoEntry, which is given the range fields that buildReportLimits() creates.
BondingFormatForm::BondingFormatForm() : form_(std::string(kBondingFormCaption), JCLimits) {
  setUpDefinitionWindow(form_, {.procedure = "UpdateJCBondingLimits",
                                .help = bondingHelpTopic(""),
                                .caption = std::string(kBondingFormCaption),
                                .prime = [this] { JCL = newBondingDefinition(user()); }});
  form_.spellCheck().calculator().useUserFont();
  head_ = addDefinitionHead(form_);

  sheet_ = &form_.sheet().setUse("?Sheet");
  buildReportLimits(sheet_->tab("&Report Limits"));
  buildMismatches(sheet_->tab("&Figure Mismatch Handling"));
  buildSpecial(sheet_->tab("&Special"));

  loadDefaults_ = &form_.button("Load Defaults").setUse("?LoadDefaults");
  ok_ = &form_.button("&OK").setUse("?OK");
  ok_->setDefault();
  form_.button("&Cancel").setUse("?Cancel");
  help_ = &form_.button("&Help").setUse("?Help");
  savePrint_ = &form_.button("Save and &Print").setUse("?SaveAndPrint");
  form_.okButton(*ok_);
  form_.autoEntry("UpdateJCBondingLimits", {head_.title, jobRange_.from, jobRange_.to, exportFile_}, ok_);
  form_.textCaseMenu({{head_.title, "ReportTitle"}});
  form_.useHistory();
  form_.alert(ui::keys::MouseRight);
}

void BondingFormatForm::buildReportLimits(ui::Tab& tab) {
  ui::Group& options = tab.group("").setUse("?ReportLimits");
  // Each tab's outer group goes into this list; a group left out would stay open to changes in a
  // format the user may not edit.
  lockedGroups_.push_back(&options);
  // The names of many JCL fields do not tell what this report keeps in them: SJOURNAL is the
  // closed-jobs flag here. Go by the caption beside the field.
  closedJobs_ = &options.check("Include Closed Jobs", JCL.SJOURNAL).setUse("?JCL:SJOURNAL");
  ui::OptionGroup& activity = options.option("Activity Status", JCL.ACTIVITYSTATUS).setUse("?JCL:ACTIVITYSTATUS");
  activity.radio("Active Jobs Only", "A");
  activity.radio("Inactive Jobs Only", "I");
  activity.radio("Both", "B");
  // These codes are stored and later read by bondingFormatsOf(): "L" gives two letter-size parts,
  // "1" the legal page, "C" the modified short form, and anything else, "S" included, the short
  // form.
  ui::OptionGroup& format = options.option("Report Format", JCL.BONDINGFORMAT).setUse("?JCL:BONDINGFORMAT");
  format.radio("Short Format", "S");
  format.radio("Long (8\u00bd\" x 11\")", "L");
  format.radio("Long (8\u00bd\" x 14\")", "1");
  format.radio("Short Modified", "C");
  ui::OptionGroup& completion =
      options.option("Completion Limit", JCL.COMPLETEINPROCESS).setUse("?JCL:COMPLETEINPROCESS");
  completion.radio("Completed Jobs Only", "C");
  completion.radio("Incomplete Jobs Only", "I");
  completion.radio("Both", "A");

  ui::Group& jobs = options.group("Jobs");
  jobs_.choice = &selectionChoice(jobs, JCL.SELECTEDJOBS, "?JCL:SELECTEDJOBS", {.name = "Jobs"});
  jobRange_ = layOutRange(jobs, JCL.JobFrom, JCL.JobTo, "@s10", "Job");
  jobs_.range = &jobRange_;
  jobs_.list = &jobs.button("Edit Job List").setUse("?EditJobList");
  jobUserDefined_ = &jobs.button("User Defined").setUse("?JobUserDefined");

  // Fetched once for both uses below, so the sort choices and the prompts over the manager drops
  // carry the same titles.
  const RoleTitles titles = roleTitles();
  ui::OptionGroup& sort = options.option("Sort Method", JCL.BONDINGSORT).setUse("?JCL:BONDINGSORT");
  sort.radio("Job Number", "J");
  sort.radio("Job Name", "N");
  sort.radio(titles.projectManager, "M");
  sort.radio(titles.superintendent, "S");
  sort.radio("State/Contract Price", "C");

  ui::Group& jobDates = options.group("Job Dates");
  // Bound to the text in jobDateKind_, so choosing an entry does not change the record by itself;
  // run() converts the text to its number when the drop is accepted.
  jobDateDrop_ = &jobDates.dropList(jobDateKind_, bondingDropChoices(bondingJobDateTexts())).setUse("?JobDateLimit");
  // The two amount fields hold dates here, as day numbers in a decimal. The date picture shows
  // them as dates, and zero counts as blank.
  jobDates_ = layOutRange(jobDates, JCL.AMOUNTFROM, JCL.AMOUNTTO, "@d1b", "JobDate");

  ui::Group& managers = options.group("Manager");
  managerPrompt_ = &managers.prompt(titles.projectManager);
  manager_ = &managers.dropList(JCL.ManagerName).setUse("?JCL:ManagerName");
  superintendentPrompt_ = &managers.prompt(titles.superintendent);
  superintendent_ = &managers.dropList(JCL.SuperintendentName).setUse("?JCL:SuperintendentName");

  // No pointer is kept to this drop or the next, since run() has nothing to do when they change;
  // their texts reach the record in storeWindowChoices().
  options.group("Billing Type")
      .dropList(billingType_, bondingDropChoices(bondingBillingTypeTexts()))
      .setUse("?BillingType");
  options.group("Job Category").dropList(category_, bondingDropChoices(categoryTexts())).setUse("?SelectedCategory");
}

void BondingFormatForm::buildMismatches(ui::Tab& tab) {
  ui::Group& options = tab.group("").setUse("?Mismatches");
  lockedGroups_.push_back(&options);
  // The radio values in this tab are stored codes. They are free of the order shown, as the profit
  // group below lists "1" before "0", so radios may be moved but not renumbered.
  ui::OptionGroup& billed =
      options.option("If Billed to Date Exceeds Contract Amount", JCL.APJOURNAL).setUse("?JCL:APJOURNAL");
  billed.radio("Do Nothing", "0");
  billed.radio("Flag Job", "1");
  billed.radio("Replace Contract Amount with Billed to Date Amount", "2");
  ui::OptionGroup& cost =
      options.option("If Cost to Date Exceeds Projected Cost", JCL.CRJOURNAL).setUse("?JCL:CRJOURNAL");
  cost.radio("Do Nothing", "0");
  cost.radio("Flag Job", "1");
  cost.radio("Replace Projected Cost with Cost to Date", "2");
  ui::OptionGroup& profit =
      options.option("If Estimated Final Profit  is Negative", JCL.GJOURNAL).setUse("?JCL:GJOURNAL");
  profit.radio("Calculate Gross Profit to Date", "1");
  profit.radio("Gross Profit to Date Matches Estimated Final Profit", "0");
}

void BondingFormatForm::buildSpecial(ui::Tab& tab) {
  ui::Group& options = tab.group("").setUse("?Special");
  lockedGroups_.push_back(&options);

  ui::Group& dates = options.group("Dates");
  selectDates_ = &dates.check("Select Dates", JCL.SELECTEDDATES).setUse("?JCL:SELECTEDDATES");
  // Holds both dates and the contract-figures choice, so showChoices() can switch them with one
  // call. The effective date is outside this group and stays open when "Select Dates" is off.
  dateFields_ = &dates.group("").setUse("?DateFields");
  dateFields_->prompt("From");
  // calendars_ makes the field and its button, and no pointer to them is kept here.
  // fieldAccepted() and datesChosen() know them by these names, so a name changed here must be
  // changed there too.
  calendars_.add(*dateFields_, JCL.DATEFROM, "?JCL:DATEFROM", "?CalendarDateFrom");
  dateFields_->prompt("To");
  calendars_.add(*dateFields_, JCL.DATETO, "?JCL:DATETO", "?CalendarDateTo");
  dateFields_->prompt("and Contract Figures");
  ui::OptionGroup& contract = dateFields_->option("", JCL.TYPEB).setUse("?JCL:TYPEB");
  contract.radio("Use Current Contract Amount", "1");
  contract.radio("Subtract Change Orders Entered After Cutoff Date", "0");
  dates.prompt("Report Effective Date");
  calendars_.add(dates, JCL.EFFECTIVEDATE, "?JCL:EFFECTIVEDATE", "?CalendarEffective");
  dates.check("Omit Jobs Entered Since Cutoff Date", JCL.TYPEINCOME).setUse("?JCL:TYPEINCOME");
  dates.check("Use Prior Month Budget", JCL.USEPRIORMONTHBUDGETS).setUse("?JCL:USEPRIORMONTHBUDGETS");

  ui::Group& periods = options.group("Fiscal Periods");
  selectPeriods_ = &periods.check("Select Fiscal Periods", JCL.SELECTEDFP).setUse("?JCL:SELECTEDFP");
  periodFields_ = &periods.group("").setUse("?PeriodFields");
  periods_ = layOutRange(*periodFields_, JCL.FPFROM, JCL.FPTO, "@n5b", "Period");

  // Two levels: the outer group, with the check itself, is disabled when the suite does not use
  // departments; the inner one, with the range, when the check is off.
  departmentGroup_ = &options.group("Departments").setUse("?Departments");
  selectDepartments_ =
      &departmentGroup_->check("Select Departments", JCL.SELECTEDJOURNALS).setUse("?JCL:SELECTEDJOURNALS");
  departmentFields_ = &departmentGroup_->group("").setUse("?DepartmentFields");
  departments_ = layOutRange(*departmentFields_, JCL.JOURNALFROM, JCL.JOURNALTO, "@n7b", "Department");

  ui::Group& exportGroup = options.group("Export to Text File");
  exportToFile_ = &exportGroup.check("Export to File:", JCL.ECJOURNAL).setUse("?JCL:ECJOURNAL");
  exportFields_ = &exportGroup.group("").setUse("?ExportFields");
  // JOBLIST holds the export file's name, not a list of jobs. exportNameTaken() checks it before a
  // save.
  exportFile_ = &exportFields_->entry(JCL.JOBLIST, "@s255").setUse("?JCL:JOBLIST");
  exportBrowse_ = &exportFields_->button("...").setUse("?ExportFileName");

  ui::Group& misc = options.group("Miscellaneous");
  misc.check("Include Customer Name", JCL.PRINTNOTES).setUse("?JCL:PRINTNOTES");
  misc.check("Print Report Limits", JCL.JCJOURNAL).setUse("?JCL:JCJOURNAL");
  misc.check("Field Reports are Current", JCL.FIELDREPORTSCURRENT).setUse("?JCL:FIELDREPORTSCURRENT");
  misc.check("Suppress Job Name", JCL.SUPPRESSJOBNAME).setUse("?JCL:SUPPRESSJOBNAME");
  // Stored as the text "1" or an empty text, unlike the numeric flags around it, and separate from
  // UDJOURNAL1, which a check further down uses for unposted timesheets.
  misc.check("Use Budget for Projected Cost", JCL.UDJOURNAL1TEXT, "1", "").setUse("?JCL:UDJOURNAL1TEXT");
  misc.check("Readability Bars", JCL.SELECTEDREF).setUse("?JCL:SELECTEDREF");
  // Has no caption, because its background shows the colour; showBarColor() paints it.
  barColor_ = &misc.button("").setUse("?BarColor");
  barColor_->setTip("Readability Bar Color");
  misc.check("Color Coding by Status", JCL.COLORCODING).setUse("?JCL:COLORCODING");
  misc.check("Include Unposted A/R Billings in Billed to Date", JCL.SELECTEDJOURNALIDS)
      .setUse("?JCL:SELECTEDJOURNALIDS");
  misc.check("Include Unposted Timesheets in Cost to Date", JCL.UDJOURNAL1).setUse("?JCL:UDJOURNAL1");
  misc.check("Include Unposted A/P Invoices in Cost to Date", JCL.UDJOURNAL2).setUse("?JCL:UDJOURNAL2");
  // Kept as a pointer because showChoices() hides it unless dates or fiscal periods are selected.
  priorYearsFromJobs_ =
      &misc.check("Use Prior Years Figures from Job Parameters", JCL.TYPEL).setUse("?JCL:TYPEL");
}

// The order matters: the department setting has to be known before showRecord(), and the owner and
// access_ before applyAccess().
void BondingFormatForm::opened() {
  form_.setTitle(definitionFormTitle(form_.request(), "a Bonding Report", JCL));
  // Blanked first, so that when the record cannot be read, UseDepartments is 0 and departments are
  // off rather than left as an earlier read set them.
  SYS = SystemsRecord{};
  if (Systems.setFileOrder() == 0) (void)Systems.next();
  usesDepartments_ = SYS.UseDepartments != 0;
  // A definition without an owner takes the current user before ownersAndAccess() looks at the
  // record.
  if (JCL.USERID.empty()) JCL.USERID = user();
  access_ = ownersAndAccess(*head_.owner, JCL, kBondingFormCaption, user());
  showRecord();
  applyAccess();
}

// The window's own choices and everything that follows the record's values.
void BondingFormatForm::showRecord() {
  // The drops are bound to these members, so each stored code is turned into the text its drop
  // offers.
  category_ = categoryText(jobCategory(JCL).str());
  billingType_ = billingTypeText(JCL.BillingType);
  jobDateKind_ = jobDateText(bondingJobDateKind(JCL));
  managers_ = showManagerChoices(JCL, *manager_, *superintendent_);
  showChoices();
  showBarColor();
}

// The groups are copied into a list of plain controls so that "Load Defaults" can join them: it
// would replace the very options the lock protects.
void BondingFormatForm::applyAccess() {
  std::vector<ui::Control*> locked(lockedGroups_.begin(), lockedGroups_.end());
  locked.push_back(loadDefaults_);
  applyDefinitionAccess(access_, form_.request() == ui::ViewRecord, head_, locked);
}

// Derives what is enabled from the record alone, so it can be called again after any change. A
// flag counts as on only when it is exactly 1.
void BondingFormatForm::showChoices() {
  showSelection(jobs_, JCL.SELECTEDJOBS, Unchosen::Hidden);
  // Kind 0 is no job-date limit, so the range has nothing to apply to.
  disableRange(jobDates_, bondingJobDateKind(JCL) == 0);
  dateFields_->disable(JCL.SELECTEDDATES != 1);
  periodFields_->disable(JCL.SELECTEDFP != 1);
  departmentGroup_->disable(!usesDepartments_);
  departmentFields_->disable(JCL.SELECTEDJOURNALS != 1);
  exportFields_->disable(JCL.ECJOURNAL != 1);
  priorYearsFromJobs_->hide(JCL.SELECTEDDATES != 1 && JCL.SELECTEDFP != 1);
}

// REFFROM holds the bar colour as a Windows colour number. With 0 the button gets a default
// Colors, which removes a colour painted before; black, also 0, therefore cannot be told from no
// colour.
void BondingFormatForm::showBarColor() {
  ui::Colors colors;
  if (JCL.REFFROM >= 1) colors.background = vlt::Rgb::fromWindows(static_cast<std::uint32_t>(JCL.REFFROM));
  barColor_->setColors(colors);
}

// The choices shown apart from the record, into the record.
void BondingFormatForm::storeWindowChoices() {
  // Sets the name and the ID together, from the lists the drops were filled with, so the two
  // fields describe the same person.
  chooseManager(*manager_, managers_.managers, JCL.ManagerName, JCL.ManagerID);
  chooseManager(*superintendent_, managers_.superintendents, JCL.SuperintendentName, JCL.SuperintendentID);
  jobCategory(JCL) = categoryLetter(category_);
  JCL.BillingType = static_cast<std::uint8_t>(billingTypeValue(billingType_));
}

// False: OK saves nothing now (the user declined the date question, or the
// format is another user's, locked).
bool BondingFormatForm::okPressed() {
  // Tested first, so the user of a locked format is not asked about a file name or a date that
  // will not be stored. The save is refused as well as the window closed.
  if (access_.lockedByOther) {
    form_.refuse();
    form_.close();
    return false;
  }
  // exportNameTaken() has already shown the reason and selected the field, so only the refusal
  // remains.
  if (!exportNameTaken()) {
    form_.refuse();
    return false;
  }
  if (const std::optional<std::string> outside = effectiveDateOutside(JCL)) {
    // The helper's text names the range that the date falls outside. The answer is the number of
    // the button, so 1 is "Yes", and any other result keeps the form open.
    if (ui::Message("The selected Effective Date falls outside the selected|" + *outside +
                        " range. Do you still wish to proceed?",
                    "Confirm Date Mismatch", ui::Icon::Question, "&Yes|&No") != 1) {
      form_.refuse();
      return false;
    }
  }
  // Reached only after every check has passed, so a refused OK leaves the stored category, billing
  // type, managers and modify date as they were.
  storeWindowChoices();
  JCL.MODIFYDATE = vlt::today();
  return true;
}

// In a view or a format the user may not change, store is false: the name check and the window's
// choices are skipped, and saveAndPrint() is told not to write.
void BondingFormatForm::saveAndPrintPressed() {
  const bool store = access_.mayChangeOptions() && form_.request() != ui::ViewRecord;
  // Checked before anything is copied into the record; a refused name neither saves nor prints.
  if (store && !exportNameTaken()) return;
  if (store) storeWindowChoices();
  // When this succeeds the window is filled again from JCL, so the drops agree with what the
  // record holds afterwards.
  if (saveAndPrint(store, PrintJCBonding, OnFailedWrite::Stop)) showRecord();
}

// Builds a complete new definition and puts back only the key and the title. The key has to stay,
// since the job list and the user-defined criteria are opened by LimitID.
void BondingFormatForm::loadDefaults() {
  if (!loadDefinitionDefaults(JCL, [this](JCLimitsRecord& d) {
        JCLimitsRecord fresh = newBondingDefinition(user());
        fresh.LimitID = d.LimitID;
        fresh.ReportTitle = d.ReportTitle;
        d = fresh;
      }))
    return;
  // The drops follow the record: what they show is what the next save stores.
  showRecord();
}

void BondingFormatForm::closedJobsChanged() {
  if (JCL.SJOURNAL == 1 && closedNoteArmed_) {
    closedNoteArmed_ = false;
    ui::Message(kClosedJobsNote, "Note...", ui::Icon::Information);
  }
}

// The colour window takes and returns its value through the global DecimalVariable, so the
// variable must be set just before the call and read just after it.
void BondingFormatForm::chooseBarColor() {
  vlt::suite::DecimalVariable() = vlt::Decimal(static_cast<std::int64_t>(JCL.REFFROM));
  vlt::suite::READABILITYBARS();
  const std::int64_t chosen = vlt::suite::DecimalVariable().value().toInt64();
  // The test is made on the signed number, before the cast: a result of -1 becomes 0, no colour,
  // instead of wrapping to a huge unsigned value.
  JCL.REFFROM = static_cast<std::uint32_t>(chosen < 1 ? 0 : chosen);
  showBarColor();
}

void BondingFormatForm::chooseExportFile() {
  const std::optional<std::filesystem::path> chosen =
      ui::askFile({.title = "Export File Name",
                   .filter = "Text Files|*.txt|All Files|*.*",
                   .initial = vlt::clip(JCL.JOBLIST.str()),
                   .mode = ui::FileRequest::Mode::Save,
                   .makes = vlt::FileKind::Export});
  // A cancelled dialog gives no path, and the old name stays. The new name is not checked here but
  // in exportNameTaken() when the format is saved.
  if (chosen) JCL.JOBLIST = chosen->string();
}

// The export's name is checked as it is saved, as every later print will
// take it: a name the file boundary refuses (one of the company's files, a
// file of another kind) is said with its reason and not stored.
bool BondingFormatForm::exportNameTaken() {
  // True means the name may be stored, and a blank one may. The check does not look at "Export to
  // File", so a bad name is refused even while that box is off.
  const std::string name = vlt::clip(JCL.JOBLIST.str());
  if (name.empty()) return true;
  const vlt::Result<std::filesystem::path> admitted =
      vlt::admitFile(name, vlt::FileKind::Export, vlt::NameOrigin::Stored);
  if (admitted) return true;
  std::string reason = admitted.error().message;
  // The reason starts a sentence of its own in the message. The cast to unsigned char is needed
  // because toupper is undefined for negative character values.
  reason.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(reason.front())));
  ui::Message("The export file name cannot be saved.|" + reason, "Export to File", ui::Icon::Exclamation);
  form_.select(*exportFile_);
  return false;
}

// A date chosen from a calendar: a blank "To" takes the "From", and the
// effective date follows the "To" while dates are selected.
void BondingFormatForm::datesChosen(const ui::Control* calendarButton) {
  if (!calendarButton) return;
  // Only a "To" of 0 is filled, so a date already chosen is kept. Filling it this way leaves the
  // effective date alone, which follows only a "To" chosen itself.
  if (calendarButton->use() == "?CalendarDateFrom" && JCL.DATETO == 0) JCL.DATETO = JCL.DATEFROM;
  if (calendarButton->use() == "?CalendarDateTo" && JCL.SELECTEDDATES == 1 && JCL.DATETO != 0)
    JCL.EFFECTIVEDATE = JCL.DATETO;
}

// F2 in a range field presses its button.
bool BondingFormatForm::pressLookup(const ui::Event& event) {
  // The dates of the "Special" tab are missing from this list because calendars_ handles their
  // events earlier in run().
  return pressRangeLookup(form_, event, {&jobRange_, &jobDates_, &periods_, &departments_});
}

// Entering a box or an empty "To".
void BondingFormatForm::entering(const ui::Event& event) {
  if (event.control == closedJobs_) closedNoteArmed_ = true;
  // Only an empty "To" is filled, here and below, so tabbing through a finished range changes
  // nothing.
  if (event.control == jobRange_.to && JCL.JobTo.empty()) JCL.JobTo = JCL.JobFrom;
  if (event.control == jobDates_.to && JCL.AMOUNTTO.value().isZero()) JCL.AMOUNTTO = JCL.AMOUNTFROM.value();
  if (event.control == periods_.to && JCL.FPTO.value().isZero()) JCL.FPTO = JCL.FPFROM.value();
  if (event.control == departments_.to && JCL.JOURNALTO.value().isZero()) JCL.JOURNALTO = JCL.JOURNALFROM.value();
}

// A field left: its value checked, a blank "To" filled, the effective date
// following the "To" date. False keeps the cursor in the field.
bool BondingFormatForm::fieldAccepted(const ui::Event& event) {
  const ui::Control* field = event.control;
  if (field == jobRange_.from) {
    // The check comes before the fill, so a job that is refused is not copied into "To".
    if (!jobAccepted(JCL.JobFrom)) return false;
    if (JCL.JobTo.empty()) JCL.JobTo = JCL.JobFrom;
  } else if (field == jobRange_.to) {
    // A job "To" is checked but not filled on leaving, unlike the periods and departments below.
    return jobAccepted(JCL.JobTo);
  } else if (field == jobDates_.from) {
    if (JCL.AMOUNTTO.value().isZero()) JCL.AMOUNTTO = JCL.AMOUNTFROM.value();
  } else if (field == periods_.from || field == periods_.to) {
    // Both ends take the same path, so a "To" cleared to 0 is filled again as it is left: from 3
    // to 0 becomes 3 to 3.
    if (!periodAccepted(field == periods_.from ? JCL.FPFROM : JCL.FPTO)) return false;
    if (JCL.FPTO.value().isZero()) JCL.FPTO = JCL.FPFROM.value();
  } else if (field == departments_.from || field == departments_.to) {
    if (!departmentAccepted(field == departments_.from ? JCL.JOURNALFROM : JCL.JOURNALTO)) return false;
    if (JCL.JOURNALTO.value().isZero()) JCL.JOURNALTO = JCL.JOURNALFROM.value();
  } else if (field->use() == "?JCL:DATEFROM") {
    if (JCL.DATETO == 0) JCL.DATETO = JCL.DATEFROM;
  } else if (field->use() == "?JCL:DATETO") {
    if (JCL.SELECTEDDATES == 1 && JCL.DATETO != 0) JCL.EFFECTIVEDATE = JCL.DATETO;
  }
  return true;
}

// A look-up or calendar button beside a range: the chosen value into its
// field, and a "From" accepted again.
bool BondingFormatForm::lookupPressed(const ui::Event& event) {
  const ui::Control* button = event.control;
  // The field is a decimal and the date dialog works with whole day numbers, hence the
  // conversions. A cancelled dialog leaves the field unchanged.
  const auto pickDay = [](vlt::data::DECIMAL<15, 2>& day) {
    if (const std::optional<std::int32_t> chosen = ui::selectDate(static_cast<std::int32_t>(day.value().toInt64())))
      day = vlt::Decimal(*chosen);
  };
  if (button == jobRange_.fromLookup) {
    // Posts the event as if the user had typed the job, so fieldAccepted() checks it and fills an
    // empty "To" when run() receives it.
    if (lookUpJob(JCL.JobFrom)) form_.post(ui::EventKind::Accepted, jobRange_.from);
  } else if (button == jobRange_.toLookup) {
    (void)lookUpJob(JCL.JobTo);
  } else if (button == jobDates_.fromLookup) {
    pickDay(JCL.AMOUNTFROM);
    if (JCL.AMOUNTTO.value().isZero()) JCL.AMOUNTTO = JCL.AMOUNTFROM.value();
  } else if (button == jobDates_.toLookup) {
    pickDay(JCL.AMOUNTTO);
  } else if (button == periods_.fromLookup || button == periods_.toLookup) {
    const bool from = button == periods_.fromLookup;
    // The second test runs only after a value was chosen, so a cancelled list does not fill "To".
    if (lookUpPeriod(from ? JCL.FPFROM : JCL.FPTO) && JCL.FPTO.value().isZero()) JCL.FPTO = JCL.FPFROM.value();
  } else if (button == departments_.fromLookup || button == departments_.toLookup) {
    const bool from = button == departments_.fromLookup;
    if (lookUpDepartment(from ? JCL.JOURNALFROM : JCL.JOURNALTO) && JCL.JOURNALTO.value().isZero())
      JCL.JOURNALTO = JCL.JOURNALFROM.value();
  } else {
    // Tells run() that the event came from no look-up button and may be a field to check.
    return false;
  }
  return true;
}

// Each step takes the events it knows and continues, so the order decides who sees an event first.
// Help, Save and Print and OK stand before the test for editing because they also work in a view
// or a locked format; whatever changes the record stands after it.
void BondingFormatForm::run() {
  const bool editing = form_.request() != ui::ViewRecord;
  while (auto event = form_.accept()) {
    if (takeDefinitionWindowEvent(form_, *event, [this] { opened(); })) continue;
    // A view's fields are read-only: its calendars store nothing, its look-up
    // buttons are passed over below.
    if (calendars_.take(*event)) {
      if (editing && event->is(ui::EventKind::Accepted)) datesChosen(event->control);
      continue;
    }
    if (pressLookup(*event)) continue;
    if (event->is(ui::EventKind::Selected)) {
      if (editing) entering(*event);
      continue;
    }
    if (event->accepted(*help_)) {
      // Without a current tab the empty text selects the general topic. The topic is set first,
      // then F1 is pressed to open it.
      const ui::Tab* shown = sheet_->currentTab();
      form_.help(bondingHelpTopic(shown ? shown->text() : ""));
      form_.pressKey(ui::keys::F1);
      continue;
    }
    if (event->accepted(*savePrint_)) {
      saveAndPrintPressed();
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    // During the form's pass over all its fields OK is not run here; it falls through the branches
    // below without effect. The result is ignored because okPressed() refuses or closes the form
    // itself.
    if (event->control == ok_ && !form_.acceptingAll()) {
      (void)okPressed();
      continue;
    }
    if (!editing || access_.lockedByOther) continue;
    const ui::Control* control = event->control;
    if (control == jobs_.choice || control == selectDates_ || control == selectPeriods_ ||
        control == selectDepartments_ || control == exportToFile_) {
      showChoices();
    } else if (control == closedJobs_) {
      closedJobsChanged();
    } else if (control == jobDateDrop_) {
      // Stored at once because showChoices() reads the record, not the drop, to enable the date
      // range.
      bondingJobDateKind(JCL) = static_cast<std::uint8_t>(jobDateValue(jobDateKind_));
      showChoices();
    } else if (chooseManagerOf(control, manager_, superintendent_, managers_, JCL)) {
      // stored in the definition
    } else if (control == barColor_) {
      chooseBarColor();
    } else if (control == exportBrowse_) {
      chooseExportFile();
    } else if (control == jobs_.list) {
      // The rows edited here belong to LimitID under the name "JobID", the same rows
      // bondingJobList() collects for the report.
      UPDATELIMLIST(JCL.LimitID, "JobID");
    } else if (control == jobUserDefined_) {
      BROWSELIMLISTUD(JCL.LimitID, "JCHeaderUD");
    } else if (control == loadDefaults_) {
      // The look-ups are tried first, so their buttons are not taken for fields. Fields are not
      // checked one by one while the form accepts all of them; otherwise a refused value brings
      // the cursor back.
      loadDefaults();
    } else if (!lookupPressed(*event) && !form_.acceptingAll() && !fieldAccepted(*event)) {
      form_.select(*event->control);
    }
  }
}

}  // namespace

// The list names the tables the form works with, among them JCLimits, which it edits, and Systems,
// which opened() reads.
void UpdateJCBondingLimits() {
  runLimitsForm<BondingFormatForm>("UpdateJCBondingLimits", {&GLDep, &GLFISCAL, &JCLimits, &LIMLIST, &MemLimit, &PREmp,
                                                             &Systems, &USERFILE, &JCHeader});
}

}  // namespace vltjc

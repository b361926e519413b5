// UpdateJobListLimits: the form of one saved job listing definition
// (listing_definition_windows.h).
#include <string>
#include <string_view>

#include "jobs/job_list.h"
#include "jobs/procedures.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/controls.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limits_form_base.h"
#include "reportdefs/listing_definition_windows.h"
#include "reportdefs/listing_definitions.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// The character's code as decimal text, the form in which the radios carry it: 'C' gives "67" and
// 'D' gives "68". printOrder is compared with the same letters elsewhere, so radios and
// comparisons must use the same two.
std::string jobListingLetter(char letter) { return std::to_string(static_cast<int>(letter)); }

// The name of the job with this ID; blank when there is none.
std::string jobNameOf(const vlt::Text<10>& jobId) {
  // A blank ID is answered before the buffer is touched; otherwise the lookup replaces whatever
  // job the JCHeader buffer held.
  if (vlt::clip(jobId.str()).empty()) return {};
  JCHeader.clear();
  JCH.JobID = jobId;
  return JCHeader.fetch(JCHeader.KEYJOBID) == 0 ? vlt::clip(JCH.JobName.str()) : std::string();
}

// The job of exactly this name into `jobId`; false when no job has it.
bool jobNamed(const std::string& name, vlt::Text<10>& jobId) {
  JCHeader.clear();
  JCH.JobName = name;
  // On failure `jobId` keeps its old value, so a mistyped name does not disturb the ID already in
  // the definition.
  if (JCHeader.fetch(JCHeader.KEYJOBNAME) != 0) return false;
  jobId = JCH.JobID;
  return true;
}

// The job list opened on the name; the chosen job's name and ID.
bool jobChosenByName(std::string& name, vlt::Text<10>& jobId) {
  JCHeader.clear();
  JCH.JobName = name;
  // Closing the list without a choice leaves both name and ID as they were. After a choice the
  // picked row is in the JCHeader buffer, from which both are copied together so that they name
  // the same job.
  if (!vlt::suite::pickedFrom(BrowseJCHeader)) return false;
  name = vlt::clip(JCH.JobName.str());
  jobId = JCH.JobID;
  return true;
}

// The form of one definition held in the JCLimits buffer. The constructor builds the controls on
// references that the job_listing accessors give into JCL, and keeps pointers to those it must
// recognise or change later. opening() prepares the values, optionAccepted() reacts to a control,
// and showOptions() works out from JCL alone what is hidden or disabled, so it can be run again
// after any change.
class JobListingForm : public LimitsFormBase {
 public:
  JobListingForm();

 private:
  void buildJobs(ui::Group& options);
  void buildCustomers(ui::Group& options);
  void buildPrinting(ui::Group& options);
  RangeRules jobNameRules();

  void setDefaults(JCLimitsRecord& definition) override;
  void opening() override;
  void showOptions() override;
  void okSteps() override { JCL.MODIFYDATE = vlt::today(); }
  bool optionAccepted(const ui::Control* control) override;
  void print() override { openProcedure("PrintJobListing"); }

  void setDetail(std::uint8_t value);

  SelectionFields jobs_;  // the range of job IDs
  // This pointer and those below are set by the build functions during construction. The form does
  // not delete the controls; it uses them to change their state or to tell which one was accepted.
  ui::Group* jobIds_ = nullptr;
  ui::Group* jobNames_ = nullptr;
  RangeFields* nameRange_ = nullptr;
  SelectionFields customers_;
  ui::OptionGroup* printOrder_ = nullptr;
  ui::OptionGroup* sortCodes_ = nullptr;
  ui::Check* budget_ = nullptr;
  ui::Button* selectAll_ = nullptr;
  ui::Button* deselectAll_ = nullptr;
  ui::Button* budgetOnly_ = nullptr;

  // The names of the range's jobs: the definition keeps their IDs.
  std::string nameFrom_;
  std::string nameTo_;
};

JobListingForm::JobListingForm()
    : LimitsFormBase(LimitsFormKind{
          .caption = "Job Listing Limits",
          .procedure = "UpdateJobListLimits",
          .noun = "a Job Listing",
          .help = [](std::string_view) {
            return std::string("html/JC_Job_Listing.htm#jc_insert_or_change_a_job_listing");
          }}) {
  ui::Group& options = lockedGroup(sheet().tab("Options").group("").setUse("?JobListingOptions"));
  buildJobs(options);
  buildCustomers(options);
  ui::Group& misc = options.group("Miscellaneous Job Limits");
  managerDrops(misc);
  misc.prompt("Category");
  categoryDrop(misc, "?JobCategory");
  misc.prompt("Billing Type");
  billingTypeDrop(misc, "?JobBillingType");
  buildPrinting(options);
  ui::Group& dates = options.group("Job Dates");
  jobDates(dates, dates, "?JobDateKind", "JobDate", true);
  // Needs jobs_.range and nameRange_, which buildJobs has set by now; moving this call above it
  // would follow null pointers.
  finishButtons({jobs_.range->from, jobs_.range->to, nameRange_->from, nameRange_->to, &titleEntry()});
}

// Fills jobs_ piece by piece, where the customers use selection(), because the ID range needs a
// group of its own that can be hidden while the name range is shown.
void JobListingForm::buildJobs(ui::Group& options) {
  ui::Group& jobs = options.group("").setUse("?JobSelection");
  jobs_.choice = &selectionChoice(jobs, job_listing::jobSelection(JCL), "?JCL:SELECTEDJOBS", {.name = "Jobs"});
  // Two groups in one place: the IDs by job ID order, the names by name order.
  jobNames_ = &jobs.group("Job Names").setUse("?JobNames");
  // Bound to the form's own strings, not to JCL. What is typed here reaches the definition through
  // the rules, which turn a name into a job ID.
  nameRange_ = &range(*jobNames_, nameFrom_, nameTo_, "@s50", "JobName", jobNameRules());
  jobIds_ = &jobs.group("Jobs").setUse("?JobIds");
  jobs_.range = &range(*jobIds_, jobSelectionRange());
  jobs_.list = &listEditor(jobs, jobSelectionList());
  userDefinedEditor(jobs, "User Defined", "?JobUserDefined", list_type::JobUserDefined);
}

// A name is the job's of that name; one no job has opens the job list. The
// definition keeps the chosen jobs' IDs.
RangeRules JobListingForm::jobNameRules() {
  RangeRules rules;
  // The rules capture `this` and are called while the user works in the form, so the form must
  // outlive the range they are given to.
  rules.check = [this](bool from) {
    std::string& name = from ? nameFrom_ : nameTo_;
    // A reference into the definition: a successful lookup writes the ID straight to JCL.JobFrom
    // or JCL.JobTo, with no later step to copy it.
    vlt::Text<10>& id = from ? JCL.JobFrom : JCL.JobTo;
    name = vlt::clip(name);
    if (name.empty() || jobNamed(name, id)) return true;
    // The result is false when the user leaves the list without choosing, so a name that belongs
    // to no job does not pass the check.
    return jobChosenByName(name, id);
  };
  rules.lookUp = [this](bool from) {
    return jobChosenByName(from ? nameFrom_ : nameTo_, from ? JCL.JobFrom : JCL.JobTo);
  };
  // Fills an empty upper end from the lower one, name and ID together, so that entering just the
  // first name selects one job. An upper name already entered is kept.
  rules.fillTo = [this] {
    if (!vlt::clip(nameTo_).empty()) return;
    nameTo_ = nameFrom_;
    JCL.JobTo = JCL.JobFrom;
  };
  return rules;
}

// The option group comes first because selection() takes it, to tie the range and list to that
// choice.
void JobListingForm::buildCustomers(ui::Group& options) {
  ui::Group& customers = options.group("Customers");
  ui::OptionGroup& choice =
      selectionChoice(customers, job_listing::customerSelection(JCL), "?JCL:SELECTEDREF", {.name = "Customers"});
  customers_ = selection(customers, choice, customerSelectionRange(), customerSelectionList());
  userDefinedEditor(customers, "User Defined", "?CustomerUserDefined", list_type::CustomerUserDefined);
}

// The setUse names follow the shared JCL columns, which this form gives meanings of its own:
// "?JCL:JCJOURNAL" is the box for jobs tagged for closing, and "?JCL:ORIENTATION" is the print
// order while the page orientation sits in "?JCL:JOBLIST". Go by the job_listing accessor, not the
// column name, when changing a box.
void JobListingForm::buildPrinting(ui::Group& options) {
  ui::Group& printing = options.group("Printing Options");
  printing.check("New Page for Each New Job", job_listing::newPageForEachNewJob(JCL)).setUse("?JCL:PAGINATEJOBS");
  printing.check("Skip Printing of Inactive Jobs", job_listing::skipPrintingOfInactiveJobs(JCL)).setUse("?JCL:SKIP");
  printing.check("Print Only Jobs Tagged for Closing", job_listing::printOnlyJobsTaggedForClosing(JCL))
      .setUse("?JCL:JCJOURNAL");
  printing.check("Skip Printing of Closed Jobs", job_listing::skipPrintingOfClosedJobs(JCL))
      .setUse("?JCL:UNFINISHED");
  printOrder_ = &printing.option("Print Order", job_listing::printOrder(JCL)).setUse("?JCL:ORIENTATION");
  printOrder_->radio("By Job ID", jobListingLetter('C')).setUse("?ByJobID");
  printOrder_->radio("By Job Name", jobListingLetter('D')).setUse("?ByJobName");
  sortCodes_ = &printing.option("Sort Cost Codes", job_listing::sortCostCodes(JCL)).setUse("?JCL:SELECTEDAMOUNTS");
  sortCodes_->radio("By Code", "1");
  sortCodes_->radio("By Description", "0");
  ui::OptionGroup& orientation = printing.option("Orientation", job_listing::orientation(JCL)).setUse("?JCL:JOBLIST");
  orientation.radio("Portrait", "P");
  orientation.radio("Landscape", "L");

  ui::Group& detail = options.group("Include");
  detail.check("Address && Phone Number", job_listing::addressAndPhoneNumber(JCL)).setUse("?JCL:TYPEL");
  // Kept in a member because ticking it decides whether the cost code order can be chosen;
  // optionAccepted() looks for it.
  budget_ = &detail.check("Budget", job_listing::budget(JCL)).setUse("?JCL:SUPPRESSJOBNAME");
  detail.check("Job Site Information", job_listing::jobSiteInformation(JCL)).setUse("?JCL:TYPEM");
  detail.check("Customer Information", job_listing::customerInformation(JCL)).setUse("?JCL:CRJOURNAL");
  detail.check("Certification Information", job_listing::certificationInformation(JCL)).setUse("?JCL:TYPEG");
  detail.check("Architect Information", job_listing::architectInformation(JCL)).setUse("?JCL:TYPES");
  detail.check("Financing Information", job_listing::financingInformation(JCL)).setUse("?JCL:TYPEE");
  detail.check("Notes", job_listing::notes(JCL)).setUse("?JCL:TYPEB");
  detail.check("User Defined", job_listing::userDefined(JCL)).setUse("?JCL:TYPEINCOME");
  detail.check("Billing Phases", job_listing::billingPhases(JCL)).setUse("?JCL:SJOURNAL");
  detail.check("Warn of unassigned cost codes", job_listing::warnOfUnassignedCostCodes(JCL)).setUse("?JCL:PRJOURNAL");
  detail.check("Billing Information", job_listing::billingInformation(JCL)).setUse("?JCL:ECJOURNAL");
  selectAll_ = &detail.button("&Select All").setUse("?SelectAll");
  selectAll_->setTip("Click here to print all associated detail.");
  deselectAll_ = &detail.button("&Deselect All").setUse("?DeselectAll");
  deselectAll_->setTip("Click here for a small listing of Job IDs and there names.");
  budgetOnly_ = &detail.button("&Budget Only").setUse("?BudgetOnly");
  budgetOnly_->setTip("Click here to see a listing of Jobs and their associated Cost Codes.");
}

void JobListingForm::setDefaults(JCLimitsRecord& definition) {
  job_listing::setDefaults(definition, user());
  // The names are not part of the record, so its defaults cannot reset them; without this, names
  // from earlier use would stay in the fields.
  nameFrom_.clear();
  nameTo_.clear();
}

// A definition in name order shows the names of its jobs.
void JobListingForm::opening() {
  if (job_listing::printOrder(JCL) == 'D') {
    nameFrom_ = jobNameOf(JCL.JobFrom);
    nameTo_ = jobNameOf(JCL.JobTo);
  } else {
    // Any value but 'D' becomes 'C', as the option has radios for these two alone; a definition
    // without a stored order thus opens by job ID. The names need no loading here, since
    // optionAccepted() fetches them when the user switches to name order.
    job_listing::printOrder(JCL) = 'C';
  }
}

void JobListingForm::showOptions() {
  // A blank orientation matches neither radio, so it is set to portrait before the options are
  // shown.
  if (vlt::clip(job_listing::orientation(JCL).str()).empty()) job_listing::orientation(JCL) = "P";
  const bool byName = job_listing::printOrder(JCL) == 'D';
  // The two groups share one place, so exactly one of them is hidden at a time.
  jobIds_->hide(byName);
  jobNames_->hide(!byName);
  const std::uint8_t jobs = job_listing::jobSelection(JCL);
  showSelection(jobs_, jobs, Unchosen::Disabled);
  // The name range is not part of jobs_, so showSelection() does not reach it and it has to follow
  // the job choice separately.
  disableRange(*nameRange_, jobs != kSelectRange);
  showSelection(customers_, job_listing::customerSelection(JCL), Unchosen::Disabled);
  // Without the budget the order of cost codes has no use, so the choice is locked but its value
  // stays.
  sortCodes_->disable(job_listing::budget(JCL) == 0);
}

// The ten parts of a job the listing may print, "Budget" among them.
void JobListingForm::setDetail(std::uint8_t value) {
  // Goes over the addresses of the fields so that one loop can write them all in JCL: 1 includes a
  // part and 0 leaves it out. A part added to the listing has to be added here for both buttons to
  // reach it.
  for (std::uint8_t* part :
       {&job_listing::addressAndPhoneNumber(JCL), &job_listing::jobSiteInformation(JCL),
        &job_listing::architectInformation(JCL), &job_listing::financingInformation(JCL),
        &job_listing::certificationInformation(JCL), &job_listing::notes(JCL), &job_listing::userDefined(JCL),
        &job_listing::budget(JCL), &job_listing::customerInformation(JCL), &job_listing::billingPhases(JCL)})
    *part = value;
}

// Returns true when the control belongs to this form's options, after refreshing what is shown,
// and false otherwise, leaving the control to the caller.
bool JobListingForm::optionAccepted(const ui::Control* control) {
  if (control == selectAll_) {
    setDetail(1);
  } else if (control == deselectAll_) {
    setDetail(0);
  } else if (control == budgetOnly_) {
    for (std::uint8_t* part :
         {&job_listing::addressAndPhoneNumber(JCL), &job_listing::jobSiteInformation(JCL),
          &job_listing::architectInformation(JCL), &job_listing::financingInformation(JCL),
          &job_listing::certificationInformation(JCL), &job_listing::notes(JCL), &job_listing::userDefined(JCL)})
      *part = 0;
    job_listing::budget(JCL) = 1;
  } else if (control == printOrder_ && job_listing::printOrder(JCL) == 'D') {
    // The IDs may have changed while the name fields were hidden, so the names are read anew from
    // them on each switch to name order.
    nameFrom_ = jobNameOf(JCL.JobFrom);
    nameTo_ = jobNameOf(JCL.JobTo);
  } else if (control != jobs_.choice && control != customers_.choice && control != printOrder_ && control != budget_) {
    return false;
  }
  showOptions();
  return true;
}

}  // namespace

// JCHeader has to be among the tables listed, since jobNameOf and jobNamed fetch from it without
// opening it themselves.
void UpdateJobListLimits() {
  runLimitsForm<JobListingForm>("UpdateJobListLimits",
                                {&JCLimits, &USERFILE, &Systems, &ARCust, &LIMLIST, &PREmp, &JCHeader});
}

}  // namespace vltjc

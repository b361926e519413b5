/*
 * Runs the job list window: it restores the user's settings, works out whether the user manages
 * jobs, builds the browse and then handles events until the window closes. The browse takes its
 * filter from passesFilter() and its order from sortForCase(), which work from the flags and the
 * employee code, with the row itself in the JCH buffer. Changes pass deny() before a form or a
 * deletion starts, and closedJobButtons() then fits the buttons to the highlighted job. The tables
 * must be open before a JobList is made, because its constructor already reads them.
 */
#include "jobs/job_list.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "frame/frame.h"
#include "jobs/job_deletion.h"
#include "jobs/job_form.h"
#include "jobs/job_managers.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/ini.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/send_to.h"
#include "platform/suite/training.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

constexpr const char* kJobListDenied = "Your user access level is insufficient to make changes to Jobs.";
constexpr const char* kJobListHelp = "html/JC_Job_Setup.htm";
constexpr ui::Rgb kClosedText{255, 0, 0};
constexpr ui::Rgb kClosedSelected{255, 200, 200};
constexpr ui::Rgb kInactiveText{0, 128, 0};
constexpr ui::Rgb kInactiveSelected{0, 255, 0};

// Which manager the user is, which decides the list's sort order and test.
enum class ManagerCase { ProjectManager = 1, Superintendent = 2, Both = 3, None = 4 };

// With no settings folder the path is empty, and both users of it test for that: the flags then
// keep their defaults and nothing is written at closing.
std::filesystem::path jobListIni() {
  const std::filesystem::path folder = suite::INIPATH();
  return folder.empty() ? std::filesystem::path() : folder / "Veltrane.ini";
}

// A position past the end counts as 0, as does any character but '1'. The entry "10" therefore
// shows active jobs and hides both inactive and closed ones.
std::uint8_t jobListFlag(const std::string& entry, std::size_t at) {
  return static_cast<std::uint8_t>(at < entry.size() && entry[at] == '1' ? 1 : 0);
}

class JobList {
 public:
  explicit JobList(int request);
  // GLOBALRESPONSE when the window has closed.
  int run();

 private:
  void readSettings();
  void readUser();
  void build();
  bool passesFilter() const;
  int sortForCase() const;
  void formatRow(ui::Row& row) const;
  bool deny();
  void removeStrayJobs();
  void deleteHighlighted();
  void search();
  void sendTo();
  void closedJobButtons();
  void closeDown();

  int request_;
  ui::Window window_{"Job Setup"};
  std::uint8_t showActive_ = 1;
  std::uint8_t showInactive_ = 1;
  std::uint8_t showClosed_ = 1;
  std::uint8_t filterByManager_ = 1;
  // Empty unless the signed-on user's employee manages jobs; an empty code switches the manager
  // test off in passesFilter() and sortForCase() and keeps the manager box hidden.
  vlt::Text<10> empCode_;
  vlt::Text<20> locatorText_;
  ManagerCase managerCase_ = ManagerCase::None;
  bool readOnly_ = false;
  std::string managerCaption_ = "Project Manager";

  ui::Entry* locator_ = nullptr;
  ui::Button* searchButton_ = nullptr;
  ui::Button* select_ = nullptr;
  ui::Button* insert_ = nullptr;
  ui::Button* change_ = nullptr;
  ui::Button* delete_ = nullptr;
  ui::Check* active_ = nullptr;
  ui::Button* deleteTagged_ = nullptr;
  ui::Button* sendTo_ = nullptr;
  ui::Button* training_ = nullptr;
  ui::Button* close_ = nullptr;
  ui::Check* inactive_ = nullptr;
  ui::Check* closed_ = nullptr;
  ui::Button* markInactive_ = nullptr;
  ui::Check* managerBox_ = nullptr;
  // Declared last so that it is destroyed first, while the window and the controls it was built on
  // still exist.
  std::unique_ptr<ui::BrowseList> browse_;
};

JobList::JobList(int request) : request_(request) {
  window_.setProcedure("BrowseJCHeader");
  window_.setIcon("Jc.ico");
  // The order matters: build() puts the flags behind the check boxes and needs empCode_ and the
  // PRE buffer from readUser() to decide whether the manager box appears and whose name it
  // carries.
  readSettings();
  readUser();
  build();
}

void JobList::readSettings() {
  const std::filesystem::path ini = jobListIni();
  const std::string entry = ini.empty() ? std::string() : clip(vlt::readIni(ini, "Korrind Veltrane", "Jobs", ""));
  // A missing entry is not the same as "000": it leaves all three flags at their default of 1, so
  // a first-time user sees jobs of every status.
  if (entry.empty()) return;
  showActive_ = jobListFlag(entry, 0);
  showInactive_ = jobListFlag(entry, 1);
  showClosed_ = jobListFlag(entry, 2);
}

// The user's rights and, when the user's employee manages jobs, the
// manager test; the PREmp buffer keeps that employee while the list is open.
void JobList::readUser() {
  if (!readSignedOnUser()) {
    ui::Message(vlt::errorText() + " Getting User Record", "", ui::Icon::Exclamation);
    readOnly_ = true;  // no record, no rights
    return;
  }
  // Rights are settled before the employee is looked up, so the early returns below only leave out
  // the manager test and do not alter what the user may change.
  readOnly_ = USR.JobCostAccess == 0;
  if (USR.EmployeeID == 0) return;
  PREmp.clear();
  PRE.EMPLOYEEID = static_cast<std::uint16_t>(USR.EmployeeID);
  if (PREmp.fetch(PREmpFile::KEYEMPLOYEEID) != 0) return;
  if (PRE.PROJECTMANAGER == 0 && PRE.SUPERINTENDENT == 0) return;
  // The stars mark both ends of the number, so a plain substring search is exact: employee 57
  // becomes "*57*", which is not found in "*157*" or "*570*". Without them 57 would match both.
  empCode_ = "*" + std::to_string(PRE.EMPLOYEEID) + "*";
  managerCase_ = PRE.PROJECTMANAGER && PRE.SUPERINTENDENT ? ManagerCase::Both
                 : PRE.PROJECTMANAGER                   ? ManagerCase::ProjectManager
                                                        : ManagerCase::Superintendent;
}

bool JobList::passesFilter() const {
  const bool closed = JCH.Closed == 1;
  // Closed outranks Active: a closed job depends on showClosed_ alone, whatever its Active flag.
  // With Active 0 and Closed 1 it stays hidden while only the inactive box is ticked.
  const bool status = (showActive_ == 1 && JCH.Active == 1 && JCH.Closed == 0) ||
                      (showInactive_ == 1 && JCH.Active == 0 && JCH.Closed == 0) || (showClosed_ == 1 && closed);
  if (!status) return false;
  const std::string code = clip(empCode_.str());
  // Without a manager code, or with the manager box off, the status test alone decides.
  if (filterByManager_ != 1 || code.empty()) return true;
  const bool inPM = JCH.PMList.str().find(code) != std::string::npos;
  const bool inSuper = JCH.SuperList.str().find(code) != std::string::npos;
  switch (managerCase_) {
    case ManagerCase::ProjectManager: return inPM;
    case ManagerCase::Superintendent: return inSuper;
    // Someone holding both roles sees a job when listed in either one, so a job they only
    // superintend is not lost.
    case ManagerCase::Both: return inPM || inSuper;
    case ManagerCase::None: return true;
  }
  return true;
}

// Returns the number of one of the four sort orders added in build(), 1 to 3 for the manager cases
// and 4 for no manager test. The numbers are the ManagerCase values, so the enum and the loop that
// adds the orders must be changed together.
int JobList::sortForCase() const {
  return filterByManager_ == 1 && !clip(empCode_.str()).empty() ? static_cast<int>(managerCase_)
                                                                 : static_cast<int>(ManagerCase::None);
}

void JobList::formatRow(ui::Row& row) const {
  ui::Colors colors;
  // Closed is tested first, as in the filter, so a job that is both closed and inactive gets the
  // closed colours. An active open job keeps the default ones.
  if (JCH.Closed == 1) {
    colors.text = kClosedText;
    colors.selectedText = kClosedSelected;
  } else if (JCH.Active == 0) {
    colors.text = kInactiveText;
    colors.selectedText = kInactiveSelected;
  }
  for (ui::Cell& cell : row.cells) cell.colors = colors;
  // Cells count from 0 in the order of the columns in build(), which makes 8 the "Cert." column.
  // Adding or moving a column before it means changing this index.
  row.cells[8].icon = JCH.CertifiedJob == 1 ? "~checkon.ico" : "~checkoff.ico";
}

void JobList::build() {
  locator_ = &window_.entry(locatorText_, "@s20").setUse("?JobLocator");
  browse_ = std::make_unique<ui::BrowseList>(window_, JCHeader);
  ui::BrowseList& browse = *browse_;
  browse.list().setUse("?List");
  browse.outerJoin(ARCust, ARCustFile::KEYCUSTOMERID, &JCHeaderRecord::CustomerID);
  // The first Systems record may supply another heading for the manager column. If it cannot be
  // read or its title is blank, "Project Manager" stays.
  if (Systems.setFileOrder() == 0 && Systems.next() == 0 && !clip(SYS.ProjectManagerTitle.str()).empty())
    managerCaption_ = clip(SYS.ProjectManagerTitle.str());
  browse.column(ui::Column::icon("", 10))
      .column({"Job ID", 52, "@s10"}, &JCHeaderRecord::JobID)
      .column({"Job Name", 117, "@s50"}, &JCHeaderRecord::JobName)
      .column({"Address", 64, "@s50"}, &JCHeaderRecord::Address)
      .column({"City", 37, "@s30"}, &JCHeaderRecord::City)
      .column({"Cust. ID", 26, "@n_8B", 'R'}, &JCHeaderRecord::CustomerID)
      .column({"and Name", 72, "@s50"}, &ARCustRecord::CustomerName, vlt::data::sort::NoCase)
      .column({managerCaption_, 64, "@s30"}, &JCHeaderRecord::ProjectManager)
      .column(ui::Column::icon("Cert.", 18))
      .column({"Contract Price", 56, "@n-15.2", 'R'}, &JCHeaderRecord::CurrentContract);
  // The four orders share key, filter and locator; they differ only in number, so that
  // sortForCase() has an order to name for each manager case.
  for (int order = 0; order < 4; ++order)
    browse.addSortOrder(JCHeaderFile::KEYJOBID)
        .filter([this] { return passesFilter(); })
        .locator(&JCHeaderRecord::JobID, ui::Locator::Incremental, locator_);
  browse.resetSort = [this] { return sortForCase(); };
  browse.setQueueRecord = [this](ui::Row& row) { formatRow(row); };
  browse.stripe(ui::colors::ButtonFace);

  searchButton_ = &window_.button("...").setUse("?Search");
  select_ = &window_.button("&Select").setUse("?Select");
  insert_ = &window_.button("&Insert").setUse("?Insert");
  change_ = &window_.button("&Change").setUse("?Change");
  delete_ = &window_.button("&Delete").setUse("?Delete");
  active_ = &window_.check("Show Active Jobs", showActive_).setUse("?ShowActive");
  auto& tag = window_.button("&Tag/Untag").setUse("?Tag");
  auto& untagAll = window_.button("&Untag All").setUse("?UntagAll");
  deleteTagged_ = &window_.button("Delete Tagged").setUse("?DeleteTagged");
  sendTo_ = &window_.button("").setUse("?SendTo");
  sendTo_->setTip("Send List Contents To...");
  training_ = &window_.button("").setUse("?Training");
  training_->setTip("Play training video");
  close_ = &window_.button("Close").setUse("?Close");
  window_.button("Help").setUse("?Help");
  inactive_ = &window_.check("Show Inactive Jobs", showInactive_).setUse("?ShowInactive");
  closed_ = &window_.check("Show Closed Jobs", showClosed_).setUse("?ShowClosed");
  markInactive_ = &window_.button("Mark Tagged Inactive").setUse("?MarkInactive");
  managerBox_ = &window_.check("", filterByManager_).setUse("?LOC:FilterByManager");
  managerBox_->hide();
  // PRE still holds the employee fetched by readUser(), so the full name belongs to the code in
  // empCode_. The box can be changed only when the twelfth option character, index 11, is '1'; a
  // shorter option text leaves it disabled and the manager test on.
  if (!clip(empCode_.str()).empty()) {
    managerBox_->setText("Show jobs managed by " + clip(PRE.FULLNAME.str()) + " only");
    managerBox_->disable(USR.Options.str().size() < 12 || USR.Options.str()[11] != '1');
    managerBox_->unhide();
  }

  browse.setRequest(request_);
  if (request_ == ui::SelectRecord) browse.selectButton(*select_);
  select_->hide(request_ != ui::SelectRecord);
  browse.insertButton(*insert_).changeButton(*change_);
  delete_->hide(request_ == ui::ViewRecord);
  browse.updateProcedure(UpdateJCHeader, false);
  // Tags are kept by RecordID, so a tag stays with its job however the rows are filtered or
  // ordered.
  browse.tagging(
      suite::TAGQUE(), [] { return static_cast<std::int64_t>(JCH.RecordID); }, 1, &tag, &untagAll);
  browse.popupItem("SendTo", [this] { sendTo(); });
  window_.help(kJobListHelp);
  window_.alert(ui::keys::F2).alert(ui::keys::Insert);
}

// Returns true when the change is refused, after telling the user, so callers simply stop. It must
// be asked before anything is written or a form is opened.
bool JobList::deny() {
  if (!readOnly_) return false;
  ui::beep();
  ui::Message(kJobListDenied, "Access Denied", ui::Icon::Warning);
  return true;
}

// A job row left without an identity (an insert that never finished) would
// take the new job's place in the list.
void JobList::removeStrayJobs() {
  // Pass 0 looks for a job with a cleared record ID, pass 1 for one with a cleared job ID. The
  // work is done in the alias buffer, which leaves the highlighted job in JCH alone; finding
  // nothing is the normal case and raises no message.
  for (int pass = 0; pass < 2; ++pass) {
    JCHEADERALIAS.clear();
    const int found = pass == 0 ? JCHEADERALIAS.fetch(JCHeaderFile::KEYRECORDID)
                                : JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID);
    if (found == 0 && JCHEADERALIAS.remove() != 0)
      ui::Message(vlt::errorText() + " Deleting JCHeader", "", ui::Icon::Exclamation);
  }
}

void JobList::deleteHighlighted() {
  if (request_ == ui::ViewRecord || deny()) return;
  if (browse_->list().count() == 0 || browse_->selection() == 0) return;
  // A copy is taken because JCH is a shared buffer: the test, the question and the deletion then
  // all concern the same job, even if the buffer is moved in between.
  const JCHeaderRecord job = JCH;
  if (!jobMayBeDeleted(job)) return;
  if (ui::Message("Are you sure you want to delete the highlighted job?", "Confirm Delete", ui::Icon::Question,
                  "&Yes|&No", 1) != 1)
    return;
  const JobDeletionResult result = deleteJob(job.JobID.str());
  // Only a failure that carries an error code is reported here. The list is rebuilt whatever the
  // outcome, so it shows what is really in the table.
  if (result.outcome == JobDeletion::Failed && result.errorCode != 0)
    ui::Message(std::string(vlt::errorTextFor(result.errorCode)) + " Deleting JCHeader", "", ui::Icon::Exclamation);
  browse_->reset();
}

void JobList::search() {
  JobsModule& module = jobsModule();
  // The old result is blanked first, so that leaving the search without a choice is seen as empty
  // and not as the previous job. The status flags go along to the search as the list currently has
  // them.
  module.SearchResult = "";
  module.SearchMode = "Job";
  module.SearchActive = showActive_;
  module.SearchInactive = showInactive_;
  module.SearchClosed = showClosed_;
  openProcedure("SearchJob");
  const std::string found = clip(module.SearchResult.str());
  if (found.empty()) return;
  JCHeader.clear();
  JCH.JobID = found;
  if (JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0) browse_->resetFromBuffer();
}

void JobList::sendTo() {
  if (browse_->list().count() == 0) return;
  (void)suite::SendTo_Window(*browse_, "Jobs");  // a failure was explained to the user
}

// A closed job is only looked at: it is neither changed, deleted nor picked.
void JobList::closedJobButtons() {
  // Run after events that may change the highlighted row or the number of rows, since the buttons
  // depend on both.
  sendTo_->disable(browse_->list().count() == 0);
  // Scrolled off the page, the highlighted job still stands in the buffers.
  if (browse_->list().count() == 0 || JCH.Closed != 1) {
    delete_->disable(browse_->list().count() == 0);
    return;
  }
  change_->disable();
  delete_->disable();
  select_->disable();
}

void JobList::closeDown() {
  if (const std::filesystem::path ini = jobListIni(); !ini.empty()) {
    // Three digits in the order readSettings() expects: active, inactive, closed. Showing active
    // and closed jobs only is written as "101".
    const std::string flags = std::to_string(showActive_) + std::to_string(showInactive_) + std::to_string(showClosed_);
    const vlt::Result<void> written = vlt::writeIni(ini, "Korrind Veltrane", "Jobs", flags);
    if (!written.ok()) ui::Message(written.error().message, "", ui::Icon::Exclamation);
  }
  suite::TAGQUE().clear();
}

int JobList::run() {
  // Tags left in this shared queue by an earlier list would otherwise be taken for job record IDs
  // by the tagged actions.
  suite::TAGQUE().clear();
  while (auto event = window_.accept()) {
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::F2) {
      search();
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::Insert) {
      // The key is turned into a press of the Insert button, so it meets the same access check and
      // preparation as a click, and does nothing while the button is hidden or disabled.
      if (insert_->visible() && insert_->enabled()) window_.post(ui::Event(ui::EventKind::Accepted, insert_));
      continue;
    }
    // This stands before browse_->take() because that call acts on the Insert and Change buttons.
    // The refusal must come first, and AddingJob must be set and stray rows removed before the
    // form opens.
    if (event->accepted(*insert_) || event->accepted(*change_)) {
      if (deny()) continue;
      jobsModule().AddingJob = event->accepted(*insert_) ? 1 : 0;
      if (event->accepted(*insert_)) removeStrayJobs();
    }
    if (browse_->take(*event)) {
      if (event->control == &browse_->list() || event->accepted(*insert_) || event->accepted(*change_))
        closedJobButtons();
      continue;
    }
    if (event->is(ui::EventKind::OpenWindow) || event->is(ui::EventKind::NewSelection, browse_->list())) {
      closedJobButtons();
      continue;
    }
    if (event->accepted(*active_) || event->accepted(*inactive_) || event->accepted(*closed_) ||
        event->accepted(*managerBox_)) {
      // The box has already changed the flag the filter reads, so rebuilding the list is all that
      // is needed.
      browse_->reset();
      closedJobButtons();
    } else if (event->accepted(*delete_)) {
      deleteHighlighted();
      closedJobButtons();
    } else if (event->accepted(*deleteTagged_)) {
      if (deny()) continue;
      deleteTaggedJobs();
      browse_->reset();
      closedJobButtons();
    } else if (event->accepted(*markInactive_)) {
      if (deny()) continue;
      markTaggedInactive();
      browse_->reset();
      closedJobButtons();
    } else if (event->accepted(*searchButton_)) {
      search();
    } else if (event->accepted(*sendTo_)) {
      sendTo();
    } else if (event->accepted(*training_)) {
      (void)suite::PLAYTRAINING("JCJobEnt");
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
  closeDown();
  // Only a caller that asked for a pick can get a cancelled answer; closing the list in the other
  // modes counts as completed.
  if (request_ != ui::SelectRecord) return ui::RequestCompleted;
  return browse_->selected() ? ui::RequestCompleted : ui::RequestCancelled;
}

bool openJobListTables() {
  // Stops at the first table that fails, naming it in the message; the caller then opens no
  // window.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCHeader, &JCHEADERALIAS, &ARCust, &USERFILE, &PREmp, &Systems})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "BrowseJCHeader", ui::Icon::Exclamation);
      return false;
    }
  return true;
}

}  // namespace

void BrowseJCHeader() {
  const ProcedureName name("BrowseJCHeader");
  // The request is taken before the tables are opened, so a failed opening does not leave it
  // waiting for the next procedure.
  const int request = ui::takeRequest();
  if (!openJobListTables()) {
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  fillManagerQueues();
  JobList list(request);
  const int response = list.run();
  ui::GLOBALRESPONSE() = response;
}

}  // namespace vltjc

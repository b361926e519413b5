// The form of one of a job's managers.
#include <cstdint>
#include <string>

#include "frame/frame.h"
#include "jobs/jobs_module.h"
#include "jobs/manager_windows.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/form.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "reportdefs/company_captions.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// These fixed texts are what JCM.Type stores and is compared with. The titles shown to the user
// come from roleTitles() and may differ, so the two must not be mixed.
constexpr const char* kProjectManager = "Project Manager";
constexpr const char* kSuperintendent = "Superintendent";

// The position of the queue's row for `employee`; the blank first row when
// the employee is not there (no longer flagged).
template <class R>
std::size_t rowOf(const vlt::Queue<R>& queue, std::uint32_t R::*id, std::uint32_t employee) {
  // Positions count from 1. With the IDs 0, 12 and 31 in the queue, employee 31 gives 3 and
  // employee 40 gives 1, the blank row, which complete() refuses until a name is chosen.
  for (std::size_t position = 1; position <= queue.records(); ++position)
    if (queue.get(position)->*id == employee) return position;
  return 1;
}

// Edits one JCManager row through two employee lists of which one is visible at a time. setUp()
// fills the controls from the row, roleChosen() follows a change of role, complete() writes the
// choice back on OK, and run() reports a saved main manager through the module.
class JobManagerForm {
 public:
  explicit JobManagerForm(const vlt::Text<10>& job);
  void run();

 private:
  void setUp();
  void showRole(bool projectManager);
  void roleChosen();
  void complete();

  JobsModule& module_ = jobsModule();
  RoleTitles titles_ = roleTitles();
  ui::FormWindow form_{"Form JCManager", JCManager};
  // Holds the title as displayed, not the stored role; it is translated to the fixed text whenever
  // JCM.Type is set.
  vlt::Text<20> type_;
  ui::QueueSource<ProjectManagerEntry> managerRows_{
      module_.ProjectManagerQ, [](const ProjectManagerEntry& e) { return ui::Row{{ui::Cell(e.QProjectManager.str())}}; }};
  ui::QueueSource<SuperintendentEntry> superRows_{
      module_.SuperintendentQ, [](const SuperintendentEntry& e) { return ui::Row{{ui::Cell(e.QSuperintendent.str())}}; }};
  ui::DropList* typeList_ = nullptr;
  ui::List* managers_ = nullptr;
  ui::List* supers_ = nullptr;
  ui::Check* mainManager_ = nullptr;
  ui::Check* mainSuper_ = nullptr;
  ui::Button* ok_ = nullptr;
};

JobManagerForm::JobManagerForm(const vlt::Text<10>& job) {
  form_.setProcedure("UpdateJCManager").setIcon(privateLabelIcon(""));
  form_.help("UpdateJCManager").spellCheck().calculator().useUserFont();
  form_.alert(ui::keys::MouseRight);
  // The job is captured as a copy, so priming does not depend on what the JCM buffer holds by
  // then. A new row starts as project manager, which agrees with the list setUp() shows for it.
  form_.primeFields = [job] {
    JCM.JobID = job;
    JCM.Type = kProjectManager;
  };
  form_.prompt("Manager Type");
  typeList_ = &form_.dropList(type_, {ui::Choice(titles_.projectManager), ui::Choice(titles_.superintendent)})
                   .setUse("?LOC:Type");
  form_.prompt("Employee");
  managers_ = &form_.list({ui::Column("", 160, "@s40")}, &managerRows_).setUse("?ProjectManagerList");
  supers_ = &form_.list({ui::Column("", 160, "@s40")}, &superRows_).setUse("?SuperintendentList");
  supers_->hide();
  ok_ = &form_.button("&OK").setUse("?OK").setTip("Accept data and close the window");
  form_.button("&Cancel").setUse("?Cancel").setTip("Cancel operation");
  mainManager_ = &form_.check("This is the main " + titles_.projectManager + " for this job", JCM.MainManager)
                      .setUse("?JCM:MainManager");
  mainManager_->hide();
  mainSuper_ = &form_.check("This is the main " + titles_.superintendent + " for this job", JCM.MainSuper)
                    .setUse("?JCM:MainSuper");
  mainSuper_->hide();
}

// Each role owns a list and a check box, and the four are switched together so that a box for the
// other role cannot be ticked.
void JobManagerForm::showRole(bool projectManager) {
  managers_->hide(!projectManager);
  mainManager_->hide(!projectManager);
  supers_->hide(projectManager);
  mainSuper_->hide(projectManager);
}

void JobManagerForm::setUp() {
  const int request = form_.request();
  form_.setTitle(request == ui::InsertRecord   ? "Record Will Be Added"
                 : request == ui::ChangeRecord ? "Record Will Be Changed"
                                               : "View Record");
  const bool projectManager = clip(JCM.Type.str()) == kProjectManager;
  type_ = projectManager ? titles_.projectManager : titles_.superintendent;
  // When a superintendent's row is changed, the other pair of controls is shown and the employee
  // is looked up in the superintendent queue, as the two queues number their rows separately.
  if (request == ui::ChangeRecord && !projectManager) {
    showRole(false);
    supers_->select(rowOf(module_.SuperintendentQ, &SuperintendentEntry::SQEmployeeID, JCM.EmployeeID));
    return;
  }
  showRole(true);
  managers_->select(request == ui::ChangeRecord
                        ? rowOf(module_.ProjectManagerQ, &ProjectManagerEntry::PMQEmployeeID, JCM.EmployeeID)
                        : 1);
  if (request == ui::ViewRecord)
    for (ui::Control* control : std::initializer_list<ui::Control*>{typeList_, managers_, supers_})
      control->disable();
}

void JobManagerForm::roleChosen() {
  const bool projectManager = clip(type_.str()) == clip(titles_.projectManager);
  // The row takes the new role at once, and the main mark of the role just left is cleared, so a
  // hidden box cannot keep a 1.
  JCM.Type = projectManager ? kProjectManager : kSuperintendent;
  (projectManager ? JCM.MainSuper : JCM.MainManager) = 0;
  showRole(projectManager);
}

// The role and employee chosen go into the row; no employee keeps the form open.
void JobManagerForm::complete() {
  // Both are cleared before the checks, so an ID left by an earlier form does not outlive an OK
  // that names no new main manager.
  module_.PendingMainManager = 0;
  module_.PendingMainSuper = 0;
  const std::string chosen = clip(type_.str());
  const bool projectManager = chosen == clip(titles_.projectManager);
  if (!projectManager && chosen != clip(titles_.superintendent)) return;
  // The selection is a position in the queue, not an employee number, so the queue must keep its
  // order while the form is open.
  const std::uint32_t employee =
      projectManager ? module_.ProjectManagerQ.get(managers_->selection())->PMQEmployeeID
                     : module_.SuperintendentQ.get(supers_->selection())->SQEmployeeID;
  // Zero is the ID of the blank leading row and means that no name was chosen.
  if (employee == 0) {
    ui::Message("Please select an employee name from the drop-|down list box.", "No Employee Selected",
                ui::Icon::Information);
    form_.refuse(projectManager ? managers_ : supers_);
    return;
  }
  JCM.EmployeeID = employee;
  JCM.Type = projectManager ? kProjectManager : kSuperintendent;
  (projectManager ? JCM.MainSuper : JCM.MainManager) = 0;
}

void JobManagerForm::run() {
  // An empty queue would leave nothing to highlight: the blank row leads.
  if (module_.ProjectManagerQ.empty()) module_.ProjectManagerQ.append({});
  // complete() reads the selected row without testing for an empty queue, so each queue needs at
  // least this one.
  if (module_.SuperintendentQ.empty()) module_.SuperintendentQ.append({});
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) setUp();
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);  // Copy, Cut and Paste in the field
      continue;
    }
    // While the form accepts all its controls in one pass, the role is not handled again;
    // complete() sets it from type_ on OK.
    if (event->accepted(*typeList_) && !form_.acceptingAll()) roleChosen();
    if (event->accepted(*ok_) && form_.request() != ui::ViewRecord) complete();
  }
  if (!form_.saved()) return;
  // Done only after a save, when the row and its RecordID stand. The ID goes to the module for the
  // role that is both stored and marked as main, so at most one of the two is set.
  if (JCM.MainManager == 1 && clip(JCM.Type.str()) == kProjectManager) module_.PendingMainManager = JCM.RecordID;
  if (JCM.MainSuper == 1 && clip(JCM.Type.str()) == kSuperintendent) module_.PendingMainSuper = JCM.RecordID;
}

}  // namespace

void UpdateJCManager() {
  // On failure the request is still taken and a cancelled answer given, so the next procedure does
  // not inherit a request meant for this form.
  if (JCManager.ensureOpen() != 0) {
    (void)ui::takeRequest();
    ui::Message(vlt::errorText() + " Opening JCManager", "UpdateJCManager", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // The new row's job: the caller's list put it in the row, or the job
  // form's buffer holds it.
  const vlt::Text<10> job = clip(JCM.JobID.str()).empty() ? JCH.JobID : JCM.JobID;
  JobManagerForm form(job);
  form.run();
}

}  // namespace vltjc

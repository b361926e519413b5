// The prerequisite pick list: the other activities of the job in JobField.
#include "platform/data/tables/jc_schedule.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "scheduling/schedule_queue.h"
#include "scheduling/schedule_windows.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

// Lets the user pick one activity of the job and reports the outcome through GLOBALRESPONSE. The
// list runs on the alias file, so browsing does not disturb the JCA record that the activity form
// is editing; the caller reads the choice from JCA1.
void LookupActivities() {
  const int request = ui::takeRequest();
  if (JCACTALIAS.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCAct", "LookupActivities", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  const std::string job = vlt::clip(vlt::suite::JobField().str());
  // Set by the caller beforehand, so that an activity is not offered as its own prerequisite.
  const std::uint32_t leftOut = scheduleSession().CurrentActivity;
  ui::Window window("Select an Activity");
  window.setProcedure("LookupActivities");
  ui::BrowseList browse(window, JCACTALIAS);
  browse.list().setUse("?List");
  browse.column({"Activity Description", 80, "@s50"}, &JCActRecord::Description);
  browse.addSortOrder(JCActFile::KEYACTIVITYID)
      .where(vlt::data::eq(&JCActRecord::JobID, job))
      .where(vlt::data::ne(&JCActRecord::ActivityID, leftOut))
      .locator(&JCActRecord::ActivityID, ui::Locator::Step);
  // Any request other than a selection is treated as viewing, and the Select button is then
  // hidden.
  browse.setRequest(request == ui::SelectRecord ? ui::SelectRecord : ui::ViewRecord);
  ui::Button& select = window.button("&Select").setUse("?Select");
  if (request == ui::SelectRecord)
    browse.selectButton(select);
  else
    select.hide();
  ui::Button& close = window.button("Close").setUse("?Close");
  window.select(browse.list());
  while (auto event = window.accept()) {
    // The browse sees each event first; only those it does not use reach the Close button.
    if (browse.take(*event)) continue;
    if (event->accepted(close)) window.close();
  }
  // Closing without a choice counts as cancelled, and addPrerequisite() then adds nothing.
  ui::GLOBALRESPONSE() = browse.selected() ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace vltjc

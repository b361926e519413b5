// BrowseJCHeaderAlias: the job picker "Select a Job" over the second job
// buffer, so that the caller's own job stays in JCHeader.
#include <initializer_list>

#include "frame/frame.h"
#include "jobs/job_list.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/send_to.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

void BrowseJCHeaderAlias() {
  const ProcedureName name("BrowseJCHeaderAlias");
  // Kept in a local because the browse mode, the Select button and the final response all depend
  // on it.
  const int request = ui::takeRequest();
  if (JCHEADERALIAS.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening " + JCHEADERALIAS.name(), "BrowseJCHeaderAlias", ui::Icon::Exclamation);
    // The response is set on this path too, so the caller does not act on one left by an earlier
    // window.
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  ui::Window window("Select a Job");
  window.setProcedure("BrowseJCHeaderAlias").setIcon("Jc.ico");
  vlt::Text<20> locatorText;
  ui::Entry& locator = window.entry(locatorText, "@s20").setUse("?JobLocator");
  ui::BrowseList browse(window, JCHEADERALIAS);
  browse.list().setUse("?List");
  browse.column({"Job ID", 60, "@s10"}, &JCHeaderRecord::JobID)
      .column({"Job Name", 80, "@s30"}, &JCHeaderRecord::JobName);
  // The list runs in job ID order and the entry field is tied to the same field, so typing moves
  // through the list by job ID.
  browse.addSortOrder(JCHeaderFile::KEYJOBID).locator(&JCHeaderRecord::JobID, ui::Locator::Incremental, &locator);
  browse.stripe(ui::colors::ButtonFace);
  ui::Button& select = window.button("&Select").setUse("?Select");
  ui::Button& sendTo = window.button("").setUse("?SendTo");
  sendTo.setIcon("sendto.ico").setTip("Send List Contents To...");
  ui::Button& close = window.button("Close").setUse("?Close");
  ui::Button& help = window.button("Help").setUse("?Help");
  // Any request other than SelectRecord becomes ViewRecord here.
  browse.setRequest(request == ui::SelectRecord ? ui::SelectRecord : ui::ViewRecord);
  if (request == ui::SelectRecord) browse.selectButton(select);
  select.hide(request != ui::SelectRecord);
  // Shared by the button and the popup item. The count is tested here as well because the loop
  // below disables only the button.
  const auto sendList = [&browse] {
    if (browse.list().count() > 0) (void)suite::SendTo_Window(browse, "Jobs");  // failures are shown there
  };
  browse.popupItem("SendTo", sendList);
  window.help("html/JC_Job_Setup.htm");

  while (auto event = window.accept()) {
    // The browse sees each event first. The button state is refreshed before the continue, so it
    // also follows changes made by events the browse handled itself.
    const bool taken = browse.take(*event);
    sendTo.disable(browse.list().count() == 0);
    if (taken) continue;
    if (event->accepted(sendTo)) {
      sendList();
    } else if (event->accepted(help)) {
      // Sends the help key, so the button and F1 lead to the same help page.
      window.pressKey(ui::keys::F1);
    } else if (event->accepted(close)) {
      window.close();
    }
  }
  // Viewing always counts as completed; a selection counts only when a row was picked, so closing
  // without one reports a cancel.
  ui::GLOBALRESPONSE() =
      request != ui::SelectRecord || browse.selected() ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace vltjc

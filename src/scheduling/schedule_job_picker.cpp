// The scheduling job picker "Critical Path Scheduling Job Selection".
#include <string_view>

#include "bonding/job_show_flags.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "scheduling/schedule_windows.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// The same entry name is used to read and to write the show flags; if the two differed, the
// choices would not come back at the next opening.
constexpr std::string_view kCpsJobsEntry = "CPS Jobs";

// The highlighted job, read again by its ID so the schedule window gets the
// stored record; false when it is gone.
bool readPickedJob() {
  // The ID is kept in JobField while the record buffer is cleared, then put back as the key for
  // the fetch.
  vlt::suite::JobField() = JCH.JobID.str();
  JCHeader.clear();
  JCH.JobID = vlt::suite::JobField().str();
  return JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0;
}

}  // namespace

// A failure to open the job file ends the picker with a cancelled response, while a failure to
// read the user is only reported and the window still opens.
void BrowseCPSJob() {
  const int request = ui::takeRequest();
  if (JCHeader.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCHeader", "BrowseCPSJob", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  if (!readSignedOnUser()) ui::Message(vlt::errorText() + " Getting User Record", "", ui::Icon::Exclamation);
  // The check boxes and the job list both work on this one object, so a ticked box takes effect
  // once the list is reset.
  ShowFlags flags = readShowFlags(kCpsJobsEntry);
  vlt::Text<20> locatorText;
  ui::Window window("Critical Path Scheduling Job Selection");
  window.setProcedure("BrowseCPSJob");
  window.help("html/JC_Critical_Path.htm");
  ui::Entry& locator = window.entry(locatorText, "@s20").setUse("?Locator");
  ui::BrowseList browse(window, JCHeader);
  browse.list().setUse("?List");
  showFlagJobList(browse, flags, &locator);
  ui::Button& view = window.button("&View/Modify Critical Path").setUse("?ViewCriticalPath");
  ui::Check& active = window.check("Show Active Jobs", flags.ShowActive).setUse("?ShowActive");
  ui::Check& inactive = window.check("Show Inactive Jobs", flags.ShowInactive).setUse("?ShowInactive");
  ui::Check& closed = window.check("Show Closed Jobs", flags.ShowClosed).setUse("?ShowClosed");
  ui::Button& close = window.button("Close").setUse("?Close");
  ui::Button& help = window.button("Help").setUse("?Help");
  window.select(browse.list());
  // Enabled only on an open job; the buffer holds the highlighted row after
  // every move of the list.
  const auto followHighlight = [&] {
    view.disable(browse.list().count() == 0 || JCH.Closed == 1);
  };
  while (auto event = window.accept()) {
    const bool taken = browse.take(*event);
    // This comes before the `taken` test, because the list may have handled the event itself and
    // the button must still follow the new highlight.
    if (event->is(ui::EventKind::NewSelection, browse.list())) followHighlight();
    if (taken) continue;
    if (event->is(ui::EventKind::OpenWindow)) {
      followHighlight();
    } else if (event->accepted(active) || event->accepted(inactive) || event->accepted(closed)) {
      browse.reset();
      followHighlight();
    } else if (event->accepted(view)) {
      // A caller that asked only to view gets no schedule window from here, and a closed job is
      // turned away even if the button was pressed.
      if (request == ui::ViewRecord || JCH.Closed == 1) continue;
      if (!readPickedJob()) {
        ui::Message(vlt::errorText() + " Getting JCHeader", "", ui::Icon::Exclamation);
        continue;
      }
      ui::GLOBALREQUEST() = ui::ChangeRecord;
      UpdateCriticalPath();
      // readPickedJob has reloaded the shared job buffer, so the list is rebuilt and the button's
      // state worked out again from the highlighted row.
      browse.reset();
      followHighlight();
    } else if (event->accepted(locator)) {
      window.select(browse.list());
    } else if (event->accepted(help)) {
      window.pressKey(ui::keys::F1);
    } else if (event->accepted(close)) {
      window.close();
    }
  }
  // The flags are saved once, after the window has closed. A failed save is reported, but the
  // picker still answers as completed.
  if (const vlt::Result<void> written = writeShowFlags(kCpsJobsEntry, flags); !written)
    ui::Message(written.error().message, "", ui::Icon::Exclamation);
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc

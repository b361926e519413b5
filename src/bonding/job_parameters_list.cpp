// The job list "Change Settings for Bonding Report Printing".
#include <memory>

#include "bonding/bonding_windows.h"
#include "bonding/job_parameters.h"
#include "bonding/job_show_flags.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// The same entry name is used for reading at the start and writing at the end of
// BrowseJobParameters, which is how the boxes come back as they were left.
constexpr std::string_view kBondingJobsEntry = "BondingJobs";

// Asks first, and only answer 1 (Proceed) goes on. The failure text tells the user that nothing
// changed, so updateMonthEndFigures has to stay all-or-nothing for that message to hold.
void monthEndFiguresOfAllJobs() {
  if (ui::Message(
          "If you select to proceed, the system will replace |the Month-End Budget and Contract figures with "
          "|Current Budget and Contract figures for all jobs.  |This procedure can be useful when printing bonding "
          "|reports for prior periods.",
          "Updating Budget and Contract Figures", ui::Icon::Exclamation, "&Proceed|&Cancel") != 1)
    return;
  const vlt::Result<void> updated = updateMonthEndFigures();
  if (!updated) ui::Message(updated.error().message + "||No figures were changed.", "", ui::Icon::Exclamation);
}

// Yes is the second button, hence the test for 2. There are two levels of failure: an error result
// means the whole run was given up, while a good result may still list single jobs in failed,
// which turns the closing icon into an exclamation.
void resetAll() {
  if (ui::Message("This will reset user-defined values for ALL JOBS back|to zero.  These include the Estimated "
                  "Total Cost and|all Prior Year values.  In addition, the Completion|Status of ALL JOBS will be set "
                  "to 'Evaluated'.||Are you sure you want to proceed?",
                  "Confirm Reset User-Defined Values", ui::Icon::Question, "&No|&Yes") != 2)
    return;
  const vlt::Result<ResetAllOutcome> reset = resetAllBondingValues();
  if (!reset) {
    ui::Message(reset.error().message + "||No job was changed.", "", ui::Icon::Exclamation);
    return;
  }
  ui::Message(resetAllClosingText(*reset), "", reset->failed.empty() ? ui::Icon::Information : ui::Icon::Exclamation);
}

}  // namespace

void BrowseJobParameters() {
  // Taken before the tables are opened, so the request is used up even when the procedure leaves
  // early.
  const int request = ui::takeRequest();
  if (JCHeader.ensureOpen() != 0 || JCCost.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCHeader", "BrowseJobParameters", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // The list's filter keeps a reference to these flags, so they must outlive the browse. Declaring
  // them before the window and the browse ensures that.
  ShowFlags flags = readShowFlags(kBondingJobsEntry);
  vlt::Text<20> locatorText;
  ui::Window window("Change Settings for Bonding Report Printing");
  window.setProcedure("BrowseJobParameters");
  window.help("html/JC_Bonding_Report_Settings.htm#jc_change_settings_for_a_bonding_report");
  ui::Entry& locator = window.entry(locatorText, "@s20").setUse("?Locator");
  ui::BrowseList browse(window, JCHeader);
  browse.list().setUse("?List");
  showFlagJobList(browse, flags, &locator);
  // Passes a view-only request on to the list; for other requests the list keeps its own setting.
  if (request == ui::ViewRecord) browse.setRequest(ui::ViewRecord);
  ui::Button& change = window.button("&Change").setUse("?Change");
  browse.changeButton(change);
  browse.updateProcedure(UpdateJobParameters, false);
  ui::Button& monthEnd = window.button("&Update Month-End Figures").setUse("?UpdateMonthEnd");
  ui::Button& resetValues = window.button("&Reset All").setUse("?ResetAll");
  ui::Button& priorYear = window.button("Recalculate &Prior Year").setUse("?PriorYear");
  ui::Check& active = window.check("Show Active Jobs", flags.ShowActive).setUse("?ShowActive");
  ui::Check& inactive = window.check("Show Inactive Jobs", flags.ShowInactive).setUse("?ShowInactive");
  ui::Check& closed = window.check("Show Closed Jobs", flags.ShowClosed).setUse("?ShowClosed");
  ui::Button& close = window.button("Close").setUse("?Close");
  window.select(browse.list());
  while (auto event = window.accept()) {
    // The list sees each event first, and one it takes is not tested against the buttons below.
    if (browse.take(*event)) continue;
    // The boxes are bound directly to the flags, so the new value is already in place here and a
    // reload is enough for the filter to apply it.
    if (event->accepted(active) || event->accepted(inactive) || event->accepted(closed)) {
      browse.reset();
    } else if (event->accepted(monthEnd)) {
      monthEndFiguresOfAllJobs();
    } else if (event->accepted(resetValues)) {
      resetAll();
      browse.reset();
    } else if (event->accepted(priorYear)) {
      // That run steps through JCHeader and rewrites jobs by way of the shared record JCH, so the
      // list is loaded again afterwards.
      ResetPriorYear();
      browse.reset();
    } else if (event->accepted(locator)) {
      window.select(browse.list());
    } else if (event->accepted(close)) {
      window.close();
    }
  }
  // Saved once, after the window has closed by whatever route. A failed save is reported but does
  // not alter the completed response.
  if (const vlt::Result<void> written = writeShowFlags(kBondingJobsEntry, flags); !written)
    ui::Message(written.error().message, "", ui::Icon::Exclamation);
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc

// The job form's bonding parameters window.
#include "bonding/bonding_values_layout.h"
#include "bonding/job_parameters.h"
#include "jobs/job_settings_windows.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// Works directly on JCH, the job record buffer it shares with the job form, so the job has to be
// loaded there before the window is constructed.
class BondingParametersWindow {
 public:
  BondingParametersWindow();
  void run();

 private:
  void updateMonthEndBudgets();
  void resetValues();

  ui::Window window_{"Update Bonding Report Parameters"};
  ui::DateCalendars dates_;
  // What the job held when the window opened, and its cost to date.
  BondingValueFigures figures_;
  // These point to buttons that belong to window_. The constructor sets them, and run relies on
  // all four being set.
  ui::Button* monthEnd_ = nullptr;
  ui::Button* reset_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

BondingParametersWindow::BondingParametersWindow() {
  window_.setProcedure("UpdateBondingParams");
  window_.help("html/JC_Bonding_Report_Settings.htm#jc_changing_a_bonding_report").spellCheck().calculator().useUserFont();
  figures_.contract = JCH.CurrentContract.value();
  figures_.billed = JCH.Billed.value();
  figures_.estimate = JCH.EstimatedTotalCost.value();
  // A failure to total the costs is reported but does not stop the window: it opens with the cost
  // to date left at its initial value.
  const vlt::Result<JobBudgetTotals> totals = jobBudgetTotals(JCH.JobID.str());
  if (totals)
    figures_.costToDate = totals->costToDate;
  else
    ui::Message(totals.error().message, "UpdateBondingParams", ui::Icon::Exclamation);

  // The figures must be filled before this call, which receives them for the layout. The date
  // calendars are passed along too, so that run can offer them events later.
  layOutBondingValues(window_, figures_,
                      {.picture = "@n-18.2", .contractUse = "?TempContract", .billedUse = "?TempBilled",
                       .estimateUse = "?TempEstimated"},
                      dates_);

  monthEnd_ = &window_.button("Update Month-End Budgets").setUse("?UpdateMonthEnd");
  reset_ = &window_.button("Reset Values").setUse("?ResetValues");
  ok_ = &window_.button("OK").setUse("?OK");
  help_ = &window_.button("Help").setUse("?Help");
}

// Asks first, then hands the job buffer to snapshotJob. If that fails, the message is shown and
// the window stays open.
void BondingParametersWindow::updateMonthEndBudgets() {
  // The answer is the position of the label, counted from 1, so 1 is Proceed; any other result
  // leaves the budgets alone.
  if (ui::Message("If you select to proceed, the system will replace the Month-End Budget and Contract figures with "
                  "Current Budget and Contract figures for job " +
                      vlt::clip(JCH.JobID.str()) +
                      ".  This procedure can be useful when printing bonding reports for prior periods.",
                  "Updating Budget and Contract Figures", ui::Icon::Question, "&Proceed|&Cancel") != 1)
    return;
  const vlt::Result<void> written = snapshotJob(JCH);
  if (!written) ui::Message(written.error().message, "UpdateBondingParams", ui::Icon::Exclamation);
}

void BondingParametersWindow::resetValues() {
  // Here No comes first and Yes is 2. Swapping the labels without changing the number would turn
  // the answer round.
  if (ui::Message("This will reset user-defined values for this job back to zero.  These include the Estimated "
                  "Total Cost and all Prior Year values.  In addition, the Completion Status of the job will be set "
                  "to 'Evaluated'.||Are you sure you want to proceed?",
                  "Confirm Reset User-Defined Values", ui::Icon::Question, "&No|&Yes") == 2)
    resetBondingValues(JCH);
}

void BondingParametersWindow::run() {
  while (auto event = window_.accept()) {
    // The calendars see each event first; one they take is not tested against the buttons.
    if (dates_.take(*event)) continue;
    if (event->accepted(*monthEnd_)) updateMonthEndBudgets();
    if (event->accepted(*reset_)) resetValues();
    if (event->accepted(*ok_)) window_.close();
    // Sends F1 to the window, so the button and the key lead to the same help.
    if (event->accepted(*help_)) window_.pressKey(ui::keys::F1);
  }
}

}  // namespace

// However it closes, what was typed stays in the job form's buffer.
void UpdateBondingParams() {
  (void)ui::takeRequest();
  // Opened before the window is built. On failure no window appears and the caller gets a
  // cancelled response.
  if (JCCost.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCCost", "UpdateBondingParams", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  BondingParametersWindow window;
  window.run();
  // Set however the window was closed, as there is no way to cancel once it has opened.
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc

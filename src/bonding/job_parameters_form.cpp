// The form "Update the JCHeader File": one job's bonding values.
#include "bonding/bonding_values_layout.h"
#include "bonding/bonding_windows.h"
#include "bonding/job_parameters.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// One run of the form: the constructor builds the window and run() drives it until it closes. The
// values being edited are held in the shared record JCH, not in this class, so JCH must already
// contain the job when the form is constructed and must keep it until run() returns.
class JobParametersForm {
 public:
  JobParametersForm();
  void run();

 private:
  void layOut();
  void setUp();
  void updateMonthEndBudgets();
  void resetValues();

  ui::FormWindow form_{"Update the JCHeader File", JCHeader};
  ui::DateCalendars dates_;
  // What the job held when the form opened, and its budget lines' totals.
  BondingValueFigures figures_;
  // These three point at controls created through form_, and this class never deletes them. They
  // are null until layOut() has run.
  ui::Button* monthEnd_ = nullptr;
  ui::Button* reset_ = nullptr;
  ui::Button* ok_ = nullptr;
};

JobParametersForm::JobParametersForm() {
  form_.setProcedure("UpdateJobParameters");
  form_.help("html/JC_Bonding_Report_Settings.htm#jc_changing_a_bonding_report");
  // A job's bonding values are changed or shown, never added or removed
  // here: the form refuses those requests with their warnings and closes.
  form_.allow(ui::InsertRecord, false).allow(ui::DeleteRecord, false);
  // Has to happen before run(), which dereferences the button pointers on its events.
  layOut();
}

void JobParametersForm::layOut() {
  ui::Group& miscellaneous = layOutBondingValues(
      form_, figures_,
      {.picture = "@n-15.2", .contractUse = "?OpeningContract", .billedUse = "?OpeningBilled",
       .estimateUse = "?OpeningEstimate", .totalBudget = true},
      dates_);
  // Both buttons go into the group that layOutBondingValues returns, so that call has to come
  // first.
  monthEnd_ = &miscellaneous.button("Update Month-End Budgets").setUse("?UpdateMonthEnd");
  reset_ = &miscellaneous.button("Reset Values").setUse("?ResetValues");

  ok_ = &form_.button("OK").setUse("?OK");
  ok_->setDefault();
  form_.button("Cancel").setUse("?Cancel");
}

void JobParametersForm::setUp() {
  form_.setTitle(form_.request() == ui::ChangeRecord
                     ? "Changing Job Parameters  (" + vlt::clip(JCH.JobName.str()) + ")"
                     : std::string("View Record"));
  // Copied out of JCH once, so edits made in the form later do not change the figures taken at
  // opening.
  figures_.contract = JCH.CurrentContract.value();
  figures_.billed = JCH.Billed.value();
  figures_.estimate = JCH.EstimatedTotalCost.value();
  const vlt::Result<JobBudgetTotals> totals = jobBudgetTotals(JCH.JobID.str());
  if (!totals) {
    ui::Message(totals.error().message, "UpdateJobParameters", ui::Icon::Exclamation);
    return;
  }
  figures_.budget = totals->budget;
  figures_.costToDate = totals->costToDate;
  // Both buttons write to the job, so any request other than a change leaves them disabled.
  monthEnd_->disable(form_.request() != ui::ChangeRecord);
  reset_->disable(form_.request() != ui::ChangeRecord);
}

void JobParametersForm::updateMonthEndBudgets() {
  // Message returns the position of the chosen button, counted from 1. Here 1 is Proceed, and any
  // other answer leaves without touching the job.
  if (ui::Message("If you select to proceed, the system will replace |the Month-End Budget and Contract figures with "
                  "|Current Budget and Contract figures for job " +
                      vlt::clip(JCH.JobID.str()) +
                      ".|This procedure can be useful when printing bonding |reports for prior periods.",
                  "Updating Budget and Contract Figures", ui::Icon::Exclamation, "&Proceed|&Cancel") != 1)
    return;
  const vlt::Result<void> written = snapshotJob(JCH);
  if (!written) ui::Message(written.error().message, "", ui::Icon::Exclamation);
}

void JobParametersForm::resetValues() {
  // The buttons are in the opposite order to the month-end question: No is 1 and Yes is 2, so the
  // test is for 2.
  if (ui::Message("This will reset user-defined values for this |job back to zero.  These include the Estimated "
                  "|Total Cost and all Prior Year values.  In addition, |the Completion Status of the job will be "
                  "set to |'Evaluated'.||Are you sure you want to proceed?",
                  "Confirm Reset User-Defined Values", ui::Icon::Question, "&No|&Yes") == 2)
    resetBondingValues(JCH);
}

void JobParametersForm::run() {
  while (auto event = form_.accept()) {
    // There is no continue after setUp(), so the opening event still reaches the date calendars.
    // An event the calendars take is finished there and never gets to the button tests.
    if (event->is(ui::EventKind::OpenWindow)) setUp();
    if (dates_.take(*event)) continue;
    if (event->accepted(*monthEnd_)) updateMonthEndBudgets();
    if (event->accepted(*reset_)) resetValues();
  }
}

}  // namespace

void UpdateJobParameters() {
  // Both tables are needed, the job itself and its cost lines for the budget totals. On failure no
  // form is built, so the pending request is taken here and the caller gets a cancelled response.
  if (JCHeader.ensureOpen() != 0 || JCCost.ensureOpen() != 0) {
    (void)ui::takeRequest();
    ui::Message(vlt::errorText() + " Opening JCHeader", "UpdateJobParameters", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  JobParametersForm form;
  form.run();
}

}  // namespace vltjc

/*
 * Sets cost-line budgets to a percentage of each line's imported value, either row by row in an
 * editable list or for a whole job in one transaction. AdjustBudgets lists the lines of the job in
 * JCH, and leaving its percentage cell runs adjustLineBudgets on the current row. Its Adjust All
 * button opens AdjustBudgetGlobal, which asks for one percentage and passes it to
 * adjustAllBudgets. Both routes get their amount from scaledImportValue, and both work through the
 * shared record JCC, so JCH must hold the job before either window opens.
 */
#include "budget/adjust_budgets.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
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
using vlt::Decimal;
namespace ui = vlt::ui;

namespace {

constexpr std::chrono::seconds kAdjustAllWait{5};
using AdjustBudgetField = vlt::DecimalField<15, 2>;

void adjustTooLargeMessage(const JCCostRecord& line) {
  ui::Message("The adjusted budget of " + clip(line.EntryMask.str()) + " is too large to be stored.",
              "Budget Too Large", ui::Icon::Exclamation);
}

}  // namespace

// The percentage is a whole one, not a change: 110 on an import value of 1250.00 gives 1375.00,
// and 100 gives the import value back. Because it starts from ImportValue and not from the present
// budget, repeated adjustments do not build on each other.
std::optional<Decimal> scaledImportValue(const JCCostRecord& line, const Decimal& percent) {
  const Decimal scaled = (line.ImportValue.value() * percent / Decimal(100)).round(2);
  // Tested after rounding, since rounding can carry an amount past the largest value the field
  // holds.
  if (!AdjustBudgetField::fits(scaled)) return std::nullopt;
  return scaled;
}

// With an import value of 1000.00, 110 percent and change orders of 50.00, the original budget
// becomes 1100.00 and the current one 1150.00. Both amounts are checked before either is assigned,
// so a false result leaves the line's budgets as they were. A line without an import value is left
// alone and counts as accepted.
bool adjustLineBudgets(JCCostRecord& line, const Decimal& percent) {
  if (line.ImportValue.value().isZero()) return true;
  const std::optional<Decimal> original = scaledImportValue(line, percent);
  if (!original) return false;
  const Decimal current = *original + line.ChangeOrders.value();
  if (!AdjustBudgetField::fits(current)) return false;
  line.OriginalBudget = *original;
  line.CurrentBudget = current;
  return true;
}

// The result tells the caller how far the run got: started stays false when the table or the
// transaction could not be had, and committed becomes true only after the final commit. The job ID
// must be passed clipped, because it is compared with clipped IDs.
AdjustAllRun adjustAllBudgets(const std::string& job, const Decimal& percent) {
  AdjustAllRun run;
  if (JCCost.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCCost", "", ui::Icon::Exclamation);
    return run;
  }
  vlt::data::Transaction transaction(kAdjustAllWait, {&JCCost});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Update", "JCCost");
    return run;
  }
  run.started = true;
  // The loops below overwrite JCC, which the calling list also uses, so its contents are put back
  // before the commit.
  const JCCostRecord callerLine = JCC;
  // The positions are collected first and the lines changed in a second pass, so updates cannot
  // disturb the walk along the key.
  std::vector<std::int64_t> lines;
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) == 0)
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job) lines.push_back(JCCost.position());
  for (const std::int64_t line : lines) {
    // A line that cannot be read again is reported and counted, and the run goes on with the next
    // one.
    if (JCCost.reget(line) != 0) {
      ui::Message(vlt::errorText() + " Saving JCCost", "", ui::Icon::Exclamation);
      ++run.failed;
      continue;
    }
    // Lines with nothing imported count neither as written nor as failed.
    if (JCC.ImportValue.value().isZero()) continue;
    const std::optional<Decimal> scaled = scaledImportValue(JCC, percent);
    if (!scaled) {
      adjustTooLargeMessage(JCC);
      ++run.failed;
      continue;
    }
    JCC.OriginalContract = *scaled;
    JCC.OriginalBudget = *scaled;
    JCC.CurrentBudget = *scaled;
    JCC.ModifyPercent = percent;
    if (JCCost.update() != 0) {
      ui::Message(vlt::errorText() + " Saving JCCost", "", ui::Icon::Exclamation);
      ++run.failed;
      continue;
    }
    ++run.written;
  }
  JCC = callerLine;
  if (transaction.commit() != 0) {
    ui::Message(vlt::errorText() + " Saving JCCost", "", ui::Icon::Exclamation);
    return run;
  }
  run.committed = true;
  return run;
}

void AdjustBudgetGlobal() {
  ui::takeRequest();
  JobsModule& module = jobsModule();
  // Taken from JCH when the window opens, and clipped as adjustAllBudgets needs it.
  const std::string job = clip(JCH.JobID.str());
  ui::Window window("Adjust All Codes");
  window.setProcedure("AdjustBudgetGlobal");
  window.string(
      "Adjust the Original and Current Budgets of all the listed cost codes by multiplying the Import Value by:");
  // Bound to the module object and not to a local, so the percentage typed here outlives the
  // window.
  ui::Entry& percent = window.entry(module.AdjustmentPercent, "@n-8.2~%~").setUse("?AdjustmentPercent");
  ui::Button& proceed = window.button("Proceed").setUse("?Proceed");
  ui::Button& cancel = window.button("Cancel").setUse("?Cancel");
  window.select(percent);
  bool done = false;
  while (auto event = window.accept()) {
    if (event->accepted(cancel)) {
      window.close();
    } else if (event->accepted(proceed)) {
      // Zero percent would set the budget of every line with an import value to zero, so it is
      // refused and the window stays open.
      if (module.AdjustmentPercent.value().isZero()) {
        ui::Message("Please enter an Adjustment Percentage.", "No Percentage Entered", ui::Icon::Information);
        continue;
      }
      const AdjustAllRun run = adjustAllBudgets(job, module.AdjustmentPercent);
      if (!run.started) continue;  // nothing was written; the user may try again
      if (run.committed) ui::Message("Process Complete", "Finished", ui::Icon::Tick);
      done = run.committed;
      window.close();
    }
  }
  ui::GLOBALRESPONSE() = done ? ui::RequestCompleted : ui::RequestCancelled;
}

void AdjustBudgets() {
  const int request = ui::takeRequest();
  if (JCCost.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCCost", "AdjustBudgets", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  const vlt::Text<10> job = JCH.JobID;
  ui::Window window("Adjust Imported Cost Code Budgets");
  window.setProcedure("AdjustBudgets");
  window.help("AdjustBudgets");
  ui::BrowseList browse(window, JCCost);
  browse.list().setUse("?List");
  browse.column({"Cost Code", 56, "@s14"}, &JCCostRecord::EntryMask)
      .column({"Description", 200, "@s100"}, &JCCostRecord::Description, vlt::data::sort::NoCase)
      .column({"Import Value", 68, "@n-17.2b", 'R'}, &JCCostRecord::ImportValue)
      .column({"Original Budget", 68, "@n-17.2b", 'R'}, &JCCostRecord::OriginalBudget)
      .column({"Current Budget", 68, "@n-17.2b", 'R'}, &JCCostRecord::CurrentBudget)
      .column({"Modify Percent", 40, "@n-7.1~%~b", 'R'}, &JCCostRecord::ModifyPercent);
  browse.addSortOrder(JCCostFile::KEYJOBCODETYPE).range(&JCCostRecord::JobID, job);
  browse.stripe(ui::colors::ButtonFace);
  // Only the percentage is typed; the row follows it when the cell is left.
  ui::Entry& percent = window.entry(JCC.ModifyPercent, "@n-7.2").setUse("?ModifyPercent");
  // Column 6 is Modify Percent, counting from 1 in the order the columns were added above.
  browse.editInPlace(6, percent).editRowByRow().enterActsAsTab(vlt::suite::ENTERTAB() == 1);
  // Works on the row loaded in JCC. False tells the list that the percentage was refused, after
  // the message has named the line.
  browse.cellLeft = [](int) {
    if (adjustLineBudgets(JCC, JCC.ModifyPercent)) return true;
    adjustTooLargeMessage(JCC);
    return false;
  };
  ui::Button& adjustAll = window.button("Adjust All").setUse("?AdjustAll");
  ui::Button& adjustHighlighted = window.button("Adjust Highlighted").setUse("?AdjustHighlighted");
  ui::Button& close = window.button("&Close").setUse("?Close");
  close.setTip("Close Window");
  ui::Button& help = window.button("&Help").setUse("?Help");
  help.setTip("See Help Window");
  // Every request except a view is treated as a change.
  browse.setRequest(request == ui::ViewRecord ? ui::ViewRecord : ui::ChangeRecord);
  if (request != ui::ViewRecord) browse.changeButton(adjustHighlighted);
  adjustHighlighted.hide(request == ui::ViewRecord);
  while (auto event = window.accept()) {
    if (browse.take(*event)) continue;
    if (event->accepted(adjustAll)) {
      AdjustBudgetGlobal();
      // The run rewrote lines in the table, so the list must be read again to show them.
      browse.reset();
    } else if (event->accepted(help)) {
      // Sends the F1 key, so the button and the key lead to the same help.
      window.pressKey(ui::keys::F1);
    } else if (event->accepted(close)) {
      window.close();
    }
  }
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc

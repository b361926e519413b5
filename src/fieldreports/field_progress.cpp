/*
 * Moves reported progress between the pending fields (FieldReportValue, FieldReportQuantity) and
 * the saved fields of a job's cost lines. The job-wide functions that write hand a per-line change
 * to changeJobLines(), which applies it to the job's lines in one transaction, so a job is changed
 * as a whole or not at all. The method in the settings decides which saved field a pending value
 * belongs to: 1 percent complete, 2 cost to complete, 3 additional cost to complete. The per-line
 * functions alter only the record they are given and leave the writing to changeJobLines().
 */
#include "fieldreports/field_progress.h"

#include <chrono>
#include <functional>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

constexpr std::chrono::seconds kFieldReportWait{5};

std::string progressType(const JCCostRecord& line) { return vlt::clip(line.CostType.str()); }

// Runs `change` on every line of the job in one transaction; `after` may
// write more in it. The error says what was not done and why.
vlt::Result<void> changeJobLines(std::string_view job, const std::function<void(JCCostRecord&)>& change,
                                 const std::function<vlt::Result<void>()>& after = {}) {
  if (JCCost.ensureOpen() != 0) return vlt::fail(vlt::errorText() + " Opening JCCost");
  // JCHeader is included for the sake of `after`, through which markJobComplete() updates the
  // job's header in the same transaction.
  vlt::data::Transaction transaction(kFieldReportWait, {&JCCost, &JCHeader});
  if (transaction.begin() != 0)
    return vlt::fail("The budget lines of job " + vlt::clip(job) +
                     " are being changed by another user; nothing was changed. Try again in a moment.");
  // The positions are gathered before anything is changed, so the updates cannot disturb the walk
  // along the key.
  std::vector<std::int64_t> lines;
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCost.KEYJOBID) == 0) {
    int code = 0;
    while ((code = JCCost.next()) == 0 && vlt::compareText(JCC.JobID.str(), job) == 0) lines.push_back(JCCost.position());
    // Running out of records is the normal end when the job is the last in the file. Any other
    // code may mean an incomplete list, and changing only part of the job is not allowed.
    if (code != 0 && code != vlt::err::RecordNotAvailable)
      return vlt::fail(vlt::errorText() + " Reading JCCost; nothing was changed");
  }
  for (const std::int64_t position : lines) {
    // The order matters: the line is read again, changed in the buffer and then written. When the
    // read fails, neither the change nor the update runs.
    if (JCCost.reget(position) != 0 || (change(JCC), JCCost.update() != 0))
      return vlt::fail(vlt::errorText() + " Saving JCCost (line " + vlt::clip(JCC.EntryMask.str()) +
                       "); nothing was changed");
  }
  // This runs before the commit, so its failure undoes the line changes as well. It also runs for
  // a job without lines, where markJobComplete() then stores a total of zero.
  if (after)
    if (vlt::Result<void> done = after(); !done) return done;
  if (transaction.commit() != 0) return vlt::fail(vlt::errorText() + " Saving JCCost; nothing was changed");
  return {};
}

}  // namespace

// The settings come from the first Systems record. If none can be read, the defaults of the
// structure are returned without an error.
FieldReportSettings readFieldReportSettings() {
  FieldReportSettings settings;
  if (Systems.ensureOpen() != 0) return settings;
  Systems.clear();
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return settings;
  settings.method = static_cast<int>(SYS.FieldReportMethod.value().toDouble());
  settings.quantities = SYS.FieldReportQuantities != 0;
  return settings;
}

// Zero stands for "nothing entered". The Changed flags are not consulted, so a line left at zero
// with its flag set does not count as pending.
bool hasPending(const JCCostRecord& line) {
  return !line.FieldReportValue.value().isZero() || !line.FieldReportQuantity.value().isZero();
}

// Decides where saveLine() puts a quantity: InstalledUnits when this is true, UnitsToDate
// otherwise.
bool quantityIsInstalled(const JCCostRecord& line, const FieldReportSettings& settings) {
  const std::string type = progressType(line);
  return settings.quantities && (type == "L" || type == "E");
}

// Returns the saved figure that a new value would replace under the company's method, or zero for
// a method outside 1 to 3.
Decimal lastReportValue(const JCCostRecord& line, const FieldReportSettings& settings) {
  switch (settings.method) {
    case 1: return Decimal::fromDouble(line.PercentComplete, 2);
    case 2: return line.CostToCompleteReported.value();
    case 3: return line.AddlCostToCompleteReported.value();
    default: return Decimal();
  }
}

bool quantityFromInvoices(const JCCostRecord& line) {
  const std::string type = progressType(line);
  return (type == "M" || type == "S") && vlt::clip(line.QuantitySource.str()) == "I";
}

// Value and quantity are saved independently, and a zero in either leaves its saved figure as it
// was. Each pending field is cleared once saved, so a second call does not save it again.
void saveLine(JCCostRecord& line, const FieldReportSettings& settings, bool markedComplete) {
  const Decimal value = line.FieldReportValue.value();
  if (!value.isZero()) {
    // Under methods 2 and 3 the value goes into a cost field, so the percentage has to be set
    // separately. With method 2 and a pending 4,200 on a job marked complete,
    // CostToCompleteReported becomes 4,200 and PercentComplete 100. Under method 1 the percentage
    // is the value itself.
    if (markedComplete && settings.method > 1) line.PercentComplete = 100.0;
    if (settings.method == 1) line.PercentComplete = value.toDouble();
    if (settings.method == 2) line.CostToCompleteReported = value;
    if (settings.method == 3) line.AddlCostToCompleteReported = value;
    line.FieldReportValue = Decimal();
    line.FieldReportValueChanged = 0;
  }
  const Decimal quantity = line.FieldReportQuantity.value();
  if (!quantity.isZero()) {
    if (quantityIsInstalled(line, settings))
      line.InstalledUnits = quantity;
    else
      line.UnitsToDate = quantity;
    line.FieldReportQuantity = Decimal();
    line.FieldReportQuantityChanged = 0;
  }
}

// Drops the pending entries only; the figures saved earlier stay.
void undoLine(JCCostRecord& line) {
  if (!line.FieldReportValue.value().isZero()) {
    line.FieldReportValue = Decimal();
    line.FieldReportValueChanged = 0;
  }
  if (!line.FieldReportQuantity.value().isZero()) {
    line.FieldReportQuantity = Decimal();
    line.FieldReportQuantityChanged = 0;
  }
}

// Sets a pending value only; the saved fields change when ApplyFieldReportValues() runs. Under
// method 1 the value is 100, or 101 for an "M" line when material101 is set. Under method 2 it is
// the cost to date, so a line with 8,000 spent gets 8,000.
void markLineComplete(JCCostRecord& line, const FieldReportSettings& settings, bool material101) {
  if (settings.method == 1)
    line.FieldReportValue = Decimal::fromUnits(material101 && progressType(line) == "M" ? 101 : 100, 0);
  if (settings.method == 2) line.FieldReportValue = line.CostToDate.value();
  if (settings.method == 3) line.FieldReportValue = Decimal();
  line.FieldReportValueChanged = 1;
}

void forceLine(JCCostRecord& line, const FieldReportSettings& settings, ForceKind kind) {
  // Method 1 ignores `kind`: saved progress and pending entries alike go back to zero, with no
  // flag left set.
  if (settings.method == 1) {
    line.PercentComplete = 0.0;
    line.FieldReportValue = Decimal();
    line.CostToCompleteReported = Decimal();
    line.AddlCostToCompleteReported = Decimal();
    line.FieldReportQuantity = Decimal();
    line.InstalledUnits = Decimal();
    line.FieldReportValueChanged = 0;
    line.FieldReportQuantityChanged = 0;
    return;
  }
  // The saved figures are cleared at once here, not left for a later save; the flag records that
  // the value was changed.
  if (kind == ForceKind::Zero) {
    line.FieldReportValue = Decimal();
    line.CostToCompleteReported = Decimal();
    line.AddlCostToCompleteReported = Decimal();
    line.InstalledUnits = Decimal();
    line.FieldReportValueChanged = 1;
    return;
  }
  const Decimal budget = line.CurrentBudget.value();
  // A line whose saved figure already equals the budget gets no new pending value.
  if (settings.method == 2 && line.CostToCompleteReported.value() != budget) {
    line.FieldReportValue = budget;
    line.FieldReportValueChanged = 1;
  }
  // Budget 10,000 and cost to date 7,500 gives 2,500. An overspent line gives a negative figure:
  // with 11,000 spent it is -1,000, which is not raised to zero.
  const Decimal remaining = budget - line.CostToDate.value();
  if (settings.method == 3 && remaining != line.AddlCostToCompleteReported.value()) {
    line.FieldReportValue = remaining;
    line.FieldReportValueChanged = 1;
  }
}

// Stops at the first line with something pending. A read error comes back as a failure, so it
// cannot be mistaken for "nothing pending". The call moves the shared JCC buffer, so a caller must
// not count on the line it had there.
vlt::Result<bool> jobHasPending(std::string_view job) {
  if (JCCost.ensureOpen() != 0) return vlt::fail(vlt::errorText() + " Opening JCCost");
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCost.KEYJOBID) != 0) return false;
  int code = 0;
  while ((code = JCCost.next()) == 0 && vlt::compareText(JCC.JobID.str(), job) == 0)
    if (hasPending(JCC)) return true;
  if (code != 0 && code != vlt::err::RecordNotAvailable) return vlt::fail(vlt::errorText() + " Reading JCCost");
  return false;
}

vlt::Result<void> ApplyFieldReportValues(std::string_view job, const FieldReportSettings& settings,
                                         bool markedComplete) {
  // Checked before any line is touched: with an unknown method saveLine() would store the value in
  // no field and still clear it, and the entry would be lost.
  if (settings.method < 1 || settings.method > 3)
    return vlt::fail("The company's field report method is " + std::to_string(settings.method) +
                     ", not 1, 2 or 3 (Setup), so the values cannot be saved. They are kept as entered.");
  return changeJobLines(job, [&](JCCostRecord& line) {
    if (hasPending(line)) saveLine(line, settings, markedComplete);
  });
}

vlt::Result<void> UndoFieldReportValues(std::string_view job) { return changeJobLines(job, undoLine); }

// Puts a completion value on each line and stores the job's summed cost to date as its estimated
// total cost, which is also the result. The lines' values are still pending afterwards, whereas
// the header figure is already saved.
vlt::Result<Decimal> markJobComplete(std::string_view job, const FieldReportSettings& settings, bool material101) {
  Decimal total;
  const vlt::Result<void> done = changeJobLines(
      job,
      [&](JCCostRecord& line) {
        markLineComplete(line, settings, material101);
        total += line.CostToDate.value();
      },
      [&]() -> vlt::Result<void> {
        if (JCHeader.ensureOpen() != 0) return vlt::fail(vlt::errorText() + " Opening JCHeader");
        JCHeader.clear();
        JCH.JobID = job;
        if (JCHeader.fetch(JCHeader.KEYJOBID) != 0)
          return vlt::fail(vlt::errorText() + " Getting JCHeader; nothing was changed");
        // The total is complete here because `after` runs once the lines are done. Rounding comes
        // after the summing: 100.004 and 200.004 give 300.01, where rounding each line first would
        // give 300.00.
        JCH.EstimatedTotalCost = total.round(2);
        if (JCHeader.update() != 0) return vlt::fail(vlt::errorText() + " Saving JCHeader; nothing was changed");
        return {};
      });
  if (!done) return done.error();
  return total.round(2);
}

// Depending on method and kind, this changes saved figures directly or only sets pending values;
// see forceLine().
vlt::Result<void> forceJob(std::string_view job, const FieldReportSettings& settings, ForceKind kind) {
  return changeJobLines(job, [&](JCCostRecord& line) { forceLine(line, settings, kind); });
}

}  // namespace vltjc

/*
 * Picks the job or the budget-line calculation and flattens its outcome into the caller's array of
 * doubles. Both entry points take the read snapshot first, then open the tables, then compute. The
 * calculation hands back either figures or a read failure, and finish() turns that into filled
 * slots and the return value.
 */
#include "calc/calc.h"

#include <string>

#include "calc/calc_message.h"
#include "calc/calc_tables.h"
#include "calc/definition.h"
#include "calc/job_figures.h"
#include "calc/line_figures.h"
#include "platform/data/read_snapshot.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace {

// These two slots also carry figures on success, so the return value must be tested before they
// are read: a failed JCCost read leaves 2 in slot 0, which would otherwise pass for 2 percent
// complete.
bool failed(const ReadFailure& failure, CalcResults& results) {
  results[failure_slot::Table] = failure.table;
  results[failure_slot::ErrorCode] = failure.code;
  return false;
}

// The exact decimals become doubles only here, after all arithmetic is done; the two percentages
// without a conversion are stored as they come.
bool copied(const LineFigures& f, CalcResults& results) {
  results[line_slot::Percent] = f.percent.value().toDouble();
  results[line_slot::Projected] = f.projected.value().toDouble();
  results[line_slot::Cost] = f.cost.value().toDouble();
  results[line_slot::Units] = f.units.value().toDouble();
  results[line_slot::StoredPercent] = f.storedPercent;
  results[line_slot::OverUnder] = f.overUnder.value().toDouble();
  results[line_slot::OverUnderToDate] = f.overUnderToDate.value().toDouble();
  results[line_slot::PercentWithCommitted] = f.percentWithCommitted;
  results[line_slot::Committed] = f.committed.value().toDouble();
  results[line_slot::Revenue] = f.revenue.value().toDouble();
  results[line_slot::Labour] = f.labour.value().toDouble();
  results[line_slot::Burden] = f.burden.value().toDouble();
  return true;
}

bool copied(const JobFigures& f, CalcResults& results) {
  results[job_slot::Billed] = f.billed.value().toDouble();
  results[job_slot::Received] = f.received.value().toDouble();
  results[job_slot::Retained] = f.retained.value().toDouble();
  results[job_slot::Released] = f.released.value().toDouble();
  return true;
}

// The type of Figures selects the matching copied(), and std::get is reached only once a failure
// has been ruled out.
template <class Figures>
bool finish(const std::variant<Figures, ReadFailure>& outcome, CalcResults& results) {
  if (const auto* failure = std::get_if<ReadFailure>(&outcome)) return failed(*failure, results);
  return copied(std::get<Figures>(outcome), results);
}

}  // namespace

bool JCCALC(std::string_view mode, std::string_view key, CalcResults& results,
            std::optional<std::string_view> useFieldReports, std::optional<std::uint32_t> limitId) {
  // One consistent state of the company for every figure of this call.
  vlt::data::ReadSnapshot snapshot;
  // Runs before the mode is looked at, so even a call with an unknown mode opens the tables.
  openCalcTables();
  const std::string which = vlt::clip(mode);
  if (which == "H") return finish(jobFigures(key, limitId), results);
  if (which == "D") return finish(budgetLineFigures(key, fieldReportsCurrent(useFieldReports), limitId), results);
  showCalcMessage("If you can read this contact Korrind Veltrane for support.", "Error", vlt::ui::Icon::Exclamation);
  return true;
}

bool JCCALC(const vlt::tables::JCCostRecord& line, CalcResults& results,
            std::optional<std::string_view> useFieldReports, std::optional<std::uint32_t> limitId) {
  vlt::data::ReadSnapshot snapshot;
  openCalcTables();
  return finish(budgetLineFigures(line, fieldReportsCurrent(useFieldReports), limitId), results);
}

}  // namespace vltjc

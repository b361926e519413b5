// What field progress entry does to a job's budget lines: the pending values
// the field reported (JCC.FieldReportValue and JCC.FieldReportQuantity with
// their Changed flags) saved into the reported fields, undone, set by
// "Mark Job 100% Complete" or forced to zero or to the budget.
//
// The company's field-report method (SYS.FieldReportMethod) gives the
// value's meaning: 1 percent complete (JCC.PercentComplete), 2 projected
// cost at completion (JCC.CostToCompleteReported), 3 cost still to be spent
// (JCC.AddlCostToCompleteReported). A saved quantity goes to
// JCC.InstalledUnits for labour and equipment lines when
// SYS.FieldReportQuantities is on, else to JCC.UnitsToDate.
//
// The line rules (each changes the record it is given):
//   - save: a line with nothing pending (value and quantity 0) is left as it
//     is; a pending value goes to the method's field (under methods 2 and 3
//     a job marked complete since the window opened also gets percent 100);
//     a pending quantity to its field; each clears its pending value and flag;
//   - undo: pending value and quantity to 0 with their flags;
//   - mark complete: the pending value becomes 100 (101 for material lines
//     when asked, method 1), the line's cost to date (method 2) or 0
//     (method 3), its flag 1;
//   - force to zero, method 1: percent, pending value, both reported costs,
//     pending quantity and installed units 0, both flags 0;
//   - force to zero, methods 2 and 3: pending value, both reported costs and
//     installed units 0, the value's flag 1;
//   - match budget, method 2: a reported cost to complete other than the
//     current budget makes the budget the pending value; method 3: the same
//     with current budget - cost to date against the additional cost.
//
// The job operations change every line of the job, in JCC.KEYJOBID order,
// within one transaction (5 seconds): when it cannot begin nothing changes
// and the error says so; a line that cannot be written rolls every line
// back and the error names it. Marking complete writes the job's estimated
// total cost (the sum of its lines' costs to date) in the same transaction.
// A method outside 1 to 3 refuses to save: the pending values stay.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

namespace vltjc {

struct FieldReportSettings {
  int method = 0;           // SYS.FieldReportMethod
  bool quantities = false;  // SYS.FieldReportQuantities
};

// The single Systems row (opened when closed); zeros when there is none.
FieldReportSettings readFieldReportSettings();

enum class ForceKind { Zero, MatchBudget };

bool hasPending(const vlt::tables::JCCostRecord& line);
// The quantity goes to InstalledUnits (true) or UnitsToDate.
bool quantityIsInstalled(const vlt::tables::JCCostRecord& line, const FieldReportSettings& settings);
// The "Last Report" value of the line under the method (0 for another).
vlt::Decimal lastReportValue(const vlt::tables::JCCostRecord& line, const FieldReportSettings& settings);
// The quantity cell is passed over: M and S lines whose quantity comes from
// invoices ("I").
bool quantityFromInvoices(const vlt::tables::JCCostRecord& line);

void saveLine(vlt::tables::JCCostRecord& line, const FieldReportSettings& settings, bool markedComplete);
void undoLine(vlt::tables::JCCostRecord& line);
void markLineComplete(vlt::tables::JCCostRecord& line, const FieldReportSettings& settings, bool material101);
void forceLine(vlt::tables::JCCostRecord& line, const FieldReportSettings& settings, ForceKind kind);

// Whether a line of the job has a pending value or quantity.
vlt::Result<bool> jobHasPending(std::string_view job);

vlt::Result<void> ApplyFieldReportValues(std::string_view job, const FieldReportSettings& settings,
                                         bool markedComplete);
vlt::Result<void> UndoFieldReportValues(std::string_view job);
// The job's estimated total cost as written.
vlt::Result<vlt::Decimal> markJobComplete(std::string_view job, const FieldReportSettings& settings, bool material101);
vlt::Result<void> forceJob(std::string_view job, const FieldReportSettings& settings, ForceKind kind);

}  // namespace vltjc

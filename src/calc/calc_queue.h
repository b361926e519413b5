// JCCALCQUEUE: the figures of many jobs at once, as the batch calculation
// (JCCalcView, calc_view.h) leaves them.
//
// One row per job, its record ID blank, and one row per budget line, in the
// columns below. Rows are sorted by job, then entry mask, so each job row
// (blank entry mask) comes before its lines; a row is found by job and
// record ID. Columns 18 to 29 are the twelve figures of a JCCALC mode "D"
// call on the row (slots 0 to 11, revenue excepted); on a job row they stay
// 0 unless a source names a blank code.
//
// The queue belongs to the user session: each session has its own, and a
// thread that runs outside any session has one of its own.
//
// Amounts are exact decimals with 2 places; they are as wide as the
// engine's working figures, so a projection from a tiny percent complete
// never overflows a column. Percentages are REALs, as the results of a
// JCCALC call are.
#pragma once

#include <cstddef>
#include <string_view>

#include "calc/figures.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace vltjc {

struct JCCalcRow {
  vlt::Text<10> JobID;                // 1: both rows
  Amount Billed;                      // 2: job row, billed to date
  Amount Received;                    // 3: job row, received to date
  Amount Retained;                    // 4: job row, retained to date
  vlt::Text<24> RecordID;             // 5: blank on the job row
  vlt::Text<10> CostCode;             // 6
  vlt::Text<1> CostType;              // 7
  vlt::Text<14> EntryMask;            // 8: blank on the job row
  Amount CurrentBudget;               // 9: 9 to 16 from the budget line, 0 on the job row
  double StoredPercent = 0;           // 10: JCC.PercentComplete
  Amount StoredCostToDate;            // 11
  Amount StoredUnitsToDate;           // 12
  Amount CurrentUnitBudget;           // 13
  Amount CostToCompleteReported;      // 14
  Amount AddlCostToCompleteReported;  // 15
  Amount InstalledUnits;              // 16
  Amount Amount17;                    // 17: the suite's column; never filled here
  double Percent = 0;                 // 18: percent complete, whole percent
  Amount Projected;                   // 19: projected cost at completion
  Amount Cost;                        // 20: cost to date
  Amount Units;                       // 21: units to date
  double ReportedPercent = 0;         // 22: stored percent when method 1 ran
  Amount OverUnder;                   // 23: projected over/under
  Amount OverUnderToDate;             // 24
  double PercentWithCommitted = 0;    // 25
  Amount Committed;                   // 26
  Amount Amount27;                    // 27: the suite's column; never filled here
  Amount LaborCost;                   // 28
  Amount BurdenCost;                  // 29
  Amount BilledToCutoff;              // 30: job row
  Amount ReceivedToCutoff;            // 31: job row
  Amount CostToCutoff;                // 32: budget-line row
};

using JCCalcQueue = vlt::Queue<JCCalcRow>;

JCCalcQueue& JCCALCQUEUE();

// Job, then entry mask.
const vlt::SortOrder<JCCalcRow>& calcQueueOrder();

// The position of a row (1-based), or 0 when there is none.
std::size_t findCalcRow(const JCCalcQueue& queue, std::string_view jobId, std::string_view recordId);

}  // namespace vltjc

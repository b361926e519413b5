// Copying a job's budget lines under another group code: a second building,
// an alternate. The copies are new lines with the same code and type, the
// new group, none of the source's posted figures and either the same or zero
// budget amounts; the source lines stay as they are.
//
// DuplicateCodes is the window the job form opens (Duplicate, Current Job)
// with the job's ID in JobField: all lines, the lines of one group code or
// the lines picked into a list. duplicateBudgetLines makes the copies in one
// transaction over JCCost: when that cannot start within 5 seconds it says
// so and writes nothing, since copies inserted one by one could stop
// half-way. A copy whose line already exists under the target group fails,
// its error is shown, and it is not counted; the others are still made.
//
// A copy keeps every field of its source but these:
//   identity        the target group, its entry mask and record ID, a new
//                   primary record ID
//   posted figures  cost, units and billing to date and this posting, field
//                   reports, past-year and committed costs, burden expense,
//                   unpaid and tax amounts, installed and tracking units,
//                   billing revenue, retention percent, backcharges and the
//                   purchase-order link (a copied link would count the
//                   commitment twice) are 0
//   zero amounts    original, change-order, current and prior-month budgets
//                   and the three unit budgets are 0 as well; the original
//                   contract, unit cost and subcontract data stay
#pragma once

#include <string>
#include <vector>

#include "platform/data/tables/jc_cost.h"

namespace vltjc {

enum class DuplicateMode : char { All = 'A', Group = 'G', List = 'L' };

struct DuplicateRequest {
  std::string targetGroup;
  DuplicateMode mode = DuplicateMode::All;
  std::string sourceGroup;  // Group: only lines of this group are copied
  bool keepAmounts = true;
  std::vector<std::string> recordIDs;  // the lines offered for copying, in order
};

struct DuplicateRun {
  bool started = false;  // false: the transaction could not start, nothing written
  bool committed = false;
  int created = 0;
  int failed = 0;
};

// The source line in `line` becomes its copy under `targetGroup`.
void makeBudgetLineCopy(vlt::tables::JCCostRecord& line, const std::string& targetGroup, bool keepAmounts);

DuplicateRun duplicateBudgetLines(const DuplicateRequest& request);

// The closing message's text for `created` copies ("|" breaks the line).
std::string duplicateCompletedText(int created);

void DuplicateCodes();

}  // namespace vltjc

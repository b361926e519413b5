// Which budget lines of a selected job an analysis definition prints, each a
// comparison of values:
//   - the cost codes: a range, or a list ("CostCode" rows of the definition);
//   - the groups, when groups are selected and named: only the listed group
//     codes (GROUPQ), or every code but those when the definition excludes
//     them;
//   - inactive lines, when the definition leaves them out;
//   - lines whose stored cost to date is not above the definition's
//     cost-to-date exception, when it has one;
//   - lines of a cost type the definition does not include (a type other
//     than L, M, S, E, G and B always passes).
// The definition's cost-code list is read once, when the selection is made.
#pragma once

#include <set>
#include <string>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/queue.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/analysis_limits.h"

namespace vltjc {

// The tests a report leaves out: the job cost sheet by cost code has no
// cost-to-date test, the sheet of payables costs no group test.
struct LineTests {
  bool costToDate = true;
  bool groups = true;
};

class LineSelection {
 public:
  LineSelection(const vlt::tables::JCLimitsRecord& definition, const vlt::Queue<GroupEntry>& groups,
                LineTests tests = {});

  bool selects(const vlt::tables::JCCostRecord& line) const;

 private:
  bool byCostCode(const vlt::tables::JCCostRecord& line) const;
  bool byGroup(const vlt::tables::JCCostRecord& line) const;
  bool byCostType(const vlt::tables::JCCostRecord& line) const;

  vlt::tables::JCLimitsRecord definition_;
  TextRange codes_;
  std::set<std::string> codeList_;
  std::set<std::string> groups_;
  bool limitsGroups_ = false;
  bool limitsCostToDate_ = true;
};

}  // namespace vltjc

/*
 * Works out what each budget line of a job has cost and adds it up by cost type. The constructor
 * settles the range, whether committed costs count and which unposted charges apply; job then
 * walks the job's lines and lineCost prices each from those settings. The unposted charges are
 * held in memory from construction on, so one object serves every job of a report.
 */
#include "reports/summary/cost_by_type_figures.h"

#include <algorithm>
#include <vector>

#include "calc/figures.h"
#include "calc/walk.h"
#include "frame/frame.h"
#include "platform/data/tables/gl.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_definition.h"

namespace vltjc {

using namespace vlt::tables;

// Static because the constructor calls it while the members are still being set.
bool CostByTypeFigures::addsUnposted(const JCLimitsRecord& definition) {
  return summary::selectFiscalPeriods(definition) != 1;
}

// committed_ tests range_, so range_ must stay declared ahead of it in the class.
CostByTypeFigures::CostByTypeFigures(const JCLimitsRecord& definition)
    : range_(definition),
      committed_(summary::includeCommittedCosts(definition) != 0 && !range_.any()),
      unposted_(addsUnposted(definition) ? unpostedCharges(definition) : UnpostedCharges{}) {
  OpenFileRequired(JCCost);
  // The ledger is needed only under a range; otherwise lineCost uses the amounts stored on the
  // line.
  if (range_.any()) OpenFileRequired(GLTrans);
}

vlt::Decimal CostByTypeFigures::lineCost(const JCCostRecord& line) const {
  vlt::Decimal cost;
  if (range_.any()) {
    LineFigures figures;
    ledgerCostInRange(line, range_, figures);
    cost = figures.cost;
  } else {
    cost = line.CostToDate;
    if (committed_) cost += line.CommittedCosts;
  }
  // Under a fiscal-period range the map is empty, so nothing is found and no separate test is
  // needed here.
  if (const auto found = unposted_.find({line.JobID.str(), line.EntryMask.str()}); found != unposted_.end())
    for (const UnpostedCharge& charge : found->second) cost += charge.amount;
  return cost.round(2);
}

CostByType CostByTypeFigures::job(const std::string& jobId) const {
  // The lines are copied out of the JCC buffer first, so the walk over JCCost has ended before
  // lineCost turns to the ledger.
  std::vector<JCCostRecord> lines;
  JCCost.clear();
  // The cleared buffer with only the job ID set is the starting key; the walk stops at the first
  // line of another job.
  JCC.JobID = jobId;
  walkFrom(
      JCCost, JCCost.KEYJOBID, [&] { return vlt::compareText(JCC.JobID.str(), jobId) == 0; },
      [&] { lines.push_back(JCC); });
  CostByType out;
  for (const JCCostRecord& line : lines) {
    const vlt::Decimal cost = lineCost(line);
    const std::string type = line.CostType.str();
    const auto column = std::find(kCostByTypeColumns.begin(), kCostByTypeColumns.end(), type.empty() ? ' ' : type[0]);
    // The length is tested as well as the first character, so a type such as "LX" is not counted
    // as "L". An empty type was looked up as a blank, which matches no column.
    if (type.size() == 1 && column != kCostByTypeColumns.end())
      out.types[static_cast<std::size_t>(column - kCostByTypeColumns.begin())] += cost;
    out.job += cost;
  }
  return out;
}

}  // namespace vltjc

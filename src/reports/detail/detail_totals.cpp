// The totals pass over JQ: each gathered job's cost, contract and gross
// profit.
#include "calc/walk.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reports/detail/detail_gatherer.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

// Of each budget line only its cost to date: a line has over a hundred fields.
vlt::Decimal costToDate(std::string_view jobId) {
  vlt::Decimal sum;
  vlt::data::View budgetLines(JCCost);
  budgetLines.order(JCCost.KEYJOBID).range(&JCCostRecord::JobID, jobId).project(&JCCostRecord::CostToDate);
  walkView(budgetLines, [&] { sum += JCC.CostToDate.value(); });
  return sum;
}

}  // namespace

vlt::Decimal lateChangeOrders(std::string_view jobId, std::int32_t lastDay) {
  vlt::Decimal sum;
  if (Access_JCCOH.ensureOpen() != 0) return sum;
  Access_JCCOH.clear();
  JCCOH.JobID = jobId;
  walkFrom(Access_JCCOH, JCCOHFile::KEYJOBID, [&] { return vlt::clip(JCCOH.JobID.str()) == jobId; },
           [&] {
             if (vlt::clip(JCCOH.Status.str()) == "Approved" && JCCOH.OriginationDate > lastDay)
               sum += JCCOH.ApprovedAmt.value();
           });
  return sum;
}

void DetailGatherer::totals() {
  readUnpostedOnce();
  listing_.JQ.forEach([&](JobRow& row) {
    const std::string jobId = vlt::clip(row.JOBID.str());
    vlt::Decimal cost = costToDate(jobId);
    for (auto at = unposted_.lower_bound({jobId, std::string()}); at != unposted_.end() && std::get<0>(at->first) == jobId;
         ++at)
      for (const UnpostedLine& line : at->second)
        cost += line.kind == UnpostedLine::Kind::TimeSheet ? line.regularPay + line.overtimePay + line.premiumPay
                                                           : line.amount;
    row.COST = cost;
    vlt::Decimal contract;
    if (readJobFigures(jobId)) contract = JCH.CurrentContract;
    // A listing up to an open last day has no change order after it.
    if (definition_.SELECTEDDATES != 0 && definition_.DATETO != 0)
      contract -= lateChangeOrders(jobId, definition_.DATETO);
    row.CONTRACT = contract;
    row.GROSSPROFIT = row.BILLED.value() - row.COST.value();
    row.GROSSPROFITPER =
        row.BILLED.value().isZero() ? 0.0 : row.GROSSPROFIT.value().toDouble() / row.BILLED.value().toDouble() * 100.0;
  });
}

}  // namespace vltjc::detail_listing

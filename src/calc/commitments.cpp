#include "calc/line_sources.h"
#include "calc/walk.h"
#include "platform/data/tables/po.h"

namespace vltjc {

using namespace vlt::tables;

vlt::Decimal openPurchaseCommitments(const JCCostRecord& line, const CalcRange& range) {
  Amount committed;
  PODetail.clear();
  POD.JobID = line.JobID;
  walkFrom(
      PODetail, PODetail.KEYJOBID, [&] { return POD.JobID == line.JobID; },
      [&] {
        if (POD.CostCode != line.EntryMask) return;
        if (POD.Status > 1) return;  // filled or closed
        POM.POID = POD.POID;
        if (POMaster.fetch(POMaster.KEYPOID) != 0) return;
        if (!range.dateIn(POM.IssueDate)) return;
        committed += POD.Amount - POD.AppliedAmount;
      });
  return committed;
}

}  // namespace vltjc

#include "calc/line_sources.h"
#include "platform/data/tables/po.h"
#include "platform/data/view.h"
#include "frame/frame.h"

namespace vltjc {

using namespace vlt::tables;
namespace data = vlt::data;

vlt::Decimal openPurchaseCommitments(const JCCostRecord& line, const CalcRange& range) {
  Amount committed;
  // The store picks the job's open lines of this budget line whose order was
  // issued within the range; a line whose order is missing commits nothing.
  data::View lines(PODetail);
  lines.join(POMaster, POMaster.KEYPOID, &PODetailRecord::POID)
      .order(PODetail.KEYJOBID)
      .range(&PODetailRecord::JobID, line.JobID);
  lines.where(data::eq(&PODetailRecord::CostCode, line.EntryMask))
      .where(data::le(&PODetailRecord::Status, 1));  // 2 and above: filled or closed
  if (range.byDates()) lines.where(range.dateTest(&POMasterRecord::IssueDate));
  lines.project(&PODetailRecord::Amount, &PODetailRecord::AppliedAmount, &POMasterRecord::IssueDate);
  if (StopIfUnreadable(lines.set()) != 0) return committed;
  while (StopIfUnreadable(lines.next()) == 0) committed += POD.Amount - POD.AppliedAmount;
  return committed;
}

vlt::Decimal openOrderLineCost(const vlt::Decimal& remaining, double unitCost) {
  // The shortest text of a double has at most 17 significant digits, so the
  // product is exact before its one rounding.
  return (remaining * vlt::Decimal::fromDouble(unitCost, vlt::Decimal::kMaxPlaces)).round(2);
}

}  // namespace vltjc

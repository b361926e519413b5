/*
 * Sums a budget line's posted ledger lines within a range into its figures, and builds the padded
 * code that posted payroll names the line by. The store filters the rows and the loop splits them:
 * billings go to revenue, the rest to cost and units. Each row is read through the shared GLT
 * buffer.
 */
#include "calc/ledger_link.h"
#include "calc/line_sources.h"
#include "platform/data/tables/gl.h"
#include "platform/data/view.h"
#include "frame/frame.h"

namespace vltjc {

using namespace vlt::tables;
namespace data = vlt::data;

std::string fullWidthCode(const JCCostRecord& line) {
  return line.CostCode.padded() + line.CostType.padded() + line.GroupCode.padded();
}

void ledgerCostInRange(const JCCostRecord& line, const CalcRange& range, LineFigures& figures) {
  // Cost and units start afresh, so an unreadable ledger leaves them 0; revenue, labour and burden
  // are added to what the caller passed in.
  figures.cost = 0;
  figures.units = 0;
  const bool labour = line.CostType == "L";
  const bool burden = line.CostType == "B";
  // The store picks the line's posted job-cost lines within the range, so
  // only those are read, and of each only what the sums below use.
  data::View lines(GLTrans);
  lines.order(GLTrans.KEYSUBSIDIARYCODE).range(&GLTransRecord::SubsidiaryCode, line.RecordID);
  lines.where(data::eq(&GLTransRecord::SubsidiaryID, "J")).where(data::ne(&GLTransRecord::Posted, 0));
  lines.project(&GLTransRecord::JobBilling, &GLTransRecord::CreditDebit, &GLTransRecord::Amount,
                &GLTransRecord::SubsidiaryQuantity);
  if (range.byDates()) lines.where(range.dateTest(&GLTransRecord::TransDate));
  if (range.byPeriods()) lines.where(range.periodTest(&GLTransRecord::FiscalPeriod));
  if (StopIfUnreadable(lines.set()) != 0) return;
  while (StopIfUnreadable(lines.next()) == 0) {
    // A billing never reaches the cost sums: a credit of 500 adds 500 to revenue only.
    if (GLT.JobBilling != 0) {
      figures.revenue += revenueAmount(GLT);
      continue;
    }
    const vlt::Decimal amount = costAmount(GLT);
    figures.cost += amount;
    figures.units += costUnits(GLT);
    if (labour) figures.labour += amount;
    if (burden) figures.burden += amount;
  }
}

}  // namespace vltjc

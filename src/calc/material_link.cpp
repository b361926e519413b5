// The material line a labour line's percent may follow, read for the
// percent-complete step of a single budget line.
//
// The material line is the job's line of the same cost code and group with
// cost type "M". It is looked up by job and entry mask, and then checked
// field by field: entry masks of two lines can coincide (code "A" type "B"
// group "M" and code "AB" type "M" both read "ABM"), and a labour line must
// never follow another line's progress. Its ledger figures within the range
// count posted job-cost lines of every kind, billing lines included: a credit
// takes away, anything else adds.
#include "calc/completion_line.h"
#include "frame/frame.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
namespace data = vlt::data;

namespace {

bool isMaterialOf(const JCCostRecord& material, const JCCostRecord& labour) {
  return material.JobID == labour.JobID && material.CostCode == labour.CostCode && material.CostType == "M" &&
         material.GroupCode == labour.GroupCode;
}

// Reads the material line into the JCCostAlias buffer; false when the job has
// none. Only the lines of the job and entry mask are read, and of them only
// the fields the check and the figures need: a report calculates line after
// line, and the whole record is wide.
bool readMaterialLine(const JCCostRecord& labour) {
  const std::string mask = vlt::clip(labour.CostCode.str()) + "M" + vlt::clip(labour.GroupCode.str());
  data::View lines(JCCostAlias);
  lines.order(JCCostAlias.KEYJOBCODETYPE)
      .range(&JCCostRecord::JobID, labour.JobID.str())
      .range(&JCCostRecord::EntryMask, mask)
      .project(&JCCostRecord::RecordID, &JCCostRecord::JobID, &JCCostRecord::CostCode, &JCCostRecord::CostType,
               &JCCostRecord::GroupCode, &JCCostRecord::CostToDate, &JCCostRecord::UnitsToDate,
               &JCCostRecord::CurrentBudget, &JCCostRecord::CurrentUnitBudget, &JCCostRecord::PercentComplete)
      .firstPage(2);
  bool found = false;
  if (StopIfUnreadable(lines.set()) != 0) return false;
  while (!found && StopIfUnreadable(lines.next()) == 0) found = isMaterialOf(JCC1, labour);
  return found;
}

void ledgerInRange(const JCCostRecord& material, const CalcRange& range, MaterialFigures& figures) {
  data::View lines(GLTrans);
  lines.order(GLTrans.KEYSUBSIDIARYCODE).range(&GLTransRecord::SubsidiaryCode, material.RecordID);
  lines.where(data::eq(&GLTransRecord::SubsidiaryID, "J")).where(data::ne(&GLTransRecord::Posted, 0));
  if (range.byDates()) lines.where(range.dateTest(&GLTransRecord::TransDate));
  if (range.byPeriods()) lines.where(range.periodTest(&GLTransRecord::FiscalPeriod));
  if (StopIfUnreadable(lines.set()) != 0) return;
  while (StopIfUnreadable(lines.next()) == 0) {
    const bool credit = GLT.CreditDebit == "C";
    figures.rangeCost += credit ? -GLT.Amount.value() : GLT.Amount.value();
    figures.rangeUnits += credit ? -GLT.SubsidiaryQuantity.value() : GLT.SubsidiaryQuantity.value();
  }
}

}  // namespace

std::optional<MaterialFigures> BudgetLineCompletion::linkedMaterial(bool withRange) const {
  // Opened as every other caller opens it; a table the engine already had
  // open stays open.
  const bool wasOpen = JCCostAlias.isOpen();
  OpenFileChecked(JCCostAlias);
  std::optional<MaterialFigures> figures;
  if (readMaterialLine(line_)) {
    figures.emplace();
    figures->costToDate = JCC1.CostToDate;
    figures->unitsToDate = JCC1.UnitsToDate;
    figures->budget = JCC1.CurrentBudget;
    figures->unitBudget = JCC1.CurrentUnitBudget;
    figures->reportedPercent = JCC1.PercentComplete;
    if (withRange) ledgerInRange(JCC1, range_, *figures);
  }
  if (!wasOpen) (void)JCCostAlias.close();
  return figures;
}

}  // namespace vltjc

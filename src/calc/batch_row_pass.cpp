// The batch calculation's per-row pass: committed cost, unposted costs and
// billings, then percent complete and the final figures of every row.
//
// Outside sources are read per job, not per row: a job's purchase-order
// lines in one view ranged on the job, its unposted receivables billings in
// another, and the unposted payroll and payables batches once for the whole
// run, every charge kept under its job and entry mask. A row then takes
// what names its own job and entry mask, by the rules a single budget line
// follows (the same time sheets, invoices and distribution lines count).
// Unlike a single line, every purchase-order line counts, whatever its
// status.
#include <map>
#include <span>
#include <string>

#include "calc/batch_run.h"
#include "calc/final_figures.h"
#include "calc/line_sources.h"
#include "calc/percent_complete.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/po.h"
#include "platform/data/view.h"
#include "frame/frame.h"

namespace vltjc {

using namespace vlt::tables;
namespace data = vlt::data;

namespace {

// What the job's purchase-order lines issued within the dates still commit,
// by entry mask.
std::map<std::string, vlt::Decimal> purchaseCommitments(const std::string& job, const CalcRange& range) {
  std::map<std::string, vlt::Decimal> committed;
  data::View lines(PODetail);
  lines.order(PODetail.KEYJOBID).range(&PODetailRecord::JobID, job);
  lines.join(POMaster, POMaster.KEYPOID, &PODetailRecord::POID);
  lines.where(range.dateTest(&POMasterRecord::IssueDate));
  if (StopIfUnreadable(lines.set()) != 0) return committed;
  while (StopIfUnreadable(lines.next()) == 0) committed[POD.CostCode.str()] += POD.Amount - POD.AppliedAmount;
  return committed;
}

void unpostedBillings(const std::string& job, JCCalcRow& row) {
  data::View invoices(ARINVB);
  invoices.order(ARINVB.KEYJOBID).range(&ARINVBRecord::JobID, job);
  if (StopIfUnreadable(invoices.set()) != 0) return;
  while (StopIfUnreadable(invoices.next()) == 0) {
    row.Billed += ARIB.InvoiceAmount;
    row.Retained += ARIB.Retention;
  }
}

// A row of the queue as the percent-complete step reads a budget line. Its
// committed cost is the row's own, as the pass has just worked it out; its
// material line is the row of the same job whose record ID has "M" for the
// cost type, that row's cost and units standing for its figures within the
// range.
class RowCompletion : public CompletionLine {
 public:
  RowCompletion(const JCCalcRow& row, const LineFigures& figures, std::span<const JCCalcRow> jobRows)
      : row_(row), figures_(figures), jobRows_(jobRows) {}

  std::string_view costType() const override { return row_.CostType; }
  vlt::Decimal currentBudget() const override { return row_.CurrentBudget; }
  vlt::Decimal currentUnitBudget() const override { return row_.CurrentUnitBudget; }
  vlt::Decimal storedCostToDate() const override { return row_.StoredCostToDate; }
  vlt::Decimal storedUnitsToDate() const override { return row_.StoredUnitsToDate; }
  vlt::Decimal storedCommitted() const override { return figures_.committed; }
  double reportedPercent() const override { return row_.StoredPercent; }
  vlt::Decimal costToCompleteReported() const override { return row_.CostToCompleteReported; }
  vlt::Decimal addlCostToCompleteReported() const override { return row_.AddlCostToCompleteReported; }

  std::optional<MaterialFigures> linkedMaterial(bool) const override {
    std::string material = row_.RecordID.padded();
    material[kCostTypeAt] = 'M';
    for (const JCCalcRow& row : jobRows_) {
      if (row.RecordID != material) continue;
      MaterialFigures figures;
      figures.rangeCost = row.Cost;
      figures.rangeUnits = row.Units;
      figures.costToDate = row.StoredCostToDate;
      figures.unitsToDate = row.StoredUnitsToDate;
      figures.budget = row.CurrentBudget;
      figures.unitBudget = row.CurrentUnitBudget;
      figures.reportedPercent = row.StoredPercent;
      return figures;
    }
    return std::nullopt;
  }

 private:
  static constexpr std::size_t kCostTypeAt = 20;  // after the job (10) and the cost code (10)
  const JCCalcRow& row_;
  const LineFigures& figures_;
  std::span<const JCCalcRow> jobRows_;
};

LineFigures figuresOf(const JCCalcRow& row, bool rangeFlag) {
  LineFigures figures;
  figures.cost = row.Cost;
  figures.units = row.Units;
  figures.committed = row.Committed;
  figures.labour = row.LaborCost;
  figures.burden = row.BurdenCost;
  figures.rangeFlag = rangeFlag;
  return figures;
}

void store(const LineFigures& f, JCCalcRow& row) {
  row.Percent = f.percent.value().toDouble();
  row.Projected = f.projected;
  row.Cost = f.cost;
  row.Units = f.units;
  row.ReportedPercent = f.storedPercent;
  row.OverUnder = f.overUnder;
  row.OverUnderToDate = f.overUnderToDate;
  row.PercentWithCommitted = f.percentWithCommitted;
  row.Committed = f.committed;
  row.LaborCost = f.labour;
  row.BurdenCost = f.burden;
}

}  // namespace

void BatchRun::judgeRows() {
  sortRows();
  const UnpostedCharges unposted = unpostedCharges(definition_);
  const bool unpostedBilled = definition_.SELECTEDJOURNALIDS != 0;
  const CompletionSettings settings{settings_.method, fieldReportsCurrent_, settings_.tolerance, &definition_,
                                    kQueueRowPolicy};
  const bool budgetForProjected = withDefinition_ && definition_.UDJOURNAL1TEXT == "1";

  for (const Job& job : jobs_) {
    const std::span<const JCCalcRow> jobRows(rows_.data() + job.first, job.end - job.first);
    std::map<std::string, vlt::Decimal> committed;
    if (range_.byDates()) committed = purchaseCommitments(job.id, range_);
    for (std::size_t at = job.first; at < job.end; ++at) {
      JCCalcRow& row = rows_[at];
      const std::string mask = row.EntryMask.str();
      const bool commitsFromBudget = commitsWholeBudget(row.CostType, settings_);
      LineFigures f = figuresOf(row, range_.any());
      if (range_.byDates() && !commitsFromBudget) {
        const auto found = committed.find(mask);
        f.committed = found == committed.end() ? vlt::Decimal() : found->second;
      }
      if (const auto found = unposted.find({job.id, mask}); found != unposted.end()) {
        // Summed exactly first: a row rounds once, after all its charges.
        vlt::Decimal amount, units;
        for (const UnpostedCharge& charge : found->second) {
          amount += charge.amount;
          units += charge.units;
        }
        f.cost += amount;
        f.units += units;
      }
      if (unpostedBilled && row.RecordID.empty()) unpostedBillings(job.id, row);
      const RowCompletion line(row, f, jobRows);
      judgePercentComplete(line, settings, f);
      finishFigures(line, {budgetForProjected, commitsFromBudget, kQueueRowPolicy}, f);
      store(f, row);
    }
  }
}

}  // namespace vltjc

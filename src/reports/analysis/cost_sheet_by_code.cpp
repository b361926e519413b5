/*
 * Prints a budget summary and ledger sheets for each selected job, in two passes over the same job
 * selection. gather first adds up budget lines into one row per job and cost code, keeping the
 * rows in codes_, with codeIndex_ and jobCodes_ pointing into it by position. print then walks the
 * jobs again and, through printJob and printCode, fills members such as code_ and detail_ just
 * before printing the bands that read them. The ledger is read code by code during the second
 * pass, and its lines do not enter the cost totals.
 */
#include "reports/analysis/cost_sheet_by_code.h"

#include <algorithm>
#include <utility>

#include "calc/line_sources.h"
#include "calc/walk.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/cost_sheet_by_code_body.h"
#include "reports/analysis/job_selection.h"
#include "reports/analysis/line_selection.h"
#include "reports/analysis/profit_figures.h"
#include "reports/detail/line_descriptions.h"

namespace vltjc {

using namespace vlt::tables;

namespace code_sheet {

constexpr std::size_t kDescriptionWidth = 40;
constexpr std::size_t kDetailCodeWidth = 14;

// Gives the place of a cost type's letter in kColumnTypes. A blank, longer or unknown type gives
// kTotal, which callers take as having no column of its own; the length test also keeps type[0]
// from being read on an empty text.
std::size_t columnOf(std::string_view costType) {
  const std::string type = vlt::clip(costType);
  if (type.size() != 1) return kTotal;
  const std::size_t at = kColumnTypes.find(type[0]);
  return at == std::string_view::npos ? kTotal : at;
}

DetailRow detailRow(const GLTransRecord& line, std::string description) {
  DetailRow row;
  row.description = vlt::cut(description, kDescriptionWidth);
  row.date = line.TransDate;
  // This joined code is also the sort key in printCode, so its parts order a sheet by cost type
  // and then group.
  row.costCode = vlt::cut(vlt::clip(line.CostCode.str()) + line.CostType.str() + line.GroupCode.str(), kDetailCodeWidth);
  // Only "D" keeps the sign. A material debit of 120.00 for 8 units puts 120.00 in the material
  // and total columns with a unit cost of 15.00; as a credit both amount and quantity turn
  // negative and the unit cost stays 15.00.
  const bool debit = line.CreditDebit == "D";
  row.quantity = debit ? line.SubsidiaryQuantity.value() : -line.SubsidiaryQuantity.value();
  const vlt::Decimal amount = debit ? line.Amount.value() : -line.Amount.value();
  const std::size_t column = columnOf(line.CostType.str());
  if (column != kTotal) row.amount[column] = amount;
  row.amount[kTotal] = amount;
  // Labour, owned and rented equipment and material have a unit cost; a
  // quantity of 0 gives 0, never a division by zero.
  if (column < row.unitCost.size()) row.unitCost[column] = (amount / row.quantity).round(2);
  return row;
}

}  // namespace code_sheet

namespace {

vlt::Decimal codeSheetUnposted(const UnpostedCharges& charges, const JCCostRecord& line) {
  vlt::Decimal sum;
  // The key pairs the clipped job ID with the budget line's entry mask, not its cost code; a line
  // with no charges adds 0.
  const auto found = charges.find({vlt::clip(line.JobID.str()), vlt::clip(line.EntryMask.str())});
  if (found == charges.end()) return sum;
  for (const UnpostedCharge& charge : found->second) sum += charge.amount;
  return sum;
}

}  // namespace

std::vector<vlt::data::FileBase*> CostSheetByCodeBody::tables() const {
  return {&JCHeader, &JCManager, &GLTrans, &PREmp, &APVendor, &ARCust, &APInv, &ARInv, &INMaster};
}

void CostSheetByCodeBody::gather(const AnalysisInputs& inputs) {
  using code_sheet::columnOf;
  using code_sheet::kTotal;
  const JCLimitsRecord& definition = inputs.definition;
  const JobSelection jobs(definition, *inputs.jobs, inputs.forcedManager);
  const LineSelection lines(definition, *inputs.groups, {.costToDate = false});
  // Every unposted charge the definition asks for, read once for the run.
  const UnpostedCharges unposted = unpostedCharges(definition);
  jobs.forEach([&](const JCHeaderRecord& job) {
    const std::string jobId = vlt::clip(job.JobID.str());
    // After the walk this is the last selected job, which print needs to leave out the final page
    // break.
    lastJob_ = jobId;
    // The job's lines alone, and only the fields the selection and the sums read.
    vlt::data::View budget(JCCost);
    // A field read inside the walk, by the selection or by codeSheetUnposted, has to be in this
    // projection.
    budget.order(JCCost.KEYJOBID)
        .range(&JCCostRecord::JobID, job.JobID.str())
        .project(&JCCostRecord::JobID, &JCCostRecord::EntryMask, &JCCostRecord::CostCode, &JCCostRecord::CostType,
                 &JCCostRecord::GroupCode, &JCCostRecord::Inactive, &JCCostRecord::Description,
                 &JCCostRecord::CostToDate, &JCCostRecord::CurrentBudget);
    walkView(budget, [&] {
      if (!lines.selects(JCC)) return;
      const vlt::Decimal cost = JCC.CostToDate.value() + codeSheetUnposted(unposted, JCC);
      const std::string code = vlt::clip(JCC.CostCode.str());
      // The index offered is the position the new row will take, so it is right only if codes_
      // grows at once when the key was added. Further budget lines of the same code find the first
      // line's row and keep its description.
      auto [at, added] = codeIndex_.try_emplace({jobId, code}, codes_.size());
      if (added) {
        codes_.push_back(
            {jobId, code, vlt::cut(vlt::clip(JCC.Description.str()), code_sheet::kDescriptionWidth), {}, {}});
        jobCodes_[jobId].push_back(at->second);
      }
      code_sheet::CodeRow& row = codes_[at->second];
      const std::size_t column = columnOf(JCC.CostType.str());
      // A labour line with a budget of 500 and costs of 200 adds them to the labour column and the
      // total; a type without a column adds to the total alone, which may then differ from the sum
      // of the six columns.
      if (column != kTotal) {
        row.budget[column] += JCC.CurrentBudget.value();
        row.cost[column] += cost;
      }
      row.budget[kTotal] += JCC.CurrentBudget.value();
      row.cost[kTotal] += cost;
    });
    return true;
  });
}

bool CostSheetByCodeBody::print(vlt::report::Report& report, AnalysisState& state, const AnalysisInputs& inputs,
                                std::vector<std::string>&, WalkProgress& progress) {
  // Clearing everything lets the same body print again without the earlier run's codes.
  codes_.clear();
  codeIndex_.clear();
  jobCodes_.clear();
  lastJob_.clear();
  summaryLinesPrinted_ = 0;
  names_.emplace();
  progress.show(0);
  // Needed before the first band: progress divides by the number of codes, and the page break
  // needs the last job.
  gather(inputs);

  const JCLimitsRecord& definition = inputs.definition;
  const JobSelection jobs(definition, *inputs.jobs, inputs.forcedManager);
  const std::vector<std::size_t> none;
  return jobs.forEach([&](const JCHeaderRecord& job) {
    if (!progress.goOn()) return false;
    state.job = job;
    const std::optional<vlt::report::Rgb> color =
        colorCodingByStatus(definition) != 0 ? jobStatusColor(job) : std::nullopt;
    // Set for each job, even to no colour, because the controls keep the last job's colour.
    for (vlt::report::Control& control : report.band("SUMMARYHEADER").controls())
      if (control.name() == "jobId" || control.name() == "jobName") control.color = color;
    const std::string jobId = vlt::clip(job.JobID.str());
    const auto codes = jobCodes_.find(jobId);
    // A selected job without budget lines still gets its header, zero totals and column captions.
    printJob(report, state, codes == jobCodes_.end() ? none : codes->second, progress);
    if (newPageForEachJob(definition) != 0 && jobId != lastJob_) report.print("PAGEBREAK");
    return true;
  });
}

void CostSheetByCodeBody::printJob(vlt::report::Report& report, const AnalysisState& state,
                                   const std::vector<std::size_t>& codes, WalkProgress& progress) {
  using code_sheet::kColumns;
  using code_sheet::kTotal;
  jobBudget_ = {};
  jobCost_ = vlt::Decimal();
  report.print("SUMMARYHEADER");
  for (const std::size_t index : codes) {
    // A pointer into codes_ holds because gather has finished and the vector no longer grows.
    code_ = &codes_[index];
    ++summaryLinesPrinted_;
    // The divisor cannot be 0 here, as this job has at least one code; 3 of 12 rows show 25.
    progress.show(static_cast<int>(summaryLinesPrinted_ * 100 / codes_.size()));
    report.print("SUMMARYDETAIL");
    for (std::size_t c = 0; c < kColumns; ++c) jobBudget_[c] += code_->budget[c];
    jobCost_ += code_->cost[kTotal];
  }
  report.print("SUMMARYTOTAL");
  report.print("COSTCODEHEADER");
  ReadabilityBars bars(readabilityBars(*state.definition) != 0, state.definition->BarColor);
  for (const std::size_t index : codes) {
    code_ = &codes_[index];
    // The test is on the net total: costs of 100 and -100 in two types give no sheet.
    if (code_->cost[kTotal].isZero()) continue;
    printCode(report, bars);
  }
}

void CostSheetByCodeBody::printCode(vlt::report::Report& report, ReadabilityBars& bars) {
  using code_sheet::DetailRow;
  using code_sheet::kTotal;
  report.print("COSTCODE");
  bars.restart();
  std::vector<DetailRow> details;
  // The code's ledger lines alone, and of each only the fields its row and
  // description read: the ledger record is wide, and a sheet of every job
  // reads every job-cost line of the company.
  vlt::data::View lines(GLTrans);
  lines.order(GLTrans.KEYJOBCODE)
      .range(&GLTransRecord::SubsidiaryID, "J")
      .range(&GLTransRecord::JobID, code_->jobId)
      .range(&GLTransRecord::CostCode, code_->costCode)
      .project(&GLTransRecord::TransDate, &GLTransRecord::CostCode, &GLTransRecord::CostType,
               &GLTransRecord::GroupCode, &GLTransRecord::CreditDebit, &GLTransRecord::SubsidiaryQuantity,
               &GLTransRecord::Amount)
      .project(&GLTransRecord::Description, &GLTransRecord::EmployeeID, &GLTransRecord::VendorID,
               &GLTransRecord::CustomerID, &GLTransRecord::APInvoiceID, &GLTransRecord::ARInvoiceID,
               &GLTransRecord::Billed, &GLTransRecord::JournalID, &GLTransRecord::ItemID);
  // Each line's row is made as the walk reads it, never a copy of the whole
  // record: its description's lookups read other tables, never the ledger,
  // and a view's walk lets them.
  walkView(lines,
           [&] { details.push_back(code_sheet::detailRow(GLT, detail_listing::costSheetLineText(*names_, GLT))); });
  // Stable, so lines with the same joined code keep the order in which the view read them.
  std::stable_sort(details.begin(), details.end(),
                   [](const DetailRow& a, const DetailRow& b) { return a.costCode < b.costCode; });
  vlt::report::Band& band = report.band("COSTCODEDETAIL");
  for (DetailRow& row : details) {
    detail_ = std::move(row);
    band.background = bars.next();
    report.print("COSTCODEDETAIL");
  }
  percentComplete_ = percentOf(code_->cost[kTotal], code_->budget[kTotal]).round(2);
  report.print("COSTCODETOTAL");
}

std::unique_ptr<CostSheetBody> costSheetByCodeBody() { return std::make_unique<CostSheetByCodeBody>(); }

void PrintJobCostSheet(AnalysisModule& module) {
  CostSheetByCodeBody body;
  runCostSheet(module, body);
}

}  // namespace vltjc

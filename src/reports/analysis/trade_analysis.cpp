/*
 * Prints the trade analysis in two passes: it first gathers and sorts the kept lines of the
 * selected jobs, then prints each job from what it gathered. The report frame runs TradeReport,
 * which hands the definition's inputs to TradePrinter. The bands read the printer's members when
 * they print, so each method stores its values there before it calls report.print, and pushes the
 * matching export row itself. The bands must have been added before print runs, since addBands
 * also sets the company name used in the export titles.
 */
#include "reports/analysis/trade_analysis.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "calc/calc_tables.h"
#include "calc/line_sources.h"
#include "frame/frame.h"
#include "platform/data/read_snapshot.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/analysis_walk.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/job_contract.h"
#include "reports/analysis/job_heading.h"
#include "reports/analysis/job_selection.h"
#include "reports/analysis/line_selection.h"
#include "reports/analysis/trade_body.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

struct TradePrinter::JobRows {
  // The whole header record is copied, because printing starts only after the walk over the
  // headers has ended.
  JCHeaderRecord job{};
  bool complete = false;
  std::vector<TradeRow> rows;  // in print order
};

namespace {

// These defaults stand when the Systems table cannot be opened or gives no record.
struct CompanyTradeSettings {
  int fieldReportMethod = 0;
  std::size_t codeLength = 10;
};

CompanyTradeSettings readTradeSettings() {
  CompanyTradeSettings settings;
  if (Systems.ensureOpen() != 0) return settings;
  Systems.clear();
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return settings;
  settings.fieldReportMethod = static_cast<int>(SYS.FieldReportMethod.value().toInt64());
  // A length outside 1 to 10 is ignored and leaves 10 in force.
  if (SYS.CostCodeLength >= 1 && SYS.CostCodeLength <= 10) settings.codeLength = SYS.CostCodeLength;
  return settings;
}

// A line's unposted costs: the charges the batches hold for its job and
// entry mask.
vlt::Decimal unpostedCost(const UnpostedCharges& charges, const JCCostRecord& line) {
  vlt::Decimal sum;
  // The key is the clipped job and entry mask together; a line with no entry in the map has
  // unposted costs of 0.
  const auto found = charges.find({clip(line.JobID.str()), clip(line.EntryMask.str())});
  if (found != charges.end())
    for (const UnpostedCharge& charge : found->second) sum += charge.amount;
  return sum;
}

std::string tradeAmountCells(const TradeAmounts& a) {
  // The order is that of the last seven captions of kTradeColumnsRow: estimate stands under the
  // first "Total", committed under the second and savings under "Overrun (-)".
  return exportRow({exportAmount(a.original), exportAmount(a.revisions), exportAmount(a.estimate),
                    exportAmount(a.jobCosts), exportAmount(a.anticipated), exportAmount(a.committed),
                    exportAmount(a.savings)});
}

std::string sectionHeadingRow(std::string_view section) {
  // The tabs place the captions over kTradeColumnsRow: "Estimate" falls on the Revisions column,
  // "Committed Cost" on Anticipated and "Savings (+)" on the last one.
  return "\t" + std::string(section) + "\t\t\tEstimate\t\t\tCommitted Cost\t\tSavings (+)";
}

// What the report reads; the batch gatherer's tables among them.
std::vector<vlt::data::FileBase*> tradeTables() {
  // The frame gets this list through tables(), and TradePrinter::print opens the same list, so a
  // table added to the report's reads belongs here.
  std::vector<vlt::data::FileBase*> files{&JCLimits, &JCCost,    &JCHeader, &Systems, &APVendor, &JCCode,
                                          &LIMLIST,  &UserDef,   &PREmp,    &ARCust,  &Notes,    &JCManager,
                                          &Access_JCCOH, &Access_JCCOD};
  for (vlt::data::FileBase* file : calcTables()) files.push_back(file);
  return files;
}

// The procedure on the definition frame.
class TradeReport final : public AnalysisDefinitionReport {
 public:
  explicit TradeReport(AnalysisModule& module) : AnalysisDefinitionReport(module), printer_(module) {}

  std::string procedure() const override { return "PrintTradeAnalysis"; }
  std::vector<vlt::data::FileBase*> tables() const override { return tradeTables(); }
  vlt::report::ReportSetup setup() const override { return TradePrinter::setup(); }
  void addBands(vlt::report::Report& report) override { printer_.addBands(report); }
  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    const std::optional<AnalysisInputs> inputs = inputsFor(definition);
    if (!inputs) return true;  // nothing printed: told
    ReportJobProgress progress(job);
    return printer_.print(report, *inputs, job.output().RXQUEUE, progress);
  }

 private:
  TradePrinter printer_;
};

constexpr const char* kTradeColumnsRow =
    "Cost Code\tDescription\tContractor\tOriginal\tRevisions\tTotal\tJob Cost\tAnticipated\tTotal\tOverrun (-)";

}  // namespace

bool TradePrinter::print(vlt::report::Report& report, const AnalysisInputs& inputs, std::vector<std::string>& rows,
                         WalkProgress& progress) {
  for (vlt::data::FileBase* file : tradeTables()) OpenFileRequired(*file);
  const JCLimitsRecord& definition = inputs.definition;
  // The definition and the row vector are kept as pointers to the caller's objects, so they are
  // good only while this call runs.
  definition_ = &definition;
  state_.definition = &definition;
  rows_ = &rows;
  // Date and time come from one clock reading, so they cannot fall on different sides of midnight.
  const vlt::ClockReading now = vlt::now();
  state_.runDate = now.date;
  state_.runTime = now.time;
  if (orientation(definition) == 'L') fitLandscape(report, kAnalysisFrame.landscapeFactor);
  rows_->clear();
  exportTitleRows(state_.companyName, kTradeTitle, *rows_);

  // One state of the company for the whole definition.
  const vlt::data::ReadSnapshot oneState;
  // The snapshot lives until this method returns, so it also spans the printing loop below, where
  // printJob still fetches change orders and notes.
  const CompanyTradeSettings settings = readTradeSettings();
  codeLength_ = settings.codeLength;
  const TradeRules rules = TradeRules::of(definition, settings.fieldReportMethod);
  const UnpostedCharges unposted = unpostedCharges(definition);
  const JobSelection selection(definition, *inputs.jobs, inputs.forcedManager);
  const LineSelection lineTests(definition, *inputs.groups);
  std::unordered_map<std::uint32_t, std::string> vendors;
  // Names are cached by vendor number. The entry is made empty before the fetch, so vendor 0 and a
  // vendor that is not found give an empty name, and the latter is not looked up again. The
  // returned reference stays good as the map grows, because unordered_map does not move its
  // elements.
  auto vendorName = [&](std::uint32_t vendor) -> const std::string& {
    const auto [at, added] = vendors.try_emplace(vendor);
    if (added && vendor != 0) {
      APVendor.clear();
      APV.VendorID = vendor;
      if (APVendor.fetch(APVendor.KEYVENDORID) == 0) at->second = clip(APV.VendorName.str());
    }
    return at->second;
  };

  // Every job's kept rows, gathered before anything prints.
  std::vector<JobRows> jobs;
  const std::int64_t allLines = JCCost.records();
  std::int64_t read = 0;
  bool cancelled = false;
  const bool walked = selection.forEach([&](const JCHeaderRecord& header) {
    // Cancelling is checked once per job and only in this gathering pass, so a cancelled run has
    // printed no job.
    if (!progress.goOn()) {
      cancelled = true;
      return false;
    }
    JobRows gathered;
    gathered.job = header;
    const std::vector<JCCostRecord> lines = jobBudgetLines(header);
    // Completeness is judged on all of the job's budget lines, before the line tests drop some,
    // and must be known first because tradeRow takes it for each line.
    gathered.complete = tradeJobComplete(lines);
    for (const JCCostRecord& line : lines) {
      ++read;
      // The share is of the whole cost table: 50 lines read out of 200 show 25. A quotient above
      // 100 is shown as 0.
      const std::int64_t percent = allLines > 0 ? read * 100 / allLines : 0;
      progress.show(percent > 100 ? 0 : static_cast<int>(percent));
      if (!lineTests.selects(line)) continue;
      std::optional<TradeRow> row =
          tradeRow(line, vendorName(line.VendorNo), unpostedCost(unposted, line), rules, gathered.complete);
      if (row) gathered.rows.push_back(std::move(*row));
    }
    // printJob opens sections in the order met, so rows must be grouped by section, and the
    // enumerators of TradeSection must stand in print order. Codes compare as text, which puts
    // "1000" before "200"; the stable sort keeps lines with equal codes in the order they were
    // read.
    std::stable_sort(gathered.rows.begin(), gathered.rows.end(), [](const TradeRow& a, const TradeRow& b) {
      if (a.section != b.section) return a.section < b.section;
      return a.code < b.code;
    });
    // A job with no kept line is dropped here and gets neither heading nor totals.
    if (!gathered.rows.empty()) jobs.push_back(std::move(gathered));
    return true;
  });
  // The cancel flag is tested first because a cancelled walk also stops early; the warning is for
  // a walk that failed by itself, after which the jobs gathered so far still print.
  if (cancelled) return false;
  if (!walked) ShowWarningText(35, "JCHeader");

  // The flag tells printJob whether another job can come after this one, either in the gathered
  // list or according to the selection.
  for (std::size_t i = 0; i < jobs.size(); ++i)
    printJob(report, jobs[i], i + 1 < jobs.size() || selection.jobsMayFollow(jobs[i].job.JobID));
  return true;
}

void TradePrinter::printJob(vlt::report::Report& report, const JobRows& rows, bool mayFollow) {
  state_.job = rows.job;
  completePrompt_ = rows.complete ? kJobCompletePrompt : "";
  // The total bands hold references to these members, so they are reset by assignment and must not
  // be replaced by other objects.
  trades_ = general_ = job_ = TradeAmounts{};
  // The Trades header prints unconditionally, so that section counts as open from the start. A job
  // whose first row is General therefore shows trade totals of zero before the next header.
  open_ = TradeSection::Trades;
  orders_ = jobChangeOrders(rows.job);
  details_.clear();
  if (printChangeOrderDetail(*definition_) == 1) details_ = jobChangeOrderDetails(rows.job);

  heading(report, rows);
  printJobNotes(report, state_, rows.job, *rows_);
  report.print(kTradeHeaderBand);
  rows_->push_back(sectionHeadingRow("Trades"));
  rows_->push_back(kTradeColumnsRow);

  for (const TradeRow& row : rows.rows) {
    // A change of section closes the open one before the next header prints. Rows that go from
    // trades straight to fees skip this branch, so no general header or totals appear.
    if (row.section == TradeSection::General && open_ == TradeSection::Trades) {
      sectionTotals(report);
      report.print(bandName(AnalysisBand::Space));
      report.print(kGeneralHeaderBand);
      rows_->push_back(sectionHeadingRow("General Requirements"));
      rows_->push_back(kTradeColumnsRow);
      open_ = TradeSection::General;
    } else if (row.section == TradeSection::InsuranceAndFees && open_ != TradeSection::InsuranceAndFees) {
      sectionTotals(report);
      report.print(bandName(AnalysisBand::Space));
      report.print(kFeeHeaderBand);
      rows_->push_back("\tInsurance and Fees");
      open_ = TradeSection::InsuranceAndFees;
    }
    line(report, row);
    changeOrders(report, row);
    (row.section == TradeSection::Trades ? trades_ : general_).add(row.amounts);
    // Fee rows are added to general_ as well, but no general totals print once the fees section is
    // open, so fees show up only in their lines and in the job totals.
    job_.add(row.amounts);
  }

  // Every job, the last one too, closes its open section the same way.
  sectionTotals(report);
  // The margin needs the savings of all the rows, and has to be set before the job totals band
  // reads it.
  profitMargin_ = tradeProfitMargin(job_.savings, rows.job.CurrentContract);
  // The page break is left out after the last job, which would otherwise be followed by an empty
  // page.
  const bool paged = newPageForEachJob(*definition_) == 1 && mayFollow;
  report.print(paged ? kJobTotalsPagedBand : kJobTotalsNoPageBand);
  rows_->push_back(exportText(state_.lastJobDescription) + " Job Totals:\t\t\t" + tradeAmountCells(job_));
  rows_->push_back("\t\tProfit as a Percent of Final Contract: " + exportProfitPercent(profitMargin_));
  rows_->emplace_back();
  rows_->emplace_back();
}

// Expects orders_ to be loaded already, since the extended heading works out the contract from
// them. The short heading returns before any of that is computed.
void TradePrinter::heading(vlt::report::Report& report, const JobRows& rows) {
  const JCHeaderRecord& job = rows.job;
  state_.lastJobDescription = clip(job.JobName.str());
  colourJobByStatus(report, *definition_, job);
  if (extendedHeaders(*definition_) != 1) {
    report.print(bandName(AnalysisBand::JobTitle));
    rows_->push_back(clip(job.JobID.str()) + "  " + exportText(job.JobName.str()) + "\t\t" + completePrompt_);
    return;
  }
  state_.contract = jobContract(job, orders_, transactionDates(*definition_));
  state_.heading = jobHeading(job, readHeadingSources());
  // The caption takes its count from the contract set just above: 3 change orders give " Change
  // Orders(3):".
  state_.changeOrderCaption = fmt::format(" Change Orders({}):", state_.contract.changeOrders);
  report.print(bandName(AnalysisBand::ExtendedHeader));
  extendedHeadingRows(state_, *rows_);
}

// Insurance and fees have no totals of their own, so nothing prints while that section is open.
void TradePrinter::sectionTotals(vlt::report::Report& report) {
  if (open_ == TradeSection::Trades) {
    report.print(kTradeTotalsBand);
    rows_->push_back("\t\tTrade Totals:\t" + tradeAmountCells(trades_));
  } else if (open_ == TradeSection::General) {
    report.print(kGeneralTotalsBand);
    rows_->push_back("\t\tGeneral Requirements Totals:\t" + tradeAmountCells(general_));
  }
}

void TradePrinter::line(vlt::report::Report& report, const TradeRow& row) {
  // The line band reads row_, and its amount controls point into row_.amounts, so the row is
  // copied into the member before printing.
  row_ = row;
  report.print(kTradeLineBand);
  rows_->push_back(exportRow({exportText(row.code), exportText(row.description), exportText(row.contractor)}) +
                   "\t" + tradeAmountCells(row.amounts));
}

void TradePrinter::changeOrders(vlt::report::Report& report, const TradeRow& row) {
  if (printChangeOrderDetail(*definition_) != 1) return;
  // With a code length of 5, "02100-10" looks for details starting with "02100"; a code shorter
  // than the length is used whole. Lines that share a prefix each list the same change orders. The
  // amounts are for display and enter no total.
  const std::string prefix = row.code.substr(0, std::min(codeLength_, row.code.size()));
  for (const JCCODRecord& detail : details_) {
    if (detail.CostCode.str().substr(0, prefix.size()) != prefix) continue;
    changeOrder_ = LineChangeOrder{detail, JCCOHRecord{}, true};
    // An order whose header is missing lists its detail with blank header
    // fields.
    const auto order = std::find_if(orders_.begin(), orders_.end(),
                                    [&](const JCCOHRecord& o) { return o.COID == detail.COID; });
    if (order != orders_.end()) changeOrder_.order = *order;
    report.print(bandName(AnalysisBand::ChangeOrder));
    // Three tabs after the text put the amount in the Revisions column, as on the printed page.
    rows_->push_back("\tC/O: " + exportText(detail.ChangeOrderID.str()) + " " +
                     exportText(changeOrder_.order.Description.str()) + "    " +
                     exportText(changeOrder_.order.Status.str()) + "\t\t\t" + exportAmount(detail.BudgetRevisionAmt));
  }
}

void PrintTradeAnalysis(AnalysisModule& module) {
  TradeReport report(module);
  runDefinitionReport(kAnalysisFrame, report);
}

}  // namespace vltjc

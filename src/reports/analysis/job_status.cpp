#include "reports/analysis/job_status.h"

#include "frame/frame.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/job_status_body.h"

namespace vltjc {

using namespace vlt::tables;

AnalysisBand JobStatusBody::grandBand(const AnalysisState&) const {
  return layout_.fitFlat() ? AnalysisBand::GrandTotalsFlat : AnalysisBand::GrandTotals;
}

void JobStatusBody::startDefinition(vlt::report::Report& report, const AnalysisState& state,
                                    std::vector<std::string>&) {
  // Read beside the frame's tables: open retainage and the billing schedule.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&ARInv, &JCPhase})
    OpenFileRequired(*file);
  report_ = &report;
  definition_ = state.definition;
  grand_ = {};
  layout_ = {};
}

void JobStatusBody::startJob(const AnalysisState& state) {
  startJobSums();
  types_.clear();
  keptLine_ = false;
  burden_ = Money();

  statuses_ = state.changeOrdersByStatus;
  statusCaptions_ = {changeOrderStatusCaption(statuses_.approved.count, "Approved"),
                     changeOrderStatusCaption(statuses_.pending.count, "Pending"),
                     changeOrderStatusCaption(statuses_.rejected.count, "Rejected"),
                     changeOrderStatusCaption(statuses_.internal.count, "Internal")};
  projectManager_ = firstManagerName(state.job, "Project Manager");
  superintendent_ = firstManagerName(state.job, "Superintendent");
  customerName_ = "No customer assigned.";
  ARCust.clear();
  ARC.CustomerID = state.job.CustomerID;
  if (state.job.CustomerID != 0 && ARCust.fetch(ARCust.KEYCUSTOMERID) == 0)
    customerName_ = vlt::clip(ARC.CustomerName.str());
  openRetainage_ = openRetainage(state.job);
  billing_ = billingSchedule(state.job);
}

bool JobStatusBody::takeLine(const AnalysisState& state, const CalcResults& slots) {
  slots_ = slots;
  lineCost_ = vlt::Decimal::fromDouble(slots[line_slot::Cost], Money::places);
  const vlt::Decimal projected = vlt::Decimal::fromDouble(slots[line_slot::Projected], Money::places);
  return !(unfinishedOnly(*state.definition) == 1 && state.lineCalculated && lineCost_.value() >= projected);
}

void JobStatusBody::addLine(const AnalysisState& state) {
  keptLine_ = true;
  // A line that could not be calculated adds nothing: its row says so.
  if (!state.lineCalculated) return;
  // The budget as the run's dates leave it, in every level and type alike,
  // so the types add up to the job's totals.
  const vlt::Decimal budget = state.line.CurrentBudget.value();
  for (StatusSums* level : {&first_, &second_, &groupCode_, &job_, &grand_}) level->add(budget, lineCost_);
  const std::string type = state.line.CostType.str();
  if (!type.empty()) types_[type.front()].add(budget, lineCost_);
  layout_.add(state.line, slots_);
}

void JobStatusBody::restart(SubtotalLevel level) { restartSums(level); }

void JobStatusBody::endJob(const AnalysisState& state) {
  if (printsBurdenLine(*state.definition)) burden_ = burdenAmount(job_.cost, burdenPercent(*state.definition));
}

void JobStatusBody::printJobEnd(const AnalysisState& state, BandPrinter& printer) {
  if (keptLine_) {
    printer.print(kStatusJobTotalsBand, true);
    printer.print(bandName(AnalysisBand::Space), true);
  }
  for (const auto& [type, sums] : types_) {
    type_ = type;
    printer.print(kStatusTypeBand, true);
  }
  if (printsBurdenLine(*definition_)) {
    printer.print(bandName(AnalysisBand::Space), true);
    printer.print(kStatusBurdenBand, true);
    // The burden is a cost of the job from here on: in its profit block
    // and in the run's totals.
    job_.cost += burden_;
    grand_.cost += burden_;
    layout_.cost += burden_;
  }
  jobProfit_ = statusProfit(state.contract.current, state.contract.billed, job_);
  vlt::report::Band& profit = report_->band(kStatusProfitBand);
  // Each shaded row takes the next step of the bars: shaded on the first
  // three of six, hidden on the others.
  for (int row = 0; row < kProfitShadingRows; ++row) {
    vlt::report::Control& shade = profit["shade" + std::to_string(row)];
    shade.fill = printer.nextBar();
    shade.hidden = !shade.fill;
  }
  printer.print(kStatusProfitBand, false);
  if (billing_.phases.empty()) return;
  printer.print(kStatusBillingHeadBand, false);
  for (const BillingRow& phase : billing_.phases) {
    phase_ = &phase;
    printer.print(kStatusBillingLineBand, true);
  }
  printer.print(kStatusBillingTotalsBand, true);
  printer.print(bandName(AnalysisBand::Space), true);
}

void JobStatusBody::endRun(const AnalysisState& state) {
  grandProfit_ = statusProfit(state.grand.current, state.grand.billed, grand_);
}

std::unique_ptr<AnalysisReportBody> jobStatusBody() { return std::make_unique<JobStatusBody>(); }

void PrintJobStatus(AnalysisModule& module) {
  JobStatusBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc

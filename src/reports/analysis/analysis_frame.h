// The frame of an analysis report procedure: the run from its server's
// hand-off to the report output tail.
//
// runAnalysisReport runs the report on the frame of saved-definition
// reports (reportdefs/definition_report.h, the analyses' row: the server
// presets the PDF), inside one calculation run (calc.h), so a table the
// engine cannot open, or a failure message, is told once. The found
// definition prints through the family's walk (analysis_walk.h), which may
// be cancelled between jobs; the nothing-to-print notice counts the budget
// lines the limits excluded.
#pragma once

#include <optional>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/report_output_job.h"
#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/definition_report.h"
#include "reports/analysis/analysis_report.h"

namespace vltjc {

// A report run's progress window as a walk sees it: its cycles say whether
// the run goes on, its thermometer shows the percent.
class ReportJobProgress final : public WalkProgress {
 public:
  explicit ReportJobProgress(ReportJob& job) : job_(job) {}
  bool goOn() override { return job_.nextCycle(); }
  void show(int percent) override { job_.setProgress(percent); }

 private:
  ReportJob& job_;
};

// A procedure of the family on the definition frame, with what each one
// takes from its run and its server: the definition prints with the run's
// job list, group codes and "Field Reports are Current" and the manager the
// user is restricted to; the page footer lists the server's description
// lines; the nothing-to-print notice counts the budget lines.
class AnalysisDefinitionReport : public DefinitionReport {
 public:
  explicit AnalysisDefinitionReport(AnalysisModule& module) : module_(module) {}

  std::int64_t primaryRecords() const override;
  std::vector<std::string> description() const override;

 protected:
  // The run's inputs for the definition, a manager limit kept by name alone
  // mended (manager_name_repair.h) as the server described it; nothing,
  // after standard warning 35 names PREmp, when the employees cannot be read.
  std::optional<AnalysisInputs> inputsFor(const vlt::tables::JCLimitsRecord& definition) const;
  // The run's values every page shows: the company, the footer message and
  // the description lines.
  void startRun(AnalysisState& state) const;

  AnalysisModule& module_;
};

void runAnalysisReport(AnalysisModule& module, AnalysisReportBody& body);

}  // namespace vltjc

// The frame of the two job cost sheets (by cost code, and of payables
// costs): reports that walk their definition's jobs and budget lines
// themselves, gather their figures in memory and then print them, on the
// frame of saved-definition reports (reportdefs/definition_report.h, the
// analyses' row: the server presets the PDF).
//
// runCostSheet makes the sheet's bands, finds the definition whose limit ID
// the run's REPORTFILTER holds, fits a landscape definition ("L") to the
// landscape page by the analyses' factor before anything prints, and lets
// the sheet print it with the job list, group codes and manager
// restriction its server left. The page footer lists the server's
// description lines; the nothing-to-print notice counts the budget lines.
#pragma once

#include <string>
#include <vector>

#include "platform/data/file.h"
#include "platform/report/report.h"
#include "reportdefs/analysis_module.h"
#include "reports/analysis/analysis_report.h"

namespace vltjc {

class CostSheetBody {
 public:
  virtual ~CostSheetBody() = default;

  virtual std::string procedure() const = 0;
  // The tables the sheet reads besides the definitions, budget lines and
  // the calculation engine's.
  virtual std::vector<vlt::data::FileBase*> tables() const { return {}; }
  virtual vlt::report::ReportSetup setup() const = 0;
  virtual void addBands(vlt::report::Report& report, const AnalysisState& state) = 0;
  // Prints the definition (inputs.definition); export rows go to `rows`.
  // False when the run was cancelled.
  virtual bool print(vlt::report::Report& report, AnalysisState& state, const AnalysisInputs& inputs,
                     std::vector<std::string>& rows, WalkProgress& progress) = 0;
};

void runCostSheet(AnalysisModule& module, CostSheetBody& body);

}  // namespace vltjc

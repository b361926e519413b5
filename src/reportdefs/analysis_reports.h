// The reports the analysis servers run, by report format letter.
//
// A report is a procedure that takes the state its server prepared for it
// (description lines, forced manager, retention totals, activity-since
// queue); it reads its definition again by the limit ID in the run's
// REPORTFILTER. The letters whose report is built are listed once, in
// analysis_reports.cpp; a letter without one has no report, and the server
// says so instead of printing nothing in silence.
//
// A ReportOverride puts another procedure behind a letter for its lifetime
// (a host's own report, or a test's stand-in) and restores the letter's
// report when it ends. Overrides are process-wide: make them before the
// sessions that use them start printing.
#pragma once

#include <functional>

#include "reportdefs/analysis_module.h"

namespace vltjc {

using AnalysisReport = std::function<void(AnalysisModule&)>;

// The report of a letter (case-sensitive), or an empty function.
AnalysisReport analysisReport(char letter);

class ReportOverride {
 public:
  ReportOverride(char letter, AnalysisReport report);
  ~ReportOverride();
  ReportOverride(const ReportOverride&) = delete;
  ReportOverride& operator=(const ReportOverride&) = delete;

 private:
  char letter_;
  AnalysisReport previous_;
};

}  // namespace vltjc

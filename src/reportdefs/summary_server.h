// The summary server: runs the summary definition that stands in the calling
// thread's JCLimits buffer by its summary type letter (JCL.SUMMARYTYPE).
//
// The caller (the summary definitions list, the definition form's "Save and
// Print", the universal report, a batch) has fetched the definition and put
// its limit ID as text in REPORTFILTER. A run names the PDF "Job Summary
// Report.pdf" in the data folder, clears the e-mail and PDF requests, and
// calls the letter's report, which reads the definition again by that limit
// ID. A letter of the summary types ("A" to "H") whose report is missing
// prints nothing and says so in a message box; any other letter, or none,
// prints nothing and says nothing.
//
// Unlike the analysis servers it builds no description and decides no
// manager restriction: the reports do that themselves.
//
// A SummaryReportOverride puts another procedure behind a letter for its
// lifetime (a test's stand-in) and restores the letter's report when it ends.
// Overrides are process-wide: make them before the sessions that use them
// start printing.
//
// printSummaryToPdf runs a saved summary definition through the server as
// the host's batch, into `pdf` (report_families.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/runtime/result.h"

namespace vltjc {

using SummaryReport = std::function<void()>;

// The report of a summary letter (case-sensitive), or an empty function.
SummaryReport summaryReport(char letter);

class SummaryReportOverride {
 public:
  SummaryReportOverride(char letter, SummaryReport report);
  ~SummaryReportOverride();
  SummaryReportOverride(const SummaryReportOverride&) = delete;
  SummaryReportOverride& operator=(const SummaryReportOverride&) = delete;

 private:
  char letter_;
  SummaryReport previous_;
};

void PRINTJOBSUMMARYSERVER();

vlt::Result<std::filesystem::path> printSummaryToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

}  // namespace vltjc

// A small job-cost listing used by the report engine's tests: a page header
// with a shaded caption box, a page footer with "Page n of N" and the run date,
// jobs and phases as two break levels with totals, a detail band with a date,
// a description, an amount on the decimal point and a growing note, and a
// grand total at the end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/report/report.h"
#include "platform/runtime/decimal.h"

namespace vlt::report::test {

struct CostLine {
  std::string job;
  std::string phase;
  int date = 0;
  std::string description;
  Decimal amount;
  std::string note;
};

// `jobs` jobs of `phases` phases of `lines` lines each; every seventh line
// has a note, amounts follow a fixed pattern with some negatives.
std::vector<CostLine> sampleLines(int jobs, int phases, int lines);

class CostListing {
 public:
  CostListing(const std::filesystem::path& pageFolder, ReportSetup setup = standardSetup());

  static ReportSetup standardSetup();

  // Prints every line and the grand total, then finishes the report.
  Result<void> run(const std::vector<CostLine>& lines);
  Report& report() { return report_; }

  // Positions the checks rely on.
  static constexpr int kHeaderHeight = 900;
  static constexpr int kDetailHeight = 200;
  static constexpr int kFooterHeight = 300;
  static constexpr int kAmountX = 4600, kAmountWidth = 1400, kDecimalOffset = 300;

 private:
  Report report_;
  const CostLine* line_ = nullptr;
};

}  // namespace vlt::report::test

/*
 * Works the budgets of the jobs picked by ID back to their value before markup, and stores that
 * value with the percentage.
 */
#include "app/demo/imported_budgets.h"

#include <string>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vltjc::demo {

namespace {

constexpr int kImportedJobEvery = 5;
constexpr int kImportedJobRemainder = 2;
constexpr int kImportMarkupPercent = 110;

bool importedJob(const std::string& id) {
  return !id.empty() && std::stol(id) % kImportedJobEvery == kImportedJobRemainder;
}

}  // namespace

void addImportedBudgets(JobRecords& job) {
  if (!importedJob(vlt::clip(job.header.JobID.str()))) return;
  const vlt::Decimal percent(kImportMarkupPercent);
  for (vlt::tables::JCCostRecord& line : job.lines) {
    if (line.OriginalBudget.value().isZero()) continue;
    // A budget of 1100.00 gives 1100 * 100 / 110 = 1000.00; the budget itself is not changed.
    line.ImportValue = (line.OriginalBudget.value() * vlt::Decimal(100) / percent).round(2);
    line.ModifyPercent = percent;
  }
}

}  // namespace vltjc::demo

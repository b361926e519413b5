/*
 * Reads the user's rights and the employee's executive mark from their tables, and folds the lines
 * of one budget line into two flags that settle whether its totals print. The lines go through
 * admitsLine or noteSummaryLine first and totalsShown is asked last. Nothing resets the flags, so
 * each budget line needs an object of its own.
 */
#include "reports/detail/payroll_visibility.h"

#include <utility>

#include "jobs/user_rights.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

PayrollRights signedOnPayrollRights() {
  if (!readSignedOnUser()) return {};
  return {USR.PayrollAccess != 0, USR.ExecutivePayrollAccess != 0};
}

std::optional<bool> executiveInPayroll(std::uint32_t employee) {
  if (PREmp.ensureOpen() != 0) return std::nullopt;
  PREmp.clear();
  // A number beyond the field's range names no employee.
  if (employee > 0xFFFF) return std::nullopt;
  PRE.EMPLOYEEID = static_cast<std::uint16_t>(employee);
  if (PREmp.fetch(PREmpFile::KEYEMPLOYEEID) != 0) return std::nullopt;
  return PRE.Executive == 1;
}

BudgetLinePayroll::BudgetLinePayroll(PayrollRights rights, ExecutiveLookup executive)
    : rights_(rights), executive_(std::move(executive)) {}

bool BudgetLinePayroll::admitsLine(std::uint32_t employee, std::uint32_t payrollTransaction) {
  if (employee == 0 || payrollTransaction == 0) return true;
  hasPayroll_ = true;
  if (!rights_.executive) {
    if (executive_(employee) == std::optional<bool>{true}) return false;
    // Set even when the user lacks payroll access and the line is then refused below; totalsShown
    // therefore tests that right before it looks at this flag.
    hasVisible_ = true;
  }
  return rights_.payroll;
}

void BudgetLinePayroll::noteSummaryLine(std::uint32_t employee) {
  if (employee == 0) return;
  hasPayroll_ = true;
  if (!rights_.executive && executive_(employee) == std::optional<bool>{false}) hasVisible_ = true;
}

bool BudgetLinePayroll::totalsShown() const {
  if (!hasPayroll_) return true;
  if (!rights_.payroll) return false;
  return rights_.executive || hasVisible_;
}

}  // namespace vltjc::detail_listing

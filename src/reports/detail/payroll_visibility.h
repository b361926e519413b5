// Which payroll lines of a budget line the signed-on user may see in the
// detail listing, and whether the budget line's totals may print.
//
// A user without payroll access sees no payroll line; one without executive
// payroll access sees none of an executive employee's. A budget line that
// had payroll lines withholds its totals (its footer, or its summary line)
// when the user may see none of them, so that a person's pay cannot be read
// from the totals.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace vltjc::detail_listing {

struct PayrollRights {
  bool payroll = false;    // USR.PayrollAccess non-zero
  bool executive = false;  // USR.ExecutivePayrollAccess non-zero
};

// The signed-on user's rights; none when the user is not found.
PayrollRights signedOnPayrollRights();

// Whether an employee is an executive; nullopt when the employee is not found.
using ExecutiveLookup = std::function<std::optional<bool>(std::uint32_t employee)>;
// The lookup in PREmp by employee number.
std::optional<bool> executiveInPayroll(std::uint32_t employee);

class BudgetLinePayroll {
 public:
  BudgetLinePayroll(PayrollRights rights, ExecutiveLookup executive);

  // Detail formats: whether a transaction line may print. A payroll line has
  // both an employee and a payroll transaction; an employee who is not found
  // counts as visible to a user without executive access.
  bool admitsLine(std::uint32_t employee, std::uint32_t payrollTransaction);
  // Summary format: a line of the budget line with an employee (the payroll
  // transaction is not looked at); here an employee not found makes nothing
  // visible. Only needed when the user lacks a right.
  void noteSummaryLine(std::uint32_t employee);
  bool needsSummaryScan() const { return !rights_.payroll || !rights_.executive; }

  // Whether the footer (detail) or summary line of the budget line prints.
  bool totalsShown() const;

 private:
  PayrollRights rights_;
  ExecutiveLookup executive_;
  bool hasPayroll_ = false;
  bool hasVisible_ = false;
};

}  // namespace vltjc::detail_listing

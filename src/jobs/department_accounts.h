// A job's department written into its accounts: the job's income account and
// the control accounts of its budget lines carry the department in their
// department segment (job_numbering.h: departmentSegment, accountWithDepartment).
#pragma once

#include <string>
#include <string_view>

#include "jobs/job_numbering.h"

namespace vltjc {

// Whether a department just accepted should be offered for the accounts: it
// is neither blank nor "CON" (the company's "no department"), and the income
// account's characters at the segment differ from it.
bool offersDepartmentSegment(std::string_view incomeAccount, std::string_view department,
                             const DepartmentSegment& segment);

struct ControlAccountsRewritten {
  bool started = true;  // false: the lines could not be locked; nothing changed
  int changed = 0;
  int failed = 0;
};

// Every budget line of the job gets the department in its control account,
// in one JCCost transaction. A line that cannot be stored is reported (the
// run time's error text and " Saving JCCost") and the others go on; when the
// transaction cannot start, standard warning 34 says so and nothing changes.
ControlAccountsRewritten rewriteControlAccounts(const std::string& jobId, const std::string& department,
                                                const DepartmentSegment& segment);

}  // namespace vltjc

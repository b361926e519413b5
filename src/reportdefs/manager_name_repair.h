// Mending the manager limits of saved analysis definitions whose stored
// employee number is missing (0) while a name is kept, as the definitions
// list does when it opens.
//
// For each analysis definition with ManagerID 0 and a ManagerName other than
// "All": the employee whose full name equals the name gives the number (of
// several, the last in employee order); when none does the name becomes
// "All", which is what the missing number selected already. The same for the
// superintendent. Rows are rewritten only after every employee was read: when
// PREmp cannot be opened or read nothing is written, so a read failure never
// removes a limit.
//
// The result is the number of definitions rewritten, or what went wrong.
#pragma once

#include "platform/runtime/result.h"

namespace vltjc {

vlt::Result<int> repairAnalysisManagerNames();

}  // namespace vltjc

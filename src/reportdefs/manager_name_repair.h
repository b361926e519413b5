// Mending the manager limits of an analysis definition that keeps a name
// without the employee number (ManagerID 0 with a ManagerName other than
// "All" or blank), as the definition is read to be shown or printed: the
// employee whose full name equals the name gives the number (of several,
// the last in employee order); when none does the name becomes "All", which
// is what the missing number selected already. The same for the
// superintendent. Only the record given changes: the stored definition
// takes the mended limits when the person saves it, never because it was
// read, so opening a list or a form writes nothing.
//
// The result is whether the record changed, or an error naming PREmp when
// the employees cannot be read (the record is then left as it was).
#pragma once

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"

namespace vltjc {

vlt::Result<bool> mendManagerNames(vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc

// The group codes of a definition as the list the reports test each budget
// line's group code against.
//
// JCL.Groups holds codes of up to 3 characters separated by commas
// ("A01,B2,C03"). Each part loses the blanks around it and is cut to 3
// characters; an empty part (",," or a trailing comma) adds nothing, since a
// blank code would stand for every line that has no group. A blank text
// gives an empty list.
#pragma once

#include <string_view>

#include "platform/runtime/queue.h"
#include "reportdefs/report_run.h"

namespace vltjc {

// Empties `queue` and fills it from `groups`, in written order.
void splitGroupCodes(std::string_view groups, vlt::Queue<GroupEntry>& queue);

// Refills the run's GROUPQ from JCL.Groups of the thread's JCLimits buffer,
// which it leaves unchanged.
void SplitGroupCodes();

}  // namespace vltjc
